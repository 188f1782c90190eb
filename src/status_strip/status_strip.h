#pragma once
#include "status_strip/status_lines.h"
#include "ui/clickable_image.h"

#include <QWidget>

// The status window: a thin borderless strip over the bottom edge of the desktop that shows the
// scheme in force and where the school day stands, as the bell engine tells it. Its lines are
// drawn on a backing that the chosen text colour reads on: faint where a compositor shows the
// desktop through it, opaque with rounded corners where none runs.
class StatusStrip : public QWidget {
    Q_OBJECT
public:
    explicit StatusStrip(QWidget* parent = nullptr);

    void showPreviousScheme();
    void showNextScheme();

    // Shows the two lines; the strip is repainted only when they change, and widens once for a
    // line the font makes wider than it.
    void showStatus(const QString& text);
    // Text colour of the strip: white or near-black; shows the matching arrow pair.
    void applyTextColour(bool white);
    void hideArrows();
    // The strip's size for its font: two lines between the arrows.
    void restoreSize();
    // Whether a compositor shows the desktop through the strip's transparent parts.
    void setComposited(bool composited);
    bool composited() const { return composited_; }
    // What the lines are drawn on.
    QColor backing() const;

    StatusLines* statusText; // between the arrows
    ClickableImage* whiteLeftArrow; // white, left
    ClickableImage* whiteRightArrow; // white, right
    ClickableImage* blackLeftArrow; // black, left
    ClickableImage* blackRightArrow; // black, right

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool composited_ = false;
    bool whiteText_ = true;
    void widenFor(int textWidth);
    void takeSize(QSize size);
    void shapeCorners();
};

extern StatusStrip* statusStrip;
