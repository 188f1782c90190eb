#include "ui/eliding_combo_box.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {
constexpr int kSmallestPixels = 10;
}

ElidingComboBox::ElidingComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentTextChanged, this, &ElidingComboBox::fitText);
}

QRect ElidingComboBox::textField() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
}

void ElidingComboBox::fitText()
{
    // A start fills and sets the hidden boxes several times: they are fitted when they are shown.
    if (!isVisible())
        return;
    // Starts again from the window's font, so that a short name after a long one is drawn full size.
    setFont(QFont());
    QFont font = this->font();
    const int room = textField().width();
    for (int size = QFontInfo(font).pixelSize();
         size > kSmallestPixels && QFontMetrics(font).horizontalAdvance(currentText()) > room;) {
        font.setPixelSize(--size);
    }
    setFont(font);
    setToolTip(fontMetrics().horizontalAdvance(currentText()) > room ? currentText() : QString());
}

void ElidingComboBox::showEvent(QShowEvent* event)
{
    fitText();
    QComboBox::showEvent(event);
}

void ElidingComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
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
