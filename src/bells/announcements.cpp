// Announcements at the status changes and the break music.
#include "app/shared_state.h"
#include "bells/form1.h"

#include <QTimer>

void TForm1::announceLessonStart() {}

void TForm1::announceBreak() {}

void TForm1::announceEndOfLessons() {}

void TForm1::stopBreakMusic()
{
    if (Timer1->isActive())
        Timer1->stop();
}

void TForm1::Timer1Timer() {}
