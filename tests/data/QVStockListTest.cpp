/*
 * These tests drive the static stock table from its files up to its lookups. Most of them write a
 * master file, and sometimes a weight file, at the fixture's paths, reload, and then compare the
 * returned rows with what searchStock and allStockDict give. The table belongs to the class and
 * not to an object, so whatever a test loads or puts is seen by each later lookup in that test,
 * and the order of writing, resetting and loading matters. The last tests share the table between
 * threads, both while it is first loaded and while it is replaced.
 */
#include "data/security/QVStockList.h"
#include "tests/data/SecurityTestSupport.h"

#include <QJsonArray>

#include <atomic>
#include <thread>
#include <vector>

using qvtest::SecurityTest;

namespace {

// Builds one positional row of the table layout. Each field is stored as a JSON string, numbers
// included, so a block type given as "101" also checks that the loader turns text into the integer
// 101.
QJsonArray row(std::initializer_list<const char*> fields)
{
    QJsonArray a;
    for (const char* f : fields)
        a.append(QString::fromUtf8(f));
    return a;
}

// Nine fields, the shortest row the loader accepts. Position decides the meaning: index 0 is the
// code, 1 the data type, 2 the text cnName() returns. Exchange type, block type and subtype follow
// at 9, 10 and 11 in longer rows.
const QJsonArray kTencent = row({"00700.HK", "10000", "腾讯控股", "Tencent", "騰訊控股", "tengxunkonggu", "txkg", "", ""});

} // namespace

class QVStockListTest : public SecurityTest {};

TEST_F(QVStockListTest, ShippedCopyLoadsWithItsInlineWeights)
{
    // This test writes no master file, so the load has only the shipped copy to take rows from.
    const auto rows = QVStockList::reloadAllStockesDataInJson();
    ASSERT_GT(rows.size(), 300);
    const auto table = QVStockList::allStockDict();
    ASSERT_TRUE(table);
    // The table keeps one entry per code while the returned list keeps repeated codes, so equal
    // sizes show that no code occurs twice in the shipped copy.
    EXPECT_EQ(table->size(), rows.size());

    const auto tencent = QVStockList::searchStock(QStringLiteral("00700.HK"));
    ASSERT_TRUE(tencent);
    EXPECT_EQ(tencent->name(), QStringLiteral("晔棹控股"));
    EXPECT_EQ(tencent->enName(), QStringLiteral("YEZHAO HOLDINGS"));
    EXPECT_EQ(tencent->cnSpellAbbr(), QStringLiteral("YZKG"));
    EXPECT_EQ(tencent->searchWeight(), QStringLiteral("990"));
    EXPECT_EQ(tencent->marketType(), 0);
    EXPECT_EQ(QVStockList::searchStock(QStringLiteral("688981.SH"))->aBlockType(), 301);
    EXPECT_EQ(QVStockList::searchStock(QStringLiteral("300750.SZ"))->aBlockType(), 303);
    EXPECT_EQ(QVStockList::searchStock(QStringLiteral("02978.HK"))->subType(), QStringLiteral("RIGHTS"));

    // Every market and every kind the lists need is present.
    QSet<qint64> markets;
    QSet<QString> dataTypes;
    for (const auto& r : rows) {
        markets.insert(r->marketType());
        dataTypes.insert(r->dataType());
        EXPECT_NE(r->marketType(), 4) << r->securityCode().toStdString();
    }
    // The markets are compared as a whole set, so one too many fails as well as one missing. The
    // data types below are only checked for presence, and further ones may appear.
    EXPECT_EQ(markets, (QSet<qint64>{0, 1, 2, 3}));
    for (const char* d : {"10000", "10001", "10002", "10003", "10004", "10006", "10007", "10009", "10016", "20000",
                          "20001", "20002", "20003", "20009", "20012", "21000", "30000", "30001", "30002", "30006",
                          "40001"})
        EXPECT_TRUE(dataTypes.contains(QLatin1String(d))) << d;
}

TEST_F(QVStockListTest, DownloadedTableLayoutTakesItsWeightsAndOptionalColumns)
{
    // The rows differ in length on purpose: nine fields have no optional column, eleven end with
    // the block type, twelve add the subtype, and eight are too few to load.
    QJsonArray nine = row({"AAPL", "20000", "苹果", "Apple", "蘋果", "pingguo", "pg", "", ""});
    QJsonArray eleven = row({"600519.SH", "30000", "贵州茅台", "Moutai", "貴州茅台", "guizhoumaotai", "gzmt", "茅台", "",
                             "t", "101"});
    QJsonArray twelve = row({"02978.HK", "10000", "供股", "R", "供股", "gonggu", "gg", "", "", "K", "0", "RIGHTS"});
    QJsonArray eight = row({"BAD", "20000", "x", "x", "x", "x", "x", ""});
    // The total of 5 counts the rows in the file, the 8-field one included. The file is accepted
    // with 5 of 5 and only then loses that row, leaving 4.
    writeJson(masterPath(), tableMaster({nine, eleven, twelve, eight, kTencent}, 5));
    // Weights may be whole numbers, text or fractions, and all come out as text: 1000 gives "1000"
    // and 12.5 gives "12.5". The code 02978.HK has no entry, so its weight stays null and not "0".
    writeJson(weightPath(), QJsonDocument(QJsonObject{{QStringLiteral("AAPL"), 1000},
                                                      {QStringLiteral("600519.SH"), QStringLiteral("990")},
                                                      {QStringLiteral("00700.HK"), 12.5}}));

    const auto rows = QVStockList::reloadAllStockesDataInJson();
    ASSERT_EQ(rows.size(), 4); // the 8-field row is skipped
    const auto apple = QVStockList::searchStock(QStringLiteral("AAPL"));
    EXPECT_EQ(apple->searchWeight(), QStringLiteral("1000"));
    // A column the row doesn't have leaves a text null, whereas the block type, being a number,
    // falls back to 0.
    EXPECT_TRUE(apple->exchangeType().isNull());
    EXPECT_EQ(apple->aBlockType(), 0);
    EXPECT_TRUE(apple->subType().isNull());
    EXPECT_EQ(apple->cnSpell(), QStringLiteral("PINGGUO"));
    EXPECT_EQ(apple->name(), QStringLiteral("苹果"));
    const auto moutai = QVStockList::searchStock(QStringLiteral("600519.SH"));
    EXPECT_EQ(moutai->exchangeType(), QStringLiteral("t"));
    EXPECT_EQ(moutai->aBlockType(), 101);
    EXPECT_TRUE(moutai->subType().isNull());
    EXPECT_EQ(moutai->searchWeight(), QStringLiteral("990"));
    const auto rights = QVStockList::searchStock(QStringLiteral("02978.HK"));
    EXPECT_EQ(rights->subType(), QStringLiteral("RIGHTS"));
    EXPECT_TRUE(rights->searchWeight().isNull());
    EXPECT_EQ(QVStockList::searchStock(QStringLiteral("00700.HK"))->searchWeight(), QStringLiteral("12.5"));
    EXPECT_FALSE(QVStockList::searchStock(QStringLiteral("BAD")));
}

// A read of the master holds each distinct text once: rows of one data type, exchange type or
// weight, and names that agree, share one copy; null and empty texts stay as they were.
TEST_F(QVStockListTest, RowsOfOneReadShareTheirEqualTexts)
{
    // The first two rows agree in types and weight but not in names; the first and third agree in
    // names, and the third has no weight. Each kind of sharing thus has a pair to test it.
    writeJson(masterPath(),
              tableMaster({row({"00001.HK", "10000", "长和", "CKH", "長和", "changhe", "ch", "", "", "K", "0", "S"}),
                           row({"00002.HK", "10000", "中电", "CLP", "中電", "zhongdian", "zd", "", "", "K", "0", "S"}),
                           row({"00003.HK", "10000", "长和", "CKH", "長和", "changhe", "ch", "", "", "K", "0", "S"})},
                          3));
    writeJson(weightPath(), QJsonDocument(QJsonObject{{QStringLiteral("00001.HK"), QStringLiteral("50")},
                                                      {QStringLiteral("00002.HK"), QStringLiteral("50")}}));
    const auto rows = QVStockList::reloadAllStockesDataInJson();
    ASSERT_EQ(rows.size(), 3);
    const auto& a = *rows[0];
    const auto& b = *rows[1];
    const auto& c = *rows[2];
    // Equal content would hold without any sharing, so the character pointers are compared too:
    // they match only when both strings use one buffer.
    const auto same = [](const QString& x, const QString& y) { return x == y && x.constData() == y.constData(); };
    EXPECT_TRUE(same(a.dataType(), b.dataType()));
    EXPECT_TRUE(same(a.exchangeType(), c.exchangeType()));
    EXPECT_TRUE(same(a.subType(), b.subType()));
    EXPECT_TRUE(same(a.searchWeight(), b.searchWeight()));
    EXPECT_TRUE(same(a.cnName(), c.cnName()));
    EXPECT_TRUE(same(a.ftName(), c.ftName()));
    EXPECT_TRUE(same(a.enName(), c.enName()));
    EXPECT_FALSE(same(a.cnName(), b.cnName()));
    EXPECT_TRUE(c.searchWeight().isNull()); // no weight: still unset
    EXPECT_FALSE(a.secName().isNull());     // an empty text: still set
    EXPECT_TRUE(a.secName().isEmpty());
}

TEST_F(QVStockListTest, BadDownloadsFallBackToTheShippedCopy)
{
    // The expected count is read straight from the shipped file. It must be above zero, or a case
    // that loaded nothing would match it as well.
    const auto shippedCount = QVStockList::stockListToQVStockSearchItem(QVStockList::kShippedMasterFile).size();
    ASSERT_GT(shippedCount, 0);
    const QByteArray cases[] = {
        tableMaster({kTencent}, 2).toJson(),              // "total" one more than the rows
        tableMaster({kTencent}, 0).toJson(),              // "total" short
        QJsonDocument(QJsonObject{{QStringLiteral("data"), QJsonArray{kTencent}}}).toJson(), // no total
        QByteArray("{not json"),                          // malformed
        QByteArray("\"a text\""),                         // neither layout
        tableMaster({}, 0).toJson(),                      // no rows
        QByteArray("[]"),                                 // no rows
        // Rows none of which has a code (found by fuzzing: they replaced the table with an empty one).
        QByteArray(R"([{"securtCyiode":2,"exchangeType":"2","aBlockType":"1"},5])"),
        tableMaster({row({"", "10000", "a", "b", "c", "d", "e", "", ""})}, 1).toJson(),
    };
    for (const QByteArray& bytes : cases) {
        write(masterPath(), bytes);
        // Each case starts from a reset, so that rows from the case before can't pass for a
        // successful fallback. The paths are set after the reset and before the load that reads
        // them.
        QVStockList::resetForTesting();
        QVStockList::setFilePathsForTesting(masterPath(), weightPath());
        EXPECT_EQ(QVStockList::reloadAllStockesDataInJson().size(), shippedCount) << bytes.left(40).constData();
    }
}

TEST_F(QVStockListTest, NothingReadableLeavesTheTableAsItWas)
{
    // The third path replaces the shipped copy with a file that doesn't exist, so the reload has
    // neither a download nor a fallback. The row put next is then the whole table.
    QVStockList::setFilePathsForTesting(masterPath(), weightPath(), path(QStringLiteral("missing-shipped.json")));
    putRow(QStringLiteral("KEEP"), QStringLiteral("20000"), QString());
    // An empty result is returned to the caller but doesn't replace the table, which is why the
    // row put before is still found.
    EXPECT_TRUE(QVStockList::reloadAllStockesDataInJson().isEmpty());
    EXPECT_TRUE(QVStockList::searchStock(QStringLiteral("KEEP")));
    EXPECT_TRUE(QVStockList::stockListToQVStockSearchItem(QStringLiteral("short.json")).isEmpty());
}

TEST_F(QVStockListTest, DuplicateCodesKeepTheLastRowEverywhere)
{
    // Both arrays start as copies of the same row. Writing index 2 of one detaches it, so the
    // other copy and the shared constant keep the old name.
    QJsonArray first = kTencent;
    QJsonArray last = kTencent;
    last[2] = QStringLiteral("腾讯控股新");
    writeJson(masterPath(), tableMaster({first, last}, 2));
    const auto rows = QVStockList::reloadAllStockesDataInJson();
    // The returned list still holds both rows; only the table by code has dropped the first. A
    // caller that needs one row per code from the list must pass it through lastRowPerCode, which
    // here makes 1 row out of 2.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(QVStockList::searchStock(QStringLiteral("00700.HK"))->cnName(), QStringLiteral("腾讯控股新"));
    const auto unique = QVStockList::lastRowPerCode(rows);
    ASSERT_EQ(unique.size(), 1);
    EXPECT_EQ(unique[0]->cnName(), QStringLiteral("腾讯控股新"));
}

TEST_F(QVStockListTest, ObjectLayoutMapsFieldsAndWeight)
{
    // In this layout the root is an array of objects with named fields, and no total is needed.
    // The weight comes from the object itself, and an entry that isn't an object is skipped, so 3
    // entries give 2 rows.
    const QJsonArray objects{
        QJsonObject{{QStringLiteral("securityCode"), QStringLiteral("AAPL")},
                    {QStringLiteral("dataType"), QStringLiteral("20000")},
                    {QStringLiteral("cnName"), QStringLiteral("苹果")},
                    {QStringLiteral("cnSpell"), QStringLiteral("pingguo")},
                    {QStringLiteral("aBlockType"), 7},
                    {QStringLiteral("weight"), 88}},
        QJsonObject{{QStringLiteral("securityCode"), QStringLiteral("TSLA")},
                    {QStringLiteral("dataType"), QStringLiteral("20000")}},
        QJsonValue(QStringLiteral("not an object")),
    };
    writeJson(masterPath(), QJsonDocument(objects));
    // The weight file belongs to the table layout only.
    writeJson(weightPath(), QJsonDocument(QJsonObject{{QStringLiteral("TSLA"), QStringLiteral("5")}}));
    const auto rows = QVStockList::reloadAllStockesDataInJson();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->searchWeight(), QStringLiteral("88"));
    EXPECT_EQ(rows[0]->cnSpell(), QStringLiteral("PINGGUO"));
    EXPECT_EQ(rows[0]->aBlockType(), 7);
    EXPECT_TRUE(rows[1]->searchWeight().isNull());
}

TEST_F(QVStockListTest, WeightFileVariants)
{
    // A missing file, an empty object and an array all give a null pointer, not an empty map, so
    // callers must test the pointer. A null answer isn't kept: the same call succeeds once a
    // usable file is written.
    EXPECT_FALSE(QVStockList::stockSearchWeightCache());
    write(weightPath(), "{}");
    EXPECT_FALSE(QVStockList::stockSearchWeightCache());
    write(weightPath(), "[1,2]");
    EXPECT_FALSE(QVStockList::stockSearchWeightCache());
    write(weightPath(), "{\"A\": \"7\", \"B\": 3, \"C\": 2.25}");
    const auto w = QVStockList::stockSearchWeightCache();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->value(QStringLiteral("A")), QStringLiteral("7"));
    EXPECT_EQ(w->value(QStringLiteral("B")), QStringLiteral("3"));
    EXPECT_EQ(w->value(QStringLiteral("C")), QStringLiteral("2.25"));
}

TEST_F(QVStockListTest, LookupsNeverLoadWholeTableAccessDoes)
{
    // A lookup on an unset table answers null and leaves it unset, as the next line confirms. Only
    // getAllStockMap below triggers the load, after which the same code is found.
    EXPECT_FALSE(QVStockList::searchStock(QStringLiteral("00700.HK")));
    EXPECT_FALSE(QVStockList::allStockDict());
    EXPECT_FALSE(QVStockList::searchStock(QString()));
    const auto table = QVStockList::getAllStockMap();
    ASSERT_TRUE(table);
    EXPECT_GT(table->size(), 300);
    EXPECT_TRUE(QVStockList::searchStock(QStringLiteral("00700.HK")));
    // Codes are matched with case, so the lower-case suffix finds nothing even in a loaded table.
    EXPECT_FALSE(QVStockList::searchStock(QStringLiteral("00700.hk")));
}

// The start-up load and the one after the configuration answer may find the table unset at once:
// the master file is parsed by one of them, the other waits for it and gets the same table.
TEST_F(QVStockListTest, CallersThatFindTheTableUnsetTogetherShareOneLoad)
{
    QJsonArray rows;
    // The codes C0 to C19999 are distinct, so the table size must equal the row count. The pointer
    // from qPrintable lives until the append statement ends, by which time row has copied the
    // text.
    for (int i = 0; i < 20000; ++i)
        rows.append(row({qPrintable(QStringLiteral("C%1").arg(i)), "20000", "名", "NAME", "名", "MING", "M", "", ""}));
    writeJson(masterPath(), tableMaster(rows, int(rows.size())));
    // Only the difference from this count is checked, so reads made earlier don't matter.
    const quint64 readsBefore = QVStockList::masterReadsForTesting();
    std::atomic<int> waiting{4};
    std::vector<QVStockList::StockMapPtr> got(4);
    std::vector<std::thread> callers;
    for (int i = 0; i < 4; ++i)
        callers.emplace_back([&, i] {
            // A starting gate: each thread counts itself in and spins until the count reaches 0,
            // so that all four ask for the table at nearly the same moment and not one after
            // another.
            --waiting;
            while (waiting > 0)
                std::this_thread::yield();
            // Each thread writes its own slot of a vector that is never resized, so no lock is
            // needed. The slots are read only after the joins.
            got[size_t(i)] = QVStockList::getAllStockMap();
        });
    for (auto& t : callers)
        t.join();
    EXPECT_EQ(QVStockList::masterReadsForTesting() - readsBefore, 1u);
    for (const auto& table : got) {
        ASSERT_TRUE(table);
        EXPECT_EQ(table->size(), 20000);
        EXPECT_EQ(table.get(), got.front().get());
    }
}

TEST_F(QVStockListTest, UpdatesAddRowsAndAnUpdatedUnsetTableIsNotReloaded)
{
    // A null row and an empty code are both ignored, and neither creates an empty table: the
    // pointer stays null, so a later whole-table access would still load.
    QVStockList::updateStockObject(nullptr, QStringLiteral("X"));
    putRow(QString(), QStringLiteral("20000"), QString());
    EXPECT_FALSE(QVStockList::allStockDict());

    // The first valid row creates the table. From then on getAllStockMap finds it set and returns
    // that single row without loading the shipped copy.
    putRow(QStringLiteral("NEWCO"), QStringLiteral("20000"), QString());
    const auto table = QVStockList::getAllStockMap();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 1);
    EXPECT_TRUE(QVStockList::searchStock(QStringLiteral("NEWCO")));

    // A snapshot taken before an update is not changed by it.
    putRow(QStringLiteral("OTHER"), QStringLiteral("20000"), QString());
    EXPECT_EQ(table->size(), 1);
    EXPECT_EQ(QVStockList::allStockDict()->size(), 2);
}

TEST_F(QVStockListTest, ReadersRunWhileTheTableIsReplaced)
{
    // The table must be loaded before the readers start, since lookups don't load it and would
    // count misses at once.
    QVStockList::reloadAllStockesDataInJson();
    std::atomic<bool> stop{false};
    std::atomic<int> misses{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back([&] {
            while (!stop) {
                const auto r = QVStockList::searchStock(QStringLiteral("00700.HK"));
                if (!r || r->securityCode() != QLatin1String("00700.HK"))
                    ++misses;
                const auto t = QVStockList::allStockDict();
                if (!t || t->isEmpty())
                    ++misses;
            }
        });
    // Both ways of changing the table run against the readers: a full reload and the adding of a
    // single row. At no point may a reader see the table null, empty or without the shipped code.
    for (int i = 0; i < 5; ++i) {
        QVStockList::reloadAllStockesDataInJson();
        putRow(QStringLiteral("R%1").arg(i), QStringLiteral("20000"), QString());
    }
    // The flag must be set before the joins, as the readers loop until they see it.
    stop = true;
    for (auto& t : readers)
        t.join();
    EXPECT_EQ(misses, 0);
}
