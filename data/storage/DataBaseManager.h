#pragma once

#include "data/storage/DataTypeFilter.h"
#include "data/security/QVStockList.h"
#include "data/security/QVStockModel.h"

#include <QObject>
#include <QString>

#include <QPair>

#include <atomic>
#include <functional>
#include <mutex>
#include <memory>
#include <optional>

namespace qv {
class SearchIndex;
class SerialDatabaseQueue;
class SqliteDatabase;

// One comparison of a search step: a column, the typed value and how they compare.
struct SearchCondition {
    enum Direction {
        Exact = 0,
        Contains = 1,
        BeginsWith = 2,
        EndsWith = 3,
        // The column ends with the value followed by exactly one more character.
        EndsWithOneMore = 4,
    };
    QString column;
    QString value;
    int direction = Exact;
};
} // namespace qv

// The stock-info database "StckInfo.db" in the application's data folder: one row per security
// of the security master in "QVStockJsonTable", so that the local search finds securities by
// code, name, pinyin or English name with SQL. All work runs on one worker thread that owns the
// connection; callers on any thread wait for their unit (or get the result by a queued call with
// the asynchronous forms). The table is rebuilt into "TMPQVStockJsonTable" and swapped in, so a
// search sees either the old table or the new one.
//
// The local search (searchInDataBaseWithStock) classifies the text as digits, Chinese or other
// and runs a fixed sequence of steps, each adding matches until enough candidates are found.
class DataBaseManager {
public:
    using Entry = QVStockList::Row;
    using EntryList = QList<Entry>;
    using ModelList = QVStockModel::ModelList;

    static inline const QString kFileName = QStringLiteral("StckInfo.db");
    static inline const QString kTableName = QStringLiteral("QVStockJsonTable");
    static inline const QString kTempTablePrefix = QStringLiteral("TMP");

    ~DataBaseManager();

    // The single manager; the first call (from any thread; concurrent callers wait) opens the
    // database and builds the master table when it is missing or lacks its weight column.
    static DataBaseManager& shareManager();
    static void resetForTesting();
    static QString getDBPath();

    bool hasLoad() const { return m_hasLoad; }
    // Whether searches on any thread read an in-memory copy of the table now (it is dropped by
    // every write and built again by the warm-up or the next search).
    bool hasSearchIndex() const { return publishedIndex() != nullptr; }
    QString movedAsidePath() const;

    // Rebuilds the master table from the security master files. True when the new table is in place.
    bool reloadStocksJsonDataToDB();
    // Sets the weights from the weight file. True when the refresh ran.
    bool reloadStocksSearchWeightFileToDB();
    void insertSearchData(const EntryList& entries);
    void updateSearchData(const EntryList& entries);
    void deleteSearchData(const EntryList& entries);
    // Bulk insertion into a table, inside the caller's unit. The result of the final commit.
    bool insertSearchData(const EntryList& entries, const QString& table, qv::SqliteDatabase& db);

    // Builds the in-memory copy of the master table on the worker now, so that the first search
    // after start-up does not pay for it. Nothing when the database is not loaded.
    void buildSearchIndex();

    // The master rebuild on the worker; the result reaches done on the receiver's thread.
    void reloadStocksJsonDataToDBAsync(QObject* receiver, std::function<void(bool)> done);

    // The local search. marketType 0, 1 or 2 restricts to Hong Kong, A-share or US; count is the
    // wanted number of candidates; onlyMatchStock leaves out the function and indicator entries;
    // filter restricts every query by data type. No value when the database is not open or the
    // text is empty once its backslashes are removed.
    std::optional<ModelList> searchInDataBaseWithStock(const QString& text, qint64 marketType, quint64 count,
                                                        bool onlyMatchStock,
                                                        const std::optional<qv::DataTypeFilter>& filter);
    // The same on the worker, handing the result to done on the receiver's thread. The main
    // window's module is read before the work is queued.
    void searchInDataBaseWithStockAsync(const QString& text, qint64 marketType, quint64 count, bool onlyMatchStock,
                                        const std::optional<qv::DataTypeFilter>& filter, QObject* receiver,
                                        std::function<void(std::optional<ModelList>)> done);

    // ---- Steps of the search (public for their tests) ----
    struct SearchEnvironment {
        bool offerIndicators = false;      // the stock module is the current one
        bool supportFutureContract = false;
    };
    // Runs the whole search inside one unit; env must have been read before.
    std::optional<ModelList> searchInUnit(qv::SqliteDatabase& db, const QString& text, qint64 marketType,
                                          quint64 count, bool onlyMatchStock,
                                          const std::optional<qv::DataTypeFilter>& filter,
                                          const SearchEnvironment& env);
    // One query: rows matching any condition, the market and the filter, by weight, at most
    // maxCount. No value when a condition is incomplete or there are none.
    static std::optional<ModelList> _match(qv::SqliteDatabase& db, const QString& table,
                                           const QList<qv::SearchCondition>& conditions, qint64 marketType,
                                           qint64 maxCount, bool searchIndustry,
                                           const std::optional<qv::DataTypeFilter>& filter);
    // One condition: equal (_fullMatch), ends with (_rightMatch), begins with (_leftMatch).
    static std::optional<ModelList> _fullMatch(qv::SqliteDatabase& db, const QString& table, const QString& key,
                                               const QString& value, qint64 marketType, qint64 maxCount,
                                               bool searchIndustry, const std::optional<qv::DataTypeFilter>& filter);
    static std::optional<ModelList> _rightMatch(qv::SqliteDatabase& db, const QString& table, const QString& key,
                                                const QString& value, qint64 marketType, qint64 maxCount,
                                                bool searchIndustry, const std::optional<qv::DataTypeFilter>& filter);
    static std::optional<ModelList> _leftMatch(qv::SqliteDatabase& db, const QString& table, const QString& key,
                                               const QString& value, qint64 marketType, qint64 maxCount,
                                               bool searchIndustry, const std::optional<qv::DataTypeFilter>& filter);
    // Appends matches not yet held (same code and same kind), stopping at maxCount.
    static void _targetArray(ModelList& target, qint64 maxCount, const std::optional<ModelList>& matches);
    // The entries matching any condition, in list order; no value without entries or conditions.
    static std::optional<ModelList> _predicateMatch(const ModelList& entries,
                                                    const QList<qv::SearchCondition>& conditions);
    static QString completeLength(int length, const QString& text);
    // A LIKE pattern for a value typed by the user: "%", "_" and "\" are escaped (ESCAPE '\').
    static QString likePattern(const QString& value, int direction);
    // The steps read an in-memory copy of the master table (the default) or query the table
    // itself; tests compare the two.
    static void setMemoryIndexEnabledForTesting(bool on);

private:
    // Where the steps of a search read: the in-memory copy of the master table when there is one,
    // else the table through the connection.
    struct StepSource {
        qv::SqliteDatabase* db = nullptr;
        const qv::SearchIndex* index = nullptr;
    };

    DataBaseManager();
    void open();

    ModelList _searchNumFromeTable(const StepSource& src, const QString& table, const QString& text,
                                   qint64 maxCount, qint64 marketType, bool onlyMatchStock,
                                   const std::optional<qv::DataTypeFilter>& filter);
    ModelList _searchChineseFrome(const StepSource& src, const QString& table, const QString& text,
                                  qint64 maxCount, qint64 marketType, bool onlyMatchStock,
                                  const std::optional<qv::DataTypeFilter>& filter, const SearchEnvironment& env);
    ModelList _searchOtherTypeFrome(const StepSource& src, const QString& table, const QString& text,
                                    qint64 maxCount, qint64 marketType, bool onlyMatchStock,
                                    const std::optional<qv::DataTypeFilter>& filter, const SearchEnvironment& env);
    bool rebuildInUnit(qv::SqliteDatabase& db);

    // One query of a step: the in-memory copy of the master table while a search runs with it,
    // else the table itself.
    static std::optional<ModelList> matchStep(const StepSource& src, const QString& table,
                                       const QList<qv::SearchCondition>& conditions, qint64 marketType,
                                       qint64 maxCount, bool searchIndustry,
                                       const std::optional<qv::DataTypeFilter>& filter);
    std::optional<ModelList> searchWith(const StepSource& src, const QString& text, qint64 marketType,
                                        quint64 count, bool onlyMatchStock,
                                        const std::optional<qv::DataTypeFilter>& filter,
                                        const SearchEnvironment& env);
    // On the worker: the in-memory copy, built again (and published) when the table changed since;
    // null when switched off or unreadable.
    const qv::SearchIndex* memoryIndex(qv::SqliteDatabase& db);
    // Any thread: the copy as of the last search on the worker, unless the table was written
    // since (then null until the worker builds it again).
    std::shared_ptr<const qv::SearchIndex> publishedIndex() const;
    // Every write of the master table drops the published copy once its unit is done (a search
    // meanwhile reads the copy as it was before the write, as it would have before the unit).
    void dropPublishedIndex();
    static std::atomic<bool>& memoryIndexEnabled();

    std::unique_ptr<qv::SerialDatabaseQueue> m_queue;
    bool m_hasLoad = false;
    // Worker thread only.
    std::shared_ptr<const qv::SearchIndex> m_index;
    QPair<qint64, qint64> m_indexStamp{-1, -1};
    // The copy other threads search without a hand-over to the worker.
    mutable std::mutex m_publishMutex;
    std::shared_ptr<const qv::SearchIndex> m_published;
};
