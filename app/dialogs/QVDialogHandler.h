#pragma once

#include "app/dialogs/QVFastDealAccountInfoWC.h"
#include "data/security/QVStockItem.h"
#include "net/trade/QVDealDataDelegate.h"
#include "net/trade/UserTradeModel.h"
#include "trade/condorder/QVStockCondOrderWC.h"
#include "ui/login/QVTradePwdWC.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QVF10WinCtrl;
class QVNewF10WinCtrl;
class QVAuxWindow;
class QVStockEarlyWarningVC;
class QVPreDealDetailPageVC;
class QVSetterWindowCtr;
class QVShortcutKeyHelpVC;
class QVShortcutKeyWC;
class QVTradeDataRequestBase;
class QVTechIdxReqHandel;
class QVTechnicalIndicatorWindow;
class QVWebWindowCtr;
class QVBMPSwitchHandle;
class QVChartRecord;
class QVKSimilarFormatHandler;
class QVKSimilarListWC;
class QVKSimilarProgressWC;
class QVDisclaimertWinCtrl;
class QVLeadOpenAccountVC;
namespace qv {
class WebDialogRoutes;
}

// The one place through which screens open the main window's auxiliary windows: one slot per
// window, the window made on first use and shown again on later opens; open windows follow the
// selected security and the 3-second main timer; the movable trade windows remember where they
// were closed; and the per-login windows are closed and forgotten at logout. It also carries the
// trade unlock and lock of the whole program and the gates of the fast trade window. One per
// main window controller, which owns it; main thread only.
class QVDialogHandler : public QObject,
                        public QVDealDataDelegate,
                        public QVLoginDealWCDelegate,
                        public FastDealDelegate,
                        public QVStockCondOrderDelegate {
    Q_OBJECT
public:
    // Slot names (the windows' keys in the registry).
    static inline const QString kShortcutKeyWindow = QStringLiteral("shortcutKeyWindow");
    static inline const QString kSpecWindow = QStringLiteral("specWindow");
    static inline const QString kModOrderWindow = QStringLiteral("modOrderWindow");
    static inline const QString kStockRemarkWc = QStringLiteral("stockRemarkWc");
    static inline const QString kStockWarningWindow = QStringLiteral("stockWarningWindow");
    static inline const QString kBroMonitorWin = QStringLiteral("broMonitorWin");
    static inline const QString kBrokerTradeEstinationWc = QStringLiteral("brokerTradeEstinationWc");
    static inline const QString kDepthOrderWc = QStringLiteral("depthOrderWc");
    static inline const QString kTechIdxConfigWc = QStringLiteral("techIdxConfigWc");
    static inline const QString kOptionCaculatorWc = QStringLiteral("optionCaculatorWc");
    static inline const QString kSettingWc = QStringLiteral("settingWc");
    static inline const QString kSimilarKlineWc = QStringLiteral("similarKlineWc");
    static inline const QString kChooseSimilarPatternWc = QStringLiteral("chooseSimilarPatternWc");
    static inline const QString kSetterWindowCtr = QStringLiteral("setterWindowCtr");
    static inline const QString kFastTradeWc = QStringLiteral("fastTradeWc");
    static inline const QString kInfoConfigWin = QStringLiteral("infoConfigWin");
    static inline const QString kStockCondOrderWc = QStringLiteral("stockCondOrderWc");
    static inline const QString kUnifyPurPowerWC = QStringLiteral("unifyPurPowerWC");
    static inline const QString kTradePwdWC = QStringLiteral("tradePwdWC");
    static inline const QString kDealModifyOrderWC = QStringLiteral("dealModifyOrderWC");
    static inline const QString kSpChangeOrderWC = QStringLiteral("spChangeOrderWC");
    static inline const QString kOrderListWc = QStringLiteral("orderListWc");

    static inline const QString kFastDealPanelFrameKey = QStringLiteral("QVFastDealPanelFrameKey");
    static inline const QString kCondOrderPopPiontKey = QStringLiteral("QVCondOrderPopPiontKey");
    static inline const QString kRefreshDealLockKey = QStringLiteral("QVRefreshDealLockKey");
    static inline const QString kDealOrderBuySell = QStringLiteral("dealOrderBuySell");
    static inline const QString kNewDevicesLoginKey = QStringLiteral("SSHNewDevicesLoginKey");

    // The slots the logout clean-up closes and empties, in its order.
    static const QStringList& perLoginSlots();

    // What the router needs of the layers above it. Each one left empty does what its comment says.
    struct Hooks {
        // The main window (parent of the tool windows; null: windows are placed on the screen).
        std::function<QWidget*()> mainWindow;
        // The lock button of the main window is redrawn (nothing).
        std::function<void()> lockStateChanged;
        // "您的证券账户已开通，请先设置交易密码" with "立即设置" and "取消"; true for the first
        // (a modal warning alert).
        std::function<bool()> askSetTradePassword;
        // Opens a signed-in web page of a target, with the fallback address (the browser).
        std::function<void(const QString& target, const QString& fallbackUrl)> openWebTarget;
        // Asks the member service for values of the customer's trade flags ("tradePwdSet") with a
        // time-out in seconds; answers the "data" object or an invalid value (nothing: the unlock
        // goes on as if a password were set).
        std::function<void(const QString& values, double timeout, std::function<void(const QVariant& data)> done)>
            queryDealRelePower;
        // The partner's home page, the fallback of the set-password page (a deployment setting).
        std::function<QString()> partnerHomePage;
        // The watchlist's group windows are released at logout (default: the current watchlist's
        // own release).
        std::function<void()> releaseWatchlistWindows;
        // The option-trading agreement page; onClose runs when the page closes (the web routes).
        std::function<void(std::function<void()> onClose)> showOptionTradeSignAgreement;
        // Where the settings window's trading-lock mark changed (the side bar's dot).
        std::function<void()> settingMarkChanged;
        // The stock page opens on a stock with day K-lines and a pattern range marked (nothing).
        std::function<void(const QVStockItem& stock, const QVariantMap& jump)> openStockDayKRange;
    };

    explicit QVDialogHandler(QObject* parent = nullptr);
    ~QVDialogHandler() override;

    Hooks& hooks() { return m_hooks; }

    // ---- Lifecycle and bookkeeping ----
    void setUpDialog();
    void delllocDialog();
    void refreshDialogDetail();
    void reloadDialoadData(const QVStockItem& stock);
    void preDealDetailPageChangeCode(const QVStockItem& stock);
    QWidget* qvMainWin() const;
    // The window of a slot (null while the slot is empty).
    QWidget* window(const QString& slot) const;
    bool isSlotVisible(const QString& slot) const;
    bool isObservingLocks() const { return m_observing; }
    // A slot window is closing: the parent lets it go; trade windows store their position.
    void windowWillClose(QWidget* window);

    // ---- Quote-side windows ----
    void showShortCutWindow();
    void showSpecifiedSectionWin(const QVStockItem& stock);
    void showPerDealDetailWithStockItem(const std::optional<QVStockItem>& stock, int bfafType);
    // The tick page in that slot's window (null before the first opening).
    QVPreDealDetailPageVC* perDealDetailPage() const;
    void showStockRemarkWin(const QVStockItem& stock);
    void showStockWarningWin(const std::optional<QVStockItem>& stock, int tab);
    // The alert window's content (null before its first opening).
    QVStockEarlyWarningVC* stockEarlyWarningVC() const;
    void showBrokerMonitor(const QVariantMap& info, const QVStockItem& stock);
    void showBroMonitorWC(const QString& seat, bool isPreIpo, const QString& code);
    void showBrokerTradeEstination(const QVStockItem& stock);
    void showDepthOrderBookWin(const QVStockItem& stock);
    void selectTechType(int techType);
    // Downloads every indicator parameter of the account (main-chart, then sub-chart, side by
    // side) into the indicator settings, through the settings window (made here when needed);
    // the main window asks at each set-up.
    void reqGetAllTechIdxParam();
    // The indicator usage and settings window of the slot kTechIdxConfigWc, made on first use.
    QVTechnicalIndicatorWindow* techIdxConfigWindow();
    // The option calculator window of the slot kOptionCaculatorWc: made on the first show and
    // kept while hidden (its close button only hides it), released by closeOptionCaculator.
    void showUSOptionCaculator();
    void closeOptionCaculator();
    bool getUSOptionCaculatorIsShow() const;
    // Passes underlying, contract and start moment to the held calculator window (none: nothing).
    void configOptionCaculatorWithStock(const QVStockItem& stock, const std::optional<QVStockItem>& optionStock,
                                        const QDateTime& startDate);
    void showKHSMarqueeSettingWc();
    void showSimilarKLineWcWithStock(const QVStockItem& stock);
    void refreshSimilarKLineData();
    // The pattern window on a tab (0 pattern picking, 1 the saved patterns).
    void openKChooseSimilarPatternWithTab(int tab);
    // A pattern pick over a range of a stock's day bars (dates yyyyMMdd), with its progress
    // window; the pick controller is made on first use. closeBlock runs when the pick closes.
    void beginSimilarFormatK(const QVStockItem& stock, const QString& beginDate, const QString& endDate,
                             const QList<std::shared_ptr<QVChartRecord>>& records, std::function<void()> closeBlock);
    QVKSimilarFormatHandler* similarFormatHandler() const { return m_similarFormat.get(); }
    // The pattern pick controller, made on first use with its windows.
    QVKSimilarFormatHandler* similarHandler();
    // Settings window.
    void showSettingWindow();
    void selectSettingWcWithSettingType(int type, int secondIdx = -1);
    void reqSynPreferencesInfo();
    QVSetterWindowCtr* getSettingWc();

    // ---- Web windows, declarations (the web routes, kept across logins) ----
    qv::WebDialogRoutes& webRoutes();
    // The company-data window last used (null until one was opened).
    QVF10WinCtrl* f10WinCtrl() const { return m_f10WinCtrl.get(); }
    QVNewF10WinCtrl* newF10WinCtrl() const { return m_newF10WinCtrl.get(); }
    QVWebWindowCtr* showCommonWebWin(const QString& address, const QSize& size);
    // The account-opening guide ("提示"), with the QR-code image address when one is given.
    void showOpenAccountWindow(const QString& imageUrl);
    QWidget* openAccountWc() const { return m_openAccountWc; }
    // The disclaimer (the help menu's "免责声明"), made once and shown again.
    void showDisclaimerWindow();
    QWidget* disclaimerWc() const;
    QVWebWindowCtr* showWebWinWithGoBack(const QString& address, const QSize& size);

    // ---- Trade unlock and lock ----
    void dealUnlockAction(bool unlock, int tradeType);
    void tradePwdTypeCallBackInfo(const QVariantMap& info);
    void reSetTradePwd();
    void unlockTradeWithTradeType(int tradeType);
    void unLockDealAction(int tradeType);
    QVTradePwdWC* tradePwdWC();
    // The router's quote-level switch handler, made on first use.
    QVBMPSwitchHandle* bmpSwitchHandle();
    void quitTradeLoginLockAction(const QVariantMap& info);
    void updateOverAllSituationDealLockImage();
    qint64 tradeType() const { return m_tradeType; }
    QVTradeDataRequestBase& dataRequest();
    // Trade logouts (request 18) this router sent.
    int exitDealCount() const { return m_exitDealCount; }
    // QVLoginDealWCDelegate
    void loginPwdIsNotCorrect(const PBResponse& response, const QString& callBackMsg) override;
    // QVDealDataDelegate: key-point answers (type "4" new device, "3" option risk disclosure).
    void getConditionSingleStateCallBack(bool state, const QString& reqType) override;
    void setConditionSingleStateCallBack(bool state, const QString& reqType) override;

    // ---- Fast trade window and order pop-ups ----
    void showFastTradeWin(const std::optional<QVStockItem>& stock, bool rechoose, int type, bool conven,
                          const QVariantMap& convenTradeInfo);
    void fastTradeWin(const std::optional<QVStockItem>& stock, bool rechoose, int type, bool conven,
                      const QVariantMap& convenTradeInfo);
    // Why the last fast-trade request opened nothing (empty when it opened).
    QString fastTradeRefusal() const { return m_fastTradeRefusal; }
    void fastTradeChangeDirection(const QVariantMap& direction);
    bool fastTradeWindowIsKey() const;
    void handleFastTradeHotKeyEventWithKeyId(const QString& keyId, bool needDeal);
    void fastTradeWinAtTopLv(bool top);
    void switchFastTradeAccountTab(int tradeType);
    QVFastDealAccountInfoWC* fastTradeWc() const;
    // The amendment window of a stock order (trade type 3: the futures amendment). Without an
    // unlocked account the trade unlock opens instead.
    void showDealModifyOrderWc(const QVStockItem& stock, int tradeType, const UserTradeModel& order,
                               bool needAddOrderInfo);
    // The amendment of an order row: its security and trade type from the row (the order lists'
    // and chart tags' entrance).
    void openModifyOrder(const UserTradeModel& order, bool withAttachedOrders);
    void popOrderListWcWithInfo(const QVariantMap& info, const std::optional<QVStockItem>& stock);
    void showTradeNumLockSet(const QVariantMap& info);
    void showCondOrderWithStockItem(const std::optional<QVStockItem>& stock, const QVariantMap& baseData);
    void stockCondOrderWinIsPlacedAtTheTop(bool top) override;
    void stockMarketTypeChange(int tradeType, int orderType) override;
    void showUnifyPurPower();
    void createUnifyPurPowerWC();
    void commissionPlanClickAciton();
    // FastDealDelegate
    void fastDealWindowIsPlacedAtTheTop(bool top) override { fastTradeWinAtTopLv(top); }
    void fastDealAccountTypeChange(int tradeType) override { switchFastTradeAccountTab(tradeType); }
    void fastDealLockAction(bool unlock, int tradeType) override { dealUnlockAction(unlock, tradeType); }
    void fastDealFundsAction(int tag) override;

    // Window levels: 0 normal, 1 and 2 above normal windows.
    static void setWindowLevel(QWidget* window, int level);
    static int windowLevel(const QWidget* window);
    // A stored position [x, y]; nothing unless it is a non-empty list of numbers.
    static std::optional<QPointF> storedPoint(const QVariant& value);
    // Moves a window placed at a stored point back onto its screen: fully inside along an axis
    // where it fits, else with at least its title strip and 100 pixels reachable.
    static void keepOnScreen(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class W>
    W* slotOf(const QString& slot) const
    {
        const auto it = m_slots.find(slot);
        return it == m_slots.end() ? nullptr : qobject_cast<W*>(it->second.get());
    }
    QWidget* adopt(const QString& slot, std::unique_ptr<QWidget> window);
    QVAuxWindow* auxSlot(const QString& slot, const char* title, const QSize& size);
    void closeSlot(const QString& slot);
    void attach(QWidget* window);
    void centre(QWidget* window);
    void bringToFront(QWidget* window);
    bool refuseFastTrade(const std::optional<QVStockItem>& stock);
    void sendExitDeal();

    Hooks m_hooks;
    std::map<QString, std::unique_ptr<QWidget>> m_slots;
    QPointer<QVShortcutKeyHelpVC> m_shortcutHelpVC; // child of the shortcut window
    std::unique_ptr<qv::WebDialogRoutes> m_webRoutes;
    // The company-data windows, one of each kind, made on first use and forgotten at logout (the
    // white list chooses).
    std::unique_ptr<QVF10WinCtrl> m_f10WinCtrl;
    std::unique_ptr<QVNewF10WinCtrl> m_newF10WinCtrl;
    void showF10Window(const QVStockItem& stock, const QVariantMap& path);
    // The account-opening guide window (kept across logins) and its content.
    QPointer<QWidget> m_openAccountWc;
    QPointer<QVLeadOpenAccountVC> m_openAccountVc;
    std::unique_ptr<QVDisclaimertWinCtrl> m_disclaimerWc;
    std::unique_ptr<QVTradeDataRequestBase> m_dataRequest;
    std::unique_ptr<QVBMPSwitchHandle> m_bmpSwitchHandle;
    // The pattern pick and its progress window, made on first use.
    std::unique_ptr<QVKSimilarProgressWC> m_similarProgress;
    std::unique_ptr<QVKSimilarListWC> m_similarList;
    std::unique_ptr<QVKSimilarFormatHandler> m_similarFormat;
    bool m_observing = false;
    qint64 m_tradeType = 0;
    int m_exitDealCount = 0;
    // The fast-trade arguments saved while the option risk-disclosure check runs.
    std::optional<QVStockItem> m_fastTradeItem;
    bool m_reChoose = false;
    int m_chooseType = 0;
    bool m_isConvenTrade = false;
    QVariantMap m_dealInfoDic;
    QString m_fastTradeRefusal;
};
