#pragma once

#include "data/security/QVStockItem.h"
#include "proto/watchlist_alert.pb.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The member's alert records as the alert screens share them: the window's list holds the
// records, its pages hold the same records (a switch on one page is seen by the other), and the
// pages' own lists are copies of the window's list, never the list itself.
using QVStockRemindPtr = std::shared_ptr<StockRemindVo>;
using QVStockRemindList = QList<QVStockRemindPtr>;

namespace qv {

// Switched-on records first, then the switched-off ones, each part in its order.
void sortWarningsSwitchedOnFirst(QVStockRemindList& list);
// A deep copy of one record (the editor's working copy, a request's snapshot).
QVStockRemindPtr copyOfRemind(const StockRemindVo& record);

} // namespace qv

// One security's alerts on the all-alerts page.
struct QVMyWarningModel {
    std::optional<QVStockItem> stockItem;
    QVStockRemindList remindArray;
    int isExpand = 0; // 0 folded, 1 unfolded
};

// The all-alerts page without its widgets: the window's alert list grouped by security into the
// four market tabs, their titles, row heights, folding and the local deletes and switches that
// the page makes before the window sends the requests. Main thread.
class QVStockMyWarningList {
public:
    enum Tab { HK = 0, US = 1, HS = 2, Futures = 3 };
    static constexpr int kTabCount = 4;
    static constexpr int kSecurityLineHeight = 41;
    static constexpr int kAlertRowHeight = 26;
    static constexpr int kFoldFrom = 4; // a group of this many alerts or more can fold

    // The tab a security belongs to: futures whatever the market, else by market; securities of
    // the other markets are shown with the futures.
    static Tab tabOfStock(const QVStockItem& stock);
    // Takes the next security's group out of a list (nothing from an empty list).
    static std::optional<QVMyWarningModel> findArrStock(QVStockRemindList& list);

    // Rebuilds the four tabs from the window's list (which stays as it is).
    void reloadWarningListDatas(const QVStockRemindList& windowList);

    QList<QVMyWarningModel>& datasArrAtIdx(int tab);
    const QList<QVMyWarningModel>& datasArrAtIdx(int tab) const;
    // "港股市场(3)": the tab's title and its number of securities.
    QString tabTitle(int tab) const;
    static QString tabBaseTitle(int tab);

    // 41 for the security line and 26 per alert; a folded group of 4 or more shows 3. 0 outside.
    int rowHeight(int tab, int row) const;
    bool foldButtonVisible(int tab, int row) const;
    // Folds or unfolds a group; false outside the list.
    bool toggleFold(int tab, int row);

    // Removes a security's group; its alerts in group order (none outside the list).
    std::optional<QVStockRemindList> deleteStockAll(int tab, int row);
    // Removes one alert of a group (nothing when its position lies outside the group) and the
    // group once it is empty; false when the row lies outside the list.
    bool deleteWarning(int tab, int row, int item);
    // After a switch: the group's switched-off alerts go behind the others.
    void sortWarningListWithRow(int tab, int row);

private:
    QList<QVMyWarningModel> m_tabs[kTabCount];
};
