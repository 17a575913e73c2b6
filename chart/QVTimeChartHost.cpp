/*
 * Loads one security's day through the driver and gives the chart an entity of its own to draw.
 * showStock resets the state and sends the requests; the answers come back through the driver's
 * hooks, in either order, and each one sets a flag. present draws only when both the quote and the
 * minutes are in, laying the records on the axis first and the orders on them after. Later minutes
 * take the same path, started by the chart's timer through the delegate calls. Orders and
 * superimposed securities come in separately and only reload a chart that is already drawn.
 */
#include "chart/QVTimeChartHost.h"

#include "chart/QVTimeChart.h"
#include "chart/model/ChartDataDriver.h"
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "models/chart/TimeChartOrders.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"

#include <QTimeZone>
#include <QVBoxLayout>

namespace {

bool hostPreferenceOn(const char* key)
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(key));
    // An unset preference counts as on; only a stored value that converts to false switches the
    // tags off.
    return !v.isValid() || v.toBool();
}

} // namespace

QVTimeChartHost::QVTimeChartHost(QWidget* parent) : QWidget(parent), m_driver(std::make_unique<qv::ChartDataDriver>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_chart = new QVTimeChart(this);
    m_chart->setDelegate(this);
    m_chart->setSupportTradeTag(hostPreferenceOn("QVStockKTradeInfoTagsSwitch"));
    m_chart->setSupportEntrustTag(hostPreferenceOn("QVStockTimeEntrustTagsSwitch"));
    layout->addWidget(m_chart);

    // The stock page's chart: the time-sharing type only, with its extended-hours views.
    m_driver->isNeedTabbar = true;
    m_driver->setChartViewType(0);
    // The hooks capture this without a guard, so they must not outlive the host; the destructor
    // empties them.
    m_driver->hooks.redraw = [this] { driverRedraw(); };
    m_driver->hooks.stockDetailReceived = [this](const QString& code) { stockDetailIn(code); };
    m_driver->hooks.entrustDataReceived = [this](const QJsonValue& data) { entrustDataIn(data); };
    m_driver->hooks.failed = [this](const ChartDataRequestFailure& f) { failed(f); };
    m_driver->hooks.refetchEntrustTradeData = [this](bool) {
        // The day's orders are asked once the first minutes are in; order changes ask again.
        if (!m_ordersAsked) {
            m_ordersAsked = true;
            reqEntrustData();
        }
    };
}

QVTimeChartHost::~QVTimeChartHost()
{
    // The driver is destroyed after this body has run. With the hooks emptied first, nothing it
    // does while going down can call into a host that is half gone.
    m_driver->hooks = {};
}

ChartVIewDataRequestHandel& QVTimeChartHost::requestHandler()
{
    return m_driver->reqHandle();
}

void QVTimeChartHost::showStock(const QVStockItem& stock)
{
    m_driver->setStock(stock);
    m_driver->setChartViewType(0);
    const qint64 market = stock.marketType();
    // Set before the chart is configured: currentTimeTradeType below is read from the driver, and
    // the chart's trade type decides the axis and the feeds.
    m_driver->timeTradingType = qv::ChartDataDriver::usTradeTypeFor(market, stock.stockType());
    const auto source = m_driver->currentChartEntity();
    // A new object for each security, so filling it does not touch the entity the chart may still
    // hold from the one before.
    m_entity = std::make_shared<KLineChartEntity>();
    m_entity->stockModel = source->stockModel;
    m_orders.clear();
    m_quoteIn = false;
    m_minutesIn = false;
    m_ordersAsked = false;
    m_presentedLast = nullptr;
    // No list has -1 records, so the first non-empty answer is seen as new, whatever its size.
    m_presentedCount = -1;
    m_chart->setTimeChartType(1);
    m_chart->setTimeTradeType(m_driver->currentTimeTradeType());
    m_chart->setUp();
    requestDay();
}

void QVTimeChartHost::requestDay()
{
    if (m_driver->stockItem().securityCode().isEmpty())
        return;
    // A whole day (a new security, or the chart's rebuild) always goes; increments wait behind it.
    m_driver->klineLastReqDate = QDateTime();
    m_driver->klineStartTime.clear();
    m_driver->reqStockInfoData();
    if (m_driver->reqKlineTimeDataStartAt(QString(), QStringLiteral("0")))
        ++m_minuteRequests;
}

void QVTimeChartHost::timeChartStepOverMinute(QVTimeChart*)
{
    if (!m_minutesIn)
        return;
    // A changed klineLastReqDate is the sign that the driver sent a request; ticks it lets pass
    // leave the date alone and are not counted.
    const QDateTime before = m_driver->klineLastReqDate;
    m_driver->timeChartStepOverMinute();
    if (m_driver->klineLastReqDate != before)
        ++m_minuteRequests;
}

void QVTimeChartHost::timeChartForceCleanData(QVTimeChart*)
{
    m_driver->currentChartEntity()->records.clear();
    m_driver->changeKlineType = true;
    if (m_entity)
        m_entity->records.clear();
    // Only the minutes are marked missing. The quote flag and the orders are kept, so present can
    // draw again as soon as the new minutes arrive.
    m_minutesIn = false;
    m_presentedLast = nullptr;
    m_presentedCount = -1;
    requestDay();
}

void QVTimeChartHost::stockDetailIn(const QString& code)
{
    // A quote for another code does not complete the shown day, so it leads to a reload and leaves
    // m_quoteIn as it is.
    if (code != m_driver->stockItem().securityCode()) {
        m_chart->reloadData();
        return;
    }
    m_quoteIn = true;
    present();
}

void QVTimeChartHost::driverRedraw()
{
    const auto source = m_driver->currentChartEntity();
    const qsizetype count = source->records.size();
    // The address serves as an identity mark and is not read through. With 120 records and the
    // same last one as before, the chart only reloads; a 121st record, or a new object in the last
    // place, leads to present.
    const QVChartRecord* last = count ? source->records.constLast().get() : nullptr;
    if (count == m_presentedCount && last == m_presentedLast) {
        // Only a superimposed day changed; the chart drops the securities it cannot show and the
        // driver follows its list.
        m_chart->reloadData();
        m_driver->setArrSuperimpose(0, m_chart->arrSuperimpose());
        return;
    }
    if (count == 0)
        return;
    // Noted even while the quote is missing and present returns early; stockDetailIn then calls
    // present itself, so these minutes are not lost.
    m_presentedCount = count;
    m_presentedLast = last;
    m_minutesIn = true;
    present();
}

void QVTimeChartHost::present()
{
    if (!m_minutesIn || !m_quoteIn || !m_entity)
        return;
    const auto source = m_driver->currentChartEntity();
    m_entity->stockModel = source->stockModel;
    m_entity->scales = source->scales;
    // The list is copied before it is laid on the axis, so the driver's own list, whose count
    // driverRedraw compares, keeps its length. The record objects are shared by both lists.
    m_entity->records = source->records;
    const QString code = m_driver->stockItem().securityCode();
    const bool preIpo = KLineCommon::isGreyMarketStock(code);
    qv::ChartDataDriver::alignRecordsToAxis(*m_entity, m_chart->timeTradeType(), preIpo,
                                            m_driver->tradeDateStatus == QLatin1String("2"));
    applyOrders();
    m_chart->setTradeDateStatus(m_driver->tradeDateStatus);
    m_chart->setIsTodayListing(m_driver->isTodayListing);
    m_chart->setIsPreIpo(preIpo);
    m_chart->drawTimeChart(m_entity, true, true);
    emit chartShown();
}

void QVTimeChartHost::reqEntrustData()
{
    const QVStockItem& stock = m_driver->stockItem();
    const QString day = qv::entrustDayFor(stock, *m_driver->currentChartEntity());
    if (!day.isEmpty())
        m_driver->reqHandle().reqTimeEntrustData(stock.securityCode(), stock.marketType(), day);
}

void QVTimeChartHost::entrustDataIn(const QJsonValue& data)
{
    m_orders = qv::entrustOrdersFromJson(data);
    // Orders may arrive before the minutes. They stay in m_orders, and present applies them again
    // to the records it has just laid out.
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
        list << qv::ChartDataDriver::drawObjForStock(stock);
        m_driver->port().reqBaseStockInfo(stock.securityCode(), stock.dataType());
    }
    // The old feeds are cancelled before the list is replaced, and the new ones are ordered after,
    // because the chart subscribes from the list it holds. Chart and driver get the same draw
    // objects.
    m_chart->unSubscribeTimeSuperimposeStocks();
    m_chart->setArrSuperimpose(list);
    m_driver->setArrSuperimpose(0, list);
    m_chart->subscribeTimeSuperimposeStocks();
    m_chart->reloadData();
    m_driver->reqSuperimposeStockChartData();
}

void QVTimeChartHost::failed(const ChartDataRequestFailure& failure)
{
    // The order tags are an extra: their failures are only logged.
    if (failure.path == ChartVIewDataRequestHandel::kEntrustListPath) {
        qCInfo(lcChart).noquote() << "chart extra request" << failure.requestType << failure.path << "failed:"
                                  << failure.code << failure.message;
        return;
    }
    const QString reason = QStringLiteral("chart data request %1%2 failed: %3 %4")
                               .arg(failure.requestType)
                               .arg(failure.path)
                               .arg(failure.code)
                               .arg(failure.message);
    qCWarning(lcChart).noquote() << reason;
    // Reached by every failure other than that of the order list.
    emit loadFailed(reason);
}
