#include "tests/ui/pickers/PickerTestSupport.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/pickers/QVCalenderCell.h"
#include "ui/pickers/QVCalenderView.h"
#include "ui/pickers/model/QVCalendarGrid.h"

#include <QKeyEvent>
#include <QTest>

#include <chrono>

using namespace pickertest;
namespace chr = std::chrono;

namespace {

struct Pick {
    QDate date;
    QString identifier;
};

struct Recorder : QVCalendarViewDelegate {
    QList<Pick> picks;
    void didSelectDate(const QDate& date, const QString& identifier) override { picks.append({date, identifier}); }
};

QDate fromChrono(const chr::year_month_day& ymd)
{
    return QDate(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

// The expected 42 days, worked out with the standard library's calendar rather than QDate.
QList<QDate> chronoGrid(int year, unsigned month, int firstWeekday)
{
    const chr::year_month_day first{chr::year{year} / chr::month{month} / chr::day{1}};
    const chr::sys_days firstDay{first};
    const int weekday = int(chr::weekday{firstDay}.c_encoding()) + 1; // 1 = Sunday
    const int leading = (weekday - firstWeekday + 7) % 7;
    QList<QDate> days;
    for (int i = 0; i < 42; ++i)
        days.append(fromChrono(chr::year_month_day{firstDay + chr::days{i - leading}}));
    return days;
}

QList<QDate> shownDays(const QVCalenderView& view)
{
    QList<QDate> days;
    for (const auto& row : view.dayCells())
        for (const QVCalenderCell* cell : row)
            days.append(cell->representedDate());
    return days;
}

QList<bool> enabledDays(const QVCalenderView& view)
{
    QList<bool> on;
    for (const auto& row : view.dayCells())
        for (const QVCalenderCell* cell : row)
            on.append(cell->isCurrentMonth());
    return on;
}

std::unique_ptr<QVCalenderView> calendar(int firstWeekday = 1)
{
    auto view = std::make_unique<QVCalenderView>();
    view->setFirstWeekday(firstWeekday);
    view->setTodayProvider([] { return QDate(2024, 3, 15); });
    view->show();
    return view;
}

class CalendarViewTest : public PickersTest {};

TEST_F(CalendarViewTest, MonthGridsMatchTheStandardCalendarInEveryZone)
{
    struct Month {
        int year;
        unsigned month;
        int firstWeekday;
        int leading; // cells of the previous month
    } months[] = {
        {2024, 2, 1, 4},  // leap year, starts on a Thursday
        {2023, 2, 1, 3},  // 28 days
        {2000, 2, 2, 1},  // leap century, Tuesday with Monday first
        {1900, 2, 1, 4},  // century that is not a leap year
        {2023, 10, 1, 0}, // starts on the first weekday (Sunday): no leading cells
        {2024, 4, 2, 0},  // starts on the first weekday (Monday)
        {2024, 12, 1, 0}, // December starting on a Sunday
        {2025, 3, 2, 5},  // Saturday with Monday first
    };
    QMap<QString, QList<QDate>> gridsByZone;
    for (const char* zone : {"America/Los_Angeles", "Asia/Hong_Kong"}) {
        ScopedTimeZone tz(zone);
        QList<QDate> all;
        for (const Month& m : months) {
            auto view = calendar(m.firstWeekday);
            view->setDate(QDate(m.year, int(m.month), 17));
            const QList<QDate> expected = chronoGrid(m.year, m.month, m.firstWeekday);
            const QString what = QStringLiteral("%1-%2 in %3").arg(m.year).arg(m.month).arg(QLatin1String(zone));
            EXPECT_EQ(shownDays(*view), expected) << qPrintable(what);
            EXPECT_EQ(expected.indexOf(QDate(m.year, int(m.month), 1)), m.leading) << qPrintable(what);
            EXPECT_EQ(view->lastDayOfTheMonth(), QDate(m.year, int(m.month), 1).daysInMonth()) << qPrintable(what);
            // Neighbouring days are drawn in the secondary colour.
            const QList<bool> enabled = enabledDays(*view);
            for (int i = 0; i < 42; ++i)
                EXPECT_EQ(enabled[i], expected[i].month() == int(m.month)) << qPrintable(what) << " cell " << i;
            all += expected;
        }
        gridsByZone.insert(QLatin1String(zone), all);
    }
    EXPECT_EQ(gridsByZone.first(), gridsByZone.last());
}

TEST_F(CalendarViewTest, SectionBoundsAreTheSameDaysInEveryZone)
{
    QList<QList<bool>> results;
    for (const char* zone : {"America/Los_Angeles", "Asia/Hong_Kong"}) {
        ScopedTimeZone tz(zone);
        auto view = calendar();
        view->setAssignDateSection(true);
        view->setMinDate(QDate(2024, 3, 15));
        view->setMaxDate(QDate(2024, 4, 2));
        view->setDate(QDate(2024, 3, 1));
        const QList<QDate> days = shownDays(*view);
        const QList<bool> enabled = enabledDays(*view);
        for (int i = 0; i < days.size(); ++i)
            EXPECT_EQ(enabled[i], days[i] >= QDate(2024, 3, 15) && days[i] <= QDate(2024, 4, 2))
                << zone << " " << qPrintable(days[i].toString(Qt::ISODate));
        // Days of April in the grid belong to the section too.
        EXPECT_TRUE(view->cellForDate(QDate(2024, 4, 2))->isCurrentMonth()) << zone;
        EXPECT_FALSE(view->cellForDate(QDate(2024, 3, 14))->isCurrentMonth()) << zone;
        results.append(enabled);
    }
    EXPECT_EQ(results[0], results[1]);
}

TEST_F(CalendarViewTest, ClicksPickDaysWithinTheRules)
{
    struct Case {
        const char* what;
        bool section;
        bool hideNeighbours;
        QDate minDate, maxDate;
        QDate clicked;       // a day of the March 2024 grid
        bool picked;
    } cases[] = {
        {"a day of the month", false, false, {}, {}, QDate(2024, 3, 20), true},
        {"a leading day of February is picked, the grid stays", false, false, {}, {}, QDate(2024, 2, 27), true},
        {"a trailing day of April is picked", false, false, {}, {}, QDate(2024, 4, 3), true},
        {"inside the section", true, false, QDate(2024, 3, 15), QDate(2024, 4, 2), QDate(2024, 4, 1), true},
        {"before the section", true, false, QDate(2024, 3, 15), QDate(2024, 4, 2), QDate(2024, 3, 14), false},
        {"after the section", true, false, QDate(2024, 3, 15), QDate(2024, 4, 2), QDate(2024, 4, 3), false},
        {"only a lower bound", true, false, QDate(2024, 3, 15), {}, QDate(2024, 4, 6), true},
        {"minimum after maximum: nothing can be picked", true, false, QDate(2024, 3, 20), QDate(2024, 3, 10),
         QDate(2024, 3, 15), false},
        {"hidden neighbouring days are blank", false, true, {}, {}, QDate(2024, 2, 27), false},
    };
    for (const Case& c : cases) {
        auto view = calendar();
        Recorder recorder;
        view->setDelegate(&recorder);
        view->setAssignDateSection(c.section);
        view->setHiddenNotCurrentMouthDay(c.hideNeighbours);
        view->setMinDate(c.minDate);
        view->setMaxDate(c.maxDate);
        view->setDate(QDate(2024, 3, 8));
        // Find the cell by its grid position so that blank cells can be clicked too.
        const int index = int(qv::CalendarGrid::monthCells(QDate(2024, 3, 1), 1)[0].daysTo(c.clicked));
        QVCalenderCell* cell = view->dayCells()[index / 7][index % 7];
        QTest::mouseClick(cell, Qt::LeftButton);
        if (c.picked) {
            ASSERT_EQ(recorder.picks.size(), 1) << c.what;
            EXPECT_EQ(recorder.picks[0].date, c.clicked) << c.what;
            EXPECT_EQ(recorder.picks[0].identifier, QString()) << c.what;
            EXPECT_EQ(view->selectedDate(), c.clicked) << c.what;
            EXPECT_EQ(view->selectCell(), cell) << c.what;
            EXPECT_TRUE(cell->selected()) << c.what;
        } else {
            EXPECT_TRUE(recorder.picks.isEmpty()) << c.what;
            EXPECT_FALSE(view->selectedDate().isValid()) << c.what;
            EXPECT_FALSE(cell->selected()) << c.what;
        }
        EXPECT_EQ(view->date().month(), 3) << c.what;
    }
}

TEST_F(CalendarViewTest, OnlyOneCellStaysSelectedAcrossPicksAndMonths)
{
    auto view = calendar();
    view->setDate(QDate(2024, 3, 1));
    view->setSelectedDate(QDate(2024, 3, 5));
    ASSERT_NE(view->selectCell(), nullptr);
    EXPECT_EQ(view->selectCell()->representedDate(), QDate(2024, 3, 5));
    QTest::mouseClick(view->cellForDate(QDate(2024, 3, 9)), Qt::LeftButton);
    int selected = 0;
    for (const auto& row : view->dayCells())
        for (const QVCalenderCell* cell : row)
            selected += cell->selected() ? 1 : 0;
    EXPECT_EQ(selected, 1);
    // The selection is found again when its month comes back, even on a neighbouring-month cell.
    view->stepMonth(1);
    EXPECT_EQ(view->selectCell(), nullptr);
    view->stepMonth(-1);
    EXPECT_EQ(view->selectCell(), view->cellForDate(QDate(2024, 3, 9)));
    view->setDate(QDate(2024, 4, 1)); // the April grid starts with 31 March
    view->setSelectedDate(QDate(2024, 3, 31));
    EXPECT_EQ(view->selectCell(), view->dayCells()[0][0]);
}

TEST_F(CalendarViewTest, MonthAndYearSteps)
{
    struct Case {
        QDate from;
        int months;
        int years;
        QDate shown;
    } cases[] = {
        {QDate(2023, 12, 10), 1, 0, QDate(2024, 1, 1)},
        {QDate(2024, 1, 31), -1, 0, QDate(2023, 12, 1)},
        {QDate(2024, 2, 29), 0, 1, QDate(2025, 3, 1)},
        {QDate(2024, 2, 29), 0, 4, QDate(2028, 2, 29)},
        {QDate(2024, 5, 31), 0, -1, QDate(2023, 5, 31)},
    };
    for (const Case& c : cases) {
        auto view = calendar();
        view->setDate(c.from);
        if (c.months)
            view->stepMonth(c.months);
        if (c.years)
            view->stepYear(c.years);
        EXPECT_EQ(view->date(), c.shown) << qPrintable(c.from.toString(Qt::ISODate));
        EXPECT_EQ(view->yearTitle()->text(), QString::number(c.shown.year()));
    }
    // The header arrows step by one.
    auto view = calendar();
    view->setDate(QDate(2024, 3, 10));
    QTest::mouseClick(view->monthAddBtn(), Qt::LeftButton);
    EXPECT_EQ(view->date(), QDate(2024, 4, 1));
    QTest::mouseClick(view->yearMinBtn(), Qt::LeftButton);
    EXPECT_EQ(view->date(), QDate(2023, 4, 1));
}

TEST_F(CalendarViewTest, QueryButtonsReportTodayAndTheirIdentifier)
{
    auto view = calendar();
    Recorder recorder;
    view->setDelegate(&recorder);
    EXPECT_FALSE(view->weekButton()->isVisibleTo(view.get()));
    view->setNeedDesArea(true);
    EXPECT_TRUE(view->weekButton()->isVisibleTo(view.get()));
    view->resize(view->sizeHint());
    QApplication::processEvents();
    // The band below the grid holds the buttons.
    EXPECT_EQ(view->dayCells()[5][0]->geometry().bottom() + 1, view->height() - QVCalenderView::kDescriptionHeight);
    EXPECT_GE(view->weekButton()->geometry().top(), view->dayCells()[5][0]->geometry().bottom());
    QTest::mouseClick(view->weekButton(), Qt::LeftButton);
    QTest::mouseClick(view->monthButton(), Qt::LeftButton);
    ASSERT_EQ(recorder.picks.size(), 2);
    EXPECT_EQ(recorder.picks[0].identifier, QStringLiteral("week"));
    EXPECT_EQ(recorder.picks[1].identifier, QStringLiteral("month"));
    EXPECT_EQ(recorder.picks[0].date, QDate(2024, 3, 15));
    EXPECT_FALSE(view->selectedDate().isValid());
}

TEST_F(CalendarViewTest, TitlesFollowTheInterfaceLanguage)
{
    for (int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::English}) {
        QVLocalizer::setLanguage(language);
        auto view = calendar(1);
        view->setDate(QDate(2024, 3, 1));
        const QLocale locale(QVLocalizer::localeName(language));
        QString month = locale.standaloneMonthName(3);
        month[0] = month[0].toUpper();
        EXPECT_EQ(view->calendarTitle()->text(), month);
        EXPECT_EQ(view->yearTitle()->text(), QStringLiteral("2024"));
        EXPECT_EQ(view->dayLabels()[0]->text(), locale.standaloneDayName(7, QLocale::ShortFormat).toUpper());
        // Monday first moves Sunday to the last column.
        view->setFirstWeekday(2);
        EXPECT_EQ(view->dayLabels()[6]->text(), locale.standaloneDayName(7, QLocale::ShortFormat).toUpper());
        EXPECT_EQ(qobject_cast<QVLabel*>(view->viewByID(QStringLiteral("week6"))), view->dayLabels()[6]);
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    // The shared system locale is left alone.
    EXPECT_EQ(QLocale(), QLocale::system());
}

TEST_F(CalendarViewTest, KeyboardMovesTheCursorAndPicks)
{
    auto view = calendar();
    Recorder recorder;
    view->setDelegate(&recorder);
    view->setDate(QDate(2024, 3, 1));
    view->setSelectedDate(QDate(2024, 3, 30));
    auto key = [&](int code) { QTest::keyClick(view.get(), Qt::Key(code)); };
    key(Qt::Key_Right);
    EXPECT_EQ(view->cursorDate(), QDate(2024, 3, 31));
    key(Qt::Key_Right); // into April: the grid follows
    EXPECT_EQ(view->cursorDate(), QDate(2024, 4, 1));
    EXPECT_EQ(view->date().month(), 4);
    key(Qt::Key_Up);
    EXPECT_EQ(view->cursorDate(), QDate(2024, 3, 25));
    EXPECT_EQ(view->date().month(), 3);
    key(Qt::Key_PageDown);
    EXPECT_EQ(view->cursorDate(), QDate(2024, 4, 25));
    key(Qt::Key_Return);
    ASSERT_EQ(recorder.picks.size(), 1);
    EXPECT_EQ(recorder.picks[0].date, QDate(2024, 4, 25));
    // Return on a day outside the section picks nothing.
    view->setAssignDateSection(true);
    view->setMaxDate(QDate(2024, 4, 25));
    view->layoutCalendar();
    key(Qt::Key_Down);
    key(Qt::Key_Enter);
    EXPECT_EQ(recorder.picks.size(), 1);
}

TEST_F(CalendarViewTest, TodayBarAndSelectionPlateAreDrawn)
{
    for (int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(skinID);
        auto view = calendar();
        view->setDate(QDate(2024, 3, 1));
        view->setSelectedDate(QDate(2024, 3, 20));
        const QImage image = qvtest::saveShot(*view, QStringLiteral("calendar-%1.png").arg(skinName(skinID)));
        const QRect selected = view->cellForDate(QDate(2024, 3, 20))->geometry();
        const QRect today = view->cellForDate(QDate(2024, 3, 15))->geometry();
        const QRect plain = view->cellForDate(QDate(2024, 3, 13))->geometry();
        EXPECT_TRUE(qvtest::colorAt(image, selected.topLeft() + QPoint(4, 8), skin("kTheme_calender_SelBg"))) << skinName(skinID);
        EXPECT_TRUE(qvtest::colorAt(image, today.bottomLeft() + QPoint(6, 0), skin("kTheme_Notes_Btn"))) << skinName(skinID);
        EXPECT_TRUE(qvtest::colorAt(image, plain.topLeft() + QPoint(4, 8), skin("kTheme_pop_bg"))) << skinName(skinID);
        EXPECT_TRUE(qvtest::colorAt(image, plain.topLeft() + QPoint(6, 0), skin("kTheme_Notes_line"))) << skinName(skinID);
    }
}

} // namespace
