// The free rooms of every lesson of the timetable shown, from the school's list of rooms.
#include "messages/message_window.h"
#include "server/http_text.h"
#include "server/server_urls.h"
#include "server/server_link.h"
#include "timetable/timetable_window.h"
#include "free_rooms/free_rooms_window.h"
#include "free_rooms/free_rooms.h"

void TimetableWindow::openFreeRooms()
{
    const QString text = serverLink->fetchText(serverLink->fileUrl(roomsPath()));
    if (text == downloadError()) {
        showMessage(QStringLiteral("Сервер временно недоступен. Попробуйте позже."), 0);
        return;
    }
    if (text.isEmpty()) {
        showMessage(QStringLiteral("Список кабинетов на сервере пуст"), 0);
        return;
    }
    if (const QString problem = roomListProblem(text); !problem.isEmpty()) {
        showMessage(problem, 0);
        return;
    }
    hide();
    freeRoomsWindow()->show(); // shown first, so that sizing it counts the window manager's frame
    madeFreeRoomsWindow->showFreeRooms(freeRoomsTable(parseRoomList(text), shown_));
}
