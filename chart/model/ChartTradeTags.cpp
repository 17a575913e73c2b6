/*
 * Decides when a chart asks for the user's orders and trades, and shapes what the tag pop-up
 * needs. A pass enters through reqEntrustAndTradeData, which runs the guards and the interval test
 * and then takes one request path by chart type; each path stamps m_lastReqTime before it calls
 * its port hook. dateRangeReceived stores the traded range that bounds K-line paging, so passes
 * before that answer reach back less far. The static helpers for the pop-up keep no state here.
 */
#include "chart/model/ChartTradeTags.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/trade/QVTradeServices.h"

#include <QJsonObject>
#include <QTimeZone>

namespace qv {

namespace {

// Takes the text by value, so the caller's record keeps its dashes. Dates with four-digit years
// and padded months and days come out as eight digits, which sort as text in calendar order.
QString compactDay(QString date)
{
    date.remove(u'-');
    return date;
}

// An entry of the cut-off configuration as two digits; empty when it is not usable text.
QString cutOffPart(const QJsonObject& config, QLatin1String key)
{
    const QJsonValue v = config.value(key);
    if (!v.isString() || v.toString().isEmpty())
        return {};
    const QString t = v.toString();
    // The cut-off is compared as text later, so 9 must become 09: unpadded, 9:00 would sort after
    // 10:00.
    return t.size() < 2 ? QStringLiteral("0") + t : t;
}

} // namespace

bool ChartTradeTagFlow::dealDataShown() const
{
    return shouShowDealData ? shouShowDealData() : tradeAccountShowsData(stock);
}

bool ChartTradeTagFlow::tradeAccountShowsData(const QVStockItem& stock)
{
    const auto& gate = TradeServices::current().currentDealStateAllowShowData;
    return gate && gate(int(tradeTypeFor(stock)));
}

bool ChartTradeTagFlow::shouldDrawEntrustOrTradeTag(int kind) const
{
    if (!supportTradeTag || chartType > 4 || chartType < 0 || !dealDataShown() || (kind != 0 && kind != 1))
        return false;
    if (tagPreference)
        return tagPreference(kind);
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(
        kind == 1 ? QStringLiteral("QVStockKTradeInfoTagsSwitch") : QStringLiteral("QVStockTimeEntrustTagsSwitch"));
    return v.isValid() ? v.toBool() : true;
}

QDateTime ChartTradeTagFlow::now() const { return clock ? clock() : QDateTime::currentDateTimeUtc(); }

bool ChartTradeTagFlow::withinInterval() const
{
    // No request yet, or resetRequestTime was called: the next pass must go at once.
    if (!m_lastReqTime.isValid())
        return false;
    qint64 seconds = 3;
    if (interval) {
        seconds = interval();
    } else {
        seconds = textLongLongValue(QVClientConfig::shareClientConfig().holdingsRefreshInterval());
    }
    // Values of 3 or less, zero and negatives included, all mean 3 seconds; 4 and up are kept. At
    // 3 seconds, a repeat after 2999 ms is held back and one after 3000 ms goes.
    if (seconds < 4)
        seconds = 3;
    return m_lastReqTime.msecsTo(now()) < seconds * 1000;
}

void ChartTradeTagFlow::reqEntrustAndTradeData(bool force, const KLineChartEntity& entity)
{
    if (!supportTradeTag || !CommonTools::isSupportTrade(int(stock.stockType())))
        return;
    if (!factoryRules && !dealDataShown())
        return;
    // The five-day entity keeps its minutes by day.
    const bool empty = chartType == 1 ? entity.fiveDayRecords.isEmpty() : entity.records.isEmpty();
    if (!KLineCommon::isStockSupportTradeTagToChart(stock) || empty)
        return;
    // Tested once per pass, not per page: each K-line page stamps the time, so a test inside the
    // loop would stop an unforced pass at its second page.
    if (!force && withinInterval())
        return;
    if (chartType == 0) {
        reqTimeEntrustTradeData(entity);
        return;
    }
    if (chartType == 1) {
        reqFiveTimeTradeData(entity);
        return;
    }
    // A klineLimit of zero would leave i unchanged, and the loop below would never end.
    if (chartType < 2 || chartType > 4 || klineLimit <= 0)
        return;
    const bool rangeKnown = !m_minTradeDate.isEmpty() && !m_maxTradeDate.isEmpty();
    qsizetype i = entity.records.size() - 1;
    qint64 n = 0;
    // Pages are anchored on their newest bar. With 1200 bars and a limit of 500 the anchors are
    // indexes 1199, 699 and 199; the oldest page would start at -300 and is held at 0.
    while (i >= 0) {
        const QString end = compactDay(entity.records[i]->date);
        if (end.size() != 8)
            return;
        n += klineLimit;
        // n already includes the page about to go. Without a range, a limit of 500 lets pages
        // through at 500 and 1000 and stops at 1500.
        if (n >= 1001 && !rangeKnown)
            return;
        const QString start = compactDay(entity.records[qMax<qsizetype>(i - klineLimit + 1, 0)]->date);
        if (rangeKnown && (end < m_minTradeDate || start > m_maxTradeDate))
            return;
        reqKTradeData(end, QStringLiteral("0"));
        i -= klineLimit;
    }
}

void ChartTradeTagFlow::reqTimeEntrustTradeData(const KLineChartEntity& entity)
{
    if (!supportTradeTag || !dealDataShown() || entity.records.isEmpty() || chartType != 0)
        return;
    if (CommonTools::isIndexType(int(stock.stockType())))
        return;
    if (factoryRules && !CommonTools::isSupportTrade(int(stock.stockType())))
        return;
    // The day comes from the first bar's own timestamp, not from the clock, so the orders asked
    // for belong to the day on the chart.
    const QString stamp = KLineCommon::timestampSwitchTime(entity.records.first()->timestamp);
    const QString date = compactDay(stamp.section(u' ', 0, 0));
    if (date.isEmpty())
        return;
    // Stamped even when the hook is unset, so the interval runs from the attempt.
    m_lastReqTime = now();
    if (port.reqTimeEntrustData)
        port.reqTimeEntrustData(stock.securityCode(), stock.marketType(), date);
}

void ChartTradeTagFlow::reqFiveTimeTradeData(const KLineChartEntity& entity)
{
    if (chartType != 1 || entity.fiveDayRecords.isEmpty())
        return;
    const auto& first = entity.fiveDayRecords.first();
    const auto& last = entity.fiveDayRecords.last();
    if (!first || !last)
        return;
    const QString start = compactDay(first->date);
    const QString end = compactDay(last->date);
    if (start.size() != 8 || end.size() != 8)
        return;
    m_lastReqTime = now();
    if (port.reqFiveTimeTradeData)
        port.reqFiveTimeTradeData(stock.securityCode(), stock.marketType(), start, end);
}

void ChartTradeTagFlow::reqKTradeData(const QString& start, const QString& direction)
{
    if (!supportTradeTag || !dealDataShown())
        return;
    if (!factoryRules && !KLineCommon::isStockSupportTradeTagToChart(stock))
        return;
    m_lastReqTime = now();
    if (port.reqKTradeData)
        port.reqKTradeData(stock.securityCode(), stock.marketType(), start, direction, chartType, klineLimit);
}

void ChartTradeTagFlow::reqKTradeDateRange()
{
    if (!KLineCommon::isStockSupportTradeTagToChart(stock) || chartType < 2 || chartType > 4)
        return;
    if (port.reqKTradeDateRange)
        port.reqKTradeDateRange(stock.securityCode(), stock.marketType(), chartType);
}

// Dashes are removed so that the stored bounds compare with the bar days in the paging loop. If
// either text is empty the range counts as unknown, and the page limit applies again.
bool ChartTradeTagFlow::dateRangeReceived(const QString& minDate, const QString& maxDate)
{
    m_minTradeDate = compactDay(minDate);
    m_maxTradeDate = compactDay(maxDate);
    return !factoryRules;
}

qint64 ChartTradeTagFlow::tradeTypeFor(const QVStockItem& stock)
{
    if (CommonTools::isFuturesType(int(stock.stockType())))
        return 3;
    switch (stock.marketType()) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    default: return 4;
    }
}

QString ChartTradeTagFlow::exchangeTypeFor(const QVStockItem& stock)
{
    if (stock.marketType() == 0)
        return QStringLiteral("K");
    if (stock.marketType() == 1)
        return CommonTools::judgeHSStockExchangeType(stock.securityCode()) == u"SSE" ? QStringLiteral("t")
                                                                                     : QStringLiteral("v");
    return QStringLiteral("P");
}

// The result carries the exchange's wall-clock reading but not its zone, so it is fit for reading
// date, hour and minute, not for arithmetic against real instants.
QDateTime ChartTradeTagFlow::serverUsNow(const QVStockItem& stock)
{
    const QTimeZone zone = CommonTools::isMidUSTime(int(stock.stockType())) ? QVTimestamper::chicagoZone()
                                                                            : QVTimestamper::newYorkZone();
    const QDateTime at = KLineCommon::serverNow().toTimeZone(zone);
    return QDateTime(at.date(), QTime(at.time().hour(), at.time().minute()));
}

QDate ChartTradeTagFlow::serverToday()
{
    return QVTimestamper::shareTimestamper().serverDate();
}

// Week and month tags run from the start of their period to the trade day and take tab 2. Other
// tags cover the trade day alone, and their tab depends on whether that day is today.
QVariantMap ChartTradeTagFlow::orderListInfo(const KTimeTradeInfoObj& trade, qint64 chartType,
                                             const QVStockItem& stock, const QDateTime& usNow,
                                             const QDate& localToday, const QJsonValue& timeConfig)
{
    const QString tradeDay = QString(trade.tradeDate).replace(u'-', u'/');
    QVariantMap info;
    info.insert(QStringLiteral("tradeType"), tradeTypeFor(stock));
    info.insert(QStringLiteral("screenIndex"), 1);
    info.insert(QStringLiteral("endDate"), tradeDay);
    if (!trade.entrustId.isEmpty())
        info.insert(QStringLiteral("entrustId"), trade.entrustId);
    if (chartType == 3 || chartType == 4) {
        QString end;
        info.insert(QStringLiteral("startDate"), chartType == 3 ? KLineCommon::weekMondayWithDate(tradeDay, &end)
                                                                : KLineCommon::monthBeginDayWithDate(tradeDay, &end));
        info.insert(QStringLiteral("todayOrderTab"), 2);
        return info;
    }
    info.insert(QStringLiteral("startDate"), tradeDay);
    const bool us = stock.marketType() == 2;
    const QDate today = us ? usNow.date() : localToday;
    const QString todayText = QStringLiteral("%1/%2/%3")
                                  .arg(today.year())
                                  .arg(KLineCommon::_twoBitNumString(today.month()),
                                       KLineCommon::_twoBitNumString(today.day()));
    int tab = 2;
    if (tradeDay == todayText) {
        tab = 0;
        if (us) {
            const QJsonObject config = timeConfig.toObject();
            QString hour = cutOffPart(config, QLatin1String("Hour"));
            QString minute = cutOffPart(config, QLatin1String("Minutes"));
            // One unusable part drops both, so a configured hour is never joined with a default
            // minute.
            if (hour.isEmpty() || minute.isEmpty()) {
                hour = QStringLiteral("20");
                minute = QStringLiteral("00");
            }
            const QString nowText = QStringLiteral("%1:%2").arg(KLineCommon::_twoBitNumString(usNow.time().hour()),
                                                                KLineCommon::_twoBitNumString(usNow.time().minute()));
            // Both sides are two-digit hours and minutes, so text order is time order: with a
            // cut-off of 20:00, 19:59 gives tab 0 and 20:00 gives tab 2.
            tab = nowText < hour + u':' + minute ? 0 : 2;
        }
    }
    info.insert(QStringLiteral("todayOrderTab"), tab);
    return info;
}

// The order has one price and one amount; both go to the buy and the sell fields, so a reader of
// either side finds them, and tradeFlag tells which side applies.
std::shared_ptr<KTimeTradeInfoObj> ChartTradeTagFlow::tradeFromOrder(const KTimeEntrustInfoObj& order)
{
    auto t = std::make_shared<KTimeTradeInfoObj>();
    t->tradeFlag = KTimeEntrustInfoObj::isEntrustBuy(order.entrustBs) ? QStringLiteral("B") : QStringLiteral("S");
    t->entrustId = order.entrustId;
    t->tradeDate = order.businessDate;
    t->tradeTime = order.businessTime;
    t->buyAvgPrice = order.businessPrice;
    t->sellAvgPrice = order.businessPrice;
    t->buyCount = textLongLongValue(order.businessAmount);
    t->sellCount = t->buyCount;
    return t;
}

} // namespace qv
