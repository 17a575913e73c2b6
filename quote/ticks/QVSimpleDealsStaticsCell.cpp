#include "quote/ticks/QVSimpleDealsStaticsCell.h"

#include "core/common/TextNumber.h"
#include "quote/model/PerTradeRules.h"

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
    // Price, volume, then the bar, then the share text at the right end.
    const int left = row.left() + row.width() * 46 / 100;
    const int right = row.right() - 52;
    return QRect(left, row.top() + 4, std::max(0, right - left), row.height() - 8);
}

void QVSimpleDealsStaticsCell::configCellWithModel(const HqTradeStaticsVO& model, const QString& maxRate, bool isHidden)
{
    m_hidden = isHidden;
    m_needDraw = false;
    if (isHidden)
        return;
    m_priceText = QString::fromStdString(model.price());
    const float price = float(qv::textDoubleValue(m_priceText));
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
    m_needDraw = !maxRate.isEmpty();
}

void QVSimpleDealsStaticsCell::paint(QPainter& p, const QRect& row) const
{
    if (m_hidden)
        return;
    QFont f = p.font();
    QFont pf = f;
    pf.setPointSizeF(m_priceFontSize);
    p.setFont(pf);
    p.setPen(m_priceColor);
    const int priceW = row.width() * 24 / 100;
    p.drawText(QRect(row.left() + 4, row.top(), priceW, row.height()), Qt::AlignLeft | Qt::AlignVCenter, m_priceText);
    f.setPointSizeF(12);
    p.setFont(f);
    p.setPen(m_palette.text);
    const QRect bg = rateBgRect(row);
    p.drawText(QRect(row.left() + 4 + priceW, row.top(), bg.left() - row.left() - 8 - priceW, row.height()),
               Qt::AlignRight | Qt::AlignVCenter, m_volText);
    p.setPen(m_palette.rateText);
    p.drawText(QRect(bg.right() + 2, row.top(), row.right() - bg.right() - 4, row.height()),
               Qt::AlignRight | Qt::AlignVCenter, m_rateText);
    if (!m_needDraw)
        return;
    // The bar: buy, sell, then neutral, end to end from the area's left edge.
    double x = bg.left();
    const std::pair<double, QColor> parts[] = {
        {m_buyColorW, m_palette.rise}, {m_sellColorW, m_palette.fall}, {m_midColorW, m_palette.neutral}};
    for (const auto& [w, c] : parts) {
        if (!std::isfinite(w) || !std::isfinite(x))
            return;
        if (w <= 0)
            continue;
        p.fillRect(QRectF(x, bg.top(), w, bg.height()), c);
        x += w;
    }
}
