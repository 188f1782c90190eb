#pragma once
#include <QString>

// "О программе": the version and the program folder, with a button that opens the folder in the
// desktop's file manager.
void showAbout();

// The text of the box.
QString aboutText();
