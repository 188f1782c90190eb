/*
 * Holds the state that several parts of the program share as plain global variables, and builds
 * the scheme paths from two of them. resetSharedState repeats the starting values given here, so a
 * new variable needs a line there too, or its old value outlives the reset.
 */
#include "app/shared_state.h"

QString programDir;
QString autostartDir;
SchemeTimes runningScheme;
QString afterLessonsLine1, afterLessonsLine2, beforeLessonsLine1, beforeLessonsLine2;
int schemeInForceNumber = 0;
int lastMusicTrack = 0;
int musicTrackCount = 0;
int musicState = 0;
int userChangesBoxes = 0;
QString sourceFolderName;
int localSource = 0;
QString schoolServerAddress, schoolServerPort;
QString schoolHttpPort, schoolHttpLogin, schoolHttpPassword;
int firstLessonIsZero = 0;
int adoptNextStatus = 0;
int lastStatus = 0;
int bellSoon = 0;
int userChangesDate = 0;
int gridClasses = 0, gridLessons = 0;
QString schemeToSelect;
QSystemTrayIcon* trayIcon = nullptr;
QMenu* trayMenu = nullptr;
std::array<QAction*, 3> trayActions{};
bool trayMenuOpen = false;

QString schemeFolder() { return programDir + u'/' + sourceFolderName; }

// With programDir "/srv/bells", sourceFolderName "local" and name "A" this gives
// "/srv/bells/local/A.ini". The path is built at each call, so it follows a change of source.
QString schemeFilePath(const QString& name) { return schemeFolder() + u'/' + name + u".ini"; }

void resetSharedState()
{
    programDir.clear();
    autostartDir.clear();
    runningScheme = {};
    afterLessonsLine1.clear();
    afterLessonsLine2.clear();
    beforeLessonsLine1.clear();
    beforeLessonsLine2.clear();
    schemeInForceNumber = lastMusicTrack = musicTrackCount = musicState = userChangesBoxes = 0;
    sourceFolderName.clear();
    localSource = firstLessonIsZero = adoptNextStatus = lastStatus = bellSoon = userChangesDate = gridClasses = gridLessons = 0;
    schoolServerAddress.clear();
    schoolServerPort.clear();
    schoolHttpPort.clear();
    schoolHttpLogin.clear();
    schoolHttpPassword.clear();
    schemeToSelect.clear();
    // Only the pointers are cleared here; the tray objects themselves are not deleted.
    trayIcon = nullptr;
    trayMenu = nullptr;
    trayActions = {};
    trayMenuOpen = false;
}
