#pragma once

#include "data/security/QVStockItem.h"
#include "ui/windows/QVDragWindow.h"

#include <QColor>
#include <QVariantMap>

#include <optional>

class QLabel;
class QPushButton;
class QVOrderListVC;

// The standalone order list window: one order panel of one trade market outside the trade tab,
// under a 24-point title bar of its own with the market's name. The dialog router keeps a single
// instance, switches its market and hands it the filter on every opening. The panel keeps no
// saved layout here and suppresses the history page's 200-row warning. Fixed size 480 x 300.
class QVOrderListWC : public QVDragWindow {
    Q_OBJECT
public:
    static constexpr int kTitleBarHeight = 24;

    static QVOrderListWC* createOrderListWCWithTradeType(qint64 tradeType, QWidget* parent = nullptr);

    qint64 tradeType() const { return m_tradeType; }
    qint64 marketType() const { return m_marketType; }
    // Market, title and the panel's market; the shown list reloads.
    void setTradeType(qint64 tradeType);
    // The hosted panel, made on first use.
    QVOrderListVC* orderListVC();
    void fillScreenInfo(const QVariantMap& info, const std::optional<QVStockItem>& stock);
    void refreshData();

    QString titleText() const;
    QWidget* titleBar() const { return m_titleBar; }
    QPushButton* closeButton() const { return m_closeButton; }
    // Market type and title key of a trade type: 0 港股, 1 沪深, 2 美股, anything else 期货 (market 0).
    static qint64 marketTypeForTradeType(qint64 tradeType);
    static const char* titleKeyForTradeType(qint64 tradeType);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit QVOrderListWC(QWidget* parent);
    void setUpTitleBar();

    QColor m_bgColor, m_textColor, m_titleBarBgColor;
    qint64 m_tradeType = -1;
    qint64 m_marketType = 0;
    QVOrderListVC* m_orderListVC = nullptr;
    QWidget* m_titleBar = nullptr;
    QLabel* m_titLabel = nullptr;
    QPushButton* m_closeButton = nullptr;
};
