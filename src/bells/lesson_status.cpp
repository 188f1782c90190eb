#include "bells/lesson_status.h"

#include <algorithm>

namespace {

// One lesson of one weekday, read from `times`; an entry that is no valid time counts as empty (-1).
struct Lesson {
    int start = -1;
    int end = -1;
    int pause = -1; // break in seconds
};

Lesson lessonOf(const SchemeTimes& times, int i, int weekday)
{
    const auto& e = times[i];
    const int d = 3 * (weekday - 1);
    Lesson l{timeOfDaySeconds(e[d]), timeOfDaySeconds(e[d + 1]), -1};
    bool ok = false;
    const int minutes = e[d + 2].toInt(&ok);
    // A break needs a following lesson to end in; after lesson 10, or before a lesson without a
    // start, it would point at nothing, so it counts as no break.
    const bool nextStarts = i + 1 < kLessons && timeOfDaySeconds(times[i + 1][d]) >= 0;
    if (ok && minutes >= 0 && nextStarts)
        l.pause = minutes * 60;
    return l;
}

// When the break after `l` ends, or -1 when it has none.
int breakEnd(const Lesson& l)
{
    return l.end >= 0 && l.pause >= 0 ? l.end + l.pause : -1;
}

// The break after lesson `i` as it really runs: a following lesson that lies wholly inside it
// never takes place, and that lesson's own break, when it ends later, makes this one longer.
struct Break {
    int end = -1;
    int nextLesson = -1; // the lesson it leads to, 0-based
};

Break breakAfter(const SchemeTimes& times, int i, int weekday)
{
    Break b{breakEnd(lessonOf(times, i, weekday)), i + 1};
    if (b.end < 0)
        return b;
    for (; b.nextLesson < kLessons; ++b.nextLesson) {
        const Lesson next = lessonOf(times, b.nextLesson, weekday);
        if (next.start < 0 || next.end < 0 || next.end > b.end)
            break;
        b.end = std::max(b.end, breakEnd(next));
    }
    return b;
}

// When lesson `i` really begins: at its start, or when a break before it that runs past that
// start ends.
int lessonBegins(const SchemeTimes& times, int i, int weekday)
{
    int begins = lessonOf(times, i, weekday).start;
    for (int k = 0; k < i; ++k)
        begins = std::max(begins, breakEnd(lessonOf(times, k, weekday)));
    return begins;
}

QString clockText(int seconds)
{
    return QString::number(seconds / 3600) + u':' + QString::number(seconds % 3600 / 60).rightJustified(2, u'0');
}

int findStatus(const Lesson& first, const Lesson& l, int breakEnds, int secondOfDay)
{
    int status = NoStatus;
    if (first.start >= 0 && first.start > secondOfDay)
        status = BeforeLessons;
    if (l.end >= 0 && secondOfDay >= l.start && l.end > secondOfDay)
        status = InLesson;
    if (l.end >= 0 && l.pause >= 0 && secondOfDay >= l.end && secondOfDay < breakEnds)
        status = InBreak;
    if (l.end >= 0 && l.pause < 0 && secondOfDay >= l.end)
        status = AfterLessons;
    return status;
}

int remainingSeconds(int status, const Lesson& first, const Lesson& l, int breakEnds, int secondOfDay)
{
    switch (status) {
    case BeforeLessons:
        return first.start - secondOfDay;
    case InLesson:
        return l.end - secondOfDay;
    case InBreak:
        return breakEnds - secondOfDay;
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
        s.figure = m + 1;
        s.unit = QStringLiteral("мин.");
    } else {
        s.figure = sec + 1;
        s.unit = QStringLiteral("с.");
    }
}

} // namespace

LessonStatus computeLessonStatus(const SchemeTimes& times, int weekday, int secondOfDay)
{
    LessonStatus s;
    if (weekday < 1 || weekday > kWeekdays)
        return s;
    const Lesson first = lessonOf(times, 0, weekday);
    for (int i = 0; i < kLessons; ++i) {
        const Lesson l = lessonOf(times, i, weekday);
        if (l.start < 0)
            continue;
        const int breakEnds = breakAfter(times, i, weekday).end;
        s.status = findStatus(first, l, breakEnds, secondOfDay);
        if (s.status != NoStatus) {
            s.lesson = i + 1;
            if (s.status != AfterLessons)
                setCountdown(s, remainingSeconds(s.status, first, l, breakEnds, secondOfDay));
            if (s.status == InLesson)
                s.bellMoment = lessonBegins(times, i, weekday);
            else if (s.status != BeforeLessons)
                s.bellMoment = l.end;
            return s;
        }
    }
    return s;
}

QList<LessonStatus> statusChangesBetween(const SchemeTimes& times, int weekday, int from, int to)
{
    if (weekday < 1 || weekday > kWeekdays)
        return {};
    // The status can only change where a lesson starts or ends or a break ends.
    QList<int> moments;
    for (int i = 0; i < kLessons; ++i) {
        const Lesson l = lessonOf(times, i, weekday);
        for (const int m : {l.start, l.end, breakEnd(l)})
            if (m > from && m <= to)
                moments << m;
    }
    std::sort(moments.begin(), moments.end());
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
    QList<LessonStatus> changes;
    LessonStatus last = computeLessonStatus(times, weekday, from);
    for (const int m : std::as_const(moments)) {
        const LessonStatus s = computeLessonStatus(times, weekday, m);
        if (s.status != last.status || s.lesson != last.lesson)
            changes << s;
        last = s;
    }
    return changes;
}

namespace {
// The lesson (1-based) that the break of `lesson` leads to, and when it begins: at its start as the
// file gives it, or when the break ends, when the break runs past that start.
struct NextLesson {
    int number;
    QString start;
};

NextLesson lessonAfterBreak(const SchemeTimes& times, int lesson, int weekday)
{
    const Break b = breakAfter(times, lesson - 1, weekday);
    const int next = b.nextLesson < kLessons && lessonOf(times, b.nextLesson, weekday).start >= 0 ? b.nextLesson : lesson;
    const QString start = times[next][3 * (weekday - 1)];
    return {next + 1, b.end > timeOfDaySeconds(start) ? clockText(b.end) : start};
}
} // namespace

QString countdownText(const LessonStatus& s)
{
    if (s.unit != u"мин." || s.figure < 60)
        return QString::number(s.figure) + u' ' + s.unit;
    const QString hours = QString::number(s.figure / 60) + u" ч.";
    return s.figure % 60 == 0 ? hours : hours + u' ' + QString::number(s.figure % 60) + u' ' + s.unit;
}

QString statusSecondLine(const LessonStatus& s, const SchemeTimes& times, int weekday, const StatusTexts& texts)
{
    const auto entry = [&](int lesson, int k) { return times[lesson - 1][3 * (weekday - 1) + k]; };
    const QString countdown = countdownText(s);
    switch (s.status) {
    case InLesson:
        return u"Идет " + QString::number(s.lesson - texts.zeroLesson) + u" урок до " + entry(s.lesson, 1) +
               u". До конца " + countdown;
    case InBreak: {
        const NextLesson next = lessonAfterBreak(times, s.lesson, weekday);
        return u"Перемена. " + QString::number(next.number - texts.zeroLesson) + u" урок через " + countdown + u" в " +
               next.start;
    }
    case BeforeLessons:
        if (s.hours == 0 && (s.unit == u"с." || s.figure <= 20))
            return u"Уроки начнутся через " + countdown + u" в " + entry(1, 0);
        return texts.beforeLessonsLine1;
    case AfterLessons:
        return texts.afterLessonsLine1;
    default:
        return QStringLiteral("Список звонков пуст");
    }
}
