#pragma once

#include "market/model/QVHotRankingModel.h"
#include "ui/common/WeakDelegate.h"
#include "ui/table/QVTableView.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>

class QScrollBar;
class QVMarketTableView;
class QVTableRowView;

// A dashboard table's rows as an item model: each cell's text and skin colour from its panel,
// the first two columns (code, name) left-aligned and the figures right-aligned, a text its
// column cuts whole as the cell's tip (the model's parent is its table, or the dashboard table
// holding it); reloaded whole when the panel's rows change.
class QVHotCellRows : public QAbstractTableModel {
public:
    QVHotCellRows(int columns, std::function<int()> rows, std::function<qv::hotmarket::CellText(int row, int column)> cell)
        : m_columns(columns), m_rows(std::move(rows)), m_cell(std::move(cell))
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex& index, int role) const override;
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    int m_columns;
    std::function<int()> m_rows;
    std::function<qv::hotmarket::CellText(int, int)> m_cell;
};

// Marks a table row chosen (the chosen colour as its background) or not (its resting colour).
void markHotRow(QVTableRowView* row, bool chosen);

// One column of a dashboard table: identifier, header title, widths (0: no bound) and header
// alignment.
struct QVHotMarketColumn {
    QString identifier;
    QString title;
    int width = 65;
    int minWidth = 0;
    int maxWidth = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool sortable = false;
};

// A cell view with one text field: the panels' table cells, the board list of a stock and the
// deal statistics give each cell its text and colour.
struct QVMarketFiledView {
    qv::hotmarket::CellText marketText;
};

// The row cell of the gainers-and-losers tables: code, name, price and change (or speed).
struct QVHotZdTableCell {
    qv::hotmarket::CellText code, name, zd, zdf;
};

// The scrolling, header-styled table of the dashboard panels (fund in/out, turnover, swing and
// order imbalance): column widths follow the identifiers ("name" 120, "securityCode" 65 within
// 55-80, "lastPrice" 65 within 65-80, any other 65 within 65-85), a 24-point themed header with
// the last cell marked, 24-point rows without the system highlight. The owner gives the model
// and the row views; the table is its own scroll view.
class QVHotMarketTableView : public QWidget {
    Q_OBJECT
public:
    QVHotMarketTableView(const QStringList& identifiers, const QStringList& headerCellTitles, qint64 tag,
                         QWidget* parent = nullptr);
    ~QVHotMarketTableView() override;

    static QVHotMarketColumn columnFor(const QString& identifier, const QString& title);

    QVTableView* tableView() const { return m_table; }
    QVTableView* tableviewScrollView() const { return m_table; }
    qint64 tag() const { return m_tag; }
    const QList<QVHotMarketColumn>& columns() const { return m_columns; }
    QSize currentViewSize() const { return m_currentViewSize; }
    // Fits the table to the view when its size changed since the last fit.
    void resizeSubviewsWithOldSize();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVTableView* m_table = nullptr;
    qint64 m_tag = 0;
    QList<QVHotMarketColumn> m_columns;
    QSize m_currentViewSize;
};

// Told when a generic table scrolls (optional).
class marketTableViewDelegate {
public:
    virtual ~marketTableViewDelegate() = default;
    virtual void marketTableViewScrollViewDidScroll(QVMarketTableView* view, QScrollBar* scrollView)
    {
        (void)view, (void)scrollView;
    }
};

// The generic dashboard table: caller-given widths (resizable between 0.8 and 2 times) and header
// alignments (left when none are given), solid grid lines, and sortable headers on every column
// but "num": a click on one gives the sort key and order the data source applies.
class QVMarketTableView : public QWidget {
    Q_OBJECT
public:
    QVMarketTableView(const QStringList& identifiers, const QStringList& headerCellTitles, const QList<int>& widths,
                      const QList<Qt::Alignment>& alignments, QWidget* parent = nullptr);
    ~QVMarketTableView() override;

    QVTableView* tableView() const { return m_table; }
    QVTableView* tableviewScrollView() const { return m_table; }
    const QList<QVHotMarketColumn>& columns() const { return m_columns; }
    bool isHeadView() const { return m_isHeadView; }
    // YES removes the header.
    void setIsHeadView(bool isHeadView);
    void setDelegate(marketTableViewDelegate* delegate) { m_delegate.set(delegate); }
    void scrollViewDidScroll();

    // The sort the header asks for (key and ascending); empty key before any click.
    QString sortKey() const { return m_sortKey; }
    bool sortAscending() const { return m_sortAscending; }
    // A header click on a column (as the header reports it).
    void headerClicked(int column);

signals:
    void sortDescriptorsChanged(const QString& key, bool ascending);

private:
    QVTableView* m_table = nullptr;
    QList<QVHotMarketColumn> m_columns;
    bool m_isHeadView = false;
    qv::WeakDelegate<marketTableViewDelegate> m_delegate;
    QString m_sortKey;
    bool m_sortAscending = true;
};
