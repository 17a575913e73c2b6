#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace backend {

#if defined(__x86_64__) || defined(__i386__)
namespace detail {
// Whether the processor has the prefetch for writing (which takes a line for this processor alone
// at once); others are asked for reading.
inline bool prefetchesForWriting()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(0x80000001u, &a, &b, &c, &d) != 0 && (c & bit_PRFCHW) != 0;
}
inline const bool kPrefetchesForWriting = prefetchesForWriting();
} // namespace detail
#endif

// Asks the memory for one cache line ahead of its use (kForWriting: the line is to be written).
// Written as an instruction of its own rather than the compiler's prefetch: the compiler counts
// its prefetch as no effect at all, so that a function which does nothing but ask for lines (or
// computes their addresses from what it reads) is taken for one without effects, and its calls
// are dropped where it is not inlined.
template <bool kForWriting = false>
inline void prefetchLine(const void* line)
{
#if defined(__x86_64__) || defined(__i386__)
    if constexpr (kForWriting) {
        if (detail::kPrefetchesForWriting) {
            asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(line)));
            return;
        }
    }
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(line)));
#elif defined(__aarch64__)
    if constexpr (kForWriting)
        asm volatile("prfm pstl1keep, %0" : : "Q"(*static_cast<const char*>(line)));
    else
        asm volatile("prfm pldl1keep, %0" : : "Q"(*static_cast<const char*>(line)));
#else
    __builtin_prefetch(line, kForWriting ? 1 : 0);
    asm volatile("" : : "r"(line));
#endif
}

// Asks the memory for the cache lines of [at, at + bytes) ahead of their use (no effect on what
// is read or written); kForWriting: the lines are to be written (taken for this processor alone).
template <bool kForWriting = false>
inline void prefetchLines(const void* at, size_t bytes)
{
    const auto from = reinterpret_cast<uintptr_t>(at) & ~uintptr_t(63);
    const auto to = reinterpret_cast<uintptr_t>(at) + bytes;
    for (uintptr_t line = from; line < to; line += 64)
        prefetchLine<kForWriting>(reinterpret_cast<const void*>(line));
}

} // namespace backend
