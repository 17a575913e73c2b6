#pragma once

#include "data/storage/SqliteStatement.h"

#include <QPair>
#include <QString>

#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

// One SQLite connection (the C API), owned by this object and closed with it. Statements with
// values in them are always prepared and bound; identifiers are program constants, never input.
// Not thread-safe: one connection is used by one thread at a time.
class SqliteDatabase {
public:
    explicit SqliteDatabase(QString path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    enum class OpenResult { Ok, CannotOpen, NotADatabase, Corrupt };
    // Opens (creating the file when missing) and checks that the file is a sound database.
    OpenResult open();
    // Opens; when the file cannot be opened or is not a sound database, moves it (and its
    // journal files) aside under "<file>.damaged-<time>", logs why, and opens a fresh file.
    // The moved file is kept. False when even the fresh file cannot be opened.
    bool openOrRecover();
    // Where the last recovery moved the damaged file; empty when none happened.
    const QString& movedAsidePath() const { return m_movedAside; }
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString& path() const { return m_path; }
    // The last error of the connection (or of the last open attempt).
    QString lastError() const;

    // Runs SQL without values (schema statements, transaction control). False on failure (logged).
    bool exec(const char* sql);
    bool exec(const QString& sql);

    // Prepares a statement. With the cache switched on, the same SQL text reuses its compiled
    // statement; a cached statement must not be in use twice at the same time.
    SqliteStatement prepare(const QString& sql);
    void setShouldCacheStatements(bool on);
    bool shouldCacheStatements() const { return m_cacheStatements; }

    bool beginTransaction();
    bool commit();
    bool rollback();
    bool inTransaction() const;

    bool tableExists(const QString& table);
    // Generated and hidden columns count too.
    bool columnExists(const QString& table, const QString& column);
    // Number of rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    // Changes a copy read from the database must notice: rows written through this connection
    // (schema changes included) and commits of other connections to the same file. Equal stamps
    // mean nothing was written in between.
    QPair<qint64, qint64> changeStamp();

    // An identifier in double quotes, inner quotes doubled.
    static QString quoteIdentifier(const QString& name);

    // Commits on commit(), rolls back when destroyed without it.
    class Transaction {
    public:
        explicit Transaction(SqliteDatabase& db) : m_db(db), m_active(db.beginTransaction()) {}
        ~Transaction()
        {
            if (m_active)
                m_db.rollback();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool isActive() const { return m_active; }
        bool commit()
        {
            if (!m_active)
                return false;
            m_active = false;
            return m_db.commit();
        }
        void rollback()
        {
            if (m_active)
                m_db.rollback();
            m_active = false;
        }

    private:
        SqliteDatabase& m_db;
        bool m_active;
    };

private:
    friend class SqliteStatement;
    void finalizeCache();
    // Takes back a cached statement after use.
    void recycle(sqlite3_stmt* stmt);

    QString m_path;
    sqlite3* m_db = nullptr;
    QString m_openError;
    QString m_movedAside;
    bool m_cacheStatements = false;
    std::unordered_map<std::string, sqlite3_stmt*> m_cache;
};

} // namespace qv
