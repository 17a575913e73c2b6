// Requests on their way: one asking what an unanswered one asked is held back until the answer
// comes or the hold has passed.
#include "net/socket/QVPendingRequests.h"
#include "proto/market_list.pb.h"

#include <gtest/gtest.h>

TEST(PendingRequests, TheSameRequestGoesOutOnceUntilItIsAnswered)
{
    HqPublicQueryAllListRequest asc, desc;
    asc.set_order("ASC");
    desc.set_order("DESC");
    const QString a = qv::PendingRequests::keyOf(10024, asc);
    EXPECT_EQ(a, qv::PendingRequests::keyOf(10024, asc));
    EXPECT_NE(a, qv::PendingRequests::keyOf(10024, desc)) << "another message";
    EXPECT_NE(a, qv::PendingRequests::keyOf(10045, asc)) << "another type";

    qv::PendingRequests pending(60 * 60 * 1000);
    EXPECT_TRUE(pending.admit(a, QStringLiteral("id1")));
    EXPECT_FALSE(pending.admit(a, QStringLiteral("id2"))) << "still on its way";
    EXPECT_TRUE(pending.admit(qv::PendingRequests::keyOf(10024, desc), QStringLiteral("id3")));
    pending.answered(QStringLiteral("id2")); // an id that never went out changes nothing
    EXPECT_TRUE(pending.isPending(a));
    pending.answered(QStringLiteral("id1"));
    EXPECT_FALSE(pending.isPending(a));
    EXPECT_TRUE(pending.admit(a, QStringLiteral("id4")));

    // Unanswered requests are forgotten once many pile up, so the hold never grows without end.
    for (int i = 0; i < 70; ++i) {
        HqPublicQueryAllListRequest m;
        m.set_limit(std::to_string(i));
        pending.admit(qv::PendingRequests::keyOf(10024, m), QStringLiteral("many%1").arg(i));
    }
    EXPECT_TRUE(pending.admit(a, QStringLiteral("id5"))) << "the old unanswered one was let go";
}

TEST(PendingRequests, AnUnansweredRequestGoesOutAgainAfterTheHold)
{
    HqPublicQueryAllListRequest m;
    const QString key = qv::PendingRequests::keyOf(10024, m);
    qv::PendingRequests noHold(0);
    EXPECT_TRUE(noHold.admit(key, QStringLiteral("a")));
    EXPECT_TRUE(noHold.admit(key, QStringLiteral("b"))) << "a lost answer does not stop the list";
}

// A loaded back end answers late: the ticks of the 3-second timer (one late, one at once after it)
// and a forced refresh that come while a request is unanswered do not ask it again; the request
// counts as lost, and goes out again, only once several ticks have passed without its answer.
TEST(PendingRequests, TicksWhileTheAnswerIsLateDoNotAskAgain)
{
    HqPublicQueryAllListRequest m;
    const QString key = qv::PendingRequests::keyOf(10024, m);
    qint64 now = 0;
    qv::PendingRequests pending([&now] { return now; });
    ASSERT_TRUE(pending.admit(key, QStringLiteral("first")));
    struct Step {
        qint64 atMs;
        bool sent;
        const char* what;
    } const steps[] = {
        {3000, false, "the next tick, the answer still on its way"},
        {5900, false, "a tick that fired late"},
        {6000, false, "the tick after it, at once"},
        {6100, false, "a forced refresh"},
        {9000, false, "the tick after"},
        {qv::PendingRequests::kLostAfterMs, true, "a request unanswered this long is lost"},
        {qv::PendingRequests::kLostAfterMs + 3000, false, "the one asked again is on its way"},
    };
    for (const Step& s : steps) {
        now = s.atMs;
        EXPECT_EQ(pending.admit(key, QStringLiteral("at%1").arg(s.atMs)), s.sent) << s.what << " (" << s.atMs << " ms)";
    }
    // Its answer frees it at once.
    pending.answered(QStringLiteral("at%1").arg(qv::PendingRequests::kLostAfterMs));
    EXPECT_TRUE(pending.admit(key, QStringLiteral("after the answer")));
}
