/*
 * Keeps two record lists for one underlying and refills them through asynchronous quote requests.
 * Requests leave through send, which routes each answer by request type to one of two callbacks;
 * these convert what ownedAnswer yields, update a list and then notify the page. The request and
 * answer sides share m_paging, which helps decide whether a daily request asks for the latest days
 * or for an older page. Changing the underlying empties the lists but sends nothing, so new data
 * needs a later request.
 */
#include "analysis/model/volatility/QVTransactionHoldService.h"

#include "net/socket/QVOwnedAnswer.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"

QVTransactionHoldService::QVTransactionHoldService(QObject* parent) : QObject(parent) {}

QVTransactionHoldService::~QVTransactionHoldService() = default;

bool QVTransactionHoldService::setStockItem(const std::optional<QVStockItem>& item)
{
    // For the same underlying the held item stays as it is, even if the passed one differs in
    // other details.
    const bool changed = qv::isOtherUnderlying(m_stockItem, item);
    if (changed) {
        m_stockItem = item;
        m_usOptionPcrArray.clear();
        m_usOptionVixMinutesArray.clear();
        // The new underlying starts from its latest days: pages of the last one's past are no
        // longer wanted, and the emptied chart, already at its end, would not say so.
        m_paging.reset();
    }
    return changed;
}

void QVTransactionHoldService::resetPaging()
{
    m_paging.reset();
}

void QVTransactionHoldService::requestData()
{
    if (!m_stockItem || m_stockItem->securityCode().isEmpty())
        return;
    // reqForUsOptionPcrInfo reads the same flag, so without this test a periodic tick could itself
    // fetch one more older page.
    if (!m_paging.needReqNewData)
        reqForUsOptionPcrInfo(m_stockItem->securityCode(), m_stockItem->dataType());
    reqForUsOptionVixMinutesInfo(m_stockItem->securityCode());
}

void QVTransactionHoldService::refreshEvent(bool minute)
{
    const bool trading = m_isTradingTime ? m_isTradingTime() : KLineCommon::isTradingTimeWithMarketType(2, 0);
    // Tabs 0 and 1 both draw the daily list; only tab 2 draws the statistics.
    const bool shownEmpty = m_currentIndex == 2 ? m_usOptionVixMinutesArray.isEmpty() : m_usOptionPcrArray.isEmpty();
    if ((minute && trading) || shownEmpty)
        requestData();
}

void QVTransactionHoldService::kLineChartDidScrollToLeft()
{
    // The dereference below relies on reachLeftEnd answering false when its last argument is
    // false.
    if (m_paging.reachLeftEnd(m_usOptionPcrArray.size(), kDayPage, m_stockItem.has_value()))
        reqForUsOptionPcrInfo(m_stockItem->securityCode(), m_stockItem->dataType());
}

void QVTransactionHoldService::kLineChartDidScrollToRight()
{
    if (m_paging.reachRightEnd(m_usOptionPcrArray.size()))
        refreshEvent(true);
}

void QVTransactionHoldService::send(quint32 type, const google::protobuf::Message& request, bool olderPage)
{
    // The lambda captures the type because both requests share this path. Any type other than
    // kRatioRequest lands in the statistics handler, so a third request would need its own branch.
    qv::sendOwnedQuoteRequest(this, m_sender, type, request, olderPage, [this, type](const QVNotification& n) {
        if (type == kRatioRequest)
            usOptionPcrCallback(n);
        else
            usOptionStatisticsCallback(n);
    });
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
    // A held count that is not a multiple of 300 means that some page came back short, so there is
    // no older page to ask for: 600 held days allow one, 450 do not.
    const bool older = m_paging.needReqNewData && held != 0 && held % kDayPage == 0;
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
    // Taken from the answer itself rather than from m_paging, whose state may have moved on since
    // the request was sent.
    const bool older = qv::isOlderPageAnswer(n);
    const qsizetype added = qv::placeDayPage(m_usOptionPcrArray, records, older, m_paging,
                                             [](const QVPCRatioModelPtr& m) { return m->tradeDate; });
    // Called last, so the handler already sees the updated list and paging state.
    if (ratiosAnswered)
        ratiosAnswered(older, added);
}

void QVTransactionHoldService::usOptionStatisticsCallback(const QVNotification& n)
{
    const auto a = qv::ownedAnswer<HqUsOptionStatisticsResponse>(n, this);
    if (!a)
        return;
    QVPCRatioModelList records;
    for (const UsOptionStatisticsData& vo : a->data())
        records << QVPCRatioModel::fromStatistics(vo);
    // The statistics have no pages, so each accepted answer replaces the whole list. An empty
    // answer empties it, and refreshEvent then asks again on each call while tab 2 is shown.
    m_usOptionVixMinutesArray = records;
    if (statisticsAnswered)
        statisticsAnswered();
}
