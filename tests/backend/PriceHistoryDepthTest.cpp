// The price history's seeded past: the recent years every statistic reads stay exactly as they
// were (pinned by a fingerprint of their bars, events and minutes), and the Hong Kong stocks,
// indices and ETFs that traded through them reach back to January 2009 behind those years.
#include "backend/BackendServer.h"
#include "backend/FixedHash.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/chart_data.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/backend/HongKongAfternoonFixture.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace backend;

namespace {

class PriceHistoryDepth : public qvtest::HongKongAfternoonFixture {};

QString barText(const HistoryBar& b, int market, int decimals)
{
    auto price = [&](double p) { return decimals > 0 ? QString::number(p, 'f', decimals) : LiveMarket::priceText(p, market); };
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9;")
        .arg(b.date.toString(Qt::ISODate), price(b.preClose), price(b.open), price(b.high), price(b.low), price(b.close))
        .arg(b.volume)
        .arg(QString::number(b.turnover, 'f', 0))
        .arg(b.endMs);
}

// A fingerprint of the generated past days (today's bar, which the running market makes, left
// out) in each adjustment, of the events and of the minutes of a few days.
quint32 fingerprint(const PriceHistory& h, const SimSecurity& s, const QList<HistoryBar>& raw,
                    const QList<HistoryBar>& forward, const QList<HistoryBar>& backward,
                    const QList<HistoryEvent>& events)
{
    const QDate today = h.today(s);
    QString text;
    for (const QList<HistoryBar>* bars : {&raw, &forward, &backward})
        for (const HistoryBar& b : *bars)
            if (b.date < today)
                text += barText(b, s.market, bars == &raw ? 0 : 4);
    for (const HistoryEvent& e : events)
        text += QStringLiteral("%1|%2|%3;").arg(e.date.toString(Qt::ISODate)).arg(e.dividend, 0, 'f', 4).arg(e.ratio);
    // Minutes of past days counted back from the last generated one (the live market's days and
    // today's bar after it vary with the clock the market started on).
    QList<QDate> past;
    for (const HistoryBar& b : raw)
        if (b.date < today)
            past << b.date;
    for (qsizetype back : {1, 40, 300, 700})
        if (back <= past.size())
            for (const HistoryBar& m : h.dayMinutes(s, past.at(past.size() - back)))
                text += barText(m, s.market, 0);
    return fixedTextHash(text);
}

struct Pinned {
    const char* code;
    qsizetype pastDays; // generated days before today
    quint32 print;
};

// Fingerprints of the recent years as the price history gave them before its past reached further
// back (on the calendars with the exchanges' holidays): Hong Kong stocks (one listed within them; a
// coming listing has none), an index, an ETF, and the other markets; past days' minutes as they
// are made with room for each move between the day's turning points, and half days at their share
// of a day's move and volume.
const Pinned kPinned[] = {
    {"00700.HK", 750, 3373660901u},
    {"00005.HK", 750, 3581533323u},
    {"02978.HK", 400, 944798369u},
    // Its turnover the money its constituents traded, not its level times its volume; its levels
    // to the hundredth, as the live index writes them.
    {"HSI.HK", 750, 1357502158u},
    {"02800.HK", 750, 1876154520u},
    {"AAPL", 750, 1033255161u},
    {"600519.SH", 750, 1975022874u}, // without the Spring Festival weeks and the other festivals
};

} // namespace

TEST_F(PriceHistoryDepth, TheRecentYearsStayAsTheyWere)
{
    PriceHistory h(*live(), tradequotes::entitlementsOf(*server));
    for (const Pinned& p : kPinned) {
        SCOPED_TRACE(p.code);
        const SimSecurity& s = sec(p.code);
        const QList<HistoryBar> raw = h.dayBars(s);
        qsizetype past = 0;
        for (const HistoryBar& b : raw)
            past += b.date < h.today(s) ? 1 : 0;
        EXPECT_EQ(past, p.pastDays);
        EXPECT_EQ(fingerprint(h, s, raw, h.dayBars(s, 1), h.dayBars(s, 2), h.events(s)), p.print);
    }
}


// The whole past of the Hong Kong stocks, indices, boards and ETFs starts on the first trading day
// of 2009, a stock listed later on its listing day, and ends in exactly the recent years' bars;
// the older days join them (each day opening from the close before it, an event apart), stay in
// their own range and pay one dividend a year.
TEST_F(PriceHistoryDepth, TheWholePastStartsIn2009OrAtTheListingAndEndsInTheSameRecentYears)
{
    PriceHistory h(*live(), tradequotes::entitlementsOf(*server));
    for (const char* code : {"00700.HK", "00005.HK", "HSI.HK", "02800.HK", "BK1001"}) {
        SCOPED_TRACE(code);
        const SimSecurity& s = sec(code);
        EXPECT_TRUE(PriceHistory::reachesBack(s));
        const QList<HistoryBar> recent = h.dayBars(s);
        const QList<HistoryBar> whole = h.dayBars(s, 0, PriceHistory::Reach::Whole);
        // A stock's history starts at its listing date (00700.HK listed in 2019), the rest in 2009.
        const QDate listed = s.dataType == u"10000"
            ? QDate::fromString(marketlists::companyFigures(s).listingDate, QStringLiteral("yyyyMMdd"))
            : QDate();
        if (s.code == u"00700.HK")
            EXPECT_EQ(listed.year(), 2019);
        if (listed.isValid() && listed > QDate(2009, 1, 2)) {
            EXPECT_GE(whole.first().date, listed);
            EXPECT_LT(whole.first().date, listed.addDays(6));
        } else {
            ASSERT_GT(whole.size(), 4400);
            EXPECT_EQ(whole.first().date, QDate(2009, 1, 2));
        }
        ASSERT_GE(whole.size(), recent.size());
        const qsizetype older = whole.size() - recent.size();
        for (qsizetype i = 0; i < recent.size(); ++i)
            ASSERT_EQ(barText(whole.at(older + i), s.market, 0), barText(recent.at(i), s.market, 0)) << i;
        // Forward adjustment only moves earlier prices: the recent years read as they did.
        const QList<HistoryBar> recentForward = h.dayBars(s, 1);
        const QList<HistoryBar> wholeForward = h.dayBars(s, 1, PriceHistory::Reach::Whole);
        for (qsizetype i = 0; i < recent.size(); ++i)
            ASSERT_DOUBLE_EQ(wholeForward.at(older + i).close, recentForward.at(i).close) << i;

        QHash<QDate, HistoryEvent> eventOn;
        for (const HistoryEvent& e : h.events(s, PriceHistory::Reach::Whole))
            eventOn.insert(e.date, e);
        const QList<HistoryEvent> recentEvents = h.events(s);
        const QList<HistoryEvent> wholeEvents = h.events(s, PriceHistory::Reach::Whole);
        ASSERT_GE(wholeEvents.size(), recentEvents.size());
        for (qsizetype i = 0; i < recentEvents.size(); ++i)
            EXPECT_EQ(wholeEvents.at(wholeEvents.size() - recentEvents.size() + i).date, recentEvents.at(i).date);

        const double tick = LiveMarket::tickStep(s.market, whole.at(older).preClose);
        double lowest = whole.first().low, highest = whole.first().high;
        for (qsizetype i = 0; i < whole.size(); ++i) {
            const HistoryBar& b = whole.at(i);
            SCOPED_TRACE(b.date.toString(Qt::ISODate).toStdString());
            ASSERT_LE(b.date.dayOfWeek(), 5);
            ASSERT_FALSE(b.date.month() == 12 && b.date.day() == 25);
            ASSERT_GT(b.low, 0);
            ASSERT_LE(b.low, std::min(b.open, b.close));
            ASSERT_GE(b.high, std::max(b.open, b.close));
            ASSERT_GT(b.volume, 0);
            lowest = std::min(lowest, b.low);
            highest = std::max(highest, b.high);
            if (i == 0 || b.date >= h.today(s))
                continue;
            ASSERT_GT(b.date, whole.at(i - 1).date);
            const auto e = eventOn.constFind(b.date);
            const double expected = e == eventOn.cend() ? whole.at(i - 1).close
                                                        : (whole.at(i - 1).close - e->dividend) / e->ratio;
            ASSERT_NEAR(b.preClose, expected, 2 * tick + 1e-9);
        }
        // A walk held near its trend: neither dying out nor running away over the years.
        const double start = recent.first().preClose;
        EXPECT_GT(lowest, start / 12) << lowest;
        EXPECT_LT(highest, start * 6) << highest;

        if (QString::fromLatin1(code).startsWith(u'0') && s.dataType == QLatin1String("10000")) {
            QMap<int, int> dividends;
            for (const HistoryEvent& e : wholeEvents)
                dividends[e.date.year()] += e.dividend > 0 ? 1 : 0;
            // From the first whole year listed.
            for (int year = std::max(2009, whole.first().date.year() + 1); year <= 2026; ++year)
                EXPECT_EQ(dividends.value(year), 1) << year;
        }
    }
}

// A later listing and the other markets have no older past: the whole of it is the recent years,
// from the listing day on.
TEST_F(PriceHistoryDepth, LaterListingsAndOtherMarketsKeepTheirStart)
{
    PriceHistory h(*live(), tradequotes::entitlementsOf(*server));
    for (const char* code : {"02978.HK", "02633.HK", "AAPL", "600519.SH", "HSImain", "13500.HK"}) {
        SCOPED_TRACE(code);
        const SimSecurity& s = sec(code);
        EXPECT_FALSE(PriceHistory::reachesBack(s));
        const QList<HistoryBar> recent = h.dayBars(s, 1);
        const QList<HistoryBar> whole = h.dayBars(s, 1, PriceHistory::Reach::Whole);
        ASSERT_EQ(whole.size(), recent.size());
        for (qsizetype i = 0; i < recent.size(); ++i)
            ASSERT_EQ(barText(whole.at(i), s.market, 4), barText(recent.at(i), s.market, 4)) << i;
        EXPECT_EQ(h.events(s, PriceHistory::Reach::Whole).size(), h.events(s).size());
    }
    const SimSecurity& listed = sec("02978.HK");
    EXPECT_EQ(h.listingDay(listed), h.dayBars(listed, 0, PriceHistory::Reach::Whole).first().date);
    EXPECT_EQ(h.listingDay(listed), QDate(2025, 5, 8));
    EXPECT_FALSE(h.listingDay(sec("00700.HK")).isValid());
}

// An older day has minutes like any past day: they make up its bar exactly; a holiday has none.
TEST_F(PriceHistoryDepth, OlderDaysHaveMinutesThatMakeUpTheirBar)
{
    PriceHistory h(*live(), tradequotes::entitlementsOf(*server));
    const SimSecurity& s = sec("02800.HK");
    EXPECT_TRUE(h.dayMinutes(s, QDate(2012, 12, 25)).isEmpty());
    const QList<HistoryBar> whole = h.dayBars(s, 0, PriceHistory::Reach::Whole);
    for (const QDate& day : {QDate(2009, 1, 2), QDate(2015, 6, 15), QDate(2022, 3, 1)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const auto bar = std::find_if(whole.cbegin(), whole.cend(), [&](const HistoryBar& b) { return b.date == day; });
        ASSERT_NE(bar, whole.cend());
        const QList<HistoryBar> minutes = h.dayMinutes(s, day);
        ASSERT_EQ(minutes.size(), 330);
        qint64 volume = 0;
        double high = 0, low = 1e18;
        for (const HistoryBar& m : minutes) {
            volume += m.volume;
            high = std::max(high, m.high);
            low = std::min(low, m.low);
        }
        EXPECT_EQ(volume, bar->volume);
        EXPECT_DOUBLE_EQ(minutes.first().open, bar->open);
        EXPECT_DOUBLE_EQ(minutes.last().close, bar->close);
        EXPECT_DOUBLE_EQ(high, bar->high);
        EXPECT_DOUBLE_EQ(low, bar->low);
    }
}

// The K-line answers reach the whole past: HSI.HK's month bars from January 2009; a day chart's
// first page is still the newest 500 bars, and pages further back go on to 2 January 2009.
TEST_F(PriceHistoryDepth, KlineAnswersReachBackTo2009)
{
    auto kline = [&](const char* code, const char* dataType, const char* type, const char* limit,
                     const std::string& before = {}) {
        HqHistoryQueryKlineRequestV2 r;
        r.set_securitycode(code);
        r.set_datatype(dataType);
        r.set_type(type);
        r.set_fqtype("1");
        r.set_limit(limit);
        if (!before.empty())
            r.set_starttimestr(before);
        const auto a = qvtest::askQuoteHandler<HqHistoryQueryKlineResponse>(*server, 125, r);
        EXPECT_TRUE(a);
        return a ? *a : HqHistoryQueryKlineResponse();
    };
    const HqHistoryQueryKlineResponse months = kline("HSI.HK", "10001", "4", "500");
    ASSERT_EQ(months.data_size(), 18 * 12);
    EXPECT_EQ(months.data(0).klinedate().substr(0, 7), "2009-01");
    EXPECT_EQ(months.data(months.data_size() - 1).klinedate().substr(0, 7), "2026-12");

    HqHistoryQueryKlineResponse page = kline("02800.HK", "10002", "2", "500");
    ASSERT_EQ(page.data_size(), 500);
    PriceHistory h(*live(), tradequotes::entitlementsOf(*server));
    const QList<HistoryBar> recent = h.dayBars(sec("02800.HK"), 1);
    EXPECT_EQ(page.data(0).klinedate(), recent.at(recent.size() - 500).date.toString(Qt::ISODate).toStdString());
    int pages = 1;
    while (page.data_size() == 500 && pages < 20) {
        const QDate first = QDate::fromString(QString::fromStdString(page.data(0).klinedate()), Qt::ISODate);
        page = kline("02800.HK", "10002", "2", "500", first.toString(QStringLiteral("yyyyMMdd")).toStdString() + "000000");
        ++pages;
    }
    EXPECT_EQ(pages, 10);
    EXPECT_EQ(page.data(0).klinedate(), "2009-01-02");
}
