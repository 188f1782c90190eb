#include "app/startup.h"

#include "app/engine_wiring.h"
#include "app/form6.h"
#include "app/instance_requests.h"
#include "app/paths.h"
#include "app/shared_state.h"
#include "app/window_wiring.h"
#include "bells/bell_engine.h"
#include "bells/form1.h"
#include "desktop/form4.h"
#include "desktop/tray_menu.h"
#include "settings/autostart.h"
#include "server/server_link.h"
#include "settings/form3.h"
#include "ui/atomic_file.h"
#include "ui/file_listing.h"
#include "ui/hidden_window.h"
#include "ui/single_instance.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <initializer_list>

namespace {
bool startupDone = false;

void fillSoundList(const QStringList& files, QComboBox* combo)
{
    combo->clear();
    for (const QString& line : files)
        combo->addItem(del_slesh(line));
}

void createStatusWindow()
{
    adr = programFolderOfThisRun();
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

bool startupStepDone() { return startupDone; }

void removeSchemeSaveLeftovers()
{
    for (const char16_t* folder : {u"local", u"server"})
        removeSaveLeftovers(adr + u'/' + QString::fromUtf16(folder), QStringLiteral(".ini"));
}

void runStartupStep()
{
    Form6->LabError->setVisible(false);
    // The guard is held by now: no other instance can be in the middle of a save.
    removeSchemeSaveLeftovers();
    // Filling a box selects its first item: nothing of that may be stored.
    combo_vibor = 0;
    BellOptions options = bellEngine->options();
    loadVoiceLists(options);
    bellEngine->setOptions(options);
    const auto& voices = options.voiceFiles;
    fillSoundList(voices[0], Form3->ComboBox1);
    fillSoundList(voices[1], Form3->ComboBox2);
    fillSoundList(voices[2], Form3->ComboBox3);
    for (QComboBox* combo : {Form3->ComboBox1, Form3->ComboBox2, Form3->ComboBox3})
        if (combo->count() > 0)
            combo->setCurrentIndex(0);
    combo_vibor = 1;
    Form3->LoadSetting();
    readMusicListSoon();
    startupDone = true;
}

void readMusicListSoon()
{
    QTimer::singleShot(0, bellEngine, [] {
        BellOptions options = bellEngine->options();
        loadMusicList(options);
        bellEngine->setOptions(options);
    });
}

void createWindows()
{
    createStatusWindow();
    new TForm3;
    new TForm4;
    new TForm6;
    showBellsOnWindows();
    connectWindows();
    runStartupStep();
    // The windows that are opened now and then; the strip and the side panel stay on the screen.
    for (QWidget* window : std::initializer_list<QWidget*>{Form3, Form6})
        releaseWhenHidden(window);
}

int runDesktop(int argc, char* argv[])
{
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    if (!isRequest(words)) {
        std::fprintf(stderr, "Непонятный запрос: %s\n%s", qPrintable(words.join(u' ')), qPrintable(requestUsage()));
        return 2;
    }
    // The guard comes before any window, so that a start which hands over never shows an icon.
    if (refusedWithoutGuard())
        return 1;
    SingleInstance guard(QString::fromUtf16(kInstanceName));
    if (!guard.isFirst()) {
        if (const int code = handOver(guard, words); code >= 0)
            return code;
    }
    if (const int code = exitCodeWithoutInstance(words); code >= 0) {
        std::fprintf(stderr, "Зорвик не запущен.\n");
        return code;
    }
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    createWindows();
    QObject::connect(&guard, &SingleInstance::requestArrived, &app, &runRequest);
    guard.listen();
    if (!words.isEmpty())
        QTimer::singleShot(0, &app, [words] { runRequest(words); });
    return app.exec();
}
