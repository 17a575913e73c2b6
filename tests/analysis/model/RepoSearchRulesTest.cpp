// The buyback search list's rules without widgets: both column tables, the cell texts with their
// "--" and "%" cases, the default ranges of each scope, the half-year limit, picked days turning
// into ranges, the history of companies and the preference it is stored in.
#include "analysis/model/buyback/QVRepoSearchRules.h"

#include <gtest/gtest.h>

namespace {

// The format is matched strictly, so a literal typed as 2024-05-20 gives an invalid date. Two
// invalid dates compare equal, so a mistyped expectation could pass without proving anything.
QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy/MM/dd")); }
// The third argument is the data type; the preference test expects this same "10000" back as the
// second half of a stored pair.
QVStockItem company(const char* code) { return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QStringLiteral("10000")); }

// Keeps the table's order, so comparing two results checks the sequence of the columns as well as
// which ones exist.
QStringList identifiers(const QList<QVRepoSearchRules::Column>& table)
{
    QStringList out;
    for (const auto& c : table)
        out.append(c.identifier);
    return out;
}

} // namespace

// The company list is derived from the market list by removing two identifiers, so a column added
// to or moved in one table must change in the other too.
TEST(RepoSearchRules, CompanyTableDropsCodeAndNameAndKeepsTheDateFirst)
{
    const auto& market = QVRepoSearchRules::defaultTableInfoes();
    const auto& stock = QVRepoSearchRules::stockTableInfoes();
    EXPECT_EQ(identifiers(market),
              QStringList({"buyBackDate", "shareCode", "shareName", "buyBackNum", "buyBackAmount", "buyBackHighestPrice",
                           "buyBackAvgPrice", "buyBackLowestPrice", "buyBackPercent", "buyBackTotalSharesPercent"}));
    QStringList expected = identifiers(market);
    expected.removeAll(QStringLiteral("shareCode"));
    expected.removeAll(QStringLiteral("shareName"));
    EXPECT_EQ(identifiers(stock), expected);
    // A tag is the position within the table itself and is renumbered after the two columns go:
    // buyBackNum stands at 3 in the market list but has tag 1 here.
    for (qsizetype i = 0; i < stock.size(); ++i)
        EXPECT_EQ(stock[i].tag, i);
    // Index 2 here and index 4 in the next line are the same column, buyBackAmount, shifted by the
    // two dropped columns.
    EXPECT_EQ(stock[2].width, 150); // the amount is wider in the company table
    EXPECT_EQ(market[4].width, 120);
    // The mask strips vertical flags, so the check holds whether or not the column also carries a
    // vertical alignment. AlignCenter combines both directions and is compared whole.
    EXPECT_EQ(market[1].alignment & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(market[0].alignment, Qt::AlignCenter);
    // Comparing addresses requires the selector to return a reference to the shared table; a copy
    // with equal contents would fail.
    EXPECT_EQ(&QVRepoSearchRules::tableInfoesForSelectType(1), &stock);
    EXPECT_EQ(&QVRepoSearchRules::tableInfoesForSelectType(0), &market);
}

// Each identifier is read from a filled and an untouched record. A missing date stays blank while
// the other known columns show "--", and an unknown identifier gives an empty text for both
// records.
TEST(RepoSearchRules, CellTexts)
{
    QVRepoModel full;
    full.setRepoDateShow(QStringLiteral("2024/05/20"));
    full.setSecurityCode(QStringLiteral("00700"));
    full.setStockName(QStringLiteral("Tech"));
    // Grouping must keep the fraction: 1234567.25 becomes 1,234,567.25, not a rounded whole
    // number.
    full.setRepoCount(QStringLiteral("1234567.25"));
    full.setRepoPrice(QStringLiteral("380000000"));
    full.setRepoHighestPrice(QStringLiteral("380.2"));
    full.setRepoAveragePrice(QStringLiteral("379.8"));
    full.setRepoLowestPrice(QStringLiteral("379.1"));
    // The two percentage columns differ: this one gains a sign, 4.12 to "4.12%", while the share
    // of total stock is expected as stored, "0.11".
    full.setRepoPercent(QStringLiteral("4.12"));
    full.setBuyBackTotalSharesPercent(QStringLiteral("0.11"));
    const QVRepoModel empty;
    struct Case {
        const char* id;
        const char* full;
        const char* empty;
    } cases[] = {
        {"buyBackDate", "2024/05/20", ""},           {"shareCode", "00700", "--"},
        {"shareName", "Tech", "--"},                 {"buyBackNum", "1,234,567.25", "--"},
        {"buyBackAmount", "380,000,000", "--"},      {"buyBackHighestPrice", "380.2", "--"},
        {"buyBackAvgPrice", "379.8", "--"},          {"buyBackLowestPrice", "379.1", "--"},
        {"buyBackPercent", "4.12%", "--"},           {"buyBackTotalSharesPercent", "0.11", "--"},
        {"somethingElse", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QVRepoSearchRules::cellText(full, QString::fromLatin1(c.id)), QString::fromUtf8(c.full)) << c.id;
        EXPECT_EQ(QVRepoSearchRules::cellText(empty, QString::fromLatin1(c.id)), QString::fromUtf8(c.empty)) << c.id;
    }
}

// The dates run newest first. The market range goes from the last entry to the first, while the
// company range takes just its end from the list and counts its start back from there.
TEST(RepoSearchRules, DefaultRangesOfBothScopes)
{
    const QStringList dates{"2024/05/20", "2024/05/17", "2024/05/16", "2024/05/15", "2024/05/14"};
    const auto market = QVRepoSearchRules::marketRange(dates);
    // Stops the test here when no range comes back, since the next lines dereference the optional.
    ASSERT_TRUE(market);
    EXPECT_EQ(market->first, day("2024/05/14"));
    EXPECT_EQ(market->second, day("2024/05/20"));
    const auto stock = QVRepoSearchRules::companyRange(dates);
    ASSERT_TRUE(stock);
    // The start is the day after the same date three years earlier, 2021/05/21 for 2024/05/20, and
    // lies far outside the five listed days.
    EXPECT_EQ(stock->first, day("2021/05/21"));
    EXPECT_EQ(stock->second, day("2024/05/20"));
    EXPECT_FALSE(QVRepoSearchRules::marketRange({}));
    EXPECT_FALSE(QVRepoSearchRules::companyRange({}));
    // A newest date in another format cannot be read and gives no range, the same result as an
    // empty list.
    EXPECT_FALSE(QVRepoSearchRules::companyRange({QStringLiteral("20.5.2024")}));
}

TEST(RepoSearchRules, HalfYearLimitAndPickedDays)
{
    // 10 January to 9 July holds five whole months and is allowed; one day later the sixth month
    // is complete and the limit is passed.
    EXPECT_FALSE(QVRepoSearchRules::exceedsHalfYear(day("2024/01/10"), day("2024/07/09")));
    EXPECT_TRUE(QVRepoSearchRules::exceedsHalfYear(day("2024/01/10"), day("2024/07/10")));
    EXPECT_TRUE(QVRepoSearchRules::exceedsHalfYear(day("2024/07/10"), day("2024/01/10"))); // either order
    // A month counts once the day number is reached again. 29 February falls short of 31, so the
    // result is 0 although both dates end their months.
    EXPECT_EQ(QVRepoSearchRules::wholeMonthsBetween(day("2024/01/31"), day("2024/02/29")), 0);

    const QDate s = day("2024/03/01"), e = day("2024/03/20");
    using P = QPair<QDate, QDate>;
    // The flag says whether the start (true) or the end (false) was picked. A start after the old
    // end collapses the range to that one day: 25 March against an end of 20 March gives 25 to 25.
    EXPECT_EQ(QVRepoSearchRules::rangeAfterPick(true, day("2024/03/25"), s, e), P(day("2024/03/25"), day("2024/03/25")));
    EXPECT_EQ(QVRepoSearchRules::rangeAfterPick(true, day("2024/03/05"), s, e), P(day("2024/03/05"), e));
    // The mirror case: an end before the old start pulls the start along, so the range cannot run
    // backwards.
    EXPECT_EQ(QVRepoSearchRules::rangeAfterPick(false, day("2024/02/25"), s, e), P(day("2024/02/25"), day("2024/02/25")));
    EXPECT_EQ(QVRepoSearchRules::rangeAfterPick(false, day("2024/03/10"), s, e), P(s, day("2024/03/10")));
}

// putFirstInHistory edits the list in place and returns whether it changed anything, which is
// false for a company that already leads.
TEST(RepoSearchRules, HistoryKeepsEightDistinctCompaniesNewestFirst)
{
    QList<QVStockItem> history;
    EXPECT_TRUE(QVRepoSearchRules::putFirstInHistory(history, company("00001")));
    EXPECT_FALSE(QVRepoSearchRules::putFirstInHistory(history, company("00001"))); // already first
    EXPECT_EQ(history.size(), 1);
    for (const char* c : {"00002", "00003", "00004", "00005", "00006", "00007", "00008"})
        QVRepoSearchRules::putFirstInHistory(history, company(c));
    ASSERT_EQ(history.size(), 8);
    EXPECT_TRUE(QVRepoSearchRules::putFirstInHistory(history, company("00004"))); // moves to the front
    EXPECT_EQ(history.first().securityCode(), QStringLiteral("00004"));
    EXPECT_EQ(history.size(), 8);
    // The order before this call is 4, 8, 7, 6, 5, 3, 2, 1. Adding 9 pushes out 1, so 2 becomes
    // the last; moving 4 earlier did not cost an entry.
    QVRepoSearchRules::putFirstInHistory(history, company("00009")); // the ninth drops the oldest
    ASSERT_EQ(history.size(), 8);
    EXPECT_EQ(history.first().securityCode(), QStringLiteral("00009"));
    EXPECT_EQ(history.last().securityCode(), QStringLiteral("00002"));
}

TEST(RepoSearchRules, PreferenceRoundTripsAndToleratesJunk)
{
    const QList<QVStockItem> history{company("00700"), company("00005")};
    // Selection and history travel in one map, and both readers below take that whole map and pick
    // out their own part.
    const QVariantMap stored = QVRepoSearchRules::preferenceDictionary(
        QVStockItem::itemWithCode(QStringLiteral("kOptionalStock"), QString(), QString()), history);
    const auto selection = QVRepoSearchRules::storedSelection(stored);
    EXPECT_EQ(selection.first, QStringLiteral("kOptionalStock"));
    EXPECT_EQ(selection.second, QString(""));
    const auto back = QVRepoSearchRules::storedHistory(stored);
    ASSERT_EQ(back.size(), 2);
    // Reading back gives pairs of code and data type rather than stock items.
    EXPECT_EQ(back[0], qMakePair(QStringLiteral("00700"), QStringLiteral("10000")));

    // A file edited by hand or written by an older build: wrong types give empty selections.
    const QVariantMap junk{{"kSelectItemKey", 5},
                           {"kHistoryPreferenceKey", QVariantList{QVariantMap{{"code", 7}}, QString("x"),
                                                                  QVariantMap{{"code", "00388"}}}}};
    EXPECT_TRUE(QVRepoSearchRules::storedSelection(junk).first.isEmpty());
    const auto kept = QVRepoSearchRules::storedHistory(junk);
    // Of the three entries the first has a number as its code and the second is not a map, so both
    // are skipped. The third has no data type and is still kept: a code in text form is enough.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].first, QStringLiteral("00388"));
    // An invalid variant, as when nothing was stored, reads as an empty history.
    EXPECT_TRUE(QVRepoSearchRules::storedHistory(QVariant()).isEmpty());
}

// A bare code yields both suffix spellings, upper case first. A code that already has a suffix is
// returned alone in its own spelling, with no second variant added.
TEST(RepoSearchRules, ChartLookupCodes)
{
    EXPECT_EQ(QVRepoSearchRules::chartLookupCodes(QStringLiteral("00700")), QStringList({"00700.HK", "00700.hk"}));
    EXPECT_EQ(QVRepoSearchRules::chartLookupCodes(QStringLiteral("00700.HK")), QStringList({"00700.HK"}));
    EXPECT_EQ(QVRepoSearchRules::chartLookupCodes(QStringLiteral("00700.hk")), QStringList({"00700.hk"}));
}
