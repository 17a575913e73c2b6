#pragma once

#include "data/push/QVStockSubscribePushManager.h"

#include <functional>

// The single-stock manager that also reloads everything when the user's Hong Kong or US quote
// permission changes ("KQVNotificationHqPermissionSwitch", object: the bit mask of switched
// permissions), then tells its owner through the switch block.
class QVStockSubscribeSubPushManager : public QVStockSubscribePushManager {
    Q_OBJECT
public:
    static inline const QString KQVNotificationHqPermissionSwitch = QStringLiteral("KQVNotificationHqPermissionSwitch");

    explicit QVStockSubscribeSubPushManager(QObject* parent = nullptr);
    ~QVStockSubscribeSubPushManager() override;

    void setHqPermissionSwitchBlock(std::function<void(QVStockSubscribeSubPushManager*)> block)
    {
        m_hqPermissionSwitchBlock = std::move(block);
    }
    void lev2SwitchAction(const QVNotification& notification);

private:
    std::function<void(QVStockSubscribeSubPushManager*)> m_hqPermissionSwitchBlock;
    quint64 m_token = 0;
};
