#pragma once

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QRectF>
#include <QStaticText>
#include <QString>

// Draws single-line cell texts fast: each distinct text is laid out once per font (and once more
// per width it had to be shortened to) and then drawn from its cached glyph layout. The grid
// draws a screenful of cells many times a second, mostly with texts it drew before.
namespace qv {

class GridTextPainter {
public:
    static GridTextPainter& shared();

    // The natural size of text in font.
    QSizeF size(const QString& text, const QFont& font);
    // Draws text in rect's top line, aligned horizontally by alignment; a text wider than rect is
    // cut at the end with an ellipsis and drawn from the left edge.
    void draw(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, Qt::Alignment alignment);

    void clear() { m_fonts.clear(); }
    int cachedTexts() const;

private:
    struct Entry {
        QStaticText full;
        QSizeF size;
        int elidedWidth = -1;
        QStaticText elided;
    };
    struct FontCache {
        QFont font;
        QHash<QString, Entry> entries;
    };
    Entry& entry(const QString& text, const QFont& font);

    QHash<QString, FontCache> m_fonts; // font key -> texts
    QString m_lastKey;
    QFont m_lastFont;
    FontCache* m_last = nullptr;
};

} // namespace qv
