#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/pickers/QVCalendarBackground.h"
#include "ui/pickers/QVCalenderCell.h"

#include <QDate>
#include <QList>
#include <QPointer>

#include <functional>

class QVButton;
class QVLabel;

// Receives the picks of a calendar.
class QVCalendarViewDelegate {
public:
    virtual ~QVCalendarViewDelegate() = default;
    // identifier "" with the picked day; "week" or "month" with today when a query button was
    // pressed.
    virtual void didSelectDate(const QDate& date, const QString& identifier)
    {
        Q_UNUSED(date);
        Q_UNUSED(identifier);
    }
};

// A one-month calendar for picking one day, shown by date fields in a pop window or popover.
// Header: month and year with previous/next arrows; seven weekday titles in the interface
// language; 42 day cells (6 weeks) that start with the week of the month's first day; with the
// description area, two query buttons ("this week", "this month") in a 30-point band below.
// Optionally only the days of a section [minDate, maxDate] can be picked. It works on calendar
// days throughout, so the machine's time zone never moves a day or a bound.
// Keyboard: arrows move the day cursor, Page Up/Down the month, Return picks the cursor's day.
// The screen that owns it keeps it between openings (month, selection and bounds stay).
class QVCalenderView : public QVCalendarBackground {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 250;
    static constexpr int kDefaultHeight = 256;
    static constexpr int kRowHeight = 30;
    static constexpr int kWeekdayHeight = 20;
    static constexpr int kDescriptionHeight = 30;

    explicit QVCalenderView(QWidget* parent = nullptr);
    ~QVCalenderView() override;

    void setDelegate(QVCalendarViewDelegate* delegate) { m_delegate = delegate; }
    QVCalendarViewDelegate* delegate() const { return m_delegate.get(); }

    // Shows the month of the day and titles it.
    void setDate(const QDate& date);
    const QDate& date() const { return m_date; }
    // Marks the day's cell as selected (nothing is reported).
    void setSelectedDate(const QDate& date);
    const QDate& selectedDate() const { return m_selectedDate; }
    // The section's bounds, inclusive; an invalid date leaves that side open. They, the two
    // flags below and the description area take effect at the next layoutCalendar (setDate
    // runs it).
    void setMinDate(const QDate& date) { m_minDate = date; }
    const QDate& minDate() const { return m_minDate; }
    void setMaxDate(const QDate& date) { m_maxDate = date; }
    const QDate& maxDate() const { return m_maxDate; }
    void setAssignDateSection(bool on) { m_assignDateSection = on; }
    bool assignDateSection() const { return m_assignDateSection; }
    void setHiddenNotCurrentMouthDay(bool on) { m_hiddenNotCurrentMouthDay = on; }
    bool hiddenNotCurrentMouthDay() const { return m_hiddenNotCurrentMouthDay; }
    // The query-button band below the grid.
    void setNeedDesArea(bool on);
    bool needDesArea() const { return m_needDesArea; }
    // 1 (Sunday) ... 7 (Saturday): the weekday of the grid's first column. The interface
    // locale's first day of the week until set.
    void setFirstWeekday(int weekday);
    int firstWeekday() const { return m_firstWeekday; }
    // Today's date (QDate::currentDate unless replaced, for tests).
    void setTodayProvider(std::function<QDate()> provider);
    QDate today() const;

    // Colours; the skin's until set.
    void setTextColor(const qv::ThemeColor& c) { m_textColor = c; refresh(); }
    const qv::ThemeColor& textColor() const { return m_textColor; }
    void setSecondaryColor(const qv::ThemeColor& c) { m_secondaryColor = c; refresh(); }
    const qv::ThemeColor& secondaryColor() const { return m_secondaryColor; }
    void setSelectionColor(const qv::ThemeColor& c) { m_selectionColor = c; refresh(); }
    const qv::ThemeColor& selectionColor() const { return m_selectionColor; }
    void setTodayMarkerColor(const qv::ThemeColor& c) { m_todayMarkerColor = c; refresh(); }
    const qv::ThemeColor& todayMarkerColor() const { return m_todayMarkerColor; }
    void setDayMarkerColor(const qv::ThemeColor& c) { m_dayMarkerColor = c; refresh(); }
    const qv::ThemeColor& dayMarkerColor() const { return m_dayMarkerColor; }

    // Whether a day lies in the section (always when no bound is set).
    bool currentDateContainsInSection(const QDate& day) const;
    static bool isSameDate(const QDate& a, const QDate& b);
    // Day n of the shown month, rolling into the neighbouring months.
    QDate monthDay(int n) const;
    int lastDayOfTheMonth() const;
    // Column of a weekday (1 = Sunday).
    int colForDay(int weekday) const;
    // Fills the 42 cells for the shown month.
    void layoutCalendar();
    void stepMonth(int delta);
    void stepYear(int delta);
    void prevYear() { stepYear(-1); }
    void nextYear() { stepYear(1); }
    void prevMonth() { stepMonth(-1); }
    void nextMonth() { stepMonth(1); }
    void queryThisWeek();
    void queryThisMonth();
    // A click on a day cell.
    void cellClicked(QVCalenderCell* cell);
    // The first direct child whose object name is the identifier ("week0", "day1" ...), or null.
    QWidget* viewByID(const QString& identifier) const;

    QVLabel* calendarTitle() const { return m_calendarTitle; }
    QVLabel* yearTitle() const { return m_yearTitle; }
    QVButton* yearMinBtn() const { return m_yearMinBtn; }
    QVButton* yearAddBtn() const { return m_yearAddBtn; }
    QVButton* monthMinBtn() const { return m_monthMinBtn; }
    QVButton* monthAddBtn() const { return m_monthAddBtn; }
    QVButton* weekButton() const { return m_weekButton; }
    QVButton* monthButton() const { return m_monthButton; }
    const QList<QVLabel*>& dayLabels() const { return m_dayLabels; }
    // 6 rows (top first) of 7 cells.
    const QList<QList<QVCalenderCell*>>& dayCells() const { return m_dayCells; }
    QVCalenderCell* selectCell() const { return m_selectCell; }
    // The cell showing a day of the grid, or null.
    QVCalenderCell* cellForDate(const QDate& day) const;
    // The keyboard's day.
    const QDate& cursorDate() const { return m_cursorDate; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class QVCalenderCell;
    void commonInit();
    void buildViews();
    void layoutViews();
    void updateWeekdayTitles();
    void updateTitles();
    void updateArrowImages();
    void refresh();
    void moveCursor(const QDate& day);
    // The cell of the keyboard cursor (drawn with an outline while the view has the focus).
    bool isCursorCell(const QVCalenderCell* cell) const;

    qv::WeakDelegate<QVCalendarViewDelegate> m_delegate;
    QDate m_date;
    QDate m_selectedDate;
    QDate m_minDate;
    QDate m_maxDate;
    QDate m_cursorDate;
    bool m_assignDateSection = false;
    bool m_hiddenNotCurrentMouthDay = false;
    bool m_needDesArea = false;
    int m_firstWeekday = 1;
    std::function<QDate()> m_todayProvider;
    qv::ThemeColor m_textColor, m_secondaryColor, m_selectionColor, m_todayMarkerColor, m_dayMarkerColor;

    QVLabel* m_calendarTitle = nullptr;
    QVLabel* m_yearTitle = nullptr;
    QVButton* m_yearMinBtn = nullptr;
    QVButton* m_yearAddBtn = nullptr;
    QVButton* m_monthMinBtn = nullptr;
    QVButton* m_monthAddBtn = nullptr;
    QVButton* m_weekButton = nullptr;
    QVButton* m_monthButton = nullptr;
    QList<QVLabel*> m_dayLabels;
    QList<QList<QVCalenderCell*>> m_dayCells;
    QPointer<QVCalenderCell> m_selectCell;
};
