/*
 * Shows the filed rows of its service in a grid. A refresh only asks the service; its answer then
 * fits the columns, widens the name column and reloads the grid. Presses and mouse moves on the
 * prospectus column arrive through the cell's blocks, are turned into grid coordinates and are
 * tested against the same hot zone as in the recent list.
 */
#include "analysis/ipo/QVSubsmissionCompanyVC.h"

#include "analysis/ipo/QVRecentNewStockesVC.h"
#include "analysis/ipo/QVStockIpoCell.h"
#include "core/base/QVLocalized.h"
#include "proto/ipo.pb.h"
#include "ui/grid/QVTableGrid.h"

#include <QMouseEvent>

QVSubsmissionCompanyVC::QVSubsmissionCompanyVC(QWidget* parent)
    : QVHeaderListBaseVC(parent), m_service(QVIpoListService::Kind::Filed)
{
    setObjectName(QStringLiteral("QVSubsmissionCompanyVC"));
    configTableGrid();
    setTitle(QVLocalizedString(QStringLiteral("已递表企业")));
    // Rows show no selection and no hover.
    tableGrid()->setAllowsMultipleSelection(true);
    tableGrid()->setAllowHoverState(false);
    applySkin();
    // The order matters: fillNameColumn subtracts the current widths of the other columns, so they
    // are fitted first, and the reload comes once all widths are final.
    m_service.setAnswerBlock([this](int) {
        fitColumnsToRows();
        fillNameColumn();
        tableGrid()->reloadData();
        hideEmptyView(rowCount() > 0);
    });
}

// Asked on every refresh of the subscription tab; the first page of 500 only.
void QVSubsmissionCompanyVC::refreshListData() { m_service.refreshListData(); }

void QVSubsmissionCompanyVC::applySkin()
{
    QVHeaderListBaseVC::applySkin();
    // Set after the base class has applied its skin, so that these transparent colours are the
    // last ones set.
    tableGrid()->setHoverColor(Qt::transparent);
    tableGrid()->setSelectedColor(Qt::transparent);
}

int QVSubsmissionCompanyVC::rowCount() const { return int(m_service.filedRows().size()); }

QVIpoCellText QVSubsmissionCompanyVC::cellText(const QString& identifier, int row) const
{
    return QVIpoCellTexts::filedCell(m_service.filedRows().at(row), identifier, row);
}

std::unique_ptr<QVTableGridCell> QVSubsmissionCompanyVC::makeDataCell(const QString& id)
{
    if (id == u"Prospectus") {
        auto cell = std::make_unique<QVStockIpoCell>();
        cell->setIpoMouseDownBlock([this](qint64 column, qint64 row, QMouseEvent* e, const QRectF&) {
            // The global position is mapped to the grid because the hot zone is built from a cell
            // frame in grid coordinates.
            if (e)
                clickProspectus(column, row, tableGrid()->mapFromGlobal(e->globalPosition()));
        });
        cell->setGridCellMouseMovedBlock([this](qint64 column, qint64 row, QMouseEvent* e, const QRectF&) {
            if (e)
                setToHandCursor(column, row, tableGrid()->mapFromGlobal(e->globalPosition()));
        });
        return cell;
    }
    return QVHeaderListBaseVC::makeDataCell(id);
}

void QVSubsmissionCompanyVC::prepareCell(QVTableGridCell* cell, const QString& id, int row)
{
    // Written for each row, false as well as true: one cell object draws the whole column, and a
    // flag left from the row before would show its icon here.
    if (auto* ipo = dynamic_cast<QVStockIpoCell*>(cell); ipo && id == u"Prospectus")
        ipo->setIsProspectus(!m_service.filedRows().at(row).prospectuspath().empty());
}

void QVSubsmissionCompanyVC::clickProspectus(qint64 column, qint64 row, const QPointF& point)
{
    const QList<StockIpoDeliveryVo>& rows = m_service.filedRows();
    // The row is checked before at(), which must not be given an index outside the list.
    if (row < 0 || row >= rows.size())
        return;
    if (QVRecentNewStockesVC::prospectusHotZone(tableGrid()->frameOfCellAtColumn(column, row)).contains(point))
        openWebInCommonWebWin(QString::fromStdString(rows.at(row).prospectuspath()), QVLocalizedString(QStringLiteral("招股书")));
}

void QVSubsmissionCompanyVC::setToHandCursor(qint64 column, qint64 row, const QPointF& point)
{
    const QList<StockIpoDeliveryVo>& rows = m_service.filedRows();
    // The range test stands first because the later terms read the row. Failing any term sets the
    // arrow, which also clears a hand left by an earlier move.
    const bool hand = row >= 0 && row < rows.size() && identifierOf(column) == u"Prospectus"
                      && !rows.at(row).prospectuspath().empty()
                      && QVRecentNewStockesVC::prospectusHotZone(tableGrid()->frameOfCellAtColumn(column, row)).contains(point);
    tableGrid()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The company name takes what the other columns leave of the list's width (at least the width
// it was given), so that long names read whole where there is room.
void QVSubsmissionCompanyVC::fillNameColumn()
{
    double others = 0;
    QVGridColumn* name = nullptr;
    for (const auto& c : *columns()) {
        if (c->identifier() == u"name")
            name = c.get();
        else
            others += c->currentWidth();
    }
    if (!name)
        return;
    // The floor is the width of entry 1 in filedColumns(), so that entry must stay the name
    // column. With a floor of 120 and a list 600 wide, others of 400 give 198; others of 520 would
    // leave 78, so 120 is used.
    const double fill = std::max<double>(QVIpoListColumns::filedColumns().at(1).width, width() - 2 - others);
    // The maximum is raised before the width is set, so the new width lies within it; it is never
    // lowered here.
    name->setMaxWidth(std::max(name->maxWidth(), fill));
    name->setCurrentWidth(fill);
}

void QVSubsmissionCompanyVC::resizeEvent(QResizeEvent* event)
{
    QVHeaderListBaseVC::resizeEvent(event);
    fillNameColumn();
    tableGrid()->reloadData();
}
