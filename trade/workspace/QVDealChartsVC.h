#pragma once

#include "data/security/QVStockItem.h"
#include "quote/QVStockBaseInfo.h"
#include "ui/search/QVStockSearchVc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class KLineTimeChartFactory;
class QLabel;
class QMenu;
class QPushButton;

// The chart of a market's trading page: a top bar with the search box, the security's name and
// the period button (eleven periods in a menu), the base-information header (two rows folded, all
// unfolded, toggled by a click) and one chart of the chosen period below. The page gives it the
// security and refreshes it; it tells the page when the user picks another security and when the
// header's height changes.
class QVDealChartsVC : public QWidget, public StockBaseInfoDelegate, public QVStockSearchVcDelegate {
    Q_OBJECT
public:
    static constexpr int kTopHeight = 30;

    static QVDealChartsVC* initWithChartMarketType(qint64 marketType, bool needBaseInfo, QWidget* parent = nullptr);
    ~QVDealChartsVC() override;

    // ---- The page's callbacks ----
    std::function<void(bool packedUp, double baseInfoHeight)> chartsDidClickWithPackUp;
    std::function<void(QVDealChartsVC*, const QVStockItem&)> searchStockItemWithCharts;

    // ---- The page's calls ----
    void setStockItem(const QVStockItem& stock);
    void refreshChartsData(bool timeRefresh);
    void searchResultReload(const QVStockItem& stock);
    void switchDealChartView(int chartType);
    // Folds or unfolds the header.
    void setBaseInfoViewHeight();
    void chartsTypeAction(int tag);
    // Fills the period menu with its marks (the period button pops it up).
    QMenu* periodMenu();

    const QVStockItem& stockItem() const { return m_stock; }
    qint64 marketType() const { return m_marketType; }
    bool packUpBaseInfo() const { return m_packUp; }
    int baseInfoHeight() const { return m_baseInfoHeight; }
    int chartType() const { return m_chartType; }
    // A manual refresh left the chart to be reloaded in full on the next tick in trading time.
    bool fullReloadPending() const { return m_fullReloadPending; }
    int selectedPeriod() const { return m_period; }
    KLineTimeChartFactory* chartFactoryView() const { return m_chart; }
    QVStockBaseInfo* stockBaseInfoVC() const { return m_baseInfo.get(); }
    QVStockSearchVc* stockSearchVc() const { return m_search.get(); }
    QPushButton* switchBtn() const { return m_switchBtn; }
    QLabel* codeName() const { return m_codeName; }
    // The header's field count of a security (the rows it lists unfolded).
    static qsizetype headerFieldCount(const QVStockItem& stock);
    // For tests: the field count used instead of the catalogue's.
    std::function<qsizetype(const QVStockItem&)> fieldCount;

    // StockBaseInfoDelegate
    void stockBaseInfoDidMouseClick(QVStockBaseInfo*, QMouseEvent* event) override;
    // QVStockSearchVcDelegate
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    bool txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVDealChartsVC(qint64 marketType, bool needBaseInfo, QWidget* parent);
    void layoutParts();
    void applySkin();
    void applyHeaderHeight(int height);
    qsizetype fieldsOf(const QVStockItem& stock) const;

    qint64 m_marketType = 0;
    bool m_needBaseInfo = true;
    bool m_packUp = false;
    bool m_fullReloadPending = false;
    int m_baseInfoHeight = 0;
    int m_chartType = 0;
    int m_period = 0;
    QVStockItem m_stock;
    QWidget* m_topView = nullptr;
    QLabel* m_codeName = nullptr;
    QPushButton* m_switchBtn = nullptr;
    QWidget* m_baseInfoView = nullptr;
    QMenu* m_typeMenu = nullptr;
    std::unique_ptr<QVStockSearchVc> m_search;
    std::unique_ptr<QVStockBaseInfo> m_baseInfo;
    KLineTimeChartFactory* m_chart = nullptr;
    bool m_headerPressed = false;
};
