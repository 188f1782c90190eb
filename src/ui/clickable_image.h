#pragma once
#include <QLabel>

// A picture that reacts to a click, like a button without a frame. It takes the keyboard focus by
// Tab (a click leaves the focus where it was), shows a frame while it has it, and takes Space and
// Enter for a click.
class ClickableImage : public QLabel {
    Q_OBJECT
public:
    explicit ClickableImage(QWidget* parent = nullptr);
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
