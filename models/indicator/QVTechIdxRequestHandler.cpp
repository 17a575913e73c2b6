/*
 * Supplies chart bars with inputs that need a request first. One path is throttled per indicator
 * type: it works out the current forecast window, fetches volume shares for it and recalculates
 * the volume averages with the resulting ratio. The other path requests the bars of an option's
 * underlying, matches them to the option's bars by minute and writes price and time to expiry into
 * those bars. Answers arrive later, so the first path carries its entity in the callback, while
 * the second keeps the entity and refresh block of the latest request in members.
 */
#include "models/indicator/QVTechIdxRequestHandler.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonToolsContext.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityKinds.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "net/http/QVNetworking.h"
#include "proto/chart_data.pb.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimeZone>

#include <cmath>

namespace {

// The trading minutes since a market's 09:30 open at an instant: Hong Kong leaves the lunch break
// out (the day has 330), the US counts on the New York clock (390). Negative before the open.
qint64 minutesSinceOpen(qint64 market, const QDateTime& now)
{
    if (market == 2) {
        // Converting through the time zone takes care of daylight saving time. 570 is 9 * 60 + 30,
        // so 10:15 in New York gives 45.
        const QTime t = now.toTimeZone(QVTimestamper::newYorkZone()).time();
        return t.hour() * 60 + t.minute() - 570;
    }
    const int t = [&] {
        const QTime local = now.toTimeZone(QVTimestamper::beijingZone()).time();
        return local.hour() * 60 + local.minute();
    }();
    if (t < 12 * 60)
        return t - 570;
    // The whole break counts as minute 150, the length of the morning, and the afternoon goes on
    // from there. 11:00 gives 90, 12:40 gives 150 and 13:20 gives 150 + 800 - 780 = 170.
    if (t < 13 * 60)
        return 150;
    return 150 + t - 13 * 60;
}

// A negative start means that the chart type has no window; calculateVolumeForecast tests for it.
struct Window {
    qint64 start = -1, end = -1;
};

// The forecast window of a chart type at minute m.
Window forecastWindow(qint64 market, qint64 chartType, qint64 m)
{
    const bool us = market == 2;
    switch (chartType) {
    case 2:
        return {0, us ? 390 : 330};
    case 9: {
        if (us) {
            for (qint64 end = 60; end <= 360; end += 60)
                if (m < end)
                    return {end - 60, end};
            return {360, 390}; // the last bar of the US day: its own half hour
        }
        // The steps are uneven because the morning's 150 minutes end in a half-hour bar. Minute
        // 130 falls in 120 to 150, and minute 150, which lasts through the break, in 150 to 210.
        static const qint64 ends[] = {60, 120, 150, 210, 270, 330};
        qint64 start = 0;
        for (qint64 end : ends) {
            if (m < end)
                return {start, end};
            start = end;
        }
        // Reached for minutes from 330 on, which calculateVolumeForecast turns away before it asks
        // for a window.
        return {270, 330};
    }
    case 10:
        if (us) {
            if (m < 120)
                return {0, 120};
            if (m < 240)
                return {120, 240};
            if (m < 360)
                return {240, 360};
            return {360, 390};
        }
        // Two-hour steps that start again after the break: the morning leaves a bar of 30 minutes,
        // the afternoon one of 60.
        if (m < 120)
            return {0, 120};
        if (m < 150)
            return {120, 150};
        if (m < 270)
            return {150, 270};
        return {270, 330};
    default:
        return {};
    }
}

// A share text ("12.5%"): its last character dropped, read as a 32-bit float over 100.
double shareOf(const QJsonValue& element)
{
    // An element that is no object, or has no such text, gives an empty string. Chopping that does
    // nothing and it converts to 0, so bad input reads as a share of 0. "12.5%" gives 0.125.
    QString text = element.toObject().value(u"volumeRatio").toString();
    text.chop(1);
    return double(text.toFloat() / 100.0f);
}

QDateTime nowOnServerClock()
{
    bool ok = false;
    const qint64 ms = qv::currentServerClock().currentSysTimestamp.toLongLong(&ok);
    // Falls back to the device's clock when the server time is not a positive number.
    return ok && ms > 0 ? QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()) : QDateTime::currentDateTimeUtc();
}

} // namespace

QVariantMap KLineCommon::calculateVolumeForecastWithEntity(KLineChartEntity* entity)
{
    return calculateVolumeForecast(entity, nowOnServerClock());
}

// Takes the instant as a parameter, so the result depends on nothing but its arguments. An empty
// map means "no forecast now", and _reqCalculateTechIdx then calculates with a ratio of 0.
QVariantMap KLineCommon::calculateVolumeForecast(KLineChartEntity* entity, const QDateTime& now)
{
    if (!entity || !entity->stockModel)
        return {};
    const qint64 market = entity->stockModel->marketType();
    if (market != 0 && market != 2)
        return {};
    const qint64 stockType = entity->stockModel->stockType();
    if (market == 0 && (stockType == 2 || stockType == 3))
        return {};
    const qint64 m = minutesSinceOpen(market, now);
    const qint64 day = market == 2 ? 390 : 330;
    if (m < 0 || m > day || m == 330 || m == 390)
        return {};
    const Window w = forecastWindow(market, entity->entityType, m);
    if (w.start < 0)
        return {};
    // The minutes text is window start, current minute, window end. For market 2 and chart type 9
    // at 10:45 in New York, m is 75 and the text is "60,75,120".
    return {{QStringLiteral("securityCode"), entity->stockModel->securityCode()},
            {QStringLiteral("minutes"), QStringLiteral("%1,%2,%3").arg(w.start).arg(m).arg(w.end)}};
}

QVTechIdxRequestHandler::QVTechIdxRequestHandler(QObject* parent) : QObject(parent) {}

QVTechIdxRequestHandler::~QVTechIdxRequestHandler()
{
    // Cuts the link back to this object before its members are destroyed, so the request handle
    // can't call a delegate that is going away.
    if (m_reqHandle)
        m_reqHandle->setDelegate(nullptr);
}

// Created at the first request, with this object as its delegate from the start; objects that
// never ask for underlying bars don't pay for it.
ChartVIewDataRequestHandel* QVTechIdxRequestHandler::reqHandle()
{
    if (!m_reqHandle) {
        m_reqHandle = std::make_unique<ChartVIewDataRequestHandel>();
        m_reqHandle->setDelegate(this);
    }
    return m_reqHandle.get();
}

DelayTimeModel* QVTechIdxRequestHandler::delayModelForType(qint64 type)
{
    const QString key = QString::number(type);
    // A reference into the map: for a new key the slot starts as null, and the assignment below
    // stores the model in it. One model per type keeps the throttling of different types apart.
    DelayTimeModel*& model = m_dictDelay[key];
    if (!model) {
        model = new DelayTimeModel(this);
        // A date far in the past makes the elapsed time exceed the throttle, so the first request
        // of a type runs at once.
        model->setDate(DelayTimeModel::distantPast());
        if (m_clock)
            model->setClock(m_clock);
    }
    return model;
}

void QVTechIdxRequestHandler::setClock(DelayTimeModel::Clock clock)
{
    m_clock = std::move(clock);
    // Models that already exist are switched over here; those made later take m_clock in
    // delayModelForType.
    for (DelayTimeModel* model : std::as_const(m_dictDelay))
        model->setClock(m_clock);
}

void QVTechIdxRequestHandler::_delayCalculateTechIdx(qint64 type, std::shared_ptr<KLineChartEntity> entity,
                                                     bool forced, Refresh refresh)
{
    if (!entity || !entity->stockModel || entity->stockModel->stockType() != 0)
        return;
    DelayTimeModel* model = delayModelForType(type);
    const QDateTime now = model->now();
    const double elapsed = double(model->date().msecsTo(now)) / 1000.0;
    // Enough time has passed since the last immediate run: cancel the action that may still be
    // waiting, so that it doesn't repeat the work, and note the time before the request goes out.
    if (elapsed >= kThrottleSeconds) {
        model->cancelDelayAction();
        model->setDate(now);
        _reqCalculateTechIdx(type, std::move(entity), forced, std::move(refresh));
        return;
    }
    QPointer<QVTechIdxRequestHandler> self(this);
    // The block may run after this object is gone, which the QPointer detects. The entity is
    // captured as a shared pointer and so stays alive until the block is released.
    model->setBackBlock([self, type, entity, forced, refresh](const std::shared_ptr<void>&) {
        if (self)
            self->_reqCalculateTechIdx(type, entity, forced, refresh);
    });
    // Waits for the rest of the interval, not a full one: a call 2 seconds after the last
    // immediate run is delayed by kThrottleSeconds - 2.
    model->beginDelayAction(kThrottleSeconds - elapsed);
}

void QVTechIdxRequestHandler::_reqCalculateTechIdx(qint64 type, std::shared_ptr<KLineChartEntity> entity, bool forced,
                                                   Refresh refresh)
{
    if (type != 8 || !entity || entity->records.isEmpty())
        return;
    const auto* first = dynamic_cast<const KLineChartRecordEntity*>(entity->records.first().get());
    // VOLV data on the first bar is taken as a sign that the averages were already calculated, and
    // the request is dropped unless forced.
    if (!first || (!forced && first->volvObj()))
        return;
    const auto model = QVTechPreferenceStore::shareStore().modelForKey<QVTechIndexVOLVModel>(QStringLiteral("VOLV"));
    const QVariantMap parameters = KLineCommon::calculateVolumeForecastWithEntity(entity.get());
    const qint64 market = entity->stockModel ? entity->stockModel->marketType() : 0;
    // A function set in m_isTradingDay takes precedence over the shared calendar.
    const bool tradingDay = m_isTradingDay ? m_isTradingDay(market)
                                           : QVTimestamper::shareTimestamper().isTradingDayForMarket(int(market));
    if (!parameters.isEmpty() && tradingDay) {
        QPointer<QVTechIdxRequestHandler> self(this);
        fetchForecast(parameters, [self, entity, refresh](const QJsonValue& answer) {
            if (self)
                self->applyForecastAnswer(entity, answer, refresh);
        });
        // The averages depend on the ratio in the answer, so they are left to applyForecastAnswer.
        return;
    }
    // Without a forecast the averages are calculated straight away with a ratio of 0. No refresh
    // is called on this path, and a missing model counts as periods of 0.
    KLineCommon::_calculateVOLVMAData(entity.get(), 0, model ? model->movingAvgPeriod1() : 0,
                                      model ? model->movingAvgPeriod2() : 0, model ? model->movingAvgPeriod3() : 0);
}

void QVTechIdxRequestHandler::fetchForecast(const QVariantMap& parameters,
                                            std::function<void(const QJsonValue&)> answer)
{
    // When m_fetch is set it replaces the network request entirely, and neither host nor path is
    // looked up.
    if (m_fetch) {
        m_fetch(parameters, std::move(answer));
        return;
    }
    const QString host = !m_host.isEmpty()
        ? m_host
        : QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kSmartWatchHost"));
    QVNetworking::sharedRequest().reqDataInGet(host, kForecastPath, qv::HttpParameters(parameters), true,
                                               std::move(answer), [](const qv::HttpError&) {});
}

double QVTechIdxRequestHandler::forecastRatio(const QJsonValue& answer)
{
    const QJsonArray list = answer.toObject().value(u"data").toObject().value(u"volumeList").toArray();
    if (list.isEmpty())
        return 0;
    const double r0 = shareOf(list.at(0));
    double ratio = r0;
    // With three shares the ratio tells how far the second lies on the way from the first to the
    // third: 20%, 35% and 50% give 0.15 / 0.30 = 0.5. Equal outer shares would divide by zero and
    // give 0. For any other length the first share itself is the ratio, and an empty list has
    // already returned 0.
    if (list.size() == 3) {
        const double r1 = shareOf(list.at(1)), r2 = shareOf(list.at(2));
        ratio = r2 - r0 == 0 ? 0.0 : (r1 - r0) / (r2 - r0);
    }
    return std::isfinite(ratio) ? ratio : 0.0;
}

void QVTechIdxRequestHandler::applyForecastAnswer(const std::shared_ptr<KLineChartEntity>& entity,
                                                  const QJsonValue& answer, const Refresh& refresh)
{
    if (!entity || entity->records.isEmpty())
        return;
    const auto* last = dynamic_cast<const KLineChartRecordEntity*>(entity->records.last().get());
    if (!last)
        return;
    const double ratio = forecastRatio(answer);
    const auto model = QVTechPreferenceStore::shareStore().modelForKey<QVTechIndexVOLVModel>(QStringLiteral("VOLV"));
    // A lambda because the same reading is needed before and after the recalculation; it fetches
    // the bar's VOLV object anew each time.
    const auto vvolOf = [last] {
        const auto item = last->volvObj(); // the whole part of the text; "--" reads 0
        return item && !item->vvol.isEmpty() ? qint64(item->vvol.value()) : qint64(0);
    };
    const qint64 before = vvolOf();
    KLineCommon::_calculateVOLVMAData(entity.get(), ratio, model ? model->movingAvgPeriod1() : 0,
                                      model ? model->movingAvgPeriod2() : 0, model ? model->movingAvgPeriod3() : 0);
    // Refreshes only when the whole part of the last bar's value has moved. A change from 1200.2
    // to 1200.9 redraws nothing.
    if (vvolOf() != before && refresh)
        refresh();
}

// ---- IV inputs ----

void QVTechIdxRequestHandler::_reqRelatedStockPrice(std::shared_ptr<KLineChartEntity> entity, qint64 kLimit,
                                                    const QString& startTime, const QString& direction,
                                                    TypeRefresh refresh)
{
    if (!entity || entity->records.isEmpty() || !entity->stockModel)
        return;
    const QVStockModel& stock = *entity->stockModel;
    if (!qv::isUSOptionStockType(stock.marketType(), stock.stockType()) || stock.relatedSecurityCode().isEmpty()
        || stock.dueDate().isEmpty())
        return;
    // The answer handlers get no entity of their own and work on these two members, so a later
    // call redirects answers still under way. _parseRelatedStockPrice compares the stock code for
    // that reason.
    m_currentEntity = entity;
    m_refreshBlock = std::move(refresh);
    const qint64 market = stock.marketType();
    const QString dataType = market == 0   ? QStringLiteral("10000")
                             : market == 2 ? QStringLiteral("20000")
                                           : QStringLiteral("30000");
    reqHandle()->reqForChartData(stock.relatedSecurityCode(), entity->entityType, 0, kLimit, dataType, startTime,
                                 direction, false);
}

void QVTechIdxRequestHandler::chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel*,
                                                                  const HqHistoryQueryKlineResponse& data,
                                                                  const QString& stockCode, bool)
{
    if (!m_currentEntity)
        return;
    const auto bars = KLineCommon::_parseKlineTradeData(data.data(), m_currentEntity.get(), false);
    // A parse without a result goes on as an empty list: no bar gets new inputs, but for a
    // matching code the change notice and the refresh still follow.
    _parseRelatedStockPrice(bars.value_or(KLineCommon::ChartRecords()), stockCode);
}

void QVTechIdxRequestHandler::chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel*,
                                                                  const HqHistoryQueryMinuteResponse& data,
                                                                  const QString& stockCode, bool, bool reqIncrease)
{
    // An increment adds to bars already there, so it is ignored while the entity has none.
    if (!m_currentEntity || (reqIncrease && m_currentEntity->records.isEmpty()))
        return;
    const auto bars = KLineCommon::_parseMinuteKlineDatas(data.data(), m_currentEntity.get(), false);
    _parseRelatedStockPrice(bars.value_or(KLineCommon::ChartRecords()), stockCode);
}

void QVTechIdxRequestHandler::_parseRelatedStockPrice(const QList<std::shared_ptr<QVChartRecord>>& underlying,
                                                      const QString& stockCode)
{
    // A local shared pointer keeps the entity, and with it the `options` reference below, alive
    // even if the member is replaced meanwhile.
    const std::shared_ptr<KLineChartEntity> entity = m_currentEntity;
    if (!entity || !entity->stockModel || stockCode != entity->stockModel->relatedSecurityCode())
        return;
    const auto minuteOf = [](const QVChartRecord& r) {
        bool ok = false;
        const qint64 ms = r.timestamp.toLongLong(&ok);
        // Whole minutes since the epoch, so bars that differ in seconds still match: 60000 ms and
        // 119000 ms are both minute 1. A timestamp that is no number gives -1, below the minute of
        // a present-day bar.
        return ok ? QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toSecsSinceEpoch() / 60 : qint64(-1);
    };
    const QList<std::shared_ptr<QVChartRecord>>& options = entity->records;
    // Walks both lists once with a single forward index, which requires both to be in ascending
    // time order. With underlying minutes 100, 101, 103 and option minutes 100, 103, the first
    // pair matches, 101 finds 103 ahead and is skipped, and 103 matches the second option bar.
    qsizetype j = 0;
    for (const auto& u : underlying) {
        if (!u || j >= options.size())
            continue;
        const qint64 um = minuteOf(*u);
        while (j < options.size() && minuteOf(*options[j]) < um)
            ++j;
        if (j >= options.size() || minuteOf(*options[j]) > um)
            continue;
        setIvInputs(*entity, *options[j], u->price);
        // The matched option bar is used up, so with two underlying bars in the same minute the
        // first one sets the price.
        ++j;
    }
    entity->recordsChanged(); // bars other than the last changed in place
    if (m_refreshBlock)
        m_refreshBlock(21);
}

void QVTechIdxRequestHandler::setIvInputs(const KLineChartEntity& option, QVChartRecord& record,
                                          const QString& underlyingClose)
{
    record.strTmp1 = underlyingClose;
    // One interval feeds both fields, in days and in years of 365 days: 73 days are stored as "73"
    // and "0.2". When dayInterval can't work out a value, both read "0".
    const double d = dayInterval(option, record);
    record.strTmp2 = QString::number(d / 365.0, 'g', 16);
    record.dayInterval = QString::number(d, 'g', 16);
}

double QVTechIdxRequestHandler::dayInterval(const KLineChartEntity& option, const QVChartRecord& record)
{
    if (!option.stockModel)
        return 0;
    // The expiry as the quote writes it: "2026/12/31", "2026-12-31" or "2026.12.31".
    QString due = option.stockModel->dueDate();
    due.replace(u'/', u'-').replace(u'.', u'-');
    const QDate expiryDate = QDate::fromString(due.left(10), QStringLiteral("yyyy-MM-dd"));
    bool ok = false;
    const qint64 ms = record.timestamp.toLongLong(&ok);
    // Both the expiry and the timestamp must be readable, even for day-type bars that carry a date
    // text.
    if (!expiryDate.isValid() || !ok)
        return 0;
    const QTimeZone ny = QVTimestamper::newYorkZone();
    // Expiry is taken as 16:00 New York time on that date. Tying it to the zone keeps the distance
    // in seconds right when the clocks change in between.
    const QDateTime expiry(expiryDate, QTime(16, 0), ny);
    const QDateTime bar = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
    // Types 5 to 10 count fractions of a day: a bar at 10:00 New York time on the expiry date is
    // 21600 seconds away and gives 0.25. A bar after expiry gives a negative number.
    if (option.entityType >= 5 && option.entityType <= 10)
        return double(bar.secsTo(expiry)) / 86400.0;
    // Day-type bars: whole calendar days from the bar's New York date (its date text when it has
    // one) to the expiry date.
    QDate barDate = QDate::fromString(record.date.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!barDate.isValid())
        barDate = bar.toTimeZone(ny).date();
    // The time of day plays no part here: a bar dated 29 December with expiry on 31 December gives
    // 2, and one on the expiry date gives 0.
    return double(barDate.daysTo(expiryDate));
}
