// The sound boxes of the settings window show names of any length in the width they are given.
#include "ui/eliding_combo_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

class TestElidingComboBox : public QObject {
    Q_OBJECT

    QWidget window;
    ElidingComboBox* combo = nullptr;

    int nameWidth() const { return combo->fontMetrics().horizontalAdvance(combo->currentText()); }

private slots:
    void initTestCase()
    {
        QFont designed = window.font();
        designed.setPixelSize(13);
        window.setFont(designed);
        combo = new ElidingComboBox(&window);
        combo->setGeometry(0, 0, 140, 22);
        combo->addItems({QStringLiteral("a.mp3"), QStringLiteral("Перемена 2.mp3"),
                         QStringLiteral("Звонок на первый урок, голос директора школы.mp3")});
        window.show();
    }

    // Each name in turn, and back to the short one: a long one is shortened, never drawn smaller.
    void chosenName_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("shortened");
        QTest::addRow("short name") << 0 << false;
        QTest::addRow("a name that just fits") << 1 << false;
        QTest::addRow("long name, shortened with its hint") << 2 << true;
        QTest::addRow("short name again") << 0 << false;
    }
    void chosenName()
    {
        QFETCH(int, index);
        QFETCH(bool, shortened);
        combo->setCurrentIndex(index);
        QCOMPARE(QFontInfo(combo->font()).pixelSize(), 13);
        QCOMPARE(combo->toolTip(), shortened ? combo->currentText() : QString());
        QCOMPARE(nameWidth() > combo->width() - 20, shortened);
    }

    // The settings window fills its boxes long before it is first opened, and its layout sizes them later.
    void aNameChosenBeforeTheBoxIsSizedGetsItsHint()
    {
        QWidget hidden;
        hidden.setFont(window.font());
        auto* box = new ElidingComboBox(&hidden);
        box->addItems({combo->itemText(0), combo->itemText(2)});
        box->setCurrentIndex(1);
        box->setGeometry(0, 0, 114, 22);
        hidden.show();
        QCOMPARE(box->toolTip(), box->currentText());
    }

    void openListShowsTheLongestNameWhole()
    {
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QVERIFY(list->width() >= list->fontMetrics().horizontalAdvance(combo->itemText(2)));
        combo->hidePopup();
    }
};

QTEST_MAIN(TestElidingComboBox)
#include "test_eliding_combo_box.moc"
