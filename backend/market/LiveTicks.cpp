// The packed tape of a quote's trades (LiveTicks.h): a row a trade, what a row cannot hold exactly
// kept beside it. The live market adds and folds the trades; every reader of LiveQuote::ticks
// reads them back through LiveTickTape::at.
#include "backend/market/LiveTicks.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace backend {

// The reference points into a table kept until the program ends, so it may be held. The second is
// not checked against the table's bounds, so the caller must keep it in range.
const QString& liveSecondText(int second)
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> out(size_t(86400));
        for (int s = 0; s < 86400; ++s) {
            const int hh = s / 3600, mm = s / 60 % 60, ss = s % 60;
            const char16_t text[8] = {char16_t(u'0' + hh / 10), char16_t(u'0' + hh % 10), u':',
                                      char16_t(u'0' + mm / 10), char16_t(u'0' + mm % 10), u':',
                                      char16_t(u'0' + ss / 10), char16_t(u'0' + ss % 10)};
            out[size_t(s)] = QString::fromUtf16(text, 8);
        }
        return out;
    }();
    return texts[size_t(second)];
}

namespace {

// The second of the day of an "HH:mm:ss" text (-1: another form).
int secondOfTickText(const QString& text)
{
    // The length is tested first, so the fixed places read below exist. "09:30:05" gives 9 * 3600
    // + 30 * 60 + 5 = 34205.
    if (text.size() != 8 || text[2] != u':' || text[5] != u':')
        return -1;
    int digits[6];
    constexpr int kAt[6] = {0, 1, 3, 4, 6, 7};
    for (int k = 0; k < 6; ++k) {
        const char16_t c = text[kAt[k]].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        digits[k] = c - u'0';
    }
    const int hh = digits[0] * 10 + digits[1], mm = digits[2] * 10 + digits[3], ss = digits[4] * 10 + digits[5];
    if (hh > 23 || mm > 59 || ss > 59)
        return -1;
    return hh * 3600 + mm * 60 + ss;
}

// 1 "A", 2 "V", 3 "O", 0 a null side; -1 another.
int sideCodeOf(const QString& side)
{
    if (side.isNull())
        return 0;
    // An empty side that is not null is refused too, since code 0 would read back as null.
    if (side.size() != 1)
        return -1;
    switch (side.front().unicode()) {
    case u'A': return 1;
    case u'V': return 2;
    case u'O': return 3;
    default: return -1;
    }
}

const QString& sideText(int code)
{
    static const QString texts[4] = {QString(), QStringLiteral("A"), QStringLiteral("V"), QStringLiteral("O")};
    return texts[code];
}

// The price in ten-thousandths where that number over 10,000 is the price bit for bit.
bool tenThousandthsOf(double price, qint32* out)
{
    // Below this bound the scaled price stays under 2,000,000,000 and fits a qint32; the negated
    // test also turns away what is not a number.
    if (!(std::abs(price) < 200000.0))
        return false;
    const double scaled = std::round(price * 10000.0);
    const auto k = qint32(scaled);
    const double back = double(k) / 10000.0;
    // Bytes are compared because == would take -0.0 for 0.0 and lose its sign.
    if (std::memcmp(&back, &price, sizeof price) != 0)
        return false;
    *out = k;
    return true;
}

// Erases the first `head` elements of a list once they are a quarter of it (their room kept for the
// next, unless the list holds more than twice what it keeps).
template <typename T>
void dropHead(std::vector<T>& list, size_t& head)
{
    // Erasing moves every element that stays, so it waits: a list of 100 is cut at a head of 32,
    // one of 1000 at 250. A head back at 0 tells the caller that it was cut.
    if (head < 32 || head * 4 < list.size())
        return;
    list.erase(list.begin(), list.begin() + std::ptrdiff_t(head));
    head = 0;
    if (list.capacity() > 2 * list.size() + 32)
        list.shrink_to_fit();
}

} // namespace

LiveTick LiveTickTape::at(size_t i) const
{
    const Row& r = m_rows[m_head + i];
    // The row's price is here a place counted since the tape was empty: place 40 with a base of 32
    // is m_whole[8].
    if (r.whole)
        return m_whole[size_t(quint32(r.price) - m_wholeBase)];
    LiveTick t;
    t.seq = m_seqBase + qint64(r.seq);
    if (r.second != kNoTime)
        t.time = liveSecondText(int(r.second));
    t.msecs = m_msBase + qint64(r.ms);
    // The same division that tenThousandthsOf tested, so the price comes back bit for bit.
    t.price = r.rawPrice ? m_raw[size_t(quint32(r.price) - m_rawBase)] : double(r.price) / 10000.0;
    t.quantity = qint64(r.quantity);
    t.side = sideText(int(r.side));
    t.session = int(r.session) - 128;
    t.place = r.place;
    return t;
}

void LiveTickTape::push_back(const LiveTick& tick)
{
    // The first trade sets both bases, which then stay until the tape is empty again; later rows
    // are differences from them.
    if (empty()) {
        clear();
        m_seqBase = tick.seq;
        m_msBase = tick.msecs;
    }
    Row r;
    r.second = kNoTime;
    r.session = 128;
    r.side = 0;
    r.rawPrice = 0;
    r.whole = 0;
    const qint64 seq = tick.seq - m_seqBase;
    const qint64 ms = tick.msecs - m_msBase;
    // kNoTime (131071) lies above the last second of a day (86399), so a null time is never taken
    // for a real one; a text of another form gives -1 and fails the test below.
    const int second = tick.time.isNull() ? int(kNoTime) : secondOfTickText(tick.time);
    const int side = sideCodeOf(tick.side);
    const bool fits = seq >= 0 && seq <= qint64(std::numeric_limits<quint32>::max())
        && ms >= std::numeric_limits<qint32>::min() && ms <= std::numeric_limits<qint32>::max() && second >= 0
        && side >= 0 && tick.quantity >= 0 && tick.quantity <= qint64(std::numeric_limits<quint32>::max())
        && tick.session >= -128 && tick.session <= 127;
    if (!fits) {
        r.whole = 1;
        // The count before this trade is its place, which stays right when older ones are erased.
        r.price = qint32(m_wholeCount++);
        m_whole.push_back(tick);
        m_rows.push_back(r);
        return;
    }
    r.seq = quint32(seq);
    r.ms = qint32(ms);
    r.quantity = quint32(tick.quantity);
    r.place = tick.place;
    r.second = quint32(second);
    r.session = quint32(tick.session + 128);
    r.side = quint32(side);
    if (!tenThousandthsOf(tick.price, &r.price)) {
        r.rawPrice = 1;
        r.price = qint32(m_rawCount++);
        m_raw.push_back(tick.price);
    }
    m_rows.push_back(r);
}

void LiveTickTape::pop_front()
{
    // The tape must hold a trade here; nothing checks it.
    const Row& r = m_rows[m_head];
    if (r.whole) {
        // The slot may wait long before it is erased, so its strings are let go now.
        m_whole[m_wholeHead] = LiveTick();
        ++m_wholeHead;
    } else if (r.rawPrice) {
        ++m_rawHead;
    }
    ++m_head;
    if (empty()) {
        clear();
        return;
    }
    dropFront();
}

// Rows are not rewritten when the lists beside them are cut; each base grows by the number erased
// instead, so the places the rows hold still lead to their entries.
void LiveTickTape::dropFront()
{
    dropHead(m_rows, m_head);
    // Kept because dropHead sets the head to 0 when it erases; it does so only from 32 up, so a
    // changed head always means a cut.
    const size_t rawHead = m_rawHead;
    dropHead(m_raw, m_rawHead);
    if (m_rawHead != rawHead)
        m_rawBase += quint32(rawHead);
    const size_t wholeHead = m_wholeHead;
    dropHead(m_whole, m_wholeHead);
    if (m_wholeHead != wholeHead)
        m_wholeBase += quint32(wholeHead);
}

void LiveTickTape::clear()
{
    // Swapping with an empty vector gives the memory back, where the vector's own clear would keep
    // its capacity.
    std::vector<Row>().swap(m_rows);
    std::vector<double>().swap(m_raw);
    std::vector<LiveTick>().swap(m_whole);
    m_head = m_rawHead = m_wholeHead = 0;
    m_rawBase = m_rawCount = m_wholeBase = m_wholeCount = 0;
    m_seqBase = m_msBase = 0;
}

size_t LiveTickTape::heldBytes() const
{
    // Capacities are counted, not sizes, so spare room and popped entries not yet erased are
    // included.
    return m_rows.capacity() * sizeof(Row) + m_raw.capacity() * sizeof(double) + m_whole.capacity() * sizeof(LiveTick);
}

} // namespace backend
