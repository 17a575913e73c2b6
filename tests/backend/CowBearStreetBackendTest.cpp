// The CBBC street distribution answers: zone widths and trade dates for an underlying (10057),
// and the zones of one width and day (10058): bears above the close and bulls below it within
// 10%, contiguous zones of the asked width, quantities and their one-day changes that agree
// with the previous day's answer, and ratios that add up; unknown input gives no zones.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/warrants/CowBearStreet.h"
#include "backend/warrants/WarrantMarket.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/screener.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QHash>
#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using namespace backend;

namespace {

class CowBearStreetBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        // A Saturday. The clock is set before the market first moves, so that the days before are
        // walked the same way whatever the real time.
        ASSERT_NO_FATAL_FAILURE(
            startServerAt(QDateTime(QDate(2026, 12, 19), QTime(12, 0), QTimeZone("Asia/Hong_Kong")),
                          1, QStringLiteral("00700.HK")));
    }

    template <class Out>
    Out ask(int type, const google::protobuf::Message& payload, int* code = nullptr)
    {
        return qvtest::askQuoteHandlerAs<Out>(*server, type, payload, "w148", code);
    }
    HqStockOutstandingSpreadResponse spreads(const char* code, const char* dataType)
    {
        HqQueryOutstandingSpreadRequest req;
        req.set_securitycode(code);
        req.set_datatype(dataType);
        return ask<HqStockOutstandingSpreadResponse>(10057, req);
    }
    HqStockOutstandingDetailResponse detail(const std::string& code, const std::string& spread, const std::string& date)
    {
        HqQueryOutstandingDetailRequest req;
        req.set_securitycode(code);
        req.set_spread(spread);
        req.set_tradedate(date);
        return ask<HqStockOutstandingDetailResponse>(10058, req);
    }
};

} // namespace

TEST(CowBearStreetRules, ZoneWidthsAndTradeDates)
{
    EXPECT_EQ(warrants::zoneWidthsFor(18000), (QStringList{"100", "200", "500"}));
    EXPECT_EQ(warrants::zoneWidthsFor(368.2), (QStringList{"2", "5", "10"}));
    EXPECT_EQ(warrants::zoneWidthsFor(9.5), (QStringList{"0.05", "0.1", "0.2"}));
    // From a Saturday: Friday back to the Monday.
    EXPECT_EQ(warrants::tradeDatesUpTo(QDate(2026, 12, 19)),
              (QStringList{"20261218", "20261217", "20261216", "20261215", "20261214"}));
    // Over Christmas (a Friday) and over the Lunar New Year 2027 (Monday and Tuesday closed).
    EXPECT_EQ(warrants::tradeDatesUpTo(QDate(2026, 12, 29)),
              (QStringList{"20261229", "20261228", "20261224", "20261223", "20261222"}));
    EXPECT_EQ(warrants::tradeDatesUpTo(QDate(2027, 2, 9)),
              (QStringList{"20270205", "20270204", "20270203", "20270202", "20270201"}));
}

TEST_F(CowBearStreetBackend, ZonesOfAnIndexAndAStock)
{
    for (const char* code : {"HSI.HK", "00700.HK"}) {
        SCOPED_TRACE(code);
        const auto s = spreads(code, "");
        ASSERT_EQ(s.spread_size(), 3);
        EXPECT_EQ(s.defaultspread(), s.spread(0));
        ASSERT_EQ(s.tradedate_size(), 5);
        EXPECT_EQ(s.tradedate(0), "20261218");

        const auto d = detail(code, s.defaultspread(), s.tradedate(0));
        const double width = std::stod(s.defaultspread());
        const double close = std::stod(d.closeprice());
        EXPECT_EQ(d.sdate(), "2026/12/18");
        ASSERT_GT(d.beardata_size(), 3);
        ASSERT_GT(d.bulldata_size(), 3);
        // Bears from the highest zone down towards the one holding the close, bulls from there
        // down; each zone one width, next to the one before, all within 10% of the close. Each
        // group's zone nearest the close holds contracts (the page opens on the bulls' first
        // one): the empty zones between the close and the street are left out.
        const double closeZone = std::floor(close / width + 1e-9) * width;
        EXPECT_GE(std::stod(d.beardata(d.beardata_size() - 1).from()), closeZone - 1e-6);
        EXPECT_LE(std::stod(d.bulldata(0).from()), close > closeZone + 1e-9 ? closeZone + 1e-6 : closeZone - width + 1e-6);
        EXPECT_GT(std::stoll(d.beardata(d.beardata_size() - 1).num()), 0);
        EXPECT_GT(std::stoll(d.bulldata(0).num()), 0);
        double previousFrom = 1e18;
        for (const auto& z : d.beardata()) {
            const double from = std::stod(z.from());
            EXPECT_GT(from + width, close);
            EXPECT_LE(from + width, close * 1.1 + 1e-6);
            if (previousFrom < 1e18)
                EXPECT_NEAR(previousFrom - from, width, 1e-6);
            EXPECT_LT(std::stod(z.to()), from + width);
            previousFrom = from;
        }
        previousFrom = 1e18;
        for (const auto& z : d.bulldata()) {
            const double from = std::stod(z.from());
            EXPECT_LT(from, close);
            EXPECT_GE(from, close * 0.9 - 1e-6);
            if (previousFrom < 1e18)
                EXPECT_NEAR(previousFrom - from, width, 1e-6);
            previousFrom = from;
        }
        // Quantities are whole, positive, and the ratios add up to 100.
        double bulls = 0, bears = 0;
        for (const auto& z : d.bulldata())
            bulls += std::stoll(z.num());
        for (const auto& z : d.beardata())
            bears += std::stoll(z.num());
        EXPECT_GT(bulls, 0);
        EXPECT_GT(bears, 0);
        EXPECT_NEAR(std::stod(d.bullratio()), bulls / (bulls + bears) * 100, 0.01);
        EXPECT_NEAR(std::stod(d.bullratio()) + std::stod(d.bearratio()), 100, 1e-9);

        // The day's change is the difference to the previous trade day's answer, zone by zone
        // (the zones both days' answers show: each lies around its own day's close).
        const auto before = detail(code, s.defaultspread(), s.tradedate(1));
        int compared = 0;
        for (const auto& z : d.beardata())
            for (const auto& b : before.beardata())
                if (b.from() == z.from() && b.to() == z.to()) {
                    EXPECT_EQ(std::stoll(z.changenum()), std::stoll(z.num()) - std::stoll(b.num())) << z.from();
                    ++compared;
                }
        EXPECT_GT(compared, 0);
        // The same question gives the same answer.
        EXPECT_EQ(detail(code, s.defaultspread(), s.tradedate(0)).SerializeAsString(), d.SerializeAsString());
    }
}

// Each past day's street lies around that day's own close (the day K-line's), not the newest.
TEST_F(CowBearStreetBackend, APastDaysStreetIsThatDays)
{
    const PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    for (const char* code : {"HSI.HK", "00700.HK"}) {
        SCOPED_TRACE(code);
        const SimSecurity* under = server->market().find(QString::fromLatin1(code));
        ASSERT_TRUE(under);
        QHash<QString, double> closes;
        for (const HistoryBar& bar : history.closingBars(*under))
            closes.insert(bar.date.toString(QStringLiteral("yyyyMMdd")), bar.close);
        const auto s = spreads(code, "");
        ASSERT_EQ(s.tradedate_size(), 5);
        const double width = std::stod(s.defaultspread());
        QSet<std::string> shown;
        int zoned = 0;
        for (int i = 0; i < s.tradedate_size(); ++i) {
            SCOPED_TRACE(s.tradedate(i));
            const QString date = QString::fromStdString(s.tradedate(i));
            ASSERT_TRUE(closes.contains(date));
            const auto d = detail(code, s.defaultspread(), s.tradedate(i));
            const double close = closes.value(date);
            const QString expected = std::string(code) == "HSI.HK" ? QString::number(close, 'f', 2)
                                                                   : LiveMarket::priceText(close, 0);
            EXPECT_EQ(d.closeprice(), expected.toStdString());
            // The zones lie about the day's close: the lowest bear zone ends above it, within 10%,
            // and the first bull zone begins below it (a group without contracts that day has no
            // zones).
            if (d.beardata_size() > 0) {
                const auto& low = d.beardata(d.beardata_size() - 1);
                EXPECT_GT(std::stod(low.from()) + width, close - 1e-9);
                EXPECT_LE(std::stod(low.from()) + width, close * 1.1 + 1e-6);
            }
            if (d.bulldata_size() > 0) {
                EXPECT_LT(std::stod(d.bulldata(0).from()), close);
                EXPECT_GE(std::stod(d.bulldata(0).from()), close * 0.9 - 1e-6);
            }
            zoned += d.beardata_size() > 0 && d.bulldata_size() > 0;
            shown.insert(d.closeprice());
        }
        EXPECT_GT(shown.size(), 1) << "five days at one close";
        EXPECT_GT(zoned, 0) << "no day with both groups";
    }
}

TEST_F(CowBearStreetBackend, UnknownInputGivesNoZones)
{
    EXPECT_EQ(spreads("NOPE.HK", "").spread_size(), 0);
    EXPECT_EQ(spreads("NOPE.HK", "").tradedate_size(), 0);
    struct Case {
        const char* code;
        const char* spread;
        const char* date;
    } cases[] = {{"NOPE.HK", "100", "20261218"}, {"HSI.HK", "----/--/--", "20261218"}, {"HSI.HK", "100", "----/--/--"},
                 {"HSI.HK", "-5", "20261218"}, {"AAPL", "1", "20261218"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.spread << " " << c.date);
        int code = -1;
        HqQueryOutstandingDetailRequest req;
        req.set_securitycode(c.code);
        req.set_spread(c.spread);
        req.set_tradedate(c.date);
        const auto d = ask<HqStockOutstandingDetailResponse>(10058, req, &code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(d.beardata_size() + d.bulldata_size(), 0);
        EXPECT_EQ(d.bullratio(), "0");
    }
    // A request of another kind is refused.
    int code = 0;
    ask<HqStockOutstandingDetailResponse>(10058, HqQueryOutstandingSpreadRequest(), &code);
    EXPECT_NE(code, 0);
}

TEST_F(CowBearStreetBackend, WhileTheDayTradesTheNewestStreetIsYesterdaysAtItsClose)
{
    // Tuesday 10:30 in Hong Kong: the day's session runs, its street is not counted yet.
    live()->setTime(QDateTime(QDate(2026, 12, 29), QTime(10, 30), QTimeZone("Asia/Hong_Kong")));
    const auto s = spreads("00700.HK", "");
    ASSERT_EQ(s.tradedate_size(), 5);
    EXPECT_EQ(s.tradedate(0), "20261228");
    const auto d = detail("00700.HK", s.defaultspread(), s.tradedate(0));
    EXPECT_EQ(d.sdate(), "2026/12/28");
    const LiveQuote* q = live()->quote(QStringLiteral("00700.HK"));
    ASSERT_TRUE(q);
    EXPECT_EQ(d.closeprice(), LiveMarket::priceText(q->preClose, 0).toStdString());
    // An index's close in points of two decimals.
    const auto hsi = spreads("HSI.HK", "");
    ASSERT_GT(hsi.tradedate_size(), 0);
    const std::string hsiClose = detail("HSI.HK", hsi.defaultspread(), hsi.tradedate(0)).closeprice();
    ASSERT_NE(hsiClose.find('.'), std::string::npos);
    EXPECT_EQ(hsiClose.size() - hsiClose.find('.'), 3u) << hsiClose;

    // After the close the day is counted at its last price.
    live()->setTime(QDateTime(QDate(2026, 12, 29), QTime(16, 30), QTimeZone("Asia/Hong_Kong")));
    const auto after = spreads("00700.HK", "");
    ASSERT_GT(after.tradedate_size(), 0);
    EXPECT_EQ(after.tradedate(0), "20261229");
    const auto closed = detail("00700.HK", after.defaultspread(), after.tradedate(0));
    EXPECT_EQ(closed.closeprice(), LiveMarket::priceText(live()->quote(QStringLiteral("00700.HK"))->last, 0).toStdString());
}

// A zone's quantity is that of the contracts the zone's list shows: the page lists a zone by the
// screener's conditions (its kind, its call price from the zone's lower bound to its shown upper
// one), and a zone with a quantity lists contracts, each with its call price inside the zone,
// while a zone that lists nothing holds nothing.
TEST_F(CowBearStreetBackend, AZoneHoldsTheContractsItsListShows)
{
    warrants::WarrantMarket* market = warrants::WarrantMarket::of(*server);
    ASSERT_NE(market, nullptr);
    for (const char* code : {"HSI.HK", "00700.HK"}) {
        SCOPED_TRACE(code);
        QHash<QString, double> callPrices;
        for (const warrants::WarrantMarket::Row& r : market->rowsOf(QString::fromLatin1(code)))
            callPrices.insert(r.security->code, r.terms.callPrice);
        const auto s = spreads(code, "");
        ASSERT_GT(s.tradedate_size(), 0);
        const auto d = detail(code, s.defaultspread(), s.tradedate(0));
        int listedZones = 0;
        const auto check = [&](const HqOutstandingDetailVO& z, const char* kind) {
            SCOPED_TRACE(z.from() + "~" + z.to());
            HqWarrantsPickerQueryListRequest req;
            req.set_securitycode(code);
            HqPickerConditionVo type;
            type.set_key("warrantTypeList");
            type.set_pickfieldtype("2");
            type.add_value(kind);
            HqPickerConditionVo status;
            status.set_key("securityStatus");
            status.set_pickfieldtype("1");
            HqPickerConditionVo price;
            price.set_key("recoveryPrice");
            price.set_pickfieldtype("6");
            price.set_minval(z.from());
            price.set_maxval(z.to());
            *req.add_condition() = type;
            *req.add_condition() = status;
            *req.add_condition() = price;
            req.set_orderby("volume");
            req.set_order("DESC");
            const auto listed = ask<HqWarrantsPickerQueryListResponse>(10056, req);
            const qint64 num = std::stoll(z.num());
            EXPECT_EQ(num > 0, listed.stockcode_size() > 0) << "quantity " << num;
            for (const auto& c : listed.stockcode()) {
                const double call = callPrices.value(QString::fromStdString(c.securitycode()), -1);
                EXPECT_GE(call, std::stod(z.from())) << c.securitycode();
                EXPECT_LE(call, std::stod(z.to())) << c.securitycode();
            }
            listedZones += listed.stockcode_size() > 0;
        };
        for (const auto& z : d.beardata())
            check(z, "4");
        for (const auto& z : d.bulldata())
            check(z, "3");
        EXPECT_GT(listedZones, 1);
    }
}

// A contract counts what the market held of it at the day's close: the day's trading moves part
// of the issuer's stock to the market (outstandingAfter of the day's volume, the volume of the
// contract's day K-line; the quotes' day its quote's), so the street and its one-day changes move
// from day to day with the contracts' trading, not only when one lists.
TEST_F(CowBearStreetBackend, EachDaysStreetHoldsWhatThatDaysTradingLeft)
{
    warrants::WarrantMarket* market = warrants::WarrantMarket::of(*server);
    ASSERT_NE(market, nullptr);
    const PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    for (const char* code : {"HSI.HK", "00700.HK"}) {
        SCOPED_TRACE(code);
        const bool index = std::string(code) == "HSI.HK";
        const QList<warrants::WarrantMarket::Row> rows = market->rowsOf(QString::fromLatin1(code));
        QHash<QString, QHash<QDate, qint64>> volumes;
        for (const warrants::WarrantMarket::Row& r : rows)
            for (const HistoryBar& bar : history.closingBars(*r.security))
                volumes[r.security->code].insert(bar.date, bar.volume);
        // The quantity of a zone on a day, worked from the contracts themselves.
        const auto held = [&](bool bears, double from, double to, QDate day) {
            double sum = 0;
            for (const warrants::WarrantMarket::Row& r : rows) {
                if (r.terms.kind != (bears ? warrants::Kind::Bear : warrants::Kind::Bull) || r.status != u"0"
                    || r.terms.callPrice < from || r.terms.callPrice >= to || r.terms.ratio <= 0
                    || (r.listed.isValid() && r.listed > day))
                    continue;
                const qint64 volume = day >= r.today ? r.volume : volumes.value(r.security->code).value(day, 0);
                const double warrantsHeld = double(r.terms.issueSize) * warrants::outstandingAfter(r.terms, volume) / 100.0;
                sum += index ? warrantsHeld / r.terms.ratio / 50.0 : warrantsHeld / r.terms.ratio / 1000.0;
            }
            return std::llround(sum);
        };
        const auto s = spreads(code, "");
        ASSERT_EQ(s.tradedate_size(), 5);
        const double width = std::stod(s.defaultspread());
        int zones = 0, moved = 0;
        for (int i = 0; i + 1 < s.tradedate_size(); ++i) {
            const QDate day = QDate::fromString(QString::fromStdString(s.tradedate(i)), QStringLiteral("yyyyMMdd"));
            const QDate before = QDate::fromString(QString::fromStdString(s.tradedate(i + 1)), QStringLiteral("yyyyMMdd"));
            SCOPED_TRACE(s.tradedate(i));
            const auto d = detail(code, s.defaultspread(), s.tradedate(i));
            const auto check = [&](const HqOutstandingDetailVO& z, bool bears) {
                SCOPED_TRACE(z.from() + "~" + z.to());
                const double from = std::stod(z.from());
                const qint64 now = held(bears, from, from + width, day);
                EXPECT_EQ(std::stoll(z.num()), now);
                EXPECT_EQ(std::stoll(z.changenum()), now - held(bears, from, from + width, before));
                if (now > 0) {
                    ++zones;
                    moved += std::stoll(z.changenum()) != 0;
                }
            };
            for (const auto& z : d.beardata())
                check(z, true);
            for (const auto& z : d.bulldata())
                check(z, false);
        }
        ASSERT_GT(zones, 4);
        EXPECT_GT(moved * 2, zones) << moved << " of " << zones << " zones changed";
    }
}
