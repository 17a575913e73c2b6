#pragma once

// The request and answer of the deal statistics (message 10116), as the statistics feed of the
// tick list and the statistics panel of the tick page send and read them.

#include "data/security/QVStockItem.h"
#include "proto/order_book_tick.pb.h"

#include <QString>

#include <functional>

class QLoggingCategory;
class QObject;
struct QVNotification;

namespace qv::ticks {

using StatisticsSender = std::function<void(const HqRealTimeTradeStaticsV2Request&, const QString& requestId)>;
using StatisticsAnswer =
    std::function<void(int responseCode, const QString& requestId, const HqTradeStaticsV2Response& answer)>;

// Asks for the statistics of `item` under `requestId`: through `sender` when one is set, else
// through the quote socket, with `onAnswer` observing the answers for `owner` from the first
// request on (`registered` remembers it).
void sendDealsStatistics(QObject* owner, const QVStockItem& item, const QString& requestId,
                         const StatisticsSender& sender, bool& registered,
                         const std::function<void(const QVNotification&)>& onAnswer);

// Reads an answer notification and hands it to `take`; an answer that does not unpack is logged
// to `category` and dropped.
void readDealsStatistics(const QVNotification& n, const QLoggingCategory& (*category)(), const StatisticsAnswer& take);

} // namespace qv::ticks
