// The list window's grid cells: the text and colour of the four columns, the price blink, the
// name cell's marks with their tips and clicks, and selection, right click and double click.
#include "watchlist/compact/QVListWinVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityDisplayName.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridActionCell.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QMouseEvent>

namespace {

// Stands in for a value the stock does not have. _configCellNeededChangedColor also compares
// against it, so a cell showing dashes never starts a blink.
const QString kCellDashes = QStringLiteral("--");

// Tests for emptiness alone: a text of "--" counts as present, so code that goes on to read a
// number compares with kCellDashes as well.
bool cellPresent(const QString& text)
{
    return !text.isEmpty();
}

// Picks the status codes that get a mark. markSlotsForRow reserves a slot on this answer, so
// adding a code here also moves the delay mark of such rows one step to the left.
bool cellShownStatus(const QString& status)
{
    const qint64 v = qv::textLongLongValue(status);
    return v == 1 || v == 4 || v == 5 || v == 8 || v == 9;
}

// The stock supplies only the market, type and code that settle the number format; the price is a
// separate argument so that an earlier price can be put in the same format as the current one.
QString cellPriceText(const QString& price, const QVStockModel& stock)
{
    if (!cellPresent(price) || price == kCellDashes)
        return kCellDashes;
    return KLineCommon::floatPriceToString(qv::textDoubleValue(price), stock.marketType(), stock.stockType(),
                                           stock.securityCode());
}

// A text already ending in "%" keeps its digits; any other is written with two decimals. So "1.5"
// becomes "1.50%" and then "+1.50%", "-0.8" becomes "-0.80%", and an empty change gives dashes.
QString cellChangeText(const QString& change)
{
    if (!cellPresent(change))
        return kCellDashes;
    QString text = change.endsWith(QLatin1Char('%')) ? change
                                                       : QString::asprintf("%.2f", qv::textDoubleValue(change)) + QLatin1Char('%');
    // A rise reads with its "+" (one that rounds to 0.00 keeps none).
    if (!text.startsWith(u'+') && qv::textDoubleValue(text) > 0)
        text.prepend(u'+');
    return text;
}

} // namespace

qint64 QVListWinVC::numberOfRowsInTableGrid(QVTableGrid*)
{
    return dataArray().size();
}

qint64 QVListWinVC::numberOfColumnsInTableGrid(QVTableGrid*)
{
    return qint64(m_columns->size());
}

qint64 QVListWinVC::numberOfFreezedColumnsInTableGrid(QVTableGrid*)
{
    return 0;
}

QString QVListWinVC::tableGridHeaderStringForColumn(QVTableGrid*, qint64 column)
{
    if (column < 0 || column >= qint64(m_columns->size()))
        return {};
    return (*m_columns)[size_t(column)]->title();
}

// Gives the colour last set for the column, whichever row that was for, so it describes a cell
// only straight after tableGridObjectValueForColumn has run for it.
QColor QVListWinVC::cellTextColor(qint64 column) const
{
    return column >= 0 && column < 4 ? m_cellColors.at(size_t(column)) : QColor();
}

// A column without an entry in the row's map yields an invalid QColor, meaning no blink. The
// entries are put in and taken out by _configCellNeededChangedColor while the cell's text is being
// fetched.
QColor QVListWinVC::tableGridBlinkBgColorForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    if (!validRow(row))
        return {};
    return dataArray().at(row)->dictBlinkBgColor().value(int(column));
}

// Besides returning the text, this sets up the column's data cell for the row. That cell serves
// every row of the column, so whatever one row sets must be set again for the next. Price and
// change are answered by _configCellNeededChangedColor; the code and name columns are handled
// here.
QVariant QVListWinVC::tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    if (!validRow(row) || column < 0 || column >= qint64(m_columns->size()))
        return QVariant();
    QVGridColumn& gridColumn = *(*m_columns)[size_t(column)];
    const QString identifier = gridColumn.identifier();
    QVTableGridCell* cell = gridColumn.dataCell();
    const auto setColor = [&](const QColor& c) {
        cell->setTextColor(c);
        m_cellColors[size_t(column)] = c;
    };
    // Start from the plain colour, or the yellow of a watchlist stock would carry over to the next
    // row drawn with the same cell.
    setColor(m_txtColor);
    const StockPtr stock = dataArray().at(row)->stockModel();
    // A tip closes when the pointer moves on over the cells.
    QPointer<QVListWinVC> self(this);
    cell->setGridCellMouseMovedBlock([self](qint64, qint64, QMouseEvent*, const QRectF&) {
        if (self)
            self->closeTipWindow();
    });
    // The helper colours the cell directly, so its colour is copied into m_cellColors to keep
    // cellTextColor in step. For the code and name columns it returns nothing and the work goes on
    // below.
    if (const std::optional<QString> text = _configCellNeededChangedColor(column, row); text && !text->isEmpty()) {
        m_cellColors[size_t(column)] = cell->textColor();
        return *text;
    }
    const QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    const bool inWatchlist = manager && manager->judgeCurrentStockIsExistInOptionalListWithCode(stock->securityCode());
    if (identifier == kCodeColumn) {
        QString text = cellPresent(stock->codeShowed()) ? stock->codeShowed() : kCellDashes;
        // A US option shows the second and last words of its name in place of its code: "ABC
        // 240621 CALL 50.00" reads "240621 50.00". A name of fewer than four words keeps the code.
        if (CommonTools::isUSOptionTypeStockType(int(stock->marketType()), int(stock->stockType()))) {
            const QStringList parts = stock->name().split(QLatin1Char(' '));
            if (parts.size() >= 4)
                text = parts.at(1) + QLatin1Char(' ') + parts.last();
        }
        if (inWatchlist)
            setColor(m_yellowColor);
        return text;
    }
    if (identifier == kNameColumn) {
        if (auto* name = dynamic_cast<QVTableGridActionCell*>(cell)) {
            // The row comes in as an argument and is not captured, because the cell is shared
            // between rows. The pointer is mapped from global to table coordinates, the ones the
            // cell frame is compared in.
            name->setClickWarningImgBlock([self](qint64 r, QMouseEvent* event, const QRectF& frame) {
                if (self && event && self->m_tableView)
                    self->nameCellClickedAt(r, self->m_tableView->mapFromGlobal(event->globalPosition()), frame);
            });
            name->setMouseMovedBlock([self](qint64 r, QMouseEvent* event, const QRectF& frame) {
                if (self && event && self->m_tableView)
                    self->nameCellMouseMovedAt(r, self->m_tableView->mapFromGlobal(event->globalPosition()), frame);
            });
            name->setWarningSign(stock->warningSign());
            name->setIsRealTime(stock->isRealTime());
            name->setStockStatus(stock->status());
            // Keep this test the same as the one in markSlotsForRow, which decides whether the
            // remark mark can be hovered and clicked.
            name->setStockRemark(cellPresent(stock->remarkName()) || cellPresent(stock->remarkNote()));
        }
        QString text = cellPresent(stock->name()) ? qv::securityDisplayName(stock->securityCode(), stock->name()) : kCellDashes;
        if (cellPresent(stock->remarkName()))
            text = stock->remarkName();
        if (inWatchlist)
            setColor(m_yellowColor);
        return text;
    }
    return QVariant();
}

// Works out text and colour for the price and change columns and returns nullopt for others. It is
// not a plain query: it overwrites the remembered values with the current ones and updates the
// row's blink maps, so an extra call changes what the next one sees.
std::optional<QString> QVListWinVC::_configCellNeededChangedColor(qint64 column, qint64 rowIndex)
{
    if (!validRow(rowIndex) || column < 0 || column >= qint64(m_columns->size()))
        return std::nullopt;
    QVGridColumn& gridColumn = *(*m_columns)[size_t(column)];
    const QString identifier = gridColumn.identifier();
    if (identifier != kPriceColumn && identifier != kChangeColumn)
        return std::nullopt;
    const Row row = dataArray().at(rowIndex);
    const StockPtr stock = row->stockModel();
    const int c = int(column);
    const QDateTime now = m_hoverClock ? m_hoverClock() : QDateTime::currentDateTimeUtc();

    // The copy drawn last time, while the row is subscribed.
    QVStockModel* previousHolder = nullptr;
    bool runOut = false;
    auto& delays = m_feed->subcribeManager().delayDict();
    if (!delays.isEmpty()) {
        if (const auto record = delays.value(stock->securityCode())) {
            // A column with no blink date is given one in the distant past, so its elapsed time
            // exceeds kBlinkSeconds and runOut comes out true.
            if (!row->dictBlinkBgDate().contains(c))
                row->dictBlinkBgDate().insert(c, DelayTimeModel::distantPast());
            runOut = row->dictBlinkBgDate().value(c).msecsTo(now) >= qint64(QVMarketListBlinkModel::kBlinkSeconds * 1000);
            const auto item = std::static_pointer_cast<QVStockItem>(record->entityModel());
            // A bare pointer that is used after the local shared pointers have gone; the
            // subscription record keeps the object alive, so nothing further down may drop that
            // record.
            previousHolder = dynamic_cast<QVStockModel*>(item.get());
        }
    }

    // The change decides the colour of both columns.
    const QString change = stock->highAndLowLimited();
    QColor colour = m_txtColor;
    // An empty or dashed change leaves the plain text colour, while a real zero gets m_stopColor.
    if (cellPresent(change) && change != kCellDashes) {
        const double v = qv::textDoubleValue(change);
        colour = v > 0 ? m_riseColor : v < 0 ? m_fallColor : m_stopColor;
    }
    gridColumn.dataCell()->setTextColor(colour);

    QString text, previous;
    if (identifier == kPriceColumn) {
        text = cellPriceText(stock->lastPrice(), *stock);
        if (previousHolder) {
            // Both prices are formatted for the same stock, so a move too small to show does not
            // blink: with two decimals, 10.001 and 10.004 both read 10.00.
            previous = cellPriceText(previousHolder->lastPrice(), *stock);
            // cellPriceText turns an empty price into dashes; clearing it again keeps the first
            // price to arrive from being compared with a value that never existed.
            if (!cellPresent(previousHolder->lastPrice()))
                previous.clear();
            // Must follow the reading of the previous price, since from here on the record holds
            // the price being drawn now.
            previousHolder->setLastPrice(stock->lastPrice());
        }
    } else {
        text = cellChangeText(change);
        if (previousHolder) {
            previous = previousHolder->highAndLowLimited();
            previousHolder->setHighAndLowLimited(change);
        }
    }

    if (text != kCellDashes && previousHolder && cellPresent(previous)) {
        // The expired colour goes before the comparison; done afterwards, it would wipe out the
        // colour of a change found in this same call.
        if (runOut)
            row->dictBlinkBgColor().remove(c);
        const double n = qv::textDoubleValue(text);
        const double o = qv::textDoubleValue(previous);
        if (n != o) {
            row->dictBlinkBgDate().insert(c, now);
            row->dictBlinkBgColor().insert(c, n > o ? m_hightColor : m_fallHiColor);
            QPointer<QVListWinVC> self(this);
            // The old colour is dropped by a later call of this method, so the end of the blink
            // asks for a reload to bring that call about.
            row->setBlinkEndBlock([self] {
                if (self)
                    self->reloadVisibleLimited();
            });
            row->blinkToNormalBgLatter();
        } else {
            row->dictBlinkBgDate().remove(c);
        }
    }
    return text;
}

// ---------------------------------------------------------------- name-cell marks

QVListWinVC::MarkSlots QVListWinVC::markSlotsForRow(qint64 row, const QRectF& frame) const
{
    // Slots left unset stay null rectangles, which is why callers test isNull before contains.
    MarkSlots marks;
    const StockPtr stock = rowStock(row);
    if (!stock)
        return marks;
    const bool remark = cellPresent(stock->remarkName()) || cellPresent(stock->remarkNote());
    const bool sign = cellPresent(stock->warningSign()) && stock->warningSign() != u"0";
    const bool status = cellShownStatus(stock->status());
    const bool delay = cellPresent(stock->isRealTime()) && stock->isRealTime() != u"1";
    const double top = frame.top() + frame.height() / 2 - kIconSize / 2.0;
    int n = 0;
    // Slots are handed out from the right edge inwards, and a missing mark leaves no gap. If the
    // step were 20 and the right edge 200, the first mark present would start at 180 and the
    // second at 160. The order of the tests below therefore fixes where each mark is hit.
    const auto next = [&] {
        ++n;
        return QRectF(frame.right() - kIconStep * n, top, kIconSize, kIconSize);
    };
    if (remark)
        marks.remark = next();
    if (sign)
        marks.warning = next();
    if (status)
        marks.status = next();
    if (delay)
        marks.delay = next();
    return marks;
}

// The warning mark has no tip, and a status mark without a description has none either; over
// those, as over the rest of the name, an open tip is closed.
void QVListWinVC::nameCellMouseMovedAt(qint64 row, const QPointF& p, const QRectF& cellFrame)
{
    const StockPtr stock = rowStock(row);
    if (!stock)
        return;
    const MarkSlots marks = markSlotsForRow(row, cellFrame);
    if (!marks.remark.isNull() && marks.remark.contains(p)) {
        popTipsWindowWithRect(marks.remark, QVLocalizedString("个股备注"));
        return;
    }
    if (!marks.status.isNull() && marks.status.contains(p) && cellPresent(stock->statusDescr())) {
        popTipsWindowWithRect(marks.status, stock->statusDescr());
        return;
    }
    if (!marks.delay.isNull() && marks.delay.contains(p)) {
        if (!m_tipWindow || !m_tipWindow->isVisible())
            popTipsWindowWithRect(marks.delay, QVLocalizedString("延时15分钟"));
        return;
    }
    closeTipWindow();
}

// Only the remark and warning marks answer a click. The slots are computed afresh from the stock's
// present values, so they follow any mark that has come or gone.
void QVListWinVC::nameCellClickedAt(qint64 row, const QPointF& p, const QRectF& cellFrame)
{
    const StockPtr stock = rowStock(row);
    if (!stock)
        return;
    const MarkSlots marks = markSlotsForRow(row, cellFrame);
    if (!marks.remark.isNull() && marks.remark.contains(p))
        _handleClickStockRemark(stock);
    else if (!marks.warning.isNull() && marks.warning.contains(p))
        handleClickEventsCallBackRowIdx(row);
}

// ---------------------------------------------------------------- selection and clicks

void QVListWinVC::tableGridDidChangeSelection(const QVNotification&)
{
    if (!m_tableView || m_tableView->selectedRowIndexes().empty())
        return;
    // With several rows selected, the lowest index in the set is the one the header follows.
    const qint64 first = *m_tableView->selectedRowIndexes().begin();
    if (first == QVTableGrid::NotFound || first < 0 || first >= dataArray().size())
        return;
    // The data side remembers the first row of a rebuild itself; the header still follows it.
    const bool headerBehind = dataArray().at(first)->stockModel()->securityCode() != m_headerCode;
    if (first == selectRow() && !headerBehind)
        return;
    m_feed->setSelectRow(first);
    reloadTopViewDate(dataArray().at(first));
}

// Selects the row and hands back the menu without showing it; tableGridDidRightMouseDown does the
// popping up. A row that is not valid gives null, and then no menu appears.
QMenu* QVListWinVC::rightMouseDownAtRow(qint64 row)
{
    if (!validRow(row))
        return nullptr;
    m_tableView->setSelectedRowIndexes(qv::IndexSet{row});
    return rightClickMenu();
}

void QVListWinVC::tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event)
{
    if (!grid || !event)
        return;
    const qint64 row = grid->rowAtPoint(grid->mapFromGlobal(event->globalPosition()));
    if (QMenu* menu = rightMouseDownAtRow(row))
        popMenu(menu, event->globalPosition().toPoint());
}

void QVListWinVC::doubleClickAtRow(qint64 row)
{
    const StockPtr stock = rowStock(row);
    if (!stock)
        return;
    // The item passed on is built from the row's stock, so reloadGEGu is not handed the shared
    // model itself.
    QVStockItem item = QVStockItem::itemWithItem(*stock);
    reloadGEGu(item);
    m_tableView->setSelectedRowIndexes(qv::IndexSet{row});
}

void QVListWinVC::tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event)
{
    if (!grid || !event)
        return;
    doubleClickAtRow(grid->rowAtPoint(grid->mapFromGlobal(event->globalPosition())));
}
