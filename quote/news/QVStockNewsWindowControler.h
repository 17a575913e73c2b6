#pragma once

#include "data/security/QVStockItem.h"
#include "quote/model/StockNewsFeed.h"

#include <QList>
#include <QSize>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <limits>

class QListWidget;
class QMenu;
class QPushButton;
class QVWebTitleStrip;
class QVWebView;

// The news reader: a title strip with the window's close control and a "more" menu (reload, copy
// the address, open it in the browser), the security's news items on the left below it, the
// chosen article's page on the right, and the pages' calls back (a "STOCK_DETAIL" call opens a
// security's stock page). The news list of the information bar makes one and keeps it; each
// opening hands it the items loaded so far.
class QVStockNewsWindowControler : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
    static constexpr int kMaxListWidth = 380;

    explicit QVStockNewsWindowControler(QWidget* parent = nullptr);
    ~QVStockNewsWindowControler() override;

    void configNewsListViewWithNewsArray(const QList<QVNewsItem>& items, const QVStockItem& stock, const QString& newID);
    void handleJSCallWithDataInfo(const QVariantMap& info);

    // The list width for a window width: a third, at most 380 points (the first layout has no cap).
    static int listWidthFor(int windowWidth, bool capped);
    void layoutWithFrameSize(const QSize& size);
    // A row chosen in the list (the table's selection change).
    void tableViewSelectionDidChange(int row);

    // The menu's commands.
    void _refreshWebPage();
    void _copyLinkToPasteboard();
    void _openInSafari();
    QString currentWebUrl();

    qint64 selectRow() const { return m_selectRow; }
    const QList<QVNewsItem>& newsArray() const { return m_newsArray; }
    const QVStockItem& stockItem() const { return m_stockItem; }
    QVWebView* webView() const { return m_webView; }
    QListWidget* tableView() const { return m_table; }
    QWidget* tableBgView() const { return m_tableBg; }
    QVWebTitleStrip* titleStrip() const { return m_titleStrip; }
    QMenu* moreMenu() const { return m_moreMenu; }
    int pageLoads() const { return m_pageLoads; }

    // Where the browser command opens an address (tests replace it; unset: the tool kit's opener).
    std::function<void(const QString&)> openInBrowser;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void setupMoreInteractUI();
    void _moreInteractAction();

    QVWebTitleStrip* m_titleStrip = nullptr;
    QWidget* m_tableBg = nullptr;
    QListWidget* m_table = nullptr;
    QVWebView* m_webView = nullptr;
    QPushButton* m_moreButton = nullptr;
    QMenu* m_moreMenu = nullptr;
    QList<QVNewsItem> m_newsArray;
    qint64 m_selectRow = kNotFound;
    QVStockItem m_stockItem;
    bool m_hasStock = false;
    QSize m_currentSize;
    int m_pageLoads = 0;
    bool m_laidOut = false;
};
