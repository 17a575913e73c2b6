/*
 * Picks a child layout from the user's account states and routes security changes, order fills,
 * hot keys and refreshes to the children it built. A market change runs clearChildren(), then
 * openAStatus(), which calls initUI() when the account is open. The child pointers are shared
 * state: a trading layout has either m_spVC or m_dealVC, and the handlers test them to choose a
 * path. m_loadPending lets a prepared order overtake a security's deferred load. refreshDate()
 * compares the answer of m_gate with the previous one to notice an unlock.
 */
#include "app/dialogs/QVFastDealVC.h"

#include "trade/workspace/QVOpenNewAccountVC.h"
#include "trade/workspace/QVTradeAccountStatus.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "trade/accounts/QVAccountInfoVC.h"
#include "data/session/UserModel.h"
#include "models/trade/rules/QVDealCommon.h"
#include "ui/common/ThemeLookup.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

// The futures test comes first, so a tradable futures contract gives 3 whatever its market type.
// Otherwise market types 1 and 2 map to themselves and the rest fall to 0.
int tradeTypeOf(const QVStockItem& stock)
{
    if (CommonTools::isFuturesSupportedTrade(int(stock.stockType())))
        return 3;
    const qint64 market = stock.marketType();
    return market == 1 || market == 2 ? int(market) : 0;
}

} // namespace

QVFastDealVC::QVFastDealVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVFastDealVC"));
    // Set before openAStatus(), because initUI() hands copies of the gate to the panels and
    // already tests it.
    m_gate = [](int type) { return QVDealCommon::currentDealStateAllowShowData(type); };
    // A window made without a security starts on the Hong Kong layout (or a placeholder).
    m_tradeType = 0;
    m_marketType = 0;
    openAStatus();
}

QVFastDealVC::~QVFastDealVC()
{
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

// The operations hold a QPointer, so a call that arrives after the widget is destroyed does
// nothing. Unlock requests are wired only when the parent is the fast trade window; with another
// parent the requester stays unset.
QVFastDealAccountInfoWC::Content QVFastDealVC::content(QWidget* parent)
{
    auto* vc = new QVFastDealVC(parent);
    QPointer<QVFastDealVC> p(vc);
    if (auto* window = qobject_cast<QVFastDealAccountInfoWC*>(parent)) {
        QPointer<QVFastDealAccountInfoWC> w(window);
        vc->setUnlockRequester([w](int tradeType) {
            if (w)
                w->askForUnlock(tradeType);
        });
    }
    QVFastDealAccountInfoWC::Content c;
    c.view = vc;
    c.setStockItem = [p](const QVStockItem& stock, int tradeType) {
        if (p)
            p->setStockItem(stock, tradeType);
    };
    c.changeDealDirection = [p](int direction) {
        if (p)
            p->changeDealDirection(direction);
    };
    c.convenientlyTradeClick = [p](const QVariantMap& info) {
        if (p)
            p->convenientlyTradeClick(info);
    };
    c.dealTypeChange = [p](int tradeType) {
        if (p)
            p->dealTypeChange(tradeType);
    };
    c.refreshDate = [p] {
        if (p)
            p->refreshDate();
    };
    c.handleHotKeyEventWithKeyId = [p](const QString& keyId, bool needDeal) {
        if (p)
            p->handleHotKeyEventWithKeyId(keyId, needDeal);
    };
    return c;
}

bool QVFastDealVC::canShowData() const
{
    // An unset gate counts as permission.
    return !m_gate || m_gate(m_tradeType);
}

// Market 0 has no status of its own here and gives true; openAStatus() has tested the user's
// general status before it asks. An unknown market counts as closed.
bool QVFastDealVC::marketAccountOpen(int tradeType)
{
    const UserModel& user = UserModel::currentUser();
    switch (tradeType) {
    case 0:
        return true;
    case 1:
        return user.agtStockStatus() == u"2";
    case 2:
        return user.usStockStatus() == u"2";
    case 3:
        return user.hkFuturesStockStatus() == u"2";
    default:
        return false;
    }
}

void QVFastDealVC::setStockItem(const std::optional<QVStockItem>& stock, int tradeType)
{
    m_stockItem = stock;
    m_marketType = stock ? int(stock->marketType()) : 0;
    // The security decides the trade market; the argument counts only when there is no security. A
    // non-futures security of market type 2 passed with tradeType 0 still gives 2.
    const int type = stock ? tradeTypeOf(*stock) : tradeType;
    if (type != m_tradeType) {
        // Must run before the pending flag is set below, since clearChildren() resets it.
        // m_marketType is already up to date, as initUI() passes it to the new panels.
        clearChildren();
        m_tradeType = type;
        openAStatus();
    }
    // The market type can change while the trade type stays 0, so a summary that was kept must be
    // told.
    if (m_fastInfoVC) {
        m_fastInfoVC->setTradeType(m_tradeType);
        m_fastInfoVC->setMarketType(m_marketType);
    }
    // The load waits for the event loop: a prepared order handed over right after the security
    // loads it itself, so that its price is not replaced by the quote answer of a second load.
    m_loadPending = m_stockItem.has_value() && (m_dealVC || m_spVC);
    if (m_loadPending)
        QTimer::singleShot(0, this, &QVFastDealVC::loadStock);
}

void QVFastDealVC::loadStock()
{
    // Each security change queues its own call. After two changes in one turn of the event loop,
    // the first call loads the latest security and clears the flag, and the second stops here.
    if (!m_loadPending)
        return;
    m_loadPending = false;
    if (m_dealVC && m_stockItem)
        m_dealVC->requestStockPrice(*m_stockItem);
    if (m_spVC && m_stockItem)
        m_spVC->refreshSpStockItem(*m_stockItem);
}

void QVFastDealVC::dealTypeChange(int tradeType)
{
    if (tradeType == m_tradeType)
        return;
    clearChildren();
    m_tradeType = tradeType;
    // Trade types 0 and 3 both give market type 0. It must be set before openAStatus() builds
    // panels from it.
    m_marketType = tradeType == 1 ? 1 : tradeType == 2 ? 2 : 0;
    openAStatus();
    if (!canShowData())
        passWordViewTanKuang();
}

void QVFastDealVC::clearChildren()
{
    // Otherwise a load queued for the old market would reach the ticket of the next one.
    m_loadPending = false;
    const QList<QWidget*> children{m_fastInfoVC, m_dealVC, m_fastOrderVC, m_openStatus, m_openNewAccountVC, m_spVC};
    for (QWidget* w : children) {
        if (!w)
            continue;
        // deleteLater() frees the child only once control is back in the event loop, so it is
        // hidden now to keep it from showing beside its successor.
        w->hide();
        w->deleteLater();
    }
    // The QPointers would stay set until the deferred deletion, and the handlers would go on using
    // the old children.
    m_fastInfoVC = nullptr;
    m_dealVC = nullptr;
    m_fastOrderVC = nullptr;
    m_openStatus = nullptr;
    m_openNewAccountVC = nullptr;
    m_spVC = nullptr;
    m_layout = Layout::None;
}

void QVFastDealVC::openAStatus()
{
    // Text that is not a number converts to 0, so an empty status also leads to the placeholder.
    if (UserModel::currentUser().status().toInt() != 6) {
        m_openStatus = QVTradeAccountStatus::createVCWithFastTrade(true, this);
        m_openStatus->show();
        m_layout = Layout::AccountPlaceholder;
    } else if (marketAccountOpen(m_tradeType)) {
        initUI();
    } else {
        m_openNewAccountVC = QVOpenNewAccountVC::createNewAccount(this);
        m_openNewAccountVC->setIsFastTrade(true);
        m_openNewAccountVC->show();
        m_layout = Layout::OpenAccount;
        layoutChildren();
        m_openNewAccountVC->setTradeType(m_tradeType);
    }
    layoutChildren();
    update();
}

void QVFastDealVC::initUI()
{
    m_fastInfoVC = QVAccountInfoVC::createAccountBalanceWith(m_marketType, true, m_tradeType, this);
    m_fastInfoVC->setGate(m_gate);
    m_fastInfoVC->show();
    if (m_tradeType == 3) {
        m_spVC = QVSpTradeVC::initWithMarketWithType(1, 3, true, this);
        m_spVC->setHiddenTopView(true);
        m_spVC->show();
    } else {
        m_dealVC = QVBuyAndSellTradeVC::initWithPanelType(1, m_marketType, true, m_tradeType, this);
        m_dealVC->setNeedHiddenTopView(true);
        m_dealVC->setQvBuyAndSellTradeDelegate(this);
        m_dealVC->show();
    }
    m_fastOrderVC = QVFastDealOrderVC::creatFastDealOrderMarketType(m_marketType, m_tradeType, this);
    m_fastOrderVC->setFastOrderDelegate(this);
    // The panel's gate takes a qint64, hence the adapter. An empty gate is passed on as empty:
    // wrapped in the lambda it would look set and throw when called.
    m_fastOrderVC->setGate(m_gate ? std::function<bool(qint64)>([gate = m_gate](qint64 type) { return gate(int(type)); })
                                   : std::function<bool(qint64)>());
    m_fastOrderVC->show();
    m_layout = m_tradeType == 3 ? Layout::Futures : Layout::Trading;
    // Seeded with the present state so that the refresh below does not mistake a new layout for an
    // unlock: with data visible, becameShowable is true && !true, which is false.
    m_wasShowable = canShowData();
    refreshDate();
}

void QVFastDealVC::passWordViewTanKuang()
{
    const UserModel& user = UserModel::currentUser();
    if (user.status() != u"6")
        return;
    // An empty status for the shown market ends the request; any other text passes, not just "2".
    if ((m_tradeType == 1 && user.agtStockStatus().isEmpty()) || (m_tradeType == 2 && user.usStockStatus().isEmpty())
        || (m_tradeType == 3 && user.hkFuturesStockStatus().isEmpty()))
        return;
    // The order list is emptied and the summary refreshed before the unlock is asked for, and also
    // when no requester is set.
    if (m_fastOrderVC)
        m_fastOrderVC->removeFastOrderListDate();
    if (m_fastInfoVC)
        m_fastInfoVC->refreshData();
    if (m_askUnlock)
        m_askUnlock(m_tradeType);
}

void QVFastDealVC::changeDealDirection(int direction)
{
    if (!m_dealVC || !m_stockItem)
        return;
    QVBuyAndSellTradeVC::ScreenFill fill;
    fill.stockItem = *m_stockItem;
    // Every value but 2 becomes a buy.
    fill.dire = QString::number(direction == 2 ? 2 : 1);
    fill.dealAll = false;
    const int market = int(m_stockItem->marketType());
    fill.tradeType = market == 2   ? 2
                     : market == 1 ? 1
                     : CommonTools::isFuturesSupportedTrade(int(m_stockItem->stockType())) ? 3
                                                                                            : 0;
    m_dealVC->fillDealScreenData(fill);
}

void QVFastDealVC::mouseRightFillPlaceOrderInfo(const QVariantMap& info)
{
    if (m_spVC) {
        m_loadPending = false;
        m_spVC->setListNotifData(info);
        return;
    }
    if (!m_dealVC)
        return;
    QVBuyAndSellTradeVC::ScreenFill fill;
    const QVariant item = info.value(QStringLiteral("kStockItemKey"));
    const bool hasItem = item.canConvert<QVStockItem>() && !item.value<QVStockItem>().securityCode().isEmpty();
    if (hasItem)
        fill.stockItem = item.value<QVStockItem>();
    // Here every value but 1 becomes a sell; a missing key reads as 0 and so gives "2".
    fill.dire = QString::number(info.value(QStringLiteral("kStockDireKey")).toInt() == 1 ? 1 : 2);
    fill.dealAll = info.value(QStringLiteral("kStockDealAllKey")).toBool();
    fill.tradeType = info.value(QStringLiteral("kStockTradeTypeKey"), m_tradeType).toInt();
    m_dealVC->fillDealScreenData(fill);
    if (hasItem) {
        // The record's security replaces the window's waiting load, which would otherwise run
        // after this one.
        m_loadPending = false;
        m_dealVC->requestStockPrice(fill.stockItem);
    }
}

void QVFastDealVC::convenientlyTradeClick(const QVariantMap& info)
{
    if (m_spVC) {
        QVariantMap fill = info;
        // The order's own security wins; the window's fills in only when none was given.
        if (!fill.value(QStringLiteral("stockItem")).canConvert<QVStockItem>() && m_stockItem)
            fill.insert(QStringLiteral("stockItem"), QVariant::fromValue(*m_stockItem));
        m_loadPending = false;
        m_spVC->fillSpDealLevelInfo(fill);
        return;
    }
    if (!m_dealVC)
        return;
    QVBuyAndSellTradeVC::LevelFill fill;
    const QVariant given = info.value(QStringLiteral("stockItem"));
    if (given.canConvert<QVStockItem>() && !given.value<QVStockItem>().securityCode().isEmpty())
        fill.stockItem = given.value<QVStockItem>();
    else if (m_stockItem)
        fill.stockItem = *m_stockItem;
    fill.price = info.value(QStringLiteral("price")).toString();
    fill.number = info.value(QStringLiteral("number")).toString();
    fill.isBuyLev = info.value(QStringLiteral("isBuyLev")).toBool();
    m_loadPending = false;
    m_dealVC->fillDealLevelInfo(fill);
}

void QVFastDealVC::refreshDate()
{
    // The first refresh after the market's data became visible (the unlock, and the new-device
    // key point saved after it) asks the ticket's maximum quantities, which were not asked while
    // the data was hidden. A ticket that holds the security already is not loaded again: that
    // would empty a field the user is typing in and fill the defaults over it.
    const bool showable = canShowData();
    const bool becameShowable = showable && !m_wasShowable;
    m_wasShowable = showable;
    // With a load still pending nothing is asked here, because loadStock() will request the
    // security anyway.
    if (becameShowable && m_dealVC && m_stockItem && !m_loadPending) {
        const std::optional<QVStockItem>& held = m_dealVC->stockItem();
        if (held && held->securityCode() == m_stockItem->securityCode())
            m_dealVC->reqBiggestSellOrBuy(true);
        else
            m_dealVC->requestStockPrice(*m_stockItem);
    }
    if (m_dealVC)
        m_dealVC->refreshData();
    if (m_fastOrderVC) {
        if (showable)
            m_fastOrderVC->refreshFastOrderListVC();
        else
            m_fastOrderVC->removeFastOrderListDate();
    }
    if (m_fastInfoVC)
        m_fastInfoVC->refreshData();
}

void QVFastDealVC::handleHotKeyEventWithKeyId(const QString& keyId, bool needDeal)
{
    if (m_spVC) {
        m_spVC->handleHotKeyEventWithKeyId(keyId);
        return;
    }
    // The two price keys go to the order panel alone, while cancel-all below goes to the ticket
    // and the panel. The comparison is case-sensitive, and the names differ in "KeyId" and
    // "KeyID".
    if (keyId == u"KeyId_OrderPricePlus" || keyId == u"KeyId_OrderPriceMinus") {
        if (m_fastOrderVC)
            m_fastOrderVC->handleHotKeyEventWithKeyId(keyId);
        return;
    }
    if (m_dealVC)
        m_dealVC->handleHotKeyEventWithKeyId(keyId, needDeal);
    if (keyId == u"KeyID_CancelAllOrders" && m_fastOrderVC)
        m_fastOrderVC->handleHotKeyEventWithKeyId(keyId);
}

void QVFastDealVC::comboBoxEditVC(QVBuyAndSellTradeVC* ticket, const QVStockItem& stock)
{
    if (ticket && !stock.securityCode().isEmpty() && canShowData())
        ticket->requestStockPrice(stock);
}

void QVFastDealVC::dealChangeOrderTab(QVBuyAndSellTradeVC*, bool typeIsConditionOrder)
{
    if (m_fastOrderVC)
        m_fastOrderVC->tabMenu()->selectSegment(typeIsConditionOrder ? 2 : 1, true);
}

void QVFastDealVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    auto& centre = QVNotificationCenter::defaultCenter();
    // Two show events without a hide between them would otherwise register the observers twice.
    centre.removeObserver(this);
    centre.addObserver(this, QStringLiteral("QVRefreshDealLockKey"), [this](const QVNotification&) {
        if (!canShowData()) {
            if (m_fastOrderVC)
                m_fastOrderVC->removeFastOrderListDate();
            if (m_fastInfoVC)
                m_fastInfoVC->refreshData();
        }
    });
    // Trade data changed: the summary and the order panel observe it themselves and reload at
    // once; the ticket is refreshed here.
    centre.addObserver(this, QStringLiteral("dealOrderBuySell"), [this](const QVNotification&) {
        if (m_dealVC)
            m_dealVC->refreshData();
    });
    // A locked market whose account is open asks for the unlock as the window comes up. The ask
    // waits until the window is on screen and raised: asked while it is still being shown, the
    // password window came up first and lay under the floating window, out of reach.
    QTimer::singleShot(0, this, [this] {
        // The window may have been hidden again before the timer fired.
        if (!isVisible())
            return;
        const QString status = UserModel::currentUser().status();
        // marketAccountOpen() gives true for market 0 without looking at the user, so the general
        // status is tested here instead.
        const bool open = m_tradeType == 1 || m_tradeType == 2 ? marketAccountOpen(m_tradeType) : status == u"6";
        if (!canShowData() && open)
            passWordViewTanKuang();
    });
}

void QVFastDealVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

void QVFastDealVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void QVFastDealVC::layoutChildren()
{
    const QRect whole = rect();
    for (QWidget* w : {static_cast<QWidget*>(m_openStatus.data()), static_cast<QWidget*>(m_openNewAccountVC.data())})
        if (w)
            w->setGeometry(whole);
    if (m_fastInfoVC)
        m_fastInfoVC->setGeometry(0, 0, kSummaryWidth, height());
    if (m_dealVC)
        m_dealVC->setGeometry(kSummaryWidth + 1, 0, kTicketWidth, height());
    if (m_spVC)
        m_spVC->setGeometry(kSummaryWidth + 1, 0, kFuturesTicketWidth, height());
    if (m_fastOrderVC) {
        // In the stock layout the line is at x 661 and the panel starts at 662: a width of 1000
        // leaves it 338, and a width of 600 gives 0 instead of -62.
        const int left = ticketLineX() + 1;
        m_fastOrderVC->setGeometry(left, 0, std::max(0, width() - left), height());
    }
}

void QVFastDealVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::themeColor(QStringLiteral("kTheme_kmain_bg")));
    if (m_layout != Layout::Trading && m_layout != Layout::Futures)
        return;
    const QColor line = qv::themeColor(QStringLiteral("kTheme_f_main"));
    // The children leave these one-pixel columns free, so the lines stay visible between them.
    p.fillRect(QRect(kSummaryWidth, 0, 1, height()), line);
    p.fillRect(QRect(ticketLineX(), 0, 1, height()), line);
}

int QVFastDealVC::ticketLineX() const
{
    // The 1 is the first line's own column: 230 + 1 + 430 = 661 for stocks, 230 + 1 + 410 = 641
    // for futures. m_layout must be set before the children are placed.
    return kSummaryWidth + 1 + (m_layout == Layout::Futures ? kFuturesTicketWidth : kTicketWidth);
}
