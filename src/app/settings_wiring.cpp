// The parts of the program that follow the stored options, each told of a change of its own.
#include "app/settings_wiring.h"

#include "bells/announcer.h"
#include "bells/bell_engine.h"
#include "server/server_link.h"
#include "settings/autostart.h"
#include "settings/bell_options_cells.h"
#include "settings/program_settings.h"
#include "settings/settings_window.h"
#include "side_panel/side_panel.h"
#include "status_strip/status_strip.h"
#include "timetable/timetable_window.h"
#include "ui/program_folder.h"

#include <QApplication>
#include <QDir>
#include <iterator>

namespace {
// Set by startSettings, which must run before programSettings() is called.
ProgramSettings* settings = nullptr;

void followBellOptions(const ProgramSettings& s)
{
    // The engine's present options go in beside the cell texts, and the result replaces them as a
    // whole.
    bellEngine->setOptions(bellOptionsFromCells([&s](SettingCell cell) { return s.text(cell); }, bellEngine->options()));
}

// Ties one cell to the action that brings its part of the program in line. The actions are plain
// function pointers, so they capture nothing and get the settings as an argument. Address and port
// have the same action because setServer takes both together.
struct Follower {
    SettingCell cell;
    void (*follow)(const ProgramSettings& s);
};
// Besides the bells, which follow their cells together (bellsFollow).
const Follower kFollowers[] = {
    {Cells::serverAddress, [](const ProgramSettings& s) { serverLink->setServer(s.serverAddress(), s.serverPort()); }},
    {Cells::serverPort, [](const ProgramSettings& s) { serverLink->setServer(s.serverAddress(), s.serverPort()); }},
    {Cells::whiteText, [](const ProgramSettings& s) { statusStrip->applyTextColour(s.isOn(Cells::whiteText)); }},
    {Cells::sidePanel, [](const ProgramSettings& s) { sidePanel->setVisible(s.isOn(Cells::sidePanel)); }},
    {Cells::statusWindow, [](const ProgramSettings& s) { statusStrip->setVisible(s.isOn(Cells::statusWindow)); }},
    {Cells::musicVolume, [](const ProgramSettings& s) { bellEngine->setMusicVolume(s.number(Cells::musicVolume)); }},
    {Cells::columnWidth,
     [](const ProgramSettings& s) {
         // There may be no timetable window yet; the row then does nothing.
         if (openTimetableWindow)
             openTimetableWindow->setColumnWidth(s.number(Cells::columnWidth));
     }},
    {Cells::localSchemes, [](const ProgramSettings& s) { bellEngine->setLocalSource(s.isOn(Cells::localSchemes)); }},
};

void followChange(const ProgramSettings& s, SettingCell cell)
{
    // No early return: a cell that the bells follow may also have a row in the table, and then
    // both run.
    if (bellsFollow(cell))
        followBellOptions(s);
    for (const Follower& f : kFollowers)
        if (f.cell == cell)
            f.follow(s);
}

// Everything as stored: at start, and again when a lock on the file has gone.
void followLoad(const ProgramSettings& s)
{
    statusStrip->hideArrows();
    for (const Follower& f : kFollowers)
        f.follow(s);
    refreshAutostart(s.isOn(Cells::autostart));
    followBellOptions(s);
    for (const char16_t* folder : {u"local", u"music", u"server"})
        QDir(programFolder()).mkpath(QString::fromUtf16(folder));
    // Comes after the server address, the local source and the folders are set, so that the
    // schemes are loaded with the stored choices and not the previous ones.
    switchSchemeSource();
    statusStrip->restoreSize();
}
} // namespace

void startSettings()
{
    // Owned by qApp, so the application object must exist before this call.
    settings = new ProgramSettings(programFolder(), qApp);
    // Both signals are connected before load(), or one sent while loading would reach nobody. The
    // settings object is also the context, so the connections end with it.
    QObject::connect(settings, &ProgramSettings::changed, settings, [](SettingCell cell) { followChange(*settings, cell); });
    QObject::connect(settings, &ProgramSettings::loaded, settings, [] { followLoad(*settings); });
    settings->load();
}

ProgramSettings& programSettings() { return *settings; }

void switchSchemeSource()
{
    // An open settings window makes the switch itself; the link is called directly only when there
    // is none.
    if (openSettingsWindow)
        openSettingsWindow->switchSource();
    else
        serverLink->switchSource();
}
