#include "ui/statusbar/ClockView.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/QVAnyPacking.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/statusbar/QVDataWarehouseWC.h"
#include "ui/statusbar/QVStatusBarRules.h"
#include "ui/windows/QVPromptQueue.h"
#include "core/theme/QVAppFont.h"

#include <QActionGroup>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

QString clockText(qint64 month, qint64 day, qint64 hour, qint64 minute, qint64 second)
{
    return QStringLiteral("%1/%2 %3:%4:%5")
        .arg(month, 2, 10, QChar(u'0'))
        .arg(day, 2, 10, QChar(u'0'))
        .arg(hour, 2, 10, QChar(u'0'))
        .arg(minute, 2, 10, QChar(u'0'))
        .arg(second, 2, 10, QChar(u'0'));
}

} // namespace

ClockView::ClockView(QWidget* parent, bool automaticTimer) : QWidget(parent), m_automaticTimer(automaticTimer)
{
    setObjectName(QStringLiteral("ClockView"));
    setCursor(Qt::PointingHandCursor);
    m_hooks.localTime = [] { return QTime::currentTime(); };
    m_hooks.connectionsReady = [] {
        QVSocketManager& s = QVSocketManager::shareSocketManager();
        return s.hqInited() && s.ptInited();
    };
    m_hooks.send = [](quint32 type, const google::protobuf::Message& message, const QString& requestId) {
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, type, &message, requestId);
    };

    // Preference 35 at once: when the platform is already up its answer starts the day's check.
    reqGetLoginTradeLockTime(35);
    m_firStart = true;
    m_preLaterDeal = false;

    m_clockTxt = new QLabel(QStringLiteral("00/00 00:00:00"), this);
    m_clockTxt->setObjectName(QStringLiteral("clockTxt"));
    QFont f = m_clockTxt->font();
    qv::setFontPixels(f, 12);
    m_clockTxt->setFont(f);
    m_clockTxt->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_underline = new QWidget(this);
    m_underline->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_underline->setAutoFillBackground(true);
    m_underline->hide();
    auto recolour = [this] {
        const QColor c = qv::skinColor(QStringLiteral("kTheme_t_main"));
        m_clockTxt->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(c.name()));
        QPalette p = m_underline->palette();
        p.setColor(QPalette::Window, c);
        m_underline->setPalette(p);
    };
    recolour();
    qv::followTheme(this, recolour);

    m_menu = new QMenu(this);
    auto* group = new QActionGroup(m_menu);
    group->setExclusive(true);
    for (int tag = 0; tag < 3; ++tag) {
        QAction* a = m_menu->addAction(tag == 2 ? QVLocalizedString("智能时间") : QString());
        a->setCheckable(true);
        a->setData(tag);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, tag] { additem(tag); });
        m_items[tag] = a;
    }
    m_items[0]->setChecked(true);
    turnOnTimer();
}

ClockView::~ClockView()
{
    turnOffTimer();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, 84));
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, 10077));
    delete m_wareHouseWC.data();
}

void ClockView::setHooks(Hooks hooks)
{
    if (hooks.localTime)
        m_hooks.localTime = std::move(hooks.localTime);
    if (hooks.connectionsReady)
        m_hooks.connectionsReady = std::move(hooks.connectionsReady);
    if (hooks.send)
        m_hooks.send = std::move(hooks.send);
}

void ClockView::setServices(QVStatusBarServices services)
{
    m_services = std::move(services);
    if (m_wareHouseWC)
        m_wareHouseWC->setServices(m_services);
}

void ClockView::turnOnTimer()
{
    m_timeInterval = 0;
    m_askedAt.clear();
    m_timer.setInterval(500);
    if (!m_timer.isActive())
        connect(&m_timer, &QTimer::timeout, this, &ClockView::upDateWithTimer, Qt::UniqueConnection);
    if (m_automaticTimer)
        m_timer.start();
}

void ClockView::turnOffTimer()
{
    m_timer.stop();
}

// The server clock's shown time (the clock's fields while it has none).
QString ClockView::getCurrentTime() const
{
    const QVTimestamper& t = QVTimestamper::shareTimestamper();
    const QDateTime shown = t.displayedTime();
    if (!shown.isValid())
        return clockText(t.month(), t.day(), t.hour(), t.minute(), t.seconds());
    return clockText(shown.date().month(), shown.date().day(), shown.time().hour(), shown.time().minute(),
                     shown.time().second());
}

QString ClockView::getCurrentUSTime() const
{
    const QVTimestamper& t = QVTimestamper::shareTimestamper();
    const QDateTime shown = t.displayedTime();
    if (!shown.isValid()) {
        qint64 year = 0, month = 0, day = 0, hour = 0;
        t.usYear(&year, &month, &day, &hour);
        return clockText(month, day, hour, t.minute(), t.seconds());
    }
    const QDateTime us = shown.toTimeZone(QVTimestamper::newYorkZone());
    return clockText(us.date().month(), us.date().day(), us.time().hour(), us.time().minute(), us.time().second());
}

QString ClockView::serverTimeText() const
{
    const QVTimestamper& t = QVTimestamper::shareTimestamper();
    const QDateTime shown = t.displayedTime();
    if (shown.isValid())
        return shown.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(t.year(), 4, 10, QChar(u'0'))
        .arg(t.month(), 2, 10, QChar(u'0'))
        .arg(t.day(), 2, 10, QChar(u'0'))
        .arg(t.hour(), 2, 10, QChar(u'0'))
        .arg(t.minute(), 2, 10, QChar(u'0'))
        .arg(t.seconds(), 2, 10, QChar(u'0'));
}

QString ClockView::smartText() const
{
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    const QTime now = m_hooks.localTime();
    const QTime local = QTime(now.hour(), now.minute(), now.second());
    if (qv::statusbar::timeWindowShowsKHS(local, config.hkStartDate(), config.hkEndDate()))
        return QStringLiteral("CN %1").arg(getCurrentTime());
    return QStringLiteral("US %1").arg(getCurrentUSTime());
}

QString ClockView::labelText() const
{
    return m_clockTxt->text();
}

void ClockView::upDateWithTimer()
{
    const QString beijing = getCurrentTime();
    const int number = qv::statusbar::clockNumber(beijing);
    const bool third = qv::statusbar::isThirdSecond(m_timeInterval);
    if (m_hooks.connectionsReady()) {
        if (!m_preLaterDeal)
            askUntilAnswered(41);
        if (number >= 900 && m_firStart && third)
            askUntilAnswered(35);
    }
    m_timeInterval += 0.5;
    m_items[1]->setText(QStringLiteral("%1(US) %2").arg(QVLocalizedString("美东"), getCurrentUSTime()));
    m_items[0]->setText(QStringLiteral("%1(CN) %2").arg(QVLocalizedString("北京"), beijing));
    switch (m_index) {
    case 1:
        m_clockTxt->setText(QStringLiteral("US %1").arg(getCurrentUSTime()));
        break;
    case 2:
        m_clockTxt->setText(smartText());
        break;
    default:
        m_clockTxt->setText(QStringLiteral("CN %1").arg(beijing));
        break;
    }
}

void ClockView::additem(int tag)
{
    if (tag < 0 || tag > 2)
        return;
    m_index = tag;
    m_items[tag]->setChecked(true);
}

void ClockView::sendPlatform(quint32 type, const google::protobuf::Message& message, const QString& requestId)
{
    m_hooks.send(type, message, requestId);
}

void ClockView::reqGetLoginTradeLockTime(int prefType)
{
    MemberPrefGetRequest request;
    request.set_preftype(prefType);
    const QString id = CommonTools::generalRequestID(this) + QStringLiteral("__") + QString::number(prefType);
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, MemberPrefGetRequestMsgType);
    if (!centre.isRegistered(this, name))
        centre.addObserver(
            this,
            [this](const QVNotification& n) {
                if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                    prefGetCallback(*r);
            },
            name);
    sendPlatform(MemberPrefGetRequestMsgType, request, id);
}

void ClockView::askUntilAnswered(int prefType)
{
    // On a slow connection an answer takes longer than a tick: the question is not sent again
    // each tick while it is on its way.
    const auto asked = m_askedAt.constFind(prefType);
    if (asked != m_askedAt.cend() && m_timeInterval - *asked < kAskAgainSeconds)
        return;
    m_askedAt.insert(prefType, m_timeInterval);
    reqGetLoginTradeLockTime(prefType);
}

void ClockView::prefGetCallback(const PBResponse& response)
{
    const QString id = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(id, this))
        return;
    const int at = id.lastIndexOf(QStringLiteral("__"));
    if (at < 0)
        return;
    const QString type = id.mid(at + 2);
    m_askedAt.remove(type.toInt()); // answered, refused or not: the next tick may ask again
    if (response.responsecode() != 0)
        return;
    const auto payload = qv::QVAnyPacking::unpackAs<CommonStringResponse>(response.payload());
    const QString value = payload ? QString::fromStdString(payload->data()) : QString();
    if (type == u"35") {
        QVPreferenceManager::setPreferenceValue(value, kSwitchKey);
        reqDataWarehouse(serverTimeText());
    } else if (type == u"41") {
        m_preLaterDeal = true;
        UserModel::currentUser().setUsPreAfterTradeAllowed(value.toInt() != 0);
    }
}

void ClockView::reqDataWarehouse(const QString& serverTime)
{
    m_tipsTime = serverTime.left(10);
    const QString switchValue = QVPreferenceManager::getPreferenceValueByKey(kSwitchKey).toString();
    const QString stored = QVPreferenceManager::getPreferenceValueByKey(kCheckedDateKey).toString();
    if (qv::statusbar::transferCheck(switchValue, stored, m_tipsTime) != qv::statusbar::TransferCheck::Ask) {
        m_firStart = false;
        return;
    }
    const QVTimestamper& t = QVTimestamper::shareTimestamper();
    const QDate synced(int(t.year()), int(t.month()), int(t.day()));
    const qv::statusbar::TransferRange range = qv::statusbar::transferRange(stored, m_tipsTime, synced);
    MemberHoldTransferTipsRequest request;
    request.set_datatype("10000");
    request.set_startdate(range.startDate.toStdString());
    request.set_enddate(range.endDate.toStdString());
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    const QString name =
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, MemberHoldTransferTipsRequestMsgType);
    if (!centre.isRegistered(this, name))
        centre.addObserver(
            this,
            [this](const QVNotification& n) {
                if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                    dataWarehouseCallback(*r);
            },
            name);
    sendPlatform(MemberHoldTransferTipsRequestMsgType, request, CommonTools::generalRequestID(this));
}

void ClockView::dataWarehouseCallback(const PBResponse& response)
{
    if (response.responsecode() != 0
        || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this))
        return;
    const auto payload = qv::QVAnyPacking::unpackAs<MemberHoldTransferTipsResponse>(response.payload());
    if (!payload)
        return;
    QVPreferenceManager::setPreferenceValue(m_tipsTime, kCheckedDateKey);
    m_firStart = false;
    QList<QVTransferTip> tips;
    for (const TransferTip& t : payload->tip())
        tips << QVTransferTip{QString::fromStdString(t.sharecode()), QString::fromStdString(t.sharename()),
                              QString::fromStdString(t.holdtype()), QString::fromStdString(t.datatype()),
                              QString::fromStdString(t.tradedate())};
    if (!tips.isEmpty())
        reqDataWarehouseCallBack(tips);
}

void ClockView::reqDataWarehouseCallBack(const QList<QVTransferTip>& tips)
{
    if (!m_wareHouseWC) {
        m_wareHouseWC = new QVDataWarehouseWC(window());
        m_wareHouseWC->setServices(m_services);
    }
    m_wareHouseWC->setWindowTitle(QVLocalizedString("持仓提示"));
    // One prompt at a time: after the ones already on screen (the real-time quote offer).
    QVPromptQueue::shared().present(m_wareHouseWC, [wc = QPointer<QVDataWarehouseWC>(m_wareHouseWC), tips] {
        if (wc)
            wc->showWithTips(tips);
    });
}

void ClockView::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The menu opens above the bar.
    m_menu->popup(m_clockTxt->mapToGlobal(QPoint(-10, -90)));
}

void ClockView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_underline->show();
}

void ClockView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_underline->hide();
}

void ClockView::resizeEvent(QResizeEvent*)
{
    m_clockTxt->setGeometry(0, height() / 2 - 9 + 1, width(), 18);
    m_underline->setGeometry(0, height() - 4 - 1, width(), 1);
}

QVDataWarehouseWC* ClockView::wareHouseWC() const
{
    return m_wareHouseWC;
}
