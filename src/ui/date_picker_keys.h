#pragma once
class QDateEdit;

// Alt+Down and F4 open the picker of a date field with a calendar picker, as they open a combo
// box's list.
void openPickerOnKeys(QDateEdit* field);

// Opens the date field's picker, as a click on its arrow does.
void openDatePicker(QDateEdit* field);
