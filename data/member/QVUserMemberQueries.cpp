/*
 * Sends the member queries over HTTP and over the socket connection and writes what comes back
 * into the UserModel or the preference store. requestQueryPreference, _queryMyInfoState and
 * queryWithDataCheck note the session id when they send and compare it through sameSession when
 * the reply arrives. The socket route carries the preference type inside the request id, and
 * prefGetCallback reads it back to choose where the value goes. Queries that hand their data to a
 * callback share queryWithDataCheck. HTTP replies hold a QPointer, so one that arrives after this
 * object is destroyed changes nothing in it.
 */
#include "data/member/QVUserMemberQueries.h"

#include "core/common/CommonTools.h"
#include "proto/QVAnyPacking.h"
#include "core/env/QVNetEnvironConfig.h"
#include "net/http/QVNetworking.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "data/session/UserModel.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "core/common/TextNumber.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>

namespace {
Q_LOGGING_CATEGORY(lcMember, "qv.data.member")

QString hostFor(const QString& key)
{
    return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(key);
}

// The integer value of a number or of a text's leading number.
int intOf(const QJsonValue& v)
{
    // The fraction is cut off, so 2.9 gives 2.
    if (v.isDouble())
        return int(v.toDouble());
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    // Null, missing, array and object values have no text, so they end up as 0 below.
    const QString t = v.toString().trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    // QString::toInt fails on a text with trailing characters, so just the sign and the digits are
    // passed on: "12abc" gives 12, while "abc" or a lone "-" gives 0.
    while (end < t.size() && t[end].isDigit())
        ++end;
    return t.left(end).toInt();
}
} // namespace

QVUserMemberQueries::QVUserMemberQueries(UserModel& user, QObject* parent) : QObject(parent), m_user(user) {}

QVUserMemberQueries::~QVUserMemberQueries()
{
    // The handlers registered in _queryPtDealLockState capture a plain this, so they have to be
    // gone before the object is.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// Reply handlers test their QPointer first and call this second, because it reads m_user through
// the object.
bool QVUserMemberQueries::sameSession(const QString& sid) const
{
    if (m_user.sid() == sid)
        return true;
    qCInfo(lcMember) << "member answer of an ended session dropped";
    return false;
}

// The completion runs only once an answer with a verdict was applied in the same session. A
// transport failure, a dropped answer or one without a verdict ends without calling it, so callers
// must not wait for it.
void QVUserMemberQueries::requestQueryPreference(Completion completion)
{
    const QString sid = m_user.sid();
    // A factor written while the query is on its way is newer than the query's answer (the two
    // requests may come back in either order).
    const QString verifyTypeAtSend = m_user.tradeVerifyType();
    QPointer<QVUserMemberQueries> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        hostFor(QStringLiteral("kHost")), QStringLiteral("/memberpref/batchQueryPref"),
        QJsonObject{{QStringLiteral("prefTypes"), QStringLiteral("26,44,54,129,131,132,133,134")}},
        [self, sid, completion, verifyTypeAtSend](const QJsonValue& answer) {
            if (!self || !self->sameSession(sid))
                return;
            if (!answer[u"ro"].toObject().contains(u"ok")) {
                qCWarning(lcMember) << "preference answer without a verdict ignored";
                return;
            }
            // Preference types of the answer that go to the preference store as integers. Type 26
            // is not listed because it belongs to the session and is handled apart; any other type
            // is ignored. A type added here must also be added to prefTypes in the request.
            static const QHash<QString, QString> keys{
                {QStringLiteral("44"), QStringLiteral("QVStockKTradeInfoTagsSwitch")},
                {QStringLiteral("54"), QStringLiteral("QVStockTimeEntrustTagsSwitch")},
                {QStringLiteral("129"), QStringLiteral("QVMarketOrderRemindKey")},
                {QStringLiteral("131"), QStringLiteral("QVInfomineDividendSwitchState")},
                {QStringLiteral("132"), QStringLiteral("QVInfoMineSplitSwitchState")},
                {QStringLiteral("133"), QStringLiteral("QVInfomineFinreportSwitchState")},
                {QStringLiteral("134"), QStringLiteral("QVInfomineRepurchaseSwitchState")}};
            for (const QJsonValue& v : answer[u"data"].toArray()) {
                const QJsonObject o = v.toObject();
                if (o.isEmpty())
                    continue;
                const QString type = qv::jsonScalarText(o.value(u"type"));
                if (type == u"26") {
                    // The answer counts only while the session still holds the value seen at
                    // sending. If that was "1" and "2" was set in the meantime, an answer of "1"
                    // is left out and "2" stays.
                    if (self->m_user.tradeVerifyType() == verifyTypeAtSend)
                        self->m_user.setTradeVerifyType(qv::jsonScalarText(o.value(u"value")));
                    else
                        qCInfo(lcMember) << "second factor changed while its query ran; the older answer is not applied";
                }
                else if (keys.contains(type))
                    QVPreferenceManager::setPreferenceValue(intOf(o.value(u"value")), keys.value(type));
            }
            // Runs after the loop, so the completion already reads the new values. An empty data
            // list still counts as an answer.
            if (completion)
                completion();
        },
        [](const qv::HttpError& e) { qCInfo(lcMember) << "preference query failed:" << e.description(); });
}

// Sends one request per preference type. The answers share one notification name, so the type is
// appended to the request id: the request for 68 has an id that ends in "__68".
void QVUserMemberQueries::_queryPtDealLockState()
{
    QVSocketManager& manager = m_manager ? *m_manager : QVSocketManager::shareSocketManager();
    for (int type : {26, 68, 93, 94, 95, 8, 48, 129}) {
        const QString requestId = CommonTools::generalRequestID(this) + QStringLiteral("__%1").arg(type);
        MemberPrefGetRequest m;
        m.set_preftype(type);
        // Registered ahead of the send below, so an observer is already in place when the answer
        // comes.
        QVSocketNotifyCenter::defaultCenter().addObserver(
            this, [this](const QVNotification& n) { prefGetCallback(n); },
            QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, kPrefGetRequestType));
        manager.getPbDataWithHost(manager.socket(), 1, 1, kPrefGetRequestType, &m, requestId);
    }
}

void QVUserMemberQueries::prefGetCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response)
        return;
    const QString requestId = QString::fromStdString(response->requestid());
    // The notification name depends only on the request type, so answers to requests of other
    // objects can arrive here as well; the id tells them apart. A non-zero response code leaves
    // the present value as it is.
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || response->responsecode() != 0)
        return;
    // The type was appended last, so the last separator is the right one even if the generated
    // part contains "__" too. For "ab__68" the separator is at 2 and the text from 4 on gives 68.
    const int at = requestId.lastIndexOf(QStringLiteral("__"));
    if (at < 0)
        return;
    bool ok = false;
    const int type = requestId.mid(at + 2).toInt(&ok);
    // Without this check a suffix that is no number would go on as type 0.
    if (!ok)
        return;
    CommonStringResponse payload;
    if (!qv::QVAnyPacking::unpack(response->payload(), &payload)) {
        qCWarning(lcMember) << "preference" << type << "answer without a text";
        return;
    }
    const QString value = QString::fromStdString(payload.data());
    switch (type) {
    case 8:
        // Stored as the text that arrived, with no conversion to a number; the other preference
        // cases below do the same.
        QVPreferenceManager::setPreferenceValue(value, QStringLiteral("orderPushStateKey"));
        break;
    case 26:
        m_user.setTradeVerifyType(value);
        break;
    case 48:
        QVPreferenceManager::setPreferenceValue(value, QStringLiteral("condOrderPushStateKey"));
        break;
    case 68: {
        // Only the exact text "1" turns this on; any other value, the empty text included, turns
        // it off.
        const bool avoid = value == u"1";
        // Observers hear of a real change only, and the session is updated before the notification
        // goes out, so they read the new value.
        if (avoid != m_user.avoidSecretLogin()) {
            m_user.setAvoidSecretLogin(avoid);
            QVNotificationCenter::defaultCenter().postNotification(kDealOrderBuySell);
        }
        break;
    }
    case 93:
        QVPreferenceManager::setPreferenceValue(value, QStringLiteral("OrderConfirmation"));
        break;
    case 94:
        QVPreferenceManager::setPreferenceValue(value, QStringLiteral("CancellationsToRemind"));
        break;
    case 95:
        QVPreferenceManager::setPreferenceValue(value, QStringLiteral("fastChangeOrderConfirmationKey"));
        break;
    case 129:
        // requestQueryPreference stores an integer under this same key, so readers have to cope
        // with both a text and an integer.
        QVPreferenceManager::setPreferenceValue(value, QStringLiteral("QVMarketOrderRemindKey"));
        break;
    default:
        break;
    }
}

void QVUserMemberQueries::_queryMyInfoState()
{
    const QString sid = m_user.sid();
    QPointer<QVUserMemberQueries> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        hostFor(QStringLiteral("kHost")), QStringLiteral("/member/ext/myInfo"),
        QJsonObject{{QStringLiteral("reqInfo"), QStringLiteral("unitedBuyPowerFlag")}},
        [self, sid](const QJsonValue& answer) {
            if (!self || !self->sameSession(sid))
                return;
            const QJsonValue flag = answer[u"data"][u"unitedBuyPowerFlag"];
            // The flag is accepted as a bool, a number or a text: true, 1 and "1" switch it on. A
            // missing flag reads as 0 and switches it off.
            self->m_user.setUnitedBuyPowerFlag(flag.isBool() ? flag.toBool() : intOf(flag) != 0);
        },
        [](const qv::HttpError& e) { qCInfo(lcMember) << "buying-power switch query failed:" << e.description(); });
}

// The callback gets the data of an accepted answer, or an invalid value after a transport failure.
// It is not called when the server refuses or the session has changed. An accepted answer without
// "data" also gives an invalid value, so that alone does not prove a transport failure.
void QVUserMemberQueries::queryWithDataCheck(const QString& hostKey, const QString& path,
                                             const QJsonObject& parameters, CallBackInfo callBackInfo,
                                             bool ownClient, double timeoutInterval)
{
    const QString sid = m_user.sid();
    QPointer<QVUserMemberQueries> self(this);
    QVNetworking* client = &QVNetworking::sharedRequest();
    QPointer<QVNetworking> own;
    if (ownClient) {
        // A client of its own, so that its time-out leaves the shared one untouched.
        own = new QVNetworking(this);
        // A negative time-out keeps the new client's default; zero is passed on as given.
        if (timeoutInterval >= 0)
            own->setTimeoutInterval(timeoutInterval);
        client = own.data();
    }
    // Releases the private client and does nothing for the shared one. deleteLater is needed
    // because this runs inside a callback of that client. The client is also a child of this
    // object, so the QPointer is null if the parent's destruction came first.
    auto done = [own] {
        if (own)
            own->deleteLater();
    };
    client->getDataWithHost(
        hostFor(hostKey), path, parameters,
        [self, sid, callBackInfo, done](const QJsonValue& answer) {
            // Comes before the session check, so the private client is released for a dropped
            // answer as well.
            done();
            if (!self || !self->sameSession(sid))
                return;
            const QJsonObject o = answer.toObject();
            const QJsonObject ro = o.value(u"ro").toObject();
            // A code such as "0000" reads as 0 and passes, "1001" is refused. A missing code would
            // read as 0 too, which is why its text must also be non-empty.
            if (o.isEmpty() || ro.isEmpty() || intOf(ro.value(u"respCode")) != 0
                || qv::jsonScalarText(ro.value(u"respCode")).isEmpty()) {
                qCInfo(lcMember) << "member query refused:" << qv::jsonScalarText(ro.value(u"respCode"));
                return;
            }
            if (callBackInfo)
                callBackInfo(o.value(u"data").toVariant());
        },
        [self, sid, callBackInfo, done](const qv::HttpError& e) {
            done();
            qCInfo(lcMember) << "member query failed:" << e.description();
            if (!self || !self->sameSession(sid))
                return;
            if (callBackInfo)
                callBackInfo(QVariant());
        });
}

void QVUserMemberQueries::queryDealRelePowerWithValues(const QString& values, double timeoutInterval,
                                                       CallBackInfo callBackInfo)
{
    // With nothing to ask for, no request is sent and the callback is never called.
    if (values.isEmpty())
        return;
    // Uses a private client, because the time-out differs per call.
    queryWithDataCheck(QStringLiteral("kTradeHost"), QStringLiteral("/stock-ext/queryCustomerInfo"),
                       QJsonObject{{QStringLiteral("customerInfo"), values}}, std::move(callBackInfo), true,
                       timeoutInterval);
}

void QVUserMemberQueries::queryDealTodoWithCallBackInfo(CallBackInfo callBackInfo)
{
    queryWithDataCheck(QStringLiteral("kSmartWatchHost"), QStringLiteral("/todoRecord/queryList"), {},
                       std::move(callBackInfo));
}

void QVUserMemberQueries::queryDealLoginStateWithCallBackInfo(CallBackInfo callBackInfo)
{
    queryWithDataCheck(QStringLiteral("kHost"), QStringLiteral("/qvst-stock/checkLogin"),
                       QJsonObject{{QStringLiteral("apiVersion"), QStringLiteral("3")}}, std::move(callBackInfo));
}

void QVUserMemberQueries::querySystemMaintenanceTime()
{
    QPointer<QVUserMemberQueries> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        hostFor(QStringLiteral("kHost")), QStringLiteral("/app/config/info/main"),
        qv::HttpParameters::members(QStringLiteral("\"configType\":\"12\"")),
        [self](const QJsonValue& answer) {
            // The code must be the text "0000" here; a numeric 0 has no text and is turned away,
            // unlike in queryWithDataCheck.
            if (!self || answer[u"ro"][u"respCode"].toString() != u"0000")
                return;
            const QJsonObject windows = answer[u"config"][u"sysCommonConfig"].toObject();
            // Handles one window and passes it to its setter. A key that is absent leaves the
            // session's earlier window in place.
            auto parse = [&windows](QStringView key, auto setter) {
                if (!windows.contains(key))
                    return;
                // Each window is JSON text inside the JSON answer, so it needs a second parse.
                const QVariant parsed = CommonTools::dictionaryWithJsonString(qv::jsonScalarText(windows.value(key)));
                if (parsed.typeId() != QMetaType::QVariantMap)
                    qCWarning(lcMember) << "maintenance window" << key << "does not parse";
                // Also reached after the warning: a window that does not parse replaces the
                // earlier one with an empty map.
                setter(parsed.toMap());
            };
            UserModel& user = self->m_user;
            parse(u"futureTradeSuspend", [&user](const QVariantMap& m) { user.setFutureTradeSuspendDict(m); });
            parse(u"stockTradeSuspend", [&user](const QVariantMap& m) { user.setStockTradeSuspendDict(m); });
            parse(u"tradeLoginSuspend", [&user](const QVariantMap& m) { user.setTradeLoginSuspendDict(m); });
        },
        [](const qv::HttpError& e) { qCWarning(lcMember) << "maintenance window query failed:" << e.description(); });
}
