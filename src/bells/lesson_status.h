#pragma once
#include "bells/scheme_file.h"

#include <QList>
#include <QString>

// Where the school day stands at one moment of one weekday of the scheme in force.
enum LessonStatusCode { NoStatus = 0, BeforeLessons = 1, InLesson = 2, InBreak = 3, AfterLessons = 4 };

struct LessonStatus {
    int status = NoStatus;
    int lesson = 0;   // n: 1..10, the lesson the status refers to
    int hours = 0;    // whole hours of the time left
    int figure = 0;     // the countdown figure, hours included ...
    QString unit;       // ... and its unit, "мин." or "с."
    bool bellNear = false; // the next bell is less than two minutes away
    // Seconds of the day at which this status began and its bell was due: a lesson's start, or the
    // end of the break before it when that break ran past it; the end of the lesson before a break
    // or after the last lesson. -1 before the lessons and without a status.
    int bellMoment = -1;
};

// `secondOfDay` is the time of day in whole seconds, `weekday` the weekday 1..7.
LessonStatus computeLessonStatus(const SchemeTimes& times, int weekday, int secondOfDay);

// Every change of status of weekday `weekday` after second `from` up to and including second `to`, in
// order: the status entered at each change. A change of lesson under the same status is a change.
QList<LessonStatus> statusChangesBetween(const SchemeTimes& times, int weekday, int from, int to);

// The texts the status window shows for a status (second line, after the scheme name).
struct StatusTexts {
    int zeroLesson = 0;
    QString afterLessonsLine1; // after the last lesson
    QString beforeLessonsLine1; // before the first lesson
};
// The countdown as shown: "15 мин.", "60 с.", or with hours once it reaches an hour: "1 ч. 31 мин.".
QString countdownText(const LessonStatus& s);

QString statusSecondLine(const LessonStatus& s, const SchemeTimes& times, int weekday, const StatusTexts& texts);
