#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

namespace tessel {

// Listens for the desktop locking the screen and the machine going to sleep: the login
// manager's Lock signal for this session and its PrepareForSleep on the system bus, and the
// screen savers' ActiveChanged on the session bus. Where a bus or a service is missing nothing
// is heard and nothing is said. While watching sleep, it holds the login manager's delay lock,
// so the machine waits for the log-off before it sleeps.
class ScreenLockWatcher : public QObject {
    Q_OBJECT
public:
    static inline const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
    static inline const QString kLogin1Path = QStringLiteral("/org/freedesktop/login1");
    static inline const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
    static inline const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
    static inline const QString kFreedesktopSaver = QStringLiteral("org.freedesktop.ScreenSaver");
    static inline const QString kGnomeSaver = QStringLiteral("org.gnome.ScreenSaver");

    explicit ScreenLockWatcher(QObject* parent = nullptr);

    // Starts listening on the two buses; a bus that is not connected is passed over. The
    // session's object comes from `sessionId` (as in XDG_SESSION_ID) when given, else from the
    // login manager, asked for the session of this process.
    void watch(const QDBusConnection& systemBus, const QDBusConnection& sessionBus,
               const QString& sessionId);

    // The login manager's object path of a session id ("3" -> ".../session/_33").
    static QString SessionPath(const QString& sessionId);
    const QString& sessionPath() const { return sessionPath_; }
    bool holdsSleepDelay() const { return sleepDelay_.isValid(); }

signals:
    // The screen locked or the machine is about to sleep: log off now.
    void lockRequested();

private slots:
    void sessionLocked();
    void prepareForSleep(bool sleeping);
    void screenSaverActive(bool active);

private:
    void takeSleepDelay();

    QDBusConnection system_{QString()};
    QString sessionPath_;
    QDBusUnixFileDescriptor sleepDelay_;
};

} // namespace tessel
