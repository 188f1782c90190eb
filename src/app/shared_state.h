#pragma once
// The scheme editor's state, shared by the settings window's files.
#include "bells/scheme_file.h"

#include <QString>
#include <array>

class QComboBox;
class QRadioButton;
class QLabel;

inline constexpr int kFieldsPerLesson = 6 * kWeekdays;

extern std::array<std::array<QString, kFieldsPerLesson>, kLessons> editedScheme; // the scheme in the editor
extern std::array<std::array<QComboBox*, 6>, kLessons> timeBoxes; // the editor's time grid
extern std::array<QRadioButton*, kWeekdays> dayButtons;
extern std::array<QLabel*, kWeekdays> dayLabels;
extern int userChangesBoxes; // 0 while the program itself changes a combo box

// Back to the values at process start; for tests.
void resetSharedState();
