#pragma once

#include "analysis/ccass/QVStockQueryHistoryLineChartView.h"
#include "analysis/model/ccass/QVStockQueryHistoricalTrendChartModel.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"

#include <QPointer>

#include <functional>


// The collapsible "历史走势图" panel of the by-stock tab: a header strip with the title and an
// expand/collapse button (its state kept per account under "QVCountingAnalysHistoryBtnStatus"),
// and below it the trend chart, fed by the panel's model with the lines of the chosen security
// and end date. The tab gives it an expand handler before it first shows it and sets the panel's
// height from the flag the handler gets. Main thread only.
class QVStockQueryHistoricalTrendChartViewController : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 28;
    static constexpr int kButtonSize = 20;

    using ExpandBtnClickBlock = std::function<void(bool expanded)>;

    explicit QVStockQueryHistoricalTrendChartViewController(QWidget* parent = nullptr);
    ~QVStockQueryHistoricalTrendChartViewController() override;

    // The tab's handler; set before viewDidLoad so that the stored fold state reaches it.
    void setExpandBtnClickBlock(ExpandBtnClickBlock block) { m_expandBtnClickBlock = std::move(block); }
    // Set-up: button, title, chart, colours, the quote init observer and the stored fold state.
    void viewDidLoad();

    void selectStockItem(const QVStockItem& item, const QDate& date) { m_model->selectStockItem(item, date); }
    void timerEvent() { m_model->timerEvent(); }
    const std::optional<QVStockItem>& stockItem() const { return m_model->stockItem(); }

    QVStockQueryHistoricalTrendChartModel* model() const { return m_model; }
    QVStockQueryHistoryLineChartView* chartView() const { return m_chartView; }
    QVTipsButton* expendBtn() const { return m_expendBtn; }
    QVLabel* topTitleLabel() const { return m_topTitleLabel; }
    QVBaseView* topBgView() const { return m_topBgView; }

    // A click of the button: the flag flips, is stored, shown and handed to the handler.
    void expendBtnClick();
    void updateExpandBtnInfoWithStatus(bool expanded);

protected:
    using QVBaseView::timerEvent;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QVStockQueryHistoricalTrendChartModel> m_model;
    QPointer<QVBaseView> m_contentView;
    QPointer<QVBaseView> m_topBgView;
    QPointer<QVBaseView> m_showOrHiddenBgView;
    QPointer<QVLabel> m_topTitleLabel;
    QPointer<QVTipsButton> m_expendBtn;
    QPointer<QVStockQueryHistoryLineChartView> m_chartView;
    ExpandBtnClickBlock m_expandBtnClickBlock;
    bool m_loaded = false;
};
