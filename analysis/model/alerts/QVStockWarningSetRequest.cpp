/*
 * Turns a record from the alert editor into a protobuf request, sends it under an id tied to this
 * object, and listens for the answer. requestFor is a pure builder that can refuse.
 * requestSetStockWarning calls it first, then registers the observer, then sends. The answer comes
 * back through the notify center to pbSetWarningCallback, which reports success alone; a refused
 * or unreadable answer ends there silently.
 */
#include "analysis/model/alerts/QVStockWarningSetRequest.h"

#include "analysis/model/alerts/QVStockWarningKinds.h"
#include "analysis/model/alerts/QVStockWarningListService.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcStockWarningSet, "qv.alerts.set")

QVStockWarningSetRequest::QVStockWarningSetRequest(QObject* parent) : QObject(parent) {}

QVStockWarningSetRequest::~QVStockWarningSetRequest()
{
    // The observer's lambda captures this, so it has to be gone before the object is; otherwise a
    // later answer would call into freed memory.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

std::optional<StockRemindSetRequest> QVStockWarningSetRequest::requestFor(const StockRemindVo& r, const QVStockModel& stock)
{
    // This runs before anything is built, so a refused record costs one log line and the caller
    // gets an empty optional.
    if (QString::fromStdString(r.stockcode()) == stock.securityCode()) {
        qCWarning(lcStockWarningSet) << "逻辑错误。。。" << "a listed alert was saved as a new one; not sent";
        return std::nullopt;
    }
    StockRemindSetRequest request;
    StockRemindParam* p = request.add_reminds();
    *p = QVStockWarningKinds::newParModelForRemindType(r.remindtype(), 1);
    // The template assigned just above replaces the whole parameter, so the record's own value,
    // period and night flag must be written after it or they would be lost.
    p->set_remindvalue(r.remindvalue());
    p->set_remindperiodflag(r.remindperiodflag());
    p->set_nighttradeflag(r.nighttradeflag());
    request.set_stockcode(stock.securityCode().toStdString());
    request.set_exchangetype(stock.dataType().toStdString());
    // Type 5 has its frequency forced to 1: a record with type 5 and frequency 3 goes out with 1,
    // while type 2 with frequency 3 keeps 3.
    request.set_remindfreq(r.remindtype() == 5 ? 1 : r.remindfreq());
    return request;
}

bool QVStockWarningSetRequest::requestSetStockWarning(const StockRemindVo& record, const QVStockModel& stock)
{
    // Built before the observer is added, so a refused record leaves no registration behind.
    const std::optional<StockRemindSetRequest> request = requestFor(record, stock);
    if (!request)
        return false;
    // Registered before the send, so that an answer cannot arrive while nobody is listening.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pbSetWarningCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, StockRemindSetRequestMsgType));
    const QString id = CommonTools::generalRequestID(this);
    // A sender that has been set replaces the socket manager completely and gets the same type,
    // message and id.
    if (m_sender) {
        m_sender(StockRemindSetRequestMsgType, *request, id);
    } else {
        QVSocketManager& sockets = QVSocketManager::shareSocketManager();
        sockets.getPbDataWithHost(sockets.socket(), 1, 1, StockRemindSetRequestMsgType, &*request, id);
    }
    // True means the request was handed over; whether the server took it is known only when
    // accepted runs.
    return true;
}

void QVStockWarningSetRequest::pbSetWarningCallback(const QVNotification& notification)
{
    // The notification name is built from the message type, not from this object, so the id check
    // is what ties an answer to this object. The null test has to stay first because the later
    // conditions dereference the response.
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this)
        || response->responsecode() != 0)
        return;
    CommonBoolResponse answer;
    if (!response->has_payload() || !qv::QVAnyPacking::unpack(response->payload(), &answer) || !answer.success())
        return;
    // Other listeners are told before the owner's callback runs, and that callback is optional.
    QVNotificationCenter::defaultCenter().postNotification(QVStockWarningListService::kStockWarningPushNotification);
    if (accepted)
        accepted();
}
