// The option calculator without widgets: its rows as built, a contract's terms from its name,
// the remaining-time text, the value fields' input filter, the pricing request's texts and
// results, and the contract list's filter by type and moneyness.
#include "analysis/model/options/QVOptionCaculatorRules.h"
#include "core/base/QVLocalized.h"

#include "proto/us_option.pb.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace qv::optcal;

QVOptionCaculatorModelPtr rowNamed(const QList<QVOptionCaculatorModelPtr>& rows, const QString& id)
{
    for (const auto& r : rows)
        if (r->itemID == id)
            return r;
    return nullptr;
}

TEST(OptionCalculatorRows, FormRowsInOrderWithTheirDefaults)
{
    const auto rows = caculatorRows();
    QStringList ids;
    for (const auto& r : rows)
        ids << r->itemID;
    EXPECT_EQ(ids, (QStringList{"parentCode", "optionCode", "stockPrice", "strickPrice", "optionType", "startDate",
                                "dueDate", "leftTime", "calType", "riskFreeRate", "volatility", "Risk-freeRate",
                                "caculate", "theoreticalPrice", "delta", "gamma", "theta", "vega", "rho"}));
    EXPECT_EQ(rowNamed(rows, kStockPrice)->leftBtnIcon, u"QVBmp_refresh");
    EXPECT_EQ(rowNamed(rows, kRiskFreeRate)->rightText, u"0.004");
    EXPECT_EQ(rowNamed(rows, kPricingModel)->rightText, u"Black-Scholes");
    EXPECT_EQ(rowNamed(rows, kCalType)->selectSwitchModel->ID, u"1");
    EXPECT_EQ(rowNamed(rows, kPricingModel)->selectSwitchModel->title, u"BAW");
    const auto vol = rowNamed(rows, kVolatility);
    ASSERT_EQ(vol->dropItems.size(), 3);
    EXPECT_EQ(vol->dropItems.at(0).itemID(), kVolImplied);
    EXPECT_EQ(vol->dropItems.at(2).itemID(), kVolCustom);
    EXPECT_EQ(vol->style, QVOptionCaculatorModel::Volatility);
}

TEST(OptionCalculatorRows, NewRowSwitchesAndLastValue)
{
    auto row = QVOptionCaculatorModel::modelWithStyle(1, QStringLiteral("x"), QStringLiteral("X"));
    EXPECT_EQ(row->leftWidth, 190);
    EXPECT_EQ(row->rightAligment, 2);
    EXPECT_TRUE(row->rightText.isEmpty());
    EXPECT_FALSE(row->selStockItem);

    // The first option becomes the selection even when another one is flagged.
    auto a = QVOptionCaculatorSwitchModel::caculatorSwitchModelWithID("1", "A", false);
    auto b = QVOptionCaculatorSwitchModel::caculatorSwitchModelWithID("2", "B", true);
    row->setSwitchModels({a, b});
    EXPECT_EQ(row->selectSwitchModel, a);
    row->setSwitchModels({});
    EXPECT_EQ(row->selectSwitchModel, a) << "an empty list keeps the selection";

    // A field never left reads its value, and keeps it from then on.
    row->rightText = QStringLiteral("12.5");
    EXPECT_EQ(row->lastRightText(), u"12.5");
    row->rightText = QStringLiteral("13");
    EXPECT_EQ(row->lastRightText(), u"12.5");
}

TEST(OptionCalculatorRules, ContractTermsNeedFourParts)
{
    const auto call = contractTerms(QStringLiteral("TSLA 270115 C 150"));
    ASSERT_TRUE(call);
    EXPECT_EQ(call->typeLetter, u"C");
    EXPECT_EQ(call->strike, u"150");
    EXPECT_EQ(contractTerms(QStringLiteral("TSLA 270115 P 90.50"))->typeLetter, u"P");
    // A name after the underlying's own name has four parts too, but no kind in the third.
    for (const char* bad : {"", "TSLA 270115 150.00C", "TSLA  270115 C 150", "A B C D E", "德奥拉 270115 购 150.00",
                            "TSLA 270115 150.00 Call"})
        EXPECT_FALSE(contractTerms(QString::fromUtf8(bad))) << bad;
}

TEST(OptionCalculatorRules, RemainingTimeTexts)
{
    const QDateTime start(QDate(2026, 12, 21), QTime(9, 30));
    struct Case {
        qint64 seconds;
        const char* text;
    };
    const Case cases[] = {
        {2 * 86400, "2天0时"},          {2 * 86400 + 300, "2天0时5分"}, {2 * 86400 + 3 * 3600, "2天3时0分"},
        {3 * 3600, "3时0分"},           {3 * 3600 + 60, "3时1分"},      {59, ""},
        {0, ""},                        {61, "1分"},
    };
    for (const Case& c : cases) {
        bool expired = true;
        EXPECT_EQ(leftTimeText(start, start.addSecs(c.seconds), &expired), QString::fromUtf8(c.text)) << c.seconds;
        EXPECT_FALSE(expired);
    }
    bool expired = false;
    EXPECT_EQ(leftTimeText(start, start.addSecs(-1), &expired), u"已到期");
    EXPECT_TRUE(expired);
    EXPECT_EQ(leftTimeText(start, std::nullopt, &expired), u"");
    EXPECT_FALSE(expired) << "no expiry: nothing to count, never expired";
}

TEST(OptionCalculatorRules, ExpiryTextsAreWallClockReadings)
{
    const auto expiry = parseBaseDate(QStringLiteral("2027/03/14 02:30"));
    ASSERT_TRUE(expiry) << "a time that a daylight-saving change skips in some zone is still a reading";
    EXPECT_EQ(expiry->toString(kBaseDateFormat), u"2027/03/14 02:30");
    EXPECT_EQ(leftTimeText(wallClock(QDate(2027, 3, 13), QTime(2, 30)), expiry), u"1天0时")
        << "a wall-clock day, whatever the machine's zone";
    for (const char* bad : {"", "2027/03/14", "2027-03-14 02:30", "2027/02/30 10:00", "2027/03/14 25:00", "soon"})
        EXPECT_FALSE(parseBaseDate(QString::fromLatin1(bad))) << bad;
    // The hosts' start: the Eastern stamp's moment shows the Eastern wall clock in Beijing time.
    const QDateTime stamp(QDate(2027, 3, 13), QTime(9, 45), QTimeZone("Asia/Hong_Kong"));
    EXPECT_EQ(easternReading(stamp.toUTC()).toString(kBaseDateFormat), u"2027/03/13 09:45");
    EXPECT_FALSE(easternReading(QDateTime()).isValid());
}

TEST(OptionCalculatorRules, InputFilter)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"12.34567", "12.3456"}, // a fifth decimal goes at once
        {"1.2.", "1.2"},         // a second point goes
        {"--1", "--"},           // a second minus goes (the last character)
        {"123456789", "12345678"}, // at most eight digits
        {"1234567.89", "1234567.8"}, // nine with a point
        {"-12345678.9", "-12345678."}, // ten with both
        {"12a3", "123"},
        {"-5", "5"},             // a single minus is filtered away
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filterInput(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
}

TEST(OptionCalculatorRules, PricingRequestTexts)
{
    PricingInputs in;
    in.underlyingPrice = QStringLiteral("251.3");
    in.expireDate = QDateTime(QDate(2027, 1, 15), QTime(16, 0));
    in.optionType = QStringLiteral("C");
    in.strikePrice = QStringLiteral("250.00");
    in.riskFreeRate = kDefaultRiskFreeRate;
    in.volatility = QStringLiteral("35.5");
    in.calcType = QStringLiteral("1");
    in.pricingModelType = QStringLiteral("1");
    in.optionCode = QStringLiteral("TSLA270115C250000");
    in.parentCode = QStringLiteral("TSLA");
    HqOptionPriceCalculateRequest r;
    fillPricingRequest(in, &r);
    EXPECT_EQ(r.vol(), "0.355000");
    EXPECT_EQ(r.expiredate(), "2027-01-15");
    EXPECT_EQ(r.riskfreerate(), "0.004");
    EXPECT_EQ(r.targettype(), "3");
    EXPECT_TRUE(r.steps().empty()) << "BAW carries no steps";
    EXPECT_EQ(r.optioncode(), "TSLA270115C250000");

    in.pricingModelType = QStringLiteral("2");
    in.volatility = QStringLiteral("abc");
    in.expireDate.reset();
    HqOptionPriceCalculateRequest tree;
    fillPricingRequest(in, &tree);
    EXPECT_EQ(tree.steps(), "500");
    EXPECT_EQ(tree.vol(), "0.000000");
    EXPECT_TRUE(tree.expiredate().empty());

    EXPECT_EQ(resultText("1.23456"), u"1.235");
    EXPECT_EQ(resultText(""), u"0.000");
    EXPECT_EQ(resultText("-0.0421"), u"-0.042");
    // A tiny negative figure (a far short leg's gamma or theta) rounds to a zero without a sign.
    for (const char* tiny : {"-0.0001", "-0.00049", "-1e-9", "-0"})
        EXPECT_EQ(resultText(tiny), u"0.000") << tiny;
    EXPECT_EQ(resultText("-0.0006"), u"-0.001");
}

// A figure the server could not work out reads "--", never a zero that looks like a result; text
// that is no number at all still shows 0.000.
TEST(OptionCalculatorRules, AFigureThatCannotBeWorkedOutReadsDashes)
{
    for (const char* none : {"nan", "-nan", "NaN", "inf", "-inf", " nan ", "1e40"})
        EXPECT_EQ(resultText(none), u"--") << none;
    EXPECT_EQ(resultText("abc"), u"0.000");
    EXPECT_EQ(resultText("0"), u"0.000");
}

TEST(OptionCalculatorRules, TheDividendYieldNoteNamesThePercentPriced)
{
    EXPECT_EQ(dividendYieldNote(QStringLiteral("0.60")), QVLocalizedString("股息率") + QStringLiteral(" 0.60%"));
    EXPECT_EQ(dividendYieldNote(QStringLiteral("0")), QVLocalizedString("股息率") + QStringLiteral(" 0.00%"));
    EXPECT_TRUE(dividendYieldNote(QString()).isEmpty()) << "a quote without one";
    EXPECT_TRUE(dividendYieldNote(QStringLiteral("--")).isEmpty());
}

UsOptionBaseLineVO line(const char* callCode, int callFlag, const char* putCode, int putFlag)
{
    UsOptionBaseLineVO l;
    l.mutable_call()->set_securitycode(callCode);
    l.mutable_call()->set_securityname(std::string(callCode) + "_name");
    l.mutable_call()->set_flaginout(callFlag);
    l.mutable_call()->set_datatype("20003");
    l.mutable_put()->set_securitycode(putCode);
    l.mutable_put()->set_flaginout(putFlag);
    l.mutable_put()->set_datatype("20003");
    return l;
}

QStringList codes(const QList<QVUsOptionModel>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.securityCode;
    return out;
}

TEST(OptionCalculatorRules, ContractListFilter)
{
    const QList<UsOptionBaseLineVO> lines = {line("C1", 1, "P1", 2), line("C2", 2, "", 1), line("C3", 1, "P3", 1)};
    EXPECT_EQ(codes(filtrateWithArray(lines, 0, 1, 1)), (QStringList{"C1", "C3"}));
    EXPECT_EQ(codes(filtrateWithArray(lines, 0, 1, 2)), (QStringList{"C2"}));
    EXPECT_EQ(codes(filtrateWithArray(lines, 0, 2, 0)), (QStringList{"P1", "P3"})) << "a put without code is left out";
    EXPECT_EQ(codes(filtrateWithArray(lines, 0, 2, 1)), (QStringList{"P3"}));
    EXPECT_TRUE(filtrateWithArray(lines, 0, 3, 0).isEmpty());
    EXPECT_TRUE(filtrateWithArray(lines, 0, 1, 7).isEmpty());
    const auto puts = filtrateWithArray(lines, 0, 2, 0);
    EXPECT_EQ(puts.first().callOrPutType, u"2");
    // Both sides: moneyness blanks a side of each row instead of dropping it.
    const auto both = filtrateWithArray(lines, 0, 0, 1);
    ASSERT_EQ(both.size(), 5);
    EXPECT_EQ(both.at(0).securityCode, u"C1") << "in the money: the call side stays";
    EXPECT_EQ(both.at(1).securityCode, QVUsOptionModel::kPlaceHolder) << "P1 is out of the money";
    EXPECT_EQ(filtrateWithArray(lines, 0, 0, 0).size(), 5);
}

} // namespace
