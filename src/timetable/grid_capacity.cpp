/*
 * Compares the cells present with those needed, each dimension separately: 10 by 7 needing 12 by 5
 * becomes 12 by 7.
 */
#include "timetable/grid_capacity.h"

#include <algorithm>

CapacityGrowth capacityGrowth(GridCapacity capacity, int classesNeeded, int lessonsNeeded)
{
    CapacityGrowth growth;
    growth.before = capacity;
    growth.addColumns = classesNeeded > capacity.classes;
    growth.addRows = lessonsNeeded > capacity.lessons;
    growth.after = {std::max(capacity.classes, classesNeeded), std::max(capacity.lessons, lessonsNeeded)};
    return growth;
}
