#pragma once

#include "analysis/model/buyback/QVShortSellPanelQuery.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QLabel;
class QVBaseView;
class QVButton;
class QVTipsButton;
class QVDayHollowDetailChartView;

// A short-selling panel of the stock page's analysis tab: a title with a help tip, the compact
// short-selling chart of the page's stock and, while it has no records, "暂无数据". Type 0 shows
// the short-selling turnover ratio of the last 30 trading days and a detail button that opens the
// short-selling query page; type 1 the outstanding short ratio of the last 30 weeks. The page
// owns the panels and gives them its stock on each refresh of the tab (the panel asks again only
// while it has nothing to show).
class QVShortSellingChartVC : public QWidget {
    Q_OBJECT
public:
    explicit QVShortSellingChartVC(int chartType, QWidget* parent = nullptr);
    ~QVShortSellingChartVC() override;

    int chartType() const { return m_query.chartType(); }
    void setStockItem(const QVStockItem* item);
    const std::optional<QVStockItem>& stockItem() const { return m_query.stockItem(); }
    // The trade day 30 trading days back (type 0); invalid until the server told it.
    QDate pre30TradeDate() const { return m_query.pre30TradeDate(); }
    // The start day the detail button opens the query page at: pre30TradeDate, or 30 days
    // before `today` while it is not known.
    QDate detailStartDate(const QDate& today) const;

    void setDetailClickBlock(std::function<void()> block) { m_detailClickBlock = std::move(block); }
    void setTipsClickBlock(std::function<void()> block) { m_tipsClickBlock = std::move(block); }

    QVDayHollowDetailChartView* chartView() const { return m_chartView; }
    QVShortSellPanelQuery& query() { return m_query; }
    QLabel* lblTitle() const { return m_lblTitle; }
    QLabel* lblNoDatas() const { return m_lblNoDatas; }
    QVButton* btnDetail() const { return m_btnDetail; }
    QVTipsButton* btnTips() const { return m_btnTips; }

    void _detailBtnClick();
    void _tipsBtnClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _setupUI();
    void _updateNoDataState();
    void layoutPanel();

    QVShortSellPanelQuery m_query;
    QWidget* m_topBgView = nullptr;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblNoDatas = nullptr;
    QVBaseView* m_topLine = nullptr;
    QVButton* m_btnDetail = nullptr;
    QVTipsButton* m_btnTips = nullptr;
    QVDayHollowDetailChartView* m_chartView = nullptr;
    std::function<void()> m_detailClickBlock, m_tipsClickBlock;
};
