#pragma once
#include <QString>

// The name of weekday i (1 = Monday .. 7 = Sunday) as the program shows it; empty for any other i.
QString weekdayName(int i);
