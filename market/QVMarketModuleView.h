#pragma once

#include "data/security/QVStockItem.h"

#include <QVariant>
#include <QWidget>

#include <functional>

class QTabBar;
class QVBaseMarketListVC;

// The market module's page in the main window until the market home pages exist: the list of
// the market tab and list type it was asked for (all Hong Kong stocks at first), live from the
// quote server, with the main timer's 3-second tick forwarded to it; it reports its place like
// the finished page will. The main window owns it.
class QVMarketModuleView : public QWidget {
    Q_OBJECT
public:
    // Where the page is: module 0, market tab, list type, third menu (empty), second item.
    using PageCacheReport = std::function<void(int module, const QVariant& firstMenu, const QVariant& secondMenu,
                                               const QVariant& thirdMenu, const QVariant& model)>;
    using StockBlock = std::function<void(const QVStockItem& stock)>;

    explicit QVMarketModuleView(QWidget* parent = nullptr);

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
    // The list on screen.
    QVBaseMarketListVC* currentList() const { return m_list; }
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
    void showList(qint64 listType);
    void rebuildListTabs(bool retitle = false);
    int marketOf(qint64 listType) const { return int(listType / 1000); }

    QVBaseMarketListVC* m_list = nullptr;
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
