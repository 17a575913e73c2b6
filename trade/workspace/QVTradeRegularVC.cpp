/*
 * Builds one trade page from a watchlist, a chart, an order ticket, an account summary, an order
 * list and a positions list, and passes a chosen security between them. The constructor creates
 * either a futures ticket or a stock ticket, and later code tells the two kinds of page apart by
 * which pointer is set. Selections, searches and fill requests arrive through callbacks or
 * delegate calls and go on to the chart, the ticket or the saved preferences. Geometry comes from
 * regularFrames, fed with the page size, the watchlist width mode and the heights that chart,
 * ticket and summary ask for. During a rebuild the destructor stores the ticket's content in a
 * static table, from which the constructor of the next page takes it.
 */
#include "trade/workspace/QVTradeRegularVC.h"

#include "core/base/QVNotificationCenter.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "models/quote/StockDetailServices.h"
#include "trade/accounts/QVAccountInfoVC.h"
#include "trade/accounts/QVAccountsListView.h"
#include "trade/futures/QVSpTradeVC.h"
#include "models/trade/workspace/QVTradeWorkspaceRules.h"
#include "trade/workspace/QVDealChartsVC.h"
#include "ui/common/ThemeLookup.h"
#include "watchlist/QVFasterOptionalVC.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QHash>
#include <QPainter>

namespace {

// What each trade page's ticket held when the page went, per member and trade type, for the
// page built in its place (a skin switch rebuilds the main window with every page): the
// security and, on a stock ticket, the side and the order type. In memory only.
struct HeldTicket {
    QVStockItem stock;
    bool isBuy = true;
    // Stays -1 for a futures ticket, whose restore passes on the security alone.
    int entrustType = -1;
};
QHash<QString, HeldTicket>& heldTickets()
{
    static QHash<QString, HeldTicket> held;
    return held;
}
bool& keepingHeldTickets()
{
    // While this is false, a page that is destroyed leaves the table of held tickets untouched.
    static bool keeping = false;
    return keeping;
}
QString heldTicketKey(int tradeType)
{
    // Member "100" on trade type 2 gives "100|2", so another member who signs in does not pick up
    // this entry.
    return UserModel::currentUser().qvNo() + u'|' + QString::number(tradeType);
}

const QString kCondOrderSuccessKey = QStringLiteral("QVCondOrderPlaceOrderSucessKey");
const QString kOrderListBehaviorKey = QStringLiteral("DealOrderListBehaviorkey");

// A 1-point line above the modules.
class RegularSeparator : public QWidget {
public:
    // The lines are raised over the modules, so they must let mouse events through to what lies
    // beneath.
    explicit RegularSeparator(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), qv::themeColor(QStringLiteral("kTheme_f_main")));
    }
};

QString savedGroupId()
{
    // With no manager yet the group id is empty.
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    return manager ? manager->uiComponets().fastOptSaveGroupId : QString();
}

bool watchlistShowsMiniCharts()
{
    // With no manager the answer is false, which gives the narrow watchlist.
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    return manager && manager->uiComponets().currentStyle == 0;
}

} // namespace

QVTradeRegularVC* QVTradeRegularVC::loadTradeReglarVCWithTradeType(int tradeType, int marketType,
                                                                   const QVariantList& pageData, QWidget* parent)
{
    return new QVTradeRegularVC(tradeType, marketType, pageData, parent);
}

// The order of construction matters: chart and ticket come before the restore of held content, and
// the separators come last because their presence tells that a layout is possible.
QVTradeRegularVC::QVTradeRegularVC(int tradeType, int marketType, const QVariantList& pageData, QWidget* parent)
    : QWidget(parent), m_tradeType(tradeType), m_marketType(marketType)
{
    setObjectName(QStringLiteral("QVTradeRegularVC"));
    // Index 0 holds the positions layout and index 1 the order list layout, the order
    // saveUserBehavior writes. A short or empty list yields empty maps.
    const QVariantMap positionsLayout = pageData.value(0).toMap();
    const QVariantMap orderLayout = pageData.value(1).toMap();

    m_watchlist = QVFasterOptionalVC::fasterOptionalVcWithSource(1, savedGroupId(), this);
    // The callbacks hold a QPointer instead of a bare this, so one that fires after the page is
    // gone does nothing.
    QPointer<QVTradeRegularVC> self(this);
    m_watchlist->fastHandleSelectRow = [self](QVFasterOptionalVC*, const QVStockItem& stock) {
        if (self)
            self->watchlistSelected(stock);
    };
    m_watchlist->fastOpDealHandle = [self](const QVStockItem& stock) {
        if (self && self->switchToModule)
            self->switchToModule(6, stock);
    };
    // Securities of market type 4 or stock type -1 are left out, so the request for their details
    // ends here.
    m_watchlist->fastOpDetailsHandle = [self](const QVStockItem& stock) {
        if (self && self->switchToModule && stock.marketType() != 4 && stock.stockType() != -1)
            self->switchToModule(1, stock);
    };
    m_watchlist->statesChangedCallback = [self](QVFasterOptionalVC*, const QVariantMap&) {
        if (self)
            self->setWideWatchlist(watchlistShowsMiniCharts());
    };
    // Set directly and not through setWideWatchlist, which would run a layout while most modules
    // are still null.
    m_wideWatchlist = watchlistShowsMiniCharts();

    m_chart = QVDealChartsVC::initWithChartMarketType(marketType, true, this);
    m_chart->chartsDidClickWithPackUp = [self](bool packedUp, double height) {
        if (self)
            self->chartsDidClickWithPackUp(packedUp, height);
    };
    m_chart->searchStockItemWithCharts = [self](QVDealChartsVC*, const QVStockItem& stock) {
        if (self)
            self->searchStockItemWithCharts(stock);
    };
    // Needed before the first layout, which passes it to regularFrames. Folding the chart replaces
    // it later.
    m_chartHeight = qv::tradews::kDefaultChartHeight;
    const QVariantMap last =
        QVPreferenceManager::getPreferenceValueByKey(qv::tradews::lastStockKey(tradeType)).toMap();
    // Restores the security that searchStockItemWithCharts stored for this trade type. With
    // nothing stored the chart is given no security here.
    if (!last.isEmpty())
        m_chart->setStockItem(QVStockItem::itemWithCode(last.value(QStringLiteral("code")).toString(),
                                                        last.value(QStringLiteral("name")).toString(),
                                                        last.value(QStringLiteral("dataType")).toString()));

    // Exactly one of the two tickets is made. Code that runs on both kinds of page must test
    // m_spTicket before it uses m_ticket.
    if (tradeType == qv::tradews::kFutures) {
        m_spTicket = QVSpTradeVC::initWithMarketWithType(1, tradeType, false, this);
        m_spTicket->setHiddenTopView(true);
        m_spTicket->onStockItem = [self](QVSpTradeVC*, const QVStockItem& stock) {
            if (self && self->m_chart)
                self->m_chart->setStockItem(stock);
        };
    } else {
        m_ticket = QVBuyAndSellTradeVC::initWithPanelType(1, marketType, false, tradeType, this);
        m_ticket->setQvBuyAndSellTradeDelegate(this);
        m_ticket->setNeedHiddenTopView(true);
    }

    // Must follow the creation of the ticket, since the held entry is taken out of the table
    // whether or not a ticket is there to receive it.
    restoreHeldTicket();

    m_summary = QVAccountInfoVC::createAccountBalanceWith(marketType, false, tradeType, this);
    // A narrow page's summary scrolls its figures sideways and needs its scroll bar's height.
    connect(m_summary, &QVAccountInfoVC::neededHeightChanged, this, [this] {
        // The last separator is still null while the constructor runs, so a height change reported
        // that early is ignored. The layout at the end of the constructor reads the needed height
        // anyway.
        if (m_separators.back())
            layoutModules(true);
    });
    m_orderList = QVOrderListVC::createOrderInfoVCWithMarketType(marketType, tradeType, false, orderLayout, this);
    m_orderList->setReferenceType(1);
    m_orderList->setDelegate(this);
    m_orderList->setBehaviorDict(orderLayout);
    m_orderList->viewDidLoad();
    m_positions = QVAccountsListView::createPositionVCWithMarketType(marketType, tradeType, false, positionsLayout, this);
    connect(m_positions, &QVAccountsListView::fillPlaceOrderRequested, this,
            [this](const QVariantMap& fill) { mouseRightFillPlaceOrderInfo(fill); });
    for (QWidget*& line : m_separators)
        line = new RegularSeparator(this);
    layoutModules(true);
}

// The body runs before the base class deletes the child widgets, so keepHeldTicket can still read
// the ticket.
QVTradeRegularVC::~QVTradeRegularVC()
{
    QVNotificationCenter::defaultCenter().removeObserver(this);
    keepHeldTicket();
}

// Call with true before the old pages are destroyed and with false once they are gone. Starting
// clears leftovers of an earlier rebuild. Stopping keeps the entries, so pages built afterwards
// can still take theirs.
void QVTradeRegularVC::keepTicketsAcrossRebuild(bool keep)
{
    if (keep)
        heldTickets().clear();
    keepingHeldTickets() = keep;
}

void QVTradeRegularVC::keepHeldTicket()
{
    if (!keepingHeldTickets())
        return;
    const QString key = heldTicketKey(m_tradeType);
    std::optional<QVStockItem> held;
    bool isBuy = true;
    int entrustType = -1;
    if (m_spTicket) {
        held = m_spTicket->requests().contract();
    } else if (m_ticket) {
        held = m_ticket->stockItem();
        isBuy = m_ticket->isBuy();
        entrustType = m_ticket->entrustType();
    }
    // A ticket without a security removes the entry under its key, so the page destroyed last
    // decides what is held, even when it was empty.
    if (held && !held->securityCode().isEmpty())
        heldTickets().insert(key, HeldTicket{*held, isBuy, entrustType});
    else
        heldTickets().remove(key);
}

void QVTradeRegularVC::restoreHeldTicket()
{
    // take() removes the entry, so it fills one page. A second page of the same member and trade
    // type starts without it.
    const std::optional<HeldTicket> held = heldTickets().take(heldTicketKey(m_tradeType));
    if (!held)
        return;
    if (m_spTicket) {
        m_spTicket->refreshSpStockItem(held->stock);
        return;
    }
    if (m_ticket)
        m_ticket->takeOverHeld(held->stock, held->isBuy, held->entrustType);
}

QWidget* QVTradeRegularVC::ticketView() const
{
    // The casts give both branches the common type QWidget*, which the conditional operator needs
    // for two unrelated pointer classes.
    return m_spTicket ? static_cast<QWidget*>(m_spTicket) : static_cast<QWidget*>(m_ticket);
}

// Gathers the member's account states and lets the shared rule pick the one that counts for this
// page's trade type.
bool QVTradeRegularVC::hasOpenAccount() const
{
    const UserModel& user = UserModel::currentUser();
    qv::tradews::Rights r;
    r.status = user.status();
    r.usStatus = user.usStockStatus();
    r.aShareStatus = user.agtStockStatus();
    r.futuresStatus = user.hkFuturesStockStatus();
    return qv::tradews::marketAccountOpen(m_tradeType, r);
}

void QVTradeRegularVC::setWideWatchlist(bool wide)
{
    m_wideWatchlist = wide;
    layoutModules(true);
}

// Without force, a call at an unchanged size returns at once. Callers that changed another input,
// such as the chart height or the watchlist width, must pass true, because the size alone would
// not show the change.
void QVTradeRegularVC::layoutModules(bool force)
{
    if (!force && m_laidOut == size())
        return;
    m_laidOut = size();
    const double H = height();
    // The frames are not in widget coordinates yet. Each goes through flipped with the page height
    // before it is set.
    const qv::tradews::RegularFrames f = qv::tradews::regularFrames(width(), H, m_wideWatchlist, m_chartHeight, m_ticketNeeds, m_summary->neededHeight());
    using qv::tradews::flipped;
    m_watchlist->setGeometry(flipped(f.watchlist, H));
    ticketView()->setGeometry(flipped(f.ticket, H));
    m_chart->setGeometry(flipped(f.chart, H));
    m_summary->setGeometry(flipped(f.summary, H));
    m_orderList->setGeometry(flipped(f.orderList, H));
    m_positions->setGeometry(flipped(f.positions, H));
    // Raised after the modules are placed, so that a module cannot cover its line.
    for (int i = 0; i < 6; ++i) {
        m_separators[size_t(i)]->setGeometry(flipped(f.separators.at(i), H));
        m_separators[size_t(i)]->raise();
    }
}

void QVTradeRegularVC::ticketNeedsHeight(QVBuyAndSellTradeVC*, int height)
{
    // Laying out resizes the ticket, which may report its height again. Stopping on an equal value
    // keeps that from going round in circles.
    if (height == m_ticketNeeds)
        return;
    m_ticketNeeds = height;
    layoutModules(true);
}

void QVTradeRegularVC::chartsDidClickWithPackUp(bool packedUp, double baseInfoHeight)
{
    // Stored in the member, so later full layouts keep the folded or unfolded height.
    m_chartHeight = qv::tradews::chartHeightAfterFold(packedUp, baseInfoHeight);
    // Only the chart and its line move: its top stays at the ticket's lower edge.
    const double H = height();
    const qv::tradews::RegularFrames f = qv::tradews::regularFrames(width(), H, m_wideWatchlist, m_chartHeight, m_ticketNeeds, m_summary->neededHeight());
    m_chart->setGeometry(qv::tradews::flipped(f.chart, H));
    // The line sits one unit below the chart's y before flipping: a chart at x 300, y 200 and
    // width 500 gives the rectangle 300, 199, 500, 1.
    m_separators[5]->setGeometry(qv::tradews::flipped(QRectF(f.chart.x(), f.chart.y() - 1, f.chart.width(), 1), H));
}

void QVTradeRegularVC::searchStockItemWithCharts(const QVStockItem& stock)
{
    // The constructor rebuilds the security from these three fields, so an incomplete one must not
    // replace the last complete record.
    if (stock.securityCode().isEmpty() || stock.name().isEmpty() || stock.dataType().isEmpty())
        return;
    QVPreferenceManager::setPreferenceValue(QVariantMap{{QStringLiteral("code"), stock.securityCode()},
                                                        {QStringLiteral("name"), stock.name()},
                                                        {QStringLiteral("dataType"), stock.dataType()}},
                                            qv::tradews::lastStockKey(m_tradeType));
}

void QVTradeRegularVC::watchlistSelected(const QVStockItem& stock)
{
    // The chart follows every selection, even of a security this page cannot trade. The checks
    // below hold back only the ticket.
    m_chart->setStockItem(stock);
    const int type = qv::tradews::tradeTypeOfSecurity(stock.marketType(), stock.stockType());
    if (type != m_tradeType)
        return;
    if (m_spTicket) {
        m_spTicket->refreshSpStockItem(stock);
        return;
    }
    // A matching trade type is not enough for a stock ticket: its market must also equal that of
    // the security.
    if (m_ticket->markType() != int(stock.marketType()))
        return;
    QVBuyAndSellTradeVC::ScreenFill fill;
    fill.stockItem = stock;
    // "1" is the buy side, as in mouseRightFillPlaceOrderInfo, so a selection prepares a purchase.
    fill.dire = QStringLiteral("1");
    fill.dealAll = false;
    fill.tradeType = type;
    m_ticket->fillDealScreenData(fill);
    m_ticket->requestStockPrice(stock);
}

// With a security, the chart and the ticket move to it. Without one, the modules reload what they
// show. The watchlist is refreshed in both cases, and timeRefresh false adds the manual refresh of
// summary and positions. With no open account for this trade type nothing happens, not even on the
// chart.
void QVTradeRegularVC::refreshJumpTradeData(const std::optional<QVStockItem>& stock, bool timeRefresh)
{
    if (!hasOpenAccount())
        return;
    if (stock) {
        m_chart->setStockItem(*stock);
        if (m_spTicket)
            m_spTicket->refreshSpStockItem(*stock);
        else
            m_ticket->requestStockPrice(*stock);
    } else {
        m_chart->refreshChartsData(timeRefresh);
        m_summary->refreshData();
        m_positions->refreshPositionsList();
        m_orderList->refreshOrderListVC();
        // A futures ticket gets no refresh on this path.
        if (m_ticket)
            m_ticket->refreshData();
    }
    m_watchlist->refreshAllStock();
    if (!timeRefresh) {
        m_summary->manualRefreshData();
        m_positions->manualRefreshData();
    }
}

void QVTradeRegularVC::jumpTradePanel(int section)
{
    // The tab menu may be null. The list is then refreshed on the tab it already shows.
    if (QVSegmentView* menu = m_orderList->tabMenu())
        menu->selectSegment(section, true);
    m_orderList->refreshOrderListVC();
}

void QVTradeRegularVC::handleHotKeyEventWithKeyId(const QString& keyId)
{
    // A futures page gives its ticket every key, while a stock page asks the routing rule, which
    // can name the ticket, the order list, both or neither.
    if (m_spTicket) {
        m_spTicket->handleHotKeyEventWithKeyId(keyId);
        return;
    }
    const qv::tradews::HotKeyRoute route = qv::tradews::stockPageHotKeyRoute(keyId);
    if (route.ticket)
        m_ticket->handleHotKeyEventWithKeyId(keyId, true);
    if (route.orderList)
        m_orderList->handleHotKeyEventWithKeyId(keyId);
}

void QVTradeRegularVC::comboBoxEditVC(QVBuyAndSellTradeVC*, const QVStockItem& stock)
{
    m_chart->setStockItem(stock);
    // The security of the trade page is the main window's current one, as a detail page's is:
    // the fast trade window (F12) and the other windows of the current security open on it.
    if (const auto& select = qv::StockDetailServices::current().setCurrentSelectedStockItem)
        select(stock);
}

void QVTradeRegularVC::dealChangeOrderTab(QVBuyAndSellTradeVC*, bool typeIsConditionOrder)
{
    // Tab 1 is for condition orders, the same index the success notification in showEvent selects.
    if (QVSegmentView* menu = m_orderList->tabMenu())
        menu->selectSegment(typeIsConditionOrder ? 1 : 0, true);
}

// Handles a fill request from the positions list: it records the usage event, checks the security,
// fills the ticket that fits the trade type and finally refreshes the page for that security.
void QVTradeRegularVC::mouseRightFillPlaceOrderInfo(const QVariantMap& info)
{
    const bool buy = info.value(QStringLiteral("kStockDireKey")).toString() == u"1";
    const bool all = info.value(QStringLiteral("kStockDealAllKey")).toBool();
    // Recorded before the security is checked, so a request that is then dropped still counts.
    // Side "1" with the all flag set gives Trade_position_buyall.
    QVZHelper::defaultHelper().dataCollectForKey(buy ? (all ? QStringLiteral("Trade_position_buyall")
                                                            : QStringLiteral("Trade_position_buy"))
                                                     : (all ? QStringLiteral("Trade_position_sellall")
                                                            : QStringLiteral("Trade_position_sell")));
    const QVariant item = info.value(QStringLiteral("kStockItemKey"));
    // A missing entry, a value of another type or an empty code ends the request before a ticket
    // is touched.
    if (!item.canConvert<QVStockItem>() || item.value<QVStockItem>().securityCode().isEmpty())
        return;
    const QVStockItem stock = item.value<QVStockItem>();
    const int type = info.value(QStringLiteral("kStockTradeTypeKey")).toInt();
    // The trade type comes from the request, not from the page. A futures request on a page
    // without a futures ticket fills nothing but still reaches the refresh at the end.
    if (type == qv::tradews::kFutures) {
        if (m_spTicket) {
            QString number = info.value(QStringLiteral("fillNumber")).toString();
            // Drops a leading minus, so "-3" is filled in as "3". The side travels separately in
            // the request map.
            if (number.startsWith(u'-'))
                number.remove(0, 1);
            m_spTicket->setFillNumber(number);
            m_spTicket->fillDealScreenData(info, stock);
        }
    } else if (m_ticket) {
        QVBuyAndSellTradeVC::ScreenFill fill;
        fill.stockItem = stock;
        fill.dire = buy ? QStringLiteral("1") : QStringLiteral("2");
        fill.dealAll = all;
        fill.tradeType = type;
        m_ticket->fillDealScreenData(fill);
        m_ticket->requestStockPrice(stock);
    }
    // Passing false marks this as a manual refresh, so the summary and the positions are reloaded
    // as well.
    if (!stock.dataType().isEmpty())
        refreshJumpTradeData(stock, false);
}

void QVTradeRegularVC::getOrderListUserBehaviorCallBack(QVOrderListVC*, const QVariantMap& record)
{
    // One key serves every trade type, so the page that reports last sets the record. The layouts
    // in saveUserBehavior are stored per type.
    QVPreferenceManager::setPreferenceValue(record, kOrderListBehaviorKey);
}

void QVTradeRegularVC::saveUserBehavior()
{
    QVPreferenceManager::setPreferenceValue(
        QVariantList{m_positions->getUserBehaviorInfo(), m_orderList->getOrderListUserBehavior()},
        qv::tradews::pageDataKey(m_tradeType));
}

void QVTradeRegularVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Not forced: a resize to the size already laid out costs nothing.
    layoutModules(false);
}

void QVTradeRegularVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can repeat, and the flag keeps a single observer registered between a show and
    // the next hide.
    if (!m_observing) {
        m_observing = true;
        QVNotificationCenter::defaultCenter().addObserver(this, kCondOrderSuccessKey, [this](const QVNotification& n) {
            const QVariant type = n.userInfo.value(QStringLiteral("object"));
            // A notification without the value is ignored. Converted unchecked it would become 0
            // and could match a page whose trade type is 0.
            if (type.isValid() && type.toLongLong() == m_tradeType)
                if (QVSegmentView* menu = m_orderList->tabMenu())
                    menu->selectSegment(1, true);
        });
    }
}

void QVTradeRegularVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden page stops listening, so condition orders placed meanwhile do not change its tab.
    if (m_observing) {
        m_observing = false;
        QVNotificationCenter::defaultCenter().removeObserver(this, kCondOrderSuccessKey);
    }
    // A spontaneous hide comes from the window system, for instance on minimising. The layout is
    // saved only when the application itself hides the page.
    if (!event->spontaneous())
        saveUserBehavior();
}

void QVTradeRegularVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::themeColor(QStringLiteral("kTheme_kmain_bg")));
}
