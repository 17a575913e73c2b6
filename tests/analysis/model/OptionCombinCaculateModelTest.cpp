// The option combination table without its widgets: the underlying row's defaults, picks taken
// from the chain with the row cache, the request cadence and what a request carries, the reply
// filling contracts, parameters and greeks, the ticked position handed to the profit panel, the
// edit debounce, delete, clear, the direction switch, the four-leg warning and the fold state;
// and the stepper rules of the quantity and premium cells.
#include "analysis/model/options/QVOptionCombinCaculateModel.h"
#include "analysis/model/options/QVOptionCombinInputRules.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/push/DelayTimeModel.h"
#include "proto/us_option.pb.h"

#include <gtest/gtest.h>

namespace optioncombincaculatemodeltest {

using Model = QVOptionCombinCaculateModel;
using Rules = qv::QVOptionCombinInputRules;

const QDate kToday(2024, 6, 3);

QVOptionsModelPtr pick(const QString& code, bool buy, const QString& ask = QStringLiteral("2.50"),
                       const QString& bid = QStringLiteral("2.30"))
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setSecurityCode(code);
    quote->setAskPrice(ask);
    quote->setBidPrice(bid);
    quote->setLastPrice(QStringLiteral("2.40"));
    quote->setMidPrice(QStringLiteral("2.40"));
    auto leg = QVOptionsModel::modelWithModel(quote);
    leg->isBuy = buy;
    leg->priceType = buy ? 2 : 1;
    return leg;
}

OptionProfitLossResultVo* item(HqOptionProfitLossParamResponse& r, const QString& code, const QString& expiry,
                               const QString& iv = QStringLiteral("0.35"))
{
    OptionProfitLossResultVo* i = r.add_optionlist();
    i->set_securitycode(code.toStdString());
    i->set_expiredate(expiry.toStdString());
    i->set_strikeprice("100");
    i->set_optionprice("3.10");
    i->set_askprice("3.20");
    i->set_bidprice("3.00");
    i->set_midprice("3.10");
    i->set_lotsize("100");
    i->set_optiontype("C");
    i->set_iv(iv.toStdString());
    return i;
}

struct Request {
    QStringList codes;
    QList<quint64> sources;
    bool withStock;
    bool isAutoRef;
};

// A model with a data source, whose requests, hand-overs, result-table calls and delayed steps
// are recorded.
struct Fixture : QVOptionAnalyzeDataSource {
    Fixture()
    {
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000001"); });
        model.setDataSource(this);
        model.setTodayProvider([] { return kToday; });
        model.setRequestSender([this](const QVOptsProfitStockModel* stock, const QList<QVOptsProfitStockModelPtr>& legs,
                                      bool isAutoRef) {
            Request r{{}, {}, stock != nullptr, isAutoRef};
            for (const auto& row : legs) {
                r.codes << row->optionsModel->stockModel->securityCode();
                r.sources << row->selPriceType();
            }
            requests << r;
        });
        model.setCaculateProfitBlock([this](const QList<QVOptsProfitStockModelPtr>& options, const QVOptionsModelPtr& stock) {
            handed << options;
            handedStock << stock;
        });
        model.setOptionstateChangeBlock([this] { ++stateChanges; });
        Model::View view;
        view.reloadTable = [this] { ++reloads; };
        view.configResults = [this](const QVOptionsModelPtr&, const QList<QVOptsProfitStockModelPtr>& options,
                                    const QVOptionsProfitParam&, bool isExpiry) {
            results << options.size();
            resultExpiry = isExpiry;
        };
        view.cleanResults = [this] { ++cleans; };
        model.setView(view);
        model.setAfterDelay([this](int ms, std::function<void()> action) {
            delayedMs << ms;
            delayed.push_back(std::move(action));
        });
        model.setStockItem(QVStockItem(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000")));
        clearRecords();
    }
    ~Fixture() override { QVPreferenceManager::setCurrentAccountProvider({}); }
    QVOptionsProfitParam* paramForOptionCombinCaculate() override { return hasParam ? &param : nullptr; }
    bool getChartIsSelectExpire() override { return expiry; }

    void clearRecords()
    {
        requests.clear();
        handed.clear();
        handedStock.clear();
        results.clear();
        reloads = cleans = stateChanges = 0;
    }
    void answer(const HqOptionProfitLossParamResponse& r) { model.optionProfitAnalyzeDidReceiveDetail(nullptr, r, true); }
    HqOptionProfitLossParamResponse reply(const QString& price = QStringLiteral("100")) const
    {
        HqOptionProfitLossParamResponse r;
        r.set_parentprice(price.toStdString());
        r.set_vix("0.2512");
        r.set_riskfreerate("0.05");
        r.set_dividendratio("0.01");
        return r;
    }
    void runDelayed()
    {
        auto actions = std::move(delayed);
        delayed.clear();
        for (auto& a : actions)
            a();
    }

    Model model;
    QVOptionsProfitParam param;
    bool hasParam = true;
    bool expiry = true;
    QList<Request> requests;
    QList<QList<QVOptsProfitStockModelPtr>> handed;
    QList<QVOptionsModelPtr> handedStock;
    QList<qsizetype> results;
    bool resultExpiry = false;
    int reloads = 0, cleans = 0, stateChanges = 0;
    QList<int> delayedMs;
    std::vector<std::function<void()>> delayed;
};

TEST(OptionCombinCaculateModel, TheUnderlyingRowStartsAsAnUntickedLongOfOneHundredShares)
{
    Fixture f;
    const auto& row = f.model.stockCacModel();
    ASSERT_TRUE(row);
    EXPECT_TRUE(f.model.stock()->isBuy);
    EXPECT_EQ(f.model.stock()->priceType, 2u);
    EXPECT_EQ(f.model.stock()->holdCount, 100);
    EXPECT_EQ(row->selPriceType(), 1u);
    EXPECT_FALSE(row->hasSelected);
    EXPECT_EQ(f.model.rowCount(), 1);
    EXPECT_EQ(f.model.cellText(0, "buyType"), u"股票");
    EXPECT_EQ(f.model.cellText(0, "lotSize"), u"1");
    EXPECT_EQ(f.model.cellText(0, "IV"), u"--");

    // The same code again keeps the rows; another code drops the legs and empties the panel.
    f.model.configOptions({pick("AAPL240621C100", true)});
    f.model.setStockItem(QVStockItem(QStringLiteral("AAPL"), QStringLiteral("Apple Inc"), QStringLiteral("20000")));
    EXPECT_EQ(f.model.rowCount(), 2);
    f.clearRecords();
    f.model.setStockItem(QVStockItem(QStringLiteral("MSFT"), QString(), QStringLiteral("20000")));
    EXPECT_EQ(f.model.rowCount(), 1);
    EXPECT_TRUE(f.model.optionsMap().isEmpty());
    ASSERT_EQ(f.handed.size(), 1);
    EXPECT_TRUE(f.handed[0].isEmpty());
    EXPECT_FALSE(f.handedStock[0]);
    EXPECT_EQ(f.cleans, 1);
    // A missing security changes nothing.
    f.model.setStockItem(std::nullopt);
    EXPECT_EQ(f.model.stockItem()->securityCode(), u"MSFT");
}

TEST(OptionCombinCaculateModel, PicksComeFromTheCacheAndFollowTheirSide)
{
    Fixture f;
    auto buy = pick("AAPL240621C100", true);
    auto sell = pick("AAPL240621P95", false);
    f.model.configOptions({buy, sell});
    ASSERT_EQ(f.model.rowCount(), 3);
    const auto buyRow = f.model.rowModel(1);
    const auto sellRow = f.model.rowModel(2);
    EXPECT_EQ(buyRow->selPriceType(), 0u); // ask
    EXPECT_EQ(buy->selectPrice, u"2.50");
    EXPECT_EQ(sellRow->selPriceType(), 3u); // bid
    EXPECT_EQ(sell->selectPrice, u"2.30");
    EXPECT_TRUE(buyRow->hasSelected);
    EXPECT_EQ(buy->holdCount, 1);
    ASSERT_EQ(f.requests.size(), 1);
    EXPECT_EQ(f.requests[0].codes, (QStringList{"AAPL240621C100", "AAPL240621P95"}));
    EXPECT_EQ(f.requests[0].sources, (QList<quint64>{0, 3}));
    EXPECT_FALSE(f.requests[0].isAutoRef);

    // The user edits the buy row, the chain drops it, then picks it again: it comes back as it was.
    buy->holdCount = 7;
    buyRow->hasSelected = false;
    f.model.configOptions({sell});
    EXPECT_EQ(f.model.rowCount(), 2);
    f.model.configOptions({sell, buy});
    EXPECT_EQ(f.model.rowModel(2), buyRow);
    EXPECT_EQ(buy->holdCount, 7);
    EXPECT_FALSE(buyRow->hasSelected);

    // A locked row keeps its source through a pick change; an unlocked one follows its side.
    sellRow->setIsLock(true);
    sellRow->setSelPriceType(2);
    f.model.configOptions({sell, buy});
    EXPECT_EQ(sellRow->selPriceType(), 2u);

    // An empty pick list empties the ticked lists, the panel and the result table.
    f.clearRecords();
    f.model.configOptions({});
    EXPECT_EQ(f.model.rowCount(), 1);
    EXPECT_EQ(f.cleans, 1);
    ASSERT_EQ(f.handed.size(), 1);
    EXPECT_TRUE(f.handed[0].isEmpty());
}

TEST(OptionCombinCaculateModel, RequestsGoOnEveryThirdTickAndNotWhileEditing)
{
    Fixture f;
    QList<int> asked;
    for (int tick = 0; tick < 10; ++tick) {
        const auto before = f.requests.size();
        f.model.threeSecondEvent();
        if (f.requests.size() > before)
            asked << tick;
    }
    EXPECT_EQ(asked, (QList<int>{0, 3, 6, 9}));
    EXPECT_TRUE(f.requests[0].isAutoRef);
    EXPECT_TRUE(f.requests[0].withStock);
    EXPECT_TRUE(f.requests[0].codes.isEmpty()); // the underlying alone: its own code and type

    f.requests.clear();
    f.model.focusChanged(true);
    f.model.refreshData(true);
    EXPECT_TRUE(f.requests.isEmpty());
    f.model.focusChanged(false);
    f.model.refreshData(true);
    EXPECT_EQ(f.requests.size(), 1);

    // Nothing to ask for without an underlying and a leg.
    Model bare;
    int sent = 0;
    bare.setRequestSender([&sent](auto, auto, bool) { ++sent; });
    bare.refreshData(false);
    bare.threeSecondEvent();
    EXPECT_EQ(sent, 0);
}

TEST(OptionCombinCaculateModel, AReplyFillsTheRowsAndHandsOverTheTickedPosition)
{
    Fixture f;
    auto later = pick("AAPL240719C100", true);
    auto sooner = pick("AAPL240621C105", false);
    auto today = pick("AAPL240603C110", true);
    auto stranger = pick("TSLA240621C200", true);
    f.model.configOptions({later, sooner, today});
    f.model.toggleSelection(0); // the underlying joins
    f.clearRecords();

    auto r = f.reply();
    item(r, "AAPL240719C100", "2024-07-19");
    item(r, "AAPL240621C105", "2024-06-21");
    item(r, "AAPL240603C110", "2024-06-03");
    item(r, "TSLA240621C200", "2024-06-21"); // not a row: ignored
    f.answer(r);

    EXPECT_EQ(f.param.parentPrice, u"100");
    EXPECT_DOUBLE_EQ(f.param.vix, 0.2512);
    EXPECT_DOUBLE_EQ(f.param.riskFreeRate, 0.05);
    EXPECT_DOUBLE_EQ(f.param.dividendRatio, 0.01);
    // The underlying carries the volatility index for the probabilities; its row shows no IV.
    EXPECT_EQ(f.model.stock()->iv, u"25.12");
    EXPECT_EQ(f.model.cellText(0, "IV"), u"--");
    EXPECT_EQ(f.model.stock()->stockModel->lastPrice(), u"100");
    EXPECT_EQ(f.model.cellText(2, "expireDate"), u"2024/06/21");
    EXPECT_EQ(f.model.cellText(2, "IV"), u"35.00%");
    EXPECT_EQ(f.model.cellText(2, "buyType"), u"看涨");
    EXPECT_EQ(f.model.cellText(2, "direction"), u"卖出");
    EXPECT_EQ(f.model.cellText(2, "lotSize"), u"100");
    EXPECT_EQ(f.model.cellText(2, "securityCode"), u"AAPL"); // the underlying's code on every row
    EXPECT_EQ(sooner->effectiveDays, 18);
    EXPECT_NE(f.model.cellText(2, "delta"), u"--");
    // A leg expiring today keeps "--" in its greek columns.
    EXPECT_EQ(today->effectiveDays, 0);
    EXPECT_EQ(f.model.cellText(3, "delta"), u"--");
    EXPECT_TRUE(stranger->iv.isEmpty());
    // A reply does not change a premium.
    EXPECT_EQ(later->selectPrice, u"2.50");
    EXPECT_EQ(f.reloads, 1);

    // Handed over: the ticked legs, earliest expiry first, as copies around the same leg models.
    ASSERT_EQ(f.handed.size(), 1);
    ASSERT_EQ(f.handed[0].size(), 3);
    EXPECT_EQ(f.handed[0][0]->optionsModel, today);
    EXPECT_EQ(f.handed[0][1]->optionsModel, sooner);
    EXPECT_EQ(f.handed[0][2]->optionsModel, later);
    EXPECT_NE(f.handed[0][2], f.model.rowModel(1));
    EXPECT_EQ(f.handedStock[0], f.model.stock());
    // The result table gets the rows in table order with the host's expiry choice.
    EXPECT_EQ(f.results, QList<qsizetype>{3});
    EXPECT_TRUE(f.resultExpiry);
}

TEST(OptionCombinCaculateModel, ALegPickedBeforeItsQuoteTakesItsPremiumFromTheAnswer)
{
    Fixture f;
    auto bare = pick("AAPL240621C100", true, QString(), QString());
    auto sell = pick("AAPL240621P95", false, QString(), QString());
    auto locked = pick("AAPL240621C105", true, QString(), QString());
    f.model.configOptions({bare, sell, locked});
    f.model.rowModel(3)->setIsLock(true);
    f.model.toggleSelection(0);
    EXPECT_TRUE(bare->selectPrice.isEmpty());
    EXPECT_TRUE(f.model.stock()->selectPrice.isEmpty());
    auto r = f.reply();
    item(r, "AAPL240621C100", "2024-06-21");
    item(r, "AAPL240621P95", "2024-06-21");
    item(r, "AAPL240621C105", "2024-06-21");
    f.answer(r);
    EXPECT_EQ(bare->selectPrice, u"3.20");             // ask of a long leg
    EXPECT_EQ(sell->selectPrice, u"3.00");             // bid of a short leg
    EXPECT_TRUE(locked->selectPrice.isEmpty());        // the user's lock stays
    EXPECT_EQ(f.model.stock()->selectPrice, u"100");   // the underlying at its price
}

TEST(OptionCombinCaculateModel, WithoutAnUnderlyingPriceOrAnIVNothingIsHandedOver)
{
    Fixture f;
    f.model.configOptions({pick("AAPL240621C100", true), pick("AAPL240621C105", true)});
    f.clearRecords();
    auto r = f.reply(QString());
    item(r, "AAPL240621C100", "2024-06-21");
    item(r, "AAPL240621C105", "2024-06-21");
    f.answer(r);
    EXPECT_EQ(f.model.cellText(1, "IV"), u"35.00%");
    EXPECT_TRUE(f.handed.isEmpty());

    // One ticked leg without a volatility: not ready, so a tick asks again instead.
    auto r2 = f.reply();
    item(r2, "AAPL240621C100", "2024-06-21");
    f.model.rowModel(2)->optionsModel->iv.clear();
    f.answer(r2);
    EXPECT_FALSE(f.model.isDataReady());
    EXPECT_TRUE(f.handed.isEmpty());
    f.model.toggleSelection(1);
    EXPECT_EQ(f.requests.size(), 1);

    // Without a parameter set the reply's numbers have nowhere to go and nothing is handed over.
    Fixture g;
    g.hasParam = false;
    g.model.configOptions({pick("AAPL240621C100", true)});
    g.clearRecords();
    auto r3 = g.reply();
    item(r3, "AAPL240621C100", "2024-06-21");
    g.answer(r3);
    EXPECT_TRUE(g.handed.isEmpty());
    EXPECT_EQ(g.model.cellText(1, "IV"), u"35.00%");
}

TEST(OptionCombinCaculateModel, ABurstOfEditsIsAnsweredOnce)
{
    Fixture f;
    f.model.configOptions({pick("AAPL240621C100", true)});
    QDateTime now = QDateTime::fromString(QStringLiteral("2024-06-03T10:00:00Z"), Qt::ISODate);
    DelayTimeModel& delay = f.model.operationDelayModel();
    delay.setClock([&now] { return now; });
    f.clearRecords();

    f.model.countChanged(QStringLiteral("3"), 1);
    EXPECT_TRUE(f.model.isOperating());
    EXPECT_EQ(f.model.rowModel(1)->optionsModel->holdCount, 3);
    now = now.addMSecs(400);
    f.model.priceChanged();
    now = now.addMSecs(600);
    f.model.countChanged(QStringLiteral("12"), 0);
    EXPECT_EQ(f.model.stock()->holdCount, 12);
    // All three edits end at one fire time, 1.5 s after the first.
    EXPECT_EQ(delay.fireDate(), now.addMSecs(500));
    EXPECT_TRUE(f.delayed.empty());
    now = now.addMSecs(500);
    delay.delaySelector();
    ASSERT_EQ(f.delayed.size(), 1u);
    EXPECT_EQ(f.delayedMs, QList<int>{1000});
    EXPECT_TRUE(f.handed.isEmpty());
    // No request goes out while the edit settles.
    f.model.threeSecondEvent();
    EXPECT_TRUE(f.requests.isEmpty());
    f.runDelayed();
    EXPECT_FALSE(f.model.isOperating());
    EXPECT_EQ(f.handed.size(), 1);
    EXPECT_EQ(f.results.size(), 1);

    // A count for a row that does not exist is dropped.
    f.model.countChanged(QStringLiteral("5"), 9);
    EXPECT_FALSE(f.model.isOperating());
}

TEST(OptionCombinCaculateModel, DeleteClearAndTheDirectionSwitch)
{
    Fixture f;
    auto a = pick("AAPL240621C100", true);
    auto b = pick("AAPL240621C105", false);
    f.model.configOptions({a, b});
    auto r = f.reply();
    item(r, "AAPL240621C100", "2024-06-21");
    item(r, "AAPL240621C105", "2024-06-21");
    f.answer(r);
    f.clearRecords();

    // Deleting one of two ticked legs asks again; the side becomes 0 for the chain.
    f.model.deleteRow(1);
    EXPECT_EQ(a->priceType, 0u);
    EXPECT_FALSE(f.model.optionsMap().contains("AAPL240621C100"));
    EXPECT_EQ(f.requests.size(), 1);
    EXPECT_EQ(f.stateChanges, 1);
    EXPECT_EQ(f.cleans, 0);
    // Deleting the last ticked leg empties the result table; row 0 cannot be deleted.
    f.model.deleteRow(0);
    EXPECT_EQ(f.model.rowCount(), 2);
    f.model.deleteRow(1);
    EXPECT_EQ(f.cleans, 1);
    ASSERT_FALSE(f.handed.isEmpty());
    EXPECT_TRUE(f.handed.last().isEmpty());

    // The header switch flips every side, unlocks every row and retakes the matching source.
    auto c = pick("AAPL240621C110", true);
    auto d = pick("AAPL240621P90", false);
    f.model.configOptions({c, d});
    f.model.rowModel(1)->setIsLock(true);
    f.model.switchOptionsDirection();
    EXPECT_FALSE(c->isBuy);
    EXPECT_EQ(c->priceType, 1u);
    EXPECT_EQ(f.model.rowModel(1)->selPriceType(), 3u);
    EXPECT_FALSE(f.model.rowModel(1)->isLock());
    EXPECT_TRUE(d->isBuy);
    EXPECT_EQ(d->priceType, 2u);
    EXPECT_EQ(d->selectPrice, u"2.50");
    EXPECT_FALSE(f.model.stock()->isBuy);

    // Clear drops every leg, unticks the underlying and hands over nothing.
    f.model.toggleSelection(0);
    f.clearRecords();
    f.model.clearAll();
    EXPECT_EQ(f.model.rowCount(), 1);
    EXPECT_FALSE(f.model.stockCacModel()->hasSelected);
    EXPECT_EQ(c->priceType, 0u);
    EXPECT_EQ(d->priceType, 0u);
    ASSERT_EQ(f.handed.size(), 1);
    EXPECT_TRUE(f.handed[0].isEmpty());
    EXPECT_FALSE(f.handedStock[0]);
    EXPECT_EQ(f.stateChanges, 1);
}

TEST(OptionCombinCaculateModel, TheWarningShowsWithFourLegsAndTheUnderlyingSideIsSet)
{
    Fixture f;
    QList<QVOptionsModelPtr> legs;
    for (int i = 0; i < 4; ++i)
        legs << pick(QStringLiteral("AAPL240621C%1").arg(100 + i), true);
    f.model.configOptions(legs);
    f.model.switchOptionsDirection();
    EXPECT_TRUE(f.model.tipsShown());
    f.model.deleteRow(4);
    EXPECT_FALSE(f.model.tipsShown());
    f.model.handleMoreThanTipsWithNeedShow(true);
    EXPECT_TRUE(f.model.tipsShown());

    f.model.stockCacModel()->setIsLock(true);
    f.model.tradeDireChange(false);
    EXPECT_FALSE(f.model.stock()->isBuy);
    EXPECT_EQ(f.model.stock()->priceType, 1u);
    EXPECT_FALSE(f.model.stockCacModel()->isLock());
    EXPECT_EQ(f.model.cellText(0, "direction"), u"卖出");
}

TEST(OptionCombinCaculateModel, TheFoldStateIsStoredExpandedOnFirstUse)
{
    Fixture f;
    QList<bool> told;
    f.model.setExpandBtnClickBlock([&told](bool e) { told << e; });
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(Model::kExpandStatusKey).isValid());
    EXPECT_TRUE(f.model.setupExpandState());
    EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByKey(Model::kExpandStatusKey).toBool());
    EXPECT_FALSE(f.model.toggleExpand());
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(Model::kExpandStatusKey).toBool());
    EXPECT_FALSE(f.model.setupExpandState());
    EXPECT_EQ(told, (QList<bool>{true, false, false}));
}

TEST(OptionCombinInputRules, PriceSourcesAndPremiumTyping)
{
    EXPECT_EQ(Rules::typeOfIdentifier("ASK"), 0u);
    EXPECT_EQ(Rules::typeOfIdentifier("LAST"), 1u);
    EXPECT_EQ(Rules::typeOfIdentifier("nope"), 0u);
    EXPECT_EQ(Rules::identifierOfType(3), u"BID");
    EXPECT_EQ(Rules::identifierOfType(4), u"");

    struct Case {
        QString typed, shown;
        std::optional<QString> lock;
    };
    const QList<Case> cases{
        {"2.345", "2.34", "2.34"},
        {"2.3", "2.3", "2.3"},
        {"12a.5", "12.5", "12.5"},
        {"100001", "100000.00", std::nullopt},
        {"-3", "0.00", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const auto edit = Rules::premiumWhileTyping(c.typed);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->shown, c.shown);
        EXPECT_EQ(edit->lockPrice, c.lock);
    }
    EXPECT_FALSE(Rules::premiumWhileTyping(QString()));

    EXPECT_EQ(Rules::steppedPremium("2.40", true), u"3.40");
    EXPECT_EQ(Rules::steppedPremium("0.40", false), std::nullopt);
    EXPECT_EQ(Rules::steppedPremium("99999.5", true), std::nullopt);

    // A premium the user sets is the one the position is analysed with; unlocking brings back
    // the source's.
    QVOptsProfitStockModel row(pick("AAPL240621C100", true));
    row.setSelPriceType(0);
    Rules::applyUserPremium(row, "3.75");
    EXPECT_TRUE(row.isLock());
    EXPECT_EQ(row.lockPrice(), u"3.75");
    EXPECT_EQ(row.optionsModel->selectPrice, u"3.75");
    EXPECT_EQ(Rules::premiumText(row), u"3.75");
    row.setIsLock(false);
    EXPECT_EQ(row.optionsModel->selectPrice, u"2.50");
    row.optionsModel->selectPrice.clear();
    EXPECT_EQ(Rules::premiumText(row), u"--");
}

TEST(OptionCombinInputRules, QuantityTypingAndSteps)
{
    struct Case {
        QString text, kept;
    };
    const QList<Case> cases{{"0", ""}, {"12", "12"}, {"1a", "1"}, {"100000", "100000"}, {"100001", "10000"}};
    for (const Case& c : cases)
        EXPECT_EQ(Rules::countWhileTyping(c.text), c.kept) << c.text.toStdString();
    EXPECT_EQ(Rules::steppedCount("1", false), std::nullopt);
    EXPECT_EQ(Rules::steppedCount("100000", true), std::nullopt);
    EXPECT_EQ(Rules::steppedCount("5", true), u"6");
    EXPECT_EQ(Rules::steppedCount("", true), std::nullopt);
}

} // namespace optioncombincaculatemodeltest
