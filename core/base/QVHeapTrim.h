#pragma once
// Hands the C library's free blocks back to the system after a large transient allocation.
//
// Only glibc's own allocator keeps such blocks in its arenas. Under AddressSanitizer and
// ThreadSanitizer the sanitizer's allocator serves every allocation and glibc's arenas were never
// set up: a trim from a worker thread then sets them up half-way on that thread, and the thread's
// exit or a concurrent trim crashes inside glibc (a read of a null arena in mtrim, the arena
// count's assertion in __malloc_arena_thread_freeres). There it does nothing.

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QV_HEAP_IS_SANITIZERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QV_HEAP_IS_SANITIZERS 1
#endif
#endif

namespace qv {

inline void returnFreedHeap()
{
#if defined(__GLIBC__) && !defined(QV_HEAP_IS_SANITIZERS)
    malloc_trim(0);
#endif
}

} // namespace qv
