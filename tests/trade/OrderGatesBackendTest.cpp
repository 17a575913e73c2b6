// The order gates against the local back end: the overnight agreement state asked of the server
// and signed for the member, and the disclosures asked once and remembered there (the attached
// condition's by request 129/128, the Hong Kong market order's by its first-trade record).
#include "tests/net/HttpTestHelpers.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/session/UserModel.h"
#include "proto/envelope.pb.h"
#include "ui/login/QVRiskDisclosureWC.h"
#include "tests/support/TradeBackendFixture.h"
#include "trade/gates/QVOrderGateServices.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "trade/gates/QVTicketGates.h"
#include "trade/model/facade/QVTradeDataRequest.h"

#include <gtest/gtest.h>

namespace {

class LoginScreen : public QObject, public QVDealDataDelegate {
public:
    QList<int> loginCodes;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { loginCodes.append(r.responsecode()); }
};

class OrderGatesLive : public qvtest::TradeBackendFixture {
protected:
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    QStringList gateAlerts;
    int agreements = 0;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        UserModel::currentUser().setSid(sessionId());
        qv::TradeServices::current().hostUrl = [] {
            return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
        };
        QVOrderGateServices::resetForTesting();
        auto& g = QVOrderGateServices::current();
        g.alert = [this](const QString& body, const QString&, const QStringList&) {
            gateAlerts << body;
            return 1000;
        };
        g.overnightAgreementLink = [] { return QStringLiteral("https://127.0.0.1:1/pages/OverNightAgreementLink"); };
        g.showAgreement = [this](QWidget*, const QString&, QVOrderGateServices::AgreementPage) {
            ++agreements;
            return std::function<void()>([] {});
        };
        g.knowledgeChecks = [](const QVStockItem&, bool, int) { return false; };
        LoginScreen screen;
        QVTradeDataRequest facade;
        facade.setDealDataDelegate(&screen);
        facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                                   QStringLiteral("0"), QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return !screen.loginCodes.isEmpty(); }));
        ASSERT_EQ(screen.loginCodes.last(), 0);
    }

    void TearDown() override
    {
        QVOrderGateServices::resetForTesting();
        launch.reset();
        qvtest::TradeBackendFixture::TearDown();
    }
};

} // namespace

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
    order.set_sessiontype(3);
    int proceeded = 0;
    gates.submit(order, [&] { ++proceeded; });
    ASSERT_TRUE(waitFor([&] { return agreements == 1; })) << "not signed yet: the agreement opens";
    EXPECT_EQ(proceeded, 0);

    ASSERT_TRUE(backend.control(QStringLiteral("/protocol/overnight"),
                                {{QStringLiteral("memberId"), QStringLiteral("80000001")}, {QStringLiteral("signed"), true}})
                    .value(u"ok")
                    .toBool());
    gates.submit(order, [&] { ++proceeded; });
    ASSERT_TRUE(waitFor([&] { return proceeded == 1; }));
    EXPECT_EQ(agreements, 1);
    EXPECT_TRUE(gateAlerts.isEmpty());
}

TEST_F(OrderGatesLive, DisclosuresAreAskedOnceAndRememberedOnTheServer)
{
    QWidget ticket;
    QVRiskDisclosureGate gate(&ticket);
    int attached = 0, markets = 0;
    gate.attachCondition = [&] { ++attached; };
    gate.applyMarketType = [&] { ++markets; };

    gate.start(QVRiskDisclosureRouter::Attached);
    ASSERT_TRUE(waitFor([&] { return gate.sheetVisible(); })) << "not signed: the sheet";
    gate.sheet()->hide();
    gate.sheetConfirmed();
    ASSERT_TRUE(waitFor([&] { return attached == 1; }));
    gate.start(QVRiskDisclosureRouter::Attached);
    ASSERT_TRUE(waitFor([&] { return attached == 2; })) << "signed now: switched on without the sheet";
    EXPECT_FALSE(gate.sheetVisible());

    gate.start(QVRiskDisclosureRouter::HkMarket);
    ASSERT_TRUE(waitFor([&] { return gate.sheetVisible(); }));
    gate.sheet()->hide();
    gate.sheetConfirmed();
    ASSERT_TRUE(waitFor([&] { return markets == 1; }));
    gate.start(QVRiskDisclosureRouter::HkMarket);
    ASSERT_TRUE(waitFor([&] { return markets == 2; }));
    EXPECT_FALSE(gate.sheetVisible());
}
