#include "ui/clock_sync.h"

#include "ui/ascii_text.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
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

// White space as the time services write it: ASCII only.
bool isBlank(QChar c) { return c == u' ' || (c.unicode() >= u'\t' && c.unicode() <= u'\r'); }

// The length of the number "12" or "0.25" the text begins with; 0 when it begins with none.
qsizetype decimalLength(QStringView text)
{
    const qsizetype whole = leadingDigits(text);
    if (whole == 0 || whole == text.size() || text[whole] != u'.')
        return whole;
    const qsizetype fraction = leadingDigits(text.sliced(whole + 1));
    return fraction == 0 ? whole : whole + 1 + fraction;
}

// Reads a field of a service's report from the start of one of its lines on; once a part is
// missing, every later one is too. White space may also run over a line end, so a value wrapped
// onto the next line is still read.
class FieldReader {
public:
    explicit FieldReader(QStringView text) : rest_(text) {}

    bool ok() const { return ok_; }
    // The rest of the field's line.
    QStringView restOfLine() const { return ok_ ? rest_.left(rest_.indexOf(u'\n')) : QStringView(); }
    // Only white space is left before the line ends.
    bool atLineEnd() const
    {
        const QStringView line = restOfLine();
        return ok_ && std::all_of(line.begin(), line.end(), isBlank);
    }

    FieldReader& blanks()
    {
        while (!rest_.isEmpty() && isBlank(rest_.front()))
            rest_ = rest_.sliced(1);
        return *this;
    }
    FieldReader& word(QStringView word)
    {
        ok_ = ok_ && rest_.startsWith(word);
        if (ok_)
            rest_ = rest_.sliced(word.size());
        return *this;
    }
    // Whichever of the two words comes next; empty when neither does.
    QStringView oneOf(QStringView first, QStringView second)
    {
        const QStringView found = rest_.startsWith(first) ? first : second;
        word(found);
        return ok_ ? found : QStringView();
    }
    // The number that comes next; empty when none does.
    QStringView decimal()
    {
        const QStringView number = rest_.left(decimalLength(rest_));
        ok_ = ok_ && !number.isEmpty();
        return word(number).ok() ? number : QStringView();
    }

private:
    QStringView rest_;
    bool ok_ = true;
};

// The text from the start of each of its lines on.
QList<QStringView> lineStarts(QStringView text)
{
    QList<QStringView> starts{text};
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n')
            starts << text.sliced(i + 1);
    return starts;
}

QStringView withoutTrailingBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// A time span as systemd writes it: "1.234ms", "2min 3.5s", "0".
std::optional<double> timespanSeconds(QStringView text)
{
    struct Unit {
        QStringView name;
        double seconds;
    };
    static constexpr Unit kUnits[]{{u"us", 1e-6}, {u"ms", 1e-3},     {u"s", 1},        {u"min", 60},
                                   {u"h", 3600},  {u"d", 86400},     {u"w", 604800},   {u"month", 2629800},
                                   {u"y", 31557600}};
    if (text == u"0")
        return 0.0;
    const QList<QStringView> parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    double seconds = 0;
    for (const QStringView part : parts) {
        const qsizetype length = decimalLength(part);
        const QStringView unit = part.sliced(length);
        const auto found =
            std::find_if(std::begin(kUnits), std::end(kUnits), [&](const Unit& u) { return u.name == unit; });
        if (length == 0 || found == std::end(kUnits))
            return std::nullopt;
        seconds += part.left(length).toDouble() * found->seconds;
    }
    return std::isfinite(seconds) ? std::optional<double>(seconds) : std::nullopt;
}

// The offset of a line "System time : 0.000012 seconds slow of NTP time".
std::optional<double> systemTimeOffset(QStringView lineStart)
{
    FieldReader field(lineStart);
    const QStringView number = field.blanks().word(u"System time").blanks().word(u":").blanks().decimal();
    // "slow": the system clock is behind true time.
    const bool slow = field.word(u" seconds ").oneOf(u"slow", u"fast") == u"slow";
    if (!field.word(u" of NTP time").atLineEnd())
        return std::nullopt;
    const double seconds = number.toDouble();
    if (!std::isfinite(seconds))
        return std::nullopt;
    return slow ? seconds : -seconds;
}

bool saysNotSynchronised(QStringView lineStart)
{
    FieldReader field(lineStart);
    return field.blanks().word(u"Leap status").blanks().word(u":").blanks().word(u"Not synchronised").ok();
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
    std::optional<double> offset;
    for (const QStringView lineStart : lineStarts(trackingOutput)) {
        if (saysNotSynchronised(lineStart))
            return std::nullopt;
        if (!offset)
            offset = systemTimeOffset(lineStart);
    }
    return offset;
}

std::optional<double> timesyncOffset(const QString& statusOutput)
{
    for (const QStringView lineStart : lineStarts(statusOutput)) {
        FieldReader field(lineStart);
        // "+": the time server is ahead of the system clock.
        const QStringView sign = field.blanks().word(u"Offset:").blanks().oneOf(u"+", u"-");
        const QStringView span = field.restOfLine();
        if (span.isEmpty())
            continue;
        const std::optional<double> seconds = timespanSeconds(withoutTrailingBlanks(span));
        return seconds && sign == u"-" ? std::optional<double>(-*seconds) : seconds;
    }
    return std::nullopt;
}

QString unsyncedClockMessage(const ClockSyncState& s)
{
    if (s.synchronised)
        return QString();
    QString text = kUnsyncedClockStart %
                   QStringLiteral(" с точным временем: звонки идут по этим часам и могут звенеть не вовремя");
    if (s.offsetSeconds && std::isfinite(*s.offsetSeconds))
        text += u" (" % offsetText(*s.offsetSeconds) % u')';
    return text + u". Включите синхронизацию времени: timedatectl set-ntp true.";
}
