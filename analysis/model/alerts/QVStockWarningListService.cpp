/*
 * Sends the list, change and delete requests for alerts and handles their answers in one callback.
 * Every request passes through requestMyWarningData, which registers pbMyWarningCallback for the
 * message type before sending. A list answer replaces m_allWarningArr, sorts it and then calls
 * listDidArrive; an accepted change or delete posts a notification and calls changeAccepted,
 * leaving the held list as it is. The notification carries this object as sender, by which
 * updateStockWarningSign tells its own changes from others that need a new fetch.
 */
#include "analysis/model/alerts/QVStockWarningListService.h"

#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcStockWarningList, "qv.alerts.list")

QVStockWarningListService::QVStockWarningListService(QObject* parent) : QObject(parent)
{
    // A date far in the past makes the first throttled request go out at once.
    m_delayModel.setDate(DelayTimeModel::distantPast());
}

QVStockWarningListService::~QVStockWarningListService()
{
    // The registered handlers capture a bare this, so they have to be removed before the object
    // goes.
    m_delayModel.cancelDelayAction();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QVStockRemindList QVStockWarningListService::warningsOfStock(const QString& securityCode) const
{
    QVStockRemindList out;
    const std::string code = securityCode.toStdString();
    // Entries need no null test: the list is filled solely with copyOfRemind results. The result
    // shares the records, so a caller that edits one edits the held list too.
    for (const QVStockRemindPtr& r : m_allWarningArr)
        if (r->stockcode() == code)
            out << r;
    return out;
}

void QVStockWarningListService::requestMyWarningList()
{
    StockRemindGetRequest request; // no field set: every alert of the member
    requestMyWarningData(request, CommonTools::generalRequestID(this), StockRemindListRequestMsgType);
}

void QVStockWarningListService::limitRequestMyWarningList()
{
    // With the last request 1.2 s ago, elapsed is 1.2 and the fetch is put off by 3.0 - 1.2 = 1.8
    // s. From 3 s on, a waiting fetch is cancelled and a new one sent directly, so the two don't
    // both run.
    const double elapsed = double(m_delayModel.date().msecsTo(m_delayModel.now())) / 1000.0;
    if (elapsed >= kListThrottleSeconds) {
        m_delayModel.cancelDelayAction();
        m_delayModel.setDate(m_delayModel.now());
        requestMyWarningList();
        return;
    }
    // The delayed block may outlive the service, so it holds a guarded pointer that turns null on
    // destruction.
    QPointer<QVStockWarningListService> self(this);
    m_delayModel.setBackBlock([self](const std::shared_ptr<void>&) {
        if (self)
            self->requestMyWarningList();
    });
    m_delayModel.beginDelayAction(kListThrottleSeconds - elapsed);
}

void QVStockWarningListService::reqModifyStockWarning(const QVStockRemindList& records)
{
    if (records.isEmpty())
        return;
    StockRemindModifyRequest request;
    for (const QVStockRemindPtr& r : records) {
        if (!r || r->id().empty())
            continue;
        StockRemindModifyParam* p = request.add_param();
        p->set_remindid(r->id());
        p->set_remindtype(r->remindtype());
        p->set_remindvalue(r->remindvalue());
        p->set_remindfreq(r->remindfreq());
        p->set_remindperiodflag(r->remindperiodflag());
        p->set_nighttradeflag(r->nighttradeflag());
        // The record holds the status as a number, the request as text: 1 is sent as "1".
        p->set_status(std::to_string(r->status()));
    }
    requestMyWarningData(request, CommonTools::generalRequestID(this), StockRemindModifyRequestMsgType);
}

void QVStockWarningListService::reqDeleteMywarningList(const QVStockRemindList& records)
{
    if (records.isEmpty())
        return;
    StockRemindDelRequest request;
    for (const QVStockRemindPtr& r : records) {
        if (!r || r->id().empty())
            continue;
        bool ok = false;
        // Ids are text in the record but numbers in this request. "123" becomes 123, while "12a"
        // clears ok and the record is skipped.
        const qint64 id = QString::fromStdString(r->id()).toLongLong(&ok);
        if (!ok) {
            // An id that is no number names no alert the service knows; sending 0 would be wrong.
            qCWarning(lcStockWarningList) << "alert id" << QString::fromStdString(r->id()) << "is not a number; left out";
            continue;
        }
        request.add_remindids(id);
    }
    // Unlike the change request, a delete whose records were all left out is not sent.
    if (request.remindids_size() == 0)
        return;
    requestMyWarningData(request, CommonTools::generalRequestID(this), StockRemindDeleteRequestMsgType);
}

void QVStockWarningListService::requestMyWarningData(const google::protobuf::Message& message, const QString& requestId,
                                                     int msgType)
{
    // One registration per answer type, kept for the service's life.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pbMyWarningCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, msgType));
    // A set sender replaces the socket entirely, but the answer handler is registered either way.
    if (m_sender) {
        m_sender(quint32(msgType), message, requestId);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.socket(), 1, 1, quint32(msgType), &message, requestId);
}

void QVStockWarningListService::pbMyWarningCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    // Answers are delivered by message type, so the request id decides whether this object asked.
    // A non-zero response code ends here too, which keeps the old list on screen after a failed
    // fetch.
    if (!response || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this)
        || response->responsecode() != 0)
        return;
    switch (response->requestmsgtype()) {
    case StockRemindListRequestMsgType: {
        // Cleared before unpacking: an answer that succeeds but can't be read leaves an empty
        // list, and listDidArrive still runs.
        m_allWarningArr.clear();
        StockRemindListResponse list;
        if (response->has_payload() && qv::QVAnyPacking::unpack(response->payload(), &list)) {
            // The parsed message is local to this case, so each record is copied to outlive it.
            for (const StockRemindVo& vo : list.data())
                m_allWarningArr << qv::copyOfRemind(vo);
        } else {
            qCWarning(lcStockWarningList) << "alert list answer without a readable list; shown empty";
        }
        sortWarningList();
        if (listDidArrive)
            listDidArrive();
        break;
    }
    case StockRemindDeleteRequestMsgType:
    case StockRemindModifyRequestMsgType: {
        CommonBoolResponse answer;
        // A refused or unreadable answer stops here, with neither the notification nor
        // changeAccepted; the callers get no sign of the refusal.
        if (!response->has_payload() || !qv::QVAnyPacking::unpack(response->payload(), &answer) || !answer.success())
            return;
        const int type = int(response->requestmsgtype());
        // Posted before changeAccepted, so other observers hear of the change before the owner
        // reacts.
        QVNotificationCenter::defaultCenter().postNotification(kStockWarningPushNotification, this);
        if (changeAccepted)
            changeAccepted(type);
        break;
    }
    default:
        break;
    }
}

void QVStockWarningListService::observeWarningChanges()
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { updateStockWarningSign(n); }, kStockWarningPushNotification);
}

void QVStockWarningListService::stopObservingWarningChanges()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, kStockWarningPushNotification);
}

void QVStockWarningListService::updateStockWarningSign(const QVNotification& notification)
{
    if (notification.object() == this)
        return; // its own change: the pages have already changed their rows
    // Goes out directly, without the 3 s throttle of limitRequestMyWarningList.
    requestMyWarningList();
}

// Orders the list and, for some languages, replaces names. The early return comes after the
// partition, so the order holds in every language.
void QVStockWarningListService::sortWarningList()
{
    qv::sortWarningsSwitchedOnFirst(m_allWarningArr);
    const qint64 language = QVClientConfig::shareClientConfig().localizedType();
    if (language != 1 && language != 2)
        return;
    // The server names are simplified Chinese; the other languages show the security master's.
    QVDataCenter& center = QVDataCenter::shareInstance();
    for (const QVStockRemindPtr& r : std::as_const(m_allWarningArr)) {
        const auto stock = center.getStockWithStockCode(QString::fromStdString(r->stockcode()),
                                                        QString::fromStdString(r->datatype()));
        // A security that is not found or has no name keeps the server's name. The name is written
        // into the shared record, so every holder of it sees the change.
        if (stock && !stock->name().isEmpty())
            r->set_stockname(stock->name().toStdString());
    }
}
