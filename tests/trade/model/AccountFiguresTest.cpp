// The account summary's rows, request cycle and figures, and the positions list's rows, prices
// and cycle, with the requests recorded instead of sent.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "proto/futures_trade.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "trade/model/accounts/QVAccountFigures.h"
#include "trade/model/accounts/QVAccountInfoViewModel.h"
#include "trade/model/accounts/QVAccountsListModel.h"
#include "trade/model/accounts/QVPositionColumns.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

QVTradeModelPtr answerOf(const char* jsonText)
{
    const QJsonObject data = QJsonDocument::fromJson(QByteArray(jsonText)).object();
    return std::make_shared<QVTradeModel>(QVTradeModel::modelWithJSON(data));
}

// Colours by name, so that a test can tell rise, fall and unchanged apart before any skin.
QColor colourOf(const QString& name)
{
    if (name == u"kTheme_main_rise")
        return QColor(1, 0, 0);
    if (name == u"kTheme_main_fall")
        return QColor(0, 1, 0);
    if (name == u"kTheme_main_stop")
        return QColor(0, 0, 1);
    return QColor(9, 9, 9);
}

class AccountFiguresTest : public ::testing::Test {
protected:
    QStringList sent;
    bool unlocked = true;

    void SetUp() override
    {
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000116"); });
        QVClientConfig::resetForTesting();
    }
    void TearDown() override
    {
        QVPreferenceManager::resetForTesting();
        QVClientConfig::resetForTesting();
    }

    void setInterval(const char* key, const char* seconds)
    {
        QVClientConfig::shareClientConfig().setValuesForKeysWithDictionary(
            QJsonObject{{QString::fromLatin1(key), QString::fromLatin1(seconds)}});
    }

    std::unique_ptr<QVAccountInfoViewModel> summary(int tradeType, bool margin, bool fast = false)
    {
        auto m = std::make_unique<QVAccountInfoViewModel>();
        auto& r = m->requests();
        r.holdings = [this](const QString& ex, bool, bool, bool force) {
            sent << QStringLiteral("holdings %1%2").arg(ex, force ? QStringLiteral(" forced") : QString());
        };
        r.unitedBuyPower = [this](const QString& ex) { sent << QStringLiteral("187 ") + ex; };
        r.futuresHolds = [this](int cash) { sent << QStringLiteral("159 %1").arg(cash); };
        r.positionPrices = [this](QList<QVPositionModel>& p) { sent << QStringLiteral("prices %1").arg(p.size()); };
        r.memberPreference = [this](int t) { sent << QStringLiteral("84 %1").arg(t); };
        m->environment().allowShowData = [this](int) { return unlocked; };
        m->environment().isMarginAccount = [margin](int) { return margin; };
        m->environment().supportsShort = [](int) { return false; };
        m->environment().color = colourOf;
        m->setIsFastDeal(fast);
        m->setTradeType(tradeType);
        return m;
    }

    std::unique_ptr<QVAccountsListModel> list(int tradeType)
    {
        auto m = std::make_unique<QVAccountsListModel>(tradeType, tradeType, true);
        auto& r = m->requests();
        r.holdings = [this](const QString& ex, bool, bool, bool force) {
            sent << QStringLiteral("holdings %1%2").arg(ex, force ? QStringLiteral(" forced") : QString());
        };
        r.unitedBuyPower = [this](const QString& ex) { sent << QStringLiteral("187 ") + ex; };
        r.futuresHolds = [this](int cash) { sent << QStringLiteral("159 %1").arg(cash); };
        r.positionPrices = [this](QList<QVPositionModel>& p, bool) { sent << QStringLiteral("prices %1").arg(p.size()); };
        r.marginRatios = [this](const QString& codes, std::function<void(bool, const QJsonArray&)> done) {
            sent << QStringLiteral("ratios ") + codes;
            pendingRatios = std::move(done);
        };
        r.memberPreference = [](int) {};
        m->environment().allowShowData = [this](int) { return unlocked; };
        m->environment().canReadLv2 = [] { return true; };
        return m;
    }
    std::function<void(bool, const QJsonArray&)> pendingRatios;
};

QStringList titlesOf(const QVAccountInfoViewModel& m)
{
    QStringList out;
    for (const QVAccountBalanceModel& row : m.dataArray())
        out << row.title();
    return out;
}

QString valueOf(const QVAccountInfoViewModel& m, uint kind)
{
    for (const QVAccountBalanceModel& row : m.dataArray())
        if (row.fundInfoType() == kind)
            return row.detailInfo();
    return QStringLiteral("<no row>");
}

// ---------------------------------------------------------------- rows and titles

TEST_F(AccountFiguresTest, RowsFollowTheMarketAndTheAccountKind)
{
    struct Case {
        const char* what;
        int tradeType;
        bool margin;
        bool fast;
        QStringList titles;
    };
    const QList<Case> cases{
        {"HK cash", 0, false, false, {u8("证券市值"), u8("现金"), u8("冻结资金"), u8("IPO在途资金"), u8("现金可取")}},
        {"HK cash, fast window", 0, false, true,
         {u8("资产净值(港币)"), u8("证券市值"), u8("现金"), u8("冻结资金"), u8("IPO在途资金"), u8("现金可取")}},
        {"A-share cash", 1, false, false, {u8("证券市值"), u8("现金"), u8("冻结资金"), u8("现金可取")}},
        {"A-share margin", 1, true, false,
         {u8("证券市值"), u8("现金"), u8("冻结资金"), u8("现金可取"), u8("本月累计利息"), u8("最大购买力"),
          u8("现金购买力"), u8("风险状态"), u8("初始保证金"), u8("维持保证金"), u8("追缴保证金")}},
        {"futures", 3, true, false,
         {u8("最大购买力"), u8("现金"), u8("冻结资金"), u8("未实现盈亏"), u8("已实现盈亏"), u8("风险状态"),
          u8("初始保证金"), u8("维持保证金"), u8("追缴保证金"), u8("汇率(USD/HKD)"), u8("汇率(CNH/HKD)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto m = summary(c.tradeType, c.margin, c.fast);
        EXPECT_EQ(titlesOf(*m), c.titles);
    }
    // US margin: the fifteen kinds in order.
    const auto us = summary(2, true);
    ASSERT_EQ(us->dataArray().size(), 15);
    EXPECT_EQ(us->dataArray().at(10).title(), u8("沽空购买力"));

    // The rate rows and the futures net-assets title follow the display currency.
    QVPreferenceManager::setPreferenceValue(1, QStringLiteral("QVFuturesCashTypeKey"));
    const auto usd = summary(3, true, true);
    EXPECT_EQ(titlesOf(*usd).first(), u8("资产净值(美元)"));
    EXPECT_EQ(titlesOf(*usd).mid(10), (QStringList{u8("汇率(HKD/USD)"), u8("汇率(CNH/USD)")}));
    EXPECT_EQ(QVAccountInfoViewModel::rowTitle(19, 3, 2), u8("汇率(USD/CNH)"));
    EXPECT_EQ(QVAccountInfoViewModel::balanceTitle(3, 7), u8("资产净值(港币)"));
}

TEST_F(AccountFiguresTest, StockValuesComeFromTheAnswerOfTheMarketOnly)
{
    const auto hk = summary(0, true, true);
    hk->viewAppearAddObserver();
    hk->refreshAccountListInfo(answerOf(R"({"exchangeType": "K",
        "marketStatistics": {"totalAssetsValue": "12345678.5", "cash": "-0.004", "buyPower": 99},
        "controlAccount": {"marginAccStatus": "4", "marginRatio": ""}})"));
    EXPECT_EQ(valueOf(*hk, 0), QStringLiteral("12,345,678.50"));
    EXPECT_EQ(valueOf(*hk, 9), QStringLiteral("99.00"));
    EXPECT_EQ(valueOf(*hk, 2), QStringLiteral("0.00")) << "an absent value";
    // Liquidation shows even without a ratio.
    EXPECT_EQ(valueOf(*hk, 12), u8("平仓"));
    EXPECT_EQ(hk->safeStatusColor(), QColor(QStringLiteral("#FF3D3D")));
    for (const QVAccountBalanceModel& row : hk->dataArray())
        if (row.fundInfoType() == 0)
            EXPECT_EQ(row.fontSize(), 12);

    // A US answer (and a failed request) leaves the Hong Kong figures alone.
    hk->refreshAccountListInfo(answerOf(R"({"exchangeType": "P", "marketStatistics": {"totalAssetsValue": "1"}})"));
    hk->refreshAccountListInfo(nullptr);
    EXPECT_EQ(valueOf(*hk, 0), QStringLiteral("12,345,678.50"));

    // Without a ratio any other status reads "--"; with one the server's code decides.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese));
    const QList<std::tuple<const char*, const char*, QString, const char*>> risks{
        {"1", "", QStringLiteral("--"), nullptr},     {"2", "140", u8("警示"), "#60B4F9"},
        {"3", "110", u8("危险"), "#FAB843"},          {"9", "300", u8("安全"), "kTheme_Not_in_ccass_Green"},
    };
    for (const auto& [code, ratio, text, colour] : risks) {
        const qv::accounts::RiskLevel level = qv::accounts::riskLevel(QString::fromLatin1(code), QString::fromLatin1(ratio));
        EXPECT_EQ(level.text, text) << code;
        EXPECT_EQ(level.colorName, colour ? QString::fromLatin1(colour) : QStringLiteral("kTheme_t_main")) << code;
    }
    // In English the status reads as a state of the account, not as the settings page's "Security".
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    EXPECT_EQ(qv::accounts::riskLevel(QStringLiteral("9"), QStringLiteral("300")).text, QStringLiteral("Safe"));
    EXPECT_EQ(qv::accounts::riskLevel(QStringLiteral("3"), QStringLiteral("110")).text, QStringLiteral("Danger"));
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese));
}

TEST_F(AccountFiguresTest, LockedSummaryMasksEverythingAndSendsNothing)
{
    unlocked = false;
    const auto m = summary(0, true, true);
    m->viewAppearAddObserver();
    m->refreshData();
    m->orderEventReload();
    m->requestDataAction(true);
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u',').toStdString();
    for (const QVAccountBalanceModel& row : m->dataArray())
        EXPECT_EQ(row.detailInfo(), QVAccountInfoViewModel::kMasked) << row.title().toStdString();
    EXPECT_EQ(m->dayProLossValue(), QVAccountInfoViewModel::kMasked);
    EXPECT_EQ(m->dayProLossRateValue(), QVAccountInfoViewModel::kMasked);
    // An answer that arrives anyway changes nothing shown.
    m->refreshAccountListInfo(answerOf(R"({"exchangeType": "K", "marketStatistics": {"cash": "5"}})"));
    EXPECT_EQ(valueOf(*m, 4), QVAccountInfoViewModel::kMasked);

    unlocked = true;
    m->refreshData();
    EXPECT_EQ(sent, (QStringList{QStringLiteral("187 K"), QStringLiteral("holdings K")}));
}

TEST_F(AccountFiguresTest, SlowRequestFollowsTheConfiguredCycle)
{
    struct Case {
        const char* interval;
        QList<bool> slowOnTick;
    };
    // Setting the trade type makes the first cycle, so with 9 seconds the third tick after it is
    // the next slow one.
    for (const Case& c : {Case{"3", {true, true, true, true}}, Case{"9", {false, false, true, false}},
                          Case{"0", {true, true, true, true}}}) {
        SCOPED_TRACE(c.interval);
        setInterval("holdingsRefreshInterval", c.interval);
        const auto m = summary(2, false);
        for (bool slow : c.slowOnTick) {
            sent.clear();
            m->refreshData();
            EXPECT_EQ(sent.contains(QStringLiteral("187 P")), slow);
            EXPECT_TRUE(sent.contains(QStringLiteral("holdings P"))) << "every tick asks for holdings";
        }
    }
    // An order event restarts the cycle and forces the holdings request.
    setInterval("holdingsRefreshInterval", "9");
    const auto m = summary(1, false);
    m->refreshData();
    sent.clear();
    m->orderEventReload();
    EXPECT_EQ(sent, (QStringList{QStringLiteral("187 v,t"), QStringLiteral("holdings v,t forced")}));

    // Futures: holds on the cycle, prices on every tick once positions are known; none known
    // asks for holds again on the next tick.
    setInterval("HOLDINGS_REFRESH_INTERVAL_FUTURES", "9");
    const auto f = summary(3, true);
    sent.clear();
    f->refreshData();
    f->refreshData();
    EXPECT_EQ(sent, (QStringList{QStringLiteral("159 0"), QStringLiteral("159 0")}));
}

// ---------------------------------------------------------------- today's P/L

TEST_F(AccountFiguresTest, TodaysProfitTextsAndColourFollowTheRoundedRate)
{
    struct Case {
        const char* profit;
        const char* rate;
        bool show;
        QString value;
        QString rateText;
        const char* colour;
    };
    const QList<Case> cases{
        {"1234.5", "0.5", false, QStringLiteral("1,234.50"), QStringLiteral("0.00%"), "kTheme_main_stop"},
        {"-0.004", "-0.00001", true, QStringLiteral("0.00"), QStringLiteral("0.00%"), "kTheme_main_stop"},
        {"5", "0.00001", true, QStringLiteral("+5.00"), QStringLiteral("0.00%"), "kTheme_main_stop"},
        {"5", "0.0123", true, QStringLiteral("+5.00"), QStringLiteral("+1.23%"), "kTheme_main_rise"},
        {"-1200", "-0.02", true, QStringLiteral("-1,200.00"), QStringLiteral("-2.00%"), "kTheme_main_fall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profit);
        const qv::accounts::TodayProfit t =
            qv::accounts::todayProfit(QString::fromLatin1(c.profit), QString::fromLatin1(c.rate), c.show);
        EXPECT_EQ(t.value, c.value);
        EXPECT_EQ(t.rate, c.rateText);
        EXPECT_EQ(t.colorName, QString::fromLatin1(c.colour));
    }
    // The cost basis picks the keep-prefixed fields.
    const auto m = summary(0, false);
    m->viewAppearAddObserver();
    m->refreshAccountListInfo(answerOf(R"({"exchangeType": "K", "marketStatistics": {"showTodayProfit": true,
        "todayProfit": "10", "todayProfitRate": "0.01", "keepTodayProfit": "-20", "keepTodayProfitRate": "-0.02",
        "totalAssetsValue": "1000"}})"));
    EXPECT_EQ(m->dayProLossValue(), QStringLiteral("-20.00"));
    EXPECT_EQ(m->dayProLossRateValue(), QStringLiteral("-2.00%"));
    EXPECT_EQ(m->dayProLossColor(), colourOf(QStringLiteral("kTheme_main_fall")));
    EXPECT_EQ(m->balanceText(), QStringLiteral("1,000.00"));
    m->reqGetPrefWithMemberType(QStringLiteral("4"), QStringLiteral("1"));
    m->refreshAccountDataRefresh(m->tradeModel()->assetInfoModel());
    EXPECT_EQ(m->dayProLossValue(), QStringLiteral("+10.00"));
}

// ---------------------------------------------------------------- futures

SpTradeQueryHoldsListResponse holdsAnswer()
{
    SpTradeQueryHoldsListResponse a;
    SpFundInfoVo* f = a.mutable_fundinfo();
    f->set_assetbalance("7000");
    f->set_imargin("10000");
    f->set_mmargin("8000");
    f->set_marginstatus("2");
    f->set_marginlevel("120");
    f->mutable_cycrateusd()->set_tohkd("7.8");
    f->mutable_cycratehkd()->set_tousd("0.128");
    f->mutable_cycratecnh()->set_tohkd("1.08");
    SpHoldsVo* h = a.add_holdslist();
    h->set_stockcode("HSIZ6");
    h->set_currentqty("-2");
    h->set_costprice("100");
    h->set_contractvalue("50");
    h->set_ccyrate("0.9");
    h->set_ccy("HKD");
    h->set_profitloss("0");
    return a;
}

SimpleBysecurityCodesVO priceOf(const char* code, const char* last)
{
    SimpleBysecurityCodesVO vo;
    vo.set_securitycode(code);
    vo.set_lastprice(last);
    return vo;
}

TEST_F(AccountFiguresTest, FuturesFiguresAreRecomputedFromLivePrices)
{
    const auto m = summary(3, true, true);
    SpTradeQueryHoldsListResponse answer = holdsAnswer();
    m->spHoldsListCallBack(&answer);
    EXPECT_EQ(sent.last(), QStringLiteral("prices 1"));
    // Before any price: the received P/L, E = 7000, mMargin 8000 > E: call 10000 - 7000.
    EXPECT_EQ(valueOf(*m, 0), QStringLiteral("7,000.00"));
    EXPECT_EQ(valueOf(*m, 15), QStringLiteral("3,000.00"));
    EXPECT_EQ(valueOf(*m, 12), u8("警示"));

    // Short 2 at 100, last 90, size 50: a gain of 1000, 900 in the base currency at 0.9.
    const SimpleBysecurityCodesVO p90 = priceOf("HSIZ6", "90");
    m->getPositionCodesMarketInfo({&p90});
    EXPECT_EQ(m->originalDataArray().first().profitloss(), "1000.000000");
    EXPECT_EQ(m->originalDataArray().first().profitlossbaseccy(), "900.000000");
    EXPECT_EQ(valueOf(*m, 16), QStringLiteral("1,000.00"));
    EXPECT_EQ(valueOf(*m, 0), QStringLiteral("8,000.00"));
    EXPECT_EQ(valueOf(*m, 15), QStringLiteral("0.00")) << "E equal to the maintenance margin: no call";

    // Last 110: a loss of 1000, E = 7000 - 1000; the call is measured up to the initial margin.
    const SimpleBysecurityCodesVO p110 = priceOf("HSIZ6", "110");
    m->getPositionCodesMarketInfo({&p110});
    EXPECT_EQ(valueOf(*m, 15), QStringLiteral("4,000.00"));

    // A price of "0" qualifies not: empty texts, and the position keeps its last figure.
    const SimpleBysecurityCodesVO zero = priceOf("HSIZ6", "0");
    m->getPositionCodesMarketInfo({&zero});
    EXPECT_EQ(m->originalDataArray().first().profitloss(), "");
    EXPECT_EQ(valueOf(*m, 16), QStringLiteral("-1,000.00"));
    m->getPositionCodesMarketInfo({});
    EXPECT_EQ(valueOf(*m, 0), QStringLiteral("6,000.00"));

    // Rates and the cash details.
    EXPECT_EQ(valueOf(*m, 18), QStringLiteral("7.8"));
    EXPECT_EQ(valueOf(*m, 19), QStringLiteral("1.08"));
    const auto details = m->getCashBalancePopViewInfo();
    ASSERT_EQ(details.size(), 10);
    EXPECT_EQ(details.at(0).first, u8("港币现金"));
    EXPECT_EQ(details.at(3).first, u8("美元可取"));
    for (const auto& row : details)
        EXPECT_EQ(row.second, QStringLiteral("0.00"));
}

TEST_F(AccountFiguresTest, FuturesTotalsConvertIntoTheDisplayCurrency)
{
    SpFundInfoVo funds;
    funds.set_assetbalance("1000");
    funds.mutable_cycratehkd()->set_tousd("0.128");
    funds.mutable_cycrateusd()->set_tohkd("7.8");
    using Pnl = QList<std::pair<QString, std::optional<double>>>;
    // USD display: a HKD position's 780 at 0.128, a USD position unconverted.
    qv::accounts::FuturesTotals t = qv::accounts::futuresTotals(
        funds, funds, Pnl{{QStringLiteral("HKD"), 780.0}, {QStringLiteral("USD"), 10.0}}, 1);
    EXPECT_DOUBLE_EQ(t.unrealised, 109.84);
    EXPECT_EQ(t.unconverted, 0);
    // A currency outside the five and one whose rate set is empty stay out, and are counted.
    t = qv::accounts::futuresTotals(funds, funds,
                                    Pnl{{QStringLiteral("EUR"), 50.0}, {QStringLiteral("JPY"), 700.0},
                                        {QStringLiteral("USD"), 1.0}},
                                    0);
    EXPECT_DOUBLE_EQ(t.unrealised, 7.8);
    EXPECT_EQ(t.unconverted, 2);
    EXPECT_DOUBLE_EQ(t.netAssets, 1007.8);

    // The summary says so.
    QVPreferenceManager::setPreferenceValue(0, QStringLiteral("QVFuturesCashTypeKey"));
    const auto m = summary(3, true, true);
    SpTradeQueryHoldsListResponse answer = holdsAnswer();
    answer.mutable_holdslist(0)->set_ccy("JPY");
    m->spHoldsListCallBack(&answer);
    EXPECT_EQ(m->unconvertedPositions(), 1);
    EXPECT_EQ(m->unconvertedNote(), u8("部分持仓未折算"));
    EXPECT_EQ(valueOf(*m, 16), QStringLiteral("0.00"));

    // A currency change asks for the holds in the new currency.
    sent.clear();
    m->viewAppearAddObserver();
    m->setCashType(2);
    EXPECT_EQ(sent.value(0), QStringLiteral("159 2"));
    EXPECT_EQ(m->getCurrentBalanceTit(), u8("资产净值(人民币)"));
}

// ---------------------------------------------------------------- positions list

TEST_F(AccountFiguresTest, PositionRatioAndProfitRateTexts)
{
    const QList<std::tuple<const char*, const char*, const char*, QString>> ratios{
        {"5", "1", "100000", QStringLiteral("0.01%")},   {"-5", "1", "100000", QStringLiteral("-0.01%")},
        {"0", "1", "100000", QStringLiteral("0")},       {"5", "0", "100000", QStringLiteral("0")},
        {"5", "1", "0", QStringLiteral("0")},            {"25000", "1", "100000", QStringLiteral("25.00%")},
    };
    for (const auto& [mv, last, unified, text] : ratios)
        EXPECT_EQ(QVAccountsListModel::positionRatioText(QString::fromLatin1(mv), QString::fromLatin1(last),
                                                         QString::fromLatin1(unified)),
                  text)
            << mv << " / " << unified;

    QVHoldListModel h;
    h.setStockCode(QStringLiteral("00700.HK"));
    h.setPositionStatus(QStringLiteral("2"));
    h.setEnableAmount(QStringLiteral("0"));
    h.setQuantityToClose(QStringLiteral("300"));
    h.setHoldingProfitRate(QStringLiteral("0.1"));
    h.setKeepHoldingProfitRate(QStringLiteral("-0.5"));
    h.setKeepHoldingProfit(QStringLiteral("-7"));
    EXPECT_EQ(QVAccountsListModel::stockRow(h, true, QString()).enableAmount(), QStringLiteral("300"));
    EXPECT_EQ(QVAccountsListModel::stockRow(h, true, QString()).marketValueRate(), QStringLiteral("-50.00%"));
    EXPECT_EQ(QVAccountsListModel::stockRow(h, true, QString()).incomeBalance(), QStringLiteral("-7"));
    EXPECT_EQ(QVAccountsListModel::stockRow(h, false, QString()).marketValueRate(), QStringLiteral("10.00%"));

    QVPositionModel f;
    f.setCurrentQty(QStringLiteral("-3"));
    f.setCostPrice(QStringLiteral("20000"));
    f.setContractValue(QStringLiteral("50"));
    f.setCcyRate(QStringLiteral("1"));
    QVAccountsListModel::reloadMarketValue(f);
    EXPECT_EQ(f.profitLoss(), QString());
    f.setLastPrice(QStringLiteral("19990"));
    QVAccountsListModel::reloadMarketValue(f);
    EXPECT_EQ(f.profitLoss(), QStringLiteral("1500.00"));
    EXPECT_EQ(f.profitLossBaseCcy(), QStringLiteral("1500.00"));
}

TEST_F(AccountFiguresTest, OptionQuantitiesCountContractsWhateverTheirDecimals)
{
    const qv::positions::CellContext us{2, true, true, QStringLiteral("100000")};
    const QList<std::tuple<const char*, const char*, QString>> cases{
        {"20003", "150", QStringLiteral("150张")},      {"20003", "1500", QStringLiteral("1,500张")},
        {"20003", "2.00", QStringLiteral("2.00张")},    {"20003", "0", QStringLiteral("0")},
        {"20003", "", QStringLiteral("--")},           {"20000", "1500", QStringLiteral("1,500")},
        {"20000", "80", QStringLiteral("80")},
    };
    for (const auto& [type, held, text] : cases) {
        QVPositionModel r;
        r.setDataType(QString::fromLatin1(type));
        r.setCurrentAmount(QString::fromLatin1(held));
        r.setEnableAmount(QString::fromLatin1(held));
        r.setLastPrice(QStringLiteral("1"));
        EXPECT_EQ(qv::positions::cell(r, QStringLiteral("currentAmount"), us).text, text) << type << " " << held;
        EXPECT_EQ(qv::positions::cell(r, QStringLiteral("enableAmount"), us).text, text) << type << " " << held;
    }
}

TEST_F(AccountFiguresTest, FuturesProfitWithoutARateIntoTheBaseCurrencyIsNoFigure)
{
    // A yen contract the house gives no rate for: its own P/L, and "--" (not 0.00) in HKD.
    QVPositionModel f;
    f.setCurrentQty(QStringLiteral("2"));
    f.setCostPrice(QStringLiteral("38000"));
    f.setContractValue(QStringLiteral("500"));
    f.setLastPrice(QStringLiteral("38100"));
    f.setCcy(QStringLiteral("JPY"));
    QVAccountsListModel::reloadMarketValue(f);
    EXPECT_EQ(f.profitLoss(), QStringLiteral("100000.00"));
    EXPECT_EQ(f.profitLossBaseCcy(), QString());
    const qv::positions::CellContext sp{3, true, true, QString()};
    EXPECT_EQ(qv::positions::cell(f, QStringLiteral("profitLossBaseCcy"), sp).text, QStringLiteral("--"));
    EXPECT_EQ(qv::positions::cell(f, QStringLiteral("positionPLHKD"), sp).text, QStringLiteral("--"));
    f.setCcyRate(QStringLiteral("0.052"));
    QVAccountsListModel::reloadMarketValue(f);
    EXPECT_EQ(f.profitLossBaseCcy(), QStringLiteral("5200.00"));
    EXPECT_EQ(qv::positions::cell(f, QStringLiteral("positionPLHKD"), sp).text, QStringLiteral("5,200.00"));
}

TEST_F(AccountFiguresTest, StockListTakesItsMarketAndAsksForMarginRatios)
{
    const auto hk = list(0);
    hk->viewDidAppear();
    int redraws = 0;
    QObject::connect(hk.get(), &QVAccountsListModel::rowsChanged, [&] { ++redraws; });
    hk->refreshAccountListInfo(answerOf(R"({"exchangeType": "P", "holdingDTOList": [{"stockCode": "AAPL"}]})"));
    EXPECT_TRUE(hk->chiCangInfo().isEmpty());
    EXPECT_EQ(redraws, 0);

    hk->refreshAccountListInfo(answerOf(R"({"exchangeType": "K",
        "marketStatistics": {"unifiedAssetsValue": "100000"},
        "holdingDTOList": [{"stockCode": "00700.HK", "marketValue": "5", "lastPrice": "1", "enableAmount": "100"},
                           {"stockCode": "00005.HK", "marketValue": "10", "lastPrice": "1"}],
        "quotes": [{"securityCode": "00700.HK", "lastPrice": "1.01", "isRealTime": "0"}]})"));
    ASSERT_EQ(hk->chiCangInfo().size(), 2);
    EXPECT_EQ(hk->chiCangInfo().at(0).positionRatio(), QStringLiteral("0.01%"));
    EXPECT_EQ(hk->chiCangInfo().at(0).lastPrice(), QStringLiteral("1.01")) << "the quote of the answer is merged";
    EXPECT_EQ(sent.last(), QStringLiteral("ratios 00700.HK,00005.HK"));
    EXPECT_EQ(redraws, 1);

    // A refused answer does not count as the flags fetched: the next rebuild draws by itself and
    // asks again.
    pendingRatios(false, {});
    EXPECT_FALSE(hk->reqHqScuess());
    hk->refreshAccountListInfo(hk->tradeModel());
    EXPECT_EQ(redraws, 2);
    pendingRatios(true, QJsonArray{QJsonObject{{QStringLiteral("stockCode"), QStringLiteral("00005.HK")},
                                               {QStringLiteral("supportFlag"), QStringLiteral("1")}}});
    EXPECT_TRUE(hk->reqHqScuess());
    EXPECT_EQ(hk->chiCangInfo().at(1).supportFlag(), QStringLiteral("1"));
    EXPECT_EQ(redraws, 3);

    // Locked: the tick empties the rows and sends nothing.
    unlocked = false;
    sent.clear();
    hk->refreshPositionsList();
    EXPECT_TRUE(hk->chiCangInfo().isEmpty());
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(AccountFiguresTest, ListTakesTheSavedColumnsOnlyWithBothKeys)
{
    QVAccountsListModel list(0, 0, false);
    list.setInfoDict({{QStringLiteral("extraInfo"), QStringLiteral("stockName,lastPrice")}});
    EXPECT_TRUE(list.colmnArray().isEmpty());
    list.setInfoDict({{QStringLiteral("extraInfo"), QStringLiteral("stockName,lastPrice")},
                      {QStringLiteral("cloumWidth"), QStringLiteral("120,80")}});
    EXPECT_EQ(list.colmnArray(), (QList<QStringList>{{QStringLiteral("stockName"), QStringLiteral("lastPrice")},
                                                     {QStringLiteral("120"), QStringLiteral("80")}}));
    list.setInfoDict({});
    EXPECT_TRUE(list.colmnArray().isEmpty());
}

TEST_F(AccountFiguresTest, ListCycleAndFuturesCurrency)
{
    setInterval("holdingsRefreshInterval", "9");
    const auto us = list(2);
    QList<bool> slow;
    for (int i = 0; i < 4; ++i) {
        sent.clear();
        us->refreshPositionsList();
        slow << sent.contains(QStringLiteral("187 P"));
        EXPECT_TRUE(sent.contains(QStringLiteral("holdings P")));
    }
    EXPECT_EQ(slow, (QList<bool>{true, false, false, true}));

    // Futures: holds without rows on every step; a currency change asks 159 in the new currency.
    const auto f = list(3);
    f->viewDidLoad();
    sent.clear();
    f->refreshPositionsList();
    f->refreshPositionsList();
    EXPECT_EQ(sent, (QStringList{QStringLiteral("159 0"), QStringLiteral("159 0")}));
    SpTradeQueryHoldsListResponse answer = holdsAnswer();
    f->spHoldsListCallBack(&answer);
    EXPECT_EQ(f->chiCangInfo().size(), 1);
    const SimpleBysecurityCodesVO p90 = priceOf("HSIZ6", "90");
    f->getPositionCodesMarketInfo({&p90});
    EXPECT_EQ(f->chiCangInfo().first().profitLoss(), QStringLiteral("1000.00"));
    EXPECT_EQ(f->chiCangInfo().first().profitLossBaseCcy(), QStringLiteral("900.00"));
    sent.clear();
    QVPreferenceManager::setPreferenceValue(1, QStringLiteral("QVFuturesCashTypeKey"));
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVFuturesCashTypeKey"));
    EXPECT_EQ(sent, (QStringList{QStringLiteral("159 1")}));
}

// The Hong Kong trade tab shows the account summary and the positions list, each asking the
// unified buying power once per cycle of the holdings interval. With the interval of 5 s each
// asks every second tick; the list came a tick after the summary, so their cycles fall on
// alternate ticks: together they asked on every tick (10 in 30 s) for the one flag both refresh.
// Now the pair asks once a cycle: on ticks 0, 2, 4 (the summary's), none of the list's 1, 3, 5.
// With the interval of 3 s both ask on every tick, the same tick: once a tick. Another market's
// exchange is not held back by them.
TEST_F(AccountFiguresTest, TheSummaryAndTheListAskTheBuyingPowerOnceACycleBetweenThem)
{
    struct Case {
        const char* interval;
        QStringList expected; // "tick who" of each request that went out
    };
    const QList<Case> cases{
        {"5", {QStringLiteral("0 summary"), QStringLiteral("2 summary"), QStringLiteral("4 summary")}},
        {"3",
         {QStringLiteral("0 summary"), QStringLiteral("1 summary"), QStringLiteral("2 summary"), QStringLiteral("3 summary"),
          QStringLiteral("4 summary"), QStringLiteral("5 summary")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        setInterval("holdingsRefreshInterval", c.interval);
        qv::accounts::resetUnitedBuyPowerGate();
        qint64 clockMs = 1'000'000;
        int tick = 0;
        QStringList out;
        // As the screens' own requests wire it: through the gate, on the monotonic clock.
        auto gated = [&](const char* who) {
            return [&, who](const QString& ex) {
                if (qv::accounts::unitedBuyPowerGate(ex, clockMs))
                    out << QStringLiteral("%1 %2").arg(tick).arg(QString::fromLatin1(who));
            };
        };
        const auto s = summary(0, false); // its first cycle's request, before the ticks
        const auto l = list(0);
        s->requests().unitedBuyPower = gated("summary");
        l->requests().unitedBuyPower = gated("list");
        // With 5 s the summary's next request falls on tick 0 (ticks 0, 2, 4); the list comes on
        // tick 1 and asks on its first tick (ticks 1, 3, 5).
        if (QString::fromLatin1(c.interval) == u"5")
            s->refreshData();
        for (tick = 0; tick < 6; ++tick) {
            clockMs = 1'000'000 + qint64(tick) * 3000 + 40;
            s->refreshData();
            clockMs += 15; // the list's part of the same tick
            if (tick > 0)
                l->refreshPositionsList();
        }
        EXPECT_EQ(out, c.expected);
    }
    // A US request right after a Hong Kong one goes out; the Hong Kong one again does not.
    setInterval("holdingsRefreshInterval", "5");
    qv::accounts::resetUnitedBuyPowerGate();
    EXPECT_TRUE(qv::accounts::unitedBuyPowerGate(QStringLiteral("K"), 0));
    EXPECT_TRUE(qv::accounts::unitedBuyPowerGate(QStringLiteral("P"), 10));
    EXPECT_FALSE(qv::accounts::unitedBuyPowerGate(QStringLiteral("K"), 3000));
    EXPECT_TRUE(qv::accounts::unitedBuyPowerGate(QStringLiteral("K"), 6000));
    qv::accounts::resetUnitedBuyPowerGate();
}

} // namespace

// What the summary hears: the cost basis and the platform's init for as long as it lives, the
// holdings answers, order events, position-ratio and currency changes only while it is shown.
TEST_F(AccountFiguresTest, TheSummaryFollowsItsNotificationsOnlyWhileShown)
{
    auto& centre = QVNotificationCenter::defaultCenter();
    const auto answer = [](const char* total) {
        return QVariantMap{{QStringLiteral("object"),
                            QVariant::fromValue(answerOf(QStringLiteral(R"({"exchangeType": "K", "marketStatistics": {
            "showTodayProfit": true, "todayProfit": "10", "todayProfitRate": "0.01", "keepTodayProfit": "-20",
            "keepTodayProfitRate": "-0.02", "totalAssetsValue": "%1"}})").arg(QString::fromLatin1(total)).toUtf8().constData()))}};
    };
    const auto m = summary(0, false);
    m->addObserver();
    m->viewAppearAddObserver();
    sent.clear();
    centre.postNotification(QStringLiteral("QVRefreshAccountOrderListKey"), nullptr, answer("1000"));
    EXPECT_EQ(m->balanceText(), QStringLiteral("1,000.00"));
    EXPECT_EQ(m->dayProLossValue(), QStringLiteral("-20.00")) << "diluted cost by default";

    // The trade settings switch to the average purchase price: shown at once, then asked again.
    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("QVDealPosiPriceKey"));
    centre.postNotification(QStringLiteral("QVDealRefreshOrderListKey"));
    EXPECT_EQ(m->dayProLossValue(), QStringLiteral("+10.00"));
    EXPECT_TRUE(sent.contains(QStringLiteral("holdings K forced"))) << sent.join(u'|').toStdString();
    // The platform connection came up: the cost-basis preference is asked.
    sent.clear();
    centre.postNotification(QStringLiteral("KQVNotificationPtInitSuccess"));
    EXPECT_EQ(sent, QStringList{QStringLiteral("84 4")});
    // An order event restarts the cycle with a forced request; a ratio change is a plain tick.
    sent.clear();
    centre.postNotification(QStringLiteral("dealOrderBuySell"));
    EXPECT_EQ(sent, (QStringList{QStringLiteral("187 K"), QStringLiteral("holdings K forced")}));
    sent.clear();
    centre.postNotification(QStringLiteral("QVPositionRatioChangeKey"));
    EXPECT_TRUE(sent.contains(QStringLiteral("holdings K"))) << sent.join(u'|').toStdString();

    // Hidden: answers, order events and ratio changes are not taken.
    m->viewDisappearRemoveObserver();
    sent.clear();
    centre.postNotification(QStringLiteral("QVRefreshAccountOrderListKey"), nullptr, answer("2000"));
    centre.postNotification(QStringLiteral("dealOrderBuySell"));
    centre.postNotification(QStringLiteral("QVPositionRatioChangeKey"));
    EXPECT_EQ(m->balanceText(), QStringLiteral("1,000.00"));
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u'|').toStdString();
    // The two lifelong observers stay until the summary goes.
    centre.postNotification(QStringLiteral("KQVNotificationPtInitSuccess"));
    EXPECT_EQ(sent, QStringList{QStringLiteral("84 4")});
    m->removeObserver();
    sent.clear();
    centre.postNotification(QStringLiteral("KQVNotificationPtInitSuccess"));
    EXPECT_TRUE(sent.isEmpty());

    // Futures: a currency change retitles and asks the holds in the new currency.
    const auto f = summary(3, true);
    int retitled = 0;
    f->postNotificationBlock = [&retitled] { ++retitled; };
    f->viewAppearAddObserver();
    sent.clear();
    QVPreferenceManager::setPreferenceValue(2, QStringLiteral("QVFuturesCashTypeKey"));
    centre.postNotification(QStringLiteral("QVFuturesCashTypeKey"));
    EXPECT_EQ(retitled, 1);
    EXPECT_EQ(f->cashType(), 2);
    EXPECT_EQ(f->getCurrentBalanceTit(), u8("资产净值(人民币)"));
    EXPECT_EQ(sent, QStringList{QStringLiteral("159 2")});
    f->viewDisappearRemoveObserver();
    centre.postNotification(QStringLiteral("QVFuturesCashTypeKey"));
    EXPECT_EQ(retitled, 1) << "a hidden futures summary does not follow";
}

// 持仓占比 follows the member's basis (preference 67: one account's or every account's net
// assets) from the list's first answers: the list asks for it itself, and an answer that differs
// from what was used asks the holdings again on the member's basis; the same answer again asks
// nothing more.
TEST_F(AccountFiguresTest, TheRatioBasisIsTheMembersFromTheListsFirstAnswers)
{
    const auto hk = list(0);
    QList<int> asked;
    QList<bool> everyAccount;
    hk->requests().memberPreference = [&](int type) { asked << type; };
    hk->requests().holdings = [&](const QString&, bool, bool ignoreUnitPower, bool) { everyAccount << ignoreUnitPower; };
    hk->viewDidLoad();
    EXPECT_TRUE(asked.contains(67)) << "the list does not ask for the ratio's basis";
    hk->viewDidAppear();
    ASSERT_EQ(everyAccount, QList<bool>{false}) << "before any answer: one account's net assets";
    hk->reqGetPrefWithMemberType(QStringLiteral("67"), QStringLiteral("1"));
    EXPECT_EQ(everyAccount, (QList<bool>{false, true})) << "the member's basis is not asked for";
    hk->reqGetPrefWithMemberType(QStringLiteral("67"), QStringLiteral("1"));
    EXPECT_EQ(everyAccount.size(), 2) << "the same basis asked again";
    hk->reqGetPrefWithMemberType(QStringLiteral("67"), QStringLiteral("0"));
    EXPECT_EQ(everyAccount, (QList<bool>{false, true, false}));
}
