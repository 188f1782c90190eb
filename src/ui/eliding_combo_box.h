#pragma once
#include <QComboBox>

// A combo box for names of any length (a school's own sound files) in a fixed, designed width: the
// chosen name is drawn in a smaller font down to 10 px, then shortened at its end, with the full
// name in the hint; the open list is as wide as its longest name.
class ElidingComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ElidingComboBox(QWidget* parent);

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRect textField() const;
    void fitText();
};
