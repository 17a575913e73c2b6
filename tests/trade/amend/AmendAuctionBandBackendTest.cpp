// The amendment window of a Hong Kong at-auction limit order against the local back end on a
// pinned market clock: the auction price band shows while the closing auction's order input
// runs and leaves the window at the next periodic check once the auction is over; the check
// stops then, and the quote's answer never asks the quote again by itself.
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "net/trade/QVDealDataDelegate.h"
#include "proto/envelope.pb.h"
#include "proto/stock_order.pb.h"
#include "tests/support/TradeAccountUnlock.h"
#include "tests/support/TradeBackendFixture.h"
#include "trade/amend/QVDealModifyOrderWC.h"
#include "trade/amend/QVTradeModServices.h"
#include "trade/amend/QVTradeModVC.h"

#include <QJsonArray>
#include <QTest>

namespace {

class AmendAuctionBand : public qvtest::TradeBackendFixture {
protected:
    qint64 clockMs = 100000;
    std::unique_ptr<QVTradeDataRequest> facade;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The closing auction's order input (16:01 to 16:06).
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T16:03:00+08:00")));
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        UserModel::resetForTesting();
        QVTradeModServices::resetForTesting();
        auto& s = QVTradeModServices::current();
        s.clockMs = [this] { return clockMs; };
        s.errorAlert = [](const QString&, const QString&) {};
        s.tipAlert = [](const QString&) {};
        s.ipoPlaceOrderTip = [](const QString&, const QString&, int) { return false; };
        s.orderConfirmation = [] { return false; };
        facade = std::make_unique<QVTradeDataRequest>();
        ASSERT_NO_FATAL_FAILURE(qvtest::unlockTradeAccount(*facade, encryptedPassword()));
    }

    void TearDown() override
    {
        facade.reset();
        QVTradeModServices::resetForTesting();
        UserModel::resetForTesting();
        qvtest::TradeBackendFixture::TearDown();
    }

    QJsonArray orders() { return backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray(); }

    // An at-auction limit buy of 00700 at its last price, as the order list hands it over.
    UserTradeModel placeAtAuctionLimit()
    {
        const double last = backend.controlGet(QStringLiteral("/market/quote?code=00700.HK")).value(u"last").toDouble();
        const QString close = QString::number(last, 'f', 3);
        const int before = int(orders().size());
        StockEntrustRequest r;
        r.set_stockcode("00700.HK");
        r.set_entrustprice(close.toStdString());
        r.set_entrustamount("100");
        r.set_entrustbs("1");
        r.set_entrusttype("0");
        r.set_exchangetype("K");
        facade->reqOrderEffectiveEntrust(r);
        EXPECT_TRUE(waitFor([&] { return orders().size() == before + 1; })) << "at " << close.toStdString();
        const QJsonObject o = orders().last().toObject();
        UserTradeModel row;
        row.setEntrustId(o.value(u"orderId").toString());
        row.setStockCode(o.value(u"code").toString());
        row.setStockName(QStringLiteral("00700"));
        row.setEntrustTypeNum(QStringLiteral("0"));
        row.setEntrustType(QStringLiteral("0"));
        row.setEntrustBs(QStringLiteral("1"));
        row.setEntrustPrice(o.value(u"price").toVariant().toString());
        row.setEntrustAmount(QStringLiteral("100"));
        row.setBusinessAmount(QStringLiteral("0"));
        row.setExchangeType(QStringLiteral("K"));
        row.setSessionType(QStringLiteral("0"));
        row.setCanBeUpdated(1);
        return row;
    }

    // The amend window on that order, shown and filled once.
    static std::unique_ptr<QVDealModifyOrderWC> openAmendWindow(const UserTradeModel& row)
    {
        std::unique_ptr<QVDealModifyOrderWC> w(QVDealModifyOrderWC::createModifyOrderWc(false));
        w->setTradeType(0);
        w->setStockItem(QVStockItem(row.stockCode(), row.stockName(), QStringLiteral("10000")));
        w->setModifyOrderModel(row);
        w->show();
        w->refreshData();
        return w;
    }
};

} // namespace

TEST_F(AmendAuctionBand, TheBandLeavesTheWindowAtTheNextCheckOnceTheClosingAuctionIsOver)
{
    const UserTradeModel row = placeAtAuctionLimit();
    ASSERT_FALSE(row.entrustId().isEmpty());
    const std::unique_ptr<QVDealModifyOrderWC> w = openAmendWindow(row);
    QVTradeModVC* f = w->tradeModVC();
    ASSERT_TRUE(waitFor([&] { return f->bidScopeVisible() && !f->bidScopeText().isEmpty(); }));
    EXPECT_TRUE(f->auctionRecheckRunning());

    // Still in the auction: a check keeps the band and goes on.
    f->recheckAuction();
    QTest::qWait(300);
    EXPECT_TRUE(f->bidScopeVisible());
    EXPECT_TRUE(f->auctionRecheckRunning());

    // 16:10 ends the closing auction; the quote the window holds still says it runs. The next
    // check takes the band down and ends the checks.
    ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T16:11:00+08:00")));
    f->recheckAuction();
    EXPECT_TRUE(waitFor([&] { return !f->bidScopeVisible() && f->bidScopeText().isEmpty(); }));
    EXPECT_FALSE(f->auctionRecheckRunning());
    // A refresh of the window does not bring it back.
    w->refreshData();
    QTest::qWait(300);
    EXPECT_FALSE(f->bidScopeVisible());
}

// Run by the window's own timer, without the test's hand: the band leaves within a check's period.
TEST_F(AmendAuctionBand, ThePeriodicCheckRunsByItself)
{
    const UserTradeModel row = placeAtAuctionLimit();
    ASSERT_FALSE(row.entrustId().isEmpty());
    const std::unique_ptr<QVDealModifyOrderWC> w = openAmendWindow(row);
    QVTradeModVC* f = w->tradeModVC();
    ASSERT_TRUE(waitFor([&] { return f->bidScopeVisible(); }));
    ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T16:11:00+08:00")));
    EXPECT_TRUE(waitFor([&] { return !f->bidScopeVisible(); }, 4 * QVTradeModVC::kAuctionRecheckMs));
    EXPECT_FALSE(f->auctionRecheckRunning());
}
