// The expiry and strike pickers: the tick rule (at most six, at least the host's minimum, the
// rows that may not change greyed and deaf to clicks), the reports in tick order for expiries
// and in strike order for strikes, the chips with their remove button, the separator row and the
// scroll to the price row, and the grey rows drawn in both skins.
#include "analysis/volatility/QVOptAnaExpPickerView.h"
#include "analysis/volatility/QVOptAnaPricePickerView.h"
#include "analysis/volatility/QVOptAnaPriceSepaLineCellView.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVScrollView.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Keeps each report as a list of its own in the order of arrival, so the tests can check the last
// one and also count them to show that a click was not reported.
class ExpiryListener : public QVOptAnaExpPickerViewDelegate {
public:
    QList<QList<int>> reports;
    void optExpPickerViewSelectChangeWithSelIdxArr(QVOptAnaExpPickerView*, const QList<int>& sel) override
    {
        reports << sel;
    }
};

// Builds n dates from 2027/01/01 on, the day padded to two figures, so index 3 is "2027/01/04";
// ticked holds row indexes. The test keeps the shared pointers it hands to the picker and reads
// the picker's changes from them.
QList<QVOptionExpireDayModelPtr> pickerExpiries(int n, QList<int> ticked = {})
{
    QList<QVOptionExpireDayModelPtr> out;
    for (int i = 0; i < n; ++i) {
        auto m = std::make_shared<QVOptionExpireDayModel>();
        m->expireDate = QStringLiteral("2027/01/%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        m->selected = ticked.contains(i);
        out << m;
    }
    return out;
}

void pickerClickRow(QVOptAnaExpPickerView& picker, int r)
{
    picker.cellViews().at(r)->titleBtn()->click();
}

QList<bool> pickerEnables(const QList<QVOptionExpireDayModelPtr>& models)
{
    QList<bool> out;
    for (const auto& m : models)
        out << m->enable;
    return out;
}

} // namespace

TEST(OptionPickers, ExpiryPickerReportsTheLoadedTicksThenEveryClickInTickOrder)
{
    ExpiryListener listener;
    QVOptAnaExpPickerView picker;
    picker.setLeastSelCount(1);
    picker.setDelegate(&listener);
    picker.resize(158, 28 + 24 * 8);
    const auto dates = pickerExpiries(8, {0, 1});
    picker.setExpireDateArr(dates);
    picker.updateExpireDateView();
    // One update gives one report, even before any click: the rows loaded as ticked.
    ASSERT_EQ(listener.reports, (QList<QList<int>>{{0, 1}}));
    ASSERT_EQ(picker.cellViews().size(), 8);
    EXPECT_EQ(picker.cellViews()[3]->titleBtn()->text(), QStringLiteral("2027/01/04"));
    EXPECT_EQ(picker.cellViews()[3]->y(), 24 * 3);

    // From {0, 1}, the click on 4 gives {0, 1, 4} and the click on 2 appends to {0, 1, 4, 2}.
    // Taking off row 0 later leaves the others in their order, {1, 4, 2}.
    pickerClickRow(picker, 4);
    pickerClickRow(picker, 2);
    EXPECT_EQ(listener.reports.last(), (QList<int>{0, 1, 4, 2})) << "tick order, not row order";
    EXPECT_TRUE(dates[4]->selected);
    pickerClickRow(picker, 0);
    EXPECT_EQ(listener.reports.last(), (QList<int>{1, 4, 2}));
    EXPECT_FALSE(dates[0]->selected);
}

TEST(OptionPickers, ExpiryPickerStopsAtSixAndKeepsTheMinimum)
{
    ExpiryListener listener;
    QVOptAnaExpPickerView picker;
    picker.setLeastSelCount(1);
    picker.setDelegate(&listener);
    picker.resize(158, 28 + 24 * 8);
    const auto dates = pickerExpiries(8, {0, 1});
    picker.setExpireDateArr(dates);
    picker.updateExpireDateView();

    for (int r : {2, 3, 4, 5})
        pickerClickRow(picker, r);
    EXPECT_EQ(listener.reports.last().size(), 6);
    // Only the two unticked rows go grey: the six ticked ones must stay clickable, or the user
    // could never get below the maximum again.
    EXPECT_EQ(pickerEnables(dates), (QList<bool>{true, true, true, true, true, true, false, false}));
    EXPECT_EQ(picker.cellViews()[6]->enable(), false) << "the list shows the grey rows";

    // A click on a grey row changes nothing and is not reported.
    const qsizetype reports = listener.reports.size();
    pickerClickRow(picker, 7);
    EXPECT_FALSE(dates[7]->selected);
    // A checkable button can flip itself on a click whatever the model says, so the button, the
    // model and the number of reports are each checked.
    EXPECT_FALSE(picker.cellViews()[7]->titleBtn()->isChecked());
    EXPECT_EQ(listener.reports.size(), reports);

    // Unticking one of the six makes every row clickable again.
    pickerClickRow(picker, 5);
    // Five ticked lies between the minimum of 1 and the maximum of 6, so neither limit greys a
    // row.
    EXPECT_EQ(pickerEnables(dates), QList<bool>(8, true));
    EXPECT_EQ(listener.reports.last(), (QList<int>{0, 1, 2, 3, 4}));

    // Down to the minimum: the last ticked row turns grey and cannot be unticked.
    for (int r : {4, 3, 2, 1})
        pickerClickRow(picker, r);
    EXPECT_EQ(listener.reports.last(), QList<int>{0});
    EXPECT_FALSE(dates[0]->enable);
    pickerClickRow(picker, 0);
    EXPECT_TRUE(dates[0]->selected);
    EXPECT_EQ(listener.reports.last(), QList<int>{0});
    // Ticking another makes it clickable again.
    pickerClickRow(picker, 6);
    EXPECT_TRUE(dates[0]->enable);
    EXPECT_EQ(listener.reports.last(), (QList<int>{0, 6}));
}

TEST(OptionPickers, ExpiryPickerWithAnEmptyListOrOneTickedDate)
{
    ExpiryListener listener;
    QVOptAnaExpPickerView picker;
    picker.setLeastSelCount(1);
    picker.setDelegate(&listener);
    picker.setExpireDateArr({});
    picker.updateExpireDateView();
    EXPECT_TRUE(picker.cellViews().isEmpty());
    // Empty lists are asked for as empty: Qt 6.4's QList<int> equality hands memcmp a null pointer
    // when one of two empty lists has no storage and the other has, which the undefined-behaviour
    // check stops on.
    ASSERT_EQ(listener.reports.size(), 1);
    EXPECT_TRUE(listener.reports.first().isEmpty());

    // Loading does not apply the minimum: a single loaded tick may be taken off.
    const auto one = pickerExpiries(1, {0});
    picker.resize(158, 52);
    picker.setExpireDateArr(one);
    picker.updateExpireDateView();
    pickerClickRow(picker, 0);
    // The count falls below the minimum of 1 here: row 0 was loaded clickable, and no click before
    // this one had made it grey.
    EXPECT_TRUE(listener.reports.last().isEmpty());
}

TEST(OptionPickers, GreyRowsAreDrawnInTheGreyTextColourInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        QVOptAnaExpPickerView picker;
        picker.setLeastSelCount(1);
        picker.resize(158, 29 + 24 * 7);
        const auto dates = pickerExpiries(7, {0, 1, 2, 3, 4, 5});
        for (int i = 0; i < 7; ++i)
            dates[i]->enable = i < 6;
        picker.setExpireDateArr(dates);
        picker.updateExpireDateView();
        picker.show();
        const QImage shot = qvtest::saveShot(picker, QStringLiteral("opt-expiry-picker-%1.png").arg(skin));
        // (150, 20) lies in the strip above the list and (80, 28) on the dividing line beneath it;
        // the rows start at y 29.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(150, 20), controltest::skin("kTheme_pop_bg"))) << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(80, 28), controltest::skin("kTheme_l_main"))) << skin;
        EXPECT_EQ(picker.cellViews()[6]->titleBtn()->palette().color(QPalette::WindowText),
                  controltest::skin("kTheme_t_gray"));
        EXPECT_EQ(picker.cellViews()[0]->titleBtn()->palette().color(QPalette::WindowText),
                  controltest::skin("kTheme_t_main"));
        // The grey row's date is drawn: some pixels of it are near the grey colour.
        const QRect row = picker.cellViews()[6]->geometry().translated(0, 29);
        int grey = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = 30; x < 150; ++x)
                grey += qvtest::colorDistance(shot.pixelColor(x, y), controltest::skin("kTheme_t_gray")) < 50;
        EXPECT_GT(grey, 10) << skin;
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

namespace {

using StrikePtr = std::shared_ptr<QVUsOptionModel>;

// Turns each report into strike texts for easy comparison. Every entry is dereferenced, so the
// picker must never pass on the separator, which is a null pointer.
class StrikeListener : public QVOptAnaPricePickerViewDelegate {
public:
    QList<QStringList> reports;
    void priceViewDidSelectChanged(QVOptAnaPricePickerView*, const QList<StrikePtr>& sel) override
    {
        QStringList s;
        for (const auto& m : sel)
            s << m->strikePrice;
        reports << s;
    }
};

// Strikes 80.00 to 125.00 in steps of 5 with the separator after 100.00 (row 5), 100 and 105 ticked.
QList<StrikePtr> strikeRows()
{
    QList<StrikePtr> rows;
    // Row numbers count the separator: 80.00 to 100.00 are rows 0 to 4, the null entry is row 5,
    // and 105.00 to 125.00 are rows 6 to 10. The tests address rows by these numbers.
    for (int p = 80; p <= 125; p += 5) {
        auto m = std::make_shared<QVUsOptionModel>();
        m->strikePrice = QString::asprintf("%.2f", double(p));
        m->selected = p == 100 || p == 105;
        rows << m;
        if (p == 100)
            rows << StrikePtr();
    }
    return rows;
}

// The ticked strikes in row order, as the same shared objects and not copies, since the picker
// takes this list beside the rows. Null entries are stepped over.
QList<StrikePtr> tickedOf(const QList<StrikePtr>& rows)
{
    QList<StrikePtr> out;
    for (const auto& m : rows)
        if (m && m->selected)
            out << m;
    return out;
}

// Gives null for the separator row, whose view is of another class, so callers must pass the row
// of a strike.
QVOptAnaPricePickerCellView* strikeCell(QVOptAnaPricePickerView& picker, int row)
{
    return qobject_cast<QVOptAnaPricePickerCellView*>(picker.rowViews().at(row));
}

} // namespace

TEST(OptionPickers, StrikePickerSortsItsReportsAndChipsAndSkipsTheSeparator)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    StrikeListener listener;
    QVOptAnaPricePickerView picker;
    picker.setLeastSelCount(1);
    picker.setDelegate(&listener);
    picker.resize(270, 429);
    picker.show();
    const auto rows = strikeRows();
    // The last argument is the row the list should scroll to; 6 is 105.00, the first strike after
    // the separator.
    picker.setStrPriceArr(rows, tickedOf(rows), 6);
    picker.updateStriView();
    EXPECT_TRUE(listener.reports.isEmpty()) << "loading reports nothing";
    ASSERT_EQ(picker.rowViews().size(), 11);
    EXPECT_TRUE(qobject_cast<QVOptAnaPriceSepaLineCellView*>(picker.rowViews()[5]));
    // Five strike rows of 24 and the separator of 10 put row 6 at y 130 rather than 144.
    EXPECT_EQ(picker.rowViews()[6]->y(), 5 * 24 + 10) << "the separator row is 10 points high";
    ASSERT_EQ(picker.selPriceView()->items().size(), 2);

    // Ticked out of order on purpose: the loaded 100.00 and 105.00 are followed by 125.00, 80.00
    // and 110.00, and both reports and chips must come out sorted.
    strikeCell(picker, 10)->titleBtn()->click(); // 125
    strikeCell(picker, 0)->titleBtn()->click();  // 80
    strikeCell(picker, 7)->titleBtn()->click();  // 110
    // The order is by value. Compared as text, "80.00" would come last, after "125.00".
    const QStringList sorted{QStringLiteral("80.00"), QStringLiteral("100.00"), QStringLiteral("105.00"),
                             QStringLiteral("110.00"), QStringLiteral("125.00")};
    EXPECT_EQ(listener.reports.last(), sorted);
    QStringList chips;
    for (auto* item : picker.selPriceView()->items())
        chips << item->model()->strikePrice;
    EXPECT_EQ(chips, sorted);
    // Three chips of 90 fill the width of 270, so the fourth begins the second line at (0, 24).
    EXPECT_EQ(picker.selPriceView()->items()[3]->geometry(), QRect(0, 24, 90, 24)) << "three chips a line";
    const QImage shot = qvtest::saveShot(picker, QStringLiteral("opt-strike-picker.png"));
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, picker.selPriceView()->mapTo(&picker, QPoint(0, 48)).y()),
                                controltest::skin("kTheme_l_main")))
        << "the line under the chips";

    const qsizetype reports = listener.reports.size();
    // The handler gets the number 5 with the cell of another row: the number leads to the null
    // entry, and nothing may be ticked or reported for it.
    picker.optAnaPriPickCellViewClickWithRow(strikeCell(picker, 0), 5); // the separator's row
    EXPECT_EQ(listener.reports.size(), reports);
}

TEST(OptionPickers, StrikePickerChipsFollowTheMinimumAndTheMaximum)
{
    StrikeListener listener;
    QVOptAnaPricePickerView picker;
    picker.setLeastSelCount(1);
    picker.setDelegate(&listener);
    picker.resize(270, 429);
    picker.show();
    const auto rows = strikeRows();
    picker.setStrPriceArr(rows, tickedOf(rows), 6);
    picker.updateStriView();

    for (int r : {0, 1, 2, 3}) // 80 to 95: six ticked
        strikeCell(picker, r)->titleBtn()->click();
    EXPECT_EQ(listener.reports.last().size(), 6);
    EXPECT_FALSE(rows[7]->enable);
    EXPECT_FALSE(strikeCell(picker, 7)->enable());
    strikeCell(picker, 7)->titleBtn()->click();
    EXPECT_FALSE(rows[7]->selected) << "a grey strike ignores clicks";

    // Removing one chip makes every strike row clickable again.
    QVOptAnaSelPriceViewItem* chip = picker.selPriceView()->items().first(); // 80.00
    controltest::hover(chip);
    EXPECT_TRUE(chip->imageBtn()->isVisible());
    EXPECT_EQ(chip->backgroundColor(), controltest::skin("kTheme_grid_over"));
    chip->imageBtn()->click();
    EXPECT_FALSE(rows[0]->selected);
    EXPECT_EQ(listener.reports.last().size(), 5);
    for (const auto& m : rows)
        if (m)
            EXPECT_TRUE(m->enable) << m->strikePrice.toStdString();
    // Removing the chip has to untick the row in the list as well. The chip pointer is not used
    // after its click, since the chips are read again from the picker.
    EXPECT_FALSE(strikeCell(picker, 0)->titleBtn()->isChecked());
    EXPECT_EQ(picker.selPriceView()->items().size(), 5);

    // Down to one: its row is grey and its chip shows no remove button.
    for (const char* gone : {"85.00", "90.00", "95.00", "100.00"}) {
        // The chips are read anew for each strike because every removal changes them, and the walk
        // stops at the match so that it never goes on over a changed list.
        for (auto* item : picker.selPriceView()->items())
            if (item->model()->strikePrice == QLatin1String(gone)) {
                item->imageBtnClick();
                break;
            }
    }
    // Six ticked less 80.00 and the four removed here leave 105.00, the minimum of one.
    ASSERT_EQ(listener.reports.last(), QStringList{QStringLiteral("105.00")});
    EXPECT_FALSE(rows[6]->enable);
    QVOptAnaSelPriceViewItem* last = picker.selPriceView()->items().first();
    controltest::hover(last);
    EXPECT_FALSE(last->imageBtn()->isVisible());
    // Ticking another strike makes both removable again.
    strikeCell(picker, 9)->titleBtn()->click();
    EXPECT_TRUE(rows[6]->enable);
    EXPECT_EQ(listener.reports.last(), (QStringList{QStringLiteral("105.00"), QStringLiteral("120.00")}));
}

TEST(OptionPickers, StrikePickerScrollsToThePriceRowUnlessThereIsNone)
{
    QVOptAnaPricePickerView picker;
    picker.resize(270, 200); // the list shows few rows
    picker.show();
    QList<StrikePtr> rows;
    // These are 59 strikes, 10.00 to 300.00. With the null entry put in at 40, row 39 is 205.00
    // and row 41 is 210.00, and the list is far taller than the 200 of the picker.
    for (int p = 10; p <= 300; p += 5) {
        auto m = std::make_shared<QVUsOptionModel>();
        m->strikePrice = QString::asprintf("%.2f", double(p));
        rows << m;
    }
    rows.insert(40, StrikePtr());
    rows[39]->selected = rows[41]->selected = true;
    picker.setStrPriceArr(rows, tickedOf(rows), 41);
    picker.updateStriView();
    const int offset = picker.scrollView()->contentOffset().y();
    const int viewH = picker.scrollView()->viewport()->height();
    EXPECT_GT(offset, 0);
    // The whole price row must lie in view: its bottom edge, top plus 24, not below the viewport,
    // and its top not above it.
    EXPECT_LE(picker.rowTop(41) + 24, offset + viewH);
    EXPECT_GE(picker.rowTop(41), offset);

    // No price row: reloaded without scrolling.
    picker.scrollView()->setContentOffset(QPoint(0, 0));
    // The list was put back to the top first, so that any scroll made by this load would show in
    // the offset.
    picker.setStrPriceArr(rows, tickedOf(rows), QVOptAnaPricePickerView::kNoPriceIdx);
    picker.updateStriView();
    EXPECT_EQ(picker.scrollView()->contentOffset().y(), 0);

    // An empty list leaves the table as it was.
    const qsizetype shown = picker.rowViews().size();
    picker.setStrPriceArr({}, {}, 0);
    picker.updateStriView();
    EXPECT_EQ(picker.rowViews().size(), shown);
}

TEST(OptionPickers, TheSeparatorRowDrawsItsDashedLineInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        QVOptAnaPriceSepaLineCellView row;
        row.resize(270, 10);
        row.show();
        const QImage shot = qvtest::saveShot(row, QStringLiteral("opt-strike-separator-%1.png").arg(skin));
        const QColor line = controltest::skin("kTheme_t_secondary");
        int dashes = 0, gaps = 0;
        for (int x = 10; x < row.priceLabel()->x() - 2; ++x) {
            // The line may be painted on pixel row 4 or 5 of a row 10 high, and either counts.
            const bool on = qvtest::colorDistance(shot.pixelColor(x, 5), line) < 40
                            || qvtest::colorDistance(shot.pixelColor(x, 4), line) < 40;
            dashes += on;
            gaps += !on;
        }
        // Both counts are needed: a solid line would give no gaps, and a missing line no dashes.
        EXPECT_GT(dashes, 30) << skin;
        EXPECT_GT(gaps, 30) << "dashed, not solid; skin " << skin;
        EXPECT_EQ(row.priceLabel()->text(), QStringLiteral("价格"));
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}
