#include "ui/screen.h"

#include <QGuiApplication>
#include <algorithm>
#include <QEvent>
#include <QScreen>
#include <QWidget>

QRect screenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect availableArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void fitIntoScreen(QWidget* window, QSize wanted, bool centred)
{
    const QRect area = availableArea();
    // The frame is known once a window manager has decorated the window.
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize inside = wanted.boundedTo(area.size() - frame);
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(inside); // a window of fixed size scrolls inside, if at all
    else
        window->resize(inside);
    // A window that cannot shrink may stay larger than the area: its title bar is then kept in it.
    const QSize outer = window->size() + frame;
    QPoint at = centred ? area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2)
                        : window->frameGeometry().topLeft();
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
    window->move(at);
}

void centerOnScreen(QWidget* window)
{
    const QRect desktop = availableArea();
    window->move(std::max(desktop.x(), desktop.x() + (desktop.width() - window->width()) / 2),
                 std::max(desktop.y(), desktop.y() + (desktop.height() - window->height()) / 2));
}

namespace {
// Watches one window's frame: when it changes (the window manager has just framed the window), the
// window is put back inside the available area if the frame took it outside.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (watched == window_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)) {
            const QRect outer = window_->frameGeometry();
            const QSize frame = outer.size() - window_->size();
            if (frame != frame_ && window_->isVisible()) {
                frame_ = frame;
                if (!availableArea().contains(outer))
                    fitIntoScreen(window_, window_->size(), false);
            }
        }
        return false;
    }

private:
    QWidget* window_;
    QSize frame_;
};
} // namespace

void keepFrameInScreen(QWidget* window) { window->installEventFilter(new FrameWatch(window)); }
