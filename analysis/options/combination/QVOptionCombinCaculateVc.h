// The combination table of the option combination page: a header bar (title, four-leg warning,
// clear button, fold button), the position's result figures, and one row for the underlying and
// one per option leg with their tick, direction, quantity, premium, implied volatility, greeks
// and lot size. The state and rules live in its QVOptionCombinCaculateModel; this widget shows
// them and hands the cells' actions to it. The page owns the table and is its data source.
#pragma once

#include "analysis/model/options/QVOptionCombinCaculateModel.h"

#include <QList>
#include <QWidget>

#include <vector>

class QPushButton;
class QVBaseView;
class QVLabel;
class QVOptionCombinHeaderView;
class QVOptionProfitParamsVc;
class QVScrollView;
class QVTipsButton;
class QVWholeColumnsInView;

class QVOptionCombinCaculateVc : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 32;
    static constexpr int kTopHeight = 26;
    static constexpr int kMidHeight = 60;
    static constexpr double kTipFontSize = 11.5;
    // The direction text of an option leg in the current skin.
    static QColor directionTextColor(bool isBuy);

    explicit QVOptionCombinCaculateVc(QWidget* parent = nullptr);
    ~QVOptionCombinCaculateVc() override;

    // Set before setup() so that the fold state already reaches the page.
    void setDataSource(QVOptionAnalyzeDataSource* dataSource) { m_model.setDataSource(dataSource); }
    void setExpandBtnClickBlock(std::function<void(bool expanded)> block);
    void setCaculateProfitBlock(QVOptionCombinCaculateModel::ProfitBlock block);
    void setOptionstateChangeBlock(std::function<void()> block);
    // Colours, views, the table and the stored fold state.
    void setup();

    // ---- The page's operations.
    void setStockItem(const std::optional<QVStockItem>& item) { m_model.setStockItem(item); }
    void configOptions(const QList<QVOptionsModelPtr>& options) { m_model.configOptions(options); }
    void threeSecondEvent() { m_model.threeSecondEvent(); }
    void refreshData(bool isAutoRef) { m_model.refreshData(isAutoRef); }
    void handleMoreThanTipsWithNeedShow(bool show) { m_model.handleMoreThanTipsWithNeedShow(show); }
    void profitChartConditionChangedEvent() { m_model.profitChartConditionChangedEvent(); }
    void reloadData() { m_model.reloadData(); }

    QVOptionCombinCaculateModel& model() { return m_model; }
    // Fold button and the direction header's click (column index, header point).
    void expendBtnClick();
    void headerClicked(int column, const QPoint& point);
    void clearBtnClick() { m_model.clearAll(); }

    // ---- Views.
    QVBaseView* topView() const { return m_topView; }
    QVLabel* titleLabel() const { return m_titleLabel; }
    QVLabel* tipsLabel() const { return m_tipsLabel; }
    QPushButton* clearBtn() const { return m_clearBtn; }
    QVTipsButton* expendBtn() const { return m_expendBtn; }
    QVBaseView* midView() const { return m_midView; }
    QVOptionProfitParamsVc* paramsVc() const { return m_paramsVc; }
    QVScrollView* scrollView() const { return m_scrollView; }
    QWidget* tableView() const { return m_tableView; }
    QVOptionCombinHeaderView* headerView() const { return m_headerView; }
    // The cell widget of a row and column (null outside the rows shown).
    QWidget* cellAt(int row, const QString& identifier) const;
    int rowsShown() const { return int(m_rows.size()); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct RowCells {
        QList<QWidget*> cells; // by column
    };
    void setupUI();
    void setupTableView();
    void applyTheme();
    void updateExpandBtnInfoWithStatus(bool expanded);
    void reloadTable();
    RowCells makeRow(int row);
    void fillRow(int row, RowCells& cells);
    void layoutViews();

    QVOptionCombinCaculateModel m_model;
    bool m_isSetUp = false;
    QVBaseView* m_topView = nullptr;
    QVLabel* m_titleLabel = nullptr;
    QVLabel* m_tipsLabel = nullptr;
    QPushButton* m_clearBtn = nullptr;
    QWidget* m_expandBgView = nullptr;
    QVTipsButton* m_expendBtn = nullptr;
    QVBaseView* m_midView = nullptr;
    QVOptionProfitParamsVc* m_paramsVc = nullptr;
    QVBaseView* m_bottomView = nullptr;
    QVScrollView* m_scrollView = nullptr;
    QWidget* m_tableView = nullptr;
    QVOptionCombinHeaderView* m_headerView = nullptr;
    QVWholeColumnsInView* m_wholeColumns = nullptr;
    std::vector<RowCells> m_rows;
};
