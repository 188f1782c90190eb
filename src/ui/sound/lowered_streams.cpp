/*
 * Stores lowered streams as lines of text and reads them back, checking each volume before it is
 * accepted. Writing replaces the whole record, and reading skips a line that does not parse.
 */
#include "ui/sound/lowered_streams.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {
// One stream a line: its index, then the channels of each volume: "7 2 65536 65536 2 16384 16384".
QString volumeText(const pa_cvolume& v)
{
    QString text = QString::number(v.channels);
    for (int i = 0; i < v.channels; ++i)
        text += u' ' + QString::number(v.values[i]);
    return text;
}

// The volume whose channel count is at `at`; false where the text is not one.
bool readVolume(const QStringList& words, qsizetype& at, pa_cvolume& v)
{
    bool ok = false;
    // Past the last word, value() gives an empty string, which fails to convert, so a line cut
    // short is rejected.
    const uint channels = words.value(at++).toUInt(&ok);
    // The upper bound keeps the loop below inside the fixed values array.
    if (!ok || channels == 0 || channels > PA_CHANNELS_MAX)
        return false;
    v.channels = uint8_t(channels);
    for (uint i = 0; i < channels; ++i) {
        v.values[i] = words.value(at++).toUInt(&ok);
        if (!ok)
            return false;
    }
    return pa_cvolume_valid(&v) != 0;
}
} // namespace

bool writeLoweredStreams(const QList<LoweredStream>& streams)
{
    QSaveFile file(loweredStreamsRecordFile());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const LoweredStream& s : streams)
        file.write((QString::number(s.index) + u' ' + volumeText(s.before) + u' ' + volumeText(s.lowered) + u'\n')
                       .toLatin1());
    // Only here does the new text replace the old record; an earlier write error makes this fail
    // and leaves the old one in place.
    return file.commit();
}

QList<LoweredStream> readLoweredStreams()
{
    QFile file(loweredStreamsRecordFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<LoweredStream> streams;
    while (!file.atEnd()) {
        const QStringList words = QString::fromLatin1(file.readLine()).simplified().split(u' ');
        LoweredStream s;
        bool ok = false;
        s.index = words.value(0).toUInt(&ok);
        // Each readVolume moves this on: in "7 2 65536 65536 2 16384 16384" it goes from 1 to 4,
        // then to 7, so the volumes must be read in written order.
        qsizetype at = 1;
        if (ok && readVolume(words, at, s.before) && readVolume(words, at, s.lowered))
            streams.append(s);
    }
    return streams;
}

void removeLoweredStreamsRecord()
{
    QFile::remove(loweredStreamsRecordFile());
}
