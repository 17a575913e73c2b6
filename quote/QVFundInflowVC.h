#pragma once

#include "data/security/QVStockItem.h"
#include "quote/QVLevCommonDelegate.h"
#include "ui/controls/QVTabView.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class IdxFluctatedDistribution;
class IndexStockList;
class QVBMPSwithVC;
class QVDepthBookSlot;
class QVFinanceVC;
class QVFundFlowVC;
class QVFuturesInfoView;
class QVScrollView;
class QVStockFiveLevView;
class QVStockModel;
class PerTradeVC;
class QVOptProfitAnalyzeVc;
class QVBrokerTradeEstimation;
class QVShortSellingChartVC;
class TradingBrokersVC;
// The right-panel tab host of the single-stock page, under the base-quote table: a strip of up to
// five tabs chosen by market, security type and quote permission ("盘口", "分析", "资金", "财报",
// "盈亏分析") and one vertically scrolling document holding the selected tab's content, made on
// first use, refreshed on every page refresh and cleaned when the tab or the security changes.
// The chosen tab is kept per account under "QVStockFundInflowTabKey". The order-book tab is a
// composition: ticks, order book, broker queue, US depth book, futures contract data, the index
// distribution and lists, and the quote-permission banner, stacked by the security's kind.
// Components of screens not built yet stand in as titled empty areas of their heights.
// The US depth book's slot shows the depth-book offer while the user cannot see the book.
// The page owns it.
class QVFundInflowVC : public QWidget, public QVTabViewDelegate, public QVLevCommonDelegate, public QVFiveLevDelegate {
    Q_OBJECT
public:
    enum TabType { PanKou = 0, Analysis = 1, Fund = 2, Finance = 3, ProfitAnalysis = 4 };
    static inline const QString kTabKey = QStringLiteral("QVStockFundInflowTabKey");
    static inline const QString kFiveSellBuyKey = QStringLiteral("QVStockIsFiveSellBuyKey");
    static inline const QString kBrokerKey = QStringLiteral("QVStockBorkerKey");
    static constexpr double kTickHeight = 144;
    // The tick list's title and rows (its height is the title and six rows).
    static constexpr double kTickTitleHeight = 24;
    static constexpr double kTickRowHeight = 20;
    static constexpr double kBrokerHeight = 144;
    static constexpr double kFuturesHeight = 323;
    static constexpr double kListHeight = 360;
    static constexpr double kOfferHeight = 73;

    // The security argument is not used: the first refresh brings it.
    static std::unique_ptr<QVFundInflowVC> initWithStockItem(const QVStockItem& stock);
    explicit QVFundInflowVC(QWidget* parent = nullptr);
    ~QVFundInflowVC() override;

    void refreshFundInflowDataWithStock(const QVStockItem* stock, bool forceRefresh);
    void swithToBfAftType(qint64 type);
    void scrollToTop();

    void setForceResetTab(bool v) { m_forceResetTab = v; }
    bool forceResetTab() const { return m_forceResetTab; }
    void setIsPreIpo(bool v) { m_isPreIpo = v; }
    bool isPreIpo() const { return m_isPreIpo; }
    void setDoubleClickBlock(std::function<void(const QVStockModel&)> block) { m_doubleClickBlock = std::move(block); }
    void setBmpRefreshBlock(std::function<void()> block) { m_bmpRefreshBlock = std::move(block); }

    // ---- State ----
    qint64 selTabType() const { return m_selTabType; }
    const QList<int>& preTyeps() const { return m_preTyeps; }
    double menuHeight() const { return m_menuHeight; }
    const QVStockItem* stockItem() const { return m_stockItem.get(); }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    QVTabView* tabMenu() const { return m_tabMenu; }
    QVScrollView* bgScrollView() const { return m_bgScrollView; }
    QWidget* bgView() const { return m_bgView; }
    QVStockFiveLevView* fiveLevView() const { return m_fiveLevView; }
    IdxFluctatedDistribution* indexZdDis() const { return m_indexZdDis; }
    QWidget* bmpSwithView() const;
    QWidget* eachTradeView() const;
    PerTradeVC* eachTradeVc() const { return m_eachTradeVc.get(); }
    QWidget* tradBrokersView() const;
    QWidget* indexStockListView() const;
    QWidget* futuresInfoView() const;
    QWidget* depthOrderBookView() const;
    // The US depth book's place in the order-book tab (the offer banner or the book).
    QVDepthBookSlot* depthOrderBookVc() const { return m_depthOrderBookVc.get(); }
    // The tab content of tabs 1 to 4 (stand-ins until those screens exist).
    QWidget* tabContentView(int type) const;
    QVFundFlowVC* fundFlowVC() const { return m_fundFlowVC.get(); }
    QVFinanceVC* financeVC() const { return m_financeVC.get(); }
    QStringList tabTitles() const;
    // Whether a child's view is in the document now.
    bool isShown(const QWidget* view) const;
    double documentHeight() const;
    // The analysis tab's estimate height for a row count.
    static double estimateHeight(int rows);

    // ---- Rules ----
    // The tab list of a security (banner: no real-time permission and not pre-listing).
    static QList<int> tabTypes(qint64 marketType, qint64 stockType, bool bannerApplies);
    static QString tabNameForType(int type);
    // Order-book heights: one level 59, five 138, ten 238.
    static double fiveLevHeightFor(qint64 marketType, qint64 stockType, bool compact, int showLevType);
    double fiveLevHeight() const;
    bool shouldDisplayHqSwitchView() const;
    bool supportDepthOrderBook() const;

    // ---- Callbacks ----
    void tabViewDidSelectIndex(QVTabView* view, int index) override;
    void fiveLevelViewDidSelectType(QWidget* book, int showLevType) override;
    void fiveLevViewDidUpdateBuy1Sell1(QWidget* book, const QString& buy1, const QString& sell1) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QList<int> currentTabTypes() const;
    int indexWithType(int type) const;
    void resetTabMenu();
    void _layoutTopUI();
    void _layoutBottomUI();
    void _setScrollContentHeight(double h);
    void _resetTabContent(bool force);
    void _cleanTabContent(bool all);
    void _updatePanKouTabContent(bool force);
    void _layoutPanKou();
    void _deallocBMPSwitchView();
    // Places a child by the document's bottom-up frame.
    void place(QWidget* view, double x, double y, double w, double h);
    void addToDocument(QWidget* view);
    void removeFromDocument(QWidget* view);
    QVStockFiveLevView* fiveLev();
    QVDepthBookSlot* depthBook();
    // The profit analysis panel gets the page's security as its one leg.
    void configProfitAnalysis();
    // The tick list of the tab (two columns, arrow marks), made on first use.
    PerTradeVC* eachTrade();
    QVBMPSwithVC* bmpSwith();
    bool isHKLv1() const;
    bool isOverNightTrading() const;

    qint64 m_selTabType = 0;
    double m_menuHeight = 28;
    QSize m_currentSize;
    QList<int> m_preTyeps;
    bool m_dataTypeChanged = false;
    bool m_forceResetTab = false;
    bool m_isPreIpo = false;
    bool m_isUSOverNightStock = false;
    std::function<void(const QVStockModel&)> m_doubleClickBlock;
    std::function<void()> m_bmpRefreshBlock;
    qint64 m_stockType = 0;
    qint64 m_marketType = 0;
    std::unique_ptr<QVStockItem> m_stockItem;

    QWidget* m_bottomView = nullptr;
    QWidget* m_topLine = nullptr;
    QWidget* m_bottomLine = nullptr;
    QVScrollView* m_bgScrollView = nullptr;
    QWidget* m_bgView = nullptr;
    QVTabView* m_tabMenu = nullptr;

    // Tab 0.
    std::unique_ptr<QVBMPSwithVC> m_bmpSwithVc;
    std::unique_ptr<PerTradeVC> m_eachTradeVc;
    QVStockFiveLevView* m_fiveLevView = nullptr; // a child of the document while it lives
    std::unique_ptr<QVDepthBookSlot> m_depthOrderBookVc;
    std::unique_ptr<TradingBrokersVC> m_tradBrokers;
    IdxFluctatedDistribution* m_indexZdDis = nullptr;
    // The constituents of an index (type 0) or the same-industry ranking of a stock (type 1).
    std::unique_ptr<IndexStockList> m_indexStockList;
    IndexStockList* indexList(int listType);
    std::unique_ptr<QVFuturesInfoView> m_futuresInfo;
    // Tabs 1 to 4.
    std::unique_ptr<QVBrokerTradeEstimation> m_brokerTradeInfo;
    // The short-selling panels (turnover 0, outstanding positions 1), made on first use.
    std::unique_ptr<QVShortSellingChartVC> m_shortSellChart, m_noClosePositionChart;
    QVShortSellingChartVC* shortSellPanel(std::unique_ptr<QVShortSellingChartVC>& slot, int type);
    std::unique_ptr<QVOptProfitAnalyzeVc> m_profitAnaVc;
    std::unique_ptr<QVFundFlowVC> m_fundFlowVC; // the capital-flow tab
    std::unique_ptr<QVFinanceVC> m_financeVC;   // the financial-report tab
};
