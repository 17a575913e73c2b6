// The volatility analysis page's rules without widgets: the history of chosen underlyings (a held
// one swaps with the first, a ninth drops the eighth), its stored form and what a damaged stored
// value gives, the expiry list of an option-chain frame, and the term-structure strike list with
// its separator between two adjacent default strikes.
#include "analysis/model/volatility/QVVolAnalyzePageModel.h"
#include "proto/us_option.pb.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using namespace qv::volanalyze;

namespace volpagetest {

// The name differs from the code, so a round trip that mixed up the two fields would be noticed.
QVStockItem us(const QString& code)
{
    return QVStockItem::itemWithCode(code, code + QStringLiteral(" Inc"), QStringLiteral("20000"));
}

// Reduces a history to its codes, so order and length can be compared in one check.
QStringList codes(const QList<QVStockItem>& items)
{
    QStringList out;
    for (const QVStockItem& i : items)
        out << i.securityCode();
    return out;
}

// Fills the two lists an answer carries: every strike on offer, and the default strikes, each as a
// structure entry with nothing but its strike set. Texts go in as given, unsorted and unformatted,
// since ordering and decimals are what the code under test has to supply.
HqUsoptionVolatilityStructureResponse strikes(const QStringList& all, const QStringList& defaults)
{
    HqUsoptionVolatilityStructureResponse a;
    for (const QString& s : all)
        a.add_strikepricelist(s.toStdString());
    for (const QString& s : defaults)
        a.add_volatilitystructurelist()->set_strikeprice(s.toStdString());
    return a;
}

} // namespace volpagetest

using namespace volpagetest;

TEST(VolAnalyzePageRules, HistoryOrder)
{
    // The newest choice stands first.
    QList<QVStockItem> h;
    addToHistory(h, us(QStringLiteral("A")));
    addToHistory(h, us(QStringLiteral("A")));
    EXPECT_EQ(codes(h), QStringList{QStringLiteral("A")}) << "one entry: choosing it again changes nothing";
    for (const char* c : {"B", "C"})
        addToHistory(h, us(QString::fromLatin1(c)));
    EXPECT_EQ(codes(h), (QStringList{"C", "B", "A"}));
    addToHistory(h, us(QStringLiteral("A")));
    // From C, B, A the swap gives A, B, C. Moving A to the front and shifting the rest would give
    // A, C, B instead.
    EXPECT_EQ(codes(h), (QStringList{"A", "B", "C"})) << "the third swaps with the first";
    for (const char* c : {"D", "E", "F", "G", "H"})
        addToHistory(h, us(QString::fromLatin1(c)));
    EXPECT_EQ(h.size(), 8);
    addToHistory(h, us(QStringLiteral("I")));
    // Before this the list was H, G, F, E, D, A, B, C. A new code goes in front, and the last
    // entry makes room to keep eight.
    EXPECT_EQ(codes(h), (QStringList{"I", "H", "G", "F", "E", "D", "A", "B"})) << "the eighth entry (C) is dropped";
}

TEST(VolAnalyzePageRules, StoredHistoryRoundTripAndDamagedEntries)
{
    const QList<QVStockItem> h = {us(QStringLiteral("TSLA")), us(QStringLiteral("NVDA"))};
    const QVariantList stored = historyToPreference(h);
    ASSERT_EQ(stored.size(), 2);
    const QVariantMap first = stored[0].toMap();
    // The key names are spelled out because they are the stored form: renaming one would make
    // histories already saved unreadable.
    EXPECT_EQ(first.value(QStringLiteral("kStockItemCodeKey")), QStringLiteral("TSLA"));
    EXPECT_EQ(first.value(QStringLiteral("kStockItemNameKey")), QStringLiteral("TSLA Inc"));
    EXPECT_EQ(first.value(QStringLiteral("kStockItemDataTypeKey")), QStringLiteral("20000"));
    EXPECT_EQ(codes(historyFromPreference(stored)), (QStringList{"TSLA", "NVDA"}));

    QVariantList damaged = stored;
    // All three go in at index 1, so the damaged entries lie between TSLA and NVDA. Finding NVDA
    // afterwards shows that reading goes on past a bad entry.
    damaged.insert(1, QStringLiteral("not a dictionary"));
    // A number as the code is not turned into the text 42; the entry is skipped.
    damaged.insert(1, QVariantMap{{QStringLiteral("kStockItemCodeKey"), 42}});
    damaged.insert(1, QVariantMap{{QStringLiteral("kStockItemNameKey"), QStringLiteral("no code")}});
    EXPECT_EQ(codes(historyFromPreference(damaged)), (QStringList{"TSLA", "NVDA"}))
        << "entries without a usable code are skipped";
    // A stored value that is not a list, or is absent, gives an empty history.
    EXPECT_TRUE(historyFromPreference(QStringLiteral("TSLA")).isEmpty());
    EXPECT_TRUE(historyFromPreference(QVariant()).isEmpty());
}

TEST(VolAnalyzePageRules, ExpiryListFromTheChainFrame)
{
    UsOptionChainBaseFrameVOV2 frame;
    EXPECT_TRUE(expireDatesFromFrame(frame).isEmpty());
    frame.add_expiredatelist()->set_expiredate("2026-12-24");
    auto one = expireDatesFromFrame(frame);
    ASSERT_EQ(one.size(), 1);
    // A single expiry is selected even though there is no second one, which is the one selected in
    // the longer list below.
    EXPECT_TRUE(one[0]->selected);
    EXPECT_EQ(one[0]->leftDays, 0) << "no days-left list";
    frame.add_expiredatelist()->set_expiredate("2026-12-31");
    frame.add_expiredatelist()->set_expiredate("2027-01-15");
    // Two day counts for three expiries. They are matched by position, so the second expiry gets
    // 13 and the third, having none, gets 0.
    frame.add_remaindayslist(6);
    frame.add_remaindayslist(13);
    const auto three = expireDatesFromFrame(frame);
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[1]->expireDate, u"2026-12-31");
    EXPECT_EQ(three[1]->leftDays, 13);
    EXPECT_EQ(three[2]->leftDays, 0);
    EXPECT_TRUE(three[1]->selected);
    EXPECT_FALSE(three[2]->selected);
    // Not being selected does not disable an expiry.
    EXPECT_TRUE(three[2]->enable);
}

TEST(VolAnalyzePageRules, StrikeListAndItsSeparator)
{
    auto adjacent = strikeListFromAnswer(strikes({"155", "150", "152.5"}, {"152.5", "155"}));
    ASSERT_TRUE(adjacent);
    // The strikes are sorted and given two decimals first; only then are 152.50 and 155.00
    // neighbours, which they are not in the order received. The empty text between them is the
    // separator.
    EXPECT_EQ(adjacent->prices, (QStringList{"150.00", "152.50", QString(), "155.00"}));
    EXPECT_EQ(adjacent->selected, (QStringList{"152.50", "155.00"}));
    // The index of the upper default strike, counted with the separator at index 2 included.
    EXPECT_EQ(adjacent->priceIdx, 3);

    auto apart = strikeListFromAnswer(strikes({"150", "152.5", "155"}, {"150", "155"}));
    ASSERT_TRUE(apart);
    // 152.50 lies between the two defaults, so they are not adjacent.
    EXPECT_EQ(apart->prices, (QStringList{"150.00", "152.50", "155.00"}));
    EXPECT_EQ(apart->priceIdx, -1) << "no separator";

    // Sorted by value, not by text.
    auto numeric = strikeListFromAnswer(strikes({"95", "100", "1000"}, {"95", "100"}));
    ASSERT_TRUE(numeric);
    // Sorted as text the order would be 100, 1000, 95, which would part the two defaults and leave
    // no separator.
    EXPECT_EQ(numeric->prices, (QStringList{"95.00", QString(), "100.00", "1000.00"}));

    EXPECT_FALSE(strikeListFromAnswer(strikes({"150", "155"}, {"150"}))) << "not exactly two defaults";
    EXPECT_FALSE(strikeListFromAnswer(strikes({}, {"150", "155"}))) << "no strikes";
    // Two defaults are given, as required, but neither occurs among the strikes, so there is no
    // list at all rather than one with nothing selected.
    EXPECT_FALSE(strikeListFromAnswer(strikes({"150", "155"}, {"151", "156"}))) << "no default among the strikes";
}
