/*
 * Runs the analysis centre: a tab strip above a content area that shows one page at a time. A
 * picked tab is turned into a page type through m_menuTypes, then its page is created if needed,
 * shown, refreshed, counted as a usage event and reported as the current place. Outside jumps go
 * through the same strip before they hand their details to the page. Notifications about
 * permissions and the white list can rebuild the strip, which brings the centre back to the CCASS
 * page. m_currentType must match the page on show, because refresh ticks and place reports both
 * follow it.
 */
#include "analysis/centre/QVAnalyzeVC.h"

#include "analysis/ccass/QVCountingAnalysisVc.h"
#include "analysis/centre/QVAnalyzePageStandIn.h"
#include "analysis/options/hub/QVOptionAnalyzeVc.h"
#include "analysis/ipo/QVNewStocIpo2.h"
#include "analysis/warrant/cbbc/QVCowBearAnalyzeVC.h"
#include "analysis/warrant/market/QVRoundLotMarketVc.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/controls/QVBaseView.h"
#include "core/theme/QVAppFont.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Title source text and usage event of one page type. The title is only marked for translation
// here; the constructor translates it.
struct AnalysisTypeRow {
    const char* title;
    const char* selectEvent;
};

// The row index is the page type, so the rows must keep the order of the type constants. An empty
// event means that picking the tab is not counted.
const AnalysisTypeRow kAnalysisTypes[QVAnalyzeVC::kTypeCount] = {
    {QT_TRID_NOOP("数仓分析"), "analyse_shucang"},
    {QT_TRID_NOOP("新股IPO"), "analyse_IPOs"},
    {QT_TRID_NOOP("期权分析"), ""},
    {QT_TRID_NOOP("牛熊街货分布"), "analyse_pullbear"},
    {QT_TRID_NOOP("轮证大市分析"), "analyse_warrant"},
};

constexpr int kUSOptionPermissionBit = 64;

} // namespace

QVAnalyzeVC::QVAnalyzeVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVAnalyzeVC"));
    m_currentType = kCounting;
    // The first page is shown by resetTabBar without a tab pick, so its usage event has to be sent
    // here.
    collect(QStringLiteral("analyse_shucang"));

    m_tabBgView = new QVBaseView(this);
    m_tabBgView->setObjectName(QStringLiteral("tabBgView"));
    m_tabBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2")));
    m_topLineView = new QVBaseView(this);
    m_topLineView->setObjectName(QStringLiteral("topLineView"));
    m_topLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    auto* contentLayout = new QVBoxLayout(m_contentView);
    contentLayout->setContentsMargins(0, 0, 0, 0);

    // The titles must be in place before resetTabBar, which leaves out a type that has no title
    // and would then build an empty strip.
    for (int t = 0; t < kTypeCount; ++t)
        m_menuInfo.insert(t, QVLocalizedString(kAnalysisTypes[t].title));
    // m_menuTypes is still empty, so this call builds the strip and shows the CCASS page. That
    // path sends no tick, which is why the refresh follows.
    resetTabBar();
    refreshStockAnalyze();
    startObserving();
    layoutViews();
}

QVAnalyzeVC::~QVAnalyzeVC()
{
    stopObserving();
}

void QVAnalyzeVC::collect(const QString& key)
{
    if (!key.isEmpty())
        QVZHelper::defaultHelper().dataCollectForKey(key);
}

// The list order is the tab order, and positions are not types: index 2 is the option page in the
// five-entry list but the CBBC page in the four-entry one. kCounting must stay first, since two
// jump methods select tab 0 for it.
QList<int> QVAnalyzeVC::allowedTypes()
{
    if (UserModel::currentUser().whiteList().supportUSOption())
        return {kCounting, kNewStockIpo, kOptionAnalyze, kCowBear, kRoundLotMarket};
    return {kCounting, kNewStockIpo, kCowBear, kRoundLotMarket};
}

QString QVAnalyzeVC::selectEventOfType(int type)
{
    if (type < 0 || type >= kTypeCount)
        return {};
    return QString::fromLatin1(kAnalysisTypes[type].selectEvent);
}

// ---------------------------------------------------------------- observers

// Observed from creation and again from every appearance, until the page disappears.
void QVAnalyzeVC::startObserving()
{
    // The constructor and each showEvent both call this; the flag keeps a second call from
    // registering the same observers twice.
    if (m_observing)
        return;
    m_observing = true;
    QVNotificationCenter::defaultCenter().addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [this](const QVNotification& n) { permissionSwitch(n); });
    QVSocketNotifyCenter::defaultCenter().addObserver(this, [this](const QVNotification&) { resetTabBar(); },
                                                      QVWhiteList::kInnerTestNotification);
}

void QVAnalyzeVC::stopObserving()
{
    if (!m_observing)
        return;
    m_observing = false;
    QVNotificationCenter::defaultCenter().removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QVWhiteList::kInnerTestNotification);
}

void QVAnalyzeVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    startObserving();
}

void QVAnalyzeVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Only a real disappearance (not a minimised window) ends the observation.
    if (!event->spontaneous())
        stopObserving();
}

void QVAnalyzeVC::permissionSwitch(const QVNotification& note)
{
    const int mask = note.userInfo.value(QVMarketPermission::kObjectKey).toInt();
    // A mask of 65 contains bit 64 and passes, while 63 does not. Even then resetTabBar rebuilds
    // the strip only if the list of allowed types has changed in length.
    if ((mask & kUSOptionPermissionBit) && m_currentType == kOptionAnalyze)
        resetTabBar();
}

// ---------------------------------------------------------------- layout

void QVAnalyzeVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVAnalyzeVC::layoutViews()
{
    // Also called when the strip is replaced, since a new strip has no geometry until then. The
    // strip is one pixel shorter than its background, and the line takes the pixel row between the
    // bar and the content. In a window no taller than the bar the content height would be
    // negative, so it is held at 0.
    const int w = width(), h = height();
    m_tabBgView->setGeometry(0, 0, w, kTabHeight);
    if (m_tabMenu)
        m_tabMenu->setGeometry(0, 0, kTabWidth, kTabHeight - 1);
    m_topLineView->setGeometry(0, kTabHeight, w, 1);
    m_contentView->setGeometry(0, kTabHeight + 1, w, qMax(0, h - kTabHeight - 1));
}

// ---------------------------------------------------------------- tabs

void QVAnalyzeVC::resetTabBar()
{
    const QList<int> types = allowedTypes();
    // Comparing lengths is enough because allowedTypes returns one of two lists, with five or four
    // entries, that differ only in the option page.
    if (types.size() != m_menuTypes.size()) {
        if (m_tabMenu) {
            m_tabMenu->hide();
            // Deletion waits for the event loop, so a rebuild started from within one of the
            // strip's own handlers does not destroy it while it is still running.
            m_tabMenu->deleteLater();
            m_tabMenu = nullptr;
        }
        // Must be updated together with the strip: tabViewDidSelectIndex uses the strip's index to
        // look up the type in this list.
        m_menuTypes = types;
        QStringList titles;
        for (int t : m_menuTypes)
            if (m_menuInfo.contains(t))
                titles << m_menuInfo.value(t);
        QVTabView::Style style;
        style.font = font();
        qv::setFontPixels(style.font, 12);
        style.font.setWeight(QFont::Medium);
        style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
        style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus1"));
        style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
        style.selectBgColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_down2"));
        m_tabMenu = new QVTabView(titles, style, this, m_tabBgView);
        m_tabMenu->setObjectName(QStringLiteral("analysisTabs"));
        m_tabMenu->show();
        layoutViews();
        // The CCASS page is laid over the content area. The page on show and the one that gets
        // the ticks and is reported as the place must stay the same page, so the current type
        // follows it, and the strip reads its tab as the one selected (without selecting it
        // again: no second tick, no place reported), as it does once that tab is picked.
        showPage(pageOfType(kCounting));
        m_currentType = kCounting;
        if (const qsizetype position = m_menuTypes.indexOf(kCounting); position >= 0)
            m_tabMenu->selectTab(int(position), false);
        return;
    }
    // With the list unchanged the strip is kept. Without a strip the position is -1 and nothing is
    // selected.
    const int position = m_tabMenu ? m_tabMenu->currentIndex() : -1;
    if (position >= 0 && m_currentType <= position)
        m_tabMenu->selectTab(position, true);
}

void QVAnalyzeVC::tabViewDidSelectIndex(QVTabView*, int index)
{
    if (index < 0 || index >= m_menuTypes.size())
        return;
    // The type is set first because refreshStockAnalyze works on m_currentType, not on the page
    // just shown. The place is reported with an empty sub-type.
    m_currentType = m_menuTypes[index];
    showPage(pageOfType(m_currentType));
    refreshStockAnalyze();
    collect(selectEventOfType(m_currentType));
    saveDataWithAnalysisType(m_currentType, QString(), QVariant());
}

void QVAnalyzeVC::showPage(QWidget* page)
{
    auto* layout = m_contentView->layout();
    for (const QPointer<QWidget>& p : m_pages) {
        // A page that now has another parent is left as it is; only pages inside the content area
        // are taken out of the layout and hidden. With a null page the area ends up empty.
        if (p && p != page && p->parentWidget() == m_contentView) {
            layout->removeWidget(p);
            p->hide();
        }
    }
    if (page) {
        // A page already in the layout is not added again, so showing the current page once more
        // changes nothing.
        if (layout->indexOf(page) < 0)
            layout->addWidget(page);
        page->show();
    }
}

// ---------------------------------------------------------------- pages

QWidget* QVAnalyzeVC::existingPage(int type) const
{
    // Unlike pageOfType, this never creates a page; it gives null for an unknown type or a page
    // not made yet.
    return type >= 0 && type < kTypeCount ? m_pages[type].data() : nullptr;
}

QWidget* QVAnalyzeVC::pageOnShow() const
{
    // isHidden tells whether the page itself was hidden, not whether it can be seen, so the page
    // is still found while the whole centre is out of view.
    for (const QPointer<QWidget>& p : m_pages)
        if (p && p->parentWidget() == m_contentView && !p->isHidden())
            return p;
    return nullptr;
}

// Every page of the centre is made here, once, on its first use.
QWidget* QVAnalyzeVC::pageOfType(int type)
{
    if (type < 0 || type >= kTypeCount)
        return nullptr;
    // The entries are QPointers, so a page destroyed elsewhere reads as null and is made again on
    // the next request.
    if (m_pages[type])
        return m_pages[type];
    QWidget* page = nullptr;
    switch (type) {
    case kCounting: {
        auto* hub = new QVCountingAnalysisVc(m_contentView);
        hub->setDelegate(this);
        page = hub;
        break;
    }
    case kNewStockIpo:
        page = new QVNewStocIpo2(m_contentView);
        break;
    case kCowBear: {
        auto* cowBear = new QVCowBearAnalyzeVC(m_contentView);
        // Hands over the callback known so far; one set later arrives through setJumpWarrrantMenu.
        cowBear->setJumpWarrrantMenu(m_jumpWarrantMenu);
        page = cowBear;
        break;
    }
    case kRoundLotMarket:
        page = new QVRoundLotMarketVc(m_contentView);
        break;
    case kOptionAnalyze: {
        auto* hub = new QVOptionAnalyzeVc(m_contentView);
        // The combination page's more button opens the strategy module's US option chain (its
        // first menu 2) through the same jump as the CBBC page's screener link.
        QVOptionCombinAnalysisVc::MainWindowActions actions;
        // The callback member is read when the button is used, not when the page is made, so one
        // set afterwards works without being passed to the hub.
        actions.jumpToUsOption = [this](const QVStockItem& stock, const QString&) {
            if (m_jumpWarrantMenu)
                m_jumpWarrantMenu(2, stock, {}, false);
        };
        actions.showOptionCaculator = [this](const QVStockModel& stock, const QVStockModel& option, const QDateTime& start) {
            if (m_showOptionCaculator)
                m_showOptionCaculator(stock, option, start);
        };
        hub->setMainWindowActions(std::move(actions));
        page = hub;
        break;
    }
    default:
        break;
    }
    if (page) {
        page->setObjectName(page->objectName().isEmpty() ? QStringLiteral("analysisPage%1").arg(type) : page->objectName());
        // An explicit hide keeps the page from appearing along with its parent and from being
        // counted by pageOnShow before showPage picks it.
        page->hide();
        m_pages[type] = page;
    }
    return page;
}

void QVAnalyzeVC::setJumpWarrrantMenu(JumpWarrantMenu jump)
{
    m_jumpWarrantMenu = std::move(jump);
    // Uses existingPage so that setting the callback does not create the CBBC page early.
    if (auto* cowBear = qobject_cast<QVCowBearAnalyzeVC*>(existingPage(kCowBear)))
        cowBear->setJumpWarrrantMenu(m_jumpWarrantMenu);
}

QVCountingAnalysisVc* QVAnalyzeVC::countingAnalysisVc()
{
    return qobject_cast<QVCountingAnalysisVc*>(pageOfType(kCounting));
}

QVOptionAnalyzeVc* QVAnalyzeVC::optionAnalyzeVc()
{
    return qobject_cast<QVOptionAnalyzeVc*>(pageOfType(kOptionAnalyze));
}

// ---------------------------------------------------------------- operations

void QVAnalyzeVC::refreshStockAnalyze()
{
    // Creates the page if it does not exist yet. Each case then calls the refresh method of its
    // own page class, and a failed cast just skips the tick.
    QWidget* page = pageOfType(m_currentType);
    if (!page)
        return;
    switch (m_currentType) {
    case kCounting:
        if (auto* hub = qobject_cast<QVCountingAnalysisVc*>(page))
            hub->timerReloadEvent();
        break;
    case kNewStockIpo:
        if (auto* ipo = qobject_cast<QVNewStocIpo2*>(page))
            ipo->refreshStockNewsIpo(true);
        break;
    case kOptionAnalyze:
        if (auto* hub = qobject_cast<QVOptionAnalyzeVc*>(page))
            hub->threeSecondEvent();
        break;
    case kCowBear:
        if (auto* cowBear = qobject_cast<QVCowBearAnalyzeVC*>(page))
            cowBear->refreshCowBearAnaluze();
        break;
    case kRoundLotMarket:
        // The warrant market page is a plain widget class (no meta-object of its own).
        if (auto* market = dynamic_cast<QVRoundLotMarketVc*>(page))
            market->threeSecondEvent();
        break;
    default:
        break;
    }
}

void QVAnalyzeVC::selectAnalysisModule(int type, const QVariant& subType, const QVariant& info)
{
    Q_UNUSED(info);
    const qsizetype position = m_menuTypes.indexOf(type);
    // A type without a tab, such as the option page in the four-entry list, ends the call here,
    // and its sub-type is dropped.
    if (position < 0 || !m_tabMenu)
        return;
    // The tab goes first, so the hub is already the current page when it receives the sub-tab. A
    // sub-type that is not a number becomes 0.
    m_tabMenu->selectTab(int(position), true);
    if (type == kCounting)
        if (QVCountingAnalysisVc* hub = countingAnalysisVc())
            hub->selectModuleWithCountingType(subType.toString().toInt());
}

// Handles only the option and CCASS types; others are ignored.
void QVAnalyzeVC::jumpToAnalysisModule(int type, int coutingType, const QVariantMap& info)
{
    if (type == kOptionAnalyze) {
        const qsizetype position = m_menuTypes.indexOf(kOptionAnalyze);
        if (position >= 0 && m_tabMenu)
            m_tabMenu->selectTab(int(position), true);
        const QVariant item = info.value(QStringLiteral("kItemKey"));
        // The security goes to the hub even when its tab is not offered.
        if (item.metaType() == QMetaType::fromType<QVStockItem>())
            if (QVOptionAnalyzeVc* hub = optionAnalyzeVc())
                hub->selectStock(item.value<QVStockItem>());
    } else if (type == kCounting) {
        // Tab 0 is the CCASS page in both lists that allowedTypes can return. The tab is selected
        // before the hub gets the target, so the page is in front when it jumps.
        if (m_tabMenu)
            m_tabMenu->selectTab(0, true);
        if (QVCountingAnalysisVc* hub = countingAnalysisVc())
            hub->jumpToCountingModuleWithCoutingType(coutingType, info);
    }
}

void QVAnalyzeVC::jumpToCountingAnalysisQueryStock(const QVStockItem& stock, const QDate& start, const QDate& end)
{
    // Same order as in jumpToAnalysisModule: bring the CCASS tab forward, then pass on the stock
    // and the date range.
    if (m_tabMenu)
        m_tabMenu->selectTab(0, true);
    if (QVCountingAnalysisVc* hub = countingAnalysisVc())
        hub->selectStockQueryVcWithStockItem(stock, start, end);
}

void QVAnalyzeVC::savePreferenceData()
{
    // Only the CCASS hub supplies a sub-type; for the other pages it stays empty.
    QString subType;
    if (m_currentType == kCounting)
        if (QVCountingAnalysisVc* hub = countingAnalysisVc())
            subType = QString::number(hub->currentType());
    saveDataWithAnalysisType(m_currentType, subType, QVariant());
}

void QVAnalyzeVC::saveDataWithAnalysisType(int type, const QString& subType, const QVariant& extraInfo)
{
    // Both the centre's own tab changes and savePreferenceData end here. Without a callback the
    // report is dropped, as nothing is kept for later.
    if (m_report)
        m_report(3, QString::number(type), subType, QString(), extraInfo);
}
