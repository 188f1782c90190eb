#pragma once
// What a user would see as a broken window: text cut by its control, controls lying on each other,
// a window reaching outside the screen's free area.
#include "ui/text_room.h"

#include "ui/clickable_image.h"
#include "ui/fitting_label.h"
#include "ui/toggle_switch.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QSlider>
#include <QStyleOptionGroupBox>
#include <QTextEdit>
#include <QWidget>
#include <cmath>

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
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QCalendarWidget*>(w);
}

// Qt's month calendar draws and steers its own parts: its navigation bar takes the palette's highlight
// and is reached by the calendar's keys, not by Tab.
inline bool insideACalendar(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QCalendarWidget*>(p))
            return true;
    return false;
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

// The colour most of a region shows, leaving out the text's own colour: the background of a text drawn
// there, even where a large text covers more of a shaded face than any one shade of it does.
inline QColor commonestColour(const QImage& image, QRect region, QColor text)
{
    QHash<QRgb, int> count;
    region = region.intersected(image.rect());
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++count[image.pixel(x, y)];
    QRgb commonest = text.rgb();
    int most = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most && contrast(QColor::fromRgb(it.key()), text) > 1.2)
            std::tie(commonest, most) = std::pair(it.key(), it.value());
    return QColor::fromRgb(commonest);
}

// Where a control draws its own text, in its own coordinates: a group box only in its title.
inline QRect textArea(const QWidget* w)
{
    const auto* box = qobject_cast<const QGroupBox*>(w);
    if (!box)
        return w->rect();
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

inline QString ownText(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    return {};
}

// Shown, enabled texts (labels, buttons, group titles) whose colour stands less than 4.5:1 off what the
// window shows behind them, as the window is drawn.
inline QStringList faintTexts(QWidget* window)
{
    QStringList found;
    const QImage drawn = window->grab().toImage();
    const qreal scale = drawn.devicePixelRatio();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A disabled text is faint on purpose.
        if (!shown(w, window) || !w->isEnabled() || ownText(w).trimmed().isEmpty() || insideACalendar(w))
            continue;
        // Only what is in view: a control scrolled away is drawn nowhere.
        const QRect seen = w->visibleRegion().boundingRect().intersected(textArea(w));
        if (seen.isEmpty())
            continue;
        // Inside a frame that a style may draw in a colour of its own around a shaded face.
        const QRect inside = seen.height() > 12 ? seen.adjusted(3, 3, -3, -3) : seen;
        const QRect at(w->mapTo(window, inside.topLeft()) * scale, inside.size() * scale);
        const QColor text = w->palette().color(w->foregroundRole());
        const QColor behind = commonestColour(drawn, at, text);
        if (contrast(text, behind) < 4.5)
            found << nameOf(w) + u": text " + text.name() + u" on " + behind.name();
    }
    return found;
}

// Texts drawn smaller than the desktop's font for their kind of control: a text shrunk to fit.
inline QStringList shrunkFonts(QWidget* window)
{
    QStringList found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // The strip's fitting label has a size of its own, fit for the strip.
        if (!shown(w, window) || ownText(w).isEmpty() || qobject_cast<FittingLabel*>(w))
            continue;
        const int own = QFontInfo(w->font()).pixelSize();
        const int desktop = QFontInfo(QApplication::font(w)).pixelSize();
        if (own < desktop)
            found << nameOf(w) + u": " + QString::number(own) + u" px, the desktop's " + QString::number(desktop);
    }
    return found;
}

// Texts whose lines need more height than their control has: the lower lines or the glyphs are cut.
inline QStringList cutLines(QWidget* window)
{
    QStringList found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A fitting label fits its lines itself.
        if (!shown(w, window) || ownText(w).isEmpty() || qobject_cast<FittingLabel*>(w))
            continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        const int need = label && label->wordWrap() ? label->heightForWidth(label->width()) : w->minimumSizeHint().height();
        if (w->height() < need)
            found << nameOf(w) + u": needs " + QString::number(need) + u" px high, has " + QString::number(w->height());
    }
    return found;
}

// What a user operates: it must take the focus from Tab, or the keyboard cannot reach it.
inline bool operable(const QWidget* w)
{
    if (qobject_cast<const QScrollBar*>(w) || qobject_cast<const QHeaderView*>(w) || insideACalendar(w))
        return false; // steered with its view's keys
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const ToggleSwitch*>(w) ||
           (qobject_cast<const ClickableImage*>(w) && w->isEnabled());
}

// Shown, enabled controls a user operates that Tab never reaches.
inline QStringList outOfTabChain(QWidget* window)
{
    QStringList found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // The edit inside a combo box or a spin box is reached through it.
        const QWidget* parent = w->parentWidget();
        if (!shown(w, window) || !w->isEnabled() || !operable(w) ||
            qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus && !w->focusProxy())
            found << nameOf(w) + u" is not reached by Tab";
    }
    return found;
}

// Scroll bars in view: the window should have shown its content whole.
inline QStringList scrollBarsShown(QWidget* window)
{
    QStringList found;
    for (const QScrollBar* bar : window->findChildren<QScrollBar*>())
        if (shown(bar, window) && bar->maximum() > bar->minimum())
            found << nameOf(bar->parentWidget() ? bar->parentWidget()->parentWidget() : bar) + u" scrolls "
                  + (bar->orientation() == Qt::Horizontal ? u"sideways" : u"up and down");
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

// A window, or a part of one, that leaves the available area of its screen.
inline QString outsideScreen(const QWidget* w)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect f = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    if (free.contains(f))
        return {};
    return nameOf(w) + u' ' + w->windowTitle() + u": " + QString::number(f.x()) + u',' + QString::number(f.y()) + u' ' +
           QString::number(f.width()) + u'x' + QString::number(f.height());
}

} // namespace layout
