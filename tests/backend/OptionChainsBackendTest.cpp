// The back end's US option chains: expiries and strikes of a trading day, the quotes' arbitrage
// bounds and smile, the 10148, 10101 and 10142 answers against the live market, and the chains'
// contracts in the served security master with the chain's prices on 31.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/options/OptionChainHandlers.h"
#include "backend/options/OptionChains.h"
#include "backend/market/SimulatedMarket.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"
#include "tests/support/BackendProcess.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace backend;
using namespace backend::options;

TEST(OptionChains, ExpiriesOfATradingDay)
{
    // Wednesday 2026-12-16: weeklies on Fridays, the third Friday (12-18) AM-settled beside a PM
    // weekly series of the same date, the end of December (Thursday 12-31) and of January.
    const QList<ChainExpiry> list = chainExpiries(QDate(2026, 12, 16));
    ASSERT_GE(list.size(), 10);
    for (qsizetype i = 1; i < list.size(); ++i)
        EXPECT_LE(list[i - 1].date, list[i].date);
    EXPECT_EQ(list[0].date, QDate(2026, 12, 18));
    EXPECT_EQ(list[1].date, QDate(2026, 12, 18));
    EXPECT_NE(list[0].expirationType, list[1].expirationType);
    int am = 0, eom = 0, weekly = 0;
    for (const ChainExpiry& e : list) {
        am += e.settlementDateType == u"Y";
        eom += e.expirationType == u"19";
        weekly += e.expirationType == u"2";
        EXPECT_LE(e.date.dayOfWeek(), int(Qt::Friday));
        EXPECT_GE(e.date, QDate(2026, 12, 16));
    }
    EXPECT_EQ(am, 1);
    EXPECT_EQ(eom, 2);
    EXPECT_GE(weekly, 4);
    // A holiday Friday moves the expiry to the Thursday before.
    const QList<ChainExpiry> moved = chainExpiries(QDate(2026, 12, 21), {QDate(2026, 12, 25)});
    EXPECT_EQ(moved.first().date, QDate(2026, 12, 24));
}

// The answers' figures: a tiny negative greek that rounds to zero reads without a sign.
TEST(OptionChains, FiguresThatRoundToZeroHaveNoSign)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{-0.0000001, 6, "0.000000"}, {-0.0, 2, "0.00"}, {-0.0000006, 6, "-0.000001"},
                 {-0.0045237, 6, "-0.004524"}, {0.0000004, 6, "0.000000"}, {-12.5, 1, "-12.5"}};
    for (const Case& c : cases)
        EXPECT_EQ(backend::optionchains::fixed(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
}

TEST(OptionChains, CodesNamesAndStrikes)
{
    EXPECT_EQ(contractCode(QStringLiteral("AAPL"), QDate(2027, 1, 15), true, 190), QStringLiteral("AAPL270115C190000"));
    EXPECT_EQ(contractName(QStringLiteral("AAPL"), QDate(2027, 1, 15), false, 192.5),
              QStringLiteral("AAPL_270115_192.50P"));
    const auto parsed = parseContractCode(QStringLiteral("BABAW270115P72500"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->root, QStringLiteral("BABAW"));
    EXPECT_EQ(underlyingOfRoot(parsed->root), QStringLiteral("BABA"));
    EXPECT_FALSE(parsed->call);
    EXPECT_DOUBLE_EQ(parsed->strike, 72.5);
    for (const char* bad : {"", "AAPL", "AAPL271315C190000", "aapl270115C190000", "AAPL270115X190000"})
        EXPECT_FALSE(parseContractCode(QString::fromLatin1(bad))) << bad;
    const QList<double> strikes = chainStrikes(189.70, 5);
    EXPECT_DOUBLE_EQ(strikes.first(), 115);
    EXPECT_DOUBLE_EQ(strikes.last(), 265);
    for (qsizetype i = 1; i < strikes.size(); ++i)
        EXPECT_DOUBLE_EQ(strikes[i] - strikes[i - 1], 5);
}

TEST(OptionChains, QuotesKeepParityAndTheSmile)
{
    const ChainModel m;
    const double spot = 190, base = 0.3;
    const QList<double> strikes = chainStrikes(spot, 5);
    double prevTotalVariance = 0;
    for (double years : {7 / 365.0, 30 / 365.0, 91 / 365.0, 1.0}) {
        QList<ChainQuote> calls, puts;
        for (double k : strikes) {
            calls << quoteContract(m, spot, base, years, k, true, false, 0.5);
            puts << quoteContract(m, spot, base, years, k, false, false, 0.5);
        }
        for (qsizetype i = 0; i < strikes.size(); ++i) {
            const double k = strikes[i];
            const ChainQuote &c = calls[i], &p = puts[i];
            EXPECT_LE(c.bid, c.model);
            EXPECT_GE(c.ask, c.model);
            // Put-call parity between the mids, within the two spreads.
            const double parity = spot * std::exp(-m.yield * years) - k * std::exp(-m.rate * years);
            EXPECT_NEAR(c.mid - p.mid, parity, (c.ask - c.bid) + (p.ask - p.bid)) << k << " " << years;
            // The implied volatility reprices the mid.
            const Valuation at = blackScholesMerton({spot, k, years, m.rate, m.yield, c.iv, true});
            if (c.mid > std::max(0.0, parity) + 0.01)
                EXPECT_NEAR(at.price, c.mid, 1e-4) << k;
            EXPECT_DOUBLE_EQ(at.delta, c.greeks.delta);
            // Quoted as the calculator and the combination write them: vega and rho per
            // percentage point, theta per calendar day.
            EXPECT_DOUBLE_EQ(at.gamma, c.greeks.gamma);
            EXPECT_DOUBLE_EQ(at.vega / 100, c.greeks.vega);
            EXPECT_DOUBLE_EQ(at.theta / 365, c.greeks.theta);
            EXPECT_DOUBLE_EQ(at.rho / 100, c.greeks.rho);
            if (i > 0) {
                EXPECT_LE(calls[i].model, calls[i - 1].model);
                EXPECT_GE(puts[i].model, puts[i - 1].model);
            }
            if (i > 0 && i + 1 < strikes.size()) {
                EXPECT_GE(calls[i - 1].model + calls[i + 1].model - 2 * calls[i].model, -1e-9) << k;
                EXPECT_GE(puts[i - 1].model + puts[i + 1].model - 2 * puts[i].model, -1e-9) << k;
            }
        }
        const double forward = spot * std::exp((m.rate - m.yield) * years);
        const double atm = smileVolatility(m, base, forward, forward, years);
        EXPECT_GT(atm * atm * years, prevTotalVariance);
        prevTotalVariance = atm * atm * years;
        // Open interest peaks near the money.
        qsizetype peak = 0;
        for (qsizetype i = 0; i < strikes.size(); ++i)
            if (calls[i].openInterest > calls[peak].openInterest)
                peak = i;
        EXPECT_NEAR(strikes[peak], forward, 5.01);
    }
    EXPECT_GT(quoteContract(m, spot, base, 0.1, 190, true, true, 0.5).openInterest,
              quoteContract(m, spot, base, 0.1, 190, true, false, 0.5).openInterest);
    EXPECT_EQ(quoteContract(m, spot, base, 0.1, 190, true, true, 0).volume, 0);
    EXPECT_LT(quoteContract(m, spot, base, 0.1, 190, true, true, 0.3).volume,
              quoteContract(m, spot, base, 0.1, 190, true, true, 0.9).volume);
}

namespace {

// The row of a chain whose strike lies nearest the price: where both sides are worth several ticks
// and follow a move of the underlying (one far out of the money stays at the lowest price).
int rowNearestTheMoney(const UsOptionChainBaseFrameVOV2& chain, double price)
{
    const auto strikeOf = [&](int row) { return QString::fromStdString(chain.baselinelist(row).call().strikeprice()).toDouble(); };
    int nearest = 0;
    for (int i = 1; i < chain.baselinelist_size(); ++i)
        if (std::abs(strikeOf(i) - price) < std::abs(strikeOf(nearest) - price))
            nearest = i;
    return nearest;
}

class OptionChainsBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        // A Saturday: prices move only when the test trades.
        // The clock is set before the market first moves, so that the days before are walked the same
        // way whatever the real time.
        ASSERT_NO_FATAL_FAILURE(
            startServerAt(QDateTime(QDate(2026, 12, 19), QTime(12, 0), QTimeZone::utc()), 1, QStringLiteral("AAPL")));
    }


    template <typename Out>
    std::optional<Out> ask(int type, const google::protobuf::Message& m, int* code = nullptr)
    {
        return qvtest::askQuoteHandler<Out>(*server, type, m, code);
    }
};

} // namespace

TEST_F(OptionChainsBackend, ChainQuotesAndCalculatorAgree)
{
    HqOptionChainBaseFrameUsRequestV2 listReq;
    listReq.set_securitycode("AAPL");
    const auto list = ask<HqOptionChainBaseFrameUsResponseV2>(10148, listReq);
    ASSERT_TRUE(list);
    const UsOptionChainBaseFrameVOV2& d = list->data();
    ASSERT_GE(d.expiredatelist_size(), 10);
    EXPECT_EQ(d.expiredatelist_size(), d.remaindayslist_size());
    EXPECT_EQ(d.parentcode(), "AAPL");
    EXPECT_EQ(d.currentexpiredate().expiredate(), d.expiredatelist(0).expiredate());
    EXPECT_TRUE(QDate::fromString(QString::fromStdString(d.currentexpiredate().expiredate()), u"yyyy-MM-dd").isValid());
    // The weekly of Friday 25 December, a US holiday, expires on the Thursday before.
    QStringList dates;
    for (const ExpireDateVO& e : d.expiredatelist())
        dates << QString::fromStdString(e.expiredate());
    EXPECT_TRUE(dates.contains(QStringLiteral("2026-12-24"))) << dates.join(u' ').toStdString();
    EXPECT_FALSE(dates.contains(QStringLiteral("2026-12-25")));
    ASSERT_GT(d.baselinelist_size(), 20);
    const double spot = QString::fromStdString(d.underlyingprice()).toDouble();
    for (const UsOptionBaseLineVO& line : d.baselinelist()) {
        const double k = QString::fromStdString(line.call().strikeprice()).toDouble();
        EXPECT_EQ(line.call().flaginout(), spot >= k ? 1 : 2);
        EXPECT_EQ(line.put().flaginout(), k > spot ? 1 : 2);
    }

    // Another expiry by its date and types; an unlisted date and an unknown underlying are refused.
    HqOptionChainBaseFrameUsRequestV2 one = listReq;
    const ExpireDateVO& third = d.expiredatelist(3);
    one.set_expiredate(third.expiredate());
    one.set_expirationtype(third.expirationtype());
    one.set_settlementdatetype(third.settlementdatetype());
    const auto other = ask<HqOptionChainBaseFrameUsResponseV2>(10148, one);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->data().currentexpiredate().expiredate(), third.expiredate());
    int code = 0;
    one.set_expiredate("2020-01-17");
    EXPECT_FALSE(ask<HqOptionChainBaseFrameUsResponseV2>(10148, one, &code));
    EXPECT_EQ(code, optionchains::kBadOptionRequest);
    HqOptionChainBaseFrameUsRequestV2 unknown;
    unknown.set_securitycode("00700.HK");
    EXPECT_FALSE(ask<HqOptionChainBaseFrameUsResponseV2>(10148, unknown, &code));
    EXPECT_NE(code, 0);

    // The quotes of the at-the-money row and the calculator figures of the same contracts.
    const int mid = d.baselinelist_size() / 2;
    const std::string callCode = d.baselinelist(mid).call().securitycode();
    const std::string putCode = d.baselinelist(mid).put().securitycode();
    HqListOptionChainDataUsRequest quotesReq;
    quotesReq.set_securitycodes(callCode + "," + putCode);
    const auto quotes = ask<HqListOptionChainDataUsResponse>(10101, quotesReq);
    ASSERT_TRUE(quotes);
    ASSERT_EQ(quotes->data_size(), 2);
    EXPECT_EQ(quotes->data(0).securitycode(), callCode);
    EXPECT_EQ(quotes->data(1).securitycode(), putCode);
    // The call and the put of a strike are two contracts with their own open interest.
    EXPECT_NE(quotes->data(0).openinterest(), quotes->data(1).openinterest());
    EXPECT_GT(QString::fromStdString(quotes->data(1).openinterest()).toLongLong(), 0);
    HqOptionProfitLossParamRequest profitReq;
    profitReq.set_securitycodes(callCode + "," + putCode);
    profitReq.set_pricetype("MID,BID");
    const auto profit = ask<HqOptionProfitLossParamResponse>(10142, profitReq);
    ASSERT_TRUE(profit);
    EXPECT_EQ(profit->parentcode(), "AAPL");
    EXPECT_EQ(profit->parentprice(), d.underlyingprice());
    EXPECT_GT(QString::fromStdString(profit->vix()).toDouble(), 0.05);
    EXPECT_LT(QString::fromStdString(profit->vix()).toDouble(), 2);
    ASSERT_EQ(profit->optionlist_size(), 2);
    for (int i = 0; i < 2; ++i) {
        const UsOptionVO& q = quotes->data(i);
        const OptionProfitLossResultVo& p = profit->optionlist(i);
        EXPECT_EQ(p.bidprice(), q.bid1price());
        EXPECT_EQ(p.askprice(), q.ask1price());
        // The chain row writes the volatility as a percentage with two decimals; the profit
        // parameters keep the fraction the calculations take.
        const QString iv = QString::fromStdString(q.impliedvolatility());
        EXPECT_EQ(iv.size() - iv.indexOf(u'.'), 3) << iv.toStdString();
        EXPECT_NEAR(QString::fromStdString(p.iv()).toDouble() * 100, iv.toDouble(), 0.006);
        EXPECT_GT(iv.toDouble(), 5);
        // The change against the previous close, in money and in percent.
        const double last = QString::fromStdString(q.lastprice()).toDouble();
        const double pre = QString::fromStdString(q.precloseprice()).toDouble();
        ASSERT_GT(pre, 0) << q.securitycode();
        EXPECT_NEAR(QString::fromStdString(q.highandlow()).toDouble(), last - pre, 0.0051);
        EXPECT_NEAR(QString::fromStdString(q.highandlowlimit()).toDouble(), (last - pre) / pre * 100, 0.0051);
        EXPECT_EQ(p.lotsize(), "100");
        EXPECT_EQ(p.expiredate(), d.currentexpiredate().expiredate());
        EXPECT_LT(QString::fromStdString(q.bid1price()).toDouble(), QString::fromStdString(q.ask1price()).toDouble());
    }
    EXPECT_EQ(profit->optionlist(0).optionprice(), quotes->data(0).midprice());
    // Across the whole expiry the mid price is in cents like the bid and ask it lies between, to
    // the half cent only where it falls there.
    {
        std::string all;
        for (const auto& l : d.baselinelist())
            all += (all.empty() ? "" : ",") + l.call().securitycode() + "," + l.put().securitycode();
        HqListOptionChainDataUsRequest allReq;
        allReq.set_securitycodes(all);
        const auto rows = ask<HqListOptionChainDataUsResponse>(10101, allReq);
        ASSERT_TRUE(rows);
        ASSERT_GT(rows->data_size(), 10);
        int halfCents = 0;
        for (const UsOptionVO& q : rows->data()) {
            const QString mid = QString::fromStdString(q.midprice());
            const qsizetype decimals = mid.size() - mid.indexOf(u'.') - 1;
            EXPECT_TRUE(decimals == 2 || (decimals == 3 && mid.endsWith(u'5'))) << q.securitycode() << " " << q.midprice();
            EXPECT_NEAR(mid.toDouble(),
                        (QString::fromStdString(q.bid1price()).toDouble() + QString::fromStdString(q.ask1price()).toDouble()) / 2,
                        1e-9)
                << q.securitycode();
            halfCents += decimals == 3 ? 1 : 0;
        }
        EXPECT_LT(halfCents, rows->data_size());
    }
    EXPECT_EQ(profit->optionlist(1).bidprice(), profit->optionlist(1).optionprice().substr(0, profit->optionlist(1).bidprice().size()));

    // An unknown code refuses the request rather than answering it short.
    quotesReq.set_securitycodes(callCode + ",AAPL200117C100000");
    EXPECT_FALSE(ask<HqListOptionChainDataUsResponse>(10101, quotesReq, &code));
    EXPECT_EQ(code, optionchains::kBadOptionRequest);
    profitReq.set_securitycodes("NOPE");
    EXPECT_FALSE(ask<HqOptionProfitLossParamResponse>(10142, profitReq, &code));
}

TEST_F(OptionChainsBackend, QuotesFollowTheLivePrice)
{
    HqOptionChainBaseFrameUsRequestV2 listReq;
    listReq.set_securitycode("TSLA");
    auto before = ask<HqOptionChainBaseFrameUsResponseV2>(10148, listReq);
    ASSERT_TRUE(before);
    // The first expiry with time left (on a Saturday Friday's contracts are worth their payoff).
    int first = 0;
    while (first < before->data().remaindayslist_size() && before->data().remaindayslist(first) == 0)
        ++first;
    ASSERT_LT(first, before->data().remaindayslist_size());
    if (first > 0) {
        const ExpireDateVO next = before->data().expiredatelist(first);
        listReq.set_expiredate(next.expiredate());
        listReq.set_expirationtype(next.expirationtype());
        listReq.set_settlementdatetype(next.settlementdatetype());
        before = ask<HqOptionChainBaseFrameUsResponseV2>(10148, listReq);
        ASSERT_TRUE(before);
    }
    // The call struck nearest the money.
    const int atMoney = rowNearestTheMoney(before->data(), live()->quote(QStringLiteral("TSLA"))->last);
    HqListOptionChainDataUsRequest quotesReq;
    quotesReq.set_securitycodes(before->data().baselinelist(atMoney).call().securitycode());
    const auto q0 = ask<HqListOptionChainDataUsResponse>(10101, quotesReq);
    ASSERT_TRUE(q0);
    const double spot0 = live()->quote(QStringLiteral("TSLA"))->last;
    // A trade a few dollars off the last price.
    ASSERT_TRUE(live()->tradeAt(QStringLiteral("TSLA"), spot0 + 2.5));
    const double spot1 = live()->quote(QStringLiteral("TSLA"))->last;
    ASSERT_GE(std::abs(spot1 - spot0), 1.0);
    const auto after = ask<HqOptionChainBaseFrameUsResponseV2>(10148, listReq);
    ASSERT_TRUE(after);
    EXPECT_EQ(QString::fromStdString(after->data().underlyingprice()).toDouble(), QString::number(spot1, 'f', 2).toDouble());
    // The strike grid holds still; the call's price moves with the underlying.
    EXPECT_EQ(after->data().baselinelist(atMoney).call().securitycode(), before->data().baselinelist(atMoney).call().securitycode());
    const auto q1 = ask<HqListOptionChainDataUsResponse>(10101, quotesReq);
    ASSERT_TRUE(q1);
    const double p0 = QString::fromStdString(q0->data(0).midprice()).toDouble();
    const double p1 = QString::fromStdString(q1->data(0).midprice()).toDouble();
    EXPECT_EQ(p1 > p0, spot1 > spot0) << p0 << " " << p1;
}

namespace {

// The served master files as the terminal downloads them.
struct ServedMaster {
    QString version;
    QJsonArray tableRows;
    QJsonArray objects;
    QJsonObject weights;
};

ServedMaster servedMaster(BackendServer& server)
{
    const QString base = QStringLiteral("https://127.0.0.1:%1").arg(server.ports().https);
    ServedMaster m;
    const auto version = qvtest::BackendProcess::httpsGet(base + SimulatedMarket::kVersionPath);
    m.version = QJsonDocument::fromJson(version.body).object().value(u"data").toObject().value(u"stockDefinitionVersion").toString();
    const auto table = qvtest::BackendProcess::httpsGet(base + SimulatedMarket::kMasterTablePath + QStringLiteral("?_version=") + m.version);
    EXPECT_EQ(table.header("X-Stock-Definition-Version"), m.version.toUtf8());
    const QJsonObject t = QJsonDocument::fromJson(table.body).object();
    m.tableRows = t.value(u"data").toArray();
    EXPECT_EQ(t.value(u"total").toInt(), m.tableRows.size());
    m.objects = QJsonDocument::fromJson(qvtest::BackendProcess::httpsGet(base + SimulatedMarket::kMasterObjectPath).body).array();
    m.weights = QJsonDocument::fromJson(qvtest::BackendProcess::httpsGet(base + SimulatedMarket::kWeightPath).body).object();
    return m;
}

QJsonArray tableRowOf(const ServedMaster& m, const QString& code)
{
    for (const auto& r : m.tableRows)
        if (r.toArray().at(0).toString() == code)
            return r.toArray();
    return {};
}

} // namespace

TEST_F(OptionChainsBackend, ContractsJoinTheServedMasterOfTheTradingDay)
{
    // A contract of the nearest expiry, as the chain lists it.
    HqOptionChainBaseFrameUsRequestV2 listReq;
    listReq.set_securitycode("BABA");
    const auto chain = ask<HqOptionChainBaseFrameUsResponseV2>(10148, listReq);
    ASSERT_TRUE(chain);
    const auto& row = chain->data().baselinelist(chain->data().baselinelist_size() / 2);
    const QString call = QString::fromStdString(row.call().securitycode());
    const QString put = QString::fromStdString(row.put().securitycode());
    const auto parsed = parseContractCode(call);
    ASSERT_TRUE(parsed);

    const ServedMaster m = servedMaster(*server);
    EXPECT_EQ(m.version, server->market().masterVersion());
    EXPECT_TRUE(m.version.endsWith(u'.' + live()->tradingDay(2).toString(QStringLiteral("yyyyMMdd")))) << m.version.toStdString();
    EXPECT_EQ(m.objects.size(), m.tableRows.size());
    EXPECT_EQ(m.weights.size(), m.tableRows.size());
    for (const QString& code : {call, put}) {
        SCOPED_TRACE(code.toStdString());
        const QJsonArray r = tableRowOf(m, code);
        ASSERT_FALSE(r.isEmpty());
        // Named after the underlying in each language, not like the code.
        const SimSecurity* baba = server->market().find(QStringLiteral("BABA"));
        ASSERT_TRUE(baba);
        const ContractNames names = contractNames(QStringLiteral("BABA"), baba->nameCn, baba->nameTw, parsed->expiry,
                                                  code == call, parsed->strike);
        const QString day = u' ' + parsed->expiry.toString(QStringLiteral("yyMMdd")) + u' ';
        const QString strike = u' ' + QString::number(parsed->strike, 'f', 2);
        EXPECT_EQ(names.cn, baba->nameCn + day + (code == call ? QString::fromUtf8("购") : QString::fromUtf8("沽")) + strike);
        EXPECT_EQ(names.tw, baba->nameTw + day + (code == call ? QString::fromUtf8("購") : QString::fromUtf8("沽")) + strike);
        EXPECT_EQ(names.en, QStringLiteral("BABA") + day + (code == call ? QStringLiteral("C") : QStringLiteral("P")) + strike);
        const QString name = names.en;
        EXPECT_EQ(r.at(1).toString(), QStringLiteral("20003"));
        EXPECT_EQ(r.at(2).toString(), names.cn);
        EXPECT_EQ(r.at(3).toString(), names.en);
        EXPECT_EQ(r.at(4).toString(), names.tw);
        // The chain's rows name it as its quote does.
        EXPECT_EQ(QString::fromStdString(code == call ? row.call().securityname() : row.put().securityname()), names.cn);
        EXPECT_EQ(r.at(8).toString(), QStringLiteral("BABA"));
        EXPECT_EQ(r.at(9).toString(), QStringLiteral("P"));
        const SimSecurity* sec = server->market().find(code);
        ASSERT_TRUE(sec);
        EXPECT_EQ(sec->nameEn, name);
        EXPECT_EQ(sec->market, 2);
    }
    // make_data.py's expired rows stay, named after their underlying too; every chain's underlying
    // is an option parent (10121).
    EXPECT_FALSE(tableRowOf(m, QStringLiteral("AAPL260116C185000")).isEmpty());
    const SimSecurity* aapl = server->market().find(QStringLiteral("AAPL"));
    const SimSecurity* held = server->market().find(QStringLiteral("AAPL270115C185000"));
    ASSERT_TRUE(aapl && held);
    EXPECT_EQ(held->nameCn, aapl->nameCn + QString::fromUtf8(" 270115 购 185.00"));
    EXPECT_EQ(held->nameTw, aapl->nameTw + QString::fromUtf8(" 270115 購 185.00"));
    EXPECT_EQ(held->nameEn, QStringLiteral("AAPL 270115 C 185.00"));
    const auto parents = ask<HqUsOptionParentCodeResponse>(10121, HqUsOptionParentCodeResponse());
    ASSERT_TRUE(parents);
    QStringList parentCodes;
    for (const auto& p : parents->parentcode())
        parentCodes << QString::fromStdString(p);
    for (const char* u : {"AAPL", "TSLA", "NVDA", "SPY", "BABA"})
        EXPECT_TRUE(parentCodes.contains(QLatin1String(u))) << u;
    // An unknown contract stays unknown.
    EXPECT_FALSE(server->market().find(QStringLiteral("BABA991231C000100")));

    // The next trading day lists its own expiries under a new version.
    const QDate day = live()->tradingDay(2);
    live()->setTime(QDateTime(QDate(2026, 12, 21), QTime(15, 0), QTimeZone::utc())); // Monday, 10:00 New York
    ASSERT_TRUE(QTest::qWaitFor([&] { return live()->tradingDay(2) != day; }, qvtest::deadlineMs(5000)));
    const ServedMaster next = servedMaster(*server);
    EXPECT_NE(next.version, m.version);
    EXPECT_TRUE(next.version.endsWith(QStringLiteral(".20261221"))) << next.version.toStdString();
    EXPECT_EQ(next.tableRows.size(), next.objects.size());
}

TEST_F(OptionChainsBackend, BasicQuoteAndChainGiveOnePrice)
{
    HqOptionChainBaseFrameUsRequestV2 listReq;
    listReq.set_securitycode("NVDA");
    const auto chain = ask<HqOptionChainBaseFrameUsResponseV2>(10148, listReq);
    ASSERT_TRUE(chain);
    // The strike nearest the money (the market may have moved before the clock was set), where
    // both sides are worth several ticks and follow a move of the underlying.
    const int mid = rowNearestTheMoney(chain->data(), live()->quote(QStringLiteral("NVDA"))->last);
    const std::string call = chain->data().baselinelist(mid).call().securitycode();
    const std::string put = chain->data().baselinelist(mid).put().securitycode();

    auto lastOf31 = [&](const std::string& code) {
        HqBasicDataQueryBasicRequest req;
        req.set_securitycode(code);
        const auto a = ask<HqQueryBasicResponse>(HqBasicDataQueryBasicRequestMsgType, req);
        EXPECT_TRUE(a) << code;
        if (a) {
            EXPECT_EQ(a->data().type(), "20003");
            EXPECT_EQ(QString::fromStdString(a->data().name()), server->market().find(QString::fromStdString(code))->nameCn);
        }
        return a ? QString::fromStdString(a->data().lastprice()).toDouble() : -1.0;
    };
    auto lastOf10101 = [&](const std::string& code) {
        HqListOptionChainDataUsRequest req;
        req.set_securitycodes(code);
        const auto a = ask<HqListOptionChainDataUsResponse>(10101, req);
        EXPECT_TRUE(a && a->data_size() == 1) << code;
        return a && a->data_size() == 1 ? QString::fromStdString(a->data(0).lastprice()).toDouble() : -2.0;
    };
    auto lastOf10104 = [&](const std::string& code) {
        HqRealTimeQueryDetailListRequest req;
        req.set_securitycodes(QStringLiteral(R"([{"securityCode":"%1","dataType":"20003"}])")
                                  .arg(QString::fromStdString(code)).toStdString());
        const auto a = ask<HqRealTimeQueryDetailListResponse>(HqRealTimeQueryDetailListRequestMsgType, req);
        EXPECT_TRUE(a && a->hqusdetailvo_size() == 1) << code;
        return a && a->hqusdetailvo_size() == 1
                   ? QString::fromStdString(a->hqusdetailvo(0).hqbasicdetailvo().lastprice()).toDouble()
                   : -3.0;
    };
    const double call0 = lastOf31(call), put0 = lastOf31(put);
    EXPECT_GT(call0, 0);
    EXPECT_EQ(call0, lastOf10101(call));
    EXPECT_EQ(call0, lastOf10104(call));
    EXPECT_EQ(put0, lastOf10101(put));
    const LiveQuote* q = live()->quote(QString::fromStdString(call));
    ASSERT_TRUE(q);
    const std::size_t ticks0 = q->ticks.size();

    // The underlying moves: call and put move its way and the other way, both answers alike,
    // and the call's quote gains a tick for the pushes.
    const double spot0 = live()->quote(QStringLiteral("NVDA"))->last;
    ASSERT_TRUE(live()->tradeAt(QStringLiteral("NVDA"), spot0 + 2.5));
    const double spot1 = live()->quote(QStringLiteral("NVDA"))->last;
    ASSERT_GE(spot1 - spot0, 2.0);
    const double call1 = lastOf31(call), put1 = lastOf31(put);
    EXPECT_EQ(call1, lastOf10101(call));
    EXPECT_EQ(call1, lastOf10104(call));
    EXPECT_EQ(put1, lastOf10101(put));
    // On a Saturday Friday's contracts are worth their payoff: the one in the money moves with the
    // underlying, the other may stand at its floor; neither moves the wrong way.
    EXPECT_GE(call1, call0);
    EXPECT_LE(put1, put0);
    EXPECT_TRUE(call1 > call0 || put1 < put0) << call0 << " " << call1 << " " << put0 << " " << put1;
    // A call whose price moved gained a tick for the pushes.
    q = live()->quote(QString::fromStdString(call));
    if (call1 != call0) {
        ASSERT_GT(q->ticks.size(), ticks0);
        EXPECT_EQ(q->ticks.back().price, call1);
    }
    EXPECT_EQ(q->last, call1);
    EXPECT_GE(q->high, call1);
    EXPECT_LE(q->low, call1);
}

TEST_F(OptionChainsBackend, BasicQuoteCarriesTheContractsOwnTermsAsItsChainRowDoes)
{
    HqOptionChainBaseFrameUsRequestV2 listReq;
    listReq.set_securitycode("AAPL");
    auto chain = ask<HqOptionChainBaseFrameUsResponseV2>(10148, listReq);
    ASSERT_TRUE(chain);
    // On a Saturday the chain still lists Friday's expiries, which have no time left: the
    // contracts of the next one.
    int first = 0;
    while (first < chain->data().remaindayslist_size() && chain->data().remaindayslist(first) == 0)
        ++first;
    ASSERT_LT(first, chain->data().remaindayslist_size());
    if (first > 0) {
        const ExpireDateVO next = chain->data().expiredatelist(first);
        listReq.set_expiredate(next.expiredate());
        listReq.set_expirationtype(next.expirationtype());
        listReq.set_settlementdatetype(next.settlementdatetype());
        chain = ask<HqOptionChainBaseFrameUsResponseV2>(10148, listReq);
        ASSERT_TRUE(chain);
    }
    const int mid = rowNearestTheMoney(chain->data(), live()->quote(QStringLiteral("AAPL"))->last);
    const QDate expiry = QDate::fromString(QString::fromStdString(chain->data().currentexpiredate().expiredate()), Qt::ISODate);
    ASSERT_TRUE(expiry.isValid());
    for (const bool call : {true, false}) {
        const auto& side = call ? chain->data().baselinelist(mid).call() : chain->data().baselinelist(mid).put();
        SCOPED_TRACE(side.securitycode());
        HqBasicDataQueryBasicRequest basicReq;
        basicReq.set_securitycode(side.securitycode());
        const auto basic = ask<HqQueryBasicResponse>(HqBasicDataQueryBasicRequestMsgType, basicReq);
        HqListOptionChainDataUsRequest rowReq;
        rowReq.set_securitycodes(side.securitycode());
        const auto rows = ask<HqListOptionChainDataUsResponse>(10101, rowReq);
        ASSERT_TRUE(basic && rows && rows->data_size() == 1);
        const HqBasicDataVo& b = basic->data();
        const UsOptionVO& r = rows->data(0);
        auto num = [](const std::string& t) { return QString::fromStdString(t).remove(u'%').toDouble(); };
        EXPECT_EQ(num(b.strikeprice()), num(r.strikeprice()));
        // Days left from New York's calendar date, the days the contract is priced over.
        EXPECT_EQ(b.remainingtime(), std::to_string(live()->now().toTimeZone(QTimeZone("America/New_York")).date().daysTo(expiry)));
        EXPECT_EQ(QDate::fromString(QString::fromStdString(b.duedate()), QStringLiteral("yyyy/MM/dd")), expiry);
        EXPECT_EQ(b.openinterest(), r.openinterest());
        EXPECT_NEAR(num(b.impliedvolatility()), num(r.impliedvolatility()), 1e-9);
        EXPECT_EQ(num(b.delta()) > 0, call) << b.delta();
        EXPECT_EQ(num(b.rho()) > 0, call) << b.rho();
        // The quote panel's greeks are the row's, in the same units and decimals.
        EXPECT_EQ(b.delta(), r.delta());
        EXPECT_EQ(b.gamma(), r.gamma());
        EXPECT_EQ(b.vega(), r.vega());
        EXPECT_EQ(b.theta(), r.theta());
        EXPECT_EQ(b.rho(), r.rho());
        EXPECT_NEAR(num(b.highandlowlimited()), num(r.highandlowlimit()), 0.0051);
        EXPECT_NEAR(num(b.highandlow()), num(r.highandlow()), 0.0051);
        // The rate the chain is priced with, for the calculator's default.
        EXPECT_NEAR(num(b.riskfreerate()), optionchains::chainModel().rate, 1e-4);
    }
}

// Near expiry a deep in-the-money contract's mid lies at or below its no-volatility value and implies
// no volatility: the quote says so rather than passing the model's own volatility off as implied.
// Where one is implied it prices the mid back.
TEST(OptionChainQuotes, AVolatilityIsImpliedOnlyWhereTheMidImpliesOne)
{
    const ChainModel model;
    const double spot = 100, baseVol = 0.3, years = 2.0 / 365.0;
    int implied = 0, unimplied = 0;
    for (double strike = 60; strike <= 140; strike += 5)
        for (const bool call : {true, false}) {
            SCOPED_TRACE(std::to_string(strike) + (call ? " call" : " put"));
            const ChainQuote q = quoteContract(model, spot, baseVol, years, strike, call, false, 0.5);
            if (!q.ivImplied) {
                ++unimplied;
                EXPECT_TRUE(q.inTheMoney) << "only a deep in-the-money mid implies none here";
                continue;
            }
            ++implied;
            const Contract c{spot, strike, years, model.rate, model.yield, q.iv, call};
            EXPECT_NEAR(blackScholesMerton(c).price, q.mid, 1e-4);
        }
    EXPECT_GT(implied, 0);
    EXPECT_GT(unimplied, 0);
    EXPECT_TRUE(quoteContract(model, spot, baseVol, years, 100, false, false, 0.5).ivImplied) << "at the money";
    EXPECT_TRUE(quoteContract(model, spot, baseVol, 0, 60, false, false, 0.5).ivImplied)
        << "on the expiry day the model's volatility stands, as the calculator takes it";
}
