#pragma once

// The right-hand panel that follows the one security selected beside it, in three forms fixed
// when it is made:
// - type 0, the market root page's column: the time-sharing card over the day-K card and, below
//   them, the warrant and CBBC tabs for a warrant (the cards then show its underlying, looked up
//   with request 65) or the list of related securities for a stock or an index;
// - type 1, the strategy centre's panel: the stock header, the related-securities column, the
//   base-quote table and below them a scrolling area with the quote chart, for a warrant or a US
//   option the underlying's chart, for a US option the profit analysis;
// - type 2, the option analysis page's panel: as type 1, with the profit analysis always and
//   never the underlying's chart.
// The blocks are other screens' components; the panel decides which a security gets, where they
// go, the underlying, and which expand and fold states are remembered.

#include "models/analysis/options/QVOptionsProfitParam.h"
#include "models/analysis/options/QVOptsProfitStockModel.h"
#include "analysis/options/profit/QVOptProfitAnalyzeVc.h"
#include "data/security/QVStockItem.h"
#include "market/MarketSatelliteServices.h"
#include "models/market/QVBaseMarketListModel.h"
#include "proto/envelope.pb.h"
#include "quote/QVStockBaseInfo.h"
#include "quote/related/QVStockRelatedInfoVc.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVScrollView.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QVAppMiniMouseHoverVC;
class QVMarketDayKView;
class QVMarketFenshiView;
class QVMarketWarrantCBBCView;
class QVStockInfoHeader;
class QVStockModel;

// The related-securities list below the cards. The related column provides it through
// QVMarketSatelliteInfoView::setRelatedListFactory; without one the area stays empty.
class QVSatelliteRelatedList {
public:
    virtual ~QVSatelliteRelatedList() = default;
    virtual QWidget* view() = 0;
    // Shows the related securities of a security.
    virtual void resetStockItem(const QVStockItem& item) = 0;
    // Refreshes the quotes of the rows on screen.
    virtual void refreshStockListDetail() = 0;
};

class QVMarketSatelliteInfoView : public QVMarketSatellite,
                                  public StockBaseInfoDelegate,
                                  public QVStockRelatedInfoVcDelegate,
                                  public QVScrollViewDelegate,
                                  public QVOptProfitChartDelegate {
    Q_OBJECT
public:
    static constexpr int kPreferredWidth = 340;
    static constexpr int kCardHeight = 230;
    // Below this the panel has no room for a bottom list.
    static constexpr int kCardsHeight = 2 * kCardHeight + 1;
    // Types 1 and 2: the header, a chart shown and collapsed to its title bar, the profit
    // analysis folded and unfolded in either type.
    static constexpr int kHeaderHeight = 85;
    static constexpr int kChartShownHeight = 230;
    static constexpr int kChartCollapsedHeight = 24;
    static constexpr int kProfitFoldedHeight = 23;
    static constexpr int kProfitHeightType1 = 850;
    static constexpr int kProfitHeightType2 = 696;
    // The tag of the line along the top edge of each chart of the scrolling area.
    static constexpr qint64 kChartTopLineTag = 1818848869;
    // Expand and fold states remembered for US options (read only when one is shown).
    static inline const QString kChartExpandKey = QStringLiteral("QV_Option_Chart_expandState");
    static inline const QString kRelatedChartExpandKey = QStringLiteral("QV_Option_relatedChart_expandState");
    static inline const QString kAnalyzeExpandKey = QStringLiteral("QV_Option_Analyze_expandState");

    // A panel of type 0 (market root page), 1 (strategy centre) or 2 (option analysis page);
    // null for another type.
    static QVMarketSatelliteInfoView* marketSatelliteInfoView(int satelliteType, QWidget* parent = nullptr);
    // The market root page's panel (type 0).
    explicit QVMarketSatelliteInfoView(QWidget* parent = nullptr);
    ~QVMarketSatelliteInfoView() override;

    using RelatedListFactory = std::function<std::unique_ptr<QVSatelliteRelatedList>(QWidget* parent)>;
    static void setRelatedListFactory(RelatedListFactory factory);

    int satelliteType() const override { return m_satelliteType; }
    // Shows a security; the one shown already is reloaded only with force.
    void requestWithSelectedStockItem(const QVStockItem& item, bool needForceRefresh = false) override;
    void setItem(const QVStockItem& item) override { requestWithSelectedStockItem(item); }
    // The host's 3-second tick while the panel is on screen.
    void threeSecondRefresh() override;

    // ---- Types 1 and 2: the profit analysis.
    // Forwarded to the profit analysis while it is placed; dropped otherwise.
    void configProfitAnalyzeDataWithRelatedStock(const QVOptionsModelPtr& relatedStock,
                                                 const QList<QVOptsProfitStockModelPtr>& optionModels) override;
    // The same with the underlying as a security (its leg made from the security's snapshot).
    void configProfitAnalyzeDataWithRelatedStock(const std::optional<QVStockItem>& relatedStock,
                                                 const QList<QVOptsProfitStockModelPtr>& optionModels) override;
    // The analysis's calculation parameters, the analysis's own set that the option page fills
    // (the analysis is made when it is not yet); a spare empty set for type 0.
    QVOptionsProfitParam& paramForCaculate() override;
    // Whether the profit chart shows the at-expiry curve.
    bool getChartIsSelectExpire() const override;
    // Run every time the profit chart's conditions change.
    void setProfitChartConditionChangedBlock(std::function<void()> block) override
    {
        m_profitChartConditionChangedBlock = std::move(block);
    }

    const std::optional<QVStockItem>& item() const { return m_item; }
    const std::optional<QVStockItem>& underlyingStock() const { return m_underlyingStock; }
    bool bottomViewHidden() const { return m_bottomViewHidden; }
    QVMarketFenshiView* fenshiView() const { return m_fenshi; }
    QVMarketDayKView* dayKView() const { return m_dayK; }
    QVBaseView* sepLine1() const { return m_sepLine1; }
    QVBaseView* sepLine2() const { return m_sepLine2; }
    QVMarketWarrantCBBCView* warrantCBBCView() const { return m_warrantCBBCView; }
    QVSatelliteRelatedList* relatedList() const { return m_relatedList.get(); }
    // The bottom block in the panel now (warrant tabs or related list), null for none.
    QWidget* bottomView() const;

    // ---- Types 1 and 2: blocks and state.
    QVStockInfoHeader* headerInfo() const { return m_headerInfo; }
    QVStockRelatedInfoVc* relatedInfoVc() const { return m_relatedInfoVc; }
    QVStockBaseInfo* stockBaseInfo() const { return m_stockBaseInfo; }
    QVBaseView* baseInfoTopLine() const { return m_baseInfoTopLine; }
    QVBaseView* baseInfoBottomLine() const { return m_baseInfoBottomLine; }
    QVScrollView* btmScrollView() const { return m_btmScrollView; }
    QWidget* btmContent() const { return m_btmContent; }
    QVAppMiniMouseHoverVC* fsKChart() const { return m_fsKChart; }
    QVAppMiniMouseHoverVC* relatedFsKChart() const { return m_relatedFsKChart; }
    QVBaseView* btmSepLine() const { return m_btmSepLine; }
    QVOptProfitAnalyzeVc* profitAnaVc() const { return m_profitAnaVc; }
    // Scrolls the lower area so that the profit analysis shows whole (its top first when it is
    // taller than the area).
    void revealProfitAnalysis();
    // Whether the underlying's chart and the profit analysis are in the scrolling area now.
    bool relatedChartPlaced() const { return m_relatedChartPlaced; }
    bool profitPlaced() const { return m_profitPlaced; }
    const std::shared_ptr<QVStockModel>& entity() const { return m_entity; }
    double relatedInfoViewH() const { return m_relatedInfoViewH; }
    bool isFoldProfVc() const { return m_isFoldProfVc; }
    // The base-quote table's height for the shown security.
    int baseInfoHeight() const;
    // The new top offset of the scrolling area after a layout: the visible part of the content
    // stays in place, and the offset stays within the document.
    static int scrolledOffset(int oldOffset, int oldAreaHeight, int newAreaHeight, int oldDocHeight, int newDocHeight);

    // Tests capture requests here (the quote socket by default); also for the warrant lists.
    void setRequestSender(QVBaseMarketListModel::RequestSender sender) override;
    // The reply of request 65.
    void handleUnderlyingAnswer(const PBResponse& response);
    // Whether the user's Hong Kong quotes are real time (tests set it; UserModel by default).
    static void setRealTimeProbe(std::function<bool()> probe);

    // The security classes the panel decides by (isWarrant, isUSOption, getsRelatedList) are
    // QVMarketSatellite's.

    // ---- Answers of the blocks.
    void stockBaseInfoDidRefreshData(QVStockBaseInfo* table, QVStockModel* model, bool isPush,
                                     bool isAutoRefresh) override;
    void stockRelatedInfoVcDidHeightChanged(double height) override;
    void stockRelatedInfoVcDidSelectedStock(const QVStockItem& stock) override;
    void profitChartConditionChanged() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QVMarketSatelliteInfoView(int satelliteType, QWidget* parent);
    void setUpType0();
    void setUpType12();
    void setType12BlocksShown(bool shown);
    void observe();
    void reloadType0();
    void reloadType12();
    void layoutType12();
    void layoutPanel();
    void refreshCharts();
    QVAppMiniMouseHoverVC* makeChart(const QString& name, bool related);
    QVOptProfitAnalyzeVc* profitAnalysis();
    int chartHeight(const QVAppMiniMouseHoverVC* chart) const;
    int profitHeight() const;
    void layoutType0();
    void requestUnderlying();
    void underlyingKnown();
    bool bottomAllowed(bool includeOtc) const;
    static bool canReadLv2();
    void permissionChanged(int mask);

    int m_satelliteType = 0;
    std::optional<QVStockItem> m_item;
    std::optional<QVStockItem> m_underlyingStock;
    bool m_bottomViewHidden = false;
    QSize m_currentSize;
    QVMarketFenshiView* m_fenshi = nullptr;
    QVMarketDayKView* m_dayK = nullptr;
    QVBaseView* m_sepLine1 = nullptr;
    QVBaseView* m_sepLine2 = nullptr;
    QVMarketWarrantCBBCView* m_warrantCBBCView = nullptr;
    std::unique_ptr<QVSatelliteRelatedList> m_relatedList;
    bool m_warrantShown = false;
    bool m_relatedShown = false;
    QVBaseMarketListModel::RequestSender m_sender;
    quint64 m_permissionObserver = 0;

    // Types 1 and 2.
    std::shared_ptr<QVStockModel> m_entity;
    double m_relatedInfoViewH = 0;
    bool m_isFoldProfVc = false;
    bool m_relatedChartPlaced = false;
    bool m_profitPlaced = false;
    // Option legs last handed to the profit analysis.
    int m_profitLegs = 0;
    std::function<void()> m_profitChartConditionChangedBlock;
    QVStockInfoHeader* m_headerInfo = nullptr;
    QVStockRelatedInfoVc* m_relatedInfoVc = nullptr;
    QVStockBaseInfo* m_stockBaseInfo = nullptr;
    QVBaseView* m_baseInfoTopLine = nullptr;
    QVBaseView* m_baseInfoBottomLine = nullptr;
    QVScrollView* m_btmScrollView = nullptr;
    QVBaseView* m_btmContent = nullptr;
    QVAppMiniMouseHoverVC* m_fsKChart = nullptr;
    QVAppMiniMouseHoverVC* m_relatedFsKChart = nullptr;
    QVBaseView* m_btmSepLine = nullptr;
    QVOptProfitAnalyzeVc* m_profitAnaVc = nullptr;
    QVOptionsProfitParam m_noParam;
};
