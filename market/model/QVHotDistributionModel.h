#pragma once

#include <QStringList>

#include <array>

class HqDistributionIndexDataVO;

namespace qv::hotmarket {

// A rise/fall distribution answer as the panel reads it: the nine band counts as received, from
// "<-7" to ">7"; the largest of them (a text that is empty or not a number counts 0, a negative
// one too); and the totals of falling, unchanged and rising stocks. A sum past the largest
// integer stays at it.
struct DistributionCounts {
    QStringList bandTexts;
    qint64 largest = 0;
    std::array<qint64, 3> totals{};
};

DistributionCounts distributionCounts(const HqDistributionIndexDataVO& data);

} // namespace qv::hotmarket
