/*
 * Groups a flat list of alert records by security, sorts the groups into market tabs and answers
 * the page's questions about rows: title, height, folding. reloadWarningListDatas drives the
 * grouping by calling findArrStock until its working copy is used up, and tabOfStock picks the tab
 * of each group. The row methods go through datasArrAtIdx and check the row before touching it.
 * Groups hold shared pointers, so editing a record through a tab also changes it for other
 * holders, while removing or sorting here touches just the tab's own list.
 */
#include "analysis/model/alerts/QVStockWarningList.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"

#include <algorithm>

namespace qv {

// Stable, so statuses 0, 1, 0, 2 come out as 1, 2, 0, 0. A null entry counts as switched on;
// testing it first keeps the status call off a null pointer.
void sortWarningsSwitchedOnFirst(QVStockRemindList& list)
{
    std::stable_partition(list.begin(), list.end(), [](const QVStockRemindPtr& r) { return !r || r->status() != 0; });
}

QVStockRemindPtr copyOfRemind(const StockRemindVo& record)
{
    return std::make_shared<StockRemindVo>(record);
}

} // namespace qv

// Futures are tested first because their market number could also match a case below. Market and
// tab numbers differ: market 1 is tab 2 (HS) and market 2 is tab 1 (US), so never cast one to the
// other.
QVStockMyWarningList::Tab QVStockMyWarningList::tabOfStock(const QVStockItem& stock)
{
    if (CommonTools::isFuturesType(int(stock.stockType())))
        return Futures;
    switch (stock.marketType()) {
    case 0: return HK;
    case 1: return HS;
    case 2: return US;
    default: return Futures;
    }
}

std::optional<QVMyWarningModel> QVStockMyWarningList::findArrStock(QVStockRemindList& list)
{
    // Leading nulls go first so that the first record can be dereferenced; later nulls are dropped
    // by the loop below.
    while (!list.isEmpty() && !list.first())
        list.removeFirst();
    if (list.isEmpty())
        return std::nullopt;
    const StockRemindVo& first = *list.first();
    QVMyWarningModel group;
    group.stockItem = QVStockItem::itemWithCode(QString::fromStdString(first.stockcode()),
                                                QString::fromStdString(first.stockname()),
                                                QString::fromStdString(first.datatype()));
    const std::string code = first.stockcode();
    QVStockRemindList rest;
    // Codes A, B, A give a group of both A records and leave B. At least one record leaves per
    // call, which is what ends the caller's loop.
    for (const QVStockRemindPtr& r : std::as_const(list)) {
        if (r && r->stockcode() == code)
            group.remindArray << r;
        else if (r)
            rest << r;
    }
    list = rest;
    return group;
}

void QVStockMyWarningList::reloadWarningListDatas(const QVStockRemindList& windowList)
{
    QVStockRemindList copy = windowList;
    QList<QVMyWarningModel> tabs[kTabCount];
    // Groups are new objects here, so a reload folds every group again.
    while (std::optional<QVMyWarningModel> group = findArrStock(copy))
        tabs[tabOfStock(*group->stockItem)] << *group;
    for (int i = 0; i < kTabCount; ++i)
        m_tabs[i] = tabs[i];
}

QList<QVMyWarningModel>& QVStockMyWarningList::datasArrAtIdx(int tab)
{
    // An index outside the first three tabs, negative ones included, lands on Futures, so the
    // array is never overrun.
    return m_tabs[tab >= 0 && tab < Futures ? tab : Futures];
}

const QList<QVMyWarningModel>& QVStockMyWarningList::datasArrAtIdx(int tab) const
{
    return m_tabs[tab >= 0 && tab < Futures ? tab : Futures];
}

QString QVStockMyWarningList::tabBaseTitle(int tab)
{
    switch (tab) {
    case HK: return QVLocalizedString("港股市场");
    case US: return QVLocalizedString("美股市场");
    case HS: return QVLocalizedString("沪深市场");
    default: return QVLocalizedString("期货");
    }
}

QString QVStockMyWarningList::tabTitle(int tab) const
{
    return tabBaseTitle(tab) + QStringLiteral("(%1)").arg(datasArrAtIdx(tab).size());
}

int QVStockMyWarningList::rowHeight(int tab, int row) const
{
    const QList<QVMyWarningModel>& list = datasArrAtIdx(tab);
    if (row < 0 || row >= list.size())
        return 0;
    // Five alerts take 41 + 26 * 3 = 119 folded and 41 + 26 * 5 = 171 unfolded.
    qsizetype n = list[row].remindArray.size();
    if (n >= kFoldFrom && list[row].isExpand == 0)
        n = 3;
    return kSecurityLineHeight + kAlertRowHeight * int(n);
}

bool QVStockMyWarningList::foldButtonVisible(int tab, int row) const
{
    const QList<QVMyWarningModel>& list = datasArrAtIdx(tab);
    return row >= 0 && row < list.size() && list[row].remindArray.size() >= kFoldFrom;
}

bool QVStockMyWarningList::toggleFold(int tab, int row)
{
    QList<QVMyWarningModel>& list = datasArrAtIdx(tab);
    if (row < 0 || row >= list.size())
        return false;
    list[row].isExpand = list[row].isExpand == 0 ? 1 : 0;
    return true;
}

std::optional<QVStockRemindList> QVStockMyWarningList::deleteStockAll(int tab, int row)
{
    QList<QVMyWarningModel>& list = datasArrAtIdx(tab);
    if (row < 0 || row >= list.size())
        return std::nullopt;
    QVStockRemindList removed = list[row].remindArray;
    list.removeAt(row);
    return removed;
}

bool QVStockMyWarningList::deleteWarning(int tab, int row, int item)
{
    QList<QVMyWarningModel>& list = datasArrAtIdx(tab);
    if (row < 0 || row >= list.size())
        return false;
    QVStockRemindList& alerts = list[row].remindArray;
    if (item >= 0 && item < alerts.size())
        alerts.removeAt(item);
    // Removing the group ends the life of what the alerts reference names, so it must not be used
    // after this.
    if (alerts.isEmpty())
        list.removeAt(row);
    return true;
}

void QVStockMyWarningList::sortWarningListWithRow(int tab, int row)
{
    QList<QVMyWarningModel>& list = datasArrAtIdx(tab);
    if (row >= 0 && row < list.size())
        qv::sortWarningsSwitchedOnFirst(list[row].remindArray);
}
