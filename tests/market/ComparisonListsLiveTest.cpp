// The Hong Kong page's AH and ADR tabs over the local back end, in both skins: the back end's
// pairs listed with their premiums, the next page asked at the end, a header sort answered in
// the server's order, a refresh taking moved figures, and the frozen columns and a premium cell
// on screen.
#include "core/common/TextNumber.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/home/QVHKMarket.h"
#include "market/sectors/QVComparisonListVC.h"
#include "net/socket/QVIPItem.h"
#include "net/socket/QVSocketManager.h"
#include "tests/market/LiveListFixture.h"
#include "tests/support/TradingSession.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "ui/grid/QVTableGrid.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

class ComparisonListsLive : public LiveListFixture {
protected:
    void SetUp() override
    {
        connectSession(QStringLiteral("sid-live-comparison"));
        if (HasFatalFailure())
            return;
        setHkLevel("LV2");
        UserModel::currentUser().marketPermission().ASharePermission = true;
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000041"); });
        switchToSkin();
    }
};

QColor liveSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

int columnOf(const QVComparisonListVC& vc, const char* identifier)
{
    const auto& columns = *vc.arrColumns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i]->identifier() == QLatin1String(identifier))
            return int(i);
    return -1;
}

QList<double> figures(const QVComparisonListData& data, const char* key)
{
    QList<double> out;
    for (qint64 r = 0; r < data.dataArrM().size(); ++r)
        out << qv::textDoubleValue(data.recordAt(r)->value(QString::fromLatin1(key)));
    return out;
}

} // namespace

TEST_P(ComparisonListsLive, AHAndADRTabsListPageSortAndRefreshLive)
{
    QVHKMarket page;
    page.setupMenuView();
    page.resize(1300, 560);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    // ---- AH
    ASSERT_GE(page.positionOfType(1006), 0);
    page.marketTabView()->selectTabAtIndex(page.positionOfType(1006));
    QVAHMarketVC* ah = page.marketAHVc();
    ASSERT_EQ(page.currentPageView(), ah);
    QVComparisonListData& ahData = ah->data();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ahData.dataArrM().size() >= 5; }, qvtest::deadlineMs(15000)));
    const qint64 pairs = ahData.dataArrM().size();
    for (qint64 r = 0; r < pairs; ++r) {
        const auto& row = static_cast<const QVMarketAHListModel&>(*ahData.recordAt(r));
        EXPECT_TRUE(row.hkSecurityCode().endsWith(QStringLiteral(".HK")));
        EXPECT_TRUE(row.ashareSecurityCode().endsWith(QStringLiteral(".SH")) ||
                    row.ashareSecurityCode().endsWith(QStringLiteral(".SZ")));
        EXPECT_FALSE(row.hkSecurityName().isEmpty());
        EXPECT_FALSE(row.value(QStringLiteral("premiumLimited")).isEmpty());
    }
    // A rise reads with its "+" (the lists show the server's texts as they are), a fall or no
    // move without one.
    for (qint64 r = 0; r < pairs; ++r)
        for (const char* key : {"hkHighAndLow", "hkHighAndLowLimited", "ashareHighAndLow", "ashareHighAndLowLimited"}) {
            const QString text = ahData.recordAt(r)->value(QString::fromLatin1(key));
            EXPECT_EQ(text.startsWith(u'+'), qv::textDoubleValue(text) > 0) << key << " " << text.toStdString();
        }
    const int hkChange = columnOf(*ah, "hkHighAndLow");
    EXPECT_EQ(ah->cellText(hkChange, 0).toString(), ahData.recordAt(0)->value(QStringLiteral("hkHighAndLow")));
    // The server's default order: H change percent descending.
    QList<double> changes = figures(ahData, "hkHighAndLowLimited");
    EXPECT_TRUE(std::is_sorted(changes.rbegin(), changes.rend()));
    EXPECT_EQ(ahData.selectedRowIndexes(), QList<qint64>{0});
    // The end of the list asks the next page, which is empty and keeps the offset.
    int taken = ahData.answersTaken();
    ahData.scrollEndedWithDistanceToBottom(0);
    const QString pageId = ahData.lastPageRequestId();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ahData.answersTaken() > taken; }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(ahData.pbOffset(), QString::number(pairs));
    EXPECT_EQ(ahData.dataArrM().size(), pairs);

    // A header sort on the premium: the server's order, row 0 chosen again.
    ah->tableGrid()->sortedTableGridForColumn(columnOf(*ah, "premiumLimited"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ahData.lastPageRequestId() != pageId && !ahData.isFirstIn(); }, qvtest::deadlineMs(10000)));
    const QList<double> premiums = figures(ahData, "premiumLimited");
    EXPECT_TRUE(std::is_sorted(premiums.rbegin(), premiums.rend()));
    // Refreshes take the moving market's figures (kept trading: a starved run may have spent the
    // fast morning by now).
    qvtest::HongKongTradingKept trading(backend);
    const QString before = ahData.recordAt(0)->value(QStringLiteral("hkLastPrice")) +
                           ahData.recordAt(1)->value(QStringLiteral("hkLastPrice"));
    // The refreshes come at the main timer's pace: the timer's own answer when it ticks, else one
    // asked by hand after a tick's time, so the list never asks faster than on screen.
    bool moved = false;
    for (int i = 0; i < 20 && !moved; ++i) {
        trading();
        taken = ahData.answersTaken();
        if (!QTest::qWaitFor([&] { return ahData.answersTaken() > taken; }, qvtest::deadlineMs(3500))) {
            ahData.refreshList();
            ASSERT_TRUE(QTest::qWaitFor([&] { return ahData.answersTaken() > taken; }, qvtest::deadlineMs(10000)));
        }
        moved = ahData.recordAt(0)->value(QStringLiteral("hkLastPrice")) +
                    ahData.recordAt(1)->value(QStringLiteral("hkLastPrice")) !=
                before;
    }
    EXPECT_TRUE(moved) << "twenty refreshes brought no moved price";

    // On screen: the premium cell in the main text colour, the frozen name column stays put when
    // the grid scrolls sideways.
    QVTableGrid* grid = ah->tableGrid();
    const int premium = columnOf(*ah, "premiumLimited");
    const QRectF premiumCell = grid->frameOfCellAtColumn(premium, 0);
    const QImage shot = qvtest::saveShot(page, QStringLiteral("comparison_ah_skin%1.png").arg(GetParam()));
    const QRect premiumArea(grid->mapTo(&page, premiumCell.topLeft().toPoint()), premiumCell.size().toSize());
    EXPECT_TRUE(qvtest::hasColor(shot, premiumArea, ah->txtColor(), 60));
    const int name = columnOf(*ah, "hkSecurityName");
    const double nameLeft = grid->frameOfCellAtColumn(name, 0).left();
    const double lastLeft = grid->frameOfCellAtColumn(columnOf(*ah, "ashareTurnOverRatio"), 0).left();
    grid->setHeaderOffsetX(300);
    EXPECT_EQ(grid->frameOfCellAtColumn(name, 0).left(), nameLeft);
    EXPECT_LT(grid->frameOfCellAtColumn(columnOf(*ah, "ashareTurnOverRatio"), 0).left(), lastLeft);
    const QImage scrolled = qvtest::saveShot(page, QStringLiteral("comparison_ah_scrolled_skin%1.png").arg(GetParam()));
    const QRectF nameCell = grid->frameOfCellAtColumn(name, 0);
    const QRect nameArea(grid->mapTo(&page, nameCell.topLeft().toPoint()), nameCell.size().toSize());
    // Row 0 is selected: its frozen name cell lies on the selection colour.
    EXPECT_TRUE(qvtest::hasColor(scrolled, nameArea, liveSkin("kTheme_grid_selected"), 8));
    grid->setHeaderOffsetX(0);

    // ---- ADR
    page.marketTabView()->selectTabAtIndex(page.positionOfType(1007));
    QVADRMarketViewController* adr = page.marketADRVc();
    ASSERT_EQ(page.currentPageView(), adr);
    QVComparisonListData& adrData = adr->data();
    ASSERT_TRUE(QTest::qWaitFor([&] { return adrData.dataArrM().size() >= 5; }, qvtest::deadlineMs(15000)));
    for (qint64 r = 0; r < adrData.dataArrM().size(); ++r) {
        const auto& row = static_cast<const QVMarketADRModel&>(*adrData.recordAt(r));
        EXPECT_FALSE(row.usSecurityCode().isEmpty());
        EXPECT_GT(qv::textDoubleValue(row.value(QStringLiteral("exchangePrice"))), 0);
        EXPECT_TRUE(row.value(QStringLiteral("hkTotalMarketCap")).endsWith(QStringLiteral("亿")));
        // A converted ADR within a few per cent of its Hong Kong share.
        EXPECT_LT(std::abs(qv::textDoubleValue(row.value(QStringLiteral("highAndLowLimitedToHk")))), 25.0);
    }
    for (qint64 r = 0; r < adrData.dataArrM().size(); ++r)
        for (const char* key : {"hkHighAndLow", "hkHighAndLowLimited", "usHighAndLow", "usHighAndLowLimited"}) {
            const QString text = adrData.recordAt(r)->value(QString::fromLatin1(key));
            EXPECT_EQ(text.startsWith(u'+'), qv::textDoubleValue(text) > 0) << key << " " << text.toStdString();
        }
    // Its first page selects its first row (the right-hand panel follows this list, not the AH one).
    EXPECT_EQ(adrData.selectedRowIndexes(), QList<qint64>{0});
    adr->tableGrid()->sortedTableGridForColumn(columnOf(*adr, "exchangeRate"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return adrData.effectiveKey() == u"exchangeRate" && !adrData.isFirstIn(); }, qvtest::deadlineMs(10000)));
    const QList<double> rates = figures(adrData, "exchangeRate");
    EXPECT_TRUE(std::is_sorted(rates.rbegin(), rates.rend()));
    // The visible rows' refresh keeps the server's order under the client sort.
    taken = adrData.answersTaken();
    adrData.refreshList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return adrData.answersTaken() > taken; }, qvtest::deadlineMs(10000)));
    const QList<double> refreshed = figures(adrData, "exchangeRate");
    EXPECT_TRUE(std::is_sorted(refreshed.rbegin(), refreshed.rend()));
    const int rate = columnOf(*adr, "exchangeRate");
    adr->tableGrid()->scrollColumnToVisible(rate);
    EXPECT_EQ(adr->cellText(rate, 0).toString(), QString::number(rates.first(), 'f', 2));
    const QImage adrShot = qvtest::saveShot(page, QStringLiteral("comparison_adr_skin%1.png").arg(GetParam()));
    const QRectF rateCell = adr->tableGrid()->frameOfCellAtColumn(rate, 1);
    const QRect rateArea(adr->tableGrid()->mapTo(&page, rateCell.topLeft().toPoint()), rateCell.size().toSize());
    const QString usChange = adrData.recordAt(1)->value(QStringLiteral("usHighAndLow"));
    const int sign = qv::comparison::signOf(usChange);
    EXPECT_TRUE(qvtest::hasColor(adrShot, rateArea,
                                 liveSkin(sign > 0 ? "kTheme_main_rise" : sign < 0 ? "kTheme_main_fall" : "kTheme_main_stop"),
                                 60));
    page.hide();
}

INSTANTIATE_TEST_SUITE_P(BothSkins, ComparisonListsLive, ::testing::Values(0, 1));
