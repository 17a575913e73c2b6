#pragma once

#include "core/diagnostics/QVZHelper.h"

#include <optional>

namespace google::protobuf {
class Any;
}

namespace qv {

// Reads what the push-delay report needs from the payload of an observed quote push: the
// statistics pushes (types 0, 20, 33, 60) as StatisticsNotify, the tick pushes (2, 21, 36, 37,
// 61) as TradeTickerNotify, the full order books (9, 22, 34, 62) as OrderBookFullNotify and the
// one-level order book (28) as OrderBookNotify. Nothing for other types or another payload class.
std::optional<QVPushDelayFields> readPushDelayFields(int notifyType, const google::protobuf::Any& payload);

} // namespace qv
