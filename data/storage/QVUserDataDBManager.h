#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <QList>

#include <memory>
#include <optional>

class QVStockItem;

namespace qv {
class SqliteDatabase;
}

// The data of one member that lives only on this computer, in "QVUserData.db" inside the
// member's own folder: the stocks superimposed on a stock's time-sharing, five-day and K-line
// charts (with the reversed-axis switches), the drawings of its time-sharing and five-day charts,
// and generic per-user records (custom data) holding other areas' JSON documents.
//
// The manager knows the tables and the blob format, not what is stored: overlay lists and
// drawings are handed in as variant lists and maps (their owners put in whatever their own
// records archive to) and are stored in the versioned local archive format. K-line overlays and
// drawings are kept per stock as a map from the K-line chart type (as decimal text) to the list.
//
// One instance per process, used from the main thread. A file that cannot be opened or is not a
// sound database is moved aside (and kept) and a fresh one is made.
class QVUserDataDBManager {
public:
    QVUserDataDBManager();
    ~QVUserDataDBManager();

    static inline const QString kFileName = QStringLiteral("QVUserData.db");
    static inline const QString kSuperImposeTable = QStringLiteral("QVKlineTimeSuperImposeTable");
    static inline const QString kDrawTable = QStringLiteral("QVKlineTimeDrawTable");
    static inline const QString kCustomDataTable = QStringLiteral("QVCustomDataTable");

    // Record types and keys used by other areas.
    static inline const QString kCustomTypePanel = QStringLiteral("1");
    static inline const QString kCustomTypeOptionalStock = QStringLiteral("3");
    static inline const QString kCustomPanelKey = QStringLiteral("QVCustomPanelKey");
    static inline const QString kTestPanelKey = QStringLiteral("testPanel");
    static inline const QString kCusAttributeKeyOptionalStock = QStringLiteral("kCusAttributeKeyOptionalStock");

    // The single manager; its database is opened right after it is made.
    static QVUserDataDBManager& userDBManager();
    static void resetForTesting();
    // "QVUserData.db" in the current member's folder; empty when the folder cannot be made.
    static QString getDBPath();

    bool hasLoad() const { return m_hasLoad; }
    // Opens the current member's database (creating or upgrading its tables). A request while a
    // connection is held only marks it loaded; after a failed open the next request tries again.
    void loadDatabase();
    void closeDataBase();
    // Where the last open moved a damaged file; empty when none was moved.
    QString movedAsidePath() const { return m_movedAside; }

    // ---- Superimposed stocks ----
    // Empty lists are left out of the write; the K-line list needs a chart type of 2 or more.
    // The two switches are always written. False when nothing could be written.
    bool updateSuperImpose(const QString& code, const QVariantList& timeChart, const QVariantList& fiveDayChart,
                           const QVariantList& klineChart, bool timeReverse, bool klineReverse, int kChartType);
    // True when the stock has a row. Fills the slots given: a NULL column leaves its slot as it
    // is; an unreadable blob gives no value; the K-line slot gets the list of the chart type asked
    // (no value when there is none); an old bare list is handed back as it stands.
    bool selecSuperImpose(const QString& code, std::optional<QVariantList>* timeChart,
                          std::optional<QVariantList>* fiveDayChart, std::optional<QVariantList>* klineChart,
                          bool* timeReverse, bool* klineReverse, int kChartType);
    int selectTimeSuperimpose();
    int selectKlineSuperimpose();
    // With an empty code, for every row.
    void deleteTimeSuperImpose(const QString& code);
    // Only for chart types 2 and above.
    void deleteKlineSuperImpose(const QString& code, int kChartType);

    // Overlay lists of security identities: each item is kept as its own archive (code, name,
    // data type); unreadable elements are skipped when reading back.
    static QVariantList archiveStocks(const QList<QVStockItem>& items);
    static QList<QVStockItem> unarchiveStocks(const QVariantList& list);

    // ---- Drawings ----
    bool updateKTimeDrawData(const QString& code, const QVariantMap& timeChart, const QVariantList& fiveDayChart,
                             const QVariantList& klineChart, int kChartType);
    bool selectKTimeDrawData(const QString& code, std::optional<QVariantMap>* timeChart,
                             std::optional<QVariantList>* fiveDayChart, std::optional<QVariantList>* klineChart,
                             int kChartType);
    // Chart type 0 time-sharing, 1 five-day, 2 and above a K-line type. With an empty code, for
    // every row.
    void deleteKTimeDrawData(const QString& code, int chartType);

    // ---- Custom records (the key alone is the primary key) ----
    // Needs non-empty type, key and content; inserts or replaces in one transaction.
    bool insertCustomDataForType(const QString& type, const QString& key, const QByteArray& content);
    // Inserts when missing; replaces the content of an existing record when content is given
    // (even empty).
    bool updateCustomDataForType(const QString& type, const QString& key, const std::optional<QByteArray>& content);
    std::optional<QByteArray> selectCustomDataForType(const QString& type, const QString& key);
    bool deleteCustomDataFor(const QString& type, const QString& key);
    bool isCustomDataExistForType(const QString& type, const QString& key);

private:
    bool ensureSchema();
    bool rowExists(const QString& table, const QString& code);
    // The stock's K-line map read from a column: an old bare list becomes the entry of type 2.
    QVariantMap readKlineMap(const QString& table, const QString& column, const QString& code, bool* readable);
    bool writeRow(const QString& table, const QString& code, const QStringList& columns,
                  const QList<std::optional<QByteArray>>& values, bool withSwitches, bool timeReverse,
                  bool klineReverse);
    bool setColumn(const QString& table, const QString& column, const QString& code,
                   const std::optional<QByteArray>& value);
    bool selectRow(const QString& table, const QString& code, const QStringList& columns,
                   QList<std::optional<QByteArray>>* blobs, bool* timeReverse, bool* klineReverse);

    std::unique_ptr<qv::SqliteDatabase> m_db;
    bool m_hasLoad = false;
    QString m_movedAside;
};
