/*
 * Turns a top-10 broker answer into table rows, column texts, bar shapes and a price line. Figures
 * stay the received text until a calculation needs a number. maxNetVolume has to run first over
 * the whole answer, because rowsOf takes its result as the common scale for either table. The
 * functions keep no state, so the others can be called in whatever order suits the window.
 */
#include "quote/model/BrokerTradeEstimateRules.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "proto/ccass.pb.h"

#include <algorithm>

namespace qv::BrokerEstimate {

namespace {

// Tries the integer reading first because it is exact over the whole 64-bit range, while a double
// loses units above 2^53. "1200" gives 1200, "12.7" goes through the double and gives 12, and
// empty or non-numeric text gives 0.
qint64 wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (ok)
        return v;
    // A figure sent with decimals counts by its whole part; one no 64-bit integer holds ("7e99")
    // counts as none.
    const double d = text.trimmed().toDouble(&ok);
    return ok ? qv::integerPartOf(d).value_or(0) : 0;
}

} // namespace

BrokerDealingSubObj brokerObjWithDealing(const BrokerDealing& d)
{
    BrokerDealingSubObj o;
    o.brokerCode = QString::fromStdString(d.brokercode());
    o.brokerName = QString::fromStdString(d.brokername());
    o.netVolume = QString::fromStdString(d.netvolume());
    o.avgPrice = QString::fromStdString(d.avgprice());
    o.volume = QString::fromStdString(d.volume());
    o.volumeRate = QString::fromStdString(d.volumerate());
    o.turnover = QString::fromStdString(d.turnover());
    o.turnoverRate = QString::fromStdString(d.turnoverrate());
    o.isHighlight = d.ishighlight();
    return o;
}

qint64 maxNetVolume(const BrokerDealingTop10Response& answer)
{
    // Starting from 0 means that empty lists, or lists with only negative volumes, give 0, which
    // rowsOf reads as no scale.
    qint64 m = 0;
    for (const BrokerDealing& d : answer.top10buy())
        m = std::max(m, wholeNumber(QString::fromStdString(d.netvolume())));
    for (const BrokerDealing& d : answer.top10sell())
        m = std::max(m, wholeNumber(QString::fromStdString(d.netvolume())));
    return m;
}

QList<BrokerDealingSubObj> rowsOf(const QList<BrokerDealing>& list, qint64 maxVolume)
{
    QList<BrokerDealingSubObj> rows;
    rows.reserve(list.size());
    for (const BrokerDealing& d : list) {
        BrokerDealingSubObj o = brokerObjWithDealing(d);
        // Both sides are cast before dividing, since an integer division would give 0 for every
        // row below the maximum. A volume of 250 against a maximum of 1000 gives 0.25. The
        // fraction is not limited here: a negative volume gives a negative one, which
        // clampProgress turns into 0.
        o.fProgress = maxVolume == 0 ? 0 : double(wholeNumber(o.netVolume)) / double(maxVolume);
        rows << o;
    }
    return rows;
}

QString fourFigures(const QString& number)
{
    // Decimals are dropped before the rounding to four figures, so "12.9" is formatted as 12.
    return KLineCommon::fourSignificantFigures((long double)wholeNumber(number));
}

QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QString riskLine(const QString& lastUpdateTime)
{
    QString time = lastUpdateTime;
    time.replace(u'-', u'/');
    // The three-argument arg() fills all markers in one pass, so a percent sign inside the time
    // text is not taken for a marker.
    return QStringLiteral("%1 %2 %3").arg(QVLocalizedString("风险提示：此为估算数据，仅供参考。更新时间"), time,
                                          QVLocalizedString("单位(股)"));
}

// Direction 0 names the third column for buying; any other value names it for selling. Titles are
// returned as keys, not translated here.
QList<Column> detailColumns(int direction)
{
    return {
        {QStringLiteral("ColID_Num"), QStringLiteral("排名"), 40},
        {QStringLiteral("ColID_Agent"), QStringLiteral("经纪商"), 130},
        {QStringLiteral("ColID_BuyVol"), direction == 0 ? QStringLiteral("净买入量") : QStringLiteral("净卖出量"), 176},
        {QStringLiteral("ColID_AvgPrice"), QStringLiteral("平均价"), 70},
        {QStringLiteral("ColID_Volume"), QStringLiteral("成交股数"), 80},
        {QStringLiteral("ColID_VolPercent"), QStringLiteral("占总量%"), 60},
        {QStringLiteral("ColID_Amount"), QStringLiteral("成交额"), 80},
        {QStringLiteral("ColID_AmountPercent"), QStringLiteral("占总额%"), 60},
    };
}

BarGeometry barGeometry(int styleType, double W, double H, double h, double b)
{
    BarGeometry g;
    if (styleType == 1) {
        // The text box takes 30% of the cell but never less than kMinTextWidth. W = 300 gives a 90
        // wide box and a bar from 94 that is 206 wide; W = 100 gives 56, then a bar from 60 that
        // is 40 wide. Below 60 the bar's width stops at 0 instead of turning negative.
        const double t = std::max(0.3 * W, kMinTextWidth);
        g.text = QRectF(0, (H - h) / 2, t, h);
        g.bar = QRectF(t + kBarGap, (H - b) / 2, std::max(0.0, W - t - kBarGap), b);
    } else {
        // In every other style both boxes are centred on the same middle line, so the number lies
        // over the bar.
        g.text = QRectF(2, (H - h) / 2, std::max(0.0, W - 4), h);
        g.bar = QRectF(0, (H - b) / 2, std::max(0.0, W - kBarGap), b);
    }
    return g;
}

double clampProgress(double p)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // as 0.
    if (!(p > 0))
        return 0;
    return std::min(p, 1.0);
}

PriceLine priceLine(const QVStockModel& quote, qint64 marketType, qint64 stockType, const QString& code)
{
    const float last = float(qv::textDoubleValue(quote.lastPrice()));
    const float change = float(qv::textDoubleValue(quote.highAndLow()));
    const float preClose = float(qv::textDoubleValue(quote.preClosePrice()));
    QString percent = quote.highAndLowLimited();
    QString price = KLineCommon::floatPriceToString(last, marketType, stockType, code);
    QString changeText;
    if (preClose == 0) {
        // Without a previous close there is no change to show; the live price still shows.
        changeText = QStringLiteral("--");
        percent = QStringLiteral("--");
    } else if (change > 0) {
        // Only a rise gets its plus sign added here, on the change and the percent; for a fall
        // both texts are used as they come.
        changeText = QStringLiteral("+") + KLineCommon::floatPriceToString(change, marketType, stockType, code);
        percent = QStringLiteral("+") + percent;
        price += QStringLiteral("↑");
    } else if (change < 0) {
        changeText = KLineCommon::floatPriceToString(change, marketType, stockType, code);
        price += QStringLiteral("↓");
    } else {
        changeText = QStringLiteral("0.000");
    }
    PriceLine line;
    line.price = price + QStringLiteral(" ");
    line.change = QStringLiteral("%1  %2").arg(changeText, percent);
    if (quote.canTrade())
        line.colorName = preClose == 0 ? KLineCommon::colorNameWithPrice(0, 0)
                                       : KLineCommon::colorNameWithPrice(last, preClose);
    return line;
}

} // namespace qv::BrokerEstimate
