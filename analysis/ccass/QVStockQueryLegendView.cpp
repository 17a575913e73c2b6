/*
 * Draws the legend of a trend chart and turns clicks into line indexes. The owner hands over a
 * complete list through setInfoModels; painting, clicks and tooltips then take an entry's place
 * from entryRect, so what is hit matches what is drawn. A press changes nothing in the view
 * itself: it calls the stored callback, and marks and values change once the owner passes a new
 * list.
 */
#include "analysis/ccass/QVStockQueryLegendView.h"

#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QPainter>

#include <cmath>

QVStockQueryLegendView::QVStockQueryLegendView(bool bordered, QWidget* parent) : QVBaseView(parent), m_bordered(bordered)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    qv::followTheme(this);
}

// The list is replaced as a whole. Entry rectangles depend on the number of models, so the hit
// areas move at once, while update() only schedules the repaint.
void QVStockQueryLegendView::setInfoModels(const QList<QVHistoryStockItemModel>& models)
{
    m_models = models;
    update();
}

namespace {

QFont legendFont()
{
    QFont f;
    qv::setFontPixels(f, 12);
    return f;
}

const QColor& legendOffMarker()
{
    static const QColor c = QColor::fromString(QStringLiteral("#FF8A93A1"));
    return c;
}

const QColor& legendOffSquareFill()
{
    static const QColor c = QColor::fromString(QStringLiteral("#FF1E2B3B"));
    return c;
}

} // namespace

QString QVStockQueryLegendView::nameText(const QVHistoryStockItemModel& m)
{
    return m.name().isEmpty() ? QStringLiteral("--") : m.name();
}

// An empty result means that the line is off; a missing value comes back as "--". paintContent and
// entryText rely on this difference to drop the value together with its gap.
QString QVStockQueryLegendView::valueText(const QVHistoryStockItemModel& m)
{
    // A switched-off line shows no value.
    if (!m.isSelect())
        return {};
    return m.holdingPercentShow().isEmpty() ? QStringLiteral("--") : m.holdingPercentShow();
}

QString QVStockQueryLegendView::entryText(const QVHistoryStockItemModel& m)
{
    const QString value = valueText(m);
    return value.isEmpty() ? nameText(m) : nameText(m) + u' ' + value;
}

QRectF QVStockQueryLegendView::entryRect(int index) const
{
    // Three to a row, row 0 at the top, rows 22 points apart counted up from the bottom edge;
    // 10 points in at the left, 60 between the entries.
    const qsizetype rows = (m_models.size() + kColumns - 1) / kColumns;
    // At width 440 with five models this gives (440 - 10 - 10 - 120) / 3 = 100, in two rows. Index
    // 4 falls in row 1, column 1, so its x is 10 + 160 = 170 and its top is height - 24; row 0
    // sits 22 higher.
    const double columnWidth = (width() - kLeftInset - 10 - 2 * kItemGap) / kColumns;
    const int row = index / kColumns, column = index % kColumns;
    const double x = kLeftInset + column * (kItemGap + columnWidth);
    const double yUp = double(rows - 1 - row) * kRowHeight + 4;
    // The width is held at 0 on a very narrow view; a QRectF without width contains no point, so
    // such an entry takes no clicks.
    return QRectF(std::trunc(x), height() - std::trunc(yUp) - kItemHeight, std::max(0.0, std::trunc(columnWidth)),
                  kItemHeight);
}

void QVStockQueryLegendView::paintContent(QPainter& p)
{
    if (m_bordered) {
        p.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    const QFont f = legendFont();
    p.setFont(f);
    const QFontMetricsF fm(f);
    for (int i = 0; i < m_models.size(); ++i) {
        const QVHistoryStockItemModel& m = m_models.at(i);
        const QRectF r = entryRect(i);
        const bool on = m.isSelect();
        const double cy = r.center().y();
        // The marker: a framed square for the holders, a short bar for the other lines; grey
        // while the line is switched off.
        if (m.isSquare()) {
            const QRectF marker(r.left(), cy - 5, 10, 10);
            p.fillRect(marker, on ? m.showColor() : legendOffSquareFill());
            p.setPen(QPen(on ? m.borderColor() : legendOffMarker(), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(marker.adjusted(0.5, 0.5, -0.5, -0.5));
        } else {
            p.fillRect(QRectF(r.left(), cy - 1, 12, 2), on ? m.showColor() : legendOffMarker());
        }
        const QString value = valueText(m);
        const double valueWidth = value.isEmpty() ? 0 : std::ceil(fm.horizontalAdvance(value)) + 1;
        // The value keeps its full width and the name is cut to what is left: in an entry 100
        // wide, a valueWidth of 41 leaves 100 - 16 - 47 = 37 for the name.
        const double room = std::max(0.0, r.width() - kNameX - (value.isEmpty() ? 0 : valueWidth + kValueGap));
        const QString name = nameText(m);
        const double nameWidth = std::min(room, fm.horizontalAdvance(name) + 1);
        p.setPen(qv::skinColor(on ? QStringLiteral("kTheme_t_main") : QStringLiteral("kTheme_t_gray")));
        p.drawText(QRectF(r.left() + kNameX, r.top(), nameWidth, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(name, Qt::ElideRight, nameWidth));
        if (!value.isEmpty())
            p.drawText(QRectF(r.left() + kNameX + nameWidth + kValueGap, r.top(), valueWidth, r.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, value);
    }
}

void QVStockQueryLegendView::mousePressEvent(QMouseEvent* event)
{
    for (int i = 0; i < m_models.size(); ++i)
        if (entryRect(i).contains(event->position())) {
            // The press counts as handled even without a callback. The loop ends right after the
            // call, so a callback may replace m_models through setInfoModels.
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
        // Outside the entries, or over one without hover text, an earlier tip is taken down;
        // ignoring the event lets Qt offer the tooltip to the parent.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QVBaseView::event(event);
}
