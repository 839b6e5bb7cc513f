/*
 * Makes a sealed vault when nothing is at the path, opens the file once, and turns a missing
 * settings row or any VaultError into a message naming the file.
 */
#include "app/VaultStartup.h"

#include "lang/Messages.h"
#include "vault/Connection.h"
#include "vault/Settings.h"
#include "vault/VaultFile.h"

#include <QFileInfo>

namespace tessel {

VaultStartup PrepareVault(const QString& path) {
    VaultStartup s;
    try {
        // A dangling symbolic link reports no file, but the isSymLink test keeps a vault from
        // being created through it.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            vault::CreateSealedVault(path);
            s.firstStart = true;
        }
        vault::Connection db = vault::Connection::open(path);
        // A vault without its settings row could never be unlocked.
        if (!vault::HasSettingsRow(db))
            s.error = lang::Message(lang::Msg::VaultWithoutSettings).arg(path);
    } catch (const vault::VaultError& e) {
        const QString text = lang::FailureText(e);
        // A failure text that already names the path is used as it is, so the path does not appear
        // twice.
        s.error =
            text.contains(path) ? text : lang::Message(lang::Msg::VaultUnusable).arg(path, text);
    }
    return s;
}

} // namespace tessel
