/*
 * Runs the market page: two tab bars, a choice menu, one visible list page or the watchlist, and
 * an optional column on the right. Tab clicks and outside requests meet in
 * selectViewWithMarketType, which stores the market, sub type and second item and then goes to
 * showOptional or showList. One page object serves several list types, so the current list is
 * known only by m_list together with its stockListType. Code that moves the tabs itself must set
 * m_syncingTabs, or the tab signals would start another selection. Changes are reported through
 * savePreferenceData after the state fields are updated.
 */
#include "market/QVMarketModuleView.h"
#include "market/QVMarketSatelliteInfoView.h"

#include "chart/model/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/QVBaseMarketListVC.h"
#include "watchlist/QVSubOptionalStockVC.h"

#include "core/base/QVNotificationCenter.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/session/QVMarketPermission.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QTabBar>
#include <QToolButton>

namespace {

constexpr int kTabHeight = 30;

// The colours are read at the moment of the call, so the returned text does not follow a later
// change of skin by itself.
QString tabStyle()
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    return QStringLiteral("QTabBar { background: %1; }"
                          "QTabBar::tab { color: %2; background: %1; padding: 6px 14px; border: none; }"
                          "QTabBar::tab:selected { color: %3; border-bottom: 2px solid %3; }")
        .arg(skin.colorForName(QStringLiteral("kTheme_kmain_bg2")).name(),
             skin.colorForName(QStringLiteral("kTheme_t_main")).name(),
             skin.colorForName(QStringLiteral("kTheme_main_rise")).name());
}

// The page class that serves a list type of the three market pages.
const char* pageClassFor(qint64 listType)
{
    // Several list types share one class and therefore one page object, which is why callers must
    // compare the list type as well as the page.
    if (listType >= 1001 && listType <= 1005)
        return "QVSubHKStockVC";
    if ((listType >= 2001 && listType <= 2006) || listType == 2008 || listType == 2009)
        return "QVSubUSStockVC";
    // 3004 is left out on purpose of the range check, falls through to the switch and gets no
    // page.
    if ((listType >= 3001 && listType <= 3006) && listType != 3004)
        return "QVSubHSStockVC";
    switch (listType) {
    case 1008: return "QVFinancingStocksVc";
    case 1009:
    case 1010:
    case 1011: return "QVHKSectionList";
    case 2007: return "QVUSFinancingStocksVc";
    case 2010: return "QVUSOverNightTradeVC";
    case 2011:
    case 2012:
    case 2013: return "QVUSSectionList";
    case 3007: return "QVHSFinancingStocksVc";
    case 3008:
    case 3009: return "QVHSSectionList";
    default: return nullptr;
    }
}

// Names are compared by content, not by pointer. An unknown name ends up as QVHSSectionList, so
// the argument has to come from pageClassFor, and a new class needs an entry in both functions.
QVMarketListPage* makePage(const char* className, QWidget* parent)
{
    const QByteArray name(className);
    if (name == "QVSubHKStockVC")
        return new QVSubHKStockVC(parent);
    if (name == "QVSubUSStockVC")
        return new QVSubUSStockVC(parent);
    if (name == "QVSubHSStockVC")
        return new QVSubHSStockVC(parent);
    if (name == "QVFinancingStocksVc")
        return new QVFinancingStocksVc(parent);
    if (name == "QVUSFinancingStocksVc")
        return new QVUSFinancingStocksVc(parent);
    if (name == "QVHSFinancingStocksVc")
        return new QVHSFinancingStocksVc(parent);
    if (name == "QVUSOverNightTradeVC")
        return new QVUSOverNightTradeVC(parent);
    if (name == "QVHKSectionList")
        return new QVHKSectionList(parent);
    if (name == "QVUSSectionList")
        return new QVUSSectionList(parent);
    return new QVHSSectionList(parent);
}

} // namespace

QVMarketModuleView::QVMarketModuleView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVMarketModuleView"));
    setAutoFillBackground(false);
    m_marketTabs = new QTabBar(this);
    m_marketTabs->setObjectName(QStringLiteral("marketTabs"));
    m_marketTabs->setDrawBase(false);
    m_marketTabs->setExpanding(false);
    m_marketTabs->setStyleSheet(tabStyle());
    // The first tab added becomes current at once and raises currentChanged. The signals are
    // connected further down, so filling the bar selects nothing. The order is fixed, because the
    // tab index is used as the market type.
    for (const char* market : {"自选", "港股", "美股", "A股"})
        m_marketTabs->addTab(QVLocalizedString(market));
    m_listTabs = new QTabBar(this);
    m_listTabs->setObjectName(QStringLiteral("listTabs"));
    m_listTabs->setDrawBase(false);
    m_listTabs->setExpanding(false);
    m_listTabs->setStyleSheet(tabStyle());
    m_choiceButton = new QToolButton(this);
    m_choiceButton->setObjectName(QStringLiteral("listChoiceButton"));
    m_choiceButton->setPopupMode(QToolButton::InstantPopup);
    // This one menu stays for the life of the button. updateChoiceButton empties and refills it.
    m_choiceButton->setMenu(new QMenu(m_choiceButton));
    m_choiceButton->hide();
    {
        QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
        m_choiceButton->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; background: %2; border: 1px solid %3; border-radius: 3px;"
                           " padding: 0 14px 0 8px; }"
                           "QToolButton::menu-indicator { subcontrol-position: right center; right: 4px; }")
                .arg(skin.colorForName(QStringLiteral("kTheme_t_main")).name(),
                     skin.colorForName(QStringLiteral("kTheme_kmain_bg2")).name(),
                     skin.colorForName(QStringLiteral("kTheme_main_rise")).name()));
    }
    connect(m_marketTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (m_syncingTabs || index < 0)
            return;
        // Tab 0 is the watchlist (market type "0"), then Hong Kong "1", US "2" and A shares "3".
        selectViewWithMarketType(QString::number(index), QString(), QVariant());
    });
    connect(m_listTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (m_syncingTabs || index < 0)
            return;
        selectViewWithMarketType(m_marketType, m_listTabs->tabData(index).toString(), QVariant());
    });
    // The US page prepares its current list again when US quotes or the overnight permission change.
    m_permissionObserver = QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
            // Either bit is enough: a mask of 3 or 256 passes, 1 or 4 does not. The list is shown
            // with force, because showList would otherwise find the same page and list type and
            // skip the preparation.
            const int mask = n.userInfo.value(QVMarketPermission::kObjectKey).toInt();
            if (m_list && marketOf(m_list->stockListType()) == 2 && (mask & (2 | 256)))
                showList(m_list->stockListType(), true);
        });
    // Calls showList directly, so the starting list appears without being reported through
    // savePreferenceData.
    showList(listTypeFor(m_marketType, m_subType));
}

QVMarketModuleView::~QVMarketModuleView()
{
    // The observer's block holds a plain `this`, so it must not stay registered after this object
    // is gone.
    if (m_permissionObserver)
        QVNotificationCenter::defaultCenter().removeObserver(m_permissionObserver);
}

// The table both fills the tab bar and decides which sub types listTypeFor accepts, so a list
// missing here cannot be asked for by sub type. Any market other than 2 and 3 gets the Hong Kong
// tabs.
QList<QVMarketModuleView::ListTab> QVMarketModuleView::listTabsOfMarket(int market)
{
    switch (market) {
    case 2:
        return {{2001, "全部美股"}, {2002, "纽交所"}, {2003, "美交所"}, {2004, "纳斯达克"}, {2005, "中概股"},
                {2006, "ETF"}, {2007, "可融资融券股票"}, {2008, "OTC市场"}, {2010, "夜盘"}, {2011, "全部指数"},
                {2012, "行业"}, {2013, "概念"}};
    case 3:
        return {{3001, "全部A股"}, {3002, "沪市主板"}, {3003, "深市主板"}, {3005, "创业板"}, {3006, "科创板"},
                {3007, "可融资股票"}, {3008, "行业"}, {3009, "概念"}};
    default:
        return {{1001, "全部港股"}, {1002, "主板"}, {1003, "创业板"}, {1004, "ETF"}, {1005, "港股通"},
                {1008, "可融资融券股票"}, {1009, "全部指数"}, {1010, "行业"}, {1011, "概念"}};
    }
}

// Brings both tab bars in line with m_list, which must not be null here. The tabs are rebuilt only
// when their list types differ or `retitle` is set, since rebuilding would lose a title put there
// by setCurrentTabTitle.
void QVMarketModuleView::rebuildListTabs(bool retitle)
{
    m_syncingTabs = true;
    const int market = marketOf(m_list->stockListType());
    // The clamp keeps the index off tab 0, which is the watchlist.
    m_marketTabs->setCurrentIndex(std::clamp(market, 1, 3));
    const QList<ListTab> tabs = listTabsOfMarket(market);
    // Tabs are compared by their stored list type, not by their text, so a tab that shows a
    // board's name still counts as the same tab.
    bool same = m_listTabs->count() == tabs.size();
    for (int i = 0; same && i < tabs.size(); ++i)
        same = m_listTabs->tabData(i).toLongLong() == tabs[i].listType;
    if (!same || retitle) {
        // Removing and adding tabs moves the current index. m_syncingTabs is set for the whole
        // rebuild so that these signals are ignored.
        while (m_listTabs->count() > 0)
            m_listTabs->removeTab(0);
        for (const ListTab& tab : tabs)
            m_listTabs->setTabData(m_listTabs->addTab(QVLocalizedString(tab.label)), QString::number(tab.listType));
    }
    for (int i = 0; i < m_listTabs->count(); ++i)
        if (m_listTabs->tabData(i).toLongLong() == m_list->stockListType())
            m_listTabs->setCurrentIndex(i);
    m_syncingTabs = false;
}

// An empty list is refreshed at any hour, so a failed or pending first load is tried again. A
// filled one is refreshed only while its market trades.
bool QVMarketModuleView::shouldRefreshCurrentList() const
{
    if (!m_list)
        return false;
    if (m_list->listModel().dataArrM().isEmpty())
        return true;
    // The trading-time check numbers the markets differently: 1 becomes 0, 2 stays 2 and
    // everything else becomes 1.
    const qint64 marketType = marketOf(m_list->stockListType()) == 1 ? 0 : marketOf(m_list->stockListType()) == 2 ? 2 : 1;
    return KLineCommon::isTradingTimeWithMarketType(marketType, 0);
}

QString QVMarketModuleView::title() const
{
    return QVLocalizedString("行情");
}

QString QVMarketModuleView::description() const
{
    return QVLocalizedString("这里将显示自选股，港股、美股、A股和期货的行情列表、板块与排行。");
}

// Turns a requested market and sub type into a list type that has a tab. ("2", "2007") gives 2007,
// while ("1", "2007") gives 1001, because that list is not in the Hong Kong table. An empty or
// non-numeric sub type gives the market's first list.
qint64 QVMarketModuleView::listTypeFor(const QString& marketType, const QString& subType)
{
    bool ok = false;
    const qint64 requested = subType.toLongLong(&ok);
    const qint64 market = marketType.toLongLong();
    // A list type of the market's own range (1001 .. 1005 for Hong Kong ...) is taken as asked.
    if (ok && market >= 1 && market <= 3)
        for (const ListTab& tab : listTabsOfMarket(int(market)))
            if (tab.listType == requested)
                return requested;
    switch (market) {
    case 2: return 2001;
    case 3: return 3001;
    default: return 1001;
    }
}

void QVMarketModuleView::jumpToSecondList(const QVStockItem& board)
{
    if (board.securityCode().isEmpty() || !m_list)
        return;
    jumpToSecondListWithType(m_list->stockListType(), board);
}

// Changes the text only. The tab data keeps the list type, so rebuildListTabs still recognises the
// tab.
void QVMarketModuleView::setCurrentTabTitle(const QString& title)
{
    if (m_listTabs->currentIndex() >= 0 && !title.isEmpty())
        m_listTabs->setTabText(m_listTabs->currentIndex(), title);
}

// Makes a board, index or ETF item the chosen item of a list type's tab. The item is stored on the
// page first; then the tab is either opened or, if it is already current, loaded again, but only
// when the setter has not done so itself.
void QVMarketModuleView::jumpToSecondListWithType(qint64 listType, const QVStockItem& item)
{
    auto* sections = qobject_cast<QVSectionListPage*>(pageForListType(listType));
    // Besides the section pages only 2006 is accepted: its item lives on the ordinary US stock
    // page.
    if (!sections && listType != 2006)
        return;
    const QVBaseMarketListModel::Row row = QVBaseMarketListModel::convertStockItemToBlinkModel(item);
    // Must be worked out before the item is set and showList runs, since showList may change
    // m_list. The type is compared too, because the same page object may be showing another list.
    const bool wasCurrent = m_list && m_list->stockListType() == listType &&
                            m_list == existingPageForListType(listType);
    // Whether the page's own setter already asked for the list.
    bool requested = false;
    if (listType == 2006) {
        if (auto* us = qobject_cast<QVSubUSStockVC*>(pageForListType(2006)))
            us->setEtfItem(row);
    } else {
        const QVBaseMarketListModel::Row before = sections->itemOfListType(listType);
        // Items are compared by security code. No earlier item counts as a change.
        const bool changes = !(before && before->stockModel()->securityCode() == item.securityCode());
        const bool full = !qobject_cast<QVHSSectionList*>(sections) && !(listType == 2011);
        if (listType == 1009 || listType == 2011)
            sections->setIndexItem(row);
        else if (listType == 1010 || listType == 2012 || listType == 3008)
            sections->setIndustryItem(row);
        else
            sections->setConceptItem(row);
        // Moving the current 1010 tab to another board gives true, and no second request follows.
        // The same board again, list 2011 or an A-share section gives false, and the rows are
        // emptied and requested below.
        requested = wasCurrent && full && changes;
    }
    if (!wasCurrent) {
        // Selecting the tab prepares the list with the kind's new item (and asks for it).
        m_subType = QString::number(listType);
        showList(listType);
    } else if (!requested) {
        QVMarketListPage* page = m_list;
        QVBaseMarketListModel& list = page->listModel();
        // Starts the current list over: the push subscription ends before the rows it covers are
        // dropped, and the new item is in place before the request goes out. escBack follows the
        // same pattern.
        list.cancelSubscribePush();
        list.dataArrM().clear();
        page->reloadData();
        page->setSecondItem(row);
        page->tableViewTypeChanged();
        list.setHadRefreshed(false);
        page->setIsFirstIn(true);
        page->requestStockFundationInfoList();
    }
    // An item without a code means no board is chosen, so an empty value is kept in its place.
    m_secondInfo = item.securityCode().isEmpty() ? QVariant() : QVariant::fromValue(QVStockItem::itemWithItem(item));
    // Set after showList, because rebuilding the tabs would put the plain label back. An item
    // without a code brings the kind's label back, except on 2006, which takes the item's name.
    setCurrentTabTitle(item.securityCode().isEmpty() && listType != 2006
                           ? QVLocalizedString(QVSectionListPage::kindLabel(listType).toUtf8().constData())
                           : item.name());
    updateChoiceButton();
    savePreferenceData();
}

void QVMarketModuleView::tableViewDoubleClickEventWithVc(QVMarketListPage* list, const QVBaseMarketListModel::Row& row,
                                                         bool isSecond)
{
    if (!list || !row)
        return;
    const auto& stock = *row->stockModel();
    // A constituent opens its quote page; a board (or the reset item of an outside re-sort) is
    // chosen as the tab's item.
    if (isSecond && !stock.securityCode().isEmpty())
        openStock(QVStockItem::itemWithItem(stock));
    else
        jumpToSecondListWithType(list->stockListType(), QVStockItem::itemWithItem(stock));
    // Runs after the jump and settles the flag by the code alone: an item with a code leaves the
    // list marked as a second list, the reset item without one clears the mark.
    list->setIsSecondList(!stock.securityCode().isEmpty());
}

// Goes back from a board's constituents to the list of boards. False means there was nothing to go
// back from, and keyPressEvent then passes Escape on to the base class.
bool QVMarketModuleView::escBack()
{
    auto* sections = qobject_cast<QVSectionListPage*>(m_list);
    if (!sections || !sections->listModel().isSecondList())
        return false;
    const qint64 listType = sections->stockListType();
    // The A-share page forgets its item altogether, so the second item becomes null. The others
    // keep an item without a code.
    if (auto* hs = qobject_cast<QVHSSectionList*>(sections)) {
        hs->clearItemOfListType(listType);
        hs->setSecondItem(nullptr);
    } else if (const QVBaseMarketListModel::Row item = sections->clearItemCodeOfListType(listType)) {
        // Hong Kong and US: the kind's item loses its code.
        sections->setSecondItem(item);
    }
    QVBaseMarketListModel& list = sections->listModel();
    list.cancelSubscribePush();
    list.dataArrM().clear();
    sections->reloadData();
    list.setIsSecondList(false);
    sections->tableViewTypeChanged();
    list.setHadRefreshed(false);
    sections->setIsFirstIn(true);
    sections->requestStockFundationInfoList();
    m_secondInfo = QVariant();
    // The list types have not changed, so without `retitle` the tab would keep the board's name.
    rebuildListTabs(true);
    savePreferenceData();
    return true;
}

void QVMarketModuleView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && escBack()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Looks up without making a page. A type with no class gives a null name, under which no page is
// stored, so the result is null.
QVMarketListPage* QVMarketModuleView::existingPageForListType(qint64 listType) const
{
    return m_pages.value(QString::fromLatin1(pageClassFor(listType)), nullptr);
}

// Returns the one page of the type's class, making and wiring it on first need. The page may
// currently be set to another list type of the same class; prepareList switches it.
QVMarketListPage* QVMarketModuleView::pageForListType(qint64 listType)
{
    const char* className = pageClassFor(listType);
    if (!className)
        return nullptr;
    if (QVMarketListPage* page = m_pages.value(QString::fromLatin1(className)))
        return page;
    QVMarketListPage* page = makePage(className, this);
    page->setObjectName(QString::fromLatin1(className));
    page->hide();
    // Pages that already exist get a new sender in setRequestSender; one made later picks it up
    // here.
    if (m_sender)
        page->listModel().setRequestSender(m_sender);
    page->setDelegate(this);
    page->setEventDelegate(this);
    page->setOpenStockBlock([this](const std::shared_ptr<QVStockModel>& stock) {
        if (stock)
            openStock(QVStockItem::itemWithItem(*stock));
    });
    page->setTradeStockBlock([this](const std::shared_ptr<QVStockModel>& stock) {
        if (stock)
            tradeStock(QVStockItem::itemWithItem(*stock));
    });
    // Comes after the sender, delegates and blocks are set, so anything the page does while
    // loading already has them.
    page->viewDidLoad();
    // The Hong Kong margin list is made with its first category chosen.
    if (auto* margin = qobject_cast<QVFinancingStocksVc*>(page))
        margin->setSelectItem(QVBaseMarketListModel::convertStockItemToBlinkModel(
            QVStockItem::itemWithCode(QStringLiteral("0"), QVLocalizedString("可融资融券股票"), QStringLiteral("0"))));
    m_pages.insert(QString::fromLatin1(className), page);
    return page;
}

// Switches a page to a list type and asks for its rows. The type and the second item are set
// before the request goes out. There are three cases: section pages, margin and overnight pages,
// and ordinary stock pages.
void QVMarketModuleView::prepareList(QVMarketListPage* page, qint64 listType)
{
    QVBaseMarketListModel& list = page->listModel();
    page->setIsFirstIn(true);
    const int market = marketOf(listType);
    if (auto* sections = qobject_cast<QVSectionListPage*>(page)) {
        page->setStockListType(listType);
        // The page remembers an item for each list type, so coming back to a tab opens the board
        // that was chosen there before.
        const QVBaseMarketListModel::Row item = sections->itemOfListType(listType);
        const bool second = item && !item->stockModel()->securityCode().isEmpty();
        page->setSecondItem(item);
        page->setIsSecondList(second);
        list.dataArrM().clear();
        page->reloadData();
        page->tableViewTypeChanged();
        // The US industry and concept tabs take the 3-second step instead of a full request.
        if (listType == 2012 || listType == 2013)
            page->threeSecondEvent();
        else
            page->requestStockFundationInfoList();
    } else if (qobject_cast<QVMarginListPage*>(page) || qobject_cast<QVHSFinancingStocksVc*>(page) ||
               qobject_cast<QVUSOverNightTradeVC*>(page)) {
        // The only Hong Kong list that reaches this branch is 1008, the single type its page class
        // serves, so there is no type to switch.
        if (market != 1)
            page->setStockListType(listType);
        if (market == 2) {
            list.dataArrM().clear();
            page->reloadData();
        } else if (market == 3) {
            page->setSecondItem(nullptr);
        }
        page->tableViewTypeChanged();
        page->requestStockFundationInfoList();
        if (market == 1)
            page->updateBmpLv2View();
    } else {
        page->setStockListType(listType);
        auto* us = qobject_cast<QVSubUSStockVC*>(page);
        // Only the ETF tab has a second item here. It is cleared for the other lists, because they
        // share the page and would otherwise inherit the ETF choice.
        page->setSecondItem(listType == 2006 && us ? us->etfItem() : nullptr);
        if (market == 2) {
            // The US stock page serves several lists, so its rows may still belong to the one
            // shown before.
            list.dataArrM().clear();
            page->reloadData();
        }
        page->tableViewTypeChanged();
        page->requestStockFundationInfoList();
        if (market == 1)
            page->updateBmpLv2View();
    }
    // The US banner follows the list (the OTC list has its own rule).
    if (market == 2)
        page->updatePermissionUI();
}

// Makes a list type the current list. A type without a page leaves everything as it was. The tabs
// and the choice button are brought up to date even when the list was already showing.
void QVMarketModuleView::showList(qint64 listType, bool force)
{
    QVMarketListPage* page = pageForListType(listType);
    if (!page)
        return;
    // The page alone is not enough: going from 1001 to 1002 keeps the same page object and changes
    // only its list type.
    if (page != m_list || page->stockListType() != listType || force) {
        prepareList(page, listType);
        if (m_list && m_list != page)
            m_list->hide();
        // Must be set before layoutPages, which places only the page m_list points to.
        m_list = page;
        layoutPages();
        page->show();
    }
    rebuildListTabs();
    // A sector tab shows its kind's chosen board as its title.
    if (auto* sections = qobject_cast<QVSectionListPage*>(page))
        if (const QVBaseMarketListModel::Row item = sections->itemOfListType(listType))
            if (!item->stockModel()->securityCode().isEmpty())
                setCurrentTabTitle(item->stockModel()->name());
    updateChoiceButton();
}

// Refills the menu for the current list: margin categories on 1008 and 2007, indexes on 1009 and
// 2011. On other lists the menu stays empty and the button is hidden.
void QVMarketModuleView::updateChoiceButton()
{
    const qint64 listType = m_list ? m_list->stockListType() : 0;
    QMenu* menu = m_choiceButton->menu();
    menu->clear();
    if (listType == 1008 || listType == 2007) {
        auto* margin = qobject_cast<QVMarginListPage*>(m_list);
        // Without a chosen category the code counts as "0", the same code pageForListType gives
        // the Hong Kong margin page at the start.
        const QString current = margin && margin->selectItem() ? margin->selectItem()->stockModel()->securityCode()
                                                               : QStringLiteral("0");
        for (const QVMarginListPage::Category& c : QVMarginListPage::categories()) {
            QAction* a = menu->addAction(QVLocalizedString(c.label));
            a->setCheckable(true);
            a->setChecked(current == QLatin1String(c.code));
            const QString code = QString::fromLatin1(c.code);
            connect(a, &QAction::triggered, this, [this, code] { finacingItemClick(code); });
            if (a->isChecked())
                m_choiceButton->setText(a->text());
        }
    } else if (listType == 1009 || listType == 2011) {
        auto* sections = qobject_cast<QVSectionListPage*>(m_list);
        const QVBaseMarketListModel::Row chosen = sections ? sections->indexItem() : nullptr;
        // With no index chosen this is empty and matches the first entry, which has no code, so
        // "全部指数" is the one ticked.
        const QString current = chosen ? chosen->stockModel()->securityCode() : QString();
        for (const QVStockItem& entry : indexMenuEntries(marketOf(listType))) {
            QAction* a = menu->addAction(entry.name());
            a->setCheckable(true);
            a->setChecked(entry.securityCode() == current);
            connect(a, &QAction::triggered, this, [this, entry] { indexListClick(entry); });
            if (a->isChecked())
                m_choiceButton->setText(a->text());
        }
    }
    m_choiceButton->setVisible(!menu->isEmpty());
    // The button takes its width from the list tabs, so showing or hiding it needs a new layout.
    layoutPages();
}

// The first entry has no code and stands for all indexes; the rest come from the client
// configuration. Market 2 reads the US list and any other value the Hong Kong one.
QList<QVStockItem> QVMarketModuleView::indexMenuEntries(int market)
{
    QList<QVStockItem> entries{QVStockItem::itemWithCode(QString(), QVLocalizedString("全部指数"),
                                                         market == 2 ? QStringLiteral("20001") : QStringLiteral("10001"))};
    const QJsonArray list =
        QVClientConfig::shareClientConfig().indexInfo().value(market == 2 ? u"USIndexList" : u"HKIndexList").toArray();
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        const QString code = qv::jsonScalarText(o.value(u"code"));
        // An entry without a code would be taken for the "all indexes" entry, so it is left out.
        if (code.isEmpty())
            continue;
        entries.append(QVStockItem::itemWithCode(code, o.value(u"name").toString(), qv::jsonScalarText(o.value(u"dataType"))));
    }
    return entries;
}

// Chooses a margin category by its code, on list 2007 when the current list is a US one and on
// 1008 otherwise.
void QVMarketModuleView::finacingItemClick(const QString& code)
{
    const qint64 listType = marketOf(m_list ? m_list->stockListType() : 0) == 2 ? 2007 : 1008;
    auto* margin = qobject_cast<QVMarginListPage*>(pageForListType(listType));
    if (!margin)
        return;
    QString label;
    for (const QVMarginListPage::Category& c : QVMarginListPage::categories())
        if (code == QLatin1String(c.code))
            label = QVLocalizedString(c.label);
    // A code that is not among the categories leaves the label empty and ends the call before
    // anything changes.
    if (label.isEmpty())
        return;
    const bool current = m_list == margin && margin->stockListType() == listType;
    // The same entry again on the current margin tab does nothing.
    if (current && margin->selectItem() && margin->selectItem()->stockModel()->securityCode() == code)
        return;
    // Set before showList, so the request and the menu's tick already use the new category.
    margin->setSelectItem(
        QVBaseMarketListModel::convertStockItemToBlinkModel(QVStockItem::itemWithCode(code, label, code)));
    if (!current) {
        m_subType = QString::number(listType);
        showList(listType);
    }
    // Has to follow showList, which may rebuild the tabs with their plain labels.
    setCurrentTabTitle(label);
    updateChoiceButton();
    savePreferenceData();
}

void QVMarketModuleView::indexListClick(const QVStockItem& index)
{
    const qint64 listType = marketOf(m_list ? m_list->stockListType() : 0) == 2 ? 2011 : 1009;
    auto* sections = qobject_cast<QVSectionListPage*>(pageForListType(listType));
    if (!sections)
        return;
    const bool current = m_list == sections && sections->stockListType() == listType;
    // Set before showList, because prepareList and the tab title read the page's stored item.
    sections->setIndexItem(QVBaseMarketListModel::convertStockItemToBlinkModel(index));
    if (!current) {
        m_subType = QString::number(listType);
        showList(listType);
    } else if (listType == 2011) {
        // The US page empties the rows and asks for the list itself.
        sections->listModel().dataArrM().clear();
        sections->reloadData();
        sections->requestStockFundationInfoList();
    }
    setCurrentTabTitle(index.securityCode().isEmpty() ? QVLocalizedString("全部指数") : index.name());
    m_secondInfo = index.securityCode().isEmpty() ? QVariant() : QVariant::fromValue(index);
    updateChoiceButton();
    savePreferenceData();
}

// Sorts a list again on an outside request. Margin, index, OTC and overnight lists are refused.
// 3004 passes the range check but has no page, so nothing happens. A page not made yet is made
// here, without being shown.
void QVMarketModuleView::reloadTableDataWithListType(qint64 listType, const QString& sortKey, int direction)
{
    const bool stockPage = (listType >= 1001 && listType <= 1005) || (listType >= 2001 && listType <= 2006) ||
                           (listType >= 3001 && listType <= 3006);
    const bool sectorPage = listType == 1010 || listType == 1011 || listType == 2012 || listType == 2013 ||
                            listType == 3008 || listType == 3009;
    if (!stockPage && !sectorPage)
        return;
    if (QVMarketListPage* page = pageForListType(listType))
        page->reloadDataSortedBy(sortKey, direction, listType);
}

// The sender is also kept for list pages and the watchlist made later. After the move only
// m_sender may be used, which is why the loop passes the member.
void QVMarketModuleView::setRequestSender(QVBaseMarketListModel::RequestSender sender)
{
    m_sender = std::move(sender);
    for (QVMarketListPage* page : std::as_const(m_pages))
        page->listModel().setRequestSender(m_sender);
}

// Makes the column on first need and then keeps it; switching it off only hides it. A stock that
// came through sendData before the column existed is handed over right after it is made.
void QVMarketModuleView::refreshLayoutRightView(bool show)
{
    m_rightViewRequested = show;
    if (show && !m_satelliteView) {
        m_satelliteView = new QVMarketSatelliteInfoView(this);
        if (!m_rightViewStock.securityCode().isEmpty())
            m_satelliteView->setItem(m_rightViewStock);
    }
    layoutPages();
}

void QVMarketModuleView::sendData(const QVariantMap& data)
{
    // The value must hold a shared pointer to a stock item. Any other content converts to null and
    // is ignored.
    const auto item = data.value(QStringLiteral("item")).value<std::shared_ptr<QVStockItem>>();
    if (!item)
        return;
    // A copy is kept even when there is no column yet, for refreshLayoutRightView to pass on
    // later.
    m_rightViewStock = *item;
    if (m_satelliteView)
        m_satelliteView->setItem(m_rightViewStock);
}

void QVMarketModuleView::refreshStock()
{
    ++m_refreshCount;
    // The column's first security: the row the list selected by itself when its rows came (it
    // publishes only the user's selections).
    if (m_satelliteView && m_rightViewRequested && !showsOptional() && m_rightViewStock.securityCode().isEmpty()
        && m_list) {
        // Applies only while the column has no security yet, so a stock that was already sent is
        // not replaced. Each step to the first selected row is checked, as there may be no
        // selection.
        const auto& selected = m_list->listModel().selectStocksM();
        if (!selected.isEmpty() && selected.first() && selected.first()->stockModel())
            m_list->listModel().refreshRightViewData(QVStockItem::itemWithItem(*selected.first()->stockModel()));
    }
    if (showsOptional()) {
        if (m_optionalVC && m_optionalVC->isVisible())
            m_optionalVC->refreshAllStock();
        // With the watchlist in front, the hidden market list is not refreshed.
        return;
    }
    // The list refreshes while it has nothing yet or its market trades.
    if (m_list && m_list->isVisible() && shouldRefreshCurrentList()) {
        m_list->listModel().refreshStockWarningSign();
        m_list->threeSecondEvent();
    }
}

// Reports the current state fields, so callers must update them first. Without a report function
// it does nothing.
void QVMarketModuleView::savePreferenceData()
{
    if (m_report)
        m_report(0, m_marketType, m_subType, QString(), m_secondInfo);
}

void QVMarketModuleView::selectViewWithMarketType(const QString& marketType, const QString& subType,
                                                  const QVariant& secondInfo)
{
    // An empty market type falls back to Hong Kong, "1".
    m_marketType = marketType.isEmpty() ? QStringLiteral("1") : marketType;
    m_subType = subType;
    m_secondInfo = secondInfo;
    if (showsOptional()) {
        showOptional(subType);
        return;
    }
    if (m_optionalVC)
        m_optionalVC->hide();
    m_listTabs->show();
    showList(listTypeFor(m_marketType, m_subType));
    // showOptional hides m_list. Coming back to the same list, showList finds nothing to prepare
    // and does not show it, so it is shown here.
    if (m_list && m_list->isHidden())
        m_list->show();
    savePreferenceData();
}

// Makes the watchlist on first need and leaves it hidden; showOptional is what brings it up.
QVOptionalVC* QVMarketModuleView::ensureOptionalVC()
{
    if (!m_optionalVC) {
        m_optionalVC = new QVOptionalVC(this);
        m_optionalVC->setDelegate(this);
        m_optionalVC->setSaveDataDelegate(this);
        QVSubOptionalStockVC* table = m_optionalVC->stockVC();
        if (m_sender)
            table->listModel().setRequestSender(m_sender);
        table->setOpenStockBlock([this](const std::shared_ptr<QVStockModel>& stock) {
            if (stock)
                openStock(QVStockItem::itemWithItem(*stock));
        });
        table->setTradeStockBlock([this](const std::shared_ptr<QVStockModel>& stock) {
            if (stock)
                tradeStock(QVStockItem::itemWithItem(*stock));
        });
        m_optionalVC->hide();
    }
    return m_optionalVC;
}

void QVMarketModuleView::showOptional(const QString& groupId)
{
    QVOptionalVC* page = ensureOptionalVC();
    // Without the flag, moving to tab 0 would run selectViewWithMarketType again with an empty
    // group and lose the one asked for.
    m_syncingTabs = true;
    m_marketTabs->setCurrentIndex(0);
    m_syncingTabs = false;
    if (m_list)
        m_list->hide();
    m_listTabs->hide();
    m_choiceButton->hide();
    layoutPages();
    page->show();
    page->raise();
    if (!groupId.isEmpty())
        page->selectLastGroupWithGroupId(groupId);
    // Read after the selection, so the group really shown is what gets reported, even if the
    // requested id was not taken up. Without a group the requested id stays.
    const auto group = page->currentGroup();
    m_subType = group ? group->groupId : m_subType;
    savePreferenceData();
}

void QVMarketModuleView::saveDataWithMarketType(int, const QString& subType, const QVariant& secondInfo)
{
    // The watchlist may report while a market list is in front. Taking its values then would
    // overwrite that list's sub type.
    if (!showsOptional())
        return;
    m_subType = subType;
    m_secondInfo = secondInfo;
    savePreferenceData();
}

// Can be null as long as neither a list page nor the watchlist has been made.
QVBaseMarketListVC* QVMarketModuleView::currentList() const
{
    if (showsOptional() && m_optionalVC)
        return m_optionalVC->stockVC();
    return m_list;
}

// Only the two move actions are handled, and only while the watchlist is on screen. False tells
// the caller that the action was not used.
bool QVMarketModuleView::keyAction(const QString& action)
{
    if (!showsOptional() || !m_optionalVC || !m_optionalVC->isVisible())
        return false;
    if (action == QLatin1String("hotKeyEventForMoveupOptional"))
        m_optionalVC->hotKeyEventForMoveupOptional();
    else if (action == QLatin1String("hotKeyEventForMoveDownOptional"))
        m_optionalVC->hotKeyEventForMoveDownOptional();
    else
        return false;
    return true;
}

void QVMarketModuleView::openStock(const QVStockItem& stock)
{
    if (m_markBlock)
        m_markBlock(stock);
}

void QVMarketModuleView::tradeStock(const QVStockItem& stock)
{
    if (m_markDealBlock)
        m_markDealBlock(stock);
}

void QVMarketModuleView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPages();
}

// Places everything from the current size: market tabs in the first 30 pixels, list tabs and
// choice button in the next 30, pages below. The watchlist has no list tabs, so it starts at 30
// and the list pages at 60.
void QVMarketModuleView::layoutPages()
{
    m_marketTabs->setGeometry(0, 0, width(), kTabHeight);
    int tabsWidth = width();
    // isVisible would be false for as long as this view itself is not shown, and the button would
    // then get no place.
    if (m_choiceButton->isVisibleTo(this)) {
        // The button is 110 to 180 wide. In a view 1000 wide with a size hint of 80, w is 110, the
        // list tabs get 1000 - 110 - 8 = 882 and the button runs from x 886 to 996, leaving 4
        // pixels on each side.
        const int w = std::min(180, std::max(110, m_choiceButton->sizeHint().width() + 16));
        tabsWidth = std::max(0, width() - w - 8);
        m_choiceButton->setGeometry(tabsWidth + 4, kTabHeight + 3, w, kTabHeight - 6);
    }
    m_listTabs->setGeometry(0, kTabHeight, tabsWidth, kTabHeight);
    if (m_optionalVC)
        m_optionalVC->setGeometry(0, kTabHeight, width(), std::max(0, height() - kTabHeight));
    // The right-hand column beside the list pages while a page asks for it.
    const bool column = m_satelliteView && m_rightViewRequested && !showsOptional();
    // The column never takes more than half the width, so a narrow window still leaves room for
    // the list.
    const int columnWidth = column ? std::min(QVMarketSatelliteInfoView::kPreferredWidth, width() / 2) : 0;
    if (m_satelliteView) {
        m_satelliteView->setVisible(column);
        if (column)
            m_satelliteView->setGeometry(width() - columnWidth, 2 * kTabHeight, columnWidth,
                                         std::max(0, height() - 2 * kTabHeight));
    }
    if (m_list)
        m_list->setGeometry(0, 2 * kTabHeight, width() - columnWidth, std::max(0, height() - 2 * kTabHeight));
}
