// Range statistics and the chip panel against the local back end: a 20-bar range of 00700.HK
// with its turnover from the share count (request 81), and the chip panel (request 10106)
// following the day chart's crosshair, its figures held to the back end's answer.
#include "chart/model/ChartDataDriver.h"
#include "chart/model/ChartHelperServices.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartEntity.h"
#include "chart/model/KLineStatisticsItem.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "chart/overlays/KLineStatisticsVC.h"
#include "chart/overlays/QVStockChipChart.h"
#include "chart/overlays/QVStockChipVC.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace rangetoolsbackendtest {

// Keeps the total share count from the share-issue answer and ignores the handler argument. A test
// polls totShr, so an empty string stands for "no answer yet".
class ShareCount : public ChartViewDataRequestHandelDelegate {
public:
    QString totShr;
    void chartDataHandlerDidRecvFlowStockIssue(ChartVIewDataRequestHandel*, const QString& t) override { totShr = t; }
};

class RangeToolsBackend : public qvtest::TradeBackendFixture {
protected:
    // The base SetUp can fail fatally, which returns only from the base method, so the check below
    // is needed to stop this one from going on with a fixture that is not ready. The process-wide
    // services and the account provider set here are undone in TearDown.
    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        qv::installChartHelperServices();
        qv::ChartModuleServices::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000097"); });
        // Forward adjustment: the chips' chart.
        QVPreferenceManager::setPreferenceValue(1, QStringLiteral("SelectRevertRightsType"));
        // The parent widget is passed both as the bar's delegate and as the widget it belongs to.
        // The dynamic_cast gives null when that widget does not implement the delegate interface.
        qv::ChartModuleServices::current().makeSelectorBar = [](QWidget* p, qint64 type) -> QWidget* {
            return new QVTechIdxMenuView(type, dynamic_cast<QVTechIdxMenuViewDelegate*>(p), p);
        };
    }
    void TearDown() override
    {
        qv::ChartModuleServices::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider({});
        qvtest::TradeBackendFixture::TearDown();
    }
    // Tells whether the day chart has both its data and a finished reload; either alone is not
    // enough, since the tests read records and drawn positions. The chart pointer and its entity
    // may still be null while the module is loading, so both are tested first.
    static bool dayChartDrawn(KlineTimeChartSwitchView& m)
    {
        QVKlineChart* k = m.currentKlineView();
        return k && k->kLineEntity() && k->kLineEntity()->records.size() > 40 && k->reloadCount() > 0;
    }
};

TEST_F(RangeToolsBackend, StatisticsOfATwentyBarRangeWithItsTurnover)
{
    KlineTimeChartSwitchView m(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")), 2, true, true, 0);
    m.rangeAlert = [](const QString&) {};
    m.resize(1400, 760);
    m.show();
    m.reloadData();
    ASSERT_TRUE(waitFor([&] { return dayChartDrawn(m); }, 60000));
    QVKlineChart* k = m.currentKlineView();
    const auto& records = m.currentChartEntity()->records;
    // The wait above guarantees at least 41 records, so this subtraction cannot go below zero and
    // wrap. With 41 records the range starts at 16, covers bars 16 to 35 and leaves five bars
    // after it.
    const quint64 from = quint64(records.size() - 25);
    // Mask, state and report are made by hand, in place of a mouse selection, so the range is
    // exactly 20 bars whatever the bar width on screen.
    k->extentMaskView();
    k->setKlineExtentState(2);
    m.klineChartDidChooseExtent(k, qv::Range{from, 20});
    KLineStatisticsVC* panel = m.statisticsViewIfMade();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->lblPeriodCount()->text(), u"20");
    EXPECT_EQ(panel->lblStartDate()->text(), records.at(qsizetype(from))->date);
    // The end date is inclusive: the last of 20 bars lies 19 after the first.
    EXPECT_EQ(panel->lblEndDate()->text(), records.at(qsizetype(from) + 19)->date);

    // The turnover from the back end's share count.
    ShareCount shares;
    // The test asks for the share count with a handler of its own, apart from the panel's request.
    // The delegate is declared before the handler, so it is destroyed after it.
    ChartVIewDataRequestHandel handler;
    handler.setDelegate(&shares);
    handler.reqQueryFlowStockIssues(QStringLiteral("00700.HK"), QStringLiteral("10000"), QString());
    ASSERT_TRUE(waitFor([&] { return !shares.totShr.isEmpty(); }));
    const QString expected = qv::KLineStatisticsTexts::turnOverText(panel->dataItem().volume, shares.totShr);
    // The label reads "--" as long as there is no usable share count. Were the expected text "--"
    // too, the wait below would end at once without any answer having reached the panel.
    ASSERT_NE(expected, u"--");
    // The panel's own answer may come after the one received here, so the label is polled and not
    // read once.
    EXPECT_TRUE(waitFor([&] { return panel->lblTurnOver()->text() == expected; })) << panel->lblTurnOver()->text().toStdString();
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
    panel->closeStatisticsView();
}

TEST_F(RangeToolsBackend, TheChipPanelFollowsTheCrosshair)
{
    // A new module is built for each skin, after the skin is set, so nothing drawn or loaded under
    // the first one is carried into the second.
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        QVPreferenceManager::setPreferenceValue(1, QStringLiteral("SelectRevertRightsType"));
        KlineTimeChartSwitchView m(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")), 2, true, true, 0);
        m.resize(1400, 760);
        m.show();
        m.reloadData();
        ASSERT_TRUE(waitFor([&] { return dayChartDrawn(m); }, 60000));
        ASSERT_EQ(m.klineFqType(), 1);
        ASSERT_TRUE(m.techMenu());
        m.techMenu()->setStockChipSelected(true);
        ASSERT_TRUE(m.hasStockChipShowed());
        QVStockChipVC* chip = m.stockChipIfMade();
        const QString last = m.currentChartEntity()->records.last()->date;
        // Both conditions count: the feed has an answer, and the date it follows is that of the
        // last bar, as there is no crosshair yet.
        ASSERT_TRUE(waitFor([&] { return chip->feed().chipDatas() && chip->feed().strDate() == last; }, 20000));
        // The panel's figures are the answer's.
        const HqChipResponse& answer = *chip->feed().chipDatas();
        // The ratio comes as a fraction in text and is shown as a percentage with two decimals:
        // "0.5" reads "50.00%". The answer is a reference into the feed, so it is used only before
        // the crosshair makes the feed fetch another.
        EXPECT_EQ(chip->tipsValue(1)->text(),
                  QString::number(QString::fromStdString(answer.profitratio()).toDouble() * 100, 'f', 2) + u'%');
        EXPECT_EQ(chip->tipsValue(3)->text(),
                  qv::StockChipTips::of(&answer, last, m.stockItem()).range90);
        // The bars depend on the K-line's price range as well as on the answer, so a failure
        // prints that range, the number of entries and the first price.
        EXPECT_TRUE(waitFor([&] { return !chip->chipChart()->geometryNow().bars.empty(); }))
            << chip->chipChart()->klineMinPrice() << ".." << chip->chipChart()->klineMaxPrice() << " entries "
            << answer.data_size() << " first " << (answer.data_size() ? answer.data(0).price() : std::string());

        // Arrow keys move the crosshair: the panel asks for the bar under it.
        m.currentKlineView()->updateTipsLine(true);
        m.leftKeyDownAction();
        for (int i = 0; i < 5; ++i)
            m.leftKeyDownAction();
        QVKlineChart* k = m.currentKlineView();
        ASSERT_TRUE(k->tipsRecord());
        const QString under = k->tipsRecord()->date;
        // If the crosshair were still on the last bar, the answer already held would satisfy the
        // next wait and prove nothing.
        ASSERT_NE(under, last);
        // The date is read from the answer itself, not from strDate, so the wait ends only when
        // the data for the bar under the crosshair is in.
        EXPECT_TRUE(waitFor([&] { return chip->feed().chipDatas() && chip->feed().chipDatas()->date() == under.toStdString(); },
                            20000));
        QTest::qWait(200);
        const QImage shot = qvtest::saveShot(m, skin ? QStringLiteral("chart_module_chips_dark.png")
                                                      : QStringLiteral("chart_module_chips_white.png"));
        // The chip panel's rectangle is mapped into the module's coordinates because the picture
        // is of the whole module; colours in the K-line area then cannot satisfy the checks.
        const QRect column(chip->mapTo(&m, QPoint(0, 0)), chip->size());
        EXPECT_TRUE(qvtest::hasColor(shot, column, qvtest::skinColor("kTheme_main_rise"), 40));
        EXPECT_TRUE(qvtest::hasColor(shot, column, qvtest::skinColor("kTheme_l_kline_average_price"), 40));
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        // The toggle is a stored preference that a new selector bar reads, so it is switched off
        // before the next module is built.
        m.techMenu()->setStockChipSelected(false);
    }
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}


// The chip histogram stands on the K-line's price area after the period goes to the week and
// back: same top, same height, wherever the area moved meanwhile.
TEST_F(RangeToolsBackend, TheChipPanelKeepsToThePriceAreaAcrossAPeriodSwitch)
{
    KlineTimeChartSwitchView m(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")), 2, true, true, 0);
    m.resize(1400, 760);
    m.show();
    m.reloadData();
    ASSERT_TRUE(waitFor([&] { return dayChartDrawn(m); }, 60000));
    ASSERT_TRUE(m.techMenu());
    m.techMenu()->setStockChipSelected(true);
    ASSERT_TRUE(m.hasStockChipShowed());
    QVStockChipVC* chip = m.stockChipIfMade();
    ASSERT_TRUE(chip);
    // Compares the two areas in the module's coordinates, with 2 pixels of tolerance for rounding.
    // A histogram at 52 with height 300 matches a price area at 50 with height 299. The chart is
    // fetched anew on each call, so the check follows whichever one the module shows after a
    // switch. The text in why keeps the last measurement for the failure message.
    const auto standsOnThePriceArea = [&](QString* why) {
        QVKlineChart* k = m.currentKlineView();
        if (!k || !chip->isVisible())
            return false;
        const QRectF area = k->priceAreaInViewport();
        const QPoint top = k->viewport()->mapTo(&m, area.topLeft().toPoint());
        const QRect chart(chip->chartBgView()->mapTo(&m, QPoint(0, 0)), chip->chartBgView()->size());
        *why = QStringLiteral("chips %1+%2, price area %3+%4")
                   .arg(chart.top()).arg(chart.height()).arg(top.y()).arg(int(area.height()));
        return std::abs(chart.top() - top.y()) <= 2 && std::abs(chart.height() - area.height()) <= 2;
    };
    QString why;
    EXPECT_TRUE(waitFor([&] { return standsOnThePriceArea(&why); }, 20000)) << why.toStdString();
    m.setChartViewType(3);
    // Waits until the week chart has really been drawn; going back to the day at once would leave
    // the switch untested.
    ASSERT_TRUE(waitFor([&] { return m.currentKlineView() && m.currentKlineView()->reloadCount() > 0; }, 60000));
    m.setChartViewType(2);
    ASSERT_TRUE(waitFor([&] { return dayChartDrawn(m); }, 60000));
    EXPECT_TRUE(waitFor([&] { return standsOnThePriceArea(&why); }, 20000)) << why.toStdString();
    m.techMenu()->setStockChipSelected(false);
}

} // namespace rangetoolsbackendtest
