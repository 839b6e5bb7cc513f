#pragma once

#include <QString>
#include <QStringList>

namespace tessel {

// Starting the program with the user's desktop session. One implementation per system; the
// settings dialog knows only this interface.
class Autostart {
public:
    virtual ~Autostart() = default;

    // Whether the program is set to start with the session.
    virtual bool isOn() const = 0;
    // Sets the program to start with the session, given these arguments; false when the
    // setting could not be written.
    virtual bool turnOn(const QString& program, const QStringList& arguments) = 0;
    // Stops it; false when the setting could not be removed.
    virtual bool turnOff() = 0;
};

// The tessel program in the running program's own folder.
QString TesselProgramPath();

// The arguments that make a start with the session open this vault: none for the vault that a
// plain start opens anyway, else --vault and the vault's path (the session's start knows
// nothing of the options or environment the user started with).
QStringList AutostartArguments(const QString& vaultPath);

} // namespace tessel
