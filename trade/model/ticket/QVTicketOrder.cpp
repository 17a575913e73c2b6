/*
 * Copies the ticket's plain inputs into one order request, with TicketRules choosing the price
 * source, exchange code and session; it refuses nothing, so empty or zero texts go into the
 * message as they are.
 */
#include "trade/model/ticket/QVTicketOrder.h"

#include "proto/stock_order.pb.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/model/ticket/QVTicketRules.h"

#include <QVariantMap>

namespace qv {

StockEntrustRequest TicketOrder::build(const TicketOrderInputs& in, bool forcedOrder)
{
    StockEntrustRequest r;
    r.set_stockcode(in.securityCode.toStdString());
    // The last price goes through the same comma removal as the typed one, so either source may be
    // grouped.
    QString price = TicketRules::isPriceless(in.entrustType) ? in.lastPrice : in.priceText;
    price.remove(u',');
    r.set_entrustprice(price.toStdString());
    QString quantity = in.quantityText;
    quantity.remove(u',');
    r.set_entrustamount(quantity.toStdString());
    r.set_entrustbs(in.sideCode.toStdString());
    r.set_entrusttype(QString::number(in.entrustType).toStdString());
    r.set_exchangetype(TicketRules::exchangeType(in.tradeType, in.securityCode).toStdString());
    // A sell sends this amount as an empty text, whatever the ticket still holds.
    r.set_enablecashbuyamount((in.isBuy ? in.enableCashBuyAmount : QString()).toStdString());
    r.set_sessiontype(TicketRules::sessionType(in.marketType, in.entrustType, in.isUSOption, in.supportAfBf,
                                               in.supportOvernight, in.chosenSession));
    // Without a cash figure "ext" is not set at all.
    if (!in.cashAvailableAmount.isEmpty())
        r.set_ext(QVDealCommon::toFormatJson(QVariantMap{{QStringLiteral("enableBalance"), in.cashAvailableAmount}})
                      .toStdString());
    r.set_forcedorder(forcedOrder);
    return r;
}

} // namespace qv
