#include "analysis/model/volatility/QVVolatiIndexService.h"

#include "net/socket/QVOwnedAnswer.h"
#include "chart/model/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"

#include <QSet>

namespace {

// The skew index arrives as a fraction and is held in percent.
void skewToPercent(QVOptionModel& m)
{
    if (!m.skewIndex.isEmpty())
        m.skewIndex = QString::asprintf("%.2f", qv::textDoubleValue(m.skewIndex) * 100);
}

QString dayKey(QString date)
{
    return date.replace(u'/', u'-');
}

bool isOlderVixPage(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    const QString suffix = QString::fromLatin1(QVVolatiIndexService::kOlderPageSuffix);
    return r && QString::fromStdString(r->requestid()).endsWith(suffix);
}

} // namespace

QVVolatiIndexService::QVVolatiIndexService(QObject* parent) : QObject(parent) {}

QVVolatiIndexService::~QVVolatiIndexService() = default;

bool QVVolatiIndexService::setStockItem(const std::optional<QVStockItem>& item)
{
    const QString held = m_stockItem ? m_stockItem->securityCode() : QString();
    const QString code = item ? item->securityCode() : QString();
    const bool changed = held != code || m_stockItem.has_value() != item.has_value();
    if (changed) {
        m_stockItem = item;
        m_fsDataArray.clear();
        m_dayKDataArray.clear();
    }
    return changed;
}

void QVVolatiIndexService::resetPaging()
{
    m_needReqNewData = false;
    m_dataCount = 0;
    m_pagedCount = 0;
}

bool QVVolatiIndexService::isTradingTime() const
{
    return m_isTradingTime ? m_isTradingTime() : KLineCommon::isTradingTimeWithMarketType(2, 0);
}

QString QVVolatiIndexService::currentUSDate() const
{
    return m_usDate ? m_usDate() : CommonTools::GetCurrentTimeNode(2);
}

void QVVolatiIndexService::refreshData()
{
    if (!m_stockItem || m_stockItem->securityCode().isEmpty())
        return;
    reqForUsOptionVixMinutesInfo(m_stockItem->securityCode());
    if (!m_needReqNewData)
        reqForUsOptionVixKlineInfo(m_stockItem->securityCode(), m_stockItem->dataType());
}

void QVVolatiIndexService::refreshEvent(bool minute)
{
    const bool shownEmpty = m_currentIndex == 0 ? m_fsDataArray.isEmpty() : m_dayKDataArray.isEmpty();
    if ((minute && isTradingTime()) || shownEmpty)
        refreshData();
}

void QVVolatiIndexService::kLineChartDidScrollToLeft()
{
    m_needReqNewData = true;
    const qint64 count = m_dayKDataArray.size();
    if (count != m_pagedCount && count != 0 && count % kDayPage == 0 && m_stockItem) {
        reqForUsOptionVixKlineInfo(m_stockItem->securityCode(), m_stockItem->dataType());
        m_pagedCount = count;
        m_dataCount = count;
    }
}

void QVVolatiIndexService::kLineChartDidScrollToRight()
{
    m_needReqNewData = false;
    const qint64 count = m_dayKDataArray.size();
    if (count != m_dataCount) {
        m_dataCount = count;
        refreshData();
    }
}

void QVVolatiIndexService::send(quint32 type, const google::protobuf::Message& request, bool olderPage)
{
    // One registration per name for the service's life (the notify centre keeps it once).
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this, type](const QVNotification& n) {
            if (type == kDayRequest)
                usOptionVixKlineCallback(n);
            else
                usOptionVixMinutesCallback(n);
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

void QVVolatiIndexService::reqForUsOptionVixKlineInfo(const QString& code, const QString& dataType)
{
    if (code.isEmpty())
        return;
    HqUsOptionVixKlineRequest r;
    r.set_securitycode(code.toStdString());
    r.set_datatype(dataType.toStdString());
    r.set_limit(std::to_string(kDayPage));
    const bool older = m_needReqNewData && !m_dayKDataArray.isEmpty();
    const QString start = older ? m_dayKDataArray.first()->klineDate : currentUSDate().left(10);
    r.set_starttimestr(start.toStdString());
    r.set_querydirectionstr("0");
    send(kDayRequest, r, older);
}

void QVVolatiIndexService::reqForUsOptionVixMinutesInfo(const QString& code)
{
    if (code.isEmpty())
        return;
    HqUsOptionVixMinutesRequest r;
    r.set_securitycode(code.toStdString());
    r.set_starttimestr("");
    send(kMinuteRequest, r);
}

void QVVolatiIndexService::usOptionVixKlineCallback(const QVNotification& n)
{
    const auto a = qv::ownedAnswer<HqUsOptionVixKlineResponse>(n, this);
    if (!a)
        return;
    QVOptionModelList records;
    for (const UsOptionVixKlineDataVo& vo : a->data()) {
        QVOptionModelPtr m = QVOptionModel::fromKline(vo);
        skewToPercent(*m);
        records << m;
    }
    if (isOlderVixPage(n)) {
        // An older page goes before the held records, so the list stays oldest first and the next
        // page starts from its first record; days already held are not taken twice.
        QSet<QString> held;
        for (const QVOptionModelPtr& m : m_dayKDataArray)
            held.insert(dayKey(m->klineDate));
        QVOptionModelList older;
        for (const QVOptionModelPtr& m : records)
            if (!held.contains(dayKey(m->klineDate)))
                older << m;
        m_dayKDataArray = older + m_dayKDataArray;
        if (dayAnswered)
            dayAnswered(true, older.size());
        return;
    }
    m_dayKDataArray = records;
    m_pagedCount = 0;
    if (dayAnswered)
        dayAnswered(false, records.size());
}

void QVVolatiIndexService::usOptionVixMinutesCallback(const QVNotification& n)
{
    const auto a = qv::ownedAnswer<HqUsOptionVixMinutesResponse>(n, this);
    if (!a)
        return;
    QVOptionModelList records;
    for (const UsOptionVixMinutesDataVo& vo : a->data()) {
        QVOptionModelPtr m = QVOptionModel::fromMinute(vo);
        skewToPercent(*m);
        records << m;
    }
    m_fsDataArray = records;
    if (minutesAnswered)
        minutesAnswered(QString::fromStdString(a->datatype()));
}
