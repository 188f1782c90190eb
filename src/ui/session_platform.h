#pragma once
#include <QProcessEnvironment>
#include <QString>

// The window system the program asks Qt for, given the session it starts in; empty for Qt's own choice.
// A Wayland session lets no window place itself or stay above the others, which the strip at the
// screen's bottom must do: there the program goes through the session's X server (XWayland) when it
// has one. A platform the user names in QT_QPA_PLATFORM is always left as it is.
QString windowSystemFor(const QProcessEnvironment& session);

// Applies windowSystemFor() to this process, before the application object is made.
void chooseWindowSystem();
