// The trade request facade's risk disclosures, member preferences, first-trade records, trade
// permissions and futures account against the local back end.
#include "core/common/CommonTools.h"
#include "tests/net/HttpTestHelpers.h"
#include "core/env/QVNetEnvironConfig.h"
#include "core/base/QVNotificationCenter.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "net/trade/QVTradeServices.h"
#include "tests/support/TradeBackendFixture.h"
#include "proto/envelope.pb.h"
#include "proto/cond_order.pb.h"
#include "proto/futures_trade.pb.h"
#include "proto/member_settings.pb.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using State = QPair<bool, QString>;

// Stands in for a trading screen: each callback stores what it was given in a public field, and
// the tests poll those fields with waitFor because the answers arrive later. The lists grow in
// order of arrival, so their sizes also show how many answers came; permission is the exception
// and keeps just the last object.
class Screen : public QObject, public QVDealDataDelegate {
public:
    QList<int> loginCodes;
    // Each entry pairs the reported flag with the disclosure type as text. Condition orders and
    // the black market share these two lists, so the type is what tells their answers apart.
    QList<State> got, set;
    QList<QPair<QString, QString>> prefs;
    QStringList remind;
    QJsonObject permission;
    QStringList products;
    QStringList priceChecks;
    QList<QVariantMap> holdsLists;
    QStringList holdsFailures;
    int attached = 0;
    QList<qint64> maxBuy;
    QList<int> failures;
    int successes = 0;
    // The answer given to the facade when an order fails. False leaves the failure to the facade,
    // which then shows its own window; the window texts expected below depend on this value.
    bool takesFailures = false;

    // Records the code whatever it is, including 0 for a successful login, which is the value
    // unlock() requires.
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { loginCodes.append(r.responsecode()); }
    void getConditionSingleStateCallBack(bool v, const QString& t) override { got.append({v, t}); }
    void setConditionSingleStateCallBack(bool v, const QString& t) override { set.append({v, t}); }
    void reqGetPrefWithMemberType(const QString& t, const QString& v) override { prefs.append({t, v}); }
    void getDerivativesRiskRemindCallBack(const QList<const RiskRemindOption*>& o, const QString& type) override
    {
        // The option types go in first and the callback's own type last, so three options 1, 2, 3
        // with type 1 are stored as {"1", "2", "3", "1"}.
        for (const auto* opt : o)
            remind << QString::fromStdString(opt->optiontype());
        remind << type;
    }
    void getTradePermissionInfo(const QJsonObject& d) override { permission = d; }
    void checkPriceEntrustCallBackDataInfo(const QJsonObject& ro) override
    {
        priceChecks << ro.value(u"respCode").toString();
    }
    void stockAdditionalOrderCallBackInfo(const CondOrder*) override { ++attached; }
    void getHoldsListInfo(const QVariantMap& info) override { holdsLists.append(info); }
    void getHoldsListInfoFailed(const QString& reason) override { holdsFailures.append(reason); }
    void spTradeQueryProductInfoCallback(const QList<const SpProductInfoVo*>& l) override
    {
        // Stores code and lot size as one "code/lot" string, so a test can match the code by its
        // prefix without fixing the lot size.
        for (const auto* p : l)
            products << QString::fromStdString(p->prodcode()) + u'/' + QString::number(p->lotsize());
    }
    void spBuyOrSellAmountCallBack(const SpTradeQueryBuySellAmountResponse* a) override
    {
        // A null answer is stored as -1. It still ends the wait for an answer, and then fails the
        // check that the amount is above zero.
        maxBuy.append(a ? a->maxbuyamount() : -1);
    }
    bool entrustSuccessRefreshData() override
    {
        ++successes;
        return true;
    }
    bool entrustFailureWithRespObj(const PBResponse& r) override
    {
        failures.append(r.responsecode());
        return takesFailures;
    }
};

// Counts how often one named notification is posted. It must exist before the request whose
// notification it is to count, since a post made earlier is not seen.
class Counter : public QObject {
public:
    explicit Counter(const char* name)
    {
        QVNotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(name),
                                                          [this](const QVNotification&) { ++count; });
    }
    int count = 0;
};

// Gives the tests a local back end and points the facade's host lookups at the environment
// configuration. SetUp runs before each test, so a test may replace hostUrl with an unreachable
// address without passing it on to the next test of this fixture.
class TradeExtrasLive : public qvtest::TradeBackendFixture {
protected:
    // The holdings test opens its HTTP session under this same id; the two strings have to stay
    // equal.
    QString sessionId() const override { return QStringLiteral("sid-extras"); }

    void SetUp() override
    {
        // The base fixture is set up first, so the two host lookups assigned below are the ones in
        // force when the test body starts.
        qvtest::TradeBackendFixture::SetUp();
        // The lookup reads the configuration on each call and captures nothing, so a host that is
        // configured later in a test is picked up by the next request.
        qv::TradeServices::current().hostUrl = [] {
            return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
        };
        qv::TradeServices::current().smartTrackingHostUrl = [] {
            return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kSmartWatchHost"));
        };
    }

    // Logs the trade account in and waits for the answer. The screen must already be the facade's
    // delegate, because the login code arrives through loginIsNotSuccess. The helper returns void
    // because the ASSERT macros require it.
    void unlock(QVTradeDataRequestBase& facade, Screen& screen)
    {
        const QString encrypted = encryptedPassword();
        facade.loginTradePbRequest(QStringLiteral("60000001"), encrypted, QStringLiteral("K"), QStringLiteral("0"),
                                   QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return !screen.loginCodes.isEmpty(); }));
        ASSERT_EQ(screen.loginCodes.last(), 0);
    }
};

// Each disclosure is read, recorded and read again, so the flag must go from false to true. The
// lists are never cleared, which is why each wait names a size one larger than the previous wait
// on the same list.
TEST_F(TradeExtrasLive, DisclosuresAreReadAndRecordedWithTheirType)
{
    QVTradeDataRequestBase facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);

    facade.requestGetConditionSingleRiskExposureState();
    ASSERT_TRUE(waitFor([&] { return screen.got.size() == 1; }));
    // The condition-order disclosure takes no type argument, yet its answers carry the type "0".
    EXPECT_EQ(screen.got.last(), State(false, "0"));
    facade.requestSetConditionSingleRiskExposureState();
    ASSERT_TRUE(waitFor([&] { return screen.set.size() == 1; }));
    EXPECT_EQ(screen.set.last(), State(true, "0"));
    facade.requestGetConditionSingleRiskExposureState();
    ASSERT_TRUE(waitFor([&] { return screen.got.size() == 2; }));
    EXPECT_EQ(screen.got.last(), State(true, "0"));

    // The type travels in the request id and comes back with the answer.
    facade.requestGetBlackMarketSingleRiskExposureState(QStringLiteral("3"));
    ASSERT_TRUE(waitFor([&] { return screen.got.size() == 3; }));
    EXPECT_EQ(screen.got.last(), State(false, "3"));
    facade.requestSetBlackMarketSingleRiskExposureState(QStringLiteral("3"));
    ASSERT_TRUE(waitFor([&] { return screen.set.size() == 2; }));
    EXPECT_EQ(screen.set.last(), State(true, "3"));
    facade.requestGetBlackMarketSingleRiskExposureState(QStringLiteral("3"));
    ASSERT_TRUE(waitFor([&] { return screen.got.size() == 4; }));
    EXPECT_EQ(screen.got.last(), State(true, "3"));

    // The two requests are sent together and awaited together. Their answers land in different
    // lists, so it does not matter which comes first.
    facade.reqGetPrefWithMemberType(41);
    facade.requestGetDerivativesRiskRemind();
    ASSERT_TRUE(waitFor([&] { return !screen.prefs.isEmpty() && !screen.remind.isEmpty(); }));
    // The member type goes out as the number 41 and is reported back as text.
    EXPECT_EQ(screen.prefs.last().first, QStringLiteral("41"));
    EXPECT_EQ(screen.remind, (QStringList{"1", "2", "3", "1"}));
}

TEST_F(TradeExtrasLive, FirstTradeRecordsAndPermissionsOverHttps)
{
    // Both helpers are named locals, so they live until the end of the test and cover the requests
    // sent later on.
    httptest::LaunchWithBackend launch(backend);
    httptest::FakeSession session(QStringLiteral("sid-first"));
    // The records are the member's: a session its login opened (a member who has not activated
    // the depth book).
    ASSERT_TRUE(backend.control(QStringLiteral("/login/bind"), {{QStringLiteral("sid"), QStringLiteral("sid-first")},
                                                                  {QStringLiteral("memberId"), QStringLiteral("80000002")}})
                    .value(u"ok")
                    .toBool());
    QVTradeDataRequestBase facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);

    // The records are the external-interface service's: with the main API host out of reach
    // they are still read and written.
    const auto mainHost = qv::TradeServices::current().hostUrl;
    // Nothing is expected to listen on port 1 of the local machine, so a request that used the
    // main host would get no answer and the waits below would time out.
    qv::TradeServices::current().hostUrl = [] { return QStringLiteral("https://127.0.0.1:1"); };
    // The depth-book record (type 6) is not made yet: its record comes without a time, so the
    // screen hears "not yet recorded".
    facade.reqGetFirTradeRiskDisclosureWithType(QStringLiteral("6"));
    // Sent while the read of type 6 may still be under way. That is harmless to the checks, as
    // reads are stored in got and writes in set.
    facade.reqSetFirTradeRiskDisclosureWithType(QStringLiteral("4"));
    ASSERT_TRUE(waitFor([&] { return screen.set.size() == 1; }, 15000));
    EXPECT_EQ(screen.set.last(), State(true, "4"));
    // A refused record reports false with the type that was sent.
    facade.reqSetFirTradeRiskDisclosureWithType(QString());
    // The empty type is refused, and the answer is told apart from the one for type 4 by its place
    // in the list: it is the second entry of set.
    ASSERT_TRUE(waitFor([&] { return screen.set.size() == 2; }, 15000));
    EXPECT_EQ(screen.set.last(), State(false, ""));

    ASSERT_TRUE(waitFor([&] { return !screen.got.isEmpty(); }, 15000));
    // True means "not yet recorded" here, the opposite sense to the condition-order read, where
    // false came before recording. Comparing the whole list also shows that a single read answer
    // arrived.
    EXPECT_EQ(screen.got, QList<State>{State(true, "6")});

    // The back end sends the short-sale flag as the number 1.
    qv::TradeServices::current().hostUrl = mainHost;
    // The main host is back in place before this request goes out. The result is checked in two
    // places: the object handed to the screen and the preference stored under kHKSupportShortKey.
    facade.getTradePermission();
    ASSERT_TRUE(waitFor([&] { return !screen.permission.isEmpty(); }, 15000));
    EXPECT_EQ(prefsStored.value(QVTradeDataRequestBase::kHKSupportShortKey), QVariant(true));
}

TEST_F(TradeExtrasLive, FuturesOrderAmendCancelAndQueries)
{
    // Before the futures market opens, whatever the time of day the test runs at: the order
    // rests, to be amended and cancelled (in a session it would fill at once).
    ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T08:30:00+08:00")));
    QVTradeDataRequestBase facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    // Registered before the first order, so the counts 1, 2 and 3 below match the order, its
    // amendment and its cancellation.
    Counter refresh(QVDealOrderBuySellNotification);
    setPrice(hsiMonth(), "100");
    unlock(facade, screen);

    // Asks for a future and a stock in one request; the answer has to leave the stock out instead
    // of failing as a whole.
    facade.requestSpTradeQueryProductInfo({QString::fromLatin1(hsiMonth()), QStringLiteral("00700.HK")});
    facade.requestSpBuyOrSellAmount(QString::fromLatin1(hsiMonth()), QString());
    ASSERT_TRUE(waitFor([&] { return !screen.products.isEmpty() && !screen.maxBuy.isEmpty(); }));
    ASSERT_EQ(screen.products.size(), 1); // a stock is no futures contract
    EXPECT_TRUE(screen.products.first().startsWith(QString::fromLatin1(hsiMonth()) + u'/'));
    EXPECT_GT(screen.maxBuy.first(), 0);

    // Grouped quantities go out as plain numbers, for the order and for the amendment.
    facade.reqSpOrderEffectiveEntrustWithCode(QString::fromLatin1(hsiMonth()), QStringLiteral("90"), QStringLiteral("1,0"),
                                              QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"),
                                              QString(), QString());
    // A successful order has two effects, the screen's success callback and the refresh
    // notification. Waiting for both avoids relying on which one comes first.
    ASSERT_TRUE(waitFor([&] { return screen.successes == 1 && refresh.count == 1; }));
    const QJsonObject placed = newestOrder();
    EXPECT_EQ(placed.value(u"code").toString(), QString::fromLatin1(hsiMonth()));
    // The quantity was given as "1,0"; with the comma removed it reaches the back end as 10. The
    // amendment's "2,0" becomes 20 in the same way.
    EXPECT_EQ(placed.value(u"quantity").toInteger(), 10);
    // The id comes from the back end's own record of the order, and both the amendment and the
    // cancellation refer to the order by it.
    const QString id = placed.value(u"orderId").toString();

    facade.reqSpTradeModifyEntrustWithCode(QString::fromLatin1(hsiMonth()), QStringLiteral("91"), QStringLiteral("2,0"),
                                           QStringLiteral("1"), id, QStringLiteral("0"), QString(), QString());
    ASSERT_TRUE(waitFor([&] { return screen.successes == 2 && refresh.count == 2; }));
    EXPECT_EQ(newestOrder().value(u"quantity").toInteger(), 20);

    facade.reqForSpDelOrderStockCode(QString::fromLatin1(hsiMonth()), id);
    // Waits on the notification alone: the third post follows those of the order and the
    // amendment.
    ASSERT_TRUE(waitFor([&] { return refresh.count == 3; }));
    EXPECT_EQ(newestOrder().value(u"status").toString(), QStringLiteral("6"));
    // Cancelling it again fails and the user is told.
    facade.reqForSpDelOrderStockCode(QString::fromLatin1(hsiMonth()), id);
    ASSERT_TRUE(waitFor([&] { return !windows.isEmpty(); }));
    // A window is recorded as "title|text". The prefix is compared without the text after the bar,
    // which gives the reason.
    EXPECT_TRUE(windows.last().startsWith(QStringLiteral("撤单失败|")));

    // A failed order the screen does not take shows the facade's window.
    facade.reqSpOrderEffectiveEntrustWithCode(QStringLiteral("NOSUCH"), QStringLiteral("90"), QStringLiteral("1"),
                                              QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QString(),
                                              QString());
    // The window of the failed cancellation is still in the list, so the failed order's window is
    // the second.
    ASSERT_TRUE(waitFor([&] { return windows.size() == 2; }));
    EXPECT_TRUE(windows.last().startsWith(QStringLiteral("交易操作失败!|")));
    // Exactly one failure reached the screen, the order's. The failed cancellation went straight
    // to a window without asking entrustFailureWithRespObj.
    EXPECT_EQ(screen.failures.size(), 1);
}

// The attached-order query depends on the trade login, while the price check needs the launch and
// session helpers, which are therefore created halfway through.
TEST_F(TradeExtrasLive, AttachedOrderAndPricePreCheck)
{
    QVTradeDataRequestBase facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    setPrice("00700.HK", "300");
    unlock(facade, screen);

    // An order without an attached take-profit/stop-loss order: the window, no delegate call.
    StockAdditionalOrderGetRequest request;
    request.set_exchangetype("K");
    request.set_securitycode("00700.HK");
    request.set_entrustno("1");
    facade.reqForStopProfitLossOrder(request);
    ASSERT_TRUE(waitFor([&] { return !windows.isEmpty(); }));
    EXPECT_EQ(windows.last(), QStringLiteral("错误提示|无止盈止损条件"));
    EXPECT_EQ(screen.attached, 0);

    httptest::LaunchWithBackend launch(backend);
    httptest::FakeSession session(QStringLiteral("sid-check"));
    // Codes outside the remark list (a bad request) reach nobody; a far price and a near one do.
    facade.checkPriceEntrustWithReqDataInfo({{QStringLiteral("stockCode"), QStringLiteral("00700.HK")}});
    facade.checkPriceEntrustWithReqDataInfo(
        {{QStringLiteral("stockCode"), QStringLiteral("00700.HK")}, {QStringLiteral("entrustPrice"), QStringLiteral("400")}});
    // The answer is awaited before the next check is sent, which fixes the order of the recorded
    // codes. The first request lacks entrustPrice and must not add an entry here.
    ASSERT_TRUE(waitFor([&] { return screen.priceChecks.size() == 1; }, 15000));
    facade.checkPriceEntrustWithReqDataInfo(
        {{QStringLiteral("stockCode"), QStringLiteral("00700.HK")}, {QStringLiteral("entrustPrice"), QStringLiteral("301")}});
    ASSERT_TRUE(waitFor([&] { return screen.priceChecks.size() == 2; }, 15000));
    // Against a price of 300, an entrust price of 400 gives "219093" and 301 gives "0000". The
    // exact list also shows that the request without a price added nothing.
    EXPECT_EQ(screen.priceChecks, (QStringList{"219093", "0000"}));
}

// Loads the holdings once from the back end and once from an unreachable host, to show that the
// two outcomes use separate callbacks.
TEST_F(TradeExtrasLive, HoldingsListAndItsTransportFailure)
{
    QVTradeDataRequestBase facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    unlock(facade, screen);
    httptest::LaunchWithBackend launch(backend);
    httptest::FakeSession session(QStringLiteral("sid-extras")); // the session of the trade login

    facade.reqForHoldsList(QStringLiteral("K"), QString());
    ASSERT_TRUE(waitFor([&] { return screen.holdsLists.size() == 1; }, 15000));
    // The test looks for the two keys and not their contents, so it does not depend on what the
    // account holds.
    EXPECT_TRUE(screen.holdsLists.first().contains(QStringLiteral("holdsList")));
    EXPECT_TRUE(screen.holdsLists.first().contains(QStringLiteral("fundInfo")));

    // Nobody listening: the screen hears of a failure, not of an empty account.
    qv::TradeServices::current().hostUrl = [] { return QStringLiteral("https://127.0.0.1:1"); };
    facade.reqForHoldsList(QStringLiteral("K"), QStringLiteral("00700.HK"));
    ASSERT_TRUE(waitFor([&] { return screen.holdsFailures.size() == 1; }, 15000));
    // The size is still 1 from the first request: the transport failure did not also deliver a
    // list.
    EXPECT_EQ(screen.holdsLists.size(), 1);
}

TEST_F(TradeExtrasLive, RefusalCodesOfFuturesAndAttachedOrderAnswers)
{
    // Every refusal goes to its own place: the derivatives prompt (orders and attached orders
    // only), nothing (the trade-lock codes the connection handles), the screen's failure handler
    // and then the facade's window, or the attached order's message window.
    QVTradeDataRequestBase facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    unlock(facade, screen);
    // The values index requestTypes below, so a new member needs its request type at the same
    // position there.
    enum Member { Order, Amend, Cancel, Attached };
    // One refusal and its full expected effect. An empty string or a zero is itself a check, that
    // this reaction does not take place.
    struct Row {
        Member member;
        int code;
        const char* prompts;  // the derivatives prompt's flags, "" for none
        int failures;         // calls of entrustFailureWithRespObj
        const char* window;   // the facade's window or message, "" for none
    };
    // The same code can end differently by request. 30009 prompts with flag 1 for an order, but
    // for an amendment it goes to the failure handler and then the window. 20033 is silent except
    // for a cancellation, which shows its window.
    const Row rows[] = {
        {Order, 30008, "0", 0, ""},
        {Order, 30009, "1", 0, ""},
        {Order, 20033, "", 0, ""},
        {Order, 20003, "", 1, "交易操作失败!|refused"},
        {Amend, 30008, "", 1, "交易操作失败!|refused"},
        {Amend, 30009, "", 1, "交易操作失败!|refused"},
        {Amend, 20003, "", 1, "交易操作失败!|refused"},
        {Amend, 20033, "", 0, ""},
        {Cancel, 20033, "", 0, "撤单失败|refused"},
        {Cancel, 20003, "", 0, "撤单失败|refused"},
        {Attached, 30009, "1", 0, ""},
        {Attached, 20003, "", 0, ""},
        {Attached, 20033, "", 0, ""},
        {Attached, 5555, "", 0, "附加订单|refused"},
    };
    const int requestTypes[] = {158, 184, 161, 174};
    for (const Row& row : rows) {
        // These recordings are emptied so that each row is judged alone. The success and attached
        // counts are left to run on and are checked once after the loop.
        prompts.clear();
        windows.clear();
        warnings.clear();
        screen.failures.clear();
        const int type = requestTypes[row.member];
        // Arms the back end before the request is sent: its next answer to this request type on
        // channel 0 carries the row's code and the text "refused". For the first row that is type
        // 158 with code 30008.
        backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("channel"), 0},
                                                              {QStringLiteral("requestMsgType"), type},
                                                              {QStringLiteral("code"), row.code},
                                                              {QStringLiteral("message"), QStringLiteral("refused")}});
        // A request of the same facade answered after the refused one shows that it has come.
        bool answered = false;
        // A new observer object for each row, so the lambda that refers to this row's locals
        // belongs to an object that ends with the row.
        QObject probe;
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &probe, [&](const QVNotification& n) {
                // The response can be null and is tested before its code is read. Once the
                // expected code has been seen, later notifications cannot set the flag back to
                // false.
                const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
                answered = answered || (r && int(r->responsecode()) == row.code);
            },
            QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, type));
        switch (row.member) {
        case Order:
            facade.reqSpOrderEffectiveEntrustWithCode(QString::fromLatin1(hsiMonth()), QStringLiteral("90"), QStringLiteral("1"),
                                                      QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"),
                                                      QString(), QString());
            break;
        case Amend:
            facade.reqSpTradeModifyEntrustWithCode(QString::fromLatin1(hsiMonth()), QStringLiteral("90"), QStringLiteral("1"),
                                                   QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
                                                   QString(), QString());
            break;
        case Cancel:
            facade.reqForSpDelOrderStockCode(QString::fromLatin1(hsiMonth()), QStringLiteral("1"));
            break;
        case Attached: {
            StockAdditionalOrderGetRequest request;
            request.set_exchangetype("K");
            request.set_securitycode("00700.HK");
            request.set_entrustno("1");
            facade.reqForStopProfitLossOrder(request);
            break;
        }
        }
        ASSERT_TRUE(waitFor([&] { return answered; })) << type << " " << row.code;
        // The probe may hear of the answer before the facade's reaction is complete, so pending
        // events are run before the results are compared.
        QCoreApplication::processEvents();
        QStringList flags;
        for (bool v : prompts)
            flags << QString::number(int(v));
        // The flags are joined as digits: one prompt with true gives "1", and no prompt gives the
        // empty string. A second prompt would give "1,1" and fail.
        EXPECT_EQ(flags.join(u','), QString::fromUtf8(row.prompts)) << type << " " << row.code;
        EXPECT_EQ(screen.failures.size(), row.failures) << type << " " << row.code;
        // Facade windows and message warnings are joined into one text, so an unexpected one of
        // either kind breaks the comparison.
        const QStringList shown = windows + warnings;
        EXPECT_EQ(shown.join(u';'), QString::fromUtf8(row.window)) << type << " " << row.code;
    }
    // Holds for all the rows together: no refusal was reported as a success or delivered as an
    // attached order.
    EXPECT_EQ(screen.successes, 0);
    EXPECT_EQ(screen.attached, 0);
}

// The refresh notification must not depend on a delegate, because order lists elsewhere listen for
// it even after the ordering screen has gone.
TEST_F(TradeExtrasLive, AFuturesOrderWithoutAScreenStillRefreshesTheOrderLists)
{
    ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T08:30:00+08:00")));
    QVTradeDataRequestBase facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    setPrice(hsiMonth(), "100");
    unlock(facade, screen);
    // The delegate is dropped after unlock(), which needs it to receive the login code, and before
    // the order, whose answer then finds no screen.
    facade.setDealDataDelegate(nullptr);
    Counter refresh(QVDealOrderBuySellNotification);
    facade.reqSpOrderEffectiveEntrustWithCode(QString::fromLatin1(hsiMonth()), QStringLiteral("90"), QStringLiteral("1"),
                                              QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QString(),
                                              QString());
    ASSERT_TRUE(waitFor([&] { return refresh.count == 1; }));
    // Checks the back end's record as well, since no screen callback can confirm that the order
    // was accepted.
    EXPECT_EQ(newestOrder().value(u"code").toString(), QString::fromLatin1(hsiMonth()));
    EXPECT_TRUE(windows.isEmpty());
}

} // namespace
