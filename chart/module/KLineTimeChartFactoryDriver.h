#pragma once

// The data road of the single-chart factory (KLineTimeChartFactory): one security in one fixed
// chart type on the chart data driver. It keeps the driver's entities, request port, clock,
// cache and hooks, and replaces the module's rules where the factory's differ:
//
// - no superimposed securities, no US session request, no VOLV or IV routing, no info mines;
// - only K-line requests are held back (2.0 s while the last one is unanswered); time-sharing and
//   five-day requests always leave, whatever the state of the quote connection;
// - minute K-line limits 2, 10, 20, 40, 80, 120 (one, five, fifteen, thirty, sixty and 120
//   minutes), 500 for every other type;
// - K-line answers are checked against the chart type; a one-minute time-sharing answer equal to
//   the last held minute is skipped (no parse, merge or redraw);
// - a fill page (the answer cannot fill the chart) suppresses the redraw until the page is in.
//
// Tags plug in through the driver's hooks: `hooks.refetchEntrustTradeData` after every accepted
// chart answer (true when a K-line answer changed the bar count), `hooks.entrustDataReceived`
// and `hooks.fiveDayTradesReceived` for the answers of the handler, and `reqKTradeDateRange`
// below on every full reload of a K-line factory. Main thread only.

#include "chart/model/ChartDataDriver.h"

#include <functional>

namespace qv {

class KLineTimeChartFactoryDriver : public ChartDataDriver {
    Q_OBJECT
public:
    static constexpr double kKLineHoldSeconds = 2.0;
    static constexpr double kOptionListIncrementSeconds = 15.0;
    static constexpr double kTimeSharingReloadSeconds = 60.0;

    explicit KLineTimeChartFactoryDriver(qint64 chartType, QObject* parent = nullptr);

    static qint64 factoryLimitForChartType(qint64 chartType);
    static bool isKlineChartType(qint64 type) { return type >= 2 && type <= 12; }
    static bool isMinuteKlineChartType(qint64 type) { return type >= 5 && type <= 10; }

    // ---- Factory state (the rest is the driver's) ----
    bool isOptionListTimeChart = false;
    // The market traded at the last stock reset or market-open change.
    bool isTradingTimePrd = false;

    // ---- Seams (defaults: the session's permissions and the quote rules of the stock) ----
    // The user may see the US market.
    std::function<bool()> usMarketVisible;
    // Live pushes apply to the stock (the time-sharing chart's one-minute reload).
    std::function<bool()> supportHQPush;
    // K-line increments of indices refresh automatically.
    std::function<bool()> supportAutoRefresh;
    // Trading now (isTradingTimePrd is taken from it).
    std::function<bool()> isTrading;

    // ---- Factory hooks ----
    // The trade-tag date range of a K-line factory, on every full reload.
    std::function<void()> reqKTradeDateRange;
    // The drawings are cleared on a full reload.
    std::function<void()> cleanStockInfo;
    // The fill flag changed (the K chart view holds it too).
    std::function<void(bool)> fullScreenRequestingChanged;

    // ---- Factory road ----
    // Another security (nothing when the code is the same): the next reload is a full reload.
    void resetStockWithItem(const QVStockItem& item);
    void reloadData();
    void forceReloadData();
    void reqKlineTimeChartData();
    // False when nothing left (no code, or a K-line request still held back).
    bool reqKlineTimeDataStartAt(const QString& start, const QString& direction);
    void reqIncrementKlineTimeData();
    QString incrementStartTime();
    void kLineChartDidScrollToLeftTop();
    void setIsFullScreenKlineRequesting(bool on);
    void loadLocalCacheKLineData();
    void calculateTechIndex(qint64 type, bool forced);
    void calculateAllKlineTechIndex();
    // A new empty entity for the chart type (a full reload).
    std::shared_ptr<KLineChartEntity> createNewEntity();
    // The chart view asked for its day in full (it holds more records than the day has minutes).
    void timeChartForceCleanData();
    // The last one-minute time-sharing answer was equal to the held minute and skipped.
    int skippedMinuteAnswers() const { return m_skippedMinuteAnswers; }

    // ---- Handler delegate ----
    void chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel*, const HqMinuteLineDataResponse& answer,
                                               const QString& stockCode, bool isPreIpo) override;
    void chartDataHandlerDidRecvUSFsChartData(ChartVIewDataRequestHandel*, const HqUsMinuteLineDataResponse&,
                                              const QString&) override
    {
    }
    void chartDataHandlerDidReceiveFiveDayData(ChartVIewDataRequestHandel*, const HqFiveDayDataResponse& answer,
                                               const QString& stockCode) override;
    void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel*, const HqHistoryQueryKlineResponse& answer,
                                             const QString& stockCode, bool reqIncrease) override;
    void chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel*, const HqHistoryQueryMinuteResponse& answer,
                                             const QString& stockCode, bool isPreIpo, bool reqIncrease) override;
    void chartDataHandlerDidRecvInfoMines(ChartVIewDataRequestHandel*, const QVariantMap&) override {}

    // Whether a one-minute answer equals the held record (time, high, low, volume, price and the
    // held amount against the answer's turnover, all as text; the volume in the parser's form).
    static bool isSameMinute(const QVChartRecord& held, const HqMinuteLineDataVO& minute, qint64 market,
                             bool hkIndex);

private:
    void redrawNow();
    // The shared part of the K-line and minute K-line answers.
    void takeBars(const std::optional<Records>& parsed, qsizetype barCount, bool reqIncrease, bool minute);
    bool hkIndex(bool exchangeIndex) const;

    int m_skippedMinuteAnswers = 0;
};

} // namespace qv
