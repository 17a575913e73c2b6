#pragma once

// The minutes of the live market's older finished days, on disk: the days beyond the last few
// hand their packed minutes (packPastMinutes) to this store at the day's roll, and a chart that
// asks for such a day reads them back as they were. One SQLite file a run, made fresh when the
// store is first written (a new start is a new simulation): `past-days.sqlite` in the folder
// given, removed again when the store goes; without a folder a private temporary file that
// SQLite removes itself.

#include <QByteArray>
#include <QDate>
#include <QString>

#include <mutex>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class PastDayStore {
public:
    struct Day {
        QString code;
        QDate date;
        QByteArray packedMinutes;
    };

    // dir: the back end's state folder, empty for a temporary file. Nothing is opened yet.
    explicit PastDayStore(QString dir);
    ~PastDayStore();
    PastDayStore(const PastDayStore&) = delete;
    PastDayStore& operator=(const PastDayStore&) = delete;

    static QString fileName() { return QStringLiteral("past-days.sqlite"); }

    // Writes the days in one transaction (a day written again replaces what it had). False, with
    // the reason logged, when the file cannot be made or written: the caller keeps them then.
    bool put(const std::vector<Day>& days);
    // Lets go of the days given (their minutes are not read).
    void forget(const std::vector<Day>& days);
    // A day's packed minutes; empty for a day the store does not hold (or a read that failed,
    // logged).
    QByteArray get(const QString& code, const QDate& date) const;
    // The file's size in bytes (its pages), 0 before the first write.
    qint64 bytesOnDisk() const;
    // The file's path; empty for a temporary one or before the first write.
    QString path() const;

private:
    bool openLocked();
    void closeLocked();
    // Steps a statement over the days (code ?1, day ?2, with withBars their minutes ?3) in one
    // transaction, rolled back on a failure (logged).
    bool runForEach(sqlite3_stmt* statement, const std::vector<Day>& days, bool withBars);

    QString m_dir;
    QString m_path;
    mutable std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    bool m_failed = false; // opening failed once: not tried again
};

} // namespace backend
