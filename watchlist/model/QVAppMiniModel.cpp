/*
 * Keeps the rows of a rotating quote strip, asks for their quotes and merges the answers into
 * them. An event handler first settles m_dataArray, from the watchlist by period or from a picked
 * stock, and then calls a query method. The queries go through requestSimpleDetail with a request
 * id that ends in a kind. pbSimpleDetailListCallBack reads that kind back to choose which view
 * hook hears of the new quotes. Rows must therefore be in place before a query is made, because
 * the queries for several of them return at once on an empty m_dataArray.
 */
#include "watchlist/model/QVAppMiniModel.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QDateTime>
#include <QTime>
#include <QTimeZone>

namespace {
namespace wqm = qv::watchlistquotes;

// Null when the user's cache is missing or of another type, so callers test the result before
// reading remarks.
QVStockRemarkCache* miniRemarkCache()
{
    return dynamic_cast<QVStockRemarkCache*>(UserModel::currentUser().stockRemarkCache());
}

// A missing manager or group reads as an empty watchlist. The entries themselves are shared with
// the group, which is why rowFromEntry makes separate models for the strip.
QVOptionalGroupOperateModel::Stocks miniAllStocks()
{
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    if (!manager || !manager->allGroup())
        return {};
    return manager->allGroup()->stockArr;
}

// Minutes of "HH:mm"; -1 when it does not read.
int miniMinutesOf(const QString& hhmm)
{
    // Text that does not parse gives -1, which judgeTimeByStartAndEnd tests for. "08:00" gives 480
    // and "20:00" gives 1200.
    const QTime t = QTime::fromString(hhmm, QStringLiteral("HH:mm"));
    return t.isValid() ? t.hour() * 60 + t.minute() : -1;
}
} // namespace

QVAppMiniModel::QVAppMiniModel(QObject* parent) : QObject(parent)
{
    // Registered from construction, not from viewDidLoad. An arrival before the window is shown is
    // ignored by watchlistArrived.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification&) { watchlistArrived(); }, QVOptionalStocksManager::kQuerySuccess);
}

QVAppMiniModel::~QVAppMiniModel()
{
    // Zero means viewDidLoad never registered the observer. Both centres hold lambdas that capture
    // this, so the registrations must go before the object does.
    if (m_permissionObserver)
        QVNotificationCenter::defaultCenter().removeObserver(m_permissionObserver);
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

bool QVAppMiniModel::realTimeUser()
{
    return wqm::userReadsRealTimeHK();
}

// ---------------------------------------------------------------- periods

bool QVAppMiniModel::judgeTimeByStartAndEnd(const QString& start, const QString& end, qint64 serverMs)
{
    // Both bounds are excluded and seconds are dropped. For 08:00 to 20:00, serverMs 0 is 08:00 at
    // UTC+8, so now is 480 and the result is false; 08:01 is the first minute inside and 19:59 the
    // last. A range that crosses midnight never matches, since now cannot be above from and below
    // a smaller to.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(serverMs, QTimeZone(8 * 3600));
    const int now = at.time().hour() * 60 + at.time().minute();
    const int from = miniMinutesOf(start);
    const int to = miniMinutesOf(end);
    return from >= 0 && to >= 0 && now > from && now < to;
}

bool QVAppMiniModel::isDayTime() const
{
    qint64 ms = 0;
    if (m_serverTime)
        ms = m_serverTime();
    else
        ms = QVTimestamper::shareTimestamper().currentSysTimestamp().toLongLong();
    return judgeTimeByStartAndEnd(QStringLiteral("08:00"), QStringLiteral("20:00"), ms);
}

QVAppMiniModel::StockPtr QVAppMiniModel::rowFromEntry(const QVStockModel& entry) const
{
    // A new model, so that quotes merged into the strip's rows are not written into the
    // watchlist's own entry. The remarks are copied at this moment; a later change to them shows
    // only when the rows are built again.
    auto row = std::make_shared<QVStockModel>();
    row->setMarketType(entry.marketType());
    row->setStockType(entry.stockType());
    row->initWithCode(entry.securityCode(), entry.name(), entry.dataType());
    if (QVStockRemarkCache* remarks = miniRemarkCache()) {
        row->setRemarkNote(remarks->stockRemarkNote(entry.securityCode()));
        row->setRemarkName(remarks->stockRemarkName(entry.securityCode()));
    }
    return row;
}

QVAppMiniModel::Stocks QVAppMiniModel::getOptionalStock(bool day) const
{
    Stocks dayList, nightList;
    // One pass keeps the watchlist's order within each period. Null entries and market types
    // outside the two tests land in neither list.
    for (const auto& entry : miniAllStocks()) {
        if (!entry)
            continue;
        const qint64 m = entry->marketType();
        if (m == 0 || m == 1 || m == 3)
            dayList << rowFromEntry(*entry);
        else if (m == 2)
            nightList << rowFromEntry(*entry);
    }
    return day ? dayList : nightList;
}

// The rows that follow a picked entry, in watchlist order. With five entries and beginIndex 1 the
// scan starts at 2 and covers entries 2, 3 and 4. A beginIndex of -1, meaning the pick was not
// found, starts at 0 in a non-empty list and so covers it all.
QVAppMiniModel::Stocks QVAppMiniModel::getOptionalStock(bool day, qint64 beginIndex) const
{
    const Stocks all = miniAllStocks();
    const qint64 last = all.size() - 1;
    const qint64 s = beginIndex == last ? 1 : beginIndex + 1;
    Stocks dayList, nightList;
    for (qint64 i = qMax<qint64>(s, 0); i < all.size(); ++i) {
        const auto& entry = all.at(i);
        if (!entry)
            continue;
        const qint64 m = entry->marketType();
        if (m == 0 || m == 1)
            dayList << rowFromEntry(*entry);
        else if (m == 2)
            nightList << rowFromEntry(*entry);
    }
    return day ? dayList : nightList;
}

// Replaces the rows with fresh models that carry no quotes yet, and tells the view nothing.
// Callers follow it with a query, whose answer hands the rows to the view.
void QVAppMiniModel::queryCurrentTime()
{
    m_dataArray = getOptionalStock(isDayTime());
}

// ---------------------------------------------------------------- events

void QVAppMiniModel::viewDidLoad()
{
    // The token guards against a second registration when the view loads again.
    if (!m_permissionObserver)
        m_permissionObserver = QVNotificationCenter::defaultCenter().addObserver(
            this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
                hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toInt());
            });
    queryCurrentTime();
    // A real-time user gets the first three rows now and the rest through the refresh on each
    // slide; another user gets every row at once.
    realTimeUser() ? queryTopThreeStocks() : bmpQueryStockData();
}

void QVAppMiniModel::clickOneOptionalStock(const StockPtr& model)
{
    if (!model)
        return;
    m_haveClickOneStock = true;
    if (QVStockRemarkCache* remarks = miniRemarkCache()) {
        model->setRemarkNote(remarks->stockRemarkNote(model->securityCode()));
        model->setRemarkName(remarks->stockRemarkName(model->securityCode()));
    }
    const Stocks all = miniAllStocks();
    if (all.isEmpty())
        return;
    qint64 i = -1;
    for (qint64 k = 0; k < all.size(); ++k)
        if (all.at(k) && all.at(k)->securityCode() == model->securityCode()) {
            i = k;
            // The current item is the watchlist's own entry, while the rotation below starts with
            // the model passed in. Matching is by code, and the first match wins.
            m_currentItem = all.at(k);
            break;
        }
    const bool day = isDayTime();
    // Two lists are prepared: the rotation that starts at the pick, and the full period list that
    // cycleRefreshCallback puts back when the first has run through. Both use the same day value,
    // so they cannot fall on different sides of a period change.
    m_changedArrM = Stocks{model} + getOptionalStock(day, i);
    m_copiedArrM = getOptionalStock(day);
    m_dataArray = m_changedArrM;
    realTimeUser() ? queryTopThreeStocks() : bmpQueryStockData();
}

void QVAppMiniModel::cycleRefreshCallback()
{
    const qint64 index = m_view.currentIndex ? m_view.currentIndex() : -1;
    // The picked rotation is over once the view stands on its last row: with four rows in
    // m_changedArrM that is index 3. Until then, and when no stock was picked, a slide only
    // refreshes quotes.
    if (m_haveClickOneStock && index == m_changedArrM.size() - 1) {
        if (!m_copiedArrM.isEmpty()) {
            // The flag and both lists are reset together, so this runs once for each pick. The
            // view still holds the old rows here; it gets the new ones when the top-three answer
            // calls reloadDataArrWithDataArr.
            m_dataArray = m_copiedArrM;
            m_changedArrM.clear();
            m_copiedArrM.clear();
            m_haveClickOneStock = false;
            queryTopThreeStocks();
            return;
        }
        refreshOptionalStock();
        return;
    }
    refreshOptionalStock();
}

void QVAppMiniModel::setupTimer()
{
    // The rows are rebuilt even when the timer is paused by hand. The pause only keeps the view's
    // timer from starting.
    queryCurrentTime();
    if (!m_dataArray.isEmpty()) {
        if (!m_pauseTimerManual && m_view.setupTimer)
            m_view.setupTimer();
    } else if (m_view.cleanData) {
        m_view.cleanData();
    }
}

void QVAppMiniModel::watchlistArrived()
{
    // A strip opened before the watchlist came (a slow first answer after login) takes it as it
    // comes; one with rows keeps them until the next opening or period switch.
    if (!m_dataArray.isEmpty() || !m_view.isShown || !m_view.isShown())
        return;
    // setupTimer fills m_dataArray, which askPeriodQuotes needs, so the order matters.
    setupTimer();
    askPeriodQuotes();
}

void QVAppMiniModel::threeSecondsRefresh()
{
    // While the pointer rests on the strip or the timer is paused, the row in view is refreshed by
    // this tick instead of by slides. The pane is refreshed in either case.
    if ((m_view.isHovered && m_view.isHovered()) || m_pauseTimerManual)
        refreshCurrentStock();
    if (m_view.refreshPane)
        m_view.refreshPane();
}

void QVAppMiniModel::queryCurrentTimeAndUpdateData()
{
    if (m_dataArray.isEmpty())
        return;
    const bool day = isDayTime();
    // The period the rows belong to is read from the first row's market type, so no separate flag
    // has to be kept in step with m_dataArray.
    const StockPtr& first = m_dataArray.first();
    const bool firstIsDay = first && (first->marketType() == 0 || first->marketType() == 1);
    if (day == firstIsDay)
        return;
    m_dataArray = getOptionalStock(day);
    if (day) {
        const bool realTime = realTimeUser();
        if (m_view.setRefreshButtonHidden)
            m_view.setRefreshButtonHidden(realTime);
        realTime ? queryTopThreeStocks() : bmpQueryStockData();
    } else {
        // At night the button is hidden and three rows are asked for whatever the user's quote
        // level.
        if (m_view.setRefreshButtonHidden)
            m_view.setRefreshButtonHidden(true);
        queryTopThreeStocks();
    }
}

void QVAppMiniModel::hqPermissionSwitch(int mask)
{
    // Only a change that includes the Hong Kong bit matters here: a mask of 3 passes, a mask of 2
    // does not. The rows are rebuilt, since the new level decides between asking for three rows
    // and for all.
    if (!(mask & kHKQuoteLevelBit))
        return;
    queryCurrentTime();
    askPeriodQuotes();
}

void QVAppMiniModel::askPeriodQuotes()
{
    // By day a user without real-time Hong Kong quotes asks for every row and may refresh by hand.
    const bool delayed = isDayTime() && !realTimeUser();
    if (m_view.setRefreshButtonHidden)
        m_view.setRefreshButtonHidden(!delayed);
    delayed ? bmpQueryStockData() : queryTopThreeStocks();
}

void QVAppMiniModel::bmpRefreshBtnClick()
{
    if (m_dataArray.isEmpty())
        return;
    const bool hovered = m_view.isHovered && m_view.isHovered();
    // A moving strip refreshes all its rows; a held one refreshes only the row the user is looking
    // at.
    if (!m_pauseTimerManual && !hovered)
        refreshOptionalStock();
    else
        bmpQueryCurrentStock();
}

// ---------------------------------------------------------------- requests

QString QVAppMiniModel::requestId(const QString& suffix)
{
    return CommonTools::generalRequestID(this) + QStringLiteral("__") + suffix;
}

void QVAppMiniModel::queryTopThreeStocks()
{
    if (m_dataArray.isEmpty())
        return;
    // mid returns what there is when the list has fewer than three rows.
    requestSimpleDetail(m_dataArray.mid(0, 3), requestId(kTopThree));
}

void QVAppMiniModel::bmpQueryStockData()
{
    if (m_dataArray.isEmpty())
        return;
    requestSimpleDetail(m_dataArray, requestId(kBmp));
}

void QVAppMiniModel::refreshOptionalStock()
{
    if (m_dataArray.isEmpty())
        return;
    Stocks rows;
    for (const StockPtr& s : std::as_const(m_dataArray))
        if (s && KLineCommon::supportAutoRefresh(*s))
            rows << s;
    // Sent even when no row qualifies.
    requestSimpleDetail(rows, requestId(kAll));
}

void QVAppMiniModel::refreshCurrentStock()
{
    const qint64 index = m_view.currentIndex ? m_view.currentIndex() : -1;
    // Without the currentIndex hook the index is -1 and nothing is sent. The upper bound matters
    // because the view may still show a longer, older list.
    if (index < 0 || index >= m_dataArray.size())
        return;
    const StockPtr row = m_dataArray.at(index);
    if (!row || row->dataType().isEmpty() || row->name().isEmpty() || row->securityCode().isEmpty())
        return;
    if (!KLineCommon::supportAutoRefresh(*row))
        return;
    requestSimpleDetail({row}, requestId(kCurrent));
}

// Unlike refreshCurrentStock this does not test supportAutoRefresh, as the user asked for the
// refresh by hand.
void QVAppMiniModel::bmpQueryCurrentStock()
{
    const qint64 index = m_view.currentIndex ? m_view.currentIndex() : -1;
    if (index < 0 || index >= m_dataArray.size())
        return;
    const StockPtr row = m_dataArray.at(index);
    if (!row || row->dataType().isEmpty() || row->name().isEmpty() || row->securityCode().isEmpty())
        return;
    requestSimpleDetail({row}, requestId(kBmpCurrent));
}

QString QVAppMiniModel::assembleStringParam(const Stocks& rows)
{
    const QString text = wqm::codesText(rows);
    // Drops the first and last character of the codes text: ten characters leave the eight in
    // between, and two leave an empty string.
    return text.mid(1, text.size() - 2);
}

void QVAppMiniModel::requestSimpleDetail(const Stocks& rows, const QString& reqId)
{
    HqRealTimeQuerySimplesRequest request;
    const qint64 count = realTimeUser() ? rows.size() : wqm::realTimeCount(rows);
    request.set_securitycodes(wqm::codesText(rows).toStdString());
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    request.set_hkneedrealtimenum(QString::number(count).toStdString());
    request.set_appver("1");
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, wqm::kSimpleRequest);
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    // Removing before adding keeps one registration however many requests are made. It goes by
    // name, so the watchlist observer from the constructor stays, and it is in place before the
    // send so that an early answer is not missed.
    centre.removeObserver(this, name);
    centre.addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                pbSimpleDetailListCallBack(*r);
        },
        name);
    wqm::send(m_sender, QVSocketManager::Hq, wqm::kSimpleRequest, request, reqId);
}

void QVAppMiniModel::pbSimpleDetailListCallBack(const PBResponse& response)
{
    if (!wqm::isOwnSuccess(response, this))
        return;
    // An answer that does not unpack or has no records ends here, and no hook is called.
    const auto answer = qv::QVAnyPacking::unpackAs<HqQuerySimpleBySecurityCodesResponse>(response.payload());
    if (!answer || answer->data_size() == 0)
        return;
    // Read the records here; the row models are written on the main thread only, where the
    // rotating view draws them.
    QList<QVariantMap> records;
    records.reserve(answer->data_size());
    for (const auto& vo : answer->data())
        records << wqm::fieldsOf(vo);
    const QString kind = wqm::suffixOf(QString::fromStdString(response.requestid()));
    // The records and kind are captured by value because the lambda may run after the response is
    // gone. It merges into m_dataArray as it is then, so a record whose stock has left the
    // rotation finds no row and is dropped.
    wqm::onMainThread(this, [this, kind, records = std::move(records)] {
        Q_ASSERT(wqm::isMainThread());
        for (const QVariantMap& record : records) {
            const QString code = record.value(QStringLiteral("securityCode")).toString();
            if (record.value(QStringLiteral("dataType")).toString().isEmpty())
                continue;
            for (const StockPtr& row : std::as_const(m_dataArray))
                if (row && row->securityCode() == code) {
                    KLineCommon::parseStockInfo(record, row.get());
                    break;
                }
        }
        // A first load restarts the rotation. A refresh of all rows only hands over new data, and
        // a single-row refresh also redraws the held row, which no slide would do. A request id
        // with any other ending still updates the rows but calls no hook.
        if (kind == kTopThree || kind == kBmp) {
            if (m_view.reloadDataArrWithDataArr)
                m_view.reloadDataArrWithDataArr(m_dataArray, m_currentItem);
        } else if (kind == kAll) {
            if (m_view.refreshData)
                m_view.refreshData(m_dataArray);
        } else if (kind == kCurrent || kind == kBmpCurrent) {
            if (m_view.refreshData)
                m_view.refreshData(m_dataArray);
            if (m_view.reloadCurrentStockDataWhenMouseHover)
                m_view.reloadCurrentStockDataWhenMouseHover();
        }
    });
}
