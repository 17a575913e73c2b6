/*
 * Requests an underlying's volatility index series, intraday minutes and day records, and keeps
 * the two lists the pane draws. Requests leave through send, which ties them to this object and
 * routes each answer to one of two callbacks; these build records, bring the skew to percent,
 * store the list and then call an optional hook. The paging state links the scroll handlers with
 * the day requests: it decides whether a request continues from the first held record or starts at
 * the current US day. An underlying with a security code has to be set first, since refreshData
 * sends nothing without one.
 */
#include "analysis/model/volatility/QVVolatiIndexService.h"

#include "net/socket/QVOwnedAnswer.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"

namespace {

// The skew index arrives as a fraction and is held in percent, worked out in single precision
// like every option figure the server sends.
void skewToPercent(QVOptionModel& m)
{
    // An absent skew stays empty instead of turning into "0.00". A text of "0.1234" becomes
    // "12.34"; the record is rewritten in place, so this may run only once per record.
    if (!m.skewIndex.isEmpty())
        m.skewIndex = QString::asprintf("%.2f", double(float(qv::textDoubleValue(m.skewIndex)) * 100.0f));
}

} // namespace

QVVolatiIndexService::QVVolatiIndexService(QObject* parent) : QObject(parent) {}

QVVolatiIndexService::~QVVolatiIndexService() = default;

// Sends nothing itself: after a change both lists stay empty until a refresh is asked for and
// answered. An unchanged underlying keeps its records and its paging state.
bool QVVolatiIndexService::setStockItem(const std::optional<QVStockItem>& item)
{
    const bool changed = qv::isOtherUnderlying(m_stockItem, item);
    if (changed) {
        m_stockItem = item;
        m_fsDataArray.clear();
        m_dayKDataArray.clear();
        // The new underlying starts from its latest days: pages of the last one's past are no
        // longer wanted, and the emptied chart, already at its end, would not say so.
        m_paging.reset();
    }
    return changed;
}

void QVVolatiIndexService::resetPaging()
{
    m_paging.reset();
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
    // The day request is held back while older pages are wanted, because
    // reqForUsOptionVixKlineInfo reads the same flag and would turn a plain refresh into one more
    // older page.
    reqForUsOptionVixMinutesInfo(m_stockItem->securityCode());
    if (!m_paging.needReqNewData)
        reqForUsOptionVixKlineInfo(m_stockItem->securityCode(), m_stockItem->dataType());
}

void QVVolatiIndexService::refreshEvent(bool minute)
{
    // Index 0 looks at the minute list, any other index at the day list. An empty shown list asks
    // again on every event, even outside trading hours, so a lost first answer is made up for.
    const bool shownEmpty = m_currentIndex == 0 ? m_fsDataArray.isEmpty() : m_dayKDataArray.isEmpty();
    if ((minute && isTradingTime()) || shownEmpty)
        refreshData();
}

void QVVolatiIndexService::kLineChartDidScrollToLeft()
{
    // The underlying is dereferenced in the next line without a check of its own, so reachLeftEnd
    // has to return false when has_value() is passed as false.
    if (m_paging.reachLeftEnd(m_dayKDataArray.size(), kDayPage, m_stockItem.has_value()))
        reqForUsOptionVixKlineInfo(m_stockItem->securityCode(), m_stockItem->dataType());
}

void QVVolatiIndexService::kLineChartDidScrollToRight()
{
    if (m_paging.reachRightEnd(m_dayKDataArray.size()))
        refreshData();
}

void QVVolatiIndexService::send(quint32 type, const google::protobuf::Message& request, bool olderPage)
{
    // The older-page mark travels with the request, so the answer is placed by what was asked
    // rather than by the paging state at the time it arrives. Any type other than kDayRequest goes
    // to the minute handler; a third request type needs its own branch.
    qv::sendOwnedQuoteRequest(this, m_sender, type, request, olderPage, [this, type](const QVNotification& n) {
        if (type == kDayRequest)
            usOptionVixKlineCallback(n);
        else
            usOptionVixMinutesCallback(n);
    });
}

void QVVolatiIndexService::reqForUsOptionVixKlineInfo(const QString& code, const QString& dataType)
{
    if (code.isEmpty())
        return;
    HqUsOptionVixKlineRequest r;
    r.set_securitycode(code.toStdString());
    r.set_datatype(dataType.toStdString());
    r.set_limit(std::to_string(kDayPage));
    // With nothing held there is no record to continue from, so even a wanted older page starts at
    // the current day and is sent as a plain one. left(10) cuts "yyyy/MM/dd HH:mm:ss" down to its
    // date.
    const bool older = m_paging.needReqNewData && !m_dayKDataArray.isEmpty();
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
    // The list is updated before the hook runs, so a listener can read dayKDataArray at once.
    const bool older = qv::isOlderPageAnswer(n);
    const qsizetype added = qv::placeDayPage(m_dayKDataArray, records, older, m_paging,
                                             [](const QVOptionModelPtr& m) { return m->klineDate; });
    if (dayAnswered)
        dayAnswered(older, added);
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
    // Minutes are replaced as a whole, not merged: an accepted answer without records empties the
    // list.
    m_fsDataArray = records;
    if (minutesAnswered)
        minutesAnswered(QString::fromStdString(a->datatype()));
}
