#pragma once

#include "ieext/NativeHostManifest.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvik {

// Where a user's registration goes.
struct RegistrationPlaces {
    QString configHome; // $XDG_CONFIG_HOME, else ~/.config
    QString home;       // $HOME

    static RegistrationPlaces forCurrentUser();

    // The record of the class and of every file and folder the registration made.
    QString recordFile() const;

    struct Manifest {
        BrowserFamily family;
        QString path;
    };
    // The per-user native-messaging manifests of Chromium, Chrome and Firefox.
    QList<Manifest> manifests() const;
};

// Self-registration for one user: records the class (identifiers, ProgID, library, threading)
// in the record file and installs the native-messaging manifests naming the host program.
// Unregistration removes exactly that: the files it wrote, as long as they still hold what it
// wrote, the folders it created, once empty, and the record.
class Registrar {
public:
    Registrar(RegistrationPlaces places, QString libraryPath, QString hostProgram);

    // Nothing is written when any step cannot be done (error says why).
    bool registerServer(QString* error);
    // Files the user changed since registration stay; notes lists them.
    bool unregisterServer(QString* notes);

private:
    struct Record {
        QStringList files;   // "sha256 path"
        QStringList folders; // created, outermost first
    };
    static bool readRecord(const QString& path, Record* record);
    QByteArray recordText(const Record& record) const;

    RegistrationPlaces places_;
    QString libraryPath_;
    QString hostProgram_;
};

} // namespace orvik
