/*
 * Builds the captions, values and colour names of the tips box in three parallel arrays of nine,
 * where one index means the same row in each. Prices are read from the record's texts in single
 * precision, formatted for the security's market and type, and coloured against the previous
 * close. Change, percentage and turnover rate are computed here from those numbers.
 */
#include "chart/model/KLineTipsText.h"

#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/KLineCommonText.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"

#include <QtGlobal>

#include <cmath>

namespace qv {

namespace {

float floatOfText(const QString& text)
{
    return float(textDoubleValue(text));
}

bool noTurnoverAmountWhenZero(qint64 market, qint64 type)
{
    // Applies to market 2 with the types listed below; there a turnover amount of 0 is shown as
    // "--", while other amounts are printed as usual.
    if (market != 2)
        return false;
    return type == 0 || CommonTools::isUSOptionTypeStockType(int(market), int(type)) || (type >= 1209 && type <= 4199);
}

} // namespace

KLineTipsTexts kLineTipsTexts(const QVChartRecord& record, const KLineTipsSecurity& security, bool superimposed)
{
    const qint64 m = security.marketType;
    const qint64 s = security.stockType;
    const QString& c = security.stockCode;
    // The opening price and the float share are read through this derived type. For another kind
    // of record the cast gives null, the open counts as 0 and the turnover rate becomes "--".
    const auto* bar = dynamic_cast<const KLineChartRecordEntity*>(&record);

    KLineTipsTexts t;
    t.date = record.date;
    if (superimposed)
        t.name = QStringLiteral("%1[%2]").arg(QVLocalizedString("叠加"), security.name);

    const bool hkIndex = m == 0 && CommonTools::isIndexType(int(s));
    static const char* const captionKeys[9] = {QT_TRID_NOOP("开盘"),   QT_TRID_NOOP("最高"),   QT_TRID_NOOP("最低"),
                                                QT_TRID_NOOP("收盘"),   QT_TRID_NOOP("涨跌额"), QT_TRID_NOOP("涨跌幅"),
                                                QT_TRID_NOOP("成交量"), QT_TRID_NOOP("成交额"), QT_TRID_NOOP("换手率")};
    for (int i = 0; i < 9; ++i)
        t.captions[size_t(i)] = QVLocalizedString(captionKeys[i]);
    t.captions[6] = QVLocalizedString(hkIndex ? "成交额" : "成交量");

    const float open = bar ? floatOfText(bar->open) : 0.0f;
    const float high = floatOfText(record.high);
    const float low = floatOfText(record.low);
    const float close = floatOfText(record.price);
    const float yClose = floatOfText(record.yClose);

    t.values[0] = KLineCommon::floatPriceToString(open, m, s, c);
    t.values[1] = KLineCommon::floatPriceToString(high, m, s, c);
    t.values[2] = KLineCommon::floatPriceToString(low, m, s, c);
    qint64 decimals = 2;
    t.values[3] = KLineCommon::floatPriceToString(close, m, s, c, &decimals);

    // The change is printed with the number of decimals left by formatting the close, so both rows
    // agree in precision.
    const float change = close - yClose;
    t.values[4] = fixedText(change, int(decimals));
    double percent = double(change) / std::abs(double(yClose)) * 100;
    // A previous close of 0 makes the division infinite or NaN, which is shown as 0 percent.
    if (!std::isfinite(percent))
        percent = 0;
    t.values[5] = percentText(percent);

    const qint64 volume = textLongLongValue(record.volume);
    t.values[6] = KLineCommon::volumeFourSignificantFigures(volume);
    if (m == 1)
        t.values[6] += QVLocalizedString("手");

    const float amount = floatOfText(record.amount);
    t.values[7] = amount == 0 && noTurnoverAmountWhenZero(m, s) ? QStringLiteral("--")
                                                                : KLineCommon::amountFourSignificantFigures(amount);

    const QString floatShare = bar ? bar->floatShare : QString();
    const double shares = textDoubleValue(floatShare);
    if (!floatShare.isEmpty() && shares != 0) {
        // For market 1, a volume of 5000 lots and 2000000 shares give 0.25 here and 25 percent
        // after the factor of 100 below.
        double rate = double(volume) / shares * 100;
        if (m == 1)
            rate *= 100; // A-share volumes are in lots of 100
        t.values[8] = percentText(rate);
    } else {
        t.values[8] = QStringLiteral("--");
    }

    const QString plain = QStringLiteral("kTheme_t_main");
    t.colorNames.fill(plain);
    // The fill has to come first, because these rows overwrite it. Change and percentage reuse the
    // colour of the close, since they compare the same two prices.
    t.colorNames[0] = KLineCommon::colorNameWithPrice(open, yClose);
    t.colorNames[1] = KLineCommon::colorNameWithPrice(high, yClose);
    t.colorNames[2] = KLineCommon::colorNameWithPrice(low, yClose);
    t.colorNames[3] = KLineCommon::colorNameWithPrice(close, yClose);
    t.colorNames[4] = t.colorNames[3];
    t.colorNames[5] = t.colorNames[3];
    return t;
}

} // namespace qv
