/*
 * Checks AddressUrl against a table of inputs. Web and mail addresses keep their scheme once
 * surrounding blanks are trimmed, absolute and home-relative paths become file URLs, a bare www
 * host gains http, and empty or blank text gives an empty URL.
 */
#include "app/AddressUrl.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessel;

TEST(AddressUrl, WebAndMailAddressesPassAndPathsBecomeLocalFiles) {
    QTemporaryDir dir;
    const QString relative = QStringLiteral("tessel-address-test.txt");
    const struct {
        QString text;
        QUrl expected;
    } cases[] = {
        {QStringLiteral("https://example.org/login?a=1"),
         QUrl(QStringLiteral("https://example.org/login?a=1"))},
        {QStringLiteral("  mailto:me@example.org "), QUrl(QStringLiteral("mailto:me@example.org"))},
        {QStringLiteral("/home/me/My Files/bank.pdf"),
         QUrl::fromLocalFile(QStringLiteral("/home/me/My Files/bank.pdf"))},
        {QStringLiteral("~/notes.txt"),
         QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/notes.txt"))},
        {QStringLiteral("www.example.org"), QUrl(QStringLiteral("http://www.example.org"))},
        {QString(), QUrl()},
        {QStringLiteral("   "), QUrl()},
    };
    // The input is streamed into the failure message, so a failing row names itself.
    for (const auto& c : cases)
        EXPECT_EQ(AddressUrl(c.text), c.expected) << c.text.toStdString();
}
