#pragma once

#include "net/trade/UserTradeModel.h"
#include "proto/cond_order.pb.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <Qt>

#include <functional>
#include <optional>

// The state of the condition-order list: the column sets of its two grids (defaults per trade
// market, a saved layout taken where it fits), the condition orders of the last reply split into
// the three filter tabs, the rows of both grids with their selection and sort, request 114 and
// the triggered-order query built from that state, and the answers taken in. Headless and
// widget-free; the list widget draws from it. Main thread only.
namespace qv::condlist {

struct Column {
    QString identifier;
    QString title;
    double width = 0;
    double minWidth = 0;
    double maxWidth = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool operator==(const Column&) const = default;
};

enum class Grid { Upper, Lower };

// The default identifiers, titles and widths of the upper grid (12, 14 for US, 13 for futures).
QList<Column> defaultUpperColumns(qint64 tradeType);
// The lower grid (11, 12 for US); never saved.
QList<Column> lowerColumns(qint64 tradeType);
// The titles of the upper grid's identifiers (its fifteen known ones), others left out.
QStringList screenListTitArray(const QStringList& identifiers);
// The upper grid's columns: the defaults, or the saved [identifiers, widths] of a list that is not
// in the fast trade window, each of identifiers, titles and widths taken only when it has the
// default count (after "hideCloum" / "hideCloum1" are dropped); limits applied.
QList<Column> upperColumns(qint64 tradeType, bool isFast, const QVariantList& colmnArray);
// The width limits of a column (w + 100, w - 20; the condition w + 200; the fixed "操作" and the
// lower price column).
void applyLimits(Column& column, Grid grid, qint64 tradeType);

// Columns whose header click leaves the rows as they are and asks nothing.
bool isSortable(const QString& identifier, Grid grid, qint64 tradeType);

// The record lists and the state of both grids.
class CondListData {
public:
    explicit CondListData(qint64 tradeType);

    qint64 tradeType() const { return m_tradeType; }

    // Whether account data may be shown (the trade unlock); unset: always.
    void setGate(std::function<bool()> gate) { m_gate = std::move(gate); }
    bool gateOpen() const { return !m_gate || m_gate(); }
    // The data centre's data type and name of a code, to fill records that lack them.
    struct Known {
        QString dataType;
        QString name;
    };
    void setSecurityLookup(std::function<std::optional<Known>(const QString& code)> lookup)
    {
        m_lookup = std::move(lookup);
    }

    // ---- Filter tabs: 0 all, 1 waiting (status 1, 3, 12), 2 ended (every other status) ----
    static bool isWaiting(int status) { return status == 1 || status == 3 || status == 12; }
    int tab() const { return m_tab; }
    // Sets the tab and rebuilds the upper rows from its list (sorted); tags outside 0..2 keep the
    // tab and only rebuild.
    void setTab(int tab);
    void rebuildRows();

    // ---- Request 114 ----
    // "K", "v,t", "P" or "F".
    static QString exchangeTypeOf(qint64 tradeType);
    StockCondOrderGetRequest listRequest() const;
    static constexpr int kPageSize = 200;
    // Takes a reply: the three lists, the rows, the clamped selection. True when the list's
    // refresh notification is due (records and a row selected).
    bool takeReply(const StockCondOrderPageResponse& reply);
    // Empties the rows and the triggered rows (trading data may not be shown).
    void removeScreenData();

    // Every condition order of the last reply, in reply order; the waiting and the ended ones.
    const QList<CondOrder>& allList() const { return m_all; }
    QList<CondOrder> waitList() const;
    QList<CondOrder> endList() const;
    // The upper grid's rows (copies; the grid reads them through rowAt and rowCount).
    QList<CondOrder> rows() const;
    qsizetype rowCount() const { return m_rowIdx.size(); }
    const QList<UserTradeModel>& triggered() const { return m_triggered; }
    const CondOrder* rowAt(qint64 row) const;
    const UserTradeModel* triggeredAt(qint64 row) const;
    const CondOrder* selectedRecord() const { return rowAt(m_selectRow); }
    const UserTradeModel* selectedTriggered() const { return triggeredAt(m_selectRow1); }

    qint64 selectRow() const { return m_selectRow; }
    void setSelectRow(qint64 row) { m_selectRow = row; }
    qint64 selectRow1() const { return m_selectRow1; }
    void setSelectRow1(qint64 row) { m_selectRow1 = row; }
    // The first row of that id; -1 when none.
    qint64 rowOfId(const QString& id) const;

    // ---- Triggered orders ("/condstock/common/queryTriggerEntrust") ----
    struct TriggerQuery {
        QString entrustNos; // "n|1,m|1"
        QString exchangeType;
        QString entrustDate; // yyyyMMdd or empty
    };
    // Nothing when the record placed no order (the lower grid is then emptied by the caller).
    static std::optional<TriggerQuery> triggerQuery(const CondOrder& record);
    // Takes an answer ({"ro": {"respCode"}, "data": [...]}); false when it is ignored.
    bool takeTriggered(const QJsonValue& answer);
    void clearTriggered() { m_triggered.clear(); }

    // ---- Sorting ----
    struct SortState {
        QString key = QStringLiteral("createTime");
        QString direction = QStringLiteral("DESC");
    };
    const SortState& sortState(Grid grid) const { return grid == Grid::Upper ? m_upperSort : m_lowerSort; }
    // A header click: false when the column does not sort (nothing changes). Otherwise the grid's
    // key and direction follow the column's descriptor (reversed when it was already the sort
    // column) and its rows are sorted.
    bool clickHeader(Grid grid, const QString& identifier);
    // The column's descriptor flag ("ascending"), as the header arrows show it.
    bool descriptorAscending(Grid grid, const QString& identifier) const;
    void sortRows(Grid grid);
    // Record field read for a sort key.
    static QString sortField(Grid grid, const QString& key);

private:
    qint64 m_tradeType;
    std::function<bool()> m_gate;
    std::function<std::optional<Known>(const QString&)> m_lookup;
    int m_tab = 0;
    // The records are held once; the rows of the current tab are positions into them, so a
    // tab change or a sort moves no record.
    QList<CondOrder> m_all;
    QList<qsizetype> m_rowIdx;
    QList<UserTradeModel> m_triggered;
    qint64 m_selectRow = 0;
    qint64 m_selectRow1 = 0;
    SortState m_upperSort, m_lowerSort;
    // The descriptors' flags per column, and which column is at the front of each grid's list.
    QHash<QString, bool> m_upperFlags, m_lowerFlags;
    QString m_upperFront, m_lowerFront;
};

} // namespace qv::condlist
