/*
 * Asks for one short-selling panel's data and turns the answers into chart records. Setting a
 * stock clears the records and calls requestAll, which picks the daily or the weekly list by chart
 * type. Each request's id goes into m_listId or m_datesId, and the callbacks drop an answer whose
 * id no longer matches, so a late one for a previous stock has no effect. Accepted lists are
 * converted and pass through setRecords, which tells the host.
 */
#include "analysis/model/buyback/QVShortSellPanelQuery.h"

#include "models/analysis/buyback/QVShortSellDates.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/clock/QVTimestamper.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/envelope.pb.h"

#include <QDateTime>
#include <QTimeZone>

QDate qv::shortsell::hongKongToday()
{
    // The server's time now as the status bar shows it, not its last answer's time.
    const qint64 ms = qv::textLongLongValue(QVTimestamper::shareTimestamper().currentSysTimestamp());
    const QTimeZone hongKong("Asia/Hong_Kong");
    // A stamp below 1 counts as no server time, and the machine's clock stands in. The zone
    // decides the day: 17:00 UTC on 1 March is already 01:00 on 2 March in Hong Kong.
    const QDateTime now = ms >= 1 ? QDateTime::fromMSecsSinceEpoch(ms, hongKong)
                                  : QDateTime::currentDateTimeUtc().toTimeZone(hongKong);
    return now.date();
}

QVShortSellPanelQuery::QVShortSellPanelQuery(int chartType, QObject* parent)
    : QObject(parent), m_chartType(chartType),
      m_timestamp([] { return QVTimestamper::shareTimestamper().currentSysTimestamp(); })
{
}

// The registered handlers capture `this`, so they have to leave the centre before the object is
// gone.
QVShortSellPanelQuery::~QVShortSellPanelQuery() { QVSocketNotifyCenter::defaultCenter().removeObserver(this); }

void QVShortSellPanelQuery::setStockItem(const QVStockItem* item)
{
    // Securities are told apart by code. A null item falls through to the retry below and leaves
    // the current stock in place.
    if (item && (!m_stockItem || item->securityCode() != m_stockItem->securityCode())) {
        m_stockItem = QVStockItem::itemWithItem(*item);
        // Cleared before asking, so the old stock's rows don't stand under the new one while it
        // waits, and an answer delivered during the request isn't wiped afterwards.
        setRecords({});
        requestAll();
        return;
    }
    // The same security again: asked once more only while nothing has come.
    if (m_records.isEmpty() && m_stockItem)
        requestAll();
}

void QVShortSellPanelQuery::requestAll()
{
    if (m_chartType == 0) {
        requestShortSellingList();
        // The day 30 trading days back does not depend on the security: asked until known for
        // the server's today (again once the server's day has moved on).
        if (!m_pre30TradeDate.isValid() || m_pre30From != serverToday())
            requestTradeDatesInfo();
    } else {
        requestNotClosePositionShorSellList();
    }
}

// One registration per type is enough for later requests too: the handlers hold just `this`, and
// the callbacks read the current id from the member when an answer comes.
void QVShortSellPanelQuery::send(QVSocketManager::Connection connection, quint32 type,
                                 const google::protobuf::Message& request, QString* lastId,
                                 std::function<void(const QVNotification&)> handler)
{
    // The id is stored through `lastId` before anything is sent, so even an answer that arrives
    // during the send is recognised.
    const QString id = CommonTools::generalRequestID(this);
    *lastId = id;
    // Names are built from connection and type, so the prefix has to follow the connection or the
    // answer would not be heard.
    const char* pattern = connection == QVSocketManager::Pt ? KSocketPtPbNotifyNamPrefix : KSocketHqPbNotifyNamPrefix;
    // A repeated registration is ignored by the centre.
    QVSocketNotifyCenter::defaultCenter().addObserver(this, std::move(handler),
                                                      QVSocketNotifyCenter::nameWithType(pattern, int(type)));
    if (m_sender)
        m_sender(connection, type, request, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(connection, type, &request, id);
}

void QVShortSellPanelQuery::requestShortSellingList()
{
    if (!m_stockItem)
        return;
    ShortSellListRequest r;
    r.set_querytype(3);
    r.set_includezero(true);
    r.set_sharecode(m_stockItem->securityCode().toStdString());
    r.set_datatype(m_stockItem->dataType().toStdString());
    r.set_tradedays(-30);
    send(QVSocketManager::Pt, ShortSellListRequestMsgType, r, &m_listId,
         [this](const QVNotification& n) { shortSellingListCallBack(n); });
}

void QVShortSellPanelQuery::requestNotClosePositionShorSellList()
{
    if (!m_stockItem)
        return;
    NotClosePositionShortSellListRequest r;
    r.set_sharecode(m_stockItem->securityCode().toStdString());
    r.set_datatype(m_stockItem->dataType().toStdString());
    r.set_querytype(3);
    r.set_weeks(-30);
    send(QVSocketManager::Pt, NotClosePositionShortSellListRequestMsgType, r, &m_listId,
         [this](const QVNotification& n) { notCloseShortSellListCallBack(n); });
}

QString QVShortSellPanelQuery::serverToday() const
{
    const QString now = KLineCommon::timestampSwitchTime(m_timestamp ? m_timestamp() : QString());
    // "0000-00-00 …" while the server clock is not set: no day to count back from.
    if (now.size() < 10 || !qv::shortsell::fromIso(now.left(10)).isValid())
        return {};
    return now.left(10);
}

void QVShortSellPanelQuery::requestTradeDatesInfo()
{
    const QString today = serverToday();
    // Without a server day nothing is sent and m_datesAskedFor stays as it was; the next
    // requestAll tries again.
    if (today.isEmpty())
        return;
    HqPublicQueryTradeDateListRequest r;
    r.set_limit("-30");
    r.set_tradedate(today.toStdString());
    // Kept apart from m_pre30From until an answer has been read: after a refusal the known day
    // still goes with the day it was counted from, and requestAll asks again.
    m_datesAskedFor = today;
    send(QVSocketManager::Hq, HqPublicQueryTradeDateListRequestMsgType, r, &m_datesId,
         [this](const QVNotification& n) { pbTradeDatesInfoCallback(n); });
}

namespace {

// The answer's response if it is the last request of its kind and succeeded.
QVPBResponsePtr shortSellAnswer(const QVNotification& n, const QObject* owner, const QString& lastId)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r)
        return nullptr;
    const QString id = QString::fromStdString(r->requestid());
    // Notifications are named by type alone, so answers to other panels arrive here as well. The
    // id is checked before the code, which keeps their refusals out of this panel's log.
    if (!CommonTools::judgeRequestIDHandleByObject(id, owner) || id != lastId)
        return nullptr;
    if (r->responsecode() != 0) {
        qCInfo(lcAnalysis) << "short selling panel: answer refused with" << r->responsecode();
        return nullptr;
    }
    return r;
}

} // namespace

void QVShortSellPanelQuery::shortSellingListCallBack(const QVNotification& n)
{
    if (m_chartType != 0)
        return;
    const QVPBResponsePtr r = shortSellAnswer(n, this, m_listId);
    if (!r)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<ShortSellListResponse>(r->payload());
    if (!answer) {
        qCWarning(lcAnalysis) << "short selling panel: unreadable 10086 answer";
        return;
    }
    // An empty list leaves the records untouched. After a change of stock they are already
    // cleared, so setting the same stock again repeats the request.
    if (answer->shortsell_size() == 0)
        return;
    setRecords(QVOpenShortModel::dailyRecords(*answer, QVOpenShortModel::DateShow::Slashed));
}

void QVShortSellPanelQuery::notCloseShortSellListCallBack(const QVNotification& n)
{
    if (m_chartType != 1)
        return;
    const QVPBResponsePtr r = shortSellAnswer(n, this, m_listId);
    if (!r)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<NotClosePositionShortSellListResponse>(r->payload());
    if (!answer) {
        qCWarning(lcAnalysis) << "short selling panel: unreadable 10087 answer";
        return;
    }
    if (answer->shortsell_size() == 0)
        return;
    setRecords(QVOpenShortModel::ratioChartRecords(*answer));
}

void QVShortSellPanelQuery::pbTradeDatesInfoCallback(const QVNotification& n)
{
    const QVPBResponsePtr r = shortSellAnswer(n, this, m_datesId);
    if (!r)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<HqPublicQueryTradeDateListResponse>(r->payload());
    if (!answer || answer->data_size() == 0)
        return;
    // The day asked for is the earliest of the list, whichever way the server orders it.
    QDate earliest;
    for (const std::string& entry : answer->data()) {
        const QString text = QString::fromStdString(entry);
        if (text.size() < 11)
            continue;
        // "2024/03/05 00:00:00" is cut to its first ten characters and read as 2024-03-05; entries
        // that give no valid day are passed over.
        const QDate day = qv::shortsell::fromIso(text.left(10).replace(u'/', u'-'));
        if (day.isValid() && (!earliest.isValid() || day < earliest))
            earliest = day;
    }
    if (earliest.isValid()) {
        // Both are set together, since requestAll trusts the day only while m_pre30From equals the
        // server's today. If no entry could be read, neither changes.
        m_pre30TradeDate = earliest;
        m_pre30From = m_datesAskedFor;
    }
}

void QVShortSellPanelQuery::setRecords(QList<QVOpenShortModel> records)
{
    m_records = std::move(records);
    if (m_recordsChanged)
        m_recordsChanged();
}
