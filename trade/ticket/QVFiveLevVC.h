#pragma once

#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "net/trade/QVDealDataDelegate.h"
#include "quote/QVLevCommonDelegate.h"
#include "models/quote/BookMomentTick.h"
#include "models/quote/ShownBookImbalance.h"
#include "trade/model/ticket/QVTradeBookRows.h"
#include "trade/ticket/QVFiveLevelCell.h"
#include "ui/common/WeakDelegate.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class FiveLevFeed;
class HqLevelListDataResponse;
class OrderBookFullNotify;
class QLabel;
class QVAroundMarketVC;
class QVStockModel;
class QVTipsButton;
struct QVNotification;
class QVTradeDataRequest;

// The order book inside the order tickets of the trade pages: the last price, change and change %
// over ten fixed rows (five asks over five bids; one per side in the US), each with a quantity
// bar. It asks its own base quote and level snapshot, follows the level pushes of the current US
// session (the feed picks topic and push type), shows the delayed-quote tip, and turns a click on
// a level into a fill for its ticket. The ticket owns it.
class QVFiveLevVC : public QWidget,
                    public QVDealDataDelegate,
                    public QVFiveLevelCellDelegate,
                    public qv::ShownBookLevels {
    Q_OBJECT
public:
    static QVFiveLevVC* initWithMarketType(int tradeType, QWidget* parent = nullptr);
    ~QVFiveLevVC() override;

    void setFiveLevDelegate(QVLevCommonDelegate* delegate) { m_delegate.set(delegate); }
    void setStockItem(const QVStockItem& stock);
    void setMarketType(int marketType) { m_marketType = marketType; }
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    void emptyDataReload();
    void refreshDataAction();

    // Levels as shown (tests and the ticket read them); replacing them redraws.
    void setLevels(const QList<qv::TradeBookRows::Level>& asks, const QList<qv::TradeBookRows::Level>& bids);
    const QList<qv::TradeBookRows::Level>& asks() const { return m_sellDataArray; }
    const QList<qv::TradeBookRows::Level>& bids() const { return m_buyDataArray; }
    void setClosePrice(double closePrice) { m_closePrice = closePrice; reloadRows(); }
    QVFiveLevelCell* cellAt(int row) const { return m_cells.at(size_t(row)); }
    double maxQuantity() const { return m_maxQuantity; }
    QLabel* priceLabel() const { return m_price; }
    bool delayTipShown() const;
    QVTipsButton* delayTipsBtn() const { return m_delayTipsBtn; }
    // A level push of one side (the first five items are kept).
    void applyPush(bool isBuySide, const OrderBookFullNotify& push);
    void applySnapshot(const HqLevelListDataResponse& answer);

    void fiveLevClickAction(QVFiveLevelCell* cell, bool isBuyLev, bool isClickprice) override;
    bool showsSecurity(const QString& securityCode) const override;
    bool shownQuantities(const QString& securityCode, double* bid, double* ask) const override;
    void reqStockHqBaseInfoCallBack(const QVStockModel* model) override;

    // The header: last price, change and change % of a quote of the shown security. Quote pushes
    // (topic "11") redraw it at most once per push interval, the last one trailing.
    void reloadPrice(const QVStockModel& model);
    void pushCallback(const QVNotification& note);
    DelayTimeModel& baseDelayObj() { return m_baseDelayObj; }
    int headerRedraws() const { return m_headerRedraws; }
    const std::optional<QVStockItem>& orderedItem() const { return m_orderedItem; }
    QLabel* changeLabel() const { return m_zdTxt; }
    QLabel* changePercentLabel() const { return m_zdfTxt; }
    // The US pre/post-market or overnight strip over the header (shown by the session state).
    void setAfterBeforeUI();
    void setIsTodayListing(bool isTodayListing);
    // Quote rights changed (the notification's bit mask): level-2 rights (bit 1) reload the book;
    // US rights (bit 2) either ask the book again or, without them, empty the levels and keep
    // a base quote in the header.
    void hqPermissionSwitch(qint64 mask);
    bool isHKWarrantTodayListing() const { return m_isHKWarrantTodayListing; }
    bool disPlayBfAftView() const;
    bool disPlayUSOverNightView() const;
    QVAroundMarketVC* aroundMarketVC() const { return m_aroundMarketVC; }
    bool stripShown() const;
    // The market-open notification (its object is the open type).
    void fetchPushTradeStockInfo(int openType);
    // The price and the change written with the price's decimals (both carry the same count).
    static void changeValueBitConut(QVStockModel& model, int marketType, int stockType);
    // Table redraws, throttled to the larger of the push interval and 0.35 s: kind 0 a bid-side
    // push, 1 an ask-side push, 2 the whole book. A push of one side reloads only its five rows
    // unless the other side waits too.
    enum RefreshKind { BidPushed = 0, AskPushed = 1, WholeBook = 2 };
    void limitRefreshTableView(int kind);
    DelayTimeModel& delayRefreshModel() { return m_delayRefreshModel; }
    // The shared redraw tick the book has joined (none while hidden).
    BookMomentTick* bookMoment() const { return m_moment.tick(); }
    // The rows the last table redraw reloaded (first, last).
    std::pair<int, int> lastReloadedRows() const { return m_lastReloadedRows; }
    int tableRedraws() const { return m_tableRedraws; }
    // Whether the book observes the market-open, session and rights notifications (while shown).
    bool isObserving() const { return m_observing; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
private:
    void followSharedMoment(bool shown);
    void redrawAtMoment();
protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit QVFiveLevVC(int tradeType, QWidget* parent);
    void reloadRows() { reloadRows(0, qv::TradeBookRows::kRows - 1); }
    void reloadRows(int first, int last);
    void redrawTable(int kind);
    void unSubscribe();
    void observe(bool on);
    void initData();
    void requestStockInfo();
    void reqOrderStockInfo();
    // Subscriptions asked while the quote-push connection was not yet ready were dropped: asked
    // again once it is.
    void subscribeDroppedOffline();
    void reqUnorderStock();
    void layoutHeader();
    void placeDelayTip();
    void reloadData();
    void usStockLimitsSetAction();

    int m_tradeType = 0;
    int m_marketType = 0;
    int m_stockType = 0;
    std::optional<QVStockItem> m_stockItem;
    double m_closePrice = 0;
    double m_maxQuantity = 0;
    QList<qv::TradeBookRows::Level> m_sellDataArray;
    QList<qv::TradeBookRows::Level> m_buyDataArray;
    qv::WeakDelegate<QVLevCommonDelegate> m_delegate;
    std::unique_ptr<FiveLevFeed> m_feed;
    QVTradeDataRequest* m_dataReq = nullptr;
    std::array<QVFiveLevelCell*, qv::TradeBookRows::kRows> m_cells{};
    QLabel* m_price = nullptr;
    QLabel* m_zdTxt = nullptr;
    QLabel* m_zdfTxt = nullptr;
    QVTipsButton* m_delayTipsBtn = nullptr;
    DelayTimeModel m_delayRefreshModel;
    bool m_hasPushedBuyData = false;
    bool m_hasPushedSellData = false;
    // The side (BidPushed, AskPushed) whose push the other side's push of the same moment has not
    // followed yet; -1: none.
    int m_openSide = -1;
    // While shown, pushed sides redraw at the tick its security's books on screen share, so the
    // book beside the ticket shows the moment the other books show.
    SharedBookMoment m_moment;
    bool m_bidWaiting = false, m_askWaiting = false;
    std::pair<int, int> m_lastReloadedRows{0, qv::TradeBookRows::kRows - 1};
    int m_tableRedraws = 0;
    bool m_observing = false;
    bool m_pushAskedOffline = false;
    bool m_reqBaseDataSuccess = false;
    bool m_reqLevDataSuccess = false;
    std::shared_ptr<QVStockModel> m_stockEntity;
    std::optional<QVStockItem> m_orderedItem;
    DelayTimeModel m_baseDelayObj;
    int m_headerRedraws = 0;
    qint64 m_isPrePostDeal = -1;
    // Listed today (from the snapshot); a Hong Kong warrant listed today shows no rise or fall.
    bool m_isTodayListing = false;
    bool m_isHKWarrantTodayListing = false;
    QVAroundMarketVC* m_aroundMarketVC = nullptr;
};
