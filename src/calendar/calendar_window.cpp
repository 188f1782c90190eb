/*
 * Shows the calendar of bellEngine and edits it through the file. showCalendar() copies the
 * engine's exceptions into shown_, sorted, and fills the list from it, so a list row is also an
 * index into shown_. A click on the month or a list row loads the edit fields; the buttons turn
 * those fields into an exception, put it into a copy of shown_ and hand the copy to save(). After
 * a successful write the engine reads the file again, and its calendarChanged signal refreshes the
 * window.
 */
#include "calendar/calendar_window.h"

#include "ui/user_message.h"
#include "bells/bell_engine.h"
#include "ui/atomic_file.h"
#include "ui/clock.h"
#include "ui/code_page.h"
#include "ui/date_picker_keys.h"
#include "ui/escape_closes.h"
#include "ui/hidden_window.h"
#include "ui/readable_colour.h"
#include "ui/screen.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Null until showCalendarWindow() first needs the window.
CalendarWindow* window = nullptr;

const QColor kNoBellsColour(0xf4, 0xc0, 0xbd);
const QColor kSchemeColour(0xc4, 0xda, 0xf6);
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

QLabel* legend(QWidget* parent, const QColor& colour, const QString& text)
{
    auto* label = new QLabel(text, parent);
    // A label normally paints no background; with this it fills itself with the palette's Window
    // colour set below.
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignCenter);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::black); // on the light colour whatever the theme's text colour
    label->setPalette(p);
    return label;
}

// Also the tooltip of a marked day. A period of one day, where from equals to, shows a single
// date; a comment goes on a second line.
QString rowText(const CalendarException& e)
{
    QString text = e.from.toString(kDateFormat);
    if (e.to != e.from)
        text += u" – " + e.to.toString(kDateFormat);
    text += u"   " + (e.noBells() ? QStringLiteral("без звонков") : QString(u"по схеме «" + e.scheme + u'»'));
    if (!e.comment.isEmpty())
        text += u'\n' + e.comment;
    return text;
}

// The comment is shown only for a day the calendar changes; an ordinary day gets the fixed text.
QString todayText(const CalendarDay& day)
{
    const QString comment = day.comment.isEmpty() ? QString() : QString(u" (" + day.comment + u')');
    switch (day.kind) {
    case CalendarDay::NoBells:
        return u"Сегодня звонков нет" + comment;
    case CalendarDay::Scheme:
        return u"Сегодня звонки по схеме «" + day.scheme + u'»' + comment;
    default:
        return QStringLiteral("Сегодня обычный день: звонки по схеме дня недели");
    }
}

// Used with a stable sort, so exceptions that begin on the same day keep their relative order.
bool byFirstDay(const CalendarException& a, const CalendarException& b) { return a.from < b.from; }
} // namespace

// bellEngine must exist before the window is made, as its signal is connected here. The fields,
// list and marks stay unfilled until showCalendar() runs.
CalendarWindow::CalendarWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Календарь звонков"));
    closeOnEscape(this);
    todayLabel = new QLabel(this);
    todayLabel->setTextFormat(Qt::PlainText);
    month = new QCalendarWidget(this);
    month->setGridVisible(true);
    month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    month->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    month->setFirstDayOfWeek(Qt::Monday);
    markWeekend();
    auto* legends = new QHBoxLayout;
    legends->addWidget(legend(this, kNoBellsColour, QStringLiteral("без звонков")));
    legends->addWidget(legend(this, kSchemeColour, QStringLiteral("другая схема")));
    list = new QListWidget(this);
    list->setWordWrap(true);
    list->setAlternatingRowColors(true); // an exception takes two lines with its comment
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    fromEdit = new QDateEdit(this);
    toEdit = new QDateEdit(this);
    for (QDateEdit* edit : {fromEdit, toEdit}) {
        edit->setDisplayFormat(kDateFormat);
        edit->setCalendarPopup(true);
        openPickerOnKeys(edit);
    }
    kindBox = new QComboBox(this);
    kindBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    kindBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed); // every scheme's name whole
    commentEdit = new QLineEdit(this);
    commentEdit->setPlaceholderText(QStringLiteral("Комментарий"));
    addButton = new QPushButton(QStringLiteral("Добавить"), this);
    changeButton = new QPushButton(QStringLiteral("Изменить"), this);
    removeButton = new QPushButton(QStringLiteral("Удалить"), this);
    // Enter on a focused button presses that button; elsewhere it does the window's default.
    for (QPushButton* button : {addButton, changeButton, removeButton})
        button->setAutoDefault(true);
    serverLabel = new QLabel(QStringLiteral("Календарь приходит с сервера и здесь не меняется"), this);
    serverLabel->setWordWrap(true);
    // Comes after the widgets are made, because layOut() places them through their member
    // pointers.
    layOut(legends);

    connect(month, &QCalendarWidget::currentPageChanged, this, &CalendarWindow::markMonth);
    connect(month, &QCalendarWidget::clicked, this, &CalendarWindow::dateClicked);
    connect(list, &QListWidget::currentRowChanged, this, &CalendarWindow::rowChosen);
    // Moving the first day past the last one pulls the last along: with both on the 3rd, choosing
    // the 10th sets both to the 10th. Moving it earlier leaves the last day alone, which makes a
    // longer period. An end set before the start is not corrected here but refused by
    // typedException().
    connect(fromEdit, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (toEdit->date() < d)
            toEdit->setDate(d);
    });
    connect(addButton, &QPushButton::clicked, this, &CalendarWindow::addException);
    connect(changeButton, &QPushButton::clicked, this, &CalendarWindow::changeException);
    connect(removeButton, &QPushButton::clicked, this, &CalendarWindow::removeException);
    connect(bellEngine, &BellEngine::calendarChanged, this, &CalendarWindow::showCalendar);
}

void CalendarWindow::layOut(QLayout* legends)
{
    auto* monthColumn = new QVBoxLayout;
    monthColumn->addWidget(month);
    monthColumn->addLayout(legends);
    auto* views = new QHBoxLayout;
    views->addLayout(monthColumn);
    // The list alone has a stretch factor in this row, so spare width goes to it and not to the
    // month.
    views->addWidget(list, 1);

    // The days on one line, what they are on the next: both hold long texts of their own.
    auto* days = new QHBoxLayout;
    days->addWidget(new QLabel(QStringLiteral("С"), this));
    days->addWidget(fromEdit);
    days->addWidget(new QLabel(QStringLiteral("по"), this));
    days->addWidget(toEdit);
    days->addStretch();
    auto* kind = new QHBoxLayout;
    kind->addWidget(kindBox);
    kind->addWidget(commentEdit, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {addButton, changeButton, removeButton})
        buttons->addWidget(button);
    buttons->addWidget(serverLabel, 1);

    // Being built on the window, this layout takes over the nested ones, which were made without a
    // parent. Inside this method its name hides the file's `window` pointer.
    auto* window = new QVBoxLayout(this);
    window->addWidget(todayLabel);
    window->addLayout(views, 1);
    window->addLayout(days);
    window->addLayout(kind);
    window->addLayout(buttons);
}

// Saturday and Sunday in red, as readable on the month's cells as its other days.
void CalendarWindow::markWeekend()
{
    QTextCharFormat weekend;
    const QPalette& palette = this->palette(); // the month's, which is told of a change after the window
    weekend.setForeground(readableOn(Qt::red, palette.color(QPalette::Base), palette.color(QPalette::Text)));
    for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        month->setWeekdayTextFormat(day, weekend);
}

// The weekend red is computed from the palette's colours, so a change of theme has to compute it
// again.
void CalendarWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        markWeekend();
    QWidget::changeEvent(event);
}

void CalendarWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter in a field that does not take it itself adds the exception typed, or changes the one chosen.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // click() does nothing on a disabled button, so Enter changes nothing while the calendar
        // comes from the server.
        if (list->currentRow() >= 0)
            changeButton->click();
        else
            addButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CalendarWindow::showCalendar()
{
    const bool local = bellEngine->localSource();
    // Sorted before the list is filled: rowChosen(), changeException() and removeException() use
    // the row number directly as an index into shown_.
    shown_ = bellEngine->calendar().exceptions;
    std::stable_sort(shown_.begin(), shown_.end(), byFirstDay);
    list->clear();
    for (const CalendarException& e : std::as_const(shown_))
        list->addItem(rowText(e));

    kindBox->clear();
    // The item's data, not its text, is what typedException() stores as the scheme; for this item
    // it is empty.
    kindBox->addItem(QStringLiteral("Без звонков"), QString());
    // A name with ";" could not be told apart from the comment in the file.
    for (const QString& name : std::as_const(bellEngine->schemeNames()))
        if (!name.contains(u';'))
            kindBox->addItem(u"По схеме «" + name + u'»', name);

    // The month and the list stay enabled, so the server's calendar can still be browsed; choosing
    // a row then fills the disabled fields.
    for (QWidget* w : std::initializer_list<QWidget*>{fromEdit, toEdit, kindBox, commentEdit, addButton, changeButton,
                                                      removeButton})
        w->setEnabled(local);
    serverLabel->setVisible(!local);
    todayLabel->setText(todayText(bellEngine->calendarDay()));
    markMonth();
}

void CalendarWindow::markMonth()
{
    // A null date clears the formats of all dates. Without this, the days of a removed or
    // shortened exception would keep their colour.
    month->setDateTextFormat(QDate(), QTextCharFormat());
    // The page shows up to six weeks around its month.
    const QDate first = QDate(month->yearShown(), month->monthShown(), 1).addDays(-7);
    // For May the loop runs from 24 April to 12 June, which covers the neighbouring months' days
    // on the page wherever the 1st falls in the week.
    const QDate last = first.addDays(7 * 7);
    const QList<CalendarException>& all = bellEngine->calendar().exceptions;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        const CalendarException* e = exceptionOn(all, d);
        if (!e)
            continue;
        QTextCharFormat f;
        f.setBackground(e->noBells() ? kNoBellsColour : kSchemeColour);
        // Both marking colours are light, so the text is black under any theme; on a marked
        // Saturday or Sunday this replaces the weekend red.
        f.setForeground(QColor(Qt::black));
        f.setFontWeight(QFont::Bold);
        f.setToolTip(rowText(*e));
        month->setDateTextFormat(d, f);
    }
}

void CalendarWindow::dateClicked(const QDate& date)
{
    // The search runs over shown_ and not the engine's own list, so that the distance of the found
    // element from the start of shown_ is its row in the list.
    if (const CalendarException* covering = exceptionOn(shown_, date)) {
        const int row = int(covering - shown_.constData());
        list->setCurrentRow(row);
        rowChosen(row); // also when it was the current row already, for what was typed over it
        return;
    }
    // With no row current, Enter adds a new exception for the clicked day instead of changing the
    // one chosen before. The kind and the comment stay as they were.
    list->setCurrentRow(-1);
    fromEdit->setDate(date);
    toEdit->setDate(date);
}

void CalendarWindow::rowChosen(int row)
{
    // Row -1 arrives when dateClicked() drops the selection; the fields then keep their contents.
    if (row < 0 || row >= shown_.size())
        return;
    const CalendarException& e = shown_[row];
    fromEdit->setDate(e.from);
    toEdit->setDate(e.to);
    int kind = kindBox->findData(e.scheme);
    // A scheme that the box does not offer gets an entry of its own, so that changing only the
    // dates or the comment does not switch the exception to another scheme. The entry carries the
    // name as data, so choosing the row again finds it and adds no second one; showCalendar()
    // drops it when it refills the box.
    if (kind < 0) {
        kindBox->addItem(u"По схеме «" + e.scheme + u"» (нет в списке)", e.scheme);
        kind = kindBox->count() - 1;
    }
    kindBox->setCurrentIndex(kind);
    commentEdit->setText(e.comment);
    // The month's clicked signal comes from the mouse, so selecting the date here does not lead
    // back into dateClicked().
    month->setSelectedDate(e.from);
}

// Reads the edit fields; an empty result means the user has already been told why, so callers just
// return. Equal first and last days are accepted as a single day. simplified() trims the comment
// and collapses runs of spaces, so one made of spaces counts as no comment.
std::optional<CalendarException> CalendarWindow::typedException() const
{
    CalendarException e{fromEdit->date(), toEdit->date(), kindBox->currentData().toString(),
                        commentEdit->text().simplified()};
    if (e.to < e.from) {
        tellUser(QStringLiteral("Последний день периода раньше первого."));
        return std::nullopt;
    }
    // The file is written in the local encoding, where a character without a code could not be
    // kept.
    if (!isLocallyEncodable(e.comment)) {
        tellUser(QStringLiteral("В комментарии есть знаки, которые нельзя сохранить в файле календаря. "
                                "Используйте буквы, цифры и знаки препинания."));
        return std::nullopt;
    }
    return e;
}

// Like changing and removing, this works on a copy of shown_. The member is replaced only when
// showCalendar() reads the engine again, so a failed save leaves the list as the user saw it.
void CalendarWindow::addException()
{
    const auto e = typedException();
    if (!e)
        return;
    QList<CalendarException> exceptions = shown_;
    exceptions << *e;
    save(exceptions);
}

void CalendarWindow::changeException()
{
    const int row = list->currentRow();
    const auto e = typedException();
    if (row < 0 || !e)
        return;
    QList<CalendarException> exceptions = shown_;
    // The row still fits: the copy has the order of shown_, and save() sorts only afterwards.
    exceptions[row] = *e;
    save(exceptions);
}

void CalendarWindow::removeException()
{
    const int row = list->currentRow();
    if (row < 0)
        return;
    QList<CalendarException> exceptions = shown_;
    exceptions.removeAt(row);
    save(exceptions);
}

bool CalendarWindow::save(QList<CalendarException> exceptions)
{
    // The lines past the part that was read would be lost.
    if (bellEngine->calendar().tooLarge) {
        tellUser(tooLargeCalendarMessage());
        return false;
    }
    std::stable_sort(exceptions.begin(), exceptions.end(), byFirstDay);
    // Lines that could not be read stay in the file as the user wrote them.
    const CalendarFile file{exceptions, bellEngine->calendar().damaged};
    const QString fileName = kCalendarName + u".ini";
    // A returned value is the error text, no value means success. On failure the method leaves
    // before the reload, so the engine is not asked to read again.
    if (const auto error = writeFileAtomically(bellEngine->schemeFolder() + u'/' + fileName, encodeLocalText(calendarText(file)))) {
        tellUser(u"Не удалось записать файл " + fileName + u":\r\n" + *error);
        return false;
    }
    // The engine reads the file back instead of being given the list, so the bells follow what is
    // really on the disk.
    bellEngine->reloadCalendar();
    return true;
}

void showCalendarWindow()
{
    if (!window) {
        window = new CalendarWindow;
        fitIntoScreen(window, window->sizeHint(), true);
        keepFrameInScreen(window);
        releaseWhenHidden(window);
    }
    const QDate today = appClock().now().date();
    window->month->setSelectedDate(today);
    // Both dates are set: setting the first day alone would leave a later last day from the
    // previous use, as the link between them only moves the last day forward.
    window->fromEdit->setDate(today);
    window->toEdit->setDate(today);
    // Filled before it is shown, so a reopened window does not flash its old contents. raise() and
    // activateWindow() then serve the case where it was open already, behind others.
    window->showCalendar();
    window->show();
    window->raise();
    window->activateWindow();
}

CalendarWindow* calendarWindowIfMade() { return window; }
