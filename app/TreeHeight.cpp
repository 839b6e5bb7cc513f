#include "TreeHeight.h"

#include "Connection.h"
#include "databasefunc.h"

namespace tessel {

TreeSwitchPictures TreeSwitchFor(qint16 winmode) {
    const bool tall = winmode == 1;
    return {tall, !tall};
}

qint16 ToggledTreeHeight(qint16 winmode) {
    return winmode == 1 ? 0 : 1;
}

bool StoreTreeHeight(qint16 winmode, vault::Connection& db) {
    return vault::UpdateField(QStringLiteral("EXPEND"),
                              winmode == 1 ? QStringLiteral("1") : QStringLiteral("0"),
                              QStringLiteral("tabsys"), QStringLiteral("ID=1"), db);
}

qint16 ReadTreeHeight(const QString& vaultPath) {
    try {
        vault::Connection db = vault::Connection::open(vaultPath);
        const QString expend = vault::GetField(QStringLiteral("EXPEND"), QStringLiteral("tabsys"),
                                               QStringLiteral("ID=1"), db);
        return expend == QLatin1String("1") ? 1 : 0;
    } catch (const vault::VaultError&) {
        return 0;
    }
}

} // namespace tessel
