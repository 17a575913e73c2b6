#pragma once

#include "data/security/QVStockItem.h"
#include "models/quote/FiveLevRules.h"

#include <QObject>

#include <functional>
#include <optional>

class HqLevelListDataResponse;
class OrderBookFullNotify;
struct QVNotification;

// The level feed of one order book: the ten-level snapshot (request 69) and the order-book push
// of the security's session kind, with the checks every book makes before data reaches it (the
// answer is this feed's and succeeded; a push is for the subscribed security, after a
// successful snapshot (any time for the trade-page book), and not empty). A push that empties a
// side the book holds levels of (a closing auction's matching, the last order of a side gone)
// is not handed over either: the feed asks the snapshot again, which tells the side as it now
// is. The book owns the feed and decides what to do with what it hands over. Main thread;
// answers and pushes come as socket notifications.
class FiveLevFeed : public QObject {
    Q_OBJECT
public:
    // How the feed unsubscribes and when it forgets its snapshot: the stock-page book cancels
    // "17", "36" and "24" and forgets the snapshot when it asks again; the quote-module book
    // cancels "24" and "36" only for US securities, then "17", and forgets it on unsubscribing.
    // The trade-page book cancels "24", "36" and "17", takes pushes whether or not a snapshot
    // has come, and listens for a second push type beside its session's (see secondPushType).
    enum class Style { StockPage, QuoteModule, TradePage };

    explicit FiveLevFeed(Style style, QObject* parent = nullptr);
    ~FiveLevFeed() override;

    // The security (a copy); works its abilities out afresh. Does not subscribe or request.
    void setStockItem(const QVStockItem& stock);
    const QVStockItem& stockItem() const { return m_stock; }
    bool hasStock() const { return !m_stock.securityCode().isEmpty(); }
    void clearStockItem();
    // Abilities of the security, for the current rights (refreshAbilities works them out again).
    void refreshAbilities();
    // Reads the security's grey-market flag from the configured list again (a grey-market code
    // leaves the list when it starts trading on the exchange).
    void takeGreyMarketFlag();
    bool supportBfAft() const { return m_supportBfAft; }
    bool supportUSOverNight() const { return m_supportUSOverNight; }
    bool isGreyMarket() const { return m_greyMarket; }
    bool supportPush() const;
    bool supportAutoRefresh() const;

    // The US session state of the client configuration.
    static qint64 sessionState();
    qv::FiveLevRules::PushKind currentPushKind() const;
    qint64 currentBfAftType() const;
    // Seconds between push redraws: the configured push interval, at least `floor`.
    static double pushInterval(double floor);

    // The snapshot. Nothing without a security with code and data type.
    void reqForLevelData();
    bool reqBaseDataSuccess() const { return m_reqBaseDataSuccess; }
    // Subscribes the current push kind (only with a code and a data type).
    void reqOrderTradeLvlData();
    // The trade-page book's second push type, with the topic it subscribes instead when it
    // differs (empty otherwise): 22 for a grey-market code; for a US security that is not a US
    // future outside the regular session, 62 overnight, otherwise 34 on topic "24"; else 9.
    std::pair<int, QString> secondPushType() const;
    // Cancels the subscription of the remembered security, if any.
    void unSubscribeTradeLvlData();
    const std::optional<QVStockItem>& orderedItem() const { return m_orderedItem; }
    bool isSubscribed() const { return m_orderedItem.has_value(); }

    // Whether the snapshot request of a security carries permissionFlag "1" (asked at each
    // request; unset: never). The trade-page book sets it for held securities it may see.
    std::function<bool(const QVStockItem&)> sendsPermissionFlag;
    // Whether the snapshot's request id carries the security's code ("__" + code), so that an
    // answer for an earlier security is dropped (the trade-page book's).
    bool requestIdCarriesCode = false;

    // Accepted snapshot answers and pushes (isBuySide: the push's side is "0").
    std::function<void(const HqLevelListDataResponse&)> onSnapshot;
    std::function<void(bool isBuySide, const OrderBookFullNotify&)> onPush;

private:
    void levDataCallBack(const QVNotification& n);
    void pushCallback(const QVNotification& n);
    void reqUnorderStock(const QString& code, const QString& dataType, qint64 marketType);

    Style m_style;
    QVStockItem m_stock;
    std::optional<QVStockItem> m_orderedItem;
    bool m_supportBfAft = false;
    bool m_supportUSOverNight = false;
    bool m_greyMarket = false;
    bool m_reqBaseDataSuccess = false;
    // Whether the book holds levels of each side (bids, asks) from the last snapshot or push,
    // and the snapshot asked after a side emptied.
    bool m_sideHeld[2] = {false, false};
    qv::EmptiedSideRefresh m_emptiedSides;
};
