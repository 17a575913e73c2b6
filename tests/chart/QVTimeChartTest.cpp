// The time-sharing chart widget: the layout debounce on an injected clock, the report of more
// records than the day has minutes, the live marker, and what a configuration change redoes.
#include "chart/QVTimeChart.h"
#include "chart/QVTimeChartMarker.h"
#include "chart/model/TimeChartScales.h"
#include "indicator/panes/QVKlineTechIdxView.h"
#include "models/indicator/QVTechIdxRequestHandler.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVLabel.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/WidgetProbe.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<QVChartRecord> minute(const QString& price)
{
    auto r = std::make_shared<TimeChartRecordEntity>();
    r->price = price;
    r->avgPrice = price;
    r->volume = QStringLiteral("100");
    return r;
}

std::shared_ptr<KLineChartEntity> hongKongDay(const QStringList& prices, const QString& code = QStringLiteral("00700.HK"))
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(code);
    model->setDataType(QStringLiteral("10000"));
    model->setMarketType(0);
    model->setStockType(0);
    model->setPreClosePrice(QStringLiteral("10"));
    entity->stockModel = model;
    for (const QString& p : prices)
        entity->records << minute(p);
    return entity;
}

class Host : public QVTimeChartProtocol {
public:
    int forceCleans = 0;
    void timeChartForceCleanData(QVTimeChart*) override { ++forceCleans; }
};

TEST(QVTimeChart, OwnsOneIndicatorRequestHandler)
{
    QVTimeChart chart;
    QVTechIdxRequestHandler* handler = chart.idxReqHandler();
    EXPECT_EQ(chart.idxReqHandler(), handler);
    EXPECT_EQ(handler->parent(), &chart);
}

TEST(QVTimeChart, LayoutReloadsAreDebouncedOnTheClock)
{
    QVTimeChart chart;
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'000'000'000'000, Qt::UTC);
    chart.layoutDelayer().setClock([&] { return now; });
    chart.delayModel().setClock([&] { return now; });
    chart.resize(500, 300);
    chart.show();
    QSignalSpy reloads(&chart, &QVTimeChart::reloaded);
    const auto at = [&](int ms, int width) {
        now = QDateTime::fromMSecsSinceEpoch(1'000'000'000'000 + ms, Qt::UTC);
        chart.resize(width, 300);
    };
    at(1000, 520); // long after the last reload: at once
    EXPECT_EQ(reloads.count(), 1);
    at(1050, 540); // within 0.15 s: deferred to the end of the window
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_TRUE(chart.layoutDelayer().isDelaying());
    EXPECT_EQ(chart.layoutDelayer().fireDate(), now.addMSecs(100));
    at(1100, 560); // folded into the pending one
    EXPECT_EQ(reloads.count(), 1);
    chart.layoutDelayer().delaySelector();
    EXPECT_EQ(reloads.count(), 2);
    EXPECT_EQ(chart.delayModel().date(), now); // the push throttle is stamped too
    EXPECT_EQ(chart.frames().xWidth, 560 - 108);
    at(1300, 580); // 0.2 s after the deferred one
    EXPECT_EQ(reloads.count(), 3);
    EXPECT_FALSE(chart.layoutDelayer().isDelaying());
    chart.resize(580, 300); // the same size: nothing
    EXPECT_EQ(reloads.count(), 3);
}

TEST(QVTimeChart, TooManyRecordsAreReportedAtMostEveryTenMinutes)
{
    QVTimeChart chart;
    Host host;
    chart.setDelegate(&host);
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    chart.setClock([&] { return now; });
    chart.resize(600, 400);
    QStringList prices;
    for (int i = 0; i < 333; ++i) // the Hong Kong day has 331 minutes
        prices << QStringLiteral("10.1");
    const auto entity = hongKongDay(prices);
    chart.drawTimeChart(entity, true, true);
    EXPECT_EQ(chart.maxCount(), 331);
    EXPECT_EQ(host.forceCleans, 1);
    now = now.addSecs(600);
    chart.reloadData();
    EXPECT_EQ(host.forceCleans, 1);
    now = now.addSecs(1);
    chart.reloadData();
    EXPECT_EQ(host.forceCleans, 2);
    // One more than the day's minutes is still fine.
    entity->records.resize(332);
    now = now.addSecs(3600);
    chart.reloadData();
    EXPECT_EQ(host.forceCleans, 2);
}

TEST(QVTimeChart, MarkerFollowsTheLastMinute)
{
    QVTimeChart chart;
    chart.resize(600, 400);
    chart.show();
    QVTimeChartMarker* marker = chart.marker();
    ASSERT_NE(marker, nullptr);

    chart.drawTimeChart(hongKongDay({QStringLiteral("10.2")}), true, true);
    EXPECT_FALSE(marker->isVisible()) << "no marker on the day's first minute";

    struct Step {
        QStringList prices;
        const QString& image;
    };
    const Step steps[] = {
        {{"10.2", "10.3"}, QVTimeChartMarker::kBlue},        // equal to the last arrival's last price
        {{"10.2", "10.3", "10.4"}, QVTimeChartMarker::kRed},  // higher
        {{"10.2", "10.3", "10.4", "10.1"}, QVTimeChartMarker::kGreen},
    };
    // The first arrival above ended at 10.2; the next one's last price compares with it.
    chart.drawTimeChart(hongKongDay({QStringLiteral("10.2"), QStringLiteral("10.2")}), true, true);
    EXPECT_EQ(marker->imageName(), QVTimeChartMarker::kBlue);
    EXPECT_TRUE(marker->isVisible());
    for (const Step& s : steps) {
        chart.drawTimeChart(hongKongDay(s.prices), true, true);
        if (&s != &steps[0])
            EXPECT_EQ(marker->imageName(), s.image) << s.prices.join(u',').toStdString();
    }
    // Centred on the last minute's price point.
    const auto& pf = chart.frames().priceFrame;
    const auto& last = chart.pointArray().back();
    EXPECT_NEAR(QRectF(marker->geometry()).center().x(), pf.x() + last.price.x(), 1.0);
    EXPECT_NEAR(QRectF(marker->geometry()).center().y(), chart.height() - pf.y() - last.price.y(), 1.0);

    // A complete day and a mini chart show none.
    QStringList full;
    for (int i = 0; i < 331; ++i)
        full << QStringLiteral("10.1");
    chart.drawTimeChart(hongKongDay(full), true, true);
    EXPECT_FALSE(marker->isVisible());
    chart.setTimeChartType(2);
    chart.setUp();
    chart.drawTimeChart(hongKongDay({QStringLiteral("10.2"), QStringLiteral("10.3")}), true, true);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_FALSE(chart.needVol());
    EXPECT_TRUE(chart.isFullCoordinate());
    EXPECT_EQ(chart.leftMargin(), 0);
}

TEST(QVTimeChart, ConfigurationChangesRedoTheirPart)
{
    QVTimeChart chart;
    chart.resize(600, 400);
    chart.drawTimeChart(hongKongDay({QStringLiteral("10.2"), QStringLiteral("9.9")}), true, true);
    QSignalSpy reloads(&chart, &QVTimeChart::reloaded);
    chart.setIsFullCoordinate(false); // unchanged: nothing
    EXPECT_EQ(reloads.count(), 0);
    chart.setIsFullCoordinate(true);
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_DOUBLE_EQ(chart.maxValue(), 10.2);
    EXPECT_DOUBLE_EQ(chart.minValue(), 9.9);

    // The axis labels of the Hong Kong day, reused by index; a narrower chart hides some.
    QStringList texts;
    for (QVLabel* l : chart.timeTipsLabels())
        if (l && !l->isHidden())
            texts << l->text();
    // 10:00 stands half an hour (45 points) after 09:30, clear of it.
    EXPECT_EQ(texts, (QStringList{"09:30", "10:00", "11:00", "13:00", "14:00", "15:00", "16:00"}));
    EXPECT_EQ(chart.clippedScaleLabels(), 0);
    const qsizetype labels = chart.timeTipsLabels().size();
    chart.resize(448, 400); // plot 340 wide
    chart.reloadData();
    texts.clear();
    for (QVLabel* l : chart.timeTipsLabels())
        if (l && !l->isHidden())
            texts << l->text();
    EXPECT_EQ(texts, (QStringList{"09:30", "13:00", "16:00"}));
    EXPECT_EQ(chart.timeTipsLabels().size(), labels);

    // The price tags of the middle line: the reference and 0.00 %.
    ASSERT_NE(chart.leftTag(0), nullptr);
    chart.setIsFullCoordinate(false);
    EXPECT_EQ(chart.leftTag(0)->text(), QStringLiteral("10.000"));
    EXPECT_EQ(chart.rightTag(0)->text(), QStringLiteral("0.00%"));

    // The previous close is in the middle of the usable price area without superimposed lines.
    const auto& pf = chart.frames().priceFrame;
    const double g = chart.priceTopGap();
    const double mid = g + (pf.height() - 2 * g) * (chart.yCloseValue() - chart.minValue())
        / (chart.maxValue() - chart.minValue());
    EXPECT_NEAR(mid, pf.height() / 2, 1e-6);
}

// A Hong Kong index future's axis names the dates of the server's marks (the night session's
// evening and the next calendar day), also when the chart was first drawn before they came and
// the host then draws the same entity again with them.
TEST(QVTimeChart, NightFuturesAxisTakesTheDatesOfTheMarksThatCome)
{
    QVTimeChart chart;
    chart.resize(448, 400); // plot 340 wide: the evening's date, 21:00, the next date, 13:00, 16:30
    auto entity = hongKongDay({QStringLiteral("6125"), QStringLiteral("6130")}, QStringLiteral("HHImain"));
    entity->stockModel->setDataType(QStringLiteral("10009"));
    entity->stockModel->setStockType(1000);
    chart.drawTimeChart(entity, true, true);
    const auto texts = [&chart] {
        QStringList out;
        for (QVLabel* l : chart.timeTipsLabels())
            if (l && !l->isHidden())
                out << l->text();
        return out;
    };
    ASSERT_EQ(texts().size(), 5) << texts().join(u' ').toStdString() << " " << chart.frames().xWidth;
    entity->scales = {{"20261228", "17:15", "0"},   {"20261228", "20:00", "165"}, {"20261228", "22:00", "285"},
                      {"20261229", "00:00", "405"}, {"20261229", "02:00", "525"}, {"20261229", "09:15", "585"},
                      {"20261229", "13:00", "750"}, {"20261229", "16:30", "960"}};
    chart.drawTimeChart(entity, true, true);
    EXPECT_EQ(texts(), (QStringList{"12/28", "21:00", "12/29", "13:00", "16:30"}));
    // The next trading day's marks relabel it again.
    for (KLineChartEntity::Scale& m : entity->scales)
        m.date = m.date == QLatin1String("20261228") ? QStringLiteral("20261229") : QStringLiteral("20261230");
    chart.drawTimeChart(entity, true, true);
    EXPECT_EQ(texts(), (QStringList{"12/29", "21:00", "12/30", "13:00", "16:30"}));
}

} // namespace

TEST(QVTimeChart, LongPricesWidenTheGuttersAndNoLabelIsCut)
{
    QVTimeChart chart;
    chart.resize(600, 400);
    chart.show();
    chart.drawTimeChart(hongKongDay({QStringLiteral("1780069.74"), QStringLiteral("1780000.5")}), true, true);
    QApplication::processEvents();
    // "1,780,069.74"-size prices at the left: the gutter grows past its base width and every price
    // tag holds its text whole, the leading digit included.
    EXPECT_GT(chart.leftMargin(), 54);
    ASSERT_NE(chart.leftTag(0), nullptr);
    for (qint64 key = -16; key <= 16; ++key)
        if (QVLabel* l = chart.leftTag(key); l && l->isVisible())
            EXPECT_LE(QFontMetricsF(l->font()).horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
    EXPECT_EQ(chart.clippedScaleLabels(), 0);
    chart.grab();
    EXPECT_EQ(chart.elidedNumbersInLastPaint(), 0);
}

// The mini chart of a Hong Kong warrant listed today draws its line in the unchanged colour over a
// fill in the day's direction: the shading under the line is the fill with the line colour's fade
// over it, not the fill colour alone.
TEST(QVTimeChart, MiniChartShadingTakesTheLineColourOverTheFill)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QWidget back;
    back.setAutoFillBackground(true);
    QPalette palette = back.palette();
    palette.setColor(QPalette::Window, Qt::white);
    back.setPalette(palette);
    back.resize(300, 120);
    QVTimeChart chart(&back);
    chart.setTimeChartType(2);
    chart.setIsTodayListing(true);
    chart.setUp();
    chart.setGeometry(0, 0, 300, 120);
    back.show();
    QStringList prices{QStringLiteral("10.1")};
    for (int i = 0; i < 200; ++i)
        prices << QStringLiteral("10.5"); // above the previous close of 10: a rising day
    auto entity = hongKongDay(prices, QStringLiteral("12345.HK"));
    entity->stockModel->setStockType(2); // a warrant
    chart.drawTimeChart(entity, true, true);
    const QImage image = back.grab().toImage();

    const QColor rise = qvtest::skinColor("kTheme_main_rise");
    const QColor same = qvtest::skinColor("kTheme_main_stop");
    const auto over = [](const QColor& under, const QColor& top, double alpha) {
        return QColor::fromRgbF(float(under.redF() * (1 - alpha) + top.redF() * alpha),
                                float(under.greenF() * (1 - alpha) + top.greenF() * alpha),
                                float(under.blueF() * (1 - alpha) + top.blueF() * alpha));
    };
    // Under the line in the upper part of the frame the fade is whole.
    const QPoint inside(150, 40);
    EXPECT_TRUE(qvtest::colorAt(image, inside, over(over(Qt::white, rise, 0.1), same, 0.1), 3));
    // Near the bottom the fade is gone and the fill alone shows.
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(150, 117), over(Qt::white, rise, 0.1), 3));
}

// A push that moves only the newest minute, inside the day's range, draws again the columns of
// that minute and leaves the rest (the scales, the morning); the picture is the one a whole
// redraw makes. A push that widens the range draws it all.
TEST(QVTimeChart, APushInsideTheRangeRedrawsOnlyTheNewestMinutes)
{
    using Repaints = qvtest::PaintRegionSpy;
    QStringList morning;
    for (int i = 0; i < 40; ++i)
        morning << QString::number(10.0 + 0.05 * (i % 9), 'f', 2); // 10.00 to 10.40
    // The push corrects the last three minutes and opens a new one (the marker moves to it).
    QStringList pushed = morning;
    pushed[37] = QStringLiteral("10.05");
    pushed[38] = QStringLiteral("10.35");
    pushed[39] = QStringLiteral("10.30");
    pushed << QStringLiteral("10.20");
    const auto shown = [](QVTimeChart& chart, Repaints& repaints) {
        chart.resize(600, 400);
        chart.installEventFilter(&repaints);
        chart.show();
        return QTest::qWaitForWindowExposed(&chart) && QTest::qWaitFor([&] { return repaints.paints > 0; });
    };
    QCursor::setPos(5000, 5000); // the pointer away from the charts: no crosshair
    QVTimeChart chart;
    Repaints repaints;
    chart.drawTimeChart(hongKongDay(morning), true, true);
    ASSERT_TRUE(shown(chart, repaints));

    repaints.clear();
    chart.drawTimeChart(hongKongDay(pushed), true, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return repaints.paints > 0; }));
    const QRect column = repaints.painted.boundingRect();
    const auto& pf = chart.frames().priceFrame;
    EXPECT_LT(column.width(), chart.width() / 8) << "only the newest minutes' columns";
    EXPECT_GT(column.left(), pf.x() + chart.pointArray()[30].price.x()) << "the morning stays";
    EXPECT_LE(column.left(), pf.x() + chart.pointArray()[36].price.x()) << "from the minute before the first change";
    EXPECT_GE(column.right(), pf.x() + chart.pointArray()[40].price.x());

    // A push that changes nothing draws nothing of the chart (a label set again draws itself,
    // over the part of the chart beneath it).
    repaints.clear();
    chart.drawTimeChart(hongKongDay(pushed), true, true);
    QCoreApplication::processEvents();
    QRegion labels;
    for (const QWidget* child : chart.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            labels += child->geometry();
    EXPECT_TRUE((repaints.painted - labels).isEmpty()) << "an unchanged push draws nothing of the chart";

    // The same picture as a chart that drew the pushed day whole (the pulsing marker aside).
    QVTimeChart whole;
    Repaints wholePaints;
    whole.drawTimeChart(hongKongDay(pushed), true, true);
    ASSERT_TRUE(shown(whole, wholePaints));
    QImage a = chart.screen()->grabWindow(chart.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QImage b = whole.screen()->grabWindow(whole.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(a.size(), b.size());
    const QRect marker = chart.marker()->geometry().adjusted(-2, -2, 2, 2);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!marker.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                ++differing;
    EXPECT_EQ(differing, 0) << "the partly redrawn chart differs from a whole redraw";

    // A new high moves every price on the scale.
    repaints.clear();
    pushed.last() = QStringLiteral("11.20");
    chart.drawTimeChart(hongKongDay(pushed), true, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return repaints.paints > 0; }));
    EXPECT_EQ(repaints.painted.boundingRect(), chart.rect());
}

// The volume unit ("股", "万股") stands whole beside the volume area: with indicator panes under
// the area, whose header starts at its bottom, the unit label is not covered by the first pane
// and does not run into the first volume row's label either, at a large and a small height.
TEST(QVTimeChart, TheVolumeUnitStandsClearOfAnIndicatorPaneBelow)
{
    const struct {
        QSize size;
        QList<qint64> panes;
    } cases[] = {
        {{900, 700}, {}},
        {{900, 700}, {1}},
        {{900, 700}, {1, 2}},
        {{600, 320}, {1}},
        {{600, 320}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << ", " << c.panes.size() << " panes");
        QVTimeChart chart;
        chart.resize(c.size);
        chart.show();
        auto day = hongKongDay({QStringLiteral("10.1"), QStringLiteral("10.3"), QStringLiteral("10.2")});
        day->volCharts = c.panes;
        chart.drawTimeChart(day, true, true);
        QApplication::processEvents();
        ASSERT_EQ(chart.volChartViews().size(), c.panes.size());
        const std::pair<QVLabel*, QVLabel*> sides[] = {
            {chart.leftTag(qv::kVolumeUnitKey), chart.leftTag(qv::kVolumeRowKeyBase)},
            {chart.rightTag(qv::kVolumeUnitKey), chart.rightTag(qv::kVolumeRowKeyBase)},
        };
        for (const auto& [unit, firstRow] : sides) {
            ASSERT_NE(unit, nullptr);
            ASSERT_TRUE(unit->isVisible());
            EXPECT_FALSE(unit->text().isEmpty());
            for (QVKlineTechIdxView* pane : chart.volChartViews())
                EXPECT_FALSE(unit->geometry().intersects(pane->geometry()))
                    << "unit " << unit->geometry().y() << "+" << unit->height() << ", pane from " << pane->geometry().y();
            ASSERT_NE(firstRow, nullptr);
            EXPECT_FALSE(unit->geometry().intersects(firstRow->geometry())) << firstRow->text().toStdString();
        }
    }
}
