#pragma once

#include "data/push/QVMarketSubcribePushManager.h"
#include "models/market/QVBaseMarketListModel.h"
#include "models/market/QVMarketListBlinkModel.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "watchlist/model/QVWatchlistQuotes.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class PBResponse;
class QVStockModel;

// The data side of the list window: the rows of the selected watchlist group over the group's
// shared stock models (row objects reused by code for the window's life), their quotes by request
// 66 (the whole group on a rebuild, the visible rows on the main window's 3-second tick), the
// visible rows' pushes, the remind signs of all rows (107), the remarks, permission changes, and
// the marquee's own quote request. Main thread.
class QVListWinModel : public QObject, public QVMarketSubcribePushManagerDelegate {
    Q_OBJECT
public:
    using Row = QVMarketListBlinkModel::Ptr;
    using GroupPtr = std::shared_ptr<QVOptionalGroupOperateModel>;
    using StockPtr = std::shared_ptr<QVStockModel>;
    using Stocks = QVOptionalGroupOperateModel::Stocks;

    static inline const QString kReqIDMarquee = QStringLiteral("kReqIDMarquee");
    static constexpr int kHKQuoteLevelBit = 1;

    // What the window does for the data side (all optional).
    struct ViewHooks {
        // The header of the selected stock refreshes (forced or not).
        std::function<void(bool force)> refreshRealTimeView;
        // The marquee refreshes itself on the tick / shows a model.
        std::function<void()> threeSecondRefreshMarqueeData;
        std::function<void(const StockPtr& model)> updateMarqueeWithModel;
        std::function<void(bool hidden)> setBmpButtonHidden;
        // The group tabs reflect a new white list.
        std::function<void()> rebuildGroupTabs;
        // The group list changed: the window's tabs choose the group again and load it (unset:
        // the rows of the selected group are rebuilt).
        std::function<void()> reloadStockList;
    };

    explicit QVListWinModel(QObject* parent = nullptr);
    ~QVListWinModel() override;

    void setGrid(QVMarketListGrid* grid) { m_grid = grid; }
    void setViewHooks(ViewHooks hooks) { m_view = std::move(hooks); }
    void setRequestSender(qv::watchlistquotes::RequestSender sender) { m_sender = std::move(sender); }

    // ---- Fields
    GroupPtr selectedGroup() const { return m_selectedGroup; }
    // A change of group forgets the remembered row.
    void setSelectedGroup(GroupPtr group);
    const QList<Row>& dataArray() const { return m_dataArray; }
    const QHash<QString, Row>& stockMap() const { return m_stockMap; }
    qint64 selectRow() const { return m_selectRow; }
    void setSelectRow(qint64 row) { m_selectRow = row; }
    bool isScrolling() const { return m_isScrolling; }
    QVMarketSubcribePushManager& subcribeManager() { return m_subcribeManager; }
    const Stocks& marqueeArr() const { return m_marqueeArr; }
    void setMarqueeArr(const Stocks& stocks) { m_marqueeArr = stocks; }
    StockPtr currentMarModel() const { return m_currentMarModel; }
    void setCurrentMarModel(const StockPtr& model) { m_currentMarModel = model; }

    // ---- Life cycle
    void viewDidLoad();
    void viewWillAppear();
    void viewWillDisappear();

    // ---- Rows and quotes
    void threeSecondRefreshEvent();
    void getOptionalStockList();
    void refreshVisibleStocksDetailDataIsNeedForceRefresh(bool force);
    void refreshGroupAllStocksDetailData();
    void requestDetailDataWithRequest(const Stocks& stocks, bool isRefreshMarquee);
    void detailListCallBack(const PBResponse& response);
    void refreshStockWarningSign();
    void pbSignGetCallback(const PBResponse& response);
    // The basic-market-price button: every visible row and the header, forced.
    void BMPRefreshDate();

    // ---- Pushes and scrolling
    void subscribeListData();
    void cancelSubscribePush();
    void subcribePushCallbackWithNotify(const StatisticsNotify& push) override;
    void gridTableScrollViewBeginScroll();
    void gridTableScrollViewScrollDidEnd();

    // ---- Notifications
    void _stockRemarkNameNotify(const QString& code);
    void hqPermissionSwitch(int mask);
    void stockWhiteListQueryNotification();

    QList<Row> getVisibleStocksData() const;
    Stocks _getStockModels() const;

private:
    QVMarketListGrid* m_grid = nullptr;
    ViewHooks m_view;
    qv::watchlistquotes::RequestSender m_sender;
    GroupPtr m_selectedGroup;
    QList<Row> m_dataArray;
    QHash<QString, Row> m_stockMap;
    qint64 m_selectRow = -1;
    bool m_isScrolling = false;
    QVMarketSubcribePushManager m_subcribeManager;
    Stocks m_marqueeArr;
    StockPtr m_currentMarModel;
    QList<quint64> m_loadObservers;
    QList<quint64> m_shownObservers;
};
