#pragma once
#include "bells/scheme_file.h"

#include <QList>

// With schemes in turn (shifts), the scheme that should be in force at `secondOfDay` of weekday `weekday`,
// looking from position `from` of the list on: the first whose day is still ahead (before its
// lessons or in them). When every day is over it is the scheme after the one whose day ended
// last, where a program that ran all day would have come to; without lessons today, `from`.
int schemeInTurn(const QList<SchemeTimes>& schemes, int from, int weekday, int secondOfDay);
