#include "ui/program_folder.h"
#include "settings/settings_window.h"

#include "ui/screen.h"

#include "messages/message_window.h"
#include "status_strip/status_strip.h"
#include "bells/weekday.h"
#include "calendar/calendar_window.h"
#include "desktop/about_box.h"
#include "settings/autostart.h"
#include "settings/program_settings.h"
#include "ui/clock.h"
#include "schemes/editor_images.h"
#include "ui/clickable_image.h"
#include "ui/eliding_combo_box.h"
#include "ui/escape_closes.h"
#include "ui/scrolled_page.h"
#include "settings/source_pictures.h"
#include "settings/sound_output_box.h"
#include "ui/text_room.h"
#include "ui/toggle_switch.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

SettingsWindow* openSettingsWindow = nullptr;

namespace {
constexpr int kWidth = 930;
constexpr int kHeight = 740;

QGroupBox* area(const QString& title, QWidget* parent, QRect geometry)
{
    auto* box = new QGroupBox(title, parent);
    box->setGeometry(geometry);
    return box;
}

template <class T> T* control(T* widget, QRect geometry)
{
    widget->setGeometry(geometry);
    return widget;
}

QSlider* slider(QWidget* parent, QRect geometry, int min, int max, int step)
{
    auto* s = control(new QSlider(Qt::Horizontal, parent), geometry);
    s->setRange(min, max);
    s->setSingleStep(step);
    s->setPageStep(step);
    return s;
}
} // namespace

SettingsWindow::SettingsWindow(ProgramSettings& settings, const std::array<QStringList, 3>& voiceFiles, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      settings_(settings)
{
    openSettingsWindow = this;
    setWindowTitle(QStringLiteral("Зорвик 1.0.6 (51223)"));
    page_ = scrolledPage(this);
    page_->setFixedSize(kWidth, kHeight);
    fitIntoScreen(this, page_->size(), true);
    keepFrameInScreen(this);

    buildGeneralArea();
    buildOtherArea();
    buildSchemeArea();
    connectHandlers();

    for (auto& lesson : editedScheme)
        lesson.fill(QStringLiteral(" "));
    const int today = appClock().now().date().dayOfWeek();
    todayNumber = new QLabel(QString::number(today), page_);
    todayNumber->hide();
    closeOnEscape(this); // through applyOnClose, as the close button
    todayLabel = control(new QLabel(u"сегодня " + weekdayName(today), otherArea), QRect(11, 700, 220, 24));

    fillSoundLists(voiceFiles);
    showSettings();
    connect(&settings_, &ProgramSettings::loaded, this, &SettingsWindow::showSettings);
}

SettingsWindow::~SettingsWindow() { openSettingsWindow = nullptr; }

void SettingsWindow::buildGeneralArea()
{
    generalArea = area(QStringLiteral("Настройки"), page_, QRect(0, 0, 689, 289));

    serverArea = area(QStringLiteral("Сервер"), generalArea, QRect(8, 23, 192, 93));
    // The edits stand a little right of their designed place, so that "Адрес (IP)" stays whole.
    control(new QLabel(QStringLiteral("Адрес (IP)"), serverArea), QRect(8, 27, 62, 19));
    control(new QLabel(QStringLiteral("Порт"), serverArea), QRect(8, 64, 56, 19));
    serverAddressEdit = control(new QLineEdit(serverArea), QRect(72, 25, 112, 22));
    serverPortEdit = control(new QLineEdit(serverArea), QRect(72, 63, 112, 22));

    voiceOrBellArea = area(QString(), generalArea, QRect(8, 128, 192, 71));
    announcementsBox = control(new QCheckBox(QStringLiteral("Оповещение"), generalArea), QRect(16, 118, 120, 19));
    voiceButton = control(new QRadioButton(QStringLiteral("Голос"), voiceOrBellArea), QRect(8, 20, 120, 19));
    bellButton = control(new QRadioButton(QStringLiteral("Звонок"), voiceOrBellArea), QRect(8, 42, 120, 19));
    voiceButton->setChecked(true);

    textColourArea = area(QStringLiteral("Цвет текста на панели задач"), generalArea, QRect(8, 210, 192, 71));
    whiteTextButton = control(new QRadioButton(QStringLiteral("Белый"), textColourArea), QRect(8, 22, 120, 19));
    blackTextButton = control(new QRadioButton(QStringLiteral("Черный"), textColourArea), QRect(8, 44, 120, 19));
    whiteTextButton->setAutoExclusive(false);
    blackTextButton->setAutoExclusive(false);

    sourceArea = area(QStringLiteral("Загружать расписание"), generalArea, QRect(208, 23, 192, 93));
    control(new QLabel(sourceArea), QRect(8, 23, 45, 45))->setPixmap(serverPixmap());
    control(new QLabel(sourceArea), QRect(136, 23, 45, 45))->setPixmap(localPixmap());
    control(new QLabel(QStringLiteral("Сервер"), sourceArea), QRect(8, 68, 60, 19));
    control(new QLabel(QStringLiteral("Локально"), sourceArea), QRect(126, 68, 64, 19));
    sourceSwitch = new ToggleSwitch(sourceArea);
    sourceSwitch->move(67, 38);

    volumeArea = area(QStringLiteral("Громкость"), generalArea, QRect(208, 124, 192, 94));
    announcementVolumeLabel = control(new QLabel(QStringLiteral("Оповещение - 0"), volumeArea), QRect(8, 18, 176, 17));
    announcementVolumeSlider = slider(volumeArea, QRect(8, 35, 176, 19), 0, 100, 1);
    musicVolumeLabel = control(new QLabel(QStringLiteral("Музыка - 0"), volumeArea), QRect(8, 58, 176, 17));
    musicVolumeSlider = slider(volumeArea, QRect(8, 75, 176, 19), 0, 100, 1);

    columnWidthArea = area(QStringLiteral("Ширина колонок в расписании"), generalArea, QRect(208, 226, 192, 54));
    columnWidthSlider = slider(columnWidthArea, QRect(8, 25, 176, 19), 55, 100, 5);

    soundArea = area(QStringLiteral("Звук"), generalArea, QRect(408, 23, 273, 258));
    const struct {
        const char16_t* title;
        QRadioButton** random;
        QRadioButton** selected;
        QComboBox** combo;
        int y;
    } groups[] = {{u"Начало урока", &startRandomButton, &startSelectedButton, &startFileCombo, 18},
                  {u"Перемена", &breakRandomButton, &breakSelectedButton, &breakFileCombo, 100},
                  {u"Окончание уроков", &endRandomButton, &endSelectedButton, &endFileCombo, 180}};
    for (const auto& g : groups) {
        auto* box = area(QString::fromUtf16(g.title), soundArea, QRect(8, g.y, 250, 70));
        *g.random = control(new QRadioButton(QStringLiteral("Случайное"), box), QRect(8, 20, 89, 19));
        *g.selected = control(new QRadioButton(QStringLiteral("Выбранное"), box), QRect(8, 40, 92, 19));
        *g.combo = control(new ElidingComboBox(box), QRect(100, 40, 114, 22));
    }
    startSelectedButton->setChecked(true);
    breakRandomButton->setChecked(true);
    endRandomButton->setChecked(true);
}

void SettingsWindow::buildOtherArea()
{
    otherArea = area(QStringLiteral("Прочее"), page_, QRect(689, 0, 241, kHeight));
    const QRect box(5, 25, 232, 19);
    int row = 0;
    const auto next = [&](const char16_t* text) {
        return control(new QCheckBox(QString::fromUtf16(text), otherArea), box.translated(0, 27 * row++));
    };
    sidePanelBox = next(u"Отображать боковую панель");
    statusWindowBox = next(u"Информация на панели задач");
    breakMusicBox = next(u"Музыка во время перемены");
    zeroLessonBox = next(u"Есть нулевой урок");
    breakInsteadOfEndBox = next(u"Перемена вместо окончания уроков");
    autostartBox = next(u"Автозапуск");
    aboutButton = control(new QPushButton(QStringLiteral("О программе"), otherArea), QRect(5, 203, 224, 28));
    exitButton = control(new QPushButton(QStringLiteral("Выход"), otherArea), QRect(5, 237, 224, 28));
    soundOutput = control(new SoundOutputBox(otherArea), QRect(5, 275, 232, 160));
    connect(aboutButton, &QPushButton::clicked, this, &showAbout);
    connect(exitButton, &QPushButton::clicked, this, &SettingsWindow::exitAsked);
}

void SettingsWindow::buildSchemeArea()
{
    schemeArea = area(QStringLiteral("Расписание звонков"), page_, QRect(0, 289, 641, 451));
    schemesInTurnBox = control(new QCheckBox(QStringLiteral("Проигрывать схемы по порядку"), schemeArea),
                        QRect(8, 20, 240, 19));
    control(new QLabel(QStringLiteral("Схемы звонков"), schemeArea), QRect(8, 44, 180, 19));
    schemeList = control(new QListWidget(schemeArea), QRect(8, 64, 180, 300));
    schemeList->setContextMenuPolicy(Qt::CustomContextMenu);
    newSchemeEdit = control(new QLineEdit(schemeArea), QRect(8, 372, 150, 24));
    newSchemeEdit->setPlaceholderText(QStringLiteral("Новое расписание"));
    addButton = control(new ClickableImage(schemeArea), QRect(164, 372, 24, 24));
    addButton->setPixmap(addSchemePixmap());
    addButton->setToolTip(QStringLiteral("Добавить"));
    listMenu = new QMenu(this);
    deleteAction = listMenu->addAction(QStringLiteral("Удалить"), this, &SettingsWindow::deleteScheme);
    moveUpAction = listMenu->addAction(QStringLiteral("↑ выше"), this, [this] { moveScheme(-1); });
    moveDownAction = listMenu->addAction(QStringLiteral("↓ ниже"), this, [this] { moveScheme(1); });
    auto* calendar = control(new QPushButton(QStringLiteral("Календарь"), schemeArea), QRect(8, 404, 180, 28));
    calendar->setObjectName(QStringLiteral("calendarButton"));
    connect(calendar, &QPushButton::clicked, this, &showCalendarWindow);
    // Below the check box above the list, whose text reaches into the editor's column.
    editorArea = area(QStringLiteral("Время"), schemeArea, QRect(196, 44, 437, 401));
    buildEditor();
    buildDialog();
}

void SettingsWindow::buildDialog()
{
    questionFrame = new QFrame(this); // over the window, wherever its page has scrolled
    questionFrame->setFrameShape(QFrame::Box);
    questionFrame->setAutoFillBackground(true);
    questionFrame->resize(297, 148);
    control(new QLabel(QStringLiteral("Внимание!"), questionFrame), QRect(10, 8, 277, 20));
    questionText = control(new QLabel(questionFrame), QRect(10, 30, 277, 70));
    questionText->setWordWrap(true);
    questionText->setTextFormat(Qt::PlainText);
    questionText->setAlignment(Qt::AlignCenter);
    yesButton = control(new QPushButton(QStringLiteral("Да"), questionFrame), QRect(50, 108, 90, 28));
    noButton = control(new QPushButton(QStringLiteral("Нет"), questionFrame), QRect(157, 108, 90, 28));
    for (QPushButton* button : {yesButton, noButton})
        button->setAutoDefault(true); // Enter answers with the focused button
    connect(yesButton, &QPushButton::clicked, this, [this] { answerDialog(QStringLiteral("Да")); });
    connect(noButton, &QPushButton::clicked, this, [this] { answerDialog(QStringLiteral("Нет")); });
    questionFrame->hide();
}

void SettingsWindow::connectHandlers()
{
    connect(announcementsBox, &QCheckBox::toggled, this, &SettingsWindow::announcementsToggled);
    setUpSoundOptions();
    connect(statusWindowBox, &QCheckBox::toggled, this, &SettingsWindow::statusWindowToggled);
    connect(breakMusicBox, &QCheckBox::toggled, this, &SettingsWindow::breakMusicToggled);
    connect(zeroLessonBox, &QCheckBox::toggled, this, &SettingsWindow::zeroLessonToggled);
    connect(schemesInTurnBox, &QCheckBox::toggled, this, &SettingsWindow::schemesInTurnToggled);
    connect(breakInsteadOfEndBox, &QCheckBox::toggled, this, &SettingsWindow::breakInsteadOfEndToggled);
    connect(sidePanelBox, &QCheckBox::toggled, this, &SettingsWindow::sidePanelToggled);
    connect(autostartBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!showingSettings_)
            chooseAutostart(settings_, on);
    });
    connect(whiteTextButton, &QRadioButton::clicked, this, &SettingsWindow::whiteTextChosen);
    connect(blackTextButton, &QRadioButton::clicked, this, &SettingsWindow::blackTextChosen);
    connect(announcementVolumeSlider, &QSlider::valueChanged, this, &SettingsWindow::announcementVolumeChanged);
    connect(musicVolumeSlider, &QSlider::valueChanged, this, &SettingsWindow::musicVolumeChanged);
    connect(columnWidthSlider, &QSlider::valueChanged, this, &SettingsWindow::columnWidthChanged);
    connect(sourceSwitch, &ToggleSwitch::released, this, &SettingsWindow::sourceSwitchReleased);
    connect(addButton, &ClickableImage::clicked, this, &SettingsWindow::addScheme);
    connect(newSchemeEdit, &QLineEdit::returnPressed, this, &SettingsWindow::addScheme);
    connect(schemeList, &QListWidget::itemClicked, this, &SettingsWindow::schemeSelected);
    // Whatever moves the highlight (right button, arrow keys, the program) shows that scheme, so the
    // editor, "Сохранить" and the list's menu always mean the same scheme.
    connect(schemeList, &QListWidget::currentRowChanged, this, &SettingsWindow::schemeSelected);
    connect(schemeList, &QListWidget::customContextMenuRequested, this, [this](QPoint at) {
        if (listMenu->isEnabled() && schemeList->currentItem())
            listMenu->popup(schemeList->viewport()->mapToGlobal(at));
    });
}

bool SettingsWindow::store(SettingCell cell, const QString& text)
{
    return showingSettings_ || settings_.set(cell, text);
}

// Measuring every text of the window and making the editor's boxes take a start-up some
// milliseconds, for a window that may not be opened that day: both are done when it is first shown,
// before it is first painted.
void SettingsWindow::showEvent(QShowEvent* event)
{
    if (!shownBefore_) {
        buildGridBoxes();
        shrinkTextsToFit(this);
        shownBefore_ = true;
    }
    QWidget::showEvent(event);
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    // A question still open is answered "Нет" when the window goes away.
    if (questionFrame->isVisible())
        answerDialog(QStringLiteral("Нет"));
    applyOnClose();
    event->accept();
}
