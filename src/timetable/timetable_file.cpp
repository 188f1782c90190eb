#include "timetable/timetable_file.h"

#include <algorithm>

namespace {
const QString kSignature = QStringLiteral("rasp||");

// Walks through a text field by field. To cut at a separator is to take the field before its
// first occurrence and go on after it. A missing separator gives an empty field and leaves the
// rest as it was, so a damaged file only leaves cells empty.
class Fields {
public:
    explicit Fields(QStringView text) : rest_(text) {}
    QStringView cutAt(QStringView separator)
    {
        const qsizetype at = rest_.indexOf(separator);
        if (at < 0)
            return {};
        const QStringView field = rest_.left(at);
        rest_ = rest_.mid(at + separator.size());
        return field;
    }
    QStringView peekAt(QStringView separator) const
    {
        const qsizetype at = rest_.indexOf(separator);
        return at < 0 ? QStringView() : rest_.left(at);
    }

private:
    QStringView rest_;
};

// A count as written in the file, or -1 when it is not a whole number from 0 to `limit`.
int countIn(QStringView field, int limit)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok, 10);
    return ok && value >= 0 && value <= limit ? value : -1;
}

QString badCountMessage(const QString& what, int limit)
{
    return u"Расписание не загружено: " + what + u" в файле не является целым числом от 0 до " +
           QString::number(limit) + u'.';
}

bool hasLesson(const QString& subject) { return !subject.isEmpty() && subject != u" "; }

TimetableCell parseCell(Fields& row, QStringList& teachers)
{
    TimetableCell cell;
    cell.subject = row.cutAt(u"$").toString();
    cell.room = row.cutAt(u"$").toString();
    if (hasLesson(cell.subject)) {
        cell.hint = row.peekAt(u"$").toString();
        const CellTeachers names = cellTeachers(cell.hint);
        cell.teacherKey = names.key;
        for (const QString& name : {names.first, names.second})
            if (!name.isEmpty())
                teachers.append(name); // each name once after sorting
    }
    row.cutAt(u"$");
    return cell;
}
} // namespace

TimetableParse parseTimetable(const QString& text)
{
    TimetableParse result;
    if (!text.startsWith(kSignature))
        return result;
    Fields work(QStringView(text).mid(kSignature.size()));
    Timetable& t = result.timetable;
    t.title = work.cutAt(u"||").toString();
    t.lessons = countIn(work.cutAt(u"||"), kMaxTimetableLessons);
    t.classes = countIn(work.cutAt(u"||"), kMaxTimetableClasses);
    if (t.lessons < 0 || t.classes < 0) {
        result.outcome = TimetableParse::Outcome::BadCount;
        result.message = t.lessons < 0 ? badCountMessage(QStringLiteral("число уроков"), kMaxTimetableLessons)
                                       : badCountMessage(QStringLiteral("число классов"), kMaxTimetableClasses);
        result.timetable = {};
        return result;
    }
    Fields names(work.cutAt(u"||"));
    for (int c = 0; c < t.classes; ++c)
        t.classNames.append(names.cutAt(u"$").toString());
    for (int l = 0; l < t.lessons; ++l) {
        Fields row(work.cutAt(u"|"));
        QList<TimetableCell>& cells = t.rows.emplace_back();
        for (int c = 0; c < t.classes; ++c)
            cells.append(parseCell(row, t.teachers));
    }
    sortTeachers(t.teachers);
    result.outcome = TimetableParse::Outcome::Loaded;
    return result;
}

CellTeachers cellTeachers(const QString& field)
{
    const qsizetype comma = field.indexOf(u',');
    if (comma < 0)
        return {u',' + field + u',', field, {}};
    // The separator is a comma and a space: the second name starts two characters after the comma.
    const QString first = field.left(comma);
    const QString second = field.mid(comma + 2);
    return {u',' + first + u',' + second + u',', first, second};
}

bool keyHoldsTeacher(const QString& key, const QString& teacher)
{
    return key.contains(u',' + teacher + u',');
}

void sortTeachers(QStringList& teachers)
{
    std::sort(teachers.begin(), teachers.end(), [](const QString& a, const QString& b) {
        return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
    });
    // Sorting first makes dropping the repeats linear: looking each name up as it came was
    // quadratic in the number of teachers.
    teachers.erase(std::unique(teachers.begin(), teachers.end()), teachers.end());
}
