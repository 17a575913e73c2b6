/*
 * Carries a similar-K-line forecast from the service's answer to drawable points. rowsOfAnswer
 * makes the rows, markExtremes picks the best and worst of them, and entityOfReply turns a K-line
 * reply into day bars. Called with withIncrease, entityOfReply also writes the two change texts
 * that the band depends on: extent reads totalIncrease for the vertical range, path reads increase
 * to walk the price forward. bandReady tells whether the needed entities are there, and the height
 * functions size the scrolled content from the row count.
 */
#include "strategy/model/similar/QVSimilarKLineForecast.h"

#include "models/chart/KLineChartEntity.h"
#include "core/base/QVLocalized.h"
#include "proto/chart_data.pb.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Reads a text or a number as text; other kinds, a missing key included, give an empty string. A
// numeric 0 becomes "0", which does not match the "0000" expected of respCode.
QString forecastAnswerText(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 12);
    return {};
}

float forecastCloseOf(const std::shared_ptr<QVChartRecord>& r)
{
    return r ? r->price.toFloat() : 0.f;
}

// Gives null for an empty slot or a record of another type, so callers test the result. The index
// must lie within the records.
const QVSimilarChartRecord* forecastSimilarBar(const KLineChartEntity& e, qsizetype i)
{
    return dynamic_cast<const QVSimilarChartRecord*>(e.records.at(i).get());
}

} // namespace

QString QVSimilarKLineForecast::analysisRange(const QString& rangeItemId, qint64 marketType)
{
    // The industry item wins over the market type, which is looked at only for other items.
    if (rangeItemId == kItemIndustry)
        return QStringLiteral("0");
    switch (marketType) {
    case 0:
        return QStringLiteral("1");
    case 2:
        return QStringLiteral("2");
    default:
        return QStringLiteral("3");
    }
}

QString QVSimilarKLineForecast::marketName(qint64 marketType)
{
    switch (marketType) {
    case 0:
        return QVLocalizedString("港股市场");
    case 1:
        return QVLocalizedString("A股市场");
    default:
        return QVLocalizedString("美股市场");
    }
}

std::optional<SimilarRows> QVSimilarKLineForecast::rowsOfAnswer(const QJsonValue& answer, const QString& sourceCode,
                                                                QString* error)
{
    const auto refuse = [error](const QString& why) -> std::optional<SimilarRows> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!answer.isObject())
        return refuse(QStringLiteral("answer is not an object"));
    const QJsonObject top = answer.toObject();
    // A missing or malformed "ro" becomes an empty object, so its code reads as empty and the
    // answer is refused by the check below.
    const QJsonObject ro = top.value(u"ro").toObject();
    const QString code = forecastAnswerText(ro.value(u"respCode"));
    if (code != u"0000")
        return refuse(QStringLiteral("respCode %1: %2").arg(code, forecastAnswerText(ro.value(u"respMsg"))));
    const QJsonValue data = top.value(u"data");
    if (!data.isArray())
        return refuse(QStringLiteral("\"data\" is not an array"));
    SimilarRows rows;
    for (const QJsonValue& v : data.toArray()) {
        // An entry that is no object, or has no stock code, is dropped by itself; the rest of the
        // answer still counts.
        if (!v.isObject())
            continue;
        auto row = QVSimilarKLineModel::modelWithDict(v.toObject());
        if (row->stockCode().isEmpty())
            continue;
        row->isHistory = row->stockCode() == sourceCode;
        rows << row;
    }
    return rows;
}

QVSimilarKLineForecast::Extremes QVSimilarKLineForecast::markExtremes(const SimilarRows& rows)
{
    Extremes out;
    out.sortedByGain = rows;
    // The sort is stable, so among equal gains the answer's order decides: the last of the highest
    // becomes the maximum and the first of the lowest the minimum. Rows are dereferenced without a
    // test, so none may be null.
    std::stable_sort(out.sortedByGain.begin(), out.sortedByGain.end(), [](const auto& a, const auto& b) {
        return QVSimilarIncomeStatistics::gainOf(*a) < QVSimilarIncomeStatistics::gainOf(*b);
    });
    if (out.sortedByGain.isEmpty())
        return out;
    out.maxModel = out.sortedByGain.last();
    // The sorted list shares its row objects with the caller's list, so the flags show up there
    // too. They are only set here, not cleared on the other rows.
    out.maxModel->isMaxIncreace = true;
    // A single row is flagged as the maximum only; with two or more, first and last are different
    // entries even when all gains are equal.
    if (out.sortedByGain.size() >= 2) {
        out.minModel = out.sortedByGain.first();
        out.minModel->isMinIncreace = true;
    }
    return out;
}

std::shared_ptr<KLineChartEntity> QVSimilarKLineForecast::entityOfReply(const HqHistoryQueryKlineResponse& reply,
                                                                        bool withIncrease, int analyzePeriod,
                                                                        int keepLast)
{
    auto entity = std::make_shared<KLineChartEntity>();
    entity->entityType = 2;
    entity->klineFqType = 1;
    const int n = reply.data_size();
    // With 12 bars and keepLast 5 the copy starts at index 7. A keepLast of 0, or one not below
    // the bar count, copies everything.
    const int first = keepLast > 0 && n > keepLast ? n - keepLast : 0;
    for (int i = first; i < n; ++i) {
        const HqKlineDataVo& bar = reply.data(i);
        auto r = std::make_shared<QVSimilarChartRecord>();
        r->price = QString::fromStdString(bar.close());
        r->open = QString::fromStdString(bar.open());
        r->high = QString::fromStdString(bar.high());
        r->low = QString::fromStdString(bar.low());
        r->date = QString::fromStdString(bar.klinedate());
        entity->records << r;
    }
    const qsizetype count = entity->records.size();
    // analyzePeriod indexes the bars kept after the cut above, not those of the reply. With a
    // period of 3 and closes 10, 11, 10, 11, 12.1 the base is bar 2 (10): bar 3 gets 0.1 and 0.1,
    // bar 4 gets 0.1 and 0.21. Earlier bars keep empty texts, which read as 0.
    if (withIncrease && analyzePeriod > 0 && analyzePeriod < count) {
        const float base = forecastCloseOf(entity->records.at(analyzePeriod - 1));
        for (qsizetype i = analyzePeriod; i < count; ++i) {
            // The static cast holds because the loop above filled the entity with this record type
            // alone.
            auto* r = static_cast<QVSimilarChartRecord*>(entity->records.at(i).get());
            const float previous = forecastCloseOf(entity->records.at(i - 1));
            const float close = forecastCloseOf(entity->records.at(i));
            // A zero close would give no finite change: such a bar counts as unchanged.
            r->increase = QVSimilarChartRecord::fractionText(previous != 0 ? (close - previous) / previous : 0.0);
            r->totalIncrease = QVSimilarChartRecord::fractionText(base != 0 ? (close - base) / base : 0.0);
        }
    }
    entity->count = count;
    return entity;
}

bool QVSimilarKLineForecast::bandReady(const QVSimilarKLineModel* source, const QVSimilarKLineModel* maxModel,
                                       const QVSimilarKLineModel* minModel, qsizetype rowCount)
{
    // A null model and a model whose bars have not been converted yet count alike as not ready.
    const auto has = [](const QVSimilarKLineModel* m) { return m && m->entity; };
    if (rowCount >= 2)
        return has(source) && has(maxModel) && has(minModel);
    if (rowCount == 1)
        return has(source) && has(maxModel);
    return false;
}

double QVSimilarKLineForecast::listHeight(qsizetype rows)
{
    const qsizetype n = std::max<qsizetype>(rows, 1);
    // Three rows take 3 * 163 + 24 + 40 = 553 points; an empty list takes 163 + 24 = 187, without
    // the extra 40.
    float h = float(n) * float(kRowHeight) + 24.f;
    if (rows > 0)
        h += 40.f;
    return h;
}

double QVSimilarKLineForecast::contentHeight(qsizetype rows, double viewHeight)
{
    return std::max(listHeight(rows) + kIncomeChartHeight, viewHeight);
}

// ---------------------------------------------------------------------------------------------

QVSimilarForecastBand::Extent QVSimilarForecastBand::extent(const QVSimilarKLineModel* maxModel,
                                                            const QVSimilarKLineModel* minModel, int analyzePeriod)
{
    Extent e;
    if (!maxModel || !maxModel->entity)
        return e;
    const KLineChartEntity& best = *maxModel->entity;
    const KLineChartEntity* worst = minModel && minModel->entity ? minModel->entity.get() : nullptr;
    const auto take = [&e](const QVSimilarChartRecord* r) {
        if (!r)
            return;
        const double v = r->totalIncrease.toFloat();
        e.hi = std::max(e.hi, v);
        e.lo = std::min(e.lo, v);
    };
    // A negative period is raised to 0 to keep the index valid. The best match's bars set the
    // length of the loop; the worst match adds its value while it has a bar at the same index, and
    // may be absent altogether.
    for (qsizetype i = std::max(analyzePeriod, 0); i < best.records.size(); ++i) {
        take(forecastSimilarBar(best, i));
        if (worst && i < worst->records.size())
            take(forecastSimilarBar(*worst, i));
    }
    return e;
}

QString QVSimilarForecastBand::gainText(const QVSimilarKLineModel* model)
{
    if (!model || model->forecastPercentageGain.isEmpty())
        return {};
    const float v = model->forecastPercentageGain.toFloat();
    const QString text = QString::asprintf("%.2f%%", v);
    // The sign follows the value, not the rounded text, so a gain of 0.001 reads "+0.00%".
    // gainSign parses the same way and therefore agrees with it.
    return v > 0 ? u'+' + text : text;
}

int QVSimilarForecastBand::gainSign(const QVSimilarKLineModel* model)
{
    const float v = model ? model->forecastPercentageGain.toFloat() : 0.f;
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

QList<QPointF> QVSimilarForecastBand::path(const QVSimilarKLineModel* match, int forecastPeriod, double lastPrice,
                                           double minPrice, double maxPrice, double width, double height, double rate)
{
    QList<QPointF> points;
    // One bar more than the forecast period is needed, because the path begins on the bar before
    // the first forecast bar.
    if (!match || !match->entity || forecastPeriod <= 0 || match->entity->records.size() <= forecastPeriod)
        return points;
    // Leaves 10 points free at the top and bottom: minPrice lands at y 10 and maxPrice at height -
    // 10. Equal prices make the division infinite or not a number, which the next test catches
    // before any point is made.
    const double scale = (height - 20) / (maxPrice - minPrice);
    if (!std::isfinite(scale))
        return points;
    // With a width of 400, a rate of 0.75 and 5 forecast days, the step is 20 and x runs from 300
    // to 400.
    const double step = (1 - rate) * width / forecastPeriod;
    const KLineChartEntity& e = *match->entity;
    // With 25 bars and a period of 5 this is bar 19. If entityOfReply ran with an analyzePeriod of
    // 20, that bar has no change text, so the first point stays at lastPrice.
    const qsizetype first = e.records.size() - forecastPeriod - 1;
    double p = lastPrice;
    for (int j = 0; j <= forecastPeriod; ++j) {
        const QVSimilarChartRecord* r = forecastSimilarBar(e, first + j);
        const float inc = r ? r->increase.toFloat() : 0.f;
        // The changes compound from day to day: a last price of 20 with changes of 0.1 and -0.05
        // goes to 22 and then 20.9. A bar without a readable change repeats the price before it.
        p = p * double(inc + 1.f);
        points << QPointF(rate * width + j * step, (p - minPrice) * scale + 10);
    }
    return points;
}

} // namespace qv
