#include "backend/https/MemberReads.h"

#include <QIODevice>

namespace backend {

MemberReads::~MemberReads()
{
    for (const Member& m : std::as_const(m_members))
        QObject::disconnect(m.read);
}

void MemberReads::add(QTcpSocket* socket)
{
    if (!socket || m_members.contains(socket))
        return;
    Member& m = m_members[socket];
    m.socket = socket;
    const QObject* id = socket;
    // Its bytes were read: what it sends next counts as new.
    m.read = QObject::connect(socket, &QIODevice::readyRead, &m_context, [this, id] {
        if (const auto it = m_members.find(id); it != m_members.end())
            it->state = State::Idle;
    });
}

void MemberReads::remove(const QObject* socket)
{
    const auto it = m_members.find(socket);
    if (it == m_members.end())
        return;
    QObject::disconnect(it->read);
    m_members.erase(it);
}

bool MemberReads::waiting()
{
    if (m_members.isEmpty())
        return false;
    m_fds.clear();
    m_ids.clear();
    for (auto it = m_members.begin(); it != m_members.end();) {
        if (!it->socket) { // deleted before its budget said so
            it = m_members.erase(it);
            continue;
        }
        const qintptr fd = it->socket->socketDescriptor();
        if (fd >= 0 && it->socket->state() == QAbstractSocket::ConnectedState) {
            m_fds.push_back(pollfd{int(fd), POLLIN, 0});
            m_ids.push_back(it.key());
        } else {
            it->state = State::Idle;
        }
        ++it;
    }
    if (m_fds.empty())
        return false;
    const int ready = ::poll(m_fds.data(), nfds_t(m_fds.size()), 0);
    bool waits = false;
    bool fresh = false;
    for (size_t i = 0; i < m_fds.size(); ++i) {
        Member& m = m_members[m_ids[i]];
        const bool readable = ready > 0 && (m_fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
        if (!readable) {
            m.state = State::Idle;
            continue;
        }
        if (m.state == State::Idle) {
            m.state = State::Waiting;
            fresh = true;
            ++m_found;
        }
        waits = waits || m.state == State::Waiting;
    }
    if (fresh)
        expireSoon();
    return waits;
}

void MemberReads::expireSoon()
{
    if (m_expiryQueued)
        return;
    m_expiryQueued = true;
    // A posted call runs once the loop has turned (its posted events come before its sockets and
    // timers): by then the connections found waiting were read, unless they read no more now.
    QMetaObject::invokeMethod(
        &m_context,
        [this] {
            m_expiryQueued = false;
            for (Member& m : m_members)
                if (m.state == State::Waiting)
                    m.state = State::Passed;
        },
        Qt::QueuedConnection);
}

} // namespace backend
