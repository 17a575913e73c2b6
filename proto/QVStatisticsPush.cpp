/*
 * Parses statistics pushes into a message that the caller keeps and reuses. unpackStatisticsInto
 * checks the payload's type, empties the message through clearHeldFields and then merges the bytes
 * into it. Merging touches only the fields present in the bytes, so a field left uncleared would
 * carry its value over from the previous push.
 */
#include "proto/QVStatisticsPush.h"

#include "proto/push.pb.h"

#include <google/protobuf/unknown_field_set.h>

namespace qv {

// A field added to StatisticsNotify needs its own line here: QV_CLEAR_HELD for a string, a
// comparison with zero like that of mkttmtype for a number.
void clearHeldFields(StatisticsNotify& m)
{
    // Each test reads the field where it lies; clearing one goes through the library.
#define QV_CLEAR_HELD(field)                                                                                 \
    if (!m.field().empty())                                                                                  \
        m.clear_##field();
    QV_CLEAR_HELD(stockcode)
    QV_CLEAR_HELD(tradingday)
    QV_CLEAR_HELD(lastprice)
    QV_CLEAR_HELD(volume)
    QV_CLEAR_HELD(turnover)
    QV_CLEAR_HELD(quantityrelativeratio)
    QV_CLEAR_HELD(preclose)
    QV_CLEAR_HELD(high)
    QV_CLEAR_HELD(low)
    QV_CLEAR_HELD(open)
    QV_CLEAR_HELD(stocklastprice)
    QV_CLEAR_HELD(timestamp)
    QV_CLEAR_HELD(fiveminpricelimit)
    QV_CLEAR_HELD(turnoverratio)
    QV_CLEAR_HELD(datatype)
    QV_CLEAR_HELD(totalmarketcap)
    QV_CLEAR_HELD(pe)
    QV_CLEAR_HELD(currentvolume)
    QV_CLEAR_HELD(currentturnover)
    QV_CLEAR_HELD(premiumordiscount)
    QV_CLEAR_HELD(impliedvolatility)
    QV_CLEAR_HELD(delta)
    QV_CLEAR_HELD(gamma)
    QV_CLEAR_HELD(vega)
    QV_CLEAR_HELD(theta)
    QV_CLEAR_HELD(rho)
    QV_CLEAR_HELD(speed)
    QV_CLEAR_HELD(breakevenpoint)
    QV_CLEAR_HELD(priceinoutrate)
    QV_CLEAR_HELD(recoveryprice)
    QV_CLEAR_HELD(pb)
    QV_CLEAR_HELD(status)
    QV_CLEAR_HELD(sourcetime)
    QV_CLEAR_HELD(sourcerecvtime)
    QV_CLEAR_HELD(sourcepushtime)
    QV_CLEAR_HELD(midprice)
#undef QV_CLEAR_HELD
    if (m.mkttmtype() != 0)
        m.clear_mkttmtype();
    static const google::protobuf::Reflection* const reflection = StatisticsNotify::GetReflection();
    // Merging appends unknown fields instead of replacing them, so without this they would pile up
    // from push to push.
    if (!reflection->GetUnknownFields(m).empty())
        reflection->MutableUnknownFields(&m)->Clear();
}

bool unpackStatisticsInto(const google::protobuf::Any& payload, StatisticsNotify& message)
{
    if (!payload.Is<StatisticsNotify>())
        return false;
    clearHeldFields(message);
    // A field on the wire replaces the value it finds; those it does not name are empty now.
    if (message.MergeFromString(payload.value()))
        return true;
    // A failed parse may already have merged some fields, so the partial result is dropped.
    message.Clear();
    return false;
}

} // namespace qv
