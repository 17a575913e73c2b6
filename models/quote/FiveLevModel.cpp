/*
 * Turns the levels of a snapshot or a push into FiveLevModel, copying each field as unparsed text.
 */
#include "models/quote/FiveLevModel.h"

#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"

namespace {
QString text(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

// Each of the four defaults is overwritten, so a field the server left unset becomes empty text,
// not "0" or "-".
FiveLevModel FiveLevModel::fromLevelData(const HqLevelDataVO& level)
{
    FiveLevModel m;
    m.price = text(level.price());
    m.priceLevel = text(level.pricelevel());
    m.aggregateQuantity = text(level.aggregatequantity());
    m.numberOfOrders = text(level.numberoforders());
    return m;
}

FiveLevModel FiveLevModel::fiveLevModelFrom(const OrderBookItemNotify& item, bool withMpId)
{
    FiveLevModel m;
    m.price = text(item.price());
    m.priceLevel = text(item.pricelevel());
    m.aggregateQuantity = text(item.quantity());
    m.numberOfOrders = text(item.numberoforders());
    if (withMpId)
        m.mpId = text(item.mpid());
    return m;
}
