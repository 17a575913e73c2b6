#pragma once

#include <QString>

class StockEntrustRequest;

namespace qv {

// What the ticket holds when it builds an order: the security, the typed texts and the figures
// it keeps. Plain data, so that the message is built in one place and tested without widgets.
struct TicketOrderInputs {
    QString securityCode;
    int tradeType = 0;          // 0 HK, 1 A-share, 2 US
    int marketType = 0;
    int entrustType = 0;
    bool isBuy = true;
    QString sideCode;           // "1".."4", from the side rule
    QString priceText;          // the price field (separators allowed)
    QString lastPrice;          // sent for at-auction and market orders
    QString quantityText;       // the quantity field (separators allowed)
    QString enableCashBuyAmount;
    QString cashAvailableAmount; // "ext" carries it as "enableBalance"
    bool isUSOption = false;
    bool supportAfBf = false;
    bool supportOvernight = false;
    int chosenSession = 1;
};

// Builds request 17 from the inputs: the price of priceless types is the last price, the
// quantity loses its separators, the side and exchange codes and the session follow the rules.
class TicketOrder {
public:
    TicketOrder() = delete;
    static StockEntrustRequest build(const TicketOrderInputs& inputs, bool forcedOrder = false);
};

} // namespace qv
