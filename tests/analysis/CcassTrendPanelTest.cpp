// The history trend panel: its fold state per account, the ranking title cell, and the panel
// against the local back end, from the directory's names to the eleven drawn lines.
#include "analysis/ccass/QVCountingRankingBaseTableCellView.h"
#include "analysis/ccass/QVStockQueryHistoricalTrendChartViewController.h"
#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/envelope.pb.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The key comes from the model's own constant, so the entry cleared around a test is the one
// expandStatus() is checked against.
QString trendKey() { return QString::fromLatin1(QVStockQueryHistoricalTrendChartModel::kExpandStatusKey); }

// Gives a test one fixed account without a stored fold state. The entry is removed both before and
// after, so a state left by an aborted run or by the test just finished cannot turn a first use
// into a later one.
class CcassTrendPanelPrefs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The account is set before the removal because the fold state is kept per account: the
        // entry to clear is the one of this account.
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000149"); });
        QVPreferenceManager::removePreferenceValueByKey(trendKey());
    }
    void TearDown() override { QVPreferenceManager::removePreferenceValueByKey(trendKey()); }
};

} // namespace

TEST_F(CcassTrendPanelPrefs, FirstUseStaysExpandedAndAClickCollapses)
{
    // Declared outside the inner scope because both panels append to it; the order of its entries
    // tells which panel reported what.
    QList<bool> handed;
    {
        // This panel is destroyed at the end of the inner scope, so the second one can take its
        // state only from what was stored, not from a panel still alive.
        QVStockQueryHistoricalTrendChartViewController panel;
        panel.setExpandBtnClickBlock([&](bool expanded) { handed.append(expanded); });
        panel.viewDidLoad();
        EXPECT_TRUE(handed.isEmpty()) << "first use touches neither handler nor button";
        // Compared with an engaged optional: an absent value would fail here as well as a stored
        // false.
        EXPECT_EQ(QVStockQueryHistoricalTrendChartModel::expandStatus(), std::optional<bool>(true));
        EXPECT_EQ(panel.expendBtn()->text(), QStringLiteral("收起历史走势图"));
        EXPECT_EQ(panel.topTitleLabel()->text(), QStringLiteral("历史走势图"));

        panel.expendBtnClick();
        // The handler gets the new state, not the one before the click: expanded turns to false.
        EXPECT_EQ(handed, QList<bool>{false});
        EXPECT_EQ(QVStockQueryHistoricalTrendChartModel::expandStatus(), std::optional<bool>(false));
        EXPECT_EQ(panel.expendBtn()->text(), QStringLiteral("展开历史走势图"));
        EXPECT_TRUE(panel.expendBtn()->imageName().contains(QStringLiteral("QVStock_bottomExpand")));
    }
    // The next panel of the account starts from the stored state and tells the tab at once.
    QVStockQueryHistoricalTrendChartViewController again;
    // The handler has to be in place before viewDidLoad(), because the load itself reports a
    // stored state.
    again.setExpandBtnClickBlock([&](bool expanded) { handed.append(expanded); });
    again.viewDidLoad();
    // The first false is the click on the first panel, the second comes from this panel's load
    // without a click.
    EXPECT_EQ(handed, (QList<bool>{false, false}));
    EXPECT_EQ(again.expendBtn()->text(), QStringLiteral("展开历史走势图"));
    again.expendBtnClick();
    EXPECT_EQ(handed.last(), true);
    EXPECT_TRUE(again.expendBtn()->imageName().contains(QStringLiteral("QVStock_bottomShrink")));
}

TEST(CcassRankingCell, TitleShowsDashesForAnAbsentText)
{
    QVCountingRankingBaseTableCellView cell;
    cell.setTitle(QString());
    EXPECT_EQ(cell.titleLabel()->text(), QStringLiteral("--"));
    // An empty but non-null string, which the cell shows as it is; only the null QString() above
    // turns into dashes.
    cell.setTitle(QStringLiteral(""));
    EXPECT_EQ(cell.titleLabel()->text(), QString());
    cell.setTitle(QStringLiteral("1,234"));
    EXPECT_EQ(cell.titleLabel()->text(), QStringLiteral("1,234"));
}

namespace {

class CcassTrendPanelLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000149"); });
        // The directory is shared through shareHandle(), so a list left by an earlier test would
        // make the first request below return false.
        QVCountingQueryParticipantHandle::resetForTesting();
    }
};

} // namespace

TEST_F(CcassTrendPanelLive, ElevenLinesFromTheBackEndInBothSkins)
{
    connectSockets();
    QVCountingQueryParticipantHandle& directory = QVCountingQueryParticipantHandle::shareHandle();
    EXPECT_TRUE(directory.requestParticipantsIfMissing());
    ASSERT_TRUE(membertest::waitFor([&] { return !directory.participants().isEmpty(); }));
    EXPECT_FALSE(directory.requestParticipantsIfMissing()) << "asked once while it holds a list";

    QVStockQueryHistoricalTrendChartViewController panel;
    panel.viewDidLoad();
    panel.resize(900, 320);
    // Yesterday is only an upper limit: after a weekend or holiday the last trade date lies
    // earlier, hence the "not later than" check further down.
    const QDate end = QDate::currentDate().addDays(-1);
    panel.selectStockItem(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")), end);
    QVStockQueryHistoricalTrendChartModel* model = panel.model();
    ASSERT_TRUE(membertest::waitFor([&] { return model->reloadCount() == 1; }, 15000));

    // These eight, the two top lines and the price line make the eleven.
    ASSERT_EQ(model->infoModels().size(), 8);
    for (const QVHistoryStockItemModel& line : model->infoModels()) {
        EXPECT_FALSE(line.name().isEmpty()) << "the directory names " << line.code().toStdString();
        // One value per date, so that an index means the same day in the line and in the date
        // array.
        EXPECT_EQ(line.dataArray()->size(), model->dateArray().size());
    }
    // Starts at 1 to compare neighbours. Equal holdings are allowed; only a rise down the list
    // fails.
    for (int i = 1; i < model->infoModels().size(); ++i)
        EXPECT_GE(model->infoModels().at(i - 1).holdingPercent().toDouble(),
                  model->infoModels().at(i).holdingPercent().toDouble());
    EXPECT_EQ(model->topArray().size(), 2);
    ASSERT_TRUE(model->priceModel());
    EXPECT_GT(model->dateArray().size(), 200) << "about a year of trade dates";
    EXPECT_LE(QDate::fromString(model->dateArray().last(), Qt::ISODate), end);
    EXPECT_EQ(panel.chartView()->reloadCount(), 1);

    // Nothing missing: the tick asks nothing more.
    panel.timerEvent();
    // Gives a stray request time to arrive; counts read straight after the tick could miss one
    // still on its way.
    membertest::settle(200);
    EXPECT_EQ(requests(ShareBrokerTopListRequestMsgType).size(), 1);
    EXPECT_EQ(requests(ShareConcentrationListRequestMsgType).size(), 1);
    EXPECT_EQ(requests(HqHistoryQueryDayKlineListRequestMsgType).size(), 1);
    EXPECT_EQ(requests(AllBrokerCodeNameListRequestMsgType).size(), 1);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);

    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        panel.show();
        const QImage shot = qvtest::saveShot(panel, QStringLiteral("ccass-trend-panel-%1.png").arg(skin));
        const QRect chart = panel.chartView()->geometry();
        // Where a line runs depends on the data, so the chart's whole rectangle is searched. The
        // colour is read from the model after the switch and so belongs to the skin being shown.
        EXPECT_TRUE(qvtest::hasColor(shot, chart, model->topArray().at(0).showColor(), 30)) << "top-5 line, skin " << skin;
        EXPECT_TRUE(qvtest::hasColor(shot, chart, model->priceModel()->showColor(), 30)) << "price line, skin " << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(600, 8), qv::skinColor(QStringLiteral("kTheme_kmain_bg2"))))
            << "header strip, skin " << skin;
    }
    // The skin is shared by the process, so the white one is put back for the tests that follow.
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}
