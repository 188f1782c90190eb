#include "ui/clock_sync.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>
#include <sys/timex.h>

namespace {
// How long the time services may take to answer, together.
constexpr int kServiceTimeoutMs = 300;
// How long a killed helper may take to go.
constexpr int kReapTimeoutMs = 100;

bool kernelSaysSynchronised()
{
    timex t{}; // no mode bits: only reads
    const int state = ::adjtimex(&t);
    // A kernel that does not answer tells nothing; the user is not warned on a guess.
    if (state < 0)
        return true;
    return state != TIME_ERROR && !(t.status & STA_UNSYNC);
}

// The standard output of a helper program, run directly (no shell); empty when it is missing,
// fails or has not finished by the deadline.
QString outputOf(const QString& program, const QStringList& arguments, const QDeadlineTimer& deadline)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty() || deadline.hasExpired())
        return QString();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(path, arguments, QIODevice::ReadOnly);
    if (!process.waitForFinished(int(deadline.remainingTime()))) {
        process.kill();
        process.waitForFinished(kReapTimeoutMs);
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// A time span as systemd writes it: "1.234ms", "2min 3.5s", "0".
std::optional<double> timespanSeconds(const QString& text)
{
    static const QHash<QString, double> kUnitSeconds{
        {QStringLiteral("us"), 1e-6},  {QStringLiteral("ms"), 1e-3},       {QStringLiteral("s"), 1},
        {QStringLiteral("min"), 60},   {QStringLiteral("h"), 3600},        {QStringLiteral("d"), 86400},
        {QStringLiteral("w"), 604800}, {QStringLiteral("month"), 2629800}, {QStringLiteral("y"), 31557600}};
    static const QRegularExpression kPart(QStringLiteral("^(\\d+(?:\\.\\d+)?)([a-z]+)$"));
    if (text == u"0")
        return 0.0;
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    double seconds = 0;
    for (const QString& part : parts) {
        const QRegularExpressionMatch match = kPart.match(part);
        if (!match.hasMatch() || !kUnitSeconds.contains(match.captured(2)))
            return std::nullopt;
        seconds += match.captured(1).toDouble() * kUnitSeconds.value(match.captured(2));
    }
    return std::isfinite(seconds) ? std::optional<double>(seconds) : std::nullopt;
}

QString offsetAmount(double seconds)
{
    const double amount = std::abs(seconds);
    if (amount < 1)
        return QString::number(qRound(amount * 1000)) + QStringLiteral(" мс");
    if (amount < 60)
        return QLocale(QLocale::Russian).toString(amount, 'f', 1) + QStringLiteral(" с");
    return QString::number(qRound64(amount / 60)) + QStringLiteral(" мин.");
}

QString offsetText(double seconds)
{
    if (std::abs(seconds) < 0.0005)
        return QStringLiteral("расхождение меньше 1 мс");
    return (seconds > 0 ? QStringLiteral("часы отстают на ") : QStringLiteral("часы спешат на ")) +
           offsetAmount(seconds);
}
} // namespace

ClockSyncState readClockSync()
{
    ClockSyncState state;
    state.synchronised = kernelSaysSynchronised();
    if (state.synchronised)
        return state;
    const QDeadlineTimer deadline(kServiceTimeoutMs);
    state.offsetSeconds = chronyOffset(
        outputOf(QStringLiteral("chronyc"), {QStringLiteral("-n"), QStringLiteral("tracking")}, deadline));
    if (!state.offsetSeconds)
        state.offsetSeconds = timesyncOffset(
            outputOf(QStringLiteral("timedatectl"),
                     {QStringLiteral("--no-pager"), QStringLiteral("timesync-status")}, deadline));
    return state;
}

std::optional<double> chronyOffset(const QString& trackingOutput)
{
    static const QRegularExpression kSystemTime(
        QStringLiteral("^\\s*System time\\s*:\\s*(\\d+(?:\\.\\d+)?) seconds (slow|fast) of NTP time\\s*$"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression kNotSynchronised(
        QStringLiteral("^\\s*Leap status\\s*:\\s*Not synchronised"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = kSystemTime.match(trackingOutput);
    if (!match.hasMatch() || kNotSynchronised.match(trackingOutput).hasMatch())
        return std::nullopt;
    const double seconds = match.captured(1).toDouble();
    if (!std::isfinite(seconds))
        return std::nullopt;
    // "slow": the system clock is behind true time.
    return match.captured(2) == u"slow" ? seconds : -seconds;
}

std::optional<double> timesyncOffset(const QString& statusOutput)
{
    static const QRegularExpression kOffset(QStringLiteral("^\\s*Offset:\\s*([+-])(.+?)\\s*$"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = kOffset.match(statusOutput);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<double> seconds = timespanSeconds(match.captured(2));
    // "+": the time server is ahead of the system clock.
    if (seconds && match.captured(1) == u"-")
        return -*seconds;
    return seconds;
}

QString unsyncedClockMessage(const ClockSyncState& s)
{
    if (s.synchronised)
        return QString();
    QString text =
        QStringLiteral("Часы компьютера не синхронизированы с точным временем: звонки идут по этим "
                       "часам и могут звенеть не вовремя");
    if (s.offsetSeconds && std::isfinite(*s.offsetSeconds))
        text += u" (" % offsetText(*s.offsetSeconds) % u')';
    return text + u'.';
}
