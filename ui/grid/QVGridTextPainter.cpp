#include "ui/grid/QVGridTextPainter.h"

#include "ui/grid/QVGridText.h"

#include <QFontMetricsF>

#include <cmath>

namespace qv {

namespace {
// Bounds the memory of texts that scrolled away; refilling a screenful is cheap.
constexpr int kMaxTextsPerFont = 20000;
} // namespace

GridTextPainter& GridTextPainter::shared()
{
    static GridTextPainter painter;
    return painter;
}

int GridTextPainter::cachedTexts() const
{
    int n = 0;
    for (const auto& f : m_fonts)
        n += int(f.entries.size());
    return n;
}

GridTextPainter::Entry& GridTextPainter::entry(const QString& text, const QFont& font)
{
    if (!m_last || !(font == m_lastFont)) {
        const QString key = font.key();
        auto it = m_fonts.find(key);
        if (it == m_fonts.end()) {
            it = m_fonts.insert(key, FontCache{font, {}});
        }
        m_last = &it.value();
        m_lastFont = font;
        m_lastKey = key;
    }
    FontCache& cache = *m_last;
    auto it = cache.entries.find(text);
    if (it != cache.entries.end())
        return it.value();
    if (cache.entries.size() >= kMaxTextsPerFont)
        cache.entries.clear();
    Entry e;
    e.full = QStaticText(text);
    e.full.setTextFormat(Qt::PlainText);
    e.full.setPerformanceHint(QStaticText::AggressiveCaching);
    e.full.prepare(QTransform(), font);
    e.size = QSizeF(QFontMetricsF(font).horizontalAdvance(text), QFontMetricsF(font).height());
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
    Entry& e = entry(text, font);
    if (painter.font() != font)
        painter.setFont(font);
    if (e.size.width() <= rect.width() + 0.01) {
        double x = rect.x();
        if (alignment & Qt::AlignRight)
            x = rect.right() - e.size.width();
        else if (alignment & Qt::AlignHCenter)
            x = rect.x() + (rect.width() - e.size.width()) / 2.0;
        painter.drawStaticText(QPointF(x, rect.y()), e.full);
        return;
    }
    const int width = int(std::floor(rect.width()));
    if (e.elidedWidth != width) {
        e.elided = QStaticText(QFontMetricsF(font).elidedText(text, Qt::ElideRight, width));
        e.elided.setTextFormat(Qt::PlainText);
        e.elided.setPerformanceHint(QStaticText::AggressiveCaching);
        e.elided.prepare(QTransform(), font);
        e.elidedWidth = width;
    }
    painter.drawStaticText(rect.topLeft(), e.elided);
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
