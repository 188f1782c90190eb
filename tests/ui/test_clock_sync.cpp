/*
 * Checks how the reports of two time services become one clock offset in seconds, and how that
 * offset becomes the Russian warning. A positive offset means that the computer's clock is behind,
 * a negative one that it is ahead; both parsers and the message share this sign. A report that
 * departs from the expected form must give no offset instead of a guess, which is what most rows
 * with an empty optional test. The parsers and the message are tested on fixed input, and the last
 * test reads the machine's real clock state.
 */
#include "ui/clock_sync.h"

#include <QTest>

#include <cmath>

#include "support/fetch.h"

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace and before
// the first use of the type as a column.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {
// chrony's tracking report with the given "System time" and "Leap status" values.
QString tracking(const char* systemTime, const char* leapStatus = "Normal")
{
    // The first value holds number, unit and direction, such as "5 seconds fast"; " of NTP time"
    // is added here. Other lines also give seconds, "Last offset" among them, so the parser has to
    // choose by the field's name. Both values go into one arg() call, which keeps a "%" in the
    // first from being taken as a place for the second.
    return QStringLiteral("Reference ID    : C0A80001 (192.168.0.1)\n"
                          "Stratum         : 3\n"
                          "Ref time (UTC)  : Tue Dec 15 16:05:26 2026\n"
                          "System time     : %1 of NTP time\n"
                          "Last offset     : +0.000003852 seconds\n"
                          "RMS offset      : 0.000038529 seconds\n"
                          "Frequency       : 35.436 ppm fast\n"
                          "Residual freq   : +0.000 ppm\n"
                          "Skew            : 0.427 ppm\n"
                          "Root delay      : 0.006364488 seconds\n"
                          "Root dispersion : 0.023038883 seconds\n"
                          "Update interval : 64.6 seconds\n"
                          "Leap status     : %2\n")
        .arg(QLatin1StringView(systemTime), QLatin1StringView(leapStatus));
}

// timedatectl's report after a packet from the server, with the given "Offset" value.
QString timesyncStatus(const char* offset)
{
    // The value includes its sign and units. The labels are indented and other lines hold time
    // spans too, so the right one must be found by its name behind leading spaces.
    return QStringLiteral("       Server: 192.168.0.1 (ntp.school.local)\n"
                          "Poll interval: 34min 8s (min: 32s; max 34min 8s)\n"
                          "         Leap: normal\n"
                          "      Version: 4\n"
                          "      Stratum: 2\n"
                          "    Reference: C0A80001\n"
                          "    Precision: 1us (-25)\n"
                          "Root distance: 1.096ms (max: 5s)\n"
                          "       Offset: %1\n"
                          "        Delay: 2.127ms\n"
                          "       Jitter: 1.123ms\n"
                          " Packet count: 12\n"
                          "    Frequency: +12.345ppm\n")
        .arg(QLatin1StringView(offset));
}

// If just one side has a value, the first comparison returns, so *actual is not reached while
// empty. QCOMPARE compares doubles with a small relative tolerance, which absorbs the rounding of
// unit conversions.
void compareOffsets(const std::optional<double>& actual, const std::optional<double>& expected)
{
    QCOMPARE(actual.has_value(), expected.has_value());
    if (expected)
        QCOMPARE(*actual, *expected);
}
} // namespace

class TestClockSync : public QObject {
    Q_OBJECT
  private slots:
    void chrony_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<std::optional<double>>("offset");
        // chrony gives a size and a word, not a sign: "slow" becomes positive and "fast" negative.
        QTest::addRow("slow: the clock is behind")
            << tracking("0.000012000 seconds slow") << std::optional<double>(0.000012);
        QTest::addRow("fast: the clock is ahead")
            << tracking("1.250000000 seconds fast") << std::optional<double>(-1.25);
        // The offset reads as a perfect zero here, but the leap status overrules it: an
        // unsynchronised daemon knows no offset.
        QTest::addRow("daemon not synchronised")
            << tracking("0.000000000 seconds slow", "Not synchronised") << std::optional<double>();
        QTest::addRow("daemon not running") << "506 Cannot talk to daemon\n" << std::optional<double>();
        QTest::addRow("no output") << "" << std::optional<double>();
        QTest::addRow("garbled number") << tracking("1.2.3 seconds slow") << std::optional<double>();
        // A whole number needs no point, but a point needs a digit after it, as the next row
        // shows.
        QTest::addRow("whole seconds") << tracking("5 seconds fast") << std::optional<double>(-5);
        QTest::addRow("a point without a fraction") << tracking("5. seconds fast") << std::optional<double>();
        QTest::addRow("two spaces before the unit") << tracking("0.5  seconds slow") << std::optional<double>();
        // U+0663 is a decimal digit in Unicode, so a test for digits in general would let it
        // through; the parser must take 0 to 9 alone.
        QTest::addRow("a digit of another script")
            << QStringLiteral("System time : \u0663 seconds slow of NTP time\n") << std::optional<double>();
        QTest::addRow("white space and CR at the line's end, no space before the colon")
            << QStringLiteral("Stratum : 3\r\nSystem time: 0.25 seconds slow of NTP time \t\r\nSkew : 0.4 ppm\r\n")
            << std::optional<double>(0.25);
        QTest::addRow("words after the value")
            << QStringLiteral("System time : 0.25 seconds slow of NTP time, roughly\n") << std::optional<double>();
        // The field's name has to begin its line; finding it somewhere inside is not enough.
        QTest::addRow("the name inside another field's")
            << QStringLiteral("Old System time : 0.25 seconds slow of NTP time\n") << std::optional<double>();
        // The status counts wherever it stands, so a parser that stops at the offset, or looks for
        // the status after it alone, would fail.
        QTest::addRow("not synchronised, said before the offset")
            << QStringLiteral("Leap status : Not synchronised\nSystem time : 0.25 seconds slow of NTP time\n")
            << std::optional<double>();
    }
    void chrony()
    {
        compareOffsets(chronyOffset(FETCH(QString, output)), FETCH(std::optional<double>, offset));
    }

    void timesync_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<std::optional<double>>("offset");
        // timedatectl's sign is taken over as it is: plus means that the server is ahead, hence
        // the clock behind. 1.234 ms is 0.001234 s.
        QTest::addRow("milliseconds, server ahead")
            << timesyncStatus("+1.234ms") << std::optional<double>(0.001234);
        QTest::addRow("microseconds, server behind")
            << timesyncStatus("-523us") << std::optional<double>(-0.000523);
        // The sign covers the whole span: -(120 + 3.5) is -123.5, where a minus on the minutes
        // alone would give -116.5.
        QTest::addRow("minutes and seconds") << timesyncStatus("-2min 3.5s") << std::optional<double>(-123.5);
        // 3600 + 120 + 3 seconds.
        QTest::addRow("hours") << timesyncStatus("+1h 2min 3s") << std::optional<double>(3723);
        // Zero is accepted without a unit.
        QTest::addRow("zero") << timesyncStatus("-0") << std::optional<double>(0);
        QTest::addRow("unknown unit") << timesyncStatus("+3parsecs") << std::optional<double>();
        QTest::addRow("no number") << timesyncStatus("+ms") << std::optional<double>();
        QTest::addRow("minutes and a fraction of a second")
            << timesyncStatus("+1min 2.5s") << std::optional<double>(62.5);
        QTest::addRow("white space after the span") << timesyncStatus("-1.5ms \t\r") << std::optional<double>(-0.0015);
        QTest::addRow("space between sign and span") << timesyncStatus("- 2s") << std::optional<double>(-2);
        QTest::addRow("a garbled number") << timesyncStatus("+1.5.2s") << std::optional<double>();
        QTest::addRow("a point without a fraction") << timesyncStatus("+2.s") << std::optional<double>();
        QTest::addRow("no sign") << timesyncStatus("2s") << std::optional<double>();
        QTest::addRow("a digit of another script")
            << QStringLiteral("Offset: +\u0663s\n") << std::optional<double>();
        // Refused here, while the chrony parser accepts both forms of the colon.
        QTest::addRow("a space before the colon") << "Offset : +0.000123s\n" << std::optional<double>();
        // A sign with nothing after it must not end the search, nor take its span from the next
        // line: the later field counts. The explicit QString gives the cell the column's type.
        QTest::addRow("a sign with no span, then the field again")
            << QString(u"Offset: +\n" + timesyncStatus("+2s")) << std::optional<double>(2);
        // Before the first packet the report has no "Offset" line at all, which means unknown, not
        // zero.
        QTest::addRow("no packet yet") << "       Server: (null) (ntp.school.local)\n"
                                          "Poll interval: 0 (min: 32s; max 34min 8s)\n"
                                          " Packet count: 0\n"
                                       << std::optional<double>();
        QTest::addRow("service not running") << "" << std::optional<double>();
    }
    void timesync()
    {
        compareOffsets(timesyncOffset(FETCH(QString, output)), FETCH(std::optional<double>, offset));
    }

    void message_data()
    {
        QTest::addColumn<bool>("synchronised");
        QTest::addColumn<std::optional<double>>("offset");
        QTest::addColumn<QString>("message");
        const QString base =
            QStringLiteral("Часы компьютера не синхронизированы с точным временем: звонки идут по "
                           "этим часам и могут звенеть не вовремя");
        const QString fix = QStringLiteral(" Включите синхронизацию времени: timedatectl set-ntp true.");
        // Puts the varying end between the two fixed sentences. The conversion to QString makes
        // the joined text a value of its own.
        const auto ending = [&](QStringView end) { return QString(base + end + fix); };
        // An offset of 1.2 s is given on purpose: once the clock counts as synchronised, the
        // message is empty whatever the offset.
        QTest::addRow("synchronised") << true << std::optional<double>(1.2) << "";
        QTest::addRow("offset unknown") << false << std::optional<double>() << ending(u".");
        // Shown with one decimal and a decimal comma: 1.23 becomes "1,2". A positive offset reads
        // as "отстают", a negative one as "спешат".
        QTest::addRow("behind by seconds")
            << false << std::optional<double>(1.23) << ending(u" (часы отстают на 1,2 с).");
        QTest::addRow("ahead by milliseconds")
            << false << std::optional<double>(-0.0124) << ending(u" (часы спешат на 12 мс).");
        // 185 seconds are a little over three minutes, shown as whole minutes.
        QTest::addRow("ahead by minutes")
            << false << std::optional<double>(-185) << ending(u" (часы спешат на 3 мин.).");
        // 0.0001 s is a tenth of a millisecond, so the text names no direction and no figure.
        QTest::addRow("below a millisecond")
            << false << std::optional<double>(0.0001) << ending(u" (расхождение меньше 1 мс).");
    }
    void message()
    {
        const ClockSyncState state{FETCH(bool, synchronised), FETCH(std::optional<double>, offset)};
        QCOMPARE(unsyncedClockMessage(state), FETCH(QString, message));
    }

    // The real clock's state cannot be chosen here; reading it must end and give a usable offset.
    void readsTheRealClock()
    {
        const ClockSyncState state = readClockSync();
        // An unknown offset is a valid result, as the machine may run neither service; a known one
        // must be a finite number.
        if (state.offsetSeconds)
            QVERIFY(std::isfinite(*state.offsetSeconds));
        // Holds on both kinds of machine: the warning is empty exactly when the clock is
        // synchronised.
        QCOMPARE(unsyncedClockMessage(state).isEmpty(), state.synchronised);
    }
};

QTEST_GUILESS_MAIN(TestClockSync)
#include "test_clock_sync.moc"
