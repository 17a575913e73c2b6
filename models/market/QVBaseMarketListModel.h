#pragma once

#include "data/push/DelayTimeModel.h"
#include "data/push/QVMarketSubcribePushManager.h"
#include "models/market/MarketListRange.h"
#include "models/market/MarketListTypes.h"
#include "models/market/QVMarketListBlinkModel.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class PBResponse;
class QVBaseMarketListModel;
class QVOptionalGroupOperateModel;
class QVStockItem;
class QVStockModel;
class QVTableViewColumnsManager;
struct QVNotification;
namespace google::protobuf {
class Message;
}

// What a list needs of its grid: the rows in the visible rectangle and a few redraw and
// selection calls. The list controller's grid implements it; headless users and tests give their
// own. Every operation but the visible rows has a do-nothing default.
class QVMarketListGrid {
public:
    virtual ~QVMarketListGrid() = default;
    // (first row intersecting the visible rectangle, number of rows); location -1 when none.
    virtual qv::marketlist::RowRange rowsInVisibleRect() const = 0;
    virtual void reloadData() {}
    // Redraws the visible part at most once per 0.4 s.
    virtual void reloadVisibleLimited() {}
    // Redraws one row under the same limit (a push or the end of a row's blink); the whole
    // visible part unless the grid can redraw single rows.
    virtual void reloadRowLimited(qint64) { reloadVisibleLimited(); }
    // The list's column records or sort changed: the grid builds its columns again (before the
    // reload that follows).
    virtual void columnsDidChange() {}
    virtual QList<qint64> selectedRowIndexes() const { return {}; }
    virtual void setSelectedRowIndexes(const QList<qint64>&) {}
    // The grid draws a pass it started itself (its limited reload or a repaint under the mouse).
    virtual bool qvIsDrawing() const { return false; }
    // The list's view is in a visible window.
    virtual bool isInVisibleWindow() const { return true; }
};

// The page that hosts a list (all optional). A page that is a QObject is held weakly.
class MarketSendDataDelegate {
public:
    virtual ~MarketSendDataDelegate() = default;
    virtual void threeSecondsRefresh() {}
    virtual void sendData(const QVariantMap&) {}
    virtual void selectChangedWithVc(QVBaseMarketListModel*, const std::shared_ptr<QVStockModel>&) {}
    virtual void refreshLayoutRightView(bool) {}
    // A dashboard panel's table chose a security (table, security, row).
    virtual void hotMarketTableViewDidSelectedItem(QObject*, const QVStockItem&, qint64) {}
};

namespace qv {
// The main window's side of the selected stock, filled by the application shell; the fallbacks
// do nothing.
struct MarketListServices {
    std::function<void(const QVariantMap& groupInfo)> setOptionalGroupInfo;
    std::function<void(const std::shared_ptr<QVStockModel>& stock)> setCurrentSelectedStockItem;
    // A list that reported them is no longer on screen: the main window forgets both.
    std::function<void()> clearCurrentStockInfo;
    // Windows of other screens for a security: company data (F10), the stock remark editor and
    // the stock alert window. Unset: nothing opens.
    std::function<void(const std::shared_ptr<QVStockModel>& stock)> showF10;
    std::function<void(const std::shared_ptr<QVStockModel>& stock)> showStockRemark;
    std::function<void(const std::shared_ptr<QVStockModel>& stock)> showStockWarning;
    // Whether the watchlist's remark column is shown (the watchlist display settings); unset: shown.
    std::function<bool()> showNoteColumn;
    std::function<void()> changeShowNoteState;
    // The watchlist's group pop-up for securities: 0 add, 1 delete, 2 move, 3 copy, from the
    // group shown (may be null).
    std::function<void(const QList<std::shared_ptr<QVStockModel>>& stocks, int type,
                       const std::shared_ptr<QVOptionalGroupOperateModel>& sourceGroup)>
        popOptionalGroupWindow;
    // The same pop-up with a menu of the caller's own instead of the watchlist's.
    std::function<void(const QList<std::shared_ptr<QVStockModel>>& stocks, int type,
                       const QList<std::shared_ptr<QVOptionalGroupOperateModel>>& menu)>
        popOptionalGroupWindowWithMenu;
    // The watchlist settings window follows a smart-show change.
    std::function<void()> smartShowStateChanged;
    // Opens a board's list in the market module: market tab (1 Hong Kong, 2 US, 3 A-share), list
    // type, the board (the main window's module tab goes to the market first). Unset: nothing.
    std::function<void(int firstMenu, qint64 secondMenu, const QVStockItem& board)> marketJumpToFirstMenu;

    static MarketListServices& current();
    static void install(MarketListServices services);
    static void resetForTesting();
};
} // namespace qv

// The data side of a server-sorted market list (the list controller binds its grid to it): the
// list type and its sort, the rows in display order and their cache, the sorted code list
// (request 10103), the quote details of the rows around the visible range (10104) with the
// basic-market-price real-time allowance, the warning signs (107), the 3-second refresh with the
// full list every 12 s, pushes of the visible rows, the local re-sort of the visible rows,
// scrolling pauses, the settled selection and the cell change detection that makes cells blink.
// Main thread only; every request answer arrives as a socket notification.
class QVBaseMarketListModel : public QObject, public QVMarketSubcribePushManagerDelegate {
    Q_OBJECT
public:
    using Row = QVMarketListBlinkModel::Ptr;
    using Clock = DelayTimeModel::Clock;
    using RowRange = qv::marketlist::RowRange;
    // Sends a request: connection, request type, message, request id (the socket manager by
    // default; tests capture requests here).
    using RequestSender = std::function<void(int connection, int requestType, const google::protobuf::Message& message,
                                             const QString& requestId)>;

    static constexpr qint64 kNoRow = -1;
    static constexpr int kFullListSeconds = 12;
    static constexpr double kSelectionSettleSeconds = 0.1;
    static inline const QString kManualSuffix = QStringLiteral("manual");

    // Writes the non-empty text fields of a quote record into a snapshot by the snapshot's own
    // field names, then derives its display figures (other screens showing it see the values).
    static void mergeRecordIntoStock(QVStockModel& stock, const google::protobuf::Message& record);

    explicit QVBaseMarketListModel(QObject* parent = nullptr);
    ~QVBaseMarketListModel() override;

    // ---- Wiring
    void setGrid(QVMarketListGrid* grid) { m_grid = grid; }
    QVMarketListGrid* grid() const { return m_grid; }
    void setDelegate(MarketSendDataDelegate* delegate);
    MarketSendDataDelegate* delegate() const;
    void setClock(Clock clock);
    QDateTime now() const;
    void setRequestSender(RequestSender sender) { m_sender = std::move(sender); }

    // ---- Fields
    qint64 stockListType() const { return m_stockListType; }
    void setStockListType(qint64 type);
    Row secondItem() const { return m_secondItem; }
    void setSecondItem(const Row& item);
    bool isSecondList() const { return m_isSecondList; }
    void setIsSecondList(bool v) { m_isSecondList = v; }
    std::shared_ptr<QVOptionalGroupOperateModel> currentGroup() const { return m_currentGroup; }
    void setCurrentGroup(std::shared_ptr<QVOptionalGroupOperateModel> group) { m_currentGroup = std::move(group); }
    QString sortKey() const { return m_sortKey; }
    void setSortKey(const QString& key) { m_sortKey = key; }
    QString sortAsc() const { return m_sortAsc; }
    void setSortAsc(const QString& order) { m_sortAsc = order; }
    bool isFirstIn() const { return m_isFirstIn; }
    void setIsFirstIn(bool v) { m_isFirstIn = v; }
    bool isScrollViewing() const { return m_isScrollViewing; }
    bool hadRefreshed() const { return m_hadRefreshed; }
    void setHadRefreshed(bool v) { m_hadRefreshed = v; }
    QDateTime lastReqOrderedDate() const { return m_lastReqOrderedDate; }
    void setLastReqOrderedDate(const QDateTime& d) { m_lastReqOrderedDate = d; }

    QList<Row>& dataArrM() { return m_dataArrM; }
    const QList<Row>& dataArrM() const { return m_dataArrM; }
    QHash<QString, Row>& dataCache() { return m_dataCache; }
    const QHash<QString, Row>& dataCache() const { return m_dataCache; }
    QList<qint64> selectedRowIndexes() const { return m_selectedRowIndexes; }
    const QList<Row>& selectStocksM() const { return m_selectStocksM; }
    // The row holding the security; -1 when none does.
    qint64 rowOfSecurity(const QString& code) const;
    QVMarketSubcribePushManager& subcribeManager() { return *m_subcribeManager; }
    QVTableViewColumnsManager& columnsManager();
    const QList<QVariantMap>& columnInfoes() const { return m_columnInfoes; }
    void setColumnInfoes(const QList<QVariantMap>& columns) { m_columnInfoes = columns; }
    DelayTimeModel& tableSelTimer() { return m_tableSelTimer; }

    // ---- View-type tests (overridable)
    qv::marketlist::SecondItem secondOf() const;
    virtual bool judgeCurrentViewIsHKView() const;
    virtual bool judgeCurrentViewIsUSView() const;
    virtual bool judgeCurrentViewIsHSView() const;
    virtual bool judgeCurrentViewIsETFView() const;
    virtual bool judgeCurrentViewIsOptionalView() const;
    virtual bool judgeCurrentViewIsSystemOptionalView() const;
    virtual bool judgeCurrentViewIsSessionView() const;
    virtual bool judgeCurrentViewIsIndustryOrConceptView() const;
    virtual bool judgeCurrentViewIsIndexView() const;
    virtual bool judgeCurrentViewIsFuturesView() const;
    virtual bool judgeCurrentViewIsHqList() const;
    // The watchlist's "add" row after the data rows.
    bool _judgeOptionalNeedShowLastAdd() const;
    bool _judgeCurrentRowIsOptionalLast(qint64 row) const;
    qint64 numberOfRows() const;

    // ---- Life cycle and columns
    static inline const QString kHqInitSuccessNotification = QStringLiteral("KQVNotificationHqInitSuccess");
    static inline const QString kStockWarningPushNotification = QStringLiteral("KStockWarningPushNotification");
    // Appearing subscribes the visible rows, observes permission changes, the quote connection's
    // init, warning pushes and market-open changes, publishes the selection and asks for quotes;
    // disappearing cancels the pushes and the observers.
    void viewDidAppear();
    void viewDidDisappear();
    // Hooks for subclasses (empty here).
    virtual void didReceiveWarmingNotyEvent(const QVNotification&) {}
    virtual void didReceiveOpenMarketNotyEvent(const QVNotification&) {}
    // After a list type change: the columns type, the columns and the default sort.
    void tableViewTypeChanged();
    // Default sort for missing values; resets the handled selection so the next list selects row 0.
    void configGridTableView();
    virtual void hqPermissionSwitch(int mask);
    virtual void hqInitSuccess();

    // ---- Requests (Part of the sorted list and the visible rows)
    void requestStockFundationInfoList() { _requestStockFundationInfoList(false); }
    virtual void _requestStockFundationInfoList(bool manual);
    virtual void pbRequestStockFundationInfoListCallback(const PBResponse& response);
    RowRange currentScreenVisibleRowRange() const;
    QList<Row> getCurrentScreenVisibleDataArr() const;
    virtual void manualRefreshVisibleListDetailData();
    virtual void refreshVisibleDataSuported();
    virtual void _pbReqStocklistDetai(const QList<Row>& rows, bool manual);
    virtual QString queryDetailRequestMarket() const;
    virtual void pbRefreshDetailDataCallback(const PBResponse& response);
    virtual void refreshStockWarningSign();
    virtual void pbSignGetCallback(const PBResponse& response);

    // ---- Refresh cycle, pushes, local sort, scrolling
    virtual void threeSecondEvent();
    virtual void subscribePush();
    virtual void cancelSubscribePush();
    void subcribePushCallbackWithNotify(const StatisticsNotify& push) override;
    void subOneLvPushCallBack(const OrderBookNotify& push) override;
    virtual void sortVisibleData();
    void gridTableScrollViewBeginScroll();
    void gridTableScrollViewScrollDidEnd();

    // ---- Selection and the selected stock
    bool tableGridShouldSelectRowsAtIndexPath(const QList<qint64>& proposed) const;
    void tableGridDidChangeSelection();
    virtual void _hsTableViewSelectDidEnd();
    Row getSelectStock();
    void refreshRightViewData(const QVStockItem& stock);
    // The next rows answered select the row of this security, where they hold it, in place of
    // their first row (a rebuilt window bringing back what the user had selected).
    void selectCodeAtNextAnswer(const QString& code) { m_codeToSelect = code; }
    QString codeToSelectAtNextAnswer() const { return m_codeToSelect; }

    // ---- Cells: texts, colours and change detection
    enum class ColorRole { Default, Rise, Fall, Same };
    // The cell text of a value column, or nothing when the identifier is not one of them;
    // *textColor (when given) gets the data cell's text colour when the rule sets one.
    std::optional<QString> _configCellNeededChangedColor(const QString& identifier, qint64 column, qint64 row,
                                                         QColor* textColor = nullptr);
    virtual ColorRole _getTxtColor(const QString& value, const QString& compare) const;
    std::optional<QColor> blinkBgColorForColumn(qint64 column, qint64 row) const;
    QColor backgroundColorForColumn(qint64 column, qint64 row) const;
    static QString _getUnemptyString(const QString& text);
    bool isUSOverNightStock(const QVStockItem& stock) const;
    bool showBuySellLev(qint64 marketType, qint64 stockType) const;
    QColor colorOf(ColorRole role) const;
    // Highlight colours (the skin's rise and fall highlights unless set).
    void setHighlightColors(const QColor& rise, const QColor& fall);

    // ---- Other operations
    QList<std::shared_ptr<QVStockModel>> getStockModels() const;
    QList<std::shared_ptr<QVStockModel>> _getSelectStocks() const;
    static Row convertStockItemToBlinkModel(const QVStockItem& item);

    // The request id of the latest list and detail request (answers of older ones are dropped).
    QString lastListRequestId() const { return m_lastListRequestId; }
    QString lastDetailRequestId() const { return m_lastDetailRequestId; }

protected:
    // The prices a push wrote into a row (last, high, low, open), in the decimals of the row's
    // kind: the rule the list answers follow.
    static void reformatPushedPrices(QVStockModel& stock);

    void send(int connection, int requestType, const google::protobuf::Message& message, const QString& requestId);
    void observeAnswer(const char* pattern, int requestType, void (QVBaseMarketListModel::*handler)(const PBResponse&));
    void redrawVisible();
    // The recorded selection's rows hold the stocks it was made on.
    bool selectionHoldsItsStocks() const;
    // The highlight stays on its row index when the rows move under it (a re-sort, new rows): the
    // selected stocks become those the rows now hold, published once the selection settles.
    void followRecordedSelection();
    // Redraws the row of a row model when it is on screen.
    void redrawRow(const Row& row);
    void applyDetailRecord(const Row& row, const QVariantMap& basic, bool withExtras, const QVariantMap& calculated,
                           const QString& premiumOrDiscount, const std::optional<QString>& isRealTime,
                           const QString& dateField, const QString& datePattern);
    Row rowAt(qint64 index) const;
    // Records a selection (rows out of range are left out of the selected stocks) and applies it to
    // the grid.
    void setRecordedSelection(const QList<qint64>& rows);

private:
    // Cell rules (QVBaseMarketListModelCells.cpp).
    struct CellResult;
    CellResult runCellRule(const QString& identifier, QVStockModel& stock, QVStockModel* previous, bool levelRight);

    QPointer<QObject> m_delegateObject;
    MarketSendDataDelegate* m_delegate = nullptr;
    bool m_delegateIsObject = false;
    QVMarketListGrid* m_grid = nullptr;
    Clock m_clock;
    RequestSender m_sender;

    qint64 m_stockListType = 0;
    Row m_secondItem;
    bool m_isSecondList = false;
    std::shared_ptr<QVOptionalGroupOperateModel> m_currentGroup;
    QString m_sortKey;
    QString m_sortAsc;
    bool m_isFirstIn = false;
    bool m_isScrollViewing = false;
    bool m_hadRefreshed = false;
    QDateTime m_lastReqOrderedDate;

    QList<Row> m_dataArrM;
    QHash<QString, Row> m_dataCache;
    QList<qint64> m_selectedRowIndexes;
    QList<Row> m_selectStocksM;
    QString m_codeToSelect;
    DelayTimeModel m_tableSelTimer;
    // A selection settled while the list's window was hidden (a window being rebuilt): the page
    // hears of it when the list appears.
    bool m_selectionOwed = false;
    std::unique_ptr<QVMarketSubcribePushManager> m_subcribeManager;
    std::unique_ptr<QVTableViewColumnsManager> m_columnsManager;
    QList<QVariantMap> m_columnInfoes;

    void removeBaseObservers();
    QList<quint64> m_baseObservers;
    QString m_lastListRequestId;
    QString m_lastDetailRequestId;

    QColor m_riseHighlight;
    QColor m_fallHighlight;
    bool m_highlightSet = false;
};
