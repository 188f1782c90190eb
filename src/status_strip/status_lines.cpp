/*
 * Cuts the status text line by line to a pixel width and works out the width that would avoid
 * cutting. The label passes its current text, font and inner width to the free function on each
 * call. Its own text is never altered, so a wider label can show more again.
 */
#include "status_strip/status_lines.h"

#include <QFontMetrics>

#include <algorithm>

namespace {
QStringList linesOf(const QString& text) { return QString(text).remove(u'\r').split(u'\n'); }

// The empty name is ruled out first, since every string starts with it.
bool headedBy(const QString& line, const QString& name) { return !name.isEmpty() && line.startsWith(name); }

// The name cut to leave room for what follows it on the line.
QString withShortenedName(const QString& line, const QString& name, const QFontMetrics& metrics, int width)
{
    const QString rest = line.mid(name.size());
    // In 100 px with a rest of 40, the name gets 60; a rest wider than the line leaves it 0.
    return metrics.elidedText(name, Qt::ElideRight, std::max(0, width - metrics.horizontalAdvance(rest))) + rest;
}
} // namespace

FittedText fitStatusLines(const QString& text, const QString& schemeName, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    FittedText shown{font, linesOf(text), false};
    for (qsizetype i = 0; i < shown.lines.size(); ++i) {
        QString& line = shown.lines[i];
        if (metrics.horizontalAdvance(line) <= width)
            continue;
        if (i == 0 && headedBy(line, schemeName))
            line = withShortenedName(line, schemeName, metrics, width);
        // A line that fits after its name was shortened passes through unchanged.
        line = metrics.elidedText(line, Qt::ElideRight, width);
        shown.elided = true;
    }
    return shown;
}

void StatusLines::setSchemeName(const QString& name)
{
    if (name == schemeName_)
        return;
    schemeName_ = name;
    update();
}

FittedText StatusLines::fitted() const { return fitStatusLines(text(), schemeName_, font(), contentsRect().width()); }

int StatusLines::widthWanted() const
{
    const QFontMetrics metrics = fontMetrics();
    int wanted = 0;
    for (const QString& line : linesOf(text()))
        if (!headedBy(line, schemeName_))
            wanted = std::max(wanted, metrics.horizontalAdvance(line));
    // Adds back the margins that contentsRect() leaves out.
    return wanted + width() - contentsRect().width();
}
