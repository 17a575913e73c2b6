/*
 * Hosts the watchlist, three stock markets and the futures pages behind one tab strip, with a
 * quote panel on the right, and passes selections, ticks and saved places between them.
 * m_currentType says which market is shown, and m_menuTypes translates tab positions into market
 * types. A tab change updates the type, swaps the page through showPage, lays the widgets out
 * again and reports the new place. Pages answer through the delegate calls: sendData feeds the
 * panel, and the save methods report a place if it belongs to the shown tab. When the page is
 * rebuilt, the destructor leaves its place in a static record, and restoreHeldPlace of the next
 * instance picks it up.
 */
#include "market/home/QVMarketVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "market/MarketSatelliteServices.h"
#include "market/home/QVHKMarket.h"
#include "market/home/QVHSMarket.h"
#include "market/home/QVUSMarket.h"
#include "net/http/QVNetworking.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVMaketEmptyVc.h"
#include "ui/controls/QVTipsButton.h"
#include "watchlist/QVSubOptionalStockVC.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QResizeEvent>

#include <limits>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString kLevel2InPath = QStringLiteral("/hq/level2In");
const QString kGroupsAnswered = QStringLiteral("KQVNotificationQueryOptionalGroupSuccess");

// The returned text is the key handed to QVLocalizedString. An unknown type gives null, which
// titleOfType turns into an empty string.
const char* marketTitleKey(int type)
{
    switch (type) {
    case 0: return "自选";
    case 1: return "港股市场";
    case 2: return "美股市场";
    case 3: return "沪深市场";
    case 4: return "港期";
    case 5: return "美期";
    case 6: return "新加坡期货";
    default: return nullptr;
    }
}

// The second item of a saved place: a security, or a dictionary naming one.
std::optional<QVStockItem> marketStockOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QVStockItem>())
        return value.value<QVStockItem>();
    // A null pointer in the variant matches no later case and ends as nullopt, the same as a
    // missing item.
    if (value.metaType() == QMetaType::fromType<std::shared_ptr<QVStockItem>>())
        if (const auto p = value.value<std::shared_ptr<QVStockItem>>())
            return *p;
    // The code is the only key that must be present; a missing name or dataType is passed on as an
    // empty string.
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = value.toMap();
        if (m.contains(QStringLiteral("securityCode")))
            return QVStockItem::itemWithCode(m.value(QStringLiteral("securityCode")).toString(),
                                             m.value(QStringLiteral("name")).toString(),
                                             m.value(QStringLiteral("dataType")).toString());
    }
    return std::nullopt;
}

// The place a page that went away during a rebuild held.
struct HeldMarketPlace {
    // Set for as long as pages should leave their place behind; the destructor writes nothing
    // without it.
    bool keeping = false;
    // True once a destructor has filled the record, and false again as soon as restoreHeldPlace
    // takes it.
    bool held = false;
    int type = 0;
    QString subType;
    QVariant secondItem;
    QVBaseMarketListVC::ViewState list;
    bool hasList = false;
    QVStockItem panelStock; // the right panel's security
};

// The static lives longer than any one page, which is what carries the place from the old instance
// to the new one. There is a single record, so the last page destroyed while keeping is on wins.
HeldMarketPlace& heldMarketPlace()
{
    static HeldMarketPlace place;
    return place;
}

} // namespace

void QVMarketVC::keepPlaceAcrossRebuild(bool keep)
{
    HeldMarketPlace& place = heldMarketPlace();
    // Turning keeping on drops any older place. Turning it off leaves a held place alone, so it
    // can still be restored afterwards.
    if (keep)
        place = HeldMarketPlace();
    place.keeping = keep;
}

bool QVMarketVC::restoreHeldPlace()
{
    HeldMarketPlace& place = heldMarketPlace();
    if (!place.held)
        return false;
    // Takes the record out so it is used at most once, whatever happens below. The replacement
    // carries over only the keeping flag and has held false.
    const HeldMarketPlace kept = std::exchange(place, HeldMarketPlace{place.keeping});
    // The new strip may lack the old type, for example type 3 after the A-share permission has
    // gone.
    if (!m_menuTypes.contains(kept.type))
        return false;
    // A list with no selection to bring back (an empty group) gives the panel nothing: it shows
    // the security it showed before, not an empty quote with zero axes or the new page's default.
    const bool panelFromList = kept.hasList && !kept.list.selectedCode.isEmpty();
    // Must run after the page has been selected, because a tab change clears m_rightViewStock. The
    // comparison of codes avoids setting the same security twice.
    const auto keepPanel = [this, &kept, panelFromList] {
        if (!panelFromList && !kept.panelStock.securityCode().isEmpty()
            && kept.panelStock.securityCode() != m_rightViewStock.securityCode())
            showInRightView(kept.panelStock);
    };
    if (kept.type == 0) {
        // The watchlist's group as left, not the smart-show group of the hour; its rows are
        // local, so the selection and scroll wait for them before the group is chosen.
        m_tabMenu->selectTab(int(m_menuTypes.indexOf(0)), true);
        // m_currentType changes through the tab callback, so this tells whether the switch really
        // took place.
        if (m_currentType != 0)
            return false;
        if (kept.hasList)
            m_optMarketVc->stockVC()->restoreViewState(kept.list);
        m_optMarketVc->showGroupWithGroupId(kept.subType);
        keepPanel();
        // Makes the next selectSavedPlace skip its work once.
        m_placeCameBack = true;
        return true;
    }
    // Selecting first also creates a futures page if there is none yet, so that currentList below
    // can find it.
    selectViewWithMarketType(QString::number(kept.type), kept.subType, kept.secondItem);
    if (m_currentType != kept.type)
        return false;
    if (QVBaseMarketListVC* list = currentList(); list && kept.hasList)
        list->restoreViewState(kept.list);
    keepPanel();
    m_placeCameBack = true;
    return true;
}

// The flag is cleared as it is read, so one call is skipped and a later saved place is applied as
// usual.
void QVMarketVC::selectSavedPlace(const QVariant& marketType, const QString& subType, const QVariant& secondInfo)
{
    // Applied again, the saved watchlist place would give the smart-show group of the hour
    // and drop the selection the page came back with.
    if (std::exchange(m_placeCameBack, false))
        return;
    selectViewWithMarketType(marketType, subType, secondInfo);
}

QString QVMarketVC::titleOfType(int type)
{
    const char* key = marketTitleKey(type);
    return key ? QVLocalizedString(key) : QString();
}

QVMarketVC::QVMarketVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVMarketVC"));
    // These containers and the shrink button must exist before buildTabMenu runs: it calls
    // layoutViews, which uses them without null checks. The satellite panel and the shown page are
    // checked there and may come later.
    m_topMenu = new QWidget(this);
    m_topMenu->setObjectName(QStringLiteral("topMenu"));
    m_topMenuRightView = new QVBaseView(this);
    m_topMenuRightView->setObjectName(QStringLiteral("topMenuRightView"));
    m_topMenuRightView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2")));
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    m_fengeLineView = new QVBaseView(this);
    m_fengeLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_rightView = new QVBaseView(this);
    m_rightView->setObjectName(QStringLiteral("rightView"));
    m_rightView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));

    // 1. The show/hide button of the right panel, from the stored state (shown by default).
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kShrinkKey);
    m_shrinkBtn = new QVTipsButton(QRect(0, 0, 20, 20), QString(), QString(), QSizeF(), m_topMenuRightView);
    m_shrinkBtn->setObjectName(QStringLiteral("shrinkBtn"));
    // The condition covers the whole || expression: no stored value gives 1, stored true gives 1,
    // stored false gives 0. State 1 means the panel is shown.
    m_shrinkBtn->setState(!stored.isValid() || stored.toBool() ? 1 : 0);
    m_shrinkBtn->setNeedHover(true);
    m_shrinkBtn->setClickBlock([this](QVTipsButton*) { shrinkBtnClick(); });
    updateShrinkLook();

    // 2. The tab strip.
    buildTabMenu();

    // 3. The satellite panel, 1 point inside the right view's left edge.
    m_satelliteView = qv::MarketSatelliteServices::make(0, m_rightView);

    // 4-6. The four pages, the watchlist first on screen, and their blocks.
    m_optMarketVc = new QVOptionalVC(m_contentView);
    m_optMarketVc->setDelegate(this);
    m_optMarketVc->setSaveDataDelegate(this);
    QVSubOptionalStockVC* table = m_optMarketVc->stockVC();
    // m_markBlock is read when a stock is opened, not now, so the owner may set it after
    // construction.
    table->setOpenStockBlock([this](const std::shared_ptr<QVStockModel>& stock) {
        if (stock && m_markBlock)
            m_markBlock(QVStockItem::itemWithItem(*stock));
    });
    table->setTradeStockBlock([this](const std::shared_ptr<QVStockModel>& stock) {
        if (stock && m_markDealBlock)
            m_markDealBlock(QVStockItem::itemWithItem(*stock));
    });
    m_optMarketVc->hide();
    m_hkMarketVc = new QVHKMarket(m_contentView);
    m_usMarketVC = new QVUSMarket(m_contentView);
    m_hsMarketVC = new QVHSMarket(m_contentView);
    // The casts bring three different classes to their common base, so one loop can give them the
    // same wiring.
    for (QVMarketHomePage* page : {static_cast<QVMarketHomePage*>(m_hkMarketVc), static_cast<QVMarketHomePage*>(m_usMarketVC),
                                   static_cast<QVMarketHomePage*>(m_hsMarketVC)}) {
        page->setDelegate(this);
        page->setSaveDataDelegate(this);
        page->setJumpToStockBlock([this](const QVStockItem& stock) {
            if (m_markBlock)
                m_markBlock(stock);
        });
        page->setDealBlock([this](const QVStockItem& stock) {
            if (m_markDealBlock)
                m_markDealBlock(stock);
        });
        page->hide();
    }
    // Shown directly and not through the tab callback, so building the page reports no place.
    showPage(m_optMarketVc);
    switchRightViewDisplay(m_shrinkBtn->state() == 1);

    // 7. The Level-2 entry request.
    requestLevel2In();

    // 8. Permissions, white lists and the watchlist groups.
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    // The returned handles are kept because the destructor needs them to unregister. The number in
    // the notification is a bit mask of permissions.
    m_permissionObserver = centre.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                                              [this](const QVNotification& n) {
                                                  hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toInt());
                                              });
    // The strip is rebuilt because tab 3 exists only with the A-share permission; the white list
    // below decides tab 6 in the same way.
    m_aStockObserver = centre.addObserver(this, QVMarketPermission::kAStockPermissionNotification,
                                          [this](const QVNotification&) { buildTabMenu(); });
    m_innerTestObserver = centre.addObserver(this, QVWhiteList::kInnerTestNotification,
                                             [this](const QVNotification&) { buildTabMenu(); });
    QVSocketNotifyCenter::defaultCenter().addObserver(this, [this](const QVNotification&) { optionalGroupsAnswered(); },
                                                      kGroupsAnswered);
}

QVMarketVC::~QVMarketVC()
{
    // The child pages are still alive here, since QWidget deletes its children after this body, so
    // their group, list and view state can be read.
    if (HeldMarketPlace& place = heldMarketPlace(); place.keeping) {
        place.held = true;
        place.type = m_currentType;
        place.subType = subTypeOfType(m_currentType);
        place.secondItem = m_secondItem ? QVariant::fromValue(*m_secondItem) : QVariant();
        const QVBaseMarketListVC* list = currentList();
        place.hasList = list != nullptr;
        if (list)
            place.list = list->viewState();
        place.panelStock = m_rightViewStock;
    }
    // The callbacks capture this, so they must be gone before the object is.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    centre.removeObserver(m_permissionObserver);
    centre.removeObserver(m_aStockObserver);
    centre.removeObserver(m_innerTestObserver);
}

void QVMarketVC::setRequestSender(QVBaseMarketListModel::RequestSender sender)
{
    // Kept because futures pages are created on first use; pageViewOfType gives the sender to
    // those made after this call.
    m_sender = sender;
    m_optMarketVc->stockVC()->listModel().setRequestSender(sender);
    m_hkMarketVc->setRequestSender(sender);
    m_usMarketVC->setRequestSender(sender);
    m_hsMarketVC->setRequestSender(sender);
    if (m_satelliteView)
        m_satelliteView->setRequestSender(sender);
    // An empty slot is a futures page that has not been opened yet.
    for (QVFuturesController* f : m_futures)
        if (f)
            f->setRequestSender(sender);
}

void QVMarketVC::requestLevel2In()
{
    // Only the entry is recorded; the answer and any failure are ignored.
    const QJsonObject parameters{{QStringLiteral("m_id"), UserModel::currentUser().memberId()}};
    QVNetworking::sharedRequest().getDataWithHost(QVClientConfig::shareClientConfig().debuger().hqHostUrl(), kLevel2InPath,
                                                  qv::HttpParameters(parameters), [](const QJsonValue&) {},
                                                  [](const qv::HttpError&) {});
}

// ---------------------------------------------------------------------------------------------
// Tabs

void QVMarketVC::buildTabMenu()
{
    // Tab positions and types are not the same numbers. With neither optional market the types are
    // 0, 1, 2, 4, 5, so tab 3 is type 4; with both they run from 0 to 6. Always translate through
    // m_menuTypes.
    UserModel& user = UserModel::currentUser();
    QList<int> types{0, 1, 2};
    if (user.marketPermission().ASharePermission)
        types << 3;
    types << 4 << 5;
    if (user.whiteList().supportSGPMarketList)
        types << 6;
    m_menuTypes = types;
    if (m_tabMenu) {
        // Hidden at once so the old strip does not show beside the new one. deleteLater waits for
        // the event loop, so a rebuild started from one of the strip's own events does not destroy
        // it while it is running.
        m_tabMenu->hide();
        m_tabMenu->deleteLater();
        m_tabMenu = nullptr;
    }
    QStringList titles;
    // Titles and m_menuTypes must stay the same length and order, because a tab index is looked up
    // in the types. A new type therefore needs an entry in marketTitleKey as well.
    for (int t : types)
        if (const QString title = titleOfType(t); !title.isEmpty())
            titles << title;
    QVTabView::Style style;
    style.font = font();
    qv::setFontPixels(style.font, 12);
    style.font.setWeight(QFont::Medium);
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus1"));
    style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    style.selectBgColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_down2"));
    m_tabMenu = new QVTabView(titles, style, this, m_topMenu);
    m_tabMenu->setObjectName(QStringLiteral("marketTabMenu"));
    m_tabMenu->setSepLineColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    // Every tab as wide as its longest title ("A-Share Market"), at least 90 points.
    m_tabWidth = kTabWidth;
    const QFontMetricsF metrics(style.font);
    // Rounded up and padded by 10: a longest title of 83.2 points gives 84 + 10 = 94, which
    // replaces the minimum of 90.
    for (const QString& title : std::as_const(titles))
        m_tabWidth = std::max(m_tabWidth, int(std::ceil(metrics.horizontalAdvance(title))) + 10);
    m_tabMenu->setGeometry(0, 0, m_tabWidth * int(titles.size()), kTopMenuHeight);
    m_tabMenu->show();
    layoutViews();
    // The page shown and the current type stay; only the highlight follows.
    const int index = int(m_menuTypes.indexOf(m_currentType));
    m_tabMenu->selectTab(index >= 0 ? index : 0, false);
}

void QVMarketVC::tabViewDidSelectIndex(QVTabView*, int index)
{
    // Selecting the tab already shown is ignored, so the panel is not cleared and the place is not
    // reported again.
    if (index < 0 || index >= m_menuTypes.size() || m_menuTypes[index] == m_currentType)
        return;
    const int type = m_menuTypes[index];
    // Set before anything below, because the save methods drop a place whose type is not the
    // current one.
    m_currentType = type;
    // The panel takes the new page's first row at the next tick unless the page sends one.
    m_rightViewStock = QVStockItem();
    showPage(pageViewOfType(type));
    const QString subType = subTypeOfType(type);
    // Without the permission the empty page is shown, so there is no quote to put in the panel;
    // hiding the button also makes the next line close the panel.
    if (type >= 4 && type <= 6 && !futuresPermitted(type))
        m_shrinkBtn->hide();
    // isHidden() reports an explicit hide of the button itself. isVisible() would also be false
    // while the window is not yet on screen.
    switchRightViewDisplay(!m_shrinkBtn->isHidden() && m_shrinkBtn->state() == 1);
    saveDataWithMarketTypeSecondItem(type, subType,
                                     m_secondItem ? QVariant::fromValue(*m_secondItem) : QVariant());
}

bool QVMarketVC::futuresPermitted(int type)
{
    const QVMarketPermission& p = UserModel::currentUser().marketPermission();
    switch (type) {
    case 4: return p.hkFuturesPermission;
    case 5: return p.globalFuturesPermission;
    case 6: return p.SGPFuturesPermission;
    default: return false;
    }
}

QVFuturesController* QVMarketVC::futuresVc(int marketType) const
{
    // Types 4, 5 and 6 use slots 0, 1 and 2. The result is null for other types and for a page
    // that has not been created.
    return marketType >= 4 && marketType <= 6 ? m_futures[marketType - 4] : nullptr;
}

QVMarketHomePage* QVMarketVC::marketPage(int marketType) const
{
    switch (marketType) {
    case 1: return m_hkMarketVc;
    case 2: return m_usMarketVC;
    case 3: return m_hsMarketVC;
    default: return nullptr;
    }
}

QWidget* QVMarketVC::pageViewOfType(int type)
{
    if (type == 0)
        return m_optMarketVc;
    if (QVMarketHomePage* page = marketPage(type))
        return page;
    if (type < 4 || type > 6)
        return nullptr;
    // A reference to the slot, so the assignment below stores the new page in m_futures.
    QVFuturesController*& futures = m_futures[type - 4];
    if (!futures) {
        // Futures types: 1 Hong Kong, 0 US, 2 Singapore.
        futures = QVFuturesController::futuresVcWithType(type == 4 ? 1 : type == 5 ? 0 : 2, m_contentView);
        futures->setDelegate(this);
        if (m_sender)
            futures->setRequestSender(m_sender);
        futures->hide();
    }
    // The permission is tested after the page is created, so the slot is filled either way.
    // refreshStock relies on that, and a permission granted later only has to swap the visible
    // widget.
    if (futuresPermitted(type))
        return futures;
    if (!m_emptyVc) {
        m_emptyVc = new QVMaketEmptyVc(m_contentView);
        m_emptyVc->hide();
    }
    // One empty page serves the three futures markets, so its type is set on each use: 4, 5 and 6
    // become 0, 1 and 2.
    m_emptyVc->setType(uint(type - 4));
    return m_emptyVc;
}

void QVMarketVC::showPage(QWidget* page)
{
    // The comparison keeps a page that is shown again from being hidden first. A null page hides
    // the old one and leaves the area empty.
    if (m_shownPage && m_shownPage != page)
        m_shownPage->hide();
    m_shownPage = page;
    if (page) {
        // layoutViews sizes only the shown page, so one that was hidden during a resize gets its
        // size here.
        page->setGeometry(0, 0, m_contentView->width(), m_contentView->height());
        page->show();
        page->raise();
    }
}

// The result is what a saved place needs to find its list again: a group id for the watchlist, the
// list type as text for the stock markets (list 1008 gives "1008"), and an empty string for
// futures. The watchlist falls back to the all group when no group is current.
QString QVMarketVC::subTypeOfType(int type) const
{
    if (type == 0) {
        if (const auto group = m_optMarketVc->currentGroup())
            return group->groupId;
        if (const QVOptionalStocksManager* m = QVOptionalStocksManager::current(); m && m->allGroup())
            return m->allGroup()->groupId;
        return QString();
    }
    if (const QVMarketHomePage* page = marketPage(type))
        return QString::number(page->currentListType());
    return QString();
}

void QVMarketVC::reevaluateFutures(int type)
{
    // A market that is not on screen needs nothing now, as its permission is read again when its
    // tab is selected.
    if (type != m_currentType)
        return;
    showPage(pageViewOfType(type));
}

// Several bits may be set at once, so each is tested on its own; reevaluateFutures ignores all but
// the current type.
void QVMarketVC::hqPermissionSwitch(int mask)
{
    if (mask & QVMarketPermission::GlobalFutures)
        reevaluateFutures(5);
    if (mask & QVMarketPermission::HkFutures)
        reevaluateFutures(4);
    if (mask & QVMarketPermission::SGPFutures)
        reevaluateFutures(6);
}

void QVMarketVC::optionalGroupsAnswered()
{
    if (QVMarketHomePage* page = marketPage(m_currentType))
        page->requestStockList();
    else if (QVFuturesController* f = futuresVc(m_currentType))
        f->threeSecondRereshEvent();
    const QVOptionalStocksManager* m = QVOptionalStocksManager::current();
    // With no all group, or an empty one, the watchlist's menu is left as it is.
    if (m && m->allGroup() && !m->allGroup()->stockArr.isEmpty())
        m_optMarketVc->updateMenuGroupsData();
}

// ---------------------------------------------------------------------------------------------
// Right panel

void QVMarketVC::switchRightViewDisplay(bool show)
{
    m_rightViewShown = show;
    layoutViews();
}

void QVMarketVC::updateShrinkLook()
{
    // Reads the button's state, so it must be called after setState. The icon and the tip both
    // describe what a click would do next.
    const bool shown = m_shrinkBtn->state() == 1;
    m_shrinkBtn->setImageName(shown ? QStringLiteral("QVStock_rightShrink") : QStringLiteral("QVStock_leftShrink"));
    const QString tip = QVLocalizedString(shown ? "收起右侧行情图" : "展开右侧行情图");
    m_shrinkBtn->setText(tip);
    // Measured with unlimited width and a height of 20, so the tip stays on one line.
    const QSizeF size = CommonTools::getSizeWithStringSizeFontLineSpacing(
        tip, QSizeF(std::numeric_limits<double>::max(), 20), 12, 1);
    m_shrinkBtn->setTipViewSize(QSizeF(size.width() + 1, 20));
}

void QVMarketVC::shrinkBtnClick()
{
    const qint64 state = m_shrinkBtn->state() == 1 ? 0 : 1;
    m_shrinkBtn->setState(state);
    switchRightViewDisplay(state == 1);
    updateShrinkLook();
    // Stored so that the next page, and refreshLayoutRightView, come back to the same choice.
    QVPreferenceManager::setPreferenceValue(state == 1, kShrinkKey);
}

// Passing false hides the button and the panel but leaves the stored choice alone. Passing true
// brings back the button, and the panel only if the user wants it: with a stored false it stays
// closed.
void QVMarketVC::refreshLayoutRightView(bool show)
{
    m_shrinkBtn->setVisible(show);
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kShrinkKey);
    const bool wanted = !stored.isValid() || stored.toBool();
    switchRightViewDisplay(show && wanted);
}

void QVMarketVC::sendData(const QVariantMap& data)
{
    if (data.isEmpty())
        return;
    // A missing key or a value of another type converts to a null pointer, which ends the call.
    const auto item = data.value(QStringLiteral("item")).value<std::shared_ptr<QVStockItem>>();
    if (!item)
        return;
    // Works on a copy, so filling in the name does not alter the sender's item.
    QVStockItem stock = *item;
    // An item without a name is replaced by the data centre's entry when one with a code is found;
    // otherwise it is shown without a name.
    if (stock.name().isEmpty())
        if (const QVDataCenter::StockPtr full =
                QVDataCenter::shareInstance().getStockWithStockCode(stock.securityCode(), stock.dataType()))
            if (!full->securityCode().isEmpty())
                stock = QVStockItem::itemWithItem(*full);
    showInRightView(stock);
}

void QVMarketVC::showInRightView(const QVStockItem& stock)
{
    // Remembered even when there is no satellite panel, because refreshStock and the destructor
    // read it.
    m_rightViewStock = stock;
    if (m_satelliteView)
        m_satelliteView->setItem(stock);
}

void QVMarketVC::threeSecondsRefresh()
{
    // The lists' tick reaches the panel while it is on screen.
    if (m_satelliteView && m_satelliteView->isVisibleTo(this) && m_rightView->width() > 0)
        m_satelliteView->threeSecondRefresh();
}

// ---------------------------------------------------------------------------------------------
// Tick, places and jumps

QVBaseMarketListVC* QVMarketVC::currentList() const
{
    if (m_currentType == 0)
        return m_optMarketVc->stockVC();
    if (QVMarketHomePage* page = marketPage(m_currentType))
        return page->currentList();
    // While the empty page stands in for a futures market, the controller exists but is not the
    // shown page, so there is no current list and null is returned.
    if (QVFuturesController* f = futuresVc(m_currentType); f && m_shownPage == f)
        return f->list();
    return nullptr;
}

void QVMarketVC::refreshStock()
{
    // A panel left empty (a page switch clears it): the security the shown list has selected.
    if (m_rightViewShown && m_rightViewStock.securityCode().isEmpty() && m_currentType != 0)
        if (QVBaseMarketListVC* list = currentList()) {
            // The selection may be empty, or its first entry may be null or lack a stock model.
            // The panel then stays empty until a later tick finds something.
            const auto& selected = list->listModel().selectStocksM();
            if (!selected.isEmpty() && selected.first() && selected.first()->stockModel())
                list->listModel().refreshRightViewData(QVStockItem::itemWithItem(*selected.first()->stockModel()));
        }
    switch (m_currentType) {
    case 0: m_optMarketVc->refreshAllStock(); break;
    case 1:
    case 2:
    // marketPage returns a page for each of the types 1 to 3, so no null check is needed here.
    case 3: marketPage(m_currentType)->tick(); break;
    case 4:
    case 5:
    case 6:
        // Called for its side effect: it creates the controller if the slot is empty, and the next
        // line uses that slot unchecked.
        pageViewOfType(m_currentType);
        m_futures[m_currentType - 4]->threeSecondRereshEvent();
        break;
    default: break;
    }
}

void QVMarketVC::saveDataWithMarketTypeSecondItem(int marketType, const QString& subType, const QVariant& secondItem)
{
    // A page that changes its list while another tab is shown (a page loading behind the one on
    // screen) is not where the user is: only the shown tab's place is kept.
    if (marketType != m_currentType)
        return;
    if (m_report)
        m_report(0, QString::number(marketType), subType, QString(), secondItem);
    // An item that cannot be read clears m_secondItem, and the next report then carries an empty
    // value.
    m_secondItem = marketStockOf(secondItem);
}

void QVMarketVC::saveDataWithMarketType(int marketType, const QString& subType, const QVariant&)
{
    // The same filter as above. This variant reports an empty second item and leaves m_secondItem
    // unchanged.
    if (marketType != m_currentType)
        return;
    if (m_report)
        m_report(0, QString::number(marketType), subType, QString(), QVariant());
}

// Reports the current place again; as the type is the current one, it always passes the filter.
void QVMarketVC::savePreferenceData()
{
    saveDataWithMarketTypeSecondItem(m_currentType, subTypeOfType(m_currentType),
                                     m_secondItem ? QVariant::fromValue(*m_secondItem) : QVariant());
}

void QVMarketVC::selectViewWithMarketType(const QVariant& marketType, const QString& subType, const QVariant& secondInfo)
{
    const int type = marketType.toString().toInt();
    const int index = int(m_menuTypes.indexOf(type));
    // An empty or invalid value also converts to 0, which is the watchlist, so it has to be turned
    // away separately.
    if (index < 0 || !marketType.isValid() || marketType.toString().isEmpty())
        return;
    // The tab changes first, so that a place the page saves while choosing its list already
    // belongs to the current type. For futures the tab is the whole selection: neither the sub
    // type nor the second item is used.
    m_tabMenu->selectTab(index, true);
    if (type == 0) {
        m_optMarketVc->selectLastGroupWithGroupId(subType);
    } else if (QVMarketHomePage* page = marketPage(type)) {
        page->selectTableWithListType(subType.toLongLong(), marketStockOf(secondInfo));
    }
}

// The number range of the list type picks the page, whether or not it is shown: 2006 goes to the
// US page, while 1500 lies in no range and is ignored.
void QVMarketVC::reloadTableData(qint64 listType, const QString& sortKey, int direction)
{
    if (listType >= 1000 && listType <= 1011)
        m_hkMarketVc->reloadTableDataWithListType(listType, sortKey, direction);
    else if (listType >= 2000 && listType <= 2013)
        m_usMarketVC->reloadTableDataWithListType(listType, sortKey, direction);
    else if (listType >= 3000 && listType <= 3009)
        m_hsMarketVC->reloadTableDataWithListType(listType, sortKey, direction);
}

void QVMarketVC::escBackToFirstMenu(int marketType, qint64 secondMenu)
{
    // The watchlist and the futures markets have no such page, so the call does nothing for them.
    if (QVMarketHomePage* page = marketPage(marketType))
        page->escBackClickEventWithSecondIdx(secondMenu);
}

// Returns true when the action was handled here, and false when the caller has to deal with it.
bool QVMarketVC::keyAction(const QString& action)
{
    // Typing elsewhere in the main window starts a search: the home pages' board pop-ups close.
    if (action == QLatin1String("closeHomePopWindows")) {
        // Both pages are checked whichever tab is shown, and the call counts as handled even if no
        // pop-up was open.
        for (QVMarketHomePage* page : {static_cast<QVMarketHomePage*>(m_hkMarketVc), static_cast<QVMarketHomePage*>(m_usMarketVC)})
            if (QVPopWindow* pop = page ? page->popWindow() : nullptr; pop && pop->isOpen())
                pop->popDownWindow();
        return true;
    }
    // The move actions work on the watchlist, so they are refused unless it is the current tab and
    // visible.
    if (m_currentType != 0 || !m_optMarketVc->isVisible())
        return false;
    if (action == QLatin1String("hotKeyEventForMoveupOptional"))
        m_optMarketVc->hotKeyEventForMoveupOptional();
    else if (action == QLatin1String("hotKeyEventForMoveDownOptional"))
        m_optMarketVc->hotKeyEventForMoveDownOptional();
    else
        return false;
    return true;
}

void QVMarketVC::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves a board's or an index's constituents for the list of them.
    if (event->key() == Qt::Key_Escape)
        if (QVMarketHomePage* page = marketPage(m_currentType))
            if (QVMarketListPage* list = page->currentList(); list && list->listModel().isSecondList()) {
                // Accepting the event ends it here. In every other case it goes to QWidget, which
                // ignores it so that the parent can react.
                page->escBackClickEventWithSecondIdx(page->currentListType());
                event->accept();
                return;
            }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Layout

void QVMarketVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVMarketVC::layoutViews()
{
    // A closed panel has width 0, and every width below is derived from that, so the content area
    // grows to the full width without a case of its own.
    const int rightWidth = m_rightViewShown ? kRightViewWidth : 0;
    m_rightView->setVisible(rightWidth > 0);
    m_fengeLineView->setVisible(rightWidth > 0);
    m_topMenu->setGeometry(0, 0, width(), kTopMenuHeight);
    if (m_tabMenu)
        m_tabMenu->setGeometry(0, 0, m_tabWidth * m_tabMenu->counts(), kTopMenuHeight);
    const int tabsWidth = m_tabMenu ? m_tabMenu->width() : 0;
    // Takes what the tabs leave over; in a window narrower than the tabs it becomes 0 instead of
    // negative.
    m_topMenuRightView->setGeometry(tabsWidth, 0, std::max(0, width() - tabsWidth), kTopMenuHeight);
    m_topMenuRightView->raise();
    // The offset of 28 is the 20-point button plus 8 points of margin at the right edge.
    m_shrinkBtn->setGeometry(m_topMenuRightView->width() - 28, (kTopMenuHeight - 20) / 2, 20, 20);
    const int bodyTop = kTopMenuHeight;
    const int bodyHeight = std::max(0, height() - bodyTop);
    m_contentView->setGeometry(0, bodyTop, std::max(0, width() - rightWidth), bodyHeight);
    m_fengeLineView->setGeometry(width() - rightWidth, bodyTop, rightWidth > 0 ? 1 : 0, bodyHeight);
    m_rightView->setGeometry(width() - rightWidth, bodyTop, rightWidth, bodyHeight);
    // Still null on the first pass, when the constructor builds the tabs before it makes the
    // panel.
    if (m_satelliteView)
        m_satelliteView->setGeometry(1, 0, std::max(0, rightWidth - 1), bodyHeight);
    // Hidden pages are left alone here; showPage gives them the current size when they appear.
    if (m_shownPage)
        m_shownPage->setGeometry(0, 0, m_contentView->width(), m_contentView->height());
}
