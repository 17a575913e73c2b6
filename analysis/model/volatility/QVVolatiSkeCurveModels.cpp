/*
 * Builds the option points of the skew charts and chooses which of them each curve shows. Points
 * enter a curve's dataArray through pointOf; filtrateDrawData then derives drawArr and modelInfo
 * from it without changing that list, so it can run again whenever the tab, the axis or the last
 * price changes. The points are shared, not copied, and their pointX is rewritten on each run.
 */
#include "analysis/model/volatility/QVVolatiSkeCurveModels.h"

#include "core/common/TextNumber.h"

#include <QDate>

#include <algorithm>

namespace QVVolatiSkeCurves {

QList<QColor> seriesColors()
{
    return {QColor(QStringLiteral("#F5A623")), QColor(QStringLiteral("#4781FF")), QColor(QStringLiteral("#FD55C5")),
            QColor(QStringLiteral("#38C2C3")), QColor(QStringLiteral("#81CE6D")), QColor(QStringLiteral("#8165FF"))};
}

// The round trip through float drops digits beyond single precision, so texts that differ only
// there compare equal in the filter, the sort and the chart's scales.
double floatValue(const QString& text)
{
    return double(float(qv::textDoubleValue(text)));
}

QString priceText(const QString& text)
{
    return QString::asprintf("%.2f", floatValue(text));
}

QString requestDateOf(const QString& shownDate)
{
    // The expiry list names its days "yyyy-MM-dd" as the chain answers them; "yyyy/MM/dd" is
    // read as well. Either is asked for as "yyyy-MM-dd".
    QDate d = QDate::fromString(shownDate, QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid())
        d = QDate::fromString(shownDate, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// pointX stays empty here and is set by filtrateDrawData. Any option type other than "C" counts as
// a put.
QVOptVolatiSkeVoPtr pointOf(const QString& strikePrice, const QString& impliedVix, const QString& optionType,
                            const QString& delta)
{
    if (impliedVix.isEmpty())
        return nullptr;
    QVOptVolatiSkeVoPtr vo = QVOptVolatiSkeVo::valatiSkeVoWithPrice(priceText(strikePrice), impliedVix);
    vo->delta = delta;
    vo->isCall = optionType == QLatin1String("C");
    return vo;
}

void filtrateDrawData(const QList<QVOptVolatiSkeModelPtr>& curves, unsigned skeType, unsigned coordType,
                      const QString& lastPrice)
{
    // Type 0 mixes calls and puts and stays on the strike axis even when coordType is 1.
    const bool deltaAxis = skeType != 0 && coordType == 1;
    const double last = floatValue(lastPrice);
    for (const QVOptVolatiSkeModelPtr& curve : curves) {
        if (!curve)
            continue;
        curve->drawArr.clear();
        curve->modelInfo.clear();
        curve->pointArray.clear();
        for (const QVOptVolatiSkeVoPtr& vo : std::as_const(curve->dataArray)) {
            if (!vo)
                continue;
            vo->pointX = deltaAxis ? vo->delta : vo->strikePrice;
            if (vo->pointX.isEmpty())
                continue;
            bool keep = true;
            switch (skeType) {
            case 0: {
                const double strike = floatValue(vo->strikePrice);
                // With a last price of 100, a call at 105 and a put at 95 are kept; a strike of
                // exactly 100 is dropped for both.
                keep = vo->isCall ? strike > last : strike < last;
                break;
            }
            case 1:
                keep = vo->isCall;
                break;
            case 2:
                keep = !vo->isCall;
                break;
            default:
                break;
            }
            if (!keep)
                continue;
            // When two kept points share a pointX, modelInfo holds the later one while drawArr
            // holds both.
            curve->modelInfo.insert(vo->pointX, vo);
            curve->drawArr.append(vo);
        }
        // The descending order matches the reversed delta axis, so drawArr runs from left to right
        // on either axis. Points with equal x stay in server order.
        std::stable_sort(curve->drawArr.begin(), curve->drawArr.end(),
                         [deltaAxis](const QVOptVolatiSkeVoPtr& a, const QVOptVolatiSkeVoPtr& b) {
                             const double x = floatValue(a->pointX), y = floatValue(b->pointX);
                             return deltaAxis ? x > y : x < y;
                         });
    }
}

} // namespace QVVolatiSkeCurves
