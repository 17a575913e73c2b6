// Indicator panes drawn from the local back end's data: a day chart of 00700.HK with VOL, MACD and
// KDJ panes, and a time-sharing chart with a MACD pane, in both skins, kept as pictures and probed.
#include "chart/QVTimeChart.h"
#include "chart/QVTimeChartHost.h"
#include "chart/QVTimeChartMarker.h"
#include "chart/kline/QVKlineChart.h"
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVLabel.h"
#include "data/session/UserModel.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "models/indicator/TechIndexFormulas.h"
#include "indicator/model/TechPaneScale.h"
#include "indicator/panes/QVKlineTechIdxView.h"
#include "indicator/painter/kLine.h"
#include "proto/chart_data.pb.h"
#include "tests/chart/ChartSkin.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/chart/ChartSessionFixture.h"
#include "ui/controls/QVLabel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace klinechartpanesbackendtest {

using Bars = qvtest::KLineBars;

// The preference store is shared by the whole process, so it is reset before each test; settings
// left by an earlier test would otherwise carry over into the panes drawn here.
class PanesBackend : public qvtest::ChartSessionFixture {
protected:
    void SetUp() override
    {
        ChartSessionFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the reset would still run on a half-built fixture.
        if (HasFatalFailure())
            return;
        QVTechPreferenceStore::resetForTesting();
    }
};

// A point of a pane's drawing area (y up from its bottom edge) in the picture of its parent.
QPoint inParent(const QVKlineTechIdxView& pane, double x, double y)
{
    const QRectF content = pane.contentRect();
    // Flips y, since pane heights count up and picture rows count down. With the content at y 20
    // and 80 high, a height of 2 lands 98 rows below the pane's top. Height 0 gives the row just
    // past the content. The result fits a picture of the pane's parent, not of the pane itself.
    return pane.geometry().topLeft() +
        QPoint(int(std::floor(pane.leftMargin() + x)), int(std::floor(content.y() + content.height() - y)));
}

// Probes of one pane over the picture of its parent.
void probeVolume(const QImage& shot, const QVKlineTechIdxView& pane, const std::string& where)
{
    bool seen = false;
    for (const QVariant& v : pane.mainChart()->points()) {
        const QVariantList e = v.toList();
        const QPointF top = e.at(0).toPointF();
        // Entry 5 marks a rising bar and entry 0 is the top of its column. Columns lower than 6
        // are passed over so that the probe at height 2 falls well inside the column.
        if (!e.at(5).toBool() || top.y() < 6)
            continue;
        seen = qvtest::hasColor(shot, QRect(inParent(pane, top.x(), 2), QSize(1, 1)),
                                qvtest::skinColor("kTheme_main_rise"), 40);
        // Stop at the first hit, because the next probe would overwrite it. If no column
        // qualifies, seen stays false and the check below fails.
        if (seen)
            break;
    }
    EXPECT_TRUE(seen) << "a rising volume column in the rise colour, " << where;
}

void probeMacd(const QImage& shot, const QVKlineTechIdxView& pane, const std::string& where)
{
    // The zero line lies halfway up the pane height less 5: a yHeight of 105 puts it at 50. A bar
    // must then reach 55 to be probed, and the probe is taken at 53.
    const double zero = (pane.yHeight() - 5) / 2;
    bool seen = false;
    for (const QVariant& v : pane.mainChart()->points()) {
        const QVariantList e = v.toList();
        const QPointF upper = e.at(3).toPointF();
        // Text that is not a number converts to 0 and is skipped with the negative values. Bars
        // drawn narrower than 2 are skipped as well, so a chart with too many bars in view fails
        // the check rather than passing it.
        if (e.at(6).toString().toDouble() <= 0 || upper.y() - zero < 5 || pane.kLineWidth() < 2)
            continue;
        // Above the zero line, in the rise colour.
        seen = qvtest::hasColor(shot, QRect(inParent(pane, upper.x(), zero + 3), QSize(1, 1)),
                                qvtest::skinColor("kTheme_main_rise"), 40);
        if (seen)
            break;
    }
    EXPECT_TRUE(seen) << "a positive MACD bar above the zero line, " << where;
}

void probeKdj80(const QImage& shot, const QVKlineTechIdxView& pane, const std::string& where)
{
    // Guards the at(3) below. A failure here leaves this helper but not the test that called it,
    // which goes on with its next check.
    ASSERT_EQ(pane.lines().levels.size(), 5) << where;
    const double y = pane.lines().levels.at(3).toPointF().y();
    const int row = inParent(pane, 0, y).y();
    // The 80 line runs across the drawing area in the grid colour (the series crosses it here and there).
    const QRect line(int(pane.geometry().x() + pane.leftMargin()), row - 1, int(pane.xWidth()), 3);
    // The strip is three rows high to absorb rounding of the line's position. At a width of 1200
    // more than 400 pixels must match, which a one-pixel line still meets when curves cover part
    // of it.
    EXPECT_GT(qvtest::countColor(shot, line, qvtest::skinColor("kTheme_l_kgrid_split"), 24), int(pane.xWidth() / 3))
        << "the KDJ 80 line, " << where;
    bool tag = false;
    for (const auto& t : pane.tags().shownTags())
        tag = tag || t.text == QStringLiteral("80.000");
    EXPECT_TRUE(tag) << where;
}

TEST_F(PanesBackend, ADayChartWithVolumeMacdAndKdjPanesInBothSkins)
{
    ChartVIewDataRequestHandel handler;
    Bars bars;
    handler.setDelegate(&bars);
    handler.setHostUrl(backend.httpsBaseUrl());
    handler.reqForChartData(QStringLiteral("00700.HK"), 2, 0, 300, QStringLiteral("10000"), QString());
    // The answer arrives through the delegate, so the test waits for it here; bars.kline is not
    // read before that.
    ASSERT_TRUE(waitFor([&] { return bars.answers > 0; }, 15000));

    // One chart for both skins: the panes follow a skin switch.
    QVKlineChart chart(true);
    chart.resize(1920, 1080);
    chart.show();
    // The reply is fetched once and parsed again for each skin. The skin is set before drawing, so
    // the picture and the colours looked up by the probes belong to the same skin.
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        const std::string where = "skin " + std::to_string(skin);
        // A fresh entity per pass keeps indicator results of the first skin out of the second. Its
        // type and stock model are filled in before the parser is handed the entity.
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
        // The order matters: the probes below take panes[0] as volume, panes[1] as MACD and
        // panes[2] as KDJ.
        entity->volCharts = {0, 1, 2};
        // The formula table is a singleton that the test environment empties after every test.
        qv::TechIndexFormulas::install(qv::TechIndexFormulas::standard());
        for (qint64 type : {1000, 0, 1, 2})
            KLineCommon::_calculateTechIndex(type, entity.get(), true);

        chart.drawKLineChart(entity, true);
        chart.reloadLimitData();
        // Fetched again in each pass, after the draw, so no pane pointer from the previous skin is
        // used.
        const auto panes = chart.volChartViews();
        ASSERT_EQ(panes.size(), 3) << where;
        const QImage shot = qvtest::saveShot(*chart.viewport(), QStringLiteral("kline-panes-%1.png").arg(skin));
        probeVolume(shot, *panes[0], where);
        probeMacd(shot, *panes[1], where);
        probeKdj80(shot, *panes[2], where);
        // Tips of the newest bar in the header.
        EXPECT_TRUE(panes[1]->tipLabel(1)->text().startsWith(QStringLiteral("DIFF:"))) << where;
        EXPECT_GT(panes[0]->tags().shownTags().size(), 2) << where;
    }
}

// Sets the back end's clock to 16:30 at +08:00, half an hour after Hong Kong's 16:00 close, so the
// chart does not depend on when the test runs.
class TimePanesBackend : public qvtest::TradeBackendFixture {
protected:
    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Wednesday 21:00 in New York: Hong Kong half an hour into Thursday, yesterday complete.
        restartBackendAt(QStringLiteral("2026-12-16T16:30:00+08:00"));
        // The restart can fail fatally too, so it needs its own check.
        if (HasFatalFailure())
            return;
        QVTechPreferenceStore::resetForTesting();
    }
};

TEST_F(TimePanesBackend, ATimeSharingChartWithAMacdPaneInBothSkins)
{
    for (int skin : {0, 1}) {
        qvtest::useSkin(skin);
        const std::string where = "skin " + std::to_string(skin);
        QVTimeChartHost host;
        host.resize(900, 620);
        host.show();
        // Attached before showStock so that a signal sent during that call is counted as well.
        QSignalSpy shown(&host, &QVTimeChartHost::chartShown);
        host.showStock(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
        // wait() notices only signals sent after it starts. If the chart was shown before that, it
        // times out and the count decides.
        ASSERT_TRUE(shown.wait(qvtest::deadlineMs(15000)) || shown.count() > 0);
        QVTimeChart& chart = *host.chart();
        host.entity()->volCharts = {1};
        qv::TechIndexFormulas::install(qv::TechIndexFormulas::standard());
        // The indicator is worked out on the records the host has loaded, then reloadData brings
        // in the pane; the panes are read after that.
        KLineCommon::_calculateTechIndex(1, host.entity().get(), true);
        chart.reloadData();
        const auto panes = chart.volChartViews();
        ASSERT_EQ(panes.size(), 1) << where;
        QVKlineTechIdxView& pane = *panes[0];
        EXPECT_EQ(pane.volChartType(), 1);
        EXPECT_EQ(pane.chartType(), 0);
        EXPECT_EQ(pane.geometry().width(), chart.width());
        // QRect::bottom() is the last row inside, hence the + 1. In a chart 600 high the pane's
        // last row is 583, and 584 is 600 - 16.
        EXPECT_EQ(pane.geometry().bottom() + 1, chart.height() - 16) << "right over the time labels";
        EXPECT_EQ(pane.geometry().height(), int(chart.frames().techIdxHeight));
        EXPECT_EQ(pane.mainChart()->points().size(), host.entity()->records.size());
        EXPECT_FALSE(pane.lines().separators.isEmpty()) << "the chart's vertical rules repeat in the pane";
        // Hidden before both pictures are taken, so that the marker cannot cover the curve being
        // looked for.
        chart.marker()->hide();
        const QImage shot = qvtest::saveShot(host, QStringLiteral("timechart-macd-%1.png").arg(skin));
        // Rendered from the chart alone, because the pane's geometry is relative to the chart and
        // not to the host in the saved picture.
        const QImage image = qvtest::renderWidget(chart);
        // MACD on a time-sharing chart starts at the pane's left edge; the DIF line is drawn.
        const auto macd = QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(QStringLiteral("MACD"));
        ASSERT_TRUE(macd);
        const QColor dif = macd->valueForKey(QStringLiteral("difColor")).value<QColor>();
        // The margins and the top 23 rows are cut off, so a match there does not count as the
        // curve.
        const QRect area = pane.geometry().adjusted(int(pane.leftMargin()), 23, -int(pane.rightMargin()), 0);
        EXPECT_TRUE(qvtest::lineColorIn(image, area, dif)) << where;
    }
}

} // namespace klinechartpanesbackendtest
