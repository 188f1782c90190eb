#include "app/form6.h"
#include "app/notice_window.h"
#include "app/user_message.h"
#include "app/shared_state.h"
#include "settings/form3.h"
#include "timetable/form2.h"
#include "ui/screen.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/program_folder.h"

class TestMessageWindow : public QObject {
    Q_OBJECT
    ProgramFolder folder;
    int endings = 0;

private slots:
    void initTestCase()
    {
        adr = folder.path();
        new TForm2;
        new TForm3;
        new TForm6;
        Form6->endProcess = [this] { ++endings; };
    }

    void init() { endings = 0; }

    void twoInformationMessagesOneClose()
    {
        Form6->Soob(QStringLiteral("Первое"), 0);
        Form6->Soob(QStringLiteral("Данные сохранены"), 0);
        QVERIFY(Form6->isVisible());
        QCOMPARE(Form6->Label1->text(), QStringLiteral("Данные сохранены"));
        QTest::mouseClick(Form6->Button1, Qt::LeftButton);
        QVERIFY(!Form6->isVisible());
        QCOMPARE(endings, 0);
        QCOMPARE(Form6->Label1->text(), QStringLiteral("Данные сохранены"));
    }

    void fatalMessageEndsTheProgramWhenClosed()
    {
        Form6->Soob(QStringLiteral("Программа уже запущена"), 1);
        QCOMPARE(Form6->LabError->text(), QStringLiteral("1"));
        QCOMPARE(endings, 0); // showing never ends anything
        Form6->close();
        QCOMPARE(endings, 1);
    }

    void laterInformationMessageDecidesTheClose()
    {
        Form6->Soob(QStringLiteral("Программа уже запущена"), 1);
        Form6->Soob(QStringLiteral("Вы не подключены к серверу"), 0);
        Form6->close();
        QCOMPARE(endings, 0);
        QVERIFY(!Form6->isVisible());
    }

    void settingsWindowStepsBelowTheMessageAndBack()
    {
        Form3->show();
        QVERIFY(Form3->windowFlags() & Qt::WindowStaysOnTopHint);
        Form6->Soob(QStringLiteral("Данные сохранены"), 0);
        QVERIFY(!(Form3->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(Form3->isVisible());
        Form6->close();
        QVERIFY(Form3->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(Form3->isVisible());
        Form3->hide();
    }

    void hiddenTimetableWindowGetsOnTopBackAndStaysHidden()
    {
        Form2->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        Form6->Soob(QStringLiteral("Сервер временно недоступен"), 0);
        Form6->close();
        QVERIFY(Form2->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!Form2->isVisible());
    }

    // A note that asks nothing (the clock warning) stands at the side of the screen, takes the
    // focus from no window and leaves the message window and the other windows as they are.
    void noticeStandsAsideAndTakesNoFocus()
    {
        Form6->close();
        Form3->show();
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
        QVERIFY(!Form6->isVisible());
        QVERIFY(Form3->windowFlags() & Qt::WindowStaysOnTopHint);
        const QRect area = availableArea();
        QVERIFY(area.contains(notice->geometry()));
        QVERIFY2(notice->geometry().left() > area.center().x() && notice->geometry().top() > area.center().y(),
                 "the note stands in the bottom right corner");
        QTest::mouseClick(notice->closeButton, Qt::LeftButton);
        QVERIFY(!notice->isVisible());
        Form3->hide();
    }

    void textIsShownAsPlainText()
    {
        Form6->Soob(QStringLiteral("<b>Сервер</b>\r\nвторая строка"), 0);
        QCOMPARE(Form6->Label1->textFormat(), Qt::PlainText);
        Form6->close();
    }
};

QTEST_MAIN(TestMessageWindow)
#include "test_message_window.moc"
