/*
 * Lays out the two sort headers and a pool of row cells over a row array shared with the caller.
 * New rows and header clicks both lead to sortDataArray, which reorders that array in place and
 * then has reloadData refill the cells and lay them out. A chosen row is kept as an index, not as
 * a match, and the cells are matched to rows by position. The table and the empty text take turns,
 * depending on whether there are rows.
 */
#include "strategy/similar/QVSimilarListView.h"

#include "core/base/QVLocalized.h"
#include "data/security/QVStockItem.h"
#include "strategy/similar/QVSimilarListCellView.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <algorithm>

namespace {

constexpr int kListSide = 15;

} // namespace

QVSimilarListView* QVSimilarListView::listView(QWidget* parent)
{
    return new QVSimilarListView(parent);
}

QVSimilarListView::QVSimilarListView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVSimilarListView"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_openStock = [](const QVStockItem& item) { CommonToolsUI::swithToModule(1, QVariant::fromValue(item)); };

    m_headerView = new QVBaseView(this);
    m_similStockLabel = new QVLabel(QVLocalizedString("相似股票"), m_headerView);
    QFont f = m_similStockLabel->font();
    qv::setFontPixels(f, 12);
    f.setBold(true);
    m_similStockLabel->setFont(f);
    m_similStockLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    m_similStockLabel->adjustSize();
    m_topLine = new QVBaseView(m_headerView);
    m_topLine->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_bottomLine = new QVBaseView(m_headerView);
    m_bottomLine->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_grid")));

    // The gain header starts without a title, as its text needs the forecast days;
    // configAnalyzeStrForecastStr supplies it.
    m_increaseSortView = QVSimilarListSortView::sortViewWithTitle(QString(), kKeyGain, m_headerView);
    m_increaseSortView->setDelegate(this);
    m_increaseSortView->setAlignment(Qt::AlignRight);
    m_similSortView = QVSimilarListSortView::sortViewWithTitle(QVLocalizedString("相似度"), kKeyMatchingDegree,
                                                               m_headerView);
    m_similSortView->setDirection(1); // before the list is its delegate: no sort runs
    m_similSortView->setDelegate(this);
    m_similSortView->setAlignment(Qt::AlignRight);

    m_emptyLabel = new QVLabel(QVLocalizedString("暂无数据"), this);
    m_emptyLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_gray")));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_tableView = new QWidget(this);
    m_tableView->hide();
}

QVSimilarListView::~QVSimilarListView() = default;

bool QVSimilarListView::isTableShown() const
{
    // Asked relative to the list, so the answer holds even while the list itself or its window is
    // not on screen.
    return m_tableView->isVisibleTo(this);
}

QVSimilarListCellView* QVSimilarListView::cellAt(int row) const
{
    // Both bounds matter: the pool keeps surplus cells after the rows shrink, and the shared array
    // can have grown before the next reloadData makes cells for it.
    return row >= 0 && row < rowCount() && row < m_cells.size() ? m_cells.at(row) : nullptr;
}

void QVSimilarListView::configAnalyzeStrForecastStr(const QString& analyze, const QString& forecast)
{
    m_analyzePeriod = analyze;
    m_forecastPeriod = forecast;
    // A period of "5" gives "后续5日涨幅". An empty one leaves the earlier title in place.
    if (!forecast.isEmpty())
        m_increaseSortView->setTitle(QVLocalizedString("后续%@日涨幅").replace(QStringLiteral("%@"), forecast));
    // The new title can change the header's fitting width, and with it the column widths the cells
    // are given.
    layoutList();
    reloadData();
}

void QVSimilarListView::setLoading(bool loading)
{
    // Changes the wording only; whether the empty text shows is decided in setDataSourceWithArr.
    m_loading = loading;
    m_emptyLabel->setText(loading ? QVLocalizedString("加载中...") : QVLocalizedString("暂无数据"));
}

void QVSimilarListView::setDataSourceWithArr(Rows rows)
{
    m_rows = std::move(rows);
    const bool any = rowCount() > 0;
    m_tableView->setVisible(any);
    m_emptyLabel->setVisible(!any);
    if (any)
        sortDataArray();
    else
        reloadData();
}

void QVSimilarListView::sortDataArray()
{
    QString key = m_sortKey;
    int direction = m_sortDirection;
    // Until a header has reported a click the order is similarity, descending, which agrees with
    // the arrow the constructor gave the similarity header.
    if (direction == 0) {
        key = kKeyMatchingDegree;
        direction = 1;
    }
    if (m_rows) {
        const bool byDegree = key == kKeyMatchingDegree;
        // Values are compared as numbers, and a null row counts as 0: gains of -2, null and 3 in
        // descending order become 3, null, -2.
        const auto value = [byDegree](const std::shared_ptr<QVSimilarKLineModel>& m) {
            return m ? (byDegree ? m->matchingDegree : m->forecastPercentageGain).toFloat() : 0.f;
        };
        // Equal values keep the order they had, so sorting by one column leaves the previous order
        // inside its ties. The comparisons must stay strict, as std::stable_sort requires; >= or
        // <= would break it.
        std::stable_sort(m_rows->begin(), m_rows->end(), [&](const auto& a, const auto& b) {
            return direction == 1 ? value(a) > value(b) : value(a) < value(b);
        });
    }
    reloadData();
}

void QVSimilarListView::sortViewDidSortChangedWithKeyDirection(QVSimilarListSortView* view, const QString& key,
                                                               int direction)
{
    // The other header loses its arrow but keeps its direction, so a later click on it takes up
    // where it was.
    QVSimilarListSortView* other = view == m_similSortView ? m_increaseSortView : m_similSortView;
    other->setHiddenSortImage(true);
    m_sortKey = key;
    m_sortDirection = direction;
    sortDataArray();
}

void QVSimilarListView::reloadData()
{
    const int n = rowCount();
    // The pool only grows. Going from 10 rows to 4 keeps 10 cells and hides the last 6, ready for
    // a longer list.
    while (m_cells.size() < n) {
        auto* cell = new QVSimilarListCellView(m_tableView);
        // The row is looked up at the moment of the click, so the handler needs no renewal when a
        // cell is filled with another match.
        cell->clicked = [this](QVSimilarListCellView* c) { selectRow(int(m_cells.indexOf(c))); };
        m_cells << cell;
    }
    for (int i = 0; i < m_cells.size(); ++i) {
        // Cells made after the table is on screen stay hidden until shown explicitly, so this call
        // is needed for new cells as well as reused ones.
        m_cells[i]->setVisible(i < n);
        if (i < n)
            fillCell(i);
    }
    layoutList();
}

void QVSimilarListView::reloadDataWithRow(int row)
{
    if (row >= 0 && row < rowCount() && row < m_cells.size())
        fillCell(row);
}

void QVSimilarListView::fillCell(int row)
{
    // Does no range check of its own: the callers make sure that both the row and its cell exist.
    QVSimilarListCellView* cell = m_cells.at(row);
    cell->setAnalyzePeriod(m_analyzePeriod);
    cell->setForecastPeriod(m_forecastPeriod);
    cell->setModel(m_rows->at(row));
    cell->setChosen(row == m_chosenRow);
}

void QVSimilarListView::selectRow(int row)
{
    if (row < 0 || row >= rowCount() || row == m_chosenRow)
        return;
    if (QVSimilarListCellView* previous = cellAt(m_chosenRow))
        previous->setChosen(false);
    // Stored before the security is opened and the delegate told, so that either of them reads the
    // new row from chosenRow().
    m_chosenRow = row;
    if (QVSimilarListCellView* cell = cellAt(row))
        cell->setChosen(true);
    const auto& m = m_rows->at(row);
    // A null row can still be chosen: nothing is opened for it, but the delegate hears of it.
    if (m && m_openStock)
        m_openStock(QVStockItem::itemWithCode(m->stockCode(), m->securityName(), m->dataType));
    if (auto* d = m_delegate.get())
        d->listViewSelectDidChangedWithRow(this, row);
}

void QVSimilarListView::cancelSelectRow()
{
    // The index can lie past the end after a shorter array came in; then there is no shown cell to
    // clear and only the index is dropped.
    if (m_chosenRow < 0 || m_chosenRow >= rowCount()) {
        m_chosenRow = -1;
        return;
    }
    QVSimilarListCellView* cell = cellAt(m_chosenRow);
    m_chosenRow = -1;
    if (cell)
        cell->setChosen(false);
}

void QVSimilarListView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutList();
}

void QVSimilarListView::layoutList()
{
    const int w = width();
    m_headerView->setGeometry(0, 0, w, kHeaderHeight);
    m_topLine->setGeometry(0, 0, w, 1);
    m_bottomLine->setGeometry(0, kHeaderHeight - 1, w, 1);
    m_similStockLabel->move(kListSide, (kHeaderHeight - m_similStockLabel->height()) / 2);
    // 100 and 70 points wide, or wider where the title and its arrow need more.
    const int gainW = std::max(100, m_increaseSortView->fittingWidth());
    const int similarW = std::max(70, m_similSortView->fittingWidth());
    // Placed from the right edge inwards. At a width of 400 with the least widths, the gain column
    // starts at 400 - 15 - 100 = 285 and the similarity column at 285 - 4 - 70 = 211.
    m_increaseSortView->setGeometry(w - kListSide - gainW, 0, gainW, kHeaderHeight);
    m_similSortView->setGeometry(m_increaseSortView->x() - 4 - similarW, 0, similarW, kHeaderHeight);
    const int n = rowCount();
    m_tableView->setGeometry(0, kHeaderHeight, w, std::max(n, 0) * QVSimilarListCellView::kRowHeight);
    for (int i = 0; i < m_cells.size(); ++i) {
        // The cells get the widths the headers really took, so that the figures stay under their
        // titles when a long title widens a column.
        m_cells[i]->setColumnWidths(gainW, similarW);
        m_cells[i]->setGeometry(0, i * QVSimilarListCellView::kRowHeight, w, QVSimilarListCellView::kRowHeight);
    }
    m_emptyLabel->setGeometry(0, kHeaderHeight, w, std::max(height() - kHeaderHeight, 0));
}
