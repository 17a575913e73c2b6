// The price history's generated past is a pure function of the market's seed, its calendars and the
// security: a digest of every bar (all the bits of every price, volume, turnover and time) of a
// representative set of securities of each market and kind, over the recent and the whole past,
// each adjustment, longer periods, past days' minutes and minute bars, is pinned. The same digest
// comes from a history that is asked in another order (its caches filled otherwise) and from
// histories made at once on several threads, each its own.
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "tests/backend/HongKongAfternoonFixture.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

using namespace backend;

namespace {

class PriceHistoryDigest : public qvtest::HongKongAfternoonFixture {};

// Up to three securities of each market and data type (the first, the middle and the last code),
// and the ones whose past is made otherwise (boards of members, a contract month quoted from its
// main code, a later listing).
QList<const SimSecurity*> representatives(const SimulatedMarket& market)
{
    std::map<std::pair<int, QString>, QList<const SimSecurity*>> byKind;
    for (const SimSecurity& s : market.securities())
        byKind[{s.market, s.dataType}] << &s;
    QList<const SimSecurity*> out;
    for (auto& [kind, list] : byKind) {
        std::sort(list.begin(), list.end(), [](const SimSecurity* a, const SimSecurity* b) { return a->code < b->code; });
        for (qsizetype i : {qsizetype(0), list.size() / 2, list.size() - 1})
            if (!out.contains(list.at(i)))
                out << list.at(i);
    }
    for (const char* code : {"00700.HK", "HSI.HK", "BK1001", "02978.HK", "HSImain", "AAPL", "600519.SH"})
        if (const SimSecurity* s = market.find(QString::fromLatin1(code)); s && !out.contains(s))
            out << s;
    return out;
}

void addBars(QCryptographicHash& hash, const QList<HistoryBar>& bars, const QDate& today)
{
    for (const HistoryBar& b : bars) {
        // Today's bar and minutes are the running market's, not the generated past.
        if (b.date >= today)
            continue;
        const qint64 julian = b.date.toJulianDay();
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&julian), sizeof julian));
        for (const double* v : {&b.preClose, &b.open, &b.high, &b.low, &b.close, &b.turnover})
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(v), sizeof *v));
        for (const qint64 v : {b.endMs, qint64(b.session), b.volume})
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
    }
    hash.addData(QByteArrayView("|"));
}

QByteArray digestOf(const PriceHistory& h, const SimulatedMarket& market, const QList<const SimSecurity*>& securities)
{
    QMap<QString, QByteArray> perSecurity; // in code order, whatever order they were asked in
    for (const SimSecurity* s : securities) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        const QDate today = h.today(*s);
        const QList<HistoryBar> raw = h.dayBars(*s);
        for (PriceHistory::Reach reach : {PriceHistory::Reach::Recent, PriceHistory::Reach::Whole})
            for (int fq : {0, 1, 2})
                addBars(hash, h.dayBars(*s, fq, reach), today);
        for (int chartType : {3, 4, 12})
            addBars(hash, h.periodBars(*s, chartType, 1), today);
        for (const HistoryEvent& e : h.events(*s, PriceHistory::Reach::Whole)) {
            const qint64 julian = e.date.toJulianDay();
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&julian), sizeof julian));
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&e.dividend), sizeof e.dividend));
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&e.ratio), sizeof e.ratio));
        }
        hash.addData(h.listingDay(*s).toString(Qt::ISODate).toLatin1());
        // Minutes of past days, counted back from the last generated one.
        QList<QDate> past;
        for (const HistoryBar& b : raw)
            if (b.date < today)
                past << b.date;
        for (qsizetype back : {1, 3, 60, 400})
            if (back <= past.size())
                addBars(hash, h.dayMinutes(*s, past.at(past.size() - back)), today);
        if (past.size() >= 10) {
            const qint64 before = PriceHistory::dayMs(past.at(past.size() - 2));
            addBars(hash, h.minuteBars(*s, 5, 0, before, 0, 3, true), today);
            addBars(hash, h.minuteBars(*s, 30, 1, 0, PriceHistory::dayMs(past.at(past.size() - 8)), 40), today);
        }
        const QList<QDate> days = h.pastTradingDays(*s, 30, today.addDays(-200));
        for (const QDate& d : days) {
            const qint64 julian = d.toJulianDay();
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&julian), sizeof julian));
        }
        perSecurity.insert(s->code, hash.result());
    }
    Q_UNUSED(market);
    QCryptographicHash all(QCryptographicHash::Sha256);
    for (auto it = perSecurity.cbegin(); it != perSecurity.cend(); ++it) {
        all.addData(it.key().toUtf8());
        all.addData(it.value());
    }
    return all.result().toHex().left(32);
}

// The digest of the generated past of the representative set, as the history has always made it.
constexpr const char* kPinnedDigest = "08cbaef7bf77624c949817e8b6fd5230";

} // namespace

TEST_F(PriceHistoryDigest, EveryBarOfEveryKindIsAsItWasInAnyOrderAndOnAnyThread)
{
    const SimulatedMarket& market = server->market();
    const QList<const SimSecurity*> securities = representatives(market);
    ASSERT_GT(securities.size(), 30);
    const EntitlementService* calendars = tradequotes::entitlementsOf(*server);

    const PriceHistory forward(*live(), calendars);
    const QByteArray digest = digestOf(forward, market, securities);
    EXPECT_EQ(digest.toStdString(), kPinnedDigest);
    // Asked again of the same history (its caches filled), and of a fresh one the other way round.
    EXPECT_EQ(digestOf(forward, market, securities).toStdString(), digest.toStdString());
    QList<const SimSecurity*> reversed = securities;
    std::reverse(reversed.begin(), reversed.end());
    const PriceHistory backward(*live(), calendars);
    EXPECT_EQ(digestOf(backward, market, reversed).toStdString(), digest.toStdString());

    // Several threads at once, each with a history of its own, as the back end's workers read them.
    const LiveMarket& liveMarket = *live();
    QByteArray fromThreads[3];
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&, t] {
            QList<const SimSecurity*> order = securities;
            std::rotate(order.begin(), order.begin() + (t * order.size()) / 3, order.end());
            const PriceHistory own(liveMarket, calendars);
            fromThreads[t] = digestOf(own, market, order);
        });
    for (std::thread& t : threads)
        t.join();
    for (const QByteArray& d : fromThreads)
        EXPECT_EQ(d.toStdString(), digest.toStdString());
}

// The closing bars are the day bars' dates, previous closes, closes and volumes, whether the
// history has made the bars already or makes the closes alone; making them keeps nothing that
// changes the bars made afterwards.
TEST_F(PriceHistoryDigest, ClosingBarsAreTheDayBarsClosesMadeOrNot)
{
    const QList<const SimSecurity*> securities = representatives(server->market());
    const EntitlementService* calendars = tradequotes::entitlementsOf(*server);
    const PriceHistory fresh(*live(), calendars), full(*live(), calendars);
    int compared = 0;
    for (const SimSecurity* s : securities) {
        const QList<HistoryBar> closes = fresh.closingBars(*s); // before anything else is asked
        const QList<HistoryBar> bars = full.dayBars(*s);
        const QList<HistoryBar> again = full.closingBars(*s); // from the bars made
        ASSERT_EQ(closes.size(), bars.size()) << s->code.toStdString();
        ASSERT_EQ(again.size(), bars.size()) << s->code.toStdString();
        for (qsizetype i = 0; i < bars.size(); ++i)
            for (const HistoryBar* c : {&closes.at(i), &again.at(i)}) {
                ASSERT_EQ(c->date, bars.at(i).date) << s->code.toStdString() << " bar " << i;
                ASSERT_EQ(c->preClose, bars.at(i).preClose) << s->code.toStdString() << " bar " << i;
                ASSERT_EQ(c->close, bars.at(i).close) << s->code.toStdString() << " bar " << i;
                ASSERT_EQ(c->volume, bars.at(i).volume) << s->code.toStdString() << " bar " << i;
            }
        compared += bars.size() > 100 ? 1 : 0;
    }
    EXPECT_GT(compared, 20);
    EXPECT_EQ(digestOf(fresh, server->market(), securities).toStdString(), kPinnedDigest);
}
