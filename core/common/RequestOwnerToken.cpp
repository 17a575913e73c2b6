#include "core/common/RequestOwnerToken.h"

#include <QObject>
#include <QVariant>

#include <atomic>

namespace qv {

namespace {
std::atomic<quint64> g_lastToken{0};
constexpr char kTokenProperty[] = "_qv_requestOwnerToken";
} // namespace

quint64 RequestOwnerToken::next()
{
    return g_lastToken.fetch_add(1, std::memory_order_relaxed) + 1;
}

RequestOwnerToken::RequestOwnerToken() : m_value(next()) {}

RequestOwnerToken::RequestOwnerToken(const RequestOwnerToken&) : m_value(next()) {}

QString RequestOwnerToken::text() const
{
    return textOfValue(m_value);
}

QString RequestOwnerToken::textOfValue(quint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

quint64 RequestOwnerToken::tokenOfObject(const QObject* object)
{
    if (!object)
        return 0;
    // A dynamic property lives and dies with the object, so a new object at the same address
    // starts without one and draws a fresh token. Objects are used on their own thread.
    auto* o = const_cast<QObject*>(object);
    const QVariant stored = o->property(kTokenProperty);
    if (stored.isValid())
        return stored.toULongLong();
    const quint64 value = next();
    o->setProperty(kTokenProperty, QVariant::fromValue<qulonglong>(value));
    return value;
}

} // namespace qv
