#pragma once
#include <QComboBox>

// A combo box for names of any length (a school's own sound files) in the width its layout gives it:
// a chosen name too long for it is shortened at its end, in the font of the window, with the full
// name in the hint; the open list is as wide as its longest name.
class ElidingComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ElidingComboBox(QWidget* parent);

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect textField() const;
    void updateHint();
};
