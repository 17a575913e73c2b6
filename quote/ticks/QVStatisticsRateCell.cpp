/*
 * Turns a record and the table's largest share into three bar widths and a percentage text, then
 * draws the bar with the text on top. Configuring comes first, as layout and painting read what it
 * stored. The layout is worked out apart from the drawing, from the text's measured width and the
 * cell's bottom edge.
 */
#include "quote/ticks/QVStatisticsRateCell.h"

#include "data/theme/QVSkinThemeManager.h"
#include "quote/model/PerTradeRules.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

QVStatisticsRateCell::Palette QVStatisticsRateCell::skinPalette()
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    // Here the text colour comes last, after rise, fall and neutral, as the struct declares them.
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
    // An empty share is formatted as "0", so the row reads as a zero share.
    m_percentStr = rate.isEmpty() ? qv::ticks::dealsRateText(QStringLiteral("0")) : qv::ticks::dealsRateText(rate);
}

QFont QVStatisticsRateCell::textFont(const QFont& base)
{
    QFont f = base;
    qv::setFontPixels(f, 12);
    return f;
}

QVStatisticsRateCell::Layout QVStatisticsRateCell::layoutIn(const QRect& cell) const
{
    // In a cell at 0,0 that is 40 high, bottom() is 39, so the text line runs from 20 to 35 and
    // the bar from 22 to 34. A text 30 wide starts at 42 and ends at 72.
    Layout l;
    l.barX = cell.left() + 6;
    // Rounded up so that the rectangle is never narrower than the measured text.
    const int textW = m_percentStr.isEmpty() ? 0 : int(std::ceil(QFontMetricsF(textFont(QFont())).horizontalAdvance(m_percentStr)));
    // Measured from the cell's bottom: a line 15 high from 5 up, ending 72 points from the left,
    // over the bar.
    l.text = QRect(cell.left() + int(kFullLength) - textW, cell.bottom() + 1 - 5 - 15, textW, 15);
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
        if (!std::isfinite(width) || !std::isfinite(x))
            return; // a broken width ends the cell's drawing
        if (width <= 0)
            continue;
        p.fillRect(QRectF(x, top, width, 12), c);
        x += width;
    }
    if (m_percentStr.isEmpty())
        return;
    // This must be the font layoutIn() measured with, or the text's right edge would move away
    // from the 72 mark.
    p.setFont(textFont(QFont()));
    p.setPen(m_palette.text);
    p.drawText(l.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, m_percentStr);
}
