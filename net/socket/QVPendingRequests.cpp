/*
 * Holds back a request while an identical one is unanswered: admit stores the send time under the
 * key and the key under the request id, and answered follows the id back to release both.
 */
#include "net/socket/QVPendingRequests.h"

#include <QElapsedTimer>

#include <string>

namespace qv {

namespace {

QElapsedTimer startedTimer()
{
    QElapsedTimer t;
    t.start();
    return t;
}

} // namespace

PendingRequests::PendingRequests(qint64 holdMs)
    : PendingRequests([steady = startedTimer()] { return steady.elapsed(); }, holdMs)
{
}

PendingRequests::PendingRequests(Clock clock, qint64 holdMs) : m_holdMs(holdMs), m_clock(std::move(clock)) {}

// Base64 carries arbitrary message bytes through a QString unchanged, so different messages never
// share a key.
QString PendingRequests::keyOf(int requestType, const google::protobuf::Message& m)
{
    std::string bytes;
    m.SerializeToString(&bytes);
    return QString::number(requestType) + u':' + QString::fromLatin1(QByteArray::fromStdString(bytes).toBase64());
}

bool PendingRequests::isPending(const QString& key) const
{
    const auto it = m_sentAt.constFind(key);
    // With a hold of 10000 ms, a request sent at 2000 is pending at 11999 and lost at 12000.
    return it != m_sentAt.cend() && m_clock() - it.value() < m_holdMs;
}

bool PendingRequests::admit(const QString& key, const QString& requestId)
{
    if (isPending(key))
        return false;
    // Answers that never came leave their ids behind: a long list of them is let go.
    if (m_keyOfId.size() > 64)
        clear();
    m_sentAt.insert(key, m_clock());
    m_keyOfId.insert(requestId, key);
    return true;
}

void PendingRequests::answered(const QString& requestId)
{
    const auto it = m_keyOfId.constFind(requestId);
    if (it == m_keyOfId.cend())
        return;
    // The key is read out of the id entry, so that entry goes last.
    m_sentAt.remove(it.value());
    m_keyOfId.erase(it);
}

void PendingRequests::clear()
{
    m_sentAt.clear();
    m_keyOfId.clear();
}

} // namespace qv
