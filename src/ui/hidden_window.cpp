#include "ui/hidden_window.h"

#include <QEvent>
#include <QPixmapCache>
#include <QTimer>
#include <QWidget>
#include <malloc.h>

namespace {
// QWidget::destroy is protected; a pointer to it formed through a class derived from QWidget may be
// called on any widget.
struct NativeWindowRelease : QWidget {
    static void release(QWidget* window) { (window->*&NativeWindowRelease::destroy)(true, true); }
};

class ReleaseWhenHidden final : public QObject {
public:
    explicit ReleaseWhenHidden(QWidget* window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) // released once the hiding is complete
            QTimer::singleShot(0, this, &ReleaseWhenHidden::release);
        return false;
    }

private:
    void release()
    {
        // A window minimised by the user stays visible to Qt and keeps what it holds. Closing
        // destroys the native window alone: its handle and backing store stay.
        if (window_->isVisible() || !window_->windowHandle())
            return;
        NativeWindowRelease::release(window_);
        // The style keeps the pictures of the controls it drew; they are drawn again when needed.
        QPixmapCache::clear();
        // The backing store came from the heap as one block: without a trim its pages stay with us.
        malloc_trim(0);
    }

    QWidget* window_;
};
} // namespace

void releaseWhenHidden(QWidget* window)
{
    new ReleaseWhenHidden(window);
}
