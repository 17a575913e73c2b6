#pragma once

#include "proto/cond_order.pb.h"
#include "proto/stock_order.pb.h"
#include "models/trade/facade/QVTradeDataRequest.h"

#include <QList>

#include <functional>

// The trade request facade of today's order list, with the list's own requests on top: the
// cancellable list (20), the batch cancel (15), the attached take-profit/stop-loss order (174) and
// its removal (176). Each request carries a suffix in its id that its answer is matched by, so
// several of one kind may be under way at once.
class OrderActionRequests : public QVTradeDataRequest {
    Q_OBJECT
public:
    explicit OrderActionRequests(QObject* parent = nullptr);

    std::function<void(quint64 token, int code, const QList<OrderVo>& list)> onCancellableList;
    std::function<void(quint64 token, int code, const QList<ErrorEntrustVo>& errors)> onBatchCancel;
    // The request id's suffix (from its mode marker on), code, message and the attached order.
    std::function<void(const QString& suffix, int code, const QString& message, const CondOrder* order)> onAttached;
    std::function<void(int code, const QString& message, bool success)> onRemoveAttached;

    void queryCancellable(quint64 token, const QString& exchangeType);
    void batchCancel(quint64 token, const QList<BatchCancelEntrustVo>& batch);
    // suffix: the mode marker and whatever identifies the request ("_addOrder12_t3").
    void fetchAttached(const QString& suffix, const StockAdditionalOrderGetRequest& request);
    void removeAttached(const QString& id, const QString& exchangeType);

    // The token of a suffix "<marker><token>" inside a request id; 0 when absent.
    static quint64 tokenAfter(const QString& requestId, const QString& marker);
    // The part of a request id from the first of the attached-order markers on.
    static QString attachedSuffix(const QString& requestId);

private:
    void cancellableAnswer(const PBResponse& response);
    void batchAnswer(const PBResponse& response);
    void attachedAnswer(const PBResponse& response);
    void removeAnswer(const PBResponse& response);
};
