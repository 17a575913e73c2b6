// The list sort helper without any widget: quote rows by column key, deal statistics, ADR pairs,
// key triples, and the comparisons being strict weak orderings that std::sort can rely on.
#include "core/base/QVLocalized.h"
#include "data/security/QVStockModel.h"
#include "ui/grid/QVSortDescriptor.h"
#include "data/sort/QVSortMethod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using qv::MapSortRow;

namespace {

// A row with one value under key; "<none>" leaves the property out altogether.
MapSortRow rowWith(const QString& key, const QVariant& value)
{
    // The type is checked first so that an invalid QVariant is not mistaken for the marker. It
    // falls through to the row below and gives a property that is present but has no value, a
    // different case from a row that lacks the property.
    if (value.metaType().id() == QMetaType::QString && value.toString() == QLatin1String("<none>"))
        return MapSortRow({});
    return MapSortRow({{key, value}});
}

std::shared_ptr<QVStockModel> quote(const QString& code, const QString& volume, qint64 market = 0)
{
    // Volume goes in as text, so a caller can pass "--" as well as a number. With market left at 0
    // the volume is compared as given, which the list sort further down relies on for A, B and C.
    auto m = std::make_shared<QVStockModel>();
    m->setValueForKey(code, QStringLiteral("securityCode"));
    m->setVolume(volume);
    m->setMarketType(market);
    return m;
}

// A market-list row that wraps a snapshot and has no quote values of its own.
class BlinkRow : public QVSortRow {
public:
    // The row keeps a reference and no copy, so the model must outlive it. The tests hold the
    // model in a shared_ptr for as long as the row is used.
    explicit BlinkRow(const QVStockModel& m) : m_model(m) {}
    // Answering nullopt for every key makes the source of a result visible: when two such rows
    // compare as different, the difference can only have come from the wrapped models.
    std::optional<QVariant> sortValueForKey(const QString&) const override { return std::nullopt; }
    const QVStockModel* sortQuoteModel() const override { return &m_model; }
    bool sortWrapsQuoteModel() const override { return true; }

private:
    const QVStockModel& m_model;
};

} // namespace

// Each case runs in both directions on the same two rows. The descending result is written out
// instead of being negated in the loop, because the ADR comparison tested below does not mirror
// its results for empty values.
TEST(SortMethod, QuoteRowComparisonTable)
{
    struct Case {
        const char* key;
        QVariant a, b;
        int ascending, descending;
        const char* why;
    };
    const QVariant none = QStringLiteral("<none>");
    // Several cases separate numeric from literal order. "2.50%" against "10" is -1 because 2.5 is
    // below 10, while as texts "2" would come after "1". "B" precedes "a" because its character
    // code is lower (66 against 97). For texts "--" shares a place with the empty text, whereas
    // for numbers it shares one with 0.
    const Case cases[] = {
        {"lastPrice", "1.5", "1.5", 0, 0, "equal values are the same both ways"},
        {"lastPrice", "--", "-1", 1, -1, "\"--\" reads 0, above a negative value"},
        {"lastPrice", "--", "0.5", -1, 1, "... and below a positive one"},
        {"lastPrice", "", "--", 0, 0, "empty and \"--\" are both 0"},
        {"lastPrice", QVariant(), "0", 0, 0, "a property without a value reads 0"},
        {"lastPrice", none, "0", 0, 0, "a row without the property reads 0"},
        {"lastPrice", "3", none, 1, -1, "only the second row lacks the property"},
        {"volume", "123456789", "123456788", 1, -1, "differing beyond the seventh digit"},
        {"turnOver", "2.50%", "10", -1, 1, "numeric prefix"},
        {"name", "abc", "abd", -1, 1, "texts compare literally"},
        {"name", "B", "a", -1, 1, "case-sensitive"},
        {"name", "", "a", -1, 1, "an empty text goes first ascending"},
        {"name", "a", QVariant(), 1, -1, "also when only the second value is missing"},
        {"name", "a", none, 1, -1, "or the second row lacks the property"},
        {"name", "--", "", 0, 0, "missing, empty and \"--\" are one place"},
        {"status", "停牌", "停牌", 0, 0, "equal texts"},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        // The value is stored under the mapped key because that is the property the comparison
        // reads. Stored under the column key, a mapped column would find nothing in either row and
        // compare as 0.
        const MapSortRow a = rowWith(QVSortMethod::mappedQuoteKey(key), c.a);
        const MapSortRow b = rowWith(QVSortMethod::mappedQuoteKey(key), c.b);
        EXPECT_EQ(QVSortMethod::sortKeyCurrentAscend(key, true, a, b), c.ascending) << c.why;
        EXPECT_EQ(QVSortMethod::sortKeyCurrentAscend(key, false, a, b), c.descending) << c.why;
    }
}

TEST(SortMethod, QuoteKeysAreMappedAndAShareVolumesCountInLots)
{
    // Column keys that read another property.
    const std::pair<const char*, const char*> mapped[] = {{"sellPrice", "askPrice"}, {"buyPrice", "bidPrice"},
                                                          {"sellVolume", "askVol"},  {"buyVolume", "volume"},
                                                          {"PE", "pe"},              {"lastPrice", "lastPrice"}};
    // Each row holds only the mapped property. If a column key were looked up unmapped, both rows
    // would lack it and the result would be 0, so -1 shows that the mapping took place.
    for (const auto& [key, property] : mapped) {
        const MapSortRow low({{QString::fromLatin1(property), QStringLiteral("1")}});
        const MapSortRow high({{QString::fromLatin1(property), QStringLiteral("2")}});
        EXPECT_EQ(QVSortMethod::sortKeyCurrentAscend(QString::fromLatin1(key), true, low, high), -1) << key;
    }

    // 12 lots of an A-share against 1000 shares of a Hong Kong stock; also through "buyVolume".
    const auto ashare = quote(QStringLiteral("600000"), QStringLiteral("12"), 1);
    const auto hk = quote(QStringLiteral("00700"), QStringLiteral("1000"), 2);
    // The raw figures, 12 against 1000, would give -1. Counted at 100 shares to the lot, the
    // A-share stands at 1200 and comes out above 1000.
    EXPECT_EQ(QVSortMethod::sortKeyCurrentAscend(QStringLiteral("volume"), true, *ashare, *hk), 1);
    EXPECT_EQ(QVSortMethod::sortKeyCurrentAscend(QStringLiteral("buyVolume"), false, *ashare, *hk), -1);
    EXPECT_EQ(QVSortMethod::sortKeyCurrentAscend(QStringLiteral("askVol"), true, *ashare, *hk), 0) << "only volume";

    // Blink rows compare their snapshots; a lone wrapper is read as itself (no values: 0).
    const BlinkRow wa(*ashare), wh(*hk);
    // Both wrappers have no values of their own, so without a look at their snapshots this would
    // be 0. The lot rule applies to the snapshots as well: 1200 against 1000.
    EXPECT_EQ(QVSortMethod::sortKeyCurrentAscend(QStringLiteral("volume"), true, wa, wh), 1);
    EXPECT_EQ(QVSortMethod::sortKeyCurrentAscend(QStringLiteral("securityCode"), true, wa, wh), 1);
    // Only one side wraps a model here, so its snapshot is not consulted: 0 against 1000 gives -1,
    // where the snapshot's 1200 would have given 1.
    EXPECT_EQ(QVSortMethod::sortKeyCurrentAscend(QStringLiteral("volume"), true, wa, qv::QuoteSortRow(*hk)), -1);

    // The list sort gives the comparison's order.
    QList<std::shared_ptr<QVStockModel>> rows{quote("A", "5"), quote("B", "--"), ashare, quote("C", "-3"), hk};
    // The list is reordered in place. Descending, the volumes count as 1200, 1000, 5, 0 for "--"
    // and -3; without the lot rule 00700 would come before 600000.
    QVSortMethod::sortQuoteRows(rows, QStringLiteral("volume"), false);
    QStringList codes;
    for (const auto& r : rows)
        codes << r->securityCode();
    EXPECT_EQ(codes, (QStringList{"600000", "00700", "A", "B", "C"}));
}

TEST(SortMethod, DealStatisticsCompareTheirNumbers)
{
    const MapSortRow a({{"price", "10.5"}, {"volume", "300"}, {"rate", "0.25"}});
    // The second row has no rate, to exercise the default of 0. The volumes 300 and 1200 are
    // chosen because literal order would put "1200" first, so the -1 expected for "vol" requires a
    // numeric comparison. That key also differs from the property it reads, "volume".
    const MapSortRow b({{"price", "10.4"}, {"volume", "1200"}});
    EXPECT_EQ(QVSortMethod::dealsStaticsSortKey("price", true, a, b), 1);
    EXPECT_EQ(QVSortMethod::dealsStaticsSortKey("vol", true, a, b), -1);
    EXPECT_EQ(QVSortMethod::dealsStaticsSortKey("rate", true, a, b), 1) << "a missing rate reads 0";
    // An unknown key is not an error here. It compares 0.25 with the missing rate's 0, which is 1
    // ascending and so -1 descending.
    EXPECT_EQ(QVSortMethod::dealsStaticsSortKey("anything", false, a, b), -1) << "other keys read the rate";
    EXPECT_EQ(QVSortMethod::dealsStaticsSortKey("price", false, a, a), 0);
}

TEST(SortMethod, AdrComparisonPutsEmptyNumbersLastBothWays)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese));
    struct Case {
        const char* key;
        QVariant a, b;
        int ascending, descending;
        const char* why;
    };
    // A result with the same sign in both columns means that direction is ignored, which is how
    // empty values stay at the end. "--" is not empty: it counts as 0, so against -0.5 the result
    // flips with the direction. In the amounts, 1.2亿 is 120,000,000, 9000万 is 90,000,000 and 100M
    // is 100,000,000.
    const Case cases[] = {
        {"hkHighAndLow", "", "5", 1, 1, "an empty change goes last ascending and descending"},
        {"hkHighAndLow", "5", QVariant(), -1, -1, "a missing value too"},
        {"hkHighAndLow", "5", 3, -1, -1, "a value that is not a text is empty"},
        {"hkHighAndLow", "", QVariant(), 0, 0, "two empty values are the same"},
        {"hkLastPrice", "--", "-0.5", 1, -1, "\"--\" reads 0"},
        {"exchangePrice", "1.25", "1.5", -1, 1, "read from the US change"},
        {"hkSecurityCode", "00700", "00005", 1, -1, "codes as texts"},
        {"hkTotalMarketCap", "1.2亿", "9000万", 1, -1, "units scale the amounts"},
        {"hkTotalMarketCap", "9000万", "90000000", 0, 0, "no unit: taken as it is"},
        {"hkTotalMarketCap", "9000万", "100M", -1, 1, "English units scale the amounts too"},
        {"hkTotalMarketCap", "1.2億", "9000萬", 1, -1, "and the traditional ones"},
        {"hkTotalMarketCap", "", "1万", 1, 1, "an empty amount goes last"},
        {"securityCode", "B", "A", 1, -1, "other keys through the column-value table"},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        // Two columns are ordered by a change and not by the price they are named after, so their
        // values must be stored under that other property. A key missing from this table is its
        // own property.
        static const QHash<QString, QString> property{{"hkLastPrice", "hkHighAndLow"}, {"exchangePrice", "usHighAndLow"}};
        const QString p = property.value(key, key);
        const MapSortRow a({{p, c.a}}), b({{p, c.b}});
        EXPECT_EQ(QVSortMethod::sortAdrListWithKey(key, true, a, b), c.ascending) << c.why;
        EXPECT_EQ(QVSortMethod::sortAdrListWithKey(key, false, a, b), c.descending) << c.why;
    }
}

TEST(SortMethod, ColumnValueTable)
{
    const MapSortRow row({{"lastPrice", "9.9"}, {"statusDescr", "停牌"}, {"warrantType", "1"}, {"issuer", "HS"}});
    EXPECT_EQ(QVSortMethod::getPropertyValue(row, "lastPrice").toString(), "9.9");
    EXPECT_EQ(QVSortMethod::getPropertyValue(row, "issuer").toString(), "HS");
    EXPECT_EQ(QVSortMethod::getPropertyValue(row, "status").toString(), "停牌");
    EXPECT_FALSE(QVSortMethod::getPropertyValue(row, "warrantType").toString().isEmpty());
    // The two kinds of miss differ. A known column that the row lacks gives an invalid QVariant,
    // while a key the table does not know gives a valid, empty text. Code that tests isValid()
    // depends on this difference.
    EXPECT_FALSE(QVSortMethod::getPropertyValue(row, "volume").isValid()) << "a property the row lacks";
    const QVariant unknown = QVSortMethod::getPropertyValue(row, "nonsense");
    EXPECT_TRUE(unknown.isValid());
    EXPECT_EQ(unknown.toString(), "");
}

TEST(SortMethod, KeyTriplesSortByEachKeyInTurnAndRefuseMalformedLists)
{
    // The sort works in place, so each check starts from a fresh copy in the order a to e.
    const auto make = [] {
        return std::vector<MapSortRow>{
            MapSortRow({{"id", "a"}, {"market", "HK"}, {"qty", "100"}}),
            MapSortRow({{"id", "b"}, {"market", "US"}, {"qty", "20"}}),
            MapSortRow({{"id", "c"}, {"market", "HK"}, {"qty", "3000"}}),
            MapSortRow({{"id", "d"}, {"market", "US"}, {"qty", "--"}}),
            MapSortRow({{"id", "e"}, {"market", "HK"}, {"qty", "100"}}),
        };
    };
    const auto ids = [](const std::vector<MapSortRow>& rows) {
        QString s;
        for (const auto& r : rows)
            s += r.values().value("id").toString();
        return s;
    };
    // The declared return type matters: with plain deduction the lambda would return a MapSortRow
    // by value, not a reference to the element being sorted.
    const auto self = [](const MapSortRow& r) -> const QVSortRow& { return r; };

    std::vector<MapSortRow> rows = make();
    // Market ascending as text, then quantity descending as a number; a and e tie and keep order.
    const QVariantList triples{QVariantList{"market", true, false}, QVariantList{"qty", false, true}};
    // A triple holds the key, whether it ascends and whether it compares as a number. HK comes
    // before US; within HK 3000 leads and the two 100s keep their order (c, a, e); within US 20 is
    // above "--" as 0 (b, d).
    ASSERT_TRUE(QVSortMethod::sortArrayUseKeyeAcends(rows, triples, self));
    EXPECT_EQ(ids(rows), "caebd");

    // Compared as texts: "100" < "20" < "3000" literally.
    rows = make();
    // The explicit QVariant keeps the single triple nested. A lone QVariantList in braces can be
    // taken as a copy of that list, which would leave three loose values in place of one triple.
    ASSERT_TRUE(QVSortMethod::sortArrayUseKeyeAcends(rows, QVariantList{QVariant(QVariantList{"qty", true, false})}, self));
    EXPECT_EQ(ids(rows), "daebc") << "\"--\" first, then literal order";

    rows = make();
    // An empty list of triples is valid: the call succeeds and leaves the order alone.
    EXPECT_TRUE(QVSortMethod::sortArrayUseKeyeAcends(rows, {}, self));
    EXPECT_EQ(ids(rows), "abcde");

    // In turn: a second triple that is too short, one with four members, a key that is not a text,
    // and an entry that is not a list.
    const QVariantList malformed[] = {
        {QVariantList{"market", true, false}, QVariantList{"qty", false}},
        {QVariant(QVariantList{"market", true, false, true})},
        {QVariant(QVariantList{42, true, false})},
        {QVariant("market")},
    };
    // The first list opens with a valid triple, which alone would give "acebd". The unchanged
    // "abcde" shows that the whole list is checked before anything is sorted.
    for (const QVariantList& bad : malformed) {
        rows = make();
        EXPECT_FALSE(QVSortMethod::sortArrayUseKeyeAcends(rows, bad, self));
        EXPECT_EQ(ids(rows), "abcde") << "nothing sorted";
    }
}

TEST(SortMethod, ComparisonsAreStrictWeakOrderingsOnLargeListsWithMissingValues)
{
    // 10,000 rows: numbers, "--", empty texts, missing values and rows without the property.
    std::mt19937 rng(7);
    // The generator has a fixed seed, so the rows and samples repeat from run to run and a failure
    // can be reproduced.
    std::vector<MapSortRow> rows;
    rows.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        QVariantMap m;
        // Kinds 0 to 3 are the special cases, kind 3 leaving the property out, and 4 to 9 are
        // numbers from -100.0 to 100.0 in steps of 0.1. With 2001 possible values for some 6000
        // rows, ties are plentiful. The cast to int comes before the subtraction because the
        // generator's unsigned result would wrap below zero.
        const int kind = int(rng() % 10);
        if (kind == 0)
            m["lastPrice"] = "--";
        else if (kind == 1)
            m["lastPrice"] = "";
        else if (kind == 2)
            m["lastPrice"] = QVariant();
        else if (kind != 3)
            m["lastPrice"] = QString::number(double(int(rng() % 2001) - 1000) / 10.0);
        const int textKind = int(rng() % 6);
        if (textKind == 0)
            m["name"] = "--";
        else if (textKind == 1)
            m["name"] = "";
        else if (textKind != 2)
            m["name"] = QStringLiteral("N%1").arg(rng() % 300);
        // Kinds 0 to 2 reuse the special value just stored, so the ADR comparison meets "--",
        // empty and invalid values too. This must come before m is moved into the row.
        m["hkHighAndLow"] = kind < 3 ? m.value("lastPrice") : QVariant(QString::number(int(rng() % 50) - 25));
        rows.emplace_back(std::move(m));
    }

    using Compare = std::function<int(const QVSortRow&, const QVSortRow&)>;
    const std::pair<const char*, Compare> comparisons[] = {
        {"number asc", [](auto& a, auto& b) { return QVSortMethod::sortKeyCurrentAscend("lastPrice", true, a, b); }},
        {"number desc", [](auto& a, auto& b) { return QVSortMethod::sortKeyCurrentAscend("lastPrice", false, a, b); }},
        {"text asc", [](auto& a, auto& b) { return QVSortMethod::sortKeyCurrentAscend("name", true, a, b); }},
        {"text desc", [](auto& a, auto& b) { return QVSortMethod::sortKeyCurrentAscend("name", false, a, b); }},
        {"adr asc", [](auto& a, auto& b) { return QVSortMethod::sortAdrListWithKey("hkHighAndLow", true, a, b); }},
        {"adr desc", [](auto& a, auto& b) { return QVSortMethod::sortAdrListWithKey("hkHighAndLow", false, a, b); }},
    };
    for (const auto& [name, compare] : comparisons) {
        // Samples: irreflexive, antisymmetric, and "less" and "same" transitive.
        for (int i = 0; i < 3000; ++i) {
            // Rows are drawn with replacement, so a, b and c may be the same row; the rules must
            // hold then as well.
            const auto& a = rows[rng() % rows.size()];
            const auto& b = rows[rng() % rows.size()];
            const auto& c = rows[rng() % rows.size()];
            ASSERT_EQ(compare(a, a), 0) << name;
            ASSERT_EQ(compare(a, b), -compare(b, a)) << name;
            if (compare(a, b) < 0 && compare(b, c) < 0) {
                ASSERT_LT(compare(a, c), 0) << name;
            }
            // Transitive sameness is what makes ties form groups. If "--" equalled 0 and 0
            // equalled an empty text, but "--" differed from the empty text, std::sort would have
            // undefined behaviour.
            if (compare(a, b) == 0 && compare(b, c) == 0) {
                ASSERT_EQ(compare(a, c), 0) << name;
            }
        }
        // Pointers are sorted so that rows stays in its original order for the next comparison.
        // They remain valid because rows no longer grows.
        std::vector<const QVSortRow*> sorted;
        for (const auto& r : rows)
            sorted.push_back(&r);
        std::sort(sorted.begin(), sorted.end(), [&](const QVSortRow* a, const QVSortRow* b) { return compare(*a, *b) < 0; });
        // Checking neighbours is enough, since a transitive order carries the result over to the
        // whole list.
        for (size_t i = 1; i < sorted.size(); ++i)
            ASSERT_LE(compare(*sorted[i - 1], *sorted[i]), 0) << name << " at " << i;
    }
}

TEST(SortMethod, DescriptorsCompareByKeyAndDirection)
{
    QVSortDescriptor a(QStringLiteral("lastPrice"), true);
    QVSortDescriptor b(QStringLiteral("lastPrice"), true);
    // The direction is changed on one descriptor only, so the equality below holds only if this
    // value is left out of the comparison, while a different ascending flag still makes two
    // descriptors unequal.
    b.setSortDirection(2);
    EXPECT_EQ(a, b) << "sortDirection is the owner's own value";
    EXPECT_NE(a, QVSortDescriptor(QStringLiteral("lastPrice"), false));
    EXPECT_EQ(b.sortDirection(), 2);
    EXPECT_EQ(QVSortDescriptor().sortDirection(), 0);
}
