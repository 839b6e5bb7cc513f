#pragma once

#include "vault/Connection.h"

#include <QTemporaryDir>

// A fresh vault in a folder of its own that disappears with the fixture.
class TempVault {
public:
    TempVault();
    const QString& path() const { return path_; }
    QString folder() const { return dir_.path(); }
    vault::Connection open() const;

private:
    QTemporaryDir dir_;
    QString path_;
};
