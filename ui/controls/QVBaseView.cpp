/*
 * Paints a background colour, then either the draw block's content or that of paintContent(), and
 * gives the view a tag and an opacity. Changing the background or the block schedules a repaint.
 */
#include "ui/controls/QVBaseView.h"

#include "ui/controls/QVViewGeometry.h"

#include <QGraphicsOpacityEffect>
#include <algorithm>
#include <QPainter>

QVBaseView::QVBaseView(QWidget* parent) : QWidget(parent)
{
    qv::setViewTag(this, 0);
    qv::followTheme(this);
}

QVBaseView::~QVBaseView() = default;

void QVBaseView::setBackgroundColor(const qv::ThemeColor& color)
{
    if (m_backgroundColor == color)
        return;
    m_backgroundColor = color;
    update();
}

void QVBaseView::setTag(qint64 tag)
{
    qv::setViewTag(this, tag);
}

qint64 QVBaseView::tag() const
{
    return qv::viewTag(this);
}

QWidget* QVBaseView::viewWithTag(qint64 tag)
{
    return qv::viewWithTag(this, tag);
}

void QVBaseView::setDrawBlock(DrawBlock block)
{
    m_drawBlock = std::move(block);
    update();
}

void QVBaseView::setAlpha(double alpha)
{
    m_alpha = std::clamp(alpha, 0.0, 1.0);
    // The effect is made on the first call, so views that never set an opacity do without its
    // offscreen drawing. The widget owns it once it is installed.
    if (!m_opacity) {
        m_opacity = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(m_opacity);
    }
    m_opacity->setOpacity(m_alpha);
}

void QVBaseView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_backgroundColor.isSet()) {
        // Resolved at each paint, so a named colour is looked up again after a skin change.
        const QColor bg = m_backgroundColor.color();
        if (bg.isValid() && bg.alpha() > 0)
            painter.fillRect(rect(), bg);
    }
    if (m_drawBlock) {
        m_drawBlock(painter);
        return;
    }
    paintContent(painter);
}

void QVBaseView::paintContent(QPainter&) {}
