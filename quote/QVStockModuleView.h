#pragma once

#include "data/security/QVStockItem.h"
#include "quote/QVStockDetailVC.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

// The main window's stock module: the single-stock page of the security opened in the stock tab,
// which it fills. It passes the main window's requests to the page (a security to show, the
// 3-second refresh with none, a saved place, the refresh when it comes back on screen) and
// reports the page's place and security changes. The main window owns it.
class QVStockModuleView : public QWidget, public QVStockDetailVCDelegate {
    Q_OBJECT
public:
    using PageCacheReport = std::function<void(int module, const QVariant& firstMenu, const QVariant& secondMenu,
                                               const QVariant& thirdMenu, const QVariant& model)>;
    // The page shows another security; the flag asks the open tick-detail window to follow.
    using StockChange = std::function<void(const QVStockItem& stock, bool refreshDealDetail)>;

    explicit QVStockModuleView(const QVStockItem& stock, QWidget* parent = nullptr);
    ~QVStockModuleView() override;

    void setPageCacheReport(PageCacheReport report);
    void setStockChange(StockChange change) { m_change = std::move(change); }

    // Shows the security (an invalid one refreshes the security already shown).
    void refreshDataWithStock(const QVStockItem& stock);
    // Shows the security on a chart type and bottom tab.
    void jumpToFirstMenu(int secondMenu, int thirdMenu, const QVStockItem& stock);
    // Reloads the quote areas after the page comes back on screen.
    void BMPRefresh();
    // Keeps the page's own state (chart type) for the next login.
    void saveData();
    // The main window's hot keys for the stock page (see QVStockDetailVC::keyAction).
    bool keyAction(const QString& action);

    const QVStockItem& stockItem() const { return m_page->stockItem(); }
    QVStockDetailVC* detailPage() const { return m_page.get(); }
    int refreshCount() const { return m_refreshCount; }

    void stockItemChangeBlock(const QVStockItem& stock, bool needRefreshDealDetailVc) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<QVStockDetailVC> m_page;
    StockChange m_change;
    int m_refreshCount = 0;
};
