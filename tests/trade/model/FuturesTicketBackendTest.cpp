// The futures ticket's orders against the local back end: the ticket's state builds each order
// from the contract's product information and maximum quantities, the facade sends it, and the
// futures account answers with positions, margin and P/L; sells open short positions, an
// amendment moves a resting order, a close-out ends the position, the night option decides
// which orders trade at night, and the replies the ticket must survive.
#include "backend/market/FuturesContractInfo.h"
#include "backend/market/SimulatedMarket.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "proto/envelope.pb.h"
#include "proto/futures_trade.pb.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/SpTicketPinnedServices.h"
#include "tests/support/TradeBackendFixture.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/model/futures/QVSpTicketModel.h"
#include "trade/model/futures/QVSpTicketRequests.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/push.pb.h"
#include "proto/QVAnyPacking.h"
#include "tests/support/RequestBudgetCheck.h"
#include "net/trade/QVTradeServices.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using qv::SpTicketModel;
using qv::SpTicketRules;

namespace {
QString bt(const char* text)
{
    return QString::fromUtf8(text);
}

class FuturesScreen : public QObject, public QVDealDataDelegate {
public:
    QList<int> loginCodes;
    QList<int> answers;
    int successes = 0;
    QList<SpTradeQueryBuySellAmountResponse> amounts;
    QList<SpProductInfoVo> products;
    QList<SpTradeQueryHoldsListResponse> holds;
    QStringList mainCodes;
    QStringList quotes;

    void loginIsNotSuccess(const PBResponse& r, const QString&) override { loginCodes.append(r.responsecode()); }
    bool entrustSuccessRefreshData() override
    {
        ++successes;
        return true;
    }
    void spEntrustAnswered(int code) override { answers << code; }
    void spTradeQueryProductInfoCallback(const QList<const SpProductInfoVo*>& list) override
    {
        for (const auto* p : list)
            products << *p;
    }
    void spBuyOrSellAmountCallBack(const SpTradeQueryBuySellAmountResponse* a) override
    {
        if (a)
            amounts << *a;
    }
    void usFuturesMainCodeTransCallBack(const QVStockItem* item) override
    {
        mainCodes << (item ? item->securityCode() : QString());
    }
    void reqStockHqBaseInfoCallBack(const QVStockModel* model) override
    {
        if (model)
            quotes << model->securityCode() + u'|' + model->lastPrice();
    }
    void spHoldsListCallBack(const SpTradeQueryHoldsListResponse* a) override
    {
        if (a)
            holds << *a;
    }
};

const SpHoldsVo* holdsRowOf(const SpTradeQueryHoldsListResponse& answer, const char* code)
{
    for (const SpHoldsVo& h : answer.holdslist())
        if (h.stockcode() == code)
            return &h;
    return nullptr;
}

class FuturesTicketLive : public qvtest::TradeBackendFixture {
protected:
    QVTradeDataRequest facade;
    FuturesScreen screen;
    qint64 now = 1000000;

    QString clockTime() const { return bt("2026-12-16T10:30:00+08:00"); }

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pinMarketClock(clockTime()));
        // The futures quote rights: the tickets follow the contracts' live pushes.
        QVMarketPermission& rights = UserModel::currentUser().marketPermission();
        rights.hkFuturesPermission = true;
        rights.globalFuturesPermission = true;
        // Prices held still, so that margin and P/L are exact.
        setHsiPrice("17800");
        setPrice("HHImain", "6100");
        setPrice("GCmain", "2020");
        setPrice("NKmain", "33300");
        facade.setDealDataDelegate(&screen);
        facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                                   QStringLiteral("0"), QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return !screen.loginCodes.isEmpty(); }));
        ASSERT_EQ(screen.loginCodes.last(), 0);
    }

    void TearDown() override
    {
        QVMarketPermission& rights = UserModel::currentUser().marketPermission();
        rights.hkFuturesPermission = false;
        rights.globalFuturesPermission = false;
        qvtest::TradeBackendFixture::TearDown();
    }

    SpTicketModel::Services services() { return qvtest::pinnedSpTicketServices(now); }

    // The HSI spot month's price, held still; the ticket knows it as its quote's last price.
    QString hsiPrice;
    void setHsiPrice(const char* price)
    {
        setPrice(hsiMonth(), price);
        hsiPrice = QString::fromLatin1(price);
    }

    // The ticket shows the HSI spot month from the back end's product information and maximum
    // quantities.
    void load(SpTicketModel& ticket)
    {
        const int products = int(screen.products.size());
        const int amounts = int(screen.amounts.size());
        facade.requestSpTradeQueryProductInfo({bt(hsiMonth())});
        facade.requestSpBuyOrSellAmount(bt(hsiMonth()), QString());
        ASSERT_TRUE(waitFor([&] { return screen.products.size() > products && screen.amounts.size() > amounts; }));
        const SpProductInfoVo& p = screen.products.last();
        const SpTradeQueryBuySellAmountResponse& a = screen.amounts.last();
        if (ticket.code() != QLatin1String(hsiMonth()))
            ticket.setContract(bt(hsiMonth()), bt(hsiMonth()), bt("恒指期货"), bt("10009"), true);
        ticket.applyProductInfo({p.lotsize(), p.decinprice(), QString::fromStdString(p.pricedecimalpoint()),
                                 QString::fromStdString(p.contractsize()), QString::fromStdString(p.expirydate()),
                                 p.issupportt1() == 1});
        ticket.applyMaxAmount(a.positionamount(), QString::fromStdString(a.initialmargincyc()),
                              QString::fromStdString(a.ccy()), hsiPrice);
    }

    // Presses the button and sends what the ticket decided; waits for the answer.
    void send(SpTicketModel& ticket, SpTicketModel::Button button, int expectCode = 0)
    {
        now += 1000;
        const auto out = ticket.press(button, false);
        ASSERT_EQ(out.kind, SpTicketModel::Outcome::Send) << out.messageKey.toStdString();
        const int before = int(screen.answers.size());
        const auto& f = out.fields;
        facade.reqSpOrderEffectiveEntrustWithCode(f.stockCode, f.entrustPrice, f.entrustAmount, f.entrustBs,
                                                  f.entrustType, f.validTimeType, f.validTime, f.orderOptions);
        ASSERT_TRUE(waitFor([&] { return screen.answers.size() > before; }));
        ticket.answered();
        EXPECT_EQ(screen.answers.last(), expectCode);
    }

    SpTradeQueryHoldsListResponse holdings()
    {
        const int before = int(screen.holds.size());
        facade.reqForSpHoldsList(QString(), false, 0);
        EXPECT_TRUE(waitFor([&] { return screen.holds.size() > before; }));
        return screen.holds.isEmpty() ? SpTradeQueryHoldsListResponse() : screen.holds.last();
    }

    bool newestStatus(const char* status)
    {
        return waitFor([&] { return newestOrder().value(u"status").toString() == QLatin1String(status); });
    }
};

TEST_F(FuturesTicketLive, BuyTwoContractsSeeMarginAndLivePnlAmendAndCloseOut)
{
    SpTicketModel ticket(0, services());
    load(ticket);
    const SpProductInfoVo& info = screen.products.last();
    EXPECT_EQ(info.pricedecimalpoint(), "1") << "the index futures' tick is one point";
    EXPECT_EQ(info.decinprice(), 0);
    EXPECT_EQ(info.issupportt1(), 1);
    EXPECT_EQ(screen.amounts.last().initialmargincyc(), "89000.00");
    EXPECT_EQ(ticket.marginText(), bt("89,000.00HKD"));
    const qint64 maxBuy = screen.amounts.last().maxbuyamount();
    EXPECT_GT(maxBuy, 2);

    // The funds before: cash of both currencies in HKD, margin of the held contracts.
    const SpTradeQueryHoldsListResponse start = holdings();
    EXPECT_EQ(start.fundinfo().assetbalance(), "1268000.00"); // 800,000 HKD + 60,000 USD at 7.8
    const double baseMargin = std::stod(start.fundinfo().imargin());

    // The fill comes as a futures fill notice, never as a stock fill.
    QObject observer;
    QList<SpStockDeliverNotify> futuresFills;
    QStringList stockFills;
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    centre.addObserver(
        &observer,
        [&](const QVNotification& n) {
            if (const auto any = QVSocketNotifyCenter::payloadOf(n))
                if (auto d = qv::QVAnyPacking::unpackAs<SpStockDeliverNotify>(*any))
                    futuresFills.append(*d);
        },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, SpStockDeliverNotifyMsgType));
    centre.addObserver(
        &observer,
        [&](const QVNotification& n) {
            if (const auto any = QVSocketNotifyCenter::payloadOf(n))
                if (auto d = qv::QVAnyPacking::unpackAs<StockDeliverNotify>(*any))
                    stockFills << QString::fromStdString(d->stockcode());
        },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, StockDeliverNotifyMsgType));

    ticket.applyQuote(bt("17800"), bt("17799"), bt("17801"));
    ticket.typeQuantity(bt("2"));
    send(ticket, SpTicketModel::Button::Buy);
    ASSERT_TRUE(newestStatus("8"));
    EXPECT_EQ(newestOrder().value(u"price").toString(), bt("17800"));
    ASSERT_TRUE(waitFor([&] {
        for (const SpStockDeliverNotify& f : futuresFills)
            if (f.entruststatus() == "8")
                return true;
        return false;
    })) << "no futures fill notice";
    const SpStockDeliverNotify& filled = futuresFills.last();
    EXPECT_EQ(filled.stockcode(), hsiMonth());
    EXPECT_EQ(filled.businessamount(), "2");
    EXPECT_EQ(filled.businessprice(), "17800");
    EXPECT_EQ(filled.exchangetype(), "F");
    EXPECT_FALSE(stockFills.contains(bt(hsiMonth())));
    centre.removeObserver(&observer, QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, SpStockDeliverNotifyMsgType));
    centre.removeObserver(&observer, QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, StockDeliverNotifyMsgType));

    // 159: the position, its margin and its P/L as the price moves.
    setHsiPrice("17850");
    SpTradeQueryHoldsListResponse after = holdings();
    const SpHoldsVo* row = holdsRowOf(after, hsiMonth());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->currentqty(), "2");
    EXPECT_EQ(row->costprice(), "17800");
    EXPECT_EQ(row->profitloss(), "5000.00"); // 2 x (17850 - 17800) x 50
    EXPECT_EQ(after.fundinfo().incomebalance(), "5000.00");
    // Net assets leave out the unrealised P/L; the fill paid 25.54 a contract of fees.
    EXPECT_EQ(after.fundinfo().assetbalance(), "1267948.92");
    EXPECT_NEAR(std::stod(after.fundinfo().imargin()) - baseMargin, 178500.0, 0.01); // 2 x 17850 x 50 x 10%
    EXPECT_NEAR(std::stod(after.fundinfo().mmargin()), 0.8 * std::stod(after.fundinfo().imargin()), 0.01);
    EXPECT_EQ(after.fundinfo().margincall(), "0.00");

    // A resting order, amended (184): its margin is held until it fills.
    ticket.typePrice(bt("17700"));
    ticket.typeQuantity(bt("1"));
    EXPECT_EQ(ticket.marginText(), bt("88,500.00HKD")) << "the margin the order freezes, at its own price";
    send(ticket, SpTicketModel::Button::Buy);
    ASSERT_TRUE(newestStatus("2"));
    EXPECT_EQ(holdings().fundinfo().frozenbalance(), "88500.00");
    const QString id = newestOrder().value(u"orderId").toString();
    const int before = screen.successes;
    facade.reqSpTradeModifyEntrustWithCode(bt(hsiMonth()), bt("17710"), bt("2"), bt("1"), id, bt("0"), QString(), bt("0"));
    ASSERT_TRUE(waitFor([&] { return screen.successes > before; }));
    EXPECT_EQ(newestOrder().value(u"quantity").toInteger(), 2);
    EXPECT_EQ(newestOrder().value(u"price").toString(), bt("17710"));
    EXPECT_EQ(holdings().fundinfo().frozenbalance(), "177100.00");
    facade.reqForSpDelOrderStockCode(bt(hsiMonth()), id);
    ASSERT_TRUE(newestStatus("6"));

    // Close-out in the advanced layout: the signed position +2 sells both; the profit is cash.
    SpTicketModel advanced(3, services());
    load(advanced);
    EXPECT_EQ(advanced.positionAmount(), 2);
    advanced.applyQuote(bt("17850"), bt("17849"), bt("17851"));
    advanced.typePrice(bt("17850"));
    advanced.typeQuantity(bt("2"));
    send(advanced, SpTicketModel::Button::CloseOut);
    ASSERT_TRUE(newestStatus("8"));
    const SpTradeQueryHoldsListResponse closed = holdings();
    EXPECT_FALSE(holdsRowOf(closed, hsiMonth()));
    EXPECT_EQ(closed.fundinfo().assetbalance(), "1272897.84") << "the profit of 5,000 less the fees of four contracts";
    load(advanced);
    EXPECT_EQ(advanced.positionAmount(), 0);
}

TEST_F(FuturesTicketLive, SellsOpenShortPositionsWithTheirOwnPnl)
{
    SpTicketModel ticket(2, services());
    load(ticket);
    ticket.setOrderType(1); // auction: the price is the market's
    ticket.typeQuantity(bt("1"));
    now += 1000;
    auto out = ticket.press(SpTicketModel::Button::Buy, false, false);
    ASSERT_EQ(out.kind, SpTicketModel::Outcome::Send);
    EXPECT_EQ(out.fields.entrustPrice, bt("0"));
    EXPECT_EQ(out.fields.entrustBs, bt("2"));
    facade.reqSpOrderEffectiveEntrustWithCode(out.fields.stockCode, out.fields.entrustPrice, out.fields.entrustAmount,
                                              out.fields.entrustBs, out.fields.entrustType, out.fields.validTimeType,
                                              out.fields.validTime, out.fields.orderOptions);
    ASSERT_TRUE(waitFor([&] { return !screen.answers.isEmpty(); }));
    ASSERT_EQ(screen.answers.last(), 0);
    ASSERT_TRUE(newestStatus("8"));
    setHsiPrice("17900");
    const SpTradeQueryHoldsListResponse h = holdings();
    const SpHoldsVo* row = holdsRowOf(h, hsiMonth());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->currentqty(), "-1");
    EXPECT_EQ(row->dayshortqty(), "1");
    EXPECT_EQ(row->profitloss(), "-5000.00");
    load(ticket);
    EXPECT_EQ(ticket.positionAmount(), -1);
    EXPECT_EQ(ticket.shortType(), 1);
    EXPECT_EQ(screen.amounts.last().maxshortbuyamount(), 1);
}

TEST_F(FuturesTicketLive, ValiditiesAndTheServersRefusals)
{
    SpTicketModel ticket(0, services());
    load(ticket);
    ticket.applyQuote(bt("17800"), bt("17799"), bt("17801"));
    ticket.typeQuantity(bt("1"));

    // Fill and kill below the market: nothing trades, the rest is cancelled at once.
    ticket.typePrice(bt("17500"));
    ticket.setValidity(1);
    send(ticket, SpTicketModel::Button::Buy);
    ASSERT_TRUE(newestStatus("6"));
    // To a chosen date: it rests, carrying the day.
    ticket.setValidity(4);
    ASSERT_TRUE(ticket.chooseDate(QDate(2026, 12, 30)));
    send(ticket, SpTicketModel::Button::Buy);
    ASSERT_TRUE(newestStatus("2"));
    EXPECT_EQ(newestOrder().value(u"validType").toString(), bt("4"));
    EXPECT_EQ(newestOrder().value(u"validTime").toString(), bt("20261230"));
    const QString toDate = newestOrder().value(u"orderId").toString();
    // A price off the one-point grid is refused by the server with its reason.
    ticket.setValidity(0);
    facade.reqSpOrderEffectiveEntrustWithCode(bt(hsiMonth()), bt("17800.5"), bt("1"), bt("1"), bt("0"), bt("0"), QString(),
                                              bt("0"));
    ASSERT_TRUE(waitFor([&] { return !windows.isEmpty(); }));
    EXPECT_TRUE(windows.last().startsWith(bt("交易操作失败!|委托价格不符合最小价位"))) << windows.last().toStdString();

    // A refusal without a message still says that the order failed; 30008 asks for the
    // assessment; 20033 is left to the connection. Every one of them ends the wait.
    auto nextCode = [this](int code) {
        return backend
            .control(QStringLiteral("/socket/next-code"),
                     {{QStringLiteral("requestMsgType"), 158}, {QStringLiteral("code"), code}, {QStringLiteral("message"), QString()}})
            .value(u"ok")
            .toBool();
    };
    const qsizetype shown = windows.size();
    ASSERT_TRUE(nextCode(30001));
    send(ticket, SpTicketModel::Button::Buy, 30001);
    ASSERT_TRUE(waitFor([&] { return windows.size() > shown; }));
    EXPECT_TRUE(windows.last().startsWith(bt("交易操作失败!|"))) << windows.last().toStdString();
    EXPECT_GT(windows.last().size(), QString(bt("交易操作失败!|")).size()) << "a reason is given";
    ASSERT_TRUE(nextCode(30008));
    send(ticket, SpTicketModel::Button::Buy, 30008);
    EXPECT_EQ(prompts, QList<bool>{false});
    ASSERT_TRUE(nextCode(20033));
    send(ticket, SpTicketModel::Button::Buy, 20033);
    // The ticket took every answer: a new press goes through at once.
    now += 1000;
    EXPECT_EQ(ticket.press(SpTicketModel::Button::Buy, false).kind, SpTicketModel::Outcome::Send);

    // The order valid to 30 December ends once that day is over.
    auto statusOf = [this](const QString& id) {
        for (const auto& v : backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray())
            if (v.toObject().value(u"orderId").toString() == id)
                return v.toObject().value(u"status").toString();
        return QString();
    };
    EXPECT_EQ(statusOf(toDate), bt("2"));
    ASSERT_TRUE(pinMarketClock(bt("2026-12-31T10:30:00+08:00")));
    EXPECT_TRUE(waitFor([&] { return statusOf(toDate) == u"6"; }));
}

TEST_F(FuturesTicketLive, TheUsContractOfAMainCodeIsQuotedAndTraded)
{
    // 10113 names the contract; it has a quote of its own and trades in US dollars.
    const QVStockItem main = QVStockItem::itemWithCode(bt("ESmain"), bt("标普500指数期货主连"), bt("21033"));
    facade.reqForUsFuturesMainCodeWithStockItem(&main);
    ASSERT_TRUE(waitFor([&] { return !screen.mainCodes.isEmpty(); }));
    const QString code = screen.mainCodes.last();
    ASSERT_EQ(code, bt(frontMonth("ESmain")));
    QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
    const QVStockItem contract = QVStockItem::itemWithCode(code, bt("标普500指数期货"), bt("21033"));
    facade.requestStockPrice(&contract, false);
    ASSERT_TRUE(waitFor([&] { return !screen.quotes.isEmpty(); }));
    EXPECT_TRUE(screen.quotes.last().startsWith(code + u'|')) << screen.quotes.last().toStdString();
    EXPECT_GT(screen.quotes.last().section(u'|', 1).toDouble(), 0);

    facade.requestSpTradeQueryProductInfo({code});
    ASSERT_TRUE(waitFor([&] { return !screen.products.isEmpty(); }));
    EXPECT_EQ(screen.products.last().pricedecimalpoint(), "0.25");
    EXPECT_EQ(screen.products.last().decinprice(), 2);
    EXPECT_EQ(screen.products.last().issupportt1(), 0);
    // The contract's last trading day by its exchange's calendar (a US equity index: the third
    // Friday of its month, the front quarter month's 18 December 2026).
    {
        backend::SimulatedMarket market;
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + bt("/securities.json"), &error)) << error.toStdString();
        const backend::SimSecurity* es = market.find(bt("ESmain"));
        ASSERT_TRUE(es);
        backend::SimSecurity month = *es;
        month.code = code;
        const QDate last = backend::futures::lastTradingDayOf(month, QDate(2026, 12, 16));
        EXPECT_EQ(last, QDate(2026, 12, 18));
        EXPECT_EQ(screen.products.last().expirydate(), last.toString(bt("yyyyMMdd")).toStdString());
    }

    setPrice(frontMonth("ESmain"), "4610.25");
    facade.reqSpOrderEffectiveEntrustWithCode(code, bt("0"), bt("1"), bt("1"), bt("2"), bt("0"), QString(), bt("0"));
    ASSERT_TRUE(waitFor([&] { return !screen.answers.isEmpty(); }));
    ASSERT_EQ(screen.answers.last(), 0);
    ASSERT_TRUE(newestStatus("8"));
    const SpTradeQueryHoldsListResponse h = holdings();
    const SpHoldsVo* row = holdsRowOf(h, frontMonth("ESmain"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ccy(), "USD");
    EXPECT_EQ(row->costprice(), "4610.25");

    // Its pushes: in New York's regular session a trade of the main code moves the contract's
    // quote, which is pushed.
    ASSERT_TRUE(pinMarketClock(bt("2026-12-16T23:30:00+08:00")));
    QVSpTicketRequests ticket(0, {});
    ticket.showContract(contract);
    ASSERT_TRUE(waitFor([&] { return !ticket.model().quote().last.isEmpty(); }));
    ticket.model().chooseLock(1);
    ASSERT_TRUE(ticket.model().subscribed());
    QObject watcher;
    int pushes = 0;
    QVSocketNotifyCenter::defaultCenter().addObserver(
        &watcher,
        [&](const QVNotification& n) {
            const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
            StatisticsNotify push;
            if (any && any->UnpackTo(&push) && push.stockcode() == frontMonth("ESmain"))
                ++pushes;
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0));
    for (int i = 0; i < 5 && pushes == 0; ++i) {
        ASSERT_TRUE(backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), bt("ESmain")}, {QStringLiteral("count"), 3}})
                        .value(u"ok")
                        .toBool());
        waitFor([&] { return pushes > 0; }, 2000);
    }
    EXPECT_GT(pushes, 0) << "the contract is pushed";
}

TEST_F(FuturesTicketLive, TheTicketFollowsLivePushesAndOrdersAtTheShownPrice)
{
    QVariantMap prefs;
    SpTicketModel::Services sv;
    sv.preference = [&prefs](const QString& k) { return prefs.value(k); };
    sv.setPreference = [&prefs](const QString& k, const QVariant& v) { prefs.insert(k, v); };
    sv.today = [] { return QDate(2026, 12, 16); };
    sv.clock = [this] { return now; };
    // The futures account is unlocked: the ticket may ask and show its quantities.
    qv::TradeServices::current().currentDealStateAllowShowData = [](int tradeType) { return tradeType == 3; };
    QVSpTicketRequests ticket(1, sv);
    int accepted = 0;
    ticket.onOrderAccepted = [&] { ++accepted; };
    ticket.viewWillAppear();
    ticket.showContract(QVStockItem::itemWithCode(bt(hsiMonth()), bt("恒指期货"), bt("10009")));
    SpTicketModel& m = ticket.model();
    ASSERT_TRUE(waitFor([&] { return m.priceStep() > 0 && m.hasMaxAmount() && !m.quote().last.isEmpty(); }))
        << m.priceStep() << " " << m.hasMaxAmount() << " " << m.quote().last.toStdString();
    // The lot's margin the back end answered at its held 17,800 (50 a point, 10 %), scaled from
    // the last price the ticket knows to the price it took.
    const double price = QString(m.priceText()).remove(u',').toDouble(), last = m.quote().last.toDouble();
    ASSERT_GT(last, 0);
    EXPECT_EQ(m.marginText(), SpTicketRules::marginText(QString::number(89000.0 * price / last, 'f', 6), bt("1"), bt("HKD")))
        << m.priceText().toStdString() << " at " << last;
    EXPECT_EQ(m.orderTypes(), (QList<int>{0, 1})) << "a Hong Kong contract: limit and auction";

    // Following bid 1 (shared with the other tickets of the layout): the pushes keep the price.
    QObject watcher;
    QString pushedLast;
    QVSocketNotifyCenter::defaultCenter().addObserver(
        &watcher,
        [&](const QVNotification& n) {
            const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
            StatisticsNotify push;
            if (any && any->UnpackTo(&push) && push.stockcode() == hsiMonth() && !push.lastprice().empty())
                pushedLast = QString::fromStdString(push.lastprice());
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0));
    m.chooseLock(1);
    EXPECT_EQ(prefs.value(bt("SpPriceLockKey")).toInt(), 1);
    ASSERT_TRUE(m.subscribed());
    for (int i = 0; i < 5 && pushedLast.isEmpty(); ++i) {
        // The month trades as its main code does.
        ASSERT_TRUE(backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), bt("HSImain")}})
                        .value(u"ok")
                        .toBool());
        waitFor([&] { return !pushedLast.isEmpty(); }, 2000);
    }
    ASSERT_FALSE(pushedLast.isEmpty());
    ASSERT_TRUE(waitFor([&] { return m.priceText() == pushedLast; }));

    // The order leaves at the price the field shows and fills; the maxima are asked again.
    const QString shown = m.priceText();
    setPrice(hsiMonth(), shown.toUtf8().constData());
    m.typeQuantity(bt("1"));
    const int amounts = qvtest::requestsSinceStart(backend, 185);
    now += 1000;
    const auto out = ticket.press(SpTicketModel::Button::Buy, false);
    ASSERT_EQ(out.kind, SpTicketModel::Outcome::Send);
    EXPECT_EQ(out.fields.entrustPrice, shown);
    ASSERT_TRUE(waitFor([&] { return accepted == 1; }));
    ASSERT_TRUE(newestStatus("8"));
    EXPECT_EQ(newestOrder().value(u"price").toString().toDouble(), shown.toDouble()); // pushes write "17770.000"
    ASSERT_TRUE(waitFor([&] { return m.positionAmount() == 1; })) << "185 again after dealOrderBuySell";
    EXPECT_GT(qvtest::requestsSinceStart(backend, 185), amounts);
    EXPECT_FALSE(m.guard().inFlight());

    // A contract chosen in the drop-down joins the recent contracts the security data know.
    auto known = std::make_shared<QVStockModel>();
    known->initWithCode(bt("MHImain"), bt("小型恒指主连"), bt("10009"));
    QVDataCenter::shareInstance().setStock(known, bt("MHImain"));
    ticket.chooseContract(QVStockItem::itemWithCode(bt("MHImain"), bt("小型恒指主连"), bt("10009")));
    prefs[bt("SPDealSearchCodeKey")] = QVariantList{prefs.value(bt("SPDealSearchCodeKey")).toList().value(0), bt("NOSUCH")};
    const QList<QVStockItem> recent = ticket.recentContracts();
    ASSERT_EQ(recent.size(), 1) << "a code the security data do not know is left out";
    EXPECT_EQ(recent.first().securityCode(), bt("MHImain"));
    EXPECT_EQ(m.code(), bt("MHImain"));
    ticket.viewWillDisappear();
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

TEST_F(FuturesTicketLive, AMarketOpeningRenewsARunningSubscriptionOnly)
{
    QVariantMap prefs;
    SpTicketModel::Services sv = services();
    sv.preference = [&prefs](const QString& k) { return prefs.value(k); };
    sv.setPreference = [&prefs](const QString& k, const QVariant& v) { prefs.insert(k, v); };
    qv::TradeServices::current().currentDealStateAllowShowData = [](int tradeType) { return tradeType == 3; };
    QVSpTicketRequests ticket(1, sv);
    ticket.viewWillAppear();
    ticket.showContract(QVStockItem::itemWithCode(bt(hsiMonth()), bt("恒指期货"), bt("10009")));
    SpTicketModel& m = ticket.model();
    ASSERT_TRUE(waitFor([&] { return m.priceStep() > 0 && !m.quote().last.isEmpty(); }));
    m.chooseLock(1);
    ASSERT_TRUE(ticket.pushesSubscribed());
    ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, 169) >= 2; }));
    const int quotes = qvtest::requestsSinceStart(backend, 66);
    const int products = qvtest::requestsSinceStart(backend, 169);
    auto open = [](int type) {
        QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification), type);
    };
    // The A-share market's opening is not this contract's; the day's opening (0) is.
    open(3);
    open(0);
    ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, 169) > products; }));
    ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, 66) > quotes; }));
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 66), quotes + 1) << "asked once, for the opening of its market";
    EXPECT_TRUE(ticket.pushesSubscribed());
    // A price typed by the user ends the following: an opening then asks nothing.
    m.typePrice(bt("17700"));
    EXPECT_FALSE(ticket.pushesSubscribed());
    open(0);
    m.chooseLock(1); // following again: the one quote of the choice, nothing for the opening before it
    ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, 66) > quotes + 1; }));
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 66), quotes + 2);
    ticket.viewWillDisappear();
}

TEST_F(FuturesTicketLive, DayOrdersEndWithTheirSession)
{
    auto statusOf = [this](const QString& id) {
        for (const auto& v : backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray())
            if (v.toObject().value(u"orderId").toString() == id)
                return v.toObject().value(u"status").toString();
        return QString();
    };
    SpTicketModel ticket(0, services());
    load(ticket);
    ticket.typePrice(bt("17500"));
    ticket.typeQuantity(bt("1"));
    send(ticket, SpTicketModel::Button::Buy);
    ASSERT_TRUE(newestStatus("2"));
    const QString day = newestOrder().value(u"orderId").toString();
    ticket.toggleNight();
    send(ticket, SpTicketModel::Button::Buy);
    ASSERT_TRUE(newestStatus("2"));
    EXPECT_EQ(newestOrder().value(u"orderOptions").toString(), bt("1"));
    const QString withNight = newestOrder().value(u"orderId").toString();

    // The day session closes: the day order ends, the night-option order goes on into the night.
    ASSERT_TRUE(pinMarketClock(bt("2026-12-16T16:31:00+08:00")));
    EXPECT_TRUE(waitFor([&] { return statusOf(day) == u"6"; }));
    EXPECT_EQ(statusOf(withNight), bt("2"));
    ASSERT_TRUE(pinMarketClock(bt("2026-12-17T03:01:00+08:00")));
    EXPECT_TRUE(waitFor([&] { return statusOf(withNight) == u"6"; }));
}

class FuturesNightLive : public FuturesTicketLive {
protected:
    QStringList backendArguments() const override { return {bt("--clock-time"), bt("2026-12-16T20:00:00+08:00")}; }
};

TEST_F(FuturesNightLive, OnlyNightOptionLimitOrdersTradeAtNight)
{
    ASSERT_TRUE(pinMarketClock(bt("2026-12-16T20:00:00+08:00")));
    SpTicketModel ticket(0, services());
    load(ticket);
    ticket.applyQuote(bt("17800"), bt("17799"), bt("17801"));
    ticket.typePrice(bt("17800"));
    ticket.typeQuantity(bt("1"));
    ASSERT_TRUE(ticket.nightBoxVisible());
    // Unticked: the order waits for the day session.
    send(ticket, SpTicketModel::Button::Buy);
    ASSERT_TRUE(newestStatus("2"));
    const QString waiting = newestOrder().value(u"orderId").toString();
    ticket.toggleNight();
    send(ticket, SpTicketModel::Button::Buy);
    ASSERT_TRUE(newestStatus("8")) << "a night-option limit order fills at night";
    const QJsonArray orders = backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray();
    for (const auto& v : orders) {
        if (v.toObject().value(u"orderId").toString() == waiting) {
            EXPECT_EQ(v.toObject().value(u"status").toString(), bt("2")) << "the unticked order still waits";
        }
    }
}

} // namespace

TEST_F(FuturesTicketLive, ProductInformationFollowsTheQuoteAndOnlyWhileTheAccountMayShowData)
{
    bool allowed = false;
    qv::TradeServices::current().currentDealStateAllowShowData = [&allowed](int) { return allowed; };
    {
        QVSpTicketRequests ticket(0, services());
        SpTicketModel& m = ticket.model();
        const int products = qvtest::requestsSinceStart(backend, 169);
        const int amounts = qvtest::requestsSinceStart(backend, 185, bt(hsiMonth()));
        const QVStockItem hsi = QVStockItem::itemWithCode(bt(hsiMonth()), bt("恒指期货"), bt("10009"));

        // Locked: the price comes straight from the quote; no product information, no maxima.
        ticket.showContract(hsi);
        ASSERT_TRUE(waitFor([&] { return !m.priceText().isEmpty(); }));
        EXPECT_EQ(m.priceText(), m.quote().last);
        EXPECT_EQ(m.priceStep(), 0.0);
        EXPECT_TRUE(m.quantityText().isEmpty());
        EXPECT_EQ(qvtest::requestsSinceStart(backend, 169), products);
        EXPECT_EQ(qvtest::requestsSinceStart(backend, 185, bt(hsiMonth())), amounts);

        // Unlocked while the ticket was hidden: shown again, it asks the quote and then the
        // product information once, which fills the lot.
        allowed = true;
        ticket.viewWillAppear();
        ASSERT_TRUE(waitFor([&] { return m.priceStep() > 0 && !m.quantityText().isEmpty(); }));
        EXPECT_EQ(m.quantityText(), bt("1"));
        // The price came from the quote asked on showing; the market trades on while the product
        // information is awaited, so the quote may have moved a few ticks since.
        EXPECT_NEAR(m.priceText().toDouble(), m.quote().last.toDouble(), 0.002 * m.quote().last.toDouble())
            << m.priceText().toStdString() << " against " << m.quote().last.toStdString();
        EXPECT_EQ(qvtest::requestsSinceStart(backend, 169), products + 1);
    }
    qv::TradeServices::current().currentDealStateAllowShowData = nullptr;
}

// The validity's day is the contract's trading day as the back end names it: at 17:22 Hong Kong
// time the night session already trades the next business day's orders, while the server's date
// is still the evening's; in the day session both are the same day. The confirmation runs the
// same day into its validity text.
TEST_F(FuturesTicketLive, TheValidityNamesTheContractsTradingDay)
{
    qv::TradeServices::current().currentDealStateAllowShowData = [](int) { return true; };
    const struct {
        const char* clock;
        QDate serverDate;
        const char* title;
    } cases[] = {
        {"2026-12-29T17:22:00+08:00", QDate(2026, 12, 29), "2026-12-30收盘前"},
        {"2026-12-30T01:30:00+08:00", QDate(2026, 12, 30), "2026-12-30收盘前"},
        {"2026-12-29T10:30:00+08:00", QDate(2026, 12, 29), "2026-12-29收盘前"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        ASSERT_TRUE(pinMarketClock(bt(c.clock)));
        SpTicketModel::Services sv = services();
        sv.today = [day = c.serverDate] { return day; };
        QVSpTicketRequests ticket(0, sv);
        SpTicketModel& m = ticket.model();
        ticket.showContract(QVStockItem::itemWithCode(bt(hsiMonth()), bt("恒指期货"), bt("10009")));
        ASSERT_TRUE(waitFor([&] { return m.priceStep() > 0 && !m.quantityText().isEmpty(); }));
        EXPECT_EQ(m.dateRow().title, bt(c.title));
        EXPECT_FALSE(m.chooseDate(m.tradeDay().addDays(-1))) << "a day before the trading day is refused";
        m.setValidity(0);
        now += 1000;
        const auto out = m.press(SpTicketModel::Button::Buy, true);
        ASSERT_EQ(out.kind, SpTicketModel::Outcome::Confirm) << out.messageKey.toStdString();
        EXPECT_EQ(out.confirm.validity, QVLocalizedString("今日有效") + u' ' + bt(c.title).left(10) + QVLocalizedString("收盘前"));
    }
    qv::TradeServices::current().currentDealStateAllowShowData = nullptr;
}
