#include "backend/https/MemberReads.h"

#include <QIODevice>

#include <algorithm>
#include <cerrno>

#include <sys/epoll.h>
#include <unistd.h>

namespace backend {

MemberReads::~MemberReads()
{
    for (const Member& m : std::as_const(m_members))
        QObject::disconnect(m.read);
    if (m_epoll >= 0)
        ::close(m_epoll);
}

void MemberReads::add(QTcpSocket* socket)
{
    if (!socket)
        return;
    const qintptr fd = socket->socketDescriptor();
    if (const auto it = m_members.constFind(socket); it != m_members.constEnd()) {
        if (it->socket == socket && it->fd == fd)
            return;
        remove(socket); // one gone at the same address, never removed
    }
    if (fd < 0)
        return;
    if (m_epoll < 0 && (m_epoll = ::epoll_create1(EPOLL_CLOEXEC)) < 0)
        return;
    Member m;
    m.socket = socket;
    m.fd = int(fd);
    m.serial = ++m_serials;
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = m.serial;
    // The descriptor may still be in the set for a member whose connection closed (not yet
    // deleted) when the new one took its number.
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m.fd, &ev) != 0 && (errno != EEXIST || ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, m.fd, &ev) != 0))
        return;
    const QObject* id = socket;
    // Its bytes were read: what it sends next counts as new.
    m.read = QObject::connect(socket, &QIODevice::readyRead, &m_context, [this, id] {
        if (const auto it = m_members.find(id); it != m_members.end())
            it->state = State::Idle;
    });
    m_fdOwner.insert(m.fd, m.serial);
    m_bySerial.insert(m.serial, id);
    m_members.insert(id, m);
}

void MemberReads::remove(const QObject* socket)
{
    const auto it = m_members.find(socket);
    if (it == m_members.end())
        return;
    QObject::disconnect(it->read);
    // Only while the descriptor is still this member's: once closed its number may be another's.
    if (const auto owner = m_fdOwner.constFind(it->fd); owner != m_fdOwner.constEnd() && *owner == it->serial) {
        if (it->socket && it->socket->socketDescriptor() == it->fd)
            ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, it->fd, nullptr);
        m_fdOwner.remove(it->fd);
    }
    m_bySerial.remove(it->serial);
    m_members.erase(it);
}

bool MemberReads::waiting()
{
    if (m_members.isEmpty() || m_epoll < 0)
        return false;
    epoll_event ready[64];
    const int n = ::epoll_wait(m_epoll, ready, 64, 0);
    std::vector<const QObject*>& readable = m_readable;
    readable.clear();
    for (int i = 0; i < n; ++i)
        if (const auto who = m_bySerial.constFind(ready[i].data.u64); who != m_bySerial.constEnd())
            readable.push_back(*who);
    // Those found before that have nothing to read now are idle again.
    for (const QObject* id : m_marked)
        if (std::find(readable.begin(), readable.end(), id) == readable.end())
            if (const auto it = m_members.find(id); it != m_members.end())
                it->state = State::Idle;
    m_marked.clear();
    bool waits = false;
    bool fresh = false;
    for (const QObject* id : readable) {
        const auto it = m_members.find(id);
        if (it == m_members.end())
            continue;
        if (it->state == State::Idle) {
            it->state = State::Waiting;
            fresh = true;
            ++m_found;
        }
        waits = waits || it->state == State::Waiting;
        m_marked.push_back(id);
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
            for (const QObject* id : m_marked)
                if (const auto it = m_members.find(id); it != m_members.end() && it->state == State::Waiting)
                    it->state = State::Passed;
        },
        Qt::QueuedConnection);
}

} // namespace backend
