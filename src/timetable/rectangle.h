#pragma once
#include <QColor>
#include <QFrame>
#include <QString>

// A rectangle with a fill, a 1 px border and optional round corners: the plaques of the timetable
// window and the cells of its grid. A rectangle that takes the mouse reports a click.
class TRectangle : public QFrame {
    Q_OBJECT
public:
    explicit TRectangle(QWidget* parent = nullptr);

    int Tag = 0;

    QColor fill() const { return fill_; }
    void setFill(QColor colour);
    QColor stroke() const { return stroke_; }
    void setStroke(QColor colour);
    void setCornerRadius(int radius);
    // Whether the rectangle takes clicks; one that does not lets them through to what lies under it.
    void setTakesMouse(bool takes);

    // The hint shown when the pointer rests on the rectangle, as plain text.
    QString hint() const { return hint_; }
    void setHint(const QString& text);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor fill_ = Qt::transparent;
    QColor stroke_ = Qt::transparent;
    int radius_ = 0;
    QString hint_;
};
