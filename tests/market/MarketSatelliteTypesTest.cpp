// The strategy centre's and the option analysis page's forms of the satellite panel (types 1 and
// 2): which blocks a security gets, a warrant's underlying by request 65 and by the quote's
// related code, the expand and fold states remembered for US options, the heights of the blocks
// and the scroll position kept across layouts.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "quote/satellite/QVMarketSatelliteInfoView.h"
#include "analysis/options/profit/QVOptProfitAnalyzeVc.h"
#include "proto/basic_data.pb.h"
#include "quote/QVStockInfoHeader.h"
#include "models/quote/StockBaseInfoCatalogue.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"

#include <QLabel>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace marketlisttest;

namespace {

QVStockItem typesStock(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString::fromLatin1(code), QString::fromLatin1(dataType));
}

const char* const kTypesOption = "AAPL260116C185000";

PBResponse typesUnderlyingAnswer(const QString& id, const char* code, const char* dataType)
{
    HqSecurityDefinitionResponse payload;
    payload.mutable_data()->set_securitycode(code);
    payload.mutable_data()->set_name(code);
    payload.mutable_data()->set_datatype(dataType);
    return answer(id, &payload);
}

class MarketSatelliteTypes : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000123"); });
        QVDataCenter::resetForTesting();
    }
    void TearDown() override
    {
        panel.reset();
        QVDataCenter::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider({});
        QVPreferenceManager::resetForTesting();
    }
    void make(int type, int height = 900)
    {
        panel.reset(QVMarketSatelliteInfoView::marketSatelliteInfoView(type));
        ASSERT_TRUE(panel);
        panel->resize(403, height);
        panel->setRequestSender([this](int connection, int t, const google::protobuf::Message& m, const QString& id) {
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.push_back({connection, t, copy, id});
        });
    }
    static bool stored(const QString& key) { return QVPreferenceManager::getPreferenceValueByKey(key).toBool(); }
    // The shown chart's security, empty before any.
    static QString chartCode(const QVAppMiniMouseHoverVC* chart) { return chart ? chart->item().securityCode() : QString(); }
    // The base-quote table answers with its own snapshot.
    void tableAnswers(const QString& relatedCode)
    {
        const auto entity = panel->stockBaseInfo()->stockEntity();
        ASSERT_TRUE(entity);
        entity->setRelatedSecurityCode(relatedCode);
        panel->stockBaseInfoDidRefreshData(panel->stockBaseInfo(), entity.get(), true, false);
    }

    std::unique_ptr<QVMarketSatelliteInfoView> panel;
    std::vector<Sent> sent;
};

} // namespace

TEST_F(MarketSatelliteTypes, EachTypeGetsItsBlocks)
{
    EXPECT_EQ(QVMarketSatelliteInfoView::marketSatelliteInfoView(3), nullptr);
    EXPECT_EQ(QVMarketSatelliteInfoView::marketSatelliteInfoView(-1), nullptr);
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        make(type);
        EXPECT_EQ(panel->satelliteType(), type);
        EXPECT_EQ(panel->objectName(), u"marketSatelliteInfoView");
        EXPECT_TRUE(panel->headerInfo() && panel->relatedInfoVc() && panel->stockBaseInfo() && panel->btmScrollView()
                    && panel->fsKChart() && panel->btmSepLine());
        EXPECT_EQ(panel->headerInfo()->revealStockRemarkName(), true);
        EXPECT_FALSE(panel->fenshiView()) << "no type-0 cards";
        EXPECT_EQ(panel->fsKChart()->hoverType(), 2);
        EXPECT_EQ(panel->btmScrollView()->documentView(), panel->btmContent());
        EXPECT_LT(panel->children().indexOf(panel->btmScrollView()), panel->children().indexOf(panel->headerInfo()))
            << "the scrolling area lies behind the rest";
        EXPECT_FALSE(panel->relatedFsKChart()) << "made on first use";
        EXPECT_FALSE(panel->profitAnaVc());
    }
    make(0);
    EXPECT_TRUE(panel->fenshiView());
    EXPECT_FALSE(panel->headerInfo());
}

TEST_F(MarketSatelliteTypes, BlocksBySecurityAndType)
{
    struct Case {
        const char* what;
        int type;
        const char* code;
        const char* dataType;
        bool relatedChart, profit, quoteFlex;
    };
    const Case cases[] = {
        {"stock, strategy centre", 1, "00700.HK", "10000", false, false, false},
        {"warrant, strategy centre", 1, "13500.HK", "10003", true, false, false},
        {"US option, strategy centre", 1, kTypesOption, "20003", true, true, true},
        {"stock, option page", 2, "00700.HK", "10000", false, true, true},
        {"warrant, option page", 2, "13500.HK", "10003", false, true, true},
        {"US option, option page", 2, kTypesOption, "20003", false, true, true},
    };
    ASSERT_TRUE(QVMarketSatelliteInfoView::isUSOption(typesStock(kTypesOption, "20003")));
    ASSERT_TRUE(QVMarketSatelliteInfoView::isWarrant(typesStock("13500.HK", "10003")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.type);
        // A stock first, so that blocks placed by an earlier security must leave.
        panel->requestWithSelectedStockItem(typesStock(kTypesOption, "20003"));
        panel->requestWithSelectedStockItem(typesStock(c.code, c.dataType));
        EXPECT_EQ(panel->relatedChartPlaced(), c.relatedChart);
        EXPECT_EQ(panel->profitPlaced(), c.profit);
        if (panel->relatedFsKChart())
            EXPECT_EQ(panel->relatedFsKChart()->isVisibleTo(panel->btmContent()), c.relatedChart);
        if (panel->profitAnaVc()) {
            EXPECT_EQ(panel->profitAnaVc()->isVisibleTo(panel->btmContent()), c.profit);
            EXPECT_EQ(panel->profitAnaVc()->source(), c.type);
        }
        EXPECT_EQ(panel->fsKChart()->allowFlex(), c.quoteFlex);
        EXPECT_EQ(chartCode(panel->fsKChart()), QString::fromLatin1(c.code));
        EXPECT_EQ(panel->headerInfo()->stockItem()->securityCode(), QString::fromLatin1(c.code));
        EXPECT_EQ(panel->stockBaseInfo()->stockItem().securityCode(), QString::fromLatin1(c.code));
        EXPECT_TRUE(panel->fsKChart()->nameLabel()->isHidden());
        if (c.relatedChart)
            EXPECT_EQ(panel->relatedFsKChart()->nameLabel()->text(), QVLocalizedString("正股行情"));
    }
}

TEST_F(MarketSatelliteTypes, SameSecurityReloadsOnlyWithForceOrAPermissionChange)
{
    make(1);
    panel->requestWithSelectedStockItem(typesStock("00700.HK", "10000"));
    const int first = panel->fsKChart()->chartReloads();
    panel->requestWithSelectedStockItem(typesStock("00700.HK", "10000"));
    EXPECT_EQ(panel->fsKChart()->chartReloads(), first);
    panel->requestWithSelectedStockItem(typesStock("00700.HK", "10000"), true);
    EXPECT_EQ(panel->fsKChart()->chartReloads(), first + 1);

    // A switch of the Hong Kong permission reloads a Hong Kong stock, one of the US only does not.
    auto& centre = QVNotificationCenter::defaultCenter();
    centre.postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                            {{QVMarketPermission::kObjectKey, 2}});
    EXPECT_EQ(panel->fsKChart()->chartReloads(), first + 1);
    centre.postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                            {{QVMarketPermission::kObjectKey, 1}});
    EXPECT_EQ(panel->fsKChart()->chartReloads(), first + 2);
}

TEST_F(MarketSatelliteTypes, AWarrantChartsItsUnderlyingAfterTheLookup)
{
    make(1);
    panel->requestWithSelectedStockItem(typesStock("13500.HK", "10003"));
    ASSERT_EQ(ofType(sent, 65).size(), 1u);
    EXPECT_EQ(as<HqRealTimeQueryWarrantHKCodeRequest>(ofType(sent, 65)[0]).securitycode(), "13500.HK");
    EXPECT_EQ(chartCode(panel->fsKChart()), u"13500.HK");
    EXPECT_EQ(chartCode(panel->relatedFsKChart()), QString()) << "the underlying's chart waits";
    // Neither chart can be collapsed for a warrant.
    EXPECT_FALSE(panel->relatedFsKChart()->allowFlex());
    EXPECT_TRUE(panel->relatedFsKChart()->showContent());

    // A foreign answer changes nothing; the tick asks again.
    panel->handleUnderlyingAnswer(typesUnderlyingAnswer(QStringLiteral("x"), "00700.HK", "10000"));
    EXPECT_FALSE(panel->underlyingStock());
    panel->threeSecondRefresh();
    ASSERT_EQ(ofType(sent, 65).size(), 2u);

    panel->handleUnderlyingAnswer(typesUnderlyingAnswer(ofType(sent, 65).back().id, "00700.HK", "10000"));
    ASSERT_TRUE(panel->underlyingStock());
    EXPECT_EQ(chartCode(panel->relatedFsKChart()), u"00700.HK");
    EXPECT_EQ(chartCode(panel->fsKChart()), u"13500.HK");

    // The quote's related code, not in the security master, keeps the underlying the lookup
    // found; the tick then asks nothing more.
    QVDataCenter::resetForTesting();
    ASSERT_FALSE(QVDataCenter::shareInstance().getStockWithStockCode(QStringLiteral("00700.HK")));
    tableAnswers(QStringLiteral("00700.HK"));
    ASSERT_TRUE(panel->underlyingStock());
    sent.clear();
    panel->threeSecondRefresh();
    EXPECT_TRUE(ofType(sent, 65).empty());
    EXPECT_EQ(chartCode(panel->relatedFsKChart()), u"00700.HK");
}

TEST_F(MarketSatelliteTypes, TheQuotesRelatedCodeThroughTheSecurityMaster)
{
    make(1);
    panel->requestWithSelectedStockItem(typesStock(kTypesOption, "20003"));
    // Not in the master: no underlying, the underlying's chart shows the option itself.
    ASSERT_FALSE(QVDataCenter::shareInstance().getStockWithStockCode(QStringLiteral("AAPL")));
    tableAnswers(QStringLiteral("AAPL"));
    EXPECT_FALSE(panel->underlyingStock());
    panel->threeSecondRefresh();
    EXPECT_EQ(chartCode(panel->relatedFsKChart()), QString::fromLatin1(kTypesOption));
    EXPECT_TRUE(ofType(sent, 65).empty()) << "only warrants are looked up";

    // In the master: the cached security becomes the underlying and is charted at once.
    auto cached = std::make_shared<QVStockModel>(QVStockItem::itemWithCode<QVStockModel>(
        QStringLiteral("AAPL"), QStringLiteral("AAPL"), QStringLiteral("20000")));
    QVDataCenter::shareInstance().setStock(cached, QStringLiteral("AAPL"));
    tableAnswers(QStringLiteral("AAPL"));
    ASSERT_TRUE(panel->underlyingStock());
    EXPECT_EQ(chartCode(panel->relatedFsKChart()), u"AAPL");
    EXPECT_EQ(panel->entity(), panel->stockBaseInfo()->stockEntity());
    EXPECT_EQ(panel->headerInfo()->stockEntity(), panel->stockBaseInfo()->stockEntity());

    // The option page's panel does not take the quote's related code.
    make(2);
    panel->requestWithSelectedStockItem(typesStock(kTypesOption, "20003"));
    tableAnswers(QStringLiteral("AAPL"));
    EXPECT_FALSE(panel->underlyingStock());
}

TEST_F(MarketSatelliteTypes, AUSOptionStartsCollapsedAndItsStatesAreReadBack)
{
    make(1);
    panel->requestWithSelectedStockItem(typesStock(kTypesOption, "20003"));
    // Never used: both charts on their title bars, the profit analysis unfolded.
    EXPECT_FALSE(panel->fsKChart()->showContent());
    EXPECT_FALSE(panel->relatedFsKChart()->showContent());
    EXPECT_FALSE(panel->isFoldProfVc());
    EXPECT_EQ(panel->fsKChart()->geometry(), QRect(0, 0, panel->btmContent()->width(), 24));
    EXPECT_EQ(panel->relatedFsKChart()->geometry().top(), 24);
    EXPECT_EQ(panel->relatedFsKChart()->height(), 24);
    EXPECT_EQ(panel->btmSepLine()->geometry().top(), 48);
    EXPECT_EQ(panel->profitAnaVc()->geometry(), QRect(0, 49, panel->btmContent()->width(), 850));
    EXPECT_EQ(panel->btmContent()->height(), 24 + 24 + 850 + 1);
    // Each chart carries its top line.
    auto* line = qobject_cast<QVBaseView*>(panel->relatedFsKChart()->findChild<QWidget*>(QStringLiteral("chartTopLine")));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->tag(), QVMarketSatelliteInfoView::kChartTopLineTag);
    EXPECT_EQ(line->geometry(), QRect(0, 0, panel->btmContent()->width(), 1));

    // The user expands the quote chart and folds the analysis.
    panel->fsKChart()->expandButton()->click();
    panel->profitAnaVc()->foldButton()->click();
    EXPECT_TRUE(stored(QVMarketSatelliteInfoView::kChartExpandKey));
    EXPECT_FALSE(stored(QVMarketSatelliteInfoView::kRelatedChartExpandKey));
    EXPECT_TRUE(stored(QVMarketSatelliteInfoView::kAnalyzeExpandKey));
    EXPECT_EQ(panel->fsKChart()->height(), 230);
    EXPECT_EQ(panel->relatedFsKChart()->geometry().top(), 230);
    EXPECT_EQ(panel->profitAnaVc()->height(), 23);

    // A new panel reads the states back for an option; a stock shows its chart expanded.
    make(1);
    panel->requestWithSelectedStockItem(typesStock("00700.HK", "10000"));
    EXPECT_TRUE(panel->fsKChart()->showContent());
    panel->requestWithSelectedStockItem(typesStock(kTypesOption, "20003"));
    EXPECT_TRUE(panel->fsKChart()->showContent());
    EXPECT_FALSE(panel->relatedFsKChart()->showContent());
    EXPECT_TRUE(panel->isFoldProfVc());
    EXPECT_TRUE(panel->profitAnaVc()->isFold());
    // A warrant's charts are not collapsible and leave the stored states alone.
    panel->requestWithSelectedStockItem(typesStock("13500.HK", "10003"));
    EXPECT_TRUE(panel->relatedFsKChart()->showContent());
    EXPECT_FALSE(stored(QVMarketSatelliteInfoView::kRelatedChartExpandKey));
}

TEST_F(MarketSatelliteTypes, TheOptionPagesFoldIsStoredForAStockButReadOnlyForAnOption)
{
    make(2);
    panel->requestWithSelectedStockItem(typesStock("00700.HK", "10000"));
    EXPECT_FALSE(panel->relatedChartPlaced()) << "never an underlying's chart on the option page";
    EXPECT_EQ(panel->profitAnaVc()->height(), 696);
    panel->profitAnaVc()->foldButton()->click();
    EXPECT_TRUE(stored(QVMarketSatelliteInfoView::kAnalyzeExpandKey));
    EXPECT_EQ(panel->profitAnaVc()->height(), 23);

    // Another stock does not read the key; an option does.
    QVPreferenceManager::setPreferenceValue(0, QVMarketSatelliteInfoView::kAnalyzeExpandKey);
    panel->requestWithSelectedStockItem(typesStock("09988.HK", "10000"));
    EXPECT_TRUE(panel->isFoldProfVc());
    panel->requestWithSelectedStockItem(typesStock(kTypesOption, "20003"));
    EXPECT_FALSE(panel->isFoldProfVc());
    EXPECT_EQ(panel->profitAnaVc()->height(), 696);
}

TEST_F(MarketSatelliteTypes, TheBaseQuoteTableAndTheLinesAroundIt)
{
    struct Case {
        const char* code;
        const char* dataType;
    };
    QList<qsizetype> counts;
    for (const Case c : {Case{"00700.HK", "10000"}, Case{kTypesOption, "20003"}}) {
        SCOPED_TRACE(c.code);
        make(1);
        const QVStockItem stock = typesStock(c.code, c.dataType);
        panel->requestWithSelectedStockItem(stock);
        const auto fields = qv::StockBaseInfoCatalogue::propertiesWithDataType(stock, 0);
        ASSERT_TRUE(fields);
        counts << fields->size();
        const int h = int(std::ceil(std::ceil(fields->size() / 3.0) * panel->stockBaseInfo()->rowHeight())) + 19;
        EXPECT_EQ(panel->stockBaseInfo()->geometry(), QRect(0, 85, 403, h));
        EXPECT_FALSE(panel->baseInfoTopLine()->isVisibleTo(panel.get())) << "no related column yet";
        EXPECT_EQ(panel->baseInfoBottomLine()->geometry(), QRect(0, 85 + h - 1, 403, 1));
        EXPECT_EQ(panel->btmScrollView()->geometry(), QRect(0, 85 + h - 1, 403, 900 - 85 - h + 1));

        // The related column grows: everything below moves down by its height.
        panel->stockRelatedInfoVcDidHeightChanged(40);
        EXPECT_EQ(panel->relatedInfoVc()->geometry(), QRect(0, 85, 403, 40));
        EXPECT_TRUE(panel->baseInfoTopLine()->isVisibleTo(panel.get()));
        EXPECT_EQ(panel->baseInfoTopLine()->geometry(), QRect(10, 124, 383, 1));
        EXPECT_EQ(panel->stockBaseInfo()->geometry(), QRect(0, 125, 403, h));
        EXPECT_EQ(panel->btmScrollView()->geometry().top(), 125 + h - 1);
        EXPECT_EQ(panel->btmScrollView()->geometry().bottom(), 899);
    }
    EXPECT_NE(counts.first(), counts.last()) << "two field counts";
}

TEST_F(MarketSatelliteTypes, TheScrollPositionRule)
{
    struct Case {
        const char* what;
        int oldOffset, oldArea, newArea, oldDoc, newDoc, expected;
    };
    const Case cases[] = {
        {"the document grows below, the area stays", 100, 300, 300, 900, 1106, 100},
        {"the document shrinks, the area stays", 100, 300, 300, 900, 700, 100},
        {"clamped to the new end", 500, 300, 300, 900, 700, 400},
        {"the area shrinks, the document stays", 100, 300, 280, 900, 900, 100},
        {"the area shrinks, the document grows", 100, 300, 280, 900, 920, 120},
        {"the area grows over the whole document", 100, 300, 600, 400, 600, 0},
        {"never above the document's top", 0, 300, 320, 900, 880, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVMarketSatelliteInfoView::scrolledOffset(c.oldOffset, c.oldArea, c.newArea, c.oldDoc, c.newDoc),
                  c.expected)
            << c.what;

    // On the panel: a scrolled option keeps its place when a chart expands below the visible
    // part, and a security of another data type starts at the top.
    make(1, 500);
    panel->requestWithSelectedStockItem(typesStock(kTypesOption, "20003"));
    panel->btmScrollView()->setContentOffset(QPoint(0, 40));
    ASSERT_EQ(panel->btmScrollView()->contentOffset().y(), 40);
    panel->relatedFsKChart()->setShowContent(true);
    EXPECT_EQ(panel->btmScrollView()->contentOffset().y(), 40);
    panel->requestWithSelectedStockItem(typesStock("00700.HK", "10000"));
    EXPECT_EQ(panel->btmScrollView()->contentOffset().y(), 0);
}

TEST_F(MarketSatelliteTypes, TheProfitAnalysisTakesWhatIsMeantForIt)
{
    make(1);
    const auto leg = std::make_shared<QVOptsProfitStockModel>();
    // A stock: the analysis is not placed and the configuration is dropped.
    panel->requestWithSelectedStockItem(typesStock("00700.HK", "10000"));
    panel->configProfitAnalyzeDataWithRelatedStock(std::nullopt, {leg});
    EXPECT_FALSE(panel->profitAnaVc());
    // The parameters make it; it stays out of the scrolling area.
    (void)panel->paramForCaculate();
    ASSERT_TRUE(panel->profitAnaVc());
    EXPECT_FALSE(panel->profitPlaced());
    panel->configProfitAnalyzeDataWithRelatedStock(std::nullopt, {leg});
    EXPECT_TRUE(panel->profitAnaVc()->optionModels().isEmpty());

    panel->requestWithSelectedStockItem(typesStock(kTypesOption, "20003"));
    panel->configProfitAnalyzeDataWithRelatedStock(std::nullopt, {leg});
    ASSERT_EQ(panel->profitAnaVc()->optionModels().size(), 1);
    EXPECT_EQ(panel->profitAnaVc()->optionModels().first(), leg);
    EXPECT_FALSE(panel->profitAnaVc()->relatedStock());
    EXPECT_TRUE(panel->getChartIsSelectExpire()) << "the curve at expiry until the profit tab says otherwise";
    EXPECT_EQ(panel->profitAnaVc()->titleLabel()->text(), QVLocalizedString("分析"));
    // The tick refreshes it; its condition changes reach the host's block.
    const int before = panel->profitAnaVc()->refreshCount();
    panel->threeSecondRefresh();
    EXPECT_EQ(panel->profitAnaVc()->refreshCount(), before + 1);
    int changes = 0;
    panel->setProfitChartConditionChangedBlock([&] { ++changes; });
    panel->profitAnaVc()->profitChartConditionChanged();
    EXPECT_EQ(changes, 1);
}

// What the option analysis page will do with its panel, played by the test: the panel made on
// first use with the condition block, the combination's underlying and legs passed, the
// parameters and the expiry choice read for its own calculation.
TEST_F(MarketSatelliteTypes, AnOptionPageHostFeedsAndReadsItsPanel)
{
    struct OptionPageHost {
        std::unique_ptr<QVMarketSatelliteInfoView> panel;
        int conditionChanges = 0;
        QVMarketSatelliteInfoView* satellite()
        {
            if (!panel) {
                panel.reset(QVMarketSatelliteInfoView::marketSatelliteInfoView(2));
                panel->resize(360, 800);
                panel->setProfitChartConditionChangedBlock([this] { ++conditionChanges; });
            }
            return panel.get();
        }
    } host;
    const QVStockItem underlying = typesStock("AAPL", "20000");
    const QList<QVOptsProfitStockModelPtr> legs{std::make_shared<QVOptsProfitStockModel>(),
                                                std::make_shared<QVOptsProfitStockModel>()};
    QVMarketSatelliteInfoView* p = host.satellite();
    p->requestWithSelectedStockItem(underlying);
    p->configProfitAnalyzeDataWithRelatedStock(underlying, legs);
    ASSERT_TRUE(p->profitPlaced()) << "the option page always has the analysis";
    EXPECT_EQ(p->profitAnaVc()->optionModels(), legs);
    ASSERT_TRUE(p->profitAnaVc()->relatedStock());
    EXPECT_EQ(p->profitAnaVc()->relatedStock()->stockModel->securityCode(), u"AAPL");
    EXPECT_EQ(p->profitAnaVc()->geometry(), QRect(0, 231, 360, 696));
    const QVOptionsProfitParam param = p->paramForCaculate();
    EXPECT_TRUE(param.parentPrice.isEmpty());
    EXPECT_TRUE(p->getChartIsSelectExpire());
    // The page writes its server parameters into the panel's own set.
    p->paramForCaculate().parentPrice = QStringLiteral("150");
    EXPECT_EQ(p->profitAnaVc()->getParamForCaculate().parentPrice, QStringLiteral("150"));
    p->profitAnaVc()->profitChartConditionChanged();
    EXPECT_EQ(host.conditionChanges, 1);
    EXPECT_EQ(host.satellite(), p) << "made once";
}

// The option page's first leg brings the profit analysis, under the quote charts, into view: its
// chart's price axis and loss side are not left under the panel's bottom edge. Later legs leave
// the scroll where the user put it.
TEST_F(MarketSatelliteTypes, AFirstCombinationLegScrollsTheProfitAnalysisIntoView)
{
    QWidget host;
    host.resize(360, 1000);
    std::unique_ptr<QVMarketSatelliteInfoView> p(QVMarketSatelliteInfoView::marketSatelliteInfoView(2));
    p->setParent(&host);
    p->setGeometry(0, 0, 360, 1000);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QVStockItem underlying = typesStock("AAPL", "20000");
    p->requestWithSelectedStockItem(underlying);
    QApplication::processEvents();
    QWidget* viewport = p->btmScrollView()->viewport();
    const auto shown = [&] { return QRect(p->profitAnaVc()->mapTo(viewport, QPoint(0, 0)), p->profitAnaVc()->size()); };
    ASSERT_GT(shown().bottom(), viewport->height()) << "the analysis starts below the fold";
    const QList<QVOptsProfitStockModelPtr> legs{std::make_shared<QVOptsProfitStockModel>()};
    p->configProfitAnalyzeDataWithRelatedStock(underlying, legs);
    QApplication::processEvents();
    const QRect first = shown();
    EXPECT_GE(first.top(), 0);
    EXPECT_TRUE(first.bottom() < viewport->height() || first.top() == 0)
        << "analysis " << first.top() << ".." << first.bottom() << " in " << viewport->height();
    // Scrolled back up by the user, a second leg leaves it there.
    p->btmScrollView()->setContentOffset(QPoint(0, 0));
    p->configProfitAnalyzeDataWithRelatedStock(underlying, {legs.first(), std::make_shared<QVOptsProfitStockModel>()});
    EXPECT_EQ(p->btmScrollView()->contentOffset().y(), 0);
}

// The strategy centre makes the panel and gives it a security before it places it on screen: once
// shown, the charts span the scrolling area's width, whatever its hidden viewport measured.
TEST_F(MarketSatelliteTypes, APanelLaidOutWhileHiddenSpansItsWidthOnceShown)
{
    make(1);
    QWidget host;
    host.resize(500, 900);
    panel->requestWithSelectedStockItem(typesStock("00700.HK", "10000"));
    panel->setParent(&host);
    panel->setGeometry(1, 0, 403, 900);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const int viewport = panel->btmScrollView()->viewport()->width();
    EXPECT_GT(viewport, 300);
    EXPECT_EQ(panel->btmContent()->width(), viewport);
    EXPECT_EQ(panel->fsKChart()->width(), viewport);
    panel.release(); // the host owns it now
}

// Before a security is chosen (a plan list with no plan) the panel is empty: no header without a
// name, no table of dashes, no chart of zero axes; the first security brings its blocks.
TEST_F(MarketSatelliteTypes, NoBlocksBeforeTheFirstSecurity)
{
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        make(type);
        panel->show();
        const auto blocks = [this] {
            return QList<QWidget*>{panel->headerInfo(), panel->relatedInfoVc(), panel->stockBaseInfo(), panel->btmScrollView()};
        };
        for (QWidget* block : blocks())
            EXPECT_FALSE(block->isVisibleTo(panel.get())) << block->objectName().toStdString();
        panel->requestWithSelectedStockItem(typesStock("00700.HK", "10000"));
        for (QWidget* block : blocks())
            EXPECT_TRUE(block->isVisibleTo(panel.get())) << block->objectName().toStdString();
    }
}
