#include "quote/ticks/QVStatisticsRateCell.h"

#include "data/theme/QVSkinThemeManager.h"
#include "quote/model/PerTradeRules.h"

#include <QFontMetrics>
#include <QPainter>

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

void QVStatisticsRateCell::paint(QPainter& p, const QRect& cell) const
{
    // Measured from the cell's bottom: the bar from 6 to 18, the text's bottom at 5.
    const double top = cell.bottom() + 1 - 18;
    double x = cell.left() + 6;
    const std::pair<double, QColor> parts[] = {
        {m_buyColorW, m_palette.rise}, {m_sellColorW, m_palette.fall}, {m_midColorW, m_palette.neutral}};
    for (const auto& [w, c] : parts) {
        if (!std::isfinite(w) || !std::isfinite(x))
            return; // a broken width ends the cell's drawing
        if (w <= 0)
            continue;
        p.fillRect(QRectF(x, top, w, 12), c);
        x += w;
    }
    if (m_percentStr.isEmpty())
        return;
    QFont f = p.font();
    f.setPointSizeF(12);
    p.setFont(f);
    p.setPen(m_palette.text);
    const int textW = QFontMetrics(f).horizontalAdvance(m_percentStr);
    p.drawText(QRect(cell.left() + int(kFullLength) - textW, cell.bottom() + 1 - 5 - 15, textW, 15),
               Qt::AlignLeft | Qt::AlignBottom, m_percentStr);
}
