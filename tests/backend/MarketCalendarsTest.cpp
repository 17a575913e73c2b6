// The exchanges' calendars as the back end counts business days by them, and what the live
// market works out of them (its sessions on a holiday).
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using backend::LiveMarket;
using backend::LiveSession;
using Calendars = QHash<QString, QList<QPair<QString, QString>>>;
namespace calendars = backend::marketcalendars;

Calendars shippedCalendars()
{
    Calendars lists;
    QFile file(qvtest::backendDataDir() + QStringLiteral("/calendars.json"));
    if (!file.open(QIODevice::ReadOnly))
        return lists;
    const QJsonObject all = QJsonDocument::fromJson(file.readAll()).object().value(u"calendars").toObject();
    for (auto it = all.begin(); it != all.end(); ++it)
        for (const QJsonValue& v : it.value().toArray())
            if (const QJsonArray pair = v.toArray(); pair.size() == 2)
                lists[it.key()].append({pair.at(0).toString(), pair.at(1).toString()});
    return lists;
}

// Puts the shipped calendars back in force when a test ends (the others of the program count on them).
struct ShippedCalendarsAfter {
    ~ShippedCalendarsAfter() { calendars::install(shippedCalendars()); }
};

TEST(MarketCalendars, ReadsEightDigitDaysAndSkipsWhatIsNoDay)
{
    ShippedCalendarsAfter restore;
    // A calendar of a week in January 2027 (Monday 4th to Friday 8th): the days listed trade,
    // the weekdays between them that are not listed do not; entries that are no day are left out.
    const QList<QPair<QString, QString>> days = {
        {QStringLiteral("20270104"), QStringLiteral("1")}, {QStringLiteral("2027-01-05"), QStringLiteral("1")},
        {QStringLiteral("20270230"), QStringLiteral("1")}, {QStringLiteral("2027010"), QStringLiteral("1")},
        {QStringLiteral("2027010\uff15"), QStringLiteral("1")}, // a full-width digit
        {QStringLiteral("+2027010"), QStringLiteral("1")},      {QStringLiteral("20270107"), QStringLiteral("0")},
        {QStringLiteral("20270108"), QStringLiteral("1")},
    };
    calendars::install({{QStringLiteral("T"), days}});
    const struct {
        QDate day;
        bool business, half;
    } cases[] = {
        {QDate(2027, 1, 4), true, false},  {QDate(2027, 1, 5), false, false}, {QDate(2027, 1, 6), false, false},
        {QDate(2027, 1, 7), true, true},   {QDate(2027, 1, 8), true, false},
        {QDate(2027, 1, 9), false, false}, // a Saturday
        {QDate(2027, 1, 11), true, false}, // a weekday past the calendar's days
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calendars::isBusinessDay(QStringLiteral("T"), c.day), c.business) << c.day.toString().toStdString();
        EXPECT_EQ(calendars::isHalfDay(QStringLiteral("T"), c.day), c.half) << c.day.toString().toStdString();
    }
    EXPECT_EQ(calendars::unusualDays(QStringLiteral("T")), (QList<QDate>{QDate(2027, 1, 5), QDate(2027, 1, 6), QDate(2027, 1, 7)}));
}

TEST(MarketCalendars, ALiveMarketMadeAfterOtherCalendarsCameIntoForceKeepsTheirHolidays)
{
    ShippedCalendarsAfter restore;
    const Calendars shipped = shippedCalendars();
    ASSERT_TRUE(shipped.contains(QStringLiteral("10000")));
    calendars::install(shipped);
    const quint64 before = calendars::generation();
    calendars::install(shipped); // the same days again
    EXPECT_EQ(calendars::generation(), before);

    backend::SimulatedMarket universe;
    const QDateTime morning(QDate(2026, 12, 29), QTime(10, 30), QTimeZone("Asia/Hong_Kong"));
    EXPECT_EQ(LiveMarket(universe).sessionOf(0, morning), LiveSession::Regular);

    // Tuesday 29 December 2026 made a Hong Kong holiday, then a trading day again.
    Calendars holiday = shipped;
    QList<QPair<QString, QString>>& hk = holiday[QStringLiteral("10000")];
    hk.erase(std::remove_if(hk.begin(), hk.end(), [](const auto& day) { return day.first == u"20261229"; }), hk.end());
    calendars::install(holiday);
    EXPECT_NE(calendars::generation(), before);
    EXPECT_EQ(LiveMarket(universe).sessionOf(0, morning), LiveSession::Closed);
    calendars::install(shipped);
    EXPECT_EQ(LiveMarket(universe).sessionOf(0, morning), LiveSession::Regular);
}

// The calendars outlive everything made while the program runs: the live market's clock tables may
// still be in the making, on a thread of their own, as the program ends, and that thread is joined
// only then. Each case is a program of its own (its first reading of the calendars the one there).
TEST(MarketCalendarsDeathTest, StillReadableWhileTheProgramEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An object made before the first reading and gone after everything made since reads them
    // as it goes.
    struct ReadsTheCalendarsAsItGoes {
        ~ReadsTheCalendarsAsItGoes()
        {
            if (!calendars::isBusinessDay(QStringLiteral("10000"), QDate(2026, 12, 29))
                || calendars::isBusinessDay(QStringLiteral("10000"), QDate(2026, 12, 25)))
                std::_Exit(3);
        }
    };
    EXPECT_EXIT(
        {
            static const ReadsTheCalendarsAsItGoes reader;
            (void)calendars::generation();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // A live market made and the program ended at once: its clock's tables are still being made.
    EXPECT_EXIT(
        {
            static backend::SimulatedMarket universe;
            static LiveMarket live(universe);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
