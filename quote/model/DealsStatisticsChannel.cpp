/*
 * Sends the deal statistics request and unpacks its answers for whichever object asks. It keeps no
 * state: the caller owns the registration flag and matches answers to requests by the request id.
 */
#include "quote/model/DealsStatisticsChannel.h"

#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"

#include <QLoggingCategory>

namespace qv::ticks {

namespace {
constexpr int kDealsStatisticsMessage = 10116;
} // namespace

void sendDealsStatistics(QObject* owner, const QVStockItem& item, const QString& requestId,
                         const StatisticsSender& sender, bool& registered,
                         const std::function<void(const QVNotification&)>& onAnswer)
{
    HqRealTimeTradeStaticsV2Request request;
    request.set_datatype(item.dataType().toStdString());
    request.set_securitycode(item.securityCode().toStdString());
    // A set sender replaces the socket completely, so on this path onAnswer is not registered.
    if (sender) {
        sender(request, requestId);
        return;
    }
    // Observing starts before the request goes out, so its answer finds an observer. The flag
    // takes addObserver's result, so a false one is tried again at the next request.
    if (!registered) {
        registered = QVSocketNotifyCenter::defaultCenter().addObserver(
            owner, onAnswer, QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kDealsStatisticsMessage));
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.hqSocket(), 1, 1, kDealsStatisticsMessage, &request, requestId);
}

void readDealsStatistics(const QVNotification& n, const QLoggingCategory& (*category)(), const StatisticsAnswer& take)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
    if (!response)
        return;
    HqTradeStaticsV2Response answer;
    // A non-zero response code skips the unpacking and reaches take with an empty answer, so the
    // receiver must check the code first.
    if (response->responsecode() == 0 && !response->payload().UnpackTo(&answer)) {
        qCWarning(category) << "deal statistics answer does not unpack; ignored";
        return;
    }
    take(int(response->responsecode()), QString::fromStdString(response->requestid()), answer);
}

} // namespace qv::ticks
