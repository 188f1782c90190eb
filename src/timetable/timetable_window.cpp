// The timetable window: its bar, its panels, the date field and the empty panel's animation.
#include "timetable/timetable_window.h"

#include "ui/screen.h"

#include "server/server_urls.h"
#include "free_rooms/free_rooms_window.h"
#include "timetable/menu_view.h"
#include "timetable/timetable_pictures.h"
#include "ui/clickable_image.h"
#include "ui/clock.h"
#include "ui/escape_closes.h"
#include "ui/fitting_label.h"
#include "ui/text_room.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QTimer>

TimetableWindow* openTimetableWindow = nullptr;

namespace {
const QColor kWhite(0xFFFFFFFF);
const QColor kPlaqueBorder(0xFF9E9E9E);
const QColor kArcGreen(0xFF0DB000);

constexpr int kTopMargin = 10;
constexpr int kBarHeight = 33;
constexpr int kGap = 10;
constexpr int kSpacerWidth = 10;
constexpr int kArcThickness = 20;
constexpr int kSmallestDatePixels = 9;
constexpr int kStripWidth = 280;
constexpr int kNarrowestStrip = 120;

FilledBox* plaque(QWidget* parent, int width)
{
    auto* r = new FilledBox(parent);
    r->setFill(kWhite);
    r->setStroke(kPlaqueBorder);
    r->setCornerRadius(5);
    r->resize(width, kBarHeight);
    return r;
}

FilledBox* spacer(QWidget* parent, int width)
{
    auto* r = new FilledBox(parent);
    r->resize(width, kBarHeight);
    return r;
}

// The bar's texts are small, so that the designed plaque widths hold them.
void useBarFont(QWidget* w, int pixelSize = 11)
{
    QFont font = w->font();
    font.setPixelSize(pixelSize);
    w->setFont(font);
}

// Dark text on the white plaques, whatever the theme's text colour.
void useDarkText(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(pal);
}

QLabel* caption(const QString& text, QWidget* parent, QPoint at)
{
    auto* label = new QLabel(text, parent);
    useBarFont(label);
    useDarkText(label);
    label->move(at);
    label->adjustSize();
    return label;
}

// Places the visible pieces side by side from the left edge at their own widths; hidden pieces
// take no room. The last piece, when `lastTakesRest`, stretches to the right edge.
void closeUpFromLeft(const std::initializer_list<QWidget*>& pieces, int height, int rowWidth, bool lastTakesRest)
{
    int x = 0;
    const QWidget* last = *(pieces.end() - 1);
    for (QWidget* piece : pieces) {
        if (piece->isHidden())
            continue;
        const int width = piece == last && lastTakesRest ? std::max(0, rowWidth - x) : piece->width();
        piece->setGeometry(x, 0, width, height);
        x += width;
    }
}

// Alt+Down and F4 open a date field's picker, as they open a combo box's list.
bool opensPicker(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Down && event.modifiers() == Qt::AltModifier) ||
           (event.key() == Qt::Key_F4 && event.modifiers() == Qt::NoModifier);
}
} // namespace

EmptyPanel::EmptyPanel(QWidget* parent) : FilledBox(parent), picture(new QLabel(this)), note(new QLabel(this))
{
    setFill(kWhite);
    picture->setFixedSize(kEmptyPanelFrameSize);
    note->setTextFormat(Qt::PlainText);
    QPalette pal = note->palette();
    pal.setColor(QPalette::WindowText, Qt::black); // on white whatever the theme
    note->setPalette(pal);
}

void EmptyPanel::setNote(const QString& text)
{
    note->setText(text);
    note->adjustSize();
    resizeEvent(nullptr);
}

void EmptyPanel::showFrame(int number)
{
    if (frames_.empty())
        for (int n = 0; n < kEmptyPanelFrames; ++n)
            frames_.push_back(emptyPanelFrame(n));
    picture->setPixmap(frames_[size_t(number)]);
}

void EmptyPanel::paintEvent(QPaintEvent* event)
{
    FilledBox::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kArcGreen, kArcThickness, Qt::SolidLine, Qt::RoundCap));
    const QPoint centre = picture->geometry().center();
    const int radius = kEmptyPanelFrameSize.height() / 2 + kArcThickness;
    // An open ring around the picture, its gap at the top right.
    p.drawArc(QRect(centre - QPoint(radius, radius), QSize(2 * radius, 2 * radius)), 80 * 16, 280 * 16);
}

void EmptyPanel::resizeEvent(QResizeEvent*)
{
    picture->move(rect().center() - picture->rect().center());
    // Beside the ring when there is room, else along the top of the panel.
    const int ringRight = rect().center().x() + kEmptyPanelFrameSize.height() / 2 + 2 * kArcThickness;
    if (ringRight + note->width() <= width())
        note->move(ringRight, rect().center().y() - note->height() / 2);
    else
        note->move(std::max(0, (width() - note->width()) / 2), 4);
}

TimetableWindow::TimetableWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      animationTimer(new QTimer(this))
{
    openTimetableWindow = this;
    setWindowTitle(QStringLiteral("Расписание Меню Звонки"));
    closeOnEscape(this);
    setAutoFillBackground(true); // the white background
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWhite);
    setPalette(pal);
    buildBar();
    buildPanels();
    resize(927, 480);
    centre();
    keepFrameInScreen(this);
    animationTimer->setInterval(40);
    connect(animationTimer, &QTimer::timeout, this, &TimetableWindow::showNextFrame);
}

void TimetableWindow::buildBar()
{
    bar = new FilledBox(this);
    auto* shadow = new QGraphicsDropShadowEffect(bar);
    shadow->setColor(QColor(0, 0, 0, 77)); // black at opacity 0.3
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(6);
    bar->setGraphicsEffect(shadow);

    dateGap = spacer(bar, kSpacerWidth);
    dateBox = plaque(bar, 137);
    dateCaption = caption(QStringLiteral("дата"), dateBox, {8, 8});
    dateField = new QDateEdit(dateBox);
    dateField->setGeometry(45, 5, 81, 22);
    dateField->setLocale(QLocale::system());
    dateField->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    dateField->setCalendarPopup(true);
    useBarFont(dateField, 10); // a whole date beside the picker's arrow in 81 px
    dateField->setDate(appClock().now().date());
    // A typed date counts once, when the typing ends (Enter or leaving the field), not at each digit.
    dateField->setKeyboardTracking(false);
    connect(dateField, &QDateEdit::dateChanged, this, &TimetableWindow::dateChanged);
    dateField->installEventFilter(this); // for its picker, made when it first opens
    teacherGap = spacer(bar, kSpacerWidth);

    teacherBox = new FilledBox(bar);
    teacherInner = plaque(teacherBox, 232);
    teacherCaption = caption(QStringLiteral("учитель"), teacherInner, {8, 8});
    teacherFilter = new QComboBox(teacherInner);
    teacherFilter->setGeometry(56, 5, 161, 22);
    teacherFilter->setMaxVisibleItems(12);
    // Styles that open the list over the box show every item; the plain list keeps to twelve.
    teacherFilter->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    useBarFont(teacherFilter);
    connect(teacherFilter, &QComboBox::currentIndexChanged, this, &TimetableWindow::teacherChosen);

    statusPlaque = spacer(teacherBox, kStripWidth);
    statusInner = plaque(statusPlaque, kStripWidth - kSpacerWidth);
    statusInner->move(kSpacerWidth, 0);
    statusLabel = new FittingLabel(statusInner);
    statusLabel->setTextFormat(Qt::PlainText);
    statusLabel->setAlignment(Qt::AlignCenter);
    useBarFont(statusLabel);
    useDarkText(statusLabel);

    toolsGap = spacer(teacherBox, kSpacerWidth);
    toolsBox = plaque(teacherBox, 84);
    freeRoomsButton = new ClickableImage(toolsBox);
    freeRoomsButton->setPixmap(freeRoomsPicture());
    freeRoomsButton->setGeometry(kSpacerWidth, 0, 33, 33);
    freeRoomsButton->setToolTip(QStringLiteral("Свободные кабинеты"));
    copyButton = new ClickableImage(toolsBox);
    copyButton->setPixmap(copyPicture());
    copyButton->setGeometry(2 * kSpacerWidth + 33, 0, 22, 33);
    copyButton->setToolTip(QStringLiteral("Копировать в буфер обмена"));
    for (ClickableImage* tool : {freeRoomsButton, copyButton})
        tool->setCursor(Qt::PointingHandCursor);
    connect(freeRoomsButton, &ClickableImage::clicked, this, &TimetableWindow::openFreeRooms);
    connect(copyButton, &ClickableImage::clicked, this, &TimetableWindow::copyTimetable);
}

void TimetableWindow::buildPanels()
{
    timetablePanel = new FilledBox(this);
    timetablePanel->setFill(kWhite);
    timetableGrid = new TimetableGrid(gridCells, timetablePanel);
    connect(timetableGrid, &TimetableGrid::bodyCellClicked, this, &TimetableWindow::gridCellClicked);

    menuPanel = new FilledBox(this);
    menuPanel->setFill(kWhite);
    menuBrowser = new MenuBrowser(menuPanel);

    emptyPanel = new EmptyPanel(this);
    for (FilledBox* panel : {timetablePanel, menuPanel, static_cast<FilledBox*>(emptyPanel)})
        panel->hide();
}

void TimetableWindow::layOutWindow()
{
    bar->setGeometry(0, kTopMargin, width(), kBarHeight);
    const QRect content(0, kTopMargin + kBarHeight + kGap, width(), std::max(0, height() - kTopMargin - kBarHeight - kGap));
    for (FilledBox* panel : {timetablePanel, menuPanel, static_cast<FilledBox*>(emptyPanel)})
        panel->setGeometry(content);
    timetableGrid->setGeometry(timetablePanel->rect());
    menuBrowser->setGeometry(menuPanel->rect());
    placePanels();
}

void TimetableWindow::resizeEvent(QResizeEvent*) { layOutWindow(); }

void TimetableWindow::showEvent(QShowEvent*)
{
    fitDateField();
    placePanels();
}

// The longest date of the field's format takes a smaller font first; a format that still does not fit
// (one with a month name, say) widens the field and its plaque. The field's room is known once shown.
void TimetableWindow::fitDateField()
{
    const auto widestDate = [this] {
        int widest = 0;
        for (int month = 1; month <= 12; ++month) {
            const QString date =
                dateField->locale().toString(QDate(2026, month, 28), dateField->displayFormat());
            widest = std::max(widest, dateField->fontMetrics().horizontalAdvance(date) + 4);
        }
        return widest;
    };
    const int room = textRoom(dateField).room;
    for (int size = dateField->font().pixelSize() - 1; widestDate() > room && size >= kSmallestDatePixels;
         --size)
        useBarFont(dateField, size);
    const int extra = std::max(0, widestDate() - room);
    dateField->resize(dateField->width() + extra, dateField->height());
    dateBox->resize(dateBox->width() + extra, dateBox->height());
}

void TimetableWindow::placePanels()
{
    closeUpFromLeft({dateGap, dateBox, teacherGap, teacherBox}, kBarHeight, bar->width(), true);
    // Where the window cannot be as wide as the bar (a small screen, a large scale), the status
    // strip gives up room so that the tools stay in view; its text shrinks to fit.
    const int others = teacherInner->width() + toolsGap->width() + toolsBox->width();
    const int strip = teacherBox->isHidden() || statusPlaque->isHidden()
                          ? kStripWidth
                          : std::clamp(teacherBox->width() - others, kNarrowestStrip, kStripWidth);
    statusPlaque->resize(strip, kBarHeight);
    statusInner->resize(strip - kSpacerWidth, kBarHeight);
    statusLabel->setGeometry(statusInner->rect().adjusted(4, 0, -4, 0));
    closeUpFromLeft({teacherInner, statusPlaque, toolsGap, toolsBox}, kBarHeight, teacherBox->width(), false);
    // The bar's shadow reaches below it: a plaque hidden or moved must not leave its shadow behind.
    bar->update();
}

void TimetableWindow::showPanel(Panel panel)
{
    timetablePanel->setVisible(panel == Panel::Grid);
    teacherBox->setVisible(panel == Panel::Grid);
    menuPanel->setVisible(panel == Panel::Menu);
    emptyPanel->setVisible(panel == Panel::Empty);
    // The animation runs only while somebody can see it; its frame carries over to the next showing.
    if (panel == Panel::Empty)
        animationTimer->start();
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

void TimetableWindow::centre() { fitIntoScreen(this, QSize(std::max(width(), barWidth()), height()), true); }

int TimetableWindow::barWidth() const
{
    int total = 0;
    for (const QWidget* piece : {dateGap, dateBox, teacherGap})
        total += piece->width();
    if (!teacherBox->isHidden())
        for (const QWidget* piece : {teacherInner, statusPlaque, toolsGap, toolsBox})
            if (!piece->isHidden())
                total += piece == statusPlaque ? kStripWidth : piece->width(); // as designed, not as narrowed
    return total;
}

QString TimetableWindow::dateText() const { return serverFileDate(dateField->date()); }

bool TimetableWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dateField) {
        // The date edit's one later child is its picker window, made at the first opening.
        if (event->type() == QEvent::ChildAdded)
            if (QObject* picker = static_cast<QChildEvent*>(event)->child(); picker->isWidgetType())
                picker->installEventFilter(this);
        if (event->type() == QEvent::KeyPress && opensPicker(*static_cast<QKeyEvent*>(event))) {
            openDatePicker();
            return true;
        }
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

void TimetableWindow::openDatePicker()
{
    QStyleOptionComboBox option;
    option.initFrom(dateField);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPointF arrow =
        dateField->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, dateField).center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, dateField->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(dateField, &press);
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
    if (statusLabel->text() != text)
        statusLabel->setText(text);
}
