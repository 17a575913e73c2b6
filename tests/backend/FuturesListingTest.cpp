// The contract months the back end lists: each exchange's months at a market date (the Hong Kong
// index futures' spot, next and two quarter months; the US contracts' own cycles), each month
// from its listing to its last trading day by its exchange's rule; the day's listing, quotes,
// main-code months and orders follow the market clock, so an expired month is neither offered,
// quoted nor traded.
#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/FuturesContractInfo.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BackendServerFixture.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using namespace backend;

namespace {

QStringList listedCodes(const char* instrument, const QDate& day)
{
    QStringList codes;
    for (const QDate& m : futures::listedMonths(QString::fromLatin1(instrument), day))
        codes << futures::contractCodeOf(QString::fromLatin1(instrument), m);
    return codes;
}

} // namespace

TEST(FuturesListing, EachExchangeListsItsMonthsToTheirLastTradingDay)
{
    struct Case {
        const char* instrument;
        QDate day;
        QStringList listed;
        QDate frontLastDay;
    };
    const Case cases[] = {
        // Hong Kong: the spot month, the next month and the two quarter months after them, the
        // spot month to the business day before the month's last.
        {"HSI", QDate(2026, 12, 16), {"HSI2612", "HSI2701", "HSI2703", "HSI2706"}, QDate(2026, 12, 30)},
        {"HSI", QDate(2026, 12, 30), {"HSI2612", "HSI2701", "HSI2703", "HSI2706"}, QDate(2026, 12, 30)},
        {"HSI", QDate(2026, 12, 31), {"HSI2701", "HSI2702", "HSI2703", "HSI2706"}, QDate(2027, 1, 28)},
        {"HSI", QDate(2027, 1, 28), {"HSI2701", "HSI2702", "HSI2703", "HSI2706"}, QDate(2027, 1, 28)},
        {"HSI", QDate(2027, 1, 29), {"HSI2702", "HSI2703", "HSI2706", "HSI2709"}, QDate(2027, 2, 25)},
        {"HSI", QDate(2027, 6, 15), {"HSI2706", "HSI2707", "HSI2709", "HSI2712"}, QDate(2027, 6, 29)},
        {"MCH", QDate(2026, 12, 31), {"MCH2701", "MCH2702", "MCH2703", "MCH2706"}, QDate(2027, 1, 28)},
        {"HTI", QDate(2027, 1, 1), {"HTI2701", "HTI2702", "HTI2703", "HTI2706"}, QDate(2027, 1, 28)},
        // US equity indices: the quarter months, to the third Friday.
        {"ES", QDate(2026, 12, 16), {"ES2612", "ES2703", "ES2706", "ES2709", "ES2712"}, QDate(2026, 12, 18)},
        {"ES", QDate(2026, 12, 18), {"ES2612", "ES2703", "ES2706", "ES2709", "ES2712"}, QDate(2026, 12, 18)},
        {"ES", QDate(2026, 12, 21), {"ES2703", "ES2706", "ES2709", "ES2712", "ES2803"}, QDate(2027, 3, 19)},
        {"YM", QDate(2026, 12, 31), {"YM2703", "YM2706", "YM2709", "YM2712"}, QDate(2027, 3, 19)},
        // Crude oil: every month, to three business days before the 25th of the month before
        // (before the business day ahead of the 25th when that falls on a weekend).
        // The 25th of December is Christmas: four business days before it.
        {"CL", QDate(2026, 12, 21), {"CL2701", "CL2702", "CL2703", "CL2704", "CL2705", "CL2706"}, QDate(2026, 12, 21)},
        {"CL", QDate(2026, 12, 22), {"CL2702", "CL2703", "CL2704", "CL2705", "CL2706", "CL2707"}, QDate(2027, 1, 20)},
        {"CL", QDate(2026, 10, 1), {"CL2611", "CL2612", "CL2701", "CL2702", "CL2703", "CL2704"}, QDate(2026, 10, 20)},
        // Natural gas: three business days before the month.
        {"NG", QDate(2026, 12, 29), {"NG2701", "NG2702", "NG2703", "NG2704", "NG2705", "NG2706"}, QDate(2026, 12, 29)},
        // Gold: the even months, to the third last business day.
        {"GC", QDate(2026, 12, 16), {"GC2612", "GC2702", "GC2704", "GC2706"}, QDate(2026, 12, 29)},
        {"GC", QDate(2026, 12, 31), {"GC2702", "GC2704", "GC2706", "GC2708"}, QDate(2027, 2, 24)},
        {"SI", QDate(2026, 12, 31), {"SI2703", "SI2705", "SI2707", "SI2709"}, QDate(2027, 3, 29)},
        // Corn: its five delivery months, to the business day before the 15th.
        {"ZC", QDate(2026, 12, 16), {"ZC2703", "ZC2705", "ZC2707", "ZC2709"}, QDate(2027, 3, 12)},
        {"ZS", QDate(2026, 12, 16), {"ZS2701", "ZS2703", "ZS2705", "ZS2707"}, QDate(2027, 1, 14)},
        // The ten-year note: quarterly, to the seventh business day before the month's last.
        {"ZN", QDate(2026, 12, 16), {"ZN2612", "ZN2703", "ZN2706"}, QDate(2026, 12, 21)},
        // The euro: quarterly, to two business days before the third Wednesday.
        {"6E", QDate(2026, 12, 14), {"6E2612", "6E2703", "6E2706", "6E2709"}, QDate(2026, 12, 14)},
        {"6E", QDate(2026, 12, 16), {"6E2703", "6E2706", "6E2709", "6E2712"}, QDate(2027, 3, 15)},
        // Singapore's index futures list as Hong Kong's do.
        {"CN", QDate(2026, 12, 31), {"CN2701", "CN2702", "CN2703", "CN2706"}, QDate(2027, 1, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.instrument << " on " << c.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(listedCodes(c.instrument, c.day), c.listed);
        const QList<QDate> months = futures::listedMonths(QString::fromLatin1(c.instrument), c.day);
        ASSERT_FALSE(months.isEmpty());
        EXPECT_EQ(futures::lastTradingDayOfMonth(QString::fromLatin1(c.instrument), months.first()), c.frontLastDay);
        // Every month is listed to its own last trading day, the later ones later.
        QDate previous;
        for (const QDate& m : months) {
            const QDate last = futures::lastTradingDayOfMonth(QString::fromLatin1(c.instrument), m);
            EXPECT_GE(last, c.day);
            EXPECT_GT(last, previous);
            previous = last;
        }
    }
    EXPECT_TRUE(futures::listedMonths(QStringLiteral("HSI"), QDate()).isEmpty());
}

// The rules count the business days of each exchange's calendar, the one the back end answers the
// terminal's calendar requests from: a rule day on a holiday moves, and the months roll the day
// after.
TEST(FuturesListing, LastTradingDaysKeepTheExchangesHolidays)
{
    struct Case {
        const char* contract;
        QDate lastDay;
        const char* why;
    };
    const Case cases[] = {
        // Hong Kong: the business day before the month's last.
        {"HSI2501", QDate(2025, 1, 27), "the Lunar New Year closes the 29th to the 31st"},
        {"HSI2801", QDate(2028, 1, 25), "the Lunar New Year closes the 26th to the 28th"},
        {"HSI2403", QDate(2024, 3, 27), "Good Friday is the 29th"},
        {"HSI2703", QDate(2027, 3, 30), "Easter Monday (the 29th) is before the month's last two"},
        {"MHI2612", QDate(2026, 12, 30), "the 31st is a half day, still a business day"},
        {"HHI2712", QDate(2027, 12, 30), "the 27th is the first weekday after Christmas"},
        // The US exchanges.
        {"ES2606", QDate(2026, 6, 18), "the third Friday is Juneteenth"},
        {"NQ2606", QDate(2026, 6, 18), "the third Friday is Juneteenth"},
        {"ES2612", QDate(2026, 12, 18), "the third Friday trades"},
        {"CL2701", QDate(2026, 12, 21), "the 25th of the month before is Christmas"},
        {"NG2612", QDate(2026, 11, 25), "Thanksgiving is among the three business days before the month"},
        {"ZN2612", QDate(2026, 12, 21), "Christmas is among the seven business days before the month's last"},
        {"ZN2606", QDate(2026, 6, 18), "Juneteenth is among the seven business days before the month's last"},
        {"GC2712", QDate(2027, 12, 29), "the 24th is Christmas kept on a Friday"},
        // Singapore.
        {"CN2503", QDate(2025, 3, 27), "Hari Raya Puasa is the month's last weekday"},
        {"SGP2612", QDate(2026, 12, 30), "the 31st is a half day, still a business day"},
    };
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.contract);
        const QString instrument = code.chopped(4);
        const QDate month(2000 + code.right(4).left(2).toInt(), code.right(2).toInt(), 1);
        SCOPED_TRACE(testing::Message() << c.contract << ": " << c.why);
        EXPECT_EQ(futures::lastTradingDayOfMonth(instrument, month), c.lastDay);
        // Listed to that day, gone the day after.
        EXPECT_TRUE(listedCodes(instrument.toLatin1().constData(), c.lastDay).contains(code));
        EXPECT_FALSE(listedCodes(instrument.toLatin1().constData(), c.lastDay.addDays(1)).contains(code));
    }
    // The front month rolls on the day after its last, not on the weekday rule's day.
    EXPECT_EQ(listedCodes("HSI", QDate(2025, 1, 28)).value(0), QStringLiteral("HSI2502"));
    EXPECT_EQ(listedCodes("ES", QDate(2026, 6, 19)).value(0), QStringLiteral("ES2609"));
}

// Business days count each exchange's calendar: Easter closes Hong Kong on the Friday and the
// Monday, New York on the Friday only; a day order of a Hong Kong contract placed before Easter
// ends at the close of the business day after it.
TEST(FuturesListing, BusinessDaysCountOverTheHolidays)
{
    using namespace marketcalendars;
    const QString hk = QString::fromLatin1(kHongKongFutures), us = QString::fromLatin1(kUsFutures),
                  sg = QString::fromLatin1(kSingapore);
    // Thursday 25 March 2027 to Thursday 1 April.
    EXPECT_EQ(businessDaysBetween(hk, QDate(2027, 3, 25), QDate(2027, 4, 1)), 3);
    EXPECT_EQ(businessDaysBetween(us, QDate(2027, 3, 25), QDate(2027, 4, 1)), 4);
    EXPECT_EQ(businessDaysBetween(sg, QDate(2027, 3, 25), QDate(2027, 4, 1)), 4);
    EXPECT_EQ(businessDayAfter(hk, QDate(2027, 3, 25)), QDate(2027, 3, 30));
    EXPECT_EQ(businessDayBefore(us, QDate(2026, 12, 28)), QDate(2026, 12, 24));
    EXPECT_FALSE(isBusinessDay(hk, QDate(2026, 2, 17))); // the Lunar New Year
    EXPECT_FALSE(isBusinessDay(us, QDate(2027, 7, 5)));  // Independence Day kept on the Monday
    EXPECT_TRUE(isBusinessDay(sg, QDate(2027, 3, 29)));  // Singapore keeps no Easter Monday
    // Outside the calendars' years: weekdays.
    EXPECT_TRUE(isBusinessDay(hk, QDate(2031, 12, 25)));
    EXPECT_FALSE(isBusinessDay(hk, QDate(2031, 12, 27)));

    SimSecurity hsi;
    hsi.code = QStringLiteral("HSI2704");
    hsi.instrument = QStringLiteral("HSI");
    hsi.market = 0;
    hsi.exchangeType = QStringLiteral("F");
    const QTimeZone hkZone("Asia/Hong_Kong");
    EXPECT_EQ(futures::dayOrderEnd(hsi, QDateTime(QDate(2027, 3, 25), QTime(17, 0), hkZone), false),
              QDateTime(QDate(2027, 3, 30), QTime(16, 30), hkZone));
    EXPECT_EQ(futures::dayOrderEnd(hsi, QDateTime(QDate(2026, 12, 24), QTime(16, 40), hkZone), true),
              QDateTime(QDate(2026, 12, 29), QTime(3, 0), hkZone));
}

namespace {

class FuturesListingBackend : public qvtest::BackendServerFixture {
protected:
    static QDateTime hongKong(const QDate& day, int hour, int minute = 0)
    {
        return QDateTime(day, QTime(hour, minute), QTimeZone("Asia/Hong_Kong"));
    }
    bool listed(const char* code) { return server->market().find(QString::fromLatin1(code)) != nullptr; }
};

} // namespace

// The day's listing follows the market clock: the Hong Kong months roll with the night session
// that opens the trading day after the spot month's last, hours before New York's date moves; the served
// master's version moves with it, so the terminal loads the new months; an expired month has no
// quote and takes no order, and an order resting on it ends.
TEST_F(FuturesListingBackend, TheListingRollsWithTheMarketsDay)
{
    ASSERT_NO_FATAL_FAILURE(startServerAt(hongKong(QDate(2026, 12, 30), 10, 30), 1, QStringLiteral("HSImain")));
    // The universe itself holds main codes only.
    for (const SimSecurity& s : server->market().securities())
        if (futures::isFutures(s) && s.code.endsWith(u"main") == false)
            EXPECT_FALSE(futures::mainOfContract(server->market(), s.code)) << s.code.toStdString() << " is a dated month";
    EXPECT_TRUE(listed("HSI2612"));
    EXPECT_TRUE(listed("HSI2706"));
    EXPECT_FALSE(listed("HSI2702"));
    EXPECT_FALSE(listed("HSI2601"));
    EXPECT_TRUE(listed("MCH2612"));
    EXPECT_TRUE(listed("ES2703"));
    EXPECT_FALSE(listed("ES2612")); // expired on the 18th
    EXPECT_FALSE(listed("ES2701")); // never listed: a quarterly contract
    const QString versionBefore = server->market().masterVersion();
    // An order resting on the spot month on its last trading day.
    const QString member = QStringLiteral("80000001");
    const auto buy = [&](const char* code, QString* id) {
        const LiveQuote* q = live()->quote(QString::fromLatin1(code));
        const QString price = QString::number(q ? std::floor(q->last) - 200 : 1000, 'f', 0);
        return server->orders().placeFutures(member,
                                             {QString::fromLatin1(code), price, QStringLiteral("1"), QStringLiteral("1"),
                                              QStringLiteral("0"), QStringLiteral("F")},
                                             {}, id);
    };
    QString resting;
    ASSERT_TRUE(buy("HSI2612", &resting).ok());
    ASSERT_TRUE(server->orders().find(resting));
    EXPECT_EQ(server->orders().find(resting)->status, QStringLiteral("2"));

    // The evening of the spot month's last trading day: the night session opens the next trading
    // day, whose months the exchange lists.
    live()->setTime(hongKong(QDate(2026, 12, 30), 17, 30));
    EXPECT_FALSE(listed("HSI2612"));
    EXPECT_TRUE(listed("HSI2702"));
    EXPECT_EQ(live()->quote(QStringLiteral("HSI2612")), nullptr);

    // Hong Kong's next morning, New York's evening before.
    live()->setTime(hongKong(QDate(2026, 12, 31), 10, 30));
    EXPECT_FALSE(listed("HSI2612"));
    EXPECT_TRUE(listed("HSI2702"));
    EXPECT_TRUE(listed("HHI2701"));
    EXPECT_NE(server->market().masterVersion(), versionBefore);
    EXPECT_TRUE(QTest::qWaitFor([&] { return live()->quote(QStringLiteral("HSI2702")) != nullptr; }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(live()->quote(QStringLiteral("HSI2612")), nullptr) << "an expired month is not quoted";
    // It takes no order, and the one resting on it has ended.
    QString late;
    EXPECT_EQ(buy("HSI2612", &late).code, OrderEngine::kUnknownSecurity);
    server->orders().match();
    EXPECT_EQ(server->orders().find(resting)->status, QStringLiteral("6"));
    EXPECT_TRUE(buy("HSI2702", &late).ok());

    // The main code follows the front month: its quote is that month's, its terms its expiry.
    const SimSecurity* main = server->market().find(QStringLiteral("HSImain"));
    ASSERT_TRUE(main);
    EXPECT_EQ(futures::contractMonthOf(*main, QDate(2026, 12, 31)), QDate(2027, 1, 1));
    EXPECT_EQ(futures::expiryOf(*main, live()->now()), QDate(2027, 1, 28));
    const LiveQuote* front = live()->quote(QStringLiteral("HSI2701"));
    const LiveQuote* mainQuote = live()->quote(QStringLiteral("HSImain"));
    ASSERT_TRUE(front && mainQuote);
    EXPECT_DOUBLE_EQ(front->last, mainQuote->last);
    // The months further out are thinner, in volume and in open interest; the main code's open
    // interest is its front month's.
    const LiveQuote* far = live()->quote(QStringLiteral("HSI2706"));
    ASSERT_TRUE(far);
    EXPECT_LT(far->volume, front->volume);
    qint64 previous = futures::openInterestOf(*main, QDate(2026, 12, 31));
    for (const char* code : {"HSI2701", "HSI2702", "HSI2703", "HSI2706"}) {
        const SimSecurity* month = server->market().find(QString::fromLatin1(code));
        ASSERT_TRUE(month) << code;
        const qint64 interest = futures::openInterestOf(*month, QDate(2026, 12, 31));
        if (month->code == u"HSI2701")
            EXPECT_EQ(interest, previous) << "the main code is its front month";
        else
            EXPECT_LT(interest, previous) << code;
        EXPECT_GT(interest, 0) << code;
        previous = interest;
    }
}

// The exchanges' holidays close their futures sessions: on Easter Monday a Hong Kong order that
// crosses the market rests, and fills when the next business day's session opens; Thursday's
// night session before Good Friday trades; New York closes on Good Friday only, Singapore on Good
// Friday too.
TEST_F(FuturesListingBackend, OrdersRestOverTheExchangesHolidays)
{
    ASSERT_NO_FATAL_FAILURE(startServerAt(hongKong(QDate(2027, 3, 29), 10, 30), 1, QStringLiteral("HSImain")));
    const SimSecurity* hsi = server->market().find(QStringLiteral("HSI2703"));
    const SimSecurity* es = server->market().find(QStringLiteral("ESmain"));
    const SimSecurity* nk = server->market().find(QStringLiteral("NKmain"));
    ASSERT_TRUE(hsi && es && nk);
    const QTimeZone newYork("America/New_York"), singapore("Asia/Singapore");
    const struct {
        const SimSecurity* sec;
        QDateTime at;
        futures::Session session;
    } cases[] = {
        {hsi, hongKong(QDate(2027, 3, 25), 10, 0), futures::Session::Day},
        {hsi, hongKong(QDate(2027, 3, 25), 18, 0), futures::Session::Night},
        {hsi, hongKong(QDate(2027, 3, 26), 1, 0), futures::Session::Night}, // Thursday's night session
        {hsi, hongKong(QDate(2027, 3, 26), 10, 0), futures::Session::Closed}, // Good Friday
        {hsi, hongKong(QDate(2027, 3, 26), 18, 0), futures::Session::Closed},
        {hsi, hongKong(QDate(2027, 3, 29), 10, 30), futures::Session::Closed}, // Easter Monday
        {hsi, hongKong(QDate(2027, 3, 30), 1, 0), futures::Session::Closed},
        {hsi, hongKong(QDate(2027, 3, 30), 10, 0), futures::Session::Day},
        {hsi, hongKong(QDate(2026, 12, 24), 11, 0), futures::Session::Day}, // a half day: its morning only
        {hsi, hongKong(QDate(2026, 12, 24), 14, 0), futures::Session::Closed},
        {hsi, hongKong(QDate(2026, 12, 24), 18, 0), futures::Session::Closed},
        {es, QDateTime(QDate(2027, 3, 25), QTime(10, 0), newYork), futures::Session::Day},
        {es, QDateTime(QDate(2027, 3, 26), QTime(10, 0), newYork), futures::Session::Closed}, // Good Friday
        {es, QDateTime(QDate(2027, 3, 28), QTime(19, 0), newYork), futures::Session::Day},    // Monday's evening open
        {es, QDateTime(QDate(2026, 12, 24), QTime(19, 0), newYork), futures::Session::Closed}, // Christmas's
        {nk, QDateTime(QDate(2027, 3, 26), QTime(10, 0), singapore), futures::Session::Closed},
        {nk, QDateTime(QDate(2027, 3, 29), QTime(10, 0), singapore), futures::Session::Day},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sec->code.toStdString() + " at " + c.at.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(futures::sessionAt(*c.sec, c.at, live()), c.session);
    }

    const LiveQuote* q = live()->quote(QStringLiteral("HSI2703"));
    ASSERT_TRUE(q && q->last > 0);
    QString id;
    ASSERT_TRUE(server->orders()
                    .placeFutures(QStringLiteral("80000001"),
                                  {QStringLiteral("HSI2703"), QString::number(std::floor(q->last) + 300, 'f', 0),
                                   QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("F")},
                                  {}, &id)
                    .ok());
    server->orders().match();
    ASSERT_TRUE(server->orders().find(id));
    EXPECT_EQ(server->orders().find(id)->status, QStringLiteral("2")) << "the market is closed for Easter Monday";
    live()->setTime(hongKong(QDate(2027, 3, 30), 9, 20));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            server->orders().match();
            return server->orders().find(id)->status == u"8";
        },
        qvtest::deadlineMs(5000)));
}
