#pragma once
#include <QStandardPaths>
#include <QString>

// The record of the other programs' streams lowered during a bell, while they are (see
// ui/sound/lowered_streams.h): one file in the user's runtime folder, since the streams belong to
// the user's sound server.
inline QString loweredStreamsRecordFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u"/zorvik-lowered-streams";
}

// The sound module's function that sets back what such a run left lowered.
inline constexpr char kRestoreLoweredStreamsSymbol[] = "zorvik_restore_lowered_streams";
