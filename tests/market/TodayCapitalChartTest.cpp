// The minute capital-flow chart and its controller offscreen: the controller's security changes,
// answers, hover-kept labels, short flow lists, today's listings and a late answer of the
// previous security; the chart's hover tips and its drawing at three sizes in both skins
// (curves in their colours, only the frame on a plot too low for a scale).
#include "models/chart/KLineChartEntity.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/capitalflow/QVTodayCapitalChart.h"
#include "market/capitalflow/QVTodayCapitalChartVC.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/envelope.pb.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"

#include <gtest/gtest.h>

namespace {

QVStockItem chartItem(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
}

// n minutes around 100 with a flow list of `flows` entries.
HqPublicQueryFundFlowMinuteResponse minuteAnswer(int n, int flows, const char* preClose = "100", const char* listing = "0")
{
    HqPublicQueryFundFlowMinuteResponse r;
    r.set_precloseprice(preClose);
    r.set_istodaylisting(listing);
    for (int i = 0; i < n; ++i) {
        HqMinuteLineDataVO* m = r.add_data();
        m->set_klinedatetime(QStringLiteral("%1").arg(931 + i, 4, 10, QLatin1Char('0')).toStdString());
        m->set_price(QString::number(100 + (i % 7) - 2, 'f', 3).toStdString());
        m->set_volume("1000");
        m->set_turnover("100000");
        m->set_timestamp(std::to_string(1765848660000LL + i * 60000LL));
    }
    for (int i = 0; i < flows; ++i) {
        HqFundFlowMinuteLineDataVO* f = r.add_flowdata();
        f->set_fundflow(std::to_string((i - 3) * 1000000));
    }
    return r;
}

void postMinuteAnswer(const QString& id, const HqPublicQueryFundFlowMinuteResponse& payload, int code = 0)
{
    PBResponse answer;
    answer.set_requestid(id.toStdString());
    answer.set_responsecode(code);
    qv::QVAnyPacking::pack(payload, answer.mutable_payload());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, HqPublicFundFlowMinuteTimeRequestMsgType),
        QVariant::fromValue(QVPBResponsePtr(std::make_shared<PBResponse>(answer))));
}

class Reports : public QVTodayCapitalChartProtocol {
public:
    QStringList told;
    void capitalChart(QVTodayCapitalChart*, const QString& turnover, const QString& price) override { told << turnover + u'|' + price; }
};

std::shared_ptr<KLineChartEntity> entityWith(int n, qint64 marketDataType = 10000)
{
    auto e = std::make_shared<KLineChartEntity>();
    e->stockModel = std::make_shared<QVStockModel>();
    e->stockModel->initWithCode(marketDataType == 20000 ? QStringLiteral("AAPL") : QStringLiteral("00700.HK"), QString(),
                                QString::number(marketDataType));
    e->stockModel->setPreClosePrice(QStringLiteral("100"));
    for (int i = 0; i < n; ++i) {
        auto r = std::make_shared<TimeChartRecordEntity>();
        r->price = QString::number(100 + (i % 9) - 4);
        r->capital = i == 2 ? QString() : QString::number((i % 5 - 2) * 1e6);
        r->date = QStringLiteral("10:%1").arg(i, 2, 10, QLatin1Char('0'));
        e->records << r;
    }
    return e;
}

class TodayCapitalChartTest : public controltest::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        QVClientConfig::shareClientConfig().setLocalizedType(0);
    }
};

} // namespace

TEST_F(TodayCapitalChartTest, ControllerFollowsItsSecurityAndDropsAPredecessorsAnswer)
{
    QVTodayCapitalChartVC vc(chartItem("00700.HK", "10000"));
    vc.resize(404, 305);
    vc.show();
    QVTodayCapitalChart* chart = vc.capitalChartView();
    vc.reloadData();
    const QString firstId = vc.lastRequestId();
    EXPECT_TRUE(CommonTools::judgeRequestIDHandleByObject(firstId, &vc));
    EXPECT_TRUE(firstId.endsWith(u"__00700.HK"));
    postMinuteAnswer(firstId, minuteAnswer(30, 20));
    ASSERT_EQ(vc.chartEntity()->records.size(), 30);
    EXPECT_FALSE(vc.firstCallback());
    // A flow list shorter than the minutes: the later minutes carry no net inflow.
    auto* r19 = dynamic_cast<TimeChartRecordEntity*>(vc.chartEntity()->records[19].get());
    auto* r20 = dynamic_cast<TimeChartRecordEntity*>(vc.chartEntity()->records[20].get());
    EXPECT_EQ(r19->capital, u"16000000");
    EXPECT_TRUE(r20->capital.isEmpty());
    EXPECT_FALSE(chart->chartLayout().points[20].hasCapital());
    // The labels show the last minute: no net inflow there, so 0 in the unchanged colour.
    EXPECT_EQ(vc.lblTurnOver()->text(), u"0.00");
    EXPECT_EQ(vc.lblTurnOver()->textColor(), controltest::skin("kTheme_main_stop"));
    EXPECT_FALSE(vc.lblPrice()->text().isEmpty());

    // The same security again keeps everything.
    const auto entity = vc.chartEntity();
    vc.setStockItem(chartItem("00700.HK", "10000"));
    EXPECT_EQ(vc.chartEntity(), entity);
    EXPECT_FALSE(vc.firstCallback());

    // While the pointer rests on the chart a later answer keeps the hovered minute's labels.
    chart->pointerMoved(QPointF(chart->chartLayout().priceFrame.left() + 5 * chart->chartLayout().volBarWidth + 1, 100));
    ASSERT_TRUE(chart->hoverShown());
    const QString hovered = vc.lblPrice()->text() + vc.lblTurnOver()->text();
    vc.reloadData();
    postMinuteAnswer(vc.lastRequestId(), minuteAnswer(31, 31));
    EXPECT_EQ(vc.chartEntity()->records.size(), 31);
    EXPECT_EQ(vc.lblPrice()->text() + vc.lblTurnOver()->text(), hovered);

    // Another security: an empty chart and empty labels at once; the old one's late answer is
    // dropped, the first answer of the new one updates the labels though the pointer rests.
    vc.setStockItem(chartItem("00005.HK", "10000"));
    EXPECT_TRUE(vc.chartEntity()->records.isEmpty());
    EXPECT_TRUE(chart->chartLayout().points.isEmpty());
    EXPECT_TRUE(vc.lblPrice()->text().isEmpty());
    EXPECT_TRUE(vc.firstCallback());
    postMinuteAnswer(firstId, minuteAnswer(30, 30));
    EXPECT_TRUE(vc.chartEntity()->records.isEmpty());
    vc.reloadData();
    postMinuteAnswer(vc.lastRequestId(), minuteAnswer(5, 5, "100", "1"));
    EXPECT_EQ(vc.chartEntity()->records.size(), 5);
    EXPECT_FALSE(vc.lblPrice()->text().isEmpty());
    // Listed today: the price in the unchanged colour whatever it is.
    EXPECT_TRUE(vc.isTodayListing());
    EXPECT_EQ(vc.lblPrice()->textColor(), controltest::skin("kTheme_main_stop"));
    // A failed answer changes nothing.
    postMinuteAnswer(vc.lastRequestId(), minuteAnswer(9, 9), 3);
    EXPECT_EQ(vc.chartEntity()->records.size(), 5);
    // Empty texts show "--".
    vc.capitalChart(nullptr, QString(), QString());
    EXPECT_EQ(vc.lblPrice()->text(), u"--");
    EXPECT_EQ(vc.lblTurnOver()->text(), u"--");
}

// Before the open the answer has no minutes: the header has no figures to show, not a price of 0.
TEST_F(TodayCapitalChartTest, AnAnswerWithoutMinutesLeavesTheHeaderAtDashes)
{
    QVTodayCapitalChartVC vc(chartItem("00700.HK", "10000"));
    vc.resize(404, 305);
    vc.reloadData();
    postMinuteAnswer(vc.lastRequestId(), minuteAnswer(0, 0, "368.200"));
    EXPECT_FALSE(vc.firstCallback());
    EXPECT_EQ(vc.lblPrice()->text(), u"--");
    EXPECT_EQ(vc.lblTurnOver()->text(), u"--");
}

TEST_F(TodayCapitalChartTest, HoverTipsReportTheMinuteAndTheLastOneOnLeaving)
{
    Reports reports;
    QVTodayCapitalChart chart;
    chart.resize(404, 275);
    chart.show();
    chart.setDelegate(&reports);
    // No data: moves and leaving report nothing.
    chart.pointerMoved(QPointF(100, 100));
    chart.pointerLeft();
    EXPECT_TRUE(reports.told.isEmpty());

    chart.drawTimeChart(entityWith(20));
    const auto& l = chart.chartLayout();
    const double w = l.volBarWidth;
    chart.pointerMoved(QPointF(l.priceFrame.left() + 2 * w + w / 2, 100));
    ASSERT_EQ(reports.told.size(), 1);
    EXPECT_EQ(chart.hoverIndexShown(), 2);
    // The minute without a net inflow: "0.00" and no dot in sight.
    EXPECT_TRUE(reports.told.last().startsWith(u"0.00|"));
    EXPECT_FALSE(QRectF(chart.rect()).contains(chart.capitalDot()));
    EXPECT_EQ(chart.dateTipText(), u"10:02");
    EXPECT_GE(chart.dateTipRect().left(), l.priceFrame.left());
    // Right of the last minute: the last one.
    chart.pointerMoved(QPointF(380, 100));
    EXPECT_EQ(chart.hoverIndexShown(), 19);
    EXPECT_TRUE(QRectF(chart.rect()).contains(chart.capitalDot()));
    // Left margin: nothing is updated.
    const int before = int(reports.told.size());
    chart.pointerMoved(QPointF(5, 100));
    EXPECT_EQ(reports.told.size(), before);
    EXPECT_EQ(chart.hoverIndexShown(), 19);
    // Within 1 point of the edge: hidden.
    chart.pointerMoved(QPointF(0.5, 100));
    EXPECT_FALSE(chart.hoverShown());
    EXPECT_FALSE(chart.isHoverState());
    // Leaving reports the last minute.
    chart.pointerMoved(QPointF(100, 100));
    chart.pointerLeft();
    EXPECT_EQ(chart.hoverIndexShown(), 19);
    EXPECT_EQ(reports.told.last(), u"200.00万|97.000");
    // Hover tips off: nothing from moves or from leaving.
    chart.setSupportHoverTips(false);
    reports.told.clear();
    chart.pointerMoved(QPointF(100, 100));
    chart.pointerLeft();
    EXPECT_TRUE(reports.told.isEmpty());
}

// A pointer that leaves from well inside the chart (no move near the edge first) takes the
// crosshair with it; the header gets the last minute, and the next answer refreshes it.
TEST_F(TodayCapitalChartTest, LeavingFromInsideHidesTheCrosshairAndReportsTheLastMinute)
{
    Reports reports;
    QVTodayCapitalChart chart;
    chart.resize(404, 275);
    chart.show();
    chart.setDelegate(&reports);
    chart.drawTimeChart(entityWith(20));
    const auto& l = chart.chartLayout();
    chart.pointerMoved(QPointF(l.priceFrame.left() + 5 * l.volBarWidth + l.volBarWidth / 2, 100));
    ASSERT_TRUE(chart.hoverShown());
    ASSERT_EQ(chart.hoverIndexShown(), 5);
    chart.pointerLeft();
    EXPECT_FALSE(chart.hoverShown());
    EXPECT_FALSE(chart.isHoverState());
    EXPECT_EQ(chart.hoverIndexShown(), 19);
    EXPECT_EQ(reports.told.last(), u"200.00万|97.000");
    // No crosshair in the picture: the dashed line's colour is nowhere in the plot.
    QImage shot(chart.size(), QImage::Format_ARGB32);
    chart.render(&shot);
    const QColor cross = qv::skinColor(QStringLiteral("kTheme_l_cross"));
    int crossPixels = 0;
    for (int y = 30; y < shot.height() - 30; ++y)
        crossPixels += QColor(shot.pixel(int(chart.hoverLineX()), y)) == cross;
    EXPECT_EQ(crossPixels, 0);
}

TEST_F(TodayCapitalChartTest, MarketChangeResetsTheTagsAndDrawingAtThreeSizes)
{
    QVTodayCapitalChart chart;
    chart.resize(404, 275);
    chart.show();
    const int resets = chart.tagResets();
    chart.drawTimeChart(entityWith(20));
    chart.drawTimeChart(entityWith(21));
    EXPECT_EQ(chart.tagResets(), resets);
    chart.drawTimeChart(entityWith(21, 20000));
    EXPECT_EQ(chart.tagResets(), resets + 1);
    EXPECT_EQ(chart.chartLayout().maxCount, 391);
    EXPECT_EQ(chart.axis().labels[1], u"13:00");

    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        // The tab's size, a wide one, and one whose plot (36 points) has no room for a scale.
        for (const QSize size : {QSize(404, 275), QSize(900, 420), QSize(404, 60)}) {
            chart.resize(size);
            chart.drawTimeChart(entityWith(200));
            const QImage shot = qvtest::saveShot(
                chart, QStringLiteral("capital_chart_%1x%2_%3.png").arg(size.width()).arg(size.height()).arg(skin));
            const QRect plot(10, 0, size.width() - 20, size.height() - 24);
            const bool scaled = chart.chartLayout().scaled();
            EXPECT_EQ(scaled, size.height() > 60) << size.height();
            EXPECT_EQ(qvtest::hasColor(shot, plot.adjusted(2, 2, -2, -2), controltest::skin("kTheme_l_kline_price"), 10), scaled)
                << size.width() << 'x' << size.height();
            EXPECT_EQ(qvtest::hasColor(shot, plot.adjusted(2, 2, -2, -2), controltest::skin("kTheme_l_capitalLine"), 10), scaled)
                << size.width() << 'x' << size.height();
            EXPECT_EQ(chart.valueTags().isEmpty(), !chart.chartLayout().tagged());
        }
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}
