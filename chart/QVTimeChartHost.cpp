#include "chart/QVTimeChartHost.h"

#include "chart/QVTimeChart.h"
#include "chart/model/ChartVIewDataRequestHandel.h"
#include "chart/model/KTimeTradeInfoObj.h"
#include "chart/model/QVKlineTimeDrawObj.h"
#include "chart/model/TimeChartOrders.h"
#include "chart/model/KLineChartEntity.h"
#include "chart/model/KLineCommon.h"
#include "chart/model/TimeChartAxis.h"
#include "chart/model/TimeChartLayout.h"
#include "chart/model/TimeChartRecordEntity.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"

#include <QTimeZone>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

QTimeZone marketZone(qint64 marketType)
{
    switch (marketType) {
    case 2: return QTimeZone("America/New_York");
    case 3: return QTimeZone("Asia/Singapore");
    default: return QTimeZone("Asia/Hong_Kong");
    }
}

bool preferenceOn(const char* key)
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(key));
    return !v.isValid() || v.toBool();
}

// "yyyyMMddHHmm" of a millisecond stamp on the UTC+8 wall clock (the servers' start times).
QString startTimeOf(const QString& timestampMs)
{
    bool ok = false;
    const qint64 ms = timestampMs.toLongLong(&ok);
    if (!ok)
        return {};
    return QDateTime::fromMSecsSinceEpoch(ms, QVTimestamper::beijingZone()).toString(QStringLiteral("yyyyMMddHHmm"));
}

} // namespace

QVTimeChartHost::QVTimeChartHost(QWidget* parent)
    : QWidget(parent), m_handler(std::make_unique<ChartVIewDataRequestHandel>()),
      m_increaseHandler(std::make_unique<ChartVIewDataRequestHandel>()),
      m_superHandler(std::make_unique<ChartVIewDataRequestHandel>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_chart = new QVTimeChart(this);
    m_chart->setDelegate(this);
    m_chart->setSupportTradeTag(preferenceOn("QVStockKTradeInfoTagsSwitch"));
    m_chart->setSupportEntrustTag(preferenceOn("QVStockTimeEntrustTagsSwitch"));
    layout->addWidget(m_chart);
    m_handler->setDelegate(this);
    m_increaseHandler->setDelegate(this);
    m_superHandler->setDelegate(this);
    m_clock.start();
}

QVTimeChartHost::~QVTimeChartHost()
{
    m_handler->setDelegate(nullptr);
    m_increaseHandler->setDelegate(nullptr);
    m_superHandler->setDelegate(nullptr);
}

qint64 QVTimeChartHost::usTradeTypeFor(qint64 marketType, qint64 stockType)
{
    if (marketType != 2)
        return 1;
    return KLineCommon::supportBeforeAfter(marketType, stockType) ? 4 : 1;
}

void QVTimeChartHost::showStock(const QVStockItem& stock)
{
    m_stock = std::make_unique<QVStockItem>(QVStockItem::itemWithItem(stock));
    m_entity = KLineChartEntity::kEntityWithSotck(*m_stock);
    if (!m_entity->stockModel) {
        m_entity->stockModel = std::make_shared<QVStockModel>();
        m_entity->stockModel->initWithCode(stock.securityCode(), stock.name(), stock.dataType());
    }
    m_raw = std::make_shared<KLineChartEntity>();
    m_raw->stockModel = m_entity->stockModel;
    m_orders.clear();
    m_increasePending = false;
    m_quoteIn = false;
    m_minutesIn = false;
    m_tradeDateStatus.clear();
    m_todayListing = false;
    const qint64 market = m_stock->marketType();
    // The stock page's chart: US sessions beyond the regular one follow the user's rights.
    m_chart->setTimeChartType(1);
    m_chart->setTimeTradeType(usTradeTypeFor(market, m_stock->stockType()));
    m_chart->setUp();
    requestDay();
}

void QVTimeChartHost::requestDay()
{
    if (!m_stock)
        return;
    const QString code = m_stock->securityCode();
    const QString dataType = m_stock->dataType();
    // A whole day (a new security, or the chart's rebuild) always goes; increments wait behind it.
    m_throttle.reset();
    m_throttle.tryRequest(0, m_clock.elapsed());
    ++m_minuteRequests;
    m_handler->reqBaseStockInfo(code, dataType, QStringLiteral("timechart"));
    if (m_stock->marketType() == 2)
        m_handler->reqUSFsData(*m_stock, m_chart->timeTradeType(), QString());
    else
        m_handler->reqForChartData(code, 0, 0, 0, dataType, QString(), QStringLiteral("0"),
                                   KLineCommon::isGreyMarketStock(code));
}

bool QVTimeChartHost::chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel* handler, const HqBasicDataVo& data)
{
    if (handler == m_superHandler.get()) {
        for (const auto& item : std::as_const(m_superimposed))
            if (item->chartEntity->stockModel->securityCode() == text(data.securitycode())) {
                KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(data), item->chartEntity->stockModel.get());
                KLineCommon::adjustStockInfoEntity(item->chartEntity->stockModel.get());
                m_chart->reloadData();
            }
        return true;
    }
    if (!m_stock || !m_entity || text(data.securitycode()) != m_stock->securityCode())
        return true;
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(data), m_entity->stockModel.get());
    KLineCommon::adjustStockInfoEntity(m_entity->stockModel.get());
    m_quoteIn = true;
    present();
    return true;
}

void QVTimeChartHost::chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel* handler,
                                                           const HqMinuteLineDataResponse& answer,
                                                           const QString& stockCode, bool)
{
    if (handler == m_superHandler.get()) {
        takeSuperimposeMinutes(stockCode, answer.data(), text(answer.precloseprice()));
        return;
    }
    const bool increase = handler == m_increaseHandler.get();
    if (increase)
        m_increasePending = false;
    if (!m_stock || stockCode != m_stock->securityCode())
        return;
    if (increase) {
        takeMinutes(answer.data(), text(answer.precloseprice()), true);
        return;
    }
    m_tradeDateStatus = text(answer.tradedatestatus());
    m_todayListing = text(answer.istodaylisting()) == QLatin1String("1");
    m_entity->scales.clear();
    for (const HqScaleDataVo& s : answer.scale())
        m_entity->scales.append({text(s.date()), text(s.time()), text(s.coordinate())});
    takeMinutes(answer.data(), text(answer.precloseprice()), false);
}

void QVTimeChartHost::chartDataHandlerDidRecvUSFsChartData(ChartVIewDataRequestHandel* handler,
                                                          const HqUsMinuteLineDataResponse& answer,
                                                          const QString& stockCode)
{
    if (handler == m_superHandler.get()) {
        takeSuperimposeMinutes(stockCode, answer.data(), text(answer.precloseprice()));
        return;
    }
    const bool increase = handler == m_increaseHandler.get();
    if (increase)
        m_increasePending = false;
    if (!m_stock || stockCode != m_stock->securityCode())
        return;
    takeMinutes(answer.data(), text(answer.precloseprice()), increase);
}

void QVTimeChartHost::takeMinutes(const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO>& minutes,
                                  const QString& preClose, bool increase)
{
    QVStockModel* model = m_entity->stockModel.get();
    if (increase && (!m_minutesIn || minutes.empty()))
        return;
    if (!preClose.isEmpty() && qv::textDoubleValue(preClose) > 0)
        model->setPreClosePrice(preClose);
    const QString yClose = model->preClosePrice();
    const bool hkIndex = model->marketType() == 0 && CommonTools::isExchangeIndexType(int(model->stockType()));
    const auto records = KLineCommon::_parseTimeChartTradeData(minutes, model->marketType(), hkIndex, yClose);
    if (!increase)
        m_raw->records.clear();
    // An increment replaces the minutes from its first one on and appends the newer ones.
    KLineCommon::reCalculateTimeChartIncreaseData(records, m_raw.get(), yClose);
    m_entity->records = m_raw->records;
    alignRecordsToAxis(*m_entity, m_chart->timeTradeType(), KLineCommon::isGreyMarketStock(m_stock->securityCode()),
                       m_tradeDateStatus == QLatin1String("2"));
    applyOrders();
    const bool first = !m_minutesIn;
    m_minutesIn = true;
    present();
    if (first)
        reqEntrustData();
}

void QVTimeChartHost::timeChartStepOverMinute(QVTimeChart*)
{
    // An increment still out holds the next one back, unless its answer is long overdue (a
    // connection that went down on the way loses it).
    const bool waiting = m_increasePending && m_clock.elapsed() - m_increaseSentMs < kIncrementAnswerWaitMs;
    if (!m_stock || !m_minutesIn || waiting || !m_raw || m_raw->records.isEmpty())
        return;
    const QString start = startTimeOf(m_raw->records.last()->timestamp);
    if (start.isEmpty() || !m_throttle.tryRequest(0, m_clock.elapsed()))
        return;
    m_increasePending = true;
    m_increaseSentMs = m_clock.elapsed();
    ++m_minuteRequests;
    if (m_stock->marketType() == 2)
        m_increaseHandler->reqUSFsData(*m_stock, m_chart->timeTradeType(), start);
    else
        m_increaseHandler->reqForChartData(m_stock->securityCode(), 0, 0, 0, m_stock->dataType(), start,
                                           QStringLiteral("1"), KLineCommon::isGreyMarketStock(m_stock->securityCode()));
}

void QVTimeChartHost::reqEntrustData()
{
    if (!m_stock || !m_raw || m_raw->records.isEmpty() || !KLineCommon::isStockSupportTradeTagToChart(*m_stock))
        return;
    const UserModel& user = UserModel::currentUser();
    if (!(CommonTools::isFuturesType(int(m_stock->stockType())) ? user.hasLoginStockSpAccount()
                                                                  : user.hasLoginStockAccount()))
        return;
    bool ok = false;
    const qint64 ms = m_raw->records.last()->timestamp.toLongLong(&ok);
    if (!ok)
        return;
    const QString day = QDateTime::fromMSecsSinceEpoch(ms, marketZone(m_stock->marketType()))
                            .date()
                            .toString(QStringLiteral("yyyyMMdd"));
    m_handler->reqTimeEntrustData(m_stock->securityCode(), m_stock->marketType(), day);
}

void QVTimeChartHost::chartDataHandlerDidRecvEntrustData(ChartVIewDataRequestHandel*, const QJsonValue& data)
{
    m_orders = qv::entrustOrdersFromJson(data);
    applyOrders();
    if (m_minutesIn && m_quoteIn)
        m_chart->reloadData();
}

void QVTimeChartHost::applyOrders()
{
    if (!m_entity)
        return;
    m_entity->entityType = 0;
    KLineCommon::parseTimeEntrustTradeInfoData(m_orders, m_entity.get(), m_chart->timeTradeType());
}

void QVTimeChartHost::setSuperimposeStocks(const QList<QVStockItem>& stocks)
{
    QList<std::shared_ptr<QVKlineTimeDrawObj>> list;
    for (const QVStockItem& stock : stocks) {
        if (stock.securityCode().isEmpty())
            continue;
        auto entity = KLineChartEntity::kEntityWithSotck(stock);
        if (!entity->stockModel) {
            entity->stockModel = std::make_shared<QVStockModel>();
            entity->stockModel->initWithCode(stock.securityCode(), stock.name(), stock.dataType());
        }
        list << QVKlineTimeDrawObj::klineTimeDrawObjWithStock(entity);
        m_superHandler->reqBaseStockInfo(stock.securityCode(), stock.dataType(), QStringLiteral("superimpose"));
        if (stock.marketType() == 2)
            m_superHandler->reqUSFsData(stock, m_chart->timeTradeType(), QString());
        else
            m_superHandler->reqForChartData(stock.securityCode(), 0, 0, 0, stock.dataType(), QString(),
                                            QStringLiteral("0"), KLineCommon::isGreyMarketStock(stock.securityCode()));
    }
    m_chart->unSubscribeTimeSuperimposeStocks();
    m_superimposed = list;
    m_chart->setArrSuperimpose(list);
    m_chart->subscribeTimeSuperimposeStocks();
    m_chart->reloadData();
}

void QVTimeChartHost::takeSuperimposeMinutes(const QString& code,
                                             const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO>& minutes,
                                             const QString& preClose)
{
    for (const auto& item : std::as_const(m_superimposed)) {
        QVStockModel* model = item->chartEntity->stockModel.get();
        if (model->securityCode() != code)
            continue;
        if (!preClose.isEmpty() && qv::textDoubleValue(preClose) > 0)
            model->setPreClosePrice(preClose);
        const bool hkIndex = model->marketType() == 0 && CommonTools::isExchangeIndexType(int(model->stockType()));
        const auto records = KLineCommon::_parseTimeChartTradeData(minutes, model->marketType(), hkIndex, preClose);
        item->chartEntity->records.clear();
        for (const auto& r : records)
            item->chartEntity->records.append(r);
    }
    // The chart drops the superimposed securities it cannot show; the host follows its list.
    m_chart->reloadData();
    m_superimposed = m_chart->arrSuperimpose();
}

void QVTimeChartHost::alignRecordsToAxis(KLineChartEntity& entity, qint64 timeTradeType, bool isPreIpo,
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
    if (!day || day->count == 0)
        return;
    entity.records = qv::alignMinutesToSlots(entity.records, *day, marketZone(market));
}

void QVTimeChartHost::present()
{
    if (!m_minutesIn || !m_quoteIn || !m_entity)
        return;
    m_chart->setTradeDateStatus(m_tradeDateStatus);
    m_chart->setIsTodayListing(m_todayListing);
    m_chart->setIsPreIpo(KLineCommon::isGreyMarketStock(m_stock->securityCode()));
    m_chart->drawTimeChart(m_entity, true, true);
    emit chartShown();
}

void QVTimeChartHost::chartDataHandlerDidFail(ChartVIewDataRequestHandel* handler, const ChartDataRequestFailure& failure)
{
    if (handler == m_increaseHandler.get())
        m_increasePending = false;
    // The order tags and the superimposed days are extras: their failures are only logged.
    if (handler != m_handler.get() || failure.path == ChartVIewDataRequestHandel::kEntrustListPath) {
        qCInfo(lcChart).noquote() << "chart extra request" << failure.requestType << failure.path << "failed:"
                                  << failure.code << failure.message;
        return;
    }
    if (!m_stock || (!failure.stockCode.isEmpty() && failure.stockCode != m_stock->securityCode()))
        return;
    const QString reason = QStringLiteral("chart data request %1%2 failed: %3 %4")
                               .arg(failure.requestType)
                               .arg(failure.path)
                               .arg(failure.code)
                               .arg(failure.message);
    qCWarning(lcChart).noquote() << reason;
    emit loadFailed(reason);
}

void QVTimeChartHost::timeChartForceCleanData(QVTimeChart*)
{
    if (m_entity)
        m_entity->records.clear();
    if (m_raw)
        m_raw->records.clear();
    m_minutesIn = false;
    requestDay();
}
