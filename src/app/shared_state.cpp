#include "app/shared_state.h"

std::array<std::array<QString, kFieldsPerLesson>, kLessons> editedScheme;
std::array<std::array<QComboBox*, 6>, kLessons> timeBoxes{};
std::array<QRadioButton*, kWeekdays> dayButtons{};
std::array<QLabel*, kWeekdays> dayLabels{};
int userChangesBoxes = 0;

void resetSharedState()
{
    editedScheme = {};
    timeBoxes = {};
    dayButtons = {};
    dayLabels = {};
    userChangesBoxes = 0;
}
