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

// The break after lesson `i` as it really runs: a following lesson that lies wholly inside it
// never takes place, and that lesson's own break, when it ends later, makes this one longer.
struct Break {
    int end = -1;
    int nextLesson = -1; // the lesson it leads to, 0-based
};

Break breakAfter(const Zvon& zvon, int i, int den)
{
    Break b{breakEnd(lessonOf(zvon, i, den)), i + 1};
    if (b.end < 0)
        return b;
    for (; b.nextLesson < kLessons; ++b.nextLesson) {
        const Lesson next = lessonOf(zvon, b.nextLesson, den);
        if (next.start < 0 || next.end < 0 || next.end > b.end)
            break;
        b.end = std::max(b.end, breakEnd(next));
    }
    return b;
}

// When lesson `i` really begins: at its start, or when a break before it that runs past that
// start ends.
int lessonBegins(const Zvon& zvon, int i, int den)
{
    int begins = lessonOf(zvon, i, den).start;
    for (int k = 0; k < i; ++k)
        begins = std::max(begins, breakEnd(lessonOf(zvon, k, den)));
    return begins;
}

QString clockText(int seconds)
{
    return QString::number(seconds / 3600) + u':' + QString::number(seconds % 3600 / 60).rightJustified(2, u'0');
}

int findStatus(const Lesson& first, const Lesson& l, int breakEnds, int tim)
{
    int status = NoStatus;
    if (first.start >= 0 && first.start > tim)
        status = BeforeLessons;
    if (l.end >= 0 && tim >= l.start && l.end > tim)
        status = InLesson;
    if (l.end >= 0 && l.pause >= 0 && tim >= l.end && tim < breakEnds)
        status = InBreak;
    if (l.end >= 0 && l.pause < 0 && tim >= l.end)
        status = AfterLessons;
    return status;
}

int remainingSeconds(int status, const Lesson& first, const Lesson& l, int breakEnds, int tim)
{
    switch (status) {
    case BeforeLessons:
        return first.start - tim;
    case InLesson:
        return l.end - tim;
    case InBreak:
        return breakEnds - tim;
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
        const int breakEnds = breakAfter(zvon, i, den).end;
        s.status = findStatus(first, l, breakEnds, tim);
        if (s.status != NoStatus) {
            s.lesson = i + 1;
            if (s.status != AfterLessons)
                setCountdown(s, remainingSeconds(s.status, first, l, breakEnds, tim));
            if (s.status == InLesson)
                s.bellMoment = lessonBegins(zvon, i, den);
            else if (s.status != BeforeLessons)
                s.bellMoment = l.end;
            return s;
        }
    }
    return s;
}

QList<LessonStatus> statusChangesBetween(const Zvon& zvon, int den, int from, int to)
{
    if (den < 1 || den > kWeekdays)
        return {};
    // The status can only change where a lesson starts or ends or a break ends.
    QList<int> moments;
    for (int i = 0; i < kLessons; ++i) {
        const Lesson l = lessonOf(zvon, i, den);
        for (const int m : {l.start, l.end, breakEnd(l)})
            if (m > from && m <= to)
                moments << m;
    }
    std::sort(moments.begin(), moments.end());
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
    QList<LessonStatus> changes;
    LessonStatus last = computeLessonStatus(zvon, den, from);
    for (const int m : std::as_const(moments)) {
        const LessonStatus s = computeLessonStatus(zvon, den, m);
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

NextLesson lessonAfterBreak(const Zvon& zvon, int lesson, int den)
{
    const Break b = breakAfter(zvon, lesson - 1, den);
    const int next = b.nextLesson < kLessons && lessonOf(zvon, b.nextLesson, den).start >= 0 ? b.nextLesson : lesson;
    const QString start = zvon[next][3 * (den - 1)];
    return {next + 1, b.end > timeOfDaySeconds(start) ? clockText(b.end) : start};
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
    case InBreak: {
        const NextLesson next = lessonAfterBreak(zvon, s.lesson, den);
        return u"Перемена. " + QString::number(next.number - texts.nulUr) + u" урок через " + countdown + u" в " +
               next.start;
    }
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
