/*
 * Decides when a single-security chart asks the server for data, and merges the answers into the
 * current chart entity. reloadData looks at the change flags, the held record count and the age of
 * the last request, then chooses a full load, an increment or nothing. Chart requests leave
 * through reqKlineTimeDataStartAt, which also marks them as open. An accepted answer clears the
 * change flags, updates the entity and its indicators, redraws if needed, and then runs the
 * drawing and trade-tag hooks. Both K-line handlers end in takeBars, which may ask for older pages
 * before it draws.
 */
#include "chart/module/KLineTimeChartFactoryDriver.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "proto/chart_data.pb.h"

namespace qv {

namespace {

QString factoryText(const std::string& s) { return QString::fromStdString(s); }

} // namespace

KLineTimeChartFactoryDriver::KLineTimeChartFactoryDriver(qint64 chartType, QObject* parent) : ChartDataDriver(parent)
{
    setChartViewType(chartType);
    klineLimit = factoryLimitForChartType(chartType);
    klineFqType = 0;
    isNeedTabbar = false;
    usMarketVisible = [] { return UserModel::currentUser().marketPermission().displayUSMarket; };
    // These closures read stockItem() when they are called, not when they are made, so they follow
    // a later resetStockWithItem. They capture this, so a copy must not outlive the driver.
    supportHQPush = [this] { return KLineCommon::supportHQPush(stockItem(), 1); };
    supportAutoRefresh = [this] { return KLineCommon::supportAutoRefresh(stockItem()); };
    isTrading = [this] {
        return KLineCommon::isTradingTime(stockItem(), stockItem().aBlockType(), isPreIpo);
    };
}

// The limit is the number of bars asked for in one request. For the K-line types outside 5 to 10,
// takeBars also compares the answer's size with it to tell a full page from a last one.
qint64 KLineTimeChartFactoryDriver::factoryLimitForChartType(qint64 chartType)
{
    switch (chartType) {
    case 5: return 2;
    case 6: return 10;
    case 7: return 20;
    case 8: return 40;
    case 9: return 80;
    case 10: return 120;
    default: return 500;
    }
}

bool KLineTimeChartFactoryDriver::hkIndex(bool exchangeIndex) const
{
    // Market 0 is Hong Kong; an index of another market gives false here. The five-day handler
    // asks with exchangeIndex set, the other handlers without it.
    if (marketType != 0)
        return false;
    return exchangeIndex ? CommonTools::isExchangeIndexType(int(stockType)) : CommonTools::isIndexType(int(stockType));
}

void KLineTimeChartFactoryDriver::redrawNow()
{
    if (hooks.redraw)
        hooks.redraw();
}

// ---------------------------------------------------------------- stock and reload

void KLineTimeChartFactoryDriver::resetStockWithItem(const QVStockItem& item)
{
    // Only the code is compared, so an item with the same code but another name or data type
    // changes nothing.
    if (item.securityCode() == stockItem().securityCode())
        return;
    const qint64 type = chartViewType();
    setStock(QVStockItem::itemWithCode(item.securityCode(), item.name(), item.dataType()));
    // setStock takes the market's limit table; the factory keeps its own.
    klineLimit = factoryLimitForChartType(type);
    // Asked after setStock, because the default isTrading reads stockItem() and would otherwise
    // judge the old security. The result is a snapshot that reloadData uses later without asking
    // again.
    isTradingTimePrd = isTrading ? isTrading() : false;
    setIsFullScreenKlineRequesting(false);
}

std::shared_ptr<KLineChartEntity> KLineTimeChartFactoryDriver::createNewEntity()
{
    // A new entity; the request clock stays (an unanswered K-line request still holds the next).
    const QDateTime held = klineLastReqDate;
    const auto entity = resetEntity(chartViewType());
    klineLastReqDate = held;
    // A starting list only: loadLocalCacheKLineData replaces it with the driver's own mainCharts.
    entity->mainCharts = {1000};
    entity->records.clear();
    entity->fiveDayRecords.clear();
    return entity;
}

void KLineTimeChartFactoryDriver::reloadData()
{
    // Counted before createNewEntity can empty the entity. Both lists are added so that one test
    // serves every chart type.
    const qsizetype n = currentChartEntity()->records.size() + currentChartEntity()->fiveDayRecords.size();
    const qint64 type = chartViewType();
    // The flags are read but not cleared here; the answer handlers clear them. A second reload
    // before the answer therefore starts from an empty entity again.
    const bool changed = changeStock || changeKlineType;
    if (changed) {
        createNewEntity();
        redrawNow();
        if (cleanStockInfo)
            cleanStockInfo();
        if (isKlineChartType(type) && reqKTradeDateRange)
            reqKTradeDateRange();
    }
    // A security the server answered without any bars (one it no longer quotes, say) is not asked
    // again at every reload: its empty answer stands for a minute, as a time-sharing chart's does.
    if (!changed && n == 0 && isKlineReqReturn && lastReqTime.isValid() &&
        double(lastReqTime.msecsTo(now())) / 1000.0 < kTimeSharingReloadSeconds)
        return;
    // The whole chart is loaded when nothing usable is held or a request is still open. The start
    // time is cleared first, since one left from scrolling back would ask for an older page.
    if (changed || !isKlineReqReturn || !lastReqTime.isValid() || n == 0) {
        klineStartTime.clear();
        forceReloadData();
        return;
    }
    // This test stands before the chart type is looked at, so without US permission every chart
    // type gets an increment here, with no minimum age.
    if (marketType == 2 && usMarketVisible && !usMarketVisible()) {
        reqIncrementKlineTimeData();
        return;
    }
    // A five-day chart that already holds its days is not refreshed by a plain reload.
    if (type == 1)
        return;
    if (isKlineChartType(type)) {
        if ((stockType == 7 || stockType == 8) && supportAutoRefresh && supportAutoRefresh())
            reqIncrementKlineTimeData();
        return;
    }
    // The order of the two age tests matters. An option list chart 20 s old in trading hours gets
    // an increment, as 20 >= 15, while another chart of that age stops at the 60 s test. At 61 s
    // the other chart is loaded again, if pushes are supported.
    const double t = double(lastReqTime.msecsTo(now())) / 1000.0;
    if (isOptionListTimeChart && t >= kOptionListIncrementSeconds && isTradingTimePrd) {
        reqIncrementKlineTimeData();
        return;
    }
    if (t < kTimeSharingReloadSeconds)
        return;
    if (supportHQPush && supportHQPush())
        forceReloadData();
}

void KLineTimeChartFactoryDriver::forceReloadData()
{
    if (!stockItem().securityCode().isEmpty())
        port().reqBaseStockInfo(stockItem().securityCode(), stockItem().dataType());
    if (isKlineChartType(chartViewType())) {
        // The cache is read first because its result picks the request. Cached bars are drawn at
        // once and only extended, with direction "1"; an empty cache leads to a full page, with
        // direction "0".
        loadLocalCacheKLineData();
        if (!currentChartEntity()->records.isEmpty())
            reqIncrementKlineTimeData();
        else
            reqKlineTimeChartData();
        return;
    }
    reqKlineTimeChartData();
}

// ---------------------------------------------------------------- requests

void KLineTimeChartFactoryDriver::reqKlineTimeChartData()
{
    reqKlineTimeDataStartAt(klineStartTime, QStringLiteral("0"));
}

bool KLineTimeChartFactoryDriver::reqKlineTimeDataStartAt(const QString& start, const QString& direction)
{
    const QVStockItem& item = stockItem();
    if (item.securityCode().isEmpty())
        return false;
    const QDateTime at = now();
    if (isKlineChartType(chartViewType())) {
        // Both conditions must hold to refuse. With a K-line request open since 10.0 s, another at
        // 12.0 s is refused and one at 12.1 s leaves; once the answer is in, the next may leave at
        // once.
        const double since = double(klineLastReqDate.msecsTo(at)) / 1000.0;
        if (since <= kKLineHoldSeconds && !isKlineReqReturn)
            return false;
    }
    // The request is marked open before the port is called. Were it done afterwards, an answer
    // delivered during the call would be overwritten and look outstanding.
    isKlineReqReturn = false;
    klineLastReqDate = at;
    // reloadData measures age from lastReqTime, the hold above from klineLastReqDate. They are
    // separate because takeBars resets only the second.
    lastReqTime = at;
    port().reqForChartData(item.securityCode(), chartViewType(), 0, klineLimit, item.dataType(), start, direction,
                           isPreIpo);
    return true;
}

QString KLineTimeChartFactoryDriver::incrementStartTime()
{
    if (chartViewType() == 0 || chartViewType() == 1)
        setFsStartTimeToLastest();
    // The class name is needed: the method of the same name here hides the driver's version that
    // takes an entity.
    return ChartDataDriver::incrementStartTime(currentChartEntity().get());
}

void KLineTimeChartFactoryDriver::reqIncrementKlineTimeData()
{
    reqKlineTimeDataStartAt(incrementStartTime(), QStringLiteral("1"));
}

void KLineTimeChartFactoryDriver::kLineChartDidScrollToLeftTop()
{
    if (!isKlineChartType(chartViewType()))
        return;
    // Must come before the request, which sends the start time as it then stands.
    setKlineStartTimeToLeftest();
    reqKlineTimeChartData();
}

void KLineTimeChartFactoryDriver::setIsFullScreenKlineRequesting(bool on)
{
    isFullScreenKlineRequesting = on;
    if (fullScreenRequestingChanged)
        fullScreenRequestingChanged(on);
}

void KLineTimeChartFactoryDriver::timeChartForceCleanData()
{
    // The flag sends reloadData down its full path, and the next answer that carries data then
    // asks for the drawings too.
    changeKlineType = true;
    reloadData();
}

// ---------------------------------------------------------------- indicators and cache

void KLineTimeChartFactoryDriver::calculateTechIndex(qint64 type, bool forced)
{
    KLineCommon::_calculateTechIndex(type, currentChartEntity().get(), forced);
}

void KLineTimeChartFactoryDriver::calculateAllKlineTechIndex()
{
    // The lists are the entity's, not the driver's, so the shorter volume list that
    // loadLocalCacheKLineData gives an index is respected.
    const auto entity = currentChartEntity();
    for (qint64 type : std::as_const(entity->mainCharts))
        KLineCommon::_calculateTechIndex(type, entity.get(), true);
    for (qint64 type : std::as_const(entity->volCharts))
        KLineCommon::_calculateTechIndex(type, entity.get(), true);
}

void KLineTimeChartFactoryDriver::loadLocalCacheKLineData()
{
    const auto entity = currentChartEntity();
    ChartDataDriver::loadLocalCacheKLineData(entity.get());
    entity->entityType = chartViewType();
    entity->mainCharts = mainCharts;
    // An index keeps a single volume chart, 0, on a K-line and none on other chart types, whatever
    // the driver's own volCharts holds.
    if (CommonTools::isIndexType(int(stockType)))
        entity->volCharts = isKlineChartType(chartViewType()) ? QList<qint64>{0} : QList<qint64>{};
    calculateAllKlineTechIndex();
    redrawNow();
}

// ---------------------------------------------------------------- answers

bool KLineTimeChartFactoryDriver::isSameMinute(const QVChartRecord& held, const HqMinuteLineDataVO& minute,
                                               qint64 market, bool hkIndex)
{
    // The volume as the minute parser keeps it: hands for A-shares, the turnover for HK indices.
    QString volume = factoryText(minute.volume());
    // Integer division drops the odd lot: an A-share volume of "12345" becomes "123" and is
    // compared with the held "123".
    if (hkIndex)
        volume = factoryText(minute.turnover());
    else if (market == 1)
        volume = QString::number(volume.toLongLong() / 100);
    // The comparison is by text, so "10.5" and "10.50" count as different. Such a mismatch costs
    // one extra parse and merge, nothing more.
    return held.timestamp == factoryText(minute.timestamp()) && held.high == factoryText(minute.high())
        && held.low == factoryText(minute.low()) && held.volume == volume
        && held.price == factoryText(minute.price()) && held.amount == factoryText(minute.turnover());
}

void KLineTimeChartFactoryDriver::chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel*,
                                                                       const HqMinuteLineDataResponse& answer,
                                                                       const QString& stockCode, bool preIpo)
{
    const auto entity = currentChartEntity();
    // A late answer for a previous security, or for the other pre-IPO state, is dropped before it
    // touches any flag.
    if (!entity->stockModel || stockCode != entity->stockModel->securityCode() || preIpo != isPreIpo)
        return;
    const bool flag = changeKlineType;
    // Set before the empty test, so that an answer without data still counts as one; reloadData's
    // one-minute wait depends on this. The old changeKlineType is kept in flag for the hook below.
    isKlineReqReturn = true;
    changeKlineType = false;
    changeStock = false;
    if (answer.data().empty())
        return;

    // The entity's day and previous close.
    const qint64 market = entity->stockModel->marketType();
    entity->count = market == 1 ? 240 : market == 0 ? 330 : 390;
    const bool todayListing = answer.istodaylisting() == "1";
    // A Hong Kong warrant listed today has no previous close, as its quote tells: its base is its
    // own day's open.
    const bool noClose = todayListing && market == 0 && CommonTools::isWarrantType(int(entity->stockModel->stockType()));
    const QString preClose = noClose ? QString() : factoryText(answer.precloseprice());
    // An empty close in the answer normally leaves the held one alone. With noClose the empty text
    // is written on purpose, to remove a close held from before.
    if (!preClose.isEmpty() || noClose)
        entity->stockModel->setPreClosePrice(preClose);
    if (isPreIpo)
        tradeDateStatus = factoryText(answer.tradedatestatus());
    if (todayListing)
        isTodayListing = true;
    // Only a single-row answer can be skipped. Two rows mean at least one new minute or a wider
    // correction, and go through the merge.
    const bool unchanged = answer.data_size() == 1 && !entity->records.isEmpty() && entity->records.last()
                           && isSameMinute(*entity->records.last(), answer.data(0), market, hkIndex(false));
    if (unchanged) {
        // Nothing moved: no parse, merge, indicator pass or redraw.
        ++m_skippedMinuteAnswers;
    } else {
        QList<KLineChartEntity::Scale> scales;
        for (const HqScaleDataVo& s : answer.scale())
            scales.append({factoryText(s.date()), factoryText(s.time()), factoryText(s.coordinate())});
        entity->scales = scales;
        // Read back from the model rather than the answer, so a close held earlier is used when
        // the answer brought none.
        const QString yClose = entity->stockModel->preClosePrice();
        const auto records = KLineCommon::_parseTimeChartTradeData(answer.data(), market, hkIndex(false), yClose);
        // The merge goes before the indicator pass, which reads the entity and would otherwise
        // miss the new minutes.
        KLineCommon::reCalculateTimeChartIncreaseData(records, entity.get(), yClose);
        if (!volCharts.isEmpty())
            for (qint64 type : std::as_const(volCharts))
                KLineCommon::_calculateTechIndex(type, entity.get(), true);
        redrawNow();
    }
    // Runs for a skipped answer too, but only for the first one with data after a chart type
    // change.
    if (flag && hooks.reqKTimeDrawData)
        hooks.reqKTimeDrawData();
    if (hooks.refetchEntrustTradeData)
        hooks.refetchEntrustTradeData(false);
    setFsStartTimeToLastest();
}

void KLineTimeChartFactoryDriver::chartDataHandlerDidReceiveFiveDayData(ChartVIewDataRequestHandel*,
                                                                       const HqFiveDayDataResponse& answer,
                                                                       const QString& stockCode)
{
    const auto entity = currentChartEntity();
    if (!entity->stockModel || stockCode != entity->stockModel->securityCode())
        return;
    const bool flag = changeKlineType;
    isKlineReqReturn = true;
    changeKlineType = false;
    changeStock = false;
    if (answer.data().empty())
        return;
    // This copy keeps the old day objects alive through the merge, so their trade marks can still
    // be read below.
    const auto kept = entity->fiveDayRecords;
    const qint64 market = entity->stockModel->marketType();
    // The count is fixed by market, not by the records received; on a K-line it is the number of
    // bars.
    entity->count = market == 0 ? 415 : market == 2 ? 490 : 300;
    // If the parse gives nothing the merge is left out, but the indicators, redraw and hooks below
    // still run.
    if (const auto days = KLineCommon::_parseFiveDayTimeChartTradeData(answer.data(), entity.get(), hkIndex(true)))
        KLineCommon::reCalculatefiveTimeChartIncreaseData(*days, entity.get());
    calculateFiveDayTechIndex(entity.get());
    // The user's trade marks stay on their minutes, matched by day and position.
    if (hooks.fiveDayTradeTagCount && hooks.fiveDayTradeTagCount() > 0) {
        for (const auto& old : kept)
            for (const auto& day : std::as_const(entity->fiveDayRecords)) {
                // A day object that survived the merge is the same pointer and already carries its
                // marks.
                if (!old || !day || old == day || old->date != day->date)
                    continue;
                // The shorter day sets the bound: with 30 old and 80 new minutes, positions 0 to
                // 29 are matched. Only filled marks are copied, so an empty old one does not erase
                // a new one.
                for (qsizetype i = 0; i < old->records.size() && i < day->records.size(); ++i)
                    if (old->records[i]->tradeInfoArr && !old->records[i]->tradeInfoArr->isEmpty())
                        day->records[i]->tradeInfoArr = old->records[i]->tradeInfoArr;
            }
    }
    redrawNow();
    if (hooks.refetchEntrustTradeData)
        hooks.refetchEntrustTradeData(false);
    if (flag && hooks.reqKTimeDrawData)
        hooks.reqKTimeDrawData();
    setFsStartTimeToLastest();
}

void KLineTimeChartFactoryDriver::chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel*,
                                                                     const HqHistoryQueryKlineResponse& answer,
                                                                     const QString& stockCode, bool reqIncrease)
{
    const qint64 type = chartViewType();
    // These are the K-line types outside the minute range 5 to 10. A refused answer leaves the
    // request open, so the 2 s hold keeps running.
    if (!(type == 2 || type == 3 || type == 4 || type == 11 || type == 12) || stockCode != stockItem().securityCode())
        return;
    std::optional<Records> parsed;
    if (!answer.data().empty())
        parsed = KLineCommon::_parseKlineTradeData(answer.data(), currentChartEntity().get(), hkIndex(false));
    // The row count is the server's, not the parser's, because it tells how full the page was.
    takeBars(parsed, answer.data_size(), reqIncrease, false);
}

void KLineTimeChartFactoryDriver::chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel*,
                                                                     const HqHistoryQueryMinuteResponse& answer,
                                                                     const QString& stockCode, bool preIpo,
                                                                     bool reqIncrease)
{
    if (!isMinuteKlineChartType(chartViewType()) || stockCode != stockItem().securityCode() || preIpo != isPreIpo)
        return;
    std::optional<Records> parsed;
    if (!answer.data().empty()) {
        parsed = KLineCommon::_parseMinuteKlineDatas(answer.data(), currentChartEntity().get(), hkIndex(false));
        if (!parsed)
            qCWarning(lcChart) << "minute bars of" << stockCode << "could not be read; taken as an empty page";
    }
    takeBars(parsed, answer.data_size(), reqIncrease, true);
}

void KLineTimeChartFactoryDriver::takeBars(const std::optional<Records>& parsed, qsizetype barCount, bool reqIncrease,
                                           bool minute)
{
    const bool flag = changeKlineType;
    changeStock = false;
    changeKlineType = false;
    const auto entity = currentChartEntity();
    // An increment for an entity emptied by a stock change is dropped.
    if (reqIncrease && entity->records.isEmpty()) {
        setIsFullScreenKlineRequesting(false);
        return;
    }
    const qsizetype noted = entity->count;
    // The bars: merged, counted and cached under the unadjusted chart of the type.
    isKlineReqReturn = true;
    const Records bars = parsed.value_or(Records{});
    // An empty page leaves the held bars, the cache and the start time as they were.
    if (!bars.isEmpty()) {
        entity->entityType = chartViewType();
        Records merged = KLineCommon::reCalculateKlineIncreaseData(bars, entity->records, entity.get());
        entity->records = merged;
        entity->count = merged.size();
        QVDataCenter::shareInstance().setChartData(cacheListOf(merged), entity->stockModel->securityCode(),
                                                   chartViewType(), 0);
        klineLastReqDate = DelayTimeModel::distantPast();
        // Without this, the next full load after a scroll to the left would start at the old edge
        // instead of the newest bar.
        klineStartTime.clear();
    }
    // With a limit of 500, a page of 500 bars suggests more history, while 320 means its end was
    // reached. Minute charts go on after any non-empty page and stop at an empty one.
    const bool fill = minute ? barCount > 0 : barCount >= klineLimit;
    if (fill && hooks.couldFullChart && hooks.couldFullChart(entity->records.size())) {
        qCInfo(lcChart) << "history not fully loaded and the chart is not filled: loading an older page";
        // The older page's answer comes back through takeBars, so this repeats until the chart is
        // filled or the pages run out. Indicators are left for the last round.
        kLineChartDidScrollToLeftTop();
        setIsFullScreenKlineRequesting(true);
        return;
    }
    calculateAllKlineTechIndex();
    setIsFullScreenKlineRequesting(false);
    redrawNow();
    if (flag && hooks.reqKTimeDrawData)
        hooks.reqKTimeDrawData();
    if (hooks.refetchEntrustTradeData) {
        hooks.refetchEntrustTradeData(false);
        // A change from 500 to 501 bars passes true; an update of the last bar alone leaves 500
        // and passes false.
        if (!minute)
            hooks.refetchEntrustTradeData(noted != entity->count);
    }
}

} // namespace qv
