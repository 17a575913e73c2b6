/*
 * Chooses the protobuf class from the push type, unpacks the payload as that class and copies its
 * stock code and source times into one plain struct. An unknown type and a payload that does not
 * unpack both end as an empty optional.
 */
#include "net/diagnostics/QVPushDelayPayload.h"

#include "proto/QVAnyPacking.h"
#include "proto/push.pb.h"

namespace qv {

namespace {
template <class Message>
std::optional<QVPushDelayFields> read(const google::protobuf::Any& payload, bool withDataType)
{
    const std::optional<Message> m = QVAnyPacking::unpackAs<Message>(payload);
    if (!m)
        return std::nullopt;
    QVPushDelayFields f;
    f.stockCode = QString::fromStdString(m->stockcode());
    // The compile-time test lets one template serve messages that have no datatype field. The
    // run-time flag then decides for those that have one; otherwise dataType stays empty.
    if constexpr (requires { m->datatype(); }) {
        if (withDataType)
            f.dataType = QString::fromStdString(m->datatype());
    }
    f.sourceTime = QString::fromStdString(m->sourcetime());
    f.sourceRecvTime = QString::fromStdString(m->sourcerecvtime());
    f.sourcePushTime = QString::fromStdString(m->sourcepushtime());
    return f;
}
} // namespace

std::optional<QVPushDelayFields> readPushDelayFields(int notifyType, const google::protobuf::Any& payload)
{
    switch (notifyType) {
    case 0: case 20: case 33: case 60:
        return read<StatisticsNotify>(payload, true);
    case 2: case 21: case 36: case 37: case 61:
        return read<TradeTickerNotify>(payload, false);
    case 9: case 22: case 34: case 62:
        return read<OrderBookFullNotify>(payload, false);
    case 28:
        return read<OrderBookNotify>(payload, false);
    default:
        return std::nullopt;
    }
}

} // namespace qv
