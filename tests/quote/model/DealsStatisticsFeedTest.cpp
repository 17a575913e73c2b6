// The compact deal statistics' requests and answers: the 5-second rule on whole seconds, a new
// security at once, late and foreign answers ignored, rows ordered by share.
#include "quote/model/DealsStatisticsFeed.h"

#include "core/common/CommonTools.h"

#include <QObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

struct Sent {
    QString code;
    QString requestId;
};

class DealsStatisticsFeedTest : public ::testing::Test {
protected:
    DealsStatisticsFeed feed;
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1765850400000, QTimeZone::utc());
    QList<Sent> sent;

    void SetUp() override
    {
        feed.setClock([this] { return now; });
        feed.setSender([this](const HqRealTimeTradeStaticsV2Request& r, const QString& id) {
            sent << Sent{QString::fromStdString(r.securitycode()), id};
        });
        feed.setAutoRefreshAllowed([](const QVStockItem&) { return true; });
    }

    static HqTradeStaticsV2Response answer(std::initializer_list<const char*> rates)
    {
        HqTradeStaticsV2Response a;
        a.set_precloseprice("1.235");
        a.set_avgprice("1.240");
        int i = 0;
        for (const char* rate : rates) {
            auto* row = a.add_data();
            row->set_price(std::to_string(10 + i++));
            row->set_rate(rate);
        }
        return a;
    }
};

QVStockItem statsStock(const char* code, const char* dataType = "10000")
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
}

} // namespace

TEST_F(DealsStatisticsFeedTest, FiveWholeSecondsBetweenRequests)
{
    feed.reqTradeStatics(statsStock("00700.HK"), 6);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].requestId.endsWith(u"__00700.HK"));
    feed.takeAnswer(0, sent[0].requestId, answer({"0.1", "0.4", "0.2"}));
    ASSERT_EQ(feed.rows().size(), 3);
    now = now.addMSecs(4900);
    feed.reqTradeStatics(statsStock("00700.HK"), 6);
    EXPECT_EQ(sent.size(), 1);
    now = now.addMSecs(100);
    feed.reqTradeStatics(statsStock("00700.HK"), 6);
    EXPECT_EQ(sent.size(), 2);
    // Without the auto-refresh right nothing goes out once rows are there.
    feed.setAutoRefreshAllowed([](const QVStockItem&) { return false; });
    now = now.addSecs(10);
    feed.reqTradeStatics(statsStock("00700.HK"), 6);
    EXPECT_EQ(sent.size(), 2);
}

// Without rows (an empty answer, or none yet) every refresh of the tick list asks at once, with
// or without the auto-refresh right, once the last request is answered; the 5-second pace holds
// only once rows are there.
TEST_F(DealsStatisticsFeedTest, EmptyRowsAreAskedAgainAtOnce)
{
    feed.setAutoRefreshAllowed([](const QVStockItem&) { return false; });
    feed.reqTradeStatics(statsStock("00700.HK"), 6);
    ASSERT_EQ(sent.size(), 1);
    feed.takeAnswer(0, sent[0].requestId, HqTradeStaticsV2Response());
    now = now.addMSecs(300);
    feed.reqTradeStatics(statsStock("00700.HK"), 6);
    EXPECT_EQ(sent.size(), 2) << "no rows yet";
    feed.takeAnswer(0, sent[1].requestId, HqTradeStaticsV2Response());
    EXPECT_TRUE(feed.rows().isEmpty());
    now = now.addMSecs(300);
    feed.reqTradeStatics(statsStock("00700.HK"), 6);
    EXPECT_EQ(sent.size(), 3) << "an empty answer is asked again at once";
    feed.takeAnswer(0, sent[2].requestId, answer({"0.1"}));
    ASSERT_EQ(feed.rows().size(), 1);
    feed.setAutoRefreshAllowed([](const QVStockItem&) { return true; });
    now = now.addMSecs(300);
    feed.reqTradeStatics(statsStock("00700.HK"), 6);
    EXPECT_EQ(sent.size(), 3) << "with rows, the 5-second pace";
}

// The first request still on its way: the refreshes of the tick list wait for its answer (on a slow
// server each refresh asked again, nine requests in ten seconds), a request unanswered through four
// refreshes counts as lost and is asked again, and a new security is asked at once.
TEST_F(DealsStatisticsFeedTest, ARequestOnItsWayIsAwaitedThroughTheRefreshes)
{
    feed.reqTradeStatics(statsStock("00700.HK"), 6);
    ASSERT_EQ(sent.size(), 1);
    for (int i = 0; i < 3; ++i) {
        now = now.addMSecs(350);
        feed.reqTradeStatics(statsStock("00700.HK"), 6);
    }
    EXPECT_EQ(sent.size(), 1) << "awaited";
    now = now.addMSecs(350);
    feed.reqTradeStatics(statsStock("00700.HK"), 6);
    ASSERT_EQ(sent.size(), 2) << "lost after four refreshes";
    now = now.addMSecs(350);
    feed.reqTradeStatics(statsStock("00005.HK"), 6);
    ASSERT_EQ(sent.size(), 3) << "a new security at once";
    feed.takeAnswer(0, sent[2].requestId, HqTradeStaticsV2Response());
    now = now.addMSecs(350);
    feed.reqTradeStatics(statsStock("00005.HK"), 6);
    EXPECT_EQ(sent.size(), 4) << "answered empty: asked at the next refresh";
}

TEST_F(DealsStatisticsFeedTest, NewSecurityAtOnceAndLateAnswersIgnored)
{
    feed.reqTradeStatics(statsStock("00700.HK"), 6);
    const QString oldId = sent.last().requestId;
    feed.takeAnswer(0, oldId, answer({"0.5", "0.5"}));
    ASSERT_EQ(feed.rows().size(), 2);
    now = now.addMSecs(1000);
    feed.reqTradeStatics(statsStock("00005.HK"), 6);
    EXPECT_TRUE(feed.rows().isEmpty()); // cleared at once
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().code, QStringLiteral("00005.HK"));
    // The answer for the previous security arrives late: ignored.
    feed.takeAnswer(0, oldId, answer({"0.5", "0.5"}));
    EXPECT_TRUE(feed.rows().isEmpty());
    // Refused and foreign answers change nothing either.
    feed.takeAnswer(1, sent.last().requestId, answer({"1"}));
    QObject other;
    feed.takeAnswer(0, CommonTools::generalRequestID(&other) + QStringLiteral("__00005.HK"), answer({"1"}));
    EXPECT_TRUE(feed.rows().isEmpty());
    feed.takeAnswer(0, sent.last().requestId, answer({"0.1", "0.4", "0.2"}));
    ASSERT_EQ(feed.rows().size(), 3);
    EXPECT_EQ(feed.rows()[0].rate(), "0.4");
    EXPECT_EQ(feed.rows()[2].rate(), "0.1");
    EXPECT_EQ(feed.maxRate(), QStringLiteral("0.4"));
    EXPECT_EQ(feed.preClosePrice(), QStringLiteral("1.235"));
    // An answer without rows empties the list.
    feed.takeAnswer(0, sent.last().requestId, HqTradeStaticsV2Response());
    EXPECT_TRUE(feed.rows().isEmpty());
    // A security without a data type is never asked.
    feed.reqTradeStatics(statsStock("AAPL", ""), 6);
    EXPECT_EQ(sent.size(), 2);
}
