// The five-day chart as a widget: its columns, range, tags and dates, what it paints (probed by
// pixel), the live last minute through the throttle on an injected clock, the step callback, the
// crosshair with its tips panel and the trade markers.
#include "chart/KTimeTradeInfoView.h"
#include "chart/QVTimeChartTipsView.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "indicator/painter/kLine.h"
#include "indicator/panes/QVKlineTechIdxView.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "tests/chart/ChartPushFixture.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/push.pb.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <cmath>

#include <gtest/gtest.h>

namespace fivedayviewtest {

QString fvStamp(int day, int hour, int minute)
{
    const QDateTime t(QDate(2026, 12, day), QTime(hour, minute), QTimeZone(8 * 3600));
    return QString::number(t.toMSecsSinceEpoch());
}

// Five days (or `days`) of `minutes` minutes from 09:30 around 10, each day's previous close 10.
std::shared_ptr<KLineChartEntity> fvEntity(const QString& code, const QString& dataType, qint64 market, int minutes,
                                           int days = 5, qint64 stockType = 3)
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(code);
    model->setDataType(dataType);
    model->setMarketType(market);
    model->setStockType(stockType);
    model->setPreClosePrice(QStringLiteral("10"));
    entity->stockModel = model;
    entity->entityType = 1;
    for (int d = 0; d < days; ++d) {
        auto day = std::make_shared<FiveDayTimeChartRecordEntity>();
        day->date = QStringLiteral("202612%1").arg(10 + d);
        day->yClose = QStringLiteral("10");
        for (int i = 0; i < minutes; ++i) {
            auto r = std::make_shared<TimeChartRecordEntity>();
            const int t = 9 * 60 + 30 + i;
            r->timestamp = fvStamp(10 + d, t / 60, t % 60);
            r->date = QStringLiteral("12-%1 %2:%3").arg(10 + d).arg(t / 60, 2, 10, QLatin1Char('0')).arg(t % 60, 2, 10, QLatin1Char('0'));
            const double p = 10 + 0.3 * std::sin((i + d * 7) / 9.0);
            r->price = QString::number(p, 'f', 2);
            r->avgPrice = QString::number(10 + 0.1 * std::sin(i / 15.0), 'f', 3);
            r->volume = QString::number(1000 + (i * 37) % 900);
            day->records << r;
        }
        entity->fiveDayRecords << day;
    }
    return entity;
}

void fvFlatten(KLineChartEntity& e, const QString& price)
{
    for (const auto& d : e.fiveDayRecords)
        for (const auto& r : d->records) {
            r->price = price;
            r->avgPrice = price;
        }
}

// Lets subscriptions reach the sender: the posted tasks, then the paced send queue, which sends
// on its own timer (later on a busy machine).
void fvSettle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    (void)QTest::qWaitFor([] { return !QVSocketSubscribeManager::sharedInstance().isTimerRunning(); },
                    qvtest::deadlineMs(5000));
    QCoreApplication::processEvents();
}

class FvHost : public QVFiveDayTimeChartProtocol {
public:
    int steps = 0, begins = 0, ends = 0, changes = 0;
    QString lastYClose;
    void fiveDayTimeChartStepOverMinute(QVFiveDayTimeChart*) override { ++steps; }
    void fiveDayTimeChartBeginLongPressed(QVFiveDayTimeChart*) override { ++begins; }
    void fiveDayTimeChartDidPressedChange(QVFiveDayTimeChart*, const std::shared_ptr<QVChartRecord>&,
                                          const QString& yClose) override
    {
        ++changes;
        lastYClose = yClose;
    }
    void fiveDayTimeChartEndLongPressed(QVFiveDayTimeChart*) override { ++ends; }
};

class FiveDayView : public qvtest::ChartPushFixture {
protected:
    void SetUp() override
    {
        ChartPushFixture::SetUp();
        chart.resize(1000, 500);
        chart.setDelegate(&host);
        chart.delayModel().setClock([this] { return now; });
        chart.show();
    }
    int visibleLeftPriceTags(int index = 0) const
    {
        int n = 0;
        const qint64 base = qint64(index) * qv::kPriceTagKeyBase;
        for (auto it = chart.leftTags().cbegin(); it != chart.leftTags().cend(); ++it) {
            const qint64 k = it.key() < 0 ? -it.key() : it.key();
            if (k >= base && k < base + 100 && it.value()->isVisible())
                ++n;
        }
        return n;
    }

    FvHost host;
    QVFiveDayTimeChart chart;
};

TEST_F(FiveDayView, ColumnsRangeAndRebuilds)
{
    // The tag column of US treasury-bond futures, and of every other security; the bond futures'
    // prices with eight decimals ("9.76453488") widen theirs further, so that none is cut.
    for (const auto& [type, margin] : {std::pair<qint64, double>{2212, 78}, {2224, 78}, {3, 54}, {1000, 54}}) {
        chart.drawFiveDayTimeChart(fvEntity(QStringLiteral("X%1").arg(type), QStringLiteral("20000"), 2, 30, 5, type),
                                   true, true);
        if (margin == 54)
            EXPECT_EQ(chart.leftMargin(), margin) << type;
        else
            EXPECT_GE(chart.leftMargin(), margin) << type;
        EXPECT_EQ(chart.frames().priceFrame.x(), chart.leftMargin()) << type;
        for (QVLabel* l : chart.leftTags())
            if (l->isVisible())
                EXPECT_LE(QFontMetricsF(l->font()).horizontalAdvance(l->text()), l->width() + 0.5) << type;
    }
    // A day with more minutes than the Hong Kong session: every column gets narrower slots.
    auto hk = fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 60);
    chart.drawFiveDayTimeChart(hk, true, true);
    EXPECT_EQ(chart.pointCount(), 331);
    const double pf = chart.frames().priceFrame.width();
    EXPECT_DOUBLE_EQ(chart.volBarWidth(), pf / (5 * 331));
    auto longDay = fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 340);
    chart.drawFiveDayTimeChart(longDay, true, true);
    EXPECT_EQ(chart.pointCount(), 340);
    EXPECT_DOUBLE_EQ(chart.pointArray()[3][0].price.x(), 3 * pf / 5);

    // A flat week: one price row spans one price step, centred on the previous close.
    fvFlatten(*hk, QStringLiteral("10"));
    chart.drawFiveDayTimeChart(hk, true, true);
    const double tick = qv::textDoubleValue(CommonTools::minimumPriSpreadsCodeMarketTypeStockType(10, QString(), 0, 3));
    EXPECT_NEAR((chart.maxValue() - chart.minValue()) / (chart.frames().yHeight - 16) * chart.frames().pricePad, tick,
                1e-9);
    EXPECT_DOUBLE_EQ(chart.yCloseValue(), 10);

    // The same stock again neither rebuilds the tags nor subscribes again; another stock does.
    const int rebuilds = chart.priceTagRebuilds();
    fvSettle();
    sent.clear();
    chart.drawFiveDayTimeChart(hk, true, true);
    EXPECT_EQ(chart.priceTagRebuilds(), rebuilds);
    fvSettle();
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u' ').toStdString();
    chart.drawFiveDayTimeChart(fvEntity(QStringLiteral("00005.HK"), QStringLiteral("10000"), 0, 60), true, true);
    EXPECT_EQ(chart.priceTagRebuilds(), rebuilds + 1);
    fvSettle();
    EXPECT_FALSE(QVSocketSubscribeManager::sharedInstance().stockHandlers(0, QStringLiteral("11"), QStringLiteral("00005.HK")).isEmpty()) << sent.join(u' ').toStdString();
    EXPECT_TRUE(QVSocketSubscribeManager::sharedInstance().stockHandlers(0, QStringLiteral("11"), QStringLiteral("00700.HK")).isEmpty());
    EXPECT_EQ(chart.orderedItem()->securityCode(), u"00005.HK");
}

TEST_F(FiveDayView, OneSuperimposedStockKeepsItsScaleTwoShareOne)
{
    auto own = fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 60);
    const auto series = [](const QString& code, double scale) {
        auto e = fvEntity(code, QStringLiteral("10000"), 0, 60);
        for (const auto& d : e->fiveDayRecords) {
            d->yClose = QString::number(20 * scale);
            // Moves `scale` times as wide in percent as the chart's own.
            for (const auto& r : d->records)
                r->price = QString::number(20 * scale * (1 + scale * (qv::textDoubleValue(r->price) / 10 - 1)));
        }
        return QVKlineTimeDrawObj::klineTimeDrawObjWithStock(e);
    };
    const auto one = series(QStringLiteral("HSI.HK"), 1.5);
    chart.setDrawSuperimposeTags(true);
    chart.setArrSuperimpose({one});
    chart.drawFiveDayTimeChart(own, true, true);
    const double ownUp = (chart.maxValue() - chart.yCloseValue()) / chart.yCloseValue();
    EXPECT_DOUBLE_EQ(one->yClose, 30);
    const double oneUp = (one->maxValue - one->yClose) / one->yClose;
    EXPECT_GT(std::abs(oneUp - ownUp), 1e-3); // its own scale
    EXPECT_GT(visibleLeftPriceTags(1), 0);    // and its own labels inside the plot
    EXPECT_EQ(chart.superimposePoints().size(), 1u);

    const auto two = series(QStringLiteral("00005.HK"), 0.6);
    chart.setArrSuperimpose({one, two});
    chart.reloadData();
    const double up = (chart.maxValue() - chart.yCloseValue()) / chart.yCloseValue();
    for (const auto& s : {one, two}) {
        EXPECT_NEAR((s->maxValue - s->yClose) / s->yClose, up, 1e-9);
        EXPECT_NEAR((s->minValue - s->yClose) / s->yClose, (chart.minValue() - 10) / 10, 1e-9);
    }
    EXPECT_EQ(visibleLeftPriceTags(1), 0);
    // A fourth line is orange; the first three have their own colours.
    EXPECT_EQ(chart.priceLineColorForIndex(1), QColor(QStringLiteral("#F24BEF")));
    EXPECT_EQ(chart.priceLineColorForIndex(3), QColor(QStringLiteral("#FF5454")));
    EXPECT_EQ(chart.priceLineColorForIndex(4), QColor(0xFF, 0x80, 0x00));
}

// A single superimposed security with its own labels shows no scale of its own before its days
// arrive (or when its request fails): its range is still empty, and the labels would read 0.
TEST_F(FiveDayView, ASuperimposedSecurityWithoutDaysHasNoLabelsOfItsOwn)
{
    auto waiting = fvEntity(QStringLiteral("HSI.HK"), QStringLiteral("10001"), 0, 60, 5, 1);
    const auto days = waiting->fiveDayRecords;
    waiting->fiveDayRecords.clear();
    const auto one = QVKlineTimeDrawObj::klineTimeDrawObjWithStock(waiting);
    chart.setDrawSuperimposeTags(true);
    chart.setArrSuperimpose({one});
    chart.drawFiveDayTimeChart(fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 60), true, true);
    ASSERT_GT(visibleLeftPriceTags(0), 0);
    EXPECT_EQ(visibleLeftPriceTags(1), 0);

    // Its days arrive: its labels come, on its own prices.
    waiting->fiveDayRecords = days;
    chart.reloadData();
    EXPECT_GT(visibleLeftPriceTags(1), 0);
    EXPECT_NE(chart.leftTag(qv::kPriceTagKeyBase)->text(), KLineCommon::floatPriceToString(0, 0, 3, QStringLiteral("00700.HK")));
}

// Without days (a coming listing, a chart whose days have not come) the scale centres on the
// previous close kept for the security shown, else on its quote's previous close (its open where
// that is 0): never on another security's, nor on 0 (every label "0.000").
TEST_F(FiveDayView, AChartWithoutDaysCentresOnItsOwnSecuritysClose)
{
    const auto withoutDays = [](const char* code, const char* preClose, const char* open) {
        auto e = fvEntity(QString::fromLatin1(code), QStringLiteral("10000"), 0, 0, 0);
        e->stockModel->setPreClosePrice(QString::fromLatin1(preClose));
        e->stockModel->setOpenPrice(QString::fromLatin1(open));
        return e;
    };
    const auto week = fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 60); // every yClose 10
    struct Step {
        const char* what;
        std::shared_ptr<KLineChartEntity> entity;
        double centre;
    } steps[] = {
        {"a coming listing drawn first", withoutDays("02598.HK", "9.2", ""), 9.2},
        {"a week of another security", week, 10},
        {"the listing after that week", withoutDays("02598.HK", "9.2", ""), 9.2},
        {"the week again", week, 10},
        {"the same security before its days come again", withoutDays("00700.HK", "10.5", ""), 10},
        {"a previous close of 0", withoutDays("02617.HK", "0", "15.9"), 15.9},
    };
    for (const Step& step : steps) {
        chart.drawFiveDayTimeChart(step.entity, true, true);
        EXPECT_DOUBLE_EQ(chart.yCloseValue(), step.centre) << step.what;
        EXPECT_GT(chart.maxValue(), step.centre) << step.what;
        EXPECT_LT(chart.minValue(), step.centre) << step.what;
        ASSERT_TRUE(chart.leftTag(0)) << step.what;
        EXPECT_EQ(chart.leftTag(0)->text().toStdString(),
                  KLineCommon::floatPriceToString(step.centre, 0, 3, QStringLiteral("02598.HK")).toStdString())
            << step.what;
    }
}

TEST_F(FiveDayView, PriceLabelsRowsReferenceAndMirror)
{
    auto hk = fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 60);
    chart.drawFiveDayTimeChart(hk, true, true);
    // Every grid row but the edges gets a label pair: n rows give 2 * (n / 2) - 1 labels.
    bool sawFour = false, sawSix = false;
    for (int h = 120; h <= 900; h += 20) {
        chart.resize(1000, h);
        const int n = chart.frames().pricePadCount;
        sawFour |= n == 4;
        sawSix |= n == 6;
        EXPECT_EQ(visibleLeftPriceTags(), n > 1 ? 2 * (n / 2) - 1 : 0) << h << " rows " << n;
    }
    EXPECT_TRUE(sawFour);
    EXPECT_TRUE(sawSix);
    // Fewer rows after a resize: the surplus labels are hidden, not removed.
    chart.resize(1000, 900);
    const qsizetype labels = chart.leftTags().size();
    chart.resize(1000, 200);
    EXPECT_EQ(chart.leftTags().size(), labels);
    EXPECT_EQ(visibleLeftPriceTags(), 2 * (chart.frames().pricePadCount / 2) - 1);

    chart.resize(1000, 500);
    // A reference of 0: every percentage reads 0.00% in the unchanged colour.
    auto zero = fvEntity(QStringLiteral("00005.HK"), QStringLiteral("10000"), 0, 60);
    zero->fiveDayRecords.first()->yClose = QStringLiteral("0");
    chart.drawFiveDayTimeChart(zero, true, true);
    QVLabel* right = chart.rightTag(qv::kPriceTagKeyBase * 0 + 1);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->text(), u"0.00%");

    // A single superimposed stock of another market with its own scale, mirrored: its labels use
    // the chart's decimals, and the higher values stand below the middle.
    auto a = fvEntity(QStringLiteral("600000.SH"), QStringLiteral("30000"), 1, 60);
    const auto one = QVKlineTimeDrawObj::klineTimeDrawObjWithStock(a);
    chart.drawFiveDayTimeChart(hk, true, true);
    chart.setDrawSuperimposeTags(true);
    chart.setTimeReverse(true);
    chart.setArrSuperimpose({one});
    chart.reloadData();
    QVLabel* above = chart.leftTag(qv::kPriceTagKeyBase + 1);
    QVLabel* middle = chart.leftTag(qv::kPriceTagKeyBase);
    ASSERT_TRUE(above && middle);
    EXPECT_GT(above->geometry().y(), middle->geometry().y()); // widget y grows downwards
    const double value = one->yClose + (one->maxValue - one->yClose) / ((chart.frames().priceFrame.height() - 36) / 2)
                                           * chart.frames().pricePad;
    EXPECT_EQ(above->text(), KLineCommon::floatPriceToString(value, 0, 3, QStringLiteral("00700.HK")));
}

TEST_F(FiveDayView, LongPricesWidenTheGuttersAndNoLabelIsCut)
{
    // Prices near 178,000,000: their tags ("178000069.74") are wider than the 54-point gutter.
    auto index = fvEntity(QStringLiteral("HSI.HK"), QStringLiteral("10000"), 0, 60);
    for (const auto& d : index->fiveDayRecords) {
        d->yClose = QStringLiteral("178000000.5");
        for (qsizetype i = 0; i < d->records.size(); ++i) {
            d->records[i]->price = QString::number(178000000.5 + 69.24 * std::sin(i / 7.0), 'f', 2);
            d->records[i]->avgPrice = QStringLiteral("178000000.5");
            d->records[i]->volume = QStringLiteral("987654321");
        }
    }
    chart.drawFiveDayTimeChart(index, true, true);
    QCoreApplication::processEvents();
    EXPECT_GT(chart.leftMargin(), 54);
    int checked = 0;
    const QRect view = chart.rect();
    for (const auto* tags : {&chart.leftTags(), &chart.rightTags()})
        for (QVLabel* l : *tags) {
            if (!l->isVisible() || l->text().isEmpty())
                continue;
            ++checked;
            EXPECT_LE(QFontMetricsF(l->font()).horizontalAdvance(l->text()), l->width() + 0.5) << l->text().toStdString();
            EXPECT_TRUE(view.contains(l->geometry())) << l->text().toStdString();
        }
    EXPECT_GT(checked, 6);
    // A stock's five days keep the base gutters.
    chart.drawFiveDayTimeChart(fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 60), true, true);
    EXPECT_EQ(chart.leftMargin(), 54);
}

TEST_F(FiveDayView, WhatIsDrawnWithAndWithoutVolume)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    auto hk = fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 331);
    // Day 1 opens above its own previous close, day 2 below it.
    hk->fiveDayRecords[1]->records.first()->price = QStringLiteral("10.2");
    hk->fiveDayRecords[1]->yClose = QStringLiteral("10.1");
    hk->fiveDayRecords[2]->records.first()->price = QStringLiteral("10.0");
    hk->fiveDayRecords[2]->yClose = QStringLiteral("10.1");
    chart.drawFiveDayTimeChart(hk, true, true);
    QImage shot = qvtest::saveShot(chart, QStringLiteral("five_day_view.png"));
    const QRectF pf = chart.frames().priceFrame;
    const QRectF vf = chart.frames().volumeFrame;
    const double h = chart.height();
    // A complete fifth day reaches the right border.
    const auto& last = chart.pointArray()[4].back();
    const int ly = int(h - (pf.y() + last.price.y()));
    EXPECT_TRUE(qvtest::lineColorIn(shot, QRect(int(pf.right()) - 3, ly - 3, 4, 7), qvtest::skinColor("kTheme_l_kline_price")));
    // The day borders.
    const int border = int(pf.x() + 2 * pf.width() / 5);
    EXPECT_TRUE(qvtest::lineColorIn(shot, QRect(border - 1, int(h - pf.y() - 40), 3, 3), qvtest::skinColor("kTheme_l_kgrid_split"), 40));
    // Each day's first bar against its own previous close.
    const auto barAt = [&](int day) {
        const double x = vf.x() + chart.pointArray()[size_t(day)][0].volume.x();
        return QRect(int(x) - 1, int(h - vf.y() - 3), 3, 3);
    };
    EXPECT_TRUE(qvtest::hasColor(shot, barAt(1), qvtest::skinColor("kTheme_main_rise"), 30));
    EXPECT_TRUE(qvtest::hasColor(shot, barAt(2), qvtest::skinColor("kTheme_main_fall"), 30));
    // A new skin paints the chart in its colours.
    qvtest::useSkin(QVSkinThemeManager::kDarkSkinID);
    const QImage dark = qvtest::renderWidget(chart);
    EXPECT_TRUE(qvtest::lineColorIn(dark, QRect(int(pf.right()) - 3, ly - 3, 4, 7), qvtest::skinColor("kTheme_l_kline_price")));
    EXPECT_TRUE(qvtest::colorAt(dark, QPoint(int(pf.x()) + 3, 3), qvtest::skinColor("kTheme_kmain_bg"), 4));
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    // Volume tags and their unit.
    EXPECT_TRUE(chart.leftTag(qv::kVolumeUnitKey) && chart.leftTag(qv::kVolumeUnitKey)->isVisible());

    // Without volume: no volume area, bars or volume tags; the price area takes the height.
    chart.drawFiveDayTimeChart(hk, false, true);
    EXPECT_EQ(chart.frames().volumeFrame.height(), 0);
    EXPECT_DOUBLE_EQ(chart.frames().priceFrame.height(), chart.frames().drawHeight);
    EXPECT_FALSE(chart.leftTag(qv::kVolumeRowKeyBase) && chart.leftTag(qv::kVolumeRowKeyBase)->isVisible());

    // Too small to split into rows: no tags at all, but no fault either.
    QVFiveDayTimeChart tiny;
    tiny.resize(300, 20);
    tiny.drawFiveDayTimeChart(hk, true, true);
    EXPECT_EQ(tiny.frames().volPad, 0);
    for (QVLabel* l : tiny.leftTags())
        EXPECT_FALSE(l->isVisible()) << l->text().toStdString();
    (void)qvtest::renderWidget(tiny);

    // Fewer than five days: what there is, and empty dates for the missing days.
    QVFiveDayTimeChart fewer;
    fewer.resize(800, 400);
    fewer.drawFiveDayTimeChart(fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 30, 2), true, true);
    EXPECT_EQ(fewer.pointArray().size(), 2u);
    ASSERT_EQ(fewer.timeTipsLabels().size(), 5);
    EXPECT_FALSE(fewer.timeTipsLabels()[1]->text().isEmpty());
    EXPECT_TRUE(fewer.timeTipsLabels()[3]->text().isEmpty());
    (void)qvtest::renderWidget(fewer);
}

TEST_F(FiveDayView, DaysShorterThanTheirColumnLeaveTheGapToTheNextDayUnshaded)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    chart.drawFiveDayTimeChart(fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 100), true, true);
    const QImage shot = qvtest::renderWidget(chart);
    const QRectF pf = chart.frames().priceFrame;
    const int y = int(chart.height() - pf.y()) - 6; // just above the price area's bottom
    const QColor bg = qvtest::skinColor("kTheme_kmain_bg");
    const double column = pf.width() / 5;
    const double lastX = pf.x() + chart.pointArray()[0][99].price.x();
    // Under the first day's line the area is shaded ...
    EXPECT_FALSE(qvtest::colorAt(shot, QPoint(int(pf.x() + chart.pointArray()[0][50].price.x()), y), bg, 3));
    // ... and from its last minute to the next day's column it is not.
    int probes = 0, plain = 0;
    for (double x = lastX + 6; x < pf.x() + column - 6; x += 7, ++probes)
        plain += qvtest::colorAt(shot, QPoint(int(x), y), bg, 3) ? 1 : 0;
    ASSERT_GT(probes, 10);
    EXPECT_GE(plain, probes - 2);
}

// A half day among the five: the indicator panes lay each day in its own column as the price
// line does, so every pane's last bar stands under the newest minute and the half day's empty
// afternoon draws no line down to zero.
TEST_F(FiveDayView, IndicatorPanesShareThePriceLinesColumnsThroughAHalfDay)
{
    auto hk = fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 331);
    // Day 2 closes at noon.
    hk->fiveDayRecords[2]->records.resize(151);
    for (const auto& day : hk->fiveDayRecords)
        for (qsizetype i = 0; i < day->records.size(); ++i) {
            const double dif = 0.05 * std::sin(i / 20.0) + 0.01, dea = 0.04 * std::cos(i / 25.0) + 0.02;
            day->records[i]->setMacdObj(MACDItem::macdWithDif(TechValue(dif), TechValue(dea),
                                                              TechValue(2 * (dif - dea)), {}));
        }
    hk->volCharts = {0, 1};
    chart.resize(1200, 700);
    chart.drawFiveDayTimeChart(hk, true, true);
    (void)qvtest::saveShot(chart, QStringLiteral("five_day_half_day_panes.png"));
    const QRectF pf = chart.frames().priceFrame;
    ASSERT_EQ(chart.pointArray().size(), 5u);
    const double slot = chart.volBarWidth();
    ASSERT_GT(slot, 0);
    const double lastPriceX = pf.x() + chart.pointArray()[4].back().price.x();
    const QList<QVKlineTechIdxView*> panes = chart.volChartViews();
    ASSERT_EQ(panes.size(), 2);
    for (QVKlineTechIdxView* pane : panes) {
        const kLine* series = pane->mainChart();
        ASSERT_TRUE(series);
        const QVariantList& points = series->points();
        ASSERT_FALSE(points.isEmpty()) << pane->volChartType();
        const double lastX = pane->x() + series->frame().x() + qv::kline::pointOf(points.last().toList().first()).x();
        EXPECT_NEAR(lastX, lastPriceX, slot) << "pane " << pane->volChartType();
    }
    // In the half day's afternoon the MACD lines have no value: nothing is drawn at zero there.
    const kLine* macd = panes[1]->mainChart();
    const qint64 perDay = qint64(std::llround(pf.width() / 5 / slot));
    const QVariantList gap = macd->points()[qsizetype(2 * perDay + 250)].toList();
    for (int k = 0; k < 2; ++k)
        EXPECT_GE(qv::kline::pointOf(gap[k]).y(), macd->height()) << k;
}

StatisticsNotify fvPush(const QString& code, const QString& price, const QString& high = {}, const QString& at = {})
{
    StatisticsNotify n;
    n.set_stockcode(code.toStdString());
    n.set_lastprice(price.toStdString());
    n.set_high(high.toStdString());
    n.set_timestamp(at.toStdString());
    return n;
}

TEST_F(FiveDayView, PushesReachTheLastMinuteThroughTheThrottle)
{
    const QString code = QStringLiteral("00700.HK");
    auto entity = fvEntity(code, QStringLiteral("10000"), 0, 60);
    chart.drawFiveDayTimeChart(entity, true, true);
    QSignalSpy reloads(&chart, &QVFiveDayTimeChart::reloaded);
    QVClientConfig::shareClientConfig().setPushFrequencyNum(0.2); // at least 0.5 s all the same
    const auto last = [&] { return entity->fiveDayRecords.last()->records.last()->price; };

    chart.applyPush(code, fvPush(code, QStringLiteral("10.55")));
    EXPECT_EQ(last(), u"10.55");
    EXPECT_EQ(reloads.count(), 1); // a quiet spell before: at once
    const QDateTime first = now;
    now = now.addMSecs(200);
    chart.applyPush(code, fvPush(code, QStringLiteral("10.60")));
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_EQ(chart.delayModel().fireDate(), first.addMSecs(500));
    now = now.addMSecs(200);
    chart.applyPush(code, fvPush(code, QStringLiteral("10.65")));
    EXPECT_EQ(chart.delayModel().fireDate(), first.addMSecs(500)); // the same pending reload, moved
    chart.delayModel().delaySelector();
    EXPECT_EQ(reloads.count(), 2);
    EXPECT_EQ(last(), u"10.65");

    // A new day high widens the scale at the next reload, though no minute reached it.
    now = now.addSecs(5);
    chart.applyPush(code, fvPush(code, QStringLiteral("10.70"), QStringLiteral("12.5")));
    EXPECT_GE(chart.maxValue(), 12.5);

    // A Hong Kong stock on an A-share chart: applied up to 11:30 and from 12:00 to 15:00.
    auto ashare = fvEntity(QStringLiteral("600000.SH"), QStringLiteral("30000"), 1, 60);
    auto hkLine = fvEntity(code, QStringLiteral("10000"), 0, 60);
    chart.setArrSuperimpose({QVKlineTimeDrawObj::klineTimeDrawObjWithStock(hkLine)});
    chart.drawFiveDayTimeChart(ashare, true, true);
    const auto hkLast = [&] { return hkLine->fiveDayRecords.last()->records.last()->price; };
    struct Case {
        int hour, minute;
        bool applied;
    } cases[] = {{11, 30, true}, {11, 31, false}, {11, 59, false}, {12, 0, true}, {15, 0, true}, {15, 1, false}};
    int n = 0;
    for (const Case& c : cases) {
        now = now.addSecs(5);
        const QString price = QStringLiteral("11.%1").arg(++n);
        chart.applyPush(code, fvPush(code, price, {}, fvStamp(16, c.hour, c.minute)));
        EXPECT_EQ(hkLast() == price, c.applied) << c.hour << ":" << c.minute;
    }
    // Other markets never reach a US chart.
    auto us = fvEntity(QStringLiteral("AAPL"), QStringLiteral("20000"), 2, 60);
    chart.setArrSuperimpose({QVKlineTimeDrawObj::klineTimeDrawObjWithStock(hkLine)});
    chart.drawFiveDayTimeChart(us, true, true);
    chart.applyPush(code, fvPush(code, QStringLiteral("13.3"), {}, fvStamp(16, 10, 0)));
    EXPECT_NE(hkLast(), u"13.3");

    // Fewer than five days: the quote takes the push, the minute is left alone.
    auto four = fvEntity(QStringLiteral("00005.HK"), QStringLiteral("10000"), 0, 60, 4);
    chart.setArrSuperimpose({});
    chart.drawFiveDayTimeChart(four, true, true);
    chart.applyPush(QStringLiteral("00005.HK"), fvPush(QStringLiteral("00005.HK"), QStringLiteral("9.99")));
    EXPECT_EQ(four->stockModel->lastPrice(), u"9.99");
    EXPECT_NE(four->fiveDayRecords.last()->records.last()->price, u"9.99");
}

TEST_F(FiveDayView, TheHostIsAskedEveryThirdSecondOfTradingTime)
{
    chart.drawFiveDayTimeChart(fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 60), true, true);
    ASSERT_TRUE(chart.isAppeared());
    struct Case {
        bool trading;
        qint64 second;
        bool asked;
    } cases[] = {{true, 0, true}, {true, 3, true}, {true, 57, true}, {true, 4, false}, {false, 0, false}, {false, 3, false}};
    for (const Case& c : cases) {
        chart.setServerTickSource([&] { return QVFiveDayTimeChart::ServerTick{c.trading, c.second}; });
        const int before = host.steps;
        chart.timerHandler();
        EXPECT_EQ(host.steps - before, c.asked ? 1 : 0) << c.trading << " " << c.second;
        EXPECT_TRUE(chart.isTimerRunning()); // outside trading time the timer ticks on
    }
    // Hidden: nothing; pushes cancelled and the timer paused when the host says so.
    chart.setIsAppeared(false);
    const int before = host.steps;
    chart.setServerTickSource([] { return QVFiveDayTimeChart::ServerTick{true, 0}; });
    chart.timerHandler();
    EXPECT_EQ(host.steps, before);
    chart.cancelPushLogic();
    EXPECT_FALSE(chart.isTimerRunning());
    EXPECT_FALSE(chart.orderedItem());
}

// Quote rights gained later subscribe the chart; the opening of its own market subscribes it
// afresh, another market's opening leaves it as it is; the superimposed stocks go with it.
TEST_F(FiveDayView, RightsGainedLaterAndItsMarketsOpeningSubscribeAfresh)
{
    // Subscriptions leave through the manager's queue on its own timer.
    auto& manager = QVSocketSubscribeManager::sharedInstance();
    const auto settle = [&] {
        QCoreApplication::processEvents();
        return QTest::qWaitFor([&] { return !manager.isTimerRunning(); }, qvtest::deadlineMs(30000));
    };
    const auto subscribed = [&](const char* code) {
        return !manager.stockHandlers(0, QStringLiteral("11"), QString::fromLatin1(code)).isEmpty();
    };
    auto& rights = UserModel::currentUser().marketPermission();
    rights.displayUSMarket = false;
    chart.setArrSuperimpose({QVKlineTimeDrawObj::klineTimeDrawObjWithStock(
        fvEntity(QStringLiteral("MSFT"), QStringLiteral("20000"), 2, 60))});
    chart.drawFiveDayTimeChart(fvEntity(QStringLiteral("AAPL"), QStringLiteral("20000"), 2, 60), true, true);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(chart.orderedItem());
    EXPECT_FALSE(subscribed("AAPL"));

    rights.displayUSMarket = true;
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, 2}});
    ASSERT_TRUE(settle());
    ASSERT_TRUE(chart.orderedItem());
    EXPECT_EQ(chart.arrOrderedItems().size(), 1);
    EXPECT_TRUE(subscribed("AAPL"));
    EXPECT_TRUE(subscribed("MSFT"));

    const auto open = [&](int openType) {
        sent.clear();
        QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification),
                                                                   openType);
        return settle();
    };
    ASSERT_TRUE(open(1)); // Hong Kong opens: nothing to do
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u' ').toStdString();
    ASSERT_TRUE(open(2)); // the US opens: both taken afresh
    EXPECT_TRUE(sent.contains(QStringLiteral("+11"))) << sent.join(u' ').toStdString();
    EXPECT_TRUE(subscribed("AAPL"));
    EXPECT_TRUE(subscribed("MSFT"));
    EXPECT_EQ(chart.arrOrderedItems().size(), 1);
}

TEST_F(FiveDayView, TheCrosshairFollowsThePointerAndTheKeys)
{
    auto hk = fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 100);
    chart.drawFiveDayTimeChart(hk, true, true);
    chart.setIsFullScreen(true);
    chart.updateTipsLine(true);
    const QRectF pf = chart.frames().priceFrame;
    const QRectF vf = chart.frames().volumeFrame;
    // Right of the newest minute: on the newest minute.
    chart.pointerMovedTo(QPointF(pf.right() - 5, pf.center().y()));
    ASSERT_TRUE(chart.isMouseEnter());
    EXPECT_EQ(host.begins, 1);
    const double newest = pf.x() + chart.pointArray()[4].back().price.x();
    EXPECT_EQ(chart.crosshair().day, 4);
    EXPECT_EQ(chart.crosshair().index, 99);
    EXPECT_DOUBLE_EQ(chart.pressPoint().x(), newest);
    EXPECT_EQ(chart.crossDateTag()->text(), hk->fiveDayRecords[4]->records[99]->date);
    EXPECT_GE(chart.crossDateTag()->width(), QFontMetricsF(chart.crossDateTag()->font()).horizontalAdvance(chart.crossDateTag()->text()));
    EXPECT_EQ(host.lastYClose, u"10.000");
    // Right on the newest minute snaps back; Left steps one minute.
    chart.rightKeyDown();
    EXPECT_EQ(chart.crosshair().index, 99);
    EXPECT_DOUBLE_EQ(chart.pressPoint().x(), newest);
    chart.leftKeyDown();
    EXPECT_EQ(chart.crosshair().index, 98);
    // Over the volume area both labels show the volume at that height.
    chart.pointerMovedTo(QPointF(pf.x() + 30, vf.y() + vf.height() / 2));
    EXPECT_EQ(chart.crossLeftTag()->text(), chart.crossRightTag()->text());
    // A count of shares: whole, never a price's three decimals.
    EXPECT_FALSE(chart.crossLeftTag()->text().contains(u'.')) << chart.crossLeftTag()->text().toStdString();
    EXPECT_DOUBLE_EQ(chart.crosshair().vertical.y1(), vf.y());
    EXPECT_DOUBLE_EQ(chart.crosshair().vertical.y2(), pf.y() + pf.height());
    // In the price area the right label is the percentage.
    chart.pointerMovedTo(QPointF(pf.x() + 30, pf.y() + pf.height() - 20));
    EXPECT_TRUE(chart.crossRightTag()->text().startsWith(u'+'));
    EXPECT_TRUE(chart.crossRightTag()->text().endsWith(u'%'));

    // The tips panel: 146 high (126 for an exchange index); on a wide chart it keeps its side
    // until the crosshair comes near it.
    QVTimeChartTipsView* tips = chart.tipsView();
    ASSERT_TRUE(tips && tips->isVisible());
    EXPECT_EQ(tips->height(), 146);
    const auto tipsX = [&] { return chart.mapFromGlobal(tips->mapToGlobal(QPoint(0, 0))).x(); };
    EXPECT_EQ(tipsX(), int(pf.x() + pf.width() - 140)); // the crosshair on the left: the panel right
    chart.pointerMovedTo(QPointF(pf.x() + pf.width() / 2, pf.center().y()));
    EXPECT_EQ(tipsX(), int(pf.x() + pf.width() - 140));
    chart.pointerMovedTo(QPointF(pf.right() - 100, pf.center().y()));
    EXPECT_EQ(tipsX(), int(pf.x()));
    // Leaving the plot takes everything down.
    chart.pointerMovedTo(QPointF(5, 5));
    EXPECT_FALSE(chart.isMouseEnter());
    EXPECT_EQ(host.ends, 1);
    EXPECT_FALSE(chart.tipsView());

    QVFiveDayTimeChart index;
    index.resize(300, 400);
    index.drawFiveDayTimeChart(fvEntity(QStringLiteral("HSI.HK"), QStringLiteral("10001"), 0, 100, 5, 1), true, true);
    index.updateTipsLine(true);
    const QRectF ipf = index.frames().priceFrame;
    index.pointerMovedTo(QPointF(ipf.x() + 10, ipf.center().y()));
    ASSERT_TRUE(index.tipsView());
    EXPECT_EQ(index.tipsView()->height(), 126);
    // 380 points or narrower: right while at or left of the middle, left otherwise.
    const auto ix = [&] { return index.mapFromGlobal(index.tipsView()->mapToGlobal(QPoint(0, 0))).x(); };
    EXPECT_EQ(ix(), int(ipf.x() + ipf.width() - 140));
    index.pointerMovedTo(QPointF(ipf.x() + ipf.width() * 0.8 + 2 * index.volBarWidth(), ipf.center().y()));
    EXPECT_EQ(index.crosshair().day, 4);
    EXPECT_EQ(ix(), int(ipf.x()));
}

// The crosshair's value and time tags read on their slate tag in both skins, also when the skin
// changes while the crosshair is up.
TEST_F(FiveDayView, TheCrosshairTagsReadOnTheirTagInBothSkins)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    chart.drawFiveDayTimeChart(fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 100), true, true);
    chart.updateTipsLine(true);
    const QRectF pf = chart.frames().priceFrame;
    chart.pointerMovedTo(QPointF(pf.x() + 40, pf.center().y() + 10));
    ASSERT_TRUE(chart.isMouseEnter());
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID,
                           QVSkinThemeManager::kWhiteSkinID}) {
        qvtest::useSkin(skin);
        QCoreApplication::processEvents();
        const QColor tag = qvtest::skinColor("kTheme_kline_cross_bg");
        for (QVLabel* label : {chart.crossLeftTag(), chart.crossRightTag(), chart.crossDateTag()}) {
            ASSERT_TRUE(label);
            EXPECT_FALSE(label->text().isEmpty());
            EXPECT_GE(qv::contrastRatio(label->textColor(), tag), 3.0)
                << skin << " " << label->text().toStdString() << ": " << label->textColor().name().toStdString()
                << " on " << tag.name().toStdString();
        }
    }
}

// The crosshair's time stands in the date row; a day's date it partly covers would run into it
// ("10:4928"), so that date steps aside while the crosshair is up and comes back after.
TEST_F(FiveDayView, TheCrosshairsTimeHidesTheDateItWouldRunInto)
{
    chart.drawFiveDayTimeChart(fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 300), true, true);
    chart.updateTipsLine(true);
    const QRectF pf = chart.frames().priceFrame;
    const QList<QVLabel*> dates = chart.timeTipsLabels();
    ASSERT_EQ(dates.size(), 5);
    for (QVLabel* d : dates)
        ASSERT_TRUE(d->isVisible());
    // Walk the crosshair over the second day: wherever its time overlaps that day's date, the date
    // is hidden; the dates it does not touch stay.
    int overlapped = 0;
    for (double x = pf.x() + pf.width() / 5; x < pf.x() + 2 * pf.width() / 5; x += 3) {
        chart.pointerMovedTo(QPointF(x, pf.center().y()));
        ASSERT_TRUE(chart.isMouseEnter());
        const QRect time = chart.crossDateTag()->geometry();
        for (QVLabel* d : dates) {
            const bool touches = d->geometry().intersects(time);
            overlapped += touches;
            EXPECT_EQ(d->isVisible(), !touches) << x << " " << d->text().toStdString();
        }
    }
    EXPECT_GT(overlapped, 0);
    chart.pointerMovedTo(QPointF(5, 5));
    ASSERT_FALSE(chart.isMouseEnter());
    for (QVLabel* d : dates)
        EXPECT_TRUE(d->isVisible()) << d->text().toStdString();
}

std::shared_ptr<KTimeTradeInfoObj> fvTrade(const char* flag)
{
    auto t = std::make_shared<KTimeTradeInfoObj>();
    t->tradeFlag = QString::fromLatin1(flag);
    return t;
}

TEST_F(FiveDayView, TradeMarkersOnTheirMinutes)
{
    auto hk = fvEntity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 0, 100);
    hk->fiveDayRecords[2]->records[10]->tradeInfoArr = QList<TimeChartRecordEntity::TradeTag>{fvTrade("B"), fvTrade("S")};
    hk->fiveDayRecords[3]->records[20]->tradeInfoArr = QList<TimeChartRecordEntity::TradeTag>{fvTrade("B")};
    chart.setSupportTradeTag(true);
    chart.drawFiveDayTimeChart(hk, true, true);
    EXPECT_EQ(chart.tradeInfoTagCount(), 3);
    QImage shot = qvtest::renderWidget(chart);
    ASSERT_EQ(chart.tradeTagFrames().size(), 3u);
    // A buy below the price, a sell above, touching it.
    const QRectF buy = chart.tradeTagFrames()[0], sell = chart.tradeTagFrames()[1];
    EXPECT_DOUBLE_EQ(buy.top(), sell.bottom());
    EXPECT_TRUE(qvtest::hasColor(shot, buy.toRect(), KTimeTradeInfoView::kindFillColor(2), 40));
    // Fewer trades: fewer markers.
    hk->fiveDayRecords[2]->records[10]->tradeInfoArr.reset();
    chart.reloadData();
    (void)qvtest::renderWidget(chart);
    EXPECT_EQ(chart.tradeTagFrames().size(), 1u);
    // Switched off: none.
    chart.setSupportTradeTag(false);
    chart.reloadData();
    (void)qvtest::renderWidget(chart);
    EXPECT_TRUE(chart.tradeTagFrames().empty());
}

} // namespace fivedayviewtest
