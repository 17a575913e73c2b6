#pragma once

#include "strategy/model/similar/QVSimilarIncomeStatistics.h"
#include "strategy/model/similar/QVSimilarKLineModel.h"

#include <QJsonValue>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>
#include <optional>

class HqHistoryQueryKlineResponse;
class KLineChartEntity;

// The widget-free rules of the similar-K-line forecast window: the form of its forecast request,
// reading the service's answer into rows, turning a K-line reply into a row's bars, the forecast
// band over the source's candles and the height of the scrolled content.
namespace qv {

class QVSimilarKLineForecast {
public:
    static inline const QString kForecastPath = QStringLiteral("/selectionStock/forecastSimilarLine");
    static inline const QString kItemMarket = QStringLiteral("kItemID_Market");
    static inline const QString kItemIndustry = QStringLiteral("kItemID_Industry");

    // "analysisRange": "0" the industry; by market type otherwise: 0 "1", 2 "2", any other "3".
    static QString analysisRange(const QString& rangeItemId, qint64 marketType);
    // The market item's title: 0 "港股市场", 1 "A股市场", otherwise "美股市场" (localised).
    static QString marketName(qint64 marketType);

    // The rows of a forecast answer, in the answer's order; a row with the source's code is
    // flagged as the source's own history. Nothing (the caller keeps what it shows) for an answer
    // that is not an object, whose "ro"."respCode" is not "0000", or whose "data" is not an array;
    // why goes to `error`. An empty "data" array gives no rows.
    static std::optional<SimilarRows> rowsOfAnswer(const QJsonValue& answer, const QString& sourceCode,
                                                   QString* error = nullptr);
    // Flags the highest gain (isMaxIncreace) and, with two or more rows, the lowest (isMinIncreace);
    // returns a copy of the rows sorted by gain, smallest first, and the two rows (either may be null).
    struct Extremes {
        SimilarRows sortedByGain;
        std::shared_ptr<QVSimilarKLineModel> maxModel;
        std::shared_ptr<QVSimilarKLineModel> minModel;
    };
    static Extremes markExtremes(const SimilarRows& rows);

    // A day-bar entity of QVSimilarChartRecord from the reply's bars (all of them, or the last
    // `keepLast` when > 0). With `withIncrease`, each bar from index analyzePeriod on gets its
    // change against the previous close and against the close of bar analyzePeriod - 1.
    static std::shared_ptr<KLineChartEntity> entityOfReply(const HqHistoryQueryKlineResponse& reply,
                                                           bool withIncrease, int analyzePeriod, int keepLast = 0);

    // Whether the band can be drawn: the source and the best match (and with two or more rows
    // the worst match) have their bars.
    static bool bandReady(const QVSimilarKLineModel* source, const QVSimilarKLineModel* maxModel,
                          const QVSimilarKLineModel* minModel, qsizetype rowCount);

    // Height of the similar-stock list for n rows (one row's height when there are none) and of
    // the whole scrolled content (list plus the 187-point income chart, at least the view's height).
    static double listHeight(qsizetype rows);
    static double contentHeight(qsizetype rows, double viewHeight);
    static constexpr double kRowHeight = 163;
    static constexpr double kIncomeChartHeight = 187;
};

// The forecast band of the source chart: two paths that start at the source's last close on the
// boundary of the candles and follow day by day the moves of the best and the worst match.
// Points are in the chart's y-up frame (0 at the bottom edge).
class QVSimilarForecastBand {
public:
    // The highest and lowest totalIncrease (fractions) over the forecast bars of both matches;
    // hi starts at 0 and lo at 0, so the range always holds the last close.
    struct Extent {
        double hi = 0;
        double lo = 0;
    };
    static Extent extent(const QVSimilarKLineModel* maxModel, const QVSimilarKLineModel* minModel, int analyzePeriod);

    // The gain text at the chart's edge: "%.2f%%" with "+" above 0; empty without a model or gain.
    static QString gainText(const QVSimilarKLineModel* model);
    // -1 fall, 0 unchanged, 1 rise.
    static int gainSign(const QVSimilarKLineModel* model);

    // The path of one match over a W by H chart whose candles take the share r of the width:
    // empty when the match has no more bars than the forecast period, or when the range has no
    // height (the scale would not be finite).
    static QList<QPointF> path(const QVSimilarKLineModel* match, int forecastPeriod, double lastPrice,
                               double minPrice, double maxPrice, double width, double height, double rate);
};

} // namespace qv
