// Copied user IDs and passwords: offered as secrets, to the clipboard proper only, and taken
// off after the delay, at log-off and at exit, but never over something copied since.
#include "tests/app/AppFixture.h"

#include "app/ClipboardGuard.h"
#include "app/ItemEditor.h"
#include "vault/Settings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

namespace {

// Every test works on the application's shared system clipboard.
QClipboard* clipboard() {
    return QGuiApplication::clipboard();
}

// True only when the clipboard has mime data whose hint-format entry is exactly "secret"; no mime
// data gives false.
bool markedSecret() {
    const QMimeData* now = clipboard()->mimeData();
    return now && now->data(tessel::ClipboardGuard::kHintFormat) == "secret";
}

TEST(ClipboardGuard, LeavesAfterTheDelayUnlessSomethingElseWasCopiedMeanwhile) {
    tessel::ClipboardGuard guard(clipboard());
    guard.setDelaySeconds(10);

    guard.copy(QStringLiteral("s3cret"));
    EXPECT_EQ(clipboard()->text(), QStringLiteral("s3cret"));
    EXPECT_TRUE(markedSecret());
    ASSERT_TRUE(guard.timer()->isActive());
    // The delay is set in seconds and the timer runs in milliseconds: 10 s gives 10000.
    EXPECT_EQ(guard.timer()->interval(), 10000);
    EXPECT_TRUE(guard.timer()->isSingleShot());
    // Firing the expiry by hand stands in for waiting; the clipboard still holds the guard's copy,
    // so it is cleared.
    guard.expire();
    EXPECT_TRUE(clipboard()->text().isEmpty());

    // The user copied something of their own before the time ran out.
    guard.copy(QStringLiteral("s3cret"));
    // The user's copy replaces the guard's, so expiry must leave it.
    clipboard()->setText(QStringLiteral("a note"));
    guard.expire();
    EXPECT_EQ(clipboard()->text(), QStringLiteral("a note"));

    // The same text copied again by someone else carries no hint and is theirs.
    guard.copy(QStringLiteral("s3cret"));
    clipboard()->setText(QStringLiteral("s3cret"));
    // The text matches the secret but lacks the hint, so clearIfOurs reports false and leaves it.
    EXPECT_FALSE(guard.clearIfOurs());
    EXPECT_EQ(clipboard()->text(), QStringLiteral("s3cret"));
}

TEST(ClipboardGuard, ZeroSecondsKeepsTheSecretUntilLogOff) {
    tessel::ClipboardGuard guard(clipboard());
    guard.setDelaySeconds(10);
    guard.copy(QStringLiteral("first"));
    // Setting zero stops a timer already running, not only later ones.
    guard.setDelaySeconds(0); // a running delay stops too
    EXPECT_FALSE(guard.timer()->isActive());
    guard.copy(QStringLiteral("kept"));
    EXPECT_FALSE(guard.timer()->isActive());
    EXPECT_EQ(clipboard()->text(), QStringLiteral("kept"));
    EXPECT_TRUE(guard.clearIfOurs());
    EXPECT_TRUE(clipboard()->text().isEmpty());
}

TEST(ClipboardGuard, NothingGoesToTheSelection) {
    tessel::ClipboardGuard guard(clipboard());
    // The selection's previous text is kept, so the check does not depend on what was there
    // before.
    const QString before = clipboard()->text(QClipboard::Selection);
    guard.copy(QStringLiteral("s3cret"));
    EXPECT_NE(clipboard()->text(QClipboard::Selection), QStringLiteral("s3cret"));
    EXPECT_EQ(clipboard()->text(QClipboard::Selection), before);
    guard.clearIfOurs();
}

class ClipboardWindow : public WindowTest {
protected:
    void SetUp() override {
        vf.group(1, 0, QStringLiteral("Mail"), true);
        vf.item(1, QStringLiteral("webmail"), QStringLiteral("s3cret"),
                QStringLiteral("me@example.org"));
    }
    void openMail() {
        login();
        w->OpenItem(node(QStringLiteral("webmail")));
    }
    // The guard belongs to the window's item editor, so it picks up the stored settings once the
    // window logs in.
    tessel::ClipboardGuard* guard() const { return w->Picture2()->clipboardGuard(); }
};

TEST_F(ClipboardWindow, BothFieldsAreSecretsAndTheStoredDelayApplies) {
    vault::SafetySettings stored;
    stored.clipboardSeconds = 25;
    vault::WriteSafetySettings(stored, vf.db);
    openMail();
    EXPECT_EQ(guard()->delaySeconds(), 25);
    // Label 2 copies the user ID and label 3 the password; both get the hint and the stored delay,
    // 25 s giving 25000 ms.
    for (int label : {2, 3}) {
        w->Picture2()->copyForLabel(label);
        EXPECT_EQ(clipboard()->text(),
                  label == 2 ? QStringLiteral("me@example.org") : QStringLiteral("s3cret"));
        EXPECT_TRUE(markedSecret()) << label;
        EXPECT_EQ(guard()->timer()->interval(), 25000);
    }
}

TEST_F(ClipboardWindow, AFreshVaultClearsAfterTenSeconds) {
    openMail();
    w->Picture2()->copyForLabel(3);
    EXPECT_EQ(guard()->timer()->interval(), 10000);
}

TEST_F(ClipboardWindow, LogOffAutomaticLogOffAndExitClearTheClipboard) {
    openMail();
    w->Picture2()->copyForLabel(3);
    w->Logout();
    EXPECT_TRUE(clipboard()->text().isEmpty());

    // With this setting stored, three ticks bring the automatic log-off that the next assertion
    // expects, and that log-off must clear the clipboard too.
    vf.setting(QStringLiteral("FIELD_COUNT"), QStringLiteral("2"));
    openMail();
    w->Picture2()->copyForLabel(2);
    tick(3);
    EXPECT_FALSE(w->loggedIn());
    EXPECT_TRUE(clipboard()->text().isEmpty());

    openMail();
    w->Picture2()->copyForLabel(3);
    w->close();
    EXPECT_TRUE(clipboard()->text().isEmpty());

    // What the user copied elsewhere stays at log-off.
    openMail();
    w->Picture2()->copyForLabel(3);
    clipboard()->setText(QStringLiteral("mine"));
    w->Logout();
    EXPECT_EQ(clipboard()->text(), QStringLiteral("mine"));
}

} // namespace
