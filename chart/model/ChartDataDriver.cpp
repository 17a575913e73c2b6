/*
 * Keeps the data behind a chart current: it picks the entity for the shown chart type, asks for
 * minutes or bars through a port, and folds the answers into that entity before indicators are
 * computed and the view is redrawn through hooks. Chart requests of the main security pass the
 * throttle in reqKlineTimeDataStartAt, and the handler's delegate callbacks bring the answers back
 * to takeTimeSharing, the five-day callback or takeBars. The main security's answer then sets off
 * the requests of the superimposed ones, so their data arrives after the bars they are drawn
 * against. Callbacks sort answers by security code and by the chart type shown at that moment, so
 * an answer that no longer fits is dropped. klineStartTime is shared by first loads, increments
 * and paging back, which makes the order in which it is set and used matter.
 */
#include "chart/model/ChartDataDriver.h"
#include "models/chart/TimeChartOrders.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "chart/model/TimeChartAxis.h"
#include "chart/model/TimeChartLayout.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "models/chart/UsSession.h"
#include "models/indicator/QVTechIdxRequestHandler.h"
#include "core/base/QVLogging.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/sector.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QPointer>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace qv {

namespace {

// Each of these numbers has three uses that must agree: the message type sent, the type in the
// notification name the answer is awaited under, and the key under which the pending side request
// is noted.
constexpr int kSectorRequest = 10007;
constexpr int kWarrantRequest = 65;

QString fromStd(const std::string& s) { return QString::fromStdString(s); }

// A fixed offset of eight hours without daylight saving, used for the start times of all markets.
// Request strings and stored timestamps are converted with this one zone, so a change here would
// shift the start of increments and of older pages alike.
QTimeZone wallZone() { return QTimeZone(8 * 3600); }

bool isKlineType(qint64 type) { return type >= 2 && type <= 12; }
bool isMinuteKlineType(qint64 type) { return type >= 5 && type <= 10; }
bool isDayKlineAnswerType(qint64 type) { return type == 2 || type == 3 || type == 4 || type == 11 || type == 12; }

// The default port: the driver's request handler on the shared quote connection.
class HandlerPort : public ChartDataRequestPort {
public:
    // The port holds a bare pointer to the driver that creates it in port(), and its calls go to
    // that driver's request handler. It must not be called once that driver is gone.
    explicit HandlerPort(ChartDataDriver* driver) : m_driver(driver) {}
    bool quoteReady() const override { return QVSocketManager::shareSocketManager().hqInited(); }
    void reqForChartData(const QString& code, qint64 chartType, qint64 fqType, qint64 limit, const QString& dataType,
                         const QString& startTime, const QString& direction, bool isPreIpo) override
    {
        m_driver->reqHandle().reqForChartData(code, chartType, fqType, limit, dataType, startTime, direction, isPreIpo);
    }
    void reqUSFsData(const QVStockItem& stock, qint64 session, const QString& startTime) override
    {
        m_driver->reqHandle().reqUSFsData(stock, session, startTime);
    }
    void reqBaseStockInfo(const QString& code, const QString& dataType) override
    {
        m_driver->reqHandle().reqBaseStockInfo(code, dataType, QStringLiteral("chart"));
    }
    void reqSpecifiedSection(const QString& code, const QString& dataType) override
    {
        HqPublicQueryBelongBlockRequest m;
        m.set_securitycode(code.toStdString());
        m.set_datatype(dataType.toStdString());
        m.set_infotype("1");
        m.set_offset("0");
        m.set_limit("100");
        send(kSectorRequest, m, [d = m_driver](const PBResponse& r) { d->pbSpecifiedSectionCallback(r); });
    }
    void reqWarrantRelatedStock(const QString& code) override
    {
        HqRealTimeQueryWarrantHKCodeRequest m;
        m.set_securitycode(code.toStdString());
        send(kWarrantRequest, m, [d = m_driver](const PBResponse& r) { d->pbQueryWarrantCodeCallback(r); });
    }

private:
    // The observer is registered before the request goes out, so an answer cannot slip past it.
    // The notification name is built from the message type and not from the request, so answers to
    // other objects' requests can arrive here too; that is why the callbacks compare the request
    // id with the driver before they use anything.
    void send(int type, const google::protobuf::Message& message, std::function<void(const PBResponse&)> answer)
    {
        QVSocketNotifyCenter::defaultCenter().addObserver(
            m_driver,
            [answer](const QVNotification& n) {
                if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                    answer(*r);
            },
            QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type));
        // The handler only carries it; the id is the driver's, so the answer is the driver's.
        m_driver->reqHandle()._getPbDataWithRequestMsgType(type, message, QVSocketManager::Hq,
                                                          CommonTools::generalRequestID(m_driver));
    }
    ChartDataDriver* m_driver;
};

} // namespace

// The underlying's bars for the IV of an option chart, through a handler of their own.
class ChartDataDriver::IvInputs : public ChartViewDataRequestHandelDelegate {
public:
    // Being a delegate of its own keeps the underlying's bars out of the driver's callbacks, which
    // would sort them by code as bars of the main or a superimposed security.
    IvInputs() { handler.setDelegate(this); }
    ~IvInputs() override { handler.setDelegate(nullptr); }
    // One request for the underlying's bars that is still under way. An answer is matched by code
    // alone and goes to the oldest entry with that code, so two waits for the same underlying are
    // served in the order in which they were asked.
    struct Pending {
        std::weak_ptr<KLineChartEntity> entity;
        QString underlying;
        std::function<void()> done;
    };
    ChartVIewDataRequestHandel handler;
    QList<Pending> pending;

    void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel*, const HqHistoryQueryKlineResponse& answer,
                                             const QString& code, bool) override
    {
        // The underlying's bars are parsed against a throwaway entity with a blank snapshot, so
        // the option's own entity takes no part in the parse. A parse without a result becomes an
        // empty list: take then pairs nothing but still ends the wait and runs its callback.
        KLineChartEntity parseWith;
        parseWith.stockModel = std::make_shared<QVStockModel>();
        take(code, KLineCommon::_parseKlineTradeData(answer.data(), &parseWith, false).value_or(Records{}));
    }
    void chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel*, const HqHistoryQueryMinuteResponse& answer,
                                             const QString& code, bool, bool) override
    {
        KLineChartEntity parseWith;
        parseWith.stockModel = std::make_shared<QVStockModel>();
        parseWith.entityType = 5;
        take(code, KLineCommon::_parseMinuteKlineDatas(answer.data(), &parseWith, false).value_or(Records{}));
    }
    void chartDataHandlerDidFail(ChartVIewDataRequestHandel*, const ChartDataRequestFailure& failure) override
    {
        // The IV waits for the next increment.
        for (qsizetype i = 0; i < pending.size(); ++i)
            if (pending[i].underlying == failure.stockCode) {
                // One failure ends one wait, the oldest for that code, and its callback is not
                // run. The return has to follow at once, because the removal has shifted the list
                // under the loop.
                pending.removeAt(i);
                return;
            }
    }

private:
    void take(const QString& code, const Records& bars)
    {
        for (qsizetype i = 0; i < pending.size(); ++i) {
            if (pending[i].underlying != code)
                continue;
            // The entry leaves the list before its callback runs, so a request started by the
            // callback can append to the list without disturbing this one. If the entity has been
            // replaced meanwhile, the bars are dropped and the callback is not run.
            const Pending p = pending.takeAt(i);
            const auto entity = p.entity.lock();
            if (!entity)
                return;
            const QString unit = KLineCommon::klineUnitForChartType(entity->entityType);
            // Both series are oldest first: one pass pairs the bars of the same period.
            qsizetype j = 0;
            for (const auto& r : std::as_const(entity->records)) {
                // The index j moves forward only. With underlying bars of days 1, 2 and 4 and
                // option bars of days 2, 3 and 4, day 2 skips bar 1 and matches, day 3 moves on to
                // bar 4 and finds nothing, and day 4 then matches that same bar. An option bar
                // without a partner keeps the inputs it had.
                while (j < bars.size() && KLineCommon::compareIsSameTime(unit, bars[j]->timestamp, r->timestamp) < 0)
                    ++j;
                if (j < bars.size() && KLineCommon::compareIsSameTime(unit, bars[j]->timestamp, r->timestamp) == 0)
                    QVTechIdxRequestHandler::setIvInputs(*entity, *r, bars[j]->price);
            }
            if (p.done)
                p.done();
            return;
        }
    }
};

ChartDataDriver::ChartDataDriver(QObject* parent)
    : QObject(parent), m_handler(std::make_unique<ChartVIewDataRequestHandel>())
{
    m_handler->setDelegate(this);
    // The distant past stands for no request under way: throttleAllows counts it as long ago, so
    // the first request passes at once.
    klineLastReqDate = DelayTimeModel::distantPast();
}

ChartDataDriver::~ChartDataDriver()
{
    // The handler of the IV inputs goes first, then the driver's own handler loses its delegate,
    // so that neither calls into a driver that is being destroyed. The observers hold closures
    // with a bare pointer to the driver and must leave both centres for the same reason.
    m_ivInputs.reset();
    m_handler->setDelegate(nullptr);
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

QDateTime ChartDataDriver::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

// Two clocks with different tasks: now() measures waiting times on the local clock, while this one
// follows the server's time and gives the calendar date from which a K-line request starts. A
// clock set in m_clock replaces both, so the two then agree.
QDateTime ChartDataDriver::marketNow() const
{
    return m_clock ? m_clock() : KLineCommon::serverNow();
}

// The default port is made at first use, unless one has been set by then. All chart and side
// requests of the driver go through here, except the bars of an option's underlying, which have
// their own handler.
ChartDataRequestPort& ChartDataDriver::port()
{
    if (!m_port)
        m_port = std::make_shared<HandlerPort>(this);
    return *m_port;
}

ChartVIewDataRequestHandel& ChartDataDriver::reqHandle()
{
    return *m_handler;
}

void ChartDataDriver::redraw()
{
    if (hooks.redraw)
        hooks.redraw();
}

void ChartDataDriver::later(int ms, const std::function<void()>& action)
{
    // With the timer, the driver is the context object, so an action still waiting is dropped when
    // the driver is destroyed. A hook takes over that duty as well, since the delayed actions of
    // takeBars capture the driver's bare pointer.
    if (hooks.later)
        hooks.later(ms, action);
    else
        QTimer::singleShot(ms, this, action);
}

// ---------------------------------------------------------------- fields and entities

void ChartDataDriver::setStock(const QVStockItem& item)
{
    // Drops what belongs to the previous security and sends nothing itself; the chart type is kept
    // and the caller loads the chart afterwards. The item is stored first because the market, the
    // type and the pre-IPO flag are derived from it, and because entities made later copy from it.
    m_stockItem = QVStockItem::itemWithItem(item);
    marketType = m_stockItem.marketType();
    stockType = m_stockItem.stockType();
    // A grey-market security is treated as a pre-IPO one. The flag goes out with the requests made
    // through reqForChartData, and the minute and minute K-line callbacks drop an answer that
    // carries the other flag.
    isPreIpo = m_stockItem.isPreIpo() || KLineCommon::isGreyMarketStock(m_stockItem.securityCode());
    for (auto& e : m_entities)
        e.reset();
    m_sessionQuote.reset();
    m_timeSuperimpose.clear();
    m_fiveDaySuperimpose.clear();
    m_klineSuperimpose.clear();
    klineStartTime.clear();
    // The throttle is opened completely here, with no last request and nothing awaited, so that
    // the first load of the new security is not held back by a request made for the old one.
    klineLastReqDate = DelayTimeModel::distantPast();
    lastReqTime = QDateTime();
    isKlineReqReturn = true;
    isFullScreenKlineRequesting = false;
    fillFromCachePending = false;
    changeStock = true;
    // Stays set until an answer for the main security clears it. While it is set, an answer of a
    // minute or day-based chart also calls the reqKTimeDrawData hook.
    changeKlineType = true;
    tradeDateStatus.clear();
    isTodayListing = false;
}

void ChartDataDriver::setChartViewType(qint64 type)
{
    m_chartViewType = type;
    // The page size depends on the type, so both are set together; setting the type alone would
    // leave requests and the paging test in takeBars with the limit of the previous type.
    klineLimit = klineLimitForChartType(type);
}

// The value has two uses: it is the limit sent with a request, and the count from which takeBars
// regards an answer as a full page that older bars may follow. On a day chart an answer of 500
// bars counts as full and one of 499 as the end of the history.
qint64 ChartDataDriver::klineLimitForChartType(qint64 chartType)
{
    switch (chartType) {
    case 5: return 2;
    case 6: return 10;
    case 7: return 24;
    case 8: return 36;
    case 9: return 60;
    case 10: return 96;
    default: return 500;
    }
}

int ChartDataDriver::slotOfChartType(qint64 chartType)
{
    switch (chartType) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4:
    case 11:
    case 12: return 4;
    default: return 5;
    }
}

// Guarantees an entity with a snapshot. Several callers use the snapshot without a test, among
// them refreshTimeChart and the callback for the event icons, so an entity should enter a slot
// through this method.
std::shared_ptr<KLineChartEntity> ChartDataDriver::makeEntity(const QVStockItem& item) const
{
    auto entity = KLineChartEntity::kEntityWithSotck(item);
    if (!entity->stockModel) {
        entity->stockModel = std::make_shared<QVStockModel>();
        entity->stockModel->initWithCode(item.securityCode(), item.name(), item.dataType());
    }
    // A snapshot without a code would stop all loading, since the request methods refuse an entity
    // whose code is empty and answers are matched by it.
    if (entity->stockModel->securityCode().isEmpty())
        entity->stockModel->setSecurityCode(item.securityCode());
    return entity;
}

std::shared_ptr<KLineChartEntity> ChartDataDriver::entitySlot(qint64 chartType) const
{
    return m_entities[slotOfChartType(chartType)];
}

// Creates the slot's entity on demand and writes the driver's present type, indicator lists and
// klineFqType over those of the entity on each call. A changed setting thus reaches the entity
// with the next call, and a value set on the entity directly lasts no longer than that.
std::shared_ptr<KLineChartEntity> ChartDataDriver::currentChartEntity()
{
    auto& slot = m_entities[slotOfChartType(m_chartViewType)];
    if (!slot)
        slot = makeEntity(m_stockItem);
    slot->entityType = m_chartViewType;
    slot->volCharts = volCharts;
    slot->mainCharts = mainCharts;
    slot->klineFqType = klineFqType;
    return slot;
}

std::shared_ptr<KLineChartEntity> ChartDataDriver::resetEntity(qint64 chartType)
{
    m_entities[slotOfChartType(chartType)] = makeEntity(m_stockItem);
    arrSuperimpose(chartType).clear();
    klineLastReqDate = DelayTimeModel::distantPast();
    // The type is switched for the length of one call so that currentChartEntity fills in the slot
    // being reset, which need not be the one on screen. It has to be put back before returning,
    // because callbacks judge answers by it.
    const qint64 current = m_chartViewType;
    m_chartViewType = chartType;
    auto entity = currentChartEntity();
    m_chartViewType = current;
    return entity;
}

bool ChartDataDriver::isHkIndex(const KLineChartEntity& entity) const
{
    const QVStockModel* m = entity.stockModel.get();
    return m && m->marketType() == 0 && CommonTools::isIndexType(int(m->stockType()));
}

std::shared_ptr<QVStockItem> ChartDataDriver::stockItemOfEntity(const KLineChartEntity& entity) const
{
    const QVStockModel* m = entity.stockModel.get();
    if (!m)
        return nullptr;
    // The main security is returned as the item the driver was given, with whatever that item
    // carries. For a superimposed one the item is rebuilt from the code, name and data type of its
    // snapshot.
    if (m->securityCode() == m_stockItem.securityCode())
        return std::make_shared<QVStockItem>(m_stockItem);
    return std::make_shared<QVStockItem>(m->securityCode(), m->name(), m->dataType());
}

// ---------------------------------------------------------------- start times

QString ChartDataDriver::yyyyMMddHHmmSSDateFromTimestamp(const QString& timestampMs)
{
    // Turns milliseconds into a 14-digit start time: "0" gives 19700101080000, since the zone is
    // eight hours ahead. Empty or non-numeric text gives an empty string, which callers treat as
    // having no start.
    bool ok = false;
    const qint64 ms = timestampMs.trimmed().toLongLong(&ok);
    if (timestampMs.isEmpty() || !ok)
        return {};
    return QDateTime::fromMSecsSinceEpoch(ms, wallZone()).toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString ChartDataDriver::yyyyMMddPreDateFromTimestamp(const QString& timestampMs)
{
    bool ok = false;
    const qint64 ms = timestampMs.trimmed().toLongLong(&ok);
    if (timestampMs.isEmpty() || !ok)
        return {};
    // The day before the given bar, so that an older page begins in front of the bars already
    // held: "0" goes back 86400000 ms to 19691231. Weekends and holidays are not skipped.
    return QDateTime::fromMSecsSinceEpoch(ms - 86400000, wallZone()).toString(QStringLiteral("yyyyMMdd"));
}

// Minute charts wait out their window whether or not the last request was answered. A K-line may
// ask again as soon as the answer is in; without one it waits: after 1.5 s the request is refused,
// after 2.1 s it passes, so a lost answer cannot block the chart for good.
bool ChartDataDriver::throttleAllows(qint64 chartType, const QDateTime& lastRequest, bool answered,
                                     const QDateTime& now)
{
    // A missing date counts as long ago.
    const double seconds = lastRequest.isValid() && lastRequest > DelayTimeModel::distantPast()
                               ? double(lastRequest.msecsTo(now)) / 1000.0
                               : 1e9;
    if (chartType == 0 || chartType == 1)
        return seconds >= kTimeSharingThrottleSeconds;
    // "More than" 2.0 s: exactly 2.0 s is still inside the window.
    return answered || seconds > kKLineThrottleSeconds;
}

QString ChartDataDriver::incrementStartTime(const KLineChartEntity* entity) const
{
    if (!entity)
        return {};
    if (m_chartViewType == 1) {
        // Searches from the newest day backwards, because the last day may be missing or still
        // without minutes. The increment then starts at the last minute that is held, even if that
        // lies on an earlier day.
        for (qsizetype d = entity->fiveDayRecords.size() - 1; d >= 0; --d) {
            const auto& day = entity->fiveDayRecords[d];
            if (day && !day->records.isEmpty())
                return yyyyMMddHHmmSSDateFromTimestamp(day->records.last()->timestamp);
        }
        return {};
    }
    if (entity->records.isEmpty() || !entity->records.last())
        return {};
    // The start is the time of the last bar held and not of the one after it, because that bar may
    // still be changing and has to come again to be updated.
    return yyyyMMddHHmmSSDateFromTimestamp(entity->records.last()->timestamp);
}

void ChartDataDriver::setKlineStartTimeToLeftest()
{
    if (!isKlineType(m_chartViewType))
        return;
    const auto entity = currentChartEntity();
    // Without bars the start is empty, which turns the next request into one for a first page.
    // Otherwise it lies a day before the oldest bar, for a page further back.
    klineStartTime = entity->records.isEmpty() ? QString() : yyyyMMddPreDateFromTimestamp(entity->records.first()->timestamp);
    for (const auto& obj : std::as_const(m_klineSuperimpose)) {
        obj->klineStartTime.clear();
        // A superimposed security is measured by its own bars, not by those fitted to the main
        // chart, and placeholder records are passed over because they mark no date that was really
        // received. With placeholders alone the start stays empty.
        for (const auto& r : std::as_const(obj->originRecordDatas))
            if (r && !r->emptyRecord) {
                obj->klineStartTime = yyyyMMddPreDateFromTimestamp(r->timestamp);
                break;
            }
    }
}

void ChartDataDriver::setFsStartTimeToLastest()
{
    if (m_chartViewType != 0 && m_chartViewType != 1)
        return;
    const QString start = incrementStartTime(currentChartEntity().get());
    // Cuts the seconds off a full start time, so 19700101080000 becomes 197001010800. An entity
    // without minutes leaves klineStartTime as it was instead of clearing it.
    if (!start.isEmpty())
        klineStartTime = start.size() >= 13 ? start.left(12) : start;
}

// ---------------------------------------------------------------- US session

bool ChartDataDriver::supportBeforeAfter(qint64 market, qint64 type) const
{
    // Together with supportUSOverNight this decides which of two paths a minute chart takes: the
    // session request with its own callback, or the ordinary one. Both tests hold for chart type 0
    // only, so on other types the session comes out as 1.
    return isNeedTabbar && m_chartViewType == 0 && KLineCommon::supportBeforeAfter(market, type);
}

bool ChartDataDriver::supportUSOverNight(const QVStockItem& stock) const
{
    return isNeedTabbar && m_chartViewType == 0 && KLineCommon::isUSOverNightStock(stock);
}

qint64 ChartDataDriver::timeTradingTypeWith(qint64 configuredType)
{
    return usSessionNumber(usSessionFromConfigured(configuredType));
}

std::shared_ptr<QVStockModel> ChartDataDriver::sessionQuote() const
{
    const qint64 session = currentTimeTradeType();
    // The stored quote counts only for the session it was received in. After a change of session
    // the method returns null until an answer for the new one comes in, so no figures of the old
    // session are shown under the new one.
    if (!m_sessionQuote || session == 1 || session != m_sessionQuoteSession)
        return nullptr;
    return m_sessionQuote;
}

// A value of -1 means that no session was chosen: the configured one applies if automatic
// switching is on, otherwise session 1. The result is then checked against what the security
// supports, so a choice of 3 kept from another security falls back to 1 where there is no
// overnight trading, and 0 or 2 do so where there is no trading before and after hours.
qint64 ChartDataDriver::currentTimeTradeType() const
{
    const bool bfAft = supportBeforeAfter(marketType, stockType);
    const bool overnight = supportUSOverNight(m_stockItem);
    if (!bfAft && !overnight)
        return 1;
    qint64 t = timeTradingType;
    if (t == -1)
        t = autoSwitchUSBfAftFs ? timeTradingTypeWith(QVClientConfig::shareClientConfig().befAfterMarketType()) : 1;
    if (t == 3 && !overnight)
        return 1;
    if (!bfAft && (t == 0 || t == 2))
        return 1;
    return t;
}

void ChartDataDriver::usFsBfAftAutoSwitchStateChanged()
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVUSFsBfAftAutoSwitchState"));
    // A preference that was never stored counts as switched on. The basic information is asked for
    // again because the session in force may differ from now on.
    autoSwitchUSBfAftFs = !v.isValid() || v.toBool();
    if (hooks.fetchBasicInfo)
        hooks.fetchBasicInfo();
}

void ChartDataDriver::usBefAftMarketStateChange()
{
    if (!autoSwitchUSBfAftFs)
        return;
    // When the market enters another session, a choice made by hand is given up and the chart
    // follows the configured session again. With automatic switching off, the method has returned
    // by then and the choice stands.
    timeTradingType = -1;
    if (hooks.fetchBasicInfo)
        hooks.fetchBasicInfo();
}

void ChartDataDriver::observeSessionChanges()
{
    QVNotificationCenter& center = QVNotificationCenter::defaultCenter();
    // Removing first lets this method be called again without a second registration, but it also
    // removes whatever else this driver observes in that centre. The closing call reads the stored
    // preference at once, so the state is right before the first notification, and it runs the
    // fetchBasicInfo hook too.
    center.removeObserver(this);
    center.addObserver(this, QStringLiteral("QVStockUSFsBfAftAutoSwitchNoty"),
                       [this](const QVNotification&) { usFsBfAftAutoSwitchStateChanged(); });
    center.addObserver(this, QVClientConfig::KStockBefAfterMarketNotification,
                       [this](const QVNotification&) { usBefAftMarketStateChange(); });
    usFsBfAftAutoSwitchStateChanged();
}

qint64 ChartDataDriver::usTradeTypeFor(qint64 marketType, qint64 stockType)
{
    if (marketType != 2)
        return usSessionNumber(UsSession::Regular);
    return usSessionNumber(KLineCommon::supportBeforeAfter(marketType, stockType) ? UsSession::WholeDay
                                                                                  : UsSession::Regular);
}

void ChartDataDriver::alignRecordsToAxis(KLineChartEntity& entity, qint64 timeTradeType, bool isPreIpo,
                                         bool isEarlyClose)
{
    const QVStockModel* model = entity.stockModel.get();
    if (!model || entity.records.isEmpty())
        return;
    const qint64 market = model->marketType(), type = model->stockType();
    const bool board = qv::isKcbCyb(model->aBlockType());
    const auto day = isPreIpo ? KLineCommon::_tradingTimePeriod(market, type, 1, board, isEarlyClose, true)
                              : KLineCommon::timeChartTradingTimePeriod(
                                    market, type, timeTradeType, board, KLineCommon::supportBeforeAfter(market, type),
                                    timeTradeType == 3 && KLineCommon::isUSOverNightStock(*model));
    // Without a known trading day the minutes stay as they came. Otherwise each is placed by the
    // market's own time zone and not by the fixed zone of the start times, since the slots follow
    // the exchange's hours.
    if (!day || day->count == 0)
        return;
    entity.records = qv::alignMinutesToSlots(entity.records, *day, qv::sessionZone(market, type));
}

// ---------------------------------------------------------------- requests

void ChartDataDriver::loadChart()
{
    // A K-line shows the cached bars first and then asks only for what came after them; with an
    // empty cache it asks for a full page. The test must come after the cache is loaded, because
    // loading replaces the entity's records. Minute charts have no such step and go straight to a
    // full request.
    if (isKlineType(m_chartViewType)) {
        loadStockLocalCacheKLineData();
        loadSuperimposeLocalCacheKLineData();
        if (!currentChartEntity()->records.isEmpty())
            reqIncrementKlineTimeData();
        else
            reqKlineTimeChartData();
        return;
    }
    reqKlineTimeChartData();
}

bool ChartDataDriver::isSideRequest(int requestType)
{
    return requestType == ChartVIewDataRequestHandel::kBasicQuote || requestType == kSectorRequest
        || requestType == kWarrantRequest;
}

void ChartDataDriver::sendSideRequests()
{
    reqStockInfoData();
    reqSpecifiedSection();
    if (CommonTools::isWarrantType(int(stockType)))
        reqWarrantRelatedStock();
}

// The list wraps the pointers, not copies of the bars, so a bar read back from it is the same
// object as the one put in.
QVariantList ChartDataDriver::cacheListOf(const Records& records)
{
    QVariantList list;
    list.reserve(records.size());
    for (const auto& r : records)
        list.append(QVariant::fromValue(r));
    return list;
}

// An entry that does not hold a record is left out, so the result can be shorter than the list but
// contains no null pointers; later loops read the records without testing them.
ChartDataDriver::Records ChartDataDriver::recordsOfCacheList(const QVariantList& list)
{
    Records records;
    records.reserve(list.size());
    for (const QVariant& v : list)
        if (auto r = v.value<std::shared_ptr<QVChartRecord>>())
            records.append(std::move(r));
    return records;
}

void ChartDataDriver::loadLocalCacheKLineData(KLineChartEntity* entity)
{
    if (!entity || !entity->stockModel)
        return;
    // The key consists of code, chart type and klineFqType, the same three refreshKlineChart
    // stores under. A key that differed in one of them would miss the cache or show the bars of
    // another period.
    entity->records = recordsOfCacheList(
        QVDataCenter::shareInstance().getChartData(entity->stockModel->securityCode(), m_chartViewType, klineFqType));
    entity->count = entity->records.size();
    entity->entityType = m_chartViewType;
}

void ChartDataDriver::loadStockLocalCacheKLineData()
{
    const auto entity = currentChartEntity();
    loadLocalCacheKLineData(entity.get());
    // Tells takeBars that the bars on screen came from the cache, so that the first answer for the
    // main security may lead to older pages although it brings just a few bars itself.
    fillFromCachePending = !entity->records.isEmpty();
    entity->mainCharts = mainCharts;
    if (CommonTools::isIndexType(int(stockType)))
        entity->volCharts = m_chartViewType > 1 ? QList<qint64>{0} : QList<qint64>{};
    else
        entity->volCharts = volCharts;
    calculateAllKlineTechIndex();
    redraw();
    if (hooks.reqKTimeDrawData)
        hooks.reqKTimeDrawData();
}

void ChartDataDriver::reqKlineTimeChartData()
{
    // Direction "0" asks for a page of bars up to the start, for first loads and for paging back;
    // direction "1" asks for what followed the start, for increments.
    reqKlineTimeDataStartAt(klineStartTime, QStringLiteral("0"));
}

bool ChartDataDriver::reqKlineTimeDataStartAt(const QString& start, const QString& direction)
{
    const auto entity = currentChartEntity();
    if (!entity->stockModel || entity->stockModel->securityCode().isEmpty() || !port().quoteReady())
        return false;
    const QDateTime at = now();
    if (!throttleAllows(m_chartViewType, klineLastReqDate, isKlineReqReturn, at)) {
        // A refused K-line request is remembered. If the answer under way proves useless because
        // the entity has been emptied, takeBars sends the full request in its place; without the
        // note the chart would stay empty until something else asked.
        klineRequestHeld = isKlineType(m_chartViewType);
        return false;
    }
    klineRequestHeld = false;
    // The throttle marks are set before the request goes out. Set afterwards, they would overwrite
    // what an answer delivered during the call had already reset, and the next request would wait
    // without cause.
    if (isKlineType(m_chartViewType))
        isKlineReqReturn = false;
    klineLastReqDate = at;
    lastReqTime = at;
    reqChartDataStartAt(start, direction, entity.get());
    return true;
}

void ChartDataDriver::reqChartDataStartAt(const QString& start, const QString& direction, KLineChartEntity* entity)
{
    if (!entity || !entity->stockModel || entity->stockModel->securityCode().isEmpty() || !port().quoteReady())
        return;
    const QVStockModel& m = *entity->stockModel;
    const auto item = stockItemOfEntity(*entity);
    // Whether sessions apply is tested with the market and type of the entity's own security,
    // while the session sent is the one shown by the chart. Superimposed minutes thus cover the
    // same session as the main security's.
    if (supportBeforeAfter(m.marketType(), m.stockType()) || supportUSOverNight(*item)) {
        port().reqUSFsData(*item, currentTimeTradeType(), start);
        return;
    }
    port().reqForChartData(m.securityCode(), m_chartViewType, klineFqType, klineLimit, m.dataType(), start, direction,
                           isPreIpo);
}

void ChartDataDriver::reqIncrementKlineTimeData()
{
    const auto entity = currentChartEntity();
    const QString start = incrementStartTime(entity.get());
    klineStartTime = start;
    reqKlineTimeDataStartAt(start, QStringLiteral("1"));
    // The pane type 21 is computed from the underlying's prices as well, so an option chart that
    // shows it tops those up from the same start.
    if (CommonTools::isUSOptionTypeStockType(int(marketType), int(stockType)) && volCharts.contains(21))
        reqIncremenVolChartAllIVData(entity.get(), start);
}

void ChartDataDriver::kLineChartDidScrollToLeftTop()
{
    // The start times have to be moved first: both requests below read them, and they would
    // otherwise ask again for the newest page. This call sets the main security's start and those
    // of the superimposed ones together.
    setKlineStartTimeToLeftest();
    reqKlineTimeChartData();
    reqSuperimposeKlineTimeDataForDirection(QStringLiteral("0"));
}

// ---------------------------------------------------------------- superimposed securities

ChartDataDriver::DrawObjs& ChartDataDriver::arrSuperimpose(qint64 chartType)
{
    // The K-line types share one list. After a change of period its objects still hold the bars of
    // the previous one, which loadSuperimposeLocalCacheKLineData or the next answers replace.
    return chartType == 0 ? m_timeSuperimpose : chartType == 1 ? m_fiveDaySuperimpose : m_klineSuperimpose;
}

std::shared_ptr<QVKlineTimeDrawObj> ChartDataDriver::drawObjForStock(const QVStockItem& stock)
{
    auto entity = KLineChartEntity::kEntityWithSotck(stock);
    if (!entity->stockModel) {
        entity->stockModel = std::make_shared<QVStockModel>();
        entity->stockModel->initWithCode(stock.securityCode(), stock.name(), stock.dataType());
    } else if (entity->stockModel->name().isEmpty() && !stock.name().isEmpty()) {
        // A security not quoted yet: the stored name until its quote names it.
        entity->stockModel->setName(stock.name());
    }
    return QVKlineTimeDrawObj::klineTimeDrawObjWithStock(entity);
}

ChartDataDriver::DrawObjs ChartDataDriver::superimposeStocks(const QVStockItem& stock, qint64 chartType)
{
    DrawObjs out;
    if (isMarketKline || isPreIpo)
        return out;
    std::optional<QVariantList> timeList, klineList;
    QVUserDataDBManager::userDBManager().selecSuperImpose(stock.securityCode(), &timeList, nullptr, &klineList,
                                                           &timeReverse, &kReverse, int(chartType));
    QList<QVStockItem> chosen;
    const auto entity = currentChartEntity();
    // As soon as one of the three switches is on, the saved choices are left aside, even if that
    // switch yields nothing because the industry index has not arrived yet. For market 3 the saved
    // choices are used whatever the switches say. An index or industry index that is the shown
    // security itself is not laid over it.
    if (stock.marketType() != 3 && (indexSuperimposeState || industrySuperimposeState || relatedStockSuperimposeState)) {
        if (indexSuperimposeState)
            if (const auto index = entity->marketIndexItem(); index && index->securityCode() != stock.securityCode())
                chosen << *index;
        if (industrySuperimposeState && entity->industryIndexItem
            && !entity->industryIndexItem->securityCode().isEmpty()
            && entity->industryIndexItem->securityCode() != stock.securityCode())
            chosen << *entity->industryIndexItem;
        if (relatedStockSuperimposeState && (stock.stockType() == 2 || stock.stockType() == 3)
            && entity->relatedStockItem)
            chosen << *entity->relatedStockItem;
    } else {
        const std::optional<QVariantList>& saved = chartType < 2 ? timeList : klineList;
        for (const QVariant& v : saved.value_or(QVariantList{})) {
            const QVariantMap m = v.toMap();
            const QString code = m.value(QStringLiteral("stockCode")).toString();
            if (!code.isEmpty())
                chosen << QVStockItem::itemWithCode(code, m.value(QStringLiteral("stockName")).toString(),
                                                    m.value(QStringLiteral("dataType")).toString());
        }
    }
    for (const QVStockItem& item : std::as_const(chosen))
        out << drawObjForStock(item);
    return out;
}

void ChartDataDriver::loadSuperimposeLocalCacheKLineData()
{
    if (!isKlineType(m_chartViewType))
        return;
    for (const auto& obj : std::as_const(m_klineSuperimpose)) {
        loadLocalCacheKLineData(obj->chartEntity.get());
        // The draw object keeps the security's own bars apart, because those of its chart entity
        // are later fitted to the main chart. New bars must be merged into this untouched list, or
        // the fitted placeholders would become part of the history.
        obj->originRecordDatas = obj->chartEntity->records;
    }
}

void ChartDataDriver::reqSuperimposeStockChartData()
{
    for (const auto& obj : std::as_const(currentSuperimpose()))
        obj->klineStartTime.clear();
    reqSuperimposeKlineTimeDataForDirection(QStringLiteral("0"));
}

void ChartDataDriver::reqSuperimposeKlineTimeDataForDirection(const QString& direction)
{
    // Each security carries its own throttle state in its draw object. The loop runs over a copy,
    // so the list itself may change while requests go out. Securities left behind when the pass
    // ends early, and not asked before, are picked up by reqUnaskedSuperimposeStocks after a later
    // minute or bar answer.
    const DrawObjs list = currentSuperimpose();
    for (const auto& obj : list) {
        const QDateTime at = now();
        // The first security still inside its window ends the pass.
        if (!throttleAllows(m_chartViewType, obj->klineLastReqDate, obj->isKlineReqReturn, at))
            break;
        if (isKlineType(m_chartViewType))
            obj->isKlineReqReturn = false;
        obj->klineLastReqDate = at;
        reqChartDataStartAt(obj->klineStartTime, direction, obj->chartEntity.get());
    }
}

void ChartDataDriver::reqIncrementSuperimposeKlineTimeData()
{
    for (const auto& obj : std::as_const(currentSuperimpose()))
        obj->klineStartTime = incrementStartTime(obj->chartEntity.get());
    reqSuperimposeKlineTimeDataForDirection(QStringLiteral("1"));
}

void ChartDataDriver::reqUnaskedSuperimposeStocks()
{
    const bool kline = isKlineType(m_chartViewType);
    const DrawObjs list = currentSuperimpose();
    for (const auto& obj : list) {
        // Never asked: no request time; on K-lines also no answer (an answer sets its start).
        if (!obj || obj->klineLastReqDate != DelayTimeModel::distantPast())
            continue;
        // An answered K-line security has its request date set back to the distant past, so by the
        // date alone it would look like one never asked. As each answer leads back into this
        // method, the requests would then go round without end.
        if (kline && (!obj->klineStartTime.isEmpty() || !obj->isKlineReqReturn))
            continue;
        const QDateTime at = now();
        if (kline)
            obj->isKlineReqReturn = false;
        obj->klineLastReqDate = at;
        reqChartDataStartAt(obj->klineStartTime, QStringLiteral("0"), obj->chartEntity.get());
    }
}

std::shared_ptr<QVKlineTimeDrawObj> ChartDataDriver::drawObjOf(const QString& code, const DrawObjs& list) const
{
    for (const auto& obj : list)
        if (obj && obj->chartEntity && obj->chartEntity->stockModel
            && obj->chartEntity->stockModel->securityCode() == code)
            return obj;
    return nullptr;
}

std::shared_ptr<KLineChartEntity> ChartDataDriver::isSuperimposeStock(const QString& code, const DrawObjs& list) const
{
    const auto obj = drawObjOf(code, list);
    return obj ? obj->chartEntity : nullptr;
}

// ---------------------------------------------------------------- answers

void ChartDataDriver::resetChangeStockFlag(bool reset)
{
    if (!reset)
        return;
    changeKlineType = false;
    changeStock = false;
}

void ChartDataDriver::refreshTimeChart(const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO>& minutes,
                                       const QString& preClose, const QList<KLineChartEntity::Scale>* scales,
                                       KLineChartEntity* entity)
{
    QVStockModel* model = entity->stockModel.get();
    // An answer without a previous close keeps the one the snapshot has.
    if (!preClose.isEmpty())
        model->setPreClosePrice(preClose);
    if (scales)
        entity->scales = *scales;
    // The base for the day's changes. If the answer names no previous close and the snapshot holds
    // 10.00, then 10.00 is used for both the parse and the recalculation; the two must get the
    // same value, or prices and percentages would disagree.
    const QString yClose = preClose.isEmpty() ? model->preClosePrice() : preClose;
    const auto records = KLineCommon::_parseTimeChartTradeData(minutes, model->marketType(), isHkIndex(*entity), yClose);
    KLineCommon::reCalculateTimeChartIncreaseData(records, entity, yClose);
}

void ChartDataDriver::takeTimeSharing(const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO>& minutes,
                                      const QString& preClose, const QList<KLineChartEntity::Scale>* scales,
                                      const QString& stockCode)
{
    // For the main security the order counts: indicators are computed from the merged minutes
    // before the redraw, changeKlineType is read before it is cleared, and the start time moves to
    // the last minute at the end for the next increment. A superimposed security needs no
    // indicators, and its answer gives those not yet asked their turn.
    if (stockCode == m_stockItem.securityCode()) {
        const auto entity = currentChartEntity();
        refreshTimeChart(minutes, preClose, scales, entity.get());
        for (qint64 type : std::as_const(volCharts))
            calculateTechIdx(type, entity.get(), true, [] {});
        reqSuperimposeStockChartData();
        changeStock = false;
        if (hooks.refetchEntrustTradeData)
            hooks.refetchEntrustTradeData(false);
        redraw();
        if (changeKlineType && hooks.reqKTimeDrawData)
            hooks.reqKTimeDrawData();
        changeKlineType = false;
        setFsStartTimeToLastest();
        return;
    }
    const auto entity = isSuperimposeStock(stockCode, m_timeSuperimpose);
    if (!entity)
        return;
    refreshTimeChart(minutes, preClose, scales, entity.get());
    redraw();
    setFsStartTimeToLastest();
    reqUnaskedSuperimposeStocks();
}

void ChartDataDriver::chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel*,
                                                           const HqMinuteLineDataResponse& answer,
                                                           const QString& stockCode, bool preIpo)
{
    // An answer can arrive after the user has moved on. It is dropped if another chart type is
    // shown, if its pre-IPO flag differs, or if a session other than 1 is in force, whose minutes
    // come through the other callback.
    if (m_chartViewType != 0 || preIpo != isPreIpo || currentTimeTradeType() != 1)
        return;
    QList<KLineChartEntity::Scale> scales;
    for (const HqScaleDataVo& s : answer.scale())
        scales.append({fromStd(s.date()), fromStd(s.time()), fromStd(s.coordinate())});
    QString preClose = fromStd(answer.precloseprice());
    if (stockCode == m_stockItem.securityCode()) {
        if (isPreIpo)
            tradeDateStatus = fromStd(answer.tradedatestatus());
        isTodayListing = answer.istodaylisting() == "1";
        // A Hong Kong warrant listed today has no previous close, as its quote tells: its base is
        // its own day's open, not a close it never had (nor one another security left).
        if (isTodayListing && marketType == 0 && CommonTools::isWarrantType(int(stockType))) {
            // Both the answer's value and the snapshot's have to go, because refreshTimeChart
            // falls back to the snapshot when the answer names no previous close.
            preClose.clear();
            if (const auto entity = currentChartEntity(); entity->stockModel)
                entity->stockModel->setPreClosePrice(QString());
        }
    }
    takeTimeSharing(answer.data(), preClose, &scales, stockCode);
}

void ChartDataDriver::chartDataHandlerDidRecvUSFsChartData(ChartVIewDataRequestHandel*,
                                                          const HqUsMinuteLineDataResponse& answer,
                                                          const QString& stockCode)
{
    if (m_chartViewType != 0 || !(supportBeforeAfter(marketType, stockType) || supportUSOverNight(m_stockItem)))
        return;
    // An answer for a session the user has left is dropped.
    if (usSessionNumber(usSessionFromMarketTime(fromStd(answer.tradingsessiontype()).toLongLong()))
        != currentTimeTradeType())
        return;
    std::shared_ptr<KLineChartEntity> entity = stockCode == m_stockItem.securityCode()
                                                   ? currentChartEntity()
                                                   : isSuperimposeStock(stockCode, m_timeSuperimpose);
    if (!entity)
        return;
    QString preClose = fromStd(answer.precloseprice());
    if (answer.has_pdate()) {
        const HqPDataVO& p = answer.pdate();
        QVStockModel* m = entity->stockModel.get();
        // Writes a field only if the answer filled it, so a partial quote leaves the snapshot's
        // other figures standing instead of blanking them.
        const auto take = [](const std::string& v, auto setter) {
            if (!v.empty())
                setter(fromStd(v));
        };
        take(p.lastprice(), [m](const QString& v) { m->setLastPrice(v); });
        take(p.highandlowlimited(), [m](const QString& v) { m->setHighAndLowLimited(v); });
        take(p.highandlow(), [m](const QString& v) { m->setHighAndLow(v); });
        take(p.volume(), [m](const QString& v) { m->setVolume(v); });
        take(p.highprice(), [m](const QString& v) { m->setHighPrice(v); });
        take(p.lowprice(), [m](const QString& v) { m->setLowPrice(v); });
        take(p.precloseprice(), [m](const QString& v) { m->setPreClosePrice(v); });
        if (preClose.isEmpty())
            preClose = fromStd(p.precloseprice());
        if (stockCode == m_stockItem.securityCode()) {
            // A copy and not a pointer, because the snapshot goes on changing with later quotes
            // while sessionQuote must return the figures of this session. It is stored with its
            // session, which sessionQuote compares.
            m_sessionQuote = std::make_shared<QVStockModel>(*m);
            m_sessionQuoteSession = currentTimeTradeType();
        }
    }
    takeTimeSharing(answer.data(), preClose, nullptr, stockCode);
}

void ChartDataDriver::chartDataHandlerDidReceiveFiveDayData(ChartVIewDataRequestHandel*,
                                                           const HqFiveDayDataResponse& answer,
                                                           const QString& stockCode)
{
    if (m_chartViewType != 1)
        return;
    const bool main = stockCode == m_stockItem.securityCode();
    const auto entity = main ? currentChartEntity() : isSuperimposeStock(stockCode, m_fiveDaySuperimpose);
    if (!entity)
        return;
    // Keeps the days from before the parse alive, so that their trade marks can be carried over
    // once the entity has its new ones.
    const auto kept = entity->fiveDayRecords;
    const qint64 market = entity->stockModel->marketType();
    entity->count = market == 0 ? 415 : market == 2 ? 490 : 300;
    if (const auto days = KLineCommon::_parseFiveDayTimeChartTradeData(answer.data(), entity.get(), isHkIndex(*entity)))
        KLineCommon::reCalculatefiveTimeChartIncreaseData(*days, entity.get());
    // The user's trade marks stay on their minutes, matched by day and position.
    if (supportTradeTag && hooks.fiveDayTradeTagCount && hooks.fiveDayTradeTagCount() > 0) {
        for (const auto& old : kept)
            for (const auto& now : std::as_const(entity->fiveDayRecords)) {
                if (!old || !now || old == now || old->date != now->date)
                    continue;
                // The position in the day stands for the minute, and the shorter of the two lists
                // sets the limit: with 120 old minutes and 125 new ones, the first 120 are
                // compared and the last five get no marks. An old minute without marks leaves the
                // new one as it is.
                for (qsizetype i = 0; i < old->records.size() && i < now->records.size(); ++i)
                    if (old->records[i]->tradeInfoArr && !old->records[i]->tradeInfoArr->isEmpty())
                        now->records[i]->tradeInfoArr = old->records[i]->tradeInfoArr;
            }
    }
    if (main) {
        calculateFiveDayTechIndex(entity.get());
        reqSuperimposeStockChartData();
        changeStock = false;
        if (hooks.refetchEntrustTradeData)
            hooks.refetchEntrustTradeData(false);
        redraw();
        if (changeKlineType && hooks.reqKTimeDrawData)
            hooks.reqKTimeDrawData();
        changeKlineType = false;
    } else {
        redraw();
    }
    setFsStartTimeToLastest();
}

void ChartDataDriver::chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel*,
                                                         const HqHistoryQueryKlineResponse& answer,
                                                         const QString& stockCode, bool reqIncrease)
{
    if (!isDayKlineAnswerType(m_chartViewType))
        return;
    const auto entity = barsEntity(stockCode);
    std::optional<Records> parsed;
    if (!answer.data().empty())
        parsed = KLineCommon::_parseKlineTradeData(answer.data(), entity.get(), isHkIndex(*entity));
    // Taken from the raw answer, whose ends may be unusable as dates; takeBars checks their length
    // before it asks for events of that span.
    const QString first = answer.data().empty() ? QString() : fromStd(answer.data(0).klinedate());
    const QString last = answer.data().empty() ? QString() : fromStd(answer.data(answer.data_size() - 1).klinedate());
    takeBars(parsed, answer.data_size(), first, last, stockCode, reqIncrease, false);
}

void ChartDataDriver::chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel*,
                                                         const HqHistoryQueryMinuteResponse& answer,
                                                         const QString& stockCode, bool preIpo, bool reqIncrease)
{
    if (!isMinuteKlineType(m_chartViewType) || preIpo != isPreIpo)
        return;
    if (stockCode == m_stockItem.securityCode()) {
        // Cleared before the bars are taken, even when the answer is empty. refreshKlineChart
        // therefore finds the flag down and does not call the reqKTimeDrawData hook for a minute
        // K-line.
        changeKlineType = false;
        changeStock = false;
    }
    const auto entity = barsEntity(stockCode);
    std::optional<Records> parsed;
    if (!answer.data().empty())
        parsed = KLineCommon::_parseMinuteKlineDatas(answer.data(), entity.get(), isHkIndex(*entity));
    takeBars(parsed, answer.data_size(), QString(), QString(), stockCode, reqIncrease, true);
}

std::shared_ptr<KLineChartEntity> ChartDataDriver::barsEntity(const QString& stockCode)
{
    // Bars are parsed with the entity they belong to (its market and index type, its period).
    std::shared_ptr<KLineChartEntity> entity;
    if (stockCode != m_stockItem.securityCode())
        entity = isSuperimposeStock(stockCode, m_klineSuperimpose);
    // An answer for a security that is no longer superimposed is parsed with the main entity, just
    // so that the parser has one. Its bars go nowhere: takeBars finds no draw object for the code
    // and leaves.
    if (!entity)
        entity = currentChartEntity();
    entity->entityType = m_chartViewType;
    return entity;
}

// Common end of both K-line callbacks. It merges the bars, reopens the throttle, asks for the
// superimposed securities, and then decides whether to page further back or to redraw. What must
// be known about the state before the merge, such as the old count, is noted before
// refreshKlineChart runs.
void ChartDataDriver::takeBars(const std::optional<Records>& parsed, qsizetype barCount, const QString& firstDate,
                               const QString& lastDate, const QString& stockCode, bool reqIncrease, bool minute)
{
    const bool isMain = stockCode == m_stockItem.securityCode();
    const auto entity = currentChartEntity();
    // An increment for an entity emptied by a stock change is dropped.
    if (reqIncrease && entity->records.isEmpty()) {
        isFullScreenKlineRequesting = false;
        resetChangeStockFlag(isMain);
        // The entity was emptied while its increment was on its way (another adjustment or
        // period of the same security): the full request the throttle held back goes now.
        if (isMain && klineRequestHeld) {
            // The throttle is opened by hand, because this branch leaves before the lines that
            // normally do it. Otherwise the full request could be refused a second time while its
            // window is still running.
            isKlineReqReturn = true;
            klineLastReqDate = DelayTimeModel::distantPast();
            reqKlineTimeChartData();
        }
        return;
    }
    isFullScreenKlineRequesting = false;
    // Bars shown from the cache (another adjustment or period chosen, the chart zoomed out) are
    // topped up by an increment of a few bars: when the cache held a whole page and it does not
    // fill the chart, older bars are paged in as after a first load.
    const bool fillCachedPage =
        isMain && std::exchange(fillFromCachePending, false) && reqIncrease && entity->records.size() >= klineLimit;
    // Has to be decided before the merge, after which the entity is no longer empty.
    const bool firstLoad = !minute && m_chartViewType == 2 && isMain && entity->records.isEmpty() && barCount > 0;
    std::shared_ptr<QVKlineTimeDrawObj> obj;
    qsizetype noted = 0;
    if (isMain) {
        noted = entity->count;
        refreshKlineChart(parsed, barCount > 0, entity.get(), true, nullptr);
        klineLastReqDate = DelayTimeModel::distantPast();
        isKlineReqReturn = true;
        resetChangeStockFlag(true);
        setKlineStartTimeToLeftest();
        if (reqIncrease)
            reqIncrementSuperimposeKlineTimeData();
        else
            reqSuperimposeStockChartData();
        // From here on the start is today's date and no longer that of the oldest bar, so the next
        // full load begins at the newest bars. Paging back does not suffer, because
        // kLineChartDidScrollToLeftTop sets the leftmost date again before it asks.
        klineStartTime = marketNow().toTimeZone(wallZone()).toString(QStringLiteral("yyyyMMdd"));
        if (!minute && m_chartViewType == 2)
            later(100, [this] {
                if (klineState == 3 && hooks.reapplyRangeStatistic)
                    hooks.reapplyRangeStatistic();
            });
    } else {
        obj = drawObjOf(stockCode, m_klineSuperimpose);
        if (!obj) {
            // A minute K-line answer of a security no longer superimposed still redraws.
            if (minute)
                redraw();
            return;
        }
        // This security's throttle is opened even by an empty answer, so a security without bars
        // does not keep the others waiting in the next pass.
        obj->isKlineReqReturn = true;
        obj->klineLastReqDate = DelayTimeModel::distantPast();
        refreshKlineChart(parsed, true, obj->chartEntity.get(), false, obj.get());
        obj->klineStartTime = marketNow().toTimeZone(wallZone()).toString(QStringLiteral("yyyyMMdd"));
        reqUnaskedSuperimposeStocks();
        if (minute)
            redraw();
    }
    if (barCount == 0)
        return;
    if (!minute) {
        // Both ends must be whole dates; otherwise the bars stay merged but nothing follows.
        if (QString(firstDate).remove(u'-').size() != 8 || QString(lastDate).remove(u'-').size() != 8)
            return;
        // The count before the merge tells whether a bar was added. If an increment repeats the
        // last of 500 bars, the count stays at 500 and no events are asked for; with a new day it
        // becomes 501 and they are. The trade data hook is called in both cases and is told which
        // one it was.
        if (isMain) {
            // The events of the answer's dates: a first page, a page further back, another type;
            // an increment of the last bar asks only when it brought a new bar (a new day).
            if (hooks.reqKInfoMines && (!reqIncrease || noted != entity->count))
                hooks.reqKInfoMines(m_stockItem.securityCode(), m_stockItem.dataType(), m_chartViewType,
                                    QString(firstDate).remove(u'-'), QString(lastDate).remove(u'-'));
            if (hooks.refetchEntrustTradeData)
                hooks.refetchEntrustTradeData(noted != entity->count);
        }
    }
    // A superimposed security is counted by its own bars, since its chart entity has been fitted
    // to the main chart and may contain placeholders.
    const qsizetype n = isMain ? entity->records.size() : obj->originRecordDatas.size();
    const bool couldFull = hooks.couldFullChart && hooks.couldFullChart(n);
    // Paging repeats itself from answer to answer. With a limit of 500, a first answer of 500 bars
    // leads to the next older page as long as the hook agrees; if that page brings 320, the
    // history is used up and the chain ends with a redraw. Without the hook no older page is asked
    // for here.
    if ((barCount >= klineLimit || fillCachedPage) && couldFull) {
        if (isMain) {
            kLineChartDidScrollToLeftTop();
            isFullScreenKlineRequesting = true;
        } else {
            const auto day = m_entities[2];
            if (n < (day ? day->records.size() : 0)) {
                setKlineStartTimeToLeftest();
                reqSuperimposeKlineTimeDataForDirection(QStringLiteral("0"));
                isFullScreenKlineRequesting = true;
            } else {
                redraw();
            }
        }
    } else {
        redraw();
    }
    if (firstLoad)
        later(1000, [this] {
            if (hooks.updateStockChipChartData)
                hooks.updateStockChipChartData();
        });
}

void ChartDataDriver::refreshKlineChart(const std::optional<Records>& parsed, bool nonEmpty, KLineChartEntity* entity,
                                        bool isMain, QVKlineTimeDrawObj* obj)
{
    entity->entityType = m_chartViewType;
    // Only the main security's snapshot takes the module's market: a superimposed security keeps
    // its own (the snapshot is the data centre's shared one).
    if (isMain)
        entity->stockModel->setMarketType(marketType);
    if (isMain) {
        // An empty answer leaves the main security's bars, cache and indicators as they are.
        if (!nonEmpty)
            return;
        entity->volCharts = volCharts;
        entity->mainCharts = mainCharts;
    }
    if (!isKlineType(m_chartViewType))
        return;
    const Records increase = parsed.value_or(Records{});
    // A reference on purpose: the merged list is written back through it, to the entity for the
    // main security and to the untouched own bars for a superimposed one.
    Records& old = isMain ? entity->records : obj->originRecordDatas;
    Records merged = KLineCommon::reCalculateKlineIncreaseData(increase, old, entity);
    old = merged;
    entity->count = merged.size();
    // Stores the whole merged list and not just the new bars, so the next load of this period can
    // show it at once and ask for an increment. A superimposed security is stored before it is
    // fitted to the main chart, which keeps placeholders out of the cache.
    QVDataCenter::shareInstance().setChartData(cacheListOf(merged), entity->stockModel->securityCode(),
                                               m_chartViewType, klineFqType);
    if (isMain) {
        calculateAllKlineTechIndex();
        if (changeKlineType && hooks.reqKTimeDrawData)
            hooks.reqKTimeDrawData();
    } else {
        // The entity starts again from the security's own bars each time and is then completed
        // against the main chart's. Fitting the already fitted list once more would build on
        // placeholders from an earlier state of the main chart.
        entity->records = obj->originRecordDatas;
        KLineCommon::_completedKLineSuperimpose(entity, currentChartEntity().get());
    }
}

bool ChartDataDriver::chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo& data)
{
    const QString code = fromStd(data.securitycode());
    std::shared_ptr<KLineChartEntity> target;
    // For the main security the wait for the basic quote ends here, so it may be asked again at
    // once. A code that is neither shown nor superimposed finds no target, and the method returns
    // true without touching a snapshot.
    if (code == m_stockItem.securityCode()) {
        sideAnswered(ChartVIewDataRequestHandel::kBasicQuote);
        target = currentChartEntity();
    }
    else
        target = isSuperimposeStock(code, currentSuperimpose());
    if (!target || !target->stockModel)
        return true;
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(data), target->stockModel.get());
    KLineCommon::adjustStockInfoEntity(target->stockModel.get());
    if (hooks.stockDetailReceived)
        hooks.stockDetailReceived(code);
    return true;
}

void ChartDataDriver::chartDataHandlerDidRecvInfoMines(ChartVIewDataRequestHandel*, const QVariantMap& data)
{
    const QString code = data.value(QStringLiteral("seccode")).toString();
    const auto entity = currentChartEntity();
    if (code.isEmpty() || code != entity->stockModel->securityCode())
        return;
    KLineCommon::_parseInfoMines(data, entity.get());
    redraw();
}

void ChartDataDriver::chartDataHandlerDidFail(ChartVIewDataRequestHandel*, const ChartDataRequestFailure& failure)
{
    if (isSideRequest(failure.requestType))
        sideAnswered(failure.requestType);
    // The failure of another security is logged and does not reach the failed hook, so it does not
    // look like a failure of the chart itself. Its draw object still counts as unanswered, and on
    // a K-line it can be asked again when the throttle window has passed.
    if (!failure.stockCode.isEmpty() && failure.stockCode != m_stockItem.securityCode()) {
        qCInfo(lcChart).noquote() << "chart request" << failure.requestType << "of" << failure.stockCode
                                  << "failed:" << failure.code << failure.message;
        return;
    }
    // The server refuses the chart of a security it does not know: that refusal is its answer, an
    // empty one, and holds the next request back as an answer without bars does (a reload does not
    // ask again at once). Any other failure opens the throttle at its 2.0 s end.
    if (isUnknownSecurityRefusal(failure) && failure.stockCode == m_stockItem.securityCode()) {
        isKlineReqReturn = true;
        isFullScreenKlineRequesting = false;
        klineRequestHeld = false;
        resetChangeStockFlag(true);
    }
    if (hooks.failed)
        hooks.failed(failure);
}

bool ChartDataDriver::isUnknownSecurityRefusal(const ChartDataRequestFailure& failure)
{
    // A request that never went out has no answer, whatever code it carries. The list below names
    // chart requests alone, so the same code on a quote or sector request does not close the
    // chart's wait.
    if (failure.notSent || failure.code != kUnknownSecurityAnswerCode)
        return false;
    switch (failure.requestType) {
    case ChartVIewDataRequestHandel::kTimeSharing:
    case ChartVIewDataRequestHandel::kKLine:
    case ChartVIewDataRequestHandel::kMinuteKLine:
    case ChartVIewDataRequestHandel::kGreyMarketTimeSharing:
    case ChartVIewDataRequestHandel::kUsSessionMinutes:
    case ChartVIewDataRequestHandel::kFiveDay:
    case ChartVIewDataRequestHandel::kKLineByDateRange:
    case ChartVIewDataRequestHandel::kPreIpoMinuteKLine:
        return true;
    default:
        return false;
    }
}

void ChartDataDriver::chartDataHandlerDidRecvEntrustData(ChartVIewDataRequestHandel*, const QJsonValue& data)
{
    if (hooks.entrustDataReceived)
        hooks.entrustDataReceived(data);
}

void ChartDataDriver::chartDataHandlerDidRecvFiveTimeTradeData(ChartVIewDataRequestHandel*, const QJsonValue& data)
{
    if (hooks.fiveDayTradesReceived)
        hooks.fiveDayTradesReceived(data);
}

void ChartDataDriver::chartDataHandlerDidRecvKTradeData(ChartVIewDataRequestHandel*, const QJsonValue& data)
{
    if (hooks.kTradesReceived)
        hooks.kTradesReceived(data);
}

void ChartDataDriver::chartDataHandlerDidRecvKTradeDateRange(ChartVIewDataRequestHandel*, const QString& minDate,
                                                             const QString& maxDate)
{
    if (hooks.kTradeDateRangeReceived)
        hooks.kTradeDateRangeReceived(minDate, maxDate);
}

// ---------------------------------------------------------------- indicators and IV

void ChartDataDriver::calculateTechIdx(qint64 type, KLineChartEntity* entity, bool forced,
                                       const std::function<void()>& block)
{
    if (!entity)
        return;
    // Types 21 and 8 depend on data still to be fetched, so their values need not be there when
    // this method returns, and block is what reports them. For type 21 block does not run if the
    // request is refused, for instance because the security is no US option; callers must not rely
    // on it for cleaning up.
    if (type == 21) {
        reqAllVolChartIVData(entity, block);
        return;
    }
    if (type == 8) {
        // The server's volume forecast: the indicator request handler of the chart view throttles
        // and fetches it; the five-day chart has none.
        if (m_chartViewType != 1 && hooks.delayCalculateTechIdx)
            hooks.delayCalculateTechIdx(type, entity, forced, block ? block : [] {});
        return;
    }
    KLineCommon::_calculateTechIndex(type, entity, true, block);
    if (block)
        block();
}

void ChartDataDriver::calculateAllKlineTechIndex()
{
    const auto entity = currentChartEntity();
    for (qint64 type : std::as_const(entity->mainCharts))
        calculateTechIdx(type, entity.get(), true, {});
    // The panes' own indicators are all computed before the one redraw: a redraw between two of
    // them would show a new bar with the later ones still missing (tips of 0.000). The server-fed
    // ones (VOLV, IV) redraw when their inputs come.
    bool computed = false;
    for (qint64 type : std::as_const(entity->volCharts)) {
        if (type == 8 || type == 21) {
            calculateTechIdx(type, entity.get(), true, [this] { redraw(); });
        } else {
            calculateTechIdx(type, entity.get(), true, {});
            computed = true;
        }
    }
    // If the entity has none but server-fed panes, there is no redraw from here; takeBars and the
    // cache load redraw on their own.
    if (computed)
        redraw();
}

void ChartDataDriver::calculateFiveDayTechIndex(KLineChartEntity* entity)
{
    if (!entity || entity->fiveDayRecords.isEmpty())
        return;
    // The formulas run over an entity's records: lend them the minutes of all five days.
    KLineChartEntity minutes;
    // The scratch entity collects pointers to the days' own minutes, so the computed values end up
    // in the records that are drawn; copies would lose them. Days of 300, 300 and 120 minutes form
    // one run of 720, which lets a formula that looks back reach into the day before. The
    // server-fed types 8 and 21 are left out.
    minutes.stockModel = entity->stockModel;
    minutes.entityType = 1;
    minutes.klineFqType = entity->klineFqType;
    for (const auto& day : std::as_const(entity->fiveDayRecords))
        if (day)
            for (const auto& m : std::as_const(day->records))
                if (m)
                    minutes.records.append(m);
    minutes.count = minutes.records.size();
    for (qint64 type : std::as_const(entity->volCharts))
        if (type != 8 && type != 21)
            KLineCommon::_calculateTechIndex(type, &minutes, true, {});
}

void ChartDataDriver::reqAllVolChartIVData(KLineChartEntity* entity, const std::function<void()>& block)
{
    if (!entity || !CommonTools::isUSOptionTypeStockType(int(marketType), int(stockType)) || !volCharts.contains(21))
        return;
    // Asks for at least as many underlying bars as the option chart holds, so that the older ones
    // find a partner too: with 1200 bars on screen and a limit of 500, 1200 are requested.
    const qint64 limit = std::max<qint64>(entity->records.size(), klineLimit);
    // The answer comes later and its callback may be held by a hook that outlives the driver, so
    // the driver is watched and not captured directly for that part.
    QPointer<ChartDataDriver> self(this);
    const auto fetch = hooks.reqRelatedStockPrice
                           ? hooks.reqRelatedStockPrice
                           : [this](KLineChartEntity* e, qint64 l, const QString& st, const QString& dir,
                                    const ChartDataDriverHooks::Done& done) { reqRelatedStockPrice(e, l, st, dir, done); };
    fetch(entity, limit, klineStartTime, QStringLiteral("0"), [self, block] {
        if (!self)
            return;
        self->calculateVolChartIVData(block);
        self->redraw();
    });
}

void ChartDataDriver::reqIncremenVolChartAllIVData(KLineChartEntity*, const QString& start)
{
    if (!CommonTools::isUSOptionTypeStockType(int(marketType), int(stockType)) || !volCharts.contains(21))
        return;
    QPointer<ChartDataDriver> self(this);
    const auto fetch = hooks.reqRelatedStockPrice
                           ? hooks.reqRelatedStockPrice
                           : [this](KLineChartEntity* e, qint64 l, const QString& st, const QString& dir,
                                    const ChartDataDriverHooks::Done& done) { reqRelatedStockPrice(e, l, st, dir, done); };
    fetch(currentChartEntity().get(), klineLimit, start, QStringLiteral("1"), [self] {
        if (self)
            self->calculateVolChartIVData([self] {
                if (self)
                    self->redraw();
            });
    });
}

void ChartDataDriver::calculateVolChartIVData(const std::function<void()>& block)
{
    // Works on the entity shown now, which need not be the one the prices were asked for. If the
    // chart was switched in the meantime, the test of the last bar below stops the computation for
    // an entity that has received no inputs.
    const auto entity = currentChartEntity();
    const QVStockModel* m = entity->stockModel.get();
    // IV waits silently for the expiry, the strike and the underlying's close on the last bar.
    if (!m || m->dueDate().isEmpty() || m->strikePrice().isEmpty() || entity->records.isEmpty()
        || entity->records.last()->strTmp1.isEmpty())
        return;
    KLineCommon::_calculateTechIndex(21, entity.get(), true, block);
    if (block)
        block();
}

void ChartDataDriver::reqRelatedStockPrice(KLineChartEntity* entity, qint64 limit, const QString& start,
                                           const QString& direction, const std::function<void()>& done)
{
    if (!entity || !entity->stockModel || !port().quoteReady())
        return;
    const QString underlying = entity->stockModel->other0();
    if (underlying.isEmpty())
        return;
    // The entity is one of the driver's slots; a weak hold lets a stock change drop the answer.
    std::shared_ptr<KLineChartEntity> held;
    // Turns the bare pointer back into its shared owner, without which it could not be held
    // weakly. An entity that is in none of the slots gets no request, and done is not run.
    for (const auto& slot : m_entities)
        if (slot.get() == entity)
            held = slot;
    if (!held)
        return;
    if (!m_ivInputs)
        m_ivInputs = std::make_unique<IvInputs>();
    // The wait is noted before the request goes out, so that an answer or a failure delivered
    // during the call finds its entry.
    m_ivInputs->pending.append({held, underlying, done});
    const QString dataType = QVDataCenter::shareInstance().getStockWithStockCode(underlying)->dataType();
    m_ivInputs->handler.reqForChartData(underlying, m_chartViewType, klineFqType, limit,
                                        dataType.isEmpty() ? entity->stockModel->dataType() : dataType, start,
                                        direction, false);
}

void ChartDataDriver::klineChart4SecCallbackInTrading()
{
    const auto entity = currentChartEntity();
    reqIncremenVolChartAllIVData(entity.get(), incrementStartTime(entity.get()));
}

void ChartDataDriver::klineChartDidReceivedStockBaseInfo(const QString& code)
{
    const auto entity = currentChartEntity();
    // The quote may just have brought the expiry and the strike that calculateVolChartIVData was
    // waiting for, so the whole series is asked for and computed again.
    if (code == entity->stockModel->securityCode())
        reqAllVolChartIVData(entity.get(), [this] { redraw(); });
}

// ---------------------------------------------------------------- side requests

bool ChartDataDriver::sideAskPending(int requestType, const QString& code) const
{
    // An ask blocks a repeat only for the same type and the same code, and only for
    // kSideAnswerWaitMs. After a change of security the new code passes at once, and an answer
    // that never comes does not block for longer than that.
    const QDateTime at = now();
    return std::any_of(m_sideAsks.begin(), m_sideAsks.end(), [&](const SideAsk& a) {
        return a.requestType == requestType && a.code == code && a.sentAt.msecsTo(at) < kSideAnswerWaitMs;
    });
}

void ChartDataDriver::markSideAsked(int requestType, const QString& code)
{
    // Replaces the earlier ask of this type, so at most one is noted per type and the list stays
    // short however often the security changes.
    m_sideAsks.removeIf([requestType](const SideAsk& a) { return a.requestType == requestType; });
    m_sideAsks.append({requestType, code, now()});
}

void ChartDataDriver::sideAnswered(int requestType)
{
    m_sideAsks.removeIf([requestType](const SideAsk& a) { return a.requestType == requestType; });
}

void ChartDataDriver::reqStockInfoData()
{
    const QString code = m_stockItem.securityCode();
    if (code.isEmpty() || sideAskPending(ChartVIewDataRequestHandel::kBasicQuote, code))
        return;
    markSideAsked(ChartVIewDataRequestHandel::kBasicQuote, code);
    port().reqBaseStockInfo(code, m_stockItem.dataType());
}

void ChartDataDriver::reqSpecifiedSection()
{
    const QString code = m_stockItem.securityCode();
    if (code.isEmpty() || sideAskPending(kSectorRequest, code))
        return;
    markSideAsked(kSectorRequest, code);
    port().reqSpecifiedSection(code, m_stockItem.dataType());
}

void ChartDataDriver::reqWarrantRelatedStock()
{
    const QString code = currentChartEntity()->stockModel->securityCode();
    if (code.isEmpty() || sideAskPending(kWarrantRequest, code))
        return;
    markSideAsked(kWarrantRequest, code);
    port().reqWarrantRelatedStock(code);
}

bool ChartDataDriver::sideAnswerOk(const PBResponse& response) const
{
    return CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this)
        && response.responsecode() == 0;
}

void ChartDataDriver::pbSpecifiedSectionCallback(const PBResponse& response)
{
    // The wait ends with any answer to this driver's own request, including a refused one, which
    // is why it comes before the check for success. Answers to other objects must not end it,
    // hence the test of the id.
    if (CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this))
        sideAnswered(kSectorRequest);
    if (!sideAnswerOk(response))
        return;
    HqBelongBlockBySecurityCodesResponse answer;
    if (!QVAnyPacking::unpack(response.payload(), &answer))
        return;
    for (const HqBelongBlockBySecurityCodesVO& block : answer.data()) {
        // The first block of type "1" is taken and the rest are ignored. If there is none, the
        // entity keeps the industry index it had.
        if (block.type() != "1")
            continue;
        const QString dataType = marketType == 0 ? QStringLiteral("10006")
                               : marketType == 2 ? QStringLiteral("20006")
                                                 : QStringLiteral("30006");
        currentChartEntity()->industryIndexItem = std::make_shared<QVStockItem>(
            QVStockItem::itemWithCode(fromStd(block.industrycode()), fromStd(block.industryname()), dataType));
        // The item is kept even while the overlay is switched off, so superimposeStocks finds it
        // when the switch is turned on. The view is told only if the overlay is to be shown now.
        if (industrySuperimposeState && hooks.updateStockSuperimpose)
            hooks.updateStockSuperimpose();
        return;
    }
}

void ChartDataDriver::pbQueryWarrantCodeCallback(const PBResponse& response)
{
    if (CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this))
        sideAnswered(kWarrantRequest);
    if (!sideAnswerOk(response))
        return;
    HqSecurityDefinitionResponse answer;
    // An answer without a code names no underlying, so it leaves the related security as it is
    // instead of replacing it with an empty item.
    if (!QVAnyPacking::unpack(response.payload(), &answer) || answer.data().securitycode().empty())
        return;
    const HqSecurityDefinitionVO& d = answer.data();
    currentChartEntity()->relatedStockItem = std::make_shared<QVStockItem>(QVStockItem::itemWithCode(
        fromStd(d.securitycode()), fromStd(d.name()), fromStd(d.datatype())));
    if (relatedStockSuperimposeState && hooks.updateStockSuperimpose)
        hooks.updateStockSuperimpose();
}

} // namespace qv
