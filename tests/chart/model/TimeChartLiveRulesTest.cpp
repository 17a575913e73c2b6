// The time-sharing chart's live, crosshair, tag, superimposition and depth-map rules without
// widgets: which pushes a chart applies, the redraw throttle and the minute timer, where the
// crosshair snaps and the tips panel goes, which orders get tags and where, how another
// market's minutes are laid on the chart's, and where the depth bars lie.
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "chart/model/TimeChartCrosshair.h"
#include "chart/model/TimeChartDepth.h"
#include "chart/model/TimeChartLive.h"
#include "models/chart/UsSession.h"
#include "models/chart/TimeChartOrders.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "chart/model/TimeChartSuperimpose.h"
#include "chart/model/TimeChartTags.h"
#include "data/security/QVStockModel.h"
#include "models/quote/FiveLevModel.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

QString stamp(int hour, int minute)
{
    const QDateTime t(QDate(2026, 12, 16), QTime(hour, minute), QTimeZone(8 * 3600));
    return QString::number(t.toMSecsSinceEpoch());
}

std::shared_ptr<QVChartRecord> at(int hour, int minute, const QString& price = QStringLiteral("10"))
{
    auto r = std::make_shared<TimeChartRecordEntity>();
    r->timestamp = stamp(hour, minute);
    r->date = QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
    r->price = price;
    r->avgPrice = price;
    r->volume = QStringLiteral("100");
    return r;
}

// Minutes from h0:m0 for n minutes, skipping none.
QList<std::shared_ptr<QVChartRecord>> run(int h0, int m0, int n)
{
    QList<std::shared_ptr<QVChartRecord>> out;
    for (int i = 0; i < n; ++i) {
        const int total = h0 * 60 + m0 + i;
        out << at(total / 60, total % 60);
    }
    return out;
}

std::shared_ptr<KTimeEntrustInfoObj> order(const char* status, const char* side, const char* price,
                                           const char* session = "1")
{
    auto o = std::make_shared<KTimeEntrustInfoObj>();
    o->status = QString::fromLatin1(status);
    o->entrustBs = QString::fromLatin1(side);
    o->entrustPrice = QString::fromLatin1(price);
    o->sessionType = QString::fromLatin1(session);
    return o;
}

} // namespace

TEST(TimeChartLiveRules, FeedsAndSessionFilterFollowTheUSSession)
{
    struct Case {
        qint64 tradeType;
        bool preIpo, bfAft, overnight;
        bool regular, grey;
    } cases[] = {
        {0, false, true, false, false, false}, // pre-market: no "11"
        {2, false, true, false, false, false}, // after-hours: no "11"
        {1, false, false, false, true, false},
        {1, true, false, false, true, true},  // grey market rides on "11"
        {3, false, false, true, true, false}, // overnight still takes "11"
        {4, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tradeType);
        const qv::TimeChartFeeds f = qv::timeChartFeeds(c.tradeType, c.preIpo, c.bfAft, c.overnight);
        EXPECT_EQ(f.regular, c.regular);
        EXPECT_EQ(f.greyMarket, c.grey);
        EXPECT_EQ(f.bfAft, c.bfAft);
        EXPECT_EQ(f.overnight, c.overnight);
    }
    // Pre-market takes -1 only, after-hours -2, overnight -3; the others take every push.
    EXPECT_TRUE(qv::pushSessionAccepted(0, -1));
    EXPECT_FALSE(qv::pushSessionAccepted(0, -2));
    EXPECT_TRUE(qv::pushSessionAccepted(2, -2));
    EXPECT_FALSE(qv::pushSessionAccepted(2, -1));
    EXPECT_TRUE(qv::pushSessionAccepted(3, -3));
    EXPECT_FALSE(qv::pushSessionAccepted(3, 1));
    EXPECT_FALSE(qv::pushSessionAccepted(3, -1));
    EXPECT_TRUE(qv::pushSessionAccepted(1, -2));
    EXPECT_TRUE(qv::pushSessionAccepted(4, -3));
    EXPECT_EQ(qv::marketTimeOfUsSession(qv::usSessionOf(0)), -1);
    EXPECT_EQ(qv::marketTimeOfUsSession(qv::usSessionOf(2)), -2);
    EXPECT_EQ(qv::marketTimeOfUsSession(qv::usSessionOf(3)), -3);
    EXPECT_EQ(qv::marketTimeOfUsSession(qv::usSessionOf(4)), 1);
}

TEST(TimeChartLiveRules, AnotherMarketsPushesStopAtTheChartsCloses)
{
    struct Case {
        qint64 chart, target;
        int hour, minute;
        bool applied;
    } cases[] = {
        {1, 0, 11, 45, false}, {1, 0, 15, 1, false}, {1, 0, 16, 0, false}, {1, 0, 12, 30, true},
        {1, 0, 14, 59, true},  {1, 0, 11, 30, true}, {2, 0, 10, 0, false}, {2, 1, 10, 0, false},
        {0, 1, 11, 45, true},  {1, 1, 15, 30, true}, {2, 2, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 over %2 at %3:%4").arg(c.target).arg(c.chart).arg(c.hour).arg(c.minute).toStdString());
        EXPECT_EQ(qv::pushMarketAccepted(c.chart, c.target, c.hour, c.minute), c.applied);
    }
}

// A Hong Kong share's chart keeps asking for its minutes through the closing auction, so that
// the matching's volume reaches the day's last minute live; an index, a future, a warrant and
// the grey market have no such auction.
TEST(TimeChartLiveRules, HongKongSharesKeepTheirMinutesThroughTheClosingAuction)
{
    struct Case {
        qint64 market, stockType, timeTradeType;
        bool earlyClose, preIpo;
        int hour, minute;
        bool auction;
    } cases[] = {
        {0, 0, 1, false, false, 15, 59, false}, {0, 0, 1, false, false, 16, 0, true},
        {0, 0, 1, false, false, 16, 9, true},   {0, 0, 1, false, false, 16, 10, false},
        {0, 0, 1, true, false, 12, 5, true},    {0, 0, 1, true, false, 16, 5, false},
        {0, 7, 1, false, false, 16, 5, false},  {0, 1000, 1, false, false, 16, 5, false},
        {0, 2, 1, false, false, 16, 5, false},  {0, 0, 1, false, true, 16, 5, false},
        {1, 0, 1, false, false, 15, 5, false},  {2, 0, 1, false, false, 16, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("market %1 type %2 at %3:%4").arg(c.market).arg(c.stockType).arg(c.hour).arg(c.minute).toStdString());
        EXPECT_EQ(qv::hkClosingAuctionMinute(c.market, c.stockType, c.timeTradeType, c.earlyClose, c.preIpo, c.hour,
                                             c.minute),
                  c.auction);
    }
}

TEST(TimeChartLiveRules, ThrottleAndMinuteTimer)
{
    // The interval has a 0.5 s floor and follows a larger configured frequency.
    EXPECT_DOUBLE_EQ(qv::pushRedrawInterval(0.2), 0.5);
    EXPECT_DOUBLE_EQ(qv::pushRedrawInterval(2.0), 2.0);
    EXPECT_DOUBLE_EQ(qv::pushRedrawInterval(std::nan("")), 0.5);
    EXPECT_DOUBLE_EQ(qv::pushRedrawDelay(0.2, 10), 0);   // after a quiet spell: now
    EXPECT_DOUBLE_EQ(qv::pushRedrawDelay(0.2, 0.1), 0.4); // 0.5 s after the last reload
    EXPECT_DOUBLE_EQ(qv::pushRedrawDelay(2.0, 0.1), 1.9);

    qv::MinuteTickInput in;
    in.appeared = in.hasSecurity = in.trading = in.supportPush = in.tradingDay = true;
    in.second = 30;
    EXPECT_EQ(qv::minuteTick(in), qv::MinuteTick::AskHost);
    in.second = 31;
    EXPECT_EQ(qv::minuteTick(in), qv::MinuteTick::Nothing);
    in.second = 57;
    EXPECT_EQ(qv::minuteTick(in), qv::MinuteTick::AskHost);
    in.supportPush = false; // a mini chart pauses its timer on its first trading tick
    EXPECT_EQ(qv::minuteTick(in), qv::MinuteTick::Pause);
    in.supportPush = true;
    in.tradingDay = false;
    EXPECT_EQ(qv::minuteTick(in), qv::MinuteTick::Pause);
    in.tradingDay = true;
    in.trading = false;
    EXPECT_EQ(qv::minuteTick(in), qv::MinuteTick::Nothing);
    in.trading = true;
    in.appeared = false;
    EXPECT_EQ(qv::minuteTick(in), qv::MinuteTick::Nothing);
}

TEST(TimeChartCrosshairRules, SnapsToMinutesAndMovesTheTipsPanel)
{
    // Minutes 10 points wide from x 0.
    qv::TimeChartPoints points(5);
    for (size_t i = 0; i < points.size(); ++i) {
        points[i].empty = false;
        points[i].price = QPointF(10.0 * double(i), 50);
    }
    const double L = 54, w = 10;
    // Snap positions 59, 69, 79, 89, 99.
    EXPECT_EQ(qv::crosshairSnapIndex(points, 64, L, w), 0); // half-way goes to the lower index
    EXPECT_EQ(qv::crosshairSnapIndex(points, 66, L, w), 1);
    EXPECT_EQ(qv::crosshairSnapIndex(points, 99, L, w), 4);
    EXPECT_EQ(qv::crosshairSnapIndex(points, 300, L, w), 4); // beyond the last minute
    EXPECT_FALSE(qv::crosshairSnapIndex(points, 53, L, w));  // left of the first zone
    EXPECT_DOUBLE_EQ(qv::crosshairSnapX(points, 4, L, w), 99);
    points.back().empty = true;
    EXPECT_FALSE(qv::crosshairSnapIndex(points, 70, L, w));

    // Wide chart: the panel jumps only when the crosshair comes within 165 points of it.
    const QRectF wide(54, 100, 600, 300);
    EXPECT_DOUBLE_EQ(qv::tipsPanelLeft(300, 54, wide), 54);
    EXPECT_DOUBLE_EQ(qv::tipsPanelLeft(210, 54, wide), 654 - 140);
    EXPECT_DOUBLE_EQ(qv::tipsPanelLeft(400, 514, wide), 514);
    EXPECT_DOUBLE_EQ(qv::tipsPanelLeft(500, 514, wide), 54);
    // Narrow chart (380 or less): the side away from the crosshair's half.
    const QRectF narrow(54, 100, 380, 300);
    EXPECT_DOUBLE_EQ(qv::tipsPanelLeft(300, 54, narrow), 54);
    EXPECT_DOUBLE_EQ(qv::tipsPanelLeft(100, 54, narrow), 434 - 140);

    qv::CrosshairValueInput in;
    in.priceFrame = QRectF(54, 100, 600, 300);
    in.volumeFrame = QRectF(54, 20, 600, 72);
    in.priceTopGap = 18;
    in.maxValue = 11;
    in.minValue = 9;
    in.maxVolume = 1000;
    in.preClose = 10;
    const qv::CrosshairValue top = qv::crosshairValue(100 + 300 - 18, in);
    EXPECT_TRUE(top.inPriceArea);
    EXPECT_NEAR(top.value, 11, 1e-9);
    EXPECT_NEAR(top.percent, 10, 1e-9);
    const qv::CrosshairValue vol = qv::crosshairValue(20 + 60, in);
    EXPECT_FALSE(vol.inPriceArea);
    EXPECT_NEAR(vol.value, 1000, 1e-9);
    EXPECT_DOUBLE_EQ(vol.percent, 0);
    in.preClose = 0;
    EXPECT_DOUBLE_EQ(qv::crosshairValue(300, in).percent, 0);
}

TEST(TimeChartTagRules, OneWorkingOrderPerSideAndFillsOnTheirMinute)
{
    KLineChartEntity entity;
    entity.records = run(9, 30, 4);
    qv::TimeChartPoints points(4);
    for (size_t i = 0; i < points.size(); ++i) {
        points[i].empty = false;
        points[i].price = QPointF(10.0 * double(i), 40.0 + double(i));
    }
    const auto attach = [&](int minute, std::shared_ptr<KTimeEntrustInfoObj> o) {
        auto* r = static_cast<TimeChartRecordEntity*>(entity.records[minute].get());
        if (!r->tradeInfoArr)
            r->tradeInfoArr.emplace();
        r->tradeInfoArr->append(o);
    };
    const auto buyLow = order("2", "1", "10.00");
    const auto buyHigh = order("2", "1", "10.20");
    attach(0, buyLow);
    attach(1, buyHigh);
    attach(3, order("2", "1", "10.20")); // a tie keeps the earlier one
    attach(2, order("8", "1", "10.1"));
    attach(2, order("8", "2", "10.1"));
    attach(2, order("T", "2", "10.1"));
    attach(3, order("9", "1", "10.1")); // no usable status
    qv::TagBuildInput in;
    in.priceFrame = QRectF(54, 100, 600, 236);
    in.priceTopGap = 18;
    in.minValue = 9.9;
    in.maxValue = 10.1;
    in.supportTradeTag = in.supportEntrustTag = true;
    const auto tags = qv::buildTimeChartTags(entity, points, in);
    ASSERT_EQ(tags.size(), 4u);
    // Fills first, all three on the minute's price point.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tags[size_t(i)].point, QPointF(54 + 20, 100 + 42));
    EXPECT_EQ(tags[0].kind, 2);
    EXPECT_EQ(tags[1].kind, 3);
    EXPECT_EQ(tags[2].kind, 8);
    // The higher working buy, clamped to the top of the scale (10.20 > 10.1).
    EXPECT_EQ(tags[3].order, buyHigh);
    EXPECT_EQ(tags[3].kind, 4);
    EXPECT_DOUBLE_EQ(tags[3].point.y(), 100 + 18 + 200);

    // Orders before the first minute: a buy above the scale is not clamped, a sell above it is.
    entity.preBuyEntrustObj = order("2", "1", "12");
    entity.preSellEntrustObj = order("2", "2", "12");
    in.supportTradeTag = in.supportEntrustTag = false; // built whatever the switches say
    const auto before = qv::buildTimeChartTags(entity, points, in);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_DOUBLE_EQ(before[0].point.x(), 54);
    EXPECT_NEAR(before[0].point.y(), 100 + 18 + 200 * (12 - 9.9) / 0.2, 1e-6);
    EXPECT_NEAR(before[1].point.y(), 100 + 18 + 200, 1e-6);

    // A buy tag hangs below its point, a sell tag stands above it.
    EXPECT_EQ(qv::tagViewFrame(tags[0]), QRectF(74 - 8, 142 - 16, 16, 16));
    EXPECT_EQ(qv::tagViewFrame(tags[1]), QRectF(74 - 8, 142, 16, 16));
    // US pre-market and after-hours charts tag only session "1" orders.
    EXPECT_FALSE(qv::tagShownInSession(2, 2, *order("8", "1", "1", "3")));
    EXPECT_TRUE(qv::tagShownInSession(2, 2, *order("8", "1", "1", "1")));
    EXPECT_TRUE(qv::tagShownInSession(2, 1, *order("8", "1", "1", "3")));
    // The working line's hover band, and nothing while working tags are off.
    EXPECT_EQ(qv::entrustLineAt(tags, QPointF(300, 318.5), in.priceFrame, true, true), 3);
    EXPECT_EQ(qv::entrustLineAt(tags, QPointF(300, 321), in.priceFrame, true, true), -1);
    EXPECT_EQ(qv::entrustLineAt(tags, QPointF(300, 318.5), in.priceFrame, true, false), -1);
}

TEST(TimeChartTagRules, TradeListTurnsATPeriodIntoABuyAndASell)
{
    const QJsonArray list{
        QJsonObject{{"tradeDate", "2026-12-10"}, {"tradeTime", "10:05"}, {"tradeFlag", "B"},
                    {"buyAvgPrice", "10.5"}, {"buyCount", 200}},
        QJsonObject{{"tradeDate", "2026-12-10"}, {"tradeTime", "10:30"}, {"tradeFlag", "T"},
                    {"buy", QJsonObject{{"avgPrice", "10.1"}, {"count", "100"}}},
                    {"sell", QJsonObject{{"avgPrice", "10.3"}, {"count", "300"}}}},
    };
    const qv::EntrustOrders orders = qv::tradeOrdersFromJson(list, QStringLiteral("00700"));
    ASSERT_EQ(orders.size(), 3);
    // Last element first: the T period's buy and sell, then the plain buy.
    EXPECT_EQ(orders[0]->entrustBs, u"1");
    EXPECT_EQ(orders[0]->businessPrice, u"10.1");
    EXPECT_EQ(orders[0]->businessAmount, u"100");
    EXPECT_EQ(orders[1]->entrustBs, u"2");
    EXPECT_EQ(orders[1]->businessPrice, u"10.3");
    EXPECT_EQ(orders[1]->businessAmount, u"300");
    EXPECT_EQ(orders[1]->businessTime, u"10:30");
    EXPECT_EQ(orders[2]->businessPrice, u"10.5");
    for (const auto& o : orders) {
        EXPECT_EQ(o->status, u"8");
        EXPECT_EQ(o->stockCode, u"00700");
    }
    EXPECT_TRUE(qv::tradeOrdersFromJson(QJsonValue(QStringLiteral("x")), QString()).isEmpty());

    // A US security's trades are dated and timed by the exchange's clock (UTC+8 to New York).
    const QJsonArray us{
        QJsonObject{{"tradeDate", "2026-12-11"}, {"tradeTime", "02:30"}, {"tradeFlag", "S"},
                    {"sellAvgPrice", "190.5"}, {"sellCount", 5}},
        QJsonObject{{"tradeDate", "2026-12-10"}, {"tradeTime", "23:05"}, {"tradeFlag", "B"},
                    {"buyAvgPrice", "189"}, {"buyCount", 10}},
    };
    const qv::EntrustOrders usOrders = qv::tradeOrdersFromJson(us, QStringLiteral("AAPL"), 2, 0);
    ASSERT_EQ(usOrders.size(), 2);
    EXPECT_EQ(usOrders[0]->tradeDate, u"2026-12-10");
    EXPECT_EQ(usOrders[0]->tradeTime, u"10:05");
    EXPECT_EQ(usOrders[0]->businessTime, u"10:05");
    EXPECT_EQ(usOrders[1]->tradeDate, u"2026-12-10");
    EXPECT_EQ(usOrders[1]->entrustDate, u"2026-12-10");
    EXPECT_EQ(usOrders[1]->tradeTime, u"13:30");
    // Other markets keep the server's date and time.
    EXPECT_EQ(qv::tradeOrdersFromJson(us, QStringLiteral("00700"), 0, 0)[1]->tradeTime, u"02:30");
}

TEST(TimeChartSuperimposeRules, AnotherMarketIsLaidOnTheChartsMinutes)
{
    // A-share chart 09:30-09:59; a security starting at 09:45 gets fifteen placeholders.
    const auto chart = run(9, 30, 30);
    const auto late = run(9, 45, 15);
    const auto aligned = qv::alignSuperimposedMinutes(chart, late);
    ASSERT_TRUE(aligned);
    ASSERT_EQ(aligned->size(), 30);
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE((*aligned)[i]->emptyRecord) << i;
    EXPECT_FALSE((*aligned)[15]->emptyRecord);
    EXPECT_EQ((*aligned)[15]->timestamp, stamp(9, 45));

    // Hong Kong minutes over an A-share day: 11:31-12:00 and after 15:00 are dropped.
    auto ashare = run(11, 20, 11);  // 11:20..11:30
    ashare += run(13, 1, 5);        // 13:01..13:05
    auto hk = run(11, 20, 41);      // 11:20..12:00
    hk += run(13, 1, 5);
    const auto onA = qv::alignSuperimposedMinutes(ashare, hk);
    ASSERT_TRUE(onA);
    ASSERT_EQ(onA->size(), ashare.size());
    for (qsizetype i = 0; i < ashare.size(); ++i)
        EXPECT_EQ((*onA)[i]->timestamp, ashare[i]->timestamp) << i;

    // Days that do not overlap give nothing.
    EXPECT_FALSE(qv::alignSuperimposedMinutes(run(9, 30, 5), run(10, 0, 5)));
    EXPECT_FALSE(qv::alignSuperimposedMinutes({}, run(10, 0, 5)));
}

TEST(TimeChartSuperimposeRules, OwnRangeIsSymmetricAboutTheReference)
{
    QVKlineTimeDrawObj item;
    item.chartEntity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setPreClosePrice(QStringLiteral("20"));
    model->setHighPrice(QStringLiteral("21"));
    model->setLowPrice(QStringLiteral("0"));
    item.chartEntity->stockModel = model;
    item.visibleDatas = {at(9, 30, QStringLiteral("19")), at(9, 31, QStringLiteral("20.5"))};
    auto hole = std::make_shared<TimeChartRecordEntity>();
    hole->emptyRecord = true;
    item.visibleDatas << hole;
    qv::SuperimposeRangeInput in;
    in.priceHeight = 300;
    in.priceTopGap = 18;
    in.bottomGap = 16;
    qv::superimposeOwnRange(item, in);
    EXPECT_DOUBLE_EQ(item.yClose, 20);
    EXPECT_DOUBLE_EQ(item.maxValue, 21);
    EXPECT_DOUBLE_EQ(item.minValue, 19);
    EXPECT_EQ(item.maxVolume, 100);
    // No previous close: the open is the reference; all placeholders and a low of 0: lo is 0.
    model->setPreClosePrice(QStringLiteral("0"));
    model->setOpenPrice(QStringLiteral("20"));
    item.visibleDatas = {hole};
    in.isFullCoordinate = true;
    qv::superimposeOwnRange(item, in);
    EXPECT_DOUBLE_EQ(item.yClose, 20);
    EXPECT_DOUBLE_EQ(item.minValue, 0);
    EXPECT_DOUBLE_EQ(item.maxValue, 21);
}

TEST(TimeChartDepthRules, BarsHangFromTheSessionsHalf)
{
    // Before the later session the bars hang from the middle mark; after it from the right edge.
    const double before = 200, after = 500;
    EXPECT_EQ(qv::depthSpan(54, 654, 354, &before, false).start, 354);
    EXPECT_EQ(qv::depthSpan(54, 654, 354, &before, false).limit, 54);
    EXPECT_EQ(qv::depthSpan(54, 654, 354, &after, false).start, 654);
    EXPECT_EQ(qv::depthSpan(54, 654, 354, &after, false).limit, 354);
    EXPECT_EQ(qv::depthSpan(54, 654, 354, &before, true).start, 654);
    EXPECT_EQ(qv::depthSpan(54, 654, 354, nullptr, false).start, 354);

    const auto level = [](const char* price, const char* quantity) {
        FiveLevModel m;
        m.price = QString::fromLatin1(price);
        m.aggregateQuantity = QString::fromLatin1(quantity);
        return m;
    };
    const QList<FiveLevModel> bids{level("9.9", "1000"), level("9.8", "0"), level("8.0", "500")};
    const QList<FiveLevModel> asks{level("10.1", "500"), level("12", "250")};
    qv::DepthInput in;
    in.maxPrice = 11;
    in.minPrice = 9;
    in.priceBottom = 100;
    in.priceHeight = 236;
    in.priceTopGap = 18;
    std::vector<qv::DepthBar> buy, sell;
    qv::depthBars(bids, asks, qv::DepthSpan{654, 354}, in, &buy, &sell);
    ASSERT_EQ(buy.size(), 2u); // 8.0 lies below the scale
    ASSERT_EQ(sell.size(), 2u);
    EXPECT_DOUBLE_EQ(buy[0].start.x(), 654);
    EXPECT_DOUBLE_EQ(buy[0].end.x(), 354); // the largest quantity spans the half
    EXPECT_DOUBLE_EQ(buy[1].end.x(), 653); // quantity 0: one point
    EXPECT_DOUBLE_EQ(sell[0].end.x(), 504);
    EXPECT_NEAR(buy[0].start.y(), 100 + 18 + 200 * 0.45, 1e-9);
    EXPECT_GT(sell[1].start.y(), 100 + 236); // above the maximum: still placed
    // Max equal to min: every bar at mid-height; both sides empty: no bars.
    in.maxPrice = in.minPrice = 10;
    qv::depthBars({level("10", "5")}, {}, qv::DepthSpan{654, 354}, in, &buy, &sell);
    ASSERT_EQ(buy.size(), 1u);
    EXPECT_DOUBLE_EQ(buy[0].start.y(), 100 + 18 + 100);
    qv::depthBars({}, {}, qv::DepthSpan{654, 354}, in, &buy, &sell);
    EXPECT_TRUE(buy.empty());
}

TEST(TimeChartDepthRules, PushesFillAnEmptySideAndPatchKnownLevels)
{
    QList<FiveLevModel> side;
    EXPECT_TRUE(qv::applyDepthPush(side, {{"10.1", "500", "1", "3"}, {"10.2", "700", "2", "4"}}));
    ASSERT_EQ(side.size(), 2);
    EXPECT_EQ(side[1].aggregateQuantity, u"700");
    // Level 11 of a shorter side is ignored; an empty quantity keeps the old one.
    EXPECT_FALSE(qv::applyDepthPush(side, {{"11", "5", "11", "1"}}));
    EXPECT_TRUE(qv::applyDepthPush(side, {{"10.15", "", "2", ""}}));
    EXPECT_EQ(side[1].price, u"10.15");
    EXPECT_EQ(side[1].aggregateQuantity, u"700");
    EXPECT_EQ(side[1].numberOfOrders, u"4");
    EXPECT_EQ(side.size(), 2);
}

#include "chart/model/HistoryMinutesDay.h"

TEST(HistoryMinutesDay, PlaceholderDaysByMarket)
{
    const auto ashare = qv::placeholderMinutes(1, QStringLiteral("10.5"));
    ASSERT_EQ(ashare.size(), 241);
    EXPECT_EQ(ashare.first()->date, u"09:30");
    EXPECT_EQ(ashare[120]->date, u"11:30");
    EXPECT_EQ(ashare[121]->date, u"13:01");
    EXPECT_EQ(ashare.last()->date, u"15:00");
    for (const auto& r : ashare) {
        EXPECT_EQ(r->price, u"10.5");
        EXPECT_EQ(r->volume, u"0");
        EXPECT_FALSE(r->date > u"11:30" && r->date < u"13:01") << r->date.toStdString();
    }
    const auto hk = qv::placeholderMinutes(0, QStringLiteral("1"));
    ASSERT_EQ(hk.size(), 331);
    EXPECT_EQ(hk[150]->date, u"12:00");
    EXPECT_EQ(hk[151]->date, u"13:01");
    EXPECT_EQ(qv::placeholderMinutes(2, QStringLiteral("1")).size(), 391);
    EXPECT_TRUE(qv::placeholderMinutes(3, QStringLiteral("1")).isEmpty());

    EXPECT_STREQ(qv::weekdayKey(1), "星期一");
    EXPECT_STREQ(qv::weekdayKey(0), "星期日");
    EXPECT_STREQ(qv::weekdayKey(7), "星期日");
    EXPECT_STREQ(qv::weekdayKey(8), "");
    EXPECT_EQ(qv::historyExchangeType(0, QStringLiteral("00700.HK")), u"K");
    EXPECT_EQ(qv::historyExchangeType(2, QStringLiteral("AAPL")), u"P");
    EXPECT_EQ(qv::historyTradeType(1, 0), 1);
    EXPECT_EQ(qv::dayChangePercentText(11, 10), u"+10.00%");
    EXPECT_EQ(qv::dayChangePercentText(9, 10), u"-10.00%");
    EXPECT_EQ(qv::dayChangePercentText(9, 0), u"0.00%");
}
