/*
 * Sends the panel requests as protobuf messages through the socket manager and brings their
 * answers back to a delegate. Each request method fills one message and passes it to send(), which
 * observes that request type's notification before the request leaves. handleCallback() then
 * filters by request id and response code, unpacks the payload according to the message type and
 * picks the delegate method. The delegate hears only of answers with code 0 whose payload unpacks;
 * the rest end in the log or are dropped.
 */
#include "net/panel/QVPanelRequestHandler.h"

#include "core/common/CommonTools.h"
#include "proto/QVAnyPacking.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcPanel, "qv.net.panel")
}

QVPanelRequestHandler::QVPanelRequestHandler(QObject* parent) : QObject(parent) {}

QVPanelRequestHandler::~QVPanelRequestHandler()
{
    // The callbacks registered in send() capture a bare this, so the registrations must end before
    // the object does.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QVPanelReqHandlerDelegate* QVPanelRequestHandler::delegate() const
{
    // A QPointer turns null when its QObject is destroyed, while the raw m_delegate keeps the old
    // address. The flag separates a destroyed QObject delegate (flag true, pointer null) from one
    // that never was a QObject (flag false), which is returned as it is.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void QVPanelRequestHandler::setDelegate(QVPanelReqHandlerDelegate* delegate)
{
    m_delegate = delegate;
    // The cast goes sideways from the interface to QObject and gives null for a null delegate too,
    // so setDelegate(nullptr) resets all three fields.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

void QVPanelRequestHandler::reqBatchCustomDataForType(qint32 attributeType, qint64 offset, qint64 limit)
{
    MemberCustomizedAttributeBatchGetRequest m;
    m.set_attributetype(attributeType);
    m.set_offset(QString::number(offset).toStdString());
    m.set_limit(QString::number(limit).toStdString());
    send(kBatchGetRequestType, m);
}

void QVPanelRequestHandler::reqReqSaveCustomDataForPanel(const QString& panelId, const QString& image,
                                                         const QString& panelDetail)
{
    MemberCustomizedPanelSetRequest m;
    m.set_panelid(panelId.toStdString());
    // The test is isNull(), not isEmpty(): QString() skips the field, while QString("") still sets
    // it, to empty text.
    if (!image.isNull())
        m.set_imagebase64(image.toStdString());
    m.set_paneldata(panelDetail.toStdString());
    send(kPanelSetRequestType, m);
}

void QVPanelRequestHandler::reqReqModifyCustomDataForPanel(const QString& oldPanelId, const QString& newPanelId,
                                                           const QString& panelDetail)
{
    MemberCustomizedPanelModifyRequest m;
    m.set_oldpanelid(oldPanelId.toStdString());
    m.set_newpanelid(newPanelId.toStdString());
    m.set_paneldata(panelDetail.toStdString());
    send(kPanelModifyRequestType, m);
}

void QVPanelRequestHandler::reqDeleteCustomDataForType(qint32 attributeType, const QString& attributeKey)
{
    MemberCustomizedAttributeDelRequest m;
    m.set_attributetype(attributeType);
    m.set_attributekey(attributeKey.toStdString());
    send(kAttributeDelRequestType, m);
}

void QVPanelRequestHandler::send(int requestType, const google::protobuf::Message& message)
{
    // The observer is in place before the request goes out, so that no answer can come back
    // unobserved.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { handleCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, requestType));
    // The id is derived from this object, which lets handleCallback() tell its own answers from
    // those of other handlers observing the same request type.
    const QString requestId = CommonTools::generalRequestID(this);
    QVSocketManager& manager = m_manager ? *m_manager : QVSocketManager::shareSocketManager();
    manager.getPbDataWithHost(manager.socket(), 1, 1, quint32(requestType), &message, requestId);
}

void QVPanelRequestHandler::handleCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response)
        return;
    if (!CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this))
        return;
    if (QString::number(response->responsecode()) != u"0") {
        qCInfo(lcPanel) << "panel request" << int(response->requestmsgtype()) << "answered with code"
                        << response->responsecode();
        return;
    }
    // Fetched once and possibly null. The payload is unpacked before the null check, so a
    // malformed answer is logged even when nobody is left to receive it.
    QVPanelReqHandlerDelegate* d = delegate();
    switch (int(response->requestmsgtype())) {
    case kBatchGetRequestType: {
        MemberCustomizedAttributeListResponse list;
        if (!qv::QVAnyPacking::unpack(response->payload(), &list)) {
            qCWarning(lcPanel) << "list answer without a MemberCustomizedAttributeListResponse";
            return;
        }
        QStringList data;
        for (const std::string& s : list.data())
            data << QString::fromStdString(s);
        if (d)
            d->reqHandlerDidRecvBatchCustomData(this, data);
        return;
    }
    // The three write requests share one answer message, so the request type alone decides which
    // result method is called. A verdict of false does reach the delegate, unlike a non-zero
    // response code.
    case kPanelSetRequestType:
    case kPanelModifyRequestType:
    case kAttributeDelRequestType: {
        CommonBoolResponse verdict;
        if (!qv::QVAnyPacking::unpack(response->payload(), &verdict)) {
            qCWarning(lcPanel) << "answer" << int(response->requestmsgtype()) << "without a CommonBoolResponse";
            return;
        }
        if (!d)
            return;
        const int type = int(response->requestmsgtype());
        if (type == kPanelSetRequestType)
            d->reqHandlerSaveCustomDataForPanelResult(this, verdict.success());
        else if (type == kPanelModifyRequestType)
            d->reqHandlerModifyCustomDataResult(this, verdict.success());
        else
            d->reqHandlerDeleteCustomDataResult(this, verdict.success());
        return;
    }
    default:
        return;
    }
}
