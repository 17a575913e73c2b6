// Fuzz target: amounts with units ("1.23万", "12.3K", "3.4億") as a server's text brings them to
// the sort readers.
//
// The input is the text. It is read back as an amount; a figure read is then written in each
// interface language's units and must read back as itself, to the last place written.
#include "fuzz/FuzzSupport.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "core/config/QVClientConfig.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<double> amount = qv::units::amountValue(text);
    if (!amount || !std::isfinite(*amount) || std::fabs(*amount) > 1e15)
        return 0;
    for (const int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::English}) {
        QVClientConfig::shareClientConfig().setLocalizedType(language);
        const QString written = qv::units::figureText(*amount / 1e4, 1e4, "万", 2);
        const std::optional<double> back = qv::units::amountValue(written);
        // Two decimals of 万 (50 either side); English keeps at most two decimals of its unit
        // (half a hundredth of a unit it writes at least one of).
        if (!back || std::fabs(*back - *amount) > 50.0 + std::fabs(*amount) * 0.005)
            __builtin_trap(); // a written amount reads back as itself
    }
    QVClientConfig::shareClientConfig().setLocalizedType(QVLocalizer::SimplifiedChinese);
    return 0;
}
