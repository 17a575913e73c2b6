#pragma once

// The option profit and risk analysis panel of the detail page, the strategy centre and the
// market and option analysis pages: a foldable title bar (not on the detail page), the buy and
// sell buttons (not on the option analysis page), the volatility shift, price range and analysis
// date inputs with a reset button, and the profit and risk tabs. Its state and rules live in a
// QVOptProfitAnalyzeModel it owns; the host owns the panel.

#include "analysis/model/options/QVOptProfitAnalyzeModel.h"
#include "analysis/options/profit/QVOptProfitChartDelegate.h"
#include "analysis/options/profit/QVOptProfitChartVc.h"
#include "analysis/options/profit/QVOptProfitRiskVc.h"
#include "market/home/QVMarketTabView.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVInputView.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/pickers/QVCalenderCell.h"
#include "ui/pickers/QVCalenderView.h"

#include <QPointer>

#include <functional>
#include <memory>

class QToolButton;
class QVLabel;

class QVOptProfitAnalyzeVc : public QVBaseView,
                             public QVInputViewDelegate,
                             public QVCalendarViewDelegate,
                             public QVMarketTabViewDelegate,
                             public QVOptProfitChartDelegate {
    Q_OBJECT
public:
    static constexpr int kTopHeight = 23;
    static constexpr int kDirectionHeight = 40;
    static constexpr int kConditionHeight = 80;
    static constexpr int kTabBarHeight = 40;
    static constexpr int kTabBarWidth = 240;
    static constexpr int kProfitContentHeight = 650;
    static constexpr int kRiskContentHeight = 550;
    static constexpr int kCalendarWidth = 250;
    static constexpr int kCalendarHeight = 256;

    // source: 0 the detail page, 1 the strategy centre, 2 the market and option analysis pages.
    static QVOptProfitAnalyzeVc* optProfitAnalyzeVcWithSource(quint64 source, QWidget* parent = nullptr);
    explicit QVOptProfitAnalyzeVc(quint64 source, QWidget* parent = nullptr);
    ~QVOptProfitAnalyzeVc() override;

    quint64 source() const { return m_model.source(); }
    // Told after every recomputation and every change the profit tab reports; held weakly.
    void setDelegate(QVOptProfitChartDelegate* delegate);
    QVOptProfitChartDelegate* delegate() const;
    void setNeedFold(bool needFold) { m_needFold = needFold; }
    bool needFold() const { return m_needFold; }
    // From the host: changes only when folding is allowed and the state differs.
    void setIsFold(bool fold);
    bool isFold() const { return m_isFold; }
    void setFoldBtnClickBlock(std::function<void(bool folded)> block) { m_foldBtnClickBlock = std::move(block); }

    // ---- Operations of the hosts.
    void configDataWithRelatedStock(const QVOptionsModelPtr& relatedStock,
                                    const QList<QVOptsProfitStockModelPtr>& optionModels);
    void refreshAction() { m_model.refreshAction(); }
    // The parameter set itself (the option analysis page writes its server parameters into it).
    QVOptionsProfitParam& getParamForCaculate() { return m_model.param(); }
    // Whether the profit tab shows the curve at expiry.
    bool getChartIsSelectExpire() const;

    // ---- State, for the hosts and tests.
    QVOptProfitAnalyzeModel& model() { return m_model; }
    const QList<QVOptsProfitStockModelPtr>& optionModels() const { return m_model.optionModels(); }
    const QVOptionsModelPtr& relatedStock() const { return m_model.relatedStock(); }
    qint64 refreshCount() const { return m_model.refreshCount(); }
    int currentSelIndex() const { return m_currentSelIndex; }
    QWidget* topView() const { return m_topView; }
    QVLabel* titleLabel() const { return m_titleLabel; }
    QToolButton* foldButton() const { return m_foldBtn; }
    QWidget* directionView() const { return m_directionView; }
    QToolButton* buyButton() const { return m_buyBtn; }
    QToolButton* sellButton() const { return m_sellBtn; }
    QWidget* conditionView() const { return m_conditionView; }
    QVInputView* volInput() const { return m_volInput; }
    QVInputView* priceInput() const { return m_priceInput; }
    QVInputView* dateInput() const { return m_dateInput; }
    QToolButton* resetButton() const { return m_resetBtn; }
    QVMarketTabView* tabView() const { return m_tabView; }
    QWidget* contentView() const { return m_contentView; }
    QVOptProfitChartVc* profitTab() const { return m_profitTab; }
    QVOptProfitRiskVc* riskTab() const { return m_riskTab; }
    QVPopWindow* calendarWindow() const { return m_calendarWindow; }
    QVCalenderView* calendar() const { return m_calendar; }
    // The content area's height for a tab in this panel's source.
    int contentHeightForTab(int index) const;

    // ---- Answers.
    void btnClickEvent(QVInputView* view, int tag) override;
    void textfieldDidClick(QVInputView* view, TextFiledCursorSet* field) override;
    void textfieldTextDidChange(QVInputView* view, TextFiledCursorSet* field) override;
    void txtFieldDidBecomeFirstResponder(QVInputView* view, TextFiledCursorSet* field) override;
    void txtFieldDidResignFirstResponder(QVInputView* view, TextFiledCursorSet* field) override;
    void inputViewDidRejectText(QVInputView* view, const QString& rejected) override;
    void didSelectDate(const QDate& date, const QString& identifier) override;
    void marketTabViewDidSelectIndex(QVMarketTabView* view, int index) override;
    void profitChartConditionChanged() override;

    void foldBtnClick();
    void derectionBtnClick(QToolButton* button);
    void resetBtnClick();
    // Opens the calendar, or closes it when it is open (the date field's click).
    void toggleCalendar();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpUI();
    void applyTheme();
    void layoutUI();
    void refreshInputs();
    void applyFold();
    void selectTab(int index);
    void conditionsChanged();
    QVOptProfitAnalyzeModel::Field fieldOf(const QVInputView* view) const;

    // The two tabs: every use of their classes is here.
    QWidget* tabContent(int index);
    void configTab(int index);
    void cleanTabs();

    QVOptProfitAnalyzeModel m_model;
    QPointer<QObject> m_delegateObject;
    QVOptProfitChartDelegate* m_delegate = nullptr;
    bool m_delegateIsObject = false;
    bool m_needFold = false;
    bool m_isFold = false;
    int m_currentSelIndex = -1;
    std::function<void(bool)> m_foldBtnClickBlock;
    // The text an input refused as a number on leaving, used instead of the restored one.
    QString m_rejectedText;
    bool m_hasRejectedText = false;

    QVBaseView* m_topView = nullptr;
    QVLabel* m_titleLabel = nullptr;
    QToolButton* m_foldBtn = nullptr;
    QVBaseView* m_topLine = nullptr;
    QVBaseView* m_bodyView = nullptr;
    QVBaseView* m_directionView = nullptr;
    QToolButton* m_buyBtn = nullptr;
    QToolButton* m_sellBtn = nullptr;
    QVBaseView* m_conditionView = nullptr;
    QVInputView* m_volInput = nullptr;
    QVInputView* m_priceInput = nullptr;
    QVInputView* m_dateInput = nullptr;
    QList<QVLabel*> m_inputTitles;
    QToolButton* m_resetBtn = nullptr;
    QVBaseView* m_tabBarView = nullptr;
    QVMarketTabView* m_tabView = nullptr;
    QVBaseView* m_contentView = nullptr;
    QPointer<QVPopWindow> m_calendarWindow;
    QVCalenderView* m_calendar = nullptr;
    QPointer<QVOptProfitChartVc> m_profitTab;
    QPointer<QVOptProfitRiskVc> m_riskTab;
};
