// The trade facade's holdings, checks, futures holdings and trade-screen quotes against the local
// back end: account figures and the quotes of held securities over HTTPS, the security checks of
// the order forms, the condition-order reference data, the US futures main-code mapping, the quote
// a trade screen shows, and futures holdings as position records of the asking facade only.
#include "tests/net/HttpTestHelpers.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "models/trade/rules/QVDealCommon.h"
#include "data/session/QVMarketPermission.h"
#include "core/env/QVNetEnvironConfig.h"
#include "core/base/QVNotificationCenter.h"
#include "models/trade/accounts/QVAssetInfoModel.h"
#include "models/trade/accounts/QVPositionModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/accounts/QVTradeModel.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "data/session/UserModel.h"
#include "proto/basic_data.pb.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "proto/futures_trade.pb.h"
#include "proto/quote_snapshot.pb.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// A trade screen standing in for the real ones: records what the facade tells it.
class Screen : public QObject, public QVDealDataDelegate {
public:
    QList<int> loginCodes;
    QStringList marketCodes;
    int marketAnswers = 0;
    QStringList condChecks;
    QList<bool> beforeAfter;
    int condSecurityAnswers = 0;
    QStringList condSecurities;
    QStringList tradeDays;
    QStringList mainCodes;
    QStringList quotes; // code|name|dataType|lastPrice
    QStringList limits;
    QStringList statuses;
    QList<QJsonValue> shortRates;
    QList<QList<QVPositionModel>> positions;
    QList<qint64> positionTradeTypes;
    QList<QStringList> summaries;
    int successes = 0;

    void loginIsNotSuccess(const PBResponse& r, const QString&) override { loginCodes.append(r.responsecode()); }
    bool entrustSuccessRefreshData() override
    {
        ++successes;
        return true;
    }
    void getPositionCodesMarketInfo(const QList<const SimpleBysecurityCodesVO*>& list) override
    {
        ++marketAnswers;
        for (const auto* q : list)
            marketCodes << QString::fromStdString(q->securitycode());
    }
    void checkCondStockFailWithErrorCode(const QString& code, const QString& msg) override
    {
        condChecks << code + u'|' + msg;
    }
    void checkBeforeAndAfterSupportCallBack(bool support) override { beforeAfter << support; }
    void hqQueryCondOrderSecurityInfo(const QList<const HqCondSecurityVO*>& list) override
    {
        ++condSecurityAnswers;
        for (const auto* s : list)
            condSecurities << QString::fromStdString(s->securitycode());
    }
    void spCondOrderDealDateList(const QList<const HqTradeTimeVO*>& list) override
    {
        for (const auto* d : list)
            tradeDays << QString::fromStdString(d->date());
        if (list.isEmpty())
            tradeDays << QString();
    }
    void usFuturesMainCodeTransCallBack(const QVStockItem* item) override
    {
        mainCodes << (item ? item->securityCode() + u'|' + item->dataType() : QString());
    }
    void reqStockHqBaseInfoCallBack(const QVStockModel* model) override
    {
        if (model)
            quotes << QStringList{model->securityCode(), model->name(), model->dataType(), model->lastPrice()}.join(u'|');
    }
    void hqPosCasPriceLimitCallback(const HqPosCasPriceLimitVO* limit) override
    {
        limits << (limit ? QStringList{QString::fromStdString(limit->securitycode()), QString::fromStdString(limit->lowerprice()),
                                       QString::fromStdString(limit->upperprice())}
                                 .join(u'|')
                           : QString());
    }
    void getBasicDataTradeTime(const QList<const HqBasicDataTradeStatusVo*>& list, const QString& status) override
    {
        statuses << QString::number(list.size()) + u'|' + status;
    }
    void getTradeShortSaleRateCallBack(const QJsonValue& data) override { shortRates << data; }
    void getAccountListCostPrice(const QList<QVPositionModel>& list, qint64 tradeType) override
    {
        positions << list;
        positionTradeTypes << tradeType;
    }
    void spHoldsListCallBack(const SpTradeQueryHoldsListResponse* a) override
    {
        QStringList codes;
        if (a)
            for (const auto& h : a->holdslist())
                codes << QString::fromStdString(h.stockcode()) + u'x' + QString::fromStdString(h.currentqty());
        summaries.append(codes);
    }
};

QVStockItem security(const char* code, const char* name, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromUtf8(code), QString::fromUtf8(name), QString::fromLatin1(dataType));
}

class TradeFacadeLive : public qvtest::TradeBackendFixture {
protected:
    std::unique_ptr<httptest::LaunchWithBackend> launch;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Orders fill only while their market trades: the simulated clock stands on a Hong Kong
        // trading morning, whatever the hour of the run.
        ASSERT_TRUE(backend.control(QStringLiteral("/market/clock"),
                                    {{QStringLiteral("time"), QStringLiteral("2026-12-16T10:00:00+08:00")}})
                        .value(u"ok")
                        .toBool());
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        // The user session signs the HTTPS calls with the id the trade login used.
        UserModel::currentUser().setSid(sessionId());
        auto& s = qv::TradeServices::current();
        s.hostUrl = [] { return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost")); };
        s.tradeHostUrl = [] {
            return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kTradeHost"));
        };
    }

    void TearDown() override
    {
        // Every request the trade facade sent has a server part.
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
        }
        launch.reset();
        qvtest::TradeBackendFixture::TearDown();
    }

    void unlock(QVTradeDataRequest& facade, Screen& screen)
    {
        facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                                   QStringLiteral("0"), QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return !screen.loginCodes.isEmpty(); }));
        ASSERT_EQ(screen.loginCodes.last(), 0);
    }
};

TEST_F(TradeFacadeLive, AccountFiguresAndTheQuotesOfHeldSecurities)
{
    QVTradeDataRequest facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    unlock(facade, screen);
    QObject observer;
    QList<QVTradeModelPtr> figures;
    int posted = 0;
    QVNotificationCenter::defaultCenter().addObserver(
        &observer, QString::fromLatin1(QVRefreshAccountOrderListKey), [&](const QVNotification& n) {
            ++posted;
            figures << n.userInfo.value(QStringLiteral("object")).value<QVTradeModelPtr>();
        });

    facade.reqForHoldsListAccountInfoWithExchangeType(QStringLiteral("K"), true, true, true, false, true, true, false,
                                                      false);
    ASSERT_TRUE(waitFor([&] { return posted == 1; }, 15000));
    const QVTradeModelPtr model = figures.first();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->exchangeType(), QStringLiteral("K"));
    ASSERT_TRUE(model->holdList() && !model->holdList()->isEmpty());
    EXPECT_EQ(model->holdList()->first().stockCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(model->holdList()->first().codeShowed(), QStringLiteral("00700"));
    // One quote per holding (the stock and the warrant).
    ASSERT_TRUE(model->quotesList() && model->quotesList()->size() == model->holdList()->size());
    EXPECT_EQ(model->quotesList()->first().securityCode(), QStringLiteral("00700.HK"));
    ASSERT_TRUE(model->assetInfoModel());
    // A cash account: its assets are its cash and the market value of what it holds.
    const QVAssetInfoModel& assets = *model->assetInfoModel();
    EXPECT_GT(assets.totalMarketCap().toDouble(), 0);
    EXPECT_GT(assets.cash().toDouble(), 0);
    EXPECT_NEAR(assets.totalAssetsValue().toDouble(), assets.cash().toDouble() + assets.totalMarketCap().toDouble(), 0.01)
        << assets.totalAssetsValue().toStdString();

    // The positions list turns the holdings into rows and asks for their quotes.
    QList<QVPositionModel> rows;
    for (const auto& holding : *model->holdList())
        rows << QVPositionModel::positionWithHolding(holding);
    facade.reqForPositionCodesMarketInfo(facade.refreshAccountsListDataLastPrice(rows, 0, true));
    ASSERT_TRUE(waitFor([&] { return screen.marketAnswers == 1; }, 15000));
    EXPECT_TRUE(screen.marketCodes.contains(QStringLiteral("00700.HK"))) << screen.marketCodes.join(u',').toStdString();

    // The holdings list of one security.
    const QVStockItem tencent = security("00700.HK", "腾讯控股", "10000");
    struct HoldsScreen : Screen {
        QList<QVariantMap> lists;
        void getHoldsListInfo(const QVariantMap& info) override { lists << info; }
    } holdsScreen;
    facade.setDealDataDelegate(&holdsScreen);
    facade.reqForHoldsList(QStringLiteral("K"), &tencent);
    ASSERT_TRUE(waitFor([&] { return holdsScreen.lists.size() == 1; }, 15000));
    EXPECT_TRUE(holdsScreen.lists.first().contains(QStringLiteral("holdsList")));
}

TEST_F(TradeFacadeLive, SecurityChecksOfTheOrderForms)
{
    QVTradeDataRequest facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    unlock(facade, screen);

    const QVStockItem apple = security("AAPL", "Apple", "20000");
    const QVStockItem tencent = security("00700.HK", "腾讯控股", "10000");
    const QVStockItem unknown = security("NOSUCH", "none", "10000");

    facade.checkCondStockWithItem(&apple, QString());
    ASSERT_TRUE(waitFor([&] { return screen.condChecks.size() == 1; }, 15000));
    EXPECT_TRUE(screen.condChecks.first().startsWith(u"0000|") || screen.condChecks.first().startsWith(u"7777|"));
    // The empty side goes out as an empty text, the exchange from the market.
    const QJsonObject buzz = backend.control(QStringLiteral("/https/seen"),
                                             {{QStringLiteral("path"), QStringLiteral("/condstock/common/check")}})
                                 .value(u"buzz")
                                 .toObject();
    EXPECT_EQ(buzz.value(u"stockCode").toString(), QStringLiteral("AAPL"));
    EXPECT_EQ(buzz.value(u"exchangeType").toString(), QStringLiteral("P"));
    ASSERT_TRUE(buzz.contains(u"entrustBs"));
    EXPECT_EQ(buzz.value(u"entrustBs"), QJsonValue(QStringLiteral("")));

    // Warnings come to the screen with their code; a callable bull/bear contract has some.
    const QVStockItem cbbc = security("55100.HK", "CBBC", "10004");
    facade.checkCondStockWithItem(&cbbc, QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return screen.condChecks.size() == 2; }, 15000));
    EXPECT_TRUE(screen.condChecks.last().startsWith(u"7777|"));
    EXPECT_GT(screen.condChecks.last().size(), 5);

    // Any other code is shown: the server's message, or the code when there is none.
    facade.checkCondStockWithItem(&unknown, QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return !warnings.isEmpty(); }, 15000));
    EXPECT_TRUE(warnings.last().startsWith(QStringLiteral("提示|")));
    EXPECT_NE(warnings.last(), QStringLiteral("提示|1001"));
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/condstock/common/check")},
                                                   {QStringLiteral("respCode"), QStringLiteral("1001")},
                                                   {QStringLiteral("once"), true}});
    facade.checkCondStockWithItem(&apple, QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return warnings.size() == 2; }, 15000));
    EXPECT_EQ(warnings.last(), QStringLiteral("提示|1001"));
    EXPECT_EQ(screen.condChecks.size(), 2);

    facade.checkBeforeAndAfterSupportWithStockItem(&apple);
    facade.checkBeforeAndAfterSupportWithStockItem(&tencent);
    ASSERT_TRUE(waitFor([&] { return screen.beforeAfter.size() == 2; }, 15000));
    EXPECT_EQ(screen.beforeAfter.count(true), 1);
    // Nothing is asked while the securities account is locked, or without a security.
    qv::TradeServices::current().hasLoginStockAccount = [] { return false; };
    facade.checkBeforeAndAfterSupportWithStockItem(&apple);
    facade.checkBeforeAndAfterSupportWithStockItem(nullptr);
    QTest::qWait(300);
    EXPECT_EQ(screen.beforeAfter.size(), 2);
}

TEST_F(TradeFacadeLive, ConditionOrderReferenceDataAndMainCodes)
{
    QVTradeDataRequest facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);

    const QVStockItem tencent = security("00700.HK", "腾讯控股", "10000");
    const QVStockItem hsiFutures = security(hsiMonth(), "HSI", "10009");
    const QVStockItem crude = security("CLmain", "Crude", "21000");

    facade.reqForQueryCondOrderSecurity(&tencent);
    facade.reqSpCondOrderDealDateWithStockItem(&hsiFutures, 3);
    ASSERT_TRUE(waitFor([&] { return screen.condSecurityAnswers == 1 && !screen.tradeDays.isEmpty(); }));
    EXPECT_TRUE(screen.condSecurities.contains(QStringLiteral("00700.HK")));
    EXPECT_LE(screen.tradeDays.size(), 60);
    // Days as yyyyMMdd, in order, each a real date.
    for (qsizetype i = 0; i < screen.tradeDays.size(); ++i) {
        EXPECT_TRUE(QDate::fromString(screen.tradeDays[i], QStringLiteral("yyyyMMdd")).isValid()) << screen.tradeDays[i].toStdString();
        if (i > 0)
            EXPECT_LT(screen.tradeDays[i - 1], screen.tradeDays[i]);
    }

    // Without a data type nothing is sent.
    const QVStockItem bare = security(hsiMonth(), "HSI", "");
    const int before = int(screen.tradeDays.size());
    facade.reqSpCondOrderDealDateWithStockItem(&bare, 3);
    facade.reqForQueryCondOrderSecurity(&bare);
    QTest::qWait(300);
    EXPECT_EQ(screen.tradeDays.size(), before);
    EXPECT_EQ(screen.condSecurityAnswers, 1);

    facade.reqForUsFuturesMainCodeWithStockItem(&crude);
    ASSERT_TRUE(waitFor([&] { return screen.mainCodes.size() == 1; }));
    EXPECT_FALSE(screen.mainCodes.first().startsWith(u"CLmain|"));
    EXPECT_TRUE(screen.mainCodes.first().contains(u"|21")) << screen.mainCodes.first().toStdString();
    // An unknown main code shows the server's message.
    const QVStockItem unknown = security("XXmain", "none", "21000");
    facade.reqForUsFuturesMainCodeWithStockItem(&unknown);
    ASSERT_TRUE(waitFor([&] { return !alerts.isEmpty(); }));
    EXPECT_TRUE(alerts.first().contains(QStringLiteral("XXmain"))) << alerts.first().toStdString(); // names the code
    EXPECT_EQ(screen.mainCodes.size(), 1);
}

TEST_F(TradeFacadeLive, TradeScreenQuotes)
{
    QVTradeDataRequest facade;
    Screen screen;
    facade.setDealDataDelegate(&screen);
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    QVMarketPermission& permission = UserModel::currentUser().marketPermission();
    permission.displayUSMarket = true;

    const QVStockItem tencent = security("00700.HK", "腾讯控股", "10000");
    // Regular session: the detail quote, twice in a row through one registration.
    config.setBefAfterMarketType(1);
    facade.requestStockPrice(&tencent, false);
    facade.requestStockPrice(&tencent, false);
    ASSERT_TRUE(waitFor([&] { return screen.quotes.size() == 2; }));
    EXPECT_TRUE(screen.quotes.first().startsWith(u"00700.HK|"));
    EXPECT_TRUE(QVSocketNotifyCenter::defaultCenter().isRegistered(
        &facade, QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 66)));

    // Outside the session a US stock gets its pre/post-market quote; the identity travels in the
    // request id, names with "__" included.
    config.setBefAfterMarketType(-1);
    const QVStockItem apple = security("AAPL", "Apple__Inc", "20000");
    facade.requestStockPrice(&apple, false);
    ASSERT_TRUE(waitFor([&] { return screen.quotes.size() == 3; }));
    EXPECT_TRUE(screen.quotes.last().startsWith(u"AAPL|Apple__Inc|20000|")) << screen.quotes.last().toStdString();

    // Overnight, for a security on the overnight list and a user who may see it.
    config.setBefAfterMarketType(-3);
    config.setOvernightTradeSwitch(1);
    config.setUsNightStockDict({{QStringLiteral("AAPL"), std::make_shared<QVStockModel>()}});
    permission.usNightPermission = true;
    facade.requestStockPrice(&apple, true);
    ASSERT_TRUE(waitFor([&] { return screen.quotes.size() == 4; }));
    EXPECT_TRUE(screen.quotes.last().startsWith(u"AAPL|Apple__Inc|20000|"));
    const QJsonArray requests = backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray();
    QList<int> types;
    for (const auto& r : requests)
        types << r.toObject().value(u"requestMsgType").toInt();
    EXPECT_TRUE(types.contains(10107));
    EXPECT_TRUE(types.contains(10150));

    facade.reqForHqPosCasPriceLimit(&tencent);
    facade.reqForBasicDataTradeStatus(QStringLiteral("10000"), QStringLiteral("1"), QStringLiteral("2026-12-16"));
    ASSERT_TRUE(waitFor([&] { return screen.limits.size() == 1 && screen.statuses.size() == 1; }));
    // The closing-auction band of the asked security: within 5 % either side of one price.
    const QStringList band = screen.limits.first().split(u'|');
    ASSERT_EQ(band.size(), 3) << screen.limits.first().toStdString();
    EXPECT_EQ(band[0], QStringLiteral("00700.HK"));
    const double lower = band[1].toDouble(), upper = band[2].toDouble();
    EXPECT_GT(lower, 0);
    EXPECT_LT(lower, upper);
    EXPECT_LE(upper / lower, 1.05 / 0.95 + 1e-9);

    facade.getDealShortSaleRateWithStockItem(&apple);
    ASSERT_TRUE(waitFor([&] { return screen.shortRates.size() == 1; }, 15000));
    EXPECT_TRUE(screen.shortRates.first().toObject().value(u"supportShort").toBool());
    // Without a data type nothing is asked.
    const QVStockItem bare = security("AAPL", "Apple", "");
    facade.getDealShortSaleRateWithStockItem(&bare);
    facade.reqForHqPosCasPriceLimit(&bare);
    QTest::qWait(300);
    EXPECT_EQ(screen.shortRates.size(), 1);
    EXPECT_EQ(screen.limits.size(), 1);
}

TEST_F(TradeFacadeLive, FuturesHoldingsReachOnlyTheAskingFacade)
{
    QVTradeDataRequest asking, other;
    Screen screen, otherScreen;
    asking.setDealDataDelegate(&screen);
    other.setDealDataDelegate(&otherScreen);
    setPrice(hsiMonth(), "100");
    unlock(asking, screen);
    asking.reqSpOrderEffectiveEntrustWithCode(QString::fromLatin1(hsiMonth()), QStringLiteral("100"), QStringLiteral("2"),
                                              QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QString(),
                                              QString());
    ASSERT_TRUE(waitFor([&] { return screen.successes == 1; }));
    ASSERT_TRUE(waitFor([&] { return newestOrder().value(u"status").toString() == u"8"; }));

    // A contract marks the request: position records, futures trade type, the asking facade only.
    auto master = std::make_shared<QVStockModel>();
    master->initWithCode(QString::fromLatin1(hsiMonth()), QStringLiteral("恒指一月"), QStringLiteral("10009"));
    QVDataCenter::shareInstance().setStock(master, QString::fromLatin1(hsiMonth()));
    const QVStockItem contract = security(hsiMonth(), "HSI", "10009");
    other.reqForSpHoldsList(nullptr, false, 0); // registers the other facade as well
    asking.reqForSpHoldsList(&contract, false, 0);
    ASSERT_TRUE(waitFor([&] { return screen.positions.size() == 1 && otherScreen.summaries.size() == 1; }));
    ASSERT_EQ(screen.positions.first().size(), 1);
    EXPECT_EQ(screen.positionTradeTypes.first(), 3);
    EXPECT_EQ(screen.positions.first().first().stockCode(), QString::fromLatin1(hsiMonth()));
    EXPECT_EQ(screen.positions.first().first().stockName(), QStringLiteral("恒指一月"));
    EXPECT_EQ(screen.positions.first().first().currentQty(), QStringLiteral("2"));
    EXPECT_TRUE(otherScreen.positions.isEmpty());

    // Unmarked: the account summary of the asking facade, in CNH.
    asking.reqForSpHoldsList(QString(), false, 2);
    ASSERT_TRUE(waitFor([&] { return screen.summaries.size() == 1; }));
    // The bought contracts among the account's other futures positions.
    EXPECT_TRUE(screen.summaries.last().contains(QString::fromLatin1(hsiMonth()) + QStringLiteral("x2"))) << screen.summaries.last().join(u',').toStdString();
    QTest::qWait(200);
    EXPECT_EQ(otherScreen.summaries.size(), 1);
    EXPECT_EQ(screen.positions.size(), 1);
}

// The account summary and the positions list of a futures page ask for the whole account on the
// same tick: one request goes out and both take its answer; a facade asking in another currency,
// or after the answer came, sends its own.
TEST_F(TradeFacadeLive, FuturesHoldingsAskedTogetherTravelOnce)
{
    QVTradeDataRequest summary, positions, other;
    Screen summaryScreen, positionsScreen, otherScreen;
    summary.setDealDataDelegate(&summaryScreen);
    positions.setDealDataDelegate(&positionsScreen);
    other.setDealDataDelegate(&otherScreen);
    unlock(summary, summaryScreen);
    const int before = qvtest::requestsSinceStart(backend, SpTradeQueryHoldsListRequestMsgType);

    summary.reqForSpHoldsList(QString(), false, 0);
    positions.reqForSpHoldsList(QString(), false, 0);
    other.reqForSpHoldsList(QString(), false, 1);
    ASSERT_TRUE(waitFor([&] {
        return summaryScreen.summaries.size() == 1 && positionsScreen.summaries.size() == 1 && otherScreen.summaries.size() == 1;
    }));
    EXPECT_FALSE(summaryScreen.summaries.first().isEmpty());
    EXPECT_EQ(positionsScreen.summaries.first(), summaryScreen.summaries.first());
    EXPECT_EQ(qvtest::requestsSinceStart(backend, SpTradeQueryHoldsListRequestMsgType) - before, 2) << "HKD once, USD once";

    // The next tick asks again.
    positions.reqForSpHoldsList(QString(), false, 0);
    summary.reqForSpHoldsList(QString(), false, 0);
    ASSERT_TRUE(waitFor([&] { return summaryScreen.summaries.size() == 2 && positionsScreen.summaries.size() == 2; }));
    EXPECT_EQ(qvtest::requestsSinceStart(backend, SpTradeQueryHoldsListRequestMsgType) - before, 3);
    QTest::qWait(200);
    EXPECT_EQ(summaryScreen.summaries.size(), 2);
    EXPECT_EQ(otherScreen.summaries.size(), 1);
}

} // namespace
