// A-share orders and the day's price limits: a limit price beyond the limit-up or limit-down of the
// previous close is refused as the exchange refuses it (10 % on the main boards, 20 % on the STAR
// market and ChiNext), a price on the limit is taken, and the basic quote shows the same limits.
#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/stock_order.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/backend/PlatformTradeFixture.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using namespace backend;

namespace {

class AShareDailyLimitBackend : public qvtest::BackendServerFixture {};

QString cents(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

TEST_F(AShareDailyLimitBackend, LimitPricesBeyondTheDaysLimitsAreRefused)
{
    // A Saturday: prices stand still, orders rest.
    // The clock is set before the market first moves, so that the days before are walked the same
    // way whatever the real time.
    ASSERT_NO_FATAL_FAILURE(
        startServerAt(QDateTime(QDate(2026, 12, 19), QTime(12, 0), QTimeZone::utc()), 1, QStringLiteral("600519.SH")));
    struct Case {
        const char* code;
        double limit;
    };
    const Case cases[] = {{"600519.SH", 0.1}, {"000001.SZ", 0.1}, {"688981.SH", 0.2}, {"300750.SZ", 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        const LiveQuote* q = live()->quote(code);
        ASSERT_TRUE(q);
        ASSERT_GT(q->preClose, 0);
        const double up = std::round(q->preClose * (1 + c.limit) * 100) / 100;
        const double down = std::round(q->preClose * (1 - c.limit) * 100) / 100;
        HqBasicDataQueryBasicRequest req;
        req.set_securitycode(c.code);
        const auto snap = qvtest::askQuoteHandler<HqQueryBasicResponse>(*server, HqBasicDataQueryBasicRequestMsgType, req);
        ASSERT_TRUE(snap);
        EXPECT_EQ(QString::fromStdString(snap->data().upprice()), cents(up));
        EXPECT_EQ(QString::fromStdString(snap->data().downprice()), cents(down));
        struct Try {
            double price;
            const char* side;
            bool taken;
        };
        const Try tries[] = {{up + 0.01, "1", false}, {up, "1", true}, {down - 0.01, "1", false},
                             {up * 1.05, "1", false}, {down, "1", true}};
        for (const Try& t : tries) {
            SCOPED_TRACE(cents(t.price).toStdString());
            OrderEngine::Placement p{code, cents(t.price), QStringLiteral("100"), QString::fromLatin1(t.side),
                                     QStringLiteral("3"), {}, 0, true};
            QString id;
            const OrderEngine::Result r = server->orders().place(QStringLiteral("80000001"), p, &id);
            if (t.taken) {
                EXPECT_TRUE(r.ok()) << r.message.toStdString();
                // Cancelled again, so that the cash it froze serves the next try.
                EXPECT_TRUE(server->orders().cancel(QStringLiteral("80000001"), id).ok());
            } else {
                EXPECT_EQ(r.code, OrderEngine::kRejected);
                EXPECT_TRUE(r.message.startsWith(QStringLiteral("委托价格已超出价格范围"))) << r.message.toStdString();
                EXPECT_TRUE(r.message.contains(cents(up))) << r.message.toStdString();
            }
        }
    }
}

namespace {

// A trade-logged-in connection whose terminal says which language it reads.
class AShareLimitRefusalLanguage : public qvtest::PlatformTradeFixture {};

} // namespace

// The refusal of an order beyond the day's limits comes in the connection's language, the limits
// kept; a connection that names no language, or simplified Chinese, reads the simplified text.
TEST_F(AShareLimitRefusalLanguage, TheLimitRefusalFollowsTheConnectionsLanguage)
{
    ASSERT_NO_FATAL_FAILURE(
        startServerAt(QDateTime(QDate(2026, 12, 19), QTime(12, 0), QTimeZone::utc()), 1, QStringLiteral("600519.SH")));
    ASSERT_NO_FATAL_FAILURE(openTradeSession("sid-lang", "l_"));
    const LiveQuote* q = live()->quote(QStringLiteral("600519.SH"));
    ASSERT_TRUE(q);
    const QString up = cents(std::round(q->preClose * 1.1 * 100) / 100);
    const QString down = cents(std::round(q->preClose * 0.9 * 100) / 100);
    const struct {
        const char* lang;
        QString expected;
    } cases[] = {
        {"zh_HK", QStringLiteral("委託價格已超出價格範圍（跌停價%1，漲停價%2）").arg(down, up)},
        {"zh_TW", QStringLiteral("委託價格已超出價格範圍（跌停價%1，漲停價%2）").arg(down, up)},
        {"en_US", QStringLiteral("The order price is outside the price limits (limit down %1, limit up %2)").arg(down, up)},
        {"zh_CN", QStringLiteral("委托价格已超出价格范围（跌停价%1，涨停价%2）").arg(down, up)},
        {"", QStringLiteral("委托价格已超出价格范围（跌停价%1，涨停价%2）").arg(down, up)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        SocketInitRequest init;
        init.set_lang(c.lang);
        ASSERT_EQ(ask(SocketInitRequestMsgType, &init).responsecode(), 0);
        StockEntrustRequest order;
        order.set_stockcode("600519.SH");
        order.set_entrustprice(cents(q->preClose * 1.2).toStdString());
        order.set_entrustamount("100");
        order.set_entrustbs("1");
        order.set_entrusttype("3");
        const PBResponse refused = ask(17, &order);
        EXPECT_EQ(refused.responsecode(), OrderEngine::kRejected);
        EXPECT_EQ(QString::fromStdString(refused.responsemsg()), c.expected);
    }
}

// Texts with several arguments keep each in its place, a literal percent sign after an argument
// stays, and a text the engine never writes passes unchanged in every language.
TEST(OrderRefusalWording, ArgumentsAreKeptAndUnknownTextsPassThrough)
{
    const struct {
        const char* message;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"委托价格12.50与现价10.00相差超过20%，确定继续下单吗？", "en_US",
         "The order price 12.50 differs from the current price 10.00 by more than 20%. Place the order anyway?"},
        {"委托价格12.50与现价10.00相差超过20%，确定继续下单吗？", "zh_HK", "委託價格12.50與現價10.00相差超過20%，確定繼續下單嗎？"},
        {"委托价格超出收市竞价价格范围（%1-%2）", "en_US", "The order price is outside the closing auction price range (%1-%2)"},
        {"该证券已过最后交易日（2026-12-18），不能交易", "zh_HK", "該證券已過最後交易日（2026-12-18），不能交易"},
        {"收市竞价时段16:06至16:10不接受撤单", "en_US", "Cancellations are not accepted in the closing auction from 16:06 to 16:10"},
        {"价格偏离提示", "en_GB", "Price deviation"},
        {"委托价格错误", "zh_CN", "委托价格错误"},
        {"委托价格错误", "fr_FR", "委托价格错误"},
        {"撤单被券商拒绝", "en_US", "撤单被券商拒绝"},
        {"委托价格错误，请重试", "zh_HK", "委托价格错误，请重试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " / " + c.lang);
        EXPECT_EQ(OrderEngine::refusalIn(QString::fromUtf8(c.message), QString::fromLatin1(c.lang)), QString::fromUtf8(c.expected));
    }
}
