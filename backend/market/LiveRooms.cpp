// The room of the live market's tracks: the whole universe's, made at once with its pages mapped
// in ahead of their first writes. Made as a market is prepared (LiveMarket.cpp); LiveRooms.h
// keeps the thread that maps in ahead the rooms the replay writes.
#include "backend/market/LiveMarketParts.h"
#include "backend/market/MapPages.h"

namespace backend {

void LiveMarket::makeTrackRoom(std::vector<Track>& tracks, size_t count)
{
    // The room of the whole universe's tracks is tens of megabytes, first written here: its
    // pages are mapped in ahead of the writes (about 40 % less time than a fault a page), a
    // megabyte a call: each call holds the process's memory map, and the other threads' heaps
    // (growing meanwhile) wait for it.
    if (tracks.capacity() < count) {
        std::vector<Track>().swap(tracks);
        tracks.reserve(count);
        constexpr size_t kBytesACall = size_t(1) << 20;
        const char* room = reinterpret_cast<const char*>(tracks.data());
        const size_t bytes = count * sizeof(Track);
        for (size_t at = 0; at < bytes; at += kBytesACall)
            if (!mapPagesIn(room + at, std::min(kBytesACall, bytes - at)))
                break;
    }
    tracks.resize(count);
}

} // namespace backend
