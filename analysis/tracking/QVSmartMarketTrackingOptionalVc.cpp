/*
 * Keeps a strip of watchlist groups above a single content area that shows either the event list
 * or a notice about missing quotes. A group change, from the strip, a deletion or the saved
 * settings, runs through optionalItemClickWithGroup, which clears the old rows, picks the view,
 * stores the new group id, requests its events and asks the delegate to save. The constructor
 * takes a shorter path for the first group and asks for no save. Refills of the strip and
 * permission changes arrive through two notification centres, and a permission change picks the
 * view again for the same group.
 */
#include "analysis/tracking/QVSmartMarketTrackingOptionalVc.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVNewIPOEmptyVc.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <algorithm>

using namespace qvtracking;


QVSmartMarketTrackingOptionalVc::QVSmartMarketTrackingOptionalVc(const QVTrackingTabServices& services,
                                                                 QWidget* parent)
    : QWidget(parent), m_services(services)
{
    // The order matters: configOptionalData needs the strip, and getCurrentViewWithGroupID may
    // return either the list or the notice, so all three exist before those calls.
    m_topMenuView = new QVBaseView(this);
    m_topMenuView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2")));
    m_optionalMenuVc = new QVOptionalTabViewVC(true, m_topMenuView);
    m_optionalMenuVc->setDelegate(this);
    m_listVc = new QVSmartMarketTrackingListVc(this);
    m_listVc->setDelegate(this);
    // The hook gets the list before the first request is made on it.
    if (m_services.prepareList)
        m_services.prepareList(m_listVc);
    m_emptyVc = new QVNewIPOEmptyVc(this);
    m_emptyVc->setTitleString(qvtracking::hkQuoteNotice());
    if (m_emptyVc->imageView())
        m_emptyVc->imageView()->hide();
    m_emptyVc->hide();

    configOptionalData();
    // An empty group id has no system index, so this first view is the list.
    m_currentView = getCurrentViewWithGroupID(QString());
    m_currentView->show();
    layoutContent();

    // The all-stocks group to start with; the card hands the saved group over afterwards.
    const GroupPtr all = m_services.allGroup ? m_services.allGroup() : nullptr;
    if (all && !all->groupId.isEmpty()) {
        m_currentGroupId = all->groupId;
        m_optionalMenuVc->setSelectGroup(all);
        const qint64 at = m_optionalMenuVc->searchGroupIndexWithGroup(all);
        // The strip may not hold this group; its events are requested all the same.
        if (at != QVOptionalTabViewVC::kNotFound)
            m_optionalMenuVc->selectItemWithIndex(at);
        changeViewWithGroupID(m_currentGroupId);
        requestListDataWithSettingChanged(true);
    }

    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification&) { configOptionalData(); }, QVOptionalStocksManager::kQuerySuccess);
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
            hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong());
        });
}

QVSmartMarketTrackingOptionalVc::~QVSmartMarketTrackingOptionalVc()
{
    // The observer's callback captures this object, so it is withdrawn before the object goes.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void QVSmartMarketTrackingOptionalVc::configOptionalData()
{
    QList<GroupPtr> groups = m_services.groups ? m_services.groups() : QList<GroupPtr>();
    // The comparison below dereferences both groups, so null entries have to go first.
    groups.removeAll(nullptr);
    // Order numbers are compared as numbers, so 9 comes before 10, and groups with equal numbers
    // keep the order in which the service gave them.
    std::stable_sort(groups.begin(), groups.end(), [](const GroupPtr& a, const GroupPtr& b) {
        return a->orderNum.toLongLong() < b->orderNum.toLongLong();
    });
    m_optionalMenuVc->updateMenuDataSourceWithGroups(groups);
}

QString QVSmartMarketTrackingOptionalVc::systemIndexOf(const QString& groupId) const
{
    // An empty result means an empty id, no lookup service or an unknown group; callers treat all
    // three as a group without quote restrictions.
    if (groupId.isEmpty() || !m_services.groupById)
        return {};
    const GroupPtr g = m_services.groupById(groupId);
    return g ? g->systemGroupIndex : QString();
}

QWidget* QVSmartMarketTrackingOptionalVc::getCurrentViewWithGroupID(const QString& groupId)
{
    // Besides choosing, this writes the notice's title, so it is more than a getter. A missing
    // permission callback counts as no permission: index "1" without canReadLv2 gives the Hong
    // Kong notice, while any index other than "1" and "2" gives the list.
    const QString system = systemIndexOf(groupId);
    QString (*notice)() = nullptr;
    if (system == u"1" && !(m_services.canReadLv2 && m_services.canReadLv2()))
        notice = qvtracking::hkQuoteNotice;
    else if (system == u"2" && !(m_services.displayUSMarket && m_services.displayUSMarket()))
        notice = qvtracking::usQuoteNotice;
    if (!notice)
        return m_listVc;
    m_emptyVc->setTitleString(notice());
    if (m_emptyVc->imageView())
        m_emptyVc->imageView()->hide();
    m_emptyVc->setIsTitleCenter(true);
    return m_emptyVc;
}

void QVSmartMarketTrackingOptionalVc::changeViewWithGroupID(const QString& groupId)
{
    QWidget* next = getCurrentViewWithGroupID(groupId);
    if (m_currentView && m_currentView != next)
        m_currentView->hide();
    m_currentView = next;
    next->show();
    // Only the current view is given a geometry, so one that was hidden during a resize gets its
    // size here.
    layoutContent();
}

void QVSmartMarketTrackingOptionalVc::layoutContent()
{
    const int top = QVOptionalTabViewVC::kCompactHeight;
    m_topMenuView->setGeometry(0, 0, width(), top);
    m_optionalMenuVc->setGeometry(0, 0, width(), top);
    // The view takes what the strip leaves, never less than zero: with a strip of 30 in a tab 300
    // high it gets 270.
    if (m_currentView)
        m_currentView->setGeometry(0, top, width(), std::max(0, height() - top));
}

void QVSmartMarketTrackingOptionalVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void QVSmartMarketTrackingOptionalVc::setLocSettingConfigs(const QVTrackingSections& configs)
{
    m_configs = configs;
    m_listVc->setLocSettingConfigs(configs);
}

void QVSmartMarketTrackingOptionalVc::setSecondInfo(const QVariantMap& info)
{
    m_secondInfo = info;
    const QString id = info.value(kGroupIdKey).toString();
    // A missing or unknown id gives a null group, which switches the tab to no group: rows cleared
    // and nothing requested.
    const GroupPtr group = m_services.groupById && !id.isEmpty() ? m_services.groupById(id) : nullptr;
    optionalItemClickWithGroup(group);
}

void QVSmartMarketTrackingOptionalVc::optionalItemClickWithGroup(const GroupPtr& group)
{
    const QString id = group ? group->groupId : QString();
    // No group at all is always a switch (to none).
    if (group && id == m_currentGroupId)
        return;
    // The old group's rows go at once, so they do not stand under the new group while its events
    // are on their way.
    m_listVc->model().reloadTableViewWithDataSource({});
    // Read before m_currentGroupId is overwritten below, as the view choice needs both the old and
    // the new group.
    const QString before = systemIndexOf(m_currentGroupId);
    const QString after = systemIndexOf(id);
    const bool noHk = !(m_services.canReadLv2 && m_services.canReadLv2());
    const bool noUs = !(m_services.displayUSMarket && m_services.displayUSMarket());
    // The view changes only when a restricted group is left or entered without its quotes. Going
    // from the Hong Kong group to an ordinary one swaps the notice for the list; between two
    // ordinary groups the list simply stays.
    if (((before == u"1" || after == u"1") && noHk) || ((before == u"2" || after == u"2") && noUs))
        changeViewWithGroupID(id);
    m_currentGroupId = id;
    m_optionalMenuVc->setSelectGroup(group);
    requestListDataWithSettingChanged(false);
    if (m_delegate)
        m_delegate->smartMarketTrackingVcSavaPreferenceWithCodeChanged(false);
}

void QVSmartMarketTrackingOptionalVc::requestListDataWithSettingChanged(bool changed)
{
    // The settings go to the list before the request, and they go even when no group is chosen.
    m_listVc->setLocSettingConfigs(m_configs);
    if (!m_currentGroupId.isEmpty())
        m_listVc->configListVcWithTrackType(1, {{kGroupIdKey, m_currentGroupId}}, changed);
}

void QVSmartMarketTrackingOptionalVc::refreshEvent()
{
    m_listVc->model().refreshEvent();
}

void QVSmartMarketTrackingOptionalVc::deleteGroupWithGroup(const GroupPtr& group, qint64 index)
{
    // The strip is refilled first, so the index below is applied to the groups that remain.
    configOptionalData();
    if (!group || group->groupId != m_currentGroupId)
        return;
    const auto& groups = m_optionalMenuVc->groups();
    qint64 at = -1;
    // The neighbour before the deleted group takes over: in A, B, C, D, deleting C at index 2
    // selects B at 1. Deleting index 0 selects the new first group.
    if (index >= 1 && index - 1 < groups.size())
        at = index - 1;
    else if (index >= 0 && index < groups.size())
        at = index;
    if (at < 0)
        return;
    m_optionalMenuVc->selectItemWithIndex(at);
    optionalItemClickWithGroup(groups.at(at));
}

void QVSmartMarketTrackingOptionalVc::hqPermissionSwitch(qint64 mask)
{
    std::function<bool()> granted;
    // Only the bits 1 and 2 matter here; a mask with neither is ignored.
    if (mask & 1)
        granted = m_services.canReadLv2;
    else if (mask & 2)
        granted = m_services.displayUSMarket;
    else
        return;
    // The view is picked again whether quotes were gained or lost, but only a gain goes on to
    // configure the list again.
    if (!m_currentGroupId.isEmpty())
        changeViewWithGroupID(m_currentGroupId);
    if (granted && granted())
        handlePermissionChange();
}

void QVSmartMarketTrackingOptionalVc::handlePermissionChange()
{
    m_listVc->configListVcWithTrackType(1, {{kGroupIdKey, m_currentGroupId}}, true);
    m_listVc->model().reOrderActionWithIsConnect(false);
}

void QVSmartMarketTrackingOptionalVc::listVcMouseClickEvent()
{
    if (m_delegate)
        m_delegate->listViewClickEvent();
}

void QVSmartMarketTrackingOptionalVc::listVcDoubleClickEventWithSelectItem(const QVStockModel& stock)
{
    if (m_delegate)
        m_delegate->listVcDoubleClickEventWithSelectItem(stock);
}
