#pragma once
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// The size a window of `designed` size has on this screen: as designed where the screen's available
// area holds it with its frame, else as large as that area allows (its content then scrolls).
inline QSize sizeOnScreen(const QWidget* window, QSize designed)
{
    const QSize frame = window->frameGeometry().size() - window->size();
    return designed.boundedTo(QGuiApplication::primaryScreen()->availableGeometry().size() - frame);
}
