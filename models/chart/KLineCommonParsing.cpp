// Chart answers to records: the minutes of one day and of five days with the day's running volume,
// amount and average price, K-line bars of a day or longer, and minute bars with their trading
// day's running high, low, volume and amount. Numbers stay the texts the server sent; what the
// parsers compute is written with the fixed forms the charts expect ("%f", "%.4f", plain
// decimal).
#include "models/chart/KLineCommon.h"

#include "models/chart/ChartRecordAttachments.h"
#include "models/chart/FiveDayTimeChartRecordEntity.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommonText.h"
#include "models/chart/TimeChartOrders.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "proto/chart_data.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

qint64 marketOf(const KLineChartEntity* entity)
{
    return entity && entity->stockModel ? entity->stockModel->marketType() : 0;
}

// A-share volumes count trading units of 100 shares (truncated toward zero).
QString displayVolume(const std::string& volume, qint64 market)
{
    if (market != 1)
        return q(volume);
    return QString::number(qv::textLongLongValue(q(volume)) / 100);
}

float asFloat(const QString& text)
{
    return float(qv::textDoubleValue(text));
}

} // namespace

KLineCommon::TimeRecords KLineCommon::_parseTimeChartTradeData(
    const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO>& list, qint64 marketType, bool isHKIndex,
    const QString& yClose)
{
    TimeRecords result;
    result.reserve(list.size());
    const float ycF = asFloat(yClose);
    const bool serverAvg = !list.empty() && !list.Get(0).avgprice().empty();
    qint64 cumVol = 0;
    double sumPV = 0;
    double sumAmt = 0;
    QString prevPrice = yClose;
    for (const HqMinuteLineDataVO& e : list) {
        const QString v = displayVolume(e.volume(), marketType);
        QString quantity = isHKIndex ? q(e.turnover()) : v;
        qint64 qn = qv::textLongLongValue(quantity);
        if (qn < 0) {
            quantity = QStringLiteral("0");
            qn = 0;
        }
        cumVol += qn;
        const QString price = q(e.price());
        sumPV += double(asFloat(price)) * double(qn);

        auto r = std::make_shared<TimeChartRecordEntity>();
        r->date = minuteStringFromeStr(q(e.klinedatetime()));
        r->price = price;
        r->volume = quantity;
        r->amount = q(e.turnover());
        r->serverAvgPrice = serverAvg;
        if (serverAvg)
            r->avgPrice = q(e.avgprice());
        else
            r->avgPrice = qv::fixedText(cumVol != 0 ? sumPV / double(cumVol) : double(ycF), 6);
        sumAmt += qv::textDoubleValue(r->amount);
        r->high = q(e.high());
        r->low = q(e.low());
        r->sumVol = QString::number(cumVol);
        r->sumAmount = qv::numberText(sumAmt);
        r->sumAvg = qv::numberText(sumPV);
        r->timestamp = q(e.timestamp());
        r->yClose = prevPrice;
        prevPrice = r->price;
        result.append(std::move(r));
    }
    return result;
}

std::optional<KLineCommon::FiveDays> KLineCommon::_parseFiveDayTimeChartTradeData(
    const google::protobuf::RepeatedPtrField<HqFiveDayDataVO>& days, const KLineChartEntity* entity, bool isHKIndex)
{
    if (days.empty() || !entity)
        return std::nullopt;
    const qint64 market = marketOf(entity);
    FiveDays result;
    for (const HqFiveDayDataVO& d : days) {
        auto day = std::make_shared<FiveDayTimeChartRecordEntity>();
        day->yClose = q(d.zsj());
        day->date = q(d.date());
        const bool serverAvg = !d.data().empty() && !d.data(0).avgprice().empty();
        qint64 cumVol = 0;
        double sumPV = 0;
        double sumAmt = 0;
        day->records.reserve(d.data().size());
        for (const HqMinuteLineDataVO& e : d.data()) {
            const QString v = displayVolume(e.volume(), market);
            const QString quantity = isHKIndex ? q(e.turnover()) : v;
            const QString amount = isHKIndex ? QStringLiteral("0") : q(e.turnover());
            const qint64 qn = qv::textLongLongValue(quantity);
            const float p = asFloat(q(e.price()));
            sumPV += double(qn) * double(p);
            cumVol += qn;

            auto r = std::make_shared<TimeChartRecordEntity>();
            r->timestamp = q(e.timestamp());
            r->price = q(e.price());
            // The minute's range, as the time-sharing parser keeps it: the panes' KDJ reads it.
            r->high = q(e.high());
            r->low = q(e.low());
            r->volume = quantity;
            r->amount = amount;
            r->serverAvgPrice = serverAvg;
            if (serverAvg)
                r->avgPrice = q(e.avgprice());
            else
                r->avgPrice = qv::fixedText(cumVol != 0 ? sumPV / double(cumVol) : double(p), 6);
            sumAmt += qv::textDoubleValue(q(e.turnover()));
            r->sumVol = QString::number(cumVol);
            r->sumAmount = qv::numberText(sumAmt);
            r->sumAvg = qv::numberText(sumPV);
            if (!e.timestamp().empty()) {
                // The minute in its market's own clock (New York for a US security).
                const auto parts = marketTimeStruct(r->timestamp, market);
                if (parts)
                    r->date = _twoBitNumString(parts->month) + u'/' + _twoBitNumString(parts->day) + u' ' +
                              _twoBitNumString(parts->hour) + u':' + _twoBitNumString(parts->minute);
            } else {
                QString rest = day->date.size() >= 4 ? day->date.mid(4) : QString();
                if (rest.size() >= 2)
                    rest.insert(2, u'/');
                r->date = rest + u' ' + minuteStringFromeStr(q(e.klinedatetime()));
            }
            day->records.append(std::move(r));
        }
        result.append(std::move(day));
    }
    return result;
}

std::optional<KLineCommon::ChartRecords> KLineCommon::_parseKlineTradeData(
    const google::protobuf::RepeatedPtrField<HqKlineDataVo>& list, const KLineChartEntity* entity, bool isHKIndex)
{
    if (list.empty())
        return std::nullopt;
    const qint64 market = marketOf(entity);
    const qint64 chartType = entity ? entity->entityType : 0;
    const bool serverAvg = !list.Get(0).avgprice().empty();
    QString preMonth;
    QString preYear;
    ChartRecords result;
    result.reserve(list.size());
    for (const HqKlineDataVo& e : list) {
        const QString v = displayVolume(e.volume(), market);
        const QString notCurrent = displayVolume(isHKIndex ? e.turnovernotcurrent() : e.volumenotcurrent(), market);
        auto r = std::make_shared<KLineChartRecordEntity>();
        r->timestamp = q(e.timestamp());
        r->date = q(e.klinedate());
        r->open = q(e.open());
        r->price = q(e.close());
        r->high = q(e.high());
        r->low = q(e.low());
        r->yClose = q(e.preclose());
        r->industryPE = q(e.industrype());
        r->industryPB = q(e.industrypb());
        r->industryPS = q(e.industryps());
        r->volume = isHKIndex ? q(e.turnover()) : v;
        r->amount = q(e.turnover());
        r->serverAvgPrice = serverAvg;
        if (serverAvg) {
            r->avgPrice = q(e.avgprice());
        } else if (isHKIndex) {
            // An index's volume field holds its turnover, so amount over it says nothing: the
            // close stands in.
            r->avgPrice = qv::fixedText(double(asFloat(r->price)), 4);
        } else {
            qint64 quantity = qv::textLongLongValue(r->volume);
            if (market == 1)
                quantity *= 100;
            const double amount = qv::textDoubleValue(r->amount);
            const double avg = quantity != 0 ? amount / double(quantity) : double(asFloat(r->price));
            r->avgPrice = qv::fixedText(avg, 4);
        }
        r->volumeNotCurrent = notCurrent;
        r->turnOverNotCurrent = q(e.turnovernotcurrent());
        r->sepType = _sepTypeWithData(r->date, &preMonth, &preYear, chartType);
        r->floatShare = q(e.floatshare());
        r->lastFourQuarterProfit = q(e.lastfourquarterprofit());
        r->netAsset = q(e.netasset());
        r->totShare = q(e.totshare());
        r->lastFourSales = q(e.lastfoursales());
        result.append(std::move(r));
    }
    return result;
}

std::optional<KLineCommon::ChartRecords> KLineCommon::_parseMinuteKlineDatas(
    const google::protobuf::RepeatedPtrField<HqMinuteDataVo>& list, const KLineChartEntity* entity, bool isHKIndex)
{
    if (list.empty() || !entity)
        return std::nullopt;
    const qint64 market = marketOf(entity);
    const qint64 chartType = entity->entityType;
    QString preHour;
    QString preDay;
    QString preMonth;
    ChartRecords result;
    result.reserve(list.size());
    for (const HqMinuteDataVo& e : list) {
        auto r = std::make_shared<KLineChartRecordEntity>();
        r->timestamp = q(e.timestamp());
        r->open = q(e.open());
        r->price = q(e.close());
        r->high = q(e.high());
        r->low = q(e.low());
        r->yClose = q(e.preclose());
        r->industryPE = q(e.industrype());
        r->industryPB = q(e.industrypb());
        r->industryPS = q(e.industryps());
        const QString v = displayVolume(e.volume(), market);
        r->volume = isHKIndex ? q(e.turnover()) : v;
        r->amount = q(e.turnover());
        // The separator classifier reads "MM-dd HH:mm yyyy" (month-day, hour:minute, year); the
        // bar keeps the "yyyy-MM-dd HH:mm" text the merges compare.
        QString sepText;
        // The bar's time on its market's own clock, as the header and the time-sharing chart show it.
        if (const auto p = marketTimeStruct(r->timestamp, market)) {
            r->date = QString::number(p->year) + u'-' + numbString(p->month) + u'-' + numbString(p->day) + u' ' +
                      numbString(p->hour) + u':' + numbString(p->minute);
            sepText = numbString(p->month) + u'-' + numbString(p->day) + u' ' + numbString(p->hour) + u':' +
                      numbString(p->minute) + u' ' + QString::number(p->year);
        } else {
            r->date = q(e.minutedate());
            sepText = r->date;
        }
        r->sepType = _sepTypeMinuteKlineWithData(sepText, &preHour, &preDay, &preMonth, chartType, market);
        r->floatShare = q(e.floatshare());
        r->totShare = q(e.totshare());
        r->netAsset = q(e.netasset());
        r->lastFourQuarterProfit = q(e.lastfourquarterprofit());
        r->lastFourSales = q(e.lastfoursales());
        result.append(std::move(r));
    }
    _reCalculateForKLineIncreaseData(result, entity);
    return result;
}

namespace {

constexpr double kMarker = 9223372036854775808.0; // 2^63: no high or low yet

struct DayKey {
    qint64 year = 0, month = 0, day = 0;
    bool operator==(const DayKey&) const = default;
};

struct BarTime {
    DayKey key;
    qint64 hour = 0, minute = 0;
};

// The bar's day and time of day on the clock its sessions are given in: UTC+8 for Hong Kong,
// A-shares and Singapore; New York for US securities, Chicago for the futures quoted on Chicago
// time. A US session crosses midnight in UTC+8, so the day's running values there follow the
// exchange's own calendar day (the day the bars' dates show).
struct BarClock {
    bool utc8 = true;
    QTimeZone zone;
};

BarClock barClockFor(qint64 marketType, qint64 stockType)
{
    if (marketType != 2)
        return {};
    return {false, qv::sessionZone(marketType, stockType)};
}

BarTime barTime(const QString& timestamp, const BarClock& clock)
{
    BarTime t;
    if (clock.utc8) {
        if (const auto p = KLineCommon::cTimeStruct(timestamp)) {
            t.key = {p->year, p->month, p->day};
            t.hour = p->hour;
            t.minute = p->minute;
        }
        return t;
    }
    const qint64 ms = qv::textLongLongValue(timestamp);
    if (ms < 1)
        return t;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, clock.zone);
    t.key = {at.date().year(), at.date().month(), at.date().day()};
    t.hour = at.time().hour();
    t.minute = at.time().minute();
    return t;
}

} // namespace

namespace {

// When an over-midnight contract's trading day opens (its first session's start), on its clock.
bool overDayOpen(qint64 market, qint64 stockType, int* sh, int* sm)
{
    *sh = *sm = 0;
    if (!KLineCommon::isTradingTimeOverDay(market, stockType))
        return false;
    if (const auto day = KLineCommon::_tradingTimePeriod(market, stockType, 1, false, false, false);
        day && day->count > 0) {
        *sh = (*day)[0].startHour;
        *sm = (*day)[0].startMinute;
    }
    return true;
}

bool beforeOpen(const BarTime& t, int sh, int sm)
{
    return t.hour < sh || (t.hour == sh && t.minute < sm);
}

} // namespace

bool KLineCommon::isSameTradingDay(const KLineChartRecordEntity& before, const KLineChartRecordEntity& bar,
                                   const KLineChartEntity* entity)
{
    const qint64 market = marketOf(entity);
    const qint64 stockType = entity && entity->stockModel ? entity->stockModel->stockType() : 0;
    const BarClock clock = barClockFor(market, stockType);
    const BarTime a = barTime(before.timestamp, clock);
    const BarTime b = barTime(bar.timestamp, clock);
    int sh = 0, sm = 0;
    if (!overDayOpen(market, stockType, &sh, &sm))
        return a.key == b.key;
    // The evening open starts a day; a bar before it belongs to the day that opened the evening before.
    if (a.key == b.key)
        return beforeOpen(a, sh, sm) == beforeOpen(b, sh, sm);
    return beforeOpen(b, sh, sm);
}

void KLineCommon::_reCalculateForKLineIncreaseData(const ChartRecords& records, const KLineChartEntity* entity,
                                                   qsizetype from)
{
    if (!entity || entity->entityType < 5 || entity->entityType > 10 || records.isEmpty())
        return;
    const qint64 market = marketOf(entity);
    const qint64 stockType = entity->stockModel ? entity->stockModel->stockType() : 0;
    const BarClock clock = barClockFor(market, stockType);
    int sh = 0, sm = 0;
    const bool overDay = overDayOpen(market, stockType, &sh, &sm);

    DayKey key;
    double hi = kMarker;
    double lo = kMarker;
    qint64 cumVol = 0;
    double cumAmt = 0;
    qsizetype start = 0;
    from = qBound<qsizetype>(0, from, records.size());
    // Over-midnight contracts carry their trading day from the evening before, so they always run
    // from the first bar. Every other security's trading day is its calendar day on that clock: the pass
    // continues from the bar before `from` when that bar is of the same day.
    if (!overDay && from > 0) {
        start = from;
        if (const auto* prev = dynamic_cast<const KLineChartRecordEntity*>(records[from - 1].get())) {
            key = barTime(prev->timestamp, clock).key;
            hi = prev->periodHigh.isEmpty() ? kMarker : qv::textDoubleValue(prev->periodHigh);
            lo = prev->periodLow.isEmpty() ? kMarker : qv::textDoubleValue(prev->periodLow);
            cumVol = qv::textLongLongValue(prev->volumeNotCurrent);
            cumAmt = qv::textDoubleValue(prev->turnOverNotCurrent);
        }
    }

    for (qsizetype i = start; i < records.size(); ++i) {
        auto* r = dynamic_cast<KLineChartRecordEntity*>(records[i].get());
        if (!r)
            continue;
        const qint64 quantity = qv::textLongLongValue(r->volume);
        const double amount = qv::textDoubleValue(r->amount);
        const double h = double(asFloat(r->high));
        const double l = double(asFloat(r->low));
        const BarTime t = barTime(r->timestamp, clock);
        if (!(t.key == key)) {
            const bool carriedOver = overDay && beforeOpen(t, sh, sm);
            if (!carriedOver) {
                cumAmt = 0;
                cumVol = 0;
                hi = lo = kMarker;
                key = t.key;
            }
        }
        hi = hi == kMarker ? h : std::max(hi, h);
        lo = lo == kMarker ? l : std::min(lo, l);
        r->periodLow = qv::numberText(lo);
        r->periodHigh = qv::numberText(hi);
        cumVol += quantity;
        cumAmt += amount;
        r->volumeNotCurrent = QString::number(cumVol);
        r->turnOverNotCurrent = qv::fixedText(cumAmt, 6);
    }
}
