// A day chart of 00700.HK from the local back end's bars with the interaction on: crosshair and
// tips, the range-statistics band, a buy tag under its bar's low, two superimposed securities in
// their colours and a dividend icon, painted in both skins and probed.
#include "chart/kline/QVKlineChart.h"
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "data/security/QVStockModel.h"
#include "proto/chart_data.pb.h"
#include "tests/chart/ChartSkin.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/TradeBackendFixture.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace klineinteractionbackendtest {

// Fetches real day bars, turns them into chart entities, and checks the painted chart by looking
// for expected colours at computed places. The fixture sends a request through the handler, this
// delegate stores the answer, and KLineCommon parses it into records. The test then attaches
// superimposed series, a trade and a dividend to the main entity once, and draws that same entity
// in each skin. Requests go one after another, because an answer is filed under the code asked
// last.
class Bars : public QObject, public ChartViewDataRequestHandelDelegate {
public:
    std::map<std::string, HqHistoryQueryKlineResponse> kline;
    // Must be set before the request goes out: the callback ignores the code it is given and uses
    // this as the map key, so two requests in flight would mix up their answers.
    QString asked;
    void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel*, const HqHistoryQueryKlineResponse& m,
                                             const QString&, bool) override
    {
        kline[asked.toStdString()] = m;
    }
};

class KLineInteractionBackend : public qvtest::TradeBackendFixture {
protected:
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<httptest::FakeSession> session;
    ChartVIewDataRequestHandel handler;
    Bars bars;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so this has to be checked
        // before the back end is used below.
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        session = std::make_unique<httptest::FakeSession>(sessionId());
        handler.setDelegate(&bars);
        handler.setHostUrl(backend.httpsBaseUrl());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the session first, then the launch that was built
        // on the back end, then the back end's own fixture.
        session.reset();
        launch.reset();
        qvtest::TradeBackendFixture::TearDown();
    }

    // Blocks until the answer is in. A timeout is recorded as a failure but does not stop the
    // test: the entity comes back with no records, and the caller's size assertions end the run.
    std::shared_ptr<KLineChartEntity> dayChart(const QString& code)
    {
        bars.asked = code;
        handler.reqForChartData(code, 2, 0, 300, QStringLiteral("10000"), QString());
        EXPECT_TRUE(waitFor([&] { return bars.kline.count(code.toStdString()) > 0; }, 15000)) << code.toStdString();
        auto entity = std::make_shared<KLineChartEntity>();
        entity->entityType = 2;
        auto model = std::make_shared<QVStockModel>();
        model->setSecurityCode(code);
        model->setDataType(QStringLiteral("10000"));
        model->setMarketType(0);
        model->setStockType(3);
        entity->stockModel = model;
        // Looked up with count first, because operator[] on the map would insert an empty response
        // for a code that was never answered.
        if (bars.kline.count(code.toStdString()))
            entity->records =
                *KLineCommon::_parseKlineTradeData(bars.kline[code.toStdString()].data(), entity.get(), false);
        // Taken after parsing, so that it matches the records just assigned.
        entity->count = entity->records.size();
        return entity;
    }
};

TEST_F(KLineInteractionBackend, CrosshairBandTagSuperimposedAndIconInBothSkins)
{
    const auto own = dayChart(QStringLiteral("00700.HK"));
    // More than 200 bars keep the positions counted back from the end (n - 10, n - 20, n - 60) and
    // the 40-bar band within the series.
    ASSERT_GT(own->records.size(), 200);
    const auto first = dayChart(QStringLiteral("00005.HK"));
    const auto second = dayChart(QStringLiteral("00941.HK"));
    ASSERT_GT(first->records.size(), 200);
    ASSERT_GT(second->records.size(), 200);
    KLineCommon::_completedKLineSuperimpose(first.get(), own.get());
    KLineCommon::_completedKLineSuperimpose(second.get(), own.get());

    // A buy on the tenth bar from the end, and a dividend on the twentieth, through their parsers.
    const qsizetype n = own->records.size();
    auto trade = std::make_shared<KTimeTradeInfoObj>();
    // The date is copied from the bar itself, so the trade matches a bar whatever days the back
    // end serves. With n = 300 this is index 290.
    trade->tradeDate = own->records[n - 10]->date;
    trade->tradeFlag = QStringLiteral("B");
    KLineCommon::parseKTradeInfoData({trade}, own.get());
    QString dividendDate = own->records[n - 20]->date;
    // Works on a copy, leaving the record's date as it is. A date such as 2026-12-01 becomes
    // 20261201, and left(8) below drops whatever might follow the day.
    dividendDate.remove(u'-');
    KLineCommon::_parseInfoMines(
        QVariantMap{{QStringLiteral("dividendDTOList"),
                     QVariantList{QVariantMap{{QStringLiteral("date"), dividendDate.left(8)},
                                              {QStringLiteral("message"), QStringLiteral("Final dividend")}}}}},
        own.get());

    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // Set before the chart is built and before any skinColor call, so that the painting and
        // the expected colours belong to the same skin.
        qvtest::useSkin(skin);
        const std::string where = "skin " + std::to_string(skin);
        QVKlineChart chart;
        chart.resize(1920, 1080);
        chart.show();
        chart.setScaleTagsType(2);
        chart.setSupportTradeTag(true);
        chart.setSupportInfoMines(true);
        chart.setDividendSwitch(true);
        auto wrap = [](const std::shared_ptr<KLineChartEntity>& e) {
            auto o = std::make_shared<QVKlineTimeDrawObj>();
            o->chartEntity = e;
            return o;
        };
        // The order matters for the colour probes below: the first entry is expected in the colour
        // of index 1, the second in that of index 2. The wrappers are new in each round, but the
        // entities are shared.
        chart.setArrSuperimpose({wrap(first), wrap(second)});
        chart.setKLineLvl(6);
        chart.drawKLineChart(own, false);
        chart.reloadLimitData();
        ASSERT_TRUE(chart.visibleBarFramesRange().found()) << where;
        const qsizetype loc = qsizetype(chart.visibleBarFramesRange().location);
        const qsizetype visible = qsizetype(chart.visibleBarFramesRange().length);
        // loc + visible is one past the last bar shown. With n = 300 it must be at least 291, or
        // bar 290 with the buy tag would be out of view.
        ASSERT_GT(loc + visible, n - 10) << where;

        // The band of the range statistics over the newest 40 bars, the crosshair on bar n - 60.
        chart.extentStatWithKCount(40);
        // The crosshair is switched on before the mouse move that places it. With n = 300 the
        // pointer goes to bar 240, left of the band over bars 260 to 299, so the two can be probed
        // apart.
        chart.updateTipsLine(true);
        const QPointF at(*chart.viewportXOfBar(n - 60), 300);
        QMouseEvent e(QEvent::MouseMove, at, chart.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(chart.viewport(), &e);
        ASSERT_TRUE(chart.crosshairShown()) << where;
        const QImage shot = qvtest::saveShot(chart, QStringLiteral("kline-interaction-00700-%1.png").arg(skin));

        // Crosshair: its vertical line through the pointer's bar.
        const int cx = int(chart.crosshairViewportPoint().x());
        // The x position was cut to a whole pixel, so the strip takes one pixel on either side:
        // 812.7 gives columns 811 to 813. Rows 500 to 699 keep clear of the pointer at y = 300.
        EXPECT_TRUE(qvtest::lineColorIn(shot, QRect(cx - 1, 500, 3, 200), qvtest::skinColor("kTheme_l_cross"), 40))
            << where;
        // The statistics band's dashed outline.
        ASSERT_TRUE(chart.shownExtentMask()) << where;
        const QRect mask = chart.shownExtentMask()->geometry();
        EXPECT_TRUE(qvtest::lineColorIn(shot, mask, qvtest::skinColor("kTheme_t_kinterval_item_dashline"), 40)) << where;
        // The buy tag under its bar's low.
        ASSERT_EQ(chart.tradeTagFrames().size(), 1u) << where;
        const QRect tag = chart.tradeTagFrames()[0].toRect();
        // If the colour is not found, the message prints the expected colour and that of a pixel
        // four to the left of the tag's centre.
        EXPECT_TRUE(qvtest::hasColor(shot, tag, qvtest::skinColor("kTheme_t_buy"), 24))
            << where << " " << qvtest::skinColor("kTheme_t_buy").name().toStdString() << " "
            << shot.pixelColor(tag.center() + QPoint(-4, 0)).name().toStdString();
        // Allows two pixels, since the frame was rounded to whole pixels while the bar's position
        // is fractional.
        EXPECT_NEAR(double(tag.center().x()), *chart.viewportXOfBar(n - 10), 2) << where;
        // Two superimposed securities in their colours.
        const QRect price = chart.viewport()->rect().adjusted(0, 0, -70, -22);
        EXPECT_TRUE(qvtest::lineColorIn(shot, price, chart.priceLineColorForIndex(1), 30)) << where;
        EXPECT_TRUE(qvtest::lineColorIn(shot, price, chart.priceLineColorForIndex(2), 30)) << where;
        // The dividend icon along the bottom of the price area.
        ASSERT_FALSE(chart.infoMineViews().empty()) << where;
        // The assertion above must come first, as back() on an empty container is undefined.
        const auto& icon = chart.infoMineViews().back();
        EXPECT_EQ(icon->infoMinesType(), 256) << where;
        // The frame is in price-area coordinates and has to be mapped to the viewport, which the
        // screenshot is probed in. Its bottom() edge serves as the upper edge on screen, since the
        // probe box reaches 12 pixels down from there.
        const QPointF iconTop = chart.viewportPointOfPriceArea(QPointF(icon->frame().x(), icon->frame().bottom()));
        // The icon's colour is given here for each skin instead of coming from skinColor, with a
        // wider tolerance than the other probes.
        EXPECT_TRUE(qvtest::lineColorIn(shot, QRect(iconTop.toPoint(), QSize(12, 12)), QColor(skin == QVSkinThemeManager::kWhiteSkinID ? "#F08A24" : "#FF9A3D"), 60))
            << where;
    }
}

} // namespace klineinteractionbackendtest
