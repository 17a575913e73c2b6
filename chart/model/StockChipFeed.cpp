/*
 * Decides when to ask for the chip distribution of one security and bar, keeps the answer, and
 * turns it into bars and texts. updateWithStock adopts the target and leads to request, at once or
 * through the delay model; the reply comes back through acceptReply, which stores it only if it
 * still fits the target. The geometry and the tips use no feed state: they work from a reply
 * pointer, where null stands for no data.
 */
#include "chart/model/StockChipFeed.h"

#include "models/chart/KLineCommon.h"

#include <cmath>

namespace {

std::optional<double> chipNumber(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    bool ok = false;
    const double v = QString::fromStdString(text).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString chipPercent(const std::string& text)
{
    const auto v = chipNumber(text);
    // The texts hold ratios: "0.1234" becomes "12.34%".
    return v ? QString::number(*v * 100.0, 'f', 2) + QLatin1Char('%') : QStringLiteral("--");
}

qint64 chipVolume(const std::string& text)
{
    const auto v = chipNumber(text);
    // The bound keeps llround within qint64, whose limit is about 9.22e18. A volume beyond it
    // counts as 0, as does an unreadable one.
    return v && std::fabs(*v) < 9e18 ? qint64(std::llround(*v)) : 0;
}

} // namespace

namespace qv {

StockChipFeed::StockChipFeed()
{
    // The block holds a plain pointer to this feed, so the feed has to stay at its address while a
    // delayed action can still run.
    m_delay.setBackBlock([this](const std::shared_ptr<void>&) { request(); });
}

bool StockChipFeed::isSupportChip() const
{
    return m_kChartType == 2 && m_kFqType == 1 && m_stock.stockType() == 0;
}

void StockChipFeed::cleanTipsInfo()
{
    m_chipDatas.reset();
    if (refresh)
        refresh();
}

void StockChipFeed::updateWithStock(const QVStockItem& stock, const QString& date)
{
    if (stock.securityCode().isEmpty())
        return;
    // The code alone decides. With an equal code the held item stays, even if other fields of the
    // new one differ.
    const bool same = stock.securityCode() == m_stock.securityCode();
    if (!same)
        m_stock = stock;
    if (date.isEmpty())
        return;
    // A new date drops the old bar's data before the reply is there. For the same security and
    // date, held data ends the call, while missing data goes on to ask again.
    if (date != m_strDate) {
        m_strDate = date;
        cleanTipsInfo();
    } else if (same && m_chipDatas) {
        return;
    } else if (!same) {
        cleanTipsInfo();
    }
    if (!isSupportChip()) {
        cleanTipsInfo();
        return;
    }
    const QDateTime now = m_delay.now();
    // With the delay model's date at 1000 ms, a call at 1150 ms sends at once, restarts the
    // interval and cancels a waiting action that would repeat the request. A call at 1100 ms is
    // left to the delayed action.
    if (double(m_delay.date().msecsTo(now)) / 1000.0 >= kThrottleSeconds) {
        m_delay.cancelDelayAction();
        m_delay.setDate(now);
        request();
    } else {
        m_delay.beginDelayAction(kThrottleSeconds);
    }
}

// Support is checked again here because the chart type or adjustment may have changed while a
// delayed action waited.
void StockChipFeed::request()
{
    // The date at sending time: a delayed request asks for the latest bar.
    if (m_stock.securityCode().isEmpty() || m_stock.dataType().isEmpty() || !isSupportChip())
        return;
    // Counts requests that passed the checks, even when no send callback is set.
    ++m_sent;
    if (send)
        send(m_stock.securityCode(), m_stock.dataType(), m_strDate);
}

void StockChipFeed::setKFqType(qint64 type)
{
    if (type == m_kFqType)
        return;
    // Held chips are kept and nothing is requested; the refresh lets the panel see the new answer
    // of isSupportChip.
    m_kFqType = type;
    if (refresh)
        refresh();
}

void StockChipFeed::setKChartType(qint64 type)
{
    if (type == m_kChartType)
        return;
    m_kChartType = type;
    if (type == 2) {
        if (refresh)
            refresh();
    } else {
        cleanTipsInfo();
    }
}

bool StockChipFeed::acceptReply(const HqChipResponse& reply)
{
    // Both values are compared as text, so the date must be spelled as it was given to
    // updateWithStock. A reply for bar A that arrives after the move to bar B is dropped here.
    if (QString::fromStdString(reply.securitycode()) != m_stock.securityCode() ||
        QString::fromStdString(reply.date()) != m_strDate)
        return false;
    m_chipDatas = reply;
    if (refresh)
        refresh();
    return true;
}

StockChipGeometry StockChipGeometry::compute(const HqChipResponse* reply, double maxPrice, double minPrice,
                                             qint64 coordsType, double width, double height, double topGap,
                                             double btmGap)
{
    StockChipGeometry g;
    if (!reply)
        return g;
    const auto inRange = [&](double p) { return p >= minPrice && p <= maxPrice; };
    bool any = false;
    qint64 maxVol = 0;
    for (const HqChipDetailVo& e : reply->data()) {
        // An unreadable price counts as 0, which leaves the entry out whenever minPrice is above
        // 0. The second pass uses the same rule, so both passes see the same entries.
        const double p = chipNumber(e.price()).value_or(0);
        if (!inRange(p))
            continue;
        const qint64 v = chipVolume(e.volume());
        maxVol = any ? std::max(maxVol, v) : v;
        any = true;
    }
    g.minVolume = 0;
    // The extra 1 keeps the span above zero when the volumes are all 0, and the longest bar just
    // short of the full width: volumes 99 and 49 at width 200 give 198 and 98.
    g.maxVolume = any ? maxVol + 1 : 1;
    const double band = height - topGap - btmGap;
    // Logarithms need positive bounds; otherwise the axis falls back to linear.
    const bool log = coordsType == 1 && minPrice > 0 && maxPrice > 0;
    const auto y = [&](double p) {
        // A range of one single price has no slope to divide by, so it is drawn at mid-height.
        double f = 0.5;
        if (maxPrice != minPrice) {
            if (log)
                f = p > 0 ? (std::log(p) - std::log(minPrice)) / (std::log(maxPrice) - std::log(minPrice)) : 0;
            else
                f = (p - minPrice) / (maxPrice - minPrice);
        }
        return btmGap + band * f;
    };
    // The average is not held to the price range, so avgY can lie outside the band.
    if (const auto avg = chipNumber(reply->avgprice()))
        g.avgY = y(*avg);
    const double span = double(g.maxVolume - g.minVolume);
    for (const HqChipDetailVo& e : reply->data()) {
        const double p = chipNumber(e.price()).value_or(0);
        if (!inRange(p))
            continue;
        const double yy = y(p);
        const double x = width * double(chipVolume(e.volume()) - g.minVolume) / span;
        StockChipBar bar;
        bar.line = QLineF(0, yy, x, yy);
        bar.price = e.price().empty() ? QStringLiteral("0") : QString::fromStdString(e.price());
        bar.priceValue = p;
        g.bars.push_back(bar);
    }
    return g;
}

QString StockChipTips::priceText(const QString& value, const QVStockItem& stock)
{
    const auto v = chipNumber(value.toStdString());
    if (!v)
        return {};
    return KLineCommon::floatPriceToString(*v, stock.marketType(), stock.stockType(), stock.securityCode());
}

StockChipTips StockChipTips::of(const HqChipResponse* reply, const QString& strDate, const QVStockItem& stock)
{
    StockChipTips t;
    const QString replyDate = reply ? QString::fromStdString(reply->date()) : QString();
    t.date = !replyDate.isEmpty() ? replyDate : (!strDate.isEmpty() ? strDate : QStringLiteral("--"));
    if (!reply) {
        t.profit = t.turnOver = t.range90 = t.range70 = t.overlap = QStringLiteral("--");
        return t;
    }
    t.profit = chipPercent(reply->profitratio());
    t.turnOver = chipPercent(reply->avgdailyturnoverratio());
    const QString l90 = priceText(QString::fromStdString(reply->chipcenterlow90()), stock);
    const QString h90 = priceText(QString::fromStdString(reply->chipcenterhigh90()), stock);
    const QString l70 = priceText(QString::fromStdString(reply->chipcenterlow70()), stock);
    const QString h70 = priceText(QString::fromStdString(reply->chipcenterhigh70()), stock);
    const auto range = [](const QString& lo, const QString& hi) {
        return QStringLiteral("%1~%2").arg(lo.isEmpty() ? QStringLiteral("--") : lo,
                                           hi.isEmpty() ? QStringLiteral("--") : hi);
    };
    t.range90 = range(l90, h90);
    t.range70 = range(l70, h70);
    if (l90.isEmpty() || h90.isEmpty() || l70.isEmpty() || h70.isEmpty()) {
        t.overlap = QStringLiteral("--");
    } else {
        // The ends as written, read back.
        const double L90 = l90.toDouble(), H90 = h90.toDouble(), L70 = l70.toDouble(), H70 = h70.toDouble();
        // With 10.00~20.00 and 12.00~17.00 this gives 5 / 10, or 50.00%. Equal ends of the 90
        // range would divide by zero and give 0.00% instead.
        const double o = H90 == L90 ? 0.0 : (H70 - L70) / (H90 - L90) * 100.0;
        t.overlap = QString::number(o, 'f', 2) + QLatin1Char('%');
    }
    return t;
}

} // namespace qv
