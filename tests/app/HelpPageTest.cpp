#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The program opens help/help.htm beside itself, so the build must put it there.
TEST(HelpPage, ShipsBesideTheProgram) {
    const QByteArray source = readAll(QStringLiteral(TESSEL_SOURCE_DIR "/help/help.htm"));
    const QByteArray shipped = readAll(QStringLiteral(TESSEL_BIN_DIR "/help/help.htm"));
    ASSERT_FALSE(source.isEmpty());
    EXPECT_EQ(shipped, source);
}

TEST(HelpPage, StandsAloneAndCoversEveryTopic) {
    const QString page =
        QString::fromUtf8(readAll(QStringLiteral(TESSEL_SOURCE_DIR "/help/help.htm")));
    // Nothing is fetched from elsewhere: no scripts, images, style sheets or fonts.
    static const QRegularExpression external(
        QStringLiteral(R"re((src\s*=|<link\b|<script\b|@import|url\s*\(|href\s*=\s*"(?!#)))re"),
        QRegularExpression::CaseInsensitiveOption);
    EXPECT_FALSE(page.contains(external)) << page.indexOf(external);

    // Every table-of-contents link leads to a section of the page.
    static const QRegularExpression link(QStringLiteral(R"re(href="#([\w-]+)")re"));
    int links = 0;
    for (auto it = link.globalMatch(page); it.hasNext(); ++links) {
        const QString id = it.next().captured(1);
        EXPECT_TRUE(page.contains(QStringLiteral("id=\"%1\"").arg(id))) << id.toStdString();
    }
    EXPECT_GE(links, 16);

    for (const char* topic :
         {"468", "master password", "Logout", "Add Item", "User ID", "drag", "Search",
          "automatic log-off", "Import From IE Favorite", "Out to Text File", "Backup Data File",
          "Restore Data File", "language", "tray", "browser", "Refresh"})
        EXPECT_TRUE(page.contains(QLatin1String(topic), Qt::CaseInsensitive)) << topic;
}
