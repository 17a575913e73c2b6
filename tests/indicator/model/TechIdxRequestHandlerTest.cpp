// The indicator request handler: forecast windows, the per-type throttle on an injected clock, the
// forecast ratio, days to expiry whatever the machine's zone, and the IV inputs matched by minute.
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonToolsContext.h"
#include "data/clock/QVTimestamper.h"
#include "data/security/QVStockModel.h"
#include "models/indicator/QVTechIdxRequestHandler.h"
#include "models/indicator/QVTechIndexItems.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Exercises the indicator request handler and the volume forecast with hand-made charts, instants
// and answers. One builder makes the charts, and its three default bars carry volumes 1000, 2000
// and 3000, so later assertions on the last bar start from 3000. In the throttle test a call
// passes through the delay model of its type to a stubbed fetch, and the test plays the service by
// invoking the stored callback. The expiry and IV tests instead compare results with hours counted
// by hand to the New York close. The server clock provider is shared state, so the test that sets
// it clears it at its end.
std::shared_ptr<KLineChartEntity> chart(qint64 market, qint64 chartType, qint64 stockType = 0, int bars = 3)
{
    auto e = std::make_shared<KLineChartEntity>();
    e->entityType = chartType;
    e->stockModel = std::make_shared<QVStockModel>();
    e->stockModel->setMarketType(market);
    e->stockModel->setStockType(stockType);
    e->stockModel->setSecurityCode(market == 2 ? QStringLiteral("AAPL") : QStringLiteral("00700.HK"));
    for (int i = 0; i < bars; ++i) {
        auto b = std::make_shared<KLineChartRecordEntity>();
        b->price = QStringLiteral("10");
        b->volume = QString::number(1000 * (i + 1));
        e->records.append(b);
    }
    return e;
}

// The date is fixed, so cases differ only in zone and time of day. In December, Hong Kong is 8
// hours ahead of UTC and New York 5 behind. The text needs two-digit hours: "9:30" would not parse
// as HH:mm, and QDateTime would fall back to midnight.
QDateTime at(const char* zone, const char* local)
{
    return QDateTime(QDate(2026, 12, 16), QTime::fromString(QString::fromLatin1(local), QStringLiteral("HH:mm")),
                     QTimeZone(QByteArray(zone)));
}

// A result without a "minutes" entry turns into an empty string here, which is how the table's ""
// rows express that no forecast is made.
QString minutesOf(const std::shared_ptr<KLineChartEntity>& e, const QDateTime& now)
{
    return KLineCommon::calculateVolumeForecast(e.get(), now).value(QStringLiteral("minutes")).toString();
}

// Wraps the shares as data.volumeList, one object per share in the given order. An empty list
// still yields the whole structure with an empty array, which is a different case from an answer
// with no "data" at all.
QJsonValue answer(const QStringList& shares)
{
    QJsonArray list;
    for (const QString& s : shares)
        list.append(QJsonObject{{QStringLiteral("volumeRatio"), s}});
    return QJsonObject{{QStringLiteral("data"), QJsonObject{{QStringLiteral("volumeList"), list}}}};
}

// Runs a body with the process time zone set to `zone`, restoring it after.
template <class F>
auto inZone(const char* zone, F body)
{
    const QByteArray old = qgetenv("TZ");
    // qgetenv gives an empty array both for an unset variable and for an empty one, so presence is
    // recorded separately to decide between restoring and unsetting.
    const bool had = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", zone);
    tzset();
    // The body must run between the two tzset calls: the C library takes up a changed TZ only when
    // tzset reads it again. The result is held by value so that it outlives the restoring.
    const auto result = body();
    if (had)
        qputenv("TZ", old);
    else
        qunsetenv("TZ");
    tzset();
    return result;
}

} // namespace

TEST(TechIdxRequestHandler, ForecastWindowsByMarketChartTypeAndMinute)
{
    // The expected text is window start, current minute and window end, in trading minutes since
    // 09:30. Hong Kong's lunch hour is left out: 13:50 is 150 minutes of morning plus 50 of
    // afternoon, so 200, inside the hourly window 150 to 210. New York has no break, so 15:20 is
    // 350 and a full day ends at 390.
    struct Case {
        qint64 market, chartType, stockType;
        const char* zone;
        const char* local;
        const char* minutes; // "" for no forecast
    } cases[] = {
        {0, 9, 0, "Asia/Hong_Kong", "13:50", "150,200,210"},
        {0, 9, 0, "Asia/Hong_Kong", "12:30", "150,150,210"}, // the lunch break counts as its start
        {0, 9, 0, "Asia/Hong_Kong", "15:59", "270,329,330"},
        {0, 2, 0, "Asia/Hong_Kong", "09:30", "0,0,330"},
        {0, 10, 0, "Asia/Hong_Kong", "11:59", "120,149,150"},
        {0, 10, 0, "Asia/Hong_Kong", "14:00", "150,210,270"},
        {0, 2, 0, "Asia/Hong_Kong", "09:29", ""},
        {0, 2, 0, "Asia/Hong_Kong", "16:00", ""}, // 330
        {0, 9, 2, "Asia/Hong_Kong", "10:00", ""}, // warrants
        {0, 9, 3, "Asia/Hong_Kong", "10:00", ""},
        {0, 5, 0, "Asia/Hong_Kong", "10:00", ""}, // one-minute bars
        {2, 2, 0, "America/New_York", "15:00", ""}, // m 330
        {2, 2, 0, "America/New_York", "10:00", "0,30,390"},
        {2, 9, 0, "America/New_York", "15:20", "300,350,360"},
        {2, 9, 0, "America/New_York", "15:40", "360,370,390"}, // the last 60-minute bar: its own window
        {2, 10, 0, "America/New_York", "15:40", "360,370,390"},
        {2, 10, 0, "America/New_York", "13:00", "120,210,240"},
        {2, 9, 0, "America/New_York", "16:00", ""},
        {1, 2, 0, "Asia/Shanghai", "10:00", ""}, // A-shares
    };
    for (const Case& c : cases) {
        const auto e = chart(c.market, c.chartType, c.stockType);
        EXPECT_EQ(minutesOf(e, at(c.zone, c.local)), QString::fromLatin1(c.minutes))
            << c.market << " " << c.chartType << " " << c.local;
    }
    const auto e = chart(0, 9);
    EXPECT_EQ(KLineCommon::calculateVolumeForecast(e.get(), at("Asia/Hong_Kong", "13:50"))
                  .value(QStringLiteral("securityCode"))
                  .toString(),
              u"00700.HK");
}

TEST(TechIdxRequestHandler, ForecastRatioFromTheShares)
{
    // Three shares give (second - first) / (third - first): (0.4 - 0.1) / (0.7 - 0.1) = 0.5, the
    // part of the window's volume already reached.
    EXPECT_NEAR(QVTechIdxRequestHandler::forecastRatio(answer({"10%", "40%", "70%"})), 0.5, 1e-6);
    // Exact equality holds only if the shares are parsed as float and widened to double before
    // subtracting. Doing the arithmetic in float, or parsing as double, can change the last bits.
    EXPECT_EQ(QVTechIdxRequestHandler::forecastRatio(answer({"10%", "40%", "70%"})),
              (double(0.4f) - double(0.1f)) / (double(0.7f) - double(0.1f)));
    // Equal shares make the divisor zero, and the ratio has to come out as 0 rather than NaN.
    EXPECT_EQ(QVTechIdxRequestHandler::forecastRatio(answer({"30%", "30%", "30%"})), 0.0);
    EXPECT_EQ(QVTechIdxRequestHandler::forecastRatio(answer({"25%"})), double(0.25f));
    EXPECT_EQ(QVTechIdxRequestHandler::forecastRatio(answer({"25%", "50%"})), double(0.25f)); // the first only
    EXPECT_EQ(QVTechIdxRequestHandler::forecastRatio(answer({"125"})), double(12.0f / 100.0f)); // last character cut
    EXPECT_EQ(QVTechIdxRequestHandler::forecastRatio(answer({})), 0.0);
    EXPECT_EQ(QVTechIdxRequestHandler::forecastRatio(QJsonObject()), 0.0);
    // Text that is no number counts as 0, so this case also ends at the zero divisor.
    EXPECT_EQ(QVTechIdxRequestHandler::forecastRatio(answer({"x%", "y%", "z%"})), 0.0);
}

// Two calls 1 s apart: the first asks at once, the second 2 s later with the latest arguments;
// the last-run time follows the injected clock.
TEST(TechIdxRequestHandler, ThrottlePerTypeOnTheInjectedClock)
{
    // Two clocks are at work. This one stands still at 13:50 and determines the forecast minutes,
    // while the handler's own clock below drives the throttle. Both start at the same instant,
    // 05:50 UTC.
    qv::setServerClockProvider([] { return qv::serverClockReadingAt(at("Asia/Hong_Kong", "13:50")); });
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(5, 50), QTimeZone::utc());
    QVTechIdxRequestHandler handler;
    // Captured by reference, so each later change to now moves the handler's clock without any
    // real waiting.
    handler.setClock([&now] { return now; });
    handler.setTradingDayCheck([](qint64) { return true; });
    QList<QPair<QVariantMap, std::function<void(const QJsonValue&)>>> asked;
    // Requests are only recorded. Keeping the callback lets the test choose when an answer
    // arrives, and deliver the same one twice.
    handler.setForecastFetch([&](const QVariantMap& p, std::function<void(const QJsonValue&)> done) {
        asked.append({p, std::move(done)});
    });
    const auto first = chart(0, 9);
    auto second = chart(0, 9);
    second->stockModel->setSecurityCode(QStringLiteral("00005.HK"));
    int refreshed = 0;

    handler._delayCalculateTechIdx(8, first, true, [&] { ++refreshed; });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].first.value(QStringLiteral("minutes")).toString(), u"150,200,210");
    // The pointer is kept and used through the later calls, so the handler has to keep the same
    // model for type 8 and not build one per call.
    DelayTimeModel* model = handler.delayModelForType(8);
    EXPECT_EQ(model->date(), now);

    now = now.addSecs(1);
    handler._delayCalculateTechIdx(8, first, true, [&] { ++refreshed; });
    now = now.addMSecs(500);
    handler._delayCalculateTechIdx(8, second, true, [&] { ++refreshed; });
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(model->isDelaying());
    // With the first run at T, the calls come at T+1 s and T+1.5 s. The fire time stays T+3 s: the
    // later call replaces the arguments but does not push the run back.
    EXPECT_EQ(model->fireDate(), now.addMSecs(1500)); // 3 s after the run at the first call
    EXPECT_NE(handler.delayModelForType(1), model); // one throttle per type

    // The clock has to move before the action is fired, because the run stamps its date from it.
    now = now.addMSecs(1500);
    model->delaySelector(); // the timer's action, fired by hand
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].first.value(QStringLiteral("securityCode")).toString(), u"00005.HK"); // the last call won
    EXPECT_EQ(model->date(), now);

    // The answer: VOLV with the ratio; a redraw only when the forecast volume moved.
    asked[1].second(answer({"40%", "45%", "50%"}));
    // The shares give 0.05 / 0.10, about 0.5, so the last bar's 3000 becomes a forecast near 6000.
    // The repeated answer below yields the same volume, and the count must stay at 1.
    EXPECT_EQ(refreshed, 1);
    const auto last = static_cast<KLineChartRecordEntity&>(*second->records.last()).volvObj();
    EXPECT_EQ(last->vvol.value(), 3000.0 / ((double(0.45f) - double(0.4f)) / (double(0.5f) - double(0.4f))));
    asked[1].second(answer({"40%", "45%", "50%"}));
    EXPECT_EQ(refreshed, 1);

    // Not a trading day, or no forecast for the chart: VOLV at once with ratio 0.
    handler.setTradingDayCheck([](qint64) { return false; });
    // Ten seconds put the next call beyond the throttle, so it runs at once and its effect can be
    // checked without firing the model.
    now = now.addSecs(10);
    auto closed = chart(0, 9);
    handler._delayCalculateTechIdx(8, closed, true, {});
    EXPECT_EQ(asked.size(), 2);
    // A ratio of 0 is not used as a divisor: the forecast is then the bar's own volume, 3000.
    EXPECT_EQ(static_cast<KLineChartRecordEntity&>(*closed->records.last()).volvObj()->vvol.value(), 3000.0);

    // Stock types other than 0 get nothing.
    auto warrant = chart(0, 9, 2);
    now = now.addSecs(10);
    handler._delayCalculateTechIdx(8, warrant, true, {});
    // The trading-day check still answers false here, yet the ordinary stock above got its VOLV
    // under the same check. The stock type alone makes the difference.
    EXPECT_FALSE(static_cast<KLineChartRecordEntity&>(*warrant->records.last()).volvObj());
    qv::setServerClockProvider({});
}

// Days to expiry run to 16:00 New York time on the expiry date, the same on every machine zone.
TEST(TechIdxRequestHandler, DaysToExpiryDoNotDependOnTheMachineZone)
{
    auto minute = chart(2, 9);
    // This due date is written with slashes and the daily chart's with dashes; both spellings have
    // to be understood.
    minute->stockModel->setDueDate(QStringLiteral("2026/12/18"));
    KLineChartRecordEntity bar;
    bar.timestamp = QString::number(QDateTime(QDate(2026, 12, 17), QTime(9, 30), QTimeZone("America/New_York"))
                                        .toMSecsSinceEpoch());
    bar.date = QStringLiteral("2026-12-17 09:30");
    auto day = chart(2, 2);
    day->stockModel->setDueDate(QStringLiteral("2026-12-18"));
    KLineChartRecordEntity dayBar;
    dayBar.timestamp = bar.timestamp;
    dayBar.date = QStringLiteral("2026-12-17");
    // Evaluated inside inZone, so any dependence on local time would show. The charts can be built
    // outside it, since the timestamps are absolute milliseconds.
    const auto both = [&] {
        return std::pair(QVTechIdxRequestHandler::dayInterval(*minute, bar),
                         QVTechIdxRequestHandler::dayInterval(*day, dayBar));
    };
    const auto hk = inZone("Asia/Hong_Kong", both);
    const auto ny = inZone("America/New_York", both);
    EXPECT_EQ(hk, ny);
    // From 09:30 on the 17th to 16:00 on the 18th is 30.5 hours, so the minute chart gets a
    // fraction, about 1.27 days. The daily chart counts whole dates instead and gets exactly 1.
    EXPECT_DOUBLE_EQ(hk.first, 30.5 / 24.0);
    EXPECT_EQ(hk.second, 1.0);
    KLineChartRecordEntity unknown;
    // A bar with neither timestamp nor date gives 0.
    EXPECT_EQ(QVTechIdxRequestHandler::dayInterval(*minute, unknown), 0.0);
}

// The underlying's bars are matched with the option's by minute; option bars before the first
// underlying bar keep no inputs.
TEST(TechIdxRequestHandler, IvInputsMatchedByMinute)
{
    // Built without bars, because this test needs its own timestamps, one hour apart from 10:30
    // New York time.
    auto option = chart(2, 9, 0, 0);
    option->stockModel->setStockType(800);
    option->stockModel->setRelatedSecurityCode(QStringLiteral("AAPL"));
    option->stockModel->setDueDate(QStringLiteral("2026-12-18"));
    const qint64 t0 = QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone("America/New_York")).toMSecsSinceEpoch();
    for (int i = 0; i < 4; ++i) {
        auto b = std::make_shared<KLineChartRecordEntity>();
        b->timestamp = QString::number(t0 + i * 3600000LL);
        b->price = QStringLiteral("5");
        option->records.append(b);
    }
    QList<std::shared_ptr<QVChartRecord>> underlying;
    // Underlying bars run from 11:30:15 to 14:30:15 and option bars from 10:30:00 to 13:30:00.
    // Comparing exact milliseconds would match nothing; by minute, three pairs meet, and the last
    // underlying bar has no partner.
    for (int i = 1; i < 5; ++i) { // starts one bar later, ends one bar later, seconds apart
        auto b = std::make_shared<KLineChartRecordEntity>();
        b->timestamp = QString::number(t0 + i * 3600000LL + 15000);
        b->price = QString::number(200 + i);
        underlying.append(b);
    }
    QVTechIdxRequestHandler handler;
    QList<qint64> refreshed;
    handler._reqRelatedStockPrice(option, 100, QString(), QStringLiteral("0"), [&](qint64 t) { refreshed << t; });
    // The parse step takes no chart argument and works on this current entity, so the request must
    // come first.
    ASSERT_EQ(handler.currentEntity(), option);
    handler._parseRelatedStockPrice(underlying, QStringLiteral("MSFT")); // another underlying: dropped
    EXPECT_TRUE(refreshed.isEmpty());
    handler._parseRelatedStockPrice(underlying, QStringLiteral("AAPL"));
    // One successful parse refreshes once, however many bars it filled.
    EXPECT_EQ(refreshed, QList<qint64>{21});
    EXPECT_TRUE(option->records[0]->strTmp1.isEmpty());
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(option->records[i]->strTmp1, QString::number(200 + i));
        const double d = option->records[i]->dayInterval.toDouble();
        // From 10:30 on the 16th to 16:00 on the 18th is 53.5 hours, less one per bar: bar 1 has
        // 52.5 / 24 = 2.1875 days. strTmp2 holds the same span in years of 365 days, about 0.006.
        EXPECT_NEAR(d, (53.5 - i) / 24.0, 1e-9);
        EXPECT_NEAR(option->records[i]->strTmp2.toDouble(), d / 365.0, 1e-12);
    }
}
