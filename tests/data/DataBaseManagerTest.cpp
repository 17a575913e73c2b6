#include "tests/data/LocalStoreTestSupport.h"

#include "data/storage/SerialDatabaseQueue.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

using qv::SqliteDatabase;

namespace {

class DataBaseManagerTest : public qvtest::LocalStoreTest {
protected:
    void writeSmallMaster()
    {
        writeMaster({
            {"00700.HK", "10000", "腾讯 控股", "TENCENT", "騰訊 控股", "TENGXUNKONGGU", "TXKG", QJsonValue(990)},
            {"00005.HK", "10000", "汇丰控股", "HSBC HOLDINGS", "滙豐控股", "HUIFENGKONGGU", "HFKG", QJsonValue("880")},
            {"00700.HK", "10000", "重复行", "DUPLICATE", "重複行", "CHONGFUHANG", "CFH", QJsonValue()},
            {"AAPL", "20000", "苹果", "APPLE", "蘋果", "PINGGUO", "PG", QJsonValue()},
        });
    }
    static QList<QStringList> master()
    {
        return tableRows(QStringLiteral("SELECT code, codeShow, dataType, cnName, ftName, weight FROM QVStockJsonTable "
                                        "ORDER BY code"));
    }
};

TEST_F(DataBaseManagerTest, FreshInstallBuildsTheTableFromTheMasterFile)
{
    writeSmallMaster();
    auto& manager = DataBaseManager::shareManager();
    ASSERT_TRUE(manager.hasLoad());
    EXPECT_TRUE(QFileInfo::exists(supportFolder() + QStringLiteral("/StckInfo.db")));
    const auto rows = master();
    ASSERT_EQ(rows.size(), 3);
    // The last row of a code wins, as in the code table; spaces leave the Chinese names; weights as
    // text; a security without a weight has NULL.
    EXPECT_EQ(rows[0], (QStringList{"00005.HK", "00005", "10000", "汇丰控股", "滙豐控股", "880"}));
    EXPECT_EQ(rows[1].mid(0, 5), (QStringList{"00700.HK", "00700", "10000", "重复行", "重複行"}));
    EXPECT_TRUE(rows[2][5].isNull());
    EXPECT_TRUE(tableRows(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'TMPQVStockJsonTable'")).isEmpty());
}

TEST_F(DataBaseManagerTest, TableWithoutWeightIsRebuiltAndLeftoverTemporaryTableEmptied)
{
    writeSmallMaster();
    QDir().mkpath(supportFolder());
    {
        SqliteDatabase db(DataBaseManager::getDBPath());
        ASSERT_EQ(db.open(), SqliteDatabase::OpenResult::Ok);
        ASSERT_TRUE(db.exec("CREATE TABLE QVStockJsonTable(code text NOT NULL PRIMARY KEY, codeShow text, "
                            "dataType text, cnName text, enName text, cnSpell text, cnSpellAbbr text, ftName text, "
                            "secName text, name text)"));
        ASSERT_TRUE(db.exec("INSERT INTO QVStockJsonTable(code) VALUES('OLD')"));
        ASSERT_TRUE(db.exec("CREATE TABLE TMPQVStockJsonTable(code text NOT NULL PRIMARY KEY, codeShow text, "
                            "dataType text, cnName text, enName text, cnSpell text, cnSpellAbbr text, ftName text, "
                            "secName text, name text, weight text)"));
        ASSERT_TRUE(db.exec("INSERT INTO TMPQVStockJsonTable(code) VALUES('LEFTOVER')"));
    }
    ASSERT_TRUE(DataBaseManager::shareManager().hasLoad());
    QStringList codes;
    for (const auto& r : master())
        codes << r[0];
    EXPECT_EQ(codes, (QStringList{"00005.HK", "00700.HK", "AAPL"}));
}

// A table of the current layout (its generated search key included) is used as it is at the next
// start: a row the change feed added since stays, and the master file is not read into it again.
TEST_F(DataBaseManagerTest, TableOfTheCurrentLayoutIsKeptAtTheNextStart)
{
    writeSmallMaster();
    {
        auto e = std::make_shared<QVSearchStockData>();
        e->setSecurityCode(QStringLiteral("TSLA"));
        e->setDataType(QStringLiteral("20000"));
        DataBaseManager::shareManager().insertSearchData({DataBaseManager::Entry(e)});
    }
    DataBaseManager::resetForTesting();
    QVStockList::resetForTesting();
    QVStockList::setFilePathsForTesting(masterPath(), weightPath(), m_dir.filePath(QStringLiteral("none.json")));
    ASSERT_TRUE(DataBaseManager::shareManager().hasLoad());
    QStringList codes;
    for (const auto& r : master())
        codes << r[0];
    EXPECT_EQ(codes, (QStringList{"00005.HK", "00700.HK", "AAPL", "TSLA"}));
    // Nothing loaded the code table on the way.
    EXPECT_EQ(QVStockList::allStockDict(), nullptr);
}

TEST_F(DataBaseManagerTest, FailedRebuildKeepsTheOldTable)
{
    writeSmallMaster();
    auto& manager = DataBaseManager::shareManager();
    write(masterPath(), "{\"total\": 5, \"data\": []}");
    EXPECT_FALSE(manager.reloadStocksJsonDataToDB());
    EXPECT_EQ(master().size(), 3);
}

TEST_F(DataBaseManagerTest, WeightsUpdatesAndDeletes)
{
    writeSmallMaster();
    auto& manager = DataBaseManager::shareManager();
    write(weightPath(), R"({"AAPL": 15, "00005.HK": "7", "NOPE": 3})");
    ASSERT_TRUE(manager.reloadStocksSearchWeightFileToDB());
    EXPECT_EQ(tableRows(QStringLiteral("SELECT weight FROM QVStockJsonTable WHERE code = 'AAPL'")),
              (QList<QStringList>{{"15"}}));
    write(weightPath(), "{}");
    EXPECT_FALSE(manager.reloadStocksSearchWeightFileToDB());

    auto entry = [](const char* code, const char* dataType, const char* cnName, const char* weight) {
        auto e = std::make_shared<QVSearchStockData>();
        e->setSecurityCode(QString::fromUtf8(code));
        e->setDataType(QString::fromUtf8(dataType));
        e->setCnName(QString::fromUtf8(cnName));
        e->setSearchWeight(weight ? QString::fromUtf8(weight) : QString());
        return DataBaseManager::Entry(e);
    };
    manager.insertSearchData({entry("TSLA", "20000", "特 斯拉", "850")});
    manager.updateSearchData({entry("AAPL", "20000", "苹 果", nullptr), entry("00005.HK", "20000", "改", "1")});
    manager.deleteSearchData({entry("00700.HK", "10000", "", nullptr)});
    const auto rows = master();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][3], QStringLiteral("汇丰控股"));   // another data type: the row is not changed
    EXPECT_EQ(rows[1][0], QStringLiteral("AAPL"));
    EXPECT_EQ(rows[1][3], QStringLiteral("苹 果"));      // updates keep spaces
    EXPECT_TRUE(rows[1][5].isNull());                    // and clear a missing weight
    EXPECT_EQ(rows[2][3], QStringLiteral("特斯拉"));      // insertions drop them
}

TEST_F(DataBaseManagerTest, DamagedFileIsMovedAsideAndRebuilt)
{
    writeSmallMaster();
    QDir().mkpath(supportFolder());
    write(DataBaseManager::getDBPath(), QByteArray(8192, '\x13'));
    auto& manager = DataBaseManager::shareManager();
    ASSERT_TRUE(manager.hasLoad());
    EXPECT_FALSE(manager.movedAsidePath().isEmpty());
    EXPECT_EQ(master().size(), 3);
    const auto found = manager.searchInDataBaseWithStock(QStringLiteral("00700"), -1, 10, true, std::nullopt);
    ASSERT_TRUE(found.has_value());
    ASSERT_FALSE(found->isEmpty());
    EXPECT_EQ(found->first()->securityCode(), QStringLiteral("00700.HK"));
}

TEST_F(DataBaseManagerTest, UnusableFolderLeavesEverythingRefused)
{
    writeSmallMaster();
    const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
    write(blocked, "a file where the folder should be");
    qv::StorageContext context;
    context.applicationSupportPath = [blocked] { return blocked + QStringLiteral("/inside"); };
    qv::StorageContext::install(context);
    auto& manager = DataBaseManager::shareManager();
    EXPECT_FALSE(manager.hasLoad());
    EXPECT_FALSE(manager.reloadStocksJsonDataToDB());
    EXPECT_FALSE(manager.reloadStocksSearchWeightFileToDB());
    EXPECT_FALSE(manager.searchInDataBaseWithStock(QStringLiteral("700"), -1, 10, false, std::nullopt).has_value());
}

TEST_F(DataBaseManagerTest, WorkRunsOnOneWorkerThreadAndAsyncResultsComeBackOnTheCaller)
{
    writeSmallMaster();
    auto& manager = DataBaseManager::shareManager();
    QObject receiver;
    bool rebuilt = false;
    QThread* deliveredOn = nullptr;
    manager.reloadStocksJsonDataToDBAsync(&receiver, [&](bool ok) {
        rebuilt = ok;
        deliveredOn = QThread::currentThread();
    });
    ASSERT_TRUE(waitFor([&] { return deliveredOn != nullptr; }));
    EXPECT_TRUE(rebuilt);
    EXPECT_EQ(deliveredOn, QThread::currentThread());

    // Searches from several threads at once are serialized by the queue.
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int k = 0; k < 20; ++k) {
                const auto r = manager.searchInDataBaseWithStock(QStringLiteral("HSBC"), -1, 5, true, std::nullopt);
                if (r && r->size() == 1 && r->first()->securityCode() == QStringLiteral("00005.HK"))
                    ++good;
            }
        });
    }
    // The searches read the main window's module on the main thread: keep it turning.
    ASSERT_TRUE(waitFor([&] { return good.load() == 80; }));
    for (auto& t : threads)
        t.join();
}


// A queued unit is let go on its receiver's thread after its result, gone receiver or not, never
// on the worker: what it captured from the caller (the ticket's search text, which the code
// field's own Qt code still shares and frees) is then never released on two threads at once.
TEST_F(DataBaseManagerTest, AQueuedUnitIsReleasedOnItsReceiversThread)
{
    qv::SerialDatabaseQueue queue(QFileInfo(masterPath()).dir().filePath(QStringLiteral("units.db")));
    ASSERT_TRUE(queue.open());
    for (const bool receiverStays : {true, false}) {
        auto releasedOn = std::make_shared<std::atomic<QThread*>>(nullptr);
        std::shared_ptr<int> held(new int(0), [releasedOn](int* p) {
            releasedOn->store(QThread::currentThread());
            delete p;
        });
        auto receiver = std::make_unique<QObject>();
        bool delivered = false;
        // The unit runs once the receiver is gone (or kept).
        std::promise<void> go;
        queue.async<int>(
            [held, gate = go.get_future().share()](SqliteDatabase&) {
                gate.wait();
                return *held;
            },
            receiver.get(), [&](int) { delivered = true; });
        held.reset();
        if (!receiverStays)
            receiver.reset();
        go.set_value();
        ASSERT_TRUE(waitFor([&] { return releasedOn->load() != nullptr; })) << receiverStays;
        EXPECT_EQ(releasedOn->load(), QThread::currentThread()) << receiverStays;
        EXPECT_EQ(delivered, receiverStays);
    }
}


// The manager ends while a rebuild of a large master runs on its worker (the application's and
// each test's teardown can come right after a master download). The rebuild finishes against a
// whole manager: it drops the published search copy when done, so that copy and its lock must
// outlive it. A sanitizer build reports the use of freed memory when they do not; the rebuilt
// table shows that the rebuild ran to its end before the connection closed.
TEST_F(DataBaseManagerTest, EndingWhileARebuildRunsWaitsForTheRebuild)
{
    writeSmallMaster();
    auto& manager = DataBaseManager::shareManager();
    manager.buildSearchIndex();
    ASSERT_TRUE(manager.hasSearchIndex());

    constexpr int kRows = 20000;
    QJsonArray data;
    for (int i = 0; i < kRows; ++i) {
        const QString code = QStringLiteral("T%1").arg(i, 5, 10, QLatin1Char('0'));
        data.append(QJsonArray{code, QStringLiteral("20000"), QStringLiteral("测试%1").arg(i), code + QStringLiteral(" INC"),
                               QStringLiteral("測試%1").arg(i), QStringLiteral("CESHI%1").arg(i), QStringLiteral("CS"),
                               QString(), QString()});
    }
    write(masterPath(),
          QJsonDocument(QJsonObject{{QStringLiteral("total"), kRows}, {QStringLiteral("data"), data}}).toJson());

    QObject receiver;
    manager.reloadStocksJsonDataToDBAsync(&receiver, [](bool) {});
    DataBaseManager::resetForTesting();

    EXPECT_EQ(tableRows(QStringLiteral("SELECT count(*) FROM QVStockJsonTable")), (QList<QStringList>{{"20000"}}));
    // A new manager takes the rebuilt table and searches it.
    const auto found =
        DataBaseManager::shareManager().searchInDataBaseWithStock(QStringLiteral("T19999"), -1, 5, true, std::nullopt);
    ASSERT_TRUE(found.has_value());
    ASSERT_FALSE(found->isEmpty());
    EXPECT_EQ(found->first()->securityCode(), QStringLiteral("T19999"));
}

} // namespace
