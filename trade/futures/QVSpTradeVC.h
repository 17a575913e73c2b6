#pragma once

#include "data/security/QVStockItem.h"
#include "quote/QVLevCommonDelegate.h"
#include "trade/model/futures/QVSpTicketRequests.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/search/QVSearchVC.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QVFiveLevVC;
class QVMaxCanBuySellView;
class QVDealNumLockPopVC;
class QVFiveLevelVC;
class QVPanelTabVC;
class QVSpAffirmPopWC;
class QVTradeDireTabView;
class QVTradeMaskView;
class QVTipsButton;
class QVRiskDisclosureGate;
class DrawViewBgColor;

// The distances and sizes of a layout (points). Any layout outside 0-3 is laid out as 0.
struct SpLayoutMetrics {
    int codeTitTop = 12;
    int topHeight = 30;
    int numLockWidth = 0;
    int buyBtnLeft = 8, buyBtnWidth = 74, buyBtnHeight = 24;
    int sellBtnLeft = 10, sellBtnWidth = 74, sellBtnHeight = 24;
    int lockBtnLeft = 9, lockBtnWidth = 160;
    int typeTitLeftMargin = 0, typeTitTopMargin = 53;
    int priTopMargin = 54;
    int numTitTop = 15;
    int ageTitTopMargin = 85;
    int codeLockWidthMargin = 0;
    int marginBotton = 30;
    static SpLayoutMetrics of(int layout, int orderType, bool hiddenTopView);
    // The custom card's module size of a layout.
    static QSize moduleSize(int layout);
    // The style picker's images, in layout order.
    static QStringList pickerImages();
};

// The futures order ticket: one contract with its order type, price, quantity, validity, margin
// and maximum quantities, laid out in one of four styles (0 plain, 1 with the trade-page order
// book, 2 with a direction tab and one order button, 3 with the order-book strip and buy, sell and
// close-out buttons carrying their prices). It lives in the fast trade window, in custom trade
// cards and in the trade page; the state and its requests are QVSpTicketRequests'.
class QVSpTradeVC : public QWidget,
                    public QVLevCommonDelegate,
                    public SearchViewDelegate,
                    public QVPopWindowDelegate {
    Q_OBJECT
public:
    static inline const QString kRefreshDealLockKey = QStringLiteral("QVRefreshDealLockKey");
    static inline const QString kRemoveSubViewNotification = QStringLiteral("tradeRemoveSubViewNotification");

    // layout (0-3), trade type (3), the fast-window flag.
    static QVSpTradeVC* initWithMarketWithType(qint64 layout, qint64 tradeType, bool isFast, QWidget* parent = nullptr);
    ~QVSpTradeVC() override;

    // ---- Host ----
    std::function<void(QVSpTradeVC*, const QVStockItem&)> onStockItem;
    std::function<void()> ordersSucessCallBack;
    std::function<void(QVSpTradeVC*, int layout)> onDealPanelStyle;
    void setHiddenTopView(bool hidden);
    void setIsShowDelBtn(bool show);
    void setIdentifier(const QString& id) { m_identifier = id; }
    const QString& identifier() const { return m_identifier; }
    void setFillNumber(const QString& number) { m_fillNumber = number; }
    bool lockCode() const { return m_lockCode; }
    qint64 orderStyleType() const { return m_layout; }
    qint64 tradeType() const { return m_tradeType; }
    bool isFast() const { return m_isFast; }
    QVariantMap getSpDealUserBehavior() const;
    static QSize moduleSize(int layout) { return SpLayoutMetrics::moduleSize(layout); }
    // {"control": [class, security, 0, layout, trade type, behaviour]} of the top bar's copy.
    QVariantMap panelCardData() const;

    // ---- Operations ----
    void refreshSpStockItem(const QVStockItem& item);
    void fillDealScreenData(const QVariantMap& info, const QVStockItem& item);
    void setListNotifData(const QVariantMap& info);
    void fillSpDealLevelInfo(const QVariantMap& info);
    void handleHotKeyEventWithKeyId(const QString& keyId);
    void placeOrderStyleSelectType(qint64 layout);
    void buyClickAction(bool isBuy);
    void reSetScreenDataAction();
    void lockScreenAction();
    void removeScreenData();
    void tradeBuySellAction(QPushButton* sender);
    void priceOrNumberClickAction(QToolButton* sender);
    void dealTypeAction(int type);
    void dealAgeingAction(int validity);
    void priceLockAction(int code);
    void addOverLayViewWithType(int field, bool isAdd);
    QVSpTicketRequests& requests() { return *m_req; }
    qv::SpTicketModel& model() { return m_req->model(); }

    // ---- Outlets (tests, hosts) ----
    QLineEdit* codeTxt() const { return m_codeTxt; }
    QLabel* codeName() const { return m_codeName; }
    QLabel* typeTxt() const { return m_typeTxt; }
    QLabel* priceTit() const { return m_priceTit; }
    QLineEdit* priceTxt() const { return m_priceTxt; }
    QLineEdit* numTxt() const { return m_numTxt; }
    QLabel* ageTxt() const { return m_ageTxt; }
    QLabel* calendarTit() const { return m_calendarTit; }
    QLabel* marginTxt() const { return m_marginTxt; }
    QVMaxCanBuySellView* maxCanBuySellView() const { return m_maxView; }
    QToolButton* numLockBtn() const { return m_numLockBtn; }
    // The price-follow tip over the price title (only with a lock code other than 0).
    QVTipsButton* priTipsBtn() const { return m_priTipsBtn; }
    QVTradeMaskView* priOverlayView() const { return m_priMask; }
    // The quantity presets pop-up (the buy side's "dealSPBuySelectNum" for either side) and its
    // window, made on first use.
    QVDealNumLockPopVC* dealNumLockVC();
    QVPopWindow* dealPopWindow() const { return m_dealPopWindow; }
    void numLockAction();
    // The code lock: only with a contract shown.
    void stockCodeLockAction();
    // The follow tip's click: following on or off.
    void openOrCloseCopriceAction();
    QPushButton* buyBtn() const { return m_buyBtn; }
    QPushButton* sellBtn() const { return m_sellBtn; }
    QPushButton* coverBtn() const { return m_coverBtn; }
    QPushButton* resetBtn() const { return m_resetBtn; }
    QPushButton* lockScreenBtn() const { return m_lockScreenBtn; }
    QToolButton* priceAddBtn() const { return m_priceAdd; }
    QToolButton* priceMinBtn() const { return m_priceMin; }
    QToolButton* numAddBtn() const { return m_numAdd; }
    QToolButton* numMinBtn() const { return m_numMin; }
    QToolButton* setStyleBtn() const { return m_styleBtn; }
    QToolButton* delBtn() const { return m_delBtn; }
    QToolButton* codeLock() const { return m_codeLockBtn; }
    QCheckBox* nightMarketDealBtn() const { return m_nightBox; }
    DrawViewBgColor* topView() const { return m_topView; }
    QPushButton* condBtn() const { return m_condBtn; }
    QVTipsButton* ageTipsBtn() const { return m_ageTipsBtn; }
    // The code drop-down (search matches or the recent contracts) and the window that shows it.
    QVSearchVC* searchVC() const { return m_searchVC; }
    QVPopWindow* searchPopWindow() const { return m_popWindow; }
    const QList<QVStockItem>& searchRows() const { return m_searchRows; }
    int searchIndex() const { return m_searchIndex; }
    // The condition button: the condition-order window once the risk disclosure is signed.
    void condOrderAction();
    QVRiskDisclosureGate* riskDisclosureGate();
    QVTradeDireTabView* tradeDireTabView() const { return m_direTab; }
    QVFiveLevVC* fiveLevVC() const { return m_fiveLevVC; }
    QVFiveLevelVC* verFivLevVC() const { return m_verFivLevVC; }
    QVSpAffirmPopWC* spAffirmPopWC() const { return m_affirm; }
    QWidget* stylePopWindow() const { return m_stylePop; }
    QVPanelTabVC* stylePopVC() const { return m_stylePopVC; }
    QVTradeMaskView* codeOverlayView() const { return m_codeMask; }
    QMenu* typeMenu();
    QMenu* ageMenu();
    QMenu* priLockMenu();
    // Opens the style picker under the style button; screenWidth is the main screen's width.
    void selectChangeStyleAction(int screenWidth = -1);
    // Where the picker was last asked to open (its top-left corner, screen coordinates).
    QPoint stylePopOrigin() const { return m_styleAt; }
    const SpLayoutMetrics& metrics() const { return m_metrics; }
    bool isBuy() const { return m_isBuy; }

    // QVLevCommonDelegate
    void fiveLevClickCell(QWidget* book, const QVStockItem& stock, const qv::FiveLevFillData& fillData) override;
    // SearchViewDelegate: a click on a row of the drop-down takes it.
    void searchViewPopViewSelectedRowCell(QVSearchVC* view, int row) override;
    // QVPopWindowDelegate: a closed drop-down keeps no rows.
    void qvPopWindowWillClosed(QVPopWindow* window) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creatCondOrderPopWindow();
    // The code drop-down's arrows and Enter, and Tab/Enter moving through code, price, quantity.
    bool handleFieldKey(QObject* field, QKeyEvent* key);
    void takeSearchRow(int row);
    QVSpTradeVC(qint64 layout, qint64 tradeType, bool isFast, QWidget* parent);
    void buildViews();
    void addFiveLevView();
    void changeScreenUILayout();
    void addStyleThreeDealDireView();
    void setLoginStockUI();
    void setStyleFourOrderBtnTitle();
    void setPriceTxtCopriceState();
    void styleResetButton();
    // The code field's text changed: searches, and a text shorter than the shown code drops the contract.
    void codeTextChanged(const QString& text);
    // Clears the contract's inputs but keeps what the code field holds.
    void clearContractInputs();
    void initLockIconUI();
    void refreshFromModel();
    void layoutViews();
    // The type's name, the condition button and the menu arrow in a type field fieldW wide.
    void layoutTypeField(int fieldW);
    void showOutcome(const qv::SpTicketModel::Outcome& out);
    void orderSent(const qv::SpTicketModel::Outcome& out);
    // Shows rows in the drop-down under the code field (search matches only while the field has
    // the keyboard and holds a text; an empty match list shows the tip row).
    void showSearchRows(const QList<QVStockItem>& rows, bool fromSearch = true);
    void closeSearchWindow();
    bool unlocked() const;

    static constexpr int kSearchListMaxWidth = 360;
    qint64 m_layout = 0;
    qint64 m_tradeType = 3;
    bool m_isFast = false;
    bool m_hiddenTopView = false;
    bool m_isShowDelBtn = false;
    bool m_lockCode = false;
    bool m_isBuy = true;
    QString m_identifier;
    QString m_fillNumber;
    SpLayoutMetrics m_metrics;
    std::unique_ptr<QVSpTicketRequests> m_req;

    DrawViewBgColor* m_topView = nullptr;
    QPushButton* m_condBtn = nullptr;
    QVTipsButton* m_ageTipsBtn = nullptr;
    QVRiskDisclosureGate* m_riskGate = nullptr;
    int m_searchIndex = -1;
    QLabel* m_topTit = nullptr;
    QToolButton* m_delBtn = nullptr;
    QToolButton* m_styleBtn = nullptr;
    QLabel *m_codeTit = nullptr, *m_typeTit = nullptr, *m_priceTit = nullptr, *m_numTit = nullptr,
           *m_ageTit = nullptr, *m_marginTit = nullptr;
    QWidget *m_codeBg = nullptr, *m_typeBg = nullptr, *m_priceBg = nullptr, *m_numBg = nullptr, *m_ageBg = nullptr;
    QLineEdit* m_codeTxt = nullptr;
    QToolButton* m_codeMenu = nullptr;
    QToolButton* m_codeLockBtn = nullptr;
    QLabel* m_codeName = nullptr;
    QLabel* m_jjTips = nullptr;
    QLabel* m_typeTxt = nullptr;
    QToolButton* m_typeMenuBtn = nullptr;
    QLineEdit* m_priceTxt = nullptr;
    QToolButton *m_priceMin = nullptr, *m_priceAdd = nullptr, *m_priceLockBtn = nullptr;
    QLineEdit* m_numTxt = nullptr;
    QToolButton *m_numMin = nullptr, *m_numAdd = nullptr, *m_numLockBtn = nullptr;
    QVMaxCanBuySellView* m_maxView = nullptr;
    QVTipsButton* m_priTipsBtn = nullptr;
    QVDealNumLockPopVC* m_dealNumLockVC = nullptr;
    QPointer<QVPopWindow> m_dealPopWindow;
    QLabel* m_ageTxt = nullptr;
    QToolButton* m_ageMenuBtn = nullptr;
    QLabel* m_calendarTit = nullptr;
    QToolButton* m_calendarBtn = nullptr;
    QCheckBox* m_nightBox = nullptr;
    QLabel* m_marginTxt = nullptr;
    QPushButton *m_buyBtn = nullptr, *m_sellBtn = nullptr, *m_coverBtn = nullptr, *m_resetBtn = nullptr,
                *m_lockScreenBtn = nullptr;
    QWidget* m_lineView = nullptr;
    QVTradeDireTabView* m_direTab = nullptr;
    QVFiveLevVC* m_fiveLevVC = nullptr;
    QVFiveLevelVC* m_verFivLevVC = nullptr;
    QVSpAffirmPopWC* m_affirm = nullptr;
    QWidget* m_stylePop = nullptr;
    QVPanelTabVC* m_stylePopVC = nullptr;
    QVSearchVC* m_searchVC = nullptr;
    QPointer<QVPopWindow> m_popWindow;
    QList<QVStockItem> m_searchRows;
    QMenu* m_typeMenu = nullptr;
    QMenu* m_ageMenu = nullptr;
    QMenu* m_lockMenu = nullptr;
    QVTradeMaskView *m_codeMask = nullptr, *m_priMask = nullptr, *m_numMask = nullptr;
    bool m_shown = false;
    QPoint m_styleAt;
    QString m_shownCode;
};
