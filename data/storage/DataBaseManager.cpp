/*
 * Keeps the table of searchable securities in an SQLite database and answers typed searches from
 * it. Database work runs as units on m_queue, while m_hasLoad, set once the queue has opened,
 * gates the writers and the searches. A search is cleaned, sorted by its kind of text into a
 * number, Chinese or other strategy, and run as ordered steps that _targetArray merges without
 * repeats. The steps read an in-memory copy of the table where there is one, and SQL otherwise.
 * Writers drop the published copy, so the next search goes through the queue, where memoryIndex
 * checks the change stamp and publishes a current copy again.
 */
#include "data/storage/DataBaseManager.h"

#include "core/common/CommonTools.h"

#include "core/base/QVHeapTrim.h"
#include "core/base/QVLogging.h"
#include "core/base/QVSingleton.h"
#include "data/search/SearchContext.h"
#include "data/search/SearchDataHandle.h"
#include "data/storage/SerialDatabaseQueue.h"
#include "data/storage/SqliteDatabase.h"
#include "data/storage/StorageContext.h"
#include "data/search/SearchIndex.h"
#include "data/search/SearchMarkets.h"
#include "data/search/TextMatch.h"

#include <QDir>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <mutex>


using qv::DataTypeFilter;
using qv::SearchCondition;
using qv::SqliteDatabase;
using qv::SqliteStatement;

namespace {

// A function-local static is built on first use, so the lock is ready even when another static
// object asks for the manager during start-up.
std::mutex& instanceMutex()
{
    static std::mutex m;
    return m;
}
// Read and replace the slot only while holding instanceMutex(), as shareManager and
// resetForTesting do.
std::unique_ptr<DataBaseManager>& instanceSlot()
{
    static std::unique_ptr<DataBaseManager> p;
    return p;
}

QString q(const QString& identifier) { return SqliteDatabase::quoteIdentifier(identifier); }

// The weight is kept as text, so ordering by it needs a cast to REAL. In the search key char(1)
// stands between the fields, so a typed text cannot match across the end of one field and the
// start of the next. The coalesce calls are needed because joining with a NULL would make the
// whole key NULL.
QString createTableSql(const QString& table)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1(code text NOT NULL PRIMARY KEY, codeShow text, dataType text, "
                          "cnName text, enName text, cnSpell text, cnSpellAbbr text, ftName text, secName text, "
                          "name text, weight text, "
                          // The searched texts in one upper-case line: a quick first test for the
                          // comparisons that must read every row.
                          "searchKey text GENERATED ALWAYS AS (upper(coalesce(codeShow, '') || char(1) || "
                          "coalesce(code, '') || char(1) || coalesce(cnSpellAbbr, '') || char(1) || "
                          "coalesce(enName, '') || char(1) || coalesce(cnSpell, '') || char(1) || "
                          "coalesce(cnName, '') || char(1) || coalesce(ftName, '') || char(1) || "
                          "coalesce(secName, '') || char(1) || coalesce(name, ''))) STORED)")
        .arg(q(table));
}

// Indexes of the master table: every searched column under the ASCII case-insensitive collation
// (equal and begins-with comparisons use them), and one in weight order.
bool createIndexes(SqliteDatabase& db, const QString& table)
{
    static const char* columns[] = {"code",        "codeShow", "dataType", "cnName", "enName", "cnSpell",
                                    "cnSpellAbbr", "ftName",   "secName",  "name"};
    // A failed index does not stop the loop: the others are still tried, and the result is true
    // only if each CREATE succeeded.
    bool ok = true;
    for (const char* c : columns) {
        const QString column = QString::fromLatin1(c);
        ok &= db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3 COLLATE NOCASE)")
                          .arg(q(table + QStringLiteral("_") + column), q(table), q(column)));
    }
    // In weight order with the data type and the search key: a scan tests the market and the key
    // in the index, reads only the rows that pass, and stops once it has enough of them.
    db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(q(table + QStringLiteral("_byWeight"))));
    // The first two expressions repeat the ORDER BY of _match word for word. SQLite uses an
    // expression index only when the expressions agree, so change both together or the query falls
    // back to sorting.
    ok &= db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(weight IS NULL, CAST(weight AS REAL) DESC, "
                                 "dataType, searchKey)")
                      .arg(q(table + QStringLiteral("_byWeightKey")), q(table)));
    return ok;
}

QString withoutSpaces(const QString& text)
{
    // A null text stays null, so callers can still tell it from an empty one.
    if (text.isNull())
        return text;
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

// The table holds the Chinese names without their spaces (see insertSearchData), so a name typed
// with them ("卡德拉 270115 购") is compared there without them too. A value of spaces alone
// stays as it is (it then matches no Chinese name, as before).
QList<SearchCondition> spacesDroppedForChineseNames(const QList<SearchCondition>& conds)
{
    const auto spacedName = [](const SearchCondition& c) {
        return (c.column == QLatin1String("cnName") || c.column == QLatin1String("ftName")) &&
               c.value.contains(QLatin1Char(' '));
    };
    // Without a spaced Chinese name the list goes back as it came, which is the usual case.
    if (std::none_of(conds.begin(), conds.end(), spacedName))
        return conds;
    QList<SearchCondition> out = conds;
    for (SearchCondition& c : out) {
        if (!spacedName(c))
            continue;
        QString value = withoutSpaces(c.value);
        // An emptied value would become the pattern "%" in a begins-with comparison and match each
        // name that is not NULL, so the spaces are kept instead.
        if (!value.isEmpty())
            c.value = std::move(value);
    }
    return out;
}


// The market part of a query, with its values to bind.
void marketCondition(qint64 marketType, bool searchIndustry, QStringList* where, QStringList* binds)
{
    using namespace qv::searchmarket;
    // Markets 0 to 2 index the tables of type names. Another number means no particular market:
    // boards are then found by the ending of their type, and a search for securities gets no
    // market condition at all. Each placeholder added to the conditions needs its value added to
    // the binds in the same order.
    const bool known = marketType >= 0 && marketType <= 2;
    if (searchIndustry) {
        if (known) {
            *where << QStringLiteral("(dataType = ? OR dataType = ?)");
            *binds << QString::fromLatin1(kIndustryType[marketType]) << QString::fromLatin1(kConceptType[marketType]);
        } else {
            *where << QStringLiteral("(dataType LIKE ? OR dataType LIKE ?)");
            *binds << QLatin1Char('%') + QString::fromLatin1(kAnyIndustrySuffix)
                   << QLatin1Char('%') + QString::fromLatin1(kAnyConceptSuffix);
        }
    } else if (known) {
        *where << QStringLiteral("dataType LIKE ?");
        *binds << QString::fromLatin1(kTypePrefix[marketType]) + QLatin1Char('%');
    }
}

// Gives one comparison per column, all with the same value and direction. The matchers join them
// with OR, so a row passes when one of the columns fits.
QList<SearchCondition> conditions(const QStringList& columns, const QString& value, int direction)
{
    QList<SearchCondition> out;
    for (const QString& c : columns)
        out.append({c, value, direction});
    return out;
}

// The fields the in-memory steps compare, by column name.
QString entryField(const QVStockModel& e, const QString& column)
{
    // The in-memory entries are asked for "securityCode", whereas the table's column for the same
    // value is called "code". A name that is not listed here goes to textForKey.
    if (column == QLatin1String("securityCode"))
        return e.securityCode();
    if (column == QLatin1String("cnName"))
        return e.cnName();
    if (column == QLatin1String("ftName"))
        return e.ftName();
    if (column == QLatin1String("enName"))
        return e.enName();
    if (column == QLatin1String("cnSpell"))
        return e.cnSpell();
    if (column == QLatin1String("cnSpellAbbr"))
        return e.cnSpellAbbr();
    return e.textForKey(column);
}

// Boards and indicators are compared by these two names only, while securities use the longer list
// below.
const QStringList kNameColumns = {QStringLiteral("cnName"), QStringLiteral("ftName")};
const QStringList kAllNameColumns = {QStringLiteral("cnName"), QStringLiteral("ftName"), QStringLiteral("secName"),
                                     QStringLiteral("name")};
const QStringList kSpellColumns = {QStringLiteral("cnSpellAbbr"), QStringLiteral("cnSpell")};
const QStringList kDigitTextColumns = {QStringLiteral("cnSpellAbbr"), QStringLiteral("enName"),
                                       QStringLiteral("cnSpell"), QStringLiteral("cnName")};

} // namespace

DataBaseManager::DataBaseManager() = default;

// The worker ends first. A unit still queued or running when the manager ends (a rebuild that a
// master download started just before the application's end) works on the members below: the
// published search copy and its lock. Left to the implicit order they would be destroyed before
// the queue, whose end waits for that unit, and the unit would release a freed copy.
DataBaseManager::~DataBaseManager() { m_queue.reset(); }

// The lock is held through open(), so a second thread waits for a finished manager instead of
// seeing a half-opened one. It is not recursive: nothing reached from open() on this thread may
// call shareManager().
DataBaseManager& DataBaseManager::shareManager()
{
    std::lock_guard lock(instanceMutex());
    auto& slot = instanceSlot();
    if (!slot) {
        // The slot can be emptied and filled again many times, but the reset function must be
        // registered only once.
        static std::once_flag registered;
        std::call_once(registered, [] { qv::SingletonRegistry::add([] { DataBaseManager::resetForTesting(); }); });
        slot.reset(new DataBaseManager());
        slot->open();
    }
    return *slot;
}

// The old manager is moved out under the lock and destroyed after the lock is released, when the
// outer variable ends. Its destructor waits for the worker, and a wait under the lock would hold
// up other callers of shareManager().
void DataBaseManager::resetForTesting()
{
    std::unique_ptr<DataBaseManager> old;
    {
        std::lock_guard lock(instanceMutex());
        old = std::move(instanceSlot());
    }
}

// Gives an empty path when there is no data folder, which open() treats as a failure to load.
QString DataBaseManager::getDBPath()
{
    const QString folder = qv::applicationSupportPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(kFileName);
}

QString DataBaseManager::movedAsidePath() const { return m_queue ? m_queue->movedAsidePath() : QString(); }

// When this fails the manager still exists, but m_hasLoad is not set and the search and write
// methods return early.
void DataBaseManager::open()
{
    const QString path = getDBPath();
    if (path.isEmpty()) {
        qCWarning(lcData) << "StockInfo数据库Queue打开失败: no data folder";
        return;
    }
    m_queue = std::make_unique<qv::SerialDatabaseQueue>(path);
    if (!m_queue->open()) {
        qCWarning(lcData) << "StockInfo数据库Queue打开失败";
        return;
    }
    // Must be set before the rebuild below, since reloadStocksJsonDataToDB() does nothing without
    // it.
    m_hasLoad = true;
    const bool usable = m_queue->sync([](SqliteDatabase& db) {
        // These settings belong to the connection and are not stored in the file, so they are made
        // at each opening. A negative cache size counts KiB, so -65536 allows 64 MiB; the mapped
        // size of 268435456 bytes is 256 MiB.
        db.setShouldCacheStatements(true);
        // The whole master and its indexes stay in memory: every keystroke scans them.
        db.exec("PRAGMA cache_size = -65536");
        db.exec("PRAGMA mmap_size = 268435456");
        db.exec("PRAGMA temp_store = MEMORY");
        // The queries name both columns, so a table without one of them cannot serve them and is
        // rebuilt from the master data.
        const bool fit = db.tableExists(kTableName) && db.columnExists(kTableName, QStringLiteral("weight")) &&
                         db.columnExists(kTableName, QStringLiteral("searchKey"));
        if (fit)
            createIndexes(db, kTableName);
        return fit;
    });
    // The rebuild starts after the unit above has ended and runs as a unit of its own. The call
    // waits for it, so the first shareManager() returns with the rebuild finished or failed.
    if (!usable)
        reloadStocksJsonDataToDB();
}

// ---- Writing ----

bool DataBaseManager::insertSearchData(const EntryList& entries, const QString& table, SqliteDatabase& db)
{
    // Works inside a unit on the connection it is given. The table is a parameter because a
    // rebuild fills the temporary table through this method while the live one stays readable.
    if (!m_hasLoad)
        return false;
    // The rows go in under one transaction: either the batch is committed or the table stays as it
    // was. rebuildInUnit begins its own transaction only after this one has ended.
    SqliteDatabase::Transaction tx(db);
    if (!tx.isActive())
        return false;
    // searchKey is left out because SQLite computes a generated column itself and refuses a value
    // for it.
    const QString insert = QStringLiteral("INSERT OR REPLACE INTO %1(code, codeShow, dataType, cnName, enName, cnSpell, "
                                          "cnSpellAbbr, ftName, secName, name, weight) "
                                          "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(q(table));
    for (const Entry& e : entries) {
        // The code is the primary key, so an entry without one could not be found, updated or
        // deleted later.
        if (!e || e->securityCode().isEmpty())
            continue;
        SqliteStatement st = db.prepare(insert);
        if (!st.isValid()) {
            tx.rollback();
            return false;
        }
        st.bind(1, e->securityCode())
            .bind(2, e->codeShowed())
            .bind(3, e->dataType())
            .bind(4, withoutSpaces(e->cnName()))
            .bind(5, e->enName())
            .bind(6, e->cnSpell())
            .bind(7, e->cnSpellAbbr())
            .bind(8, withoutSpaces(e->ftName()))
            .bind(9, e->secName())
            .bind(10, e->other0())
            .bind(11, e->searchWeight());
        // A duplicate code keeps its last row, as the in-memory code table does.
        st.exec();
    }
    // Dropped before the commit, so from here on a search on another thread finds no copy and
    // queues behind this unit. The copy cannot come back in between, since memoryIndex publishes
    // only from a unit and this unit is still running.
    dropPublishedIndex();
    return tx.commit();
}

// Fills a temporary table first and swaps it in at the end, so a failure on the way leaves the old
// rows in place. It must run inside a queue unit.
bool DataBaseManager::rebuildInUnit(SqliteDatabase& db)
{
    // Runs on each way out, also after a failure. The drop costs little then: m_index is kept, and
    // if the change stamp still agrees the next unit publishes it again without a build.
    const auto dropAfter = qScopeGuard([this] { dropPublishedIndex(); });
    const EntryList entries = QVStockList::reloadAllStockesDataInJson();
    // An empty master is taken as a failed load, because swapping in an empty table would leave
    // nothing to search.
    if (entries.isEmpty()) {
        qCWarning(lcData) << "Security master gave no rows; search table left as it is";
        return false;
    }
    const QString temp = kTempTablePrefix + kTableName;
    // A table left by an interrupted rebuild is made afresh (it may also have an older layout).
    if (db.tableExists(temp) && !db.exec(QStringLiteral("DROP TABLE %1").arg(q(temp))))
        return false;
    // The temporary table gets no indexes of its own. Their names are formed from the table name,
    // so they are made after the rename, under the live name.
    if (!db.exec(createTableSql(temp)))
        return false;
    if (!insertSearchData(entries, temp, db))
        return false;
    // Swap in one transaction, so the table is never missing.
    SqliteDatabase::Transaction tx(db);
    if (!tx.isActive())
        return false;
    // The old table has to go first, since SQLite refuses to rename a table to a name in use. Its
    // indexes go with it, which frees their names for createIndexes; with the old ones still
    // there, IF NOT EXISTS would skip the new ones.
    if (db.tableExists(kTableName) && !db.exec(QStringLiteral("DROP TABLE %1").arg(q(kTableName)))) {
        tx.rollback();
        return false;
    }
    // A failed index undoes the swap as well, so the old table comes back together with its old
    // indexes.
    if (!db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(q(temp), q(kTableName))) ||
        !createIndexes(db, kTableName)) {
        tx.rollback();
        return false;
    }
    return tx.commit();
}

// Blocks the caller until the rebuild has ended. A caller that must not wait uses the asynchronous
// form below.
bool DataBaseManager::reloadStocksJsonDataToDB()
{
    if (!m_hasLoad)
        return false;
    qCInfo(lcData) << "reload search db data...";
    return m_queue->sync([this](SqliteDatabase& db) { return rebuildInUnit(db); });
}

void DataBaseManager::reloadStocksJsonDataToDBAsync(QObject* receiver, std::function<void(bool)> done)
{
    if (!m_hasLoad) {
        // The answer is queued even though it is known at once, so the callback does not run
        // before this method has returned. Both paths then look the same to the receiver.
        QMetaObject::invokeMethod(receiver, [done] { done(false); }, Qt::QueuedConnection);
        return;
    }
    qCInfo(lcData) << "reload search db data...";
    m_queue->async<bool>(
        [this](SqliteDatabase& db) {
            const bool ok = rebuildInUnit(db);
            // The code table the rebuild replaced and its passing rows are freed by now: the
            // blocks are handed back rather than kept by the arenas they lay in.
            qv::returnFreedHeap();
            return ok;
        },
        receiver, std::move(done));
}

// Changes only the weights of rows already in the table. A code in the weight file that has no row
// updates nothing and adds nothing. False also means that there were no weights to write.
bool DataBaseManager::reloadStocksSearchWeightFileToDB()
{
    if (!m_hasLoad)
        return false;
    qCInfo(lcData) << "reload stocks weight file to db...";
    const auto weights = QVStockList::stockSearchWeightCache();
    if (!weights || weights->isEmpty())
        return false;
    // Declared before the unit is started, so it runs after syncInTransaction has returned. A copy
    // published from the old weights is then given up, and the next search sees the new order.
    const auto dropAfter = qScopeGuard([this] { dropPublishedIndex(); });
    return m_queue->syncInTransaction([&](SqliteDatabase& db) {
        const QString update = QStringLiteral("update %1 set weight = ? where code = ?").arg(q(kTableName));
        for (auto it = weights->cbegin(); it != weights->cend(); ++it) {
            SqliteStatement st = db.prepare(update);
            if (!st.isValid())
                return false;
            st.bind(1, it.value()).bind(2, it.key());
            st.exec();
        }
        return true;
    });
}

// Adds the entries to the live table, replacing rows with the same code. The overload it calls
// opens the transaction, which is why plain sync is used here and not syncInTransaction.
void DataBaseManager::insertSearchData(const EntryList& entries)
{
    if (!m_hasLoad)
        return;
    m_queue->sync([&](SqliteDatabase& db) { return insertSearchData(entries, kTableName, db); });
}

// Updates existing rows only; an entry whose code and data type match no row is passed over and
// not inserted. Both are part of the condition, so an entry cannot change the type of a row.
// SQLite computes searchKey again from the new values.
void DataBaseManager::updateSearchData(const EntryList& entries)
{
    if (!m_hasLoad)
        return;
    const auto dropAfter = qScopeGuard([this] { dropPublishedIndex(); });
    m_queue->syncInTransaction([&](SqliteDatabase& db) {
        const QString update = QStringLiteral("update %1 set codeShow = ?, cnName = ?, enName = ?, cnSpell = ?, "
                                              "cnSpellAbbr = ?, ftName = ?, secName = ?, name = ?, weight = ? "
                                              "where code = ? and dataType = ?")
                                   .arg(q(kTableName));
        for (const Entry& e : entries) {
            if (!e)
                continue;
            // The data type and the code are bound last because the placeholders are numbered
            // through the SET list first and the WHERE part after it.
            SqliteStatement st = db.prepare(update);
            if (!st.isValid())
                return false;
            st.bind(1, e->codeShowed())
                .bind(2, e->cnName())
                .bind(3, e->enName())
                .bind(4, e->cnSpell())
                .bind(5, e->cnSpellAbbr())
                .bind(6, e->ftName())
                .bind(7, e->secName())
                .bind(8, e->other0())
                .bind(9, e->searchWeight())
                .bind(10, e->securityCode())
                .bind(11, e->dataType());
            st.exec();
        }
        return true;
    });
}

// The code alone identifies the row, since it is the primary key; the data type of the entry plays
// no part here.
void DataBaseManager::deleteSearchData(const EntryList& entries)
{
    if (!m_hasLoad)
        return;
    const auto dropAfter = qScopeGuard([this] { dropPublishedIndex(); });
    m_queue->syncInTransaction([&](SqliteDatabase& db) {
        const QString del = QStringLiteral("delete from %1 where code = ?").arg(q(kTableName));
        for (const Entry& e : entries) {
            if (!e)
                continue;
            SqliteStatement st = db.prepare(del);
            if (!st.isValid())
                return false;
            st.bind(1, e->securityCode());
            st.exec();
        }
        return true;
    });
}

// ---- Search ----

QString DataBaseManager::completeLength(int length, const QString& text)
{
    // Texts that are long enough come back uncut. For example length 5 turns "700" into "00700",
    // while length 3 leaves "1234" as it is.
    if (text.size() >= length)
        return text;
    return QString(length - text.size(), QLatin1Char('0')) + text;
}

// Builds the LIKE pattern for one comparison. A typed "5%" searched as begins-with becomes "5\%%":
// the first percent sign is text and the second is the wildcard.
QString DataBaseManager::likePattern(const QString& value, int direction)
{
    QString escaped;
    escaped.reserve(value.size() + 4);
    for (QChar c : value) {
        // The backslash is escaped too, as it is the escape character named in the ESCAPE clause
        // of _match.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    switch (direction) {
    case SearchCondition::Contains: return QLatin1Char('%') + escaped + QLatin1Char('%');
    case SearchCondition::BeginsWith: return escaped + QLatin1Char('%');
    case SearchCondition::EndsWith: return QLatin1Char('%') + escaped;
    // The underscore stands for exactly one more character: "70" gives "%70_", which matches
    // "00700" but not "00070".
    case SearchCondition::EndsWithOneMore: return QLatin1Char('%') + escaped + QLatin1Char('_');
    // An exact comparison has no wildcard, but it still runs through LIKE and so ignores the case
    // of ASCII letters.
    default: return escaped;
    }
}

std::optional<DataBaseManager::ModelList> DataBaseManager::_match(SqliteDatabase& db, const QString& table,
                                                                  const QList<SearchCondition>& conds,
                                                                  qint64 marketType, qint64 maxCount,
                                                                  bool searchIndustry,
                                                                  const std::optional<DataTypeFilter>& filter)
{
    // An empty optional means that the request could not be formed. A list without entries means
    // that nothing was found, nothing was asked for, or the statement could not be prepared.
    if (conds.isEmpty())
        return std::nullopt;
    QStringList where;
    // The values must be appended in the order of their placeholders: market, filter, search key,
    // comparisons. The row limit is bound after them.
    QStringList binds;
    marketCondition(marketType, searchIndustry, &where, &binds);
    if (filter) {
        where << filter->sql();
        binds += filter->bindings();
    }
    // Every comparison implies that its column holds its value. When one value lies inside all the
    // others (the typed text inside its padded forms) and every column is part of the search key,
    // the key must hold that value: a quick first test that spares most rows the comparisons.
    static const QStringList keyColumns = {QStringLiteral("codeShow"), QStringLiteral("code"),
                                           QStringLiteral("cnSpellAbbr"), QStringLiteral("enName"),
                                           QStringLiteral("cnSpell"), QStringLiteral("cnName"),
                                           QStringLiteral("ftName"), QStringLiteral("secName"),
                                           QStringLiteral("name")};
    // The shortest value is the only one that can lie inside all the others. For a typed "700" the
    // padded forms are "00700" and "000700"; the first lies inside the second, so the key is
    // tested for "00700".
    QString common = conds.first().value;
    for (const SearchCondition& c : conds) {
        if (c.value.size() < common.size())
            common = c.value;
    }
    // The key is stored in upper case and instr() respects case, so the value has to be raised as
    // well.
    common = common.toUpper();
    // The test may only be added when it cannot lose a row. One column outside the key, or one
    // value without the common part, could match a row whose key fails the test, so either
    // switches it off.
    bool keyed = !common.isEmpty();
    for (const SearchCondition& c : conds)
        keyed = keyed && keyColumns.contains(c.column) && c.value.toUpper().contains(common);
    if (keyed) {
        where << QStringLiteral("instr(searchKey, ?) > 0");
        binds << common;
    }
    QStringList likes;
    for (const SearchCondition& c : conds) {
        // A null value or a nameless column makes the whole request invalid, and the other
        // comparisons are not run alone.
        if (c.column.isEmpty() || c.value.isNull())
            return std::nullopt;
        // Column names are program constants; they are quoted all the same.
        likes << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(q(c.column));
        binds << likePattern(c.value, c.direction);
    }
    where << QLatin1Char('(') + likes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    // Rows without a weight come last, because "weight IS NULL" is 0 for a weighted row and 1 for
    // the others. The cast makes the order numeric: as text "9" would stand before "10" in falling
    // order, as numbers 10 comes first.
    const QString sql = QStringLiteral("SELECT code, dataType, cnName, enName, cnSpell, cnSpellAbbr, ftName, secName, "
                                       "name, weight FROM %1 WHERE %2 "
                                       "ORDER BY weight IS NULL, CAST(weight AS REAL) DESC LIMIT ?")
                            .arg(q(table), where.join(QStringLiteral(" AND ")));
    ModelList out;
    // SQLite reads a negative LIMIT as no limit, so such a count must not reach the query.
    if (maxCount <= 0)
        return out;
    SqliteStatement st = db.prepare(sql);
    if (!st.isValid())
        return out;
    // Placeholders are numbered from 1, while the result columns read below are numbered from 0 in
    // the order of the SELECT list. Moving a column there means moving its number here.
    int index = 1;
    for (const QString& b : binds)
        st.bind(index++, b);
    st.bind(index, maxCount);
    while (st.next()) {
        auto model = std::make_shared<QVStockModel>();
        model->setSecurityCode(st.text(0));
        model->setDataType(st.text(1));
        model->setCnName(st.text(2));
        model->setEnName(st.text(3));
        model->setCnSpell(st.text(4));
        model->setCnSpellAbbr(st.text(5));
        model->setFtName(st.text(6));
        model->setSecName(st.text(7));
        model->setOther0(st.text(8));
        model->setSearchWeight(st.text(9));
        model->localizedName();
        // The search type is part of the key by which _targetArray finds repeats, so a board hit
        // and a security hit with the same code are kept apart.
        if (searchIndustry)
            model->setSearchType(1);
        out.append(std::move(model));
    }
    return out;
}

// Runs one step of a strategy against the source at hand, and drops the spaces in Chinese names
// first so that both sources compare the same values.
std::optional<DataBaseManager::ModelList> DataBaseManager::matchStep(const StepSource& src, const QString& table,
                                                                     const QList<SearchCondition>& conds,
                                                                     qint64 marketType, qint64 maxCount,
                                                                     bool searchIndustry,
                                                                     const std::optional<DataTypeFilter>& filter)
{
    const QList<SearchCondition> compared = spacesDroppedForChineseNames(conds);
    // The in-memory copy is built from the main table alone, so a step on another table has to go
    // to SQL.
    if (src.index && table == kTableName)
        return src.index->match(compared, marketType, maxCount, searchIndustry, filter);
    // A search on the caller's own thread brings a copy but no connection. The empty result is
    // then simply skipped by _targetArray.
    if (!src.db)
        return std::nullopt;
    return _match(*src.db, table, compared, marketType, maxCount, searchIndustry, filter);
}

// Call it only inside a queue unit: m_index and its stamp have no lock and rely on units running
// one at a time. The returned pointer is owned by m_index and holds until a later call builds the
// copy again.
const qv::SearchIndex* DataBaseManager::memoryIndex(SqliteDatabase& db)
{
    if (!memoryIndexEnabled().load())
        return nullptr;
    const auto stamp = db.changeStamp();
    // A copy is reused while the database still shows the stamp it was built at. With no copy
    // held, a build is tried again on each call.
    if (!m_index || stamp != m_indexStamp) {
        m_index.reset();
        if (db.tableExists(kTableName))
            m_index = qv::SearchIndex::build(db, kTableName);
        m_indexStamp = db.changeStamp();
    }
    // The lock is taken only for the publishing, so other threads are not held up while a copy is
    // built.
    std::lock_guard lock(m_publishMutex);
    m_published = m_index;
    return m_index.get();
}

// Prepares the copy ahead of the first search, which can then run on its caller's thread. It waits
// until the build is done.
void DataBaseManager::buildSearchIndex()
{
    if (!m_hasLoad)
        return;
    m_queue->sync([this](SqliteDatabase& db) { memoryIndex(db); });
}

// Returns a shared owner and not a bare pointer. A search that has begun keeps its copy alive even
// if a writer drops the published one meanwhile.
std::shared_ptr<const qv::SearchIndex> DataBaseManager::publishedIndex() const
{
    if (!memoryIndexEnabled().load())
        return nullptr;
    std::lock_guard lock(m_publishMutex);
    return m_published;
}

// Clears only the published pointer. m_index stays with the worker, where memoryIndex decides by
// the stamp whether it can be used again.
void DataBaseManager::dropPublishedIndex()
{
    std::lock_guard lock(m_publishMutex);
    m_published.reset();
}

// One switch for the whole process, atomic because the caller's thread and the worker both read
// it. When it is off, memoryIndex and publishedIndex give null and the steps run as SQL.
std::atomic<bool>& DataBaseManager::memoryIndexEnabled()
{
    static std::atomic<bool> enabled{true};
    return enabled;
}

void DataBaseManager::setMemoryIndexEnabledForTesting(bool on) { memoryIndexEnabled().store(on); }

std::optional<DataBaseManager::ModelList> DataBaseManager::_fullMatch(SqliteDatabase& db, const QString& table,
                                                                      const QString& key, const QString& value,
                                                                      qint64 marketType, qint64 maxCount,
                                                                      bool searchIndustry,
                                                                      const std::optional<DataTypeFilter>& filter)
{
    // This and the two methods below go straight to _match: they read the table by SQL even when a
    // copy exists, and they do not drop spaces from Chinese names.
    return _match(db, table, {{key, value, SearchCondition::Exact}}, marketType, maxCount, searchIndustry, filter);
}

std::optional<DataBaseManager::ModelList> DataBaseManager::_rightMatch(SqliteDatabase& db, const QString& table,
                                                                       const QString& key, const QString& value,
                                                                       qint64 marketType, qint64 maxCount,
                                                                       bool searchIndustry,
                                                                       const std::optional<DataTypeFilter>& filter)
{
    return _match(db, table, {{key, value, SearchCondition::EndsWith}}, marketType, maxCount, searchIndustry, filter);
}

std::optional<DataBaseManager::ModelList> DataBaseManager::_leftMatch(SqliteDatabase& db, const QString& table,
                                                                      const QString& key, const QString& value,
                                                                      qint64 marketType, qint64 maxCount,
                                                                      bool searchIndustry,
                                                                      const std::optional<DataTypeFilter>& filter)
{
    return _match(db, table, {{key, value, SearchCondition::BeginsWith}}, marketType, maxCount, searchIndustry,
                  filter);
}

// Appends the hits of one step to those of earlier steps. What is held keeps its place, so the
// order of the steps is the ranking and weight only orders the hits within a step. It stops at
// maxCount.
void DataBaseManager::_targetArray(ModelList& target, qint64 maxCount, const std::optional<ModelList>& matches)
{
    if (target.size() >= maxCount || !matches || matches->isEmpty())
        return;
    // With type 1 and code "X" the key is "1|X". The same code found under another search type
    // gets another key and is kept as a second hit.
    auto key = [](const QVStockModel& e) { return QString::number(e.searchType()) + u'|' + e.securityCode(); };
    QSet<QString> held;
    held.reserve(target.size() + matches->size());
    for (const auto& t : target)
        held.insert(key(*t));
    for (const auto& m : *matches) {
        if (!m)
            continue;
        const QString k = key(*m);
        if (held.contains(k))
            continue;
        held.insert(k);
        target.append(m);
        if (target.size() >= maxCount)
            break;
    }
}

std::optional<DataBaseManager::ModelList> DataBaseManager::_predicateMatch(const ModelList& entries,
                                                                           const QList<SearchCondition>& conds)
{
    // Nothing to compare gives an empty optional, which the merge treats like a step without hits.
    // The entries themselves must not be null, as they are used without a test below.
    if (entries.isEmpty() || conds.isEmpty())
        return std::nullopt;
    ModelList out;
    for (const auto& e : entries) {
        for (const SearchCondition& c : conds) {
            if (qv::TextMatch::matches(entryField(*e, c.column), c.value, c.direction)) {
                out.append(e);
                // One fitting comparison is enough. Without the break, an entry that fits by two
                // columns would be listed twice.
                break;
            }
        }
    }
    return out;
}

// ---- Strategies ----

DataBaseManager::ModelList DataBaseManager::_searchNumFromeTable(const StepSource& src, const QString& table,
                                                                 const QString& text, qint64 maxCount,
                                                                 qint64 marketType, bool onlyMatchStock,
                                                                 const std::optional<DataTypeFilter>& filter)
{
    ModelList result;
    if (text.isEmpty())
        return result;
    // Each step asks for the full count and not just for the places left, because some of its rows
    // may already be held and are dropped in the merge.
    const qint64 m = maxCount;
    const int length = int(text.size());
    const QString codeShow = QStringLiteral("codeShow");
    auto query = [&](const QList<SearchCondition>& conds, qint64 limit) {
        return matchStep(src, table, conds, marketType, limit, false, filter);
    };
    // Function entries come from memory and not from the table, so the market and the filter do
    // not apply to them. A search for securities only leaves them out.
    auto functions = [&](int direction) {
        if (onlyMatchStock)
            return;
        _targetArray(result, m,
                     _predicateMatch(SearchDataHandle::fuctionDataArray(),
                                     {{QStringLiteral("securityCode"), text, direction}}));
    };
    auto full = [&] { return result.size() >= m; };

    // D1: function entries with this very number.
    if (length <= 3)
        functions(SearchCondition::Exact);
    // Short numbers are taken as codes typed without their leading zeros. For "700" the steps look
    // for "00700" or "000700", then for codes ending in "700"; for "7" they look for "00007" or
    // "000007", then for codes ending in "007".
    if (length >= 5) {
        // D2': the code as typed.
        _targetArray(result, m, query({{codeShow, text, SearchCondition::Exact}}, m));
    } else {
        // D2: the code padded to five or six digits.
        _targetArray(result, m,
                     query({{codeShow, completeLength(5, text), SearchCondition::Exact},
                            {codeShow, completeLength(6, text), SearchCondition::Exact}},
                           m));
        // D3: function entries beginning with one or two digits.
        if (length <= 2 && !full())
            functions(SearchCondition::BeginsWith);
        // D4: codes ending in the number padded to three digits.
        if (!full())
            _targetArray(result, m, query({{codeShow, completeLength(3, text), SearchCondition::EndsWith}}, m));
    }
    if (full())
        return result.mid(0, m);
    // D5: codes beginning with a long number.
    if (length >= 5) {
        _targetArray(result, m, query({{codeShow, text, SearchCondition::BeginsWith}}, m));
        if (full())
            return result;
    }
    // D6: code endings again, or names and spellings beginning with the digits.
    {
        // The code endings share one query with the texts, so both kinds are ranked together by
        // weight. Numbers of five digits or more leave the endings out and compare the texts only.
        QList<SearchCondition> conds;
        if (length <= 4)
            conds.append({codeShow, completeLength(3, text), SearchCondition::EndsWith});
        conds += conditions(kDigitTextColumns, text, SearchCondition::BeginsWith);
        _targetArray(result, m, query(conds, m));
        if (full())
            return result;
    }
    // D7: nearby codes.
    if (length <= 4) {
        // The form depends on the length. "700" finds codes beginning with it; "70" finds codes
        // with one more digit after it, such as "00700"; "7" is first made "07", so that "00079"
        // fits but "00179" does not.
        if (length >= 3)
            _targetArray(result, m, query({{codeShow, text, SearchCondition::BeginsWith}}, m));
        else if (length == 2)
            _targetArray(result, m, query({{codeShow, text, SearchCondition::EndsWithOneMore}}, m));
        else
            _targetArray(result, m,
                         query({{codeShow, QLatin1Char('0') + text, SearchCondition::EndsWithOneMore}}, m));
        if (full())
            return result;
    }
    // D8: function entries containing the digits.
    if (length <= 3) {
        // Runs for up to three digits, the same bound as the exact function step at the start.
        // Entries found there or by their beginning are dropped as repeats.
        functions(SearchCondition::Contains);
        if (full())
            return result;
    }
    // D9: names and spellings containing the digits.
    _targetArray(result, m, query(conditions(kDigitTextColumns, text, SearchCondition::Contains), m));
    return result;
}

DataBaseManager::ModelList DataBaseManager::_searchChineseFrome(const StepSource& src, const QString& table,
                                                                const QString& text, qint64 maxCount,
                                                                qint64 marketType, bool onlyMatchStock,
                                                                const std::optional<DataTypeFilter>& filter,
                                                                const SearchEnvironment& env)
{
    ModelList result;
    const qint64 n = maxCount;
    // Indicators appear only if the caller did not ask for securities alone and the environment
    // offers them. Otherwise their steps add nothing and the order of the rest stays the same.
    const bool indicators = !onlyMatchStock && env.offerIndicators;
    auto full = [&] { return result.size() >= n; };
    auto indicatorStep = [&](int direction) {
        if (indicators)
            _targetArray(result, n,
                         _predicateMatch(SearchDataHandle::IndexsDataArray(), conditions(kNameColumns, text, direction)));
    };
    // Passing true as the industry flag limits the rows to the industry and concept types and
    // marks them as board hits. The securities step below passes false and compares two more name
    // columns.
    auto boards = [&](int direction, qint64 limit) {
        _targetArray(result, n, matchStep(src, table, conditions(kNameColumns, text, direction), marketType, limit, true,
                                       filter));
    };
    auto securities = [&](int direction, qint64 limit) {
        _targetArray(result, n, matchStep(src, table, conditions(kAllNameColumns, text, direction), marketType, limit,
                                       false, filter));
    };

    // Closer matches come before looser ones, and within one closeness indicators stand before
    // boards and boards before securities. The test after each step spares the remaining queries
    // once the count is reached.
    indicatorStep(SearchCondition::Exact);          // C1
    if (full())
        return result;
    indicatorStep(SearchCondition::BeginsWith);     // C2
    if (full())
        return result;
    boards(SearchCondition::Exact, n);              // C3
    if (full())
        return result;
    boards(SearchCondition::BeginsWith, n);         // C4
    if (full())
        return result;
    securities(SearchCondition::Exact, n);          // C5
    if (full())
        return result;
    securities(SearchCondition::BeginsWith, n);     // C6
    if (full())
        return result;
    // The contains queries find the rows of the equal and begins-with queries again, so each
    // asks for the whole count: the merge drops the repeats and stops at the count.
    indicatorStep(SearchCondition::Contains);       // C7
    if (full())
        return result;
    boards(SearchCondition::Contains, n);           // C8
    if (full())
        return result;
    securities(SearchCondition::Contains, n);       // C9
    return result;
}

DataBaseManager::ModelList DataBaseManager::_searchOtherTypeFrome(const StepSource& src, const QString& table,
                                                                  const QString& text, qint64 maxCount,
                                                                  qint64 marketType, bool onlyMatchStock,
                                                                  const std::optional<DataTypeFilter>& filter,
                                                                  const SearchEnvironment& env)
{
    ModelList result;
    // The caller passes twice the wanted count here, so the steps go on until that many hits are
    // held.
    const qint64 m = maxCount;
    const bool indicators = !onlyMatchStock && env.offerIndicators;
    auto full = [&] { return result.size() >= m; };
    auto indicatorStep = [&](const QStringList& columns, int direction) {
        if (indicators)
            _targetArray(result, m,
                         _predicateMatch(SearchDataHandle::IndexsDataArray(), conditions(columns, text, direction)));
    };
    auto query = [&](const QStringList& columns, int direction, bool board) {
        _targetArray(result, m, matchStep(src, table, conditions(columns, text, direction), marketType, m, board, filter));
    };
    // These names are for the in-memory indicator entries, where the code is called
    // "securityCode"; the lists below name table columns instead.
    const QStringList codeAndAbbr = {QStringLiteral("securityCode"), QStringLiteral("cnSpellAbbr")};
    // A code typed with its market suffix ("00700.HK") is compared with the full code too.
    const QStringList exactColumns = {QStringLiteral("codeShow"), QStringLiteral("code"),
                                      QStringLiteral("cnSpellAbbr"), QStringLiteral("enName"),
                                      QStringLiteral("cnSpell"),  QStringLiteral("secName"),
                                      QStringLiteral("name")};
    const QStringList beginColumns = {QStringLiteral("codeShow"), QStringLiteral("code"),
                                      QStringLiteral("cnSpellAbbr"), QStringLiteral("enName"),
                                      QStringLiteral("cnSpell"),  QStringLiteral("cnName"),
                                      QStringLiteral("secName"),  QStringLiteral("name")};
    // The full code is not compared here, only codeShow. A part of a market suffix such as "HK"
    // therefore does not match by the code column in this step.
    const QStringList containColumns = {QStringLiteral("cnSpellAbbr"), QStringLiteral("cnSpell"),
                                        QStringLiteral("codeShow"),    QStringLiteral("secName"),
                                        QStringLiteral("enName"),      QStringLiteral("cnName"),
                                        QStringLiteral("name")};

    indicatorStep(codeAndAbbr, SearchCondition::Exact);                          // O1
    if (full())
        return result;
    indicatorStep(codeAndAbbr, SearchCondition::BeginsWith);                     // O2
    if (full())
        return result;
    // Boards are compared by their spellings only, since this strategy gets text without Chinese
    // characters.
    query(kSpellColumns, SearchCondition::Exact, true);                          // O3
    if (full())
        return result;
    query(exactColumns, SearchCondition::Exact, false);                          // O4
    if (full())
        return result;
    query(kSpellColumns, SearchCondition::BeginsWith, true);                     // O5
    if (full())
        return result;
    query(beginColumns, SearchCondition::BeginsWith, false);                     // O6
    if (full())
        return result;
    // Only the code is compared for indicators that contain the text. The abbreviation counts in
    // the exact and begins-with steps above.
    indicatorStep({QStringLiteral("securityCode")}, SearchCondition::Contains);  // O7
    if (full())
        return result;
    query(containColumns, SearchCondition::Contains, false);                     // O8
    return result;
}

// Must run inside a queue unit, because it may build the copy. If memoryIndex gives null, the
// connection passed beside it lets the steps run as SQL.
std::optional<DataBaseManager::ModelList> DataBaseManager::searchInUnit(SqliteDatabase& db, const QString& text,
                                                                        qint64 marketType, quint64 count,
                                                                        bool onlyMatchStock,
                                                                        const std::optional<DataTypeFilter>& filter,
                                                                        const SearchEnvironment& env)
{
    // The steps read the in-memory copy of the table, built again when the table changed since.
    return searchWith({&db, memoryIndex(db)}, text, marketType, count, onlyMatchStock, filter, env);
}

// Runs the same way on the worker and on the caller's thread; the source tells the steps where to
// read. It changes no member, and what depends on the application's state comes in through env.
std::optional<DataBaseManager::ModelList> DataBaseManager::searchWith(const StepSource& src, const QString& text,
                                                                        qint64 marketType, quint64 count,
                                                                        bool onlyMatchStock,
                                                                        const std::optional<DataTypeFilter>& filter,
                                                                        const SearchEnvironment& env)
{
    QString cleaned = text;
    // Backslashes are removed from the typed text, and a text made of nothing else gives an empty
    // optional instead of an empty list.
    cleaned.remove(QLatin1Char('\\'));
    if (cleaned.isEmpty())
        return std::nullopt;
    const QString s = cleaned.toUpper();
    // The count is capped at half the largest int, 1073741823, so that 2 * n below is at most
    // 2147483646 and still fits an int.
    const qint64 n = qint64(qMin<quint64>(count, quint64(std::numeric_limits<int>::max() / 2)));
    ModelList result;
    bool reorderWarrants = true;
    // The number test comes first and the Chinese test second. Text that is neither, such as
    // letters or letters mixed with digits, goes to the last strategy.
    if (CommonTools::validateNumberString(s)) {
        result = _searchNumFromeTable(src, kTableName, s, n, marketType, onlyMatchStock, filter);
        // Number searches keep the order of their steps, so a warrant whose code fits exactly
        // stays where it was found.
        reorderWarrants = false;
    } else if (CommonTools::existChineseString(s)) {
        result = _searchChineseFrome(src, kTableName, s, n, marketType, onlyMatchStock, filter, env);
    } else {
        // This branch may return up to twice the asked count: a count of 50 gives at most 100
        // hits. The result is not cut to n afterwards.
        result = _searchOtherTypeFrome(src, kTableName, s, 2 * n, marketType, onlyMatchStock, filter, env);
        if (result.size() > 2 * n)
            result = result.mid(0, 2 * n);
    }
    if (reorderWarrants && !result.isEmpty()) {
        ModelList others;
        ModelList warrants;
        // The split keeps the order inside each group. Security A, warrant W, security B becomes
        // A, B, W.
        for (const auto& e : result) {
            (CommonTools::isWarrantType(int(e->stockType())) ? warrants : others).append(e);
        }
        result = others + warrants;
    }
    // Entries of stock type 1002 are taken out after the limit was applied, so the result can be
    // shorter than the count although more rows would have matched.
    if (!env.supportFutureContract)
        result.removeIf([](const std::shared_ptr<QVStockModel>& e) { return e->stockType() == 1002; });
    return result;
}

// Returns the hits to the caller directly. An empty optional means that the database was not
// loaded or that the text was empty once cleaned.
std::optional<DataBaseManager::ModelList> DataBaseManager::searchInDataBaseWithStock(
    const QString& text, qint64 marketType, quint64 count, bool onlyMatchStock,
    const std::optional<DataTypeFilter>& filter)
{
    if (!m_hasLoad)
        return std::nullopt;
    // Read the main window's module before any database work, never from inside a unit.
    SearchEnvironment env;
    const qv::SearchContext context = qv::SearchContext::current();
    env.supportFutureContract = context.supportFutureContract();
    // On the worker thread the tab is not read and offerIndicators keeps its initial value.
    if (!m_queue->isWorkerThread())
        env.offerIndicators = qv::SearchContext::readCurrentTabType() == 1;
    // With a current copy of the table the search runs here, without waiting for the worker.
    if (const auto index = publishedIndex(); index && !m_queue->isWorkerThread())
        return searchWith({nullptr, index.get()}, text, marketType, count, onlyMatchStock, filter, env);
    // Waits for the units queued before it. The search then publishes a current copy through
    // memoryIndex, so later searches can run on their callers' threads until the next write.
    return m_queue->sync([&](SqliteDatabase& db) {
        return searchInUnit(db, text, marketType, count, onlyMatchStock, filter, env);
    });
}

// Delivers the result to the receiver through its event loop. Call it from outside the queue's
// units, because it reads the current tab without first testing for the worker thread.
void DataBaseManager::searchInDataBaseWithStockAsync(const QString& text, qint64 marketType, quint64 count,
                                                     bool onlyMatchStock, const std::optional<DataTypeFilter>& filter,
                                                     QObject* receiver,
                                                     std::function<void(std::optional<ModelList>)> done)
{
    if (!m_hasLoad) {
        QMetaObject::invokeMethod(receiver, [done] { done(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    // The environment is read now, on the calling thread, and travels with the request, so the
    // unit does not have to read the tab when it runs.
    SearchEnvironment env;
    env.supportFutureContract = qv::SearchContext::current().supportFutureContract();
    env.offerIndicators = qv::SearchContext::readCurrentTabType() == 1;
    if (const auto index = publishedIndex()) {
        // With a published copy the search itself is done before this method returns, and only the
        // callback is put off. The copy is held by the shared pointer for the whole search.
        auto result = searchWith({nullptr, index.get()}, text, marketType, count, onlyMatchStock, filter, env);
        QMetaObject::invokeMethod(
            receiver, [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); },
            Qt::QueuedConnection);
        return;
    }
    // The arguments are captured by value, since the unit may run after this call has returned and
    // the caller's text and filter are gone.
    m_queue->async<std::optional<ModelList>>(
        [this, text, marketType, count, onlyMatchStock, filter, env](SqliteDatabase& db) {
            return searchInUnit(db, text, marketType, count, onlyMatchStock, filter, env);
        },
        receiver, std::move(done));
}
