/*
 * Holds one SQLite connection, publishing it in m_db only once the file has passed an integrity
 * check, so a null m_db means nothing is open. When that check fails, recovery can rename the file
 * and open a new one at the same path. Compiled statements circulate: prepare() takes one out of
 * the cache or compiles it, and recycle() puts it back under its SQL text. The connection is
 * opened without SQLite's own mutex, so two threads must not use it at the same time.
 */
#include "data/storage/SqliteDatabase.h"

#include "core/base/QVLogging.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace qv {

SqliteDatabase::SqliteDatabase(QString path) : m_path(std::move(path)) {}

SqliteDatabase::~SqliteDatabase() { close(); }

SqliteDatabase::OpenResult SqliteDatabase::open()
{
    if (m_db)
        return OpenResult::Ok;
    m_openError.clear();
    sqlite3* db = nullptr;
    const QByteArray file = m_path.toUtf8();
    int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        m_openError = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        // SQLite usually hands back a handle even when opening fails, and it has to be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return OpenResult::CannotOpen;
    }
    sqlite3_busy_timeout(db, 2000);
    // Keeps result codes to their primary values, which the comparisons below rely on: an extended
    // code such as 779 (SQLITE_CORRUPT_INDEX) would not equal SQLITE_CORRUPT, which is 11.
    sqlite3_extended_result_codes(db, 0);

    // A file that is not a database only shows itself when it is first read.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    OpenResult result = OpenResult::Ok;
    if (rc != SQLITE_OK) {
        m_openError = QString::fromUtf8(sqlite3_errmsg(db));
        result = (rc == SQLITE_NOTADB) ? OpenResult::NotADatabase
                 : (rc == SQLITE_CORRUPT) ? OpenResult::Corrupt
                                          : OpenResult::CannotOpen;
    } else {
        // A sound file answers with the single row "ok"; otherwise the first row describes a
        // problem and becomes the error text.
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            if (!answer || qstrcmp(answer, "ok") != 0) {
                m_openError = QString::fromUtf8(answer ? answer : "integrity check failed");
                result = OpenResult::Corrupt;
            }
        } else {
            m_openError = QString::fromUtf8(sqlite3_errmsg(db));
            result = (rc == SQLITE_NOTADB) ? OpenResult::NotADatabase
                     : (rc == SQLITE_CORRUPT) ? OpenResult::Corrupt
                                              : OpenResult::CannotOpen;
        }
    }
    // Must come before sqlite3_close(), which refuses to close a connection that still has a
    // statement.
    sqlite3_finalize(check);
    if (result != OpenResult::Ok) {
        sqlite3_close(db);
        return result;
    }
    m_db = db;
    return OpenResult::Ok;
}

bool SqliteDatabase::openOrRecover()
{
    m_movedAside.clear();
    const OpenResult first = open();
    if (first == OpenResult::Ok)
        return true;
    const char* kind = first == OpenResult::NotADatabase ? "is not a database"
                       : first == OpenResult::Corrupt    ? "is damaged"
                                                         : "cannot be opened";
    // With no file at the path there is nothing to move, for example when its folder does not
    // exist.
    if (!QFileInfo::exists(m_path)) {
        qCWarning(lcData).noquote() << "Database" << m_path << kind << "-" << m_openError;
        return false;
    }
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString aside = m_path + QStringLiteral(".damaged-") + stamp;
    // If the stamped name is taken, "-1", "-2" and so on are tried, so an earlier damaged file is
    // kept.
    for (int i = 1; QFileInfo::exists(aside); ++i)
        aside = m_path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(i);
    if (!QFile::rename(m_path, aside)) {
        qCWarning(lcData).noquote() << "Database" << m_path << kind << "-" << m_openError
                                    << "- and it cannot be moved aside; left as it is";
        return false;
    }
    // The side files go along under the new name. Left behind, an old journal or log could be
    // taken as belonging to the fresh database.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString extra = m_path + QLatin1String(suffix);
        if (QFileInfo::exists(extra))
            QFile::rename(extra, aside + QLatin1String(suffix));
    }
    m_movedAside = aside;
    qCWarning(lcData).noquote() << "Database" << m_path << kind << "-" << m_openError << "- moved aside to" << aside
                                << "and started afresh";
    if (open() != OpenResult::Ok) {
        qCWarning(lcData).noquote() << "Fresh database" << m_path << "cannot be opened either:" << m_openError;
        return false;
    }
    return true;
}

void SqliteDatabase::finalizeCache()
{
    for (auto& [sql, stmt] : m_cache)
        sqlite3_finalize(stmt);
    m_cache.clear();
}

// Takes over the statement: it ends up either in the cache or finalized, so the caller must not
// use it afterwards.
void SqliteDatabase::recycle(sqlite3_stmt* stmt)
{
    sqlite3_reset(stmt);
    // A reset alone keeps the bound values, which would then leak into the next use.
    sqlite3_clear_bindings(stmt);
    if (m_db && m_cacheStatements) {
        const std::string key(sqlite3_sql(stmt));
        // emplace() does not replace an entry. When two statements with the same text were in use,
        // the first one returned is cached and the second falls through to be finalized.
        if (m_cache.emplace(key, stmt).second)
            return;
    }
    sqlite3_finalize(stmt);
}

// Cached statements go first, since they would keep the connection from closing. Calling it again
// does nothing.
void SqliteDatabase::close()
{
    finalizeCache();
    if (m_db) {
        if (sqlite3_close(m_db) != SQLITE_OK)
            qCWarning(lcData).noquote() << "SQLite close left statements open:" << m_path;
        m_db = nullptr;
    }
}

QString SqliteDatabase::lastError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : m_openError;
}

bool SqliteDatabase::exec(const char* sql)
{
    if (!m_db)
        return false;
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        qCWarning(lcData).noquote() << "SQLite statement failed:" << (err ? err : sqlite3_errstr(rc)) << "-"
                                    << sql;
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool SqliteDatabase::exec(const QString& sql) { return exec(sql.toUtf8().constData()); }

SqliteStatement SqliteDatabase::prepare(const QString& sql)
{
    if (!m_db)
        return {};
    const QByteArray utf8 = sql.toUtf8();
    if (m_cacheStatements) {
        const std::string key(utf8.constData(), size_t(utf8.size()));
        auto it = m_cache.find(key);
        if (it != m_cache.end()) {
            sqlite3_stmt* stmt = it->second;
            // Taken out while in use, so that a second use of the same text gets its own.
            m_cache.erase(it);
            return SqliteStatement(this, stmt, true);
        }
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        qCWarning(lcData).noquote() << "SQLite prepare failed:" << sqlite3_errmsg(m_db) << "-" << sql;
        sqlite3_finalize(stmt);
        return {};
    }
    return SqliteStatement(this, stmt, m_cacheStatements);
}

// Switching off frees only the idle statements; one still in use is finalized when recycle() sees
// the flag.
void SqliteDatabase::setShouldCacheStatements(bool on)
{
    m_cacheStatements = on;
    if (!on)
        finalizeCache();
}

// IMMEDIATE takes the write lock at the start, so a busy database shows here and not at the first
// write. Transactions do not nest: a second begin returns false.
bool SqliteDatabase::beginTransaction() { return exec("BEGIN IMMEDIATE"); }
bool SqliteDatabase::commit() { return exec("COMMIT"); }
bool SqliteDatabase::rollback() { return exec("ROLLBACK"); }
bool SqliteDatabase::inTransaction() const { return m_db && sqlite3_get_autocommit(m_db) == 0; }

bool SqliteDatabase::tableExists(const QString& table)
{
    SqliteStatement st = prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    st.bind(1, table);
    return st.next();
}

bool SqliteDatabase::columnExists(const QString& table, const QString& column)
{
    // table_xinfo, not table_info: the latter leaves out generated columns.
    SqliteStatement st = prepare(QStringLiteral("SELECT 1 FROM pragma_table_xinfo(?) WHERE name = ? COLLATE NOCASE"));
    st.bind(1, table).bind(2, column);
    return st.next();
}

int SqliteDatabase::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

// Two stamps from the same connection differ if data changed in between: the first number counts
// rows changed through this connection, the second moves when another connection commits. From {5,
// 2}, two rows written here give {7, 2}.
QPair<qint64, qint64> SqliteDatabase::changeStamp()
{
    if (!m_db)
        return {-1, -1};
    qint64 version = -1;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return {qint64(sqlite3_total_changes64(m_db)), version};
}

// Names cannot be bound as parameters, so they are quoted instead, with inner quotes doubled: a"b
// becomes "a""b".
QString SqliteDatabase::quoteIdentifier(const QString& name)
{
    QString out = name;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

} // namespace qv
