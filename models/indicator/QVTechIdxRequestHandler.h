#pragma once

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "data/push/DelayTimeModel.h"

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class ChartVIewDataRequestHandel;
class KLineChartEntity;
class QVChartRecord;

// A chart's indicator requests to servers: the volume forecast of VOLV (type 8), at most one
// request per 3 seconds per type, the last call's arguments winning, and the underlying's closes
// and the time to expiry that IV (type 21) needs on the bars of a US option. The K-line chart and
// the time-sharing chart each own one. Main thread only.
class QVTechIdxRequestHandler : public QObject, public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    using Refresh = std::function<void()>;
    using TypeRefresh = std::function<void(qint64 type)>;
    // The forecast GET: the query parameters and where the answer goes (never called on failure).
    using ForecastFetch = std::function<void(const QVariantMap& parameters, std::function<void(const QJsonValue&)> answer)>;

    static constexpr double kThrottleSeconds = 3.0;
    static inline const QString kForecastPath = QStringLiteral("/widget/forecast/volume");

    explicit QVTechIdxRequestHandler(QObject* parent = nullptr);
    ~QVTechIdxRequestHandler() override;

    // Throttled VOLV: runs now when the type's last run is 3 s old, else once 3 s after it with the
    // arguments of the latest call. Only for securities of stock type 0.
    void _delayCalculateTechIdx(qint64 type, std::shared_ptr<KLineChartEntity> entity, bool forced, Refresh refresh);
    // The work behind it: the forecast request on a trading day with forecast parameters, else
    // VOLV at once with ratio 0.
    void _reqCalculateTechIdx(qint64 type, std::shared_ptr<KLineChartEntity> entity, bool forced, Refresh refresh);
    // Applies a forecast answer: VOLV with the answer's ratio; refresh when the last bar's forecast
    // volume changed.
    void applyForecastAnswer(const std::shared_ptr<KLineChartEntity>& entity, const QJsonValue& answer,
                             const Refresh& refresh);
    // The ratio of a forecast answer ("data" -> "volumeList"): (r1 - r0) / (r2 - r0) with three
    // shares, the first share otherwise, 0 when there is none or it is not a finite number.
    static double forecastRatio(const QJsonValue& answer);

    // IV inputs of a US option's bars: asks for the underlying's bars of the same chart type.
    void _reqRelatedStockPrice(std::shared_ptr<KLineChartEntity> entity, qint64 kLimit, const QString& startTime,
                               const QString& direction, TypeRefresh refresh);
    // Matches the underlying's bars (oldest first) with the option's by minute and writes the
    // underlying close, the years and the days to expiry on the matched option bars; then calls
    // the refresh with 21. A reply for another code is dropped.
    void _parseRelatedStockPrice(const QList<std::shared_ptr<QVChartRecord>>& underlying, const QString& stockCode);
    // Days from the bar's instant to 16:00 New York time on the option's expiry date: a fraction
    // on minute charts (types 5 to 10), whole calendar days otherwise; 0 when either is unknown.
    static double dayInterval(const KLineChartEntity& option, const QVChartRecord& record);
    // Attaches the IV inputs to an option bar: the underlying's close on it and its time to expiry
    // in days and in years.
    static void setIvInputs(const KLineChartEntity& option, QVChartRecord& record, const QString& underlyingClose);

    void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel*, const HqHistoryQueryKlineResponse& data,
                                             const QString& stockCode, bool reqIncrease) override;
    void chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel*, const HqHistoryQueryMinuteResponse& data,
                                             const QString& stockCode, bool isPreIpo, bool reqIncrease) override;

    // The type's throttle (made on first use, last run in the distant past).
    DelayTimeModel* delayModelForType(qint64 type);
    // The clock of the throttles (default: the system clock).
    void setClock(DelayTimeModel::Clock clock);
    // Test seams: the forecast GET (default: signed GET on the smart-tracking host) and the
    // trading-day test of a market (default: the timestamper's flags).
    void setForecastFetch(ForecastFetch fetch) { m_fetch = std::move(fetch); }
    void setTradingDayCheck(std::function<bool(qint64 market)> check) { m_isTradingDay = std::move(check); }
    // The host of the forecast GET (default: the environment's "kSmartWatchHost").
    void setForecastHost(const QString& host) { m_host = host; }

    std::shared_ptr<KLineChartEntity> currentEntity() const { return m_currentEntity; }
    ChartVIewDataRequestHandel* reqHandle();

private:
    void fetchForecast(const QVariantMap& parameters, std::function<void(const QJsonValue&)> answer);

    QHash<QString, DelayTimeModel*> m_dictDelay;
    DelayTimeModel::Clock m_clock;
    std::shared_ptr<KLineChartEntity> m_currentEntity;
    TypeRefresh m_refreshBlock;
    std::unique_ptr<ChartVIewDataRequestHandel> m_reqHandle;
    ForecastFetch m_fetch;
    std::function<bool(qint64 market)> m_isTradingDay;
    QString m_host;
};
