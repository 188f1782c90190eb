/*
 * Runs the program on a folder of real files and works the scheme list of its settings window:
 * reading, adding, refusing, moving and deleting schemes. A test usually writes a list, has the
 * window reload it, calls the window's own methods and then compares what the window shows, what
 * the files hold and which scheme the bell engine has in force. The program, its folder and its
 * windows are shared by all tests, so each test first loads the list it needs. Files left by
 * earlier tests may still lie in the folder.
 */
#include "bells/bell_engine.h"
#include "messages/message_window.h"
#include "app/window_wiring.h"
#include "status_strip/status_strip.h"
#include "schemes/scheme_list_file.h"
#include "settings/settings_window.h"
#include "ui/code_page.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include "support/messages.h"
#include "support/fetch.h"
#include "support/program_folder.h"
#include "support/running_program.h"

namespace {
// The line end after the last line yields one empty item, which is dropped so that the size is the
// number of lines. The first six are texts and separators, so the names begin at index 6.
QStringList listLines(const ProgramFolder& folder)
{
    QStringList lines = decodeLocalText(folder.read(QStringLiteral("local/spisok.ini"))).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Taken from the widget and not from the file, so a test can compare the two.
QStringList names()
{
    QStringList all;
    for (int i = 0; i < settingsWindow()->schemeList->count(); ++i)
        all << settingsWindow()->schemeList->item(i)->text();
    return all;
}

// Answers the in-window question as soon as it is asked.
void answerNextQuestion(QPushButton* button)
{
    // The timer fires once an event loop runs, which happens while deleteScheme waits for its
    // answer. It must therefore be set before that call. Naming the button as context drops the
    // click if the button is gone.
    QTimer::singleShot(0, button, [button] { button->click(); });
}
} // namespace

class TestSchemeListWindow : public QObject {
    Q_OBJECT
    RunningProgram program;

    // Writes the list alone, for tests that need exact lines. Scheme files are neither made nor
    // removed.
    void reloadWith(const QString& listText)
    {
        program.folder.write(QStringLiteral("local/spisok.ini"), encodeLocalText(listText));
        settingsWindow()->reloadSchemeList();
    }
    // Gives each listed scheme a file with one lesson a day, 8:30 to 9:15, so that no name on the
    // list lacks its file.
    void reloadWithNames(const QStringList& list)
    {
        program.writeList(list);
        for (const QString& name : list)
            program.folder.write(u"local/" + name + u".ini", schemeFile({sameEveryDay(QStringLiteral("8:30:9:15:45: :"))}));
        // Clears a name remembered by an earlier test. This has to precede the reload, because the
        // name is looked up while the list is read.
        bellEngine->selectAtNextListRead({});
        settingsWindow()->reloadSchemeList();
    }
    void add(const QString& name)
    {
        settingsWindow()->newSchemeEdit->setText(name);
        settingsWindow()->addScheme();
    }

private slots:
    void initTestCase()
    {
        // The list has to be in place before the start, so that the program finds a scheme when it
        // first reads the folder.
        program.writeList({QStringLiteral("Обычный")});
        program.start();
    }

    // Runs before each test and each data row, so a message left by the one before cannot satisfy
    // or spoil a check.
    void init()
    {
        dismissMessages();
    }

    void twelveNameLinesGiveTenSchemes()
    {
        QString text = QStringLiteral("\r\n\r\nчто угодно\r\n\r\n\r\n===\r\n");
        for (int i = 1; i <= 12; ++i)
            text += (i == 2 ? QString() : u"Схема " + QString::number(i)) + u"\r\n";
        // The texts are empty here and the second name line is blank, so this covers the default
        // texts and the limit of ten name lines at once.
        reloadWith(text);
        QCOMPARE(settingsWindow()->schemeList->count(), 9); // lines 7 to 16, without the empty one
        QCOMPARE(settingsWindow()->schemeList->item(1)->text(), QStringLiteral("Схема 3"));
        QCOMPARE(bellEngine->listTexts().afterLessonsLine1, QStringLiteral("Уроки закончились."));
        QVERIFY(settingsWindow()->saveLocalList());
        const QStringList lines = listLines(program.folder);
        QCOMPARE(lines.mid(0, 6), (QStringList{QStringLiteral("Уроки закончились."), QStringLiteral("Уроки закончились."),
                                               QStringLiteral("---"), QStringLiteral("Уроки еще не начались. Ожидайте."),
                                               QStringLiteral("Уроки еще не начались. Ожидайте."), QStringLiteral("---")}));
        // Six lines of texts and separators plus nine names; the blank name line is not written
        // back.
        QCOMPARE(lines.size(), 15);
    }

    void addingSchemes()
    {
        reloadWithNames({QStringLiteral("Обычный")});
        add(QStringLiteral("Обычный"));
        QCOMPARE(messageWindow->messageText->text(), QStringLiteral("Такой расписание уже существует"));
        QCOMPARE(names().size(), 1);
        add(QStringLiteral("обычный")); // differs in letter case only
        QCOMPARE(names(), (QStringList{QStringLiteral("Обычный"), QStringLiteral("обычный")}));
        // A new scheme gets its file at once, with ten lines of 42 blanks.
        QCOMPARE(program.folder.read(QStringLiteral("local/обычный.ini")),
                 QByteArray(QByteArray(" :").repeated(42) + "\r\n").repeated(10));
        // Adding saves the list by itself; saveLocalList is not called here.
        QCOMPARE(listLines(program.folder).mid(6), names());
        QVERIFY(settingsWindow()->newSchemeEdit->text().isEmpty());
        QCOMPARE(bellEngine->schemeInForceNumber(), 1); // adding does not change the running scheme
    }

    void eleventhSchemeIsRefused()
    {
        QStringList ten;
        for (int i = 1; i <= 10; ++i)
            ten << u"Схема " + QString::number(i);
        reloadWithNames(ten);
        // The empty name brings up the same message, which shows that the number of schemes is
        // checked before the name.
        for (const QString& name : {QStringLiteral("Ещё одна"), QString()}) {
            dismissMessages();
            add(name);
            QCOMPARE(messageWindow->messageText->text(), QStringLiteral("Количество распианий должно быть не более 10"));
            QCOMPARE(names().size(), 10);
        }
    }

    void namesThatCannotBeFileNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("slash") << "a/b";
        QTest::addRow("backslash") << "..\\выход";
        QTest::addRow("dot") << ".";
        QTest::addRow("two dots") << "..";
        QTest::addRow("list file") << "spisok";
        // The list is stored in the local code page, so a name with a character outside it could
        // not be read back.
        QTest::addRow("letter outside the code page") << "Звонки ☺";
        QTest::addRow("too long") << QString(200, u'я');
    }
    void namesThatCannotBeFileNamesAreRefused()
    {
        reloadWithNames({QStringLiteral("Обычный")});
        const QByteArray listBefore = program.folder.read(QStringLiteral("local/spisok.ini"));
        // Taken before the attempt, to show that a refused name leaves neither a list entry nor a
        // new file. QDir sorts by name by default, so the two listings can be compared directly.
        const QStringList filesBefore = QDir(program.folder.path(u"local")).entryList(QDir::Files);
        add(FETCH(QString, name));
        QVERIFY(!messageWindow->messageText->text().isEmpty());
        QVERIFY(messageWindow->isVisible());
        QCOMPARE(names(), QStringList{QStringLiteral("Обычный")});
        QCOMPARE(program.folder.read(QStringLiteral("local/spisok.ini")), listBefore);
        QCOMPARE(QDir(program.folder.path(u"local")).entryList(QDir::Files), filesBefore);
    }

    // A line of the list that names no file of the scheme folder is skipped and never followed:
    // saving the list and deleting the other scheme leave the file it points at untouched.
    void refusedListLinesAreSkippedAndToldOnce_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addRow("two folders up") << "../../planted";
        // Read from the local folder and with ".ini" added, this leads to the very planted.ini
        // that the test writes.
        QTest::addRow("one folder up") << "../planted";
        QTest::addRow("backslash") << "..\\planted";
        QTest::addRow("drive colon") << "C:planted";
        QTest::addRow("dot") << ".";
        QTest::addRow("two dots") << "..";
        QTest::addRow("the list itself") << "spisok";
        QTest::addRow("NUL") << QStringLiteral("planted") + QChar(0) + u"x";
        QTest::addRow("control character") << QStringLiteral("planted\x1b[2J");
        // 130 letters of two bytes are 260 bytes, too many for a file name although the count of
        // letters alone would fit.
        QTest::addRow("longer than a file name") << QString(130, u'я');
    }
    void refusedListLinesAreSkippedAndToldOnce()
    {
        const QString line = FETCH(QString, line);
        const QByteArray marker = "planted, not the program's\r\n";
        program.folder.write(QStringLiteral("planted.ini"), marker);
        reloadWithNames({QStringLiteral("Обычный")});
        reloadWith(u"Всё.\r\n\r\n---\r\nЖдём.\r\n\r\n---\r\n" + line + u"\r\nОбычный\r\n");
        QCOMPARE(names(), QStringList{QStringLiteral("Обычный")});
        // The message shows the name in its readable form, so the raw line with its control
        // characters would not be found in it.
        QVERIFY(messageWindow->messageText->text().contains(shownName(line)));

        dismissMessages();
        // Reading the same list again must stay silent; otherwise each reload would repeat the
        // message.
        settingsWindow()->reloadSchemeList();
        QVERIFY(!messageWindow->isVisible()); // nothing more was told

        QVERIFY(settingsWindow()->saveLocalList());
        settingsWindow()->schemeList->setCurrentRow(0);
        answerNextQuestion(settingsWindow()->yesButton);
        settingsWindow()->deleteScheme();
        QCOMPARE(program.folder.read(QStringLiteral("planted.ini")), marker);
        // Matters most for the row that names the list itself: deleting a scheme must not take
        // spisok.ini with it.
        QVERIFY(QFile::exists(program.folder.path(u"local/spisok.ini")));
    }

    // Links planted in the scheme folder in place of the program's files: saving the scheme,
    // saving the list and deleting the scheme replace or remove the links, and what they point at
    // outside the program folder stays as it was.
    void plantedLinksLeaveTheirTargetsUntouched()
    {
        QTemporaryDir outside;
        const QByteArray marker = "outside the program folder\r\n";
        // Makes a file with known bytes outside the program folder and returns its path. The next
        // helper reads it back to see whether anything was written through a link.
        const auto target = [&](const QString& name) {
            const QString path = outside.filePath(name);
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(marker);
            return path;
        };
        const auto untouched = [&](const QString& name) {
            QFile file(outside.filePath(name));
            return file.open(QIODevice::ReadOnly) && file.readAll() == marker;
        };
        const auto plant = [&](const QString& relative, const QString& targetName) {
            const QString link = program.folder.path(relative);
            // A link cannot be made over an existing file, so the program's own file goes first.
            QFile::remove(link);
            QVERIFY(QFile::link(target(targetName), link));
        };
        reloadWithNames({QStringLiteral("Первая"), QStringLiteral("Вторая")});
        // Planted only after reloadWithNames, which writes these same files and needs them in
        // place for the reload.
        plant(QStringLiteral("local/Первая.ini"), QStringLiteral("scheme.ini"));
        plant(QStringLiteral("local/spisok.ini"), QStringLiteral("list.ini"));
        plant(QStringLiteral("local/Вторая.ini"), QStringLiteral("deleted.ini"));

        settingsWindow()->schemeList->setCurrentRow(0);
        settingsWindow()->schemeSelected();
        settingsWindow()->saveScheme();
        QCOMPARE(messageWindow->messageText->text(), QStringLiteral("Данные сохранены"));
        QVERIFY(settingsWindow()->saveLocalList());
        settingsWindow()->schemeList->setCurrentRow(1);
        answerNextQuestion(settingsWindow()->yesButton);
        settingsWindow()->deleteScheme();
        QCOMPARE(names(), QStringList{QStringLiteral("Первая")});

        for (const char* name : {"scheme.ini", "list.ini", "deleted.ini"})
            QVERIFY2(untouched(QString::fromLatin1(name)), name);
        // Saving must leave a regular file where the link was. The intact targets alone would not
        // show this, as they would also be intact if nothing had been saved.
        for (const char* name : {"local/Первая.ini", "local/spisok.ini"})
            QVERIFY2(!QFileInfo(program.folder.path(QString::fromUtf8(name))).isSymLink(), name);
        // exists() follows a link while isSymLink() looks at the link itself, so the two checks
        // together show that nothing is left under this name.
        QVERIFY(!QFileInfo(program.folder.path(u"local/Вторая.ini")).isSymLink());
        QVERIFY(!QFileInfo::exists(program.folder.path(u"local/Вторая.ini")));
        QCOMPARE(listLines(program.folder).mid(6), QStringList{QStringLiteral("Первая")});
    }

    // A FIFO in place of the list or of a scheme file would hold the reader until some writer
    // came: it is not opened, and reading goes on as with a missing file.
    void fifoInPlaceOfAFileIsNotOpened_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("listed");
        // Without a readable list there are no names at all. With only the scheme file blocked,
        // the name stays, since it comes from the list.
        QTest::addRow("the list") << "local/spisok.ini" << QStringList();
        QTest::addRow("the scheme") << "local/Обычный.ini" << QStringList{QStringLiteral("Обычный")};
    }
    void fifoInPlaceOfAFileIsNotOpened()
    {
        reloadWithNames({QStringLiteral("Обычный")});
        const QString path = program.folder.path(FETCH(QString, file));
        // mkfifo fails if the path is taken, so the regular file has to go first.
        QVERIFY(QFile::remove(path));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        settingsWindow()->reloadSchemeList();
        QCOMPARE(names(), FETCH(QStringList, listed));
        // The folder serves the following tests too, and they would meet the FIFO where they
        // expect a file.
        QVERIFY(QFile::remove(path));
    }

    void deletingAsksFirst()
    {
        reloadWithNames({QStringLiteral("Первая"), QStringLiteral("Вторая")});
        settingsWindow()->schemeList->setCurrentRow(1);
        // Answering no must undo the question completely: both schemes and the file stay, the
        // question disappears and the scheme area can be used again.
        answerNextQuestion(settingsWindow()->noButton);
        settingsWindow()->deleteScheme();
        QCOMPARE(names().size(), 2);
        QVERIFY(QFile::exists(program.folder.path(u"local/Вторая.ini")));
        QVERIFY(settingsWindow()->questionFrame->isHidden());
        QVERIFY(settingsWindow()->schemeArea->isEnabled());

        // Row 1 is still selected after the refusal, so the second call asks about the same
        // scheme.
        answerNextQuestion(settingsWindow()->yesButton);
        settingsWindow()->deleteScheme();
        QCOMPARE(names(), QStringList{QStringLiteral("Первая")});
        QVERIFY(!QFile::exists(program.folder.path(u"local/Вторая.ini")));
        QCOMPARE(bellEngine->schemeInForceNumber(), 1);
        QCOMPARE(settingsWindow()->schemeList->currentRow(), 0);
    }

    void deletingTheOnlyScheme()
    {
        reloadWithNames({QStringLiteral("Единственная")});
        settingsWindow()->schemeList->setCurrentRow(0);
        answerNextQuestion(settingsWindow()->yesButton);
        settingsWindow()->deleteScheme();
        QCOMPARE(names().size(), 0);
        // The list is still saved, with its texts and separators but no name.
        QCOMPARE(listLines(program.folder).size(), 6);
        QVERIFY(!settingsWindow()->editorArea->isEnabled());
        // isVisibleTo asks whether a part would show if the strip did, so the check does not
        // depend on the strip being on screen.
        QVERIFY(!statusStrip->whiteLeftArrow->isVisibleTo(statusStrip) && !statusStrip->whiteRightArrow->isVisibleTo(statusStrip));
        QVERIFY(!statusStrip->statusText->isVisibleTo(statusStrip));
        settingsWindow()->show();
        // The first box must be blank and not hold the 8 of the deleted scheme's first lesson.
        QCOMPARE(settingsWindow()->timeBoxes[0][0]->currentText(), QStringLiteral(" "));
        settingsWindow()->hide();
    }

    void movingTheFirstSchemeDown()
    {
        reloadWithNames({QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")});
        // Saving first brings the file into the program's own layout, so that the comparison below
        // shows nothing but the move.
        QVERIFY(settingsWindow()->saveLocalList());
        const QStringList before = listLines(program.folder);
        const QByteArray schemeBefore = program.folder.read(QStringLiteral("local/А.ini"));
        settingsWindow()->schemeList->setCurrentRow(0);
        settingsWindow()->schemeSelected();
        QVERIFY(!settingsWindow()->moveUpAction->isEnabled());
        settingsWindow()->moveScheme(1);
        QStringList expected = before;
        // Indexes 6 and 7 are the first two names. The texts above them and the third name must
        // stay as they were.
        expected.swapItemsAt(6, 7);
        QCOMPARE(listLines(program.folder), expected);
        QCOMPARE(program.folder.read(QStringLiteral("local/А.ini")), schemeBefore);
        QCOMPARE(settingsWindow()->schemeList->currentRow(), 1);
        // The number in force stays 1, while the selection goes along with the moved scheme to row
        // 1.
        QCOMPARE(bellEngine->schemeInForceNumber(), 1);
        settingsWindow()->schemeList->setCurrentRow(2);
        settingsWindow()->schemeSelected();
        QVERIFY(!settingsWindow()->moveDownAction->isEnabled());
    }

    void reloadSelectsTheRememberedScheme()
    {
        reloadWithNames({QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")});
        // The engine counts schemes from 1 and the widget counts rows from 0, so the third name is
        // number 3 and row 2.
        bellEngine->selectAtNextListRead(QStringLiteral("В"));
        settingsWindow()->reloadSchemeList();
        QCOMPARE(bellEngine->schemeInForceNumber(), 3);
        QCOMPARE(settingsWindow()->schemeList->currentRow(), 2);
        // A remembered name that is not on the list falls back to the first scheme.
        bellEngine->selectAtNextListRead(QStringLiteral("Нет такой"));
        settingsWindow()->reloadSchemeList();
        QCOMPARE(bellEngine->schemeInForceNumber(), 1);
    }
};

// Widgets need an application object, which this macro creates before the tests run.
QTEST_MAIN(TestSchemeListWindow)
#include "test_scheme_list_window.moc"
