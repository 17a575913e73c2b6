/*
 * Turns one statistics record into texts, colours and bar widths, and later draws them into a row
 * rectangle. The configure step reads the palette, previous close, listing flag and bar width
 * already stored, so those setters have to run before it. Painting only reads the stored results
 * and works out nothing about the record itself. The bar's rectangle comes from one static
 * function, which lets a caller size the bar by the same geometry that painting uses.
 */
#include "quote/ticks/QVSimpleDealsStaticsCell.h"

#include "core/common/TextNumber.h"
#include "quote/model/PerTradeRules.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

QString QVSimpleDealsStaticsCell::changeFormatWithString(const QString& text)
{
    if (text == u"均价")
        return text;
    return qv::ticks::dealsShortNumber(text);
}

QRect QVSimpleDealsStaticsCell::rateBgRect(const QRect& row)
{
    // Price and volume on the left half, then the bar, then the share text at the right end.
    const int left = row.left() + row.width() * 52 / 100;
    // For a row at 0 that is 200 wide, the bar starts at 104 and right() is 199, so it ends at 147
    // and is 43 wide. At 100 wide the end (47) falls before the start (52), and the width is held
    // at 0.
    const int right = row.right() - 52;
    return QRect(left, row.top() + 4, std::max(0, right - left), row.height() - 8);
}

void QVSimpleDealsStaticsCell::configCellWithModel(const HqTradeStaticsVO& model, const QString& maxRate, bool isHidden)
{
    m_hidden = isHidden;
    m_needDraw = false;
    // A hidden row keeps its earlier texts and widths; paint() tests the flag before it uses them.
    if (isHidden)
        return;
    m_priceText = QString::fromStdString(model.price());
    const float price = float(qv::textDoubleValue(m_priceText));
    // Both sides go through float, so equal decimal texts give a difference of exactly 0 and the
    // plain colour. With the listing flag on, the price is compared with itself and is plain too.
    const float preClose = m_isTodayListingHKWarrant ? price : float(qv::textDoubleValue(m_preClosePrice));
    const float diff = price - preClose;
    m_priceColor = diff > 0 ? m_palette.rise : diff < 0 ? m_palette.fall : m_palette.text;
    m_volText = changeFormatWithString(QString::fromStdString(model.volume()));
    m_rateText = qv::ticks::dealsRateText(QString::fromStdString(model.rate()));
    m_priceFontSize = qv::ticks::tickPriceFontSize(m_priceText.size());
    const double m = maxRate.isEmpty() ? 0 : qv::textDoubleValue(maxRate);
    const qv::ticks::RateBar bar = qv::ticks::rateBar(model, m, m_rateBgWidth);
    m_buyColorW = bar.buy;
    m_sellColorW = bar.sell;
    m_midColorW = bar.mid;
    // Without a largest share there is no scale: the texts are still drawn, the bar is not.
    m_needDraw = !maxRate.isEmpty();
}

void QVSimpleDealsStaticsCell::paint(QPainter& p, const QRect& row) const
{
    if (m_hidden)
        return;
    const QRect bg = rateBgRect(row);
    // The price at its size and the other texts at 12, smaller where the row is narrow.
    QFont f = p.font();
    QFont pf = f;
    const int leftW = bg.left() - row.left() - 6;
    // Tries seven steps, taking 0 to 3 off both sizes, so the 12 goes down to 9 at the least. If
    // nothing fits, the fonts keep the smallest size tried.
    for (double shrink = 0; shrink <= 3; shrink += 0.5) {
        qv::setFontPixels(f, 12 - shrink);
        qv::setFontPixels(pf, m_priceFontSize - shrink);
        if (QFontMetrics(pf).horizontalAdvance(m_priceText) + QFontMetrics(f).horizontalAdvance(m_volText) + 6 <= leftW
            && QFontMetrics(f).horizontalAdvance(m_rateText) <= row.right() - bg.right() - 2)
            break;
    }
    p.setFont(pf);
    p.setPen(m_priceColor);
    p.drawText(QRect(row.left() + 2, row.top(), leftW, row.height()), Qt::AlignLeft | Qt::AlignVCenter, m_priceText);
    p.setFont(f);
    p.setPen(m_palette.text);
    p.drawText(QRect(row.left() + 2, row.top(), leftW, row.height()), Qt::AlignRight | Qt::AlignVCenter, m_volText);
    p.setPen(m_palette.rateText);
    p.drawText(QRect(bg.right() + 2, row.top(), row.right() - bg.right() - 2, row.height()),
               Qt::AlignRight | Qt::AlignVCenter, m_rateText);
    if (!m_needDraw)
        return;
    // The bar: buy, sell, then neutral, end to end from the area's left edge.
    double x = bg.left();
    const std::pair<double, QColor> parts[] = {
        {m_buyColorW, m_palette.rise}, {m_sellColorW, m_palette.fall}, {m_midColorW, m_palette.neutral}};
    for (const auto& [w, c] : parts) {
        // Tested before the sign, because NaN is not <= 0 and would otherwise reach fillRect and
        // spoil x for the parts that follow.
        if (!std::isfinite(w) || !std::isfinite(x))
            return;
        if (w <= 0)
            continue;
        p.fillRect(QRectF(x, bg.top(), w, bg.height()), c);
        x += w;
    }
}
