/*
 * Sends settings changes over the platform socket or HTTPS and turns the answers into results a
 * page can report. A socket request waits in m_pending under its id; the answer and the timeout
 * both end in finish, and whichever comes first removes the entry, so the other finds nothing.
 * HTTPS writes keep no such table: their callbacks hold the owner weakly.
 */
#include "ui/settings/QVSettingsRequests.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "net/http/QVNetworking.h"
#include "net/http/QVRequestManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QTimer>

namespace qv {

namespace {
Q_LOGGING_CATEGORY(lcSettings, "qv.ui.settings")

QString failedText()
{
    return QVLocalizedString("设置失败，请稍后重试");
}
} // namespace

SettingsSocketClient::SettingsSocketClient(QObject* parent) : QObject(parent) {}

// The observer's lambda captures this, so it must be removed here. Replies still pending are
// dropped without running, as their timers are children of this object.
SettingsSocketClient::~SettingsSocketClient()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QString SettingsSocketClient::send(int requestType, const google::protobuf::Message* message, const QString& suffix,
                                   Reply reply)
{
    QString requestId = CommonTools::generalRequestID(this);
    if (!suffix.isEmpty())
        requestId += QStringLiteral("__") + suffix;
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { answered(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, requestType));
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, requestId] {
        qCInfo(lcSettings) << "settings request without an answer:" << suffixOf(requestId);
        finish(requestId, nullptr);
    });
    // The entry and its timer are in place before the request goes out, so an answer finds its
    // entry however early it comes, and a request that is never sent still times out.
    m_pending.insert(requestId, Pending{std::move(reply), timer});
    timer->start(m_timeoutMs);
    QVSocketManager& manager = m_manager ? *m_manager : QVSocketManager::shareSocketManager();
    manager.getPbDataWithHost(manager.socket(), 1, 1, quint32(requestType), message, requestId);
    return requestId;
}

QString SettingsSocketClient::suffixOf(const QString& requestId)
{
    // Searches from the end, so an id that itself contains "__" still works: "a__b__3" gives "3".
    // A suffix must not contain "__", or only its last part comes back.
    const qsizetype at = requestId.lastIndexOf(QStringLiteral("__"));
    return at < 0 ? QString() : requestId.mid(at + 2);
}

void SettingsSocketClient::answered(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response)
        return;
    // Observers are registered by request type, so answers to other senders of that type arrive
    // here as well; the id tells them apart. An answer delivered twice, or after the timeout, is
    // no longer pending and is ignored.
    const QString requestId = QString::fromStdString(response->requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || !m_pending.contains(requestId))
        return;
    finish(requestId, response.get());
}

void SettingsSocketClient::finish(const QString& requestId, const PBResponse* response)
{
    auto it = m_pending.find(requestId);
    if (it == m_pending.end())
        return;
    // Taken out of the table before the reply runs, because the reply may call send again and
    // change m_pending.
    Pending pending = std::move(it.value());
    m_pending.erase(it);
    // finish may be running from this timer's own timeout, so the timer is not deleted on the
    // spot.
    if (pending.timer)
        pending.timer->deleteLater();
    if (pending.reply)
        pending.reply(response);
}

SettingsWriteResult socketWriteResult(const PBResponse* response)
{
    SettingsWriteResult result;
    if (!response) {
        result.message = QVLocalizedString("网络异常，设置未保存");
        return result;
    }
    if (response->responsecode() != 0) {
        const QString msg = QString::fromStdString(response->responsemsg());
        result.message = msg.isEmpty() ? failedText() : msg;
        return result;
    }
    CommonBoolResponse answer;
    // The payload's success flag is read only once unpacking has worked; either failure gives the
    // general text.
    if (!QVAnyPacking::unpack(response->payload(), &answer) || !answer.success()) {
        result.message = failedText();
        return result;
    }
    result.ok = true;
    return result;
}

void postMemberPreference(QObject* owner, const QString& prefType, const QString& prefValue,
                          std::function<void(const SettingsWriteResult&)> done)
{
    QPointer<QObject> alive(owner);
    const QJsonObject form{{QStringLiteral("prefType"), prefType}, {QStringLiteral("prefValue"), prefValue}};
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hostUrl(), QStringLiteral("/memberpref/setPref"),
        HttpParameters(form),
        [alive, done](const QJsonValue& answer) {
            // Once the owner is gone, done is not called, since it may refer to the destroyed
            // page. A null owner means done never runs.
            if (!alive)
                return;
            const QJsonObject ro = answer.toObject().value(u"ro").toObject();
            const QJsonValue code = ro.value(u"respCode");
            // The code may come as text or as a number. A missing one, or an answer that is no
            // object, becomes "-1" and counts as a failure.
            const QString codeText = code.isString() ? code.toString() : QString::number(code.toInt(-1));
            SettingsWriteResult result;
            result.ok = codeText == QVRequestManager::netWorkOKKey();
            if (!result.ok) {
                const QString msg = ro.value(u"respMsg").toString();
                result.message = msg.isEmpty() ? failedText() : msg;
            }
            if (done)
                done(result);
        },
        [alive, done](const HttpError& error) {
            if (!alive)
                return;
            qCInfo(lcSettings) << "preference write failed:" << error.description();
            if (done)
                done(SettingsWriteResult{false, QVLocalizedString("网络异常，设置未保存")});
        });
}

} // namespace qv
