/*
 * Shows the screened new stocks in a grid and fills them in two stages. A screening answer brings
 * stock codes, after which figures and warning marks are requested for the rows on screen; each
 * answer is merged into m_data, the grid is reloaded and the selection put back. While the user
 * scrolls, those row requests are held back, and the end of the scroll sends them. Conditions,
 * sort key and direction are kept as members, so a repeated request asks for the same list.
 * Selecting a row passes its stock on to the main window and to the page's callback.
 */
#include "analysis/ipo/analyzer/QVNewStockAnalyzerListVc.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/market/QVBaseMarketListModel.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "proto/ipo.pb.h"
#include "proto/screener.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "models/quote/StockDetailServices.h"
#include "ui/controls/TipsWindow.h"
#include "ui/grid/QVTableGrid.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QMouseEvent>

std::shared_ptr<QVStockModel> QVNewStockAnalyzerListVc::stockModelOf(const QVStockItem& item)
{
    auto m = std::make_shared<QVStockModel>(
        QVStockItem::itemWithCode<QVStockModel>(item.securityCode(), item.identityName(), item.dataType()));
    // itemWithCode() is not given the stock type, so it is copied over separately.
    m->setStockType(item.stockType());
    return m;
}

// NotFound in m_selectRow means that no row has been selected yet. The screening callback tests
// for it to select the first row.
QVNewStockAnalyzerListVc::QVNewStockAnalyzerListVc(QWidget* parent)
    : QWidget(parent), m_arrColumns(std::make_shared<QVGridColumnArray>()), m_selectRow(QVTableGrid::NotFound)
{
    setObjectName(QStringLiteral("QVNewStockAnalyzerListVc"));
    // These checks are held as functions and evaluated when called, so a change of permission,
    // watchlist or trading session counts from the next call without rebuilding the list.
    m_realTime = [] { return UserModel::currentUser().canReadLv2(); };
    m_inWatchlist = [](const QString& code) {
        const QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
        // Without a current watchlist a stock counts as not being in it.
        return watchlist && watchlist->judgeCurrentStockIsExistInOptionalListWithCode(code);
    };
    m_isTrading = [](bool preIpo) { return KLineCommon::isTradingTimeWithMarketType(0, 0, 301, preIpo); };
    // Starting a running QTimer again restarts its interval, so dragging the window edge ends in
    // one refresh after the last step instead of one per step.
    m_grownTimer.setSingleShot(true);
    m_grownTimer.setInterval(kGrownSettleMs);
    connect(&m_grownTimer, &QTimer::timeout, this, [this] {
        refreshVisibleDetailData();
        refreshStockWarningSign();
    });
    initDefaultColumns();
    configGridTableView();
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    centre.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
        hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toInt());
    });
    centre.addObserver(this, QVBaseMarketListModel::kHqInitSuccessNotification,
                       [this](const QVNotification&) { hqInitSuccess(); });
}

QVNewStockAnalyzerListVc::~QVNewStockAnalyzerListVc()
{
    delete m_tipWindow;
    if (m_shareInfo)
        m_shareInfo->setDelegate(nullptr);
    // The grid still exists at this point and may outlive this body, so its pointers back to this
    // object are cleared before they would dangle.
    m_grid->setDataSource(nullptr);
    m_grid->setDelegate(nullptr);
    m_grid->setScrollViewDelegate(nullptr);
}

void QVNewStockAnalyzerListVc::loadList()
{
    // A count of 0 is reported first and stands until the answer brings the real total.
    if (m_filteredFinishedBlock)
        m_filteredFinishedBlock(0);
    requestListData();
}

QVNewStockAnalyzerShareInfo& QVNewStockAnalyzerListVc::shareInfo()
{
    if (!m_shareInfo) {
        m_shareInfo = std::make_unique<QVNewStockAnalyzerShareInfo>();
        m_shareInfo->setDelegate(this);
    }
    return *m_shareInfo;
}

void QVNewStockAnalyzerListVc::setStockItem(const std::optional<QVStockItem>& stock)
{
    // An empty optional clears the highlight. The visible rows are reloaded because
    // isHighlighted() compares each record with this stock.
    m_stockItem = stock;
    if (m_grid)
        m_grid->reloadVisibleGridData();
}

bool QVNewStockAnalyzerListVc::isHighlighted(const QVNewStockModel& record) const
{
    // A record without a code never matches; otherwise a held stock with an empty code would light
    // up each such row.
    return m_stockItem && !record.securityCode().isEmpty() && record.securityCode() == m_stockItem->securityCode();
}

// ---------------------------------------------------------------- requests and answers

void QVNewStockAnalyzerListVc::requestListData()
{
    shareInfo().requestNewStockListDataWithSortKey(m_sortKey, m_sortAsc, m_conditions);
}

void QVNewStockAnalyzerListVc::conditionsChangedWithParams(const QList<PickerConditionParam>& params,
                                                           const QStringList& changedIds)
{
    // The conditions are stored first, since requestListData() reads them from the member, as do
    // later repeats from the tick or a sort click.
    m_conditions = params;
    m_changedViewIds = changedIds;
    configGridTableView();
    requestListData();
}

QVNewStockAnalyzerListData::Range QVNewStockAnalyzerListVc::currentScreenVisibleRowRange() const
{
    // Turns the grid's visible area into a range of rows that are both held and shown. With 20
    // rows shown, a run of 10 from row 15 is cut to 5. A run that starts at row 25 gets length 0
    // instead of a negative one, and the validity is checked again after the cut.
    const qv::GridRowRun run = m_grid->rowsInRect(m_grid->visibleRect());
    if (run.location == QVTableGrid::NotFound)
        return {};
    const qint64 shown = QVNewStockAnalyzerListData::shownRowCount(m_data.count(), realTime());
    QVNewStockAnalyzerListData::Range r = m_data.clippedRange(run.location, run.length);
    if (r.valid() && r.location + r.length > shown)
        r.length = std::max<qint64>(0, shown - r.location);
    return r.valid() ? r : QVNewStockAnalyzerListData::Range{};
}

void QVNewStockAnalyzerListVc::refreshVisibleDetailData()
{
    // Nothing is asked for during a scroll, as the rows on screen keep changing;
    // gridTableScrollViewScrollDidEnd() makes up for it.
    if (m_isScrollViewing || m_data.count() == 0)
        return;
    shareInfo().requestNewStockListDetailDataWithStockCodes(m_data.codesIn(currentScreenVisibleRowRange()));
}

void QVNewStockAnalyzerListVc::refreshStockWarningSign()
{
    if (m_isScrollViewing || m_data.count() == 0)
        return;
    shareInfo().requestStockWarmingWithStockCodes(m_data.codesIn(currentScreenVisibleRowRange()));
}

void QVNewStockAnalyzerListVc::threeSecondRefreshEvent()
{
    // An empty list asks again until a screening with rows arrives; a full one refreshes the
    // rows on screen while Hong Kong trades.
    if (m_data.count() == 0) {
        requestListData();
        return;
    }
    // The function is asked for both values of its flag, and one open session is enough. If no
    // function is set, the rows are not refreshed by the tick.
    if (m_isTrading && (m_isTrading(true) || m_isTrading(false))) {
        refreshVisibleDetailData();
        refreshStockWarningSign();
    }
}

void QVNewStockAnalyzerListVc::hqPermissionSwitch(int mask)
{
    // Only the lowest bit counts: a mask of 3 asks again, a mask of 2 does not. A notification
    // without the value reads as 0 and is ignored.
    if (mask & 1)
        requestListData();
}

void QVNewStockAnalyzerListVc::hqInitSuccess() { requestListData(); }

void QVNewStockAnalyzerListVc::newStockAnalyzerInfoRequestListDataCallBackWithResonse(const NewIpoPickResultResponse* r)
{
    if (!r)
        return;
    QStringList codes;
    for (const std::string& c : r->stocks())
        codes << QString::fromStdString(c);
    m_data.takeScreening(codes, realTime());
    m_grid->reloadData();
    // On an empty result selectWithRow() does nothing and m_selectRow stays NotFound, so the next
    // answer tries again.
    if (m_selectRow == QVTableGrid::NotFound)
        selectWithRow(0);
    // The total comes from the answer's own field, not from the number of codes received, and a
    // negative value is reported as 0.
    if (m_filteredFinishedBlock)
        m_filteredFinishedBlock(std::max(0, r->totalcount()));
    // This follows reloadData() so that the visible range is read from the new rows, which have
    // codes but may lack figures.
    refreshVisibleDetailData();
}

void QVNewStockAnalyzerListVc::newStockAnalyzerInfoRequestListDetailDataCallBackWithResonse(
    const NewIpoPickResultDetailResponse* r)
{
    if (!r)
        return;
    // The order matters: the new figures go in first, the visible rows are sorted by them, and
    // then the grid reloads. The selection is restored last, by row number and not by stock.
    m_data.takeDetails(*r);
    sortVisibleData();
    m_grid->reloadData();
    selectWithRow(m_selectRow);
}

void QVNewStockAnalyzerListVc::stockWarmingCallBackWithResponse(const StockRemindSignMapResponse* r)
{
    if (!r)
        return;
    m_data.takeMarks(*r);
    m_grid->reloadData();
    selectWithRow(m_selectRow);
}

void QVNewStockAnalyzerListVc::sortVisibleData()
{
    if (m_isScrollViewing)
        return;
    // The screening was requested in this same order, so here just the rows on screen are put in
    // order by their fresh figures. Rows outside that range keep their places. During a scroll
    // nothing is sorted, so rows do not jump under the user.
    m_data.sortRange(currentScreenVisibleRowRange(), m_sortKey, m_sortAsc);
}

// ---------------------------------------------------------------- selection and rows

void QVNewStockAnalyzerListVc::selectWithRow(qint64 row)
{
    // The limit is the number of rows the grid shows, which can be smaller than the number held. A
    // row outside it is ignored and the selection stays as it is.
    if (row >= 0 && row < numberOfRowsInTableGrid(m_grid))
        m_grid->setSelectedRowIndexes({row});
}

std::optional<QVStockItem> QVNewStockAnalyzerListVc::stockOfRow(qint64 row) const
{
    const QVNewStockAnalyzerListData::Record r = m_data.row(row);
    if (!r || r->securityCode().isEmpty())
        return std::nullopt;
    // The security master's stock under the row's code: a row selected as the screening answer
    // comes in has no figures yet, its name among them, and the pane it goes to titles its charts
    // with the name. The row's own name stands where the master has none.
    const auto known = QVDataCenter::shareInstance().getStockWithStockCode(r->securityCode(), r->dataType());
    const QString name = known && !known->name().isEmpty() ? known->name() : r->value(QStringLiteral("securityName"));
    QVStockItem item(r->securityCode(), name, r->dataType());
    // The row itself supplies no stock type, so an item unknown to the master keeps its default
    // type.
    if (known)
        item.setStockType(known->stockType());
    return item;
}

void QVNewStockAnalyzerListVc::tableGridDidChangeSelection(const QVNotification&)
{
    const qv::IndexSet& rows = m_grid->selectedRowIndexes();
    if (rows.empty())
        return;
    const qint64 index = *rows.begin();
    // The detail and mark callbacks select the same row again after each reload. Stopping here
    // keeps those from being announced as new selections.
    if (index >= m_data.count() || index == m_selectRow)
        return;
    m_selectRow = index;
    const std::optional<QVStockItem> stock = stockOfRow(index);
    // Every selection names its row to the main window's watchlist hot keys; only another stock
    // becomes the main window's selection and goes to the page.
    const auto& services = qv::MarketListServices::current();
    // The list stays empty when the row yields no stock, so the hot keys are not left with the
    // stock of the row selected before.
    QVariantList items;
    if (stock)
        items << QVariant::fromValue(stockModelOf(*stock));
    if (services.setOptionalGroupInfo)
        services.setOptionalGroupInfo({{QStringLiteral("isOptionMarketType"), false},
                                       {QStringLiteral("isSystemGroup"), true},
                                       {QStringLiteral("selectItems"), items},
                                       {QStringLiteral("groupId"), QString()}});
    if (!stock)
        return;
    // The code is compared, not the row. If a stock moves from row 3 to row 5 and is selected
    // there, the hot keys are told again but the page is not.
    if (!m_selctCode || *m_selctCode != stock->securityCode()) {
        if (services.setCurrentSelectedStockItem)
            services.setCurrentSelectedStockItem(stockModelOf(*stock));
        if (m_selectStockChangedBlock)
            m_selectStockChangedBlock(*stock);
    }
    m_selctCode = stock->securityCode();
}

void QVNewStockAnalyzerListVc::tableGridDidMouseDoubleClick(QVTableGrid*, QMouseEvent* event)
{
    if (!event)
        return;
    // The row under the pointer just decides whether the double click hit a row. The stock that
    // opens is the one of the first selected row.
    const qint64 row = m_grid->rowAtPoint(m_grid->mapFromGlobal(event->globalPosition()));
    if (row == QVTableGrid::NotFound || row < 0 || row >= m_data.count())
        return;
    const qv::IndexSet& rows = m_grid->selectedRowIndexes();
    const std::optional<QVStockItem> stock = rows.empty() ? std::nullopt : stockOfRow(*rows.begin());
    const auto& services = qv::StockDetailServices::current();
    if (stock && services.openStockPage)
        services.openStockPage(*stock);
}

void QVNewStockAnalyzerListVc::gridTableScrollViewBeginScroll(QVTableGrid*, QWidget*) { m_isScrollViewing = true; }

void QVNewStockAnalyzerListVc::gridTableScrollViewScrollDidEnd(QVTableGrid*, QWidget*)
{
    // The flag must be cleared first, because both refresh calls return at once while it is set.
    m_isScrollViewing = false;
    refreshVisibleDetailData();
    refreshStockWarningSign();
}

// ---------------------------------------------------------------- sorting

void QVNewStockAnalyzerListVc::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&,
                                                                 qint64 column)
{
    // The row-number column sorts nothing: its click keeps the order and the arrows.
    if (column < 0 || column >= qint64(m_arrColumns->size()) || !(*m_arrColumns)[size_t(column)]->sortDescriptor()
        || grid->sortDescriptors().isEmpty())
        return;
    const QVSortDescriptor& first = grid->sortDescriptors().first();
    m_sortKey = first.key();
    // The grid's "ascending" flag stands for descending order.
    m_sortAsc = first.ascending() ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // A sort click starts a new screening in the new order, since sorting here covers no more than
    // the visible rows.
    requestListData();
}

void QVNewStockAnalyzerListVc::tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* clicked)
{
    if (!clicked || !clicked->sortDescriptor())
        return;
    for (const auto& c : *m_arrColumns) {
        if (!c->headerCell() || !QVNewStockAnalyzerColumns::isSortable(c->identifier()))
            continue;
        // The clicked column's header takes the direction of its sort descriptor with 0 as second
        // argument. The other sortable headers go back to ascending with 1, so an earlier click
        // leaves no trace on them.
        if (c.get() == clicked)
            c->headerCell()->setSortAscending(c->sortDescriptor()->ascending(), 0);
        else
            c->headerCell()->setSortAscending(true, 1);
    }
    grid->reloadVisibleGridData();
}

// ---------------------------------------------------------------- layout

void QVNewStockAnalyzerListVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() == m_currentSize)
        return;
    // Worked out before m_currentSize is overwritten. Growing from 400 to 600 high can bring rows
    // into view that were never asked for, so the timer starts; shrinking cannot. The first resize
    // has no valid earlier size and does not count as growth.
    const bool taller = height() > m_currentSize.height() && m_currentSize.isValid();
    m_currentSize = size();
    m_grid->setGeometry(rect());
    spreadColumns();
    if (taller && m_data.count() > 0)
        m_grownTimer.start();
}

void QVNewStockAnalyzerListVc::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The tip is a window of its own that this class deletes itself, so it is closed here instead
    // of staying up after the list has gone.
    if (isTipShown())
        m_tipWindow->close();
}
