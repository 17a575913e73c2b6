#pragma once

#include "data/push/DelayTimeModel.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

#include "data/security/QVStockItem.h"
class QVStockModel;
class QVStockSubscribePushManager;
struct QVNotification;

// What a small quote screen hears from its single-stock manager; both optional, main thread.
class QVStockSubscrobePushDelegate {
public:
    virtual ~QVStockSubscrobePushDelegate() = default;
    // The pulled basic quote has been applied to the model.
    virtual void stockSubRecvBaseStockInfo(QVStockSubscribePushManager*, QVStockModel*) {}
    // Pushed values have been applied (the delivery may have been throttled).
    virtual void stockSubRecvPushCallBack(QVStockSubscribePushManager*, QVStockModel*) {}
};

// Keeps one security's quote snapshot current for a small screen: pulls its basic quote once
// (request 31), subscribes its statistics topic "11", merges every push into the snapshot at
// once and hands the snapshot to the delegate, optionally at most once per push interval.
class QVStockSubscribePushManager : public QObject {
    Q_OBJECT
public:
    explicit QVStockSubscribePushManager(QObject* parent = nullptr);
    explicit QVStockSubscribePushManager(bool needSubscribe, QObject* parent = nullptr);
    ~QVStockSubscribePushManager() override;

    void subsceibeStock(const QVStockItem& item);
    void forceReloadData();
    void requestBasicDataWithItem(const QVStockItem& item);
    void unSubscribeStockInfo();

    // The delegate must be a QObject too; it is held weakly.
    void setDelegate(QVStockSubscrobePushDelegate* delegate);
    void setDelayRefresh(bool v) { m_delayRefresh = v; }
    bool delayRefresh() const { return m_delayRefresh; }
    bool needSubscribe() const { return m_needSubscribe; }
    std::shared_ptr<QVStockModel> stockEntity() const { return m_stockEntity; }
    const std::optional<QVStockItem>& orderedItem() const { return m_orderedItem; }
    DelayTimeModel& delayModel();

    // Internal steps and observers.
    void reqOrderStockInfo(const QString& code, const QString& dataType);
    void reqOrderGreyMarket(const QString& code, const QString& dataType);
    void reqUnorderStock(const QString& code, const QString& dataType);
    void pushCallback(const QVNotification& notification);
    void baseInfoCallback(const QVNotification& notification);

protected:
    QVStockSubscrobePushDelegate* delegate() const { return m_delegateObject ? m_delegate : nullptr; }

private:
    void reqBaseStockInfo(const QString& code, const QString& dataType);
    void deliverPush();

    std::optional<QVStockItem> m_orderedItem;
    bool m_delayRefresh = false;
    bool m_needSubscribe = true;
    std::shared_ptr<QVStockModel> m_stockEntity;
    QPointer<QObject> m_delegateObject;
    QVStockSubscrobePushDelegate* m_delegate = nullptr;
    std::unique_ptr<DelayTimeModel> m_delayModel;
};
