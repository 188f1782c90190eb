/*
 * Runs the whole program against a school server in another thread and checks how the timetable
 * window shows a day's menu. A test publishes a page under the day's file name, opens the menu,
 * and then reads the window's panels, its laid-out document and the server's request lines. The
 * windows and the server are shared by all tests, so sizes, published files and recorded requests
 * carry over from one test to the next. initTestCase has to succeed first, because it creates the
 * windows the other tests use.
 */
#include "server/server_link.h"
#include "messages/message_window.h"
#include "app/startup.h"
#include "app/window_wiring.h"
#include "server/server_urls.h"
#include "timetable/timetable_window.h"
#include "free_rooms/free_rooms_window.h"
#include "timetable/menu_page.h"
#include "timetable/menu_view.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QBuffer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>

#include "school_server_thread.h"
#include "support/messages.h"
#include "support/http_access.h"
#include "support/fake_clock.h"
#include "support/fetch.h"
#include "support/hostile_menu_pages.h"
#include "support/program_folder.h"

namespace {
// A Monday, as the menu texts for this day and the next one say.
const QDate kToday(2025, 12, 15);
// Carries the phrase that marks an unpublished menu in the middle of a longer text;
// missingMenuPhrase also tries the phrase alone.
const QString kNoMenu = QStringLiteral("Меню не опубликовано. На всех экранах смартфонов скоро появится.");

// What the window laid out: tables inside one another, their cells, and the pictures shown.
struct LaidOut {
    // 1 for a table that stands alone, 2 for a table inside it.
    int tableDepth = 0;
    // Rows by columns of each table, added up.
    int cells = 0;
    int pictures = 0;
};

// Visits a frame and everything inside it. The count of enclosing tables is passed by value, so
// tables side by side do not add up, and frames that are not tables pass it on unchanged.
void walkFrame(const QTextFrame* frame, int tables, LaidOut& seen)
{
    if (const auto* table = qobject_cast<const QTextTable*>(frame)) {
        ++tables;
        // The full grid counts, however few cells the page wrote: 3 rows of which the widest has 4
        // columns give 12.
        seen.cells += table->rows() * table->columns();
    }
    seen.tableDepth = std::max(seen.tableDepth, tables);
    for (const QTextFrame* child : frame->childFrames())
        walkFrame(child, tables, seen);
}

// Measures the document after Qt has read the html, so it shows what the window really has to lay
// out and not what the page's tags promise.
LaidOut laidOut(const QTextDocument* document)
{
    LaidOut seen;
    walkFrame(document->rootFrame(), 0, seen);
    // Walks all blocks, those in table cells included. A picture is one character in the text, and
    // equal pictures side by side share a fragment, so the fragment's length is added and not 1.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            seen.pictures += it.fragment().charFormat().isImageFormat() ? it.fragment().length() : 0;
    return seen;
}

// A PNG picture carried in a page, of the given size.
QString dataPicture(QSize size)
{
    // One bit a pixel and a single colour compress to very little, so even 4000 × 4000 pixels make
    // a short address to put in a page.
    QImage picture(size, QImage::Format_Mono);
    picture.fill(1);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    return u"data:image/png;base64," + QString::fromLatin1(png.data().toBase64());
}
} // namespace

class TestMenuView : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;
    ProgramFolder folder;
    // Set to ten in the morning of kToday, the day whose menu most tests publish.
    FakeClock clock{QDateTime(kToday, QTime(10, 0))};
    SchoolServerThread server;

    // For kToday this gives menu/15.12.2025.ini, the path the request lines are compared with.
    static QString fileFor(QDate date) { return u"menu/" + serverFileDate(date) + u".ini"; }
    void publish(const QString& text, QDate date = kToday) const { server.publish(fileFor(date), text); }

    // What the tray's "Меню" does before it loads.
    void openMenu(QDate date = kToday)
    {
        // Called for its effect alone, before openTimetableWindow is used.
        timetableWindow();
        // The date comes before loadMenu, which asks the server for the menu of the date shown.
        openTimetableWindow->showDate(date);
        openTimetableWindow->statusPlaque->hide();
        // The free rooms window may not have been made yet, so the pointer is tested first.
        if (madeFreeRoomsWindow)
            madeFreeRoomsWindow->hide();
        // Hidden so that a panel left from the previous test cannot pass for the result of this
        // load. The casts give the list a single element type.
        for (QWidget* panel : {static_cast<QWidget*>(openTimetableWindow->timetablePanel), static_cast<QWidget*>(openTimetableWindow->menuPanel),
                               static_cast<QWidget*>(openTimetableWindow->emptyPanel), static_cast<QWidget*>(openTimetableWindow->teacherBox)})
            panel->hide();
        // The download blocks until it is answered or fails, so callers can check the window
        // straight afterwards.
        openTimetableWindow->loadMenu();
    }
    // Emits the calendar's signal directly, so the test does not depend on where a day's cell lies
    // on the screen.
    void pickDate(QDate date)
    {
        QCalendarWidget* calendar = openTimetableWindow->dateField->calendarWidget();
        calendar->window()->show();
        emit calendar->activated(date);
    }
    QString shownText() const { return openTimetableWindow->menuBrowser->toPlainText(); }
    // Empty while the message window is hidden, so the text of a message already closed is not
    // taken for a new one.
    QString message() const { return messageWindow->isVisible() ? messageWindow->messageText->text() : QString(); }
    // A failed check here returns only from this function. The test that called it goes on, though
    // Qt Test already counts it as failed.
    void expectMenuShown() const
    {
        QVERIFY(openTimetableWindow->isVisible());
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Меню "));
        QVERIFY(openTimetableWindow->menuPanel->isVisible());
        QVERIFY(openTimetableWindow->emptyPanel->isHidden());
        QVERIFY(openTimetableWindow->timetablePanel->isHidden());
        QVERIFY(openTimetableWindow->teacherBox->isHidden());
        // A menu brings its own size. Without one the window keeps the size it had, which other
        // tests check with 600 × 400.
        QCOMPARE(openTimetableWindow->size(), QSize(480, 700));
        // The timer runs while the empty panel is shown, so it must have stopped here.
        QVERIFY(!openTimetableWindow->animationTimer->isActive());
    }

private slots:
    // Runs before the first init, which already deals with messages and so needs the windows made
    // here.
    void initTestCase()
    {
        QVERIFY(server.started());
        server.startProgram(runtime);
    }

    void init()
    {
        dismissMessages();
    }

    void menuIsShownAsSent()
    {
        // The reference must be decoded, and the dash, the Chinese character and the emoji need
        // the file read as UTF-8.
        publish(QStringLiteral("<html><body><h1>Меню</h1><p>Каша &amp; чай — 菜 😀</p></body></html>"));
        openMenu();
        expectMenuShown();
        QCOMPARE(server.requestLines().last(), QByteArray("GET /menu/15.12.2025.ini HTTP/1.1"));
        QVERIFY(shownText().contains(u"Меню"));
        QVERIFY(shownText().contains(u"Каша & чай — 菜 😀"));
    }

    // The phrase decides wherever it stands: in the second row it hides a page that also has a
    // dish heading.
    void missingMenuPhrase_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addRow("phrase alone") << "На всех экранах смартфонов";
        QTest::addRow("phrase inside a menu") << QStringLiteral("<html><body><p>Обед</p><p>") + kNoMenu + QStringLiteral("</p></body></html>");
    }
    void missingMenuPhrase()
    {
        // Differs from the menu's 480 × 700, so the size check at the end would notice a resize.
        openTimetableWindow->resize(600, 400);
        publish(FETCH(QString, document));
        openMenu();
        QVERIFY(openTimetableWindow->isVisible());
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Меню "));
        QVERIFY(openTimetableWindow->emptyPanel->isVisible());
        QVERIFY(openTimetableWindow->menuPanel->isHidden());
        QVERIFY(openTimetableWindow->teacherBox->isHidden());
        QVERIFY(openTimetableWindow->animationTimer->isActive());
        QCOMPARE(openTimetableWindow->size(), QSize(600, 400));
    }

    void menuMissingOnTheServerShowsAnEmptyDocument()
    {
        // Shown first, so that an empty text later proves the old menu was cleared and not just
        // left unloaded.
        publish(QStringLiteral("<p>вчерашнее</p>"));
        openMenu();
        // With the file gone the window still shows its menu panel, only empty. The empty panel
        // belongs to the phrase, not to a missing file.
        server.withdraw(fileFor(kToday));
        openMenu();
        expectMenuShown();
        QCOMPARE(shownText(), QString());
    }

    void serverDownHidesTheWindow()
    {
        publish(QStringLiteral("<p>Суп</p>"));
        // skip
        openMenu();
        // Kept to be put back after the load.
        const QString port = serverLink->httpAccess().httpPort;
        useHttpPort(QString::number(closedPort()));
        openMenu();
        // Put back before the checks, because a failed check leaves the function at once and the
        // following tests need the server.
        useHttpPort(port);
        QVERIFY(openTimetableWindow->isHidden());
        QCOMPARE(message(), QStringLiteral("Сервер временно недоступен"));
    }

    void documentFetchesNothing()
    {
        const QString here = u"http://127.0.0.1:" + serverLink->httpAccess().httpPort;
        const QString picture = folder.path(u"logo.png");
        // A real picture that could be read, with a size of its own, so that loading it by mistake
        // would show.
        QImage(8, 8, QImage::Format_ARGB32).save(picture);
        publish(u"<html><head><link rel=\"stylesheet\" href=\"" + here + u"/menu/style.css\"></head><body>"
                u"<p>Суп</p><img src=\"" + here + u"/menu/absolute.png\"><img src=\"relative.png\">"
                u"<img src=\"" + QUrl::fromLocalFile(picture).toString() + u"\"></body></html>");
        openMenu();
        openTimetableWindow->menuBrowser->grab(); // lays out and paints, which is when pictures are asked for
        QCOMPARE(server.requestLines().last(), QByteArray("GET /menu/15.12.2025.ini HTTP/1.1"));
        // The list holds the requests of earlier tests as well. Qt Test runs the functions in the
        // order they are declared, so a test that asks for another day's menu has to stay below
        // this one.
        for (const QByteArray& line : server.requestLines())
            QVERIFY2(line.startsWith("GET /menu/15.12.2025.ini") || !line.contains("/menu/"), line.constData());
        // Names ending in .invalid are reserved never to resolve, so relative addresses in a page
        // lead nowhere.
        QCOMPARE(openTimetableWindow->menuBrowser->document()->baseUrl(), QUrl(QStringLiteral("http://menu.invalid/")));
        // A picture from elsewhere is an empty one of one pixel, not the 8 × 8 picture of the file.
        QCOMPARE(openTimetableWindow->menuBrowser->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(picture))
                     .value<QImage>()
                     .size(),
                 QSize(1, 1));
        // The document would read a local file itself when its view gave it nothing.
        for (const QUrl& local : {QUrl::fromLocalFile(picture), QUrl(picture)})
            QVERIFY2(openTimetableWindow->menuBrowser->document()->resource(QTextDocument::ImageResource, local).value<QImage>().size()
                         != QSize(8, 8),
                     qPrintable(local.toString()));
        QVERIFY(openTimetableWindow->menuBrowser->loadResource(QTextDocument::StyleSheetResource,
                                                 QUrl(QStringLiteral("http://menu.invalid/style.css")))
                    .isNull());
        // A click on a link must not replace the menu with another page.
        QVERIFY(!openTimetableWindow->menuBrowser->openLinks());
    }

    void hostilePageIsShownSimplified_data()
    {
        QTest::addColumn<QString>("page");
        for (const auto& [name, page] : hostileMenuPages())
            QTest::addRow("%s", qPrintable(name)) << page;
    }

    // Whatever the server sends, the window shows a page within the limits, saying it was
    // simplified. What that costs is measured by the benchmark of the menu.
    void hostilePageIsShownSimplified()
    {
        publish(FETCH(QString, page));
        openMenu();
        openTimetableWindow->menuBrowser->grab(); // lays out and paints
        expectMenuShown();
        QVERIFY(shownText().startsWith(QString::fromUtf16(kMenuSimplifiedLine)));
        const QTextDocument* document = openTimetableWindow->menuBrowser->document();
        const LaidOut seen = laidOut(document);
        QVERIFY(seen.tableDepth <= MenuLimits::tableDepth);
        QVERIFY2(seen.cells <= MenuLimits::cells, qPrintable(QString::number(seen.cells)));
        QVERIFY(seen.pictures <= MenuLimits::images);
        // characterCount also includes paragraph ends and one character for each picture, so an
        // allowance of one for each element is added.
        QVERIFY(document->characterCount() <= MenuLimits::textChars + MenuLimits::elements);
    }

    // A picture the page carries is shown; one whose few bytes describe a huge picture is not decoded.
    void picturesOfThePage()
    {
        const QString small = dataPicture(QSize(40, 20));
        const QString huge = dataPicture(QSize(4000, 4000));
        publish(u"<p>Суп <img src=\"" + small + u"\"> <img src=\"" + huge + u"\"></p>");
        openMenu();
        openTimetableWindow->menuBrowser->grab();
        expectMenuShown();
        const QTextDocument* document = openTimetableWindow->menuBrowser->document();
        // Both keep their place in the text; the sizes below tell which one was decoded.
        QCOMPARE(laidOut(document).pictures, 2);
        QCOMPARE(document->resource(QTextDocument::ImageResource, QUrl(small)).value<QImage>().size(), QSize(40, 20));
        QCOMPARE(document->resource(QTextDocument::ImageResource, QUrl(huge)).value<QImage>().size(), QSize(1, 1));
    }

    void otherDateReloadsTheMenu()
    {
        publish(QStringLiteral("<p>Понедельник: суп</p>"));
        openMenu();
        // Published only after the first menu is open, so its text can come only from a new
        // download.
        publish(QStringLiteral("<p>Вторник: каша</p>"), kToday.addDays(1));
        pickDate(kToday.addDays(1));
        QCOMPARE(server.requestLines().last(), QByteArray("GET /menu/16.12.2025.ini HTTP/1.1"));
        expectMenuShown();
        QVERIFY(shownText().contains(u"Вторник: каша"));

        // The size is changed by hand to show that a day without a menu leaves it alone.
        openTimetableWindow->resize(600, 400);
        publish(kNoMenu, kToday.addDays(2));
        pickDate(kToday.addDays(2));
        QVERIFY(openTimetableWindow->emptyPanel->isVisible());
        QCOMPARE(openTimetableWindow->size(), QSize(600, 400));
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Меню "));

        // Going back from the empty panel must restore the menu panel and its size and stop the
        // timer.
        pickDate(kToday.addDays(1));
        expectMenuShown();
    }

    // Esc closes the window also while the keyboard is in the menu's document.
    void escapeClosesTheMenu()
    {
        publish(QStringLiteral("<p>Каша</p>"));
        openMenu();
        expectMenuShown();
        openTimetableWindow->activateWindow();
        // A widget gets the keyboard focus only in the active window, and activation arrives
        // later, so it is waited for.
        QVERIFY(QTest::qWaitForWindowActive(openTimetableWindow));
        openTimetableWindow->menuBrowser->setFocus();
        // Sent to the browser and not to the window, so the key has to have its effect from there.
        QTest::keyClick(openTimetableWindow->menuBrowser, Qt::Key_Escape);
        QVERIFY(openTimetableWindow->isHidden());
    }
};

int main(int argc, char* argv[])
{
    // Set before the application is constructed, since Qt takes up the locale from the environment
    // then. The menu file names the tests expect depend on it.
    qputenv("LC_ALL", "ru_RU.UTF-8"); // the school's short date format, dd.MM.yyyy
    QApplication app(argc, argv);
    // Made after the application, because its members already start the server's thread, and
    // destroyed before it.
    TestMenuView test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_menu_view.moc"
