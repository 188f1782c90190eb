#pragma once
#include <QFrame>

// A rectangle in the palette's colour for texts to stand on (its base), with a 1 px border and optional
// round corners: the plaques of the timetable window.
class FilledBox : public QFrame {
    Q_OBJECT
public:
    explicit FilledBox(QWidget* parent = nullptr);

    int tag = 0;

    void setCornerRadius(int radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int radius_ = 0;
};
