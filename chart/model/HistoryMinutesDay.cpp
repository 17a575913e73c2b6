/*
 * Builds placeholder minute records for a market's trading day and translates market types,
 * weekdays and closing prices into the codes and texts that go with a day. The functions share no
 * state and can be called in any order.
 */
#include "chart/model/HistoryMinutesDay.h"

#include "models/chart/TimeChartRecordEntity.h"
#include "core/common/CommonTools.h"

#include <cmath>

namespace qv {

namespace {

// Minutes from..to inclusive, as minutes of the day.
void addMinutes(KLineCommon::TimeRecords& out, const QString& price, int from, int to)
{
    for (int t = from; t <= to; ++t) {
        auto r = std::make_shared<TimeChartRecordEntity>();
        r->price = price;
        r->amount = QStringLiteral("0");
        r->volume = QStringLiteral("0");
        r->avgPrice = QStringLiteral("0");
        // Both parts are zero-padded, so minute 571 becomes 09:31.
        r->date = QStringLiteral("%1:%2").arg(t / 60, 2, 10, QLatin1Char('0')).arg(t % 60, 2, 10, QLatin1Char('0'));
        out << r;
    }
}

constexpr int at(int h, int m) { return h * 60 + m; }

} // namespace

KLineCommon::TimeRecords placeholderMinutes(qint64 marketType, const QString& preClose)
{
    // Both ends of a span count, giving 151 + 180 = 331 minutes for market 0, 121 + 120 = 241 for
    // market 1 and 391 for market 2. Afternoons start at 13:01, so the lunch break adds no slot.
    // Other markets get an empty list.
    KLineCommon::TimeRecords out;
    switch (marketType) {
    case 0:
        addMinutes(out, preClose, at(9, 30), at(12, 0));
        addMinutes(out, preClose, at(13, 1), at(16, 0));
        break;
    case 1:
        addMinutes(out, preClose, at(9, 30), at(11, 30));
        addMinutes(out, preClose, at(13, 1), at(15, 0));
        break;
    case 2: addMinutes(out, preClose, at(9, 30), at(16, 0)); break;
    default: break;
    }
    return out;
}

const char* weekdayKey(int weekday)
{
    switch (weekday) {
    case 1: return "星期一";
    case 2: return "星期二";
    case 3: return "星期三";
    case 4: return "星期四";
    case 5: return "星期五";
    case 6: return "星期六";
    case 7:
    case 0: return "星期日";
    default: return "";
    }
}

qint64 historyTradeType(qint64 marketType, qint64 stockType)
{
    // Tested first, so a futures type gives 3 in whichever market it trades.
    if (CommonTools::isFuturesType(int(stockType)))
        return 3;
    return marketType == 0 ? 0 : marketType == 1 ? 1 : 2;
}

QString historyExchangeType(qint64 marketType, const QString& code)
{
    if (marketType == 0)
        return QStringLiteral("K");
    if (marketType != 1)
        return QStringLiteral("P");
    return CommonTools::judgeHSStockExchangeType(code) == u"SSE" ? QStringLiteral("t") : QStringLiteral("v");
}

QString dayChangePercentText(double close, double preClose)
{
    // Dividing by the absolute value keeps the sign right for a negative previous close: from -10
    // to -8 is +20.00%. A previous close of 0 gives 0.00% instead of a division by zero.
    const double p = preClose == 0 ? 0 : (close - preClose) / std::abs(preClose) * 100;
    return (p > 0 ? QStringLiteral("+") : QString()) + QString::asprintf("%.2f%%", p);
}

} // namespace qv
