#pragma once

#include "data/security/QVStockItem.h"
#include "proto/cond_order.pb.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// What the amendment form asks of the take-profit/stop-loss panel it embeds for an order with
// attached orders. The panel shows the attached legs, takes the order part of a combined
// amendment from the form, completes it with the legs, confirms it when confirmations are on and
// sends request 175; it reports the outcome through the finished callback (on a refusal it has
// already shown the server's message). The condition-order screens provide the panel and install
// its factory with QVTradeModVC::setTakeProfitStopLossFactory; without one, orders with attached
// orders are amended by request 77 like any other order.
class QVTakeProfitStopLossPanel {
public:
    virtual ~QVTakeProfitStopLossPanel() = default;

    // The panel's view (owned by the panel object; the form places it).
    virtual QWidget* view() = 0;

    // Back to the reset take-profit/stop-loss kind (each loaded order).
    virtual void initStopProfitLossType() = 0;
    virtual void setTradeType(int tradeType) = 0;
    virtual void setMarketType(int marketType) = 0;
    virtual void setEnableBalance(const QString& balance) = 0;
    virtual void setCurrentPrice(const QString& price) = 0;
    virtual void setSpreadCode(const QString& spreadCode) = 0;
    virtual void setSupportAfBf(bool support) = 0;
    virtual void setStockItem(const QVStockItem& item) = 0;
    virtual void setEntrustType(int entrustType) = 0;
    // The session of the panel's own order model.
    virtual void setEntrustSessionType(int sessionType) = 0;
    // The attached orders as they stand, to fill the panel's legs.
    virtual void setFillDataModel(const StockCondProfitLossOrderSetRequest& model) = 0;
    // The order part of a combined amendment: the panel adds the legs, confirms and sends 175.
    virtual void setStockOrderModifyModel(const StockCondProfitLossOrderModifyRequest& order) = 0;

    // The panel asks the form for the price it shows (its stop block).
    using PriceProvider = std::function<QString()>;
    virtual void setPriceProvider(PriceProvider provider) = 0;
    // accepted: request 175 succeeded (the amendment window closes); otherwise the panel showed
    // the refusal and the window stays.
    using Finished = std::function<void(bool accepted)>;
    virtual void setFinished(Finished finished) = 0;
};

using QVTakeProfitStopLossFactory =
    std::function<std::unique_ptr<QVTakeProfitStopLossPanel>(int tradeType, QWidget* parent)>;
