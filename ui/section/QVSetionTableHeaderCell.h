#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Draws one column title of the section table's header strip: background, a top, right and
// bottom line (a single column also gets its left line), and the title inset by 8 points.
// Colours set on the cell win over those the strip passes, except the text colour.
class QVSetionTableHeaderCell {
public:
    QVSetionTableHeaderCell();
    virtual ~QVSetionTableHeaderCell();

    void setBgColor(const QColor& c) { m_bgColor = c; }
    const QColor& bgColor() const { return m_bgColor; }
    void setTxtColor(const QColor& c) { m_txtColor = c; }
    const QColor& txtColor() const { return m_txtColor; }
    void setBorderColor(const QColor& c) { m_borderColor = c; }
    const QColor& borderColor() const { return m_borderColor; }
    void setIsOnlyOneCol(bool on) { m_isOnlyOneCol = on; }
    bool isOnlyOneCol() const { return m_isOnlyOneCol; }
    void setIsLastCol(bool on) { m_isLastCol = on; }
    bool isLastCol() const { return m_isLastCol; }
    void setStringValue(const QString& text) { m_text = text; }
    const QString& stringValue() const { return m_text; }
    void setFont(const QFont& font) { m_font = font; }
    const QFont& font() const { return m_font; }

    // The strip's entry.
    void drawWithFrame(QPainter& painter, const QRectF& frame, const QColor& bgColor, const QColor& borderColor,
                       const QColor& txtColor);
    virtual void drawWithFrame(QPainter& painter, const QRectF& frame);
    virtual void drawInteriorWithFrame(QPainter& painter, const QRectF& frame);

private:
    void drawHeaderBorder(QPainter& painter, const QRectF& frame);

    QColor m_bgColor, m_txtColor, m_borderColor;
    QColor m_drawBg, m_drawBorder, m_drawTxt;
    bool m_isOnlyOneCol = false;
    bool m_isLastCol = false;
    QString m_text;
    QFont m_font;
};
