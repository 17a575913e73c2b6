#pragma once

#include "data/push/DelayTimeModel.h"
#include "proto/screener.pb.h"
#include "analysis/bubble/QVBubbleChart.h"
#include "models/strategy/QVBubbleScreenRules.h"
#include "models/strategy/QVStrategyConditionModel.h"
#include "models/strategy/QVStrategyReqHandler.h"
#include "ui/common/WeakDelegate.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVAppMiniMouseHoverVC;
class QVBMPSwithVC;
class QVBaseView;
class QVBubbleColorTipsView;
class QVHoverPopWC;
class QVLabel;
class QVPopButton;
class QToolButton;
class HqPickerConditionVo;

// Told about the security a user clicked on the chart, and after a stock screening the first
// result the data centre knows.
class QVBubbleChartVCDelegate {
public:
    virtual ~QVBubbleChartVCDelegate() = default;
    virtual void bubbleChartVcSelectStockItem(const QVStockItem& stock) { (void)stock; }
};

// The bubble chart screen: runs a screening through its request handler (stocks 10050, warrants
// 10056), then fetches only the four chosen fields of the matches (stocks 10083 in segments of
// 1000 codes 0.2 s apart, drawn once every segment answered; warrants 10066 with the underlying's
// price), plots them with the bubble chart and its colour legend, offers the saved plans and the
// four field menus of its strategy type (1 warrants; 2, 3, 6 stocks of Hong Kong, the US and
// A-shares), shows the Hong Kong basic-quote banner to users without Level 2, a quote card on
// hover, reports a click to its host and opens the stock page on a double click. Its hosts
// (the stock picker screen, the warrant screener) swap its view in place of their result list.
class QVBubbleChartVC : public QWidget, public QVStrategyReqHandlerDelegate, public QVBubbleChartDelegate {
    Q_OBJECT
public:
    static constexpr double kHoverDebounceSeconds = 0.5;
    static constexpr double kHoverCloseSeconds = 0.5;
    static constexpr int kPopWidth = 376, kPopHeight = 185;
    static constexpr int kPlanPageSize = 200;

    explicit QVBubbleChartVC(qint64 strategyType = 2, QWidget* parent = nullptr);
    ~QVBubbleChartVC() override;

    void setDelegate(QVBubbleChartVCDelegate* delegate) { m_delegate = delegate; }
    using FilterCountBlock = std::function<void(qint64 count)>;
    void setFilterCountBlock(FilterCountBlock block) { m_filterCountBlock = std::move(block); }
    using SelStergyMixBlock = std::function<void(const QVStrataryMyPlanModel& plan)>;
    void setSelStergyMixBlock(SelStergyMixBlock block) { m_selStergyMixBlock = std::move(block); }

    qint64 strategyType() const { return m_strategyType; }
    void setStrategyType(qint64 type);
    int marketType() const { return m_marketType; }
    // The picker's market (0 Hong Kong, 1 A-shares, 2 US); a stock screen also takes the market's
    // strategy type.
    void setMarketType(int market);

    // ---- The picker screen's entry points (as its result grid has them)
    quint64 pickType() const { return m_pickType; }
    // The bubble chart has no columns to follow: only the pick type is kept.
    void pickTypeHadChangedWithType(quint64 pickType, const QStringList& changedViewIds);
    void requestBubbleWithConditionArr(const QVStrategyConditionModels& conditions);

    // ---- Screening
    void requestWarrantDataWithStrategy(const QList<HqPickerConditionVo>& conditions, const QVStockItem* stockItem);
    void requestStockPickDataWithConditions(const QList<PickerConditionParam>& conditions, int marketType);
    void refreshAction();
    void cleanCommixState();
    void refreshStragegyDetailDatas();
    void requestMyStrateData();
    void switchCoordsAction();

    // ---- Parts
    QVBubbleChart* bubbleChart() const { return m_chart; }
    QVBubbleColorTipsView* colorView() const { return m_colorView; }
    QVPopButton* strategyPopBtn() const { return m_strategyPop; }
    QVPopButton* coordsHorPopBtn() const { return m_horPop; }
    QVPopButton* coordsVerPopBtn() const { return m_verPop; }
    QVPopButton* colorPopBtn() const { return m_colorPop; }
    QVPopButton* sizePopBtn() const { return m_sizePop; }
    QWidget* bottomBg() const { return m_bottomBg; }
    int bottomHeight() const { return m_bottomHeight; }
    QVBMPSwithVC* bmpVC();
    bool bannerShown() const { return m_bannerShown; }
    QVHoverPopWC* popHoverWc();
    QVAppMiniMouseHoverVC* popHoverVc();
    QVStrategyReqHandler& reqHandler();
    qv::bubblescreen::Selections selections() const;
    const QVBubbleModels& dataArray() const { return m_dataArray; }
    qsizetype resultCount() const { return m_onlyCodesNamesArr.size(); }
    int reqCount() const { return m_reqCount; }
    int currentReqCount() const { return m_currentReqCount; }
    const QList<QVStrataryMyPlanModel>& strategyArr() const { return m_strategyArr; }
    void decideBanner();

    // ---- Seams for tests
    void setClock(DelayTimeModel::Clock clock);
    QDateTime now() const;
    void setCanReadLv2(std::function<bool()> canRead) { m_canReadLv2 = std::move(canRead); }
    // Runs a segment send after a delay (the main loop by default).
    using Scheduler = std::function<void(double seconds, std::function<void()> run)>;
    void setScheduler(Scheduler scheduler) { m_scheduler = std::move(scheduler); }
    // The stock detail send of one segment (the handler by default).
    using StockDetailSender = std::function<void(const QStringList& codes, const QStringList& keys, qint64 market,
                                                 const std::optional<QString>& realTimeCount)>;
    void setStockDetailSender(StockDetailSender sender) { m_stockDetailSender = std::move(sender); }
    using WarrantDetailSender = std::function<void(const QStringList& codes, const QStringList& keys,
                                                   const std::optional<QString>& realTimeCount)>;
    void setWarrantDetailSender(WarrantDetailSender sender) { m_warrantDetailSender = std::move(sender); }
    // The pointer's screen position and the screen of the hover pop-up.
    void setPointerSource(std::function<QPoint()> source) { m_pointer = std::move(source); }
    void setScreenRectSource(std::function<QRect()> source) { m_screenRect = std::move(source); }
    // Opens a security in the stock module (the shell's module switch by default).
    void setOpenStockBlock(std::function<void(const QVStockItem&)> block) { m_openStock = std::move(block); }
    DelayTimeModel& hoverDelayer();
    DelayTimeModel& delayCloseWin();
    // How many times the chart was handed new data.
    int chartUpdates() const { return m_chartUpdates; }

    // ---- Request handler answers
    void strategyReqDidRecvMyStrategyData(QVStrategyReqHandler*,
                                          const std::optional<QList<QVStrataryMyPlanModel>>& plans) override;
    void strategyReqDidRecvWarrantFilterData(QVStrategyReqHandler*, const QList<HqSecurityCodeVO>& codes) override;
    void strategyReqDidRecvStockPickerDatas(QVStrategyReqHandler*, const QList<std::shared_ptr<QVStockModel>>& stocks,
                                            const QString& totalCount) override;
    void strategyReqDidRecvWarrantDetailFilterData(QVStrategyReqHandler*, const QList<HqWarrantDataVO>& records) override;
    void strategyReqDidRecvStockPickerDetailFilterData(QVStrategyReqHandler*,
                                                       const QList<HqDetailBySecurityCodesVO>& records) override;

    // ---- Chart callbacks
    void bubbleChartHoverAtIndex(QVBubbleChart* chart, qint64 index) override;
    void bubbleChartClickAtIndex(QVBubbleChart* chart, qint64 index) override;
    bool handlesBubbleDoubleClick() const override { return true; }
    void bubbleChartDoubleAtIndex(QVBubbleChart* chart, qint64 index) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildView();
    void layoutParts();
    void applyFieldMenus();
    void applyDisabledEntries();
    void choosePlan(int index);
    void loadStockDetails();
    void sendSegment(const qv::bubblescreen::Segment& segment, const QStringList& keys, quint64 load);
    void updateChart(const QVBubbleModels& models);
    void emptyChart();
    void setHoverContent(qint64 index);
    void dismissHover();
    QVStockItem itemOf(const QVStockModel& stock) const;
    bool canReadLv2() const;
    void hqPermissionSwitch(int mask);

    qv::WeakDelegate<QVBubbleChartVCDelegate> m_delegate;
    FilterCountBlock m_filterCountBlock;
    SelStergyMixBlock m_selStergyMixBlock;
    qint64 m_strategyType = 2;
    int m_marketType = 0;
    quint64 m_pickType = 0;
    qint64 m_relatedStockMarketType = 0;
    std::optional<QVStockItem> m_stockItem;
    QList<HqPickerConditionVo> m_conditions;
    QList<PickerConditionParam> m_pickConditions;
    bool m_hasPickConditions = false;

    int m_reqCount = 0;
    int m_currentReqCount = 0;
    QDateTime m_refreshStartDate;
    quint64 m_load = 0; // the current detail load; segments of an older one still waiting are not sent

    QList<std::shared_ptr<QVStockModel>> m_onlyCodesNamesArr;
    QList<QVStrataryMyPlanModel> m_strategyArr;
    QVBubbleModels m_dataArray;
    QHash<QString, QVBubbleModelPtr> m_dataMap;

    std::unique_ptr<QVStrategyReqHandler> m_reqHandler;
    QVBaseView* m_topBar = nullptr;
    QVBaseView* m_contentBg = nullptr;
    QVBaseView* m_bottomBg = nullptr;
    QList<QVLabel*> m_captions;
    QVPopButton* m_strategyPop = nullptr;
    QVPopButton* m_horPop = nullptr;
    QVPopButton* m_verPop = nullptr;
    QVPopButton* m_colorPop = nullptr;
    QVPopButton* m_sizePop = nullptr;
    QToolButton* m_btnSwitchCoords = nullptr;
    QVBubbleChart* m_chart = nullptr;
    QVBubbleColorTipsView* m_colorView = nullptr;
    QPointer<QVBMPSwithVC> m_bmpVC;
    bool m_bannerShown = false;
    int m_bottomHeight = 54;

    QPointer<DelayTimeModel> m_hoverDelayer;
    QPointer<DelayTimeModel> m_delayCloseWin;
    std::unique_ptr<QVHoverPopWC> m_popHoverWc;
    QPointer<QVAppMiniMouseHoverVC> m_popHoverVc;
    bool m_closePending = false;

    DelayTimeModel::Clock m_clock;
    std::function<bool()> m_canReadLv2;
    Scheduler m_scheduler;
    StockDetailSender m_stockDetailSender;
    WarrantDetailSender m_warrantDetailSender;
    std::function<QPoint()> m_pointer;
    std::function<QRect()> m_screenRect;
    std::function<void(const QVStockItem&)> m_openStock;
    int m_chartUpdates = 0;
};
