#pragma once

#include "data/push/DelayTimeModel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <memory>

class QVStockItem;
class StatisticsNotify;
class OrderBookNotify;
struct QVNotification;

// What a list screen hears from its push manager. Every operation is optional.
class QVMarketSubcribePushManagerDelegate {
public:
    virtual ~QVMarketSubcribePushManagerDelegate() = default;
    virtual void subcribePushCallbackWithNotify(const StatisticsNotify&) {}
    virtual void subOneLvPushCallBack(const OrderBookNotify&) {}
    virtual void subscribePreMarketCallbackWithNotify(const StatisticsNotify&) {}
    virtual void cancelSubcribePushCallback() {}
};

// Keeps the quote pushes of a list's visible rows in step with what the screen shows: works out
// which securities came and went, subscribes and cancels topics "11" (statistics), "22" (best
// bid and ask), "23" (US pre-market and after-hours) and "35" (US overnight) on the quote-push
// connection, and forwards the pushes to its delegate. Main thread only.
class QVMarketSubcribePushManager : public QObject {
    Q_OBJECT
public:
    using Item = std::shared_ptr<QVStockItem>;

    explicit QVMarketSubcribePushManager(QObject* parent = nullptr);
    ~QVMarketSubcribePushManager() override;

    // The delegate must be a QObject too; it is held weakly.
    void setDelegate(QVMarketSubcribePushManagerDelegate* delegate);
    QVMarketSubcribePushManagerDelegate* delegate() const;

    // Makes the subscribed set follow the given list.
    void subscribeStocksList(const QList<Item>& list);
    // Cancels and forgets every subscription of this manager.
    void cancelCurrentSubscribe();

    const QList<Item>& subcribeArray() const { return m_subcribeArray; }
    QHash<QString, std::shared_ptr<DelayTimeModel>>& delayDict() { return m_delayDict; }

    // Internal steps, public for the screens that drive them directly.
    QList<Item> subscribeStocksListWithArgument(const QList<Item>& list);
    void unsubscribedStocksList(const QList<Item>& list);
    void orderTradeOneLvl(const QVariantList& pairs);
    void unOrderTradeOneLvl(const QVariantList& pairs);
    void subscribePreMarketWithStocks(const QList<Item>& list);
    void cancelSubscribePreMarketWithStocks(const QVariantList& pairs);
    bool supportSubscribePreMarketWithStockItem(const QVStockItem& item) const;
    void subscribeUSOverNightWithStocks(const QList<Item>& list);
    void cancelSubscribeUSOverNightWithStocks(const QVariantList& pairs);
    void subscribeGrayMarketPushWithArray(const QVariantList& ignored = {});
    void cleanManager();

    // Push and answer observers.
    void subcribePushCallback(const QVNotification& notification);
    void oneLvNotifyPushCallback(const QVNotification& notification);
    void subscribePreMarketCallback(const QVNotification& notification);
    void usOverNightPushCallback(const QVNotification& notification);
    void cancelSubcribePushCallback(const QVNotification& notification);

    static QVariantList pairsOf(const QList<Item>& list);

private:
    void observe(int notifyType, void (QVMarketSubcribePushManager::*observer)(const QVNotification&));
    void forget(int notifyType);

    QPointer<QObject> m_delegateObject;
    QVMarketSubcribePushManagerDelegate* m_delegate = nullptr;
    QList<Item> m_subcribeArray;
    QHash<QString, std::shared_ptr<DelayTimeModel>> m_delayDict;
};
