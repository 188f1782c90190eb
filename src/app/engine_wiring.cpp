#include "app/engine_wiring.h"

#include "app/shared_state.h"
#include "app/sound_check_runner.h"
#include "desktop/form4.h"
#include "bells/bell_engine.h"
#include "bells/form1.h"
#include "server/server_link.h"
#include "settings/form3.h"
#include "timetable/form2.h"
#include "ui/sound_module.h"

#include <QAction>
#include <QSystemTrayIcon>

namespace {
const QString& trayHint()
{
    static const QString hint = QStringLiteral("Зорвик \"Ведалия\"");
    return hint;
}

// The timetable window's status line, kept here until that window is first opened.
QString timetableStatus;
bool timetableStatusKnown = false;

// The status window shows itself while neither the settings nor the timetable window is open.
void applyShowRule()
{
    if (Form3->isHidden() && !isTimetableWindowOpen() && bellEngine->options().statusWindow)
        Form1->show();
}

void showStatus(const QString& text)
{
    timetableStatus = text;
    timetableStatusKnown = true;
    applyShowRule();
    Form1->showStatus(text);
    showBellStatusOnTimetableWindow();
}

void showEmptyDay(const QString& text)
{
    timetableStatusKnown = true;
    Form1->showStatus(text);
    showBellStatusOnTimetableWindow();
}

// A message in place of the status; with no list there is nothing to switch to.
void showListMessage(const QString& text)
{
    if (bellEngine->schemeNames().isEmpty())
        Form1->hideArrows();
    Form1->Label1->setText(text);
    Form1->Label1->show();
    timetableStatusKnown = false;
    showBellStatusOnTimetableWindow();
}

// The tray hint's lines below the program's name: the server's note and the sound check's finding.
QString serverNote;
QString soundCheckSummary;

void showTrayHint()
{
    QString hint = trayHint();
    for (const QString& line : {serverNote, soundCheckSummary})
        if (!line.isEmpty())
            hint += u"\n" + line;
    if (TrayIcon)
        TrayIcon->setToolTip(hint);
}

void showServerNote(const QString& note)
{
    serverNote = note;
    showTrayHint();
}

void showSoundCheck(const QString& summary)
{
    soundCheckSummary = summary;
    showTrayHint();
    if (Form4)
        Form4->setToolTip(summary);
}

// The timetable and the menu exist only on the server: their tray items follow the source.
void followSource(bool local)
{
    Form3->enableLocalTools(local);
    for (QAction* item : {mas_popup_men[0], mas_popup_men[1]})
        if (item)
            item->setEnabled(!local);
}
} // namespace

void showBellStatusOnTimetableWindow()
{
    if (!Form2)
        return;
    Form2->Rectangle3->Tag = timetableStatusKnown ? 1 : 0;
    Form2->setStatusText(timetableStatus);
}

void showBellsOnWindows()
{
    QObject::connect(bellEngine, &BellEngine::statusShown, Form1, &showStatus);
    QObject::connect(bellEngine, &BellEngine::emptyDayShown, Form1, &showEmptyDay);
    QObject::connect(bellEngine, &BellEngine::listMessageShown, Form1, &showListMessage);
    QObject::connect(bellEngine, &BellEngine::schemeListLoaded, Form3, &TForm3::showSchemeList);
    QObject::connect(bellEngine, &BellEngine::schemeInForceChanged, Form3, &TForm3::markSchemeInForce);
    QObject::connect(bellEngine, &BellEngine::serverNoteChanged, Form1, &showServerNote);
    QObject::connect(serverLink, &ServerLink::sourceChanged, Form3, &followSource);
    auto* soundCheck = new SoundCheckRunner(adr, [] { return bellEngine->options(); }, bellEngine);
    for (const auto changed : {&BellEngine::schemeListLoaded, &BellEngine::schemeInForceChanged})
        QObject::connect(bellEngine, changed, soundCheck, &SoundCheckRunner::runSoon);
    QObject::connect(soundCheck, &SoundCheckRunner::summaryChanged, soundCheck, &showSoundCheck);
    soundCheck->runSoon();
    restoreLoweredStreams();
}
