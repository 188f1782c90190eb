#pragma once
#include "ui/clickable_image.h"
#include "ui/fitting_label.h"

#include <QLabel>
#include <QWidget>

// The status window: a thin borderless strip over the bottom edge of the desktop that shows the
// scheme in force and where the school day stands, as the bell engine tells it.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    void Image1Click();
    void Image2Click();
    static QString DenNed(int i);

    // Shows the two lines; the strip is repainted only when they change.
    void showStatus(const QString& text);
    // Text colour of the strip: white or near-black; shows the matching arrow pair.
    void applyTextColour(bool white);
    void hideArrows();

    FittingLabel* Label1; // between the arrows
    ClickableImage* Image1; // white, left
    ClickableImage* Image2; // white, right
    ClickableImage* Image3; // black, left
    ClickableImage* Image4; // black, right

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TForm1* Form1;
