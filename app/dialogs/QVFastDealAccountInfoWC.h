#pragma once

#include "data/security/QVStockItem.h"
#include "net/http/WebJumpTools.h"
#include "ui/common/WeakDelegate.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QToolButton;
class QVTipsButton;

// The dialog router's side of the fast trade window. Both optional.
class FastDealDelegate {
public:
    virtual ~FastDealDelegate() = default;
    // The pin button: the window floats above normal windows (true) or not.
    virtual void fastDealWindowIsPlacedAtTheTop(bool top) { (void)top; }
    // A trade market chosen in the title's market menu (0 HK, 1 A-share, 2 US, 3 futures).
    virtual void fastDealAccountTypeChange(int tradeType) { (void)tradeType; }
    // The title bar's lock button: unlock (true) or lock trading of a trade market.
    virtual void fastDealLockAction(bool unlock, int tradeType) { (void)unlock, (void)tradeType; }
    // The funds menu: 0 deposit, 1 withdrawal, 2 securities-futures transfer, 3 unified buying power.
    virtual void fastDealFundsAction(int tag) { (void)tag; }
};

// The fast trade window: a floating 1200 x 312 window for placing orders on one trade market
// without leaving the page the user is on. It owns the title bar (market word and account, the
// market menu, the maintenance notice, the lock, pin and funds buttons); the order ticket with
// the account figures inside it comes from a content factory installed by the application, so
// the window is complete before and after the ticket is wired. The dialog router makes one,
// places it and keeps it; closing only hides it.
class QVFastDealAccountInfoWC : public QWidget, public WebJumpVCDelegate {
    Q_OBJECT
public:
    static constexpr int kWidth = 1200;
    static constexpr int kHeight = 312;
    static constexpr int kTitleBarHeight = 30;
    // The title's controls start this far after the bar's leading edge (the window buttons).
    static constexpr int kSubBarLeft = 80;
    // A maintenance notice's tip is at most this wide; a longer notice wraps.
    static constexpr int kNoticeTipMaxWidth = 200;

    // The order ticket and figures shown in the window, and what the window passes on to it.
    // Every operation may be left empty.
    struct Content {
        QWidget* view = nullptr;
        std::function<void(const QVStockItem& stock, int tradeType)> setStockItem;
        // 1 buy, 2 sell.
        std::function<void(int direction)> changeDealDirection;
        // An order-book level's prepared order.
        std::function<void(const QVariantMap& fillData)> convenientlyTradeClick;
        std::function<void(int tradeType)> dealTypeChange;
        std::function<void()> refreshDate;
        std::function<void(const QString& keyId, bool needDeal)> handleHotKeyEventWithKeyId;
    };
    using ContentFactory = std::function<Content(QWidget* parent)>;
    // Installed once by the application (empty: a plain page names the security and side).
    static ContentFactory& contentFactory();
    // Where the trade maintenance notice of a trade market comes from (empty: no notice).
    static std::function<QString(int tradeType)>& maintenanceNotice();

    explicit QVFastDealAccountInfoWC(QWidget* parent = nullptr);
    ~QVFastDealAccountInfoWC() override;

    void setDelegate(FastDealDelegate* d) { m_delegate.set(d); }

    // The trade market of a security: futures 3, US 2, A-share 1, else 0.
    static int tradeTypeOfStock(const QVStockItem& stock);
    // An opening request: security, preselect the side (type 0 buy, other sell), a prepared order.
    void fastTradeWin(const std::optional<QVStockItem>& stock, bool rechoose, int type, bool convenientlyTrade,
                      const QVariantMap& convenTradeInfo);
    void changeDealDirection(int direction);
    void convenientlyTradeClick(const QVariantMap& info);
    void dealTypeChange(int tradeType);
    void refreshDate();
    void handleHotKeyEventWithKeyId(const QString& keyId, bool needDeal);
    void stickBtnAction();
    void lockDealAction();
    // The content asks for the trade unlock of a market (a user with an opened securities account).
    void askForUnlock(int tradeType);
    void fundsAction(int tag);
    void updateLockScreen();

    int tradeType() const { return m_tradeType; }
    int marketType() const { return m_marketType; }
    bool isTop() const { return m_isTop; }
    int direction() const { return m_direction; }
    std::optional<QVStockItem> stockItem() const { return m_stock; }
    QString titleText() const;
    QString lockImageName() const { return m_lockImage; }
    QString maintenanceText() const;
    QWidget* contentView() const { return m_content.view; }
    QMenu* marketMenu();
    QMenu* fundsMenu();
    int refreshCount() const { return m_refreshes; }

    // The market word of a trade market ("港股交易" ...), localised.
    static QString marketWord(int tradeType, int marketType);
    // The market menu's choice by its item identifier ("1" HK, "2" US, "3" A-share, "4" futures).
    void addTitItem(const QString& identifier);
    // The trade market of a market-menu identifier: "2" US, "3" A-share, "4" futures, else HK.
    static int tradeTypeOfMenuIdentifier(const QString& identifier);
    // The size of the tip that shows a maintenance notice: one line at its own width when
    // narrower than 200 points (20 high), else 200 wide and as high as the wrapped text.
    static QSizeF noticeTipSize(const QString& notice);
    // Where a menu of the title bar opens, in the bar's coordinates, for a button's frame:
    // the market menu 20 points left of the button and 5 below it, the funds menu 90 left.
    static QPoint menuTopLeft(const QRect& buttonFrame, bool marketMenu);
    QVTipsButton* maintenanceButton() const { return m_sysMaintenanceBtn; }
    QLabel* titleLabel() const { return m_titLabel; }
    QToolButton* marketButton() const { return m_changeStyleBtn; }
    QToolButton* lockButton() const { return m_lockDeal; }
    QToolButton* pinButton() const { return m_stickBtn; }
    QToolButton* fundsButton() const { return m_configBtn; }
    QWidget* subBarView() const { return m_subBarView; }

    // WebJumpVCDelegate: a finished logged-in page jump opens in the browser.
    void webJumpSucess(const QJsonObject& reply) override;
    void webJumpFailureURL(const QString& fallbackUrl) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTitleBar();
    void setMarketType(int marketType);
    void setTitleText(const QString& word);
    void setSysMaintenanceTitle();
    void layoutTitleBar();
    QString accountPart(bool forMarketWord) const;
    QToolButton* barButton(const QString& objectName, const QString& tip);

    qv::WeakDelegate<FastDealDelegate> m_delegate;
    Content m_content;
    bool m_isTop = true;
    int m_marketType = 0;
    int m_tradeType = 0;
    int m_direction = 1;
    int m_refreshes = 0;
    std::optional<QVStockItem> m_stock;
    QString m_lockImage;
    QString m_noticeText;
    QWidget* m_barView = nullptr;
    QWidget* m_subBarView = nullptr;
    QLabel* m_titLabel = nullptr;
    QLabel* m_foldImage = nullptr;
    QToolButton* m_changeStyleBtn = nullptr;
    QLabel* m_sysMaintenanceTit = nullptr;
    QVTipsButton* m_sysMaintenanceBtn = nullptr;
    QToolButton* m_lockDeal = nullptr;
    QToolButton* m_stickBtn = nullptr;
    QToolButton* m_configBtn = nullptr;
    QMenu* m_titMenu = nullptr;
    QMenu* m_fundsMenu = nullptr;
    QWidget* m_placeholder = nullptr;
    QLabel* m_placeholderText = nullptr;
};
