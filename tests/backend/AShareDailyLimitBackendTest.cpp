// A-share orders and the day's price limits: a limit price beyond the limit-up or limit-down of the
// previous close is refused as the exchange refuses it (10 % on the main boards, 20 % on the STAR
// market and ChiNext), a price on the limit is taken, and the basic quote shows the same limits.
#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "tests/backend/InProcessAnswers.h"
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
