/*
 * Drives a cancel from the user's click to the server's final answer, as steps linked by tokens. A
 * stock cancel or a cancel-all stores its token, asks for the cancellable list, and goes on when
 * cancellableListAnswered is called with that token. A cancel-all then asks for confirmation and
 * sends a batch under the same token, which batchAnswered closes. Each answer removes its entry
 * before acting on it, so a second answer with the same token does nothing. Unset port functions
 * are skipped, except that an unset alert counts as not confirmed.
 */
#include "trade/model/orderactions/OrderCancelFlows.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "trade/model/orderactions/FastPriceChange.h"
#include "models/trade/rules/QVDealCommon.h"

namespace qv {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

bool preference(const QString& key)
{
    return preferenceBool(QVPreferenceManager::getPreferenceValueByKey(key));
}

} // namespace

OrderCancelFlows::OrderCancelFlows(qint64 tradeType, Port port) : m_tradeType(tradeType), m_port(std::move(port)) {}

// The empty result for other trade types is what makes cancelAll return without doing anything.
QString OrderCancelFlows::cancelAllExchange(qint64 tradeType)
{
    return tradeType == 0 ? QStringLiteral("K") : tradeType == 2 ? QStringLiteral("P") : QString();
}

void OrderCancelFlows::cancelOrder(UserTradeModel row)
{
    // The unlock comes before the repeat guard, so a click stopped by the lock never reaches the
    // guard and does not count as a previous action there.
    if (m_port.tradeUnlocked && !m_port.tradeUnlocked())
        return;
    if (m_port.repeatBlocked && m_port.repeatBlocked())
        return;
    // Trade type 3 needs no cancellable list: it asks on every cancel, whatever the reminder
    // preference says, and sends the row's own values with its enableAmount.
    if (m_tradeType == 3) {
        const AlertAnswer a = m_port.alert ? m_port.alert(QVLocalizedString("撤销订单"), QVLocalizedString("撤销订单确认"), false)
                                           : AlertAnswer{};
        if (a.confirmed && m_port.cancelOne)
            m_port.cancelOne(row.entrustId(), row.entrustPrice(), row.enableAmount(), row.stockCode(), row.exchangeType(), 3);
        return;
    }
    const bool grid = row.fromSourceType() == kGridSourceType;
    // Stays true when the reminder is switched off, so the cancel goes on without an alert.
    bool confirmed = true;
    if (preference(kCancelRemindKey)) {
        const QString title = grid ? QVLocalizedString("撤单提醒") : QVLocalizedString("撤单确认");
        const QString text = grid ? QVLocalizedString("该委托单与网格条件关联，撤单后，对应的网格条件也会被撤单，是否确定撤单？")
                                  : QVLocalizedString("你确定要撤销此单吗？");
        const AlertAnswer a = m_port.alert ? m_port.alert(title, text, true) : AlertAnswer{};
        confirmed = a.confirmed;
        // The box counts whichever button closed the alert.
        if (a.boxTicked) {
            if (m_port.setMemberPref)
                m_port.setMemberPref(QStringLiteral("94"), QStringLiteral("0"));
            // False under this key switches the reminder off. The cancel-all key works the other
            // way round: there true suppresses the alert.
            QVPreferenceManager::setPreferenceValue(false, kCancelRemindKey);
        }
    }
    if (!confirmed)
        return;
    const quint64 token = m_nextToken++;
    // Stored before the request goes out, because an answer with an unknown token is dropped. Grid
    // order id 0 marks an order that has no grid order to cancel with it.
    m_single.insert(token, {row.entrustId(), row.exchangeType(), grid ? row.fromSourceId() : 0});
    if (m_port.queryCancellable)
        m_port.queryCancellable(token, row.exchangeType());
}

void OrderCancelFlows::cancelAll(qsizetype shownRows)
{
    const QString exchange = cancelAllExchange(m_tradeType);
    if (exchange.isEmpty())
        return;
    if (m_port.tradeUnlocked && !m_port.tradeUnlocked())
        return;
    // The count only tells whether there is anything to cancel. What gets cancelled is the
    // server's list for the exchange, which may differ from the rows shown under a filter.
    if (shownRows <= 0)
        return;
    if (m_port.repeatBlocked && m_port.repeatBlocked())
        return;
    // Single cancels and cancel-alls draw from one counter, so a token can be in only one of the
    // two tables that the list answer is looked up in.
    const quint64 token = m_nextToken++;
    m_all.insert(token, true);
    if (m_port.analytics)
        m_port.analytics(QStringLiteral("Trade_orders_cancelall"));
    if (m_port.queryCancellable)
        m_port.queryCancellable(token, exchange);
}

void OrderCancelFlows::cancellableListAnswered(quint64 token, int code, const QList<OrderVo>& list)
{
    if (m_all.remove(token)) {
        if (code == 0)
            cancelAllConfirmed(token, list);
        return;
    }
    const auto it = m_single.constFind(token);
    if (it == m_single.cend())
        return;
    // Copied because erasing the entry invalidates the iterator, while the ids are still needed
    // below.
    const Single single = *it;
    m_single.erase(it);
    if (code != 0)
        return;
    for (const OrderVo& vo : list) {
        if (q(vo.entrustid()) != single.entrustId)
            continue;
        // Price and amount come from the list just fetched, not from the row that was clicked,
        // which may be out of date by now.
        if (m_port.cancelOne)
            m_port.cancelOne(q(vo.entrustid()), q(vo.entrustprice()), q(vo.entrustamount()), q(vo.stockcode()),
                             q(vo.exchangetype()), m_tradeType);
        // The grid order goes with its stock order, and only when that order could be cancelled.
        if (single.gridOrderId != 0 && m_port.cancelGrid)
            m_port.cancelGrid(single.exchangeType, QString::number(single.gridOrderId));
        return;
    }
    // The user confirmed a cancel that can no longer happen: say so rather than end silently.
    if (m_port.warning)
        m_port.warning(QString(), QVLocalizedString("该委托当前不可撤销，可能已成交或已撤销"), QVLocalizedString("撤单失败"));
}

// The confirmation comes after the list has arrived, so an empty list ends the flow without asking
// the user anything.
void OrderCancelFlows::cancelAllConfirmed(quint64 token, const QList<OrderVo>& list)
{
    if (list.isEmpty())
        return;
    QList<BatchCancelEntrustVo> batch;
    for (const OrderVo& vo : list) {
        BatchCancelEntrustVo b;
        b.set_entrustid(vo.entrustid());
        b.set_entrustprice(vo.entrustprice());
        b.set_entrustamount(vo.entrustamount());
        b.set_stockcode(vo.stockcode());
        b.set_exchangetype(vo.exchangetype());
        batch << b;
    }
    bool send = true;
    if (!preference(kAllCancelRemindKey)) {
        const AlertAnswer a = m_port.alert ? m_port.alert(QVLocalizedString("提示"), QVLocalizedString("您确认一键撤单吗？"), true)
                                           : AlertAnswer{};
        send = a.confirmed;
        if (a.boxTicked)
            QVPreferenceManager::setPreferenceValue(true, kAllCancelRemindKey);
    }
    if (!send)
        return;
    // The batch keeps the list because the failure answer is matched to it by entrust id, and
    // time, side, amount and name for the text are taken from there.
    m_batches.insert(token, list);
    if (m_port.cancelBatch)
        m_port.cancelBatch(token, batch);
}

void OrderCancelFlows::batchAnswered(quint64 token, int code, const QList<ErrorEntrustVo>& errors)
{
    const auto it = m_batches.constFind(token);
    if (it == m_batches.cend())
        return;
    const QList<OrderVo> cancellable = *it;
    m_batches.erase(it);
    if (code == 0) {
        if (m_port.refreshLater)
            m_port.refreshLater(500);
        return;
    }
    // Only code 20023 with at least one failed order leads to the warning; other error codes end
    // the flow here.
    if (code != kBatchPartFailed || errors.isEmpty())
        return;
    const QString title = QVLocalizedString("撤单失败");
    if (m_port.warning)
        m_port.warning(title, failureText(errors, cancellable), title);
}

// Joins the failed orders with the list the batch was built from. An error whose id is not in that
// list adds no line but still uses one of the five places. With seven errors, the first five are
// looked up and "..." closes the text.
QString OrderCancelFlows::failureText(const QList<ErrorEntrustVo>& errors, const QList<OrderVo>& cancellable)
{
    QString text = fillPlaceholders(QStringLiteral("%@,%@\n"), {QVLocalizedString("撤单失败"), QVLocalizedString("当前时间不能进行撤销操作")});
    // Amount and unit stand together without a space, so 200 shares read "200股".
    const QString line = QStringLiteral("%@ %@ %@%@ %@\n");
    for (qsizetype i = 0; i < errors.size() && i < kMaxFailureLines; ++i) {
        const ErrorEntrustVo& e = errors[i];
        for (const OrderVo& vo : cancellable) {
            if (vo.entrustid() != e.entrustid())
                continue;
            const QString side = (vo.entrustbs() == "1" || vo.entrustbs() == "3") ? QVLocalizedString("买入")
                                                                                   : QVLocalizedString("卖出");
            const QString unit = QVDealCommon::isOptionStock(vo.securitytype()) ? QVLocalizedString("张")
                                                                                 : QVLocalizedString("股");
            QString one = fillPlaceholders(line, {q(vo.entrusttime()), side, q(vo.entrustamount()), unit, q(vo.stockname())});
            // The server's own reason goes with its order.
            const QString reason = q(e.errormsg()).trimmed();
            if (!reason.isEmpty()) {
                // The line break is taken off and put back after the reason, which keeps the
                // reason on its order's line.
                if (one.endsWith(u'\n'))
                    one.chop(1);
                one += QStringLiteral(" (") + reason + QStringLiteral(")\n");
            }
            text += one;
        }
    }
    if (errors.size() > kMaxFailureLines)
        text += QStringLiteral("...");
    return text;
}

} // namespace qv
