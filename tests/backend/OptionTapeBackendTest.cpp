// The option contracts' own trading on the local back end: each listed contract answers a day of
// minutes (123), day, week and minute K-lines (125, 10040) and ticks (73) made from its
// underlying's path; its prices sit on the option tick and follow the underlying (a call its way,
// a put the other), its volume is thin and comes in bursts, and the snapshot (31), the chain
// (10101), the last minute, the last K-line and the last tick tell one price and one volume, also
// after the underlying moves.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/OrderBook.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/options/OptionTape.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/us_option.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace backend;

namespace optiontapetest {

double num(const std::string& text)
{
    return QString::fromStdString(text).toDouble();
}

bool onOptionTick(double price)
{
    const qint64 cents = std::llround(price * 100);
    return std::abs(price * 100 - double(cents)) < 1e-6 && (price < 3 || cents % 5 == 0);
}

class OptionTapeBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        // A Wednesday afternoon in New York, the clock almost standing: the day so far is replayed,
        // the same day whenever the test runs.
        ASSERT_NO_FATAL_FAILURE(startServerAt(QDateTime(QDate(2026, 12, 16), QTime(14, 30), QTimeZone("America/New_York")),
                                              0.001, QStringLiteral("AAPL")));
    }


    template <typename Out>
    std::optional<Out> ask(int type, const google::protobuf::Message& m, int* code = nullptr)
    {
        return qvtest::askQuoteHandler<Out>(*server, type, m, code);
    }

    // The codes of a line of the nearest expiry's chain: `offset` strikes from the middle.
    std::pair<std::string, std::string> line(const char* underlying, int offset)
    {
        HqOptionChainBaseFrameUsRequestV2 req;
        req.set_securitycode(underlying);
        const auto chain = ask<HqOptionChainBaseFrameUsResponseV2>(10148, req);
        EXPECT_TRUE(chain);
        if (!chain)
            return {};
        const double spot = num(chain->data().underlyingprice());
        int mid = 0;
        for (int i = 0; i < chain->data().baselinelist_size(); ++i)
            if (num(chain->data().baselinelist(i).call().strikeprice()) <= spot)
                mid = i;
        const auto& l = chain->data().baselinelist(std::clamp(mid + offset, 0, chain->data().baselinelist_size() - 1));
        return {l.call().securitycode(), l.put().securitycode()};
    }

    HqMinuteLineDataResponse minutes(const std::string& code, const char* underlying = nullptr)
    {
        HqRealTimeQueryMinuteTimeRequestV2 req;
        req.set_securitycode(underlying ? underlying : code);
        const auto a = ask<HqMinuteLineDataResponse>(123, req);
        EXPECT_TRUE(a) << code;
        return a ? *a : HqMinuteLineDataResponse();
    }
    HqBasicDataVo snapshot(const std::string& code)
    {
        HqBasicDataQueryBasicRequest req;
        req.set_securitycode(code);
        const auto a = ask<HqQueryBasicResponse>(HqBasicDataQueryBasicRequestMsgType, req);
        EXPECT_TRUE(a) << code;
        return a ? a->data() : HqBasicDataVo();
    }
    UsOptionVO chainQuote(const std::string& code)
    {
        HqListOptionChainDataUsRequest req;
        req.set_securitycodes(code);
        const auto a = ask<HqListOptionChainDataUsResponse>(10101, req);
        EXPECT_TRUE(a && a->data_size() == 1) << code;
        return a && a->data_size() == 1 ? a->data(0) : UsOptionVO();
    }
    HqTradeDataResponse ticks(const std::string& code)
    {
        HqRealTimeQueryHqTradeDataUSRequest req;
        req.set_securitycode(code);
        req.set_limit("500");
        req.set_firstfullflag("1");
        const auto a = ask<HqTradeDataResponse>(HqRealTimeQueryHqTradeDataUSRequestMsgType, req);
        EXPECT_TRUE(a) << code;
        return a ? *a : HqTradeDataResponse();
    }
    HqHistoryQueryKlineResponse klines(const std::string& code, const char* type)
    {
        HqHistoryQueryKlineRequestV2 req;
        req.set_securitycode(code);
        req.set_type(type);
        req.set_limit("300");
        const auto a = ask<HqHistoryQueryKlineResponse>(125, req);
        EXPECT_TRUE(a) << code << " " << type;
        return a ? *a : HqHistoryQueryKlineResponse();
    }
    HqHistoryQueryMinuteResponse minuteKlines(const std::string& code, const char* type)
    {
        HqHistoryQueryMinuteRequestV2 req;
        req.set_securitycode(code);
        req.set_type(type);
        req.set_limit("2");
        const auto a = ask<HqHistoryQueryMinuteResponse>(10040, req);
        EXPECT_TRUE(a) << code << " " << type;
        return a ? *a : HqHistoryQueryMinuteResponse();
    }

    // Every answer about a contract tells one last price and one volume.
    void expectOnePrice(const std::string& code)
    {
        SCOPED_TRACE(code);
        const HqMinuteLineDataResponse day = minutes(code);
        ASSERT_GT(day.data_size(), 0);
        const HqBasicDataVo snap = snapshot(code);
        const double last = num(snap.lastprice());
        EXPECT_GT(last, 0);
        EXPECT_EQ(num(day.data(day.data_size() - 1).price()), last);
        EXPECT_EQ(num(chainQuote(code).lastprice()), last);
        qint64 volume = 0;
        for (const auto& m : day.data())
            volume += QString::fromStdString(m.volume()).toLongLong();
        EXPECT_EQ(QString::fromStdString(snap.volume()).toLongLong(), volume);
        EXPECT_EQ(QString::fromStdString(chainQuote(code).volume()).toLongLong(), volume);
        const HqTradeDataResponse tape = ticks(code);
        ASSERT_GT(tape.data_size(), 0);
        EXPECT_EQ(num(tape.data(tape.data_size() - 1).price()), last);
        EXPECT_EQ(num(tape.precloseprice()), num(snap.precloseprice()));
        const HqHistoryQueryKlineResponse days = klines(code, "2");
        ASSERT_GT(days.data_size(), 0);
        EXPECT_EQ(num(days.data(days.data_size() - 1).close()), last);
        EXPECT_EQ(num(days.data(days.data_size() - 1).preclose()), num(snap.precloseprice()));
        for (const char* type : {"5", "6"}) {
            const HqHistoryQueryMinuteResponse bars = minuteKlines(code, type);
            ASSERT_GT(bars.data_size(), 0) << type;
            EXPECT_EQ(num(bars.data(bars.data_size() - 1).close()), last) << type;
        }
    }
};

} // namespace optiontapetest

using optiontapetest::OptionTapeBackend;
using optiontapetest::num;

TEST_F(OptionTapeBackend, ContractsTradeThinlyOnTheOptionTickFollowingTheirUnderlying)
{
    const auto [atCall, atPut] = line("AAPL", 0);
    const auto [farCall, farPut] = line("AAPL", 12);
    const HqMinuteLineDataResponse under = minutes({}, "AAPL");
    ASSERT_GT(under.data_size(), 200);
    // The underlying's close of each minute, by the minute's time.
    QHash<QString, double> spotAt;
    for (const auto& m : under.data())
        spotAt.insert(QString::fromStdString(m.klinedatetime()), num(m.price()));

    struct Case {
        std::string code;
        int direction; // +1 a call, -1 a put
        bool nearTheMoney;
    };
    const Case cases[] = {{atCall, 1, true}, {atPut, -1, true}, {farCall, 1, false}, {farPut, -1, false}};
    qint64 nearVolume = 0, farVolume = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const HqMinuteLineDataResponse day = minutes(c.code);
        // One minute for each of the underlying's (and one a trade opened now), many without a trade.
        ASSERT_GE(day.data_size(), under.data_size());
        ASSERT_LE(day.data_size(), under.data_size() + 1);
        int quiet = 0, against = 0, compared = 0;
        qint64 volume = 0, biggest = 0;
        double prevSpot = 0, prevPrice = 0;
        for (const auto& m : day.data()) {
            const double price = num(m.price());
            EXPECT_TRUE(optiontapetest::onOptionTick(price)) << m.klinedatetime() << " " << price;
            const qint64 v = QString::fromStdString(m.volume()).toLongLong();
            volume += v;
            biggest = std::max(biggest, v);
            quiet += v == 0 ? 1 : 0;
            if (v == 0)
                continue;
            // Between traded minutes, the price never moves against the underlying (a call its
            // way, a put the other) where the underlying moved well beyond the day's drift; far
            // from the money it may stand at its one-tick floor.
            const double spot = spotAt.value(QString::fromStdString(m.klinedatetime()));
            if (prevSpot <= 0) {
                prevSpot = spot;
                prevPrice = price;
            } else if (std::abs(spot - prevSpot) > 0.006 * prevSpot) {
                ++compared;
                against += (price - prevPrice) * (spot - prevSpot) * c.direction < 0 ? 1 : 0;
                prevSpot = spot;
                prevPrice = price;
            }
        }
        EXPECT_GT(quiet, 0);
        EXPECT_GT(volume, 0);
        // Bursty: the busiest minute carries several times an even share.
        EXPECT_GT(double(biggest), 3.0 * double(volume) / double(day.data_size() - quiet));
        // At most one in ten, rounded up: the minute's close of the underlying is compared with the
        // option's last trade of the minute, and the underlying may have turned in between; with
        // few large moves in a day one such minute must not fail the case.
        EXPECT_LE(against, (compared + 9) / 10) << against << " of " << compared;
        if (c.nearTheMoney)
            EXPECT_GT(compared, 0);
        (c.nearTheMoney ? nearVolume : farVolume) += volume;
        if (c.nearTheMoney)
            EXPECT_LT(quiet, day.data_size() * 3 / 4);
    }
    EXPECT_GT(nearVolume, farVolume);

    // Past days: one bar a day from the contract's listing, each opening on the one before's close.
    const HqHistoryQueryKlineResponse days = klines(atCall, "2");
    ASSERT_GT(days.data_size(), 5);
    for (int i = 1; i < days.data_size(); ++i) {
        EXPECT_EQ(num(days.data(i).preclose()), num(days.data(i - 1).close())) << days.data(i).klinedate();
        EXPECT_GE(num(days.data(i).high()), num(days.data(i).low()));
    }
    EXPECT_GT(klines(atCall, "3").data_size(), 1);
    // A code that is no listed contract has no chart.
    int code = 0;
    HqRealTimeQueryMinuteTimeRequestV2 bad;
    bad.set_securitycode("AAPL991231C000100");
    EXPECT_FALSE(ask<HqMinuteLineDataResponse>(123, bad, &code));
    EXPECT_NE(code, 0);
}

TEST_F(OptionTapeBackend, SnapshotChainMinutesKlinesAndTicksAgreeAsTheUnderlyingMoves)
{
    const auto [call, put] = line("NVDA", 0);
    expectOnePrice(call);
    expectOnePrice(put);
    const double call0 = num(snapshot(call).lastprice()), put0 = num(snapshot(put).lastprice());
    const int ticks0 = ticks(call).data_size();

    const double spot0 = live()->quote(QStringLiteral("NVDA"))->last;
    // A trade some dollars off the last price (a trade made on request moves it as a typical
    // trade does: little, in a market of tens of thousands of trades a day).
    ASSERT_TRUE(live()->tradeAt(QStringLiteral("NVDA"), spot0 + 3.0));
    const double spot1 = live()->quote(QStringLiteral("NVDA"))->last;
    ASSERT_GE(std::abs(spot1 - spot0), 2.0);
    expectOnePrice(call);
    expectOnePrice(put);
    const double call1 = num(snapshot(call).lastprice()), put1 = num(snapshot(put).lastprice());
    EXPECT_EQ(call1 > call0, spot1 > spot0) << call0 << " " << call1;
    EXPECT_EQ(put1 < put0, spot1 > spot0) << put0 << " " << put1;
    EXPECT_GT(ticks(call).data_size(), ticks0);
    // The last trade stays within two ticks or 1 % of the model's price.
    const double mid = num(chainQuote(call).midprice());
    EXPECT_LE(std::abs(call1 - mid), std::max(2 * options::optionTick(call1), 0.01 * call1) + 0.011);
}

// The option analysis asks a far expiry's chain, the snapshots of its contracts and their chain
// quotes, again and again while the US trading day rolls over and the day's contracts are listed
// anew: every answer still comes from the new day's listing.
TEST_F(OptionTapeBackend, OptionAnalysisRequestsAcrossUsDayRolls)
{
    const QTimeZone ny("America/New_York");
    const QDate days[] = {QDate(2026, 12, 16), QDate(2026, 12, 17), QDate(2026, 12, 18)};
    for (const QDate& day : days) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        live()->setTime(QDateTime(day, QTime(3, 59, 50), ny));
        for (const QTime& at : {QTime(3, 59, 59), QTime(4, 0, 5), QTime(10, 15)}) {
            live()->setTime(QDateTime(day, at, ny));
            QCoreApplication::processEvents();
            HqOptionChainBaseFrameUsRequestV2 first;
            first.set_securitycode("AAPL");
            const auto listed = ask<HqOptionChainBaseFrameUsResponseV2>(10148, first);
            ASSERT_TRUE(listed);
            ASSERT_GT(listed->data().expiredatelist_size(), 2);
            // The farthest expiry, as the analysis's expiry list opens it.
            const ExpireDateVO& far = listed->data().expiredatelist(listed->data().expiredatelist_size() - 1);
            HqOptionChainBaseFrameUsRequestV2 req;
            req.set_securitycode("AAPL");
            req.set_expiredate(far.expiredate());
            req.set_expirationtype(far.expirationtype());
            const auto chain = ask<HqOptionChainBaseFrameUsResponseV2>(10148, req);
            ASSERT_TRUE(chain);
            ASSERT_GT(chain->data().baselinelist_size(), 4);
            std::string codes;
            for (const auto& l : chain->data().baselinelist())
                for (const std::string& code : {l.call().securitycode(), l.put().securitycode()}) {
                    const HqBasicDataVo snap = snapshot(code);
                    EXPECT_EQ(snap.securitycode(), code);
                    EXPECT_GT(num(snap.lastprice()), 0) << code;
                    codes += (codes.empty() ? "" : ",") + code;
                }
            HqListOptionChainDataUsRequest quotes;
            quotes.set_securitycodes(codes);
            const auto a = ask<HqListOptionChainDataUsResponse>(10101, quotes);
            ASSERT_TRUE(a);
            EXPECT_EQ(a->data_size(), 2 * chain->data().baselinelist_size());
            const HqBasicDataVo under = snapshot("AAPL");
            EXPECT_GT(num(under.lastprice()), 0);
            const auto [call, put] = line("AAPL", 0);
            EXPECT_GT(klines(call, "2").data_size(), 0);
            EXPECT_GT(minutes(put).data_size(), 0);
        }
    }
}

// A far out-of-the-money contract at the one-cent floor, in the regular session and after it (its
// book then stands around the last price): level 1 and every depth level lie on the option tick,
// and the best ask is above the best bid or there is no bid.
TEST_F(OptionTapeBackend, BookAtTheOneCentFloorIsNeverLocked)
{
    const QTimeZone ny("America/New_York");
    const auto [call, put] = line("AAPL", -40);
    const QString code = QString::fromStdString(put);
    for (const QTime& at : {QTime(14, 30), QTime(21, 31)}) {
        SCOPED_TRACE(at.toString().toStdString());
        live()->setTime(QDateTime(QDate(2026, 12, 16), at, ny));
        QCoreApplication::processEvents();
        const LiveQuote* q = live()->quote(code);
        ASSERT_NE(q, nullptr);
        ASSERT_DOUBLE_EQ(q->last, 0.01) << put;
        const BestQuote best = bestQuoteOf(*q, *live(), {});
        EXPECT_TRUE(best.bid <= 0 || optiontapetest::onOptionTick(best.bid)) << best.bid;
        EXPECT_TRUE(optiontapetest::onOptionTick(best.ask)) << best.ask;
        EXPECT_TRUE(best.bid <= 0 || best.ask > best.bid + 0.005) << best.bid << " / " << best.ask;
        const SimBook book = simulatedBook(*q, *live(), int(live()->sessionOf(*q)), {}, 10);
        ASSERT_FALSE(book.asks.isEmpty());
        for (const QList<BookLevel>* side : {&book.bids, &book.asks})
            for (const BookLevel& l : *side)
                EXPECT_TRUE(optiontapetest::onOptionTick(l.price)) << l.price;
        if (!book.bids.isEmpty())
            EXPECT_GT(book.asks.first().price, book.bids.first().price + 0.005);
    }
}
