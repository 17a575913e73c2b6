// The order gates against the local back end: the overnight agreement state asked of the server
// and signed for the member, and the disclosures asked once and remembered there (the attached
// condition's by request 129/128, the Hong Kong market order's by its first-trade record).
#include "tests/net/HttpTestHelpers.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "proto/envelope.pb.h"
#include "ui/login/QVRiskDisclosureWC.h"
#include "tests/support/TradeBackendFixture.h"
#include "trade/gates/QVOrderGateServices.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "trade/gates/QVTicketGates.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/ticket/QVOrderTextFiledVC.h"
#include "trade/ticket/QVPrePostTradeVC.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Collects the codes of login answers. Code 0 arrives through loginIsNotSuccess as well, so the
// fixture reads the code itself, not the fact of the call, to tell whether the login worked.
class LoginScreen : public QObject, public QVDealDataDelegate {
public:
    QList<int> loginCodes;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { loginCodes.append(r.responsecode()); }
};

// Logs in against the local back end before each test and replaces the order gates' dialogs with
// stubs. The tests can then count what would have been shown, while whatever they leave unstubbed
// still asks the server.
class OrderGatesLive : public qvtest::TradeBackendFixture {
protected:
    // Built from the running backend, so it is created after the base SetUp and released before
    // the base TearDown.
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    QStringList gateAlerts;
    int agreements = 0;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // tested here before the backend is used.
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        UserModel::currentUser().setSid(sessionId());
        // The host is looked up on every call, so it follows the configuration current at that
        // moment.
        qv::TradeServices::current().hostUrl = [] {
            return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
        };
        // Replacements from an earlier test are dropped first; the reference is taken afterwards
        // and the stubs are set on the fresh services.
        QVOrderGateServices::resetForTesting();
        auto& g = QVOrderGateServices::current();
        g.alert = [this](const QString& body, const QString&, const QStringList&) {
            gateAlerts << body;
            return 1000;
        };
        g.overnightAgreementLink = [] { return QStringLiteral("https://127.0.0.1:1/pages/OverNightAgreementLink"); };
        // Only counts the opening and signs nothing. The returned function is empty but callable.
        g.showAgreement = [this](QWidget*, const QString&, QVOrderGateServices::AgreementPage) {
            ++agreements;
            return std::function<void()>([] {});
        };
        // False lets an order continue: the last test returns the same value and still reaches the
        // confirmation.
        g.knowledgeChecks = [](const QVStockItem&, bool, int) { return false; };
        LoginScreen screen;
        QVTradeDataRequest facade;
        facade.setDealDataDelegate(&screen);
        facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                                   QStringLiteral("0"), QStringLiteral("device"));
        // The answer comes asynchronously. Waiting here also keeps the local screen and facade
        // alive until the delegate has been called.
        ASSERT_TRUE(waitFor([&] { return !screen.loginCodes.isEmpty(); }));
        ASSERT_EQ(screen.loginCodes.last(), 0);
    }

    void TearDown() override
    {
        // The stubs capture this fixture, so they go first, then the launch, then the backend
        // beneath it.
        QVOrderGateServices::resetForTesting();
        launch.reset();
        qvtest::TradeBackendFixture::TearDown();
    }
};

} // namespace

// Submits one order twice through the same gates, with the server's agreement state changed in
// between. The first submit must stop at the agreement, the second must run the continuation.
TEST_F(OrderGatesLive, OvernightOrdersWaitForTheAgreementTheServerKeeps)
{
    QWidget ticket;
    QVTicketGates gates(&ticket);
    gates.stateProvider = [] {
        QVTicketGates::TicketState s;
        s.stock = QVStockItem(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000"));
        s.prompt.tradeType = 2;
        s.prompt.dealDire = QStringLiteral("1");
        return s;
    };
    StockEntrustRequest order;
    order.set_stockcode("AAPL");
    // Session type 3 marks the order as overnight; the last test gets the same value from the
    // ticket's own session choice.
    order.set_sessiontype(3);
    int proceeded = 0;
    gates.submit(order, [&] { ++proceeded; });
    ASSERT_TRUE(waitFor([&] { return agreements == 1; })) << "not signed yet: the agreement opens";
    EXPECT_EQ(proceeded, 0);

    // Changes the signed state on the server directly, because the stubbed agreement page cannot
    // do it.
    ASSERT_TRUE(backend.control(QStringLiteral("/protocol/overnight"),
                                {{QStringLiteral("memberId"), QStringLiteral("80000001")}, {QStringLiteral("signed"), true}})
                    .value(u"ok")
                    .toBool());
    // The gates must ask the server again here: had they kept the first unsigned answer, proceeded
    // would stay 0 and agreements would reach 2.
    gates.submit(order, [&] { ++proceeded; });
    ASSERT_TRUE(waitFor([&] { return proceeded == 1; }));
    EXPECT_EQ(agreements, 1);
    EXPECT_TRUE(gateAlerts.isEmpty());
}

// Runs each disclosure twice on one gate. The first start needs the sheet and a confirmation, the
// second must call its callback directly, so each counter ends at 2.
TEST_F(OrderGatesLive, DisclosuresAreAskedOnceAndRememberedOnTheServer)
{
    QWidget ticket;
    QVRiskDisclosureGate gate(&ticket);
    int attached = 0, markets = 0;
    gate.attachCondition = [&] { ++attached; };
    gate.applyMarketType = [&] { ++markets; };

    gate.start(QVRiskDisclosureRouter::Attached);
    ASSERT_TRUE(waitFor([&] { return gate.sheetVisible(); })) << "not signed: the sheet";
    // Hidden by hand before confirming, so a sheet visible later can only have been opened by the
    // second start.
    gate.sheet()->hide();
    gate.sheetConfirmed();
    ASSERT_TRUE(waitFor([&] { return attached == 1; }));
    gate.start(QVRiskDisclosureRouter::Attached);
    ASSERT_TRUE(waitFor([&] { return attached == 2; })) << "signed now: switched on without the sheet";
    EXPECT_FALSE(gate.sheetVisible());

    // The sheet is expected again although the attached condition was just acknowledged: the two
    // disclosures are remembered separately.
    gate.start(QVRiskDisclosureRouter::HkMarket);
    ASSERT_TRUE(waitFor([&] { return gate.sheetVisible(); }));
    gate.sheet()->hide();
    gate.sheetConfirmed();
    ASSERT_TRUE(waitFor([&] { return markets == 1; }));
    gate.start(QVRiskDisclosureRouter::HkMarket);
    ASSERT_TRUE(waitFor([&] { return markets == 2; }));
    EXPECT_FALSE(gate.sheetVisible());
}

// Follows the first-order flag through two gates objects: the first acknowledges the disclosure,
// the second starts without the local preference and must learn the answer from the server.
TEST_F(OrderGatesLive, FirstOtcOrderDisclosureIsAskedAtLoadAndRememberedOnTheServer)
{
    const QString key = QStringLiteral("QVOTCDealFirOrderKey");
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    QVPreferenceManager::removePreferenceValueByKey(key);
    // Shared by both gates objects, so they see the same stock and differ only in what they have
    // loaded. Stock type 200 is what makes it an OTC stock here.
    auto otcState = [] {
        QVTicketGates::TicketState s;
        s.stock = QVStockItem(QStringLiteral("GBTC"), QStringLiteral("场外"), QStringLiteral("20000"));
        s.stock->setStockType(200);
        s.prompt.tradeType = 2;
        s.prompt.dealDire = QStringLiteral("1");
        return s;
    };
    QWidget ticket;
    QVTicketGates gates(&ticket);
    gates.stateProvider = otcState;
    gates.getOTCPreference();
    int submitted = 0;
    auto click = [&](QVTicketGates& g) {
        g.checkBeforePlaceOrder([] { return StockEntrustRequest(); }, [&] { ++submitted; });
    };
    click(gates);
    // Checked without waiting: the sheet opens within the click itself.
    ASSERT_TRUE(gates.disclosures()->sheetVisible()) << "the first OTC order shows the disclosure";
    gates.disclosures()->sheet()->hide();
    gates.disclosures()->sheetConfirmed();
    // There was only one click, so a count of 1 means the gates kept the pending order and resumed
    // it after the acknowledgement.
    ASSERT_TRUE(waitFor([&] { return submitted == 1; })) << "the acknowledgement continues the same order";
    EXPECT_FALSE(gates.otcFirstOrder());
    EXPECT_FALSE(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(key)));

    // Another ticket of a client whose preference was lost learns it from the server at load.
    QVPreferenceManager::removePreferenceValueByKey(key);
    QVTicketGates again(&ticket);
    again.stateProvider = otcState;
    again.getOTCPreference();
    // The click has to wait for this answer; before it arrives the flag may still say first order
    // and open the sheet.
    ASSERT_TRUE(waitFor([&] { return !again.otcFirstOrder(); }));
    click(again);
    ASSERT_TRUE(waitFor([&] { return submitted == 2; }));
    EXPECT_FALSE(again.disclosures()->sheetVisible());
    // Removed while the account provider is still set, so the removal runs under the same account
    // as the writes.
    QVPreferenceManager::removePreferenceValueByKey(key);
    QVPreferenceManager::setCurrentAccountProvider({});
}

TEST_F(OrderGatesLive, UsOptionLoadsIntoTheTicketOnceItsAgreementIsSigned)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    // False is the value left after an acknowledgement, so the OTC disclosure stays out of this
    // test.
    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("QVOTCDealFirOrderKey"));
    int pages = 0;
    std::function<void()> pageClosed;
    auto& g = QVOrderGateServices::current();
    g.optionAgreementLink = [] { return QStringLiteral("https://127.0.0.1:1/pages/OptionTradingRiskAgreement"); };
    // Keeps the close callback instead of running it, so the test decides when the page closes and
    // can sign first.
    g.showOptionAgreement = [&](QWidget*, const QString&, std::function<void()> closeMessage) {
        ++pages;
        pageClosed = closeMessage;
        return static_cast<QWidget*>(nullptr);
    };
    std::unique_ptr<QVBuyAndSellTradeVC> us(QVBuyAndSellTradeVC::initWithPanelType(1, 2, false, 2));
    // A plain stock is loaded first; otherwise the empty stock after the option request would
    // prove nothing.
    us->requestStockPrice(QVStockItem(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000")));
    ASSERT_TRUE(us->stockItem().has_value());
    QVStockItem option(QStringLiteral("AAPL260116C200"), QStringLiteral("AAPL 260116 C 200"), QStringLiteral("20000"));
    option.setMarketType(2);
    option.setStockType(800);

    // The trade tab's ticket forgets the stock and holds the option until the agreement is signed.
    us->requestStockPrice(option);
    EXPECT_FALSE(us->stockItem().has_value());
    ASSERT_TRUE(waitFor([&] { return pages == 1; })) << "not signed: the agreement page";
    EXPECT_FALSE(us->stockItem().has_value());

    // Signed (as the page records it); the page's close asks again and the option loads.
    struct Ack : QObject, QVDealDataDelegate {
        bool done = false;
        void setConditionSingleStateCallBack(bool, const QString&) override { done = true; }
    } ack;
    QVTradeDataRequest facade;
    facade.setDealDataDelegate(&ack);
    facade.requestSetBlackMarketSingleRiskExposureState(QStringLiteral("3"));
    // The server must have recorded the signature before the page closes, or the repeated query
    // could still find it unsigned.
    ASSERT_TRUE(waitFor([&] { return ack.done; }));
    ASSERT_TRUE(pageClosed);
    pageClosed();
    ASSERT_TRUE(waitFor([&] { return us->stockItem().has_value(); }));
    EXPECT_EQ(us->stockItem()->securityCode(), QStringLiteral("AAPL260116C200"));
    // The code box shows the option's spaced name, while securityCode keeps the compact form.
    EXPECT_EQ(us->codeTextBox()->stringValue(), QStringLiteral("AAPL 260116 C 200"));
    EXPECT_EQ(pages, 1);

    // In the fast trade window an option loads at once.
    std::unique_ptr<QVBuyAndSellTradeVC> fast(QVBuyAndSellTradeVC::initWithPanelType(0, 2, true, 2));
    fast->requestStockPrice(option);
    EXPECT_TRUE(fast->stockItem().has_value());
    QVPreferenceManager::setCurrentAccountProvider({});
}

// Drives the whole ticket with a stubbed agreement query and checks the order of its steps across
// three clicks: agreement, then input check, then knowledge check and confirmation.
TEST_F(OrderGatesLive, TheTicketAsksForTheAgreementBeforeItsInputChecks)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("QVOTCDealFirOrderKey"));
    UserModel::currentUser().marketPermission().usNightPermission = true;
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.setOvernightTradeSwitch(1);
    config.setUsNightStockDict({{QStringLiteral("AAPL"), std::make_shared<const QVStockModel>()}});
    config.setBefAfterMarketType(1);
    QVTicketServices::resetForTesting();
    // The ticket reads its time from this variable. It moves on by 1000 before each click, giving
    // 101000, 102000 and 103000.
    qint64 clockMs = 100000;
    QStringList ticketAlerts;
    auto& s = QVTicketServices::current();
    s.hasLoginStockAccount = [] { return true; };
    s.clockMs = [&] { return clockMs; };
    s.choice = [](const QString&, const QString&, const QStringList&) { return 1001; };
    // Keep the overnight choice.
    s.warning = [](const QString&, const QString&, const QString&, const QString&, const QStringList&) { return 1001; };
    s.alert = [&](const QString& body, const QString&) { ticketAlerts << body; };
    int confirmations = 0;
    s.confirmOrder = [&](QWidget*, const QVTicketConfirmRequest&, std::function<void(bool)> done) {
        ++confirmations;
        done(false);
    };
    int knowledgeChecks = 0;
    QVOrderGateServices::current().knowledgeChecks = [&](const QVStockItem&, bool, int) {
        ++knowledgeChecks;
        return false;
    };
    bool agreementSigned = false;
    int queries = 0;
    // Answers before returning, so the results of a click can be checked at once without waitFor.
    QVOrderGateServices::current().httpGet = [&](const QString&, const QVariantMap&,
                                                  std::function<void(bool, const QJsonValue&)> done) {
        ++queries;
        const QByteArray answer = agreementSigned
                                      ? R"({"ro":{"respCode":"0000"},"data":{"signStatus":[{"bizType":"NIGHT_TRADE","signStatus":true}]}})"
                                      : R"({"ro":{"respCode":"0000"},"data":{"signStatus":[{"bizType":"NIGHT_TRADE","signStatus":false}]}})";
        done(true, QJsonDocument::fromJson(answer).object());
    };

    std::unique_ptr<QVBuyAndSellTradeVC> us(QVBuyAndSellTradeVC::initWithPanelType(1, 2, false, 2));
    us->resize(480, 330);
    us->show();
    us->requestStockPrice(QVStockItem(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000")));
    // Waits for the quote and the filled price box, which leaves the quantity as the only input to
    // be refused.
    ASSERT_TRUE(waitFor([&] { return !us->lastPrice().isEmpty() && !us->priceTextBox()->stringValue().isEmpty(); }));
    // The argument and the resulting choice are numbered differently: action 2 gives session
    // choice 3.
    us->prePostTradeVC()->prePostTradeingAction(2);
    ASSERT_EQ(us->sessionChoice(), 3);
    // A quantity of 0, which the ticket's input check refuses.
    us->numberTextBox()->setStringValue(QStringLiteral("0"));

    // Unsigned: the agreement opens first; the ticket's checks and prompts never run.
    clockMs += 1000;
    us->buyOrSellAction(0);
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(agreements, 1);
    EXPECT_TRUE(ticketAlerts.isEmpty()) << ticketAlerts.join(u'|').toStdString();
    EXPECT_EQ(knowledgeChecks, 0);

    // Signed: the order reaches the ticket's input check, which refuses it.
    agreementSigned = true;
    clockMs += 1000;
    us->buyOrSellAction(0);
    EXPECT_EQ(queries, 2);
    // Compares the whole list, so exactly one alert was raised over both clicks.
    EXPECT_EQ(ticketAlerts, QStringList{QVLocalizedString("请输入您的委托数量")});
    EXPECT_EQ(knowledgeChecks, 0);

    // With a quantity it goes on through the prompts to the confirmation.
    us->numberTextBox()->setStringValue(QStringLiteral("2"));
    clockMs += 1000;
    us->buyOrSellAction(0);
    EXPECT_EQ(queries, 3);
    // Still 0 after the refused quantity and 1 now: the knowledge check runs only once the input
    // check has passed.
    EXPECT_EQ(knowledgeChecks, 1);
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(agreements, 1);

    // The configuration and user are shared by the process, so the overnight settings are put back
    // for later tests.
    config.setOvernightTradeSwitch(0);
    config.setUsNightStockDict({});
    UserModel::currentUser().marketPermission().usNightPermission = false;
    // The ticket stubs capture locals of this test by reference and must not outlive it.
    QVTicketServices::resetForTesting();
    QVPreferenceManager::setCurrentAccountProvider({});
}
