/*
 * Carries order and trade data from the flow's requests to the chart's tags and on to the hover
 * pop-up. Requests go out through the four ports that setRequestHandler fills; answers come back
 * through the methods ending in "In", which parse them, attach the records to the entity shown at
 * that moment and ask for a redraw. Answers are therefore matched to the chart by entity type, not
 * by the request that caused them. The pop-up is one shared window, filled before it is shown, and
 * its buttons call back into the action methods here.
 */
#include "chart/module/KlineTimeChartTradeTags.h"

#include "chart/KTimeTradeInfoView.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "chart/overlays/KTimeEntrustEditWc.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/session/UserModel.h"
#include "net/trade/UserTradeModel.h"
#include "ui/common/CommonToolsUI.h"

#include <QAbstractButton>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {

// Adding and removing the observer must use the same name, so both read it from here.
const QString kOrderEvent = QStringLiteral("dealOrderBuySell");

} // namespace

KlineTimeChartTradeTags::KlineTimeChartTradeTags(QWidget* host, QObject* parent)
    : QObject(parent ? parent : host), m_host(host)
{
    // Order events while the host is hidden are only remembered: the host asks once when it is
    // shown again.
    QVNotificationCenter::defaultCenter().addObserver(this, kOrderEvent, [this](const QVNotification&) {
        // m_observing starts false, so events are only flagged until the host first turns
        // observing on. The flag is a bool: three events missed while hidden lead to one refetch.
        if (m_observing)
            tradeOrderStateChangeNotify();
        else
            m_missedOrderEvent = true;
    });
}

KlineTimeChartTradeTags::~KlineTimeChartTradeTags()
{
    // The observer's lambda holds a raw this, so it has to be unregistered before the object goes
    // away.
    QVNotificationCenter::defaultCenter().removeObserver(this, kOrderEvent);
}

// Each call replaces all four ports, so the flow never keeps requesting from an earlier handler. A
// null handler turns the ports into calls that do nothing.
void KlineTimeChartTradeTags::setRequestHandler(ChartVIewDataRequestHandel* handler)
{
    m_handler = handler;
    // The ports capture this guarded pointer by value instead of reading m_handler. If the handler
    // is destroyed first, the pointer reads null and the request is dropped.
    QPointer<ChartVIewDataRequestHandel> h(handler);
    flow.port.reqTimeEntrustData = [h](const QString& code, qint64 market, const QString& date) {
        if (h)
            h->reqTimeEntrustData(code, market, date);
    };
    flow.port.reqFiveTimeTradeData = [h](const QString& code, qint64 market, const QString& a, const QString& b) {
        if (h)
            h->reqFiveTimeTradeData(code, market, a, b);
    };
    flow.port.reqKTradeData = [h](const QString& code, qint64 market, const QString& start, const QString& dir,
                                  qint64 type, qint64 limit) {
        if (h)
            h->reqKTradeData(code, market, start, dir, type, limit);
    };
    flow.port.reqKTradeDateRange = [h](const QString& code, qint64 market, qint64 type) {
        if (h)
            h->reqKTradeDateRange(code, market, type);
    };
}

void KlineTimeChartTradeTags::refetchEntrustTradeData(bool force)
{
    // currentEntity is an optional hook that may also return null; in both cases no request is
    // made, forced or not.
    const auto entity = currentEntity ? currentEntity() : nullptr;
    if (entity)
        flow.reqEntrustAndTradeData(force, *entity);
}

void KlineTimeChartTradeTags::setObservingOrderEvents(bool on)
{
    m_observing = on;
    // The flag is cleared before the notification, so the remembered event is acted on once.
    // Turning observing on with nothing missed requests nothing.
    if (on && m_missedOrderEvent) {
        m_missedOrderEvent = false;
        tradeOrderStateChangeNotify();
    }
}

// Does not look at m_observing, so a direct call acts at once even while the host is hidden.
void KlineTimeChartTradeTags::tradeOrderStateChangeNotify()
{
    if (orderEventArrived)
        orderEventArrived();
    refetchEntrustTradeData(true);
}

void KlineTimeChartTradeTags::entrustDataIn(const QJsonValue& data)
{
    const auto entity = currentEntity ? currentEntity() : nullptr;
    // The parser works with a local copy, so nothing it does to its argument can reach flow.stock.
    QVStockItem stock = flow.stock;
    // The list is replaced whatever chart is shown, so orders() has the latest answer even when no
    // entity of type 0 exists to attach it to.
    m_orders = KTimeEntrustInfoObj::parseTimeEntrustData(data, stock);
    // Only entity type 0 takes today's orders. Without a timeTradeType hook the session falls back
    // to 1, the regular one.
    if (entity && entity->entityType == 0)
        KLineCommon::parseTimeEntrustTradeInfoData(m_orders, entity.get(), timeTradeType ? timeTradeType() : 1);
    if (redraw)
        redraw();
}

void KlineTimeChartTradeTags::fiveDayTradesIn(const QJsonValue& data)
{
    const auto entity = currentEntity ? currentEntity() : nullptr;
    // An answer can arrive after the user has moved to another chart; records for five days belong
    // on entity type 1 only, so it is dropped otherwise.
    if (!entity || entity->entityType != 1)
        return;
    const auto trades = KTimeTradeInfoObj::parseKTradeData(data, true, flow.stock.marketType(), flow.stock.stockType());
    // An answer that does not parse is still passed on, as an empty list. kTradesIn instead
    // returns early and leaves its entity untouched.
    KLineCommon::parseFiveTimeTradeInfoData(trades.value_or(KTimeTradeInfoObj::List()), entity.get());
    if (redraw)
        redraw();
}

void KlineTimeChartTradeTags::kTradesIn(const QJsonValue& data)
{
    const auto entity = currentEntity ? currentEntity() : nullptr;
    // Accepts entity types 2, 3 and 4; a late answer for any other chart is ignored.
    if (!entity || entity->entityType < 2 || entity->entityType > 4)
        return;
    const auto trades = KTimeTradeInfoObj::parseKTradeData(data, false, flow.stock.marketType(), flow.stock.stockType());
    if (!trades)
        return;
    KLineCommon::parseKTradeInfoData(*trades, entity.get());
    if (redraw)
        redraw();
}

void KlineTimeChartTradeTags::dateRangeIn(const QString& minDate, const QString& maxDate)
{
    // The flow decides from the two dates whether trades must be asked for again; only then is a
    // forced request sent.
    if (flow.dateRangeReceived(minDate, maxDate))
        refetchEntrustTradeData(true);
}

// ---------------------------------------------------------------- pop-up

KTimeEntrustEditWc* KlineTimeChartTradeTags::tradeTagEditWc()
{
    // Built on first use and then reused, so the three callbacks are wired once. Code that must
    // not create the window tests m_editWc itself.
    if (!m_editWc) {
        m_editWc = new KTimeEntrustEditWc(m_host, this);
        m_editWc->cancelEntrustBlock = [this](const std::shared_ptr<KTimeEntrustInfoObj>& o) { cancelEntrust(o); };
        m_editWc->editEntrustBlock = [this](const std::shared_ptr<KTimeEntrustInfoObj>& o) { modifyEntrust(o); };
        m_editWc->detailTradeInfoBlock = [this](const std::shared_ptr<KTimeTradeInfoObj>& t) { showTradeDetails(t); };
    }
    return m_editWc;
}

void KlineTimeChartTradeTags::timeCharHoverInEntrustTag(KTimeTradeInfoView* view, bool inPriceLine)
{
    const std::shared_ptr<KTimeEntrustInfoObj> order = view ? view->obj() : nullptr;
    if (!order)
        return;
    KTimeEntrustEditWc* wc = tradeTagEditWc();
    wc->marketType = flow.stock.marketType();
    // A status that counts as a working order gets the order form with its actions. Any other
    // status is converted to a trade record and shown as a trade.
    if (KTimeEntrustInfoObj::isEntrustType(order->status)) {
        // The host's hook wins; without it, a grey-market code counts as not yet listed. The
        // negated result is what permits modifying.
        const bool preIpo = isPreIpo ? isPreIpo() : KLineCommon::isGreyMarketStock(flow.stock.securityCode());
        wc->updateTimeEntrustData(order, !preIpo);
    } else {
        wc->updateTradeData(qv::ChartTradeTagFlow::tradeFromOrder(*order), true, flow.chartType);
    }
    QPoint at;
    if (inPriceLine)
        at = QCursor::pos();
    else
        at = view->mapToGlobal(view->circleRect().center().toPoint());
    showTradeTagEditWin(at);
}

void KlineTimeChartTradeTags::hoverInFiveTimeKlineTradeTag(const std::shared_ptr<KTimeTradeInfoObj>& trade,
                                                           const QPoint& globalCentre)
{
    if (!trade)
        return;
    KTimeEntrustEditWc* wc = tradeTagEditWc();
    wc->marketType = flow.stock.marketType();
    wc->updateTradeData(trade, true, flow.chartType);
    showTradeTagEditWin(globalCentre);
}

void KlineTimeChartTradeTags::showTradeTagEditWin(const QPoint& globalPoint)
{
    KTimeEntrustEditWc* wc = tradeTagEditWc();
    wc->showEditWin(globalPoint);
}

void KlineTimeChartTradeTags::hoverOutEntrustTag()
{
    // Reads m_editWc directly, since going through tradeTagEditWc() would build a window merely to
    // close it.
    if (m_editWc)
        m_editWc->delayCloseWin();
}

void KlineTimeChartTradeTags::closeTradeTagEditWin()
{
    if (m_editWc && m_editWc->isVisible())
        m_editWc->closeWin();
}

// ---------------------------------------------------------------- actions

bool KlineTimeChartTradeTags::hasLoginSecurityAccount() const
{
    // Futures are traded through a separate account, so the login that counts depends on the type
    // of the current stock.
    const UserModel& user = UserModel::currentUser();
    return CommonTools::isFuturesType(int(flow.stock.stockType())) ? user.hasLoginStockSpAccount()
                                                                   : user.hasLoginStockAccount();
}

void KlineTimeChartTradeTags::cancelEntrust(const std::shared_ptr<KTimeEntrustInfoObj>& shown)
{
    // Our own reference: the pop-up's record may be replaced while the confirmation is open.
    const std::shared_ptr<KTimeEntrustInfoObj> order = shown;
    if (!order)
        return;
    bool confirmed = false;
    // A confirmCancel hook replaces the dialog completely, so no message box is built when one is
    // set.
    if (confirmCancel) {
        confirmed = confirmCancel();
    } else {
        const auto alert =
            CommonToolsUI::alertWithMessage(QVLocalizedString("撤单确认"), QVLocalizedString("你确定要撤销此单吗？"));
        alert->addButton(QVLocalizedString("确认"), QMessageBox::AcceptRole);
        QAbstractButton* no = alert->addButton(QVLocalizedString("取消"), QMessageBox::RejectRole);
        alert->exec();
        confirmed = alert->clickedButton() != no;
    }
    if (!confirmed)
        return;
    const qint64 tradeType = qv::ChartTradeTagFlow::tradeTypeFor(flow.stock);
    // With a login the method ends here even if the handler is gone. Without one the unlock action
    // is offered instead and the cancel request is not sent, so the user has to start it again.
    if (hasLoginSecurityAccount()) {
        if (m_handler)
            m_handler->reqCancelEnturstOrder(order->entrustId, order->entrustPrice, order->entrustAmount,
                                             flow.stock.securityCode(), qv::ChartTradeTagFlow::exchangeTypeFor(flow.stock),
                                             tradeType);
        return;
    }
    if (const auto& unlock = qv::ChartModuleServices::current().dealUnlockAction)
        unlock(int(tradeType));
}

void KlineTimeChartTradeTags::modifyEntrust(const std::shared_ptr<KTimeEntrustInfoObj>& order)
{
    if (!order)
        return;
    // The order's fields are taken into a separate object, where exchangeType is set from the
    // current stock before the modify window opens.
    UserTradeModel vo = order->orderVo();
    vo.setValue(QStringLiteral("exchangeType"), qv::ChartTradeTagFlow::exchangeTypeFor(flow.stock));
    if (const auto& open = qv::ChartModuleServices::current().showDealModifyOrderWc)
        open(flow.stock, int(qv::ChartTradeTagFlow::tradeTypeFor(flow.stock)), vo);
}

void KlineTimeChartTradeTags::showTradeDetails(const std::shared_ptr<KTimeTradeInfoObj>& trade)
{
    if (!trade)
        return;
    QDateTime us;
    QDate today;
    // The US time and the local date come from separate hooks, so either can be replaced while the
    // other still uses the server clock.
    us = usNow ? usNow() : qv::ChartTradeTagFlow::serverUsNow(flow.stock);
    today = localToday ? localToday() : qv::ChartTradeTagFlow::serverToday();
    const QVariantMap info = qv::ChartTradeTagFlow::orderListInfo(
        *trade, flow.chartType, flow.stock, us, today, QVClientConfig::shareClientConfig().TimeConfiguration());
    if (const auto& open = qv::ChartModuleServices::current().popOrderListWcWithInfo)
        open(info, flow.stock);
}
