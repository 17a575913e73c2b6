/*
 * Deletes watchlist groups through the platform socket and synchronises the smart-show preferences
 * over HTTP. A deletion carries the group id and index inside its request id, and the reply
 * handler reads them back from there, so no state is held between the two. Preference writes that
 * fail are merged into a JSON object in the preference store, and a confirmed write takes its own
 * values out again. Reading the cloud sends the owed writes first, then copies differing values
 * into the manager's UI component and the local preferences.
 */
#include "models/watchlist/QVOptNetComponets.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/http/QVNetworking.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "models/watchlist/QVOptionalNotyBody.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>

namespace {

Q_LOGGING_CATEGORY(lcWatchlistNet, "qv.watchlist.net")

// A text read as a boolean: after leading blanks and a sign and zeros, "Y", "y", "T", "t" or a
// digit 1 to 9 read true.
bool textBool(const QString& text)
{
    // Letters are tested before the sign is dropped, so "+Y" reads false. "-07" loses its sign and
    // its zero and reads true from the 7, while "0.5" stops at the point and reads false.
    QStringView v = QStringView(text).trimmed();
    if (!v.isEmpty() && (v.front() == u'Y' || v.front() == u'y' || v.front() == u'T' || v.front() == u't'))
        return true;
    if (!v.isEmpty() && (v.front() == u'+' || v.front() == u'-'))
        v = v.mid(1);
    while (!v.isEmpty() && v.front() == u'0')
        v = v.mid(1);
    return !v.isEmpty() && v.front() >= u'1' && v.front() <= u'9';
}

} // namespace

// The manager is held by reference and must outlive this object.
QVOptNetComponets::QVOptNetComponets(QVOptionalStocksManager& manager, QObject* parent)
    : QObject(parent), m_manager(manager)
{
}

QVOptNetComponets::~QVOptNetComponets()
{
    // The observer added for deletions captures a bare this, so it has to be gone before the
    // object is.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QString QVOptNetComponets::hostUrl() const
{
    // Worked out at each request, so a host set later applies from the next request on.
    return !m_host.isEmpty() ? m_host : QVClientConfig::shareClientConfig().debuger().hostUrl();
}

void QVOptNetComponets::deleteGroupWithGroupIdx(qint64 index, const std::shared_ptr<QVOptionalGroupOperateModel>& group)
{
    // The index is checked against the current groups but does not choose what is deleted; the
    // group id does that. The index only travels along for the final notification.
    if (!group || index < 0 || index >= m_manager.groupModels().size())
        return;
    OptStockGroupDelRequest m;
    m.set_id(group->groupId.toStdString());
    // Three parts joined by "__", which the reply handler splits again. It accepts exactly three,
    // so neither the general id nor the group id may contain "__" itself.
    const QString id = QStringLiteral("%1__%2__%3").arg(CommonTools::generalRequestID(this), group->groupId).arg(index);
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, kDeleteGroup);
    // Removing the earlier registration first keeps one observer for this name, so that a second
    // deletion does not have its reply handled twice.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, name);
    QVSocketNotifyCenter::defaultCenter().addObserver(this, [this](const QVNotification& n) { pbDeleteGroupCallBack(n); },
                                                      name);
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    // Without a ready connection, the failure is announced with code -1, so listeners for failed
    // requests hear of it although nothing was sent.
    if (!sockets.ptInited()) {
        qCInfo(lcWatchlistNet) << "group deletion not sent: platform connection not ready";
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVOptionalStocksManager::kRequestFailed,
            QVariantMap{{QStringLiteral("requestMsgType"), kDeleteGroup},
                        {QStringLiteral("code"), -1},
                        {QStringLiteral("message"), QStringLiteral("platform connection not ready")}});
        return;
    }
    sockets.getPbDataWithHost(sockets.socket(), 1, 1, quint32(kDeleteGroup), &m, id);
}

void QVOptNetComponets::pbDeleteGroupCallBack(const QVNotification& n)
{
    const auto r = QVSocketNotifyCenter::responseOf(n);
    if (!r)
        return;
    const QString requestId = QString::fromStdString(r->requestid());
    // The request id was generated with this object and is checked against the same object, so
    // replies to requests made elsewhere are passed over. Any outcome other than a confirmed
    // success leaves the local groups as they are.
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || r->responsecode() != 0)
        return;
    const QStringList parts = requestId.split(QStringLiteral("__"));
    if (parts.size() != 3)
        return;
    CommonBoolResponse answer;
    if (!qv::QVAnyPacking::unpack(r->payload(), &answer) || !answer.success() || parts[1].isEmpty() ||
        parts[2].isEmpty())
        return;
    // The model is fetched before the local deletion because the notification below still has to
    // carry it.
    const auto group = m_manager.getLocalGroupModelWithGroupId(parts[1]);
    if (!group || !m_manager.deleteGroupBy(parts[1]))
        return;
    // Both notifications follow the local deletion, so listeners already find the group gone from
    // the manager. They go through two different centres.
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QVOptionalStocksManager::kGroupCountSuccess);
    QVNotificationCenter::defaultCenter().postNotification(
        QVOptionalNotyBody::kNotificationName, nullptr,
        QVOptionalNotyBody::userInfo(QVOptionalNotyBody::kGroupDeleted,
                                     {{QStringLiteral("group"), QVariant::fromValue(group)},
                                      {QStringLiteral("groupIdx"), parts[2]}}));
}

// ---------------------------------------------------------------- cloud preferences

QJsonObject QVOptNetComponets::pendingWrites() const
{
    // A missing or malformed preference parses to a null document, whose object is empty, so
    // callers need no separate check.
    return QJsonDocument::fromJson(QVPreferenceManager::getPreferenceValueByKey(kPendingWritesKey).toString().toUtf8())
        .object();
}

void QVOptNetComponets::rememberPending(const QJsonObject& values)
{
    // Merged by type: a later failed value for the same type replaces the earlier one, and other
    // owed types stay.
    QJsonObject pending = pendingWrites();
    for (auto it = values.begin(); it != values.end(); ++it)
        pending.insert(it.key(), it.value());
    QVPreferenceManager::setPreferenceValue(QString::fromUtf8(QJsonDocument(pending).toJson(QJsonDocument::Compact)),
                                            kPendingWritesKey);
}

void QVOptNetComponets::forgetPending(const QJsonObject& values)
{
    QJsonObject pending = pendingWrites();
    bool changed = false;
    // An entry is dropped only while it still equals the value that was confirmed. If "21" was
    // sent as A and B has since been remembered for it, the success of A leaves B owed. A type
    // that is not pending yields an undefined value and matches nothing.
    for (auto it = values.begin(); it != values.end(); ++it)
        if (pending.value(it.key()) == it.value()) {
            pending.remove(it.key());
            changed = true;
        }
    if (!changed)
        return;
    // The last entry takes the whole preference with it instead of leaving an empty object stored.
    if (pending.isEmpty())
        QVPreferenceManager::removePreferenceValueByKey(kPendingWritesKey);
    else
        QVPreferenceManager::setPreferenceValue(QString::fromUtf8(QJsonDocument(pending).toJson(QJsonDocument::Compact)),
                                                kPendingWritesKey);
}

void QVOptNetComponets::flushPendingWrites()
{
    // Nothing is cleared here: the entries stay owed until the batch reply confirms them, so they
    // survive if the program ends in between.
    const QJsonObject pending = pendingWrites();
    if (pending.isEmpty())
        return;
    saveSmartShowPrefsToCloudWithParam(
        {{QStringLiteral("prefTypes"), QString::fromUtf8(QJsonDocument(pending).toJson(QJsonDocument::Compact))}});
}

void QVOptNetComponets::requestSmartShowCloudData()
{
    // Writes owed from an earlier session go first, so the read below sees them.
    flushPendingWrites();
    // The reply may arrive after this object is destroyed; the guarded pointer is then null and
    // the handler returns.
    QPointer<QVOptNetComponets> self(this);
    // Gives "21,22,117", the three types handled in the switch below.
    const QString types = QStringLiteral("%1,%2,%3").arg(kHkShowGroupType).arg(kUsShowGroupType).arg(kSmartShowGroupType);
    QVNetworking::sharedRequest().getDataWithHost(
        hostUrl(), kBatchQueryPath, qv::HttpParameters(QJsonObject{{QStringLiteral("prefTypes"), types}}),
        [self](const QJsonValue& answer) {
            if (!self)
                return;
            const QJsonObject o = answer.toObject();
            // The read counts as successful when the key is present, whatever its value; the
            // writes below test a response code instead.
            if (!o.value(u"ro").toObject().contains(u"ok"))
                return;
            QVOptUIComponets& ui = self->m_manager.uiComponets();
            bool changed = false;
            for (const QJsonValue& entry : o.value(u"data").toArray()) {
                // The value as text; numbers sent by the service read as their decimal text.
                const QString value = qv::jsonScalarText(entry[u"value"]);
                // An empty value leaves the local setting as it is rather than clearing it.
                if (value.isEmpty())
                    continue;
                switch (qv::textIntValue(qv::jsonScalarText(entry[u"type"]))) {
                case kHkShowGroupType:
                    // Comparing first limits the preference write and the change flag to values
                    // that really differ.
                    if (value != ui.hkShowGroupId) {
                        ui.hkShowGroupId = value;
                        QVPreferenceManager::setPreferenceValue(value, QVOptUIComponets::kHkShowGroupKey);
                        changed = true;
                    }
                    break;
                case kUsShowGroupType:
                    if (value != ui.usShowGroupId) {
                        ui.usShowGroupId = value;
                        QVPreferenceManager::setPreferenceValue(value, QVOptUIComponets::kUsShowGroupKey);
                        changed = true;
                    }
                    break;
                case kSmartShowGroupType: {
                    // The value arrives as text, so "1" and "true" switch it on, while "0" and
                    // "false" switch it off.
                    const bool on = textBool(value);
                    if (on != ui.needSmartShowGroup) {
                        ui.needSmartShowGroup = on;
                        QVPreferenceManager::setPreferenceValue(on, QVOptUIComponets::kSmartShowGroupKey);
                        changed = true;
                    }
                    break;
                }
                default:
                    break;
                }
                if (changed)
                    QVNotificationCenter::defaultCenter().postNotification(kCloudChangedNotification);
            }
        },
        [](const qv::HttpError& error) { qCInfo(lcWatchlistNet) << "cloud preferences not read:" << error.description(); });
}

void QVOptNetComponets::saveSmartShowPrefToCloudWithType(int type, const QJsonValue& value)
{
    // Runs before the new value can join the pending set, so the batch holds only what was owed
    // earlier.
    flushPendingWrites();
    // Given the same shape as the pending set, type as text to value, so that it can be merged
    // into it or matched against it when the reply comes.
    const QJsonObject written{{QString::number(type), value}};
    QPointer<QVOptNetComponets> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        hostUrl(), kSetPrefPath, qv::HttpParameters(QJsonObject{{QStringLiteral("prefType"), type}, {QStringLiteral("prefValue"), value}}),
        [self, written](const QJsonValue& answer) {
            if (!self)
                return;
            const QJsonObject ro = answer.toObject().value(u"ro").toObject();
            if (qv::jsonScalarText(ro.value(u"respCode")) == u"0000") {
                self->forgetPending(written);
                return;
            }
            qCWarning(lcWatchlistNet) << "cloud preference not written:" << ro.value(u"respMsg").toString();
            // A refusal by the service is treated like a transport error: the value is kept for a
            // later attempt.
            self->rememberPending(written);
        },
        [self, written](const qv::HttpError& error) {
            qCWarning(lcWatchlistNet) << "cloud preference not written:" << error.description();
            if (self)
                self->rememberPending(written);
        });
}

void QVOptNetComponets::saveSmartShowPrefsToCloudWithParam(const QJsonObject& parameters)
{
    // The batch travels as JSON text inside one parameter. It is parsed back here so that the
    // handlers know which entries to forget or remember; text that is not a JSON object gives an
    // empty set, and then neither handler changes what is owed.
    const QJsonObject written =
        QJsonDocument::fromJson(parameters.value(u"prefTypes").toString().toUtf8()).object();
    QPointer<QVOptNetComponets> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        hostUrl(), kSetPrefBatchPath, qv::HttpParameters(parameters),
        [self, written](const QJsonValue& answer) {
            if (!self)
                return;
            const QJsonObject ro = answer.toObject().value(u"ro").toObject();
            if (qv::jsonScalarText(ro.value(u"respCode")) == u"0000") {
                self->forgetPending(written);
                return;
            }
            qCWarning(lcWatchlistNet) << "cloud preferences not written:" << ro.value(u"respMsg").toString();
            // For a flushed batch this puts back values that are already pending, which changes
            // nothing unless a newer value for the same type was remembered meanwhile.
            self->rememberPending(written);
        },
        [self, written](const qv::HttpError& error) {
            qCWarning(lcWatchlistNet) << "cloud preferences not written:" << error.description();
            if (self)
                self->rememberPending(written);
        });
}
