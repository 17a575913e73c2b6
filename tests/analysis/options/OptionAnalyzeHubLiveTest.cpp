// The option analysis hub against the back end, the road a user takes: the combination tab on
// AAPL loads its chain with every expiry as a section, a long call of the first expiry and a
// short put of the second picked on their ask and bid reach the table,
// the parameter answer fills the legs and the figures, the position reaches the right-hand
// profit panel, and the page draws in both skins (screenshots kept with QV_TEST_SHOTS_DIR).
#include "analysis/options/chain/QVUsOptionChainVc.h"
#include "analysis/options/combination/QVOptionCombinAnalysisVc.h"
#include "analysis/options/combination/QVOptionCombinCaculateVc.h"
#include "analysis/options/hub/QVOptionAnalyzeVc.h"
#include "analysis/options/profit/QVOptProfitAnalyzeVc.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/satellite/QVMarketSatelliteInfoView.h"
#include "chart/QVRealTimePriceView.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/section/QVSectionTableColumn.h"
#include "ui/section/QVSectionTableContentView.h"
#include "ui/section/QVSectionTableViewSectionHeader.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

namespace optionanalyzehublivetest {

using membertest::waitFor;

class OptionAnalyzeHubLive : public membertest::BackendFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        connectSockets(QStringLiteral("sid-option-hub"));
        session = std::make_unique<httptest::FakeSession>(QStringLiteral("sid-option-hub"));
        QVDataCenter::resetForTesting();
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000149"); });
        UserModel::currentUser().whiteList().supportCombinOptsAnalyze = true;
        controltest::useSkin(GetParam());
    }
    void TearDown() override
    {
        hub.reset();
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        UserModel::currentUser().whiteList().supportCombinOptsAnalyze = false;
        QVPreferenceManager::setCurrentAccountProvider({});
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        membertest::BackendFixture::TearDown();
        session.reset();
    }

    // The hub shown with its combination page on AAPL (null when the page is missing).
    QVOptionCombinAnalysisVc* showAaplCombination()
    {
        hub = std::make_unique<QVOptionAnalyzeVc>();
        hub->resize(1500, 820);
        hub->show();
        QVOptionCombinAnalysisVc* page = hub->existingCombinVc();
        if (page)
            hub->selectStock(QVStockItem(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000")));
        return page;
    }

    std::unique_ptr<httptest::FakeSession> session;
    std::unique_ptr<QVOptionAnalyzeVc> hub;
};

TEST_P(OptionAnalyzeHubLive, PickedLegsReachTheTableAndTheProfitPanel)
{
    QVOptionCombinAnalysisVc* page = showAaplCombination();
    ASSERT_TRUE(page);
    QVUsOptionChainVc* chain = page->chainVc();
    QVSectionTableView* calls = chain->callTableView();
    QVSectionTableView* puts = chain->putTableView();
    // The chain lists the expiries as sections; the user opens the first one and the next one of
    // another date (two series may share a date: a weekly moved off a holiday onto the month's end).
    ASSERT_TRUE(waitFor([&] { return chain->model().expireDateArr().size() >= 2; }));
    const auto& expiries = chain->model().expireDateArr();
    int other = 1;
    while (other < expiries.size() && expiries.at(other)->expireDate == expiries.at(0)->expireDate)
        ++other;
    ASSERT_LT(other, expiries.size());
    for (int section : {0, other}) {
        std::unique_ptr<QWidget> header(chain->tableViewHeaderViewForSection(calls, section));
        QTest::mouseClick(header.get(), Qt::LeftButton);
    }
    ASSERT_TRUE(waitFor([&] {
        return chain->tableViewNumberOfRowsInSection(calls, 0) >= 4 && chain->tableViewNumberOfRowsInSection(calls, other) >= 4;
    }));
    // The chain's quotes come with the page's tick.
    hub->threeSecondEvent();
    const auto columnOf = [](QVSectionTableView* t, const char* id) {
        const auto& columns = t->tableColumns();
        for (int i = 0; i < int(columns.size()); ++i)
            if (columns.at(i)->identifier() == QLatin1String(id))
                return i;
        return -1;
    };
    const int mid = chain->tableViewNumberOfRowsInSection(calls, 0) / 2;
    chain->tableViewDidClickCellWithColumnIdx(calls, columnOf(calls, "askPrice"), {0, mid});
    chain->tableViewDidClickCellWithColumnIdx(puts, columnOf(puts, "bidPrice"), {other, mid - 1});
    ASSERT_EQ(chain->model().cacuDataMrr().size(), 2);
    EXPECT_NE(chain->model().cacuDataMrr().at(0)->stockModel->expireDate(),
              chain->model().cacuDataMrr().at(1)->stockModel->expireDate());

    QVOptionCombinCaculateModel& table = page->caculateVc()->model();
    ASSERT_EQ(table.rowCount(), 3);
    ASSERT_TRUE(waitFor([&] { return table.cellText(1, "IV") != u"--" && table.cellText(2, "IV") != u"--"; }));
    // The underlying carries the reply's volatility index; a share shows no IV of its own.
    EXPECT_FALSE(table.stock()->iv.isEmpty());
    EXPECT_EQ(table.cellText(0, "IV"), u"--");
    EXPECT_EQ(table.cellText(1, "buyType"), u"看涨");
    EXPECT_EQ(table.cellText(2, "direction"), u"卖出");
    EXPECT_GT(table.rowModel(1)->optionsModel->selectPrice.toDouble(), 0);

    // The position is on the right-hand panel with the parameters the table wrote into it.
    QVMarketSatelliteInfoView* panel = hub->existingRightInfoView();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitFor([&] { return panel->profitAnaVc() && panel->profitAnaVc()->model().optionModels().size() == 2; }));
    EXPECT_GT(panel->paramForCaculate().parentPrice.toDouble(), 0);
    EXPECT_EQ(panel->item()->securityCode(), u"AAPL");
    const QJsonArray sent = requests(10142);
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.last()[u"payload"].toObject().value(u"priceType").toString(), u"ASK,BID");

    // The panel shows the underlying's live price; a tick asks AAPL's quote once at most.
    ASSERT_TRUE(waitFor([&] { return page->conditionVc()->realTimePriceView()->isHadRefreshed(); }));
    clearRequests();
    hub->threeSecondEvent();
    membertest::settle(200);
    int quotes = 0;
    for (const QJsonValue& v : requests(31))
        quotes += v[u"payload"].toObject().value(u"securityCode").toString() == u"AAPL";
    EXPECT_LE(quotes, 1);

    const QImage shot = qvtest::saveShot(*hub, QStringLiteral("option_hub_combination_%1.png").arg(GetParam()));
    // The table's header bar draws in the skin's colour.
    const QPoint bar = page->caculateVc()->mapTo(hub.get(), QPoint(300, 13));
    EXPECT_TRUE(qvtest::colorAt(shot, bar, controltest::skin("kTheme_kmain_bg2")));
}

INSTANTIATE_TEST_SUITE_P(Skins, OptionAnalyzeHubLive,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));

} // namespace optionanalyzehublivetest

namespace optionanalyzehublivetest {

// The user opens an expiry where it is shown: a press on the header the call table lays out (not
// one made aside) lists the section's strikes.
TEST_P(OptionAnalyzeHubLive, PressOnAShownExpiryHeaderOpensIt)
{
    QVOptionCombinAnalysisVc* page = showAaplCombination();
    ASSERT_TRUE(page);
    QVUsOptionChainVc* chain = page->chainVc();
    QVSectionTableView* calls = chain->callTableView();
    ASSERT_TRUE(waitFor([&] { return chain->model().expireDateArr().size() >= 2; }));
    QApplication::processEvents();
    const QRectF header = calls->rectForHeaderOfSection(1);
    ASSERT_GT(header.height(), 0);
    const QPoint at = calls->contentView()->mapTo(hub.get(), QPoint(calls->contentOffset().x() + 40, int(header.center().y())));
    QWidget* receiver = hub->childAt(at);
    ASSERT_TRUE(receiver);
    // The header itself takes the press (a layer over it once let presses through to the rows).
    ASSERT_TRUE(receiver->inherits("QVOptionsSectionView")) << receiver->metaObject()->className();
    EXPECT_EQ(static_cast<QVSectionTableViewSectionHeader*>(receiver)->sectionIdx(), 1);
    QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(hub.get(), at));
    EXPECT_TRUE(waitFor([&] { return chain->tableViewNumberOfRowsInSection(calls, 1) >= 4; }));
}

} // namespace optionanalyzehublivetest
