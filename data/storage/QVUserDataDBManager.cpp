/*
 * Keeps a user's chart data per stock in an SQLite file: superimposed stocks, drawings, and custom
 * records addressed by type and key. Lists and maps are archived into blobs, and a kline column
 * holds a map from chart type to list, so changing one type means reading the map, altering it and
 * writing it back. The first access to the shared manager opens the file and creates missing
 * tables; after that the methods work on the one connection and return early while it is closed.
 * The chart updates go through one row writer, and the chart reads through one row reader.
 */
#include "data/storage/QVUserDataDBManager.h"

#include "core/base/QVLogging.h"
#include "core/base/QVSingleton.h"
#include "data/security/QVStockItem.h"
#include "data/storage/SqliteDatabase.h"
#include "data/storage/StorageContext.h"
#include "data/storage/VersionedArchive.h"

#include <QDir>

using qv::SqliteDatabase;
using qv::SqliteStatement;
using qv::VersionedArchive;

namespace {

// Puts the quoted table name in place of %1. SQLite cannot bind identifiers, so names are spliced
// in quoted, while values stay as "?" for binding.
QString sql(const char* pattern, const QString& table)
{
    return QString::fromLatin1(pattern).arg(SqliteDatabase::quoteIdentifier(table));
}

// An empty list gives no blob, which writeRow takes as "leave this column alone" in an existing
// row. Passing an empty list therefore does not erase a stored chart; the delete methods do that.
std::optional<QByteArray> archiveList(const QVariantList& list)
{
    if (list.isEmpty())
        return std::nullopt;
    return VersionedArchive::archive(QVariant(list));
}

// Gives no value alike for a missing blob, one that cannot be unarchived, and one holding
// something other than a list.
std::optional<QVariantList> unarchiveList(const std::optional<QByteArray>& blob)
{
    if (!blob)
        return std::nullopt;
    const auto value = VersionedArchive::unarchive(*blob);
    if (!value || value->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return value->toList();
}

// These names are spliced into queries and must match the columns that ensureSchema creates.
const QString kTimeChart = QStringLiteral("TimeChart");
const QString kFiveDayChart = QStringLiteral("FiveDayChart");
const QString kKline = QStringLiteral("Kline");
const QString kTimeDraw = QStringLiteral("TimeChartDrawData");
const QString kFiveDayDraw = QStringLiteral("FiveDayChartDrawData");
const QString kKlineDraw = QStringLiteral("KlineChartDrawData");
// The lowest chart type kept in the kline columns, and the key under which readKlineMap files a
// list stored without a map. Below it, deleteKTimeDrawData maps 0 to the time chart and 1 to the
// five-day chart.
constexpr int kDayKline = 2;

} // namespace

QVUserDataDBManager::QVUserDataDBManager() = default;
QVUserDataDBManager::~QVUserDataDBManager() = default;

QVUserDataDBManager& QVUserDataDBManager::userDBManager()
{
    // Must be read before instance(), which creates the object. Only the creating call loads the
    // database, so a failed open is not tried again by later calls here.
    const bool fresh = !qv::Singleton<QVUserDataDBManager>::exists();
    auto& manager = qv::Singleton<QVUserDataDBManager>::instance();
    if (fresh)
        manager.loadDatabase();
    return manager;
}

void QVUserDataDBManager::resetForTesting() { qv::Singleton<QVUserDataDBManager>::resetForTesting(); }

QString QVUserDataDBManager::getDBPath()
{
    // Without a user folder the path is empty, which loadDatabase takes as a failure to open.
    const QString folder = qv::userAppSupportPath();
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(kFileName);
}

void QVUserDataDBManager::loadDatabase()
{
    // An open connection is kept, so calling this repeatedly does not reopen the file. After
    // closeDataBase it opens a new one.
    if (m_db) {
        m_hasLoad = true;
        return;
    }
    const QString path = getDBPath();
    if (path.isEmpty()) {
        m_hasLoad = false;
        qCWarning(lcData) << "QVUserData数据库打开失败: no member folder";
        return;
    }
    auto db = std::make_unique<SqliteDatabase>(path);
    const bool opened = db->openOrRecover();
    // Taken before the result is checked, because db is destroyed on the early return and the path
    // would be lost with it.
    m_movedAside = db->movedAsidePath();
    if (!opened) {
        m_hasLoad = false;
        qCWarning(lcData).noquote() << "QVUserData数据库打开失败:" << db->lastError();
        return;
    }
    // The member is set only after a successful open, so a non-null m_db means there is an open
    // connection. The other methods rely on this.
    m_db = std::move(db);
    m_hasLoad = true;
    m_db->setShouldCacheStatements(true);
    // A failure here is only logged; the manager still counts as loaded.
    if (!ensureSchema())
        qCWarning(lcData).noquote() << "QVUserData tables could not all be made:" << m_db->lastError();
}

// Brings the tables to the expected shape in one transaction, so a failing step undoes the others
// as well. Existing tables are kept with their rows.
bool QVUserDataDBManager::ensureSchema()
{
    SqliteDatabase::Transaction tx(*m_db);
    bool ok = true;
    if (m_db->tableExists(kSuperImposeTable)) {
        // Only the first switch column is looked for, as both are added in the same transaction.
        // Rows already in the table get NULL in them, which selectRow reports as false.
        if (!m_db->columnExists(kSuperImposeTable, QStringLiteral("TimeChartReverse"))) {
            ok &= m_db->exec(sql("ALTER TABLE %1 ADD TimeChartReverse int", kSuperImposeTable));
            ok &= m_db->exec(sql("ALTER TABLE %1 ADD KlineReverse int", kSuperImposeTable));
        }
    } else {
        ok &= m_db->exec(sql("CREATE TABLE IF NOT EXISTS %1(StockCode text NOT NULL PRIMARY KEY, TimeChart BLOB, "
                             "FiveDayChart BLOB, Kline BLOB, TimeChartReverse int, KlineReverse int)",
                             kSuperImposeTable));
    }
    if (!m_db->tableExists(kDrawTable)) {
        ok &= m_db->exec(sql("CREATE TABLE IF NOT EXISTS %1(StockCode text NOT NULL PRIMARY KEY, "
                             "TimeChartDrawData BLOB, FiveDayChartDrawData BLOB, KlineChartDrawData BLOB)",
                             kDrawTable));
    }
    if (!m_db->tableExists(kCustomDataTable)) {
        // AttributeKey alone is the primary key, so a key can belong to one type only: once "a" is
        // stored under type "x", inserting "a" under type "y" fails.
        ok &= m_db->exec(sql("CREATE TABLE IF NOT EXISTS %1(AttributeType text NOT NULL, "
                             "AttributeKey text NOT NULL PRIMARY KEY, ContentData BLOB)",
                             kCustomDataTable));
    }
    if (!ok) {
        tx.rollback();
        return false;
    }
    return tx.commit();
}

// Drops the connection. The methods then return early until loadDatabase is called;
// userDBManager() does not reopen the file for an existing manager.
void QVUserDataDBManager::closeDataBase()
{
    m_db.reset();
    m_hasLoad = false;
}

// Uses m_db without a check, as do the row and column helpers below, so callers must test it
// first.
bool QVUserDataDBManager::rowExists(const QString& table, const QString& code)
{
    SqliteStatement st = m_db->prepare(sql("select 1 from %1 where StockCode = ?", table));
    st.bind(1, code);
    return st.next();
}

// Reads a kline column as a map whose keys are chart types in decimal text, such as "2". A missing
// row or an empty column gives an empty map and still counts as readable; readable turns false
// only when a blob is there but holds neither a map nor a list.
QVariantMap QVUserDataDBManager::readKlineMap(const QString& table, const QString& column, const QString& code,
                                              bool* readable)
{
    if (readable)
        *readable = true;
    SqliteStatement st = m_db->prepare(
        QStringLiteral("select %1 from %2 where StockCode = ?")
            .arg(SqliteDatabase::quoteIdentifier(column), SqliteDatabase::quoteIdentifier(table)));
    st.bind(1, code);
    if (!st.next())
        return {};
    const auto blob = st.blob(0);
    if (!blob)
        return {};
    const auto value = VersionedArchive::unarchive(*blob);
    if (value && value->typeId() == QMetaType::QVariantMap)
        return value->toMap();
    // A bare list carries no chart type, so it is filed as the entry of type 2. Callers can then
    // merge into it or remove from it as with any map.
    if (value && value->typeId() == QMetaType::QVariantList)
        return {{QString::number(kDayKline), *value}};
    if (readable)
        *readable = false;
    return {};
}

// Writes one column of existing rows and never creates a row. An empty code drops the where clause
// and changes every row of the table, so a caller that means a single stock must rule out an empty
// code first.
bool QVUserDataDBManager::setColumn(const QString& table, const QString& column, const QString& code,
                                    const std::optional<QByteArray>& value)
{
    const QString col = SqliteDatabase::quoteIdentifier(column);
    const QString tab = SqliteDatabase::quoteIdentifier(table);
    SqliteStatement st = code.isEmpty()
                             ? m_db->prepare(QStringLiteral("update %1 set %2 = ?").arg(tab, col))
                             : m_db->prepare(QStringLiteral("update %1 set %2 = ? where StockCode = ?").arg(tab, col));
    st.bindBlob(1, value);
    if (!code.isEmpty())
        st.bind(2, code);
    return st.exec();
}

// Stores one stock's row, updating it if it exists and inserting it otherwise. The entries of
// values belong to those of columns by position, so both lists need the same length and order. The
// existence test and the writes share one transaction, so a failing column leaves the row as it
// was.
bool QVUserDataDBManager::writeRow(const QString& table, const QString& code, const QStringList& columns,
                                   const QList<std::optional<QByteArray>>& values, bool withSwitches,
                                   bool timeReverse, bool klineReverse)
{
    SqliteDatabase::Transaction tx(*m_db);
    if (!tx.isActive())
        return false;
    bool ok = true;
    if (rowExists(table, code)) {
        // Only the prepared values are written; the other columns keep their content.
        for (int i = 0; i < columns.size(); ++i) {
            if (values.at(i))
                ok &= setColumn(table, columns.at(i), code, values.at(i));
        }
        // The switches have no "leave alone" state: both are overwritten even when no chart is
        // passed, so the caller has to hand in their current values.
        if (withSwitches) {
            SqliteStatement st =
                m_db->prepare(sql("update %1 set TimeChartReverse = ?, KlineReverse = ? where StockCode = ?", table));
            st.bind(1, timeReverse ? 1 : 0).bind(2, klineReverse ? 1 : 0).bind(3, code);
            ok &= st.exec();
        }
    } else {
        // The order of names fixes the order of binding below: code, columns, then switches. A
        // superimpose row has 1 + 3 + 2 = 6 placeholders, a drawing row 1 + 3 = 4.
        QStringList names{QStringLiteral("StockCode")};
        names += columns;
        if (withSwitches)
            names << QStringLiteral("TimeChartReverse") << QStringLiteral("KlineReverse");
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        SqliteStatement st = m_db->prepare(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                               .arg(SqliteDatabase::quoteIdentifier(table),
                                                    names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        int index = 1;
        st.bind(index++, code);
        // Missing values are bound too; skipping one would shift each later value into the wrong
        // column.
        for (const auto& v : values)
            st.bindBlob(index++, v);
        if (withSwitches) {
            st.bind(index++, timeReverse ? 1 : 0);
            st.bind(index++, klineReverse ? 1 : 0);
        }
        ok &= st.exec();
    }
    if (!ok) {
        qCWarning(lcData).noquote() << "Row of" << code << "in" << table << "not written:" << m_db->lastError();
        tx.rollback();
        return false;
    }
    return tx.commit();
}

// Reads one stock's row and appends a blob for each requested column, so blob i belongs to
// columns[i] as long as the list was empty on entry. Without a row it returns false and leaves the
// outputs untouched. The switch pointers are null for a table that has no such columns.
bool QVUserDataDBManager::selectRow(const QString& table, const QString& code, const QStringList& columns,
                                    QList<std::optional<QByteArray>>* blobs, bool* timeReverse, bool* klineReverse)
{
    SqliteStatement st = m_db->prepare(sql("select * from %1 where StockCode = ?", table));
    st.bind(1, code);
    if (!st.next())
        return false;
    for (const QString& column : columns)
        blobs->append(st.blob(column));
    if (timeReverse) {
        // Only a nonzero number counts as switched on; a NULL left by the added column reads as
        // false.
        const int i = st.columnIndex(QStringLiteral("TimeChartReverse"));
        *timeReverse = st.isNumber(i) && st.int64(i) != 0;
    }
    if (klineReverse) {
        const int i = st.columnIndex(QStringLiteral("KlineReverse"));
        *klineReverse = st.isNumber(i) && st.int64(i) != 0;
    }
    return true;
}

// ---- Superimposed stocks ----

bool QVUserDataDBManager::updateSuperImpose(const QString& code, const QVariantList& timeChart,
                                            const QVariantList& fiveDayChart, const QVariantList& klineChart,
                                            bool timeReverse, bool klineReverse, int kChartType)
{
    if (!m_hasLoad || !m_db || code.isEmpty())
        return false;
    std::optional<QByteArray> kline;
    // Without a kline list, or with a chart type below 2, kline stays unset and writeRow keeps
    // what an existing row holds.
    if (!klineChart.isEmpty() && kChartType >= kDayKline) {
        // The column holds the lists of all kline types, so the stored map is read first and one
        // entry replaced. With {"2": A} stored, saving B for type 3 writes {"2": A, "3": B}.
        // Content that cannot be read counts as an empty map and is replaced.
        QVariantMap map = readKlineMap(kSuperImposeTable, kKline, code, nullptr);
        map.insert(QString::number(kChartType), klineChart);
        kline = VersionedArchive::archive(QVariant(map));
    }
    return writeRow(kSuperImposeTable, code, {kTimeChart, kFiveDayChart, kKline},
                    {archiveList(timeChart), archiveList(fiveDayChart), kline}, true, timeReverse, klineReverse);
}

bool QVUserDataDBManager::selecSuperImpose(const QString& code, std::optional<QVariantList>* timeChart,
                                           std::optional<QVariantList>* fiveDayChart,
                                           std::optional<QVariantList>* klineChart, bool* timeReverse,
                                           bool* klineReverse, int kChartType)
{
    // False means the manager is not loaded, the code is empty or there is no row. When the result
    // is true, an output whose column is empty keeps the value it came in with, so pass fresh
    // optionals; a column that is filled but unreadable sets its output to no value.
    if (!m_hasLoad || !m_db || code.isEmpty())
        return false;
    QList<std::optional<QByteArray>> blobs;
    if (!selectRow(kSuperImposeTable, code, {kTimeChart, kFiveDayChart, kKline}, &blobs, timeReverse, klineReverse))
        return false;
    if (timeChart && blobs.at(0))
        *timeChart = unarchiveList(blobs.at(0));
    if (fiveDayChart && blobs.at(1))
        *fiveDayChart = unarchiveList(blobs.at(1));
    if (klineChart && blobs.at(2)) {
        const auto value = VersionedArchive::unarchive(*blobs.at(2));
        if (value && value->typeId() == QMetaType::QVariantMap) {
            // A chart type absent from the map yields an invalid QVariant, which fails the list
            // test and gives no value rather than an empty list.
            const QVariant entry = value->toMap().value(QString::number(kChartType));
            *klineChart = entry.typeId() == QMetaType::QVariantList ? std::optional(entry.toList()) : std::nullopt;
        } else if (value && value->typeId() == QMetaType::QVariantList) {
            *klineChart = value->toList();
        } else {
            *klineChart = std::nullopt;
        }
    }
    return true;
}

// Encodes each stock as one list entry, giving the list form that updateSuperImpose takes for a
// chart.
QVariantList QVUserDataDBManager::archiveStocks(const QList<QVStockItem>& items)
{
    QVariantList out;
    for (const QVStockItem& item : items)
        out << item.encodeWithCoder();
    return out;
}

// Reverses archiveStocks. Entries that are not byte arrays or cannot be decoded are left out, so
// the result can be shorter than the list and positions need not match.
QList<QVStockItem> QVUserDataDBManager::unarchiveStocks(const QVariantList& list)
{
    QList<QVStockItem> out;
    for (const QVariant& v : list) {
        if (v.typeId() != QMetaType::QByteArray)
            continue;
        if (auto item = QVStockItem::initWithCoder(v.toByteArray()))
            out << *item;
    }
    return out;
}

// Counts the stocks that have a time chart superimposition; 0 also stands for a database that is
// not loaded.
int QVUserDataDBManager::selectTimeSuperimpose()
{
    if (!m_hasLoad || !m_db)
        return 0;
    SqliteStatement st = m_db->prepare(sql("select count(*) from %1 where TimeChart is not null", kSuperImposeTable));
    return st.next() ? int(st.int64(0)) : 0;
}

// Counts rows, not chart types: a stock with lists for types 2 and 3 counts once.
int QVUserDataDBManager::selectKlineSuperimpose()
{
    if (!m_hasLoad || !m_db)
        return 0;
    SqliteStatement st = m_db->prepare(sql("select count(*) from %1 where Kline is not null", kSuperImposeTable));
    return st.next() ? int(st.int64(0)) : 0;
}

// Clears the time chart column but keeps the row with its other charts and switches. An empty code
// clears the column for all stocks.
void QVUserDataDBManager::deleteTimeSuperImpose(const QString& code)
{
    if (!m_db)
        return;
    setColumn(kSuperImposeTable, kTimeChart, code, std::nullopt);
}

void QVUserDataDBManager::deleteKlineSuperImpose(const QString& code, int kChartType)
{
    if (!m_db || kChartType < kDayKline)
        return;
    // Without a code the whole column is cleared in every row, whatever kChartType is, so the
    // lists of the other kline types go too.
    if (code.isEmpty()) {
        setColumn(kSuperImposeTable, kKline, QString(), std::nullopt);
        return;
    }
    // Reading the map and writing it back belong together, so both run in one transaction.
    SqliteDatabase::Transaction tx(*m_db);
    bool readable = true;
    QVariantMap map = readKlineMap(kSuperImposeTable, kKline, code, &readable);
    map.remove(QString::number(kChartType));
    // The remaining types are written back: deleting type 3 from {"2": A, "3": B} leaves {"2": A}.
    // A blob that could not be read has nothing to keep, so the column is cleared.
    const bool ok = setColumn(kSuperImposeTable, kKline, code,
                              readable ? std::optional(VersionedArchive::archive(QVariant(map))) : std::nullopt);
    if (ok)
        tx.commit();
}

// ---- Drawings ----

bool QVUserDataDBManager::updateKTimeDrawData(const QString& code, const QVariantMap& timeChart,
                                              const QVariantList& fiveDayChart, const QVariantList& klineChart,
                                              int kChartType)
{
    if (!m_hasLoad || !m_db || code.isEmpty())
        return false;
    std::optional<QByteArray> time;
    // Time chart drawings are a map rather than a list, so they bypass archiveList, but an empty
    // map likewise leaves the stored column alone.
    if (!timeChart.isEmpty())
        time = VersionedArchive::archive(QVariant(timeChart));
    std::optional<QByteArray> kline;
    if (!klineChart.isEmpty() && kChartType >= kDayKline) {
        // Merges as in updateSuperImpose: only the entry of this chart type changes, and drawings
        // of the other kline types are written back with it.
        QVariantMap map = readKlineMap(kDrawTable, kKlineDraw, code, nullptr);
        map.insert(QString::number(kChartType), klineChart);
        kline = VersionedArchive::archive(QVariant(map));
    }
    // The drawing table has no switch columns, so withSwitches is false and the last two arguments
    // have no effect.
    return writeRow(kDrawTable, code, {kTimeDraw, kFiveDayDraw, kKlineDraw}, {time, archiveList(fiveDayChart), kline},
                    false, false, false);
}

bool QVUserDataDBManager::selectKTimeDrawData(const QString& code, std::optional<QVariantMap>* timeChart,
                                              std::optional<QVariantList>* fiveDayChart,
                                              std::optional<QVariantList>* klineChart, int kChartType)
{
    if (!m_hasLoad || !m_db || code.isEmpty())
        return false;
    QList<std::optional<QByteArray>> blobs;
    if (!selectRow(kDrawTable, code, {kTimeDraw, kFiveDayDraw, kKlineDraw}, &blobs, nullptr, nullptr))
        return false;
    if (timeChart && blobs.at(0)) {
        // The time chart column must hold a map; other content sets the output to no value.
        const auto value = VersionedArchive::unarchive(*blobs.at(0));
        *timeChart = (value && value->typeId() == QMetaType::QVariantMap) ? std::optional(value->toMap())
                                                                           : std::nullopt;
    }
    if (fiveDayChart && blobs.at(1))
        *fiveDayChart = unarchiveList(blobs.at(1));
    if (klineChart && blobs.at(2)) {
        const auto value = VersionedArchive::unarchive(*blobs.at(2));
        if (value && value->typeId() == QMetaType::QVariantMap) {
            const QVariant entry = value->toMap().value(QString::number(kChartType));
            *klineChart = entry.typeId() == QMetaType::QVariantList ? std::optional(entry.toList()) : std::nullopt;
        } else {
            *klineChart = std::nullopt;
        }
    }
    return true;
}

void QVUserDataDBManager::deleteKTimeDrawData(const QString& code, int chartType)
{
    if (!m_db)
        return;
    const QString column = chartType == 0 ? kTimeDraw : chartType == 1 ? kFiveDayDraw : kKlineDraw;
    // Types 0 and 1 have a column of their own, which can be cleared whole. A kline type needs the
    // map edit below, except without a code, when the kline drawings of all stocks and all types
    // are cleared.
    if (code.isEmpty() || chartType < kDayKline) {
        setColumn(kDrawTable, column, code, std::nullopt);
        return;
    }
    SqliteDatabase::Transaction tx(*m_db);
    SqliteStatement st = m_db->prepare(sql("select KlineChartDrawData from %1 where StockCode = ?", kDrawTable));
    st.bind(1, code);
    // Stays unset when there is no blob or it holds no map, and the write below then clears the
    // column.
    std::optional<QByteArray> rest;
    if (st.next()) {
        if (const auto blob = st.blob(0)) {
            const auto value = VersionedArchive::unarchive(*blob);
            if (value && value->typeId() == QMetaType::QVariantMap) {
                QVariantMap map = value->toMap();
                map.remove(QString::number(chartType));
                rest = VersionedArchive::archive(QVariant(map));
            }
        }
    }
    // Releases the finished read before the same row is written and the transaction committed.
    st = SqliteStatement();
    if (setColumn(kDrawTable, column, code, rest))
        tx.commit();
}

// ---- Custom records ----

bool QVUserDataDBManager::isCustomDataExistForType(const QString& type, const QString& key)
{
    // An empty type or key never names a record, matching the checks in the insert and update
    // methods.
    if (!m_db || type.isEmpty() || key.isEmpty())
        return false;
    SqliteStatement st =
        m_db->prepare(sql("select 1 from %1 where AttributeType = ? AND AttributeKey = ?", kCustomDataTable));
    st.bind(1, type).bind(2, key);
    return st.next();
}

bool QVUserDataDBManager::insertCustomDataForType(const QString& type, const QString& key, const QByteArray& content)
{
    // Empty content is refused, so this method cannot create a record without data.
    if (!m_hasLoad || !m_db || type.isEmpty() || key.isEmpty() || content.isEmpty())
        return false;
    SqliteDatabase::Transaction tx(*m_db);
    if (!tx.isActive())
        return false;
    SqliteStatement st;
    // A record with the same type and key is overwritten, so inserting twice keeps one row with
    // the later content.
    if (isCustomDataExistForType(type, key)) {
        st = m_db->prepare(
            sql("UPDATE %1 SET ContentData = ? WHERE AttributeType = ? AND AttributeKey = ?", kCustomDataTable));
        // The placeholder order differs between the two statements: the content is number 1 in the
        // update and number 3 in the insert.
        st.bindBlob(1, content).bind(2, type).bind(3, key);
    } else {
        st = m_db->prepare(
            sql("INSERT INTO %1(AttributeType, AttributeKey, ContentData) VALUES(?, ?, ?)", kCustomDataTable));
        st.bind(1, type).bind(2, key).bindBlob(3, content);
    }
    const bool ok = st.exec();
    // Lets go of the statement before the transaction ends, so that it is not still in use at the
    // rollback or commit.
    st = SqliteStatement();
    if (!ok) {
        // Typically the key is already used by a record of another type.
        qCWarning(lcData).noquote() << "Custom record" << key << "of type" << type << "not stored:"
                                    << m_db->lastError();
        tx.rollback();
        return false;
    }
    return tx.commit();
}

bool QVUserDataDBManager::updateCustomDataForType(const QString& type, const QString& key,
                                                  const std::optional<QByteArray>& content)
{
    if (!m_hasLoad || !m_db || type.isEmpty() || key.isEmpty())
        return false;
    // A missing record is created instead. Absent content turns into an empty array, which the
    // insert refuses, so nothing is stored and the result is false.
    if (!isCustomDataExistForType(type, key))
        return insertCustomDataForType(type, key, content.value_or(QByteArray()));
    // Absent content leaves an existing record unchanged. An empty but present array goes on to
    // the update, unlike in insertCustomDataForType.
    if (!content)
        return false;
    SqliteStatement st =
        m_db->prepare(sql("UPDATE %1 SET ContentData = ? WHERE AttributeType = ? AND AttributeKey = ?", kCustomDataTable));
    st.bindBlob(1, content).bind(2, type).bind(3, key);
    return st.exec();
}

std::optional<QByteArray> QVUserDataDBManager::selectCustomDataForType(const QString& type, const QString& key)
{
    if (!m_hasLoad || !m_db || type.isEmpty() || key.isEmpty())
        return std::nullopt;
    SqliteStatement st =
        m_db->prepare(sql("select * from %1 where AttributeType = ? AND AttributeKey = ?", kCustomDataTable));
    st.bind(1, type).bind(2, key);
    if (!st.next())
        return std::nullopt;
    // Looked up by name, since the query selects all columns and should not depend on their order.
    return st.blob(QStringLiteral("ContentData"));
}

bool QVUserDataDBManager::deleteCustomDataFor(const QString& type, const QString& key)
{
    if (!m_hasLoad || !m_db || type.isEmpty() || key.isEmpty())
        return false;
    // Both type and key must match, so a key stored under another type is left in place.
    SqliteStatement st =
        m_db->prepare(sql("delete from %1 where AttributeType = ? AND AttributeKey = ?", kCustomDataTable));
    st.bind(1, type).bind(2, key);
    return st.exec();
}
