/*
 * Draws the current text cut to the width of the edit field and keeps a tooltip for names that are
 * too wide. Both the painting and the hint take that width from textField(), which asks the style,
 * so they judge the fit by the same measure.
 */
#include "ui/eliding_combo_box.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

ElidingComboBox::ElidingComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentTextChanged, this, &ElidingComboBox::updateHint);
}

QRect ElidingComboBox::textField() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
}

void ElidingComboBox::updateHint()
{
    setToolTip(fontMetrics().horizontalAdvance(currentText()) > textField().width() ? currentText() : QString());
}

void ElidingComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    // A new width can change whether the name fits while the text stays the same.
    updateHint();
}

void ElidingComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Only the copy in the style option is shortened; currentText() stays whole.
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, textField().width());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ElidingComboBox::showPopup()
{
    QAbstractItemView* list = view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 4);
    QComboBox::showPopup();
}
