#pragma once

#include "models/market/QVBaseMarketListModel.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "watchlist/model/QVWatchlistQuotes.h"

#include <QString>

#include <functional>

// The data side of the market module's watchlist table: a market list whose rows are the shown
// watchlist group (the group's shared stock models), whose quotes come from request 66 (every
// stock of the watchlist in batches of 200 every 12 s, the visible rows on the ticks between),
// which sorts locally (or lets the group sort under smart sort) and keeps the selection on the
// same rows. Pushes of the visible rows come through the market list's push manager. Main thread.
class QVSubOptionalStockModel : public QVBaseMarketListModel {
    Q_OBJECT
public:
    static constexpr int kBatchSize = 200;
    static constexpr double kBatchSpacingSeconds = 0.1;
    static inline const QString kRefSeparate = QStringLiteral("refSeparate");
    static inline const QString kRefSeparateLaste = QStringLiteral("refSeparateLaste");
    static inline const QString kRefVisible = QStringLiteral("refVisible");

    explicit QVSubOptionalStockModel(QObject* parent = nullptr);
    ~QVSubOptionalStockModel() override;

    void setScheduler(qv::watchlistquotes::Scheduler scheduler) { m_scheduler = std::move(scheduler); }
    // Where a usage event goes (the analytics helper unless set).
    void setDataCollector(std::function<void(const QString& key)> collector) { m_collect = std::move(collector); }

    bool hadSeparateRefreshed() const { return m_hadSeparateRefreshed; }
    std::function<void(const QString& groupId)> showAddOptionalWindowBlock;
    std::function<void()> dismissAddOptionalWindowBlock;
    // Set by the table: chooses its bottom banner again (after a quote permission change).
    std::function<void()> updateBottomSwitchView;

    // ---- Life cycle
    void viewDidLoad();
    void viewWillAppear();
    // After the base list's appearance: reloads the group and subscribes the visible rows again.
    void viewDidAppearTable();
    void viewWillDisappear();

    // ---- Rows and quotes
    void getGroupStockList();
    void separateRefreshAllStock(bool all);
    void refreshDataWithArray(const QVOptionalGroupOperateModel::Stocks& stocks, bool isLastSeparate);
    void reqestRefreshStocks(const QVOptionalGroupOperateModel::Stocks& stocks, const QString& reqId);
    void refreshVisibleStockDetail(bool all);
    void pbDetailListCallBack(const PBResponse& response);
    void handleRefVisible();

    // ---- Sorting
    void resortDataSource();
    void recoverSortByDefault();
    // The grid's sort changed: its first descriptor's key and ascending flag (which maps to "DESC").
    void sortDescriptorsDidChange(const QString& key, bool ascendingFlag);
    // The usage event of a period-change column; empty for other columns.
    static QString sortEventKeyForColumn(const QString& identifier);
    void _sortListDataCollectForKey(const QString& identifier);

    // ---- Notifications
    void optionalUpdateNoti();
    void smartSortStateChanged() { getGroupStockList(); }

    // ---- Overrides of the market list
    void threeSecondEvent() override;
    void refreshVisibleDataSuported() override { refreshVisibleStockDetail(false); }
    void manualRefreshVisibleListDetailData() override { refreshVisibleStockDetail(true); }
    void subcribePushCallbackWithNotify(const StatisticsNotify& push) override;
    void subOneLvPushCallBack(const OrderBookNotify& push) override;
    void hqPermissionSwitch(int mask) override;
    void hqInitSuccess() override;
    // The visible rows take pushes only while the table is on screen: the page reloads its group
    // while it waits behind another tab (made at login, a group chosen, the watchlist read again),
    // and those reloads must not leave it holding pushes.
    void subscribePush() override;
    bool isInSight() const { return m_inSight; }
    void didReceiveWarmingNotyEvent(const QVNotification&) override { refreshStockWarningSign(); }

private:
    void setupObserver();
    void removeObserver();
    void applyRecordedSelection();
    // A remark saved or deleted (the security's code), or all remarks read again (no code): the
    // rows' stocks take the remarks of the cache and the visible rows are drawn again.
    void _stockRemarkNameNotify(const QString& code);
    Row rowForPush(const std::string& code) const;

    qv::watchlistquotes::Scheduler m_scheduler;
    std::function<void(const QString&)> m_collect;
    bool m_hadSeparateRefreshed = false;
    bool m_inSight = false;
    QList<quint64> m_observers;
};
