/*
 * Bars and the average-cost label are computed in reloadData() and only drawn in paintEvent(), so
 * new data or limits become visible after reloadData() has run. A change of size triggers that by
 * itself. The geometry counts y upwards, and both methods flip it against the widget's height.
 */
#include "chart/overlays/QVStockChipChart.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipLabel.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

QVStockChipChart::QVStockChipChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chipChart"));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void QVStockChipChart::reloadData()
{
    m_geometry = qv::StockChipGeometry::compute(m_chipDatas ? &*m_chipDatas : nullptr, m_max, m_min, m_coordsType,
                                                width(), height(), m_topGap, m_btmGap);
    // The average-cost text box, and the hover region over it.
    m_avgBox = QRect();
    // Box and text are cleared first, so data without bars or an average leaves a null box and
    // hides the tip label.
    m_avgText.clear();
    if (!m_geometry.bars.empty() && m_geometry.avgY && m_chipDatas) {
        m_avgText = qv::StockChipTips::priceText(QString::fromStdString(m_chipDatas->avgprice()), m_stock);
        const QFontMetricsF fm(avgFont());
        const int bw = int(fm.horizontalAdvance(m_avgText)) + 6;
        const int bh = int(fm.height()) + 1;
        const double W = width();
        const double y = height() - *m_geometry.avgY;
        // The box starts where the dashed line ends, at three quarters of the width, but moves
        // left if it would overrun the edge: width 200 and box 60 give min(150, 140) = 140.
        m_avgBox = QRect(int(std::min(0.75 * W, W - bw)), int(y - bh / 2.0), bw, bh);
    }
    if (!m_avgBox.isNull()) {
        if (!m_avgPriceLine)
            m_avgPriceLine = new QVTipLabel(QString(), QVLocalizedString("平均成本"), this);
        m_avgPriceLine->setGeometry(m_avgBox);
        m_avgPriceLine->show();
    } else if (m_avgPriceLine) {
        m_avgPriceLine->hide();
    }
    update();
}

QFont QVStockChipChart::avgFont() const
{
    QFont f = font();
    qv::setFontPixels(f, 10);
    return f;
}

void QVStockChipChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() != m_currentSize) {
        m_currentSize = size();
        reloadData();
    }
}

void QVStockChipChart::paintEvent(QPaintEvent*)
{
    if (m_geometry.bars.empty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double H = height();
    const double W = width();
    bool refOk = false;
    const double ref = m_lastKPrice.toDouble(&refOk);
    const QColor above = qv::skinColor(QStringLiteral("kTheme_main_fall"));
    const QColor below = qv::skinColor(QStringLiteral("kTheme_main_rise"));
    const QColor same = qv::skinColor(QStringLiteral("kTheme_main_stop"));
    for (const qv::StockChipBar& bar : m_geometry.bars) {
        // If the last price does not parse as a number, every bar takes the neutral colour.
        const QColor c = !refOk ? same : (bar.priceValue > ref ? above : (bar.priceValue < ref ? below : same));
        p.setPen(QPen(c, 1));
        // y grows upwards in the geometry.
        const double y = std::floor(H - bar.line.y1()) + 0.5; // on a pixel row
        p.drawLine(QLineF(bar.line.x1(), y, bar.line.x2(), y));
    }
    if (!m_geometry.avgY)
        return;
    // Half-pixel centring keeps a one-pixel line on a single row: 69.7 becomes 69.5.
    const double y = std::floor(H - *m_geometry.avgY) + 0.5;
    QPen dash(qv::skinColor(QStringLiteral("kTheme_l_kline_average_price")), 1);
    dash.setDashPattern({6, 2});
    p.setPen(dash);
    p.drawLine(QLineF(0, y, 0.75 * W, y));
    // Must be the font reloadData() measured with, or the text would not match its box.
    p.setFont(avgFont());
    p.setPen(qv::skinColor(QStringLiteral("kTheme_t_data")));
    p.drawText(m_avgBox, Qt::AlignCenter, m_avgText);
}
