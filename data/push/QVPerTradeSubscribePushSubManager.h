#pragma once

#include "data/push/QVPerTradeSubscribePushBaseManager.h"

#include <optional>

// The tick manager that screens use: one subscribed security and session at a time, switched
// between single and batch pushes when the white list changes.
class QVPerTradeSubscribePushSubManager : public QVPerTradeSubscribePushBaseManager {
    Q_OBJECT
public:
    static inline const QString KQVWhiteListQueryInnerTestNotification =
        QStringLiteral("KQVWhiteListQueryInnerTestNotification");

    explicit QVPerTradeSubscribePushSubManager(QObject* parent = nullptr);
    ~QVPerTradeSubscribePushSubManager() override;

    void subscribePerTradeInfo(const QVStockItem& item, qint64 bfAftType);
    void unsubscribePerTrade(const QVStockItem& item);
    void unsubscribePerTrade(const QVStockItem& item, qint64 bfAftType);
    void reqUnorderStock(const QString& code, const QString& dataType, qint64 bfAftType);
    void subscribeWayChangeAction(const QVNotification& notification);

    const std::optional<QVStockItem>& orderedItem() const { return m_orderedItem; }

private:
    std::optional<QVStockItem> m_orderedItem;
    quint64 m_token = 0;
};
