// The profit tab's sampling: the 200-price band with the break-even prices added as samples of
// their own and flagged, profits and probabilities against the engine, the inputs it refuses,
// the expiry/intraday choice that never hides both curves, the box values and the date titles.
#include "analysis/model/options/QVOptProfitTabModel.h"

#include "analysis/model/options/QVOptionsProfitTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace optprofittabtest {

using Tab = QVOptProfitTabModel;
using Tool = QVOptionsProfitTool;

// Numbers are written with 17 significant digits, enough for a double to read back exactly, which
// the equality checks below rely on. The days are set apart from the expiry text, so changing one
// does not move the other. The volatility is a percentage: 30 means 0.3.
QVOptsProfitStockModelPtr row(bool call, double strike, double premium, bool buy = true, qint64 days = 30)
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setIsCall(call);
    quote->setStrikePrice(QString::number(strike, 'g', 17));
    quote->setLotSize(QStringLiteral("100"));
    quote->setExpireDate(QStringLiteral("2027/01/15"));
    auto leg = QVOptionsModel::modelWithModel(quote);
    leg->selectPrice = QString::number(premium, 'g', 17);
    leg->isBuy = buy;
    leg->holdCount = 1;
    leg->effectiveDays = days;
    leg->iv = QStringLiteral("30");
    return std::make_shared<QVOptsProfitStockModel>(leg);
}

// With a lot size of 1 the held count is the number of shares, so stockLeg(100, 98) covers one
// option contract of 100.
QVOptionsModelPtr stockLeg(qint64 shares, double entry)
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setLotSize(QStringLiteral("1"));
    auto leg = QVOptionsModel::modelWithModel(quote);
    leg->holdCount = shares;
    leg->selectPrice = QString::number(entry, 'g', 17);
    return leg;
}

// The default 20 days left and 10 past add up to the 30 days that row() gives a leg; a test that
// changes one of them should keep the others in mind.
QVOptionsProfitParam params(double parent, qint64 rate = 30, qint64 leftDay = 20, qint64 pastDay = 10)
{
    QVOptionsProfitParam p;
    p.parentPrice = QString::number(parent, 'g', 17);
    p.vix = 0.3;
    p.riskFreeRate = 0.04;
    p.priceChangeRate = rate;
    p.leftDay = leftDay;
    p.pastDay = pastDay;
    return p;
}

const QDate kToday(2026, 12, 21);

// The dates fit the defaults of params(): analysis 10 days after today and expiry 20 days after
// that. They are not derived from p, so a test passing other day counts changes only the
// parameters.
bool configure(Tab& tab, const QVOptionsProfitParam& p, const QList<QVOptsProfitStockModelPtr>& rows,
               const QVOptionsModelPtr& stock = {})
{
    return tab.configDueDate(kToday.addDays(30), kToday, kToday.addDays(10), stock, p, rows);
}

// Hands the engine the same leg objects the tab was given, so both sides of a comparison work from
// identical inputs.
Tool::Legs legs(const QList<QVOptsProfitStockModelPtr>& rows)
{
    Tool::Legs out;
    for (const auto& r : rows)
        out << r->optionsModel;
    return out;
}


// The expected values come from the engine itself, so this checks which prices the tab samples and
// what it asks for at each, not the engine's formulas.
TEST(OptProfitTabModel, SamplesTheBandWithTheBreakEvensAsFlaggedSamples)
{
    struct Case {
        const char* what;
        QList<QVOptsProfitStockModelPtr> rows;
        QVOptionsModelPtr stock;
        qint64 source;
    };
    // At expiry the break-evens lie well inside the band of about 70 to 130: 100 + 3.25 = 103.25
    // for the call, 95 + 7 - 2.5 = 99.5 for the spread, 98 - 1.2 = 96.8 for the covered call and
    // 97.3 for the stock. The stock leg alone needs the table host, as the panel refuses a load
    // without rows.
    const Case cases[] = {
        {"long call", {row(true, 100, 3.25)}, {}, 0},
        {"bull call spread", {row(true, 95, 7), row(true, 105, 2.5, false)}, {}, 0},
        {"covered call", {row(true, 110, 1.2, false)}, stockLeg(100, 98), 0},
        {"stock leg alone in the table host", {}, stockLeg(100, 97.3), Tab::kTableHostSource},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tab tab(c.source);
        const QVOptionsProfitParam p = params(100);
        ASSERT_TRUE(configure(tab, p, c.rows, c.stock));
        // The band's rate is a single-precision quotient: 0.3f, not 0.3.
        EXPECT_DOUBLE_EQ(tab.minPrice(), (1 - double(0.3f)) * 100);
        // As a double 0.3f is about 0.300000012, which puts the top near 130.0000012. That is far
        // outside the few rounding steps EXPECT_DOUBLE_EQ allows, so a band computed with 0.3
        // would fail.
        EXPECT_DOUBLE_EQ(tab.maxPrice(), (1 + double(0.3f)) * 100);
        // Built from the tab's own limits so that its prices are the very same doubles; the exact
        // comparisons with the samples depend on that.
        const QList<double> grid = Tool::generatePricePointsWithMinPrice(tab.minPrice(), tab.maxPrice(), 200);
        EXPECT_EQ(tab.expireBepPrices(), Tool::calculateBEPWithPrices(grid, c.stock.get(), legs(c.rows), p, true));
        EXPECT_EQ(tab.intradeBepPrices(), Tool::calculateBEPWithPrices(grid, c.stock.get(), legs(c.rows), p, false));
        ASSERT_FALSE(tab.expireBepPrices().isEmpty());

        // Collects the break-evens that need a sample of their own. One that falls on a grid
        // price, or is found at both horizons, must not be counted twice.
        QList<double> extra;
        for (const double b : tab.expireBepPrices() + tab.intradeBepPrices())
            if (!grid.contains(b) && !extra.contains(b))
                extra << b;
        const auto& samples = tab.profitArr();
        ASSERT_EQ(samples.size(), 200 + extra.size());
        EXPECT_TRUE(std::is_sorted(samples.begin(), samples.end(),
                                   [](const auto& a, const auto& b) { return a.price < b.price; }));
        const double sg = Tool::caculateSgWithParam(p);
        for (const QVOptionProfitModel& s : samples) {
            // The flags are checked in both directions: a sample at a break-even has to carry its
            // flag, and a sample elsewhere must not.
            EXPECT_EQ(s.isExpiryZero, tab.expireBepPrices().contains(s.price)) << s.price;
            EXPECT_EQ(s.isIntradayZero, tab.intradeBepPrices().contains(s.price)) << s.price;
            EXPECT_DOUBLE_EQ(s.dueProfit, Tool::calculateProfitWithPrice(s.price, p, c.stock.get(), legs(c.rows), true));
            EXPECT_DOUBLE_EQ(s.intradayProfit,
                             Tool::calculateProfitWithPrice(s.price, p, c.stock.get(), legs(c.rows), false));
            EXPECT_DOUBLE_EQ(s.dueProb, Tool::calculateProbWithStockPrice(s.price, true, sg, p));
            EXPECT_DOUBLE_EQ(s.intradayProbDens, Tool::calculateProbDensWithPrice(s.price, false, p));
        }
        for (const double b : tab.expireBepPrices()) {
            const auto hit = std::count_if(samples.begin(), samples.end(), [b](const auto& s) { return s.price == b; });
            EXPECT_EQ(hit, 1) << "each break-even price is one sample, " << b;
        }

        // This is the entry for the current underlying price, 100, and not the last of the
        // samples, which lies at the top of the band.
        const QVOptionProfitModel& last = tab.lastPriceModel();
        EXPECT_DOUBLE_EQ(last.price, 100);
        EXPECT_DOUBLE_EQ(last.dueProfit, Tool::calculateProfitWithPrice(100, p, c.stock.get(), legs(c.rows), true));
        EXPECT_DOUBLE_EQ(last.intradayProfit,
                         Tool::calculateProfitWithPrice(100, p, c.stock.get(), legs(c.rows), false));
        // Profits are filled in for this entry, but it carries no break-even flags and its expiry
        // probability stays 0.
        EXPECT_FALSE(last.isExpiryZero || last.isIntradayZero);
        EXPECT_EQ(last.dueProb, 0);
    }
}

TEST(OptProfitTabModel, ABreakEvenFoundAtBothHorizonsIsOneSampleWithBothFlags)
{
    // A stock leg is worth the same at both horizons: its break-even is one price.
    Tab tab(Tab::kTableHostSource);
    // Ten shares bought at 101.05 are worth 10 x (price - 101.05) on either date, as shares have
    // no time value to lose.
    ASSERT_TRUE(configure(tab, params(100), {}, stockLeg(10, 101.05)));
    ASSERT_EQ(tab.expireBepPrices(), tab.intradeBepPrices());
    ASSERT_EQ(tab.expireBepPrices().size(), 1);
    const double b = tab.expireBepPrices().first();
    // The 200 grid prices plus one. Adding the price once for each horizon would give 202.
    EXPECT_EQ(tab.profitArr().size(), 201);
    const auto it = std::find_if(tab.profitArr().begin(), tab.profitArr().end(),
                                 [b](const auto& s) { return s.price == b; });
    ASSERT_NE(it, tab.profitArr().end());
    EXPECT_TRUE(it->isExpiryZero && it->isIntradayZero);
}

TEST(OptProfitTabModel, AFlatBandAndANegativeAnalysisDay)
{
    Tab tab;
    // With a rate of 0 both ends of the band are 100. There the call bought for 3.25 loses its
    // premium at expiry, (0 - 3.25) x 100 = -325, in all 200 samples, so the profit never crosses
    // zero.
    ASSERT_TRUE(configure(tab, params(100, 0), {row(true, 100, 3.25)}));
    ASSERT_EQ(tab.profitArr().size(), 200) << "a rate of 0 samples the price 200 times";
    for (const auto& s : tab.profitArr())
        EXPECT_EQ(s.price, 100);
    EXPECT_TRUE(tab.expireBepPrices().isEmpty());

    // A past day of -1 sets the probabilities and densities of both horizons to 0, even though 20
    // days are left; the load itself is still accepted.
    ASSERT_TRUE(configure(tab, params(100, 30, 20, -1), {row(true, 100, 3.25)}));
    for (const auto& s : tab.profitArr()) {
        EXPECT_EQ(s.dueProb, 0);
        EXPECT_EQ(s.dueProbDens, 0);
        EXPECT_EQ(s.intradayProb, 0);
        EXPECT_EQ(s.intradayProbDens, 0);
    }
    // The first sample lies near 70, where the call ends worthless and the expiry profit is the
    // lost premium.
    EXPECT_NE(tab.profitArr().first().dueProfit, 0) << "the profits are still there";
}

// A refused load has to leave the earlier state whole, so each case starts from an accepted one
// and then offers a second set of inputs.
TEST(OptProfitTabModel, RefusedInputsChangeNothing)
{
    const auto legsRows = QList<QVOptsProfitStockModelPtr>{row(true, 100, 3.25)};
    QVOptionsProfitParam noPrice = params(100);
    noPrice.parentPrice.clear();
    struct Case {
        const char* what;
        qint64 source;
        QDate due, today, sel;
        QVOptionsModelPtr stock;
        QVOptionsProfitParam param;
        QList<QVOptsProfitStockModelPtr> rows;
        bool accepted;
    };
    // The panel sources 0 and 1 need all three dates, a price and at least one row; a stock leg
    // does not stand in for a row. The table host does without dates and takes either rows or a
    // stock leg, but not neither.
    const Case cases[] = {
        {"panel: complete", 0, kToday, kToday, kToday, {}, params(90), legsRows, true},
        {"panel: no expiry date", 0, {}, kToday, kToday, {}, params(90), legsRows, false},
        {"panel: no today", 1, kToday, {}, kToday, {}, params(90), legsRows, false},
        {"panel: no analysis date", 0, kToday, kToday, {}, {}, params(90), legsRows, false},
        {"panel: no rows, a stock leg", 0, kToday, kToday, kToday, stockLeg(1, 90), params(90), {}, false},
        {"panel: no underlying price", 0, kToday, kToday, kToday, {}, noPrice, legsRows, false},
        {"table host: rows, no dates", 2, {}, {}, {}, {}, params(90), legsRows, true},
        {"table host: a stock leg alone", 2, {}, {}, {}, stockLeg(1, 90), params(90), {}, true},
        {"table host: nothing", 2, kToday, kToday, kToday, {}, params(90), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tab tab(c.source);
        // Complete for each source used here. Its price is 100 and the offered one 90, so the
        // price held afterwards tells whether the second load was taken.
        ASSERT_TRUE(tab.configDueDate(kToday, kToday, kToday, {}, params(100), {row(false, 100, 4)}));
        // About 70 for the first load. A band built from 90 would start near 63, so samples
        // replaced by mistake would be noticed.
        const auto before = tab.profitArr().first().price;
        EXPECT_EQ(tab.configDueDate(c.due, c.today, c.sel, c.stock, c.param, c.rows), c.accepted);
        EXPECT_EQ(tab.param().parentPrice, c.accepted ? c.param.parentPrice : QStringLiteral("100"));
        if (!c.accepted) {
            EXPECT_EQ(tab.profitArr().first().price, before) << "the samples stay";
        }
    }
}

TEST(OptProfitTabModel, OneCurveAlwaysStaysShown)
{
    Tab tab;
    // No days left but 5 past, so that the end-of-option answer differs between the two modes and
    // the checks below can tell them apart.
    ASSERT_TRUE(configure(tab, params(100, 30, 0, 5), {row(true, 100, 3.25)}));
    EXPECT_TRUE(tab.isShowExpiry());
    EXPECT_TRUE(tab.isEndOption()) << "expiry mode with no days left";

    // The first argument picks the box, true for expiry, and the second is the state wanted for
    // it. The result's end flag belongs to the clicked box, while the tab has already moved to
    // intraday mode, so the two answers differ.
    auto r = tab.pickViewClicked(true, false); // hide the expiry curve
    EXPECT_FALSE(r.selected);
    EXPECT_TRUE(r.isEndOption) << "the expiry box's own day count";
    EXPECT_FALSE(r.isShowExpiry);
    EXPECT_FALSE(tab.isShowExpiry());
    EXPECT_FALSE(tab.isEndOption());

    // The refusal is reported through selected: it comes back true although false was asked for,
    // so the caller can leave the box ticked.
    r = tab.pickViewClicked(false, false); // the last curve cannot go
    EXPECT_TRUE(r.selected);
    EXPECT_FALSE(r.isEndOption);
    EXPECT_FALSE(r.isShowExpiry);
    EXPECT_TRUE(tab.showIntradayLine());

    r = tab.pickViewClicked(true, true);
    EXPECT_TRUE(r.isShowExpiry);
    r = tab.pickViewClicked(false, false); // hide the intraday curve: still expiry mode
    EXPECT_FALSE(r.selected);
    EXPECT_TRUE(tab.isShowExpiry());
    EXPECT_FALSE(tab.showIntradayLine());

    // Clearing brings both curves back and drops samples and break-evens, but keeps the parameters
    // of the last load.
    tab.cleanData();
    EXPECT_TRUE(tab.showExpiryLine() && tab.showIntradayLine());
    EXPECT_TRUE(tab.profitArr().isEmpty());
    EXPECT_TRUE(tab.expireBepPrices().isEmpty());
    EXPECT_EQ(tab.param().parentPrice, QStringLiteral("100")) << "the inputs stay";
}

TEST(OptProfitTabModel, BoxValuesFollowTheShownCurves)
{
    // No load is needed, since boxValues works from the sample passed in and from which curves are
    // shown.
    Tab tab;
    QVOptionProfitModel s;
    s.price = 101.234;
    s.dueProfit = -12.5;
    s.intradayProfit = 0;
    auto v = tab.boxValues(s, false);
    ASSERT_TRUE(v.expiry && v.intraday && v.price);
    EXPECT_EQ(v.expiry->text, QStringLiteral("-12.50"));
    EXPECT_EQ(v.expiry->tone, Tab::ValueTone::Fall);
    EXPECT_EQ(v.intraday->text, QStringLiteral("0.00"));
    EXPECT_EQ(v.intraday->tone, Tab::ValueTone::Stop);
    EXPECT_EQ(*v.price, QStringLiteral("101.23"));
    // The colour follows the number and not its text: 0.004 would be written as 0.00 but is still
    // a gain.
    EXPECT_EQ(Tab::profitValue(0.004).tone, Tab::ValueTone::Rise);
    // Not a number is neither greater nor less than 0, so it must end in the same branch as zero.
    EXPECT_EQ(Tab::profitValue(std::nan("")).tone, Tab::ValueTone::Stop) << "not a number: the zero colour";

    tab.pickViewClicked(false, false); // expiry alone: hovering leaves intraday and price alone
    v = tab.boxValues(s, false);
    EXPECT_TRUE(v.expiry);
    EXPECT_FALSE(v.intraday || v.price);
    v = tab.boxValues(s, true);
    EXPECT_TRUE(v.expiry && v.intraday && v.price) << "the default values fill every box";
    // The order matters: intraday has to be shown again before expiry is hidden, because hiding
    // the only curve left is refused.
    tab.pickViewClicked(false, true);
    tab.pickViewClicked(true, false); // intraday alone
    v = tab.boxValues(s, false);
    EXPECT_FALSE(v.expiry);
    // The price box goes with the intraday curve: it is filled while hovering here and was left
    // alone when only expiry was shown.
    EXPECT_TRUE(v.intraday && v.price);
}

TEST(OptProfitTabModel, DateTitlesCountWholeDaysFromToday)
{
    Tab tab;
    EXPECT_TRUE(tab.expiryTitle().isEmpty()) << "no date, no title";
    // 10 days to the end of December and 15 in January make the 25 in the title; the analysis date
    // equals today and gives 0.
    ASSERT_TRUE(tab.configDueDate(QDate(2027, 1, 15), kToday, kToday, {}, params(100), {row(true, 100, 3)}));
    EXPECT_EQ(tab.expiryTitle(), QStringLiteral("2027/01/15(25)"));
    EXPECT_EQ(tab.intradayTitle(), QStringLiteral("2026/12/21(0)"));
}

} // namespace optprofittabtest
