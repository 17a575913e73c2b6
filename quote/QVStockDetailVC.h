#pragma once

#include "chart/module/KlineTimeChartSwitchView.h"
#include "data/security/QVStockItem.h"
#include "quote/QVStockBaseInfo.h"
#include "quote/related/QVStockRelatedInfoVc.h"
#include "ui/controls/QVSplitView.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

class QVBMPSwithVC;
class QVFundInflowVC;
class QVStockInfoHeader;
class QVStockModel;
struct QVNotification;
class QVStockFast;

// Told when the single-stock page shows another security.
class QVStockDetailVCDelegate {
public:
    virtual ~QVStockDetailVCDelegate() = default;
    // The security picked, and whether its code changed.
    virtual void stockItemChangeBlock(const QVStockItem& stock, bool needRefreshDealDetailVc)
    {
        (void)stock, (void)needRefreshDealDetailVc;
    }
};

// The quote page of one security: the compact watchlist on the left, the chart over the bottom
// information tabs in the centre, and on the right the stock header, the base-quote table and
// the right-panel tab host (or a quote-level switch banner when the user has no real-time quotes
// of an index). The page subscribes nothing itself: it tells its components which security to
// show and whether a refresh is automatic; the main window's 3-second timer refreshes it with no
// security. The main window's stock module owns it.
class QVNoticeBannerHandler;

class QVStockDetailVC : public QWidget,
                        public QVSplitViewDelegate,
                        public StockBaseInfoDelegate,
                        public KlineTimeChartSwitchViewDelegate,
                        public QVStockRelatedInfoVcDelegate {
    Q_OBJECT
public:
    static constexpr int kLeftWidthChart = 314;
    static constexpr int kLeftWidth = 260;
    static constexpr int kRightWidth = 404;
    static constexpr int kHeaderHeight = 85;
    static constexpr int kBottomCollapsed = 28;
    static constexpr int kBottomDefault = 280;
    static inline const QString kLevel2InPath = QStringLiteral("/hq/level2In");
    static inline const QString kMainChartTypeKey = QStringLiteral("QVStockMainChartType");
    static inline const QString kInfoBarStateKey = QStringLiteral("QVStockInfoBarState");

    explicit QVStockDetailVC(const QVStockItem& stock, QWidget* parent = nullptr);
    ~QVStockDetailVC() override;

    // Shows another security, or with none refreshes the one shown (the 3-second timer).
    void refreshDataWithStock(const QVStockItem* stock);
    void jumpToFirstMenu(qint64 chartType, qint64 bottomTab, const QVStockItem* stock);
    void swithNextKChart();
    void selectFastOptionalList(const QVStockItem& stock);
    void BMPRefresh();
    void saveData();
    void hotKeysForEnter();

    void setDetailDelegate(QVStockDetailVCDelegate* delegate) { m_detailDelegate = delegate; }
    // The page reports its place (slide type, first, second and third menu, security).
    using PageCacheReport = std::function<void(int, const QVariant&, const QVariant&, const QVariant&, const QVariant&)>;
    void setPageCacheReport(PageCacheReport report) { m_pageCacheReport = std::move(report); }
    void setIsPanelLoad(bool v) { m_isPanelLoad = v; }

    // The bottom tabs' expand callback (expanded, remember the default height).
    void bottomTabsExpandChanged(bool expanded, bool rememberDefault);
    // The chart's fold callbacks.
    void klineTimeChartSwitchViewLeftExpand(bool expanded) override;
    void klineTimeChartSwitchViewRightExpand(bool expanded) override;
    void klineTimeChartSwitchViewClickCreateNewNotes() override;
    // The chart module's switch ended: the page keeps the chart type and reports its place.
    void klineTimeChartChangedSelectChart(KlineTimeChartSwitchView* chart) override;
    // The main window's hot keys for the page ("hotKeysForF5", "swithNextKChart",
    // "hotKeysForCtrB", "hotKeysForCtrV", "hotKeysForEnter"); false for any other name.
    bool keyAction(const QString& action);
    // The related column's reported height.
    void stockRelatedInfoVcDidHeightChanged(double height) override;
    // The underlying's price from the related column: distance to the recovery price.
    void stockRelatedInfoVcDidPriceChanged(const QString& price) override;
    // A related security clicked in the column: the page shows it.
    void stockRelatedInfoVcDidSelectedStock(const QVStockItem& stock) override;
    void stockRelatedInfoVcShouldShowRelatedFutures(bool show, const QVStockModel* futures) override;
    // A US strip clicked: the time-sharing chart switches to its session.
    void stockRelatedInfoVcDidClickUsBfAftView(qint64 type) override;
    QVStockRelatedInfoVc* relatedInfoVc() const { return m_relatedInfoVc; }

    // ---- State ----
    const QVStockItem& stockItem() const { return m_stockItem; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    bool isPreIpo() const { return m_isPreIpo; }
    qint64 chartViewType() const { return m_chartViewType; }
    double bottomHeight() const { return m_bottomHeight; }
    const std::shared_ptr<QVStockModel>& entity() const { return m_entity; }
    QVStockInfoHeader* headerInfo() const { return m_headerInfo.get(); }
    QVFundInflowVC* fundInflowVC() const { return m_fundInflowVC.get(); }
    QVStockBaseInfo* stockBaseInfo() const { return m_stockBaseInfo; }
    QVBMPSwithVC* bmpSwithVc() const { return m_bmpSwithVc.get(); }
    KlineTimeChartSwitchView* chartHost() const { return m_chart; }
    QVSplitView* contentSplitView() const { return m_contentSplitView; }
    QVStockFast* fastView() const { return m_fastView; }
    QWidget* leftBgView() const { return m_leftBgView; }
    QWidget* stockInfoBgView() const { return m_stockInfoBgView; }
    QWidget* contentBgView() const { return m_contentBgView; }
    // The compact watchlist the shell made for the left column (none without the shell's hook).
    QWidget* compactWatchlist() const { return m_fasterOptional; }
    bool isInColumn(const QWidget* view) const;
    int layoutCount() const { return m_layoutCount; }
    int chartReloads() const { return m_chartReloads; }
    bool chartDiscardFlag() const { return m_changeKlineType; }
    double relatedInfoViewH() const { return m_relatedInfoViewH; }
    // Whether the switch banner is wanted for the page's security now.
    bool shouldDisplayHqSwitchView() const;
    // The broker's notice strip at the top of the information column (asked for when the page
    // comes into view and, throttled by the handler, on the 3-second refresh).
    QVNoticeBannerHandler* bannerHandler();
    bool showsNoticeBanner() const { return m_bannerHeight > 0; }

    // The base-quote table's snapshot feeds the header (and becomes the page's entity).
    void stockBaseInfoDidRefreshData(QVStockBaseInfo* table, QVStockModel* model, bool isPush,
                                     bool isAutoRefresh) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildUI();
    void observe();
    void requestForHqLevel2In();
    void _refreshDataWithStock(const QVStockItem* stock, bool shouldRefresh);
    void _setUpRightInfoView(bool rebuild, bool codeChanged, bool isAutoRefresh);
    void _setUpBaseStockInfoView(bool rebuild, bool codeChanged, bool isAutoRefresh);
    void _resetPanKouStockInfoView(bool codeChanged, bool showHqSwitchView, bool autoRefresh);
    void _forceReloadData();
    void _refreshCachePage();
    void _swithToTimeChartBfAftType(qint64 type);
    // A new security or the discard flag reload the chart in full; else the chart reloads by its
    // own rules (on the 3-second refresh once a period beside its own timers).
    void reloadChart(bool newStock, bool autoRefresh = false);
    void _layoutUI();
    void _layoutBaseInfoUI();
    void _layoutPanKouUI();
    void _resizeBottom();
    void removeBanner();
    int baseInfoHeight() const;

    QSize m_currentSize;
    bool m_leftExpended = true;
    bool m_rightExpended = true;
    double m_relatedInfoViewH = 0;
    QVStockRelatedInfoVc* m_relatedInfoVc = nullptr;
    void _refreshRelatedInfo(bool isAutoRefresh);
    bool m_isPreIpo = false;
    bool m_isPanelLoad = false;
    bool m_shouldLayout = false;
    bool m_showOptionalChart = false;
    QVStockItem m_stockItem;
    const QVStockItem* m_lastGiven = nullptr;
    QVStockDetailVCDelegate* m_detailDelegate = nullptr;
    qint64 m_stockType = 0;
    qint64 m_marketType = 0;
    double m_bottomHeight = 0;
    qint64 m_chartViewType = 0;
    qint64 m_bottomTabType = 0;
    bool m_changeKlineType = false;
    int m_layoutCount = 0;
    int m_chartReloads = 0;
    std::shared_ptr<QVStockModel> m_entity;
    PageCacheReport m_pageCacheReport;

    QWidget* m_fasterOptional = nullptr;
    QWidget* m_leftBgView = nullptr;
    QWidget* m_stockInfoBgView = nullptr;
    QWidget* m_separateLeft = nullptr;
    QWidget* m_contentBgView = nullptr;
    QWidget* m_separateRight = nullptr;
    QVSplitView* m_contentSplitView = nullptr;
    KlineTimeChartSwitchView* m_chart = nullptr;
    QVStockFast* m_fastView = nullptr;
    bool m_bottomExpanded = false;
    std::unique_ptr<QVBMPSwithVC> m_bmpSwithVc;
    std::unique_ptr<QVStockInfoHeader> m_headerInfo;
    QVStockBaseInfo* m_stockBaseInfo = nullptr;
    QWidget* m_baseInfoTopLine = nullptr;
    std::unique_ptr<QVFundInflowVC> m_fundInflowVC;
    std::unique_ptr<QVNoticeBannerHandler> m_bannerHandler;
    int m_bannerHeight = 0;
    void noticeBannerDisplayChanged(bool show);
};
