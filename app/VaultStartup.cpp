#include "VaultStartup.h"

#include "Connection.h"
#include "VaultFile.h"
#include "databasefunc.h"

#include <QFileInfo>

namespace tessel {

VaultStartup PrepareVault(const QString& path) {
    VaultStartup s;
    try {
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            vault::CreateSealedVault(path);
            s.firstStart = true;
        }
        vault::Connection db = vault::Connection::open(path);
        // A vault without its settings row could never be unlocked.
        if (vault::GetField(QStringLiteral("FIELD_1"), QStringLiteral("tabsys"),
                            QStringLiteral("ID=1"), db) == vault::kInvalidMark)
            s.error = QStringLiteral("The vault file \"%1\" has no settings row, so it cannot "
                                     "be unlocked.")
                          .arg(path);
    } catch (const vault::VaultError& e) {
        s.error = e.description().contains(path)
                      ? e.description()
                      : QStringLiteral("The vault file \"%1\" cannot be used: %2")
                            .arg(path, e.description());
    }
    return s;
}

} // namespace tessel
