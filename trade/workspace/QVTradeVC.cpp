/*
 * Switches one content area between market trading pages and a shared open-account prompt, with a
 * tab strip above and a permission banner below. The strip drives it: selecting a tab calls back
 * into tradeTabViewDidSelectIndex, which picks the view, stores the index, sizes the band and
 * refreshes the page. Jumps, order notifications and the stored tab at start-up go through that
 * same selection. m_titles mirrors the strip's tabs, and m_selectIndex and m_shownChoice tell the
 * refresh and hot-key code which market is meant. loadViewIfNeeded has to run before pages are
 * made, since it creates their parent and reads their saved layouts.
 */
#include "trade/workspace/QVTradeVC.h"

#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "ui/marketlist/QVBMPSwithVC.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "trade/workspace/QVOpenNewAccountVC.h"
#include "trade/workspace/QVTradeAccountStatus.h"
#include "trade/workspace/QVTradeRegularVC.h"
#include "ui/common/ThemeLookup.h"
#include "watchlist/QVFasterOptionalVC.h"

#include <QApplication>
#include <QPainter>
#include <QShowEvent>

using qv::tradews::PageChoice;

QVTradeVC::QVTradeVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVTradeVC"));
}

QVTradeVC::~QVTradeVC()
{
    // The observers registered here capture this in their lambdas, so both centers must drop them
    // before the object goes.
    QVNotificationCenter::defaultCenter().removeObserver(this);
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// Takes a fresh snapshot at each call, so a right granted after start-up counts at the next
// selection or tab insertion.
qv::tradews::Rights QVTradeVC::currentRights()
{
    UserModel& user = UserModel::currentUser();
    qv::tradews::Rights r;
    r.status = user.status();
    r.usStatus = user.usStockStatus();
    r.aShareStatus = user.agtStockStatus();
    r.futuresStatus = user.hkFuturesStockStatus();
    r.aSharePermission = user.marketPermission().ASharePermission;
    r.supportSpTrade = user.whiteList().supportSpTrade;
    return r;
}

void QVTradeVC::loadViewIfNeeded()
{
    if (m_loaded)
        return;
    // Set before anything is built, because selecting the stored tab below leads to
    // refreshJumpTradeData, which calls this method again; the nested call must return at once.
    m_loaded = true;
    // Read once for the four trade types; pageForTradeType hands each entry to its page when that
    // page is made.
    for (int t = 0; t < 4; ++t)
        m_pageData[size_t(t)] = QVPreferenceManager::getPreferenceValueByKey(qv::tradews::pageDataKey(t)).toList();

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("contentView"));
    m_content->show();
    m_bannerBand = new QWidget(this);
    m_bannerBand->setObjectName(QStringLiteral("BMPBgView"));
    m_hkBanner = new QVBMPSwithVC(m_bannerBand);
    m_hkBanner->setSwitchType(1);
    m_hkBanner->setModuleType(4);
    // The block is held by the banner, so it checks a QPointer instead of relying on this still
    // being alive.
    QPointer<QVTradeVC> self(this);
    m_hkBanner->setBmpBlock([self](QVBMPSwithVC*) {
        if (self)
            self->refreshJumpTradeData(std::nullopt, false);
    });
    m_usBanner = new QVBMPSwithVC(m_bannerBand);
    m_usBanner->setSwitchType(2);
    m_usBanner->setModuleType(4);
    m_hkBanner->hide();
    m_usBanner->hide();

    // Registered even when the placeholder is shown: addMarketTab returns at once while there is
    // no strip.
    QVNotificationCenter::defaultCenter().addObserver(this, QVWhiteList::kInnerTestNotification,
                                                      [this](const QVNotification&) { addMarketTab(qv::tradews::kFutures); });
    // The trade verification type changed on another terminal (platform push 13).
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [](const QVNotification& n) {
            // A missing payload or a failed unpack leaves the stored verification type alone and
            // posts nothing.
            TradeLoginAuthTypeChangedNotify push;
            if (const QVPBAnyPtr payload = QVSocketNotifyCenter::payloadOf(n);
                payload && qv::QVAnyPacking::unpack(*payload, &push)) {
                UserModel::currentUser().setTradeVerifyType(QString::fromStdString(push.authtype()));
                QVSocketNotifyCenter::defaultCenter().postNotificationName(QStringLiteral("DoubleFactors"));
            }
        },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, TradeLoginAuthTypeChangedMsgType));

    // Chosen once per widget, as m_loaded keeps this code from running again. With the
    // placeholder, m_strip stays null and m_titles empty, which the other methods test for.
    if (UserModel::currentUser().status() == u"6") {
        setUpTabs();
    } else {
        m_placeholder = QVTradeAccountStatus::createVCWithFastTrade(false, this);
        m_placeholder->show();
        m_content->hide();
    }
    // The stored tab's selection has refreshed its page already.
    applyBannerHeight(false);
    layoutViews();
}

// Order matters: titles, strip, layout, then selection. The selection sizes the shown page from
// m_content, so the content area needs its geometry first.
void QVTradeVC::setUpTabs()
{
    QVNotificationCenter::defaultCenter().addObserver(this, QVMarketPermission::kAStockPermissionNotification,
                                                      [this](const QVNotification&) { addMarketTab(qv::tradews::kAShare); });
    if (m_titles.isEmpty())
        m_titles = qv::tradews::initialTitles(currentRights());
    const QVTradeTabView::Colors colors = QVTradeTabView::standardColors();
    const QFont font = QVTradeTabView::standardFont();
    m_strip = new QVTradeTabView(m_titles, true, colors, font, int(m_titles.size()), false, false, this, this);
    m_strip->show();
    layoutViews();
    const int stored = qv::tradews::storedTabIndex(QVPreferenceManager::getPreferenceValueByKey(kTabIndexKey),
                                                   int(m_titles.size()));
    // Setting the index beforehand does not make the selection below a no-op, since the callback
    // skips an unchanged index only when a view is already shown.
    m_selectIndex = stored;
    m_strip->selectTabCard(stored);
}

// Runs on notifications and again at each showing, so repeated calls must be harmless: without a
// strip, the right or an insertion index, nothing changes.
void QVTradeVC::addMarketTab(int tradeType)
{
    if (!m_strip)
        return;
    const qv::tradews::Rights r = currentRights();
    if ((tradeType == qv::tradews::kAShare && !r.aSharePermission)
        || (tradeType == qv::tradews::kFutures && !r.supportSpTrade))
        return;
    const std::optional<int> at = qv::tradews::insertionIndex(m_titles, tradeType);
    if (!at)
        return;
    // Every market tab stays fixed, the ones the insertion moves right included.
    m_strip->setDefCards(int(m_titles.size()) + 1, true);
    // m_titles is not touched here; addCardTabView adds the title. That is why the fixed count
    // above is size plus one: with two titles it is set to 3 before the third tab goes in.
    m_strip->addDesignatedTabCard(*at, qv::tradews::titleOfTradeType(tradeType));
}

void QVTradeVC::addCardTabView(QVTradeTabView*, const QStringList& names, int index, bool)
{
    // names already holds the new title at index, so the same index serves for reading it and for
    // inserting it into m_titles.
    if (index >= 0 && index < names.size())
        m_titles.insert(index, names.at(index));
}

bool QVTradeVC::removeTabView(QVTradeTabView*, const QStringList&, int, int removed)
{
    // Keeps m_titles in step with the strip; an index out of range leaves the list as it is, and
    // the removal is still allowed.
    if (removed >= 0 && removed < m_titles.size())
        m_titles.removeAt(removed);
    return true;
}

QVTradeRegularVC* QVTradeVC::pageForTradeType(int tradeType)
{
    // Out-of-range types are clamped to the array: -1 gives page 0 and 7 gives page 3.
    const int t = std::clamp(tradeType, 0, 3);
    // A reference to the array slot, so the assignment below stores the new page for later calls.
    QVTradeRegularVC*& page = m_pages[size_t(t)];
    if (!page) {
        page = QVTradeRegularVC::loadTradeReglarVCWithTradeType(t, qv::tradews::marketTypeOfTradeType(t),
                                                                m_pageData[size_t(t)], m_content);
        QPointer<QVTradeVC> self(this);
        // Reads this widget's switchToModule at the time of the call, so a handler set after the
        // page was made is still used.
        page->switchToModule = [self](int module, const QVStockItem& stock) {
            if (self && self->switchToModule)
                self->switchToModule(module, stock);
        };
        page->hide();
    }
    return page;
}

void QVTradeVC::tradeTabViewDidSelectIndex(QVTradeTabView*, int index)
{
    if (index < 0 || index >= m_titles.size())
        return;
    if (index == m_selectIndex && m_shown)
        return;
    m_selectIndex = index;
    placeBanner(index);
    QVPreferenceManager::setPreferenceValue(index, kTabIndexKey);
    const PageChoice choice = qv::tradews::choosePage(index, m_titles.at(index), currentRights());
    // Starts from the current view, so a Keep choice leaves both the view and m_shownChoice
    // unchanged.
    QWidget* next = m_shown;
    if (choice.kind == PageChoice::Regular) {
        next = pageForTradeType(choice.tradeType);
    } else if (choice.kind == PageChoice::OpenAccount) {
        if (!m_prompt)
            m_prompt = QVOpenNewAccountVC::createNewAccount(m_content);
        next = m_prompt;
    }
    if (m_shown && m_shown != next)
        m_shown->hide();
    if (choice.kind != PageChoice::Keep) {
        m_shownChoice = choice;
        m_shown = next;
    }
    if (m_shown) {
        m_shown->setGeometry(m_content->rect());
        m_shown->show();
        // One prompt serves all markets, so it is told the trade type at each selection that shows
        // it.
        if (m_shown == m_prompt && m_shownChoice)
            m_prompt->setTradeType(m_shownChoice->tradeType);
    }
    // One manual refresh for the selection (the band's own refresh would ask the page again).
    applyBannerHeight(false);
    refreshJumpTradeData(std::nullopt, false);
}

void QVTradeVC::placeBanner(int index)
{
    // Tabs other than 0 and 1 keep the banner placed last; whether it is seen depends on the
    // band's height, set in layoutViews.
    QVBMPSwithVC* banner = index == 0 ? m_hkBanner : index == 1 ? m_usBanner : m_placedBanner.data();
    if (m_placedBanner && m_placedBanner != banner)
        m_placedBanner->hide();
    m_placedBanner = banner;
    if (banner) {
        banner->setGeometry(m_bannerBand->rect());
        banner->show();
    }
}

void QVTradeVC::applyBannerHeight(bool refresh)
{
    if (!m_loaded)
        return;
    UserModel& user = UserModel::currentUser();
    // With the placeholder there is no selected tab, so -1 is passed instead of the default index
    // 0.
    const int index = m_placeholder ? -1 : m_selectIndex;
    if (refresh && (index == 0 || index == 1))
        refreshJumpTradeData(std::nullopt, false);
    m_bannerHeight = qv::tradews::bannerHeight(index, user.canReadLv2(), user.marketPermission().displayUSMarket);
    layoutViews();
}

int QVTradeVC::tabIndexOfTradeType(int tradeType) const
{
    const QString title = qv::tradews::titleOfTradeType(tradeType);
    const QList<QString>& names = m_strip ? m_strip->names() : m_titles;
    const qsizetype i = names.indexOf(title);
    // A market without a tab falls back to the first one.
    return i < 0 ? 0 : int(i);
}

void QVTradeVC::refreshJumpTradeData(const std::optional<QVStockItem>& stock, bool timeRefresh)
{
    loadViewIfNeeded();
    UserModel& user = UserModel::currentUser();
    // Titles are filled in setUpTabs just before the strip is made, so past this check the jump
    // can use m_strip without testing it.
    if (user.status() != u"6" || m_titles.isEmpty())
        return;
    const int selectedType = qv::tradews::tradeTypeOfTitle(m_titles.value(m_selectIndex));
    const bool unlocked =
        selectedType == qv::tradews::kFutures ? user.hasLoginStockSpAccount() : user.hasLoginStockAccount();
    if (!stock || stock->securityCode().isEmpty()) {
        // Pages are made when they are first shown or given a stock; a refresh makes none.
        if (QVTradeRegularVC* p = page(selectedType))
            p->refreshJumpTradeData(std::nullopt, timeRefresh);
        return;
    }
    if (!unlocked)
        return;
    const int type = qv::tradews::tradeTypeOfSecurity(stock->marketType(), stock->stockType());
    // Selecting comes first: it shows the page and refreshes it without a stock, and the call
    // below then gives it the security.
    m_strip->selectTabCard(tabIndexOfTradeType(type));
    pageForTradeType(type)->refreshJumpTradeData(*stock, false);
}

void QVTradeVC::orderPushJumpTab(int tradeType, const QString& orderType)
{
    loadViewIfNeeded();
    if (!m_strip)
        return;
    m_strip->selectTabCard(tabIndexOfTradeType(tradeType));
    // Text that is not a number converts to 0, so it opens section 0.
    pageForTradeType(tradeType)->jumpTradePanel(orderType.toInt());
}

void QVTradeVC::becameVisible()
{
    loadViewIfNeeded();
    const UserModel& user = UserModel::currentUser();
    const int selectedType = qv::tradews::tradeTypeOfTitle(m_titles.value(m_selectIndex));
    // refreshJumpTradeData does not test the lock when it gets no stock, so the test is made here.
    const bool unlocked =
        selectedType == qv::tradews::kFutures ? user.hasLoginStockSpAccount() : user.hasLoginStockAccount();
    if (unlocked)
        refreshJumpTradeData(std::nullopt, false);
}

void QVTradeVC::handleHotKeyEventWithKeyId(const QString& keyId)
{
    // The page on screen takes the key, chosen as the shown view was; a prompt takes none.
    if (const std::optional<int> type = qv::tradews::hotKeyTradeType(m_shownChoice))
        pageForTradeType(*type)->handleHotKeyEventWithKeyId(keyId);
}

bool QVTradeVC::keyAction(const QString& action)
{
    loadViewIfNeeded();
    if (action == u"hotKeyEventForMoveupOptional" || action == u"hotKeyEventForMoveDownOptional") {
        // With no market page on screen the move keys go to the Hong Kong page, which is made if
        // needed.
        const int type = qv::tradews::hotKeyTradeType(m_shownChoice).value_or(qv::tradews::kHongKong);
        QVFasterOptionalVC* watchlist = pageForTradeType(type)->fasterOptionalVC();
        if (action == u"hotKeyEventForMoveupOptional")
            watchlist->hotKeyEventForMoveupOptional();
        else
            watchlist->hotKeyEventForMoveDownOptional();
        return true;
    }
    if (!action.startsWith(u"KeyId_", Qt::CaseInsensitive))
        return false;
    // A key with this prefix counts as taken even when no page is on screen to act on it.
    handleHotKeyEventWithKeyId(action);
    return true;
}

void QVTradeVC::layoutViews()
{
    if (!m_loaded)
        return;
    if (m_placeholder) {
        m_placeholder->setGeometry(rect());
        m_bannerBand->setGeometry(0, height(), width(), 0);
        m_bannerBand->hide();
        return;
    }
    const int top = m_strip ? kStripHeight : 0;
    if (m_strip)
        m_strip->setGeometry(0, 0, width(), kStripHeight);
    // The band grows to hold its whole text at the page's width.
    const int band = m_bannerHeight > 0 && m_placedBanner ? std::max(m_bannerHeight, m_placedBanner->neededHeight(width()))
                                                          : m_bannerHeight;
    // For example, at height 600 with a banner height of 40 and a needed height of 56, the band is
    // 56 and the content gets 600 - 30 - 56 = 514. The lower bound of 0 covers a window shorter
    // than strip and band together.
    m_content->setGeometry(0, top, width(), std::max(0, height() - top - band));
    m_bannerBand->setGeometry(0, height() - band, width(), band);
    m_bannerBand->setVisible(band > 0);
    if (m_placedBanner)
        m_placedBanner->setGeometry(m_bannerBand->rect());
    if (m_shown)
        m_shown->setGeometry(m_content->rect());
}

void QVTradeVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVTradeVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    loadViewIfNeeded();
    // A spontaneous hide keeps the observer, so the next show event must not register it twice.
    if (!m_observingPermission) {
        m_observingPermission = true;
        QVNotificationCenter::defaultCenter().addObserver(
            this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
                const QVariant mask = n.userInfo.value(QStringLiteral("object"));
                if (qv::tradews::bannerMaskApplies(mask.toLongLong()))
                    applyBannerHeight();
            });
    }
    // Rights that arrived without their notification (the white list's batch answer posts none).
    addMarketTab(qv::tradews::kAShare);
    addMarketTab(qv::tradews::kFutures);
    // The entry refresh is the module's (becameVisible, with the account unlocked).
    applyBannerHeight(false);
}

void QVTradeVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Spontaneous hides, such as minimising, come from the window system and keep the observer.
    // After other hides, showEvent works the band's height out again, which covers permission
    // changes missed meanwhile.
    if (m_observingPermission && !event->spontaneous()) {
        m_observingPermission = false;
        QVNotificationCenter::defaultCenter().removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
    }
}

void QVTradeVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The colour is looked up at each paint, so a repaint picks up the current theme.
    p.fillRect(rect(), qv::themeColor(QStringLiteral("kTheme_kmain_bg")));
}
