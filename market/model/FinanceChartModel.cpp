/*
 * Turns report periods into the numbers a chart and its tip are drawn from. scaleOf comes first:
 * its Scale goes to leftLabels, rightLabels, bars and lines, which agree only when all of them get
 * the Scale of the same type and periods. Horizontal positions come from pitch and slotX, shared
 * by bars, lines and hitSlot; vertically, five steps fill the plot from y 25 to h - 25. The tip
 * functions stand apart and read a Period's texts directly.
 */
#include "market/model/FinanceChartModel.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <cmath>

namespace qv::FinanceChartModel {

namespace {

// The quotient rounded up (toward zero, plus one for a remainder).
qint64 roundedUpFifth(qint64 v)
{
    // A remainder adds one, so five steps reach any positive v: 17 gives 4, and 5 x 4 = 20 covers
    // it. A negative v with a remainder also moves up: -7 gives -1 + 1 = 0.
    return v / 5 + (v % 5 != 0 ? 1 : 0);
}

float fValue(const QString& text)
{
    return float(qv::textDoubleValue(text));
}

} // namespace

qint64 wholeValue(const QString& text)
{
    return qv::textLongLongValue(text);
}

Scale scaleOf(int financeType, const QList<Period>& periods)
{
    Scale s;
    if (periods.isEmpty())
        return s;
    s.maxNum = LLONG_MIN;
    s.minNum = LLONG_MAX;
    s.scaleLineNum = LLONG_MIN;
    auto take = [&](qint64 v) {
        s.maxNum = std::max(s.maxNum, v);
        s.minNum = std::min(s.minNum, v);
    };
    for (const Period& p : periods) {
        take(wholeValue(p.v1));
        take(wholeValue(p.v2));
        // Cash flow draws v3 against the same left axis as v1 and v2, so it has to widen the
        // range; the balance sheet's v3 has its own right axis and is scaled apart.
        if (financeType == CashFlow)
            take(wholeValue(p.v3));
        // The ratio is held as a whole number of 1/100000: 0.5 becomes 50000, its step 10000, and
        // rightLabels prints 0.00% to 50.00%.
        if (financeType == Balance)
            s.scaleLineNum = std::max(s.scaleLineNum, qint64(std::trunc(fValue(p.v3) * 100000.0f)));
    }
    // With a negative value the axis starts at minNum, otherwise at 0 even if the smallest value
    // lies well above it. Values from -5 to 12 give range 17 and step 4, so the axis ends at -5 +
    // 20 = 15.
    const qint64 range = s.negative() ? s.maxNum - s.minNum : s.maxNum;
    const qint64 step = roundedUpFifth(range);
    if (financeType == CashFlow) {
        s.scaleLineNum = step;
    } else {
        s.scaleNum = step;
        if (financeType == Balance)
            s.scaleLineNum = roundedUpFifth(s.scaleLineNum);
        else
            s.scaleLineNum = 0;
    }
    return s;
}

qint64 leftStep(int financeType, const Scale& s)
{
    return financeType == CashFlow ? s.scaleLineNum : s.scaleNum;
}

QStringList leftLabels(int financeType, const Scale& s, const QList<Period>& periods)
{
    QStringList out;
    if (periods.isEmpty())
        return out;
    const qint64 step = leftStep(financeType, s);
    for (int k = 0; k <= 5; ++k) {
        // Counting starts at minNum when there are negatives, so zero need not be among the
        // labels: minNum -5 and step 4 give -5, -1, 3, 7, 11, 15.
        const qint64 v = s.negative() ? s.minNum + k * step : k * step;
        out << (v == 0 ? QStringLiteral("0") : KLineCommon::fourSignificantFigures(v));
    }
    return out;
}

QStringList rightLabels(int financeType, const Scale& s, const QList<Period>& periods)
{
    QStringList out;
    if (periods.isEmpty() || financeType != Balance || s.scaleLineNum <= 0)
        return out;
    for (int k = 0; k <= 5; ++k)
        out << QString::asprintf("%.2f%%", double(s.scaleLineNum * k) / 1000.0);
    return out;
}

double pitch(double w)
{
    // Five groups of 24 (120 in all) and four gaps share the width between margins of 74 and 62.
    // At w = 456 the pitch is 74; the last group starts at 370 and ends at 394, which is w - 62.
    return 24 + (w - 74 - 62 - 120) / 4;
}

double slotX(int index, double w)
{
    return 74 + index * pitch(w);
}

QList<Bar> bars(int financeType, const QList<Period>& periods, const Scale& s, double w, double h)
{
    QList<Bar> out;
    if (financeType == CashFlow)
        return out;
    const double hc = h - 50;
    const bool negative = s.minNum < 0;
    if (negative && s.scaleNum == 0)
        return out; // every value the same negative number: nothing to stand on
    const double unit = s.scaleNum > 0 ? 1.0 / (5.0 * double(s.scaleNum)) : 0;
    // The zero line is raised by the depth of the lowest value, whose bar then ends at y 25. With
    // h = 250, minNum -5 and step 4, unit is 1/20 and zero is 25 + 50 = 75; a value of 12 rises
    // 120 to y 195.
    const double zero = negative ? 25 + double(-s.minNum) * unit * hc : 25;
    for (int i = 0; i < periods.size(); ++i) {
        const double x = slotX(i, w);
        const qint64 values[2] = {wholeValue(periods[i].v1), wholeValue(periods[i].v2)};
        for (int b = 0; b < 2; ++b) {
            const qint64 v = values[b];
            // Bars under 2 points are drawn 1 high, so a value of 0 still leaves a mark on the
            // zero line.
            double bh = std::floor(double(v < 0 ? -v : v) * unit * hc);
            if (bh < 2)
                bh = 1;
            const double bx = x + (b == 0 ? 0 : 16);
            out << Bar{v >= 0 || !negative ? QRectF(bx, zero, 8, bh) : QRectF(bx, zero - bh, 8, bh), b};
        }
    }
    return out;
}

QList<Line> lines(int financeType, const QList<Period>& periods, const Scale& s, double w, double h)
{
    QList<Line> out;
    const double hc = h - 50;
    if (financeType == Balance) {
        Line ratio{kViolet, {}};
        for (int i = 0; i < periods.size(); ++i) {
            const double r = double(fValue(periods[i].v3) * 100000.0f);
            const double t = s.scaleLineNum > 0 ? r / (5.0 * double(s.scaleLineNum)) * hc : 0;
            // The 12 centres the point on the 24-wide pair of bars; a ratio of 0 or less sits at y
            // 26, just above the base.
            ratio.points << QPointF(slotX(i, w) + 12, t > 0 ? 25 + t : 26);
        }
        out << ratio;
    } else if (financeType == CashFlow) {
        if (s.scaleLineNum == 0)
            return out; // no step: no line points
        const double unit = 1.0 / (5.0 * double(s.scaleLineNum));
        const double zero = 25 + double(-s.minNum) * unit * hc;
        auto yOf = [&](double v) {
            if (s.minNum > 0) {
                const double t = v * unit * hc;
                return t > 0 ? 25 + t : 26.0;
            }
            double d = std::abs(v) * unit * hc;
            if (!(d > 0))
                d = 1;
            return v >= 0 ? zero + d : zero - d;
        };
        Line operating{kBlue, {}}, investment{kOrange, {}}, financing{kViolet, {}};
        for (int i = 0; i < periods.size(); ++i) {
            const double x = slotX(i, w) + 12;
            operating.points << QPointF(x, yOf(fValue(periods[i].v1)));
            investment.points << QPointF(x, yOf(fValue(periods[i].v2)));
            financing.points << QPointF(x, yOf(fValue(periods[i].v3)));
        }
        out << operating << investment << financing;
    }
    return out;
}

QString periodLabel(const Period& p)
{
    return p.date.left(7);
}

int hitSlot(const QPointF& p, double w, double h, int count)
{
    if (!(p.y() > 25 && p.x() > 10 && p.x() < w - 10 && p.y() < h - 25) || count <= 0)
        return -1;
    const double pt = pitch(w);
    for (int i = 0; i < count; ++i) {
        const double x = slotX(i, w);
        // A slot reaches from its bars to the start of the next slot, gap included. Both ends are
        // excluded, so a point exactly on a boundary hits no slot.
        if (x < p.x() && p.x() < x + pt)
            return i;
    }
    return -1;
}

QSizeF tipSize(int financeType, qint64 marketType, bool english)
{
    switch (financeType) {
    case Income: return english ? QSizeF(192, 77) : QSizeF(172, 77);
    case Balance: return QSizeF(172, 99);
    default: return marketType == 2 ? QSizeF(172, 122) : QSizeF(172, 99);
    }
}

bool tipOpensLeft(int index)
{
    return index >= 3;
}

QString reportKindText(const QString& type)
{
    if (type == u"F")
        return QVLocalizedString("年报");
    if (type == u"I")
        return QVLocalizedString("中报");
    if (type == u"Q1")
        return QVLocalizedString("第一季度报");
    if (type == u"Q2")
        return QVLocalizedString("第二季度报");
    if (type == u"Q3")
        return QVLocalizedString("第三季度报");
    if (type == u"Q4")
        return QVLocalizedString("第四季度报");
    return QString();
}

QString unitText(const QString& currency)
{
    if (currency == u"RMB" || currency == u"CNY")
        return QVLocalizedString("人民币");
    if (currency == u"USD")
        return QVLocalizedString("美元");
    // Any other code, an empty one included, reads as Hong Kong dollars.
    return QVLocalizedString("港币");
}

QString fillFormat(QString format, const QStringList& args)
{
    qsizetype from = 0;
    for (const QString& a : args) {
        const qsizetype at = format.indexOf(QStringLiteral("%@"), from);
        if (at < 0)
            break;
        format.replace(at, 2, a);
        // The search resumes behind the inserted text, so a "%@" inside an argument stays as text.
        // Surplus arguments are ignored, and places without an argument keep their "%@".
        from = at + a.size();
    }
    return format;
}

QString tipTitle(const Period& p)
{
    return fillFormat(QVLocalizedString("%@年%@"), {p.date.left(4), reportKindText(p.type)});
}

QList<TipRow> tipRows(int financeType, const Period& p)
{
    auto money = [](const QString& t) { return KLineCommon::changeValuePattern(double(wholeValue(t)), 2); };
    switch (financeType) {
    case Income:
        return {{QVLocalizedString("营业收入"), kBlue, money(p.v1)}, {QVLocalizedString("归属股东利润"), kYellow, money(p.v2)}};
    case Balance:
        return {{QVLocalizedString("总资产"), kBlue, money(p.v1)},
                {QVLocalizedString("总负债"), kYellow, money(p.v2)},
                {QVLocalizedString("资产负债率"), kViolet, QString::asprintf("%.2f%%", qv::textDoubleValue(p.v3) * 100)}};
    case CashFlow:
        return {{QVLocalizedString("经营净流量"), kBlue, money(p.v1)},
                {QVLocalizedString("投资净流量"), kOrange, money(p.v2)},
                {QVLocalizedString("筹资净流量"), kViolet, money(p.v3)}};
    default:
        return {};
    }
}

} // namespace qv::FinanceChartModel
