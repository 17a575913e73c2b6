/*
 * Carries out what the user asks of an order list: cancelling, quick price changes, amendments,
 * menus and attached orders. attach connects a view's signals to these methods; server work goes
 * through m_requests, whose answers return to this object. A quick price change has two stages,
 * the quote request in startChange and the pricing in reLoadData, linked by m_changeEntrustId.
 * Since the list can change during a wait, rows are held as copies or looked up again by entrust
 * id. Dialogs, menus, the clock and the unlock prompt come from QVOrderActionServices, and one
 * that is not set is skipped or replaced by a default.
 */
#include "trade/orders/actions/QVOrderActionController.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/diagnostics/QVZHelper.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "trade/model/orderactions/OrderActionRequests.h"
#include "models/trade/rules/DecimalPrice.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/orders/QVOrderListView.h"
#include "trade/orders/actions/QVFastChangeOrderPrompt.h"
#include "trade/orders/actions/QVOrderActionServices.h"
#include "trade/orders/actions/QVStopProLossAddOrderWC.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace {

QVOrderActionServices& services()
{
    return QVOrderActionServices::current();
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The quote belongs to the order: the same code, with or without the market suffix.
bool sameSecurity(const QString& quoteCode, const QString& orderCode)
{
    return quoteCode == orderCode || CommonTools::rangeOfString(quoteCode) == CommonTools::rangeOfString(orderCode);
}

} // namespace

QVOrderActionController::QVOrderActionController(QObject* parent)
    : QObject(parent), m_requests(new OrderActionRequests(this))
{
    m_requests->setDealDataDelegate(this);
    // The clock is fetched at each check instead of being kept, so a service set later is used;
    // without one the time reads as 0.
    m_repeat = std::make_unique<qv::fastchange::RepeatGuard>([] {
        return services().clockMs ? services().clockMs() : 0;
    });
    // The callbacks reach m_cancels only when an answer arrives, so they can be wired before the
    // flows exist.
    wireRequests();
    buildCancelFlows();
}

QVOrderActionController::~QVOrderActionController()
{
    // The two windows have no parent and must be deleted here. The menus are children of the view
    // and may already have gone with it; their pointers are then null and the delete does nothing.
    delete m_fastWindow.data();
    delete m_detailsWindow.data();
    delete m_orderMenu.data();
    delete m_dealMenu.data();
}

void QVOrderActionController::attach(QVOrderListView* view)
{
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    if (!view)
        return;
    // The trade type is read first because the cancel flows receive it when they are built; flows
    // built before attaching would keep the former type.
    m_tradeType = view->tradeType();
    buildCancelFlows();
    connect(view, &QVOrderListView::cancelOrderRequested, this, &QVOrderActionController::cancelOrder);
    connect(view, &QVOrderListView::cancelAllRequested, this, &QVOrderActionController::cancelAll);
    connect(view, &QVOrderListView::amendOrderRequested, this,
            [this](const UserTradeModel& row, bool) { amendOrder(row); });
    connect(view, &QVOrderListView::attachedOrdersRequested, this,
            [this](const UserTradeModel& row) { reqForStopProfitLossOrder(row, qv::AttachedOrders::Details); });
    connect(view, &QVOrderListView::fastChangeRequested, this, &QVOrderActionController::clickMinOrAddFastChange);
    connect(view, &QVOrderListView::rowRightClicked, this, &QVOrderActionController::rightMouseDown);
    connect(view, &QVOrderListView::rowDoubleClicked, this, &QVOrderActionController::rowDoubleClicked);
    connect(&view->listData(), &qv::OrderListData::ordersReceived, this, &QVOrderActionController::refreshAttachedCache);
    // Orders that reached the list before this connection was made raise no signal here, so the
    // cache is filled once directly.
    refreshAttachedCache();
}

// Returns whether the key was used up. A price key counts as used even when no order is selected,
// so it does not go on to another handler; an unknown key or a missing view returns false.
bool QVOrderActionController::handleHotKey(const QString& keyId)
{
    if (!m_view)
        return false;
    const QString action = m_view->listData().hotKeyAction(keyId);
    if (action == u"cancelAll") {
        cancelAll();
        return true;
    }
    if (action == u"priceUp" || action == u"priceDown") {
        if (const UserTradeModel* row = selectedOrderRow())
            clickMinOrAddFastChange(*row, action == u"priceDown");
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- cancel

void QVOrderActionController::buildCancelFlows()
{
    // The flows reach the dialogs, the requests and the trade lock only through these functions.
    // Requests that carry a token hand it back in wireRequests, which lets the flows match an
    // answer to its question.
    qv::OrderCancelFlows::Port port;
    port.tradeUnlocked = [this] { return judgeCurrentDealLoginType(); };
    // This is the same guard that clickMinOrAddFastChange uses, so cancels and price steps count
    // against each other.
    port.repeatBlocked = [this] { return m_repeat->blocks(); };
    port.alert = [](const QString& title, const QString& text, bool withBox) {
        return services().alert ? services().alert(title, text, withBox) : qv::OrderCancelFlows::AlertAnswer{};
    };
    port.warning = [this](const QString& title, const QString& text, const QString& message) {
        warn(title, text, message, QString(), {QVLocalizedString("确认")});
    };
    port.queryCancellable = [this](quint64 token, const QString& exchange) { m_requests->queryCancellable(token, exchange); };
    port.cancelOne = [this](const QString& id, const QString& price, const QString& amount, const QString& code,
                            const QString& exchange, qint64 tradeType) {
        m_requests->reqCancelOrderEntrustInfo(id, price, amount, code, exchange, tradeType);
    };
    port.cancelGrid = [this](const QString& exchange, const QString& gridId) {
        m_requests->reqForCancelOrdeExchangeType(exchange, gridId);
    };
    port.cancelBatch = [this](quint64 token, const QList<BatchCancelEntrustVo>& batch) {
        m_requests->batchCancel(token, batch);
    };
    port.setMemberPref = [this](const QString& type, const QString& value) {
        if (services().setMemberPreference)
            services().setMemberPreference(type, value);
        else
            m_requests->setPrefAction(type, value);
    };
    port.analytics = [](const QString& event) { QVZHelper::defaultHelper().dataCollectForKey(event); };
    // The timer belongs to the application and captures nothing of this object, so the refresh
    // notice is posted even if the controller is destroyed during the delay.
    port.refreshLater = [](int delayMs) {
        QTimer::singleShot(delayMs, QCoreApplication::instance(), [] {
            QVNotificationCenter::defaultCenter().postNotification(QString::fromLatin1(QVDealOrderBuySellNotification));
        });
    };
    m_cancels = std::make_unique<qv::OrderCancelFlows>(m_tradeType, std::move(port));
}

void QVOrderActionController::wireRequests()
{
    m_requests->onCancellableList = [this](quint64 token, int code, const QList<OrderVo>& list) {
        m_cancels->cancellableListAnswered(token, code, list);
    };
    m_requests->onBatchCancel = [this](quint64 token, int code, const QList<ErrorEntrustVo>& errors) {
        m_cancels->batchAnswered(token, code, errors);
    };
    m_requests->onAttached = [this](const QString& suffix, int code, const QString& message, const CondOrder* order) {
        attachedAnswered(suffix, code, message, order);
    };
    m_requests->onRemoveAttached = [this](int code, const QString& message, bool) {
        // Success and the two trade-lock codes bring no dialog here; any other code shows the
        // message that came with the answer.
        if (code == 0 || code == qv::AttachedOrders::kTradeLocked || code == qv::AttachedOrders::kTradeTimedOut)
            return;
        const QString title = QVLocalizedString("删除附加订单");
        warn(title, message, title, QString(), {QVLocalizedString("确认")});
    };
}

// The row is taken by value because a caller may pass a reference into the list's own storage, as
// menuAction does, and the flow must not depend on that storage staying unchanged.
void QVOrderActionController::cancelOrder(UserTradeModel row)
{
    m_cancels->cancelOrder(std::move(row));
}

void QVOrderActionController::cancelAll()
{
    m_cancels->cancelAll(m_view ? m_view->listData().entrustList().size() : 0);
}

// Trade type 3 needs the Sp login, the other types the stock login. When locked, the prompt is
// started but the state read before it is returned, so the present action is dropped and the user
// repeats it after unlocking.
bool QVOrderActionController::judgeCurrentDealLoginType()
{
    UserModel& user = UserModel::currentUser();
    const bool unlocked = m_tradeType == 3 ? user.hasLoginStockSpAccount() : user.hasLoginStockAccount();
    if (!unlocked && services().unlockTrade)
        services().unlockTrade(int(m_tradeType));
    return unlocked;
}

// Without a warning service the answer is 0, which no caller here takes as a choice.
int QVOrderActionController::warn(const QString& title, const QString& text, const QString& message,
                                  const QString& icon, const QStringList& buttons)
{
    return services().warning ? services().warning(title, text, message, icon, buttons) : 0;
}

// ---------------------------------------------------------------- rows

const UserTradeModel* QVOrderActionController::currentRow(const QString& entrustId) const
{
    if (!m_view || entrustId.isEmpty())
        return nullptr;
    for (const UserTradeModel& row : m_view->listData().entrustList())
        if (row.entrustId() == entrustId)
            return &row;
    return nullptr;
}

// Gives the position in the order list, or -1 without a view or a matching row.
qint64 QVOrderActionController::rowIndexOf(const QString& entrustId) const
{
    if (!m_view)
        return -1;
    const auto& list = m_view->listData().entrustList();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].entrustId() == entrustId)
            return i;
    return -1;
}

const UserTradeModel* QVOrderActionController::selectedOrderRow() const
{
    return m_view ? m_view->listData().selectedOrder() : nullptr;
}

QVStockItem QVOrderActionController::stockItemOf(const UserTradeModel& row) const
{
    return QVDealCommon::getDealStockDataType(row, int(m_tradeType));
}

// ---------------------------------------------------------------- fast price change

void QVOrderActionController::clickMinOrAddFastChange(UserTradeModel row, bool down)
{
    // Every click counts for the half-second guard, the ignored ones too.
    if (m_repeat->blocks())
        return;
    // These refusals are silent: trade type 3, a row no longer listed, a price that cannot be
    // stepped, an order that cannot be amended. They come before the login check so that a click
    // without effect does not raise the unlock prompt.
    if (m_tradeType == 3 || !currentRow(row.entrustId()) || !qv::fastchange::hasSteppablePrice(row)
        || row.canBeUpdated() == 0)
        return;
    if (!judgeCurrentDealLoginType())
        return;
    startChange(row, down ? qv::fastchange::Down : qv::fastchange::Up);
}

void QVOrderActionController::fastChangeToBestPrice()
{
    const UserTradeModel* selected = selectedOrderRow();
    if (!selected)
        return;
    // Copied before the login check, since the unlock prompt is outside code during which the list
    // could change and leave the pointer invalid.
    const UserTradeModel row = *selected;
    if (!judgeCurrentDealLoginType())
        return;
    startChange(row, qv::fastchange::ToBest);
}

// Only one change is pending at a time: a second start overwrites the kind and the id, and the
// next reply is then applied to the later order. The price is worked out in reLoadData, once the
// quote has come.
void QVOrderActionController::startChange(const UserTradeModel& row, qv::fastchange::Kind kind)
{
    m_changeKind = kind;
    m_changeEntrustId = row.entrustId();
    const QVStockItem item = stockItemOf(row);
    m_requests->requestStockPrice(&item, true);
}

void QVOrderActionController::reqStockHqBaseInfoCallBack(const QVStockModel* model)
{
    if (model)
        reLoadData(*model);
}

void QVOrderActionController::reLoadData(const QVStockModel& received)
{
    // A copy, because the prices may be blanked below.
    QVStockModel quote = received;
    // One reply serves one change: a late or repeated reply finds nothing to do.
    const QString entrustId = std::exchange(m_changeEntrustId, QString());
    const UserTradeModel* current = currentRow(entrustId);
    if (!current)
        return;
    // Copied again, because the warnings and the amendment opened below can run while the list is
    // refreshed.
    const UserTradeModel row = *current;
    const bool isBuy = qv::fastchange::isBuyOrder(row.entrustBs());
    const bool isOption = QVDealCommon::checkIsOptionStockWithDataType(row.dataType(), row.securityType());
    if (quote.marketType() == 2) {
        QVMarketPermission& permission = UserModel::currentUser().marketPermission();
        // Options and other US securities have separate permissions. Without the matching one, the
        // ask and bid are set to 0 before pricing, so the received figures reach neither the price
        // calculation nor the window, which gets this same quote.
        if (isOption ? !permission.usOptionPermission : !permission.displayUSMarket) {
            quote.setAskPrice(QStringLiteral("0"));
            quote.setBidPrice(QStringLiteral("0"));
        }
    }
    const QString price = qv::fastchange::newPrice(row, quote, m_changeKind, isOption, m_tradeType);
    QString title = qv::fillPlaceholders(QStringLiteral("%@："), {QVLocalizedString("委托价格调整为")});
    // The menu's change to the best price explains a refusal in a dialog, while a step up or down
    // that yields no price ends without a word.
    if (m_changeKind == qv::fastchange::ToBest) {
        const QString name = qv::fastchange::bestPriceName(isBuy);
        title = qv::fillPlaceholders(QStringLiteral("%@%@："), {QVLocalizedString("委托价格调整为"), name});
        if (!menuChangeAllowed(price, row, name))
            return;
    } else if (price.isEmpty()) {
        return;
    }
    // The new price is checked against the cached attached order before any window opens, so no
    // request is needed at this point and a refused price is not offered for confirmation.
    const QString refusal = qv::fastchange::attachedRefusal(price, isBuy, m_attached.find(row.entrustId()));
    if (!refusal.isEmpty()) {
        warn(QString(), refusal, QVLocalizedString("提示"), QStringLiteral("QVTrade_alarm2"), {QVLocalizedString("确定")});
        return;
    }
    popFastChangeWindow(title, quote, row, isOption, price);
}

// Returns true only when nothing speaks against the price. Both refusals end the quick change,
// including the one that offers the amendment instead.
bool QVOrderActionController::menuChangeAllowed(const QString& newPrice, const UserTradeModel& row, const QString& name)
{
    switch (qv::fastchange::menuRefusal(newPrice, row)) {
    case qv::fastchange::MenuRefusal::SamePrice:
        warn(QString(), qv::fillPlaceholders(QVLocalizedString("您的委托价格已是%@，无法改单至%@。"), {name, name}), QVLocalizedString("提示"),
             QStringLiteral("QVTrade_alarm2"), {QVLocalizedString("确定")});
        return false;
    case qv::fastchange::MenuRefusal::NoQuotePrice: {
        const int answer = warn(QString(), qv::fillPlaceholders(QVLocalizedString("当前股票暂无%@，无法改单到%@，建议进入改单页进行改单。"), {name, name}),
                                QVLocalizedString("提示"), QStringLiteral("QVTrade_alarm2"),
                                {QVLocalizedString("去改单"), QVLocalizedString("知道了")});
        // An answer of 1000 opens the amendment; any other, including the 0 that warn gives
        // without a service, just closes the matter.
        if (answer == 1000)
            amendOrder(row);
        return false;
    }
    case qv::fastchange::MenuRefusal::None:
        break;
    }
    return true;
}

void QVOrderActionController::popFastChangeWindow(const QString& title, const QVStockModel& quote,
                                                  const UserTradeModel& row, bool isOption, const QString& price)
{
    // True means that confirmation is turned off and the order id and quote are already stored, so
    // the change is sent at once. Otherwise sending waits for enturstChangeOrderCallBack.
    if (qv::fastchange::promptAmendWindow(m_fastWindow, this, m_sendEntrustId, m_sendQuote, title, quote, row, isOption,
                                          price))
        fastChangeOrderAction(price);
}

void QVOrderActionController::enturstChangeOrderCallBack(const QString& entrustPrice)
{
    fastChangeOrderAction(entrustPrice);
}

void QVOrderActionController::fastChangeOrderAction(const QString& entrustPrice)
{
    // The window may have been open for a while, so the order is looked up again: one that has
    // left the list or can no longer be amended is not sent. The amount and direction come from
    // the current row, the price from the window.
    const UserTradeModel* row = currentRow(m_sendEntrustId);
    // The security check catches crossed replies. If a change of order A is followed by one of
    // order B before A's quote arrives, that quote is paired with B; the codes then differ and
    // nothing is sent.
    if (!row || !m_sendQuote || !sameSecurity(m_sendQuote->securityCode(), row->stockCode()) || row->canBeUpdated() == 0)
        return;
    m_requests->reqForModifyEntrust(row->entrustId(), entrustPrice, row->entrustAmount(), row->stockCode(),
                                    row->exchangeType(), row->entrustBs(), QString());
}

// ---------------------------------------------------------------- menus

void QVOrderActionController::rightMouseDown(bool orderGrid, qint64 row, const QPoint& globalPos)
{
    if (!m_view || m_view->isFastTrade())
        return;
    QWidget* parent = m_view;
    QMenu* menu = new QMenu(parent);
    menu->setObjectName(orderGrid ? QStringLiteral("orderRightClickMenu") : QStringLiteral("transactionRightClickMenu"));
    const auto& rows = m_view->listData().entrustList();
    // A click below the last row, or one in the deal grid, gives no selected order; the order menu
    // is then built from a null row.
    const UserTradeModel* selected = orderGrid && row >= 0 && row < rows.size() ? &rows[row] : nullptr;
    const QList<qv::ordermenus::Item> items =
        orderGrid ? qv::ordermenus::orderMenu(m_tradeType, selected) : qv::ordermenus::dealMenu();
    for (const qv::ordermenus::Item& item : items) {
        QAction* action = menu->addAction(item.text);
        action->setObjectName(item.identifier.isEmpty() ? item.action : item.identifier);
        action->setData(item.tag);
        // A futures list's menu has every item enabled.
        action->setEnabled(m_tradeType == 3 || item.tag != 0 || item.enabled);
        const QString what = item.action;
        connect(action, &QAction::triggered, this, [this, what, orderGrid] { menuAction(what, orderGrid); });
    }
    QPointer<QMenu>& slot = orderGrid ? m_orderMenu : m_dealMenu;
    // Each grid keeps one menu. The earlier one is deleted when the next is opened; as a child of
    // the view it would otherwise stay until the view is destroyed.
    delete slot.data();
    slot = menu;
    if (services().popUpMenu)
        services().popUpMenu(menu, globalPos);
}

void QVOrderActionController::rowDoubleClicked(bool orderGrid, qint64 row)
{
    if (!m_view)
        return;
    const auto& list = orderGrid ? m_view->listData().entrustList() : m_view->listData().deliverList();
    if (row < 0 || row >= list.size())
        return;
    // Copied because the signal sent by menuAction runs outside code that may change the list or
    // remove the view; the view is tested again afterwards for the same reason.
    const UserTradeModel picked = list[row];
    // A double click in either grid fills the order form for a sale. Only in fast trade does it go
    // on to ask for the stock page.
    menuAction(QStringLiteral("sell"), orderGrid);
    if (!m_view || !m_view->isFastTrade())
        return;
    // The stock page of the row's security: its data type from the security master, found by
    // the code or, failing that, by the code with the Hong Kong suffix.
    QVDataCenter& centre = QVDataCenter::shareInstance();
    auto stock = centre.getStockWithStockCode(picked.stockCode());
    if (!stock)
        stock = centre.getStockWithStockCode(picked.stockCode() + QStringLiteral(".HK"));
    // A security found under neither code still opens its page, with an empty data type.
    emit jumpStockRequested(QVStockItem(picked.stockCode(), picked.stockName(), stock ? stock->dataType() : QString()));
}

void QVOrderActionController::menuAction(const QString& action, bool orderGrid)
{
    if (!m_view)
        return;
    // Menu actions work on the selection at the moment the item is chosen, not on the row number
    // passed when the menu opened.
    const UserTradeModel* orderRow = selectedOrderRow();
    if (action == u"changeOrder") {
        if (orderRow)
            amendOrder(*orderRow);
    } else if (action == u"fastChange") {
        fastChangeToBestPrice();
    } else if (action == u"revocation") {
        if (orderRow)
            cancelOrder(*orderRow);
    } else if (action == u"buy" || action == u"sell") {
        const auto& list = orderGrid ? m_view->listData().entrustList() : m_view->listData().deliverList();
        // The two grids have separate selections, and the index must be paired with its own list.
        // No selection, or one beyond the end of a shortened list, does nothing.
        const qint64 index = orderGrid ? m_view->listData().selectRow() : m_view->listData().selectRow1();
        if (index < 0 || index >= list.size())
            return;
        const QVStockItem item = stockItemOf(list[index]);
        // The direction is 1 for buy and 2 for sell, and the trade type goes along with the
        // security.
        emit fillPlaceOrderRequested({{QStringLiteral("kStockItemKey"), QVariant::fromValue(item)},
                                      {QStringLiteral("kStockDireKey"), action == u"buy" ? 1 : 2},
                                      {QStringLiteral("kStockDealAllKey"), 0},
                                      {QStringLiteral("kStockTradeTypeKey"), m_tradeType}});
    } else if (action == u"searchPrice") {
        const auto& list = orderGrid ? m_view->listData().entrustList() : m_view->listData().deliverList();
        const qint64 index = orderGrid ? m_view->listData().selectRow() : m_view->listData().selectRow1();
        if (index >= 0 && index < list.size())
            emit jumpStockRequested(stockItemOf(list[index]));
    }
}

// ---------------------------------------------------------------- attached orders

void QVOrderActionController::reqForStopProfitLossOrder(UserTradeModel row, qv::AttachedOrders::Mode mode)
{
    // Filling the cache runs without a user action, so it must not raise the unlock prompt;
    // refreshAttachedCache checks the login itself. The details and amend modes stop here while
    // trading is locked.
    if (mode != qv::AttachedOrders::Cache && !judgeCurrentDealLoginType())
        return;
    // The number is the entrust id for the cache and the row's position for the other two modes.
    // The counter appended to the suffix keeps two requests for the same row apart, so each answer
    // finds its own entry.
    const qint64 number = mode == qv::AttachedOrders::Cache ? row.entrustId().toLongLong() : rowIndexOf(row.entrustId());
    const QString suffix = qv::AttachedOrders::suffix(mode, number) + QStringLiteral("_t") + QString::number(m_nextAttachedToken++);
    StockAdditionalOrderGetRequest request;
    request.set_exchangetype(row.exchangeType().toStdString());
    request.set_securitycode(row.stockCode().toStdString());
    request.set_entrustno(row.entrustId().toStdString());
    request.set_entrusttime(QStringLiteral("%1 %2").arg(row.date(), row.entrustTime()).toStdString());
    // Recorded before the request goes out, so that even an immediate answer finds its entry.
    m_attached.sent(suffix, mode, row);
    m_requests->fetchAttached(suffix, request);
}

void QVOrderActionController::refreshAttachedCache()
{
    // Trade type 3 keeps no cache, and without a stock login nothing is asked. Each row marked as
    // having attached orders then costs one request.
    if (!m_view || m_tradeType == 3 || !UserModel::currentUser().hasLoginStockAccount())
        return;
    for (const UserTradeModel& row : m_view->listData().reqListArray())
        if (row.hasAdditionalOrder() != 0)
            reqForStopProfitLossOrder(row, qv::AttachedOrders::Cache);
}

void QVOrderActionController::attachedAnswered(const QString& suffix, int code, const QString& message,
                                               const CondOrder* order)
{
    const std::optional<qv::AttachedOrders::Pending> pending = m_attached.take(suffix);
    // An answer without a matching entry is dropped, since nothing would tell which row or purpose
    // it belongs to.
    if (!pending)
        return;
    const UserTradeModel& row = pending->row;
    if (code == 0) {
        if (!order)
            return;
        // The mode stored with the request decides what its answer is for: show the order, carry
        // on with the amendment, or keep it for the price check in reLoadData.
        switch (pending->mode) {
        case qv::AttachedOrders::Details:
            showDetails(*order, row);
            break;
        case qv::AttachedOrders::Amend:
            changeSingleAction(row, order);
            break;
        case qv::AttachedOrders::Cache:
            m_attached.store(*order);
            break;
        }
        return;
    }
    if (code == qv::AttachedOrders::kTradeLocked || code == qv::AttachedOrders::kTradeTimedOut)
        return;
    // Having no conditions is a normal result. Details says so, Amend carries on without an
    // attached order, and Cache drops its entry so that an old attached order no longer blocks
    // price changes.
    if (code == qv::AttachedOrders::kNoConditions) {
        switch (pending->mode) {
        case qv::AttachedOrders::Details:
            warn(QVLocalizedString("止盈止损信息"), QVLocalizedString("无止盈止损条件"), row.stockCode() + row.stockName(),
                 QStringLiteral("QVTrade_alarm2"), {QVLocalizedString("确认")});
            break;
        case qv::AttachedOrders::Amend:
            changeSingleAction(row, nullptr);
            break;
        case qv::AttachedOrders::Cache:
            m_attached.remove(row.entrustId());
            break;
        }
        return;
    }
    const QString title = QVLocalizedString("附加订单");
    warn(title, message, title, QString(), {QVLocalizedString("确认")});
}

void QVOrderActionController::showDetails(const CondOrder& order, const UserTradeModel& row)
{
    // The window is made once and reused, so the option flag, security and order are set again on
    // every call. The block is set only once and must not capture a row; it takes the order from
    // its argument.
    if (!m_detailsWindow) {
        m_detailsWindow = new QVStopProLossAddOrderWC();
        QPointer<QVOrderActionController> self(this);
        m_detailsWindow->setAddOrderBlock([self](const CondOrder& attached, int clickType, qint64) {
            if (!self)
                return;
            // Every click closes the window, but only click type 1 goes on to remove the attached
            // order.
            if (self->m_detailsWindow)
                self->m_detailsWindow->close();
            if (clickType == 1)
                self->m_requests->removeAttached(q(attached.id()), q(attached.exchangetype()));
        });
    }
    m_detailsWindow->setIsOption(QVDealCommon::checkIsOptionStockWithDataType(row.dataType(), row.securityType()));
    m_detailsWindow->setStockItem(QVStockItem(row.stockCode(), row.stockName(), QString()));
    m_detailsWindow->setStockCondModel(order);
    if (const QScreen* screen = QApplication::primaryScreen())
        m_detailsWindow->move(screen->availableGeometry().center() - m_detailsWindow->rect().center());
    m_detailsWindow->show();
    m_detailsWindow->raise();
}

// An order with attached orders needs them fetched first: the amendment then opens from
// attachedAnswered, through the same changeSingleAction that is called directly for a plain order.
void QVOrderActionController::amendOrder(UserTradeModel row)
{
    if (row.hasAdditionalOrder() != 0)
        reqForStopProfitLossOrder(row, qv::AttachedOrders::Amend);
    else
        changeSingleAction(row, nullptr);
}

void QVOrderActionController::changeSingleAction(const UserTradeModel& row, const CondOrder* attached)
{
    // Needed even after reqForStopProfitLossOrder has checked: the login can end while the
    // attached order is being fetched, and a plain order comes here unchecked.
    if (!judgeCurrentDealLoginType())
        return;
    if (services().openAmendment)
        services().openAmendment(stockItemOf(row), int(m_tradeType), row, attached);
}
