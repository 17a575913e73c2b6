#pragma once

#include "data/prefs/QVMarqueeLists.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "models/market/QVBaseMarketListModel.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGridDataSource.h"
#include "ui/grid/QVTableGridDelegate.h"
#include "ui/grid/QVTableGridScrollViewDelegate.h"
#include "ui/search/QVStockSearchVc.h"
#include "watchlist/QVOptionalTabViewVC.h"
#include "watchlist/model/QVListWinModel.h"

#include <QColor>
#include <QPointer>
#include <QTime>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QVAppMiniMouseHoverVC;
class QVOptionalGroupOperateVC;
class QVOptionalGroupWc;
class QVRealTimePriceView;
class QVTableGrid;
class TipsWindow;

// The content of the list window: the selected stock's information line and live price at the
// top, the group tabs, the four-column quote grid of the shown group (code, name with its marks,
// last price and change, blinking on change), a bottom bar with the stock search field, the index
// marquee with its mode menu and, for users without real-time Hong Kong quotes, the manual
// refresh button. The rows, quotes, pushes and remind signs are the data side's
// (QVListWinModel); this side owns the grid, the row menu and moves, the group pop-ups, the
// marquee, and the hover card and tips. Main thread only.
class QVListWinVC : public QWidget,
                    public QVMarketListGrid,
                    public QVTableGridDataSource,
                    public QVTableGridDelegate,
                    public QVTableGridScrollViewDelegate,
                    public QVOptionalTabViewVcDelegate,
                    public QVStockSearchVcDelegate {
    Q_OBJECT
public:
    using Row = QVListWinModel::Row;
    using GroupPtr = QVListWinModel::GroupPtr;
    using StockPtr = QVListWinModel::StockPtr;
    using Stocks = QVListWinModel::Stocks;

    static constexpr int kRowHeight = 24;
    static constexpr double kCodeWidth = 84, kNameMinWidth = 86, kNameMaxWidth = 232, kPriceWidth = 78,
                            kChangeWidth = 86;
    static constexpr double kFixedColumnsWidth = kCodeWidth + kPriceWidth + kChangeWidth; // 248
    static constexpr int kIconStep = 17;
    static constexpr int kIconSize = 14;
    static constexpr int kHoverWidth = 276, kHoverHeight = 177;
    static constexpr double kHoverShowDelay = 0.1, kHoverCloseDelay = 0.5, kHoverRelayoutDelay = 0.05;
    static constexpr int kMarqueeSettingsTag = 5;
    static constexpr int kSmartShowPrefType = 117;
    static inline const QString kCodeColumn = QStringLiteral("securityCode");
    static inline const QString kNameColumn = QStringLiteral("name");
    static inline const QString kPriceColumn = QStringLiteral("lastPrice");
    static inline const QString kChangeColumn = QStringLiteral("highAndLowLimited");

    // What the list window asks of the main window (set by its owner; unset: nothing happens).
    struct Services {
        std::function<void()> showMainWindow;
        // Switches the main window to its stock page with the security.
        std::function<void(const QVStockItem& stock)> openStock;
        std::function<void(const QVStockItem& stock)> showFastTrade;
        // Unset: the market lists' shared hooks.
        std::function<void(const StockPtr& stock)> showStockWarning;
        std::function<void(const StockPtr& stock)> showStockRemark;
        std::function<void()> showMarqueeSettings;
    };

    explicit QVListWinVC(QWidget* parent = nullptr);
    ~QVListWinVC() override;

    void setServices(Services services) { m_services = std::move(services); }
    Services& services() { return m_services; }
    QVListWinModel& feed() { return *m_feed; }
    // The owner's layout hook, run at every layout pass (the title bar follows the width).
    std::function<void()> setListWinVCFrame;

    // ---- Parts
    QVTableGrid* tableView() const { return m_tableView; }
    const std::shared_ptr<QVGridColumnArray>& columnModels() const { return m_columns; }
    QLabel* codeTxt() const { return m_codeTxt; }
    QVRealTimePriceView* realTimeView() const { return m_realTimeView; }
    QVOptionalTabViewVC* tabMenuVC() const { return m_tabMenuVC; }
    QVStockSearchVc* stockSearchVc() const { return m_stockSearchVc.get(); }
    QPushButton* bmpBtn() const { return m_bmpBtn; }
    QPushButton* switchBtn() const { return m_switchBtn; }
    QLabel* nameDateTxt() const { return m_nameDateTxt; }
    QLabel* dateTxt() const { return m_dateTxt; }
    QLabel* GDShuiTxt() const { return m_GDShuiTxt; }
    QLabel* GDShuiLabel() const { return m_GDShuiLabel; }

    // ---- Data (the feed's)
    GroupPtr selectedGroup() const { return m_feed->selectedGroup(); }
    const QList<Row>& dataArray() const { return m_feed->dataArray(); }
    qint64 selectRow() const { return m_feed->selectRow(); }
    void threeSecondRefreshEvent() { m_feed->threeSecondRefreshEvent(); }
    // Rows are built while the window is shown (each appearance builds them afresh).
    void getOptionalStockList()
    {
        if (isVisible())
            m_feed->getOptionalStockList();
    }

    // ---- Layout and helpers
    void updateColumnWidth();
    void reloadTopViewDate(const Row& row);
    void removeDefDate();
    void reloadGEGu(const QVStockItem& stock);
    void searchResultReload(const StockPtr& stock);
    void trangsformAnmation(QWidget* view);
    void BMPRefreshDate();
    static QString _getUnemptyString(const QVariant& value);
    QColor _getTxtColor(const QVariant& value, const QVariant& compare) const;
    // The first line of the information area for a stock.
    static QString topLineFor(const QVStockModel& stock);
    // The marquee's name of an index or contract: the security master's in the interface language.
    static QString marqueeNameFor(const QVStockModel& stock);
    void hotKeyEventForMoveupOptional();
    void hotKeyEventForMoveDownOptional();

    // ---- Grid: data source
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfColumnsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid* grid) override;
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBlinkBgColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QString tableGridHeaderStringForColumn(QVTableGrid* grid, qint64 column) override;
    // The text colour the last value request gave the column's cell.
    QColor cellTextColor(qint64 column) const;
    // The price-cell rule: the text of the last-price and change columns (with their colour and
    // blink); nothing for the other columns.
    std::optional<QString> _configCellNeededChangedColor(qint64 column, qint64 row);

    // ---- Grid: delegate
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridHoverEnterRow(QVTableGrid* grid, qint64 row, qint64 column) override;
    void tableGridHoverExitRow(QVTableGrid* grid, qint64 row, qint64 column) override;
    void gridTableScrollViewBeginScroll(QVTableGrid* grid, QWidget* scrollView) override;
    void gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget* scrollView) override;
    // The same by row (grid coordinates): a right click answers the menu shown, or null.
    QMenu* rightMouseDownAtRow(qint64 row);
    void doubleClickAtRow(qint64 row);
    // The name cell's marks for a row and cell frame (null rectangles: not shown).
    struct MarkSlots {
        QRectF remark, warning, status, delay;
    };
    MarkSlots markSlotsForRow(qint64 row, const QRectF& cellFrame) const;
    void nameCellMouseMovedAt(qint64 row, const QPointF& gridPoint, const QRectF& cellFrame);
    void nameCellClickedAt(qint64 row, const QPointF& gridPoint, const QRectF& cellFrame);

    // ---- Row menu and stock operations
    QStringList rowMenuItemIds() const;
    QMenu* rightClickMenu();
    void menuItemClickEvent(const QString& itemId);
    void moveActionWithItemID(const QString& itemId);
    void seeStockQuoteClickEvent();
    void tradeItemClickEvent();
    void warningItemClickEvent();
    void remarkStockItemClickAction();
    void _handleClickStockRemark(const StockPtr& stock);
    void addOptionalStockAction();
    void deleteOptionalStock();
    void copyToOtherItemClickEvent();
    void moveToOtherGroupItemClickEvent();
    void moveOutFromCurrentItemClickEvent();
    using MenuPopper = std::function<void(QMenu* menu, const QPoint& globalPos)>;
    void setMenuPopper(MenuPopper popper) { m_popper = std::move(popper); }

    // ---- Group tabs and pop-ups
    void UpdateTabMenu();
    void loadLocalGroupsData();
    void selecteGroupWithGroup(const GroupPtr& group);
    void scrollTabViewToSelectedItem();
    void reloadStockList();
    void rebuildGroupTabs();
    void itemClickEventWithGroup(const GroupPtr& group) override;
    bool answersReloadGoupDate() const override { return true; }
    void reloadGoupDate() override;
    void popOptionalGroupWindowWithStock(const StockPtr& stock, int type);
    // The menu of a pop-up type (0 add, 1 delete, 2 move, 3 copy) for a stock (add, delete) and a
    // group just created (add).
    QList<GroupPtr> groupMenuFor(int type, const StockPtr& stock, const GroupPtr& newGroup) const;
    QVOptionalGroupWc* optionalGroupWindow();
    QVOptionalGroupOperateVC* operateVC(int type);
    // Pop-ups are shown here (tests record instead).
    std::function<void(QVOptionalGroupWc* window)> popupShower;

    // ---- Marquee
    int showType() const { return m_showType; }
    const Stocks& khsArray() const { return m_khsArray; }
    const Stocks& usArray() const { return m_usArray; }
    const Stocks& marqueeArr() const { return m_feed->marqueeArr(); }
    qint64 currentMarIdx() const { return m_currentMarIdx; }
    StockPtr currentMarModel() const { return m_feed->currentMarModel(); }
    void setupMarqueeData();
    void configKhsDataWithKhsStocks(const QList<QVKHSSettingModel>& settings);
    void configCurrentMarqueeDataArr();
    void threeSecondRefreshMarqueeData();
    void refreshMarqueeDetailData();
    void updateMarqueeWithModel(const StockPtr& model);
    QMenu* popBtnMenu();
    void switchAction();
    void additem(int tag);
    void marqueeTypeDidChanged(QObject* sender);
    void settingWcDidChangedDatasource(const QList<QVKHSSettingModel>& settings);
    // The time of day of the timed mode (tests fix it).
    void setLocalTimeSource(std::function<QTime()> source) { m_localTime = std::move(source); }

    // ---- Hover card and tips
    QWidget* mouseHoverWC();
    QVAppMiniMouseHoverVC* mouseHoverVC();
    DelayTimeModel& delayHover();
    DelayTimeModel& delayCloseWin();
    TipsWindow* tipWindow() const { return m_tipWindow; }
    bool hasHoverWindow() const { return bool(m_mouseHoverWC); }
    void _showHoverWin(const QPoint& topLeft);
    void _resetHoverItem(const StockPtr& stock);
    void dismissKlineChart();
    void _closeHoverWin();
    void popTipsWindowWithRect(const QRectF& gridRect, const QString& message);
    void closeTipWindow();
    void handleClickEventsCallBackRowIdx(qint64 row);
    // The clock of the hover and close delays (tests move it by hand).
    void setHoverClock(DelayTimeModel::Clock clock);

    // ---- QVMarketListGrid (the feed's grid)
    qv::marketlist::RowRange rowsInVisibleRect() const override;
    void reloadData() override;
    void reloadVisibleLimited() override;
    QList<qint64> selectedRowIndexes() const override;
    void setSelectedRowIndexes(const QList<qint64>& rows) override;

    // ---- QVStockSearchVcDelegate
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUI();
    void setupTableView();
    void setupSearchView();
    void layoutParts();
    void layoutMarqueeLine();
    void chooseFirstGroup();
    StockPtr rowStock(qint64 row) const;
    bool validRow(qint64 row) const;
    void popMenu(QMenu* menu, const QPoint& globalPos);
    QTime localTimeOfDay() const;
    void applySkin();
    void followSkin();

    std::unique_ptr<QVListWinModel> m_feed;
    Services m_services;
    bool m_loaded = false;
    int m_skinID = -1;
    QSize m_currentSize;

    // Information area
    QWidget* m_baseInfoView = nullptr;
    QLabel* m_codeTxt = nullptr;
    QString m_headerCode;
    QVRealTimePriceView* m_realTimeView = nullptr;
    QWidget* m_lineView = nullptr;
    // Tabs and grid
    QWidget* m_tabTopView = nullptr;
    QWidget* m_tabLine = nullptr;
    QVOptionalTabViewVC* m_tabMenuVC = nullptr;
    QWidget* m_customView = nullptr;
    QVTableGrid* m_tableView = nullptr;
    std::shared_ptr<QVGridColumnArray> m_columns;
    std::array<QColor, 4> m_cellColors;
    // Bottom bar
    QWidget* m_bottomView = nullptr;
    QWidget* m_bottomSearchView = nullptr;
    std::unique_ptr<QVStockSearchVc> m_stockSearchVc;
    QPushButton* m_switchBtn = nullptr;
    QPushButton* m_bmpBtn = nullptr;
    QLabel* m_nameDateTxt = nullptr;
    QLabel* m_dateTxt = nullptr;
    QLabel* m_GDShuiTxt = nullptr;
    QLabel* m_GDShuiLabel = nullptr;

    QColor m_riseColor, m_fallColor, m_stopColor, m_txtColor, m_yellowColor, m_hightColor, m_fallHiColor;

    // Menu
    QPointer<QMenu> m_rightClickMenu;
    QVariantMap m_menuItemInfo;
    MenuPopper m_popper;

    // Group pop-ups
    std::unique_ptr<QVOptionalGroupWc> m_optionalGroupWindow;
    std::array<std::unique_ptr<QVOptionalGroupOperateVC>, 4> m_operateVCs;

    // Marquee
    int m_showType = 4;
    Stocks m_khsArray, m_usArray;
    qint64 m_currentMarIdx = 0;
    QPointer<QMenu> m_popBtnMenu;
    std::function<QTime()> m_localTime;

    // Hover
    std::unique_ptr<QWidget> m_mouseHoverWC;
    QVAppMiniMouseHoverVC* m_mouseHoverVC = nullptr;
    std::unique_ptr<DelayTimeModel> m_delayHover, m_delayCloseWin;
    DelayTimeModel::Clock m_hoverClock;
    QPointer<TipsWindow> m_tipWindow;

    QList<quint64> m_observers;
};
