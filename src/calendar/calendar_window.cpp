#include "calendar/calendar_window.h"

#include "ui/scrolled_page.h"

#include "ui/user_message.h"
#include "bells/bell_engine.h"
#include "ui/atomic_file.h"
#include "ui/clock.h"
#include "ui/code_page.h"
#include "ui/escape_closes.h"
#include "ui/hidden_window.h"
#include "ui/screen.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCharFormat>
#include <algorithm>

namespace {
CalendarWindow* window = nullptr;

const QColor kNoBellsColour(0xf4, 0xc0, 0xbd);
const QColor kSchemeColour(0xc4, 0xda, 0xf6);
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

template <class T> T* placed(T* widget, QRect geometry)
{
    widget->setGeometry(geometry);
    return widget;
}

QLabel* legend(QWidget* parent, const QColor& colour, const QString& text, QRect geometry)
{
    auto* label = placed(new QLabel(text, parent), geometry);
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignCenter);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::black); // on the light colour whatever the theme's text colour
    label->setPalette(p);
    return label;
}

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

bool byFirstDay(const CalendarException& a, const CalendarException& b) { return a.from < b.from; }
} // namespace

CalendarWindow::CalendarWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Календарь звонков"));
    closeOnEscape(this);
    setFixedSize(740, 420);
    QWidget* page = scrolledPage(this);
    page->setFixedSize(size());
    todayLabel = placed(new QLabel(page), QRect(10, 8, 720, 24));
    todayLabel->setTextFormat(Qt::PlainText);
    month = placed(new QCalendarWidget(page), QRect(10, 38, 340, 250));
    month->setGridVisible(true);
    month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    month->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    month->setFirstDayOfWeek(Qt::Monday);
    legend(page, kNoBellsColour, QStringLiteral("без звонков"), QRect(10, 294, 165, 22));
    legend(page, kSchemeColour, QStringLiteral("другая схема"), QRect(185, 294, 165, 22));
    list = placed(new QListWidget(page), QRect(360, 38, 370, 278));
    list->setWordWrap(true);
    list->setAlternatingRowColors(true); // an exception takes two lines with its comment
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    placed(new QLabel(QStringLiteral("С"), page), QRect(10, 334, 16, 26));
    fromEdit = placed(new QDateEdit(page), QRect(28, 334, 112, 26));
    placed(new QLabel(QStringLiteral("по"), page), QRect(148, 334, 22, 26));
    toEdit = placed(new QDateEdit(page), QRect(172, 334, 112, 26));
    for (QDateEdit* edit : {fromEdit, toEdit}) {
        edit->setDisplayFormat(kDateFormat);
        edit->setCalendarPopup(true);
    }
    kindBox = placed(new QComboBox(page), QRect(294, 334, 200, 26));
    commentEdit = placed(new QLineEdit(page), QRect(504, 334, 226, 26));
    commentEdit->setPlaceholderText(QStringLiteral("Комментарий"));
    addButton = placed(new QPushButton(QStringLiteral("Добавить"), page), QRect(10, 376, 120, 30));
    changeButton = placed(new QPushButton(QStringLiteral("Изменить"), page), QRect(140, 376, 120, 30));
    removeButton = placed(new QPushButton(QStringLiteral("Удалить"), page), QRect(270, 376, 120, 30));
    serverLabel = placed(new QLabel(QStringLiteral("Календарь приходит с сервера и здесь не меняется"), page),
                         QRect(400, 376, 330, 30));
    serverLabel->setWordWrap(true);

    connect(month, &QCalendarWidget::currentPageChanged, this, &CalendarWindow::markMonth);
    connect(month, &QCalendarWidget::clicked, this, &CalendarWindow::dateClicked);
    connect(list, &QListWidget::currentRowChanged, this, &CalendarWindow::rowChosen);
    connect(fromEdit, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (toEdit->date() < d)
            toEdit->setDate(d);
    });
    connect(addButton, &QPushButton::clicked, this, &CalendarWindow::addException);
    connect(changeButton, &QPushButton::clicked, this, &CalendarWindow::changeException);
    connect(removeButton, &QPushButton::clicked, this, &CalendarWindow::removeException);
    connect(bellEngine, &BellEngine::calendarChanged, this, &CalendarWindow::showCalendar);
}

void CalendarWindow::showCalendar()
{
    const bool local = bellEngine->localSource();
    shown_ = bellEngine->calendar().exceptions;
    std::stable_sort(shown_.begin(), shown_.end(), byFirstDay);
    list->clear();
    for (const CalendarException& e : std::as_const(shown_))
        list->addItem(rowText(e));

    kindBox->clear();
    kindBox->addItem(QStringLiteral("Без звонков"), QString());
    // A name with ";" could not be told apart from the comment in the file.
    for (const QString& name : std::as_const(bellEngine->schemeNames()))
        if (!name.contains(u';'))
            kindBox->addItem(u"По схеме «" + name + u'»', name);

    for (QWidget* w : std::initializer_list<QWidget*>{fromEdit, toEdit, kindBox, commentEdit, addButton, changeButton,
                                                      removeButton})
        w->setEnabled(local);
    serverLabel->setVisible(!local);
    todayLabel->setText(todayText(bellEngine->calendarDay()));
    markMonth();
}

void CalendarWindow::markMonth()
{
    month->setDateTextFormat(QDate(), QTextCharFormat());
    // The page shows up to six weeks around its month.
    const QDate first = QDate(month->yearShown(), month->monthShown(), 1).addDays(-7);
    const QDate last = first.addDays(7 * 7);
    const QList<CalendarException>& all = bellEngine->calendar().exceptions;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        const CalendarException* e = exceptionOn(all, d);
        if (!e)
            continue;
        QTextCharFormat f;
        f.setBackground(e->noBells() ? kNoBellsColour : kSchemeColour);
        f.setForeground(QColor(Qt::black));
        f.setFontWeight(QFont::Bold);
        f.setToolTip(rowText(*e));
        month->setDateTextFormat(d, f);
    }
}

void CalendarWindow::dateClicked(const QDate& date)
{
    if (const CalendarException* covering = exceptionOn(shown_, date)) {
        const int row = int(covering - shown_.constData());
        list->setCurrentRow(row);
        rowChosen(row); // also when it was the current row already, for what was typed over it
        return;
    }
    list->setCurrentRow(-1);
    fromEdit->setDate(date);
    toEdit->setDate(date);
}

void CalendarWindow::rowChosen(int row)
{
    if (row < 0 || row >= shown_.size())
        return;
    const CalendarException& e = shown_[row];
    fromEdit->setDate(e.from);
    toEdit->setDate(e.to);
    int kind = kindBox->findData(e.scheme);
    if (kind < 0) {
        kindBox->addItem(u"По схеме «" + e.scheme + u"» (нет в списке)", e.scheme);
        kind = kindBox->count() - 1;
    }
    kindBox->setCurrentIndex(kind);
    commentEdit->setText(e.comment);
    month->setSelectedDate(e.from);
}

std::optional<CalendarException> CalendarWindow::typedException() const
{
    CalendarException e{fromEdit->date(), toEdit->date(), kindBox->currentData().toString(),
                        commentEdit->text().simplified()};
    if (e.to < e.from) {
        tellUser(QStringLiteral("Последний день периода раньше первого."));
        return std::nullopt;
    }
    if (!isLocallyEncodable(e.comment)) {
        tellUser(QStringLiteral("В комментарии есть знаки, которые нельзя сохранить в файле календаря. "
                                "Используйте буквы, цифры и знаки препинания."));
        return std::nullopt;
    }
    return e;
}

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
    if (const auto error = writeFileAtomically(bellEngine->schemeFolder() + u'/' + fileName, encodeLocalText(calendarText(file)))) {
        tellUser(u"Не удалось записать файл " + fileName + u":\r\n" + *error);
        return false;
    }
    bellEngine->reloadCalendar();
    return true;
}

void showCalendarWindow()
{
    if (!window) {
        window = new CalendarWindow;
        fitIntoScreen(window, window->size(), true);
        keepFrameInScreen(window);
        releaseWhenHidden(window);
    }
    const QDate today = appClock().now().date();
    window->month->setSelectedDate(today);
    window->fromEdit->setDate(today);
    window->toEdit->setDate(today);
    window->showCalendar();
    window->show();
    window->raise();
    window->activateWindow();
}

CalendarWindow* calendarWindowIfMade() { return window; }
