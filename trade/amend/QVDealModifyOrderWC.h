#pragma once

#include "data/security/QVStockItem.h"
#include "net/trade/QVDealDataDelegate.h"
#include "net/trade/UserTradeModel.h"
#include "proto/cond_order.pb.h"
#include "ui/panels/QVTradModOrdeWindow.h"

#include <memory>
#include <optional>

class QVTradeDataRequest;
class QVTradeModVC;

// The amendment window of stock orders: the amendment form under a 24-point title bar titled by
// the order's market, narrow (180 x 255) for an order alone and wide (430 x 300) when the
// attached take-profit/stop-loss panel is shown beside the form, whose information it asks for
// (request 174) and hands to the form. The dialog router creates it once and loads every later
// amendment into it; it closes when the server accepted an amendment, and stays open with the
// user's values when the server refused one. Main thread only.
class QVDealModifyOrderWC : public QVTradModOrdeWindow, public QVDealDataDelegate {
    Q_OBJECT
public:
    static QVDealModifyOrderWC* createModifyOrderWc(bool needAddOrder, QWidget* parent = nullptr);
    ~QVDealModifyOrderWC() override;

    void setNeedAddOrder(bool need) { m_needAddOrder = need; }
    bool needAddOrder() const { return m_needAddOrder; }
    void setStockItem(const std::optional<QVStockItem>& item) { m_stockItem = item; }
    // Stores the trade type, derives the market type and titles the window.
    void setTradeType(int tradeType);
    int tradeType() const { return m_tradeType; }
    int marketType() const { return m_marketType; }
    // Loads an order into the form (and asks for its attached orders when they are to be shown).
    void setModifyOrderModel(const std::optional<UserTradeModel>& order);
    const std::optional<UserTradeModel>& modifyOrderModel() const { return m_modifyOrderModel; }
    const std::optional<CondOrder>& todayOrderAddInfo() const { return m_todayOrderAddInfo; }
    void refreshData();

    QVTradeModVC* tradeModVC();
    // The facade of the current order's attached-order request (null before the first one).
    QVTradeDataRequest* dataReq() const { return m_dataReq.get(); }
    int attachedRequests() const { return m_attachedRequests; }

    // Answer of request 174 (null: the answer could not be read).
    void stockAdditionalOrderCallBackInfo(const CondOrder* order) override;

private:
    explicit QVDealModifyOrderWC(bool needAddOrder, QWidget* parent);
    void applySize(const QSize& size);

    int m_tradeType = 0;
    int m_marketType = 0;
    bool m_needAddOrder = false;
    std::optional<QVStockItem> m_stockItem;
    std::optional<UserTradeModel> m_modifyOrderModel;
    std::optional<CondOrder> m_todayOrderAddInfo;
    QVTradeModVC* m_tradeModVC = nullptr;
    std::unique_ptr<QVTradeDataRequest> m_dataReq;
    int m_attachedRequests = 0;
};
