// The settings window's two forms: everything, or only the bell schemes (the tray's "Звонки").
#include "bells/bell_engine.h"
#include "settings/settings_window.h"

#include "ui/clock.h"
#include "ui/clickable_image.h"
#include "ui/screen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>

namespace {
// The two forms as client areas; with the frame they measure 950 × 782 and 650 × 490.
constexpr QSize kFullSettings(930, 740);
constexpr QSize kBellsOnlySettings(630, 448);
} // namespace

void SettingsWindow::openAs(int bellsOnly)
{
    enableTimeBoxes();
    copyDayButton->hide();
    const bool full = bellsOnly == 0;
    page_->setFixedSize(full ? kFullSettings : kBellsOnlySettings);
    fitIntoScreen(this, page_->size(), true);
    for (QWidget* part : std::initializer_list<QWidget*>{saveButton, schemesInTurnBox, newSchemeEdit, addButton, generalArea, otherArea})
        part->setVisible(full);
    // Without a tray the window itself is the way to the tray's "О программе" and "Выход".
    for (QWidget* part : std::initializer_list<QWidget*>{aboutButton, exitButton})
        part->setVisible(!QSystemTrayIcon::isSystemTrayAvailable());
    copyDayButton->setVisible(full && bellEngine->localSource());
    // The scheme area sits below the general settings and moves up when they are hidden.
    schemeArea->move(0, full ? generalArea->height() : 0);

    const int today = appClock().now().date().dayOfWeek();
    todayNumber->setText(QString::number(today));
    dayButtons[today - 1]->setChecked(true);
    showDay(today);

    emit aboutToOpen();
    show();
    fitIntoScreen(this, size(), true); // with the window manager's frame, once it is known
    raise();
    activateWindow();
}
