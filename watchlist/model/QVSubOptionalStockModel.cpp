/*
 * Builds the rows of the shown watchlist group and keeps their quotes, order, remarks and
 * selection current. getGroupStockList() is the centre: it makes the rows, indexes them by code in
 * dataCache(), subscribes pushes and starts a full refresh in batches. Timer ticks choose between
 * a full refresh and one of the visible rows. The answers meet in pbDetailListCallBack(), where
 * the suffix of the request id decides what is sorted and redrawn; pushes find their row through
 * the same index. viewWillAppear() has to run before viewDidAppearTable(), because pushes are
 * subscribed only while m_inSight is set.
 */
#include "watchlist/model/QVSubOptionalStockModel.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/push/QVMarketPushCommonTool.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/sort/QVSortMethod.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QPointer>

#include <algorithm>

namespace {
namespace wqs = qv::watchlistquotes;

QVStockRemarkCache* subRemarkCache()
{
    // Gives null when the user's cache is missing or of another type, so callers test the result
    // before reading a remark.
    return dynamic_cast<QVStockRemarkCache*>(UserModel::currentUser().stockRemarkCache());
}
} // namespace

QVSubOptionalStockModel::QVSubOptionalStockModel(QObject* parent) : QVBaseMarketListModel(parent) {}

QVSubOptionalStockModel::~QVSubOptionalStockModel()
{
    removeObserver();
    // removeObserver() covers the four watchlist names and the smart-sort token; this call also
    // drops the quote-answer observer added by reqestRefreshStocks(), whose handler captures this.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// ---------------------------------------------------------------- life cycle

void QVSubOptionalStockModel::viewDidLoad()
{
    setIsFirstIn(true);
    setSortKey(QString());
    setSortAsc(QString());
    // The token is not put into m_observers, so removeObserver() leaves this registration in place
    // when the page is hidden.
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVStockRemarkCache::KStockRemarkChangedNotification, [this](const QVNotification& n) {
            const QVariant code = n.userInfo.value(QStringLiteral("object"));
            // Anything but a text becomes an empty code, which stands for all remarks.
            _stockRemarkNameNotify(code.typeId() == QMetaType::QString ? code.toString() : QString());
        });
}

void QVSubOptionalStockModel::_stockRemarkNameNotify(const QString& code)
{
    QVStockRemarkCache* remarks = subRemarkCache();
    // Both texts are overwritten even when there is no cache, so an old remark does not linger on
    // the stock.
    const auto refill = [remarks](QVStockModel& stock) {
        stock.setRemarkName(remarks ? remarks->stockRemarkName(stock.securityCode()) : QString());
        stock.setRemarkNote(remarks ? remarks->stockRemarkNote(stock.securityCode()) : QString());
    };
    if (!code.isEmpty()) {
        // One security's remark saved or deleted: its stock in the shown group takes it.
        const auto group = currentGroup();
        const auto stock = group ? group->getStockitemWithSecuretyCode(code) : nullptr;
        if (!stock || !QVStockItem::isEffective(stock.get()))
            return;
        refill(*stock);
        // The group's stock has taken the remark by now, listed or not; without a row for it there
        // is just nothing to redraw.
        const bool shown = std::any_of(dataArrM().cbegin(), dataArrM().cend(), [&code](const Row& row) {
            return row && row->stockModel() && row->stockModel()->securityCode() == code;
        });
        if (!shown)
            return;
    } else {
        // All remarks read again.
        for (const Row& row : std::as_const(dataArrM()))
            if (row && row->stockModel())
                refill(*row->stockModel());
    }
    redrawVisible();
    applyRecordedSelection();
}

void QVSubOptionalStockModel::viewWillAppear()
{
    // Set before viewDidAppearTable() loads the group: subscribePush() does nothing while this is
    // false.
    m_inSight = true;
    setupObserver();
}

void QVSubOptionalStockModel::viewDidAppearTable()
{
    getGroupStockList();
    subscribePush();
}

void QVSubOptionalStockModel::viewWillDisappear()
{
    // From here on a reload of the hidden page cannot subscribe its rows again, so the cancel
    // below stays in force.
    m_inSight = false;
    removeObserver();
    cancelSubscribePush();
}

void QVSubOptionalStockModel::subscribePush()
{
    if (m_inSight)
        QVBaseMarketListModel::subscribePush();
}

void QVSubOptionalStockModel::setupObserver()
{
    // Dropping the old registrations first keeps a second appearance from doubling them, which
    // would rebuild the list twice for one notification.
    removeObserver();
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    for (const QString& name : {QVOptionalStocksManager::kQuerySuccess, QVOptionalStocksManager::kGroupCountSuccess,
                                QVOptionalStocksManager::kAddStockSuccess, QVOptionalStocksManager::kDeleteStockSuccess})
        sockets.addObserver(this, [this](const QVNotification&) { optionalUpdateNoti(); }, name);
    m_observers << QVNotificationCenter::defaultCenter().addObserver(
        this, QVOptUIComponets::kSmartSortChangedNotification, [this](const QVNotification&) { smartSortStateChanged(); });
}

void QVSubOptionalStockModel::removeObserver()
{
    for (quint64 token : std::as_const(m_observers))
        QVNotificationCenter::defaultCenter().removeObserver(token);
    m_observers.clear();
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    for (const QString& name : {QVOptionalStocksManager::kQuerySuccess, QVOptionalStocksManager::kGroupCountSuccess,
                                QVOptionalStocksManager::kAddStockSuccess, QVOptionalStocksManager::kDeleteStockSuccess})
        sockets.removeObserver(this, name);
}

void QVSubOptionalStockModel::optionalUpdateNoti()
{
    // With no group chosen yet the list falls back to the group of all stocks. If there is no
    // manager either, getGroupStockList() returns without touching the rows.
    if (!currentGroup())
        if (QVOptionalStocksManager* manager = QVOptionalStocksManager::current())
            setCurrentGroup(manager->allGroup());
    getGroupStockList();
}

// ---------------------------------------------------------------- rows

void QVSubOptionalStockModel::getGroupStockList()
{
    const auto group = currentGroup();
    if (!group)
        return;
    // The subscription belongs to the rows about to be replaced; the new visible rows are
    // subscribed near the end, once the list and selection are settled.
    cancelSubscribePush();
    // The stock the selection held: the page hears of the one it holds after the rebuild, when
    // that is another (a group switch keeps the row, not the stock).
    const auto codeOfFirst = [this] {
        const QList<Row>& selected = selectStocksM();
        return !selected.isEmpty() && selected.first() && selected.first()->stockModel()
            ? selected.first()->stockModel()->securityCode()
            : QString();
    };
    // Read before the resort below, which may itself record another selection.
    const QString selectedBefore = codeOfFirst();
    // The order matters: the shown list is reloaded, then smart sort (when a sort is set) reorders
    // that same list, and the loop below makes the rows in its order.
    group->reloadShowStocks();
    resortDataSource();
    dataArrM().clear();
    // Answers and pushes look rows up here by code, so codes of the previous group must not stay
    // behind.
    dataCache().clear();
    QVStockRemarkCache* remarks = subRemarkCache();
    for (const auto& stock : std::as_const(group->showStockMrr)) {
        if (!stock)
            continue;
        const Row row = QVMarketListBlinkModel::modelWithStockModel(stock);
        // Rows take their time from this model's now(), the same source that times the refreshes.
        row->setClock([this] { return now(); });
        dataArrM().append(row);
        dataCache().insert(stock->securityCode(), row);
        // A stock that already carries a remark name is left alone; later changes to it arrive
        // through _stockRemarkNameNotify().
        if (!stock->securityCode().isEmpty() && stock->remarkName().isEmpty() && remarks) {
            stock->setRemarkName(remarks->stockRemarkName(stock->securityCode()));
            stock->setRemarkNote(remarks->stockRemarkNote(stock->securityCode()));
        }
    }
    if (grid())
        grid()->reloadData();
    QList<qint64> recorded = selectedRowIndexes();
    // A stock asked to be selected (the rebuilt page's selection) takes its row once it is listed.
    if (const QString wanted = codeToSelectAtNextAnswer(); !wanted.isEmpty()) {
        for (qint64 i = 0; i < dataArrM().size(); ++i)
            if (dataArrM().at(i) && dataArrM().at(i)->stockModel() && dataArrM().at(i)->stockModel()->securityCode() == wanted) {
                recorded = {i};
                // The request is cleared only once its stock is found; until then it waits for a
                // later rebuild.
                selectCodeAtNextAnswer(QString());
                break;
            }
    }
    // A group switch can leave the recorded row beyond the new list: row 7 with 5 stocks fails 7 <
    // 5, so row 0 is recorded instead.
    if (!recorded.isEmpty() && recorded.first() >= 0 && recorded.first() < dataArrM().size())
        setRecordedSelection(recorded);
    else
        setRecordedSelection({0});
    if (const QString selectedNow = codeOfFirst(); !selectedNow.isEmpty() && selectedNow != selectedBefore)
        _hsTableViewSelectDidEnd();
    subscribePush();
    // Asks for quotes of the whole watchlist, not just of the group on show.
    separateRefreshAllStock(true);
    refreshStockWarningSign();
}

void QVSubOptionalStockModel::applyRecordedSelection()
{
    // Only shows the recorded rows in the grid again, as is done after a reload; the record itself
    // is not changed.
    if (grid())
        grid()->setSelectedRowIndexes(selectedRowIndexes());
}

// ---------------------------------------------------------------- quotes

void QVSubOptionalStockModel::reqestRefreshStocks(const QVOptionalGroupOperateModel::Stocks& stocks, const QString& reqId)
{
    if (stocks.isEmpty())
        return;
    const HqRealTimeQueryDetailRequest request = wqs::detailRequest(stocks);
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, wqs::kDetailRequest);
    // The observer is bound to the request type, not to one request, so a single one serves all
    // batches. Without this removal each new batch would add another and every answer would be
    // handled several times.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, name);
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                pbDetailListCallBack(*r);
        },
        name);
    send(QVSocketManager::Hq, wqs::kDetailRequest, request, reqId);
}

void QVSubOptionalStockModel::separateRefreshAllStock(bool all)
{
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    if (!manager || !manager->allGroup())
        return;
    const QVOptionalGroupOperateModel::Stocks& every = manager->allGroup()->stockArr;
    if (every.isEmpty())
        return;
    QVOptionalGroupOperateModel::Stocks kept;
    kept.reserve(every.size());
    // Without the all flag, stocks that do not support automatic refresh are left out.
    for (const auto& s : every)
        if (s && (all || KLineCommon::supportAutoRefresh(*s)))
            kept << s;
    // Stamped when the batches are planned, not when they are answered, so threeSecondEvent()
    // counts from here and a slow answer does not start another full refresh at the next tick.
    setLastReqOrderedDate(now());
    // Rounds up: 450 stocks give (450 + 199) / 200 = 3 batches of 200, 200 and 50, sent after 0,
    // 0.1 and 0.2 seconds. No stocks give 0 batches and nothing is sent.
    const qsizetype batches = (kept.size() + kBatchSize - 1) / kBatchSize;
    QPointer<QVSubOptionalStockModel> self(this);
    for (qsizetype i = 0; i < batches; ++i) {
        const auto batch = kept.mid(i * kBatchSize, kBatchSize);
        const bool last = i == batches - 1;
        // A scheduler that was set from outside may run the action after this model is gone, hence
        // the guarded pointer.
        wqs::schedule(m_scheduler, double(i) * kBatchSpacingSeconds, this, [self, batch, last] {
            if (self)
                self->refreshDataWithArray(batch, last);
        });
    }
}

void QVSubOptionalStockModel::refreshDataWithArray(const QVOptionalGroupOperateModel::Stocks& stocks, bool isLastSeparate)
{
    // The kind of refresh travels in the request id and is read back from the answer. suffixOf()
    // needs exactly two parts, so a second "__" in the id would leave the kind empty.
    reqestRefreshStocks(stocks, CommonTools::generalRequestID(this) + QStringLiteral("__") +
                                    (isLastSeparate ? kRefSeparateLaste : kRefSeparate));
}

void QVSubOptionalStockModel::refreshVisibleStockDetail(bool all)
{
    if (dataArrM().isEmpty()) {
        requestStockFundationInfoList();
        return;
    }
    // No quotes are asked for while the user scrolls, as the visible rows are still changing; a
    // later tick asks again.
    if (isScrollViewing())
        return;
    QVOptionalGroupOperateModel::Stocks stocks;
    for (const Row& row : getCurrentScreenVisibleDataArr()) {
        if (!row)
            continue;
        const auto s = row->stockModel();
        if (s->securityCode().isEmpty())
            continue;
        // A stock without a last price is asked for even if it does not refresh automatically, so
        // that its row gets a first quote.
        if (KLineCommon::supportAutoRefresh(*s) || all || s->lastPrice().isEmpty())
            stocks << s;
    }
    // If no row qualified the list is empty and reqestRefreshStocks() sends nothing.
    reqestRefreshStocks(stocks, CommonTools::generalRequestID(this) + QStringLiteral("__") + kRefVisible);
}

void QVSubOptionalStockModel::pbDetailListCallBack(const PBResponse& response)
{
    // The notification is shared by everyone who sends this request type, so the request id has to
    // show that the answer is this model's.
    if (!wqs::isOwnSuccess(response, this))
        return;
    auto answer = std::make_shared<HqDetailBySecurityCodesResponse>();
    if (!qv::QVAnyPacking::unpack(response.payload(), answer.get()))
        return;
    const QString kind = wqs::suffixOf(QString::fromStdString(response.requestid()));
    // The work may be queued to the main thread and run after this call has returned, so kind and
    // answer are held by the closure and the response reference is not used inside. The shared
    // stocks may be written only on that thread.
    wqs::onMainThread(this, [this, kind, answer = std::shared_ptr<const HqDetailBySecurityCodesResponse>(answer)] {
        for (const auto& vo : answer->data()) {
            if (vo.securitycode().empty())
                continue;
            // A full refresh covers the whole watchlist, but only stocks of the shown group are
            // indexed; records of the others are passed over.
            const Row row = dataCache().value(QString::fromStdString(vo.securitycode()));
            if (!row)
                continue;
            const auto model = row->stockModel();
            wqs::mergeDetailRecord(vo, *model);
            // A-share quantities come as share counts and are kept in lots of 100, as the market
            // lists keep them (the cells show them under the lot unit).
            QVMarketPushCommonTool::convertAShareVolumesToLots(model.get());
            QVMarketPushCommonTool::adjustStockInfoEntity(model.get());
            QVMarketTool::adjustModelDataWithModel(*model, stockListType());
        }
        // The batches before the last match neither branch: they fill the stocks silently, and the
        // list is sorted and reloaded once, with the last batch.
        if (kind == kRefVisible) {
            handleRefVisible();
        } else if (kind == kRefSeparateLaste) {
            resortDataSource();
            if (grid())
                grid()->reloadData();
            applyRecordedSelection();
            m_hadSeparateRefreshed = true;
        }
    });
}

void QVSubOptionalStockModel::handleRefVisible()
{
    // With no sort set the group's own order stands, so new values need just a redraw.
    if (sortAsc().isEmpty() || sortKey().isEmpty()) {
        redrawVisible();
        return;
    }
    RowRange range = currentScreenVisibleRowRange();
    if (range.isNone())
        return;
    if (range.end() == dataArrM().size())
        range.length -= 1;
    if (range.length <= 0 || range.end() > dataArrM().size() || dataArrM().isEmpty())
        return;
    // Under smart sort the group decides the order, so the visible part cannot be sorted by itself
    // and the whole list goes through resortDataSource().
    if (QVOptionalGroupOperateModel::needSmartSort()) {
        resortDataSource();
        applyRecordedSelection();
        resortDataSource();
        return;
    }
    // Only the rows on screen are ordered among themselves. With location 20 and length 10, rows
    // 20 to 29 are copied, sorted and written back to places 20 to 29; the rest waits for the next
    // full refresh.
    QList<Row> rows = dataArrM().mid(range.location, range.length);
    const bool ascending = sortAsc() == u"ASC";
    const QString key = sortKey();
    // Equal rows must compare false both ways, as std::stable_sort requires; they then keep their
    // order and do not swap places from tick to tick.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return QVSortMethod::sortKeyCurrentAscend(key, ascending, *a, *b) < 0;
    });
    for (qint64 i = 0; i < rows.size(); ++i)
        dataArrM()[range.location + i] = rows.at(i);
    redrawVisible();
}

// ---------------------------------------------------------------- schedule and pushes

void QVSubOptionalStockModel::threeSecondEvent()
{
    if (!dataArrM().isEmpty()) {
        // Whole seconds are compared: with a limit of 12, 11999 ms gives 11 and refreshes the
        // visible rows, 12000 ms starts a full refresh. If none was ever sent, the limit itself is
        // used, so a full one starts at once.
        const qint64 t = lastReqOrderedDate().isValid() ? lastReqOrderedDate().msecsTo(now()) / 1000
                                                        : qint64(kFullListSeconds);
        if (t < kFullListSeconds)
            refreshVisibleStockDetail(false);
        else
            separateRefreshAllStock(false);
    } else {
        // An empty list is built again at each tick until the group has stocks.
        getGroupStockList();
    }
    if (MarketSendDataDelegate* page = delegate())
        page->threeSecondsRefresh();
}

QVSubOptionalStockModel::Row QVSubOptionalStockModel::rowForPush(const std::string& code) const
{
    // Null means that the push is to be ignored: the code has no row here, or its stock is not
    // effective or takes no pushes.
    const Row row = dataCache().value(QString::fromStdString(code));
    if (!row)
        return nullptr;
    const auto stock = row->stockModel();
    if (!QVStockItem::isEffective(stock.get()) || !KLineCommon::supportHQPush(*stock))
        return nullptr;
    return row;
}

void QVSubOptionalStockModel::subcribePushCallbackWithNotify(const StatisticsNotify& push)
{
    const Row row = rowForPush(push.stockcode());
    if (!row)
        return;
    const auto stock = row->stockModel();
    QVMarketPushCommonTool::parsePushStockInfo(&push, stock.get());
    reformatPushedPrices(*stock);
    QVMarketTool::adjustModelDataWithModelPushShortData(*stock, QVariant());
    // A push changes values but moves no row; the order is looked at again when a detail answer
    // arrives.
    redrawVisible();
}

void QVSubOptionalStockModel::subOneLvPushCallBack(const OrderBookNotify& push)
{
    // A row holds one bid and one ask, so deeper levels of the order book are dropped.
    if (qv::textLongLongValue(QString::fromStdString(push.pricelevel())) != 1)
        return;
    const Row row = rowForPush(push.stockcode());
    if (!row)
        return;
    const auto stock = row->stockModel();
    QString quantity = QString::fromStdString(push.quantity());
    // An A-share quantity is pushed in lots, as the rows keep it: taken as its whole number, as
    // the market lists take it.
    if (stock->marketType() == 1 && !quantity.isEmpty())
        quantity = QString::number(qv::textLongLongValue(quantity));
    const QString price = QString::fromStdString(push.price());
    // Any side other than "0" is taken as the ask.
    const bool bid = push.side() == "0";
    // An empty price or quantity leaves the last known one in place.
    if (!price.isEmpty())
        bid ? stock->setBidPrice(price) : stock->setAskPrice(price);
    if (!quantity.isEmpty())
        bid ? stock->setBidVol(quantity) : stock->setAskVol(quantity);
    redrawVisible();
}

void QVSubOptionalStockModel::hqPermissionSwitch(int)
{
    if (grid())
        grid()->reloadData();
    applyRecordedSelection();
    if (updateBottomSwitchView)
        updateBottomSwitchView();
    setHadRefreshed(false);
    cancelSubscribePush();
    // The rebuild also starts a full refresh, and detailRequest() reads the user's permission anew
    // for each request.
    getGroupStockList();
}

void QVSubOptionalStockModel::hqInitSuccess()
{
    // Once the last batch of a full refresh has been answered, a later connection does not ask for
    // everything again.
    if (!m_hadSeparateRefreshed)
        separateRefreshAllStock(true);
}

// ---------------------------------------------------------------- sorting

void QVSubOptionalStockModel::resortDataSource()
{
    // Both texts are needed; recoverSortByDefault() empties them to switch sorting off.
    if (sortKey().isEmpty() || sortAsc().isEmpty())
        return;
    // Sorting changes which rows are visible, so their pushes are cancelled here and subscribed
    // again at the end.
    cancelSubscribePush();
    if (QVOptionalGroupOperateModel::needSmartSort() && currentGroup()) {
        currentGroup()->sortWithKey(sortKey(), sortAsc());
        QList<Row> rows;
        for (const auto& stock : std::as_const(currentGroup()->showStockMrr)) {
            if (!stock)
                continue;
            // Existing rows are reused, not remade: the selection below is found by comparing
            // rows, and a new row for the same stock would not match.
            Row row = dataCache().value(stock->securityCode());
            if (!row) {
                row = QVMarketListBlinkModel::modelWithStockModel(stock);
                dataCache().insert(stock->securityCode(), row);
            }
            rows << row;
        }
        dataArrM() = rows;
    } else {
        const bool ascending = sortAsc() == u"ASC";
        const QString key = sortKey();
        std::stable_sort(dataArrM().begin(), dataArrM().end(), [&](const Row& a, const Row& b) {
            return QVSortMethod::sortKeyCurrentAscend(key, ascending, *a, *b) < 0;
        });
    }
    // The selection stays on the same rows.
    QList<qint64> selection;
    // If the selected row moves from place 3 to place 0, 0 is recorded. Rows no longer listed drop
    // out, and if none is left the first row is selected.
    for (const Row& selected : selectStocksM()) {
        const qsizetype at = dataArrM().indexOf(selected);
        if (at >= 0)
            selection << at;
    }
    std::sort(selection.begin(), selection.end());
    setRecordedSelection(selection.isEmpty() ? QList<qint64>{0} : selection);
    redrawVisible();
    subscribePush();
}

void QVSubOptionalStockModel::recoverSortByDefault()
{
    // Cleared before the rebuild, so that resortDataSource() returns at once and the group's own
    // order is shown.
    setSortKey(QString());
    setSortAsc(QString());
    if (grid())
        grid()->columnsDidChange();
    if (currentGroup())
        currentGroup()->reloadShowStocks();
    getGroupStockList();
}

void QVSubOptionalStockModel::sortDescriptorsDidChange(const QString& key, bool ascendingFlag)
{
    cancelSubscribePush();
    setSortKey(key);
    // The text is the reverse of the flag: true stores "DESC", and the rows are then compared with
    // ascending false.
    setSortAsc(ascendingFlag ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    resortDataSource();
    if (QVOptionalGroupOperateModel::needSmartSort() && currentGroup()) {
        QList<Row> rows;
        for (const auto& stock : std::as_const(currentGroup()->showStockMrr)) {
            if (!stock)
                continue;
            Row row = dataCache().value(stock->securityCode());
            if (!row) {
                row = QVMarketListBlinkModel::modelWithStockModel(stock);
                dataCache().insert(stock->securityCode(), row);
            }
            rows << row;
        }
        dataArrM() = rows;
    }
    if (grid())
        grid()->reloadData();
    subscribePush();
    _sortListDataCollectForKey(key);
}

QString QVSubOptionalStockModel::sortEventKeyForColumn(const QString& identifier)
{
    static const QHash<QString, QString> events{
        {QStringLiteral("highAndLowLimitedWeek"), QStringLiteral("hq_watchlist_1w")},
        {QStringLiteral("highAndLowLimitedMonth"), QStringLiteral("hq_watchlist_1m")},
        {QStringLiteral("highAndLowLimited3Month"), QStringLiteral("hq_watchlist_3m")},
        {QStringLiteral("highAndLowLimited6Month"), QStringLiteral("hq_watchlist_6m")},
        {QStringLiteral("highAndLowLimitedThisYear"), QStringLiteral("hq_watchlist_YTD")},
        {QStringLiteral("highAndLowLimitedYear"), QStringLiteral("hq_watchlist_1y")},
    };
    return events.value(identifier);
}

void QVSubOptionalStockModel::_sortListDataCollectForKey(const QString& identifier)
{
    // Sorting by "highAndLowLimitedWeek" reports "hq_watchlist_1w"; a column outside the table
    // gives an empty key and reports nothing.
    const QString key = sortEventKeyForColumn(identifier);
    if (key.isEmpty())
        return;
    if (m_collect)
        m_collect(key);
    else
        QVZHelper::defaultHelper().dataCollectForKey(key);
}
