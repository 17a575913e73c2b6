#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

// One rendered bubble (premultiplied ARGB) and, per row, where its pixels lie: the run of one
// colour inside the bubble, and the rim pixels either side of it (the antialiased circle and its
// outline). QVBubbleCompositor draws many of them into a picture.
class QVBubbleSprite {
public:
    QVBubbleSprite() = default;
    // The sprite's image is converted to Format_ARGB32_Premultiplied if it is not.
    explicit QVBubbleSprite(QImage image);

    const QImage& image() const { return m_image; }
    // The colour of the inner runs (the premultiplied pixel at the sprite's centre).
    quint32 innerColor() const { return m_inner; }
    // The sprite's pixels in inner runs and in rims, over all rows.
    qsizetype innerPixels() const;
    qsizetype rimPixels() const { return qsizetype(m_pixels.size()); }

private:
    friend struct QVBubbleBandJob;
    // Columns [begin, innerBegin) and [innerEnd, end) are rim pixels, m_pixels[pixels, ...) one
    // after the other; [innerBegin, innerEnd) holds the inner colour; outside [begin, end) the
    // row is transparent.
    struct Row {
        int begin = 0, innerBegin = 0, innerEnd = 0, end = 0, pixels = 0;
    };
    QImage m_image;
    quint32 m_inner = 0;
    std::vector<Row> m_rows;
    // The rim pixels: a redraw reads a few bytes a row, in order, and never the inner pixels.
    std::vector<quint32> m_pixels;
};

// Draws sprites into a Format_ARGB32_Premultiplied picture in a given order, each with its
// top-left corner on a device pixel, and gives the pixels QPainter::drawImage (source-over) gives
// for that order. An opaque pixel replaces what lies under it, so at each place only the last
// opaque pixel drawn there counts, and the rim pixels drawn after it blend over it in order. The
// sprites are therefore walked from the last to the first: an opaque inner pixel is written only
// where no later one was (a mask of the places written so far), and a rim pixel is kept only
// where no later opaque pixel covers it; the kept rim pixels are then blended in drawing order,
// with the raster engine's source-over arithmetic. A picture with thousands of overlapping bubbles
// so writes each place about once and reads no bubble's inner pixels. It is drawn in bands of
// rows, which stay in the processor's cache while the sprites over them are drawn; many sprites
// are drawn band by band on a few threads as well (a band's pixels depend only on the sprites
// over it, so the picture is the same on any number of threads).
class QVBubbleCompositor {
public:
    struct Stamp {
        QPoint at; // device pixels
        const QVBubbleSprite* sprite = nullptr;
    };
    // Stamps in drawing order; parts outside the picture are left out. Returns when the whole
    // picture is drawn.
    void draw(QImage& picture, const std::vector<Stamp>& stamps);
    // Whether draws may share their bands out to helper threads (on by default).
    void setThreaded(bool on) { m_threaded = on; }
    // Pixels the last draw wrote with an inner colour, and rim pixels it blended.
    qsizetype innerWritten() const { return m_innerWritten; }
    qsizetype rimBlended() const { return m_rimBlended; }

private:
    static constexpr int kBand = 32;
    // The stamps over each band, in drawing order: band b's are m_bandStamps[m_bandStart[b],
    // m_bandStart[b + 1]).
    std::vector<int> m_bandStart, m_bandFill, m_bandStamps;
    qsizetype m_innerWritten = 0, m_rimBlended = 0;
    bool m_threaded = true;
};
