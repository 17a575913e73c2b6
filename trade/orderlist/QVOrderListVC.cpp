/*
 * Hosts today's orders, the condition orders and the trade history of one market under a bar with
 * a tab strip, showing one list at a time. A tab click swaps the lists in reloadUI and then
 * fetches through refreshOrderListVC, which spaces out repeated calls with a counter. The lists
 * report clicks, column changes and filters back here, and the panel passes them on to its own
 * delegate, partly as a record from which the layout can be restored. m_currentIndex and
 * m_currentView are shared by these paths. The lists exist only after viewDidLoad, and a change of
 * market replaces the first two but keeps the history page.
 */
#include "trade/orderlist/QVOrderListVC.h"
#include "trade/orders/actions/QVOrderActionController.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/trade/rules/QVDealCommon.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

QColor orderListColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}


// The widths of today's lists are those their view records (a column it narrowed to share a
// narrow list keeps its full width in the layout).
QStringList extraInfoIdentifiers(const QVTableGrid* grid, bool widths, const QVOrderListView* today = nullptr)
{
    QStringList out;
    // A missing grid gives an empty list, which the caller joins into an empty text.
    if (!grid || !grid->gridColumns())
        return out;
    for (const auto& column : *grid->gridColumns()) {
        const double w = today ? today->recordedWidth(grid, *column) : column->currentWidth();
        // One text per column in the present order, so the identifiers and the widths of a grid
        // match by position. A width of 80 becomes "80.00"; asprintf writes a point in any locale,
        // which matters because the texts are later joined with commas.
        out << (widths ? QString::asprintf("%.2f", w) : column->identifier());
    }
    return out;
}

} // namespace

// Keys come in pairs of identifiers and widths. The last character selects the grid in
// getTableViewGridColumnsExtraInfo, so a new pair also needs a branch there and a slot in
// columnArrayFromInfo.
const QStringList& QVOrderListVC::columnTextKeys()
{
    static const QStringList kKeys{"extraInfo",  "cloumWidth",  "extraInfo2", "cloumWidth2", "extraInfo1",
                                   "cloumWidth1", "extraInfo3", "cloumWidth3", "extraInfo4", "cloumWidth4"};
    return kKeys;
}

QVOrderListVC* QVOrderListVC::createOrderInfoVCWithMarketType(qint64 markType, qint64 tradeType, bool isFastDeal,
                                                              const QVariantMap& dictInfo, QWidget* parent)
{
    auto* panel = new QVOrderListVC(markType, tradeType, isFastDeal, parent);
    panel->setInfoDict(dictInfo);
    return panel;
}

// Makes no widgets; viewDidLoad does, at the latest on the first show. That leaves the owner time
// to set the saved layout, the behaviour record and the delegate.
QVOrderListVC::QVOrderListVC(qint64 markType, qint64 tradeType, bool isFast, QWidget* parent)
    : QWidget(parent), m_markType(markType), m_tradeType(tradeType), m_isFast(isFast)
{
    setObjectName(QStringLiteral("QVOrderListVC"));
    m_gate = [](qint64 type) { return QVDealCommon::currentDealStateAllowShowData(int(type)); };
    // The interval is kept as text and read on each use, so a changed configuration takes effect
    // without rebuilding the panel. Futures, type 3, have their own setting.
    m_interval = [](qint64 type) {
        const QVClientConfig& config = QVClientConfig::shareClientConfig();
        return type == 3 ? config.HOLDINGS_REFRESH_INTERVAL_FUTURES() : config.holdingsRefreshInterval();
    };
}

QVOrderListVC::~QVOrderListVC()
{
    // The observers capture this, so none may outlive the panel.
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

// Turns the flat saved texts into nested lists: slot 0 holds today's orders and deals, slot 1 the
// condition orders, slot 2 the history orders and deals. The readers pick these slots by number.
// Without a single complete pair the result is empty, and each slot then reads as an empty list.
QVariantList QVOrderListVC::columnArrayFromInfo(const QVariantMap& info)
{
    bool any = false;
    auto pair = [&](const char* ids, const char* widths) {
        const QString a = QString::fromLatin1(ids), b = QString::fromLatin1(widths);
        // A pair counts only with both its keys; an absent one gives one empty text for each.
        if (!info.contains(a) || !info.contains(b))
            return QVariantList{QStringList{QString()}, QStringList{QString()}};
        any = true;
        // "a,b" with "80.00,60.00" gives [["a","b"],["80.00","60.00"]].
        return QVariantList{info.value(a).toString().split(QLatin1Char(',')),
                            info.value(b).toString().split(QLatin1Char(','))};
    };
    const QVariantList orders = pair("extraInfo", "cloumWidth");
    const QVariantList deals = pair("extraInfo2", "cloumWidth2");
    const QVariantList cond = pair("extraInfo4", "cloumWidth4");
    const QVariantList hisOrders = pair("extraInfo1", "cloumWidth1");
    const QVariantList hisDeals = pair("extraInfo3", "cloumWidth3");
    if (!any)
        return {};
    // The QVariant wrapping keeps each inner list as one element, so the nesting the readers rely
    // on survives.
    return {QVariantList{QVariant(orders), QVariant(deals)}, QVariant(cond),
            QVariantList{QVariant(hisOrders), QVariant(hisDeals)}};
}

// Only stores the layout. Lists already built keep their columns; a list made later, at loading or
// after a change of market, starts from the new one.
void QVOrderListVC::setInfoDict(const QVariantMap& info)
{
    m_infoDict = info;
    m_colmnArray = columnArrayFromInfo(info);
}

// Kept in the panel as well, because the history page may not exist yet; viewDidLoad hands it
// over.
void QVOrderListVC::setShieldDataPopWc(bool shield)
{
    m_shieldDataPopWc = shield;
    if (m_historyOrderListVC)
        m_historyOrderListVC->setShieldDataPopWc(shield);
}

// Called at once if the lists exist, and again by viewDidLoad and setTradeType, since a set-up
// applied to replaced lists would be lost.
void QVOrderListVC::setListSetUp(std::function<void(QVOrderListVC*)> setUp)
{
    m_listSetUp = std::move(setUp);
    if (m_loaded && m_listSetUp)
        m_listSetUp(this);
}

bool QVOrderListVC::gateOpen() const
{
    return !m_gate || m_gate(m_tradeType);
}

// No provider or an empty text means 3 seconds. A text that is not a number gives 0, with which
// refreshOrderListVC fetches on each call.
int QVOrderListVC::intervalSeconds() const
{
    QString text = m_interval ? m_interval(m_tradeType) : QString();
    if (text.isEmpty())
        text = QStringLiteral("3");
    return text.toInt();
}

void QVOrderListVC::viewDidLoad()
{
    if (m_loaded)
        return;
    // Set before anything is built: layoutParts, reached through updateTabMenu below, does nothing
    // on an unloaded panel, and a second call must not build the widgets twice.
    m_loaded = true;
    // The bar takes the tab strip's background: the skins give "kTheme_entrust_tit" a title-text
    // colour (near black in the light skin, near white in the dark one), on which the market
    // title and the tabs could not be read.
    m_topMenuBg = new DrawViewBgColor(orderListColor("kTheme_kmain_bg2"), this);
    m_content = new QWidget(this);
    m_delBtn = new QPushButton(m_topMenuBg);
    m_delBtn->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVPanel_closed")));
    m_delBtn->setFlat(true);
    m_delBtn->setFixedSize(20, 20);
    m_delBtn->setFocusPolicy(Qt::NoFocus);
    m_delBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    m_delBtn->setVisible(m_isShowDelBtn);
    connect(m_delBtn, &QPushButton::clicked, this, &QVOrderListVC::removeSelfAction);
    m_tagImage = new QLabel(m_topMenuBg);
    m_tagImage->setPixmap(
        QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVTrade_market_label")).pixmap(4, 14));
    m_tagImage->setFixedSize(4, 14);
    m_tagTit = new QLabel(m_topMenuBg);
    QFont f = QApplication::font();
    qv::setFontPixels(f, 12);
    m_tagTit->setFont(f);
    m_tagTit->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(orderListColor("kTheme_t_main").name()));
    updateTagTitle();
    // The bar's parts and m_content have to exist by now, because this already lays the panel out.
    // The lists may still be null there.
    updateTabMenu();

    makeTodayView();
    m_historyOrderListVC = QVHistoryOrderListVC::creatHistoryOrderWithMarketType(
        m_markType, m_tradeType, m_isFast, m_colmnArray.value(2).toList(), m_content);
    m_historyOrderListVC->setShieldDataPopWc(m_shieldDataPopWc);
    m_historyOrderListVC->setReferenceType(m_referenceType);
    m_historyOrderListVC->setDelegate(this);
    m_historyOrderListVC->setBehaviorDict(m_behaviorDict);
    m_historyOrderListVC->setHistoryMouseClickBlock([this](QVHistoryOrderListVC*) {
        if (m_orderVCBlock)
            m_orderVCBlock(this);
    });
    // A child made before its parent is shown would otherwise appear together with it, on top of
    // today's list.
    m_historyOrderListVC->hide();
    makeCondView();
    // The set-up runs after the lists are made but before the history page loads, because a
    // futures history sends its first request while loading.
    if (m_listSetUp)
        m_listSetUp(this);
    m_historyOrderListVC->viewDidLoad();

    // Today's list is the start unless a view has been chosen already.
    if (!m_currentView) {
        m_currentView = m_orderListView;
        m_orderListView->show();
    }
    // The saved tab comes back through the tab strip, as if clicked.
    if (m_behaviorDict.typeId() == QMetaType::QVariantMap) {
        const QVariantMap record = m_behaviorDict.toMap();
        if (!record.isEmpty() && record.contains(QStringLiteral("tabIndex"))) {
            const int index = record.value(QStringLiteral("tabIndex")).toInt();
            // Going through the strip with its callback keeps the highlighted tab, m_currentIndex
            // and the visible list in agreement, and also starts the fetch.
            if (index >= 0)
                m_tabMenu->selectSegment(index, true);
        }
    }
    m_lockScreenBtn = new QVTipsButton(QRect(0, 0, 30, 30), QStringLiteral("QVCommon_locktrade"),
                                       QVLocalizedString("锁定交易"), QSizeF(52, 18), m_topMenuBg);
    m_lockScreenBtn->hide();
    if (m_needCopyMenu) {
        m_topMenuBg->setNeedRightMouseMenu(true);
        // The block runs when a copy is asked for, not now, so the record it packs holds the tabs,
        // columns and filters of that moment.
        m_topMenuBg->setPanelCreateNeedDataBlock([this] {
            const QVariantMap stock{{QStringLiteral("code"), QStringLiteral("00700.HK")},
                                    {QStringLiteral("name"), QVLocalizedString("腾讯控股")},
                                    {QStringLiteral("dataType"), QStringLiteral("10000")}};
            return QVariantMap{{QStringLiteral("control"),
                                QVariantList{QStringLiteral("QVOrderListVC"), stock, m_markType, 0, m_tradeType,
                                             getOrderListUserBehavior()}}};
        });
    }
    // A second pass, now that the lists and the lock button exist to be placed.
    layoutParts();
}

// A member without a stock account is told apart by the member number instead, so the rows of two
// members are not kept under one empty account.
QString QVOrderListVC::currentTradeAccount()
{
    const UserModel& user = UserModel::currentUser();
    return user.stockAccount().isEmpty() ? user.qvNo() : user.stockAccount();
}

// Replaces the view and leaves the new one hidden. If the old one was showing, the caller has to
// point m_currentView at the new one and show it, as setTradeType does.
void QVOrderListVC::makeTodayView()
{
    if (m_orderListView) {
        // The sort window is closed explicitly, before the view it belongs to is discarded.
        // deleteLater keeps that view valid for any of its callbacks still on the stack.
        m_orderListView->closeGroupSortWindow();
        m_orderListView->deleteLater();
    }
    m_orderListView = new QVOrderListView(m_markType, m_tradeType, 12, false, m_colmnArray.value(0).toList(),
                                          m_behaviorDict, m_content);
    m_orderListView->setOrderDelegate(this);
    m_orderListView->setReferenceType(m_referenceType);
    m_orderListView->listData().setAccount(currentTradeAccount());
    m_orderListView->hide();
    attachOrderActions(m_orderListView);
}

void QVOrderListVC::makeCondView()
{
    // Compared before m_condPage is overwritten, as the answer depends on the old pointer. Unlike
    // makeTodayView, this method puts the new page back on screen itself.
    const bool shown = m_condPage && m_currentView == m_condPage;
    if (m_condPage)
        m_condPage->deleteLater();
    m_condPage = new QVCondiOrderListVC(m_markType, m_tradeType, false, m_colmnArray.value(1).toList(), m_content);
    m_condPage->setObjectName(QStringLiteral("condiOrderListVC"));
    m_condPage->setCondiOrderDelegate(this);
    m_condPage->setReferenceType(m_referenceType);
    m_condPage->setBehaviorDict(m_behaviorDict);
    // The page's own argument is ignored: the panel's gate is asked with the panel's market at the
    // time of the call.
    m_condPage->setGate([this](qint64) { return gateOpen(); });
    m_condPage->setCondOrderBlock([this](QVCondiOrderListVC*) {
        if (m_orderVCBlock)
            m_orderVCBlock(this);
    });
    m_condPage->setVisible(shown);
    if (shown) {
        m_currentView = m_condPage;
        m_condPage->setGeometry(m_content->rect());
    }
}

void QVOrderListVC::attachOrderActions(QVOrderListView* view)
{
    // Today's view hands its cancels, price changes, amendments and attached orders to one
    // controller per view; its menus fill the ticket and open quotes through the panel.
    if (!view)
        return;
    // Parented to the view, so a controller goes away with the view it serves when a change of
    // market replaces it.
    auto* actions = new QVOrderActionController(view);
    actions->attach(view);
    connect(actions, &QVOrderActionController::fillPlaceOrderRequested, this,
            [this](const QVariantMap& info) { mouseRightFillPlaceOrderInfo(info); });
    connect(actions, &QVOrderActionController::jumpStockRequested, this,
            [this](const QVStockItem& stock) { orderListJumpStockMarketInfo(stock); });
    m_orderActions = actions;
}

void QVOrderListVC::updateTagTitle()
{
    if (!m_tagTit)
        return;
    const char* titles[] = {"港股", "A股", "美股", "期货"};
    // An unknown market keeps the earlier title instead of reading past the array.
    if (m_tradeType >= 0 && m_tradeType <= 3)
        m_tagTit->setText(QVLocalizedString(titles[m_tradeType]));
    // layoutParts places the tabs after this label, so its width has to be right before the next
    // layout.
    m_tagTit->adjustSize();
}

void QVOrderListVC::updateTabMenu()
{
    const int shown = m_tabMenu ? m_tabMenu->currentIndex() : 0;
    Q_UNUSED(shown);
    // Deleted at once, not later, so this must not be reached from a callback of the strip itself.
    // On the first call the pointer is null, which delete accepts.
    delete m_tabMenu;
    QVSegmentView::Style style;
    QFont f = QApplication::font();
    qv::setFontPixels(f, 12);
    style.font = f;
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus"));
    style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    style.selectBackgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    style.borderColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    style.borderWidth = 1;
    style.isAdaptiveSize = true;
    style.superViewSize = QSizeF(360, 20);
    style.marginWidth = 16;
    const QStringList titles{QVLocalizedString("今日订单"),
                             QStringLiteral("     %1     ").arg(QVLocalizedString("条件单")),
                             QStringLiteral("   %1").arg(QVLocalizedString("交易历史"))};
    m_tabMenu = new QVSegmentView(titles, style, this, m_topMenuBg);
    m_tabMenu->show();
    // The new strip has no geometry yet.
    layoutParts();
}

void QVOrderListVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVOrderListVC::layoutParts()
{
    // Resize events can arrive before viewDidLoad, when there is nothing to place.
    if (!m_loaded || !m_tabMenu)
        return;
    const int w = width(), h = height();
    m_topMenuBg->setGeometry(0, 0, w, kTopBarHeight);
    m_tagImage->move(10, (kTopBarHeight - 14) / 2);
    m_tagTit->move(18, (kTopBarHeight - m_tagTit->height()) / 2);
    // The tabs follow the market title: a title 24 pixels wide puts them at x 47.
    const int tabX = 18 + m_tagTit->width() + 5;
    m_tabMenu->setGeometry(tabX, (kTopBarHeight - 24) / 2, 360, 24);
    m_delBtn->move(w - 25, (kTopBarHeight - 20) / 2);
    if (m_lockScreenBtn)
        m_lockScreenBtn->move(w - 30 - (m_isShowDelBtn ? 20 : 0), 0);
    // A panel lower than its bar gives the content a height of 0, not a negative one.
    m_content->setGeometry(0, kTopBarHeight, w, std::max(0, h - kTopBarHeight));
    // Hidden lists are sized too, so a switch of tabs shows them at the right size.
    for (QWidget* list : {static_cast<QWidget*>(m_orderListView), static_cast<QWidget*>(m_historyOrderListVC), static_cast<QWidget*>(m_condPage)})
        if (list)
            list->setGeometry(m_content->rect());
}

void QVOrderListVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), orderListColor("kTheme_kmain_bg"));
}

void QVOrderListVC::setTradeType(qint64 tradeType)
{
    if (tradeType == m_tradeType)
        return;
    m_tradeType = tradeType;
    // The lists' market follows: their deal columns and fee titles depend on it.
    if (tradeType >= 0 && tradeType <= 2)
        m_markType = tradeType;
    // Before loading only the values are stored; viewDidLoad builds everything from them later. A
    // change from 2 to 3 leaves m_markType at 2, as futures are not one of its values.
    if (!m_loaded)
        return;
    // The title comes first because the layout uses its width.
    updateTagTitle();
    layoutParts();
    // Today's view is made again for the new market (its columns and bar depend on it).
    const bool todayShown = m_currentView == m_orderListView;
    makeTodayView();
    // Gives the new view the place of the one just discarded; m_currentView would otherwise still
    // point at the old one.
    if (todayShown) {
        m_currentView = m_orderListView;
        m_orderListView->setGeometry(m_content->rect());
        m_orderListView->show();
    }
    makeCondView();
    // The history page follows the market too, not only reloads.
    m_historyOrderListVC->setTradeType(tradeType);
    // Two of the lists are new and need the set-up again, and the history page should have it
    // before the request that follows.
    if (m_listSetUp)
        m_listSetUp(this);
    m_historyOrderListVC->refreshHistoryOrderListVC(true);
}

// A missing todayOrderTab reads as 0 and so means today's list. Tab 1 takes no filter and does
// nothing beyond the possible renewal of the strip.
void QVOrderListVC::fillScreenInfo(const QVariantMap& info, const std::optional<QVStockItem>& stock)
{
    if (!m_loaded)
        viewDidLoad();
    const int tab = info.value(QStringLiteral("todayOrderTab")).toInt();
    const qint64 tradeType = info.value(QStringLiteral("tradeType")).toLongLong();
    if (tradeType != m_tradeType)
        updateTabMenu(); // the strip starts over at tab 0; the shown list stays
    if (tab == 2) {
        // The strip is only highlighted here and reloadUI is called by hand. A click would also
        // start a plain history refresh, while screenHistoryOrderListVC sends its own request with
        // the new filter.
        m_tabMenu->selectSegment(2, false);
        reloadUI(2);
        m_historyOrderListVC->screenHistoryOrderListVC(info, stock);
    } else if (tab == 0) {
        // Here the click is wanted: it switches to today's list first, and the filter is then
        // applied to the visible list. Without a stock the code is empty.
        m_tabMenu->selectSegment(0, true);
        m_orderListView->selectScreenBtn(info, stock ? stock->securityCode() : QString());
    }
}

// Meant to be called repeatedly, each call counting as 3 seconds. With an interval of 10 the
// counter goes 0, 3, 6, 9 and then from 12 back to 0, so every fourth call fetches; with 3 each
// one does.
void QVOrderListVC::refreshOrderListVC()
{
    if (!m_loaded)
        return;
    // A closed gate or the condition tab bypasses the counter and leaves it as it stands.
    if (!gateOpen() || m_currentIndex == 1) {
        refreData();
        return;
    }
    if (m_hkRefTime == 0)
        refreData();
    m_hkRefTime += 3;
    if (m_hkRefTime >= intervalSeconds())
        m_hkRefTime = 0;
}

// Fetches for the current tab only, without regard to the counter. Hidden lists are brought up to
// date when their tab is selected.
void QVOrderListVC::refreData()
{
    if (!m_loaded)
        return;
    if (m_currentIndex == 0) {
        // Another member's or account's rows go before the fetch, with its answers still under way.
        m_orderListView->listData().setAccount(currentTradeAccount());
        m_orderListView->requestData();
    } else if (m_currentIndex == 1) {
        ++m_condReloads;
        m_condPage->refreshCondiOrder();
    }
    else if (m_currentIndex == 2)
        m_historyOrderListVC->refreshHistoryOrderListVC(false);
}

// With the counter at 0 the next pass fetches at once and then starts a full interval.
void QVOrderListVC::manualRefreshData()
{
    m_hkRefTime = 0;
    refreshOrderListVC();
}

QString QVOrderListVC::getTableViewGridColumnsExtraInfo(const QString& key) const
{
    // Unknown keys, and known ones before the lists exist, give an empty text.
    if (!columnTextKeys().contains(key))
        return {};
    const QVTableGrid* grid = nullptr;
    // The digit at the end picks the grid and the beginning picks identifiers or widths:
    // "cloumWidth3" gives the widths of the history deals. The keys without a digit end in 'o' or
    // 'h' and mean today's orders.
    const QChar last = key.back();
    if (!m_orderListView || !m_historyOrderListVC)
        return {};
    if (last == u'o' || last == u'h') // "extraInfo", "cloumWidth"
        grid = m_orderListView->orderTableGrid();
    else if (last == u'2')
        grid = m_orderListView->transactionTableGrid();
    else if (last == u'1')
        grid = m_historyOrderListVC->orderTableGrid();
    else if (last == u'3')
        grid = m_historyOrderListVC->transactionTableGrid();
    else if (last == u'4' && m_condPage)
        grid = m_condPage->tableGrid();
    // Only today's view records full widths, so the other grids report the current width of their
    // columns.
    const bool today = grid == m_orderListView->orderTableGrid() || grid == m_orderListView->transactionTableGrid();
    return extraInfoIdentifiers(grid, key.startsWith(QStringLiteral("cloumWidth")), today ? m_orderListView : nullptr)
        .join(QLatin1Char(','));
}

// Collects what is needed to restore the panel: tabs, columns and the history filter. viewDidLoad
// reads tabIndex back, and the same record goes to the hosted lists, so the key names must stay as
// they are.
QVariantMap QVOrderListVC::getOrderListUserBehavior() const
{
    QVariantMap record{{QStringLiteral("tabIndex"), m_currentIndex},
                       {QStringLiteral("secIndex"), m_orderListView ? m_orderListView->orderListSecTabSelectIndex() : 0},
                       {QStringLiteral("secIndex1"), m_condPage ? m_condPage->condListSecTabSelectIndex() : 0}};
    for (const QString& key : columnTextKeys())
        record.insert(key, getTableViewGridColumnsExtraInfo(key));
    const QVHistoryOrderListVC* h = m_historyOrderListVC;
    // The history page makes its fields in its own viewDidLoad, and until then their pointers are
    // null.
    const bool loaded = h && h->isViewLoaded();
    record.insert(QStringLiteral("code"), loaded ? h->searchLabel()->text() : QString());
    record.insert(QStringLiteral("startDate"), loaded ? h->prevTextField()->text() : QString());
    record.insert(QStringLiteral("endDate"), loaded ? h->nextTextField()->text() : QString());
    record.insert(QStringLiteral("secIndex2"), h ? h->orderTradeStatus() : 0);
    return record;
}

void QVOrderListVC::userBehaviorAction()
{
    if (m_delegate)
        m_delegate->getOrderListUserBehaviorCallBack(this, getOrderListUserBehavior());
}

// Swaps the visible list but fetches nothing; segmentViewDidSelectIndex adds the fetch. An index
// outside 0 to 2 is stored, yet the visible list stays.
void QVOrderListVC::reloadUI(int index)
{
    if (!m_loaded)
        return;
    m_currentIndex = index;
    QWidget* next = index == 2 ? static_cast<QWidget*>(m_historyOrderListVC)
                  : index == 1 ? m_condPage
                  : index == 0 ? static_cast<QWidget*>(m_orderListView)
                               : m_currentView.data();
    // The old list is hidden before m_currentView moves on, since afterwards nothing here would
    // know which one to hide.
    if (m_currentView && m_currentView != next)
        m_currentView->hide();
    m_currentView = next;
    if (next) {
        next->setGeometry(m_content->rect());
        next->show();
    }
    // The sort windows float on their own and would stay open over another list, so those of the
    // lists not shown are closed.
    if (index == 0 || index == 1)
        m_historyOrderListVC->closeGroupSortWindow();
    if (index == 1 || index == 2)
        m_orderListView->closeGroupSortWindow();
    // Last, so that the record carries the new tab.
    userBehaviorAction();
}

void QVOrderListVC::segmentViewDidSelectIndex(QVSegmentView*, int index)
{
    reloadUI(index);
    // Zeroed so the newly shown list is fetched now and not after the rest of the interval.
    m_hkRefTime = 0;
    refreshOrderListVC();
}

void QVOrderListVC::handleHotKeyEventWithKeyId(const QString& keyId)
{
    // Today's view takes its keys through the order-action flows, the condition-order list its
    // price keys; the history none at all.
    if (m_currentIndex == 1) {
        if (m_condPage)
            m_condPage->handleHotKeyEventWithKeyId(keyId);
        return;
    }
    if (m_currentIndex != 0)
        return;
    if (m_orderActions)
        m_orderActions->handleHotKey(keyId);
}

// The panel does not delete itself. It posts its identifier, and the removal is left to whoever
// observes the notification.
void QVOrderListVC::removeSelfAction()
{
    QVNotificationCenter::defaultCenter().postNotification(kRemoveSubViewNotification, this,
                                                           {{QStringLiteral("object"), m_identifier}});
}

void QVOrderListVC::initLockIconUI()
{
    if (m_lockScreenBtn) {
        const UserModel& user = UserModel::currentUser();
        // Futures have a login of their own, so the other account's state says nothing about them.
        const bool in = m_tradeType == 3 ? user.hasLoginStockSpAccount() : user.hasLoginStockAccount();
        m_lockScreenBtn->setImageName(in ? QStringLiteral("QVCommon_locktrade_open") : QStringLiteral("QVCommon_locktrade"));
        // The icon shows the present state and the text the opposite action: while logged in, an
        // open lock stands beside the words for locking.
        m_lockScreenBtn->setText(QVLocalizedString(in ? "锁定交易" : "解锁交易"));
    }
    // Runs even without a button, because a changed login can change which rows may be shown.
    manualRefreshData();
}

void QVOrderListVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded)
        viewDidLoad();
    QPointer<QVOrderListVC> self(this);
    // A second fetch shortly after showing, made only if the gate is open by then; initLockIconUI
    // below already asks once immediately.
    QTimer::singleShot(200, this, [self] {
        if (self && self->gateOpen())
            self->manualRefreshData();
    });
    auto& centre = QVNotificationCenter::defaultCenter();
    // A widget can be shown again without a hide in between as far as this method knows, so old
    // registrations go first; otherwise one notification would refresh twice.
    centre.removeObserver(this);
    centre.addObserver(this, kDealOrderBuySell, [this](const QVNotification&) { manualRefreshData(); });
    centre.addObserver(this, kRefreshDealLockKey, [this](const QVNotification&) { initLockIconUI(); });
    initLockIconUI();
}

// A hidden panel stops listening and so does not fetch in the background. Changes missed meanwhile
// are caught up by the refresh in showEvent.
void QVOrderListVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    QVNotificationCenter::defaultCenter().removeObserver(this);
    if (!m_loaded)
        return;
    // A sort window left open would remain on screen without its list. The condition tab has none
    // to close here.
    if (m_currentIndex == 0)
        m_orderListView->closeGroupSortWindow();
    else if (m_currentIndex == 2)
        m_historyOrderListVC->closeGroupSortWindow();
}

// ---- Requests of the hosted lists

void QVOrderListVC::mouseRightFillPlaceOrderInfo(const QVariantMap& info)
{
    if (m_delegate)
        m_delegate->mouseRightFillPlaceOrderInfo(info);
}

void QVOrderListVC::orderDidAdjustColumnWidthAndLocation()
{
    // The identifier is a text here and a number for the delegate; one that is not numeric arrives
    // as 0. All three lists report their column changes through this method.
    if (m_delegate)
        m_delegate->orderListDidAdjustColumnWidthAndLocation(m_identifier.toLongLong());
}

void QVOrderListVC::historyOrderDidAdjustColumnWidthAndLocation()
{
    orderDidAdjustColumnWidthAndLocation();
}

void QVOrderListVC::condiOrderDidAdjustColumnWidthAndLocation()
{
    orderDidAdjustColumnWidthAndLocation();
}

void QVOrderListVC::condOrderSearchStockMarket(QVCondiOrderListVC*, const QVStockItem& stock)
{
    orderListJumpStockMarketInfo(stock);
}

void QVOrderListVC::condUserBehaviorAction()
{
    userBehaviorAction();
}

void QVOrderListVC::orderListUserBehaviorSave()
{
    userBehaviorAction();
}

void QVOrderListVC::historyOrderUserBehaviorAction()
{
    userBehaviorAction();
}

void QVOrderListVC::currentOrderMappingCondOrder(const QString& condOrderId)
{
    // The condition list is brought up first, as if its tab had been clicked, and then asked to
    // select the matching row.
    m_tabMenu->selectSegment(1, true);
    if (m_condPage)
        m_condPage->selectMappingOrderIdRow(condOrderId);
}

void QVOrderListVC::historyOrderSearchStockMarket(QVHistoryOrderListVC*, const QVStockItem& stock)
{
    orderListJumpStockMarketInfo(stock);
}

void QVOrderListVC::orderListJumpStockMarketInfo(const QVStockItem& stock)
{
    // A delegate that returns true has dealt with the stock. Without a delegate, or if it answers
    // false, the stock is handed to module 1 instead, so the request is not lost.
    if (m_delegate && m_delegate->orderListJumpStockMarketInfo(this, stock))
        return;
    CommonToolsUI::swithToModule(1, QVariant::fromValue(stock));
}
