#pragma once
#include "ui/lowered_streams_record.h"

#include <QList>
#include <QString>
#include <pulse/volume.h>

// Another program's playback stream lowered while a bell sounds: its volume before, and the one it
// was given, so that it is set back only while it still has that.
struct LoweredStream {
    uint32_t index = 0;
    pa_cvolume before{};
    pa_cvolume lowered{};
};

// The record of the streams lowered now, written before they are lowered and removed once they are
// set back, so that a program that died in the middle of a bell sets them back at its next start.
// False where the record could not be written; nothing is lowered then.
bool writeLoweredStreams(const QList<LoweredStream>& streams);
QList<LoweredStream> readLoweredStreams();
void removeLoweredStreamsRecord();
