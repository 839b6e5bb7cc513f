/*
 * Unit tests for the native-message codec, with no process involved. DecodeMessage takes a whole
 * byte stream (4-byte length, then a JSON body) and returns a ParsedMessage with ok, an error text
 * and the request values. ReadFrame reads one frame from a QIODevice. EncodeFrame builds replies
 * from ErrorReply or SuccessReply. The tests cover full and minimal requests, a table of refused
 * inputs each matched by a piece of the expected error text, the size limit at and just past
 * kMaxMessageBytes, and the framing of replies.
 */
#include "browser/NativeMessage.h"

#include <QBuffer>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cstring>

using namespace orvik;

namespace {

// Same framing as the host tests: a 4-byte length in host byte order, then the body.
QByteArray Framed(const QByteArray& body) {
    const quint32 n = quint32(body.size());
    QByteArray frame(4, '\0');
    std::memcpy(frame.data(), &n, 4);
    return frame + body;
}

// A header with no body, so huge lengths can be announced without building the bytes.
QByteArray LengthOnly(quint32 n) {
    QByteArray frame(4, '\0');
    std::memcpy(frame.data(), &n, 4);
    return frame;
}

} // namespace

TEST(NativeMessage, AFullRequestGivesTheFiveValues) {
    const ParsedMessage m = DecodeMessage(Framed(
        R"({"request":"ShowInfo","PageTITLE":"Title \u4e2d","PageURL":"https://a.example/p",)"
        R"("URL":"https://a.example/i.png","LinkType":"IMG","SelText":"line1\nline2"})"));
    ASSERT_TRUE(m.ok) << m.error.toStdString();
    EXPECT_EQ(m.request.pageTitle, QStringLiteral("Title 中"));
    EXPECT_EQ(m.request.pageUrl, QStringLiteral("https://a.example/p"));
    EXPECT_EQ(m.request.url, QStringLiteral("https://a.example/i.png"));
    EXPECT_EQ(m.request.linkType, QStringLiteral("IMG"));
    EXPECT_EQ(m.request.selText, QStringLiteral("line1\nline2"));
}

// URL, LinkType and SelText may be left out and decode as empty. PageTITLE may be empty but must
// be present, as the refusal table shows.
TEST(NativeMessage, OptionalMembersDefaultToEmpty) {
    const ParsedMessage m =
        DecodeMessage(Framed(R"({"request":"ShowInfo","PageTITLE":"","PageURL":"x"})"));
    ASSERT_TRUE(m.ok);
    EXPECT_TRUE(m.request.url.isEmpty());
    EXPECT_TRUE(m.request.linkType.isEmpty());
    EXPECT_TRUE(m.request.selText.isEmpty());
}

// The table shows these rules: the request name is case-sensitive, and null or arrays are not
// text. Invalid UTF-8 inside a string, or a bare JSON string at top level, count as not valid
// JSON. Any member outside the known set is refused by name, and a stream ending inside the length
// header is refused.
TEST(NativeMessage, RefusesEveryMalformedOrUnexpectedMessageWithAReason) {
    const struct {
        QByteArray stream;
        const char* reason; // part of the error
    } cases[] = {
        {QByteArray(), "No message"},
        {QByteArray("\x05\x00", 2), "inside its length"},
        {LengthOnly(kMaxMessageBytes + 1), "at most 1048576"},
        {LengthOnly(0xFFFFFFFFu), "at most"},
        {LengthOnly(40) + "{\"request\"", "ended after 10 of its 40"},
        {Framed(""), "not valid JSON"},
        {Framed("{\"request\":\"ShowInfo\",\"PageTITLE\":\"a\""), "not valid JSON"},
        {Framed("\xff\xfe{}"), "not valid JSON"},
        {Framed("{\"request\":\"ShowInfo\",\"PageTITLE\":\"\xc3\x28\",\"PageURL\":\"\"}"),
         "not valid JSON"},
        {Framed("[1,2]"), "not a JSON object"},
        {Framed("\"ShowInfo\""), "not valid JSON"},
        {Framed(R"({"PageTITLE":"a","PageURL":"b"})"), "Unknown request"},
        {Framed(R"({"request":"DeleteEverything","PageTITLE":"a","PageURL":"b"})"),
         "Unknown request"},
        {Framed(R"({"request":"showinfo","PageTITLE":"a","PageURL":"b"})"), "Unknown request"},
        {Framed(R"({"request":"ShowInfo","PageURL":"b"})"), "\"PageTITLE\" is missing"},
        {Framed(R"({"request":"ShowInfo","PageTITLE":"a"})"), "\"PageURL\" is missing"},
        {Framed(R"({"request":"ShowInfo","PageTITLE":1,"PageURL":"b"})"),
         "\"PageTITLE\" is not a text"},
        {Framed(R"({"request":"ShowInfo","PageTITLE":"a","PageURL":null})"),
         "\"PageURL\" is not a text"},
        {Framed(R"({"request":"ShowInfo","PageTITLE":"a","PageURL":"b","SelText":["x"]})"),
         "\"SelText\" is not a text"},
        {Framed(R"({"request":"ShowInfo","PageTITLE":"a","PageURL":"b","Extra":"x"})"),
         "Unknown member \"Extra\""},
        {Framed(R"({"request":"ShowInfo","PageTITLE":"a","PageURL":"b","LinkType":"link"})"),
         "LinkType must be"},
        {Framed(R"({"request":"ShowInfo","PageTITLE":"a","PageURL":"b","LinkType":"Image"})"),
         "LinkType must be"},
    };
    // Every case must fail, and its error must contain the expected fragment.
    for (const auto& c : cases) {
        const ParsedMessage m = DecodeMessage(c.stream);
        EXPECT_FALSE(m.ok) << c.reason;
        EXPECT_TRUE(m.error.contains(QString::fromUtf8(c.reason)))
            << "expected \"" << c.reason << "\", got \"" << m.error.toStdString() << "\"";
    }
}

// The refusal is decided from the header alone: a position of 4 shows none of the 64 body bytes
// were read.
TEST(NativeMessage, AnOversizedLengthIsRefusedWithoutReadingTheBody) {
    QByteArray stream = LengthOnly(kMaxMessageBytes + 1) + QByteArray(64, 'x');
    QBuffer in(&stream);
    in.open(QIODevice::ReadOnly);
    const Frame f = ReadFrame(in);
    EXPECT_FALSE(f.ok);
    EXPECT_EQ(in.pos(), 4);
}

// The head here is 61 bytes and the tail 2, so textSize = kMaxMessageBytes - 63 and the body is
// exactly the limit.
TEST(NativeMessage, AMessageOfExactlyTheLimitIsRead) {
    const QByteArray head = R"({"request":"ShowInfo","PageTITLE":"","PageURL":"","SelText":")";
    const QByteArray tail = "\"}";
    const int textSize = int(kMaxMessageBytes) - head.size() - tail.size();
    const QByteArray body = head + QByteArray(textSize, 'a') + tail;
    ASSERT_EQ(quint32(body.size()), kMaxMessageBytes);
    const ParsedMessage m = DecodeMessage(Framed(body));
    ASSERT_TRUE(m.ok) << m.error.toStdString();
    EXPECT_EQ(m.request.selText.size(), textSize);
}

// The prefix must equal the body length, and quotes in the error text must survive the JSON round
// trip. toBool(true) makes a missing "ok" fail the check.
TEST(NativeMessage, RepliesAreFramedJson) {
    const QByteArray frame = EncodeFrame(ErrorReply(QStringLiteral("bad \"thing\"")));
    quint32 n = 0;
    std::memcpy(&n, frame.constData(), 4);
    ASSERT_EQ(n, quint32(frame.size() - 4));
    const QJsonObject o = QJsonDocument::fromJson(frame.mid(4)).object();
    EXPECT_EQ(o.value("ok").toBool(true), false);
    EXPECT_EQ(o.value("error").toString(), QStringLiteral("bad \"thing\""));
    EXPECT_EQ(
        QJsonDocument::fromJson(EncodeFrame(SuccessReply()).mid(4)).object().value("ok").toBool(),
        true);
}
