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
class QVStockChipVC;
class QMenu;
class QVButton;
class QVDragDropdLabel;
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
    void forceReloadData();
    void setChangeKlineType(bool on);
    void fetchBasicInfo();
    void setChartViewType(qint64 type);
    qint64 chartViewType() const { return m_chartViewType; }
    void setIsPreIpo(bool preIpo);
    void setIsFullScreenKlineRequesting(bool on);
    void setAllowCrossCurveLine(bool on);
    void setSupportMenu(bool on) { m_supportMenu = on; }
    void setSupportKDraw(bool on) { m_supportKDraw = on; }
    bool supportKDraw() const { return m_supportKDraw; }
    void setSupportTradeTag(bool on);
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

    void setIsAppeared(bool appeared);
    void viewWillAppear();
    void viewWillDisappear();
    void _initUI();
    void _setUpTabMenuView();
    QVTipsButton* setUpButton(const QString& image, const QString& tips);
    void _layoutFrame();
    void _layoutMenuBarUI();
    bool _updateContentViewAtIndex(qint64 menuIndex);
    void _deallocCharts();
    void _setupStockView();
    QVKlineChart* _newKlineChart();
    void _addTimeChartKLineCharToContentView(QWidget* view);
    void _resetKlineEntity();
    void _cleanStockInfo();
    void _resetKlineOffset();
    void handleDoubleClick();
    void storeChartType();
    void recordSwitchEvent(qint64 type);
    void presentTimeChart();
    void reqEntrustData();
    void entrustDataIn(const QJsonValue& data);
    void stockDetailIn(const QString& code);
    void failed(const ChartDataRequestFailure& failure);
    void marketOpenStateChange(const QVariant& openType);
    QVKlineChart*& klineSlot(qint64 type);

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
    qint64 m_kLineCoordsType = 0;
    qint64 m_kLinescaleTagsType = 0;
    qint64 m_kLineDrawType = 0;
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
    QList<std::shared_ptr<KTimeEntrustInfoObj>> m_orders;
    bool m_quoteIn = false;
    bool m_ordersAsked = false;
    QPointer<QVHistoryMinutesWC> m_historyWin;
    KlineTimeChartDrawing* m_drawing = nullptr;

    // Range tools, statistics and chip panel.
    QPointer<QVDragMaskView> m_dragMaskView;
    std::unique_ptr<KLineStatisticsVC> m_statisticsView;
    QPointer<QVStockChipVC> m_stockChipVc;
    bool m_barsObserved = false;
};
