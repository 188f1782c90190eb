// Preloaded (LD_PRELOAD) into a program whose start-up is measured. Labels paint their text through
// QPainter::drawText(QRect, int, QString, QRect*), which the widgets library calls in the painting
// library; this definition takes those calls, notes two moments and passes each call on:
//   "paint <ns>"  the first text painted at all,
//   "text <ns>"   the first text that starts with $ZORVIK_PROBE_TEXT,
// appended to the file $ZORVIK_PROBE_OUT, in nanoseconds of CLOCK_MONOTONIC, which the measuring
// process reads too. With $ZORVIK_PROBE_CLOSE set it also closes windows for the measuring process,
// as a user does with the window's close button: when that file appears, holding a class name, every
// visible window of that class is closed and the file removed. The program is not changed: without
// the preload nothing of this runs.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace {
using DrawText = void (*)(QPainter*, const QRect&, int, const QString&, QRect*);

qint64 monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void note(const char* what, qint64 ns)
{
    const char* path = std::getenv("ZORVIK_PROBE_OUT");
    if (!path)
        return;
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%s %lld\n", what, static_cast<long long>(ns));
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (write(fd, line, size_t(length)) != length)
        std::perror("paint probe");
    close(fd);
}

bool startsWithProbeText(const QString& text)
{
    static const QString prefix = QString::fromUtf8(std::getenv("ZORVIK_PROBE_TEXT"));
    return !prefix.isEmpty() && text.startsWith(prefix);
}

void closeWindowsOnRequest()
{
    const char* path = std::getenv("ZORVIK_PROBE_CLOSE");
    if (!path)
        return;
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [file = QString::fromLocal8Bit(path)] {
        QFile request(file);
        if (!request.open(QIODevice::ReadOnly))
            return;
        const QByteArray className = request.readAll().trimmed();
        request.remove();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && className == window->metaObject()->className())
                window->close();
    });
    poll->start(50);
}

DrawText realDrawText()
{
    static const auto real =
        reinterpret_cast<DrawText>(dlsym(RTLD_NEXT, "_ZN8QPainter8drawTextERK5QRectiRK7QStringPS0_"));
    return real;
}
} // namespace

void QPainter::drawText(const QRect& r, int flags, const QString& text, QRect* br)
{
    static bool painted = false;
    static bool matched = false;
    const qint64 now = monotonicNs();
    if (!painted) {
        painted = true;
        note("paint", now);
        closeWindowsOnRequest();
    }
    if (!matched && startsWithProbeText(text)) {
        matched = true;
        note("text", now);
    }
    realDrawText()(this, r, flags, text, br);
}
