#pragma once
#include <QString>

// The text the school server publishes for one date, for a school of `classes` classes with
// `lessons` lessons a day: two-teacher group lessons here and there, a free last lesson for some
// classes, and about two teachers per class, as in a real school.
QString schoolTimetableText(int lessons, int classes);
