#pragma once

#include "data/security/QVStockItem.h"
#include "proto/order_book_tick.pb.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVTableView;
class DealsStatisticsTableModel;

// The volume-by-price table of the deal statistics: one row per trade price of the day with the
// active-buy, active-sell and neutral volumes, the total and the share drawn as a three-colour
// bar (QVStatisticsRateCell) scaled to the largest share. Clicking a header sorts by that column
// (largest first on the first click, share smallest first), and the order is kept for the rows
// of later answers; selecting a row reports its price. Owned by its statistics page.
class QVDealsStatisticsTableVC : public QWidget {
    Q_OBJECT
public:
    static QVDealsStatisticsTableVC* dealsStatistics(QWidget* parent = nullptr);
    explicit QVDealsStatisticsTableVC(QWidget* parent = nullptr);
    ~QVDealsStatisticsTableVC() override;

    void reloadDataWithResponse(const HqTradeStaticsV2Response& response);
    void clearDataAction();
    static QString changeFormatWithString(const QString& text);

    void setStockItem(const QVStockItem& item) { m_stockItem = item; }
    void setIsTodayListingHKWarrant(bool on);
    void setDidSelectRowBlock(std::function<void(const QString& price)> block) { m_didSelectRowBlock = std::move(block); }

    // A header click (the column's index), as the table's header reports it.
    void didClickTableColumn(int column);
    // A selection change to a row (-1: none).
    void selectionDidChange(int row);

    // ---- State ----
    const QList<HqTradeStaticsVO>& dataArrM() const { return m_dataArrM; }
    const QString& prePrice() const { return m_prePrice; }
    double maxRate() const { return m_maxRate; }
    const QString& sortKey() const { return m_sortKey; }
    bool sortAscend() const { return m_sortAscend; }
    int selectedRow() const { return m_selectedRow; }
    QVTableView* tableView() const { return m_tableView; }
    QLabel* lblNoData() const { return m_lblNoData; }
    // The text and colour of a cell (the rate column has no text).
    QString cellText(int row, int column) const;
    QColor cellColor(int row, int column) const;
    // The row's background: chosen, under the pointer, or resting.
    QColor rowBackground(int row) const;
    static const QStringList& columnIdentifiers();
    // The columns' widths in a table of this width: every column as wide as its widest text
    // and its title, the share column its widest percentage beside a third of the full bar at
    // least; the rest to the bar, then to every column alike.
    QList<int> columnWidths(int tableWidth) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sizeColumns();
    friend class DealsStatisticsTableModel;
    void sortRows();

    QList<HqTradeStaticsVO> m_dataArrM;
    QString m_prePrice;
    double m_maxRate = 0;
    QString m_sortKey = QStringLiteral("rate");
    bool m_sortAscend = false;
    // The platform table's first sort descriptor: its column and ascending flag.
    std::optional<std::pair<int, bool>> m_firstDescriptor;
    std::optional<QVStockItem> m_stockItem;
    bool m_isTodayListingHKWarrant = false;
    int m_selectedRow = -1;
    std::function<void(const QString&)> m_didSelectRowBlock;
    QVTableView* m_tableView = nullptr;
    QLabel* m_lblNoData = nullptr;
    DealsStatisticsTableModel* m_model = nullptr;
};
