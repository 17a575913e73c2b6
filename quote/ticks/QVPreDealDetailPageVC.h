#pragma once

#include "data/security/QVStockItem.h"
#include "proto/order_book_tick.pb.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGridDataSource.h"
#include "ui/grid/QVTableGridDelegate.h"
#include "ui/grid/QVTableGridScrollViewDelegate.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QVDealsStatisticsVC;
class QVPerDealSettingWindowVc;
class QVPerTradeSubscribePushSubManager;
class QVPreDealDetailCell;
class QVTableGrid;
class QVTipsButton;
struct QVNotification;

// The full tick page of one security: every trade of the day it has loaded, in fixed columns of
// 190 points read like a newspaper (oldest top-left, newest bottom-right), pushed ticks added
// live, older pages loaded when the user scrolls back to the left, big trades coloured by the
// user's rule, and the deal statistics in a collapsible panel on the right whose chosen price
// highlights the ticks at that price. Pages and pushes come through the tick subscription
// manager; redraws are folded into at most one per max(pushFrequencyNum, 0.4) s by the grid's
// limited redraw, and a push costs one append. The dialog router makes it once, puts it in its
// window and reuses both; it drives the page's 3-second refresh while the window is visible.
class QVPreDealDetailPageVC : public QWidget,
                              public QVTableGridDataSource,
                              public QVTableGridDelegate,
                              public QVTableGridScrollViewDelegate {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    static inline const QString kCellId = QStringLiteral("kCellId");

    explicit QVPreDealDetailPageVC(QWidget* parent = nullptr);
    ~QVPreDealDetailPageVC() override;

    // ---- Router calls, in this order when it opens the page ----
    void setSelBfAftType(qint64 type);
    void setStockItem(const std::optional<QVStockItem>& item);
    void setMarkType(qint64 type) { m_markType = type; }
    void refreshAction();
    void closeSettingWindowVc();
    // Closes the page's window (a security it may not show, a lost push permission).
    void setCloseWindowBlock(std::function<void()> block) { m_closeWindow = std::move(block); }

    // ---- Pages and pushes (the subscription manager calls these) ----
    void refreshPerTradeDataBlockWithData(const HqTradeDataResponse& page, qint32 requestType, qint64 marketType,
                                          qint64 bfAfType);
    void recvPushBlockWithData(const QList<HqTradeDataVO>& ticks, const QVStockItem& stock, qint64 bfAfType);
    void delayRefresh(const QList<HqTradeDataVO>& ticks);
    void reqPerTradeData();
    void reqIncremenPerTradeData();
    bool isRequesting() const;

    // ---- Panel, highlight, period ----
    void expandBtnClick();
    void searchEqualPrice(const QString& price);
    void switchOffHighlight();
    void bfAftMenuItemClick(qint64 tag);
    QMenu* bfAftSelMenu();
    void settingBtnClick();
    void settingPerferenceChangedNotyEvent();
    void fetchPushTradeStockInfo(int openType = 0);
    void hqPermissionSwitch(qint64 mask);

    // ---- Grid ----
    int caculateColumnsCount();
    // ticksAppended: only pushed ticks were added since the last layout (nothing replaced or prepended).
    bool resetTableColumnsWithColumnCount(int count, bool ticksAppended = false);
    bool needScroll() const;
    void scrollColumnToVisible(qint64 column);
    // The throttled redraw's own work: columns, reload, automatic scroll.
    void limitedReloadData();
    void viewDidLayout();

    // ---- State ----
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    const QList<HqTradeDataVO>& dataArray() const { return m_dataArray; }
    qint64 markType() const { return m_markType; }
    qint64 currentBfAftType() const;
    qint64 selBfAftType() const { return m_selBfAftType; }
    qint64 preBfAftType() const { return m_preBfAftType; }
    bool isLoadMore() const { return m_isLoadMore; }
    bool isReqPerTradeReturn() const { return m_isReqPerTradeReturn; }
    bool isExpand() const { return m_isExpand; }
    bool isScrolling() const { return m_isScrolling; }
    bool needShowDealsStatics() const;
    int columnCount() const { return m_columnCount; }
    int maxShowRow() const { return m_maxShowRow; }
    const QString& equalPrice() const { return m_equalPrice; }
    bool highlightOn() const { return m_searchEqualPrice; }
    const QString& criticalValue() const { return m_criticalValue; }
    const QString& oldOffSet() const { return m_oldOffSet; }
    const QString& oldTime() const { return m_oldTime; }
    const QString& oldTradeNumber() const { return m_oldTradeNumber; }
    const QVariant& settingInfo() const { return m_settingInfo; }
    QString titleText() const;
    QString legendText() const;
    int expandButtonWidth() const { return m_expandBtnWidth; }
    int statisticsPanelWidth() const { return m_statisticsWidth; }
    bool statisticsPanelShown() const;
    bool periodButtonShown() const;
    QVTipsButton* tipsButton() const { return m_tipsButton; }
    QVTipsButton* expandBtn() const { return m_expandBtn; }
    QVTableGrid* perTradeTableView() const { return m_grid; }
    QWidget* specificDealTableBgView() const { return m_tableArea; }
    QVDealsStatisticsVC* dealsStatisticsVC() const { return m_dealsStatisticsVC; }
    QVPerTradeSubscribePushSubManager& manager() const { return *m_manager; }
    QVPerDealSettingWindowVc* settingWindowVc() const;
    // The cell of the grid's column as the page last configured it for a row (tests).
    QVPreDealDetailCell* configuredCell(qint64 column, qint64 row);
    int limitedRedraws() const { return m_limitedRedraws; }
    // Page requests sent: first pages and older pages.
    int firstPagesSent() const { return m_firstPagesSent; }
    int olderPagesSent() const { return m_olderPagesSent; }

    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Replaces the user's US quote level and push rights (tests); unset: the user's.
    void setPushAllowed(std::function<bool(const QVStockItem&, qint64 period)> allowed) { m_pushAllowed = std::move(allowed); }

    // ---- Grid data source, delegate and scroll delegate ----
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfColumnsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid* grid) override;
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QString tableGridHeaderStringForColumn(QVTableGrid* grid, qint64 column) override;
    void gridTableScrollViewBeginScroll(QVTableGrid* grid, QWidget* scrollView) override;
    void gridTableScrollViewDidScroll(QVTableGrid* grid, QWidget* scrollView) override;
    void gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget* scrollView) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Escape closes the page's window, as it does the program's other tool windows' pop-ups.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setUpUI();
    void setUpGrid();
    void readGridColors();
    void applySkinColors();
    void resetState();
    void reloadData();
    void clearData();
    void updateCurrentBfAftTypeState();
    void updatePerTradeTitle();
    void updateLegend();
    void fitLegend();
    void addTipsView();
    void handlePermissionEvent();
    void reqDealStatisticsData();
    void usFsBfAftAutoSwitchStateChanged();
    void usBefAftMarketStateChange();
    void subscribe();
    void unsubscribe();
    void layoutViews();
    void updateAccessibleSummary();
    bool pushAllowed(const QVStockItem& item, qint64 period) const;
    void closeWindow();
    QDateTime now() const;
    void fillCell(QVPreDealDetailCell* cell, qsizetype index);

    // Security and period.
    std::optional<QVStockItem> m_stockItem;
    std::optional<QVStockItem> m_orderedItem;
    qint64 m_markType = 0;
    qint64 m_selBfAftType = 9;
    qint64 m_preBfAftType = 9;
    bool m_supportBfAft = false;
    bool m_supportUSOverNight = false;
    bool m_autoSwitchUSBfAftFs = true;

    // Pages.
    QString m_preClosePrice;
    QString m_criticalValue;
    QString m_oldOffSet, m_oldTime, m_oldTradeNumber;
    bool m_isLoadMore = false;
    bool m_isReqPerTradeReturn = true;
    QDateTime m_lastReqDate;
    bool m_isTodayListing = false;
    QVariant m_settingInfo;
    bool m_isExpand = true;

    // Grid.
    QList<HqTradeDataVO> m_dataArray;
    int m_columnCount = 0;
    // The rows a column held when the columns were last laid out.
    int m_columnsLaidOutRows = 0;
    int m_maxShowRow = 0;
    std::vector<std::shared_ptr<QVGridColumn>> m_columnsCacheM;
    std::shared_ptr<QVGridColumnArray> m_columns;
    bool m_forceLayout = false;
    bool m_forceScrollToRight = false;
    bool m_isScrolling = false;
    bool m_isScrollToVisible = false;
    bool m_preNeedAutoScroll = false;
    bool m_searchEqualPrice = false;
    QString m_equalPrice;
    QSize m_lastLayoutSize;
    int m_limitedRedraws = 0;
    int m_firstPagesSent = 0;
    int m_olderPagesSent = 0;
    struct CellColors {
        QColor main, rise, fall, stop, bg, selected;
    } m_cellColors;

    // Views.
    QVTableGrid* m_grid = nullptr;
    QWidget* m_dealsTopView = nullptr;
    QLabel* m_topTitleTextField = nullptr;
    QLabel* m_dealsRightLabel = nullptr;
    QWidget* m_settingBtnBgView = nullptr;
    QPushButton* m_settingBtn = nullptr;
    QVTipsButton* m_expandBtn = nullptr;
    int m_expandBtnWidth = 20;
    QWidget* m_dealsView = nullptr;
    int m_statisticsWidth = 400;
    double m_columnWidth = 0;
    QWidget* m_dealsStatisticsTopView = nullptr;
    QLabel* m_topDealsTitleTextField = nullptr;
    QWidget* m_fengeLineView = nullptr;
    QWidget* m_tableArea = nullptr;
    QVTipsButton* m_tipsButton = nullptr;
    QPushButton* m_btnBfAftArrow = nullptr;
    QMenu* m_bfAftSelMenu = nullptr;
    QVDealsStatisticsVC* m_dealsStatisticsVC = nullptr;
    QPointer<QVPerDealSettingWindowVc> m_settingWindowVc;
    QVPerTradeSubscribePushSubManager* m_manager = nullptr;
    bool m_visibleObservers = false;
    bool m_statisticsQueued = false;

    std::function<void()> m_closeWindow;
    std::function<bool(const QVStockItem&, qint64)> m_pushAllowed;
    Clock m_clock;
};
