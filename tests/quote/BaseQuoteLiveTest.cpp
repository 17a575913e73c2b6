// The base-quote table, the real-time price view and the extended-session strip against the
// local back end: the fuller basic quote reaches the table, trades come back as pushes, a change
// of security drops the old topic before the new one is asked, the buy/sell volumes arrive, and
// repeated refreshes of the same security send nothing.
#include "core/config/QVClientConfig.h"
#include "data/push/QVPushServices.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "quote/QVAroundMarketVC.h"
#include "chart/QVRealTimePriceView.h"
#include "quote/QVStockBaseInfo.h"
#include "quote/QVStockInfoCell.h"
#include "tests/quote/LiveQuoteFixture.h"
#include "ui/controls/QVLabel.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// A Hong Kong trading morning: a share has a high and low only once it has traded that day.
class BaseQuoteLive : public qvtest::LivePushQuoteFixture {
protected:
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:30:00+08:00")};
    }
    QString payloadText(const QJsonObject& request, const char* field)
    {
        return request.value(u"payload").toObject().value(QLatin1String(field)).toString();
    }
};

} // namespace

TEST_F(BaseQuoteLive, TableFollowsTheBackEnd)
{
    QVStockBaseInfo table;
    table.resize(360, 170);
    table.show();
    table.setTradingTimeTest([](const QVStockItem&) { return true; });
    table.refreshWithStock(item("00700.HK", "10000"), false);
    ASSERT_TRUE(waitFor([&] { return table.reqBaseDataSuccess(); }));
    const auto value = [&](int row, int column) { return table.cellAt(row, column)->detail(); };
    EXPECT_NE(value(0, 0), QStringLiteral("--")); // high
    EXPECT_NE(value(1, 1), QStringLiteral("--")); // previous close
    EXPECT_NE(value(3, 0), QStringLiteral("--")); // P/E (TTM)
    EXPECT_NE(value(8, 0), QStringLiteral("--")); // 52-week high
    EXPECT_NE(value(5, 2), QStringLiteral("--")); // exchange
    // The buy and sell volumes were asked during trading time and are kept for the next redraw.
    ASSERT_TRUE(waitFor([&] { return !table.stockEntity()->outVol().isEmpty(); }));
    EXPECT_EQ(payloadText(requests(32).last(), "securityCode"), QStringLiteral("00700.HK"));

    ASSERT_TRUE(waitFor([&] { return subscribed("11").contains(u"00700.HK"); }));
    const int drawn = table.redrawCount();
    backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("00700.HK")}});
    ASSERT_TRUE(waitFor([&] { return table.redrawCount() > drawn; }));

    // The periodic tick on the same security with a live subscription asks no snapshot again.
    backend.control(QStringLiteral("/socket/requests/clear"));
    table.refreshWithStock(item("00700.HK", "10000"), true);
    EXPECT_TRUE(waitFor([&] { return !requests(32).isEmpty(); }));
    QTest::qWait(200); // a snapshot would go with the pull
    EXPECT_TRUE(requests(31).isEmpty());

    // Another security: the old topic is cancelled before the new one is subscribed.
    backend.control(QStringLiteral("/socket/requests/clear"));
    table.refreshWithStock(item("09988.HK", "10000"), false);
    ASSERT_TRUE(waitFor([&] { return subscribed("11") == QStringList{QStringLiteral("09988.HK")}; }));
    const QJsonArray log = backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray();
    int cancelAt = -1, subscribeAt = -1;
    for (int i = 0; i < log.size(); ++i) {
        const QJsonObject r = log.at(i).toObject();
        const int type = r.value(u"requestMsgType").toInt();
        const QString related = payloadText(r, "relatedParam");
        if (type == 10 && cancelAt < 0 && related.contains(u"00700.HK"))
            cancelAt = i;
        if (type == 9 && subscribeAt < 0 && related.contains(u"09988.HK"))
            subscribeAt = i;
    }
    ASSERT_GE(cancelAt, 0);
    ASSERT_GE(subscribeAt, 0);
    EXPECT_LT(cancelAt, subscribeAt);

    // Hidden, the table gives up its subscription.
    table.hide();
    ASSERT_TRUE(waitFor([&] { return subscribed("11").isEmpty(); }));
}

TEST_F(BaseQuoteLive, PriceViewAsksOnceAndFollowsPushes)
{
    QVRealTimePriceView view(0);
    view.resize(240, 24);
    view.setItem(item("00005.HK", "10000"));
    ASSERT_TRUE(waitFor([&] { return view.isHadRefreshed(); }));
    EXPECT_NE(view.lastPriceLabel()->text(), QStringLiteral("--"));
    view.setItem(item("00005.HK", "10000"));
    QTest::qWait(100);
    EXPECT_EQ(requests(31).size(), 1);
    ASSERT_TRUE(waitFor([&] { return subscribed("11").contains(u"00005.HK"); }));
    const int drawn = view.redrawCount();
    backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("00005.HK")}});
    ASSERT_TRUE(waitFor([&] { return view.redrawCount() > drawn; }));
}

// The back end starts on a New York pre-market morning, whatever the time of day the test runs at
// (the strip's session comes from the back end's quotes of the day so far).
class BaseQuoteLivePreMarket : public BaseQuoteLive {
protected:
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-17T10:00:00Z")};
    }
};

TEST_F(BaseQuoteLivePreMarket, StripAsksItsSessionOnceAndKeepsIt)
{
    QVClientConfig::shareClientConfig().setBefAfterMarketType(-1);
    QVAroundMarketVC strip(qv::AroundMarketRules::kPrePost);
    strip.resize(320, 22);
    strip.setDisplayTime(true);
    strip.refreshAroundMarketData(item("AAPL", "20000"));
    ASSERT_TRUE(waitFor([&] { return strip.currentDataVo() != nullptr; }));
    EXPECT_NE(strip.priceLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(strip.titleLabel()->text(), QStringLiteral("盘前"));
    ASSERT_TRUE(strip.orderedItem().has_value());
    ASSERT_TRUE(waitFor([&] { return subscribed("23").contains(u"AAPL"); }));
    // A pre-market trade comes back as a push of topic "23" and is drawn.
    backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("time"), QStringLiteral("2026-12-17T10:00:00Z")}});
    const int drawn = strip.redrawCount();
    backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("AAPL")}});
    ASSERT_TRUE(waitFor([&] { return strip.redrawCount() > drawn; }));
    EXPECT_NE(strip.priceLabel()->text(), QStringLiteral("--"));
    // The same security again with data on hand and a subscription: nothing is sent.
    backend.control(QStringLiteral("/socket/requests/clear"));
    strip.refreshAroundMarketData(item("AAPL", "20000"));
    QTest::qWait(150);
    EXPECT_TRUE(requests(10107).isEmpty());
    EXPECT_TRUE(requests(9).isEmpty());
    // Cleared: the subscription goes.
    strip.refreshAroundMarketData(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return !subscribed("23").contains(u"AAPL"); }));
    EXPECT_EQ(strip.priceLabel()->text(), QStringLiteral("--"));
    QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
}
