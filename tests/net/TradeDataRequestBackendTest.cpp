// The trade request facade against the local back end: trade unlock with an RSA-encrypted
// password, orders that rest and fill when the simulated price crosses, amendments, cancels and
// cancel-all, answers that reach only the facade that asked, the trade-lock codes, quantity
// queries and the grid-order HTTPS calls.
#include "core/common/CommonTools.h"
#include "tests/net/HttpTestHelpers.h"
#include "proto/QVAnyPacking.h"
#include "core/env/QVNetEnvironConfig.h"
#include "core/base/QVNotificationCenter.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "net/trade/QVTradeServices.h"
#include "tests/support/TradeBackendFixture.h"
#include "net/trade/UserTradeModel.h"
#include "proto/envelope.pb.h"
#include "proto/cond_order.pb.h"
#include "proto/push.pb.h"
#include "proto/stock_order.pb.h"

#include <QJsonArray>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString ptName(int t) { return QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, t); }

// A trade screen standing in for the real ones: records what the facade tells it.
class Screen : public QObject, public QVDealDataDelegate {
public:
    bool handlesSuccess = true;
    bool handlesFailure = true;
    QList<int> loginCodes;
    int successes = 0;
    QList<int> failures;
    QStringList canBuy, canSell;
    int gridCallbacks = 0;
    QList<bool> shortAnswers;

    bool entrustSuccessRefreshData() override
    {
        ++successes;
        return handlesSuccess;
    }
    bool entrustFailureWithRespObj(const PBResponse& r) override
    {
        failures.append(r.responsecode());
        return handlesFailure;
    }
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { loginCodes.append(r.responsecode()); }
    void queryCanBuy(const QString& v) override { canBuy.append(v); }
    void queryCanSell(const QString& v) override { canSell.append(v); }
    void gridCondPlaceOrderCallBack(bool) override { ++gridCallbacks; }
    void shortDealAmountCallBack(const MaxAvailableAssetVo* a, bool ok) override { shortAnswers.append(ok && a); }
};

// Counts a process notification.
class Counter : public QObject {
public:
    explicit Counter(const char* name)
    {
        QVNotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(name),
                                                          [this](const QVNotification& n) {
                                                              ++count;
                                                              last = n;
                                                          });
    }
    int count = 0;
    QVNotification last;
};

class TradeLive : public qvtest::TradeBackendFixture {
protected:
    QList<StockDeliverNotify> pushes;
    QObject pushObserver;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        // Orders fill only while their market trades: the simulated clock stands on a Hong Kong
        // trading morning, whatever the hour of the run.
        ASSERT_TRUE(backend.control(QStringLiteral("/market/clock"),
                                    {{QStringLiteral("time"), QStringLiteral("2026-12-16T10:00:00+08:00")}})
                        .value(u"ok")
                        .toBool());
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &pushObserver,
            [this](const QVNotification& n) {
                if (const auto any = QVSocketNotifyCenter::payloadOf(n))
                    if (auto d = qv::QVAnyPacking::unpackAs<StockDeliverNotify>(*any))
                        pushes.append(*d);
            },
            QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, StockDeliverNotifyMsgType));
    }

    void TearDown() override
    {
        // Every request the trade facade sent has a server part.
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
        }
        qvtest::TradeBackendFixture::TearDown();
    }

    // Every refresh the facade has scheduled so far has been delivered (or never will be): a
    // timer started now with the longest refresh delay of the facade fires after all of them,
    // since the timers of one thread fire in the order of their deadlines. Waits on that timer,
    // not on the clock, so a loaded machine only makes it later.
    void settleScheduledRefreshes()
    {
        constexpr int kLongestRefreshDelayMs = 500;
        bool passed = false;
        QTimer::singleShot(kLongestRefreshDelayMs + 50, Qt::PreciseTimer, QCoreApplication::instance(),
                           [&passed] { passed = true; });
        ASSERT_TRUE(waitFor([&] { return passed; }, 60000));
    }

    QJsonArray orders() { return backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray(); }
    QJsonObject order(const QString& id)
    {
        for (const auto& o : orders())
            if (o.toObject().value(u"orderId").toString() == id)
                return o.toObject();
        return {};
    }

    void unlock(QVTradeDataRequestBase& facade, Screen& screen, const char* password = "246810")
    {
        const QString encrypted = encryptedPassword(password);
        ASSERT_FALSE(encrypted.isEmpty());
        const int before = int(screen.loginCodes.size());
        facade.loginTradePbRequest(QStringLiteral("60000001"), encrypted, QStringLiteral("K"), QStringLiteral("0"),
                                   QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return screen.loginCodes.size() > before; }));
    }

    static StockEntrustRequest limitOrder(const char* code, const char* price, const char* qty, const char* side = "1",
                                          const char* type = "2", const char* exchange = "K")
    {
        StockEntrustRequest r;
        r.set_stockcode(code);
        r.set_entrustprice(price);
        r.set_entrustamount(qty);
        r.set_entrustbs(side);
        r.set_entrusttype(type);
        r.set_exchangetype(exchange);
        r.set_ext("{\"enableBalance\":\"0\"}");
        return r;
    }

    // The id of the newest order of the back end.
    QString newestOrderId()
    {
        const QJsonArray list = orders();
        return list.isEmpty() ? QString() : list.last().toObject().value(u"orderId").toString();
    }

    // Sends a request the way a list screen would, and waits for its answer.
    QVPBResponsePtr ask(int type, const google::protobuf::Message* message)
    {
        QObject owner;
        QVPBResponsePtr answer;
        const QString id = CommonTools::generalRequestID(&owner);
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &owner,
            [&](const QVNotification& n) {
                auto r = QVSocketNotifyCenter::responseOf(n);
                if (r && CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), &owner))
                    answer = r;
            },
            ptName(type));
        sockets->sendRequest(QVSocketManager::Pt, quint32(type), message, id);
        waitFor([&] { return answer != nullptr; });
        return answer;
    }
};

TEST_F(TradeLive, UnlockRefusesAWrongPasswordAndAcceptsTheRightOne)
{
    QVTradeDataRequestBase facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    unlock(facade, screen, "000000");
    EXPECT_NE(screen.loginCodes.last(), 0); // the delegate hears a refused login too
    // Still locked: an order is refused with the trade-lock code.
    facade.reqOrderEffectiveEntrust(limitOrder("00700.HK", "290", "100"));
    ASSERT_TRUE(waitFor([&] { return !screen.failures.isEmpty(); }));
    EXPECT_EQ(screen.failures.last(), 20003);
    unlock(facade, screen);
    EXPECT_EQ(screen.loginCodes.last(), 0);
    // The back end's log of the login carries only the encrypted form of the password.
    const QJsonArray log = backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray();
    for (const auto& e : log)
        EXPECT_FALSE(e.toObject().value(u"payload").toObject().value(u"password").toString().contains(u"246810"));
    // And serves not even that: a cipher taken from the log could be sent again.
    int logins = 0;
    for (const auto& e : log) {
        if (e.toObject().value(u"requestMsgType").toInt() != 13)
            continue;
        ++logins;
        const QString served = e.toObject().value(u"payload").toObject().value(u"password").toString();
        EXPECT_TRUE(served.startsWith(u"<redacted, ")) << qPrintable(served);
    }
    EXPECT_GE(logins, 2);
}

TEST_F(TradeLive, LimitOrderRestsFillsWhenThePriceCrossesAndCanBeAmended)
{
    QVTradeDataRequestBase facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    Counter refresh(QVDealOrderBuySellNotification);
    setPrice("00700.HK", "300");
    unlock(facade, screen);

    facade.reqOrderEffectiveEntrust(limitOrder("00700.HK", "295", "200"));
    ASSERT_TRUE(waitFor([&] { return screen.successes == 1; }));
    // The trade-data-changed signal follows 0.3 s later, once.
    EXPECT_EQ(refresh.count, 0);
    ASSERT_TRUE(waitFor([&] { return refresh.count == 1; }));
    const QString id = newestOrderId();
    EXPECT_EQ(order(id).value(u"status").toString(), QStringLiteral("2"));
    ASSERT_TRUE(waitFor([&] { return !pushes.isEmpty(); })); // the order-accepted push
    EXPECT_EQ(QString::fromStdString(pushes.last().entrustno()), id);

    // Amend to 300 shares at 296.
    facade.reqForModifyEntrust(id, QStringLiteral("296"), QStringLiteral("300"), QStringLiteral("00700.HK"),
                               QStringLiteral("K"), QStringLiteral("1"), QString());
    ASSERT_TRUE(waitFor([&] { return order(id).value(u"quantity").toInt() == 300; }));
    EXPECT_EQ(order(id).value(u"price").toString(), QStringLiteral("296"));
    ASSERT_TRUE(waitFor([&] { return refresh.count == 2; }));
    EXPECT_EQ(screen.successes, 1); // amendments report through the refresh signal only

    // The order fills at the crossing price, in one deal or several as the quoted volume allows;
    // every deal is pushed and the last one completes the order.
    setPrice("00700.HK", "295.8");
    ASSERT_TRUE(waitFor([&] { return order(id).value(u"status").toString() == u"8"; }));
    ASSERT_TRUE(waitFor([&] { return !pushes.isEmpty() && pushes.last().entruststatus() == "8"; }));
    EXPECT_EQ(pushes.last().sumbusinessamount(), "300");
    EXPECT_EQ(pushes.last().leftamount(), "0");
    qint64 dealt = 0;
    for (const StockDeliverNotify& p : pushes) {
        if (p.entrustno() != id.toStdString() || p.exectype() != "F")
            continue;
        EXPECT_EQ(p.businessprice(), "295.800") << "a Hong Kong price in its three decimals";
        // The notice names the security as the terminal looks it up and counts it.
        EXPECT_EQ(p.stockcodewithsuffix(), "00700.HK");
        EXPECT_EQ(p.datatype(), "10000");
        EXPECT_EQ(p.stocktype(), "0");
        EXPECT_EQ(p.entruststatus(), std::stoll(p.sumbusinessamount()) < 300 ? "7" : "8");
        dealt += std::stoll(p.businessamount());
    }
    EXPECT_EQ(dealt, 300);
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(TradeLive, CancelAndCancelAll)
{
    QVTradeDataRequestBase facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    setPrice("00700.HK", "300");
    setPrice("AAPL", "180");
    unlock(facade, screen);
    facade.reqOrderEffectiveEntrust(limitOrder("00700.HK", "250", "100"));
    ASSERT_TRUE(waitFor([&] { return screen.successes == 1; }));
    const QString first = newestOrderId();
    facade.reqCancelOrderEntrustInfo(first, QStringLiteral("250"), QStringLiteral("100"), QStringLiteral("00700.HK"),
                                     QStringLiteral("K"), 0);
    ASSERT_TRUE(waitFor([&] { return order(first).value(u"status").toString() == u"6"; }));
    // Cancelling it again fails and says so.
    facade.reqForStockCancelEntrustInfo(first, QStringLiteral("250"), QStringLiteral("100"), QStringLiteral("00700.HK"),
                                        QStringLiteral("K"));
    ASSERT_TRUE(waitFor([&] { return !windows.isEmpty(); }));
    EXPECT_TRUE(windows.last().startsWith(QStringLiteral("撤单失败|")));

    facade.reqOrderEffectiveEntrust(limitOrder("00700.HK", "250", "100"));
    facade.reqOrderEffectiveEntrust(limitOrder("AAPL", "150", "5", "1", "3", "P"));
    ASSERT_TRUE(waitFor([&] { return screen.successes == 3; }));

    // Cancel-all: ask for the cancellable orders, then cancel each.
    StockQueryCancelListRequest listRequest;
    const auto list = ask(20, &listRequest);
    ASSERT_TRUE(list);
    const auto open = qv::QVAnyPacking::unpackAs<StockQueryCancelListResponse>(list->payload());
    ASSERT_TRUE(open);
    ASSERT_EQ(open->data_size(), 2);
    StockBatchCancelEntrustRequest batch;
    for (const auto& o : open->data()) {
        auto* e = batch.add_cancellist();
        e->set_entrustid(o.entrustid());
        e->set_entrustprice(o.entrustprice());
        e->set_entrustamount(o.entrustamount());
        e->set_stockcode(o.stockcode());
        e->set_exchangetype(o.exchangetype());
    }
    batch.add_cancellist()->set_entrustid("E-none"); // one that cannot be cancelled
    const auto done = ask(15, &batch);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->responsecode(), 20023);
    const auto errors = qv::QVAnyPacking::unpackAs<StockBatchCancelEntrustResponse>(done->payload());
    ASSERT_TRUE(errors);
    ASSERT_EQ(errors->errorlist_size(), 1);
    EXPECT_EQ(errors->errorlist(0).entrustid(), "E-none");
    const auto after = ask(20, &listRequest);
    ASSERT_TRUE(after);
    EXPECT_EQ(qv::QVAnyPacking::unpackAs<StockQueryCancelListResponse>(after->payload())->data_size(), 0);
}

TEST_F(TradeLive, InjectedCodesReachOnlyTheFacadeThatAsked)
{
    QVTradeDataRequestBase a, b;
    Screen sa, sb;
    a.setDealDataDelegate(&sa);
    b.setDealDataDelegate(&sb);
    setPrice("00700.HK", "300");
    unlock(a, sa);
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("requestMsgType"), 17},
                                                          {QStringLiteral("code"), 30777},
                                                          {QStringLiteral("message"), QStringLiteral("refused")}});
    a.reqOrderEffectiveEntrust(limitOrder("00700.HK", "250", "100"));
    b.reqOrderEffectiveEntrust(limitOrder("00700.HK", "250", "100"));
    ASSERT_TRUE(waitFor([&] { return sa.failures.size() + sa.successes >= 1 && sb.failures.size() + sb.successes >= 1; }));
    settleScheduledRefreshes();
    EXPECT_EQ(sa.failures, QList<int>{30777});
    EXPECT_EQ(sa.successes, 0);
    EXPECT_EQ(sb.successes, 1);
    EXPECT_TRUE(sb.failures.isEmpty());

    // An unhandled failure falls back to the order-error window; 30009 is the knowledge prompt.
    sa.handlesFailure = false;
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("requestMsgType"), 17},
                                                          {QStringLiteral("code"), 30555},
                                                          {QStringLiteral("message"), QStringLiteral("no")}});
    a.reqOrderEffectiveEntrust(limitOrder("00700.HK", "250", "100"));
    ASSERT_TRUE(waitFor([&] { return !warnings.isEmpty(); }));
    EXPECT_EQ(warnings.last(), QStringLiteral("委托订单错误|no"));
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("requestMsgType"), 17}, {QStringLiteral("code"), 30009}});
    a.reqOrderEffectiveEntrust(limitOrder("00700.HK", "250", "100"));
    ASSERT_TRUE(waitFor([&] { return !prompts.isEmpty(); }));
    EXPECT_EQ(prompts, QList<bool>{true});
    EXPECT_EQ(sa.failures.size(), 2);
}

TEST_F(TradeLive, TradeLockCodes)
{
    QVTradeDataRequestBase facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    Counter lock(QVDealLockScreenKey);
    unlock(facade, screen);
    // A refresh still due from an earlier test must not count here.
    settleScheduledRefreshes();
    Counter refresh(QVDealOrderBuySellNotification);
    // 20033 on a cancel: nothing from the facade; the socket layer posts the lock notice.
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("requestMsgType"), 30}, {QStringLiteral("code"), 20033}});
    facade.reqForStockCancelEntrustInfo(QStringLiteral("E1"), QStringLiteral("1"), QStringLiteral("100"),
                                        QStringLiteral("00700.HK"), QStringLiteral("K"));
    ASSERT_TRUE(waitFor([&] { return lock.count == 1; }));
    // 20033 on an amendment: likewise.
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("requestMsgType"), 77}, {QStringLiteral("code"), 20033}});
    facade.reqForModifyEntrust(QStringLiteral("E1"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("00700.HK"),
                               QStringLiteral("K"), QStringLiteral("1"), QString());
    ASSERT_TRUE(waitFor([&] { return lock.count == 2; }));
    // 20033 on an order still reaches the screen.
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("requestMsgType"), 17}, {QStringLiteral("code"), 20033}});
    facade.reqOrderEffectiveEntrust(limitOrder("00700.HK", "250", "100"));
    ASSERT_TRUE(waitFor([&] { return !screen.failures.isEmpty(); }));
    EXPECT_EQ(screen.failures.last(), 20033);
    settleScheduledRefreshes();
    EXPECT_TRUE(windows.isEmpty());
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(refresh.count, 0);

    // The HTTP trade-lock time-out: "112" locks trading again while trade data may be 
    qv::TradeServices::current().currentDealStateAllowShowData = [](int type) { return type == 0; };
    QVTradeDataRequestBase::tradeLoginTimeout(QStringLiteral("112"), QStringLiteral("timed out"));
    ASSERT_EQ(lock.count, 4);
    const QVariantMap dict = QVSocketNotifyCenter::objectOf(lock.last).toMap();
    EXPECT_EQ(dict.value(QStringLiteral("QVDealLockType")).toInt(), 0);
    EXPECT_FALSE(dict.value(QStringLiteral("IsUnlock")).toBool());
    EXPECT_TRUE(dict.value(QStringLiteral("Timeout")).toBool());
    EXPECT_TRUE(warnings.isEmpty());
    QVTradeDataRequestBase::tradeLoginTimeout(QStringLiteral("113"), QStringLiteral("other"));
    qv::TradeServices::current().currentDealStateAllowShowData = [](int) { return false; };
    QVTradeDataRequestBase::tradeLoginTimeout(QStringLiteral("112"), QStringLiteral("locked"));
    EXPECT_EQ(lock.count, 4);
    EXPECT_EQ(warnings, (QStringList{QStringLiteral("提示|other"), QStringLiteral("提示|locked")}));
}

TEST_F(TradeLive, ConditionOrderRefusedWithSuccessFalseTellsTheScreen)
{
    QVTradeDataRequestBase facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    backend.control(QStringLiteral("/socket/answer"), {{QStringLiteral("requestMsgType"), 113},
                                                       {QStringLiteral("code"), 0},
                                                       {QStringLiteral("payloadType"), QStringLiteral("CommonBoolResponse")},
                                                       {QStringLiteral("payload"), QJsonObject{{QStringLiteral("success"), false}}}});
    StockCondOrderSetRequest request;
    facade.reqForCondOrderSet(request);
    ASSERT_TRUE(waitFor([&] { return !screen.failures.isEmpty(); }));
    EXPECT_EQ(screen.successes, 0);
    // Without a screen that handles it, the user is told directly.
    screen.handlesFailure = false;
    facade.reqForCondOrderSet(request);
    ASSERT_TRUE(waitFor([&] { return !alerts.isEmpty(); }));
}

TEST_F(TradeLive, QuantityQueriesAndOneShotRegistrations)
{
    QVTradeDataRequestBase facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    setPrice("00700.HK", "300");
    unlock(facade, screen);
    auto model = UserTradeModel::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("T"));
    model->setEntrustPrice(QStringLiteral("300"));

    // Two buy queries in flight at once: both are answered (the registration stays until the last).
    facade.requestBigBuyOrSell(*model, QStringLiteral("1"), 0, QStringLiteral("2"), false);
    facade.requestBigBuyOrSell(*model, QStringLiteral("1"), 0, QStringLiteral("7"), false);
    EXPECT_TRUE(facade.isRegisteredFor(19));
    ASSERT_TRUE(waitFor([&] { return screen.canBuy.size() == 2; }));
    EXPECT_EQ(screen.canBuy, (QStringList{QStringLiteral("1600"), QStringLiteral("99")}));
    EXPECT_FALSE(facade.isRegisteredFor(19));
    facade.requestBigBuyOrSell(*model, QStringLiteral("2"), 0, QStringLiteral("2"), false);
    ASSERT_TRUE(waitFor([&] { return screen.canSell.size() == 1; }));
    EXPECT_EQ(screen.canSell.first(), QStringLiteral("1000"));

    // A failed query says nothing, still drops the registration, and the next one is answered.
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("requestMsgType"), 19}, {QStringLiteral("code"), 30001}});
    facade.requestBigBuyOrSell(*model, QStringLiteral("1"), 0, QStringLiteral("2"), false);
    ASSERT_TRUE(waitFor([&] { return !facade.isRegisteredFor(19); }));
    EXPECT_EQ(screen.canBuy.size(), 2);
    facade.requestBigBuyOrSell(*model, QStringLiteral("1"), 0, QStringLiteral("2"), false);
    ASSERT_TRUE(waitFor([&] { return screen.canBuy.size() == 3; }));

    // Not logged in to the securities account: nothing is sent.
    qv::TradeServices::current().hasLoginStockAccount = [] { return false; };
    facade.requestBigBuyOrSell(*model, QStringLiteral("1"), 0, QStringLiteral("2"), false);
    EXPECT_FALSE(facade.isRegisteredFor(19));

    facade.reqForShortDealAmountStockCode(*model, 0, 2);
    ASSERT_TRUE(waitFor([&] { return screen.shortAnswers.size() == 1; }));
    EXPECT_TRUE(screen.shortAnswers.first());

    // United buying power: a change of the flag is stored and announced once.
    Counter changed(UnitedBuyPowerFlagChangeKey);
    QList<bool> stored;
    qv::TradeServices::current().storePositionsAccounted = [&](bool v) { stored << v; };
    facade.reqForUnitedBuyPowerInfo(QStringLiteral("K"), false);
    facade.reqForUnitedBuyPowerInfo(QStringLiteral("K"), true);
    ASSERT_TRUE(waitFor([&] { return changed.count == 1; }));
    settleScheduledRefreshes();
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(stored, QList<bool>{true});
    EXPECT_TRUE(qv::TradeServices::current().unitedBuyPowerFlag());
}

TEST_F(TradeLive, GridOrdersOverHttps)
{
    httptest::LaunchWithBackend launch(backend);
    httptest::FakeSession session(sessionId());
    qv::TradeServices::current().hostUrl = [] {
        return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
    };
    QVTradeDataRequestBase facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    // Grid orders need the trade login of the session.
    unlock(facade, screen);
    Counter refresh(QVDealOrderBuySellNotification);
    const QVariantMap grid{{QStringLiteral("stockCode"), QStringLiteral("00700.HK")},
                           {QStringLiteral("exchangeType"), QStringLiteral("K")},
                           {QStringLiteral("gridMaxLimit"), QStringLiteral("320")},
                           {QStringLiteral("gridMinLimit"), QStringLiteral("280")},
                           {QStringLiteral("basePrice"), QStringLiteral("300")},
                           {QStringLiteral("stepType"), QStringLiteral("2")},
                           {QStringLiteral("upStep"), QStringLiteral("5")},
                           {QStringLiteral("downStep"), QStringLiteral("5")},
                           {QStringLiteral("buyType"), QStringLiteral("1")},
                           {QStringLiteral("sellType"), QStringLiteral("1")},
                           {QStringLiteral("buyAmount"), QStringLiteral("100")},
                           {QStringLiteral("sellAmount"), QStringLiteral("100")}};
    facade.createGridCondOrderWithData(grid, true);
    ASSERT_TRUE(waitFor([&] { return screen.gridCallbacks == 1; }, 15000));
    ASSERT_TRUE(waitFor([&] { return refresh.count == 1; }));
    // A grid without its steps is refused with the server's message.
    QVariantMap noSteps = grid;
    noSteps.remove(QStringLiteral("upStep"));
    noSteps.remove(QStringLiteral("downStep"));
    facade.createGridCondOrderWithData(noSteps, true);
    ASSERT_TRUE(waitFor([&] { return !warnings.isEmpty(); }, 15000));
    EXPECT_EQ(screen.gridCallbacks, 1);
    warnings.clear();
    // Modifying an order that does not exist shows the server's message.
    facade.createGridCondOrderWithData({{QStringLiteral("orderId"), QStringLiteral("G999")}}, false);
    ASSERT_TRUE(waitFor([&] { return !warnings.isEmpty(); }, 15000));
    EXPECT_TRUE(warnings.last().startsWith(QStringLiteral("提示|")));
    // Cancelling an unknown condition order answers 20225, which counts as success...
    facade.reqForCancelOrdeExchangeType(QStringLiteral("K"), QStringLiteral("G999"));
    // ...while waking one answers with a failure that is 
    facade.condStockCancelSleepWithOrderId(QStringLiteral("G999"), QStringLiteral("K"));
    ASSERT_TRUE(waitFor([&] { return warnings.size() == 2; }, 15000));
    settleScheduledRefreshes();
    EXPECT_EQ(warnings.size(), 2);
}

namespace {
QStringList g_prefLog;
void capturePrefLog(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (context.category && QByteArrayView(context.category) == "net.trade.disclosure")
        g_prefLog << message;
}
} // namespace

// Setting a preference logs its outcome, never the server's whole answer.
TEST_F(TradeLive, PreferenceAnswerIsNotLoggedWhole)
{
    httptest::LaunchWithBackend launch(backend);
    httptest::FakeSession session(QStringLiteral("sid-pref"));
    qv::TradeServices::current().hostUrl = [] {
        return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
    };
    g_prefLog.clear();
    const QtMessageHandler before = qInstallMessageHandler(capturePrefLog);
    QVTradeDataRequestBase facade;
    facade.setPrefAction(QStringLiteral("12"), QStringLiteral("1"));
    const bool logged = waitFor([&] { return !g_prefLog.isEmpty(); }, 15000);
    qInstallMessageHandler(before);
    ASSERT_TRUE(logged);
    EXPECT_FALSE(g_prefLog.first().contains(u"\"ro\"")) << qPrintable(g_prefLog.first());
    EXPECT_TRUE(g_prefLog.first().contains(u"12")) << qPrintable(g_prefLog.first());
}

TEST_F(TradeLive, AnswersWithoutTheirScreenOrFacadeReachNoOne)
{
    Counter refresh(QVDealOrderBuySellNotification);
    setPrice("00700.HK", "300");
    QVTradeDataRequestBase facade;
    {
        Screen screen;
        facade.setDealDataDelegate(&screen);
        unlock(facade, screen);
    } // the screen is gone; the facade holds it weakly
    EXPECT_EQ(facade.dealDataDelegate(), nullptr);
    facade.reqOrderEffectiveEntrust(limitOrder("00700.HK", "250", "100"));
    ASSERT_TRUE(waitFor([&] { return orders().size() == 1; }));
    settleScheduledRefreshes();
    EXPECT_EQ(refresh.count, 0); // success without a screen that handles it: no refresh signal

    // A screen that does not handle success: no refresh signal either.
    Screen quiet;
    quiet.handlesSuccess = false;
    facade.setDealDataDelegate(&quiet);
    facade.reqOrderEffectiveEntrust(limitOrder("00700.HK", "250", "100"));
    ASSERT_TRUE(waitFor([&] { return quiet.successes == 1; }));
    settleScheduledRefreshes();
    EXPECT_EQ(refresh.count, 0);

    // A facade that goes away leaves no registration behind; a later one hears its own answers.
    {
        QVTradeDataRequestBase gone;
        gone.reqOrderEffectiveEntrust(limitOrder("00700.HK", "250", "100"));
    }
    QVTradeDataRequestBase later;
    Screen laterScreen;
    later.setDealDataDelegate(&laterScreen);
    later.reqOrderEffectiveEntrust(limitOrder("00700.HK", "250", "100"));
    ASSERT_TRUE(waitFor([&] { return laterScreen.successes == 1; }));
    ASSERT_TRUE(waitFor([&] { return refresh.count == 1; }));
}

} // namespace
