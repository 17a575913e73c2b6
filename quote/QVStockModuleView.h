#pragma once

#include "data/security/QVStockItem.h"

#include <QVariant>
#include <QWidget>

#include <functional>

class QVTimeChartHost;

// The stock module's detail page in the main window until the single-stock detail page exists:
// it names the module and the security it was asked to show, says what will appear, and reports
// its place and its security changes like the finished page will. The main window owns it.
class QVStockModuleView : public QWidget {
    Q_OBJECT
public:
    using PageCacheReport = std::function<void(int module, const QVariant& firstMenu, const QVariant& secondMenu,
                                               const QVariant& thirdMenu, const QVariant& model)>;
    // The page shows another security; the flag asks the open tick-detail window to follow.
    using StockChange = std::function<void(const QVStockItem& stock, bool refreshDealDetail)>;

    explicit QVStockModuleView(const QVStockItem& stock, QWidget* parent = nullptr);

    void setPageCacheReport(PageCacheReport report) { m_report = std::move(report); }
    void setStockChange(StockChange change) { m_change = std::move(change); }

    // Shows the security (an invalid one refreshes the security already shown).
    void refreshDataWithStock(const QVStockItem& stock);
    // Shows the security on a chart type and bottom tab.
    void jumpToFirstMenu(int secondMenu, int thirdMenu, const QVStockItem& stock);
    // Reloads the quote areas after the page comes back on screen.
    void BMPRefresh();
    // Keeps the page's own state (chart type, bottom tab) for the next login.
    void saveData();

    const QVStockItem& stockItem() const { return m_stock; }
    int chartType() const { return m_chartType; }
    int bottomTabType() const { return m_bottomTabType; }
    int refreshCount() const { return m_refreshCount; }
    QString title() const;
    QString description() const;
    QString statusText() const;
    // The security's live time-sharing chart under the page's text.
    QVTimeChartHost* timeChart() const { return m_timeChart; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(const QVStockItem& stock);

    PageCacheReport m_report;
    StockChange m_change;
    QVStockItem m_stock;
    int m_chartType = 0;
    int m_bottomTabType = 0;
    int m_refreshCount = 0;
    QVTimeChartHost* m_timeChart = nullptr;
};
