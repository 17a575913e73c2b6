// A day chart of 00700.HK built from the local back end's bars, painted in both skins and in the
// normal, logarithmic and percentage scales.
#include "chart/kline/QVKlineChart.h"
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "chart/model/KLineTipsText.h"
#include "data/security/QVStockModel.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "proto/chart_data.pb.h"
#include "tests/chart/ChartSkin.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/chart/ChartSessionFixture.h"

#include <gtest/gtest.h>

namespace klinechartbackendtest {

using Bars = qvtest::KLineBars;

// Fetches K-line bars from a back end over HTTPS, parses them into chart records and checks what
// the chart paints and computes from them. The fixture's handler sends a request and its current
// delegate collects the reply; a test polls that collector's answers before it parses the kline
// bytes. One test reuses a single reply for every skin and scale, while the others request a stock
// and an index in turn through a collector of their own.
class KLineChartBackend : public qvtest::ChartSessionFixture {
protected:
    ChartVIewDataRequestHandel handler;
    Bars bars;

    void SetUp() override
    {
        ChartSessionFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before backend is used.
        if (HasFatalFailure())
            return;
        handler.setDelegate(&bars);
        handler.setHostUrl(backend.httpsBaseUrl());
    }
};

TEST_F(KLineChartBackend, ADayChartOfTheBackEndsBarsInEveryScaleAndSkin)
{
    // The 2 and the "10000" come back below as entityType and the model's data type, so change
    // them together.
    handler.reqForChartData(QStringLiteral("00700.HK"), 2, 0, 300, QStringLiteral("10000"), QString());
    ASSERT_TRUE(waitFor([&] { return bars.answers > 0; }, 15000));

    // Reset before the store is read, so settings left by an earlier test in this process do not
    // decide the MA colour searched for below.
    QVTechPreferenceStore::resetForTesting();
    const auto ma = QVTechPreferenceStore::shareStore().modelForKey<QVTechIndexMAModel>(QStringLiteral("MA"));
    ASSERT_TRUE(ma);
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // Set before the chart is built; the skinColor lookups further down then read the same
        // skin the chart was painted in.
        qvtest::useSkin(skin);
        struct Mode {
            qint64 coords, scale;
            const char* name;
        };
        // Log and percentage each differ from normal in one setting only: coords 1 for log, scale
        // 2 for percentage.
        for (const Mode& mode : {Mode{0, 0, "normal"}, Mode{1, 0, "log"}, Mode{0, 2, "percentage"}}) {
            // A new entity for each pass, parsed again from the same bytes, so no indicator values
            // carry over from the pass before.
            auto entity = std::make_shared<KLineChartEntity>();
            entity->entityType = 2;
            auto model = std::make_shared<QVStockModel>();
            model->setSecurityCode(QStringLiteral("00700.HK"));
            model->setDataType(QStringLiteral("10000"));
            model->setMarketType(0);
            model->setStockType(3);
            entity->stockModel = model;
            entity->records = *KLineCommon::_parseKlineTradeData(bars.kline.data(), entity.get(), false);
            ASSERT_GT(entity->records.size(), 200);
            entity->mainCharts = {1000};
            // Runs before the draw, with the same code as in mainCharts; the ma1Color check on the
            // screenshot depends on both.
            KLineCommon::_calculateTechIndex(1000, entity.get(), true);

            QVKlineChart chart;
            chart.resize(1920, 1080);
            chart.show();
            chart.setCoordsType(mode.coords);
            chart.setScaleTagsType(mode.scale);
            chart.drawKLineChart(entity, false);
            chart.reloadLimitData();
            // The newest bar is held for the chart's entity (pushes need the user's quote rights).
            EXPECT_EQ(chart.liveBar().kLineEntity, entity);
            EXPECT_EQ(chart.liveBar().stockItem.securityCode(), QStringLiteral("00700.HK"));
            // Mode and skin are both in the name, so the six passes do not overwrite one another's
            // picture.
            const QImage shot =
                qvtest::saveShot(chart, QStringLiteral("kline-00700-%1-%2.png").arg(mode.name).arg(skin));
            // Leaves out 70 points at the right and 22 at the bottom, so a matching colour in
            // those strips cannot satisfy the checks.
            const QRect price = chart.viewport()->rect().adjusted(0, 0, -70, -22);
            const std::string where = std::string(mode.name) + " skin " + std::to_string(skin);
            EXPECT_TRUE(qvtest::hasColor(shot, price, qvtest::skinColor("kTheme_main_rise"))) << where;
            EXPECT_TRUE(qvtest::hasColor(shot, price, qvtest::skinColor("kTheme_main_fall"))) << where;
            EXPECT_TRUE(qvtest::lineColorIn(shot, price, ma->ma1Color())) << where;
            // The highest label beside the highest bar, and tags on the axis.
            const auto& range = chart.visiblePriceRange();
            ASSERT_GE(range.maxValueIndex, 0) << where;
            // maxValueIndex counts from the first visible bar, so the range's location is added:
            // location 180 and index 25 give bar 205.
            const auto barX =
                chart.viewportXOfBar(qsizetype(chart.visibleBarFramesRange().location) + range.maxValueIndex);
            ASSERT_TRUE(barX) << where;
            const QRectF label = chart.highestLabelRect();
            // The label may stand on either side of the bar, so its nearer edge counts: a bar at
            // 500 and a label from 510 to 570 give 10, which passes.
            EXPECT_LT(std::min(std::abs(label.left() - *barX), std::abs(label.right() - *barX)), 40) << where;
            EXPECT_GT(chart.axisLayout().shownTags(), 2) << where;
        }
    }
}

// A stock's day bars carry its floating shares, so the crosshair box shows the day's turnover rate;
// an index's bars carry none and the box reads "--".
TEST_F(KLineChartBackend, DayBarsCarryTheTurnoverRateOfAStockOnly)
{
    struct Case {
        const char* code;
        const char* dataType;
        qint64 stockType;
        bool rate;
    };
    for (const Case& c : {Case{"00700.HK", "10000", 3, true}, Case{"HSI.HK", "10006", 6, false}}) {
        // A new collector for each case starts without answers, so the wait for the index cannot
        // be met by the stock's reply.
        Bars got;
        handler.setDelegate(&got);
        handler.reqForChartData(QString::fromLatin1(c.code), 2, 0, 30, QString::fromLatin1(c.dataType), QString());
        ASSERT_TRUE(waitFor([&] { return got.answers > 0; }, 15000)) << c.code;
        // The reply is in, so the handler goes back to the fixture's collector and no longer
        // points at this loop's local one.
        handler.setDelegate(&bars);
        KLineChartEntity entity;
        entity.entityType = 2;
        // The local list shares ownership of the records and so keeps the raw pointer last valid.
        const auto records = *KLineCommon::_parseKlineTradeData(got.kline.data(), &entity, false);
        ASSERT_FALSE(records.isEmpty()) << c.code;
        const auto* last = dynamic_cast<const KLineChartRecordEntity*>(records.last().get());
        ASSERT_TRUE(last) << c.code;
        qv::KLineTipsSecurity security;
        security.marketType = 0;
        security.stockType = c.stockType;
        security.stockCode = QString::fromLatin1(c.code);
        // The rate is picked by position, the ninth text; reordering the tips texts would make
        // this test read another value.
        const QString rate = qv::kLineTipsTexts(*last, security, false).values[8];
        if (c.rate) {
            EXPECT_GT(last->floatShare.toDouble(), 0) << c.code;
            EXPECT_TRUE(rate.endsWith(u'%')) << c.code << " " << rate.toStdString();
        } else {
            EXPECT_EQ(rate, QStringLiteral("--")) << c.code;
        }
    }
}

// A stock's bars carry its shares, its last four quarters' profit, net assets and sales and its
// industry's ratios, so the valuation panes read the stock's P/E, P/B and P/S beside those of its
// industry; an index's bars carry none and its panes read 0.00.
TEST_F(KLineChartBackend, BarsCarryTheValuationInputsOfAStockOnly)
{
    struct Case {
        const char* code;
        const char* dataType;
        bool valued;
    };
    for (const Case& c : {Case{"00700.HK", "10000", true}, Case{"HSI.HK", "10006", false}}) {
        Bars got;
        handler.setDelegate(&got);
        handler.reqForChartData(QString::fromLatin1(c.code), 2, 0, 30, QString::fromLatin1(c.dataType), QString());
        ASSERT_TRUE(waitFor([&] { return got.answers > 0; }, 15000)) << c.code;
        handler.setDelegate(&bars);
        KLineChartEntity entity;
        entity.entityType = 2;
        // Stored in the entity this time, because the calculation below is given only the entity
        // and last is read from its records.
        entity.records = *KLineCommon::_parseKlineTradeData(got.kline.data(), &entity, false);
        ASSERT_FALSE(entity.records.isEmpty()) << c.code;
        // These have to run before SYL, SJL and SXL are read from the last record.
        for (qint64 type : {16, 17, 18})
            KLineCommon::_calculateTechIndex(type, &entity, true);
        const auto* last = dynamic_cast<const KLineChartRecordEntity*>(entity.records.last().get());
        ASSERT_TRUE(last) << c.code;
        // Empty text converts to 0 as well, so the index's zero checks accept either a missing
        // value or a written zero.
        const double pe = last->SYL.toDouble(), pb = last->SJL.toDouble(), ps = last->SXL.toDouble();
        const double industryPe = last->industryPE.toDouble(), industryPb = last->industryPB.toDouble(),
                     industryPs = last->industryPS.toDouble();
        if (c.valued) {
            EXPECT_GT(pb, 0) << c.code;
            EXPECT_GT(ps, 0) << c.code;
            EXPECT_GE(pe, 0) << c.code << " (0 for a company making a loss)";
            EXPECT_GT(industryPe, 0) << c.code;
            EXPECT_GT(industryPb, 0) << c.code;
            EXPECT_GT(industryPs, 0) << c.code;
            // The P/B of the newest bar is the quote's at its reference price, moved by the price.
            const auto first = dynamic_cast<const KLineChartRecordEntity*>(entity.records.first().get());
            ASSERT_TRUE(first);
            // Both sides are newest over oldest: if the price goes from 400 to 440, a P/B of 3.00
            // has to become 3.30, a ratio of 1.10 on each side.
            EXPECT_NEAR(pb / first->SJL.toDouble(), last->price.toDouble() / first->price.toDouble(), 0.01)
                << "the ratio moves with the price alone";
        } else {
            // Qt treats a null and an empty string as equal, so either one passes.
            EXPECT_EQ(last->totShare, QString()) << c.code;
            EXPECT_EQ(pb, 0) << c.code;
            EXPECT_EQ(industryPe, 0) << c.code;
        }
    }
}

} // namespace klinechartbackendtest
