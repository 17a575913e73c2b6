/*
 * Several desktop signals are reduced to one locked or unlocked state. The D-Bus class subscribes
 * in its constructor, and its slots call reportLocked or reportUnlocked in the base class, which
 * emits a signal when the state really changes. Without a usable bus the object still works, but
 * its state moves only through direct calls to those two methods.
 */
#include "app/shell/QVScreenLockMonitor.h"

#include "core/base/QVLogging.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <unistd.h>

namespace {
const QString kScreenSaverInterface = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kLogindSession = QStringLiteral("org.freedesktop.login1.Session");
} // namespace

QVScreenLockMonitor::QVScreenLockMonitor(QObject* parent) : QObject(parent) {}

QVScreenLockMonitor::~QVScreenLockMonitor() = default;

void QVScreenLockMonitor::reportLocked()
{
    // One lock may be announced by both the login manager and the screen saver; the second report
    // stops here.
    if (m_locked)
        return;
    // Changed before the signal, so a directly connected slot that asks isLocked() gets the new
    // state.
    m_locked = true;
    emit screenLocked();
}

void QVScreenLockMonitor::reportUnlocked()
{
    if (!m_locked)
        return;
    m_locked = false;
    emit screenUnlocked();
}

QVDBusScreenLockMonitor::QVDBusScreenLockMonitor(const QDBusConnection& sessionBus, const QDBusConnection& systemBus,
                                                 QObject* parent)
    : QVScreenLockMonitor(parent)
{
    if (sessionBus.isConnected()) {
        // Desktops publish the screen saver under either path; any sender is accepted.
        QDBusConnection bus = sessionBus;
        for (const QString& path : {QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver")})
            m_listening |= bus.connect(QString(), path, kScreenSaverInterface, QStringLiteral("ActiveChanged"), this,
                                       SLOT(screenSaverActiveChanged(bool)));
    }
    if (systemBus.isConnected()) {
        QDBusConnection bus = systemBus;
        QDBusMessage call = QDBusMessage::createMethodCall(kLogindService, QStringLiteral("/org/freedesktop/login1"),
                                                           QStringLiteral("org.freedesktop.login1.Manager"),
                                                           QStringLiteral("GetSessionByPID"));
        // The bus method takes an unsigned 32-bit process id, so the cast fixes the argument's
        // type.
        call << quint32(::getpid());
        // Blocks the constructor for up to two seconds. The returned path limits the subscriptions
        // to this process's own session; without a valid reply, the screen saver signals remain
        // the sole source.
        const QDBusReply<QDBusObjectPath> reply = bus.call(call, QDBus::Block, 2000);
        if (reply.isValid()) {
            const QString path = reply.value().path();
            m_listening |= bus.connect(kLogindService, path, kLogindSession, QStringLiteral("Lock"), this,
                                       SLOT(sessionLocked()));
            m_listening |= bus.connect(kLogindService, path, kLogindSession, QStringLiteral("Unlock"), this,
                                       SLOT(sessionUnlocked()));
        }
    }
    if (!m_listening)
        qCInfo(lcApp) << "screen lock: no desktop bus to listen on";
}

QVDBusScreenLockMonitor* QVDBusScreenLockMonitor::createForDesktop(QObject* parent)
{
    return new QVDBusScreenLockMonitor(QDBusConnection::sessionBus(), QDBusConnection::systemBus(), parent);
}

void QVDBusScreenLockMonitor::screenSaverActiveChanged(bool active)
{
    // Both sources write the same state, so the latest report wins.
    if (active)
        reportLocked();
    else
        reportUnlocked();
}

void QVDBusScreenLockMonitor::sessionLocked()
{
    reportLocked();
}

void QVDBusScreenLockMonitor::sessionUnlocked()
{
    reportUnlocked();
}
