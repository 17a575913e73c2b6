/*
 * Splits each sprite row into one inner run and its rim pixels, then composes many sprites into a
 * picture in bands of rows. The constructor does the splitting once; a draw sorts the stamps into
 * bands, fills a shared job and lets the calling thread and pool helpers take bands from it.
 * Within a band the sprites are walked backwards against a bit mask, inner colours are written at
 * once and rims are queued for blending afterwards. The draw returns only when the count of
 * finished bands is complete, because the job borrows the caller's picture and stamps.
 */
#include "strategy/bubble/QVBubbleSprite.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <bit>
#include <memory>

namespace {

// Must equal QVBubbleCompositor::kBand: draw sorts stamps with that constant, while drawBand works
// out its rows from this one.
constexpr int kBandRows = 32;

// x * a / 255 per channel, rounded as the raster engine's source-over does.
inline quint32 spriteByteMul(quint32 x, quint32 a)
{
    // Spreads the four channels into 16-bit lanes so that one multiplication serves them all; 255
    // * 255 still fits a lane, so nothing carries into the next.
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    // Rounded division by 255 without dividing: for 200 * 128 = 25600, (25600 + 100 + 128) >> 8
    // gives 100.
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

// Source-over of pixels neither transparent nor opaque.
inline void spriteBlendPixels(quint32* dst, const quint32* src, int n)
{
    // Premultiplied channels do not exceed their alpha, so the sum cannot overflow a channel:
    // 0x80400000 over 0xff0000ff gives 0xff40007f. Alpha 0 leaves dst as it was and alpha 255
    // replaces it.
    for (int i = 0; i < n; ++i)
        dst[i] = src[i] + spriteByteMul(dst[i], 255 - (src[i] >> 24));
}

inline void spriteBlendColor(quint32* dst, quint32 color, int n)
{
    const quint32 rest = 255 - (color >> 24);
    for (int i = 0; i < n; ++i)
        dst[i] = color + spriteByteMul(dst[i], rest);
}

// The mask bits of columns [x0, x1) within word `word` of a row.
inline quint64 spriteWordBits(int word, int x0, int x1)
{
    // Needs x0 < x1. For columns [60, 70), word 0 yields bits 60 to 63 and word 1 bits 0 to 5;
    // when both ends lie in one word, both cuts apply to it.
    quint64 bits = ~quint64(0);
    if (word == x0 >> 6)
        bits &= ~quint64(0) << (x0 & 63);
    if (word == (x1 - 1) >> 6)
        bits &= ~quint64(0) >> (63 - ((x1 - 1) & 63));
    return bits;
}

// Picks drawBand's path for a row: Open takes its runs whole, Covered drops the row, and Partly
// looks for the open runs between covered ones.
enum class SpriteCover { Open, Covered, Partly };

// Whether the columns [x0, x1) of a row are all open, all covered or partly covered.
inline SpriteCover spriteCoverOf(const quint64* maskRow, int x0, int x1)
{
    bool anyCovered = false, anyOpen = false;
    for (int word = x0 >> 6; word <= (x1 - 1) >> 6; ++word) {
        const quint64 bits = spriteWordBits(word, x0, x1);
        const quint64 covered = maskRow[word] & bits;
        anyCovered |= covered != 0;
        anyOpen |= covered != bits;
    }
    return anyCovered ? (anyOpen ? SpriteCover::Partly : SpriteCover::Covered) : SpriteCover::Open;
}

inline void spriteCover(quint64* maskRow, int x0, int x1)
{
    for (int word = x0 >> 6; word <= (x1 - 1) >> 6; ++word)
        maskRow[word] |= spriteWordBits(word, x0, x1);
}

// Calls visit(begin, end) for the runs of columns in [x0, x1) whose bit in the row's mask is
// clear, then sets the bits of [x0, x1) if `mark`.
template<typename Visit>
inline void spriteUnmaskedRuns(quint64* maskRow, int x0, int x1, bool mark, Visit&& visit)
{
    if (x1 - x0 <= 64 - (x0 & 63)) {
        // Within one word, as most rims are.
        const quint64 bits = (x1 - x0 == 64 ? ~quint64(0) : ((quint64(1) << (x1 - x0)) - 1)) << (x0 & 63);
        quint64& word = maskRow[x0 >> 6];
        const quint64 open = bits & ~word;
        if (open == bits) {
            if (mark)
                word |= bits;
            visit(x0, x1);
            return;
        }
        // Nothing to mark either, since all these bits are set already. A partly open word goes on
        // to the loop below.
        if (!open)
            return;
    }
    for (int x = x0; x < x1;) {
        const int word = x >> 6;
        const int bit = x & 63;
        const int end = std::min(x1, (word + 1) << 6);
        const int length = end - x;
        const quint64 bits = (length == 64 ? ~quint64(0) : ((quint64(1) << length) - 1)) << bit;
        // Read before the marking, which would otherwise hide the very columns to be visited.
        quint64 open = bits & ~maskRow[word];
        if (mark)
            maskRow[word] |= bits;
        while (open) {
            // Peels off the lowest run of set bits each time: open = 0b01110010 gives column 1
            // alone, then columns 4 to 6. A run that crosses a word boundary is visited in two
            // parts.
            const int first = std::countr_zero(open);
            const int count = std::countr_zero(~(open >> first));
            visit((word << 6) + first, (word << 6) + first + count);
            open = count == 64 ? 0 : open & ~(((quint64(1) << count) - 1) << first);
        }
        x = end;
    }
}

// Helpers for the drawing thread: up to three, fewer on small machines.
QThreadPool& bubbleBandPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        // With 8 ideal threads the limit is 3, with 2 it is 1; the lower bound keeps one helper
        // even on a single core.
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 3));
        return p;
    }();
    return *pool;
}

} // namespace

// A draw's bands, taken one at a time by the drawing thread and its helpers. A helper that
// starts after all bands are taken touches nothing but the job.

struct QVBubbleRimPiece {
    // Points into the picture, as src points into a sprite's m_pixels; both must stay in place
    // until the piece is blended at the end of drawBand.
    quint32* dst;
    const quint32* src; // nullptr: the inner colour of a translucent sprite
    quint32 color;
    int count;
};

// Working buffers kept by each thread, so that their capacity is reused from band to band.
struct QVBubbleBandScratch {
    std::vector<quint64> mask;
    std::vector<QVBubbleRimPiece> rims;
};

struct QVBubbleBandJob {
    // The pointers here are borrowed from the picture, the caller's stamps and the compositor's
    // vectors. They may be followed only for a band that is not yet counted in done, because draw
    // returns after the last one.
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    int width = 0, height = 0, bands = 0;
    const QVBubbleCompositor::Stamp* stamps = nullptr;
    const int* bandStart = nullptr;
    const int* bandStamps = nullptr;
    // next hands out band numbers and may run past bands; done counts the finished ones.
    std::atomic<int> next{0}, done{0};
    std::atomic<qsizetype> innerWritten{0}, rimBlended{0};
    void drawBand(int band, QVBubbleBandScratch& scratch);
    void run();
};


QVBubbleSprite::QVBubbleSprite(QImage image) : m_image(std::move(image))
{
    // The rows are read as 32-bit premultiplied pixels below, so the format has to be settled
    // first.
    if (m_image.format() != QImage::Format_ARGB32_Premultiplied)
        m_image = m_image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = m_image.width();
    const int h = m_image.height();
    if (w <= 0 || h <= 0)
        return;
    // A fully transparent centre leaves the sprite without inner runs, and all its visible pixels
    // become rim pixels.
    m_inner = reinterpret_cast<const quint32*>(m_image.constScanLine(h / 2))[w / 2];
    m_rows.resize(size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const quint32*>(m_image.constScanLine(y));
        // A wholly transparent row ends with begin and end both at w, which stores no pixels and
        // is skipped when drawn.
        int begin = 0, end = w;
        while (begin < w && line[begin] == 0)
            ++begin;
        while (end > begin && line[end - 1] == 0)
            --end;
        // The longest run of the inner colour; a short one is left to the rims.
        int innerBegin = end, innerLength = 0;
        if (m_inner != 0) {
            for (int x = begin; x < end;) {
                if (line[x] != m_inner) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < end && line[x] == m_inner)
                    ++x;
                if (x - start > innerLength) {
                    innerBegin = start;
                    innerLength = x - start;
                }
            }
        }
        // With innerBegin at end, the first insert below copies the entire row and the second
        // copies nothing.
        if (innerLength < 4) {
            innerBegin = end;
            innerLength = 0;
        }
        const int innerEnd = innerBegin + innerLength;
        // The offset must be taken before the inserts. A row with begin 1, inner run [3, 8) and
        // end 9 adds three pixels: columns 1, 2 and 8.
        m_rows[size_t(y)] = {begin, innerBegin, innerEnd, end, int(m_pixels.size())};
        m_pixels.insert(m_pixels.end(), line + begin, line + innerBegin);
        m_pixels.insert(m_pixels.end(), line + innerEnd, line + end);
    }
}

qsizetype QVBubbleSprite::innerPixels() const
{
    qsizetype n = 0;
    for (const Row& r : m_rows)
        n += r.innerEnd - r.innerBegin;
    return n;
}

void QVBubbleCompositor::draw(QImage& picture, const std::vector<Stamp>& stamps)
{
    // Cleared before the format check, so a refused picture reports zero.
    m_innerWritten = m_rimBlended = 0;
    if (picture.isNull() || picture.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    static_assert(kBand == kBandRows);
    const int w = picture.width();
    const int h = picture.height();
    // Rounded up: 100 rows make 4 bands, the last with 4 rows.
    const int bands = (h + kBand - 1) / kBand;
    m_bandStart.assign(size_t(bands) + 1, 0);
    const auto bandsOf = [&](const Stamp& stamp, auto&& visit) {
        const QSize size = stamp.sprite->image().size();
        if (stamp.at.x() >= w || stamp.at.x() + size.width() <= 0)
            return;
        const int top = std::max(0, stamp.at.y());
        const int bottom = std::min(h, stamp.at.y() + size.height()); // exclusive
        // A stamp at y = -5 with 40 rows covers rows 0 to 34, bands 0 and 1. The top < bottom test
        // is needed for stamps wholly above the picture, because division rounds towards zero and
        // would give band 0.
        for (int b = top / kBand; top < bottom && b <= (bottom - 1) / kBand; ++b)
            visit(b);
    };
    // First pass of a counting sort; both passes use bandsOf, so the slots counted are exactly
    // those filled.
    for (const Stamp& stamp : stamps)
        bandsOf(stamp, [&](int band) { ++m_bandStart[size_t(band) + 1]; });
    // Turns counts into starts: bands with 2, 0 and 3 stamps go from 0, 2, 0, 3 to 0, 2, 2, 5.
    for (size_t b = 1; b < m_bandStart.size(); ++b)
        m_bandStart[b] += m_bandStart[b - 1];
    m_bandStamps.resize(size_t(m_bandStart.back()));
    // The next free slot of each band. Filling by ascending stamp index keeps the drawing order
    // within a band.
    m_bandFill.assign(m_bandStart.begin(), m_bandStart.end() - 1);
    for (int i = 0; i < int(stamps.size()); ++i)
        bandsOf(stamps[size_t(i)], [&](int band) { m_bandStamps[size_t(m_bandFill[size_t(band)]++)] = i; });

    // Shared ownership lets a helper that starts after draw has returned still read the counters.
    auto job = std::make_shared<QVBubbleBandJob>();
    // bits() detaches a shared image, so it is called once here, before other threads write
    // through the pointer.
    job->bits = picture.bits();
    job->bytesPerLine = picture.bytesPerLine();
    job->width = w;
    job->height = h;
    job->bands = bands;
    job->stamps = stamps.data();
    job->bandStart = m_bandStart.data();
    job->bandStamps = m_bandStamps.data();
    // A few hundred sprites are drawn sooner than helpers start.
    if (m_threaded && stamps.size() >= 256 && bands > 1) {
        QThreadPool& pool = bubbleBandPool();
        for (int i = std::min(pool.maxThreadCount(), bands - 1); i > 0; --i)
            pool.start([job] { job->run(); });
    }
    // The calling thread takes bands too, so the draw completes even if no helper gets to run.
    job->run();
    // wait returns once done differs from d, which may still be short of bands, hence the loop.
    for (int d = job->done; d < bands; d = job->done)
        job->done.wait(d);
    m_innerWritten = job->innerWritten;
    m_rimBlended = job->rimBlended;
}

void QVBubbleBandJob::drawBand(int band, QVBubbleBandScratch& scratch)
{
    // Bands share no rows, so threads write to the picture without locking.
    const int top = band * kBandRows;
    const int bottom = std::min(height, top + kBandRows);
    const int* order = bandStamps + bandStart[band];
    const int count = bandStart[band + 1] - bandStart[band];
    // One mask bit per pixel, rounded up to whole words: a width of 130 needs 3.
    const int wordsPerRow = (width + 63) / 64;
    std::vector<quint64>& m_mask = scratch.mask;
    std::vector<QVBubbleRimPiece>& m_rims = scratch.rims;
    // Counted locally and added to the shared totals once per band, rather than touching the
    // atomics for each run.
    qsizetype m_innerWritten = 0, m_rimBlended = 0;
    m_mask.assign(size_t(wordsPerRow) * size_t(bottom - top), 0);
    m_rims.clear();
    for (int k = count - 1; k >= 0; --k) {
        const QVBubbleCompositor::Stamp& stamp = stamps[order[k]];
        const QVBubbleSprite& sprite = *stamp.sprite;
        const QPoint at = stamp.at;
        const quint32 inner = sprite.m_inner;
        const bool innerOpaque = inner >= 0xff000000u;
        const quint32* pixels = sprite.m_pixels.data();
        const int y0 = std::max(top, at.y());
        const int y1 = std::min(bottom, at.y() + int(sprite.m_rows.size()));
        for (int y = y0; y < y1; ++y) {
            const QVBubbleSprite::Row& row = sprite.m_rows[size_t(y - at.y())];
            const int x0 = std::max(0, at.x() + row.begin);
            const int x1 = std::min(width, at.x() + row.end);
            if (x0 >= x1)
                continue;
            // Clamping makes [x0, i0), [i0, i1) and [i1, x1) split the visible columns without
            // gaps. If the picture's left edge cuts into the inner run, i0 equals x0 and the left
            // rim is empty.
            const int i0 = std::clamp(at.x() + row.innerBegin, x0, x1);
            const int i1 = std::clamp(at.x() + row.innerEnd, i0, x1);
            auto* line = reinterpret_cast<quint32*>(bits + qsizetype(y) * bytesPerLine);
            quint64* maskRow = m_mask.data() + size_t(y - top) * size_t(wordsPerRow);
            // The rim pixel of picture column x left of the inner run is pixels[x - left], right
            // of it pixels[x - right].
            const int left = at.x() + row.begin - row.pixels;
            // With at.x 100, begin 1, inner run [3, 8) and pixels 40, left is 61 and right is 66:
            // column 101 reads pixels[40] and column 108 reads pixels[42].
            const int right = at.x() + row.innerEnd - (row.pixels + row.innerBegin - row.begin);
            const SpriteCover cover = spriteCoverOf(maskRow, x0, x1);
            if (cover == SpriteCover::Covered)
                continue;
            if (cover == SpriteCover::Open) {
                // Most rows: nothing drawn later lies over them.
                if (i0 < i1) {
                    if (innerOpaque) {
                        std::fill(line + i0, line + i1, inner);
                        spriteCover(maskRow, i0, i1);
                        m_innerWritten += i1 - i0;
                    } else {
                        // A translucent inner run is queued like a rim and leaves the mask clear,
                        // because sprites beneath it still show through.
                        m_rims.push_back(QVBubbleRimPiece{line + i0, nullptr, inner, i1 - i0});
                    }
                }
                // Rim columns are not marked in the mask either, so earlier sprites get drawn
                // under them.
                if (x0 < i0)
                    m_rims.push_back(QVBubbleRimPiece{line + x0, pixels + (x0 - left), 0, i0 - x0});
                if (i1 < x1)
                    m_rims.push_back(QVBubbleRimPiece{line + i1, pixels + (i1 - right), 0, x1 - i1});
                continue;
            }
            if (i0 < i1) {
                if (innerOpaque) {
                    // Marking as it goes keeps sprites earlier in the order from overwriting these
                    // columns.
                    spriteUnmaskedRuns(maskRow, i0, i1, true, [&](int a, int b) {
                        std::fill(line + a, line + b, inner);
                        m_innerWritten += b - a;
                    });
                } else {
                    spriteUnmaskedRuns(maskRow, i0, i1, false,
                                       [&](int a, int b) { m_rims.push_back(QVBubbleRimPiece{line + a, nullptr, inner, b - a}); });
                }
            }
            if (x0 < i0)
                spriteUnmaskedRuns(maskRow, x0, i0, false,
                                   [&](int a, int b) { m_rims.push_back(QVBubbleRimPiece{line + a, pixels + (a - left), 0, b - a}); });
            if (i1 < x1)
                spriteUnmaskedRuns(maskRow, i1, x1, false,
                                   [&](int a, int b) { m_rims.push_back(QVBubbleRimPiece{line + a, pixels + (a - right), 0, b - a}); });
        }
    }
    // The rims in drawing order (within one sprite they do not overlap).
    for (auto piece = m_rims.rbegin(); piece != m_rims.rend(); ++piece) {
        // Blending waits until all stamps are walked: the inner colour beneath a rim belongs to an
        // earlier sprite and is written after that rim was queued.
        if (piece->src)
            spriteBlendPixels(piece->dst, piece->src, piece->count);
        else
            spriteBlendColor(piece->dst, piece->color, piece->count);
        m_rimBlended += piece->count;
    }
    // Added before run counts the band as done, so draw reads complete totals after its wait.
    innerWritten += m_innerWritten;
    rimBlended += m_rimBlended;
}

void QVBubbleBandJob::run()
{
    thread_local QVBubbleBandScratch scratch;
    // The atomic increment gives each band to exactly one thread.
    for (int band = next++; band < bands; band = next++) {
        drawBand(band, scratch);
        // Only the thread finishing the last band wakes draw. A helper's own reference to the job
        // keeps done alive through the notification, even if draw has returned by then.
        if (++done == bands)
            done.notify_all();
    }
}
