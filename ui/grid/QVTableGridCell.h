#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>

class QMouseEvent;
class QPainter;
class QWidget;

// The plain text cell of the table grid: one object per column (and one in the content view for
// fillers) draws every row's value with the background and grid-line colours the content view
// chooses for that cell. Subclasses add icons and buttons and may take clicks. Main thread only.
class QVTableGridCell {
public:
    using MouseMovedBlock = std::function<void(qint64 column, qint64 row, QMouseEvent* event, const QRectF& cellFrame)>;

    explicit QVTableGridCell(const QString& text = QString());
    virtual ~QVTableGridCell();

    // The value shown: a QString, a number, a qv::GridText; an invalid QVariant shows nothing.
    void setObjectValue(const QVariant& value);
    const QVariant& objectValue() const { return m_value; }
    QString stringValue() const { return m_text; }

    // The entry the content view uses: a valid colour replaces the cell's own, an invalid one
    // keeps it. Then draws with drawWithFrame.
    void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view, const QColor& bgColor, const QColor& borderColor);
    // The content view filled this cell's background and grid lines in these colours already
    // (whole rows at once): the cell fills them only if its own colours differ. Until cleared.
    void setPrefilled(const QColor& bg, const QColor& border)
    {
        m_prefilled = true;
        m_prefilledBg = bg;
        m_prefilledBorder = border;
    }
    void clearPrefilled() { m_prefilled = false; }
    // Background, a one-point right and bottom grid line, then the interior.
    virtual void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view);
    // The text, vertically centred, inset by the margin on both sides, cut at the end.
    virtual void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view);

    // A press in the cell (view: where cellFrame lies). true takes the click: the grid then
    // reports nothing further.
    virtual bool trackMouse(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget* view);
    // The pointer moved over the cell.
    virtual bool trackMouseMoved(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget* view);

    // Background and grid-line colours; without one set, the skin's grid colours.
    QColor bgColor();
    void setBgColor(const QColor& color) { m_bgColor = color; }
    QColor borderColor();
    void setBorderColor(const QColor& color) { m_borderColor = color; }
    // Colour of a plain text (a qv::GridText may carry its own); the skin's main text colour.
    QColor textColor();
    void setTextColor(const QColor& color) { m_textColor = color; }
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    // Inset of the text on both sides; 0 means 8.
    double rightMargin() const { return m_rightMargin; }
    void setRightMargin(double margin) { m_rightMargin = margin; }

    MouseMovedBlock gridCellMouseMovedBlock() const { return m_mouseMovedBlock; }
    void setGridCellMouseMovedBlock(MouseMovedBlock block) { m_mouseMovedBlock = std::move(block); }

    // The text rectangle of the base cell for a frame (whole numbers, cut toward zero).
    QRectF textRectForFrame(const QRectF& frame);
    // The height of the current text, measured once per text length.
    double cachedTextHeight();
    int textSizeCacheCount() const { return int(m_textSizeCache.size()); }

protected:
    // The look of the current value.
    QFont effectiveFont() const;
    QColor effectiveTextColor();
    Qt::Alignment effectiveAlignment() const;
    void fillBackgroundAndLines(QPainter& painter, const QRectF& frame);
    // Draws the current text into rect (its top line), in the value's colour, font and alignment.
    void drawText(QPainter& painter, const QRectF& rect);
    // The measured size of the current text (not cached by length).
    QSizeF measuredTextSize();

private:
    QVariant m_value;
    QString m_text;
    QColor m_valueColor;
    QFont m_valueFont;
    bool m_hasValueFont = false;
    Qt::Alignment m_valueAlignment = Qt::AlignLeft;
    bool m_hasValueAlignment = false;

    QColor m_bgColor;
    QColor m_borderColor;
    QColor m_textColor;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    double m_rightMargin = 0;
    MouseMovedBlock m_mouseMovedBlock;
    QHash<int, double> m_textSizeCache; // text length -> measured height
    bool m_prefilled = false;
    QColor m_prefilledBg;
    QColor m_prefilledBorder;
};
