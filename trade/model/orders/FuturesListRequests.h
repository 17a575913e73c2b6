#pragma once

#include "net/trade/QVTradeDataRequestBase.h"

#include <QList>
#include <QString>

#include <functional>

class SpOrderVo;

namespace qv {

// The futures order and deal lists on the platform connection: today's orders (162) and deals
// (163), and past pages of orders (168) and deals (167). Each answer reaches only the requester
// that asked (the request ids of this object).
class FuturesListRequests : public QVTradeDataRequestBase {
public:
    using TodayAnswer = std::function<void(int code, const QString& message, const QList<SpOrderVo>& records)>;
    using PageAnswer = std::function<void(int code, const QString& message, const QList<SpOrderVo>& records,
                                          int curPageNo, int totalPageNo, bool lastPage)>;

    explicit FuturesListRequests(QObject* parent = nullptr) : QVTradeDataRequestBase(parent) {}

    // 162 orders, 163 deals.
    void requestToday(int requestType, TodayAnswer answer);
    // 168 orders, 167 deals; dates "yyyyMMdd".
    void requestHistory(int requestType, int pageNo, int pageSize, const QString& startDate, const QString& endDate,
                        PageAnswer answer);
};

} // namespace qv
