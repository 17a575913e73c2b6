// The Hong Kong ticket in the auction sessions against the local back end on a pinned market
// clock: the maximum an at-auction buy is offered is a quantity the back end accepts (one lot
// more is refused for its cash), and the auction price band of an at-auction limit order leaves
// the ticket once the closing auction is over, at the next periodic refresh.
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "net/trade/QVDealDataDelegate.h"
#include "proto/envelope.pb.h"
#include "tests/support/TradeAccountUnlock.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/trade/ticket/TicketRecordingServices.h"
#include "trade/model/ticket/QVTicketRules.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QTimeZone>

namespace {

class TicketAuctionSessions : public qvtest::TradeBackendFixture {
protected:
    qint64 clockMs = 100000;
    QStringList said;

    // The market made from a start on the cases' day, whatever the day and hour the suite runs at
    // (a start at another moment makes the earlier days anew: at some, 00700 stood where the
    // limit and at-auction buys were offered the same lots, and the first case waited in vain).
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T09:10:00+08:00"), QStringLiteral("--market-seed"),
                QStringLiteral("7")};
    }

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setPreferenceValue(true, QStringLiteral("OrderConfirmation"));
        UserModel::resetForTesting();
        // A cash account in Hong Kong whose maxima the ticket may show.
        UserModel::currentUser().setHasLoginStockAccount(true);
        UserModel::currentUser().setHkMarginStatus(QStringLiteral("0"));
        QVPreferenceManager::setPreferenceValue(false, QStringLiteral("SSHNewDevicesLoginKey"));
        qvtest::installRecordingTicketServices(said, clockMs);
    }

    void TearDown() override
    {
        QVTicketServices::resetForTesting();
        UserModel::resetForTesting();
        qvtest::TradeBackendFixture::TearDown();
    }

    void unlock()
    {
        ASSERT_NO_FATAL_FAILURE(qvtest::unlockTradeAccount(encryptedPassword()));
    }

    int orderCount() { return int(backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size()); }

    // A Hong Kong ticket of 00700 of the given order type. The trading phase's default type is
    // kept out of it (its clock lies outside every period), so the type stays the one chosen.
    std::unique_ptr<QVBuyAndSellTradeVC> hkTicket()
    {
        std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
        t->setClockForTesting([] { return QDateTime(QDate(2026, 12, 16), QTime(20, 0), QTimeZone("Asia/Hong_Kong")); });
        t->resize(480, 330);
        t->show();
        t->requestStockPrice(QVStockItem(QStringLiteral("00700.HK"), QString::fromUtf8("腾讯控股"), QStringLiteral("10000")));
        EXPECT_TRUE(waitFor([&] { return !t->lastPrice().isEmpty(); }));
        return t;
    }
    static void choose(QVBuyAndSellTradeVC& t, int entrustType)
    {
        t.dealTypeChangeAction(int(qv::TicketRules::orderTypes(0).indexOf(entrustType))); // as the menu chooses it
        EXPECT_EQ(t.entrustType(), entrustType);
    }
};

} // namespace

TEST_F(TicketAuctionSessions, AnAtAuctionBuysOfferedMaximumIsAcceptedAndOneLotMoreIsNot)
{
    // The pre-opening session's order input.
    ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T09:10:00+08:00")));
    ASSERT_NO_FATAL_FAILURE(unlock());
    auto t = hkTicket();
    // The enhanced limit order the ticket starts with is offered what the cash buys at the price.
    ASSERT_TRUE(waitFor([&] { return t->buyNum() > 0; }));
    const qint64 limitOffer = t->buyNum();
    const double last = t->lastPrice().toDouble();
    // An at-auction buy is offered what the cash buys at 5 % over the last price, as the order is
    // held: at 368.80, 1,200 shares (held at 387.24) where the limit buy takes 1,300.
    choose(*t, qv::TicketRules::kAtAuction);
    ASSERT_TRUE(waitFor([&] { return t->buyNum() > 0 && t->buyNum() != limitOffer; }))
        << "still offered " << t->buyNum() << " at " << last;
    const qint64 offered = t->buyNum();
    EXPECT_LT(offered, limitOffer);
    EXPECT_LE(double(offered) * last * 1.05, 500000.0) << offered << " at " << last;
    const int before = orderCount();

    t->numberTextBox()->setStringValue(QString::number(offered + 100));
    clockMs += 1000;
    t->buyOrSellAction(0);
    ASSERT_TRUE(waitFor([&] { return !said.isEmpty(); }));
    EXPECT_TRUE(said.last().contains(QStringLiteral("可用资金不足"))) << said.join(u" / ").toStdString();
    EXPECT_EQ(orderCount(), before);

    said.clear();
    t->numberTextBox()->setStringValue(QString::number(offered));
    clockMs += 1000;
    t->buyOrSellAction(0);
    ASSERT_TRUE(waitFor([&] { return orderCount() == before + 1; })) << said.join(u" / ").toStdString();
    const QJsonArray orders = backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray();
    const QJsonObject placed = orders.last().toObject();
    EXPECT_EQ(placed.value(u"entrustType").toString(), QStringLiteral("1"));
    EXPECT_EQ(placed.value(u"quantity").toInteger(), offered);
}

TEST_F(TicketAuctionSessions, TheBandLeavesTheTicketOnceTheClosingAuctionIsOver)
{
    // The closing auction's order input: the quote says casFlag 1 and the band is asked for.
    ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T16:03:00+08:00")));
    auto t = hkTicket();
    choose(*t, qv::TicketRules::kAtAuctionLimit);
    QLabel* band = t->posPriceLimitLabel();
    ASSERT_TRUE(waitFor([&] { return !band->isHidden() && !band->text().isEmpty(); }));

    // Still in the auction: a refresh keeps it.
    t->refreshData();
    QTest::qWait(300);
    EXPECT_FALSE(band->isHidden());

    // 16:10 ends the closing auction; the quote the ticket holds still says it runs. The next
    // periodic refresh takes the band down.
    ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T16:11:00+08:00")));
    t->refreshData();
    EXPECT_TRUE(waitFor([&] { return band->isHidden() && band->text().isEmpty(); }));
    // And later refreshes do not bring it back.
    t->refreshData();
    QTest::qWait(300);
    EXPECT_TRUE(band->isHidden());
}
