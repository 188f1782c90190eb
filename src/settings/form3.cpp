/*
 * Builds the settings window and gives the rest of the program access to the stored settings. The
 * constructor opens the store, builds the three areas of the page, and only then connects the
 * handlers. Reads and writes of a setting go from readCell and writeCell through SchitDan and
 * ZapisDan to the store, which the window owns. Work that only a visible window needs waits for
 * the first showEvent, and closing first settles a question still open in the built-in dialog.
 */
#include "settings/form3.h"

#include "ui/screen.h"

#include "app/form6.h"
#include "app/shared_state.h"
#include "bells/form1.h"
#include "calendar/calendar_window.h"
#include "desktop/about_box.h"
#include "desktop/tray_menu.h"
#include "settings/autostart.h"
#include "settings/settings_store.h"
#include "ui/clock.h"
#include "schemes/editor_images.h"
#include "ui/clickable_image.h"
#include "ui/eliding_combo_box.h"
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
#include <QShortcut>
#include <QSlider>
#include <QTimer>

TForm3* Form3 = nullptr;

namespace {
// The layout is fixed in pixels at this size; on a smaller screen the page scrolls instead of
// being laid out anew.
constexpr int kWidth = 930;
constexpr int kHeight = 740;

QGroupBox* area(const QString& title, QWidget* parent, QRect geometry)
{
    auto* box = new QGroupBox(title, parent);
    box->setGeometry(geometry);
    return box;
}

// Returns the widget in its own type, so that creating, placing and storing a control fit into one
// expression.
template <class T> T* control(T* widget, QRect geometry)
{
    widget->setGeometry(geometry);
    return widget;
}

// The page step equals the single step, so a click beside the handle moves it as far as an arrow
// key does.
QSlider* slider(QWidget* parent, QRect geometry, int min, int max, int step)
{
    auto* s = control(new QSlider(Qt::Horizontal, parent), geometry);
    s->setRange(min, max);
    s->setSingleStep(step);
    s->setPageStep(step);
    return s;
}
} // namespace

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      store_(nullptr)
{
    // Set before anything is built: code called from here on that goes through Form3 finds this
    // window, but not yet its controls.
    Form3 = this;
    setWindowTitle(QStringLiteral("Зорвик 1.0.6 (51223)"));
    page_ = scrolledPage(this);
    // The size has to be fixed before fitIntoScreen, which is given the page's size.
    page_->setFixedSize(kWidth, kHeight);
    fitIntoScreen(this, page_->size(), true);
    keepFrameInScreen(this);

    SettingsStore::provision(adr + u"/data.bcs", adr + u"/data.000");
    store_ = new SettingsStore(adr + u"/data.bcs", adr + u"/data.000");
    // Tries the store again every 2 seconds once it has been started; the constructor itself does
    // not start it.
    settingsLockTimer = new QTimer(this);
    settingsLockTimer->setInterval(2000);
    connect(settingsLockTimer, &QTimer::timeout, this, [this] {
        if (!store_->tryAgain())
            return;
        // Stopped before the load, so that a start of the timer during LoadSetting is not undone
        // here.
        settingsLockTimer->stop();
        LoadSetting();
    });
    tek_spis.clear();
    buildGeneralArea();
    buildOtherArea();
    buildSchemeArea();
    // The handlers come last because they need the controls to exist, and because the starting
    // marks set while building must not reach them like choices of the user.
    connectHandlers();

    for (auto& lesson : shema)
        lesson.fill(QStringLiteral(" "));
    // Qt counts from 1 for Monday to 7 for Sunday; on a Wednesday the hidden label holds "3".
    const int today = appClock().now().date().dayOfWeek();
    Label1 = new QLabel(QString::number(today), page_);
    Label1->hide();
    // Esc closes the window the way its close button does, through FormClose.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // The label's parent is made by buildOtherArea, so this line has to stay after it.
    sLabelFX1 = control(new QLabel(u"сегодня " + TForm1::DenNed(today), Rct_prochee), QRect(11, 700, 220, 24));
}

// The store has no parent that would free it. It goes before the child widgets, which QWidget
// deletes afterwards, so their destruction must not lead to a read or write of a setting.
TForm3::~TForm3() { delete store_; }

// Every rectangle is relative to the control's parent, so moving a group box moves what is in it.
void TForm3::buildGeneralArea()
{
    sGroupBox2 = area(QStringLiteral("Настройки"), page_, QRect(0, 0, 689, 289));

    sGroupBox3 = area(QStringLiteral("Сервер"), sGroupBox2, QRect(8, 23, 192, 93));
    // The edits stand a little right of their designed place, so that "Адрес (IP)" stays whole.
    control(new QLabel(QStringLiteral("Адрес (IP)"), sGroupBox3), QRect(8, 27, 62, 19));
    control(new QLabel(QStringLiteral("Порт"), sGroupBox3), QRect(8, 64, 56, 19));
    sEdit2 = control(new QLineEdit(sGroupBox3), QRect(72, 25, 112, 22));
    sEdit3 = control(new QLineEdit(sGroupBox3), QRect(72, 63, 112, 22));

    sGroupBox4 = area(QString(), sGroupBox2, QRect(8, 128, 192, 71));
    // Serves as the title of the untitled box below: it spans y 118 to 137 and so covers the box's
    // top edge at 128. Its parent is the outer box, so disabling sGroupBox4 leaves the check box
    // usable.
    CheckBox1 = control(new QCheckBox(QStringLiteral("Оповещение"), sGroupBox2), QRect(16, 118, 120, 19));
    sRadioButton3 = control(new QRadioButton(QStringLiteral("Голос"), sGroupBox4), QRect(8, 20, 120, 19));
    sRadioButton4 = control(new QRadioButton(QStringLiteral("Звонок"), sGroupBox4), QRect(8, 42, 120, 19));
    sRadioButton3->setChecked(true);

    sGroupBox1 = area(QStringLiteral("Цвет текста на панели задач"), sGroupBox2, QRect(8, 210, 192, 71));
    sRadioButton1 = control(new QRadioButton(QStringLiteral("Белый"), sGroupBox1), QRect(8, 22, 120, 19));
    sRadioButton2 = control(new QRadioButton(QStringLiteral("Черный"), sGroupBox1), QRect(8, 44, 120, 19));
    // Without auto-exclusion Qt no longer keeps exactly one of the pair marked: both may be
    // unmarked, and marking one does not clear the other. That is left to the code that sets them.
    sRadioButton1->setAutoExclusive(false);
    sRadioButton2->setAutoExclusive(false);

    GroupBox1 = area(QStringLiteral("Загружать расписание"), sGroupBox2, QRect(208, 23, 192, 93));
    control(new QLabel(GroupBox1), QRect(8, 23, 45, 45))->setPixmap(serverPixmap());
    control(new QLabel(GroupBox1), QRect(136, 23, 45, 45))->setPixmap(localPixmap());
    control(new QLabel(QStringLiteral("Сервер"), GroupBox1), QRect(8, 68, 60, 19));
    control(new QLabel(QStringLiteral("Локально"), GroupBox1), QRect(126, 68, 64, 19));
    Rectangle21 = new ToggleSwitch(GroupBox1);
    Rectangle21->move(67, 38);

    GroupBox2 = area(QStringLiteral("Громкость"), sGroupBox2, QRect(208, 124, 192, 94));
    Label14 = control(new QLabel(QStringLiteral("Оповещение - 0"), GroupBox2), QRect(8, 18, 176, 17));
    TrackBar1 = slider(GroupBox2, QRect(8, 35, 176, 19), 0, 100, 1);
    Label15 = control(new QLabel(QStringLiteral("Музыка - 0"), GroupBox2), QRect(8, 58, 176, 17));
    TrackBar2 = slider(GroupBox2, QRect(8, 75, 176, 19), 0, 100, 1);

    Rectangle25 = area(QStringLiteral("Ширина колонок в расписании"), sGroupBox2, QRect(208, 226, 192, 54));
    // The step of 5 holds for keys and clicks beside the handle; dragging can stop at any value
    // between, such as 58.
    TrackBar3 = slider(Rectangle25, QRect(8, 25, 176, 19), 55, 100, 5);

    GroupBox3 = area(QStringLiteral("Звук"), sGroupBox2, QRect(408, 23, 273, 258));
    // Holds the addresses of the member pointers, so that one loop can create the controls of all
    // three moments and store them in their members.
    const struct {
        const char16_t* title;
        QRadioButton** random;
        QRadioButton** selected;
        QComboBox** combo;
        int y;
    } groups[] = {{u"Начало урока", &RadioButton2, &RadioButton1, &ComboBox1, 18},
                  {u"Перемена", &RadioButton4, &RadioButton3, &ComboBox2, 100},
                  {u"Окончание уроков", &RadioButton6, &RadioButton5, &ComboBox3, 180}};
    for (const auto& g : groups) {
        // Radio buttons exclude each other within one parent, so each moment needs a box of its
        // own; in a common box only one of the six could be marked.
        auto* box = area(QString::fromUtf16(g.title), GroupBox3, QRect(8, g.y, 250, 70));
        *g.random = control(new QRadioButton(QStringLiteral("Случайное"), box), QRect(8, 20, 89, 19));
        *g.selected = control(new QRadioButton(QStringLiteral("Выбранное"), box), QRect(8, 40, 92, 19));
        *g.combo = control(new ElidingComboBox(box), QRect(100, 40, 114, 22));
    }
    // The lesson's start begins with the selected file, the break and the end of lessons with a
    // random one.
    RadioButton1->setChecked(true);
    RadioButton4->setChecked(true);
    RadioButton6->setChecked(true);
}

void TForm3::buildOtherArea()
{
    Rct_prochee = area(QStringLiteral("Прочее"), page_, QRect(689, 0, 241, kHeight));
    const QRect box(5, 25, 232, 19);
    int row = 0;
    // Each call takes the next row, so the order of the calls is the order on the screen. The rows
    // are 27 pixels apart: the sixth box starts at 25 + 5 * 27 = 160 and ends at 179. A seventh
    // would reach 206 and overlap the button at 203.
    const auto next = [&](const char16_t* text) {
        return control(new QCheckBox(QString::fromUtf16(text), Rct_prochee), box.translated(0, 27 * row++));
    };
    sCheckBox1 = next(u"Отображать боковую панель");
    CheckBox2 = next(u"Информация на панели задач");
    CheckBox3 = next(u"Музыка во время перемены");
    CheckBox4 = next(u"Есть нулевой урок");
    CheckBox7 = next(u"Перемена вместо окончания уроков");
    CheckBox5 = next(u"Автозапуск");
    ButtonAbout = control(new QPushButton(QStringLiteral("О программе"), Rct_prochee), QRect(5, 203, 224, 28));
    ButtonExit = control(new QPushButton(QStringLiteral("Выход"), Rct_prochee), QRect(5, 237, 224, 28));
    soundOutput = control(new SoundOutputBox(Rct_prochee), QRect(5, 275, 232, 130));
    // Both targets are free functions; passing the window as context ends the connections when it
    // is destroyed.
    connect(ButtonAbout, &QPushButton::clicked, this, &showAbout);
    connect(ButtonExit, &QPushButton::clicked, this, &endProgram);
}

void TForm3::buildSchemeArea()
{
    sGroupBox5 = area(QStringLiteral("Расписание звонков"), page_, QRect(0, 289, 641, 451));
    CheckBox6 = control(new QCheckBox(QStringLiteral("Проигрывать схемы по порядку"), sGroupBox5),
                        QRect(8, 20, 240, 19));
    control(new QLabel(QStringLiteral("Схемы звонков"), sGroupBox5), QRect(8, 44, 180, 19));
    sListView2 = control(new QListWidget(sGroupBox5), QRect(8, 64, 180, 300));
    // The list opens no menu by itself but emits customContextMenuRequested, which connectHandlers
    // answers with PopupMenu3.
    sListView2->setContextMenuPolicy(Qt::CustomContextMenu);
    sEdit6 = control(new QLineEdit(sGroupBox5), QRect(8, 372, 150, 24));
    sEdit6->setPlaceholderText(QStringLiteral("Новое расписание"));
    Image4 = control(new ClickableImage(sGroupBox5), QRect(164, 372, 24, 24));
    Image4->setPixmap(addSchemePixmap());
    Image4->setToolTip(QStringLiteral("Добавить"));
    PopupMenu3 = new QMenu(this);
    E1 = PopupMenu3->addAction(QStringLiteral("Удалить"), this, &TForm3::E1Click);
    // The argument is the direction of the move in the list: -1 towards the top, 1 towards the
    // bottom.
    MenuItem8 = PopupMenu3->addAction(QStringLiteral("↑ выше"), this, [this] { MenuItem8Click(-1); });
    MenuItem9 = PopupMenu3->addAction(QStringLiteral("↓ ниже"), this, [this] { MenuItem8Click(1); });
    auto* calendar = control(new QPushButton(QStringLiteral("Календарь"), sGroupBox5), QRect(8, 404, 180, 28));
    // No member points to this button; the object name lets findChild reach it.
    calendar->setObjectName(QStringLiteral("calendarButton"));
    connect(calendar, &QPushButton::clicked, this, &showCalendarWindow);
    // Below the check box above the list, whose text reaches into the editor's column.
    sGroupBox6 = area(QStringLiteral("Время"), sGroupBox5, QRect(196, 44, 437, 401));
    buildEditor();
    buildDialog();
}

// The question is a frame inside the window and does not stop the program as a modal dialog would.
// The answer arrives later through answerDialog, from one of the two buttons or from closeEvent.
void TForm3::buildDialog()
{
    Rct_soobDlg = new QFrame(this); // over the window, wherever its page has scrolled
    Rct_soobDlg->setFrameShape(QFrame::Box);
    Rct_soobDlg->setAutoFillBackground(true);
    Rct_soobDlg->resize(297, 148);
    control(new QLabel(QStringLiteral("Внимание!"), Rct_soobDlg), QRect(10, 8, 277, 20));
    LabelSoob1 = control(new QLabel(Rct_soobDlg), QRect(10, 30, 277, 70));
    LabelSoob1->setWordWrap(true);
    // A scheme name or an error text containing "<" is shown as it stands instead of being read as
    // markup.
    LabelSoob1->setTextFormat(Qt::PlainText);
    LabelSoob1->setAlignment(Qt::AlignCenter);
    ButtonSoob1 = control(new QPushButton(QStringLiteral("Да"), Rct_soobDlg), QRect(50, 108, 90, 28));
    ButtonSoob2 = control(new QPushButton(QStringLiteral("Нет"), Rct_soobDlg), QRect(157, 108, 90, 28));
    for (QPushButton* button : {ButtonSoob1, ButtonSoob2})
        button->setAutoDefault(true); // Enter answers with the focused button
    connect(ButtonSoob1, &QPushButton::clicked, this, [this] { answerDialog(QStringLiteral("Да")); });
    connect(ButtonSoob2, &QPushButton::clicked, this, [this] { answerDialog(QStringLiteral("Нет")); });
    // A child made before its window is shown would appear together with it unless hidden
    // explicitly.
    Rct_soobDlg->hide();
}

void TForm3::connectHandlers()
{
    // toggled is also emitted when the program sets the box, for example during a load, so these
    // handlers do not run for the user's clicks alone.
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm3::CheckBox1Change);
    setUpSoundOptions();
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm3::CheckBox2Change);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm3::CheckBox3Change);
    connect(CheckBox4, &QCheckBox::toggled, this, &TForm3::CheckBox4Change);
    connect(CheckBox6, &QCheckBox::toggled, this, &TForm3::CheckBox6Change);
    connect(CheckBox7, &QCheckBox::toggled, this, &TForm3::CheckBox7Change);
    connect(sCheckBox1, &QCheckBox::toggled, this, &TForm3::sCheckBox1Change);
    connectAutostartOption(*this);
    // clicked, unlike toggled, comes only from a click and not from setChecked, so the program can
    // mark either colour without running these handlers.
    connect(sRadioButton1, &QRadioButton::clicked, this, &TForm3::sRadioButton1Click);
    connect(sRadioButton2, &QRadioButton::clicked, this, &TForm3::sRadioButton2Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm3::TrackBar1Change);
    connect(TrackBar2, &QSlider::valueChanged, this, &TForm3::TrackBar2Change);
    connect(TrackBar3, &QSlider::valueChanged, this, &TForm3::TrackBar3Change);
    connect(Rectangle21, &ToggleSwitch::released, this, &TForm3::Rectangle21MouseUp);
    connect(Image4, &ClickableImage::clicked, this, &TForm3::Image4Click);
    connect(sEdit6, &QLineEdit::returnPressed, this, &TForm3::Image4Click);
    // Needed beside the connection below: a click on the row that is already current changes no
    // row and arrives only here. A click on another row runs the handler twice.
    connect(sListView2, &QListWidget::itemClicked, this, &TForm3::ListView2Click);
    // Whatever moves the highlight (right button, arrow keys, the program) shows that scheme, so the
    // editor, "Сохранить" and the list's menu always mean the same scheme.
    connect(sListView2, &QListWidget::currentRowChanged, this, &TForm3::ListView2Click);
    // Qt runs the slots of one signal in the order they were connected, so where a control has a
    // handler above, that one finishes before the options go to the engine.
    connectBellOptions();
    // The menu stays closed without a current scheme for its actions to work on. The position
    // comes in the coordinates of the viewport, not of the list's frame, hence the mapping through
    // the viewport.
    connect(sListView2, &QListWidget::customContextMenuRequested, this, [this](QPoint at) {
        if (PopupMenu3->isEnabled() && sListView2->currentItem())
            PopupMenu3->popup(sListView2->viewport()->mapToGlobal(at));
    });
}

// Takes the column first and the table second, the reverse of ZapisDan. All the parameters are
// strings, so the compiler does not notice a swap.
QString TForm3::SchitDan(const QString& pole, const QString& tbl, const QString& id)
{
    return store_->read(pole, tbl, id);
}

// Takes table, column, value and row id. False means the value was not stored, even where no
// message was shown because the load met a lock; callers have to go by the result.
bool TForm3::ZapisDan(const QString& tbl, const QString& stlb, const QString& dan, const QString& id)
{
    const auto error = store_->write(tbl, stlb, dan, id);
    // A lock met by the load is told once, when the load ends.
    if (error && !(loadingSettings_ && store_->isLocked()))
        showMessage(u"Не удалось сохранить настройку в файл data.bcs:\r\n" + *error);
    return !error;
}

// A cell is a column and a row id of the table Setting; the store takes the id as text.
QString TForm3::readCell(SettingCell cell)
{
    return SchitDan(QString::fromLatin1(cell.column), QStringLiteral("Setting"), QString::number(cell.id));
}

// False as from ZapisDan; a caller such as DejstvSwitch then leaves the old state in force.
bool TForm3::writeCell(SettingCell cell, const QString& value)
{
    return ZapisDan(QStringLiteral("Setting"), QString::fromLatin1(cell.column), value, QString::number(cell.id));
}

// Measuring every text of the window and making the editor's boxes take a start-up some
// milliseconds, for a window that may not be opened that day: both are done when it is first shown,
// before it is first painted.
void TForm3::showEvent(QShowEvent* event)
{
    if (!shownBefore_) {
        // The boxes come before the shrinking, so that their texts are measured too. The flag is
        // needed because a show event arrives each time the window is opened again.
        buildGridBoxes();
        shrinkTextsToFit(this);
        shownBefore_ = true;
    }
    QWidget::showEvent(event);
}

void TForm3::closeEvent(QCloseEvent* event)
{
    // A question still open is answered "Нет" when the window goes away.
    if (Rct_soobDlg->isVisible())
        answerDialog(QStringLiteral("Нет"));
    // Runs after the open question has been answered, so FormClose never finds one still waiting.
    FormClose();
    event->accept();
}
