#pragma once

#include "data/security/QVStockItem.h"
#include "market/pages/QVMarketListPages.h"
#include "watchlist/QVOptionalVC.h"

#include <QHash>
#include <QVariant>
#include <QWidget>

#include <functional>

class QTabBar;
class QToolButton;
class QVBaseMarketListVC;
class QVMarketSatelliteInfoView;

// The market module's page in the main window until the market home pages exist: the three
// markets' list pages in tabs (whole market, boards, ETF, OTC, sectors, margin, overnight), each
// page class made once on first use, live from the quote server, with the main timer's 3-second
// tick forwarded to the page on screen while its list is empty or its market trades; the margin
// and index tabs choose their category or index from a drop-down. It reports its place like the
// finished page will. The main window owns it.
class QVMarketModuleView : public QWidget,
                           public MarketSendDataDelegate,
                           public QVMarketSectionEventDelegate,
                           public QVOptionalVCDelegate {
    Q_OBJECT
public:
    // Where the page is: module 0, market tab, list type, third menu (empty), second item.
    using PageCacheReport = std::function<void(int module, const QVariant& firstMenu, const QVariant& secondMenu,
                                               const QVariant& thirdMenu, const QVariant& model)>;
    using StockBlock = std::function<void(const QVStockItem& stock)>;

    explicit QVMarketModuleView(QWidget* parent = nullptr);
    ~QVMarketModuleView() override;

    void setPageCacheReport(PageCacheReport report) { m_report = std::move(report); }
    // A security the user opens, and a security the user wants to trade.
    void setMarkBlock(StockBlock block) { m_markBlock = std::move(block); }
    void setMarkDealBlock(StockBlock block) { m_markDealBlock = std::move(block); }

    // The 3-second refresh of the visible market page.
    void refreshStock();
    // Reports the current place.
    void savePreferenceData();
    // Market tab ("1" Hong Kong, "2" US, "3" A-share ...), list type, optional second item.
    void selectViewWithMarketType(const QString& marketType, const QString& subType, const QVariant& secondInfo);

    QString marketType() const { return m_marketType; }
    QString subType() const { return m_subType; }
    QVariant secondInfo() const { return m_secondInfo; }
    int refreshCount() const { return m_refreshCount; }
    QString title() const;
    QString description() const;
    // The list page on screen (the watchlist table while the "自选" tab is shown).
    QVBaseMarketListVC* currentList() const;
    // The watchlist page (market type "0"), made on first use; null before.
    QVOptionalVC* optionalVC() const { return m_optionalVC; }
    bool showsOptional() const { return m_marketType == QLatin1String("0"); }
    // The main window's page keys ("hotKeyEventForMoveupOptional", "...MoveDownOptional"):
    // whether the page took the key.
    bool keyAction(const QString& action);
    // The watchlist page records the group it shows.
    void saveDataWithMarketType(int marketType, const QString& subType, const QVariant& secondInfo) override;
    QVMarketListPage* currentPage() const { return m_list; }
    // The page class that serves a list type, made on first use (null for a type without a page).
    QVMarketListPage* pageForListType(qint64 listType);
    // The page made for a list type so far, or null.
    QVMarketListPage* existingPageForListType(qint64 listType) const;
    // Sorting from outside (dashboards' "more" buttons, the jump to a change-ranked list): the
    // stock pages for 1001-1005, 2001-2006 and 3001-3006, the sector lists for 1010, 1011, 2012,
    // 2013, 3008 and 3009; other types are ignored.
    void reloadTableDataWithListType(qint64 listType, const QString& sortKey, int direction);
    // The margin tab's drop-down: category "0", "1" or "2" of the current market.
    void finacingItemClick(const QString& code);
    // The index tab's drop-down: "全部指数" (empty code) or an index of the client configuration.
    void indexListClick(const QVStockItem& index);
    // The entries of the index drop-down of a market (1 Hong Kong, 2 US).
    static QList<QVStockItem> indexMenuEntries(int market);
    // The drop-down button of the margin and index tabs (hidden on other tabs).
    QToolButton* choiceButton() const { return m_choiceButton; }
    // The sender every page's requests go through (tests capture them; the socket by default).
    void setRequestSender(QVBaseMarketListModel::RequestSender sender);
    // Whether a page asked for the right-hand panel of the selected stock, and the last stock it
    // sent there.
    bool rightViewRequested() const { return m_rightViewRequested; }
    QVStockItem rightViewStock() const { return m_rightViewStock; }
    // The right-hand column (time-sharing and day-K cards of rightViewStock()), made when a page
    // first asks for it; null before. Shown beside the list pages, not beside the watchlist.
    QVMarketSatelliteInfoView* satelliteView() const { return m_satelliteView; }

    // ---- Page delegates
    void refreshLayoutRightView(bool show) override;
    void sendData(const QVariantMap& data) override;
    void tableViewDoubleClickEventWithVc(QVMarketListPage* list, const QVBaseMarketListModel::Row& row,
                                         bool isSecond) override;
    QTabBar* marketTabs() const { return m_marketTabs; }
    QTabBar* listTabs() const { return m_listTabs; }
    // The lists a market offers in its tabs: list type and label key.
    struct ListTab {
        qint64 listType;
        const char* label;
    };
    static QList<ListTab> listTabsOfMarket(int market);
    // Whether the tick reaches the list: while it is empty or its market trades.
    bool shouldRefreshCurrentList() const;
    // A board list opens a board's constituents; Esc goes back to the boards.
    void jumpToSecondList(const QVStockItem& board);
    bool escBack();

    // What a finished page does when the user opens or trades a security.
    void openStock(const QVStockItem& stock);
    void tradeStock(const QVStockItem& stock);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The list type of a market tab and a requested list ("1" Hong Kong 1001, "2" US 2001, "3"
    // A shares 3001 unless a list type of that market is given).
    static qint64 listTypeFor(const QString& marketType, const QString& subType);
    void showList(qint64 listType, bool force = false);
    void prepareList(QVMarketListPage* page, qint64 listType);
    void jumpToSecondListWithType(qint64 listType, const QVStockItem& item);
    void rebuildListTabs(bool retitle = false);
    void updateChoiceButton();
    void layoutPages();
    void setCurrentTabTitle(const QString& title);
    static int marketOf(qint64 listType) { return int(listType / 1000); }

    void showOptional(const QString& groupId);
    QVOptionalVC* ensureOptionalVC();

    QVMarketListPage* m_list = nullptr;
    QVOptionalVC* m_optionalVC = nullptr;
    QHash<QString, QVMarketListPage*> m_pages;
    QToolButton* m_choiceButton = nullptr;
    QVBaseMarketListModel::RequestSender m_sender;
    quint64 m_permissionObserver = 0;
    bool m_rightViewRequested = false;
    QVStockItem m_rightViewStock;
    QVMarketSatelliteInfoView* m_satelliteView = nullptr;
    QTabBar* m_marketTabs = nullptr;
    QTabBar* m_listTabs = nullptr;
    bool m_syncingTabs = false;
    PageCacheReport m_report;
    StockBlock m_markBlock;
    StockBlock m_markDealBlock;
    QString m_marketType = QStringLiteral("1");
    QString m_subType;
    QVariant m_secondInfo;
    int m_refreshCount = 0;
};
