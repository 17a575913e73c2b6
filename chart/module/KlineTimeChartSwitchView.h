#pragma once

// The chart module of one security: one chart at a time out of the thirteen chart types (0
// time-sharing, 1 five-day, 2 day, 3 week, 4 month, 5 to 10 minute K-lines of 1, 5, 15, 30, 60
// and 120 minutes, 11 quarter, 12 year), kept supplied by the chart data driver
// (qv::ChartDataDriver), with the strip of chart-type tabs, the code label and the collapse and
// drawing buttons, the tool bar, room for the indicator overlay and selector bars and the chip
// panel, the keys and the stock page's hot keys.
//
// Page types: 0 stock detail page (tab strip, adjustment from "SelectRevertRightsType", the type
// stored in "QVStockMainChartType" with usage events), 1 compact market charts (no strip, no
// adjustment, no selector bar, no focus change), 2 trade charts page (strip without collapse
// buttons and code label, type stored, no usage events).
//
// The data requests leave through the driver (its request port can be replaced). Redraws are
// throttled to one per 0.5 s with one trailing redraw; the throttle's clock is injectable.
// Main thread only.

#include "chart/QVHistoryMinutesWC.h"
#include "chart/QVTimeChartProtocol.h"
#include "chart/kline/QVKlineChart.h"
#include "chart/module/KlineToolBarVC.h"
#include "chart/module/QVDragMaskView.h"
#include "indicator/settings/QVKlineTechIdxSettingVC.h"
#include "indicator/settings/QVTechIdxMenuView.h"
#include "indicator/settings/QVTechIdxOverlayBar.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVSegmentView.h"

#include <QJsonValue>
#include <QPointer>
#include <QSize>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <span>
#include <memory>

class KLineChartEntity;
class KLineChartRecordEntity;
class KLineStatisticsVC;
class KTimeEntrustInfoObj;
class KlineTimeChartDrawing;
class KlineTimeChartSwitchView;
class KlineTimeChartTradeTags;
class QVKLineInfoMines;
class KTimeTradeInfoObj;
class KTimeTradeInfoView;
class QVStockChipVC;
class QMenu;
class QVButton;
class QVDragDropdLabel;
class QVStockSuperImposeWC;
class QVTimeChart;
class QVTipsButton;
struct ChartDataRequestFailure;
namespace qv {
class ChartDataDriver;
}

// What the module tells its host page; every call is optional.
class KlineTimeChartSwitchViewDelegate {
public:
    virtual ~KlineTimeChartSwitchViewDelegate() = default;
    // A switch has set up the new chart, before its data is asked for.
    virtual void klineTimeChartSwitchViewSwitchType(KlineTimeChartSwitchView*, qint64 type) { Q_UNUSED(type); }
    // The end of every chart-type switch.
    virtual void klineTimeChartChangedSelectChart(KlineTimeChartSwitchView*) {}
    // The collapse buttons: true when the side is to be shown again.
    virtual void klineTimeChartSwitchViewLeftExpand(bool expanded) { Q_UNUSED(expanded); }
    virtual void klineTimeChartSwitchViewRightExpand(bool expanded) { Q_UNUSED(expanded); }
    virtual void klineTimeChartSwitchViewDidDoubleClick(KlineTimeChartSwitchView*) {}
    virtual void klineTimeChartSwitchViewClickCreateNewNotes() {}
    // The K-line's crosshair moved to another bar (the overlay bar has taken its values).
    virtual void klineTimeChartSwitchViewUpdateMaValue(KlineTimeChartSwitchView*, const std::shared_ptr<QVChartRecord>& record)
    {
        Q_UNUSED(record);
    }
};

class KlineTimeChartSwitchView : public QVBaseView,
                                 public QVSegmentViewDelegate,
                                 public QVTimeChartProtocol,
                                 public QVKlineChartProtocol,
                                 public KlineToolBarDelegate,
                                 public QVDragMaskViewDelegate,
                                 public QVTechIdxMenuViewDelegate,
                                 public TechIdxOverlayBarDelegate,
                                 public QVFsKlineTechIdxDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kMinuteMenuBase = 1835626059; // "minK"
    static constexpr double kRedrawSeconds = 0.5;
    static constexpr int kTabStripHeight = 30;
    static constexpr int kToolBarHeight = 20;
    static constexpr int kSelectorHeight = 25;
    static constexpr int kChipWidth = 200;
    static inline const QString kMainChartTypeKey = QStringLiteral("QVStockMainChartType");
    static inline const QString kRevertRightsKey = QStringLiteral("SelectRevertRightsType");

    KlineTimeChartSwitchView(const QVStockItem& stock, qint64 chartType, bool needTabbar, bool needVolume,
                             qint64 pageType, QWidget* parent = nullptr);
    ~KlineTimeChartSwitchView() override;

    void setDelegate(KlineTimeChartSwitchViewDelegate* delegate) { m_delegate.set(delegate); }

    // ---- The host's calls ----
    // Another security (nothing when the code is the same); the host calls reloadData after.
    void setStockItem(const QVStockItem& stock);
    const QVStockItem& stockItem() const { return m_stockItem; }
    void reloadData();
    // The host's timer refresh: the reload above, minus a request the chart's own timers have
    // made since the host's last refresh (the chart asks for it once a period, not twice).
    void autoRefreshData();
    void forceReloadData();
    void setChangeKlineType(bool on);
    void fetchBasicInfo();
    void setChartViewType(qint64 type);
    qint64 chartViewType() const { return m_chartViewType; }
    // The time-sharing chart in a US session: by its market-state code (-3 overnight, -2
    // after-hours, -1 pre-market, 0 and 1 regular), or by the session (0 pre-market, 1 regular,
    // 2 after-hours, 3 overnight).
    void swithToTimeChartBfAftType(qint64 marketStateCode);
    void swithToTimeChartType(qint64 session);
    void setIsPreIpo(bool preIpo);
    void setIsFullScreenKlineRequesting(bool on);
    void setAllowCrossCurveLine(bool on);
    // Shows or hides the lasting crosshair of the chart on screen.
    void updateTipsLine(bool on);
    void setSupportMenu(bool on) { m_supportMenu = on; }
    void setSupportKDraw(bool on) { m_supportKDraw = on; }
    bool supportKDraw() const { return m_supportKDraw; }
    void setSupportTradeTag(bool on);
    // The order and trade tags (requests, answers, pop-up).
    KlineTimeChartTradeTags* tradeTags() const;
    // The corporate-event pop-up and announcement window (made on first use).
    QVKLineInfoMines* infoMines();
    void closeTradeTagEditWin();
    void setSupportInfoMines(bool on) { m_supportInfoMines = on; }
    // Shows a matched range of bars on the day K-line ("extentKCount", "originBeginMatchDate",
    // "preSelTime").
    void jumpDayKAndExtentWithKCount(const QVariantMap& info);
    qint64 klineState() const { return m_klineState; }
    qint64 extentKCount() const { return m_extentKCount; }

    // ---- Chart types, tabs and the minute menu ----
    static qint64 menuIdxForChart(qint64 type);
    static qint64 chartTypeForMenuIdx(qint64 index);
    static QStringList minuteTitles();
    void selectTabMenuFor(qint64 type, bool trigger);
    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;
    QMenu* minutesKMenu();
    // Refills the minute menu; pops it up under tab 7 unless `popUp` is false.
    void moreKlineMenuAction(bool popUp = true);
    void minutesItemClick(qint64 tag);
    qint64 currentMinuteType() const { return m_currentMinuteType; }
    // Gives tab 7 a minute type (7 to 12) and its title without selecting the tab or switching
    // the chart: a page made again (a skin switch rebuilds the window) keeps the user's choice.
    // Nothing without a strip or for another type.
    void setCurrentMinuteType(qint64 type);
    void btnExpandAction(QVTipsButton* sender);
    void btnDrawingAction();
    void switchCodeNameAction();
    void _resetLblCodeText();

    // ---- Keys ----
    void hotKeysForF5();
    void hotKeysForEnter();
    void hotKeysForCtrB();
    void hotKeysForCtrV();
    void hotKeyForF12() {}
    // A host hot key by its name ("hotKeysForF5", ...); false for a name the module does not know.
    bool hotKeyAction(const QString& action);
    void leftKeyDownAction();
    void rightKeyDownAction();
    void pageUpTableData();
    void pageDownTableData();
    // The bar under the day chart's crosshair while the crosshair shows; set by the K-line view's
    // crosshair (unset or none: Enter acts as F5).
    std::function<std::shared_ptr<KLineChartRecordEntity>()> dayChartCrosshairRecord;
    // The past-day minute window (null while closed).
    QVHistoryMinutesWC* historyMinuteWin() const { return m_historyWin; }
    void closeHistoryMinuteWin();
    // An open past-day window follows the day chart's crosshair to its bar.
    void _refreshHistoryMinData();

    // ---- Range tools (armed from the context menu) ----
    enum RangeTool : qint64 { kRangeZoom = 0, kRangeStatistics = 1, kRangePattern = 2 };
    // Arms a range tool on the current K-line chart: the next drag over the chart picks the bars.
    void beginRangeTool(qint64 tool);
    // (KlineTimeChartSwitchViewRange.cpp)
    QVDragMaskView* dragMaskView();
    QVDragMaskView* shownDragMask() const;
    KLineStatisticsVC* statisticsView();
    KLineStatisticsVC* statisticsViewIfMade() const { return m_statisticsView.get(); }
    void dragMaskViewDidDraggedFinish(QVDragMaskView* mask, const QRect& rect) override;
    void klineChartDidChooseExtent(QVKlineChart* chart, const qv::Range& range) override;
    void klineChartDidCloseExctent(QVKlineChart* chart, bool handClose) override;
    void openKlineStatistics(std::span<const std::shared_ptr<QVChartRecord>> records);
    void setExtentKCount(qint64 count);
    const QString& orgBeginMatchingDate() const { return m_orgBeginMatchingDate; }
    const QString& preSelTime() const { return m_preSelTime; }
    void _updateDragMaskView();
    // Escape: the statistics window closes and the range mask goes; false when there was nothing.
    bool cancelRangeTools();
    // The modal notice of the range tools ("提示" with one button "确定"); replaceable by tests.
    std::function<void(const QString& text)> rangeAlert;

    // ---- Bars, panes, chip panel, event switches (KlineTimeChartSwitchViewBars.cpp) ----
    QVTechIdxMenuView* techMenu() const;
    QVTechIdxOverlayBar* techIdxOverBar() const;
    const QList<qint64>& mainCharts() const;
    const QList<qint64>& volCharts() const;
    void techIdxMenuDidSelType(QVTechIdxMenuView* menu, qint64 type, bool isMainTech) override;
    void techIdxMenuDidDeSelType(QVTechIdxMenuView* menu, qint64 type, bool isMainTech) override;
    void techIdxMenuDidReloadMainTypes(QVTechIdxMenuView* menu, const QList<qint64>& mainTypes,
                                       const QList<qint64>& volTypes) override;
    void techIdxMenuDidSelChip(QVTechIdxMenuView* menu, bool selected) override;
    void techIdxBarSelMainTypes(QVTechIdxOverlayBar* bar, const QList<qint64>& types) override;
    void techIdxBarForTypeIsReveal(QVTechIdxOverlayBar* bar, qint64 type, bool reveal) override;
    void techIdxBarDidClickConfig(QVTechIdxOverlayBar* bar, qint64 type) override;
    void fsKChartSelectPreVolTypeToNewType(QWidget* chart, qint64 preType, qint64 newType) override;
    void fsKChartWillCloseVol(QWidget* chart, qint64 type) override;
    void fsKChartDidClickConfigVol(QWidget* chart, qint64 type) override;
    void fsKChartUpdateMaValue(QVKlineChart* chart, const std::shared_ptr<QVChartRecord>& record) override;
    void kLineChartKlineLvlDidChanged(QVKlineChart* chart, double level) override;
    void klineChartPriceFrameDidChanged(QVKlineChart* chart, const QRectF& frame) override;
    void kLineChartLongPressedChanged(QVKlineChart* chart, const std::shared_ptr<QVChartRecord>& record) override;
    void kLineChartEndLongPressed(QVKlineChart* chart) override;
    bool klineChartDidDoubleClickAtRecord(QVKlineChart* chart, const std::shared_ptr<QVChartRecord>& record) override;
    void techIdxPreferencesChange(qint64 type);
    void _recalculateMainTechIdxType(qint64 type);
    bool showStockChip() const;
    bool hasStockChipShowed() const;
    QVStockChipVC* kStockChipVc();
    QVStockChipVC* stockChipIfMade() const;
    void _showStockChipChart();
    void _closeStockChipChart();
    void _updateStockChipChartData();
    void _followChartPriceRange();
    static bool klineInfoMinePreferenceSwitch(qint64 type);
    void _klineInfoMinesSwitchStateUpdate(bool redraw);
    // The past-day minute window on the day chart's crosshair bar, at the module window's
    // bottom-right corner.
    void _showHistoryMinuteWin(const std::shared_ptr<KLineChartRecordEntity>& record);
    void _setUpBars();
    void _setUpRangeTools();

    // ---- Context menu (KlineTimeChartSwitchViewMenu.cpp) ----
    // Tags of submenu items: four letters read as a big-endian number, plus the item's index.
    static constexpr qint64 kTagCoor = 1668247410; // 'coor' time-sharing normal coordinates
    static constexpr qint64 kTagCoos = 1668247411; // 'coos' time-sharing full coordinates
    static constexpr qint64 kTagCork = 1668248171; // 'cork' + 0..4 K-line coordinates and scales
    static constexpr qint64 kTagKTyp = 1800698224; // 'kTyp' + 0..3 K-line style
    static constexpr qint64 kTagFsdj = 1718838378; // 'fsdj' + 0..4 time-sharing superimposition
    static constexpr qint64 kTagKxdj = 1803052138; // 'kxdj' + 0..1 K-line superimposition
    static constexpr qint64 kTagNote = 1852798053; // 'note'
    // The menu, emptied and refilled on every opening (created on first use).
    QMenu* rightMenu();
    // Rebuilds the menu for the current chart, security and watchlist; pops it up at the pointer
    // unless `popUp` is false.
    void showRightMenu(bool popUp = true);
    void rightMenuClick(qint64 tag);
    bool validateMenuItem(const QString& title) const;
    void removeZxStock(const QVStockItem& stock);
    void setKLinescaleTagsType(qint64 type);
    // The scale in force before superimposition switched to percent (-1 none) and whether that
    // percent scale was put back for a chart with nothing superimposed: kept per account beside
    // the scale itself, so that a chart made later (another window, the next start) knows the
    // percent scale came with a list.
    static constexpr const char* kPreScaleKey = "QVKLineCoordsScaleBeforeImpose";
    static constexpr const char* kPercentLeftKey = "QVKLineCoordsPercentAwaitsImpose";
    void setPrekLinescaleTagsType(qint64 type);
    void setPercentLeftForEmptyList(bool left);
    bool percentLeftForEmptyList() const { return m_percentLeftForEmptyList; }
    void _updateFullCoordinate();
    bool isFsFullCoordinate() const { return m_isFsFullCoordinate; }
    qint64 kLineCoordsType() const { return m_kLineCoordsType; }
    qint64 kLinescaleTagsType() const { return m_kLinescaleTagsType; }
    qint64 kLineDrawType() const { return m_kLineDrawType; }
    bool supportMenu() const { return m_supportMenu; }
    // The module's modal alert: 1000 for the first button, 1001 for the second.
    int alertWithTitle(const QString& title, const QString& detail, const QString& btn1, const QString& btn2);
    // Runs the alerts (title, detail, first, second button or empty); default: the shared
    // informational alert, 330 x 145, centred.
    std::function<int(const QString&, const QString&, const QString&, const QString&)> runAlert;
    // Whether the security is in the watchlist (default: the session's watchlist manager).
    std::function<bool(const QString& code)> isInWatchlist;

    // ---- Superimposed securities (KlineTimeChartSwitchViewSuperimpose.cpp) ----
    void _updateSuperimposePreference();
    void saveSuperimposePreference();
    void _handleFSStockSuperimpose(qint64 index);
    void _handleKlineStockSuperimpose(qint64 index);
    // The picker, made on first use.
    QVStockSuperImposeWC* stockSuperimposeWc();
    QVStockSuperImposeWC* existingSuperimposeWc() const;
    void _showSuperImposeWindow();
    void _closeStockSuperimposeWindow();
    void _updateStockSuperimpose(bool request);
    // A K-line chart of another security or type follows the percent scale of its own list.
    void _followSuperimposeScale(bool hasSuperimpose);
    void _deleteSuperimposeStock(const QVStockItem& stock);
    void klineToolBarCloseSuperimposeStock(KlineToolBarVC*, const std::shared_ptr<QVStockItem>& stock) override;
    // The overlay bar's legend close button.
    void techIdxBarCloseSuperimposeStock(const QVStockItem& stock);
    void techIdxBarCloseSuperimposeStock(QVTechIdxOverlayBar*, const QVStockItem& stock) override;
    void _fsSuperimposeCoordsReverse();
    void _superimposeTagsSwitchChanged();
    void subscribeSuperimposeStocks();
    void unsubscribeSuperimposeStocks();
    // The picker's list changed.
    void superimposeStocksChanged();
    bool indexSuperimposeState() const;
    bool industrySuperimposeState() const;
    bool relatedStockSuperimposeState() const;
    qint64 prekLinescaleTagsType() const { return m_prekLinescaleTagsType; }
    // The legends' securities last given to the overlay bar (K-line types).
    const QList<QVStockItem>& overlaySuperimposeItems() const { return m_overlaySuperimposeItems; }

    // ---- Parts (for the host and for checks) ----
    qint64 pageType() const { return m_pageType; }
    qint64 klineFqType() const { return m_klineFqType; }
    bool isNeedTabbar() const { return m_isNeedTabbar; }
    bool isAppeared() const { return m_isAppeared; }
    qv::ChartDataDriver& driver() { return *m_driver; }
    KlineToolBarVC* toolBar() const { return m_toolBar.get(); }
    QVSegmentView* tabMenu() const { return m_tabMenu; }
    QVButton* minuteMenuButton() const { return m_moreButton; }
    QVDragDropdLabel* lblCode() const { return m_lblCode; }
    QVTipsButton* btnLeftExpanded() const { return m_btnLeftExpanded; }
    QVTipsButton* btnRightExpanded() const { return m_btnRightExpanded; }
    QVTipsButton* btnDrawView() const { return m_btnDrawView; }
    QWidget* tabMenuBgView() const { return m_tabMenuBgView; }
    QWidget* midBgView() const { return m_midBgView; }
    QWidget* overlayBarView() const { return m_overlayBar; }
    QWidget* selectorBarView() const { return m_selectorBar; }
    QVTimeChart* timeChartView() const { return m_timeChartView; }
    QWidget* fiveDayTimeChartView() const { return m_fiveDayView; }
    QVKlineChart* currentKlineView() const;
    QWidget* currentChartView() const;
    // The day as the time-sharing chart shows it (the driver's minutes laid on the axis).
    const std::shared_ptr<KLineChartEntity>& timeEntity() const { return m_timeEntity; }
    std::shared_ptr<KLineChartEntity> currentChartEntity();
    // The room of the chip panel; the panel's view is laid there while it is shown.
    void setStockChipView(QWidget* view);
    QRect chartFrame() const;
    int redrawCount() const { return m_redrawCount; }
    DelayTimeModel& updateChartsDelayer() { return m_updateChartsDelayer; }
    // Usage events (default: the analytics helper).
    std::function<void(const QString&)> recordEvent;
    // The drawing palette (default: the chart services' hook).
    std::function<void()> toggleDrawingPalette;
    // The Delete key: the selected drawing goes (set by the drawing tools).
    std::function<void()> deleteDrawView;
    // The module's drawings (layers, store, synchronisation).
    KlineTimeChartDrawing* drawing() const { return m_drawing; }

    // ---- Redraw ----
    void _updateChartViews();
    void _updateChartsViewsLimit();
    void layoutNow();

    // ---- Tool bar ----
    void klineToolBarSelTimeTradeType(KlineToolBarVC*, qint64 type) override;
    void klineToolBarChooseRevertRightType(KlineToolBarVC*, qint64 type) override;
    void klineToolBarClickAdd(KlineToolBarVC*) override;
    void klineToolBarClickMinus(KlineToolBarVC*) override;

signals:
    // A chart of the current type has been drawn with data.
    void chartDrawn(qint64 chartType);
    // The chart type or the security is about to change (the charts of now still stand).
    void chartWillSwitch();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Time-sharing chart callbacks.
    void timeChartStepOverMinute(QVTimeChart*) override;
    void timeChartForceCleanData(QVTimeChart*) override;
    // K-line chart callbacks.
    void kLineChartDidScrollToLeftTop(QVKlineChart*) override;
    void klineChartStepOverMinute(QVKlineChart*) override;
    void klineChart4SecCallbackInTrading(QVKlineChart*) override;
    void klineChartDidReceivedStockBaseInfo(QVKlineChart*, const QString& code) override;
    void kLineLogCoordsValueNegative(QVKlineChart*) override;

    void setIsAppeared(bool appeared);
    void viewWillAppear();
    void viewWillDisappear();
    void _initUI();
    void _setUpTabMenuView();
    QVTipsButton* setUpButton(const QString& image, const QString& tips);
    void _layoutFrame();
    // The main-chart overlay bar along the top, clear of the tool bar's right-hand tools.
    void placeOverlayBar();
    void _layoutMenuBarUI();
    bool _updateContentViewAtIndex(qint64 menuIndex);
    void _deallocCharts();
    void _setupStockView();
    QVKlineChart* _newKlineChart();
    void _addTimeChartKLineCharToContentView(QWidget* view);
    void _resetKlineEntity();
    // Another security: the chart drawn for the one before is cleared, so that nothing of it shows
    // under the new title while the new data come.
    void _clearDrawnChart();
    void _cleanStockInfo();
    void _resetKlineOffset();
    void handleDoubleClick();
    void storeChartType();
    void recordSwitchEvent(qint64 type);
    void presentTimeChart();
    void reqEntrustData();
    void entrustDataIn(const QJsonValue& data);
    void _syncTradeTagFlow();
    void _tradeTagFlagsAfterOrderEvent();
    // The trade and order tag flags of the current chart, from the flow's rules.
    void _applyTradeTagFlags();
    void _kTimeTradeInfoStateChangeNotify();
    // The tag hovers of the charts.
    void timeCharHoverInEntrustTag(QVTimeChart*, KTimeTradeInfoView* view, bool inPriceLine) override;
    void timeCharHoverOutEntrustTag(QVTimeChart*, const std::shared_ptr<KTimeEntrustInfoObj>& order) override;
    void klineChartHoverInEntrustTag(QVKlineChart*, const std::shared_ptr<KTimeTradeInfoObj>& trade,
                                     const QRect& globalFrame) override;
    void klineChartHoverOutEntrustTag(QVKlineChart*, const std::shared_ptr<KTimeTradeInfoObj>& trade) override;
    // The event icons of the K-line chart.
    void klineChartDidHoverIntoInfoMines(QVKlineChart*, const std::shared_ptr<QVChartRecord>& record, qint64 kind,
                                         const QPoint& globalAnchor) override;
    void klineChartDidHoverOutInfoMines(QVKlineChart*) override;
    bool klineChartClickInfoMines(QVKlineChart*, const std::shared_ptr<QVChartRecord>& record, qint64 kind) override;
    void stockDetailIn(const QString& code);
    void failed(const ChartDataRequestFailure& failure);
    void marketOpenStateChange(const QVariant& openType);
    QVKlineChart*& klineSlot(qint64 type);
    void _klineRightMemuActTag(qint64 tag);
    bool _menuSelectKlineScaleType(qint64 type);
    bool supportSimilarKline() const;
    void popOptionalGroup(const QVStockItem& stock, int type);
    void refreshSuperimposeWc();

    qv::WeakDelegate<KlineTimeChartSwitchViewDelegate> m_delegate;
    std::unique_ptr<qv::ChartDataDriver> m_driver;
    QVStockItem m_stockItem;
    qint64 m_pageType = 0;
    qint64 m_chartViewType = 0;
    qint64 m_klineFqType = 0;
    qint64 m_currentMinuteType = 7;
    qint64 m_klineState = 0;
    qint64 m_extentKCount = 0;
    QString m_orgBeginMatchingDate;
    QString m_preSelTime = QStringLiteral("0");
    bool m_isNeedTabbar = false;
    bool m_isNeedVol = false;
    bool m_isAppeared = false;
    bool m_supportMenu = false;
    bool m_supportKDraw = false;
    bool m_supportTradeTag = false;
    bool m_supportInfoMines = false;
    bool m_allowCrossCurveLine = true;
    bool m_switchChartForEnterKey = false;
    bool m_isIndexType = false;
    bool m_shouldCleanExtent = true;
    bool m_forwardingKey = false;
    // A double click reaches the module once from the chart under it and again as the copy the
    // chart passes on; only the first of one press counts.
    bool m_doubleClickTaken = false;
    qint64 m_kLineCoordsType = 0;
    qint64 m_kLinescaleTagsType = 0;
    qint64 m_kLineDrawType = 0;
    bool m_isFsFullCoordinate = false;
    qint64 m_prekLinescaleTagsType = -1;
    // Security and K-line type whose list last set the scale, and whether the percent scale of
    // superimposition was put back because that chart had nothing superimposed.
    QString m_superimposeScaleOwner;
    bool m_percentLeftForEmptyList = false;
    QVariantMap m_preFsSuperimpose;
    QVariantMap m_preKlineSuperimpose;
    QMenu* m_rightMenu = nullptr;
    QPointer<QVStockSuperImposeWC> m_stockSuperimposeWc;
    QList<QVStockItem> m_overlaySuperimposeItems;
    double m_klineLvl = 4.0;
    QSize m_currentViewSize;

    // Strip.
    QWidget* m_tabMenuBgView = nullptr;
    QVDragDropdLabel* m_lblCode = nullptr;
    QVTipsButton* m_btnLeftExpanded = nullptr;
    QVTipsButton* m_btnRightExpanded = nullptr;
    QVTipsButton* m_btnDrawView = nullptr;
    QVSegmentView* m_tabMenu = nullptr;
    QVButton* m_moreButton = nullptr;
    QMenu* m_minutesKMenu = nullptr;
    DelayTimeModel m_updateChartsDelayer;
    int m_redrawCount = 0;

    // Bars and chart views.
    QWidget* m_midBgView = nullptr;
    std::unique_ptr<KlineToolBarVC> m_toolBar;
    QWidget* m_overlayBar = nullptr;
    QWidget* m_selectorBar = nullptr;
    QWidget* m_chipView = nullptr;
    QVTimeChart* m_timeChartView = nullptr;
    QWidget* m_fiveDayView = nullptr;
    QVKlineChart* m_kLineChartView = nullptr;
    QVKlineChart* m_weekKLineChartView = nullptr;
    QVKlineChart* m_monthKLineChartView = nullptr;
    QVKlineChart* m_minutesKlineChartView = nullptr;
    QList<QPointer<QWidget>> m_contentSubViews;

    // Time-sharing presentation.
    std::shared_ptr<KLineChartEntity> m_timeEntity;
    KlineTimeChartTradeTags* m_tradeTags = nullptr;
    QVKLineInfoMines* m_infoMines = nullptr;
    bool m_quoteIn = false;
    // The full reload of the current security and chart type has gone out (entity reset, base
    // data, sector and underlying asked) and awaits the chart's first answer: a reload meanwhile
    // (a refresh pass on a slow connection) asks the chart again but starts nothing over.
    bool m_fullReloadSent = false;
    bool m_autoRefreshing = false;
    QDateTime m_lastAutoRefresh; // the driver's clock at the host's last timer refresh
    bool m_quoteAskedAgain = false; // the base data asked again after the day came without it
    // The next reload is full (chart type, session or data changed).
    void _askFullReload();
    QPointer<QVHistoryMinutesWC> m_historyWin;
    KlineTimeChartDrawing* m_drawing = nullptr;

    // Range tools, statistics and chip panel.
    QPointer<QVDragMaskView> m_dragMaskView;
    std::unique_ptr<KLineStatisticsVC> m_statisticsView;
    QPointer<QVStockChipVC> m_stockChipVc;
    bool m_barsObserved = false;
};
