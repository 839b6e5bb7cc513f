#pragma once

#include "ieext/Guid.h"

#include <QString>

namespace orvik {

// The library's identity. These identifiers never change between releases: callers and
// registrations written by an older library must keep reaching the class.
inline constexpr Guid CLSID_IEExtension =
    MakeGuid(0x6320B38E, 0x0B85, 0x4689, 0xAC09, 0x9502D6A0BBAF);
inline constexpr Guid IID_IEExtensionInterface =
    MakeGuid(0x02D91BE5, 0xA9CD, 0x4AF9, 0x8104, 0x58A261A5C36F);
inline constexpr Guid LIBID_Orvik = MakeGuid(0x912EE0AF, 0x0413, 0x4B75, 0x81DE, 0x557003C83D1D);

inline const QString kProgId = QStringLiteral("Orvik.IEExtension");
inline const QString kClassName = QStringLiteral("IEExtension");
inline const QString kInterfaceName = QStringLiteral("_IEExtension");
inline const QString kTypeLibraryDescription = QStringLiteral("IE right key DLL");
inline const QString kTypeLibraryVersion = QStringLiteral("1.0");
inline const QString kThreadingModel = QStringLiteral("Apartment");

// Dispatch identifiers of the class's members.
inline constexpr qint32 kDispIdPageTITLE = 0x68030000;
inline constexpr qint32 kDispIdURL = 0x68030001;
inline constexpr qint32 kDispIdPageURL = 0x68030002;
inline constexpr qint32 kDispIdSelText = 0x68030003;
inline constexpr qint32 kDispIdLinkType = 0x68030004;
inline constexpr qint32 kDispIdShowInfo = 0x60030005;

} // namespace orvik
