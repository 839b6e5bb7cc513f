#pragma once

#include <QString>

namespace tessel {

// Starting the program with the user's desktop session. One implementation per system; the
// settings dialog knows only this interface.
class Autostart {
public:
    virtual ~Autostart() = default;

    // Whether the program is set to start with the session.
    virtual bool isOn() const = 0;
    // Sets the program to start with the session; false when the setting could not be written.
    virtual bool turnOn(const QString& program) = 0;
    // Stops it; false when the setting could not be removed.
    virtual bool turnOff() = 0;
};

// The tessel program in the running program's own folder.
QString TesselProgramPath();

} // namespace tessel
