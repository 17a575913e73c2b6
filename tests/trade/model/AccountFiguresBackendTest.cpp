// The account summary and positions list models against the local back end: every market's
// figures of the demo account follow a price moved on the back end by quantity x move, the futures
// figures in every display currency, the margin account lists its short positions, and the
// unified buying power page signs the member up.
#include "core/config/QVClientConfig.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "proto/envelope.pb.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "trade/model/accounts/QVAccountFigures.h"
#include "trade/model/accounts/QVAccountInfoViewModel.h"
#include "trade/model/accounts/QVAccountsListModel.h"
#include "models/trade/facade/QVTradeDataRequest.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct LoginAnswer : QObject, QVDealDataDelegate {
    QList<int> codes;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { codes.append(r.responsecode()); }
};

double amount(const QString& text)
{
    return qv::accounts::number(text);
}

double rowValue(const QVAccountInfoViewModel& m, uint kind)
{
    for (const QVAccountBalanceModel& row : m.dataArray())
        if (row.fundInfoType() == kind)
            return amount(row.detailInfo());
    return -1e300;
}

const QVPositionModel* rowOf(const QVAccountsListModel& list, const char* code)
{
    for (const QVPositionModel& row : list.chiCangInfo())
        if (row.stockCode() == QLatin1String(code))
            return &row;
    return nullptr;
}

class AccountFiguresLive : public qvtest::TradeBackendFixture {
protected:
    std::unique_ptr<httptest::LaunchWithBackend> launch;

    virtual QString member() const { return QStringLiteral("80000001"); }
    virtual QString customer() const { return QStringLiteral("60000001"); }
    virtual const char* password() const { return "246810"; }
    QString sessionId() const override { return QStringLiteral("sid-figures"); }

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T10:30:00+08:00")));
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        ASSERT_TRUE(backend.openMemberSession(sessionId(), member()));
        auto& s = qv::TradeServices::current();
        s.hostUrl = [] { return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost")); };
        s.tradeHostUrl = [] { return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kTradeHost")); };
        UserModel::resetForTesting();
        UserModel& u = UserModel::currentUser();
        u.setSid(sessionId());
        u.setQvNo(member());
        u.setStockAccount(customer());
        u.marketPermission().hkPermission = QStringLiteral("LV2");
        const QString account = customer();
        QVPreferenceManager::setCurrentAccountProvider([account] { return account; });
        qv::accounts::resetUnitedBuyPowerGate();
        // The tests ask again faster than the 3-second tick: the slow requests (187, 159) go out on
        // a long cycle so that they stay within their budgets however long the answers take.
        QVClientConfig::shareClientConfig().setValuesForKeysWithDictionary(
            QJsonObject{{QStringLiteral("holdingsRefreshInterval"), QStringLiteral("30")},
                        {QStringLiteral("HOLDINGS_REFRESH_INTERVAL_FUTURES"), QStringLiteral("30")}});

        LoginAnswer answer;
        QVTradeDataRequest facade;
        facade.setDealDataDelegate(&answer);
        facade.loginTradePbRequest(customer(), encryptedPassword(password()), QStringLiteral("K"), QStringLiteral("0"),
                                   QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return !answer.codes.isEmpty(); }));
        ASSERT_EQ(answer.codes.last(), 0);
    }

    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        UserModel::resetForTesting();
        QVPreferenceManager::resetForTesting();
        QVClientConfig::resetForTesting();
        launch.reset();
        qvtest::TradeBackendFixture::TearDown();
    }

    static std::unique_ptr<QVAccountInfoViewModel> summaryOf(int tradeType)
    {
        auto m = std::make_unique<QVAccountInfoViewModel>();
        m->environment().allowShowData = [](int) { return true; };
        m->setIsFastDeal(true);
        m->setTradeType(tradeType);
        m->viewAppearAddObserver();
        return m;
    }

    static std::unique_ptr<QVAccountsListModel> listOf(int tradeType)
    {
        auto m = std::make_unique<QVAccountsListModel>(tradeType, tradeType, true);
        m->environment().allowShowData = [](int) { return true; };
        m->viewDidLoad();
        return m;
    }

    // Asks again (past the 500 ms gate of forced requests) until the condition holds.
    bool refreshUntil(QVAccountInfoViewModel& m, const std::function<bool()>& done)
    {
        return waitFor([&] {
            if (done())
                return true;
            m.requestDataAction(true);
            return QTest::qWaitFor(done, qvtest::deadlineMs(600));
        }, 20000);
    }
};

} // namespace

TEST_F(AccountFiguresLive, EveryStockMarketFollowsAMovedPrice)
{
    struct Case {
        int tradeType;
        const char* code;
        const char* moved;  // the price set on the back end
    };
    for (const Case& c : {Case{0, "00700.HK", "400"}, Case{2, "AAPL", "200"}, Case{1, "600519.SH", "1700"}}) {
        SCOPED_TRACE(c.code);
        auto summary = summaryOf(c.tradeType);
        auto list = listOf(c.tradeType);
        list->viewDidAppear();
        ASSERT_TRUE(refreshUntil(*summary, [&] { return summary->tradeModel() && rowOf(*list, c.code); }));
        // The market's other holdings (a warrant, an option ...) are held at their prices, so that
        // only the moved price changes the totals while the live market goes on.
        QList<std::pair<QByteArray, QString>> held;
        for (const QVPositionModel& row : list->chiCangInfo())
            if (row.stockCode() != QLatin1String(c.code) && amount(row.lastPrice()) > 0)
                held.append({row.stockCode().toLatin1(), row.lastPrice()});
        for (const auto& [code, price] : held)
            setPrice(code.constData(), price.toLatin1().constData());
        ASSERT_TRUE(refreshUntil(*summary, [&] {
            for (const auto& [code, price] : held) {
                const QVPositionModel* row = rowOf(*list, code.constData());
                if (!row || amount(row->lastPrice()) != amount(price))
                    return false;
            }
            return std::abs(rowValue(*summary, 0) - rowValue(*summary, 4) - rowValue(*summary, 1)) < 0.011;
        }));
        const QVPositionModel* before = rowOf(*list, c.code);
        const double quantity = amount(before->currentAmount());
        const double lastBefore = amount(before->lastPrice());
        const double profitBefore = amount(before->incomeBalance());
        const double assetsBefore = rowValue(*summary, 0);
        const double capBefore = rowValue(*summary, 1);
        ASSERT_GT(quantity, 0);
        // The summary is consistent: net assets = cash + market value.
        EXPECT_NEAR(assetsBefore, rowValue(*summary, 4) + capBefore, 0.011);

        setPrice(c.code, c.moved);
        const double move = amount(QString::fromLatin1(c.moved)) - lastBefore;
        ASSERT_TRUE(refreshUntil(*summary, [&] {
            const QVPositionModel* row = rowOf(*list, c.code);
            return row && amount(row->lastPrice()) == amount(QString::fromLatin1(c.moved))
                && std::abs(rowValue(*summary, 0) - assetsBefore) > 0.001;
        }));
        const QVPositionModel* after = rowOf(*list, c.code);
        EXPECT_NEAR(amount(after->incomeBalance()) - profitBefore, quantity * move, 0.011);
        EXPECT_NEAR(rowValue(*summary, 0) - assetsBefore, quantity * move, 0.011);
        EXPECT_NEAR(rowValue(*summary, 1) - capBefore, quantity * move, 0.011);
        EXPECT_FALSE(after->positionRatio().isEmpty());
    }
    // The Hong Kong list carries the warrant too, with its margin flag ("0": not marginable).
    auto hk = listOf(0);
    hk->viewDidAppear();
    ASSERT_TRUE(waitFor([&] { return rowOf(*hk, "13500.HK") && !rowOf(*hk, "13500.HK")->supportFlag().isEmpty(); }));
    EXPECT_EQ(rowOf(*hk, "13500.HK")->supportFlag(), QStringLiteral("0"));
    EXPECT_EQ(rowOf(*hk, "00700.HK")->supportFlag(), QStringLiteral("1"));
}

TEST_F(AccountFiguresLive, FuturesFiguresFollowThePriceInEveryDisplayCurrency)
{
    // The holds on the fixture's slow cycle; the prices on every tick.
    setPrice("HHImain", "6125");
    setPrice("GCmain", "2035.4");
    setPrice("NKmain", "33420");
    // The rates the back end quotes into each display currency (six decimals): HKD, USD, JPY.
    struct Rates {
        double fromHkd, fromUsd, fromJpy;
    };
    const QList<Rates> rates{{1.0, 7.8, 0.052}, {0.128205, 1.0, 0.006667}, {0.925926, 7.222222, 0.048148}};
    auto expected = [&](int cashType, double hsi) {
        const Rates r = rates.at(cashType);
        return qv::accounts::roundCents(2 * 50 * (hsi - 6100.0) * r.fromHkd)
            + qv::accounts::roundCents(1 * 100 * (2035.4 - 2020.0) * r.fromUsd)
            + qv::accounts::roundCents(1 * 500 * (33420.0 - 33300.0) * r.fromJpy);
    };
    auto summary = summaryOf(3);
    auto list = listOf(3);
    list->viewDidAppear();
    // The holds first (answers to the first requests), then the prices on every tick.
    ASSERT_TRUE(waitFor([&] { return summary->holdListDataArray().size() == 3 && list->chiCangInfo().size() == 3; }, 15000));
    for (int cashType : {0, 1, 2}) {
        SCOPED_TRACE(cashType);
        setPrice("HHImain", "6125");
        // The user picks the display currency in the summary; the list follows the notification.
        summary->setCashType(cashType);
        auto settlesAt = [&](double hhi) {
            return waitFor([&] {
                summary->refreshData();
                list->refreshPositionsList();
                return QTest::qWaitFor([&] {
                    const QVPositionModel* row = rowOf(*list, "HHImain");
                    return summary->reqHqScuess() && std::abs(rowValue(*summary, 16) - expected(cashType, hhi)) < 0.011
                        && row && amount(row->lastPrice()) == hhi && list->cashType() == cashType;
                }, qvtest::deadlineMs(600));
            }, 20000);
        };
        ASSERT_TRUE(settlesAt(6125)) << rowValue(*summary, 16) << " against " << expected(cashType, 6125);
        // The Nikkei contract in yen counts at its rate: nothing is left out.
        EXPECT_EQ(summary->unconvertedPositions(), 0);
        EXPECT_TRUE(summary->unconvertedNote().isEmpty());
        EXPECT_NEAR(amount(rowOf(*list, "HHImain")->profitLoss()), 2 * 50 * (6125 - 6100.0), 0.011);

        // 20 points up on 2 contracts of 50: 2000 Hong Kong dollars more, converted.
        setPrice("HHImain", "6145");
        ASSERT_TRUE(settlesAt(6145)) << rowValue(*summary, 16) << " against " << expected(cashType, 6145);
        EXPECT_NEAR(amount(rowOf(*list, "HHImain")->profitLoss()), 2 * 50 * (6145 - 6100.0), 0.011);
        // Net assets are the received cash plus the converted unrealised P/L.
        EXPECT_NEAR(rowValue(*summary, 0),
                    amount(QString::fromStdString(summary->tempSpFundInfoVo().assetbalance())) + rowValue(*summary, 16), 0.011);
    }
}

namespace {
class ShortAccountLive : public AccountFiguresLive {
protected:
    QString member() const override { return QStringLiteral("80000006"); }
    QString customer() const override { return QStringLiteral("60000006"); }
    const char* password() const override { return "778899"; }
};
} // namespace

TEST_F(ShortAccountLive, MarginAccountListsItsShorts)
{
    auto summary = summaryOf(0);
    auto list = listOf(0);
    list->viewDidAppear();
    ASSERT_TRUE(refreshUntil(*summary, [&] { return summary->tradeModel() && rowOf(*list, "00700.HK"); }));
    const QVPositionModel* shortRow = rowOf(*list, "00700.HK");
    EXPECT_EQ(shortRow->positionStatus(), QStringLiteral("2"));
    EXPECT_EQ(shortRow->enableAmount(), QStringLiteral("300")) << "a short closes its whole quantity";
    const std::optional<QVAssetInfoModel> assets = summary->tradeModel()->assetInfoModel();
    ASSERT_TRUE(assets);
    EXPECT_NEAR(amount(assets->shortMarketValue()), 300 * amount(shortRow->lastPrice()), 0.011);
    EXPECT_NEAR(amount(assets->totalMarketCap()), amount(assets->longMarketValue()) - amount(assets->shortMarketValue()), 0.011);
    // A rise costs the short position: P/L = (last - cost) x quantity with the quantity negative.
    EXPECT_NEAR(amount(shortRow->incomeBalance()), (amount(shortRow->lastPrice()) - 370.0) * -300, 0.011);
    // Buying power is net assets less initial margin: 30 % of both positions (loan ratio 0.7), so
    // the short takes margin out of the cash.
    ASSERT_LT(amount(assets->totalMarketCap()), 0);
    EXPECT_NEAR(amount(assets->buyPower()),
                amount(assets->totalAssetsValue())
                    - 0.3 * (amount(assets->longMarketValue()) + amount(assets->shortMarketValue())),
                0.011);
    EXPECT_LT(amount(assets->buyPower()), amount(assets->buyPowerMoney()));
}

TEST_F(AccountFiguresLive, AnOptionPositionIsWorthItsContractsShares)
{
    // 50 AAPL at 150 and 2 AAPL 185 calls at 9.5, both held at set prices.
    setPrice("AAPL", "200");
    setPrice("AAPL270115C185000", "9.84");
    auto summary = summaryOf(2);
    auto list = listOf(2);
    list->viewDidAppear();
    ASSERT_TRUE(refreshUntil(*summary, [&] {
        const QVPositionModel* row = rowOf(*list, "AAPL270115C185000");
        return summary->tradeModel() && row && amount(row->lastPrice()) == 9.84 && std::abs(rowValue(*summary, 1) - 11968) < 0.011;
    })) << rowValue(*summary, 1);
    const QVPositionModel* option = rowOf(*list, "AAPL270115C185000");
    // 2 contracts of 100 shares: 1,968.00 worth, 68.00 up on their cost of 1,900.
    EXPECT_NEAR(amount(option->marketValue()), 1968.00, 0.001);
    EXPECT_NEAR(amount(option->incomeBalance()), 68.00, 0.001);
    EXPECT_EQ(option->marketValueRate(), QStringLiteral("3.58%"));
    // Net assets: the cash and 50 x 200 + 1,968.
    EXPECT_NEAR(rowValue(*summary, 0), rowValue(*summary, 4) + 11968, 0.011);
}

namespace {
// A POST of a page's own call, with the page's session cookie.
int postFromPage(const QString& url, const QString& sid)
{
    QNetworkAccessManager nam;
    QNetworkRequest request{QUrl(url)};
    request.setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
    if (!sid.isEmpty())
        request.setRawHeader("Cookie", "QVWEB_SID=" + sid.toUtf8());
    QNetworkReply* reply = nam.post(request, QByteArray());
    const bool done = QTest::qWaitFor([reply] { return reply->isFinished(); }, qvtest::deadlineMs(10000));
    const int status = done ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    delete reply;
    return status;
}
} // namespace

// The unified buying power page signs the member up: from the next answer of request 187 the
// terminal holds the flag and counts the position ratio over all the member's accounts.
TEST_F(ShortAccountLive, SigningUpOnTheBuyingPowerPageCountsTheAccountsTogether)
{
    bool flag = false;
    QList<bool> stored;
    auto& s = qv::TradeServices::current();
    s.unitedBuyPowerFlag = [&flag] { return flag; };
    s.setUnitedBuyPowerFlag = [&flag](bool on) { flag = on; };
    s.storePositionsAccounted = [&stored](bool on) { stored << on; };

    const QString page = backend.httpsBaseUrl() + QStringLiteral("/pages/UnifiedPurchasingPowerSettings");
    const qvtest::HttpsAnswer shown = qvtest::BackendProcess::httpsGet(page);
    ASSERT_EQ(shown.status, 200);
    EXPECT_TRUE(shown.body.contains("/pages/UnifiedPurchasingPowerSettings/sign")) << "the page offers the sign-up";
    EXPECT_EQ(postFromPage(page + QStringLiteral("/sign"), QString()), 403) << "no session, no sign-up";

    ASSERT_EQ(postFromPage(page + QStringLiteral("/sign"), sessionId()), 200);
    QVTradeDataRequest facade;
    ASSERT_TRUE(waitFor([&] {
        if (!stored.isEmpty())
            return true;
        facade.reqForUnitedBuyPowerInfo(QStringLiteral("K"), false);
        return QTest::qWaitFor([&] { return !stored.isEmpty(); }, qvtest::deadlineMs(1500));
    }, 20000));
    EXPECT_TRUE(flag);
    EXPECT_EQ(stored, QList<bool>{true});
}
