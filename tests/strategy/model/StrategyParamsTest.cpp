// The screening parameters of request 10050 built from condition models, and the three shared
// tests of keys and decimal texts.
#include "proto/screener.pb.h"
#include "tests/strategy/model/StrategySupport.h"

#include <gtest/gtest.h>

using namespace strategytest;

namespace {
// Blank values are kept, so a test can tell whether the encoder dropped an empty choice or sent
// it.
QStringList valuesOf(const PickerConditionParam& p)
{
    QStringList out;
    for (const auto& v : p.value())
        out << QString::fromStdString(v);
    return out;
}
QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

TEST(StrategyParams, EachFamilyEncodesItsCondition)
{
    installBoards();
    // The blank entry between the codes must not reach the request: four strings go in and three
    // are expected in params[2].
    QVStrategyShareInfo::setWatchlistCodesProvider([] { return QStringList{"00700.HK", "", "AAPL", "600519.SH"}; });
    auto listing = ranged(0, "listingDate", QStringLiteral("2020/01/02"), QString());
    auto badListing = ranged(0, "listingDate", QStringLiteral("soon"), QString());
    auto watch = chosen(0, "selectRange", {QStringLiteral("1")});
    auto watchNone = chosen(0, "selectRange", {});
    auto exchange = chosen(2, "exchangeCode", {QStringLiteral("NYSE"), QStringLiteral("AMEX"), QString()});
    auto industry = chosen(0, "industryCode", {QString(), QStringLiteral("BK1002")});
    // Boll is set up with its item, its first sub-item and, in tempStr, the cycle. The three end
    // up in techparam, value and cyctype.
    auto boll = chosen(0, "boll", {QStringLiteral("20")});
    boll->setSelectSecondArr({itemOf(rowOf(0, QStringLiteral("boll")), QStringLiteral("20")).subMenuItems().first()});
    boll->setTempStr(QStringLiteral("3"));
    auto ma = chosen(0, "ma", {QStringLiteral("mua")});
    ma->setTempStr(QStringLiteral("2"));
    auto cap = ranged(0, "totalMarketCap", QStringLiteral(" 10 "), QString());
    auto pe = ranged(0, "PE", QStringLiteral("5"), QStringLiteral("15"));

    const auto params = QVStrategyShareInfo::getStockRequestParamsWithConditions(
        {listing, badListing, watch, watchNone, exchange, industry, boll, ma, cap, pe});
    // Ten conditions give nine parameters in input order. Since watchNone is dropped, exchange
    // lands at index 3 and everything after it is one place lower than in the input.
    ASSERT_EQ(params.size(), 9); // the watchlist range without a choice is left out

    EXPECT_EQ(params[0].key(), "listingDate");
    EXPECT_EQ(params[0].pickfieldtype(), "6");
    EXPECT_EQ(params[0].minval(), "20200102");
    EXPECT_TRUE(params[0].maxval().empty());
    // A date that cannot be read does not remove the condition: soon leaves an empty minimum,
    // while the parameter and its field type are still sent.
    EXPECT_TRUE(params[1].minval().empty());
    EXPECT_EQ(params[1].pickfieldtype(), "6");

    EXPECT_TRUE(params[2].pickfieldtype().empty());
    EXPECT_EQ(valuesOf(params[2]), (QStringList{"00700.HK", "AAPL", "600519.SH"}));

    EXPECT_EQ(params[3].pickfieldtype(), "1");
    // Exchange ids are translated, NYSE to 2 and AMEX to 3. The empty choice stays in the list as
    // an empty value, unlike the industry case below, where it is removed.
    EXPECT_EQ(valuesOf(params[3]), (QStringList{"2", "3", ""}));

    EXPECT_EQ(params[4].pickfieldtype(), "2");
    EXPECT_EQ(valuesOf(params[4]), QStringList{"BK1002"});

    EXPECT_EQ(params[5].pickfieldtype(), "1");
    EXPECT_EQ(params[5].cyctype(), "3");
    // For boll the value is the id of the band, while the chosen item 20 travels in techparam. For
    // ma the chosen id itself is the value.
    EXPECT_EQ(valuesOf(params[5]), QStringList{"cau"});
    EXPECT_EQ(params[5].techparam(), "20");
    EXPECT_EQ(valuesOf(params[6]), QStringList{"mua"});
    EXPECT_EQ(params[6].cyctype(), "2");

    // Ranges go as typed; the unit travels beside them.
    EXPECT_EQ(params[7].pickfieldtype(), "6");
    // The text is neither trimmed nor multiplied by the unit. Saved plans work differently: there
    // the bound is scaled before it is stored.
    EXPECT_EQ(params[7].minval(), " 10 ");
    EXPECT_TRUE(params[7].maxval().empty());
    EXPECT_EQ(params[7].unitval(), "100000000");
    EXPECT_TRUE(params[8].unitval().empty());
    EXPECT_EQ(params[8].maxval(), "15");

    // An empty watchlist still restricts (to nothing).
    QVStrategyShareInfo::setWatchlistCodesProvider([] { return QStringList(); });
    const auto empty = QVStrategyShareInfo::getStockRequestParamsWithConditions({watch});
    // No choice and an empty watchlist must stay distinct. The first sends no parameter and so
    // does not restrict; the second sends a parameter with zero values.
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(empty[0].value_size(), 0);
    EXPECT_TRUE(QVStrategyShareInfo::getStockRequestParamsWithConditions({}).isEmpty());
    // The provider outlives the test because it is set through a static call, so it is cleared
    // here along with the boards.
    QVStrategyShareInfo::setWatchlistCodesProvider({});
    qv::SecurityServices::resetForTesting();
}

TEST(StrategyParams, RequestCarriesMarketSortAndLanguage)
{
    // Market 5 shows the fallback: an unlisted market gets the letter A, the same as market 1.
    const std::pair<uint, const char*> markets[] = {{0, "K"}, {1, "A"}, {2, "P"}, {5, "A"}};
    for (const auto& [market, letter] : markets) {
        const StockPickerQueryListRequest r = QVStrategyShareInfo::stockPickerRequest(market, {});
        EXPECT_EQ(r.exchangetype(), letter);
        EXPECT_EQ(r.orderby(), "highAndLowLimited");
        EXPECT_EQ(r.order(), "DESC");
        EXPECT_FALSE(r.lang().empty());
        // The builder leaves offset and limit empty, so the request sets no paging by itself.
        EXPECT_TRUE(r.offset().empty() && r.limit().empty());
    }
    // An explicit sort key and direction replace the defaults checked above.
    const auto sorted = QVStrategyShareInfo::stockPickerRequest(0, {ranged(0, "PE", "1", "")}, QStringLiteral("PE"),
                                                               QStringLiteral("ASC"));
    EXPECT_EQ(qs(sorted.orderby()), u"PE");
    EXPECT_EQ(sorted.condition_size(), 1);
}

TEST(StrategyParams, KeyTestsAndTrimming)
{
    EXPECT_TRUE(QVStrategyShareInfo::isCommonCondition(QStringLiteral("ma")));
    EXPECT_TRUE(QVStrategyShareInfo::isCommonCondition(QStringLiteral("PE")));
    for (const char* key : {"exchangeCode", "indexCode", "industryCode", "conceptCode"})
        EXPECT_FALSE(QVStrategyShareInfo::isCommonCondition(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(QVStrategyShareInfo::isTechniqueCondition(QStringLiteral("kdj")));
    // The match is case-sensitive: the id is lower case, so MA is not a technical condition.
    EXPECT_FALSE(QVStrategyShareInfo::isTechniqueCondition(QStringLiteral("MA")));
    // Zeros are removed only behind a decimal point, then a bare point goes too: 3.000 becomes 3
    // and 100. becomes 100. Stripping without looking for the point would turn 250 into 25.
    const std::pair<const char*, const char*> trims[] = {{"12.50", "12.5"}, {"3.000", "3"}, {"0.10", "0.1"}, {"1.05", "1.05"},
                                                         {"250", "250"},    {"7.0", "7"},   {"10", "10"},    {"0", "0"},
                                                         {"", ""},          {"100.", "100"}};
    for (const auto& [in, out] : trims)
        EXPECT_EQ(QVStrategyShareInfo::handleAfDotZeroStringWithString(QString::fromLatin1(in)), QLatin1String(out)) << in;
}
