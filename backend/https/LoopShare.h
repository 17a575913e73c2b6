#pragma once

#include "backend/https/MemberReads.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <functional>

#include <time.h>

namespace backend {

// The share of the event loop that work for clients without a member session may take, over
// every service of the process (they share the loop): their TLS handshakes, their socket
// requests and their HTTPS requests. A member's work is never held to it, so that however many
// strangers flood the front door, the loop stays free for the members most of the time and
// answers them first.
//
// A bucket of loop time that refills at msPerSecond milliseconds a second up to kBurstMs, and
// besides with the time the loop spent idle (its wall time less the processor time its thread
// took): work for a stranger runs while the bucket holds time and what it took (wall time on the
// loop) is taken from it; while it is empty, the strangers' handshakes and requests wait (their
// bytes stay with their sockets, their HTTPS requests with the service), each address taking its
// turn (HandshakePace, SocketService, StrangerTurns). The idle time is given only while no member
// has had work for kMemberQuietMs: a loop with no member to serve gives the strangers all of its
// time (a lone client before its login is not held to the share), while members have work the
// strangers get their share alone, a turn (kTurnMs) at a time with the members' work between. A
// handshake
// counts as kHandshakeMs, what a server-side handshake with the back end's certificate costs (a
// key exchange and an RSA signature) on a processor of its own (the handshake threads', when the
// loop hands handshakes to them: the share bounds the strangers' handshakes and requests
// together all the same); on a
// busy machine the loop's work takes longer than the processor time it needs, and the measured
// work shows by how much (stretch()): a handshake counts that much more. 0 a second (until the
// back end's program sets it): no bound. Used on the loop's thread alone.
class LoopShare {
public:
    static constexpr int kDefaultMsPerSecond = 150;
    static constexpr double kBurstMs = 2;
    static constexpr double kHandshakeMs = 2;
    // The longest run of strangers' waiting work in one turn of the loop: the members' work that
    // came meanwhile goes between turns, so a member waits for at most about this much of it
    // (plus one piece of work begun before the bound).
    static constexpr double kTurnMs = 0.5;
    // How long after a member's last work the loop's idle time is the members' still.
    static constexpr qint64 kMemberQuietMs = 200;

    static LoopShare& instance()
    {
        static LoopShare share;
        return share;
    }

    void setMsPerSecond(int ms)
    {
        m_rate = std::max(0, ms);
        m_tokens = kBurstMs;
        m_atNs = m_clock.nsecsElapsed();
        m_cpuAtNs = threadCpuNs();
    }
    int msPerSecond() const { return m_rate; }
    bool bounded() const { return m_rate > 0; }

    // Whether work for a stranger may run now.
    bool open()
    {
        refill();
        return m_rate <= 0 || m_tokens > 0;
    }
    // Takes what a stranger's work took from the bucket; a debt of more than a second's share
    // is not kept (one long piece of work holds the strangers up for a second at most).
    void spend(double ms)
    {
        if (m_rate <= 0)
            return;
        refill();
        m_tokens = std::max(m_tokens - ms, -double(m_rate));
        m_spentMs += ms;
    }
    // Milliseconds until the bucket holds time again (0 when it does), if the loop is idle
    // meanwhile (work of the members that comes first puts it off: those who wait look again).
    int msUntilOpen()
    {
        refill();
        if (m_rate <= 0 || m_tokens > 0)
            return 0;
        const qint64 quietInNs = m_memberAtNs + kMemberQuietMs * 1000000 - m_clock.nsecsElapsed();
        if (quietInNs > 0) // the share alone, or the idle time once the members are quiet
            return std::min(int((-m_tokens + 0.05) * 1000.0 / m_rate), int(quietInNs / 1000000) + 1) + 1;
        return int((-m_tokens + 0.05) / (1.0 + m_rate / 1000.0)) + 1;
    }
    // A member's work is being done now: the loop's idle time is the members' for a while.
    void noteMemberWork() { m_memberAtNs = m_clock.nsecsElapsed(); }
    // Loop time spent on strangers since the start, in milliseconds.
    double spentMs() const { return m_spentMs; }
    // What a TLS handshake of a stranger is counted as now.
    double handshakeMs() const { return kHandshakeMs * m_stretch; }
    // How much longer than their processor time the strangers' pieces of work took lately
    // (at least 1): the share of the processor the loop gets on a busy machine.
    double stretch() const { return m_stretch; }

    // Whether an address (ConnectionBudget::key) holds a connection of a member session: its
    // handshakes are not held to the share.
    void setMemberCheck(std::function<bool(const QString&)> check) { m_memberCheck = std::move(check); }
    bool isMemberAddress(const QString& key) const { return m_memberCheck && m_memberCheck(key); }

    // The members' connections (ConnectionBudget adds and removes them): between two pieces of
    // strangers' work, a member's bytes not yet read end the strangers' turn (givesWay()).
    MemberReads& members() { return m_members; }
    // Whether the strangers' work under way gives way now, after `done` pieces of its turn: a
    // member's request waits to be read (never before the first piece, so that the strangers go
    // on however busy the members are).
    bool givesWay(int done) { return done > 0 && m_members.waiting(); }

    // Spends the wall time of the scope when `on`.
    class Charge {
    public:
        explicit Charge(bool on) : m_on(on && instance().bounded())
        {
            if (m_on) {
                m_timer.start();
                m_cpuNs = threadCpuNs();
            }
        }
        ~Charge()
        {
            if (!m_on)
                return;
            const double wallMs = double(m_timer.nsecsElapsed()) / 1e6;
            instance().spend(wallMs);
            instance().noteStretch(wallMs, double(threadCpuNs() - m_cpuNs) / 1e6);
        }
        Charge(const Charge&) = delete;
        Charge& operator=(const Charge&) = delete;

    private:
        bool m_on;
        QElapsedTimer m_timer;
        qint64 m_cpuNs = 0;
    };

private:
    LoopShare() { m_clock.start(); }
    static qint64 threadCpuNs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    // A moving mean over the pieces long enough to tell (a tenth of a millisecond of processor
    // time), bounded so that one preempted piece does not stop the handshakes for long.
    void noteStretch(double wallMs, double cpuMs)
    {
        if (cpuMs < 0.1)
            return;
        const double stretch = std::clamp(wallMs / cpuMs, 1.0, 16.0);
        m_stretch += (stretch - m_stretch) / 32.0;
    }
    void refill()
    {
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        const double wallMs = double(now - m_atNs) / 1e6;
        // What of the wall time the loop's thread did not work (preemption on a busy machine
        // makes work take longer than its processor time: stretch() counts it as work).
        const bool membersQuiet = now - m_memberAtNs >= kMemberQuietMs * 1000000;
        const double idleMs = membersQuiet ? std::max(0.0, wallMs - double(cpu - m_cpuAtNs) / 1e6 * m_stretch) : 0.0;
        m_tokens = std::min(kBurstMs, m_tokens + wallMs * m_rate / 1000.0 + idleMs);
        m_atNs = now;
        m_cpuAtNs = cpu;
    }

    int m_rate = 0; // the program sets its default (kDefaultMsPerSecond) or what it is told
    double m_tokens = kBurstMs;
    qint64 m_atNs = 0;
    qint64 m_cpuAtNs = 0; // the loop thread's processor time at m_atNs
    qint64 m_memberAtNs = -kMemberQuietMs * 1000000; // a member's latest work
    double m_spentMs = 0;
    double m_stretch = 1;
    QElapsedTimer m_clock;
    std::function<bool(const QString&)> m_memberCheck;
    MemberReads m_members;
};

} // namespace backend
