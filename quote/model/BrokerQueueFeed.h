#pragma once

#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "quote/model/TradingBroker.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class BrokerQueueNotify;
class HqBrokerListDataResponse;
struct QVNotification;

// The live broker queue of one Hong Kong security for the broker-queue panels: the queue asked
// with request 75 on the quote connection, the whole-side pushes (7; 24 for grey-market
// securities) of topic "16", the name tables of the client configuration, and the rows of both
// sides in list or grid display. Each side is redrawn at most once per push interval (the
// configured one, at least 0.3 s); the last push of a burst is always shown.
//
// Level-1 Hong Kong users get no queue for ordinary Hong Kong securities; grey-market
// securities are served to every user; otherwise the Hong Kong level must be real time.
//
// An answer carries the security it was asked for in its request id, and an answer for another
// security than the current one is dropped. Main thread; the side-by-side panel converts pushed
// lists on a worker thread and drops the result when the security changed meanwhile.
class BrokerQueueFeed : public QObject {
    Q_OBJECT
public:
    // SideBySide: bid and ask tables next to each other; Vertical: asks above bids, the deepest
    // ask level on top.
    enum class Style { SideBySide, Vertical };

    explicit BrokerQueueFeed(Style style, QObject* parent = nullptr);
    ~BrokerQueueFeed() override;

    Style style() const { return m_style; }
    // The clock of the throttle (tests inject one); the system clock by default.
    void setClock(DelayTimeModel::Clock clock);
    // Converting pushes on a worker thread (side-by-side only; on by default).
    void setConvertInBackground(bool on) { m_background = on; }

    // Sets the security and (re)starts its data: the side-by-side panel ignores the same code
    // again; the vertical panel restarts. Requests and subscribes when the user may read it.
    void setStockItem(const QVStockItem& stock);
    const QVStockItem& stockItem() const { return m_stock; }
    bool hasStock() const { return !m_stock.securityCode().isEmpty(); }

    // List (0) or grid (1) display; rebuilding needs a new answer (callers ask again).
    void setBrokerShowType(int type) { m_showType = type; }
    int brokerShowType() const { return m_showType; }

    // The security is an ordinary (not grey-market, not futures) Hong Kong security and the
    // user's Hong Kong level is "LV1".
    bool isHKLv1() const;
    // The user may read the queue of the security: real-time Hong Kong level or grey market.
    bool isAllowed() const;
    bool isPreIpo() const { return m_isPreIpo; }

    // Asks the queue (request 75) of the current security.
    void reqTradingBrokerInfo();
    // Subscribes the pushes of the current security (when it supports pushes and the panel is
    // on screen).
    void subscribe();
    // Whether the panel showing the queue is on screen (yes unless its panel says otherwise): a
    // panel out of sight asks for the queue of a security it is given but takes no pushes.
    void setOnScreen(bool onScreen) { m_onScreen = onScreen; }
    bool isOnScreen() const { return m_onScreen; }
    void unSubscribeBrokerData();
    bool isSubscribed() const { return m_orderedItem.has_value(); }
    const std::optional<QVStockItem>& orderedItem() const { return m_orderedItem; }
    // Unsubscribes when the user may not read the security, then empties both sides.
    void removeDataRefreshUI();
    // The periodic refresh of the host: asks again (and the vertical panel subscribes again)
    // while a side is empty.
    void refreshBrokerData();

    // The panel came on screen: asks and subscribes again after a hide when the user may read the
    // security, empties both sides when not, and follows the market opening and the quote
    // permission changes until it goes off screen.
    void viewWillAppear(bool again);
    void viewWillDisappear();
    // A market opened (its open type): the queue of a security of that market is asked anew.
    void marketOpened(int openType);
    // The quote permissions changed (the mask of changed permissions, 1 = Hong Kong level).
    void hqPermissionSwitched(qint64 mask);

    // Copies the name tables and the interface language from the client configuration.
    void getTradeBrokerName();
    // Asks the name tables when either is empty and copies them again 2 s later.
    void getBroderNameInfo();
    // The table in use: the grey-market table for grey-market securities.
    const QVTradeBrokers::Table& selectedNameTable() const;

    // The push interval in seconds: the configured one, at least 0.3.
    static double pushInterval();

    const QList<TradingBroker>& bidRows() const { return m_bidRows; }
    const QList<TradingBroker>& askRows() const { return m_askRows; }
    bool pullSuccess() const { return m_pullSuccess; }
    bool hasThrottle() const { return m_throttle[0] != nullptr; }
    // The throttle record of a side (null before the first answer).
    DelayTimeModel* throttleRecord(bool bidSide) const { return m_throttle[bidSide ? 0 : 1].get(); }

    // A side was rebuilt (bid side true); both after an answer or an emptying.
    std::function<void(bool bidSide)> onRowsChanged;

    // Handling of socket notifications, public for tests that feed them directly.
    void applyAnswer(const QString& requestId, const HqBrokerListDataResponse& answer);
    void applyPush(const BrokerQueueNotify& push);

private:
    void tradingBrokerCallback(const QVNotification& n);
    void brokerPushCallback(const QVNotification& n);
    void reloadData(const QList<qv::BrokerQueue::PushedItem>& pushed, bool isBid);
    void buildSide(const QList<TradingBroker>& entries, bool isBid);
    void reqUnorderStock(const QString& code, const QString& dataType);
    void emptyBothSides();

    Style m_style;
    bool m_background = true;
    bool m_onScreen = true;
    QVStockItem m_stock;
    std::optional<QVStockItem> m_orderedItem;
    bool m_isPreIpo = false;
    bool m_pullSuccess = false;
    int m_showType = qv::BrokerQueue::ListShow;
    qint64 m_localizedType = 0;
    QVTradeBrokers::Table m_brokerNames;
    QVTradeBrokers::Table m_greyNames;
    QList<TradingBroker> m_bidRows;
    QList<TradingBroker> m_askRows;
    std::array<std::unique_ptr<DelayTimeModel>, 2> m_throttle;
    std::array<QList<qv::BrokerQueue::PushedItem>, 2> m_pending;
    DelayTimeModel::Clock m_clock;
    quint64 m_generation = 0;
};
