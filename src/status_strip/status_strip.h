#pragma once
#include "ui/clickable_image.h"
#include "ui/fitting_label.h"

#include <QLabel>
#include <QWidget>

// The status window: a thin borderless strip over the bottom edge of the desktop that shows the
// scheme in force and where the school day stands, as the bell engine tells it.
class StatusStrip : public QWidget {
    Q_OBJECT
public:
    explicit StatusStrip(QWidget* parent = nullptr);

    void showPreviousScheme();
    void showNextScheme();

    // Shows the two lines; the strip is repainted only when they change.
    void showStatus(const QString& text);
    // Text colour of the strip: white or near-black; shows the matching arrow pair.
    void applyTextColour(bool white);
    void hideArrows();

    FittingLabel* statusText; // between the arrows
    ClickableImage* whiteLeftArrow; // white, left
    ClickableImage* whiteRightArrow; // white, right
    ClickableImage* blackLeftArrow; // black, left
    ClickableImage* blackRightArrow; // black, right

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern StatusStrip* statusStrip;
