#pragma once

// The live market's older finished days, on disk: the days beyond the last few hand their figures
// (the day bar) and their packed minutes (packPastMinutes) to this store at the day's roll, and a
// K-line or chart that asks for such a day reads them back as they were. One SQLite file a run,
// made fresh when the store is first written (a new start is a new simulation):
// `past-days.sqlite` in the folder given, removed again when the store goes; without a folder a
// private temporary file that SQLite removes itself.

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class PastDayStore {
public:
    // A day's regular-session figures, kept bit for bit.
    struct Figures {
        double preClose = 0, open = 0, high = 0, low = 0, close = 0;
        qint64 volume = 0;
        double turnover = 0;
    };
    struct Day {
        QString code;
        QDate date;
        QByteArray packedMinutes; // none: the day had no regular-session minute
        Figures figures;
    };
    struct Stored {
        QDate date;
        Figures figures;
    };

    // dir: the back end's state folder, empty for a temporary file. Nothing is opened yet.
    explicit PastDayStore(QString dir);
    ~PastDayStore();
    PastDayStore(const PastDayStore&) = delete;
    PastDayStore& operator=(const PastDayStore&) = delete;

    static QString fileName() { return QStringLiteral("past-days.sqlite"); }

    // Writes the days, their figures and minutes, in one transaction (a day written again replaces
    // what it had). False, with the reason logged, when the file cannot be made or written (or
    // could not be made before): the caller keeps them then.
    bool put(const std::vector<Day>& days);
    // Whether put() may still succeed (the file was made, or has not been tried yet).
    bool writable() const;
    // Lets go of each security's days from the date given on, figures and minutes.
    void forgetFrom(const std::vector<std::pair<QString, QDate>>& from);
    // A day's packed minutes; empty for a day the store does not hold (or a read that failed,
    // logged).
    QByteArray get(const QString& code, const QDate& date) const;
    // A day's figures; none for a day the store does not hold (or a read that failed, logged).
    std::optional<Figures> figures(const QString& code, const QDate& date) const;
    // Every day of a security the store holds, oldest first.
    std::vector<Stored> days(const QString& code) const;
    // The newest day of a security the store holds (a null date for none).
    QDate lastDay(const QString& code) const;
    // The file's size in bytes (its pages), 0 before the first write.
    qint64 bytesOnDisk() const;
    // The file's path; empty for a temporary one or before the first write.
    QString path() const;

private:
    bool openLocked();
    void closeLocked();
    bool writeLocked(const std::vector<Day>& days);
    // Binds a code (?1) and a day (?2) to a statement.
    static void bindDay(sqlite3_stmt* statement, const QByteArray& code, const QDate& date);
    // Runs a statement to its end and makes it ready for the next binding: whether it ran.
    static bool stepOnce(sqlite3_stmt* statement);
    // The body's statements in one transaction, undone when one fails (the failure logged as
    // `what`): whether all were written.
    bool inTransactionLocked(const char* what, const std::function<bool()>& body);

    QString m_dir;
    QString m_path;
    mutable std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insertMinutes = nullptr;
    sqlite3_stmt* m_insertFigures = nullptr;
    sqlite3_stmt* m_selectMinutes = nullptr;
    sqlite3_stmt* m_selectFigures = nullptr;
    sqlite3_stmt* m_selectDays = nullptr;
    sqlite3_stmt* m_selectLast = nullptr;
    sqlite3_stmt* m_deleteMinutes = nullptr;
    sqlite3_stmt* m_deleteFigures = nullptr;
    bool m_failed = false; // opening failed once: not tried again
};

} // namespace backend
