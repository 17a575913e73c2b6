/*
 * Sends four kinds of quote request over the socket and hands each decoded answer to the matching
 * callback. Every request method goes through send, which first registers this object for the
 * answer's notification name and then issues the request with an ID made for this object. The
 * notification leads to answer, which checks the ID and the response code, unpacks the payload
 * into the message class of that type and calls the panel. A callback has to be set before its
 * answer arrives, or that answer is dropped.
 */
#include "analysis/model/warrant/QVRoundLotMarketViewModel.h"

#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

QVRoundLotMarketViewModel::QVRoundLotMarketViewModel(QObject* parent, QVSocketManager* manager)
    : QObject(parent), m_manager(manager)
{
}

QVRoundLotMarketViewModel::~QVRoundLotMarketViewModel()
{
    // The registered handlers capture this, so they must be gone before the object is.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void QVRoundLotMarketViewModel::requestTodayTurnover()
{
    // This request has no body, hence the null message; the type alone identifies it.
    send(HqWarrantMarketTurnoverRequestMsgType, nullptr);
}

void QVRoundLotMarketViewModel::requestStatistic(const QString& monthType)
{
    HqWarrantTurnoverStatisticRequest req;
    req.set_monthtype(monthType.toStdString());
    send(HqWarrantTurnoverStatisticRequestMsgType, &req);
}

void QVRoundLotMarketViewModel::requestRecentChartData()
{
    HqWarrantTurnoverHistoryListRequest req;
    req.set_limit("21");
    send(HqWarrantTurnoverHistoryListRequestMsgType, &req);
}

void QVRoundLotMarketViewModel::requestStockWarrantOrCallableBullWithType(const QString& type)
{
    HqWarrantTurnoverTopListRequest req;
    req.set_limit("10");
    req.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    req.set_type(type.toStdString());
    send(HqWarrantTurnoverTopListRequestMsgType, &req);
}

void QVRoundLotMarketViewModel::send(int type, const google::protobuf::Message* request)
{
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type);
    // One registration per answer name for the life of the model.
    centre.removeObserver(this, name);
    // Registered before the request goes out, so that the answer finds its observer. The type is
    // captured because answer needs it to choose the message class.
    centre.addObserver(this, [this, type](const QVNotification& n) { answer(type, n); }, name);
    // A manager passed to the constructor takes precedence; otherwise the shared one is used.
    QVSocketManager& manager = m_manager ? *m_manager : QVSocketManager::shareSocketManager();
    manager.getPbDataWithHost(manager.hqSocket(), 1, 1, quint32(type), request, CommonTools::generalRequestID(this));
}

void QVRoundLotMarketViewModel::answer(int type, const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    // The notification name depends on the type only, so answers to other owners' requests of the
    // same type arrive here too; the request ID tells them apart.
    if (!r || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this))
        return;
    if (r->responsecode() != 0)
        return;
    // The message is a local of the calling case, so a callback must copy what it wants to keep. A
    // payload that does not unpack triggers no callback.
    auto deliver = [&r](auto& message, const auto& callback) {
        if (callback && qv::QVAnyPacking::unpack(r->payload(), &message))
            callback(message);
    };
    switch (type) {
    case HqWarrantMarketTurnoverRequestMsgType: {
        HqWarrantMarketTurnoverResponse a;
        deliver(a, todayTurnoverCallback);
        return;
    }
    case HqWarrantTurnoverStatisticRequestMsgType: {
        HqWarrantTurnoverStatisticResponse a;
        deliver(a, statisticCallback);
        return;
    }
    case HqWarrantTurnoverHistoryListRequestMsgType: {
        HqWarrantTurnoverHistoryListResponse a;
        deliver(a, recentChartDataCallback);
        return;
    }
    case HqWarrantTurnoverTopListRequestMsgType: {
        HqWarrantTurnoverTopListResponse a;
        deliver(a, topListCallback);
        return;
    }
    default:
        return;
    }
}
