// The timetable window: its bar, its panels, the date field and the empty panel's animation.
#include "timetable/form2.h"

#include "ui/screen.h"

#include "app/shared_state.h"
#include "server/server_urls.h"
#include "timetable/form7.h"
#include "timetable/menu_view.h"
#include "timetable/timetable_pictures.h"
#include "ui/clickable_image.h"
#include "ui/clock.h"
#include "ui/fitting_label.h"
#include "ui/text_room.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QTimer>

TForm2* Form2 = nullptr;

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

TRectangle* plaque(QWidget* parent, int width)
{
    auto* r = new TRectangle(parent);
    r->setFill(kWhite);
    r->setStroke(kPlaqueBorder);
    r->setCornerRadius(5);
    r->resize(width, kBarHeight);
    return r;
}

TRectangle* spacer(QWidget* parent, int width)
{
    auto* r = new TRectangle(parent);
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
} // namespace

EmptyPanel::EmptyPanel(QWidget* parent) : TRectangle(parent), Image1(new QLabel(this)), note(new QLabel(this))
{
    setFill(kWhite);
    Image1->setFixedSize(kEmptyPanelFrameSize);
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
    Image1->setPixmap(frames_[size_t(number)]);
}

void EmptyPanel::paintEvent(QPaintEvent* event)
{
    TRectangle::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kArcGreen, kArcThickness, Qt::SolidLine, Qt::RoundCap));
    const QPoint centre = Image1->geometry().center();
    const int radius = kEmptyPanelFrameSize.height() / 2 + kArcThickness;
    // An open ring around the picture, its gap at the top right.
    p.drawArc(QRect(centre - QPoint(radius, radius), QSize(2 * radius, 2 * radius)), 80 * 16, 280 * 16);
}

void EmptyPanel::resizeEvent(QResizeEvent*)
{
    Image1->move(rect().center() - Image1->rect().center());
    // Beside the ring when there is room, else along the top of the panel.
    const int ringRight = rect().center().x() + kEmptyPanelFrameSize.height() / 2 + 2 * kArcThickness;
    if (ringRight + note->width() <= width())
        note->move(ringRight, rect().center().y() - note->height() / 2);
    else
        note->move(std::max(0, (width() - note->width()) / 2), 4);
}

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      Timer1(new QTimer(this))
{
    Form2 = this;
    setWindowTitle(QStringLiteral("Расписание Меню Звонки"));
    setAutoFillBackground(true); // the white background
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWhite);
    setPalette(pal);
    buildBar();
    buildPanels();
    resize(927, 480);
    centre();
    keepFrameInScreen(this);
    Timer1->setInterval(40);
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
}

void TForm2::buildBar()
{
    Rct_top = new TRectangle(this);
    auto* shadow = new QGraphicsDropShadowEffect(Rct_top);
    shadow->setColor(QColor(0, 0, 0, 77)); // black at opacity 0.3
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(6);
    Rct_top->setGraphicsEffect(shadow);

    Rct_prosl_1 = spacer(Rct_top, kSpacerWidth);
    Rct_dat = plaque(Rct_top, 137);
    Label1 = caption(QStringLiteral("дата"), Rct_dat, {8, 8});
    DateEdit1 = new QDateEdit(Rct_dat);
    DateEdit1->setGeometry(45, 5, 81, 22);
    DateEdit1->setLocale(QLocale::system());
    DateEdit1->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    DateEdit1->setCalendarPopup(true);
    useBarFont(DateEdit1, 10); // a whole date beside the picker's arrow in 81 px
    DateEdit1->setDate(appClock().now().date());
    DateEdit1->installEventFilter(this); // for its picker, made when it first opens
    Rct_prosl_2 = spacer(Rct_top, kSpacerWidth);

    Rct_uch = new TRectangle(Rct_top);
    Rectangle1 = plaque(Rct_uch, 232);
    Label2 = caption(QStringLiteral("учитель"), Rectangle1, {8, 8});
    ComboBox1 = new QComboBox(Rectangle1);
    ComboBox1->setGeometry(56, 5, 161, 22);
    ComboBox1->setMaxVisibleItems(12);
    // Styles that open the list over the box show every item; the plain list keeps to twelve.
    ComboBox1->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    useBarFont(ComboBox1);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm2::ComboBox1Change);

    Rectangle3 = spacer(Rct_uch, kStripWidth);
    Rectangle33 = plaque(Rectangle3, kStripWidth - kSpacerWidth);
    Rectangle33->move(kSpacerWidth, 0);
    Label3 = new FittingLabel(Rectangle33);
    Label3->setTextFormat(Qt::PlainText);
    Label3->setAlignment(Qt::AlignCenter);
    useBarFont(Label3);
    useDarkText(Label3);

    Rct_prosl_4 = spacer(Rct_uch, kSpacerWidth);
    Rectangle5 = plaque(Rct_uch, 84);
    Image2 = new ClickableImage(Rectangle5);
    Image2->setPixmap(freeRoomsPicture());
    Image2->setGeometry(kSpacerWidth, 0, 33, 33);
    Image2->setToolTip(QStringLiteral("Свободные кабинеты"));
    Image9 = new ClickableImage(Rectangle5);
    Image9->setPixmap(copyPicture());
    Image9->setGeometry(2 * kSpacerWidth + 33, 0, 22, 33);
    Image9->setToolTip(QStringLiteral("Копировать в буфер обмена"));
    for (ClickableImage* tool : {Image2, Image9})
        tool->setCursor(Qt::PointingHandCursor);
    connect(Image2, &ClickableImage::clicked, this, &TForm2::Image2Click);
    connect(Image9, &ClickableImage::clicked, this, &TForm2::Image9Click);
}

void TForm2::buildPanels()
{
    Rct_rasp = new TRectangle(this);
    Rct_rasp->setFill(kWhite);
    ScrollBox1 = new TimetableGrid(rasp, Rct_rasp);
    connect(ScrollBox1, &TimetableGrid::bodyCellClicked, this, &TForm2::RaspRctClick);

    Rct_menu = new TRectangle(this);
    Rct_menu->setFill(kWhite);
    WebBrowser1 = new MenuBrowser(Rct_menu);

    Rct_osh = new EmptyPanel(this);
    for (TRectangle* panel : {Rct_rasp, Rct_menu, static_cast<TRectangle*>(Rct_osh)})
        panel->hide();
}

void TForm2::layOutWindow()
{
    Rct_top->setGeometry(0, kTopMargin, width(), kBarHeight);
    const QRect content(0, kTopMargin + kBarHeight + kGap, width(), std::max(0, height() - kTopMargin - kBarHeight - kGap));
    for (TRectangle* panel : {Rct_rasp, Rct_menu, static_cast<TRectangle*>(Rct_osh)})
        panel->setGeometry(content);
    ScrollBox1->setGeometry(Rct_rasp->rect());
    WebBrowser1->setGeometry(Rct_menu->rect());
    KoordPlashek();
}

void TForm2::resizeEvent(QResizeEvent*) { layOutWindow(); }

void TForm2::showEvent(QShowEvent*)
{
    fitDateField();
    KoordPlashek();
}

// The longest date of the field's format takes a smaller font first; a format that still does not fit
// (one with a month name, say) widens the field and its plaque. The field's room is known once shown.
void TForm2::fitDateField()
{
    const auto widestDate = [this] {
        int widest = 0;
        for (int month = 1; month <= 12; ++month) {
            const QString date =
                DateEdit1->locale().toString(QDate(2026, month, 28), DateEdit1->displayFormat());
            widest = std::max(widest, DateEdit1->fontMetrics().horizontalAdvance(date) + 4);
        }
        return widest;
    };
    const int room = textRoom(DateEdit1).room;
    for (int size = DateEdit1->font().pixelSize() - 1; widestDate() > room && size >= kSmallestDatePixels;
         --size)
        useBarFont(DateEdit1, size);
    const int extra = std::max(0, widestDate() - room);
    DateEdit1->resize(DateEdit1->width() + extra, DateEdit1->height());
    Rct_dat->resize(Rct_dat->width() + extra, Rct_dat->height());
}

void TForm2::KoordPlashek()
{
    closeUpFromLeft({Rct_prosl_1, Rct_dat, Rct_prosl_2, Rct_uch}, kBarHeight, Rct_top->width(), true);
    // Where the window cannot be as wide as the bar (a small screen, a large scale), the status
    // strip gives up room so that the tools stay in view; its text shrinks to fit.
    const int others = Rectangle1->width() + Rct_prosl_4->width() + Rectangle5->width();
    const int strip = Rct_uch->isHidden() || Rectangle3->isHidden()
                          ? kStripWidth
                          : std::clamp(Rct_uch->width() - others, kNarrowestStrip, kStripWidth);
    Rectangle3->resize(strip, kBarHeight);
    Rectangle33->resize(strip - kSpacerWidth, kBarHeight);
    Label3->setGeometry(Rectangle33->rect().adjusted(4, 0, -4, 0));
    closeUpFromLeft({Rectangle1, Rectangle3, Rct_prosl_4, Rectangle5}, kBarHeight, Rct_uch->width(), false);
    // The bar's shadow reaches below it: a plaque hidden or moved must not leave its shadow behind.
    Rct_top->update();
}

void TForm2::showPanel(Panel panel)
{
    Rct_rasp->setVisible(panel == Panel::Grid);
    Rct_uch->setVisible(panel == Panel::Grid);
    Rct_menu->setVisible(panel == Panel::Menu);
    Rct_osh->setVisible(panel == Panel::Empty);
    // The animation runs only while somebody can see it; its frame carries over to the next showing.
    if (panel == Panel::Empty)
        Timer1->start();
    else
        Timer1->stop();
}

void TForm2::Timer1Timer()
{
    Rct_osh->showFrame(kart);
    kart += napr_kart;
    if (kart == kEmptyPanelFrames - 1 || kart == 0)
        napr_kart = -napr_kart;
}

void TForm2::centre() { fitIntoScreen(this, QSize(std::max(width(), barWidth()), height()), true); }

int TForm2::barWidth() const
{
    int total = 0;
    for (const QWidget* piece : {Rct_prosl_1, Rct_dat, Rct_prosl_2})
        total += piece->width();
    if (!Rct_uch->isHidden())
        for (const QWidget* piece : {Rectangle1, Rectangle3, Rct_prosl_4, Rectangle5})
            if (!piece->isHidden())
                total += piece == Rectangle3 ? kStripWidth : piece->width(); // as designed, not as narrowed
    return total;
}

QString TForm2::dateText() const { return serverFileDate(DateEdit1->date()); }

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DateEdit1) {
        // The date edit's one later child is its picker window, made at the first opening.
        if (event->type() == QEvent::ChildAdded)
            if (QObject* picker = static_cast<QChildEvent*>(event)->child(); picker->isWidgetType())
                picker->installEventFilter(this);
    } else {
        if (event->type() == QEvent::Show)
            DateEdit1OpenPicker();
        else if (event->type() == QEvent::Hide)
            DateEdit1ClosePicker();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::DateEdit1OpenPicker() { vibr_dat = dateText(); }

void TForm2::DateEdit1ClosePicker()
{
    if (dat_vibor != 1 || dateText() == vibr_dat)
        return;
    if (Form7)
        Form7->close();
    if (windowTitle().startsWith(u"Меню"))
        LoadMenu();
    else if (windowTitle().startsWith(u"Расписание"))
        LoadRasp();
}

void TForm2::FormClose()
{
    Timer1->stop();
    if (Form7)
        Form7->close();
}

void TForm2::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TForm2::setStatusText(const QString& text)
{
    if (Label3->text() != text)
        Label3->setText(text);
}
