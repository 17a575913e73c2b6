// The order ticket against the local back end: a trade-unlocked member loads Hong Kong, US and
// A-share securities, types orders and places them; confirmation switched off; the 30030 forced
// resend (exactly one order placed), an injected 30031 (no resend) and the refresh notice 0.3 s
// after a success.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "tests/net/HttpTestHelpers.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/trade/QVDealDataDelegate.h"
#include "proto/envelope.pb.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeAccountUnlock.h"
#include "tests/support/TradeBackendFixture.h"
#include "trade/gates/QVOrderGateServices.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "trade/gates/QVTicketGates.h"
#include "tests/support/WidgetProbe.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/ticket/QVPrePostTradeVC.h"
#include "ui/login/QVRiskDisclosureWC.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

class TicketLive : public qvtest::TradeBackendFixture {
protected:
    qint64 clockMs = 100000;
    int confirms = 0;
    QStringList choices;
    int choiceAnswer = 1000;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T10:00:00+08:00")));
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setPreferenceValue(true, QStringLiteral("OrderConfirmation"));
        UserModel::resetForTesting();
        QVTicketServices::resetForTesting();
        auto& s = QVTicketServices::current();
        s.hasLoginStockAccount = [] { return true; };
        s.clockMs = [this] { return clockMs; };
        s.confirmOrder = [this](QWidget*, const QVTicketConfirmRequest&, std::function<void(bool)> done) {
            ++confirms;
            done(true);
        };
        s.choice = [this](const QString& headline, const QString& text, const QStringList&) {
            choices << headline + u'|' + text;
            return choiceAnswer;
        };
        s.warning = [this](const QString& title, const QString& headline, const QString& text, const QString&,
                           const QStringList&) {
            choices << title + u'|' + headline + u'|' + text;
            return choiceAnswer;
        };
        s.alert = [this](const QString& body, const QString&) { choices << QStringLiteral("alert|") + body; };
        s.alertTipMessage = [this](const QString& m) { choices << QStringLiteral("tip|") + m; };
        s.marketOrderReminder = [](int, int) { return false; };
        s.ipoPlaceOrderTip = [](const QString&, const QString&, int) { return false; };
        ASSERT_NO_FATAL_FAILURE(qvtest::unlockTradeAccount(encryptedPassword()));
    }

    void TearDown() override
    {
        QVTicketServices::resetForTesting();
        qvtest::TradeBackendFixture::TearDown();
    }

    int orderCount() { return int(backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size()); }

    std::unique_ptr<QVBuyAndSellTradeVC> loaded(int market, const char* code, const char* name, const char* dataType)
    {
        std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(1, market, false, market));
        t->resize(480, 330);
        t->show();
        t->requestStockPrice(QVStockItem(QString::fromUtf8(code), QString::fromUtf8(name), QString::fromLatin1(dataType)));
        EXPECT_TRUE(waitFor([&] { return !t->lastPrice().isEmpty() && !t->priceTextBox()->stringValue().isEmpty(); }))
            << code;
        return t;
    }

    void click(QVBuyAndSellTradeVC& t, int tag)
    {
        clockMs += 1000;
        t.buyOrSellAction(tag);
    }
};

} // namespace

TEST_F(TicketLive, LimitOrdersOfEachMarketLandInTheOrderStore)
{
    int notices = 0;
    QObject observer;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("dealOrderBuySell"),
                                                      [&](const QVNotification&) { ++notices; });
    const int before = orderCount();
    auto hk = loaded(0, "00700.HK", "腾讯控股", "10000");
    EXPECT_EQ(hk->tempStep(), 100) << "the board lot of the quote";
    QTest::qWait(300); // the book's snapshot
    qvtest::saveShot(*hk, QStringLiteral("ticket_live_hk_white.png"));
    hk->numberTextBox()->setStringValue(QStringLiteral("1,000"));
    click(*hk, 0);
    ASSERT_TRUE(waitFor([&] { return orderCount() == before + 1; })) << "asked: " << choices.join(u" / ").toStdString();
    QJsonObject o = newestOrder();
    EXPECT_EQ(o.value(u"code").toString(), QStringLiteral("00700.HK"));
    EXPECT_EQ(o.value(u"entrustType").toString(), QStringLiteral("2"));
    EXPECT_EQ(o.value(u"quantity").toInt(), 1000);
    EXPECT_EQ(o.value(u"side").toString(), QStringLiteral("1"));
    EXPECT_EQ(confirms, 1);
    ASSERT_TRUE(hk->lastSentOrder());
    EXPECT_EQ(hk->lastSentOrder()->entrustamount(), "1000");
    // The refresh notice comes once, 0.3 s after the success.
    EXPECT_EQ(notices, 0);
    ASSERT_TRUE(waitFor([&] { return notices == 1; }));
    QTest::qWait(400);
    EXPECT_EQ(notices, 1);

    auto us = loaded(2, "AAPL", "苹果", "20000");
    us->numberTextBox()->setStringValue(QStringLiteral("3"));
    click(*us, 1);
    ASSERT_TRUE(waitFor([&] { return orderCount() == before + 2; }));
    o = newestOrder();
    EXPECT_EQ(o.value(u"code").toString(), QStringLiteral("AAPL"));
    EXPECT_EQ(o.value(u"exchangeType").toString(), QStringLiteral("P"));
    EXPECT_EQ(o.value(u"side").toString(), QStringLiteral("2"));
    EXPECT_EQ(o.value(u"sessionType").toInt(), 1) << "regular session with pre-market and after-hours";

    // Confirmation switched off: the click sends at once.
    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("OrderConfirmation"));
    auto a = loaded(1, "600519.SH", "贵州茅台", "30000");
    EXPECT_EQ(a->tempStep(), 100);
    a->numberTextBox()->setStringValue(QStringLiteral("100"));
    click(*a, 0);
    ASSERT_TRUE(waitFor([&] { return orderCount() == before + 3; }));
    EXPECT_EQ(newestOrder().value(u"exchangeType").toString(), QStringLiteral("t"));
    EXPECT_EQ(confirms, 2);
}

// A ticket of the Hong Kong market asks the member's short-selling right when it comes into view;
// an order placed from a panel card records the card's usage event, one of the trade page's none.
TEST_F(TicketLive, AppearingAsksTheShortRightAndCardOrdersRecordTheirUsage)
{
    httptest::LaunchWithBackend launch(backend);
    httptest::FakeSession session(sessionId());
    QStringList events;
    QVZHelper::Services analytics;
    analytics.hasLogin = [] { return true; };
    analytics.postSignedForm = [&](const QString&, const QString& path, const QVariantMap& parameters,
                                   std::function<void(const QJsonValue&)>, std::function<void()>) {
        if (path == QVZHelper::kActionReportPath)
            events << parameters.value(QStringLiteral("eventName")).toString();
    };
    QVZHelper::defaultHelper().setServices(analytics);
    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("OrderConfirmation"));
    const int before = orderCount();

    auto hk = loaded(0, "00700.HK", "腾讯控股", "10000");
    EXPECT_TRUE(waitFor([&] { return prefsStored.contains(QStringLiteral("HKSupportShortKey")); }));
    EXPECT_EQ(prefsStored.value(QStringLiteral("HKSupportShortKey")), QVariant(true));
    hk->setIsShowDelBtn(true);
    hk->numberTextBox()->setStringValue(QStringLiteral("100"));
    click(*hk, 0);
    ASSERT_TRUE(waitFor([&] { return orderCount() == before + 1; })) << "asked: " << choices.join(u" / ").toStdString();

    auto us = loaded(2, "AAPL", "苹果", "20000");
    us->setIsShowDelBtn(true);
    us->numberTextBox()->setStringValue(QStringLiteral("3"));
    click(*us, 1);
    ASSERT_TRUE(waitFor([&] { return orderCount() == before + 2; }));

    hk->setIsShowDelBtn(false); // the trade page's ticket
    click(*hk, 0);
    ASSERT_TRUE(waitFor([&] { return orderCount() == before + 3; }));
    EXPECT_EQ(events, (QStringList{"Panel_tradeHK_buy", "Panel_tradeUS_sell"}));

    QVZHelper::resetForTesting();
}

TEST_F(TicketLive, RefusalsTheLotCheckAndTheForcedResend)
{
    // The unlocked member's account, whose 可买 the ticket asks for.
    UserModel::currentUser().setHasLoginStockAccount(true);
    UserModel::currentUser().setHkMarginStatus(QStringLiteral("0"));
    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("SSHNewDevicesLoginKey"));
    const int before = orderCount();
    auto hk = loaded(0, "00700.HK", "腾讯控股", "10000");
    hk->numberTextBox()->setStringValue(QStringLiteral("150"));
    click(*hk, 0);
    ASSERT_FALSE(choices.isEmpty());
    EXPECT_TRUE(choices.last().contains(QStringLiteral("100"))) << choices.last().toStdString();
    EXPECT_FALSE(hk->lastSentOrder()) << "a refused click sends nothing";

    // A price that is no plain decimal of the market (set or pasted past the typing filter).
    hk->numberTextBox()->setStringValue(QStringLiteral("100"));
    for (const char* price : {"1e308", "300.0000000001", "0x12C"}) {
        hk->priceTextBox()->setStringValue(QString::fromLatin1(price));
        choices.clear();
        click(*hk, 0);
        ASSERT_FALSE(choices.isEmpty()) << price;
        EXPECT_TRUE(choices.last().contains(QVLocalizedString("请输入正确的委托价格"))) << choices.last().toStdString();
    }
    EXPECT_FALSE(hk->lastSentOrder()) << "nothing is sent";
    EXPECT_EQ(orderCount(), before);

    // A buy far above the market: 30030, then "确定" sends the same order forced, once (with 可买
    // in, so that the only question is the server's).
    const double last = hk->lastPrice().toDouble();
    hk->numberTextBox()->setStringValue(QStringLiteral("100"));
    hk->priceTextBox()->setStringValue(QString::number(std::round(last * 1.3 / 0.2) * 0.2, 'f', 1));
    hk->reqBiggestSellOrBuy(true);
    ASSERT_TRUE(waitFor([&] { return !hk->maxBuyNum().isEmpty(); }));
    hk->numberTextBox()->setStringValue(QStringLiteral("100"));
    choices.clear();
    click(*hk, 0);
    ASSERT_TRUE(waitFor([&] { return orderCount() == before + 1; })) << "asked: " << choices.join(u" / ").toStdString();
    QTest::qWait(300);
    EXPECT_EQ(orderCount(), before + 1) << "exactly one order placed";
    EXPECT_TRUE(newestOrder().value(u"forced").toBool());
    ASSERT_EQ(choices.size(), 1);
    EXPECT_TRUE(choices.first().startsWith(QStringLiteral("价格偏离提示|")));

    // An injected 30031 is answered before the engine runs and nothing is sent again.
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("requestMsgType"), 17},
                                                         {QStringLiteral("code"), 30031},
                                                         {QStringLiteral("message"), QStringLiteral("暂停交易")}});
    hk->priceTextBox()->setStringValue(hk->lastPrice());
    choices.clear();
    click(*hk, 0);
    ASSERT_TRUE(waitFor([&] { return !choices.isEmpty(); }));
    QTest::qWait(300);
    EXPECT_EQ(orderCount(), before + 1) << "a refused order is not placed";
    EXPECT_TRUE(choices.first().endsWith(QStringLiteral("暂停交易")));

    // Two clicks 0.4 s apart: the second is ignored.
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("requestMsgType"), 17},
                                                         {QStringLiteral("code"), 30031},
                                                         {QStringLiteral("message"), QStringLiteral("x")}});
    int sentBefore = confirms;
    click(*hk, 0);
    clockMs += 400 - 1000;
    hk->buyOrSellAction(0);
    EXPECT_EQ(confirms, sentBefore + 1);
}

// A sell of more than the ticket's 可卖 stops at the ticket: no confirmation, nothing sent.
TEST_F(TicketLive, ASellAboveTheSellableQuantityStopsAtTheTicket)
{
    UserModel::currentUser().setHasLoginStockAccount(true);
    UserModel::currentUser().setHkMarginStatus(QStringLiteral("0"));
    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("SSHNewDevicesLoginKey"));
    const int before = orderCount();
    auto hk = loaded(0, "00700.HK", "腾讯控股", "10000");
    hk->numberTextBox()->setStringValue(QStringLiteral("100"));
    hk->reqBiggestSellOrBuy(false);
    ASSERT_TRUE(waitFor([&] { return !hk->maxSellNum().isEmpty(); }));
    const qint64 sellable = QString(hk->maxSellNum()).remove(u',').toLongLong();
    hk->numberTextBox()->setStringValue(QString::number(sellable + 10000));
    choices.clear();
    click(*hk, 1);
    ASSERT_FALSE(choices.isEmpty()) << "the ticket let the sale through";
    EXPECT_EQ(choices.last(), QStringLiteral("alert|") + QVLocalizedString("可卖数量不足"));
    EXPECT_EQ(confirms, 0) << "no confirmation for an order the ticket can tell is refused";
    EXPECT_FALSE(hk->lastSentOrder());
    EXPECT_EQ(orderCount(), before);
}

// A buy of more than the ticket's 可买 at its price stops at the ticket the same way.
TEST_F(TicketLive, ABuyAboveTheBuyableQuantityStopsAtTheTicket)
{
    UserModel::currentUser().setHasLoginStockAccount(true);
    UserModel::currentUser().setHkMarginStatus(QStringLiteral("0"));
    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("SSHNewDevicesLoginKey"));
    const int before = orderCount();
    auto hk = loaded(0, "00700.HK", "腾讯控股", "10000");
    hk->numberTextBox()->setStringValue(QStringLiteral("100"));
    hk->reqBiggestSellOrBuy(false);
    ASSERT_TRUE(waitFor([&] { return !hk->maxBuyNum().isEmpty(); }));
    const qint64 buyable = QString(hk->maxBuyNum()).remove(u',').toLongLong();
    const qint64 lot = std::max<qint64>(1, hk->tempStep());
    hk->numberTextBox()->setStringValue(QString::number((buyable / lot + 10) * lot));
    choices.clear();
    click(*hk, 0);
    ASSERT_FALSE(choices.isEmpty()) << "the ticket let the buy through";
    EXPECT_EQ(choices.last(), QStringLiteral("alert|") + QVLocalizedString("可用资金不足"));
    EXPECT_EQ(confirms, 0) << "no confirmation for an order the ticket can tell is refused";
    EXPECT_FALSE(hk->lastSentOrder());
    EXPECT_EQ(orderCount(), before);
    EXPECT_EQ(hk->numberTextBox()->stringValue().remove(u','), QString::number((buyable / lot + 10) * lot))
        << "the typed quantity stays";
}

// A buy while 可买 is not known (the answer not in yet) does not go on silently: the ticket asks;
// held back, it asks for the figure at once and the next click is weighed against it; gone on,
// the order reaches its confirmation. A sell is not asked.
TEST_F(TicketLive, ABuyWhileTheBuyableQuantityIsUnknownAsksFirst)
{
    UserModel::currentUser().setHasLoginStockAccount(true);
    UserModel::currentUser().setHkMarginStatus(QStringLiteral("0"));
    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("SSHNewDevicesLoginKey"));
    const QString asked = QVLocalizedString(qv::TicketRules::kUnknownBuyableHeadline) + u'|'
                          + QVLocalizedString(qv::TicketRules::kUnknownBuyableText);
    const int before = orderCount();
    auto hk = loaded(0, "00700.HK", "腾讯控股", "10000");
    ASSERT_TRUE(waitFor([&] { return !hk->maxBuyNum().isEmpty(); }));
    hk->numberTextBox()->setStringValue(QStringLiteral("100"));

    // A request starts: until its answer the figure is unknown.
    hk->reqBiggestSellOrBuy(true);
    choices.clear();
    choiceAnswer = 1001;
    click(*hk, 0);
    ASSERT_FALSE(choices.isEmpty()) << "the buy went on with 可买 unknown";
    EXPECT_EQ(choices.last(), asked);
    EXPECT_EQ(confirms, 0);
    EXPECT_FALSE(hk->lastSentOrder());
    EXPECT_EQ(hk->numberTextBox()->stringValue(), QStringLiteral("100")) << "the typed quantity stays";

    // Known again: the next click is not asked and goes to its confirmation.
    ASSERT_TRUE(waitFor([&] { return !hk->maxBuyNum().isEmpty(); }));
    hk->numberTextBox()->setStringValue(QStringLiteral("100"));
    choices.clear();
    click(*hk, 0);
    ASSERT_TRUE(waitFor([&] { return orderCount() == before + 1; })) << choices.join(u" / ").toStdString();
    EXPECT_FALSE(choices.contains(asked));
    EXPECT_EQ(confirms, 1);

    // Unknown, and the user goes on: the order reaches the confirmation.
    hk->reqBiggestSellOrBuy(true);
    hk->numberTextBox()->setStringValue(QStringLiteral("100"));
    choices.clear();
    choiceAnswer = 1000;
    click(*hk, 0);
    EXPECT_EQ(choices.value(0), asked);
    ASSERT_TRUE(waitFor([&] { return orderCount() == before + 2; })) << choices.join(u" / ").toStdString();
    EXPECT_EQ(confirms, 2);

    // A sell is weighed by 可卖, never asked about 可买.
    ASSERT_TRUE(waitFor([&] { return !hk->maxSellNum().isEmpty(); }));
    hk->reqBiggestSellOrBuy(true);
    hk->numberTextBox()->setStringValue(QStringLiteral("100"));
    choices.clear();
    click(*hk, 1);
    EXPECT_FALSE(choices.contains(asked)) << choices.join(u" / ").toStdString();
}

// While the new-device check is pending the account's figures are hidden and 可买 is not asked;
// the check's end (the lock refresh the unlock window posts) asks for it with nothing typed, so
// a buy right after a normal unlock is weighed against the figure rather than asked about.
TEST_F(TicketLive, TheBuyableQuantityIsAskedOnceTheDeviceCheckEnds)
{
    UserModel::currentUser().setHasLoginStockAccount(true);
    UserModel::currentUser().setHkMarginStatus(QStringLiteral("0"));
    QVPreferenceManager::setPreferenceValue(true, QStringLiteral("SSHNewDevicesLoginKey"));
    auto hk = loaded(0, "00700.HK", "腾讯控股", "10000");

    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("SSHNewDevicesLoginKey"));
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVRefreshDealLockKey"));
    ASSERT_TRUE(waitFor([&] { return !hk->maxBuyNum().isEmpty(); })) << "可买 never asked after the check";

    hk->numberTextBox()->setStringValue(QStringLiteral("100"));
    choices.clear();
    const int before = orderCount();
    click(*hk, 0);
    ASSERT_TRUE(waitFor([&] { return orderCount() == before + 1; })) << choices.join(u" / ").toStdString();
    EXPECT_TRUE(choices.isEmpty()) << choices.join(u" / ").toStdString();
}

TEST_F(TicketLive, AnOvernightChoiceReachesTheBackEndAsSessionThree)
{
    UserModel::currentUser().marketPermission().usNightPermission = true;
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.setOvernightTradeSwitch(1);
    config.setUsNightStockDict({{QStringLiteral("AAPL"), std::make_shared<const QVStockModel>()}});
    config.setBefAfterMarketType(1);
    // The member has signed the overnight agreement.
    QVOrderGateServices::current().httpGet = [](const QString&, const QVariantMap&,
                                                 std::function<void(bool, const QJsonValue&)> done) {
        done(true, QJsonDocument::fromJson(R"({"ro":{"respCode":"0000"},"data":{"signStatus":[{"bizType":"NIGHT_TRADE","signStatus":true}]}})")
                       .object());
    };
    const int before = orderCount();
    auto us = loaded(2, "AAPL", "苹果", "20000");
    EXPECT_EQ(us->sessionChoice(), 1);
    // Overnight outside the overnight session asks; "仍要夜盘下单" keeps it.
    choiceAnswer = 1001;
    us->prePostTradeVC()->prePostTradeingAction(2);
    EXPECT_EQ(us->sessionChoice(), 3);
    ASSERT_EQ(choices.size(), 1);
    us->numberTextBox()->setStringValue(QStringLiteral("2"));
    click(*us, 1);
    ASSERT_TRUE(waitFor([&] { return orderCount() == before + 1; })) << "asked: " << choices.join(u" / ").toStdString();
    EXPECT_EQ(newestOrder().value(u"sessionType").toInt(), 3);
    // A market order cannot go overnight: "取消" goes back to the limit order, overnight, with
    // its price. The price answer for the market order comes while the alert is open.
    struct Quote : QObject, QVDealDataDelegate {
        int answers = 0;
        void reqStockHqBaseInfoCallBack(const QVStockModel*) override { ++answers; }
    } quote;
    QVTradeDataRequest barrier;
    barrier.setDealDataDelegate(&quote);
    choiceAnswer = 1001;
    QVTicketServices::current().warning = [&](const QString&, const QString& headline, const QString&,
                                              const QString&, const QStringList&) {
        choices << headline;
        const QVStockItem apple(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000"));
        const int before = quote.answers;
        barrier.requestStockPrice(&apple, true);
        EXPECT_TRUE(waitFor([&] { return quote.answers > before; }));
        return 1001;
    };
    us->dealTypeChangeAction(1);
    EXPECT_EQ(us->entrustType(), 3);
    EXPECT_EQ(us->sessionChoice(), 3);
    EXPECT_TRUE(waitFor([&] { return !us->priceTextBox()->stringValue().isEmpty(); })) << "the limit order's price";
    EXPECT_EQ(choices.last(), QVLocalizedString("夜盘下单仅支持限价单，如果您选择“继续”，系统将自动切换到该订单类型的默认交易时段。"));
    QVTicketServices::current().warning = [this](const QString&, const QString& headline, const QString&,
                                                 const QString&, const QStringList&) {
        choices << headline;
        return choiceAnswer;
    };
    // "继续" falls back to the regular session.
    choiceAnswer = 1000;
    us->dealTypeChangeAction(1);
    EXPECT_EQ(us->entrustType(), 5);
    EXPECT_EQ(us->sessionChoice(), 0);
    config.setOvernightTradeSwitch(0);
    config.setUsNightStockDict({});
    UserModel::currentUser().marketPermission().usNightPermission = false;
    QVOrderGateServices::resetForTesting();
}

TEST_F(TicketLive, AGreyMarketCodeTakesItsTypeOnlyThroughItsDisclosure)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.setPreIpoList({QStringLiteral("00700.HK")});
    config.setPreIpoDealStatus(7);
    auto hk = loaded(0, "00700.HK", "腾讯控股", "10000");
    QVRiskDisclosureGate* gate = hk->gates()->disclosures();
    // Not acknowledged yet: the sheet comes, and the type waits for it.
    ASSERT_TRUE(waitFor([&] { return gate->sheetVisible(); })) << "the grey-market disclosure is asked";
    EXPECT_EQ(hk->entrustType(), 2);
    // Declined: the first type stays, and the same stock does not ask again.
    gate->sheet()->hide();
    gate->sheetCancelled();
    EXPECT_EQ(hk->entrustType(), 2);
    // The same question from another request object, sent after any the ticket would send again:
    // once it is answered, a second question of the ticket's has been answered too.
    struct State : QObject, QVDealDataDelegate {
        int answers = 0;
        void getConditionSingleStateCallBack(bool, const QString&) override { ++answers; }
    } state;
    QVTradeDataRequest facade;
    facade.setDealDataDelegate(&state);
    facade.requestGetBlackMarketSingleRiskExposureState(QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return state.answers == 1; }));
    EXPECT_FALSE(gate->sheetVisible());
    EXPECT_EQ(hk->entrustType(), 2);

    // Chosen from the menu it asks again; acknowledged, the type is grey-market limit, and the
    // next load of the code takes it without a sheet.
    hk->dealTypeChangeAction(4);
    ASSERT_TRUE(waitFor([&] { return gate->sheetVisible(); }));
    gate->sheet()->hide();
    gate->sheetConfirmed();
    ASSERT_TRUE(waitFor([&] { return hk->entrustType() == 6; }));
    auto again = loaded(0, "00700.HK", "腾讯控股", "10000");
    ASSERT_TRUE(waitFor([&] { return again->entrustType() == 6; }));
    EXPECT_FALSE(again->gates()->disclosures()->sheetVisible());
    config.setPreIpoList({});
    config.setPreIpoDealStatus(0);
}

TEST_F(TicketLive, TheTradingPhaseIsAskedAtLoadAndOnceMoreAtTheFirstInitNotices)
{
    const int before = qvtest::requestsSinceStart(backend, 10110);
    std::unique_ptr<QVBuyAndSellTradeVC> hk(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    hk->resize(480, 330);
    hk->show();
    auto notices = [] {
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("KQVNotificationHqInitSuccess"), nullptr);
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("KQVNotificationPtInitSuccess"), nullptr);
    };
    notices();
    notices();
    // One more question from another request object, sent after the ticket's on the same
    // connection: once it is answered, the back end has counted the ticket's too.
    struct Status : QObject, QVDealDataDelegate {
        int answers = 0;
        void getBasicDataTradeTime(const QList<const HqBasicDataTradeStatusVo*>&, const QString&) override { ++answers; }
    } status;
    QVTradeDataRequest facade;
    facade.setDealDataDelegate(&status);
    facade.reqForBasicDataTradeStatus(QString(), QString(), QString());
    ASSERT_TRUE(waitFor([&] { return status.answers == 1; }));
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 10110) - before, 3)
        << "one at load, one at the first init notices, none at the later ones, and the barrier's";
}

// A ticket loaded before the quote connection is ready (the workspace's, restored at start-up)
// has its quote asked again once the connection is: its price and quantity fill as a fresh
// ticket's do, and the amount shows a figure.
TEST_F(TicketLive, AQuoteAskedBeforeTheQuoteConnectionIsReadyIsAskedAgainOnceItIs)
{
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    ASSERT_TRUE(manager.hqInited());
    struct Case {
        int market;
        const char* code;
        const char* name;
        const char* dataType;
    };
    for (const Case& c : {Case{2, "AAPL", "苹果", "20000"}, Case{0, "00700.HK", "腾讯控股", "10000"}}) {
        SCOPED_TRACE(c.code);
        manager.setHqInited(false);
        std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(1, c.market, false, c.market));
        t->resize(480, 330);
        t->show();
        t->requestStockPrice(
            QVStockItem(QString::fromUtf8(c.code), QString::fromUtf8(c.name), QString::fromLatin1(c.dataType)));
        manager.setHqInited(true);
        EXPECT_TRUE(t->priceTextBox()->stringValue().isEmpty());
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("KQVNotificationHqInitSuccess"), nullptr);
        ASSERT_TRUE(waitFor([&] {
            return !t->priceTextBox()->stringValue().isEmpty() && !t->numberTextBox()->stringValue().isEmpty();
        }));
        EXPECT_NE(t->orderAmountText(), QVLocalizedString("订单金额")) << "a figure, not the caption alone";
    }
}
