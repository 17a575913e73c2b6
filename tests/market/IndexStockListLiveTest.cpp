// The order-book tab's related lists over the local back end, in both skins: an index lists its
// constituents (10019) and a US stock its same-industry ranking (57), the next page at the end,
// the loaded rows' quotes (66) answered and applied, change colours and the chosen row on screen.
#include "core/common/TextNumber.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/sectors/IndexStockList.h"
#include "net/socket/QVIPItem.h"
#include "net/socket/QVSocketManager.h"
#include "quote/QVFundInflowVC.h"
#include "tests/market/LiveListFixture.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "ui/grid/QVTableGrid.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

class IndexStockListLive : public LiveListFixture {
protected:
    void SetUp() override
    {
        connectSession(QStringLiteral("sid-live-constituents"));
        if (HasFatalFailure())
            return;
        qv::installEntitlementProviders();
        QVMarketPermission& p = UserModel::currentUser().marketPermission();
        p.hkPermission = QStringLiteral("LV2");
        p.displayUSMarket = true;
        p.usHqPermission = 101;
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000061"); });
        switchToSkin();
    }
};

QColor liveColour(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

TEST_P(IndexStockListLive, ConstituentsAndSameIndustryOnTheOrderBookTab)
{
    QVFundInflowVC host;
    host.resize(404, 900);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QVStockItem index = QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QString(), QStringLiteral("10001"));
    host.refreshFundInflowDataWithStock(&index, true);
    auto* list = qobject_cast<IndexStockList*>(host.indexStockListView());
    ASSERT_NE(list, nullptr) << "the order-book tab of an index holds its constituent list";
    ASSERT_EQ(list->listType(), 0);
    QVIndexStockListModel& model = list->model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.dataArray().size() >= 5; }, qvtest::deadlineMs(15000)));
    // The server's order: change descending, every row a Hong Kong stock with a market value.
    QList<double> changes;
    for (const auto& row : model.dataArray()) {
        changes << qv::textDoubleValue(row.stockModel->highAndLowLimited());
        EXPECT_TRUE(row.stockModel->securityCode().endsWith(QStringLiteral(".HK")));
        EXPECT_FALSE(row.stockModel->totalMarketCap().isEmpty());
    }
    EXPECT_TRUE(std::is_sorted(changes.rbegin(), changes.rend()));
    const qsizetype loaded = model.dataArray().size();

    // The next page at the end asks the offset of the rows held.
    int applied = model.answersApplied();
    model.scrollEnded(true);
    EXPECT_EQ(model.lastReqOffset(), int(loaded));
    // The loaded rows' quotes: the back end reads the codes list and answers them.
    model.setTradingNow([](const QVStockItem&) { return true; });
    applied = model.answersApplied();
    host.refreshFundInflowDataWithStock(&index, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.answersApplied() > applied; }, qvtest::deadlineMs(10000)))
        << "the loaded rows' quote request was not answered";
    EXPECT_EQ(requestsSinceStart(backend, 10019), 2);
    EXPECT_EQ(model.dataArray().size(), loaded);

    // On screen: the change colours, and the chosen row.
    list->tableView()->setSelectedRowIndexes({1});
    QTest::qWait(0);
    const QImage shot = qvtest::saveShot(*list, QStringLiteral("index_stock_list_skin%1.png").arg(GetParam()));
    const int percent = list->columnOf(QStringLiteral("percent"));
    bool sawChange = false;
    for (qint64 r = 0; r < std::min<qsizetype>(loaded, 8) && !sawChange; ++r) {
        const double change = qv::textDoubleValue(model.dataArray().at(r).stockModel->highAndLowLimited());
        if (change == 0)
            continue;
        const QRectF f = list->tableView()->frameOfCellAtColumn(percent, r);
        const QRect area(list->tableView()->mapTo(list, f.topLeft().toPoint()), f.size().toSize());
        sawChange = qvtest::hasColor(shot, area, liveColour(change > 0 ? "kTheme_main_rise" : "kTheme_main_fall"), 60);
    }
    EXPECT_TRUE(sawChange) << "no change drawn in its sign's colour";
    const QRectF chosen = list->tableView()->frameOfCellAtColumn(1, 1);
    const QRect chosenArea(list->tableView()->mapTo(list, chosen.topLeft().toPoint()), chosen.size().toSize());
    EXPECT_TRUE(qvtest::hasColor(shot, chosenArea, liveColour("kTheme_grid_selected"), 8));

    // A US stock: its same-industry ranking.
    const QVStockItem apple = QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000"));
    host.refreshFundInflowDataWithStock(&apple, true);
    auto* industry = qobject_cast<IndexStockList*>(host.indexStockListView());
    ASSERT_NE(industry, nullptr);
    ASSERT_EQ(industry->listType(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !industry->model().dataArray().isEmpty(); }, qvtest::deadlineMs(15000)));
    bool holdsItself = false;
    for (const auto& row : industry->model().dataArray())
        holdsItself = holdsItself || row.stockModel->securityCode() == u"AAPL";
    EXPECT_TRUE(holdsItself) << "the industry's ranking holds the stock itself";
    qvtest::saveShot(*industry, QStringLiteral("same_industry_list_skin%1.png").arg(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(BothSkins, IndexStockListLive, ::testing::Values(0, 1));
