#pragma once
#include <QString>
#include <optional>

// Whether the system clock, which the bells follow, is kept in step with true time.
struct ClockSyncState {
    // False when the kernel reports the clock as not synchronised.
    bool synchronised = true;
    // Seconds the system clock is behind true time (+) or ahead of it (-), as the time service
    // (chrony or systemd-timesyncd) last measured it; nothing when no service answered in time.
    std::optional<double> offsetSeconds;
};

// Asks the kernel and, only when the clock is not synchronised, the time services for the offset.
// Blocks for about 300 ms at the most.
ClockSyncState readClockSync();

// The offset from the output of "chronyc -n tracking"; nothing when chrony is not synchronised.
std::optional<double> chronyOffset(const QString& trackingOutput);
// The offset from the output of "timedatectl timesync-status"; nothing before the first answer of
// a time server.
std::optional<double> timesyncOffset(const QString& statusOutput);

// What the user is told once a day while the clock is not synchronised, with the fix; empty when
// it is. It begins with kUnsyncedClockStart.
QString unsyncedClockMessage(const ClockSyncState& s);
inline constexpr QStringView kUnsyncedClockStart = u"Часы компьютера не синхронизированы";
