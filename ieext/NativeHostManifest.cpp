/*
 * Builds the native-messaging host manifest as indented JSON, naming the host program to run over
 * stdio and which extension may start it.
 */
#include "ieext/NativeHostManifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvik {

QByteArray NativeHostManifest(BrowserFamily family, const QString& hostProgram) {
    QJsonObject m;
    m.insert(QStringLiteral("name"), kNativeHostName);
    m.insert(QStringLiteral("description"),
             QStringLiteral("Orvik: files the page you are looking at into your vault"));
    m.insert(QStringLiteral("path"), hostProgram);
    m.insert(QStringLiteral("type"), QStringLiteral("stdio"));
    // Chromium gets the extension's origin URL under allowed_origins; Firefox, the only other
    // family, gets its extension identifier under allowed_extensions.
    if (family == BrowserFamily::Chromium)
        m.insert(QStringLiteral("allowed_origins"),
                 QJsonArray{QStringLiteral("chrome-extension://%1/").arg(kChromiumExtensionId)});
    else
        m.insert(QStringLiteral("allowed_extensions"), QJsonArray{kFirefoxExtensionId});
    return QJsonDocument(m).toJson(QJsonDocument::Indented);
}

} // namespace orvik
