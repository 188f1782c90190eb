#pragma once
// Checks of the files a school publishes for the bell program, each on the text as the program
// receives it (decoded by the charset the web server names). Each finding says what the program
// would refuse or misread, at the line where it starts; line 0 means the file as a whole.
#include <QList>
#include <QString>
#include <QStringList>

struct Finding {
    int line = 0;
    QString text;
    bool operator==(const Finding&) const = default;
};

// zvonok/spisok.ini; `schemeFiles` are the names of the .ini files beside it, without ".ini".
QList<Finding> checkSchemeList(const QString& text, const QStringList& schemeFiles);
// The names that the program takes from the list, in order.
QStringList listedSchemes(const QString& text);
// zvonok/<name>.ini
QList<Finding> checkScheme(const QString& text);
// raspisanie/<date>.ini2
QList<Finding> checkTimetable(const QString& text);
// raspisanie/kab.ini
QList<Finding> checkRooms(const QString& text);
// menu/<date>.ini
QList<Finding> checkMenu(const QString& text);
