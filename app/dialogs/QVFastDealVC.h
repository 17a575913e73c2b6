#pragma once

#include "app/dialogs/QVFastDealAccountInfoWC.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;

// The content of the fast trade window: for the window's security and trade market, the stock
// order ticket (order-book style, fast-trade flag) in its 430-point column between the places of
// the account summary (left, 230 points) and the order panel (right). The ticket is made again
// when the trade market changes; futures show the market word until a futures ticket exists.
// content() wraps one as the window's content with the operations the window calls.
class QVFastDealVC : public QWidget, public BuyOrSellTradeViewDelegate {
    Q_OBJECT
public:
    static constexpr int kSummaryWidth = 230;
    static constexpr int kTicketWidth = 430;

    explicit QVFastDealVC(QWidget* parent = nullptr);
    ~QVFastDealVC() override;

    // The window content made around a new QVFastDealVC.
    static QVFastDealAccountInfoWC::Content content(QWidget* parent);

    // The window's security (and the trade market it picked).
    void setStockItem(const std::optional<QVStockItem>& stock, int tradeType);
    // A market chosen in the window's market menu; the security is kept.
    void dealTypeChange(int tradeType);
    // 1 buy, 2 sell.
    void changeDealDirection(int direction);
    // An order-book level's prepared order: "price", "number", "isBuyLev" (and "stockItem").
    void convenientlyTradeClick(const QVariantMap& info);
    void refreshDate();
    void handleHotKeyEventWithKeyId(const QString& keyId, bool needDeal);

    int tradeType() const { return m_tradeType; }
    int marketType() const { return m_marketType; }
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    QVBuyAndSellTradeVC* dealVC() const { return m_dealVC; }
    // Whether a security load waits for the event loop (a prepared order may still replace it).
    bool loadPending() const { return m_loadPending; }

    // BuyOrSellTradeViewDelegate
    void comboBoxEditVC(QVBuyAndSellTradeVC* ticket, const QVStockItem& stock) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void layoutChildren();
    void loadStock();

    std::optional<QVStockItem> m_stockItem;
    int m_tradeType = -1;
    int m_marketType = 0;
    bool m_loadPending = false;
    QPointer<QVBuyAndSellTradeVC> m_dealVC;
    QLabel* m_futuresText = nullptr;
};
