#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// Tells the shell when the desktop session's screen is locked and unlocked. The base class is
// the injectable form (tests and desktops without a bus call reportLocked/reportUnlocked); the
// desktop form listens on D-Bus: the screen saver's ActiveChanged signal on the session bus and
// the login manager's Lock/Unlock signals of this process's session on the system bus. A state
// reported twice in a row is passed on once.
class QVScreenLockMonitor : public QObject {
    Q_OBJECT
public:
    explicit QVScreenLockMonitor(QObject* parent = nullptr);
    ~QVScreenLockMonitor() override;

    void reportLocked();
    void reportUnlocked();
    bool isLocked() const { return m_locked; }

signals:
    void screenLocked();
    void screenUnlocked();

private:
    bool m_locked = false;
};

class QVDBusScreenLockMonitor : public QVScreenLockMonitor {
    Q_OBJECT
public:
    // Listens on the given session bus and, when given and connected, the system bus.
    QVDBusScreenLockMonitor(const QDBusConnection& sessionBus, const QDBusConnection& systemBus,
                            QObject* parent = nullptr);
    // The desktop's own buses.
    static QVDBusScreenLockMonitor* createForDesktop(QObject* parent = nullptr);

    // Whether any of the signals could be subscribed to.
    bool isListening() const { return m_listening; }

private slots:
    void screenSaverActiveChanged(bool active);
    void sessionLocked();
    void sessionUnlocked();

private:
    bool m_listening = false;
};
