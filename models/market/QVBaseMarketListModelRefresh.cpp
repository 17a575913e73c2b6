// The refresh cycle of a market list: the 3-second tick with the full list every 12 s, pushes of
// the visible rows, the local re-sort after quote answers and the pause while scrolling.
#include "models/market/QVBaseMarketListModel.h"

#include "models/chart/KLineCommon.h"
#include "core/common/TextNumber.h"
#include "data/push/QVMarketPushCommonTool.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "data/session/UserModel.h"
#include "data/sort/QVSortMethod.h"
#include "proto/push.pb.h"

#include <algorithm>

// A board keeps two decimals whatever the push carried.
void QVBaseMarketListModel::reformatPushedPrices(QVStockModel& m)
{
    using F = QVStockModel::TextField;
    const auto services = qv::SecurityServices::current();
    for (F field : {F::lastPrice, F::highPrice, F::lowPrice, F::openPrice}) {
        if (!m.hasText(field))
            continue;
        QString& text = m.textField(field);
        bool number = false;
        const double value = text.toDouble(&number);
        if (number)
            text = services->formatPrice(value, m.marketType(), m.stockType(), m.securityCode(), nullptr);
    }
}

void QVBaseMarketListModel::threeSecondEvent()
{
    if (m_isScrollViewing)
        return;
    if (m_dataArrM.isEmpty()) {
        requestStockFundationInfoList();
    } else {
        // Whole seconds since the last full list; never applied counts as long ago.
        const qint64 seconds =
            m_lastReqOrderedDate.isValid() ? m_lastReqOrderedDate.msecsTo(now()) / 1000 : qint64(kFullListSeconds);
        if (seconds >= kFullListSeconds) {
            if (judgeCurrentViewIsHKView() && !UserModel::currentUser().canReadLv2())
                refreshVisibleDataSuported();
            else
                requestStockFundationInfoList();
        } else {
            refreshVisibleDataSuported();
        }
    }
    if (MarketSendDataDelegate* page = delegate())
        page->threeSecondsRefresh();
}

void QVBaseMarketListModel::subscribePush()
{
    QList<QVMarketSubcribePushManager::Item> stocks;
    for (const Row& row : getCurrentScreenVisibleDataArr()) {
        if (!row)
            continue;
        const auto stock = row->stockModel();
        if (KLineCommon::supportHQPush(*stock))
            stocks.append(stock);
    }
    m_subcribeManager->subscribeStocksList(stocks);
}

void QVBaseMarketListModel::cancelSubscribePush()
{
    m_subcribeManager->cancelCurrentSubscribe();
}

void QVBaseMarketListModel::subcribePushCallbackWithNotify(const StatisticsNotify& push)
{
    const Row row = m_dataCache.value(QString::fromStdString(push.stockcode()));
    if (!row)
        return;
    const auto stock = row->stockModel();
    if (!KLineCommon::supportHQPush(*stock))
        return;
    QVMarketPushCommonTool::parsePushStockInfo(&push, stock.get());
    reformatPushedPrices(*stock);
    QVMarketTool::adjustModelDataWithModelPushShortData(*stock, QVariant());
    redrawRow(row);
}

void QVBaseMarketListModel::subOneLvPushCallBack(const OrderBookNotify& push)
{
    if (qv::textLongLongValue(QString::fromStdString(push.pricelevel())) != 1)
        return;
    const Row row = m_dataCache.value(QString::fromStdString(push.stockcode()));
    if (!row)
        return;
    const auto stock = row->stockModel();
    if (!KLineCommon::supportHQPush(*stock))
        return;
    const bool bid = push.side() == "0";
    QString quantity = QString::fromStdString(push.quantity());
    if (stock->marketType() == 1 && !quantity.isEmpty())
        quantity = QString::number(qv::textLongLongValue(quantity));
    const QString price = QString::fromStdString(push.price());
    if (!price.isEmpty())
        bid ? stock->setBidPrice(price) : stock->setAskPrice(price);
    if (!quantity.isEmpty())
        bid ? stock->setBidVol(quantity) : stock->setAskVol(quantity);
    redrawRow(row);
}

void QVBaseMarketListModel::sortVisibleData()
{
    if (m_isScrollViewing)
        return;
    // A list left in its server's order (a futures contract list keeps its months' order) is not
    // sorted, but the figures just taken are drawn all the same.
    if (m_sortKey.isEmpty() || m_sortAsc.isEmpty() || (judgeCurrentViewIsFuturesView() && m_isSecondList)) {
        redrawVisible();
        return;
    }
    const RowRange range = currentScreenVisibleRowRange();
    if (range.isNone() || range.length <= 0 || range.end() > m_dataArrM.size() || m_dataArrM.isEmpty())
        return;
    QList<Row> rows = m_dataArrM.mid(range.location, range.length);
    // A board's own row stays at the top of its constituents.
    const bool keepBoard = (judgeCurrentViewIsIndustryOrConceptView() || judgeCurrentViewIsIndexView()) && m_secondItem &&
                           m_isSecondList && range.location == 0 && rows.removeOne(m_secondItem);
    const bool ascending = m_sortAsc == QLatin1String("ASC");
    // A security that has not traded today has no open, high or low ("--"): its row goes after
    // those that have one in either order, as the server sorts them.
    const bool dayRange = m_sortKey == QLatin1String("openPrice") || m_sortKey == QLatin1String("highPrice") ||
                          m_sortKey == QLatin1String("lowPrice");
    const auto noValue = [&](const Row& r) {
        const QString text = r->stockModel()->textForKey(m_sortKey);
        return text.isEmpty() || text == QLatin1String("--");
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        if (dayRange) {
            const bool noA = noValue(a), noB = noValue(b);
            if (noA || noB)
                return !noA && noB;
        }
        return QVSortMethod::sortKeyCurrentAscend(m_sortKey, ascending, *a, *b) < 0;
    });
    if (keepBoard)
        rows.prepend(m_secondItem);
    for (qint64 i = 0; i < rows.size() && range.location + i < m_dataArrM.size(); ++i)
        m_dataArrM[range.location + i] = rows.at(i);
    redrawVisible();
}

void QVBaseMarketListModel::gridTableScrollViewBeginScroll()
{
    m_isScrollViewing = true;
    cancelSubscribePush();
}

void QVBaseMarketListModel::gridTableScrollViewScrollDidEnd()
{
    m_isScrollViewing = false;
    manualRefreshVisibleListDetailData();
    subscribePush();
}
