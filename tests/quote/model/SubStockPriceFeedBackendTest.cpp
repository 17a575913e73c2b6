// The sub-panel's price feed against the local back end: a Hong Kong stock's price line follows
// the statistics pushes no faster than the push interval and ends on the newest price; a US
// security whose quotes the user may not see pushed is asked again on every tick and never
// subscribed.
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/socket/QVSocketManager.h"
#include "quote/model/SubStockPriceFeed.h"
#include "tests/support/TradeBackendFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>

namespace subpricebackendtest {

class SubStockPriceBackend : public qvtest::TradeBackendFixture {
protected:
    struct Drawn {
        QDateTime at;
        SubStockPriceFeed::PriceLine line;
    };

    // Sunday: every market is closed, so only the trades the test makes move the price.
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-13T10:00:00+08:00"),
                QStringLiteral("--market-seed"), QStringLiteral("7")};
    }
    void SetUp() override
    {
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        QVClientConfig::shareClientConfig().setPushFrequencyNum(kInterval);
        TradeBackendFixture::SetUp();
        ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
        feed = std::make_unique<SubStockPriceFeed>();
        feed->setDrawBlock([this](const SubStockPriceFeed::PriceLine& l) { drawn.append({feed->delayModel().now(), l}); });
    }
    void TearDown() override
    {
        feed.reset();
        TradeBackendFixture::TearDown();
        QCoreApplication::processEvents();
        QVSocketSubscribeManager::resetForTesting();
    }
    void pump(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
    }
    QStringList backendCodes(const QString& topic)
    {
        QStringList out;
        const QJsonObject subs = backend.controlGet(QStringLiteral("/push/subscriptions"));
        for (const auto& c : subs.value(u"clients").toArray())
            for (const auto& code : c.toObject().value(u"topics").toObject().value(topic).toArray())
                out << code.toString();
        return out;
    }
    int basicQuoteRequests(const QString& code)
    {
        int n = 0;
        const QJsonArray log = backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray();
        for (const auto& v : log) {
            const QJsonObject e = v.toObject();
            if (e.value(u"requestMsgType").toInt() == 31
                && e.value(u"payload").toObject().value(u"securityCode").toString() == code)
                ++n;
        }
        return n;
    }
    double backendLast(const QString& code)
    {
        return backend.controlGet(QStringLiteral("/market/quote?code=") + code).value(u"last").toDouble();
    }

    static constexpr double kInterval = 0.5;
    std::unique_ptr<SubStockPriceFeed> feed;
    QList<Drawn> drawn;
};

} // namespace subpricebackendtest

using subpricebackendtest::SubStockPriceBackend;

TEST_F(SubStockPriceBackend, HongKongPriceLineFollowsThePushesAtTheThrottledRate)
{
    const QString code = QStringLiteral("00700.HK");
    feed->setStockItem(QVStockItem(code, QString(), QStringLiteral("10000")));
    feed->viewWillAppear();
    ASSERT_TRUE(waitFor([&] { return drawn.size() == 1; }));
    feed->viewWillDisappear();
    EXPECT_NEAR(drawn[0].line.lastPrice.toDouble(), backendLast(code), 1e-6);
    ASSERT_TRUE(waitFor([&] { return backendCodes("11") == QStringList{code}; }));

    for (int burst = 0; burst < 6; ++burst) {
        backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), code}, {QStringLiteral("count"), 3}});
        pump(150);
    }
    const double last = backendLast(code);
    ASSERT_TRUE(waitFor([&] { return qAbs(drawn.last().line.lastPrice.toDouble() - last) < 1e-6; }))
        << "the newest push is drawn last";
    ASSERT_GE(drawn.size(), 3) << "pushes were drawn";
    // No two push draws closer than the interval (the throttle's own clock; a trailing draw may
    // fire a millisecond early).
    for (qsizetype i = 2; i < drawn.size(); ++i)
        EXPECT_GE(drawn[i - 1].at.msecsTo(drawn[i].at), qint64(kInterval * 1000) - 20) << "draw " << i;
}

TEST_F(SubStockPriceBackend, USSecurityWithoutDisplayRightsIsAskedOnEveryTick)
{
    UserModel::currentUser().marketPermission().displayUSMarket = false;
    backend.control(QStringLiteral("/socket/requests/clear"), {});
    feed->setStockItem(QVStockItem(QStringLiteral("AAPL"), QString(), QStringLiteral("20000")));
    ASSERT_EQ(feed->stockItem()->marketType(), 2);
    feed->viewWillAppear();
    ASSERT_TRUE(waitFor([&] { return drawn.size() == 1; }));
    // The ticks come three seconds apart: past the time a basic-data answer is reused.
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    qint64 offsetMs = 0;
    sockets.services().currentMSecsSinceEpoch = [&] { return QDateTime::currentMSecsSinceEpoch() + offsetMs; };
    const auto restoreClock = qScopeGuard([&] { sockets.services().currentMSecsSinceEpoch = nullptr; });
    for (int tick = 1; tick <= 2; ++tick) {
        offsetMs += 3000;
        feed->tickRefresh();
        ASSERT_TRUE(waitFor([&] { return drawn.size() == tick + 1; })) << "tick " << tick;
    }
    EXPECT_EQ(basicQuoteRequests(QStringLiteral("AAPL")), 3);
    EXPECT_FALSE(feed->orderedItem());
    EXPECT_TRUE(backendCodes("11").isEmpty());
    EXPECT_FALSE(drawn.last().line.lastPrice.isEmpty());

    // With display rights the tick asks nothing.
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    feed->tickRefresh();
    pump(200);
    EXPECT_EQ(basicQuoteRequests(QStringLiteral("AAPL")), 3);
}
