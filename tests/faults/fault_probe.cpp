// The whole program, started in the current folder like the real one, that does one thing a user
// would do and then reports what the message window says. The fault tests run it in folders they
// have damaged, so that each start meets its fault afresh.
//
//   fault_probe start        only start
//   fault_probe save-scheme  press "save" on the first scheme of the list
//   fault_probe save-list    store the scheme list
//   fault_probe delete-scheme delete the first scheme of the list, answering "Да"
//   fault_probe save-setting switch the break music on
//   fault_probe server       wait for the conversation with the school server to end
//   fault_probe ring-now     ring the lesson start at once ("Звонок сейчас"), which the journal records
//   fault_probe save-loop    store the list again and again, with two alternating first names,
//                            until killed
//   fault_probe delete-loop  add the scheme "Третий" and delete it again, until killed
//
// The two loops write "looping" on a line of their own when their first round is done.
//
// Output: one JSON line with every message shown (in order), the last message's kind ("0"
// information, "1" fatal), the status window's text, the break music's list when the windows had
// been made and at the end (each file relative to the program folder), the longest time in
// milliseconds that the windows' thread did not turn its event loop once it ran, and the note the
// notice window shows (empty when it is not shown).
#include "ui/program_folder.h"
#include "messages/message_window.h"
#include "app/window_wiring.h"
#include "app/startup.h"
#include "bells/bell_engine.h"
#include "status_strip/status_strip.h"
#include "server/server_link.h"
#include "settings/settings_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {
QStringList messages;
QStringList musicAtStart;
QElapsedTimer sinceLastTurn;
qint64 longestStallMs = 0;

// The message window has no signal for a new text, so its text is looked at after each step and
// between the program's own events.
void noteShownMessage()
{
    const QString text = messageWindow->messageText->text();
    if (!text.isEmpty() && (messages.isEmpty() || messages.last() != text))
        messages << text;
}

// Messages are shown in turn: each is read as a user reads it, closed once noted while another waits.
void noteMessage()
{
    noteShownMessage();
    while (messageWindow->isVisible() && messageWindow->waiting() > 0) {
        messageWindow->close();
        noteShownMessage();
    }
}

QStringList musicList()
{
    QStringList files;
    for (const QString& file : bellEngine->options().musicFiles)
        files << QDir(programFolder()).relativeFilePath(file);
    return files;
}

void noteTurn()
{
    if (sinceLastTurn.isValid())
        longestStallMs = std::max(longestStallMs, sinceLastTurn.elapsed());
    sinceLastTurn.start();
}

// Found by its name, so that the probe also runs on a program that has no notice window.
QString shownNotice()
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"notice" && w->isVisible())
            return w->findChild<QLabel*>()->text();
    return QString();
}

// Messages can follow each other within one handler (the start-up load) or one turn of the event
// loop (the bells): each is seen as the message window's label says that its text changed.
void noteEveryMessage(QAccessibleEvent* event)
{
    if (messageWindow && event->type() == QAccessible::NameChanged && event->object() == messageWindow->messageText)
        noteShownMessage();
}

void report()
{
    noteMessage();
    const QJsonObject seen{{QStringLiteral("kind"), messageWindow->errorMark->text()},
                           {QStringLiteral("messages"), QJsonArray::fromStringList(messages)},
                           {QStringLiteral("status"), statusStrip->statusText->text()},
                           {QStringLiteral("musicAtStart"), QJsonArray::fromStringList(musicAtStart)},
                           {QStringLiteral("music"), QJsonArray::fromStringList(musicList())},
                           {QStringLiteral("longestStallMs"), longestStallMs},
                           {QStringLiteral("notice"), shownNotice()}};
    const QByteArray text = QJsonDocument(seen).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

// What the day's clock check finds is told when it ends, a few hundred milliseconds into a start.
void reportOnceTheClockIsChecked()
{
    if (bellEngine->isCheckingClock()) {
        QTimer::singleShot(50, QCoreApplication::instance(), &reportOnceTheClockIsChecked);
        return;
    }
    report();
    QCoreApplication::quit();
}

void tellLooping()
{
    std::fputs("looping\n", stdout);
    std::fflush(stdout);
}

[[noreturn]] void storeListForever()
{
    for (int round = 0;; ++round) {
        settingsWindow()->schemeList->item(0)->setText(round % 2 ? QStringLiteral("Второй") : QStringLiteral("Первый"));
        settingsWindow()->saveLocalList();
        if (round == 0)
            tellLooping();
    }
}

void deleteScheme(int row)
{
    settingsWindow()->schemeList->setCurrentRow(row);
    // The question "delete?" is answered as soon as it waits for the answer.
    QTimer::singleShot(0, settingsWindow(), [] { settingsWindow()->answerDialog(QStringLiteral("Да")); });
    settingsWindow()->deleteScheme();
}

[[noreturn]] void addAndDeleteForever()
{
    for (int round = 0;; ++round) {
        settingsWindow()->newSchemeEdit->setText(QStringLiteral("Третий"));
        settingsWindow()->addScheme();
        deleteScheme(settingsWindow()->schemeList->count() - 1);
        if (round == 0)
            tellLooping();
    }
}

void act(const QString& action)
{
    if (action == u"save-scheme") {
        settingsWindow()->schemeList->setCurrentRow(0);
        settingsWindow()->schemeSelected();
        settingsWindow()->saveScheme();
    } else if (action == u"save-list") {
        settingsWindow()->saveLocalList();
    } else if (action == u"delete-scheme") {
        deleteScheme(0);
    } else if (action == u"save-setting") {
        settingsWindow()->breakMusicBox->setChecked(true);
    } else if (action == u"ring-now") {
        bellEngine->ringNow(AnnouncementMoment::LessonStart);
    } else if (action == u"save-loop") {
        storeListForever();
    } else if (action == u"delete-loop") {
        addAndDeleteForever();
    }
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const QString action = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("start");
    QAccessible::installUpdateHandler(&noteEveryMessage);
    QAccessible::setActive(true);
    createWindows();
    musicAtStart = musicList();
    messageWindow->endProcess = [] {}; // a fatal message is reported, not acted on
    noteMessage();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &noteMessage);
    QObject::connect(&watch, &QTimer::timeout, &noteTurn);
    watch.start(5);
    const auto finish = [action] {
        noteMessage();
        act(action);
        // A bell is rung and recorded on the bells' own thread: its outcome comes a moment later.
        QTimer::singleShot(action == u"ring-now" ? 1000 : 0, QCoreApplication::instance(), &reportOnceTheClockIsChecked);
    };
    // The conversation with the server begins at the start and ends with its downloads; the
    // status window shows the outcome at its next tick, within a second.
    QTimer settle;
    QObject::connect(&settle, &QTimer::timeout, &app, [&] {
        if (action != u"server") {
            settle.stop();
            finish();
        } else if (!serverLink->inConversation()) {
            settle.stop();
            QTimer::singleShot(1100, &app, finish);
        }
    });
    settle.start(300);
    return app.exec();
}
