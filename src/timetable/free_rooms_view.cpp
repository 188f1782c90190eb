// The free rooms of every lesson of the timetable shown, from the school's list of rooms.
#include "app/form6.h"
#include "app/shared_state.h"
#include "server/http_text.h"
#include "server/server_urls.h"
#include "server/server_link.h"
#include "timetable/form2.h"
#include "timetable/form7.h"
#include "timetable/free_rooms.h"

void TForm2::Image2Click()
{
    const QString text = serverLink->ZaprosHTTP(serverFileUrl(ip_serv, port_HTTP, roomsPath()));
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
    Form7->showFreeRooms(freeRoomsTable(parseRoomList(text), shown_));
}
