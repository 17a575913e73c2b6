/*
 * Exercises the per-member SQLite store against real files under the test's support folder:
 * overlay lists, chart drawings and custom records. The member number, installed through the
 * storage context, decides which file QVUserDataDBManager uses, so a test that cares about the
 * member calls setMember before it asks for the manager. Reads go through optional out-parameters:
 * a null pointer skips a chart, and a slot filled beforehand shows whether the read replaced,
 * cleared or left alone what was there. Some tests open a second connection to the same file, to
 * build an older layout or to plant raw bytes in a column.
 */
#include "tests/data/LocalStoreTestSupport.h"

#include "core/common/CommonTools.h"
#include "core/env/CurrentUserRecord.h"
#include "data/security/QVStockItem.h"
#include "data/storage/VersionedArchive.h"

#include <QDir>
#include <QFileInfo>

using qv::SqliteDatabase;
using qv::SqliteStatement;

namespace {

class QVUserDataDBManagerTest : public qvtest::LocalStoreTest {
protected:
    // The callback holds its own copy of the number, so it stays valid after the caller's string
    // is gone.
    void setMember(const QString& number)
    {
        qv::StorageContext context;
        context.memberNumber = [number] { return number; };
        qv::StorageContext::install(context);
    }
    // Builds an overlay list of plain maps, the same shape the manager hands back, so a list that
    // was read can be compared directly with the one written.
    static QVariantList stocks(std::initializer_list<const char*> codes)
    {
        QVariantList out;
        for (const char* c : codes)
            out << QVariantMap{{QStringLiteral("securityCode"), QString::fromLatin1(c)},
                               {QStringLiteral("dataType"), QStringLiteral("10000")}};
        return out;
    }
    // Writes a raw value into a column of the file, through a second connection.
    static void writeRaw(const QString& sql, const QString& code, const QByteArray& blob)
    {
        SqliteDatabase db(QVUserDataDBManager::getDBPath());
        // The ASSERT macros return from the enclosing function, which is why this helper is void.
        // A failure here is recorded but does not stop the calling test.
        ASSERT_EQ(db.open(), SqliteDatabase::OpenResult::Ok);
        SqliteStatement st = db.prepare(sql);
        // The SQL must take the blob as its first placeholder and the stock code as its second. An
        // UPDATE changes only a row that exists, so callers write the row through the manager
        // first.
        st.bindBlob(1, blob).bind(2, code);
        ASSERT_TRUE(st.exec());
    }
};

TEST_F(QVUserDataDBManagerTest, MemberFolderIsTheNumberOnlyWhenItIsDigits)
{
    setMember(QStringLiteral("1029384"));
    EXPECT_EQ(QVUserDataDBManager::getDBPath(), supportFolder() + QStringLiteral("/Users/1029384/QVUserData.db"));
    // A null number falls back to a fixed folder name instead of leaving an empty path component.
    setMember(QString());
    EXPECT_EQ(QVUserDataDBManager::getDBPath(), supportFolder() + QStringLiteral("/Users/qvUser/QVUserData.db"));
    // The last entry consists of full-width digits. Unicode counts them as digits but the folder
    // rule does not, so the rule has to test for ASCII digits.
    for (const char* hostile : {"../../../etc", "12/34", "..", "C:\\x", "１２３"}) {
        setMember(QString::fromUtf8(hostile));
        const QString path = QVUserDataDBManager::getDBPath();
        const QFileInfo info(path);
        // info.path() is the member folder, so its absolutePath() is the folder above. That must
        // be Users itself: "../../../etc" may not climb out, and "12/34" may not add a level.
        EXPECT_EQ(QFileInfo(info.path()).absolutePath(), QDir(supportFolder() + QStringLiteral("/Users")).absolutePath())
            << hostile;
        // The replacement name is the letter m plus 32 more characters, 33 in all, whatever the
        // length of the number. The letter keeps it apart from folders named by digits alone.
        EXPECT_TRUE(info.dir().dirName().startsWith(u'm')) << hostile;
        EXPECT_EQ(info.dir().dirName().size(), 33) << hostile;
    }
    setMember(QStringLiteral("../x"));
    const QString first = QVUserDataDBManager::getDBPath();
    EXPECT_EQ(QVUserDataDBManager::getDBPath(), first);   // stable for the same member
}

TEST_F(QVUserDataDBManagerTest, SettingsAndDatabasesShareOneMemberFolder)
{
    // The member's settings folder (core) and its database folder (data) are one folder for
    // every member number, plain or not.
    struct User : qv::CurrentUserRecord {
        // Reads the field at call time, so the loop can switch members without installing another
        // record.
        QString qvNo() const override { return number; }
        QString imei() const override { return {}; }
        void setImei(const QString&) override {}
        QString number;
    } user;
    // The record lives on the stack and is installed by pointer, so the pointer has to be cleared
    // before the test returns. The loop uses EXPECT, which carries on after a mismatch, so the
    // reset at the end is still reached.
    qv::CurrentUserRecord::setCurrent(&user);
    for (const char* number : {"", "60001234", "../../escape", "a/b", "qv-42", "１２３"}) {
        user.number = QString::fromUtf8(number);
        // One side reads the number from the user record, the other from the storage context. Both
        // get the same string, so a difference can only come from how they turn it into a folder
        // name.
        setMember(user.number);
        EXPECT_EQ(QFileInfo(CommonTools::userAppSupportPath()).fileName(),
                  QFileInfo(QVUserDataDBManager::getDBPath()).dir().dirName()) << number;
    }
    qv::CurrentUserRecord::setCurrent(nullptr);
}

TEST_F(QVUserDataDBManagerTest, FreshFileGetsTheThreeTables)
{
    setMember(QStringLiteral("42"));
    auto& manager = QVUserDataDBManager::userDBManager();
    ASSERT_TRUE(manager.hasLoad());
    // A second connection looks at the file itself, so the tables are checked as stored and not as
    // the manager reports them.
    SqliteDatabase db(QVUserDataDBManager::getDBPath());
    ASSERT_EQ(db.open(), SqliteDatabase::OpenResult::Ok);
    for (const QString& table : {QVUserDataDBManager::kSuperImposeTable, QVUserDataDBManager::kDrawTable,
                                 QVUserDataDBManager::kCustomDataTable})
        EXPECT_TRUE(db.tableExists(table)) << table.toStdString();
    EXPECT_TRUE(db.columnExists(QVUserDataDBManager::kSuperImposeTable, QStringLiteral("KlineReverse")));
    manager.closeDataBase();
    EXPECT_FALSE(manager.hasLoad());
    // A closed manager refuses the write by returning false; it does not reopen the file on
    // demand.
    EXPECT_FALSE(manager.insertCustomDataForType(QStringLiteral("1"), QStringLiteral("k"), "x"));
}

TEST_F(QVUserDataDBManagerTest, OlderFileGainsTheSwitchesAndKeepsItsRows)
{
    setMember(QStringLiteral("7"));
    {
        // SQLite creates a missing file but not a missing folder. The enclosing braces matter too:
        // the statement and the connection are destroyed before the manager opens the same file.
        QDir().mkpath(QFileInfo(QVUserDataDBManager::getDBPath()).path());
        SqliteDatabase db(QVUserDataDBManager::getDBPath());
        ASSERT_EQ(db.open(), SqliteDatabase::OpenResult::Ok);
        // The older layout: a stock code and three blobs, without columns for the two reverse
        // switches.
        ASSERT_TRUE(db.exec("CREATE TABLE QVKlineTimeSuperImposeTable(StockCode text NOT NULL PRIMARY KEY, "
                            "TimeChart BLOB, FiveDayChart BLOB, Kline BLOB)"));
        SqliteStatement st = db.prepare(QStringLiteral("INSERT INTO QVKlineTimeSuperImposeTable(StockCode, TimeChart) "
                                                       "VALUES(?, ?)"));
        st.bind(1, "00700.HK").bindBlob(2, qv::VersionedArchive::archive(stocks({"00005.HK"})));
        ASSERT_TRUE(st.exec());
    }
    auto& manager = QVUserDataDBManager::userDBManager();
    ASSERT_TRUE(manager.hasLoad());
    std::optional<QVariantList> time;
    // Both start as true, so the false expected below proves that the read wrote them. A row older
    // than the columns reads as switched off.
    bool timeReverse = true, klineReverse = true;
    ASSERT_TRUE(manager.selecSuperImpose(QStringLiteral("00700.HK"), &time, nullptr, nullptr, &timeReverse,
                                         &klineReverse, 2));
    EXPECT_EQ(time, stocks({"00005.HK"}));
    EXPECT_FALSE(timeReverse);
    EXPECT_FALSE(klineReverse);
}

TEST_F(QVUserDataDBManagerTest, OverlaysRoundTripPerChartAndKlineType)
{
    auto& m = QVUserDataDBManager::userDBManager();
    const QString code = QStringLiteral("00700.HK");
    EXPECT_EQ(m.selectTimeSuperimpose(), 0);
    // The last argument is the K-line type that the third list belongs to. After these two writes
    // a single row holds K-line entries for types 3 and 5 side by side.
    ASSERT_TRUE(m.updateSuperImpose(code, stocks({"00005.HK"}), stocks({"09988.HK"}), stocks({"AAPL"}), true, false, 3));
    ASSERT_TRUE(m.updateSuperImpose(code, {}, {}, stocks({"TSLA"}), false, true, 5));

    std::optional<QVariantList> time, five, k3, k5, k2;
    // Set to the opposite of what the second write stored (false, true), so a read that skipped
    // them would be noticed.
    bool tr = true, kr = false;
    ASSERT_TRUE(m.selecSuperImpose(code, &time, &five, &k3, &tr, &kr, 3));
    EXPECT_EQ(time, stocks({"00005.HK"}));   // kept: the second write had no time-sharing list
    EXPECT_EQ(five, stocks({"09988.HK"}));
    EXPECT_EQ(k3, stocks({"AAPL"}));
    EXPECT_FALSE(tr);                        // the switches are always written
    EXPECT_TRUE(kr);
    ASSERT_TRUE(m.selecSuperImpose(code, nullptr, nullptr, &k5, nullptr, nullptr, 5));
    EXPECT_EQ(k5, stocks({"TSLA"}));
    // Filled beforehand to tell "cleared" from "not touched". The K-line column has entries for 3
    // and 5 but none for 2, and that empties the slot, whereas a column that is NULL leaves it as
    // it was.
    k2 = stocks({"untouched"});
    ASSERT_TRUE(m.selecSuperImpose(code, nullptr, nullptr, &k2, nullptr, nullptr, 2));
    EXPECT_FALSE(k2.has_value());             // no entry for the day K-line

    // Only the switches, for a stock without a row: a row with three NULL blobs.
    ASSERT_TRUE(m.updateSuperImpose(QStringLiteral("TSLA"), {}, {}, {}, true, true, 2));
    std::optional<QVariantList> slot = stocks({"kept"});
    ASSERT_TRUE(m.selecSuperImpose(QStringLiteral("TSLA"), &slot, nullptr, nullptr, &tr, &kr, 2));
    EXPECT_EQ(slot, stocks({"kept"}));        // a NULL column leaves the slot alone
    EXPECT_TRUE(tr);
    // A stock without a row gives false, unlike TSLA above, whose read succeeds although its blobs
    // are NULL.
    EXPECT_FALSE(m.selecSuperImpose(QStringLiteral("NONE"), &slot, nullptr, nullptr, nullptr, nullptr, 2));
    // Two rows exist by now, yet both answers are 1: the TSLA row has no lists and does not count,
    // and the two K-line entries of 00700.HK count once.
    EXPECT_EQ(m.selectTimeSuperimpose(), 1);
    EXPECT_EQ(m.selectKlineSuperimpose(), 1);

    m.deleteKlineSuperImpose(code, 1);        // not a K-line type: nothing changes
    ASSERT_TRUE(m.selecSuperImpose(code, nullptr, nullptr, &k3, nullptr, nullptr, 3));
    EXPECT_EQ(k3, stocks({"AAPL"}));
    // Takes one entry out of the K-line column and keeps its neighbour, so type 5 must still read
    // TSLA afterwards.
    m.deleteKlineSuperImpose(code, 3);
    ASSERT_TRUE(m.selecSuperImpose(code, nullptr, nullptr, &k3, nullptr, nullptr, 3));
    EXPECT_FALSE(k3.has_value());
    ASSERT_TRUE(m.selecSuperImpose(code, nullptr, nullptr, &k5, nullptr, nullptr, 5));
    EXPECT_EQ(k5, stocks({"TSLA"}));
    // A null code names no stock, yet the count drops from 1 to 0: without a code the time-sharing
    // lists are cleared with no stock filter.
    m.deleteTimeSuperImpose(QString());
    EXPECT_EQ(m.selectTimeSuperimpose(), 0);
}

TEST_F(QVUserDataDBManagerTest, SecurityIdentitiesRoundTripAsOverlays)
{
    auto& m = QVUserDataDBManager::userDBManager();
    const QList<QVStockItem> items = {QVStockItem(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000")),
                                      QVStockItem(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000"))};
    QVariantList stored = QVUserDataDBManager::archiveStocks(items);
    // A foreign element among the archived items. Three elements are stored and two come back,
    // because unarchiveStocks leaves out what it cannot read instead of giving up on the whole
    // list.
    stored << QByteArray("not an item");
    ASSERT_TRUE(m.updateSuperImpose(QStringLiteral("00700.HK"), stored, {}, {}, false, false, 2));
    std::optional<QVariantList> time;
    ASSERT_TRUE(m.selecSuperImpose(QStringLiteral("00700.HK"), &time, nullptr, nullptr, nullptr, nullptr, 2));
    ASSERT_TRUE(time.has_value());
    const QList<QVStockItem> back = QVUserDataDBManager::unarchiveStocks(*time);
    // ASSERT and not EXPECT, since the lines below index into the list.
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[1].securityCode(), QStringLiteral("AAPL"));
    EXPECT_EQ(back[1].name(), QStringLiteral("苹果"));
    // The market type was not passed in above; it follows from the data type, here 2 for "20000".
    EXPECT_EQ(back[1].marketType(), 2);
    EXPECT_EQ(back[0].dataType(), QStringLiteral("10000"));
}

TEST_F(QVUserDataDBManagerTest, OldBareKlineListBecomesTheDayEntry)
{
    auto& m = QVUserDataDBManager::userDBManager();
    const QString code = QStringLiteral("00005.HK");
    // Creates the row that the raw update below needs to find.
    ASSERT_TRUE(m.updateSuperImpose(code, stocks({"A"}), {}, {}, false, false, 2));
    writeRaw(QStringLiteral("update QVKlineTimeSuperImposeTable set Kline = ? where StockCode = ?"), code,
             qv::VersionedArchive::archive(stocks({"OLD"})));
    std::optional<QVariantList> k;
    ASSERT_TRUE(m.selecSuperImpose(code, nullptr, nullptr, &k, nullptr, nullptr, 7));
    EXPECT_EQ(k, stocks({"OLD"}));            // a bare list is handed back whatever the type
    // Writing type 3 turns the bare list into entries per type. OLD has to be kept under type 2,
    // the day K-line, or adding NEW would erase the user's earlier list.
    ASSERT_TRUE(m.updateSuperImpose(code, {}, {}, stocks({"NEW"}), false, false, 3));
    ASSERT_TRUE(m.selecSuperImpose(code, nullptr, nullptr, &k, nullptr, nullptr, 2));
    EXPECT_EQ(k, stocks({"OLD"}));
    ASSERT_TRUE(m.selecSuperImpose(code, nullptr, nullptr, &k, nullptr, nullptr, 3));
    EXPECT_EQ(k, stocks({"NEW"}));
}

TEST_F(QVUserDataDBManagerTest, DrawingsRoundTripAndClearPerChart)
{
    auto& m = QVUserDataDBManager::userDBManager();
    const QString code = QStringLiteral("AAPL");
    const QVariantMap timeDraw{{QStringLiteral("line-1"), QVariantMap{{QStringLiteral("kind"), 1},
                                                                       {QStringLiteral("points"), QVariantList{1.5, 2.5}}}}};
    const QVariantList fiveDraw{QVariantMap{{QStringLiteral("kind"), 4}}};
    const QVariantList kDraw{QVariantMap{{QStringLiteral("kind"), 7}}};
    ASSERT_TRUE(m.updateKTimeDrawData(code, timeDraw, fiveDraw, kDraw, 2));
    // The empty arguments leave the time-sharing and five-day columns as they were. Type 4 gets
    // two drawings so that it cannot be mistaken for the single one of type 2.
    ASSERT_TRUE(m.updateKTimeDrawData(code, {}, {}, kDraw + kDraw, 4));
    std::optional<QVariantMap> t;
    std::optional<QVariantList> f, k;
    ASSERT_TRUE(m.selectKTimeDrawData(code, &t, &f, &k, 2));
    EXPECT_EQ(t, timeDraw);
    EXPECT_EQ(f, fiveDraw);
    EXPECT_EQ(k, kDraw);
    ASSERT_TRUE(m.selectKTimeDrawData(code, nullptr, nullptr, &k, 4));
    EXPECT_EQ(k->size(), 2);

    m.deleteKTimeDrawData(code, 2);
    ASSERT_TRUE(m.selectKTimeDrawData(code, &t, &f, &k, 2));
    EXPECT_FALSE(k.has_value());
    ASSERT_TRUE(m.selectKTimeDrawData(code, nullptr, nullptr, &k, 4));
    EXPECT_EQ(k->size(), 2);
    // Type 0 addresses the time-sharing chart: its drawings go, while the five-day ones checked
    // below stay.
    m.deleteKTimeDrawData(code, 0);
    // A marker value: the cleared column has nothing to deliver, so the slot must come back as it
    // went in.
    std::optional<QVariantMap> untouched = QVariantMap{{QStringLiteral("x"), 1}};
    ASSERT_TRUE(m.selectKTimeDrawData(code, &untouched, &f, nullptr, 2));
    EXPECT_EQ(untouched->value(QStringLiteral("x")), 1);
    EXPECT_EQ(f, fiveDraw);
}

TEST_F(QVUserDataDBManagerTest, UnreadableBlobGivesNoValue)
{
    auto& m = QVUserDataDBManager::userDBManager();
    const QString code = QStringLiteral("00700.HK");
    ASSERT_TRUE(m.updateKTimeDrawData(code, {}, QVariantList{1}, {}, 2));
    // The bytes open with the signature of a binary property list and continue as junk.
    writeRaw(QStringLiteral("update QVKlineTimeDrawTable set FiveDayChartDrawData = ? where StockCode = ?"), code,
             QByteArray("bplist00garbage"));
    // The read succeeds because the row exists, but the slot is emptied. Keeping the 9 would pass
    // off the caller's old value as stored data.
    std::optional<QVariantList> f = QVariantList{9};
    ASSERT_TRUE(m.selectKTimeDrawData(code, nullptr, &f, nullptr, 2));
    EXPECT_FALSE(f.has_value());
}

TEST_F(QVUserDataDBManagerTest, CustomRecordsRoundTrip)
{
    auto& m = QVUserDataDBManager::userDBManager();
    const QString type = QVUserDataDBManager::kCustomTypePanel;
    const QString key = QVUserDataDBManager::kCustomPanelKey;
    // Content is plain bytes to the store, so the UTF-8 text must come back byte for byte.
    const QByteArray json = R"({"cards":[{"id":1,"name":"腾讯"}]})";

    EXPECT_FALSE(m.insertCustomDataForType(type, key, QByteArray()));   // empty content stores nothing
    EXPECT_FALSE(m.isCustomDataExistForType(type, key));
    ASSERT_TRUE(m.insertCustomDataForType(type, key, json));
    EXPECT_EQ(m.selectCustomDataForType(type, key), json);
    // Inserting again under the same type and key replaces the content instead of failing on the
    // primary key.
    ASSERT_TRUE(m.insertCustomDataForType(type, key, "v2"));
    EXPECT_EQ(m.selectCustomDataForType(type, key), QByteArray("v2"));
    ASSERT_TRUE(m.updateCustomDataForType(type, key, QByteArray("")));  // empty content on an existing record
    // Presence and emptiness are separate answers: a record with empty content has a value, while
    // the deleted one further down has none.
    const auto empty = m.selectCustomDataForType(type, key);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());

    // The key alone is the primary key: the same key under type "3" is refused.
    EXPECT_FALSE(m.insertCustomDataForType(QStringLiteral("3"), key, "other"));
    // The refused insert must change nothing: no record appears under type "3", and the first one
    // is still there.
    EXPECT_FALSE(m.isCustomDataExistForType(QStringLiteral("3"), key));
    EXPECT_TRUE(m.isCustomDataExistForType(type, key));

    // Update of a missing record inserts it.
    ASSERT_TRUE(m.updateCustomDataForType(QStringLiteral("3"), QVUserDataDBManager::kCusAttributeKeyOptionalStock,
                                          QByteArray("[]")));
    EXPECT_EQ(m.selectCustomDataForType(QStringLiteral("3"), QVUserDataDBManager::kCusAttributeKeyOptionalStock),
              QByteArray("[]"));
    ASSERT_TRUE(m.deleteCustomDataFor(type, key));
    EXPECT_FALSE(m.selectCustomDataForType(type, key).has_value());
    EXPECT_FALSE(m.isCustomDataExistForType(QString(), key));
}

TEST_F(QVUserDataDBManagerTest, DamagedFileIsMovedAsideKeptAndReplaced)
{
    setMember(QStringLiteral("555"));
    const QString path = QVUserDataDBManager::getDBPath();
    // The explicit 16 includes the closing NUL, which belongs to SQLite's header string. The file
    // therefore begins like a database and is junk after that, 16 + 2000 = 2016 bytes, the size
    // checked again below. It has to be in place before the manager opens the path.
    write(path, QByteArray("SQLite format 3\0", 16) + QByteArray(2000, '\x7f'));
    auto& m = QVUserDataDBManager::userDBManager();
    ASSERT_TRUE(m.hasLoad());
    ASSERT_FALSE(m.movedAsidePath().isEmpty());
    // The new name extends the original path, so the damaged file stays in the member's own
    // folder.
    EXPECT_TRUE(m.movedAsidePath().startsWith(path));
    EXPECT_EQ(read(m.movedAsidePath()).size(), 2016);
    // The replacement file is usable at once, with its tables in place.
    EXPECT_TRUE(m.insertCustomDataForType(QStringLiteral("1"), QStringLiteral("k"), "v"));
    EXPECT_EQ(m.selectCustomDataForType(QStringLiteral("1"), QStringLiteral("k")), QByteArray("v"));
}

TEST_F(QVUserDataDBManagerTest, EachMemberHasItsOwnFile)
{
    setMember(QStringLiteral("1"));
    auto& m = QVUserDataDBManager::userDBManager();
    ASSERT_TRUE(m.insertCustomDataForType(QStringLiteral("1"), QStringLiteral("k"), "first"));
    // The order is close, switch, load. The path is worked out from the current member, so loading
    // before the switch would open the first member's file again.
    m.closeDataBase();
    setMember(QStringLiteral("2"));
    m.loadDatabase();
    ASSERT_TRUE(m.hasLoad());
    // Same type and key as the first member's record, so a value here would mean that the two
    // share a file.
    EXPECT_FALSE(m.selectCustomDataForType(QStringLiteral("1"), QStringLiteral("k")).has_value());
}

} // namespace
