// What the back end's log keeps of the lines its clients make happen. A client without a member
// session can make lines as fast as it sends (a refused request, a broken stream, a wrong
// login), and a flood of them would fill the disk and hold the event loop in its writes. Of each
// kind of line (its category and the start of its text, digits aside) from each such address the
// first few of an interval are written in full and the rest counted; at the interval's end one
// line tells each count. Every line besides, a member's too, counts against a ceiling of lines a
// second, past which lines are counted and told as well.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace backend {

struct LogTallyLimits {
    int fullPerKind = 3;       // lines of one kind from one address written in full an interval
    int maxTallies = 512;      // kinds x addresses tallied an interval; past it, counted together
    int linesPerSecond = 2000; // of every line together; 0: no ceiling
    qint64 intervalMs = 60000; // between summaries
};

class LogTally {
public:
    using Limits = LogTallyLimits;
    // The length of the start of a line's text that tells its kind.
    static constexpr int kKindLength = 40;
    // The most of a line's text a summary quotes.
    static constexpr int kSampleLength = 160;

    explicit LogTally(Limits limits = {}, qint64 nowMs = 0);

    // Whether the line is to be written (else it is counted). `stranger` is empty for a line of
    // no stranger's work (a member's, the back end's own): only the ceiling holds it.
    bool admit(QStringView category, QStringView text, const QString& stranger, qint64 nowMs);
    // Whether an interval has ended with something counted and not written.
    bool due(qint64 nowMs) const;
    // The lines telling what was counted and not written since the last summary (none when
    // nothing was); a new interval starts.
    QStringList summary(qint64 nowMs);

    static QString kindOf(QStringView category, QStringView text);
    const Limits& limits() const { return m_limits; }

private:
    struct Tally {
        QString sample;
        qint64 seen = 0;
        qint64 left = 0; // counted and not written
    };
    Limits m_limits;
    qint64 m_intervalStart = 0;
    QHash<QString, Tally> m_tallies; // address + '\n' + kind
    qint64 m_overflow = 0;           // strangers' lines past the table, not written
    qint64 m_second = -1;
    int m_inSecond = 0;
    qint64 m_overCeiling = 0; // lines past the ceiling, not written
    bool m_counted = false;
};

// Marks the work of one client's connection on this thread: the lines logged meanwhile are its
// (nested marks hold until they end; the one made last counts).
class LogPeer {
public:
    LogPeer(const QString& address, bool stranger);
    ~LogPeer();
    LogPeer(const LogPeer&) = delete;
    LogPeer& operator=(const LogPeer&) = delete;
    // The address whose stranger's work this thread does now (empty when none).
    static QString current();

private:
    QString m_previous;
};

// Puts the tally in front of the message handler installed now (the redacting one: the lines the
// tally lets through and its summaries are cleaned there, those it counts cost nothing more).
void installStrangerLog(LogTally::Limits limits = {});
// Writes what the tally counted and did not write since its last summary (a timer calls it each
// interval; the back end at its end).
void summariseStrangerLog();

} // namespace backend
