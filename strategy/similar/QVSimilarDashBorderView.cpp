/*
 * Draws a dashed, lightly tinted frame with a date in each lower corner. The setters and
 * resizeEvent() all end in placeLabels(), which keeps the labels in their corners, while
 * paintContent() draws just the four edges. The view takes no mouse events, so whatever lies
 * beneath it stays usable.
 */
#include "strategy/similar/QVSimilarDashBorderView.h"

#include "ui/controls/QVLabel.h"
#include "ui/controls/QVViewGeometry.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>

namespace {

QVLabel* borderDateLabel(QWidget* parent)
{
    auto* label = new QVLabel(parent);
    QFont f = label->font();
    qv::setFontPixels(f, 9);
    label->setFont(f);
    label->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_ksidebar_value")));
    return label;
}

} // namespace

QVSimilarDashBorderView::QVSimilarDashBorderView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVSimilarDashBorderView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QColor tint = kDashColor;
    // A copy is made transparent, so the dashes keep the full colour and only the fill is at 10
    // percent.
    tint.setAlphaF(0.1);
    setBackgroundColor(tint);
    m_startLabel = borderDateLabel(this);
    m_endLabel = borderDateLabel(this);
}

void QVSimilarDashBorderView::setStartTitle(const QString& title)
{
    m_startTitle = title;
    m_startLabel->setText(title);
    placeLabels();
}

void QVSimilarDashBorderView::setEndTitle(const QString& title)
{
    m_endTitle = title;
    m_endLabel->setText(title);
    placeLabels();
}

void QVSimilarDashBorderView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    placeLabels();
}

// Sizes come before positions, since the end label is placed from its own width: in a view 200
// wide, a 45-point label starts at x 155. This is why a new text needs the same pass as a resize.
void QVSimilarDashBorderView::placeLabels()
{
    m_startLabel->adjustSize();
    m_endLabel->adjustSize();
    m_startLabel->move(0, height() - m_startLabel->height());
    m_endLabel->move(width() - m_endLabel->width(), height() - m_endLabel->height());
}

void QVSimilarDashBorderView::paintContent(QPainter& painter)
{
    // The half-point offsets put each 1-point line on the centre of a pixel. In a view 100 wide
    // the left edge is at x 0.5 and the right one at 98.5.
    const double w = width();
    const double h = height();
    // Bottom, left, top and right edges; the right one a point inside the view.
    qv::drawLine(painter, QPointF(0, h - 0.5), QPointF(w, h - 0.5), kDashColor, 1.0, true);
    qv::drawLine(painter, QPointF(0.5, h), QPointF(0.5, 0), kDashColor, 1.0, true);
    qv::drawLine(painter, QPointF(0, 0.5), QPointF(w, 0.5), kDashColor, 1.0, true);
    qv::drawLine(painter, QPointF(w - 1.5, h), QPointF(w - 1.5, 0), kDashColor, 1.0, true);
}
