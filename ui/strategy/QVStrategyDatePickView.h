/*
 * Declares a date-range picker and the cell its range list is filled with, tied together by two
 * small delegate interfaces. A cell reports its index path to the picker, which looks up the
 * condition's item and hands that to its own delegate; a calendar day is passed on as a date. The
 * picker reads the model but does not write the choice into it, so storing it is up to the
 * delegate.
 */
#pragma once

#include "core/common/QVDropDownMenuItem.h"
#include "models/strategy/QVStrategyConditionModel.h"
#include "ui/common/WeakDelegate.h"
#include "ui/pickers/QVCalenderCell.h"
#include "ui/pickers/QVCalenderView.h"
#include "ui/section/QVSetionListCell.h"
#include "ui/section/QVSetionListView.h"

#include <QWidget>

#include <optional>

class QVButton;
class QVStrategyDateRangeCell;
class QVStrategyDatePickView;

class QVStrategyDateRangeCellDelegate {
public:
    virtual ~QVStrategyDateRangeCellDelegate() = default;
    // Sent for a click on the chosen cell too; the receiver has to filter repeats.
    virtual void sectionCellSelectChange(const QVSectionIndexPath& path) = 0;
};

// One quick range of the date picker's list: a button filling the cell with the range's title,
// in the focus colour while it is the chosen one.
class QVStrategyDateRangeCell : public QVSetionListCell {
    Q_OBJECT
public:
    static QVStrategyDateRangeCell* cellWithModel(const QVDropDownMenuItem& item, QWidget* parent = nullptr);
    explicit QVStrategyDateRangeCell(const QVDropDownMenuItem& item, QWidget* parent = nullptr);

    const QVDropDownMenuItem& model() const { return m_model; }
    bool select() const { return m_select; }
    // Changes the state and the colours without calling the delegate, so it can also restore a
    // state.
    void setSelect(bool on);
    void setDelegate(QVStrategyDateRangeCellDelegate* delegate) { m_delegate.set(delegate); }
    QVButton* titleBtn() const { return m_titleBtn; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Set at construction and not replaced afterwards; a changed range needs a new cell.
    QVDropDownMenuItem m_model;
    bool m_select = false;
    qv::WeakDelegate<QVStrategyDateRangeCellDelegate> m_delegate;
    QVButton* m_titleBtn = nullptr;
};

class QVStrategyDatePickViewDelegate {
public:
    virtual ~QVStrategyDatePickViewDelegate() = default;
    // Arrives after the range has been marked, and not for a click on the range already marked.
    virtual void datePickViewDidSelectDateRangeItem(QVStrategyDatePickView* view, const QVDropDownMenuItem& item) = 0;
    // Arrives after the mark has been taken off the quick ranges.
    virtual void datePickViewDidSelectDate(QVStrategyDatePickView* view, const QDate& date) = 0;
};

// The date-range pop-up's content, 360 by 256: a month calendar on the left and the condition's
// quick ranges on the right, the chosen range marked.
class QVStrategyDatePickView : public QWidget,
                               public QVSetionListViewDatasource,
                               public QVSetionListViewDelegate,
                               public QVStrategyDateRangeCellDelegate,
                               public QVCalendarViewDelegate {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 256;
    // A line one pixel wide follows the calendar, and the range list takes the remaining width.
    static constexpr int kCalendarWidth = 250;
    // Nine rows take 252 of the 256 pixels in height.
    static constexpr int kRowHeight = 28;

    // Starts with the first range marked if the model has one; updateUI replaces that with the
    // model's own choice.
    explicit QVStrategyDatePickView(const QVStrategyConditionModelPtr& model, QWidget* parent = nullptr);
    ~QVStrategyDatePickView() override;

    const QVStrategyConditionModelPtr& model() const { return m_model; }
    void setDelegate(QVStrategyDatePickViewDelegate* delegate) { m_delegate.set(delegate); }
    // Marks the quick range the model's first chosen item names (none when it names none).
    void updateUI();
    // Leaves the mark on the quick ranges alone and ignores an invalid date.
    void setCalenderCurrentDate(const QDate& date);
    QVCalenderView* calenderView() const { return m_calenderView; }
    QVSetionListView* dateRangeView() const { return m_dateRangeView; }
    // Unset while no range is marked, for example after a day was picked in the calendar.
    const std::optional<QVSectionIndexPath>& selectIndexPath() const { return m_selectIndexPath; }
    QVStrategyDateRangeCell* rangeCell(int row) const;

    // Data source and delegates.
    int setionListViewNumberOfRowInSection(QVSetionListView* list, int section) override;
    QVSetionListCell* setionListViewCellForRowAtIndexPath(QVSetionListView* list, const QVSectionIndexPath& path) override;
    std::optional<double> setionListViewHeightForRowAtIndexPath(QVSetionListView* list, const QVSectionIndexPath& path) override;
    void sectionCellSelectChange(const QVSectionIndexPath& path) override;
    void didSelectDate(const QDate& date, const QString& identifier) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The one place that changes m_selectIndexPath, so path and cell colours stay together; an
    // empty path removes the mark.
    void markSelected(const std::optional<QVSectionIndexPath>& path);

    QVStrategyConditionModelPtr m_model;
    qv::WeakDelegate<QVStrategyDatePickViewDelegate> m_delegate;
    QVCalenderView* m_calenderView = nullptr;
    QWidget* m_line = nullptr;
    QVSetionListView* m_dateRangeView = nullptr;
    std::optional<QVSectionIndexPath> m_selectIndexPath;
};
