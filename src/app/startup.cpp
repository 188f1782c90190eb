#include "app/startup.h"

#include "app/engine_wiring.h"
#include "app/form6.h"
#include "app/paths.h"
#include "app/remote_commands.h"
#include "app/shared_state.h"
#include "app/window_wiring.h"
#include "bells/bell_engine.h"
#include "bells/form1.h"
#include "desktop/form4.h"
#include "desktop/tray_menu.h"
#include "settings/autostart.h"
#include "server/server_link.h"
#include "settings/form3.h"
#include "timetable/form2.h"
#include "timetable/form7.h"
#include "ui/atomic_file.h"
#include "ui/file_listing.h"
#include "ui/single_instance.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <memory>

namespace {
std::unique_ptr<SingleInstance> guard;

void fillSoundList(const QStringList& files, QComboBox* combo)
{
    combo->clear();
    for (const QString& line : files)
        combo->addItem(del_slesh(line));
}

void createStatusWindow()
{
    adr = QDir::currentPath();
    avtozagr = startupFolder();
    new ServerLink(*new BellEngine);
    auto* form1 = new TForm1;
    form1->move(-form1->width(), -form1->height());
    createTrayIcon();
    stop_obnov_spis = 0;
    start_prog = 1;
    star_status = 0;
}
} // namespace

SingleInstance* instanceGuard() { return guard.get(); }

void removeSchemeSaveLeftovers()
{
    for (const char16_t* folder : {u"local", u"server"})
        removeSaveLeftovers(adr + u'/' + QString::fromUtf16(folder), QStringLiteral("*.ini"));
}

bool runStartupStep()
{
    guard = std::make_unique<SingleInstance>(QStringLiteral("My_Vedal_Zvonok"));
    Form6->LabError->setVisible(false);
    if (!guard->isFirst()) {
        Form6->Soob(QStringLiteral("Программа уже запущена"), 1);
        return false;
    }
    // Only now: before, another running instance might be in the middle of a save.
    removeSchemeSaveLeftovers();
    listenForCommands(bellEngine);
    // Filling a box selects its first item: nothing of that may be stored.
    combo_vibor = 0;
    loadSoundLists(bellEngine->options);
    const auto& voices = bellEngine->options.voiceFiles;
    fillSoundList(voices[0], Form3->ComboBox1);
    fillSoundList(voices[1], Form3->ComboBox2);
    fillSoundList(voices[2], Form3->ComboBox3);
    for (QComboBox* combo : {Form3->ComboBox1, Form3->ComboBox2, Form3->ComboBox3})
        if (combo->count() > 0)
            combo->setCurrentIndex(0);
    combo_vibor = 1;
    Form3->LoadSetting();
    Form2->buildTimetableGrid();
    return true;
}

void createWindows()
{
    createStatusWindow();
    new TForm2;
    new TForm3;
    new TForm4;
    new TForm6;
    showBellsOnWindows();
    connectWindows();
    runStartupStep();
    new TForm7;
}
