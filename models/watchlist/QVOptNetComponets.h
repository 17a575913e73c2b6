#pragma once

#include "core/base/QVNotificationCenter.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <memory>

class QVOptionalGroupOperateModel;
class QVOptionalStocksManager;

// The watchlist's second server helper, one per watchlist manager: deletes a custom group on the
// server (platform request 140) and removes it locally when confirmed; keeps the smart-show
// preferences (types 21, 22 and 117) in the member's cloud preferences. A cloud write that fails
// is kept and sent again with the next write or at the next login.
class QVOptNetComponets : public QObject {
    Q_OBJECT
public:
    static constexpr int kDeleteGroup = 140;
    static constexpr int kHkShowGroupType = 21;
    static constexpr int kUsShowGroupType = 22;
    static constexpr int kSmartShowGroupType = 117;
    static inline const QString kBatchQueryPath = QStringLiteral("/memberpref/batchQueryPref");
    static inline const QString kSetPrefPath = QStringLiteral("/memberpref/setPref");
    static inline const QString kSetPrefBatchPath = QStringLiteral("/memberpref/setPrefBatchNew");
    static inline const QString kCloudChangedNotification = QStringLiteral("kQVSmartShowCloudStateChangedNotification");
    // The account preference holding the writes still owed to the cloud (type -> value).
    static inline const QString kPendingWritesKey = QStringLiteral("QVOptionalCloudPrefPending");

    explicit QVOptNetComponets(QVOptionalStocksManager& manager, QObject* parent = nullptr);
    ~QVOptNetComponets() override;

    void deleteGroupWithGroupIdx(qint64 index, const std::shared_ptr<QVOptionalGroupOperateModel>& group);
    void pbDeleteGroupCallBack(const QVNotification& n);

    void requestSmartShowCloudData();
    void saveSmartShowPrefToCloudWithType(int type, const QJsonValue& value);
    // {"prefTypes": JSON text of {"21": id, "22": id, "117": bool}}.
    void saveSmartShowPrefsToCloudWithParam(const QJsonObject& parameters);

    // The HTTPS host (the environment's main REST host unless set).
    void setHostUrl(const QString& host) { m_host = host; }
    QJsonObject pendingWrites() const;

private:
    QString hostUrl() const;
    void flushPendingWrites();
    void rememberPending(const QJsonObject& values);
    void forgetPending(const QJsonObject& values);

    QVOptionalStocksManager& m_manager;
    QString m_host;
};
