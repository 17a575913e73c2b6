#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace backend {

// Fresh memory is mapped in by the kernel at its first write, a fault a page. These ask for the
// pages of a room ahead, in one call (advice only: nothing of the memory changes).

inline uintptr_t memoryPageBytes()
{
#if defined(__linux__)
    static const uintptr_t size = uintptr_t(sysconf(_SC_PAGESIZE));
    return size;
#else
    return 4096;
#endif
}

// Maps in the pages of [from, from + bytes) from the first that begins in it to the last it
// reaches into (the page it begins in may be another room's, already present). False where the
// kernel does not know the advice (the pages then come as written).
inline bool mapPagesIn(const void* from, size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const uintptr_t page = memoryPageBytes();
    const uintptr_t first = (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(from) + bytes + page - 1) & ~(page - 1);
    if (first >= end)
        return true;
    return madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0;
#else
    (void)from;
    (void)bytes;
    return false;
#endif
}

} // namespace backend
