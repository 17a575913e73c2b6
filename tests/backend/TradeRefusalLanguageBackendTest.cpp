// The refusals of the trade requests read in the language the terminal asks in: the futures
// orders and their engine, condition orders, the legs attached to an order, the stock order
// engine's funds checks over the platform connection, and the condition and grid requests over
// HTTPS (the form's "lang"). Simplified Chinese, or no language named, keeps the engine's text.
#include "backend/BackendServer.h"
#include "backend/https/HttpsService.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "proto/futures_trade.pb.h"
#include "proto/stock_order.pb.h"
#include "tests/backend/PlatformTradeFixture.h"

#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

using namespace backend;

namespace {

// Both tests share one server and the trade session "sid-words", and differ in where the language
// lives. Over the platform connection it is state: sayLanguage sets it and later ask calls are
// answered in it. Over HTTPS it travels with each request, so postIn takes it as an argument.
class TradeRefusalLanguage : public qvtest::PlatformTradeFixture {
protected:
    // The server must be up before the session can be opened on it. Each helper is wrapped because
    // a fatal failure inside it returns only from the helper; without the wrapper the tests would
    // run on against a half-made setup.
    void SetUp() override
    {
        // A Saturday: prices stand still and nothing fills.
        ASSERT_NO_FATAL_FAILURE(
            startServerAt(QDateTime(QDate(2026, 12, 19), QTime(12, 0), QTimeZone::utc()), 1, QStringLiteral("00700.HK")));
        ASSERT_NO_FATAL_FAILURE(openTradeSession("sid-words", "w_"));
    }

    // Sends the init request again on the open connection, so the language changes without a new
    // trade login. Callers wrap the call, since the ASSERT inside ends only this function.
    void sayLanguage(const char* lang)
    {
        SocketInitRequest init;
        init.set_lang(lang);
        ASSERT_EQ(ask(SocketInitRequestMsgType, &init).responsecode(), 0);
    }

    // A signed endpoint answered for a form in the language, as the HTTPS service hands it on.
    QJsonObject postIn(const char* lang, const QString& path, const QJsonObject& buzz, const QString& sid)
    {
        // The handler is looked up by path and called directly, so no HTTP request is sent and no
        // signature is made.
        const HttpsService::SignedHandler handler = server->https().signedEndpoint(path);
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded
        // here and the empty object returned below then fails the caller's comparisons too,
        // without calling an empty handler.
        EXPECT_TRUE(bool(handler)) << path.toStdString();
        if (!handler)
            return {};
        SignedRequest r;
        r.path = path;
        // The session and the language belong to the base fields; the request's own fields go in
        // buzz.
        r.base = {{QStringLiteral("sid"), sid}, {QStringLiteral("lang"), QString::fromLatin1(lang)}};
        r.buzz = buzz;
        return HttpsService::envelope(handler(r));
    }
};

struct Worded {
    const char* simplified;
    const char* traditional;
    const char* english;
};

struct Languages {
    const char* lang;
    int column; // 0 simplified, 1 traditional, 2 English
};

// Both tests run every case once per row: eight platform cases make 40 requests, four HTTPS cases
// make 20.
const Languages kLanguages[] = {{"zh_CN", 0}, {"", 0}, {"zh_HK", 1}, {"zh_TW", 1}, {"en_US", 2}};

QString wordingIn(const Worded& w, int column)
{
    // The literals hold Chinese text in UTF-8, so a Latin-1 conversion would garble them. Any
    // column other than 0 or 1 gives English.
    return QString::fromUtf8(column == 0 ? w.simplified : column == 1 ? w.traditional : w.english);
}

// A case varies only the code, the quantity or the type, so the refusal can be traced to that one
// argument: type "7" is tried with one contract of HSImain, the code the margin case uses too.
SpTradeEntrustRequest futuresOrder(const char* code, const char* quantity, const char* type = "2")
{
    SpTradeEntrustRequest o;
    o.set_stockcode(code);
    o.set_entrusttype(type);
    o.set_entrustprice("");
    o.set_entrustamount(quantity);
    o.set_entrustbs("1");
    o.set_validtimetype("0");
    return o;
}

// Only the volume varies: 0 is refused as a quantity, while 150 is a quantity but leaves 50 over a
// lot of 100.
StockCondOrderSetRequest priceCondition(int volume)
{
    StockCondOrderSetRequest c;
    c.set_securitycode("00700");
    c.set_exchangetype("K");
    c.set_condtype("1");
    c.set_buyorsell(1);
    c.set_volume(volume);
    c.set_condpricetype(2);
    c.set_cond1type("1");
    c.set_cond1value("300");
    return c;
}

} // namespace

// Each refusal of the platform connection's trade requests, in each language.
TEST_F(TradeRefusalLanguage, PlatformRefusalsReadInTheConnectionsLanguage)
{
    struct Case {
        const char* what;
        // Must be the request number that belongs to the message built by payload, such as 158
        // with SpTradeEntrustRequest; the compiler cannot check the pair.
        int type;
        // A factory rather than a message, because the table is walked once per language and each
        // pass builds and owns a fresh one.
        std::function<std::unique_ptr<google::protobuf::Message>()> payload;
        Worded expected;
    };
    const Case cases[] = {
        {"futures order on a code that is no contract", 158,
         [] { return std::make_unique<SpTradeEntrustRequest>(futuresOrder("00700.HK", "1")); },
         {"期货合约不存在", "期貨合約不存在", "The futures contract does not exist"}},
        {"futures order beyond the margin", 158,
         [] { return std::make_unique<SpTradeEntrustRequest>(futuresOrder("HSImain", "100000")); },
         {"可用保证金不足", "可用保證金不足", "Insufficient available margin"}},
        {"futures order of an unknown type", 158,
         [] { return std::make_unique<SpTradeEntrustRequest>(futuresOrder("HSImain", "1", "7")); },
         {"期货不支持此订单类型", "期貨不支持此訂單類型", "This order type is not supported for futures"}},
        {"futures cancel of an unknown order", 161,
         [] {
             auto c = std::make_unique<SpTradeCancelEntrustRequest>();
             c->set_entrustid("E99999999");
             return c;
         },
         {"委托不存在", "委託不存在", "The order does not exist"}},
        {"condition order without a quantity", 113, [] { return std::make_unique<StockCondOrderSetRequest>(priceCondition(0)); },
         {"委托数量错误", "委託數量錯誤", "Invalid order quantity"}},
        {"condition order off the lot", 113, [] { return std::make_unique<StockCondOrderSetRequest>(priceCondition(150)); },
         {"数量必须为100的整数倍。", "數量必須為100的整數倍。", "The quantity must be a multiple of 100."}},
        {"attached legs of an order without any", 174,
         [] {
             auto g = std::make_unique<StockAdditionalOrderGetRequest>();
             g->set_entrustno("E99999999");
             return g;
         },
         {"无止盈止损条件", "無止盈止損條件", "No take-profit or stop-loss conditions"}},
        {"stock sell beyond the holding", 17,
         [] {
             auto o = std::make_unique<StockEntrustRequest>();
             o->set_stockcode("00700.HK");
             o->set_entrustprice("300.000");
             // 90,000,000 is 900,000 whole lots of 100, so the lot rule does not refuse the order
             // before the holding is checked.
             o->set_entrustamount("90000000");
             o->set_entrustbs("2");
             o->set_entrusttype("2");
             return o;
         },
         {"可卖数量不足", "可賣數量不足", "Insufficient quantity available to sell"}},
    };
    // The language is the outer loop because it stays with the connection: one init serves all
    // eight requests that follow.
    for (const Languages& l : kLanguages) {
        ASSERT_NO_FATAL_FAILURE(sayLanguage(l.lang));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " / " + l.lang);
            const auto payload = c.payload();
            const PBResponse refused = ask(c.type, payload.get());
            // Any non-zero code will do here; the wording is what tells one refusal from another.
            EXPECT_NE(refused.responsecode(), 0);
            EXPECT_EQ(QString::fromStdString(refused.responsemsg()), wordingIn(c.expected, l.column));
        }
    }
}

// The condition and grid requests over HTTPS refuse in the form's language.
TEST_F(TradeRefusalLanguage, HttpsRefusalsReadInTheFormsLanguage)
{
    struct Case {
        const char* what;
        const char* path;
        QJsonObject buzz;
        // False sends "sid-none", a session this test never opens, which is what brings out code
        // 112.
        bool loggedIn;
        const char* code;
        Worded expected;
    };
    // The first case also checks that the security code, ZZZZ9, is carried into the message in
    // each language.
    const Case cases[] = {
        {"condition check of an unknown code", "/condstock/common/check",
         {{QStringLiteral("stockCode"), QStringLiteral("ZZZZ9")}, {QStringLiteral("exchangeType"), QStringLiteral("K")}}, true,
         "1001", {"证券代码不存在: ZZZZ9", "證券代碼不存在: ZZZZ9", "The security code does not exist: ZZZZ9"}},
        {"cancel of an unknown condition order", "/condstock/common/cancel", {{QStringLiteral("orderId"), QStringLiteral("C404")}},
         true, "20225", {"条件单已失效", "條件單已失效", "The condition order is no longer in force"}},
        {"grid order without a code", "/condstock/grid/create", {{QStringLiteral("stockCode"), QString()}}, true, "30001",
         {"网格订单缺少证券代码", "網格訂單缺少證券代碼", "The grid order has no security code"}},
        {"orders of a condition order without the trade login", "/condstock/common/queryTriggerEntrust",
         {{QStringLiteral("entrustNos"), QStringLiteral("1|1")}}, false, "112",
         {"交易登录已超时", "交易登錄已超時", "The trade login has timed out"}},
    };
    for (const Languages& l : kLanguages)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " / " + l.lang);
            const QJsonObject answer = postIn(l.lang, QString::fromLatin1(c.path), c.buzz,
                                              c.loggedIn ? QStringLiteral("sid-words") : QStringLiteral("sid-none"));
            // A missing "ro" reads as an empty object, so a malformed answer shows up as two
            // failed comparisons and the loop goes on.
            const QJsonObject ro = answer.value(u"ro").toObject();
            EXPECT_EQ(ro.value(u"respCode").toString(), QString::fromLatin1(c.code));
            EXPECT_EQ(ro.value(u"respMsg").toString(), wordingIn(c.expected, l.column));
        }
}
