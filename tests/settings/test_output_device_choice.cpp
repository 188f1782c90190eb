// "Устройство вывода" offers the outputs of the sound server as they come and go: a private
// PulseAudio whose sinks the test adds and removes.
#include "settings/sound_output_box.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include "support/combo_items.h"
#include "support/sound_server.h"

class TestOutputDeviceChoice : public QObject {
    Q_OBJECT
    SoundServer server;

private slots:
    void initTestCase()
    {
        const QString failure = server.startForThisProcess();
        if (!failure.isEmpty())
            QSKIP(qPrintable(failure));
        QVERIFY(!server.addSink(QStringLiteral("hall"), QStringLiteral("Колонки_в_зале")).isEmpty());
    }

    // Listed by their description, stored by their name; an output plugged in later shows up, one
    // unplugged goes, and the chosen one stays chosen while it is away.
    void outputsFollowTheServer()
    {
        SoundOutputBox box(nullptr);
        box.showStored(QStringLiteral("hall"), 0);
        box.show();
        QComboBox* devices = box.devices();
        QTRY_COMPARE(comboItems(devices),
                     (QStringList{QStringLiteral("По умолчанию"), QStringLiteral("Null Output"),
                                  QStringLiteral("Колонки_в_зале")}));
        QCOMPARE(devices->currentText(), QStringLiteral("Колонки_в_зале"));

        const QString headphones = server.addSink(QStringLiteral("headphones"), QStringLiteral("Наушники"));
        QTRY_VERIFY(comboItems(devices).contains(u"Наушники"));
        QSignalSpy chosen(&box, &SoundOutputBox::deviceChosen);
        const int index = devices->findText(QStringLiteral("Наушники"));
        emit devices->activated(index);
        devices->setCurrentIndex(index);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("headphones"));
        QCOMPARE(box.device(), QStringLiteral("headphones"));

        server.removeModule(headphones);
        QTRY_VERIFY(comboItems(devices).contains(u"headphones (отключено)"));
        QVERIFY(!comboItems(devices).contains(u"Наушники"));
        QCOMPARE(devices->currentText(), QStringLiteral("headphones (отключено)"));
        QCOMPARE(box.device(), QStringLiteral("headphones"));
    }
};

QTEST_MAIN(TestOutputDeviceChoice)
#include "test_output_device_choice.moc"
