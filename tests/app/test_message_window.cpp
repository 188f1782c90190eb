#include "ui/program_folder.h"
#include "app/window_wiring.h"
#include "bells/bell_engine.h"
#include "messages/message_window.h"
#include "messages/notice_window.h"
#include "ui/user_message.h"
#include "settings/program_settings.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "ui/screen.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/program_folder.h"

class TestMessageWindow : public QObject {
    Q_OBJECT
    ProgramFolder folder;
    ProgramSettings settings{folder.path()};
    int endings = 0;

private slots:
    void initTestCase()
    {
        useProgramFolder(folder.path());
        new BellEngine(this);
        new TimetableWindow;
        new SettingsWindow(settings, {});
        new MessageWindow;
        keepWindowsOnTopBesideMessages();
        messageWindow->endProcess = [this] { ++endings; };
    }

    void init() { endings = 0; }

    void twoInformationMessagesOneClose()
    {
        messageWindow->tell(QStringLiteral("Первое"), 0);
        messageWindow->tell(QStringLiteral("Данные сохранены"), 0);
        QVERIFY(messageWindow->isVisible());
        QCOMPARE(messageWindow->messageText->text(), QStringLiteral("Данные сохранены"));
        QTest::mouseClick(messageWindow->okButton, Qt::LeftButton);
        QVERIFY(!messageWindow->isVisible());
        QCOMPARE(endings, 0);
        QCOMPARE(messageWindow->messageText->text(), QStringLiteral("Данные сохранены"));
    }

    void fatalMessageEndsTheProgramWhenClosed()
    {
        messageWindow->tell(QStringLiteral("Программа уже запущена"), 1);
        QCOMPARE(messageWindow->errorMark->text(), QStringLiteral("1"));
        QCOMPARE(endings, 0); // showing never ends anything
        messageWindow->close();
        QCOMPARE(endings, 1);
    }

    void laterInformationMessageDecidesTheClose()
    {
        messageWindow->tell(QStringLiteral("Программа уже запущена"), 1);
        messageWindow->tell(QStringLiteral("Вы не подключены к серверу"), 0);
        messageWindow->close();
        QCOMPARE(endings, 0);
        QVERIFY(!messageWindow->isVisible());
    }

    void settingsWindowStepsBelowTheMessageAndBack()
    {
        openSettingsWindow->show();
        QVERIFY(openSettingsWindow->windowFlags() & Qt::WindowStaysOnTopHint);
        messageWindow->tell(QStringLiteral("Данные сохранены"), 0);
        QVERIFY(!(openSettingsWindow->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(openSettingsWindow->isVisible());
        messageWindow->close();
        QVERIFY(openSettingsWindow->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(openSettingsWindow->isVisible());
        openSettingsWindow->hide();
    }

    void hiddenTimetableWindowGetsOnTopBackAndStaysHidden()
    {
        openTimetableWindow->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        messageWindow->tell(QStringLiteral("Сервер временно недоступен"), 0);
        messageWindow->close();
        QVERIFY(openTimetableWindow->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!openTimetableWindow->isVisible());
    }

    // A note that asks nothing (the clock warning) stands at the side of the screen, takes the
    // focus from no window and leaves the message window and the other windows as they are.
    void noticeStandsAsideAndTakesNoFocus()
    {
        messageWindow->close();
        openSettingsWindow->show();
        // A text of several lines, as the clock warning is: the note grows upwards, still whole on screen.
        const QString text = QStringLiteral("Часы компьютера не синхронизированы с точным временем: звонки идут по "
                                            "этим часам и могут звенеть не вовремя. Включите синхронизацию времени: "
                                            "timedatectl set-ntp true.");
        noticeUser(text);
        NoticeWindow* notice = noticeWindowIfMade();
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->textLabel->text(), text);
        QVERIFY(notice->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(notice->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(!messageWindow->isVisible());
        QVERIFY(openSettingsWindow->windowFlags() & Qt::WindowStaysOnTopHint);
        const QRect area = availableArea();
        QVERIFY(area.contains(notice->geometry()));
        QVERIFY2(notice->geometry().left() > area.center().x() && notice->geometry().top() > area.center().y(),
                 "the note stands in the bottom right corner");
        QTest::mouseClick(notice->closeButton, Qt::LeftButton);
        QVERIFY(!notice->isVisible());
        openSettingsWindow->hide();
    }

    void textIsShownAsPlainText()
    {
        messageWindow->tell(QStringLiteral("<b>Сервер</b>\r\nвторая строка"), 0);
        QCOMPARE(messageWindow->messageText->textFormat(), Qt::PlainText);
        messageWindow->close();
    }
};

QTEST_MAIN(TestMessageWindow)
#include "test_message_window.moc"
