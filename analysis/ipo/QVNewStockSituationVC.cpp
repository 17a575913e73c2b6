/*
 * Shows IPO performance rows held by a list service and joins them by security code with alert
 * marks that are asked for separately. Each list answer passes through answered(), which requests
 * the marks of the listed codes; their reply repaints the visible cells, and prepareCell() looks
 * the marks up again. A header click sends the wanted order to the service instead of rearranging
 * rows here. Clicks and hovers on the name cell are mapped into grid coordinates and tested
 * against bellRect() and delayRect(), so those must match where the cell draws its marks.
 */
#include "analysis/ipo/QVNewStockSituationVC.h"

#include "analysis/ipo/QVNewStockIPOHeaderCell.h"
#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVBaseMarketListModel.h"
#include "ui/grid/QVTableGridActionCell.h"
#include "proto/ipo.pb.h"
#include "ui/grid/QVGridSortMark.h"
#include "ui/grid/QVTableGrid.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

QVNewStockSituationVC::QVNewStockSituationVC(QWidget* parent)
    : QVHeaderListBaseVC(parent), m_service(QVIpoListService::Kind::Performance)
{
    setObjectName(QStringLiteral("QVNewStockSituationVC"));
    // Called from this constructor because virtual calls made in the base constructor would not
    // reach this class's overrides. The loop below needs the columns to exist.
    configTableGrid();
    for (const auto& c : *columns()) {
        if (c->headerCell())
            c->headerCell()->setSortAscending(true, 1);
        // The row number sorts nothing: the server knows no order by it.
        if (c->identifier() != u"num")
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
    // A row without a code counts as no stock, so clicking it selects nothing.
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
        selectStock(*item);
}

void QVNewStockSituationVC::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&,
                                                              qint64 column)
{
    const QString id = identifierOf(column);
    // The descriptor list has to be tested before first() is read below, which requires an entry.
    // An unknown column and the row number lead to no request.
    if (id.isEmpty() || id == u"num" || grid->sortDescriptors().isEmpty())
        return;
    m_service.sortByColumn(id, grid->sortDescriptors().first().ascending());
}

void QVNewStockSituationVC::tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* clicked)
{
    if (!clicked || clicked->identifier() == u"num")
        return;
    // Only moves the sort mark; the request for the new order is made in
    // tableGridSortDescriptorsDidChange().
    qv::markSortedColumn(*columns(), clicked);
    grid->reloadVisibleGridData();
}

// The first answer and a changed row count rebuild the grid, select row 0 and tell the callback;
// otherwise only the visible cells are repainted. For example, 20 rows after 20 keep the user's
// selection, while 21 after 20 move it to row 0. A negative previous count is treated as 0.
void QVNewStockSituationVC::answered(int previousCount)
{
    fitColumnsToRows();
    const int n = rowCount();
    QStringList codes;
    for (const HqStockIpoDetailVO& r : m_service.performanceRows())
        codes << QString::fromStdString(r.securitycode());
    // Asked even when the row count is unchanged, since the codes behind the rows may differ.
    infoHandle().requestStockWarmingWithStockCodes(codes);
    // Without the m_firReq test, a first answer of 0 rows after a count of 0 would neither set the
    // empty view nor reach the callback.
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
    // The tip text decides the header type: a column with one gets the header that reports mouse
    // moves, the others keep the base class's header.
    if (!QVIpoListColumns::performanceHeaderTip(id).isEmpty()) {
        auto cell = std::make_unique<QVNewStockIPOHeaderCell>();
        cell->setGridHeaderCellMouseMovedBlock([this](qint64 column, QMouseEvent* e, const QRectF&) {
            // The event position is mapped to the grid because headerRectOfColumn(), used for the
            // hot zone, works in grid coordinates.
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
    // The leading sort column has a different icon inset, so its hot zone has to be computed with
    // it.
    const bool primary = !sorts.isEmpty() && sorts.first().key() == id;
    const QString text = QVIpoListColumns::performanceHeaderTip(id);
    return updateHoverTip(headerTipHotZone(tableGrid()->headerRectOfColumn(column), primary), point, text,
                          headerTipSize(text, 20));
}

std::unique_ptr<QVTableGridCell> QVNewStockSituationVC::makeDataCell(const QString& id)
{
    if (id != u"name")
        return QVHeaderListBaseVC::makeDataCell(id);
    auto cell = std::make_unique<QVTableGridActionCell>();
    cell->setClickWarningImgBlock([this](qint64 row, QMouseEvent* e, const QRectF&) {
        if (e)
            clickStockWarning(row, tableGrid()->mapFromGlobal(e->globalPosition()));
    });
    cell->setMouseMovedBlock([this](qint64 row, QMouseEvent* e, const QRectF&) {
        if (e)
            hoverDelayTips(row, tableGrid()->mapFromGlobal(e->globalPosition()));
    });
    return cell;
}

std::optional<StockRemindSign> QVNewStockSituationVC::isStockWarningItem(const QString& code) const
{
    // A linear search run for each name cell prepared; if a code occurs twice, the earlier entry
    // wins.
    for (const StockRemindSign& s : m_stockWarningArr)
        if (QString::fromStdString(s.stockcode()) == code)
            return s;
    return std::nullopt;
}

void QVNewStockSituationVC::stockWarmingCallBackWithResponse(const StockRemindSignMapResponse* response)
{
    if (!response)
        return;
    // The reply replaces the whole list, so a code it leaves out loses its bell. A null response
    // keeps the old marks.
    m_stockWarningArr = QList<StockRemindSign>(response->stockremindsign().begin(), response->stockremindsign().end());
    tableGrid()->reloadVisibleGridData();
}

// Must agree with the bell branch of prepareCell(), or a visible bell would ignore clicks or an
// absent one would take them. The row has to be valid; callers check it first.
bool QVNewStockSituationVC::rowHasBell(int row) const
{
    const HqStockIpoDetailVO& r = m_service.performanceRows().at(row);
    if (r.preipotradeflag())
        return false;
    const auto sign = isStockWarningItem(QString::fromStdString(r.securitycode()));
    return sign && !sign->sign().empty() && sign->sign() != "0";
}

namespace {

// The grey-market mark's artwork carries its word in simplified Chinese. In another interface
// language the mark is drawn in the artwork's colour and frame with the word of that language,
// smaller where it would not fit the 40 x 16 slot.
QIcon greyMarketMark(const QIcon& artwork)
{
    if (QVLocalizer::language() == QVLocalizer::SimplifiedChinese || artwork.isNull())
        return artwork;
    QImage sample(40, 16, QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::transparent);
    {
        QPainter p(&sample);
        artwork.paint(&p, sample.rect());
    }
    // Samples the left edge at half height for the frame colour. If that pixel is less than half
    // opaque, a fixed orange is used; the alpha is then raised to full so that the redrawn mark is
    // solid.
    QColor colour = sample.pixelColor(0, 8);
    if (colour.alpha() < 128)
        colour = QColor(0xCC, 0x66, 0x00);
    colour.setAlpha(255);
    const qreal ratio = 2;
    // Holds 80 x 32 device pixels, while the ratio of 2 lets the painter go on working in 40 x 16
    // units.
    QPixmap pixmap(QSize(40, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, 1));
    p.setBrush(Qt::NoBrush);
    // The half-unit inset centres the 1 wide pen so that the outline covers 0 to 40 and 0 to 16
    // exactly and is not cut at the edges.
    p.drawRoundedRect(QRectF(0.5, 0.5, 39, 15), 2, 2);
    const QString word = QVLocalizedString(QStringLiteral("暗盘1"));
    QFont font = p.font();
    qv::setFontPixels(font, 10);
    // Starts at 10 pixels and stops at 7 even if the word is still wider than 36, which guarantees
    // an end and a minimum size.
    while (font.pixelSize() > 7 && QFontMetricsF(font).horizontalAdvance(word) > 36)
        qv::setFontPixels(font, font.pixelSize() - 1);
    p.setFont(font);
    p.drawText(QRectF(0, 0, 40, 16), Qt::AlignCenter | Qt::TextSingleLine, word);
    // Painting ends before the icon takes the pixmap, so that it receives the finished picture.
    p.end();
    return QIcon(pixmap);
}

} // namespace

void QVNewStockSituationVC::prepareCell(QVTableGridCell* cell, const QString& id, int row)
{
    auto* name = dynamic_cast<QVTableGridActionCell*>(cell);
    if (!name || id != u"name")
        return;
    const HqStockIpoDetailVO& r = m_service.performanceRows().at(row);
    auto& skin = QVSkinThemeManager::shareSkinManager();
    // Both branches set sign, image and size, so nothing from a previously prepared row stays in
    // the cell. The grey-market branch needs no alert entry and wins over an existing one.
    if (r.preipotradeflag()) {
        // A stock trading in the grey market shows its mark where the bell would be.
        name->setWarningSign(QStringLiteral("1"));
        name->setWarningImage(greyMarketMark(skin.imageForName(QStringLiteral("QVNewStockIpo_secretly"))));
        name->setWarningImageSize(QSizeF(40, 16));
    } else {
        const auto sign = isStockWarningItem(QString::fromStdString(r.securitycode()));
        const QString text = sign ? QString::fromStdString(sign->sign()) : QString();
        name->setWarningSign(text);
        name->setWarningImage(!text.isEmpty() && text != u"0" ? skin.imageForName(QStringLiteral("QVCommon_icon_bellset"))
                                                               : QIcon());
        name->setWarningImageSize(QSizeF(14, 14));
    }
    name->setIsRealTime(QString::fromStdString(r.isrealtime()));
}

// The 14 x 14 square ends 3 short of the right edge and is centred vertically. A frame at (100,
// 40) of 120 x 30 gives x = 100 + 120 - 17 = 203 and y = 40 + 8 = 48.
QRectF QVNewStockSituationVC::bellRect(const QRectF& f)
{
    return QRectF(f.x() + f.width() - 17, f.y() + (f.height() - 14) / 2, 14, 14);
}

// Takes the bell's place when there is none; otherwise it moves 17 to the left, leaving a gap of
// 3. With the bell at x = 203, the mark starts at 186.
QRectF QVNewStockSituationVC::delayRect(const QRectF& f, bool hasBell)
{
    return bellRect(f).translated(hasBell ? -17 : 0, 0);
}

qint64 QVNewStockSituationVC::nameColumn() const
{
    for (size_t i = 0; i < columns()->size(); ++i)
        if ((*columns())[i]->identifier() == u"name")
            return qint64(i);
    return -1;
}

void QVNewStockSituationVC::clickStockWarning(qint64 row, const QPointF& point)
{
    const qint64 column = nameColumn();
    // The range tests come before rowHasBell(), which indexes the rows unchecked. Grey-market rows
    // stop here too, so a click on their mark opens no alert window.
    if (row < 0 || row >= rowCount() || column < 0 || !rowHasBell(int(row)))
        return;
    if (!bellRect(tableGrid()->frameOfCellAtColumn(column, row)).contains(point))
        return;
    earlyWarningAction(row);
}

void QVNewStockSituationVC::hoverDelayTips(qint64 row, const QPointF& point)
{
    const qint64 column = nameColumn();
    if (row < 0 || row >= rowCount() || column < 0)
        return;
    const QString realTime = QString::fromStdString(m_service.performanceRows().at(row).isrealtime());
    // Only a value that is neither empty nor "1" leads to the delay tip.
    if (realTime.isEmpty() || realTime == u"1")
        return;
    const QRectF mark = delayRect(tableGrid()->frameOfCellAtColumn(column, row), rowHasBell(int(row)));
    updateHoverTip(mark, point, QVLocalizedString(QStringLiteral("延时15分钟")), QSizeF(90, 18));
}
