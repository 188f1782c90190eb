#pragma once
#include <QWidget>

// A sliding switch drawn as a rounded track with a round knob. It reports where the mouse was
// released; the owner decides what that means and places the knob.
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

private:
    int knobX_ = 2;
};
