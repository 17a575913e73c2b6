#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class MemberOptStockGroup;
class QVStockModel;

// One watchlist group: its server id, name, order number, system flag and index, and its
// securities twice: in the stored order (the server's, changed by reorders) and in the shown
// order (the stored order, or market blocks whose order follows the time of day while smart sort
// is on). The watchlist manager keeps one object per group id for a session and refills it in
// place from each server answer, so screens that hold a group see the new stocks.
class QVOptionalGroupOperateModel {
public:
    using StockPtr = std::shared_ptr<QVStockModel>;
    using Stocks = QList<StockPtr>;

    // System group indexes.
    static inline const QString kAllIndex = QStringLiteral("0");
    static inline const QString kHkIndex = QStringLiteral("1");
    static inline const QString kUsIndex = QStringLiteral("2");
    static inline const QString kAShareIndex = QStringLiteral("3");
    static inline const QString kPositionsIndex = QStringLiteral("4");

    QString name;
    QString groupId;
    QString orderNum;
    QString isSystem;
    QString systemGroupIndex;
    bool isSelected = false;

    Stocks stockArr;                 // stored order
    QHash<QString, StockPtr> stockMap; // by code (the later of two equal codes)
    Stocks showStockMrr;             // shown order
    Stocks hkStockMrr, hsStockMrr, usStockMrr, otherStockMrr; // smart-sort blocks

    // A new group from a server record.
    static std::shared_ptr<QVOptionalGroupOperateModel> groupWithData(const MemberOptStockGroup& record);
    // Refills the stock lists from a server record (id, name, order, flags stay).
    void updateGroupWithData(const MemberOptStockGroup& record);
    // The name a server record shows in the interface language.
    static QString nameForLanguage(const MemberOptStockGroup& record);

    StockPtr getStockitemWithSecuretyCode(const QString& code) const;
    bool containStockWithCode(const QString& code) const;
    bool isSystemGroup() const { return isSystem == u"1"; }
    // Whether a member is shown: A-share members only with the A-share right (always in the
    // positions group).
    bool isShown(const QVStockModel& stock) const;
    void reloadShowStocks();
    void resetStockMap();
    // Sorts the market blocks by a column ("ASC" ascending, anything else descending) and
    // rebuilds the shown order from them; the stored order stays.
    void sortWithKey(const QString& key, const QString& sortAsc);

    // Whether smart sort is on and whether it is Hong Kong daytime (08:00 to 18:30 on the server
    // clock); the watchlist's display settings answer both (tests may replace them).
    static bool needSmartSort();
    static bool isHKMarketTradeTime();

private:
    void fillStocks(const MemberOptStockGroup& record, bool fresh);
    void loadSmartSortMrr();
};
