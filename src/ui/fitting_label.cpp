/*
 * Shrinks the font until the widest line fits, and cuts lines at the end when even the smallest
 * size is too wide. Painting and the tooltip each compute the fit afresh through fitted(). Only
 * the width is checked, not the height.
 */
#include "ui/fitting_label.h"

#include <QHelpEvent>
#include <algorithm>
#include <QPainter>
#include <QToolTip>

FittedText fitText(const QString& text, const QFont& font, int width, int smallest)
{
    FittedText result{font, QString(text).remove(u'\r').split(u'\n'), false};
    // pixelSize() is -1 for a font set in points; QFontInfo then gives its size in pixels.
    const int largest = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // With a font of 12 and a smallest of 14, only 12 is tried: the text is never enlarged.
    for (int size = largest; size >= std::min(smallest, largest); --size) {
        result.font.setPixelSize(size);
        const QFontMetrics metrics(result.font);
        if (std::all_of(result.lines.cbegin(), result.lines.cend(),
                        [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; }))
            return result;
    }
    const QFontMetrics metrics(result.font);
    for (QString& line : result.lines) {
        const QString whole = line;
        line = metrics.elidedText(whole, Qt::ElideRight, width);
        result.elided = result.elided || line != whole;
    }
    return result;
}

FittingLabel::Fitted FittingLabel::fitted() const { return fitText(text(), font(), contentsRect().width(), smallest_); }

void FittingLabel::paintEvent(QPaintEvent*)
{
    const Fitted shown = fitted();
    QPainter painter(this);
    painter.setFont(shown.font);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()), shown.lines.join(u'\n'));
}

bool FittingLabel::event(QEvent* event)
{
    // A hint set on the label itself goes before the automatic one.
    if (event->type() != QEvent::ToolTip || !toolTip().isEmpty())
        return QLabel::event(event);
    if (fitted().elided)
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    else
        QToolTip::hideText();
    return true;
}
