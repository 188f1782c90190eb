#pragma once
#include <QLabel>
#include <QStringList>

// A label whose lines stay whole inside its width: it draws them at the largest pixel size, from its
// font's own down to a floor, at which every line fits, and elides only what is still too wide; the
// full text is then its hint. text() stays the full text.
class FittingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    struct Fitted {
        QFont font;
        QStringList lines;
        bool elided = false;
    };
    // The lines as they are drawn and the font they are drawn in.
    Fitted fitted() const;
    void setSmallestPixelSize(int pixels) { smallest_ = pixels; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int smallest_ = 9;
};
