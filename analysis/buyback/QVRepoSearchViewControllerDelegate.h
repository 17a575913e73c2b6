#pragma once

#include "data/security/QVStockItem.h"

#include <QDate>
#include <QString>

#include <optional>

// What the buyback search list tells the page that hosts it: the scope and range to show in the
// history pane, the security for the chart panel, the buyback day to mark in the history chart
// and the empty-state text over the list. The page implements all of them.
class QVRepoSearchViewControllerDelegate {
public:
    virtual ~QVRepoSearchViewControllerDelegate() = default;
    // selectType 0 market-wide, 1 one company.
    virtual void updateHistoryDataWithSelectType(int selectType, const std::optional<QVStockItem>& stockItem,
                                                 const QDate& startDate, const QDate& endDate) = 0;
    // Nothing: the row's security is not in the security master.
    virtual void selectRightViewWithStockItem(const std::optional<QVStockItem>& stockItem) = 0;
    virtual void selectHistoryChartCircleWithDate(const QDate& date) = 0;
    virtual void showEmptyViewWithTipTitle(const QString& title) = 0;
    virtual void hiddenEmptyView() = 0;
};
