#pragma once

// The US depth book screen: a header bar (title, help, exchange, options and level buttons), the
// bid table and the ask table side by side with their column headers, the no-data label and the
// distribution chart above the tables. Its data side (exchanges, options, requests, pushes and
// the merge) is USDepthBookData; this class draws what it reports and asks its host for the
// height it needs. On the stock page the tables do not scroll; in its own window they do. The
// tables and the chart draw the lists as they were at the screen's last redraw of each side
// (a push waits for its redraw in the data side alone), so whatever paints them meanwhile shows
// what was drawn, banded and scaled as drawn. Pushed sides redraw together at one tick
// (BookMomentTick): while shown, the one its security's books on screen share, so that the
// tables, the chart and the order books beside them show one moment; hidden, its own.

#include "data/security/QVStockItem.h"
#include "models/quote/BookMomentTick.h"
#include "quote/model/DepthOrderBookRules.h"
#include "quote/model/USDepthBookData.h"
#include "ui/controls/QVBaseView.h"
#include "ui/menu/QVMenuWindowCtr.h"

#include <QPointer>

#include <functional>
#include <memory>

class HoverButton;
class QAction;
class QMenu;
class QScrollArea;
class QVDepthTradeDisChartVC;
class QVLabel;
class QVTipsButton;

// What the depth book needs of the screens around it; unset hooks fall back to the program's own
// (the dialog router, the purchase page, the browser, a modal alert).
struct QVDepthBookServices {
    // Opens the depth-book window for a security (the dialog router).
    std::function<void(const QVStockItem& stock)> showDepthOrderBookWin;
    // Opens the market-data purchase page.
    std::function<void()> showGoBuyHqPermissionWin;
    // Opens an address in the default browser.
    std::function<void(const QString& address)> openInBrowser;
    // A modal alert with one "确定" button.
    std::function<void(const QString& title, const QString& text)> alert;

    static QVDepthBookServices& current();
    static void resetForTesting();
};

// The column header of one table: participant, price and quantity titles.
class QVDepthOrderTableHeader : public QVBaseView {
    Q_OBJECT
public:
    QVDepthOrderTableHeader(const QString& type, const QString& price, const QString& count, QWidget* parent = nullptr);
    QVLabel* lblType() const { return m_type; }
    QVLabel* lblPrice() const { return m_price; }
    QVLabel* lblCount() const { return m_count; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintContent(QPainter& painter) override;

private:
    void layoutLabels();
    QVLabel* m_type;
    QVLabel* m_price;
    QVLabel* m_count;
    QSize m_lastSize;
};

class QVDepthOrderBookVC;

// The level rows of one side, 20 points each (one "QVDepthOrderCell" per level).
class QVDepthOrderTable : public QWidget {
    Q_OBJECT
public:
    QVDepthOrderTable(QVDepthOrderBookVC* book, bool bidSide, QWidget* parent = nullptr);
    bool bidSide() const { return m_bid; }
    int numberOfRows() const;
    void reloadData();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVDepthOrderBookVC* m_book;
    bool m_bid;
};

class QVDepthOrderBookVC : public QVBaseView, public QVMenuWindowDelegate {
    Q_OBJECT
public:
    explicit QVDepthOrderBookVC(bool isDetailPage, QWidget* parent = nullptr);
    ~QVDepthOrderBookVC() override;

    static constexpr double kHeaderHeight = 20;

    bool isDetailDepthOrderBook() const { return m_isDetail; }
    USDepthBookData& data() { return m_data; }

    // ---- What hosts call ----
    void refreshWithStock(const QVStockItem* stock, bool forceReload);
    void dealBestPriceWithBuyPrice(double buy, double sell) { m_data.dealBestPriceWithBuyPrice(buy, sell); }
    // Redraws pushed sides at a given tick (none: at its own). While shown the screen joins its
    // security's shared tick by itself.
    void joinBookMoment(BookMomentTick* tick);
    BookMomentTick* bookMoment() const { return m_moment; }
    // The height the screen wants (140 until first computed) and the host's callback.
    double wantedHeight() const { return m_height; }
    std::function<void(double height)> lvlChangedBlock;

    // ---- Actions ----
    void exchangeAction();
    void configAction();
    void clickLevlAction();
    void detailAction();
    void helpAction();
    // An options or level menu item was chosen.
    void menuItemClick(QAction* item);

    // ---- Parts (tests, hosts) ----
    QWidget* headerBgView() const { return m_header; }
    QVLabel* lblTitle() const { return m_lblTitle; }
    HoverButton* btnExchange() const { return m_btnExchange; }
    HoverButton* btnConfig() const { return m_btnConfig; }
    HoverButton* btnLevl() const { return m_btnLevl; }
    HoverButton* btnDetail() const { return m_btnDetail; }
    QVTipsButton* helpButton() const { return m_help; }
    QVDepthOrderTable* table(bool bidSide) const { return bidSide ? m_buyTable : m_sellTable; }
    QScrollArea* scrollView(bool bidSide) const { return bidSide ? m_buyScroll : m_sellScroll; }
    QVDepthOrderTableHeader* tableHeader(bool bidSide) const { return bidSide ? m_buyHeader : m_sellHeader; }
    QWidget* chartContainer() const { return m_chartBg; }
    QVDepthTradeDisChartVC* chart() const { return m_chart; }
    QVLabel* lblNoData() const { return m_lblNoData; }
    QMenu* configMenu() const { return m_configMenu; }
    QMenu* levelMenu() const { return m_levelMenu; }
    QVMenuWindowCtr* exchangeMenu() const { return m_exchangeMenu.get(); }
    double tableViewTopMargin() const { return m_top; }
    qint64 maxQuantity() const { return m_maxQuantity; }
    // The levels of a side as last drawn (the data side's merged list at that redraw).
    const QList<FiveLevModel>& shownSide(bool bidSide) const { return bidSide ? m_shownBuy : m_shownSell; }
    // The host's best price the side was last drawn with (0 before the host sent one).
    double shownBestPrice(bool bidSide) const { return bidSide ? m_shownBestBuy : m_shownBestSell; }
    // The menu items of the exchange menu as last built.
    QVMenuItemList exchangeMenuItems() const;
    // Runs a menu before it is shown: check marks from the options and the level.
    void validateMenu(QMenu* menu) const;

    // QVMenuWindowDelegate
    std::optional<bool> popMenuShouldCloseAfterSelectingRow(QVMenuWindowCtr* menu, int row) override;
    bool popMenuShouldClickItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item, bool atDetailIcon) override;
    void popMenuDidClickItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item, bool atDetailIcon) override;
    bool popMenuCellViewForItem(QVMenuWindowCtr* menu, QVMenuDefaultCell* cell, const std::shared_ptr<QVMenuItem>& item) override;
    std::optional<double> popMenuHeightForItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item) override;

    // Test probe: menus are not popped up when set (the items are still built and validated).
    static void setMenuPopUpForTesting(std::function<void(QMenu* menu)> probe);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class QVDepthOrderTable;
    void buildHeader();
    void buildTables();
    void layoutSubviews();
    void screenCurrentShowDataMaxValue();
    void updateLvlAndConfig();
    void updateNoDataState();
    void updateExchangeTitle();
    void updateLevelTitle();
    void reloadBoth();
    void reloadSide(bool bidSide);
    // Takes a side's merged list and best price as they are now for drawing.
    void takeShown(bool bidSide);
    void redrawAtMoment();
    void leaveBookMoment();
    // Joins the shared tick of the security while shown, its own tick when hidden.
    void followSharedMoment(bool shown);
    void updateChart();
    void popMenu(QMenu* menu, QWidget* button);
    void showAlert(const QString& title, const QString& text);

    const bool m_isDetail;
    USDepthBookData m_data;
    double m_height = 140;
    double m_top = -1;
    qint64 m_maxQuantity = 0;
    QList<FiveLevModel> m_shownBuy, m_shownSell;
    double m_shownBestBuy = 0, m_shownBestSell = 0;
    // The redraw tick (its own unless a host shares one) and the sides waiting for it.
    BookMomentTick* m_ownMoment = nullptr;
    QPointer<BookMomentTick> m_moment;
    std::shared_ptr<BookMomentTick> m_sharedMoment;
    int m_momentMember = 0;
    bool m_bidWaiting = false, m_askWaiting = false;

    QVBaseView* m_header = nullptr;
    QVLabel* m_lblTitle = nullptr;
    QVTipsButton* m_help = nullptr;
    HoverButton* m_btnExchange = nullptr;
    HoverButton* m_btnConfig = nullptr;
    HoverButton* m_btnLevl = nullptr;
    HoverButton* m_btnDetail = nullptr;
    double m_levlTrailing = 8;
    QWidget* m_midSepLine = nullptr;
    QVDepthOrderTableHeader* m_buyHeader = nullptr;
    QVDepthOrderTableHeader* m_sellHeader = nullptr;
    QScrollArea* m_buyScroll = nullptr;
    QScrollArea* m_sellScroll = nullptr;
    QVDepthOrderTable* m_buyTable = nullptr;
    QVDepthOrderTable* m_sellTable = nullptr;
    QWidget* m_chartBg = nullptr;
    QVDepthTradeDisChartVC* m_chart = nullptr;
    QVLabel* m_lblNoData = nullptr;
    QMenu* m_configMenu = nullptr;
    QMenu* m_levelMenu = nullptr;
    std::unique_ptr<QVMenuWindowCtr> m_exchangeMenu;
};
