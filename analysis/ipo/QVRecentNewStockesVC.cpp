#include "analysis/ipo/QVRecentNewStockesVC.h"

#include "analysis/ipo/QVNewStockIPOHeaderCell.h"
#include "analysis/ipo/QVStockIpoCell.h"
#include "core/base/QVLocalized.h"
#include "proto/ipo.pb.h"
#include "ui/controls/QVNewIPOEmptyVc.h"
#include "ui/grid/QVTableGrid.h"

QVRecentNewStockesVC::QVRecentNewStockesVC(QWidget* parent)
    : QVHeaderListBaseVC(parent), m_service(QVIpoListService::Kind::Recent)
{
    setObjectName(QStringLiteral("QVRecentNewStockesVC"));
    configTableGrid();
    setTitle(QVLocalizedString(QStringLiteral("近日新股")));
    emptyVc()->setTitleString(QVLocalizedString(QStringLiteral("暂无新股")));
    m_service.setAnswerBlock([this](int previous) { answered(previous); });
}

// Asked on every refresh of the subscription tab (every 3 s while it is shown).
void QVRecentNewStockesVC::refreshListData() { m_service.refreshListData(); }

std::optional<QVStockItem> QVRecentNewStockesVC::stockItemWithRow(qint64 row) const
{
    const QList<StockIpoVo>& rows = m_service.recentRows();
    if (row < 0 || row >= rows.size() || rows.at(row).securitycode().empty())
        return std::nullopt;
    const StockIpoVo& r = rows.at(row);
    return QVStockItem::itemWithCode(QString::fromStdString(r.securitycode()), QString::fromStdString(r.name()),
                                     QString::fromStdString(r.datatype()));
}

int QVRecentNewStockesVC::rowCount() const { return int(m_service.recentRows().size()); }

QVIpoCellText QVRecentNewStockesVC::cellText(const QString& identifier, int row) const
{
    const StockIpoVo& r = m_service.recentRows().at(row);
    const bool watched = isInWatchlist(QString::fromStdString(r.securitycode()));
    return QVIpoCellTexts::recentCell(r, identifier, row, watched);
}

void QVRecentNewStockesVC::didClickRow(qint64 row)
{
    if (const auto item = stockItemWithRow(row))
        callSelectBlock(*item);
}

void QVRecentNewStockesVC::answered(int previousCount)
{
    const int n = rowCount();
    const int m = std::max(previousCount, 0);
    // A changed count reloads the grid (which drops the selection) before the first answer's
    // row 0 is selected, so that the automatic selection survives its own reload.
    if (n != m) {
        tableGrid()->reloadData();
        hideEmptyView(n > 0);
    }
    if (n > 0 && !m_firstReq) {
        m_firstReq = true;
        tableGrid()->setSelectedRowIndexes({0});
        if (const auto item = stockItemWithRow(0))
            callSelectBlock(*item);
    }
    if (n != m) {
        if (m_dataReqCallback)
            m_dataReqCallback();
    } else {
        tableGrid()->reloadVisibleGridData();
    }
}

std::unique_ptr<QVTableGridCell> QVRecentNewStockesVC::makeDataCell(const QString& id)
{
    if (id == u"name" || id == u"operation" || id == u"Prospectus")
        return std::make_unique<QVStockIpoCell>();
    return QVHeaderListBaseVC::makeDataCell(id);
}

std::unique_ptr<QVTableGridHeaderCell> QVRecentNewStockesVC::makeHeaderCell(const QString& id)
{
    if (id == u"subscribeDeadline" || id == u"PublicDate")
        return std::make_unique<QVNewStockIPOHeaderCell>();
    return QVHeaderListBaseVC::makeHeaderCell(id);
}

void QVRecentNewStockesVC::prepareCell(QVTableGridCell* cell, const QString& id, int row)
{
    auto* ipo = dynamic_cast<QVStockIpoCell*>(cell);
    if (!ipo)
        return;
    const StockIpoVo& r = m_service.recentRows().at(row);
    ipo->setIsProspectus(id == u"Prospectus" && !r.prospectuspath().empty());
    ipo->setHasFinTag(id == u"name" ? QString::fromStdString(r.enablefinancesign()) : QString());
}
