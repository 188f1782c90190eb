#pragma once
#include "ui/fitting_label.h"

// Fits the status lines into `width` at the font's own size. A first line that starts with the
// scheme's name loses letters of the name first, so that the notes after it ("(нет связи с
// сервером)") stay whole; any line still too wide is cut at its end.
FittedText fitStatusLines(const QString& text, const QString& schemeName, const QFont& font, int width);

// The strip's two lines, in the label's own font (never a smaller one); a cut text has the whole
// one as its hint. text() stays the whole text.
class StatusLines : public FittingLabel {
    Q_OBJECT
public:
    using FittingLabel::FittingLabel;

    // The name of the scheme in force, which heads the first line.
    void setSchemeName(const QString& name);
    Fitted fitted() const override;
    // The width that shows every line whole but the one headed by the scheme's name.
    int widthWanted() const;

private:
    QString schemeName_;
};
