// Axis layouts: the K-line price grid on a 1-2-5 series (compared in single precision, as the
// charts draw with it) and the time-sharing chart's price and volume rows.
#include "models/chart/KLineCommon.h"

#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"

#include <QString>

#include <cmath>

namespace {

constexpr double kMinPad = 30.0;
constexpr double kMaxPad = 75.0;

// The 1-2-5 series from 0.0001 to 100000 in single precision; a market starts further in.
constexpr float kSteps[] = {0.0001f, 0.0002f, 0.0005f, 0.001f, 0.002f, 0.005f, 0.01f, 0.02f, 0.05f, 0.1f,
                            0.2f,    0.5f,    1.f,     2.f,    5.f,    10.f,   20.f,  50.f,  100.f, 200.f,
                            500.f,   1000.f,  2000.f,  5000.f, 10000.f, 20000.f, 50000.f, 100000.f};
constexpr int kStepCount = int(sizeof kSteps / sizeof kSteps[0]);

int firstStep(qint64 marketType, qint64 scaleType)
{
    if (marketType == 1 || scaleType == 2)
        return 6; // from 0.01
    if (marketType == 0)
        return 3; // from 0.001
    return 0;     // from 0.0001
}

double tickAt(double mid, qint64 marketType, const QString& spreadCode)
{
    const QString step = CommonTools::minimumPriSpreadsCodeMarketTypeStockType(mid, spreadCode, int(marketType), 0);
    return double(step.toFloat());
}

struct Band {
    int below; // heights below this
    int total, price, volume;
};
constexpr Band kBands[] = {{192, 6, 4, 2},   {240, 8, 6, 2},   {264, 10, 8, 2},  {312, 11, 8, 3},
                           {360, 13, 10, 3}, {432, 15, 12, 3}, {504, 18, 14, 4}, {INT_MAX, 21, 16, 5}};

} // namespace

void KLineCommon::klineDrawForMarket(qint64 marketType, qint64 scaleType, const QString& spreadCode, double height,
                                     double* high, double* low, double* padHeight, double* padPrice,
                                     qint64* pricePadCount)
{
    if (!(height > 0) || !high || !low)
        return;
    const double h = *high;
    const double l = *low;
    const double mid = (h + l) / 2.0;
    double pad = kMinPad;
    double price = 0;
    const double range = std::fabs(h - l);
    if (h - l == 0) {
        price = tickAt(mid, marketType, spreadCode);
    } else {
        const double perPixel = range / height;
        const double sMax = kMaxPad * perPixel;
        const double sMin = kMinPad * perPixel;
        const int first = firstStep(marketType, scaleType);
        // A percentage range narrower than its ladder's first step (a minute chart moving less
        // than a percent) has no tick of its own: the tick at a fraction is no step of the
        // percentages shown, and rows of 30 pixels at it would put the tags off their prices. Its
        // step comes from the finer part of the series (down to 0.01 %), its rows at that step.
        int finer = -1;
        if (scaleType == 2 && double(kSteps[first]) >= sMax)
            for (int i = 0; i < first && finer < 0; ++i)
                if (double(kSteps[i]) >= sMin && double(kSteps[i]) <= sMax)
                    finer = i;
        if (finer >= 0) {
            price = double(kSteps[finer]);
            pad = price * height / range;
        } else if (double(kSteps[first]) >= sMax) {
            price = tickAt(mid, marketType, spreadCode);
            const double half = height / kMinPad * price / 2.0;
            *high = mid + half;
            *low = mid - half;
            // Prices that do not go below zero (a cheap option's) keep an axis that does not
            // either: the window of rows rises to start at zero, still holding the whole range.
            if (l >= 0 && *low < 0) {
                *low = 0;
                *high = 2 * half;
            }
        } else if (sMin >= double(kSteps[kStepCount - 1])) {
            price = tickAt(mid, marketType, spreadCode);
        } else {
            int found = -1;
            for (int i = first; i < kStepCount; ++i) {
                const double c = double(kSteps[i]);
                if (c >= sMin && c <= sMax) {
                    found = i;
                    break;
                }
            }
            if (found >= 0) {
                price = double(kSteps[found]);
                pad = price * height / range;
            } else {
                qCInfo(lcChart).noquote() << QStringLiteral("未找到合适的刻度差: padPrice:[%1, %2]                   "
                                                          "padHeight:[%3, %4]")
                                               .arg(sMin, 0, 'f', 2)
                                               .arg(sMax, 0, 'f', 2)
                                               .arg(sMin * height / range, 0, 'f', 2)
                                               .arg(sMax * height / range, 0, 'f', 2);
                price = tickAt(mid, marketType, spreadCode);
            }
        }
    }
    if (padHeight)
        *padHeight = pad;
    if (padPrice)
        *padPrice = price;
    if (pricePadCount)
        *pricePadCount = qint64(height / pad);
}

void KLineCommon::timeDrawHeight(qint64 height, double* pricePad, int* pricePadCount, double* volumePad,
                                 int* volumePadCount, double* residual, bool needVol)
{
    if (height < 0)
        height = 0;
    const Band* band = kBands;
    while (height >= band->below)
        ++band;
    const qint64 u = height / band->total;
    const qint64 r = height % band->total;
    const int p = band->price;
    const int v = band->volume;
    qint64 priceRow = u, volumeRow = u, rest = r;
    if (r < v) {
        rest = r;
    } else if (r < 2 * v) {
        volumeRow = u + 1;
        rest = r - v;
    } else if (r < p) {
        volumeRow = u + 2;
        rest = r - 2 * v;
    } else {
        priceRow = u + 1;
        rest = r - p;
    }
    if (pricePad) *pricePad = double(priceRow);
    if (volumePad) *volumePad = double(volumeRow);
    if (residual) *residual = double(rest);
    if (pricePadCount) *pricePadCount = needVol ? p : band->total;
    if (volumePadCount) *volumePadCount = needVol ? v : 0;
}
