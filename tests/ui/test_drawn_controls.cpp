// The program's drawn controls, a picture that acts as a button and the sliding switch, work from
// the keyboard as buttons do: Tab reaches them, a frame shows where the focus is, keys press them.
#include "ui/clickable_image.h"
#include "ui/toggle_switch.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

class TestDrawnControls : public QObject {
    Q_OBJECT

    QWidget window;
    QLineEdit* before = nullptr;
    ClickableImage* image = nullptr;
    ToggleSwitch* toggle = nullptr;

private slots:
    void initTestCase()
    {
        before = new QLineEdit(&window);
        image = new ClickableImage(&window);
        image->setGeometry(0, 30, 24, 24);
        QPixmap picture(24, 24);
        picture.fill(Qt::white);
        image->setPixmap(picture);
        toggle = new ToggleSwitch(&window);
        toggle->move(0, 60);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // Tab walks the line edit, the picture, the switch; a click does not take the focus.
    void tabReachesThemInTurn()
    {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(image->hasFocus());
        QTest::keyClick(image, Qt::Key_Tab);
        QVERIFY(toggle->hasFocus());
        before->setFocus();
        QTest::mouseClick(image, Qt::LeftButton);
        QVERIFY(before->hasFocus());
    }

    void focusMarkShowsOnlyWithTheFocus()
    {
        before->setFocus();
        const QImage withoutFocus = image->grab().toImage();
        const QImage switchWithoutFocus = toggle->grab().toImage();
        image->setFocus(Qt::TabFocusReason);
        QVERIFY(image->grab().toImage() != withoutFocus);
        toggle->setFocus(Qt::TabFocusReason);
        QVERIFY(toggle->grab().toImage() != switchWithoutFocus);
        QCOMPARE(image->grab().toImage(), withoutFocus);
    }

    void keysPressThePicture_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::addRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
        QTest::addRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
        QTest::addRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::addRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << 0;
        QTest::addRow("ctrl+space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << 0;
    }
    void keysPressThePicture()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QSignalSpy clicked(image, &ClickableImage::clicked);
        QTest::keyClick(image, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTEST(int(clicked.size()), "clicks");
    }

    // Space reports a release on the far side from the knob; other keys report nothing.
    void spaceFlipsTheSwitch_data()
    {
        QTest::addColumn<bool>("knobOnRight");
        QTest::addRow("knob on the left") << false;
        QTest::addRow("knob on the right") << true;
    }
    void spaceFlipsTheSwitch()
    {
        QFETCH(bool, knobOnRight);
        toggle->setKnobX(knobOnRight ? toggle->width() - ToggleSwitch::kKnobSize - 2 : 2);
        QSignalSpy released(toggle, &ToggleSwitch::released);
        QTest::keyClick(toggle, Qt::Key_A);
        QCOMPARE(released.size(), 0);
        QTest::keyClick(toggle, Qt::Key_Space);
        QCOMPARE(released.size(), 1);
        QCOMPARE(released[0][0].toInt() > toggle->width() / 2, !knobOnRight);
    }
};

QTEST_MAIN(TestDrawnControls)
#include "test_drawn_controls.moc"
