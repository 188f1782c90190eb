/*
 * Builds the tray icon with its menu and turns clicks into the program's actions. Items made by
 * addTrayItem() are told apart by object name in trayActionChosen(), while the calendar items call
 * the engine or their window directly. The icon's hint is put together again from two stored lines
 * whenever one of them is set. The timetable and the menu share one window, so both ways into it
 * first pass through prepareTimetableWindow(), which makes the window and clears it, and then load
 * their content.
 */
#include "app/tray_menu.h"

#include "messages/message_window.h"
#include "ui/program_folder.h"
#include "app/settings_wiring.h"
#include "app/window_wiring.h"
#include "bells/bell_engine.h"
#include "status_strip/status_strip.h"
#include "calendar/calendar_window.h"
#include "desktop/about_box.h"
#include "desktop/desktop_pictures.h"
#include "side_panel/side_panel.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "free_rooms/free_rooms_window.h"
#include "ui/clickable_image.h"
#include "ui/clock.h"
#include "ui/screen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {
const QString kProgramHint = QStringLiteral("Зорвик \"Ведалия\"");
const QString kNoTrayMessage = QStringLiteral(
    "Значка программы в области уведомлений нет: все настройки и «Выход» открываются нижней кнопкой "
    "боковой панели у левого края экрана или повторным запуском программы.");

// The name is what trayActionChosen() dispatches on, so a new item needs a branch there as well;
// without one its click does nothing.
QAction* addTrayItem(QMenu* menu, const QString& caption, const QString& name)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    QObject::connect(item, &QAction::triggered, item, [item] { trayActionChosen(item); });
    return item;
}

// The items of the bells beyond the settings: the calendar, a bell now, and a day without bells.
void addCalendarItems(QMenu* bells)
{
    bells->addSeparator();
    QAction* calendar = bells->addAction(QStringLiteral("Календарь"), bells, &showCalendarWindow);
    calendar->setObjectName(QStringLiteral("calendar"));
    QMenu* ring = bells->addMenu(QStringLiteral("Звонок сейчас"));
    ring->menuAction()->setObjectName(QStringLiteral("ringNow"));
    const std::pair<const char16_t*, AnnouncementMoment> moments[] = {
        {u"Начало урока", AnnouncementMoment::LessonStart},
        {u"Перемена", AnnouncementMoment::Break},
        {u"Окончание уроков", AnnouncementMoment::EndOfLessons}};
    for (const auto& [caption, moment] : moments) {
        // The moment is copied into the lambda, since the loop's variables are gone by the time of
        // a click.
        QAction* item = ring->addAction(QString::fromUtf16(caption), bells, [m = moment] { bellEngine->ringNow(m); });
        item->setObjectName(u"ring_" + momentName(moment));
    }
    QAction* silent = bells->addAction(QStringLiteral("Без звонков сегодня"));
    silent->setObjectName(QStringLiteral("noBellsToday"));
    silent->setCheckable(true);
    // Connected to triggered, which setChecked() does not emit: refreshing the mark when the menu
    // opens therefore does not set the day's state again.
    QObject::connect(silent, &QAction::triggered, bells, [](bool on) { bellEngine->setNoBellsToday(on); });
    // The day ends at midnight by itself: the mark is taken from the bells each time the menu opens.
    QObject::connect(bells, &QMenu::aboutToShow, silent, [silent] { silent->setChecked(bellEngine->noBellsToday()); });
}

void prepareTimetableWindow(bool hideStatusStrip)
{
    // Called for its effect: it makes the window when there is none, and the lines below reach it
    // through openTimetableWindow.
    timetableWindow();
    openTimetableWindow->showDate(appClock().now().date());
    if (hideStatusStrip)
        openTimetableWindow->statusPlaque->hide();
    if (madeFreeRoomsWindow)
        madeFreeRoomsWindow->hide();
    // The window may still hold the other view, so its panels are hidden before loadTimetable() or
    // loadMenu() fills it.
    for (QWidget* panel : std::initializer_list<QWidget*>{openTimetableWindow->timetablePanel, openTimetableWindow->menuPanel, openTimetableWindow->emptyPanel, openTimetableWindow->teacherBox})
        panel->hide();
}
} // namespace

// Qt's quit() would first close every window and so run the settings window's closing work;
// leaving the event loop ends the program with the windows as they are and saves nothing.
void endProgram() { QCoreApplication::exit(0); }

QIcon trayImage(const QString& path)
{
    const QIcon icon(path);
    // A QIcon made from a path need not be null when the file is missing or broken; asking for a
    // pixmap forces the picture to be read and shows whether there is one.
    return icon.pixmap(32).isNull() ? builtInLogo() : icon;
}

TrayMenu::TrayMenu(QObject* owner)
    : QObject(owner), icon_(new QSystemTrayIcon(this)), menu_(new QMenu)
{
    icon_->setIcon(trayImage(programFolder() + u"/logo.ico"));
    // Every window wears the tray's picture, and the desktop matches the windows to the menu entry.
    QGuiApplication::setWindowIcon(icon_->icon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zorvik.zorvik"));
    icon_->setToolTip(kProgramHint);
    connect(icon_, &QSystemTrayIcon::activated, this, [](QSystemTrayIcon::ActivationReason reason) {
        // Other kinds of activation are ignored here; the context menu is opened by the icon
        // itself, through setContextMenu() below.
        if (reason == QSystemTrayIcon::DoubleClick)
            trayDoubleClicked();
    });
    icon_->show();

    // A menu has no parent object; it goes with the tray.
    connect(this, &QObject::destroyed, menu_, &QObject::deleteLater);
    // The open state follows the top menu alone: moving in and out of its submenus does not change
    // it.
    connect(menu_, &QMenu::aboutToShow, this, [this] { setOpen(true); });
    connect(menu_, &QMenu::aboutToHide, this, [this] { setOpen(false); });
    QMenu* bells = menu_->addMenu(QStringLiteral("Звонки"));
    // This name has no branch in trayActionChosen(): the entry just opens its submenu and is not
    // connected to the handler.
    bells->menuAction()->setObjectName(QStringLiteral("N1"));
    addTrayItem(bells, QStringLiteral("Настройка"), QStringLiteral("N5"));
    addTrayItem(bells, QStringLiteral("Обновить"), QStringLiteral("N6"));
    addCalendarItems(bells);
    // This item and the next are kept in members because enableServerItems() greys them out when
    // the schemes come from the local folder.
    timetableItem_ = addTrayItem(menu_, QStringLiteral("Расписание уроков"), QStringLiteral("N2"));
    menuItem_ = addTrayItem(menu_, QStringLiteral("Меню"), QStringLiteral("N3"));
    addTrayItem(menu_, QStringLiteral("О программе"), QStringLiteral("N7"));
    exitItem_ = addTrayItem(menu_, QStringLiteral("Выход"), QStringLiteral("N4"));
    icon_->setContextMenu(menu_);
}

void TrayMenu::tellWhereTheSettingsAreWithoutTray()
{
    // Looks again every 100 ms until the clock check is over. With the tray object as the timer's
    // context, a pending look is dropped if the tray is destroyed.
    if (bellEngine->isCheckingClock()) {
        // The clock check has yet to tell what it found: this message comes after it.
        QTimer::singleShot(100, this, &TrayMenu::tellWhereTheSettingsAreWithoutTray);
        return;
    }
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        showMessage(kNoTrayMessage, 0);
}

void TrayMenu::setServerNote(const QString& note)
{
    serverNote_ = note;
    showHint();
}

void TrayMenu::setSoundCheckSummary(const QString& summary)
{
    soundCheckSummary_ = summary;
    showHint();
}

// Starts from the program's name each time, so the two setters may come in any order and an
// emptied line disappears. With no server note and a summary set, the hint has two lines: the name
// and the summary.
void TrayMenu::showHint()
{
    QString hint = kProgramHint;
    for (const QString& line : {serverNote_, soundCheckSummary_})
        if (!line.isEmpty())
            hint += u"\n" + line;
    icon_->setToolTip(hint);
}

void TrayMenu::enableServerItems(bool on)
{
    timetableItem_->setEnabled(on);
    menuItem_->setEnabled(on);
}

void TrayMenu::setOpen(bool open)
{
    // Stored before the signal, so that a slot which asks isOpen() gets the new state.
    open_ = open;
    emit openChanged(open);
}

// Compares exact object names, so renaming an item in the constructor without changing its branch
// here leaves it dead. A name without a branch is ignored.
void trayActionChosen(const QAction* sender)
{
    const QString name = sender->objectName();
    if (name == u"N2")
        showTimetableWindow();
    else if (name == u"N3")
        showMenuWindow();
    else if (name == u"N4")
        endProgram();
    else if (name == u"N5")
        settingsWindow()->openAs(0);
    else if (name == u"N6")
        switchSchemeSource();
    else if (name == u"N7")
        showAbout();
}

void trayDoubleClicked() { settingsWindow()->openAs(0); }

void showTimetableWindow()
{
    prepareTimetableWindow(false);
    openTimetableWindow->loadTimetable();
}

void showMenuWindow()
{
    // Unlike the timetable view, the menu view hides the status plaque, and it does so before the
    // load.
    prepareTimetableWindow(true);
    openTimetableWindow->loadMenu();
}
