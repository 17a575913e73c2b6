/*
 * Parses the nine band texts in a fixed order, then takes the largest count and the three totals
 * by position.
 */
#include "market/model/QVHotDistributionModel.h"

#include "core/common/TextNumber.h"
#include "proto/quote_snapshot.pb.h"

#include <algorithm>
#include <limits>

namespace qv::hotmarket {

namespace {
qint64 saturatingSum(std::initializer_list<qint64> values)
{
    qint64 sum = 0;
    // Compares with the room left, since adding first could overflow. This needs values of 0 or
    // more, which the caller's clamp gives.
    for (qint64 v : values)
        sum = v > std::numeric_limits<qint64>::max() - sum ? std::numeric_limits<qint64>::max() : sum + v;
    return sum;
}
} // namespace

DistributionCounts distributionCounts(const HqDistributionIndexDataVO& d)
{
    DistributionCounts out;
    // The order is relied on below: 0 to 3 fall, 4 is unchanged, 5 to 8 rise.
    for (const std::string* text : {&d.down7_(), &d.down5_7(), &d.down3_5(), &d.down0_3(), &d.avgcount(), &d.up0_3(),
                                    &d.up3_5(), &d.up5_7(), &d.up7_()})
        out.bandTexts << QString::fromStdString(*text);
    std::array<qint64, 9> v{};
    for (int i = 0; i < 9; ++i) {
        v[i] = std::max<qint64>(0, qv::textLongLongValue(out.bandTexts[i]));
        out.largest = std::max(out.largest, v[i]);
    }
    out.totals = {saturatingSum({v[0], v[1], v[2], v[3]}), v[4], saturatingSum({v[5], v[6], v[7], v[8]})};
    return out;
}

} // namespace qv::hotmarket
