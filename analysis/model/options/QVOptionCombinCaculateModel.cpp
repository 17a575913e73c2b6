/*
 * Keeps the option calculator's position, one underlying row and a limited list of option legs,
 * and keeps its table, chart and result figures in step. Picks and refresh ticks send a request;
 * the reply writes market data into the parameters and rows, recomputes the greeks, rebuilds the
 * ticked selection and, once the ticked legs have a volatility, passes the position to the chart
 * and the results view. Rows are shared pointers held by the code map, the leg list and the
 * selection, so an edit through one is seen through the others. An edit sets m_isOperating, which
 * holds back requests and the table reload of a reply until the edit settles or a full reload
 * clears it.
 */
#include "analysis/model/options/QVOptionCombinCaculateModel.h"

#include "analysis/model/options/QVOptionsProfitTool.h"
#include "core/common/TextNumber.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/push/DelayTimeModel.h"
#include "proto/us_option.pb.h"
#include "models/strategy/QVStrategyReqHandler.h"

#include <QPointer>
#include <QtGlobal>
#include <QTimer>

#include <algorithm>

namespace qv::combin {

// The form in which contracts store their expiry; the reply's dates arrive with dashes and are
// rewritten to this before expiryOf reads them.
const QString kExpiryFormat = QStringLiteral("yyyy/MM/dd");

// The pointer is borrowed from the row, so it must not be kept longer than the row. Null at any
// step of the chain gives null.
QVStockModel* contractOf(const QVOptsProfitStockModelPtr& row)
{
    return row && row->optionsModel ? row->optionsModel->stockModel.get() : nullptr;
}

QString codeOf(const QVOptsProfitStockModelPtr& row)
{
    const QVStockModel* contract = contractOf(row);
    return contract ? contract->securityCode() : QString();
}

// Gives an invalid date for a missing contract or unreadable text; callers test isValid before
// counting days.
QDate expiryOf(const QVOptsProfitStockModelPtr& row)
{
    const QVStockModel* contract = contractOf(row);
    return contract ? QDate::fromString(contract->expireDate(), kExpiryFormat) : QDate();
}

QDate serverToday()
{
    qint64 y = 0, m = 0, d = 0;
    QVTimestamper::shareTimestamper().usYear(&y, &m, &d, nullptr);
    return QDate(int(y), int(m), int(d));
}

QString orDashes(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

} // namespace qv::combin

// Built once on first use, so the returned reference stays good. The identifiers are the ones
// cellText compares; "lastPrice" and "delete" have no text there. QT_TRID_NOOP only marks a title
// for translation, so the list holds the source text.
const QList<QVOptionCombinCaculateModel::Column>& QVOptionCombinCaculateModel::columns()
{
    static const QList<Column> list = {
        {QStringLiteral("securityCode"), QString::fromUtf8(QT_TRID_NOOP("代码")), 100, 0},
        {QStringLiteral("strikePrice"), QString::fromUtf8(QT_TRID_NOOP("行权价")), 80, 1},
        {QStringLiteral("expireDate"), QString::fromUtf8(QT_TRID_NOOP("到期日")), 100, 2},
        {QStringLiteral("buyType"), QString::fromUtf8(QT_TRID_NOOP("类型")), 60, 1},
        {QStringLiteral("direction"), QString::fromUtf8(QT_TRID_NOOP("方向")), 80, 1},
        {QStringLiteral("count"), QString::fromUtf8(QT_TRID_NOOP("数量")), 90, 2},
        {QStringLiteral("lastPrice"), QString::fromUtf8(QT_TRID_NOOP("价格")), 140, 2},
        {QStringLiteral("IV"), QString::fromUtf8(QT_TRID_NOOP("IV")), 80, 2},
        {QStringLiteral("delta"), QString::fromUtf8(QT_TRID_NOOP("Delta")), 80, 2},
        {QStringLiteral("gamma"), QString::fromUtf8(QT_TRID_NOOP("Gamma")), 80, 2},
        {QStringLiteral("vega"), QString::fromUtf8(QT_TRID_NOOP("Vega")), 80, 2},
        {QStringLiteral("theta"), QString::fromUtf8(QT_TRID_NOOP("Theta")), 80, 2},
        {QStringLiteral("lotSize"), QString::fromUtf8(QT_TRID_NOOP("合约乘数")), 90, 2},
        {QStringLiteral("delete"), QString(), 50, 2},
    };
    return list;
}

QVOptionCombinCaculateModel::QVOptionCombinCaculateModel(QObject* parent) : QObject(parent) {}

QVOptionCombinCaculateModel::~QVOptionCombinCaculateModel()
{
    // The handler knows this object as its delegate, so the link is cut before the members go.
    if (m_handler)
        m_handler->setDelegate(nullptr);
}

// Created on first use and parented to this object, which then deletes it.
DelayTimeModel& QVOptionCombinCaculateModel::operationDelayModel()
{
    if (!m_delayModel)
        m_delayModel = new DelayTimeModel(this);
    return *m_delayModel;
}

// Created on the first request that needs it; with m_sender set, refreshData does not come here.
QVStrategyReqHandler* QVOptionCombinCaculateModel::handler()
{
    if (!m_handler) {
        m_handler = std::make_unique<QVStrategyReqHandler>();
        m_handler->setDelegate(this);
    }
    return m_handler.get();
}

// Null without a data source, so callers check it or fall back on default parameters. The object
// belongs to the data source, and the reply writes straight into it.
QVOptionsProfitParam* QVOptionCombinCaculateModel::param() const
{
    return m_dataSource ? m_dataSource->paramForOptionCombinCaculate() : nullptr;
}

// ---- Underlying and legs

void QVOptionCombinCaculateModel::setStockItem(const std::optional<QVStockItem>& item)
{
    if (!item)
        return;
    // The same underlying again keeps the legs, ticks and edits and just takes the newer item. A
    // different one starts an empty position.
    if (m_stockItem && m_stockItem->securityCode() == item->securityCode()) {
        m_stockItem = item;
        reloadView();
        return;
    }
    auto contract = std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(*item));
    m_stock = QVOptionsModel::modelWithModel(contract);
    m_stock->isBuy = true;
    m_stock->priceType = 2;
    m_stock->holdCount = kStockHoldCount;
    // A share counts as one unit, so its multiplier is 1.
    contract->setLotSize(QStringLiteral("1"));
    m_stockCacModel = std::make_shared<QVOptsProfitStockModel>(m_stock);
    m_stockCacModel->setSelPriceType(1);
    m_stockCacModel->hasSelected = false;
    m_optionsMap.clear();
    m_legs.clear();
    m_selRows.clear();
    m_selModels.clear();
    // An empty selection lacks no data, so it counts as ready.
    m_isDataReady = true;
    handleCaculateGreekWithModel(m_stockCacModel, false);
    // An empty list and no stock clear the chart of the previous underlying.
    if (m_caculateProfitBlock)
        m_caculateProfitBlock({}, nullptr);
    if (m_view.cleanResults)
        m_view.cleanResults();
    m_stockItem = item;
    reloadView();
}

// Rows are looked up by contract code, so a leg that stays picked keeps its row with its tick,
// count and lock. A leg that merely drops out of `options` stays in m_optionsMap and comes back
// with its former state; deleteOptionFromDataSource, clearAll for the listed legs, and a new
// underlying remove entries.
void QVOptionCombinCaculateModel::configOptions(const QList<QVOptionsModelPtr>& options)
{
    m_legs.clear();
    for (const QVOptionsModelPtr& leg : options) {
        if (!leg || !leg->stockModel || leg->stockModel->securityCode().isEmpty())
            continue;
        const QString code = leg->stockModel->securityCode();
        QVOptsProfitStockModelPtr row = m_optionsMap.value(code);
        if (!row) {
            row = std::make_shared<QVOptsProfitStockModel>(leg);
            leg->holdCount = 1;
            row->hasSelected = true;
            m_optionsMap.insert(code, row);
        }
        // An unlocked leg follows its side: price source 0 when bought, 3 when sold. A locked one
        // keeps the user's price.
        if (!row->isLock())
            row->setSelPriceType(row->optionsModel && row->optionsModel->isBuy ? 0 : 3);
        if (m_legs.size() < kMaxLegs)
            m_legs.append(row);
    }
    if (!options.isEmpty()) {
        // The new picks are asked for at once; the reply completes the picture.
        refreshData(false);
        reloadData();
        return;
    }
    // With no picks left there is nothing to ask for, so the selection is emptied here and the
    // chart is told at once.
    m_selRows.clear();
    m_selModels.clear();
    m_isDataReady = true;
    sendDataToDrawProfitChart();
    if (m_view.cleanResults)
        m_view.cleanResults();
    reloadData();
}

// ---- Requests

void QVOptionCombinCaculateModel::threeSecondEvent()
{
    // The host's 3-second tick: a request on every third tick (every 9 s), the first at once.
    if (m_refreshCount % kRefreshEvery == 0)
        refreshData(true);
    // Counts even when refreshData sent nothing. Requests fall on ticks 0, 3 and 6, so one skipped
    // during an edit waits for the next multiple of three.
    ++m_refreshCount;
}

void QVOptionCombinCaculateModel::refreshData(bool isAutoRef)
{
    // Asked by the tick, by pick changes, by ticks on rows while data is missing and by a delete
    // that leaves ticked legs; never by a reply, and not while the user edits a field.
    if (m_legs.isEmpty() && !m_stockItem)
        return;
    // Done before the edit check, so the date moves on even when no request goes out.
    updateTodayDate();
    if (m_isOperating)
        return;
    // A set sender takes the place of the handler and gets the same arguments.
    if (m_sender)
        m_sender(m_stockCacModel.get(), m_legs, isAutoRef);
    else
        handler()->requestOptionProfitDataWithStock(m_stockCacModel.get(), m_legs, isAutoRef);
}

void QVOptionCombinCaculateModel::optionProfitAnalyzeDidReceiveDetail(QVStrategyReqHandler*,
                                                                       const HqOptionProfitLossParamResponse& r, bool)
{
    const QString parentPrice = QString::fromStdString(r.parentprice());
    const double vix = qv::textDoubleValue(QString::fromStdString(r.vix()));
    // Written before the greek calculations below, which read the price, rates and volatility back
    // through param().
    if (QVOptionsProfitParam* p = param()) {
        p->parentPrice = parentPrice;
        p->dividendRatio = qv::textDoubleValue(QString::fromStdString(r.dividendratio()));
        p->vix = vix;
        p->riskFreeRate = qv::textDoubleValue(QString::fromStdString(r.riskfreerate()));
    }
    if (m_stock && m_stock->stockModel) {
        m_stock->stockModel->setLastPrice(parentPrice);
        // The reply gives a fraction and iv holds percent text: 0.185 becomes "18.50".
        m_stock->iv = QString::asprintf("%.2f", double(float(vix) * 100.0f));
    }
    // Comes after setLastPrice, so the price it takes is the one from this reply.
    fillMissingPremium(m_stockCacModel);
    handleCaculateGreekWithModel(m_stockCacModel, false);
    for (const OptionProfitLossResultVo& item : r.optionlist()) {
        const QString code = QString::fromStdString(item.securitycode());
        // A reply can name a contract whose row was removed after the request was sent; the lookup
        // then finds nothing and the item is skipped.
        const QVOptsProfitStockModelPtr row = m_optionsMap.value(code);
        QVStockModel* contract = qv::combin::contractOf(row);
        if (!contract)
            continue;
        contract->setSecurityCode(code);
        const QDate expiry = QDate::fromString(QString::fromStdString(item.expiredate()), QStringLiteral("yyyy-MM-dd"));
        // An unreadable date leaves the expiry the contract already has.
        if (expiry.isValid())
            contract->setExpireDate(expiry.toString(qv::combin::kExpiryFormat));
        contract->setStrikePrice(QString::fromStdString(item.strikeprice()));
        contract->setLastPrice(QString::fromStdString(item.optionprice()));
        contract->setBidPrice(QString::fromStdString(item.bidprice()));
        contract->setAskPrice(QString::fromStdString(item.askprice()));
        contract->setMidPrice(QString::fromStdString(item.midprice()));
        contract->setLotSize(QString::fromStdString(item.lotsize()));
        const QString type = QString::fromStdString(item.optiontype());
        contract->setOptionType(type);
        // Other type texts leave the call or put flag as it was.
        if (type == u"C" || type == u"P")
            contract->setIsCall(type == u"C");
        // Percent text again, 0.256 becoming "25.60"; cellText adds the sign. An empty iv is what
        // marks a leg as still without data.
        row->optionsModel->iv =
            QString::asprintf("%.2f", qv::textDoubleValue(QString::fromStdString(item.iv())) * 100.0);
        fillMissingPremium(row);
    }
    // Runs after the loop because the greeks need the expiry, strike, type and volatility just
    // written.
    handleOptionsDaysAndGreeks();
    // A reload during an edit would disturb the field being typed in, so it is left to a later
    // one.
    if (!m_isOperating)
        reloadView();
    const QVOptionsProfitParam* p = param();
    // Without an underlying price the position cannot be valued, so the chart and figures keep
    // what they show.
    if (p && !p->parentPrice.isEmpty()) {
        generateSelectOptions();
        if (m_isDataReady) {
            sendDataToDrawProfitChart();
            caculateParamsData();
        }
    }
}

void QVOptionCombinCaculateModel::fillMissingPremium(const QVOptsProfitStockModelPtr& row)
{
    // A leg picked before its contract had a quote has no premium, and a position analysed
    // without one is priced at 0: it takes its source's price from the answer. A premium the leg
    // has, or one the user locked, stays.
    if (!row || !row->optionsModel || row->isLock() || !row->optionsModel->selectPrice.isEmpty())
        return;
    // Sets the source the row already has; the call matters for its effect, which is to take that
    // source's price anew now that the contract has quotes.
    row->setSelPriceType(row->selPriceType());
}

// ---- Dates and greeks

void QVOptionCombinCaculateModel::updateTodayDate()
{
    // A set provider replaces the server clock as the source of the date.
    m_todayDate = m_todayProvider ? m_todayProvider() : qv::combin::serverToday();
}

void QVOptionCombinCaculateModel::handleOptionsDaysAndGreeks()
{
    updateTodayDate();
    for (const QVOptsProfitStockModelPtr& row : std::as_const(m_legs)) {
        if (!row || !row->optionsModel)
            continue;
        const QDate expiry = qv::combin::expiryOf(row);
        // Calendar days, so a daylight-saving change between the two midnights adds no day.
        const qint64 days = expiry.isValid() && m_todayDate.isValid() ? m_todayDate.daysTo(expiry) : 0;
        // A past or unknown expiry counts as 0 days, never as a negative number.
        row->optionsModel->effectiveDays = std::max<qint64>(days, 0);
        // A leg that expires today or earlier is not recalculated and keeps the greek texts it
        // last had.
        if (days > 0)
            handleCaculateGreekWithModel(row, true);
    }
}

void QVOptionCombinCaculateModel::handleCaculateGreekWithModel(const QVOptsProfitStockModelPtr& row, bool isOptions)
{
    if (!row || !row->optionsModel)
        return;
    static const QVOptionsProfitParam kNoParam;
    const QVOptionsProfitParam* p = param();
    // Default parameters stand in when there is no data source, so the calculation runs in that
    // case too.
    const QVOptionsProfitParam& used = p ? *p : kNoParam;
    const double price = qv::textDoubleValue(used.parentPrice);
    // The order must match the type numbers 0 to 3 passed to the calculation, since each result is
    // written by that index.
    QString* targets[] = {&row->delta, &row->gamma, &row->vega, &row->theta};
    for (quint64 type = 0; type < 4; ++type) {
        const double value =
            QVOptionsProfitTool::calculateSingleRiskAnalysisWithPrice(price, type, used, *row->optionsModel, isOptions);
        *targets[type] = QVOptionsProfitTool::figureText(value);
    }
}

// ---- The ticked position

void QVOptionCombinCaculateModel::generateSelectOptions()
{
    // Rebuilds both lists together so that they stay parallel. The underlying row is not part of
    // them; stockSelected decides on it separately. Must run after a tick or the set of legs
    // changes, as the chart and the results read these lists.
    m_selRows.clear();
    m_selModels.clear();
    m_isDataReady = true;
    for (const QVOptsProfitStockModelPtr& row : std::as_const(m_legs)) {
        if (!row || !row->hasSelected)
            continue;
        m_selRows.append(row);
        m_selModels.append(row->optionsModel);
        // One ticked leg without a volatility makes the whole position not ready; unticked legs do
        // not matter.
        if (!row->optionsModel || row->optionsModel->iv.isEmpty())
            m_isDataReady = false;
    }
}

void QVOptionCombinCaculateModel::sendDataToDrawProfitChart()
{
    QList<QVOptsProfitStockModelPtr> sorted;
    if (!m_selRows.isEmpty()) {
        // Sorts a copy, so m_selRows keeps the table's order for the results view.
        QList<QVOptsProfitStockModelPtr> rows = m_selRows;
        // Earliest expiry first; a leg whose expiry does not read goes last.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            const QDate da = qv::combin::expiryOf(a), db = qv::combin::expiryOf(b);
            // Two unreadable expiries compare as equal, and the stable sort leaves them in table
            // order.
            if (da.isValid() != db.isValid())
                return da.isValid();
            return da < db;
        });
        // The chart gets new row objects, so its list does not consist of the rows the table
        // edits.
        for (const QVOptsProfitStockModelPtr& row : std::as_const(rows))
            sorted.append(std::make_shared<QVOptsProfitStockModel>(*row));
    }
    if (m_caculateProfitBlock)
        m_caculateProfitBlock(sorted, stockSelected() ? m_stock : nullptr);
}

void QVOptionCombinCaculateModel::caculateParamsData()
{
    if (!m_view.configResults)
        return;
    static const QVOptionsProfitParam kNoParam;
    const QVOptionsProfitParam* p = param();
    const bool isExpiry = m_dataSource ? m_dataSource->getChartIsSelectExpire() : false;
    // Unlike the chart, the results view gets the rows themselves, in table order.
    m_view.configResults(stockSelected() ? m_stock : nullptr, m_selRows, p ? *p : kNoParam, isExpiry);
}

// ---- Cell actions

void QVOptionCombinCaculateModel::toggleSelection(qint64 row)
{
    const QVOptsProfitStockModelPtr model = rowModel(row);
    if (!model)
        return;
    model->hasSelected = !model->hasSelected;
    // Must come before handleCellAction, which decides by the m_isDataReady this sets.
    generateSelectOptions();
    handleCellAction();
    reloadView();
}

// With the data complete, the answer is computed from what is already held. Otherwise a request
// goes out, and its reply draws the chart and fills the results.
void QVOptionCombinCaculateModel::handleCellAction()
{
    if (m_isDataReady) {
        sendDataToDrawProfitChart();
        caculateParamsData();
    } else {
        refreshData(false);
    }
}

void QVOptionCombinCaculateModel::countChanged(const QString& countText, qint64 row)
{
    const qint64 count = qv::textLongLongValue(countText);
    // Row 0 is the underlying and row n is leg n - 1. A row beyond the legs returns without
    // starting an edit burst.
    if (row == 0) {
        if (m_stock)
            m_stock->holdCount = count;
    } else if (row >= 1 && row <= m_legs.size()) {
        const QVOptsProfitStockModelPtr& leg = m_legs.at(row - 1);
        if (leg && leg->optionsModel)
            leg->optionsModel->holdCount = count;
    } else {
        return;
    }
    handleTableViewCellOperation();
}

void QVOptionCombinCaculateModel::priceChanged()
{
    handleTableViewCellOperation();
}

void QVOptionCombinCaculateModel::handleTableViewCellOperation()
{
    // A burst of edits is answered once: 1.5 s after its first edit the state settles, and the
    // position is sent a second later.
    m_isOperating = true;
    DelayTimeModel& delay = operationDelayModel();
    const QDateTime now = delay.now();
    if (!delay.isDelaying())
        delay.setDate(now);
    // Measured from the first edit of the burst. An edit 0.4 s after it asks for the remaining 1.1
    // s, so steady typing does not push the end further away.
    const double elapsed = double(delay.date().msecsTo(now)) / 1000.0;
    if (elapsed < kBurstSeconds) {
        // The callback may run after this object is gone, so it holds a guarded pointer.
        QPointer<QVOptionCombinCaculateModel> self(this);
        delay.setBackBlock([self](const std::shared_ptr<void>&) {
            if (self)
                self->delayChangeOperationState();
        });
        delay.beginDelayAction(kBurstSeconds - elapsed);
    } else {
        // Reached when a burst has lasted its full time while the delay still counts as running:
        // it settles now, and a new burst is timed from this edit.
        delayChangeOperationState();
        delay.setDate(now);
    }
}

void QVOptionCombinCaculateModel::delayChangeOperationState()
{
    QPointer<QVOptionCombinCaculateModel> self(this);
    // The edit state ends here, before the position is sent. The selection needs no rebuild, since
    // its rows are the same objects the edit changed.
    auto settle = [self] {
        if (!self)
            return;
        self->m_isOperating = false;
        self->sendDataToDrawProfitChart();
        self->caculateParamsData();
    };
    if (m_afterDelay)
        m_afterDelay(kSettleMs, settle);
    else
        QTimer::singleShot(kSettleMs, this, settle);
}

void QVOptionCombinCaculateModel::tradeDireChange(bool isBuy)
{
    if (!m_stock || !m_stockCacModel)
        return;
    m_stock->isBuy = isBuy;
    // In this code priceType 2 goes with a buy and 1 with a sell.
    m_stock->priceType = isBuy ? 2 : 1;
    // A locked price belonged to the old side, so the lock is released with the change.
    m_stockCacModel->setIsLock(false);
    handleCaculateGreekWithModel(m_stockCacModel, false);
    handleCellAction();
    reloadData();
}

void QVOptionCombinCaculateModel::deleteRow(qint64 row)
{
    // Row 0, the underlying, cannot be deleted.
    if (row < 1 || row > m_legs.size())
        return;
    deleteOptionFromDataSource(m_legs.at(row - 1));
}

void QVOptionCombinCaculateModel::deleteOptionFromDataSource(const QVOptsProfitStockModelPtr& row)
{
    if (!row)
        return;
    row->setIsLock(false);
    // 0 is neither side, so switchOptionDirectionWithModel would leave such a leg's side alone.
    // The lock and the type are reset even when the map does not know the row.
    if (row->optionsModel)
        row->optionsModel->priceType = 0;
    const QString code = qv::combin::codeOf(row);
    const QVOptsProfitStockModelPtr found = m_optionsMap.value(code);
    if (!found)
        return;
    m_legs.removeAll(found);
    // Follows the removal from m_legs, so the deleted leg drops out of the selection that the
    // chart and the check below use.
    generateSelectOptions();
    m_optionsMap.remove(code);
    reloadData();
    // Ticked legs that remain are requested afresh; with none left, the chart is updated directly
    // and the figures are cleaned.
    if (!m_selRows.isEmpty()) {
        refreshData(false);
        optionStateChanged();
    } else {
        sendDataToDrawProfitChart();
        if (m_view.cleanResults)
            m_view.cleanResults();
        optionStateChanged();
    }
}

void QVOptionCombinCaculateModel::clearAll()
{
    if (m_stockCacModel)
        m_stockCacModel->hasSelected = false;
    // The loop removes from m_legs, so it walks a copy.
    const QList<QVOptsProfitStockModelPtr> legs = m_legs;
    for (const QVOptsProfitStockModelPtr& row : legs) {
        if (!row)
            continue;
        if (row->optionsModel)
            row->optionsModel->priceType = 0;
        m_legs.removeAll(row);
        m_optionsMap.remove(qv::combin::codeOf(row));
        row->setIsLock(false);
    }
    m_selRows.clear();
    m_selModels.clear();
    m_isDataReady = true;
    reloadData();
    if (m_caculateProfitBlock)
        m_caculateProfitBlock({}, nullptr);
    // Nothing is left to show figures for.
    if (m_view.cleanResults)
        m_view.cleanResults();
    optionStateChanged();
}

// Swaps types 1 and 2: a sold leg of type 1 becomes type 2, bought, with price source 0, and the
// reverse gives source 3. Other types keep their side, but the lock is released in either case.
void QVOptionCombinCaculateModel::switchOptionDirectionWithModel(QVOptsProfitStockModel& row)
{
    row.setIsLock(false);
    if (!row.optionsModel)
        return;
    QVOptionsModel& leg = *row.optionsModel;
    if (leg.priceType == 1) {
        leg.priceType = 2;
        leg.isBuy = true;
        row.setSelPriceType(0);
    } else if (leg.priceType == 2) {
        leg.priceType = 1;
        leg.isBuy = false;
        row.setSelPriceType(3);
    }
}

void QVOptionCombinCaculateModel::switchOptionsDirection()
{
    if (m_stockItem && m_stockCacModel) {
        switchOptionDirectionWithModel(*m_stockCacModel);
        // The switch gives the share row the legs' price sources; the share is valued at its last
        // price, so that is set afterwards.
        if (m_stock && m_stock->stockModel)
            m_stock->selectPrice = m_stock->stockModel->lastPrice();
        handleCaculateGreekWithModel(m_stockCacModel, false);
    }
    for (const QVOptsProfitStockModelPtr& row : std::as_const(m_legs))
        if (row)
            switchOptionDirectionWithModel(*row);
    // The legs' greeks and the figures follow the new sides at once.
    handleOptionsDaysAndGreeks();
    reloadData();
    optionStateChanged();
    sendDataToDrawProfitChart();
    caculateParamsData();
}

void QVOptionCombinCaculateModel::optionStateChanged()
{
    // The hint shows as soon as the list is full, not when a further leg is refused.
    handleMoreThanTipsWithNeedShow(m_legs.size() >= kMaxLegs);
    if (m_optionstateChangeBlock)
        m_optionstateChangeBlock();
}

void QVOptionCombinCaculateModel::handleMoreThanTipsWithNeedShow(bool show)
{
    m_tipsShown = show;
    if (m_view.showTips)
        m_view.showTips(show);
}

// The results are refreshed in any case, the greeks only when the ticked legs have their data.
// Legs without days left are passed over, as in handleOptionsDaysAndGreeks. It ends with the edit
// state cleared, so the next request can go out.
void QVOptionCombinCaculateModel::profitChartConditionChangedEvent()
{
    caculateParamsData();
    if (m_isDataReady) {
        handleCaculateGreekWithModel(m_stockCacModel, false);
        for (const QVOptsProfitStockModelPtr& row : std::as_const(m_legs))
            if (row && row->optionsModel && row->optionsModel->effectiveDays > 0)
                handleCaculateGreekWithModel(row, true);
    }
    m_isOperating = false;
}

// Unlike reloadView, this also ends the edit state, so it suits changes to the position itself; a
// reply uses reloadView and leaves an edit running.
void QVOptionCombinCaculateModel::reloadData()
{
    reloadView();
    m_isOperating = false;
}

void QVOptionCombinCaculateModel::reloadView()
{
    if (m_view.reloadTable)
        m_view.reloadTable();
}

// ---- Fold state

bool QVOptionCombinCaculateModel::storedExpandState()
{
    // With nothing stored the section counts as expanded.
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kExpandStatusKey);
    return stored.isValid() ? stored.toBool() : true;
}

bool QVOptionCombinCaculateModel::setupExpandState()
{
    // Writes the default once, so later reads find a stored value. The callback then gets the
    // state, which sets the host's layout on start.
    if (!QVPreferenceManager::getPreferenceValueByKey(kExpandStatusKey).isValid())
        QVPreferenceManager::setPreferenceValue(true, kExpandStatusKey);
    const bool expanded = storedExpandState();
    if (m_expandBtnClickBlock)
        m_expandBtnClickBlock(expanded);
    return expanded;
}

bool QVOptionCombinCaculateModel::toggleExpand()
{
    const bool expanded = !storedExpandState();
    QVPreferenceManager::setPreferenceValue(expanded, kExpandStatusKey);
    if (m_expandBtnClickBlock)
        m_expandBtnClickBlock(expanded);
    return expanded;
}

// ---- Rows

qint64 QVOptionCombinCaculateModel::rowCount() const
{
    // The underlying row is counted even before an underlying is set; rowModel then gives null for
    // it and cellText an empty text.
    return 1 + m_legs.size();
}

QVOptsProfitStockModelPtr QVOptionCombinCaculateModel::rowModel(qint64 row) const
{
    if (row == 0)
        return m_stockCacModel;
    if (row >= 1 && row <= m_legs.size())
        return m_legs.at(row - 1);
    return nullptr;
}

QString QVOptionCombinCaculateModel::cellText(qint64 row, const QString& id) const
{
    const QVOptsProfitStockModelPtr model = rowModel(row);
    const QVStockModel* contract = qv::combin::contractOf(model);
    // A contract is found only through optionsModel, so the cells below can use that pointer
    // without a check of their own.
    if (!model || !contract)
        return {};
    // Each row shows the underlying's code; the contract's own code is not used here.
    if (id == u"securityCode")
        return m_stockItem ? m_stockItem->securityCode() : QString();
    if (id == u"strikePrice")
        return contract->strikePrice();
    if (id == u"expireDate")
        return contract->expireDate();
    if (id == u"buyType")
        return row == 0 ? QString::fromUtf8(QT_TRID_NOOP("股票")) : (contract->isCall() ? QString::fromUtf8(QT_TRID_NOOP("看涨")) : QString::fromUtf8(QT_TRID_NOOP("看跌")));
    if (id == u"direction")
        return model->optionsModel->isBuy ? QString::fromUtf8(QT_TRID_NOOP("买入")) : QString::fromUtf8(QT_TRID_NOOP("卖出"));
    if (id == u"count")
        return QString::number(model->optionsModel->holdCount);
    // A share has no implied volatility: the underlying row's iv is the volatility index that
    // spreads its probabilities, not a figure of the share.
    if (id == u"IV")
        return row == 0 || model->optionsModel->iv.isEmpty() ? QStringLiteral("--") : model->optionsModel->iv + u'%';
    if (id == u"delta")
        return qv::combin::orDashes(model->delta);
    if (id == u"gamma")
        return qv::combin::orDashes(model->gamma);
    if (id == u"vega")
        return qv::combin::orDashes(model->vega);
    if (id == u"theta")
        return qv::combin::orDashes(model->theta);
    if (id == u"lotSize")
        return qv::combin::orDashes(contract->lotSize());
    // Identifiers without a text of their own, such as "lastPrice" and "delete", end here.
    return {};
}
