/*
 * Shows the IPO news rows of a list service as a grid of headline and date. A refresh only asks
 * the service; its answer block then refits the columns, reloads the grid and switches the empty
 * view. Cells and row opening read the service's rows directly, so this list holds no copy that
 * could fall out of step.
 */
#include "analysis/ipo/QVNewStockInformationVC.h"

#include "core/base/QVLocalized.h"
#include "proto/ipo.pb.h"
#include "ui/grid/QVTableGrid.h"

QVNewStockInformationVC::QVNewStockInformationVC(QWidget* parent)
    : QVHeaderListBaseVC(parent), m_service(QVIpoListService::Kind::News)
{
    setObjectName(QStringLiteral("QVNewStockInformationVC"));
    configTableGrid();
    setTitle(QVLocalizedString(QStringLiteral("新股资讯")));
    m_service.setAnswerBlock([this](int) {
        // The fit may have changed the widths, so the headline is stretched again: in a 402 wide
        // list with a 100 wide date it gets 402 - 2 - 100 = 300, and at least 66 in a narrow one.
        if (fitColumnsToRows() && !columns()->empty())
            columns()->front()->setCurrentWidth(std::max(66.0, width() - 2 - columns()->back()->currentWidth()));
        tableGrid()->reloadData();
        hideEmptyView(rowCount() > 0);
    });
}

QList<QVIpoColumnInfo> QVNewStockInformationVC::defaultTableColumns() const
{
    return {{QStringLiteral("title"), QVLocalizedString(QStringLiteral("标题")), 300, 0},
            {QStringLiteral("releasedDate"), QVLocalizedString(QStringLiteral("日期")), kDateWidth, 1}};
}

// Called on every refresh of the subscription tab; the service sends at most every 20th time.
void QVNewStockInformationVC::refreshListData() { m_service.refreshListData(); }

int QVNewStockInformationVC::rowCount() const { return int(m_service.newsRows().size()); }

QVIpoCellText QVNewStockInformationVC::cellText(const QString& identifier, int row) const
{
    const CmsContentVo& item = m_service.newsRows().at(row);
    if (identifier == u"title")
        return {QVIpoCellTexts::newsTitle(item), QVIpoTextTone::Plain};
    if (identifier == u"releasedDate")
        return {QVIpoCellTexts::newsDate(item), QVIpoTextTone::Plain};
    return {QString(), QVIpoTextTone::Unchanged, false};
}

void QVNewStockInformationVC::resizeEvent(QResizeEvent* event)
{
    QVHeaderListBaseVC::resizeEvent(event);
    // The headline takes what the date leaves.
    if (!columns()->empty()) {
        // With a single column, back() is the headline itself, so nothing is subtracted for a
        // date.
        const double date = columns()->size() > 1 ? columns()->back()->currentWidth() : 0;
        columns()->front()->setMaxWidth(4000);
        columns()->front()->setCurrentWidth(std::max(66.0, width() - 2 - date));
        tableGrid()->reloadData();
    }
}

void QVNewStockInformationVC::tableGridDidMouseDoubleClick(QVTableGrid*, QMouseEvent* event)
{
    openRow(rowOfEvent(event));
}

void QVNewStockInformationVC::openRow(qint64 row)
{
    // The row comes from a mouse position and may lie outside the list, where at() must not be
    // reached.
    if (row < 0 || row >= rowCount())
        return;
    openWebInCommonWebWin(QString::fromStdString(m_service.newsRows().at(row).url()), QVLocalizedString(QStringLiteral("新股资讯")));
}
