// The back end's side of the trade screens: holdings and account values at live prices, holdings
// quotes, condition-order and session checks, short-sale data, the trade-screen quote requests of
// the quote connection, and the first-trade record and member preference stores.
#include "backend/BackendServer.h"
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/warrants/WarrantTerms.h"
#include "backend/trade/TradeService.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"
#include "core/env/CipherSettings.h"
#include "core/common/CommonTools.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "proto/QVAnyPacking.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/basic_data.pb.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/stock_account.pb.h"
#include "proto/stock_order.pb.h"
#include "proto/us_option.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <memory>

using namespace backend;

namespace {

class TradeScreenBackend : public qvtest::BackendServerFixture {
protected:
    std::unique_ptr<QTcpSocket> platform, quote;
    qv::SocketFrameReader platformReader, quoteReader;
    int nextId = 1;

    void SetUp() override
    {
        // A Saturday: every market is closed, so prices only move when a test trades. The clock is
        // set before the market's first turn, so that the week before is walked the same way
        // whatever the real time (a security's move since its previous close decides a warning).
        ASSERT_NO_FATAL_FAILURE(
            startServerAt(QDateTime(QDate(2026, 12, 19), QTime(12, 0), QTimeZone::utc()), 1, QStringLiteral("00700.HK")));
        platform = connectTo(server->ports().platform);
        quote = connectTo(server->ports().quote);
    }

    void TearDown() override
    {
        platform.reset();
        quote.reset();
        server.reset();
        qv::CipherSettings::resetForTesting();
    }

    // Sends one request and waits for its answer (the server runs in this thread's event loop).
    PBResponse ask(bool onQuote, int type, const google::protobuf::Message* payload, const std::string& sid = "sid-1")
    {
        QTcpSocket& s = onQuote ? *quote : *platform;
        qv::SocketFrameReader& reader = onQuote ? quoteReader : platformReader;
        const PBRequest r = request(type, "t_" + std::to_string(nextId++), sid, payload);
        const PBResponse out = exchange(s, reader, r);
        EXPECT_EQ(out.requestid(), r.requestid());
        return out;
    }

    static QString code(const QJsonObject& envelope) { return envelope.value(u"ro").toObject().value(u"respCode").toString(); }

    void tradeLogin(const std::string& sid = "sid-1")
    {
        ASSERT_NO_FATAL_FAILURE(openMemberSession(QString::fromStdString(sid)));
        StockLoginRequest login;
        ASSERT_TRUE(tradeLoginRequest(&login));
        ASSERT_EQ(ask(false, 13, &login, sid).responsecode(), 0);
    }

    const SimSecurity* firstOfType(const char* dataType)
    {
        for (const SimSecurity& s : server->market().securities())
            if (s.dataType == QLatin1String(dataType))
                return &s;
        return nullptr;
    }
};

QJsonObject holdingsBuzz(const QString& exchange, const QString& flag)
{
    QJsonObject buzz{{QStringLiteral("exchangeType"), exchange},
                     {QStringLiteral("hqPermission"), QStringLiteral("")},
                     {QStringLiteral("hkRealTimeCount"), QStringLiteral("20")}};
    for (const char* key : {"isNeedBasicInfo", "needHoldingQuotes", "needHoldingDetail", "needShortBuyPower",
                            "needControlAccount", "isNeedStatistic", "ignoreUnitPower", "forceRefresh"})
        buzz.insert(QLatin1String(key), flag);
    return buzz;
}

double num(const QJsonValue& v)
{
    return v.toString().toDouble();
}

} // namespace

TEST_F(TradeScreenBackend, HoldingsAndMarketValueComeFromTheAccountAtLivePrices)
{
    const QString path = QStringLiteral("/stock/queryHoldingsAndMarketValue");
    EXPECT_EQ(code(post(path, holdingsBuzz(QStringLiteral("K"), QStringLiteral("1")))), QStringLiteral("112"));
    tradeLogin();

    // 1000 shares of 00700.HK at 320 and 10000 warrants 13500.HK at 0.25.
    server->orders().setPriceOverride(QStringLiteral("00700.HK"), 400);
    server->orders().setPriceOverride(QStringLiteral("13500.HK"), 0.28);
    const double preClose = live()->quote(QStringLiteral("00700.HK"))->preClose;
    const double warrantPreClose = live()->quote(QStringLiteral("13500.HK"))->preClose;
    const QJsonObject hk = post(path, holdingsBuzz(QStringLiteral("K"), QStringLiteral("1")));
    ASSERT_EQ(code(hk), QStringLiteral("0000"));
    const QJsonObject data = hk.value(u"data").toObject();
    EXPECT_EQ(data.value(u"exchangeType").toString(), QStringLiteral("K"));
    const QJsonObject stats = data.value(u"marketStatistics").toObject();
    EXPECT_EQ(stats.value(u"totalMarketCap").toString(), QStringLiteral("402800.00"));
    EXPECT_EQ(stats.value(u"cash").toString(), QStringLiteral("500000.00"));
    EXPECT_EQ(stats.value(u"totalAssetsValue").toString(), QStringLiteral("902800.00"));
    EXPECT_EQ(stats.value(u"holdingProfit").toString(), QStringLiteral("80300.00"));
    EXPECT_NEAR(num(stats.value(u"holdingProfitRate")), 80300.0 / 322500.0, 1e-4);
    EXPECT_NEAR(num(stats.value(u"todayProfit")), (400 - preClose) * 1000 + (0.28 - warrantPreClose) * 10000, 0.01);
    EXPECT_TRUE(stats.value(u"showTodayProfit").toBool());
    // Not a margin account in Hong Kong, and no short selling there: no margin ratio, no short power.
    EXPECT_EQ(stats.value(u"buyPower").toString(), stats.value(u"buyPowerMoney").toString());
    EXPECT_EQ(stats.value(u"buyPowerShortMarket").toString(), QStringLiteral("0.00"));
    EXPECT_TRUE(data.value(u"controlAccount").toObject().value(u"marginRatio").toString().isEmpty());
    // ignoreUnitPower counts every market account, in this account's currency.
    EXPECT_GT(num(stats.value(u"unifiedAssetsValue")), num(stats.value(u"totalAssetsValue")));

    const QJsonArray holds = data.value(u"holdingDTOList").toArray();
    ASSERT_EQ(holds.size(), 2);
    EXPECT_EQ(holds.last().toObject().value(u"stockCode").toString(), QStringLiteral("13500.HK"));
    const QJsonObject h = holds.first().toObject();
    EXPECT_EQ(h.value(u"stockCode").toString(), QStringLiteral("00700.HK"));
    EXPECT_EQ(h.value(u"currentAmount").toString(), QStringLiteral("1000"));
    EXPECT_EQ(h.value(u"enableAmount").toString(), QStringLiteral("1000"));
    EXPECT_EQ(num(h.value(u"lastPrice")), 400.0);
    EXPECT_EQ(h.value(u"marketValue").toString(), QStringLiteral("400000.00"));
    EXPECT_EQ(h.value(u"positionStatus").toString(), QStringLiteral("1"));
    EXPECT_EQ(h.value(u"isRealTime").toString(), QStringLiteral("0")); // no Hong Kong permission sent
    const QJsonArray quotes = data.value(u"quotes").toArray();
    ASSERT_EQ(quotes.size(), 2);
    EXPECT_EQ(quotes.first().toObject().value(u"securityCode").toString(), QStringLiteral("00700.HK"));

    // A price move is seen by the next answer.
    server->orders().setPriceOverride(QStringLiteral("00700.HK"), 410);
    EXPECT_EQ(post(path, holdingsBuzz(QStringLiteral("K"), QStringLiteral("1")))
                  .value(u"data").toObject().value(u"marketStatistics").toObject().value(u"totalMarketCap").toString(),
              QStringLiteral("412800.00"));

    // US margin account with short selling; A-shares under "v,t"; flags as "true"/"false".
    QJsonObject usBuzz = holdingsBuzz(QStringLiteral("P"), QStringLiteral("true"));
    usBuzz.insert(QStringLiteral("hqPermission"), QJsonArray{QStringLiteral("3")});
    const QJsonObject us = post(path, usBuzz).value(u"data").toObject();
    const QJsonObject usStats = us.value(u"marketStatistics").toObject();
    EXPECT_GT(num(usStats.value(u"buyPower")), num(usStats.value(u"buyPowerMoney")));
    EXPECT_GT(num(usStats.value(u"buyPowerShortMarket")), 0);
    // The margin ratio is net assets over the maintenance margin, in per cent.
    const QJsonObject usControl = us.value(u"controlAccount").toObject();
    ASSERT_GT(num(usControl.value(u"totalMaintenMargin")), 0);
    EXPECT_NEAR(num(usControl.value(u"marginRatio")),
                num(usControl.value(u"netAssetsValue")) / num(usControl.value(u"totalMaintenMargin")) * 100, 0.01)
        << usControl.value(u"marginRatio").toString().toStdString();
    // AAPL and an AAPL option.
    ASSERT_EQ(us.value(u"holdingDTOList").toArray().size(), 2);
    EXPECT_EQ(us.value(u"holdingDTOList").toArray().first().toObject().value(u"isRealTime").toString(), QStringLiteral("1"));
    const QJsonObject a = post(path, holdingsBuzz(QStringLiteral("v,t"), QStringLiteral("1"))).value(u"data").toObject();
    // 600519 and 600900 (an A share off the Stock Connect list, flagged in the quotes).
    ASSERT_EQ(a.value(u"holdingDTOList").toArray().size(), 2);
    EXPECT_EQ(a.value(u"holdingDTOList").toArray().first().toObject().value(u"stockCode").toString(), QStringLiteral("600519.SH"));
    QHash<QString, QString> connect;
    for (const QJsonValue& q : a.value(u"quotes").toArray())
        connect.insert(q.toObject().value(u"securityCode").toString(), q.toObject().value(u"hsgtFlag").toString());
    EXPECT_EQ(connect.value(QStringLiteral("600900.SH")), QStringLiteral("0"));
    EXPECT_EQ(connect.value(QStringLiteral("600519.SH")), QStringLiteral("3"));

    // Parts not asked for are left out; statistics only when not declined.
    const QJsonObject bare = post(path, holdingsBuzz(QStringLiteral("K"), QStringLiteral("0"))).value(u"data").toObject();
    for (const char* key : {"holdingDTOList", "quotes", "controlAccount", "marketStatistics"})
        EXPECT_FALSE(bare.contains(QLatin1String(key))) << key;

    EXPECT_EQ(code(post(path, holdingsBuzz(QStringLiteral("X"), QStringLiteral("1")))), QStringLiteral("1001"));
    // Another session is not logged in; a trade logout ends this one's trade login.
    EXPECT_EQ(code(post(path, holdingsBuzz(QStringLiteral("K"), QStringLiteral("1")), QStringLiteral("sid-2"))),
              QStringLiteral("112"));
    ASSERT_EQ(ask(false, 18, nullptr).responsecode(), 0);
    EXPECT_EQ(code(post(path, holdingsBuzz(QStringLiteral("K"), QStringLiteral("1")))), QStringLiteral("112"));
}

TEST_F(TradeScreenBackend, HoldingsQuotesAnswerKnownSecuritiesFromTheLiveMarket)
{
    const QString path = QStringLiteral("/api/v1/hqzt/holdings/quotes");
    live()->trade(QStringLiteral("AAPL"), 3);
    const QJsonArray list{
        QJsonObject{{QStringLiteral("securityCode"), QStringLiteral("00700.HK")}, {QStringLiteral("dataType"), QStringLiteral("10000")},
                    {QStringLiteral("exchangeType"), QStringLiteral("K")}},
        QJsonObject{{QStringLiteral("securityCode"), QStringLiteral("AAPL")}, {QStringLiteral("dataType"), QStringLiteral("20000")},
                    {QStringLiteral("exchangeType"), QStringLiteral("P")}, {QStringLiteral("tradeOverNightEnabled"), true}},
        QJsonObject{{QStringLiteral("securityCode"), QStringLiteral("NOSUCH")}, {QStringLiteral("dataType"), QStringLiteral("20000")},
                    {QStringLiteral("exchangeType"), QStringLiteral("P")}}};
    const QString text = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
    for (const QJsonValue& form : {QJsonValue(text), QJsonValue(list)}) {
        const QJsonObject answer = post(path, {{QStringLiteral("securityCodes"), form},
                                               {QStringLiteral("hqPermission"), QStringLiteral("11")},
                                               {QStringLiteral("hkRealTimeCount"), QStringLiteral("20")},
                                               {QStringLiteral("isNeedBasicInfo"), QStringLiteral("1")}});
        ASSERT_EQ(code(answer), QStringLiteral("0000"));
        const QJsonArray quotes = answer.value(u"data").toObject().value(u"quotes").toArray();
        ASSERT_EQ(quotes.size(), 2); // the unknown code is skipped
        const QJsonObject hk = quotes.at(0).toObject();
        const QJsonObject us = quotes.at(1).toObject();
        EXPECT_EQ(hk.value(u"securityCode").toString(), QStringLiteral("00700.HK"));
        EXPECT_EQ(hk.value(u"dataType").toString(), QStringLiteral("10000"));
        EXPECT_EQ(hk.value(u"name").toString(), server->market().find(QStringLiteral("00700.HK"))->nameCn);
        EXPECT_DOUBLE_EQ(num(hk.value(u"lastPrice")), live()->quote(QStringLiteral("00700.HK"))->last);
        EXPECT_DOUBLE_EQ(num(us.value(u"lastPrice")), live()->quote(QStringLiteral("AAPL"))->last);
        EXPECT_EQ(hk.value(u"isRealTime").toString(), QStringLiteral("1"));
        EXPECT_EQ(us.value(u"isRealTime").toString(), QStringLiteral("0")); // no US permission sent
        EXPECT_EQ(hk.value(u"lotSize").toString(), QString::number(live()->quote(QStringLiteral("00700.HK"))->lotSize));
        EXPECT_EQ(us.value(u"lotSize").toString(), QString::number(live()->quote(QStringLiteral("AAPL"))->lotSize));
    }
    // Only as many Hong Kong quotes in real time as allowed.
    const QJsonObject limited = post(path, {{QStringLiteral("securityCodes"), text},
                                            {QStringLiteral("hqPermission"), QStringLiteral("11")},
                                            {QStringLiteral("hkRealTimeCount"), QStringLiteral("0")}});
    EXPECT_EQ(limited.value(u"data").toObject().value(u"quotes").toArray().at(0).toObject().value(u"isRealTime").toString(),
              QStringLiteral("0"));

    for (const QString& bad : {QStringLiteral("[{\"securityCode\":"), QStringLiteral("{\"securityCode\":\"AAPL\"}")}) {
        const QJsonObject refused = post(path, {{QStringLiteral("securityCodes"), bad}});
        EXPECT_EQ(code(refused), QStringLiteral("1001")) << bad.toStdString();
        EXPECT_TRUE(refused.value(u"ro").toObject().value(u"respMsg").toString().contains(QStringLiteral("securityCodes")))
            << refused.value(u"ro").toObject().value(u"respMsg").toString().toStdString(); // names the field
    }
}

TEST_F(TradeScreenBackend, ConditionSessionAndShortSaleChecksByKindOfSecurity)
{
    const SimSecurity* warrant = firstOfType("10003");
    const SimSecurity* option = firstOfType("20003");
    const SimSecurity* index = firstOfType("10001");
    ASSERT_TRUE(warrant && option && index);
    struct Case {
        QString code, exchange, cond;
        bool session;
        bool shortable;
    };
    const QList<Case> cases{
        {QStringLiteral("00700.HK"), QStringLiteral("K"), QStringLiteral("0000"), false, true},
        {QStringLiteral("00700"), QStringLiteral("K"), QStringLiteral("0000"), false, true}, // code without suffix
        {QStringLiteral("00939.HK"), QStringLiteral("K"), QStringLiteral("0000"), false, false},
        {QStringLiteral("AAPL"), QStringLiteral("P"), QStringLiteral("0000"), true, true},
        {QStringLiteral("SPY"), QStringLiteral("P"), QStringLiteral("0000"), true, true},
        {QStringLiteral("600519.SH"), QStringLiteral("v,t"), QStringLiteral("0000"), false, false},
        {warrant->code, QStringLiteral("K"), QStringLiteral("7777"), false, false},
        {option->code, QStringLiteral("P"), QStringLiteral("7777"), false, false},
        {index->code, QStringLiteral("K"), QStringLiteral("1002"), false, false},
        // Futures carry condition orders; the form names no exchange of theirs ("K").
        {QStringLiteral("GCmain"), QStringLiteral("K"), QStringLiteral("0000"), false, false},
        {QStringLiteral("HHImain"), QStringLiteral("K"), QStringLiteral("0000"), false, false},
    };
    tradeLogin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const QJsonObject cond = post(QStringLiteral("/condstock/common/check"),
                                      {{QStringLiteral("stockCode"), c.code}, {QStringLiteral("exchangeType"), c.exchange},
                                       {QStringLiteral("entrustBs"), QString()}});
        EXPECT_EQ(code(cond), c.cond);
        if (c.cond == u"7777") {
            // The warning of a leveraged product, not a generic one.
            EXPECT_TRUE(cond.value(u"ro").toObject().value(u"respMsg").toString().contains(QStringLiteral("杠杆衍生产品")))
                << cond.value(u"ro").toObject().value(u"respMsg").toString().toStdString();
        }
        const QJsonObject session = post(QStringLiteral("/qvst-stock/checkBeforeAndAfterSupport"),
                                         {{QStringLiteral("stockCode"), c.code}, {QStringLiteral("exchangeType"), c.exchange}});
        ASSERT_EQ(code(session), QStringLiteral("0000"));
        EXPECT_EQ(session.value(u"data").toObject().value(u"isSupport"), QJsonValue(c.session));
        const QJsonObject shortInfo = post(QStringLiteral("/stock-ext/sellShort/stockInfo"),
                                           {{QStringLiteral("stockCode"), c.code}, {QStringLiteral("exchangeType"), c.exchange},
                                            {QStringLiteral("dataType"), QString()}});
        ASSERT_EQ(code(shortInfo), QStringLiteral("0000"));
        const QJsonObject d = shortInfo.value(u"data").toObject();
        EXPECT_EQ(d.value(u"supportShort"), QJsonValue(c.shortable));
        EXPECT_EQ(d.value(u"interestRate").toString().endsWith(u'%'), c.shortable);
    }
    // Unknown codes, and the session check without a trade login.
    const QJsonObject unknown{{QStringLiteral("stockCode"), QStringLiteral("NOSUCH")}, {QStringLiteral("exchangeType"), QStringLiteral("P")}};
    for (const char* p : {"/condstock/common/check", "/qvst-stock/checkBeforeAndAfterSupport", "/stock-ext/sellShort/stockInfo"}) {
        const QJsonObject a = post(QLatin1String(p), unknown);
        EXPECT_EQ(code(a), QStringLiteral("1001")) << p;
        EXPECT_FALSE(a.contains(u"data")) << p;
    }
    EXPECT_EQ(code(post(QStringLiteral("/qvst-stock/checkBeforeAndAfterSupport"),
                        {{QStringLiteral("stockCode"), QStringLiteral("AAPL")}, {QStringLiteral("exchangeType"), QStringLiteral("P")}},
                        QStringLiteral("sid-other"))),
              QStringLiteral("112"));

    // A security that moved 10 % or more since the previous close gets a warning too.
    const SimSecurity& tencent = *server->market().find(QStringLiteral("00700.HK"));
    LiveQuote calm, volatile_;
    calm.preClose = volatile_.preClose = 100;
    calm.last = 109.5;
    volatile_.last = 89.9;
    EXPECT_TRUE(tradequotes::conditionOrderWarning(tencent, &calm).isEmpty());
    EXPECT_TRUE(tradequotes::conditionOrderWarning(tencent, &volatile_).contains(QStringLiteral("价格波动较大")))
        << tradequotes::conditionOrderWarning(tencent, &volatile_).toStdString();
}

TEST_F(TradeScreenBackend, ConditionSecuritiesTradingDaysAndMainContracts)
{
    HqQueryCondOrderSecurityRequest cond;
    cond.set_securitycode("00700.HK");
    cond.set_datatype("10000");
    cond.set_lang("en");
    auto condAnswer = payloadOf<HqQueryCondOrderSecurityResponse>(ask(true, 10138, &cond));
    ASSERT_EQ(condAnswer.data_size(), 1);
    EXPECT_EQ(condAnswer.data(0).securitycode(), "00700.HK");
    EXPECT_EQ(condAnswer.data(0).name(), "YEZHAO HOLDINGS");
    EXPECT_EQ(condAnswer.data(0).datatype(), "10000");
    cond.set_securitycode(firstOfType("10001")->code.toStdString()); // an index carries none
    EXPECT_EQ(payloadOf<HqQueryCondOrderSecurityResponse>(ask(true, 10138, &cond)).data_size(), 0);
    cond.set_securitycode("NOSUCH");
    EXPECT_NE(ask(true, 10138, &cond).responsecode(), 0);

    // Trading days of a futures market from a given day: 27 November 2026, the day after
    // Thanksgiving, is a US half day.
    HqQueryTradeTimeRequest days;
    days.set_datatype(server->market().find(QStringLiteral("ESmain"))->dataType.toStdString());
    days.set_starttime("20261127");
    days.set_limit("3");
    auto dayAnswer = payloadOf<HqTradeTimeResponse>(ask(true, 10149, &days));
    ASSERT_EQ(dayAnswer.data_size(), 3);
    EXPECT_EQ(dayAnswer.data(0).date(), "20261127");
    EXPECT_EQ(dayAnswer.data(1).date(), "20261130");
    EXPECT_NE(dayAnswer.data(0).time(), dayAnswer.data(1).time()); // shorter half day
    // From today on by default, at most 60.
    days.set_datatype("10009");
    days.set_starttime("");
    days.set_limit("60");
    dayAnswer = payloadOf<HqTradeTimeResponse>(ask(true, 10149, &days));
    ASSERT_EQ(dayAnswer.data_size(), 60);
    for (int i = 1; i < dayAnswer.data_size(); ++i)
        EXPECT_LT(dayAnswer.data(i - 1).date(), dayAnswer.data(i).date());
    days.set_datatype("99999");
    EXPECT_NE(ask(true, 10149, &days).responsecode(), 0);

    // US futures main codes map to a contract of the same root; anything else is 30030.
    HqUsFuturesMainCodeTransformRequest main;
    main.set_maincode("ESmain");
    main.set_lang("zh-CN");
    auto mainAnswer = payloadOf<HqUsFuturesMainCodeTransformResponse>(ask(true, 10113, &main));
    EXPECT_TRUE(QString::fromStdString(mainAnswer.securitycode()).contains(QRegularExpression(QStringLiteral("^ES\\d{4}$"))))
        << mainAnswer.securitycode();
    EXPECT_EQ(mainAnswer.datatype(), "21033");
    // The contract's name: the listed contract's own, or the main code's with the month in place of "main".
    const QString contract = QString::fromStdString(mainAnswer.securitycode());
    const SimSecurity* listedContract = server->market().find(contract);
    const QString contractName = QString::fromStdString(mainAnswer.stockname());
    if (listedContract)
        EXPECT_EQ(contractName, listedContract->nameCn);
    else
        EXPECT_TRUE(contractName.contains(contract.right(4))) << mainAnswer.stockname();
    EXPECT_EQ(QString::fromStdString(mainAnswer.stockname()).indexOf(QStringLiteral("主连")), -1);
    // Singapore main codes (the yen Nikkei, A50, ...) stand for their front listed month too.
    for (const char* asia : {"NKmain", "CNmain", "SGPmain"}) {
        main.set_maincode(asia);
        const PBResponse r = ask(true, 10113, &main);
        ASSERT_EQ(r.responsecode(), 0) << asia << " " << r.responsemsg();
        const auto answer = payloadOf<HqUsFuturesMainCodeTransformResponse>(r);
        const QString root = QString::fromLatin1(asia).chopped(4);
        const QString code = QString::fromStdString(answer.securitycode());
        EXPECT_TRUE(code.contains(QRegularExpression(u'^' + root + QStringLiteral("\\d{4}$")))) << answer.securitycode();
        const SimSecurity* listed = server->market().find(code);
        ASSERT_TRUE(listed) << "the front month is listed: " << answer.securitycode();
        EXPECT_EQ(QString::fromStdString(answer.stockname()), listed->nameCn);
        EXPECT_EQ(answer.datatype(), server->market().find(QString::fromLatin1(asia))->dataType.toStdString());
    }
    for (const char* bad : {"HSImain", "AAPL", "NOSUCH"}) {
        main.set_maincode(bad);
        const PBResponse r = ask(true, 10113, &main);
        EXPECT_EQ(r.responsecode(), 30030) << bad;
        EXPECT_TRUE(QString::fromStdString(r.responsemsg()).contains(QLatin1String(bad))) << r.responsemsg(); // names the code
    }
}

TEST_F(TradeScreenBackend, ExtendedSessionAuctionLimitsAndTradingStatus)
{
    // Pre/after-market quote: the extended session's last trade, or the regular close before one.
    HqBfAfDataRequest bfaf;
    bfaf.set_securitycode("AAPL");
    bfaf.set_datatype("20000");
    const auto vo = payloadOf<HqBfAfDataResponse>(ask(true, 10107, &bfaf)).data();
    EXPECT_EQ(vo.securitycode(), "AAPL");
    const LiveQuote* aapl = live()->quote(QStringLiteral("AAPL"));
    // (While the overnight session trades, the after-hours session's: OvernightQuoteBackend.)
    if (aapl->extSession != int(LiveSession::Overnight))
        EXPECT_DOUBLE_EQ(QString::fromStdString(vo.lastprice()).toDouble(), aapl->extLast > 0 ? aapl->extLast : aapl->last);
    EXPECT_DOUBLE_EQ(QString::fromStdString(vo.askprice()).toDouble(), aapl->ask);
    EXPECT_DOUBLE_EQ(QString::fromStdString(vo.bidprice()).toDouble(), aapl->bid);
    EXPECT_EQ(vo.lotsize(), "1");
    bfaf.set_securitycode("00700.HK");
    EXPECT_NE(ask(true, 10107, &bfaf).responsecode(), 0);

    HqOvernightDataRequest night;
    night.set_securitycode("AAPL");
    night.set_datatype("20000");
    const auto on = payloadOf<HqOvernightDataResponse>(ask(true, 10150, &night));
    EXPECT_EQ(on.securitycode(), "AAPL");
    EXPECT_EQ(on.mkttype(), -3);
    // The overnight session's last trade, or the regular price before there is one.
    const bool overnightTraded = aapl->extLast > 0 && aapl->extSession == int(LiveSession::Overnight);
    EXPECT_DOUBLE_EQ(QString::fromStdString(on.lastprice()).toDouble(), overnightTraded ? aapl->extLast : aapl->last);
    EXPECT_EQ(on.bidvol(), std::to_string(aapl->bidVol));
    EXPECT_TRUE(on.status() == "0" || on.status() == "1");
    night.set_securitycode(firstOfType("20003")->code.toStdString());
    EXPECT_NE(ask(true, 10150, &night).responsecode(), 0);

    // Closing-auction limits: inside ±5 % of the current price, on the price steps.
    HqPosCasPriceLimitRequest cas;
    cas.set_securitycode("00700.HK");
    cas.set_datatype("10000");
    const auto limits = payloadOf<HqPosCasPriceLimitResponse>(ask(true, 10122, &cas)).data();
    const double ref = live()->quote(QStringLiteral("00700.HK"))->last;
    const double lower = QString::fromStdString(limits.lowerprice()).toDouble();
    const double upper = QString::fromStdString(limits.upperprice()).toDouble();
    EXPECT_GE(lower, ref * 0.95 - 1e-9);
    EXPECT_LE(upper, ref * 1.05 + 1e-9);
    for (double p : {lower, upper}) {
        const double step = LiveMarket::tickStep(0, p);
        EXPECT_NEAR(std::round(p / step) * step, p, 1e-6) << p;
    }
    // The nearest step prices inside the band: one more step would leave it.
    EXPECT_GT(upper + LiveMarket::tickStep(0, upper), ref * 1.05);
    EXPECT_LT(lower - LiveMarket::tickStep(0, lower), ref * 0.95);
    EXPECT_EQ(limits.securitycode(), "00700.HK");
    cas.set_securitycode("AAPL");
    EXPECT_NE(ask(true, 10122, &cas).responsecode(), 0);

    // Trading status of a day from the calendars.
    struct Case {
        const char *dataType, *type, *date, *status;
        int periods;
    };
    const Case cases[] = {
        {"10000", "", "20261216", "1", 4},  // full day: opening auction, two sessions, closing auction
        {"", "", "20261216", "1", 4},       // empty data type: Hong Kong
        {"10000", "9", "20261216", "1", 1}, // only the closing auction
        {"10000", "", "20261224", "2", 3},  // half day
        {"10000", "", "20261225", "0", 0},  // holiday
        {"20000", "", "20261126", "0", 0},  // Thanksgiving
        {"30000", "", "2026-03-16", "1", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dataType) + "/" + c.type + "/" + c.date);
        HqBasicDataTradeStatusRequest st;
        st.set_datatype(c.dataType);
        st.set_type(c.type);
        st.set_date(c.date);
        const auto a = payloadOf<HqBasicDataTradeStatusResponse>(ask(true, 10110, &st));
        EXPECT_EQ(a.status(), c.status);
        ASSERT_EQ(a.data_size(), c.periods);
        for (const auto& p : a.data())
            EXPECT_LT(QString::fromStdString(p.start()).toLongLong(), QString::fromStdString(p.end()).toLongLong());
        if (std::string(c.status) == "2") {
            EXPECT_EQ(a.data(a.data_size() - 1).type(), 8);
        }
    }
    // Today when no date is given; an unreadable date is refused.
    HqBasicDataTradeStatusRequest today;
    const PBResponse t = ask(true, 10110, &today);
    EXPECT_EQ(t.responsecode(), 0);
    today.set_date("someday");
    EXPECT_NE(ask(true, 10110, &today).responsecode(), 0);

    // The regular-session detail quote takes the trade screens' JSON list of codes too.
    HqRealTimeQueryDetailRequest detail;
    detail.set_securitycodes("[{\"securityCode\":\"00700.HK\",\"dataType\":\"10000\"}]");
    const auto d = payloadOf<HqDetailBySecurityCodesResponse>(ask(true, 66, &detail));
    ASSERT_EQ(d.data_size(), 1);
    EXPECT_EQ(d.data(0).securitycode(), "00700.HK");
    // The line carries the valuation ratios under its own upper-case names and the day's
    // percents, every figure a decimal text.
    const HqDetailBySecurityCodesVO& line = d.data(0);
    for (const auto& [name, text] : {std::pair{"PE", line.pe()}, {"peTTM", line.pettm()}, {"PB", line.pb()},
                                     {"pbNew", line.pbnew()},
                                     {"highAndLowLimited", line.highandlowlimited()}, {"totShr", line.totshr()}}) {
        SCOPED_TRACE(name);
        bool ok = false;
        const double v = QString::fromStdString(text).toDouble(&ok);
        EXPECT_TRUE(ok && std::isfinite(v)) << text;
    }
    for (const std::string& percent : {line.swing(), line.turnoverratio(), line.dividendratiottm()}) {
        ASSERT_TRUE(QString::fromStdString(percent).endsWith(u'%')) << percent;
        EXPECT_TRUE(std::isfinite(QString::fromStdString(percent).chopped(1).toDouble())) << percent;
    }
}

TEST_F(TradeScreenBackend, FirstTradeRecordsAndMemberPreferencesShareOneStoreEach)
{
    // Two members' sessions.
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-1")));
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-2"), QStringLiteral("80000006")));
    // First-trade records: saved through /keypoint/save, read through /keypoint/query (every type
    // asked for has a record; "createdTime" stays empty until it was saved).
    auto allRecords = [&](const QString& sid) {
        return post(QStringLiteral("/keypoint/query"), {{QStringLiteral("types"), QStringLiteral("1,4")}}, sid)
            .value(u"data").toArray();
    };
    auto records = [&](const QString& sid) {
        QJsonArray recorded;
        for (const QJsonValue& v : allRecords(sid))
            if (!v.toObject().value(u"createdTime").toString().isEmpty())
                recorded.append(v);
        return recorded;
    };
    const QJsonArray before = allRecords(QStringLiteral("sid-1"));
    ASSERT_EQ(before.size(), 2);
    EXPECT_EQ(before.at(1).toObject().value(u"type").toInt(), 4);
    EXPECT_TRUE(before.at(1).toObject().value(u"createdTime").toString().isEmpty());
    EXPECT_TRUE(records(QStringLiteral("sid-1")).isEmpty());
    // The server's clock is its market's (here a Saturday).
    const QDateTime savedFrom = live()->now();
    EXPECT_EQ(code(post(QStringLiteral("/keypoint/save"), {{QStringLiteral("type"), QStringLiteral("4")}, {QStringLiteral("val"), QString()}})),
              QStringLiteral("0000"));
    const QDateTime savedUntil = live()->now();
    const QJsonArray after = records(QStringLiteral("sid-1"));
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.at(0).toObject().value(u"type").toInt(), 4);
    // Stamped when it was saved by the server's clock (UTC, to the second).
    const QDateTime created = QDateTime::fromString(after.at(0).toObject().value(u"createdTime").toString(), Qt::ISODate);
    ASSERT_TRUE(created.isValid()) << after.at(0).toObject().value(u"createdTime").toString().toStdString();
    EXPECT_LE(savedFrom.addSecs(-1), created);
    EXPECT_LE(created, savedUntil.addSecs(1));
    // The time the server tells its clients is the same clock's.
    const qint64 told = post(QStringLiteral("/app/config/systemCurrentTime"), {}).value(u"systemCurrentTime").toInteger();
    EXPECT_LE(savedFrom.toMSecsSinceEpoch(), told);
    EXPECT_LE(told, live()->now().toMSecsSinceEpoch());
    // Another session has its own records; a save without a type is refused.
    EXPECT_TRUE(records(QStringLiteral("sid-2")).isEmpty());
    EXPECT_EQ(code(post(QStringLiteral("/keypoint/save"), {{QStringLiteral("type"), QString()}})), QStringLiteral("1001"));

    // Member preferences: written over HTTPS, read by socket request 84 of the same session.
    MemberPrefGetRequest get;
    get.set_preftype(41);
    const std::string initial = payloadOf<CommonStringResponse>(ask(false, 84, &get)).data();
    const QString changed = initial == "1" ? QStringLiteral("0") : QStringLiteral("1");
    EXPECT_EQ(code(post(QStringLiteral("/memberpref/setPref"),
                        {{QStringLiteral("prefType"), QStringLiteral("41")}, {QStringLiteral("prefValue"), changed}})),
              QStringLiteral("0000"));
    EXPECT_EQ(payloadOf<CommonStringResponse>(ask(false, 84, &get)).data(), changed.toStdString());
    EXPECT_EQ(payloadOf<CommonStringResponse>(ask(false, 84, &get, "sid-2")).data(), initial);
    EXPECT_EQ(code(post(QStringLiteral("/memberpref/setPref"),
                        {{QStringLiteral("prefType"), QStringLiteral("x")}, {QStringLiteral("prefValue"), QStringLiteral("1")}})),
              QStringLiteral("1001"));
}

// The review's probe: a trade password cipher captured on one connection, sent again from a
// second connection that gives another device id, must not unlock trading there.
TEST_F(TradeScreenBackend, ATradePasswordCipherOpensOneTradeLoginOnly)
{
    ASSERT_TRUE(qv::CipherSettings::loadRsaPublicKeyFile(qvtest::tlsDir() + QStringLiteral("/trade_rsa_public.pem")));
    auto loginWith = [&](const std::string& cipher, const char* device, const std::string& sid) {
        StockLoginRequest login;
        login.set_account("60000001");
        login.set_password(cipher);
        login.set_exchangetype("K");
        login.set_authtype("0");
        login.set_authparam(device);
        return ask(false, 13, &login, sid);
    };
    auto placeOrder = [&](const std::string& sid) {
        StockEntrustRequest order;
        order.set_stockcode("00700.HK");
        order.set_entrustprice("300");
        order.set_entrustamount("100");
        order.set_entrustbs("1");
        order.set_entrusttype("0");
        order.set_exchangetype("K");
        return ask(false, 17, &order, sid);
    };
    // Two sessions of the member (two computers logged in).
    openMemberSession(QStringLiteral("sid-1"));
    openMemberSession(QStringLiteral("sid-2"));
    const std::string captured = CommonTools::rsaEncryptWithPubKey(QStringLiteral("246810")).toStdString();
    const PBResponse first = loginWith(captured, "device-A", "sid-1");
    ASSERT_EQ(first.responsecode(), 0);
    ASSERT_EQ(payloadOf<StockLoginResponse>(first).stocklogincode(), "0");

    // The second connection replays the cipher: refused, and it cannot trade.
    platform = connectTo(server->ports().platform);
    platformReader = qv::SocketFrameReader();
    const PBResponse replay = loginWith(captured, "device-B", "sid-2");
    EXPECT_EQ(replay.responsecode(), TradeService::kLoginRefused);
    EXPECT_FALSE(replay.has_payload());
    const int ordersBefore = int(server->orders().orders().size());
    EXPECT_EQ(placeOrder("sid-2").responsecode(), TradeService::kTradeLocked);
    EXPECT_EQ(int(server->orders().orders().size()), ordersBefore);

    // The owner of the password encrypts it anew (the padding is random): that cipher is good.
    const std::string fresh = CommonTools::rsaEncryptWithPubKey(QStringLiteral("246810")).toStdString();
    ASSERT_NE(fresh, captured);
    const PBResponse again = loginWith(fresh, "device-B", "sid-2");
    ASSERT_EQ(again.responsecode(), 0);
    EXPECT_EQ(payloadOf<StockLoginResponse>(again).stocklogincode(), "0");
}

// The holdings answer values every position by its contract: a US option at 100 shares a
// contract in its market value, P/L and the account's totals; a margin account's maximum buying
// power never falls below its cash buying power, short positions or not.
TEST_F(TradeScreenBackend, PositionsAreValuedByTheirContractAndMarginPowerKeepsTheCash)
{
    const QString path = QStringLiteral("/stock/queryHoldingsAndMarketValue");
    tradeLogin();
    // 50 AAPL at 150 and 2 AAPL 185 calls at 9.5.
    server->orders().setPriceOverride(QStringLiteral("AAPL"), 200);
    server->orders().setPriceOverride(QStringLiteral("AAPL270115C185000"), 9.84);
    const QJsonObject us = post(path, holdingsBuzz(QStringLiteral("P"), QStringLiteral("1"))).value(u"data").toObject();
    const QJsonObject stats = us.value(u"marketStatistics").toObject();
    QJsonObject option;
    for (const QJsonValue& h : us.value(u"holdingDTOList").toArray())
        if (h.toObject().value(u"stockCode").toString() == u"AAPL270115C185000")
            option = h.toObject();
    ASSERT_FALSE(option.isEmpty());
    EXPECT_EQ(option.value(u"marketValue").toString(), QStringLiteral("1968.00"));
    EXPECT_EQ(option.value(u"incomeBalance").toString(), QStringLiteral("68.00"));
    EXPECT_NEAR(num(option.value(u"holdingProfitRate")), 68.0 / 1900.0, 1e-4);
    EXPECT_EQ(stats.value(u"totalMarketCap").toString(), QStringLiteral("11968.00"));
    EXPECT_EQ(stats.value(u"holdingProfit").toString(), QStringLiteral("2568.00"));
    EXPECT_EQ(stats.value(u"totalAssetsValue").toString(), QStringLiteral("91968.00"));

    // The short account: 300 00700 and 20 AAPL short beside 1000 09988 long.
    StockLoginRequest login;
    ASSERT_TRUE(tradeLoginRequest(&login));
    login.set_account("60000006");
    login.set_password(CommonTools::rsaEncryptWithPubKey(QStringLiteral("778899")).toStdString());
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-6"), QStringLiteral("80000006")));
    ASSERT_EQ(ask(false, 13, &login, "sid-6").responsecode(), 0);
    server->orders().setPriceOverride(QStringLiteral("00700.HK"), 368.2);
    server->orders().setPriceOverride(QStringLiteral("09988.HK"), 80);
    // Buying power is equity less initial margin, 30 % of each position at a loan ratio of 0.7:
    // Hong Kong 300,000 - 110,460 + 80,000 - 0.3 x 190,460 = 212,402; US 50,000 - 4,000 - 0.3 x
    // 4,000 = 44,800. The shorts take margin; the cash stays what it is. The cash that may be
    // paid out is the excess over initial margin, not the cash (the short sales' money is in it):
    // 212,402 of 300,000 with net assets of 269,540 in Hong Kong, 44,800 of 50,000 with 46,000 in
    // the US.
    const struct {
        const char* exchange;
        const char* buyPower;
        const char* cash;
        const char* withdrawable;
        const char* netAssets;
    } accountsOfSix[] = {{"K", "212402.00", "300000.00", "212402.00", "269540.00"},
                         {"P", "44800.00", "50000.00", "44800.00", "46000.00"}};
    for (const auto& a : accountsOfSix) {
        SCOPED_TRACE(a.exchange);
        const QJsonObject s = post(path, holdingsBuzz(QLatin1String(a.exchange), QStringLiteral("1")), QStringLiteral("sid-6"))
                                  .value(u"data").toObject().value(u"marketStatistics").toObject();
        ASSERT_FALSE(s.isEmpty());
        EXPECT_LT(num(s.value(u"totalMarketCap")), 0) << "more short than long";
        EXPECT_EQ(s.value(u"buyPower").toString(), QLatin1String(a.buyPower));
        EXPECT_EQ(s.value(u"buyPowerMoney").toString(), QLatin1String(a.cash));
        EXPECT_EQ(s.value(u"totalAssetsValue").toString(), QLatin1String(a.netAssets));
        EXPECT_EQ(s.value(u"gfFetchBalanceT").toString(), QLatin1String(a.withdrawable));
    }
    // A cash account pays out its cash not held back: member 80000001's 500,000 in Hong Kong.
    EXPECT_EQ(post(path, holdingsBuzz(QStringLiteral("K"), QStringLiteral("1")))
                  .value(u"data").toObject().value(u"marketStatistics").toObject().value(u"gfFetchBalanceT").toString(),
              QStringLiteral("500000.00"));
}

// Today's orders name a buy to cover as such, and a pending option buy holds back 100 shares a
// contract and its commission.
TEST_F(TradeScreenBackend, TodaysOrdersNameTheCoverAndAnOptionBuyHoldsItsContractsMoney)
{
    StockLoginRequest login;
    ASSERT_TRUE(tradeLoginRequest(&login));
    login.set_account("60000006");
    login.set_password(CommonTools::rsaEncryptWithPubKey(QStringLiteral("778899")).toStdString());
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-6"), QStringLiteral("80000006")));
    ASSERT_EQ(ask(false, 13, &login, "sid-6").responsecode(), 0);
    tradeLogin();
    OrderEngine& engine = server->orders();
    engine.setPriceOverride(QStringLiteral("00700.HK"), 368.2);
    engine.setPriceOverride(QStringLiteral("AAPL270115C185000"), 9.9);
    struct Order {
        const char* member;
        const char* code;
        const char* price;
        const char* side;
        const char* type;
        const char* sid;
        const char* exchange;
        const char* quantity;
        const char* listed; // the side as today's list writes it
    };
    const Order orders[] = {
        {"80000006", "00700.HK", "360", "3", "2", "sid-6", "K", "100", "买入平仓"},
        {"80000006", "00700.HK", "380", "4", "2", "sid-6", "K", "100", "沽空"},
        {"80000001", "AAPL270115C185000", "9.84", "1", "3", "sid-1", "P", "2", "买入"},
    };
    for (const Order& o : orders) {
        SCOPED_TRACE(o.listed);
        QString id;
        const OrderEngine::Result r = engine.place(QLatin1String(o.member),
                                                   {QLatin1String(o.code), QLatin1String(o.price), QLatin1String(o.quantity),
                                                    QLatin1String(o.side), QLatin1String(o.type), QLatin1String(o.exchange)},
                                                   &id);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        const QJsonObject list = post(QStringLiteral("/qvst-stock/queryRealEntrustList/v2"),
                                      QJsonObject{{QStringLiteral("exchangeType"), QLatin1String(o.exchange)}},
                                      QLatin1String(o.sid));
        QString listed;
        for (const QJsonValue& row : list.value(u"data").toArray())
            if (row.toObject().value(u"entrustId").toString() == id)
                listed = row.toObject().value(u"entrustBsDesc").toString();
        EXPECT_EQ(listed, QString::fromUtf8(o.listed));
    }
    // 2 contracts at 9.84: 1,968.00 and the 0.99 commission held back.
    EXPECT_NEAR(server->accounts().findByMember(QStringLiteral("80000001"))->frozenCash.value(QStringLiteral("USD")),
                1968 + 0.99, 1e-6);
}

// A member logged in to trade opens the option analysis: the contracts' own trading is kept
// beside the trade sessions, never in them, so both go on answering.
TEST_F(TradeScreenBackend, OptionContractsAnswerBesideATradeSession)
{
    tradeLogin();
    HqOptionChainBaseFrameUsRequestV2 chainReq;
    chainReq.set_securitycode("AAPL");
    const PBResponse chain = ask(true, 10148, &chainReq);
    ASSERT_EQ(chain.responsecode(), 0);
    const auto lines = payloadOf<HqOptionChainBaseFrameUsResponseV2>(chain);
    ASSERT_GT(lines.data().baselinelist_size(), 2);
    std::string codes;
    for (int i = 0; i < 3; ++i) {
        const std::string code = lines.data().baselinelist(i).call().securitycode();
        HqBasicDataQueryBasicRequest snap;
        snap.set_securitycode(code);
        const PBResponse a = ask(true, HqBasicDataQueryBasicRequestMsgType, &snap);
        ASSERT_EQ(a.responsecode(), 0) << code;
        EXPECT_GT(QString::fromStdString(payloadOf<HqQueryBasicResponse>(a).data().lastprice()).toDouble(), 0) << code;
        codes += (codes.empty() ? "" : ",") + code;
    }
    HqListOptionChainDataUsRequest quotes;
    quotes.set_securitycodes(codes);
    const PBResponse q = ask(true, 10101, &quotes);
    ASSERT_EQ(q.responsecode(), 0);
    EXPECT_EQ(payloadOf<HqListOptionChainDataUsResponse>(q).data_size(), 3);
    // The trade session is still the member's: a second login on another connection and the
    // holdings of the first both answer.
    const QString path = QStringLiteral("/stock/queryHoldingsAndMarketValue");
    EXPECT_EQ(code(post(path, holdingsBuzz(QStringLiteral("K"), QStringLiteral("1")))), QStringLiteral("0000"));
    tradeLogin();
    EXPECT_EQ(code(post(path, holdingsBuzz(QStringLiteral("K"), QStringLiteral("1")))), QStringLiteral("0000"));
}

// A holding answers both cost bases: the average buy price, and the diluted (break-even) cost,
// which a sale lowers by its proceeds and every deal raises by its fees; the P/L of each basis
// follows its cost. Today's order and deal lists write a Hong Kong order's prices in the market's
// three decimals, as it quotes them.
TEST_F(TradeScreenBackend, HoldingsGiveTheDilutedCostAndTheListsTheMarketsPrices)
{
    // A Tuesday morning in Shanghai and Hong Kong, the clock standing nearly still.
    standClockAt(QDateTime(QDate(2026, 12, 15), QTime(2, 30), QTimeZone::utc()));
    tradeLogin();
    const QString code = QStringLiteral("600519.SH");
    ASSERT_TRUE(QTest::qWaitFor([&] { return live()->quote(code) && live()->quote(code)->preClose > 0; },
                                qvtest::deadlineMs(5000)));
    OrderEngine& engine = server->orders();
    // 200 held at 1600; 100 bought and 100 sold again at the previous close.
    const double price = LiveMarket::roundToTick(1, live()->quote(code)->preClose);
    engine.setPriceOverride(code, price);
    double fees = 0;
    for (const char* side : {"1", "2"}) {
        SCOPED_TRACE(side);
        QString id;
        const OrderEngine::Result r = engine.place(QStringLiteral("80000001"),
                                                   {code, QString::number(price, 'f', 2), QStringLiteral("100"),
                                                    QLatin1String(side), QStringLiteral("3")},
                                                   &id);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.find(id)->status == u"8"; }, qvtest::deadlineMs(5000)));
        EXPECT_GT(engine.find(id)->feesCharged, 5.0) << "at least the minimum commission";
        fees += engine.find(id)->feesCharged;
    }
    const QJsonObject a = post(QStringLiteral("/stock/queryHoldingsAndMarketValue"),
                               holdingsBuzz(QStringLiteral("v,t"), QStringLiteral("1")))
                              .value(u"data").toObject();
    QJsonObject row;
    for (const QJsonValue& h : a.value(u"holdingDTOList").toArray())
        if (h.toObject().value(u"stockCode").toString() == code)
            row = h.toObject();
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.value(u"currentAmount").toString(), QStringLiteral("200"));
    const double average = (320000 + 100 * price) / 300;
    const double diluted = (320000 + fees) / 200; // the sale brought back what the buy cost
    EXPECT_NEAR(num(row.value(u"costPrice")), average, 0.001);
    EXPECT_NEAR(num(row.value(u"keepCostPrice")), diluted, 0.001);
    EXPECT_NEAR(num(row.value(u"holdingProfit")), (price - average) * 200, 0.01);
    EXPECT_NEAR(num(row.value(u"keepHoldingProfit")), price * 200 - (320000 + fees), 0.01);
    EXPECT_NEAR(num(row.value(u"keepHoldingProfitRate")), (price * 200 - (320000 + fees)) / (320000 + fees), 1e-4);

    // 00700 bought at a price of one decimal typed; it fills at the previous close.
    const QString hk = QStringLiteral("00700.HK");
    const double close = LiveMarket::roundToTick(0, live()->quote(hk)->preClose);
    const double limit = close + 2 * LiveMarket::tickStep(0, close);
    engine.setPriceOverride(hk, close);
    QString id;
    ASSERT_TRUE(engine.place(QStringLiteral("80000001"),
                             {hk, QString::number(limit), QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("2")},
                             &id)
                    .ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.find(id)->status == u"8"; }, qvtest::deadlineMs(5000)));
    const QJsonObject buzz{{QStringLiteral("exchangeType"), QStringLiteral("K")}};
    for (const char* path : {"/qvst-stock/queryRealEntrustList/v2", "/qvst-stock/queryRealDeliverList/v2"}) {
        SCOPED_TRACE(path);
        QJsonObject order;
        for (const QJsonValue& v : post(QLatin1String(path), buzz).value(u"data").toArray())
            if (v.toObject().value(u"entrustId").toString() == id)
                order = v.toObject();
        ASSERT_FALSE(order.isEmpty());
        EXPECT_EQ(order.value(u"entrustPrice").toString(), QString::number(limit, 'f', 3));
        EXPECT_EQ(order.value(u"businessPrice").toString(), QString::number(close, 'f', 3));
    }
    // The chart's order tags write the same figures.
    QJsonObject tag;
    for (const QJsonValue& v : post(QLatin1String("/stock-ext/queryLastDayEntrustList"),
                                    {{QStringLiteral("exchangeType"), QStringLiteral("K")},
                                     {QStringLiteral("stockCode"), hk}})
                                   .value(u"data")
                                   .toArray())
        if (v.toObject().value(u"entrustId").toString() == id)
            tag = v.toObject();
    ASSERT_FALSE(tag.isEmpty());
    EXPECT_EQ(tag.value(u"businessPrice").toString(), QString::number(close, 'f', 3));
}

// Today's P/L of an account counts a holding sold today, in part or whole, from its value at the
// previous close: the shares sold at their price, the rest at the last price; and its rate is
// taken over what was held at the day's start, not over what is left.
TEST_F(TradeScreenBackend, TodaysProfitKeepsTheSharesSoldTodayAndItsRateTheDaysStart)
{
    standClockAt(QDateTime(QDate(2026, 12, 15), QTime(2, 30), QTimeZone::utc()));
    tradeLogin();
    const QString tencent = QStringLiteral("00700.HK"), warrant = QStringLiteral("13500.HK");
    ASSERT_TRUE(QTest::qWaitFor([&] { return live()->quote(warrant) && live()->quote(tencent); }, qvtest::deadlineMs(5000)));
    OrderEngine& engine = server->orders();
    // 1000 00700 and 10000 13500 held from yesterday; the warrant stands at its close.
    const double close = live()->quote(tencent)->preClose, warrantClose = live()->quote(warrant)->preClose;
    engine.setPriceOverride(warrant, warrantClose);
    const double price = LiveMarket::roundToTick(0, close) + 2 * LiveMarket::tickStep(0, close);
    engine.setPriceOverride(tencent, price);
    const double base = close * 1000 + warrantClose * 10000;
    for (int sale = 1; sale <= 2; ++sale) {
        SCOPED_TRACE(sale);
        QString id;
        ASSERT_TRUE(engine.place(QStringLiteral("80000001"),
                                 {tencent, QString::number(price, 'f', 3), QStringLiteral("500"), QStringLiteral("2"),
                                  QStringLiteral("2")},
                                 &id)
                        .ok());
        // A sale takes what the book bids at the price; a trade there quotes the book anew.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (engine.find(id)->status != u"8")
                    live()->tradeAt(tencent, price);
                return engine.find(id)->status == u"8";
            },
            qvtest::deadlineMs(5000)));
        const QJsonObject stats = post(QStringLiteral("/stock/queryHoldingsAndMarketValue"),
                                       holdingsBuzz(QStringLiteral("K"), QStringLiteral("1")))
                                      .value(u"data").toObject().value(u"marketStatistics").toObject();
        EXPECT_NEAR(num(stats.value(u"todayProfit")), (price - close) * 1000, 0.01);
        EXPECT_NEAR(num(stats.value(u"todayProfitRate")), (price - close) * 1000 / base, 1e-4);
    }
}

// The cancellable orders (request 20) give what a partly filled option order has dealt in money:
// contracts x price x 100, as the deal lists and the pushes do.
TEST_F(TradeScreenBackend, TheCancellableListCountsAPartlyFilledOptionOrderByItsContracts)
{
    // A Tuesday morning in New York, the clock standing nearly still.
    standClockAt(QDateTime(QDate(2026, 12, 15), QTime(15, 30), QTimeZone::utc()));
    tradeLogin();
    const QString code = QStringLiteral("AAPL270115C185000");
    ASSERT_TRUE(QTest::qWaitFor([&] { return live()->quote(code) != nullptr; }, qvtest::deadlineMs(5000)));
    OrderEngine& engine = server->orders();
    // A cheap contract, so that the account affords more of it than its deep book offers at once.
    engine.setPriceOverride(code, 0.05);
    // More contracts than the book offers at once (ten times a typical level of it, however deep
    // the contract's market): the order fills in part and stays open.
    const LiveQuote* quote = live()->quote(code);
    const qint64 wanted = 10 * quote->depthLots * quote->lotSize;
    ASSERT_GT(wanted, 2 * quote->askVol);
    QString id;
    const OrderEngine::Result placed = engine.place(
        QStringLiteral("80000001"),
        {code, QStringLiteral("0.05"), QString::number(wanted), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("P")}, &id);
    ASSERT_TRUE(placed.ok()) << placed.message.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.find(id)->filled > 0; }, qvtest::deadlineMs(5000)));
    ASSERT_EQ(engine.find(id)->status, QStringLiteral("7"));

    StockQueryCancelListRequest request;
    request.set_exchangetype("P");
    const auto list = payloadOf<StockQueryCancelListResponse>(ask(false, 20, &request));
    const OrderVo* row = nullptr;
    for (const OrderVo& vo : list.data())
        if (vo.entrustid() == id.toStdString())
            row = &vo;
    ASSERT_NE(row, nullptr);
    const qint64 dealt = std::stoll(row->businessamount());
    ASSERT_GT(dealt, 0);
    ASSERT_LT(dealt, wanted);
    // e.g. 1510 contracts at 0.05: 7,550.00, not 75.50.
    EXPECT_EQ(row->businessbalance(), QString::number(double(dealt) * 0.05 * 100, 'f', 2).toStdString());
    // An option's prices in cents, as its chain quotes them.
    EXPECT_EQ(row->entrustprice(), "0.05");
    EXPECT_EQ(row->businessprice(), "0.05");
}

// The derivatives the demo accounts hold are live on the market's days, their names' months
// those of their last trading days; past that day a warrant takes no order.
TEST_F(TradeScreenBackend, TheDemoAccountsHoldLiveWarrantsAndAnExpiredOneTakesNoOrder)
{
    static const QRegularExpression kMonth(QStringLiteral("\\b(\\d{2})(\\d{2})\\b"));
    int held = 0;
    for (const SimAccount& a : server->accounts().accounts())
        for (const SimPosition& p : a.positions) {
            const SimSecurity* s = server->market().find(p.code);
            if (!s || warrants::kindOf(*s) == warrants::Kind::None)
                continue;
            SCOPED_TRACE((a.memberId + u' ' + s->code + u' ' + s->nameEn).toStdString());
            ++held;
            const QRegularExpressionMatch m = kMonth.match(s->nameEn);
            ASSERT_TRUE(m.hasMatch());
            const QDate last = warrants::expiryOf(*s);
            EXPECT_EQ(last.year(), 2000 + m.captured(1).toInt());
            EXPECT_EQ(last.month(), m.captured(2).toInt());
            EXPECT_GT(last, QDate(2026, 12, 29)) << "still live on the last day the demo's market walks";
        }
    EXPECT_GT(held, 0);

    // 13500 (March 2027: last trading day Tuesday 30 March) on that day and the day after, at
    // 10:30 in Hong Kong.
    tradeLogin();
    const QString code = QStringLiteral("13500.HK");
    const QDate last = warrants::expiryOf(*server->market().find(code));
    ASSERT_EQ(last, QDate(2027, 3, 30));
    OrderEngine& engine = server->orders();
    engine.setPriceOverride(code, 0.3);
    for (const QDate& day : {last, last.addDays(1)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        standClockAt(QDateTime(day, QTime(2, 30), QTimeZone::utc()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.tradingDayOf(0) == day; }, qvtest::deadlineMs(5000)));
        QString id;
        const OrderEngine::Result r = engine.place(
            QStringLiteral("80000001"), {code, QStringLiteral("0.500"), QStringLiteral("10000"), QStringLiteral("2"), QStringLiteral("2")},
            &id);
        if (day == last) {
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
            if (r.ok())
                engine.cancel(QStringLiteral("80000001"), id);
        } else {
            EXPECT_EQ(r.code, OrderEngine::kRejected);
            EXPECT_TRUE(r.message.contains(QStringLiteral("最后交易日"))) << r.message.toStdString();
        }
    }
}

// The holdings list of the condition-order form names a margin account's short holdings with their
// negative quantity (nothing to sell), beside its long ones.
TEST_F(TradeScreenBackend, TheConditionFormsHoldingsListNamesShortHoldings)
{
    StockLoginRequest login;
    ASSERT_TRUE(tradeLoginRequest(&login));
    login.set_account("60000006");
    login.set_password(CommonTools::rsaEncryptWithPubKey(QStringLiteral("778899")).toStdString());
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-6"), QStringLiteral("80000006")));
    ASSERT_EQ(ask(false, 13, &login, "sid-6").responsecode(), 0);
    QMap<QString, QJsonObject> held;
    for (const char* exchange : {"K", "P"}) {
        const QJsonObject answer = post(QStringLiteral("/qvst-stock/queryHoldsList/v2"),
                                        {{QStringLiteral("exchangeType"), QLatin1String(exchange)}}, QStringLiteral("sid-6"));
        for (const QJsonValue& v : answer.value(u"holdsList").toArray())
            held.insert(v.toObject().value(u"stockCode").toString(), v.toObject());
    }
    ASSERT_TRUE(held.contains(QStringLiteral("00700.HK")));
    EXPECT_EQ(held.value(QStringLiteral("00700.HK")).value(u"currentAmount").toString(), QStringLiteral("-300"));
    EXPECT_EQ(held.value(QStringLiteral("00700.HK")).value(u"enableAmount").toString(), QStringLiteral("0"));
    EXPECT_EQ(held.value(QStringLiteral("AAPL")).value(u"currentAmount").toString(), QStringLiteral("-20"));
    EXPECT_EQ(held.value(QStringLiteral("09988.HK")).value(u"currentAmount").toString(), QStringLiteral("1000"));
    // Both costs, as the positions list has them: the form shows the one the list shows.
    EXPECT_GT(held.value(QStringLiteral("09988.HK")).value(u"keepCostPrice").toString().toDouble(), 0);
}

TEST_F(TradeScreenBackend, SignedDisclosuresOutliveTheBackEnd)
{
    // The condition-order disclosure a member signed is still signed after the back end restarts
    // over the same state folder, as a broker keeps it; a folder of its own starts unsigned.
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    server->setStateDir(state.path());
    ASSERT_NO_FATAL_FAILURE(tradeLogin());
    auto signedState = [&] { return payloadOf<CommonStringResponse>(ask(false, 129, nullptr)).data(); };
    EXPECT_EQ(signedState(), "0");
    ASSERT_EQ(ask(false, 128, nullptr).responsecode(), 0);
    EXPECT_EQ(signedState(), "1");

    platform.reset();
    quote.reset();
    server.reset();
    for (const bool same : {true, false}) {
        SCOPED_TRACE(same ? "the same folder" : "another folder");
        QTemporaryDir other;
        ASSERT_NO_FATAL_FAILURE(startServer());
        server->setStateDir(same ? state.path() : other.path());
        platform = connectTo(server->ports().platform);
        quote = connectTo(server->ports().quote);
        ASSERT_NO_FATAL_FAILURE(tradeLogin());
        EXPECT_EQ(signedState(), same ? "1" : "0");
        platform.reset();
        quote.reset();
        server.reset();
    }
}

// An account's seeded past keeps its exchanges' calendars: no order of the Hong Kong, A-share, US
// or futures lists is dated on a day its exchange was closed (a holiday as well as a weekend).
TEST_F(TradeScreenBackend, ThePastOrdersFallOnTheirExchangesBusinessDays)
{
    tradeLogin();
    struct Market {
        const char* exchanges;
        const char* calendar;
    };
    const Market markets[] = {{"K", "10000"}, {"t,v", "30000"}, {"P", "20000"}, {"F", ""}};
    for (const Market& m : markets) {
        SCOPED_TRACE(m.exchanges);
        const QJsonObject answer = post(QStringLiteral("/qvst-stock/queryHistoryEntrustList/v2"),
                                        {{QStringLiteral("exchangeType"), QLatin1String(m.exchanges)},
                                         {QStringLiteral("queryCount"), 1000}});
        ASSERT_EQ(code(answer), QStringLiteral("0000"));
        const QJsonArray rows = answer.value(u"data").toArray();
        ASSERT_GT(rows.size(), 40);
        for (const QJsonValue& v : rows) {
            const QJsonObject row = v.toObject();
            const QDate day = QDate::fromString(row.value(u"date").toString(), QStringLiteral("yyyy/MM/dd"));
            ASSERT_TRUE(day.isValid()) << row.value(u"date").toString().toStdString();
            const SimSecurity* s = server->market().find(row.value(u"stockCode").toString());
            ASSERT_TRUE(s) << row.value(u"stockCode").toString().toStdString();
            const QString calendar = *m.calendar ? QLatin1String(m.calendar) : marketcalendars::calendarOfFutures(*s);
            EXPECT_TRUE(marketcalendars::isBusinessDay(calendar, day))
                << s->code.toStdString() << " on " << day.toString(Qt::ISODate).toStdString();
        }
    }
}
