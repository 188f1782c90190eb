#pragma once
#include <QString>

// The file name of a full path: the part after its last separator. Paths built by the program
// use "/", paths taken from elsewhere may use "\"; both count.
QString del_slesh(const QString& s);
