#include "analysis/ccass/QVStockQueryLegendView.h"

#include "ui/controls/QVThemeColor.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QPainter>

QVStockQueryLegendView::QVStockQueryLegendView(bool bordered, QWidget* parent) : QVBaseView(parent), m_bordered(bordered)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    qv::followTheme(this);
}

void QVStockQueryLegendView::setInfoModels(const QList<QVHistoryStockItemModel>& models)
{
    m_models = models;
    update();
}

QString QVStockQueryLegendView::entryText(const QVHistoryStockItemModel& m)
{
    const QString name = m.name().isEmpty() ? m.code() : m.name();
    return m.holdingPercentShow().isEmpty() ? name : name + QStringLiteral("  ") + m.holdingPercentShow();
}

QRectF QVStockQueryLegendView::entryRect(int index) const
{
    const int rows = std::max<int>(1, int((m_models.size() + kColumns - 1) / kColumns));
    const double w = (width() - 12) / double(kColumns);
    const double h = std::min(23.0, height() / double(rows));
    return QRectF(6 + (index % kColumns) * w, (index / kColumns) * h, w, h);
}

void QVStockQueryLegendView::paintContent(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    if (m_bordered) {
        p.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")), 1));
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    QFont f = font();
    f.setPointSizeF(11);
    p.setFont(f);
    const QColor text = qv::skinColor(QStringLiteral("kTheme_t_main"));
    for (int i = 0; i < m_models.size(); ++i) {
        const QVHistoryStockItemModel& m = m_models.at(i);
        const QRectF r = entryRect(i);
        const QRectF markRect(r.left() + 2, r.center().y() - 4, 8, 8);
        const QColor colour = m.showColor();
        if (m.isSquare()) {
            p.setPen(QPen(colour, 1));
            p.setBrush(m.isSelect() ? QBrush(colour) : Qt::NoBrush);
            p.drawRect(markRect);
        } else {
            p.setPen(QPen(colour, m.isSelect() ? 2 : 1, m.isSelect() ? Qt::SolidLine : Qt::DotLine));
            p.drawLine(QPointF(markRect.left(), r.center().y()), QPointF(markRect.right() + 4, r.center().y()));
        }
        p.setPen(m.isSelect() ? text : qv::skinColor(QStringLiteral("kTheme_t_secondary")));
        p.drawText(r.adjusted(18, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, entryText(m));
    }
}

void QVStockQueryLegendView::mousePressEvent(QMouseEvent* event)
{
    for (int i = 0; i < m_models.size(); ++i)
        if (entryRect(i).contains(event->position())) {
            if (m_changed)
                m_changed(i);
            return;
        }
    QVBaseView::mousePressEvent(event);
}

bool QVStockQueryLegendView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        for (int i = 0; i < m_models.size(); ++i)
            if (entryRect(i).contains(help->pos()) && !m_models.at(i).hoverString().isEmpty()) {
                // How a concentration line is computed.
                QToolTip::showText(help->globalPos(), m_models.at(i).hoverString(), this);
                return true;
            }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QVBaseView::event(event);
}
