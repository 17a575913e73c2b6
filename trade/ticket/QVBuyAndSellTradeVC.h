#pragma once

#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "net/trade/QVDealDataDelegate.h"
#include "proto/stock_order.pb.h"
#include "ui/panels/QVPanelTabVC.h"
#include "quote/QVLevCommonDelegate.h"
#include "trade/model/ticket/QVTicketOrder.h"
#include "trade/model/ticket/QVTicketRules.h"
#include "trade/ticket/QVOrderTextFiledVC.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/search/QVSearchVC.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QVBuyAndSellTradeVC;
class QVDealNumLockPopVC;
class QVFiveLevVC;
class QVGridCondPopVC;
class QVMaxCanBuySellView;
class QVMaxQuantityDebounce;
class QVPrePostTradeVC;
class QVTradeDataRequest;
class QVTradeDireTabView;
class QVTicketGates;
class QVPanelCommonDelegate;
class QVTipsButton;
struct QVNotification;

// What the ticket tells its host. Every operation is optional.
class BuyOrSellTradeViewDelegate {
public:
    virtual ~BuyOrSellTradeViewDelegate() = default;
    // A security was chosen in the ticket (search, Return) or reloaded after a price-source change.
    virtual void comboBoxEditVC(QVBuyAndSellTradeVC* ticket, const QVStockItem& stock) { (void)ticket, (void)stock; }
    // The embedded order book was pressed.
    virtual void clickFiveLevSelectPlaceOrderDealVC(QVBuyAndSellTradeVC* ticket) { Q_UNUSED(ticket); }
    // An order was sent: show today's orders (false) or the condition orders (true).
    virtual void dealChangeOrderTab(QVBuyAndSellTradeVC* ticket, bool typeIsConditionOrder)
    {
        (void)ticket, (void)typeIsConditionOrder;
    }
    // The user chose another style in the ticket's style chooser (its size may change with it).
    virtual void ticketDidChooseStyle(QVBuyAndSellTradeVC* ticket, int style) { (void)ticket, (void)style; }
    // The height the ticket's rows need changed (a price warning came or went): a host that can
    // give it that much keeps every row inside.
    virtual void ticketNeedsHeight(QVBuyAndSellTradeVC* ticket, int height) { (void)ticket, (void)height; }
};

// The stock order ticket: one market's code field with search, order type, price and quantity,
// a buy/sell direction and the order buttons, with the live order book beside it in the
// order-book style. It loads securities and keeps their price live, runs the click's guards and
// checks, asks for confirmation and sends request 17, and handles every reply. Three styles:
// 0 one button switched by the direction tab, 1 order book with two buttons, 2 two buttons
// without book. Its host (trade module, card, fast trade window) owns it; the decisions without
// widgets live in qv::TicketRules. Main thread only.
class QVBuyAndSellTradeVC : public QWidget,
                            public QVDealDataDelegate,
                            public QVOrderTextFiledDelegate,
                            public QVLevCommonDelegate,
                            public SearchViewDelegate,
                            public QVPopWindowDelegate {
    Q_OBJECT
public:
    static QVBuyAndSellTradeVC* initWithPanelType(int panelType, int marketType, bool isFastTrade, int tradeType,
                                                  QWidget* parent = nullptr);
    ~QVBuyAndSellTradeVC() override;

    // ---- Host operations ----
    void requestStockPrice(const QVStockItem& stock);
    void requestStockBaseInfo(const QVStockItem& stock);
    // A host's preset before a load: trade type, direction ("1" buy), whole position, security.
    struct ScreenFill {
        int tradeType = 0;
        QString dire;
        bool dealAll = false;
        QVStockItem stockItem;
    };
    void fillDealScreenData(const ScreenFill& data);
    // A level clicked in an order book outside the ticket: security, price, quantity, bid level.
    struct LevelFill {
        QVStockItem stockItem;
        QString price;
        QString number;
        bool isBuyLev = false;
    };
    void fillDealLevelInfo(const LevelFill& data);
    // Built in the place of a ticket that went with its screen (a skin switch rebuilds every
    // screen): takes the security, side and order type that ticket held and quotes the security
    // again. The type was in force there, so its disclosures are not asked again; a type the
    // ticket does not offer leaves the default.
    void takeOverHeld(const QVStockItem& stock, bool isBuy, int entrustType);
    void refreshData();
    QVariantMap getDealUserBehavior() const;
    void handleHotKeyEventWithKeyId(const QString& keyId, bool needDeal);
    void placeOrderStyleSelectType(int type);

    // ---- Properties ----
    int showType() const { return m_showType; }
    // The style chooser's choice: the style, then the host is told.
    void chooseStyle(int type);
    // The style chooser: the pictures of the three styles in a pop-up under the style button
    // (made on its first opening and kept).
    static constexpr int kStylePopWidth = 320;
    static constexpr int kStylePopHeight = 120;
    static QStringList stylePictures();
    // Where the chooser's top-left corner goes for the button's global rectangle: under the
    // button, or to its left when it would pass the screen's right edge.
    static QPoint stylePopOrigin(const QRect& buttonGlobal, int screenRight);
    void showStyleChooser();
    QVPopWindow* stylePopWindow() const { return m_stylePop; }
    QVPanelTabVC* stylePopVC() const { return m_stylePopVC; }
    int markType() const { return m_markType; }
    int tradeType() const { return m_tradeType; }
    bool isFastTrade() const { return m_isFastTrade; }
    bool needHiddenTopView() const { return m_needHiddenTopView; }
    void setNeedHiddenTopView(bool hidden);
    bool isShowDelBtn() const { return m_isShowDelBtn; }
    void setIsShowDelBtn(bool show);
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    void setQvBuyAndSellTradeDelegate(BuyOrSellTradeViewDelegate* d) { m_delegate.set(d); }
    // Only a card of the panel workspace has one: it is told the size the ticket needs (wider
    // while the attached take-profit/stop-loss form is embedded).
    void setPanelCommonDelegate(QVPanelCommonDelegate* d);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    const QVStockModel* kLineModel() const { return m_kLineModel.get(); }

    // ---- State for hosts and tests ----
    bool isBuy() const { return m_isBuy; }
    int entrustType() const { return m_entrustType; }
    qint64 tempStep() const { return m_tempStep; }
    QString lastPrice() const { return m_lastPrice; }
    QString currentPrice() const { return m_currentPrice; }
    int stockShortType() const { return m_stockShortType; }
    void setStockShortType(int type) { m_stockShortType = type; }
    bool supportAfBf() const { return m_supportAfBf; }
    bool isCopriceType() const { return m_isCopriceType; }
    int searchIndex() const { return m_searchIndex; }
    QStringList searchRowCodes() const;
    int sessionChoice() const;
    bool confirmationOpen() const { return m_confirmOpen; }
    const std::optional<StockEntrustRequest>& lastSentOrder() const { return m_lastSent; }
    QString orderAmountText() const;
    QLabel* orderAmountLabel() const { return m_amountLabel; }
    // The order amount's caption, shown before the amount while it shows a figure.
    QLabel* orderAmountTitleLabel() const { return m_amountTit; }
    bool marginTipShown() const;
    QLabel* marginTipLabel() const { return m_marginTip; }
    QString priceTitleText() const;
    QString posPriceLimitText() const;
    QLabel* posPriceLimitLabel() const { return m_bidScopeTit; }
    // The help icon of the at-auction limit order's band line and the price row's top margin
    // (26 with a band line, else 15, or 17 in the two-sided style).
    QVTipsButton* firTipBtn() const { return m_firTipBtn; }
    // The tip icon of the at-auction, grey-market and odd-lot order types, before the name.
    QVTipsButton* typeTipBtn() const { return m_typeTipBtn; }
    int priTopMargin() const;
    void posPriceLimitHelpAction();
    QString priceWarning() const { return m_priceWarning; }
    void showPriceWarningForTesting(const QString& message) { showPriceWarning(message); }
    // The height the rows need with their gaps closed as far as they go.
    int neededHeight() const { return m_neededHeight; }
    QString nameText() const;
    QStringList orderTypeNames() const;
    bool orderTypeEnabledAt(int row) const;

    QVOrderTextFiledVC* codeTextBox() const { return m_codeTextBox; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QVOrderTextFiledVC* typeTextBox() const { return m_typeTextBox; }
    QVOrderTextFiledVC* priceTextBox() const { return m_priceTextBox; }
    QVOrderTextFiledVC* numberTextBox() const { return m_numberTextBox; }
    QVTradeDireTabView* tradeDireTabView() const { return m_tradeDireTabView; }
    QPushButton* buyOrSellBtn() const { return m_buyOrSellBtn; }
    QPushButton* thiBuyBtn() const { return m_thiBuyBtn; }
    QPushButton* thiSellBtn() const { return m_thiSellBtn; }
    QPushButton* lockScreenBtn() const { return m_lockScreenBtn; }
    QToolButton* prePostTradeBtn() const { return m_prePostTradeBtn; }
    QToolButton* styleButton() const { return m_styleBtn; }
    QToolButton* delButton() const { return m_delBtn; }
    QWidget* topView() const { return m_topView; }
    QVFiveLevVC* fiveLevVC();
    QVPrePostTradeVC* prePostTradeVC();
    QVSearchVC* searchVC();
    QVTradeDataRequest* dataReq() const { return m_dataReq; }
    // The gates between the click and the confirmation, with the attached-order controls.
    QVTicketGates* gates() const { return m_gates; }

    // ---- Order road ----
    void buyClickAction(bool isBuy);
    void buyOrSellBtnAction(bool isBuy);
    // The click of a buy (tag 0) or sell (tag 1) button.
    void buyOrSellAction(int tag);
    // The order as the ticket would build it now.
    StockEntrustRequest getStockEnturstModel() const;
    void selectRowChangeType(int row);
    void dealTypeChangeAction(int row);
    void tradingTimeConfirmation();
    // The one-time notice of the US extended sessions before a limit order with attached
    // conditions goes on.
    void firstPrePostDealTipWindow();
    void chooseSession(int session);
    void selectPriceMode(int mode);
    void openOrCloseCopriceAction();
    void removePlaceOrderData();
    void saveSearchCode(const QVStockItem& stock);
    void seachResult(bool isClick);
    // The trading-status answer (also called by the facade).
    void getBasicDataTradeTime(const QList<const HqBasicDataTradeStatusVo*>& list, const QString& status) override;
    // Time of the trading-phase test; empty: the server clock.
    void setClockForTesting(std::function<QDateTime()> clock) { m_phaseClock = std::move(clock); }

    // ---- Maximum quantities and quantity presets (QVBuyAndSellTradeVCQuantity.cpp) ----
    // The maximum panel under the quantity field, configured for the ticket on every access.
    QVMaxCanBuySellView* maxCanBuySellView();
    // The presets pop-up of the quantity lock and its window (made on first use).
    QVDealNumLockPopVC* dealNumLockVC();
    QVPopWindow* dealPopWindow() const { return m_dealPopWindow; }
    QVMaxQuantityDebounce* maxQuantityDebounce() const { return m_maxDebounce; }
    // Request 182 0.5 s after the last edit / at once (keep: the panel keeps its display).
    void requestedBiggestSellOrBuy();
    void reqBiggestSellOrBuy(bool keep);
    // Opens the presets under the quantity field (the quantity lock's click).
    void openQuantityPresets();
    // Fills the quantity from preset row + 1 with the base by side and margin.
    void dealNumLockFillWithMargin(bool margin, bool buy, int row);
    // Fills the quantity from preset `row` of the list with the base text.
    void fillTradeNumberStyle(const QString& base, int row);
    QString maxBuyNum() const { return m_maxBuyNum; }
    QString maxSellNum() const { return m_maxSellNum; }
    qint64 buyNum() const { return m_buyNum; }
    QString cashAvailableAmount() const { return m_cashAvailableAmount; }
    QString enableCashBuyAmount() const { return m_enableCashBuyAmount; }
    const std::optional<MaxAvailableAssetVo>& maxAvailableAssetVo() const { return m_maxAvailableAssetVo; }
    bool autoRefNum() const { return m_autoRefNum; }
    // The price-check message shown in the pop-over over the price field (empty: closed).
    QVPopWindow* pricePopWindow() const { return m_pricePopWC; }

    // ---- QVDealDataDelegate ----
    bool entrustSuccessRefreshData() override;
    bool entrustFailureWithRespObj(const PBResponse& response) override;
    void reqStockHqBaseInfoCallBack(const QVStockModel* model) override;
    void checkBeforeAndAfterSupportCallBack(bool support) override;
    void getTradeShortSaleRateCallBack(const QJsonValue& data) override;
    void hqPosCasPriceLimitCallback(const HqPosCasPriceLimitVO* limit) override;
    void shortDealAmountCallBack(const MaxAvailableAssetVo* asset, bool reqIsSucess) override;

    // ---- QVOrderTextFiledDelegate ----
    void controlTextFiledDidChange(QVOrderTextFiledVC* field) override;
    void stockDealTypeChange(QVOrderTextFiledVC* field) override;
    void lockClickActionCallBack(QVOrderTextFiledVC* field, int kind) override;
    void dealTextFiledMinAddAction(QVOrderTextFiledVC* field, int code) override;
    void insertNewlineCommandSelector(QVOrderTextFiledVC* field) override;
    void textFiledMoveUpAndDownAction(QVOrderTextFiledVC* field, bool up) override;
    void textFiledScrollWheelWithUpAndDownAction(QVOrderTextFiledVC* field, bool up) override;
    void txtFieldDidBecomeFirstResponder(QVOrderTextFiledVC* field) override;

    // ---- Order book and search ----
    void fiveLevMouseDownClick() override;
    void fiveLevClickCell(QWidget* book, const QVStockItem& stock, const qv::FiveLevFillData& fillData) override;
    void searchViewPopViewSelectedRowCell(QVSearchVC* view, int row) override;
    void qvPopWindowWillClosed(QVPopWindow* window) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QVBuyAndSellTradeVC(int panelType, int marketType, bool isFastTrade, int tradeType, QWidget* parent);

    // Frame (QVBuyAndSellTradeVC.cpp).
    void buildViews();
    void layoutViews();
    // Places the rows from the first row's top with the gap between rows; the bottom of the last.
    int layoutRows(int firstRowTop, int rowGap);
    // The amount's caption follows what the amount shows: laid out again when it comes or goes,
    // or when the figure no longer fits beside it.
    void syncAmountTitle();
    // Whether a figure of that width, after its caption, needs a line of its own in a column of
    // that width.
    bool amountFigureUnder(int inputsWidth) const;
    void applyStyleColors();
    void observeWhileShown(bool on);
    void setDefaultTradeType();
    void defaultSettingStyle(const QColor& color);
    void reqBaseTradeInfo();
    void refreshTradeType();
    // A quote asked while the quote connection was not yet ready was dropped on the way: asked
    // again once it is (a ticket restored with the workspace at start-up is loaded that early).
    void askQuoteDroppedOffline();
    // Subscriptions asked while the quote-push connection was not yet ready were dropped (nothing
    // of them is remembered for its resubscription): asked again once it is.
    void subscribeDroppedOffline();
    void lockScreenAction();
    // A quote permission changed (the change mask of the permission notice).
    void lev2SwitchAction(qint64 mask);
    // The price source changed in another window: the loaded security again from it.
    void upDatePrice();

    // Submission (QVBuyAndSellTradeVCSubmit.cpp).
    void changeViewTypeInit(bool isBuy);
    // The side colours of the order buttons and the amount (again after a skin switch).
    void paintSideColors();
    void submitOrders(int tag);
    void dealEntrustPlaceOrder();
    void sendOrder(const StockEntrustRequest& order);
    void dealChangeOrderListTab();
    // The usage event of an order placed from a panel card.
    void dataCollectWithKey(bool isBuy);
    void dealBounced(const qv::TicketRules::Refusal& refusal, const QString& arg = {});
    // A buy whose buyable quantity is not known: true when the user goes on; otherwise the figure
    // is asked for again and the quantity field takes the focus.
    bool goOnWithUnknownBuyable();
    qv::TicketOrderInputs orderInputs() const;
    QVariantMap condOrderBaseData() const;

    // The order gates (QVBuyAndSellTradeVCGates.cpp).
    void buildGates();
    bool typeChangeWaitsForDisclosure(int row);
    // The first-OTC-order disclosure and the validator, then submitOrders.
    void dealCheckBeforePlaceOrder(int tag);
    // A US option of the trade tab waits for its agreement: true when it is not loaded now.
    bool optionWaitsForAgreement(const QVStockItem& stock);

    // Loading and the quote feed (QVBuyAndSellTradeVCLoad.cpp).
    void reLoadData(const QVStockModel* model);
    void refreshStockData();
    void subscriptionPrice();
    void unorderStock();
    void dealPushCallback(const QVNotification& note);
    void fullNotifyPushCallback(const QVNotification& note);
    void applyFollowUpdate();
    void refreshPriceText(const QString& price);
    void convenientlyTradeDire(const QString& price, const QString& number, bool codeChange);
    bool isUSOption() const;
    bool supportOvernight() const;
    int modeSide() const;

    // Entry, types, checks and search (QVBuyAndSellTradeVCEntry.cpp).
    void keyboardInputAction(QVOrderTextFiledVC* field);
    void popSearchWindow();
    void setAddMin(int code);
    void priceTitleChange(bool reset);
    void setPriceTxtCopriceState();
    void setPriceTextIsEnabled();
    void initPriceAndNum();
    void judgeSelectedTextFiled();
    void reSetDealOrderData();
    void setCurrentDealTypeUIState();
    void setTradeTypeTips();
    void changeTradeTypeAction();
    bool currentStockIsGrteyCode() const;
    void setCondiOrderIsEnabled();
    void putInPriceCheckoutSpread();
    bool popPriceResult();
    void setPosPriceLimit(const QString& text);
    void showPriceWarning(const QString& message);
    void setNameText(const QString& name);
    // The security's name in the interface language (the master's English or traditional name
    // where it has one), else the name the item carries.
    void setStockNameText(const QVStockItem& stock);
    void prePostTradingAction();
    void popPriceMenu();
    void popTypeMenu();
    void chooseSearchRow(int row);

    // Maximum quantities and presets (QVBuyAndSellTradeVCQuantity.cpp).
    void addMaxCanBuySellView();
    void maxPanelFollowDirection();
    void clearMaxPanel();
    int lockedPresetRow() const;
    void fillQuantity(const QString& base, int row, bool buySide);
    void oddLitClickLockFill(int row, const QString& base);
    void tradePositionsDataCollect(const QString& event, int row);
    bool presetHotKey(const QString& keyId);

    // Creation parameters.
    int m_showType = 1;
    int m_markType = 0;
    int m_tradeType = 0;
    bool m_isFastTrade = false;
    bool m_needHiddenTopView = false;
    bool m_isShowDelBtn = false;
    QString m_identifier;
    qv::WeakDelegate<BuyOrSellTradeViewDelegate> m_delegate;
    qv::WeakDelegate<QVPanelCommonDelegate> m_panelDelegate;

    // State.
    std::optional<QVStockItem> m_stockItem;
    std::shared_ptr<QVStockModel> m_kLineModel;
    std::optional<QVStockItem> m_orderedItem;
    std::optional<QVStockItem> m_levItem;
    QString m_askPrice, m_bidPrice, m_lastPrice, m_currentPrice, m_tempPrice;
    QString m_upPrice, m_downPrice; // the day's price limits of an A-share (empty elsewhere)
    QString m_spreadCode, m_tickSize = QStringLiteral("0.01"), m_posFlag, m_casFlag;
    qint64 m_tempStep = 0;
    qint64 m_multiplier = 0;
    bool m_isBuy = true;
    int m_entrustType = 2;
    bool m_autoRefPri = true, m_autoRefNum = true, m_isTxtEdit = false, m_isLevClick = false;
    bool m_fivLevFillData = false, m_isCopriceType = true;
    bool m_isMargin = false, m_supportShortDeal = false, m_supportAfBf = true;
    int m_stockShortType = 2;
    QString m_cashAvailableAmount = QStringLiteral("0"), m_enableCashBuyAmount;
    qint64 m_buyNum = 0;
    int m_codeStrLength = -1; // unset
    int m_searchIndex = -1;
    QVStockModel::ModelList m_resultArr;
    quint64 m_searchGeneration = 0;
    bool m_isFisrtLoad = true;
    bool m_quoteAskedOffline = false;
    bool m_pushAskedOffline = false;
    // A grey-market stock whose disclosure the user declined: it keeps the first order type.
    QString m_greyDeclinedCode;
    QString m_dealDire;
    bool m_confirmOpen = false;
    // Whether the order buttons showed an unlocked account at their last update.
    bool m_shownUnlocked = false;
    std::optional<StockEntrustRequest> m_lastSent;
    QString m_lowerPrice, m_upperPrice, m_bidType, m_tradingSession, m_posLimitText;
    QString m_priceWarning;
    // The height of the price warning shown over the price field (0: none): the price row moves
    // down so that the warning fits between it and the type row, and covers neither.
    int m_priceWarningHeight = 0;
    int m_neededHeight = 0; // what the rows needed at the last layout, their gaps closed
    int m_inputsWidth = 0; // the width of the input column, from its left edge at x 10
    int m_chosenSession = qv::TicketRules::kSessionExtended;
    bool m_sessionSelected = false;
    std::function<QDateTime()> m_phaseClock;
    qv::TicketClickGuard m_clickGuard;
    QTimer m_followTimer;
    qint64 m_lastFollowMs = -1000000;
    QString m_pendingFollowPrice;
    QPointer<QVOrderTextFiledVC> m_tmpView;
    // Maximum quantities (request 182) and the presets.
    QString m_maxBuyNum, m_maxSellNum;
    // The price the last maximum request asked at, and the one the figures held belong to: a
    // buy is held against the maximum only while it is the ticket's price's.
    QString m_maxAskedPrice, m_maxAnswerPrice;
    std::optional<MaxAvailableAssetVo> m_maxAvailableAssetVo;
    bool m_isAllTrade = false, m_isFillDireBuy = true;
    QVMaxQuantityDebounce* m_maxDebounce = nullptr;
    QVMaxCanBuySellView* m_maxCanBuySellView = nullptr;
    QVDealNumLockPopVC* m_dealNumLockVC = nullptr;
    QVPopWindow* m_dealPopWindow = nullptr;
    QVGridCondPopVC* m_pricePopVC = nullptr;
    QVPopWindow* m_pricePopWC = nullptr;

    // Children.
    QVTradeDataRequest* m_dataReq = nullptr;
    QWidget* m_topView = nullptr;
    QLabel* m_titLabel = nullptr;
    QToolButton* m_styleBtn = nullptr;
    QPointer<QVPopWindow> m_stylePop;
    QPointer<QVPanelTabVC> m_stylePopVC;
    QToolButton* m_delBtn = nullptr;
    QVTradeDireTabView* m_tradeDireTabView = nullptr;
    QLabel* m_codeTit = nullptr;
    QLabel* m_typeTit = nullptr;
    QPushButton* m_priceTitle = nullptr;
    QLabel* m_numTit = nullptr;
    QLabel* m_nameLabel = nullptr;
    QFont m_nameFont; // the name's own font, before any step down to fit
    bool m_nameUnder = false; // the name on its own line under the code
    QString m_nameFull; // the whole name; the label may show it cut
    QLabel* m_amountLabel = nullptr;
    QLabel* m_amountTit = nullptr;
    bool m_amountUnder = false; // the figure on its own line under its caption
    QLabel* m_marginTip = nullptr;
    // Whether the margin hint's line is kept while the hint is hidden (false in a column too
    // short for it even with the least gaps).
    bool m_reserveMarginLine = true;
    QLabel* m_bidScopeTit = nullptr;
    QVTipsButton* m_firTipBtn = nullptr;
    QVTipsButton* m_typeTipBtn = nullptr;
    QVOrderTextFiledVC* m_codeTextBox = nullptr;
    QVOrderTextFiledVC* m_typeTextBox = nullptr;
    QVOrderTextFiledVC* m_priceTextBox = nullptr;
    QVOrderTextFiledVC* m_numberTextBox = nullptr;
    QPushButton* m_buyOrSellBtn = nullptr;
    QPushButton* m_thiBuyBtn = nullptr;
    QPushButton* m_thiSellBtn = nullptr;
    QPushButton* m_lockScreenBtn = nullptr;
    QToolButton* m_prePostTradeBtn = nullptr;
    QVFiveLevVC* m_fiveLevVC = nullptr;
    QVPrePostTradeVC* m_prePostTradeVC = nullptr;
    QVPopWindow* m_prePostPopWindow = nullptr;
    QVSearchVC* m_searchVC = nullptr;
    QVPopWindow* m_popWindow = nullptr;
    QMenu* m_typeMenu = nullptr;
    QMenu* m_priceMenu = nullptr;
    QVTicketGates* m_gates = nullptr;
};
