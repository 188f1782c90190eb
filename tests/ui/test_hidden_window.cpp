/*
 * Puts a real window through show, hide or close, and show again, and checks when
 * releaseWhenHidden lets its native window go. One test waits for the release and then compares
 * position and contents; the other shows the window again before any event is handled and expects
 * the native window it had.
 */
#include "ui/hidden_window.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "support/fetch.h"

// A window opened now and then gives back its native window and backing store while hidden, and
// comes back as it was.
class TestHiddenWindow : public QObject {
    Q_OBJECT

private slots:
    void hiddenWindowComesBackAsItWas_data()
    {
        QTest::addColumn<bool>("byClose");
        QTest::addRow("hidden") << false;
        QTest::addRow("closed") << true;
    }
    void hiddenWindowComesBackAsItWas()
    {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        releaseWhenHidden(&window);
        window.setGeometry(120, 80, 400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        edit->setText(QStringLiteral("8:30"));
        edit->setFocus();
        QVERIFY(window.windowHandle());

        if (FETCH(bool, byClose))
            window.close();
        else
            window.hide();
        // Polled, since the release need not have happened by the time hide() or close() returns.
        QTRY_VERIFY(!window.windowHandle());
        QVERIFY(!window.testAttribute(Qt::WA_WState_Created));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry(), QRect(120, 80, 400, 300));
        QCOMPARE(edit->text(), QStringLiteral("8:30"));
        QVERIFY(edit->isVisible());
    }

    void windowShownAgainAtOnceKeepsItsNativeWindow()
    {
        QWidget window;
        releaseWhenHidden(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWindow* native = window.windowHandle();
        window.hide();
        window.show();
        // Gives a release left waiting by hide() its turn; compared at once, the pointers could
        // match even if the window were about to go.
        QTest::qWait(50);
        QCOMPARE(window.windowHandle(), native);
        QVERIFY(window.isVisible());
    }
};

QTEST_MAIN(TestHiddenWindow)
#include "test_hidden_window.moc"
