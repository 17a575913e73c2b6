// A trade of the live market as the tick lists read it, and the tape that keeps a quote's newest
// trades in a few bytes each (LiveTicks.cpp). The live market writes the tapes; the tick pages,
// the pushes, the deal statistics and the other readers of LiveQuote::ticks read them.
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <iterator>
#include <vector>

namespace backend {

struct LiveTick {
    qint64 seq = 0;
    QString time;  // "HH:mm:ss" in the market's zone
    qint64 msecs = 0;
    double price = 0;
    qint64 quantity = 0;
    // The direction as the tick lists read it: "A" active buy (at the ask or above), "V" active
    // sell (at the bid or below), "O" neutral (between bid and ask).
    QString side;
    int session = 1;
    // The security's place among those the live market walks (0, 1, ... in the order it keeps
    // them: the same code at the same place while it runs), -1 for another: its listeners may
    // keep what they keep of each security by it.
    int place = -1;
};

// The "HH:mm:ss" text of a second of the day (0 .. 86399), made once and shared.
const QString& liveSecondText(int second);

// A quote's trades in order, oldest first, read as a double-ended queue of LiveTick is read (by
// value: each is made again from its packed row). A row keeps a trade in 24 bytes: its number and
// moment as differences from the tape's first, its price in ten-thousandths, its shares, its
// place, its time as a second of the day, its session and side in a few bits. What a row cannot
// hold exactly (a price off that grid, a time or side of another form, figures out of range) is
// kept beside it, so a trade reads back exactly as it was added.
class LiveTickTape {
public:
    // What `->` of an iterator points at: the trade made again.
    class Arrow {
    public:
        explicit Arrow(LiveTick t) : m_tick(std::move(t)) {}
        const LiveTick* operator->() const { return &m_tick; }

    private:
        LiveTick m_tick;
    };

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = LiveTick;
        using difference_type = std::ptrdiff_t;
        using reference = LiveTick;
        using pointer = Arrow;

        const_iterator() = default;
        const_iterator(const LiveTickTape* tape, size_t at) : m_tape(tape), m_at(at) {}
        LiveTick operator*() const { return m_tape->at(m_at); }
        Arrow operator->() const { return Arrow(m_tape->at(m_at)); }
        LiveTick operator[](difference_type n) const { return m_tape->at(size_t(difference_type(m_at) + n)); }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++m_at;
            return was;
        }
        const_iterator& operator--()
        {
            --m_at;
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator was = *this;
            --m_at;
            return was;
        }
        const_iterator& operator+=(difference_type n)
        {
            m_at = size_t(difference_type(m_at) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b)
        {
            return difference_type(a.m_at) - difference_type(b.m_at);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_at == b.m_at; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.m_at <=> b.m_at; }

    private:
        const LiveTickTape* m_tape = nullptr;
        size_t m_at = 0;
    };
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    using value_type = LiveTick;
    using size_type = size_t;

    size_t size() const { return m_rows.size() - m_head; }
    bool empty() const { return m_rows.size() == m_head; }
    LiveTick at(size_t i) const;
    LiveTick operator[](size_t i) const { return at(i); }
    LiveTick front() const { return at(0); }
    LiveTick back() const { return at(size() - 1); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    void push_back(const LiveTick& tick);
    void pop_front();
    void clear();

    // Trades kept beside their rows (not held by a row exactly), for the tests and benchmarks.
    size_t keptWhole() const { return m_whole.size() - m_wholeHead; }
    // The bytes the tape holds beside its own object.
    size_t heldBytes() const;

private:
    struct Row {
        quint32 seq = 0; // since m_seqBase
        qint32 ms = 0;   // since m_msBase
        qint32 price = 0; // ten-thousandths; a raw row's or a whole row's place beside (absolute)
        quint32 quantity = 0;
        qint32 place = -1;
        quint32 second : 17; // of the day; kNoTime: a null time
        quint32 session : 8; // plus 128 (the US extended sessions are below 0)
        quint32 side : 3;      // 0 null, 1 "A", 2 "V", 3 "O"
        quint32 rawPrice : 1;  // the price is m_raw's
        quint32 whole : 1;     // the trade is m_whole's
    };
    static_assert(sizeof(Row) == 24);
    static constexpr quint32 kNoTime = (1u << 17) - 1;

    void dropFront();

    std::vector<Row> m_rows;
    size_t m_head = 0; // rows before it are gone
    std::vector<double> m_raw;
    size_t m_rawHead = 0;
    quint32 m_rawBase = 0; // absolute place of m_raw[0]
    quint32 m_rawCount = 0; // raw prices ever added since the tape was empty
    std::vector<LiveTick> m_whole;
    size_t m_wholeHead = 0;
    quint32 m_wholeBase = 0;
    quint32 m_wholeCount = 0;
    qint64 m_seqBase = 0;
    qint64 m_msBase = 0;
};

} // namespace backend
