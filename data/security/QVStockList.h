#pragma once

#include "data/security/QVSearchStockData.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The security master and its in-memory code table: a map from security code (exact text) to
// master row. The table is an immutable snapshot behind a shared pointer: a reader takes the
// current snapshot and reads it without further locking, a writer builds a new snapshot and
// swaps it in, so a read never sees a half-written table and a read made after a write sees it.
// Rows in the table are never changed in place.
//
// Master file "CDefaultNetworkingFile.json", two layouts:
//  - table layout: {"total": n, "data": [[code, dataType, cnName, enName, ftName, cnSpell,
//    cnSpellAbbr, secName, other0, exchangeType, aBlockType, subType], ...]}; "total" must equal
//    the number of rows or the whole file is rejected; rows shorter than 9 are skipped; the
//    weights come from the weight file "keyboardGeniusWeight.json" ({code: weight}).
//  - object layout: [{"securityCode": ..., "dataType": ..., ..., "weight": ...}, ...].
// The change feed of the quote server lists the same fields in another order; see
// SecurityMasterRows.h.
class QVStockList {
public:
    QVStockList() = delete;

    using Row = std::shared_ptr<const QVSearchStockData>;
    using StockMap = QHash<QString, Row>;
    using StockMapPtr = std::shared_ptr<const StockMap>;

    static inline const QString kMasterFileName = QStringLiteral("CDefaultNetworkingFile.json");
    static inline const QString kWeightFileName = QStringLiteral("keyboardGeniusWeight.json");
    // The copy shipped with the program.
    static inline const QString kShippedMasterFile = QStringLiteral(":/security/CDefaultNetworkingFile.json");

    // The row of a code, or nothing (empty code, unknown code, table not loaded). Never loads.
    static Row searchStock(const QString& code);
    // The whole table, loading it first when it is unset or empty (possibly still unset after).
    // Callers that find it unset while another loads it wait for that load.
    static StockMapPtr getAllStockMap();
    // Reads the downloaded master file, else the shipped one, and replaces the table. Returns the
    // rows in file order (duplicates included), or an empty list when neither file gave a row with
    // a code (the table is then left as it was).
    static QList<Row> reloadAllStockesDataInJson();
    // The weight file as code -> weight text, or nothing when missing, not an object or empty.
    static std::optional<QHash<QString, QString>> stockSearchWeightCache();
    // Adds or replaces the row of one code (the incremental change feed). Ignored for a missing
    // row or an empty code; on an unset table it creates a table holding only that row.
    static void updateStockObject(const Row& row, const QString& code);
    // Removes the row of one code (a security the change feed deletes); nothing for an unknown code.
    static void removeStockObject(const QString& code);
    static StockMapPtr allStockDict();
    static void setAllStockDict(StockMapPtr map);
    // Lets go of the calling thread's copy of the table, for a worker thread that read the table
    // once and may stay idle: its copy would keep a table the master replaced since alive.
    static void releaseThreadCopy();
    // The rows of one master file (either layout); empty when the file is missing or rejected.
    static QList<Row> stockListToQVStockSearchItem(const QString& path);

    // One row per code, the last of the file for each code (the code table keeps the last row of
    // a code; the search table must keep the same one). Order: the first appearance of each code.
    // Every duplicate is logged.
    static QList<Row> lastRowPerCode(const QList<Row>& rows);

    // Where the downloaded files lie: the application's data folder.
    static QString stockesJsonFilePath();
    static QString stockesWeightJsonFilePath();
    // Tests point the downloaded files and the shipped copy elsewhere; empty texts restore them.
    static void setFilePathsForTesting(const QString& masterFile, const QString& weightFile,
                                       const QString& shippedFile = {});
    static void resetForTesting();
    // Master files opened for reading since the program started.
    static quint64 masterReadsForTesting();
};
