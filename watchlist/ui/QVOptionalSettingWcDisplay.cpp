// The display pages of the watchlist settings window: smart display groups, smart sort and the
// reset; the compact watchlist's trend chart, colour blocks and pre/post prices.
#include "watchlist/ui/QVOptionalSettingWc.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/watchlist/QVOptNetComponets.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/ui/QVOptionalStyle.h"
#include "core/theme/QVAppFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace style = qv::optionalstyle;

namespace {

// Blocks the box's signals while code sets its state, so that toggled and stateChanged listeners
// don't take a refresh for a user's choice. The blocker restores the earlier signal state when the
// function returns.
void setCheckedQuietly(QCheckBox* box, bool on)
{
    const QSignalBlocker block(box);
    box->setChecked(on);
}

void selectItemQuietly(QComboBox* combo, int index)
{
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
}

} // namespace

// Builds a title and a combo box in one fixed-height row, returning the frame and handing the
// combo back through the out parameter, which must not be null. Callers keep both: the combo to
// fill and read, the frame to enable or disable title and combo together.
QWidget* QVOptionalSettingWc::dropView(QWidget* parent, const QString& title, QComboBox** combo)
{
    auto* frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("dropView"));
    // A plain QWidget needs this attribute to paint a background that comes from a style sheet.
    frame->setAttribute(Qt::WA_StyledBackground, true);
    const bool english = QVClientConfig::shareClientConfig().localizedType() == 2;
    // Type 2 takes the wider frame, 450 instead of 400 pixels, for the longer English period
    // titles.
    frame->setFixedSize(english ? 450 : 400, 24);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(8, 0, 4, 0);
    layout->addWidget(textLabel(frame, title, 12));
    *combo = new QComboBox(frame);
    QFont f = (*combo)->font();
    qv::setFontPixels(f, 12);
    (*combo)->setFont(f);
    (*combo)->setFocusPolicy(Qt::NoFocus);
    // The stretch of 1 gives the combo whatever width the title leaves over.
    layout->addWidget(*combo, 1);
    return frame;
}

// Builds the page with no parent, so the caller has to put it into a widget that owns it. It also
// fills the member pointers that _updateUIByPreference, configDropViews and resetBtnClick use
// without a null check, so it must run before them.
QWidget* QVOptionalSettingWc::buildSmartShowPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(30, 20, 30, 20);
    layout->setSpacing(10);
    m_smartSwtBtn = style::checkBox(page, QVLocalizedString("智能展示分组"));
    layout->addWidget(m_smartSwtBtn);
    auto* desc = textLabel(page,
                              QVLocalizedString(
                                  "在对应的交易时间下，设置在该时段下默认展示的自选分组；每次重新启动软件即在自选列表展示所选的自选分组（交易、面板的自选分组不适用）"),
                              11, true);
    desc->setWordWrap(true);
    layout->addWidget(desc);
    m_hkDropFrame = dropView(page, QVLocalizedString("港股时段   8:00 - 18:30 GMT+ 8"), &m_hkDropView);
    m_usDropFrame = dropView(page, QVLocalizedString("美股时段   18:30 - 8:00 (+1) GMT+ 8"), &m_usDropView);
    layout->addWidget(m_hkDropFrame);
    layout->addSpacing(10);
    layout->addWidget(m_usDropFrame);
    layout->addSpacing(16);
    m_smartSortBtn = style::checkBox(page, QVLocalizedString("智能排序"));
    layout->addWidget(m_smartSortBtn);
    m_smartResetBtn = style::button(page, QVLocalizedString("恢复默认设置"), false, false);
    m_smartResetBtn->setFixedWidth(120);
    layout->addWidget(m_smartResetBtn);
    layout->addStretch(1);

    // The connections use clicked and activated, which Qt emits for user actions and not for
    // setChecked or setCurrentIndex. Filling the page from stored settings therefore doesn't save
    // those settings again.
    connect(m_smartSwtBtn, &QCheckBox::clicked, this, [this](bool on) { smartSwtBtnClickEvent(on); });
    connect(m_smartSortBtn, &QCheckBox::clicked, this, [this](bool on) { smartSortBtnClick(on); });
    connect(m_smartResetBtn, &QPushButton::clicked, this, [this] { resetBtnClick(); });
    connect(m_hkDropView, &QComboBox::activated, this, [this](int index) { hkDropPicked(index); });
    connect(m_usDropView, &QComboBox::activated, this, [this](int index) { usDropPicked(index); });
    return page;
}

// Like the smart display page, this one is made without a parent, and its three boxes must exist
// before _updateUIByPreference runs.
QWidget* QVOptionalSettingWc::buildListShowPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(30, 20, 30, 20);
    layout->setSpacing(14);
    layout->addWidget(textLabel(page, QVLocalizedString("自选列表偏好"), 13));
    m_timeShareBtn = style::checkBox(page, QVLocalizedString("趋势图"));
    m_zdfBgBtn = style::checkBox(page, QVLocalizedString("涨跌幅色块"));
    m_preMarketBtn = style::checkBox(page, QVLocalizedString("盘前盘后价格"));
    layout->addWidget(m_timeShareBtn);
    layout->addWidget(m_zdfBgBtn);
    layout->addWidget(m_preMarketBtn);
    layout->addStretch(1);
    connect(m_timeShareBtn, &QCheckBox::clicked, this, [this](bool on) { timeShareBtnClick(on); });
    connect(m_zdfBgBtn, &QCheckBox::clicked, this, [this](bool on) { zdfBgBtnClick(on); });
    connect(m_preMarketBtn, &QCheckBox::clicked, this, [this](bool on) { preMarketBtnClick(on); });
    return page;
}

// Copies the stored preferences into the five boxes of both display pages. Without a manager the
// boxes keep the state they had. The drop-downs and their enabled state are left to
// configDropViews.
void QVOptionalSettingWc::_updateUIByPreference()
{
    QVOptionalStocksManager* m = manager();
    if (!m)
        return;
    const QVOptUIComponets& ui = m->uiComponets();
    setCheckedQuietly(m_smartSwtBtn, ui.needSmartShowGroup);
    setCheckedQuietly(m_smartSortBtn, ui.needSmartSort());
    // Style 0 is the one with the trend chart; timeShareBtnClick writes the same mapping, 0 for
    // ticked and 1 for unticked, so the two must change together.
    setCheckedQuietly(m_timeShareBtn, ui.currentStyle == 0);
    setCheckedQuietly(m_zdfBgBtn, ui.showBgColor);
    setCheckedQuietly(m_preMarketBtn, ui.showPrePrice);
}

// Refills both drop-downs from the manager's current groups and picks the row for each market.
// Call it again when groups are added, renamed, removed or reordered, since the combos hold copies
// of the names and ids.
void QVOptionalSettingWc::configDropViews()
{
    QVOptionalStocksManager* m = manager();
    if (!m)
        return;
    const QVOptionalStocksManager::Groups list = m->getGroupModels();
    const QVOptUIComponets& ui = m->uiComponets();
    // The saved group id comes first, then the id of the manager's own group for that market; with
    // neither, the target stays empty and the choice rests on the system index in fill.
    const QString hkTarget = !ui.hkShowGroupId.isEmpty() ? ui.hkShowGroupId : m->hkGroup() ? m->hkGroup()->groupId : QString();
    const QString usTarget = !ui.usShowGroupId.isEmpty() ? ui.usShowGroupId : m->usGroup() ? m->usGroup()->groupId : QString();
    auto fill = [&list](QComboBox* combo, const QString& target, const QString& fallbackIndex) {
        const QSignalBlocker block(combo);
        // Clearing and adding items moves the combo's current index, so the signals stay blocked
        // until the final row is set.
        combo->clear();
        int chosen = -1, fallback = -1;
        for (int i = 0; i < list.size(); ++i) {
            // The group id travels as item data, which the pick handlers and the reset read back,
            // so two groups with the same name stay distinct.
            combo->addItem(list[i]->name, list[i]->groupId);
            if (chosen < 0 && !target.isEmpty() && list[i]->groupId == target)
                chosen = i;
            if (fallback < 0 && list[i]->systemGroupIndex == fallbackIndex)
                fallback = i;
        }
        // With groups A, B, C and target B, chosen is 1 and row 1 is shown. If B has since been
        // deleted, chosen stays -1 and the first group with the market's system index is shown
        // instead. If that is missing too, -1 leaves the combo without a selection. The stored id
        // is not changed here.
        combo->setCurrentIndex(chosen >= 0 ? chosen : fallback);
    };
    fill(m_hkDropView, hkTarget, QVOptionalGroupOperateModel::kHkIndex);
    fill(m_usDropView, usTarget, QVOptionalGroupOperateModel::kUsIndex);
    m_hkDropFrame->setEnabled(ui.needSmartShowGroup);
    m_usDropFrame->setEnabled(ui.needSmartShowGroup);
}

// Stores the picked group's id locally, then sends it to the cloud under the Hong Kong type. A
// negative index means no row and is ignored.
void QVOptionalSettingWc::hkDropPicked(int index)
{
    QVOptionalStocksManager* m = manager();
    if (!m || index < 0)
        return;
    const QString id = m_hkDropView->itemData(index).toString();
    m->uiComponets().setHkShowGroupId(id);
    m->netComponets().saveSmartShowPrefToCloudWithType(QVOptNetComponets::kHkShowGroupType, id);
}

void QVOptionalSettingWc::usDropPicked(int index)
{
    QVOptionalStocksManager* m = manager();
    if (!m || index < 0)
        return;
    const QString id = m_usDropView->itemData(index).toString();
    m->uiComponets().setUsShowGroupId(id);
    m->netComponets().saveSmartShowPrefToCloudWithType(QVOptNetComponets::kUsShowGroupType, id);
}

// Saves the switch locally and in the cloud, then enables or greys out both period rows. The group
// ids chosen for the periods are kept while it is off.
void QVOptionalSettingWc::smartSwtBtnClickEvent(bool on)
{
    QVOptionalStocksManager* m = manager();
    if (!m)
        return;
    m->uiComponets().setSmartShowGroup(on);
    m->netComponets().saveSmartShowPrefToCloudWithType(QVOptNetComponets::kSmartShowGroupType, on);
    m_hkDropFrame->setEnabled(on);
    m_usDropFrame->setEnabled(on);
}

// Writes the preference first, then brings the UI component in line. If the component already
// reports the wanted value, the setter is skipped and the change notification is posted from here
// instead.
void QVOptionalSettingWc::smartSortBtnClick(bool on)
{
    QVOptionalStocksManager* m = manager();
    if (!m)
        return;
    QVPreferenceManager::setPreferenceValue(on, QVOptUIComponets::kSmartSortKey);
    if (m->uiComponets().needSmartSort() != on)
        m->uiComponets().setNeedSmartSort(on);
    else
        QVNotificationCenter::defaultCenter().postNotification(QVOptUIComponets::kSmartSortChangedNotification);
}

// The style is stored before the notification goes out, so listeners that read it back see the new
// value. The colour block and pre/post price handlers keep the same order and post the same
// notification.
void QVOptionalSettingWc::timeShareBtnClick(bool on)
{
    if (QVOptionalStocksManager* m = manager()) {
        m->uiComponets().setCurrentStyle(on ? 0 : 1);
        QVNotificationCenter::defaultCenter().postNotification(QVOptUIComponets::kStyleChangedNotification);
    }
}

void QVOptionalSettingWc::zdfBgBtnClick(bool on)
{
    if (QVOptionalStocksManager* m = manager()) {
        m->uiComponets().setShowBgColor(on);
        QVNotificationCenter::defaultCenter().postNotification(QVOptUIComponets::kStyleChangedNotification);
    }
}

void QVOptionalSettingWc::preMarketBtnClick(bool on)
{
    if (QVOptionalStocksManager* m = manager()) {
        m->uiComponets().setShowPrePrice(on);
        QVNotificationCenter::defaultCenter().postNotification(QVOptUIComponets::kStyleChangedNotification);
    }
}

// Restores the smart display page: smart groups on, each period on its market's system group,
// smart sort on. The list preferences on the other page are not touched.
void QVOptionalSettingWc::resetBtnClick()
{
    QVOptionalStocksManager* m = manager();
    if (!m)
        return;
    QVOptUIComponets& ui = m->uiComponets();
    ui.setSmartShowGroup(true);
    setCheckedQuietly(m_smartSwtBtn, true);
    m_hkDropFrame->setEnabled(true);
    m_usDropFrame->setEnabled(true);
    // Without a system group for the market, the saved id and the shown row stay as they are. The
    // same holds for the row when the combo has no entry with that id, as findData then returns
    // -1.
    if (const auto hk = m->hkGroup()) {
        ui.setHkShowGroupId(hk->groupId);
        if (const int i = m_hkDropView->findData(hk->groupId); i >= 0)
            selectItemQuietly(m_hkDropView, i);
    }
    if (const auto us = m->usGroup()) {
        ui.setUsShowGroupId(us->groupId);
        if (const int i = m_usDropView->findData(us->groupId); i >= 0)
            selectItemQuietly(m_usDropView, i);
    }
    // The settings go up in one request, as a compact JSON object keyed by the type number written
    // as a string. The values are read back from the UI component, so this must follow the setters
    // above. A period whose id is empty is left out.
    QJsonObject prefs;
    if (!ui.hkShowGroupId.isEmpty())
        prefs.insert(QString::number(QVOptNetComponets::kHkShowGroupType), ui.hkShowGroupId);
    if (!ui.usShowGroupId.isEmpty())
        prefs.insert(QString::number(QVOptNetComponets::kUsShowGroupType), ui.usShowGroupId);
    prefs.insert(QString::number(QVOptNetComponets::kSmartShowGroupType), ui.needSmartShowGroup);
    m->netComponets().saveSmartShowPrefsToCloudWithParam(
        {{QStringLiteral("prefTypes"), QString::fromUtf8(QJsonDocument(prefs).toJson(QJsonDocument::Compact))}});
    // The old state is read before the preference is written, so that the write cannot affect the
    // comparison; the setter below runs only if smart sort was off.
    const bool wasOn = ui.needSmartSort();
    QVPreferenceManager::setPreferenceValue(true, QVOptUIComponets::kSmartSortKey);
    setCheckedQuietly(m_smartSortBtn, true);
    if (!wasOn)
        ui.setNeedSmartSort(true);
}
