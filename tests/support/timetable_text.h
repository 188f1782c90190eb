#pragma once
#include <QString>

// A timetable file of `lessons` × `classes` whose cells hold "Lesson/Class", room "1lc" and teacher
// "Учитель c".
inline QString timetableOfSize(int lessons, int classes, const QString& title = QStringLiteral("Большое"))
{
    QString text = u"rasp||" + title + u"||" + QString::number(lessons) + u"||" + QString::number(classes) + u"||";
    for (int c = 1; c <= classes; ++c)
        text += QString::number(c) + u"А$";
    text += u"||";
    for (int l = 1; l <= lessons; ++l) {
        for (int c = 1; c <= classes; ++c)
            text += QString::number(l) + u'/' + QString::number(c) + u"$1" + QString::number(l) + QString::number(c) +
                    u"$Учитель " + QString::number(c) + u'$';
        text += u'|';
    }
    return text;
}
