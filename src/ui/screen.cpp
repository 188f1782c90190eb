#include "ui/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QRect screenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

void centerOnScreen(QWidget* window)
{
    const QRect desktop = screenGeometry();
    window->move(desktop.x() + (desktop.width() - window->width()) / 2,
                 desktop.y() + (desktop.height() - window->height()) / 2);
}
