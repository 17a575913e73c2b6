// The price history's seeded past: the recent years every statistic reads stay exactly as they
// were (pinned by a fingerprint of their bars, events and minutes), and the Hong Kong stocks,
// indices and ETFs that traded through them reach back to January 2009 behind those years.
#include "backend/BackendServer.h"
#include "backend/FixedHash.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "tests/support/BuildPaths.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

using namespace backend;

namespace {

class PriceHistoryDepth : public ::testing::Test {
protected:
    std::unique_ptr<BackendServer> server;

    void SetUp() override
    {
        server = std::make_unique<BackendServer>();
        QString error;
        ASSERT_TRUE(server->start({}, qvtest::backendDataDir(), qvtest::tlsDir(), &error)) << error.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return live() && live()->quote(QStringLiteral("00700.HK")); }, 5000));
        // Wednesday 14:00 in Hong Kong, the clock standing nearly still.
        live()->setSpeed(0.0001);
        live()->setTime(QDateTime(QDate(2026, 12, 16), QTime(14, 0), QTimeZone("Asia/Hong_Kong")));
        live()->start();
    }

    LiveMarket* live() { return tradequotes::liveMarketOf(*server); }
    const SimSecurity& sec(const char* code)
    {
        const SimSecurity* s = server->market().find(QString::fromLatin1(code));
        EXPECT_TRUE(s) << code;
        return *s;
    }
};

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
    for (qsizetype back : {2, 40, 300, 700}) {
        if (back > raw.size())
            continue;
        const QDate day = raw.at(raw.size() - back).date;
        if (day >= today)
            continue;
        for (const HistoryBar& m : h.dayMinutes(s, day))
            text += barText(m, s.market, 0);
    }
    return fixedTextHash(text);
}

struct Pinned {
    const char* code;
    qsizetype pastDays; // generated days before today
    quint32 print;
};

// Fingerprints of the recent years as the price history gave them before its past reached further
// back: Hong Kong stocks (one listed within them), an index, an ETF, and the
// other markets.
const Pinned kPinned[] = {
    {"00700.HK", 750, 2199094716u},
    {"00005.HK", 750, 3060429999u},
    {"02633.HK", 412, 4100054608u},
    {"HSI.HK", 750, 3326691302u},
    {"02800.HK", 750, 3428145007u},
    {"AAPL", 750, 3331501635u},
    {"600519.SH", 750, 3860757733u},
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

