#pragma once

class OrderBookNotify;
class QVStockModel;

namespace qv::warrantrows {

// A level-1 order-book push on a warrant row: the bid side ("0") sets the bid price and volume,
// any other side the ask. The price, when sent, is priced as a Hong Kong warrant (market 0,
// security type 3); the volume is taken as sent. The caller keeps pushes of other levels off.
void applyBestQuotePush(QVStockModel& stock, const OrderBookNotify& push);

} // namespace qv::warrantrows
