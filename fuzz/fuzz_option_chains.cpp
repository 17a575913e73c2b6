// Fuzz target: the back end's reading of US option contract codes (the codes a terminal sends in
// requests 10101 and 10142, "AAPL270115C190000").
//
// The input is a text of comma-separated codes. Every code that reads must name a valid date and
// a strike of at least 0, and writing it again from its parts must read back to the same parts;
// the strike grid and a quote of each contract (priced around a made-up spot) stay finite and
// keep bid at or below ask.
#include "fuzz/FuzzSupport.h"
#include "backend/options/OptionChains.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    using namespace backend::options;
    for (const QString& code : text.split(u',')) {
        const auto parsed = parseContractCode(code.trimmed());
        if (!parsed)
            continue;
        if (!parsed->expiry.isValid() || parsed->strike < 0)
            std::abort();
        const auto again = parseContractCode(contractCode(parsed->root, parsed->expiry, parsed->call, parsed->strike));
        if (!again || again->root != parsed->root || again->expiry != parsed->expiry || again->call != parsed->call
            || std::abs(again->strike - parsed->strike) > 1e-9)
            std::abort();
        if (parsed->strike > 0 && parsed->strike < 1e5) {
            const ChainQuote q = quoteContract(ChainModel{}, 100.0, 0.3, 0.1, parsed->strike, parsed->call, true, 0.5);
            if (!std::isfinite(q.mid) || !std::isfinite(q.iv) || q.bid > q.ask)
                std::abort();
        }
    }
    return 0;
}
