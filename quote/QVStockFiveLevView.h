#pragma once

#include "data/push/DelayTimeModel.h"
#include "quote/FiveLevCellView.h"
#include "quote/QVLevCommonDelegate.h"
#include "models/quote/BookMomentTick.h"
#include "models/quote/FiveLevFeed.h"
#include "models/quote/FiveLevModel.h"
#include "models/quote/ShownBookImbalance.h"
#include "ui/common/WeakDelegate.h"
#include "ui/table/QVTableView.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class FiveLevTableView;
class HoverButton;
class QVBaseView;
class QVLabel;
class HqLevelListDataResponse;
class OrderBookFullNotify;
struct QVNotification;

// The order book of the stock page (detail page, quote panels and quote modules): the buy side
// on the left and the sell side on the right, one, five or ten levels, the titles of the session
// shown, depth buttons, a bar comparing the best bid and ask quantities and, in the simple
// style, the best prices in fields of their own. It asks the ten-level snapshot, subscribes the
// push of the security's session kind, redraws a side at most once per push interval (never
// below 0.35 s), flashes changed quantities and hands a level click to its host, or to the fast
// trade window outside a trade page. Hosts own it as a child widget. While it is shown it redraws
// its pushed sides at the redraw tick its security's books on screen share (BookMomentTick), so
// the books beside it (a depth list, its chart, another order book) show the same moment.
class QVStockFiveLevView : public QWidget,
                           public BuyOrSellFiveLevDelegate,
                           public QVTableViewEventDelegate,
                           public qv::ShownBookLevels {
    Q_OBJECT
public:
    static constexpr double kPushFloor = 0.35;
    static constexpr int kTitleHeight = 24;
    static constexpr int kBarHeight = 18;
    static constexpr int kPriceRowHeight = 30;

    QVStockFiveLevView(qint64 marketType, bool needSimpleStyle, QWidget* parent = nullptr);
    ~QVStockFiveLevView() override;
    static std::unique_ptr<QVStockFiveLevView> tradeLevVCMarketType(qint64 marketType, bool needSimpleStyle);

    // The security (a copy; grey-market flag from the configured list).
    void setStockItem(const QVStockItem& stock);
    const QVStockItem& stockItem() const { return m_feed.stockItem(); }
    // The hosts' periodic refresh: a new security reloads in full, otherwise the snapshot is asked
    // again only when the book cannot rely on pushes or is empty.
    void resetWithStock(const QVStockItem* stock);
    void setShowLevType(int showLevType);
    int showLevType() const { return m_showLevType; }
    void setIsDealPage(bool v) { m_isDealPage = v; }
    bool isDealPage() const { return m_isDealPage; }
    void setDelegate(QVFiveLevDelegate* d) { m_delegate = d; }
    void setFiveLevDelegate(QVLevCommonDelegate* d) { m_fiveLevDelegate.set(d); }
    void setStockFivBlock(std::function<void(QVStockFiveLevView*)> block) { m_stockFivBlock = std::move(block); }
    void changeFiveSimpleStyle(bool simple);
    bool isSimpleStyle() const { return m_isSimpleStyle; }
    void updateBtnState();
    void setUpColor();
    QString buyLv1Price() const;
    QString sellLv1Price() const;

    // State for hosts and tests.
    const QList<FiveLevModel>& buyArray() const { return m_buyArray; }
    const QList<FiveLevModel>& sellArray() const { return m_sellArray; }
    FiveLevFeed& feed() { return m_feed; }
    double yClose() const { return m_yClose; }
    int rowsPerSide() const;
    FiveLevTableView* buyTableView() const { return m_buyTable; }
    FiveLevTableView* sellTableView() const { return m_sellTable; }
    FiveLevCellView* cellAt(bool isBuy, int row) const;
    QVLabel* leftTitle() const { return m_lblLeftTips; }
    QVLabel* rightTitle() const { return m_lblRightTips; }
    QVLabel* buyPercentLabel() const { return m_lblBuy1Percent; }
    QVLabel* sellPercentLabel() const { return m_lblSell1Percent; }
    QVBaseView* buyPercentView() const { return m_buy1PercentView; }
    QVBaseView* sellPercentView() const { return m_sell1PercentView; }
    HoverButton* levelButton(int levels) const;
    QString buyPriceText() const;
    QString sellPriceText() const;
    // The depth buttons' action (1, 5 or 10 levels).
    void selectLevels(int levels);
    // Bar of the best quantities (b bid, s ask).
    void updateProgressWithBuyCount(qint64 buyCount, qint64 sellCount);

    // The clock of the redraw throttles (tests inject one).
    void setClock(DelayTimeModel::Clock clock);
    // Redraws pushed sides at a given tick (none: by its own throttles). While shown the book
    // joins its security's shared tick by itself.
    void joinBookMoment(BookMomentTick* tick);
    BookMomentTick* bookMoment() const { return m_moment; }

    void fiveLevClick(FiveLevCellView* cell, bool isBuyLev, bool isClickprice) override;
    void tableViewDidMouseClick(QVTableView* table, QInputEvent* event) override;
    bool showsSecurity(const QString& securityCode) const override;
    bool shownQuantities(const QString& securityCode, double* bid, double* ask) const override;

signals:
    // Every level click, in or outside a trade page.
    void levelClicked(const qv::FiveLevFillData& fillData);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildViews();
    void layoutViews();
    void cleanInfo();
    // The colours and words every row of a side takes, read once per reload.
    struct SideLook;
    void reloadSide(bool isBuy);
    void configCell(FiveLevCellView* cell, bool isBuy, int row, const SideLook& look);
    void resetBuyAndSellOneLevPercentChart();
    // The bar's two segments at the split held (the rest of the layout as it stands).
    void placeBar();
    int barTop() const;
    void levDataCallBack(const HqLevelListDataResponse& answer);
    void fullNotifyPushCallback(bool isBuy, const OrderBookFullNotify& push);
    void lvDataUpdate();
    void applyLevType(int requested);
    bool isHKLv1() const;
    void showGoPurchaseLv2Alert();
    void observe(bool on);
    void marketOpenStateChange(const QVNotification& n);
    void befAfterMarcketAction();
    void hqPermissionSwitch(const QVNotification& n);
    // The one throttle of both sides' push redraws.
    DelayTimeModel& throttle();
    void leaveBookMoment();
    void redrawAtMoment();
    // Joins the shared tick of the security while shown, leaves it when hidden.
    void followSharedMoment(bool shown);
    QString titleKey(bool left) const;

    FiveLevFeed m_feed;
    qint64 m_marketType = 0;
    bool m_isSimpleStyle = false;
    int m_showLevType = 0;
    bool m_isDealPage = false;
    double m_yClose = 0;
    bool m_isTodayListing = false;
    bool m_isHKWarrantTodayListing = false;
    bool m_supportPush = false;
    bool m_supportAutoRefresh = false;
    bool m_codeChange = false;
    bool m_observing = false;
    QList<FiveLevModel> m_buyArray, m_sellArray;
    // Row memory: the level last shown in each row of a side.
    QList<FiveLevModel> m_buyShown, m_sellShown;
    // The summed quantities of the levels each side last drew.
    double m_buyDrawnSum = 0, m_sellDrawnSum = 0;
    std::unique_ptr<DelayTimeModel> m_delayModel;
    // A side's push that the other side's push of the same moment has not followed yet (the
    // server sends a book's sides one after the other): the buy side, the sell side or neither.
    enum class OpenSide { None, Buy, Sell };
    OpenSide m_openSide = OpenSide::None;
    DelayTimeModel::Clock m_clock;
    // The shared redraw tick, and the sides pushed since it last drew them.
    QPointer<BookMomentTick> m_moment;
    std::shared_ptr<BookMomentTick> m_sharedMoment;
    int m_momentMember = 0;
    bool m_buyWaiting = false, m_sellWaiting = false;
    QVFiveLevDelegate* m_delegate = nullptr;
    qv::WeakDelegate<QVLevCommonDelegate> m_fiveLevDelegate;
    std::function<void(QVStockFiveLevView*)> m_stockFivBlock;

    QWidget* m_topBgView = nullptr;
    QVLabel* m_lblLeftTips = nullptr;
    QVLabel* m_lblRightTips = nullptr;
    HoverButton* m_btnLev1 = nullptr;
    HoverButton* m_btnLev5 = nullptr;
    HoverButton* m_btnLev10 = nullptr;
    FiveLevTableView* m_buyTable = nullptr;
    FiveLevTableView* m_sellTable = nullptr;
    QVBaseView* m_buy1PercentView = nullptr;
    QVBaseView* m_sell1PercentView = nullptr;
    QVLabel* m_lblBuy1Percent = nullptr;
    QVLabel* m_lblSell1Percent = nullptr;
    QVBaseView* m_buyPriceView = nullptr;
    QVBaseView* m_sellPriceView = nullptr;
    QVLabel* m_buyPriceTxt = nullptr;
    QVLabel* m_sellPriceTxt = nullptr;
    double m_buyPercentWidth = 0;
    QSize m_laidOutSize;
};
