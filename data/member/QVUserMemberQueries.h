#pragma once

#include "core/base/QVNotificationCenter.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class QVSocketManager;
class UserModel;

// The user session's small member queries: member preferences over HTTP and over the platform
// connection, the unified-buying-power switch, the customer's trade flags, the to-do list, the
// trade login state and the trading maintenance windows. Answers land in the session's fields
// or in the per-account preference store. None reports failure to its caller. An answer that
// arrives after the session id changed (logout, another login) is dropped, so one account's
// values never land in the next account's session or preferences. Main thread only.
class QVUserMemberQueries : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void()>;
    // The answer's "data" value; an invalid value on a transport failure.
    using CallBackInfo = std::function<void(const QVariant& data)>;

    static constexpr int kPrefGetRequestType = 84; // MemberPrefGetRequest
    static inline const QString kDealOrderBuySell = QStringLiteral("dealOrderBuySell");

    explicit QVUserMemberQueries(UserModel& user, QObject* parent = nullptr);
    ~QVUserMemberQueries() override;

    void requestQueryPreference(Completion completion = nullptr);
    void _queryPtDealLockState();
    void prefGetCallback(const QVNotification& notification);
    void _queryMyInfoState();
    void queryDealRelePowerWithValues(const QString& values, double timeoutInterval, CallBackInfo callBackInfo);
    void queryDealTodoWithCallBackInfo(CallBackInfo callBackInfo);
    void queryDealLoginStateWithCallBackInfo(CallBackInfo callBackInfo);
    void querySystemMaintenanceTime();

    void setSocketManager(QVSocketManager* manager) { m_manager = manager; }

private:
    bool sameSession(const QString& sid) const;
    void queryWithDataCheck(const QString& hostKey, const QString& path, const QJsonObject& parameters,
                            CallBackInfo callBackInfo, bool ownClient = false, double timeoutInterval = -1);

    UserModel& m_user;
    QVSocketManager* m_manager = nullptr;
};
