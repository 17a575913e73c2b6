/*
 * Lists recent IPOs and turns mouse events on the name, prospectus and operation cells into tips,
 * web pages or a trade window. Each service answer goes to answered(), which reloads only on a
 * changed row count and selects the first row once. Cells report events in global coordinates;
 * these are mapped to the grid and tested against the hot-zone functions, which clicks and the
 * hand cursor share. An operation click is then routed by the row's status and, for subscriptions,
 * by the user's status.
 */
#include "analysis/ipo/QVRecentNewStockesVC.h"

#include "analysis/ipo/QVNewStockIPOHeaderCell.h"
#include "analysis/ipo/QVStockIpoCell.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/session/UserModel.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "net/http/WebJumpTools.h"
#include "models/quote/StockDetailServices.h"
#include "ui/common/CommonToolsUI.h"
#include "proto/ipo.pb.h"
#include "ui/controls/QVNewIPOEmptyVc.h"
#include "ui/grid/QVTableGrid.h"

#include <QMouseEvent>

QVRecentNewStockesVC::QVRecentNewStockesVC(QWidget* parent)
    : QVHeaderListBaseVC(parent), m_service(QVIpoListService::Kind::Recent)
{
    setObjectName(QStringLiteral("QVRecentNewStockesVC"));
    configTableGrid();
    setTitle(QVLocalizedString(QStringLiteral("近日新股")));
    emptyVc()->setTitleString(QVLocalizedString(QStringLiteral("暂无新股")));
    m_service.setAnswerBlock([this](int previous) { answered(previous); });
    // The block's second argument is ignored: whatever address the jump delivers is opened in the
    // browser.
    m_webJump = [](const QString& page, const QString& fallback) {
        WebJumpTools::jumpToTarget(page, fallback, [](const QString& address, bool) {
            CommonToolsUI::openUrlOnSafari(address);
        });
    };
}

// Asked on every refresh of the subscription tab (every 3 s while it is shown).
void QVRecentNewStockesVC::refreshListData() { m_service.refreshListData(); }

std::optional<QVStockItem> QVRecentNewStockesVC::stockItemWithRow(qint64 row) const
{
    const QList<StockIpoVo>& rows = m_service.recentRows();
    // A row without a code yields no stock, so neither a click nor the first automatic selection
    // reports it.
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
        selectStock(*item);
}

// A first answer of 5 rows after 0 reloads the grid, selects and reports row 0, then runs the data
// callback. Another 5 rows only repaint the visible cells and leave the selection alone.
void QVRecentNewStockesVC::answered(int previousCount)
{
    fitColumnsToRows();
    const int n = rowCount();
    const int m = std::max(previousCount, 0);
    // A changed count reloads the grid (which drops the selection) before the first answer's
    // row 0 is selected, so that the automatic selection survives its own reload.
    if (n != m) {
        tableGrid()->reloadData();
        hideEmptyView(n > 0);
    }
    // The flag is set only once rows exist, so empty answers at the start do not use up the
    // automatic selection. Later reloads do not select row 0 again from here.
    if (n > 0 && !m_firstReq) {
        m_firstReq = true;
        tableGrid()->setSelectedRowIndexes({0});
        if (const auto item = stockItemWithRow(0))
            callSelectBlock(*item);
    }
    if (n != m) {
        // Runs after the selection above, so a listener already finds the first row selected.
        if (m_dataReqCallback)
            m_dataReqCallback();
    } else {
        tableGrid()->reloadVisibleGridData();
    }
}

std::unique_ptr<QVTableGridCell> QVRecentNewStockesVC::makeDataCell(const QString& id)
{
    // The blocks below copy this helper because they outlive the function; a reference to it would
    // dangle. It holds nothing but the this pointer.
    auto gridPoint = [this](QMouseEvent* e) { return tableGrid()->mapFromGlobal(e->globalPosition()); };
    if (id == u"name") {
        auto cell = std::make_unique<QVStockIpoCell>();
        cell->setGridCellMouseMovedBlock([this, gridPoint](qint64, qint64 row, QMouseEvent* e, const QRectF&) {
            if (e)
                hoverNameTips(row, gridPoint(e));
        });
        return cell;
    }
    if (id == u"Prospectus") {
        auto cell = std::make_unique<QVStockIpoCell>();
        cell->setIpoMouseDownBlock([this, gridPoint](qint64, qint64 row, QMouseEvent* e, const QRectF&) {
            if (e)
                clickProspectus(row, gridPoint(e));
        });
        cell->setGridCellMouseMovedBlock([this, gridPoint](qint64 column, qint64 row, QMouseEvent* e, const QRectF&) {
            if (e)
                setToHandCursor(column, row, gridPoint(e));
        });
        return cell;
    }
    // Press and move share operationHotZone(): the press may start the action, and the move only
    // shows whether the point is in reach.
    if (id == u"operation") {
        auto cell = std::make_unique<QVStockIpoCell>();
        cell->setIpoMouseDownBlock([this, gridPoint](qint64, qint64 row, QMouseEvent* e, const QRectF&) {
            if (e)
                clickOperation(row, gridPoint(e));
        });
        cell->setGridCellMouseMovedBlock([this, gridPoint](qint64 column, qint64 row, QMouseEvent* e, const QRectF&) {
            if (e)
                setToHandCursor(column, row, gridPoint(e));
        });
        return cell;
    }
    return QVHeaderListBaseVC::makeDataCell(id);
}

std::unique_ptr<QVTableGridHeaderCell> QVRecentNewStockesVC::makeHeaderCell(const QString& id)
{
    // These two columns take the header that reports mouse moves; their tip text is looked up by
    // identifier when the pointer moves.
    if (id == u"subscribeDeadline" || id == u"PublicDate") {
        auto cell = std::make_unique<QVNewStockIPOHeaderCell>();
        cell->setGridHeaderCellMouseMovedBlock([this](qint64 column, QMouseEvent* e, const QRectF&) {
            if (e)
                handleHoverHeaderTips(column, tableGrid()->mapFromGlobal(e->globalPosition()));
        });
        return cell;
    }
    return QVHeaderListBaseVC::makeHeaderCell(id);
}

void QVRecentNewStockesVC::prepareCell(QVTableGridCell* cell, const QString& id, int row)
{
    // The cast succeeds for the name, prospectus and operation cells alike, so the identifier
    // tests below decide which flag applies. An operation cell gets neither.
    auto* ipo = dynamic_cast<QVStockIpoCell*>(cell);
    if (!ipo)
        return;
    const StockIpoVo& r = m_service.recentRows().at(row);
    ipo->setIsProspectus(id == u"Prospectus" && !r.prospectuspath().empty());
    ipo->setHasFinTag(id == u"name" ? QString::fromStdString(r.enablefinancesign()) : QString());
}

// Unlike the performance list, the inset is the same whether or not the column is sorted. A header
// at x = 200 with a width of 100 has its zone from 284 to 296, and 5 to 17 below its top.
QRectF QVRecentNewStockesVC::headerTipHotZone(const QRectF& f) { return QRectF(f.x() + f.width() - 16, f.y() + 5, 12, 12); }

QRectF QVRecentNewStockesVC::prospectusHotZone(const QRectF& f)
{
    // Centred horizontally but fixed at 3 below the top, whatever the row height: a frame at x =
    // 100 with a width of 80 gives 128 to 152.
    return QRectF(f.x() + f.width() / 2 - 12, f.y() + 3, 24, 24);
}

bool QVRecentNewStockesVC::handleHoverHeaderTips(qint64 column, const QPointF& point)
{
    if (column < 0 || column >= qint64(columns()->size()))
        return false;
    const QString text = QVIpoListColumns::recentHeaderTip(identifierOf(column));
    return updateHoverTip(headerTipHotZone(tableGrid()->headerRectOfColumn(column)), point, text, headerTipSize(text, 18));
}

void QVRecentNewStockesVC::hoverNameTips(qint64 row, const QPointF& point)
{
    const QList<StockIpoVo>& rows = m_service.recentRows();
    qint64 column = -1;
    for (size_t i = 0; i < columns()->size(); ++i)
        if ((*columns())[i]->identifier() == u"name")
            column = qint64(i);
    if (row < 0 || row >= rows.size() || column < 0) {
        popWindowWithRect({}, false, {}, {});
        return;
    }
    const StockIpoVo& r = rows.at(row);
    QString text;
    // The text needs both the sign "1" and a leverage value; "10" gives "可10倍杠杆融资.". Otherwise it
    // stays empty and is still passed on with the rectangle.
    if (r.enablefinancesign() == "1" && !r.leverage().empty())
        text = QVLocalizedString(QStringLiteral("可%1倍杠杆融资.")).arg(QString::fromStdString(r.leverage()));
    updateHoverTip(QVStockIpoCell::marginRect(tableGrid()->frameOfCellAtColumn(column, row)), point, text, QSizeF(90, 18));
}

void QVRecentNewStockesVC::clickProspectus(qint64 row, const QPointF& point)
{
    const QList<StockIpoVo>& rows = m_service.recentRows();
    qint64 column = -1;
    for (size_t i = 0; i < columns()->size(); ++i)
        if ((*columns())[i]->identifier() == u"Prospectus")
            column = qint64(i);
    if (row < 0 || row >= rows.size() || column < 0)
        return;
    // Only the 24 x 24 zone reacts; a press elsewhere in the cell opens nothing.
    if (prospectusHotZone(tableGrid()->frameOfCellAtColumn(column, row)).contains(point))
        openWebInCommonWebWin(QString::fromStdString(rows.at(row).prospectuspath()), QVLocalizedString(QStringLiteral("招股书")));
}

qint64 QVRecentNewStockesVC::columnOf(const char* identifier) const
{
    // The name is compared as Latin-1, so it has to be a plain ASCII identifier such as
    // "operation". Callers must handle the -1 returned when no column matches.
    for (size_t i = 0; i < columns()->size(); ++i)
        if ((*columns())[i]->identifier() == QLatin1String(identifier))
            return qint64(i);
    return -1;
}

// Leaves 8 free on each side, so an 80 wide cell reacts over 64, at its full height.
QRectF QVRecentNewStockesVC::operationHotZone(const QRectF& f) { return QRectF(f.x() + 8, f.y(), f.width() - 16, f.height()); }

void QVRecentNewStockesVC::clickOperation(qint64 row, const QPointF& point)
{
    const qint64 column = columnOf("operation");
    const QList<StockIpoVo>& rows = m_service.recentRows();
    if (row < 0 || row >= rows.size() || column < 0)
        return;
    if (!operationHotZone(tableGrid()->frameOfCellAtColumn(column, row)).contains(point))
        return;
    const StockIpoVo& r = rows.at(row);
    const QString status = QString::fromStdString(r.status());
    // Statuses 1, 2 and 4 lead to the subscription pages and 10 to the trade window; the rest do
    // nothing. A change here has to be matched in operationIsEffective(), which decides the hand
    // cursor.
    if (status == u"1" || status == u"2" || status == u"4") {
        goSafariSubscribeNewStockes(r);
    } else if (status == u"10") {
        const auto& services = qv::StockDetailServices::current();
        // A row without a code or an unset trade hook makes the click do nothing.
        if (const auto item = stockItemWithRow(row); item && services.showFastTradeWin)
            services.showFastTradeWin(*item, 0);
    }
}

void QVRecentNewStockesVC::goSafariSubscribeNewStockes(const StockIpoVo& r)
{
    // Users with a status other than "6" are offered the account window and never reach the
    // subscription pages; the return applies even when no window hook is set.
    if (UserModel::currentUser().status() != u"6") {
        if (const auto& open = qv::BMPSwitchServices::current().showOpenAccountWindow)
            open(QString());
        return;
    }
    if (!m_webJump)
        return;
    const H5UrlsConfiger& urls = QVClientConfig::shareClientConfig().urls();
    // The cancel page takes no stock id and serves as its own fallback.
    if (r.status() == "2") {
        m_webJump(urls.ipoApplyCancel(), urls.ipoApplyCancel());
        return;
    }
    const QString base = urls.ipoApplyDetail();
    // The id is appended without a separator, so the configured address must end where an id can
    // follow. The fallback is the same address without the id.
    m_webJump(base + QString::fromStdString(r.id()), base);
}

void QVRecentNewStockesVC::setToHandCursor(qint64 column, qint64 row, const QPointF& point)
{
    const QList<StockIpoVo>& rows = m_service.recentRows();
    // Starting from false makes an invalid row, another column or a point outside the zone end
    // with the arrow.
    bool hand = false;
    if (row >= 0 && row < rows.size()) {
        const QRectF frame = tableGrid()->frameOfCellAtColumn(column, row);
        const QString id = identifierOf(column);
        // Uses the same zones as the click handlers, so the hand appears where a press is
        // accepted; changing a zone function changes both.
        if (id == u"operation")
            hand = QVIpoCellTexts::operationIsEffective(QString::fromStdString(rows.at(row).status()))
                   && operationHotZone(frame).contains(point);
        else if (id == u"Prospectus")
            hand = !rows.at(row).prospectuspath().empty() && prospectusHotZone(frame).contains(point);
    }
    // The cursor is set on the whole grid, not on one cell, so the arrow has to be restored
    // explicitly.
    tableGrid()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
