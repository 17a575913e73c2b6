// The single-chart factory without a server: its reload driver on a recording request port and an
// injected clock (what is asked when, which answers are taken, the fill page and its redraw
// pause), then the widget: indicator lists and the selection bar, keys, the cross-hair toggle.
#include "chart/QVTechIdxPaneStack.h"
#include "chart/QVTimeChart.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "models/chart/FiveDayTimeChartRecordEntity.h"
#include "chart/kline/QVKlineChart.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "indicator/panes/QVKlineTechIdxView.h"
#include "core/base/QVNotificationCenter.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "chart/module/KLineTimeChartFactory.h"
#include "chart/module/KLineTimeChartFactoryDriver.h"
#include "chart/module/KlineTimeChartTradeTags.h"
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "core/config/QVClientConfig.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "chart/kline/QVKlineChart.h"
#include "net/trade/QVTradeServices.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "proto/chart_data.pb.h"
#include "indicator/panes/QVKlineTechIdxView.h"
#include "tests/support/TestEnvironment.h"
#include "ui/controls/QVMultiSelSegmentView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace factorytest {

struct Sent {
    QString kind; // "chart", "31"
    QString code;
    qint64 chartType = -1;
    qint64 limit = 0;
    QString start;
    QString direction;
};

class RecordingPort : public qv::ChartDataRequestPort {
public:
    QList<Sent> sent;
    bool quoteReady() const override { return false; } // the factory does not look
    void reqForChartData(const QString& code, qint64 chartType, qint64, qint64 limit, const QString&,
                         const QString& start, const QString& direction, bool) override
    {
        sent << Sent{QStringLiteral("chart"), code, chartType, limit, start, direction};
    }
    void reqUSFsData(const QVStockItem& stock, qint64, const QString&) override
    {
        sent << Sent{QStringLiteral("us"), stock.securityCode()};
    }
    void reqBaseStockInfo(const QString& code, const QString&) override { sent << Sent{QStringLiteral("31"), code}; }
    void reqSpecifiedSection(const QString& code, const QString&) override { sent << Sent{QStringLiteral("10007"), code}; }
    void reqWarrantRelatedStock(const QString& code) override { sent << Sent{QStringLiteral("65"), code}; }
    QStringList kinds() const
    {
        QStringList out;
        for (const Sent& s : sent)
            out << s.kind;
        return out;
    }
};

qint64 hkMs(const QDate& d, const QTime& t) { return QDateTime(d, t, QTimeZone(8 * 3600)).toMSecsSinceEpoch(); }

// n minutes of a Hong Kong morning from 09:30.
HqMinuteLineDataResponse minutes(int n, int from = 0)
{
    HqMinuteLineDataResponse a;
    a.set_precloseprice("300");
    for (int i = from; i < from + n; ++i) {
        HqMinuteLineDataVO* m = a.add_data();
        const QTime t = QTime(9, 30).addSecs(60 * i);
        m->set_klinedatetime(QDateTime(QDate(2026, 12, 16), t).toString(QStringLiteral("yyyyMMddHHmm")).toStdString());
        m->set_timestamp(std::to_string(hkMs(QDate(2026, 12, 16), t)));
        m->set_price(std::to_string(300 + i));
        m->set_high(std::to_string(301 + i));
        m->set_low(std::to_string(299 + i));
        m->set_volume("1000");
        m->set_turnover("300000");
    }
    return a;
}

HqHistoryQueryKlineResponse dayBars(int n)
{
    QList<QDate> days;
    for (QDate d(2026, 12, 16); days.size() < n; d = d.addDays(-1))
        if (d.dayOfWeek() <= 5)
            days.prepend(d);
    HqHistoryQueryKlineResponse a;
    double price = 300;
    for (const QDate& d : days) {
        HqKlineDataVo* b = a.add_data();
        b->set_klinedate(d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        b->set_timestamp(std::to_string(hkMs(d, QTime(16, 0))));
        b->set_open(std::to_string(price));
        b->set_high(std::to_string(price + 2));
        b->set_low(std::to_string(price - 2));
        price += 0.5;
        b->set_close(std::to_string(price));
        b->set_preclose(std::to_string(price - 0.5));
        b->set_volume("1000000");
        b->set_turnover("300000000");
    }
    return a;
}

HqHistoryQueryMinuteResponse minuteBars(int n)
{
    HqHistoryQueryMinuteResponse a;
    for (int i = 0; i < n; ++i) {
        HqMinuteDataVo* b = a.add_data();
        const QTime t = QTime(9, 31).addSecs(60 * 15 * i);
        b->set_timestamp(std::to_string(hkMs(QDate(2026, 12, 16), t)));
        b->set_open("300");
        b->set_high("301");
        b->set_low("299");
        b->set_close("300.5");
        b->set_preclose("300");
        b->set_volume("1000");
        b->set_turnover("300000");
    }
    return a;
}

// The driver alone, as a factory of one chart type sees it.
class FactoryDriverTest : public ::testing::Test {
protected:
    std::unique_ptr<qv::KLineTimeChartFactoryDriver> driver;
    std::shared_ptr<RecordingPort> port = std::make_shared<RecordingPort>();
    QDateTime clock = QDateTime(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    int redraws = 0;
    bool couldFull = false;
    bool pushes = true;
    QList<bool> refetches;

    void SetUp() override
    {
        QVDataCenter::resetForTesting();
        UserModel::currentUser().marketPermission() = QVMarketPermission();
        QVClientConfig::shareClientConfig().setPreIpoList({});
    }
    void TearDown() override { QVDataCenter::resetForTesting(); }

    void make(qint64 chartType, const char* code = "00700.HK", const char* dataType = "10000")
    {
        driver = std::make_unique<qv::KLineTimeChartFactoryDriver>(chartType);
        driver->setPort(port);
        driver->setClock([this] { return clock; });
        driver->hooks.redraw = [this] { ++redraws; };
        driver->hooks.couldFullChart = [this](qsizetype) { return couldFull; };
        driver->hooks.refetchEntrustTradeData = [this](bool changed) { refetches << changed; };
        driver->supportHQPush = [this] { return pushes; };
        driver->isTrading = [] { return true; };
        driver->setStock(QVStockItem(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType)));
        driver->volCharts = {0};
        driver->mainCharts = {1000};
    }
    void advance(double seconds) { clock = clock.addMSecs(qint64(seconds * 1000)); }
    void answerFs(const HqMinuteLineDataResponse& a, const char* code = "00700.HK")
    {
        driver->chartDataHandlerDidReceiveFsChartData(&driver->reqHandle(), a, QString::fromLatin1(code), false);
    }
    void answerDay(const HqHistoryQueryKlineResponse& a, bool increase = false, const char* code = "00700.HK")
    {
        driver->chartDataHandlerDidReceiveKLineData(&driver->reqHandle(), a, QString::fromLatin1(code), increase);
    }
    int chartRequests() const { return int(port->kinds().count(QStringLiteral("chart"))); }
};

TEST_F(FactoryDriverTest, KLineRequestsAreHeldWhileUnansweredTimeSharingNever)
{
    // A week factory: the first reload asks for base data and the chart; 1.0 s later, unanswered,
    // only the base data goes; after 2.0 s the chart request goes again.
    make(3);
    driver->reloadData();
    EXPECT_EQ(port->kinds(), (QStringList{"31", "chart"}));
    port->sent.clear();
    advance(1.0);
    driver->reloadData();
    EXPECT_EQ(port->kinds(), (QStringList{"31"}));
    advance(1.1);
    driver->reloadData();
    EXPECT_EQ(chartRequests(), 1);

    // A time-sharing factory asks every time, and without a ready quote connection.
    make(0);
    port->sent.clear();
    for (int i = 0; i < 3; ++i) {
        driver->reloadData();
        advance(0.1);
    }
    EXPECT_EQ(chartRequests(), 3);
    EXPECT_EQ(port->kinds().count(QStringLiteral("us")), 0);

    // Without a code nothing leaves.
    make(2, "", "");
    port->sent.clear();
    driver->reloadData();
    EXPECT_EQ(chartRequests(), 0);
}

// A security answered without any bars is asked again once a minute, not at every reload (a
// watchlist thumbnail reloads at each refresh of its rows); an unanswered request is repeated.
TEST_F(FactoryDriverTest, AnEmptyAnswerStandsForAMinute)
{
    for (const qint64 type : {qint64(0), qint64(2)}) {
        make(type, "WNDRQ.US", "20000");
        port->sent.clear();
        driver->reloadData();
        ASSERT_EQ(chartRequests(), 1) << type;
        if (type == 0)
            answerFs(HqMinuteLineDataResponse(), "WNDRQ.US");
        else
            answerDay(HqHistoryQueryKlineResponse(), false, "WNDRQ.US");
        ASSERT_TRUE(driver->currentChartEntity()->records.isEmpty());
        port->sent.clear();
        for (int i = 0; i < 6; ++i) {
            advance(8);
            driver->reloadData();
        }
        EXPECT_TRUE(port->sent.isEmpty()) << type << " " << port->kinds().join(u',').toStdString();
        advance(13);
        driver->reloadData();
        EXPECT_EQ(port->kinds(), (QStringList{"31", "chart"})) << type;
    }
}

// The server refuses the chart of a code it does not know (answer code 1): the refusal stands for
// a minute as an empty answer does, where a failure of another kind (a lost or unreadable answer)
// or a refusal of another code lets the next reload ask again.
TEST_F(FactoryDriverTest, ARefusalOfAnUnknownSecurityIsAnEmptyAnswer)
{
    using Handle = ChartVIewDataRequestHandel;
    const struct {
        qint64 chartType;
        int requestType;
        qint64 code;
        const char* refusedCode;
        bool holds;
    } cases[] = {
        {0, Handle::kTimeSharing, 1, "NOSUCH.HK", true},
        {2, Handle::kKLine, 1, "NOSUCH.HK", true},
        {0, Handle::kTimeSharing, -1, "NOSUCH.HK", false},
        {0, Handle::kTimeSharing, 1, "00700.HK", false},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.chartType) + " " + std::to_string(c.code) + " " + c.refusedCode;
        make(c.chartType, "NOSUCH.HK", "10000");
        port->sent.clear();
        driver->reloadData();
        ASSERT_EQ(chartRequests(), 1) << name;
        ChartDataRequestFailure refusal;
        refusal.requestType = c.requestType;
        refusal.code = c.code;
        refusal.message = QStringLiteral("unknown security");
        refusal.stockCode = QString::fromLatin1(c.refusedCode);
        driver->chartDataHandlerDidFail(&driver->reqHandle(), refusal);
        port->sent.clear();
        for (int i = 0; i < 6; ++i) {
            advance(8);
            driver->reloadData();
        }
        if (c.holds) {
            EXPECT_TRUE(port->sent.isEmpty()) << name << " " << port->kinds().join(u',').toStdString();
            advance(13);
            driver->reloadData();
            EXPECT_EQ(port->kinds(), (QStringList{"31", "chart"})) << name;
        } else {
            EXPECT_EQ(chartRequests(), 6) << name << " " << port->kinds().join(u',').toStdString();
        }
    }
}

TEST_F(FactoryDriverTest, LimitsFollowTheFactoryTable)
{
    // (chart type, factory limit); the chart module keeps 24 for fifteen minutes.
    const std::pair<qint64, qint64> cases[] = {{5, 2}, {6, 10}, {7, 20}, {8, 40}, {9, 80}, {10, 120}, {2, 500}, {11, 500}};
    for (const auto& [type, limit] : cases) {
        make(type);
        driver->reloadData();
        ASSERT_EQ(chartRequests(), 1) << type;
        EXPECT_EQ(port->sent.last().limit, limit) << type;
        port->sent.clear();
    }
    EXPECT_EQ(qv::ChartDataDriver::klineLimitForChartType(7), 24);
    // A stock reset keeps the factory's table.
    make(7);
    driver->resetStockWithItem(QVStockItem(QStringLiteral("09988.HK"), QString(), QStringLiteral("10000")));
    EXPECT_EQ(driver->klineLimit, 20);
}

TEST_F(FactoryDriverTest, TimeSharingReloadAfterOneMinuteOnlyWithPushes)
{
    // (seconds after the last request, pushes apply, requests expected)
    struct Case {
        double seconds;
        bool pushes;
        QStringList sent;
    };
    const Case cases[] = {{59, true, {}}, {61, true, {"31", "chart"}}, {61, false, {}}};
    for (const Case& c : cases) {
        make(0);
        pushes = c.pushes;
        driver->reloadData();
        answerFs(minutes(10));
        ASSERT_EQ(driver->currentChartEntity()->records.size(), 10);
        port->sent.clear();
        advance(c.seconds);
        driver->reloadData();
        EXPECT_EQ(port->kinds(), c.sent) << c.seconds << c.pushes;
        if (!c.sent.isEmpty()) // from the latest minute
            EXPECT_EQ(port->sent.last().start, QStringLiteral("202612160939"));
    }
}

TEST_F(FactoryDriverTest, OptionListChartAsksForIncrementsAfterFifteenSecondsOfTrading)
{
    // (seconds, trading at the last reset, an increment goes)
    const std::tuple<double, bool, bool> cases[] = {{14, true, false}, {15, true, true}, {30, false, false}};
    for (const auto& [seconds, trading, increment] : cases) {
        make(0);
        driver->isOptionListTimeChart = true;
        driver->isTradingTimePrd = trading;
        driver->reloadData();
        answerFs(minutes(5));
        port->sent.clear();
        advance(seconds);
        driver->reloadData();
        ASSERT_EQ(chartRequests(), increment ? 1 : 0) << seconds;
        if (increment)
            EXPECT_EQ(port->sent.last().direction, QStringLiteral("1"));
    }
}

TEST_F(FactoryDriverTest, AnEqualMinuteIsSkippedATurnoverChangeIsNot)
{
    make(0);
    driver->reloadData();
    answerFs(minutes(10));
    const int drawn = redraws;
    ASSERT_EQ(refetches.size(), 1);

    // The last minute again, unchanged: no merge, no redraw; the tags are still asked.
    HqMinuteLineDataResponse same = minutes(1, 9);
    answerFs(same);
    EXPECT_EQ(driver->skippedMinuteAnswers(), 1);
    EXPECT_EQ(redraws, drawn);
    EXPECT_EQ(refetches.size(), 2);

    // Only the turnover differs: taken.
    same.mutable_data(0)->set_turnover("300001");
    answerFs(same);
    EXPECT_EQ(driver->skippedMinuteAnswers(), 1);
    EXPECT_GT(redraws, drawn);
    EXPECT_EQ(driver->currentChartEntity()->records.last()->amount, QStringLiteral("300001"));

    // Another security's answer, or another pre-listing mode, is dropped.
    answerFs(minutes(3, 20), "09988.HK");
    driver->chartDataHandlerDidReceiveFsChartData(&driver->reqHandle(), minutes(3, 20), QStringLiteral("00700.HK"), true);
    EXPECT_EQ(driver->currentChartEntity()->records.size(), 10);
}

TEST_F(FactoryDriverTest, FillPagesAndTheirRedrawPause)
{
    // A one-bar minute answer on a chart one bar cannot fill starts a fill page and does not draw.
    make(7);
    couldFull = true;
    QList<bool> filling;
    driver->fullScreenRequestingChanged = [&](bool on) { filling << on; };
    driver->reloadData();
    port->sent.clear();
    const int before = redraws;
    driver->chartDataHandlerDidRecvMinKlineData(&driver->reqHandle(), minuteBars(1), QStringLiteral("00700.HK"), false,
                                                false);
    EXPECT_TRUE(driver->isFullScreenKlineRequesting);
    EXPECT_EQ(filling.last(), true);
    ASSERT_EQ(chartRequests(), 1);
    EXPECT_EQ(port->sent.last().start.size(), 8); // the day before the first bar
    EXPECT_EQ(port->sent.last().direction, QStringLiteral("0"));
    EXPECT_EQ(redraws, before);

    // A day answer of 499 bars (below the limit) draws; one of 500 on an unfilled chart pages on.
    make(2);
    couldFull = true;
    driver->reloadData();
    refetches.clear();
    answerDay(dayBars(499));
    EXPECT_FALSE(driver->isFullScreenKlineRequesting);
    EXPECT_EQ(refetches, (QList<bool>{false, true})); // the bar count changed
    EXPECT_EQ(driver->currentChartEntity()->records.size(), 499);
    make(2);
    couldFull = true;
    driver->reloadData();
    port->sent.clear();
    answerDay(dayBars(500));
    EXPECT_TRUE(driver->isFullScreenKlineRequesting);
    EXPECT_EQ(chartRequests(), 1);

    // Answers of another chart type are dropped; an increment for an empty entity clears the fill.
    make(2);
    driver->chartDataHandlerDidRecvMinKlineData(&driver->reqHandle(), minuteBars(3), QStringLiteral("00700.HK"), false,
                                                false);
    EXPECT_TRUE(driver->currentChartEntity()->records.isEmpty());
    driver->isFullScreenKlineRequesting = true;
    answerDay(dayBars(5), true);
    EXPECT_FALSE(driver->isFullScreenKlineRequesting);
    EXPECT_TRUE(driver->currentChartEntity()->records.isEmpty());
}

TEST_F(FactoryDriverTest, KLineFromTheSharedCacheThenAnIncrement)
{
    // The module's unadjusted day chart cached the series; a factory shows it at once and asks
    // only for the increment.
    make(2);
    driver->reloadData();
    answerDay(dayBars(30));
    make(2);
    port->sent.clear();
    driver->reloadData();
    EXPECT_EQ(driver->currentChartEntity()->records.size(), 30);
    ASSERT_EQ(chartRequests(), 1);
    EXPECT_EQ(port->sent.last().direction, QStringLiteral("1"));
    EXPECT_EQ(port->sent.last().start.size(), 14);
}

// ---------------------------------------------------------------- the widget

class FactoryViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVDataCenter::resetForTesting();
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        qv::TradeServices::current().currentDealStateAllowShowData = [](int) { return true; };
    }
    void TearDown() override { qv::TradeServices::resetForTesting(); }
    std::unique_ptr<KLineTimeChartFactory> make(qint64 type, bool marketKline = false)
    {
        std::unique_ptr<KLineTimeChartFactory> f(KLineTimeChartFactory::chartWithType(
            type, QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("Tencent"), QStringLiteral("10000")), true,
            marketKline));
        f->driver().setPort(port);
        f->resize(600, 400);
        f->show();
        return f;
    }
    std::shared_ptr<RecordingPort> port = std::make_shared<RecordingPort>();
};

TEST_F(FactoryViewTest, IndicatorListsFromThePreferences)
{
    // Market-index mode: VOL only and no selection bar.
    auto index = make(2, true);
    EXPECT_EQ(index->volCharts(), (QList<qint64>{0}));
    EXPECT_EQ(index->techIdxMenu(), nullptr);
    // Its chart runs as a market page's: the pane has no top bar.
    index->driver().chartDataHandlerDidReceiveKLineData(&index->driver().reqHandle(), dayBars(60),
                                                        QStringLiteral("00700.HK"), false);
    EXPECT_TRUE(index->kLineChartView()->isMarketKline());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !index->kLineChartView()->volChartViews().isEmpty(); },
                                qvtest::deadlineMs(5000)));
    EXPECT_TRUE(index->kLineChartView()->volChartViews()[0]->isMarketKline());

    // A stored type not offered is dropped; nothing left gives VOL; an empty main list gives MA.
    QVPreferenceManager::setPreferenceValue(QVariantList{1, 987654}, KLineTimeChartFactory::kKlineTechIdxKey);
    auto day = make(2);
    EXPECT_EQ(day->volCharts(), (QList<qint64>{1}));
    EXPECT_EQ(day->mainCharts(), (QList<qint64>{1000}));
    ASSERT_NE(day->techIdxMenu(), nullptr);
    QVPreferenceManager::setPreferenceValue(QVariantList{987654}, KLineTimeChartFactory::kKlineTechIdxKey);
    EXPECT_EQ(make(2)->volCharts(), (QList<qint64>{0}));
    EXPECT_EQ(make(0)->techIdxTypesUserDefaultsKey(), QStringLiteral("QVFactoryFsTechIdxTypes"));
    EXPECT_EQ(make(0)->techIdxMenu(), nullptr);

    // A pick on the bar is stored under the factory's key.
    day->multiSegViewDidSelectedIndex(day->techIdxMenu(), 2);
    EXPECT_EQ(day->volCharts(), (QList<qint64>{1, 2}));
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(KLineTimeChartFactory::kKlineTechIdxKey).toList().size(), 2);
}

// A market-K chart's volume pane has no top bar (no type menu, no name to switch it by) and takes
// its fixed share of the chart; an ordinary chart's pane keeps its bar.
TEST_F(FactoryViewTest, AMarketKlinesVolumePaneHasNoTopBar)
{
    for (const bool market : {true, false}) {
        SCOPED_TRACE(market ? "market K" : "ordinary");
        auto f = make(2, market);
        QVKlineChart* chart = f->kLineChartView();
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->isMarketKline(), market);
        auto entity = std::make_shared<KLineChartEntity>();
        auto model = std::make_shared<QVStockModel>();
        model->setSecurityCode(QStringLiteral("00700.HK"));
        entity->stockModel = model;
        entity->entityType = 2;
        entity->volCharts = {0};
        for (int i = 0; i < 60; ++i) {
            auto b = std::make_shared<KLineChartRecordEntity>();
            b->open = b->yClose = QStringLiteral("300");
            b->price = QString::number(300 + i % 5);
            b->high = QStringLiteral("306");
            b->low = QStringLiteral("299");
            b->volume = QStringLiteral("1000000");
            b->date = QDate(2026, 1, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
            entity->records.append(b);
        }
        chart->drawKLineChart(entity, true);
        chart->reloadLimitData();
        const QList<QVKlineTechIdxView*> panes = chart->volChartViews();
        ASSERT_EQ(panes.size(), 1);
        EXPECT_EQ(panes[0]->isMarketKline(), market);
        EXPECT_EQ(panes[0]->topBar()->isVisible(), !market);
        EXPECT_EQ(panes[0]->height(), int(chart->viewport()->height() * 0.35));
    }
}

TEST_F(FactoryViewTest, ArrowsAndTheCrossHairToggle)
{
    // Up and down zoom a K-line factory only.
    auto day = make(2);
    day->driver().chartDataHandlerDidReceiveKLineData(&day->driver().reqHandle(), dayBars(300),
                                                      QStringLiteral("00700.HK"), false);
    const double level = day->kLineChartView()->kLineLvl();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(day.get(), &up);
    EXPECT_NE(day->kLineChartView()->kLineLvl(), level);
    auto fs = make(0);
    QApplication::sendEvent(fs.get(), &up);
    EXPECT_EQ(fs->chartView(), fs->timeChartView());
    EXPECT_EQ(fs->kLineChartView()->kLineLvl(), 4.0); // made only now, untouched

    // A double click flips the cross-hair preference only when allowed.
    const auto crossPref = [] {
        return QVPreferenceManager::getPreferenceValueByKey(KLineTimeChartFactory::kCrossCurveKey);
    };
    ASSERT_EQ(crossPref(), QVariant(true)); // the default
    day->setAllowCrossCurveLine(false);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(day.get(), &dbl);
    EXPECT_EQ(crossPref(), QVariant(true));
    EXPECT_TRUE(day->kLineChartView()->tipsLineVisible());
    day->setAllowCrossCurveLine(true);
    QApplication::sendEvent(day.get(), &dbl);
    EXPECT_EQ(crossPref(), QVariant(false));
    EXPECT_FALSE(day->kLineChartView()->tipsLineVisible());
}

TEST_F(FactoryViewTest, AResizeDuringAFillDrawsNothing)
{
    auto day = make(2);
    day->driver().hooks.couldFullChart = [](qsizetype) { return true; };
    day->reloadData();
    day->driver().chartDataHandlerDidReceiveKLineData(&day->driver().reqHandle(), dayBars(500),
                                                      QStringLiteral("00700.HK"), false);
    ASSERT_TRUE(day->driver().isFullScreenKlineRequesting);
    const int drawn = day->redrawCount();
    day->resize(700, 420);
    EXPECT_EQ(day->kLineChartView()->width(), 700);
    EXPECT_EQ(day->redrawCount(), drawn);
    // The page arrives and fills the chart: drawn once.
    day->driver().hooks.couldFullChart = [](qsizetype) { return false; };
    day->driver().chartDataHandlerDidReceiveKLineData(&day->driver().reqHandle(), dayBars(200),
                                                      QStringLiteral("00700.HK"), false);
    EXPECT_EQ(day->redrawCount(), drawn + 1);
}

TEST_F(FactoryViewTest, TheOrderTagsFollowTheirSettingWhileTheChartIsOpen)
{
    auto f = make(0);
    f->setSupportTradeTag(true);
    ASSERT_NE(f->timeChartView(), nullptr);
    EXPECT_TRUE(f->timeChartView()->supportEntrustTag());
    QVPreferenceManager::setPreferenceValue(QStringLiteral("0"), QStringLiteral("QVStockTimeEntrustTagsSwitch"));
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVStockTimeEntrustTagsSwitchNoty"));
    EXPECT_FALSE(f->timeChartView()->supportEntrustTag());
    QVPreferenceManager::setPreferenceValue(QStringLiteral("1"), QStringLiteral("QVStockTimeEntrustTagsSwitch"));
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVStockTimeEntrustTagsSwitchNoty"));
    EXPECT_TRUE(f->timeChartView()->supportEntrustTag());
}

TEST_F(FactoryViewTest, TradeTagsFollowTheirSwitchAndStayOffTheOptionListsChart)
{
    const auto tradeSwitch = [](const char* on) {
        QVPreferenceManager::setPreferenceValue(QString::fromLatin1(on), QStringLiteral("QVStockKTradeInfoTagsSwitch"));
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVStockKTradeInfoTagsSwitchNoty"));
    };
    auto time = make(0);
    auto five = make(1);
    auto week = make(3);
    for (auto* f : {time.get(), five.get(), week.get()})
        f->setSupportTradeTag(true);
    const auto flags = [&] {
        return std::vector<bool>{time->timeChartView()->supportTradeTag(), five->fiveDayTimeChartView()->supportTradeTag(),
                                 week->kLineChartView()->supportTradeTag()};
    };
    EXPECT_EQ(flags(), std::vector<bool>({true, true, true}));
    tradeSwitch("0");
    EXPECT_EQ(flags(), std::vector<bool>({false, false, false}));
    tradeSwitch("1");
    EXPECT_EQ(flags(), std::vector<bool>({true, true, true}));

    // The option list's mini chart shows no deal data, so no tags.
    auto option = make(0);
    option->setIsOptionListTimeChart(true);
    option->setSupportTradeTag(true);
    EXPECT_FALSE(option->timeChartView()->supportTradeTag());
    EXPECT_FALSE(option->timeChartView()->supportEntrustTag());
}

TEST_F(FactoryViewTest, ANewSecurityForgetsTheTradedRangeOfTheOldOne)
{
    auto day = make(2);
    day->tradeTags()->dateRangeIn(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-15"));
    ASSERT_EQ(day->tradeTags()->flow.minTradeDate(), u"20261201");
    day->resetStockWithItem(QVStockItem(QStringLiteral("09988.HK"), QString(), QStringLiteral("10000")));
    EXPECT_TRUE(day->tradeTags()->flow.minTradeDate().isEmpty());
    EXPECT_TRUE(day->tradeTags()->flow.maxTradeDate().isEmpty());
}

TEST_F(FactoryViewTest, ATagPassAfterAnUnlockShowsTheTagsOfAKLineChart)
{
    bool unlocked = false;
    qv::TradeServices::current().currentDealStateAllowShowData = [&unlocked](int) { return unlocked; };
    auto week = make(3);
    week->setSupportTradeTag(true);
    ASSERT_FALSE(week->kLineChartView()->supportTradeTag()) << "no deal data while the account is locked";
    unlocked = true;
    week->driver().hooks.refetchEntrustTradeData(false);
    EXPECT_TRUE(week->kLineChartView()->supportTradeTag());
    unlocked = false;
    week->driver().hooks.refetchEntrustTradeData(true);
    EXPECT_FALSE(week->kLineChartView()->supportTradeTag());
}

} // namespace factorytest

namespace factorytest {

// A pick in a sub-chart pane's menu becomes the factory's list and is stored under its key, on
// every chart family.
TEST_F(FactoryViewTest, APanePickIsTheFactorysListOnEveryChartFamily)
{
    for (const qint64 type : {0, 1, 2}) {
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        auto f = make(type);
        if (type == 0)
            f->driver().chartDataHandlerDidReceiveFsChartData(&f->driver().reqHandle(), minutes(30),
                                                              QStringLiteral("00700.HK"), false);
        else if (type == 2)
            f->driver().chartDataHandlerDidReceiveKLineData(&f->driver().reqHandle(), dayBars(60),
                                                            QStringLiteral("00700.HK"), false);
        QVTechIdxPaneStack* stack = type == 0   ? &f->timeChartView()->techIdxPanes()
                                    : type == 1 ? &f->fiveDayTimeChartView()->techIdxPanes()
                                                : &f->kLineChartView()->techIdxPanes();
        if (type == 1) {
            // The five-day chart's own entity is the one it was drawn with.
            auto day = std::make_shared<FiveDayTimeChartRecordEntity>();
            f->chartEntity()->fiveDayRecords = {day};
            f->fiveDayTimeChartView()->drawFiveDayTimeChart(f->chartEntity(), true, true);
        }
        QVKlineTechIdxView pane;
        pane.setVolChartType(0);
        stack->klineTechIdxViewDidSelectVolType(&pane, 1);
        EXPECT_EQ(f->volCharts(), (QList<qint64>{1})) << type;
        EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(f->techIdxTypesUserDefaultsKey()).toList(),
                  (QVariantList{1}))
            << type;
        // The next redraw keeps the pick.
        EXPECT_EQ(f->chartEntity()->volCharts, (QList<qint64>{1})) << type;
    }
}

// A double click on the chart itself (which passes it on to the factory, the K-line chart from
// its viewport and from itself) flips the cross-hair preference once per gesture, and the chart
// shows what is stored.
TEST_F(FactoryViewTest, ADoubleClickOnTheChartFlipsTheCrossHairOnce)
{
    for (const qint64 type : {0, 1, 2}) {
        QVPreferenceManager::setPreferenceValue(true, KLineTimeChartFactory::kCrossCurveKey);
        auto f = make(type);
        if (type == 2)
            f->driver().chartDataHandlerDidReceiveKLineData(&f->driver().reqHandle(), dayBars(60),
                                                            QStringLiteral("00700.HK"), false);
        QWidget* target = f->chartView();
        if (auto* k = qobject_cast<QVKlineChart*>(target))
            target = k->viewport();
        const QPoint at(target->width() / 2, target->height() / 3);
        const auto shown = [&] {
            return type == 0 ? f->timeChartView()->showLines()
                 : type == 1 ? f->fiveDayTimeChartView()->showLines()
                             : f->kLineChartView()->tipsLineVisible();
        };
        for (const bool expected : {false, true}) {
            QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
            EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(KLineTimeChartFactory::kCrossCurveKey),
                      QVariant(expected))
                << type;
            EXPECT_EQ(shown(), expected) << type;
        }
    }
}

} // namespace factorytest

namespace factorytest {

// Another security: the reload empties the chart, which stays empty when the new security has
// no data, on every chart family.
TEST_F(FactoryViewTest, AnotherSecurityNeverShowsTheOneBefore)
{
    for (const qint64 type : {0, 1, 2}) {
        auto f = make(type);
        qv::KLineTimeChartFactoryDriver& d = f->driver();
        if (type == 0)
            d.chartDataHandlerDidReceiveFsChartData(&d.reqHandle(), minutes(30), QStringLiteral("00700.HK"), false);
        else if (type == 1)
            f->chartEntity()->fiveDayRecords = {std::make_shared<FiveDayTimeChartRecordEntity>()};
        else
            d.chartDataHandlerDidReceiveKLineData(&d.reqHandle(), dayBars(60), QStringLiteral("00700.HK"), false);
        d.hooks.redraw();
        const auto drawn = [&]() -> std::shared_ptr<KLineChartEntity> {
            return type == 0   ? f->timeChartView()->timeChartEntity()
                   : type == 1 ? f->fiveDayTimeChartView()->timeChartEntity()
                               : f->kLineChartView()->kLineEntity();
        };
        const auto code = [&] {
            const auto e = drawn();
            return e && e->stockModel ? e->stockModel->securityCode() : QString();
        };
        ASSERT_EQ(code(), QStringLiteral("00700.HK")) << type;

        f->resetStockWithItem(QVStockItem(QStringLiteral("09988.HK"), QString(), QStringLiteral("10000")));
        f->reloadData();
        EXPECT_EQ(code(), QStringLiteral("09988.HK")) << type;
        if (type == 0)
            d.chartDataHandlerDidReceiveFsChartData(&d.reqHandle(), HqMinuteLineDataResponse(),
                                                    QStringLiteral("09988.HK"), false);
        else if (type == 2)
            d.chartDataHandlerDidReceiveKLineData(&d.reqHandle(), HqHistoryQueryKlineResponse(),
                                                  QStringLiteral("09988.HK"), false);
        EXPECT_EQ(code(), QStringLiteral("09988.HK")) << type;
        ASSERT_TRUE(drawn()) << type;
        // (The time-sharing axis holds placeholders only.)
        EXPECT_TRUE(std::all_of(drawn()->records.begin(), drawn()->records.end(),
                                [](const auto& r) { return !r || r->emptyRecord; }))
            << type;
    }
}

// A chart on a page the user left (hidden with its page, its window still shown) asks nothing
// however often its host reloads it; shown again, it asks again.
TEST_F(FactoryViewTest, AChartHiddenWithItsPageAsksNothing)
{
    for (const qint64 type : {0, 2}) {
        SCOPED_TRACE(type);
        QWidget window;
        auto* page = new QWidget(&window);
        std::unique_ptr<KLineTimeChartFactory> f(KLineTimeChartFactory::chartWithType(
            type, QVStockItem(QStringLiteral("08096.HK"), QString(), QStringLiteral("10000")), true, false));
        f->driver().setPort(port);
        f->setParent(page);
        f->resize(600, 400);
        window.resize(700, 500);
        window.show();
        f->show();
        ASSERT_TRUE(f->isVisible());
        port->sent.clear();
        f->reloadData();
        ASSERT_FALSE(port->sent.isEmpty()) << "a shown chart asks for its data";
        page->hide();
        ASSERT_TRUE(window.isVisible());
        port->sent.clear();
        for (int i = 0; i < 5; ++i)
            f->reloadData();
        EXPECT_TRUE(port->sent.isEmpty()) << port->kinds().join(u',').toStdString();
        page->show();
        EXPECT_FALSE(port->sent.isEmpty()) << "shown again, the chart asks for nothing";
        f->setParent(nullptr);
    }
}

} // namespace factorytest
