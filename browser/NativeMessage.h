#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class QIODevice;

namespace orvik {

// Browsers send one message as a 32-bit length in the machine's byte order followed by that
// many bytes of UTF-8 JSON. Nothing larger than this is read, the limit browsers keep for the
// other direction.
inline constexpr quint32 kMaxMessageBytes = 1024 * 1024;

// The one request the extension sends: what it knows about the page, for IEExtension.
struct AddLinkRequest {
    QString pageTitle; // PageTITLE
    QString pageUrl;   // PageURL
    QString url;       // URL: link or image address, may be empty
    QString linkType;  // LinkType: "Link", "IMG" or empty
    QString selText;   // SelText
};

struct ParsedMessage {
    bool ok = false;
    AddLinkRequest request;
    QString error; // why the message was refused, for the answer to the browser
};

struct Frame {
    bool ok = false;
    QByteArray body;
    QString error;
};

// Reads exactly one frame from in. A length above kMaxMessageBytes is refused before any of
// the body is read; a stream that ends early is refused.
Frame ReadFrame(QIODevice& in);

// Checks a frame's body: a JSON object {"request": "ShowInfo", "PageTITLE": text,
// "PageURL": text, and optionally "URL", "SelText" and "LinkType" ("Link", "IMG" or "")}, with
// no other member. Anything else is refused with a reason.
ParsedMessage ParseAddLinkRequest(const QByteArray& body);

// Both steps over bytes already in memory; bytes after the first frame are ignored.
ParsedMessage DecodeMessage(const QByteArray& stream);

// The answer, framed for the browser.
QByteArray EncodeFrame(const QJsonObject& message);
QJsonObject SuccessReply();
QJsonObject ErrorReply(const QString& error);

} // namespace orvik
