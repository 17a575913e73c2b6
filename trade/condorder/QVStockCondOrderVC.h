#pragma once

#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "net/trade/QVDealDataDelegate.h"
#include "proto/cond_order.pb.h"
#include "trade/model/condorder/CondOrderForm.h"
#include "trade/model/condorder/CondOrderLayout.h"
#include "trade/model/condorder/CondOrderTimeRules.h"
#include "trade/ticket/QVOrderTextFiledVC.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/search/QVSearchVC.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CondOrderSubmission;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QVDatePicker;
class QVDealDeteWindow;
class QVDealNumLockPopVC;
class QVGridCondOrderVC;
class QVGridCondPopVC;
class QVMaxCanBuySellView;
class QVRiskDisclosureGate;
class QVTipsButton;
class QVTradeDataRequest;
class QVTradeMaskView;
struct QVNotification;

// The condition-order form: one security and market, the seven condition types (price, time,
// take-profit/stop-loss, trailing stop, rebound buy, associated security, grid), their trigger and
// order rows, the session and short-sell rows, the tips and the place button. It takes the
// security's quote, pushes and holdings, checks the US extended-hours support, keeps the recent
// codes, and hands the press to the submission pipeline (CondOrderSubmission), whose state it
// keeps current. The condition-order window holds one for the program's life. Main thread only.
class QVStockCondOrderVC : public QWidget,
                           public QVDealDataDelegate,
                           public QVOrderTextFiledDelegate,
                           public SearchViewDelegate,
                           public QVPopWindowDelegate {
    Q_OBJECT
public:
    static QVStockCondOrderVC* initCondOrderWithTradeType(qint64 tradeType, qint64 palceOrderType,
                                                          qint64 orderType, QWidget* parent = nullptr);
    ~QVStockCondOrderVC() override;

    // ---- What the window sets ----
    qint64 tradeType() const { return m_form->tradeType; }
    void setTradeType(qint64 tradeType);
    qint64 orderType() const { return m_form->orderType; }
    void setOrderType(qint64 orderType) { m_form->orderType = orderType; }
    qint64 palceOrderType() const { return m_form->palceOrderType; }
    // Another mode than the current one drops the security and marks the market unknown (-1).
    void setPalceOrderType(qint64 mode);
    const QVStockItem& stockItem() const { return m_form->stockItem; }
    // Called after a change of condition type (the window resizes in it).
    std::function<void(qint64 orderType)> condOrderBlock;
    // Called when the form's order was accepted (the window closes).
    std::function<void()> closeWindow;

    // A new order for the security (or none) in the market.
    void refashScreenDate(const std::optional<QVStockItem>& stock, qint64 tradeType);
    // A stored order to modify (mode 1) or copy / pre-fill (mode 2); the base data's "CondOrder"
    // holds the record.
    void changeCondOrder(const std::optional<QVStockItem>& stock, const QVariantMap& baseData, qint64 tradeType);

    // ---- User actions ----
    void dealTypeAction(qint64 orderType);
    void chooseTrigger(CondOrderLayout::Menu menu, int index);
    void choosePriceType(CondOrderLayout::Menu menu, int index);
    void chooseValidity(int index);
    void extraCondClickAction();
    void customBtnClickAction();
    void allowClicked(bool allow);
    void shortClicked(bool yes);
    void changeBuySellDiretionAction(bool buy);
    void placeAnOrderAction();
    // Takes a security into the code field (a search row, Return, a translated main contract).
    void refreshSpStockItem(const QVStockItem& stock);
    // Shows the search pop-up under the code field: recent codes (clicked) or search results.
    void accordInputContentSearchCodeList(QVOrderTextFiledVC* field, bool isClick);
    void chooseSearchRow(int row);
    // Whether a chosen futures code is a main code that stands for the current contract (and is
    // translated first): not for Hong Kong futures.
    static bool isUsFuturesMainCode(const QVStockItem& stock);

    // ---- State shown (tests) ----
    const CondOrderForm& form() const;
    CondOrderForm& mutableForm();
    CondOrderTimeRules& timeRules();
    CondOrderSubmission* submission() const { return m_submit.get(); }
    const CondOrderLayout::Rows& rows() const { return m_rows; }
    const CondOrderLayout::Face& face() const { return m_face; }
    const CondOrderLayout::SessionLock& sessionLock() const { return m_sessionLock; }
    const CondOrderLayout::ShortRow& shortRow() const { return m_shortRow; }
    bool sessionApplies() const;
    bool sessionRowShown() const;
    QString tipsText() const;
    QString costPrice() const { return m_costPrice; }
    const QVStockModel::ModelList& searchRows() const { return m_resultArr; }
    int searchIndex() const { return m_searchIndex; }
    // The titles and enabled state of a menu as it pops now.
    struct MenuEntry {
        QString title;
        bool enabled = true;
        bool checked = false;
    };
    QList<MenuEntry> menuEntries(CondOrderLayout::Menu menu) const;
    QList<MenuEntry> typeMenuEntries() const;
    QList<MenuEntry> validityMenuEntries() const;
    // Lets tests answer the futures-contract kind without a product list.
    QVTradeDataRequest* dataReq() const { return m_dataReq.get(); }
    int quoteRequests() const { return m_quoteRequests; }
    int holdingsRequests() const { return m_holdingsRequests; }
    int redraws() const { return m_redraws; }
    // The clock the push throttle reads (tests set their own); unset: the wall clock.
    std::function<qint64()> redrawClock;
    QTimer* redrawTimer() { return &m_redrawTimer; }
    QString trackText() const;
    QString orderAmountText() const;

    QVOrderTextFiledVC* codeField() const { return m_codeField; }
    QVOrderTextFiledVC* typeField() const { return m_typeField; }
    QVOrderTextFiledVC* costField() const { return m_costField; }
    QVOrderTextFiledVC* proCondField() const { return m_proCondField; }
    QVOrderTextFiledVC* proPriField() const { return m_proPriField; }
    QVOrderTextFiledVC* lossCondField() const { return m_lossCondField; }
    QVOrderTextFiledVC* lossPriField() const { return m_lossPriField; }
    QVOrderTextFiledVC* entrPri1Field() const { return m_entrPri1Field; }
    QVOrderTextFiledVC* entrPri2Field() const { return m_entrPri2Field; }
    QVOrderTextFiledVC* entrNumField() const { return m_entrNumField; }
    QVOrderTextFiledVC* expDateField() const { return m_expDateField; }
    QVOrderTextFiledVC* timeDateField() const { return m_timeDateField; }
    QVDatePicker* datePicker() const { return m_datePicker; }
    // The picker's report ("HHmmss").
    void datePickerTimeStr(const QString& sixDigits);
    // A trigger time outside the sessions: the tip, and the picker back to the given time.
    void dealTimeWaringTip(const QString& resetTime);
    QLabel* codeName() const { return m_codeName; }
    QLabel* label(const QString& objectName) const;
    QPushButton* buyButton() const { return m_buyBtn; }
    QPushButton* sellButton() const { return m_sellBtn; }
    QPushButton* placeButton() const { return m_placeBtn; }
    QPushButton* addCondButton() const { return m_addCondBtn; }
    QPushButton* customButton() const { return m_customBtn; }
    QPushButton* allowButton() const { return m_allowBtn; }
    QPushButton* notAllowButton() const { return m_notAllowBtn; }
    QPushButton* shortYesButton() const { return m_shortYesBtn; }
    QPushButton* shortNoButton() const { return m_shortNoBtn; }
    QWidget* triggerArea() const { return m_trigArea; }
    QWidget* gridArea() const { return m_gridArea; }
    // The grid form over the trigger area (made on first use).
    QVGridCondOrderVC* gridCondOrderVC();
    // The session row after a grid price-type choice: a US market order locks "允许".
    void setGridOrderCondGreyAndAfbfCond(const QString& priceType);
    QVTipsButton* afbfTipsButton() const { return m_afbfTipsBtn; }
    QWidget* greyMask() const;
    QWidget* shortMask() const;
    QVDealDeteWindow* confirmationWindow() const;

    // The quantity presets (QVStockCondOrderVCQuantity.cpp): the pop-up under the quantity row,
    // made on first use and kept; the default quantity from the side's maximum and the locked
    // preset row; a preset row's fill.
    void openQuantityPresets();
    QVDealNumLockPopVC* dealNumLockVC();
    QVPopWindow* dealNumPopWindow() const { return m_dealNumPopWc; }
    void fillEntrNumber();
    void dealNumLockFill(bool margin, bool buy, int position);

    // The price and quantity inputs (QVStockCondOrderVCQuantity.cpp): one tip against a field (an
    // order price off the tick, the reference price of the trailing stop and rebound buy, the
    // estimated profit or loss of take-profit/stop-loss), and the maximum query after a quiet 0.5 s.
    QVGridCondPopVC* txtPopVC() const { return m_txtPopVC; }
    bool inputTipShown() const;
    QString inputTipText() const;
    QVOrderTextFiledVC* inputTipField() const { return m_tipField; }
    void fireReqBiggestSellOrBuy();
    void putInPriceCheckoutSpread(QVOrderTextFiledVC* field);
    void popPriceResult(QVOrderTextFiledVC* field);
    qint64 redrawClockMs() const;
    void delayedRedraw();
    void showEntryResults(QVOrderTextFiledVC* field);
    void stopProLossAddMinAction(QVOrderTextFiledVC* field);

    // ---- QVDealDataDelegate ----
    void reqStockHqBaseInfoCallBack(const QVStockModel* model) override;
    void getHoldsListInfo(const QVariantMap& info) override;
    void getAccountListCostPrice(const QList<QVPositionModel>& positions, qint64 tradeType) override;
    void checkBeforeAndAfterSupportCallBack(bool support) override;
    void hqQueryCondOrderSecurityInfo(const QList<const HqCondSecurityVO*>& list) override;
    void spTradeQueryProductInfoCallback(const QList<const SpProductInfoVo*>& list) override;
    void usFuturesMainCodeTransCallBack(const QVStockItem* item) override;
    void shortDealAmountCallBack(const MaxAvailableAssetVo* asset, bool reqIsSucess) override;
    void queryCanBuy(const QString& amount) override;
    void queryCanSell(const QString& amount) override;
    void marginCanBuy(const MarginBuyAmountVo* info) override;
    void spBuyOrSellAmountCallBack(const SpTradeQueryBuySellAmountResponse* answer) override;
    // A futures contract's coming trading dates and sessions (request 10149).
    void spCondOrderDealDateList(const QList<const HqTradeTimeVO*>& list) override;

    // The maximum buy/sell panel under the quantity (made on first use) and its query.
    QVMaxCanBuySellView* maxCanBuySellView();
    void reqBiggestSellOrBuy();
    int maxRequests() const { return m_maxRequests; }
    QVRiskDisclosureGate* disclosureGate() const { return m_disclosure; }

    // ---- QVOrderTextFiledDelegate ----
    void controlTextFiledDidChange(QVOrderTextFiledVC* field) override;
    void deleteBackward(QVOrderTextFiledVC* field) override;
    void stockDealTypeChange(QVOrderTextFiledVC* field) override;
    void dealTextFiledMinAddAction(QVOrderTextFiledVC* field, int code) override;
    void insertNewlineCommandSelector(QVOrderTextFiledVC* field) override;
    void textFiledMoveUpAndDownAction(QVOrderTextFiledVC* field, bool up) override;
    void txtFieldDidBecomeFirstResponder(QVOrderTextFiledVC* field) override;
    void lockClickActionCallBack(QVOrderTextFiledVC* field, int kind) override;

    // ---- Search pop-up ----
    void searchViewPopViewSelectedRowCell(QVSearchVC* view, int row) override;
    void qvPopWindowWillClosed(QVPopWindow* window) override;

    // The list's tracked extremes ("QVTimerRefreshTrackOrderCondKey").
    void timerRefreshTrackOrderCond(const QVariantMap& info);
    // A quote push (the statistics of the form's security).
    void dealPushCallback(const QVNotification& note);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The security's name as the name label shows it: in the interface language, as the ticket
    // names it; "--" without one.
    static QString shownName(const QVStockItem& stock);
    QVStockCondOrderVC(qint64 tradeType, qint64 palceOrderType, qint64 orderType, QWidget* parent);

    // Building and laying out (QVStockCondOrderVC.cpp).
    void buildViews();
    QLabel* makeLabel(const QString& name, const QString& text);
    QVOrderTextFiledVC* makeField(int kind, const QString& name);
    QPushButton* makeRadio(const QString& name, const QString& text);
    void applyColors();
    void layoutRows();
    void accordStockOrderTypeResetUI();
    void clearScreenDate();
    void setInputFieldEnabled();
    void configureValueFields();
    void hiddenGrayOrAfBfIcon();
    void setGreyOrderCondAndAfbfCond();
    void applyFace(bool buyButton);
    void applyShortRow();
    void reSetUI(qint64 tradeType);
    void reloadTipsInfo();
    // The session tip's text, with the tip window's size for it.
    void setAfbfTipText(const QString& text);
    void popMenu(QVOrderTextFiledVC* field, const QList<MenuEntry>& entries, std::function<void(int)> chosen);
    void syncFormFromFields();
    void showFormInFields();
    void observeWhileShown(bool on);
    void setPickerTime(const QString& time);
    void resetGridForm();
    // The input tip and the code field's typing (QVStockCondOrderVCQuantity.cpp).
    void buildInputTip();
    void showInputTip(QVOrderTextFiledVC* field, const QString& text, bool above);
    void closeInputTip();
    void inputFieldFocused(QVOrderTextFiledVC* field);
    void codeTextChanged();
    void dropChosenSecurity();

    // Security, quotes and holdings (QVStockCondOrderVCData.cpp).
    void reqBaseDate(const QVStockItem& stock);
    void loginTradeReqDate(const QVStockItem& stock);
    void costPriceFill(const QList<QVPositionModel>& positions);
    void stockHoldsInfoCallBack();
    void reqOrderStockInfo(const QVStockItem& stock);
    void reqUnorderStock();
    void refreshPopWinPrice();
    void reqCurrentStockCodeAllowAfBf();
    void requestSpStockBaseData(const QVStockItem& stock);
    void saveSearchCode(const QVStockItem& stock, bool entrustCode);
    void popSearchWindow(QVOrderTextFiledVC* field);
    void takeSecurity(const QVStockItem& stock);
    void followGreyMarket();
    bool loggedIn() const;
    void installSubmissionHooks();
    void showConfirmation(const StockEntrustRequest& order, const QString& title);
    void lastPriceForSubmission();

    std::unique_ptr<QVTradeDataRequest> m_dataReq;    // quotes, holdings, checks (delegate: this)
    std::unique_ptr<QVTradeDataRequest> m_submitReq;  // the pipeline's facade
    std::unique_ptr<CondOrderSubmission> m_submit;
    CondOrderForm* m_form = nullptr;                  // the pipeline's form
    CondOrderTimeRules* m_time = nullptr;

    CondOrderLayout::Rows m_rows;
    CondOrderLayout::Face m_face;
    CondOrderLayout::SessionLock m_sessionLock;
    CondOrderLayout::ShortRow m_shortRow;
    bool m_customTag = false;
    QString m_costPrice;
    QString m_askPrice, m_bidPrice, m_openPrice, m_yClose;
    std::shared_ptr<QVStockModel> m_kLineModel;
    std::optional<QVStockItem> m_orderedItem;
    QList<QVPositionModel> m_holdArray;
    QStringList m_associated;
    bool m_isAssCond = false;
    QString m_spInfoFor; // the futures contract whose product information arrived
    bool m_waitingLastPrice = false;
    int m_quoteRequests = 0;
    int m_holdingsRequests = 0;
    int m_redraws = 0;
    int m_maxRequests = 0;
    QTimer m_maxTimer;
    QVMaxCanBuySellView* m_maxPanel = nullptr;
    QVRiskDisclosureGate* m_disclosure = nullptr;
    QVStockModel::ModelList m_resultArr;
    // The main code whose translation is awaited, and the last translation: the contract's code
    // and the main code it stands for (a position held on the main code is the contract's).
    QString m_pendingMainCode;
    std::pair<QString, QString> m_mainOfContract;
    int m_searchIndex = -1;
    quint64 m_searchGeneration = 0;
    QPointer<QVOrderTextFiledVC> m_searchField;
    QPointer<QVOrderTextFiledVC> m_focusField;
    qint64 m_lastRedrawMs = -1000000;
    QTimer m_redrawTimer;
    bool m_settingFields = false;
    bool m_observing = false;
    bool m_recordHidesSession = false; // a modified or copied record's permission hides the session row

    // Children.
    QWidget* m_trigArea = nullptr;
    QWidget* m_gridArea = nullptr;
    QVGridCondOrderVC* m_gridVC = nullptr;
    QVOrderTextFiledVC* m_codeField = nullptr;
    QVOrderTextFiledVC* m_typeField = nullptr;
    QVOrderTextFiledVC* m_timeDateField = nullptr;
    QVDatePicker* m_datePicker = nullptr;
    QVOrderTextFiledVC* m_costField = nullptr;
    QVOrderTextFiledVC* m_proCondField = nullptr;
    QVOrderTextFiledVC* m_proPriField = nullptr;
    QVOrderTextFiledVC* m_lossCondField = nullptr;
    QVOrderTextFiledVC* m_lossPriField = nullptr;
    QVOrderTextFiledVC* m_entrPri1Field = nullptr;
    QVOrderTextFiledVC* m_entrPri2Field = nullptr;
    QVOrderTextFiledVC* m_entrNumField = nullptr;
    QVOrderTextFiledVC* m_expDateField = nullptr;
    QLabel* m_codeName = nullptr;
    QLabel* m_trackTxt = nullptr;
    QLabel* m_orderAmount = nullptr;
    QLabel* m_spOrderAmount = nullptr;
    QLabel* m_tipsTit = nullptr;
    QPushButton* m_addCondBtn = nullptr;
    QPushButton* m_customBtn = nullptr;
    QPushButton* m_buyBtn = nullptr;
    QPushButton* m_sellBtn = nullptr;
    QPushButton* m_allowBtn = nullptr;
    QPushButton* m_notAllowBtn = nullptr;
    QPushButton* m_shortYesBtn = nullptr;
    QPushButton* m_shortNoBtn = nullptr;
    QPushButton* m_placeBtn = nullptr;
    QVTipsButton* m_condTipsBtn = nullptr;
    QVTipsButton* m_afbfTipsBtn = nullptr;
    QVTradeMaskView* m_greyView = nullptr;
    QVTradeMaskView* m_shortGreyView = nullptr;
    QVSearchVC* m_searchVC = nullptr;
    QVPopWindow* m_popWindow = nullptr;
    QVDealNumLockPopVC* m_dealNumLockVC = nullptr;
    QVPopWindow* m_dealNumPopWc = nullptr;
    QVGridCondPopVC* m_txtPopVC = nullptr;
    QPointer<QVOrderTextFiledVC> m_tipField;
    QString m_oldCodeStr;  // the code text before the last change
    QString m_codeTextNow; // the code text after it
    QPointer<QMenu> m_menu;
    QPointer<QVDealDeteWindow> m_orderWindow;
};
