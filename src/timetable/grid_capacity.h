#pragma once

// How many class columns and lesson rows have cells in the timetable window. Cells are made once
// and reused, so capacity only grows: columns first, then rows, because a new cell takes its place
// from its left neighbour in the header row and from the cell above it in the first column.
struct GridCapacity {
    int classes = 0;
    int lessons = 0;
};

struct CapacityGrowth {
    bool addColumns = false; // create columns before.classes + 1 .. after.classes in every row
    bool addRows = false;    // then rows before.lessons + 1 .. after.lessons with every column
    GridCapacity before;
    GridCapacity after;
};

CapacityGrowth capacityGrowth(GridCapacity capacity, int classesNeeded, int lessonsNeeded);
