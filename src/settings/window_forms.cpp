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
#include <QTabBar>
#include <QTabWidget>

void SettingsWindow::openAs(int bellsOnly)
{
    enableTimeBoxes();
    copyDayButton->hide();
    const bool full = bellsOnly == 0;
    for (QWidget* part : std::initializer_list<QWidget*>{saveButton, schemesInTurnBox, newSchemeEdit, addButton, generalArea, otherArea})
        part->setVisible(full);
    // Without a tray the window itself is the way to the tray's "О программе" and "Выход".
    for (QWidget* part : std::initializer_list<QWidget*>{aboutButton, exitButton})
        part->setVisible(!QSystemTrayIcon::isSystemTrayAvailable());
    copyDayButton->setVisible(full && bellEngine->localSource());
    // The bells-only form is the page of the bell schemes alone.
    pages->setTabVisible(0, full);
    pages->tabBar()->setVisible(full);
    pages->setCurrentIndex(full ? 0 : 1);

    const int today = appClock().now().date().dayOfWeek();
    todayNumber->setText(QString::number(today));
    dayButtons[today - 1]->setChecked(true);
    showDay(today);

    emit aboutToOpen();
    buildGridBoxes();
    fitToContent();
    show();
    fitToContent(); // with the window manager's frame, once it is known
    raise();
    activateWindow();
}

// The window takes the size its content wants, as far as the screen allows. The content changed on
// pages that may be hidden, whose layouts learn of it only when shown: every part states its size
// hint anew first.
void SettingsWindow::fitToContent()
{
    ensurePolished(); // the style and the fonts the parts are measured in
    for (QWidget* part : findChildren<QWidget*>())
        part->updateGeometry();
    fitIntoScreen(this, sizeHint(), true);
    keepClearOfCoveredEdge();
}

// On a screen the window fills, the side panel's edge at the screen's left would cover the
// window's: the window gives way to the edge the panel shows when slid in.
void SettingsWindow::keepClearOfCoveredEdge()
{
    const int edge = coveredLeftEdge();
    if (frameGeometry().left() >= edge)
        return;
    const QRect area = availableArea();
    const int frame = frameGeometry().width() - width();
    resize(std::min(width(), area.right() + 1 - edge - frame), height());
    move(edge, frameGeometry().top());
}
