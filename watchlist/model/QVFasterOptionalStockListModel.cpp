// The compact watchlist list's rows and quote refresh: loading the group, the full refresh in
// chunks and the visible-row refresh by request 66, the answers, and the subscriptions' renewal
// around permission changes, the push connection's readiness and resizing.
#include "watchlist/model/QVFasterOptionalStockListModel.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/sort/QVSortMethod.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QPointer>

#include <google/protobuf/arena.h>

#include <algorithm>

namespace {
namespace wq = qv::watchlistquotes;

const QString kFasterHqPushInitSuccess = QStringLiteral("KQVNotificationHqPushInitSuccess");

QVStockRemarkCache* fasterRemarkCache()
{
    return dynamic_cast<QVStockRemarkCache*>(UserModel::currentUser().stockRemarkCache());
}

bool fasterSmartSortOn()
{
    return QVOptionalGroupOperateModel::needSmartSort();
}
} // namespace

QVFasterOptionalStockListModel::QVFasterOptionalStockListModel(QObject* parent) : QObject(parent) {}

// The last removeObserver also drops the detail answers' registration, which removeAllObserver
// leaves in place when the view hides.
QVFasterOptionalStockListModel::~QVFasterOptionalStockListModel()
{
    _cancelAllSubscribe();
    removeAllObserver();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void QVFasterOptionalStockListModel::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

// Both the given clock and the system one are read here, so the refresh schedule can run on a
// supplied time.
QDateTime QVFasterOptionalStockListModel::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

// Only stores the choice; the rows move at the next _sortDataArray. If either text is empty, no
// sorting is done.
void QVFasterOptionalStockListModel::setSort(const QString& key, const QString& asc)
{
    m_sortKey = key;
    m_sortAsc = asc;
}

// ---------------------------------------------------------------- life cycle

void QVFasterOptionalStockListModel::viewDidAppear()
{
    m_visible = true;
    // While the quote connection is not ready the table is drawn at once from what the models
    // hold. m_hqInited, when set, answers in place of the socket manager.
    if (m_grid && !(m_hqInited ? m_hqInited() : QVSocketManager::shareSocketManager().hqInited()))
        m_grid->reloadData();
    // Passing false asks for every visible row, even one that already shows a price and whose
    // market is closed.
    refreshVisibleStocksDetailData(false);
    _subscribeVisibleData();
    setupObserver();
    // The group may have changed while the list was hidden, as its add, delete and query notices
    // are not observed then. The rows are therefore built again on each appearance.
    loadLocalStcokData();
}

void QVFasterOptionalStockListModel::viewDidDisappear()
{
    m_visible = false;
    _cancelAllSubscribe();
    removeAllObserver();
}

void QVFasterOptionalStockListModel::setupObserver()
{
    // Clearing first lets the list appear twice without each notice being handled twice.
    removeAllObserver();
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    // These observers are removed by the tokens collected here, the socket ones below by their
    // names. A new one needs its matching removal in removeAllObserver.
    m_shownObservers << centre.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                                           [this](const QVNotification&) { hqPermissionSwitch(); })
                     << centre.addObserver(this, QVOptUIComponets::kSmartSortChangedNotification,
                                           [this](const QVNotification&) { smartSortStateChanged(); })
                     << centre.addObserver(this, kFasterHqPushInitSuccess,
                                           [this](const QVNotification&) { hqPushInitSuccessNotyEvent(); });
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    sockets.addObserver(this, [this](const QVNotification&) { removeStockList(); },
                        QVOptionalStocksManager::kDeleteStockSuccess);
    sockets.addObserver(this, [this](const QVNotification&) { addStockList(); }, QVOptionalStocksManager::kAddStockSuccess);
    sockets.addObserver(this, [this](const QVNotification&) { queryStocksArray(); }, QVOptionalStocksManager::kQuerySuccess);
}

void QVFasterOptionalStockListModel::removeAllObserver()
{
    for (quint64 token : std::as_const(m_shownObservers))
        QVNotificationCenter::defaultCenter().removeObserver(token);
    m_shownObservers.clear();
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    sockets.removeObserver(this, QVOptionalStocksManager::kDeleteStockSuccess);
    sockets.removeObserver(this, QVOptionalStocksManager::kAddStockSuccess);
    sockets.removeObserver(this, QVOptionalStocksManager::kQuerySuccess);
}

void QVFasterOptionalStockListModel::observeDetailAnswers()
{
    // One registration however many requests are pending; it stays after the view hides so that
    // late answers still reach the shared models.
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, wq::kDetailRequest);
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    centre.removeObserver(this, name);
    centre.addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                detailListCallBack(*r);
        },
        name);
}

// ---------------------------------------------------------------- rows

void QVFasterOptionalStockListModel::loadLocalStcokData()
{
    if (!m_currentGroup)
        return;
    // Subscriptions of the old rows end before the rows are replaced; the call at the end
    // subscribes the new ones.
    _cancelAllSubscribe();
    m_currentGroup->reloadShowStocks();
    m_dataArray.clear();
    // With m_dataArray just emptied this has no rows to sort. Under smart sort it still orders the
    // group's showStockMrr, which the loop below follows. Without smart sort the rows stand in the
    // group's order until the last chunk's answer sorts them.
    _sortDataArray();
    m_visibleArrChanged = true;
    QVStockRemarkCache* remarks = fasterRemarkCache();
    qint64 n = 0;
    for (const StockPtr& stock : std::as_const(m_currentGroup->showStockMrr)) {
        if (!stock || stock->securityCode().isEmpty())
            continue;
        const QString code = stock->securityCode();
        // Row objects are kept by code across loads, so a stock that stays in the group keeps its
        // row and whatever state that holds. Only the stock model and the index are set anew.
        Row row = m_stockMap.value(code);
        if (!row) {
            row = std::make_shared<QVMarketListBlinkModel>();
            if (m_clock)
                row->setClock(m_clock);
            m_stockMap.insert(code, row);
        }
        row->setStockModel(stock);
        m_dataArray.append(row);
        // n counts the rows kept, not the entries read: with a stock, an entry without a code and
        // another stock, the rows get 0 and 1, matching their places in m_dataArray.
        row->setListIdx(n);
        // A remark name already on the stock is left alone; the cache is asked only when there is
        // none.
        if (stock->remarkName().isEmpty() && remarks) {
            stock->setRemarkName(remarks->stockRemarkName(code));
            stock->setRemarkNote(remarks->stockRemarkNote(code));
        }
        ++n;
    }
    reloadTable();
    if (loadDataFinishedBlock)
        loadDataFinishedBlock();
    if (!m_dataArray.isEmpty())
        separateRefreshAllStock();
    refreshVisibleKlineTimeThumbData();
    _subscribeVisibleData();
}

// The selection is put back after each reload from m_selectRowIndexSet. It is kept as row numbers,
// so after a sort it marks the same position rather than the same stock.
void QVFasterOptionalStockListModel::reloadTable()
{
    if (m_grid) {
        m_grid->reloadData();
        if (!m_selectRowIndexSet.isEmpty())
            m_grid->setSelectedRowIndexes(m_selectRowIndexSet);
    }
}

// Restores the rule that a row's list index equals its position in m_dataArray; it has to run
// after each reordering.
void QVFasterOptionalStockListModel::renumber()
{
    for (qint64 i = 0; i < m_dataArray.size(); ++i)
        m_dataArray.at(i)->setListIdx(i);
}

void QVFasterOptionalStockListModel::_sortDataArray()
{
    m_visibleArrChanged = true;
    // Without a key and a direction the order stays as it is, and so do the indexes.
    if (m_sortKey.isEmpty() || m_sortAsc.isEmpty())
        return;
    if (fasterSmartSortOn()) {
        // The group orders its market blocks; the rows follow its shown order.
        if (!m_currentGroup)
            return;
        m_currentGroup->sortWithKey(m_sortKey, m_sortAsc);
        if (m_dataArray.isEmpty())
            return;
        QList<Row> rows;
        // m_stockMap still holds rows of stocks that have left the list, so a row must also be in
        // m_dataArray to be taken. Rows the group does not show drop out here.
        for (const StockPtr& stock : std::as_const(m_currentGroup->showStockMrr))
            if (stock)
                if (const Row row = m_stockMap.value(stock->securityCode()); row && m_dataArray.contains(row))
                    rows << row;
        m_dataArray = rows;
    } else {
        const bool ascending = m_sortAsc == u"ASC";
        // A negative result puts a before b, and the direction is applied inside the comparison.
        // The sort is stable, so rows with equal values keep their order and do not swap places
        // between refreshes.
        std::stable_sort(m_dataArray.begin(), m_dataArray.end(), [&](const Row& a, const Row& b) {
            return QVSortMethod::sortKeyCurrentAscend(m_sortKey, ascending, *a, *b) < 0;
        });
    }
    renumber();
}

// ---------------------------------------------------------------- refresh schedule

void QVFasterOptionalStockListModel::threeSecondRefresh()
{
    // An empty list tries to load its group again on each tick, and loading starts the quote
    // requests itself.
    if (m_dataArray.isEmpty()) {
        loadLocalStcokData();
        return;
    }
    // Without an earlier full refresh the elapsed time counts as kFullRefreshSeconds, so the first
    // tick does a full one. The division drops the part of a second: 2999 ms counts as 2.
    const qint64 t = m_lastReqOrderedDate.isValid() ? m_lastReqOrderedDate.msecsTo(now()) / 1000
                                                    : qint64(kFullRefreshSeconds);
    // The full refresh is tested first, since it also covers the visible rows. It restarts the
    // count, and a visible refresh does not, so visible refreshes cannot put off the next full
    // one.
    if (t >= kFullRefreshSeconds)
        separateRefreshAllStock();
    else if (t >= kVisibleRefreshSeconds)
        refreshVisibleStocksDetailData(true);
}

void QVFasterOptionalStockListModel::BMPManualRefresh()
{
    if (!m_dataArray.isEmpty())
        separateRefreshAllStock();
    else
        reloadOptionData();
}

void QVFasterOptionalStockListModel::separateRefreshAllStock()
{
    if (!m_currentGroup)
        return;
    // The whole group is asked for, not just the rows shown. The chunks are cut from this copy, so
    // a change to the group while they wait does not shift their bounds.
    const Stocks stocks = m_currentGroup->stockArr;
    if (stocks.isEmpty())
        return;
    m_lastReqOrderedDate = now();
    const qsizetype count = stocks.size();
    // Rounds up so that a remainder gets its own chunk. If the chunk size were 100, 250 stocks
    // would give (250 + 99) / 100 = 3 chunks of 100, 100 and 50.
    const qsizetype chunks = (count + kChunkSize - 1) / kChunkSize;
    QPointer<QVFasterOptionalStockListModel> self(this);
    for (qsizetype i = 0; i < chunks; ++i) {
        const Stocks chunk = stocks.mid(i * kChunkSize, kChunkSize);
        const bool last = i == chunks - 1;
        // Chunk i waits i times the spacing, so the first has no delay and the requests do not all
        // go out together. The list may be destroyed in the meantime, hence the guarded pointer.
        wq::schedule(m_scheduler, double(i) * kChunkSpacingSeconds, this, [self, chunk, last] {
            if (!self)
                return;
            QString id = CommonTools::generalRequestID(self.data());
            // Only the final chunk carries kRefreshLast, so one full refresh sorts the rows once
            // instead of after every chunk.
            if (last)
                id += QStringLiteral("__") + kRefreshLast;
            self->refreshDataWithArray(chunk, id, false);
        });
    }
}

void QVFasterOptionalStockListModel::refreshVisibleStocksDetailData(bool isAutoRefresh)
{
    // During a scroll the visible rows keep changing, so nothing is asked for;
    // scrollViewDidEndLiveScroll makes the request afterwards.
    if (m_isScrolling || !m_currentGroup)
        return;
    Stocks stocks;
    for (const Row& row : getVisibleArray())
        if (row)
            stocks << row->stockModel();
    if (!stocks.isEmpty())
        refreshDataWithArray(stocks, CommonTools::generalRequestID(this) + QStringLiteral("__") + kRefreshVisible,
                             isAutoRefresh);
    refreshVisibleKlineTimeThumbData();
}

// Sends one detail request for the stocks worth asking about. With isAutoRefresh false each
// non-null stock is asked for. With it true, a stock showing "12.3" outside trading hours is left
// out, while one without a price is still asked for.
void QVFasterOptionalStockListModel::refreshDataWithArray(const Stocks& stocks, const QString& reqID, bool isAutoRefresh)
{
    if (stocks.isEmpty())
        return;
    Stocks kept;
    kept.reserve(stocks.size());
    for (const StockPtr& s : stocks) {
        if (!s)
            continue;
        // An automatic refresh leaves out a stock that shows a price and would not change.
        const bool skip = isAutoRefresh && !s->lastPrice().isEmpty() &&
                          !(isTradingPeriod(*s) && KLineCommon::supportAutoRefresh(*s));
        if (!skip)
            kept << s;
    }
    // When everything was left out no request is sent and the observer is not touched.
    if (kept.isEmpty())
        return;
    const HqRealTimeQueryDetailRequest request = wq::detailRequest(kept);
    // The observer stands before the request goes out, so a quick answer finds it.
    observeDetailAnswers();
    wq::send(m_sender, QVSocketManager::Hq, wq::kDetailRequest, request, reqID);
}

void QVFasterOptionalStockListModel::detailListCallBack(const PBResponse& response)
{
    if (!wq::isOwnSuccess(response, this))
        return;
    const QString kind = wq::suffixOf(QString::fromStdString(response.requestid()));
    // The answer's thousands of small texts live in one arena: parsed and freed in blocks.
    auto arena = std::make_shared<google::protobuf::Arena>();
    auto* parsed = google::protobuf::Arena::CreateMessage<HqDetailBySecurityCodesResponse>(arena.get());
    if (!qv::QVAnyPacking::unpack(response.payload(), parsed))
        return;
    // Shares ownership of the arena while pointing at the message inside it. The message must not
    // be deleted by itself; it goes with the arena when the last copy, held by the lambda, is
    // released.
    const std::shared_ptr<const HqDetailBySecurityCodesResponse> answer(arena, parsed);
    // The answer is read here (any thread); the shared models are written on the main thread.
    wq::onMainThread(this, [this, kind, answer] {
        if (m_currentGroup) {
            QString code; // one buffer for the codes looked up
            for (const auto& vo : answer->data()) {
                if (vo.securitycode().empty())
                    continue;
                wq::assignUtf8(code, vo.securitycode());
                // Records are merged into the group's shared models, which the rows point to. A
                // code the group no longer has, such as a stock deleted while the request was
                // under way, is skipped.
                if (const StockPtr model = m_currentGroup->getStockitemWithSecuretyCode(code))
                    wq::mergeDetailRecord(vo, *model);
            }
        }
        if (kind == kRefreshLast) {
            // A user's sort can move other rows into view, so subscriptions are dropped before the
            // move and taken again for the rows then visible. Without a sort the order holds and
            // the subscriptions can stay.
            const bool userSort = !m_sortKey.isEmpty() && !m_sortAsc.isEmpty();
            if (userSort)
                _cancelAllSubscribe();
            _sortDataArray();
            reloadTable();
            if (userSort)
                _subscribeVisibleData();
        } else {
            // Other answers update figures in place without sorting, so rows do not jump with each
            // partial refresh.
            reloadTable();
        }
    });
}

// ---------------------------------------------------------------- events

void QVFasterOptionalStockListModel::switchHqLimitEvent()
{
    // Subscriptions made under the old quote level are ended, the quotes of the whole group asked
    // for again, and the visible rows subscribed anew.
    _cancelAllSubscribe();
    separateRefreshAllStock();
    _subscribeVisibleData();
}

void QVFasterOptionalStockListModel::hqPermissionSwitch()
{
    switchHqLimitEvent();
}

void QVFasterOptionalStockListModel::hqPushInitSuccessNotyEvent()
{
    // Subscriptions are taken again on the connection that has just become ready. Cancelling first
    // keeps the old ones from being counted as still active.
    _cancelAllSubscribe();
    _subscribeVisibleData();
}

void QVFasterOptionalStockListModel::clipViewBoundsDidChange()
{
    // The first bounds notice is swallowed, so it starts no renewal.
    if (m_firstNotification) {
        m_firstNotification = false;
        return;
    }
    // A hidden list holds nothing to renew; showing it asks for its rows afresh.
    if (!m_visible && !m_scrollTimer)
        return;
    // The first change of a resize drops the subscriptions and arms the timer; later changes only
    // push its end back. The costly renewal in myBoundsDidEndChanging thus runs once the size has
    // settled.
    if (!m_scrollTimer) {
        _cancelAllSubscribe();
        m_scrollTimer = std::make_unique<DelayTimeModel>();
        if (m_clock)
            m_scrollTimer->setClock(m_clock);
        m_scrollTimer->setBackBlock([this](const std::shared_ptr<void>&) { myBoundsDidEndChanging(); });
        m_scrollTimer->beginDelayAction(kFrameFirstDelaySeconds);
        return;
    }
    // Once the action is no longer pending, further changes must not arm this timer again, since
    // it is about to be released.
    if (m_scrollTimer->isDelaying())
        m_scrollTimer->beginDelayAction(kFrameDebounceSeconds);
}

void QVFasterOptionalStockListModel::myBoundsDidEndChanging()
{
    switchHqLimitEvent();
    if (m_grid && !(m_hqInited ? m_hqInited() : QVSocketManager::shareSocketManager().hqInited()))
        m_grid->reloadData();
    // The timer may be running its own action: it is released on the next turn, disarmed.
    if (m_scrollTimer) {
        m_scrollTimer->cancelDelayAction();
        m_scrollTimer->setBackBlock(nullptr);
        // release empties m_scrollTimer at once, so the next resize starts a new timer, while the
        // object itself lives until the event loop deletes it and can finish its running callback.
        m_scrollTimer.release()->deleteLater();
    }
    _subscribeVisibleData();
}

void QVFasterOptionalStockListModel::removeStockList()
{
    // With no row selected there is no selection to move after a deletion.
    if (m_selectRowIndexSet.isEmpty())
        return;
    const qint64 r = m_selectRowIndexSet.first();
    // Noted now, because the list may have been rebuilt when the delayed step runs. Of five rows
    // with row 4 selected, the step picks row 3 once four are left; with row 2 selected it picks 2
    // again, now the following stock. A list left empty passes -1 to the block.
    const bool wasLast = r == m_dataArray.size() - 1;
    QPointer<QVFasterOptionalStockListModel> self(this);
    wq::schedule(m_scheduler, kRemovalSelectSeconds, this, [self, r, wasLast] {
        if (!self)
            return;
        const qint64 row = wasLast ? self->m_dataArray.size() - 1 : r;
        if (self->changeSelectForRowBlock)
            self->changeSelectForRowBlock(row);
    });
}

void QVFasterOptionalStockListModel::queryStocksArray()
{
    m_delayModelMap.clear();
    reloadOptionData();
}

bool QVFasterOptionalStockListModel::isTradingPeriod(const QVStockModel& stock)
{
    // The grey market check applies to market type 0 only; for other markets the trading time is
    // judged without it.
    const bool preIpo = stock.marketType() == 0 && KLineCommon::isGreyMarketStock(stock.securityCode());
    return KLineCommon::isTradingTime(stock, 301, preIpo);
}

// ---------------------------------------------------------------- scrolling

void QVFasterOptionalStockListModel::scrollViewWillStartLiveScroll()
{
    // The flag holds back visible-row requests while the scroll lasts. Subscriptions are dropped
    // as well, so rows that merely pass by are never subscribed.
    m_isScrolling = true;
    _cancelAllSubscribe();
}

void QVFasterOptionalStockListModel::scrollViewDidEndLiveScroll()
{
    // The flag has to be cleared before the refresh below, which returns at once while it is set.
    // The visible rows are marked as changed before they are subscribed, because the scroll has
    // brought others into view.
    m_isScrolling = false;
    m_visibleArrChanged = true;
    _subscribeVisibleData();
    // An automatic refresh: rows that show a price and would not change are left out.
    refreshVisibleStocksDetailData(true);
}
