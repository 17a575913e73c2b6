/*
 * Keeps day figures and packed minutes per security code and date in an SQLite database that is
 * removed with the object. The first put() with days in it opens the database, creates the tables
 * and prepares the statements; the readers and forgetFrom() never open it and answer as for an
 * empty store until then. Writes and removals run as one transaction each, so a batch is applied
 * whole or not at all. The connection and its prepared statements are shared by the calls, so the
 * public methods hold the mutex while they use them, and the methods named Locked expect it to be
 * held already.
 */
#include "backend/market/PastDayStore.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace backend {

namespace {

Q_LOGGING_CATEGORY(lcPastDayStore, "backend.pastdays")

// The file holds nothing a later start reads: no journal to survive a crash, no waits on the disk.
// The page cache stays small (the days read back are few and read once). A security's day
// figures lie side by side (a table ordered by code and day), so that its K-line reads a few
// pages; its minutes, far larger and read a day at a time, apart.
constexpr const char* kPastDaySchema =
    "PRAGMA journal_mode=MEMORY;"
    "PRAGMA synchronous=OFF;"
    "PRAGMA cache_size=-256;"
    "CREATE TABLE minutes(code TEXT NOT NULL, day INTEGER NOT NULL, bars BLOB NOT NULL);"
    "CREATE UNIQUE INDEX minutes_of_day ON minutes(code, day);"
    "CREATE TABLE days(code TEXT NOT NULL, day INTEGER NOT NULL, figures BLOB NOT NULL,"
    " PRIMARY KEY(code, day)) WITHOUT ROWID;";

// A day's figures as stored: their bytes as they are (the file is this run's own).
static_assert(std::is_trivially_copyable_v<PastDayStore::Figures>);
// Both the length bound when figures are written and the length demanded when they are read back.
constexpr int kFiguresBytes = int(sizeof(PastDayStore::Figures));

// Rejects a blob of another length before copying. This also covers a NULL or empty column, whose
// length is 0 and whose blob pointer would be null.
std::optional<PastDayStore::Figures> figuresOf(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_bytes(statement, column) != kFiguresBytes)
        return std::nullopt;
    PastDayStore::Figures f;
    std::memcpy(&f, sqlite3_column_blob(statement, column), sizeof f);
    return f;
}

} // namespace

// Only notes the folder; no file or folder is made until days are put.
PastDayStore::PastDayStore(QString dir) : m_dir(std::move(dir)) {}

PastDayStore::~PastDayStore()
{
    const std::lock_guard lock(m_mutex);
    // The connection is closed before the file is removed, since some platforms refuse to delete
    // an open file. An empty path means nothing was opened or SQLite owns a temporary file, so
    // there is nothing to remove here.
    closeLocked();
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

void PastDayStore::closeLocked()
{
    // Statements go before the connection: sqlite3_close refuses to close while one is still
    // unfinalized. Finalizing a null pointer does nothing, so this also serves an opening that
    // failed after preparing only some of them.
    for (sqlite3_stmt** s : {&m_insertMinutes, &m_insertFigures, &m_selectMinutes, &m_selectFigures, &m_selectDays,
                             &m_selectLast, &m_deleteMinutes, &m_deleteFigures}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

bool PastDayStore::openLocked()
{
    if (m_db)
        return true;
    if (m_failed)
        return false;
    // Set before the attempt and cleared only at its end, so that every early return leaves the
    // store marked as failed. Later puts then return false at once instead of trying, and logging,
    // again.
    m_failed = true;
    QString path;
    if (!m_dir.isEmpty()) {
        if (!QDir().mkpath(m_dir)) {
            qCWarning(lcPastDayStore) << "cannot make the folder" << m_dir << "for the past days";
            return false;
        }
        // The schema creates its tables without IF NOT EXISTS, so a leftover file would make the
        // opening fail. A leftover journal has to go too, or SQLite could try to roll it back into
        // the new file.
        path = QDir(m_dir).filePath(fileName());
        // A file of an earlier run is of another simulation.
        for (const QString& stale : {path, path + QStringLiteral("-journal")})
            if (QFile::exists(stale) && !QFile::remove(stale)) {
                qCWarning(lcPastDayStore) << "cannot remove" << stale;
                return false;
            }
    }
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v2(m_db, sql, -1, statement, nullptr) == SQLITE_OK;
    };
    // An empty name is a private temporary file, removed when the connection closes.
    const QByteArray name = path.toUtf8();
    // The chain stops at the first failure. SQLite usually hands out a connection even when
    // opening fails, which is why the message is read from it and closeLocked() is still called.
    if (sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr)
            != SQLITE_OK
        || sqlite3_exec(m_db, kPastDaySchema, nullptr, nullptr, nullptr) != SQLITE_OK
        || !prepare("INSERT OR REPLACE INTO minutes(code, day, bars) VALUES(?1, ?2, ?3)", &m_insertMinutes)
        || !prepare("INSERT OR REPLACE INTO days(code, day, figures) VALUES(?1, ?2, ?3)", &m_insertFigures)
        || !prepare("SELECT bars FROM minutes WHERE code = ?1 AND day = ?2", &m_selectMinutes)
        || !prepare("SELECT figures FROM days WHERE code = ?1 AND day = ?2", &m_selectFigures)
        || !prepare("SELECT day, figures FROM days WHERE code = ?1 ORDER BY day", &m_selectDays)
        || !prepare("SELECT MAX(day) FROM days WHERE code = ?1", &m_selectLast)
        || !prepare("DELETE FROM minutes WHERE code = ?1 AND day >= ?2", &m_deleteMinutes)
        || !prepare("DELETE FROM days WHERE code = ?1 AND day >= ?2", &m_deleteFigures)) {
        qCWarning(lcPastDayStore) << "cannot make the store of the past days"
                                  << (path.isEmpty() ? QStringLiteral("(temporary)") : path) << ":"
                                  << (m_db ? sqlite3_errmsg(m_db) : "out of memory");
        closeLocked();
        if (!path.isEmpty())
            QFile::remove(path);
        return false;
    }
    // The path is recorded only on success; the destructor removes the file by it.
    m_path = path;
    m_failed = false;
    return true;
}

void PastDayStore::bindDay(sqlite3_stmt* statement, const QByteArray& code, const QDate& date)
{
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the caller's byte array must
    // outlive the step and the clearing of the bindings. The statements used with this take the
    // code as ?1 and the day as ?2.
    sqlite3_bind_text(statement, 1, code.constData(), int(code.size()), SQLITE_STATIC);
    // Days are stored as Julian day numbers, so integer order is date order and the day >= ?2,
    // ORDER BY and MAX queries work: 1 January 2000 is 2451545, the next day 2451546.
    sqlite3_bind_int64(statement, 2, date.toJulianDay());
}

bool PastDayStore::stepOnce(sqlite3_stmt* statement)
{
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    // Reset readies the statement for its next use, whether the step succeeded or not; clearing
    // drops the pointers into the caller's buffers.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool PastDayStore::inTransactionLocked(const char* what, const std::function<bool()>& body)
{
    // The body runs only if BEGIN succeeded, and COMMIT only if the body returned true.
    bool ok = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK && body();
    if (ok)
        ok = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        // The message is read before ROLLBACK, which would replace it with its own result.
        qCWarning(lcPastDayStore) << "cannot" << what << ":" << sqlite3_errmsg(m_db);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

bool PastDayStore::writeLocked(const std::vector<Day>& days)
{
    // Written in the tables' order (by code and day): each insert lands beside the one before.
    std::vector<const Day*> ordered;
    // Pointers are sorted rather than the days, which leaves the caller's list as it is and avoids
    // copying the minutes.
    ordered.reserve(days.size());
    for (const Day& d : days)
        ordered.push_back(&d);
    std::sort(ordered.begin(), ordered.end(), [](const Day* a, const Day* b) {
        return std::tie(a->code, a->date) < std::tie(b->code, b->date);
    });
    return inTransactionLocked("write the past days", [&] {
        for (const Day* day : ordered) {
            const Day& d = *day;
            const QByteArray code = d.code.toUtf8();
            bindDay(m_insertFigures, code, d.date);
            sqlite3_bind_blob(m_insertFigures, 3, &d.figures, kFiguresBytes, SQLITE_STATIC);
            if (!stepOnce(m_insertFigures))
                return false;
            // A day without minutes gets a figures row only; a minutes row stored for it earlier
            // stays.
            if (!d.packedMinutes.isEmpty()) {
                bindDay(m_insertMinutes, code, d.date);
                sqlite3_bind_blob(m_insertMinutes, 3, d.packedMinutes.constData(), int(d.packedMinutes.size()),
                                  SQLITE_STATIC);
                if (!stepOnce(m_insertMinutes))
                    return false;
            }
        }
        return true;
    });
}

bool PastDayStore::put(const std::vector<Day>& days)
{
    if (days.empty())
        return true;
    const std::lock_guard lock(m_mutex);
    return openLocked() && writeLocked(days);
}

bool PastDayStore::writable() const
{
    const std::lock_guard lock(m_mutex);
    // True before the first opening is tried; false only once an opening has failed. A failed
    // write does not change it.
    return m_db || !m_failed;
}

void PastDayStore::forgetFrom(const std::vector<std::pair<QString, QDate>>& from)
{
    const std::lock_guard lock(m_mutex);
    // Without an open database nothing has been stored, so there is nothing to forget.
    if (!m_db || from.empty())
        return;
    inTransactionLocked("remove past days", [&] {
        for (const auto& [code, date] : from) {
            const QByteArray key = code.toUtf8();
            // The given date itself is removed too: with the 5th, 6th and 7th stored, forgetting
            // from the 6th leaves the 5th. Both tables are cut in the same transaction, so they
            // stay in step.
            for (sqlite3_stmt* statement : {m_deleteMinutes, m_deleteFigures}) {
                bindDay(statement, key, date);
                if (!stepOnce(statement))
                    return false;
            }
        }
        return true;
    });
}

QByteArray PastDayStore::get(const QString& code, const QDate& date) const
{
    const std::lock_guard lock(m_mutex);
    if (!m_db)
        return {};
    const QByteArray key = code.toUtf8();
    bindDay(m_selectMinutes, key, date);
    QByteArray out;
    const int rc = sqlite3_step(m_selectMinutes);
    // The bytes are copied here because SQLite's blob pointer is valid only until the statement is
    // reset below. No row gives an empty array without a warning; a read error gives one with a
    // warning.
    if (rc == SQLITE_ROW)
        out = QByteArray(static_cast<const char*>(sqlite3_column_blob(m_selectMinutes, 0)),
                         sqlite3_column_bytes(m_selectMinutes, 0));
    else if (rc != SQLITE_DONE)
        qCWarning(lcPastDayStore) << "cannot read the minutes of" << code << date << ":" << sqlite3_errmsg(m_db);
    sqlite3_reset(m_selectMinutes);
    sqlite3_clear_bindings(m_selectMinutes);
    return out;
}

std::optional<PastDayStore::Figures> PastDayStore::figures(const QString& code, const QDate& date) const
{
    const std::lock_guard lock(m_mutex);
    if (!m_db)
        return std::nullopt;
    const QByteArray key = code.toUtf8();
    bindDay(m_selectFigures, key, date);
    std::optional<Figures> out;
    const int rc = sqlite3_step(m_selectFigures);
    if (rc == SQLITE_ROW)
        out = figuresOf(m_selectFigures, 0);
    else if (rc != SQLITE_DONE)
        qCWarning(lcPastDayStore) << "cannot read the day" << code << date << ":" << sqlite3_errmsg(m_db);
    sqlite3_reset(m_selectFigures);
    sqlite3_clear_bindings(m_selectFigures);
    return out;
}

std::vector<PastDayStore::Stored> PastDayStore::days(const QString& code) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<Stored> out;
    if (!m_db)
        return out;
    const QByteArray key = code.toUtf8();
    sqlite3_bind_text(m_selectDays, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    int rc = SQLITE_ROW;
    // Rows arrive oldest first from the query. One whose figures have an unexpected length is
    // skipped, and after an error the days read so far are still returned.
    while ((rc = sqlite3_step(m_selectDays)) == SQLITE_ROW)
        if (const std::optional<Figures> f = figuresOf(m_selectDays, 1))
            out.push_back({QDate::fromJulianDay(sqlite3_column_int64(m_selectDays, 0)), *f});
    if (rc != SQLITE_DONE)
        qCWarning(lcPastDayStore) << "cannot read the days of" << code << ":" << sqlite3_errmsg(m_db);
    sqlite3_reset(m_selectDays);
    sqlite3_clear_bindings(m_selectDays);
    return out;
}

QDate PastDayStore::lastDay(const QString& code) const
{
    const std::lock_guard lock(m_mutex);
    if (!m_db)
        return {};
    const QByteArray key = code.toUtf8();
    sqlite3_bind_text(m_selectLast, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    QDate out;
    // MAX returns one row even for a code without days, holding NULL. Read as an integer that
    // would be 0, a Julian day QDate accepts, so the type is checked and an invalid date returned
    // instead.
    if (sqlite3_step(m_selectLast) == SQLITE_ROW && sqlite3_column_type(m_selectLast, 0) != SQLITE_NULL)
        out = QDate::fromJulianDay(sqlite3_column_int64(m_selectLast, 0));
    sqlite3_reset(m_selectLast);
    sqlite3_clear_bindings(m_selectLast);
    return out;
}

qint64 PastDayStore::bytesOnDisk() const
{
    const std::lock_guard lock(m_mutex);
    if (!m_db)
        return 0;
    const auto pragma = [this](const char* sql) {
        qint64 value = 0;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            value = sqlite3_column_int64(s, 0);
        // Finalizing is needed on every path and harmless when preparing failed and left the
        // pointer null; the value is then 0, and so is the product.
        sqlite3_finalize(s);
        return value;
    };
    const qint64 pages = pragma("PRAGMA page_count");
    const qint64 size = pragma("PRAGMA page_size");
    // For example, 300 pages of 4096 bytes give 1,228,800.
    return pages * size;
}

QString PastDayStore::path() const
{
    const std::lock_guard lock(m_mutex);
    // Empty before a successful opening and for a temporary database.
    return m_path;
}

} // namespace backend
