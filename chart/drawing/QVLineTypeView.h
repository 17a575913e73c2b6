#pragma once

// The line-style sample of the drawing edit bar and its menus: one horizontal line through the
// middle in a width and a line type (0 solid, others the drawing dash styles).

#include "ui/controls/QVBaseView.h"

#include <QColor>

class QVLineTypeView : public QVBaseView {
    Q_OBJECT
public:
    explicit QVLineTypeView(QWidget* parent = nullptr);

    // No colour draws light grey.
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color) { m_lineColor = color; }
    bool isDash() const { return m_isDash; }
    void setIsDash(bool dash) { m_isDash = dash; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    qint64 lineIdx() const { return m_lineIdx; }
    void setLineIdx(qint64 index);

    // The pen the sample strokes with.
    QPen samplePen() const;
    // The same sample for any line, drawn across the middle of an area (the line menus' rows
    // draw theirs with it, so they show what the bar and the drawing will show).
    static QPen samplePen(qint64 lineIdx, double lineWidth, const QColor& color);
    static void paintSample(QPainter& painter, const QRectF& area, qint64 lineIdx, double lineWidth, const QColor& color);

protected:
    void paintContent(QPainter& painter) override;

private:
    QColor m_lineColor;
    bool m_isDash = false;
    double m_lineWidth = 2.0;
    qint64 m_lineIdx = 1;
};
