// The chart module's data road against the local back end, whose market clock runs a minute each
// six seconds from a Wednesday morning in Hong Kong (the morning lasts twelve minutes of the wall
// clock, however long a loaded machine takes to replay the day so far at the start): a day
// chart's first load with its fill pages, the cache on a return, paging back to the first bar,
// increments of a minute chart while the market trades, a superimposed index, the sector (10007)
// and warrant underlying (65) answers, and a live day bar that follows the pushed quote.
#include "chart/model/ChartDataDriver.h"
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "chart/model/KlineLiveBar.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "models/indicator/QVTechIndexItems.h"
#include "proto/chart_data.pb.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/TradeBackendFixture.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

class ChartDataRoad : public qvtest::TradeBackendFixture {
protected:
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:00:00+08:00"),
                QStringLiteral("--clock-speed"), QStringLiteral("10"), QStringLiteral("--market-seed"),
                QStringLiteral("7")};
    }
    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        QVDataCenter::resetForTesting();
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    }
    void TearDown() override
    {
        if (backend.isRunning())
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
        QVDataCenter::resetForTesting();
        qvtest::TradeBackendFixture::TearDown();
    }
    static void show(qv::ChartDataDriver& d, const char* code, const char* dataType, qint64 chartType)
    {
        d.setStock(QVStockItem(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType)));
        d.setChartViewType(chartType);
    }
};

TEST_F(ChartDataRoad, DayChartFillsPagesToTheFirstBarAndComesBackFromTheCache)
{
    qv::ChartDataDriver driver;
    // A chart wide enough for 600 bars.
    driver.hooks.couldFullChart = [](qsizetype n) { return n < 600; };
    int failures = 0;
    driver.hooks.failed = [&](const ChartDataRequestFailure&) { ++failures; };
    show(driver, "00700.HK", "10000", 2);
    driver.loadChart();
    // 500 bars cannot fill it: one more page follows at once.
    ASSERT_TRUE(waitFor([&] { return driver.currentChartEntity()->records.size() > 500 && !driver.isFullScreenKlineRequesting; },
                        20000))
        << driver.currentChartEntity()->records.size();
    const qsizetype filled = driver.currentChartEntity()->records.size();
    EXPECT_GE(filled, 600);
    // Oldest first, one bar per day.
    const auto& records = driver.currentChartEntity()->records;
    for (qsizetype i = 1; i < records.size(); ++i)
        ASSERT_LT(records[i - 1]->timestamp.toLongLong(), records[i]->timestamp.toLongLong()) << i;

    // Paging back: each scroll to the left edge adds older bars until a page comes back short.
    // (The history reaches back to the listing in December 2019: about four pages.)
    qsizetype held = filled;
    for (int page = 0; page < 20; ++page) {
        driver.kLineChartDidScrollToLeftTop();
        ASSERT_TRUE(waitFor([&] { return driver.isKlineReqReturn; }, 15000));
        if (driver.currentChartEntity()->records.size() == held)
            break;
        held = driver.currentChartEntity()->records.size();
    }
    const QString first = driver.currentChartEntity()->records.first()->timestamp;
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(first.toLongLong(), QTimeZone("Asia/Hong_Kong")).date().year(), 2019);
    driver.kLineChartDidScrollToLeftTop();
    ASSERT_TRUE(waitFor([&] { return driver.isKlineReqReturn; }, 15000));
    EXPECT_EQ(driver.currentChartEntity()->records.size(), held);
    EXPECT_EQ(driver.currentChartEntity()->records.first()->timestamp, first);

    // The cache shows the series at once on a return, then an increment completes it.
    qv::ChartDataDriver again;
    show(again, "00700.HK", "10000", 2);
    again.loadChart();
    EXPECT_EQ(again.currentChartEntity()->records.size(), held);
    EXPECT_FALSE(again.isKlineReqReturn);
    ASSERT_TRUE(waitFor([&] { return again.isKlineReqReturn; }, 15000));
    EXPECT_GE(again.currentChartEntity()->records.size(), held);
    EXPECT_EQ(failures, 0);
}

// Every page is asked until a short one ends the loop; some smaller stocks listed later than the
// index they belong to, so their history is shorter and starts later.
TEST_F(ChartDataRoad, HistoriesEndAtEachSecuritysFirstBar)
{
    const auto loadAll = [&](const QString& code, const QString& dataType) {
        qv::ChartDataDriver d;
        d.hooks.couldFullChart = [](qsizetype) { return true; };
        d.setStock(QVStockItem(code, QString(), dataType));
        d.setChartViewType(2);
        d.loadChart();
        // (A coming listing has no bars until it trades: its answer comes back empty.)
        const bool done = waitFor([&] { return d.isKlineReqReturn && !d.isFullScreenKlineRequesting; }, 20000);
        EXPECT_TRUE(done) << code.toStdString();
        const auto& r = d.currentChartEntity()->records;
        return std::pair<qsizetype, qint64>(r.size(), r.isEmpty() ? 0 : r.first()->timestamp.toLongLong());
    };
    const auto [indexBars, indexFirst] = loadAll(QStringLiteral("HSI.HK"), QStringLiteral("10001"));
    EXPECT_GT(indexBars, 500); // a full page and the short one after it
    QFile file(qvtest::backendDataDir() + QStringLiteral("/master/CDefaultNetworkingObjects.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int later = 0;
    for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject row = v.toObject();
        if (row.value(u"dataType").toString() != u"10000" || row.value(u"weight").toString().toInt() >= 500)
            continue;
        const auto [bars, first] = loadAll(row.value(u"securityCode").toString(), QStringLiteral("10000"));
        if (bars > 0 && bars < indexBars) {
            EXPECT_GT(first, indexFirst);
            ++later;
        }
    }
    EXPECT_GE(later, 1);
}

TEST_F(ChartDataRoad, MinuteChartGainsBarsWhileTheMarketTrades)
{
    qv::ChartDataDriver driver;
    show(driver, "00700.HK", "10000", 5);
    driver.loadChart();
    ASSERT_TRUE(waitFor([&] { return !driver.currentChartEntity()->records.isEmpty(); }, 15000));
    const QString last = driver.currentChartEntity()->records.last()->timestamp;
    // The chart's timer steps: increments until a newer minute bar is in.
    ASSERT_TRUE(waitFor(
        [&] {
            driver.klineChartStepOverMinute();
            return driver.currentChartEntity()->records.last()->timestamp.toLongLong() > last.toLongLong();
        },
        20000));
}

TEST_F(ChartDataRoad, SuperimposedIndexSectorAndUnderlying)
{
    qv::ChartDataDriver driver;
    int rebuilt = 0;
    driver.hooks.updateStockSuperimpose = [&] { ++rebuilt; };
    show(driver, "00700.HK", "10000", 2);
    driver.industrySuperimposeState = true;
    driver.sendSideRequests();
    ASSERT_TRUE(waitFor([&] { return driver.currentChartEntity()->industryIndexItem != nullptr; }, 15000));
    const QVStockItem industry = *driver.currentChartEntity()->industryIndexItem;
    EXPECT_TRUE(industry.securityCode().startsWith(u"BK")) << industry.securityCode().toStdString();
    EXPECT_EQ(industry.dataType(), QStringLiteral("10006"));
    EXPECT_EQ(rebuilt, 1);

    // The benchmark index laid on the day chart, aligned to the stock's bars.
    driver.industrySuperimposeState = false;
    driver.indexSuperimposeState = true;
    driver.setArrSuperimpose(2, driver.superimposeStocks(driver.stockItem(), 2));
    ASSERT_EQ(driver.arrSuperimpose(2).size(), 1);
    const auto index = driver.arrSuperimpose(2).first();
    driver.loadChart();
    ASSERT_TRUE(waitFor([&] { return !index->originRecordDatas.isEmpty() && !driver.currentChartEntity()->records.isEmpty(); },
                        15000));
    EXPECT_EQ(index->chartEntity->records.size(), driver.currentChartEntity()->records.size());
    EXPECT_EQ(index->chartEntity->stockModel->securityCode(), QStringLiteral("HSI.HK"));

    // A CBBC's underlying.
    qv::ChartDataDriver warrant;
    show(warrant, "55100.HK", "10004", 2);
    warrant.reqWarrantRelatedStock();
    ASSERT_TRUE(waitFor([&] { return warrant.currentChartEntity()->relatedStockItem != nullptr; }, 15000));
    EXPECT_EQ(warrant.currentChartEntity()->relatedStockItem->securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(warrant.currentChartEntity()->relatedStockItem->dataType(), QStringLiteral("10000"));
}

// The minutes of a US extended session come with that session's own quote: its last price,
// extremes and volume, against the close it follows; the regular session's come without one.
TEST_F(ChartDataRoad, AUsExtendedSessionsMinutesCarryItsOwnQuote)
{
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    struct Probe : ChartViewDataRequestHandelDelegate {
        QList<HqUsMinuteLineDataResponse> answers;
        void chartDataHandlerDidRecvUSFsChartData(ChartVIewDataRequestHandel*, const HqUsMinuteLineDataResponse& a,
                                                  const QString&) override
        {
            answers.append(a);
        }
    } probe;
    ChartVIewDataRequestHandel handler;
    handler.setDelegate(&probe);
    const QVStockItem aapl = QVStockItem::itemWithCode(QStringLiteral("AAPL"), {}, QStringLiteral("20000"));
    // The clock stands in the overnight hours after the day's after-hours session (21:00 New York).
    handler.reqUSFsData(aapl, 1, QString());
    ASSERT_TRUE(waitFor([&] { return probe.answers.size() == 1; }, 15000));
    const HqUsMinuteLineDataResponse regular = probe.answers.last();
    EXPECT_FALSE(regular.has_pdate());
    ASSERT_GT(regular.data_size(), 0);
    const double regularClose = std::stod(regular.data(regular.data_size() - 1).price());
    for (qint64 session : {0, 2}) {
        SCOPED_TRACE(session);
        handler.reqUSFsData(aapl, session, QString());
        const qsizetype before = probe.answers.size();
        ASSERT_TRUE(waitFor([&] { return probe.answers.size() == before + 1; }, 15000));
        const HqUsMinuteLineDataResponse& a = probe.answers.last();
        ASSERT_GT(a.data_size(), 0);
        ASSERT_TRUE(a.has_pdate());
        const HqPDataVO& p = a.pdate();
        double high = 0, low = 1e9;
        qint64 volume = 0;
        for (const HqMinuteLineDataVO& m : a.data()) {
            high = std::max(high, std::stod(m.high()));
            low = std::min(low, std::stod(m.low()));
            volume += std::stoll(m.volume());
        }
        EXPECT_EQ(p.lastprice(), a.data(a.data_size() - 1).price());
        EXPECT_EQ(std::stod(p.highprice()), high);
        EXPECT_EQ(std::stod(p.lowprice()), low);
        EXPECT_GE(std::stoll(p.volume()), volume);
        const double pre = std::stod(p.precloseprice());
        EXPECT_TRUE(a.precloseprice().empty()) << "the chart stands on the session quote's close";
        if (session == 2)
            EXPECT_EQ(pre, regularClose) << "after hours follow the regular close";
        else
            EXPECT_EQ(p.precloseprice(), regular.precloseprice()) << "the pre-market follows yesterday's close";
        EXPECT_NEAR(std::stod(p.highandlowlimited()), (std::stod(p.lastprice()) - pre) / pre * 100, 0.006);
    }
}

// The IV of a US option needs the underlying's close on every bar: without an indicator request
// handler the driver fetches the underlying's bars of the same period itself.
TEST_F(ChartDataRoad, IvInputsOfAnOption)
{
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    qv::ChartDataDriver underlying;
    show(underlying, "AAPL", "20000", 2);
    underlying.loadChart();
    ASSERT_TRUE(waitFor([&] { return !underlying.currentChartEntity()->records.isEmpty(); }, 15000));

    qv::ChartDataDriver driver;
    show(driver, "AAPL260116C185000", "20003", 2);
    ASSERT_TRUE(CommonTools::isUSOptionTypeStockType(int(driver.marketType), int(driver.stockType)));
    driver.volCharts = {21};
    // The test process has no security master: the option's underlying as the master names it.
    QVStockModel& option = *driver.currentChartEntity()->stockModel;
    if (option.other0().isEmpty())
        option.setOther0(QStringLiteral("AAPL"));
    // The expiry as the quote snapshot writes it (dots), and the strike.
    option.setDueDate(QStringLiteral("2027.06.18"));
    option.setStrikePrice(QStringLiteral("185"));
    option.setOptionType(QStringLiteral("C"));
    driver.loadChart();
    const auto ivOf = [](const QVChartRecord& r) {
        const auto iv = static_cast<const KLineChartRecordEntity&>(r).IVObj();
        return iv && !iv->IV.isEmpty() ? iv->IV.value() : -1.0;
    };
    ASSERT_TRUE(waitFor(
        [&] {
            const auto& r = driver.currentChartEntity()->records;
            return !r.isEmpty() && !r.last()->strTmp1.isEmpty() && ivOf(*r.last()) >= 0;
        },
        15000));
    // Each bar carries the underlying's close of its own day and its calendar days to the expiry.
    int paired = 0;
    int priced = 0;
    const QDate expiry(2027, 6, 18);
    for (const auto& bar : driver.currentChartEntity()->records) {
        if (bar->strTmp1.isEmpty())
            continue;
        for (const auto& u : underlying.currentChartEntity()->records)
            if (u->timestamp == bar->timestamp) {
                EXPECT_EQ(bar->strTmp1, u->price) << bar->timestamp.toStdString();
                ++paired;
            }
        const QDate day = QDate::fromString(bar->date.left(10), QStringLiteral("yyyy-MM-dd"));
        ASSERT_TRUE(day.isValid()) << bar->date.toStdString();
        EXPECT_EQ(bar->dayInterval.toDouble(), double(day.daysTo(expiry))) << bar->date.toStdString();
        EXPECT_NEAR(bar->strTmp2.toDouble(), day.daysTo(expiry) / 365.0, 1e-9) << bar->date.toStdString();
        priced += ivOf(*bar) > 0;
    }
    EXPECT_GT(paired, 0);
    // A call priced by the market has an implied volatility on most of its days.
    EXPECT_GT(priced, paired / 2) << priced << " of " << paired;
}

TEST_F(ChartDataRoad, LiveDayBarFollowsThePushedQuote)
{
    ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }, 15000));
    qv::ChartDataDriver driver;
    show(driver, "00700.HK", "10000", 2);
    driver.loadChart();
    ASSERT_TRUE(waitFor([&] { return !driver.currentChartEntity()->records.isEmpty() && driver.isKlineReqReturn; }, 15000));

    qv::KlineLiveBar live;
    live.kLineEntity = driver.currentChartEntity();
    live.stockItem = driver.stockItem();
    live.marketType = driver.marketType;
    live.stockType = driver.stockType;
    live.isAppeared = true;
    int redraws = 0;
    live.hooks.reDrawView = [&] { ++redraws; };
    live.setupKlinePush();
    live.handlePushLogic(true);
    ASSERT_TRUE(live.orderedItem());
    auto* bar = static_cast<KLineChartRecordEntity*>(live.kLineEntity->records.last().get());
    const QString before = bar->price + u'|' + bar->volume;
    ASSERT_TRUE(waitFor([&] { return bar->price + u'|' + bar->volume != before; }, 20000));
    const QVStockModel& quote = *live.kLineEntity->stockModel;
    EXPECT_EQ(bar->price, quote.lastPrice());
    EXPECT_EQ(bar->volume, quote.volume());
    EXPECT_EQ(bar->amount, quote.turnOver());
    EXPECT_GE(bar->high.toDouble(), bar->price.toDouble());
    EXPECT_LE(bar->low.toDouble(), bar->price.toDouble());
    EXPECT_GE(redraws, 1);
    live.cancelPushLogic();
}

} // namespace

// A day chart asks its corporate events after the K-line answer (as the chart module wires it) and
// the back end's lists land on its bars: dividends, reports and announcements of 00700.HK.
TEST_F(ChartDataRoad, DayChartGetsItsCorporateEventsOnItsBars)
{
    // The event lists come over the signed HTTPS calls of the session.
    const httptest::LaunchWithBackend launch(backend);
    const httptest::FakeSession session(sessionId());
    qv::ChartDataDriver driver;
    driver.reqHandle().setHostUrl(backend.httpsBaseUrl());
    int asked = 0;
    driver.hooks.reqKInfoMines = [&](const QString& code, const QString& dataType, qint64 chartType, const QString& start,
                                     const QString& end) {
        ++asked;
        driver.reqHandle().reqKInfoMines(code, dataType, chartType, start, end);
    };
    show(driver, "00700.HK", "10000", 2);
    driver.loadChart();
    const auto count = [&](auto member) {
        qsizetype n = 0;
        for (const auto& r : driver.currentChartEntity()->records)
            if (const auto* bar = dynamic_cast<const KLineChartRecordEntity*>(r.get()))
                n += (bar->*member).size();
        return n;
    };
    ASSERT_TRUE(waitFor([&] { return count(&KLineChartRecordEntity::dividendtArr) > 0; }, 20000))
        << "no dividend on the bars after " << asked << " event requests";
    EXPECT_GT(count(&KLineChartRecordEntity::finReportArr), 0);
    EXPECT_GT(count(&KLineChartRecordEntity::bulletinArr), 0);
    EXPECT_GE(asked, 1);
}
