// The new-stock analyzer page against the local back end on the eve of a listing: the first
// screening fills the count label, the rows on screen and the distribution chart; a header
// click re-sorts on the server; a condition narrows the result; the 3-second ticks refresh the rows
// on screen. Every request stays within its budget and is answered.
#include "analysis/ipo/analyzer/QVNewStockAnalyzerChartVc.h"
#include "analysis/ipo/analyzer/QVNewStockAnalyzerChartView.h"
#include "analysis/ipo/analyzer/QVNewStockAnalyzerListVc.h"
#include "analysis/ipo/analyzer/QVNewStockAnalyzerMiddleVc.h"
#include "analysis/ipo/analyzer/QVNewStockAnalyzerVc.h"
#include "analysis/model/ipo/QVNewStockAnalyzerPageState.h"

#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "ui/grid/QVTableGrid.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

class NewStockAnalyzerPageLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        QVTimestamper::resetForTesting();
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T17:00:00+08:00"),
                                   QStringLiteral("--clock-speed"), QStringLiteral("4")}))
            << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        connectSockets();
        QVPreferenceManager::removePreferenceValueByKey(QVNewStockAnalyzerPageState::kListTypeKey);
    }
    void TearDown() override
    {
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        membertest::BackendFixture::TearDown();
        QVTimestamper::resetForTesting();
    }
};

} // namespace

TEST_F(NewStockAnalyzerPageLive, OpeningScreensEveryPastIpoAndFillsTheRowsOnScreen)
{
    QVNewStockAnalyzerVc page;
    page.resize(1400, 420);
    page.show();
    QVNewStockAnalyzerListVc* list = page.middleVc()->listVc();
    QVNewStockAnalyzerChartVc* chart = page.middleVc()->chartVc();
    ASSERT_TRUE(membertest::waitFor([&] {
        return list->data().count() > 0 && chart->distribution().hasBuckets()
               && !list->cellAt(2, 0).text.isEmpty() && list->cellAt(2, 0).text != u"--";
    }));
    const qint64 total = list->data().count();
    EXPECT_EQ(page.countText(), QStringLiteral("共有%1只股票满足筛选条件").arg(total));
    qint64 bucketed = 0;
    for (const auto& b : chart->distribution().dataArray())
        bucketed += b->count;
    EXPECT_EQ(bucketed, total);
    EXPECT_EQ(chart->chartView()->barCount(), chart->distribution().dataArray().size());
    // Rows off screen have no figures yet.
    const qint64 grey = list->columnIdentifiers().indexOf(QStringLiteral("preIpoHighLowLimited"));
    const qint64 lastRow = list->tableGrid()->numberOfRows() - 1;
    ASSERT_GT(lastRow, 10);
    EXPECT_EQ(list->cellAt(grey, lastRow).text, u"--");

    // The first-day change column, highest first, from the server.
    const qint64 closeChg = list->columnIdentifiers().indexOf(QStringLiteral("closeChg"));
    list->tableGrid()->sortedTableGridForColumn(closeChg);
    ASSERT_TRUE(membertest::waitFor([&] {
        const QString top = list->cellAt(closeChg, 0).text;
        const QString next = list->cellAt(closeChg, 1).text;
        return top != u"--" && next != u"--" && top.toDouble() >= next.toDouble() && list->sortKey() == u"closeChg";
    }));
    const double top = list->cellAt(closeChg, 0).text.toDouble();
    for (qint64 r = 1; r < 8; ++r)
        EXPECT_LE(list->cellAt(closeChg, r).text.toDouble(), top + 1e-9) << r;

    // The main board only: fewer matches, the board's column added in the result set.
    QVStrategyDropDrowMenuView* board = page.leftMenuVc()->dropViews().at(0);
    board->updateSelectItem(board->menuItems().at(1));
    page.leftMenuVc()->dropMenuViewItemClickWithDropMenuViewSelectItem(board, board->menuItems().at(1));
    ASSERT_TRUE(membertest::waitFor([&] { return page.countText() != QStringLiteral("共有%1只股票满足筛选条件").arg(total); }));
    EXPECT_TRUE(list->columnIdentifiers().contains(QStringLiteral("marketCode")));
    EXPECT_LT(list->data().count(), total);

    // A few ticks in a trading session refresh the rows on screen (the session is taken as open:
    // the member's clock here has no trading calendar).
    list->setTradingTimeCheck([](bool) { return true; });
    const int details = qvtest::requestsSinceStart(backend, HqQueryNewIpoPickResultDetailRequestMsgType);
    for (int i = 0; i < 3; ++i)
        page.threeSecondRefreshEvent();
    ASSERT_TRUE(membertest::waitFor([&] {
        return qvtest::requestsSinceStart(backend, HqQueryNewIpoPickResultDetailRequestMsgType) >= details + 3;
    }));
}
