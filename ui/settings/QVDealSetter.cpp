/*
 * Shows the trading settings as five tab pages and keeps three holders of each choice in step: the
 * controls, the local preference store and the server. A click reaches a slot that sends the new
 * value; a failed write puts the old choice back and shows the error line. Writes over the socket
 * are followed by a fresh read, and prefAnswer or readCondConfig then applies what the server
 * returned. Local values fill the page first, and each time it is shown a logged-in user's server
 * values are requested again.
 */
#include "ui/settings/QVDealSetter.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/QVAnyPacking.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/settings/QVSettingsHooks.h"
#include "ui/settings/QVSettingsKit.h"
#include "ui/settings/QVSettingsRequests.h"
#include "ui/settings/QVSettingsResources.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qv::settings;

namespace {

// Titles and widths run in parallel by tab index. The constructor's loop, the range check in
// segmentControlClick and the order of m_groups all depend on there being five tabs in this order.
const char* const kTabTitles[] = {QT_TRID_NOOP("操作确认"), QT_TRID_NOOP("条件单设置"), QT_TRID_NOOP("成本价设置"), QT_TRID_NOOP("交易解锁设置"), QT_TRID_NOOP("仓位占比")};
// The sum, 412, is the width handed to the segment bar. The last entry also positions the red dot
// in placeTipsView.
constexpr int kTabWidths[] = {70, 86, 86, 100, 70};

// Takes an untranslated key. Callers wrap it in QT_TRID_NOOP, which marks the text for translation
// but returns it unchanged, so the lookup happens here.
QLabel* note(QWidget* parent, const char* key)
{
    QLabel* l = label(parent, QVLocalizedString(key), kNoteColor, 10);
    l->setWordWrap(true);
    return l;
}

// Returns true when the user agrees to turn the confirmation off. A confirm hook, when set,
// answers in place of the message box.
bool askToTurnOffConfirmation()
{
    const QString message = QVLocalizedString("提示");
    const QString info = QVLocalizedString("提交订单确认可以有效避免错误提交，是否继续关闭？");
    if (const auto& confirm = QVSettingsHooks::current().confirm)
        return confirm(message, info);
    QMessageBox box(QMessageBox::Information, QString(), message);
    box.setInformativeText(info);
    QPushButton* sure = box.addButton(QVLocalizedString("确认"), QMessageBox::AcceptRole);
    box.addButton(QVLocalizedString("取消"), QMessageBox::RejectRole);
    box.exec();
    // Escape or closing the box counts as the reject button, so everything but an explicit press
    // on the accept button keeps the confirmation on.
    return box.clickedButton() == static_cast<QAbstractButton*>(sure);
}

} // namespace

QVDealSetter::QVDealSetter(QWidget* parent) : QWidget(parent)
{
    qv::settings::initResources();
    m_client = new qv::SettingsSocketClient(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 8);
    outer->setSpacing(10);
    QStringList titles;
    int total = 0;
    for (int i = 0; i < 5; ++i) {
        titles << QVLocalizedString(kTabTitles[i]);
        total += kTabWidths[i];
    }
    m_segment = segmentBar(this, titles, total, this);
    outer->addWidget(m_segment, 0, Qt::AlignHCenter);

    m_container = new Panel(this);
    outer->addWidget(m_container, 1);
    auto* stack = new QGridLayout(m_container);
    stack->setContentsMargins(0, 0, 0, 0);
    m_confirmTab = buildConfirmTab();
    stack->addWidget(m_confirmTab, 0, 0);
    // m_groups[i] is the page of tab i + 1, because the confirm page is held separately.
    // segmentControlClick relies on this order when it picks the page to show.
    m_groups = {buildConditionTab(), buildCostTab(), buildUnlockTab(), buildPositionTab()};
    for (QWidget* g : m_groups) {
        // All pages share one grid cell, so exactly one may be visible at a time. The confirm page
        // is the one left showing at the start.
        stack->addWidget(g, 0, 0);
        g->hide();
    }
    m_error = new ErrorLine(this);
    outer->addWidget(m_error);

    // The red dot at the end of the unlock tab.
    m_tipsView = new QVBaseView(this);
    m_tipsView->setFixedSize(6, 6);
    m_tipsView->setDrawBlock([](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kRedDotColor);
        p.drawEllipse(QRectF(0, 0, 6, 6));
    });
    m_tipsView->hide();

    applyPalette(this);
    qv::followTheme(this, [this] { applyPalette(this); });
    // These three calls touch the check boxes, the position buttons and the dot, so they have to
    // come after all the tabs and m_tipsView have been created.
    loadLocalChecks();
    positionSelAction(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(kPositionsAccountedKey)) ? 1 : 0);
    tradeLockTipIsShow();
}

QVDealSetter::~QVDealSetter() = default;

QWidget* QVDealSetter::buildConfirmTab()
{
    auto* tab = new QWidget(m_container);
    auto* box = new QVBoxLayout(tab);
    box->setContentsMargins(20, 14, 20, 14);
    box->setSpacing(10);
    m_sureDeal = check(tab, QVLocalizedString("提交订单确认"));
    m_cancelDeal = check(tab, QVLocalizedString("撤销订单确认"));
    m_allCancelDeal = check(tab, QVLocalizedString("一键撤单确认"));
    m_fastChange = check(tab, QVLocalizedString("快捷改单确认"));
    m_marketOrder = check(tab, QVLocalizedString("市价单交易提醒"));
    for (QCheckBox* b : {m_sureDeal, m_cancelDeal, m_allCancelDeal, m_fastChange, m_marketOrder})
        box->addWidget(b);
    box->addStretch(1);
    // The slots hang on clicked, which Qt emits for user action but not for setChecked. Filling a
    // box from the store or from a server answer therefore does not send a write back.
    connect(m_sureDeal, &QCheckBox::clicked, this, &QVDealSetter::sureDealBtn);
    connect(m_cancelDeal, &QCheckBox::clicked, this, &QVDealSetter::cancelDealBtn);
    connect(m_allCancelDeal, &QCheckBox::clicked, this, &QVDealSetter::allCancelDealBtnClick);
    connect(m_fastChange, &QCheckBox::clicked, this, &QVDealSetter::fastChangeOrderDealClick);
    connect(m_marketOrder, &QCheckBox::clicked, this, &QVDealSetter::marketOrderClickAction);
    return tab;
}

QWidget* QVDealSetter::buildConditionTab()
{
    auto* tab = new QWidget(m_container);
    auto* box = new QVBoxLayout(tab);
    box->setContentsMargins(QVClientConfig::shareClientConfig().localizedType() == 2 ? 25 : 20, 14, 20, 14);
    box->setSpacing(10);
    box->addWidget(label(tab, QVLocalizedString("条件单下单设置(网格条件、期货条件单不适用)")));
    m_condAsk = check(tab, QVLocalizedString("条件单委托时,若购买力不足,数量自动更改为最大可买."));
    m_condSell = check(tab, QVLocalizedString("条件单委托时,若持仓不足,数量自动更改为最大可卖."));
    box->addWidget(m_condAsk);
    box->addWidget(m_condSell);
    box->addStretch(1);
    // Both boxes share one slot, which uses sender() to find out which of them changed.
    connect(m_condAsk, &QCheckBox::clicked, this, &QVDealSetter::conditionSettingBtnClickEvent);
    connect(m_condSell, &QCheckBox::clicked, this, &QVDealSetter::conditionSettingBtnClickEvent);
    return tab;
}

QWidget* QVDealSetter::buildCostTab()
{
    auto* tab = new QWidget(m_container);
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(20, 14, 20, 14);
    grid->setVerticalSpacing(6);
    m_costGroup = new QButtonGroup(this);
    QRadioButton* breakeven = radio(tab, QVLocalizedString("摊薄成本价"));
    QRadioButton* average = radio(tab, QVLocalizedString("平均买入价"));
    // The ids double as the values of server preference 4: costPricePositionPriceDealAction sends
    // id 0 as "0" and the other as "1".
    m_costGroup->addButton(breakeven, 0);
    m_costGroup->addButton(average, 1);
    m_helpButton = new QToolButton(tab);
    m_helpButton->setAutoRaise(true);
    m_helpButton->setToolTip(QVLocalizedString("成本价说明"));
    grid->addWidget(breakeven, 0, 0);
    grid->addWidget(m_helpButton, 0, 1, Qt::AlignRight);
    grid->addWidget(note(tab, QT_TRID_NOOP("又称保本价,考虑了股票持有至今(若T日开始持有,T-1日及之前已清仓的部分不计入)买入股票的成本和卖出股票时的盈亏")), 1, 0, 1, 2);
    grid->addWidget(average, 2, 0);
    grid->addWidget(note(tab, QT_TRID_NOOP("只考虑股票持有至今(若T日开始持有,T-1日及之前已清仓的部分不计入)的平均买入股票的成本")), 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(4, 1);
    m_helpButton->setIcon(QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVCommon_whiteHelp")));
    connect(m_costGroup, &QButtonGroup::idClicked, this, &QVDealSetter::costPricePositionPriceDealAction);
    connect(m_helpButton, &QToolButton::clicked, this, &QVDealSetter::jumpHelpAction);
    return tab;
}

QWidget* QVDealSetter::buildUnlockTab()
{
    auto* tab = new QWidget(m_container);
    auto* grid = new QGridLayout(tab);
    const int lead = QVClientConfig::shareClientConfig().localizedType() == 2 ? 80 : 20;
    grid->setContentsMargins(20, 12, 20, 12);
    grid->setVerticalSpacing(8);
    grid->addWidget(label(tab, QVLocalizedString("解锁时长设置:")), 0, 0, 1, 2);
    auto* minutes = new QHBoxLayout;
    // The grid already insets its content by 20, so this row adds just the difference: 60 when
    // lead is 80, nothing when it is 20.
    minutes->setContentsMargins(lead - 20, 0, 0, 0);
    minutes->setSpacing(12);
    m_lockGroup = new QButtonGroup(this);
    static const char* titles[] = {QT_TRID_NOOP("15分钟"), QT_TRID_NOOP("30分钟"), QT_TRID_NOOP("60分钟"), QT_TRID_NOOP("120分钟"), QT_TRID_NOOP("180分钟")};
    // Tags start at 1 and index the titles with tag - 1. lockMinutesForTag lists its minutes in
    // the same order, so a change to one list needs the same change in the other.
    for (int tag = 1; tag <= 5; ++tag) {
        QRadioButton* b = radio(tab, QVLocalizedString(titles[tag - 1]));
        m_lockGroup->addButton(b, tag);
        minutes->addWidget(b);
    }
    minutes->addStretch(1);
    grid->addLayout(minutes, 1, 0, 1, 2);
    grid->addWidget(label(tab, QVLocalizedString("账户解锁场景设置:")), 2, 0, 1, 2);
    m_sceneGroup = new QButtonGroup(this);
    QRadioButton* placing = radio(tab, QVLocalizedString("下单交易时解锁"));
    QRadioButton* entering = radio(tab, QVLocalizedString("进入交易页解锁"));
    // The ids follow the stored value, not the order on screen: 1 stands for avoidSecretLogin
    // being on, 0 for off. dealLockStateAciton and prefAnswer use the same mapping.
    m_sceneGroup->addButton(placing, 1);
    m_sceneGroup->addButton(entering, 0);
    grid->addWidget(placing, 3, 0);
    grid->addWidget(note(tab, QT_TRID_NOOP("免密查看账户、持仓等信息")), 3, 1);
    grid->addWidget(entering, 4, 0);
    grid->addWidget(note(tab, QT_TRID_NOOP("未解锁前隐藏账户、持仓等信息")), 4, 1);
    QLabel* warning = note(tab, QT_TRID_NOOP("持续保持解锁状态存在（包括但不限于）他人代替操作 账户等风险，由此造成的损失瑞曦资本不承担相应责任。"));
    setColorName(warning, kErrorColor);
    grid->addWidget(warning, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    connect(m_lockGroup, &QButtonGroup::idClicked, this, &QVDealSetter::autoLockBtnClick);
    connect(m_sceneGroup, &QButtonGroup::idClicked, this, &QVDealSetter::dealLockStateAciton);
    return tab;
}

QWidget* QVDealSetter::buildPositionTab()
{
    auto* tab = new QWidget(m_container);
    auto* box = new QVBoxLayout(tab);
    box->setContentsMargins(20, 14, 20, 14);
    box->setSpacing(10);
    m_positionGroup = new QButtonGroup(this);
    QRadioButton* single = radio(tab, QVLocalizedString("仓位占比=单笔持仓市值/单个账户净值"));
    QRadioButton* all = radio(tab, QVLocalizedString("仓位占比=单笔持仓市值/全部账户净值"));
    m_positionGroup->addButton(single, 0);
    m_positionGroup->addButton(all, 1);
    box->addWidget(single);
    box->addWidget(all);
    box->addWidget(note(tab, QT_TRID_NOOP("全部账户净值包含港股、美股和A股的净值。开通统一购买力后，各个市场的仓位占比均以“单笔持仓市值/全部账户净值”计算。")));
    box->addStretch(1);
    connect(m_positionGroup, &QButtonGroup::idClicked, this, &QVDealSetter::positionSelectAction);
    return tab;
}

QWidget* QVDealSetter::tipsView() const
{
    return m_tipsView;
}

QString QVDealSetter::errorText() const
{
    // isHidden looks at the error line's own flag, whereas isVisible would also turn false when
    // the whole page is hidden and so lose a pending message.
    return m_error->isHidden() ? QString() : m_error->text();
}

// Tag 3 gives "60"; a tag outside 1 to 5 gives an empty string.
QString QVDealSetter::lockMinutesForTag(int tag)
{
    static const char* values[] = {"15", "30", "60", "120", "180"};
    return (tag >= 1 && tag <= 5) ? QString::fromLatin1(values[tag - 1]) : QString();
}

// The inverse, found by trying each tag: "60" gives 3. Text that matches no entry, such as "45" or
// an empty string, gives -1.
int QVDealSetter::tagForLockMinutes(const QString& minutes)
{
    for (int tag = 1; tag <= 5; ++tag)
        if (lockMinutesForTag(tag) == minutes)
            return tag;
    return -1;
}

// ---- Appearance ------------------------------------------------------------------------------

void QVDealSetter::showEvent(QShowEvent* event)
{
    requestServerValues();
    QWidget::showEvent(event);
    loadLocalChecks();
    // The observer lives from show to hide, so a hidden page does not react to changes of the
    // united buying power flag.
    QVNotificationCenter::defaultCenter().addObserver(this, kUnitedBuyPowerFlagChangeKey, [this](const QVNotification&) {
        positionSelAction(UserModel::currentUser().unitedBuyPowerFlag() ? 1 : 0);
    });
    // positionSelAction reads the flag itself, so this call also catches a change that came while
    // the page was hidden and nobody was observing.
    positionSelAction(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(kPositionsAccountedKey)) ? 1 : 0);
    placeTipsView();
}

void QVDealSetter::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    QVNotificationCenter::defaultCenter().removeObserver(this, kUnitedBuyPowerFlagChangeKey);
}

void QVDealSetter::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTipsView();
}

void QVDealSetter::placeTipsView()
{
    const QRect bar = m_segment->geometry();
    // QRect::right() is one less than the true edge, hence the + 1. For a bar at x = 100 that is
    // 412 wide, right() is 511 and the dot lands at 512 - 85 = 427, which is 15 left of where a
    // last tab of 70 begins.
    m_tipsView->move(bar.right() + 1 - (kTabWidths[4] + 15), bar.top() + 4);
    // The dot is a sibling of the segment bar and overlaps it, so it has to be lifted to the top
    // of the stack to be seen.
    m_tipsView->raise();
}

void QVDealSetter::loadLocalChecks()
{
    // An invalid variant means that nothing was ever stored, which must be told apart from a
    // stored false: the first takes the fallback, the second unticks the box.
    const auto stored = [](const QString& key, bool fallback) {
        const QVariant v = QVPreferenceManager::getPreferenceValueByKey(key);
        return v.isValid() ? qv::preferenceBool(v) : fallback;
    };
    setCheckedQuietly(m_sureDeal, stored(QStringLiteral("OrderConfirmation"), true));
    setCheckedQuietly(m_cancelDeal, stored(QStringLiteral("CancellationsToRemind"), true));
    // This key holds the opposite of the box: true means no confirmation. With nothing stored the
    // fallback false becomes a ticked box, in line with the other four.
    setCheckedQuietly(m_allCancelDeal, !stored(kAllCancellationsKey, false));
    setCheckedQuietly(m_fastChange, stored(QStringLiteral("fastChangeOrderConfirmationKey"), true));
    setCheckedQuietly(m_marketOrder, stored(QStringLiteral("QVMarketOrderRemindKey"), true));
}

void QVDealSetter::requestServerValues()
{
    // Without a login nothing is requested and the page stays on its local values.
    if (!UserModel::currentUser().hasLogin())
        return;
    // Type 129 is not in this list, so on showing the page the market order box keeps the value
    // that loadLocalChecks took from the store.
    for (int type : {3, 4, 67, 68})
        readPreference(type);
    readCondConfig();
}

// ---- Tabs ------------------------------------------------------------------------------------

void QVDealSetter::segmentViewDidSelectIndex(QVSegmentView*, int index)
{
    segmentControlClick(index);
}

void QVDealSetter::selectSegWithIdx(int index)
{
    if (index < 0 || index >= m_segment->count())
        return;
    m_segment->selectSegment(index, false);
    // Runs the page switch directly. Should the bar report the selection as well, the second call
    // ends at the guard for the tab already shown.
    segmentControlClick(index);
}

void QVDealSetter::segmentControlClick(int index)
{
    // Choosing the current tab again does nothing, so m_segIndexBlock hears of real changes and
    // not of repeated clicks.
    if (index == m_segmentSelIdx || index < 0 || index > 4)
        return;
    m_segmentSelIdx = index;
    m_confirmTab->setVisible(index == 0);
    for (int i = 0; i < m_groups.size(); ++i)
        m_groups.at(i)->setVisible(i + 1 == index);
    // Opening the unlock tab marks it as seen. This must happen before tradeLockTipIsShow below,
    // which reads the same key; in the other order the dot would stay until the next check.
    if (index == kUnlockTab)
        QVPreferenceManager::setPreferenceValue(true, kCheckSshSetKey);
    tradeLockTipIsShow();
    if (m_segIndexBlock)
        m_segIndexBlock(index);
}

// The dot needs both a user status of "6" and an unlock tab that has not been opened yet. The
// block is called with the current tab index whether or not the dot shows; the return value tells
// which it was.
bool QVDealSetter::tradeLockTipIsShow()
{
    bool show = false;
    if (UserModel::currentUser().status() == u"6")
        show = !qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(kCheckSshSetKey));
    m_tipsView->setVisible(show);
    if (m_dealLockTipBlock)
        m_dealLockTipBlock(m_segmentSelIdx);
    return show;
}

// ---- Server preferences ----------------------------------------------------------------------

void QVDealSetter::readPreference(int type)
{
    MemberPrefGetRequest request;
    request.set_preftype(type);
    // The type is captured with the callback because the payload carries just a string; prefAnswer
    // needs the type to know which setting that string belongs to.
    m_client->send(kPrefGet, &request, QString::number(type),
                   [this, type](const PBResponse* response) { prefAnswer(type, response); });
}

void QVDealSetter::prefAnswer(int type, const PBResponse* response)
{
    // A missing response, an error code or a payload that does not unpack leaves the controls and
    // the store as they were.
    if (!response || response->responsecode() != 0)
        return;
    CommonStringResponse payload;
    if (!qv::QVAnyPacking::unpack(response->payload(), &payload))
        return;
    const QString value = QString::fromStdString(payload.data());
    UserModel& user = UserModel::currentUser();
    switch (type) {
    case 3:
        // A value outside the offered ones selects no button and is still the idle lock time.
        selectInGroup(m_lockGroup, tagForLockMinutes(value));
        QVPreferenceManager::setPreferenceValue(value, QStringLiteral("QVPerAutoLockTimeKey"));
        break;
    case 4:
        selectInGroup(m_costGroup, value == u"0" ? 0 : 1);
        // The stored flag is inverted against the button id: "0" selects button 0 and stores true.
        // costPricePositionPriceDealAction reverses this when it works out the previous choice.
        QVPreferenceManager::setPreferenceValue(value == u"0", QStringLiteral("QVDealPosiPriceKey"));
        // Posted on every successful answer, even for an unchanged value, so showing the page
        // while logged in also leads to a refresh of the order list.
        QVNotificationCenter::defaultCenter().postNotification(kRefreshOrderListKey);
        break;
    case 68: {
        selectInGroup(m_sceneGroup, value == u"0" ? 0 : 1);
        const bool avoid = value == u"1";
        // Observers hear of real changes alone. The user model is updated before the notification
        // goes out, so that whoever reads it in response finds the new value.
        if (avoid != user.avoidSecretLogin()) {
            user.setAvoidSecretLogin(avoid);
            QVNotificationCenter::defaultCenter().postNotification(kDealOrderBuySell, nullptr,
                                                                   {{QStringLiteral("object"), true}});
        }
        tradeLockTipIsShow();
        break;
    }
    case 67:
        // Goes through positionSelAction rather than setting the button directly, so that an
        // active united buying power flag overrides the server's value and the store is updated
        // too.
        positionSelAction(value == u"0" ? 0 : 1);
        break;
    case 129:
        setCheckedQuietly(m_marketOrder, value == u"1");
        break;
    default:
        break;
    }
}

// Sends one preference over the socket. The control has already moved when this runs, so revert
// must bring back the earlier choice on failure; it may be empty when there is nothing to undo.
void QVDealSetter::writePreference(int type, const QString& value, std::function<void()> revert)
{
    // Drops the message of an earlier attempt, so that an error on display belongs to the latest
    // write.
    m_error->clearError();
    MemberPrefSetRequest request;
    request.set_preftype(type);
    request.set_prefvalue(value.toStdString());
    m_client->send(kPrefSet, &request, QString::number(type),
                   [this, type, revert](const PBResponse* response) {
                       const qv::SettingsWriteResult result = qv::socketWriteResult(response);
                       if (result.ok) {
                           // The page and the local store take the server's value.
                           readPreference(type);
                           return;
                       }
                       if (revert)
                           revert();
                       reportFailure(result.message);
                   });
}

// Stores the new value at once and undoes it if the server refuses. Suppose a box is unticked and
// then ticked again before the first request fails: the failure carries on = false while the box
// is ticked, so the newer choice stays and the error is still reported.
void QVDealSetter::writeHttpPreference(int type, bool on, QCheckBox* box, const QString& key, bool storedNegated)
{
    m_error->clearError();
    // Must be read before the next line overwrites it; it is the value that a failure restores.
    // Being the raw stored value, it needs no negation on the way back.
    const QVariant before = QVPreferenceManager::getPreferenceValueByKey(key);
    QVPreferenceManager::setPreferenceValue(storedNegated ? !on : on, key);
    // The answer comes later, when the box may already have been destroyed; the guarded pointer is
    // then null and the rollback is skipped.
    QPointer<QCheckBox> guardBox(box);
    qv::postMemberPreference(this, QString::number(type), on ? QStringLiteral("1") : QStringLiteral("0"),
                             [this, guardBox, key, before, on](const qv::SettingsWriteResult& result) {
                                 if (result.ok)
                                     return;
                                 // Only when nothing newer was chosen meanwhile.
                                 if (guardBox && guardBox->isChecked() == on) {
                                     QVPreferenceManager::setPreferenceValue(before, key);
                                     setCheckedQuietly(guardBox, !on);
                                 }
                                 reportFailure(result.message);
                             });
}

void QVDealSetter::reportFailure(const QString& message)
{
    m_error->showError(message);
}

void QVDealSetter::readCondConfig()
{
    m_client->send(kCondConfigGet, nullptr, QString::number(kCondConfigGet), [this](const PBResponse* response) {
        if (!response || response->responsecode() != 0)
            return;
        StockCondOrderConfigGetResponse payload;
        if (!qv::QVAnyPacking::unpack(response->payload(), &payload))
            return;
        setCheckedQuietly(m_condAsk, payload.configvo().dynamicask() != 0);
        setCheckedQuietly(m_condSell, payload.configvo().dynamicsell() != 0);
    });
}

// Takes the new values from the boxes and the old ones as arguments, since by now the boxes no
// longer know them. One request carries both settings, so a failure has to restore both.
void QVDealSetter::writeCondConfig(bool askBefore, bool sellBefore)
{
    m_error->clearError();
    StockCondOrderConfigSetRequest request;
    StockCondProfitLossConfigVo* vo = request.mutable_configvo();
    vo->set_dynamicask(m_condAsk->isChecked() ? 1 : 0);
    vo->set_dynamicsell(m_condSell->isChecked() ? 1 : 0);
    // There is no box of its own for this field; it follows the sell box.
    vo->set_dynamicsellprofitloss(m_condSell->isChecked() ? 1 : 0);
    m_client->send(kCondConfigSet, &request, QString::number(kCondConfigSet),
                   [this, askBefore, sellBefore](const PBResponse* response) {
                       const qv::SettingsWriteResult result = qv::socketWriteResult(response);
                       if (result.ok) {
                           // Reading back makes the boxes show what the server holds rather than
                           // what was sent.
                           readCondConfig();
                           return;
                       }
                       setCheckedQuietly(m_condAsk, askBefore);
                       setCheckedQuietly(m_condSell, sellBefore);
                       reportFailure(result.message);
                   });
}

// ---- Actions ---------------------------------------------------------------------------------

void QVDealSetter::sureDealBtn()
{
    // The box has toggled before the slot runs, so isChecked is the new state. Turning the
    // confirmation on needs no question.
    if (m_sureDeal->isChecked()) {
        writeHttpPreference(93, true, m_sureDeal, QStringLiteral("OrderConfirmation"));
        return;
    }
    if (!askToTurnOffConfirmation()) {
        // The user declined, so the tick lost by the click is put back. Nothing has been stored or
        // sent at this point.
        setCheckedQuietly(m_sureDeal, true);
        return;
    }
    writeHttpPreference(93, false, m_sureDeal, QStringLiteral("OrderConfirmation"));
}

void QVDealSetter::cancelDealBtn()
{
    writeHttpPreference(94, m_cancelDeal->isChecked(), m_cancelDeal, QStringLiteral("CancellationsToRemind"));
}

void QVDealSetter::fastChangeOrderDealClick()
{
    writeHttpPreference(95, m_fastChange->isChecked(), m_fastChange, QStringLiteral("fastChangeOrderConfirmationKey"));
}

void QVDealSetter::allCancelDealBtnClick()
{
    // Kept in the local store alone, with no server request. The value is negated to match
    // loadLocalChecks: an unticked box stores true.
    QVPreferenceManager::setPreferenceValue(!m_allCancelDeal->isChecked(), kAllCancellationsKey);
}

void QVDealSetter::marketOrderClickAction()
{
    const bool on = m_marketOrder->isChecked();
    const QString key = QStringLiteral("QVMarketOrderRemindKey");
    const QVariant before = QVPreferenceManager::getPreferenceValueByKey(key);
    QVPreferenceManager::setPreferenceValue(on, key);
    // If the write succeeds, type 129 is read back into the box; prefAnswer does not store it,
    // which is why the value was stored above.
    writePreference(129, on ? QStringLiteral("1") : QStringLiteral("0"), [this, key, before, on] {
        // The user has clicked again since this write, so the newer choice is left alone.
        if (m_marketOrder->isChecked() != on)
            return;
        QVPreferenceManager::setPreferenceValue(before, key);
        setCheckedQuietly(m_marketOrder, !on);
    });
}

void QVDealSetter::conditionSettingBtnClickEvent()
{
    // The box just clicked changed; the other one did not.
    const bool askNow = m_condAsk->isChecked();
    const bool sellNow = m_condSell->isChecked();
    QObject* clicked = sender();
    // Rebuilds the state before the click by flipping the clicked box alone. If the sell box goes
    // from off to on while ask is on, the arguments are true and false. sender() is valid just
    // while a signal is being delivered; a direct call would pass the current values as the old
    // ones.
    writeCondConfig(clicked == m_condAsk ? !askNow : askNow, clicked == m_condSell ? !sellNow : sellNow);
}

void QVDealSetter::costPricePositionPriceDealAction(int id)
{
    // The radio button has already moved, so the old choice comes from the store, where true
    // stands for button 0. The store changes when the server's value is read back, not here.
    const int before = qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVDealPosiPriceKey"))) ? 0 : 1;
    writePreference(4, id == 0 ? QStringLiteral("0") : QStringLiteral("1"),
                    [this, before] { selectInGroup(m_costGroup, before); });
}

void QVDealSetter::jumpHelpAction()
{
    const QString address = QVClientConfig::shareClientConfig().urls().costPriceDesc();
    if (!address.isEmpty())
        CommonToolsUI::openUrlOnSafari(address);
}

void QVDealSetter::autoLockBtnClick(int tag)
{
    // Still the last confirmed time, because type 3 is stored in prefAnswer and not on the click.
    // A stored "60" brings tag 3 back after a failure.
    const QString before = qv::preferenceString(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVPerAutoLockTimeKey")));
    writePreference(3, lockMinutesForTag(tag), [this, before] { selectInGroup(m_lockGroup, tagForLockMinutes(before)); });
}

void QVDealSetter::dealLockStateAciton(int id)
{
    // The user model keeps the old scene until the server's answer is applied, so it can supply
    // the choice to return to.
    const int before = UserModel::currentUser().avoidSecretLogin() ? 1 : 0;
    writePreference(68, id == 1 ? QStringLiteral("1") : QStringLiteral("0"),
                    [this, before] { selectInGroup(m_sceneGroup, before); });
}

void QVDealSetter::setDealState(bool avoidSecret)
{
    // Moves the selection and nothing more: no request is sent and the user model stays as it is.
    selectInGroup(m_sceneGroup, avoidSecret ? 1 : 0);
}

// Applies a position ratio choice and returns the one that took effect. While the united buying
// power flag is set, the single-account button is disabled and the result is true whatever id
// says. The store is written and the change notification posted on each call, even when the choice
// stays the same.
bool QVDealSetter::positionSelAction(int id)
{
    QAbstractButton* single = m_positionGroup->button(0);
    bool all = id != 0;
    if (UserModel::currentUser().unitedBuyPowerFlag()) {
        single->setEnabled(false);
        all = true;
    } else {
        single->setEnabled(true);
    }
    selectInGroup(m_positionGroup, all ? 1 : 0);
    QVPreferenceManager::setPreferenceValue(all, kPositionsAccountedKey);
    QVNotificationCenter::defaultCenter().postNotification(kPositionRatioChangeKey);
    return all;
}

void QVDealSetter::positionSelectAction(int id)
{
    // Has to be read first, because positionSelAction stores the new choice under the same key.
    const int before = qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(kPositionsAccountedKey)) ? 1 : 0;
    const bool all = positionSelAction(id);
    const QString value = UserModel::currentUser().unitedBuyPowerFlag() ? QStringLiteral("1")
                                                                        : (all ? QStringLiteral("1") : QStringLiteral("0"));
    // Rolling back through positionSelAction restores the button, the store and the listeners
    // together, and applies the flag anew in case it changed while the request was under way.
    writePreference(67, value, [this, before] { positionSelAction(before); });
}
