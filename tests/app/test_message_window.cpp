#include "app/form6.h"
#include "app/shared_state.h"
#include "settings/form3.h"
#include "timetable/form2.h"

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

    void textIsShownAsPlainText()
    {
        Form6->Soob(QStringLiteral("<b>Сервер</b>\r\nвторая строка"), 0);
        QCOMPARE(Form6->Label1->textFormat(), Qt::PlainText);
        Form6->close();
    }
};

QTEST_MAIN(TestMessageWindow)
#include "test_message_window.moc"
