// Any bytes as what a browser writes to the native-messaging host. Reading must not fault, must
// read the same however slowly the bytes arrive, must refuse with a reason or accept a request
// that survives being written out and read again, and the answer to a refusal must itself be a
// message the browser can read (UTF-8 JSON).
#include "browser/NativeMessage.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Hands out its bytes at most `step` at a time, as a pipe fed by a slow writer would.
class Trickle : public QIODevice {
public:
    Trickle(QByteArray bytes, qint64 step) : bytes_(std::move(bytes)), step_(step) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return qMin<qint64>(step_, bytes_.size() - pos_) + QIODevice::bytesAvailable();
    }
    bool waitForReadyRead(int) override { return pos_ < bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 max) override {
        const qint64 n = qMin(qMin(max, step_), qint64(bytes_.size()) - pos_);
        if (n > 0) // a read of nothing may come with no buffer at all
            std::memcpy(data, bytes_.constData() + pos_, size_t(n));
        pos_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 step_;
    qint64 pos_ = 0;
};

bool sameRequest(const orvik::AddLinkRequest& a, const orvik::AddLinkRequest& b) {
    return a.pageTitle == b.pageTitle && a.pageUrl == b.pageUrl && a.url == b.url &&
           a.linkType == b.linkType && a.selText == b.selText;
}

// A frame whose body is UTF-8 JSON: an object.
bool readable(const QByteArray& frame) {
    if (frame.size() < 4)
        return false;
    quint32 length = 0;
    std::memcpy(&length, frame.constData(), 4);
    const QByteArray body = frame.mid(4);
    if (length != quint32(body.size()) || QString::fromUtf8(body).toUtf8() != body)
        return false;
    QJsonParseError error;
    return QJsonDocument::fromJson(body, &error).isObject() &&
           error.error == QJsonParseError::NoError;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const qint64 step = 1 + data[0] % 16;
    const QByteArray stream(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));

    const orvik::ParsedMessage m = orvik::DecodeMessage(stream);
    Trickle slow(stream, step);
    const orvik::Frame frame = orvik::ReadFrame(slow);
    const orvik::ParsedMessage viaSlow = frame.ok ? orvik::ParseAddLinkRequest(frame.body)
                                                  : orvik::ParsedMessage{false, {}, frame.error};
    if (viaSlow.ok != m.ok || viaSlow.error != m.error || !sameRequest(viaSlow.request, m.request))
        std::abort();

    if (!m.ok) {
        if (m.error.isEmpty() || !readable(orvik::EncodeFrame(orvik::ErrorReply(m.error))))
            std::abort();
        return 0;
    }
    const orvik::AddLinkRequest& r = m.request;
    if (!r.linkType.isEmpty() && r.linkType != QLatin1String("Link") &&
        r.linkType != QLatin1String("IMG"))
        std::abort();
    const QJsonObject again{{QStringLiteral("request"), QStringLiteral("ShowInfo")},
                            {QStringLiteral("PageTITLE"), r.pageTitle},
                            {QStringLiteral("PageURL"), r.pageUrl},
                            {QStringLiteral("URL"), r.url},
                            {QStringLiteral("LinkType"), r.linkType},
                            {QStringLiteral("SelText"), r.selText}};
    const orvik::ParsedMessage reread = orvik::DecodeMessage(orvik::EncodeFrame(again));
    if (!reread.ok || !sameRequest(reread.request, r))
        std::abort();
    if (!readable(orvik::EncodeFrame(orvik::SuccessReply())))
        std::abort();
    return 0;
}
