/*
 * Decides which optional features to show by combining a configured switch with the user's
 * white-list flags. The flags come from two independent queries: queryAppWhiteList asks over the
 * socket and hands its answer to applyAppWhiteList, while whiteListCheckBatch asks over HTTP and
 * hands its answer to applyCheckBatchAnswer. The switch is read afresh at each call, so a changed
 * switch takes effect without a new query. Notifications are posted after the flags are stored, so
 * that observers read the new values.
 */
#include "data/session/QVWhiteList.h"

#include "core/common/CommonTools.h"
#include "data/entitlement/EntitlementServices.h"
#include "proto/QVAnyPacking.h"
#include "core/base/QVLogging.h"
#include "net/http/QVNetworking.h"
#include "core/base/QVNotificationCenter.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// Without an installed configSwitch the value is 0, which decide treats as off.
int switchValue(const char* key)
{
    const auto& f = qv::entitlementServices().configSwitch;
    return f ? f(QString::fromLatin1(key)) : 0;
}

// 0 hides the feature, 1 shows it to everyone, and from 2 up the white-list flag decides: with a
// flag of false, switch 1 gives true and switch 2 gives false.
bool decide(const char* key, bool whiteListed)
{
    const int s = switchValue(key);
    return s >= 2 ? whiteListed : s != 0;
}
} // namespace

QVWhiteList::QVWhiteList() : m_owner(std::make_unique<QObject>()) {}

QVWhiteList::~QVWhiteList() = default;

bool QVWhiteList::supportStockpicker() const
{
    return decide("pcStockPickerSwitch", supportStockpickerFlag);
}

bool QVWhiteList::supportStockChip() const
{
    return decide("pcHqChipDistributedSwitch", inInnerWhiteList);
}

bool QVWhiteList::supportFutureContract() const
{
    return decide("pcHkFuturesHqSwitch", inInnerWhiteList);
}

bool QVWhiteList::supportUSOption() const
{
    return decide("pcUsOptionHqSwitch", inInnerWhiteList);
}

// Types 13 and 17 are asked for only while their switch is 2, but 16 always, because several
// features share its flag. With pcAshareHqSwitch 1 and pcStockPickerSwitch 2 the result is 17, 16.
QStringList QVWhiteList::appWhiteListBizTypes()
{
    QStringList types;
    if (switchValue("pcAshareHqSwitch") == 2)
        types << QStringLiteral("13");
    if (switchValue("pcStockPickerSwitch") == 2)
        types << QStringLiteral("17");
    types << QStringLiteral("16");
    return types;
}

void QVWhiteList::queryAppWhiteList()
{
    MemberIsInWhiteListBatchRequest request;
    for (const QString& t : appWhiteListBizTypes())
        request.add_biztypes(t.toStdString());
    QObject* owner = m_owner.get();
    const QString requestId = CommonTools::generalRequestID(owner);
    // The observer is registered before the request goes out, so that an early answer already
    // finds it.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        owner,
        [this, owner](const QVNotification& n) {
            const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
            // The notification name depends only on the message type, so answers to other
            // requesters can arrive here too; the request id tells which one belongs to this
            // owner.
            if (!response || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), owner))
                return;
            std::optional<MemberIsInWhiteListBatchResponse> answer;
            if (response->responsecode() == 0) {
                answer = qv::QVAnyPacking::unpackAs<MemberIsInWhiteListBatchResponse>(response->payload());
                if (!answer) {
                    qCWarning(lcData) << "white list answer without a readable payload";
                    return;
                }
            }
            // A failure code is passed on with a null answer; applyAppWhiteList then logs it and
            // changes nothing.
            applyAppWhiteList(response->responsecode(), QString::fromStdString(response->responsemsg()),
                              answer ? &*answer : nullptr);
        },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, MemberIsInWhiteListBatchRequestMsgType));
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, MemberIsInWhiteListBatchRequestMsgType,
                                                      &request, requestId);
}

void QVWhiteList::applyAppWhiteList(int responseCode, const QString& message,
                                    const MemberIsInWhiteListBatchResponse* answer)
{
    if (responseCode != 0) {
        qCWarning(lcData).noquote() << QStringLiteral("查询白名单失败：%1 - %2").arg(responseCode).arg(message);
        return;
    }
    if (!answer)
        return;
    // Only types present in the answer are touched; a missing one keeps its flag.
    for (const BizAccessVo& vo : answer->result()) {
        const QString type = QString::fromStdString(vo.biztype());
        const bool on = vo.inwhitelist() == 1;
        if (type == u"16") {
            const bool was = inInnerWhiteList;
            inInnerWhiteList = on;
            if (was != supportFutureContract())
                QVNotificationCenter::defaultCenter().postNotification(kInnerTestNotification);
        } else if (type == u"17") {
            // Read before the flag changes, because at switch 2 the visible state is that flag: an
            // answer of 1 turns false into true and posts, and a repeated 1 posts nothing.
            const bool was = supportStockpicker();
            supportStockpickerFlag = on;
            if (on && was != on)
                QVNotificationCenter::defaultCenter().postNotification(kStockPickerNotification);
        }
    }
}

void QVWhiteList::whiteListCheckBatch()
{
    // quitLogin may replace the white list while a check is under way; the callback holds a plain
    // this and uses it only while this token can still be locked.
    std::weak_ptr<int> alive = m_alive;
    QVNetworking::sharedRequest().getDataWithHost(
        qv::entitlementServices().hostUrl(), kCheckBatchPath,
        QJsonObject{{QStringLiteral("bizTypes"), kCheckBatchTypes}},
        [this, alive](const QJsonValue& answer) {
            if (alive.lock())
                applyCheckBatchAnswer(answer);
        },
        [](const qv::HttpError& error) {
            qCInfo(lcData).noquote() << "white list check failed:" << error.description();
        });
}

void QVWhiteList::applyCheckBatchAnswer(const QJsonValue& answer)
{
    // A missing or misshapen "data" reads as an empty array, so no flag changes, yet the
    // notification at the end is still posted.
    for (const QJsonValue& v : answer.toObject().value(u"data").toArray()) {
        const QJsonObject entry = v.toObject();
        // Anything but a JSON true counts as false, and a bizType sent as text reads as 0 and is
        // ignored.
        const bool result = entry.value(u"bizResult").toBool();
        switch (entry.value(u"bizType").toInt()) {
        case 14: supportDarkConditionSheet = result; break;
        case 31: supportStockWarningAskBid = result; break;
        case 33: supportDepthOrderBook = result; break;
        case 35: supportSpTrade = result; break;
        case 49: supPerDealBatchPushData = result; break;
        case 50: supportCombinOptsAnalyze = result; break;
        case 57: supportNewVersionF10 = result; break;
        case 69: supportSGPMarketList = result; break;
        case 91: supportMarketPushReport = result; break;
        case 101: supportTaxFilingExport = result; break;
        default: break;
        }
    }
    QVNotificationCenter::defaultCenter().postNotification(kInnerTestNotification);
}
