#include "bells/bell_engine.h"
#include "app/form6.h"
#include "app/shared_state.h"
#include "bells/form1.h"
#include "settings/form3.h"
#include "timetable/form2.h"
#include "ui/second_timer.h"
#include "ui/toggle_switch.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include "support/bell_thread.h"
#include "support/fake_clock.h"
#include "support/fetch.h"
#include "support/program_folder.h"
#include "support/running_program.h"

class TestSettingsWindow : public QObject {
    Q_OBJECT
    RunningProgram program;
    RunningClock clock;

    void useLocalSchemes()
    {
        Form3->Rectangle21MouseUp(Form3->Rectangle21->width() - 1);
        QCOMPARE(dir_spis, QStringLiteral("local"));
    }

private slots:
    void initTestCase()
    {
        // Before the first lesson, so that the scheme in turn is the first whenever the tests run.
        clock.set(QDateTime(QDate(2026, 12, 14), QTime(7, 0)));
        program.writeList({QStringLiteral("Первая"), QStringLiteral("Вторая")});
        program.folder.write(QStringLiteral("local/Первая.ini"), schemeFile({sameEveryDay(QStringLiteral("8:30:9:15:45: :"))}));
        program.folder.write(QStringLiteral("local/Вторая.ini"), schemeFile({sameEveryDay(QStringLiteral("9:00:9:40:40: :"))}));
        program.start();
    }

    void firstStartShowsTheTemplate()
    {
        QVERIFY(QFile::exists(program.folder.path(u"data.bcs")));
        QCOMPARE(Form3->TrackBar1->value(), 80);
        QCOMPARE(Form3->TrackBar2->value(), 50);
        QCOMPARE(Form3->TrackBar3->value(), 75);
        QVERIFY(Form3->CheckBox1->isChecked());
        QVERIFY(Form3->CheckBox2->isChecked());
        QVERIFY(Form3->sCheckBox1->isChecked());
        QCOMPARE(Switch, 1);
        QCOMPARE(Form3->Rectangle21->knobX(), 36);
        QCOMPARE(klass, 17);
        QCOMPARE(max_ur, 6);
        QCOMPARE(Form1->height(), 40);
        for (const char* folder : {"local", "music", "server"})
            QVERIFY(QDir(program.folder.path(QString::fromLatin1(folder))).exists());
        QVERIFY(!program.cell("set_3", 9).isEmpty()); // the capacity period starts today
    }

    void storedAddressAndPort_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("shownAddress");
        QTest::addColumn<QString>("shownPort");
        QTest::addRow("valid") << "192.168.0.7" << "8080" << "192.168.0.7" << "8080";
        QTest::addRow("octet above 255") << "192.168.0.256" << "8080" << "" << "8080";
        QTest::addRow("three octets") << "192.168.0" << "-1" << "" << "";
        QTest::addRow("port not a number") << "10.0.0.1" << "80a" << "10.0.0.1" << "";
    }
    void storedAddressAndPort()
    {
        program.setCell("set_1", 3, FETCH(QString, address));
        program.setCell("set_1", 4, FETCH(QString, port));
        Form3->LoadSetting();
        QCOMPARE(Form3->sEdit2->text(), FETCH(QString, shownAddress));
        QCOMPARE(ip_serv, FETCH(QString, shownAddress));
        QCOMPARE(Form3->sEdit3->text(), FETCH(QString, shownPort));
        QCOMPARE(port_serv, FETCH(QString, shownPort));
    }

    void junkNumberCellsNoLongerStopTheLoad()
    {
        program.setCell("set_2", 1, QStringLiteral("громко"));
        program.setCell("set_3", 8, QStringLiteral("шесть"));
        program.setCell("set_3", 9, QStringLiteral("когда-то"));
        Form1->setFixedHeight(10);
        Form3->LoadSetting();
        QCOMPARE(Form3->TrackBar1->value(), 80);
        QCOMPARE(max_ur, 6);
        QCOMPARE(Form1->height(), 40); // the last step ran
        QCOMPARE(Form3->sListView2->count(), 2);
        program.setCell("set_2", 1, QStringLiteral("80"));
    }

    void emptyCapacityCellsAreFilled()
    {
        program.setCell("set_3", 7, QString());
        Form3->LoadSetting();
        QCOMPARE(program.cell("set_3", 7), QStringLiteral("17"));
        QCOMPARE(klass, 17);
    }

    void optionsAreStoredAtOnce()
    {
        Form3->CheckBox3->setChecked(!Form3->CheckBox3->isChecked());
        QCOMPARE(program.cell("set_3", 1), onOff(Form3->CheckBox3->isChecked()));
        Form3->TrackBar3->setValue(90);
        QCOMPARE(program.cell("set_3", 6), QStringLiteral("90"));
        Form3->CheckBox4->setChecked(true);
        QCOMPARE(nul_ur, 1);
        QCOMPARE(program.cell("set_3", 2), QStringLiteral("1"));
        Form3->CheckBox4->setChecked(false);
        Form3->sRadioButton2->click();
        QCOMPARE(program.cell("set_1", 8), QStringLiteral("0"));
        QVERIFY(!Form1->Image1->isVisibleTo(Form1) && Form1->Image3->isVisibleTo(Form1));
        QCOMPARE(Form1->Label1->palette().color(QPalette::WindowText), QColor(0xFF020202));
        Form3->sRadioButton1->click();
        QCOMPARE(Form1->Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    void aFailedStoreIsReportedAndKeepsTheOldValue()
    {
        const QString before = program.cell("set_3", 5);
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        other.setDatabaseName(program.folder.path(u"data.bcs"));
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        Form6->Label1->clear();
        Form3->CheckBox6->setChecked(!Form3->CheckBox6->isChecked());
        QVERIFY(Form6->isVisible());
        QVERIFY(Form6->Label1->text().startsWith(u"Не удалось сохранить настройку"));
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
        QCOMPARE(program.cell("set_3", 5), before);
        Form6->hide();
    }

    void toggleReleases()
    {
        Form3->Rectangle21MouseUp(10);
        QCOMPARE(Form3->Rectangle21->knobX(), 2);
        QCOMPARE(program.cell("set_1", 7), QStringLiteral("0"));
        QCOMPARE(dir_spis, QStringLiteral("server"));
        QCOMPARE(Form3->sListView2->count(), 0);
        Form3->Rectangle21MouseUp(40);
        QCOMPARE(Form3->Rectangle21->knobX(), 36);
        QCOMPARE(program.cell("set_1", 7), QStringLiteral("1"));
        QCOMPARE(Form3->sListView2->count(), 2);
        Form3->Rectangle21MouseUp(40); // acts again on every release
        QCOMPARE(program.cell("set_1", 7), QStringLiteral("1"));
    }

    void closingStoresAddressAndPortOnlyWhenChanged()
    {
        Form3->show();
        program.setCell("set_1", 3, QStringLiteral("untouched"));
        Form3->sEdit2->setText(ip_serv);
        Form3->sEdit3->setText(port_serv);
        Form3->close();
        QCOMPARE(program.cell("set_1", 3), QStringLiteral("untouched"));

        Form3->show();
        Form3->sEdit3->setText(QStringLiteral("9000"));
        Form3->close();
        QCOMPARE(program.cell("set_1", 3), ip_serv);
        QCOMPARE(program.cell("set_1", 4), QStringLiteral("9000"));
        QCOMPARE(port_serv, QStringLiteral("9000"));
    }

    void closingPutsTheSelectedSchemeInForce()
    {
        useLocalSchemes();
        const bool inTurn = Form3->CheckBox6->isChecked();
        Form3->CheckBox6->setChecked(false); // with schemes in turn the turn decides
        Form3->show();
        Form3->sListView2->setCurrentRow(1);
        Form3->close();
        Form3->CheckBox6->setChecked(inTurn);
        QCOMPARE(shem_num, 2);
        QCOMPARE(zvon[0][0], QStringLiteral("9:00"));
        // The strip shows the scheme at once, and the bells tick by it.
        QCOMPARE(Form1->Label1->text().section(QStringLiteral("\r\n"), 0, 0), Form3->sListView2->item(1)->text());
        QVERIFY(bellsTick());
    }

    void closingWithoutASelectionKeepsTheRunningScheme()
    {
        useLocalSchemes();
        Form1->Image2Click(); // the second scheme runs
        QCOMPARE(shem_num, 2);
        Form3->show();
        Form3->sListView2->setCurrentRow(-1);
        Form3->close();
        QCOMPARE(shem_num, 2);
        QCOMPARE(zvon[0][0], QStringLiteral("9:00"));
    }

    void closingTheBellsOnlyFormChangesNothing()
    {
        Form3->sGroupBox2->hide();
        Form3->show();
        program.setCell("set_1", 4, QStringLiteral("untouched"));
        Form3->sEdit3->setText(QStringLiteral("1234"));
        const int running = shem_num;
        Form3->sListView2->setCurrentRow(0);
        Form3->close();
        QCOMPARE(program.cell("set_1", 4), QStringLiteral("untouched"));
        QCOMPARE(shem_num, running);
        Form3->sGroupBox2->show();
    }

    void closingWithAnEmptyServerListShowsWhyItIsEmpty()
    {
        Form3->sEdit2->setText(QString());
        Form3->Rectangle21MouseUp(0); // server without an address: the list stays empty
        QCOMPARE(Form3->sListView2->count(), 0);
        Form1->Label1->setText(QStringLiteral("Ожидание подключения ..."));
        Form3->show();
        Form3->close();
        QCOMPARE(Form1->Label1->text().section(u'\r', 0, 0), QStringLiteral("Не указаны данные сервера"));
        useLocalSchemes();
    }

    // The school's server typed in and the switch moved: the program connects at once, to that server.
    void switchingToTheServerConnectsToTheTypedOne()
    {
        QTcpServer school;
        QVERIFY(school.listen(QHostAddress::LocalHost));
        Form3->show();
        Form3->sEdit2->setText(QStringLiteral("127.0.0.1"));
        Form3->sEdit3->setText(QString::number(school.serverPort()));
        Form3->Rectangle21MouseUp(0);
        QCOMPARE(ip_serv, QStringLiteral("127.0.0.1"));
        QCOMPARE(program.cell("set_1", 3), QStringLiteral("127.0.0.1"));
        QVERIFY(school.waitForNewConnection(2000));
        Form3->hide();
        useLocalSchemes();
    }

    void enterAnswersWithTheFocusedButton_data()
    {
        QTest::addColumn<bool>("onNo");
        QTest::addColumn<QString>("answer");
        QTest::addRow("as asked") << false << QStringLiteral("Да");
        QTest::addRow("after moving to no") << true << QStringLiteral("Нет");
    }
    void enterAnswersWithTheFocusedButton()
    {
        QFETCH(bool, onNo);
        Form3->show();
        QTimer::singleShot(0, Form3, [onNo] {
            QTest::keyClick(onNo ? Form3->ButtonSoob2 : Form3->ButtonSoob1, Qt::Key_Return);
        });
        QCOMPARE(Form3->Dial(QStringLiteral("Удалить?")), FETCH(QString, answer));
        Form3->hide();
    }

    void columnWidthKeepsToItsSteps()
    {
        Form3->TrackBar3->setValue(63); // a drag passes every value
        QCOMPARE(Form3->TrackBar3->value(), 65);
        QCOMPARE(program.cell("set_3", 6), QStringLiteral("65"));
        Form3->TrackBar3->setValue(75);
    }

    void escapeClosesTheWindowLikeItsButton()
    {
        Form3->show();
        Form3->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        Form3->sEdit3->setText(QStringLiteral("9100"));
        QTest::keyClick(Form3, Qt::Key_Escape);
        QVERIFY(Form3->isHidden());
        QCOMPARE(port_serv, QStringLiteral("9100")); // stored as closing does
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "test_settings_window.moc"
