// Condition orders by their securities' own sessions on the running back end (its live market and
// settable clock, its trade service's engine and order engine): futures orders trigger on the
// futures' trades, by day and, with the night permission only, at night, and place a futures
// order through the futures path with the stock path's notices; the grey-market permission of a
// Hong Kong order adds its security's grey market to regular hours, and no other order triggers
// in a grey market.
#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/trade/CondOrderEngine.h"
#include "backend/trade/TradeService.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

using namespace backend;

namespace condsessions {

const QString kMember = QStringLiteral("80000001");

QDateTime hkAt(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone("Asia/Hong_Kong"));
}

class CondOrderSessions : public qvtest::BackendServerFixture {
protected:
    QList<StockCondOrderNotify> pushes;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("HSImain")));
        QObject::connect(&engine(), &CondOrderEngine::condChanged,
                         [this](const QString&, const StockCondOrderNotify& n) { pushes << n; });
    }
    void at(const QDateTime& when)
    {
        live()->setSpeed(0.0001); // the clock standing nearly still: prices move by the test's trades
        live()->setTime(when);
    }

    CondOrderEngine& engine() { return server->findChild<TradeService*>()->condOrders(); }

    // A price condition already met by the next trade (rise to a price below the last, or fall to
    // one above it), at the order price type given.
    StockCondOrderSetRequest metOrder(const QString& code, const char* exchange, const char* flag, int volume,
                                      int priceType = 2, const std::string& typed = {})
    {
        const LiveQuote* q = live()->quote(code);
        EXPECT_TRUE(q) << code.toStdString();
        StockCondOrderSetRequest r;
        r.set_securitycode(code.toStdString());
        r.set_exchangetype(exchange);
        r.set_buyorsell(1);
        r.set_volume(volume);
        r.set_condtype("1");
        r.set_cond1type("2");
        r.set_cond1value(QString::number((q ? q->last : 1) * 1.2, 'f', 0).toStdString());
        r.set_condpricetype(priceType);
        r.set_condprice(typed);
        r.set_condandor("0");
        r.set_endtime(live()->now().toTimeZone(QTimeZone("Asia/Hong_Kong")).addDays(2).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        r.set_entrustflag(flag);
        r.set_ignorecheck(1);
        return r;
    }
    QString create(const StockCondOrderSetRequest& r)
    {
        const CondOrderEngine::Result done = engine().set(kMember, r);
        EXPECT_TRUE(done.ok()) << done.message.toStdString();
        return done.id;
    }
    int status(const QString& id) { return engine().find(id)->status(); }
    const SimOrder* placedBy(const QString& id)
    {
        const QStringList placed = engine().placedOrders(kMember, id);
        return placed.isEmpty() ? nullptr : server->orders().find(placed.first());
    }
    const StockCondOrderNotify* pushOf(const QString& id)
    {
        for (const StockCondOrderNotify& n : pushes)
            if (QString::fromStdString(n.condid()) == id)
                return &n;
        return nullptr;
    }
};

} // namespace condsessions

using condsessions::CondOrderSessions;
using condsessions::hkAt;
using condsessions::kMember;

TEST_F(CondOrderSessions, FuturesOrdersTriggerByDayAndAtNightOnlyWithTheNightPermission)
{
    const QString hsi = QStringLiteral("HSI2601");
    at(hkAt(2026, 1, 14, 11, 0)); // a Wednesday's day session
    ASSERT_EQ(live()->sessionOf(*live()->quote(hsi)), LiveSession::Regular);
    const QString day = create(metOrder(hsi, "F", "0", 1));
    const QString dayMarket = create(metOrder(hsi, "F", "0", 1, 8));
    const QString typed = create(metOrder(hsi, "F", "0", 1, 1, QString::number(live()->quote(hsi)->last - 3, 'f', 0).toStdString()));
    // A typed price is checked against the contract's tick (one index point), not the stock table's.
    StockCondOrderSetRequest offTick = metOrder(hsi, "F", "0", 1, 1, "25000.5");
    EXPECT_EQ(engine().set(kMember, offTick).code, CondOrderEngine::kRejected);
    ASSERT_TRUE(live()->trade(QStringLiteral("HSImain"))); // the month trades as its main code

    struct Fired {
        QString id;
        const char* entrustType;
    };
    for (const Fired& f : {Fired{day, "0"}, Fired{dayMarket, "1"}, Fired{typed, "0"}}) {
        SCOPED_TRACE(f.id.toStdString());
        EXPECT_EQ(status(f.id), CondOrderEngine::Triggered);
        const SimOrder* o = placedBy(f.id);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->exchangeType, QStringLiteral("F"));
        EXPECT_EQ(o->code, hsi);
        EXPECT_EQ(o->entrustType, QLatin1String(f.entrustType));
        EXPECT_EQ(o->orderOptions, QStringLiteral("0"));
        EXPECT_EQ(o->fromSourceType, CondOrderEngine::kSourceBase + 1);
        const StockCondOrderNotify* n = pushOf(f.id);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->triggertype(), "1");
        EXPECT_EQ(QString::fromStdString(n->entrustno()), o->orderId);
        EXPECT_EQ(n->exchangetype(), "F");
    }

    // The night session: only the night permission triggers, and its order trades at night.
    at(hkAt(2026, 1, 14, 19, 0));
    ASSERT_EQ(live()->sessionOf(*live()->quote(hsi)), LiveSession::Regular);
    const QString dayOnly = create(metOrder(hsi, "F", "0", 1));
    const QString night = create(metOrder(hsi, "F", "8", 1));
    ASSERT_TRUE(live()->trade(QStringLiteral("HSImain"))); // the month trades as its main code
    EXPECT_EQ(status(dayOnly), CondOrderEngine::InForce);
    EXPECT_EQ(status(night), CondOrderEngine::Triggered);
    ASSERT_NE(placedBy(night), nullptr);
    EXPECT_EQ(placedBy(night)->orderOptions, QStringLiteral("1"));
    EXPECT_EQ(placedBy(dayOnly), nullptr);

    // The next morning's day session triggers the day-only order.
    at(hkAt(2026, 1, 15, 9, 30));
    ASSERT_TRUE(live()->trade(QStringLiteral("HSImain"))); // the month trades as its main code
    EXPECT_EQ(status(dayOnly), CondOrderEngine::Triggered);
    ASSERT_NE(placedBy(dayOnly), nullptr);
    EXPECT_EQ(placedBy(dayOnly)->orderOptions, QStringLiteral("0"));
}

TEST_F(CondOrderSessions, AFuturesTimeInTheSmallHoursIsItsDatesNightSession)
{
    // The form's default trigger time of a night contract's date is the end of that date's night
    // (02:59:59 of the next calendar morning): placed in the day session, it waits through the
    // day and the evening and fires in the small hours; it is still valid on its last date's night.
    const QString hsi = QStringLiteral("HSI2601");
    at(hkAt(2026, 1, 14, 11, 0));
    StockCondOrderSetRequest r = metOrder(hsi, "F", "8", 1);
    r.set_condtype("2");
    r.set_cond1type("5");
    r.set_cond1value("2026-01-14 02:30:00");
    r.set_endtime("2026-01-14");
    const QString id = create(r);
    ASSERT_TRUE(live()->trade(QStringLiteral("HSImain"))); // the month trades as its main code
    EXPECT_EQ(status(id), CondOrderEngine::InForce) << "02:30 of the date is that date's night, still to come";
    at(hkAt(2026, 1, 14, 19, 0));
    ASSERT_TRUE(live()->trade(QStringLiteral("HSImain"))); // the month trades as its main code
    EXPECT_EQ(status(id), CondOrderEngine::InForce);
    at(hkAt(2026, 1, 15, 2, 40));
    ASSERT_TRUE(live()->trade(QStringLiteral("HSImain"))); // the month trades as its main code
    EXPECT_EQ(status(id), CondOrderEngine::Triggered);
    ASSERT_NE(placedBy(id), nullptr);
}

TEST_F(CondOrderSessions, FuturesOrdersAMemberWithoutFuturesCannotPlaceFailWithTheRefusal)
{
    const QString hsi = QStringLiteral("HSI2601");
    at(hkAt(2026, 1, 14, 11, 0));
    const CondOrderEngine::Result made = engine().set(QStringLiteral("80000004"), metOrder(hsi, "F", "0", 1));
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    ASSERT_TRUE(live()->trade(QStringLiteral("HSImain"))); // the month trades as its main code
    EXPECT_EQ(engine().find(made.id)->status(), CondOrderEngine::Failed);
    const StockCondOrderNotify* n = pushOf(made.id);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->triggertype(), "2");
    EXPECT_FALSE(n->errormsg().empty());
}

TEST_F(CondOrderSessions, GreyMarketPermissionAddsItsSecuritysGreyMarketToRegularHours)
{
    const QString grey = QStringLiteral("02598.HK"); // a coming listing: its grey market is 16:15-18:30
    const QString listed = QStringLiteral("00700.HK");
    const int lot = int(server->orders().lotSize(grey));

    // Each order is already met by the next trade; which trades trigger it is the question.
    struct Case {
        QString code;
        const char* flag;
        bool createdInGreyMarket;
        bool firesInRegularHours;
        bool firesInGreyMarket;
    };
    const Case cases[] = {
        {grey, "2", false, false, true},   // the grey-market permission: its grey market too
        {grey, "0", true, false, false},   // regular hours only: its grey market does not trigger it
        {listed, "2", false, true, true},  // a listed stock with the permission trades in regular hours
        {listed, "0", false, true, true},   // an ordinary order of a listed stock
    };
    QList<QString> ids(std::size(cases));

    at(hkAt(2026, 12, 16, 10, 0)); // Wednesday, Hong Kong's regular hours
    ASSERT_EQ(live()->sessionOf(*live()->quote(grey)), LiveSession::Closed);
    for (size_t i = 0; i < std::size(cases); ++i)
        if (!cases[i].createdInGreyMarket)
            ids[qsizetype(i)] = create(metOrder(cases[i].code, "K", cases[i].flag, cases[i].code == grey ? lot : 100));
    ASSERT_TRUE(live()->trade(grey)); // a trade made on request, outside its grey market
    ASSERT_TRUE(live()->trade(listed));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (c.createdInGreyMarket)
            continue;
        SCOPED_TRACE(c.code.toStdString() + " flag " + c.flag + " in regular hours");
        EXPECT_EQ(status(ids[qsizetype(i)]) != CondOrderEngine::InForce, c.firesInRegularHours);
    }

    at(hkAt(2026, 12, 16, 17, 0)); // the same day's grey market
    ASSERT_EQ(live()->sessionOf(*live()->quote(grey)), LiveSession::Regular);
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].createdInGreyMarket)
            ids[qsizetype(i)] = create(metOrder(cases[i].code, "K", cases[i].flag, cases[i].code == grey ? lot : 100));
    ASSERT_TRUE(live()->trade(grey));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (c.code != grey)
            continue;
        SCOPED_TRACE(c.code.toStdString() + " flag " + c.flag + " in the grey market");
        EXPECT_EQ(status(ids[qsizetype(i)]) != CondOrderEngine::InForce, c.firesInGreyMarket);
        EXPECT_EQ(pushOf(ids[qsizetype(i)]) != nullptr, c.firesInGreyMarket);
    }
}
