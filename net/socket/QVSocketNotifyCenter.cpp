#include "net/socket/QVSocketNotifyCenter.h"

#include "core/base/QVSingleton.h"
#include "proto/envelope.pb.h"

#include <string>
#include <vector>

namespace {
// QVSocketNotificationObjectKey as text, made once.
const QString& objectKey()
{
    static const QString key = QString::fromLatin1(QVSocketNotificationObjectKey);
    return key;
}
} // namespace

QVSocketNotifyCenter& QVSocketNotifyCenter::defaultCenter()
{
    return qv::Singleton<QVSocketNotifyCenter>::instance();
}

void QVSocketNotifyCenter::resetForTesting()
{
    qv::Singleton<QVSocketNotifyCenter>::resetForTesting();
}

QVSocketNotifyCenter::QVSocketNotifyCenter()
{
    // This centre's registrations live in the notification centre, and its destructor takes them
    // out: the notification centre is made first, so that it goes after this one (services go in
    // the reverse order of their making).
    (void)QVNotificationCenter::defaultCenter();
    qRegisterMetaType<QVPBResponsePtr>();
    qRegisterMetaType<QVPBAnyPtr>();
}

QVSocketNotifyCenter::~QVSocketNotifyCenter()
{
    for (const auto& c : std::as_const(m_watched))
        disconnect(c);
    if (qv::Singleton<QVNotificationCenter>::exists()) {
        auto& center = QVNotificationCenter::defaultCenter();
        for (const auto token : std::as_const(m_registrations))
            center.removeObserver(token);
    }
}

bool QVSocketNotifyCenter::addObserver(QObject* observer, Handler handler, const QString& name, QObject* object)
{
    if (!observer || !handler || name.isEmpty())
        return false;
    const Key key(observer, name);
    if (m_registrations.contains(key))
        return false;
    const auto token = QVNotificationCenter::defaultCenter().addObserver(observer, name, std::move(handler), object);
    m_registrations.insert(key, token);
    if (!m_watched.contains(observer)) {
        m_watched.insert(observer, connect(observer, &QObject::destroyed, this, [this, observer] { forget(observer); }));
    }
    return true;
}

void QVSocketNotifyCenter::removeObserver(QObject* observer, const QString& name, QObject*)
{
    if (!observer || name.isEmpty())
        return;
    const auto token = m_registrations.take(Key(observer, name));
    if (token)
        QVNotificationCenter::defaultCenter().removeObserver(token);
}

void QVSocketNotifyCenter::removeObserver(QObject* observer)
{
    if (!observer)
        return;
    for (auto it = m_registrations.begin(); it != m_registrations.end();) {
        if (it.key().first == observer) {
            QVNotificationCenter::defaultCenter().removeObserver(it.value());
            it = m_registrations.erase(it);
        } else {
            ++it;
        }
    }
    QVNotificationCenter::defaultCenter().removeObserver(observer);
}

void QVSocketNotifyCenter::forget(QObject* observer)
{
    // The notification centre drops the dead observer's handlers itself; only our keys remain.
    for (auto it = m_registrations.begin(); it != m_registrations.end();)
        it = it.key().first == observer ? m_registrations.erase(it) : std::next(it);
    m_watched.remove(observer);
}

void QVSocketNotifyCenter::postNotificationName(const QString& name, const QVariant& object)
{
    postNotificationName(name, QVariant(object));
}

void QVSocketNotifyCenter::postNotificationName(const QString& name, QVariant&& object)
{
    if (!object.isValid()) {
        QVNotificationCenter::defaultCenter().postNotification(name, nullptr, QVariantMap());
        return;
    }
    postKept(name, [&](QVariant& value) { value = std::move(object); }, [&] { return std::move(object); });
}

void QVSocketNotifyCenter::postPayload(const QString& name, QVPBAnyPtr&& payload)
{
    // The kept value holds a payload pointer between pushes (an empty one): the next is written
    // over it where it lies.
    postKept(
        name,
        [&](QVariant& value) {
            if (value.metaType() == QMetaType::fromType<QVPBAnyPtr>() && value.isDetached())
                *static_cast<QVPBAnyPtr*>(value.data()) = std::move(payload);
            else
                value = QVariant::fromValue(std::move(payload));
        },
        [&] { return QVariant::fromValue(std::move(payload)); });
}

template <class Fill, class Make>
void QVSocketNotifyCenter::postKept(const QString& name, const Fill& fill, const Make& make)
{
    // Every push is posted with a one-entry dictionary: this thread keeps one notification and
    // only replaces its value where it lies (a dictionary an observer kept is left alone: a new
    // one is made). A post made while one is delivered (from a handler) gets its own.
    thread_local QVNotification kept;
    thread_local QVariant* value = nullptr;
    thread_local bool posting = false;
    if (posting) {
        QVNotificationCenter::defaultCenter().postNotification(QVNotification(name, nullptr, QVariantMap{{objectKey(), make()}}));
        return;
    }
    if (!value || !kept.userInfo.isDetached()) {
        kept.userInfo = QVariantMap();
        value = &*kept.userInfo.insert(objectKey(), QVariant());
    }
    fill(*value);
    // The name of the last post is kept while it is the same text (texts that share their memory;
    // a kept text holds it, so no other text is found at its address).
    if (!kept.name.isSharedWith(name))
        kept.name = name;
    posting = true;
    QVNotificationCenter::defaultCenter().postNotification(kept);
    posting = false;
    // Nothing of this post is kept alive by the spare dictionary: a payload pointer is emptied
    // where it lies, any other value goes.
    if (!kept.userInfo.isDetached()) {
        kept.userInfo = QVariantMap();
        value = nullptr;
    } else if (value->metaType() == QMetaType::fromType<QVPBAnyPtr>() && value->isDetached()) {
        static_cast<QVPBAnyPtr*>(value->data())->reset();
    } else {
        *value = QVariant();
    }
}

bool QVSocketNotifyCenter::isRegistered(QObject* observer, const QString& name) const
{
    return m_registrations.contains(Key(observer, name));
}

QString QVSocketNotifyCenter::nameWithType(const char* pattern, int type)
{
    // Asked for every frame: each thread formats a pattern and type once and keeps the name (the
    // pattern's text is kept too, so a pattern at a reused address is never taken for another).
    struct Name {
        const char* pattern;
        int type;
        std::string text;
        QString name;
    };
    thread_local std::vector<Name> names;
    for (const Name& n : names)
        if (n.pattern == pattern && n.type == type && n.text == pattern)
            return n.name;
    if (names.size() >= 256)
        names.clear();
    names.push_back({pattern, type, pattern, QString::asprintf(pattern, type)});
    return names.back().name;
}

QVariant QVSocketNotifyCenter::objectOf(const QVNotification& notification)
{
    return notification.userInfo.value(objectKey());
}

QVPBResponsePtr QVSocketNotifyCenter::responseOf(const QVNotification& notification)
{
    return objectOf(notification).value<QVPBResponsePtr>();
}

const google::protobuf::Any* QVSocketNotifyCenter::payloadIn(const QVNotification& notification)
{
    const auto it = notification.userInfo.constFind(objectKey());
    if (it == notification.userInfo.constEnd())
        return nullptr;
    if (it->metaType() == QMetaType::fromType<QVPBAnyPtr>())
        return static_cast<const QVPBAnyPtr*>(it->constData())->get();
    // Another form of the payload is read through a copy the notification does not hold: none.
    return nullptr;
}

QVPBAnyPtr QVSocketNotifyCenter::payloadOf(const QVNotification& notification)
{
    // Read where it lies: a push's payload is asked for by every observer of every push.
    const auto it = notification.userInfo.constFind(objectKey());
    if (it == notification.userInfo.constEnd())
        return {};
    if (it->metaType() == QMetaType::fromType<QVPBAnyPtr>())
        return *static_cast<const QVPBAnyPtr*>(it->constData());
    return it->value<QVPBAnyPtr>();
}
