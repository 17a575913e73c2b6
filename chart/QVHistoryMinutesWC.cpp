#include "chart/QVHistoryMinutesWC.h"

#include "chart/KTimeTradeInfoView.h"
#include "chart/QVTimeChart.h"
#include "chart/model/ChartModuleServices.h"
#include "chart/model/ChartTradeTags.h"
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "chart/overlays/KTimeEntrustEditWc.h"
#include "chart/model/HistoryMinutesDay.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/TimeChartOrders.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeServices.h"
#include "net/trade/UserTradeModel.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"

#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

qv::ThemeColor named(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }
QString text(const std::string& s) { return QString::fromStdString(s); }

bool preferenceOn(const char* key)
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(key));
    return !v.isValid() || v.toBool();
}

qv::ThemeColor tipsColor(double a, double b)
{
    return named(a > b ? "kTheme_main_rise" : a == b ? "kTheme_main_stop" : "kTheme_main_fall");
}

} // namespace

QVHistoryMinutesWC::QVHistoryMinutesWC(const QVStockItem& stock, std::shared_ptr<KLineChartRecordEntity> record,
                                       QWidget* parent)
    : QWidget(parent, Qt::Tool), m_stock(stock), m_record(std::move(record)),
      m_reqHandle(std::make_unique<ChartVIewDataRequestHandel>())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(640, 420);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* tips = new QVBaseView(this);
    tips->setBackgroundColor(named("kTheme_tit"));
    tips->setFixedHeight(28);
    auto* row = new QHBoxLayout(tips);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(4);
    for (const char* caption : {"收盘", "涨幅", "最高", "最低", "成交量"}) {
        auto* c = new QVLabel(QVLocalizedString(caption) + u':', tips);
        c->setTextColor(named("kTheme_t_main"));
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(c->text()) + 4);
        auto* v = new QVLabel(QStringLiteral("--"), tips);
        v->setTextColor(named("kTheme_t_main"));
        v->setMinimumWidth(72);
        row->addWidget(c);
        row->addWidget(v);
        row->addSpacing(12);
        m_captions << c;
        m_values << v;
    }
    row->addStretch();
    root->addWidget(tips);
    auto* chartBg = new QVBaseView(this);
    chartBg->setBackgroundColor(named("kTheme_kmain_bg"));
    auto* chartLayout = new QVBoxLayout(chartBg);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    m_chart = new QVTimeChart(chartBg);
    m_chart->setDelegate(this);
    m_chart->setSupportTradeTag(preferenceOn("QVStockKTradeInfoTagsSwitch"));
    m_chart->setSupportEntrustTag(preferenceOn("QVStockTimeEntrustTagsSwitch"));
    chartLayout->addWidget(m_chart);
    root->addWidget(chartBg, 1);
    m_reqHandle->setDelegate(this);

    QVNotificationCenter& center = QVNotificationCenter::defaultCenter();
    const auto tagSwitch = [this](const QVNotification&) {
        m_chart->setSupportTradeTag(preferenceOn("QVStockKTradeInfoTagsSwitch"));
        m_chart->setSupportEntrustTag(preferenceOn("QVStockTimeEntrustTagsSwitch"));
        if (isVisible())
            _updateTimeChartView();
    };
    center.addObserver(this, QStringLiteral("QVStockKTradeInfoTagsSwitchNoty"), tagSwitch);
    center.addObserver(this, QStringLiteral("QVStockTimeEntrustTagsSwitchNoty"), tagSwitch);
    center.addObserver(this, QStringLiteral("dealOrderBuySell"),
                       [this](const QVNotification&) { tradeOrderStateChangeNotify(); });
    _setupBaseData();
}

QVHistoryMinutesWC::~QVHistoryMinutesWC() { m_reqHandle->setDelegate(nullptr); }

void QVHistoryMinutesWC::_setupBaseData()
{
    m_entity = KLineChartEntity::kEntityWithSotck(m_stock);
    if (!m_entity->stockModel) {
        m_entity->stockModel = std::make_shared<QVStockModel>();
        m_entity->stockModel->initWithCode(m_stock.securityCode(), m_stock.name(), m_stock.dataType());
    }
    m_entity->entityType = 0;
    _updateTimeChartView();
}

void QVHistoryMinutesWC::_updateTimeChartView()
{
    m_chart->setMarketType(m_stock.marketType());
    m_chart->setStockType(m_stock.stockType());
    m_chart->setIsIndexPage(CommonTools::isExchangeIndexType(int(m_stock.stockType())));
    m_chart->setUp();
    m_chart->drawTimeChart(m_entity, true, true);
}

void QVHistoryMinutesWC::refreshStock(const QVStockItem& stock, std::shared_ptr<KLineChartRecordEntity> record)
{
    if (stock.securityCode() != m_stock.securityCode()) {
        m_stock = QVStockItem(stock.securityCode(), stock.name(), stock.dataType());
        _setupBaseData();
    }
    const bool sameDay = m_record && record && m_record->date == record->date;
    m_record = std::move(record);
    updateData();
    reqMinutesData();
    // Live only for today's date on the server clock.
    qint64 y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const bool dated = m_record && KLineCommon::getDateFromeTimeStamp(m_record->timestamp, &y, &mo, &d, &h, &mi, &s);
    m_chart->setAllowPushLogic(dated && QDate(int(y), int(mo), int(d)) == QVTimestamper::shareTimestamper().serverDate());
    if (!sameDay && m_record) {
        m_entity->stockModel->setPreClosePrice(m_record->yClose);
        completeMinData();
        _updateTimeChartView();
    }
}

void QVHistoryMinutesWC::completeMinData()
{
    const auto records = qv::placeholderMinutes(m_stock.marketType(), m_entity->stockModel->preClosePrice());
    m_entity->records.clear();
    for (const auto& r : records)
        m_entity->records << r;
}

void QVHistoryMinutesWC::reqMinutesData()
{
    if (!m_record)
        return;
    HqHistoryQueryMinuteHistoryRequest r;
    r.set_securitycode(m_stock.securityCode().toStdString());
    r.set_datatype(m_stock.dataType().toStdString());
    r.set_klinedate(m_record->date.toStdString());
    r.set_isneedscale("1");
    r.set_apiversion(2);
    r.set_fqtype("1");
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { minutesCallBack(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kMinutesRequest));
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    manager.getPbDataWithHost(manager.hqSocket(), 1, 1, kMinutesRequest, &r, CommonTools::generalRequestID(this));
}

void QVHistoryMinutesWC::minutesCallBack(const QVNotification& n)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
    if (!response || !CommonTools::judgeRequestIDHandleByObject(text(response->requestid()), this)
        || response->responsecode() != 0)
        return;
    HqMinuteLineDataResponse answer;
    if (!response->payload().UnpackTo(&answer))
        return;
    m_kDataVo = answer.hqkinedata_size() > 0 ? std::make_unique<HqKlineDataVo>(answer.hqkinedata(0)) : nullptr;
    updateData();
    const qint64 market = m_stock.marketType();
    m_entity->count = market == 1 ? 240 : market == 0 ? 330 : 390;
    const QString preClose = text(answer.precloseprice());
    m_entity->stockModel->setPreClosePrice(preClose);
    if (answer.data_size() > 0) {
        m_entity->scales.clear();
        for (const HqScaleDataVo& s : answer.scale())
            m_entity->scales.append({text(s.date()), text(s.time()), text(s.coordinate())});
        const bool hkIndex = market == 0 && CommonTools::isExchangeIndexType(int(m_stock.stockType()));
        const auto records = KLineCommon::_parseTimeChartTradeData(answer.data(), market, hkIndex, preClose);
        m_entity->records.clear();
        for (const auto& r : records)
            m_entity->records << r;
    } else {
        completeMinData();
    }
    tradeOrderStateChangeNotify();
    _updateTimeChartView();
    updateData();
    emit dayShown();
}

void QVHistoryMinutesWC::updateData()
{
    const QString date = m_record ? m_record->date : QString();
    QString week;
    const QStringList parts = date.split(u'-');
    if (parts.size() >= 3)
        week = QVLocalizedString(qv::weekdayKey(
            KLineCommon::getWeekBy(parts[0].toLongLong(), parts[1].toLongLong(), parts[2].toLongLong())));
    const QString code = m_entity && m_entity->stockModel ? m_entity->stockModel->codeShowed() : QString();
    setWindowTitle(QStringLiteral("%1(%2) %3 %4").arg(m_stock.name(), code, date, week));
    const qint64 market = m_stock.marketType(), type = m_stock.stockType();
    const QString secCode = m_stock.securityCode();
    const auto price = [&](const std::string& v) {
        const QString t = KLineCommon::floatPriceToString(qv::textDoubleValue(text(v)), market, type, secCode);
        return v.empty() || t.isEmpty() ? QStringLiteral("--") : t;
    };
    if (!m_kDataVo) {
        for (QVLabel* v : std::as_const(m_values))
            v->setText(QStringLiteral("--"));
        return;
    }
    const double close = qv::textDoubleValue(text(m_kDataVo->close()));
    const double pre = qv::textDoubleValue(text(m_kDataVo->preclose()));
    lblClose()->setText(price(m_kDataVo->close()));
    lblHighest()->setText(price(m_kDataVo->high()));
    lblLowest()->setText(price(m_kDataVo->low()));
    lblUpPercent()->setText(qv::dayChangePercentText(close, pre));
    double volume = double(qint64(qv::textDoubleValue(text(m_kDataVo->volume()))));
    if (market == 1)
        volume /= 100;
    // A count of shares (or lots): whole below the first unit, two decimals of a unit above it.
    QString volumeText = std::fabs(volume) < 10000 ? KLineCommon::volumeFourSignificantFigures(volume)
                                                   : KLineCommon::changeValuePattern(volume, 2);
    if (market == 1)
        volumeText += QVLocalizedString("手");
    lblVolume()->setText(volumeText);
    lblUpPercent()->setTextColor(tipsColor(close, pre));
    lblClose()->setTextColor(tipsColor(close, pre));
    lblHighest()->setTextColor(tipsColor(qv::textDoubleValue(text(m_kDataVo->high())), pre));
    lblLowest()->setTextColor(tipsColor(qv::textDoubleValue(text(m_kDataVo->low())), pre));
}

qint64 QVHistoryMinutesWC::tradeType() const { return qv::historyTradeType(m_stock.marketType(), m_stock.stockType()); }

QString QVHistoryMinutesWC::exchangeType() const
{
    return qv::historyExchangeType(m_stock.marketType(), m_stock.securityCode());
}

bool QVHistoryMinutesWC::shouShowDealData() const
{
    // The trade rules' answer for the trade type, not the account login alone.
    const auto& allowed = qv::TradeServices::current().currentDealStateAllowShowData;
    return allowed && allowed(int(tradeType()));
}

void QVHistoryMinutesWC::tradeOrderStateChangeNotify()
{
    if (!CommonTools::isSupportTrade(int(m_stock.stockType())) && isVisible())
        return;
    if (!m_record || m_record->date.isEmpty())
        return;
    const QString day = QString(m_record->date).remove(u'-');
    if (day.size() != 8)
        return;
    if (!shouShowDealData() || !KLineCommon::isStockSupportTradeTagToChart(m_stock))
        return;
    m_reqHandle->reqKTradeData(m_stock.securityCode(), m_stock.marketType(), day, QStringLiteral("0"), 0, 1);
}

void QVHistoryMinutesWC::chartDataHandlerDidRecvKTradeData(ChartVIewDataRequestHandel*, const QJsonValue& data)
{
    const QString shown = m_entity->stockModel->codeShowed().isEmpty() ? m_stock.securityCode().section(u'.', 0, 0)
                                                                      : m_entity->stockModel->codeShowed();
    const qv::EntrustOrders orders = qv::tradeOrdersFromJson(data, shown, m_entity->stockModel->marketType(),
                                                                 m_entity->stockModel->stockType());
    KLineCommon::parseTimeEntrustTradeInfoData(orders, m_entity.get(), 1);
    _updateTimeChartView();
}

// ---------------------------------------------------------------- tag pop-up

KTimeEntrustEditWc* QVHistoryMinutesWC::tradeTagEditWc()
{
    if (!m_tradeTagEditWc) {
        m_tradeTagEditWc = new KTimeEntrustEditWc(this, this);
        m_tradeTagEditWc->cancelEntrustBlock = [this](const std::shared_ptr<KTimeEntrustInfoObj>& o) { cancelOrder(o); };
        m_tradeTagEditWc->editEntrustBlock = [this](const std::shared_ptr<KTimeEntrustInfoObj>& o) { modifyOrder(o); };
        m_tradeTagEditWc->detailTradeInfoBlock = [this](const std::shared_ptr<KTimeTradeInfoObj>& t) {
            showTradeDetails(t);
        };
    }
    return m_tradeTagEditWc;
}

void QVHistoryMinutesWC::timeCharHoverInEntrustTag(QVTimeChart*, KTimeTradeInfoView* view, bool inPriceLine)
{
    const std::shared_ptr<KTimeEntrustInfoObj> order = view ? view->obj() : nullptr;
    if (!order)
        return;
    KTimeEntrustEditWc* wc = tradeTagEditWc();
    wc->marketType = m_stock.marketType();
    if (KTimeEntrustInfoObj::isEntrustType(order->status))
        wc->updateTimeEntrustData(order, false);
    else
        wc->updateTradeData(qv::ChartTradeTagFlow::tradeFromOrder(*order), true, 0);
    wc->showEditWin(inPriceLine ? QCursor::pos() : view->mapToGlobal(view->circleRect().center().toPoint()));
}

void QVHistoryMinutesWC::timeCharHoverOutEntrustTag(QVTimeChart*, const std::shared_ptr<KTimeEntrustInfoObj>&)
{
    if (m_tradeTagEditWc)
        m_tradeTagEditWc->delayCloseWin();
}

void QVHistoryMinutesWC::cancelOrder(const std::shared_ptr<KTimeEntrustInfoObj>& order)
{
    if (!order)
        return;
    bool confirmed = false;
    if (confirm) {
        confirmed = confirm();
    } else {
        const auto alert = CommonToolsUI::alertWithMessage(QVLocalizedString("撤单确认"),
                                                           QVLocalizedString("你确定要撤销此单吗？"));
        alert->addButton(QVLocalizedString("确认"), QMessageBox::AcceptRole);
        QAbstractButton* no = alert->addButton(QVLocalizedString("取消"), QMessageBox::RejectRole);
        alert->exec();
        confirmed = alert->clickedButton() != no;
    }
    if (!confirmed)
        return;
    const UserModel& user = UserModel::currentUser();
    const bool futures = CommonTools::isFuturesType(int(m_stock.stockType()));
    if (futures ? user.hasLoginStockSpAccount() : user.hasLoginStockAccount()) {
        m_reqHandle->reqCancelEnturstOrder(order->entrustId, order->entrustPrice, order->entrustAmount,
                                           m_stock.securityCode(), exchangeType(), tradeType());
        return;
    }
    if (tradeUnlock)
        tradeUnlock(tradeType());
    else if (const auto& unlock = qv::ChartModuleServices::current().dealUnlockAction)
        unlock(int(tradeType()));
}

void QVHistoryMinutesWC::modifyOrder(const std::shared_ptr<KTimeEntrustInfoObj>& order)
{
    if (!order)
        return;
    UserTradeModel vo = order->orderVo();
    vo.setValue(QStringLiteral("exchangeType"), exchangeType());
    if (const auto& open = qv::ChartModuleServices::current().showDealModifyOrderWc)
        open(m_stock, int(tradeType()), vo);
}

void QVHistoryMinutesWC::showTradeDetails(const std::shared_ptr<KTimeTradeInfoObj>& trade)
{
    if (!trade)
        return;
    const QDateTime us = usNow ? usNow() : qv::ChartTradeTagFlow::serverUsNow(m_stock);
    const QDate today = localToday ? localToday() : qv::ChartTradeTagFlow::serverToday();
    const QVariantMap info = qv::ChartTradeTagFlow::orderListInfo(*trade, 0, m_stock, us, today,
                                                                  QVClientConfig::shareClientConfig().TimeConfiguration());
    if (const auto& open = qv::ChartModuleServices::current().popOrderListWcWithInfo)
        open(info, m_stock);
}

// ---------------------------------------------------------------- keys, mouse, window

void QVHistoryMinutesWC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left)
        m_chart->leftKeyDown();
    else if (event->key() == Qt::Key_Right)
        m_chart->rightKeyDown();
    else
        QWidget::keyPressEvent(event);
}

void QVHistoryMinutesWC::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    m_showLines = !m_showLines;
    m_chart->updateTipsLine(m_showLines);
}

void QVHistoryMinutesWC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_chart->setIsAppeared(true);
}

void QVHistoryMinutesWC::closeEvent(QCloseEvent* event)
{
    m_chart->setIsAppeared(false);
    if (m_tradeTagEditWc)
        m_tradeTagEditWc->closeWin();
    QWidget::closeEvent(event);
}
