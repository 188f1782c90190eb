#pragma once
#include <QList>
#include <QObject>
#include <QString>

// One output of the sound server: the name it is chosen and stored by, and the words it shows.
struct OutputDevice {
    QString name;
    QString description;
    bool muted = false; // switched off, or at no volume
    friend bool operator==(const OutputDevice&, const OutputDevice&) = default;
};

// The sound server's outputs, kept up to date as they come and go. Made by the sound module
// (libzorvik-sound.so), like the player's Playback, whose export it shares (cmake/playback.dynlist).
class Q_DECL_EXPORT OutputDevices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Empty while the server has not answered, and where there is none.
    virtual QList<OutputDevice> list() const = 0;

signals:
    void changed();
};

// The function the module exports under this name makes a new list with no parent.
using CreateOutputDevices = OutputDevices* (*)();
inline constexpr char kCreateOutputDevicesSymbol[] = "zorvik_create_output_devices";
