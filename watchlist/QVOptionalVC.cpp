/*
 * Keeps the group strip and the stock table on one current group, m_currentGroup, which is
 * assigned in a single place, selectedGroupWithGroup. Strip clicks, the start-up choice, reloads,
 * deletions and cloud setting changes lead there; it resets the table, hands it the group, moves
 * the strip's highlight and asks for the stocks. Notifications are followed between show and hide.
 * Groups and smart-show settings come from the stocks manager, which may be absent, so it is
 * looked up and tested before use.
 */
#include "watchlist/QVOptionalVC.h"

#include "core/base/QVNotificationCenter.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "watchlist/QVSubOptionalStockVC.h"
#include "models/watchlist/QVOptNetComponets.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QPainter>
#include <QResizeEvent>

namespace {

const QString kHqInit = QStringLiteral("KQVNotificationHqInitSuccess");

QVOptionalStocksManager* pageManager()
{
    return QVOptionalStocksManager::current();
}

} // namespace

QVOptionalVC::QVOptionalVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVOptionalVC"));
    m_tabViewVC = new QVOptionalTabViewVC(false, this);
    m_tabViewVC->setDelegate(this);
    m_stockVC = new QVSubOptionalStockVC(this);
    m_stockVC->setDelegate(this);
    QPointer<QVOptionalVC> self(this);
    m_stockVC->setShowAddOptionalWindowBlock([self](const QString& groupId) {
        QVOptionalStocksManager* manager = pageManager();
        if (!self || !manager)
            return;
        const GroupPtr group = manager->getLocalGroupModelWithGroupId(groupId);
        self->m_tabViewVC->setSelectGroup(group);
        self->m_tabViewVC->showOptionalSettingWcWithGroup(group);
    });
    m_stockVC->setDismissAddOptionalWindowBlock([self] {
        if (self)
            self->m_tabViewVC->closeStockToGroup();
    });
    // One-shot flag for the updateMenuGroupsData call below: that call highlights the group
    // _selectDefaultGroup has just picked, clears the flag and returns before the fallback for a
    // vanished group. Hence the default is chosen first.
    m_needUpdateSelectItem = true;
    _selectDefaultGroup();
    updateMenuGroupsData();
}

QVOptionalVC::~QVOptionalVC()
{
    removeObservers();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    // The table is a child widget, deleted later by the QWidget destructor, so it must not call
    // back into a page that is already half destroyed.
    m_stockVC->setDelegate(nullptr);
}

// ---------------------------------------------------------------- appearance

void QVOptionalVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    addObservers();
}

void QVOptionalVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Qt also sends a hide event when the window is minimised, and isVisible() stays true then.
    // The observers are kept in that case, so a minimised page goes on following group changes.
    if (!isVisible())
        removeObservers();
}

void QVOptionalVC::addObservers()
{
    if (m_observing)
        return;
    m_observing = true;
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    sockets.addObserver(this, [this](const QVNotification&) { hqInitSuccess(); }, kHqInit);
    for (const QString& name : {QVOptionalStocksManager::kQuerySuccess, QVOptionalStocksManager::kGroupCountSuccess})
        sockets.addObserver(this, [this](const QVNotification&) { reloadLocalStockList(); }, name);
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    m_observers << centre.addObserver(this, QVOptNetComponets::kCloudChangedNotification,
                                      [this](const QVNotification&) { smartShowCloudSetChangedNotyEvent(); });
}

void QVOptionalVC::removeObservers()
{
    if (!m_observing)
        return;
    m_observing = false;
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    // These must be the same names addObservers registers with the socket centre; one left out
    // would stay registered while the page is hidden.
    for (const QString& name : {kHqInit, QVOptionalStocksManager::kQuerySuccess, QVOptionalStocksManager::kGroupCountSuccess})
        sockets.removeObserver(this, name);
    for (quint64 token : std::as_const(m_observers))
        QVNotificationCenter::defaultCenter().removeObserver(token);
    m_observers.clear();
}

void QVOptionalVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_tabViewVC->setGeometry(0, 0, width(), kStripHeight);
    // Row kStripHeight is left free for the line paintEvent draws. At a height of 600 the strip
    // takes rows 0 to 29, the line row 30 and the table the remaining 569; below 31 the table
    // height is held at 0.
    m_stockVC->setGeometry(0, kStripHeight + 1, width(), std::max(0, height() - kStripHeight - 1));
}

void QVOptionalVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_kmain_bg")));
    p.fillRect(QRect(0, kStripHeight, width(), 1),
               QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_f_main")));
}

// ---------------------------------------------------------------- group choice

void QVOptionalVC::selectedGroupWithGroup(const GroupPtr& group)
{
    // Compares ids, not pointers, so choosing the shown group again leaves its subscription, list
    // and saved place untouched.
    if (!group || (m_currentGroup && m_currentGroup->groupId == group->groupId))
        return;
    m_stockVC->cancelSubscribePush();
    m_stockVC->setHadRefreshed(false);
    m_stockVC->setIsFirstIn(true);
    // Set before the strip is told: should the strip answer with itemClickEventWithGroup for this
    // same group, the test at the top ends the call instead of loading twice.
    m_currentGroup = group;
    m_stockVC->setCurrentGroup(group);
    m_tabViewVC->setSelectGroup(group);
    const qint64 index = m_tabViewVC->searchGroupIndexWithGroup(group);
    if (index != QVOptionalTabViewVC::kNotFound)
        m_tabViewVC->selectItemWithIndex(index);
    // The type has to be in place before updateBottomSwitchView, which chooses the bar under the
    // table by it.
    m_stockVC->setStockListType(QVSubOptionalStockVC::listTypeOfGroup(*group));
    m_stockVC->getGroupStockList();
    m_stockVC->updateBottomSwitchView();
    // The choice made in the constructor is not recorded, since m_saveDataDelegate is still null
    // at that point; nor is one made while the top-level window is hidden.
    if (window() && window()->isVisible() && m_saveDataDelegate)
        m_saveDataDelegate->saveDataWithMarketType(0, group->groupId, QVariant());
}

QString QVOptionalVC::smartShowGroupId(bool checkLocal) const
{
    QVOptionalStocksManager* manager = pageManager();
    if (!manager)
        return {};
    QVOptUIComponets& ui = manager->uiComponets();
    // In Hong Kong trading time with hkShowGroupId set to "g7", the result is "g7"; if that
    // setting is empty, or checkLocal is true and no local group has the id, it is the id of
    // hkGroup(). At other times the US pair is used in the same way. The result is empty when the
    // system group is needed but absent.
    const bool hk = QVOptUIComponets::isHKMarketTradeTime();
    const QString configured = hk ? ui.hkShowGroupId : ui.usShowGroupId;
    const GroupPtr system = hk ? manager->hkGroup() : manager->usGroup();
    const QString systemId = system ? system->groupId : QString();
    QString candidate = configured.isEmpty() ? systemId : configured;
    if (checkLocal && !manager->getLocalGroupModelWithGroupId(candidate))
        candidate = systemId;
    return candidate;
}

void QVOptionalVC::_selectDefaultGroup()
{
    QVOptionalStocksManager* manager = pageManager();
    if (!manager)
        return;
    if (manager->uiComponets().needSmartShowGroup) {
        const QString candidate = smartShowGroupId(true);
        if (!candidate.isEmpty()) {
            if (const GroupPtr group = manager->getLocalGroupModelWithGroupId(candidate)) {
                selectedGroupWithGroup(group);
                return;
            }
        }
    }
    // Reached with smart show off or without a usable candidate. allGroup() may be null before the
    // groups are there; the call then changes nothing, and reloadLocalStockList tries again later.
    selectedGroupWithGroup(manager->allGroup());
}

void QVOptionalVC::selectLastGroupWithGroupId(const QString& groupId)
{
    QVOptionalStocksManager* manager = pageManager();
    if (!manager)
        return;
    // With smart show on, the passed id is ignored. The local check is skipped because a failed
    // lookup on the next line simply keeps the present group, where checkLocal would switch to the
    // system one.
    const QString id = manager->uiComponets().needSmartShowGroup ? smartShowGroupId(false) : groupId;
    if (const GroupPtr group = manager->getLocalGroupModelWithGroupId(id))
        selectedGroupWithGroup(group);
}

bool QVOptionalVC::showGroupWithGroupId(const QString& groupId)
{
    QVOptionalStocksManager* manager = pageManager();
    const GroupPtr group = manager && !groupId.isEmpty() ? manager->getLocalGroupModelWithGroupId(groupId) : GroupPtr();
    if (!group)
        return false;
    selectedGroupWithGroup(group);
    return m_currentGroup == group;
}

void QVOptionalVC::updateMenuGroupsData()
{
    QVOptionalStocksManager* manager = pageManager();
    const QVOptionalStocksManager::Groups groups = manager ? manager->getGroupModels() : QVOptionalStocksManager::Groups();
    m_tabViewVC->updateMenuDataSourceWithGroups(groups);
    const qint64 index = m_tabViewVC->searchGroupIndexWithGroup(m_currentGroup);
    if (m_needUpdateSelectItem) {
        m_tabViewVC->selectItemWithIndex(index);
        m_needUpdateSelectItem = false;
        return;
    }
    // An empty group list does not count as the shown group being gone, so the page keeps its
    // group.
    if (index != QVOptionalTabViewVC::kNotFound || groups.isEmpty())
        return;
    // The shown group is gone: the all-stocks group.
    for (qint64 i = 0; i < groups.size(); ++i) {
        if (groups.at(i) && groups.at(i)->systemGroupIndex == QVOptionalGroupOperateModel::kAllIndex) {
            selectedGroupWithGroup(groups.at(i));
            m_tabViewVC->selectItemWithIndex(i);
            return;
        }
    }
}

void QVOptionalVC::reloadLocalStockList()
{
    updateMenuGroupsData();
    QVOptionalStocksManager* manager = pageManager();
    if (!m_currentGroup && manager && manager->allGroup())
        _selectDefaultGroup();
    // The table on screen hears the same notifications and reloads the group itself; a second
    // reload here would ask for every quote and alert sign twice.
    if (m_currentGroup && !m_stockVC->isVisible())
        m_stockVC->getGroupStockList();
}

void QVOptionalVC::smartShowCloudSetChangedNotyEvent()
{
    _selectDefaultGroup();
}

void QVOptionalVC::deleteGroupWithGroup(const GroupPtr& group, qint64 index)
{
    updateMenuGroupsData();
    const GroupPtr selected = m_tabViewVC->selectGroup();
    // If the update above has already moved the page to the all-stocks group, the ids differ and
    // that choice stands. Otherwise a neighbour takes over: deleting index 3 selects item 2, and
    // deleting index 0 selects the item now at 0.
    if (!group || !selected || group->groupId != selected->groupId)
        return;
    const auto& groups = m_tabViewVC->groups();
    if (index >= 1 && index - 1 < groups.size())
        selectedGroupWithGroup(groups.at(index - 1));
    else if (index >= 0 && index < groups.size())
        selectedGroupWithGroup(groups.at(index));
}

void QVOptionalVC::hqInitSuccess()
{
    // Reloads the group as on a first visit, but keeps the subscription and the refreshed flag
    // that selectedGroupWithGroup would reset.
    m_stockVC->setIsFirstIn(true);
    if (m_currentGroup)
        m_stockVC->getGroupStockList();
}

void QVOptionalVC::refreshAllStock()
{
    QVOptionalStocksManager* manager = pageManager();
    if (!m_currentGroup && manager && manager->allGroup())
        selectedGroupWithGroup(manager->allGroup());
    m_stockVC->refreshStockWarningSign();
    m_stockVC->threeSecondEvent();
}

void QVOptionalVC::hotKeyEventForMoveupOptional()
{
    m_stockVC->hotKeyEventForMoveupOptional();
}

void QVOptionalVC::hotKeyEventForMoveDownOptional()
{
    m_stockVC->hotKeyEventForMoveDownOptional();
}

// ---------------------------------------------------------------- forwarded

void QVOptionalVC::sendData(const QVariantMap& data)
{
    // m_delegate is null until the market page sets it, so messages the table sends during
    // construction are dropped, here and in the forwarders below.
    if (m_delegate)
        m_delegate->sendData(data);
}

void QVOptionalVC::refreshLayoutRightView(bool show)
{
    if (m_delegate)
        m_delegate->refreshLayoutRightView(show);
}

void QVOptionalVC::threeSecondsRefresh()
{
    if (m_delegate)
        m_delegate->threeSecondsRefresh();
}

void QVOptionalVC::selectChangedWithVc(QVBaseMarketListModel* model, const std::shared_ptr<QVStockModel>& stock)
{
    if (m_delegate)
        m_delegate->selectChangedWithVc(model, stock);
}
