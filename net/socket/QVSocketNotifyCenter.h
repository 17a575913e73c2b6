#pragma once

#include "core/base/QVNotificationCenter.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

class PBResponse;
namespace google::protobuf {
class Any;
}

// Names of the notifications the socket layer posts. The "%d" names are filled with the request
// type (responses) or the notify type (pushes).
inline constexpr char KSocketPtPbNotifyNamPrefix[] = "KSocketPtPbNotifyNamPrefix_%d";
inline constexpr char KSocketHqPbNotifyNamPrefix[] = "KSocketHqPbNotifyNamPrefix_%d";
inline constexpr char KSocketPtPbPushNotifyNamPrefix[] = "KSocketPtPbPushNotifyNamPrefix_%d";
inline constexpr char KSocketHqPbPushNotifyNamPrefix[] = "KSocketHqPbPushNotifyNamPrefix_%d";
inline constexpr char QVHqPbPushSocketInitedNotifyName[] = "QVHqPbPushSocketInitedNotifyName";
inline constexpr char QVLoginKickedNotification[] = "QVLoginKickedNotification";
inline constexpr char QVLoginTimeOutNotification[] = "QVLoginTimeOutNotification";
inline constexpr char QVDealLockScreenKey[] = "QVDealLockScreenKey";
inline constexpr char KSMarketOpenTypeNotification[] = "KSMarketOpenTypeNotification";
inline constexpr char KSocketPtDidConnectedNotification[] = "KSocketPtDidConnectedNotification";
inline constexpr char KSocketHqDidConnectedNotification[] = "KSocketHqDidConnectedNotification";
inline constexpr char KSocketHqPushDidConnectedNotification[] = "KSocketHqPushDidConnectedNotification";
inline constexpr char KSocketPtDidDisConnectedNotification[] = "KSocketPtDidDisConnectedNotification";
inline constexpr char KSocketHqDidDisConnectedNotification[] = "KSocketHqDidDisConnectedNotification";
inline constexpr char KSocketHqPushDidDisConnectedNotification[] = "KSocketHqPushDidDisConnectedNotification";
inline constexpr char KLocalNetworkChangeNotification[] = "KLocalNetworkChangeNotification";

// The user-info key under which socket notifications carry their object (a response, a push
// payload, a number or a dictionary).
inline constexpr char QVSocketNotificationObjectKey[] = "object";

using QVPBResponsePtr = std::shared_ptr<const PBResponse>;

// A push's payload as its notification carries it: a shared pointer of a type of its own, so that
// a variant holds it in place (declared movable by memory copy, which a shared pointer is) and a
// push costs no allocation for its variant. Every file that names the type sees that declaration.
class QVPBAnyPtr : public std::shared_ptr<const google::protobuf::Any> {
public:
    using Base = std::shared_ptr<const google::protobuf::Any>;
    using Base::Base;
    QVPBAnyPtr() noexcept = default;
    QVPBAnyPtr(Base pointer) noexcept : Base(std::move(pointer)) {}
};
Q_DECLARE_TYPEINFO(QVPBAnyPtr, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(QVPBResponsePtr)
Q_DECLARE_METATYPE(QVPBAnyPtr)

// The registration point for socket notifications: one observer is registered at most once per
// name (a second add for the same observer and name changes nothing). Registrations end with
// their observer, so a new object can never inherit an old one's.
class QVSocketNotifyCenter : public QObject {
    Q_OBJECT
public:
    using Handler = QVNotificationCenter::Handler;

    static QVSocketNotifyCenter& defaultCenter();
    static void resetForTesting();

    QVSocketNotifyCenter();
    ~QVSocketNotifyCenter() override;

    // Needs an observer, a handler and a name; returns whether a new registration was made.
    bool addObserver(QObject* observer, Handler handler, const QString& name, QObject* object = nullptr);
    void removeObserver(QObject* observer, const QString& name, QObject* object = nullptr);
    void removeObserver(QObject* observer);
    void postNotificationName(const QString& name, const QVariant& object = {});
    // The same, taking the object over.
    void postNotificationName(const QString& name, QVariant&& object);
    // A push's payload posted as its object (the same as posting it in a variant, without one
    // made and moved per push).
    void postPayload(const QString& name, QVPBAnyPtr&& payload);

    bool isRegistered(QObject* observer, const QString& name) const;
    int registrationCount() const { return int(m_registrations.size()); }

    // "KSocketPtPbNotifyNamPrefix_%d" and the like filled with a type.
    static QString nameWithType(const char* pattern, int type);
    // The object a socket notification carries (see QVSocketNotificationObjectKey).
    static QVariant objectOf(const QVNotification& notification);
    static QVPBResponsePtr responseOf(const QVNotification& notification);
    static QVPBAnyPtr payloadOf(const QVNotification& notification);
    // The payload where the notification holds it (null for none), for as long as it lives.
    static const google::protobuf::Any* payloadIn(const QVNotification& notification);

private:
    using Key = QPair<QObject*, QString>;
    void forget(QObject* observer);
    // Posts through the notification this thread keeps: fill(value) writes the object into its
    // value; a post made while one is delivered gets a notification of its own holding make().
    template <class Fill, class Make>
    static void postKept(const QString& name, const Fill& fill, const Make& make);

    QHash<Key, QVNotificationCenter::Token> m_registrations;
    QHash<QObject*, QMetaObject::Connection> m_watched;
};
