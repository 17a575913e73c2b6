// The option chain's column arrangement and cell rules: the defaults of the two layouts, the key
// of each host, what is stored and what is refused, the mirrored put side, column moves from
// either side, the cell texts with their units and "万", the rise/fall tones, and the custom
// strike-count input.
#include "analysis/model/options/QVOptionChainTable.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace T = QVOptionChainTable;

namespace {

QStringList idsOf(const T::Columns& c)
{
    QStringList out;
    for (const T::ColumnInfo& i : c)
        out << i.identifier;
    return out;
}

class OptionChainTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000071"); });
        for (quint64 source : {0u, 2u, 3u})
            for (quint64 side : {0u, 1u})
                QVPreferenceManager::removePreferenceValueByKey(T::preferenceKey(source, side));
    }
};

} // namespace

TEST_F(OptionChainTable, DefaultsKeysAndTheMirroredSide)
{
    const T::Columns one = T::defaultColumns(1);
    const T::Columns t = T::defaultColumns(0);
    ASSERT_EQ(one.size(), 20);
    EXPECT_EQ(one.first().identifier, QStringLiteral("bidPrice"));
    EXPECT_EQ(t.first().identifier, QStringLiteral("timeValue"));
    EXPECT_EQ(t.last().identifier, QStringLiteral("bidPrice"));
    for (const T::ColumnInfo& c : one)
        EXPECT_EQ(c.width, 86);
    EXPECT_EQ(one.at(5).identifier, QStringLiteral("openInterest"));
    EXPECT_EQ(one.at(5).alignment, 1);
    EXPECT_EQ(one.at(0).alignment, 0);
    // The put side of the T layout: the arrangement reversed, left and right swapped, so the bid
    // prices stand next to the strikes on both sides.
    const T::Columns put = T::mirrored(t);
    EXPECT_EQ(put.first().identifier, QStringLiteral("bidPrice"));
    EXPECT_EQ(put.first().alignment, 1);
    EXPECT_EQ(put.at(5).identifier, QStringLiteral("openInterest"));
    EXPECT_EQ(put.at(5).alignment, 0);

    struct Case {
        quint64 source, side;
        const char* suffix;
    };
    for (const Case& c : {Case{2, 0, "_FastOpt"}, Case{2, 2, "_FastOpt"}, Case{0, 0, "_Strategy"},
                          Case{1, 1, "_Strategy_callOrPut"}, Case{3, 0, "_Analysis"}, Case{3, 2, "_Analysis_callOrPut"},
                          Case{9, 0, ""}})
        EXPECT_EQ(T::preferenceKey(c.source, c.side), T::kPreferenceKey + QString::fromLatin1(c.suffix));
}

TEST_F(OptionChainTable, StoredArrangementsAreUsedOnlyWhenTheyHoldTheDefaults)
{
    const QString key = T::preferenceKey(2, 0);
    EXPECT_EQ(T::columnsForKey(key, 0), T::defaultColumns(0));
    // A stored order with its own widths, titles and alignments from the defaults.
    T::Columns mine = T::defaultColumns(0);
    std::swap(mine[0], mine[19]);
    mine[0].width = 120;
    ASSERT_TRUE(T::saveColumns(mine, key, 0));
    const T::Columns back = T::columnsForKey(key, 0);
    EXPECT_EQ(idsOf(back), idsOf(mine));
    EXPECT_EQ(back[0].width, 120);
    EXPECT_EQ(back[0].title, mine[0].title);
    // The quote-page tab keeps one arrangement for both layouts: the one-side layout reads it too.
    EXPECT_EQ(idsOf(T::columnsForKey(T::preferenceKey(2, 1), 1)), idsOf(mine));
    // A list missing a column is refused when saving and ignored when stored by other means.
    T::Columns short19 = mine;
    short19.removeLast();
    EXPECT_FALSE(T::saveColumns(short19, key, 0));
    QVariantList stored;
    for (const T::ColumnInfo& c : short19)
        stored << QVariantMap{{QVTableViewColumnsManager::kIdentifier, c.identifier}};
    stored << QVariantMap{{QVTableViewColumnsManager::kIdentifier, QStringLiteral("somethingElse")}};
    QVPreferenceManager::setPreferenceValue(QVariantMap{{QVTableViewColumnsManager::kColumnsInfoKey, stored}}, key);
    EXPECT_TRUE(T::differsFromDefaults(stored, T::defaultColumns(0)));
    EXPECT_EQ(T::columnsForKey(key, 0), T::defaultColumns(0));
    QVPreferenceManager::setPreferenceValue(QStringLiteral("not a dictionary"), key);
    EXPECT_EQ(T::columnsForKey(key, 0), T::defaultColumns(0));
    EXPECT_FALSE(T::differsFromDefaults({}, {}));
}

TEST_F(OptionChainTable, MovesFromEitherSide)
{
    // Calls side: the first record before the third.
    T::Columns c = T::defaultColumns(0);
    const QStringList before = idsOf(c);
    T::moveColumns(c, {0}, 2, false);
    EXPECT_EQ(idsOf(c).mid(0, 3), (QStringList{before[1], before[0], before[2]}));
    // The put table of the T layout shows the arrangement reversed: moving its first column (the
    // bid price) to position 2 moves the arrangement's last record to position n - 3.
    c = T::defaultColumns(0);
    const qsizetype n = c.size();
    T::moveColumns(c, {0}, 2, true);
    EXPECT_EQ(c.at(n - 3).identifier, QStringLiteral("bidPrice"));
    EXPECT_EQ(T::mirrored(c).at(2).identifier, QStringLiteral("bidPrice"));
    // The header menu's swap, from the put table.
    c = T::defaultColumns(0);
    T::exchangeColumns(c, 0, 1, true);
    EXPECT_EQ(c.at(n - 1).identifier, QStringLiteral("askPrice"));
    EXPECT_EQ(c.at(n - 2).identifier, QStringLiteral("bidPrice"));
    const T::Columns same = c;
    T::exchangeColumns(c, 3, 3, false);
    T::exchangeColumns(c, -1, 3, false);
    EXPECT_EQ(c, same);
}

TEST_F(OptionChainTable, CellTextsAndTones)
{
    QVStockModel q;
    q.setVolume(QStringLiteral("9999"));
    q.setOpenInterest(QStringLiteral("123456"));
    q.setImpliedVolatility(QStringLiteral("35.2"));
    q.setPremium(QStringLiteral("4.1%"));
    q.setHighAndLowLimited(QStringLiteral("-2.5"));
    q.setLastPrice(QStringLiteral("1.20"));
    q.setPreClosePrice(QStringLiteral("1.20"));
    q.setBidPrice(QStringLiteral("1.25"));
    q.setAskPrice(QStringLiteral("--"));
    struct Case {
        const char* id;
        QString text;
    };
    const Case cases[] = {
        {"volume", QStringLiteral("9999")},
        {"openInterest", QStringLiteral("12.35") + QStringLiteral("万")},
        {"impliedVolatility", QStringLiteral("35.2%")},
        {"premium", QStringLiteral("4.1%")},
        {"highAndLowLimited", QStringLiteral("-2.5%")},
        {"delta", QStringLiteral("--")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(T::cellText(&q, QString::fromLatin1(c.id)), c.text) << c.id;
    // The mid in the option's price decimals, whatever the server wrote: one column, one format.
    const std::pair<const char*, const char*> mids[] = {{"4.35", "4.35"}, {"2.505", "2.51"}, {"0.015", "0.02"},
                                                        {"1.2", "1.20"},  {"3", "3.00"},     {"0.004", "0.00"},
                                                        {"--", "--"},     {"", "--"}};
    for (const auto& [in, out] : mids) {
        q.setMidPrice(QString::fromLatin1(in));
        EXPECT_EQ(T::cellText(&q, QStringLiteral("midPrice")), QString::fromLatin1(out)) << in;
    }
    q.setVolume(QStringLiteral("10000"));
    EXPECT_EQ(T::cellText(&q, QStringLiteral("volume")), QStringLiteral("1.00") + QStringLiteral("万"));
    EXPECT_EQ(T::cellText(nullptr, QStringLiteral("volume")), QStringLiteral("--"));
    EXPECT_EQ(T::cellTone(&q, QStringLiteral("lastPrice")), T::Tone::Same);
    EXPECT_EQ(T::cellTone(&q, QStringLiteral("bidPrice")), T::Tone::Rise);
    EXPECT_EQ(T::cellTone(&q, QStringLiteral("askPrice")), T::Tone::Main);
    EXPECT_EQ(T::cellTone(&q, QStringLiteral("volume")), T::Tone::Main);
    EXPECT_EQ(T::toneOf(QStringLiteral("1"), QStringLiteral("")), T::Tone::Main);
    EXPECT_EQ(T::toneOf(QStringLiteral("0.9"), QStringLiteral("1")), T::Tone::Fall);
}

// Volume and open interest from 10,000 up: 万 (萬) in Chinese, the same amount in K or M in
// English (not "1.2310K", a figure counted in 万 followed by the English name of 万).
TEST_F(OptionChainTable, LargeCountsInTheInterfacesUnits)
{
    struct Case {
        int language;
        const char* volume;
        const char* text;
    };
    const Case cases[] = {
        {QVLocalizer::SimplifiedChinese, "12345", "1.23万"}, {QVLocalizer::TraditionalChinese, "12345", "1.23萬"},
        {QVLocalizer::English, "9999", "9999"},            {QVLocalizer::English, "10000", "10.0K"},
        {QVLocalizer::English, "12345", "12.3K"},          {QVLocalizer::English, "2345678", "2.35M"},
    };
    for (const Case& c : cases) {
        qvtest::InterfaceLanguage language(c.language);
        QVStockModel q;
        q.setVolume(QString::fromLatin1(c.volume));
        q.setOpenInterest(QString::fromLatin1(c.volume));
        EXPECT_EQ(T::cellText(&q, QStringLiteral("volume")), QString::fromUtf8(c.text)) << c.language;
        EXPECT_EQ(T::cellText(&q, QStringLiteral("openInterest")), QString::fromUtf8(c.text)) << c.language;
    }
}

TEST_F(OptionChainTable, CustomStrikeCountInput)
{
    const std::pair<const char*, const char*> cases[] = {{"0", ""}, {"07", "7"}, {"123", "12"}, {"a1b2c3", "12"},
                                                         {"x0", ""}, {"99", "99"}, {"", ""}, {"٣4", "4"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(T::filterCustomCount(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}
