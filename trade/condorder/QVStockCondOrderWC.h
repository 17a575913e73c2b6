#pragma once

#include "data/security/QVStockItem.h"
#include "ui/common/WeakDelegate.h"
#include "ui/windows/QVDragWindow.h"

#include <QVariantMap>
#include <QWidget>

#include <optional>

class QLabel;
class QMenu;
class QToolButton;
class QVBaseView;
class QVStockCondOrderVC;

// What the condition-order window tells the dialog router. Both operations are optional.
class QVStockCondOrderDelegate {
public:
    virtual ~QVStockCondOrderDelegate() = default;
    // Keep the window above other windows (the pin), or not.
    virtual void stockCondOrderWinIsPlacedAtTheTop(bool top) { (void)top; }
    // Another market was chosen in the title's market menu.
    virtual void stockMarketTypeChange(int tradeType, int orderType) { (void)tradeType, (void)orderType; }
};

// The condition-order window: a frameless window whose own 30-point title bar holds the close
// button, the market icon (its market menu for a new order), the title ("条件单" or the modify
// title of the condition type), the pin and the help button, over the condition-order form; the
// bar drags the window. The dialog router makes one, shows every condition order
// in it and is its delegate; closing only hides it. Main thread only.
class QVStockCondOrderWC : public QVDragWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 480;
    static constexpr int kTitleBarHeight = 30;

    explicit QVStockCondOrderWC(QWidget* parent = nullptr);
    ~QVStockCondOrderWC() override;

    void setDelegate(QVStockCondOrderDelegate* delegate) { m_delegate.set(delegate); }
    // Shows an order: base data {"tradeType", "palceOrderType", "orderType", "CondOrder"} (a
    // missing number reads 0) and the security (or none).
    void showCondOrderWithStockItem(const std::optional<QVStockItem>& stock, const QVariantMap& baseData);
    // Stores the market, resets the pin's state, draws the icon and the title.
    void setTradeType(int tradeType);
    int tradeType() const { return m_tradeType; }
    qint64 orderType() const { return m_orderType; }
    qint64 palceOrderType() const { return m_palceOrderType; }
    const QVariantMap& dict() const { return m_dict; }
    // The form (made on first use).
    QVStockCondOrderVC* stockCondOrderVc();
    // Sizes the window for a market and condition type.
    void applySize(int tradeType, qint64 orderType);
    // Builds the title bar again.
    void setUpTitleBar();

    // ---- Title bar ----
    void stickTopAction();
    void helpAction();
    // The market menu's items and their choice.
    QList<int> titMenuArray() const;
    void changeTradeType(int tradeType);
    void popMarketMenu();
    QString titleText() const;
    QString marketIconName() const { return m_iconName; }
    QString pinImageName() const { return m_pinImage; }
    int pinTag() const { return m_pinTag; }
    QToolButton* pinButton() const { return m_pinBtn; }
    QToolButton* helpButton() const { return m_helpBtn; }
    QToolButton* closeButton() const { return m_closeBtn; }
    QToolButton* marketButton() const { return m_marketBtn; }
    QWidget* barView() const;
    QMenu* marketMenu() const { return m_titMenu; }
    // The help page's address (the configuration's "helpOfConditionalOrder").
    static QString helpAddress();
    // How the help page opens (the system browser unless set).
    static void setUrlOpener(std::function<void(const QString&)> opener);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutBar();
    void applyBarColors();

    int m_tradeType = 0;
    qint64 m_orderType = 0;
    qint64 m_palceOrderType = 0;
    QVariantMap m_dict;
    qv::WeakDelegate<QVStockCondOrderDelegate> m_delegate;
    QVStockCondOrderVC* m_form = nullptr;
    QVBaseView* m_bar = nullptr;
    QVBaseView* m_line = nullptr;
    QLabel* m_titLabel = nullptr;
    QToolButton* m_marketBtn = nullptr;
    QToolButton* m_pinBtn = nullptr;
    QToolButton* m_helpBtn = nullptr;
    QToolButton* m_closeBtn = nullptr;
    QMenu* m_titMenu = nullptr;
    QString m_iconName;
    QString m_pinImage;
    int m_pinTag = 0;
};
