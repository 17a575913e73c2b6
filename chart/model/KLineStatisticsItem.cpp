/*
 * Sums a run of K-line bars into totals, dates and percentages, then turns the finished item into
 * display strings. Change and amplitude are both measured against the previous close of the first
 * bar, so they describe the whole run rather than its last bar. The number readers turn unusable
 * text into 0, which keeps the sums finite.
 */
#include "chart/model/KLineStatisticsItem.h"

#include "models/chart/KLineCommon.h"
#include "models/chart/QVChartRecord.h"

#include <cmath>
#include <limits>

namespace {

// A record's figure in single precision; unreadable or not finite reads as 0.
float statFloat(const QString& text)
{
    bool ok = false;
    const float v = text.toFloat(&ok);
    return ok && std::isfinite(v) ? v : 0.0f;
}

qint64 statVolume(const QString& text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (ok)
        return v;
    // Text that is no plain integer gets a second chance as a double, so "1.5e3" gives 1500. The
    // 9e18 bound keeps llround inside the range of qint64.
    const double d = text.toDouble(&ok);
    return ok && std::isfinite(d) && std::fabs(d) < 9e18 ? qint64(std::llround(d)) : 0;
}

int statSign(double v)
{
    return v > 0 ? 1 : (v == 0 ? 0 : -1);
}

} // namespace

KLineStatisticsItem KLineStatisticsItem::fromRecords(std::span<const std::shared_ptr<QVChartRecord>> records,
                                                     const QString& stockCode, const QString& dataType)
{
    KLineStatisticsItem item;
    item.stockCode = stockCode;
    item.dataType = dataType;
    if (records.empty() || !records.front() || !records.back())
        return item;
    const float y = statFloat(records.front()->yClose);
    double lowest = std::numeric_limits<double>::max();
    double highest = 0;
    for (const auto& r : records) {
        if (!r)
            continue;
        lowest = std::min(lowest, double(statFloat(r->low)));
        highest = std::max(highest, double(statFloat(r->high)));
        item.volume += statVolume(r->volume);
        item.amount += (long double)statFloat(r->amount);
    }
    item.startDate = records.front()->date;
    item.endDate = records.back()->date;
    item.periodCount = qint64(records.size());
    // With a previous close of 10, a last price of 10.5, a high of 11 and a low of 9.8, zde is
    // 0.5, zdf 5 and zf 12. Dividing by the absolute value keeps the sign of zdf equal to that of
    // zde.
    if (y != 0) {
        const double p = std::fabs(double(y));
        item.zde = double(statFloat(records.back()->price)) - double(y);
        item.zdf = item.zde / p * 100.0;
        item.zf = lowest == std::numeric_limits<double>::max() ? 0 : (highest - lowest) / p * 100.0;
    }
    return item;
}

namespace qv {

KLineStatisticsTexts KLineStatisticsTexts::of(const KLineStatisticsItem& item)
{
    KLineStatisticsTexts t;
    t.periodCount = QString::number(item.periodCount);
    // A volume is a count: whole below the first unit, two decimals of a unit above it.
    t.volume = std::fabs(double(item.volume)) < 10000 ? KLineCommon::volumeFourSignificantFigures(item.volume)
                                                      : KLineCommon::changeValuePattern(double(item.volume), 2);
    t.amount = KLineCommon::changeValuePattern(double(item.amount), 2);
    t.change = QStringLiteral("%1(%2%)").arg(QString::number(item.zde, 'f', 2), QString::number(item.zdf, 'f', 2));
    // The sign comes from the unrounded figure, so a change of 0.001 percent prints as 0.00 but
    // still counts as a rise.
    t.changeSign = statSign(item.zdf);
    t.amplitude = QString::number(item.zf, 'f', 2) + QLatin1Char('%');
    t.amplitudeSign = statSign(item.zf);
    return t;
}

QString KLineStatisticsTexts::turnOverText(qint64 volume, const QString& shareCount)
{
    const qint64 shares = statVolume(shareCount.trimmed());
    if (shares == 0 || volume == 0)
        return QStringLiteral("--");
    return QString::number(double(volume) / double(shares) * 100.0, 'f', 2) + QLatin1Char('%');
}

} // namespace qv
