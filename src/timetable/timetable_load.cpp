// Loading the timetable of the chosen date from the school server, and copying it as HTML.
#include "messages/message_window.h"
#include "server/http_text.h"
#include "server/server_urls.h"
#include "server/server_link.h"
#include "timetable/timetable_window.h"
#include "timetable/timetable_html.h"
#include "ui/clickable_image.h"
#include "ui/clipboard.h"
#include "ui/clock.h"
#include "ui/screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLayout>

namespace {
const QString kCaption = QStringLiteral("Расписание уроков ");
} // namespace

void TimetableWindow::loadTimetable()
{
    const QString text = serverLink->fetchText(serverLink->fileUrl(timetablePath(dateText())));
    if (text == downloadError()) {
        hide();
        showMessage(QStringLiteral("Сервер временно недоступен"), 0);
        return;
    }
    const TimetableParse parsed = parseTimetable(text);
    switch (parsed.outcome) {
    case TimetableParse::Outcome::NotTimetable:
        showNoTimetable();
        break;
    case TimetableParse::Outcome::BadCount:
        // Refused before anything changes: the grid and the teacher list stay as they were.
        showMessage(parsed.message, 0);
        break;
    case TimetableParse::Outcome::Loaded:
        showTimetable(parsed.timetable);
        break;
    }
}

void TimetableWindow::showTimetable(const Timetable& timetable)
{
    clearTeacherList();
    if (!recordCapacity(timetable.classes, timetable.lessons))
        return; // the settings could not be written; the user has been told
    shownLessons = timetable.lessons;
    shownClasses = timetable.classes;
    shown_ = timetable;
    fillCells(timetable);
    fillTeacherList(timetable.teachers);

    const bool today = dateField->date() == appClock().now().date();
    statusPlaque->setVisible(statusPlaque->tag == 1 && today);
    showPanel(Panel::Grid);
    finishLoad(kCaption + timetable.title, timetableSize());
}

void TimetableWindow::showNoTimetable()
{
    showPanel(Panel::Empty);
    statusPlaque->hide();
    emptyPanel->setNote(u"Расписание на " + dateText() + u" не найдено");
    finishLoad(kCaption, size());
}

void TimetableWindow::finishLoad(const QString& title, QSize wanted)
{
    setWindowTitle(title);
    show();
    // Sized once shown, so that the window manager's frame counts too; never smaller than its content,
    // and as wide as its bar would be on one line where the screen has the room.
    layout()->activate();
    fitIntoScreen(this, wanted.expandedTo(minimumSizeHint()).expandedTo(QSize(bar->sizeHint().width(), 0)), true);
    teacherFilter->setFocus();
}

void TimetableWindow::copyTimetable()
{
    putHtmlOnClipboard(timetableHtml(shown_));
    noteCopied(copyButton);
}
