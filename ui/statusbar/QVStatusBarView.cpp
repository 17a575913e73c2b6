/*
 * Draws the bar at the bottom of the main window and keeps its market states, clock, connection
 * tip and marquee up to date. refreshEvent is the periodic step: it picks the list to show and,
 * with a login, asks for quotes and market states; the answers come back through
 * QVSocketNotifyCenter. Quote answers and pushes find their stock in m_marqueeMap, which shares
 * its models with the two marquee lists, so a change to a model shows at the next reload of the
 * view. The lists must therefore be rebuilt by reloadMarqueeData before
 * configCurrentMarqueeDataArr picks one of them. Connection changes take a separate path through
 * serverNetworkLinks, which updates the tip, an open server menu and the warning window.
 */
#include "ui/statusbar/QVStatusBarView.h"
#include "ui/controls/QVShowUnfocused.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVReadableTextColor.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVMarqueeLists.h"
#include "data/push/QVMarketPushCommonTool.h"
#include "data/push/QVPushServices.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "data/session/UserModel.h"
#include "net/http/QVNetworking.h"
#include "net/nodes/SocketNodeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "ui/controls/QVToneMenuStyle.h"
#include "ui/connection/QVNetWarningWc.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/statusbar/ClockView.h"
#include "ui/statusbar/QVMarqueeView.h"
#include "ui/statusbar/QVStatusBarRules.h"
#include "core/theme/QVAppFont.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

namespace sb = qv::statusbar;

// Supplies the real socket, login, clock and reporting calls. The constructor takes one of these
// for each hook its caller left empty, so the code below can call a hook without testing it first.
QVStatusBarView::Hooks defaultStatusHooks()
{
    QVStatusBarView::Hooks h;
    h.send = [](int connection, quint32 type, const google::protobuf::Message& message, const QString& id) {
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Connection(connection), type, &message, id);
    };
    h.inited = [](int connection) {
        return QVSocketManager::shareSocketManager().isInited(QVSocketManager::Connection(connection));
    };
    h.connectedState = [] { return qv::SocketNodeManager::shared()._connectedState(); };
    h.hasLogin = [] { return UserModel::currentUser().hasLogin(); };
    h.clock = [] { return QDateTime::currentDateTimeUtc(); };
    h.localTime = [] { return QTime::currentTime(); };
    // Both callbacks are empty: the report is sent and its result is ignored, so a failed report
    // doesn't hold up the node switch.
    h.reportNodeSwitch = [](const QString& oldCode, const QString& newCode) {
        const QString host = QVClientConfig::shareClientConfig().debuger().actionReportUrl();
        QVNetworking::sharedRequest().getDataWithHost(
            host, QStringLiteral("/user/action/add"),
            QJsonObject{{QStringLiteral("eventName"), QStringLiteral("connPointSwitch")},
                        {QStringLiteral("attr"), QJsonObject{{QStringLiteral("oldConnP"), oldCode},
                                                             {QStringLiteral("newConnP"), newCode}}}},
            [](const QJsonValue&) {}, [](const qv::HttpError&) {});
    };
    return h;
}

// The dashes stand in until the first market state answer; layoutBar measures the text, so the
// label already takes up a sensible width before then.
QLabel* marketLabel(QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("----"), parent);
    QFont f = l->font();
    qv::setFontPixels(f, 11);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QLabel* flagView(const QString& image, QWidget* parent)
{
    auto* v = new QLabel(parent);
    v->setFixedSize(25, 25);
    v->setAlignment(Qt::AlignCenter);
    v->setPixmap(qv::commonImage(image));
    return v;
}

// Turns a state code into display text. A code that is not a whole number, such as the "----" used
// for a missing one, gives an empty text, and so does an absent description service.
QString tradeStatusText(const QString& code)
{
    bool ok = false;
    const int value = code.toInt(&ok);
    if (!ok)
        return QString();
    const auto services = qv::SecurityServices::current();
    return services->stockTradeStatusDesc ? services->stockTradeStatusDesc(value) : QString();
}

bool canReadAShare()
{
    return UserModel::currentUser().marketPermission().ASharePermission;
}

// Read as kCarouselTitles[tag - 1] for tags 1 to 4. The tag is also what menuItemClick stores as
// the show type, so the order here has to follow the show-type values.
const char* const kCarouselTitles[] = {"港沪深", "美股市场", "定时切换", "自动轮播"};

} // namespace

QVStatusBarView::QVStatusBarView(QWidget* parent) : QVStatusBarView(parent, Hooks{}) {}

// Fills in the hooks before anything else, because setUpUI already sends requests and reads the
// connection state through them. Each hook is chosen on its own, so a caller can replace just the
// clock, say, and keep the rest.
QVStatusBarView::QVStatusBarView(QWidget* parent, Hooks hooks) : QWidget(parent)
{
    const Hooks defaults = defaultStatusHooks();
    m_hooks.send = hooks.send ? std::move(hooks.send) : defaults.send;
    m_hooks.inited = hooks.inited ? std::move(hooks.inited) : defaults.inited;
    m_hooks.connectedState = hooks.connectedState ? std::move(hooks.connectedState) : defaults.connectedState;
    m_hooks.hasLogin = hooks.hasLogin ? std::move(hooks.hasLogin) : defaults.hasLogin;
    m_hooks.clock = hooks.clock ? std::move(hooks.clock) : defaults.clock;
    m_hooks.localTime = hooks.localTime ? std::move(hooks.localTime) : defaults.localTime;
    m_hooks.reportNodeSwitch = hooks.reportNodeSwitch ? std::move(hooks.reportNodeSwitch) : defaults.reportNodeSwitch;
    // Both delay models get the same clock that now() reads. Elapsed times are worked out as now()
    // minus a model's date, so two different clocks would make the waits meaningless.
    m_delayModel.setClock(m_hooks.clock);
    m_marqueeDelayModel.setClock(m_hooks.clock);
    // A restart begins the 1.2 seconds again, and delayOpenConnectStateWin stops the timer, so a
    // short recovery followed by another drop leaves the warning window open.
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(1200);
    connect(&m_closeTimer, &QTimer::timeout, this, &QVStatusBarView::closeConnectStateWin);

    setObjectName(QStringLiteral("QVStatusBarView"));
    setFixedHeight(kHeight);
    setUpUI();
    // The local network flag follows the reachability watcher.
    QVNotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(KLocalNetworkChangeNotification),
                                                      [this](const QVNotification& n) {
                                                          localNetworkChangeHandle(
                                                              n.userInfo.value(QString::fromLatin1(QVSocketNotificationObjectKey), -1).toInt());
                                                      });
    if (m_hooks.hasLogin()) {
        stockMarketOpenedInfo();
        refreshEvent();
    }
    popBtnMenu();
    qv::followTheme(this, [this] { recolour(); });
}

// The observers and the push manager hold this bar, by captured pointer or as delegate, so they
// are let go before the members disappear.
QVStatusBarView::~QVStatusBarView()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 45));
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 74));
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QString::fromLatin1(QVHqPbPushSocketInitedNotifyName));
    QVNotificationCenter::defaultCenter().removeObserver(this);
    if (m_pushManager)
        m_pushManager->cancelCurrentSubscribe();
    // The warning window was created with the main window as its parent, not the bar, so Qt's
    // child clean-up for the bar would leave it behind. Deleting a null pointer does nothing,
    // which covers a window that was never made.
    delete m_ipStateWc.data();
}

// The clock view is handed its own set of the hooks and has to be told of each change. The
// marquee's click handler reads m_services when the click happens and needs no update.
void QVStatusBarView::setServices(QVStatusBarServices services)
{
    m_services = std::move(services);
    if (m_clockView)
        m_clockView->setServices(m_services);
}

QDateTime QVStatusBarView::now() const
{
    return m_hooks.clock();
}

void QVStatusBarView::send(int connection, quint32 type, const google::protobuf::Message& message, const QString& id)
{
    m_hooks.send(connection, type, message, id);
}

// ---------------------------------------------------------------------------------------- set-up

void QVStatusBarView::setUpUI()
{
    // Registers for the notifications, then builds the parts in a fixed order: labels and clock,
    // connection tip, marquee, colours. layoutBar already runs while the tip is made, so the
    // labels and the clock must exist by then; the carousel button and marquee don't yet, which is
    // why layoutBar tests them for null.
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    centre.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
        hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toInt());
    });
    centre.addObserver(this, qv::SocketNodeManager::kPingServersFinished,
                       [this](const QVNotification&) { _updateNodesMenuDataSources(); });
    // The edited rows travel in the notification under "object" and are applied by
    // settingWcDidChangedDatasource.
    centre.addObserver(this, QVMarqueeLists::kSettingChangedNotification, [this](const QVNotification& n) {
        settingWcDidChangedDatasource(n.userInfo.value(QStringLiteral("object")));
    });
    centre.addObserver(this, QVMarqueeLists::kMarqueeTypeChangedNotification,
                       [this](const QVNotification& n) { marqueeTypeDidChanged(n.object()); });
    centre.addObserver(this, QVMarketPermission::kAStockPermissionNotification,
                       [this](const QVNotification&) { stockWhiteListQueryNotification(); });
    centre.addObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification),
                       [this](const QVNotification&) { renewPushSubscription(); });
    // Once the push connection is ready, the whole subscription is sent through it again.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification&) { renewPushSubscription(); },
        QString::fromLatin1(QVHqPbPushSocketInitedNotifyName));

    initStockIconFrame();
    // The network counts as up until the reachability watcher reports otherwise. This has to be
    // set before serverNetworkLinks, which reads it to choose the tip.
    m_localNetConnected = true;
    serverNetworkLinks();
    setupMarqueeView();
    recolour();
}

void QVStatusBarView::initStockIconFrame()
{
    m_usLabel = marketLabel(this);
    m_usLabel->setObjectName(QStringLiteral("USLabel"));
    m_shLabel = marketLabel(this);
    m_shLabel->setObjectName(QStringLiteral("SHlabel"));
    m_hkLabel = marketLabel(this);
    m_hkLabel->setObjectName(QStringLiteral("HKlabel"));
    m_usIcon = flagView(QStringLiteral("QVCommon_USA"), this);
    m_hsIcon = flagView(QStringLiteral("QVCommon_chinaIcon"), this);
    m_hkIcon = flagView(QStringLiteral("QVCommon_hkIcon"), this);
    m_clockView = new ClockView(this);
    m_clockView->resize(185, 25);
    m_clockImage = new QLabel(this);
    m_clockImage->setFixedSize(20, 20);
    m_clockImage->setAlignment(Qt::AlignCenter);
    // The A-share label and flag are created in either case and only hidden without the
    // permission, so stockWhiteListQueryNotification can show them later without building
    // anything.
    const bool aShare = canReadAShare();
    m_shLabel->setVisible(aShare);
    m_hsIcon->setVisible(aShare);
    stockMarketOpenedInfo();
}

// Sets again what was coloured or drawn for a skin: label colours, clock picture and carousel
// icon. The bar's background needs only the update(), because paintEvent looks its colours up on
// each paint.
void QVStatusBarView::recolour()
{
    const QColor text = qv::skinColor(QStringLiteral("kTheme_t_main"));
    for (QLabel* l : {m_usLabel, m_shLabel, m_hkLabel})
        l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(text.name()));
    m_clockImage->setPixmap(qv::skinImage(QStringLiteral("QVCommon_clockIcon")).scaled(
        20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (m_carouselButton)
        m_carouselButton->setIcon(QIcon(qv::skinImage(QStringLiteral("QVStock_config"))));
    update();
}

// Places everything from the right edge leftwards, each part starting from the x of the one
// before, so the order of the calls matters. In a bar 1000 wide with a US label of 40, the label
// spans 925 to 965 and its flag, ending 6 further left, spans 894 to 919; the A-share label then
// ends at 886.
void QVStatusBarView::layoutBar()
{
    const int w = width();
    const int cy = height() / 2;
    // Takes the right edge rather than the left and centres the widget vertically on the bar.
    auto place = [cy](QWidget* v, int right, int width, int height) {
        v->setGeometry(right - width, cy - height / 2, width, height);
    };
    // Four extra pixels keep the last letter from being cut off, and the minimum of 1 keeps the
    // geometry valid.
    auto labelWidth = [](QLabel* l) { return qMax(1, l->fontMetrics().horizontalAdvance(l->text()) + 4); };
    place(m_usLabel, w - 35, labelWidth(m_usLabel), 18);
    place(m_usIcon, m_usLabel->x() - 6, 25, 25);
    place(m_shLabel, m_usIcon->x() - 8, labelWidth(m_shLabel), 18);
    place(m_hsIcon, m_shLabel->x() - 6, 25, 25);
    // Without A-share permission the Hong Kong pair moves right into the free space, ending 8
    // before the US flag. isVisibleTo is used because isVisible is false for every child while the
    // bar itself is not on screen, which would misplace the pair during set-up.
    const int hkRight = (m_hsIcon->isVisibleTo(this) ? m_hsIcon->x() : m_usIcon->x()) - 8;
    place(m_hkLabel, hkRight, labelWidth(m_hkLabel), 18);
    place(m_hkIcon, m_hkLabel->x() - 6, 25, 25);
    // 115 points, or what the widest time text needs in the interface font.
    QFont clockFont;
    qv::setFontPixels(clockFont, 12);
    const int clockWidth = qMax(115, QFontMetrics(clockFont).horizontalAdvance(QStringLiteral("US 00/00 00:00:00")) + 6);
    place(m_clockView, m_hkIcon->x(), clockWidth, 25);
    place(m_clockImage, m_clockView->x(), 20, 20);
    // Sits in the 35 pixels left free to the right of the US label, from w - 28 to w - 8.
    if (m_tipsButton)
        place(m_tipsButton, w - 8, 20, 30);
    if (m_carouselButton)
        m_carouselButton->setGeometry(59, cy - 7, 15, 15);
    if (m_marqueeView) {
        // The marquee starts at 82, just after the carousel button, and ends where the 20-pixel
        // clock picture begins. In a narrow bar that difference can go below zero, so the width is
        // held at 0.
        const int left = 59 + 15 + 8;
        m_marqueeView->setGeometry(left, 0, qMax(0, m_clockView->x() - 20 - left), height());
    }
}

void QVStatusBarView::resizeEvent(QResizeEvent*)
{
    layoutBar();
}

void QVStatusBarView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_bottom_bar")));
    p.fillRect(QRect(0, 0, width(), 1), qv::skinColor(QStringLiteral("kTheme_f_main")));
}

// ------------------------------------------------------------------------ states and entitlements

void QVStatusBarView::refreshEvent()
{
    // Refills missing lists, chooses what the marquee shows, then asks the server. Besides the
    // regular tick, the constructor and both show-type changes call it.
    if (m_khsArray.isEmpty() || m_usArray.isEmpty()) {
        // An empty list (nothing ticked) is rebuilt on every tick; the pushes are renewed only when
        // that changed the lists, not cancelled and asked again every 3 seconds.
        const QStringList before = QStringList(m_marqueeMap.keys());
        reloadMarqueeData(false);
        // Only the security codes are compared: new values in a model that is already listed need
        // no new subscription.
        if (QStringList(m_marqueeMap.keys()) != before)
            renewPushSubscription();
    }
    // When the chosen list is empty, the Hong Kong and mainland list steps in, and the US list if
    // that is empty as well. The carousel and by-time modes below then set their own choice.
    if (m_marqueeArr.isEmpty())
        m_marqueeArr = !m_khsArray.isEmpty() ? m_khsArray : m_usArray;
    if (m_showType == QVMarqueeLists::ShowCarousel) {
        // The tag flips on each call. Going from 0 to 1 selects the US list; going back to 0
        // selects the Hong Kong and mainland list, unless that one is empty.
        m_autoCarouselTag = m_autoCarouselTag == 0 ? 1 : 0;
        m_marqueeArr = getAutoSwitchMarqueeData();
    } else if (m_showType == QVMarqueeLists::ShowByTime) {
        // Worked out anew each time, so the marquee changes over by itself when the clock crosses
        // the edge of the configured time window.
        m_marqueeArr = getCurrentTimeMarqueeData();
    }
    if (m_hooks.hasLogin()) {
        refreshMarqueeDetailData();
        stockMarketOpenedInfo();
    }
}

// Asks for the trading state of the markets. The same answer also brings the quote permissions, so
// the request id is noted together with the present hkLevelTold value for stockMarketOpenCallback
// to compare.
void QVStatusBarView::stockMarketOpenedInfo()
{
    const QString id = CommonTools::generalRequestID(this);
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, HqPublicQueryTradeStatusRequestMsgType);
    // This runs on every tick, so the observer is added only if it is not there yet; a second one
    // would handle each answer twice.
    if (!centre.isRegistered(this, name))
        centre.addObserver(
            this,
            [this](const QVNotification& n) {
                if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                    stockMarketOpenCallback(*r);
            },
            name);
    HqPublicQueryTradeStatusRequest request;
    request.set_apiversion("1");
    // Asked every 3 s and answered at once: a few kept cover the answers on their way.
    constexpr qsizetype kAskedKept = 8;
    m_tradeStatusAsked.append({id, UserModel::currentUser().marketPermission().hkLevelTold()});
    // The oldest questions go first: adding a ninth drops the first. An answer whose question has
    // been dropped is treated as unknown in stockMarketOpenCallback.
    while (m_tradeStatusAsked.size() > kAskedKept)
        m_tradeStatusAsked.removeFirst();
    send(QVSocketManager::Hq, HqPublicQueryTradeStatusRequestMsgType, request, id);
}

// Shows the three market states and passes the permissions on. Answers are announced by message
// type, not by request, so the request id has to show that this one belongs to the bar; failed and
// unreadable answers leave everything as it was.
void QVStatusBarView::stockMarketOpenCallback(const PBResponse& response)
{
    if (response.responsecode() != 0
        || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this))
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<HqPublicQuerySimpleResponse>(response.payload());
    if (!answer)
        return;
    auto code = [](const TradeStatusTypeVo& vo) {
        const QString c = QString::fromStdString(vo.code());
        return c.isEmpty() ? QStringLiteral("----") : c;
    };
    m_codeHK = code(answer->data().tradestatushk());
    m_codeSH = code(answer->data().tradestatusashare());
    m_codeUS = code(answer->data().tradestatusus());
    m_hkLabel->setText(tradeStatusText(m_codeHK));
    m_shLabel->setText(tradeStatusText(m_codeSH));
    m_usLabel->setText(tradeStatusText(m_codeUS));
    // The new texts have other widths, and every part to the left of the labels is placed from
    // them.
    layoutBar();

    QVMarketPermission::TradeStatusPerms perms;
    perms.hkPerm = QString::fromStdString(answer->hkperm());
    perms.usPerm = QString::fromStdString(answer->usperm());
    perms.hkFuturesPerm = QString::fromStdString(answer->hkfuturesperm());
    perms.usFuturesPerm = QString::fromStdString(answer->usfuturesperm());
    perms.sgpFuturesPerm = QString::fromStdString(answer->sgpfuturesperm());
    perms.usOptionPerm = QString::fromStdString(answer->usoptionperm());
    perms.depthBookPerms = QString::fromStdString(answer->depthbookperms());
    perms.usIndexPerm = QString::fromStdString(answer->usindexperm());
    perms.usOverNightPerm = QString::fromStdString(answer->usovernightperm());
    // The answer's level was read on the server when it was asked: a level told since stands
    // (so does the held one when the question is too old to be known).
    const QString answeredId = QString::fromStdString(response.requestid());
    quint64 askedAt = 0;
    bool known = false;
    for (const auto& asked : std::as_const(m_tradeStatusAsked))
        if (asked.first == answeredId) {
            askedAt = asked.second;
            known = true;
        }
    QVMarketPermission& permission = UserModel::currentUser().marketPermission();
    // Example: the question was noted at 3 and a level told since has made the count 4, so 3 goes
    // along and marks the answer as older. For an unknown question the value is 4 + 1 = 5, which
    // can't match the present count either.
    permission.applyTradeStatusAnswer(perms, known ? askedAt : permission.hkLevelTold() + 1);
}

// Applies a change of the A-share permission to the menu, the label pair and the lists.
void QVStatusBarView::stockWhiteListQueryNotification()
{
    // popBtnMenu returns the held menu as long as there is one, so only deleting it first gets a
    // new one built.
    delete m_popBtnMenu.data();
    popBtnMenu();
    const bool aShare = canReadAShare();
    m_shLabel->setVisible(aShare);
    m_hsIcon->setVisible(aShare);
    layoutBar();
    // The lists are filtered by this permission in configKhsDataWithKhsStocks, so they are built
    // again as well.
    setupMarqueeData();
}

// ------------------------------------------------------------------------------------ connections

void QVStatusBarView::localNetworkChangeHandle(int status)
{
    // Status 0 means no network, 1 and 2 mean connected. Any other value, including the -1 used
    // when the notification carries none, leaves the flag as it was; the links are looked at again
    // in each case.
    if (status == 0)
        m_localNetConnected = false;
    else if (status == 1 || status == 2)
        m_localNetConnected = true;
    serverNetworkLinks();
}

void QVStatusBarView::serverNetworkLinks()
{
    // Chooses the tip from the local network and the three server connections. When linkTip has
    // nothing to say, the tip button stays as it is; the menu and the warning window are brought
    // up to date in either case.
    const std::optional<sb::LinkTip> tip = sb::linkTip(m_localNetConnected, m_hooks.inited(QVSocketManager::Hq),
                                                       m_hooks.inited(QVSocketManager::Pt),
                                                       m_hooks.inited(QVSocketManager::HqPush));
    if (tip)
        netWorkTipView(tip->image, tip->text);
    _updateNodeMenuState();
    _updateConnectStateWin();
}

QSizeF QVStatusBarView::tipSize() const
{
    return m_tipsButton ? m_tipsButton->tipViewSize() : QSizeF();
}

void QVStatusBarView::netWorkTipView(const QString& image, const QString& tip)
{
    // Shows an image with its tip. The text is measured twice in the 11-pixel font, once on a
    // single line for its width and once wrapped at 114 for its height, and sb::tipSize makes the
    // bubble size from both.
    const QString text = QVLocalizedString(tip);
    QFont f;
    qv::setFontPixels(f, 11);
    const QFontMetricsF fm(f);
    const double width = fm.boundingRect(QRectF(0, 0, 2000, 20), Qt::AlignLeft | Qt::TextSingleLine, text).width();
    const double height = fm.boundingRect(QRectF(0, 0, 114, 2000), Qt::AlignLeft | Qt::TextWordWrap, text).height();
    const sb::TipSize size = sb::tipSize(text.isEmpty() ? 0 : width, text.isEmpty() ? 0 : height);
    m_tipImage = image;
    // Compares the untranslated text, so the signal goes out once per real change and not on each
    // repeated connection check.
    const bool changed = m_tipText != tip;
    m_tipText = tip;
    if (changed)
        emit linkTipChanged(tip);
    // With the same picture and text the present button is kept and only its bubble size is set,
    // which avoids replacing the widget on each check.
    if (m_tipsButton && m_tipsButton->property("imageName").toString() == image && m_tipsButton->text() == text) {
        m_tipsButton->setTipViewSize(QSizeF(size.width, size.height));
        return;
    }
    delete m_tipsButton;
    m_tipsButton = new QVTipsButton(QRect(0, 0, 20, 30), image, text, QSizeF(size.width, size.height), this);
    m_tipsButton->setObjectName(QStringLiteral("tipsButton"));
    m_tipsButton->setProperty("imageName", image);
    m_tipsButton->setPlayTipsInTop(true);
    m_tipsButton->setNeedChangeToHand(true);
    m_tipsButton->setClickBlock([this](QVTipsButton*) { _showIpNodesListMenu(); });
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    // It is made at (0, 0), so layoutBar then puts it in its place.
    m_tipsButton->show();
    layoutBar();
}

// Fetches the node list and checks the connection, at most once in 10 seconds. After a call that
// went through at second 0, one at second 4 returns false and does nothing; one at second 10 goes
// through. Opening the menu and clicking its state item share this one date.
bool QVStatusBarView::_fetchIPListAndCheckedReconnect()
{
    const QDateTime t = now();
    if (m_userReconnectDate && m_userReconnectDate->msecsTo(t) < 10000)
        return false;
    m_userReconnectDate = t;
    qv::SocketNodeManager::shared()._refetchIpListAndCheckedReconnect();
    return true;
}

// Creates the server menu on first use and keeps it; later calls return the same object, so its
// entries can be replaced while it is on screen.
QMenu* QVStatusBarView::ipNodeListMenu()
{
    if (!m_ipNodeListMenu) {
        m_ipNodeListMenu = new QMenu(this);
        m_ipNodeListMenu->setObjectName(QStringLiteral("ipNodeListMenu"));
        QVToneMenuStyle::install(m_ipNodeListMenu);
        // The two update methods return early while this flag is false. A closed menu needs no
        // upkeep, since _showIpNodesListMenu rebuilds it before each popup.
        connect(m_ipNodeListMenu, &QMenu::aboutToShow, this, [this] { m_ipMenuOpen = true; });
        connect(m_ipNodeListMenu, &QMenu::aboutToHide, this, [this] { m_ipMenuOpen = false; });
    }
    return m_ipNodeListMenu;
}

void QVStatusBarView::_showIpNodesListMenu()
{
    // The return value is not needed: the menu opens with the nodes known now, whether or not a
    // new fetch was allowed. With no nodes at all it does not open.
    _fetchIPListAndCheckedReconnect();
    if (!_resetUpIpNodesListMenu())
        return;
    QMenu* menu = ipNodeListMenu();
    const QWidget* main = window();
    // QRect::right() and bottom() are one less than the true edge, hence the + 1. For a frame of
    // 1000 by 700 at the origin and a menu of 200 by 300, the menu lands at x = 798 and y = 375.
    // Its size must be read after the entries are built.
    const QRect frame = main->frameGeometry();
    const QSize size = menu->sizeHint();
    // The menu opens upward, ending 25 points above the window's bottom and 2 from its right.
    menu->popup(QPoint(frame.right() + 1 - size.width() - 2, frame.bottom() + 1 - 25 - size.height()));
}

void QVStatusBarView::styleConnectStateItem(QAction* item)
{
    // After a full-width comma the text is a link: "已断线，" then "点击重连" in blue.
    const QString text = QVLocalizedString(sb::connectStateText(m_hooks.connectedState()));
    item->setText(text);
    // For "已断线，点击重连" the comma is at index 3, so the blue starts at 4. Without a comma it would
    // start at the end of the text, which colours nothing.
    const qsizetype comma = text.indexOf(u'，');
    QVToneMenuStyle::setTone(item, comma < 0 ? text.size() : comma + 1, QColor(0x00, 0x8C, 0xFF));
}

// The tag stored here is how _updateNodeMenuState recognises the state entry at the top. The menu
// is the parent, so menu->clear() deletes the entry along with the others.
QAction* QVStatusBarView::makeConnectStateItem()
{
    auto* item = new QAction(ipNodeListMenu());
    item->setData(sb::kConnectStateTag);
    styleConnectStateItem(item);
    connect(item, &QAction::triggered, this, [this] { _ipMenuClick(sb::kConnectStateTag); });
    return item;
}

bool QVStatusBarView::_resetUpIpNodesListMenu()
{
    qv::SocketNodeManager& nodes = qv::SocketNodeManager::shared();
    const QList<QVServerIPNode> list = nodes.qvIpList();
    // Leaves before the menu is touched, so an open menu keeps its entries if the list is empty at
    // that moment.
    if (list.isEmpty())
        return false;
    QMenu* menu = ipNodeListMenu();
    menu->clear();
    if (m_hooks.connectedState() != 0) {
        menu->addAction(makeConnectStateItem());
        menu->addSeparator();
    }
    const std::optional<QVServerIPNode> chosen = nodes.userSelectedIpNode();
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    // Entry 0 is the automatic choice and entry k stands for list[k - 1]; with 3 nodes k runs from
    // 0 to 3. _ipMenuClick turns the number back into an index in the same way.
    for (int k = 0; k <= list.size(); ++k) {
        QString title;
        QColor grade;
        bool checked = false;
        if (k == 0) {
            title = QVLocalizedString("自动选择服务器 (推荐)");
            checked = !chosen;
        } else {
            const QVServerIPNode& node = list[k - 1];
            const sb::NodeGrade g = sb::nodeGrade(node);
            title = node.name + QVLocalizedString(g.text);
            // "(良)" in the skin's accent, in a shade that reads on the menu.
            if (!g.text.isEmpty())
                grade = g.accent ? qv::readableShade(QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_sysMaintain")),
                                                 menu->palette().color(QPalette::Window))
                             : g.color;
            // With automatic choice no node is ticked, so a full stop at the end marks the one
            // that is connected. It comes after the grade and therefore takes the grade's colour.
            if (!chosen && sb::isConnectedNode(node, sockets.hqIpObj().ipNodeCode, sockets.hqPushIpObj().ipNodeCode,
                                               sockets.ptIpObj().ipNodeCode))
                title += u'.';
            checked = chosen && chosen->isEqualToNode(node);
        }
        QAction* item = menu->addAction(title);
        item->setData(k);
        item->setCheckable(true);
        item->setChecked(checked);
        item->setEnabled(true);
        // The grade, from its "(" on, in the grade's colour. The automatic item's "(推荐)" and a
        // node without a grade are in the menu's own text colour, which reads in either skin.
        const qsizetype paren = grade.isValid() ? title.indexOf(u'(') : -1;
        QVToneMenuStyle::setTone(item, paren < 0 ? title.size() : paren, grade);
        // Only the number is captured, not the node: the list can be replaced while the menu is
        // open, and _ipMenuClick reads it again and checks the range.
        connect(item, &QAction::triggered, this, [this, k] { _ipMenuClick(k); });
        if (k == 0)
            menu->addSeparator();
    }
    return true;
}

// Adjusts just the state entry of an open menu, without rebuilding the node entries. The four
// cases are: still disconnected (new text), connected again (remove), newly disconnected (insert),
// and connected all along (nothing to do).
void QVStatusBarView::_updateNodeMenuState()
{
    if (!m_ipNodeListMenu || !m_ipMenuOpen)
        return;
    QMenu* menu = m_ipNodeListMenu;
    const QList<QAction*> actions = menu->actions();
    const bool hasState = !actions.isEmpty() && actions.first()->data().toInt() == sb::kConnectStateTag;
    const int state = m_hooks.connectedState();
    if (hasState && state != 0) {
        styleConnectStateItem(actions.first());
    } else if (hasState) {
        // The state entry and its separator were added as a pair, so they are removed as a pair.
        if (actions.size() >= 2) {
            menu->removeAction(actions[0]);
            menu->removeAction(actions[1]);
        }
    } else if (state != 0) {
        // Both new entries are inserted before the same old first entry, which gives state,
        // separator, nodes. With an empty menu first is null, and insertAction then appends.
        QAction* first = actions.isEmpty() ? nullptr : actions.first();
        QAction* item = makeConnectStateItem();
        menu->insertAction(first, item);
        QAction* separator = new QAction(menu);
        separator->setSeparator(true);
        menu->insertAction(first, separator);
    }
    menu->update();
}

// Called when the node pings are finished, so that new grades appear in a menu the user is already
// looking at.
void QVStatusBarView::_updateNodesMenuDataSources()
{
    if (!m_ipNodeListMenu || !m_ipMenuOpen)
        return;
    if (_resetUpIpNodesListMenu()) {
        qCInfo(lcUi).noquote() << QStringLiteral("刷新ip列表menu。。。");
        _updateNodeMenuState();
    }
}

// Carries out a click in the server menu. The tag is the connection state tag, 0 for automatic
// choice, or a node's position plus 1.
void QVStatusBarView::_ipMenuClick(int tag)
{
    qv::SocketNodeManager& nodes = qv::SocketNodeManager::shared();
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    if (tag == sb::kConnectStateTag) {
        // Only state 2 offers a reconnect; in the other states the entry is just information.
        if (m_hooks.connectedState() == 2)
            _fetchIPListAndCheckedReconnect();
        return;
    }
    if (tag == 0) {
        nodes.setUserSelectedIpNode(std::nullopt);
        // Automatic choice goes back to the first node. If that one is current already, the
        // connection is left alone and only the user's selection is cleared.
        if (nodes.currentIpNodeIdx() != 0) {
            nodes.setCurrentIpNodeIdx(0);
            sockets.cutOffSocket();
            sockets.buildSocketConnect();
        }
        return;
    }
    const QList<QVServerIPNode> list = nodes.qvIpList();
    const int index = tag - 1;
    if (index < 0 || index >= list.size())
        return;
    const QVServerIPNode& node = list[index];
    // The node is already current, so the choice is recorded without dropping a working
    // connection.
    if (nodes.currentIpNodeIdx() == index) {
        nodes.setUserSelectedIpNode(node);
        return;
    }
    if (nodes.userSelectedIpNode() && nodes.userSelectedIpNode()->isEqualToNode(node))
        return;
    // The old index is read and checked before it is overwritten below. It may lie outside the
    // present list, and then there is no old code to report.
    const qint64 old = nodes.currentIpNodeIdx();
    if (old >= 0 && old < list.size() && m_hooks.reportNodeSwitch)
        m_hooks.reportNodeSwitch(list[int(old)].code, node.code);
    nodes.setUserSelectedIpNode(node);
    nodes.setCurrentIpNodeIdx(index);
    // Selection and index are stored before the sockets are cut and built again, so whatever reads
    // them during the rebuild finds the new node.
    sockets.cutOffSocket();
    sockets.buildSocketConnect();
}

QVNetWarningWc* QVStatusBarView::ipStateWc()
{
    if (!m_ipStateWc)
        m_ipStateWc = new QVNetWarningWc(window());
    return m_ipStateWc;
}

// Refreshes the warning window, then schedules its opening or closing. Neither happens at once in
// every case: opening is held to one in 30 seconds and closing waits 1.2 seconds, so a flickering
// connection doesn't make the window flash.
void QVStatusBarView::_updateConnectStateWin()
{
    updateConnectStateWinFrame();
    ipStateWc()->updateConnectedState();
    if (m_hooks.connectedState() != 0)
        delayOpenConnectStateWin();
    else
        delayCloseConnectStateWin();
}

void QVStatusBarView::updateConnectStateWinFrame()
{
    if (!m_ipStateWc)
        return;
    // For a window whose right edge is at 1000 and a warning 200 wide, x = 999 + 1 - 200 - 182 =
    // 618. Vertically 5 points stay free between the warning and the bar.
    const QRect frame = window()->frameGeometry();
    // Just above the bar, 182 points in from the window's right edge.
    m_ipStateWc->move(frame.right() + 1 - m_ipStateWc->width() - 182, frame.bottom() + 1 - height() - 5 - m_ipStateWc->height());
}

void QVStatusBarView::delayOpenConnectStateWin()
{
    const qint64 elapsed = m_delayModel.date().msecsTo(now());
    // A close still waiting from a short recovery is called off, as the connection is down again.
    m_closeTimer.stop();
    // The date is that of the last opening: an attempt that could not open (the main window not
    // shown yet, at start-up) does not hold back the next one for 30 seconds.
    if (elapsed < 30000) {
        m_delayModel.setBackBlock([this](const std::shared_ptr<void>&) {
            if (!openConnectStateWin())
                m_delayModel.setDate(DelayTimeModel::distantPast());
        });
        // A wait already running is not started again, otherwise repeated connection checks would
        // keep pushing the opening back. If the last opening was 12 seconds ago, the wait is
        // (30000 - 12000) / 1000 = 18 seconds.
        if (!m_delayModel.isDelaying())
            m_delayModel.beginDelayAction(double(30000 - elapsed) / 1000.0);
    } else {
        m_delayModel.cancelDelayAction();
        if (openConnectStateWin())
            m_delayModel.setDate(now());
    }
}

bool QVStatusBarView::openConnectStateWin()
{
    // The state is asked again here because up to 30 seconds may have passed since the opening was
    // planned, and the connection can be back by now. The result tells the caller whether the
    // window was opened by this very call.
    if (!window()->isVisible() || !m_ipStateWc || m_ipStateWc->isVisible() || m_hooks.connectedState() == 0)
        return false;
    ++m_stateWinOpens;
    // It opens by itself when a service drops: the keyboard stays where the user is typing.
    qv::showUnfocused(m_ipStateWc);
    return true;
}

// Drops a planned opening as well, so a warning for a drop that is already over doesn't turn up
// later.
void QVStatusBarView::delayCloseConnectStateWin()
{
    m_delayModel.cancelDelayAction();
    m_closeTimer.start();
}

void QVStatusBarView::closeConnectStateWin()
{
    if (m_ipStateWc && m_ipStateWc->isVisible())
        m_ipStateWc->close();
}

// ---------------------------------------------------------------------------------------- marquee

void QVStatusBarView::setupMarqueeView()
{
    m_carouselButton = new QPushButton(this);
    m_carouselButton->setObjectName(QStringLiteral("carouselButton"));
    m_carouselButton->setFlat(true);
    // Without focus, a click on the button doesn't take the keyboard away from the field the user
    // is typing in.
    m_carouselButton->setFocusPolicy(Qt::NoFocus);
    m_carouselButton->setIconSize(QSize(15, 15));
    m_carouselButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    m_carouselButton->setCursor(Qt::PointingHandCursor);
    connect(m_carouselButton, &QPushButton::clicked, this, [this] {
        QMenu* menu = popBtnMenu();
        // The menu opens upwards: its top is put one menu height above the button's top, since the
        // bar lies at the bottom of the window.
        menu->popup(mapToGlobal(m_carouselButton->geometry().topLeft() - QPoint(0, menu->sizeHint().height())));
    });
    // Has to come before setupMarqueeData, which chooses the list by this value.
    m_showType = QVMarqueeLists::showType();
    setupMarqueeData();
    // Either list can be shown later, so the view is made for the longer one: with 5 and 8 stocks,
    // for 8. This is why the lists are filled before the view exists.
    m_marqueeView = QVMarqueeView::marqueeViewWithMaxStocksCount(int(qMax(m_khsArray.size(), m_usArray.size())), this);
    m_marqueeView->didClickStock = [this](const StockPtr& stock) {
        if (stock && m_services.openStock)
            m_services.openStock(*stock);
    };
    // setupMarqueeData ran while there was no view, so the chosen list is handed over here.
    m_marqueeView->reloadDataWithStocks(m_marqueeArr);
    layoutBar();
}

// Builds the menu on first use and returns the same one afterwards. Tags 1 to 4 are the show types
// and can be ticked; tag 5 is the settings entry, set apart by a separator and never ticked.
QMenu* QVStatusBarView::popBtnMenu()
{
    if (m_popBtnMenu)
        return m_popBtnMenu;
    m_popBtnMenu = new QMenu(this);
    m_popBtnMenu->setObjectName(QStringLiteral("popBtnMenu"));
    connect(m_popBtnMenu, &QMenu::aboutToShow, this, [this] { m_ipMenuOpen = true; });
    connect(m_popBtnMenu, &QMenu::aboutToHide, this, [this] { m_ipMenuOpen = false; });
    for (int tag = 1; tag <= 5; ++tag) {
        if (tag == 5)
            m_popBtnMenu->addSeparator();
        QAction* a = m_popBtnMenu->addAction(QVLocalizedString(tag == 5 ? "港沪深设置" : kCarouselTitles[tag - 1]));
        a->setData(tag);
        a->setCheckable(tag != 5);
        a->setChecked(tag == m_showType);
        connect(a, &QAction::triggered, this, [this, tag] { menuItemClick(tag); });
    }
    return m_popBtnMenu;
}

void QVStatusBarView::menuItemClick(int tag)
{
    QMenu* menu = popBtnMenu();
    if (tag == QVMarqueeLists::ShowSettings) {
        // The settings window; the check mark and the show type stay.
        for (QAction* a : menu->actions())
            if (a->data().toInt() == QVMarqueeLists::ShowSettings)
                a->setChecked(false);
        if (m_services.showMarqueeSettings)
            m_services.showMarqueeSettings();
        return;
    }
    // Kept before m_showType is overwritten, because chooseShowType needs the old value as well as
    // the new one.
    const int previous = m_showType;
    // The entries are not an exclusive group, so Qt only toggles the clicked one. Setting all the
    // ticks here removes the old one, and puts the tick back when the current type is clicked
    // again.
    for (QAction* a : menu->actions())
        if (a->isCheckable())
            a->setChecked(a->data().toInt() == tag);
    m_showType = tag;
    // The bar names itself as the sender, and marqueeTypeDidChanged uses that to ignore the bar's
    // own change.
    QVMarqueeLists::chooseShowType(tag, previous, this);
    configCurrentMarqueeDataArr();
    refreshEvent();
}

// Follows a show type chosen elsewhere. A change made by this bar is skipped, as menuItemClick has
// already applied it.
void QVStatusBarView::marqueeTypeDidChanged(QObject* sender)
{
    if (sender == this)
        return;
    m_showType = QVMarqueeLists::showType();
    for (QAction* a : popBtnMenu()->actions())
        if (a->isCheckable())
            a->setChecked(a->data().toInt() == m_showType);
    reloadMarqueeData();
    configCurrentMarqueeDataArr();
    refreshEvent();
}

// Turns the settings rows into the Hong Kong and mainland list, in row order. A row is left out if
// its stock can't be found, if it is a future without the Hong Kong futures permission, if it is
// not selected, or if it is in market 1 without the A-share permission. Only the list is replaced;
// m_marqueeMap is rebuilt by reloadMarqueeData.
void QVStatusBarView::configKhsDataWithKhsStocks(const QList<QVKHSSettingModel>& rows)
{
    const QVMarketPermission& p = UserModel::currentUser().marketPermission();
    QList<StockPtr> kept;
    for (const QVKHSSettingModel& row : rows) {
        StockPtr model = QVDataCenter::shareInstance().getStockWithStockCode(row.code, row.dataType);
        if (!model)
            continue;
        // A name the model already has is kept; the row's name only fills a gap.
        if (model->name().isEmpty())
            model->setName(row.name);
        if (!p.hkFuturesPermission && CommonTools::isFuturesType(int(model->stockType())))
            continue;
        if (!row.select)
            continue;
        if (!p.ASharePermission && model->marketType() == 1)
            continue;
        kept << model;
    }
    m_khsArray = kept;
}

// Rebuilds both lists and the lookup by security code. The map holds the same model objects as the
// lists, and a code present in both ends up with the Hong Kong and mainland model, which is
// inserted last.
void QVStatusBarView::reloadMarqueeData(bool renewPushes)
{
    m_usArray = QVMarqueeLists::getUSModels();
    configKhsDataWithKhsStocks(QVMarqueeLists::getSelModels());
    m_marqueeMap.clear();
    for (const StockPtr& m : std::as_const(m_usArray))
        m_marqueeMap.insert(m->securityCode(), m);
    for (const StockPtr& m : std::as_const(m_khsArray))
        m_marqueeMap.insert(m->securityCode(), m);
    if (renewPushes)
        renewPushSubscription();
}

// Replaces the whole subscription: the old one is cancelled, then both lists are subscribed, not
// only the one on show. That way the hidden list already has current prices when the marquee
// switches to it.
void QVStatusBarView::renewPushSubscription()
{
    if (!m_pushManager) {
        m_pushManager = std::make_unique<QVMarketSubcribePushManager>();
        m_pushManager->setDelegate(this);
    }
    ++m_pushRenewals;
    m_pushManager->cancelCurrentSubscribe();
    QList<QVMarketSubcribePushManager::Item> items;
    for (const StockPtr& m : std::as_const(m_khsArray))
        items << m;
    for (const StockPtr& m : std::as_const(m_usArray))
        items << m;
    m_pushManager->subscribeStocksList(items);
}

void QVStatusBarView::setupMarqueeData()
{
    reloadMarqueeData();
    configCurrentMarqueeDataArr();
    // An empty choice needs nothing here: refreshMarqueeDetailData, called on the line before
    // through configCurrentMarqueeDataArr, has already emptied the view.
    if (!m_marqueeArr.isEmpty() && m_marqueeView)
        m_marqueeView->reloadDataWithStocks(m_marqueeArr);
}

void QVStatusBarView::settingWcDidChangedDatasource(const QVariant& rows)
{
    // The view's maximum must be raised before the longer list is loaded into it. With lists of 6
    // and 4 and 9 new rows, the longer count goes from 6 to 9 and the view is set to 9; a shorter
    // list leaves the maximum as it is.
    const int before = int(qMax(m_khsArray.size(), m_usArray.size()));
    configKhsDataWithKhsStocks(QVMarqueeLists::rowsFromObject(rows));
    const int after = int(qMax(m_khsArray.size(), m_usArray.size()));
    if (after > before && m_marqueeView)
        m_marqueeView->updateMaxCountWithCount(after);
    reloadMarqueeData();
    configCurrentMarqueeDataArr();
}

// The mask can carry several permissions at once. Only the Hong Kong futures bit changes what
// configKhsDataWithKhsStocks keeps, so the others cause no rebuild here.
void QVStatusBarView::hqPermissionSwitch(int mask)
{
    if (mask & QVMarketPermission::HkFutures)
        setupMarqueeData();
}

QList<QVStatusBarView::StockPtr> QVStatusBarView::getCurrentTimeMarqueeData() const
{
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    const QTime t = m_hooks.localTime();
    // Milliseconds are dropped so the comparison works in whole seconds: 16:00:00.400 counts as
    // 16:00:00 at the edge of the window.
    return sb::timeWindowShowsKHS(QTime(t.hour(), t.minute(), t.second()), config.hkStartDate(), config.hkEndDate())
               ? m_khsArray
               : m_usArray;
}

QList<QVStatusBarView::StockPtr> QVStatusBarView::getAutoSwitchMarqueeData() const
{
    // The list must have entries and the tag must be 0 for the Hong Kong and mainland list to be
    // shown; otherwise the US list is, even if that one is empty.
    return !m_khsArray.isEmpty() && m_autoCarouselTag == 0 ? m_khsArray : m_usArray;
}

// Points m_marqueeArr at the list for the show type and asks for its quotes. An unknown type
// leaves the present list in place.
void QVStatusBarView::configCurrentMarqueeDataArr()
{
    switch (m_showType) {
    case QVMarqueeLists::ShowKHS:
        m_marqueeArr = m_khsArray;
        break;
    case QVMarqueeLists::ShowUS:
        m_marqueeArr = m_usArray;
        break;
    case QVMarqueeLists::ShowByTime:
        m_marqueeArr = getCurrentTimeMarqueeData();
        break;
    case QVMarqueeLists::ShowCarousel:
        m_marqueeArr = m_khsArray;
        // The carousel starts again from its first list, whatever the tag was before.
        m_autoCarouselTag = 0;
        break;
    default:
        break;
    }
    refreshMarqueeDetailData();
}

void QVStatusBarView::refreshMarqueeDetailData()
{
    // There is nothing to ask for, but the view still has to drop the stocks it was showing.
    if (m_marqueeArr.isEmpty()) {
        if (m_marqueeView)
            m_marqueeView->reloadDataWithStocks(m_marqueeArr);
        return;
    }
    const auto push = qv::PushServices::current();
    // Written by hand: the server expects "securityCode" before "dataType" in every object.
    QStringList codes;
    m_lastRequestedCodes.clear();
    for (const StockPtr& m : std::as_const(m_marqueeArr)) {
        // A stock counts as live if it has a code and the refresh service accepts it or is absent.
        // One that isn't live is still asked for while it has no price, so it gets a first value
        // and is then left alone.
        const bool live = !m->securityCode().isEmpty() && (!push->supportAutoRefresh || push->supportAutoRefresh(*m));
        if (!live && !m->lastPrice().isEmpty())
            continue;
        auto quoted = [](const QString& text) {
            // Lets Qt do the JSON escaping: the text is wrapped in an array, such as ["A1"], and
            // cutting the first and last character leaves "A1" with its quotes.
            return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
        };
        // QJsonObject sorts its keys and would put dataType first. Passing both values in one arg
        // call also keeps a percent sign in the first from being taken for a placeholder.
        codes << QStringLiteral("{\"securityCode\":%1,\"dataType\":%2}").arg(quoted(m->securityCode()), quoted(m->dataType()));
        m_lastRequestedCodes << m->securityCode();
    }
    HqRealTimeQuerySimplesRequest request;
    request.set_securitycodes((u'[' + codes.join(u',') + u']').toStdString());
    request.set_lang(QVLocalizer::localeName(QVLocalizer::language()).toStdString());
    request.set_appver("1");
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, HqRealTimeQuerySimplesRequestMsgType);
    // Removed and added again on each request, so there is one observer at a time and an answer is
    // not handled twice.
    centre.removeObserver(this, name);
    centre.addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                pbDetailListCallBack(*r);
        },
        name);
    send(QVSocketManager::Hq, HqRealTimeQuerySimplesRequestMsgType, request, CommonTools::generalRequestID(this));
}

// Writes the quotes into the listed models, then reloads the view once for all of them. A stock
// that has left the lists since the request is no longer in m_marqueeMap and is skipped.
void QVStatusBarView::pbDetailListCallBack(const PBResponse& response)
{
    if (response.responsecode() != 0
        || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this))
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<HqQuerySimpleBySecurityCodesResponse>(response.payload());
    if (!answer)
        return;
    for (const SimpleBysecurityCodesVO& vo : answer->data()) {
        const QString code = QString::fromStdString(vo.securitycode());
        const StockPtr model = code.isEmpty() ? nullptr : m_marqueeMap.value(code);
        if (!model)
            continue;
        QVariantMap fields;
        const google::protobuf::Descriptor* d = vo.GetDescriptor();
        const google::protobuf::Reflection* r = vo.GetReflection();
        // Copies every single string field under its name in the message, so a new string field in
        // the message reaches the model without a change here. A field that was not set arrives as
        // an empty string.
        for (int i = 0; i < d->field_count(); ++i) {
            const google::protobuf::FieldDescriptor* f = d->field(i);
            if (f->type() == google::protobuf::FieldDescriptor::TYPE_STRING && !f->is_repeated())
                fields.insert(QString::fromStdString(std::string(f->name())), QString::fromStdString(r->GetString(vo, f)));
        }
        model->setValuesForKeysWithDictionary(fields);
    }
    if (m_marqueeView)
        m_marqueeView->reloadDataWithStocks(m_marqueeArr);
}

// Applies a pushed quote to its model. Stocks not in the lists are ignored, as are those the push
// service rejects; an absent supportHQPush counts as consent.
void QVStatusBarView::subcribePushCallbackWithNotify(const StatisticsNotify& notify)
{
    const StockPtr model = m_marqueeMap.value(QString::fromStdString(notify.stockcode()));
    const auto push = qv::PushServices::current();
    if (!model || (push->supportHQPush && !push->supportHQPush(*model)))
        return;
    QVMarketPushCommonTool::parsePushStockInfo(&notify, model.get());
    QVMarketTool::adjustModelDataWithModelPushShortData(*model, QVariant());
    _reloadLimitedMarqueeView();
}

// Takes the best bid or ask from an order book push. Deeper levels are dropped first, before the
// lookup, because the marquee's models take only the first level here.
void QVStatusBarView::subOneLvPushCallBack(const OrderBookNotify& notify)
{
    if (qv::textIntValue(QString::fromStdString(notify.pricelevel())) != 1)
        return;
    const StockPtr model = m_marqueeMap.value(QString::fromStdString(notify.stockcode()));
    const auto push = qv::PushServices::current();
    if (!model || (push->supportHQPush && !push->supportHQPush(*model)))
        return;
    const QString price = QString::fromStdString(notify.price());
    QString quantity = QString::fromStdString(notify.quantity());
    // In market 1 the quantity is rewritten as a whole number; an empty one stays empty, so the
    // test below still leaves the old volume alone.
    if (model->marketType() == 1 && !quantity.isEmpty())
        quantity = QString::number(qv::textLongLongValue(quantity));
    // Side "0" is the bid and anything else counts as the ask. An empty price or quantity keeps
    // the value already held, so a push with only one of them doesn't wipe the other.
    if (notify.side() == "0") {
        if (!price.isEmpty())
            model->setBidPrice(price);
        if (!quantity.isEmpty())
            model->setBidVol(quantity);
    } else {
        if (!price.isEmpty())
            model->setAskPrice(price);
        if (!quantity.isEmpty())
            model->setAskVol(quantity);
    }
    _reloadLimitedMarqueeView();
}

// Gathers a burst of pushes into one reload. The first push sets the date and plans a reload in
// 0.5 seconds; one that comes 0.2 seconds later asks for the remaining 0.3, so the moment of the
// reload stays the same and steady traffic can't put it off.
void QVStatusBarView::_reloadLimitedMarqueeView()
{
    if (!m_marqueeDelayModel.isDelaying())
        m_marqueeDelayModel.setDate(now());
    const double elapsed = double(m_marqueeDelayModel.date().msecsTo(now())) / 1000.0;
    if (elapsed < 0.5) {
        // The list is read when the block runs, not when it is planned, so a switch of lists
        // during the wait is taken into account.
        m_marqueeDelayModel.setBackBlock([this](const std::shared_ptr<void>&) {
            if (m_marqueeView)
                m_marqueeView->reloadDataWithStocks(m_marqueeArr);
        });
        m_marqueeDelayModel.beginDelayAction(0.5 - elapsed);
    } else {
        // Reached when a wait is still marked as running although its half second is over: the
        // view is reloaded at once and the next half second counts from now.
        if (m_marqueeView)
            m_marqueeView->reloadDataWithStocks(m_marqueeArr);
        m_marqueeDelayModel.setDate(now());
    }
}
