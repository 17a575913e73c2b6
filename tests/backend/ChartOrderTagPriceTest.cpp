// The chart's order tags give a member's open orders the prices the order lists give them: a
// limit order (an at-auction limit order too) its limit, a Hong Kong at-auction order "0", as it
// has no price of its own; the last price its cash is held back at stays the engine's.
#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "core/env/CipherSettings.h"
#include "proto/envelope.pb.h"
#include "proto/stock_account.pb.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/QStringPrinter.h"

#include <QJsonArray>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace backend;

namespace {

class ChartOrderTagPrice : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        // The pre-opening session's order input of a Hong Kong trading day, the clock standing.
        ASSERT_NO_FATAL_FAILURE(startServerAt(QDateTime(QDate(2026, 12, 16), QTime(9, 10), QTimeZone("Asia/Hong_Kong")),
                                              0.0001, QStringLiteral("00700.HK")));
        // The member's trade session: the chart's order tags are the unlocked account's.
        ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-1")));
        platform = connectTo(server->ports().platform);
        StockLoginRequest login;
        ASSERT_TRUE(tradeLoginRequest(&login));
        const PBResponse answer = exchange(*platform, reader, request(13, "t_1", "sid-1", &login));
        ASSERT_EQ(answer.responsecode(), 0);
    }

    void TearDown() override
    {
        platform.reset();
        server.reset();
        qv::CipherSettings::resetForTesting();
    }

    std::unique_ptr<QTcpSocket> platform;
    qv::SocketFrameReader reader;

    // The chart's order tags of 00700 by order id.
    QMap<QString, QJsonObject> tags()
    {
        QMap<QString, QJsonObject> out;
        const QJsonObject answer = post(QStringLiteral("/stock-ext/queryLastDayEntrustList"),
                                        {{QStringLiteral("exchangeType"), QStringLiteral("K")},
                                         {QStringLiteral("stockCode"), QStringLiteral("00700.HK")}});
        for (const QJsonValue& v : answer.value(u"data").toArray())
            out.insert(v.toObject().value(u"entrustId").toString(), v.toObject());
        return out;
    }
};

} // namespace

TEST_F(ChartOrderTagPrice, AnAtAuctionOrdersTagHasNoPriceALimitOrdersItsLimit)
{
    OrderEngine& engine = server->orders();
    engine.setPriceOverride(QStringLiteral("00700.HK"), 370);
    struct Case {
        const char* what;
        const char* entrustType;
        const char* price;
        QString tagPrice;
    };
    const Case cases[] = {
        {"at-auction buy", "1", "", QStringLiteral("0")},
        {"at-auction limit buy", "0", "365", OrderEngine::priceText(365)},
        {"limit buy", "2", "300.2", OrderEngine::priceText(300.2)},
    };
    QMap<QString, const Case*> placed;
    for (const Case& c : cases) {
        QString id;
        const OrderEngine::Result r =
            engine.place(QStringLiteral("80000001"),
                         {QStringLiteral("00700.HK"), QString::fromLatin1(c.price), QStringLiteral("100"),
                          QStringLiteral("1"), QString::fromLatin1(c.entrustType), {}, 0},
                         &id);
        ASSERT_TRUE(r.ok()) << c.what << ": " << r.message.toStdString();
        placed.insert(id, &c);
    }
    // The at-auction order is held back at a price of its own in the engine all the same.
    const auto atAuction = placed.key(&cases[0]);
    ASSERT_TRUE(engine.find(atAuction));
    ASSERT_GT(engine.find(atAuction)->price, 0);

    const QMap<QString, QJsonObject> shown = tags();
    for (auto it = placed.cbegin(); it != placed.cend(); ++it) {
        SCOPED_TRACE(it.value()->what);
        ASSERT_TRUE(shown.contains(it.key()));
        const QJsonObject tag = shown.value(it.key());
        EXPECT_EQ(tag.value(u"entrustType").toString(), QString::fromLatin1(it.value()->entrustType));
        EXPECT_EQ(tag.value(u"entrustPrice").toString(), it.value()->tagPrice);
    }
}
