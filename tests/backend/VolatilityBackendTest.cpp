// The back end's volatility analysis of the US option chains: historical volatility of day
// closes, the 30-day at-the-money volatility and the seeded paths behind past days, and the
// 10126, 10127, 10133-10137 answers against the chains (10101, 10142, 10148) and the price history.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/options/OptionChains.h"
#include "backend/options/VolatilitySeries.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

using namespace backend;
using namespace backend::options;

namespace {

double vnum(const std::string& s)
{
    return QString::fromStdString(s).toDouble();
}

QDate vdate(const std::string& s)
{
    return QDate::fromString(QString::fromStdString(s), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

TEST(VolatilitySeries, HistoricalVolatilityOfKnownCloses)
{
    // Returns alternating +1 % and -1 % (in logs): over any 20 of them ten each way, so the sample
    // deviation is 0.01 * sqrt(20 / 19), annualised 16.287 %.
    QList<double> closes{100};
    for (int i = 1; i < 25; ++i)
        closes << closes.last() * std::exp(i % 2 ? 0.01 : -0.01);
    const auto hv = historicalVolatility(closes, 20);
    ASSERT_EQ(hv.size(), 25);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(hv[i]) << "day " << i << " has fewer than 20 returns behind it";
    for (int i = 20; i < 25; ++i) {
        ASSERT_TRUE(hv[i]);
        EXPECT_NEAR(*hv[i], 0.01 * std::sqrt(20.0 / 19.0) * std::sqrt(252.0) * 100, 1e-9);
    }
    // Steady growth has no volatility; a close that is not positive leaves its windows out.
    QList<double> steady{50};
    for (int i = 1; i < 25; ++i)
        steady << steady.last() * 1.02;
    EXPECT_NEAR(*historicalVolatility(steady, 20)[24], 0.0, 1e-9);
    closes[22] = 0;
    const auto broken = historicalVolatility(closes, 20);
    EXPECT_TRUE(broken[21]);
    EXPECT_FALSE(broken[22]);
    EXPECT_FALSE(broken[24]);
}

TEST(VolatilitySeries, ThirtyDaysInTotalVarianceAndThePaths)
{
    const ChainModel m;
    const double base = 0.3;
    const double t1 = 9 / 365.0, t2 = 44 / 365.0, month = 30 / 365.0;
    const double s1 = atmVolatility(m, base, t1), s2 = atmVolatility(m, base, t2);
    const double v = thirtyDayVolatility(m, base, {t2, t1, 200 / 365.0});
    // Total variance grows linearly between the two expiries around 30 days.
    const double w = s1 * s1 * t1 + (s2 * s2 * t2 - s1 * s1 * t1) * (month - t1) / (t2 - t1);
    EXPECT_NEAR(v * v * month, w, 1e-12);
    EXPECT_LT(v, s1) << "short expiries trade above the long-run volatility";
    EXPECT_GT(v, s2);
    EXPECT_DOUBLE_EQ(thirtyDayVolatility(m, base, {month, 90 / 365.0}), atmVolatility(m, base, month));
    EXPECT_DOUBLE_EQ(thirtyDayVolatility(m, base, {60 / 365.0}), atmVolatility(m, base, 60 / 365.0));
    EXPECT_DOUBLE_EQ(thirtyDayVolatility(m, base, {5 / 365.0}), atmVolatility(m, base, 5 / 365.0));
    EXPECT_GT(skewIndex(m, base), 0) << "puts below the money trade above calls above it";

    // The factor path ends on 0 today and keeps each day's value however far back it is asked.
    QList<qint64> days;
    for (qint64 d = 2461000; d < 2461500; ++d)
        days << d;
    const QList<double> whole = factorPath(7, days, 20, 0.05);
    const QList<double> recent = factorPath(7, days.mid(400), 20, 0.05);
    EXPECT_EQ(whole.last(), 0.0);
    for (qsizetype i = 0; i < recent.size(); ++i)
        EXPECT_DOUBLE_EQ(recent[i], whole[400 + i]);
    double sumSq = 0;
    for (double x : whole)
        sumSq += x * x;
    const double sd = std::sqrt(sumSq / whole.size());
    EXPECT_GT(sd, 0.05);
    EXPECT_LT(sd, 0.6) << "mean-reverting, not a random walk";
    EXPECT_NE(factorPath(8, days, 20, 0.05), whole) << "another seed, another path";
}

namespace {

class VolatilityBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("TSLA")));
        // Wednesday 15:00 in New York, the day replayed to then; the clock standing nearly still.
        standClockAt(QDateTime(QDate(2026, 12, 16), QTime(15, 0), QTimeZone("America/New_York")));
    }


    template <typename Out>
    std::optional<Out> ask(int type, const google::protobuf::Message& m, int* code = nullptr)
    {
        return qvtest::askQuoteHandler<Out>(*server, type, m, code);
    }

    std::optional<HqUsOptionVixKlineResponse> vixPage(const QString& start)
    {
        HqUsOptionVixKlineRequest r;
        r.set_securitycode("TSLA");
        r.set_datatype("20000");
        r.set_limit("500");
        r.set_starttimestr(start.toStdString());
        r.set_querydirectionstr("0");
        return ask<HqUsOptionVixKlineResponse>(10126, r);
    }

    // The first expiry's contracts as 10148 lists them, with 10101's quotes.
    std::map<std::pair<std::string, bool>, UsOptionVO> firstExpiryQuotes(std::string* expiry)
    {
        HqOptionChainBaseFrameUsRequestV2 list;
        list.set_securitycode("TSLA");
        const auto frame = ask<HqOptionChainBaseFrameUsResponseV2>(10148, list);
        std::map<std::pair<std::string, bool>, UsOptionVO> out;
        if (!frame)
            return out;
        *expiry = frame->data().currentexpiredate().expiredate();
        QStringList codes;
        for (const UsOptionBaseLineVO& line : frame->data().baselinelist())
            codes << QString::fromStdString(line.call().securitycode()) << QString::fromStdString(line.put().securitycode());
        HqListOptionChainDataUsRequest q;
        q.set_securitycodes(codes.join(u',').toStdString());
        const auto quotes = ask<HqListOptionChainDataUsResponse>(10101, q);
        if (quotes)
            for (const UsOptionVO& vo : quotes->data())
                out[{vo.strikeprice(), vo.optiontype() == "C"}] = vo;
        return out;
    }
};

} // namespace

TEST_F(VolatilityBackend, DayRecordsPageBackAndTodayIsTheChains)
{
    const auto first = vixPage(QStringLiteral("2026/12/16"));
    ASSERT_TRUE(first);
    ASSERT_EQ(first->data_size(), 500);
    for (int i = 1; i < first->data_size(); ++i)
        ASSERT_LT(vdate(first->data(i - 1).klinedate()), vdate(first->data(i).klinedate())) << "in date order";
    const UsOptionVixKlineDataVo& today = first->data(first->data_size() - 1);
    EXPECT_EQ(vdate(today.klinedate()), QDate(2026, 12, 16));
    EXPECT_NEAR(vnum(today.closeprice()), live()->quote(QStringLiteral("TSLA"))->last, 0.006);
    // Today's index is the chain's 30-day at-the-money volatility, as 10142 gives it.
    HqOptionProfitLossParamRequest params;
    params.set_parentcode("TSLA");
    const auto calc = ask<HqOptionProfitLossParamResponse>(10142, params);
    ASSERT_TRUE(calc);
    EXPECT_NEAR(vnum(today.vix()), vnum(calc->vix()) * 100, 0.006);
    // Historical volatility of a plausible size; implied and skew figures on every day.
    for (const UsOptionVixKlineDataVo& d : first->data()) {
        ASSERT_FALSE(d.vix20().empty()) << d.klinedate();
        EXPECT_GT(vnum(d.vix20()), 3);
        EXPECT_LT(vnum(d.vix20()), 250);
        EXPECT_GT(vnum(d.vix()), 5);
        EXPECT_FALSE(d.skewindex().empty());
        EXPECT_LT(std::abs(vnum(d.skewindex())), 1) << "the skew index is a fraction; the pane shows it in percent";
    }

    // Older pages start before the first held record: a short last page, then nothing.
    const auto second = vixPage(QString::fromStdString(first->data(0).klinedate()));
    ASSERT_TRUE(second);
    ASSERT_GT(second->data_size(), 0);
    EXPECT_LT(second->data_size(), 500) << "two years of records in all";
    EXPECT_LT(vdate(second->data(second->data_size() - 1).klinedate()), vdate(first->data(0).klinedate()))
        << "no day twice across pages";
    const auto third = vixPage(QString::fromStdString(second->data(0).klinedate()));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->data_size(), 0);
    // A later request gives the same past: the path is seeded.
    EXPECT_EQ(vixPage(QStringLiteral("2026-12-16"))->data(100).vix(), first->data(100).vix());

    // Minutes of today's regular session, the last one standing at today's index.
    HqUsOptionVixMinutesRequest minutes;
    minutes.set_securitycode("TSLA");
    const auto m = ask<HqUsOptionVixMinutesResponse>(10127, minutes);
    ASSERT_TRUE(m);
    ASSERT_GT(m->data_size(), 250) << "the minutes traded since 09:30";
    EXPECT_LE(m->data_size(), 330) << "09:30 to 15:00";
    EXPECT_EQ(m->data(0).klinedatetime().substr(0, 10), "2026-12-16");
    EXPECT_NEAR(vnum(m->data(m->data_size() - 1).vix()), vnum(today.vix()), 0.5);
    EXPECT_EQ(m->datatype(), "20000");

    // An underlying without a chain is refused by each request.
    int code = 0;
    HqUsOptionVixKlineRequest bad;
    bad.set_securitycode("00700.HK");
    EXPECT_FALSE(ask<HqUsOptionVixKlineResponse>(10126, bad, &code));
    EXPECT_NE(code, 0);
    HqUsOptionStatisticsRequest badStats;
    badStats.set_securitycode("MSFT-NOPE");
    EXPECT_FALSE(ask<HqUsOptionStatisticsResponse>(10134, badStats, &code));
    EXPECT_NE(code, 0);
}

TEST_F(VolatilityBackend, SmileTermStructureAndPutCallFollowTheChain)
{
    std::string expiry;
    const auto quotes = firstExpiryQuotes(&expiry);
    ASSERT_GT(quotes.size(), 20u);

    // 10135: the asked expiry's points are 10101's volatilities (both in percent) and deltas.
    HqUsOptionVolatilityTiltRequest tilt;
    tilt.set_securitycode("TSLA");
    tilt.add_expiredate(expiry);
    const auto smile = ask<HqUsOptionVolatilityTiltResponse>(10135, tilt);
    ASSERT_TRUE(smile);
    ASSERT_EQ(smile->volatilitytilts_size(), 1);
    EXPECT_GE(smile->expiredatelist_size(), 10);
    const VolatilityTilt& one = smile->volatilitytilts(0);
    EXPECT_EQ(one.expiredate(), expiry);
    ASSERT_EQ(size_t(one.volatility_size()), quotes.size());
    for (const Volatility& v : one.volatility()) {
        const auto it = quotes.find({v.strikeprice(), v.optiontype() == "C"});
        ASSERT_NE(it, quotes.end()) << v.strikeprice();
        // A chain row whose mid implies no volatility writes none.
        if (!it->second.impliedvolatility().empty())
            EXPECT_NEAR(vnum(v.impliedvix()), vnum(it->second.impliedvolatility()), 0.0051);
        EXPECT_EQ(v.delta(), it->second.delta());
    }
    tilt.clear_expiredate();
    const auto all = ask<HqUsOptionVolatilityTiltResponse>(10135, tilt);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->volatilitytilts_size(), all->expiredatelist_size()) << "every expiry when none is asked";

    // 10136 without strikes: every strike, and the two around the live price with every expiry.
    HqUsoptionVolatilityStructureRequest structure;
    structure.set_securitycode("TSLA");
    const auto term = ask<HqUsoptionVolatilityStructureResponse>(10136, structure);
    ASSERT_TRUE(term);
    ASSERT_EQ(term->volatilitystructurelist_size(), 2);
    const double spot = live()->quote(QStringLiteral("TSLA"))->last;
    const double low = vnum(term->volatilitystructurelist(0).strikeprice());
    const double high = vnum(term->volatilitystructurelist(1).strikeprice());
    EXPECT_LE(low, spot);
    EXPECT_GT(high, spot);
    QStringList strikes;
    for (const std::string& s : term->strikepricelist())
        strikes << QString::fromStdString(s);
    const qsizetype at = strikes.indexOf(QString::fromStdString(term->volatilitystructurelist(0).strikeprice()));
    ASSERT_GE(at, 0);
    EXPECT_EQ(strikes.value(at + 1), QString::fromStdString(term->volatilitystructurelist(1).strikeprice()))
        << "adjacent strikes";
    EXPECT_GE(term->volatilitystructurelist(0).volatilitystructurevo_size(), 10);
    structure.add_strikeprices(term->strikepricelist(0));
    const auto asked = ask<HqUsoptionVolatilityStructureResponse>(10136, structure);
    ASSERT_TRUE(asked);
    ASSERT_EQ(asked->volatilitystructurelist_size(), 1);
    EXPECT_EQ(asked->volatilitystructurelist(0).strikeprice(), term->strikepricelist(0));

    // 10137: the first expiry when none is given; yesterday's smile priced on the previous close.
    HqUsOptionSkewnessCompareRequest compare;
    compare.set_securitycode("TSLA");
    const auto cmp = ask<HqUsoptionSkewnessCompareResponse>(10137, compare);
    ASSERT_TRUE(cmp);
    EXPECT_EQ(cmp->nowskewnesscomparevos_size(), int(quotes.size()));
    EXPECT_EQ(cmp->historyskewnesscomparevos_size(), int(quotes.size()));
    bool differs = false;
    for (int i = 0; i < cmp->nowskewnesscomparevos_size(); ++i)
        differs = differs || cmp->nowskewnesscomparevos(i).delta() != cmp->historyskewnesscomparevos(i).delta();
    EXPECT_TRUE(differs || live()->quote(QStringLiteral("TSLA"))->last == live()->quote(QStringLiteral("TSLA"))->preClose);

    // 10134: the first expiry's volume and open interest are the sums of its contracts' quotes.
    HqUsOptionStatisticsRequest stats;
    stats.set_securitycode("TSLA");
    const auto st = ask<HqUsOptionStatisticsResponse>(10134, stats);
    ASSERT_TRUE(st);
    ASSERT_GE(st->data_size(), 8);
    EXPECT_EQ(st->data(0).contractdate(), expiry);
    qint64 callVolume = 0, putInterest = 0;
    for (const auto& [key, vo] : quotes) {
        if (key.second)
            callVolume += QString::fromStdString(vo.volume()).toLongLong();
        else
            putInterest += QString::fromStdString(vo.openinterest()).toLongLong();
    }
    // The first date may carry a second series (a weekly beside the monthly): at least the sums.
    EXPECT_GE(QString::fromStdString(st->data(0).buyvolume()).toLongLong(), callVolume);
    EXPECT_GE(QString::fromStdString(st->data(0).sellopeninterest()).toLongLong(), putInterest);

    // 10133: 300 days a page, today's ratio that of the chain's totals.
    HqUsOptionPcrRequest pcr;
    pcr.set_securitycode("TSLA");
    pcr.set_starttime("2026-12-16");
    pcr.set_limit("300");
    pcr.set_querydirection("0");
    const auto ratios = ask<HqUsOptionPcrKlineResponse>(10133, pcr);
    ASSERT_TRUE(ratios);
    ASSERT_EQ(ratios->data_size(), 300);
    qint64 calls = 0, puts = 0, all_ = 0;
    for (const UsOptionStatisticsData& d : st->data()) {
        calls += QString::fromStdString(d.buyvolume()).toLongLong();
        puts += QString::fromStdString(d.sellvolume()).toLongLong();
    }
    all_ = calls + puts;
    const UsOptionRatio& last = ratios->data(ratios->data_size() - 1);
    EXPECT_EQ(last.tradedate(), "2026-12-16");
    EXPECT_NEAR(vnum(last.volumeselltobuyratio()), double(puts) / double(calls), 1e-4);
    EXPECT_EQ(QString::fromStdString(last.volume()).toLongLong(), all_);
    pcr.set_starttime(ratios->data(0).tradedate());
    const auto older = ask<HqUsOptionPcrKlineResponse>(10133, pcr);
    ASSERT_TRUE(older);
    ASSERT_GT(older->data_size(), 0);
    EXPECT_LT(vdate(older->data(older->data_size() - 1).tradedate()), vdate(ratios->data(0).tradedate()));
}
