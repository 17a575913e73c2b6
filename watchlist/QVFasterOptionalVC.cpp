/*
 * Builds the panel once in the constructor and then keeps three things in step: the group in
 * m_selectGroup, the tab strip and the stock list. Tab clicks, deletions, reload notifications and
 * the host's stock changes end in selectItemWithGroup when another group must be shown, and that
 * passes the group to the strip and the list and reports it to the host. Row choices travel the
 * other way, from the list's blocks to the host's callbacks, with m_stockItem remembering the
 * stock in between. m_needUpdateSelectItem, m_firstSelFlag and m_needFindStockGroup carry pending
 * work from one call to a later one.
 */
#include "watchlist/QVFasterOptionalVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVThemeColor.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/model/QVWatchlistQuotes.h"
#include "core/theme/QVAppFont.h"

#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

namespace {

// Returned by reference, so keepGroupsAcrossRebuild writes the same flag that the destructors
// read.
bool& keepingGroups()
{
    static bool keeping = false;
    return keeping;
}

// The group each page's list showed when it went during a rebuild, by source.
QHash<quint64, QString>& heldGroups()
{
    // Keyed by source alone: when two lists of one source go during a rebuild, the later one
    // overwrites the earlier.
    static QHash<quint64, QString> held;
    return held;
}

QColor fastModuleSkin(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

// A null stock becomes a default item, so the host's callbacks are handed an item in either case.
QVStockItem fastItemOf(const QVFasterOptionalVC::StockPtr& stock)
{
    return stock ? QVStockItem::itemWithItem(*stock) : QVStockItem();
}

} // namespace

QVFasterOptionalVC* QVFasterOptionalVC::fasterOptionalVcWithSource(quint64 source, const QString& saveGroupId,
                                                                  QWidget* parent)
{
    return new QVFasterOptionalVC(source, saveGroupId, parent);
}

// setupUI reads m_source and m_saveGroupId, so both must be set before it runs. The host can set
// its callbacks only after construction, so the group chosen here is not reported; the host can
// read it with getFasterOptionalVCUserBehavior.
QVFasterOptionalVC::QVFasterOptionalVC(quint64 source, const QString& saveGroupId, QWidget* parent)
    : QWidget(parent), m_source(source), m_saveGroupId(saveGroupId)
{
    setObjectName(QStringLiteral("QVFasterOptionalVC"));
    setupUI();
}

void QVFasterOptionalVC::keepGroupsAcrossRebuild(bool keep)
{
    // Only switching on clears the map. Switching off leaves the entries, so a list built
    // afterwards can still pick up its group.
    if (keep)
        heldGroups().clear();
    keepingGroups() = keep;
}

QVFasterOptionalVC::~QVFasterOptionalVC()
{
    if (keepingGroups() && m_source != 2 && m_selectGroup && !m_selectGroup->groupId.isEmpty())
        heldGroups().insert(m_source, m_selectGroup->groupId);
    // The socket observers were registered under this object and go in one call; the rights
    // observer was registered for an id and is removed by that id, where 0 means none was
    // registered.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    if (m_whiteListObserver)
        QVNotificationCenter::defaultCenter().removeObserver(m_whiteListObserver);
}

QVOptionalTabViewVC* QVFasterOptionalVC::tabViewVC()
{
    // Built on first use. setupUI creates m_menuView before the first call, so the strip becomes a
    // child of the menu bar, and layoutParts places it in that bar's coordinates.
    if (!m_tabViewVC) {
        m_tabViewVC = new QVOptionalTabViewVC(true, m_menuView ? m_menuView : this);
        m_tabViewVC->setDelegate(this);
    }
    return m_tabViewVC;
}

QVFasterOptionalStockListBaseVC* QVFasterOptionalVC::listVc()
{
    if (m_listVc)
        return m_listVc;
    m_listVc = new QVFasterOptionalStockListBaseVC(this);
    // Each block tests this pointer before it touches the panel, so a call that arrives after the
    // panel is gone does nothing.
    QPointer<QVFasterOptionalVC> self(this);
    m_listVc->loadDataFinishedBlock = [self] {
        // Puts the selection back on the remembered stock after each load of the rows.
        if (self && self->m_listVc)
            self->m_listVc->selectStock(self->m_stockItem, true);
    };
    m_listVc->stockListSelectChangedHandle = [self](const StockPtr& stock) {
        if (!self)
            return;
        if (self->fastOpHandle) {
            // Stored before the host is told: if the host answers with selectStockChanged for the
            // same stock, the equal code ends that call at once. Without fastOpHandle the
            // remembered stock does not change, even when fastHandleSelectRow is set.
            self->m_stockItem = fastItemOf(stock);
            self->fastOpHandle(self->m_stockItem);
        }
        if (self->fastHandleSelectRow)
            self->fastHandleSelectRow(self, fastItemOf(stock));
    };
    m_listVc->stockListDetailsHandle = [self](const StockPtr& stock) {
        if (!self || !self->fastOpDetailsHandle)
            return;
        // Here, as in the deal block below, the host is called while m_stockItem still holds the
        // previous stock.
        self->fastOpDetailsHandle(fastItemOf(stock));
        self->m_stockItem = fastItemOf(stock);
    };
    m_listVc->stockListDealHanle = [self](const StockPtr& stock) {
        if (!self || !self->fastOpDealHandle)
            return;
        self->fastOpDealHandle(fastItemOf(stock));
        self->m_stockItem = fastItemOf(stock);
    };
    m_listVc->selectStockChangedBlock = [self](QVFasterOptionalStockListBaseVC*) {
        if (self && self->fastHandleBlock)
            self->fastHandleBlock(self->m_identifier);
    };
    m_listVc->listStyleDidChangedBlock = [self] {
        if (self && self->statesChangedCallback)
            self->statesChangedCallback(self, self->getFasterOptionalVCUserBehavior());
    };
    return m_listVc;
}

// ---------------------------------------------------------------- building the view

void QVFasterOptionalVC::setupUI()
{
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    sockets.addObserver(this, [this](const QVNotification&) { reloadStockList(); }, QVOptionalStocksManager::kQuerySuccess);
    sockets.addObserver(this, [this](const QVNotification&) { reloadStockList(); },
                        QVOptionalStocksManager::kGroupCountSuccess);
    sockets.addObserver(this, [this](const QVNotification&) { sucessStockList(); },
                        QVOptionalStocksManager::kAddStockSuccess);
    // The id is kept because the destructor needs it to remove this observer.
    m_whiteListObserver = QVNotificationCenter::defaultCenter().addObserver(
        this, QVOptionalStocksManager::kAShareRightNotification,
        [this](const QVNotification&) { stockWhiteListQueryNotification(); });

    // The title bar is painted by the module (it follows the skin); the view on it only takes
    // the right clicks of a card's copy/paste menu, so it stays transparent.
    m_topMenuView = new DrawViewBgColor(QColor(Qt::transparent), this);
    m_topMenuView->setObjectName(QStringLiteral("topMenuView"));
    m_topTit = new QLabel(QVLocalizedString("自选列表"), m_topMenuView);
    m_topTit->setObjectName(QStringLiteral("topTit"));
    QFont f = m_topTit->font();
    qv::setFontPixels(f, 13);
    f.setBold(true);
    m_topTit->setFont(f);

    m_delBtn = new QToolButton(m_topMenuView);
    m_delBtn->setObjectName(QStringLiteral("delBtn"));
    m_delBtn->setAutoRaise(true);
    m_delBtn->setVisible(m_source == 2);
    connect(m_delBtn, &QToolButton::clicked, this, [this] { fromSupViewRemAction(); });
    // Makes the first stock from the host stay in the opening group; see selectStockChanged.
    m_firstSelFlag = true;

    m_menuView = new QWidget(this);
    m_menuView->setObjectName(QStringLiteral("menuView"));
    m_menuTopLine = new QWidget(this);
    m_menuTopLine->setObjectName(QStringLiteral("menuTopLine"));
    m_menuTopLine->setAutoFillBackground(true);
    m_menuTopLine->hide();

    // The settings button opens the watchlist settings at the shown group.
    m_typeClickBtn = new QToolButton(m_source == 2 ? static_cast<QWidget*>(m_topMenuView) : m_menuView);
    m_typeClickBtn->setObjectName(QStringLiteral("typeClickBtn"));
    m_typeClickBtn->setAutoRaise(true);
    connect(m_typeClickBtn, &QToolButton::clicked, this, [this] { optionalSettingBtnAction(); });

    // Only reported through topViewHeight(); layoutParts works out its positions without it.
    m_topViewHeight = kTitleHeight;
    if (m_source == 2) {
        // Without auto fill the window colour that applySkin puts in the palette would not be
        // painted.
        m_menuView->setAutoFillBackground(true);
        m_menuTopLine->show();
        m_topViewHeight = 60;
        m_topMenuView->setNeedRightMouseMenu(true);
        // A block rather than ready data, so the card is described with the group and stock it has
        // when the block is called.
        m_topMenuView->setPanelCreateNeedDataBlock([this] { return panelCreateNeedData(); });
    }
    // Touches the title, both buttons, the line and the menu bar, so it has to come after all of
    // them are created.
    applySkin();
    // The pages keep their module across skin switches.
    qv::followTheme(this, [this] { applySkin(); });
    // Called for their side effect: layoutParts uses m_tabViewVC and m_listVc directly, so both
    // must exist before it first runs.
    tabViewVC();
    listVc();

    // The list gets the default group before the strip is filled. From then on selectItemWithGroup
    // treats that group as already shown and returns early.
    _configDefaultSelGroup();
    if (m_selectGroup)
        m_listVc->setCurrentGroup(m_selectGroup);
    m_needUpdateSelectItem = true;
    _reloadGroupCollectionView();
    layoutParts();
}

void QVFasterOptionalVC::applySkin()
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    // name() gives the colour as #RRGGBB, so an alpha value in the skin colour is dropped.
    m_topTit->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(fastModuleSkin("kTheme_t_main").name()));
    m_delBtn->setIcon(skin.imageForName(QStringLiteral("QVPanel_closed")));
    m_typeClickBtn->setIcon(skin.imageForName(QStringLiteral("QVStock_Panel_setter")));
    QPalette linePal = m_menuTopLine->palette();
    linePal.setColor(QPalette::Window, fastModuleSkin("kTheme_f_main"));
    m_menuTopLine->setPalette(linePal);
    // Pages leave the menu bar unfilled, and the background drawn by paintEvent shows through.
    if (m_source == 2) {
        QPalette pal = m_menuView->palette();
        pal.setColor(QPalette::Window, fastModuleSkin("kTheme_kmain_bg"));
        m_menuView->setPalette(pal);
    }
}

void QVFasterOptionalVC::layoutParts()
{
    const int W = width();
    // One pixel short of the title height, so the separator that paintEvent draws at y = 29 is not
    // covered.
    m_topMenuView->setGeometry(0, 0, W, kTitleHeight - 1);
    m_topTit->setGeometry(12, 0, qMax(0, W - 60), kTitleHeight);
    m_delBtn->setGeometry(W - 26, (kTitleHeight - 20) / 2, 20, 20);
    int y = kTitleHeight;
    if (m_source == 2) {
        m_menuTopLine->setGeometry(0, y, W, 1);
        y += 1;
    }
    const int menuHeight = QVOptionalTabViewVC::kCompactHeight + 6;
    m_menuView->setGeometry(0, y, W, menuHeight);
    // Room for the settings button on pages. At W = 200 the strip starts at -1 and is 176 wide,
    // ending at x = 175, exactly where the button begins; the button ends at 195, leaving 5
    // pixels. On a card the strip runs to the full 200.
    const int trailing = m_source == 2 ? 0 : -25;
    m_tabViewVC->setGeometry(-1, 6, qMax(0, W + 1 + trailing), QVOptionalTabViewVC::kCompactHeight);
    // The coordinates belong to the parent chosen in setupUI: the title bar on a card, the menu
    // bar on a page. At W = 200 the card's button spans 154 to 174 and touches the close button.
    // On a page the extra 3 centres it on the strip, which starts 6 pixels down.
    if (m_source == 2)
        m_typeClickBtn->setGeometry(W - 26 - 20, (kTitleHeight - 20) / 2, 20, 20);
    else
        m_typeClickBtn->setGeometry(W - 5 - 20, (menuHeight - 20) / 2 + 3, 20, 20);
    y += menuHeight;
    // The list takes what is left, and a panel lower than its bars gives it height 0 instead of a
    // negative one.
    m_listVc->setGeometry(0, y, W, qMax(0, height() - y));
}

void QVFasterOptionalVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVFasterOptionalVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Order matters: the title band covers the background and the separator covers the last row of
    // the band.
    p.fillRect(rect(), fastModuleSkin("kTheme_kmain_bg"));
    p.fillRect(QRect(0, 0, width(), kTitleHeight), fastModuleSkin("kTheme_kmain_bg2"));
    p.fillRect(QRect(0, kTitleHeight - 1, width(), 1), fastModuleSkin("kTheme_f_main"));
}

// ---------------------------------------------------------------- groups

void QVFasterOptionalVC::_configDefaultSelGroup()
{
    // Tries the group held over a rebuild, then on pages the smart market group, otherwise the
    // saved group or the all group. Nothing is passed to the strip or the list here, and
    // m_selectGroup may still be null afterwards, so callers must check it.
    QVOptionalStocksManager* m = QVOptionalStocksManager::current();
    if (!m)
        return;
    if (m_source != 2) {
        const auto held = heldGroups().constFind(m_source);
        if (held != heldGroups().constEnd())
            if (const GroupPtr g = m->getLocalGroupModelWithGroupId(*held)) {
                m_selectGroup = g;
                // Used once, so a later list of this page starts from its default again. The
                // removal invalidates the iterator, which is not used after it.
                heldGroups().remove(m_source);
                return;
            }
    }
    const QVOptUIComponets& ui = m->uiComponets();
    QString id;
    if (m_source != 2 && ui.needSmartShowGroup) {
        const bool hk = QVOptUIComponets::isHKMarketTradeTime();
        const GroupPtr fallback = hk ? m->hkGroup() : m->usGroup();
        id = hk ? ui.hkShowGroupId : ui.usShowGroupId;
        // The market's own group steps in twice: when no id is configured, and below when the
        // configured id no longer finds a group. In Hong Kong hours, an hkShowGroupId of a deleted
        // group thus ends as the id of hkGroup().
        if (id.isEmpty() && fallback)
            id = fallback->groupId;
        if (!m->getLocalGroupModelWithGroupId(id) && fallback)
            id = fallback->groupId;
    } else {
        // An empty id and "0" both count as no saved group and lead to the all group.
        if (!m_saveGroupId.isEmpty() && m_saveGroupId != u"0")
            id = m_saveGroupId;
        else if (m->allGroup())
            id = m->allGroup()->groupId;
    }
    // A saved id that finds no group leaves m_selectGroup as it was. The all group below is
    // reached only when no id came out at all; _reloadGroupCollectionView has its own fallback for
    // a group missing from the strip.
    if (!id.isEmpty()) {
        if (const GroupPtr g = m->getLocalGroupModelWithGroupId(id))
            m_selectGroup = g;
    } else if (m->allGroup()) {
        m_selectGroup = m->allGroup();
    }
}

void QVFasterOptionalVC::_reloadGroupCollectionView()
{
    QVOptionalStocksManager* m = QVOptionalStocksManager::current();
    QVOptionalTabViewVC* strip = tabViewVC();
    strip->updateMenuDataSourceWithGroups(m ? m->getGroupModels() : QVOptionalTabViewVC::Groups());
    // Without the flag only the tabs are refreshed and the selection is left alone.
    if (!m_needUpdateSelectItem)
        return;
    if (!m_selectGroup)
        _configDefaultSelGroup();
    qint64 index = strip->searchGroupIndexWithGroup(m_selectGroup);
    if (index == QVOptionalTabViewVC::kNotFound) {
        // The flag stays set on this and the other early returns, so the next reload tries the
        // selection again once groups have arrived.
        if (strip->groups().isEmpty())
            return;
        GroupPtr all;
        for (const GroupPtr& g : strip->groups())
            if (g && g->systemGroupIndex == u"0") {
                all = g;
                break;
            }
        if (!all)
            return;
        // Goes through selectItemWithGroup so that the list changes along with the tab; the index
        // is then looked up anew for the new group.
        selectItemWithGroup(all);
        index = strip->searchGroupIndexWithGroup(all);
        if (index == QVOptionalTabViewVC::kNotFound)
            return;
    }
    strip->selectItemWithIndex(index, true);
    m_needUpdateSelectItem = false;
}

bool QVFasterOptionalVC::selectItemWithGroup(const GroupPtr& group)
{
    if (!group)
        return false;
    // Groups are compared by id, not by object. While the list has no group yet, even the same id
    // goes through, so that the list gets filled. A false result means nothing was changed or
    // reported.
    if (m_selectGroup && listVc()->currentGroup() && group->groupId == m_selectGroup->groupId)
        return false;
    m_selectGroup = group;
    QVOptionalTabViewVC* strip = tabViewVC();
    strip->setSelectGroup(group);
    strip->selectItemWithGroup(group);
    // The load takes no group argument, so the list's group has to be set first.
    listVc()->setCurrentGroup(group);
    listVc()->loadLocalStcokData();
    // Reported last, when the behaviour map already carries the new group's id.
    if (statesChangedCallback)
        statesChangedCallback(this, getFasterOptionalVCUserBehavior());
    return true;
}

void QVFasterOptionalVC::itemClickEventWithGroup(const GroupPtr& group)
{
    // This report still carries the old group, as m_selectGroup has not moved yet. A click on
    // another group therefore gives two reports, old then new, and a click on the shown group
    // gives one.
    if (statesChangedCallback)
        statesChangedCallback(this, getFasterOptionalVCUserBehavior());
    selectItemWithGroup(group);
    if (QVStockItem::isEffective(&m_stockItem))
        listVc()->selectStock(m_stockItem, true);
    // Only a click stores the preference; groups reached by following a stock or by a reload are
    // not saved here. Both pages write the same key.
    if (m_source != 2 && group && !group->groupId.isEmpty())
        QVPreferenceManager::setPreferenceValue(group->groupId, QVOptUIComponets::kFastSaveGroupKey);
}

void QVFasterOptionalVC::deleteGroupWithGroup(const GroupPtr& group, qint64 index)
{
    // The tabs are refreshed first, so index, the deleted group's old position, is applied below
    // to the shortened strip.
    _reloadGroupCollectionView();
    QVOptionalTabViewVC* strip = tabViewVC();
    const GroupPtr shown = strip->selectGroup();
    // Deleting a group that is not shown leaves the selection where it is.
    if (!group || !shown || group->groupId != shown->groupId)
        return;
    // Prefers the left neighbour. From A, B, C, deleting B (index 1) leaves A, C and picks
    // position 0, A; deleting A (index 0) leaves B, C and picks position 0, B. If no group is
    // left, nothing is selected.
    const qint64 n = strip->groups().size();
    if (index >= 1 && index - 1 < n)
        selectItemWithGroup(strip->groups().at(index - 1));
    else if (index >= 0 && index < n)
        selectItemWithGroup(strip->groups().at(index));
}

// Empty while no group with an id is selected, so callers must allow for the key being absent.
QVariantMap QVFasterOptionalVC::getFasterOptionalVCUserBehavior() const
{
    QVariantMap out;
    if (m_selectGroup && !m_selectGroup->groupId.isEmpty())
        out.insert(QStringLiteral("vGroupId"), m_selectGroup->groupId);
    return out;
}

QVariantMap QVFasterOptionalVC::panelCreateNeedData() const
{
    QVOptionalStocksManager* m = QVOptionalStocksManager::current();
    const QVariantMap stock{{QStringLiteral("code"), m_stockItem.securityCode()},
                            {QStringLiteral("name"), m_stockItem.name()},
                            {QStringLiteral("dataType"), m_stockItem.dataType()}};
    // The entries are told apart by position only, so their order and number must stay as they
    // are. Without a manager the style is given as 0.
    const QVariantList control{QStringLiteral("QVFasterOptionalVC"),
                               stock,
                               0,
                               m ? int(m->uiComponets().currentStyle) : 0,
                               0,
                               getFasterOptionalVCUserBehavior()};
    return {{QStringLiteral("control"), control}};
}

// ---------------------------------------------------------------- the host's stock

void QVFasterOptionalVC::selectStockChanged(const QVStockItem& stock)
{
    // These early returns leave m_firstSelFlag and m_needFindStockGroup untouched, so the pending
    // step waits for the next call that gets through.
    if (stock.securityCode().isEmpty() || !m_selectGroup)
        return;
    // A repeat of the remembered stock is ignored unless a search for its group was asked for.
    if (!m_needFindStockGroup && stock.securityCode() == m_stockItem.securityCode())
        return;
    // The argument may be m_stockItem itself, as sucessStockList passes it; the new item is made
    // before the member is assigned.
    m_stockItem = QVStockItem::itemWithItem(stock);
    QVFasterOptionalStockListBaseVC* list = listVc();
    // The first stock is selected in the opening group without a search, so the group picked at
    // creation stays on screen even if it does not hold the stock.
    if (m_firstSelFlag) {
        list->selectStock(m_stockItem, true);
    } else if (m_selectGroup->containStockWithCode(m_stockItem.securityCode())) {
        list->selectStock(m_stockItem, true);
    } else {
        QVOptionalStocksManager* m = QVOptionalStocksManager::current();
        const GroupPtr all = m ? m->allGroup() : nullptr;
        const auto held = all ? all->getStockitemWithSecuretyCode(m_stockItem.securityCode()) : nullptr;
        // Moves to the all group only if that group holds the stock; otherwise the shown group
        // stays and the list is called with false.
        if (held && QVStockItem::isEffective(held.get())) {
            const qint64 index = tabViewVC()->searchGroupIndexWithGroup(all);
            if (index != QVOptionalTabViewVC::kNotFound)
                tabViewVC()->selectItemWithIndex(index, true);
            selectItemWithGroup(all);
            list->selectStock(m_stockItem, true);
        } else {
            list->selectStock(m_stockItem, false);
        }
    }
    m_firstSelFlag = false;
    m_needFindStockGroup = false;
}

void QVFasterOptionalVC::refreshAllStock()
{
    listVc()->threeSecondRefresh();
}

void QVFasterOptionalVC::BMPManualRefreshData()
{
    listVc()->BMPManualRefresh();
}

void QVFasterOptionalVC::hotKeyEventForMoveupOptional()
{
    listVc()->hotKeyEventForMoveupOptional();
}

void QVFasterOptionalVC::hotKeyEventForMoveDownOptional()
{
    listVc()->hotKeyEventForMoveDownOptional();
}

// The result tells the caller whether the action was taken, so unknown names can be offered
// elsewhere.
bool QVFasterOptionalVC::keyAction(const QString& action)
{
    if (action == u"hotKeyEventForMoveupOptional") {
        hotKeyEventForMoveupOptional();
        return true;
    }
    if (action == u"hotKeyEventForMoveDownOptional") {
        hotKeyEventForMoveDownOptional();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- notifications

void QVFasterOptionalVC::sucessStockList()
{
    QPointer<QVFasterOptionalVC> self(this);
    // The step runs 0.2 seconds later, so the panel may be gone by then and the manager and its
    // groups are fetched afresh inside the block.
    qv::watchlistquotes::schedule(m_scheduler, kStockAddedDelaySeconds, this, [self] {
        if (!self)
            return;
        QVOptionalStocksManager* m = QVOptionalStocksManager::current();
        if (!m || !m->allGroup() || m->allGroup()->stockArr.isEmpty())
            return;
        // Needed because the stock passed is the remembered one, which selectStockChanged would
        // otherwise skip as a repeat. If no stock is remembered, the flag stays set for the next
        // one from the host.
        self->m_needFindStockGroup = true;
        self->selectStockChanged(self->m_stockItem);
    });
}

void QVFasterOptionalVC::reloadStockList()
{
    if (!m_selectGroup)
        _configDefaultSelGroup();
    // A query rebuilds the group objects: the shown group is taken again by its id.
    if (QVOptionalStocksManager* m = QVOptionalStocksManager::current(); m && m_selectGroup)
        if (const GroupPtr fresh = m->getLocalGroupModelWithGroupId(m_selectGroup->groupId);
            fresh && fresh != m_selectGroup && listVc()->currentGroup()) {
            // Replaced by hand because selectItemWithGroup sees the same id and returns early,
            // which would leave the strip and the list on the old object.
            m_selectGroup = fresh;
            tabViewVC()->setSelectGroup(fresh);
            listVc()->setCurrentGroup(fresh);
            listVc()->loadLocalStcokData();
        }
    // Has an effect only while the list has no group, for instance when the groups arrive after
    // the panel was built.
    selectItemWithGroup(m_selectGroup);
    m_needUpdateSelectItem = true;
    _reloadGroupCollectionView();
}

void QVFasterOptionalVC::stockWhiteListQueryNotification()
{
    m_topViewHeight = kTitleHeight;
    if (m_source == 2) {
        m_menuTopLine->show();
        m_topViewHeight = 60;
    }
    m_needUpdateSelectItem = true;
    // Refreshes the tabs and selects again, but unlike reloadStockList does not fetch the shown
    // group anew by its id.
    _reloadGroupCollectionView();
}

// ---------------------------------------------------------------- actions and lookups

void QVFasterOptionalVC::optionalSettingBtnAction()
{
    tabViewVC()->showOptionalSettingWcWithGroup(m_selectGroup);
}

void QVFasterOptionalVC::fromSupViewRemAction()
{
    // Nothing is removed here: the notification carries the identifier, and closing the card is
    // left to whoever observes it.
    QVNotificationCenter::defaultCenter().postNotification(kRemoveSubViewNotification, this,
                                                           {{QStringLiteral("object"), m_identifier}});
}

// Matches on the security code alone and returns the first hit, or -1 when there is none.
qint64 QVFasterOptionalVC::_rowOfStock(const QVStockItem& stock, const QList<QVStockItem>& list)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).securityCode() == stock.securityCode())
            return i;
    return -1;
}

qint64 QVFasterOptionalVC::getGroupIndexWithGroupID(const QString& groupId)
{
    // Positions are those of the strip's present groups, so an index goes stale once the strip is
    // refreshed. Null entries are skipped but still counted.
    const auto& groups = tabViewVC()->groups();
    for (qsizetype i = 0; i < groups.size(); ++i)
        if (groups.at(i) && groups.at(i)->groupId == groupId)
            return i;
    return -1;
}

bool QVFasterOptionalVC::isEqualStockMarketType(const QVStockItem& a, const QVStockItem& b)
{
    return a.marketType() == b.marketType();
}
