/*
 * Works out which vault file to open. The order is an explicit path, then the environment
 * variable, then a portable file beside the program, then the per-user data folder. The first two
 * are made absolute with QFileInfo.
 */
#include "vault/VaultPath.h"

#include <QDir>
#include <QFileInfo>

namespace vault {

namespace {

// A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require, and the
// home-folder default is used instead.
QString userDataFolder() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

} // namespace

QString ResolveVaultPath(const QString& explicitPath, const QString& programFolder) {
    // An empty explicit path counts as not given, so an empty --vault value falls through to the
    // variable.
    if (!explicitPath.isEmpty())
        return QFileInfo(explicitPath).absoluteFilePath();
    const QString fromEnvironment = qEnvironmentVariable(kVaultEnvironmentVariable);
    if (!fromEnvironment.isEmpty())
        return QFileInfo(fromEnvironment).absoluteFilePath();
    return DefaultVaultPath(programFolder);
}

QString DefaultVaultPath(const QString& programFolder) {
    // The portable file must already exist as a regular file; otherwise the user data folder is
    // used, even when that file is missing too.
    const QString portable = programFolder + QStringLiteral("/data/data.ovk");
    if (QFileInfo(portable).isFile())
        return QFileInfo(portable).absoluteFilePath();
    return userDataFolder() + QStringLiteral("/orvik/data.ovk");
}

} // namespace vault
