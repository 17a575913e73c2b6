// The analyzer result list's columns, cells and menus: the column model of the account, the
// columns of each mode, every cell's text and colour, the name cell's marks and delay tip, the
// header menu that swaps two columns and the row menu.
#include "analysis/ipo/analyzer/QVNewStockAnalyzerListVc.h"

#include "ui/grid/QVColumnSpread.h"

#include "core/base/QVLocalized.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVBaseMarketListModel.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "models/quote/StockDetailServices.h"
#include "ui/controls/TipsWindow.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridActionCell.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "core/theme/QVAppFont.h"

#include <QMenu>
#include <QMouseEvent>

namespace {

// The name is looked up in the skin manager at each call rather than kept, so code that runs again
// after a theme change picks up the new colours.
QColor analyzerListSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

// The manager is made at the first call and given its columns type before it is handed out, so no
// read or save can go through it without the type that selects this list's columns.
QVTableViewColumnsManager& QVNewStockAnalyzerListVc::columnManager()
{
    if (!m_columnManager) {
        m_columnManager = std::make_unique<QVTableViewColumnsManager>();
        m_columnManager->setColumnsType(QVNewStockAnalyzerColumns::kColumnsType);
    }
    return *m_columnManager;
}

// Loads the account's columns in their order, indexes them by identifier and derives the result
// set's base columns from that index. The index has to be filled before the last step. If an
// identifier came twice, the later entry would stand in the map.
void QVNewStockAnalyzerListVc::initDefaultColumns()
{
    m_columnInfoes = columnManager().getColumns();
    m_columnInfoMap.clear();
    for (const QVNewStockAnalyzerColumns::Column& c : m_columnInfoes)
        m_columnInfoMap.insert(c.value(QVTableViewColumnsManager::kIdentifier).toString(), c);
    m_baseColumnInfoes = QVNewStockAnalyzerColumns::baseColumns(m_columnInfoMap);
}

// Runs once when the grid is made and again at each theme change. It reads both m_grid and
// m_arrColumns, so both have to exist by then; columns made later take their header colours in
// makeColumn.
void QVNewStockAnalyzerListVc::applySkin()
{
    m_grid->setHoverColor(analyzerListSkin("kTheme_grid_bottomline"));
    m_grid->setSelectedColor(analyzerListSkin("kTheme_grid_selected"));
    m_grid->setBackgroundColor(analyzerListSkin("kTheme_kmain_bg"));
    m_grid->setGridColor(analyzerListSkin("kTheme_l_grid"));
    QVTableGridHeaderView* header = m_grid->columnHeaderView();
    header->setArrowColor(analyzerListSkin("kTheme_btnc_sort"));
    header->setBgColor(analyzerListSkin("kTheme_kmain_bg2"));
    header->setTextColor(analyzerListSkin("kTheme_t_main"));
    header->setGridColor(analyzerListSkin("kTheme_f_main"));
    // Header cells keep the colours they first drew with: each is given the skin's own.
    std::vector<QVTableGridHeaderCell*> cells{header->headerCell()};
    for (const auto& c : *m_arrColumns)
        cells.push_back(c->headerCell());
    for (QVTableGridHeaderCell* cell : cells) {
        // A column, or the header itself, may have no header cell; such an entry is passed over.
        if (!cell)
            continue;
        cell->setBgColor(analyzerListSkin("kTheme_kmain_bg2"));
        cell->setBorderColor(analyzerListSkin("kTheme_f_main"));
    }
    header->update();
    // The body cells' text and background colours are worked out when the grid asks for them, so
    // having the visible rows asked for again is enough to recolour them.
    m_grid->reloadVisibleGridData();
}

QColor QVNewStockAnalyzerListVc::colorOfTone(QVNewStockAnalyzerColumns::Tone tone) const
{
    using Tone = QVNewStockAnalyzerColumns::Tone;
    switch (tone) {
    case Tone::Plain:
        return analyzerListSkin("kTheme_t_main");
    case Tone::Focus:
        return analyzerListSkin("kTheme_f_focus");
    case Tone::Watchlist:
        return analyzerListSkin("kTheme_t_self_code");
    case Tone::Rise:
        return analyzerListSkin("kTheme_main_rise");
    case Tone::Fall:
        return analyzerListSkin("kTheme_main_fall");
    // Same shares the stop colour below with any value outside the enum, so the function returns a
    // skin colour for every input.
    case Tone::Same:
        break;
    }
    return analyzerListSkin("kTheme_main_stop");
}

// Turns one entry of the column model into a grid column with its own header cell, data cell and,
// where the column sorts, sort state. It reads m_sortKey and m_sortAsc, so columns rebuilt after a
// swap still show the current sort.
std::shared_ptr<QVGridColumn> QVNewStockAnalyzerListVc::makeColumn(const QVNewStockAnalyzerColumns::Column& info)
{
    const QString id = info.value(QVTableViewColumnsManager::kIdentifier).toString();
    auto column = std::make_shared<QVGridColumn>(id);
    column->setTitle(info.value(QVTableViewColumnsManager::kTitleKey).toString());
    column->setMinWidth(QVNewStockAnalyzerColumns::kMinWidth);
    column->setMaxWidth(QVNewStockAnalyzerColumns::maxWidthOf(id));
    column->setCurrentWidth(info.value(QVTableViewColumnsManager::kCurrentWidth).toDouble());
    const Qt::Alignment a = QVNewStockAnalyzerColumns::alignmentOf(id);
    column->setHeaderCell(std::make_unique<QVTableGridHeaderCell>());
    column->headerCell()->setAlignment(a);
    column->headerCell()->setBgColor(analyzerListSkin("kTheme_kmain_bg2"));
    column->headerCell()->setBorderColor(analyzerListSkin("kTheme_f_main"));
    // A column the user has not resized shows its whole title beside the sort mark.
    column->headerCell()->setStringValue(column->title());
    // The title's width is measured from the column, so title and header cell are set before this.
    // The cap keeps a long title within the column's limit: a title needing 130 in a column
    // limited to 100 counts as 100.
    qv::widenToWidestValue(*column, QVTableViewColumnsManager::defaultWidthOf(id),
                           std::min(qv::headerTitleWidth(*column), column->maxWidth()));
    std::unique_ptr<QVTableGridCell> cell;
    if (id == u"name") {
        auto action = std::make_unique<QVTableGridActionCell>();
        // A name longer than the column (an English one) takes a smaller type before it is cut.
        action->setLeastFontScale(0.75);
        // The event carries a screen position while the frame is in grid coordinates, so the point
        // is mapped into the grid before the two are compared. The mouse-move block below does the
        // same.
        action->setClickWarningImgBlock([this](qint64 row, QMouseEvent* e, const QRectF& frame) {
            if (e)
                nameCellClicked(row, m_grid->mapFromGlobal(e->globalPosition()), frame);
        });
        action->setMouseMovedBlock([this](qint64 row, QMouseEvent* e, const QRectF& frame) {
            if (e)
                nameCellMouseMoved(row, m_grid->mapFromGlobal(e->globalPosition()), frame);
        });
        cell = std::move(action);
    } else {
        cell = std::make_unique<QVTableGridCell>();
        // Leaving the name cell for another one closes the delay tip.
        cell->setGridCellMouseMovedBlock([this](qint64, qint64, QMouseEvent*, const QRectF&) {
            // This runs on each mouse move over an ordinary cell, so the check keeps it from
            // closing a tip that was never made or is already hidden.
            if (isTipShown())
                m_tipWindow->close();
        });
    }
    cell->setAlignment(a);
    QFont f = cell->font();
    qv::setFontPixels(f, 12);
    cell->setFont(f);
    column->setDataCell(std::move(cell));
    if (QVNewStockAnalyzerColumns::isSortable(id)) {
        // The grid's "ascending" flag stands for descending: the sort column shows its order,
        // every other column starts descending at its first click.
        const bool isSortColumn = id == m_sortKey;
        // The descriptor and the header flag are opposites for the sort column. With m_sortAsc at
        // DESC the descriptor gets false and the header true; with ASC they get true and false.
        // The other columns get true for both. The second header argument is 0 for the sort column
        // and 1 for the rest.
        column->setSortDescriptor(QVSortDescriptor(id, isSortColumn ? m_sortAsc != u"DESC" : true));
        column->headerCell()->setSortAscending(isSortColumn ? m_sortAsc == u"DESC" : true, isSortColumn ? 0 : 1);
    }
    return column;
}

// The first call makes the grid; each call rebuilds the columns for the current mode, so it can be
// called again whenever the mode, the conditions or the order changes. Column objects from before
// the call are replaced, and with them any drag or width that was not written back to the column
// model.
void QVNewStockAnalyzerListVc::configGridTableView()
{
    if (!m_grid) {
        m_grid = new QVTableGrid(this);
        m_grid->setGeometry(rect());
        m_grid->setDataSource(this);
        m_grid->setDelegate(this);
        m_grid->setScrollViewDelegate(this);
        m_grid->setAllowsMultipleSelection(false);
        m_grid->setAllowHoverState(true);
        m_grid->setHoverStateType(1);
        m_grid->setRowHeight(kRowHeight);
        m_grid->registerForDraggedTypes({QStringLiteral("text/plain")});
        m_grid->columnHeaderView()->setDelegate(this);
        // Connected inside the first-call branch, so later set-ups do not add a second connection
        // and a theme change applies the skin once.
        connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] { applySkin(); });
        applySkin();
    }
    const bool hadContent = !m_arrColumns->empty() || m_data.count() > 0;
    QVNewStockAnalyzerColumns::Columns infos;
    // Any mode but the full list (a stored mode no item knows included) shows the result set,
    // as the mode drop-down does.
    if (m_pickType == 1) {
        // The full list can be asked for before any columns were loaded; they are then fetched
        // here, without filling m_columnInfoMap.
        if (m_columnInfoes.isEmpty())
            m_columnInfoes = columnManager().getColumns();
        infos = m_columnInfoes;
    } else {
        // The result set is worked out afresh from the base columns and the identifiers in
        // m_changedViewIds, so its columns follow the conditions at each set-up.
        infos = QVNewStockAnalyzerColumns::resultSetColumns(m_baseColumnInfoes, m_columnInfoMap, m_changedViewIds);
    }
    auto columns = std::make_shared<QVGridColumnArray>();
    qint64 tag = 0;
    for (const QVNewStockAnalyzerColumns::Column& info : infos) {
        auto c = makeColumn(info);
        // Tags number the columns from 0 in their order at set-up.
        c->setColTag(tag++);
        columns->push_back(std::move(c));
    }
    m_arrColumns = columns;
    // spreadColumns records a base width only for identifiers it does not hold yet. Without this
    // clear, the new columns would be spread from the widths of the columns they replace.
    m_spreadBase.clear();
    m_grid->setGridColumns(m_arrColumns);
    spreadColumns();
    if (hadContent)
        m_grid->reloadData();
    // The menu's items are made from the titles and positions in m_arrColumns, so it is built
    // after the new columns are in place.
    setupMenu();
    m_grid->reloadData();
}

// The grid reorders this same array when the user drags a column, so the identifiers come in the
// order shown, not in that of the column model.
QStringList QVNewStockAnalyzerListVc::columnIdentifiers() const
{
    QStringList ids;
    for (const auto& c : *m_arrColumns)
        ids << c->identifier();
    return ids;
}

QStringList QVNewStockAnalyzerListVc::columnTitles() const
{
    QStringList titles;
    for (const auto& c : *m_arrColumns)
        titles << c->title();
    return titles;
}

// ---------------------------------------------------------------- grid data

qint64 QVNewStockAnalyzerListVc::numberOfRowsInTableGrid(QVTableGrid*)
{
    // The real-time right is asked for at each call, so a change of permission takes effect at the
    // grid's next reload. With no rights callback set it counts as not held.
    return QVNewStockAnalyzerListData::shownRowCount(m_data.count(), realTime());
}

qint64 QVNewStockAnalyzerListVc::numberOfColumnsInTableGrid(QVTableGrid*) { return qint64(m_arrColumns->size()); }

qint64 QVNewStockAnalyzerListVc::numberOfFreezedColumnsInTableGrid(QVTableGrid*)
{
    return QVNewStockAnalyzerColumns::kFrozenColumns;
}

QString QVNewStockAnalyzerListVc::tableGridHeaderStringForColumn(QVTableGrid*, qint64 column)
{
    // The lower bound is tested before the cast: a column of -1 turned into size_t would be a huge
    // index.
    return column >= 0 && column < qint64(m_arrColumns->size()) ? (*m_arrColumns)[size_t(column)]->title() : QString();
}

QColor QVNewStockAnalyzerListVc::tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64 row)
{
    // The shade goes by position, not by record: rows 0, 2 and 4 take one colour and rows 1 and 3
    // the other, so the stripes stay in place when the rows are re-sorted.
    return analyzerListSkin(row % 2 == 1 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
}

// Goes through the same data source method the grid uses, so it also leaves this row's colour and
// marks on the column's data cell. A row or column out of range gives an empty text.
qv::GridText QVNewStockAnalyzerListVc::cellAt(qint64 column, qint64 row)
{
    const QVariant v = tableGridObjectValueForColumn(m_grid, column, row);
    return v.canConvert<qv::GridText>() ? v.value<qv::GridText>() : qv::GridText{};
}

// Returns one cell's text, colour and alignment, and prepares the column's data cell for the row.
// An invalid value is returned when the row has no record or the column is out of range. Highlight
// and watchlist state are checked at each call, so a change shows the next time the cell is asked
// for.
QVariant QVNewStockAnalyzerListVc::tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    const QVNewStockAnalyzerListData::Record r = m_data.row(row);
    if (!r || column < 0 || column >= qint64(m_arrColumns->size()))
        return {};
    const QVGridColumn& c = *(*m_arrColumns)[size_t(column)];
    const QString id = c.identifier();
    qv::GridText text;
    text.text = QVNewStockAnalyzerColumns::cellText(*r, id, row);
    text.color = colorOfTone(QVNewStockAnalyzerColumns::cellTone(*r, id, isHighlighted(*r), inWatchlist(r->securityCode())));
    text.alignment = QVNewStockAnalyzerColumns::alignmentOf(id);
    // One data cell serves all rows of its column, so the marks have to be set for each row asked
    // for; otherwise a row would show those of the row before it. The cast succeeds for the name
    // column and gives null for the plain cells.
    if (auto* action = dynamic_cast<QVTableGridActionCell*>(c.dataCell())) {
        action->setWarningSign(r->warningSign());
        action->setIsRealTime(r->isRealTime());
    }
    if (c.dataCell())
        c.dataCell()->setTextColor(text.color);
    return QVariant::fromValue(text);
}

// ---------------------------------------------------------------- name cell marks and the delay tip

QRectF QVNewStockAnalyzerListVc::warningMarkRect(const QRectF& f)
{
    // A 14 by 14 mark, centred in height and ending 3 short of the right edge. For a frame at x
    // 100, y 48, 90 wide and 24 high it starts at x 173 and y 53 and ends at x 187. Clicks are
    // tested against this same rectangle.
    return QRectF(f.x() + f.width() - 17, f.y() + (f.height() - 14) / 2, 14, 14);
}

// The delay mark takes the warning mark's place when there is no warning and otherwise moves 17 to
// the left. In a frame at x 100 and 90 wide it starts at 173 alone, or at 156 beside a warning,
// which leaves a gap of 3 between the two.
QRectF QVNewStockAnalyzerListVc::delayMarkRect(const QRectF& f, bool warningShown)
{
    return QRectF(f.x() + f.width() - 17 - (warningShown ? 17 : 0), f.y() + (f.height() - 14) / 2, 14, 14);
}

// Answers true when the click fell on a warning mark and was handled. A click elsewhere in the
// cell, or on a row without a warning, gives false and does nothing.
bool QVNewStockAnalyzerListVc::nameCellClicked(qint64 row, const QPointF& point, const QRectF& frame)
{
    const QVNewStockAnalyzerListData::Record r = m_data.row(row);
    if (!r || !r->hasWarning() || !warningMarkRect(frame).contains(point))
        return false;
    handleClickEventsCallBackColIdxRowIdx(row);
    return true;
}

// Shows the tip while the pointer is over the delay mark and closes it once the pointer is
// elsewhere in the name cell. Leaving for another column is handled by the mouse block makeColumn
// gives the plain cells.
void QVNewStockAnalyzerListVc::nameCellMouseMoved(qint64 row, const QPointF& point, const QRectF& frame)
{
    const QVNewStockAnalyzerListData::Record r = m_data.row(row);
    // An empty flag means no delay mark: the row counts as delayed only when a flag is present and
    // differs from 1.
    const bool delayed = r && !r->isRealTime().isEmpty() && r->isRealTime() != u"1";
    const QRectF mark = delayMarkRect(frame, r && r->hasWarning());
    if (delayed && mark.contains(point)) {
        // Moves within the mark arrive one after another; the check keeps the tip from being
        // placed and shown again at each of them.
        if (!isTipShown())
            popTipsWindowWithRect(mark, QVLocalizedString("延时15分钟"));
    } else if (isTipShown()) {
        m_tipWindow->close();
    }
}

// Opens the stock alert window for a row that carries a warning. The row is looked up again here
// because the method can be called without going through nameCellClicked. A missing record, stock
// or service makes it do nothing.
void QVNewStockAnalyzerListVc::handleClickEventsCallBackColIdxRowIdx(qint64 row)
{
    const QVNewStockAnalyzerListData::Record r = m_data.row(row);
    const std::optional<QVStockItem> stock = stockOfRow(row);
    const auto& services = qv::MarketListServices::current();
    if (r && r->hasWarning() && stock && services.showStockWarning)
        services.showStockWarning(stockModelOf(*stock));
}

// Covers both a tip that was not made yet and one that is hidden, so callers may use m_tipWindow
// directly after a true answer.
bool QVNewStockAnalyzerListVc::isTipShown() const { return m_tipWindow && m_tipWindow->isVisible(); }

void QVNewStockAnalyzerListVc::popTipsWindowWithRect(const QRectF& rectInGrid, const QString& tipsMsg)
{
    // The window is made at the first tip and reused afterwards with a new text and place.
    if (!m_tipWindow)
        m_tipWindow = new TipsWindow(QSizeF(20, 20), QString(), true);
    m_tipWindow->setTipText(tipsMsg);
    // The tip's top left hangs 5 points below the mark's bottom left.
    m_tipWindow->setFrameTopLeftPoint(m_grid->mapToGlobal(QPointF(rectInGrid.left(), rectInGrid.bottom() + 5)).toPoint());
    m_tipWindow->showWindow();
}

// ---------------------------------------------------------------- column moves, sizes and the header menu

QVariantList QVNewStockAnalyzerListVc::getColumnInfoesForPreference() const
{
    QVariantList out;
    for (const auto& c : *m_arrColumns)
        out << QVariantMap{{QVTableViewColumnsManager::kIdentifier, c->identifier()},
                           {QVTableViewColumnsManager::kCurrentWidth, savedWidthOf(*c)}};
    return out;
}

// Saving the width on screen would make a column's share of the free width part of its own width,
// and the next spread would start from the enlarged value. A column with no recorded base gives
// its current width.
double QVNewStockAnalyzerListVc::savedWidthOf(const QVGridColumn& column) const
{
    return m_spreadBase.value(column.identifier(), column.currentWidth());
}

// Each call starts from the recorded base widths, not from the current ones, so calling it
// repeatedly does not add one share on top of another. A column with base 80 shown at 95 is worked
// out from 80 again after the list changes size.
void QVNewStockAnalyzerListVc::spreadColumns()
{
    if (!m_grid || m_arrColumns->empty())
        return;
    std::vector<double> base, max;
    for (const auto& c : *m_arrColumns) {
        if (!m_spreadBase.contains(c->identifier()))
            m_spreadBase.insert(c->identifier(), c->currentWidth());
        base.push_back(m_spreadBase.value(c->identifier()));
        // The row numbers keep their narrow column.
        max.push_back(c->identifier() == u"num" ? base.back() : c->maxWidth());
    }
    // The grid's own room: its viewport once laid out, else the whole grid.
    const double room = m_grid->isVisible() ? m_grid->viewport()->width() : m_grid->width();
    const std::vector<double> widths = qv::spreadColumnWidths(base, max, room);
    bool changed = false;
    for (size_t i = 0; i < widths.size(); ++i) {
        QVGridColumn& c = *(*m_arrColumns)[i];
        // Differences up to 0.01 count as rounding, which spares the grid a reload when no width
        // really changes.
        if (std::abs(c.currentWidth() - widths[i]) > 0.01) {
            c.setCurrentWidth(widths[i]);
            changed = true;
        }
    }
    if (changed)
        m_grid->reloadData();
}

// Only the full list keeps its layout; the result set's moves and sizes last until the next set-up.
// The full-list order the header menu swaps in follows the saved layout, so a later swap keeps
// the user's drags and widths instead of writing back the order of load time.
void QVNewStockAnalyzerListVc::saveColumnsIfFullList()
{
    if (m_pickType != 1)
        return;
    columnManager().saveTableColumnsPreferenceWithColumns(getColumnInfoesForPreference());
    QVNewStockAnalyzerColumns::Columns now;
    for (const auto& c : *m_arrColumns) {
        // The entry is copied from the map to keep its other fields, such as the title; just the
        // width is replaced.
        QVNewStockAnalyzerColumns::Column info = m_columnInfoMap.value(c->identifier());
        if (info.isEmpty())
            continue;
        info.insert(QVTableViewColumnsManager::kCurrentWidth, savedWidthOf(*c));
        now << info;
    }
    // The order in memory is replaced only if every entry was found. Were one column of 30 missing
    // from the map, the 29 left would not match the count and the old list would stay, rather than
    // lose a column.
    if (now.size() == m_columnInfoes.size())
        m_columnInfoes = now;
}

// The deferred save is tied to this object, so Qt drops it if the list is destroyed before the
// event loop gets to it.
bool QVNewStockAnalyzerListVc::tableGridMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64)
{
    // The grid moves the shared columns itself once this answers; the save reads them after.
    QMetaObject::invokeMethod(this, [this] { saveColumnsIfFullList(); }, Qt::QueuedConnection);
    return true;
}

void QVNewStockAnalyzerListVc::tableGridResizeColumnWithIndex(QVTableGrid*, qint64)
{
    // The user's widths stand as they show: no share is handed out again until the list resizes.
    for (const auto& c : *m_arrColumns)
        m_spreadBase.insert(c->identifier(), c->currentWidth());
    saveColumnsIfFullList();
}

// Makes one item for each titled column. An item's tag is the column's position when the menu is
// built, and untitled columns still count: if position 0 has no title, the first item carries tag
// 1.
void QVNewStockAnalyzerListVc::setupMenu()
{
    auto* menu = new QMenu(this);
    for (size_t i = 0; i < m_arrColumns->size(); ++i) {
        const QString title = (*m_arrColumns)[i]->title();
        if (title.isEmpty())
            continue;
        QAction* item = menu->addAction(title);
        const qint64 tag = qint64(i);
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { columnMenuItemClick(tag); });
    }
    m_grid->columnHeaderView()->setRightClickMenu(menu);
    // The old menu may be the one whose click led here through columnMenuItemClick, so it is
    // deleted later, after its signal has returned. The header already holds the new menu by then.
    if (m_headerMenu)
        m_headerMenu->deleteLater();
    m_headerMenu = menu;
}

bool QVNewStockAnalyzerListVc::gridHeaderShouldDisplayRightMenu(QVTableGridHeaderView*, qint64 column)
{
    // Kept for columnMenuItemClick, which receives only the chosen item's tag and needs the column
    // the menu was opened on.
    m_rightClickColumnIdx = column;
    return true;
}

void QVNewStockAnalyzerListVc::validateMenuForGridColumn(QMenu* menu, QVGridColumn* column)
{
    if (!menu || menu != m_headerMenu)
        return;
    const QString title = column ? column->title() : QString();
    // The column the menu was opened on cannot be swapped with itself, so its item is greyed. The
    // match is by title. Without a column the title is empty and every item stays enabled, as
    // untitled columns have none.
    for (QAction* item : menu->actions())
        item->setEnabled(item->text() != title);
}

void QVNewStockAnalyzerListVc::columnMenuItemClick(qint64 tag)
{
    exchangeColumnsLocationWithStartIndex(tag, m_rightClickColumnIdx);
}

// Swaps two columns and leaves those between them alone: in A B C D, start 3 and to 1 give A D C
// B. Positions out of range do nothing, among them the -1 that m_rightClickColumnIdx starts with.
void QVNewStockAnalyzerListVc::exchangeColumnsLocationWithStartIndex(qint64 start, qint64 to)
{
    if (start < 0 || to < 0 || start >= qint64(m_arrColumns->size()) || to >= qint64(m_arrColumns->size()) || start == to)
        return;
    // The result set keeps its layout only until the next set-up, as its drags do: the swap
    // changes the columns shown and leaves the account's full-list order alone.
    if (m_pickType != 1) {
        // The grid was given this same array, so swapping here is enough to change what it shows.
        // The column objects move whole and keep their widths; the menu is then rebuilt because
        // its tags are positions.
        std::swap((*m_arrColumns)[size_t(start)], (*m_arrColumns)[size_t(to)]);
        setupMenu();
        m_grid->reloadData();
        return;
    }
    // The full list: the columns shown at the two positions swap in its order, which is kept.
    const QString a = (*m_arrColumns)[size_t(start)]->identifier();
    const QString b = (*m_arrColumns)[size_t(to)]->identifier();
    qsizetype ia = -1, ib = -1;
    for (qsizetype i = 0; i < m_columnInfoes.size(); ++i) {
        const QString id = m_columnInfoes.at(i).value(QVTableViewColumnsManager::kIdentifier).toString();
        if (id == a)
            ia = i;
        if (id == b)
            ib = i;
    }
    if (ia < 0 || ib < 0)
        return;
    // The set-up that follows builds the columns from m_columnInfoes, so the model is changed
    // first. Widths the user set survive the rebuild because saveColumnsIfFullList writes them
    // into the same list.
    m_columnInfoes.swapItemsAt(ia, ib);
    configGridTableView();
    columnManager().saveTableColumnsPreferenceWithColumns(QVTableViewColumnsManager::toVariantList(m_columnInfoes));
}

// ---------------------------------------------------------------- the row menu

void QVNewStockAnalyzerListVc::tableGridDidRightMouseDown(QVTableGrid*, QMouseEvent* event)
{
    if (!event)
        return;
    const qint64 row = m_grid->rowAtPoint(m_grid->mapFromGlobal(event->globalPosition()));
    if (row == QVTableGrid::NotFound || row < 0 || row >= m_data.count())
        return;
    // The menu's actions work on the row in m_selectRow, not on a stock passed to them, so the
    // clicked row becomes the grid's selection before the menu opens.
    m_grid->setSelectedRowIndexes({row});
    const std::optional<QVStockItem> stock = stockOfRow(row);
    if (!stock)
        return;
    // popup returns at once while the menu stays open, so the menu is held as a member and not as
    // a local.
    if (QMenu* menu = setupRightClickMenuWithFlag(inWatchlist(stock->securityCode()), *stock))
        menu->popup(event->globalPosition().toPoint());
}

QMenu* QVNewStockAnalyzerListVc::setupRightClickMenuWithFlag(bool watched, const QVStockItem& stock)
{
    // A new menu is built for each click because its items depend on the stock and on whether it
    // is watched. The one before is deleted later, as it may still be delivering a signal.
    if (m_rightClickMenu)
        m_rightClickMenu->deleteLater();
    m_rightClickMenu = new QMenu(this);
    m_menuStock = stock;
    if (watched)
        connect(m_rightClickMenu->addAction(QVLocalizedString("删除自选")), &QAction::triggered, this,
                [this] { deleteStockClick(); });
    else
        connect(m_rightClickMenu->addAction(QVLocalizedString("添加自选")), &QAction::triggered, this,
                [this] { addOptionalStockClick(); });
    // Indexes take no stock alert.
    if (stock.stockType() != 7 && stock.stockType() != 8)
        connect(m_rightClickMenu->addAction(QVLocalizedString("股票预警")), &QAction::triggered, this,
                [this] { warningItemClick(); });
    connect(m_rightClickMenu->addAction(QVLocalizedString("交易")), &QAction::triggered, this, [this] { tradeClick(); });
    return m_rightClickMenu;
}

// The type tells the group window what to do: the callers pass 0 to add the stock and 1 to delete
// it. The service takes a list, so the single stock is wrapped in one.
void QVNewStockAnalyzerListVc::popOptionalGroupWindowWithStock(const QVStockItem& stock, int type)
{
    const auto& services = qv::MarketListServices::current();
    if (services.popOptionalGroupWindow)
        services.popOptionalGroupWindow({stockModelOf(stock)}, type, nullptr);
}

void QVNewStockAnalyzerListVc::addOptionalStockClick()
{
    if (const auto stock = stockOfRow(m_selectRow))
        popOptionalGroupWindowWithStock(*stock, 0);
}

void QVNewStockAnalyzerListVc::deleteStockClick()
{
    if (const auto stock = stockOfRow(m_selectRow))
        popOptionalGroupWindowWithStock(*stock, 1);
}

void QVNewStockAnalyzerListVc::tradeClick()
{
    const auto stock = stockOfRow(m_selectRow);
    if (!stock)
        return;
    const auto& services = qv::StockDetailServices::current();
    // The trade window takes the stock item itself, while the alert and group windows take the
    // model from stockModelOf.
    if (services.showFastTradeWin)
        services.showFastTradeWin(*stock, 0);
    // Counted once a stock was found, whether or not a trade window service is set.
    QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("analyse_IPOs_trade"));
}

void QVNewStockAnalyzerListVc::warningItemClick()
{
    const auto stock = stockOfRow(m_selectRow);
    const auto& services = qv::MarketListServices::current();
    // Unlike a click on the mark, this does not require an existing warning, so the alert window
    // also opens for a stock that has none yet.
    if (stock && services.showStockWarning)
        services.showStockWarning(stockModelOf(*stock));
}
