/*
 * Turns the desktop's lock, screen-saver and sleep signals into one lockRequested signal over
 * D-Bus. watch finds this session's object on the login manager, either by escaping the given id
 * with SessionPath or by asking GetSessionByPID. It then subscribes to Lock, PrepareForSleep and
 * the savers' ActiveChanged, and takes a sleep delay lock. prepareForSleep asks for the log-off,
 * gives that lock up, and takes a fresh one on waking, so each sleep is delayed in turn.
 */
#include "app/ScreenLockWatcher.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>

namespace tessel {

ScreenLockWatcher::ScreenLockWatcher(QObject* parent) : QObject(parent) {}

QString ScreenLockWatcher::SessionPath(const QString& sessionId) {
    // The bus's escaping of a path element: letters and digits stay, except a leading digit;
    // everything else becomes "_" and two hexadecimal digits.
    QString element;
    const QByteArray bytes = sessionId.toUtf8();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The id is escaped byte by byte in UTF-8, so a non-ASCII character becomes one "_xx"
        // group per byte.
        const char c = bytes[i];
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // Only a first digit is escaped: "3" becomes "_33", while "c2" stays "c2".
        const bool leadingDigit = i == 0 && c >= '0' && c <= '9';
        if (alnum && !leadingDigit)
            element += QLatin1Char(c);
        else
            element += QStringLiteral("_%1").arg(uchar(c), 2, 16, QLatin1Char('0'));
    }
    return kLogin1Path + QStringLiteral("/session/") + element;
}

void ScreenLockWatcher::watch(const QDBusConnection& systemBus, const QDBusConnection& sessionBus,
                              const QString& sessionId) {
    if (systemBus.isConnected()) {
        system_ = systemBus;
        if (!sessionId.isEmpty()) {
            sessionPath_ = SessionPath(sessionId);
        } else {
            // No session id in the environment: the login manager knows this process's session.
            QDBusMessage ask = QDBusMessage::createMethodCall(kLogin1, kLogin1Path, kManager,
                                                              QStringLiteral("GetSessionByPID"));
            ask << quint32(QCoreApplication::applicationPid());
            // This blocks for at most 2000 ms. An invalid reply leaves sessionPath_ empty, so
            // there is then no subscription to Lock.
            const QDBusReply<QDBusObjectPath> reply = system_.call(ask, QDBus::Block, 2000);
            if (reply.isValid())
                sessionPath_ = reply.value().path();
        }
        if (!sessionPath_.isEmpty())
            system_.connect(QString(), sessionPath_, kSession, QStringLiteral("Lock"), this,
                            SLOT(sessionLocked()));
        system_.connect(QString(), kLogin1Path, kManager, QStringLiteral("PrepareForSleep"), this,
                        SLOT(prepareForSleep(bool)));
        takeSleepDelay();
    }
    if (sessionBus.isConnected()) {
        QDBusConnection session = sessionBus;
        // An empty service and path let ActiveChanged from either interface, on any object, reach
        // screenSaverActive.
        for (const QString& saver : {kFreedesktopSaver, kGnomeSaver})
            session.connect(QString(), QString(), saver, QStringLiteral("ActiveChanged"), this,
                            SLOT(screenSaverActive(bool)));
    }
}

void ScreenLockWatcher::takeSleepDelay() {
    QDBusMessage inhibit =
        QDBusMessage::createMethodCall(kLogin1, kLogin1Path, kManager, QStringLiteral("Inhibit"));
    // Inhibit's arguments are what, who, why and mode. In "delay" mode logind holds off sleep
    // until the returned descriptor is closed or its delay time runs out.
    inhibit << QStringLiteral("sleep") << QCoreApplication::applicationName()
            << QStringLiteral("Log off the password vault") << QStringLiteral("delay");
    // Asked without waiting: where no login manager answers, the reply is an error and ignored.
    auto* pending = new QDBusPendingCallWatcher(system_.asyncCall(inhibit), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *call;
                if (reply.isValid())
                    sleepDelay_ = reply.value();
                // The watcher is freed once the reply arrives, whether the reply is valid or an
                // error.
                call->deleteLater();
            });
}

void ScreenLockWatcher::sessionLocked() {
    emit lockRequested();
}

void ScreenLockWatcher::prepareForSleep(bool sleeping) {
    if (sleeping) {
        emit lockRequested();
        // Logged off: the machine may sleep now.
        sleepDelay_ = QDBusUnixFileDescriptor();
    } else {
        // On waking (sleeping false) a new delay is taken, because the last one was given up
        // before sleeping.
        takeSleepDelay();
    }
}

void ScreenLockWatcher::screenSaverActive(bool active) {
    // Only a saver turning on asks for the log-off; turning off does nothing.
    if (active)
        emit lockRequested();
}

} // namespace tessel
