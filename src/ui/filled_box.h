#pragma once
#include <QColor>
#include <QFrame>

// A rectangle with a fill, a 1 px border and optional round corners: the plaques and panels of the
// timetable window.
class FilledBox : public QFrame {
    Q_OBJECT
public:
    explicit FilledBox(QWidget* parent = nullptr);

    int tag = 0;

    QColor fill() const { return fill_; }
    void setFill(QColor colour);
    QColor stroke() const { return stroke_; }
    void setStroke(QColor colour);
    void setCornerRadius(int radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_ = Qt::transparent;
    QColor stroke_ = Qt::transparent;
    int radius_ = 0;
};
