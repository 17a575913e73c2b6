#pragma once

class QVDealDeteWindow;
class StockEntrustRequest;

// How the order confirmation window answers the form that showed it. Both operations are
// optional. The form, not the window, sends the order.
class QVDealStockDelegate {
public:
    virtual ~QVDealStockDelegate() = default;
    // A stock order or amendment was confirmed (isOrder true) or cancelled (false). entrustModel is
    // the window's order with the price text it showed written back; null when the window did
    // not confirm a stock order. Called before the window closes.
    virtual void deteDealStockWindow(QVDealDeteWindow* window, const StockEntrustRequest* entrustModel, bool isOrder)
    {
        (void)window;
        (void)entrustModel;
        (void)isOrder;
    }
    // Confirm of a condition, grid or take-profit/stop-loss order; the window always passes false.
    virtual void conditionOrderTrade(bool forcedOrder) { (void)forcedOrder; }
};
