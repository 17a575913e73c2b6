#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

// One desktop notice: what the user reads, the buttons offered and the user info the click
// handler reads back ("NotifType" and the kind's own entries).
struct QVUserNotice {
    quint32 identifier = 0; // given by the centre at delivery
    QString title;
    QString subtitle;
    QString informativeText;
    QVariantMap userInfo;
    QString soundName; // empty: silent
    bool hasActionButton = false;
    QString actionButtonTitle;
    QString otherButtonTitle;
    // The alternate actions offered under the action button (buy, sell).
    QStringList alternateActionTitles;
    int deliveryRepeatSeconds = 0;

    int notifType() const { return userInfo.value(QStringLiteral("NotifType"), -1).toInt(); }
};

// How a notice was clicked.
struct QVNoticeActivation {
    enum Type { ContentsClicked = 1, ActionButtonClicked = 2, AdditionalActionClicked = 4 };
    Type type = ContentsClicked;
    // The alternate action chosen (0 first ...), -1 for none.
    int alternateActionIndex = -1;
};

// The program's desktop notices: delivered, listed, removed, and clicked. The base class is the
// in-process form (it records what was delivered; tests and desktops without a notification
// service use it, and activate() stands in for the user's click); the D-Bus form shows them
// through the desktop's notification service. Removal only ever touches this program's own notices.
class QVUserNotificationCenter : public QObject {
    Q_OBJECT
public:
    explicit QVUserNotificationCenter(QObject* parent = nullptr);
    ~QVUserNotificationCenter() override;

    // Delivers at once; returns the notice's identifier.
    virtual quint32 deliverNotification(QVUserNotice notice);
    // Removes this program's delivered notices (all, or those the filter accepts).
    void removeAllDeliveredNotifications();
    void removeDeliveredNotifications(const std::function<bool(const QVUserNotice&)>& which);
    QList<QVUserNotice> deliveredNotifications() const;
    // Every notice ever delivered, in order (removed ones included).
    const QList<QVUserNotice>& history() const { return m_history; }

    // The user clicked a delivered notice.
    void activate(quint32 identifier, QVNoticeActivation activation);

signals:
    void delivered(const QVUserNotice& notice);
    void activated(const QVUserNotice& notice, const QVNoticeActivation& activation);

protected:
    // What a back end does to show and to withdraw one notice.
    virtual void show(const QVUserNotice&) {}
    virtual void withdraw(quint32) {}
    QHash<quint32, QVUserNotice> m_delivered;

private:
    QList<QVUserNotice> m_history;
    quint32 m_next = 1;
};

// The desktop's notification service (org.freedesktop.Notifications): each notice becomes one
// shown notice with its buttons as actions ("default" for a click on the body, "action" for the
// action button, "alt0" / "alt1" ... for the alternate actions, "other" for the other button);
// the service's ActionInvoked signal comes back as a click, NotificationClosed forgets it.
class QVDBusNotificationCenter : public QVUserNotificationCenter {
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

    explicit QVDBusNotificationCenter(const QDBusConnection& bus, QObject* parent = nullptr);
    // Whether a notification service answers on the bus.
    static bool serviceAvailable(const QDBusConnection& bus);

    quint32 deliverNotification(QVUserNotice notice) override;
    // The service's identifier of a delivered notice (0 when unknown).
    quint32 serverId(quint32 identifier) const { return m_serverIds.value(identifier); }

protected:
    void withdraw(quint32 identifier) override;

private slots:
    void actionInvoked(quint32 serverId, const QString& actionKey);
    void notificationClosed(quint32 serverId, quint32 reason);

private:
    QDBusConnection m_bus;
    QHash<quint32, quint32> m_serverIds; // ours -> the service's
};
