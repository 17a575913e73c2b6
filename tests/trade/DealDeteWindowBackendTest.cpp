// The confirmation window against the local back end: the price pre-check's remark and link,
// the warrant reminder (136, then the warrant detail 71), the borrow rate of a short sale, and the
// switch-off of confirmations reaching the server, or being sent again after a failure.
#include "trade/confirm/QVConfirmPrefSync.h"
#include "trade/confirm/QVDealDeteWindow.h"

#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/TradeBackendFixture.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The base fixture brings up the back end, and the launch object is then built on it. Teardown
// goes the other way round, so the launch is gone before the back end stops.
class DealDeteWindowLive : public qvtest::TradeBackendFixture {
protected:
    std::unique_ptr<httptest::LaunchWithBackend> launch;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it is checked here
        // before the back end is used.
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        UserModel::currentUser().setSid(sessionId());
        qv::TradeServices::current().hostUrl = [] {
            return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
        };
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000061"); });
        // A save left pending by an earlier test would be mistaken for one made by this test.
        QVPreferenceManager::removePreferenceValueByKey(QVConfirmPrefSync::kPendingKey);
    }

    void TearDown() override
    {
        // Fails a test whose socket requests the back end could not handle. The guard is for a
        // SetUp that failed before the back end ran.
        if (backend.isRunning())
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
        QVPreferenceManager::setCurrentAccountProvider({});
        launch.reset();
        qvtest::TradeBackendFixture::TearDown();
    }

    // Builds a Hong Kong order confirmation and shows it. Answers from the server come in later
    // through the event loop, so callers wait for their effect on the sheet.
    std::unique_ptr<QVDealDeteWindow> window(const char* code, qint64 stockType, const char* dataType,
                                             const char* price, const char* side, const char* type,
                                             QVDealConfirmEnvironment env = {})
    {
        auto w = std::make_unique<QVDealDeteWindow>();
        // The returned pointer owns the window; deleting itself on close as well would free it
        // twice.
        w->setDeleteOnClose(false);
        w->setEnvironment(env);
        QVDealConfirmInputs in;
        QVStockItem item;
        item.setSecurityCode(s(code));
        item.setDataType(s(dataType));
        item.setMarketType(0);
        item.setStockType(stockType);
        in.setStockItem(item);
        in.tradeType = 0;
        in.name = s("测试");
        in.lastPrice = s("1.000");
        // Only side "4" is set up as a short sale.
        in.shortType = QString::fromLatin1(side) == u"4" ? 1 : 0;
        w->setInputs(in);
        w->setTitleName(s("委托买入确认"));
        StockEntrustRequest m;
        m.set_stockcode(code);
        m.set_entrustprice(price);
        m.set_entrustamount("1000");
        m.set_entrustbs(side);
        m.set_entrusttype(type);
        m.set_exchangetype("K");
        w->setEntrustModel(m);
        w->show();
        return w;
    }

    // The back end keeps a running total, so tests compare it with the count taken at their start.
    int setPrefCount()
    {
        return backend.control(QStringLiteral("/https/count"), {{QStringLiteral("path"), QStringLiteral("/memberpref/setPref")}})
            .value(u"count")
            .toInt();
    }
};

} // namespace

TEST_F(DealDeteWindowLive, PreCheckRemarkWithTheConditionOrderLink)
{
    setPrice("00700.HK", "368.2");
    // An enhanced limit order a third above the current price.
    auto w = window("00700.HK", 1, "10000", "500", "1", "2");
    const int base = w->sheet().stopProLossHeight;
    // The remark comes with the server's answer. Its row adds 30 pixels to the sheet's base
    // height.
    ASSERT_TRUE(waitFor([&] { return w->sheet().toopTipHasLink; }));
    EXPECT_TRUE(w->noticeLabel()->text().contains(s("用价格条件单")));
    EXPECT_EQ(w->height(), base + 30);

    // A price near the current one draws no remark ("0000").
    auto quiet = window("00700.HK", 1, "10000", "368.4", "1", "2");
    // The absence of a remark cannot be waited for, so the answer gets a fixed time to arrive.
    QTest::qWait(300);
    EXPECT_FALSE(quiet->sheet().toopTipHasLink);
}

TEST_F(DealDeteWindowLive, AttachedOrderPriceCheckWithTheConditionOrderLink)
{
    setPrice("00700.HK", "368.2");
    QVDealDeteWindow w;
    // This window lives on the stack, so it must not delete itself when the link closes it.
    w.setDeleteOnClose(false);
    w.setEnvironment({});
    QVDealConfirmInputs in;
    QVStockItem item;
    item.setSecurityCode(s("00700.HK"));
    item.setName(s("腾讯控股"));
    item.setDataType(s("10000"));
    item.setMarketType(0);
    item.setStockType(1);
    in.setStockItem(item);
    in.tradeType = 0;
    in.lastPrice = s("368.2");
    w.setInputs(in);
    w.setTitleName(s("委托买入确认"));
    // An enhanced limit order with legs, a third above the current price.
    StockCondProfitLossOrderSetRequest o;
    o.set_entrustprice("500");
    o.set_entrusttype("2");
    o.set_volume(100);
    o.set_buyorsell(1);
    o.set_exchangetype("K");
    o.set_cond1value("520");
    o.set_condprice1type(1);
    o.set_cond1price("520");
    w.setTradeModel(o);
    w.show();
    const int base = w.sheet().stopProLossHeight;
    ASSERT_TRUE(waitFor([&] { return w.sheet().toopTipHasLink; })) << "no pre-check remark";
    EXPECT_TRUE(w.noticeLabel()->isVisible());
    EXPECT_TRUE(w.noticeLabel()->text().contains(s("用价格条件单")));
    EXPECT_EQ(w.height(), base + 30);

    // The link closes the window and opens a price condition order at the order's price.
    QVStockItem opened;
    QVariantMap baseData;
    // The hook holds references to locals, so it is cleared straight after the click that uses it.
    QVDealDeteWindow::setCondOrderHook([&](const QVStockItem& i, const QVariantMap& b) {
        opened = i;
        baseData = b;
    });
    w.clickLabelAction();
    QVDealDeteWindow::setCondOrderHook({});
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(opened.securityCode(), s("00700.HK"));
    const CondOrder c = baseData.value(s("CondOrder")).value<CondOrder>();
    // The new condition takes the order's own price, 500, not the 520 of its leg; quantity and
    // side are carried over too.
    EXPECT_EQ(c.condprice(), "500");
    EXPECT_EQ(c.volume(), 100);
    EXPECT_EQ(c.buyorsell(), 1);
}

TEST_F(DealDeteWindowLive, WarrantReminderFromTheServer)
{
    // A warrant whose last trading day is past: the days reminder of 136 applies.
    ASSERT_TRUE(backend.control(QStringLiteral("/warrants/expiry"),
                                {{QStringLiteral("code"), QStringLiteral("13500.HK")},
                                 {QStringLiteral("date"), QDate::currentDate().addDays(-3).toString(QStringLiteral("yyyyMMdd"))}})
                    .value(u"ok")
                    .toBool());
    auto w = window("13500.HK", 3, "10003", "0.300", "1", "3");
    // The wish for a reminder is already set when the window is shown; the text follows only after
    // the server has answered.
    EXPECT_TRUE(w->sheet().wantsRiskRemind);
    ASSERT_TRUE(waitFor([&] { return !w->sheet().toopTip.isEmpty(); })) << "the 71 answer never arrived";
    EXPECT_TRUE(w->sheet().toopTip.startsWith(s("本单窝轮最后交易日距离今日小于等于")));
    EXPECT_EQ(w->height(), 280);
}

TEST_F(DealDeteWindowLive, ConfirmationsOffReachTheServerOrAreSentAgain)
{
    // Three saves are expected in all: one accepted, one refused and one sent again. Each step
    // checks the total against this start value.
    const int before = setPrefCount();
    {
        auto w = window("00700.HK", 1, "10000", "368.2", "1", "3");
        w->promButton()->setChecked(true);
        w->confirm();
        ASSERT_TRUE(waitFor([&] { return setPrefCount() == before + 1; }));
        // The server counts the request before the client has handled the reply, so the cleared
        // pending entry needs a wait of its own.
        ASSERT_TRUE(waitFor([] { return QVConfirmPrefSync::pending().isEmpty(); }));
    }
    // The server refuses: the save waits and goes again at the next login.
    ASSERT_TRUE(backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/memberpref/setPref")},
                                                                {QStringLiteral("respCode"), QStringLiteral("9999")}})
                    .contains(u"ok"));
    {
        auto w = window("00700.HK", 1, "10000", "368.2", "1", "3");
        w->promButton()->setChecked(true);
        w->confirm();
        // A refused request is still counted, since it did reach the server.
        ASSERT_TRUE(waitFor([&] { return setPrefCount() == before + 2; }));
        // Leaves time for the refusal to be handled; the entry must still be pending after it.
        QTest::qWait(200);
        EXPECT_EQ(QVConfirmPrefSync::pending().value(s("prefType")).toString(), s("93"));
    }
    // The fault has to be lifted first, or the resend would be refused as well.
    backend.control(QStringLiteral("/http/clear"), {});
    QVPreferenceManager::setPreferenceValue(true, s("OrderConfirmation")); // the login's query brought the old value
    QVConfirmPrefSync::instance().resendPending();
    ASSERT_TRUE(waitFor([] { return QVConfirmPrefSync::pending().isEmpty(); }));
    EXPECT_EQ(setPrefCount(), before + 3);
    // The user's choice wins: after the resend the stored value is off again, although it was set
    // to on just before.
    EXPECT_FALSE(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(s("OrderConfirmation"))));
}
