#include "app/window_wiring.h"

#include "app/engine_wiring.h"
#include "app/settings_wiring.h"
#include "app/shared_state.h"
#include "bells/bell_engine.h"
#include "server/server_link.h"
#include "settings/program_settings.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "ui/hidden_window.h"

SettingsWindow* settingsWindow()
{
    if (openSettingsWindow)
        return openSettingsWindow;
    auto* window = new SettingsWindow(programSettings(), bellEngine->options().voiceFiles);
    QObject::connect(bellEngine, &BellEngine::schemeListLoaded, window, &SettingsWindow::showSchemeList);
    QObject::connect(bellEngine, &BellEngine::schemeInForceChanged, window, &SettingsWindow::markSchemeInForce);
    QObject::connect(serverLink, &ServerLink::sourceChanged, window, &SettingsWindow::enableLocalTools);
    window->showSchemeList();
    window->enableLocalTools(localSource == 1);
    releaseWhenHidden(window);
    return window;
}

TimetableWindow* timetableWindow()
{
    if (openTimetableWindow)
        return openTimetableWindow;
    new TimetableWindow;
    openTimetableWindow->setColumnWidth(programSettings().number(Cells::columnWidth));
    openTimetableWindow->storeSetting = [](SettingCell cell, const QString& value) {
        return programSettings().set(cell, value);
    };
    showBellStatusOnTimetableWindow();
    releaseWhenHidden(openTimetableWindow);
    return openTimetableWindow;
}
