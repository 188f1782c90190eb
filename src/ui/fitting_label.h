#pragma once
#include <QLabel>
#include <QStringList>

// Lines drawn at the largest pixel size, from the font's own down to `smallest`, at which every line
// fits `width`; what is still too wide is elided.
struct FittedText {
    QFont font;
    QStringList lines;
    bool elided = false;
};
FittedText fitText(const QString& text, const QFont& font, int width, int smallest = 9);

// A label whose lines stay whole inside its width: it draws them at the largest pixel size, from its
// font's own down to a floor, at which every line fits, and elides only what is still too wide; the
// full text is then its hint. text() stays the full text.
class FittingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    using Fitted = FittedText;
    // The lines as they are drawn and the font they are drawn in.
    virtual Fitted fitted() const;
    void setSmallestPixelSize(int pixels) { smallest_ = pixels; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int smallest_ = 9;
};
