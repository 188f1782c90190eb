// Loading the timetable of the chosen date from the school server, and copying it as HTML.
#include "app/form6.h"
#include "app/shared_state.h"
#include "server/http_text.h"
#include "server/server_urls.h"
#include "server/server_link.h"
#include "timetable/form2.h"
#include "timetable/timetable_html.h"
#include "ui/clipboard.h"
#include "ui/clock.h"

#include <QComboBox>
#include <QDateEdit>

namespace {
const QString kCaption = QStringLiteral("Расписание уроков ");
constexpr int kBarHeight = 33;
constexpr int kWindowAllowance = 85;
} // namespace

void TForm2::LoadRasp()
{
    const QString text = serverLink->ZaprosHTTP(serverFileUrl(ip_serv, port_HTTP, timetablePath(dateText())));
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

void TForm2::showTimetable(const Timetable& timetable)
{
    clearTeacherList();
    if (!recordCapacity(timetable.classes, timetable.lessons))
        return; // the settings could not be written; the user has been told
    kol_ur = timetable.lessons;
    kol_klas = timetable.classes;
    shown_ = timetable;
    fillCells(timetable);
    fillTeacherList(timetable.teachers);

    resize(width(), kBarHeight + kol_ur * h + kWindowAllowance);
    const bool today = DateEdit1->date() == appClock().now().date();
    Rectangle3->setVisible(Rectangle3->Tag == 1 && today);
    showPanel(Panel::Grid);
    ShirColon();
    finishLoad(kCaption + timetable.title);
}

void TForm2::showNoTimetable()
{
    showPanel(Panel::Empty);
    Rectangle3->hide();
    Rct_osh->setNote(u"Расписание на " + dateText() + u" не найдено");
    finishLoad(kCaption);
}

void TForm2::finishLoad(const QString& title)
{
    setWindowTitle(title);
    show();
    centre(); // once shown, the window manager's frame counts too
    ComboBox1->setFocus();
    KoordPlashek();
}

void TForm2::Image9Click() { StrToClipboard(timetableHtml(shown_)); }
