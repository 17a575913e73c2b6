/*
 * Follows one security by combining a pulled basic quote with a stream of statistics pushes, both
 * written into the same shared snapshot. Subscribing picks the snapshot, drops the old push
 * subscription, orders the new one and then requests the quote. Answers and pushes come back
 * through the notification centre and are checked against the followed code before they touch the
 * snapshot. The delegate is then told, either at once or through a delay model that spaces out
 * push deliveries.
 */
#include "data/push/QVStockSubscribePushManager.h"

#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/push/QVMarketPushCommonTool.h"
#include "data/push/QVPushServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "data/security/QVStockModel.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/QVStatisticsPush.h"
#include "proto/push.pb.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcStockPush, "qv.push.stock")

namespace {
QString stockPushName(int type) { return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type); }
QString stockAnswerName(int type) { return QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type); }
bool effective(const QVStockItem& item) { return !item.securityCode().isEmpty() && !item.dataType().isEmpty(); }
// A pushed code is the followed one; an ASCII code (the usual one) is compared without a copy.
bool sameCode(const std::string& pushed, const QString& code)
{
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters, which a Latin-1 comparison would
    // read as separate characters. Such a code is decoded first, while one like "00700" is
    // compared in place.
    for (const char ch : pushed)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return QString::fromStdString(pushed) == code;
    return code == QLatin1StringView(pushed.data(), qsizetype(pushed.size()));
}
} // namespace

QVStockSubscribePushManager::QVStockSubscribePushManager(QObject* parent) : QVStockSubscribePushManager(true, parent) {}

QVStockSubscribePushManager::QVStockSubscribePushManager(bool needSubscribe, QObject* parent)
    : QObject(parent), m_needSubscribe(needSubscribe)
{
}

QVStockSubscribePushManager::~QVStockSubscribePushManager()
{
    // The pending delivery is cancelled first. The final removeObserver also takes off the basic
    // quote observer, which unsubscribing leaves in place.
    if (m_delayModel)
        m_delayModel->cancelDelayAction();
    unSubscribeStockInfo();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void QVStockSubscribePushManager::setDelegate(QVStockSubscrobePushDelegate* delegate)
{
    m_delegate = delegate;
    // The weak pointer tracks the delegate's lifetime for the raw one. A delegate that is not a
    // QObject gives null here, so delegate() returns null and it receives no calls.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
}

DelayTimeModel& QVStockSubscribePushManager::delayModel()
{
    if (!m_delayModel) {
        m_delayModel = std::make_unique<DelayTimeModel>();
        // A date in the distant past makes the first push count as overdue, so it is delivered
        // without waiting.
        m_delayModel->setDate(DelayTimeModel::distantPast());
    }
    return *m_delayModel;
}

void QVStockSubscribePushManager::subsceibeStock(const QVStockItem& item)
{
    // Following the same code again does nothing; forceReloadData is the way to pull and subscribe
    // anew.
    if (!effective(item) || (m_stockEntity && m_stockEntity->securityCode() == item.securityCode()))
        return;
    m_stockEntity = qv::PushServices::current()->stockModel(item.securityCode(), item.dataType());
    forceReloadData();
}

void QVStockSubscribePushManager::forceReloadData()
{
    if (!m_stockEntity || m_stockEntity->securityCode().isEmpty())
        return;
    // Must come first: while m_orderedItem still holds this code, requestBasicDataWithItem skips
    // the push subscription.
    unSubscribeStockInfo();
    // The local pointer keeps the model alive while it is passed on by reference, whatever happens
    // to the member meanwhile.
    const std::shared_ptr<QVStockModel> model = m_stockEntity;
    requestBasicDataWithItem(*model);
}

void QVStockSubscribePushManager::requestBasicDataWithItem(const QVStockItem& item)
{
    if (!effective(item))
        return;
    const QString code = item.securityCode();
    const QString dataType = item.dataType();
    if (!m_stockEntity || m_stockEntity->securityCode() != code)
        m_stockEntity = qv::PushServices::current()->stockModel(code, dataType);
    // Only the push subscription depends on these conditions. The basic quote is requested either
    // way, so a manager built with needSubscribe false still gets its snapshot filled.
    if (m_stockEntity && m_needSubscribe
        && (!m_orderedItem || m_orderedItem->securityCode() != m_stockEntity->securityCode())
        && qv::PushServices::current()->supportHQPush(*m_stockEntity))
        reqOrderStockInfo(m_stockEntity->securityCode(), m_stockEntity->dataType());
    reqBaseStockInfo(code, dataType);
}

void QVStockSubscribePushManager::reqBaseStockInfo(const QString& code, const QString& dataType)
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { baseInfoCallback(n); }, stockAnswerName(HqBasicDataQueryBasicRequestMsgType));
    HqBasicDataQueryBasicRequest request;
    request.set_securitycode(code.toStdString());
    request.set_datatype(dataType.toStdString());
    // Asked as the chart's request handler asks it: in the interface language, version 1.
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    request.set_apiversion("1");
    // The request ID is generated from this object, which lets baseInfoCallback recognise its own
    // answers among those announced under the same name.
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, HqBasicDataQueryBasicRequestMsgType,
                                                      &request, CommonTools::generalRequestID(this));
}

void QVStockSubscribePushManager::reqOrderStockInfo(const QString& code, const QString& dataType)
{
    // Recorded before subscribing because pushCallback drops pushes while no item is ordered.
    m_orderedItem = QVStockItem::itemWithCode(code, m_stockEntity ? m_stockEntity->identityName() : QString(), dataType);
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pushCallback(n); }, stockPushName(0));
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, QStringLiteral("11"), QVariantList{QVariant(QVariantList{code, dataType})},
        CommonTools::generalRequestID(this), this);
    if (m_stockEntity && m_stockEntity->isPreIpo())
        reqOrderGreyMarket(code, dataType);
}

void QVStockSubscribePushManager::reqOrderGreyMarket(const QString&, const QString&)
{
    // Adds a second notification name for pre-IPO securities and sends no request of its own. Both
    // names lead to pushCallback, so the same code check applies.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pushCallback(n); }, stockPushName(20));
}

void QVStockSubscribePushManager::unSubscribeStockInfo()
{
    if (m_orderedItem)
        reqUnorderStock(m_orderedItem->securityCode(), m_orderedItem->dataType());
}

void QVStockSubscribePushManager::reqUnorderStock(const QString& code, const QString& dataType)
{
    m_orderedItem.reset();
    // Both names are removed whether or not the grey-market one was registered. The snapshot and
    // the basic quote observer remain, so an answer still on its way can be applied.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, stockPushName(0));
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, stockPushName(20));
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, QStringLiteral("11"), QVariantList{QVariant(QVariantList{code, dataType})},
        CommonTools::generalRequestID(this), this);
}

void QVStockSubscribePushManager::baseInfoCallback(const QVNotification& n)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
    if (!response || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this))
        return;
    if (response->responsecode() != 0 || !m_stockEntity)
        return;
    HqQueryBasicResponse answer;
    if (!response->payload().UnpackTo(&answer)) {
        qCWarning(lcStockPush) << "basic quote answer does not unpack; ignored";
        return;
    }
    const HqBasicDataVo& vo = answer.data();
    // The followed security may have changed while the request was under way. An answer for the
    // earlier code must not be written into the new snapshot.
    if (QString::fromStdString(vo.securitycode()) != m_stockEntity->securityCode())
        return;
    qv::PushServices::current()->parseBasicQuote(vo, *m_stockEntity);
    if (m_delayRefresh) {
        delayModel().setEntityModel(m_stockEntity);
        // The basic quote counts as a delivery: with a 0.2 s interval, a push arriving 0.05 s
        // later waits about 0.15 s.
        delayModel().setDate(QDateTime::currentDateTimeUtc());
    }
    if (auto* d = delegate())
        d->stockSubRecvBaseStockInfo(this, m_stockEntity.get());
}

void QVStockSubscribePushManager::pushCallback(const QVNotification& n)
{
    // Read where the notification holds it, for as long as this call.
    QVPBAnyPtr held;
    const google::protobuf::Any* any = QVSocketNotifyCenter::payloadIn(n);
    if (!any) {
        // The fallback payload is owned by held, which must outlive the raw pointer taken from it.
        held = QVSocketNotifyCenter::payloadOf(n);
        any = held.get();
    }
    if (!any || !m_stockEntity || !m_orderedItem)
        return;
    {
        // One message is parsed into again and again (its strings keep their memory, and only
        // the fields the last push set are cleared); a push arriving while it is in use gets a
        // message of its own.
        static StatisticsNotify reused;
        // Shared by all managers and not locked, so pushes have to be handled on one thread. The
        // flag covers nested calls, not parallel ones.
        static bool inUse = false;
        std::unique_ptr<StatisticsNotify> own; // made only then: a message is hundreds of bytes to clear
        StatisticsNotify* push = &reused;
        if (inUse) {
            own = std::make_unique<StatisticsNotify>();
            push = own.get();
        }
        // Restoring the earlier value instead of writing false matters for a nested push: the
        // outer call is still using the shared message when the inner one returns.
        const bool wasInUse = inUse;
        inUse = true;
        const auto services = qv::PushServices::current();
        // The code can be compared only after unpacking, and the snapshot is written only once all
        // three checks pass.
        const bool ok = qv::unpackStatisticsInto(*any, *push) && sameCode(push->stockcode(), m_orderedItem->securityCode())
            && services->supportHQPush(*m_orderedItem);
        if (ok)
            services->parseQuotePush(*push, *m_stockEntity);
        inUse = wasInUse;
        if (!ok)
            return;
    }
    // Called after the message is released, so a push set off by the delegate can use the shared
    // message again.
    deliverPush();
}

void QVStockSubscribePushManager::deliverPush()
{
    if (!m_delayRefresh) {
        if (auto* d = delegate())
            d->stockSubRecvPushCallBack(this, m_stockEntity.get());
        return;
    }
    // The configured interval can lengthen the spacing but not go below 0.2 s: 0.05 becomes 0.2,
    // while 0.5 stays.
    const double interval = std::max(0.2, qv::PushServices::current()->pushFrequencyNum());
    DelayTimeModel& delay = delayModel();
    const double elapsed = double(delay.date().msecsTo(delay.now())) / 1000.0;
    if (elapsed >= interval) {
        // A delivery still waiting is dropped, since this one already carries the merged values.
        delay.cancelDelayAction();
        delay.setDate(delay.now());
        if (auto* d = delegate())
            d->stockSubRecvPushCallBack(this, m_stockEntity.get());
        return;
    }
    // The block may run after the manager is gone, so it holds a weak pointer and checks it.
    QPointer<QVStockSubscribePushManager> self(this);
    delay.setBackBlock([self](const std::shared_ptr<void>&) {
        // Reads the snapshot when it fires, so pushes merged during the wait are included.
        if (self)
            if (auto* d = self->delegate())
                d->stockSubRecvPushCallBack(self.data(), self->m_stockEntity.get());
    });
    // Waits just the rest of the interval: 0.05 s after the last delivery, with an interval of
    // 0.2, that is 0.15 s.
    delay.beginDelayAction(interval - elapsed);
}
