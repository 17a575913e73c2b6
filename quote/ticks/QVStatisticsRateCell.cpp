#include "quote/ticks/QVStatisticsRateCell.h"

#include "data/theme/QVSkinThemeManager.h"
#include "quote/model/PerTradeRules.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

QVStatisticsRateCell::Palette QVStatisticsRateCell::skinPalette()
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    return {skin.colorForName(QStringLiteral("kTheme_main_rise")), skin.colorForName(QStringLiteral("kTheme_main_fall")),
            skin.colorForName(QStringLiteral("kTheme_main_stop")), skin.colorForName(QStringLiteral("kTheme_t_data"))};
}

void QVStatisticsRateCell::configCellWithMaxRate(double maxRate, const HqTradeStaticsVO& model)
{
    const qv::ticks::RateBar bar = qv::ticks::rateBar(model, maxRate, kFullLength);
    m_buyColorW = bar.buy;
    m_sellColorW = bar.sell;
    m_midColorW = bar.mid;
    const QString rate = QString::fromStdString(model.rate());
    m_percentStr = rate.isEmpty() ? qv::ticks::dealsRateText(QStringLiteral("0")) : qv::ticks::dealsRateText(rate);
}

QFont QVStatisticsRateCell::textFont(const QFont& base)
{
    QFont f = base;
    f.setPointSizeF(12);
    return f;
}

QVStatisticsRateCell::Layout QVStatisticsRateCell::layoutIn(const QRect& cell) const
{
    Layout l;
    l.barX = cell.left() + 6;
    const int textW = m_percentStr.isEmpty() ? 0 : int(std::ceil(QFontMetricsF(textFont(QFont())).horizontalAdvance(m_percentStr)));
    // The text is as high as its font's line and stands level with the bar (whose middle is 12
    // points above the cell's bottom), kept inside the cell so that no row cuts it.
    const int textH = int(std::ceil(QFontMetricsF(textFont(QFont())).height()));
    const int barMiddle = cell.bottom() + 1 - 12;
    const int textTop = std::clamp(barMiddle - textH / 2, cell.top(), std::max(cell.top(), cell.bottom() + 1 - textH));
    l.text = QRect(cell.left() + cell.width() - 4 - textW, textTop, textW, std::min(textH, cell.height()));
    const double room = (textW > 0 ? l.text.left() - 6 : cell.left() + cell.width() - 4) - l.barX;
    l.scale = room >= kFullLength ? 1.0 : std::max(0.0, room) / kFullLength;
    return l;
}

void QVStatisticsRateCell::paint(QPainter& p, const QRect& cell) const
{
    const Layout l = layoutIn(cell);
    // Measured from the cell's bottom: the bar from 6 to 18.
    const double top = cell.bottom() + 1 - 18;
    double x = l.barX;
    const std::pair<double, QColor> parts[] = {
        {m_buyColorW, m_palette.rise}, {m_sellColorW, m_palette.fall}, {m_midColorW, m_palette.neutral}};
    for (const auto& [width, c] : parts) {
        const double w = width * l.scale;
        if (!std::isfinite(w) || !std::isfinite(x))
            return; // a broken width ends the cell's drawing
        if (w <= 0 || l.scale <= 0)
            continue;
        p.fillRect(QRectF(x, top, std::max(w, 1.0), 12), c);
        x += std::max(w, 1.0);
    }
    if (m_percentStr.isEmpty())
        return;
    p.setFont(textFont(QFont()));
    p.setPen(m_palette.text);
    p.drawText(l.text, Qt::AlignLeft | Qt::AlignVCenter, m_percentStr);
}
