// The once-a-second status tick of the status window and its scheme arrows.
#include "app/shared_state.h"
#include "bells/form1.h"
#include "settings/form3.h"
#include "timetable/form2.h"
#include "ui/clock.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTimer>

namespace {
// A bell sounds at its moment, or a little late when the system was busy. After the clock was set
// back or the computer slept past it, the moment is gone: the new state is taken over silently.
constexpr int kLateBellSeconds = 5;

// The moment of the bell that began status `s`: the lesson's start, or the end of the lesson
// before a break or after the last lesson.
int bellMoment(const Zvon& zvon, const LessonStatus& s, int den)
{
    const int field = 3 * (den - 1) + (s.status == InLesson ? 0 : 1);
    return timeOfDaySeconds(zvon[s.lesson - 1][field]);
}
} // namespace

QString TForm1::schemeName() const
{
    const QListWidgetItem* item = Form3->sListView2->item(shem_num - 1);
    return item ? item->text() : QString();
}

int TForm1::schemeCount() const { return Form3->sListView2->count(); }

void TForm1::showStatus(const QString& text)
{
    // Repaint only when the text changes: the strip is drawn once a second all day long.
    if (Label1->text() != text)
        Label1->setText(text);
}

void TForm1::applyShowRule()
{
    if (Form3->isHidden() && Form2->isHidden() && Form3->CheckBox2->isChecked())
        show();
}

void TForm1::Soob()
{
    const QDateTime now = appClock().now();
    const int tim = now.time().msecsSinceStartOfDay() / 1000;
    const int den = now.date().dayOfWeek();
    const LessonStatus s = computeLessonStatus(zvon, den, tim);
    Form2->Rectangle3->Tag = 1;
    const QString text =
        schemeName() + u"\r\n" + statusSecondLine(s, zvon, den, StatusTexts{nul_ur, zakonch1, zakonch3});
    if (s.status == NoStatus) {
        showStatus(text);
        return;
    }
    if (start_prog == 1) {
        star_status = s.status;
        start_prog = 0;
    }
    if (s.status != AfterLessons)
        stop_obnov_spis = s.bellNear ? 1 : 0;
    applyShowRule();
    showStatus(text);
    Form2->setStatusText(text);
    if (s.status != InBreak)
        stopBreakMusic();
    const bool changed = s.status != star_status;
    const bool announce = Form3->CheckBox1->isChecked() && s.status != BeforeLessons
                          && tim - bellMoment(zvon, s, den) <= kLateBellSeconds;
    switch (s.status) {
    case InLesson:
        if (changed) {
            star_status = InLesson;
            if (announce)
                announceLessonStart();
        }
        break;
    case InBreak:
        if (changed) {
            star_status = InBreak;
            if (announce)
                announceBreak();
        }
        if (Form3->CheckBox3->isChecked() && !Timer1->isActive()) {
            mus_peremen = 1;
            Timer1->setInterval(7000);
            Timer1->start();
        }
        break;
    case BeforeLessons:
        if (changed) {
            star_status = BeforeLessons;
            stop_obnov_spis = 0;
        }
        break;
    case AfterLessons:
        if (!changed)
            break;
        stop_obnov_spis = 0;
        star_status = AfterLessons;
        if (announce)
            announceEndOfLessons();
        nextSchemeInTurn();
        break;
    }
}

void TForm1::nextSchemeInTurn()
{
    if (!Form3->CheckBox6->isChecked() || schemeCount() == 0)
        return;
    shem_num = shem_num >= schemeCount() ? 1 : shem_num + 1;
    LoadFile(schemeName());
}

void TForm1::Image1Click()
{
    if (schemeCount() == 0)
        return;
    shem_num = shem_num - 1 < 1 ? schemeCount() : shem_num - 1;
    LoadFile(schemeName());
}

void TForm1::Image2Click()
{
    if (schemeCount() == 0)
        return;
    shem_num = shem_num + 1 > schemeCount() ? 1 : shem_num + 1;
    LoadFile(schemeName());
}
