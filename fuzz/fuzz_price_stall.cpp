// Fuzz target: the tick-size file.
//
// The input is the downloaded file. It is read the way the program reads it, built into a table,
// and every band of every code is asked for its steps at its bounds, its middle and just outside.
#include "fuzz/FuzzSupport.h"
#include "core/config/PriceStallTable.h"

#include <cmath>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    const QString path = qvfuzz::writeScratchFile(QStringLiteral("priceStallFile.json"), qvfuzz::bytes(data, size));
    const qv::PriceStallTable table(qv::PriceStallTable::parsingDownloadFile(path));
    for (auto it = table.object().begin(); it != table.object().end(); ++it) {
        const QString code = it.key();
        if (table.contains(code) != it.value().isArray())
            __builtin_trap(); // every list of the file gives bands, anything else none
        for (const qv::PriceStallTable::Band& band : table.bands(code)) {
            for (const double price : {band.start, band.end, (band.start + band.end) / 2, band.start - 0.001,
                                       band.end + 0.001, std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::infinity()}) {
                (void)table.stepDown(code, price);
                (void)table.stepUp(code, price);
            }
        }
    }
    (void)table.stepUp(QStringLiteral("01"), 1.0);
    return 0;
}
