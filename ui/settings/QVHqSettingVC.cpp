/*
 * Shows quote permissions, a quote-rate limit and nine chart switches on three stacked views, of
 * which segmentControlDidClickEvent shows one at a time. The table m_switches drives the chart
 * view: each entry joins a checkbox to its preference key, default, server preference type and
 * notification. A click is stored locally and announced at once, and entries with a nonzero type
 * are then sent to the server and rolled back if that write fails. Each appearance refreshes the
 * permission texts and, for a logged-in user, queries the server preferences and reloads those
 * switches from the store.
 */
#include "ui/settings/QVHqSettingVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/member/QVUserMemberQueries.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/settings/QVSettingsKit.h"
#include "ui/settings/QVSettingsRequests.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qv::settings;

QVHqSettingVC::QVHqSettingVC(QWidget* parent) : QWidget(parent)
{
    // The order matters: buildChartView picks entries by the index names TradeTag, EntrustTag,
    // Dept and so on, so a row inserted or moved here needs the same change there. The fields are
    // title, preference key, default, server preference type and notification name. Type 0 marks a
    // switch kept locally only. The four company-event rows share one notification, so its
    // observers cannot tell from the name which of them changed.
    m_switches = {
        {QT_TRID_NOOP("显示成交买卖点"), QStringLiteral("QVStockKTradeInfoTagsSwitch"), true, 44, QStringLiteral("QVStockKTradeInfoTagsSwitchNoty")},
        {QT_TRID_NOOP("显示委托点"), QStringLiteral("QVStockTimeEntrustTagsSwitch"), true, 54, QStringLiteral("QVStockTimeEntrustTagsSwitchNoty")},
        {QT_TRID_NOOP("显示深度图"), QStringLiteral("QVStockTimeDeptTagsSwitch"), true, 0, QStringLiteral("QVStockTimeDeptTagsSwitchNoty")},
        {QT_TRID_NOOP("叠加启用双坐标"), QStringLiteral("QVStockImposeTagsSwitch"), true, 0, QStringLiteral("QVStockImposeTagsSwitchNotiy")},
        {QT_TRID_NOOP("自动切换美股交易时段"), QStringLiteral("QVUSFsBfAftAutoSwitchState"), true, 0, QStringLiteral("QVStockUSFsBfAftAutoSwitchNoty")},
        {QT_TRID_NOOP("显示分红派息"), QStringLiteral("QVInfomineDividendSwitchState"), true, 131, kInfominesNotification},
        {QT_TRID_NOOP("显示拆合股"), QStringLiteral("QVInfoMineSplitSwitchState"), true, 132, kInfominesNotification},
        {QT_TRID_NOOP("显示财报公布"), QStringLiteral("QVInfomineFinreportSwitchState"), true, 133, kInfominesNotification},
        {QT_TRID_NOOP("显示港股回购"), QStringLiteral("QVInfomineRepurchaseSwitchState"), false, 134, kInfominesNotification},
    };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 8);
    outer->setSpacing(10);
    m_segmentControl = segmentBar(this, {QVLocalizedString("行情权限"), QVLocalizedString("报价频率"),
                                         QVLocalizedString("走势图")},
                                  360, this);
    outer->addWidget(m_segmentControl, 0, Qt::AlignHCenter);

    auto* bgView = new Panel(this);
    outer->addWidget(bgView, 1);
    auto* stack = new QGridLayout(bgView);
    stack->setContentsMargins(0, 0, 0, 0);
    m_permissionView = new QWidget(bgView);
    m_quoteView = new QWidget(bgView);
    m_hqSettingView = new QWidget(bgView);
    // The three views share one grid cell, so whichever is visible fills the panel and the others
    // only have to be hidden.
    stack->addWidget(m_permissionView, 0, 0);
    stack->addWidget(m_quoteView, 0, 0);
    stack->addWidget(m_hqSettingView, 0, 0);
    buildPermissionView(m_permissionView);
    buildQuoteView();
    buildChartView();
    m_quoteView->hide();
    m_hqSettingView->hide();

    // The error line sits below the panel and not inside a tab, so a failed write stays readable
    // after the member changes tabs.
    m_error = new ErrorLine(this);
    outer->addWidget(m_error);

    // Needs the checkboxes made by buildChartView; likewise the frequency selection and the
    // permission texts below need the widgets of the other two build methods.
    setupSwitchStates();
    // Nothing stored (or no account to store it under): the "5次/秒" button.
    const QVariant frequency = QVPreferenceManager::getPreferenceValueByKey(kFrequencyKey);
    selectInGroup(m_frequencyGroup, frequency.isValid() ? qv::preferenceInt(frequency) : 4);
    initWithPermissionSetting();
    applyPalette(this);
    qv::followTheme(this, [this] { applyPalette(this); });
}

QVHqSettingVC::~QVHqSettingVC() = default;

void QVHqSettingVC::buildPermissionView(QWidget* view)
{
    auto* grid = new QGridLayout(view);
    grid->setContentsMargins(20, 16, 20, 16);
    grid->setVerticalSpacing(12);
    // Type 2 is English, whose longer titles get a wider first column: 100 pixels instead of 80.
    const bool english = QVClientConfig::shareClientConfig().localizedType() == 2;
    grid->addWidget(label(view, QVLocalizedString("行情权限：")), 0, 0);
    grid->addWidget(label(view, QVLocalizedString("港股行情：")), 1, 0);
    m_hkHqPermission = label(view, QString());
    grid->addWidget(m_hkHqPermission, 1, 1);
    m_usHqPerTit = label(view, QVLocalizedString("美股行情："));
    grid->addWidget(m_usHqPerTit, 2, 0);
    m_usHqPermission = label(view, QString());
    grid->addWidget(m_usHqPermission, 2, 1);
    m_hqStateCheck = check(view, QVLocalizedString("登录提示未完成的行情声明"));
    grid->addWidget(m_hqStateCheck, 3, 0, 1, 2);
    QLabel* desc = label(view,
                         QVLocalizedString("注:若当前使用的行情类型与行情权限不一致时,可勾选上述选项并重启软件,登录时将重新提示您需填写的行情声明,完成后即可使用对应行情."),
                         kNoteColor, 10);
    desc->setWordWrap(true);
    grid->addWidget(desc, 4, 0, 1, 2);
    grid->setColumnMinimumWidth(0, english ? 100 : 80);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    // clicked is used and not toggled, so when initWithPermissionSetting sets the box from the
    // store the value is not written back.
    connect(m_hqStateCheck, &QCheckBox::clicked, this, [this] { loginCheckUpHqLimitAction(); });
}

void QVHqSettingVC::buildQuoteView()
{
    auto* box = new QVBoxLayout(m_quoteView);
    box->setContentsMargins(20, 16, 20, 16);
    box->setSpacing(12);
    box->addWidget(label(m_quoteView, QVLocalizedString("设置报价频率的上限")));
    auto* line = new QHBoxLayout;
    line->setSpacing(14);
    m_frequencyGroup = new QButtonGroup(this);
    static const char* titles[] = {QT_TRID_NOOP("1次/秒"), QT_TRID_NOOP("2次/秒"), QT_TRID_NOOP("3次/秒"), QT_TRID_NOOP("4次/秒"), QT_TRID_NOOP("5次/秒")};
    // The tag is the rate minus one: tag 0 is once a second, tag 4 five times a second. The stored
    // preference is this tag, not the rate.
    for (int tag = 0; tag < 5; ++tag) {
        QRadioButton* b = radio(m_quoteView, QVLocalizedString(titles[tag]));
        m_frequencyGroup->addButton(b, tag);
        line->addWidget(b);
    }
    line->addStretch(1);
    box->addLayout(line);
    box->addStretch(1);
    connect(m_frequencyGroup, &QButtonGroup::idClicked, this, &QVHqSettingVC::quoteBtnClickEvent);
}

void QVHqSettingVC::buildChartView()
{
    auto* grid = new QGridLayout(m_hqSettingView);
    grid->setContentsMargins(20, 10, 20, 10);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(6);
    const auto title = [this](const char* key) {
        return label(m_hqSettingView, QVLocalizedString(key) + u':');
    };
    for (int i = 0; i < m_switches.size(); ++i) {
        ChartSwitch& s = m_switches[i];
        s.box = check(m_hqSettingView, QVLocalizedString(s.title));
        // The handler captures the index and looks the entry up at each click, so it holds no
        // reference into the list.
        connect(s.box, &QCheckBox::clicked, this, [this, i] { switchClicked(i); });
    }
    // Each group's title above its switches, so that long texts keep the window's width.
    grid->addWidget(title(QT_TRID_NOOP("走势图")), 0, 0, 1, 2);
    // Boxes are placed by named index because the grid groups them by chart kind, which differs
    // from the table's order: Dept is third in the table but sits beside TradeTag.
    grid->addWidget(m_switches[TradeTag].box, 1, 0);
    grid->addWidget(m_switches[Dept].box, 1, 1);
    grid->addWidget(title(QT_TRID_NOOP("分时图")), 2, 0, 1, 2);
    grid->addWidget(m_switches[EntrustTag].box, 3, 0);
    grid->addWidget(m_switches[DoubleCoor].box, 3, 1);
    grid->addWidget(m_switches[UsBfAf].box, 4, 0, 1, 2);
    grid->addWidget(title(QT_TRID_NOOP("公司事件打点")), 5, 0, 1, 2);
    grid->addWidget(m_switches[Dividend].box, 6, 0);
    grid->addWidget(m_switches[Split].box, 6, 1);
    grid->addWidget(m_switches[Finreport].box, 7, 0);
    grid->addWidget(m_switches[Repurchase].box, 7, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(8, 1);
}

// An invalid variant means nothing is stored, which differs from a stored false. With an empty
// store the repurchase switch shows off and the other eight show on.
void QVHqSettingVC::setupSwitchStates()
{
    for (const ChartSwitch& s : m_switches) {
        const QVariant v = QVPreferenceManager::getPreferenceValueByKey(s.key);
        setCheckedQuietly(s.box, v.isValid() ? qv::preferenceBool(v) : s.defaultOn);
    }
}

// Returns null for a tag outside 0 to 4, as the group has no such button.
QRadioButton* QVHqSettingVC::frequencyButton(int tag) const
{
    return qobject_cast<QRadioButton*>(m_frequencyGroup->button(tag));
}

QString QVHqSettingVC::errorText() const
{
    // isHidden looks at the line's own hidden state, so an error can be read here even while the
    // whole page is off screen.
    return m_error->isHidden() ? QString() : m_error->text();
}

// Any level other than "LV2" and "LV1", an empty one included, is shown as the basic quote.
QString QVHqSettingVC::hkPermissionText(const QString& level)
{
    if (level == u"LV2")
        return QVLocalizedString("LEVEL2高级行情");
    if (level == u"LV1")
        return QVLocalizedString("LEVEL1实时行情");
    return QVLocalizedString("BMP基础行情");
}

// Any number other than 101 and 100 is shown as delayed; 103, the starting level in
// setStockCondOrderConfigCallback, takes this path.
QString QVHqSettingVC::usPermissionText(qint64 level)
{
    if (level == 101)
        return QVLocalizedString("全美行情");
    if (level == 100)
        return QVLocalizedString("纳斯达克Basic行情");
    return QVLocalizedString("延时行情");
}

// Fills the labels from the permission values held by the current user, without a server request.
// The statement box counts as checked while nothing is stored.
void QVHqSettingVC::initWithPermissionSetting()
{
    QVMarketPermission& permission = UserModel::currentUser().marketPermission();
    m_hkHqPermission->setText(hkPermissionText(permission.hkHavePermission));
    m_usHqPermission->setText(usPermissionText(permission.usRealHqPermission));
    m_usHqPerTit->show();
    m_usHqPermission->show();
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(kHqStatementKey);
    setCheckedQuietly(m_hqStateCheck, v.isValid() ? qv::preferenceBool(v) : true);
}

// Only repaints from the values already in memory; no request is sent from here.
void QVHqSettingVC::reqSetStockCondOrderConfigGetRequest()
{
    initWithPermissionSetting();
}

// An answer that is absent, carries a nonzero code, does not pass the request id check for this
// page or cannot be unpacked leaves the labels and the user's permission as they were.
void QVHqSettingVC::setStockCondOrderConfigCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response || response->responsecode() != 0
        || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this))
        return;
    MemberHqPermissionQueryResponse answer;
    if (!qv::QVAnyPacking::unpack(response->payload(), &answer))
        return;
    m_hkHqPermission->setText(hkPermissionText(QStringLiteral("BMP")));
    // Finds the best active US level whatever the order of the entries. Entries with status 0 are
    // skipped, type "2" raises the level to 100 and type "3" to 101, after which the rest are
    // ignored. For example, an active "2", an inactive "3" and an active "3" give 100, 100 and
    // 101; with no active match it stays 103.
    qint64 level = 103;
    for (const HqPermissionVo& vo : answer.result()) {
        if (vo.status() == 0 || level == 101)
            continue;
        if (vo.hqpermissiontype() == "2")
            level = 100;
        else if (vo.hqpermissiontype() == "3")
            level = 101;
    }
    // Stored in the user as well as shown, because initWithPermissionSetting rereads this field at
    // each appearance and would otherwise bring the old text back.
    UserModel::currentUser().marketPermission().usRealHqPermission = level;
    m_usHqPermission->setText(usPermissionText(level));
}

void QVHqSettingVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    initWithPermissionSetting();
    if (!UserModel::currentUser().hasLogin())
        return;
    // Created on the first appearance with a logged-in user and reused later; the page is passed
    // as its parent.
    if (!m_queries)
        m_queries = new QVUserMemberQueries(UserModel::currentUser(), this);
    // The answer can arrive after the page is gone, so the callback holds a guarded pointer and
    // stops when it has become null.
    QPointer<QVHqSettingVC> self(this);
    m_queries->requestQueryPreference([self] {
        if (!self)
            return;
        // The query wrote the server's values of the six server switches into the store.
        for (const ChartSwitch& s : self->m_switches) {
            // Type 0 switches have no server value, so the query gives no reason to reload them.
            if (s.prefType == 0)
                continue;
            const QVariant v = QVPreferenceManager::getPreferenceValueByKey(s.key);
            setCheckedQuietly(s.box, v.isValid() ? qv::preferenceBool(v) : s.defaultOn);
        }
    });
}

// Lets code choose a tab as a click would; an index outside the bar is ignored. The bar is moved
// first, then the views follow.
void QVHqSettingVC::selectSegWithIdx(int index)
{
    if (index < 0 || index >= m_segmentControl->count())
        return;
    m_segmentControl->selectSegment(index, false);
    segmentControlDidClickEvent(index);
}

void QVHqSettingVC::segmentViewDidSelectIndex(QVSegmentView*, int index)
{
    segmentControlDidClickEvent(index);
}

void QVHqSettingVC::segmentControlDidClickEvent(int index)
{
    // A repeated index does nothing, so a tab change that arrives both from selectSegWithIdx and
    // from the delegate is handled once. The m_didSelectIndex callback therefore runs on real
    // changes, after the views have been switched.
    if (index == m_currentSelSegment)
        return;
    m_currentSelSegment = index;
    m_permissionView->setVisible(index == 0);
    m_quoteView->setVisible(index == 1);
    m_hqSettingView->setVisible(index == 2);
    if (m_didSelectIndex)
        m_didSelectIndex(index);
}

void QVHqSettingVC::quoteBtnClickEvent(int tag)
{
    // Tags outside 0 to 3 become 4, the same choice the constructor selects when nothing is
    // stored; -1 and 7 both end there. The choice is what gets stored, while the client
    // configuration receives the push interval derived from it.
    const int choice = (tag >= 0 && tag <= 3) ? tag : 4;
    QVPreferenceManager::setPreferenceValue(choice, kFrequencyKey);
    QVClientConfig::shareClientConfig().setPushFrequencyNum(qv::pushIntervalForFrequencyChoice(choice));
}

void QVHqSettingVC::loginCheckUpHqLimitAction()
{
    QVPreferenceManager::setPreferenceValue(m_hqStateCheck->isChecked(), kHqStatementKey);
}

// Stores the value and tells whether the effective setting changed, with an unset key counting as
// its default. If nothing is stored for a switch that defaults to on, writing true stores it but
// returns false, so no notification follows.
bool QVHqSettingVC::setPreference(const ChartSwitch& s, bool on)
{
    const QVariant previous = QVPreferenceManager::getPreferenceValueByKey(s.key);
    const bool before = previous.isValid() ? qv::preferenceBool(previous) : s.defaultOn;
    QVPreferenceManager::setPreferenceValue(on, s.key);
    return before != on;
}

void QVHqSettingVC::switchClicked(int index)
{
    ChartSwitch& s = m_switches[index];
    const bool on = s.box->isChecked();
    // Must be read before setPreference overwrites it, since the failure path below needs it. It
    // is kept as a raw variant so that "nothing stored" remains distinct from false.
    const QVariant storedBefore = QVPreferenceManager::getPreferenceValueByKey(s.key);
    if (setPreference(s, on))
        QVNotificationCenter::defaultCenter().postNotification(s.notification);
    // Local switches end here: they have no server write, and clicking one leaves an earlier error
    // message on the page.
    if (s.prefType == 0)
        return;
    m_error->clearError();
    // Numbers the writes of this one switch. If the member turns it off (1) and on again (2), a
    // late failure of write 1 finds the counter at 2 and returns without disturbing the newer
    // choice or showing an error.
    const quint64 generation = ++s.writeGeneration;
    qv::postMemberPreference(this, QString::number(s.prefType), on ? QStringLiteral("1") : QStringLiteral("0"),
                             [this, index, generation, storedBefore, on](const qv::SettingsWriteResult& result) {
                                 ChartSwitch& sw = m_switches[index];
                                 // Only the newest write of a switch decides what it shows.
                                 if (result.ok || generation != sw.writeGeneration)
                                     return;
                                 m_error->showError(result.message);
                                 QVPreferenceManager::setPreferenceValue(storedBefore, sw.key);
                                 // Works out what the switch meant before the click, falling back
                                 // to the default if nothing was stored. The box is set quietly,
                                 // so the rollback does not start another write.
                                 const bool back = storedBefore.isValid() ? qv::preferenceBool(storedBefore) : sw.defaultOn;
                                 setCheckedQuietly(sw.box, back);
                                 // Charts were told about the new value at the click, so they are
                                 // told again when the rollback changes it. With an unset switch
                                 // that defaults to on and a refused "off", back is true and on is
                                 // false, and the notification goes out a second time.
                                 if (back != on)
                                     QVNotificationCenter::defaultCenter().postNotification(sw.notification);
                             });
}
