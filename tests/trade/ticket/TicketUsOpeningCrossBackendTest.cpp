// The US ticket before the open against the local back end: a market buy placed at 09:29:30 New
// York waits through the last pre-market seconds and fills, once the market has walked to 09:30,
// at the opening cross's price (the day's open), dated 09:30:00, not at the book a moment later.
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/TradeAccountUnlock.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/trade/ticket/TicketRecordingServices.h"
#include "trade/model/ticket/QVTicketRules.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"

#include <QJsonArray>
#include <QTest>
#include <QUrlQuery>

#include <cmath>

namespace {

class TicketUsOpeningCross : public qvtest::TradeBackendFixture {
protected:
    qint64 clockMs = 100000;
    QStringList said;

    // The market made from a start in that morning's pre-market, whatever the day and hour the
    // suite runs at.
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T09:20:00-05:00"), QStringLiteral("--market-seed"),
                QStringLiteral("7")};
    }

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setPreferenceValue(false, QStringLiteral("OrderConfirmation"));
        UserModel::resetForTesting();
        qvtest::installRecordingTicketServices(said, clockMs);
    }

    void TearDown() override
    {
        QVTicketServices::resetForTesting();
        UserModel::resetForTesting();
        qvtest::TradeBackendFixture::TearDown();
    }

    QJsonArray orders() { return backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray(); }
    bool setClockSpeed(double speed)
    {
        return backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("speed"), speed}}).value(u"ok").toBool();
    }
};

} // namespace

TEST_F(TicketUsOpeningCross, AMarketBuyPlacedBeforeTheOpenFillsAtTheCross)
{
    // Thirty seconds before the open, the clock nearly standing.
    ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T09:29:30-05:00")));
    ASSERT_TRUE(setClockSpeed(0.001));
    ASSERT_NO_FATAL_FAILURE(qvtest::unlockTradeAccount(encryptedPassword()));

    std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(1, 2, false, 2));
    t->resize(480, 330);
    t->show();
    t->requestStockPrice(QVStockItem(QStringLiteral("AAPL"), QString::fromUtf8("苹果"), QStringLiteral("20000")));
    ASSERT_TRUE(waitFor([&] { return !t->lastPrice().isEmpty(); }));
    t->dealTypeChangeAction(int(qv::TicketRules::orderTypes(2).indexOf(qv::TicketRules::kMarket)));
    ASSERT_EQ(t->entrustType(), qv::TicketRules::kMarket) << said.join(u" / ").toStdString();
    const int before = int(orders().size());
    t->numberTextBox()->setStringValue(QStringLiteral("5"));
    clockMs += 1000;
    t->buyOrSellAction(0);
    ASSERT_TRUE(waitFor([&] { return orders().size() == before + 1; })) << said.join(u" / ").toStdString();
    const QString id = orders().last().toObject().value(u"orderId").toString();
    const auto order = [&] {
        for (const QJsonValue& v : orders())
            if (v.toObject().value(u"orderId").toString() == id)
                return v.toObject();
        return QJsonObject();
    };
    EXPECT_EQ(order().value(u"entrustType").toString(), QStringLiteral("5"));
    EXPECT_EQ(order().value(u"filled").toInteger(), 0) << "a market order of the regular session dealt in the pre-market";

    // The market runs into the regular session: the order fills once the walk has made the cross.
    ASSERT_TRUE(setClockSpeed(30));
    ASSERT_TRUE(waitFor([&] { return order().value(u"filled").toInteger() == 5; }, 20000)) << "still " << order().value(u"filled").toInteger();
    ASSERT_TRUE(setClockSpeed(0.001));
    const QJsonObject apple = backend.controlGet(QStringLiteral("/market/quote?code=AAPL"));
    const double open = apple.value(u"open").toDouble();
    ASSERT_GT(open, 0);
    const QJsonObject filled = order();
    EXPECT_NEAR(filled.value(u"filledBalance").toDouble() / 5.0, open, 1e-6) << "filled at the cross, the day's open";
    EXPECT_EQ(QDateTime::fromString(filled.value(u"lastFilled").toString(), Qt::ISODateWithMs),
              QDateTime::fromString(QStringLiteral("2026-12-16T09:30:00-05:00"), Qt::ISODate));
}
