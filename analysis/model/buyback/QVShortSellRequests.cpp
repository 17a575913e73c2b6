/*
 * Sends a request after its id and handler are in place, so an answer arriving during the send
 * already finds both.
 */
#include "analysis/model/buyback/QVShortSellRequests.h"

namespace qv::shortsell {

void sendLatestRequest(QObject* owner, QString& lastId, const RequestSender& sender, quint32 type,
                          const google::protobuf::Message& request,
                          std::function<void(const QVNotification&)> handler)
{
    lastId = CommonTools::generalRequestID(owner);
    // A repeated registration keeps the first handler, so handlers should read the current
    // `lastId` rather than capture an id.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        owner, std::move(handler), QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, int(type)));
    if (sender)
        sender(QVSocketManager::Pt, type, request, lastId);
    else
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, type, &request, lastId);
}

} // namespace qv::shortsell
