#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QStaticText>
#include <QString>

#include <array>
#include <memory>
#include <optional>

// Draws single-line cell texts fast: each distinct text is laid out once per font (and once more
// per width it had to be shortened to) and then drawn from its cached glyph layout. The grid
// draws a screenful of cells many times a second, mostly with texts it drew before, so a text
// drawn on a raster surface is also kept as a small rendered image per colour: blending the
// image is several times cheaper than blending its glyphs one by one.
namespace qv {

class GridTextPainter {
public:
    static GridTextPainter& shared();

    // The natural size of text in font.
    QSizeF size(const QString& text, const QFont& font);
    // Draws text in rect's top line, aligned horizontally by alignment; a text wider than rect is
    // cut at the end with an ellipsis and drawn from the left edge. A number (qv::isNumberText) is
    // first fitted whole (a smaller font step, fewer decimal zeros: qv::fitNumber); one that
    // still had to be cut is counted (qv::noteElidedNumber).
    void draw(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, Qt::Alignment alignment);
    // Draws a text that fits rect's width in rect's top line, aligned horizontally, when it is laid
    // out from the font's glyph table (plain ASCII in the font's own glyphs: its line is the
    // font's height), with the pixels QPainter gives it at any position, whole pixels or not;
    // false (nothing drawn) for any other text.
    bool drawFromGlyphTable(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                            Qt::Alignment alignment);

    void clear();
    // Texts kept, over every font together (bounded by kMaxTexts: past it the ones drawn least
    // recently go, whatever their font).
    int cachedTexts() const;
    static constexpr int kMaxTexts = 8192;
    // Rendered images kept, and their bytes (bounded by kMaxImageBytes).
    int cachedImages() const { return m_imageCount; }
    qint64 cachedImageBytes() const { return m_imageBytes; }
    static constexpr qint64 kMaxImageBytes = 24 * 1024 * 1024;

    // Texts laid out from the font's own glyph table, without shaping (for tests).
    int glyphRunTexts() const;

private:
    // A text's layout: shaped by Qt, or (plain ASCII texts whose glyphs neither kern nor join in
    // this font) a run of the font's glyphs placed by their advances, which costs no shaping.
    struct Layout {
        std::optional<QStaticText> text;
        std::optional<QGlyphRun> run;
        // How far the shaped line's ascent exceeds the font's (a fallback face for Chinese has a
        // taller one): the text is drawn that much higher, on the font's own baseline.
        double lift = 0;
    };
    // The glyph table of one font for printable ASCII, and which pairs of characters were
    // checked to lay out exactly as their two advances (no kerning, no ligature). Digits and
    // punctuation take the script of the letters around them, and a font may give them other
    // glyphs there than on their own: one table for texts without letters, one for texts with.
    struct GlyphTable {
        static constexpr int kFirst = 0x20, kCount = 0x7F - 0x20;
        std::array<quint32, kCount> glyph{}; // 0: the character is left to the shaper
        std::array<double, kCount> advance{};
        std::array<quint8, kCount * kCount> pair{}; // 0 not checked, 1 exact, 2 differs
    };
    struct AsciiGlyphs {
        bool usable = false;
        QRawFont raw;
        double ascent = 0;
        GlyphTable alone, withLetters;
    };
    struct Rendered {
        QRgb color = 0;
        qreal dpr = 0;
        bool valid = false;
        quint64 lastUse = 0; // tick of its last draw
        QPointF offset; // of image within the padded area the text was rendered in, device pixels
        QImage image;
    };
    struct Entry {
        Layout full;
        QSizeF size;
        int elidedWidth = -1;
        Layout elided;
        // Up to two colours per layout (a price shown rising and falling).
        Rendered rendered[2];
        Rendered renderedElided[2];
        bool drawn = false;
        qint8 numeric = -1; // whether the text is a number; -1 not known yet
        // How the number is fitted into fitWidth (when it does not fit whole).
        int fitWidth = -1;
        bool fitWhole = true;
        QString fitText;
        QFont fitFont;
        quint64 lastUse = 0; // tick of its last look-up
    };
    struct FontCache {
        QFont font;
        double lineHeight = 0;
        QHash<QString, Entry> entries;
        std::shared_ptr<AsciiGlyphs> ascii; // made on first use
    };
    Entry& entry(const QString& text, const QFont& font);
    // Drops the texts looked up least recently, over every font, down to three quarters of
    // kMaxTexts (their images with them).
    void evictTexts();
    void drawWhole(QPainter& painter, const QRectF& rect, Entry& e, const QFont& font, Qt::Alignment alignment);
    static void drawDirectly(QPainter& painter, const QPointF& at, const Layout& layout, const QFont& font);
    // Frees an image slot and its share of the budget.
    void release(Rendered& r);
    template <typename F>
    void forEachImage(F&& f);
    void evictImages();
    // Draws a prepared layout at logical point at, from its rendered image when the painter
    // allows it (raster surface, translation only, plain source-over, full opacity).
    void drawLayout(QPainter& painter, const QPointF& at, const Layout& layout, const QSizeF& size,
                    const QFont& font, Entry& e, Rendered (&images)[2]);
    // Lays text out from the font's glyph table; false when it does not qualify.
    bool layOutAscii(FontCache& cache, const QString& text, Layout& layout, double& width);

    QHash<QString, FontCache> m_fonts; // font key -> texts
    QFont m_lastFont;
    FontCache* m_last = nullptr;
    quint64 m_useTick = 0;
    qint64 m_imageBytes = 0;
    int m_imageCount = 0;
    int m_textCount = 0;
};

} // namespace qv
