#pragma once

#include <QByteArray>
#include <QString>

namespace orvik {

// The browser bridge's native-messaging host, as the browsers know it.
inline const QString kNativeHostName = QStringLiteral("orvik.ieextension");
inline const QString kNativeHostProgram = QStringLiteral("orvik-host");
// The unpacked Chromium extension carries the public key that fixes this identifier.
inline const QString kChromiumExtensionId = QStringLiteral("oeldgobmmekfbehmnbgeanlbokdhncnl");
inline const QString kFirefoxExtensionId = QStringLiteral("ieextension@orvik");

enum class BrowserFamily { Chromium, Firefox };

// The manifest that tells a browser which program answers the extension, and which extension
// may start it.
QByteArray NativeHostManifest(BrowserFamily family, const QString& hostProgram);

} // namespace orvik
