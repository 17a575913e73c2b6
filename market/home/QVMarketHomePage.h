#pragma once

// What the Hong Kong, US and A-share market pages share: the bar of list types in `topMenu`,
// the page of the chosen type in `contentView`, child pages made on first use and kept, the
// pop-up grid of boards, the upward reports to the root page and the report of the place.

#include "data/security/QVStockItem.h"
#include "market/home/QVMarketTabView.h"
#include "market/home/QVShowView.h"
#include "models/market/QVBaseMarketListModel.h"
#include "market/pages/QVMarketListPages.h"
#include "ui/controls/QVPopWindow.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVHotDashboardPage;
class QVLabel;

// The root page's side of a market page: files the place (market type, list type in decimal,
// the chosen index or board or nothing).
class QVMarketPageSaveDelegate {
public:
    virtual ~QVMarketPageSaveDelegate() = default;
    virtual void saveDataWithMarketTypeSecondItem(int marketType, const QString& subType, const QVariant& secondItem) = 0;
};

// The page shown for a list type whose screen is not there yet: its title over the market's name.
// Each time it appears it tells its page whether the right panel goes beside it (the
// dashboards' places want none, the comparison lists' places do).
class QVMarketTitledPage : public QWidget {
    Q_OBJECT
public:
    QVMarketTitledPage(const QString& title, bool wantsRightView, MarketSendDataDelegate* page, QWidget* parent = nullptr);
    QString title() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QVLabel* m_title = nullptr;
    bool m_wantsRightView = false;
    MarketSendDataDelegate* m_page = nullptr;
};

class QVMarketHomePage : public QWidget,
                         public MarketSendDataDelegate,
                         public QVMarketSectionEventDelegate,
                         public QVMarketTabViewDelegate,
                         public QVShowViewDelegate,
                         public QVPopWindowDelegate {
    Q_OBJECT
public:
    using StockBlock = std::function<void(const QVStockItem& stock)>;
    static constexpr int kTopMenuHeight = 32;

    // marketType: the root page's tab number (1 Hong Kong, 2 US, 3 A-share).
    QVMarketHomePage(int marketType, QWidget* parent = nullptr);
    ~QVMarketHomePage() override;

    int marketType() const { return m_marketType; }
    void setDelegate(MarketSendDataDelegate* delegate) { m_delegate = delegate; }
    void setSaveDataDelegate(QVMarketPageSaveDelegate* delegate) { m_saveDataDelegate = delegate; }
    // Opens a security (double click on a constituent) and trades one (row menu).
    void setJumpToStockBlock(StockBlock block) { m_jumpToStockBlock = std::move(block); }
    void setDealBlock(StockBlock block) { m_dealBlock = std::move(block); }
    // The sender of every child list's requests (tests capture them; the socket by default).
    void setRequestSender(QVBaseMarketListModel::RequestSender sender);

    qint64 currentListType() const { return m_currentListType; }
    const QList<qint64>& menuTypes() const { return m_menuTypes; }
    const QHash<qint64, QString>& menuInfo() const { return m_menuInfo; }
    QVMarketTabView* marketTabView() const { return m_marketTabView; }
    QWidget* topMenu() const { return m_topMenu; }
    QWidget* contentView() const { return m_contentView; }
    // The child page on screen, and the list page among them (null for a titled page).
    QWidget* currentPageView() const { return m_shown; }
    QVMarketListPage* currentList() const { return qobject_cast<QVMarketListPage*>(m_shown.data()); }
    // The position of a type in the bar; -1 when it is not there.
    int positionOfType(qint64 type) const { return int(m_menuTypes.indexOf(type)); }
    // The market's hot dashboard (list type x000), made on first use with the page as its
    // delegate, its index double clicks going to the jump block.
    QVHotDashboardPage* hotVc();
    QVPopWindow* popWindow() const { return m_popWindow; }
    QVShowView* showView() const { return m_showView; }
    int showViewType() const { return m_showViewType; }

    // What the root page calls.
    virtual void selectTableWithListType(qint64 listType, const std::optional<QVStockItem>& secondItem) = 0;
    virtual void escBackClickEventWithSecondIdx(qint64 listType) = 0;
    // A double-clicked row: a constituent of a second list opens its stock, a board or kind
    // opens its second list.
    void tableViewDoubleClickEventWithVc(QVMarketListPage* list, const QVBaseMarketListModel::Row& row,
                                         bool isSecond) override;
    virtual void jumpToSecondListWithType(qint64 listType, const QVStockItem& item) = 0;
    virtual void reloadTableDataWithListType(qint64 listType, const QString& sortKey, int direction) = 0;
    // The 3-second tick and the data restart.
    virtual void tick() = 0;
    virtual void requestStockList() = 0;

    // ---- Reports of the child pages, passed up unchanged
    void sendData(const QVariantMap& data) override;
    void threeSecondsRefresh() override;
    void refreshLayoutRightView(bool show) override;
    void selectChangedWithVc(QVBaseMarketListModel* model, const std::shared_ptr<QVStockModel>& stock) override;

    void qvPopWindowWillClosed(QVPopWindow* window) override;
    void showViewDidSelectItem(QVShowView* view, const std::shared_ptr<QVStockModel>& item) override
    {
        Q_UNUSED(view);
        Q_UNUSED(item);
    }

protected:
    // The margin menu: all margin stocks, financing only, short selling only.
    static QList<QVStockItem> finacingItems();
    // The index menu: "全部指数" of `allDataType`, then the configured index list `listKey`; while
    // nothing is configured it asks for the lists and keeps what was read last.
    QList<QVStockItem> configuredIndexItems(const QString& listKey, const QString& allDataType);
    QList<QVStockItem> m_indexItems;

    void resizeEvent(QResizeEvent* event) override;

    // Makes a child list page once: the page is its delegate, its requests go through the
    // page's sender, its open and trade requests to the blocks.
    template <class Page>
    Page* ensureList(QPointer<Page>& slot)
    {
        if (!slot) {
            slot = new Page(this);
            prepareChild(slot);
        }
        return slot;
    }
    QVMarketTitledPage* titledPage(qint64 listType);
    // Puts a child page's view into contentView, flush or one pixel upward; it becomes the shown one.
    void addSubView(QWidget* view, bool upwardOnePixel);
    void removeShown();
    void buildBar(const QList<qint64>& types);
    void relabel(qint64 listType, const QString& title);
    void foldArrow(qint64 listType) { if (m_marketTabView) m_marketTabView->setExpantWithExpant(false, listType); }
    void saveData(qint64 listType, const QVariant& item);
    // The board grid: data, grid type, rows per column; fixed (Hong Kong, US) or scrolling (A-share).
    void openFixedGrid(QVMarketTabViewBtnView* button, const QJsonArray& items, int gridType, int rowsPerColumn,
                       const QString& selectedCode);
    void openScrollingGrid(QVMarketTabViewBtnView* button, const QJsonArray& items, int gridType, int height,
                           const QString& selectedCode);
    // The rows of the fixed grid's column: a full column, or the items when they are fewer.
    static int fixedGridRows(int itemCount, int rowsPerColumn);
    // The scrolling grid's window: the given height, or the grid's own when it is shorter.
    static int scrollingGridHeight(int itemCount, int height);
    // Where the fixed grid's window goes for a button (global coordinates).
    virtual QRect placeFixedGrid(const QRect& anchor, const QSize& size) const;
    // The button's frame in global (screen) coordinates.
    QRect anchorOf(QVMarketTabViewBtnView* button) const;
    QRect screenRect() const;
    static bool hasRows(const QVMarketListPage* list) { return list && !list->listModel().dataArrM().isEmpty(); }
    static bool hasCode(const QVBaseMarketListModel::Row& row)
    {
        return row && row->stockModel() && !row->stockModel()->securityCode().isEmpty();
    }

    int m_marketType;
    qint64 m_currentListType = 0;
    QHash<qint64, QString> m_menuInfo;
    QList<qint64> m_menuTypes;
    QVMarketTabView* m_marketTabView = nullptr;
    QWidget* m_topMenu = nullptr;
    QWidget* m_contentView = nullptr;
    QPointer<QWidget> m_shown;
    bool m_shownUpward = false;
    QHash<qint64, QVMarketTitledPage*> m_titledPages;
    QPointer<QVHotDashboardPage> m_hotVc;
    MarketSendDataDelegate* m_delegate = nullptr;
    QVMarketPageSaveDelegate* m_saveDataDelegate = nullptr;
    StockBlock m_jumpToStockBlock;
    StockBlock m_dealBlock;
    QVBaseMarketListModel::RequestSender m_sender;
    QList<QPointer<QVMarketListPage>> m_children;
    QPointer<QVPopWindow> m_popWindow;
    QPointer<QVShowView> m_showView;
    int m_showViewType = 0;

private:
    void prepareChild(QVMarketListPage* page);
    void layoutShown();
};
