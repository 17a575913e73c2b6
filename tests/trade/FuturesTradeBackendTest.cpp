// The futures ticket, its confirmation and the amendment and close-out form against the local
// back end: the ticket shows a contract with its lot and price, resolves a US main code to its
// contract, orders through the confirmation window, and the fast window's ticket is emptied when
// it disappears; the form closes a short position out (158) and amends a resting order (184)
// against the futures account, answers 30008 per mode, and switches confirmation off with the
// member preference on the server.
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "proto/futures_trade.pb.h"
#include "core/env/QVNetEnvironConfig.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "trade/futures/QVSpAffirmPopWC.h"
#include "trade/futures/QVSpChangeOrderVC.h"
#include "trade/futures/QVSpTradeVC.h"
#include "trade/model/futures/QVSpTicketRules.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/ticket/QVTicketServices.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QString fb(const char* text)
{
    return QString::fromUtf8(text);
}

class SpLoginScreen : public QObject, public QVDealDataDelegate {
public:
    QList<int> loginCodes;
    QStringList quotes;
    void reqStockHqBaseInfoCallBack(const QVStockModel* model) override
    {
        if (model)
            quotes << model->lastPrice();
    }
    QList<SpTradeQueryHoldsListResponse> holds;
    QStringList prefs;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { loginCodes.append(r.responsecode()); }
    void spHoldsListCallBack(const SpTradeQueryHoldsListResponse* a) override
    {
        if (a)
            holds << *a;
    }
    void reqGetPrefWithMemberType(const QString& type, const QString& value) override { prefs << type + u'=' + value; }
};

class FuturesTradeLive : public qvtest::TradeBackendFixture {
protected:
    // An order larger than the contract's best bid or offer fills that much at once and the rest
    // as the market trades into it: on a busy machine the market's next trades may be seconds away.
    static constexpr int kFillMs = 30000;

    QVTradeDataRequest facade;
    SpLoginScreen screen;
    qint64 now = 1000000;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pinMarketClock(fb("2026-12-16T10:30:00+08:00")));
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVPreferenceManager::setPreferenceValue(0, QString::fromLatin1(QVPreferenceManager::kOrderConfirmation));
        QVPreferenceManager::setPreferenceValue(QVariant(), fb("SpPriceLockKey"));
        facade.setDealDataDelegate(&screen);
        facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                                   QStringLiteral("0"), QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return !screen.loginCodes.isEmpty(); }));
        ASSERT_EQ(screen.loginCodes.last(), 0);
        UserModel::currentUser().setHasLoginStockSpAccount(true);
        qv::TradeServices::current().currentDealStateAllowShowData = [](int type) { return type == 3; };
        QVTicketServices::resetForTesting();
        QVTicketServices::current().marketOrderReminder = [](int, int) { return false; };
        QVTicketServices::current().clockMs = [this] { return now; };
    }
    void TearDown() override
    {
        UserModel::currentUser().setHasLoginStockSpAccount(false);
        QVTicketServices::resetForTesting();
        qvtest::TradeBackendFixture::TearDown();
    }

    QVStockItem hsi() { return QVStockItem::itemWithCode(fb(hsiMonth()), fb("name"), fb("10009")); }

    QString positionOf(const char* code)
    {
        const int before = int(screen.holds.size());
        facade.reqForSpHoldsList(QString(), false, 0);
        if (!waitFor([&] { return screen.holds.size() > before; }))
            return fb("no answer");
        for (const SpHoldsVo& h : screen.holds.last().holdslist())
            if (h.stockcode() == code)
                return QString::fromStdString(h.currentqty());
        return fb("0");
    }

    // Waits until the newest order has filled whole, as the back end's control endpoint reports
    // it (the terminal asks nothing meanwhile, so its request budget stays clean).
    bool newestOrderFilled(int ms = kFillMs)
    {
        return waitFor(
            [&] {
                const QJsonObject o = newestOrder();
                return !o.isEmpty() && o.value(u"quantity").toInteger() > 0
                       && o.value(u"filled").toInteger() == o.value(u"quantity").toInteger();
            },
            ms);
    }

    // The engine trades at the price a screen is about to send: the quote the screen asked for
    // itself may have moved away from the one held before it was shown, and a limit order on the
    // wrong side of the engine's price would rest and never fill.
    void holdPriceOf(const QString& shown)
    {
        const QString price = QString(shown).remove(u',');
        ASSERT_GT(price.toDouble(), 0) << shown.toStdString();
        setPrice(hsiMonth(), price.toLatin1().constData());
    }

    // The contract's quoted last price, which the engine then trades at.
    QString holdQuotedPrice()
    {
        const QVStockItem item = hsi();
        const int before = int(screen.quotes.size());
        facade.requestStockMarketDealingInfo(&item);
        if (!waitFor([&] { return screen.quotes.size() > before; }))
            return {};
        const QString last = QString::number(screen.quotes.last().toDouble(), 'f', 0);
        setPrice(hsiMonth(), last.toLatin1().constData());
        return last;
    }

    // A limit order placed straight through the facade (the position a test starts from).
    void placeDirect(const char* price, const char* amount, const char* side)
    {
        const int before = int(backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size());
        facade.reqSpOrderEffectiveEntrustWithCode(fb(hsiMonth()), fb(price), fb(amount), fb(side), fb("0"), fb("0"),
                                                  QString(), fb("0"));
        ASSERT_TRUE(waitFor([&] {
            return backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size() > before;
        }));
    }

    bool nextCode(int requestType, int code)
    {
        return backend
            .control(QStringLiteral("/socket/next-code"), {{QStringLiteral("requestMsgType"), requestType},
                                                           {QStringLiteral("code"), code},
                                                           {QStringLiteral("message"), fb("knowledge")}})
            .value(u"ok")
            .toBool();
    }
};

} // namespace

TEST_F(FuturesTradeLive, TicketShowsTheContractOrdersThroughTheConfirmationAndTheFastTicketEmpties)
{
    QVPreferenceManager::setPreferenceValue(1, QString::fromLatin1(QVPreferenceManager::kOrderConfirmation));
    std::unique_ptr<QVSpTradeVC> t(QVSpTradeVC::initWithMarketWithType(0, 3, true));
    t->resize(QVSpTradeVC::moduleSize(0));
    t->show();
    int accepted = 0;
    t->ordersSucessCallBack = [&] { ++accepted; };
    ASSERT_FALSE(holdQuotedPrice().isEmpty());
    t->refreshSpStockItem(hsi());
    ASSERT_TRUE(waitFor([&] { return t->numTxt()->text() == u"1" && !t->priceTxt()->text().isEmpty(); }))
        << t->numTxt()->text().toStdString() << " / " << t->priceTxt()->text().toStdString();
    EXPECT_EQ(t->codeTxt()->text(), fb(hsiMonth()));
    ASSERT_TRUE(waitFor([&] { return t->marginTxt()->text().endsWith(fb("HKD")); })) << t->marginTxt()->text().toStdString();

    // The buy press opens the confirmation; nothing leaves before it is confirmed.
    const int ordersBefore = qvtest::requestsSinceStart(backend, 158);
    now += 1000; // well after the ticket was set up: the repeat guard lets the press through
    t->buyBtn()->click();
    ASSERT_TRUE(t->spAffirmPopWC()) << windows.join(u'\n').toStdString();
    EXPECT_TRUE(t->spAffirmPopWC()->isVisible());
    EXPECT_EQ(t->spAffirmPopWC()->priceTxt()->text(), t->priceTxt()->text()) << "the price that is sent";
    EXPECT_EQ(t->spAffirmPopWC()->ageTxt()->text(), fb("今日有效 2026-12-16收盘前"))
        << "the contract's trading day on the server's clock, not the machine's day";
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 158), ordersBefore);
    holdPriceOf(t->spAffirmPopWC()->priceTxt()->text());
    t->spAffirmPopWC()->affirmBtn()->click();
    ASSERT_TRUE(waitFor([&] { return accepted == 1; }));
    EXPECT_EQ(newestOrder().value(u"price").toString().toDouble(), t->priceTxt()->text().remove(u',').toDouble());
    ASSERT_TRUE(newestOrderFilled()) << "the buy fills at the engine's price";
    EXPECT_EQ(positionOf(hsiMonth()), fb("1")) << "the bought contract is held";

    // "KeyId_QuantityPlus" steps the quantity of the ticket on screen.
    t->handleHotKeyEventWithKeyId(fb("KeyId_QuantityPlus"));
    EXPECT_EQ(t->numTxt()->text(), fb("2"));

    // A US main code is never shown as such: its current contract is.
    t->refreshSpStockItem(QVStockItem::itemWithCode(fb("ESmain"), fb("name"), fb("21033")));
    ASSERT_TRUE(waitFor([&] { return t->codeTxt()->text() == QLatin1String(frontMonth("ESmain")); })) << t->codeTxt()->text().toStdString();

    // The fast window's ticket is emptied when it disappears.
    t->hide();
    EXPECT_TRUE(t->codeTxt()->text().isEmpty());
    EXPECT_FALSE(t->requests().contract());
    EXPECT_FALSE(t->model().subscribed());
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

// The initial margin the ticket shows follows the order's price: the lot's margin the back end
// answers at the market's price, scaled from the last price the ticket knows to the order's, as
// the order freezes it at its own price. (Here the back end trades at a held price its quotes do
// not show, so the shown figure is checked against the ticket's own last price.)
TEST_F(FuturesTradeLive, TheTicketsMarginIsWorkedAtTheOrdersPrice)
{
    std::unique_ptr<QVSpTradeVC> t(QVSpTradeVC::initWithMarketWithType(0, 3, true));
    t->resize(QVSpTradeVC::moduleSize(0));
    t->show();
    setPrice(hsiMonth(), "17800");
    t->refreshSpStockItem(hsi());
    ASSERT_TRUE(waitFor([&] { return t->marginTxt()->text().endsWith(fb("HKD")) && !t->priceTxt()->text().isEmpty(); }))
        << t->marginTxt()->text().toStdString();
    t->priceTxt()->setFocus();
    t->priceTxt()->selectAll();
    QTest::keyClicks(t->priceTxt(), QStringLiteral("17700"));
    ASSERT_EQ(t->priceTxt()->text().remove(u','), fb("17700"));
    const double last = t->model().quote().last.toDouble();
    ASSERT_GT(last, 0);
    EXPECT_EQ(t->marginTxt()->text(), qv::SpTicketRules::marginText(QString::number(89000.0 * 17700 / last, 'f', 6),
                                                                     fb("1"), fb("HKD")))
        << "the lot's 89,000 at " << last << ", scaled to 17,700";
    ASSERT_EQ(t->numTxt()->text(), fb("1"));
    // What the same order freezes.
    placeDirect("17700", "1", "1");
    const int before = int(screen.holds.size());
    facade.reqForSpHoldsList(QString(), false, 0);
    ASSERT_TRUE(waitFor([&] { return screen.holds.size() > before; }));
    EXPECT_EQ(screen.holds.last().fundinfo().frozenbalance(), "88500.00");
}

TEST_F(FuturesTradeLive, CloseOutAShortPositionAndAmendARestingOrder)
{
    // A short position of 3 (sold at the market's price).
    const QString last = holdQuotedPrice();
    ASSERT_FALSE(last.isEmpty());
    placeDirect(last.toLatin1().constData(), "3", "2");
    ASSERT_TRUE(newestOrderFilled());
    ASSERT_EQ(positionOf(hsiMonth()), fb("-3"));

    QVSpChangeOrderWC closeOut(3);
    closeOut.setTitleName(fb("平仓"));
    closeOut.setStockItem(hsi());
    closeOut.fillDataToScreen({fb("-3")});
    closeOut.show();
    QVSpChangeOrderVC* f = closeOut.changeOrderVC();
    EXPECT_EQ(f->placeOrderBtn()->text(), fb("买入"));
    EXPECT_EQ(f->numTxt()->text(), fb("3"));
    ASSERT_TRUE(waitFor([&] { return f->canBuySellTit()->text() == fb("平仓:") && !f->priTxt()->text().isEmpty(); }))
        << f->canBuySellTit()->text().toStdString() << " " << f->priTxt()->text().toStdString();
    EXPECT_NE(f->canBuySellTxt()->text(), fb("--"));
    EXPECT_TRUE(f->marginTxt()->text().endsWith(fb("HKD"))) << f->marginTxt()->text().toStdString();

    // A knowledge answer (30008) to a close-out: the prompt, the form stays open.
    ASSERT_TRUE(nextCode(158, 30008));
    f->placeAnOrderClickAction();
    ASSERT_TRUE(waitFor([&] { return !prompts.isEmpty(); }));
    EXPECT_TRUE(closeOut.isVisible());
    // Then the close-out itself (a marketable price): the position is gone and the window closes.
    f->model().typePrice(QString::number(last.toInt() + 50));
    f->placeAnOrderClickAction();
    ASSERT_TRUE(waitFor([&] { return !closeOut.isVisible(); }));
    ASSERT_TRUE(newestOrderFilled());
    ASSERT_EQ(positionOf(hsiMonth()), fb("0"));

    // A resting buy 100 points under the market, amended 10 points up and to 2 lots.
    const QString low = QString::number(last.toInt() - 100);
    const QString moved = QString::number(last.toInt() - 90);
    placeDirect(low.toLatin1().constData(), "1", "1");
    const QJsonObject resting = newestOrder();
    ASSERT_EQ(resting.value(u"status").toString(), fb("2"));
    UserTradeModel row;
    row.setEntrustId(resting.value(u"orderId").toString());
    row.setStockCode(fb(hsiMonth()));
    row.setEntrustAmount(fb("1"));
    row.setEntrustPrice(low);
    row.setEntrustBs(fb("1"));
    row.setEntrustTypeNum(fb("0"));
    row.setValidType(fb("0"));
    QVSpChangeOrderWC amend(3);
    amend.setTitleName(fb("改单(期货)"));
    amend.setStockItem(hsi());
    amend.changeOrderFillDataToScreen(row);
    amend.show();
    QVSpChangeOrderVC* a = amend.changeOrderVC();
    ASSERT_TRUE(waitFor([&] { return a->canBuySellTxt()->text() != u"--"; }));
    EXPECT_EQ(a->priTxt()->text(), low) << "the first quote keeps the order's price";
    a->model().typePrice(moved);
    a->model().typeQuantity(fb("2"));
    a->placeAnOrderClickAction();
    ASSERT_TRUE(waitFor([&] { return !amend.isVisible(); }));
    ASSERT_TRUE(waitFor([&] { return newestOrder().value(u"price").toString().toDouble() == moved.toDouble(); }));
    EXPECT_EQ(newestOrder().value(u"quantity").toInteger(), 2);

    // An amendment answered with 30008: the generic failure alert, the form closes.
    amend.changeOrderFillDataToScreen(row);
    amend.show();
    ASSERT_TRUE(nextCode(184, 30008));
    const qsizetype shown = windows.size();
    a->placeAnOrderClickAction();
    ASSERT_TRUE(waitFor([&] { return windows.size() > shown; }));
    EXPECT_TRUE(windows.last().startsWith(fb("交易操作失败!|knowledge"))) << windows.last().toStdString();
    EXPECT_FALSE(amend.isVisible());
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

TEST_F(FuturesTradeLive, DoNotRemindSwitchesConfirmationOffHereAndOnTheServer)
{
    // The member preference goes out over HTTPS to the back end.
    httptest::LaunchWithBackend launch(backend);
    httptest::FakeSession session(sessionId());
    qv::TradeServices::current().hostUrl = [] {
        return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
    };
    ASSERT_FALSE(holdQuotedPrice().isEmpty());
    QVPreferenceManager::setPreferenceValue(1, QString::fromLatin1(QVPreferenceManager::kOrderConfirmation));
    QVSpChangeOrderWC w(3);
    w.setStockItem(hsi());
    w.fillDataToScreen({fb("2")});
    w.show();
    QVSpChangeOrderVC* f = w.changeOrderVC();
    ASSERT_TRUE(waitFor([&] { return !f->priTxt()->text().isEmpty(); }));
    f->placeAnOrderClickAction();
    QVSpAffirmPopWC* confirm = f->spAffirmPopWC();
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(confirm->isVisible());
    EXPECT_EQ(confirm->titleName(), fb("卖出"));
    EXPECT_FALSE(confirm->promBtn()->isChecked()) << "unticked whenever it is shown";
    // Ticked, then "取消": confirmation is off at once, locally and as member preference 93.
    confirm->promBtn()->click();
    confirm->cancelBtn()->click();
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kOrderConfirmation)).toInt(), 0);
    auto serverPref = [&] {
        const int before = int(screen.prefs.size());
        facade.reqGetPrefWithMemberType(93);
        waitFor([&] { return screen.prefs.size() > before; });
        return screen.prefs.value(screen.prefs.size() - 1);
    };
    ASSERT_TRUE(waitFor([&] { return serverPref() == u"93=0"; }));
    // The next order leaves at the first click.
    holdPriceOf(f->priTxt()->text());
    f->placeAnOrderClickAction();
    ASSERT_TRUE(waitFor([&] { return !w.isVisible(); }));
    ASSERT_TRUE(newestOrderFilled());
    EXPECT_EQ(positionOf(hsiMonth()), fb("-2"));
    // Ticked and unticked again: 1 here and "1" on the server.
    w.fillDataToScreen({fb("-2")});
    w.show();
    QVPreferenceManager::setPreferenceValue(1, QString::fromLatin1(QVPreferenceManager::kOrderConfirmation));
    f->placeAnOrderClickAction();
    confirm->promBtn()->click();
    confirm->promBtn()->click();
    confirm->cancelBtn()->click();
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kOrderConfirmation)).toInt(), 1);
    ASSERT_TRUE(waitFor([&] { return serverPref() == u"93=1"; }));
}

TEST_F(FuturesTradeLive, TheConditionButtonOpensTheConditionOrderOnceTheDisclosureIsSigned)
{
    std::unique_ptr<QVSpTradeVC> t(QVSpTradeVC::initWithMarketWithType(0, 3, false));
    t->resize(QVSpTradeVC::moduleSize(0));
    t->show();
    QList<QPair<QString, QVariantMap>> opened;
    QVTicketServices::current().showCondOrder = [&opened](const QVStockItem& item, const QVariantMap& base) {
        opened.append({item.securityCode(), base});
    };
    t->refreshSpStockItem(hsi());
    ASSERT_TRUE(waitFor([&] { return t->codeTxt()->text() == QLatin1String(hsiMonth()); }));
    t->condBtn()->click();
    ASSERT_TRUE(waitFor([&] { return !opened.isEmpty() || t->riskDisclosureGate()->sheetVisible(); }));
    if (opened.isEmpty()) {
        // Not signed yet: the sheet's confirmation signs it and the window follows.
        t->riskDisclosureGate()->sheetConfirmed();
        ASSERT_TRUE(waitFor([&] { return !opened.isEmpty(); }));
    }
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().first, fb(hsiMonth()));
    EXPECT_EQ(opened.first().second.value(fb("tradeType")).toInt(), 3);
    EXPECT_EQ(opened.first().second.value(fb("palceOrderType")).toInt(), 0);
    EXPECT_EQ(opened.first().second.value(fb("orderType")).toInt(), 0);
    // Signed now: the next press asks once more and opens at once.
    t->condBtn()->click();
    ASSERT_TRUE(waitFor([&] { return opened.size() == 2; }));
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}
