// The log's tally of what clients without a member session make it say: a bounded number of
// lines whatever they send, every line told in the summary's counts, a member's lines in full.
#include "backend/https/StrangerLog.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <mutex>

using backend::LogPeer;
using backend::LogTally;

namespace {

using TallyTold = std::pair<qint64, qint64>;

// The counts the summary gives for lines like `sample` from `address`: (left out, in all), or
// (-1, -1) when it tells none.
std::pair<qint64, qint64> toldOf(const QStringList& summary, const QString& sample, const QString& address)
{
    const QRegularExpression re(QStringLiteral("^(\\d+) more lines like \"%1\" from %2 in the last \\d+ s \\((\\d+) in all\\)$")
                                    .arg(QRegularExpression::escape(sample), QRegularExpression::escape(address)));
    for (const QString& line : summary)
        if (const auto m = re.match(line); m.hasMatch())
            return {m.captured(1).toLongLong(), m.captured(2).toLongLong()};
    return {-1, -1};
}

qint64 leftOutIn(const QStringList& summary, const QString& pattern)
{
    const QRegularExpression re(pattern);
    qint64 n = 0;
    for (const QString& line : summary)
        if (const auto m = re.match(line); m.hasMatch())
            n += m.captured(1).toLongLong();
    return n;
}

std::mutex g_capturedLock;
QStringList g_captured;

void captureLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    std::lock_guard<std::mutex> hold(g_capturedLock);
    g_captured << message;
}

} // namespace

// Ten thousand lines of two kinds from one address, some from another, in one interval: the
// first few of each kind from each address are written, and the summary counts all the others.
TEST(StrangerLog, AFloodFromOneAddressWritesTheFirstFewAndTheSummaryCountsEveryLine)
{
    LogTally tally({/*fullPerKind*/ 3, /*maxTallies*/ 512, /*linesPerSecond*/ 0, /*intervalMs*/ 60000}, 0);
    const QString flood = QStringLiteral("127.0.0.101"), other = QStringLiteral("127.0.0.102");
    int written = 0;
    for (int i = 0; i < 10000; ++i) {
        const QString text = i % 2 ? QStringLiteral("request 12 on quote id s%1").arg(i)
                                   : QStringLiteral("no handler for request type 12 on quote id s%1").arg(i);
        written += tally.admit(u"qv.backend", text, flood, i);
    }
    for (int i = 0; i < 5; ++i)
        written += tally.admit(u"qv.backend", QStringLiteral("request 4 on quote id t%1").arg(i), other, 10000 + i);
    EXPECT_EQ(written, 3 + 3 + 3);
    EXPECT_FALSE(tally.due(59999));
    ASSERT_TRUE(tally.due(60000));
    const QStringList summary = tally.summary(60000);
    EXPECT_EQ(summary.size(), 3) << summary.join(u'\n').toStdString();
    EXPECT_EQ(toldOf(summary, QStringLiteral("request 12 on quote id s1"), flood), TallyTold(4997, 5000));
    EXPECT_EQ(toldOf(summary, QStringLiteral("no handler for request type 12 on quote id s0"), flood),
              TallyTold(4997, 5000));
    EXPECT_EQ(toldOf(summary, QStringLiteral("request 4 on quote id t0"), other), TallyTold(2, 5));
    // A new interval: the first few again, and nothing more to tell.
    EXPECT_FALSE(tally.due(200000));
    EXPECT_TRUE(tally.admit(u"qv.backend", u"request 12 on quote id s99999", flood, 60001));
}

// What makes two lines one kind: their category and the start of their text, whatever digits.
TEST(StrangerLog, LinesAreOfOneKindByCategoryAndTheStartOfTheirTextDigitsAside)
{
    const QString start40 = QStringLiteral("closing a quote connection from 1.2.3.4 ");
    ASSERT_EQ(start40.size(), LogTally::kKindLength);
    struct Case {
        const char* why;
        QString categoryA, textA, categoryB, textB;
        bool same;
    } cases[] = {
        {"other digits", "qv.backend", "request 4 on quote id s1", "qv.backend", "request 4096 on quote id s23", true},
        {"another category", "qv.backend", "member login refused", "backend.login", "member login refused", false},
        {"other words", "qv.backend", "request 4 on quote id s1", "qv.backend", "request 4 on push id s1", false},
        {"alike past the kind's length", "qv.backend", start40 + "first", "qv.backend", start40 + "second", true},
        {"a number where a word was", "qv.backend", "request 4 on quote", "qv.backend", "request four on quote", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogTally::kindOf(c.categoryA, c.textA) == LogTally::kindOf(c.categoryB, c.textB), c.same) << c.why;
}

// A member's lines (no stranger's work) are all written, up to the ceiling of lines a second;
// past it they are counted, told, and the next second writes again.
TEST(StrangerLog, AMembersLinesPassUpToTheCeilingOfLinesASecond)
{
    LogTally tally({3, 512, /*linesPerSecond*/ 100, 60000}, 0);
    int written = 0;
    for (int i = 0; i < 250; ++i)
        written += tally.admit(u"qv.backend", QStringLiteral("request 45 on platform id m%1").arg(i), QString(), 1000 + i % 900);
    EXPECT_EQ(written, 100);
    EXPECT_TRUE(tally.admit(u"qv.backend", u"request 45 on platform id next", QString(), 2000));
    // A stranger's lines counted by the tally take nothing of the ceiling.
    for (int i = 0; i < 500; ++i)
        tally.admit(u"qv.backend", u"request 12 on quote id s", QStringLiteral("127.0.0.9"), 2001);
    int afterStrangers = 0;
    for (int i = 0; i < 100; ++i)
        afterStrangers += tally.admit(u"qv.backend", u"request 45 on platform id more", QString(), 2002);
    EXPECT_EQ(afterStrangers, 100 - 1 - 3);
    const QStringList summary = tally.summary(61000);
    EXPECT_EQ(leftOutIn(summary, QStringLiteral("^(\\d+) more lines in the last \\d+ s, past 100 a second$")), 150 + 4);
    EXPECT_EQ(toldOf(summary, QStringLiteral("request 12 on quote id s"), QStringLiteral("127.0.0.9")).first, 497);
}

// However many addresses and kinds, the tally holds a bounded table and the log a bounded number
// of lines an interval; the lines past the table are counted together.
TEST(StrangerLog, ManyAddressesAndKindsKeepTheTableAndTheLogBounded)
{
    LogTally tally({3, /*maxTallies*/ 64, 0, 60000}, 0);
    int written = 0;
    for (int a = 0; a < 1000; ++a)
        for (int i = 0; i < 5; ++i)
            for (int again = 0; again < 5; ++again)
                written += tally.admit(u"qv.backend", QStringLiteral("kind %1 line").arg(QChar(u'a' + i)),
                                       QStringLiteral("10.0.%1.%2").arg(a / 256).arg(a % 256), a);
    EXPECT_EQ(written, 64 * 3);
    const QStringList summary = tally.summary(60000);
    EXPECT_EQ(summary.size(), 64 + 1);
    const qint64 leftOut = leftOutIn(summary, QStringLiteral("^(\\d+) more lines like"))
                         + leftOutIn(summary, QStringLiteral("^(\\d+) more lines of clients without a member session"));
    EXPECT_EQ(leftOut + written, 1000 * 5 * 5);
}

// The installed tally between the program's lines and the handler that writes them: a stranger's
// lines by the address its work marks on the thread, a member's nested in it in full, and the
// summary counts what was left out.
TEST(StrangerLog, TheInstalledTallyCountsTheLinesOfAStrangersWorkOnTheThread)
{
    qInstallMessageHandler(captureLine);
    backend::installStrangerLog({2, 512, 0, 3600 * 1000});
    {
        const LogPeer stranger(QStringLiteral("127.0.0.77"), true);
        EXPECT_EQ(LogPeer::current(), QStringLiteral("127.0.0.77"));
        for (int i = 0; i < 50; ++i)
            qInfo("request 12 on quote id s%d", i);
        {
            const LogPeer member(QStringLiteral("127.0.0.77"), false);
            for (int i = 0; i < 5; ++i)
                qInfo("member login: 8000000%d", i);
        }
        qInfo("request 12 on quote id s%d", 50);
    }
    EXPECT_TRUE(LogPeer::current().isEmpty());
    for (int i = 0; i < 5; ++i)
        qInfo("market turn %d", i);
    backend::summariseStrangerLog();
    qInstallMessageHandler(nullptr);
    std::lock_guard<std::mutex> hold(g_capturedLock);
    EXPECT_EQ(g_captured.filter(QRegularExpression(QStringLiteral("^request 12 on quote id s"))).size(), 2)
        << g_captured.join(u'\n').toStdString();
    EXPECT_EQ(g_captured.filter(QRegularExpression(QStringLiteral("^member login: "))).size(), 5);
    EXPECT_EQ(g_captured.filter(QRegularExpression(QStringLiteral("^market turn "))).size(), 5);
    EXPECT_EQ(toldOf(g_captured, QStringLiteral("request 12 on quote id s0"), QStringLiteral("127.0.0.77")),
              TallyTold(49, 51));
}
