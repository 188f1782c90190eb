/*
 * Builds made-up timetable and rooms texts by arithmetic on lesson and class numbers, without
 * random values, so equal arguments give equal text. Both timetable functions write the same
 * frame: a head with the date and the two sizes, the class names, then a row of cells for each
 * lesson, ended by "|".
 */
#include "timetable_text.h"

#include <QStringList>

namespace {
const QStringList kSubjects = {
    QStringLiteral("Математика"),  QStringLiteral("Русский язык"), QStringLiteral("Литература"),
    QStringLiteral("Физика"),      QStringLiteral("Химия"),        QStringLiteral("История"),
    QStringLiteral("Биология"),    QStringLiteral("География"),    QStringLiteral("Английский язык"),
    QStringLiteral("Информатика"), QStringLiteral("Физкультура"),
};

QString teacherName(int number)
{
    return u"Преподаватель" + QString::number(number) + u" А.В.";
}

QString className(int column)
{
    static const QString letters = QStringLiteral("АБВГДЕЖЗ");
    // Eight letters to a grade and eleven grades: column 8 gives "2А", and column 88 is "1А"
    // again.
    return QString::number(1 + column / letters.size() % 11) + letters[column % letters.size()];
}

// One cell: subject, room and teachers, each followed by "$"; a free lesson has empty fields.
QString cellText(int lesson, int column, int classes)
{
    // Lessons count from 0, so free cells need a day of at least ten lessons.
    if (lesson == 9 && column % 3 == 0)
        return QStringLiteral("$$$");
    const QString subject = kSubjects[(lesson * 5 + column * 3) % kSubjects.size()];
    const QString room = QString::number(100 + (column * 7 + lesson) % 300);
    const int teacherCount = 2 * classes;
    QString teachers = teacherName((column * 13 + lesson * 5) % teacherCount);
    // With 40 classes, lesson 1 of column 7 has teacher (91 + 5) % 80 = 16, and as 7 + 1 divides
    // by 8, teacher 17 joins in.
    if ((column + lesson) % 8 == 0)
        teachers += u", " + teacherName((column * 13 + lesson * 5 + 1) % teacherCount);
    return subject + u'$' + room + u'$' + teachers + u'$';
}
} // namespace

QString schoolTimetableText(int lessons, int classes)
{
    QString text =
        u"rasp||среда, 17 декабря||" + QString::number(lessons) + u"||" + QString::number(classes) + u"||";
    for (int c = 0; c < classes; ++c)
        text += className(c) + u'$';
    text += u"||";
    for (int l = 0; l < lessons; ++l) {
        for (int c = 0; c < classes; ++c)
            text += cellText(l, c, classes);
        text += u'|';
    }
    return text;
}

QString teacherPerCellTimetableText(int lessons, int classes)
{
    QString text = u"rasp||среда, 17 декабря||" + QString::number(lessons) + u"||" + QString::number(classes) + u"||";
    for (int c = 0; c < classes; ++c)
        text += className(c) + u'$';
    text += u"||";
    int teacher = 0;
    for (int l = 0; l < lessons; ++l) {
        for (int c = 0; c < classes; ++c) {
            // Teachers are numbered from 0 through the whole text: cell (l, c) holds number 2 * (l
            // * classes + c) and the next one.
            const QString first = teacherName(teacher++);
            text += kSubjects[(l + c) % kSubjects.size()] + u'$' + QString::number(100 + (c * 7 + l) % 300) + u'$' +
                    first + u", " + teacherName(teacher++) + u'$';
        }
        text += u'|';
    }
    return text;
}

QString roomsText(int rooms)
{
    QString text;
    for (int r = 0; r < rooms; ++r)
        text += QString::number(100 + r) + u'/';
    return text;
}
