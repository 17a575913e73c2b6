#pragma once

#include "models/chart/KLineChartEntity.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

// The data of the correlation matrix: the ordered securities (at most ten), the period, the two
// pair caches (coefficient text and aligned pair, one key per unordered pair), the selected pair
// and the card's preference dictionary. The matrix widget owns one and draws from it; nothing
// here touches a widget or the network. Main thread only.
class QVRelevanceMatrixModel {
public:
    using EntityPtr = std::shared_ptr<KLineChartEntity>;
    using EntityList = QList<EntityPtr>;

    static constexpr int kMaxStockCount = 10;
    // Fewer aligned days than this give "0.000".
    static constexpr int kMinimumDays = 15;
    // Preference keys of the card's layout entry.
    static inline const QString kExtraInfo = QStringLiteral("extraInfo");
    static inline const QString kSelectRowCode = QStringLiteral("selectRowCode");
    static inline const QString kSelectColCode = QStringLiteral("selectColCode");
    static inline const QString kStockCode = QStringLiteral("stockCode");
    static inline const QString kDataType = QStringLiteral("dataType");
    // Account preference: the account's first matrix gets the default securities.
    static inline const QString kFirstOpenKey = QStringLiteral("QVFirstOpenRelevance");
    static QStringList defaultCodes() { return {QStringLiteral("HSI.HK"), QStringLiteral("DJI"), QStringLiteral("000001.SH")}; }

    // ---- Securities ----
    const EntityList& stockArr() const { return m_stocks; }
    // Replaces the list (caches stay: their keys name codes).
    void setStockArr(const EntityList& stocks);
    int count() const { return int(m_stocks.size()); }
    bool isFull() const { return count() >= kMaxStockCount; }
    static QString codeOf(const EntityPtr& entity);
    static QString nameOf(const EntityPtr& entity);
    bool isStockExist(const QString& code) const;
    int indexOfCode(const QString& code) const;
    // Appends unless full or already present; false when nothing changed.
    bool addStock(const EntityPtr& entity);
    // Removes the first security with the code and every cache entry naming it.
    void removeCacheDataForStock(const QString& code);
    // Deletes position p; false when p is out of range. The selection codes stay.
    bool deleteStockAtIndex(int p);
    // Moves position from to position to; false when either is out of range.
    bool moveStock(int from, int to);
    // Replaces position p with the entity (kept at p); false when p is out of range or the code is present.
    bool replaceStock(int p, const EntityPtr& entity);

    // ---- Period ----
    int recentDayes() const { return m_recentDayes; }
    // A different period clears both caches and every security's records; true when it changed.
    bool setRecentDayes(int days);
    // The period of a tab (0..3: 30, 90, 180, 360 days; any other index 90).
    static int daysCountInTab(int index);

    // ---- Data ----
    // Takes the daily records answered for a code and period and recomputes that security's pairs.
    // False (nothing changed) for another period or a code not in the list.
    bool receiveRecords(const QString& code, qint64 days, const QList<std::shared_ptr<QVChartRecord>>& records);
    // The security's pairs against every security (recomputed from its records).
    void calculateRelevanceForStock(int index);
    // The key both caches use for the pair.
    QString pairKey(const QString& code1, const QString& code2) const;
    const QHash<QString, QString>& relevanceTexts() const { return m_texts; }
    const QHash<QString, EntityList>& overlaps() const { return m_overlaps; }
    // Positions still without records (the periodic refresh asks only for these).
    QList<int> stocksToRequest(bool onlyMissing) const;

    // ---- Display ----
    enum class CellKind { RowHeader, AddRowHeader, Diagonal, Pair, AddCell };
    bool isAddMoreRow(int row) const { return !isFull() && row == count(); }
    bool isAddMoreCol(int col) const { return !isFull() && col == count() + 1; }
    int rowCount() const { return isFull() ? count() : count() + 1; }
    int columnCount() const { return isFull() ? count() + 1 : count() + 2; }
    CellKind cellKind(int row, int col) const;
    // The text of a body cell (rows from 0, columns from 0 with column 0 the row headers).
    QString dataForRow(int row, int col) const;
    // The colour name of the strength scale for a cell text.
    static QString bgColorNameForRelevance(const QString& text);
    // The cell tag that finds a cell (row x 100 + column + base).
    static constexpr qint64 kCellTagBase = 1952539244;
    static qint64 cellTag(int row, int col) { return qint64(row) * 100 + col + kCellTagBase; }

    // ---- Selection ----
    const std::optional<QString>& selRowStockCode() const { return m_selRow; }
    const std::optional<QString>& selColStockCode() const { return m_selCol; }
    void setSelRowStockCode(const std::optional<QString>& code) { m_selRow = code; }
    void setSelColStockCode(const std::optional<QString>& code) { m_selCol = code; }
    bool hasSelection() const { return m_selRow || m_selCol; }
    // Clears both codes; true when one was set.
    bool cleanSelStockState();
    bool isRowSelected(int row) const;
    bool isColSelected(int col) const;
    // The pair handed to the chart for a row and a column security: the cached aligned pair, else both entities.
    EntityList pairFor(int row, int colStock) const;
    // The selected pair when both codes name securities of the list.
    std::optional<EntityList> selectedPair() const;

    // ---- Preference dictionary ----
    // The dictionary updated from the list and selection (other keys kept as they came).
    QVariantMap storePreference(const QVariantMap& preference) const;
    struct StoredStock {
        QString code;
        QString dataType;
    };
    // The stored securities in order (entries lacking either value skipped) and the selection.
    static QList<StoredStock> storedStocks(const QVariantMap& preference);

private:
    struct Series {
        const void* list = nullptr;
        qsizetype size = -1;
        std::vector<qint64> minutes;
        std::vector<float> prices;
    };
    const Series& seriesOf(const EntityPtr& entity) const;
    void align(const EntityPtr& a, const EntityPtr& b, const QString& key, std::vector<float>* x,
               std::vector<float>* y);

    EntityList m_stocks;
    int m_recentDayes = 30;
    QHash<QString, QString> m_texts;
    QHash<QString, EntityList> m_overlaps;
    std::optional<QString> m_selRow;
    std::optional<QString> m_selCol;
    mutable QHash<const KLineChartEntity*, Series> m_series;
};

namespace qv {

// The minute of a millisecond time stamp as the chart helper compares minutes: seconds above 0
// count as the following minute; -1 for a stamp that is no moment (below 1).
qint64 relevanceMinuteKey(const QString& timestampMs);
// The population Pearson coefficient as the matrix computes it: single-precision values, sums in
// double precision, 0 for a zero variance or unequal lengths.
double relevanceCoefficient(const std::vector<float>& x, const std::vector<float>& y);
// What a drag of the matrix carries: a row ("row") or a column ("column") and its index, read from
// the drag data {"row": n} or {"column": n}; nothing for anything else.
struct RelevanceDrag {
    bool isRow = false;
    int index = -1;
};
std::optional<RelevanceDrag> relevanceDragPayload(const QByteArray& data);
QByteArray relevanceDragData(bool isRow, int index);
// The date-range texts (eight digits, year month day) of a request for days calendar days up to
// the millisecond time stamp now, read on the UTC+8 clock.
void relevanceRequestDates(qint64 nowMs, int days, QString* start, QString* end);

} // namespace qv
