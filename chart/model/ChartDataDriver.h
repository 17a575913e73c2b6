#pragma once

// The data road of the chart module: which entity holds each chart type, what is shown from the
// chart cache at once, when a request may leave (the throttle), which request each chart type,
// market and session needs, the start times of first loads, increments and pages, which answers
// are taken, how they are merged, cached and computed, when a page is asked only to fill the
// chart, the superimposed securities' own requests and the side requests (base data 31, industry
// sector 10007, warrant underlying 65).
//
// The driver owns its request handler and is its delegate. What belongs to the views (redraws,
// whether n bars fill the K chart, the indicator request handler, drawings, tags, chips, range
// statistics) is reached through hooks; an unset hook does nothing. The clock and the request
// port are injectable, so every rule runs headless. Main thread only.

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "data/security/QVStockItem.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class PBResponse;
class HqMinuteLineDataVO;
class QVChartRecord;
namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}

namespace qv {

// What the driver sends. The default port goes through the driver's request handler on the quote
// connection; tests record.
class ChartDataRequestPort {
public:
    virtual ~ChartDataRequestPort() = default;
    // The quote connection has finished its init.
    virtual bool quoteReady() const = 0;
    virtual void reqForChartData(const QString& code, qint64 chartType, qint64 fqType, qint64 limit,
                                 const QString& dataType, const QString& startTime, const QString& direction,
                                 bool isPreIpo) = 0;
    virtual void reqUSFsData(const QVStockItem& stock, qint64 session, const QString& startTime) = 0;
    virtual void reqBaseStockInfo(const QString& code, const QString& dataType) = 0;
    // 10007: the boards of a security (industry, concepts, indices).
    virtual void reqSpecifiedSection(const QString& code, const QString& dataType) = 0;
    // 65: the underlying of a warrant.
    virtual void reqWarrantRelatedStock(const QString& code) = 0;
};

// What the driver asks of the views and of the other chart services.
struct ChartDataDriverHooks {
    using Done = std::function<void()>;
    // Redraw the chart on screen (the module's throttled redraw).
    std::function<void()> redraw;
    // The current K chart cannot show n bars edge to edge (more bars are needed to fill it).
    std::function<bool(qsizetype n)> couldFullChart;
    // VOLV (server volume forecast) through the indicator request handler of the chart view.
    std::function<void(qint64 type, KLineChartEntity* entity, bool forced, const Done& done)> delayCalculateTechIdx;
    // IV inputs: the underlying's prices of the option's bars, stored on the bars, then `done`.
    // Unset: the driver fetches the underlying's bars itself (ChartDataDriver::reqRelatedStockPrice).
    std::function<void(KLineChartEntity* entity, qint64 limit, const QString& startTime, const QString& direction,
                       const Done& done)>
        reqRelatedStockPrice;
    // Information mines of a bar range (code, data type, chart type, first and last "yyyyMMdd").
    std::function<void(const QString&, const QString&, qint64, const QString&, const QString&)> reqKInfoMines;
    // Trade and order tags: ask again (the flag: the bar count changed).
    std::function<void(bool)> refetchEntrustTradeData;
    // The saved drawings of the chart.
    std::function<void()> reqKTimeDrawData;
    // The chip distribution, after a first day-chart load.
    std::function<void()> updateStockChipChartData;
    // The range statistic, re-applied after a day-chart answer while one is shown.
    std::function<void()> reapplyRangeStatistic;
    // The superimposed list must be rebuilt (a sector or underlying came) and subscribed.
    std::function<void()> updateStockSuperimpose;
    // The configured extended-hours choice or the market state changed (base data again).
    std::function<void()> fetchBasicInfo;
    // Trade marks the five-day chart shows (they are carried over a refresh).
    std::function<int()> fiveDayTradeTagCount;
    // The base data of a security reached its entity.
    std::function<void(const QString& code)> stockDetailReceived;
    // A request of the main security failed.
    std::function<void(const ChartDataRequestFailure&)> failed;
    // The user's orders of a day (asked through the driver's handler by the trade tags).
    std::function<void(const QJsonValue&)> entrustDataReceived;
    // The user's trades of the five days (asked through the driver's handler by the trade tags).
    std::function<void(const QJsonValue&)> fiveDayTradesReceived;
    // A page of the user's K-line trades, and the first and last traded day (asked by the tags).
    std::function<void(const QJsonValue&)> kTradesReceived;
    std::function<void(const QString& minDate, const QString& maxDate)> kTradeDateRangeReceived;
    // Runs `action` after `ms` on the main thread (default: a single-shot timer).
    std::function<void(int ms, const Done& action)> later;
};

class ChartDataDriver : public QObject, public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    using DrawObjs = QList<std::shared_ptr<QVKlineTimeDrawObj>>;
    using Records = QList<std::shared_ptr<QVChartRecord>>;

    static constexpr double kKLineThrottleSeconds = 2.0;
    static constexpr double kTimeSharingThrottleSeconds = 0.8;
    // The answer code with which the quote server refuses a security it does not know.
    static constexpr qint64 kUnknownSecurityAnswerCode = 1;
    // A refusal of a chart-data request (time-sharing, K-line, minute, five-day ...) because the
    // server does not know the security.
    static bool isUnknownSecurityRefusal(const ChartDataRequestFailure& failure);

    explicit ChartDataDriver(QObject* parent = nullptr);
    ~ChartDataDriver() override;

    // ---- Seams ----
    void setClock(Clock clock) { m_clock = std::move(clock); }
    QDateTime now() const;
    // The market's moment the day of a K-line page is taken from: the server clock (the clock set
    // above where one is).
    QDateTime marketNow() const;
    void setPort(std::shared_ptr<ChartDataRequestPort> port) { m_port = std::move(port); }
    ChartDataRequestPort& port();
    ChartVIewDataRequestHandel& reqHandle();
    ChartDataDriverHooks hooks;

    // ---- The module's fields ----
    // A new security: entities, superimposed lists, start times and the throttle start afresh.
    void setStock(const QVStockItem& item);
    const QVStockItem& stockItem() const { return m_stockItem; }
    // A chart type (0 time-sharing, 1 five days, 2 day, 3 week, 4 month, 5-10 minute K-lines of
    // 1, 5, 15, 30, 60 and 120 minutes, 11 quarter, 12 year); sets klineLimit.
    void setChartViewType(qint64 type);
    qint64 chartViewType() const { return m_chartViewType; }
    qint64 marketType = 0;
    qint64 stockType = 0;
    qint64 klineFqType = 0;
    qint64 klineLimit = 500;
    QString klineStartTime;
    // When the last request of the main security left, and when the module last asked.
    QDateTime klineLastReqDate;
    QDateTime lastReqTime;
    bool isKlineReqReturn = true;
    // A K-line request the throttle held back while another was on its way.
    bool klineRequestHeld = false;
    // The bars on show came from the chart cache and their increment is on its way: that answer
    // pages to older bars too when a full cached page does not fill the chart.
    bool fillFromCachePending = false;
    // The chosen US session (-1 not chosen) and whether it follows the configured choice.
    qint64 timeTradingType = -1;
    bool autoSwitchUSBfAftFs = true;
    bool isNeedTabbar = true;
    bool isPreIpo = false;
    bool isMarketKline = false;
    QList<qint64> volCharts;
    QList<qint64> mainCharts;
    bool changeStock = false;
    bool changeKlineType = false;
    bool isFullScreenKlineRequesting = false;
    bool supportTradeTag = false;
    // 3 while a range statistic is shown.
    qint64 klineState = 0;
    bool indexSuperimposeState = false;
    bool industrySuperimposeState = false;
    bool relatedStockSuperimposeState = false;
    bool timeReverse = false;
    bool kReverse = false;
    // What the last main time-sharing answer said of the day.
    QString tradeDateStatus;
    bool isTodayListing = false;

    // ---- Entities ----
    // The entity of the current chart type (made on first use from the stock item).
    std::shared_ptr<KLineChartEntity> currentChartEntity();
    // The entity slot of a chart type, without making it (quarter and year share month's).
    std::shared_ptr<KLineChartEntity> entitySlot(qint64 chartType) const;
    static int slotOfChartType(qint64 chartType);
    // A fresh entity in the slot of a chart type (a full reload of the chart module).
    std::shared_ptr<KLineChartEntity> resetEntity(qint64 chartType);
    // Empties the slot of a chart type (its chart was released).
    void releaseEntity(qint64 chartType) { m_entities[slotOfChartType(chartType)].reset(); }
    static qint64 klineLimitForChartType(qint64 chartType);

    // ---- Superimposed securities ----
    // The superimposed securities of a chart type (the chart view's arrSuperimpose): 0
    // time-sharing, 1 five-day, others the K chart.
    DrawObjs& arrSuperimpose(qint64 chartType);
    DrawObjs& currentSuperimpose() { return arrSuperimpose(m_chartViewType); }
    void setArrSuperimpose(qint64 chartType, const DrawObjs& list) { arrSuperimpose(chartType) = list; }
    // Which securities to superimpose on a security in a chart type.
    DrawObjs superimposeStocks(const QVStockItem& stock, qint64 chartType);
    static std::shared_ptr<QVKlineTimeDrawObj> drawObjForStock(const QVStockItem& stock);
    void loadSuperimposeLocalCacheKLineData();
    void reqSuperimposeStockChartData();
    void reqSuperimposeKlineTimeDataForDirection(const QString& direction);
    void reqIncrementSuperimposeKlineTimeData();
    // Superimposed securities a pass left out (it stopped at one still waiting) and not asked
    // since: asked once that one has answered, so a security added meanwhile gets its data.
    void reqUnaskedSuperimposeStocks();
    std::shared_ptr<KLineChartEntity> isSuperimposeStock(const QString& code, const DrawObjs& list) const;

    // ---- Loading ----
    // The first load of the chart type on screen: the cache and an increment, else the whole
    // series (K-lines); the whole day or five days (0 and 1); then the superimposed caches.
    void loadChart();
    // After a change of security or chart type: base data, sector and (warrants) underlying.
    void sendSideRequests();
    // Whether a request type is one of those side requests (31, 10007, 65).
    static bool isSideRequest(int requestType);
    void loadStockLocalCacheKLineData();
    void loadLocalCacheKLineData(KLineChartEntity* entity);
    void reqKlineTimeChartData();
    // Throttled request of the main security; false when nothing left.
    bool reqKlineTimeDataStartAt(const QString& start, const QString& direction);
    // Unthrottled request of one entity, routed by chart type and session.
    void reqChartDataStartAt(const QString& start, const QString& direction, KLineChartEntity* entity);
    void reqIncrementKlineTimeData();
    QString incrementStartTime(const KLineChartEntity* entity) const;
    void kLineChartDidScrollToLeftTop();
    void setKlineStartTimeToLeftest();
    void setFsStartTimeToLastest();

    // Whether a request may leave: K-line types (2 to 12) when the previous one was answered or
    // more than 2.0 s passed; time-sharing and five-day (0, 1) when 0.8 s or more passed.
    static bool throttleAllows(qint64 chartType, const QDateTime& lastRequest, bool answered, const QDateTime& now);
    // Start times of a record's millisecond timestamp (UTC+8 wall clock): 14 digits to the
    // second (empty for no timestamp), and the calendar day before, 8 digits.
    static QString yyyyMMddHHmmSSDateFromTimestamp(const QString& timestampMs);
    static QString yyyyMMddPreDateFromTimestamp(const QString& timestampMs);

    // ---- US session ----
    bool supportBeforeAfter(qint64 market, qint64 type) const;
    bool supportUSOverNight(const QVStockItem& stock) const;
    // The session to request and accept for the time-sharing chart.
    qint64 currentTimeTradeType() const;
    // The quote of the US extended session on show, as its minutes' answer gave it (the shared
    // snapshot of the security goes on taking the regular quote); null in the regular session or
    // before the answer.
    std::shared_ptr<QVStockModel> sessionQuote() const;
    static qint64 timeTradingTypeWith(qint64 configuredType);
    void usFsBfAftAutoSwitchStateChanged();
    void usBefAftMarketStateChange();
    // Follows the automatic extended-hours switch ("QVStockUSFsBfAftAutoSwitchNoty", read once
    // now) and the US market state ("KStockBefAfterMarketNotification"); a chart with a fixed
    // session does not call it.
    void observeSessionChanges();
    // The stock page's chart: the whole US day when extended hours may be shown, else regular.
    static qint64 usTradeTypeFor(qint64 marketType, qint64 stockType);
    // Lays a day's minutes on the slots of the chart's axis (the US day starts with the
    // after-hours session), carrying the last price through minutes without trades.
    static void alignRecordsToAxis(KLineChartEntity& entity, qint64 timeTradeType, bool isPreIpo, bool isEarlyClose);

    // ---- Indicators, IV and side answers ----
    void calculateTechIdx(qint64 type, KLineChartEntity* entity, bool forced, const std::function<void()>& block);
    void calculateAllKlineTechIndex();
    // The five-day panes' indicators over the five days' minutes one after the other, as the
    // panes lay them out (the server-assisted VOLV and IV have none there).
    void calculateFiveDayTechIndex(KLineChartEntity* entity);
    void reqAllVolChartIVData(KLineChartEntity* entity, const std::function<void()>& block);
    void reqIncremenVolChartAllIVData(KLineChartEntity* entity, const QString& start);
    void calculateVolChartIVData(const std::function<void()>& block);
    // The IV inputs without an indicator request handler: the underlying's (the option's "other0")
    // bars of the chart type, each close stored in strTmp1 of the option's bar of the same period.
    void reqRelatedStockPrice(KLineChartEntity* entity, qint64 limit, const QString& start,
                              const QString& direction, const std::function<void()>& done);
    void reqStockInfoData();
    void reqSpecifiedSection();
    void reqWarrantRelatedStock();
    // Answers of 10007 and 65 (also reached through the socket observers of the default port).
    void pbSpecifiedSectionCallback(const PBResponse& response);
    void pbQueryWarrantCodeCallback(const PBResponse& response);

    // ---- Chart view callbacks ----
    void timeChartStepOverMinute() { reqIncrementKlineTimeData(); }
    void fiveDayTimeChartStepOverMinute() { reqIncrementKlineTimeData(); }
    void klineChartStepOverMinute() { reqIncrementKlineTimeData(); }
    void klineChart4SecCallbackInTrading();
    void klineChartDidReceivedStockBaseInfo(const QString& code);

    // ---- Handler delegate ----
    bool chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo& data) override;
    void chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel*, const HqMinuteLineDataResponse& answer,
                                               const QString& stockCode, bool isPreIpo) override;
    void chartDataHandlerDidRecvUSFsChartData(ChartVIewDataRequestHandel*, const HqUsMinuteLineDataResponse& answer,
                                              const QString& stockCode) override;
    void chartDataHandlerDidReceiveFiveDayData(ChartVIewDataRequestHandel*, const HqFiveDayDataResponse& answer,
                                               const QString& stockCode) override;
    void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel*, const HqHistoryQueryKlineResponse& answer,
                                             const QString& stockCode, bool reqIncrease) override;
    void chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel*, const HqHistoryQueryMinuteResponse& answer,
                                             const QString& stockCode, bool isPreIpo, bool reqIncrease) override;
    void chartDataHandlerDidRecvInfoMines(ChartVIewDataRequestHandel*, const QVariantMap& data) override;
    void chartDataHandlerDidFail(ChartVIewDataRequestHandel*, const ChartDataRequestFailure& failure) override;
    void chartDataHandlerDidRecvEntrustData(ChartVIewDataRequestHandel*, const QJsonValue& data) override;
    void chartDataHandlerDidRecvFiveTimeTradeData(ChartVIewDataRequestHandel*, const QJsonValue& data) override;
    void chartDataHandlerDidRecvKTradeData(ChartVIewDataRequestHandel*, const QJsonValue& data) override;
    void chartDataHandlerDidRecvKTradeDateRange(ChartVIewDataRequestHandel*, const QString& minDate,
                                                const QString& maxDate) override;

    // The chart cache's form of a record list.
    static QVariantList cacheListOf(const Records& records);
    static Records recordsOfCacheList(const QVariantList& list);

private:
    void redraw();
    void later(int ms, const std::function<void()>& action);
    void resetChangeStockFlag(bool reset);
    void refreshTimeChart(const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO>& minutes,
                          const QString& preClose, const QList<KLineChartEntity::Scale>* scales,
                          KLineChartEntity* entity);
    void takeTimeSharing(const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO>& minutes,
                         const QString& preClose, const QList<KLineChartEntity::Scale>* scales,
                         const QString& stockCode);
    // The shared part of the K-line and minute K-line answers.
    void takeBars(const std::optional<Records>& parsed, qsizetype barCount, const QString& firstDate,
                  const QString& lastDate, const QString& stockCode, bool reqIncrease, bool minute);
    void refreshKlineChart(const std::optional<Records>& parsed, bool nonEmpty, KLineChartEntity* entity,
                           bool isMain, QVKlineTimeDrawObj* obj);
    std::shared_ptr<KLineChartEntity> barsEntity(const QString& stockCode);
    std::shared_ptr<QVKlineTimeDrawObj> drawObjOf(const QString& code, const DrawObjs& list) const;
    std::shared_ptr<KLineChartEntity> makeEntity(const QVStockItem& item) const;
    bool isHkIndex(const KLineChartEntity& entity) const;
    bool sideAnswerOk(const PBResponse& response) const;
    // A side request of a security still unanswered is not sent again: an answer that comes after
    // a reload lands on the reloaded chart. It counts as lost after kSideAnswerWaitMs.
    bool sideAskPending(int requestType, const QString& code) const;
    void markSideAsked(int requestType, const QString& code);
    void sideAnswered(int requestType);
    std::shared_ptr<QVStockItem> stockItemOfEntity(const KLineChartEntity& entity) const;

    Clock m_clock;
    static constexpr qint64 kSideAnswerWaitMs = 5000;
    struct SideAsk {
        int requestType;
        QString code;
        QDateTime sentAt;
    };
    QList<SideAsk> m_sideAsks;
    std::shared_ptr<ChartDataRequestPort> m_port;
    std::unique_ptr<ChartVIewDataRequestHandel> m_handler;
    class IvInputs;
    std::unique_ptr<IvInputs> m_ivInputs;
    QVStockItem m_stockItem;
    std::shared_ptr<QVStockModel> m_sessionQuote;
    qint64 m_sessionQuoteSession = -1;
    qint64 m_chartViewType = 0;
    // time-sharing, five-day, day, week, month (quarter, year), minute K-lines
    std::shared_ptr<KLineChartEntity> m_entities[6];
    DrawObjs m_timeSuperimpose, m_fiveDaySuperimpose, m_klineSuperimpose;
};

} // namespace qv
