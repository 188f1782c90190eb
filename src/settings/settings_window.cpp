/*
 * Builds the settings window from nested Qt layouts, ties its controls to their handlers and
 * decides when it may close. The constructor's order matters: the build methods create the
 * widgets, connectHandlers ties signals to them, and then the sound lists and the options are
 * filled in. Filling in options can fire the same signals as a user's click, so showingSettings_
 * marks that time and store() then writes nothing. The editor's time boxes wait for the first
 * showEvent. closeEvent settles an open question and unsaved scheme changes before applyOnClose
 * runs.
 */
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
#include "settings/source_pictures.h"
#include "settings/sound_output_box.h"
#include "ui/toggle_switch.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

// Set in the constructor and nulled in the destructor, so it can follow just one window at a time.
SettingsWindow* openSettingsWindow = nullptr;

namespace {
// The box is made without a parent; adding it to a layout that belongs to a widget gives it that
// widget as parent and owner.
QGroupBox* group(const QString& title, QBoxLayout* into)
{
    auto* box = new QGroupBox(title);
    into->addWidget(box);
    return box;
}

// Hands the widget back in its own type, so that making it, placing it and keeping its pointer fit
// in one expression.
template <class T> T* added(T* widget, QBoxLayout* into)
{
    into->addWidget(widget);
    return widget;
}

// A check or radio box as wide as its text: a click beside the text would seem to miss.
template <class T> T* choice(T* button, QBoxLayout* into)
{
    into->addWidget(button, 0, Qt::AlignLeft);
    return button;
}

// Page step equals single step, so Page Up, Page Down and clicks in the groove move as far as an
// arrow key. Dragging is not bound to the step and can stop at any whole number in the range.
QSlider* slider(QBoxLayout* into, int min, int max, int step)
{
    auto* s = added(new QSlider(Qt::Horizontal), into);
    s->setRange(min, max);
    s->setSingleStep(step);
    s->setPageStep(step);
    return s;
}

QLabel* picture(const QPixmap& pixmap)
{
    auto* label = new QLabel;
    label->setPixmap(pixmap);
    return label;
}

// A part hidden with its option keeps its place, so that the window does not jump.
void keepPlaceWhenHidden(QWidget* part)
{
    // sizePolicy() returns a copy, so the changed policy has to be set back to take effect.
    QSizePolicy policy = part->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    part->setSizePolicy(policy);
}
} // namespace

// Qt::Window keeps this a window of its own even when it has a parent. Of the title bar buttons,
// just the close button is asked for.
SettingsWindow::SettingsWindow(ProgramSettings& settings, const std::array<QStringList, 3>& voiceFiles, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      settings_(settings)
{
    // Set before anything is built, so code reached from the constructor already finds the window;
    // isSettingsWindowOpen() still says false until it is visible.
    openSettingsWindow = this;
    setWindowTitle(QStringLiteral("Зорвик 1.0.6 (51223)"));
    // Most widget pointers have no initial value in the class, so nothing may use them before this
    // call, connectHandlers least of all.
    buildPages();
    keepFrameInScreen(this);
    connectHandlers();

    // A field starts as a single space, not as an empty string. This comes before showSettings,
    // because a scheme read there would otherwise be wiped.
    for (auto& lesson : editedScheme)
        lesson.fill(QStringLiteral(" "));
    closeOnEscape(this); // through applyOnClose, as the close button
    // Enter presses the focused button.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(true);

    // The sound lists are filled before showSettings, so that a stored choice finds its entry in
    // them.
    fillSoundLists(voiceFiles);
    showSettings();
    connect(&settings_, &ProgramSettings::loaded, this, &SettingsWindow::showSettings);
}

// isSettingsWindowOpen() tests the pointer for null before using it, so it must not outlive the
// window. The child widgets are deleted by Qt through their parents.
SettingsWindow::~SettingsWindow() { openSettingsWindow = nullptr; }

// Two pages: the options, and the bell schemes with their editor. Where the screen cannot hold the
// window, its content scrolls.
void SettingsWindow::buildPages()
{
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page follows the size of the window, and scroll bars appear once the view is smaller
    // than the page's minimum size.
    scroll->setWidgetResizable(true);
    page_ = new QWidget;
    scroll->setWidget(page_);
    auto* windowLayout = new QVBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(scroll);

    pages = new QTabWidget;
    (new QVBoxLayout(page_))->addWidget(pages);
    auto* optionsPage = new QWidget;
    auto* options = new QHBoxLayout(optionsPage);
    buildGeneralArea(options);
    buildOtherArea(options);
    pages->addTab(optionsPage, QStringLiteral("Параметры"));
    auto* schemesPage = new QWidget;
    buildSchemeArea(new QVBoxLayout(schemesPage));
    pages->addTab(schemesPage, QStringLiteral("Звонки"));
    // Comes last because a newer child widget lies above its older siblings: the question has to
    // cover the scroll area.
    buildDialog();
}

// The window wants all of its content in view; fitting it into the screen is left to its placing.
QSize SettingsWindow::sizeHint() const { return page_->sizeHint(); }

// Lays out three columns side by side. The stretch that ends each column takes up the spare
// height, so the groups stay together at the top.
void SettingsWindow::buildGeneralArea(QBoxLayout* into)
{
    generalArea = group(QStringLiteral("Настройки"), into);
    auto* columns = new QHBoxLayout(generalArea);

    auto* first = new QVBoxLayout;
    columns->addLayout(first);
    serverArea = group(QStringLiteral("Сервер"), first);
    auto* server = new QFormLayout(serverArea);
    serverAddressEdit = new QLineEdit;
    serverPortEdit = new QLineEdit;
    server->addRow(QStringLiteral("Адрес (IP)"), serverAddressEdit);
    server->addRow(QStringLiteral("Порт"), serverPortEdit);
    // The check box switches the announcements; the frame under it holds their kind.
    announcementsBox = choice(new QCheckBox(QStringLiteral("Оповещение")), first);
    voiceOrBellArea = group(QString(), first);
    auto* voiceOrBell = new QVBoxLayout(voiceOrBellArea);
    // Radio buttons with the same parent exclude each other, so this pair needs a frame of its own
    // to stay independent of other radio buttons.
    voiceButton = choice(new QRadioButton(QStringLiteral("Голос")), voiceOrBell);
    bellButton = choice(new QRadioButton(QStringLiteral("Звонок")), voiceOrBell);
    voiceButton->setChecked(true);
    keepPlaceWhenHidden(voiceOrBellArea);
    textColourArea = group(QStringLiteral("Цвет текста на панели задач"), first);
    auto* textColour = new QVBoxLayout(textColourArea);
    whiteTextButton = choice(new QRadioButton(QStringLiteral("Белый")), textColour);
    blackTextButton = choice(new QRadioButton(QStringLiteral("Черный")), textColour);
    // With exclusion off, Qt neither unchecks the other colour nor stops a click from unchecking
    // the checked one. Keeping the pair in step is up to whiteTextChosen and blackTextChosen.
    whiteTextButton->setAutoExclusive(false);
    blackTextButton->setAutoExclusive(false);
    first->addStretch();

    auto* second = new QVBoxLayout;
    columns->addLayout(second);
    sourceArea = group(QStringLiteral("Загружать расписание"), second);
    auto* source = new QGridLayout(sourceArea);
    sourceSwitch = new ToggleSwitch;
    source->addWidget(picture(serverPixmap()), 0, 0, Qt::AlignCenter);
    source->addWidget(sourceSwitch, 0, 1, Qt::AlignCenter);
    source->addWidget(picture(localPixmap()), 0, 2, Qt::AlignCenter);
    source->addWidget(new QLabel(QStringLiteral("Сервер")), 1, 0, Qt::AlignCenter);
    source->addWidget(new QLabel(QStringLiteral("Локально")), 1, 2, Qt::AlignCenter);
    volumeArea = group(QStringLiteral("Громкость"), second);
    auto* volume = new QVBoxLayout(volumeArea);
    // The text has to match the slider's initial 0: a stored volume of 0 changes nothing in the
    // slider, so no valueChanged comes to update the label.
    announcementVolumeLabel = added(new QLabel(QStringLiteral("Оповещение - 0")), volume);
    announcementVolumeSlider = slider(volume, 0, 100, 1);
    musicVolumeLabel = added(new QLabel(QStringLiteral("Музыка - 0")), volume);
    musicVolumeSlider = slider(volume, 0, 100, 1);
    columnWidthArea = group(QStringLiteral("Ширина колонок в расписании"), second);
    // Setting the range lifts the slider from its initial 0 to 55. Steps of 5 from there give 60,
    // 65 and so on, and reach 100 exactly after nine steps.
    columnWidthSlider = slider(new QVBoxLayout(columnWidthArea), 55, 100, 5);
    second->addStretch();

    auto* third = new QVBoxLayout;
    columns->addLayout(third);
    soundArea = group(QStringLiteral("Звук"), third);
    keepPlaceWhenHidden(soundArea);
    third->addStretch();
    auto* sounds = new QVBoxLayout(soundArea);
    // Each row holds the addresses of member pointers, so the loop below can make the widgets and
    // store them in the right members.
    const struct {
        const char16_t* title;
        QRadioButton** random;
        QRadioButton** selected;
        QComboBox** combo;
    } groups[] = {{u"Начало урока", &startRandomButton, &startSelectedButton, &startFileCombo},
                  {u"Перемена", &breakRandomButton, &breakSelectedButton, &breakFileCombo},
                  {u"Окончание уроков", &endRandomButton, &endSelectedButton, &endFileCombo}};
    for (const auto& g : groups) {
        // Each sound gets its own group box, which keeps its two radio buttons exclusive among
        // themselves and apart from the other sounds.
        auto* grid = new QGridLayout(group(QString::fromUtf16(g.title), sounds));
        *g.random = new QRadioButton(QStringLiteral("Случайное"));
        *g.selected = new QRadioButton(QStringLiteral("Выбранное"));
        *g.combo = new ElidingComboBox(nullptr);
        (*g.combo)->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        (*g.combo)->setMinimumContentsLength(12);
        // The combo box takes its width from a minimum of 12 characters, not from its longest
        // entry, so a long file name cannot widen the window. Column 1 then gives it the spare
        // width.
        grid->addWidget(*g.random, 0, 0, 1, 2, Qt::AlignLeft);
        grid->addWidget(*g.selected, 1, 0, Qt::AlignLeft);
        grid->addWidget(*g.combo, 1, 1); // its preview follows in column 2
        grid->setColumnStretch(1, 1);
    }
    sounds->addStretch();
    // These defaults are set before connectHandlers runs, so no handler takes them for a choice of
    // the user's.
    startSelectedButton->setChecked(true);
    breakRandomButton->setChecked(true);
    endRandomButton->setChecked(true);
}

void SettingsWindow::buildOtherArea(QBoxLayout* into)
{
    otherArea = group(QStringLiteral("Прочее"), into);
    auto* layout = new QVBoxLayout(otherArea);
    // Adds a check box below the previous one, so the order of the calls is the order on the
    // screen.
    const auto next = [&](const char16_t* text) { return choice(new QCheckBox(QString::fromUtf16(text)), layout); };
    sidePanelBox = next(u"Отображать боковую панель");
    statusWindowBox = next(u"Информация на панели задач");
    breakMusicBox = next(u"Музыка во время перемены");
    zeroLessonBox = next(u"Есть нулевой урок");
    breakInsteadOfEndBox = next(u"Перемена вместо окончания уроков");
    autostartBox = next(u"Автозапуск");
    aboutButton = added(new QPushButton(QStringLiteral("О программе")), layout);
    exitButton = added(new QPushButton(QStringLiteral("Выход")), layout);
    soundOutput = added(new SoundOutputBox(nullptr), layout);
    layout->addStretch();
    // Qt counts weekdays from 1 for Monday to 7 for Sunday, so on a Wednesday todayNumber holds
    // "3".
    const int today = appClock().now().date().dayOfWeek();
    todayNumber = new QLabel(QString::number(today), this);
    // The label is in no layout; unless hidden, it would appear in the window's top left corner.
    todayNumber->hide();
    todayLabel = added(new QLabel(u"сегодня " + weekdayName(today)), layout);
    connect(aboutButton, &QPushButton::clicked, this, &showAbout);
    // A signal joined to a signal: the window only passes the wish to exit on and does not quit
    // anything itself.
    connect(exitButton, &QPushButton::clicked, this, &SettingsWindow::exitAsked);
}

void SettingsWindow::buildSchemeArea(QBoxLayout* into)
{
    schemeArea = group(QStringLiteral("Расписание звонков"), into);
    auto* layout = new QGridLayout(schemeArea);
    schemesInTurnBox = new QCheckBox(QStringLiteral("Проигрывать схемы по порядку"));
    layout->addWidget(schemesInTurnBox, 0, 0, 1, 2, Qt::AlignLeft);
    auto* listColumn = new QVBoxLayout;
    layout->addLayout(listColumn, 1, 0);
    auto* listTitle = added(new QLabel(QStringLiteral("Схемы звонков")), listColumn);
    schemeList = added(new QListWidget, listColumn);
    listTitle->setBuddy(schemeList);
    // Makes the list emit customContextMenuRequested, which connectHandlers answers by opening
    // listMenu.
    schemeList->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* adding = new QHBoxLayout;
    listColumn->addLayout(adding);
    newSchemeEdit = added(new QLineEdit, adding);
    newSchemeEdit->setPlaceholderText(QStringLiteral("Новое расписание"));
    addButton = added(new ClickableImage, adding);
    addButton->setPixmap(addSchemePixmap());
    addButton->setToolTip(QStringLiteral("Добавить"));
    listMenu = new QMenu(this);
    deleteAction = listMenu->addAction(QStringLiteral("Удалить"), this, &SettingsWindow::deleteScheme);
    moveUpAction = listMenu->addAction(QStringLiteral("↑ выше"), this, [this] { moveScheme(-1); });
    moveDownAction = listMenu->addAction(QStringLiteral("↓ ниже"), this, [this] { moveScheme(1); });
    auto* calendar = added(new QPushButton(QStringLiteral("Календарь")), listColumn);
    // No member keeps this button, so its object name is the way to find it among the children.
    calendar->setObjectName(QStringLiteral("calendarButton"));
    connect(calendar, &QPushButton::clicked, this, &showCalendarWindow);
    editorArea = new QGroupBox(QStringLiteral("Время"));
    layout->addWidget(editorArea, 1, 1);
    layout->setColumnStretch(1, 1);
    // Needs editorArea to exist, so it follows the lines that make and place it.
    buildEditor();
}

void SettingsWindow::buildDialog()
{
    questionFrame = new QFrame(this); // over the window, wherever its page has scrolled
    questionFrame->setFrameShape(QFrame::Box);
    // A child widget paints no background by default, and the page would show through the
    // question.
    questionFrame->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(questionFrame);
    layout->addWidget(new QLabel(QStringLiteral("Внимание!")));
    questionText = added(new QLabel, layout);
    questionText->setWordWrap(true);
    // Otherwise QLabel guesses the format, and a question containing something like a tag could be
    // shown as rich text instead of as written.
    questionText->setTextFormat(Qt::PlainText);
    questionText->setAlignment(Qt::AlignCenter);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    for (QPushButton** button : {&yesButton, &noButton, &cancelButton}) {
        *button = added(new QPushButton, buttons);
        // The caption is read at the click, not here, where the buttons are still blank. One
        // button can thus answer "Нет" to one question and "Не сохранять" to another.
        connect(*button, &QPushButton::clicked, this, [this, b = *button] { answerDialog(b->text()); });
    }
    buttons->addStretch();
    questionFrame->hide();
}

// toggled and valueChanged also fire when the program changes a control, while clicked fires for
// the user's clicks but not for setChecked.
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
    // chooseAutostart gets the settings directly and not through store(), so the check for options
    // merely being shown has to be made here.
    connect(autostartBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!showingSettings_)
            chooseAutostart(settings_, on);
    });
    connect(whiteTextButton, &QRadioButton::clicked, this, &SettingsWindow::whiteTextChosen);
    connect(blackTextButton, &QRadioButton::clicked, this, &SettingsWindow::blackTextChosen);
    // A slider tracks by default, so the handler runs repeatedly during a drag and not just at its
    // end.
    connect(announcementVolumeSlider, &QSlider::valueChanged, this, &SettingsWindow::announcementVolumeChanged);
    connect(musicVolumeSlider, &QSlider::valueChanged, this, &SettingsWindow::musicVolumeChanged);
    connect(columnWidthSlider, &QSlider::valueChanged, this, &SettingsWindow::columnWidthChanged);
    connect(sourceSwitch, &ToggleSwitch::released, this, &SettingsWindow::sourceSwitchReleased);
    connect(addButton, &ClickableImage::clicked, this, &SettingsWindow::addScheme);
    connect(newSchemeEdit, &QLineEdit::returnPressed, this, &SettingsWindow::addScheme);
    // Whatever moves the highlight (either button, arrow keys, the program) shows that scheme, so the
    // editor, "Сохранить" and the list's menu always mean the same scheme. A user's move away from
    // a changed scheme asks first.
    schemeList->installEventFilter(this);
    // Mouse events go to the viewport and key presses to the list itself, so the filter has to
    // watch both.
    schemeList->viewport()->installEventFilter(this);
    connect(schemeList, &QListWidget::currentRowChanged, this, &SettingsWindow::schemeSelected);
    // The position comes in the viewport's coordinates, hence its mapToGlobal. With an empty list
    // there is no current item for the menu to act on, and it stays closed.
    connect(schemeList, &QListWidget::customContextMenuRequested, this, [this](QPoint at) {
        if (listMenu->isEnabled() && schemeList->currentItem())
            listMenu->popup(schemeList->viewport()->mapToGlobal(at));
    });
}

bool SettingsWindow::store(SettingCell cell, const QString& text)
{
    // While the options are being shown this gives true without calling set. If showSettings ticks
    // a box, for example, the box's handler sees a success and nothing is written.
    return showingSettings_ || settings_.set(cell, text);
}

// Making the editor's boxes takes a start-up some milliseconds, for a window that may not be opened
// that day: they are made when it is first opened or shown, before it is first painted.
void SettingsWindow::showEvent(QShowEvent* event)
{
    // A window gets a show event each time it is shown, so buildGridBoxes is called repeatedly and
    // has to do its work the first time only.
    buildGridBoxes();
    QWidget::showEvent(event);
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    // Closing while a question is open answers it with its last answer ("Нет", "Отмена"), as Esc
    // does in a dialog; the window stays.
    if (questionFrame->isVisible()) {
        // ask is still waiting for this answer while the event is handled, so the window must not
        // close under it. A further close is needed once the question is gone.
        answerDialog(lastAnswerOffered());
        event->ignore();
        return;
    }
    // This may open a question itself and wait; a close that arrives meanwhile takes the branch
    // above.
    if (!mayLeaveEditedScheme()) {
        event->ignore();
        return;
    }
    // Runs only after both refusals are past, because it stores the address and puts the selected
    // scheme in force, which must not happen if the window stays open.
    applyOnClose();
    event->accept();
}
