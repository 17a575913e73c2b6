#include "analysis/ccass/QVStockQueryHistoryLineChartView.h"

#include "core/common/TextNumber.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr double kLeftMargin = 60;
constexpr double kRightMargin = 56;
constexpr double kTopMargin = 10;
constexpr double kBottomMargin = 22;
} // namespace

QVStockQueryHistoryLineChartView::QVStockQueryHistoryLineChartView(QWidget* parent) : QVBaseView(parent)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    qv::followTheme(this);
}

QVStockQueryHistoryLineChartView::~QVStockQueryHistoryLineChartView() = default;

QRectF QVStockQueryHistoryLineChartView::plotRect() const
{
    return QRectF(kLeftMargin, kTopMargin, std::max(0.0, width() - kLeftMargin - kRightMargin),
                  std::max(0.0, height() - kTopMargin - kBottomMargin));
}

void QVStockQueryHistoryLineChartView::reloadDateWithDateArr(const QStringList& dateArr,
                                                              const QList<QVHistoryStockItemModel>& rankArr,
                                                              const QList<QVHistoryStockItemModel>& topArr,
                                                              const QVHistoryStockItemModel& priceModel)
{
    m_dates = dateArr;
    m_rankArr = rankArr;
    m_topArr = topArr;
    m_price = priceModel;
    ++m_reloadCount;
    layoutLines();
    update();
}

void QVStockQueryHistoryLineChartView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutLines();
}

void QVStockQueryHistoryLineChartView::layoutLines()
{
    const QRectF plot = plotRect();
    const int n = int(m_dates.size());
    auto xAt = [&](int i) { return n > 1 ? plot.left() + plot.width() * i / (n - 1) : plot.center().x(); };
    m_maxPercent = 0;
    for (const auto* list : {&m_rankArr, &m_topArr})
        for (const QVHistoryStockItemModel& line : *list)
            if (line.isSelect())
                m_maxPercent = std::max(m_maxPercent, qv::textDoubleValue(line.maxHoldingPercent()));
    const double top = m_maxPercent > 0 ? m_maxPercent * 1.1 : 100;
    auto percentLine = [&](QVHistoryStockItemModel& line) {
        auto pts = std::make_shared<QList<QPointF>>();
        if (line.dataArray())
            for (int i = 0; i < line.dataArray()->size(); ++i) {
                const double v = qv::textDoubleValue(line.dataArray()->at(i).holdPercent());
                pts->append({xAt(i), plot.bottom() - plot.height() * v / top});
            }
        line.setPointArray(pts);
    };
    for (QVHistoryStockItemModel& line : m_rankArr)
        percentLine(line);
    for (QVHistoryStockItemModel& line : m_topArr)
        percentLine(line);
    auto pts = std::make_shared<QList<QPointF>>();
    const double span = m_price.maxPrice() - m_price.minPrice();
    if (m_price.dataArray())
        for (int i = 0; i < m_price.dataArray()->size(); ++i) {
            const double v = qv::textDoubleValue(m_price.dataArray()->at(i).price());
            const double r = span > 0 ? (v - m_price.minPrice()) / span : 0.5;
            pts->append({xAt(i), plot.bottom() - plot.height() * (0.05 + 0.9 * r)});
        }
    m_price.setPointArray(pts);
}

void QVStockQueryHistoryLineChartView::paintEvent(QPaintEvent* event)
{
    QVBaseView::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    const QColor grid = qv::skinColor(QStringLiteral("kTheme_f_main"));
    const QColor text = qv::skinColor(QStringLiteral("kTheme_t_secondary"));
    p.setPen(QPen(grid, 1));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    for (int i = 0; i <= 4; ++i) {
        const double y = plot.top() + plot.height() * i / 4;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    if (m_dates.isEmpty())
        return;
    QFont f = font();
    f.setPointSizeF(10);
    p.setFont(f);
    p.setPen(text);
    const double top = m_maxPercent > 0 ? m_maxPercent * 1.1 : 100;
    for (int i = 0; i <= 4; ++i) {
        const double y = plot.top() + plot.height() * i / 4;
        p.drawText(QRectF(0, y - 8, kLeftMargin - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(top * (4 - i) / 4, 'f', 2) + u'%');
        const double price = m_price.maxPrice() - (m_price.maxPrice() - m_price.minPrice()) * (i / 4.0 * 1.0);
        if (m_price.dataArray())
            p.drawText(QRectF(plot.right() + 4, y - 8, kRightMargin - 4, 16), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::number(price, 'f', 2));
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + 4, 100, 16), Qt::AlignLeft | Qt::AlignTop,
               QString(m_dates.first()).replace(u'-', u'/'));
    p.drawText(QRectF(plot.right() - 100, plot.bottom() + 4, 100, 16), Qt::AlignRight | Qt::AlignTop,
               QString(m_dates.last()).replace(u'-', u'/'));
    auto draw = [&](const QVHistoryStockItemModel& line) {
        if (!line.isSelect() || !line.pointArray() || line.pointArray()->size() < 2)
            return;
        QPainterPath path(line.pointArray()->first());
        for (const QPointF& pt : *line.pointArray())
            path.lineTo(pt);
        p.setPen(QPen(line.showColor(), 1.2));
        p.drawPath(path);
    };
    for (const QVHistoryStockItemModel& line : m_rankArr)
        draw(line);
    for (const QVHistoryStockItemModel& line : m_topArr)
        draw(line);
    draw(m_price);
}
