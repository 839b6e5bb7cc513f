#pragma once

#include <QString>

namespace orvik {

// What the caller tells about the page, as text, handed from the component to its dialog.
struct AddLinkFields {
    QString pageTitle; // PageTITLE
    QString url;       // URL: the link or image under the pointer
    QString pageUrl;   // PageURL
    QString selText;   // SelText
    QString linkType;  // LinkType: "Link", "IMG" or anything else
};

} // namespace orvik
