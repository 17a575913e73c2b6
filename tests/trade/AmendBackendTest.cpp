// The amendment window against the local back end: a trade-unlocked member's resting orders of
// each market are loaded into the window and amended by request 77. A Hong Kong limit buy
// amended to cross the market fills and the window closes; an amendment the server refuses (a
// price off the tick grid) keeps the window with the user's values and shows the server's
// message.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/envelope.pb.h"
#include "proto/stock_order.pb.h"
#include "tests/support/TradeAccountUnlock.h"
#include "tests/support/TradeBackendFixture.h"
#include "trade/amend/QVDealModifyOrderWC.h"
#include "trade/amend/QVTradeModServices.h"
#include "trade/amend/QVTradeModVC.h"
#include "trade/model/amend/QVTradeModRequest.h"
#include "models/trade/facade/QVTradeDataRequest.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Each test follows the same path: place puts an order on the back end and builds its row, open
// loads that row into a window, submit types new values and presses the button, and orderById
// polls the back end for the outcome.
class AmendLive : public qvtest::TradeBackendFixture {
protected:
    qint64 clockMs = 100000;
    QStringList alerts;
    // Created once the back end is up and deleted before it is torn down. It stays null when SetUp
    // stops early; TearDown still runs then, and deleting null does nothing.
    QVTradeDataRequest* facade = nullptr;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(backend.control(QStringLiteral("/market/clock"),
                                    {{QStringLiteral("time"), QStringLiteral("2026-12-16T10:00:00+08:00")}})
                        .value(u"ok")
                        .toBool());
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        UserModel::resetForTesting();
        QVTradeModServices::resetForTesting();
        auto& s = QVTradeModServices::current();
        s.clockMs = [this] { return clockMs; };
        s.errorAlert = [this](const QString& h, const QString& t) { alerts << h + u'|' + t; };
        // The prefix tells tips from errors, which are stored as heading, bar and text; the
        // refusal test looks for its heading at the start of the entry.
        s.tipAlert = [this](const QString& m) { alerts << QStringLiteral("tip|") + m; };
        s.ipoPlaceOrderTip = [](const QString&, const QString&, int) { return false; };
        s.orderConfirmation = [] { return false; };
        facade = new QVTradeDataRequest();
        // A fatal failure inside the helper would end the helper alone; the macro makes it end
        // SetUp too.
        ASSERT_NO_FATAL_FAILURE(qvtest::unlockTradeAccount(*facade, encryptedPassword()));
    }

    void TearDown() override
    {
        delete facade;
        // The hooks set in SetUp capture this fixture, so they are dropped before it goes away.
        QVTradeModServices::resetForTesting();
        qvtest::TradeBackendFixture::TearDown();
    }

    QJsonArray orders() { return backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray(); }

    QJsonObject orderById(const QString& id)
    {
        for (const auto& v : orders())
            if (v.toObject().value(u"orderId").toString() == id)
                return v.toObject();
        return {};
    }

    // Places a resting order and answers its row as the order list would hand it over.
    UserTradeModel place(const char* code, const char* price, const char* amount, const char* exchange,
                         const char* type)
    {
        // Taken before sending, since the order has arrived when the list is one longer, and
        // newestOrder is read on that basis.
        const int before = int(orders().size());
        StockEntrustRequest r;
        r.set_stockcode(code);
        r.set_entrustprice(price);
        r.set_entrustamount(amount);
        // Every order placed here has this same side; callers choose a price below the market so
        // that it rests.
        r.set_entrustbs("1");
        r.set_entrusttype(type);
        r.set_exchangetype(exchange);
        facade->reqOrderEffectiveEntrust(r);
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // After a timeout the row is still built from whatever newestOrder gives.
        EXPECT_TRUE(waitFor([&] { return orders().size() == before + 1; })) << code;
        const QJsonObject o = newestOrder();
        UserTradeModel row;
        // The row is filled from what the back end stored, not from the arguments, except for the
        // name, which is just the code. The id is what later ties the window's amendment to
        // orderById.
        row.setEntrustId(o.value(u"orderId").toString());
        row.setStockCode(o.value(u"code").toString());
        row.setStockName(QString::fromLatin1(code));
        row.setEntrustTypeNum(o.value(u"entrustType").toString());
        row.setEntrustType(o.value(u"entrustType").toString());
        row.setEntrustBs(o.value(u"side").toString());
        row.setEntrustPrice(o.value(u"price").toString());
        row.setEntrustAmount(QString::number(o.value(u"quantity").toInt()));
        // Nothing has been filled yet, as suits a resting order.
        row.setBusinessAmount(QStringLiteral("0"));
        row.setExchangeType(o.value(u"exchangeType").toString());
        row.setSessionType(QString::number(o.value(u"sessionType").toInt()));
        row.setCanBeUpdated(1);
        return row;
    }

    // The trade type selects the market: the tests pass 0 for Hong Kong, 1 for A-shares and 2 for
    // the US. The caller owns the window, so it can still ask isVisible after the window has
    // closed.
    std::unique_ptr<QVDealModifyOrderWC> open(int tradeType, const UserTradeModel& row, const char* dataType)
    {
        std::unique_ptr<QVDealModifyOrderWC> w(QVDealModifyOrderWC::createModifyOrderWc(false));
        w->setTradeType(tradeType);
        w->setStockItem(QVStockItem(row.stockCode(), row.stockName(), QString::fromLatin1(dataType)));
        w->setModifyOrderModel(row);
        w->show();
        w->refreshData();
        // The quote comes asynchronously after refreshData. Waiting here lets callers read values
        // such as tempStep at once.
        EXPECT_TRUE(waitFor([&] { return !w->tradeModVC()->yClose().isEmpty(); })) << "the quote";
        return w;
    }

    // Sets both fields even when one keeps its value, and emits textEdited by hand because setText
    // doesn't. It returns without waiting for the server, so callers wait for an alert, a closed
    // window or a changed order.
    void submit(QVTradeModVC* f, const QString& price, const QString& amount)
    {
        f->priceTxt()->setText(price);
        emit f->priceTxt()->textEdited(price);
        f->numTxt()->setText(amount);
        emit f->numTxt()->textEdited(amount);
        clockMs += 1000;
        f->modBtnAction();
    }
};

} // namespace

TEST_F(AmendLive, AHongKongLimitOrderAmendedAcrossTheMarketFillsAndARefusalKeepsTheWindow)
{
    setPrice("00700.HK", "320");
    const UserTradeModel row = place("00700.HK", "300", "100", "K", "2");
    // Code 2 is the state of the resting order, a buy at 300 with the market at 320; the same
    // field reads 8 once it has filled.
    ASSERT_EQ(orderById(row.entrustId()).value(u"status").toString(), QStringLiteral("2")) << "resting below the market";
    auto w = open(0, row, "10000");
    QVTradeModVC* f = w->tradeModVC();
    EXPECT_EQ(f->tempStep(), 100);
    ASSERT_TRUE(waitFor([&] { return !f->cashAvailableAmount().isEmpty(); })) << "the amendment's maxima";

    // A price off the 0.2 grid: the server refuses, the window keeps what the user typed.
    submit(f, QStringLiteral("320.1"), QStringLiteral("200"));
    // 320.1 / 0.2 = 1600.5 is not a whole number of ticks, so the server refuses it; 320.2 / 0.2 =
    // 1601 is, and passes below.
    ASSERT_TRUE(waitFor([&] { return !alerts.isEmpty(); }));
    EXPECT_TRUE(alerts.last().startsWith(QVLocalizedString("改单操作失败！") + u'|')) << alerts.last().toStdString();
    EXPECT_TRUE(alerts.last().contains(QStringLiteral("0.2"))) << "the server's message";
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f->priceTxt()->text(), QStringLiteral("320.1"));
    EXPECT_EQ(f->numTxt()->text(), QStringLiteral("200"));
    // The refusal left the server's order at its old price while the window still shows the new
    // one.
    EXPECT_EQ(orderById(row.entrustId()).value(u"price").toString(), QStringLiteral("300"));

    // Across the market: accepted, the window closes, the order fills, the lists are told.
    int notices = 0;
    QObject observer;
    // Registered after the refusal, so the notices counted belong to the accepted amendment.
    QVNotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("dealOrderBuySell"),
                                                      [&](const QVNotification&) { ++notices; });
    // Sent from the same window, which shows that it stays usable after a refusal. A buy at 320.2
    // reaches the market's 320 and can fill.
    submit(f, QStringLiteral("320.2"), QStringLiteral("200"));
    ASSERT_TRUE(waitFor([&] { return !w->isVisible(); })) << "closed once the server accepted";
    // Acceptance closes the window, but the fill follows separately on the back end, so it gets a
    // longer wait.
    ASSERT_TRUE(waitFor([&] { return orderById(row.entrustId()).value(u"status").toString() == u"8"; }, 15000))
        << "filled";
    // The fill is for the amended quantity, not the 100 first placed.
    EXPECT_EQ(orderById(row.entrustId()).value(u"quantity").toInt(), 200);
    EXPECT_TRUE(waitFor([&] { return notices >= 1; }));
}

TEST_F(AmendLive, RestingOrdersOfTheUSAndAShareMarketsAreAmended)
{
    // Prices inside the day's limits around the previous close (an A-share order beyond them is refused).
    setPrice("600519.SH", "1750");
    // 1680 is 4% below the market of 1750, and the amended 1681 is still below it, so the order
    // goes on resting.
    const UserTradeModel a = place("600519.SH", "1680", "100", "t", "3");
    auto wa = open(1, a, "30000");
    EXPECT_EQ(wa->titleLabel()->text(), QVLocalizedString("改单(沪深)"));
    submit(wa->tradeModVC(), QStringLiteral("1681"), QStringLiteral("100"));
    // The price is the field that changes here, so it shows that the amendment arrived; the
    // quantity stays at 100. The window's closing is awaited separately, as the server's order may
    // change first.
    ASSERT_TRUE(waitFor([&] { return orderById(a.entrustId()).value(u"price").toString() == u"1681"; }));
    EXPECT_TRUE(waitFor([&] { return !wa->isVisible(); }));

    setPrice("AAPL", "180");
    const UserTradeModel us = place("AAPL", "150", "5", "P", "3");
    auto wu = open(2, us, "20000");
    EXPECT_EQ(wu->titleLabel()->text(), QVLocalizedString("改单(美股)"));
    submit(wu->tradeModVC(), QStringLiteral("150"), QStringLiteral("7"));
    // The other way round from the A-share order: the price stays at 150 and the quantity goes
    // from 5 to 7.
    ASSERT_TRUE(waitFor([&] { return orderById(us.entrustId()).value(u"quantity").toInt() == 7; }));
    EXPECT_TRUE(waitFor([&] { return !wu->isVisible(); }));
    // Covers both amendments, since errors and tips from either window land in the same list.
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u';').toStdString();
}
