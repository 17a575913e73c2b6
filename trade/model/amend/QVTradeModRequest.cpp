/*
 * Sends an order amendment through the base facade and hands the server's code and message to a
 * callback, counting sends whether or not they are answered.
 */
#include "trade/model/amend/QVTradeModRequest.h"

#include "proto/envelope.pb.h"
#include "proto/stock_order.pb.h"

namespace {
constexpr int kModifyEntrust = 77;
} // namespace

QVTradeModRequest::QVTradeModRequest(QObject* parent) : QVTradeDataRequest(parent) {}

QVTradeModRequest::~QVTradeModRequest() = default;

void QVTradeModRequest::sendModifyEntrust(const StockModifyEntrustRequest& request)
{
    ++m_sent;
    send(kModifyEntrust, &request, &QVTradeModRequest::modifyAnswered);
}

void QVTradeModRequest::modifyAnswered(const PBResponse& response)
{
    const int code = response.responsecode();
    // Requested before the callback runs, so an accepted amendment refreshes the lists even when
    // no callback is set.
    if (code == 0)
        postRefreshLater(300);
    if (m_answer)
        m_answer(code, QString::fromStdString(response.responsemsg()));
}
