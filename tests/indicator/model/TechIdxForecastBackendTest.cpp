// The indicator request handler against the local back end: the VOLV forecast of a Hong Kong
// 60-minute chart through the signed GET, a closed day's empty answer, and the IV inputs of an
// AAPL option from the underlying's bars.
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "data/clock/QVTimestamper.h"
#include "data/security/QVStockModel.h"
#include "models/indicator/QVTechIdxRequestHandler.h"
#include "models/indicator/QVTechIndexItems.h"
#include "net/http/QVNetworking.h"
#include "proto/chart_data.pb.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/TradeBackendFixture.h"

#include <QTimeZone>

namespace {

// Drives the indicator request handler against the local back end and checks both the request that
// arrives there and the values written into the chart's records. The market clock is pinned first,
// because the minutes asked for depend on it; then a chart entity is built, the handler is called,
// and the test waits until a callback or a record shows that the answer has come. The last case
// asks the same path directly, without the handler, to check that bad queries are refused.
class TechIdxForecast : public qvtest::TradeBackendFixture {
protected:
    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend); // hosts, channel key, CA
    }
    void TearDown() override
    {
        // Released before the base tears down, since it was built from the base's backend.
        launch.reset();
        qvtest::TradeBackendFixture::TearDown();
    }
    std::unique_ptr<httptest::LaunchWithBackend> launch;

    // The volumes are 1200000, 1300000, 1400000 and 1500000, so 1500000 is the figure behind both
    // volume checks. The number of bars matters too: with a fifth one the 5-bar average would no
    // longer be empty.
    std::shared_ptr<KLineChartEntity> hkSixtyMinutes()
    {
        auto e = std::make_shared<KLineChartEntity>();
        e->entityType = 9;
        e->stockModel = std::make_shared<QVStockModel>();
        e->stockModel->setMarketType(0);
        e->stockModel->setStockType(0);
        e->stockModel->setSecurityCode(QStringLiteral("00700.HK"));
        for (int i = 0; i < 4; ++i) {
            auto b = std::make_shared<KLineChartRecordEntity>();
            b->price = QStringLiteral("380.2");
            b->volume = QString::number(1200000 + 100000 * i);
            e->records.append(b);
        }
        return e;
    }
    // Asks the back end what it received at the forecast path, so the checks see the request as it
    // arrived.
    QJsonObject seenForecast()
    {
        return backend.control(QStringLiteral("/https/seen"), {{QStringLiteral("path"), QVTechIdxRequestHandler::kForecastPath}});
    }
    // Share of a 330-minute trading day passed at minute m, rounded to a tenth of a percent and
    // taken through float: m = 200 gives 60.606, then 60.6, then 0.606. Both roundings must stay,
    // because the forecast is compared exactly.
    static double share(int m) { return double(QString::number(m * 100.0 / 330.0, 'f', 1).toFloat() / 100.0f); }
};

} // namespace

// 13:50 is 150 morning minutes plus 50 after the lunch break, hence m = 200. The request asks for
// three points: minute 150, now, and minute 210, an hour after the first.
TEST_F(TechIdxForecast, VolvOfAHongKongSixtyMinuteChartFromTheForecast)
{
    ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T13:50:00+08:00"))); // a Wednesday, m = 200
    QVTimestamper::shareTimestamper().queryTodayIsTradingDay();
    // The trading-day answer arrives later, so it has to be there before the handler is called; no
    // check of the test's own is set on the handler here.
    ASSERT_TRUE(waitFor([] { return QVTimestamper::shareTimestamper().isHKTradingDay(); }));
    QVTechIdxRequestHandler handler; // asks the environment's smart-tracking host
    const auto e = hkSixtyMinutes();
    int redraws = 0;
    handler._delayCalculateTechIdx(8, e, true, [&] { ++redraws; });
    ASSERT_TRUE(waitFor([&] { return redraws == 1; }));
    EXPECT_EQ(seenForecast()[u"buzz"][u"minutes"].toString(), u"150,200,210");
    EXPECT_EQ(seenForecast()[u"buzz"][u"securityCode"].toString(), u"00700.HK");
    // The shares 0.455, 0.606 and 0.636 give 0.151 / 0.181, about 0.834, so 1500000 grows to about
    // 1798000.
    const double ratio = (share(200) - share(150)) / (share(210) - share(150));
    const auto& last = static_cast<const KLineChartRecordEntity&>(*e->records.last());
    EXPECT_EQ(last.volvObj()->vvol.value(), double(last.volume.toFloat()) / ratio);
    EXPECT_EQ(last.volvObj()->volMa1.isEmpty(), true); // four bars: the 5-bar average has none
    // Earlier bars get the object as well, but this one has no forecast volume and shows the
    // placeholder.
    EXPECT_EQ(static_cast<const KLineChartRecordEntity&>(*e->records.first()).volvObj()->vvolText(), u"--");
}

TEST_F(TechIdxForecast, AClosedDayAnswersAnEmptyListAndTheVolumeStands)
{
    // This is a Friday, so the holiday and not a weekend closes the market. The time of day
    // matches the first test, hence the same three minutes.
    ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-25T13:50:00+08:00"))); // Christmas: closed
    QVTechIdxRequestHandler handler;
    handler.setForecastHost(backend.httpsBaseUrl());
    handler.setTradingDayCheck([](qint64) { return true; }); // ask anyway: the back end knows better
    const auto e = hkSixtyMinutes();
    // No redraw callback is passed, so the answer is noticed by the last record getting its
    // object.
    handler._reqCalculateTechIdx(8, e, true, {});
    const auto& last = static_cast<const KLineChartRecordEntity&>(*e->records.last());
    ASSERT_TRUE(waitFor([&] { return last.volvObj() != nullptr; }));
    EXPECT_EQ(seenForecast()[u"buzz"][u"minutes"].toString(), u"150,200,210");
    EXPECT_EQ(last.volvObj()->vvol.value(), 1500000.0); // ratio 0: the bar's own volume
}

// Works in two steps: _reqRelatedStockPrice fills each option bar with the underlying's price
// (strTmp1), the days to expiry (dayInterval) and the same time in years (strTmp2);
// _calculateIVData then works out the IV on the filled records.
TEST_F(TechIdxForecast, IvInputsOfAnAaplOptionFromTheUnderlyingsBars)
{
    ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T15:00:00-05:00")));
    // The option's day bars, as its chart has them.
    auto option = std::make_shared<KLineChartEntity>();
    option->entityType = 2;
    option->stockModel = std::make_shared<QVStockModel>();
    option->stockModel->setMarketType(2);
    option->stockModel->setStockType(800);
    option->stockModel->setSecurityCode(QStringLiteral("AAPL260116C185000"));
    option->stockModel->setRelatedSecurityCode(QStringLiteral("AAPL"));
    // Thirty days after the pinned date, so the last three daily bars all lie more than 25 days
    // before expiry.
    option->stockModel->setDueDate(QStringLiteral("2027/01/15"));
    option->stockModel->setStrikePrice(QStringLiteral("185"));
    option->stockModel->setOptionType(QStringLiteral("C"));
    QVTechIdxRequestHandler handler;
    // The underlying's own day bars give the option's bar times (the same trading days).
    QList<qint64> refreshed;
    handler._reqRelatedStockPrice(option, 20, QString(), QStringLiteral("0"), [&](qint64 t) { refreshed << t; });
    EXPECT_TRUE(refreshed.isEmpty()) << "no records: nothing asked";
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_shared<KLineChartRecordEntity>();
        option->records.append(b);
    }
    // Bar times of the underlying's last three days: asked once through a chart handler.
    struct Probe : ChartViewDataRequestHandelDelegate {
        HqHistoryQueryKlineResponse bars;
        bool got = false;
        void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel*, const HqHistoryQueryKlineResponse& k,
                                                 const QString&, bool) override
        {
            bars = k;
            got = true;
        }
    } probe;
    // Declared after the probe and so destroyed before it, which keeps the delegate valid for the
    // handler's whole life.
    ChartVIewDataRequestHandel probeHandle;
    probeHandle.setDelegate(&probe);
    probeHandle.reqForChartData(QStringLiteral("AAPL"), 2, 0, 3, QStringLiteral("20000"), QString());
    ASSERT_TRUE(waitFor([&] { return probe.got; }));
    const auto days = KLineCommon::_parseKlineTradeData(probe.bars.data(), option.get(), false);
    ASSERT_TRUE(days && days->size() == 3);
    // The option's bars take over the underlying's times, so bar i can be checked against day i.
    for (int i = 0; i < 3; ++i) {
        option->records[i]->timestamp = (*days)[i]->timestamp;
        option->records[i]->date = (*days)[i]->date;
        option->records[i]->price = QStringLiteral("12.5");
    }
    handler._reqRelatedStockPrice(option, 20, QString(), QStringLiteral("0"), [&](qint64 t) { refreshed << t; });
    ASSERT_TRUE(waitFor([&] { return !refreshed.isEmpty(); }));
    // One callback with 21, the code of IV, although three bars were filled.
    EXPECT_EQ(refreshed, QList<qint64>{21});
    for (int i = 0; i < 3; ++i) {
        const QVChartRecord& r = *option->records[i];
        EXPECT_EQ(r.strTmp1, (*days)[i]->price) << i;
        EXPECT_GT(r.dayInterval.toDouble(), 25.0);
        EXPECT_NEAR(r.strTmp2.toDouble(), r.dayInterval.toDouble() / 365.0, 1e-12);
    }
    KLineCommon::_calculateIVData(option.get());
    const auto iv = static_cast<const KLineChartRecordEntity&>(*option->records.last()).IVObj();
    ASSERT_TRUE(iv);
    EXPECT_FALSE(iv->IV.isEmpty());
}

// The forecast's GET is signed like the POST forms: a query without a valid signature is refused.
TEST_F(TechIdxForecast, AnUnsignedOrTamperedQueryIsRefused)
{
    const QString url = backend.httpsBaseUrl() + QVTechIdxRequestHandler::kForecastPath;
    const auto unsigned_ = qvtest::BackendProcess::httpsGet(url + QStringLiteral("?securityCode=00700.HK&minutes=0,1,2"));
    EXPECT_EQ(unsigned_.status, 403);
    // Has the members of a signed query, but with a sign that does not belong to them.
    const QString tampered = QStringLiteral("?base=%7B%7D&buzz=%7B%22securityCode%22%3A%2200700.HK%22%7D&format=json&sign=00");
    const auto bad = qvtest::BackendProcess::httpsGet(url + tampered);
    EXPECT_EQ(bad.status, 403);
    EXPECT_TRUE(bad.body.contains("9001"));
}
