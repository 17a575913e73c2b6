#pragma once

#include "data/security/QVStockItem.h"
#include "trade/model/accounts/QVAccountsListModel.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>


// The positions tab of the fast trade window's order panel, for one market: one row per position
// of its positions list model (security, quantity, sellable, cost, last price, market value, P/L);
// a double click hands the position to the order ticket as a sell of the whole position. Nothing
// is shown while the market's trading account is locked. The order panel owns it.
class QVFastDealPositionsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 24;
    static constexpr int kRowHeight = 24;

    explicit QVFastDealPositionsView(int tradeType, QWidget* parent = nullptr);
    ~QVFastDealPositionsView() override;

    int tradeType() const { return m_tradeType; }
    const QList<QVPositionModel>& holdings() const { return m_model->chiCangInfo(); }
    QVAccountsListModel& listModel() const { return *m_model; }
    // The column titles, localised.
    static QStringList columnTitles();
    // The texts of one row in column order.
    static QStringList rowTexts(const QVPositionModel& position);

    // Asks for the positions when account data may be shown, else clears the list.
    void refreshPositionsList();
    void setGate(std::function<bool(int tradeType)> gate);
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
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_tradeType;
    std::unique_ptr<QVAccountsListModel> m_model;
};
