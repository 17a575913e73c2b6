#include "analysis/model/warrant/QVWarrantBestQuotePush.h"

#include "chart/model/KLineCommon.h"
#include "data/security/QVStockModel.h"
#include "proto/push.pb.h"

namespace qv::warrantrows {

void applyBestQuotePush(QVStockModel& stock, const OrderBookNotify& push)
{
    const bool bid = push.side() == "0";
    const QString price = QString::fromStdString(push.price());
    if (!price.isEmpty()) {
        const QString text = KLineCommon::floatPriceToString(price.toDouble(), 0, 3, stock.securityCode());
        bid ? stock.setBidPrice(text) : stock.setAskPrice(text);
    }
    const QString quantity = QString::fromStdString(push.quantity());
    bid ? stock.setBidVol(quantity) : stock.setAskVol(quantity);
}

} // namespace qv::warrantrows
