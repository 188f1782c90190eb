#include "messages/message_window.h"
#include "app/settings_wiring.h"
#include "app/window_wiring.h"
#include "settings/program_settings.h"
#include "status_strip/status_strip.h"
#include "side_panel/side_panel.h"
#include "settings/settings_window.h"
#include "settings/settings_cells.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "support/running_program.h"
#include "support/settings_lock.h"

// The settings file is locked by another program when the program starts (a backup tool, a
// database tool left open): the program runs on the template's options, says so, and takes the
// stored options once the lock goes.
class TestLockedSettings : public QObject {
    Q_OBJECT
    RunningProgram program;

private slots:
    void lockedAtStartThenFreed()
    {
        // Stored: no side panel, no status window; the template has both.
        program.setCell(Cells::sidePanel.column, Cells::sidePanel.id, QStringLiteral("0"));
        program.setCell(Cells::statusWindow.column, Cells::statusWindow.id, QStringLiteral("0"));
        SettingsLock lock(program.folder.path(u"data.bcs"));
        QVERIFY(lock.taken());
        program.start();

        QVERIFY(settingsWindow()->sidePanelBox->isChecked());
        QVERIFY(sidePanel->isVisible());
        QVERIFY(settingsWindow()->statusWindowBox->isChecked());
        QVERIFY(messageWindow->messageText->text().contains(QStringLiteral("data.bcs занят другой программой")));
        QVERIFY(programSettings().waitsForLock());

        lock.release();
        QTRY_VERIFY_WITH_TIMEOUT(!programSettings().waitsForLock(), 10000);
        QVERIFY(!settingsWindow()->sidePanelBox->isChecked());
        QVERIFY(!sidePanel->isVisible());
        QVERIFY(!settingsWindow()->statusWindowBox->isChecked());
        QVERIFY(!statusStrip->isVisible());
    }
};

QTEST_MAIN(TestLockedSettings)
#include "test_locked_settings.moc"
