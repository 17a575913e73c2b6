/*
 * Fetches futures orders and deals and hands them on as plain record lists. The request type
 * selects the protobuf message pair, and two templates turn the differing responses into the same
 * callback form, one for today's lists and one for history pages. A server error passes its code
 * and message on with no records.
 */
#include "trade/model/orders/FuturesListRequests.h"

#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/futures_trade.pb.h"

namespace qv {

namespace {
// Copies the records out of the message, so the list does not depend on the unpacked body. It
// works for any response whose data() holds SpOrderVo.
template <class T>
QList<SpOrderVo> recordsOf(const T& message)
{
    return QList<SpOrderVo>(message.data().begin(), message.data().end());
}

template <class Response>
void answerToday(const PBResponse& r, const FuturesListRequests::TodayAnswer& answer)
{
    const QString message = QString::fromStdString(r.responsemsg());
    if (r.responsecode() != 0) {
        answer(r.responsecode(), message, {});
        return;
    }
    const auto body = QVAnyPacking::unpackAs<Response>(r.payload());
    // A body that cannot be unpacked is reported as code 0 with an empty list, the same as a day
    // without records.
    answer(0, message, body ? recordsOf(*body) : QList<SpOrderVo>());
}

template <class Response>
void answerPage(const PBResponse& r, const FuturesListRequests::PageAnswer& answer)
{
    const QString message = QString::fromStdString(r.responsemsg());
    if (r.responsecode() != 0) {
        answer(r.responsecode(), message, {}, 0, 0, false);
        return;
    }
    const auto body = QVAnyPacking::unpackAs<Response>(r.payload());
    if (!body) {
        // Reported as the last page, so a caller that loads until lastPage stops here. The error
        // branch above reports false instead.
        answer(0, message, {}, 0, 0, true);
        return;
    }
    answer(0, message, recordsOf(*body), body->curpageno(), body->totalpageno(), body->lastpage() != 0);
}
} // namespace

void FuturesListRequests::requestToday(int requestType, TodayAnswer answer)
{
    // Any other type sends nothing, and the callback is then not called.
    if (requestType == 162) {
        SpTradeQueryRealEntrustListRequest request;
        ask(Connection::Platform, 162, &request,
            [answer](const PBResponse& r) { answerToday<SpTradeQueryRealEntrustListResponse>(r, answer); });
    } else if (requestType == 163) {
        SpTradeQueryRealDeliverListRequest request;
        ask(Connection::Platform, 163, &request,
            [answer](const PBResponse& r) { answerToday<SpTradeQueryRealDeliverListResponse>(r, answer); });
    }
}

void FuturesListRequests::requestHistory(int requestType, int pageNo, int pageSize, const QString& startDate,
                                         const QString& endDate, PageAnswer answer)
{
    // The type numbers run opposite to today's: here the higher one, 168, means orders and 167
    // deals, while today 162 means orders and 163 deals.
    if (requestType == 168) {
        SpTradeQueryHistoryEntrustListRequest request;
        request.set_pageno(pageNo);
        request.set_pagesize(pageSize);
        request.set_startdate(startDate.toStdString());
        request.set_enddate(endDate.toStdString());
        ask(Connection::Platform, 168, &request,
            [answer](const PBResponse& r) { answerPage<SpTradeQueryHistoryEntrustListResponse>(r, answer); });
    } else if (requestType == 167) {
        SpTradeQueryHistoryDeliverListRequest request;
        request.set_pageno(pageNo);
        request.set_pagesize(pageSize);
        request.set_startdate(startDate.toStdString());
        request.set_enddate(endDate.toStdString());
        ask(Connection::Platform, 167, &request,
            [answer](const PBResponse& r) { answerPage<SpTradeQueryHistoryDeliverListResponse>(r, answer); });
    }
}

} // namespace qv
