/*
 * Tests PrivateOutput, which writes into a temporary file and changes the target name only at
 * commit. Each test works in its own temporary directory. entries() lists every entry there, so a
 * temporary file left behind would show up.
 */
#include "vault/PrivateOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A file that cannot be opened reads as empty bytes.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class Output : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // System is included so that dangling links are listed too.
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    }
};

} // namespace

TEST_F(Output, TheTargetChangesOnlyAtTheCommitAndThenOwnerOnly) {
    // The old file starts as 0644, so the 0600 checked after the commit must come from the commit
    // itself.
    writeFile(file("out"), "older");
    ::chmod(QFile::encodeName(file("out")).constData(), 0644);
    {
        vault::PrivateOutput out(file("out"));
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(out.write(QByteArray("0123456789")));
        // writeAt overwrites bytes already written: "0123456789" with "ab" at offset 2 gives
        // "01ab456789".
        ASSERT_TRUE(out.writeAt(2, QByteArray("ab")));
        EXPECT_EQ(readAll(file("out")), QByteArray("older"));
        EXPECT_EQ(readAll(out.temporaryPath()), QByteArray("01ab456789"));
        ASSERT_TRUE(out.commit());
    }
    EXPECT_EQ(readAll(file("out")), QByteArray("01ab456789"));
    struct stat st {};
    ::stat(QFile::encodeName(file("out")).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Only the target remains; the temporary file is gone after the commit.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("out")});
}

TEST_F(Output, AnOutputNeverCommittedLeavesNothing) {
    writeFile(file("out"), "older");
    {
        vault::PrivateOutput out(file("out"));
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(out.write(QByteArray(100000, 'x')));
        // finish without commit leaves the old content, and the 100000 written bytes leave no file
        // behind.
        ASSERT_TRUE(out.finish());
    }
    EXPECT_EQ(readAll(file("out")), QByteArray("older"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("out")});
}

TEST_F(Output, ANameThatIsALinkIsRefusedAndTheLinkedFileStays) {
    writeFile(file("victim"), "someone's file");
    // A link to a file and a dangling link are both refused at open, and neither the linked file
    // nor the missing "nowhere" is written or created.
    for (const char* target : {"victim", "nowhere"}) { // a link to a file, and a dangling one
        QFile::remove(file("link"));
        ASSERT_TRUE(QFile::link(file(target), file("link")));
        vault::PrivateOutput out(file("link"));
        EXPECT_FALSE(out.open()) << target;
        EXPECT_TRUE(out.targetIsLink()) << target;
        EXPECT_EQ(readAll(file("victim")), QByteArray("someone's file"));
        EXPECT_FALSE(QFileInfo::exists(file("nowhere")));
        EXPECT_EQ(entries(), (QStringList{QStringLiteral("link"), QStringLiteral("victim")}));
    }
}

// A link planted under the name while the output is being written is replaced by the commit:
// the file it points to is never written.
TEST_F(Output, ALinkPlantedWhileWritingIsReplacedNotFollowed) {
    writeFile(file("victim"), "someone's file");
    vault::PrivateOutput out(file("out"));
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(out.write(QByteArray("secret")));
    // The link is made after open, so only the commit can deal with it.
    ASSERT_TRUE(QFile::link(file("victim"), file("out")));
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(readAll(file("victim")), QByteArray("someone's file"));
    EXPECT_FALSE(QFileInfo(file("out")).isSymLink());
    EXPECT_EQ(readAll(file("out")), QByteArray("secret"));
}
