#include "ui/grid/QVGridTextPainter.h"

#include "ui/grid/QVGridText.h"
#include "ui/grid/QVNumberFit.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace qv {

namespace {
// Bounds the memory of texts that scrolled away; refilling a screenful is cheap.

QStaticText shapedLayout(const QString& text, const QFont& font)
{
    QStaticText layout(text);
    layout.setTextFormat(Qt::PlainText);
    layout.setPerformanceHint(QStaticText::AggressiveCaching);
    layout.prepare(QTransform(), font);
    return layout;
}

// How much higher than the font's own ascent the shaped line of text stands (its fallback faces
// included).
double shapedLift(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? std::max(0.0, std::round(line.ascent() - QFontMetricsF(font).ascent())) : 0.0;
}

// The glyphs the shaper gives a text, with their positions and the text's advance, when they come
// in one run of one face.
struct ShapedGlyphs {
    QRawFont raw;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    double advance = 0;
};
ShapedGlyphs shapedGlyphs(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != text.size())
        return {};
    return {runs[0].rawFont(), runs[0].glyphIndexes(), runs[0].positions(), line.horizontalAdvance()};
}

// Text shaped after it takes the script of letters (see GlyphTable).
const QString kLetterContext = QStringLiteral("x ");

bool isLetter(QChar ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

// The smallest rectangle holding every pixel of image that is not fully transparent
// (premultiplied: a transparent pixel is 0).
QRect inkBounds(const QImage& image)
{
    const int width = image.width(), height = image.height();
    int top = height, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            if (line[x]) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            continue;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (bottom < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

GridTextPainter& GridTextPainter::shared()
{
    static GridTextPainter painter;
    return painter;
}

void GridTextPainter::clear()
{
    m_fonts.clear();
    m_last = nullptr;
    m_imageBytes = 0;
    m_imageCount = 0;
    m_textCount = 0;
}

void GridTextPainter::release(Rendered& r)
{
    if (r.valid) {
        m_imageBytes -= r.image.sizeInBytes();
        --m_imageCount;
    }
    r = Rendered();
}

template <typename F>
void GridTextPainter::forEachImage(F&& f)
{
    for (FontCache& font : m_fonts) {
        for (Entry& e : font.entries) {
            for (Rendered& r : e.rendered)
                if (r.valid)
                    f(r);
            for (Rendered& r : e.renderedElided)
                if (r.valid)
                    f(r);
        }
    }
}

void GridTextPainter::evictImages()
{
    // The most recently drawn images are kept, up to half the budget; the rest go.
    std::vector<std::pair<quint64, qint64>> uses; // last use, bytes
    uses.reserve(size_t(m_imageCount));
    forEachImage([&](Rendered& r) { uses.emplace_back(r.lastUse, r.image.sizeInBytes()); });
    std::sort(uses.begin(), uses.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    quint64 cutoff = std::numeric_limits<quint64>::max();
    qint64 kept = 0;
    for (const auto& [use, bytes] : uses) {
        if (kept + bytes > kMaxImageBytes / 2)
            break;
        kept += bytes;
        cutoff = use;
    }
    forEachImage([&](Rendered& r) {
        if (r.lastUse < cutoff)
            release(r);
    });
}

int GridTextPainter::cachedTexts() const
{
    return m_textCount;
}

void GridTextPainter::evictTexts()
{
    std::vector<quint64> uses;
    uses.reserve(size_t(m_textCount));
    for (const FontCache& font : std::as_const(m_fonts))
        for (const Entry& e : font.entries)
            uses.push_back(e.lastUse);
    const size_t drop = uses.size() - std::min(uses.size(), size_t(kMaxTexts) / 4 * 3);
    if (drop == 0)
        return;
    std::nth_element(uses.begin(), uses.begin() + qsizetype(drop - 1), uses.end());
    const quint64 cutoff = uses[drop - 1];
    for (FontCache& font : m_fonts) {
        for (auto it = font.entries.begin(); it != font.entries.end();) {
            if (it->lastUse <= cutoff) {
                for (Rendered& r : it->rendered)
                    release(r);
                for (Rendered& r : it->renderedElided)
                    release(r);
                it = font.entries.erase(it);
                --m_textCount;
            } else {
                ++it;
            }
        }
    }
}

GridTextPainter::Entry& GridTextPainter::entry(const QString& text, const QFont& font)
{
    if (!m_last || !(font.isCopyOf(m_lastFont) || font == m_lastFont)) {
        const QString key = font.key();
        auto it = m_fonts.find(key);
        if (it == m_fonts.end()) {
            it = m_fonts.insert(key, FontCache{font, QFontMetricsF(font).height(), {}, nullptr});
        }
        m_last = &it.value();
        m_lastFont = font;
    }
    FontCache& cache = *m_last;
    auto it = cache.entries.find(text);
    if (it != cache.entries.end()) {
        it->lastUse = ++m_useTick;
        return it.value();
    }
    // Every font's texts share one budget: a page whose numbers keep changing (and are fitted in
    // several font steps) would otherwise keep every text it ever showed.
    if (m_textCount >= kMaxTexts)
        evictTexts();
    Entry e;
    e.lastUse = ++m_useTick;
    double width = 0;
    if (!layOutAscii(cache, text, e.full, width)) {
        e.full.text = shapedLayout(text, font);
        e.full.lift = shapedLift(text, font);
        // The layout's width is the text's advance, except that it leaves out trailing white space.
        width = !text.isEmpty() && text.back().isSpace() ? QFontMetricsF(font).horizontalAdvance(text) : e.full.text->size().width();
    }
    e.size = QSizeF(width, cache.lineHeight);
    ++m_textCount;
    return cache.entries.insert(text, std::move(e)).value();
}

QSizeF GridTextPainter::size(const QString& text, const QFont& font)
{
    return entry(text, font).size;
}

void GridTextPainter::draw(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, Qt::Alignment alignment)
{
    if (text.isEmpty() || rect.width() <= 0)
        return;
    // The cache may be emptied by entry() on a new font; take the entry after the font switch.
    Entry* e = &entry(text, font);
    if (e->size.width() <= rect.width() + 0.01) {
        drawWhole(painter, rect, *e, font, alignment);
        return;
    }
    const int width = int(std::floor(rect.width()));
    if (e->numeric < 0)
        e->numeric = isNumberText(text) ? 1 : 0;
    if (e->numeric == 1) {
        // A number is never cut while a smaller font step or fewer decimal zeros let it fit.
        if (e->fitWidth != width) {
            const NumberFit fit = fitNumber(text, font, width,
                                            [this](const QString& t, const QFont& f) { return entry(t, f).size.width(); });
            e = &entry(text, font);
            e->fitWidth = width;
            e->fitText = fit.text;
            e->fitFont = fit.font;
            e->fitWhole = fit.whole;
        }
        if (e->fitWhole) {
            const QString fitText = e->fitText;
            const QFont fitFont = e->fitFont;
            if (!(fitFont == font))
                noteShrunkText();
            Entry& shown = entry(fitText, fitFont);
            // A smaller font sits in the middle of the line the cell made room for.
            QRectF r = rect;
            if (rect.height() > shown.size.height())
                r.moveTop(rect.y() + std::round((rect.height() - shown.size.height()) / 2.0));
            drawWhole(painter, r, shown, fitFont, alignment);
            return;
        }
        noteElidedNumber();
        e = &entry(text, font);
    }
    if (e->elidedWidth != width) {
        e->elided = Layout();
        const QString elided = QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
        e->elided.text = shapedLayout(elided, font);
        e->elided.lift = shapedLift(elided, font);
        e->elidedWidth = width;
        for (Rendered& r : e->renderedElided)
            release(r);
    }
    drawLayout(painter, rect.topLeft(), e->elided, QSizeF(width, e->size.height()), font, *e, e->renderedElided);
}

bool GridTextPainter::drawFromGlyphTable(QPainter& painter, const QRectF& rect, const QString& text,
                                         const QFont& font, Qt::Alignment alignment)
{
    if (text.isEmpty())
        return false;
    const Entry& e = entry(text, font);
    if (!e.full.run)
        return false;
    double x = rect.x();
    if (alignment & Qt::AlignRight)
        x = rect.right() - e.size.width();
    else if (alignment & Qt::AlignHCenter)
        x = rect.x() + (rect.width() - e.size.width()) / 2.0;
    drawDirectly(painter, QPointF(x, rect.y()), e.full, font);
    return true;
}

void GridTextPainter::drawWhole(QPainter& painter, const QRectF& rect, Entry& e, const QFont& font, Qt::Alignment alignment)
{
    double x = rect.x();
    if (alignment & Qt::AlignRight)
        x = rect.right() - e.size.width();
    else if (alignment & Qt::AlignHCenter)
        x = rect.x() + (rect.width() - e.size.width()) / 2.0;
    drawLayout(painter, QPointF(x, rect.y()), e.full, e.size, font, e, e.rendered);
}

void GridTextPainter::drawDirectly(QPainter& painter, const QPointF& at, const Layout& layout, const QFont& font)
{
    if (layout.run) {
        // The glyphs' positions include the ascent: at is the top of the line.
        painter.drawGlyphRun(at, *layout.run);
        return;
    }
    if (!layout.text)
        return;
    // The layout is drawn in the painter's font (another one would lay it out again).
    if (!painter.font().isCopyOf(font) && painter.font() != font)
        painter.setFont(font);
    painter.drawStaticText(at - QPointF(0, layout.lift), *layout.text);
}

bool GridTextPainter::layOutAscii(FontCache& cache, const QString& text, Layout& layout, double& width)
{
    using G = GlyphTable;
    const qsizetype n = text.size();
    if (n == 0 || n > 256)
        return false;
    bool letters = false;
    for (const QChar ch : text) {
        if (ch.unicode() < G::kFirst || ch.unicode() >= G::kFirst + G::kCount)
            return false;
        letters = letters || isLetter(ch);
    }
    // A text shaped in a context: its glyphs follow the context's.
    auto shapeIn = [&cache](const QString& context, const QString& part) {
        ShapedGlyphs shaped = shapedGlyphs(context + part, cache.font);
        if (shaped.glyphs.isEmpty())
            return shaped;
        const qsizetype skip = context.size();
        shaped.glyphs.remove(0, skip);
        shaped.positions.remove(0, skip);
        return shaped;
    };
    if (!cache.ascii) {
        // Each character's glyph and advance are the ones the shaper gives it: a font may give
        // characters other glyphs than its character map does (localised digit forms, say).
        auto ascii = std::make_shared<AsciiGlyphs>();
        for (G* table : {&ascii->alone, &ascii->withLetters}) {
            const QString context = table == &ascii->withLetters ? kLetterContext : QString();
            for (int i = 0; i < G::kCount; ++i) {
                const ShapedGlyphs shaped = shapeIn(context, QString(QChar(G::kFirst + i)));
                if (shaped.glyphs.size() != 1)
                    continue;
                if (!ascii->raw.isValid())
                    ascii->raw = shaped.raw;
                // Every glyph of the table comes from one face (a character another face
                // supplies is left to the shaper).
                if (!(shaped.raw == ascii->raw))
                    continue;
                table->glyph[size_t(i)] = shaped.glyphs[0];
                table->advance[size_t(i)] = shaped.advance - shaped.positions[0].x();
            }
        }
        ascii->ascent = QFontMetricsF(cache.font).ascent();
        ascii->usable = ascii->raw.isValid();
        cache.ascii = std::move(ascii);
    }
    AsciiGlyphs& ascii = *cache.ascii;
    if (!ascii.usable)
        return false;
    G& table = letters ? ascii.withLetters : ascii.alone;
    // Every character needs its own glyph, and every neighbouring pair must lay out as its two
    // glyphs side by side (checked once per pair, font and table by shaping the pair): no
    // kerning, no ligature, no contextual form.
    for (qsizetype i = 0; i < n; ++i) {
        const int a = text[i].unicode() - G::kFirst;
        if (table.glyph[size_t(a)] == 0)
            return false;
        if (i + 1 == n)
            break;
        const int b = text[i + 1].unicode() - G::kFirst;
        quint8& known = table.pair[size_t(a * G::kCount + b)];
        if (known == 0) {
            const ShapedGlyphs shaped = shapeIn(letters ? kLetterContext : QString(), text.mid(i, 2));
            const bool exact = shaped.glyphs.size() == 2 && shaped.raw == ascii.raw
                && shaped.glyphs[0] == table.glyph[size_t(a)] && shaped.glyphs[1] == table.glyph[size_t(b)]
                && std::abs(shaped.positions[1].x() - shaped.positions[0].x() - table.advance[size_t(a)]) < 1e-6;
            known = exact ? 1 : 2;
        }
        if (known != 1)
            return false;
    }
    QList<quint32> glyphs(n);
    QList<QPointF> positions(n);
    double x = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int a = text[i].unicode() - G::kFirst;
        glyphs[i] = table.glyph[size_t(a)];
        positions[i] = QPointF(x, ascii.ascent);
        x += table.advance[size_t(a)];
    }
    QGlyphRun& run = layout.run.emplace();
    run.setRawFont(ascii.raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    width = x;
    return true;
}

int GridTextPainter::glyphRunTexts() const
{
    int n = 0;
    for (const auto& f : m_fonts)
        for (const Entry& e : f.entries)
            n += e.full.run ? 1 : 0;
    return n;
}

void GridTextPainter::drawLayout(QPainter& painter, const QPointF& at, const Layout& layout, const QSizeF& size,
                                 const QFont& font, Entry& e, Rendered (&images)[2])
{
    // A text is rendered to an image from its second draw on: texts that scroll by once are
    // drawn directly, without the cost of an image nobody draws again.
    const bool seenBefore = e.drawn;
    e.drawn = true;
    QPaintEngine* engine = painter.paintEngine();
    const QTransform device = painter.deviceTransform();
    const QColor color = painter.pen().color();
    // Images are drawn on whole device pixels of a raster surface, translated and scaled by the
    // surface's pixel ratio at most, with plain source-over at full opacity.
    if (!seenBefore || !engine || engine->type() != QPaintEngine::Raster || device.type() > QTransform::TxScale
        || device.m11() != device.m22() || device.m11() <= 0 || painter.opacity() < 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.pen().style() != Qt::SolidLine
        || painter.pen().brush().style() != Qt::SolidPattern || color.alpha() == 0) {
        drawDirectly(painter, at, layout, font);
        return;
    }
    const qreal dpr = device.m11();
    const QRgb rgba = color.rgba();
    Rendered* slot = nullptr;
    for (Rendered& r : images) {
        if (r.valid && r.color == rgba && r.dpr == dpr) {
            slot = &r;
            break;
        }
    }
    // Room around the advance for glyphs that reach past it (overhangs, italics, descenders).
    constexpr int kPad = 4;
    if (!slot) {
        // Take a free slot, else replace the second one (the first colour is usually the
        // cell's own, the second an alternating one).
        slot = !images[0].valid ? &images[0] : &images[1];
        release(*slot);
        const int w = int(std::ceil(size.width() * dpr)) + 2 * kPad;
        const int h = int(std::ceil(size.height() * dpr)) + 2 * kPad;
        if (w <= 2 * kPad || h <= 2 * kPad || w > 4096 || h > 1024) {
            drawDirectly(painter, at, layout, font);
            return;
        }
        if (m_imageBytes + qint64(w) * h * 4 > kMaxImageBytes)
            evictImages();
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(dpr);
        {
            QPainter p(&image);
            p.setPen(color);
            drawDirectly(p, QPointF(kPad / dpr, kPad / dpr), layout, font);
        }
        // Only the inked part is kept: it is what each draw blends.
        const QRect ink = inkBounds(image);
        slot->offset = QPointF(ink.x(), ink.y());
        slot->image = ink.isEmpty() ? QImage() : image.copy(ink);
        slot->color = rgba;
        slot->dpr = dpr;
        slot->valid = true;
        m_imageBytes += slot->image.sizeInBytes();
        ++m_imageCount;
    }
    slot->lastUse = ++m_useTick;
    if (slot->image.isNull())
        return; // nothing inked (white space only)
    // Whole device pixels, so that the image is copied, never resampled.
    const QPointF p = device.map(at);
    const double x = std::round(p.x() - kPad + slot->offset.x());
    const double y = std::round(p.y() - kPad + slot->offset.y());
    painter.drawImage(QPointF((x - device.dx()) / dpr, (y - device.dy()) / dpr), slot->image);
}

QString gridValueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.userType() == qMetaTypeId<GridText>())
        return value.value<GridText>().text;
    return value.toString();
}

} // namespace qv
