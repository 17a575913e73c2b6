/*
 * Shows one shared list, or a notice in its place, under a bar of market drop-downs. A tab's index
 * and its market type are different numbers: the index goes into tags, m_currentIndex and saved
 * records, the type into permission checks, and getCurrentTypeWithCurrentIdx() converts between
 * them. Clicks and choices reach the delegate methods, which pick the visible page, build a record
 * from the drop-down and hand it to the list. configSecondInfo() goes the other way and brings the
 * bar in line with a saved record.
 */
#include "analysis/tracking/QVSmartMarketTrackingAllMarketVc.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVNewIPOEmptyVc.h"
#include "ui/controls/QVMobileImgView.h"

#include <QEvent>

using namespace qvtracking;


QVSmartMarketTrackingAllMarketVc::QVSmartMarketTrackingAllMarketVc(const QVTrackingTabServices& services,
                                                                   QWidget* parent)
    : QWidget(parent), m_services(services)
{
    m_topView = new QVBaseView(this);
    m_topView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_listVc = new QVSmartMarketTrackingListVc(this);
    m_listVc->setDelegate(this);
    if (m_services.prepareList)
        m_services.prepareList(m_listVc);
    m_emptyVc = new QVNewIPOEmptyVc(this);
    m_emptyVc->setTitleString(qvtracking::hkQuoteNotice());
    m_emptyVc->hide();
    if (m_emptyVc->imageView())
        m_emptyVc->imageView()->hide();

    // The type and tag pairs must agree with getCurrentTypeWithCurrentIdx(): tag 1 is type 2 and
    // tag 2 is type 1.
    auto make = [this](qint64 type, const char* title, qint64 tag) {
        QVSmartDropView* v = QVSmartDropView::smartDropViewWithMarketType(type, QVLocalizedString(title), m_topView);
        v->setDelegate(this);
        v->setTag(tag);
        return v;
    };
    m_hkDropView = make(0, "港股", 0);
    m_usDropView = make(2, "美股", 1);
    m_hsDropView = make(1, "A股", 2);
    // Each drop-down is as wide as its title: one that widens or narrows moves the ones after it.
    for (QVSmartDropView* v : {m_hkDropView, m_usDropView, m_hsDropView})
        v->installEventFilter(this);

    // Both pages start hidden; the permission check for type 0 then decides which one is shown.
    m_listVc->hide();
    m_currentView = getCurrentViewWithCurrentType(0);
    m_currentView->show();
    setupDropView();
    m_hkDropView->setIsSelect(true);
    m_currentDropView = m_hkDropView;

    // The A-share white-list result is announced on the default centre (by the market permission).
    QVNotificationCenter::defaultCenter().addObserver(this, QVMarketPermission::kAStockPermissionNotification,
                                                      [this](const QVNotification&) { setupDropView(); });
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
            // A notification without the key converts to 0, which has neither bit set and changes
            // nothing.
            hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong());
        });
}

QVSmartMarketTrackingAllMarketVc::~QVSmartMarketTrackingAllMarketVc()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// Swaps 1 and 2, so it is its own inverse and turns a type back into an index as well. Other
// values fall back to 0.
qint64 QVSmartMarketTrackingAllMarketVc::getCurrentTypeWithCurrentIdx(qint64 index)
{
    switch (index) {
    case 1: return 2;
    case 2: return 1;
    default: return 0;
    }
}

bool QVSmartMarketTrackingAllMarketVc::eventFilter(QObject* watched, QEvent* event)
{
    // Placing the views again from inside a resize settles, since a view that already has its
    // target geometry gets no further resize event. The event itself still goes on to the
    // drop-down.
    if (event->type() == QEvent::Resize
        && (watched == m_hkDropView || watched == m_usDropView || watched == m_hsDropView) && m_hsDropView)
        setupDropView();
    return QWidget::eventFilter(watched, event);
}

// Places the drop-downs from left to right by their size hints. With a title width of 40 the first
// takes 69 pixels and the second starts at 3 + 69 + 12 = 84; if the first grows to 109, the second
// moves to 124. A hidden view returns before x advances and takes no room.
void QVSmartMarketTrackingAllMarketVc::setupDropView()
{
    int x = 3;
    auto place = [&](QVSmartDropView* v, bool shown) {
        v->setVisible(shown);
        if (!shown)
            return;
        const int w = v->sizeHint().width();
        v->setGeometry(x, 0, w, m_topView->height());
        x += w + 12;
    };
    place(m_hkDropView, true);
    place(m_usDropView, true);
    place(m_hsDropView, m_services.aSharePermission && m_services.aSharePermission());
}

// One notice page serves both markets, so going from one notice to the other changes its text and
// not the widget.
QVNewIPOEmptyVc* QVSmartMarketTrackingAllMarketVc::emptyView(const QString& title)
{
    m_emptyVc->setTitleString(title);
    if (m_emptyVc->imageView())
        m_emptyVc->imageView()->hide();
    m_emptyVc->setIsTitleCenter(true);
    return m_emptyVc;
}

// A permission callback that is not set counts as a refusal. Type 1 has no check here and gets the
// list.
QWidget* QVSmartMarketTrackingAllMarketVc::getCurrentViewWithCurrentType(qint64 marketType)
{
    if (marketType == 0 && !(m_services.canReadLv2 && m_services.canReadLv2()))
        return emptyView(qvtracking::hkQuoteNotice());
    if (marketType == 2 && !(m_services.displayUSMarket && m_services.displayUSMarket()))
        return emptyView(qvtracking::usQuoteNotice());
    return m_listVc;
}

void QVSmartMarketTrackingAllMarketVc::changeViewWithCurrentType(qint64 marketType)
{
    QWidget* next = getCurrentViewWithCurrentType(marketType);
    if (m_currentView && m_currentView != next)
        m_currentView->hide();
    m_currentView = next;
    next->show();
    layoutContent();
}

// Only a move from or to a market without permission can change the page; between two permitted
// markets the list is already up. Going from type 0 without permission to type 1 replaces the
// notice with the list. Callers must pass the old type, so m_currentIndex is updated after this
// call.
void QVSmartMarketTrackingAllMarketVc::applyPermissionRule(qint64 newType, qint64 oldType)
{
    const bool noHk = !(m_services.canReadLv2 && m_services.canReadLv2());
    const bool noUs = !(m_services.displayUSMarket && m_services.displayUSMarket());
    if (((newType == 0 || oldType == 0) && noHk) || ((newType == 2 || oldType == 2) && noUs))
        changeViewWithCurrentType(newType);
}

void QVSmartMarketTrackingAllMarketVc::layoutContent()
{
    m_topView->setGeometry(0, 0, width(), kTopHeight);
    // The page reaches one pixel past the left, right and bottom edges and one pixel under the
    // bar: at a width of 300 it spans -1 to 301.
    if (m_currentView)
        m_currentView->setGeometry(-1, kTopHeight - 1, width() + 2, height() - kTopHeight + 2);
}

void QVSmartMarketTrackingAllMarketVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The bar gets its height here, and setupDropView() reads it.
    layoutContent();
    setupDropView();
}

void QVSmartMarketTrackingAllMarketVc::setLocSettingConfigs(const QVTrackingSections& configs)
{
    m_configs = configs;
    m_listVc->setLocSettingConfigs(configs);
}

// The market key holds the tab index, so US is recorded as 1 although its type is 2. An empty code
// stands for the whole market. m_isCostomType must be current before the call.
QVariantMap QVSmartMarketTrackingAllMarketVc::recordOf(QVSmartDropView* view) const
{
    const auto& item = view->selectItem();
    const QString code = item ? item->securityCode() : QString();
    return {{kAllMarketIsCustomType, m_isCostomType}, {kMarketTypeKey, view->tag()}, {kMarketCodeKey, code}};
}

void QVSmartMarketTrackingAllMarketVc::dropViewClickEventWithDropView(QVSmartDropView* view)
{
    // A click on the market already tracked stops here, so the list is not configured again and
    // nothing is saved.
    if (!view || view == m_currentDropView)
        return;
    view->setIsSelect(true);
    m_isCostomType = !view->isSelectAll();
    if (m_currentDropView)
        m_currentDropView->setIsSelect(false);
    applyPermissionRule(getCurrentTypeWithCurrentIdx(view->tag()), getCurrentTypeWithCurrentIdx(m_currentIndex));
    m_currentDropView = view;
    m_currentIndex = view->tag();
    m_secondInfo = recordOf(view);
    m_listVc->configListVcWithTrackType(0, m_secondInfo, false);
    if (m_delegate)
        m_delegate->smartMarketTrackingVcSavaPreferenceWithCodeChanged(false);
}

void QVSmartMarketTrackingAllMarketVc::dropViewSelectStockWithDropView(QVSmartDropView* view, bool,
                                                                       const std::optional<QVStockItem>&)
{
    if (!view)
        return;
    // Unlike a title click, a choice in the current drop-down counts, because its scope may be
    // new.
    m_isCostomType = !view->isSelectAll();
    // The old view is deselected first, since it can be the same object as the new one; the other
    // order would leave it unselected.
    if (m_currentDropView)
        m_currentDropView->setIsSelect(false);
    view->setIsSelect(true);
    applyPermissionRule(getCurrentTypeWithCurrentIdx(view->tag()), getCurrentTypeWithCurrentIdx(m_currentIndex));
    m_currentDropView = view;
    m_currentIndex = view->tag();
    m_secondInfo = recordOf(view);
    m_listVc->configListVcWithTrackType(0, m_secondInfo, false);
    if (m_delegate)
        m_delegate->smartMarketTrackingVcSavaPreferenceWithCodeChanged(true);
}

void QVSmartMarketTrackingAllMarketVc::configSecondInfo(const QVariantMap& info)
{
    m_secondInfo = info;
    bool ok = false;
    // Read through a string because records carry the index both as a number and as text. A
    // missing, unreadable or out-of-range index falls back to type 0, and a code that is not a
    // string means the whole market.
    const qint64 n = info.value(kMarketTypeKey).toString().toLongLong(&ok);
    const QVariant codeValue = info.value(kMarketCodeKey);
    const QString code = codeValue.typeId() == QMetaType::QString ? codeValue.toString() : QString();
    const bool wholeMarket = code.isEmpty();
    const qint64 target = ok && n >= 0 && n <= 2 ? getCurrentTypeWithCurrentIdx(n) : 0;

    if (m_currentDropView)
        m_currentDropView->setIsSelect(false);
    // Indexed by market type, not by tab: a saved index 1 becomes type 2 and picks the US view,
    // whose tag is 1 again.
    QVSmartDropView* const byType[] = {m_hkDropView, m_hsDropView, m_usDropView};
    m_currentDropView = byType[target];
    m_currentDropView->setIsSelect(true);
    applyPermissionRule(target, getCurrentTypeWithCurrentIdx(m_currentIndex));
    // Has to precede the restore below, whose report makes dropViewSelectStockWithDropView()
    // derive m_isCostomType from this flag.
    m_currentDropView->setIsSelectAll(wholeMarket);
    // A restored whole market also shows as one (a choice made since would otherwise stay in
    // the title while the list tracks the market).
    if (wholeMarket)
        m_currentDropView->showWholeMarket();
    m_currentIndex = m_currentDropView->tag();
    m_isCostomType = !wholeMarket;
    if (!wholeMarket) {
        const std::optional<QVStockItem> stock = m_services.stock ? m_services.stock(code) : std::nullopt;
        // For an index or a board this calls back into this class at once and rewrites
        // m_secondInfo from the view. If no stock is found there is no callback, and the request
        // below uses the record as it was passed in.
        m_currentDropView->updateSelectStockWithStock(stock);
    }
    requestListDataWithSettingChanged(false);
}

void QVSmartMarketTrackingAllMarketVc::requestListDataWithSettingChanged(bool changed)
{
    m_listVc->setLocSettingConfigs(m_configs);
    QVariantMap info = m_secondInfo;
    if (info.isEmpty()) {
        // Nothing restored yet: the whole market of the current tab.
        info = {{kAllMarketIsCustomType, false}, {kMarketTypeKey, m_currentIndex}, {kMarketCodeKey, QString()}};
    }
    m_listVc->configListVcWithTrackType(0, info, changed);
}

void QVSmartMarketTrackingAllMarketVc::refreshEvent()
{
    m_listVc->model().refreshEvent();
}

// Bit 1 concerns type 0 and bit 2 type 2. The list is loaded again only if that market is the
// current one and may now be read; otherwise its push subscription is cancelled.
void QVSmartMarketTrackingAllMarketVc::hqPermissionSwitch(qint64 mask)
{
    const qint64 t = getCurrentTypeWithCurrentIdx(m_currentIndex);
    if (mask & 1) {
        if (t == 0 && m_services.canReadLv2 && m_services.canReadLv2())
            handlePermissionChange();
        else
            m_listVc->model().cancleSubscribePush();
    } else if (mask & 2) {
        if (t == 2 && m_services.displayUSMarket && m_services.displayUSMarket())
            handlePermissionChange();
        else
            m_listVc->model().cancleSubscribePush();
    }
}

// Rebuilds the record with fixed value types, so a missing flag becomes false and a missing code
// an empty string. The list takes it as changed before its model is told to reorder.
void QVSmartMarketTrackingAllMarketVc::handlePermissionChange()
{
    const QVariant code = m_secondInfo.value(kMarketCodeKey);
    const QVariantMap record{{kAllMarketIsCustomType, m_secondInfo.value(kAllMarketIsCustomType).toBool()},
                             {kMarketTypeKey, QString::number(m_currentIndex)},
                             {kMarketCodeKey, code.typeId() == QMetaType::QString ? code.toString() : QString()}};
    m_listVc->configListVcWithTrackType(0, record, true);
    m_listVc->model().reOrderActionWithIsConnect(false);
}

void QVSmartMarketTrackingAllMarketVc::listVcMouseClickEvent()
{
    if (m_delegate)
        m_delegate->listViewClickEvent();
}

void QVSmartMarketTrackingAllMarketVc::listVcDoubleClickEventWithSelectItem(const QVStockModel& stock)
{
    if (m_delegate)
        m_delegate->listVcDoubleClickEventWithSelectItem(stock);
}
