#pragma once

// The data of the skew charts: one option point of an expiry (QVOptVolatiSkeVo) and one curve
// (QVOptVolatiSkeModel). The skew and skew comparison panes fill them from their answers and
// choose the points each curve shows (QVVolatiSkeCurves::filtrateDrawData); the skew chart
// reads them and writes the points' places and the point under its crosshair. Widget-free.

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

class QVOptVolatiSkeVo {
public:
    bool isCall = false;
    QString strikePrice; // "%.2f" of the server's strike read at single precision
    QString impliedVix;  // percent, as the server sent it
    QString delta;       // as the server sent it (negative for puts)
    QString pointX;      // the x value the chart places the point under: strikePrice or delta

    static std::shared_ptr<QVOptVolatiSkeVo> valatiSkeVoWithPrice(const QString& price, const QString& rate)
    {
        auto vo = std::make_shared<QVOptVolatiSkeVo>();
        vo->strikePrice = price;
        vo->impliedVix = rate;
        return vo;
    }
};
using QVOptVolatiSkeVoPtr = std::shared_ptr<QVOptVolatiSkeVo>;

class QVOptVolatiSkeModel {
public:
    bool isGray = false;    // hidden through the comparison pane's legend
    QString expireDate;     // the answer's expiry, or the comparison pane's day label
    QColor showColor;
    QList<QVOptVolatiSkeVoPtr> dataArray; // every usable point of the last answer, in server order
    QList<QVOptVolatiSkeVoPtr> drawArr;   // the points shown under the current tab and axis
    QHash<QString, QVOptVolatiSkeVoPtr> modelInfo; // pointX -> point, for the points of drawArr
    QList<QPointF> pointArray;            // the chart's places of drawArr, from the bottom-left corner
    QVOptVolatiSkeVoPtr currentVo;        // the point under the chart's crosshair
};
using QVOptVolatiSkeModelPtr = std::shared_ptr<QVOptVolatiSkeModel>;

namespace QVVolatiSkeCurves {

// The series colours of the volatility charts, by position.
QList<QColor> seriesColors();
// A text read as the single-precision number the skew code compares with.
double floatValue(const QString& text);
// "%.2f" of a number read at single precision.
QString priceText(const QString& text);

// An expiry as the panes show it ("yyyy-MM-dd" as the chain names it, or "yyyy/MM/dd") as the
// requests carry it ("yyyy-MM-dd"); empty when it does not read as such a date.
QString requestDateOf(const QString& shownDate);

// One option of an answer (tilt volatility or comparison entry) as a point; none when its
// implied volatility is empty.
QVOptVolatiSkeVoPtr pointOf(const QString& strikePrice, const QString& impliedVix, const QString& optionType,
                            const QString& delta);

// The drawing data of every curve for an option type (0 out-of-the-money calls above the last
// price and puts below it, 1 calls, 2 puts, other all) and an axis (0 strike, 1 delta; the delta
// axis only off type 0): drawArr and modelInfo rebuilt, pointArray cleared, drawArr sorted by
// pointX (descending on the delta axis).
void filtrateDrawData(const QList<QVOptVolatiSkeModelPtr>& curves, unsigned skeType, unsigned coordType,
                      const QString& lastPrice);

} // namespace QVVolatiSkeCurves
