// The set-alert page's quote header without widgets: the header texts and colours of a snapshot,
// the button rules, and pushes drawn at most once per push interval with the last one shown.
#include "analysis/model/alerts/QVStockWarningQuoteFeed.h"

#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/push.pb.h"

#include <google/protobuf/any.pb.h>

#include <gtest/gtest.h>

namespace {

// Checks the quote header's texts, its refresh button and its push throttling with no server and
// no real waiting. Snapshots are built by hand, and pushes are packed and posted straight to the
// notification centre that the feed listens to. The throttling test owns the clock and runs the
// held redraw itself, so its timing is exact. There the feed needs its clock, its security and its
// subscription in place before the first push.
QVStockModel quote(const char* last, const char* change, const char* rate, const char* status = "0")
{
    QVStockModel s =
        QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("00700.HK"), QStringLiteral("腾讯"), QStringLiteral("10000"));
    s.setLastPrice(QString::fromUtf8(last));
    s.setHighAndLow(QString::fromUtf8(change));
    s.setHighAndLowLimited(QString::fromUtf8(rate));
    s.setStatus(QString::fromUtf8(status));
    return s;
}

TEST(StockWarningQuoteFeed, HeaderTextsAndColours)
{
    struct Case {
        const char* what;
        QVStockModel snapshot;
        QVStockWarningQuoteFeed::HeaderTexts expected;
    };
    // Prices and changes get three decimals, so 12.3456 becomes 12.346 and 0.3 becomes +0.300. The
    // change decides the arrow and colour; when it is 0 the rate is shown as 0.00% even though
    // 0.12% was given. A last price of 0 turns both texts into dashes. Status "1" keeps the texts
    // but leaves the colour empty.
    const Case cases[] = {
        {"fall", quote("12.3456", "-0.25", "-2.00%"),
         {"腾讯", "12.346↓", "-0.250 -2.00%", QVStockWarningQuoteFeed::kFallColor}},
        {"rise", quote("12.3", "0.3", "2.50%"), {"腾讯", "12.300↑", "+0.300 +2.50%", QVStockWarningQuoteFeed::kRiseColor}},
        {"unchanged", quote("12.3", "0", "0.12%"), {"腾讯", "12.300", "0.000 0.00%", QVStockWarningQuoteFeed::kSameColor}},
        {"no price", quote("0", "0", ""), {"腾讯", "--", "--", QVStockWarningQuoteFeed::kSameColor}},
        {"cannot trade", quote("12.3", "0.3", "2.50%", "1"), {"腾讯", "12.300↑", "+0.300 +2.50%", QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QVStockWarningQuoteFeed::headerTexts(c.snapshot), c.expected);
    }
    EXPECT_EQ(QVStockWarningQuoteFeed::headerTexts(QVStockModel()).name, u"--") << "no display code";
}

TEST(StockWarningQuoteFeed, RefreshButtonOnlyWithoutLiveOrDelayedQuotes)
{
    QVStockWarningQuoteFeed feed;
    bool live = false;
    // The rule reads the local flag by reference, so flipping it below must change the button
    // without setting the security again.
    feed.supportAutoRefresh = [&](const QVStockItem&) { return live; };
    feed.setSecurity(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯"), QStringLiteral("10000")));
    ASSERT_TRUE(feed.stockEntity());
    // A delayed quote hides the button whatever the rule says, so the two expectations apply only
    // without delay.
    if (!feed.isDelayed()) {
        EXPECT_TRUE(feed.refreshButtonVisible());
        live = true;
        EXPECT_FALSE(feed.refreshButtonVisible());
    }
}

TEST(StockWarningQuoteFeed, PushesRedrawOncePerIntervalWithTheLastPush)
{
    // The configuration is shared, so the value is set here. With it the interval outlasts the 100
    // ms of pushes below but is over a second later.
    QVClientConfig::shareClientConfig().setPushFrequencyNum(0);
    QVStockWarningQuoteFeed feed;
    feed.supportAutoRefresh = [](const QVStockItem&) { return true; };
    QDateTime now = QDateTime::currentDateTimeUtc();
    // The clock reads the local variable by reference, so changing now moves the feed's time.
    feed.delayModel().setClock([&] { return now; });
    QStringList drawn;
    // Records the price at the moment of drawing, which shows which push was drawn.
    feed.updated = [&] { drawn << feed.stockEntity()->lastPrice(); };
    feed.setSecurity(QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000")));
    feed.reqOrderStockInfo(QStringLiteral("AAPL"), QStringLiteral("20000"));
    ASSERT_TRUE(feed.orderedItem());
    feed.delayModel().setDate(now); // a redraw just before

    const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0);
    auto push = [&](const char* code, int price) {
        StatisticsNotify n;
        n.set_stockcode(code);
        n.set_lastprice(std::to_string(price));
        auto any = std::make_shared<google::protobuf::Any>();
        qv::QVAnyPacking::pack(n, any.get());
        QVSocketNotifyCenter::defaultCenter().postNotificationName(name, QVariant::fromValue(QVPBAnyPtr(any)));
    };
    // The pushes come 10 to 100 ms after the last redraw with prices 101 to 110, all inside the
    // interval.
    for (int i = 1; i <= 10; ++i) {
        now = now.addMSecs(10);
        push("AAPL", 100 + i);
    }
    push("MSFT", 999); // another security's push is ignored
    EXPECT_TRUE(drawn.isEmpty());
    ASSERT_TRUE(feed.delayModel().isDelaying());
    // Runs the held redraw directly in place of its timer; ten pushes must give one draw.
    feed.delayModel().delaySelector();
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_DOUBLE_EQ(drawn[0].toDouble(), 110) << "the last push of the interval";

    now = now.addSecs(1);
    push("AAPL", 120);
    EXPECT_EQ(drawn.size(), 2) << "after the interval a push draws at once";
    feed.unSubscribeStockInfo();
    EXPECT_FALSE(feed.orderedItem());
    push("AAPL", 130);
    EXPECT_EQ(drawn.size(), 2) << "no subscription, no redraw";
}

} // namespace
