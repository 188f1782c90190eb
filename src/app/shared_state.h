#pragma once
// The program-wide state shared by the windows, under the names every part of the program uses.
#include "bells/scheme_file.h"

#include <QString>
#include <array>

class QSystemTrayIcon;
class QMenu;
class QAction;

extern QString programDir;      // program folder, the working folder at start
extern QString autostartDir; // the user's autostart folder
extern SchemeTimes runningScheme;        // the scheme in force
extern QString afterLessonsLine1, afterLessonsLine2, beforeLessonsLine1, beforeLessonsLine2;
extern int schemeInForceNumber;    // 1-based position of the scheme in force in the list
extern int lastMusicTrack; // music track played last, -1 before the first
extern int musicTrackCount; // number of music tracks
extern int musicState; // 1 = start the next track at the next music tick, 2 = a track plays
extern int userChangesBoxes; // 0 while the program itself changes the timetable's teacher list
extern QString sourceFolderName; // "local" or "server"
extern int localSource;       // 0 = server, 1 = local
extern QString schoolServerAddress, schoolServerPort;
extern QString schoolHttpPort, schoolHttpLogin, schoolHttpPassword; // from the server; never stored
extern int firstLessonIsZero;          // 1 when the first lesson is numbered 0
extern int adoptNextStatus;      // 1 = adopt the next status silently
extern int lastStatus;     // the status last seen
extern int bellSoon; // 1 while a bell is less than two minutes away
extern int userChangesDate;       // 0 while the program sets the timetable date itself
extern int gridClasses, gridLessons;   // timetable grid capacity
extern QString schemeToSelect;    // the scheme to select after the next list reload
extern QSystemTrayIcon* trayIcon;
extern QMenu* trayMenu;
extern std::array<QAction*, 3> trayActions;
extern bool trayMenuOpen;

// The folder of the current scheme source, and a scheme's file in it.
QString schemeFolder();
QString schemeFilePath(const QString& name);

// Back to the values at process start; for tests.
void resetSharedState();
