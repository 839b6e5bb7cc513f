/*
 * Implements the native-messaging wire format: a 4-byte length in machine byte order followed by a
 * JSON body, read and written through QIODevice. ReadFrame checks only the framing, and
 * ParseAddLinkRequest then validates the body against a fixed member table. DecodeMessage runs
 * both steps over an in-memory byte array. Replies are built by SuccessReply or ErrorReply and
 * framed by EncodeFrame in the same byte order that is read.
 */
#include "browser/NativeMessage.h"

#include <QBuffer>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <cstring>

namespace orvik {

namespace {

// Reads n bytes, waiting for a slow writer; fewer when the stream ends.
QByteArray ReadExactly(QIODevice& in, qint64 n) {
    QByteArray data;
    data.reserve(n);
    // An empty read blocks in waitForReadyRead with no timeout; when that returns false, one last
    // read collects any remaining bytes, and an empty result ends the loop short.
    while (data.size() < n) {
        QByteArray chunk = in.read(n - data.size());
        if (chunk.isEmpty() && !in.waitForReadyRead(-1)) {
            chunk = in.read(n - data.size());
            if (chunk.isEmpty())
                break;
        }
        data += chunk;
    }
    return data;
}

Frame Refused(const QString& error) {
    Frame f;
    f.error = error;
    return f;
}

ParsedMessage RefusedMessage(const QString& error) {
    ParsedMessage m;
    m.error = error;
    return m;
}

Frame FrameFrom(QIODevice& in) {
    // An empty header means no bytes arrived at all, which is reported differently from a header
    // cut off after 1 to 3 bytes.
    const QByteArray header = ReadExactly(in, 4);
    if (header.isEmpty())
        return Refused(QStringLiteral("No message arrived."));
    if (header.size() < 4)
        return Refused(QStringLiteral("The message ended inside its length."));
    quint32 length = 0;
    // The length is copied in machine byte order, so on a little-endian machine the bytes 05 00 00
    // 00 mean 5.
    std::memcpy(&length, header.constData(), 4);
    // The limit is checked before the body is read, so an oversized length never triggers a large
    // allocation; 1048576 is accepted and 1048577 is refused.
    if (length > kMaxMessageBytes)
        return Refused(QStringLiteral("The message is %1 bytes long; at most %2 are accepted.")
                           .arg(length)
                           .arg(kMaxMessageBytes));
    Frame f;
    f.body = ReadExactly(in, length);
    if (quint32(f.body.size()) < length)
        return Refused(QStringLiteral("The message ended after %1 of its %2 bytes.")
                           .arg(f.body.size())
                           .arg(length));
    f.ok = true;
    return f;
}

} // namespace

Frame ReadFrame(QIODevice& in) {
    return FrameFrom(in);
}

ParsedMessage ParseAddLinkRequest(const QByteArray& body) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return RefusedMessage(QStringLiteral("The message is not valid JSON: %1 at byte %2.")
                                  .arg(parseError.errorString())
                                  .arg(parseError.offset));
    if (!doc.isObject())
        return RefusedMessage(QStringLiteral("The message is not a JSON object."));
    const QJsonObject o = doc.object();

    const QJsonValue request = o.value(QLatin1String("request"));
    // A missing, non-string, or differently spelled request compares unequal to the string
    // "ShowInfo" and is refused.
    if (request != QJsonValue(QStringLiteral("ShowInfo")))
        return RefusedMessage(QStringLiteral("Unknown request: only \"ShowInfo\" is answered."));

    struct Member {
        const char* name;
        // A pointer to member lets one loop fill each AddLinkRequest field from its JSON name.
        QString AddLinkRequest::*field;
        bool required;
    };
    static const Member kMembers[] = {
        {"PageTITLE", &AddLinkRequest::pageTitle, true},
        {"PageURL", &AddLinkRequest::pageUrl, true},
        {"URL", &AddLinkRequest::url, false},
        {"LinkType", &AddLinkRequest::linkType, false},
        {"SelText", &AddLinkRequest::selText, false},
    };

    // Any unknown key refuses the whole message, and this check runs before any member's type is
    // examined.
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = it.key() == QLatin1String("request");
        for (const Member& m : kMembers)
            known = known || it.key() == QLatin1String(m.name);
        if (!known)
            return RefusedMessage(QStringLiteral("Unknown member \"%1\".").arg(it.key()));
    }

    ParsedMessage parsed;
    for (const Member& m : kMembers) {
        const QJsonValue v = o.value(QLatin1String(m.name));
        // Only an absent member is undefined; a member present as null fails the string check
        // below.
        if (v.isUndefined()) {
            if (m.required)
                return RefusedMessage(
                    QStringLiteral("The member \"%1\" is missing.").arg(QLatin1String(m.name)));
            continue;
        }
        if (!v.isString())
            return RefusedMessage(
                QStringLiteral("The member \"%1\" is not a text.").arg(QLatin1String(m.name)));
        parsed.request.*m.field = v.toString();
    }
    const QString& type = parsed.request.linkType;
    // The comparison is case-sensitive, so "link" is refused, while an absent or empty LinkType is
    // accepted.
    if (!type.isEmpty() && type != QLatin1String("Link") && type != QLatin1String("IMG"))
        return RefusedMessage(QStringLiteral("LinkType must be \"Link\", \"IMG\" or empty."));
    parsed.ok = true;
    return parsed;
}

ParsedMessage DecodeMessage(const QByteArray& stream) {
    // QBuffer needs a non-const QByteArray, so it reads a copy and leaves the caller's bytes
    // untouched.
    QByteArray copy = stream;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const Frame frame = FrameFrom(buffer);
    if (!frame.ok)
        return RefusedMessage(frame.error);
    return ParseAddLinkRequest(frame.body);
}

QByteArray EncodeFrame(const QJsonObject& message) {
    // Compact output is framed with its byte count in the same machine order that FrameFrom reads.
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    const quint32 length = quint32(body.size());
    QByteArray frame(4, '\0');
    std::memcpy(frame.data(), &length, 4);
    return frame + body;
}

QJsonObject SuccessReply() {
    return QJsonObject{{QStringLiteral("ok"), true}};
}

// Produces {"ok":false,"error":...}, the counterpart of {"ok":true} from SuccessReply.
QJsonObject ErrorReply(const QString& error) {
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}};
}

} // namespace orvik
