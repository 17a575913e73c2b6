/*
 * Carries values into a compiled SQLite statement, steps it and copies column values out. The
 * usual path is to bind, then call next() once per row with the column readers in between, or
 * exec() when no rows are wanted. A null m_stmt makes the binds do nothing, the readers report
 * NULL and next() fail, so a chain of calls can be checked once at its end.
 */
#include "data/storage/SqliteStatement.h"

#include "core/base/QVLogging.h"
#include "data/storage/SqliteDatabase.h"

#include <sqlite3.h>

namespace qv {

SqliteStatement::SqliteStatement(SqliteDatabase* db, sqlite3_stmt* stmt, bool cached)
    : m_db(db), m_stmt(stmt), m_cached(cached)
{
}

SqliteStatement::~SqliteStatement() { release(); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_cached(other.m_cached), m_failed(other.m_failed),
      m_lastRc(other.m_lastRc)
{
    // Ownership moves with the pointer: were it left in other, both destructors would release the
    // same statement.
    other.m_stmt = nullptr;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    if (this != &other) {
        // The statement held so far must go first, as overwriting m_stmt would leak it. The self
        // check keeps this from releasing the very statement that is to be kept.
        release();
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_cached = other.m_cached;
        m_failed = other.m_failed;
        m_lastRc = other.m_lastRc;
        other.m_stmt = nullptr;
    }
    return *this;
}

void SqliteStatement::release()
{
    if (!m_stmt)
        return;
    if (m_cached && m_db)
        m_db->recycle(m_stmt);
    else
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

SqliteStatement& SqliteStatement::bind(int index, const QString& text)
{
    if (!m_stmt)
        return *this;
    if (text.isNull()) {
        sqlite3_bind_null(m_stmt, index);
    } else {
        const QByteArray utf8 = text.toUtf8();
        // utf8 dies at the end of this block, before any step, so SQLITE_TRANSIENT makes SQLite
        // take its own copy.
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    return *this;
}

SqliteStatement& SqliteStatement::bindBlob(int index, const QByteArray& bytes)
{
    if (!m_stmt)
        return *this;
    if (bytes.isNull())
        sqlite3_bind_null(m_stmt, index);
    else
        sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::bindBlob(int index, const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return bindNull(index);
    // An empty value is still a value: store a zero-length blob, not NULL.
    if (bytes->isNull())
        return bindBlob(index, QByteArray(""));
    return bindBlob(index, *bytes);
}

SqliteStatement& SqliteStatement::bind(int index, qint64 value)
{
    if (m_stmt)
        sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index)
{
    if (m_stmt)
        sqlite3_bind_null(m_stmt, index);
    return *this;
}

bool SqliteStatement::next()
{
    if (!m_stmt) {
        // Marked as failed so that exec() returns false; otherwise a missing statement would look
        // like one that ran without rows.
        m_failed = true;
        return false;
    }
    m_lastRc = sqlite3_step(m_stmt);
    if (m_lastRc == SQLITE_ROW)
        return true;
    if (m_lastRc != SQLITE_DONE) {
        m_failed = true;
        qCWarning(lcData).noquote() << "SQLite step failed:" << sqlite3_errstr(m_lastRc) << "-"
                                    << QString::fromUtf8(sqlite3_sql(m_stmt));
    }
    return false;
}

bool SqliteStatement::exec()
{
    while (next()) {
    }
    return !m_failed;
}

int SqliteStatement::columnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

int SqliteStatement::columnIndex(const QString& name) const
{
    const int n = columnCount();
    for (int i = 0; i < n; ++i) {
        if (name.compare(QString::fromUtf8(sqlite3_column_name(m_stmt, i)), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool SqliteStatement::isNull(int column) const
{
    // The range test comes before the type query, so the -1 of columnIndex() and columns past the
    // end read as NULL and never reach SQLite.
    return !m_stmt || column < 0 || column >= columnCount() || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QString SqliteStatement::text(int column) const
{
    if (isNull(column))
        return QString();
    // The text is fetched before its length, since this call may convert the value: the integer 42
    // becomes "42", and n is then 2. SQLite owns the buffer and may reuse it at the next step,
    // hence the copy below.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    const int n = sqlite3_column_bytes(m_stmt, column);
    return p ? QString::fromUtf8(p, n) : QString(QLatin1String(""));
}

QString SqliteStatement::text(const QString& columnName) const { return text(columnIndex(columnName)); }

std::optional<QByteArray> SqliteStatement::blob(int column) const
{
    if (isNull(column))
        return std::nullopt;
    const void* p = sqlite3_column_blob(m_stmt, column);
    const int n = sqlite3_column_bytes(m_stmt, column);
    // SQLite returns a null pointer for a zero-length blob. NULL has already left as nullopt, so
    // the two stay distinct.
    return p ? QByteArray(static_cast<const char*>(p), n) : QByteArray("");
}

std::optional<QByteArray> SqliteStatement::blob(const QString& columnName) const
{
    return blob(columnIndex(columnName));
}

qint64 SqliteStatement::int64(int column) const
{
    return isNull(column) ? 0 : sqlite3_column_int64(m_stmt, column);
}

bool SqliteStatement::isNumber(int column) const
{
    if (isNull(column))
        return false;
    const int t = sqlite3_column_type(m_stmt, column);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

} // namespace qv
