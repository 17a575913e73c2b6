#include "analysis/ipo/QVNewStockSituationVC.h"

#include "analysis/ipo/QVNewStockIPOHeaderCell.h"
#include "core/base/QVLocalized.h"
#include "proto/ipo.pb.h"
#include "ui/grid/QVTableGrid.h"

#include <QMouseEvent>

QVNewStockSituationVC::QVNewStockSituationVC(QWidget* parent)
    : QVHeaderListBaseVC(parent), m_service(QVIpoListService::Kind::Performance)
{
    setObjectName(QStringLiteral("QVNewStockSituationVC"));
    configTableGrid();
    for (const auto& c : *columns()) {
        if (c->headerCell())
            c->headerCell()->setSortAscending(true, 1);
        c->setSortDescriptor(QVSortDescriptor(c->identifier(), QVIpoListColumns::performanceStartsAscending(c->identifier())));
    }
    setTitle(QVLocalizedString(QStringLiteral("新股表现")));
    m_service.setAnswerBlock([this](int previous) { answered(previous); });
}

// Every refresh for users with Hong Kong real-time quotes, else once (the service decides).
void QVNewStockSituationVC::refreshListData() { m_service.refreshListData(); }

// The page coming on screen, the banner's reload and a quote-level change: always asks.
void QVNewStockSituationVC::bmpRefreshListData() { m_service.bmpRefreshListData(); }

std::optional<QVStockItem> QVNewStockSituationVC::stockItemWithRow(qint64 row) const
{
    const QList<HqStockIpoDetailVO>& rows = m_service.performanceRows();
    if (row < 0 || row >= rows.size() || rows.at(row).securitycode().empty())
        return std::nullopt;
    const HqStockIpoDetailVO& r = rows.at(row);
    return QVStockItem::itemWithCode(QString::fromStdString(r.securitycode()), QString::fromStdString(r.securityname()),
                                     QString::fromStdString(r.datatype()));
}

int QVNewStockSituationVC::rowCount() const { return int(m_service.performanceRows().size()); }

QVIpoCellText QVNewStockSituationVC::cellText(const QString& identifier, int row) const
{
    const HqStockIpoDetailVO& r = m_service.performanceRows().at(row);
    const bool watched = isInWatchlist(QString::fromStdString(r.securitycode()));
    return QVIpoCellTexts::performanceCell(r, identifier, row, watched);
}

void QVNewStockSituationVC::didClickRow(qint64 row)
{
    if (const auto item = stockItemWithRow(row))
        callSelectBlock(*item);
}

void QVNewStockSituationVC::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&,
                                                              qint64 column)
{
    const QString id = identifierOf(column);
    if (id.isEmpty() || grid->sortDescriptors().isEmpty())
        return;
    m_service.sortByColumn(id, grid->sortDescriptors().first().ascending());
}

void QVNewStockSituationVC::tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* clicked)
{
    if (!clicked || clicked->identifier() == u"num")
        return;
    for (const auto& c : *columns()) {
        if (!c->headerCell())
            continue;
        if (c.get() == clicked && c->sortDescriptor())
            c->headerCell()->setSortAscending(c->sortDescriptor()->ascending(), 0);
        else
            c->headerCell()->setSortAscending(true, 1);
    }
    grid->reloadVisibleGridData();
}

void QVNewStockSituationVC::answered(int previousCount)
{
    const int n = rowCount();
    if (!m_firReq || n != std::max(previousCount, 0)) {
        m_firReq = true;
        tableGrid()->reloadData();
        if (n > 0)
            tableGrid()->setSelectedRowIndexes({0});
        hideEmptyView(n > 0);
        if (m_dataReqCallback)
            m_dataReqCallback();
    }
    tableGrid()->reloadVisibleGridData();
}

std::unique_ptr<QVTableGridHeaderCell> QVNewStockSituationVC::makeHeaderCell(const QString& id)
{
    if (!QVIpoListColumns::performanceHeaderTip(id).isEmpty()) {
        auto cell = std::make_unique<QVNewStockIPOHeaderCell>();
        cell->setGridHeaderCellMouseMovedBlock([this](qint64 column, QMouseEvent* e, const QRectF&) {
            if (e)
                handleHoverHeaderTips(column, tableGrid()->mapFromGlobal(e->globalPosition()));
        });
        return cell;
    }
    return QVHeaderListBaseVC::makeHeaderCell(id);
}

QRectF QVNewStockSituationVC::headerTipHotZone(const QRectF& f, bool primary)
{
    return QRectF(f.x() + f.width() - QVIpoListColumns::performanceHelpIconInset(primary), f.y() + 5, 12, 12);
}

bool QVNewStockSituationVC::handleHoverHeaderTips(qint64 column, const QPointF& point)
{
    if (column < 0 || column >= qint64(columns()->size()))
        return false;
    const QString id = identifierOf(column);
    const QList<QVSortDescriptor>& sorts = tableGrid()->sortDescriptors();
    const bool primary = !sorts.isEmpty() && sorts.first().key() == id;
    const QString text = QVIpoListColumns::performanceHeaderTip(id);
    return updateHoverTip(headerTipHotZone(tableGrid()->headerRectOfColumn(column), primary), point, text,
                          headerTipSize(text, 20));
}
