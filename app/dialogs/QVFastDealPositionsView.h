#pragma once

#include "data/security/QVStockItem.h"
#include "trade/model/accounts/QVHoldListModel.h"
#include "trade/model/accounts/QVTradeModel.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class QVTradeDataRequest;

// The positions tab of the fast trade window's order panel, for one stock market: one row per
// holding (security, quantity, sellable, cost, last price, market value, P/L). Its rows come from
// the holdings service's answers of its market, which the account summary beside it also asks
// for; a double click hands the holding to the order ticket as a sell of the whole position.
// Nothing is shown while the market's trading account is locked. The order panel owns it.
class QVFastDealPositionsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 24;
    static constexpr int kRowHeight = 24;

    explicit QVFastDealPositionsView(int tradeType, QWidget* parent = nullptr);
    ~QVFastDealPositionsView() override;

    int tradeType() const { return m_tradeType; }
    const QList<QVHoldListModel>& holdings() const { return m_holdings; }
    // The column titles, localised.
    static QStringList columnTitles();
    // The texts of one row in column order.
    static QStringList rowTexts(const QVHoldListModel& holding);

    // Asks for the positions when account data may be shown, else clears the list.
    void refreshPositionsList();
    void setGate(std::function<bool(int tradeType)> gate) { m_gate = std::move(gate); }
    // A position's order-fill record for the ticket: {"kStockItemKey", "kStockDireKey" 2 (sell),
    // "kStockDealAllKey" true, "kStockTradeTypeKey"}.
    QVariantMap fillRecord(int row) const;
    // The widths of the columns in a row of this width: every number at the width of its widest
    // value for the market, the name and code the rest.
    QList<int> columnWidths(int width) const;
    // The row under a point of this view (-1 for none).
    int rowAt(const QPoint& point) const;

signals:
    void fillPlaceOrderRequested(const QVariantMap& info);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool canShowData() const;
    void takeHoldingsAnswer(const QVTradeModelPtr& model);

    int m_tradeType;
    std::function<bool(int)> m_gate;
    QList<QVHoldListModel> m_holdings;
    std::unique_ptr<QVTradeDataRequest> m_dataRequest;
};
