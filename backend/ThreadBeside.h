#pragma once

#include <atomic>
#include <thread>
#include <utility>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace backend {

#ifdef __linux__
// The processor a helper made on `here` begins on: of the other processors allowed, counted from
// the one after `here`, the (turn mod their number)-th from 0, so that the helpers made one after
// another take them in turn; -1 where no other one is allowed (or `here` is none of them).
inline int processorBeside(const cpu_set_t& allowed, int here, unsigned turn)
{
    const int count = CPU_COUNT(&allowed);
    if (here < 0 || here >= CPU_SETSIZE || !CPU_ISSET(here, &allowed) || count < 2)
        return -1;
    const int step = 1 + int(turn % unsigned(count - 1));
    int other = here;
    for (int seen = 0; seen < step;) {
        other = (other + 1) % CPU_SETSIZE;
        if (CPU_ISSET(other, &allowed))
            ++seen;
    }
    return other;
}
#endif

// A helper thread of the start (a share of a table, a copy, a room made) begins on another
// processor than the thread that makes it. Some schedulers (a virtual machine's that packs its
// threads on few processors among them) leave a thread just made on its maker's processor for
// tens of milliseconds while another processor is idle: the two then take turns on one, and a
// helper of 40 ms made no start sooner. The thread is moved to another of the processors its maker
// may run on, then allowed all of them again (where it runs then is the scheduler's): what it does
// and the order of the results are unchanged. Elsewhere (one processor, no affinity calls) the
// thread is left where the scheduler puts it.
inline void beginBeside(std::thread::native_handle_type thread)
{
#ifdef __linux__
    cpu_set_t allowed;
    if (pthread_getaffinity_np(pthread_self(), sizeof(allowed), &allowed) != 0)
        return;
    static std::atomic<unsigned> turn{0};
    const int other = processorBeside(allowed, sched_getcpu(), turn.fetch_add(1, std::memory_order_relaxed));
    if (other < 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(other, &one);
    // Moved at once (a thread that has not run yet waits in its maker's queue); allowed every
    // processor again, it stays where it is until the scheduler moves it.
    if (pthread_setaffinity_np(thread, sizeof(one), &one) == 0)
        pthread_setaffinity_np(thread, sizeof(allowed), &allowed);
#else
    (void)thread;
#endif
}

// A thread (std::thread, or std::jthread that joins when it goes) begun beside its maker.
template <class Thread = std::thread, class F, class... Args>
Thread threadBeside(F&& f, Args&&... args)
{
    Thread thread(std::forward<F>(f), std::forward<Args>(args)...);
    beginBeside(thread.native_handle());
    return thread;
}

} // namespace backend
