#pragma once

#include "models/strategy/QVStrategyConditionModel.h"
#include "ui/strategy/QVStrategyDatePickView.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/TextFiledCursorSet.h"

#include <QDate>
#include <QPointer>

#include <optional>

class QVButton;
class QVLabel;
class QVPopWindow;
class QVTipLabel;
class QVStrategyConditionTextFieldView;

class QVStrategyConditionTextFieldViewDelegate {
public:
    virtual ~QVStrategyConditionTextFieldViewDelegate() = default;
    // A bound changed: typed input 0.2 s after the keystroke, dates and quick ranges at once.
    virtual void conditionTextViewValueDidChanged(QVStrategyConditionTextFieldView*, const QVStrategyConditionModelPtr&) {}
    // Tab or Return in the upper bound: the owner moves the focus on. Answers whether it did
    // (false: the owner does not take the focus, the key goes nowhere).
    virtual bool textFieldViewShouldLetNextViewBecomeFirstResponderWithTfView(QVStrategyConditionTextFieldView*)
    {
        return false;
    }
};

// The input row of one range condition: its name on the left and, on the right, a lower and an
// upper bound joined by "至". A number range (type 3) has two fields that take only what a
// number of the condition's format holds; a date range (type 4) has two date buttons opening a
// calendar with quick ranges. Every edit is written into the model (minStr, maxStr, selectArr)
// and reported to the delegate.
class QVStrategyConditionTextFieldView : public QVBaseView,
                                         public TextFiledCursorSetResponderDelegate,
                                         public QVStrategyDatePickViewDelegate {
    Q_OBJECT
public:
    static constexpr uint kNumberRange = 3;
    static constexpr uint kDateRange = 4;
    static constexpr int kBoxWidth = 70;
    static constexpr int kBoxHeight = 22;
    static constexpr int kChangeDelayMs = 200;
    // Least room between the name and the lower bound's box.
    static constexpr int kNameGap = 2;

    static QVStrategyConditionTextFieldView* conditionTextFieldViewWithModel(const QVStrategyConditionModelPtr& model,
                                                                            QWidget* parent = nullptr);
    static QVStrategyConditionTextFieldView* conditionTextFieldViewWithType(uint type, QWidget* parent = nullptr);
    QVStrategyConditionTextFieldView(uint type, const QVStrategyConditionModelPtr& model, QWidget* parent = nullptr);
    ~QVStrategyConditionTextFieldView() override;

    const QVStrategyConditionModelPtr& model() const { return m_model; }
    void setModel(const QVStrategyConditionModelPtr& model);
    uint conditionType() const { return m_conditionType; }
    void setDelegate(QVStrategyConditionTextFieldViewDelegate* delegate) { m_delegate.set(delegate); }
    bool enable() const { return m_enable; }
    void setEnable(bool on);
    bool conditonHasChanged() const;
    void setConditonViewWithStartStr(const QString& start, const QString& end);
    void resetConditons();
    // The row asked to take the keyboard focus hands it to the lower bound.
    void becomeFirstResponder();

    QVTipLabel* viewNameLabel() const { return m_viewNameLabel; }
    QVBaseView* startValueBgView() const { return m_startBox; }
    QVBaseView* endValueBgView() const { return m_endBox; }
    TextFiledCursorSet* startValueTF() const { return m_startTF; }
    TextFiledCursorSet* endValueTF() const { return m_endTF; }
    QVLabel* toLabel() const { return m_toLabel; }
    QVButton* startBtn() const { return m_startBtn; }
    QVButton* endBtn() const { return m_endBtn; }
    QVPopWindow* datePopWindow() const { return m_datePopWindow; }
    QVStrategyDatePickView* datePickView() const { return m_datePickView; }
    const std::optional<QDate>& currentDate() const { return m_currentDate; }
    const std::optional<QVDropDownMenuItem>& currentRangeItem() const { return m_currentRangeItem; }
    // The colour names a box shows of the moment: border, background (for checks).
    QString boxBorderName(bool lower) const { return lower ? m_startBorder : m_endBorder; }
    QString boxBackgroundName(bool lower) const;

    // A date button's click (lower or upper bound); opens the pop-up (after 0.2 s when the row
    // had to take the focus first).
    void dateBtnClick(bool lowerBound);
    void datePickViewDidSelectDateRangeItem(QVStrategyDatePickView* view, const QVDropDownMenuItem& item) override;
    void datePickViewDidSelectDate(QVStrategyDatePickView* view, const QDate& date) override;
    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;
    void txtFieldDidResignFirstResponder(TextFiledCursorSet* field) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUI();
    void layoutRow();
    void controlTextDidChange(TextFiledCursorSet* field);
    void applyBoxColors(bool lower, bool editing);
    void setBtnState();
    void openDatePop();
    void reportLater();
    void reportNow();

    uint m_conditionType = 0;
    QVStrategyConditionModelPtr m_model;
    qv::WeakDelegate<QVStrategyConditionTextFieldViewDelegate> m_delegate;
    bool m_enable = true;
    bool m_startButtonOpen = true;
    std::optional<QDate> m_currentDate;
    std::optional<QVDropDownMenuItem> m_currentRangeItem;

    QVTipLabel* m_viewNameLabel = nullptr;
    QVBaseView* m_startBox = nullptr;
    QVBaseView* m_endBox = nullptr;
    TextFiledCursorSet* m_startTF = nullptr;
    TextFiledCursorSet* m_endTF = nullptr;
    QVLabel* m_toLabel = nullptr;
    QVButton* m_startBtn = nullptr;
    QVButton* m_endBtn = nullptr;
    QPointer<QVPopWindow> m_datePopWindow; // a child of the window: it may go first
    QPointer<QVStrategyDatePickView> m_datePickView; // inside the pop-up window: goes with it
    QString m_nameTip; // the model's tip text
    QString m_startBorder = QStringLiteral("kTheme_trade_borderColor");
    QString m_endBorder = QStringLiteral("kTheme_trade_borderColor");
};
