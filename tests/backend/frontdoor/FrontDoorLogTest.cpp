// What a flood without a member session makes the back end's log say: a bounded number of lines
// however many requests, counted in full in the summary, while a member's requests are all told.
// Raw TLS clients bound to source addresses of their own against a back end in its own process.
#include "core/socket/SocketFrameCodec.h"
#include "proto/envelope.pb.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/HttpsForms.h"
#include "tests/support/RawSocketFrames.h"
#include "tests/support/TestEnvironment.h"

#include <QRegularExpression>
#include <QSslSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using LogTold = std::pair<qint64, qint64>;

QByteArray logRequestFrame(int type, const std::string& id, const std::string& sid = {})
{
    PBRequest r;
    r.set_requestmsgtype(static_cast<RequestMsgType>(type));
    r.set_requestid(id);
    r.set_requesttime(1700000000000);
    r.set_sid(sid);
    return qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), true);
}

// The (left out, in all) the summary tells of lines like `sample` from `address`; (-1, -1): none.
std::pair<qint64, qint64> summaryOf(const QString& log, const QString& sample, const QString& address)
{
    const QRegularExpression re(QStringLiteral("(\\d+) more lines like \"%1\" from %2 in the last \\d+ s \\((\\d+) in all\\)")
                                    .arg(QRegularExpression::escape(sample), QRegularExpression::escape(address)));
    const auto m = re.match(log);
    return m.hasMatch() ? std::pair{m.captured(1).toLongLong(), m.captured(2).toLongLong()} : std::pair<qint64, qint64>{-1, -1};
}

int linesMatching(const QString& log, const QString& pattern)
{
    const QRegularExpression re(pattern, QRegularExpression::MultilineOption);
    int n = 0;
    for (auto it = re.globalMatch(log); it.hasNext(); it.next())
        ++n;
    return n;
}

} // namespace

// 300 sessionless requests of a type the quote port does not serve on one quote connection, and 60 requests for
// a missing HTTPS path, each from an address of its own, beside a member's 20 requests: of the
// strangers' lines the first few of each kind are written and the summary at the end counts
// every one; every request of the member is told.
TEST(FrontDoorLog, AFloodWithoutASessionMakesABoundedLogThatCountsItAll)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-log-member")));

    auto member = qvtest::connectFrom(QStringLiteral("127.0.0.1"), backend.quotePort());
    ASSERT_TRUE(member);
    member->write(logRequestFrame(5, "init", "sid-log-member"));
    ASSERT_EQ(qvtest::readResponses(*member, 1).size(), 1u);

    const QString socketAddress = QStringLiteral("127.0.0.31"), httpsAddress = QStringLiteral("127.0.0.32");
    auto stranger = qvtest::connectFrom(socketAddress, backend.quotePort());
    ASSERT_TRUE(stranger);
    stranger->write(logRequestFrame(5, "init"));
    ASSERT_EQ(qvtest::readResponses(*stranger, 1).size(), 1u);
    constexpr int kStrangers = 300, kMembers = 20, kMissing = 60;
    QByteArray burst;
    for (int i = 0; i < kStrangers; ++i)
        burst += logRequestFrame(4, "s" + std::to_string(i));
    stranger->write(burst);
    QByteArray own;
    for (int i = 0; i < kMembers; ++i)
        own += logRequestFrame(12, "m" + std::to_string(i), "sid-log-member");
    member->write(own);
    EXPECT_EQ(qvtest::readResponses(*stranger, kStrangers, qvtest::deadlineMs(30000)).size(), size_t(kStrangers));
    EXPECT_EQ(qvtest::readResponses(*member, kMembers, qvtest::deadlineMs(30000)).size(), size_t(kMembers));

    auto web = qvtest::connectFrom(httpsAddress, backend.httpsPort());
    ASSERT_TRUE(web);
    int missingAnswered = 0;
    for (int i = 0; i < kMissing && web->state() == QAbstractSocket::ConnectedState; ++i) {
        web->write(QByteArrayLiteral("GET /no/such/page HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        QByteArray got;
        std::vector<qvtest::HttpAnswer> answers;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                got += web->readAll();
                for (qvtest::HttpAnswer& a : qvtest::takeHttpAnswers(got))
                    answers.push_back(std::move(a));
                return !answers.empty() || web->state() != QAbstractSocket::ConnectedState;
            },
            qvtest::deadlineMs(15000)));
        ASSERT_FALSE(answers.empty()) << i;
        missingAnswered += answers.front().status == 404;
    }
    EXPECT_EQ(missingAnswered, kMissing);

    EXPECT_EQ(backend.stop(), 0);
    const QString log = QString::fromUtf8(backend.log());
    // The strangers' lines: the first three of each kind, then counts.
    EXPECT_EQ(linesMatching(log, QStringLiteral("request 4 on quote id s\\d+$")), 3) << log.right(3000).toStdString();
    EXPECT_EQ(linesMatching(log, QStringLiteral("no handler for request type 4 on quote id s\\d+$")), 3);
    EXPECT_EQ(linesMatching(log, QStringLiteral("no endpoint for \"/no/such/page\"$")), 3);
    EXPECT_EQ(summaryOf(log, QStringLiteral("request 4 on quote id s0"), socketAddress),
              LogTold(kStrangers - 3, kStrangers));
    EXPECT_EQ(summaryOf(log, QStringLiteral("no handler for request type 4 on quote id s0"), socketAddress),
              LogTold(kStrangers - 3, kStrangers));
    EXPECT_EQ(summaryOf(log, QStringLiteral("no endpoint for \"/no/such/page\""), httpsAddress),
              LogTold(kMissing - 3, kMissing));
    // The member's: every one.
    for (int i = 0; i < kMembers; ++i)
        EXPECT_EQ(linesMatching(log, QStringLiteral("request 12 on quote id m%1$").arg(i)), 1) << i;
}
