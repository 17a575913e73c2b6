// The futures answers of the local back end: a contract's terms (10140) with the last
// trading day and first notice day its rules give for the contract month, the value of a contract
// at the live price, English texts on request, an error for a code that is not futures; the
// exchange page the answer links to; and the futures lists' categories (10103): every main
// contract under "all", each category only its own, and the months of one main contract.
#include "backend/BackendServer.h"
#include "backend/market/DealStatistics.h"
#include "backend/market/FuturesContractInfo.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/market/PriceHistory.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/futures_trade.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace backend;

namespace {

class FuturesBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        // The clock is set before the market first moves, so that the days before are walked the same
        // way whatever the real time.
        ASSERT_NO_FATAL_FAILURE(
            startServerAt(QDateTime(QDate(2026, 1, 14), QTime(11, 0), QTimeZone("Asia/Hong_Kong")),
                          1, QStringLiteral("HSImain")));
    }

    template <class Out>
    Out ask(int type, const google::protobuf::Message& payload, int* code = nullptr)
    {
        return qvtest::askQuoteHandlerAs<Out>(*server, type, payload, "w-futures", code);
    }
    HqFuturesContractInfoVO info(const char* code, const char* lang, int* status = nullptr)
    {
        HqFuturesContractInfoRequest req;
        req.set_securitycode(code);
        req.set_datatype("10009");
        req.set_lang(lang);
        return ask<HqFuturesContractInfoResponse>(10140, req, status).data();
    }
    QStringList list(const char* market, const char* type, const char* issuer = "", const char* orderBy = "volume",
                     const char* order = "DESC")
    {
        HqPublicQueryListRequest req;
        req.set_markettype(market);
        req.set_type(type);
        req.set_issuercode(issuer);
        req.set_orderby(orderBy);
        req.set_order(order);
        QStringList codes;
        const HqPublicQueryListResponse answer = ask<HqPublicQueryListResponse>(10103, req);
        for (const auto& vo : answer.stockcode())
            codes << QString::fromStdString(vo.securitycode());
        return codes;
    }
};

} // namespace

TEST_F(FuturesBackend, ContractSpecificationsFollowTheirMonthsRules)
{
    struct Case {
        const char* code;
        const char* lastTradingDay;
        const char* firstNotice; // "" for cash-settled contracts
        const char* currency;
    };
    const Case cases[] = {
        {"HSI2601", "2026-01-29", "", "HKD"},   // the weekday before the month's last weekday
        {"HSImain", "2026-01-29", "", "HKD"},   // a main code: its front month's
        {"MCH2601", "2026-01-29", "", "HKD"},
        {"CN2601", "2026-01-29", "", "USD"},
        {"SGPmain", "2026-01-29", "", "SGD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        int status = -1;
        const HqFuturesContractInfoVO vo = info(c.code, "zh_CN", &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(vo.contractcode(), c.code);
        EXPECT_EQ(vo.expiredate(), c.lastTradingDay);
        EXPECT_EQ(vo.firstnoticedate(), c.firstNotice);
        EXPECT_EQ(vo.currency(), c.currency);
        EXPECT_FALSE(vo.exchange().empty());
        EXPECT_FALSE(vo.tradinghours().empty());
        EXPECT_EQ(QString::fromStdString(vo.exchangespecification()).contains(QStringLiteral("/pages/futuresSpec?code=")),
                  true);
    }
    // The value of one contract: the live price times 50 index points in Hong Kong dollars.
    const LiveQuote* hsi = live()->quote(QStringLiteral("HSI2601"));
    ASSERT_TRUE(hsi);
    const QString value = QString::fromStdString(info("HSI2601", "zh_CN").contractvalue());
    EXPECT_TRUE(value.endsWith(QStringLiteral(" HKD"))) << value.toStdString();
    EXPECT_NEAR(QString(value).remove(u',').section(u' ', 0, 0).toDouble(), hsi->last * 50, hsi->last * 50 * 0.01);
}

TEST_F(FuturesBackend, DeliveredUsContractsGiveNoticeBeforeTheirMonth)
{
    SimulatedMarket& market = server->market();
    const SimSecurity* crude = market.find(QStringLiteral("CLmain"));
    const SimSecurity* es = market.find(QStringLiteral("ESmain"));
    ASSERT_TRUE(crude && es);
    SimSecurity march = *crude;
    march.code = QStringLiteral("CL2603");
    HqFuturesContractInfoVO vo;
    ASSERT_TRUE(futures::contractInfo(march, QDate(2026, 1, 14), 72.5, QStringLiteral("zh_CN"), QString(), &vo));
    EXPECT_EQ(vo.expiredate(), "2026-02-20");      // three business days before February's 25th
    EXPECT_EQ(vo.firstnoticedate(), "2026-02-23"); // the weekday after its last trading day
    EXPECT_EQ(vo.contractvalue(), "72,500.00 USD");
    EXPECT_EQ(vo.exchangespecification(), "");     // no page address without a base
    SimSecurity esMarch = *es;
    // Gold gives notice on the last weekday before its month, trades to its third last weekday.
    SimSecurity goldApril = *market.find(QStringLiteral("GCmain"));
    goldApril.code = QStringLiteral("GC2604");
    ASSERT_TRUE(futures::contractInfo(goldApril, QDate(2026, 1, 14), 2000, QStringLiteral("zh_CN"), QString(), &vo));
    EXPECT_EQ(vo.firstnoticedate(), "2026-03-31");
    EXPECT_EQ(vo.expiredate(), "2026-04-28");
    esMarch.code = QStringLiteral("ES2603");
    ASSERT_TRUE(futures::contractInfo(esMarch, QDate(2026, 1, 14), 4600, QStringLiteral("en_US"), QString(), &vo));
    EXPECT_EQ(vo.expiredate(), "2026-03-20"); // the third Friday
    EXPECT_EQ(vo.firstnoticedate(), "");
    EXPECT_EQ(vo.deliveryway(), "Cash settlement");
    EXPECT_EQ(vo.underlying(), "S&P 500 Index");
    // A main US code follows its front month: the quarter month ahead.
    ASSERT_TRUE(futures::contractInfo(*es, QDate(2026, 1, 14), 4600, QStringLiteral("zh_CN"), QString(), &vo));
    EXPECT_EQ(vo.expiredate(), "2026-03-20");
}

// Every contract's money figures (the order engine's margin and profit, the ticket's amount, the
// day's turnover) use the same currency per point of price as its terms: the value of a contract
// in its terms is the price times its multiplier.
// A contract's prices carry the decimals of its price step: Hong Kong index futures whole points,
// gold tenths, the Nikkei future whole points, whatever the share rule of their market.
TEST_F(FuturesBackend, PricesAreWrittenInTheDecimalsOfTheContractsStep)
{
    struct Case {
        const char* code;
        int decimals;
    } cases[] = {{"HSImain", 0}, {"HHImain", 0}, {"GCmain", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(QTest::qWaitFor([&] { return live()->quote(QString::fromLatin1(c.code)); }, qvtest::deadlineMs(5000)));
        const backend::LiveQuote& q = *live()->quote(QString::fromLatin1(c.code));
        const QString text = backend::LiveMarket::priceText(q.last, q);
        const qsizetype dot = text.indexOf(u'.');
        EXPECT_EQ(dot < 0 ? 0 : int(text.size() - dot - 1), c.decimals) << text.toStdString();
    }
}

TEST_F(FuturesBackend, EveryContractsMultiplierIsTheOneOfItsTerms)
{
    int checked = 0;
    for (const SimSecurity& sec : server->market().securities()) {
        if (!tradequotes::isFutures(sec) || !sec.code.endsWith(u"main"))
            continue;
        SCOPED_TRACE(sec.code.toStdString());
        const LiveQuote* q = live()->quote(sec.code);
        ASSERT_TRUE(q);
        int status = -1;
        const QString value = QString::fromStdString(info(sec.code.toLatin1().constData(), "zh_CN", &status).contractvalue());
        ASSERT_EQ(status, 0);
        const double termsPerPoint = QString(value).remove(u',').section(u' ', 0, 0).toDouble() / q->last;
        EXPECT_NEAR(futures::contractSize(sec), termsPerPoint, termsPerPoint * 0.01) << value.toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 20);
}

TEST_F(FuturesBackend, UnknownOrNonFuturesCodesAreRefused)
{
    for (const char* code : {"", "NOPE", "00700.HK"}) {
        SCOPED_TRACE(code);
        int status = 0;
        info(code, "zh_CN", &status);
        EXPECT_NE(status, 0);
    }
}

TEST_F(FuturesBackend, FuturesListsHoldTheirCategories)
{
    const QStringList allUs = list("UsFutures", "0");
    EXPECT_TRUE(allUs.contains(QStringLiteral("ESmain")));
    EXPECT_TRUE(allUs.contains(QStringLiteral("CLmain")));
    EXPECT_TRUE(allUs.contains(QStringLiteral("6Emain")));
    for (const QString& c : allUs)
        EXPECT_TRUE(c.endsWith(u"main")) << c.toStdString();
    struct Case {
        const char* market;
        const char* type;
        QStringList expected;
    };
    const Case cases[] = {
        {"UsFutures", "1", {"ESmain", "NQmain", "YMmain"}},
        {"UsFutures", "2", {"CLmain", "NGmain"}},
        {"UsFutures", "3", {"GCmain", "HGmain", "SImain"}},
        {"UsFutures", "4", {"6Emain"}},
        {"UsFutures", "5", {"ZNmain"}},
        {"UsFutures", "6", {"ZCmain", "ZSmain"}},
        {"HkFutures", "1", {"HHImain", "HSImain", "HTImain", "MCHmain", "MHImain"}},
        {"SgFutures", "2", {"FEFmain"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.market << " " << c.type);
        QStringList got = list(c.market, c.type);
        got.sort();
        QStringList want = c.expected;
        want.sort();
        EXPECT_EQ(got, want);
    }
    EXPECT_EQ(list("HkFutures", "0").size(), 5);
    // The months of one main contract.
    const QStringList months = list("HkFutures", "-1", "HSImain");
    EXPECT_TRUE(months.contains(QStringLiteral("HSI2601")));
    EXPECT_FALSE(months.contains(QStringLiteral("HSImain")));
    // Every main code has its spot, next and two quarter months, each priced from its main code
    // by its own days to expiry.
    QStringList hhi = list("HkFutures", "-1", "HHImain");
    hhi.sort();
    EXPECT_EQ(hhi, (QStringList{"HHI2601", "HHI2602", "HHI2603", "HHI2606"}));
    const LiveQuote* month = live()->quote(QStringLiteral("HHI2603"));
    const LiveQuote* main = live()->quote(QStringLiteral("HHImain"));
    ASSERT_TRUE(month && main);
    EXPECT_NE(month->last, main->last);
    EXPECT_NEAR(month->last / main->last, 1.0, 0.03);
    EXPECT_TRUE(list("SgFutures", "-1", "NKmain").contains(QStringLiteral("NK2602")));
}

// A contract list sorts by its months' last trading days, which the detail list carries.
TEST_F(FuturesBackend, ContractsSortByTheirLastTradingDay)
{
    const QStringList byExpiry = list("HkFutures", "-1", "HSImain", "expireDate", "ASC");
    ASSERT_GE(byExpiry.size(), 3);
    QStringList months = byExpiry;
    months.sort(); // "HSI2601" < "HSI2602" < ... is the order of the months
    EXPECT_EQ(byExpiry, months);
    QStringList latestFirst = list("HkFutures", "-1", "HSImain", "expireDate", "DESC");
    std::reverse(latestFirst.begin(), latestFirst.end());
    EXPECT_EQ(latestFirst, months);

    QString codes;
    for (const QString& c : months)
        codes += QStringLiteral("%1{\"securityCode\":\"%2\",\"dataType\":\"10009\"}")
                     .arg(codes.isEmpty() ? QString() : QStringLiteral(","), c);
    HqRealTimeQueryDetailListRequest detail;
    detail.set_securitycodes(("[" + codes + "]").toStdString());
    const auto details = ask<HqRealTimeQueryDetailListResponse>(HqRealTimeQueryDetailListRequestMsgType, detail);
    ASSERT_EQ(details.hqhkdetailvo_size(), months.size());
    QString previous;
    for (const auto& vo : details.hqhkdetailvo()) {
        const QString code = QString::fromStdString(vo.hqbasicdetailvo().securitycode());
        const QString expiry = QString::fromStdString(vo.hqbasicdetailvo().expiredate());
        SCOPED_TRACE(code.toStdString() + " " + expiry.toStdString());
        const QDate day = QDate::fromString(expiry, QStringLiteral("yyyy-MM-dd"));
        ASSERT_TRUE(day.isValid());
        EXPECT_EQ(day.toString(QStringLiteral("yyMM")), code.right(4)) << "the contract's own month";
        EXPECT_GT(expiry, previous);
        previous = expiry;
    }
}

// The discount of an index future is the index less the contract, in the simple quotes (74), the
// detail list (10104) and the list window's detail rows (66) alike, and moves with both; a stock
// carries none.
TEST_F(FuturesBackend, DiscountIsTheIndexLessTheContract)
{
    // The market stands nearly still: no trade between the answers and the reading below.
    standClockAt(QDateTime(QDate(2026, 1, 14), QTime(11, 0), QTimeZone("Asia/Hong_Kong")));
    const auto lastOf = [this](const char* code) {
        const backend::LiveQuote* q = live()->quote(QString::fromLatin1(code));
        return q ? (q->last > 0 ? q->last : q->preClose) : 0.0;
    };
    const QString codes = QStringLiteral("[{\"securityCode\":\"HSImain\",\"dataType\":\"10009\"},"
                                         "{\"securityCode\":\"999010.HK\",\"dataType\":\"10009\"},"
                                         "{\"securityCode\":\"00700.HK\",\"dataType\":\"10000\"}]");
    HqRealTimeQuerySimplesRequest simple;
    simple.set_securitycodes(codes.toStdString());
    const auto simples = ask<HqQuerySimpleBySecurityCodesResponse>(HqRealTimeQuerySimplesRequestMsgType, simple);
    HqRealTimeQueryDetailListRequest detail;
    detail.set_securitycodes(codes.toStdString());
    const auto details = ask<HqRealTimeQueryDetailListResponse>(HqRealTimeQueryDetailListRequestMsgType, detail);
    HqRealTimeQueryDetailRequest rows;
    rows.set_securitycodes("HSImain,999010.HK,00700.HK");
    const auto rowAnswer = ask<HqDetailBySecurityCodesResponse>(HqRealTimeQueryDetailRequestMsgType, rows);
    ASSERT_GT(lastOf("HSI.HK"), 0);
    ASSERT_EQ(simples.data_size(), 3);
    ASSERT_EQ(details.hqhkdetailvo_size(), 3);
    ASSERT_EQ(rowAnswer.data_size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The main code and the continuous current month (a futures by its data type alone).
        const std::string& code = simples.data(i).securitycode();
        const bool future = code != "00700.HK";
        const double expected = lastOf("HSI.HK") - lastOf(code.c_str());
        const std::string& a = simples.data(i).premiumordiscount();
        const auto& d = details.hqhkdetailvo(i);
        const std::string& b = d.hqhkcalculatebasicdatavo().premiumordiscount();
        ASSERT_EQ(rowAnswer.data(i).securitycode(), code);
        const std::string& c = rowAnswer.data(i).premiumordiscount();
        if (future) {
            EXPECT_NEAR(std::stod(a), expected, 0.006);
            EXPECT_EQ(a, b);
            EXPECT_EQ(a, c) << "the list window's row";
            // Near its index: within 3 % of it either way.
            EXPECT_LT(std::abs(expected), lastOf("HSI.HK") * 0.03);
        } else {
            EXPECT_TRUE(a.empty()) << a;
            EXPECT_TRUE(b.empty()) << b;
            EXPECT_TRUE(c.empty()) << c;
        }
    }
}

// A night-session futures day carries its axis marks: the evening its night session opened, the
// next calendar date from midnight on, the trading day for the day session. A share carries none.
TEST_F(FuturesBackend, TimeSharingOfANightSessionDayCarriesTheEveningsAndTheNextDaysDates)
{
    // Tuesday before dawn: Monday evening's night session is over, the day session to come.
    standClockAt(QDateTime(QDate(2026, 12, 22), QTime(5, 10), QTimeZone("Asia/Hong_Kong")));
    HqRealTimeQueryMinuteTimeRequestV2 req;
    req.set_securitycode("HSImain");
    req.set_datatype("10009");
    const auto answer = ask<HqMinuteLineDataResponse>(HqRealTimeQueryMinuteTimeRequestMsgTypeV2, req);
    ASSERT_GT(answer.data_size(), 0);
    ASSERT_EQ(answer.scale_size(), 8);
    EXPECT_EQ(answer.scale(0).date(), "20261221");
    EXPECT_EQ(answer.scale(0).time(), "17:15");
    EXPECT_EQ(answer.scale(3).date(), "20261222");
    EXPECT_EQ(answer.scale(3).time(), "00:00");
    EXPECT_EQ(answer.scale(7).date(), "20261222");
    EXPECT_EQ(answer.scale(7).coordinate(), "960");

    req.set_securitycode("00700.HK");
    req.set_datatype("10000");
    EXPECT_EQ(ask<HqMinuteLineDataResponse>(HqRealTimeQueryMinuteTimeRequestMsgTypeV2, req).scale_size(), 0);
}

// The day a night-session contract's chart shows, by the clock: a Tuesday morning's is that
// Tuesday's (Monday evening's night session, then Tuesday's day), from 17:15 on Wednesday's; its
// minutes and marks agree. The main code and a month contract alike.
TEST_F(FuturesBackend, TimeSharingOfANightSessionContractShowsTheTradingDayTheClockIsIn)
{
    const struct {
        QTime time;
        const char* evening;
        const char* day;
    } cases[] = {
        {QTime(1, 30), "20261228", "20261229"},  // in Monday evening's night session, after midnight
        {QTime(10, 30), "20261228", "20261229"}, // Tuesday's morning session
        {QTime(12, 30), "20261228", "20261229"}, // its lunch break
        {QTime(17, 30), "20261229", "20261230"}, // Tuesday evening: Wednesday's night session
    };
    for (const auto& c : cases) {
        const QDateTime at(QDate(2026, 12, 29), c.time, QTimeZone("Asia/Hong_Kong"));
        standClockAt(at);
        for (const char* code : {"HHImain", "HSI2701"}) {
            SCOPED_TRACE(std::string(code) + " at " + c.time.toString().toStdString());
            HqRealTimeQueryMinuteTimeRequestV2 req;
            req.set_securitycode(code);
            req.set_datatype("10009");
            const auto answer = ask<HqMinuteLineDataResponse>(HqRealTimeQueryMinuteTimeRequestMsgTypeV2, req);
            ASSERT_GT(answer.data_size(), 0);
            ASSERT_EQ(answer.scale_size(), 8);
            EXPECT_EQ(answer.scale(0).date(), c.evening);
            EXPECT_EQ(answer.scale(7).date(), c.day);
            EXPECT_EQ(answer.tradedatestatus(), "1");
            // The first minute is the evening's 17:15 one, the last one not past the clock.
            const qint64 first = QString::fromStdString(answer.data(0).timestamp()).toLongLong();
            const qint64 last = QString::fromStdString(answer.data(answer.data_size() - 1).timestamp()).toLongLong();
            const QDateTime opened = QDateTime::fromMSecsSinceEpoch(first - 60000, QTimeZone("Asia/Hong_Kong"));
            EXPECT_EQ(opened.date().toString(QStringLiteral("yyyyMMdd")).toStdString(), c.evening);
            EXPECT_EQ(opened.time(), QTime(17, 15));
            EXPECT_LE(last, at.toMSecsSinceEpoch() + 60000);
        }
    }
}

// A US contract shows its own clock and session: a Chicago contract's quote time reads Chicago
// time (06:34 at 07:34 New York) while a New York contract's reads New York time, and the day's
// minutes start at the evening open before the day (17:00 Chicago, 18:00 New York), stamped in
// the contract's zone, none in the daily break.
TEST_F(FuturesBackend, UsContractsQuoteTheirOwnClockAndMinutesFromTheEveningOpen)
{
    const QTimeZone chicago("America/Chicago"), newYork("America/New_York");
    standClockAt(QDateTime(QDate(2026, 12, 29), QTime(7, 34, 30), newYork)); // a Tuesday
    auto basic = [&](const char* code) {
        HqBasicDataQueryBasicRequest req;
        req.set_securitycode(code);
        return QString::fromStdString(ask<HqQueryBasicResponse>(HqBasicDataQueryBasicRequestMsgType, req).data().tradingday());
    };
    const struct {
        const char* code;
        QTimeZone zone;
        const char* hour; // of the quote time: the contract's clock at 07:34 New York (busy contracts)
    } quotes[] = {{"ZNmain", chicago, "06"}, {"6Emain", chicago, nullptr}, {"ESmain", newYork, "07"}, {"GCmain", newYork, nullptr}};
    for (const auto& c : quotes) {
        SCOPED_TRACE(c.code);
        const LiveQuote* q = live()->quote(QString::fromLatin1(c.code));
        ASSERT_TRUE(q && q->lastTradeMs > 0);
        const QString time = basic(c.code);
        // The newest trade's time in the contract's zone (a replayed minute's where no tick is
        // kept), on the day's calendar date.
        const qint64 newest = q->ticks.empty() ? q->lastTradeMs : q->ticks.back().msecs;
        EXPECT_EQ(time, QDateTime::fromMSecsSinceEpoch(newest, c.zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        if (c.hour)
            EXPECT_TRUE(time.startsWith(QStringLiteral("2026-12-29 ") + QString::fromLatin1(c.hour))) << time.toStdString();
        const QDateTime clock = live()->now().toTimeZone(c.zone);
        EXPECT_LE(time, clock.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) << "not ahead of the contract's clock";
    }

    HqRealTimeQueryMinuteTimeRequestV2 req;
    req.set_securitycode("ZNmain");
    req.set_datatype("21057");
    const auto answer = ask<HqMinuteLineDataResponse>(HqRealTimeQueryMinuteTimeRequestMsgTypeV2, req);
    ASSERT_GT(answer.data_size(), 100);
    const QDateTime first = QDateTime::fromMSecsSinceEpoch(QString::fromStdString(answer.data(0).timestamp()).toLongLong(), chicago);
    EXPECT_EQ(first.date(), QDate(2026, 12, 28)) << "Monday evening opens Tuesday's day";
    EXPECT_GE(first.time(), QTime(17, 1));
    EXPECT_LT(first.time(), QTime(18, 0));
    qint64 before = 0;
    for (const auto& m : answer.data()) {
        const qint64 end = QString::fromStdString(m.timestamp()).toLongLong();
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(end, chicago);
        EXPECT_EQ(m.klinedatetime(), at.toString(QStringLiteral("HHmm")).toStdString()) << "a Chicago minute";
        EXPECT_FALSE(at.time() > QTime(16, 0) && at.time() <= QTime(17, 0)) << m.klinedatetime();
        EXPECT_GT(end, before) << "oldest first";
        before = end;
    }
    EXPECT_LE(before, QDateTime(QDate(2026, 12, 29), QTime(6, 35), chicago).toMSecsSinceEpoch());
}

// The thin Chicago contracts trade through the night at a steady, quieter pace than by day: the
// euro's and the ten-year note's evening and night minutes nearly all carry trades (they
// made a few dozen a day, one an hour at night), fewer a minute than in the day's busy hours.
TEST_F(FuturesBackend, ChicagoContractsTradeSteadilyOvernight)
{
    const QTimeZone chicago("America/Chicago");
    standClockAt(QDateTime(QDate(2026, 12, 29), QTime(12, 0), chicago)); // a Tuesday
    for (const char* code : {"6Emain", "ZNmain"}) {
        SCOPED_TRACE(code);
        const LiveQuote* q = live()->quote(QString::fromLatin1(code));
        ASSERT_TRUE(q);
        int nightMinutes = 0, nightTrades = 0, dayMinutes = 0, dayTrades = 0;
        QSet<qint64> traded;
        for (const LiveMinute& m : q->minutes) {
            const QDateTime at = QDateTime::fromMSecsSinceEpoch(m.startMs, chicago);
            const QTime t = at.time();
            if (at.date() == QDate(2026, 12, 28) ? t >= QTime(19, 0) : t < QTime(5, 0)) {
                traded.insert(m.startMs);
                nightTrades += m.trades;
            } else if (at.date() == QDate(2026, 12, 29) && t >= QTime(8, 0) && t < QTime(11, 30)) {
                ++dayMinutes;
                dayTrades += m.trades;
            }
        }
        nightMinutes = (5 + 24 - 19) * 60;
        EXPECT_GE(traded.size(), nightMinutes * 9 / 10) << "minutes of the night with trades";
        const double nightPace = double(nightTrades) / nightMinutes, dayPace = double(dayTrades) / std::max(1, dayMinutes);
        EXPECT_GE(nightPace, 1.0);
        EXPECT_LT(nightPace, dayPace) << nightPace << " a minute at night against " << dayPace << " by day";
    }
}

// A US contract's terms give its hours in the zone its quotes keep: New York time for the New
// York products, Chicago time for the Chicago ones, each opening when its trading day does.
TEST_F(FuturesBackend, UsContractTermsGiveTheirHoursInTheirOwnZone)
{
    const struct {
        const char* code;
        const char* hours;
        const char* zone;
    } cases[] = {{"ESmain", "18:00-17:00 (T+1)", "美国东部时间 (UTC-5)"}, {"YMmain", "18:00-17:00 (T+1)", "美国东部时间 (UTC-5)"},
                 {"GCmain", "18:00-17:00 (T+1)", "美国东部时间 (UTC-5)"}, {"ZNmain", "17:00-16:00 (T+1)", "美国中部时间 (UTC-6)"},
                 {"6Emain", "17:00-16:00 (T+1)", "美国中部时间 (UTC-6)"}, {"ZCmain", "19:00-07:45 (T+1)\n08:30-13:20", "美国中部时间 (UTC-6)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const SimSecurity* sec = server->market().find(QString::fromLatin1(c.code));
        ASSERT_TRUE(sec);
        HqFuturesContractInfoVO vo;
        ASSERT_TRUE(futures::contractInfo(*sec, QDate(2026, 12, 29), sec->lastClose, QStringLiteral("zh_CN"), QString(), &vo));
        EXPECT_EQ(vo.tradinghours(), c.hours);
        EXPECT_EQ(vo.timezone(), c.zone);
        // The zone named is the one the quotes keep.
        const bool chicago = LiveMarket::zoneOf(*sec).id() == "America/Chicago";
        EXPECT_EQ(QString::fromStdString(vo.timezone()).contains(QStringLiteral("中部")), chicago);
        const QTime open = QTime::fromString(QString::fromStdString(vo.tradinghours()).left(5), QStringLiteral("HH:mm"));
        const QDateTime start = LiveMarket::dayStartOf(LiveMarket::calendarOf(*sec), QDate(2026, 12, 29));
        EXPECT_EQ(start.toTimeZone(LiveMarket::zoneOf(*sec)).time(), open);
    }
}

// The trading status of a day (10110) and the next trading days' hours (10149) give each US
// product its own exchange's sessions: ES 18:00-17:00 New York, ZN 17:00-16:00 Chicago, the corn
// 19:00-07:45 and 08:30-13:20 Chicago, each from the evening before; not one calendar for all.
TEST_F(FuturesBackend, UsTradeStatusGivesEachProductItsOwnSessions)
{
    const QTimeZone newYork("America/New_York"), chicago("America/Chicago");
    const struct {
        const char* dataType;
        QTimeZone zone;
        std::vector<std::pair<QTime, QTime>> sessions; // the first opening the evening before
        const char* hours;
    } cases[] = {
        {"21033", newYork, {{QTime(18, 0), QTime(17, 0)}}, R"([["18:00","17:00","1"]])"},
        {"21057", chicago, {{QTime(17, 0), QTime(16, 0)}}, R"([["17:00","16:00","1"]])"},
        {"21028", chicago, {{QTime(17, 0), QTime(16, 0)}}, R"([["17:00","16:00","1"]])"},
        {"21006", chicago, {{QTime(19, 0), QTime(7, 45)}, {QTime(8, 30), QTime(13, 20)}}, R"([["19:00","07:45","1"],["08:30","13:20","1"]])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataType);
        HqBasicDataTradeStatusRequest req;
        req.set_datatype(c.dataType);
        req.set_date("20261216"); // a Wednesday
        const auto status = ask<HqBasicDataTradeStatusResponse>(HqBasicDataTradeStatusRequestMsgType, req);
        EXPECT_EQ(status.status(), "1");
        ASSERT_EQ(status.data_size(), int(c.sessions.size()));
        for (int i = 0; i < status.data_size(); ++i) {
            const QDateTime start = QDateTime::fromMSecsSinceEpoch(QString::fromStdString(status.data(i).start()).toLongLong(), c.zone);
            const QDateTime end = QDateTime::fromMSecsSinceEpoch(QString::fromStdString(status.data(i).end()).toLongLong(), c.zone);
            EXPECT_EQ(status.data(i).type(), 1);
            EXPECT_EQ(start.date(), i == 0 ? QDate(2026, 12, 15) : QDate(2026, 12, 16));
            EXPECT_EQ(start.time(), c.sessions[size_t(i)].first);
            EXPECT_EQ(end.date(), QDate(2026, 12, 16));
            EXPECT_EQ(end.time(), c.sessions[size_t(i)].second);
        }
        HqQueryTradeTimeRequest times;
        times.set_datatype(c.dataType);
        times.set_starttime("20261216");
        times.set_limit("1");
        const auto days = ask<HqTradeTimeResponse>(HqTradeTimeMsgType, times);
        ASSERT_EQ(days.data_size(), 1);
        EXPECT_EQ(days.data(0).time(), c.hours);
    }
}

// The coming trading days a condition order offers (10149, no start) begin with the contract's own
// trading day: a US product's evening already trades the next day (New York's 23:04 of Tuesday the
// 29th is gold's Wednesday 30th), its afternoon its own day; a Hong Kong contract's night session
// closes its own day.
TEST_F(FuturesBackend, ConditionDatesBeginWithTheContractsTradingDay)
{
    const QTimeZone newYork("America/New_York"), hongKong("Asia/Hong_Kong");
    const struct {
        const char* code;
        QDateTime at;
        const char* first;
    } cases[] = {
        {"GCmain", QDateTime(QDate(2026, 12, 29), QTime(23, 4), newYork), "20261230"},
        {"GCmain", QDateTime(QDate(2026, 12, 29), QTime(16, 30), newYork), "20261229"},
        {"ESmain", QDateTime(QDate(2026, 12, 29), QTime(18, 30), newYork), "20261230"},
        {"HHImain", QDateTime(QDate(2026, 12, 29), QTime(20, 0), hongKong), "20261229"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.at.toString(Qt::ISODate).toStdString());
        standClockAt(c.at);
        const SimSecurity* sec = server->market().find(QString::fromLatin1(c.code));
        ASSERT_TRUE(sec);
        HqQueryTradeTimeRequest times;
        times.set_datatype(sec->dataType.toStdString());
        times.set_limit("60");
        const auto days = ask<HqTradeTimeResponse>(HqTradeTimeMsgType, times);
        ASSERT_GT(days.data_size(), 1);
        EXPECT_EQ(days.data(0).date(), c.first);
    }
}

// A future's prices are written with the decimals its tick needs (6E's 0.00005 five, ZN's 0.005
// three, HG's 0.0005 four) in its quote and its minutes, and its past days lie on its tick: not
// on its market's cent, which turned 1.09235 into "1.09".
TEST_F(FuturesBackend, UsContractPricesKeepTheDecimalsOfTheirTick)
{
    standClockAt(QDateTime(QDate(2026, 12, 29), QTime(10, 0), QTimeZone("America/New_York")));
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    const struct {
        const char* code;
        const char* dataType;
        int decimals;
        double tick;
    } cases[] = {{"6Emain", "21028", 5, 0.00005}, {"ZNmain", "21057", 3, 0.005}, {"HGmain", "21014", 4, 0.0005},
                 {"ESmain", "21033", 2, 0.25}};
    auto decimalsOf = [](const std::string& text) {
        const auto dot = text.find('.');
        return dot == std::string::npos ? 0 : int(text.size() - dot - 1);
    };
    auto onTick = [](double price, double tick) { return std::abs(price / tick - std::round(price / tick)) < 1e-6; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        HqBasicDataQueryBasicRequest basic;
        basic.set_securitycode(c.code);
        const auto snap = ask<HqQueryBasicResponse>(HqBasicDataQueryBasicRequestMsgType, basic).data();
        for (const std::string& text : {snap.lastprice(), snap.precloseprice(), snap.highprice(), snap.lowprice()})
            EXPECT_EQ(decimalsOf(text), c.decimals) << text;
        EXPECT_TRUE(onTick(QString::fromStdString(snap.lastprice()).toDouble(), c.tick)) << snap.lastprice();
        // The day's deal statistics: one row per price of the tick grid, written as the quote is.
        const LiveQuote* q = live()->quote(QString::fromLatin1(c.code));
        ASSERT_TRUE(q);
        const HqTradeStaticsV2Response stats = dealStatisticsOf(*q);
        ASSERT_GT(stats.data_size(), 0);
        for (const auto& row : stats.data())
            EXPECT_EQ(decimalsOf(row.price()), c.decimals) << row.price();

        HqRealTimeQueryMinuteTimeRequestV2 req;
        req.set_securitycode(c.code);
        req.set_datatype(c.dataType);
        const auto minutes = ask<HqMinuteLineDataResponse>(HqRealTimeQueryMinuteTimeRequestMsgTypeV2, req);
        ASSERT_GT(minutes.data_size(), 10);
        for (const auto& m : minutes.data()) {
            ASSERT_EQ(decimalsOf(m.price()), c.decimals) << m.price();
            ASSERT_TRUE(onTick(QString::fromStdString(m.price()).toDouble(), c.tick)) << m.price();
        }

        // A past day's bar and minutes, made up before the back end ran, on the same grid.
        const SimSecurity* sec = server->market().find(QString::fromLatin1(c.code));
        ASSERT_TRUE(sec);
        const QList<HistoryBar> days = history.dayBars(*sec);
        ASSERT_GT(days.size(), 3);
        const HistoryBar& past = days[days.size() - 3];
        for (const double price : {past.open, past.high, past.low, past.close})
            EXPECT_TRUE(onTick(price, c.tick)) << price;
        std::set<double> distinct;
        for (const HistoryBar& m : history.dayMinutes(*sec, past.date)) {
            ASSERT_TRUE(onTick(m.close, c.tick)) << m.close;
            distinct.insert(m.close);
        }
        EXPECT_GT(distinct.size(), 5u) << "the day moves in its own steps";
    }
}

// A past day of a US contract has every minute of its session, from the evening before: the
// time-sharing of that day and the one-minute K-lines agree, 18:01 to 17:00 New York for a New
// York product and 17:01 to 16:00 Chicago for a Chicago one (a Monday's from Sunday evening).
TEST_F(FuturesBackend, PastDaysOfUsContractsHoldTheirSessionFromTheEveningBefore)
{
    standClockAt(QDateTime(QDate(2026, 12, 29), QTime(10, 0), QTimeZone("America/New_York")));
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    const struct {
        const char* code;
        const char* zone;
        QTime open, close;
        int minutes;
    } cases[] = {
        {"ESmain", "America/New_York", QTime(18, 1), QTime(17, 0), 1380},
        {"ZNmain", "America/Chicago", QTime(17, 1), QTime(16, 0), 1380},
        {"ZCmain", "America/Chicago", QTime(19, 1), QTime(13, 20), 1055},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const SimSecurity* sec = server->market().find(QString::fromLatin1(c.code));
        ASSERT_TRUE(sec);
        const QTimeZone zone(c.zone);
        const QList<HistoryBar> days = history.dayBars(*sec);
        ASSERT_GT(days.size(), 5);
        QDate monday;
        for (qsizetype i = days.size() - 2; i >= 0 && !monday.isValid(); --i)
            if (days[i].date.dayOfWeek() == 1)
                monday = days[i].date;
        ASSERT_TRUE(monday.isValid());
        const QList<HistoryBar> minutes = history.dayMinutes(*sec, monday);
        ASSERT_EQ(minutes.size(), c.minutes);
        const QDateTime first = QDateTime::fromMSecsSinceEpoch(minutes.first().endMs, zone);
        const QDateTime last = QDateTime::fromMSecsSinceEpoch(minutes.last().endMs, zone);
        EXPECT_EQ(first.date(), monday.addDays(-1)) << "Sunday evening opens Monday";
        EXPECT_EQ(first.time(), c.open);
        EXPECT_EQ(last.date(), monday);
        EXPECT_EQ(last.time(), c.close);
        // The one-minute K-lines of that day are those minutes; five-minute bars bucket them.
        const QList<HistoryBar> ones = history.minuteBars(*sec, 1, 0, minutes.last().endMs + 1, 0, 1, true);
        ASSERT_EQ(ones.size(), c.minutes);
        EXPECT_EQ(ones.first().endMs, minutes.first().endMs);
        const QList<HistoryBar> fives = history.minuteBars(*sec, 5, 0, minutes.last().endMs + 1, 0, 1, true);
        ASSERT_EQ(fives.size(), (c.minutes + 4) / 5);
        EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(fives.first().endMs, zone).time(), c.open.addSecs(4 * 60));
    }
}

// A Singapore contract trades the sessions its security type's chart lays out, on Singapore
// time: the Nifty's T+1 session from 14:00 to 05:15, then 08:45-13:45, the A50's from 16:45 and
// 09:00-16:30. Its trading day opens with the T+1 session the afternoon before: the minutes start
// there, none fall in the morning gap, the day rolls at the next open, orders placed after it
// belong to the next day, and the terms give the same hours.
TEST_F(FuturesBackend, SingaporeContractsTradeTheirT1AndDaySessions)
{
    const QTimeZone singapore("Asia/Singapore");
    standClockAt(QDateTime(QDate(2026, 12, 29), QTime(10, 0), singapore)); // a Tuesday
    const struct {
        const char* code;
        const char* dataType;
        QTime t1Open, gapFrom, dayOpen, dayClose;
        const char* hours;
    } cases[] = {
        {"INmain", "40004", QTime(14, 0), QTime(5, 15), QTime(8, 45), QTime(13, 45), "08:45-13:45\n14:00-05:15 (T+1)"},
        {"CNmain", "40001", QTime(16, 45), QTime(5, 15), QTime(9, 0), QTime(16, 30), "09:00-16:30\n16:45-05:15 (T+1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const SimSecurity* sec = server->market().find(QString::fromLatin1(c.code));
        ASSERT_TRUE(sec);
        EXPECT_EQ(live()->tradingDay(LiveMarket::calendarOf(*sec)), QDate(2026, 12, 29));
        HqRealTimeQueryMinuteTimeRequestV2 req;
        req.set_securitycode(c.code);
        req.set_datatype(c.dataType);
        const auto answer = ask<HqMinuteLineDataResponse>(HqRealTimeQueryMinuteTimeRequestMsgTypeV2, req);
        ASSERT_GT(answer.data_size(), 300);
        const QDateTime first =
            QDateTime::fromMSecsSinceEpoch(QString::fromStdString(answer.data(0).timestamp()).toLongLong(), singapore);
        EXPECT_EQ(first.date(), QDate(2026, 12, 28)) << "Monday afternoon opens Tuesday's day";
        EXPECT_EQ(first.time(), c.t1Open.addSecs(60));
        int dayMinutes = 0;
        for (const auto& m : answer.data()) {
            const QDateTime end = QDateTime::fromMSecsSinceEpoch(QString::fromStdString(m.timestamp()).toLongLong(), singapore);
            EXPECT_EQ(m.klinedatetime(), end.toString(QStringLiteral("HHmm")).toStdString());
            EXPECT_FALSE(end.time() > c.gapFrom && end.time() <= c.dayOpen) << m.klinedatetime() << " in the morning gap";
            dayMinutes += end.date() == QDate(2026, 12, 29) && end.time() > c.dayOpen ? 1 : 0;
        }
        EXPECT_GT(dayMinutes, 30) << "the day session trades";
        EXPECT_LE(QString::fromStdString(answer.data(answer.data_size() - 1).timestamp()).toLongLong(),
                  QDateTime(QDate(2026, 12, 29), QTime(10, 1), singapore).toMSecsSinceEpoch());

        // The order sessions: closed in the morning gap and after the day's close, open in the
        // T+1 session, whose orders belong to the next day.
        const QDateTime gap(QDate(2026, 12, 29), c.gapFrom.addSecs(30 * 60), singapore);
        const QDateTime afterClose(QDate(2026, 12, 29), c.dayClose.addSecs(5 * 60), singapore);
        const QDateTime evening(QDate(2026, 12, 29), c.t1Open.addSecs(60 * 60), singapore);
        EXPECT_EQ(futures::sessionAt(*sec, gap, live()), futures::Session::Closed);
        EXPECT_EQ(futures::sessionAt(*sec, afterClose, live()), futures::Session::Closed);
        EXPECT_NE(futures::sessionAt(*sec, evening, live()), futures::Session::Closed);
        EXPECT_EQ(futures::tradingDate(*sec, evening), QDate(2026, 12, 30));
        EXPECT_EQ(futures::tradingDate(*sec, QDateTime(QDate(2026, 12, 26), QTime(2, 0), singapore)), QDate(2026, 12, 28))
            << "Friday's T+1 session runs into Saturday and opens Monday";

        HqFuturesContractInfoVO vo;
        ASSERT_TRUE(futures::contractInfo(*sec, QDate(2026, 12, 29), sec->lastClose, QStringLiteral("zh_CN"), QString(), &vo));
        EXPECT_EQ(vo.tradinghours(), c.hours);
    }

    // The Nifty's day rolls at 14:00: its minutes start anew from the T+1 open.
    standClockAt(QDateTime(QDate(2026, 12, 29), QTime(14, 30), singapore));
    const LiveQuote* q = live()->quote(QStringLiteral("INmain"));
    ASSERT_TRUE(q && !q->minutes.isEmpty());
    EXPECT_EQ(live()->tradingDay(q->clock), QDate(2026, 12, 30));
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(q->minutes.first().startMs, singapore),
              QDateTime(QDate(2026, 12, 29), QTime(14, 0), singapore));
}

// A past day of a night-session contract has every minute of its sessions, from the weekday
// evening its day opened (a Monday's on the Friday before): the Hong Kong index future's 17:15-03:00,
// 09:15-12:00 and 13:00-16:30, not the stock session; the Nifty's 14:00-05:15 and 08:45-13:45. The
// one-minute K-lines of that day are the same minutes.
TEST_F(FuturesBackend, PastDaysOfNightSessionContractsHoldTheirSessionsFromTheEveningBefore)
{
    standClockAt(QDateTime(QDate(2026, 12, 29), QTime(11, 0), QTimeZone("Asia/Hong_Kong")));
    PriceHistory history(*live(), tradequotes::entitlementsOf(*server));
    const struct {
        const char* code;
        QTime open, nightClose, dayOpen, close;
        int minutes;
    } cases[] = {
        {"HSImain", QTime(17, 16), QTime(3, 0), QTime(9, 15), QTime(16, 30), 960},
        {"INmain", QTime(14, 1), QTime(5, 15), QTime(8, 45), QTime(13, 45), 1215},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const SimSecurity* sec = server->market().find(QString::fromLatin1(c.code));
        ASSERT_TRUE(sec);
        const QTimeZone zone = LiveMarket::zoneOf(*sec);
        const QList<HistoryBar> days = history.dayBars(*sec);
        ASSERT_GT(days.size(), 10);
        // A future trades whole contracts: its past days' volumes are not rounded to a board lot.
        int whole100 = 0;
        for (const HistoryBar& d : days) {
            ASSERT_GT(d.volume, 0);
            whole100 += d.volume % 100 == 0;
        }
        EXPECT_LT(whole100, days.size() / 4) << "volumes in hundreds";
        QDate monday;
        for (qsizetype i = days.size() - 2; i >= 0 && !monday.isValid(); --i)
            if (days[i].date.dayOfWeek() == 1 && days[i].date < QDate(2026, 12, 21))
                monday = days[i].date;
        ASSERT_TRUE(monday.isValid());
        const QList<HistoryBar> minutes = history.dayMinutes(*sec, monday);
        ASSERT_EQ(minutes.size(), c.minutes);
        const QDateTime first = QDateTime::fromMSecsSinceEpoch(minutes.first().endMs, zone);
        const QDateTime last = QDateTime::fromMSecsSinceEpoch(minutes.last().endMs, zone);
        EXPECT_EQ(first.date(), monday.addDays(-3)) << "Friday evening opens Monday";
        EXPECT_EQ(first.time(), c.open);
        EXPECT_EQ(last.date(), monday);
        EXPECT_EQ(last.time(), c.close);
        for (const HistoryBar& m : minutes) {
            const QDateTime end = QDateTime::fromMSecsSinceEpoch(m.endMs, zone);
            ASSERT_FALSE(end.time() > c.nightClose && end.time() <= c.dayOpen) << end.toString().toStdString();
            ASSERT_NE(end.date(), monday.addDays(-1)) << "nothing on the Sunday";
        }
        const QList<HistoryBar> ones = history.minuteBars(*sec, 1, 0, minutes.last().endMs + 1, 0, 1, true);
        ASSERT_EQ(ones.size(), c.minutes);
        EXPECT_EQ(ones.first().endMs, minutes.first().endMs);
        const QList<HistoryBar> fifteens = history.minuteBars(*sec, 15, 0, minutes.last().endMs + 1, 0, 1, true);
        EXPECT_EQ(fifteens.size(), (c.minutes + 14) / 15);
    }
}

// Each contract expires by its exchange's calendar (the order engine and the futures holdings
// read this day): Hong Kong index months on their second last business day, the US equity
// indices on the third Friday, crude oil before the 25th of the month before; a main code its
// front month's; not one day for all.
TEST(FuturesExpiry, EachContractExpiresByItsExchangesCalendar)
{
    SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    const QDateTime now(QDate(2026, 12, 29), QTime(11, 0), QTimeZone("Asia/Hong_Kong"));
    const struct {
        const char* code;
        QDate expiry;
    } cases[] = {
        {"HSI2701", QDate(2027, 1, 28)}, // the second last business day of January
        {"HSI2703", QDate(2027, 3, 30)},
        {"ESmain", QDate(2027, 3, 19)},  // the third Friday of the front quarter month
        {"NQmain", QDate(2027, 3, 19)},
        {"CLmain", QDate(2027, 1, 20)},  // February's: three business days before January's 25th
        {"HSImain", QDate(2026, 12, 30)}, // the spot month's
    };
    for (const auto& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        // A contract month of the day's listing: its main code's terms under its own code.
        const SimSecurity* main = market.find(code.endsWith(u"main") ? code : code.left(3) + QStringLiteral("main"));
        ASSERT_NE(main, nullptr) << c.code;
        SimSecurity contract = *main;
        contract.code = code;
        const SimSecurity* s = &contract;
        EXPECT_EQ(futures::expiryOf(*s, now), c.expiry) << c.code << " " << futures::expiryOf(*s, now).toString(Qt::ISODate).toStdString();
    }
}

// Each contract month of the day's listing is a contract of its own: its price carried from its
// main code's by the days between their expiries, its own (thinner) volume further out, its last
// trade at or inside its spread and its bid below its ask.
TEST_F(FuturesBackend, ContractMonthsCarryTheirOwnQuotes)
{
    live()->setTime(QDateTime(QDate(2026, 12, 29), QTime(11, 0), QTimeZone("Asia/Hong_Kong")));
    for (const char* family : {"HSI", "ES", "6E"}) {
        SCOPED_TRACE(family);
        const QString f = QString::fromLatin1(family);
        QList<const LiveQuote*> months;
        // Three months its exchange lists that day after the front one.
        const QList<QDate> listed = futures::listedMonths(f, QDate(2026, 12, 29));
        ASSERT_GE(listed.size(), 4);
        for (const QDate& m : listed.mid(1, 3)) {
            const std::string month = m.toString(QStringLiteral("yyMM")).toStdString();
            const LiveQuote* q = live()->quote(f + QString::fromStdString(month));
            ASSERT_NE(q, nullptr) << month;
            EXPECT_LT(q->bid, q->ask) << month;
            EXPECT_GE(q->last, q->bid - 1e-9) << month;
            EXPECT_LE(q->last, q->ask + 1e-9) << month;
            months << q;
        }
        EXPECT_NE(months[0]->last, months[2]->last) << "a month further out is priced apart";
        EXPECT_GT(months[0]->volume, months[1]->volume);
        EXPECT_GT(months[1]->volume, months[2]->volume);
    }
}

// The simple quote the positions and the watchlist are priced by writes a futures contract's
// prices in its tick's decimals (an index future's whole points, gold's tenths), a share's in its
// market's.
TEST_F(FuturesBackend, TheSimpleQuoteWritesAContractsPricesInItsOwnDecimals)
{
    const LiveMarket* live = backend::tradequotes::liveMarketOf(*server);
    ASSERT_TRUE(live);
    const struct {
        const char* code;
        int decimals;
    } cases[] = {{"HHImain", 0}, {"GCmain", 1}, {"00700.HK", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const SimSecurity* sec = server->market().find(QString::fromLatin1(c.code));
        ASSERT_TRUE(sec);
        const LiveQuote* q = live->quote(sec->code);
        ASSERT_TRUE(q);
        SimpleBysecurityCodesVO vo;
        backend::tradequotes::fillSimpleQuote(*sec, *q, *live, {}, true, false, &vo);
        for (const std::string& price : {vo.lastprice(), vo.precloseprice()}) {
            const QString text = QString::fromStdString(price);
            const qsizetype point = text.indexOf(u'.');
            EXPECT_EQ(point < 0 ? 0 : text.size() - point - 1, c.decimals) << price;
        }
    }
}
