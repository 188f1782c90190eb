#pragma once
// A steady tone as the sound tests play it: 440 Hz at half of full scale, 16-bit stereo at 44.1 kHz.
#include <QByteArray>
#include <QtEndian>
#include <cmath>

inline constexpr int kToneRate = 44100;
inline constexpr int kToneChannels = 2;
inline constexpr double kToneAmplitude = 16384;

// Interleaved samples of the tone.
inline QByteArray toneSamples(double seconds)
{
    QByteArray bytes;
    for (int i = 0; i < int(seconds * kToneRate); ++i) {
        const auto s = qToLittleEndian(qint16(kToneAmplitude * std::sin(2 * M_PI * 440 * i / kToneRate)));
        for (int channel = 0; channel < kToneChannels; ++channel)
            bytes.append(reinterpret_cast<const char*>(&s), 2);
    }
    return bytes;
}

// The samples in a WAV file.
inline QByteArray wavFile(const QByteArray& samples)
{
    constexpr int frameBytes = 2 * kToneChannels;
    QByteArray bytes;
    const auto u32 = [&bytes](quint32 v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&bytes](quint16 v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
    bytes += "RIFF";
    u32(36 + samples.size());
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(kToneChannels);
    u32(kToneRate);
    u32(kToneRate * frameBytes);
    u16(frameBytes);
    u16(16);
    bytes += "data";
    u32(samples.size());
    return bytes + samples;
}
