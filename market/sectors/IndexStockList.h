#pragma once

#include "market/model/QVIndexStockListModel.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGridDataSource.h"
#include "ui/grid/QVTableGridDelegate.h"
#include "ui/grid/QVTableGridScrollViewDelegate.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVTableGrid;

// The compact list of the securities related to one security on the stock page (type 0 the
// constituents of an index or board, type 1 the same-industry ranking): a title strip, a table of
// 20-point rows with the columns "code" (with the delayed-quote badge), "name", "price",
// "percent" and, for constituents, "totalMarketCap"; rows striped and coloured by the sign of
// their change, watchlist members in the watchlist colour; header clicks sort on the server, the
// end of a scroll asks the next page. It has no timer: its host shows a security
// (refreshWithStock) and refreshes (refreshStockListDetail).
class IndexStockList : public QWidget,
                       public QVTableGridDataSource,
                       public QVTableGridDelegate,
                       public QVTableGridScrollViewDelegate {
    Q_OBJECT
public:
    using SelectBlock = std::function<void(const std::shared_ptr<QVStockModel>& stock)>;
    static constexpr int kTitleHeight = 23;
    static constexpr double kRowHeight = 20;
    // The room the delayed-quote badge takes at the right of the code cell.
    static constexpr double kBadgeWidth = 20;

    static std::unique_ptr<IndexStockList> indexStockListWithType(int listType, QWidget* parent = nullptr);
    explicit IndexStockList(int listType, QWidget* parent = nullptr);
    ~IndexStockList() override;

    QVIndexStockListModel& model() { return m_model; }
    int listType() const { return m_model.listType(); }
    QString title() const { return m_model.title(); }
    const std::optional<QVStockItem>& stockItem() const { return m_model.stockItem(); }
    QVTableGrid* tableView() const { return m_tableGrid; }
    const std::shared_ptr<QVGridColumnArray>& columns() const { return m_columns; }

    void refreshWithStock(const std::optional<QVStockItem>& stock) { m_model.refreshWithStock(stock); }
    void refreshStockListDetail() { m_model.refreshStockListDetail(); }
    bool showHeader() const { return m_showHeader; }
    void setShowHeader(bool show);
    void setDelegate(SelectBlock block) { m_didSelectStock = std::move(block); }
    int moduleViewType() const { return m_moduleViewType; }
    void setModuleViewType(int type) { m_moduleViewType = type; }
    // Hosts may drop a column (the related column drops the market value of an index list) or
    // widen the others; the widths are set again at the next header rebuild.
    void removeColumn(const QString& identifier);
    void setExtraWidth(double extra) { m_extraWidth = extra; rebuildHeader(); }

    // The cell text of a column and row, with its colour (tests and the grid).
    QString cellText(qint64 column, qint64 row, QColor* colour = nullptr) const;
    int columnOf(const QString& identifier) const;
    // Whether the code cell of a row shows the delayed-quote badge.
    bool showsDelayBadge(qint64 row) const;
    // The hover tip at a point of the grid (grid coordinates): a name its cell cuts, whole;
    // empty elsewhere.
    QString tipAt(const QPointF& gridPoint) const;

    // ---- Grid
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfColumnsInTableGrid(QVTableGrid* grid) override;
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QString tableGridHeaderStringForColumn(QVTableGrid* grid, qint64 column) override;
    bool tableGridCanMoveRows(QVTableGrid*, const qv::IndexSet&, qint64) override { return false; }
    bool tableGridCanMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64) override { return false; }
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column) override;
    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& oldDescriptors,
                                           qint64 column) override;
    void gridTableScrollViewBeginScroll(QVTableGrid* grid, QWidget* scrollView) override;
    void gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget* scrollView) override;
    // Whether the visible part reaches the end of the rows.
    bool scrolledToBottom() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The wheel hand-off: a fast wheel event at the top or the bottom of the rows goes to the
    // enclosing page instead of the list.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildColumns();
    // Titles, alignments and widths again; the sort mark back on the change column.
    void rebuildHeader();
    // The widths: the columns beside the name fit their widest figures, the name takes the rest.
    void applyColumnWidths();
    double fixedColumnWidth(const QVGridColumn& column) const;
    // The column's width before it is widened for its widest figures (0 for the name).
    double baseColumnWidth(const QVGridColumn& column) const;
    // The least the name keeps: four characters of its cells' font.
    double leastNameWidth() const;
    // The width the widest name of the rows asks (with the cell's margins), up to eight characters.
    double wantedNameWidth() const;
    void rowsChanged();
    void layoutViews();

    QVIndexStockListModel m_model;
    QVTableGrid* m_tableGrid = nullptr;
    QLabel* m_lblTitle = nullptr;
    std::shared_ptr<QVGridColumnArray> m_columns;
    SelectBlock m_didSelectStock;
    bool m_showHeader = true;
    int m_moduleViewType = 1;
    double m_extraWidth = 0;
    double m_nameWidthApplied = -1; // the wanted name width the columns were last laid out for
    quint64 m_addObserver = 0, m_deleteObserver = 0;
    QColor m_titleColor, m_optionalColor, m_oddColor, m_eventColor, m_selColor, m_hoverColor, m_ascendColor,
        m_descendColor, m_sameColor, m_stripColor, m_bgColor;
};
