#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

class SqliteDatabase;

// One prepared statement. Every value goes in through bind(); the SQL text itself holds only
// constants. A statement taken from the connection's cache is reset (not finalized) when this
// object goes away, so it can be handed out again.
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // False when preparing failed (the connection logged why).
    bool isValid() const { return m_stmt != nullptr; }

    // Parameters are numbered from 1. A null QString or QByteArray binds SQL NULL.
    SqliteStatement& bind(int index, const QString& text);
    SqliteStatement& bind(int index, const char* text) { return bind(index, QString::fromUtf8(text)); }
    SqliteStatement& bindBlob(int index, const QByteArray& bytes);
    SqliteStatement& bindBlob(int index, const std::optional<QByteArray>& bytes);
    SqliteStatement& bind(int index, qint64 value);
    SqliteStatement& bind(int index, int value) { return bind(index, qint64(value)); }
    SqliteStatement& bindNull(int index);

    // Steps once; true while a row is available.
    bool next();
    // Steps to the end; true when the statement completed without error.
    bool exec();
    // True when the last step failed.
    bool failed() const { return m_failed; }
    int lastResultCode() const { return m_lastRc; }

    int columnCount() const;
    // -1 when the row has no column of that name.
    int columnIndex(const QString& name) const;
    bool isNull(int column) const;
    // A NULL column reads as a null QString.
    QString text(int column) const;
    QString text(const QString& columnName) const;
    // A NULL column reads as no value.
    std::optional<QByteArray> blob(int column) const;
    std::optional<QByteArray> blob(const QString& columnName) const;
    qint64 int64(int column) const;
    // True when the column holds an integer or real number.
    bool isNumber(int column) const;

private:
    friend class SqliteDatabase;
    SqliteStatement(SqliteDatabase* db, sqlite3_stmt* stmt, bool cached);
    void release();

    SqliteDatabase* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_cached = false;
    bool m_failed = false;
    int m_lastRc = 0;
};

} // namespace qv
