#include "chart/QVTimeChartHost.h"

#include "chart/QVTimeChart.h"
#include "chart/model/ChartVIewDataRequestHandel.h"
#include "chart/model/KLineChartEntity.h"
#include "chart/model/KLineCommon.h"
#include "chart/model/TimeChartAxis.h"
#include "chart/model/TimeChartLayout.h"
#include "chart/model/TimeChartRecordEntity.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/clock/QVTimestamper.h"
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

} // namespace

QVTimeChartHost::QVTimeChartHost(QWidget* parent)
    : QWidget(parent), m_handler(std::make_unique<ChartVIewDataRequestHandel>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_chart = new QVTimeChart(this);
    m_chart->setDelegate(this);
    layout->addWidget(m_chart);
    m_handler->setDelegate(this);
}

QVTimeChartHost::~QVTimeChartHost()
{
    m_handler->setDelegate(nullptr);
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
    m_handler->reqBaseStockInfo(code, dataType, QStringLiteral("timechart"));
    if (m_stock->marketType() == 2)
        m_handler->reqUSFsData(*m_stock, m_chart->timeTradeType(), QString());
    else
        m_handler->reqForChartData(code, 0, 0, 0, dataType, QString(), QStringLiteral("0"),
                                   KLineCommon::isGreyMarketStock(code));
}

bool QVTimeChartHost::chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo& data)
{
    if (!m_stock || !m_entity || text(data.securitycode()) != m_stock->securityCode())
        return true;
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(data), m_entity->stockModel.get());
    KLineCommon::adjustStockInfoEntity(m_entity->stockModel.get());
    m_quoteIn = true;
    present();
    return true;
}

void QVTimeChartHost::chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel*,
                                                           const HqMinuteLineDataResponse& answer,
                                                           const QString& stockCode, bool)
{
    if (!m_stock || stockCode != m_stock->securityCode())
        return;
    m_tradeDateStatus = text(answer.tradedatestatus());
    m_todayListing = text(answer.istodaylisting()) == QLatin1String("1");
    m_entity->scales.clear();
    for (const HqScaleDataVo& s : answer.scale())
        m_entity->scales.append({text(s.date()), text(s.time()), text(s.coordinate())});
    takeMinutes(answer.data(), text(answer.precloseprice()));
}

void QVTimeChartHost::chartDataHandlerDidRecvUSFsChartData(ChartVIewDataRequestHandel*,
                                                          const HqUsMinuteLineDataResponse& answer,
                                                          const QString& stockCode)
{
    if (!m_stock || stockCode != m_stock->securityCode())
        return;
    takeMinutes(answer.data(), text(answer.precloseprice()));
}

void QVTimeChartHost::takeMinutes(const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO>& minutes,
                                  const QString& preClose)
{
    QVStockModel* model = m_entity->stockModel.get();
    if (!preClose.isEmpty() && qv::textDoubleValue(preClose) > 0)
        model->setPreClosePrice(preClose);
    const bool hkIndex = model->marketType() == 0 && CommonTools::isExchangeIndexType(int(model->stockType()));
    const auto records = KLineCommon::_parseTimeChartTradeData(minutes, model->marketType(), hkIndex, preClose);
    m_entity->records.clear();
    KLineCommon::reCalculateTimeChartIncreaseData(records, m_entity.get(), preClose);
    alignRecordsToAxis(*m_entity, m_chart->timeTradeType(), KLineCommon::isGreyMarketStock(m_stock->securityCode()),
                       m_tradeDateStatus == QLatin1String("2"));
    m_minutesIn = true;
    present();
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

void QVTimeChartHost::chartDataHandlerDidFail(ChartVIewDataRequestHandel*, const ChartDataRequestFailure& failure)
{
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
    m_minutesIn = false;
    requestDay();
}
