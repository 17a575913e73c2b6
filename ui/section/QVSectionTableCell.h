#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>
#include <QVariant>

class QPainter;
class QWidget;

// The data cell of a section table column: one object per column draws that column's value in
// every row, with the background and border colours the row hands it (a colour passed wins
// over the cell's own). Background, a 1-point right and bottom border, then the text centred
// vertically with a margin on both sides. Text heights are measured once per text length.
class QVSectionTableCell {
public:
    explicit QVSectionTableCell(const QString& text = QString());
    virtual ~QVSectionTableCell();

    void setObjectValue(const QVariant& value);
    const QVariant& objectValue() const { return m_value; }
    QString stringValue() const { return m_text; }
    void setFont(const QFont& font);
    const QFont& font() const { return m_font; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    const QColor& textColor() const { return m_textColor; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    Qt::Alignment alignment() const { return m_alignment; }

    // White / green until set.
    void setBgColor(const QColor& color) { m_bgColor = color; }
    QColor bgColor() const { return m_bgColor.isValid() ? m_bgColor : QColor(Qt::white); }
    void setBorderColor(const QColor& color) { m_borderColor = color; }
    QColor borderColor() const { return m_borderColor.isValid() ? m_borderColor : QColor(Qt::green); }
    // 0 means 8; applied on both sides of the text.
    void setRightMargin(double margin) { m_rightMargin = margin; }
    double rightMargin() const { return m_rightMargin; }

    // The row's entry: valid colours replace the cell's own; then drawWithFrame.
    void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view, const QColor& bgColor,
                       const QColor& borderColor);
    virtual void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view);
    virtual void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view);
    // Where the text goes in a frame.
    QRectF textRectForFrame(const QRectF& frame);
    // Whether the cell takes clicks (action cells).
    virtual bool isActionCell() const { return false; }

private:
    QSizeF textSize();

    QVariant m_value;
    QString m_text;
    QFont m_font;
    QColor m_textColor;
    QColor m_bgColor;
    QColor m_borderColor;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    double m_rightMargin = 0.0;
    QHash<qsizetype, QSizeF> m_sizeCache; // text length -> measured size
};
