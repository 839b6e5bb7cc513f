// Locking the screen and going to sleep log the vault off: the real signals of the login
// manager and the screen savers, sent over a private bus that this test starts.
#include "tests/app/AppFixture.h"

#include "app/ScreenLockWatcher.h"
#include "vault/Settings.h"

#include <QDBusConnection>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A bus of our own: dbus-daemon on a socket in a temporary folder, ended with the test.
class PrivateBus {
public:
    // Starts dbus-daemon in the foreground on a socket in dir_, then connects; any failure leaves
    // bus_ unconnected, which up() reports.
    PrivateBus() {
        const QString socket = dir_.filePath(QStringLiteral("bus"));
        address_ = QStringLiteral("unix:path=") + socket;
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--nopidfile"), QStringLiteral("--address=") + address_});
        // Without a started daemon there is nothing to connect to, so the constructor returns with
        // bus_ still unconnected.
        if (!daemon_.waitForStarted(10000))
            return;
        // The daemon can be running before its socket exists, so this polls up to 200 times 25 ms,
        // five seconds, before connecting.
        for (int i = 0; i < 200 && !QFileInfo::exists(socket); ++i)
            QTest::qWait(25);
        // The connection name is the key under which the destructor later disconnects it.
        bus_ = QDBusConnection::connectToBus(address_, QStringLiteral("habits-private"));
    }
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus(QStringLiteral("habits-private"));
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }
    bool up() const { return bus_.isConnected(); }
    const QDBusConnection& bus() const { return bus_; }

    // Sends a signal as its real sender would, from a process of its own.
    bool send(const QString& path, const QString& member, const QStringList& args = {}) {
        QProcess sender;
        sender.start(QStringLiteral("dbus-send"),
                     QStringList{QStringLiteral("--bus=") + address_,
                                 QStringLiteral("--type=signal"), path, member} +
                         args);
        // True only when dbus-send ended within ten seconds with exit code 0; a timeout or a
        // rejected argument counts as failure.
        return sender.waitForFinished(10000) && sender.exitCode() == 0;
    }

private:
    QTemporaryDir dir_;
    QString address_;
    QProcess daemon_;
    QDBusConnection bus_{QString()};
};

const QString kSessionId = QStringLiteral("7");

class ScreenLock : public WindowTest {
protected:
    // The bus must be up before watch, and the window must be open before its slot is connected;
    // the same private bus is passed as both connections to watch.
    void SetUp() override {
        ASSERT_TRUE(bus.up()) << "dbus-daemon did not start";
        watcher.watch(bus.bus(), bus.bus(), kSessionId);
        openWindow();
        QObject::connect(&watcher, &tessel::ScreenLockWatcher::lockRequested, w.get(),
                         &tessel::main::LogOffForScreen);
    }
    // Sends the signal and tells whether the window logged off within five seconds.
    bool logsOff(const QString& path, const QString& member, const QStringList& args = {}) {
        // Logs in anew on every call, so each of several checks in one test starts from an open
        // vault.
        login();
        EXPECT_TRUE(w->loggedIn());
        EXPECT_TRUE(bus.send(path, member, args));
        // Polls up to 250 times 20 ms, five seconds, stopping as soon as the window has logged
        // off.
        for (int i = 0; i < 250 && w->loggedIn(); ++i)
            QTest::qWait(20);
        return !w->loggedIn();
    }

    PrivateBus bus;
    tessel::ScreenLockWatcher watcher;
};

// The session path for id 7: the leading digit is escaped as an underscore followed by its hex
// character code, as the first case of the next test shows.
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_37");

TEST(ScreenLockWatcher, SessionPathsAreEscapedAsTheLoginManagerNamesThem) {
    EXPECT_EQ(tessel::ScreenLockWatcher::SessionPath(QStringLiteral("7")), kSessionPath);
    EXPECT_EQ(tessel::ScreenLockWatcher::SessionPath(QStringLiteral("c2")),
              QStringLiteral("/org/freedesktop/login1/session/c2"));
    // In 12-a the leading 1 becomes _31 and the dash _2d, while the later digit 2 and the letters
    // stay as they are.
    EXPECT_EQ(tessel::ScreenLockWatcher::SessionPath(QStringLiteral("12-a")),
              QStringLiteral("/org/freedesktop/login1/session/_312_2da"));
}

// Four signals in turn: the session's own Lock, PrepareForSleep with true, and both screen savers'
// ActiveChanged with true; each must log off.
TEST_F(ScreenLock, LockAndSleepLogOff) {
    EXPECT_EQ(watcher.sessionPath(), kSessionPath);
    EXPECT_TRUE(logsOff(kSessionPath, QStringLiteral("org.freedesktop.login1.Session.Lock")));
    EXPECT_TRUE(logsOff(QStringLiteral("/org/freedesktop/login1"),
                        QStringLiteral("org.freedesktop.login1.Manager.PrepareForSleep"),
                        {QStringLiteral("boolean:true")}));
    EXPECT_TRUE(logsOff(QStringLiteral("/org/freedesktop/ScreenSaver"),
                        QStringLiteral("org.freedesktop.ScreenSaver.ActiveChanged"),
                        {QStringLiteral("boolean:true")}));
    EXPECT_TRUE(logsOff(QStringLiteral("/org/gnome/ScreenSaver"),
                        QStringLiteral("org.gnome.ScreenSaver.ActiveChanged"),
                        {QStringLiteral("boolean:true")}));
}

// Each of these is sent first and a real lock after it, so the window's staying logged in
// is seen only once every earlier signal has been delivered.
TEST_F(ScreenLock, WakingUpUnlockingAndOtherSessionsLeaveTheVaultOpen) {
    // Signals that must not request a lock: waking from sleep, a Lock for session 8, a screen
    // saver turning off, and an Unlock of this session.
    const struct {
        const char* path;
        const char* member;
        const char* arg;
    } cases[] = {
        {"/org/freedesktop/login1", "org.freedesktop.login1.Manager.PrepareForSleep",
         "boolean:false"},
        {"/org/freedesktop/login1/session/_38", "org.freedesktop.login1.Session.Lock", nullptr},
        {"/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver.ActiveChanged",
         "boolean:false"},
        {"/org/freedesktop/login1/session/_37", "org.freedesktop.login1.Session.Unlock", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        login();
        QSignalSpy heard(&watcher, &tessel::ScreenLockWatcher::lockRequested);
        QStringList args;
        if (c.arg)
            args << QLatin1String(c.arg);
        ASSERT_TRUE(bus.send(QLatin1String(c.path), QLatin1String(c.member), args));
        ASSERT_TRUE(bus.send(kSessionPath, QStringLiteral("org.freedesktop.login1.Session.Lock")));
        // Waits up to 100 times 20 ms for the real lock to be heard.
        for (int i = 0; i < 100 && heard.isEmpty(); ++i)
            QTest::qWait(20);
        EXPECT_EQ(heard.size(), 1); // only the real lock
        // The real lock did log off, so the next round's login() starts from a logged-off window.
        EXPECT_FALSE(w->loggedIn());
    }
}

// With logOffWithScreen false the watcher still emits lockRequested once, yet the window stays
// logged in, so the setting is applied by the receiving slot.
TEST_F(ScreenLock, TheSettingOffKeepsTheVaultOpen) {
    vault::SafetySettings off;
    off.logOffWithScreen = false;
    vault::WriteSafetySettings(off, vf.db);
    login();
    QSignalSpy heard(&watcher, &tessel::ScreenLockWatcher::lockRequested);
    ASSERT_TRUE(bus.send(kSessionPath, QStringLiteral("org.freedesktop.login1.Session.Lock")));
    for (int i = 0; i < 100 && heard.isEmpty(); ++i)
        QTest::qWait(20);
    EXPECT_EQ(heard.size(), 1);
    EXPECT_TRUE(w->loggedIn());
}

// watch on unreachable connections with an empty session id leaves no session path and holds no
// sleep delay.
TEST(ScreenLockWithoutBus, NothingHeardAndTheWindowWorks) {
    // Buses that cannot be reached: nothing is said, the watcher stays quiet.
    QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/habits-bus"), QStringLiteral("habits-none"));
    ASSERT_FALSE(none.isConnected());
    tessel::ScreenLockWatcher watcher;
    watcher.watch(none, none, QString());
    EXPECT_TRUE(watcher.sessionPath().isEmpty());
    EXPECT_FALSE(watcher.holdsSleepDelay());
    QDBusConnection::disconnectFromBus(QStringLiteral("habits-none"));
}

// Both bus addresses point at sockets that do not exist and XDG_SESSION_ID is removed, so the
// program starts with no bus and no session.
TEST(ScreenLockWithoutBus, TheProgramStartsAndRuns) {
    TempVault tv;
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
               QStringLiteral("unix:path=/nonexistent/system"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=/nonexistent/session"));
    env.remove(QStringLiteral("XDG_SESSION_ID"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TESSEL_BIN_DIR "/tessel"), {QStringLiteral("--vault"), tv.path()});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Still running after two seconds means the missing buses did not end the program.
    EXPECT_FALSE(program.waitForFinished(2000));
    // Nothing is said about the missing buses.
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_FALSE(said.contains(QStringLiteral("bus"), Qt::CaseInsensitive)) << said.toStdString();
    program.kill();
    program.waitForFinished(10000);
}

} // namespace
