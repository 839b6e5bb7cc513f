#pragma once

#include "app/tools/Autostart.h"

namespace tessel {

// The freedesktop autostart entry: a desktop file tessel.desktop in the autostart folder of
// the user's configuration folder, present only while auto-start is on.
class XdgAutostart : public Autostart {
public:
    // configHome empty: $XDG_CONFIG_HOME when set and absolute, else ~/.config.
    explicit XdgAutostart(const QString& configHome = {});

    bool isOn() const override;
    bool turnOn(const QString& program, const QStringList& arguments) override;
    bool turnOff() override;

    QString entryPath() const { return entryPath_; }

    // The entry's Exec value for a program path and its arguments: each quoted and escaped as
    // desktop files require.
    static QString ExecValue(const QString& program, const QStringList& arguments = {});
    static QString DefaultConfigHome();

private:
    QString entryPath_;
};

} // namespace tessel
