/*
 * Builds a three-tab page of check boxes and sound buttons and keeps it in step with the server
 * through one socket client. Showing the page sends the read requests; the answers arrive later in
 * settingAnswer and prefRead, which set the controls and copy some of the values to the preference
 * store. A user click goes the other way and sends the new value at once; five of the switches are
 * then read back after an accepted write. The three alert switches travel together in one request,
 * while member preferences go one by one under their type number.
 */
#include "ui/settings/QVWarningSettingVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/settings/QVSettingsKit.h"
#include "ui/settings/QVSettingsRequests.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace qv::settings;

namespace {

// The position is the sound index used by the buttons, the local store and playSound, while the
// text is what the server keeps. Index 3, for example, is sent as "dingDong". Reordering the list
// would change the meaning of indexes already stored.
const char* const kSoundNames[] = {"noVoice", "beep", "ding", "dingDong", "gold"};
// Runs parallel to kSoundNames, so both lists need the same length and order. The titles are only
// marked for translation here; buildSoundTab looks them up when it makes the buttons.
const char* const kSoundTitles[] = {QT_TRID_NOOP("无声音"), QT_TRID_NOOP("系统声音"), QT_TRID_NOOP("叮"),
                                     QT_TRID_NOOP("叮咚"), QT_TRID_NOOP("金币")};

// The switch text used in requests and in the store. A null box reads as off.
QString boxText(const QCheckBox* box)
{
    return box && box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// The integer value of a switch text, by the terminal's one text-to-number rule ("1.0" reads 1).
bool switchOn(const std::string& text)
{
    // Any non-zero value counts as on, so "2" is on here, whereas prefRead accepts exactly "1".
    return qv::textIntValue(QString::fromStdString(text)) != 0;
}

QVBoxLayout* warningColumn(QWidget* tab)
{
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(8);
    return column;
}

} // namespace

QVWarningSettingVC::QVWarningSettingVC(QWidget* parent) : QWidget(parent)
{
    // Set before the buttons exist. orderFinishedSouncBtnClick tests the function before calling
    // it, so an empty one just mutes the preview.
    playSound = [](int index) { CommonToolsUI::playUserNotificationSound(index); };
    m_client = new qv::SettingsSocketClient(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    outer->setSpacing(10);
    m_segment = segmentBar(this, {QVLocalizedString("交易提醒"), QVLocalizedString("行情提醒"),
                                  QVLocalizedString("声音设置")},
                           360, this);
    outer->addWidget(m_segment, 0, Qt::AlignHCenter);
    m_bgView = new QStackedWidget(this);
    outer->addWidget(m_bgView, 1);
    // The tabs are added in the order of the segment titles, because jumpTabView uses one index
    // for both the segment bar and the stack.
    for (int i = 0; i < 3; ++i) {
        auto* tab = new Panel(m_bgView);
        if (i == 0)
            buildTradeTab(tab);
        else if (i == 1)
            buildMarketTab(tab);
        else
            buildSoundTab(tab);
        m_bgView->addWidget(tab);
    }
    // Comes after the loop so that the controls of all three tabs already exist when the palette
    // is first applied.
    applyPalette(this);
    qv::followTheme(this, [this] { applyPalette(this); });
    // The sound chosen last time, until the server says otherwise.
    updateTradeFinishedSoundView(QVPreferenceManager::getPreferenceValueByKey(kTradeFinishSoundKey).toInt());
    // The first tab without its reads: the page reads every setting when it is shown.
    m_segment->selectSegment(0, false);
    m_bgView->setCurrentIndex(0);
}

QVWarningSettingVC::~QVWarningSettingVC() = default;

void QVWarningSettingVC::buildTradeTab(QWidget* tab)
{
    auto* column = warningColumn(tab);
    column->addWidget(label(tab, QVLocalizedString("订单提醒：")));
    m_orderTipBtn = check(tab, QVLocalizedString("订单成交提醒"));
    m_condOrderTipBtn = check(tab, QVLocalizedString("条件单提醒"));
    auto* orders = new QHBoxLayout;
    orders->addWidget(m_orderTipBtn);
    orders->addWidget(m_condOrderTipBtn);
    orders->addStretch(1);
    column->addLayout(orders);
    column->addSpacing(8);
    column->addWidget(label(tab, QVLocalizedString("衍生品提醒：")));
    m_cardDueTipBtn = check(tab, QVLocalizedString("轮证到期提醒"));
    m_optionDueTipBtn = check(tab, QVLocalizedString("期权到期提醒"));
    m_bearCowTipBtn = check(tab, QVLocalizedString("牛熊证回收风险提醒"));
    auto* derivatives = new QHBoxLayout;
    derivatives->addWidget(m_cardDueTipBtn);
    derivatives->addWidget(m_optionDueTipBtn);
    derivatives->addStretch(1);
    column->addLayout(derivatives);
    column->addWidget(m_bearCowTipBtn);
    column->addStretch(1);
    // The clicked signal comes from user action and not from setChecked, so a server answer that
    // ticks a box does not send the value back as a new change.
    for (QCheckBox* box : {m_orderTipBtn, m_condOrderTipBtn})
        connect(box, &QCheckBox::clicked, this, [this, box] { orderTurnoverAction(box); });
    for (QCheckBox* box : {m_cardDueTipBtn, m_optionDueTipBtn, m_bearCowTipBtn})
        connect(box, &QCheckBox::clicked, this, [this, box] { setStockDerivativesWaringRemindAction(box); });
}

void QVWarningSettingVC::buildMarketTab(QWidget* tab)
{
    auto* column = warningColumn(tab);
    column->addWidget(label(tab, QVLocalizedString("股票预警提醒:")));
    m_alertWindowBtn = check(tab, QVLocalizedString("弹出提示框"));
    m_soundBtn = check(tab, QVLocalizedString("发出声音提示"));
    m_phoneWarningBtn = check(tab, QVLocalizedString("手机预警提示"));
    auto* alerts = new QHBoxLayout;
    // The three boxes share one handler without saying which was clicked, since the request
    // carries all three switches anyway.
    for (QCheckBox* box : {m_alertWindowBtn, m_soundBtn, m_phoneWarningBtn}) {
        alerts->addWidget(box);
        connect(box, &QCheckBox::clicked, this, &QVWarningSettingVC::alertWindowBtnClick);
    }
    alerts->addStretch(1);
    column->addLayout(alerts);
    column->addSpacing(8);
    auto* title = new QHBoxLayout;
    title->addWidget(label(tab, QVLocalizedString("数仓提示:")));
    // The tip's size is fixed by hand: the English text gets a narrower, taller bubble (235 by 48)
    // than the other languages (250 by 32).
    const bool english = QVClientConfig::shareClientConfig().localizedType() == 2;
    m_shucangTips = new QVTipsButton(QRect(0, 0, 18, 18), QStringLiteral("QVCommon_whiteHelp"),
                                     QVLocalizedString("当持仓股票（或衍生品对应正股）有发生非市场大额股份转移时提醒用户"),
                                     english ? QSizeF(235, 48) : QSizeF(250, 32), tab);
    m_shucangTips->setFixedSize(18, 18);
    title->addWidget(m_shucangTips);
    title->addStretch(1);
    column->addLayout(title);
    m_firSCTips = check(tab, QVLocalizedString("弹出框提示"));
    m_secSCTips = check(tab, QVLocalizedString("邮箱提示"));
    auto* tips = new QHBoxLayout;
    for (QCheckBox* box : {m_firSCTips, m_secSCTips}) {
        tips->addWidget(box);
        // The box is passed along because the two tips are separate preferences, and only the
        // pop-up one is also kept locally.
        connect(box, &QCheckBox::clicked, this, [this, box] { shucangTipSetValue(box); });
    }
    tips->addStretch(1);
    column->addLayout(tips);
    column->addStretch(1);
}

void QVWarningSettingVC::buildSoundTab(QWidget* tab)
{
    auto* column = warningColumn(tab);
    auto* row = new QHBoxLayout;
    row->addWidget(label(tab, QVLocalizedString("订单成交声音:")));
    const bool english = QVClientConfig::shareClientConfig().localizedType() == 2;
    row->addSpacing(english ? 24 : 8);
    auto* grid = new QGridLayout;
    m_soundGroup = new QButtonGroup(this);
    m_soundGroup->setExclusive(true);
    for (int tag = 0; tag < 5; ++tag) {
        // The button's id in the group is the sound index, so a click hands
        // orderFinishedSouncBtnClick an index into kSoundNames.
        QRadioButton* button = radio(tab, QVLocalizedString(kSoundTitles[tag]));
        m_soundGroup->addButton(button, tag);
        // Three buttons to a row: tag 2 lands in row 0, column 2, and tag 4 in row 1, column 1.
        grid->addWidget(button, tag / 3, tag % 3);
    }
    // Emitted for clicks only; selecting a button from code neither plays a sound nor sends a
    // request.
    connect(m_soundGroup, &QButtonGroup::idClicked, this, &QVWarningSettingVC::orderFinishedSouncBtnClick);
    row->addLayout(grid);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
}

// ---- Tabs and appearance ---------------------------------------------------------------------

void QVWarningSettingVC::jumpTabView(int index)
{
    // Keeps the segment bar and the stack from drifting apart on an index that only one of them
    // would accept.
    if (index < 0 || index >= m_segment->count())
        return;
    m_segment->selectSegment(index, false);
    m_bgView->setCurrentIndex(index);
    // Coming back to the first tab refreshes just the three derivatives reminders. The other
    // settings keep the values from the last time the page was shown.
    if (index == 0)
        for (int type : {kCardDuePref, kOptionDuePref, kBearCowPref})
            reqGetLoginTradeLockTime(type);
}

void QVWarningSettingVC::segmentViewDidSelectIndex(QVSegmentView*, int index)
{
    // A click on the segment bar takes the same path as a jump from code, including the reads for
    // the first tab.
    jumpTabView(index);
}

void QVWarningSettingVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    viewWillAppear();
}

// Sends nine requests: one for the alert switches, one for the sound and seven for the remaining
// preferences. They are independent, so the controls may be filled in whatever order the answers
// arrive.
void QVWarningSettingVC::viewWillAppear()
{
    requestUserWarningSetting();
    reqTradeFinishedSoundPreference();
    for (int type : {kCardDuePref, kOptionDuePref, kBearCowPref, kOrderFilledPref, kCondOrderPref, kShuCangMailPref,
                     kShuCangPopPref})
        reqGetLoginTradeLockTime(type);
}

// ---- Alert delivery (109, 110) ---------------------------------------------------------------

void QVWarningSettingVC::requestUserWarningSetting()
{
    m_client->send(kUserWarningSettingRequest, nullptr, QString::number(kUserWarningSettingRequest),
                   [this](const PBResponse* response) { settingAnswer(response); });
}

void QVWarningSettingVC::settingAnswer(const PBResponse* response)
{
    // A missing or refused answer leaves the boxes, the dictionary and the store as they were.
    if (!response || response->responsecode() != 0)
        return;
    // Counted before the payload is looked at, so a successful answer with an absent or unreadable
    // payload still counts as received.
    ++m_answers;
    StockRemindSettingResponse settings;
    if (!response->has_payload() || !qv::QVAnyPacking::unpack(response->payload(), &settings))
        return;
    setCheckedQuietly(m_alertWindowBtn, switchOn(settings.istooltip()));
    setCheckedQuietly(m_soundBtn, switchOn(settings.issound()));
    setCheckedQuietly(m_phoneWarningBtn, switchOn(settings.isappremind()));
    // The texts are taken from the boxes just set and not from the answer, which brings them to
    // "1" or "0": an answer of "1.0" ticks the box and is stored as "1".
    m_settingDict = {{QStringLiteral("alertWindow"), boxText(m_alertWindowBtn)},
                     {QStringLiteral("sound"), boxText(m_soundBtn)},
                     {QStringLiteral("phone"), boxText(m_phoneWarningBtn)}};
    QVPreferenceManager::setPreferenceValue(m_settingDict, kWarningTypeKey);
}

// Sends the state of all three boxes whichever one was clicked, so the two untouched switches go
// out with the values now on screen.
void QVWarningSettingVC::alertWindowBtnClick()
{
    StockRemindSettingSetRequest request;
    request.set_istooltip(boxText(m_alertWindowBtn).toStdString());
    request.set_isappremind(boxText(m_phoneWarningBtn).toStdString());
    request.set_issound(boxText(m_soundBtn).toStdString());
    // Captured by value for the answer: the user may click again before it arrives, and the store
    // must get what this request sent, not what the boxes show by then.
    const QVariantMap sent{{QStringLiteral("alertWindow"), boxText(m_alertWindowBtn)},
                           {QStringLiteral("sound"), boxText(m_soundBtn)},
                           {QStringLiteral("phone"), boxText(m_phoneWarningBtn)}};
    // Follows the boxes at once, ahead of the answer, so after a refusal it differs from the
    // stored dictionary until the next read or change.
    m_settingDict = sent;
    m_client->send(kUserWarningSettingSet, &request, QString::number(kUserWarningSettingSet),
                   [sent](const PBResponse* response) {
                       // Stored only once the service took it; a refused change leaves the
                       // stored switches as they were.
                       if (qv::socketWriteResult(response).ok)
                           QVPreferenceManager::setPreferenceValue(sent, kWarningTypeKey);
                   });
}

// ---- Member preferences (83, 84) -------------------------------------------------------------

void QVWarningSettingVC::reqTradeFinishedSoundPreference()
{
    reqGetLoginTradeLockTime(kTradeFinishedSoundPref);
}

// Reads the member preference of the given type, whatever it is; the trade lock time plays no part
// here.
void QVWarningSettingVC::reqGetLoginTradeLockTime(int type)
{
    MemberPrefGetRequest request;
    request.set_preftype(type);
    // The type is captured because prefRead gets nothing but the value from the payload and needs
    // the type to choose the control.
    m_client->send(kPrefGet, &request, QString::number(type),
                   [this, type](const PBResponse* response) { prefRead(type, response); });
}

// Writes one member preference of the given type. On success five types are read back through
// reqGetLoginTradeLockTime; the sound and the two holdings-transfer tips are not, so their
// controls keep what the user chose.
void QVWarningSettingVC::reqSetLoginTradeLockTime(int type, const QString& value)
{
    MemberPrefSetRequest request;
    request.set_preftype(type);
    request.set_prefvalue(value.toStdString());
    m_client->send(kPrefSet, &request, QString::number(type), [this, type](const PBResponse* response) {
        if (!qv::socketWriteResult(response).ok)
            return;
        // The switches the server may refuse or keep otherwise are read back.
        if (type == kCardDuePref || type == kOptionDuePref || type == kBearCowPref || type == kOrderFilledPref
            || type == kCondOrderPref)
            reqGetLoginTradeLockTime(type);
    });
}

void QVWarningSettingVC::prefRead(int type, const PBResponse* response)
{
    if (!response || response->responsecode() != 0)
        return;
    // Of the preferences only the sound is counted. Together with the alert switches, one full
    // read of the page therefore adds 2 when both succeed; the other seven answers add nothing.
    if (type == kTradeFinishedSoundPref)
        ++m_answers;
    CommonStringResponse payload;
    if (!response->has_payload() || !qv::QVAnyPacking::unpack(response->payload(), &payload))
        return;
    const QString value = QString::fromStdString(payload.data());
    // An exact comparison: "1.0", "true" or an empty value all read as off.
    const bool on = value == u"1";
    switch (type) {
    case kOrderFilledPref:
        setCheckedQuietly(m_orderTipBtn, on);
        // The value is stored as the server sent it, while the pop-up tip below is stored as the
        // "1" or "0" its box shows.
        QVPreferenceManager::setPreferenceValue(value, kOrderPushStateKey);
        break;
    case kCondOrderPref:
        setCheckedQuietly(m_condOrderTipBtn, on);
        QVPreferenceManager::setPreferenceValue(value, kCondOrderPushStateKey);
        break;
    case kShuCangPopPref:
        setCheckedQuietly(m_firSCTips, on);
        QVPreferenceManager::setPreferenceValue(boxText(m_firSCTips), kShuCangPopKey);
        break;
    case kShuCangMailPref:
        // This one is only shown; nothing is written to the local store.
        setCheckedQuietly(m_secSCTips, on);
        break;
    case kTradeFinishedSoundPref:
        // The server's name becomes an index, which selects the button and is stored. An unknown
        // name ends up as index 0, no sound.
        updateTradeFinishedSoundView(tradeFinishedSoundType(value));
        break;
    case kCardDuePref:
    case kOptionDuePref:
        setCheckedQuietly(type == kCardDuePref ? m_cardDueTipBtn : m_optionDueTipBtn, on);
        // Tells listeners the type and value as texts, for example "71" and "1". It is posted for
        // each readable answer of these two types, so a changed box is announced through the
        // read-back after its write and not at the click.
        QVNotificationCenter::defaultCenter().postNotification(
            kRefreshPrefMemberType, nullptr,
            {{QStringLiteral("object"), QVariantList{QString::number(type), value}}});
        break;
    case kBearCowPref:
        setCheckedQuietly(m_bearCowTipBtn, on);
        break;
    default:
        break;
    }
}

// ---- Box changes -----------------------------------------------------------------------------

void QVWarningSettingVC::orderTurnoverAction(QCheckBox* box)
{
    // A box other than the order-filled one is taken for the conditional-order box, so a third box
    // on this handler would need its own case.
    reqSetLoginTradeLockTime(box == m_orderTipBtn ? kOrderFilledPref : kCondOrderPref, boxText(box));
}

void QVWarningSettingVC::setStockDerivativesWaringRemindAction(QCheckBox* box)
{
    // The bear/bull reminder is the fallback: a box that matches neither of the first two is sent
    // as type 73.
    const int type = box == m_cardDueTipBtn ? kCardDuePref : box == m_optionDueTipBtn ? kOptionDuePref : kBearCowPref;
    reqSetLoginTradeLockTime(type, boxText(box));
}

void QVWarningSettingVC::shucangTipSetValue(QCheckBox* box)
{
    if (box == m_firSCTips) {
        reqSetLoginTradeLockTime(kShuCangPopPref, boxText(box));
        // The status bar reads it to decide whether to look for holdings transfers.
        QVPreferenceManager::setPreferenceValue(boxText(box), kShuCangPopKey);
    } else {
        reqSetLoginTradeLockTime(kShuCangMailPref, boxText(box));
    }
}

void QVWarningSettingVC::orderFinishedSouncBtnClick(int tag)
{
    // Valid tags are 0 to 4, the positions in kSoundNames.
    if (tag < 0 || tag > 4)
        return;
    // The choice is shown and stored before the request goes out, and the answer to the write does
    // not change it.
    updateTradeFinishedSoundView(tag);
    // Only sounds 2 to 4 are previewed; choosing 0 (no sound) or 1 (the system sound) stays
    // silent.
    if (tag >= 2 && playSound)
        playSound(tag);
    reqSetLoginTradeLockTime(kTradeFinishedSoundPref, tradeFinishedSoundName(tag));
}

// Brings the buttons and the store to one index. Out-of-range input, such as a stored 7, becomes
// 0, and the corrected value is written back to the store. It needs m_soundGroup, so the
// constructor calls it after the tabs are built.
void QVWarningSettingVC::updateTradeFinishedSoundView(int index)
{
    if (index < 0 || index > 4)
        index = 0;
    selectInGroup(m_soundGroup, index);
    QVPreferenceManager::setPreferenceValue(index, kTradeFinishSoundKey);
}

// Negative indexes also give "beep". The two directions have different fallbacks: index -1 gives
// "beep", which maps back to 1, while an unknown name gives 0.
QString QVWarningSettingVC::tradeFinishedSoundName(int index)
{
    if (index < 0 || index > 4)
        return QString::fromLatin1(kSoundNames[1]);
    return QString::fromLatin1(kSoundNames[index]);
}

int QVWarningSettingVC::tradeFinishedSoundType(const QString& name)
{
    // The match is exact and case-sensitive: "gold" gives 4, "Gold" gives 0.
    for (int i = 0; i < 5; ++i)
        if (name == QLatin1String(kSoundNames[i]))
            return i;
    return 0;
}
