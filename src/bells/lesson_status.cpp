#include "bells/lesson_status.h"

#include <algorithm>

namespace {

// One lesson of one weekday, read from `zvon`; an entry that is no valid time counts as empty (-1).
struct Lesson {
    int start = -1;
    int end = -1;
    int pause = -1; // break in seconds
};

Lesson lessonOf(const Zvon& zvon, int i, int den)
{
    const auto& e = zvon[i];
    const int d = 3 * (den - 1);
    Lesson l{timeOfDaySeconds(e[d]), timeOfDaySeconds(e[d + 1]), -1};
    bool ok = false;
    const int minutes = e[d + 2].toInt(&ok);
    // A break needs a following lesson to end in; after lesson 10, or before a lesson without a
    // start, it would point at nothing, so it counts as no break.
    const bool nextStarts = i + 1 < kLessons && timeOfDaySeconds(zvon[i + 1][d]) >= 0;
    if (ok && minutes >= 0 && nextStarts)
        l.pause = minutes * 60;
    return l;
}

// When the break after `l` ends, or -1 when it has none.
int breakEnd(const Lesson& l)
{
    return l.end >= 0 && l.pause >= 0 ? l.end + l.pause : -1;
}

QString clockText(int seconds)
{
    return QString::number(seconds / 3600) + u':' + QString::number(seconds % 3600 / 60).rightJustified(2, u'0');
}

int findStatus(const Lesson& first, const Lesson& l, int tim)
{
    int status = NoStatus;
    if (first.start >= 0 && first.start > tim)
        status = BeforeLessons;
    if (l.end >= 0 && tim >= l.start && l.end > tim)
        status = InLesson;
    if (l.end >= 0 && l.pause >= 0 && tim >= l.end && tim < l.end + l.pause)
        status = InBreak;
    if (l.end >= 0 && l.pause < 0 && tim >= l.end)
        status = AfterLessons;
    return status;
}

int remainingSeconds(int status, const Lesson& first, const Lesson& l, int tim)
{
    switch (status) {
    case BeforeLessons:
        return first.start - tim;
    case InLesson:
        return l.end - tim;
    case InBreak:
        return l.end + l.pause - tim;
    default:
        return 0;
    }
}

void setCountdown(LessonStatus& s, int remaining)
{
    s.hours = remaining / 3600;
    const int m = remaining / 60;
    const int sec = remaining % 60;
    s.bellNear = remaining < 120;
    if (m + 1 >= 2) {
        s.vrem = m + 1;
        s.ed = QStringLiteral("мин.");
    } else {
        s.vrem = sec + 1;
        s.ed = QStringLiteral("с.");
    }
}

} // namespace

LessonStatus computeLessonStatus(const Zvon& zvon, int den, int tim)
{
    LessonStatus s;
    if (den < 1 || den > kWeekdays)
        return s;
    const Lesson first = lessonOf(zvon, 0, den);
    for (int i = 0; i < kLessons; ++i) {
        const Lesson l = lessonOf(zvon, i, den);
        if (l.start < 0)
            continue;
        s.status = findStatus(first, l, tim);
        if (s.status != NoStatus) {
            s.lesson = i + 1;
            if (s.status != AfterLessons)
                setCountdown(s, remainingSeconds(s.status, first, l, tim));
            if (s.status == InLesson)
                s.bellMoment = i > 0 ? std::max(l.start, breakEnd(lessonOf(zvon, i - 1, den))) : l.start;
            else if (s.status != BeforeLessons)
                s.bellMoment = l.end;
            return s;
        }
    }
    return s;
}

namespace {
// The start of the lesson after the break of `lesson`, as the file gives it; when the break runs
// past that start, the lesson begins (and is rung in) when the break ends.
QString nextLessonStart(const Zvon& zvon, int lesson, int den)
{
    const QString start = zvon[lesson][3 * (den - 1)];
    const int end = breakEnd(lessonOf(zvon, lesson - 1, den));
    return end > timeOfDaySeconds(start) ? clockText(end) : start;
}
} // namespace

QString countdownText(const LessonStatus& s)
{
    if (s.ed != u"мин." || s.vrem < 60)
        return QString::number(s.vrem) + u' ' + s.ed;
    const QString hours = QString::number(s.vrem / 60) + u" ч.";
    return s.vrem % 60 == 0 ? hours : hours + u' ' + QString::number(s.vrem % 60) + u' ' + s.ed;
}

QString statusSecondLine(const LessonStatus& s, const Zvon& zvon, int den, const StatusTexts& texts)
{
    const auto entry = [&](int lesson, int k) { return zvon[lesson - 1][3 * (den - 1) + k]; };
    const QString countdown = countdownText(s);
    switch (s.status) {
    case InLesson:
        return u"Идет " + QString::number(s.lesson - texts.nulUr) + u" урок до " + entry(s.lesson, 1) +
               u". До конца " + countdown;
    case InBreak:
        return u"Перемена. " + QString::number(s.lesson - texts.nulUr + 1) + u" урок через " + countdown +
               u" в " + nextLessonStart(zvon, s.lesson, den);
    case BeforeLessons:
        if (s.hours == 0 && (s.ed == u"с." || s.vrem <= 20))
            return u"Уроки начнутся через " + countdown + u" в " + entry(1, 0);
        return texts.zakonch3;
    case AfterLessons:
        return texts.zakonch1;
    default:
        return QStringLiteral("Список звонков пуст");
    }
}
