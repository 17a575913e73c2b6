#pragma once

#include "data/push/DelayTimeModel.h"
#include "models/market/QVBaseMarketListModel.h"
#include "models/market/QVMarketListBlinkModel.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "watchlist/model/QVWatchlistQuotes.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class PBResponse;
class QVStockModel;
class StatisticsNotify;
struct QVNotification;

// The data side of the compact watchlist list (the list the stock page, the trade page and panel
// cards embed): the rows of one watchlist group over the group's shared stock models, their quotes
// by request 66 (the whole group in chunks of 200 every 12 s, the visible rows in between), the
// visible rows' pushes with a per-row throttle, and the drop-and-renew of subscriptions around
// scrolling, resizing and reloads. The view binds its table through QVMarketListGrid. Everything
// that writes a stock model runs on the main thread.
class QVFasterOptionalStockListModel : public QObject {
    Q_OBJECT
public:
    using Row = QVMarketListBlinkModel::Ptr;
    using GroupPtr = std::shared_ptr<QVOptionalGroupOperateModel>;
    using StockPtr = std::shared_ptr<QVStockModel>;
    using Stocks = QVOptionalGroupOperateModel::Stocks;
    using Clock = DelayTimeModel::Clock;
    // Subscribes (true) or cancels (false) a topic of the quote-push connection for [code, dataType]
    // pairs (the socket manager unless a test captures it).
    using PushSubscriber = std::function<void(bool subscribe, const QString& topic, const QVariantList& pairs,
                                              const QString& requestId)>;
    // The thumbnail charts of the chart style (the list view installs them; unset: no charts).
    struct ThumbnailHooks {
        std::function<void(const QString& code)> enablePushLogic;
        std::function<void(const QString& code)> cancelPushLogic;
        std::function<void(const QString& code)> reloadVisibleChart;
    };

    static constexpr int kChunkSize = 200;
    static constexpr double kChunkSpacingSeconds = 0.1;
    static constexpr int kFullRefreshSeconds = 12;
    static constexpr int kVisibleRefreshSeconds = 6;
    static constexpr double kMinPushIntervalSeconds = 0.3;
    static constexpr double kFrameFirstDelaySeconds = 0.4;
    static constexpr double kFrameDebounceSeconds = 0.25;
    static constexpr double kRemovalSelectSeconds = 0.5;
    static inline const QString kRefreshLast = QStringLiteral("refreshLast");
    static inline const QString kRefreshVisible = QStringLiteral("refreshVisible");
    // Push notify types and their topics.
    static constexpr int kPushRegular = 0;
    static constexpr int kPushBfAf = 33;
    static constexpr int kPushOvernight = 60;
    static constexpr int kPushGrey = 20;

    explicit QVFasterOptionalStockListModel(QObject* parent = nullptr);
    ~QVFasterOptionalStockListModel() override;

    // ---- Wiring
    void setGrid(QVMarketListGrid* grid) { m_grid = grid; }
    void setClock(Clock clock);
    QDateTime now() const;
    void setRequestSender(qv::watchlistquotes::RequestSender sender) { m_sender = std::move(sender); }
    void setScheduler(qv::watchlistquotes::Scheduler scheduler) { m_scheduler = std::move(scheduler); }
    const qv::watchlistquotes::Scheduler& scheduler() const { return m_scheduler; }
    void setPushSubscriber(PushSubscriber subscriber) { m_pushSubscriber = std::move(subscriber); }
    void setThumbnailHooks(ThumbnailHooks hooks) { m_thumbs = std::move(hooks); }
    // Whether the quote connection is initialised (the socket manager's unless set).
    void setHqInitedSource(std::function<bool()> source) { m_hqInited = std::move(source); }

    // ---- Fields
    GroupPtr currentGroup() const { return m_currentGroup; }
    void setCurrentGroup(GroupPtr group) { m_currentGroup = std::move(group); }
    const QList<Row>& dataArray() const { return m_dataArray; }
    const QHash<QString, Row>& stockMap() const { return m_stockMap; }
    QDateTime lastReqOrderedDate() const { return m_lastReqOrderedDate; }
    void setLastReqOrderedDate(const QDateTime& d) { m_lastReqOrderedDate = d; }
    qint64 currentStyle() const { return m_currentStyle; }
    void setCurrentStyle(qint64 style) { m_currentStyle = style; }
    QString sortKey() const { return m_sortKey; }
    QString sortAsc() const { return m_sortAsc; }
    void setSort(const QString& key, const QString& asc);
    bool isScrolling() const { return m_isScrolling; }
    bool isPush() const { return m_isPush; }
    void setIsPush(bool v) { m_isPush = v; }
    const QHash<QString, std::shared_ptr<DelayTimeModel>>& delayModelMap() const { return m_delayModelMap; }
    const Stocks& subscribeDataArray() const { return m_subscribeDataArray; }
    const Stocks& preOrAfSubsDataArray() const { return m_preOrAfSubsDataArray; }
    const Stocks& usOverNightSubsDataArray() const { return m_usOverNightSubsDataArray; }
    QList<qint64> selectRowIndexSet() const { return m_selectRowIndexSet; }
    void setSelectRowIndexSet(const QList<qint64>& rows) { m_selectRowIndexSet = rows; }
    bool isVisible() const { return m_visible; }
    // Whether the list's view is on screen, as the view tells (yes unless told): a list out of
    // sight (its page made behind another module, or away) takes no pushes whatever reloads its
    // rows; the view's appearance takes them.
    void setOnScreen(bool onScreen) { m_onScreen = onScreen; }
    bool isOnScreen() const { return m_onScreen; }
    // The view's height changed (or the rows moved): the visible rows are computed again.
    void setVisibleArrChanged(bool v) { m_visibleArrChanged = v; }

    // ---- Callbacks (called only while set)
    std::function<void()> loadDataFinishedBlock;
    // The rows after a removal: select a row (the list view's changeSelectForRow:isRemoveFasterOptional:).
    std::function<void(qint64 row)> changeSelectForRowBlock;

    // ---- Life cycle
    void viewDidAppear();
    void viewDidDisappear();

    // ---- Rows and quote refresh
    void loadLocalStcokData();
    void reloadOptionData() { loadLocalStcokData(); }
    void threeSecondRefresh();
    void BMPManualRefresh();
    void separateRefreshAllStock();
    void refreshVisibleStocksDetailData(bool isAutoRefresh);
    void refreshDataWithArray(const Stocks& stocks, const QString& reqID, bool isAutoRefresh);
    void detailListCallBack(const PBResponse& response);
    void switchHqLimitEvent();
    void hqPermissionSwitch();
    void hqPushInitSuccessNotyEvent();
    void clipViewBoundsDidChange();
    void myBoundsDidEndChanging();
    void removeStockList();
    void addStockList() { reloadOptionData(); }
    void queryStocksArray();
    void smartSortStateChanged() { reloadOptionData(); }
    static bool isTradingPeriod(const QVStockModel& stock);
    // Sorting the rows by the user's sort (the group's smart-sort order when smart sort is on);
    // the rows are numbered again.
    void _sortDataArray();

    // ---- Scrolling (the list view reports its scroll view)
    void scrollViewWillStartLiveScroll();
    void scrollViewDidEndLiveScroll();

    // ---- Visible rows and pushes
    // (first row, number of rows); location -1 when there are none.
    qv::marketlist::RowRange visibleStockRange() const;
    QList<Row> getVisibleArray();
    void _subscribeVisibleData();
    void subscribeOptionalListInfo(const QList<Row>& rows);
    void _cancelAllSubscribe();
    // A push of notify type 0 or 20 (push type 0), 33 (1) or 60 (2).
    void pushCallBack(const StatisticsNotify& push, int pushType);
    void handlePushCallBackWithNoty(const StatisticsNotify& push, int pushType);
    void _setPushObj(const StatisticsNotify& push, const Row& row, int pushType);
    static StockPtr _copyLastPriceModel(const QVStockModel& model);
    void subscribeFSChartData();
    void cancelFSSubscribe();
    void refreshVisibleKlineTimeThumbData();

    // How many row redraws pushes have caused (diagnostics, tests, benchmarks).
    qint64 pushRedrawCount() const { return m_pushRedraws; }

private:
    void setupObserver();
    void removeAllObserver();
    void observeDetailAnswers();
    void reorderStockInfoWithTopicID(const QString& topic, int notifyType, const QVariantList& pairs, int pushType);
    void reqOrderGreyMarket();
    void listenPush(int notifyType, int pushType);
    void cancelSubsPushWithTopicID(const QString& topic, const Stocks& stocks, int notifyType);
    void subscribe(bool on, const QString& topic, const QVariantList& pairs);
    void applyPush(const StatisticsNotify& push, const Row& row, const QDateTime& stamp);
    void renumber();
    void reloadTable();

    QVMarketListGrid* m_grid = nullptr;
    Clock m_clock;
    qv::watchlistquotes::RequestSender m_sender;
    qv::watchlistquotes::Scheduler m_scheduler;
    PushSubscriber m_pushSubscriber;
    ThumbnailHooks m_thumbs;
    std::function<bool()> m_hqInited;

    GroupPtr m_currentGroup;
    QList<Row> m_dataArray;
    QHash<QString, Row> m_stockMap;
    QDateTime m_lastReqOrderedDate;
    qint64 m_currentStyle = 1;
    QString m_sortKey;
    QString m_sortAsc;
    bool m_isScrolling = false;
    bool m_isPush = false;
    bool m_visible = false;
    bool m_onScreen = true;
    bool m_firstNotification = true;
    std::unique_ptr<DelayTimeModel> m_scrollTimer;
    QList<Row> m_visibleArray;
    bool m_visibleArrChanged = true;
    QHash<QString, std::shared_ptr<DelayTimeModel>> m_delayModelMap;
    Stocks m_subscribeDataArray;
    Stocks m_preOrAfSubsDataArray;
    Stocks m_usOverNightSubsDataArray;
    bool m_greyListening = false;
    QList<qint64> m_selectRowIndexSet;
    QList<quint64> m_shownObservers;
    qint64 m_pushRedraws = 0;
};
