/*
 * Builds the rows of the selected watchlist group and keeps their quotes, warning signs and
 * remarks current. A rebuild drops the pushes, takes the group's stocks, redraws the grid, then
 * requests quotes and signs and subscribes the visible rows. Answers and pushes are written into
 * the stock models the rows point to, after which the grid is redrawn where needed. The visible
 * rows come from the grid, so it has to be reloaded before they are asked for. Scrolling suspends
 * pushes and visible-row refreshes until it ends. The map of rows by code outlives a rebuild,
 * while the ordered list is made anew.
 */
#include "watchlist/model/QVListWinModel.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/push/QVMarketPushCommonTool.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/QVMessageFields.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcListWin, "qv.watchlist.listwin")

namespace {
namespace wql = qv::watchlistquotes;

// The cast gives null when the user has no remark cache or one of another type; remarks are then
// left as they are.
QVStockRemarkCache* listWinRemarkCache()
{
    return dynamic_cast<QVStockRemarkCache*>(UserModel::currentUser().stockRemarkCache());
}

void listWinFillRemark(QVStockModel& stock)
{
    if (QVStockRemarkCache* remarks = listWinRemarkCache()) {
        stock.setRemarkName(remarks->stockRemarkName(stock.securityCode()));
        stock.setRemarkNote(remarks->stockRemarkNote(stock.securityCode()));
    }
}
} // namespace

QVListWinModel::QVListWinModel(QObject* parent) : QObject(parent)
{
    m_subcribeManager.setDelegate(this);
    // The group list changed: the window's group tabs choose again and the rows follow.
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    // Both notifications lead to the same reload. These observers live as long as the model, so
    // the group list is followed even while the window is hidden.
    for (const QString& name : {QVOptionalStocksManager::kQuerySuccess, QVOptionalStocksManager::kGroupCountSuccess})
        sockets.addObserver(
            this,
            [this](const QVNotification&) {
                // The view's own reload takes precedence, as it also chooses the tab again;
                // without it the rows are rebuilt here for the group already selected.
                if (m_view.reloadStockList)
                    m_view.reloadStockList();
                else
                    getOptionalStockList();
            },
            name);
}

QVListWinModel::~QVListWinModel()
{
    cancelSubscribePush();
    // The shown observers are included for a window destroyed without having disappeared first;
    // after viewWillDisappear that list is already empty.
    for (quint64 token : std::as_const(m_loadObservers) + m_shownObservers)
        QVNotificationCenter::defaultCenter().removeObserver(token);
    // Removes by owner, which covers the group observers of the constructor as well as the answer
    // handlers added with the requests.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void QVListWinModel::setSelectedGroup(GroupPtr group)
{
    // Another group starts without a selection (-1), while setting the same one keeps the selected
    // row. The comparison has to precede the move below. The rows themselves stay until
    // getOptionalStockList runs.
    if (group != m_selectedGroup)
        m_selectRow = -1;
    m_selectedGroup = std::move(group);
}

// ---------------------------------------------------------------- life cycle

void QVListWinModel::viewDidLoad()
{
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    m_loadObservers << centre.addObserver(this, QVOptionalStocksManager::kAShareRightNotification,
                                          [this](const QVNotification&) { stockWhiteListQueryNotification(); })
                    << centre.addObserver(this, QVStockRemarkCache::KStockRemarkChangedNotification,
                                          [this](const QVNotification& n) {
                                              // Anything but a string turns into an empty code,
                                              // which _stockRemarkNameNotify takes as "all remarks
                                              // changed".
                                              const QVariant object = n.userInfo.value(QStringLiteral("object"));
                                              _stockRemarkNameNotify(object.typeId() == QMetaType::QString
                                                                         ? object.toString()
                                                                         : QString());
                                          });
}

void QVListWinModel::viewWillAppear()
{
    // getOptionalStockList cancels too, but not when no group is selected, so old pushes are
    // dropped here in either case.
    cancelSubscribePush();
    getOptionalStockList();
    if (m_view.setBmpButtonHidden)
        m_view.setBmpButtonHidden(wql::userReadsRealTimeHK());
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    // A second appearance without a disappearance between would otherwise leave two sets of
    // observers, and each notification would be handled twice.
    for (quint64 token : std::as_const(m_shownObservers))
        centre.removeObserver(token);
    m_shownObservers.clear();
    m_shownObservers << centre.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                                           [this](const QVNotification& n) {
                                               hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toInt());
                                           })
                     << centre.addObserver(this, QVBaseMarketListModel::kStockWarningPushNotification,
                                           [this](const QVNotification&) { refreshStockWarningSign(); });
}

void QVListWinModel::viewWillDisappear()
{
    // Quote pushes, permission changes and stock warnings matter only while shown; viewWillAppear
    // rebuilds the rows and so makes up for what was missed.
    cancelSubscribePush();
    for (quint64 token : std::as_const(m_shownObservers))
        QVNotificationCenter::defaultCenter().removeObserver(token);
    m_shownObservers.clear();
}

// ---------------------------------------------------------------- rows and quotes

void QVListWinModel::threeSecondRefreshEvent()
{
    // With rows, a tick renews only quotes and signs and keeps the selection. Without rows it
    // tries to build the list again, so a group that was still empty fills by itself once its
    // stocks are there.
    if (!m_dataArray.isEmpty()) {
        refreshVisibleStocksDetailDataIsNeedForceRefresh(false);
        if (m_view.refreshRealTimeView)
            m_view.refreshRealTimeView(false);
        refreshStockWarningSign();
    } else {
        getOptionalStockList();
    }
    if (m_view.threeSecondRefreshMarqueeData)
        m_view.threeSecondRefreshMarqueeData();
}

void QVListWinModel::getOptionalStockList()
{
    if (!m_selectedGroup)
        return;
    // The subscriptions belong to the old visible rows, so they end before the rows are replaced.
    cancelSubscribePush();
    m_selectedGroup->reloadShowStocks();
    m_dataArray.clear();
    for (const StockPtr& stock : std::as_const(m_selectedGroup->showStockMrr)) {
        if (!stock || stock->securityCode().isEmpty())
            continue;
        // A code seen before gets its old row back, so the row's own state survives reloads and
        // group switches. A code that occurs twice in the group yields the same row at both
        // places.
        Row row = m_stockMap.value(stock->securityCode());
        if (!row) {
            row = std::make_shared<QVMarketListBlinkModel>();
            m_stockMap.insert(stock->securityCode(), row);
        }
        // Bound again even for a reused row, because the group may now hold another model object
        // for the same code.
        row->setStockModel(stock);
        m_dataArray.append(row);
        if (stock->remarkName().isEmpty())
            listWinFillRemark(*stock);
    }
    // Comes before the empty check so that a group without stocks clears the table, and before the
    // subscription below, which asks the grid for its visible rows.
    if (m_grid)
        m_grid->reloadData();
    if (m_dataArray.isEmpty())
        return;
    // Each rebuild that yields rows selects the first one, whatever was selected before.
    m_selectRow = 0;
    if (m_grid)
        m_grid->setSelectedRowIndexes({0});
    refreshGroupAllStocksDetailData();
    refreshStockWarningSign();
    subscribeListData();
}

QList<QVListWinModel::Row> QVListWinModel::getVisibleStocksData() const
{
    if (!m_grid)
        return {};
    // Clipped to the rows held now, so a table still reporting an earlier layout cannot reach past
    // the list.
    const auto range = qv::marketlist::clipVisibleRange(m_grid->rowsInVisibleRect(), m_dataArray.size());
    if (range.isNone() || range.length <= 0)
        return {};
    return m_dataArray.mid(range.location, range.length);
}

QVListWinModel::Stocks QVListWinModel::_getStockModels() const
{
    Stocks out;
    for (const Row& row : m_dataArray)
        if (row)
            out << row->stockModel();
    return out;
}

void QVListWinModel::refreshVisibleStocksDetailDataIsNeedForceRefresh(bool force)
{
    // Applies to forced refreshes too; the end of the scroll requests the visible rows again.
    if (m_isScrolling)
        return;
    Stocks stocks;
    for (const Row& row : getVisibleStocksData()) {
        if (!row)
            continue;
        const StockPtr s = row->stockModel();
        // Missing means that both price and change percentage are empty. Such a stock is asked for
        // even if it does not refresh by itself, until a first quote fills one of them.
        const bool noQuote = s->lastPrice().isEmpty() && s->highAndLowLimited().isEmpty();
        if (KLineCommon::supportAutoRefresh(*s) || force || noQuote)
            stocks << s;
    }
    requestDetailDataWithRequest(stocks, false);
}

void QVListWinModel::refreshGroupAllStocksDetailData()
{
    requestDetailDataWithRequest(_getStockModels(), false);
}

void QVListWinModel::requestDetailDataWithRequest(const Stocks& stocks, bool isRefreshMarquee)
{
    if (stocks.isEmpty())
        return;
    const HqRealTimeQueryDetailRequest request = wql::detailRequest(stocks);
    QString id = CommonTools::generalRequestID(this);
    // The suffix travels with the request id and is how detailListCallBack tells a marquee answer
    // from one for the list.
    if (isRefreshMarquee)
        id += QStringLiteral("__") + kReqIDMarquee;
    // The handler is registered before the request is sent, so even an immediate answer finds it.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                detailListCallBack(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, wql::kDetailRequest));
    wql::send(m_sender, QVSocketManager::Hq, wql::kDetailRequest, request, id);
}

void QVListWinModel::detailListCallBack(const PBResponse& response)
{
    const QString id = QString::fromStdString(response.requestid());
    // The notification name is shared by all requests of this type, so answers to other objects'
    // requests arrive here too and are sorted out by id.
    if (!CommonTools::judgeRequestIDHandleByObject(id, this))
        return;
    if (response.responsecode() != 0) {
        qCInfo(lcListWin).noquote() << QStringLiteral("自选股%1,%2").arg(response.responsecode())
                                                .arg(QString::fromStdString(response.responsemsg()));
        return;
    }
    auto answer = std::make_shared<HqDetailBySecurityCodesResponse>();
    if (!qv::QVAnyPacking::unpack(response.payload(), answer.get()))
        return;
    // An id of the form "x__y" splits into two parts and marks a marquee answer; a plain "x" gives
    // one. This relies on the generated id itself containing no double underscore.
    const bool marquee = id.split(QStringLiteral("__")).size() == 2;
    // Unpacking is done by now; the models are written on the main thread, and the shared pointer
    // keeps the answer alive until then.
    wql::onMainThread(this, [this, marquee, answer = std::shared_ptr<const HqDetailBySecurityCodesResponse>(answer)] {
        if (marquee) {
            for (const auto& vo : answer->data()) {
                const QString code = QString::fromStdString(vo.securitycode());
                if (code.isEmpty())
                    continue;
                for (const StockPtr& m : std::as_const(m_marqueeArr))
                    if (m && m->securityCode() == code) {
                        wql::mergeRecordFields(vo, *m);
                        break;
                    }
            }
            // Only the marquee entry on display is drawn again. The grid is left alone, since this
            // answer went to the marquee's stocks.
            if (m_currentMarModel && m_view.updateMarqueeWithModel)
                m_view.updateMarqueeWithModel(m_currentMarModel);
            return;
        }
        // An empty answer leaves the rows as they are and spares the redraw.
        if (answer->data_size() == 0)
            return;
        // Matched against the group selected now: a late answer after a switch touches only the
        // codes the new group holds.
        for (const auto& vo : answer->data()) {
            const QString code = QString::fromStdString(vo.securitycode());
            const StockPtr m = m_selectedGroup && !code.isEmpty() ? m_selectedGroup->stockMap.value(code) : nullptr;
            if (m)
                wql::mergeDetailRecord(vo, *m);
        }
        if (m_grid) {
            m_grid->reloadData();
            // The selection is set again after the reload from the remembered row; -1 means there
            // is none to restore.
            if (m_selectRow >= 0)
                m_grid->setSelectedRowIndexes({m_selectRow});
        }
    });
}

void QVListWinModel::refreshStockWarningSign()
{
    if (m_dataArray.isEmpty())
        return;
    StockRemindSignGetRequest request;
    // Asks for the whole group, not just the visible rows, so the signs are already there when the
    // user scrolls.
    for (const Row& row : std::as_const(m_dataArray))
        request.add_stockcode(row->stockModel()->securityCode().toStdString());
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                pbSignGetCallback(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, wql::kRemindSignRequest));
    wql::send(m_sender, QVSocketManager::Pt, wql::kRemindSignRequest, request, CommonTools::generalRequestID(this));
}

void QVListWinModel::pbSignGetCallback(const PBResponse& response)
{
    if (!wql::isOwnSuccess(response, this))
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<StockRemindSignMapResponse>(response.payload());
    if (!answer)
        return;
    // Copied into plain strings so that the main-thread step needs nothing of the message.
    QList<QPair<QString, QString>> signs;
    for (const auto& s : answer->stockremindsign())
        signs.append({QString::fromStdString(s.stockcode()), QString::fromStdString(s.sign())});
    wql::onMainThread(this, [this, signs = std::move(signs)] {
        for (const auto& [code, sign] : signs)
            if (const Row row = m_stockMap.value(code))
                row->stockModel()->setWarningSign(sign);
    });
}

void QVListWinModel::BMPRefreshDate()
{
    // Forced, so visible stocks that do not refresh by themselves are requested as well.
    refreshVisibleStocksDetailDataIsNeedForceRefresh(true);
    if (m_view.refreshRealTimeView)
        m_view.refreshRealTimeView(true);
}

// ---------------------------------------------------------------- pushes and scrolling

void QVListWinModel::subscribeListData()
{
    QList<QVMarketSubcribePushManager::Item> stocks;
    // Only rows in sight that support pushes are subscribed, so this has to run again whenever
    // other rows come into view.
    for (const Row& row : getVisibleStocksData())
        if (row && KLineCommon::supportHQPush(*row->stockModel()))
            stocks << row->stockModel();
    m_subcribeManager.subscribeStocksList(stocks);
}

void QVListWinModel::cancelSubscribePush()
{
    m_subcribeManager.cancelCurrentSubscribe();
}

void QVListWinModel::subcribePushCallbackWithNotify(const StatisticsNotify& push)
{
    Q_ASSERT_X(wql::isMainThread(), "subcribePushCallbackWithNotify", "pushes are applied on the main thread");
    const Row row = m_stockMap.value(QString::fromStdString(push.stockcode()));
    // The record carries no change field of its own: its last price decides.
    if (!row || push.lastprice().empty())
        return;
    // The model is updated even during a scroll; only the redraw is held back, so the new price is
    // there when the row is next drawn.
    QVMarketPushCommonTool::parsePushStockInfo(&push, row->stockModel().get());
    if (!m_isScrolling && m_grid)
        m_grid->reloadVisibleLimited();
}

void QVListWinModel::gridTableScrollViewBeginScroll()
{
    // The flag stops refreshes and push redraws, and the subscriptions go because the rows they
    // were made for are moving out of sight.
    m_isScrolling = true;
    cancelSubscribePush();
}

void QVListWinModel::gridTableScrollViewScrollDidEnd()
{
    // Cleared first, because the refresh below returns at once while the flag is set. The rows now
    // in view are subscribed, then their quotes requested to cover the time without pushes.
    m_isScrolling = false;
    subscribeListData();
    refreshVisibleStocksDetailDataIsNeedForceRefresh(false);
}

// ---------------------------------------------------------------- notifications

void QVListWinModel::_stockRemarkNameNotify(const QString& code)
{
    const auto redraw = [this] {
        if (!m_grid)
            return;
        // Read before the reload and put back after it, so a changed remark does not cost the user
        // the selection.
        const QList<qint64> selection = m_grid->selectedRowIndexes();
        m_grid->reloadVisibleLimited();
        m_grid->setSelectedRowIndexes(selection);
    };
    if (!code.isEmpty()) {
        const Row row = m_stockMap.value(code);
        if (!row)
            return;
        // Filled even when the row is not in the list now, since the map also keeps rows of groups
        // shown earlier; the grid is redrawn only if the code is listed.
        listWinFillRemark(*row->stockModel());
        for (const Row& r : std::as_const(m_dataArray))
            if (r->stockModel()->securityCode() == code) {
                redraw();
                break;
            }
        return;
    }
    // No code was given, so the remark of each listed row is read again, followed by a single
    // redraw.
    for (const Row& r : std::as_const(m_dataArray))
        listWinFillRemark(*r->stockModel());
    redraw();
}

void QVListWinModel::hqPermissionSwitch(int mask)
{
    // Only a change of the Hong Kong level affects the button, but any permission change renews
    // subscriptions and rows, as quotes may now come at another level.
    if ((mask & kHKQuoteLevelBit) && m_view.setBmpButtonHidden)
        m_view.setBmpButtonHidden(wql::userReadsRealTimeHK());
    cancelSubscribePush();
    getOptionalStockList();
}

void QVListWinModel::stockWhiteListQueryNotification()
{
    // Only the tabs are rebuilt from here; the rows are not touched directly.
    if (m_view.rebuildGroupTabs)
        m_view.rebuildGroupTabs();
}
