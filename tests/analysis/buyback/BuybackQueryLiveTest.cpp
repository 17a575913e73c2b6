// The buyback query page against the local back end: the hub's trade dates fill the market list
// and the statistics chart (both lines), and a jump to one company fills the company table, its
// price line and its buyback circles, all inside the request budgets.
#include "analysis/buyback/QVRepoHistoryChartView.h"
#include "analysis/buyback/QVRepoHistoryViewController.h"
#include "analysis/buyback/QVRepoSearchViewController.h"
#include "analysis/buyback/QVRepurchaseStatisticsChartView.h"
#include "analysis/buyback/QVRopoQueryViewController.h"
#include "data/prefs/QVPreferenceManager.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "ui/grid/QVTableGrid.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// Runs the whole page over real sockets against a started back end, so each step has to wait for
// its answers instead of feeding them in.
class BuybackQueryLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        // The clock is set to the newest trade date given to the page below, so the back end's
        // today and the page's range agree. A failed start skips the test body, but TearDown still
        // runs.
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T14:00:00+08:00")}))
            << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        connectSockets();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000178"); });
        // A scope stored by an earlier run would open the page on that company instead of the
        // market.
        QVPreferenceManager::removePreferenceValueByKey(QStringLiteral("kAnalyzeSearchHistoryPreferenceKey"));
    }
    void TearDown() override
    {
        // Asked before the base class tears down, and just when the back end came up: no socket
        // request may be left unhandled.
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        QVPreferenceManager::removePreferenceValueByKey(QStringLiteral("kAnalyzeSearchHistoryPreferenceKey"));
        membertest::BackendFixture::TearDown();
    }
};

} // namespace

TEST_F(BuybackQueryLive, MarketThenOneCompany)
{
    QVRopoQueryViewController page;
    page.resize(1200, 800);
    // Newest first; 12 and 13 December 2026 are a weekend.
    page.setDateArray({"2026/12/16", "2026/12/15", "2026/12/14", "2026/12/11", "2026/12/10"});
    QVRepoSearchViewController* list = page.repoSearchVc();
    ASSERT_TRUE(membertest::waitFor([&] { return list->tableView()->numberOfRows() > 0; }));
    for (const QVRepoModel& r : list->listModel().dataArray()) {
        EXPECT_FALSE(r.securityCode().isEmpty());
        // No row may be older than the last of the five dates. An unreadable date fails as well,
        // since an invalid QDate sorts before a valid one.
        EXPECT_GE(QDate::fromString(r.repoDate(), Qt::ISODate), QDate(2026, 12, 10));
    }
    QVRepurchaseStatisticsChartView* stats = page.historyVc()->staticsChartView();
    // The two lines come from separate requests that may be answered in either order.
    ASSERT_TRUE(membertest::waitFor([&] { return stats->repoModel() && stats->priceModel(); }));
    EXPECT_EQ(stats->startDate(), QDate(2009, 1, 1));

    // A company from the market list has a buyback within the last five trade dates, so the longer
    // range below cannot come back empty for it.
    const QString code = list->listModel().dataArray().first().securityCode();
    const QVStockItem company = QVStockItem::itemWithCode(code + QStringLiteral(".HK"), QString(), QStringLiteral("10000"));
    page.selectRepoSearchModuleWithStockItem(company, QDate(2024, 1, 1), QDate(2026, 12, 16));
    // Both conditions are needed: rows alone could be those of the market list, and the scope
    // alone can change before the answer arrives.
    ASSERT_TRUE(membertest::waitFor([&] {
        return list->currentSelectType() == 1 && list->tableView()->numberOfRows() > 0;
    }));
    EXPECT_EQ(list->columnModels()->size(), 8u);
    QVRepoHistoryChartView* chart = page.historyVc()->historyChartView();
    ASSERT_TRUE(membertest::waitFor([&] { return chart->priceModel() && !chart->repoModelArray().isEmpty(); }));
    // The range covers nearly three years, roughly 770 weekdays, so 100 is a loose lower bound
    // that does not depend on the exact holidays.
    EXPECT_GT(chart->pointArray().size(), 100);
    EXPECT_FALSE(chart->repoPointArray().isEmpty()) << "buyback days fall on trading days";
}
