#pragma once

#include "data/security/QVStockItem.h"
#include "proto/stock_order.pb.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// What the order ticket asks of the attached take-profit/stop-loss form it embeds while its
// "附加订单" box is checked. The form confirms and places order and legs together itself
// (request 173). The condition-order subsystem installs the real form's factory; until one is
// installed the ticket offers no attached orders.
class QVTakeProfitStopLossForm {
public:
    virtual ~QVTakeProfitStopLossForm() = default;

    // The form's view, embedded at the ticket's right edge.
    virtual QWidget* view() = 0;
    virtual void setIsBuy(bool isBuy) = 0;
    virtual void setStockItem(const QVStockItem& item) = 0;
    virtual void setSupportAfBf(bool support) = 0;
    virtual void setEntrustType(int entrustType) = 0;
    virtual void changeStockJudgeGrayAllow(const QVStockItem& item) = 0;
    virtual void setCurrentPrice(const QString& price) = 0;
    virtual void setEnableBalance(const QString& amount) = 0;
    // True when the form holds no leg (the order goes on the plain road).
    virtual bool judgeScreenDate() const = 0;
    // Starts placing the order with its legs.
    virtual void setEntrustModel(const StockEntrustRequest& order) = 0;
    // Clears the legs back to the form's first kinds and validity (the ticket's security went).
    virtual void initStopProfitLossType() {}

    // Set by the ticket: the form asks for the ticket's price, its look, and tells that it
    // placed an order.
    std::function<void()> stopBlock;
    std::function<void()> initLookBlock;
    std::function<void()> placeOrderBlock;

    using Factory = std::function<std::unique_ptr<QVTakeProfitStopLossForm>(int tradeType)>;
    static void setFactory(Factory factory) { factoryRef() = std::move(factory); }
    static const Factory& factory() { return factoryRef(); }

private:
    static Factory& factoryRef()
    {
        static Factory f;
        return f;
    }
};
