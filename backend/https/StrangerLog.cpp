/*
 * Stands in the Qt message chain and decides for each non-fatal line whether it goes on to the
 * next handler or is only counted. LogPeer leaves the client's address in a thread-local, the
 * handler reads it there, and LogTally::admit judges the line by address, kind and rate. Counts
 * come out as summary lines, either when a later line finds the interval over or when
 * summariseStrangerLog is called. One mutex guards the tally for all threads; lines are written
 * after it is released.
 */
#include "backend/https/StrangerLog.h"

#include <QMessageLogContext>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace backend {

namespace {
// The address whose stranger's work this thread does now.
thread_local QString t_stranger;

std::mutex g_logLock;
std::optional<LogTally> g_tally;
QtMessageHandler g_nextLogHandler = nullptr;

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void writeSummary(const QStringList& lines)
{
    if (lines.isEmpty() || !g_nextLogHandler)
        return;
    // Summaries go straight to the next handler, so they are neither tallied nor held by the
    // ceiling.
    const QMessageLogContext context(nullptr, 0, nullptr, "qv.backend.log");
    for (const QString& line : lines)
        g_nextLogHandler(QtInfoMsg, context, line);
}

void strangerLogHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QStringList told;
    bool write = true;
    // A fatal message skips the lock and the tally and is passed on whatever the counts say.
    if (type != QtFatalMsg) {
        const QString category = QString::fromLatin1(context.category ? context.category : "default");
        std::lock_guard<std::mutex> hold(g_logLock);
        if (g_tally) {
            const qint64 now = steadyMs();
            // The old interval is summed up before this line is judged, so the line counts in the
            // new one and its summary is written ahead of it.
            if (g_tally->due(now))
                told = g_tally->summary(now);
            write = g_tally->admit(category, message, t_stranger, now);
        }
    }
    writeSummary(told);
    if (write && g_nextLogHandler)
        g_nextLogHandler(type, context, message);
}
} // namespace

LogTally::LogTally(Limits limits, qint64 nowMs) : m_limits(limits), m_intervalStart(nowMs)
{
    // A table of at least one entry and an interval of at least 1 ms are kept here. linesPerSecond
    // stays as given, since zero or less turns the ceiling off.
    m_limits.fullPerKind = std::max(0, m_limits.fullPerKind);
    m_limits.maxTallies = std::max(1, m_limits.maxTallies);
    m_limits.intervalMs = std::max<qint64>(1, m_limits.intervalMs);
}

QString LogTally::kindOf(QStringView category, QStringView text)
{
    QString kind;
    kind.reserve(category.size() + 1 + kKindLength);
    kind.append(category).append(u' ');
    int length = 0;
    bool inDigits = false;
    for (const QChar c : text) {
        if (length >= kKindLength)
            break;
        if (c.isDigit()) {
            // A run of digits becomes one # and takes one place of the length, so "retry 15 of
            // 200" and "retry 7 of 9" are both "retry # of #".
            if (!inDigits)
                kind.append(u'#'), ++length;
            inDigits = true;
            continue;
        }
        inDigits = false;
        kind.append(c);
        ++length;
    }
    return kind;
}

bool LogTally::admit(QStringView category, QStringView text, const QString& stranger, qint64 nowMs)
{
    // With something counted the tallies must stay until summary has told them, so only an
    // uncounted interval is restarted here.
    if (!m_counted && nowMs - m_intervalStart >= m_limits.intervalMs) {
        // Nothing to tell of the last interval: the next one starts.
        m_tallies.clear();
        m_intervalStart = nowMs;
    }
    if (!stranger.isEmpty()) {
        const QString key = stranger + u'\n' + kindOf(category, text);
        auto it = m_tallies.find(key);
        if (it == m_tallies.end()) {
            // Only a new key is turned away by a full table; kinds already in it are still
            // tallied.
            if (m_tallies.size() >= m_limits.maxTallies) {
                ++m_overflow;
                m_counted = true;
                return false;
            }
            it = m_tallies.insert(key, Tally{text.left(kSampleLength).toString(), 0, 0});
        }
        // With fullPerKind 3, five equal lines leave seen at 5 and left at 2. Lines stopped here
        // return before the ceiling and use none of it.
        if (++it->seen > m_limits.fullPerKind) {
            ++it->left;
            m_counted = true;
            return false;
        }
    }
    if (m_limits.linesPerSecond > 0) {
        const qint64 second = nowMs / 1000;
        if (second != m_second) {
            m_second = second;
            m_inSecond = 0;
        }
        if (++m_inSecond > m_limits.linesPerSecond) {
            ++m_overCeiling;
            m_counted = true;
            return false;
        }
    }
    return true;
}

bool LogTally::due(qint64 nowMs) const
{
    return m_counted && nowMs - m_intervalStart >= m_limits.intervalMs;
}

QStringList LogTally::summary(qint64 nowMs)
{
    QStringList out;
    // Rounded up to whole seconds: 59001 ms is told as 60 s.
    const qint64 seconds = std::max<qint64>(1, (nowMs - m_intervalStart + 999) / 1000);
    // The pointers lead into m_tallies, which must not change until the lines are made. Sorting by
    // key gives a steady order, which QHash does not.
    std::vector<std::pair<QString, const Tally*>> left;
    for (auto it = m_tallies.cbegin(); it != m_tallies.cend(); ++it)
        if (it->left > 0)
            left.emplace_back(it.key(), &it.value());
    std::sort(left.begin(), left.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, tally] : left)
        out << QStringLiteral("%1 more lines like \"%2\" from %3 in the last %4 s (%5 in all)")
                   .arg(tally->left)
                   .arg(tally->sample, key.left(key.indexOf(u'\n')))
                   .arg(seconds)
                   .arg(tally->seen);
    if (m_overflow > 0)
        out << QStringLiteral("%1 more lines of clients without a member session, of further addresses or kinds, in the last %2 s")
                   .arg(m_overflow)
                   .arg(seconds);
    if (m_overCeiling > 0)
        out << QStringLiteral("%1 more lines in the last %2 s, past %3 a second")
                   .arg(m_overCeiling)
                   .arg(seconds)
                   .arg(m_limits.linesPerSecond);
    m_tallies.clear();
    m_overflow = 0;
    m_overCeiling = 0;
    m_counted = false;
    m_intervalStart = nowMs;
    return out;
}

LogPeer::LogPeer(const QString& address, bool stranger) : m_previous(t_stranger)
{
    t_stranger = !stranger ? QString() : address.isEmpty() ? QStringLiteral("an unknown address") : address;
}

LogPeer::~LogPeer()
{
    // Putting back the saved value only works if marks end on their own thread, in the reverse
    // order of their making.
    t_stranger = std::move(m_previous);
}

QString LogPeer::current()
{
    return t_stranger;
}

void installStrangerLog(LogTally::Limits limits)
{
    // Held across the installation, so other threads' non-fatal lines wait until the tally and the
    // next handler are both set.
    std::lock_guard<std::mutex> hold(g_logLock);
    g_tally.emplace(limits, steadyMs());
    const QtMessageHandler previous = qInstallMessageHandler(strangerLogHandler);
    // On a second installation the previous handler is this one; storing it would make the handler
    // call itself without end.
    if (previous != strangerLogHandler)
        g_nextLogHandler = previous;
}

void summariseStrangerLog()
{
    QStringList told;
    {
        std::lock_guard<std::mutex> hold(g_logLock);
        // Does not ask due: whatever is counted is told now, and a new interval starts even if the
        // last was not over.
        if (g_tally)
            told = g_tally->summary(steadyMs());
    }
    writeSummary(told);
}

} // namespace backend
