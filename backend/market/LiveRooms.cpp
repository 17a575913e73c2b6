// The rooms of the live market: its tracks' (the whole universe's, made at once with its pages
// mapped in ahead of their first writes, as a market is prepared) and the room a quiet quote's
// day no longer needs, given back as the walk passes. LiveRooms.h keeps the thread that maps in
// ahead the rooms the replay writes.
#include "backend/market/LiveMarketParts.h"
#include "backend/market/MapPages.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

namespace {
// A pass that gives back this much of the heap hands the free memory back to the system.
constexpr size_t kTrimAfterBytes = size_t(16) << 20;
} // namespace

void LiveMarket::giveBackQuietRooms(qint64 nowMs)
{
    // A day's minute list grows by doubling (on average about a quarter of its room lies beyond
    // its bars), and a track keeps room for telling a few trades of its next minute. Once a quote
    // has not traded for the half hour (its market closed, or a quiet security between trades)
    // both go; a later trade grows them again. A list shared with another (a past day's) stays.
    if (m_reveals.size() < m_tracks.size())
        return;
    size_t freed = 0;
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        LiveQuote& q = *m_tracks[i].quote;
        Reveal& r = m_reveals[i];
        if (q.ownTape || r.active || q.minutes.isEmpty() || q.minutes.constLast().startMs >= nowMs - kTicksKeptMs)
            continue;
        if (q.minutes.capacity() > q.minutes.size() && q.minutes.isDetached()) {
            freed += size_t(q.minutes.capacity() - q.minutes.size()) * sizeof(LiveMinute);
            q.minutes.squeeze();
        }
        if (r.ticks.capacity() > 0 || r.told.capacity() > 0) {
            freed += r.ticks.capacity() * sizeof(LiveTick) + r.told.capacity() * sizeof(Reveal::Told);
            std::vector<LiveTick>().swap(r.ticks);
            std::vector<Reveal::Told>().swap(r.told);
        }
    }
#ifdef __GLIBC__
    if (freed >= kTrimAfterBytes)
        malloc_trim(0);
#endif
}

} // namespace backend
