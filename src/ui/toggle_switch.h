#pragma once
#include <QWidget>

// A sliding switch drawn as a rounded track with a round knob. It reports where the mouse was
// released; the owner decides what that means and places the knob. Space, with the switch
// focused by Tab, reports a release on the side away from the knob: the switch flips.
class ToggleSwitch : public QWidget {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    int knobX() const { return knobX_; }
    void setKnobX(int x);
    static constexpr int kKnobSize = 18;

signals:
    void released(int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int knobX_ = 2;
};
