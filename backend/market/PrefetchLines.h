#pragma once

#include <cstddef>
#include <cstdint>

namespace backend {

// Asks the memory for the cache lines of [at, at + bytes) ahead of their use (no effect on what
// is read or written); kForWriting: the lines are to be written (taken for this processor alone).
template <bool kForWriting = false>
inline void prefetchLines(const void* at, size_t bytes)
{
    const auto from = reinterpret_cast<uintptr_t>(at) & ~uintptr_t(63);
    const auto to = reinterpret_cast<uintptr_t>(at) + bytes;
    for (uintptr_t line = from; line < to; line += 64) {
        __builtin_prefetch(reinterpret_cast<const void*>(line), kForWriting ? 1 : 0);
        // A loop whose only work is prefetches has no effect the language sees, and the compiler
        // drops it as such (a loop may be assumed to end): this keeps it.
#if defined(__GNUC__)
        asm volatile("" : : "r"(line));
#endif
    }
}

} // namespace backend
