/*
 * Compares, in pixels, the width a control's text needs with the width it is given. textRoom picks
 * the measure by the control's class, and the helpers take the need from font metrics and the room
 * from the control's contents or its style. An empty result, 0 and 0, counts as fitting, so
 * controls of other classes, controls without text and those that adapt their text pass.
 */
#include "ui/text_room.h"

#include "ui/eliding_combo_box.h"
#include "ui/fitting_label.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractSpinBox>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>

namespace {
int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    // Carriage returns go first, so a text broken by a return and a newline splits at the newline
    // alone and the return adds no width.
    for (const QString& line : QString(text).remove(u'\r').split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

TextRoom labelRoom(const QLabel* label)
{
    // Rich text is left out because its markup would be measured as if it were shown.
    if (qobject_cast<const FittingLabel*>(label) || label->text().isEmpty() || label->wordWrap() ||
        label->textFormat() == Qt::RichText)
        return {};
    return {widestLine(label->fontMetrics(), label->text()), label->contentsRect().width()};
}

TextRoom groupBoxRoom(const QGroupBox* box)
{
    if (box->title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    // The style puts the title in from the left; the same margin is due on the right.
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // With a title at x = 9 and 100 px wide, the need is 118; a negative x adds nothing.
    return {box->fontMetrics().horizontalAdvance(box->title()) + 2 * std::max(0, title.x()), box->width()};
}

// A spin box or date field draws its text in its line edit, from a margin of 2 px on each side.
TextRoom spinBoxRoom(const QAbstractSpinBox* spin)
{
    const QLineEdit* edit = spin->findChild<QLineEdit*>();
    if (!edit || spin->text().isEmpty())
        return {};
    return {spin->fontMetrics().horizontalAdvance(spin->text()) + 4, edit->contentsRect().width()};
}

TextRoom comboRoom(const QComboBox* combo)
{
    if (qobject_cast<const ElidingComboBox*>(combo))
        return {};
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // The edit field is what the style leaves beside the arrow; only the current entry is measured
    // against it.
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return {combo->fontMetrics().horizontalAdvance(combo->currentText()), field.width()};
}
} // namespace

TextRoom textRoom(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return labelRoom(label);
    // A button's size hint already holds the style's margins around the text, so it is set against
    // the whole width.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text().isEmpty() ? TextRoom{} : TextRoom{button->sizeHint().width(), button->width()};
    if (const auto* box = qobject_cast<const QGroupBox*>(control))
        return groupBoxRoom(box);
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return comboRoom(combo);
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return spinBoxRoom(spin);
    return {};
}
