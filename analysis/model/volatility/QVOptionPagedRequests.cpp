/*
 * Sends quote requests whose id names the owner and, by a suffix, marks an older page, and keeps
 * the counts that decide when a day series asks for more. isOlderPageAnswer looks for the suffix
 * at the end of the id, so nothing may be appended after it.
 */
#include "analysis/model/volatility/QVOptionPagedRequests.h"

#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"

namespace qv {

void sendOwnedQuoteRequest(QObject* owner, const OptionRequestSender& sender, quint32 type,
                           const google::protobuf::Message& request, bool olderPage,
                           std::function<void(const QVNotification&)> handler)
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        owner, std::move(handler), QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, int(type)));
    // An older page is marked in its id, so its answer is placed as one whatever the mode then.
    QString id = CommonTools::generalRequestID(owner);
    if (olderPage)
        id += QString::fromLatin1(kOlderPageSuffix);
    if (sender)
        sender(QVSocketManager::Hq, type, request, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, type, &request, id);
}

bool isOlderPageAnswer(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    return r && QString::fromStdString(r->requestid()).endsWith(QString::fromLatin1(kOlderPageSuffix));
}

bool isOtherUnderlying(const std::optional<QVStockItem>& held, const std::optional<QVStockItem>& item)
{
    const QString heldCode = held ? held->securityCode() : QString();
    const QString code = item ? item->securityCode() : QString();
    // Presence is compared too, since an item with an empty code would otherwise equal no item.
    return heldCode != code || held.has_value() != item.has_value();
}

QString dayKey(QString date)
{
    return date.replace(u'/', u'-');
}

bool OlderPaging::reachLeftEnd(qint64 count, int pageSize, bool canAsk)
{
    needReqNewData = true;
    // With pages of 100, 200 held records ask once; 250 mean the last page came short, so nothing
    // older is asked for.
    if (!canAsk || count == pagedCount || count == 0 || count % pageSize != 0)
        return false;
    pagedCount = count;
    // Recorded here too, so reachRightEnd reports a change only if the count has moved since this
    // request.
    dataCount = count;
    return true;
}

bool OlderPaging::reachRightEnd(qint64 count)
{
    needReqNewData = false;
    if (count == dataCount)
        return false;
    dataCount = count;
    return true;
}

} // namespace qv
