#pragma once
// What a user would see as a broken window: text cut by its control, controls lying on each other,
// a window reaching outside the screen's free area.
#include "ui/text_room.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <cmath>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QWidget>

namespace layout {

inline QString nameOf(const QWidget* w)
{
    QString text;
    for (const char* property : {"text", "title", "currentText"})
        text += w->property(property).toString();
    return QString::fromLatin1(w->metaObject()->className()) + u" \"" + text + u'"';
}

// A scroll area, a combo box or a spin box is one control made of parts; the timetable's grid, in
// its scroll area, overlaps its cells by a pixel on purpose.
inline bool madeOfParts(const QWidget* w)
{
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

inline bool partOfAControl(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (madeOfParts(p))
            return true;
    return false;
}

inline bool shown(const QWidget* w, const QWidget* window) { return w->isVisibleTo(window) && !w->size().isEmpty(); }

// Every shown control of `window` whose text is wider than the control.
inline QStringList cutTexts(QWidget* window)
{
    QStringList found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!shown(w, window))
            continue;
        const TextRoom room = textRoom(w);
        if (!room.fits())
            found << nameOf(w) + u": needs " + QString::number(room.need) + u" px, has " + QString::number(room.room);
    }
    return found;
}

// Shown siblings that cover each other; `allowed` names the pairs the window puts on each other on purpose.
inline QStringList overlaps(QWidget* window, const QList<QPair<const QWidget*, const QWidget*>>& allowed = {})
{
    QStringList found;
    QList<QWidget*> parents = window->findChildren<QWidget*>();
    parents.prepend(window);
    for (QWidget* parent : parents) {
        if ((parent != window && !shown(parent, window)) || partOfAControl(parent))
            continue;
        QList<QWidget*> children;
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && shown(child, window))
                children << child;
        for (int a = 0; a < children.size(); ++a)
            for (int b = a + 1; b < children.size(); ++b) {
                if (!children[a]->geometry().intersects(children[b]->geometry()))
                    continue;
                if (allowed.contains({children[a], children[b]}) || allowed.contains({children[b], children[a]}))
                    continue;
                found << nameOf(children[a]) + u" over " + nameOf(children[b]);
            }
    }
    return found;
}

// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black on white).
inline double contrast(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of a region shows: the background of a text drawn there.
inline QColor commonestColour(const QImage& image, QRect region)
{
    QHash<QRgb, int> count;
    region = region.intersected(image.rect());
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++count[image.pixel(x, y)];
    QRgb commonest = 0;
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most)
            std::tie(commonest, most) = std::pair(it.key(), it.value());
    return QColor::fromRgb(commonest);
}

// Shown, enabled labels whose text colour stands too little off what the window shows behind them, as
// the window is drawn (large-text contrast of 3:1).
inline QStringList faintTexts(QWidget* window)
{
    QStringList found;
    const QImage drawn = window->grab().toImage();
    const qreal scale = drawn.devicePixelRatio();
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // A disabled text is faint on purpose.
        if (!shown(label, window) || !label->isEnabled() || label->text().trimmed().isEmpty())
            continue;
        // Only what is in view: a label scrolled away is drawn nowhere.
        const QRect seen = label->visibleRegion().boundingRect();
        if (seen.isEmpty())
            continue;
        const QRect at(label->mapTo(window, seen.topLeft()) * scale, seen.size() * scale);
        const QColor text = label->palette().color(label->foregroundRole());
        const QColor behind = commonestColour(drawn, at);
        if (contrast(text, behind) < 3)
            found << nameOf(label) + u": text " + text.name() + u" on " + behind.name();
    }
    return found;
}

// Scroll areas whose content reaches beyond their view with no way to scroll to it.
inline QStringList unreachable(QWidget* window)
{
    QStringList found;
    for (const QScrollArea* area : window->findChildren<QScrollArea*>()) {
        const QWidget* content = area->widget();
        if (!content || !shown(area, window))
            continue;
        const QSize beyond = content->size() - area->viewport()->size();
        if (area->horizontalScrollBar()->maximum() < beyond.width() ||
            area->verticalScrollBar()->maximum() < beyond.height())
            found << nameOf(content) + u" cannot be scrolled into view";
    }
    return found;
}

// A window whose frame leaves the available area of its screen.
inline QString outsideScreen(const QWidget* window)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    if (free.contains(window->frameGeometry()))
        return {};
    const QRect f = window->frameGeometry();
    return window->windowTitle() + u": " + QString::number(f.x()) + u',' + QString::number(f.y()) + u' ' +
           QString::number(f.width()) + u'x' + QString::number(f.height());
}

} // namespace layout
