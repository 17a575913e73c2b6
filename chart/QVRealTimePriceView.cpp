#include "chart/QVRealTimePriceView.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/push/QVPushServices.h"
#include "data/push/QVStockSubscribeSubPushManager.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>

namespace {

constexpr int kStatisticsNotify = 0;
constexpr int kPreIpoStatisticsNotify = 20;
constexpr int kUnsubscribeAnswer = 10;

QString priceLinePushName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type);
}

bool effective(const QVStockItem& item)
{
    return !item.securityCode().isEmpty() && !item.dataType().isEmpty();
}

QVariantList topicParameters(const QVStockItem& item)
{
    return QVariantList{QVariant(QVariantList{item.securityCode(), item.dataType()})};
}

} // namespace

QVRealTimePriceView::QVRealTimePriceView(unsigned style, QWidget* parent) : QVBaseView(parent), m_style(style)
{
    m_delayModel.setDate(DelayTimeModel::distantPast());
    setupUI();
    setupObserver();
}

QVRealTimePriceView::~QVRealTimePriceView()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

std::unique_ptr<QVRealTimePriceView> QVRealTimePriceView::realTimePriceViewWithStyle(unsigned style)
{
    return std::make_unique<QVRealTimePriceView>(style);
}

ChartVIewDataRequestHandel* QVRealTimePriceView::requestHandle()
{
    if (!m_requestHandle) {
        m_requestHandle = new ChartVIewDataRequestHandel(this);
        m_requestHandle->setDelegate(this);
    }
    return m_requestHandle;
}

void QVRealTimePriceView::setupUI()
{
    auto make = [this](double size) {
        auto* label = new QVLabel(QStringLiteral("--"), this);
        QFont f = QApplication::font();
        qv::setFontPixels(f, size);
        label->setFont(f);
        return label;
    };
    m_lastPriceLabel = make(m_style != 0 ? 18 : 12);
    m_riseOrFallPriceLabel = make(12);
    m_riseOrFallPercentLabel = make(12);
    setLabelsColor(QStringLiteral("kTheme_main_stop"));
    layoutLabels();
}

void QVRealTimePriceView::setupObserver()
{
    auto& center = QVSocketNotifyCenter::defaultCenter();
    center.addObserver(
        this, [this](const QVNotification& n) { hqPermissionSwitch(n); },
        QVStockSubscribeSubPushManager::KQVNotificationHqPermissionSwitch);
    center.addObserver(
        this, [this](const QVNotification& n) { fetchBaseStockInfo(n); },
        QString::fromLatin1(KSMarketOpenTypeNotification));
}

void QVRealTimePriceView::setLabelsColor(const QString& themeName)
{
    const qv::ThemeColor color = qv::ThemeColor::named(themeName);
    for (QVLabel* l : {m_lastPriceLabel, m_riseOrFallPriceLabel, m_riseOrFallPercentLabel})
        l->setTextColor(color);
}

void QVRealTimePriceView::layoutLabels()
{
    for (QVLabel* l : {m_lastPriceLabel, m_riseOrFallPriceLabel, m_riseOrFallPercentLabel})
        l->adjustSize();
    const int left = m_style != 0 ? 10 : 0;
    const QSize price = m_lastPriceLabel->sizeHint();
    const int priceY = (height() - price.height()) / 2;
    m_lastPriceLabel->setGeometry(left, priceY, price.width(), price.height());
    auto place = [&](QVLabel* label, int x) {
        const QSize s = label->sizeHint();
        const int y = m_style == 1 ? priceY + price.height() - s.height() : priceY + (price.height() - s.height()) / 2;
        label->setGeometry(x, y, s.width(), s.height());
    };
    place(m_riseOrFallPriceLabel, m_lastPriceLabel->geometry().right() + 1 + 6);
    place(m_riseOrFallPercentLabel, m_riseOrFallPriceLabel->geometry().right() + 1 + 6);
    const int content = m_riseOrFallPercentLabel->geometry().right() + 1;
    // A figure the view's width would cut is left out, the percentage before the change: a cut
    // number reads as another ("+0.25" for +0.250). Its owner learns the whole width it needs.
    for (QVLabel* l : {m_riseOrFallPriceLabel, m_riseOrFallPercentLabel})
        l->setHidden(width() > 0 && l->geometry().right() + 1 > width());
    if (content != m_contentWidth) {
        m_contentWidth = content;
        emit contentWidthChanged(content);
    }
}

void QVRealTimePriceView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutLabels();
}

void QVRealTimePriceView::setItem(const QVStockItem& item)
{
    if (item.securityCode().isEmpty() || (m_item && m_item->securityCode() == item.securityCode()))
        return;
    for (QVLabel* l : {m_lastPriceLabel, m_riseOrFallPriceLabel, m_riseOrFallPercentLabel})
        l->setText(QStringLiteral("--"));
    setLabelsColor(QStringLiteral("kTheme_main_stop"));
    layoutLabels();
    m_item = item;
    m_isHadRefreshed = false;
    m_delayModel.cancelDelayAction();
    m_stockEntity = qv::PushServices::current()->stockModel(item.securityCode(), item.dataType());
    cancelSubscribe();
    requestStockInfoWithStock(item);
    subscribeStock();
}

void QVRealTimePriceView::requestStockInfoWithStock(const QVStockItem& item)
{
    requestHandle()->reqBaseStockInfo(item.securityCode(), item.dataType());
}

void QVRealTimePriceView::refreshDataWithNeedForceRefresh(bool force)
{
    if (!m_item)
        return;
    if (force || qv::PushServices::current()->supportAutoRefresh(*m_item) || !m_isHadRefreshed)
        requestStockInfoWithStock(*m_item);
}

bool QVRealTimePriceView::chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo& data)
{
    // Answers for a security shown before are dropped.
    if (!m_item || !m_stockEntity || QString::fromStdString(data.securitycode()) != m_item->securityCode())
        return true;
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(data), m_stockEntity.get());
    KLineCommon::adjustStockInfoEntity(m_stockEntity.get());
    m_isHadRefreshed = true;
    refreshPriceData(*m_stockEntity);
    return true;
}

void QVRealTimePriceView::subscribeStock()
{
    if (!m_item)
        return;
    const auto services = qv::PushServices::current();
    auto& center = QVSocketNotifyCenter::defaultCenter();
    if (services->supportHQPush(*m_item)) {
        if (m_subscribeItem && m_subscribeItem->securityCode() == m_item->securityCode())
            return;
        if (!effective(*m_item))
            return;
        m_subscribeItem = *m_item;
        center.addObserver(this, [this](const QVNotification& n) { pbPushCallback(n); }, priceLinePushName(kStatisticsNotify));
        QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
            0, QStringLiteral("11"), topicParameters(*m_item), CommonTools::generalRequestID(this), this);
    } else if (services->isGreyMarketStock(m_item->securityCode())) {
        center.addObserver(
            this, [this](const QVNotification& n) { pbPushCallback(n); }, priceLinePushName(kPreIpoStatisticsNotify));
    }
}

void QVRealTimePriceView::cancelSubscribe()
{
    if (!m_subscribeItem || !effective(*m_subscribeItem))
        return;
    auto& center = QVSocketNotifyCenter::defaultCenter();
    center.removeObserver(this, priceLinePushName(kStatisticsNotify));
    center.removeObserver(this, priceLinePushName(kPreIpoStatisticsNotify));
    // The cancel answer needs nothing; it is heard so that it is not reported as unhandled.
    center.addObserver(
        this, [](const QVNotification&) {},
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kUnsubscribeAnswer));
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, QStringLiteral("11"), topicParameters(*m_subscribeItem), CommonTools::generalRequestID(this), this);
    m_subscribeItem.reset();
}

void QVRealTimePriceView::pbPushCallback(const QVNotification& n)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
    StatisticsNotify push;
    if (!any || !any->UnpackTo(&push) || !m_stockEntity || !m_item)
        return;
    if (QString::fromStdString(push.stockcode()) != m_item->securityCode())
        return;
    KLineCommon::parsePushStockInfo(push, m_stockEntity.get());
    const double interval = std::max(kPushFloor, qv::PushServices::current()->pushFrequencyNum());
    const double elapsed = double(m_delayModel.date().msecsTo(m_delayModel.now())) / 1000.0;
    if (elapsed < interval) {
        m_delayModel.setEntityModel(m_stockEntity);
        QPointer<QVRealTimePriceView> self(this);
        m_delayModel.setBackBlock([self](const std::shared_ptr<void>& model) {
            if (self && model)
                self->refreshPriceData(*std::static_pointer_cast<QVStockModel>(model));
        });
        // A pending delay moves to the same moment: the last redraw plus the interval.
        m_delayModel.beginDelayAction(interval - elapsed);
        return;
    }
    m_delayModel.cancelDelayAction();
    m_delayModel.setDate(m_delayModel.now());
    refreshPriceData(*m_stockEntity);
}

void QVRealTimePriceView::refreshPriceData(const QVStockModel& s)
{
    const QString change = s.highAndLow();
    const double c = qv::textDoubleValue(change);
    if (c > 0)
        m_riseOrFallPriceLabel->setText(change.isEmpty() ? QStringLiteral("----") : QStringLiteral("+") + change);
    else
        m_riseOrFallPriceLabel->setText(change.isEmpty() ? QStringLiteral("----") : change);

    if (!s.lastPrice().isEmpty()) {
        const QString percent = s.highAndLowLimited();
        if (percent.isEmpty())
            m_riseOrFallPercentLabel->setText(QStringLiteral("----"));
        else if (percent.contains(u'%'))
            // Signed as the change beside it ("+97.73 +0.55%", not "+97.73 0.55%").
            m_riseOrFallPercentLabel->setText(c > 0 && qv::textDoubleValue(percent) > 0 && !percent.startsWith(u'+')
                                                  ? QStringLiteral("+") + percent
                                                  : percent);
        else if (qv::textDoubleValue(percent) > 0 && !percent.startsWith(u'+'))
            m_riseOrFallPercentLabel->setText(QStringLiteral("+") + percent + u'%');
        else
            m_riseOrFallPercentLabel->setText(percent + u'%');
    } else {
        m_riseOrFallPercentLabel->setText(QStringLiteral("000.000"));
    }

    if (auto* d = m_delegate.get())
        d->realTimePriceViewDidPriceChanged(this, s.lastPrice());

    QString price = QStringLiteral("----");
    if (!s.lastPrice().isEmpty()) {
        price = KLineCommon::floatPriceToString(qv::textDoubleValue(s.lastPrice()), s.marketType(), s.stockType(),
                                                s.securityCode());
        if (m_style == 1)
            price += c > 0 ? QStringLiteral("↑") : c < 0 ? QStringLiteral("↓") : QString();
    }
    m_lastPriceLabel->setText(price);
    setLabelsColor(c > 0 ? QStringLiteral("kTheme_main_rise")
                   : c < 0 ? QStringLiteral("kTheme_main_fall")
                           : QStringLiteral("kTheme_main_stop"));
    layoutLabels();
    ++m_redrawCount;
}

void QVRealTimePriceView::resubscribeAndRequest()
{
    cancelSubscribe();
    subscribeStock();
    m_isHadRefreshed = false;
    if (m_item)
        requestStockInfoWithStock(*m_item);
}

void QVRealTimePriceView::hqPermissionSwitch(const QVNotification& n)
{
    const qint64 mask = QVSocketNotifyCenter::objectOf(n).toLongLong();
    if (!(mask & 1) && !(mask & 2))
        return;
    resubscribeAndRequest();
}

void QVRealTimePriceView::fetchBaseStockInfo(const QVNotification& n)
{
    if (!m_item)
        return;
    bool ok = false;
    const int openType = QVSocketNotifyCenter::objectOf(n).toInt(&ok);
    if (!ok || !CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_item->marketType()),
                                                                            int(m_item->stockType()), openType))
        return;
    resubscribeAndRequest();
}
