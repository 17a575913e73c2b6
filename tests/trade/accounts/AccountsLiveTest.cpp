// The positions list and the account summary against the local back end: the demo account's rows
// with the facts the reminders read (a callable bull/bear contract's expiry, an AM-settled option's
// last trading day, an A share off the Stock Connect list), the Connect notice shown once and
// remembered, take-profit/stop-loss after the condition-order disclosure, the futures close-out
// from a row, and the account pages the summary opens; request budgets checked.
#include "core/config/QVClientConfig.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/envelope.pb.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "trade/accounts/QVAccountInfoVC.h"
#include "trade/accounts/QVAccountsListView.h"
#include "trade/accounts/QVAccountsServices.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "ui/login/QVRiskDisclosureWC.h"
#include "trade/accounts/QVUnifyPurPowerWC.h"
#include "ui/dialogs/QVCustomAlertWC.h"
#include "trade/model/accounts/QVAccountFigures.h"
#include "models/trade/facade/QVTradeDataRequest.h"

#include <QJsonObject>
#include <QMenu>
#include <QSignalSpy>
#include <QPushButton>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Collects the response code of the trade login so that SetUp can wait for an answer and then
// check it. The code is stored whatever its value, success included, and SetUp accepts 0.
struct AccountsLogin : QObject, QVDealDataDelegate {
    QList<int> codes;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { codes.append(r.responsecode()); }
};

// Finds the first row with this code, or null when the list does not hold it yet. The waiting
// conditions look the row up again on each check, because a refresh can add the row first and fill
// its fields later.
const QVPositionModel* heldRow(const QVAccountsListView& list, const char* code)
{
    for (const QVPositionModel& r : list.chiCangInfo())
        if (r.stockCode() == QLatin1String(code))
            return &r;
    return nullptr;
}

// The position counts in the order of chiCangInfo(), which is what the tests hand to setSelectRow.
// It is -1 for an absent code, so the tests call it after rowsHold has seen the row.
int rowIndex(const QVAccountsListView& list, const char* code)
{
    for (int i = 0; i < list.chiCangInfo().size(); ++i)
        if (list.chiCangInfo().at(i).stockCode() == QLatin1String(code))
            return i;
    return -1;
}

// Gives a test a logged-in trade session on the local back end. SetUp fills process-wide
// singletons and hooks, the tests create lists with listOf and wait on them with rowsHold, and
// TearDown checks the requests made and puts the shared state back.
class AccountsLive : public qvtest::TradeBackendFixture {
protected:
    // Held by pointer because it can be built only once the base SetUp has the back end running,
    // and TearDown must release it before the base class takes that back end down.
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    QString sessionId() const override { return QStringLiteral("sid-accounts"); }
    // Filled by the showCondOrder hook from SetUp in place of a real window; its size tells a test
    // how often that window was asked for.
    QList<std::pair<QVStockItem, QVariantMap>> condOrders;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so without this
        // check the lines below would go on without a usable back end.
        if (HasFatalFailure())
            return;
        // The expected expiries hang on this day: seen from 16 December 2026, the month "2603" has
        // its next listing in March 2027, and the January 2027 option has not expired.
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T10:30:00+08:00")));
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        // The same session id and member number go into UserModel below, so the client and the
        // back end speak of one user.
        backend.control(QStringLiteral("/login/bind"),
                        {{QStringLiteral("sid"), sessionId()}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        auto& s = qv::TradeServices::current();
        s.hostUrl = [] { return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost")); };
        s.tradeHostUrl = [] { return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kTradeHost")); };
        UserModel::resetForTesting();
        UserModel& u = UserModel::currentUser();
        u.setSid(sessionId());
        u.setQvNo(QStringLiteral("80000001"));
        u.setStockAccount(QStringLiteral("60000001"));
        u.marketPermission().hkPermission = QStringLiteral("LV2");
        // Names the account for stored preferences. It is the stock account set above, and the
        // Connect notice's remembered codes are checked under it.
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        qv::accounts::resetUnitedBuyPowerGate();
        QVClientConfig::shareClientConfig().setValuesForKeysWithDictionary(
            QJsonObject{{QStringLiteral("holdingsRefreshInterval"), QStringLiteral("30")},
                        {QStringLiteral("HOLDINGS_REFRESH_INTERVAL_FUTURES"), QStringLiteral("30")}});
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
        QVAccountsServices::resetForTesting();
        // The hook captures this fixture, so it must be set after the reset above, which would
        // drop it, and be cleared again in TearDown before the fixture goes away.
        QVAccountsServices::current().showCondOrder = [this](const QVStockItem& stock, const QVariantMap& base) {
            condOrders.append({stock, base});
        };
        QVAccountsServices::current().record = [](const QString&) {};
        // Answers 1 at once, so an alert raised on the way cannot stop the test in a modal loop.
        QVAccountsServices::current().modalAlert = [](const QString&, const QString&, const QStringList&) { return 1; };

        // Declared before the facade that points to it, so it is destroyed after the facade. Both
        // are locals, which is why the wait for the answer has to end inside this function.
        AccountsLogin answer;
        QVTradeDataRequest facade;
        facade.setDealDataDelegate(&answer);
        facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword("246810"), QStringLiteral("K"),
                                   QStringLiteral("0"), QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return !answer.codes.isEmpty(); }));
        ASSERT_EQ(answer.codes.last(), 0);
    }

    void TearDown() override
    {
        // Runs before the launch object and the back end are released, while the back end can
        // still be asked about its requests.
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        QVAccountsServices::resetForTesting();
        UserModel::resetForTesting();
        QVPreferenceManager::resetForTesting();
        QVClientConfig::resetForTesting();
        // GoogleTest also calls TearDown after a fatal failure in SetUp, so the pointer may still
        // be null here; reset() accepts that.
        launch.reset();
        qvtest::TradeBackendFixture::TearDown();
    }

    // Makes a visible list for one trade type: the tests use 0 for Hong Kong, 1 for A shares, 2
    // for US and 3 for futures. The gate is replaced by one that lets the list through.
    std::unique_ptr<QVAccountsListView> listOf(int tradeType)
    {
        auto list = std::make_unique<QVAccountsListView>(tradeType, tradeType, false, QVariantMap{});
        list->setGate([](int) { return true; });
        list->resize(1100, 300);
        list->show();
        return list;
    }

    // Waits until the condition holds, asking for a refresh in each round where it does not and
    // giving that refresh a short time to land. The condition is tested first, so a list that
    // already fits costs no extra request. It can run many times and should therefore change
    // nothing.
    bool rowsHold(QVAccountsListView& list, const std::function<bool()>& done)
    {
        return waitFor([&] {
            if (done())
                return true;
            list.manualRefreshData();
            return QTest::qWaitFor(done, qvtest::deadlineMs(700));
        }, 20000);
    }
};

} // namespace

TEST_F(AccountsLive, RowsCarryTheRemindersFactsAndTheConnectNoticeShowsOnce)
{
    auto hk = listOf(0);
    ASSERT_TRUE(rowsHold(*hk, [&] { return heldRow(*hk, "13500.HK") && !heldRow(*hk, "13500.HK")->expireDate().isEmpty(); }));
    // The month its name carries ("2603"), in the year the warrant market lists the series in:
    // the first whose last trading day (30 March) follows the universe's day.
    EXPECT_EQ(heldRow(*hk, "13500.HK")->expireDate(), QStringLiteral("20270331")) << "the month its name carries";
    ASSERT_TRUE(heldRow(*hk, "00700.HK"));
    EXPECT_EQ(qv::positions::cell(*heldRow(*hk, "00700.HK"), "currentAmount", hk->cellContext()).text,
              QStringLiteral("1,000"));

    auto us = listOf(2);
    ASSERT_TRUE(rowsHold(*us, [&] {
        const QVPositionModel* o = heldRow(*us, "AAPL270115C185000");
        return o && !o->lastTradeDate().isEmpty();
    }));
    const QVPositionModel* option = heldRow(*us, "AAPL270115C185000");
    EXPECT_EQ(option->lastTradeDate(), QStringLiteral("20270115"));
    EXPECT_TRUE(option->settlementTypeIsAM()) << "the monthly series settles on the opening price";
    EXPECT_TRUE(qv::positions::cell(*option, "currentAmount", us->cellContext()).text.endsWith(QStringLiteral("张")));

    // The A share off the Connect list is announced once and remembered for the account.
    auto ashare = listOf(1);
    // Waits for the notice instead of the rows, since rows can be present before they have been
    // checked against the Connect list.
    ASSERT_TRUE(rowsHold(*ashare, [&] { return ashare->customAlertWC() != nullptr; }));
    const QVPositionModel* removed = heldRow(*ashare, "600900.SH");
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->hsgtFlag(), QStringLiteral("0"));
    // The second share is still on the list and serves as the counterexample: neither the notice
    // nor the stored codes may name it.
    EXPECT_EQ(heldRow(*ashare, "600519.SH")->hsgtFlag(), QStringLiteral("3"));
    QVCustomAlertWC* notice = ashare->customAlertWC();
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("交易提示"));
    EXPECT_TRUE(notice->messageTextView()->toPlainText().contains(QStringLiteral("600900")));
    EXPECT_FALSE(notice->messageTextView()->toPlainText().contains(QStringLiteral("600519")));
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey("QVhsgtFlagKey").toStringList(), QStringList{"600900.SH"});
    qvtest::saveShot(*notice, QStringLiteral("positions_connect_notice.png"));
    notice->okButton()->click();
    QTRY_VERIFY(!ashare->customAlertWC());
    // The next refreshes announce nothing again.
    QSignalSpy checked(&ashare->listModel(), &QVAccountsListModel::stockRowsChecked);
    // Two more completed checks give a repeated notice its chance to appear; without them the next
    // expectation could pass before any refresh had run.
    ASSERT_TRUE(rowsHold(*ashare, [&] { return checked.count() >= 2; }));
    EXPECT_FALSE(ashare->customAlertWC());
    // A list made later starts from the remembered codes.
    auto again = listOf(1);
    // Read without waiting, so the codes must come from the stored preference and not from a fresh
    // answer.
    EXPECT_EQ(again->codeArray(), QStringList{"600900.SH"});
}

TEST_F(AccountsLive, TakeProfitStopLossAfterTheDisclosure)
{
    auto us = listOf(2);
    // Waits for the data type too, because the row can appear before that detail has been filled
    // in.
    ASSERT_TRUE(rowsHold(*us, [&] { return heldRow(*us, "AAPL") && !heldRow(*us, "AAPL")->dataType().isEmpty(); }));
    // The menu action works on the selected row, so the selection has to come first.
    us->setSelectRow(rowIndex(*us, "AAPL"));
    // Not signed yet: the disclosure; confirming signs it (128) and opens the window.
    us->menuItemClickAction(4);
    ASSERT_TRUE(waitFor([&] { return us->riskGate() && us->riskGate()->sheetVisible(); }));
    EXPECT_TRUE(condOrders.isEmpty());
    us->riskGate()->sheetConfirmed();
    ASSERT_TRUE(waitFor([&] { return condOrders.size() == 1; }));
    EXPECT_EQ(condOrders.first().first.securityCode(), QStringLiteral("AAPL"));
    EXPECT_EQ(condOrders.first().second.value("orderType").toInt(), 2);
    EXPECT_EQ(condOrders.first().second.value("palceOrderType").toInt(), 0);
    EXPECT_EQ(condOrders.first().second.value("tradeType").toInt(), 2);
    // Signed: straight to the window, no sheet.
    us->riskGate()->sheet()->close();
    us->menuItemClickAction(4);
    ASSERT_TRUE(waitFor([&] { return condOrders.size() == 2; }));
    EXPECT_FALSE(us->riskGate()->sheetVisible());
}

TEST_F(AccountsLive, AFuturesRowClosesOutInTheFuturesForm)
{
    // Marks the futures account as logged in before the list is made; the reset of UserModel in
    // TearDown takes the mark away.
    UserModel::currentUser().setHasLoginStockSpAccount(true);
    auto sp = listOf(3);
    ASSERT_TRUE(rowsHold(*sp, [&] { return heldRow(*sp, "HHImain") != nullptr; }));
    EXPECT_EQ(sp->arrColumns()->size(), 15u);
    sp->setSelectRow(rowIndex(*sp, "HHImain"));
    QMenu* menu = sp->rightClickMenu();
    // Triggering a disabled QAction does nothing, so the enabled state is asserted first to make a
    // failure point to the menu and not to the missing window.
    ASSERT_TRUE(menu->actions().at(0)->isEnabled());
    menu->actions().at(0)->trigger();
    ASSERT_TRUE(sp->spChangeOrderWC() && sp->spChangeOrderWC()->isVisible());
    EXPECT_EQ(sp->spChangeOrderWC()->windowTitle(), QStringLiteral("平仓"));
    qvtest::saveShot(*sp, QStringLiteral("positions_futures.png"));
    sp->spChangeOrderWC()->close();
}

TEST_F(AccountsLive, TheSummaryOpensTheBackEndsPages)
{
    // The account pages are served and named in the remote configuration.
    for (const char* page : {"UnifiedPurchasingPowerSettings", "AC_COMMISSION", "AccountRiskLevel", "RISK_LEVEL_FUTURES"}) {
        const qvtest::HttpsAnswer answer =
            qvtest::BackendProcess::httpsGet(backend.httpsBaseUrl() + QStringLiteral("/pages/") + QLatin1String(page));
        EXPECT_EQ(answer.status, 200) << page;
    }
    std::unique_ptr<QVAccountInfoVC> hk(QVAccountInfoVC::createAccountBalanceWith(0, false, 0));
    hk->setGate([](int) { return true; });
    // Puts a plain widget in place of the page view; together with the next hook it lets the test
    // read the requested address without rendering a page.
    QVUnifyPurPowerWC::hooks().makePage = [](QWidget* parent) { return new QWidget(parent); };
    QStringList loaded;
    // The hook keeps a reference to a local list, so the hooks are reset at the end of the test,
    // before that list disappears.
    QVUnifyPurPowerWC::hooks().loadPage = [&loaded](QWidget*, const QString& address) { loaded << address; };
    QVClientConfig::shareClientConfig().urls().setValueForKey(
        QJsonValue(backend.httpsBaseUrl() + QStringLiteral("/pages/AccountRiskLevel")), QStringLiteral("AccountRiskLevel"));
    hk->show();
    // The risk level page is opened after the summary has its trade model, so the test does not
    // run ahead of the account data.
    ASSERT_TRUE(waitFor([&] { return hk->infoViewModel().tradeModel() != nullptr; }, 15000));
    hk->createAccountRiskLevelWC();
    ASSERT_EQ(loaded.size(), 1);
    // The configured address has no query; the account type is added on opening, and for the
    // summary of trade type 0 it is K.
    EXPECT_EQ(loaded.first(), backend.httpsBaseUrl() + QStringLiteral("/pages/AccountRiskLevel?fromType=K"));
    hk->unifyPurPowerWC()->close();
    QVUnifyPurPowerWC::resetHooksForTesting();
}
