#pragma once

// One security in one fixed chart type, without the chart module's tab strip, tool bar,
// superimposed securities or info mines: the time-sharing chart (0), the five-day chart (1) or
// one K-line period (2 to 12). Pages that want a single chart (trade cards, deal charts, option
// lists, counting windows) embed it. The data road is KLineTimeChartFactoryDriver; the chart
// view of the type is made at creation, the other two only when asked for.
//
// A K-line factory (outside market-index mode) adds a bar of four sub-chart indicators (VOL,
// MACD, KDJ, RSI) under its chart; the sub-chart choice is stored per chart family
// ("QVFactoryFsTechIdxTypes", "QVFactoryFiveDayTechIdxTypes", "QVFactoryKlineTechIdxTypes"), the
// main-chart choice read from "QVKLineMainTechIdxTypes".
//
// Trade and order tags plug in through driver().hooks.refetchEntrustTradeData (after every
// accepted chart answer, true when a K-line answer changed the bar count), driver().hooks.
// entrustDataReceived / fiveDayTradesReceived (answers of the handler), driver().
// reqKTradeDateRange (every full reload of a K-line factory) and tagsChanged (the orders changed
// while the factory is shown with trade tags on). Main thread only.

#include "chart/QVTimeChartProtocol.h"
#include "chart/kline/QVKlineChart.h"
#include "chart/module/KLineTimeChartFactoryDriver.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVMultiSelSegmentView.h"

#include <QDateTime>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>

class KLineChartEntity;
class KLineTimeChartFactory;
class QVFiveDayTimeChart;
class QVTimeChart;

class KLineTimeFactoryDelegate {
public:
    virtual ~KLineTimeFactoryDelegate() = default;
    virtual void kLineTimeFactoryKlineLvlDidChanged(KLineTimeChartFactory*, double level) { Q_UNUSED(level); }
};

class KlineTimeChartTradeTags;

class KLineTimeChartFactory : public QVBaseView,
                              public QVTimeChartProtocol,
                              public QVKlineChartProtocol,
                              public QVFsKlineTechIdxDelegate,
                              public QVMultiSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr double kSegWidth = 60.0;
    static constexpr int kTechIdxBarHeight = 22;
    static inline const QString kFsTechIdxKey = QStringLiteral("QVFactoryFsTechIdxTypes");
    static inline const QString kFiveDayTechIdxKey = QStringLiteral("QVFactoryFiveDayTechIdxTypes");
    static inline const QString kKlineTechIdxKey = QStringLiteral("QVFactoryKlineTechIdxTypes");
    static inline const QString kMainTechIdxKey = QStringLiteral("QVKLineMainTechIdxTypes");
    static inline const QString kCrossCurveKey = QStringLiteral("QVShowCrossCurveLine");
    static inline const QString kDepthTagsKey = QStringLiteral("QVStockTimeDeptTagsSwitch");

    // A factory of one chart type for one security (the view has a zero frame until placed).
    static KLineTimeChartFactory* chartWithType(qint64 chartType, const QVStockItem& item, bool isNeedVol,
                                                bool isMarketKline, QWidget* parent = nullptr);
    ~KLineTimeChartFactory() override;

    void setDelegate(KLineTimeFactoryDelegate* delegate) { m_delegate.set(delegate); }

    // ---- The host's calls ----
    void resetStockWithItem(const QVStockItem& item);
    void reloadData();
    void forceReloadData();
    void setIsOptionListTimeChart(bool on);
    bool isOptionListTimeChart() const { return m_driver->isOptionListTimeChart; }
    void setSupportKDraw(bool on);
    bool supportKDraw() const { return m_supportKDraw; }
    void setSupportTradeTag(bool on);
    bool supportTradeTag() const { return m_supportTradeTag; }
    void setLeftMargin(double margin);
    double leftMargin() const;
    void setKlineLvl(double level);
    double klineLvl() const { return m_klineLvl; }
    void expandKlineChartFactory();
    void shrinkKlineChartFactory();
    // Appearance (also run by show and hide events).
    void viewDidAppear();
    void viewWillDisappear();
    void enablePushLogic();
    void cancelPushLogic();
    bool isTrading() const;
    bool isVisibleFactory() const { return m_isVisible; }
    void setAllowCrossCurveLine(bool on) { m_allowCrossCurveLine = on; }
    bool allowCrossCurveLine() const { return m_allowCrossCurveLine; }

    // ---- Parts ----
    qint64 chartType() const { return m_chartType; }
    const QVStockItem& stockItem() const { return m_driver->stockItem(); }
    bool isNeedVol() const { return m_isNeedVol; }
    bool isMarketKline() const { return m_isMarketKline; }
    bool supportVolChartType() const { return m_chartType >= 2; }
    qv::KLineTimeChartFactoryDriver& driver() { return *m_driver; }
    std::shared_ptr<KLineChartEntity> chartEntity() { return m_driver->currentChartEntity(); }
    // The chart view of the type; the others made on first use.
    QWidget* chartView();
    QVTimeChart* timeChartView();
    QVFiveDayTimeChart* fiveDayTimeChartView();
    QVKlineChart* kLineChartView();
    QVMultiSelSegmentView* techIdxMenu() const { return m_techIdxMenu; }
    QWidget* techIdxLine() const { return m_techIdxLine; }
    // Draws that reached a chart view (for checks).
    int redrawCount() const { return m_redrawCount; }

    // ---- Trade and order tags ----
    QDateTime entrustTradeLastReqTime;
    // The tags' requests, answers and pop-up (the factory's variant of the module's flow).
    KlineTimeChartTradeTags* tradeTags() const { return m_tradeTags; }
    // The K-line chart's tag hovers (its chart delegate calls).
    void klineChartHoverInEntrustTag(QVKlineChart*, const std::shared_ptr<KTimeTradeInfoObj>& trade,
                                     const QRect& globalFrame) override;
    void klineChartHoverOutEntrustTag(QVKlineChart*, const std::shared_ptr<KTimeTradeInfoObj>& trade) override;
    // The orders changed while shown (default: ask the tags again).
    std::function<void()> tagsChanged;

    // ---- Indicators ----
    const QList<qint64>& volCharts() const { return m_driver->volCharts; }
    const QList<qint64>& mainCharts() const { return m_driver->mainCharts; }
    const QList<qint64>& validVolTechIdxTypes() const { return m_validVol; }
    const QList<qint64>& validMainTechIdxTypes() const { return m_validMain; }
    void reloadTechIdxTypes();
    QList<qint64> validatedVolTypes(const QList<qint64>& types, bool forMain) const;
    qsizetype menuIndexOfVolType(qint64 type, bool inMain) const;
    QString techIdxTypesUserDefaultsKey() const;
    void techIdxPreferencesChange(qint64 type);

    // ---- Input ----
    void leftKeyDownAction();
    void rightKeyDownAction();

    // ---- Chart callbacks ----
    void timeChartStepOverMinute(QVTimeChart*) override;
    void timeChartForceCleanData(QVTimeChart*) override;
    void kLineChartDidScrollToLeftTop(QVKlineChart*) override;
    void klineChartStepOverMinute(QVKlineChart*) override;
    void kLineChartKlineLvlDidChanged(QVKlineChart*, double level) override;
    void fsKChartSelectPreVolTypeToNewType(QWidget* chart, qint64 preType, qint64 newType) override;
    void multiSegViewDidSelectedIndex(QVMultiSelSegmentView* view, int index) override;
    void multiSegViewDidDeselectedIndex(QVMultiSelSegmentView* view, int index) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KLineTimeChartFactory(qint64 chartType, const QVStockItem& item, bool isNeedVol, bool isMarketKline,
                          QWidget* parent);
    void _syncTradeTags();
    void timeCharHoverInEntrustTag(QVTimeChart*, KTimeTradeInfoView* view, bool inPriceLine) override;
    void timeCharHoverOutEntrustTag(QVTimeChart*, const std::shared_ptr<KTimeEntrustInfoObj>& order) override;
    KlineTimeChartTradeTags* m_tradeTags = nullptr;
    void setIsMarketKline(bool on);
    void _resetValidIdxTypes();
    void _updateTechIdxUserDefaults();
    void _setUpTechIdxView();
    void _updateTechIdxMenuState();
    void _addTimeChartKLineCharToContentView(QWidget* view);
    void _layoutFrame();
    void _updateKlineTimeCharts();
    void _updateTimeChartView();
    void updateTipsLineState();
    void _updateTipsLine(bool on);
    void timeDeptStatusHasChanged();
    // Flips the cross-hair preference when allowed (true when it did).
    bool handleDoubleClick();
    void hqPermissionSwitch(qint64 changeMask);
    void fetchBaseInfo(const QVariant& openType);
    void tradeTagSwitches();

    std::unique_ptr<qv::KLineTimeChartFactoryDriver> m_driver;
    qv::WeakDelegate<KLineTimeFactoryDelegate> m_delegate;
    qint64 m_chartType = 0;
    bool m_isNeedVol = true;
    bool m_isMarketKline = false;
    bool m_supportKDraw = false;
    bool m_supportTradeTag = false;
    bool m_allowCrossCurveLine = true;
    bool m_isVisible = false;
    double m_klineLvl = 4.0;
    QList<qint64> m_validVol;
    QList<qint64> m_validMain;
    QVTimeChart* m_timeChartView = nullptr;
    QVFiveDayTimeChart* m_fiveDayView = nullptr;
    QVKlineChart* m_kLineChartView = nullptr;
    QVMultiSelSegmentView* m_techIdxMenu = nullptr;
    QWidget* m_techIdxLine = nullptr;
    // The time-sharing chart's day laid on its axis.
    std::shared_ptr<KLineChartEntity> m_timeEntity;
    QSize m_currentViewSize;
    int m_redrawCount = 0;
    // The double click of the current gesture has flipped the cross-hair (cleared by a press).
    bool m_doubleClickTaken = false;
};
