#include "analysis/shortsell/QVStockIndicatorView.h"

#include "ui/controls/QVThemeColor.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr double kLegendMarkerWidth = 12;
constexpr double kLegendMarkerGap = 4;

QFont indicatorLegendFont(bool thumb)
{
    QFont f;
    f.setPixelSize(thumb ? 11 : 12);
    return f;
}
} // namespace

QVStockIndicatorView::QVStockIndicatorView(QWidget* parent) : QWidget(parent) { qv::followTheme(this); }

QVStockIndicatorView::~QVStockIndicatorView() = default;

void QVStockIndicatorView::setInfoModels(const QList<QVHistoryStockItemModel*>& models)
{
    m_models = models;
    update();
}

QString QVStockIndicatorView::itemText(const QVHistoryStockItemModel& model)
{
    if (model.hiddenPercent() || model.holdingPercentShow().isEmpty())
        return model.name();
    return model.name() + u' ' + model.holdingPercentShow();
}

QList<QRectF> QVStockIndicatorView::itemRects() const
{
    QList<QRectF> out;
    const QFontMetricsF fm(indicatorLegendFont(m_thumbStyle));
    double x = 0;
    for (const QVHistoryStockItemModel* m : m_models) {
        if (!m) {
            out.append(QRectF());
            continue;
        }
        const double w = kLegendMarkerWidth + kLegendMarkerGap + fm.horizontalAdvance(itemText(*m));
        out.append(QRectF(x, 0, w, height()));
        x += w + m_itemMargin;
    }
    return out;
}

void QVStockIndicatorView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = indicatorLegendFont(m_thumbStyle);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const QColor nameColor = qv::skinColor(QStringLiteral("kTheme_t_main"));
    const QList<QRectF> rects = itemRects();
    for (int i = 0; i < m_models.size(); ++i) {
        const QVHistoryStockItemModel* m = m_models.at(i);
        if (!m)
            continue;
        const QRectF r = rects.at(i);
        const double cy = r.center().y();
        QColor marker = m->showColor();
        if (!m->isSelect())
            marker.setAlphaF(0.35);
        if (m->isSquare())
            p.fillRect(QRectF(r.left() + 2, cy - 4, 8, 8), marker);
        else
            p.fillRect(QRectF(r.left(), cy - 1, kLegendMarkerWidth, 2), marker);
        double x = r.left() + kLegendMarkerWidth + kLegendMarkerGap;
        p.setPen(nameColor);
        const QString name = m->name();
        p.drawText(QRectF(x, 0, fm.horizontalAdvance(name) + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, name);
        if (!m->hiddenPercent() && !m->holdingPercentShow().isEmpty()) {
            x += fm.horizontalAdvance(name + u' ');
            p.setPen(m->percentColor().isValid() ? m->percentColor() : nameColor);
            p.drawText(QRectF(x, 0, fm.horizontalAdvance(m->holdingPercentShow()) + 1, height()),
                       Qt::AlignLeft | Qt::AlignVCenter, m->holdingPercentShow());
        }
    }
}

void QVStockIndicatorView::mousePressEvent(QMouseEvent* event)
{
    if (!m_canClick) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QList<QRectF> rects = itemRects();
    for (int i = 0; i < m_models.size(); ++i)
        if (m_models.at(i) && rects.at(i).contains(event->position())) {
            m_models.at(i)->setSelect(!m_models.at(i)->isSelect());
            update();
            if (m_selectChanged)
                m_selectChanged(*m_models.at(i));
            return;
        }
}
