/*
 * Shows a titled list page around a table grid and serves that grid as data source, delegate and
 * event filter. The concrete list supplies columns, row count, cell texts and the stock of a row
 * through hooks; configTableGrid turns the column descriptions into grid columns, and until it has
 * run the column array is empty. Texts are found by column identifier, not by position, so columns
 * may change places. Row actions look up the stock of their row and pass it to service callbacks
 * that are tested before each call. One tip window and one selected item are shared by the hover,
 * menu and selection code.
 */
#include "analysis/ipo/QVHeaderListBaseVC.h"

#include "analysis/ipo/QVNewStockIPOHeaderCell.h"
#include "analysis/ipo/QVNewstockAnalyzeDelegate.h"
#include "core/base/QVLocalized.h"
#include "core/common/CountString.h"
#include "core/diagnostics/QVZHelper.h"
#include "models/market/QVBaseMarketListModel.h"
#include "proto/ipo.pb.h"
#include "models/quote/StockDetailServices.h"
#include "ui/controls/TipsWindow.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVNewIPOEmptyVc.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVNumberFit.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridActionCell.h"
#include "ui/grid/QVTableGridContentView.h"
#include "ui/grid/QVTableGridCell.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QMenu>

#include <cmath>
#include <QMouseEvent>
#include <QPainter>

namespace {

QColor ipoSkin(const char* name) { return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name)); }

// The new model takes only the code, the identity name and the data type from the item; each call
// makes a separate object.
std::shared_ptr<QVStockModel> stockModelOf(const QVStockItem& item)
{
    return std::make_shared<QVStockModel>(
        QVStockItem::itemWithCode<QVStockModel>(item.securityCode(), item.identityName(), item.dataType()));
}

} // namespace

// The column array is created empty here, not left null, because applySkin walks through it before
// configTableGrid has filled it.
QVHeaderListBaseVC::QVHeaderListBaseVC(QWidget* parent)
    : QWidget(parent), m_title(QVLocalizedString(QStringLiteral("新股资讯"))), m_columns(std::make_shared<QVGridColumnArray>())
{
    m_grid = new QVTableGrid(this);
    m_grid->setAllowsMultipleSelection(false);
    m_grid->setAllowHoverState(true);
    m_grid->setHoverStateType(1);
    m_grid->setRowHeight(kRowHeight);
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);
    m_emptyVc = new QVNewIPOEmptyVc(this);
    // A pointer that leaves the hot spot of the tip shown (into another cell, the header or
    // out of the grid) closes the tip.
    m_grid->contentView()->installEventFilter(this);
    m_grid->columnHeaderView()->installEventFilter(this);
    // The watchlist test is held as a callable. Without a current watchlist manager every code
    // counts as not being in the list.
    m_inWatchlist = [](const QString& code) {
        const QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
        return watchlist && watchlist->judgeCurrentStockIsExistInOptionalListWithCode(code);
    };
    // With this page as the context object, Qt drops the connection when the page is destroyed.
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] { applySkin(); });
    applySkin();
}

QVHeaderListBaseVC::~QVHeaderListBaseVC()
{
    // The tip window is created without a parent, so Qt's parent ownership does not delete it and
    // the page has to.
    delete m_tipWindow;
    // The grid is a child widget, deleted by the QWidget destructor after this body has run.
    // Clearing both links keeps it from calling back into a page that is already partly destroyed.
    m_grid->setDataSource(nullptr);
    m_grid->setDelegate(nullptr);
}

// Grid, header and cells hold colours that were set on them, so each theme change has to set them
// again. The title bar and border read the skin while painting and need only the update at the
// end.
void QVHeaderListBaseVC::applySkin()
{
    m_grid->setHoverColor(ipoSkin("kTheme_grid_bottomline"));
    m_grid->setSelectedColor(ipoSkin("kTheme_grid_selected"));
    m_grid->setBackgroundColor(ipoSkin("kTheme_kmain_bg"));
    m_grid->setGridColor(ipoSkin("kTheme_l_grid"));
    QVTableGridHeaderView* header = m_grid->columnHeaderView();
    header->setArrowColor(ipoSkin("kTheme_btnc_sort"));
    header->setBgColor(ipoSkin("kTheme_kmain_bg2"));
    header->setGridColor(ipoSkin("kTheme_f_main"));
    header->setTextColor(ipoSkin("kTheme_t_secondary"));
    for (const auto& c : *m_columns)
        if (c && c->dataCell())
            c->dataCell()->setTextColor(ipoSkin("kTheme_t_main"));
    m_grid->reloadVisibleGridData();
    update();
}

QColor QVHeaderListBaseVC::colorOfTone(QVIpoTextTone tone)
{
    // Unchanged yields an invalid colour, meaning no colour of its own. Same leaves the switch and
    // shares the stop colour with a value outside the listed tones.
    switch (tone) {
    case QVIpoTextTone::Unchanged:
        return {};
    case QVIpoTextTone::Plain:
        return ipoSkin("kTheme_t_main");
    case QVIpoTextTone::Watchlist:
        return ipoSkin("kTheme_t_self_code");
    case QVIpoTextTone::Effect:
        return ipoSkin("kTheme_Notes_Btn");
    case QVIpoTextTone::Rise:
        return ipoSkin("kTheme_main_rise");
    case QVIpoTextTone::Fall:
        return ipoSkin("kTheme_main_fall");
    case QVIpoTextTone::Same:
        break;
    }
    return ipoSkin("kTheme_main_stop");
}

// Widens columns to the texts they show now and never narrows one. Returns true when at least one
// column grew, in which case the grid has been reloaded already.
bool QVHeaderListBaseVC::fitColumnsToRows()
{
    if (!m_columns)
        return false;
    const int rows = rowCount();
    bool widened = false;
    for (const auto& column : *m_columns) {
        const QString id = column->identifier();
        const auto given = m_givenWidths.constFind(id);
        // Only a column still at the width this class gave it is adjusted; one resized elsewhere
        // keeps its width. With 80 on record, a column at 80.3 is still fitted and one at 95 is
        // skipped, as is a column with no record.
        if (given == m_givenWidths.cend() || std::abs(column->currentWidth() - *given) > 0.5)
            continue;
        // Figures and the short words of a column (an action, a board, a status) are read whole:
        // the column widens to the longest of them, which an English wording may need. Names
        // widen within their own bound below.
        QStringList texts;
        if (id != u"name")
            for (int r = 0; r < rows; ++r)
                if (const QVIpoCellText c = cellText(id, r); c.valid && !c.text.isEmpty())
                    texts << c.text;
        // For the name column the list of texts is still empty here, so its row texts count only
        // through nameColumnFit.
        double fit = std::ceil(qv::textColumnWidth(*column, texts));
        if (id == u"name")
            fit = std::max(fit, nameColumnFit(*column, rows));
        if (!(fit > column->currentWidth()))
            continue;
        // The maximum is raised before the width is set, so the new width is within the column's
        // bounds at that moment.
        if (column->maxWidth() < fit)
            column->setMaxWidth(fit);
        column->setCurrentWidth(fit);
        // The width is read back from the column instead of storing fit. If the column settled on
        // another value, the next run still recognises it as a given width.
        m_givenWidths.insert(id, column->currentWidth());
        widened = true;
    }
    if (widened) {
        // The selection is copied, not referenced, because the reload may change the grid's own
        // set; it is put back afterwards.
        const qv::IndexSet selected = m_grid->selectedRowIndexes();
        m_grid->reloadData();
        m_grid->setSelectedRowIndexes(selected);
    }
    return widened;
}

double QVHeaderListBaseVC::nameColumnFit(QVGridColumn& column, int rows)
{
    // A name cell draws its marks (the grey-market sign, the bell, the delay mark) at its right
    // and the name in what they leave: the column widens by what the longest name lacks there
    // (an English name runs longer than the Chinese ones the widths were set for), up to 260.
    auto* cell = dynamic_cast<QVTableGridActionCell*>(column.dataCell());
    // A column drawn by another kind of cell has no marks to allow for. The 0 makes no demand,
    // since the caller takes the larger of the two fits.
    if (!cell)
        return 0;
    const double width = column.currentWidth();
    const QRectF frame(0, 0, width, m_grid->rowHeight());
    const QFontMetricsF metrics(cell->font());
    double lack = 0;
    for (int r = 0; r < rows; ++r) {
        const QVIpoCellText c = cellText(column.identifier(), r);
        if (!c.valid || c.text.isEmpty())
            continue;
        // One data cell serves all rows of the column, and its marks depend on the row. It must be
        // prepared for this row before its layout is measured, otherwise the room would be that of
        // the row before.
        prepareCell(cell, column.identifier(), r);
        const double room = cell->layoutForFrame(frame, metrics.height()).name.width();
        lack = std::max(lack, metrics.horizontalAdvance(c.text) - room);
    }
    // In a column 120 wide whose marks leave 90, a name of 130 lacks 40 and asks for 160. A name
    // of 300 lacks 210 and would ask for 330, which is cut to 260.
    return lack > 0 ? std::min(260.0, std::ceil(width + lack)) : 0;
}

// Builds the columns in a local array, then replaces the contents of the shared one and hands it
// to the grid. The header menu is made after that, as it reads the titles and tags from the shared
// array.
void QVHeaderListBaseVC::configTableGrid()
{
    QVGridColumnArray columns;
    qint64 tag = 0;
    for (const QVIpoColumnInfo& info : defaultTableColumns()) {
        auto column = std::make_shared<QVGridColumn>(info.identifier);
        // The tag is the column's place at build time and stays with the column when two are
        // swapped, so the header menu can find a column wherever it has moved.
        column->setColTag(tag++);
        column->setTitle(info.title);
        column->setMinWidth(66);
        column->setCurrentWidth(info.width);
        // The record holds what the column reports, not info.width, because fitColumnsToRows
        // compares it with the reported width later. A width changed by the setter would otherwise
        // pass for one resized elsewhere.
        m_givenWidths.insert(info.identifier, column->currentWidth());
        const Qt::Alignment a = QVIpoListColumns::alignmentOf(info);
        column->setHeaderCell(makeHeaderCell(info.identifier));
        column->headerCell()->setAlignment(a);
        // A title is read whole: a column too narrow for it (with the room of its help icon and
        // sort arrow) opens as wide as the title needs.
        const double titled = titleWidth(*column->headerCell(), info.title);
        if (titled > column->currentWidth()) {
            column->setMaxWidth(std::max(column->maxWidth(), titled));
            column->setCurrentWidth(titled);
            // The record has to follow the wider title width too, or fitColumnsToRows would leave
            // this column alone from then on.
            m_givenWidths.insert(info.identifier, column->currentWidth());
        }
        column->setDataCell(makeDataCell(info.identifier));
        column->dataCell()->setAlignment(a);
        column->dataCell()->setTextColor(ipoSkin("kTheme_t_main"));
        QFont font = column->dataCell()->font();
        qv::setFontPixels(font, 12);
        column->dataCell()->setFont(font);
        columns.push_back(std::move(column));
    }
    *m_columns = std::move(columns);
    // The array object stays the same when this runs again; only its contents are replaced.
    m_grid->setGridColumns(m_columns);
    m_grid->columnHeaderView()->setDelegate(this);
    setupTableHeaderMenu();
    m_grid->reloadData();
}

// A title measuring 60 needs 60 + 42 = 102 under a help header and 60 + 24 = 84 under a plain one.
// An empty title asks for no width.
double QVHeaderListBaseVC::titleWidth(const QVTableGridHeaderCell& header, const QString& title)
{
    if (title.isEmpty())
        return 0;
    const double text = QFontMetricsF(header.font()).horizontalAdvance(title);
    // The help header keeps 26 points beside its title and 15 more for a sort arrow; the plain
    // header insets its title by 8 at either side and 7 for the arrow. One more for the rule.
    const double room = dynamic_cast<const QVNewStockIPOHeaderCell*>(&header) ? 26 + 15 + 1 : 16 + 7 + 1;
    return std::ceil(text + room);
}

std::unique_ptr<QVTableGridCell> QVHeaderListBaseVC::makeDataCell(const QString&)
{
    // The plain cell for every identifier. It is not an action cell, so nameColumnFit adds nothing
    // for a name column that uses it.
    return std::make_unique<QVTableGridCell>();
}

std::unique_ptr<QVTableGridHeaderCell> QVHeaderListBaseVC::makeHeaderCell(const QString&)
{
    // With this plain header titleWidth reserves the smaller allowance of 24.
    return std::make_unique<QVTableGridHeaderCell>();
}

// By default a row has no stock, and then the right click, the double click and the row actions
// stop without effect.
std::optional<QVStockItem> QVHeaderListBaseVC::stockItemWithRow(qint64) const { return std::nullopt; }

void QVHeaderListBaseVC::setTitle(const QString& title)
{
    m_title = title;
    update();
}

void QVHeaderListBaseVC::hideEmptyView(bool hide) { m_emptyVc->setVisible(!hide); }

QString QVHeaderListBaseVC::identifierOf(qint64 column) const
{
    // An index out of range or an empty slot gives an empty identifier, which the value lookup
    // takes as no cell.
    if (column < 0 || column >= qint64(m_columns->size()) || !(*m_columns)[size_t(column)])
        return {};
    return (*m_columns)[size_t(column)]->identifier();
}

qint64 QVHeaderListBaseVC::numberOfRowsInTableGrid(QVTableGrid*) { return rowCount(); }

qint64 QVHeaderListBaseVC::numberOfColumnsInTableGrid(QVTableGrid*) { return qint64(m_columns->size()); }

qint64 QVHeaderListBaseVC::numberOfFreezedColumnsInTableGrid(QVTableGrid*) { return frozenColumns(); }

void QVHeaderListBaseVC::tableGridDidMouseClick(QVTableGrid*, QMouseEvent* event)
{
    // The grid tells of a press before it moves the selection: the row is the one under the
    // pointer.
    if (event) {
        const qint64 row = rowOfEvent(event);
        if (row >= 0 && row < rowCount())
            didClickRow(row);
        // With an event the pointer alone decides. A press below the last row ends here and does
        // not fall through to the selection, which still holds the earlier row.
        return;
    }
    // Without an event the first selected row stands in for the clicked one, provided it is still
    // within the row count.
    const qv::IndexSet& rows = m_grid->selectedRowIndexes();
    if (!rows.empty() && *rows.begin() < rowCount())
        didClickRow(*rows.begin());
}

QVariant QVHeaderListBaseVC::tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    if (row < 0 || row >= rowCount())
        return {};
    const QString id = identifierOf(column);
    if (id.isEmpty())
        return {};
    const QVIpoCellText cell = cellText(id, int(row));
    if (!cell.valid)
        return {};
    const QVGridColumn& c = *(*m_columns)[size_t(column)];
    // The column's shared cell is set up for this row before the value is returned, so that marks
    // and text belong to the same row.
    if (c.dataCell())
        prepareCell(c.dataCell(), id, int(row));
    qv::GridText text;
    text.text = cell.text;
    text.color = colorOfTone(cell.tone);
    text.alignment = c.dataCell() ? c.dataCell()->alignment() : Qt::AlignCenter;
    return QVariant::fromValue(text);
}

QString QVHeaderListBaseVC::tableGridHeaderStringForColumn(QVTableGrid*, qint64 column)
{
    if (column < 0 || column >= qint64(m_columns->size()))
        return {};
    return (*m_columns)[size_t(column)]->title();
}

void QVHeaderListBaseVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ipoSkin("kTheme_kmain_bg"));
    const QRect bar(0, 0, width(), kTitleBarHeight);
    p.fillRect(bar, ipoSkin("kTheme_kline_subtitle_bg"));
    QFont f = font();
    qv::setFontPixels(f, 13);
    p.setFont(f);
    p.setPen(ipoSkin("kTheme_t_secondary"));
    p.drawText(bar.adjusted(10, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    p.setPen(ipoSkin("kTheme_f_main"));
    // With a one-pixel pen drawRect covers one pixel more than the given width and height, so the
    // rectangle is reduced by one to keep the right and bottom lines inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void QVHeaderListBaseVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The grid reaches one point over the title bar's bottom edge; the border stays visible.
    m_grid->setGeometry(1, kTitleBarHeight - 1, width() - 2, height() - kTitleBarHeight);
    // Both children end at height - 1 and leave the bottom border free. This one starts a point
    // lower than the grid and is therefore a point shorter.
    m_emptyVc->setGeometry(1, kTitleBarHeight, width() - 2, height() - kTitleBarHeight - 1);
}

qint64 QVHeaderListBaseVC::rowOfEvent(QMouseEvent* event) const
{
    if (!event)
        return QVTableGrid::NotFound;
    // The event may come from a view inside the grid with its own coordinates, so the position
    // goes through the screen to reach the grid's.
    return m_grid->rowAtPoint(m_grid->mapFromGlobal(event->globalPosition()));
}

void QVHeaderListBaseVC::tableGridDidRightMouseDown(QVTableGrid*, QMouseEvent* event)
{
    if (!hasRowMenu())
        return;
    const qint64 row = rowOfEvent(event);
    // The stock is looked up before the row is checked, so stockItemWithRow has to accept any
    // number, including NotFound, and answer with no item.
    const std::optional<QVStockItem> item = stockItemWithRow(row);
    if (row < 0 || row >= rowCount() || !item)
        return;
    m_selItem = item;
    m_grid->setSelectedRowIndexes({row});
    // popup returns at once and the menu stays open after this method has ended, which is why the
    // page keeps it as a member.
    if (QMenu* menu = rightClickMenu(isInWatchlist(item->securityCode()), row))
        menu->popup(event ? event->globalPosition().toPoint() : QCursor::pos());
}

QMenu* QVHeaderListBaseVC::rightClickMenu(bool inWatchlist, qint64 row)
{
    if (!hasRowMenu())
        return nullptr;
    // The menu is made anew for each call, since its entries capture the row and depend on the
    // watchlist state. Deleting the old one also removes the connections of its actions.
    delete m_rightMenu;
    m_rightMenu = new QMenu(this);
    // Stores the row in each entry and connects its action; an entry given no action is shown
    // disabled.
    auto add = [&](const char* title, std::function<void()> action) {
        QAction* item = m_rightMenu->addAction(QVLocalizedString(QString::fromUtf8(title)));
        item->setData(row);
        if (action)
            connect(item, &QAction::triggered, this, std::move(action));
        else
            item->setEnabled(false);
    };
    add("交易", [this, row] { tradeAction(row); });
    // The flag that chose the caption is also captured for the action, so the entry does what it
    // says even if the watchlist changes while the menu is open.
    add(inWatchlist ? "删除自选" : "添加自选", [this, row, inWatchlist] { ZXAction(row, inWatchlist); });
    add("查看报价", [this, row] {
        const auto item = stockItemWithRow(row);
        const auto& services = qv::StockDetailServices::current();
        if (item && services.openStockPage)
            services.openStockPage(*item);
    });
    add("股票预警", [this, row] { earlyWarningAction(row); });
    add("新股分析", [this, row] { newStockAction(row); });
    if (inWatchlist)
        add("复制至其他分组", [this, row] { copyToOtherAction(row); });
    return m_rightMenu;
}

void QVHeaderListBaseVC::tradeAction(qint64 row)
{
    const auto item = stockItemWithRow(row);
    const auto& services = qv::StockDetailServices::current();
    if (!item)
        return;
    if (services.showFastTradeWin)
        services.showFastTradeWin(*item, 0);
    // The event is counted whenever the row has a stock, even if no trade window callback is set.
    QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("analyse_IPOs_trade"));
}

void QVHeaderListBaseVC::ZXAction(qint64 row, bool remove)
{
    const auto item = stockItemWithRow(row);
    const auto& services = qv::MarketListServices::current();
    // The last mode number tells the group window what to do: 1 removes, 0 adds, and
    // copyToOtherAction passes 3 to the same callback.
    if (item && services.popOptionalGroupWindow)
        services.popOptionalGroupWindow({stockModelOf(*item)}, remove ? 1 : 0, nullptr);
}

void QVHeaderListBaseVC::earlyWarningAction(qint64 row)
{
    const auto item = stockItemWithRow(row);
    const auto& services = qv::MarketListServices::current();
    if (item && services.showStockWarning)
        services.showStockWarning(stockModelOf(*item));
}

void QVHeaderListBaseVC::copyToOtherAction(qint64 row)
{
    const auto item = stockItemWithRow(row);
    const auto& services = qv::MarketListServices::current();
    if (item && services.popOptionalGroupWindow)
        services.popOptionalGroupWindow({stockModelOf(*item)}, 3, nullptr);
}

// Creates the request helper on first use and sets its delegate before handing it out, so that the
// answer to the first request already finds this page.
QVNewStockAnalyzerShareInfo& QVHeaderListBaseVC::infoHandle()
{
    if (!m_infoHandle) {
        m_infoHandle = std::make_unique<QVNewStockAnalyzerShareInfo>();
        m_infoHandle->setDelegate(this);
    }
    return *m_infoHandle;
}

void QVHeaderListBaseVC::newStockAction(qint64 row)
{
    const auto item = stockItemWithRow(row);
    if (!item)
        return;
    // The item is stored before the request goes out, because the callback receives only the
    // response and takes the stock from here.
    m_selItem = item;
    infoHandle().requestNewStockParamsWithCode(item->securityCode());
}

void QVHeaderListBaseVC::newStockAnalyzerParamsCallbackWithResponse(const HqQueryIpoAnalyseIndexResponse* response)
{
    // Without a response or a delegate there is nowhere to jump, and the answer is dropped.
    if (!response || !m_delegate)
        return;
    m_delegate->jumpToNewStockWithStock(m_selItem, QVNewStockAnalyzerShareInfo::convertParamsWithResp(*response));
}

QPoint QVHeaderListBaseVC::tipTopLeftForRect(const QRectF& r) const
{
    // The tip opens 10 points under the cell, flush with its left edge: a cell with left 100 and
    // bottom 60 gives (100, 70) in the grid, which is then mapped to the screen.
    return m_grid->mapToGlobal(QPointF(r.left(), r.bottom() + 10)).toPoint();
}

void QVHeaderListBaseVC::popWindowWithRect(const QRectF& rectInGrid, bool show, const QSizeF& tipSize, const QString& text)
{
    if (!show) {
        if (m_tipWindow)
            m_tipWindow->close();
        return;
    }
    // Kept in grid coordinates; eventFilter maps the pointer into the same system before testing
    // it.
    m_tipHotRect = rectInGrid;
    if (!m_tipWindow)
        m_tipWindow = new TipsWindow(tipSize, text);
    // Size and text are set again even for a window just made, since the one window is reused for
    // later tips with other texts.
    m_tipWindow->resize(tipSize.toSize());
    m_tipWindow->setTipViewSize(tipSize);
    m_tipWindow->setTipText(text);
    m_tipWindow->setFrameTopLeftPoint(tipTopLeftForRect(rectInGrid));
    m_tipWindow->showWindow();
}

void QVHeaderListBaseVC::openWebInCommonWebWin(const QString& address, const QString& title)
{
    const auto& services = qv::StockDetailServices::current();
    if (!address.isEmpty() && services.showNewsWebWin)
        services.showNewsWebWin(address, title);
}

void QVHeaderListBaseVC::tableGridDidMouseDoubleClick(QVTableGrid*, QMouseEvent* event)
{
    if (!hasRowMenu())
        return;
    // A double click outside the rows looks up NotFound and does nothing when that gives no item.
    const auto item = stockItemWithRow(rowOfEvent(event));
    const auto& services = qv::StockDetailServices::current();
    if (item && services.openStockPage)
        services.openStockPage(*item);
}

bool QVHeaderListBaseVC::eventFilter(QObject* watched, QEvent* event)
{
    const bool move = event->type() == QEvent::MouseMove;
    // Leaving the view always closes a visible tip, while a move closes it only outside the hot
    // rectangle. The event itself is not consumed and still reaches the view.
    if ((move || event->type() == QEvent::Leave) && m_tipWindow && m_tipWindow->isVisible()) {
        bool inside = false;
        // The position is relative to the watched view, either the header or the content, and so
        // has to be mapped to the grid first.
        if (move)
            if (auto* view = qobject_cast<QWidget*>(watched))
                inside = m_tipHotRect.contains(view->mapTo(m_grid, static_cast<QMouseEvent*>(event)->position()));
        if (!inside)
            m_tipWindow->close();
    }
    return QWidget::eventFilter(watched, event);
}

void QVHeaderListBaseVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The tip is a top-level window and would stay on screen after the page is hidden.
    if (m_tipWindow && m_tipWindow->isVisible())
        m_tipWindow->close();
}

bool QVHeaderListBaseVC::updateHoverTip(const QRectF& hot, const QPointF& point, const QString& text, const QSizeF& tipSize)
{
    // An empty text counts as no tip, so a call with one closes whatever tip is open.
    const bool show = !text.isEmpty() && hot.contains(point);
    popWindowWithRect(hot, show, tipSize, text);
    return show;
}

QSizeF QVHeaderListBaseVC::headerTipSize(const QString& text, double height)
{
    // The text's width + 5, and never less than the tip window needs to keep the text on one
    // line beside its insets (the window would otherwise wrap the last word under the rest).
    const double measured = qv::CountString::widthWithTextFontSizeMaxHeight(text, 11.5, height) + 5;
    const double oneLine = std::ceil(QFontMetricsF(TipsWindow::tipFont()).horizontalAdvance(text)) + 8;
    // If the text measures 120 both ways, the two candidates are 125 and 128, and the tip becomes
    // 128 wide.
    return QSizeF(std::max(measured, oneLine), height);
}

void QVHeaderListBaseVC::sendStockToMainWindow(const QVStockItem& item)
{
    const auto& services = qv::MarketListServices::current();
    // One model object serves both calls below, so the group's selected entry and the current
    // stock are the same object. The group is set first, then the stock.
    const std::shared_ptr<QVStockModel> stock = stockModelOf(item);
    if (services.setOptionalGroupInfo)
        services.setOptionalGroupInfo({{QStringLiteral("isOptionMarketType"), false},
                                       {QStringLiteral("isSystemGroup"), true},
                                       {QStringLiteral("selectItems"), QVariantList{QVariant::fromValue(stock)}},
                                       {QStringLiteral("groupId"), QString()}});
    if (services.setCurrentSelectedStockItem)
        services.setCurrentSelectedStockItem(stock);
}

void QVHeaderListBaseVC::selectStock(const QVStockItem& item)
{
    // The selection is stored before the callbacks run, so code they reach already sees the new
    // item.
    m_selItem = item;
    sendStockToMainWindow(item);
    callSelectBlock(item);
}

// Lists the columns in their present order. Each entry carries its column's tag, since the
// position may change after the menu is made.
void QVHeaderListBaseVC::setupTableHeaderMenu()
{
    QMenu* menu = new QMenu(this);
    for (const auto& c : *m_columns) {
        QAction* item = menu->addAction(c->title());
        const qint64 tag = c->colTag();
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { headerMenuClick(tag); });
    }
    // The header gets the new menu before the old one is released. The old one goes through
    // deleteLater because this method also runs during a right click, when it may still be in use.
    m_grid->columnHeaderView()->setRightClickMenu(menu);
    if (m_headerMenu)
        m_headerMenu->deleteLater();
    m_headerMenu = menu;
}

bool QVHeaderListBaseVC::gridHeaderShouldDisplayRightMenu(QVTableGridHeaderView*, qint64)
{
    // Rebuilt at each right click, so that the entries follow the order left by earlier swaps.
    setupTableHeaderMenu();
    return true;
}

void QVHeaderListBaseVC::validateMenuForGridColumn(QMenu* menu, QVGridColumn* column)
{
    // Remembers the clicked column for headerMenuClick. Tags start at 0, so -1 matches no column
    // and a later choice has no effect.
    m_rightClickTag = column ? column->colTag() : -1;
    if (menu != m_headerMenu || !menu)
        return;
    // The clicked column's own entry is disabled, as swapping it with itself would change nothing.
    for (QAction* item : menu->actions())
        item->setEnabled(item->data().toLongLong() != m_rightClickTag);
}

// Swaps the chosen column with the right-clicked one. From the order 0, 1, 2, 3, a right click on
// 1 and the choice of 3 give 0, 3, 2, 1.
void QVHeaderListBaseVC::headerMenuClick(qint64 tag)
{
    qint64 chosen = -1, clicked = -1;
    for (size_t i = 0; i < m_columns->size(); ++i) {
        if ((*m_columns)[i]->colTag() == tag)
            chosen = qint64(i);
        if ((*m_columns)[i]->colTag() == m_rightClickTag)
            clicked = qint64(i);
    }
    if (chosen < 0 || clicked < 0)
        return;
    // Whole columns change places, taking tag, width and cells with them. The given widths are
    // stored by identifier and stay correct.
    std::swap((*m_columns)[size_t(chosen)], (*m_columns)[size_t(clicked)]);
    m_grid->reloadData();
}
