// The condition-order list's mouse, menus and order actions: the ticket fill, the condition
// window for a modify or a copy, cancel and wake of condition orders, amendment, cancel and the
// fast price change of the orders they placed.
#include "trade/condlist/QVCondiOrderListVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "trade/model/condlist/CondListActions.h"
#include "trade/model/condlist/CondListTexts.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/model/orderactions/OrderCancelFlows.h"
#include "models/trade/rules/DecimalPrice.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/orders/actions/QVFastChangeOrderPrompt.h"
#include "trade/orders/actions/QVOrderActionServices.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/grid/QVGridColumn.h"
#include "core/theme/QVAppFont.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

using namespace qv::condlist;

namespace {

QVOrderActionServices& listServices()
{
    return QVOrderActionServices::current();
}

// The list's cancel confirmation: "撤单" under the window title "订单确认", with the box.
qv::OrderCancelFlows::AlertAnswer cancelAlert(const QString& text)
{
    // The titled alert is preferred and the plain one is the fallback. With neither installed the
    // caller gets a default-constructed answer.
    const QVOrderActionServices& s = listServices();
    if (s.titledAlert)
        return s.titledAlert(QVLocalizedString("订单确认"), QVLocalizedString("撤单"), text, true);
    return s.alert ? s.alert(QVLocalizedString("撤单"), text, true) : qv::OrderCancelFlows::AlertAnswer{};
}

// The quote belongs to the order: the same code, with or without the market suffix.
bool quoteOfOrder(const QString& quoteCode, const QString& orderCode)
{
    return quoteCode == orderCode || CommonTools::rangeOfString(quoteCode) == CommonTools::rangeOfString(orderCode);
}

// Read afresh for each cancel. delOrderAction and entrustOrderChilckAction both store false under
// this key when the box is ticked, so a tick in one also silences the other.
bool remindCancels()
{
    return qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(qv::OrderCancelFlows::kCancelRemindKey));
}

} // namespace

// ---------------------------------------------------------------- guards

bool QVCondiOrderListVC::doubleClickIntervalTime()
{
    // Asking is itself counted as an attempt, so call it once per user action. Modify, cancel and
    // wake of condition orders share this one guard with the price steps: a wake straight after a
    // cancel is held back as well.
    return m_repeat->blocks();
}

// Futures (trade type 3) have a login of their own. When the account is locked the unlock service
// is called, but the state read beforehand is returned, so the caller stops and the user has to
// repeat the action after unlocking.
bool QVCondiOrderListVC::judgeCurrentDealLoginType()
{
    UserModel& user = UserModel::currentUser();
    const bool unlocked = m_tradeType == 3 ? user.hasLoginStockSpAccount() : user.hasLoginStockAccount();
    if (!unlocked && listServices().unlockTrade)
        listServices().unlockTrade(int(m_tradeType));
    return unlocked;
}

// Returns the service's answer code, or 0 without a service. As 0 is not the 1000 that
// reqStockHqBaseInfoCallBack compares with, a missing service leads to no follow-up action.
int QVCondiOrderListVC::warn(const QString& message, const QStringList& buttons)
{
    return listServices().warning ? listServices().warning(QString(), message, QVLocalizedString("提示"),
                                                           QStringLiteral("QVTrade_alarm2"), buttons)
                                  : 0;
}

// ---------------------------------------------------------------- rows and the ticket

std::optional<QVStockItem> QVCondiOrderListVC::getCurrentRowStockItem(bool lowerGrid) const
{
    // Works from the recorded selection, not from a row number, so callers have to set the
    // selected row first. The lower grid's item is derived from the placed order, the upper grid's
    // from the condition record.
    if (lowerGrid) {
        const UserTradeModel* row = m_data.selectedTriggered();
        if (!row)
            return std::nullopt;
        return QVDealCommon::getDealStockDataType(*row, int(m_tradeType));
    }
    const CondOrder* record = m_data.selectedRecord();
    if (!record)
        return std::nullopt;
    QString dataType = q(record->datatype());
    const QString code = q(record->securitycodewithsuffix());
    // A record may come without its data type. The data centre's type is then used if it knows the
    // code and has one; otherwise the type stays empty and the item is still returned.
    if (dataType.isEmpty())
        if (const auto model = QVDataCenter::shareInstance().getStockWithStockCode(code); model && !model->dataType().isEmpty())
            dataType = model->dataType();
    return QVStockItem(code, q(record->stockname()), dataType);
}

// The direction is 1 for buy and 2 for sell, as menuAction passes it. An item that lacks its name
// or its code is not handed on, and neither is anything when no delegate is set.
void QVCondiOrderListVC::mouseRightFillDealScreen(int direction, bool lowerGrid)
{
    const std::optional<QVStockItem> item = getCurrentRowStockItem(lowerGrid);
    if (!item || item->name().isEmpty() || item->securityCode().isEmpty() || !m_delegate)
        return;
    m_delegate->mouseRightFillPlaceOrderInfo({{QStringLiteral("kStockItemKey"), QVariant::fromValue(*item)},
                                              {QStringLiteral("kStockDireKey"), direction},
                                              {QStringLiteral("kStockDealAllKey"), false},
                                              {QStringLiteral("kStockTradeTypeKey"), m_tradeType}});
}

void QVCondiOrderListVC::tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event)
{
    if (!grid || !event)
        return;
    const bool upper = grid == m_upper;
    const qint64 row = grid->rowAtPoint(gridPoint(grid, event));
    // The two grids have their own row counts, so the limit has to come from the grid that was
    // clicked.
    if (row < 0 || row >= (upper ? m_data.rowCount() : m_data.triggered().size()))
        return;
    // The selection is recorded before anything is looked up, because the code below reads the
    // selected rows and not this row number.
    if (upper)
        m_data.setSelectRow(row);
    else
        m_data.setSelectRow1(row);
    // In fast mode the module is opened for the upper grid's selected record, also after a double
    // click in the lower grid; the placed order then supplies just the data type. The ticket is
    // filled afterwards in both modes.
    if (m_isFast) {
        if (const CondOrder* record = m_data.selectedRecord()) {
            QString dataType = q(record->datatype());
            if (!upper)
                if (const UserTradeModel* t = m_data.selectedTriggered())
                    dataType = t->dataType();
            CommonToolsUI::swithToModule(
                1, QVariant::fromValue(QVStockItem(q(record->securitycodewithsuffix()), q(record->stockname()), dataType)));
        }
    }
    mouseRightFillDealScreen(2, !upper);
}

// ---------------------------------------------------------------- menus

void QVCondiOrderListVC::tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event)
{
    // The fast list has no context menu.
    if (m_isFast || !grid || !event)
        return;
    const bool upper = grid == m_upper;
    const qint64 row = grid->rowAtPoint(gridPoint(grid, event));
    if (row < 0 || row >= (upper ? m_data.rowCount() : m_data.triggered().size()))
        return;
    if (upper)
        m_data.setSelectRow(row);
    else
        m_data.setSelectRow1(row);
    // The clicked row is highlighted as well as recorded, so that the user sees which row the menu
    // will act on.
    qv::IndexSet rows;
    rows.insert(row);
    grid->setSelectedRowIndexes(rows);
    // Built after the selection was recorded, because the items and their enabled state depend on
    // the selected placed order.
    QMenu* menu = createMenu(!upper);
    if (listServices().popUpMenu)
        listServices().popUpMenu(menu, event->globalPosition().toPoint());
}

QMenu* QVCondiOrderListVC::createMenu(bool lowerGrid)
{
    // One menu object serves both grids and is refilled on each right click. Clearing it deletes
    // the actions it owns and their connections with them, so handlers do not pile up.
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("condListMenu"));
    }
    m_menu->clear();
    m_menu->setProperty("identifier", lowerGrid ? QStringLiteral("1") : QStringLiteral("0"));
    for (const MenuItem& item : menuItems(lowerGrid, m_tradeType, m_data.selectedTriggered())) {
        QAction* action = m_menu->addAction(item.text);
        // The fast change carries an object name that differs from its action word. The handler
        // below still receives "fastChange", which is what menuAction compares with.
        action->setObjectName(item.action == u"fastChange" ? QStringLiteral("fastChangeOrderTag") : item.action);
        action->setEnabled(item.enabled);
        // Copied into the handler by value, because the loop's item is gone by the time the user
        // picks an entry.
        const QString what = item.action;
        connect(action, &QAction::triggered, this, [this, what, lowerGrid] { menuAction(what, lowerGrid); });
    }
    return m_menu;
}

// The flag matters for buy, sell and the price search, which exist for both grids. Change, cancel
// and fast change work on the lower grid's selected row whatever the flag says.
void QVCondiOrderListVC::menuAction(const QString& action, bool lowerGrid)
{
    if (action == u"buy" || action == u"sell") {
        mouseRightFillDealScreen(action == u"buy" ? 1 : 2, lowerGrid);
    } else if (action == u"searchPrice") {
        if (const auto item = getCurrentRowStockItem(lowerGrid); item && m_delegate)
            m_delegate->condOrderSearchStockMarket(this, *item);
    } else if (action == u"changeOrder") {
        changeSingleAction(m_data.selectRow1());
    } else if (action == u"revocation") {
        entrustOrderChilckAction(m_data.selectRow1());
    } else if (action == u"fastChange") {
        fastChangeToBestPrice();
    }
}

// ---------------------------------------------------------------- condition orders

void QVCondiOrderListVC::openCondWindow(qint64 row, bool modify)
{
    // Shared by modify and copy. Both open the same window with the same stock; the difference
    // between them travels in the base data through the modify flag.
    const CondOrder* record = m_data.rowAt(row);
    if (!record)
        return;
    QString dataType = q(record->datatype());
    const QString code = q(record->securitycodewithsuffix());
    // The same fallback for a missing data type as in getCurrentRowStockItem.
    if (dataType.isEmpty())
        if (const auto model = QVDataCenter::shareInstance().getStockWithStockCode(code); model && !model->dataType().isEmpty())
            dataType = model->dataType();
    const QVStockItem stock(code, q(record->stockname()), dataType);
    const QVariantMap base = condWindowBaseData(*record, m_tradeType, modify);
    if (QVTicketServices::current().showCondOrder)
        QVTicketServices::current().showCondOrder(stock, base);
}

void QVCondiOrderListVC::modifyOrderAction(qint64 row)
{
    // The empty list is tested first, so a click on it does not count as an attempt for the repeat
    // guard.
    if ((m_data.rowCount() == 0) || doubleClickIntervalTime())
        return;
    openCondWindow(row, true);
    QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Trade_cond_edit"));
}

void QVCondiOrderListVC::copyOrderAction(qint64 row)
{
    // Copying does not ask the repeat guard: it is let through straight after another action and
    // starts no waiting time for the next one.
    if ((m_data.rowCount() == 0))
        return;
    openCondWindow(row, false);
}

void QVCondiOrderListVC::delOrderAction(qint64 row)
{
    if ((m_data.rowCount() == 0) || doubleClickIntervalTime())
        return;
    const CondOrder* found = m_data.rowAt(row);
    if (!found)
        return;
    // By value: the confirmation runs the event loop, during which a reply may replace the rows.
    const CondOrder record = *found;
    if (remindCancels()) {
        const auto answer = cancelAlert(QVLocalizedString("你确定要撤销此单吗？"));
        // The box is honoured even when the user then declines the cancel, which is why it is
        // handled before the answer itself is tested. The choice is sent with the request object
        // and stored locally, so remindCancels sees it at once.
        if (answer.boxTicked) {
            m_tradeReq->setPrefAction(QStringLiteral("94"), QStringLiteral("0"));
            QVPreferenceManager::setPreferenceValue(false, qv::OrderCancelFlows::kCancelRemindKey);
        }
        if (!answer.confirmed)
            return;
    }
    // Reached directly when the reminder is switched off, otherwise after a confirmed alert. The
    // values come from the copy taken above.
    m_tradeReq->reqForCancelOrdeExchangeType(q(record.exchangetype()), q(record.id()));
}

void QVCondiOrderListVC::wakeOrderAction(qint64 row)
{
    if (doubleClickIntervalTime())
        return;
    const CondOrder* record = m_data.rowAt(row);
    if (!record)
        return;
    m_tradeReq->condStockCancelSleepWithOrderId(q(record->id()), q(record->exchangetype()));
    // The list is asked for again after 200 ms, without waiting for the answer to the wake
    // request. The guarded pointer covers a list closed in the meantime.
    QPointer<QVCondiOrderListVC> self(this);
    QTimer::singleShot(200, this, [self] {
        if (self)
            self->refreshCondiOrder();
    });
}

// ---------------------------------------------------------------- placed orders

void QVCondiOrderListVC::changeSingleAction(qint64 row)
{
    // Looked up by row at the time of the call, so a row that has gone by then simply opens
    // nothing.
    const UserTradeModel* order = m_data.triggeredAt(row);
    if (!order)
        return;
    if (listServices().openAmendment)
        listServices().openAmendment(QVDealCommon::getDealStockDataType(*order, int(m_tradeType)), int(m_tradeType),
                                     *order, nullptr);
}

void QVCondiOrderListVC::entrustOrderChilckAction(qint64 row)
{
    const UserTradeModel* found = m_data.triggeredAt(row);
    // Only the value 1 permits a cancel; a different value ends here without a message.
    if (!found || found->canBeCanceled() != 1)
        return;
    // Copied for the same reason as in delOrderAction: it is used again after the alert has
    // closed.
    const UserTradeModel order = *found;
    // An order placed by a grid condition takes its condition with it. The alert text says so, and
    // the second request below carries it out.
    const bool grid = order.fromSourceType() == qv::OrderCancelFlows::kGridSourceType;
    if (remindCancels()) {
        const QString text = grid ? QVLocalizedString("该委托单与网格条件关联，撤单后，对应的网格条件也会被撤单，是否确定撤单？")
                                  : QVLocalizedString("你确定要撤销此单吗？");
        const auto answer = cancelAlert(text);
        if (answer.boxTicked) {
            m_tradeReq->setPrefAction(QStringLiteral("94"), QStringLiteral("0"));
            QVPreferenceManager::setPreferenceValue(false, qv::OrderCancelFlows::kCancelRemindKey);
        }
        if (!answer.confirmed)
            return;
    }
    m_tradeReq->reqCancelOrderEntrustInfo(order.entrustId(), order.entrustPrice(), order.enableAmount(), order.stockCode(),
                                          order.exchangeType(), m_tradeType);
    // The condition is cancelled by the id of the order's source, after the order's own cancel has
    // been requested. Other orders need the first request alone.
    if (grid)
        m_tradeReq->reqForCancelOrdeExchangeType(order.exchangeType(), QString::asprintf("%lld", order.fromSourceId()));
}

// ---------------------------------------------------------------- fast price change

void QVCondiOrderListVC::handleHotKeyEventWithKeyId(const QString& keyId)
{
    // The fast price change is not offered for futures, so the hot keys do nothing there. For the
    // other markets the plus key steps the price up (false) and the minus key steps it down
    // (true).
    if (m_tradeType == 3)
        return;
    if (keyId == u"KeyId_OrderPricePlus")
        clickMinOrAddFastChangeAction(false);
    else if (keyId == u"KeyId_OrderPriceMinus")
        clickMinOrAddFastChangeAction(true);
}

void QVCondiOrderListVC::clickMinOrAddFastChangeAction(bool down)
{
    // Every attempt counts for the half-second guard, the refused ones too.
    if (doubleClickIntervalTime() || m_tradeType == 3)
        return;
    // A row is needed whose price can be stepped and which may still be amended. These tests stand
    // before the login check, so the unlock is not brought up for an order that could not be
    // changed.
    const UserTradeModel* row = m_data.selectedTriggered();
    if (!row || !qv::fastchange::hasSteppablePrice(*row) || row->canBeUpdated() == 0)
        return;
    if (!judgeCurrentDealLoginType())
        return;
    startFastChange(*row, down ? qv::fastchange::Down : qv::fastchange::Up);
}

// The menu's way into a fast change. Whether the order may still be amended is tested later, in
// fastChangeOrderAction, before anything is sent.
void QVCondiOrderListVC::fastChangeToBestPrice()
{
    if (m_tradeType == 3)
        return;
    const UserTradeModel* row = m_data.selectedTriggered();
    if (!row || !judgeCurrentDealLoginType())
        return;
    startFastChange(*row, qv::fastchange::ToBest);
}

// The change runs in two stages: the kind and the order's id are noted, then a quote is requested,
// and reqStockHqBaseInfoCallBack carries on when it arrives. Both must be set before the request.
// A second start before the answer replaces them, so the earlier change is given up.
void QVCondiOrderListVC::startFastChange(const UserTradeModel& row, qv::fastchange::Kind kind)
{
    m_changeKind = kind;
    m_changeEntrustId = row.entrustId();
    const QVStockItem item = QVDealCommon::getDealStockDataType(row, int(m_tradeType));
    m_tradeReq->requestStockPrice(&item, false);
}

void QVCondiOrderListVC::reqStockHqBaseInfoCallBack(const QVStockModel* model)
{
    if (!model)
        return;
    // A copy, because its ask and bid may be blanked below.
    QVStockModel quote = *model;
    // One answer serves one change, and only the order it was asked for.
    const QString entrustId = std::exchange(m_changeEntrustId, QString());
    // If "A1" was noted, the first answer takes it and leaves the id empty, so a second answer
    // ends here. So does an answer that arrives after the user has selected another order.
    const UserTradeModel* current = m_data.selectedTriggered();
    if (!current || entrustId.isEmpty() || current->entrustId() != entrustId)
        return;
    // Held by value, so the order stays usable below even if a reply replaces the list behind the
    // pointer.
    const UserTradeModel row = *current;
    const bool isBuy = qv::fastchange::isBuyOrder(row.entrustBs());
    const bool isOption = QVDealCommon::checkIsOptionStockWithDataType(row.dataType(), row.securityType());
    // A user who may not see US quotes gets no price derived from them: ask and bid become "0"
    // before the new price is worked out.
    if (m_marketType == 2 && !UserModel::currentUser().marketPermission().displayUSMarket) {
        quote.setAskPrice(QStringLiteral("0"));
        quote.setBidPrice(QStringLiteral("0"));
    }
    const QString price = qv::fastchange::newPrice(row, quote, m_changeKind, isOption, m_tradeType);
    QString title = qv::fillPlaceholders(QStringLiteral("%@："), {QVLocalizedString("委托价格调整为")});
    if (m_changeKind == qv::fastchange::ToBest) {
        const QString name = qv::fastchange::bestPriceName(isBuy);
        title = qv::fillPlaceholders(QStringLiteral("%@%@："), {QVLocalizedString("委托价格调整为"), name});
        // The best-price change tells the user why it cannot go on. An order already at that price
        // ends with a notice, a missing quote offers the amendment form instead, and otherwise the
        // prompt follows with the price in hand.
        switch (qv::fastchange::menuRefusal(price, row)) {
        case qv::fastchange::MenuRefusal::SamePrice:
            warn(qv::fillPlaceholders(QVLocalizedString("您的委托价格已是%@，无法改单至%@。"), {name, name}),
                 {QVLocalizedString("确定")});
            return;
        case qv::fastchange::MenuRefusal::NoQuotePrice:
            // 1000 is the answer that opens the amendment form for the lower grid's selected row.
            // Whatever else comes back just ends the change.
            if (warn(qv::fillPlaceholders(QVLocalizedString("当前股票暂无%@，无法改单到%@，建议进入改单页进行改单。"), {name, name}),
                     {QVLocalizedString("去改单"), QVLocalizedString("知道了")})
                == 1000)
                changeSingleAction(m_data.selectRow1());
            return;
        case qv::fastchange::MenuRefusal::None:
            break;
        }
    } else if (price.isEmpty()) {
        // A step that yields no new price ends quietly, unlike the best-price change above.
        return;
    }
    popFastChangeWindow(title, quote, row, isOption, price);
}

void QVCondiOrderListVC::popFastChangeWindow(const QString& title, const QVStockModel& quote, const UserTradeModel& row,
                                             bool isOption, const QString& price)
{
    // A true result sends the price at once. Otherwise the sending is left to
    // enturstChangeOrderCallBack; both ways end in fastChangeOrderAction.
    if (qv::fastchange::promptAmendWindow(m_fastWindow, this, m_sendEntrustId, m_sendQuote, title, quote, row, isOption,
                                          price))
        fastChangeOrderAction(price);
}

void QVCondiOrderListVC::enturstChangeOrderCallBack(const QString& entrustPrice)
{
    fastChangeOrderAction(entrustPrice);
}

void QVCondiOrderListVC::fastChangeOrderAction(const QString& entrustPrice)
{
    // Bound to the order the window showed, wherever the selection went meanwhile: gone, no
    // longer amendable or quoted for another security, nothing is sent and the user is told.
    const QString entrustId = std::exchange(m_sendEntrustId, QString());
    // The id was taken out of its member above, so one prompt can send once: a second call finds
    // it empty, matches no row and ends in the notice.
    const UserTradeModel* row = nullptr;
    for (const UserTradeModel& t : m_data.triggered())
        if (!entrustId.isEmpty() && t.entrustId() == entrustId)
            row = &t;
    if (!row || !m_sendQuote || !quoteOfOrder(m_sendQuote->securityCode(), row->stockCode()) || row->canBeUpdated() == 0) {
        warn(QVLocalizedString("该委托已变化，本次改价未发送，请重新操作。"), {QVLocalizedString("确定")});
        return;
    }
    // Just the price comes from the prompt. Amount, code, exchange and side are read from the row
    // as it is now, not as it was when the window opened.
    m_tradeReq->reqForModifyEntrust(row->entrustId(), entrustPrice, row->entrustAmount(), row->stockCode(),
                                    row->exchangeType(), row->entrustBs(), QString());
}

// ---------------------------------------------------------------- cell blocks

void QVCondiOrderListVC::condActionDown(qint64 row, QMouseEvent* event, const QRectF& frame)
{
    closeTipWindow();
    const CondOrder* found = m_data.rowAt(row);
    if (!found || !event)
        return;
    // The login is checked before the icon is worked out, so a click beside the icons in this cell
    // brings up the unlock too.
    if (!judgeCurrentDealLoginType())
        return;
    const auto icon = condIconAt(*found, frame, gridPoint(m_upper, event));
    if (!icon)
        return;
    // The action runs after the grid's own click handling (selection) is over.
    QPointer<QVCondiOrderListVC> self(this);
    const CondIcon which = *icon;
    // The row travels as a number and is looked up again by the action that runs. If the list was
    // replaced or became shorter meanwhile, no stale record is touched, and a row that no longer
    // exists ends the action.
    QTimer::singleShot(0, this, [self, which, row] {
        if (!self)
            return;
        switch (which) {
        case CondIcon::Modify: self->modifyOrderAction(row); break;
        case CondIcon::Wake: self->wakeOrderAction(row); break;
        case CondIcon::Cancel: self->delOrderAction(row); break;
        case CondIcon::Copy: self->copyOrderAction(row); break;
        }
    });
}

void QVCondiOrderListVC::condActionMoved(qint64 row, QMouseEvent* event, const QRectF& frame)
{
    closeTipWindow();
    const CondOrder* record = m_data.rowAt(row);
    if (!record || !event)
        return;
    const QList<CondIcon> icons = condIcons(*record);
    const QPointF p = gridPoint(m_upper, event);
    // Squares are numbered by the icon's position in the record's own list, so the same index
    // gives both the square and its tip. Over none of them, the tip closed above stays closed.
    for (int k = 0; k < icons.size(); ++k)
        if (condIconSquare(k, frame).contains(p)) {
            popWindowWithRect(m_upper, condIconSquare(k, frame), condIconTip(icons[k]));
            return;
        }
}

void QVCondiOrderListVC::conditionDown(qint64 row, QMouseEvent* event, const QRectF& frame)
{
    const CondOrder* record = m_data.rowAt(row);
    // Only condition type "10" has the link that is tested here.
    if (!record || !event || q(record->condtype()) != u"10")
        return;
    TextContext context;
    context.tradeType = m_tradeType;
    context.greyMarketAllowed = UserModel::currentUser().whiteList().supportDarkConditionSheet;
    QFont font = QApplication::font();
    // The link is drawn as part of the text, so its place is found by measuring. The size has to
    // be the 12 that the column cells use; another one would move the clickable area away from the
    // words.
    qv::setFontPixels(font, 12);
    double w = 0;
    // The widest line decides, because the link's place is reckoned from the right end of the text
    // block.
    for (const QString& line : gridText(*record, context).split(u'\n'))
        w = std::max(w, QFontMetricsF(font).horizontalAdvance(line));
    // Text that comes within 40 points of the cell's right edge has no clickable link: in a cell
    // 200 wide that starts at 160.
    if (w >= frame.width() - 40)
        return;
    // For a cell at (0, 0) whose widest line is 100, the link covers x from 64 to 102 and y from
    // 50 to 78.
    const QRectF link(frame.x() + w - 36, frame.y() + 50, 38, 28);
    if (!link.contains(gridPoint(m_upper, event)))
        return;
    // The opener is empty until setGridOrderInfoOpener has been called; until then a click on the
    // link does nothing.
    const auto& opener = gridOrderInfoOpener();
    if (!opener)
        return;
    // The opener gets the cell's rectangle in screen coordinates, moved 4 to the left and 10 up,
    // with the cell's own size.
    const QRectF shifted = frame.translated(-4, -10);
    const QRect onScreen(m_upper->mapToGlobal(shifted.topLeft().toPoint()), shifted.size().toSize());
    opener(this, *record, onScreen);
}

void QVCondiOrderListVC::statusMoved(qint64 row, QMouseEvent* event, const QRectF& frame)
{
    closeTipWindow();
    const CondOrder* record = m_data.rowAt(row);
    if (!record || !event)
        return;
    const QString tip = qv::condlist::statusTip(*record);
    const QRectF square = statusMarkSquare(frame);
    // The tip was closed on entry, so moving off the mark, or onto a row without a text, leaves it
    // hidden.
    if (!tip.isEmpty() && square.contains(gridPoint(m_upper, event)))
        popWindowWithRect(m_upper, square, tip);
}

void QVCondiOrderListVC::priceMarkMoved(qint64 row, QMouseEvent* event, const QRectF& frame)
{
    const CondOrder* record = m_data.rowAt(row);
    if (!record || !event)
        return;
    const QString tip = priceRuleTip(*record);
    if (tip.isEmpty())
        return;
    // The tip is not closed first here: while the mouse stays on the mark it is just shown again,
    // and leaving the square hides it.
    const QRectF square = priceMarkSquare(frame);
    if (square.contains(gridPoint(m_upper, event)))
        popWindowWithRect(m_upper, square, tip);
    else
        closeTipWindow();
}

void QVCondiOrderListVC::placedActionDown(qint64 row, QMouseEvent* event, const QRectF& frame)
{
    closeTipWindow();
    const UserTradeModel* order = m_data.triggeredAt(row);
    // At least one of the two actions must be allowed, otherwise the cell has no icon to click and
    // the login is not asked for.
    if (!order || !event || (order->canBeCanceled() != 1 && order->canBeUpdated() != 1))
        return;
    if (!judgeCurrentDealLoginType())
        return;
    const PlacedAction action = placedActionAt(*order, frame, gridPoint(m_lower, event));
    if (action == PlacedAction::None)
        return;
    QPointer<QVCondiOrderListVC> self(this);
    QTimer::singleShot(0, this, [self, action, row] {
        if (!self)
            return;
        // None was ruled out before the timer was set, so whatever is not a modify is the cancel.
        if (action == PlacedAction::Modify)
            self->changeSingleAction(row);
        else
            self->entrustOrderChilckAction(row);
    });
}

void QVCondiOrderListVC::placedActionMoved(qint64 row, QMouseEvent* event, const QRectF& frame)
{
    closeTipWindow();
    const UserTradeModel* order = m_data.triggeredAt(row);
    if (!order || !event)
        return;
    const PlacedAction action = placedActionAt(*order, frame, gridPoint(m_lower, event));
    if (action == PlacedAction::None)
        return;
    // The place of an icon depends on whether its neighbour is there too, so placedSquare has to
    // be told when both are.
    const bool both = order->canBeCanceled() == 1 && order->canBeUpdated() == 1;
    popWindowWithRect(m_lower, placedSquare(action, both, frame), placedActionTip(action));
}

void QVCondiOrderListVC::placedPriceDown(qint64 row, QMouseEvent* event, const QRectF& frame)
{
    if (!event || !m_data.triggeredAt(row))
        return;
    // Recorded at the press, because the price step works on the selected order and runs only
    // after this click has been handled.
    m_data.setSelectRow1(row);
    const auto arrow = priceArrowAt(frame, gridPoint(m_lower, event));
    if (!arrow)
        return;
    // The arrow's value is the direction, true for down. It is copied because the optional is gone
    // when the timer fires.
    const bool down = *arrow;
    QPointer<QVCondiOrderListVC> self(this);
    QTimer::singleShot(0, this, [self, down] {
        if (self)
            self->clickMinOrAddFastChangeAction(down);
    });
}
