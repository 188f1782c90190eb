/*
 * Walks the list once as a ring and stops at the first unfinished day, remembering the latest end
 * among the finished ones.
 */
#include "bells/scheme_turn.h"

#include "bells/lesson_status.h"

int schemeInTurn(const QList<SchemeTimes>& schemes, int from, int weekday, int secondOfDay)
{
    const int count = int(schemes.size());
    int endedLast = -1;
    int latestEnd = -1;
    for (int k = 0; k < count; ++k) {
        // With three schemes and `from` 2, the rows are visited as 2, 0, 1.
        const int row = (from + k) % count;
        const LessonStatus s = computeLessonStatus(schemes[row], weekday, secondOfDay);
        if (s.status == BeforeLessons || s.status == InLesson || s.status == InBreak)
            return row;
        // On equal ends the row met first stays.
        if (s.status == AfterLessons && s.bellMoment > latestEnd) {
            latestEnd = s.bellMoment;
            endedLast = row;
        }
    }
    return endedLast >= 0 ? (endedLast + 1) % count : from;
}
