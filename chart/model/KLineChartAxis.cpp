#include "chart/model/KLineChartAxis.h"

#include "models/chart/KLineCommon.h"
#include "models/chart/KLineCommonText.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Every walk of the axis is bounded: a range of a few hundred points holds a few dozen steps, and
// a degenerate step (rounding, a ratio of 1) must not hang the redraw.
constexpr int kMaxAxisSteps = 4096;

struct AxisContext {
    const KLineAxisSpec& s;
    double B = kKLinePriceBottomGap;
    double T = kKLinePriceTopGap;
    double PH = 0;
    double h = 0;
    double tagX = 0;
    double tagW = 0;
    double bandLow = 0;  // document heights of the tag band
    double bandHigh = 0;

    explicit AxisContext(const KLineAxisSpec& spec) : s(spec)
    {
        PH = s.priceFrame.height();
        h = PH - T - B;
        tagX = std::trunc(s.priceFrame.right()) + 2;
        tagW = s.rightMargin - 2;
        bandLow = s.priceFrame.y() + B;
        bandHigh = s.priceFrame.bottom() - T; // QRectF's bottom is y + height (the top in y-up)
    }
    QString priceText(double v) const
    {
        return KLineCommon::floatPriceToString(std::isfinite(v) ? v : 0, s.marketType, s.stockType, s.stockCode);
    }
    double logHeight(double v) const
    {
        const double lnMin = std::log(s.minValue);
        return B + (std::log(v) - lnMin) / (std::log(s.maxValue) - lnMin) * h;
    }
    void tag(KLineAxisLayout& out, double y, double height, double value, QString text) const
    {
        out.tags.push_back({QRectF(tagX, y, tagW, height), value, std::move(text), false});
    }
};

bool finite(double v)
{
    return std::isfinite(v);
}

// ---- Normal coordinates ----

void normalArithmetic(const AxisContext& c, KLineAxisLayout& out, bool drawLines, bool drawTags, double S, double Z)
{
    const KLineAxisSpec& s = c.s;
    const double step = s.step.padHeight;
    if (!(step > 0))
        return;
    if (drawLines) {
        int guard = 0;
        for (double y = c.B + Z; y <= c.PH - c.T && guard < kMaxAxisSteps; y += step, ++guard)
            if (y >= c.B)
                out.lines.push_back(y);
    }
    if (!drawTags)
        return;
    const double valueStep = s.maxValue > s.minValue ? s.step.padPrice : 0.001;
    // Prices that do not go below zero get no tag below it (a flat range's rows reach under the
    // price they are centred on).
    const double floor = s.minValue < 0 ? -INFINITY : -valueStep * 1e-6;
    const double py = s.priceFrame.y();
    double v = S;
    int guard = 0;
    for (double y = py + c.B + Z; y <= c.bandHigh && guard < kMaxAxisSteps; y += step, v += valueStep, ++guard) {
        if (y < py || v < floor)
            continue;
        const double label = std::trunc(std::max(y - 6, py + 2) + 2);
        if (label + 12 > c.bandHigh)
            break;
        if (y < py + c.B)
            continue;
        c.tag(out, label, 12, v, c.priceText(v));
    }
}

void normalGeometric(const AxisContext& c, KLineAxisLayout& out, bool drawLines, bool drawTags)
{
    const KLineAxisSpec& s = c.s;
    const double mx = s.maxValue, mn = s.minValue;
    const int n = int(std::trunc(c.h / 40));
    const double divisor = mn < 0 || n <= 0 ? 1 : std::pow(mn, 1.0 / n);
    const double q = n > 0 ? std::pow(mx, 1.0 / n) / divisor : 1;
    const double span = std::abs(mx - mn);
    auto height = [&](int k) { return c.B + (mn * std::pow(q, k) - mn) * c.h / span; };
    // Without a division (a price area under 40 points) only the lowest value is meaningful.
    const int lastK = n > 0 && finite(q) && q > 1 ? kMaxAxisSteps : 0;
    if (drawLines) {
        for (int k = 0; k <= lastK; ++k) {
            const double y = height(k);
            // The top value is the maximum itself: its height may come back a hair above the band.
            if (!finite(y) || y > c.PH - c.T + 1e-9 || y < c.B)
                break;
            out.lines.push_back(y);
        }
    }
    if (!drawTags)
        return;
    const double py = s.priceFrame.y();
    qsizetype lastShown = -1; // index: the tag list grows while it is walked
    for (int k = 0; k <= lastK; ++k) {
        const double y = height(k);
        if (!finite(y) || y > c.PH || y < c.B)
            break;
        const double v = mn * std::pow(q, k);
        c.tag(out, std::trunc(py + y - 4), 12, v, c.priceText(v));
        KLineAxisTag& t = out.tags.back();
        const KLineAxisTag* shown = lastShown >= 0 ? &out.tags[size_t(lastShown)] : nullptr;
        if (shown && t.frame.y() < shown->frame.y() + shown->frame.height())
            t.hidden = true;
        else
            lastShown = qsizetype(out.tags.size()) - 1;
    }
}

void normalPercentage(const AxisContext& c, KLineAxisLayout& out, bool drawLines, bool drawTags, double S, double Z)
{
    const KLineAxisSpec& s = c.s;
    const double step = s.step.padHeight;
    const double pp = s.step.padPrice;
    if (!(step > 0) || !(pp > 0))
        return; // a base of 0 gives no price step: nothing to mark
    const double base = s.percentageBase;
    const double yc = c.B + Z + (base - S) * (step / pp);
    if (drawLines) {
        for (int i = 0; i < kMaxAxisSteps; ++i) {
            const double up = yc + i * step, down = yc - i * step;
            if (!(up <= c.PH - c.T || down >= c.B))
                break;
            const bool upIn = up >= c.B && up <= c.PH - c.T;
            if (upIn)
                out.lines.push_back(up);
            if (down >= c.B && down <= c.PH - c.T && down != up)
                out.lines.push_back(down);
        }
    }
    if (!drawTags)
        return;
    const double py = s.priceFrame.y();
    auto tagAt = [&](double y, double v) {
        c.tag(out, std::trunc(std::max(y - 6, py + 2)), 12, v, kLinePercentTagText((v - base) / base * 100));
    };
    for (int i = 0; i < kMaxAxisSteps; ++i) {
        const double up = py + yc + i * step, down = py + yc - i * step;
        if (!(up <= c.bandHigh || down >= c.bandLow))
            break;
        if (up >= c.bandLow && up <= c.bandHigh)
            tagAt(up, base + i * pp);
        if (down >= c.bandLow && down <= c.bandHigh && down != up)
            tagAt(down, base - i * pp);
    }
}

// ---- Logarithmic coordinates ----

void logArithmetic(const AxisContext& c, KLineAxisLayout& out)
{
    const KLineAxisSpec& s = c.s;
    const double pp = s.step.padPrice;
    if (!(pp > 0))
        return;
    const double S = std::trunc(s.minValue / pp) * pp;
    // Lines.
    if (!(c.logHeight(S) >= c.PH)) {
        for (int i = 0; i < kMaxAxisSteps; ++i) {
            const double y = c.logHeight(S + i * pp);
            if (std::isnan(y))
                continue; // no logarithm of this value
            if (!(y < c.PH))
                break;
            if (y >= c.B && y <= c.PH - c.T)
                out.lines.push_back(y);
        }
    }
    // Tags, thinned to 8 points.
    const double py = s.priceFrame.y();
    if (py + c.logHeight(S) > c.bandHigh)
        return;
    double previous = -INFINITY;
    for (int i = 0; i < kMaxAxisSteps; ++i) {
        const double v = S + i * pp;
        const double y = py + c.logHeight(v);
        if (std::isnan(y))
            continue;
        if (y > c.bandHigh)
            break;
        if (y >= py + c.B && y - previous >= 8) {
            c.tag(out, std::trunc(std::max(y - 5, py + 2)) + 1, 10, v, c.priceText(v));
            previous = y;
        }
    }
}

void logGeometric(const AxisContext& c, KLineAxisLayout& out, int n)
{
    const KLineAxisSpec& s = c.s;
    const double mn = s.minValue, mx = s.maxValue;
    const bool flat = !(mn < mx);
    const double q = flat ? 1 : std::pow(mx, 1.0 / n) * std::pow(mn, -1.0 / n);
    auto value = [&](int k) { return flat ? mn + 0.001 * k : mn * std::pow(q, k); };
    auto height = [&](int k) { return flat ? c.B + 40.0 * k : (k == 0 ? c.B : c.logHeight(value(k))); };
    const bool advances = flat || (finite(q) && q > 1);
    if (!advances) {
        // A range reaching 0 or below has no logarithmic ratio: only the bottom line.
        out.lines.push_back(c.B);
        return;
    }
    for (int k = 0; k < kMaxAxisSteps; ++k) {
        const double y = height(k);
        if (!(y <= c.PH - c.T))
            break;
        if (y >= c.B)
            out.lines.push_back(y);
    }
    const double py = s.priceFrame.y();
    if (py + height(0) > c.bandHigh)
        return;
    double previous = -INFINITY;
    for (int k = 0; k < kMaxAxisSteps; ++k) {
        const double y = py + height(k);
        if (!(y <= c.bandHigh))
            break;
        const double label = std::trunc(std::max(y - 5, py + 2)) + 1;
        if (label + 10 >= s.priceFrame.bottom())
            break;
        if (y >= py + c.B && y - previous >= 8) {
            const double v = value(k);
            c.tag(out, label, 10, v, c.priceText(v));
            previous = y;
        }
    }
}

void logPercentage(const AxisContext& c, KLineAxisLayout& out, int n)
{
    const KLineAxisSpec& s = c.s;
    const double base = s.percentageBase;
    const double stepValue = (s.maxValue - s.minValue) / n;
    if (!(stepValue > 0))
        return;
    for (int i = 0; i < kMaxAxisSteps; ++i) {
        const double up = c.logHeight(base + i * stepValue), down = c.logHeight(base - i * stepValue);
        if (!(up < c.PH || down >= 0))
            break;
        if (up >= c.B && up <= c.PH - c.T)
            out.lines.push_back(up);
        if (down >= c.B && down <= c.PH - c.T && down != up)
            out.lines.push_back(down);
    }
    const double py = s.priceFrame.y();
    auto text = [&](double v) { return kLinePercentTagText(base == 0 ? 0 : (v - base) / base * 100); };
    double previousUp = -INFINITY, previousDown = INFINITY;
    for (int i = 0; i < kMaxAxisSteps; ++i) {
        const double vu = base + i * stepValue, vd = base - i * stepValue;
        const double up = py + c.logHeight(vu), down = py + c.logHeight(vd);
        if (!(up <= c.bandHigh || down >= c.bandLow))
            break;
        if (up >= c.bandLow && up <= c.bandHigh && up - previousUp >= 8) {
            c.tag(out, std::trunc(up - 4), 10, vu, text(vu));
            previousUp = up;
        }
        if (down >= c.bandLow && down <= c.bandHigh && down != up && previousDown - down >= 10) {
            c.tag(out, std::trunc(down - 4), 10, vd, text(vd));
            previousDown = down;
        }
    }
}

} // namespace

qsizetype KLineAxisLayout::shownTags() const
{
    return std::count_if(tags.begin(), tags.end(), [](const KLineAxisTag& t) { return !t.hidden; });
}

QString kLinePercentTagText(double percent)
{
    if (std::isnan(percent))
        percent = 0;
    else if (std::isinf(percent))
        percent = 100;
    QString text = percentText(percent);
    if (text == u"-0.00%")
        text = QStringLiteral("0.00%");
    return percent > 0 && text != u"0.00%" ? QLatin1Char('+') + text : text;
}

KLineAxisLayout kLineAxisLayout(const KLineAxisSpec& s)
{
    KLineAxisLayout out;
    const AxisContext c(s);
    if (!(c.h > 0) || !finite(s.maxValue) || !finite(s.minValue))
        return out;
    const bool rising = s.minValue < s.maxValue;

    if (s.coordsType == 1) {
        const int n = std::max(1, int(std::trunc(c.h / 40)));
        if (s.scaleTagsType == 0 && rising)
            logArithmetic(c, out);
        else if (s.scaleTagsType == 2 && rising)
            logPercentage(c, out, n);
        else
            logGeometric(c, out, n);
        return out;
    }

    // Normal coordinates: the start value and its offset below the lowest price.
    const double pp = s.step.padPrice;
    double S = s.minValue, Z = 0;
    if (rising) {
        if (pp > 0) {
            S = std::trunc(s.minValue / pp) * pp;
            Z = (S - s.minValue) * c.h / (s.maxValue - s.minValue);
        }
    } else {
        S = s.minValue - double(s.step.pricePadCount) / 2 * pp;
    }
    const bool arithmeticTags = s.scaleTagsType == 0 || !rising;
    const bool arithmeticLines = arithmeticTags || !(s.step.padHeight != 0);
    if (arithmeticLines || arithmeticTags)
        normalArithmetic(c, out, arithmeticLines, arithmeticTags, S, Z);
    if (!arithmeticLines || !arithmeticTags) {
        if (s.scaleTagsType == 1)
            normalGeometric(c, out, !arithmeticLines, !arithmeticTags);
        else
            normalPercentage(c, out, !arithmeticLines, !arithmeticTags, S, Z);
    }
    return out;
}

} // namespace qv
