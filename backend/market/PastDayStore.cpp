#include "backend/market/PastDayStore.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <sqlite3.h>

namespace backend {

namespace {

Q_LOGGING_CATEGORY(lcPastDayStore, "backend.pastdays")

// The file holds nothing a later start reads: no journal to survive a crash, no waits on the disk.
// The page cache stays small (the days read back are few and read once).
constexpr const char* kPastDaySchema = "PRAGMA journal_mode=MEMORY;"
                                       "PRAGMA synchronous=OFF;"
                                       "PRAGMA cache_size=-256;"
                                       "CREATE TABLE minutes(code TEXT NOT NULL, day INTEGER NOT NULL, bars BLOB NOT NULL);"
                                       "CREATE UNIQUE INDEX minutes_of_day ON minutes(code, day);";

} // namespace

PastDayStore::PastDayStore(QString dir) : m_dir(std::move(dir)) {}

PastDayStore::~PastDayStore()
{
    const std::lock_guard lock(m_mutex);
    closeLocked();
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

void PastDayStore::closeLocked()
{
    sqlite3_finalize(m_insert);
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_delete);
    m_insert = m_select = m_delete = nullptr;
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
    m_failed = true;
    QString path;
    if (!m_dir.isEmpty()) {
        if (!QDir().mkpath(m_dir)) {
            qCWarning(lcPastDayStore) << "cannot make the folder" << m_dir << "for the past days' minutes";
            return false;
        }
        path = QDir(m_dir).filePath(fileName());
        // A file of an earlier run is of another simulation.
        for (const QString& stale : {path, path + QStringLiteral("-journal")})
            if (QFile::exists(stale) && !QFile::remove(stale)) {
                qCWarning(lcPastDayStore) << "cannot remove" << stale;
                return false;
            }
    }
    // An empty name is a private temporary file, removed when the connection closes.
    const QByteArray name = path.toUtf8();
    if (sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr)
            != SQLITE_OK
        || sqlite3_exec(m_db, kPastDaySchema, nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO minutes(code, day, bars) VALUES(?1, ?2, ?3)", -1, &m_insert,
                              nullptr)
            != SQLITE_OK
        || sqlite3_prepare_v2(m_db, "SELECT bars FROM minutes WHERE code = ?1 AND day = ?2", -1, &m_select, nullptr)
            != SQLITE_OK
        || sqlite3_prepare_v2(m_db, "DELETE FROM minutes WHERE code = ?1 AND day = ?2", -1, &m_delete, nullptr)
            != SQLITE_OK) {
        qCWarning(lcPastDayStore) << "cannot make the store of the past days' minutes"
                                  << (path.isEmpty() ? QStringLiteral("(temporary)") : path) << ":"
                                  << (m_db ? sqlite3_errmsg(m_db) : "out of memory");
        closeLocked();
        if (!path.isEmpty())
            QFile::remove(path);
        return false;
    }
    m_path = path;
    m_failed = false;
    return true;
}

bool PastDayStore::runForEach(sqlite3_stmt* statement, const std::vector<Day>& days, bool withBars)
{
    bool ok = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const Day& d : days) {
        if (!ok)
            break;
        const QByteArray code = d.code.toUtf8();
        sqlite3_bind_text(statement, 1, code.constData(), int(code.size()), SQLITE_STATIC);
        sqlite3_bind_int64(statement, 2, d.date.toJulianDay());
        if (withBars)
            sqlite3_bind_blob(statement, 3, d.packedMinutes.constData(), int(d.packedMinutes.size()), SQLITE_STATIC);
        ok = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (ok)
        ok = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        qCWarning(lcPastDayStore) << "cannot write the past days' minutes:" << sqlite3_errmsg(m_db);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

bool PastDayStore::put(const std::vector<Day>& days)
{
    if (days.empty())
        return true;
    const std::lock_guard lock(m_mutex);
    return openLocked() && runForEach(m_insert, days, true);
}

void PastDayStore::forget(const std::vector<Day>& days)
{
    const std::lock_guard lock(m_mutex);
    if (m_db && !days.empty())
        runForEach(m_delete, days, false);
}

QByteArray PastDayStore::get(const QString& code, const QDate& date) const
{
    const std::lock_guard lock(m_mutex);
    if (!m_db)
        return {};
    const QByteArray key = code.toUtf8();
    sqlite3_bind_text(m_select, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(m_select, 2, date.toJulianDay());
    QByteArray out;
    const int rc = sqlite3_step(m_select);
    if (rc == SQLITE_ROW)
        out = QByteArray(static_cast<const char*>(sqlite3_column_blob(m_select, 0)), sqlite3_column_bytes(m_select, 0));
    else if (rc != SQLITE_DONE)
        qCWarning(lcPastDayStore) << "cannot read the minutes of" << code << date << ":" << sqlite3_errmsg(m_db);
    sqlite3_reset(m_select);
    sqlite3_clear_bindings(m_select);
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
        sqlite3_finalize(s);
        return value;
    };
    const qint64 pages = pragma("PRAGMA page_count");
    const qint64 size = pragma("PRAGMA page_size");
    return pages * size;
}

QString PastDayStore::path() const
{
    const std::lock_guard lock(m_mutex);
    return m_path;
}

} // namespace backend
