/*
 * Keeps the deal statistics of one security up to date while its host refreshes. A refresh decides
 * whether a request is due, the channel functions send it and unpack the answer, and takeAnswer
 * replaces the rows and calls changed. The date of the last request and the awaiting counter, both
 * set when a request goes out, hold back further ones. Market and permission notifications bypass
 * that limit and request directly.
 */
#include "quote/model/DealsStatisticsFeed.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/session/QVMarketPermission.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "quote/model/DealsStatisticsChannel.h"
#include "quote/model/PerTradeRules.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDealsStatistics, "qv.quote.dealstatistics")

namespace {
constexpr qint64 kMinSeconds = 5;
constexpr int kRefreshesAwaited = 4;
} // namespace

DealsStatisticsFeed::DealsStatisticsFeed(QObject* parent) : QObject(parent) {}

DealsStatisticsFeed::~DealsStatisticsFeed()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QDateTime DealsStatisticsFeed::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

QString DealsStatisticsFeed::requestIdPrefix() const
{
    return CommonTools::generalRequestID(this);
}

void DealsStatisticsFeed::reqTradeStatics(const QVStockItem& item, int showDataRow)
{
    m_showDataRow = showDataRow;
    bool force = false;
    // Securities are told apart by code alone; the same code keeps the stored item, its rows and
    // its request date.
    if (!m_item || item.securityCode() != m_item->securityCode()) {
        // Runs while m_item is still the old security, so a changed handler called from here sees
        // that item with empty rows.
        clearData();
        m_item = QVStockItem::itemWithItem(item);
        m_lastReqDate.reset();
        force = true;
    }
    refreshTradeStatics(force);
}

void DealsStatisticsFeed::refreshTradeStatics(bool force)
{
    if (!m_item)
        return;
    // A list without rows (none asked yet, or an empty answer) is asked at every refresh of the
    // tick list; one with rows at most every 5 whole seconds, while its quotes refresh by themselves.
    // A request still on its way is awaited (asking again cannot bring its answer sooner, and on a
    // slow server every refresh asked again): after kRefreshesAwaited refreshes it counts as lost.
    if (force || !m_lastReqDate || m_rows.isEmpty()) {
        // The counter moves only for unforced refreshes during a wait. After a request, refreshes
        // one to three return here; the fourth makes 4 < 4 false and sends again, which resets the
        // counter.
        if (!force && m_awaiting && ++m_refreshesAwaiting < kRefreshesAwaited)
            return;
        requestTradeStaticsData();
        return;
    }
    // The division drops the remainder, so 4999 ms counts as 4 seconds and is refused, while 5000
    // ms passes.
    const qint64 elapsed = m_lastReqDate->msecsTo(now()) / 1000;
    if (elapsed < kMinSeconds)
        return;
    if (m_autoRefresh ? m_autoRefresh(*m_item) : KLineCommon::supportAutoRefresh(*m_item))
        requestTradeStaticsData();
}

void DealsStatisticsFeed::requestTradeStaticsData()
{
    if (!m_item || m_item->securityCode().isEmpty() || m_item->dataType().isEmpty())
        return;
    // The waiting state is set before sending because a sender may answer within the call; set
    // afterwards, it would undo the reset made by takeAnswer. An item without code or data type
    // has already returned, so it uses up no waiting time.
    m_lastReqDate = now();
    m_awaiting = true;
    m_refreshesAwaiting = 0;
    // takeAnswer relies on both parts of this id: the prefix ties the answer to this feed, the
    // suffix to the security.
    const QString requestId = requestIdPrefix() + QStringLiteral("__%1").arg(m_item->securityCode());
    ++m_requestsSent;
    qv::ticks::sendDealsStatistics(this, *m_item, requestId, m_sender, m_registered,
                                   [this](const QVNotification& n) { onAnswer(n); });
}

void DealsStatisticsFeed::onAnswer(const QVNotification& n)
{
    qv::ticks::readDealsStatistics(n, lcDealsStatistics, [this](int code, const QString& requestId, const HqTradeStaticsV2Response& answer) {
        takeAnswer(code, requestId, answer);
    });
}

void DealsStatisticsFeed::takeAnswer(int responseCode, const QString& requestId, const HqTradeStaticsV2Response& answer)
{
    // A failed answer leaves the rows and m_awaiting as they are, so an empty list asks again only
    // once the awaited refreshes have passed.
    if (responseCode != 0 || !m_item || m_item->securityCode().isEmpty())
        return;
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this))
        return;
    // A late answer for the previous security ends with that security's code.
    if (!requestId.endsWith(QStringLiteral("__%1").arg(m_item->securityCode())))
        return;
    m_awaiting = false;
    // An empty answer ends the wait too. As the rows are then empty, the next refresh asks again
    // without the 5 second limit.
    if (answer.data_size() == 0) {
        m_rows.clear();
        m_maxRate.clear();
    } else {
        m_rows = QList<HqTradeStaticsVO>(answer.data().begin(), answer.data().end());
        m_preClosePrice = QString::fromStdString(answer.precloseprice());
        // The sort must come before the next line, which takes the first row's share as the
        // largest.
        qv::ticks::sortByRate(m_rows);
        m_maxRate = QString::fromStdString(m_rows.first().rate());
    }
    if (changed)
        changed();
}

void DealsStatisticsFeed::clearData()
{
    // Without rows there is nothing to clear, and changed is not called for nothing.
    if (m_rows.isEmpty())
        return;
    m_rows.clear();
    m_maxRate.clear();
    if (changed)
        changed();
}

void DealsStatisticsFeed::setObserving(bool on)
{
    // Without this check a repeated call with true would register the observers again.
    if (on == m_observing)
        return;
    m_observing = on;
    auto& sockets = QVSocketNotifyCenter::defaultCenter();
    auto& center = QVNotificationCenter::defaultCenter();
    const QString openName = QString::fromLatin1(KSMarketOpenTypeNotification);
    if (!on) {
        // Removed by name, so that the answer observer which m_registered stands for stays in
        // place.
        sockets.removeObserver(this, openName);
        center.removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
        return;
    }
    sockets.addObserver(
        this,
        [this](const QVNotification& n) {
            const int openType = QVSocketNotifyCenter::objectOf(n).toInt();
            if (m_item && CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(
                              int(m_item->marketType()), int(m_item->stockType()), openType)) {
                clearData();
                requestTradeStaticsData();
            }
        },
        openName);
    center.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
        const qint64 mask = n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong();
        if (!m_item || !CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(m_item->marketType()),
                                                                               int(m_item->stockType())))
            return;
        // With the push right the old rows stay until the new answer replaces them; without it
        // they are cleared and nothing is asked.
        if (KLineCommon::supportHQPush(*m_item))
            requestTradeStaticsData();
        else
            clearData();
    });
}
