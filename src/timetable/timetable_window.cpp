// The timetable window: its bar, its panels, the date field and the empty panel's animation.
#include "timetable/timetable_window.h"

#include "ui/screen.h"

#include "server/server_urls.h"
#include "free_rooms/free_rooms_window.h"
#include "timetable/menu_view.h"
#include "timetable/timetable_pictures.h"
#include "ui/clickable_image.h"
#include "ui/clock.h"
#include "ui/date_picker_keys.h"
#include "ui/escape_closes.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

TimetableWindow* openTimetableWindow = nullptr;

namespace {
const QColor kArcGreen(0xFF0DB000);

constexpr int kGap = 10;
constexpr int kArcThickness = 20;
constexpr int kArcRadius = kEmptyPanelFrameSize.height() / 2 + kArcThickness;

// A plaque of the bar: its pieces side by side, in from its rounded border.
FilledBox* plaque(QWidget* parent, const std::initializer_list<QWidget*>& pieces)
{
    auto* box = new FilledBox(parent);
    box->setCornerRadius(5);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 4, 8, 4);
    for (QWidget* piece : pieces)
        row->addWidget(piece);
    return box;
}

// A text on a plaque, in the colour of texts on the plaque's fill.
QLabel* plaqueText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::Text);
    return label;
}

// The bell status: each line of it on one line where the bar has the room, wrapped where it has not.
class StatusText : public QLabel {
public:
    explicit StatusText(QWidget* parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setForegroundRole(QPalette::Text);
    }
    QSize sizeHint() const override
    {
        const QMargins margins = contentsMargins();
        return fontMetrics().size(0, QString(text()).remove(u'\r')) +
               QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    }
};
} // namespace

EmptyPanel::EmptyPanel(QWidget* parent) : QWidget(parent), picture(new QLabel(this)), note(new QLabel(this))
{
    // The picture's box holds the ring drawn around it.
    const int ringOuter = kArcRadius + kArcThickness / 2;
    picture->setFixedSize(2 * ringOuter, 2 * ringOuter);
    picture->setAlignment(Qt::AlignCenter);
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addWidget(note);
    column->addStretch();
}

void EmptyPanel::setNote(const QString& text) { note->setText(text); }

void EmptyPanel::showFrame(int number)
{
    if (frames_.empty())
        for (int n = 0; n < kEmptyPanelFrames; ++n)
            frames_.push_back(emptyPanelFrame(n));
    picture->setPixmap(frames_[size_t(number)]);
}

void EmptyPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kArcGreen, kArcThickness, Qt::SolidLine, Qt::RoundCap));
    const QPoint centre = picture->geometry().center();
    // An open ring around the picture, its gap at the top right.
    p.drawArc(QRect(centre - QPoint(kArcRadius, kArcRadius), QSize(2 * kArcRadius, 2 * kArcRadius)), 80 * 16,
              280 * 16);
}

TimetableWindow::TimetableWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      animationTimer(new QTimer(this))
{
    openTimetableWindow = this;
    setWindowTitle(QStringLiteral("Расписание Меню Звонки"));
    closeOnEscape(this);
    auto* content = new QVBoxLayout(this);
    content->setContentsMargins(0, kGap, 0, 0);
    content->setSpacing(kGap);
    content->addWidget(buildBar());
    buildPanels(content);
    resize(927, 480);
    fitIntoScreen(this, size(), true);
    keepFrameInScreen(this);
    animationTimer->setInterval(40);
    connect(animationTimer, &QTimer::timeout, this, &TimetableWindow::showNextFrame);
}

QWidget* TimetableWindow::buildBar()
{
    bar = new QWidget(this);
    auto* shadow = new QGraphicsDropShadowEffect(bar);
    shadow->setColor(QColor(0, 0, 0, 77)); // black at opacity 0.3
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(6);
    bar->setGraphicsEffect(shadow);

    dateCaption = plaqueText(QStringLiteral("дата"), bar);
    dateField = new QDateEdit(bar);
    dateField->setLocale(QLocale::system());
    dateField->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    dateField->setCalendarPopup(true);
    dateField->setDate(appClock().now().date());
    // A typed date counts once, when the typing ends (Enter or leaving the field), not at each digit.
    dateField->setKeyboardTracking(false);
    connect(dateField, &QDateEdit::dateChanged, this, &TimetableWindow::dateChanged);
    dateField->installEventFilter(this); // for its picker, made when it first opens
    openPickerOnKeys(dateField);
    dateBox = plaque(bar, {dateCaption, dateField});

    teacherBox = new QWidget(bar);
    teacherCaption = plaqueText(QStringLiteral("учитель"), teacherBox);
    teacherFilter = new QComboBox(teacherBox);
    teacherFilter->setMaxVisibleItems(12);
    teacherFilter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    teacherFilter->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed); // every teacher's name whole
    // Styles that open the list over the box show every item; the plain list keeps to twelve.
    teacherFilter->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    connect(teacherFilter, &QComboBox::currentIndexChanged, this, &TimetableWindow::teacherChosen);
    teacherPlaque = plaque(teacherBox, {teacherCaption, teacherFilter});

    statusLabel = new StatusText(teacherBox);
    statusPlaque = plaque(teacherBox, {statusLabel});

    freeRoomsButton = new ClickableImage(teacherBox);
    freeRoomsButton->setPixmap(freeRoomsPicture());
    freeRoomsButton->setToolTip(QStringLiteral("Свободные кабинеты"));
    copyButton = new ClickableImage(teacherBox);
    copyButton->setPixmap(copyPicture());
    copyButton->setToolTip(QStringLiteral("Копировать в буфер обмена"));
    for (ClickableImage* tool : {freeRoomsButton, copyButton})
        tool->setCursor(Qt::PointingHandCursor);
    connect(freeRoomsButton, &ClickableImage::clicked, this, &TimetableWindow::openFreeRooms);
    connect(copyButton, &ClickableImage::clicked, this, &TimetableWindow::copyTimetable);
    toolsBox = plaque(teacherBox, {freeRoomsButton, copyButton});

    auto* tools = new QHBoxLayout(teacherBox);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(kGap);
    // The plaques keep their height beside a status wrapped on several lines.
    tools->addWidget(teacherPlaque, 0, Qt::AlignVCenter);
    tools->addWidget(statusPlaque, 1);
    tools->addWidget(toolsBox, 0, Qt::AlignVCenter);

    // Hidden plaques take no room; the others close up from the left.
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(kGap, 0, kGap, 0);
    row->setSpacing(kGap);
    row->addWidget(dateBox, 0, Qt::AlignVCenter);
    row->addWidget(teacherBox, 1);
    row->addStretch();
    return bar;
}

void TimetableWindow::buildPanels(QVBoxLayout* content)
{
    timetablePanel = new QWidget(this);
    timetableGrid = new TimetableGrid(gridCells, timetablePanel);
    connect(timetableGrid, &TimetableGrid::bodyCellClicked, this, &TimetableWindow::gridCellClicked);

    menuPanel = new QWidget(this);
    menuBrowser = new MenuBrowser(menuPanel);

    emptyPanel = new EmptyPanel(this);
    for (auto [panel, inside] : {std::pair<QWidget*, QWidget*>{timetablePanel, timetableGrid}, {menuPanel, menuBrowser}}) {
        auto* fill = new QVBoxLayout(panel);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(inside);
    }
    for (QWidget* panel : {timetablePanel, menuPanel, static_cast<QWidget*>(emptyPanel)}) {
        content->addWidget(panel, 1);
        panel->hide();
    }
}

void TimetableWindow::showPanel(Panel panel)
{
    timetablePanel->setVisible(panel == Panel::Grid);
    teacherBox->setVisible(panel == Panel::Grid);
    menuPanel->setVisible(panel == Panel::Menu);
    emptyPanel->setVisible(panel == Panel::Empty);
    // The animation runs only while somebody can see it; its frame carries over to the next showing.
    if (panel == Panel::Empty) {
        emptyPanel->showFrame(nextFrame); // seen at once, not only at the first tick
        animationTimer->start();
    }
    else
        animationTimer->stop();
}

void TimetableWindow::showNextFrame()
{
    emptyPanel->showFrame(nextFrame);
    nextFrame += frameStep;
    if (nextFrame == kEmptyPanelFrames - 1 || nextFrame == 0)
        frameStep = -frameStep;
}

QString TimetableWindow::dateText() const { return serverFileDate(dateField->date()); }

bool TimetableWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dateField) {
        // The date edit's one later child is its picker window, made at the first opening.
        if (event->type() == QEvent::ChildAdded)
            if (QObject* picker = static_cast<QChildEvent*>(event)->child(); picker->isWidgetType())
                picker->installEventFilter(this);
    } else {
        if (event->type() == QEvent::Show)
            datePickerOpened();
        else if (event->type() == QEvent::Hide)
            datePickerClosed();
    }
    return QWidget::eventFilter(watched, event);
}

void TimetableWindow::showDate(const QDate& date)
{
    userChangesDate = false;
    dateField->setDate(date);
    userChangesDate = true;
}

void TimetableWindow::dateChanged()
{
    if (userChangesDate && !datePickerOpen)
        reloadShownPage();
}

void TimetableWindow::datePickerOpened()
{
    datePickerOpen = true;
    dateWhenPickerOpened = dateText();
}

void TimetableWindow::datePickerClosed()
{
    datePickerOpen = false;
    if (userChangesDate && dateText() != dateWhenPickerOpened)
        reloadShownPage();
}

void TimetableWindow::reloadShownPage()
{
    if (madeFreeRoomsWindow)
        madeFreeRoomsWindow->close();
    if (windowTitle().startsWith(u"Меню"))
        loadMenu();
    else if (windowTitle().startsWith(u"Расписание"))
        loadTimetable();
}

void TimetableWindow::windowClosed()
{
    animationTimer->stop();
    if (madeFreeRoomsWindow)
        madeFreeRoomsWindow->close();
}

void TimetableWindow::closeEvent(QCloseEvent* event)
{
    windowClosed();
    event->accept();
}

void TimetableWindow::setStatusText(const QString& text)
{
    if (statusLabel->text() == text)
        return;
    statusLabel->setText(text);
}

void TimetableWindow::keepRoomForBar()
{
    // Window managers do not ask a window how tall it must be at a width: it says so by its minimum.
    const int wrapped = bar->heightForWidth(width()) - bar->minimumSizeHint().height();
    setMinimumHeight(layout()->totalMinimumSize().height() + std::max(0, wrapped));
}

void TimetableWindow::resizeEvent(QResizeEvent* event)
{
    keepRoomForBar();
    // A window grown by its content (a longer status, say) stays on the screen.
    if (isVisible() && !availableArea().contains(frameGeometry()))
        fitIntoScreen(this, size(), false);
    QWidget::resizeEvent(event);
}

bool TimetableWindow::event(QEvent* event)
{
    // The layout has just taken in a change of its pieces (a new status, a plaque shown or hidden).
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest) {
        keepRoomForBar();
        // The bar's shadow reaches beside its plaques: a plaque hidden or moved must not leave its shadow behind.
        bar->update();
    }
    return handled;
}
