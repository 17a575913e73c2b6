// The option profit analysis panel's state without its widgets: typing and clamping of the two
// number inputs, the date steps within today and the earliest expiry, loads of the same or
// another first contract, the refresh count, the expiry sort, the reply filling legs and
// parameters, and the direction of every leg.
#include "analysis/model/options/QVOptProfitAnalyzeModel.h"
#include "proto/us_option.pb.h"

#include <gtest/gtest.h>

namespace optprofitanalyzetest {

using Model = QVOptProfitAnalyzeModel;
using Field = QVOptProfitAnalyzeModel::Field;

// The day counts expected below are measured from this date: 2022/07/03 is 2 days away, 2022/07/15
// is 14 and 2022/08/19 is 49.
const QDate kToday(2022, 7, 1);

// Makes a new contract on each call, so two legs with the same code are still separate objects.
// Ask and bid differ on purpose: a bought leg is expected to take 2.5 as its premium and a sold
// one 2.3, so the premium shows which side was used.
QVOptsProfitStockModelPtr leg(const QString& code, const QString& expiry, const QString& ask = QStringLiteral("2.5"),
                              const QString& bid = QStringLiteral("2.3"))
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setSecurityCode(code);
    quote->setExpireDate(expiry);
    quote->setAskPrice(ask);
    quote->setBidPrice(bid);
    return std::make_shared<QVOptsProfitStockModel>(QVOptionsModel::modelWithModel(quote));
}

// A model whose requests and recomputations are counted.
struct Fixture {
    // The callbacks capture this, so a Fixture has to stay where it was built; a copy would go on
    // counting in the first object. They are set in the body, when the counters declared after the
    // model already exist.
    explicit Fixture(quint64 source) : model(source)
    {
        model.setTodayProvider([this] { return today; });
        model.confitDateData();
        // Takes the place of the real request: it notes how many legs were asked for and sends
        // nothing. No reply comes by itself, so a test that needs one calls answer().
        model.setRequestSender([this](const QList<QVOptsProfitStockModelPtr>& legs) { requests << legs.size(); });
        model.onConditionsChanged = [this] { ++recomputes; };
        model.onCleared = [this] { ++clears; };
    }
    // Holds the parameters only, as the decimal text the message carries, with no option entries.
    // Tests that check the filling of legs add their own entries to the returned message.
    HqOptionProfitLossParamResponse reply(const QString& price = QStringLiteral("100")) const
    {
        HqOptionProfitLossParamResponse r;
        r.set_parentprice(price.toStdString());
        r.set_vix("0.25");
        r.set_riskfreerate("0.04");
        r.set_dividendratio("0.01");
        return r;
    }
    // Calls the model's receive method directly, so the effects of a reply can be checked on the
    // next line without waiting.
    void answer(const HqOptionProfitLossParamResponse& r) { model.optionProfitAnalyzeDidReceiveDetail(nullptr, r, false); }

    QDate today = kToday;
    Model model;
    QList<qsizetype> requests;
    int recomputes = 0;
    int clears = 0;
};


// Two stages are checked apart: textWhileTyping drops what may not stand in the field after each
// change, and commitText brings the finished number within the limits when the field is left.
TEST(OptProfitAnalyzeModel, TypingIsCutBackAndLeavingClamps)
{
    struct Case {
        Field field;
        QString typed;   // typed one character at a time
        QString kept;    // the text after the last change
        QString shown;   // after leaving the field
        qint64 stored;
    };
    // A low number may stand while typing, since 3 could still become 35; only leaving raises it
    // to 5. For 150 the texts 1 and 15 pass, and the last 0 is dropped because 150 is over 100. In
    // 1x5 the x is dropped and the 5 joins the 1. An empty price range becomes the minimum 5, not
    // the starting 30, while an empty volatility becomes 0.
    const QList<Case> cases{
        {Field::PriceRange, QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("±5%"), 5},
        {Field::PriceRange, QStringLiteral("150"), QStringLiteral("15"), QStringLiteral("±15%"), 15},
        {Field::PriceRange, QStringLiteral("abc"), QString(), QStringLiteral("±5%"), 5},
        {Field::PriceRange, QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("±100%"), 100},
        {Field::Volatility, QStringLiteral("-2000"), QStringLiteral("-200"), QStringLiteral("-200%"), -200},
        {Field::Volatility, QString(), QString(), QStringLiteral("0%"), 0},
        {Field::Volatility, QStringLiteral("1x5"), QStringLiteral("15"), QStringLiteral("15%"), 15},
        {Field::Volatility, QStringLiteral("9999"), QStringLiteral("999"), QStringLiteral("999%"), 999},
    };
    for (const Case& c : cases) {
        Fixture f(1);
        QString text;
        // The cut text is fed back in with the next character, so a dropped character does not
        // return and later ones join what was kept.
        for (const QChar ch : c.typed)
            text = Model::textWhileTyping(c.field, text + ch);
        EXPECT_EQ(text, c.kept) << c.typed.toStdString();
        f.model.commitText(c.field, text);
        EXPECT_EQ(f.model.text(c.field), c.shown) << c.typed.toStdString();
        const auto& p = f.model.param();
        EXPECT_EQ(c.field == Field::PriceRange ? p.priceChangeRate : p.volChangeValue, c.stored);
    }
    // Entering a field takes its sign and unit away; leaving with the sign still there drops it.
    EXPECT_EQ(Model::textOnEnter(Field::PriceRange, QStringLiteral("±30%")), QStringLiteral("30"));
    // The minus is part of the number and has to survive entering the field, unlike the ± of the
    // price range, which is only shown.
    EXPECT_EQ(Model::textOnEnter(Field::Volatility, QStringLiteral("-12%")), QStringLiteral("-12"));
    Fixture f(0);
    f.model.commitText(Field::PriceRange, QStringLiteral("±40"));
    EXPECT_EQ(f.model.param().priceChangeRate, 40);
}

// A button changes the value by 1 and stops at the limit: from 6 down to 5, where a further step
// does nothing, and from 999 up to 1000, where the second step does nothing.
TEST(OptProfitAnalyzeModel, ButtonsStepWithinTheLimits)
{
    Fixture f(1);
    EXPECT_EQ(f.model.text(Field::PriceRange), QStringLiteral("±30%"));
    EXPECT_EQ(f.model.text(Field::Volatility), QStringLiteral("0%"));
    f.model.commitText(Field::PriceRange, QStringLiteral("6"));
    f.model.step(Field::PriceRange, -1);
    EXPECT_FALSE(f.model.minusEnabled(Field::PriceRange));
    f.model.step(Field::PriceRange, -1);
    EXPECT_EQ(f.model.param().priceChangeRate, 5);
    f.model.commitText(Field::Volatility, QStringLiteral("999"));
    f.model.step(Field::Volatility, 1);
    f.model.step(Field::Volatility, 1);
    EXPECT_EQ(f.model.param().volChangeValue, 1000);
    EXPECT_FALSE(f.model.plusEnabled(Field::Volatility));
    EXPECT_TRUE(f.model.minusEnabled(Field::Volatility));
    EXPECT_EQ(f.recomputes, 0) << "nothing is recomputed before a price is known";
}

// The analysis date may move from today to the earliest expiry among the legs, here from 07/01 to
// 07/03, because the leg expiring on 08/19 is not the first to end.
TEST(OptProfitAnalyzeModel, LegsAreSortedByExpiryAndTheDateStaysWithinTodayAndTheEarliest)
{
    Fixture f(2);
    EXPECT_FALSE(f.model.dateEnabled());
    EXPECT_EQ(f.model.text(Field::Date), QStringLiteral("--"));
    EXPECT_FALSE(f.model.step(Field::Date, 1)) << "no step before a leg is known";

    const auto aug = leg(QStringLiteral("AUG"), QStringLiteral("2022/08/19"));
    const auto jul = leg(QStringLiteral("JUL"), QStringLiteral("2022/07/03"));
    // Set by hand in place of a reply. Without a known price the load and the date steps would not
    // recompute, and the counts below would stay 0.
    f.model.param().parentPrice = QStringLiteral("100");
    f.model.configDataWithRelatedStock(nullptr, {aug, jul});
    ASSERT_EQ(f.model.optionModels().size(), 2);
    // Compares pointers: the load reorders the caller's leg objects and does not replace them,
    // which is why jul and aug can be read for their day counts afterwards.
    EXPECT_EQ(f.model.optionModels().first(), jul);
    EXPECT_EQ(f.model.expireDate(), QDate(2022, 7, 3));
    EXPECT_FALSE(f.model.param().isSameExpireDate);
    EXPECT_EQ(jul->optionsModel->effectiveDays, 2);
    EXPECT_EQ(aug->optionsModel->effectiveDays, 49);
    EXPECT_TRUE(f.model.dateEnabled());
    EXPECT_EQ(f.model.text(Field::Date), QStringLiteral("22/07/01"));
    EXPECT_EQ(f.recomputes, 1) << "source 2 recomputes on the load";

    EXPECT_FALSE(f.model.step(Field::Date, -1)) << "not before today";
    EXPECT_TRUE(f.model.step(Field::Date, 1));
    EXPECT_TRUE(f.model.step(Field::Date, 1));
    EXPECT_FALSE(f.model.plusEnabled(Field::Date));
    EXPECT_FALSE(f.model.step(Field::Date, 1)) << "not after the earliest expiry";
    EXPECT_EQ(f.model.currentSelDate(), QDate(2022, 7, 3));
    // Past and left days share out the 2 days to the earliest expiry: 0 and 2 on today, 2 and 0
    // after both steps.
    EXPECT_EQ(f.model.param().pastDay, 2);
    EXPECT_EQ(f.model.param().leftDay, 0);
    // One load and two accepted steps make 3; the refused steps before today and past the expiry
    // add nothing.
    EXPECT_EQ(f.recomputes, 3);
    // Its own list given back loads the same legs.
    f.model.configDataWithRelatedStock(nullptr, f.model.optionModels());
    // The argument here is what the model itself handed out, so a load has to cope with being
    // given the legs it already holds and still end with both, in expiry order.
    EXPECT_EQ(f.model.optionModels(), (QList<QVOptsProfitStockModelPtr>{jul, aug}));

    // A leg that expired disables the date; the analysis date stays today.
    Fixture g(2);
    // This expiry lies 14 days before today, so no day is both on or after today and on or before
    // the expiry.
    g.model.configDataWithRelatedStock(nullptr, {leg(QStringLiteral("OLD"), QStringLiteral("2022/06/17"))});
    EXPECT_FALSE(g.model.dateEnabled());
    EXPECT_EQ(g.model.currentSelDate(), kToday);
    // An expiry that does not read leaves the leg at 0 days and the expiry unknown.
    Fixture h(2);
    // Dashes instead of slashes make the date unreadable for a loaded leg. A reply's dashed date
    // is different: it is rewritten with slashes when it is stored.
    const auto bad = leg(QStringLiteral("BAD"), QStringLiteral("2022-07-15"));
    h.model.configDataWithRelatedStock(nullptr, {bad});
    EXPECT_EQ(bad->optionsModel->effectiveDays, 0);
    EXPECT_FALSE(h.model.expireDate().isValid());
}

// What decides is the code of the first contract, not the leg object: the second load brings a new
// object in both cases, and only code B puts range, volatility and direction back to 30, 0 and
// buy.
TEST(OptProfitAnalyzeModel, SameFirstContractKeepsTheInputsAnotherResetsThem)
{
    struct Case {
        QString nextCode;
        bool reset;
    };
    for (const Case& c : QList<Case>{{QStringLiteral("A"), false}, {QStringLiteral("B"), true}}) {
        Fixture f(1);
        f.model.configDataWithRelatedStock(nullptr, {leg(QStringLiteral("A"), QStringLiteral("2022/07/15"))});
        f.model.commitText(Field::PriceRange, QStringLiteral("50"));
        f.model.commitText(Field::Volatility, QStringLiteral("7"));
        f.model.setDirection(false);
        const auto next = leg(c.nextCode, QStringLiteral("2022/07/15"));
        // leg() sets no call flag, so the C in this name is what the isCall check below depends
        // on.
        next->optionsModel->stockModel->setName(QStringLiteral("BABA 220715 C 1110000"));
        f.model.configDataWithRelatedStock(nullptr, {next});
        EXPECT_TRUE(next->optionsModel->stockModel->isCall());
        EXPECT_EQ(f.model.param().priceChangeRate, c.reset ? 30 : 50) << c.nextCode.toStdString();
        EXPECT_EQ(f.model.param().volChangeValue, c.reset ? 0 : 7);
        EXPECT_EQ(f.model.isBuy(), c.reset);
        EXPECT_EQ(f.clears, c.reset ? 1 : 0);
        EXPECT_EQ(f.model.currentSelDate(), kToday);
        // The loaded leg follows the panel's direction with one contract.
        EXPECT_EQ(next->optionsModel->isBuy, c.reset);
        EXPECT_EQ(next->optionsModel->holdCount, 1);
        // With the direction kept at sell the new leg takes the bid, 2.3; after a reset to buy it
        // takes the ask, 2.5.
        EXPECT_EQ(next->optionsModel->selectPrice, c.reset ? QStringLiteral("2.5") : QStringLiteral("2.3"));
        EXPECT_EQ(f.requests, (QList<qsizetype>{1, 1, 1})) << "each load and the direction change ask";
    }
    // An empty load resets and clears, and asks nothing.
    Fixture f(0);
    f.model.configDataWithRelatedStock(nullptr, {leg(QStringLiteral("A"), QStringLiteral("2022/07/15"))});
    f.model.configDataWithRelatedStock(nullptr, {});
    // Only the empty load counts as a clear; the first load into a new model does not.
    EXPECT_EQ(f.clears, 1);
    EXPECT_TRUE(f.model.optionModels().isEmpty());
    EXPECT_TRUE(f.model.optionMap().isEmpty());
    EXPECT_EQ(f.requests.size(), 1);
}

TEST(OptProfitAnalyzeModel, RefreshAsksEveryCallUntilAPriceThenEveryThird)
{
    Fixture f(1);
    f.model.configDataWithRelatedStock(nullptr, {leg(QStringLiteral("A"), QStringLiteral("2022/07/15"))});
    // The load has sent a request of its own, which would otherwise be counted with those of the
    // refresh calls.
    f.requests.clear();
    for (int i = 0; i < 3; ++i)
        f.model.refreshAction();
    EXPECT_EQ(f.requests.size(), 3) << "every call while no price is known";
    f.answer(f.reply());
    f.model.configDataWithRelatedStock(nullptr, {leg(QStringLiteral("A"), QStringLiteral("2022/07/15"))});
    f.requests.clear();
    QList<int> asked;
    for (int call = 1; call <= 8; ++call) {
        // Comparing the count before and after ties a request to the call that caused it, so the
        // list shows which calls asked and not just how many did.
        const auto before = f.requests.size();
        f.model.refreshAction();
        if (f.requests.size() > before)
            asked << call;
    }
    EXPECT_EQ(asked, (QList<int>{1, 4, 7}));
}

TEST(OptProfitAnalyzeModel, AReplyGivesALegWithoutAQuoteItsKindAndPremium)
{
    // A detail page's own contract comes without a call flag and, before its quote, without
    // prices: the answer's type and prices complete it; a premium already set stays.
    struct Case {
        const char* type;
        bool isBuy;
        QString ask, bid; // the leg's contract at load
        bool isCall;
        const char* premium;
    } cases[] = {
        {"C", true, QString(), QString(), true, "2.44"},
        {"C", false, QString(), QString(), true, "2.40"},
        {"P", true, QString(), QString(), false, "2.44"},
        {"C", true, QStringLiteral("2.5"), QStringLiteral("2.3"), true, "2.5"},
        {"1", true, QStringLiteral("2.5"), QStringLiteral("2.3"), false, "2.5"}, // an unknown type changes nothing
    };
    // A buy without a quote takes the answer's ask, 2.44, and a sale its bid, 2.40. With a quote
    // at load the premium stays 2.5, although the answer's ask is 2.44. Type 1 is neither C nor P,
    // so the contract keeps its unset call flag.
    for (const Case& c : cases) {
        Fixture f(0);
        const auto a = leg(QStringLiteral("AAPL220715C150000"), QString(), c.ask, c.bid);
        // Set before the load, so that the leg is loaded as a sale and its missing premium is
        // later filled from the bid.
        if (!c.isBuy)
            f.model.setDirection(false);
        f.model.configDataWithRelatedStock(nullptr, {a});
        HqOptionProfitLossParamResponse r = f.reply(QStringLiteral("148.5"));
        auto* e = r.add_optionlist();
        // Entries are matched to legs by security code, so this has to equal the code given to
        // leg() above.
        e->set_securitycode("AAPL220715C150000");
        e->set_expiredate("2022-07-15");
        e->set_strikeprice("150");
        e->set_bidprice("2.40");
        e->set_askprice("2.44");
        e->set_optiontype(c.type);
        f.answer(r);
        const auto& m = *f.model.optionModels().front()->optionsModel;
        EXPECT_EQ(m.stockModel->isCall(), c.isCall) << c.type << " " << c.isBuy;
        EXPECT_EQ(m.selectPrice, QString::fromLatin1(c.premium)) << c.type << " " << c.isBuy;
    }
}

TEST(OptProfitAnalyzeModel, AReplyFillsTheHeldLegsAndTheParameters)
{
    Fixture f(1);
    const auto a = leg(QStringLiteral("AAPL220715C150000"), QString());
    // The caller's contract (a quote cache's, say) is not written: the leg gets its own copy.
    const std::shared_ptr<QVStockModel> callers = a->optionsModel->stockModel;
    f.model.configDataWithRelatedStock(nullptr, {a});
    HqOptionProfitLossParamResponse r = f.reply(QStringLiteral("148.5"));
    auto* e = r.add_optionlist();
    e->set_securitycode("AAPL220715C150000");
    // The reply writes dates with dashes; the contract must end up with slashes, the form the day
    // count is read from.
    e->set_expiredate("2022-07-15");
    e->set_strikeprice("150");
    e->set_optionprice("2.41");
    e->set_bidprice("2.40");
    e->set_askprice("2.44");
    e->set_midprice("2.42");
    e->set_lotsize("100");
    e->set_optiontype("1");
    // The reply gives a fraction and the leg keeps a percentage with two decimals: 0.3456 x 100
    // becomes 34.56.
    e->set_iv("0.3456");
    // An entry for a contract that was not loaded, placed after the real one; it must not disturb
    // the values of the held leg.
    r.add_optionlist()->set_securitycode("NOT_HELD");
    f.answer(r);
    // Read only after the load, because the load swaps the leg's contract for a copy. A reference
    // taken earlier would show the caller's contract, which stays unfilled.
    const auto& c = *a->optionsModel->stockModel;
    EXPECT_EQ(c.expireDate(), QStringLiteral("2022/07/15"));
    EXPECT_EQ(c.strikePrice(), QStringLiteral("150"));
    EXPECT_EQ(c.lastPrice(), QStringLiteral("2.41"));
    EXPECT_EQ(c.askPrice(), QStringLiteral("2.44"));
    EXPECT_EQ(c.lotSize(), QStringLiteral("100"));
    EXPECT_EQ(a->optionsModel->iv, QStringLiteral("34.56"));
    EXPECT_TRUE(callers->lastPrice().isEmpty());
    EXPECT_EQ(callers->askPrice(), QStringLiteral("2.5"));
    EXPECT_EQ(a->optionsModel->selectPrice, QStringLiteral("2.5")) << "the premium is not changed";
    EXPECT_EQ(a->optionsModel->effectiveDays, 14);
    EXPECT_EQ(f.model.expireDate(), QDate(2022, 7, 15));
    EXPECT_EQ(f.model.param().leftDay, 14);
    EXPECT_EQ(f.model.param().parentPrice, QStringLiteral("148.5"));
    EXPECT_DOUBLE_EQ(f.model.param().vix, 0.25);
    EXPECT_DOUBLE_EQ(f.model.param().riskFreeRate, 0.04);
    EXPECT_DOUBLE_EQ(f.model.param().dividendRatio, 0.01);
    // The load comes before a price is known and recomputes nothing, so the single count belongs
    // to the reply.
    EXPECT_EQ(f.recomputes, 1);

    // Before any leg, a reply still sets the parameters, the stock leg's price and recomputes.
    Fixture g(2);
    auto stock = QVOptionsModel::modelWithModel(std::make_shared<QVStockModel>());
    // A stock leg with no option legs: the reply has no option entry to fill, yet its underlying
    // price has to reach the stock leg as its last price.
    g.model.configDataWithRelatedStock(stock, {});
    g.answer(g.reply(QStringLiteral("99")));
    EXPECT_EQ(stock->stockModel->lastPrice(), QStringLiteral("99"));
    EXPECT_EQ(g.recomputes, 1);
    EXPECT_EQ(g.model.param().pastDay, 0);
}

} // namespace optprofitanalyzetest
