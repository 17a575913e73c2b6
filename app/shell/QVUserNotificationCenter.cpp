/*
 * Keeps the record of delivered notices under identifiers it hands out itself and, in the D-Bus
 * form, mirrors each one to the desktop's notification service. Delivery runs through the base
 * class first, which numbers and stores the notice, and only then builds the service call from the
 * stored copy. The two number spaces meet in m_serverIds: withdrawals translate our number to the
 * service's, and the service's signals are translated back before they touch m_delivered. A number
 * without a mapping is ignored in both directions.
 */
#include "app/shell/QVUserNotificationCenter.h"

#include "core/base/QVLogging.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

QVUserNotificationCenter::QVUserNotificationCenter(QObject* parent) : QObject(parent) {}

QVUserNotificationCenter::~QVUserNotificationCenter() = default;

quint32 QVUserNotificationCenter::deliverNotification(QVUserNotice notice)
{
    // Numbers start at 1, which leaves 0 free to mean "no such notice" in the D-Bus lookups. The
    // entry is stored before show() and delivered(), so both can already find it by its number.
    notice.identifier = m_next++;
    m_delivered.insert(notice.identifier, notice);
    m_history.append(notice);
    show(notice);
    emit delivered(notice);
    return notice.identifier;
}

void QVUserNotificationCenter::removeAllDeliveredNotifications()
{
    removeDeliveredNotifications([](const QVUserNotice&) { return true; });
}

void QVUserNotificationCenter::removeDeliveredNotifications(const std::function<bool(const QVUserNotice&)>& which)
{
    // The loop walks a copy of the keys, because m_delivered shrinks inside it and the filter or
    // withdraw() may run other code.
    const QList<quint32> ids = m_delivered.keys();
    for (quint32 id : ids) {
        if (!which(m_delivered.value(id)))
            continue;
        m_delivered.remove(id);
        withdraw(id);
    }
}

QList<QVUserNotice> QVUserNotificationCenter::deliveredNotifications() const
{
    QList<QVUserNotice> list = m_delivered.values();
    // A QHash has no order of its own; sorting by the rising identifiers gives the order of
    // delivery.
    std::sort(list.begin(), list.end(),
              [](const QVUserNotice& a, const QVUserNotice& b) { return a.identifier < b.identifier; });
    return list;
}

void QVUserNotificationCenter::activate(quint32 identifier, QVNoticeActivation activation)
{
    const auto it = m_delivered.constFind(identifier);
    if (it == m_delivered.constEnd())
        return;
    // A copy, since a slot on activated() may remove the notice and leave the iterator dangling.
    const QVUserNotice notice = *it;
    emit activated(notice, activation);
}

// ---------------------------------------------------------------------------------------------

QVDBusNotificationCenter::QVDBusNotificationCenter(const QDBusConnection& bus, QObject* parent)
    : QVUserNotificationCenter(parent), m_bus(bus)
{
    // The service's signals also report other programs' notices, so both slots look the number up
    // before acting.
    m_bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                  SLOT(actionInvoked(quint32, QString)));
    m_bus.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this,
                  SLOT(notificationClosed(quint32, quint32)));
}

bool QVDBusNotificationCenter::serviceAvailable(const QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(kService);
    if (registered.isValid() && registered.value())
        return true;
    // A service that starts on demand is listed among the activatable names.
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kService);
}

quint32 QVDBusNotificationCenter::deliverNotification(QVUserNotice notice)
{
    const quint32 id = QVUserNotificationCenter::deliverNotification(notice);
    // The base class numbered its own copy of the notice; the stored one is the one that carries
    // the identifier.
    const QVUserNotice& shown = m_delivered[id];
    // The list alternates key and label. An action button "Trade" with alternates "Buy" and "Sell"
    // gives default, "", action, Trade, alt0, Buy, alt1, Sell.
    QStringList actions{QStringLiteral("default"), QString()};
    if (shown.hasActionButton && !shown.actionButtonTitle.isEmpty())
        actions << QStringLiteral("action") << shown.actionButtonTitle;
    for (int i = 0; i < shown.alternateActionTitles.size(); ++i)
        actions << QStringLiteral("alt%1").arg(i) << shown.alternateActionTitles.at(i);
    if (!shown.otherButtonTitle.isEmpty())
        actions << QStringLiteral("other") << shown.otherButtonTitle;
    QVariantMap hints;
    if (shown.soundName.isEmpty())
        hints.insert(QStringLiteral("suppress-sound"), true);
    else
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    const QString body =
        shown.subtitle.isEmpty() ? shown.informativeText : shown.subtitle + u'\n' + shown.informativeText;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    call << QCoreApplication::applicationName() << quint32(0) << QString() << shown.title << body << actions
         << hints << qint32(-1);
    // Waits up to 3 seconds for the number the service gives. On failure the notice stays
    // delivered and in the history, but without a mapping, so withdrawing it later sends nothing.
    const QDBusReply<quint32> reply = m_bus.call(call, QDBus::Block, 3000);
    if (reply.isValid())
        m_serverIds.insert(id, reply.value());
    else
        qCWarning(lcApp).noquote() << "desktop notice not shown:" << reply.error().message();
    return id;
}

void QVDBusNotificationCenter::withdraw(quint32 identifier)
{
    // take() drops the mapping before the close request goes out, so the NotificationClosed that
    // answers it finds nothing to do. It yields 0 for a notice that was never shown.
    const quint32 serverId = m_serverIds.take(identifier);
    if (!serverId)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("CloseNotification"));
    call << serverId;
    m_bus.call(call, QDBus::NoBlock);
}

void QVDBusNotificationCenter::actionInvoked(quint32 serverId, const QString& actionKey)
{
    const quint32 id = m_serverIds.key(serverId, 0);
    if (!id)
        return; // another program's notice
    QVNoticeActivation a;
    if (actionKey == u"default") {
        a.type = QVNoticeActivation::ContentsClicked;
    } else if (actionKey.startsWith(u"alt")) {
        bool ok = false;
        // The index follows the three letters: "alt1" gives 1, and a key without a number there
        // gives -1.
        const int index = actionKey.mid(3).toInt(&ok);
        a.type = QVNoticeActivation::AdditionalActionClicked;
        a.alternateActionIndex = ok ? index : -1;
    } else {
        a.type = QVNoticeActivation::ActionButtonClicked;
    }
    activate(id, a);
}

void QVDBusNotificationCenter::notificationClosed(quint32 serverId, quint32)
{
    const quint32 id = m_serverIds.key(serverId, 0);
    if (!id)
        return;
    // The service has already closed it, so withdraw() is not called; the history keeps its entry.
    m_serverIds.remove(id);
    m_delivered.remove(id);
}
