// The warrant and CBBC market: one kind per data type and name, figures that agree with each
// other, a screening whose order is the order of the records' own figures, a CBBC that is called
// when its underlying reaches the call price, and plans saved over the platform connection.
#include "backend/BackendServer.h"
#include "backend/market/BasicQuoteFields.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/member/RankingLists.h"
#include "backend/member/StockPickPlans.h"
#include "backend/warrants/WarrantMarket.h"
#include "backend/warrants/WarrantTerms.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/screener.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <cmath>

using namespace backend;

namespace {

// Starts a back end on a fixed Hong Kong clock for each test and asks it through its request
// handlers. Most tests chain two helpers: screen() turns an underlying and conditions into codes
// in the answer's order, and records() turns those codes into full figures. The helpers keep
// nothing between calls, so what one test changes is the server's own state, its clock and prices,
// moved through live().
class WarrantMarketBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        // A Saturday: nothing trades unless a test makes it.
        // The clock is set before the market first moves, so that the days before are walked the same
        // way whatever the real time.
        ASSERT_NO_FATAL_FAILURE(
            startServerAt(QDateTime(QDate(2026, 12, 19), QTime(12, 0), QTimeZone("Asia/Hong_Kong")),
                          1, QStringLiteral("00700.HK")));
    }


    // The default sid "w148" is the one the plans test opens a member session for, so requests
    // without an explicit sid there act as that member. When code is given, the handler's result
    // code is written to it, and a test can then expect a refusal.
    template <class Out>
    Out ask(int type, const google::protobuf::Message& payload, int* code = nullptr, const char* sid = "w148")
    {
        return qvtest::askQuoteHandlerAs<Out>(*server, type, payload, sid, code);
    }

    // Request 71 takes its codes as JSON text inside a string field, one object per code, with
    // dataType left empty. Callers compare the result by position or by size with the codes they
    // passed, so they rely on one row per code in the order asked.
    QList<HqWarrantDataVO> records(const QStringList& codes)
    {
        QJsonArray list;
        for (const QString& c : codes)
            list.append(QJsonObject{{QStringLiteral("securityCode"), c}, {QStringLiteral("dataType"), QString()}});
        HqRealTimeRefreshWarrantsRequest req;
        req.set_securitycodes(QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString());
        req.set_lang("zh_CN");
        const auto out = ask<HqWarrantDataResponse>(71, req);
        return {out.data().begin(), out.data().end()};
    }

    // Bounds travel as text, and an empty one leaves that side open. The unit scales the bounds:
    // min "0", max "0.0001" and unit "10000" means at most 0.0001 x 10000 = 1. The texts are
    // copied into the message, so callers may pass pointers into temporaries.
    static HqPickerConditionVo condition(const char* key, QStringList values, const char* min = "", const char* max = "",
                                         const char* unit = "")
    {
        HqPickerConditionVo c;
        c.set_key(key);
        for (const QString& v : values)
            c.add_value(v.toStdString());
        c.set_minval(min);
        c.set_maxval(max);
        c.set_unitval(unit);
        return c;
    }

    // Returns the codes exactly as the answer orders them, which the sorting and paging checks
    // depend on. Empty orderBy, offset and limit are still sent, as empty strings. An empty
    // underlying asks across all of them.
    QStringList screen(const char* underlying, const QList<HqPickerConditionVo>& conditions, const char* orderBy = "",
                       const char* order = "DESC", const char* offset = "", const char* limit = "")
    {
        HqWarrantsPickerQueryListRequest req;
        req.set_securitycode(underlying);
        for (const auto& c : conditions)
            *req.add_condition() = c;
        req.set_orderby(orderBy);
        req.set_order(order);
        req.set_offset(offset);
        req.set_limit(limit);
        const auto out = ask<HqWarrantsPickerQueryListResponse>(10056, req);
        QStringList codes;
        for (const auto& c : out.stockcode())
            codes << QString::fromStdString(c.securitycode());
        return codes;
    }

    static double num(const std::string& s) { return QString::fromStdString(s).toDouble(); }
};

// The share of an issue the market holds starts at the part placed at listing, grows with the
// day's trading and never reaches the whole issue, however much of it changes hands.
TEST(WarrantFigures, TheMarketsShareGrowsWithTradingAndStaysShortOfTheWholeIssue)
{
    // These terms stay fixed through the test; only the placed part and the traded quantity vary.
    // No server is needed, because figuresOf() is called directly with terms and a hand-made
    // market.
    warrants::Terms t;
    t.kind = warrants::Kind::Call;
    t.strike = 300;
    t.ratio = 10;
    t.volatility = 0.3;
    t.issueSize = 50'000'000;
    const QDate today(2026, 12, 16);
    t.expiry = today.addDays(120);
    const double issue = double(t.issueSize);
    for (const double base : {0.02, 0.3, 0.57}) {
        t.outstandingBase = base;
        // Below any possible share, so the first figure of each base passes the strictly greater
        // check and becomes the floor for the next one.
        double before = -1;
        for (const double turned : {0.0, 0.1, 1.0, 3.0, 10.0, 100.0}) {
            SCOPED_TRACE(testing::Message() << "placed " << base << ", traded " << turned << " x the issue");
            // The traded quantity needs 64 bits: 100 times an issue of 50,000,000 is
            // 5,000,000,000, beyond a 32-bit integer.
            const warrants::Market m{0.2, 300, qint64(issue * turned), today};
            // The share is a percentage while the base is a fraction: with 0.3 placed and nothing
            // traded it must read 30.
            const double share = warrants::figuresOf(t, m).outstanding;
            if (turned == 0)
                EXPECT_NEAR(share, base * 100, 1e-9);
            // Strict growth and the limit below pull against each other. A share that simply
            // stopped at a cap would fail here at the largest turnovers, and one that crept to
            // 99.996 would fail below, because two decimals turn it into 100.00.
            EXPECT_GT(share, before);
            // As the quote writes it, to two decimals.
            EXPECT_LT(QString::number(share, 'f', 2).toDouble(), 100.0);
            before = share;
        }
    }
}

// Derives the expected type from the English name alone and compares it with the file's dataType,
// then asks the server for the same codes and checks that its kinds fit those types. A new entry
// in the universe file has to follow the naming read here, or the test fails on its code.
TEST_F(WarrantMarketBackend, EveryDerivativeCarriesTheTypeItsNameSays)
{
    // Read from the universe file itself, as the terminal's master gets it.
    QFile f(qvtest::backendDataDir() + QStringLiteral("/securities.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A file that does not parse, or has no "securities" array, gives an empty array here and not
    // an error. The count after the loop is what turns that into a failure.
    const QJsonArray all = QJsonDocument::fromJson(f.readAll()).object().value(u"securities").toArray();
    int seen = 0;
    QStringList codes;
    for (const QJsonValue& v : all) {
        const QJsonObject s = v.toObject();
        // The kind sits in the last word of the name: one starting with BULL or BEAR is a CBBC,
        // and a bare "A" counts as inline only if INLINE also appears in the name. Everything else
        // that passed the filter must be a call or put.
        const QString last = s.value(u"nameEn").toString().split(u' ').last();
        const QString type = s.value(u"dataType").toString();
        // Hong Kong securities that follow an underlying.
        if (s.value(u"market").toInt() != 0 || s.value(u"other0").toString().isEmpty()
            || !QRegularExpression(QStringLiteral("^\\d{5}\\.HK$")).match(s.value(u"code").toString()).hasMatch())
            continue;
        SCOPED_TRACE(s.value(u"code").toString().toStdString());
        if (last.startsWith(u"BULL") || last.startsWith(u"BEAR"))
            EXPECT_EQ(type, u"10004") << "a CBBC";
        else if (last == u"A" && s.value(u"nameEn").toString().contains(u"INLINE"))
            EXPECT_EQ(type, u"10016") << "an inline warrant";
        else
            EXPECT_EQ(type, u"10003") << "a call or put warrant";
        codes << s.value(u"code").toString();
        ++seen;
    }
    // Without this floor, a filter that matched nothing would let the whole test pass with no
    // security checked.
    ASSERT_GT(seen, 40);
    // The records say the same kind: "1"/"2" for 10003, "3"/"4" for 10004, "5" for 10016.
    for (const HqWarrantDataVO& r : records(codes)) {
        SCOPED_TRACE(r.securitycode());
        const QString kind = QString::fromStdString(r.warranttype());
        if (r.datatype() == "10003")
            EXPECT_TRUE(kind == u"1" || kind == u"2");
        else if (r.datatype() == "10004")
            EXPECT_TRUE(kind == u"3" || kind == u"4");
        else
            EXPECT_EQ(kind, u"5");
    }
    EXPECT_EQ(records(codes).size(), codes.size()) << "71 answers for every derivative";
}

TEST_F(WarrantMarketBackend, FiguresAgreeWithEachOtherAndWithTheTerms)
{
    // No conditions means every derivative of the underlying, so all kinds go through the loop and
    // the branches below sort them out.
    const QStringList codes = screen("00700.HK", {});
    ASSERT_GT(codes.size(), 10);
    const QList<HqWarrantDataVO> rows = records(codes);
    ASSERT_EQ(rows.size(), codes.size());
    int warrants = 0, cbbcs = 0;
    for (const HqWarrantDataVO& r : rows) {
        SCOPED_TRACE(r.securitycode());
        const double under = num(r.relatedlastprice());
        // Guards the gearing and call price checks, which would mean nothing against an underlying
        // price of 0 from a missing field.
        ASSERT_GT(under, 0);
        EXPECT_EQ(r.relatedsecuritycode(), "00700.HK");
        EXPECT_FALSE(r.duedate().empty());
        EXPECT_FALSE(r.issuer().empty());
        // Kind 5 stops here, since the rest needs one strike and an up or down side. The tolerance
        // of the next check grows with the gearing, because the rounding error in delta is
        // multiplied by it: at a gearing of 10 it allows 0.006 + 0.006 = 0.012.
        if (r.warranttype() == "5")
            continue;
        // Effective leverage = delta x gearing (both as sent, to their rounding).
        EXPECT_NEAR(num(r.leverage()), num(r.delta()) * num(r.leverageratio()),
                    0.006 + 0.0006 * std::abs(num(r.leverageratio())));
        const double strike = num(r.strikeprice()), ratio = num(r.exchangerate()), last = num(r.lastprice());
        ASSERT_GT(strike, 0);
        ASSERT_GT(ratio, 0);
        // Gearing is the underlying's price over the cost of exposure to one share. With the
        // underlying at 600, a last price of 0.5 and a ratio of 100, that is 600 / 50 = 12. The
        // tolerance is one percent of the figure, as the last price used here is itself rounded.
        EXPECT_NEAR(num(r.leverageratio()), under / (last * ratio), 0.01 * num(r.leverageratio()));
        // Kinds 1 and 3 gain when the underlying rises, 2 and 4 when it falls. This one flag
        // decides the side of the break-even, the sign of delta and the order of strike, call
        // price and underlying below.
        const bool up = r.warranttype() == "1" || r.warranttype() == "3";
        // The holder must win back what was paid per share, last x ratio. At a strike of 500 and
        // 50 paid, the break-even is 550 on the up side and 450 on the down side.
        EXPECT_NEAR(num(r.breakevenpoint()), up ? strike + last * ratio : strike - last * ratio, 0.06);
        if (r.datatype() == "10003") {
            ++warrants;
            // Priced with the issuer's volatility at the close: the implied one is near it.
            EXPECT_GT(num(r.impliedvolatili()), 10);
            EXPECT_LT(num(r.impliedvolatili()), 120);
            EXPECT_EQ(num(r.delta()) > 0, up);
            EXPECT_LT(std::abs(num(r.delta())), 1.0);
            EXPECT_TRUE(r.recoveryprice().empty());
        } else {
            ++cbbcs;
            // A CBBC moves one for one with its underlying, so delta is compared exactly and not
            // within a tolerance; its leverage then equals its gearing up to the sign.
            EXPECT_EQ(num(r.delta()), up ? 1.0 : -1.0);
            const double call = num(r.recoveryprice());
            // The call price lies between the strike and the underlying.
            EXPECT_TRUE(up ? (strike < call && call < under) : (under < call && call < strike));
            EXPECT_GT(num(r.recoverypricerate()), 0);
            EXPECT_TRUE(r.impliedvolatili().empty());
        }
    }
    // The figures in each branch are only proved if rows of that kind turned up, so both counts
    // have a floor.
    EXPECT_GT(warrants, 4);
    EXPECT_GT(cbbcs, 2);
}

// A derivative trades from its listing day on: its day bars start on the first trading day from
// then, and one listed today has no past (the list's "listed today" and the chart agree).
TEST_F(WarrantMarketBackend, ADerivativesHistoryStartsOnItsListingDay)
{
    // Built on the server's own live market and entitlements, so the bars are the ones a chart
    // request would be limited to as well.
    PriceHistory h(*live(), tradequotes::entitlementsOf(*server));
    int listedToday = 0, derivatives = 0;
    for (const SimSecurity& s : server->market().securities()) {
        if (!warrants::isHkDerivative(s))
            continue;
        SCOPED_TRACE(s.code.toStdString());
        ++derivatives;
        const QDate today = h.today(s);
        // listedDaysAgo() is counted in calendar days here, so the listing date can fall on a day
        // without trading. The first bar is then later than the listing, which is why the check
        // further down looks up the next trading day.
        const QDate listed = today.addDays(-warrants::listedDaysAgo(s));
        const QList<HistoryBar> bars = h.dayBars(s);
        QList<QDate> past;
        // Today's own bar is left out, because a derivative listed today may already have one;
        // only earlier bars would contradict its listing.
        for (const HistoryBar& b : bars)
            if (b.date < today)
                past << b.date;
        if (listed == today) {
            ++listedToday;
            // past.first() is evaluated only when the expectation fails, that is when the list has
            // an entry, so the message never reads from an empty list.
            EXPECT_TRUE(past.isEmpty()) << past.first().toString(Qt::ISODate).toStdString();
            continue;
        }
        ASSERT_FALSE(past.isEmpty());
        EXPECT_GE(past.first(), listed);
        // The first bar is the first trading day from the listing on: no trading day between.
        const QList<QDate> days = h.pastTradingDays(s, 200);
        const auto first = std::lower_bound(days.begin(), days.end(), listed);
        ASSERT_NE(first, days.end());
        EXPECT_EQ(past.first(), *first);
    }
    // Both floors matter: the second shows that the branch for a listing of today, which skips the
    // remaining checks, really ran.
    EXPECT_GT(derivatives, 30);
    EXPECT_GT(listedToday, 0);
}

TEST_F(WarrantMarketBackend, ScreeningOrderIsTheOrderOfTheRecordsFigures)
{
    const QList<HqPickerConditionVo> calls{condition("warrantTypeList", {"1"})};
    for (const char* key : {"leverage", "impliedVolatili", "premium", "lastPrice"}) {
        for (const char* order : {"DESC", "ASC"}) {
            SCOPED_TRACE(std::string(key) + " " + order);
            const QStringList codes = screen("00700.HK", calls, key, order);
            ASSERT_GT(codes.size(), 2);
            QList<HqWarrantDataVO> rows = records(codes);
            // The sort key doubles as the field name in the record, so one lookup by name serves
            // all four keys. A key added to the list must be spelled exactly like a string field
            // of HqWarrantDataVO, since the reader below uses the descriptor without a null check.
            const google::protobuf::FieldDescriptor* field = HqWarrantDataVO::descriptor()->FindFieldByName(key);
            const auto value = [&](const HqWarrantDataVO& r) { return num(r.GetReflection()->GetString(r, field)); };
            for (const auto& r : rows)
                EXPECT_EQ(r.warranttype(), "1");
            // The comparison is strict in both directions, so neighbours with equal figures count
            // as sorted; the order among ties is left open. It works on the rounded texts of the
            // records, the same figures a user sees.
            EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
                return std::string(order) == "ASC" ? value(a) < value(b) : value(a) > value(b);
            }));
            // Pages are slices of the whole order.
            EXPECT_EQ(screen("00700.HK", calls, key, order, "1", "2"), codes.mid(1, 2));
        }
    }
    // An offset beyond the last match gives an empty page, not the last page again.
    EXPECT_TRUE(screen("00700.HK", calls, "leverage", "DESC", "100", "5").isEmpty());
}

// Each condition is worked out twice: by the screener, and by a plain predicate over the records
// of the unfiltered list. The two sets of codes must be equal, so both a wrongly kept and a
// wrongly dropped row fail.
TEST_F(WarrantMarketBackend, EveryConditionOfTheMenuRestricts)
{
    const QStringList all = screen("00700.HK", {});
    const QList<HqWarrantDataVO> rows = records(all);
    // Sorted by code, because the cases compare which rows match and not their order; the
    // screener's answer goes through sorted() for the same reason.
    const auto matching = [&](auto pred) {
        QStringList out;
        for (const auto& r : rows)
            if (pred(r))
                out << QString::fromStdString(r.securitycode());
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto sorted = [](QStringList l) {
        std::sort(l.begin(), l.end());
        return l;
    };
    // Issuer and expiry come from the first row, so these two cases have at least one match
    // whatever the universe holds.
    const QString issuer = QString::fromStdString(rows.first().issuer());
    const QDate expiry = QDate::fromString(QString::fromStdString(rows.first().ltradedate()), QStringLiteral("yyyyMMdd"));
    struct Case {
        const char* what;
        QList<HqPickerConditionVo> conditions;
        std::function<bool(const HqWarrantDataVO&)> expected;
    };
    // The lambdas hold issuer and expiry by reference and run only in the loop below. Both ends of
    // a range are included: a gearing of exactly 5 or 12 matches, and so does the expiry day
    // itself. A lower bound on the call price drops every row that has none.
    const Case cases[] = {
        {"bulls and bears", {condition("warrantTypeList", {"3", "4"})},
         [](const auto& r) { return r.warranttype() == "3" || r.warranttype() == "4"; }},
        {"one issuer", {condition("issuers", {issuer})}, [&](const auto& r) { return r.issuer() == issuer.toStdString(); }},
        {"status all", {condition("securityStatus", {})}, [](const auto&) { return true; }},
        {"volume in ten-thousands", {condition("volume", {}, "0", "0.0001", "10000")},
         [](const auto& r) { return num(r.volume()) <= 1; }},
        {"gearing 5 to 12", {condition("leverageRatio", {}, "5", "12")},
         [](const auto& r) { return num(r.leverageratio()) >= 5 && num(r.leverageratio()) <= 12; }},
        {"call price range needs a CBBC", {condition("recoveryPrice", {}, "1", "")},
         [](const auto& r) { return !r.recoveryprice().empty(); }},
        {"open range restricts nothing", {condition("premium", {}, "", "")}, [](const auto&) { return true; }},
        {"expiry up to the first's", {condition("dueDate", {}, "", expiry.toString(QStringLiteral("yyyyMMdd")).toLatin1().constData())},
         [&](const auto& r) {
             return QDate::fromString(QString::fromStdString(r.ltradedate()), QStringLiteral("yyyyMMdd")) <= expiry;
         }},
        {"listed today", {condition("listingDate", {}, live()->tradingDay(0).toString(QStringLiteral("yyyyMMdd")).toLatin1().constData(),
                                    live()->tradingDay(0).toString(QStringLiteral("yyyyMMdd")).toLatin1().constData())},
         [](const auto& r) { return r.istodaylisting() == "1"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sorted(screen("00700.HK", c.conditions)), matching(c.expected));
    }
    // Equality with a predicate would also hold if a condition matched everything, so this shows
    // that a kind filter really shortens the list.
    EXPECT_LT(screen("00700.HK", {condition("warrantTypeList", {"1"})}).size(), all.size());
    // Another underlying's derivatives only, and all of them without one.
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), [&](const QString& c) { return screen("09988.HK", {}).contains(c); }));
    EXPECT_GT(screen("", {}).size(), all.size());
}

TEST_F(WarrantMarketBackend, ACbbcReachingItsCallPriceIsCalledAndLeavesTheScreen)
{
    // Status "0" keeps only CBBCs not yet called, so the same request asked again after the fall
    // shows which one left.
    const QList<HqPickerConditionVo> normalBulls{condition("warrantTypeList", {"3"}), condition("securityStatus", {"0"})};
    const QStringList bulls = screen("00700.HK", normalBulls);
    ASSERT_FALSE(bulls.isEmpty());
    // The bull with the highest call price goes first when the underlying falls.
    QList<HqWarrantDataVO> rows = records(bulls);
    // Bulls are called from above: of call prices 480 and 500, a falling underlying meets 500
    // first. The row is copied, so it still holds the figures from before the fall when they are
    // used further down.
    const auto first = *std::max_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return num(a.recoveryprice()) < num(b.recoveryprice());
    });
    const QString code = QString::fromStdString(first.securitycode());
    HqQueryWarrantTypeRatioRequest ratioReq;
    ratioReq.set_securitycode("00700.HK");
    const auto before = ask<HqWarrantTypeRatioResponse>(10067, ratioReq);
    // Each pair is two separately rounded percentages, so their sum may miss 100 by a hundredth or
    // so.
    EXPECT_NEAR(num(before.bullratio()) + num(before.bearratio()), 100, 0.02);
    EXPECT_NEAR(num(before.dcratio()) + num(before.dpratio()), 100, 0.02);

    // Trading 0.2 below the call price makes sure it is crossed and not just approached.
    ASSERT_TRUE(live()->tradeAt(QStringLiteral("00700.HK"), num(first.recoveryprice()) - 0.2));
    const QStringList after = screen("00700.HK", normalBulls);
    // Three views of one event: the code leaves the status "0" screen, its record reads "5", and
    // the status "5" screen finds it. Checking only the first would also pass if the CBBC had
    // vanished altogether.
    EXPECT_FALSE(after.contains(code));
    EXPECT_EQ(records({code}).first().status(), "5");
    EXPECT_TRUE(screen("00700.HK", {condition("securityStatus", {"5"})}).contains(code));
    // It keeps its status and price once the underlying recovers.
    const std::string calledPrice = records({code}).first().lastprice();
    // Five percent above the price from before the fall puts the underlying well clear of the call
    // price, so a status worked out afresh from the current price would wrongly go back to normal
    // here.
    ASSERT_TRUE(live()->tradeAt(QStringLiteral("00700.HK"), num(first.relatedlastprice()) * 1.05));
    EXPECT_EQ(records({code}).first().status(), "5");
    EXPECT_EQ(records({code}).first().lastprice(), calledPrice);
    const auto later = ask<HqWarrantTypeRatioResponse>(10067, ratioReq);
    EXPECT_LT(num(later.bullratio()), num(before.bullratio()));

    // A called CBBC trades no more: in Monday's session its volume stands and its session stays
    // closed (orders in it rest), while its underlying deals.
    const QTimeZone hk("Asia/Hong_Kong");
    // The time is set to 10:00 first and walked to 10:30 only after the volumes are noted, so the
    // differences below belong to that half hour alone.
    live()->setTime(QDateTime(QDate(2026, 12, 21), QTime(10, 0), hk));
    const LiveQuote* cbbc = live()->quote(code);
    const LiveQuote* under = live()->quote(QStringLiteral("00700.HK"));
    ASSERT_TRUE(cbbc && under);
    // The volumes are copied because the two pointers are read again after the walk and then show
    // the new values.
    const qint64 cbbcVolume = cbbc->volume, underVolume = under->volume;
    live()->walkTo(QDateTime(QDate(2026, 12, 21), QTime(10, 30), hk));
    EXPECT_EQ(live()->sessionOf(*under), LiveSession::Regular);
    EXPECT_EQ(live()->sessionOf(*cbbc), LiveSession::Closed);
    EXPECT_EQ(cbbc->volume, cbbcVolume);
    EXPECT_GT(under->volume, underVolume);
    EXPECT_EQ(records({code}).first().status(), "5");
}

// The related warrants of an underlying (request 70) tell each row's day as the row's own record
// (request 71) and its quote do: what it traded, its range and its best prices, so that a row
// never shows a change beside a volume of 0 and no book. A row that has not traded shows none.
TEST_F(WarrantMarketBackend, TheRelatedWarrantsTellTheDayTheirRecordsTell)
{
    // Half an hour of Monday's session gives the warrants some volume and movement, which a market
    // standing still on Saturday would not.
    const QTimeZone hk("Asia/Hong_Kong");
    live()->setTime(QDateTime(QDate(2026, 12, 21), QTime(10, 0), hk));
    live()->walkTo(QDateTime(QDate(2026, 12, 21), QTime(10, 30), hk));
    HqRealTimeQueryWarrantsRequest req;
    req.set_securitycode("00700.HK");
    for (auto* set : {req.mutable_dc(), req.mutable_dp(), req.mutable_bu(), req.mutable_be()})
        *set = "1";
    req.set_il("0");
    req.set_orderby("volume");
    req.set_order("DESC");
    req.set_limit("200");
    req.set_lang("zh_CN");
    const auto listed = ask<HqWarrantDataResponse>(70, req);
    ASSERT_GT(listed.data_size(), 4);
    QStringList codes;
    for (const HqWarrantDataVO& vo : listed.data())
        codes << QString::fromStdString(vo.securitycode());
    // Asked in the order of the listed rows, so row i and record i belong to the same code; the
    // loop still asserts that before comparing.
    const QList<HqWarrantDataVO> own = records(codes);
    ASSERT_EQ(own.size(), listed.data_size());
    int traded = 0, moved = 0;
    for (int i = 0; i < listed.data_size(); ++i) {
        const HqWarrantDataVO& row = listed.data(i);
        SCOPED_TRACE(row.securitycode());
        const HqWarrantDataVO& record = own.at(i);
        ASSERT_EQ(record.securitycode(), row.securitycode());
        const LiveQuote* q = live()->quote(QString::fromStdString(row.securitycode()));
        ASSERT_NE(q, nullptr);
        // Tied to the live quote as well as to the record: two answers that were both 0 would
        // agree with each other and still be wrong.
        EXPECT_EQ(row.volume(), std::to_string(q->volume));
        EXPECT_EQ(row.volume(), record.volume());
        EXPECT_EQ(row.turnover(), record.turnover());
        EXPECT_EQ(row.swing(), record.swing());
        EXPECT_EQ(row.buyprice(), record.buyprice());
        EXPECT_EQ(row.sellprice(), record.sellprice());
        EXPECT_EQ(row.buyvolume(), record.buyvolume());
        EXPECT_EQ(row.sellvolume(), record.sellvolume());
        EXPECT_EQ(row.lastprice(), record.lastprice());
        EXPECT_EQ(row.highandlow(), record.highandlow());
        // 涨速 as the quote and the lists work it (it read 0.00 on every record); none once called.
        const std::string speed = record.status() == "5" ? "0.00" : QString::number(fiveMinuteFigures(*q, *live()).speed, 'f', 2).toStdString();
        EXPECT_EQ(row.speed(), speed);
        EXPECT_EQ(record.speed(), speed);
        // Counts movement after rounding to two decimals, so a speed of 0.004 reads 0.00 and does
        // not count.
        moved += num(speed) != 0;
        if (q->volume > 0) {
            ++traded;
            // One side is enough: the check fails only when both the buy and the sell price are
            // empty.
            EXPECT_FALSE(row.buyprice().empty() && row.sellprice().empty()) << "a traded warrant has a book";
        } else {
            EXPECT_EQ(num(row.highandlow()), 0) << "no trade today, no change of its own";
        }
    }
    EXPECT_GT(traded, 0) << "the morning traded some of them";
    EXPECT_GT(moved, 0) << "some moved in the last five minutes";
}

TEST_F(WarrantMarketBackend, TheBasicQuoteCarriesTheSameTerms)
{
    for (const char* code : {"13500.HK", "55100.HK", "47100.HK"}) {
        SCOPED_TRACE(code);
        // value(0) gives an empty record when nothing is answered, so a missing code fails the
        // comparisons below instead of reading past the list.
        const HqWarrantDataVO record = records({QString::fromLatin1(code)}).value(0);
        HqBasicDataQueryBasicRequest req;
        req.set_securitycode(code);
        const auto basic = ask<HqQueryBasicResponse>(31, req).data();
        EXPECT_NEAR(num(basic.strikeprice()), num(record.strikeprice()), 0.0011);
        EXPECT_EQ(basic.exchangerate(), record.exchangerate());
        // The quote writes the date with slashes and the record without: 2027/03/30 becomes
        // 20270330 before the two are compared.
        EXPECT_EQ(QString::fromStdString(basic.ltradedate()).remove(u'/').toStdString(), record.ltradedate());
        EXPECT_NEAR(num(basic.effectivegearing()), num(record.leverage()), 0.011);
        // What the terminal derives its break-even and leverage from on every push.
        EXPECT_NEAR(num(basic.delta()), num(record.delta()), 0.0011);
        // at() throws on a kind outside "1" to "5", so an unexpected or empty kind fails the test
        // and is not taken for a match.
        const std::map<std::string, std::string> direction{{"1", "DC"}, {"2", "DP"}, {"3", "BU"}, {"4", "BE"}, {"5", ""}};
        EXPECT_EQ(basic.warranttype(), direction.at(record.warranttype()));
        if (record.warranttype() != "5") {
            const bool up = basic.warranttype() == "DC" || basic.warranttype() == "BU";
            // Works the break-even from the quote's fields alone, then holds it against the
            // record's figure. Strike, price and ratio can each look right and still disagree here
            // if one answer uses different terms.
            const double paid = num(basic.lastprice()) * num(basic.exchangerate());
            EXPECT_NEAR(up ? num(basic.strikeprice()) + paid : num(basic.strikeprice()) - paid, num(record.breakevenpoint()), 0.011);
        }
        if (record.warranttype() == "3" || record.warranttype() == "4")
            EXPECT_NEAR(num(basic.recoveryprice()), num(record.recoveryprice()), 0.0011);
        if (record.warranttype() == "5")
            EXPECT_NEAR(num(basic.upperstrike()), num(record.upperstrike()), 0.0011);
    }
}

// A derivative that came to the market today says so in every answer the terminal shows it from
// (the quote, the book, the ticks, the day's chart), as its screening record does: the terminal
// then shows it without a previous close and a change everywhere alike.
TEST_F(WarrantMarketBackend, EveryAnswerTellsAListingOfTodayAsItsScreeningRecordDoes)
{
    QString today, earlier;
    for (const SimSecurity& s : server->market().securities()) {
        if (!warrants::isHkDerivative(s) || !live()->quote(s.code))
            continue;
        // The reference picks which of the two codes this security may fill, and the emptiness
        // check keeps the first one found for each.
        QString& slot = warrants::listedDaysAgo(s) == 0 ? today : earlier;
        if (slot.isEmpty())
            slot = s.code;
    }
    ASSERT_FALSE(today.isEmpty()) << "no derivative of the universe lists today";
    ASSERT_FALSE(earlier.isEmpty());
    // The underlying itself is the third case: it must answer "0" everywhere, and it is left out
    // of the screening check because it is no derivative.
    for (const QString& code : {today, earlier, QStringLiteral("00700.HK")}) {
        SCOPED_TRACE(code.toStdString());
        const std::string expected = code == today ? "1" : "0";
        if (code != u"00700.HK")
            EXPECT_EQ(records({code}).value(0).istodaylisting(), expected) << "screening record";
        HqBasicDataQueryBasicRequest basic;
        basic.set_securitycode(code.toStdString());
        EXPECT_EQ(ask<HqQueryBasicResponse>(31, basic).data().istodaylisting(), expected) << "basic quote";
        HqRealTimeQueryTenLevelRequest book;
        book.set_securitycode(code.toStdString());
        EXPECT_EQ(ask<HqLevelListDataResponse>(HqRealTimeQueryTenLevelRequestMsgType, book).istodaylisting(), expected) << "book";
        HqRealTimeQueryHqTradeDataHKRequest ticks;
        ticks.set_securitycode(code.toStdString());
        ticks.set_limit("20");
        ticks.set_offset("-1");
        EXPECT_EQ(ask<HqTradeDataResponse>(HqRealTimeQueryHqTradeDataHKRequestMsgType, ticks).istodaylisting(), expected) << "ticks";
        HqRealTimeQueryMinuteTimeRequestV2 chart;
        chart.set_securitycode(code.toStdString());
        EXPECT_EQ(ask<HqMinuteLineDataResponse>(HqRealTimeQueryMinuteTimeRequestMsgTypeV2, chart).istodaylisting(), expected) << "day's chart";
    }
}

// A back end runs for days: a derivative's listing day stays where it was. One that listed on the
// run's first day says "listed today" on that day only (its quote, its day's chart, its screening
// record and its row of the related warrants), the screener's listing date still finds it on that
// day after the market rolled on, and its day K-line starts there.
TEST_F(WarrantMarketBackend, AListingDayStaysPutAsTheMarketsDaysRoll)
{
    const QTimeZone hk("Asia/Hong_Kong");
    // Kept as a date, since tradingDay(0) gives a later day once the clock moves on; all later
    // checks compare with this fixed one.
    const QDate first = live()->tradingDay(0); // the run's first day
    ASSERT_TRUE(first.isValid());
    const SimSecurity* listed = nullptr;
    for (const SimSecurity& s : server->market().securities())
        if (warrants::isHkDerivative(s) && live()->quote(s.code) && warrants::listedDaysAgo(s) == 0) {
            listed = &s;
            break;
        }
    ASSERT_TRUE(listed) << "no derivative of the universe lists on the first day";
    const std::string code = listed->code.toStdString();
    const std::string under = listed->other0.toStdString();
    auto* lists = server->findChild<RankingLists*>();
    ASSERT_TRUE(lists);
    const auto dayText = [](QDate d) { return d.toString(QStringLiteral("yyyyMMdd")).toStdString(); };

    // "1" or "0" from every answer that tells it.
    const auto flags = [&]() {
        std::map<std::string, std::string> out;
        out["screening record"] = records({listed->code}).value(0).istodaylisting();
        HqBasicDataQueryBasicRequest basic;
        basic.set_securitycode(code);
        out["basic quote"] = ask<HqQueryBasicResponse>(31, basic).data().istodaylisting();
        HqRealTimeQueryTenLevelRequest book;
        book.set_securitycode(code);
        out["book"] = ask<HqLevelListDataResponse>(HqRealTimeQueryTenLevelRequestMsgType, book).istodaylisting();
        HqRealTimeQueryMinuteTimeRequestV2 chart;
        chart.set_securitycode(code);
        out["day's chart"] = ask<HqMinuteLineDataResponse>(HqRealTimeQueryMinuteTimeRequestMsgTypeV2, chart).istodaylisting();
        HqRealTimeQueryWarrantsRequest related;
        related.set_securitycode(under);
        related.set_dc("1");
        related.set_dp("1");
        related.set_bu("1");
        related.set_be("1");
        // All five kinds are switched on and the limit is high, because the listed derivative may
        // be of any kind and must not be cut off the list.
        related.set_il("1");
        related.set_offset("0");
        related.set_limit("500");
        const std::shared_ptr<HqWarrantDataResponse> rows = lists->relatedWarrants(related);
        for (const HqWarrantDataVO& vo : rows->data())
            if (vo.securitycode() == code)
                out["related warrants' row"] = vo.istodaylisting();
        return out;
    };
    // The same day as lower and upper bound asks for that listing day exactly.
    const auto listedOn = [&](QDate day) {
        const std::string d = dayText(day);
        return screen(under.c_str(), {condition("listingDate", {}, d.c_str(), d.c_str())}).contains(listed->code);
    };
    // A new PriceHistory for each call, so no bars worked out on an earlier day can carry over. No
    // bars at all gives an invalid date, which fails against the first day.
    const auto firstBar = [&]() {
        const QList<HistoryBar> bars = PriceHistory(*live(), tradequotes::entitlementsOf(*server)).dayBars(*listed);
        return bars.isEmpty() ? QDate() : bars.first().date;
    };
    for (const auto& [what, flag] : flags())
        EXPECT_EQ(flag, "1") << what << " on the first day";
    ASSERT_EQ(flags().size(), 5u);
    EXPECT_TRUE(listedOn(first));
    EXPECT_EQ(firstBar(), first);

    QDate before = first;
    // Monday to Wednesday after the starting Saturday. Several days are walked because a listing
    // day counted back from the current day would slip by one with each roll, and the screen, the
    // flags and the first bar would slip with it.
    for (const int day : {21, 22, 23}) {
        live()->setTime(QDateTime(QDate(2026, 12, day), QTime(10, 0), hk));
        const QDate today = live()->tradingDay(0);
        SCOPED_TRACE(today.toString(Qt::ISODate).toStdString());
        ASSERT_GT(today, before) << "the market rolled";
        before = today;
        for (const auto& [what, flag] : flags())
            EXPECT_EQ(flag, "0") << what;
        EXPECT_TRUE(listedOn(first)) << "listed on the first day still";
        // The counterpart of the line above: a listing date that moved along with the market would
        // be found under today.
        EXPECT_FALSE(listedOn(today));
        EXPECT_EQ(firstBar(), first) << "the day K-line starts on the listing day";
    }
}

TEST_F(WarrantMarketBackend, PlansSavedOverThePlatformConnectionGoToThePlanStore)
{
    // Two members are signed in, so that one can later try to change the other's plan. The first
    // sid is the default of ask().
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("w148")));
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("someone-else"), QStringLiteral("80000006")));
    StockPickPlans* plans = server->findChild<StockPickPlans*>();
    ASSERT_TRUE(plans);
    const QString member = server->sessions().memberKey(QStringLiteral("w148"));
    MemberStockPickPlanSetRequest req;
    req.set_name("近月 认购");
    req.set_picktype("1");
    req.set_pickindexinfo(R"({"ZG":"00700.HK","WT":["1"],"ZXJ":["0.1",""]})");
    // Starts at a value other than success, so the 0 expected below has to come from the handler.
    int code = -1;
    ask<PBResponse>(145, req, &code);
    EXPECT_EQ(code, 0);
    // Reads the store directly under the member's key, so the plan is proved to be kept for that
    // member and not merely acknowledged.
    ASSERT_EQ(plans->plans(member).size(), 1);
    const StockPickPlans::Plan saved = plans->plans(member).first();
    EXPECT_EQ(saved.pickType, 1);
    EXPECT_EQ(saved.name, QStringLiteral("近月 认购"));
    EXPECT_EQ(QJsonDocument::fromJson(saved.pickIndexInfo.toUtf8()).object().value(u"ZG").toString(), u"00700.HK");

    // With its id: an update of that plan.
    req.set_id(QString::number(saved.id).toStdString());
    req.set_name("改名");
    ask<PBResponse>(145, req, &code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(plans->plans(member).size(), 1);
    EXPECT_EQ(plans->plans(member).first().name, QStringLiteral("改名"));

    // Refused: an unknown id, another member's plan, conditions that are no object, no name.
    const struct {
        const char* what;
        const char* id;
        const char* info;
        const char* name;
        const char* sid;
    } refused[] = {{"unknown id", "99999", "{}", "x", "w148"},
                   {"another member", "", "{}", "x", "w148"},
                   {"not an object", "", "[1]", "x", "w148"},
                   {"no name", "", "{}", "", "w148"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        MemberStockPickPlanSetRequest bad;
        // The other member's case needs the real id of the saved plan, known only at run time, so
        // its id and sid are filled in here and not taken from the table.
        bad.set_id(std::string(r.what) == "another member" ? QString::number(saved.id).toStdString() : r.id);
        bad.set_name(r.name);
        bad.set_picktype("1");
        bad.set_pickindexinfo(r.info);
        ask<PBResponse>(145, bad, &code, std::string(r.what) == "another member" ? "someone-else" : r.sid);
        EXPECT_NE(code, 0);
    }
    // A refusal must also leave the store alone: no refused request may have added a plan for this
    // member or removed the saved one.
    EXPECT_EQ(plans->plans(member).size(), 1);
}

} // namespace
