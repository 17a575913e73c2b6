/*
 * Turns capital-flow figures, which arrive mostly as text, into what the views draw: ring shares
 * and slices, the table of flows, the daily bars with their close line, and hover positions. The
 * functions keep no state between calls; fillFlowTable and dayInflowPlot write their results into
 * the caller's models. Shares from distributionShares are in the form that ringSharesValid checks
 * and ringSlices lays out. dayInflowPlot must run before searchDayIndex, which looks for the bar
 * centres it stored in the days.
 */
#include "market/model/CapitalFlowRules.h"

#include "models/chart/KLineCommon.h"
#include "core/common/TextNumber.h"
#include "proto/capital_flow_finance.pb.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::CapitalFlowRules {

namespace {

QString flowText(const std::string& s)
{
    return QString::fromStdString(s);
}

// The leading decimal number of a text in billionths, exactly (digits past the ninth decimal are
// dropped); nothing when the text does not begin with a number.
std::optional<qint64> exactBillionths(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    qint64 whole = 0, fraction = 0;
    int fractionDigits = 0;
    bool digits = false;
    while (i < n && text[i].isDigit()) {
        whole = std::min<qint64>(whole * 10 + text[i++].digitValue(), qint64(1) << 40);
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit()) {
            if (fractionDigits < 9) {
                fraction = fraction * 10 + text[i].digitValue();
                ++fractionDigits;
            }
            ++i;
            digits = true;
        }
    }
    // A digit on either side of the point is enough, so "5." and ".5" are numbers, while an empty
    // text, "+" and "." are not.
    if (!digits)
        return std::nullopt;
    // Pads the fraction to nine digits. "33.33" has the fraction 33 with two digits, is multiplied
    // by ten seven times to 330000000, and the result is 33330000000.
    while (fractionDigits++ < 9)
        fraction *= 10;
    const qint64 v = whole * 1000000000 + fraction;
    return negative ? -v : v;
}

} // namespace

float flowValue(const QString& text)
{
    return float(qv::textDoubleValue(text));
}

std::optional<QStringList> distributionShares(float retailSell, float retailBuy, float largeSell, float largeBuy)
{
    const double a = retailSell, b = retailBuy, c = largeSell, d = largeBuy;
    const double total = ((a + b) + c) + d;
    // Without any flow there is nothing to divide by, so there are no shares at all rather than
    // four zeros.
    if (total == 0)
        return std::nullopt;
    const QString s1 = QString::asprintf("%.2f", a / total * 100);
    const QString s2 = QString::asprintf("%.2f", b / total * 100);
    const QString s4 = QString::asprintf("%.2f", c / total * 100);
    // Large buys get what the rounded others leave, so that the texts add up to 100. Flows of 1,
    // 1, 1 and 0 give three times 33.33 and a rest of 0.01.
    float rest = 100.0f - flowValue(s1) - flowValue(s2) - flowValue(s4);
    // Rounding can push the other three above 100: flows of 1, 1, 4 and 0 give 16.67, 16.67 and
    // 66.67, together 100.01, and the rest must not become negative.
    if (rest <= 0)
        rest = 0;
    // The large buy share comes third and the large sell share fourth, the reverse of the
    // parameter order.
    return QStringList{s1, s2, QString::asprintf("%.2f", double(rest)), s4};
}

bool ringSharesValid(const QStringList& shares, const QStringList& names)
{
    if (shares.isEmpty() || shares.size() > 4)
        return false;
    qint64 sum = 0;
    for (const QString& s : shares) {
        // No share is below 0, and each is drawn as the sum counts it: a text whose number
        // reads otherwise than its digits ("9.e24", "1e2") is no share.
        const float v = flowValue(s);
        const qint64 exact = exactBillionths(s).value_or(0);
        // Both tests are written as negations so that a NaN, for which every comparison is false,
        // is refused too.
        if (!(v >= 0) || !(std::abs(double(v) - double(exact) / 1e9) < 0.01))
            return false;
        sum += exact;
    }
    // The integer division accepts sums from 100 to just under 101. The 100.01 that rounding can
    // produce passes, while 99.99 gives 99 and fails.
    if (sum < 0 || sum / 1000000000 != 100)
        return false;
    // Names are optional, but if there are some, each share needs one.
    return names.isEmpty() || names.size() >= shares.size();
}

QPointF ringCentre(double w, double h)
{
    return {w / 2, h / 2 - 10};
}

QPointF ringDirection(int d)
{
    // Screen y grows downwards, so the angles run clockwise from the right. Each branch reduces
    // the angle to the first quadrant and sets the signs: 120 becomes 60 and gives about (-0.5,
    // 0.87), 300 also becomes 60 and gives about (0.5, -0.87).
    auto rad = [](double deg) { return deg * std::numbers::pi / 180.0; };
    if (d >= 90 && d < 180) {
        const double a = rad(180 - d);
        return {-std::cos(a), std::sin(a)};
    }
    if (d >= 180 && d < 270) {
        const double a = rad(d % 90);
        return {-std::cos(a), -std::sin(a)};
    }
    if (d >= 270 && d < 360) {
        const double a = rad(360 - d);
        return {std::cos(a), -std::sin(a)};
    }
    // Takes 0 to 89, and also 360, which gives the same direction as 0.
    const double a = rad(d % 90);
    return {std::cos(a), std::sin(a)};
}

QList<RingSlice> ringSlices(const QStringList& shares, double w, double h)
{
    QList<RingSlice> out;
    const QPointF c = ringCentre(w, h);
    double end = 0;
    for (int i = 0; i < shares.size(); ++i) {
        const float p = flowValue(shares[i]);
        if (p == 0)
            continue;
        const double sweep = double(p) / 100.0 * 2 * std::numbers::pi;
        // Slices follow one another from angle 0. Shares of 25 and 50 span 0 to 90 and 90 to 270
        // degrees, so their middles lie at 45 and 180.
        end += sweep;
        RingSlice s;
        // The position refers to the shares as passed in, the wedge counts only drawn slices.
        // Shares 50, 0, 30 and 20 give positions 0, 2, 3 and wedges 0, 1, 2.
        s.position = i;
        s.wedge = int(out.size());
        s.startAngle = end - sweep;
        s.endAngle = end;
        // Whole degrees of the middle direction; a share far beyond the ring (one the owner did
        // not validate) is held within what an int holds.
        const double degrees = (end - sweep / 2) / (std::numbers::pi / 2) * 90;
        // Clamping does not remove a NaN, and converting one to int is undefined, hence the
        // separate test.
        s.degrees = std::isfinite(degrees) ? int(std::clamp(degrees, -1e9, 1e9)) : 0;
        const QPointF u = ringDirection(s.degrees);
        // The leader bends 90 from the centre and then runs 25 sideways, away from the ring.
        s.elbow = c + 90 * u;
        s.lineEnd = QPointF(90 * u.x() > 0 ? s.elbow.x() + 25 : s.elbow.x() - 25, s.elbow.y());
        s.labelRight = s.elbow.x() >= w / 2;
        s.shareLabel = s.labelRight ? QPoint(int(s.elbow.x() + 30), int(s.elbow.y() - 10))
                                    : QPoint(int(s.elbow.x() - 80), int(s.elbow.y() - 10));
        out << s;
    }
    return out;
}

QList<QVFlowInOrOutTypeModel> defaultFlowGroups()
{
    QVFlowInOrOutTypeModel main;
    main.title = QString::fromUtf8(QT_TRID_NOOP("主力"));
    // fillFlowTable finds a group by this key, not by its title, so the titles can change freely.
    main.localKey = QVFlowInOrOutTypeModel::kMainLocalKey;
    main.order1 = QVFlowInOrOutDataModel::flowInOrOutDataModelWithTitle(QString::fromUtf8(QT_TRID_NOOP("特大单")));
    main.order2 = QVFlowInOrOutDataModel::flowInOrOutDataModelWithTitle(QString::fromUtf8(QT_TRID_NOOP("大单")));
    QVFlowInOrOutTypeModel retail;
    retail.title = QString::fromUtf8(QT_TRID_NOOP("散户"));
    retail.localKey = QVFlowInOrOutTypeModel::kRetailLocalKey;
    retail.order1 = QVFlowInOrOutDataModel::flowInOrOutDataModelWithTitle(QString::fromUtf8(QT_TRID_NOOP("中单")));
    retail.order2 = QVFlowInOrOutDataModel::flowInOrOutDataModelWithTitle(QString::fromUtf8(QT_TRID_NOOP("小单")));
    return {main, retail};
}

void fillFlowTable(QList<QVFlowInOrOutTypeModel>& groups, const HqFundDistributionDataVO* data)
{
    // The last group of a key is the one the table fills.
    QVFlowInOrOutTypeModel* main = nullptr;
    // These point into the caller's list, which must not grow or shrink before the last write
    // below. A group that is not found simply adds no lines.
    QVFlowInOrOutTypeModel* retail = nullptr;
    for (QVFlowInOrOutTypeModel& g : groups) {
        if (g.localKey == QVFlowInOrOutTypeModel::kMainLocalKey)
            main = &g;
        else if (g.localKey == QVFlowInOrOutTypeModel::kRetailLocalKey)
            retail = &g;
    }
    struct Line {
        QVFlowInOrOutDataModel* model;
        QString buy, sell;
    };
    // Without data the texts are empty and overwrite those of an earlier fill, so old flows do not
    // stay in the table.
    QList<Line> lines;
    if (main) {
        lines << Line{&main->order1, data ? flowText(data->buyextbig()) : QString(), data ? flowText(data->sellextbig()) : QString()};
        lines << Line{&main->order2, data ? flowText(data->buybig()) : QString(), data ? flowText(data->sellbig()) : QString()};
    }
    if (retail) {
        lines << Line{&retail->order1, data ? flowText(data->buymid()) : QString(), data ? flowText(data->sellmid()) : QString()};
        lines << Line{&retail->order2, data ? flowText(data->buysmall()) : QString(), data ? flowText(data->sellsmall()) : QString()};
    }
    double largest = 0;
    QList<double> nets;
    for (const Line& l : lines) {
        // In double precision: single precision loses units at a billion.
        const double net = qv::textDoubleValue(l.buy) - qv::textDoubleValue(l.sell);
        l.model->flowIn = l.buy;
        l.model->flowOut = l.sell;
        l.model->netInflow = qv::numberText(net);
        nets << net;
        largest = std::max(largest, std::abs(net));
    }
    // A second pass, because the largest net amount is known only after all lines are read. Nets
    // of 300 and -150 give "1.0000" and "-0.5000"; the sign keeps the direction.
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i].model->ratio = largest == 0 ? QStringLiteral("0") : QString::asprintf("%.4f", nets[i] / largest);
}

DayInflowPlot dayInflowPlot(QList<QVDayInflowModel>& days, double w, qint64 marketType, qint64 stockType)
{
    DayInflowPlot p;
    const qsizetype n = days.size();
    // The periods are counted from the end of the list, so the newest day must come last. With 12
    // days the sums start at 7, 2 and 0, and the 20-day sum covers all 12.
    const qsizetype start5 = n >= 5 ? n - 5 : 0, start10 = n >= 10 ? n - 10 : 0, start20 = n >= 20 ? n - 20 : 0;
    auto price = [&](const QString& text) {
        return KLineCommon::floatPriceToString(qv::textDoubleValue(text), marketType, stockType, QString());
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QVDayInflowModel& d = days[i];
        const float v = flowValue(d.flowInCount);
        if (v >= 0)
            p.maxFlowIn = std::max(p.maxFlowIn, v);
        else
            p.maxFlowOut = std::min(p.maxFlowOut, v);
        if (i == 0)
            p.maxPrice = p.minPrice = d.price;
        if (flowValue(d.price) > flowValue(p.maxPrice))
            p.maxPrice = d.price;
        // The extreme is kept as formatted text, so later days are compared with the rounded
        // price.
        p.maxPrice = price(p.maxPrice);
        if (!d.price.isEmpty()) {
            if (flowValue(p.minPrice) > flowValue(d.price))
                p.minPrice = d.price;
            p.minPrice = price(p.minPrice);
        }
        if (i >= start5)
            p.sums[0] += v;
        if (i >= start10)
            p.sums[1] += v;
        if (i >= start20)
            p.sums[2] += v;
        p.sums[3] += v;
    }
    // The highest inflow and the deepest outflow share the bar height. With 300 in and -100 out,
    // the zero line lies three quarters of the way down. The test avoids dividing by zero.
    if (p.maxFlowIn != 0 || p.maxFlowOut != 0) {
        p.scale = kBarHeight / (std::abs(double(p.maxFlowIn)) + std::abs(double(p.maxFlowOut)));
        p.zeroY = kBarTop + std::abs(double(p.maxFlowIn)) * p.scale;
    }
    // After a margin of 10 on each side, the space the bars leave is split evenly into n + 1 gaps,
    // one before each bar and one after the last.
    const double gap = ((w - 20) - kBarWidth * double(n)) / double(n + 1);
    const double maxP = flowValue(p.maxPrice), minP = flowValue(p.minPrice);
    // Equal extremes would mean a division by zero in the close line's height, so the line is left
    // out.
    const bool line = maxP != minP;
    QList<QPointF> segment;
    for (qsizetype i = 0; i < n; ++i) {
        QVDayInflowModel& d = days[i];
        const double v = flowValue(d.flowInCount);
        const double x = 10 + gap + double(i) * (gap + kBarWidth);
        double h = std::abs(v) * p.scale;
        // A very small flow is raised to one pixel to stay visible; a flow of exactly 0 gets no
        // bar.
        if (h < 0.1 && h != 0)
            h = 1;
        DayBar bar;
        bar.outflow = v < 0;
        bar.centerX = x + 2;
        // An inflow bar ends one pixel above the zero line, an outflow bar hangs down from the
        // line itself.
        if (h != 0)
            bar.rect = QRectF(x, v >= 0 ? p.zeroY - h - 1 : p.zeroY, kBarWidth, h);
        // Every day keeps its bar centre, also when the close line is left out.
        d.centerX = x + 2;
        p.bars << bar;
        // A day without a flow text is passed over without ending the segment, so the line joins
        // the days around it.
        if (!line || d.flowInCount.isEmpty())
            continue;
        if (d.price.isEmpty()) {
            // A day without a close ends the segment and gets no point.
            if (!segment.isEmpty())
                p.closeLine << segment;
            segment.clear();
            continue;
        }
        const double close = flowValue(d.price);
        // The lowest close lies at kBarBottom and the highest kBarHeight above it; with extremes
        // of 10 and 20, a close of 15 falls halfway.
        segment << QPointF(x + 2, kBarBottom - kBarHeight * (close - minP) / (maxP - minP));
    }
    // The last segment has no gap after it to close it, so it is added here.
    if (!segment.isEmpty())
        p.closeLine << segment;
    return p;
}

int searchDayIndex(const QList<QVDayInflowModel>& days, double x)
{
    // Relies on the centres written by dayInflowPlot. The distance must be below 2: for a centre
    // at 50, 48.5 hits and 52 does not. The first match wins, and -1 means none.
    for (qsizetype i = 0; i < days.size(); ++i)
        if (std::abs(days[i].centerX - x) < 2)
            return int(i);
    return -1;
}

double hoverDateX(double centerX, double textWidth, double viewWidth)
{
    // The right edge is applied first, so the left margin wins if the text is too wide. With a
    // text of 40 in a view of 300, a centre of 290 gives 250 and a centre of 5 gives 10.
    return std::max(10.0, std::min(centerX - textWidth / 2, viewWidth - 10 - textWidth));
}

} // namespace qv::CapitalFlowRules
