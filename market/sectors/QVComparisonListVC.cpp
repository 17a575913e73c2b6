/*
 * Shows two comparison lists built on Hong Kong shares: one sets each share beside its A share,
 * the other beside its ADR. The shared class handles sorting, scrolling, menus, row opening and
 * the columns both lists have; each subclass supplies the remaining cell texts and finds the other
 * listing. The list data object holds the rows, sort state, page offset and remembered selection,
 * so handlers store their changes there before asking it to load. A cell is drawn by fetching its
 * row from that object, resetting the column's cell colour, then answering shared identifiers or
 * passing on to the subclass. Opening a row picks one of its two listings by the column clicked
 * and hands the stock to the host's opener.
 */
#include "market/sectors/QVComparisonListVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridActionCell.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridImageCell.h"
#include "ui/web/QVWebWindowCtr.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "models/watchlist/QVOptUIComponets.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace {

// Stands in for a value the record does not have, so a missing figure is not mistaken for a zero.
const QString kCmpDashes = QStringLiteral("--");
// Identifier of the row number column, which must neither sort nor be treated as data. hkIDs()
// spells the same text out again, so the two have to change together.
const QString kCmpNum = QStringLiteral("num");

// Tests for emptiness without trimming: text made of blanks is passed through as it is.
QString cmpPlain(const QString& text) { return text.isEmpty() ? kCmpDashes : text; }

// An ADR's price or change with the decimals of the ADR's last price (a US stock's rule), the
// change with the sign it was delivered with.
QString adrFigure(const QString& text, const QString& usLast, const QString& usCode)
{
    // Decides whether the text can be reformatted at all. Text that is no number, such as "--", is
    // returned unchanged, and empty text becomes dashes.
    bool number = false;
    text.trimmed().toDouble(&number);
    if (!number)
        return cmpPlain(text);
    // Without a last price (no trade yet) a US stock's two decimals, not those of a price under 1.
    int decimals = 2;
    // Called for the decimals it writes back; the formatted string is not used. The decimals come
    // from the last price even when the text is a change, so that the price and the change of one
    // row show the same precision.
    if (const double last = std::fabs(qv::textDoubleValue(usLast)); last > 0)
        qv::SecurityServices::current()->formatPrice(last, 2, 0, usCode, &decimals);
    // The magnitude is formatted without its sign and the sign is put in front afterwards, which
    // avoids a doubled minus. With two decimals "-1.5" gives "-1.50" and "+0.5" gives "+0.50",
    // while "0.5" stays unsigned as "0.50".
    const double v = qv::textDoubleValue(text);
    const QString body = QString::number(std::fabs(v), 'f', decimals);
    return v < 0 ? u'-' + body : text.startsWith(u'+') ? u'+' + body : body;
}

// Menu item identifiers of the frame's row menu.
const QString kCmpAdd = QStringLiteral("kMenuItemAddID");
const QString kCmpDel = QStringLiteral("kMenuItemDelID");

} // namespace

// ============================================================================ shared

QVComparisonListVC::QVComparisonListVC(Kind kind, QWidget* parent)
    : QVMarketListPage(Market::HK, parent, std::make_unique<QVComparisonListData>(kind))
{
    // Three frozen columns and 24-point rows are the frame's; the comparison lists select one row.
    tableGrid()->setAllowsMultipleSelection(false);
    // The frame built its columns before this list's cells and alignments were in force.
    configGridColumns();
}

// Callers pass the change of a listing, not the figure being drawn, so price, change and
// percentage of that listing share one colour. The colour is looked up in the skin manager at each
// call, so a cell drawn after a theme switch takes the new one.
QColor QVComparisonListVC::signColor(const QString& text) const
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const int sign = qv::comparison::signOf(text);
    return skin.colorForName(sign > 0 ? QStringLiteral("kTheme_main_rise")
                             : sign < 0 ? QStringLiteral("kTheme_main_fall")
                                        : QStringLiteral("kTheme_main_stop"));
}

// The figure is not rounded or reformatted: "1.25" becomes "1.25%". Empty text gives the dashes
// without a percent sign.
QString QVComparisonListVC::percentText(const QString& text) const
{
    return text.isEmpty() ? kCmpDashes : text + QLatin1Char('%');
}

// Returns the height of the rows still below the visible part. With 50 rows of 24 points (1200)
// and a visible bottom at 960 the result is 240. It goes negative when the visible part reaches
// past the last row, as with 5 rows (120) and a bottom at 600, which gives -480.
double QVComparisonListVC::distanceToBottom() const
{
    // The bottom of the visible part in content coordinates (the rows from y 0).
    const QRectF visible = tableGrid()->visibleRect();
    // The visible rectangle is in grid coordinates, so its bottom edge has to be converted before
    // it can be compared with the height of the rows.
    const double bottom = tableGrid()->gridToContent(QPointF(visible.left(), visible.top() + visible.height())).y();
    const double content = double(data().dataArrM().size()) * tableGrid()->rowHeight();
    return content - bottom;
}

// Adds to the frame's handling the distance left to the end of the rows. Whether that distance
// calls for another page is decided by the list data, not here.
void QVComparisonListVC::gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget* scrollView)
{
    QVMarketListPage::gridTableScrollViewScrollDidEnd(grid, scrollView);
    data().scrollEndedWithDistanceToBottom(distanceToBottom());
}

// Turns a header sort into a server sort. The rows held are not reordered locally; the key and
// direction are stored and the list is loaded again from its start. A column index out of range,
// or the row number column, leaves the stored sort untouched.
void QVComparisonListVC::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&,
                                                           qint64 column)
{
    const auto& columns = *arrColumns();
    if (column < 0 || column >= qint64(columns.size()) || !columns[size_t(column)] ||
        columns[size_t(column)]->identifier() == kCmpNum)
        return;
    // The grid may report a change that leaves no descriptor; there is then no key to take, and
    // the previous order stays in force.
    const QList<QVSortDescriptor>& descriptors = grid->sortDescriptors();
    if (descriptors.isEmpty())
        return;
    // The descriptor's flag set asks the server for a descending order.
    data().setSortKey(descriptors.first().key());
    // The flag and the word sent are opposites: ascending() true sends "DESC", false sends "ASC".
    // Matching them by name would reverse the order of each sorted column.
    data().setSortAsc(descriptors.first().ascending() ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    // Restores the remembered selection to the page. The indexes are row positions, not
    // securities, so they do not follow a security to its place in the new order.
    setSelectedRowIndexes(data().selectedRowIndexes());
    // Comes last because key and direction must already be stored when the rows are asked for
    // again.
    data().reloadFromStart();
}

// A click on the row number column ends here and does not reach the frame's handler; a click on
// another column, or a null column, is passed on to it.
void QVComparisonListVC::tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* clicked)
{
    if (clicked && clicked->identifier() == kCmpNum) {
        // "序号" sorts nothing: every arrow goes inactive.
        for (const auto& column : *arrColumns())
            if (column && column->identifier() != kCmpNum && column->headerCell())
                column->headerCell()->setSortAscending(true, 1);
        tableGrid()->reloadData();
        return;
    }
    QVMarketListPage::tableGridDidClickGridColumn(grid, clicked);
}

// The row comes from the selection and the column from the pointer, because the column decides
// which of the two listings opens.
void QVComparisonListVC::tableGridDidMouseDoubleClick(QVTableGrid*, QMouseEvent* event)
{
    const QList<qint64> selected = selectedRowIndexes();
    if (!event || selected.isEmpty())
        return;
    const qint64 row = selected.first();
    // The global position is mapped to the grid, so the result does not depend on which widget the
    // event's own coordinates refer to.
    const qint64 column = tableGrid()->columnAtPoint(tableGrid()->mapFromGlobal(event->globalPosition()));
    // Both indexes are checked against what is held now: the selection can name a row the data no
    // longer has, and the pointer may be beside the columns.
    if (row < 0 || row >= data().dataArrM().size() || column < 0 || column >= qint64(arrColumns()->size()))
        return;
    openRow(row, columnOpensHongKongShare(column));
}

// The common way to a stock page for double clicks, the Return key and jumpToDetailStock(). A row
// without a record opens nothing.
void QVComparisonListVC::openRow(qint64 row, bool hongKongShare)
{
    const QVComparisonRow::Ptr r = data().comparisonRowAt(row);
    if (!r || !r->record())
        return;
    // The Hong Kong share comes from the row itself; the other listing is found by the subclass,
    // which returns null when the record has no code for it. A null or ineffective stock ends the
    // call before a list is saved.
    std::shared_ptr<QVStockModel> stock = hongKongShare ? r->stockModel() : otherListingOf(*r->record());
    if (!stock || !QVStockItem::isEffective(stock.get()))
        return;
    if (remembersListForStepping()) {
        // The stock page steps through the list's H shares.
        auto rows = std::make_shared<qv::MarketList>();
        // The cast shares ownership with the list data's rows; the row objects are not copied.
        for (const auto& held : data().dataArrM())
            rows->append(std::static_pointer_cast<qv::StockRowWrapper>(held));
        const QVStockItem selected = QVStockItem::itemWithCode(stock->securityCode(), stock->name(), stock->dataType());
        QVMarketTool::saveMarketListArrM(rows, &selected);
    }
    // The stepping list is saved before this call, so it is already in place when the host shows
    // the stock. Without an opener the call does nothing.
    if (const StockBlock open = openStockBlock())
        open(stock);
}

// With several rows remembered the topmost one opens: indexes 7 and 3 open row 3. The emptiness
// test has to come first, since the smallest element of an empty list cannot be dereferenced.
void QVComparisonListVC::jumpToDetailStock()
{
    const QList<qint64> selected = selectedRowIndexes();
    if (!selected.isEmpty())
        openRow(*std::min_element(selected.begin(), selected.end()), true);
}

// The menu is worked out from the first selected row. Its order is the order in which the
// identifiers are appended here, and no selection gives an empty menu.
QStringList QVComparisonListVC::rowMenuItemIds() const
{
    const QList<qint64> rows = selectedRowIndexes();
    if (rows.isEmpty())
        return {};
    const QVComparisonRow::Ptr row = data().comparisonRowAt(rows.first());
    if (!row)
        return {};
    const auto stock = row->stockModel();
    const int market = int(stock->marketType());
    const int type = int(stock->stockType());
    QStringList ids;
    if (type != 7 && type != 8)
        ids << kMenuItemWarmingID;
    // All of these conditions must hold together; a single excluded list type, market or stock
    // type is enough to drop this item.
    if (stockListType() != 3 && market != 1 && !CommonTools::isFuturesType(type) && type != 1 && type != 202 &&
        type != 203)
        ids << kMenuItemDealID;
    const QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
    // Exactly one of add and delete appears. Without a watchlist manager the stock counts as not
    // held, so the add item is shown.
    const bool held = watchlist && watchlist->judgeCurrentStockIsExistInOptionalListWithCode(stock->securityCode());
    ids << (held ? kCmpDel : kCmpAdd) << kMenuItemViewOfferID;
    return ids;
}

// Offers the custom watchlist groups for the selected stocks. The window comes from a service that
// may be unset, hence the test before the call. The second argument is 0 here and 1 in the AH
// list's delete handler.
void QVComparisonListVC::_handleAddStockToOptional()
{
    const auto stocks = data()._getSelectStocks();
    const qv::MarketListServices& services = qv::MarketListServices::current();
    if (stocks.isEmpty() || !services.popOptionalGroupWindowWithMenu)
        return;
    // A missing manager is tolerated: the menu is then built from an empty set of groups.
    QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
    services.popOptionalGroupWindowWithMenu(
        stocks, 0,
        QVOptUIComponets::everyGroupAddMenu(watchlist ? watchlist->getCustomOptionalGroupModels()
                                                      : QVOptUIComponets::Groups{},
                                            nullptr));
}

// Reacts to a change of the Hong Kong quote level and ignores masks without that bit. The list
// then starts again from its first page, since the rows held were delivered under the previous
// level.
void QVComparisonListVC::hqPermissionSwitch(int mask)
{
    if (!(mask & kHkLevelBit))
        return;
    data().setPbOffset(QStringLiteral("0"));
    // Real time: the banner goes; delayed: the banner comes and the first answer selects row 0.
    updateBmpLv2View();
    // The remembered selection is dropped here only when the user has no real-time quotes;
    // otherwise it is kept across the reload.
    if (!UserModel::currentUser().canReadLv2()) {
        data().forgetSelection();
        data().setIsFirstIn(true);
    }
    // The offset and the first-answer flag must be set before this request, because they determine
    // which page is asked for and how its answer is treated.
    data().requestPage(false);
}

// Gives one column its cell type, alignment and, in one case, its width.
void QVComparisonListVC::_setUpColumnWidth(QVGridColumn& column, const QString& identifier)
{
    // The cell is replaced before the alignment is set further down. In the opposite order the
    // alignment would go to the old cell and be lost with it.
    if (identifier == QLatin1String("hkSecurityCode"))
        column.setDataCell(std::make_unique<QVTableGridImageCell>());
    else if (identifier == QLatin1String("hkSecurityName"))
        column.setDataCell(std::make_unique<QVTableGridActionCell>());
    Qt::Alignment alignment = Qt::AlignRight;
    if (data().kind() == Kind::AH) {
        // In the AH list the codes and names are aligned left, the row number is centred and the
        // remaining columns, which hold figures, keep the right alignment set above.
        static const QStringList left{QStringLiteral("hkSecurityCode"), QStringLiteral("hkSecurityName"),
                                      QStringLiteral("ashareSecurityCode"), QStringLiteral("ashareSecurityName")};
        if (identifier == kCmpNum)
            alignment = Qt::AlignHCenter;
        else if (left.contains(identifier))
            alignment = Qt::AlignLeft;
    } else {
        // The ADR list takes each column's alignment from its entry (none: left).
        QString entry;
        // The loop runs to the end, so with a repeated identifier the last entry counts. An
        // identifier that is not found leaves the text empty, which falls through to left.
        for (const QVariantMap& record : data().columnInfoes())
            if (record.value(QVTableViewColumnsManager::kIdentifier).toString() == identifier)
                entry = record.value(QVTableViewColumnsManager::kAligmentKey).toString();
        alignment = entry == QVTableViewColumnsManager::kAlignRight    ? Qt::AlignRight
                    : entry == QVTableViewColumnsManager::kAlignCenter ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft;
    }
    // Header and cells get the same alignment so that the title stands over its values.
    column.headerCell()->setAlignment(alignment);
    column.dataCell()->setAlignment(alignment);
    // A column whose default width is this list's own (the ADR's converted price) takes the
    // width of its whole title while the user has not resized it, as every catalogue column does.
    QVTableViewColumnsManager& manager = data().columnsManager();
    for (const QVariantMap& entry : manager.getDefaultColumnsWithColumnType(manager.columnsType())) {
        if (entry.value(QVTableViewColumnsManager::kIdentifier).toString() != identifier)
            continue;
        const double own = entry.value(QVTableViewColumnsManager::kCurrentWidth).toDouble();
        // Qualifies a width that is positive and differs from the catalogue's: with a catalogue
        // width of 90, an entry of 120 passes, while 90 or 0 does not. The title width is capped
        // at the column's maximum.
        if (own > 0 && own != QVTableViewColumnsManager::defaultWidthOf(identifier))
            qv::widenToWidestValue(column, own, std::min(qv::headerTitleWidth(column), column.maxWidth()));
        // An identifier is looked up once; the search ends at its first entry whether or not the
        // column was widened.
        break;
    }
}

// Returns the text and sets the colour on the column's cell as a side effect. A bad column gives
// an invalid value, a row without a record an empty string.
QVariant QVComparisonListVC::cellText(qint64 column, qint64 row)
{
    const auto& columns = *arrColumns();
    if (column < 0 || column >= qint64(columns.size()) || !columns[size_t(column)])
        return QVariant();
    QVGridColumn& gridColumn = *columns[size_t(column)];
    QVTableGridCell* cell = gridColumn.dataCell();
    // One cell object serves all rows of its column, so the colour is reset first. Without this, a
    // column that sets no colour of its own could show one left from an earlier drawing.
    cell->setTextColor(txtColor());
    const QVComparisonRow::Ptr r = data().comparisonRowAt(row);
    if (!r || !r->record())
        return QString();
    // The block is stored in the cell and could run after this page is destroyed. The guarded
    // pointer becomes null then, and the block does nothing.
    QPointer<QVComparisonListVC> self(this);
    cell->setGridCellMouseMovedBlock([self](qint64, qint64, QMouseEvent*, const QRectF&) {
        if (self)
            self->closeTipWindow();
    });
    const QString identifier = gridColumn.identifier();
    const QVComparisonRecord& record = *r->record();
    const QVStockModel& stock = *r->stockModel();
    // Numbers the rows by position, counting from 1, so the numbers stay in sequence whatever the
    // sort order.
    if (identifier == kCmpNum)
        return QString::number(row + 1);
    if (identifier == QLatin1String("hkSecurityCode")) {
        cell->setTextColor(codeColorFor(stock));
        return cmpPlain(record.hkCodeShowed());
    }
    if (identifier == QLatin1String("hkSecurityName")) {
        configNameCell(gridColumn, stock);
        cell->setTextColor(codeColorFor(stock));
        return cmpPlain(record.hkSecurityName());
    }
    // Read once for three columns: the price and the percentage take their colour from this
    // change, not from their own text.
    const QString hkChange = record.value(QStringLiteral("hkHighAndLow"));
    if (identifier == QLatin1String("hkLastPrice")) {
        cell->setTextColor(signColor(hkChange));
        return cmpPlain(record.value(identifier));
    }
    if (identifier == QLatin1String("hkHighAndLow")) {
        cell->setTextColor(signColor(hkChange));
        return cmpPlain(hkChange);
    }
    if (identifier == QLatin1String("hkHighAndLowLimited")) {
        cell->setTextColor(signColor(hkChange));
        return percentText(record.value(identifier));
    }
    // Identifiers not handled above belong to one of the two lists. The cell is passed along so
    // that the subclass can replace the default colour.
    return ownText(identifier, record, row, *cell);
}

// ============================================================================ AH

const QStringList& QVAHMarketVC::hkIDs()
{
    // A double click in one of these columns opens the Hong Kong share; a column not listed opens
    // the A share. The row number and the premium are counted on the Hong Kong side. A new Hong
    // Kong column has to be added here, or it would open the other listing.
    static const QStringList ids{QStringLiteral("num"),          QStringLiteral("hkSecurityCode"),
                                 QStringLiteral("hkSecurityName"), QStringLiteral("premiumLimited"),
                                 QStringLiteral("hkLastPrice"),  QStringLiteral("hkHighAndLowLimited"),
                                 QStringLiteral("hkHighAndLow"), QStringLiteral("hkTurnOverRatio"),
                                 QStringLiteral("totalMarketCap")};
    return ids;
}

QVAHMarketVC::QVAHMarketVC(QWidget* parent) : QVComparisonListVC(Kind::AH, parent)
{
    setObjectName(QStringLiteral("QVAHMarketVC"));
}

QVAHMarketVC::~QVAHMarketVC()
{
    // The window is created without a parent widget, so this page has to delete it. Deleting a
    // null pointer, when F10 was not used, has no effect.
    delete m_f10WebWinCtrl.data();
}

QVWebWindowCtr* QVAHMarketVC::f10WebWinCtrl() const
{
    return static_cast<QVWebWindowCtr*>(m_f10WebWinCtrl.data());
}

void QVAHMarketVC::viewDidLoad()
{
    // The first page at load; its answer selects row 0.
    data().setIsFirstIn(true);
    // Offset and first-answer flag are in place before the request goes out.
    data().setPbOffset(QStringLiteral("0"));
    requestAHList();
}

// A column that cannot be resolved counts as Hong Kong, the listing each row is built on.
bool QVAHMarketVC::columnOpensHongKongShare(qint64 column) const
{
    const auto& columns = *arrColumns();
    if (column < 0 || column >= qint64(columns.size()) || !columns[size_t(column)])
        return true;
    return hkIDs().contains(columns[size_t(column)]->identifier());
}

// Builds the A share from the record's own fields, without a lookup. A record with no A share code
// gives null, on which openRow() stops. The cast relies on this list being constructed with the AH
// kind.
std::shared_ptr<QVStockModel> QVAHMarketVC::otherListingOf(const QVComparisonRecord& record) const
{
    const auto& ah = static_cast<const QVMarketAHListModel&>(record);
    if (ah.ashareSecurityCode().isEmpty())
        return nullptr;
    auto stock = std::make_shared<QVStockModel>();
    stock->initWithCode(ah.ashareSecurityCode(), ah.ashareSecurityName(), ah.ashareDataType());
    return stock;
}

// An identifier that matches nothing gives an empty string rather than dashes.
QString QVAHMarketVC::ownText(const QString& identifier, const QVComparisonRecord& record, qint64,
                              QVTableGridCell& cell)
{
    const auto& ah = static_cast<const QVMarketAHListModel&>(record);
    // The A share columns follow the A share's own change, so the two halves of a row can have
    // different colours.
    const QString aChange = record.value(QStringLiteral("ashareHighAndLow"));
    // These columns set no colour and keep the default that cellText() has just applied. Their
    // text is shown as delivered, with no percent sign added.
    if (identifier == QLatin1String("premiumLimited") || identifier == QLatin1String("hkTurnOverRatio") ||
        identifier == QLatin1String("totalMarketCap") || identifier == QLatin1String("ashareTurnOverRatio") ||
        identifier == QLatin1String("ashareSecurityName"))
        return cmpPlain(record.value(identifier));
    if (identifier == QLatin1String("ashareSecurityCode"))
        return cmpPlain(ah.ashareCodeShowed());
    if (identifier == QLatin1String("ashareLastPrice")) {
        cell.setTextColor(signColor(aChange));
        return cmpPlain(record.value(identifier));
    }
    if (identifier == QLatin1String("ashareHighAndLow")) {
        cell.setTextColor(signColor(aChange));
        return cmpPlain(aChange);
    }
    if (identifier == QLatin1String("ashareHighAndLowLimited")) {
        cell.setTextColor(signColor(aChange));
        return percentText(record.value(identifier));
    }
    return QString();
}

// Handles F10 and both Return keys.
void QVAHMarketVC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10) {
        showCompanyProfile();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The H share of the remembered row; nothing without one.
        const QList<qint64> remembered = data().selectedRowIndexes();
        if (!remembered.isEmpty() && remembered.first() >= 0)
            openRow(remembered.first(), true);
        // The event is accepted even when no row was remembered, so the key does not travel on to
        // a parent widget.
        event->accept();
        return;
    }
    // Other keys go straight to QWidget's handler, past any handler of the page classes in
    // between.
    QWidget::keyPressEvent(event);
}

// Unlike adding, removal offers a single entry in place of the custom groups. With no stock
// selected, or no window service, nothing opens.
void QVAHMarketVC::_handleDeleteStockFromOptional()
{
    const auto stocks = data()._getSelectStocks();
    const qv::MarketListServices& services = qv::MarketListServices::current();
    if (stocks.isEmpty() || !services.popOptionalGroupWindowWithMenu)
        return;
    auto whole = std::make_shared<QVOptionalGroupOperateModel>();
    whole->name = QStringLiteral("删除自选");
    whole->groupId = QStringLiteral("-1");
    services.popOptionalGroupWindowWithMenu(stocks, 1, {whole});
}

// Works on the first selected stock, and goes on only if its stock type is 0 and it has a code.
void QVAHMarketVC::showCompanyProfile()
{
    const QList<QVBaseMarketListModel::Row>& chosen = data().selectStocksM();
    if (chosen.isEmpty() || !chosen.first())
        return;
    const auto stock = chosen.first()->stockModel();
    if (stock->stockType() != 0 || stock->securityCode().isEmpty())
        return;
    const QString address = QVClientConfig::shareClientConfig().urls().companyProfile();
    // The placeholders are filled in the query part alone, before it is joined to the address, so
    // a percent sign in the configured address is left as it is. With no address configured the
    // whole text stays empty.
    const QString url = address.isEmpty()
                            ? QString()
                            : address + QStringLiteral("?securityCode=%1&dataType=%2")
                                            .arg(stock->securityCode(), stock->dataType());
    // An opener, when set, replaces the window completely. It receives the text even when that is
    // empty.
    if (m_f10Opener) {
        m_f10Opener(url);
        return;
    }
    // The window is created at first use and kept for later calls, which only give it a new page.
    if (!m_f10WebWinCtrl) {
        auto* window = new QVWebWindowCtr(QStringLiteral("QVWebWindowCtr"), QVWebWindowCtr::LegacyWebView);
        window->setWindowTitle(QStringLiteral("F10"));
        window->setMinimumSize(880, 620);
        m_f10WebWinCtrl = window;
    }
    QVWebWindowCtr* window = f10WebWinCtrl();
    window->showWinInModal();
    // With no address the window is still shown, but no page is loaded into it.
    if (!url.isEmpty())
        window->setConnectUrl(url);
}

// ============================================================================ ADR

QVADRMarketViewController::QVADRMarketViewController(QWidget* parent) : QVComparisonListVC(Kind::ADR, parent)
{
    setObjectName(QStringLiteral("QVADRMarketViewController"));
    // The base constructor has already built the columns, so their titles can be read here.
    rememberHkTitles();
}

void QVADRMarketViewController::viewDidLoad()
{
    // The first page selects its first row and the right-hand panel shows it, as in the AH list.
    data().setIsFirstIn(true);
    requestDataList();
}

// The frame's handling runs first so that the titles are taken from the new columns, not from the
// ones being replaced.
void QVADRMarketViewController::columnsDidChange()
{
    QVComparisonListVC::columnsDidChange();
    rememberHkTitles();
}

// Records which titles count as Hong Kong columns for columnOpensHongKongShare(). The list is
// cleared first, so titles of earlier columns do not linger.
void QVADRMarketViewController::rememberHkTitles()
{
    m_hkTitles.clear();
    const auto& columns = *arrColumns();
    // Membership goes by position: the columns at indexes 0 to 9 are remembered, fewer if the list
    // is shorter. A null column is skipped but still uses up its position.
    for (size_t i = 0; i < columns.size() && i < 10; ++i)
        if (columns[i])
            m_hkTitles << columns[i]->title();
}

// Matches by title, not by identifier as the AH list does, so the remembered titles must be
// renewed whenever the columns change. An unresolvable column counts as Hong Kong.
bool QVADRMarketViewController::columnOpensHongKongShare(qint64 column) const
{
    const auto& columns = *arrColumns();
    if (column < 0 || column >= qint64(columns.size()) || !columns[size_t(column)])
        return true;
    return m_hkTitles.contains(columns[size_t(column)]->title());
}

// The ADR is looked up in the data centre by its code, where the AH list builds its stock from the
// record. An empty code returns null before the lookup.
std::shared_ptr<QVStockModel> QVADRMarketViewController::otherListingOf(const QVComparisonRecord& record) const
{
    const auto& adr = static_cast<const QVMarketADRModel&>(record);
    if (adr.usSecurityCode().isEmpty())
        return nullptr;
    return QVDataCenter::shareInstance().getStockWithStockCode(adr.usSecurityCode());
}

// Columns converted to Hong Kong terms keep the default colour; those of the ADR itself are
// coloured by its change.
QString QVADRMarketViewController::ownText(const QString& identifier, const QVComparisonRecord& record, qint64,
                                           QVTableGridCell& cell)
{
    const QString usChange = record.value(QStringLiteral("usHighAndLow"));
    if (identifier == QLatin1String("highAndLowLimitedToHk"))
        return percentText(record.value(identifier));
    if (identifier == QLatin1String("highAndLowToHk") || identifier == QLatin1String("hkTurnoverRatio") ||
        identifier == QLatin1String("hkTotalMarketCap") || identifier == QLatin1String("usSecurityCode") ||
        identifier == QLatin1String("exchangePrice"))
        return cmpPlain(record.value(identifier));
    // Read before the branches because both the price and the change need the last price, and the
    // code, to settle their decimals.
    const QString usLast = record.value(QStringLiteral("usLastPrice"));
    const QString usCode = record.value(QStringLiteral("usSecurityCode"));
    if (identifier == QLatin1String("usLastPrice")) {
        cell.setTextColor(signColor(usChange));
        return adrFigure(usLast, usLast, usCode);
    }
    if (identifier == QLatin1String("usHighAndLowLimited")) {
        cell.setTextColor(signColor(usChange));
        return percentText(record.value(identifier));
    }
    if (identifier == QLatin1String("usHighAndLow")) {
        cell.setTextColor(signColor(usChange));
        return adrFigure(usChange, usLast, usCode);
    }
    // Fixed at two decimals, so "7.8" is shown as "7.80". The colour follows the ADR's change, not
    // a movement of this figure.
    if (identifier == QLatin1String("exchangeRate")) {
        cell.setTextColor(signColor(usChange));
        const QString rate = record.value(identifier);
        return rate.isEmpty() ? kCmpDashes : QString::number(qv::textDoubleValue(rate), 'f', 2);
    }
    return QString();
}
