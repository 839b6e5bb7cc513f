#include "VaultStartup.h"

#include "Connection.h"
#include "Messages.h"
#include "VaultFile.h"
#include "databasefunc.h"

#include <QFileInfo>

namespace tessel {

VaultStartup PrepareVault(const QString& path) {
    VaultStartup s;
    try {
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            vault::CreateVault(path);
            s.firstStart = true;
        }
        vault::Connection db = vault::Connection::open(path);
        // A vault without its settings row could never be unlocked.
        if (vault::GetField(QStringLiteral("FIELD_1"), QStringLiteral("tabsys"),
                            QStringLiteral("ID=1"), db) == vault::kInvalidMark)
            s.error = lang::Message(lang::Msg::VaultWithoutSettings).arg(path);
    } catch (const vault::VaultError& e) {
        s.error = e.description().contains(path)
                      ? e.description()
                      : lang::Message(lang::Msg::VaultUnusable).arg(path, e.description());
    }
    return s;
}

} // namespace tessel
