/*
 * Builds three kinds of protobuf request for a security code, sends them through one shared path
 * and passes each answer to the delegate. reuqestWithRequest registers answer for the message
 * type, then sends with an id made from this object; answer filters by that id and by the response
 * code, unpacks the payload and picks the callback by type. The delegate is looked up when an
 * answer arrives, so a delegate changed while waiting gets the answers still to come.
 */
#include "analysis/model/volatility/QVOptionAnalyzeHandle.h"

#include "core/common/CommonTools.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"

QVOptionAnalyzeHandle::QVOptionAnalyzeHandle(QObject* parent) : QObject(parent) {}

QVOptionAnalyzeHandle::~QVOptionAnalyzeHandle()
{
    // The registered handlers capture this, so none may remain once the object is gone.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void QVOptionAnalyzeHandle::setDelegate(QVOptionAnalyzeHandleDelegate* delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    // Remembers that the delegate was a QObject, because m_delegateObject is null both for a
    // destroyed one and for a delegate that never was one. The second kind is held as a bare
    // pointer: clear it with setDelegate(nullptr) before it is destroyed.
    m_delegateIsObject = m_delegateObject != nullptr;
}

QVOptionAnalyzeHandleDelegate* QVOptionAnalyzeHandle::delegate() const
{
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void QVOptionAnalyzeHandle::requestVolatiSkeDataWithCode(const QString& code, const QStringList& expireDateArr)
{
    if (code.isEmpty())
        return;
    HqUsOptionVolatilityTiltRequest request;
    request.set_securitycode(code.toStdString());
    for (const QString& date : expireDateArr)
        request.add_expiredate(date.toStdString());
    reuqestWithRequest(request, kVolatiSkeType);
}

void QVOptionAnalyzeHandle::requestVolatiStructDataWithCode(const QString& code, const QStringList& priceArr)
{
    if (code.isEmpty())
        return;
    HqUsoptionVolatilityStructureRequest request;
    request.set_securitycode(code.toStdString());
    for (const QString& price : priceArr)
        request.add_strikeprices(price.toStdString());
    reuqestWithRequest(request, kVolatiStructType);
}

void QVOptionAnalyzeHandle::requestSkewnessCompDataWithCode(const QString& code, const QString& expireDate)
{
    if (code.isEmpty())
        return;
    HqUsOptionSkewnessCompareRequest request;
    request.set_securitycode(code.toStdString());
    if (!expireDate.isEmpty())
        request.set_expiredate(expireDate.toStdString());
    reuqestWithRequest(request, kSkewnessCompType);
}

void QVOptionAnalyzeHandle::reuqestWithRequest(const google::protobuf::Message& request, int msgType)
{
    // One registration per type: made again on every send, so the newest is the one held.
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    // The name carries the type, so renewing one registration leaves those of the other two types
    // in place.
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, msgType);
    centre.removeObserver(this, name);
    // msgType is captured by value because the handler runs after this method has returned.
    // Registering comes before sending, so the handler is in place for any answer.
    centre.addObserver(
        this, [this, msgType](const QVNotification& n) { answer(msgType, n); }, name);
    QVSocketManager& manager = m_manager ? *m_manager : QVSocketManager::shareSocketManager();
    manager.getPbDataWithHost(manager.hqSocket(), 1, 1, quint32(msgType), &request,
                              CommonTools::generalRequestID(this));
}

void QVOptionAnalyzeHandle::answer(int msgType, const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    // Answers to other handlers' requests of this type can arrive under the same name; only ids
    // made from this object pass.
    if (!response || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this))
        return;
    if (response->responsecode() != 0)
        return;
    QVOptionAnalyzeHandleDelegate* d = delegate();
    if (!d)
        return;
    // A payload that does not unpack reaches the owner as none.
    auto deliver = [&response](auto& message, auto&& call) {
        const bool ok = qv::QVAnyPacking::unpack(response->payload(), &message);
        call(ok ? &message : nullptr);
    };
    switch (msgType) {
    case kVolatiSkeType: {
        // The message is a local, so the pointer the delegate receives is valid only during the
        // callback.
        HqUsOptionVolatilityTiltResponse a;
        deliver(a, [d](const HqUsOptionVolatilityTiltResponse* r) { d->volatiSkeCallbackWithRespponse(r); });
        return;
    }
    case kVolatiStructType: {
        HqUsoptionVolatilityStructureResponse a;
        deliver(a, [d](const HqUsoptionVolatilityStructureResponse* r) { d->valatiStructCallbackWithResponse(r); });
        return;
    }
    case kSkewnessCompType: {
        HqUsoptionSkewnessCompareResponse a;
        deliver(a, [d](const HqUsoptionSkewnessCompareResponse* r) { d->skewnessCompCallbackWithResponse(r); });
        return;
    }
    default:
        return;
    }
}
