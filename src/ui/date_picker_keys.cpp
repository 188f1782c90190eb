/*
 * Opens a date field's calendar from the keyboard by imitating a mouse press. An event filter on
 * the field recognises the keys and calls openDatePicker, which asks the style where the arrow
 * lies and sends the press there.
 */
#include "ui/date_picker_keys.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionComboBox>

namespace {
bool opensPicker(const QKeyEvent& event)
{
    // The modifiers must match exactly: Shift+F4 or Ctrl+Alt+Down is left to the field.
    return (event.key() == Qt::Key_Down && event.modifiers() == Qt::AltModifier) ||
           (event.key() == Qt::Key_F4 && event.modifiers() == Qt::NoModifier);
}

class PickerKeys : public QObject {
public:
    explicit PickerKeys(QDateEdit* field) : QObject(field), field_(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != field_ || event->type() != QEvent::KeyPress || !opensPicker(*static_cast<QKeyEvent*>(event)))
            return false;
        openDatePicker(field_);
        // True ends the key's handling here, so the field does not also act on it.
        return true;
    }

private:
    QDateEdit* field_;
};
} // namespace

// The field is the filter's parent and deletes it.
void openPickerOnKeys(QDateEdit* field) { field->installEventFilter(new PickerKeys(field)); }

void openDatePicker(QDateEdit* field)
{
    // The field opens its picker only on a press on its arrow: the press is made there.
    QStyleOptionComboBox option;
    option.initFrom(field);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPointF arrow =
        field->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, field).center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, field->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(field, &press);
}
