#include "timetable/form7.h"

#include <QGuiApplication>
#include <QScreen>

TForm7* Form7 = nullptr;

TForm7::TForm7(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    Form7 = this;
    setWindowTitle(QStringLiteral("Свободные кабинеты"));
    resize(846, 245);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
