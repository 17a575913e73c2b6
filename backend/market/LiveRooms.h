// The live market's memory rooms: the room of the tracks, made at once with its pages mapped in
// ahead (LiveRooms.cpp), and a thread that maps the pages of rooms the replay is about to write
// ahead of it (the day's minute bars, the tail's trades). Read by LiveReplay.cpp and LiveMarket.cpp.
#pragma once

#include "backend/market/MapPages.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace backend {

namespace livemarket {

// Fresh memory is mapped in by the kernel at its first write, a fault a page. The day's minute
// bars are written a bar at a time across every security (~225 MB at the full market), so those
// faults fell on the replay's thread, about a tenth of its time. A thread beside it asks the kernel
// to map the bars' rooms in ahead, each room's next page in the order the replay comes to them; it
// reads and writes nothing of the rooms (MADV_POPULATE_WRITE only makes their pages present), so
// the replay's own writes need no care. Where the kernel does not know the advice it stops at once.
class RoomWarmer {
public:
    RoomWarmer() = default;
    ~RoomWarmer() { stop(); }
    RoomWarmer(const RoomWarmer&) = delete;
    RoomWarmer& operator=(const RoomWarmer&) = delete;

    // A room the replay writes from its start on.
    void add(const void* from, size_t bytes)
    {
#ifdef MADV_POPULATE_WRITE
        const uintptr_t page = memoryPageBytes();
        const uintptr_t first = (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1);
        const uintptr_t end = reinterpret_cast<uintptr_t>(from) + bytes;
        if (first < end)
            m_rooms.push_back({first, end});
#else
        Q_UNUSED(from);
        Q_UNUSED(bytes);
#endif
    }
    void start()
    {
#ifdef MADV_POPULATE_WRITE
        if (!m_rooms.empty())
            m_thread = std::thread([this] { warm(); });
#endif
    }
    // Ends the warming (what is left is mapped in by the writes themselves).
    void stop()
    {
        m_stop.store(true, std::memory_order_relaxed);
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void warm()
    {
#ifdef MADV_POPULATE_WRITE
        const uintptr_t page = memoryPageBytes();
        // Round by round: every room's first page not yet present, then every second page, ...
        for (uintptr_t offset = 0;; offset += page) {
            bool any = false;
            for (const auto& [first, end] : m_rooms) {
                if (m_stop.load(std::memory_order_relaxed))
                    return;
                const uintptr_t at = first + offset;
                if (at >= end)
                    continue;
                any = true;
                if (!mapPagesIn(reinterpret_cast<const void*>(at), std::min<uintptr_t>(page, end - at)) && errno == EINVAL)
                    return; // a kernel without the advice
            }
            if (!any)
                return;
        }
#endif
    }

    std::vector<std::pair<uintptr_t, uintptr_t>> m_rooms; // first whole page, end
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace livemarket

} // namespace backend
