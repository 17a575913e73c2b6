#pragma once

#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "net/trade/QVDealDataDelegate.h"
#include "net/trade/UserTradeModel.h"
#include "proto/cond_order.pb.h"
#include "trade/amend/QVTakeProfitStopLossPanel.h"
#include "trade/confirm/QVDealStockDelegate.h"
#include "trade/model/ticket/QVTicketRules.h"
#include "ui/common/WeakDelegate.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVDealDeteWindow;
class QVGridCondPopVC;
class QVMaxCanBuySellView;
class QVPopWindow;
class QVTipsButton;
class QVTradeModRequest;

// Told of an amendment the server accepted (request 77). Optional.
class TradeModVCDelegate {
public:
    virtual ~TradeModVCDelegate() = default;
    virtual void tradeModViewChangeOrderSucess() {}
};

// The amendment form: one pending stock order of today (Hong Kong, A-share or US) with its type,
// code, name and side shown and its price and quantity editable, the security's quote, the
// Hong Kong auction range, the maximum quantities the amended order may have and, for an order
// with attached take-profit/stop-loss orders, the attached-order panel beside it. It checks and
// confirms the change and sends request 77, or hands the order part to the attached panel, which
// sends the combined amendment 175. The amendment window creates it once and loads every later
// order into it; the decisions without widgets live in qv::AmendRules. Main thread only.
class QVTradeModVC : public QWidget, public QVDealDataDelegate, public QVDealStockDelegate {
    Q_OBJECT
public:
    static QVTradeModVC* createModifyOrderVC(int marketType, int tradeType, QWidget* parent = nullptr);
    ~QVTradeModVC() override;

    // The attached take-profit/stop-loss panel's maker, installed once by the program (none: no
    // panel, orders with attached orders go by request 77).
    static void setTakeProfitStopLossFactory(QVTakeProfitStopLossFactory factory);
    static const QVTakeProfitStopLossFactory& takeProfitStopLossFactory();

    // ---- Inputs (the window sets the first three before the order) ----
    void setStockItem(const std::optional<QVStockItem>& item) { m_stockItem = item; }
    void setTodayOrderAddInfo(const std::optional<CondOrder>& info) { m_todayOrderAddInfo = info; }
    void setNeedAddInfo(bool need) { m_needAddInfo = need; }
    void setTradeType(int tradeType);
    // Loads an order (none: the screen is reset and stays empty).
    void setModOrderModel(const std::optional<UserTradeModel>& order);
    // Asks for the auction range when it applies, else hides it.
    void refreshData();
    // The periodic check of an auction session said to run: the quote is asked again, and its
    // answer asks for the range once more or, the session over, takes it down. Runs every
    // kAuctionRecheckMs while the range applies and the window shows.
    void recheckAuction();
    bool auctionRecheckRunning() const { return m_auctionTimer.isActive(); }
    static constexpr int kAuctionRecheckMs = 3000;
    void setDelegate(TradeModVCDelegate* delegate) { m_delegate.set(delegate); }

    // ---- Actions ----
    // Steppers: 0 price minus, 1 price plus, 2 quantity minus, 3 quantity plus.
    void priceOrNumAddSubAction(int tag);
    void modBtnAction();
    // A control's title as the quantity (reads "K", "M", "B", "T").
    void assignmentNumAction(const QString& title);
    // A text change of the price or quantity field.
    void controlTextDidChange(QLineEdit* field);
    void refreshOrderAmountReloadData();

    // ---- State for the window and tests ----
    int tradeType() const { return m_tradeType; }
    int marketType() const { return m_marketType; }
    const std::optional<UserTradeModel>& modOrderModel() const { return m_modOrderModel; }
    const std::optional<CondOrder>& todayOrderAddInfo() const { return m_todayOrderAddInfo; }
    bool needAddInfo() const { return m_needAddInfo; }
    bool showsAttachedPanel() const;
    QVTakeProfitStopLossPanel* attachedPanel() const { return m_stopProLossVC.get(); }
    QString entrustType() const { return m_entrustType; }
    QString cashAvailableAmount() const { return m_cashAvailableAmount; }
    qint64 tempStep() const { return m_tempStep; }
    QString tickSize() const { return m_tickSize; }
    QString spreadCode() const { return m_spreadCode; }
    QString yClose() const { return m_yClose; }
    bool isBidTrade() const { return m_isBidTrade; }
    int stockShortType() const { return m_stockShortType; }
    QString oldPrice() const { return m_oldPrice; }
    int oldPriceLength() const { return m_oldPriceLength; }
    int priTopMargin() const { return m_priTopMargin; }
    int modBtnBottomMargin() const { return m_modBtnBottomMargin; }
    QString priceTip() const { return m_priceTip; }
    QString typeTipText() const { return m_typeTip; }
    QString bidScopeText() const;
    bool bidScopeVisible() const;
    // The kind of the order-type tip in place: 0 none, 1 help button, 2 alarm icon.
    int typeTipKind() const;
    QVTipsButton* typeTipButton() const { return m_tipButton; }
    QVDealDeteWindow* confirmWindow() const;
    QVMaxCanBuySellView* maxCanBuySellView() const { return m_maxCanBuySellView; }
    QVTradeModRequest* dataRequset();
    // How many maximum-quantity queries went out (each kind).
    int maxQueries() const { return m_maxQueries; }

    QLabel* typeTxt() const { return m_typeTxt; }
    QLabel* codeTxt() const { return m_codeTxt; }
    QLabel* codeName() const { return m_codeName; }
    QLineEdit* priceTxt() const { return m_priceTxt; }
    QLineEdit* numTxt() const { return m_numTxt; }
    QLabel* zdTxt() const { return m_zdTxt; }
    QLabel* orderAmountTxt() const { return m_orderAmountTxt; }
    QLabel* bidScopeTit() const { return m_bidScopeTit; }
    QLabel* priceTextField() const { return m_priceTitle; }
    QWidget* toolTipView() const { return m_toolTipView; }
    QToolButton* stepper(int tag) const { return m_steppers[tag]; }
    QPushButton* modBtn() const { return m_modBtn; }
    QVPopWindow* pricePopover() const { return m_pricePop; }
    // Row backgrounds in the form's coordinates (type, code, price, quantity).
    QRect rowRect(int row) const;
    QColor riseColor() const;
    QColor fallColor() const;

    // ---- QVDealDataDelegate ----
    void reqStockHqBaseInfoCallBack(const QVStockModel* model) override;
    void hqPosCasPriceLimitCallback(const HqPosCasPriceLimitVO* limit) override;
    void shortDealAmountCallBack(const MaxAvailableAssetVo* asset, bool reqIsSucess) override;
    void changeOrderQueryCanBuySellDataCallBack(const MarginBuyAmountVo* info) override;
    void queryCanSell(const QString& amount) override;
    void queryCanBuy(const QString& amount) override;
    void marginCanBuy(const MarginBuyAmountVo* info) override;

    // ---- QVDealStockDelegate ----
    void deteDealStockWindow(QVDealDeteWindow* window, const StockEntrustRequest* entrustModel, bool isOrder) override;

signals:
    // The amendment went through (request 77 accepted, or the panel's 175): the window closes.
    void amendmentAccepted();
    // The server refused request 77: its message (the form keeps the user's values).
    void amendmentRefused(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVTradeModVC(int marketType, int tradeType, QWidget* parent);

    // Frame and loading (QVTradeModVC.cpp).
    void buildViews();
    void applyStyle();
    void layoutViews();
    // Sets a row's whole text and fits it (see fitRowTexts).
    void setWholeText(QLabel* label, const QString& text);
    void fitRowTexts();
    void resetScreen();
    void fillFields();
    void rebuildTypeTip();
    void showRangeText(const QString& text);
    void requestBigBuyOrSell();
    void scheduleMaxQuery();
    QVTakeProfitStopLossPanel* stopProLossVC();
    bool isUSOption() const;
    bool isOption() const;
    int stockType() const;
    QString dataType() const;

    // Entry (QVTradeModVCEntry.cpp).
    void workOutPriceTips();
    void showPriceTip(const QString& tip);
    void showChange(const QString& price);

    // Submission (QVTradeModVCSubmit.cpp).
    void changeOrderPlaceAnOrder();
    void combinedAmendment();
    bool commonOrderChangeOrder();
    void changeOrderConfirmPopWindow();
    void modifyEntrustCallback(int code, const QString& message);
    void requestCallBackErrorInfo(const QString& headline, const QString& text);
    QString priceValue() const;
    QString quantityValue() const;

    int m_marketType = 0;
    int m_tradeType = 0;
    std::optional<UserTradeModel> m_modOrderModel;
    std::optional<QVStockItem> m_stockItem;
    std::optional<CondOrder> m_todayOrderAddInfo;
    bool m_needAddInfo = false;
    QString m_entrustType;
    QString m_buyOrSellDire;
    QString m_cashAvailableAmount;
    qint64 m_tempStep = 0;
    QString m_tickSize = QStringLiteral("0.01");
    QString m_spreadCode;
    QString m_yClose;
    std::shared_ptr<QVStockModel> m_kLineModel;
    bool m_isBidTrade = false;
    QString m_posFlag, m_casFlag;
    QString m_bidType, m_tradingSession, m_lowerPrice, m_upperPrice;
    QString m_rangeText;
    int m_stockShortType = 0;
    QString m_oldPrice;
    int m_oldPriceLength = 0;
    QString m_priceTip;
    QString m_typeTip;
    int m_priTopMargin = 20;
    int m_modBtnBottomMargin = 10;
    int m_maxQueries = 0;
    bool m_amountVisible = true;
    bool m_priceRowVisible = true;
    qv::TicketClickGuard m_clickGuard;
    qv::WeakDelegate<TradeModVCDelegate> m_delegate;
    QTimer m_timer; // the pending maximum-quantity query
    QTimer m_auctionTimer; // the periodic re-asking of the quote while an auction is said to run

    QVTradeModRequest* m_dataRequset = nullptr;
    QPointer<QVDealDeteWindow> m_delDeteWindow;
    std::unique_ptr<QVTakeProfitStopLossPanel> m_stopProLossVC;
    QVMaxCanBuySellView* m_maxCanBuySellView = nullptr;

    QLabel* m_typeTitle = nullptr;
    QLabel* m_codeTitle = nullptr;
    QLabel* m_priceTitle = nullptr;
    QLabel* m_amountTitle = nullptr;
    QLabel* m_typeTxt = nullptr;
    QLabel* m_codeTxt = nullptr;
    QLabel* m_codeName = nullptr;
    QLineEdit* m_priceTxt = nullptr;
    QLineEdit* m_numTxt = nullptr;
    QLabel* m_zdTxt = nullptr;
    QLabel* m_orderAmountTxt = nullptr;
    QLabel* m_bidScopeTit = nullptr;
    QWidget* m_toolTipView = nullptr;
    QVTipsButton* m_tipButton = nullptr;
    int m_tipKind = 0;
    std::array<QToolButton*, 4> m_steppers{};
    QPushButton* m_modBtn = nullptr;
    QVPopWindow* m_pricePop = nullptr;
    QVGridCondPopVC* m_pricePopContent = nullptr;
    int m_changeSign = 0;
};
