/*
 * Shows one check-box row per expiry model and keeps the list of ticked row indexes. The host sets
 * the models and then calls updateExpireDateView, which builds the rows, collects the selection
 * and reports it. A click travels from the cell to optAnaPriPickCellViewClickWithRow, where
 * QVOptPickerTickRule decides whether the rows are reloaded and whether the delegate is told.
 */
#include "analysis/volatility/QVOptAnaExpPickerView.h"

#include "analysis/model/volatility/QVOptPickerTickRule.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"

QVOptAnaExpPickerView::QVOptAnaExpPickerView(QWidget* parent) : QVBaseView(parent)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")));
    m_tipLabel = new QVLabel(QVLocalizedString("最多可添加6个"), this);
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    m_tipLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_gray")));
    m_line = new QVBaseView(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_tableView = new QWidget(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
}

QVOptAnaExpPickerView::~QVOptAnaExpPickerView() = default;

void QVOptAnaExpPickerView::updateExpireDateView()
{
    reloadData();
    // Rebuilt from the models in row order, whatever the earlier order of ticks: with rows 3 and 1
    // ticked the list becomes 1, 3.
    m_selIdxMrr.clear();
    for (qsizetype r = 0; r < m_expireDateArr.size(); ++r)
        if (m_expireDateArr[r] && m_expireDateArr[r]->selected)
            m_selIdxMrr.append(int(r));
    handleSelChange();
}

// Brings the number of cells in line with the models, reusing those that exist, then copies each
// model's state into its cell. A null model gives a disabled, unticked row without a title.
void QVOptAnaExpPickerView::reloadData()
{
    while (m_cells.size() < m_expireDateArr.size()) {
        auto* cell = new QVOptAnaPricePickerCellView(m_tableView);
        cell->setObjectName(QStringLiteral("QVOptAnaPricePickerCellView"));
        cell->setDelegate(this);
        m_cells.append(cell);
    }
    while (m_cells.size() > m_expireDateArr.size()) {
        QVOptAnaPricePickerCellView* gone = m_cells.takeLast();
        // Deletion waits for the event loop because a reload can run inside a cell's own click
        // handler. Hiding it takes the row off the screen meanwhile.
        gone->hide();
        gone->deleteLater();
    }
    for (qsizetype r = 0; r < m_cells.size(); ++r) {
        const QVOptionExpireDayModelPtr& model = m_expireDateArr[r];
        QVOptAnaPricePickerCellView* cell = m_cells[r];
        cell->setRow(r);
        cell->setEnable(model ? model->enable : false);
        cell->setSelected(model && model->selected);
        cell->setTitle(model ? model->expireDate : QString());
        cell->setGeometry(0, int(r) * QVOptAnaPricePickerCellView::kRowHeight, m_tableView->width(),
                          QVOptAnaPricePickerCellView::kRowHeight);
        cell->show();
    }
}

void QVOptAnaExpPickerView::handleSelChange()
{
    if (auto* d = m_delegate.get())
        d->optExpPickerViewSelectChangeWithSelIdxArr(this, m_selIdxMrr);
}

void QVOptAnaExpPickerView::optAnaPriPickCellViewClickWithRow(QVOptAnaPricePickerCellView* cell, qsizetype row)
{
    // setExpireDateArr replaces the models without rebuilding the cells, so a row number can be
    // out of date here.
    if (!cell || row < 0 || row >= m_expireDateArr.size())
        return;
    // The entries point at the flags inside the models, which m_expireDateArr keeps alive during
    // the call. Null models leave empty entries, so that indexes still match the rows.
    QList<QVOptPickerRow> rows;
    rows.reserve(m_expireDateArr.size());
    for (const QVOptionExpireDayModelPtr& m : m_expireDateArr)
        rows.append(m ? QVOptPickerRow{&m->selected, &m->enable} : QVOptPickerRow{});
    // The cell has already taken the box's new state, so cell->selected() is the state the user
    // asked for.
    const QVOptPickerOutcome out =
        QVOptPickerTickRule::click(rows, row, cell->selected(), int(row), m_selIdxMrr, m_leastSelCount);
    // Copies the models' flags back into the cells, which also resets a clicked box that differs
    // from its model.
    if (out.reload)
        reloadData();
    if (out.report)
        handleSelChange();
}

void QVOptAnaExpPickerView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    m_tipLabel->adjustSize();
    m_tipLabel->move(10, 6);
    m_line->setGeometry(0, kHeaderHeight, width(), 1);
    // The table starts below the header and its 1 point line, at 29. The max keeps the height from
    // going negative in a very low view.
    m_tableView->setGeometry(0, kHeaderHeight + 1, width(), std::max(0, height() - kHeaderHeight - 1));
    for (QVOptAnaPricePickerCellView* cell : m_cells)
        cell->resize(m_tableView->width(), QVOptAnaPricePickerCellView::kRowHeight);
}
