#pragma once

#include "analysis/ccass/QVParticipantQueryHistoryLineChartView.h"
#include "analysis/model/ccass/QVParticipantHistoryModel.h"
#include "analysis/shortsell/QVStockIndicatorView.h"
#include "ui/controls/QVBaseView.h"

#include <QPointer>

#include <functional>

class QMenu;
class QToolButton;
class QVLabel;
class QVTipsButton;

// The "历史走势图" pane under the holdings table of the by-participant tab: a title bar with the
// ranking button (its menu offers the top five by holding ratio, by change ratio and by market
// value) and the expand/collapse button (its state kept per account under
// "QVCountingParticipantHistoryBtnStatus"), and below it the legend and the line chart of the
// participant's five largest positions over the twelve months up to the holding date.
//
// The host makes it, gives it its expand handler (which sets the pane's height: 400 expanded,
// kTitleBarHeight collapsed) and calls viewDidLoad (done on first showing otherwise); then it
// hands over participant and date with setParticipantDate whenever the holdings table reports
// them, and calls threeSecondEvent on every second hub tick. Main thread only.
class QVParticipantHistoryViewController : public QVBaseView,
                                           public QVStockIndicatorViewDelegate,
                                           public QVParticipantQueryHistoryLineChartViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTitleBarHeight = 36;
    static constexpr int kExpandedHeight = 400;
    static constexpr int kLegendTop = 9;
    static constexpr int kLegendInset = 10;
    static constexpr int kLegendHeight = 52;
    static constexpr int kButtonSize = 20;

    using ExpandBtnClickBlock = std::function<void(bool expanded)>;

    explicit QVParticipantHistoryViewController(QWidget* parent = nullptr);
    ~QVParticipantHistoryViewController() override;

    void setExpandBtnClickBlock(ExpandBtnClickBlock block) { m_expandBtnClickBlock = std::move(block); }
    // Set-up: buttons, legend, chart, colours, then the stored fold state (the handler gets it
    // when there is one) and a first request (nothing without participant and date).
    void viewDidLoad();
    bool isViewLoaded() const { return m_loaded; }

    // A participant or date: the legend and the chart empty at once, then the request.
    void setParticipantDate(const QVParticipantModel& participant, const QDate& date);
    // The refresh tick: asks again while there are no lines.
    void threeSecondEvent() { m_model->threeSecondEvent(); }

    // ---- actions
    void expendBtnClick();
    void menuBtnClick();
    void typeMenuItemClick(int index);
    void updateExpandBtnInfoWithStatus(bool expanded);
    void updateLayoutWithExpendStatus(bool expanded);

    // ---- legend and chart
    void stockIndicatorViewSelectStatusChanged(QVStockIndicatorView* view,
                                               const QList<QVHistoryStockItemModel*>& selected) override;
    void lineChartViewUpdateHoldingPercentWithInfoModels(const QList<QVHistoryStockItemModel*>& lines) override;
    void lineChartViewRecoverHoldingPercent() override;

    QVParticipantHistoryModel* model() const { return m_model; }
    QVStockIndicatorView* stockIndicatorView();
    QVParticipantQueryHistoryLineChartView* lineChartView();
    QMenu* typeMenu();
    QToolButton* menuBtn() const { return m_menuBtn; }
    QVTipsButton* expendBtn() const { return m_expendBtn; }
    QVLabel* topTitleLabel() const { return m_topTitleLabel; }
    QWidget* topBgView() const { return m_topBgView; }
    QWidget* contentView() const { return m_contentView; }
    bool legendCollapsed() const { return m_collapsed; }
    // Where the menu pops up, in the title bar's coordinates: its right edge on the button's.
    QPoint menuPopupPoint(int menuWidth) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void modelReloaded();
    void layoutPane();

    QPointer<QVParticipantHistoryModel> m_model;
    QPointer<QVBaseView> m_topBgView;
    QPointer<QVBaseView> m_contentView;
    QPointer<QVBaseView> m_showOrHiddenBgView;
    QPointer<QVLabel> m_topTitleLabel;
    QPointer<QToolButton> m_menuBtn;
    QPointer<QVTipsButton> m_expendBtn;
    QPointer<QMenu> m_typeMenu;
    QPointer<QVBaseView> m_legendFrame;
    QPointer<QVStockIndicatorView> m_stockIndicatorView;
    QPointer<QVParticipantQueryHistoryLineChartView> m_lineChartView;
    ExpandBtnClickBlock m_expandBtnClickBlock;
    bool m_loaded = false;
    bool m_collapsed = false;
};
