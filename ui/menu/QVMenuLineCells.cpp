/*
 * Paints the line-sample and separator rows and lays out the two-label row. Colours are stored as
 * given, and a default replaces an invalid one only when it is used, so an unset colour needs no
 * special care from callers.
 */
#include "ui/menu/QVMenuLineCells.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

QVMenuEditLineCell::QVMenuEditLineCell(QWidget* parent)
    : QWidget(parent)
{
}

void QVMenuEditLineCell::setHighLight(bool highlight)
{
    m_highLight = highlight;
    update();
}

void QVMenuEditLineCell::setBgColor(const QColor& color)
{
    m_bgColor = color;
    update();
}

void QVMenuEditLineCell::setLine(int lineIdx, double lineWidth)
{
    m_lineIdx = lineIdx;
    m_lineWidth = lineWidth;
    update();
}

void QVMenuEditLineCell::setSamplePainter(SamplePainter painter)
{
    m_samplePainter = std::move(painter);
    update();
}

QRectF QVMenuEditLineCell::sampleArea() const
{
    // At width 120 the sample runs from x 10 to 110; a row narrower than 20 gets width 0 instead
    // of a negative one.
    return QRectF(10, 0, std::max(0, width() - 20), height());
}

void QVMenuEditLineCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_highLight)
        painter.fillRect(QRectF(rect()).adjusted(0, 0.5, 0, -0.5), m_highLightBgColor.isValid() ? m_highLightBgColor : QColor(Qt::blue));
    else
        painter.fillRect(rect(), m_bgColor.isValid() ? m_bgColor : QColor(Qt::white));
    if (m_samplePainter) {
        // The owner's painter may change pen, clip or transform; saving and restoring undoes that
        // after the call.
        painter.save();
        m_samplePainter(painter, sampleArea(), m_lineIdx, m_lineWidth);
        painter.restore();
        return;
    }
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    // The default width of 0 is raised to 1, and an index outside 0 to 3, such as 4 or -1, falls
    // back to the solid style below.
    QPen pen(m_highLight ? QColor(Qt::white) : QColor(Qt::darkGray), std::max(1.0, m_lineWidth));
    pen.setStyle(styles[(m_lineIdx >= 0 && m_lineIdx < 4) ? m_lineIdx : 0]);
    painter.setPen(pen);
    const QRectF area = sampleArea();
    painter.drawLine(QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y()));
}

QVMenuSeparatorCell::QVMenuSeparatorCell(QWidget* parent)
    : QWidget(parent)
{
}

void QVMenuSeparatorCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_bgColor.isValid())
        painter.fillRect(rect(), m_bgColor);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Half the height less 0.5 centres the line: a row 11 high gets it from y 5 to 6.
    painter.fillRect(QRectF(0, height() / 2.0 - 0.5, width(), 1), lineColor());
}

QVInfoCell::QVInfoCell(QWidget* parent)
    : QWidget(parent)
    , m_left(new QLabel(this))
    , m_right(new QLabel(this))
{
    m_right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void QVInfoCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At width 200 the left label covers 8 to 100 and the right one 100 to 192, so they meet
    // without overlapping.
    m_left->setGeometry(8, 0, width() / 2 - 8, height());
    m_right->setGeometry(width() / 2, 0, width() / 2 - 8, height());
}
