#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The timetable of one date as the school server publishes it: "rasp||", the title, the lesson
// count N, the class count M, M class names, then N rows of M cells (subject, room, teachers).

// Counts beyond any school's: such a file is refused before anything is shown.
inline constexpr int kMaxTimetableLessons = 100;
inline constexpr int kMaxTimetableClasses = 200;

struct TimetableCell {
    QString subject;
    QString room;
    QString teacherKey; // ",first,second," or ",only,"; empty when the cell has no lesson
    QString hint;       // the teachers field as written; empty when the cell has no lesson
};

struct Timetable {
    QString title;
    int lessons = 0; // N
    int classes = 0; // M
    QStringList classNames;            // M names
    QList<QList<TimetableCell>> rows;  // N rows of M cells
    QStringList teachers;              // every teacher once, in code-unit order

    // Lesson and class are counted from 1, as in the grid.
    const TimetableCell& cell(int lesson, int classColumn) const { return rows[lesson - 1][classColumn - 1]; }
};

struct TimetableParse {
    enum class Outcome {
        NotTimetable, // no "rasp||" signature (the empty text included)
        BadCount,     // a count that is not a whole number from 0 to its limit
        Loaded,
    };
    Outcome outcome = Outcome::NotTimetable;
    Timetable timetable; // valid when Loaded
    QString message;     // what the user reads when BadCount
};

TimetableParse parseTimetable(const QString& text);

// The teachers of one cell's teachers field: one name, or two separated by ", ".
struct CellTeachers {
    QString key;
    QString first;
    QString second;
};
CellTeachers cellTeachers(const QString& field);

// Whether a cell's teacher key names `teacher` as a whole name.
bool keyHoldsTeacher(const QString& key, const QString& teacher);

// Ascending by UTF-16 code units: capitals before small letters, "Ё" before "А", no locale rules;
// each name once (exact, case-sensitive).
void sortTeachers(QStringList& teachers);
