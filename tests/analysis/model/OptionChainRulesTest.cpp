// The option chain's small models and its strike rules: legs made on first read, strike-count
// copies, the flat strike row's blanking, and the moneyness filter and strike window as a table.
#include "models/analysis/options/QVOptionChainModels.h"
#include "models/analysis/options/QVOptionChainRules.h"

#include <gtest/gtest.h>

using namespace QVOptionChainRules;

namespace {

// Builds one row per strike, in the order given, with a call and a put contract on it. The strike
// goes on the row as well as on both contracts, and the codes carry side and strike, so 9 gives
// XC9 and XP9, the codes that the detail test expects.
Rows chainRowsOf(const QList<double>& strikes)
{
    Rows rows;
    for (double k : strikes) {
        auto row = std::make_shared<QVOptionsTModel>();
        row->strikePrice = QString::number(k);
        for (bool call : {true, false}) {
            auto s = std::make_shared<QVStockModel>();
            s->setSecurityCode(QStringLiteral("X%1%2").arg(call ? QStringLiteral("C") : QStringLiteral("P")).arg(k));
            s->setStrikePrice(QString::number(k));
            s->setIsCall(call);
            (call ? row->callModel() : row->putModel())->stockModel = s;
        }
        rows << row;
    }
    return rows;
}

// Reads the strikes back as numbers in row order, so a reversed window fails the comparison just
// as a wrong selection does.
QList<double> strikesOf(const Rows& rows)
{
    QList<double> out;
    for (const auto& r : rows)
        out << r->strikePrice.toDouble();
    return out;
}

} // namespace

TEST(OptionChainModels, LegsCountsAndFlatRows)
{
    QVOptionsTModel row;
    // The second read must return the same leg. chainRowsOf depends on this: it sets stockModel
    // through callModel() and putModel(), and a fresh leg on each read would lose the contract.
    const auto put = row.putModel();
    EXPECT_EQ(row.putModel(), put);
    EXPECT_FALSE(put->stockModel);
    EXPECT_NE(row.callModel(), put);

    QVOptionsStrikeCountModel a = QVOptionsStrikeCountModel::modelWithTitle(QStringLiteral("8"),
                                                                            QVOptionsStrikeCountModel::kStrikeCountId8, 8);
    // The copy must own its values: raising a.count to 16 leaves the copy at 8.
    const QVOptionsStrikeCountModel copy = a;
    a.count = 16;
    EXPECT_EQ(copy.count, 8);
    EXPECT_EQ(copy.countId, QVOptionsStrikeCountModel::kStrikeCountId8);
    EXPECT_EQ(QVOptionsStrikeCountModel::modelWithTitle(QStringLiteral("all"), QVOptionsStrikeCountModel::kStrikeCountIdAll).count, 0);

    QVUsOptionModel flat;
    EXPECT_TRUE(flat.enable);
    // Values are set by field name, and an unknown name such as noSuchField must be passed over
    // without disturbing the others.
    flat.setValuesForKeysWithDictionary({{QStringLiteral("strikePrice"), QStringLiteral("190")},
                                         {QStringLiteral("lastPrice"), QStringLiteral("3.2")},
                                         {QStringLiteral("putLastPrice"), QStringLiteral("4.1")},
                                         {QStringLiteral("putFlagInOut"), 1},
                                         {QStringLiteral("canSelect"), true},
                                         {QStringLiteral("selected"), true},
                                         {QStringLiteral("noSuchField"), QStringLiteral("x")}});
    EXPECT_EQ(flat.lastPrice, QStringLiteral("3.2"));
    EXPECT_EQ(flat.putFlagInOut, 1);
    // Blanks the unprefixed quote fields, including ones never filled such as timeValue, and
    // clears canSelect. The strike, the put fields, selected and enable must survive.
    flat.cleanWithinPriceData();
    EXPECT_FALSE(flat.canSelect);
    EXPECT_EQ(flat.lastPrice, QVUsOptionModel::kPlaceHolder);
    EXPECT_EQ(flat.callOrPutType, QVUsOptionModel::kPlaceHolder);
    EXPECT_EQ(flat.timeValue, QVUsOptionModel::kPlaceHolder);
    EXPECT_EQ(flat.strikePrice, QStringLiteral("190"));
    EXPECT_EQ(flat.putLastPrice, QStringLiteral("4.1"));
    EXPECT_TRUE(flat.selected);
    EXPECT_TRUE(flat.enable);
    // Does the same for the put-prefixed half, so the two sides can be blanked independently.
    flat.cleanOutsidePriceData();
    EXPECT_EQ(flat.putTimeValue, QVUsOptionModel::kPlaceHolder);
    EXPECT_EQ(flat.putSecurityCode, QVUsOptionModel::kPlaceHolder);
    EXPECT_FALSE(flat.putCanSelect);
    EXPECT_EQ(flat.callTexts().size(), 25);
    EXPECT_EQ(flat.putTexts().size(), 24);
}

TEST(OptionChainRules, MoneynessFilterAndStrikeWindow)
{
    const Rows rows = chainRowsOf({8, 9, 10, 11, 12});
    using C = QVOptionsStrikeCountModel;
    const C all(QStringLiteral("all"), C::kStrikeCountIdAll, 0);
    const auto custom = [](qint64 n) { return C(QStringLiteral("n"), C::kStrikeCountIdCus, n); };
    // separate is an index into the whole chain, while defaultRow is an index into the shown rows;
    // nullopt means no row is preselected. With price 10 and a count of 4, strike 11 is row 3 of
    // the chain but row 2 of the window {9, 10, 11, 12}. Half the count, rounded down, goes below
    // the price, so a count of 3 gives one strike below and two above. A window running past an
    // end is shifted back: at 11.5 a count of 4 would start at 10, but starts at 9 to stay full.
    const struct {
        const char* last;
        quint64 listType, side, money;
        std::optional<C> count;
        qint64 separate;
        QList<double> shown;
        std::optional<qint64> defaultRow;
    } cases[] = {
        {"10", 1, 0, 0, custom(4), 3, {9, 10, 11, 12}, 2},
        {"10", 1, 0, 0, custom(3), 3, {10, 11, 12}, 1},
        {"10", 1, 0, 0, custom(5), 3, {8, 9, 10, 11, 12}, 3},
        {"10", 1, 0, 0, custom(9), 3, {8, 9, 10, 11, 12}, 3},
        {"10", 1, 0, 0, custom(1), 3, {11}, std::nullopt}, // H = 0: the first strike above the price
        {"11.5", 1, 0, 0, custom(4), 4, {9, 10, 11, 12}, 3},
        {"8.5", 1, 0, 0, custom(4), 1, {8, 9, 10, 11}, 1},
        {"20", 1, 0, 0, custom(2), kNotFound, {12, 11}, std::nullopt}, // above every strike: from the top down
        {"5", 1, 0, 0, custom(2), kNotFound, {8, 9}, std::nullopt},
        {"abc", 1, 0, 0, custom(2), kNotFound, {8, 9}, std::nullopt}, // an unreadable price reads as 0
        {"10", 1, 1, 1, custom(2), 3, {9, 10}, 1},                     // calls in the money: the last ones
        {"10", 1, 1, 2, custom(1), 3, {11}, 0},                        // calls out of the money: the first
        {"10", 1, 2, 1, all, 3, {11, 12}, 0},                          // the put at 10 is out of the money
        {"10", 1, 2, 2, custom(2), 3, {9, 10}, 1},                     // puts out of the money: the last ones
        {"10", 0, 0, 0, custom(2), 3, {8, 9, 10, 11, 12}, 3},          // tag mode: no window
        {"10", 1, 0, 0, all, 3, {8, 9, 10, 11, 12}, 3},
        {"10", 1, 0, 0, std::nullopt, 3, {8, 9, 10, 11, 12}, 3},
        {"10", 1, 0, 1, custom(2), 3, {10, 11}, 1},                    // one moneyness, both sides: no filter
    };
    for (const auto& c : cases) {
        Conditions cond;
        cond.lastPrice = QString::fromLatin1(c.last);
        cond.listType = c.listType;
        cond.callOrPutType = c.side;
        cond.priceType = c.money;
        cond.countModel = c.count;
        const Rows shown = strikeWindow(rows, cond);
        // The label shows -1 when no count model is set, which keeps that case apart from "all",
        // whose count is 0.
        const std::string what = std::string(c.last) + " side " + std::to_string(c.side) + " money " +
                                 std::to_string(c.money) + " count " + std::to_string(c.count ? c.count->count : -1);
        // The result is the first strike above the price, but only if another strike lies below
        // it. At price 5 the first strike is already above, so the answer is kNotFound, as it is
        // at 20 where none is above.
        EXPECT_EQ(separateIndex(rows, cond.lastPrice), c.separate) << what;
        EXPECT_EQ(strikesOf(shown), c.shown) << what;
        EXPECT_EQ(defaultSelectRow(shown, cond), c.defaultRow) << what;
    }
    EXPECT_TRUE(strikeWindow({}, Conditions{}).isEmpty());
}

TEST(OptionChainRules, DetailCodesAndShownLegs)
{
    const Rows rows = chainRowsOf({9, 10, 11});
    Conditions cond;
    cond.lastPrice = QStringLiteral("10");
    // With one side chosen, a row gives that side's code whatever the moneyness: the put at 11 is
    // in the money at price 10, yet XP11 is returned for side 2, money 2. Dropping such rows is
    // left to strikeWindow. With both sides, moneyness picks one leg per row.
    const struct {
        quint64 side, money;
        QStringList codes; // of the rows 9, 10, 11
    } cases[] = {
        {0, 0, {"XC9,XP9", "XC10,XP10", "XC11,XP11"}},
        {1, 0, {"XC9", "XC10", "XC11"}},
        {2, 2, {"XP9", "XP10", "XP11"}},
        {0, 1, {"XC9", "XC10", "XP11"}}, // the side in the money
        {0, 2, {"XP9", "XP10", "XC11"}}, // the side out of the money
    };
    for (const auto& c : cases) {
        cond.callOrPutType = c.side;
        cond.priceType = c.money;
        QStringList got;
        for (const auto& r : rows)
            got << detailCodesOfRow(*r, cond);
        EXPECT_EQ(got, c.codes) << c.side << " " << c.money;
    }
    // The loop leaves its last case in cond, so both fields are set again here. Row 1 has its
    // strike equal to the price, a tie that puts the call in the money and the put out of it.
    cond.callOrPutType = 0;
    cond.priceType = 1;
    EXPECT_TRUE(isCellNeedShowText(*rows[1]->callModel(), cond));
    EXPECT_FALSE(isCellNeedShowText(*rows[1]->putModel(), cond));
    cond.priceType = 0;
    EXPECT_TRUE(isCellNeedShowText(*rows[1]->putModel(), cond));
    // A side without a contract counts as a put: in the money when its strike (0) is above the price.
    QVOptionsModel empty;
    // Strike 0 is not above 10 but is above -1. Treated as a call, the empty leg would give the
    // opposite answer in both checks.
    EXPECT_FALSE(isPriceIn(empty, QStringLiteral("10")));
    EXPECT_TRUE(isPriceIn(empty, QStringLiteral("-1")));
}
