/*
 * Builds the protobuf requests of the order list and turns their answers into typed callbacks. For
 * the cancellable list and the batch cancel, the caller's token goes into the request id behind a
 * marker and is read back from the id in the answer, so no table of pending requests is kept here.
 * The attached-order query works the same way with a whole suffix in place of a number. Callbacks
 * are optional, and an answer whose callback is unset is dropped.
 */
#include "trade/model/orderactions/OrderActionRequests.h"

#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

namespace {

enum : int { kCancelList = 20, kBatchCancel = 15, kAttachedGet = 174, kAttachedDelete = 176 };
const QString kListMarker = QStringLiteral("_cancelList");
const QString kBatchMarker = QStringLiteral("_batchCancel");

template <typename T>
std::optional<T> payloadAs(const PBResponse& response)
{
    // A missing payload takes the same path as one that yields no message, so callers test a
    // single optional.
    if (!response.has_payload())
        return std::nullopt;
    return qv::QVAnyPacking::unpackAs<T>(response.payload());
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

OrderActionRequests::OrderActionRequests(QObject* parent) : QVTradeDataRequest(parent) {}

// Reads the digits right behind the marker and stops at the first other character:
// "8_cancelList12_x" with marker "_cancelList" gives 12. A marker with no digits behind it also
// gives 0, because an empty text converts to 0.
quint64 OrderActionRequests::tokenAfter(const QString& requestId, const QString& marker)
{
    const qsizetype at = requestId.indexOf(marker);
    if (at < 0)
        return 0;
    qsizetype end = at + marker.size();
    while (end < requestId.size() && requestId[end].isDigit())
        ++end;
    return requestId.mid(at + marker.size(), end - at - marker.size()).toULongLong();
}

QString OrderActionRequests::attachedSuffix(const QString& requestId)
{
    qsizetype first = -1;
    // The earliest position wins, not the order of this array: "7_todayOrder5_All" gives
    // "_todayOrder5_All".
    for (const char* m : {"_addOrder", "_todayOrder", "_All"}) {
        const qsizetype at = requestId.indexOf(QLatin1String(m));
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    return first < 0 ? QString() : requestId.mid(first);
}

void OrderActionRequests::queryCancellable(quint64 token, const QString& exchangeType)
{
    StockQueryCancelListRequest request;
    request.set_exchangetype(exchangeType.toStdString());
    send(kCancelList, &request, &OrderActionRequests::cancellableAnswer, false, kListMarker + QString::number(token));
}

void OrderActionRequests::cancellableAnswer(const PBResponse& response)
{
    const quint64 token = tokenAfter(text(response.requestid()), kListMarker);
    QList<OrderVo> list;
    // On an error code the list stays empty, but the callback still runs with that code so the
    // waiting flow can end.
    if (response.responsecode() == 0)
        if (const auto answer = payloadAs<StockQueryCancelListResponse>(response))
            for (const OrderVo& vo : answer->data())
                list << vo;
    // Token 0 means the id held no token. Senders must therefore number from 1, as
    // OrderCancelFlows does.
    if (token && onCancellableList)
        onCancellableList(token, response.responsecode(), list);
}

void OrderActionRequests::batchCancel(quint64 token, const QList<BatchCancelEntrustVo>& batch)
{
    StockBatchCancelEntrustRequest request;
    for (const BatchCancelEntrustVo& b : batch)
        *request.add_cancellist() = b;
    send(kBatchCancel, &request, &OrderActionRequests::batchAnswer, false, kBatchMarker + QString::number(token));
}

void OrderActionRequests::batchAnswer(const PBResponse& response)
{
    const quint64 token = tokenAfter(text(response.requestid()), kBatchMarker);
    QList<ErrorEntrustVo> errors;
    // Unpacked whatever the code is, since the failed orders are needed when the batch reports a
    // partial failure.
    if (const auto answer = payloadAs<StockBatchCancelEntrustResponse>(response))
        for (const ErrorEntrustVo& e : answer->errorlist())
            errors << e;
    if (token && onBatchCancel)
        onBatchCancel(token, response.responsecode(), errors);
}

void OrderActionRequests::fetchAttached(const QString& suffix, const StockAdditionalOrderGetRequest& request)
{
    send(kAttachedGet, &request, &OrderActionRequests::attachedAnswer, false, suffix);
}

void OrderActionRequests::attachedAnswer(const PBResponse& response)
{
    const QString suffix = attachedSuffix(text(response.requestid()));
    const int code = response.responsecode();
    std::optional<StockAdditionalOrderGetResponse> answer;
    if (code == 0)
        answer = payloadAs<StockAdditionalOrderGetResponse>(response);
    // The order pointer refers to the local answer and is valid only during the callback, so a
    // receiver that needs it longer must copy it. Code 0 with a null pointer means the answer held
    // no order.
    if (onAttached)
        onAttached(suffix, code, text(response.responsemsg()), answer && answer->has_data() ? &answer->data() : nullptr);
}

void OrderActionRequests::removeAttached(const QString& id, const QString& exchangeType)
{
    StockCondProfitLossOrderPreDelRequest request;
    request.set_id(id.toStdString());
    request.set_exchangetype(exchangeType.toStdString());
    send(kAttachedDelete, &request, &OrderActionRequests::removeAnswer);
}

void OrderActionRequests::removeAnswer(const PBResponse& response)
{
    // True needs three things: code 0, a readable payload and the server's own flag. Code 0 alone
    // can still report false.
    bool success = false;
    if (response.responsecode() == 0)
        if (const auto answer = payloadAs<CommonBoolResponse>(response))
            success = answer->success();
    if (onRemoveAttached)
        onRemoveAttached(response.responsecode(), text(response.responsemsg()), success);
}
