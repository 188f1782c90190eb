#include "desktop/tray_menu.h"

#include "app/form6.h"
#include "app/shared_state.h"
#include "app/startup.h"
#include "app/window_wiring.h"
#include "bells/bell_engine.h"
#include "bells/form1.h"
#include "calendar/calendar_window.h"
#include "desktop/about_box.h"
#include "desktop/desktop_pictures.h"
#include "desktop/form4.h"
#include "settings/form3.h"
#include "timetable/form2.h"
#include "timetable/form7.h"
#include "ui/clickable_image.h"
#include "ui/clock.h"
#include "ui/screen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {
// The settings window's two forms as client areas; with the frame they measure 950 × 782 and
// 650 × 490.
constexpr QSize kFullSettings(930, 740);
constexpr QSize kBellsOnlySettings(630, 448);

const QString kNoTrayMessage = QStringLiteral(
    "Значка программы в области уведомлений нет: все настройки и «Выход» открываются нижней кнопкой "
    "боковой панели у левого края экрана или повторным запуском программы.");

QAction* addItem(QMenu* menu, const QString& caption, const QString& name)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    QObject::connect(item, &QAction::triggered, item, [item] { MenuVCL(item); });
    return item;
}

void tellWhereTheSettingsAre()
{
    if (!startupStepDone() || bellEngine->isCheckingClock()) {
        // The windows are still being made (their folder listings let timers run), or the clock
        // check has yet to tell what it found: this message comes after what the start-up told.
        QTimer::singleShot(100, TrayIcon, &tellWhereTheSettingsAre);
        return;
    }
    if (QSystemTrayIcon::isSystemTrayAvailable())
        return;
    showMessage(kNoTrayMessage, 0);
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
        QAction* item = ring->addAction(QString::fromUtf16(caption), bells, [m = moment] { bellEngine->ringNow(m); });
        item->setObjectName(u"ring_" + momentName(moment));
    }
    QAction* silent = bells->addAction(QStringLiteral("Без звонков сегодня"));
    silent->setObjectName(QStringLiteral("noBellsToday"));
    silent->setCheckable(true);
    QObject::connect(silent, &QAction::triggered, bells, [](bool on) { bellEngine->setNoBellsToday(on); });
    // The day ends at midnight by itself: the mark is taken from the bells each time the menu opens.
    QObject::connect(bells, &QMenu::aboutToShow, silent, [silent] { silent->setChecked(bellEngine->noBellsToday()); });
}

void prepareTimetableWindow(bool hideStatusStrip)
{
    timetableWindow();
    dat_vibor = 0;
    Form2->DateEdit1->setDate(appClock().now().date());
    dat_vibor = 1;
    if (hideStatusStrip)
        Form2->Rectangle3->hide();
    if (Form7)
        Form7->hide();
    for (QWidget* panel : std::initializer_list<QWidget*>{Form2->Rct_rasp, Form2->Rct_menu, Form2->Rct_osh, Form2->Rct_uch})
        panel->hide();
}
} // namespace

// Qt's quit() would first close every window and so run the settings window's closing work;
// leaving the event loop ends the program with the windows as they are and saves nothing.
void endProgram() { QCoreApplication::exit(0); }

QIcon trayImage(const QString& path)
{
    const QIcon icon(path);
    return icon.pixmap(32).isNull() ? builtInLogo() : icon;
}

void createTrayIcon()
{
    TrayIcon = new QSystemTrayIcon(Form1);
    TrayIcon->setIcon(trayImage(adr + u"/logo.ico"));
    TrayIcon->setToolTip(QStringLiteral("Зорвик \"Ведалия\""));
    QObject::connect(TrayIcon, &QSystemTrayIcon::activated, TrayIcon, [](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            TrayDblClick();
    });
    TrayIcon->show();

    PopupVCL = new QMenu(Form1);
    QObject::connect(PopupVCL, &QMenu::aboutToShow, PopupVCL, &PopupVCLPopup);
    QObject::connect(PopupVCL, &QMenu::aboutToHide, PopupVCL, &PopupVCLClose);
    QMenu* bells = PopupVCL->addMenu(QStringLiteral("Звонки"));
    bells->menuAction()->setObjectName(QStringLiteral("N1"));
    addItem(bells, QStringLiteral("Настройка"), QStringLiteral("N5"));
    addItem(bells, QStringLiteral("Обновить"), QStringLiteral("N6"));
    addCalendarItems(bells);
    mas_popup_men[0] = addItem(PopupVCL, QStringLiteral("Расписание уроков"), QStringLiteral("N2"));
    mas_popup_men[1] = addItem(PopupVCL, QStringLiteral("Меню"), QStringLiteral("N3"));
    addItem(PopupVCL, QStringLiteral("О программе"), QStringLiteral("N7"));
    mas_popup_men[2] = addItem(PopupVCL, QStringLiteral("Выход"), QStringLiteral("N4"));
    TrayIcon->setContextMenu(PopupVCL);

    QTimer::singleShot(0, TrayIcon, &tellWhereTheSettingsAre);
}

void MenuVCL(const QAction* sender)
{
    const QString name = sender->objectName();
    if (name == u"N2")
        ClickRasp();
    else if (name == u"N3")
        ClickMenu();
    else if (name == u"N4")
        endProgram();
    else if (name == u"N5")
        Form3->LoadOknoNastrojki(0);
    else if (name == u"N6")
        Form3->ServLockal();
    else if (name == u"N7")
        showAbout();
}

void TrayDblClick() { Form3->LoadOknoNastrojki(0); }

void PopupVCLPopup()
{
    IsMenuOpen = true;
    Form4->Timer3->stop();
}

void PopupVCLClose()
{
    IsMenuOpen = false;
    Form4->Timer3->start();
}

void ClickRasp()
{
    prepareTimetableWindow(false);
    Form2->LoadRasp();
}

void ClickMenu()
{
    prepareTimetableWindow(true);
    Form2->LoadMenu();
}

void TForm3::LoadOknoNastrojki(int skrit)
{
    ComboEnabl();
    Image8->hide();
    const bool full = skrit == 0;
    page_->setFixedSize(full ? kFullSettings : kBellsOnlySettings);
    fitIntoScreen(this, page_->size(), true);
    for (QWidget* part : std::initializer_list<QWidget*>{Rectangle9, CheckBox6, sEdit6, Image4, sGroupBox2, Rct_prochee})
        part->setVisible(full);
    // Without a tray the window itself is the way to the tray's "О программе" and "Выход".
    for (QWidget* part : std::initializer_list<QWidget*>{ButtonAbout, ButtonExit})
        part->setVisible(!QSystemTrayIcon::isSystemTrayAvailable());
    Image8->setVisible(full && Switch == 1);
    // The scheme area sits below the general settings and moves up when they are hidden.
    sGroupBox5->move(0, full ? sGroupBox2->height() : 0);

    const int today = appClock().now().date().dayOfWeek();
    Label1->setText(QString::number(today));
    denradbut[today - 1]->setChecked(true);
    LoadDen(today);

    if (Form2)
        Form2->hide();
    show();
    fitIntoScreen(this, size(), true); // with the window manager's frame, once it is known
    raise();
    activateWindow();
}
