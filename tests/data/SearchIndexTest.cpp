// The in-memory copy of the master table against the table itself: the same searches must give
// the same entries in the same order, and the copy must follow every change of the table.
#include "tests/data/LocalStoreTestSupport.h"

#include "data/search/SearchDataHandle.h"
#include "data/search/SearchIndex.h"

#include <QThreadPool>

#include <QRandomGenerator>

namespace {

// The memory switch is reached through a static setter and so outlives a test. Both helpers below
// go through the one shared DataBaseManager, which makes the switch the only difference between a
// table search and a memory search.
class SearchIndexTest : public qvtest::LocalStoreTest {
protected:
    void TearDown() override
    {
        // search() leaves the switch at whatever it was last given. It is put back on here, so a
        // test that ended on the table does not make the next one skip the copy.
        DataBaseManager::setMemoryIndexEnabledForTesting(true);
        LocalStoreTest::TearDown();
    }

    static QStringList codes(const std::optional<DataBaseManager::ModelList>& result)
    {
        if (!result)
            return {QStringLiteral("<none>")};
        QStringList out;
        for (const auto& e : *result)
            out << e->securityCode() + u'#' + QString::number(e->searchType()) + u'#' + e->searchWeight();
        return out;
    }
    static QStringList search(const QString& text, qint64 market, quint64 count, bool onlyStock,
                              const std::optional<qv::DataTypeFilter>& filter, bool memory)
    {
        DataBaseManager::setMemoryIndexEnabledForTesting(memory);
        return codes(DataBaseManager::shareManager().searchInDataBaseWithStock(text, market, count, onlyStock, filter));
    }

    // A few thousand securities and boards of every market with distinct weights (rows of equal
    // weight have no defined order in either form), names of a small character pool so that
    // names overlap, mixed-case English names and names holding "%" and "_".
    QStringList writeGeneratedMaster(int count)
    {
        static const char16_t hanzi[] = u"腾讯控股银行科技能源国际资源电力平安中华港深沪美实业集团";
        static const char* syllables[] = {"TENG", "XUN", "KONG", "GU",  "YIN", "HANG", "KE",   "JI",   "NENG", "YUAN",
                                          "GUO",  "JI",  "ZI",   "YUAN", "DIAN", "LI",  "PING", "AN",   "ZHONG", "HUA"};
        // std::size counts the literal's closing null, so one is taken off; otherwise a name could
        // hold a null character.
        const int pool = int(std::size(hanzi)) - 1;
        // The fixed seed writes the same master on each run, so a failing query can be repeated.
        QRandomGenerator rng(20261217);
        QJsonArray data;
        QJsonObject weights;
        QStringList words;
        for (int i = 0; i < count; ++i) {
            QString code;
            QString dataType;
            switch (i % 5) {
            case 0:
            case 1:
                // Codes must stay distinct, because the weights are keyed by code. Here i = 10
                // gives "00070.HK"; with 4000 rows the product stays below 100000 and does not
                // wrap.
                code = QStringLiteral("%1.HK").arg(i * 7 % 100000, 5, 10, QLatin1Char('0'));
                dataType = i % 23 == 0 ? QStringLiteral("10004") : QStringLiteral("10000");
                break;
            case 2:
                code = QStringLiteral("%1.%2").arg(i * 13 % 1000000, 6, 10, QLatin1Char('0'))
                           .arg(i % 2 ? QStringLiteral("SZ") : QStringLiteral("SH"));
                dataType = QStringLiteral("30000");
                break;
            case 3: {
                QString letters;
                int n = i;
                // Writes i in base 26 with A as zero: 28 leaves 2, C, then 1, B, giving "BC".
                // Different i give different letters.
                do {
                    letters.prepend(QChar(u'A' + n % 26));
                    n /= 26;
                } while (n > 0);
                code = letters;
                dataType = QStringLiteral("20000");
                break;
            }
            default:
                code = QStringLiteral("BK%1").arg(1000 + i);
                // i % 4 walks through all four types although i is 4, 9, 14, 19 and so on here,
                // since 5 and 4 share no factor.
                dataType = QStringList{QStringLiteral("10006"), QStringLiteral("10007"), QStringLiteral("20006"),
                                       QStringLiteral("30007")}
                               .at(i % 4);
            }
            QString cn, spell, abbr;
            const int length = 2 + int(rng.bounded(3));
            for (int k = 0; k < length; ++k) {
                const int s = int(rng.bounded(20));
                // One draw s picks both the character and the syllable, so rows with equal draws
                // agree in name, spelling and initials. The step of 3 with k added makes a
                // character depend on its place too: s = 5 at k = 1 takes index 16.
                cn += QChar(hanzi[(s * 3 + k) % pool]);
                spell += QString::fromLatin1(syllables[s]);
                abbr += QChar::fromLatin1(syllables[s][0]);
            }
            QString en = spell.toLower() + (i % 7 == 0 ? QStringLiteral(" 100%_co") : QStringLiteral(" Corp"));
            data.append(QJsonArray{code, dataType, cn, en, cn, spell, abbr, QString(), QString()});
            // Steps of three with a random 0 to 2 added never meet: for 4000 rows, row 0 gets
            // 12000 to 12002 and row 1 gets 11997 to 11999. Weights thus fall strictly with i and
            // the order of results is defined.
            weights.insert(code, QString::number(count * 3 - i * 3 + int(rng.bounded(3))));
            words << code << cn << abbr << spell << en;
        }
        write(masterPath(),
              QJsonDocument(QJsonObject{{QStringLiteral("total"), int(data.size())}, {QStringLiteral("data"), data}})
                  .toJson(QJsonDocument::Compact));
        write(weightPath(), QJsonDocument(weights).toJson(QJsonDocument::Compact));
        return words;
    }
};

TEST_F(SearchIndexTest, RandomQueriesGiveTheTablesEntriesInItsOrder)
{
    const QStringList words = writeGeneratedMaster(4000);
    ASSERT_TRUE(DataBaseManager::shareManager().hasLoad());
    QRandomGenerator rng(7);
    // The fixed queries cover what random pieces may miss: the pattern characters "%", "_" and the
    // backslash, lower case, and a text meant to match nothing.
    QStringList queries = {QStringLiteral("7"),     QStringLiteral("70"),    QStringLiteral("700"),
                           QStringLiteral("00700"), QStringLiteral("1.HK"),  QStringLiteral("%"),
                           QStringLiteral("_"),     QStringLiteral("100%"),  QStringLiteral("T"),
                           QStringLiteral("tx"),    QStringLiteral("MACD"),  QStringLiteral("QZQZQZ"),
                           QStringLiteral("腾"),    QStringLiteral("腾讯"),  QStringLiteral("\\"),
                           QStringLiteral("BK10"),  QStringLiteral("corp"),  QStringLiteral("60")};
    while (queries.size() < 300) {
        const QString w = words.at(int(rng.bounded(int(words.size()))));
        const int from = int(rng.bounded(int(w.size())));
        // Keeps the piece inside the word and never empty: in a word of 5 with from = 3, qMin
        // gives 2 and the length is 1 or 2. As from is below the size, bounded() never gets 0.
        const int length = 1 + int(rng.bounded(qMin(6, int(w.size()) - from)));
        queries << w.mid(from, length);
    }
    const std::optional<qv::DataTypeFilter> filters[] = {
        std::nullopt, qv::DataTypeFilter::condOrderSecurities()};
    int compared = 0;
    for (int q = 0; q < queries.size(); ++q) {
        // The steps 4, 3, 5 and 7 share no factor, so the options meet in changing combinations
        // instead of switching together. Query 8 asks for market 2, query 12 for market 0, and
        // three of four queries pass -1.
        const qint64 market = q % 4 == 0 ? qint64(q / 4 % 3) : -1;
        const quint64 count = q % 3 == 0 ? 20 : 200;
        const bool onlyStock = q % 5 == 0;
        const auto& filter = filters[q % 7 == 0 ? 1 : 0];
        const QStringList table = search(queries.at(q), market, count, onlyStock, filter, false);
        const QStringList memory = search(queries.at(q), market, count, onlyStock, filter, true);
        ASSERT_EQ(memory, table) << "query " << queries.at(q).toStdString() << " market " << market << " count "
                                 << count;
        compared += table.isEmpty() ? 0 : 1;
    }
    // The queries mostly find something, so the comparison is not one of empty lists.
    EXPECT_GT(compared, 250);
}

// The copy holds each distinct text once: the entries it gives for rows of one data type or of
// one name carry one text between them.
TEST_F(SearchIndexTest, EntriesOfEqualTextsShareOneCopy)
{
    writeGeneratedMaster(400);
    DataBaseManager::setMemoryIndexEnabledForTesting(true);
    const auto found = DataBaseManager::shareManager().searchInDataBaseWithStock(QStringLiteral("腾"), -1, 200, false,
                                                                                 std::nullopt);
    ASSERT_TRUE(found);
    // Each map keeps the address of the characters first seen for a text. Comparing addresses is
    // sound because found keeps the entries alive, so no buffer is freed and its address used
    // again.
    QHash<QString, const QChar*> types, names;
    int sharedTypes = 0, sharedNames = 0;
    for (const auto& e : *found) {
        // Copying a QString into the tuple shares its characters, and constData() does not detach,
        // so the address seen here is still that of the entry's own text.
        for (auto [seen, text, count] : {std::tuple{&types, e->dataType(), &sharedTypes},
                                         std::tuple{&names, e->cnName(), &sharedNames}}) {
            if (const auto it = seen->constFind(text); it != seen->cend()) {
                EXPECT_EQ(it.value(), text.constData()) << text.toStdString();
                ++*count;
            } else {
                seen->insert(text, text.constData());
            }
        }
    }
    // The comparison is not an empty one: many entries repeat a data type and a name.
    EXPECT_GT(sharedTypes, 20);
    EXPECT_GT(sharedNames, 5);
}

TEST_F(SearchIndexTest, FollowsEveryChangeOfTheTable)
{
    writeFixtureMaster();
    auto& db = DataBaseManager::shareManager();
    ASSERT_TRUE(db.hasLoad());
    // A missing result gives an empty list here, unlike in codes().
    const auto find = [&](const QString& text) {
        QStringList out;
        if (const auto r = db.searchInDataBaseWithStock(text, -1, 200, true, std::nullopt))
            for (const auto& e : *r)
                out << e->securityCode();
        return out;
    };
    // This search has to come before the insert: it makes the copy exist without ZZNEW, so finding
    // the row later shows that the write reached it.
    EXPECT_TRUE(find(QStringLiteral("ZZNEW")).isEmpty());

    auto row = std::make_shared<QVSearchStockData>();
    row->setSecurityCode(QStringLiteral("ZZNEW"));
    row->setDataType(QStringLiteral("20000"));
    row->setEnName(QStringLiteral("ZZ NEW CO"));
    row->setSearchWeight(QStringLiteral("5"));
    db.insertSearchData({row});
    EXPECT_EQ(find(QStringLiteral("ZZNEW")), QStringList{QStringLiteral("ZZNEW")});

    // The code stays the same, so the update addresses the inserted row; only the English name
    // differs, and the search below uses that name.
    auto renamed = std::make_shared<QVSearchStockData>(*row);
    renamed->setEnName(QStringLiteral("YY RENAMED"));
    db.updateSearchData({renamed});
    EXPECT_EQ(find(QStringLiteral("YY RENAMED")), QStringList{QStringLiteral("ZZNEW")});

    db.deleteSearchData({renamed});
    EXPECT_TRUE(find(QStringLiteral("ZZNEW")).isEmpty());

    // A rebuild from a new master replaces everything.
    writeMaster({{"NEWONE", "20000", "新股", "NEW ONE", "新股", "XINGU", "XG", 1}});
    // The reload reads the master file, so the new one must be written first.
    ASSERT_TRUE(db.reloadStocksJsonDataToDB());
    EXPECT_EQ(find(QStringLiteral("XG")), QStringList{QStringLiteral("NEWONE")});
    EXPECT_TRUE(find(QStringLiteral("TXKG")).isEmpty());
}

TEST_F(SearchIndexTest, TheWarmUpBuildsTheCopyBeforeTheFirstSearch)
{
    writeFixtureMaster();
    auto& db = DataBaseManager::shareManager();
    ASSERT_TRUE(db.hasLoad());
    // Loading the table alone does not build the copy; without this check the one after the
    // warm-up would prove nothing.
    EXPECT_FALSE(db.hasSearchIndex());
    SearchDataHandle::loadJsonStockData();
    // Lets work the warm-up left on the global pool finish, or the check below would race with it.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(db.hasSearchIndex());

    // A write drops the copy; the next search builds it again and finds the new row.
    auto row = std::make_shared<QVSearchStockData>();
    row->setSecurityCode(QStringLiteral("ZZNEW"));
    row->setDataType(QStringLiteral("20000"));
    row->setEnName(QStringLiteral("ZZ NEW CO"));
    row->setSearchWeight(QStringLiteral("5"));
    db.insertSearchData({row});
    // Must be asked before the next search, which builds the copy again.
    EXPECT_FALSE(db.hasSearchIndex());
    const auto found = db.searchInDataBaseWithStock(QStringLiteral("ZZNEW"), -1, 20, true, std::nullopt);
    ASSERT_TRUE(found);
    // Stops the test on a wrong size, since first() must not be called on an empty list.
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(found->first()->securityCode(), QStringLiteral("ZZNEW"));
    EXPECT_TRUE(db.hasSearchIndex());
}

TEST(SearchIndexCast, ReadsTheLeadingNumberAsTheTableDoes)
{
    // Leading spaces and a sign are accepted and reading stops at the first character that does
    // not fit: " 3.5e2x" is 3.5 times 100, 350. An exponent without digits is dropped, so "1e" is
    // 1, and a text without a leading number is 0.
    const std::pair<const char*, double> cases[] = {
        {"12", 12},      {"12abc", 12}, {" 3.5e2x", 350}, {"abc", 0}, {"-.5", -0.5},
        {"1e", 1},       {"", 0},       {"+7.", 7},       {".", 0},   {"1.5E-1", 0.15},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(qv::SearchIndex::castReal(QString::fromUtf8(text)), value) << text;
    EXPECT_DOUBLE_EQ(qv::SearchIndex::castReal(QString()), 0);
}

} // namespace
