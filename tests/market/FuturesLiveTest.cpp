// The futures screens over the local back end: the detail page's contract information view asks
// for a Hong Kong contract's terms and shows it, and the Hong Kong futures page lists the
// main contracts, then the months of the main contract chosen in the upper list; every request
// is answered and within its budget.
#include "chart/model/ChartHelperServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "market/futures/QVFuturesInfoView.h"
#include "market/home/QVFuturesController.h"
#include "models/market/QVMarketListBlinkModel.h"
#include "net/socket/QVSocketManager.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendSockets.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TestEnvironment.h"
#include "ui/controls/QVLabel.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test runs the real widgets against its own back end process. SetUp starts the process,
// registers a session, points the socket manager at it under the same session id and waits for
// both connections; a test then drives a screen and polls its labels or rows with waitFor, because
// answers arrive through the event loop. TearDown checks the request budget, cuts the sockets and
// resets the user's permissions, which belong to a shared user object and would otherwise reach
// the next test.
class FuturesLive : public ::testing::Test {
protected:
    qvtest::BackendProcess backend;
    QVSocketManager* sockets = nullptr;

    void SetUp() override
    {
        // A fatal failure here leaves SetUp at once and the test body is skipped, but TearDown
        // still runs, so sockets can still be null there.
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        const QString sid = QStringLiteral("sid-live-futures");
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        sockets = &qvtest::pointSocketsAt(backend, sid);
        sockets->buildSocketConnect();
        // Both connections have to be ready before a screen is opened. The wait keeps processing
        // events, which the sockets need in order to connect.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sockets->ptInited() && sockets->hqInited(); }, qvtest::deadlineMs(15000)));
        // p is a reference, so the two assignments below change the current user's permissions
        // directly.
        QVMarketPermission& p = UserModel::currentUser().marketPermission();
        p.hkPermission = QStringLiteral("LV2");
        p.hkFuturesPermission = true;
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000062"); });
    }
    void TearDown() override
    {
        // This runs first, while the process is still up: backend is a member and is destroyed
        // after TearDown returns.
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        if (sockets)
            sockets->cutOffSocket();
        UserModel::currentUser().marketPermission() = QVMarketPermission();
    }
    // Returns as soon as done() is true and false at the deadline, so callers wrap it in
    // ASSERT_TRUE to stop before they read data that did not come.
    static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, qvtest::deadlineMs(15000)); }
};

// Returns the codes in row order and skips rows that are null or have no stock. An empty result
// therefore also means "nothing loaded yet", which is how the waits below use it.
QStringList codesOf(const QVBaseMarketListVC& list)
{
    QStringList out;
    for (const auto& row : list.listModel().dataArrM())
        if (row && row->stockModel())
            out << row->stockModel()->securityCode();
    return out;
}

} // namespace

TEST_F(FuturesLive, ContractSpecificationOfTheDetailPage)
{
    QVFuturesInfoView view;
    view.resize(300, 323);
    view.show();
    // The spot month the back end lists on its market's day.
    const QString month = backend.frontFuturesMonth(QStringLiteral("HSImain"));
    ASSERT_FALSE(month.isEmpty());
    view.resetWithStock(QVStockItem::itemWithCode(month, QStringLiteral("恒指期货"), QStringLiteral("10009")));
    ASSERT_TRUE(waitFor([&] { return view.hasLoadedData(); }));
    // Labels are addressed by row index: 2 is the expiry date, 3 the first notice day, 5 the
    // exchange, 8 the currency and 12 the trading hours.
    EXPECT_EQ(view.valueLabel(5)->text(), QStringLiteral("香港期货交易所"));
    EXPECT_EQ(view.valueLabel(8)->text(), QStringLiteral("HKD"));
    EXPECT_NE(view.valueLabel(2)->text(), QStringLiteral("--"));
    // The separator appears when the hours hold more than one session, so this needs a contract
    // with at least two.
    EXPECT_TRUE(view.valueLabel(12)->text().contains(QStringLiteral(" | ")));
    EXPECT_TRUE(view.valueLabel(3)->isHidden()); // cash settled: no first notice day
    EXPECT_TRUE(view.exchangeSpecUrl().contains(QStringLiteral("/pages/futuresSpec?code=HSI")));
    // Loaded: the page's refreshes ask nothing more.
    view.resetWithStock(view.stockItem());
    view.resetWithStock(view.stockItem());
}

TEST_F(FuturesLive, HongKongFuturesPageListsMainContractsThenTheirMonths)
{
    std::unique_ptr<QVFuturesController> page(QVFuturesController::futuresVcWithType(1));
    page->resize(900, 600);
    page->show();
    // Both lists belong to the page, so these plain pointers are good for as long as page lives.
    QVBaseMarketListVC* mains = page->mainContractVc()->tableVc();
    QVBaseMarketListVC* months = page->futuresContractVc()->tableVc();
    ASSERT_TRUE(waitFor([&] { return !codesOf(*mains).isEmpty(); }));
    for (const QString& code : codesOf(*mains))
        EXPECT_TRUE(code.endsWith(u"main")) << code.toStdString();
    // No event is processed between the wait above and this line, and no main contract has been
    // chosen yet.
    EXPECT_TRUE(codesOf(*months).isEmpty());
    // The upper list's choice lists that contract's months below.
    const auto hsi = mains->listModel().dataArrM().first()->stockModel();
    // Calls the delegate method with the upper list as its source, as a chosen row does, so no
    // mouse event is needed.
    page->selectChangedWithVc(page->mainContractVc(), hsi);
    ASSERT_TRUE(waitFor([&] { return !codesOf(*months).isEmpty(); }));
    // Cuts the four letters of "main": "HSImain" gives "HSI", which "HSI2601" starts with.
    // "HSImain" would pass that test too, hence the second check in the loop.
    const QString instrument = hsi->securityCode().chopped(4);
    for (const QString& code : codesOf(*months)) {
        EXPECT_TRUE(code.startsWith(instrument)) << code.toStdString();
        EXPECT_FALSE(code.endsWith(u"main")) << code.toStdString();
    }
    // A few ticks of the page's refresh stay within the lists' budget.
    for (int i = 0; i < 4; ++i)
        page->threeSecondRereshEvent();
}

TEST_F(FuturesLive, UsFuturesPricesCarryTheirContractsDecimals)
{
    // The decimals of each contract's tick (ES and NQ trade in quarters, YM in whole points, the
    // euro in 0.00005 ...).
    const QHash<QString, int> decimals{{QStringLiteral("ES"), 2}, {QStringLiteral("NQ"), 2}, {QStringLiteral("YM"), 0},
                                       {QStringLiteral("CL"), 2}, {QStringLiteral("NG"), 3}, {QStringLiteral("GC"), 1},
                                       {QStringLiteral("SI"), 3}, {QStringLiteral("HG"), 4}, {QStringLiteral("ZC"), 2},
                                       {QStringLiteral("ZS"), 2}, {QStringLiteral("ZN"), 3}, {QStringLiteral("6E"), 5}};
    // The terminal's price formatting, as the application installs it.
    qv::installChartHelperServices();
    std::unique_ptr<QVFuturesController> page(QVFuturesController::futuresVcWithType(0));
    page->resize(1200, 600);
    page->show();
    QVBaseMarketListVC* mains = page->mainContractVc()->tableVc();
    // False while there are fewer than the 12 rows of the table or while a row has no last price,
    // so the comparison below does not start on a half-filled list.
    const auto priced = [&] {
        const auto& rows = mains->listModel().dataArrM();
        if (rows.size() < decimals.size())
            return false;
        for (const auto& row : rows)
            if (!row || !row->stockModel() || row->stockModel()->lastPrice().isEmpty())
                return false;
        return true;
    };
    ASSERT_TRUE(waitFor(priced)) << codesOf(*mains).join(u' ').toStdString();
    // Counts the characters after the first point: "4500.25" has 7 characters with the point at
    // index 4, which gives 2. A text without a point gives 0, as YM expects.
    const auto decimalsOf = [](const QString& text) {
        const qsizetype dot = text.indexOf(u'.');
        return dot < 0 ? 0 : int(text.size() - dot - 1);
    };
    QSet<QString> seen;
    for (const auto& row : mains->listModel().dataArrM()) {
        const auto stock = row->stockModel();
        const QString instrument = stock->securityCode().chopped(4);
        // An instrument that is not in the table has to stop the test here, since value() would
        // return 0 for it and look like a real expectation.
        ASSERT_TRUE(decimals.contains(instrument)) << stock->securityCode().toStdString();
        seen << instrument;
        const int n = decimals.value(instrument);
        for (const auto& [field, text] : {std::pair{"lastPrice", stock->lastPrice()}, std::pair{"openPrice", stock->openPrice()},
                                          std::pair{"bidPrice", stock->bidPrice()}, std::pair{"askPrice", stock->askPrice()},
                                          std::pair{"highAndLow", stock->highAndLow()}}) {
            // A field without a quote has no decimals to count; "--" would count as 0 and fail for
            // every contract but YM.
            if (text.isEmpty() || text == u"--")
                continue;
            EXPECT_EQ(decimalsOf(text), n) << stock->securityCode().toStdString() << " " << field << " " << text.toStdString();
        }
    }
    // Each row was found in the table and the set drops duplicates, so equal sizes mean that every
    // instrument of the table was listed at least once.
    EXPECT_EQ(seen.size(), decimals.size());
}
