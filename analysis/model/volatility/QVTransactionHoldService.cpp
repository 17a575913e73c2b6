#include "analysis/model/volatility/QVTransactionHoldService.h"

#include "net/socket/QVOwnedAnswer.h"
#include "chart/model/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"

#include <QSet>

namespace {

QString tradeDayKey(QString date)
{
    return date.replace(u'/', u'-');
}

bool isOlderPcrPage(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    const QString suffix = QString::fromLatin1(QVTransactionHoldService::kOlderPageSuffix);
    return r && QString::fromStdString(r->requestid()).endsWith(suffix);
}

} // namespace

QVTransactionHoldService::QVTransactionHoldService(QObject* parent) : QObject(parent) {}

QVTransactionHoldService::~QVTransactionHoldService() = default;

bool QVTransactionHoldService::setStockItem(const std::optional<QVStockItem>& item)
{
    const QString held = m_stockItem ? m_stockItem->securityCode() : QString();
    const QString code = item ? item->securityCode() : QString();
    const bool changed = held != code || m_stockItem.has_value() != item.has_value();
    if (changed) {
        m_stockItem = item;
        m_usOptionPcrArray.clear();
        m_usOptionVixMinutesArray.clear();
    }
    return changed;
}

void QVTransactionHoldService::resetPaging()
{
    m_needReqNewData = false;
    m_dataCount = 0;
    m_pagedCount = 0;
}

void QVTransactionHoldService::requestData()
{
    if (!m_stockItem || m_stockItem->securityCode().isEmpty())
        return;
    if (!m_needReqNewData)
        reqForUsOptionPcrInfo(m_stockItem->securityCode(), m_stockItem->dataType());
    reqForUsOptionVixMinutesInfo(m_stockItem->securityCode());
}

void QVTransactionHoldService::refreshEvent(bool minute)
{
    const bool trading = m_isTradingTime ? m_isTradingTime() : KLineCommon::isTradingTimeWithMarketType(2, 0);
    const bool shownEmpty = m_currentIndex == 2 ? m_usOptionVixMinutesArray.isEmpty() : m_usOptionPcrArray.isEmpty();
    if ((minute && trading) || shownEmpty)
        requestData();
}

void QVTransactionHoldService::kLineChartDidScrollToLeft()
{
    m_needReqNewData = true;
    const qint64 count = m_usOptionPcrArray.size();
    if (count != m_pagedCount && count != 0 && count % kDayPage == 0 && m_stockItem) {
        reqForUsOptionPcrInfo(m_stockItem->securityCode(), m_stockItem->dataType());
        m_pagedCount = count;
        m_dataCount = count;
    }
}

void QVTransactionHoldService::kLineChartDidScrollToRight()
{
    m_needReqNewData = false;
    const qint64 count = m_usOptionPcrArray.size();
    if (count != m_dataCount) {
        m_dataCount = count;
        refreshEvent(true);
    }
}

void QVTransactionHoldService::send(quint32 type, const google::protobuf::Message& request, bool olderPage)
{
    // One registration per name for the service's life (the notify centre keeps it once).
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this, type](const QVNotification& n) {
            if (type == kRatioRequest)
                usOptionPcrCallback(n);
            else
                usOptionStatisticsCallback(n);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, int(type)));
    // An older page is marked in its id, so its answer is placed as one whatever the mode then.
    QString id = CommonTools::generalRequestID(this);
    if (olderPage)
        id += QString::fromLatin1(kOlderPageSuffix);
    if (m_sender)
        m_sender(QVSocketManager::Hq, type, request, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, type, &request, id);
}

void QVTransactionHoldService::reqForUsOptionPcrInfo(const QString& code, const QString& dataType)
{
    if (code.isEmpty())
        return;
    HqUsOptionPcrRequest r;
    r.set_securitycode(code.toStdString());
    r.set_datatype(dataType.toStdString());
    r.set_limit(std::to_string(kDayPage));
    const qsizetype held = m_usOptionPcrArray.size();
    QString start;
    const bool older = m_needReqNewData && held != 0 && held % kDayPage == 0;
    if (older) {
        start = m_usOptionPcrArray.first()->tradeDate;
    } else {
        // Today on the US server clock (the series is the US market's).
        start = (m_usDate ? m_usDate() : CommonTools::GetCurrentTimeNode(2)).left(10);
        start.replace(u'/', u'-');
    }
    r.set_starttime(start.toStdString());
    r.set_querydirection("0");
    send(kRatioRequest, r, older);
}

void QVTransactionHoldService::reqForUsOptionVixMinutesInfo(const QString& code)
{
    if (code.isEmpty())
        return;
    HqUsOptionStatisticsRequest r;
    r.set_securitycode(code.toStdString());
    send(kStatisticsRequest, r);
}

void QVTransactionHoldService::usOptionPcrCallback(const QVNotification& n)
{
    const auto a = qv::ownedAnswer<HqUsOptionPcrKlineResponse>(n, this);
    if (!a)
        return;
    QVPCRatioModelList records;
    for (const UsOptionRatio& vo : a->data())
        records << QVPCRatioModel::fromRatio(vo);
    if (isOlderPcrPage(n)) {
        // An older page goes before the held days, so the list stays oldest first and the next
        // page starts from its first day; days already held are not taken twice.
        QSet<QString> held;
        for (const QVPCRatioModelPtr& m : m_usOptionPcrArray)
            held.insert(tradeDayKey(m->tradeDate));
        QVPCRatioModelList older;
        for (const QVPCRatioModelPtr& m : records)
            if (!held.contains(tradeDayKey(m->tradeDate)))
                older << m;
        m_usOptionPcrArray = older + m_usOptionPcrArray;
        if (ratiosAnswered)
            ratiosAnswered(true, older.size());
        return;
    }
    m_usOptionPcrArray = records;
    m_pagedCount = 0;
    if (ratiosAnswered)
        ratiosAnswered(false, records.size());
}

void QVTransactionHoldService::usOptionStatisticsCallback(const QVNotification& n)
{
    const auto a = qv::ownedAnswer<HqUsOptionStatisticsResponse>(n, this);
    if (!a)
        return;
    QVPCRatioModelList records;
    for (const UsOptionStatisticsData& vo : a->data())
        records << QVPCRatioModel::fromStatistics(vo);
    m_usOptionVixMinutesArray = records;
    if (statisticsAnswered)
        statisticsAnswered();
}
