// The CBBC street distribution's zone table without widgets: rows of bear zones, the division
// row, bull zones and the scale row; the scale step, bar lengths, heavy-zone labels and the
// stand-out changes; row heights by box height; which selections count and what they screen;
// the change, bound and ratio texts.
#include "analysis/model/warrant/QVCowBearDistribution.h"

#include <gtest/gtest.h>

namespace {

using Kind = QVCowBearDistribution::RowKind;

HqOutstandingDetailVO zone(const char* num, const char* change = "0", const char* from = "1", const char* to = "2")
{
    HqOutstandingDetailVO z;
    z.set_num(num);
    z.set_changenum(change);
    z.set_from(from);
    z.set_to(to);
    return z;
}

QList<HqOutstandingDetailVO> zones(std::initializer_list<const char*> nums)
{
    QList<HqOutstandingDetailVO> out;
    for (const char* n : nums)
        out << zone(n);
    return out;
}

} // namespace

TEST(CowBearDistribution, RowsByGroup)
{
    struct Case {
        int bears, bulls;
        QList<Kind> kinds;
    } cases[] = {
        {0, 0, {}},
        {2, 1, {Kind::Bear, Kind::Bear, Kind::Division, Kind::Bull, Kind::Scale}},
        {0, 2, {Kind::Division, Kind::Bull, Kind::Bull, Kind::Scale}},
        {1, 0, {Kind::Bear, Kind::Division, Kind::Scale}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bears << " bears " << c.bulls << " bulls");
        QList<HqOutstandingDetailVO> bears, bulls;
        for (int i = 0; i < c.bears; ++i)
            bears << zone("5", "0", "b", QByteArray::number(i).constData());
        for (int i = 0; i < c.bulls; ++i)
            bulls << zone("5", "0", "u", QByteArray::number(i).constData());
        QVCowBearDistribution d;
        d.setZones(bears, bulls);
        ASSERT_EQ(d.rowCount(), c.kinds.size());
        for (int r = 0; r < d.rowCount(); ++r)
            EXPECT_EQ(d.rowKind(r), c.kinds[r]) << r;
        EXPECT_EQ(d.rowKind(-1), Kind::None);
        EXPECT_EQ(d.rowKind(d.rowCount()), Kind::None);
        // Bear rows take the bears in answer order, bull rows the bulls after the division row.
        for (int r = 0; r < d.rowCount(); ++r) {
            const HqOutstandingDetailVO* z = d.zoneAt(r);
            if (d.rowKind(r) == Kind::Bear)
                EXPECT_EQ(z->to(), std::to_string(r));
            else if (d.rowKind(r) == Kind::Bull)
                EXPECT_EQ(z->to(), std::to_string(r - c.bears - 1));
            else
                EXPECT_EQ(z, nullptr);
        }
    }
}

TEST(CowBearDistribution, ScaleStepAndBarLengths)
{
    EXPECT_EQ(QVCowBearDistribution::scaleStepForLargest(-1), 1); // no zones
    EXPECT_EQ(QVCowBearDistribution::scaleStepForLargest(0), 0);
    EXPECT_EQ(QVCowBearDistribution::scaleStepForLargest(8), 2);
    EXPECT_EQ(QVCowBearDistribution::scaleStepForLargest(9), 3);

    struct Case {
        QList<HqOutstandingDetailVO> bears, bulls;
        qint64 step;
        QList<int> widths;    // per row (0 for the division and scale rows)
        QList<bool> heavy;
    } cases[] = {
        // Largest 7: step 2, full scale 8; 7 gives 266 points and the label (283 by the 324 test),
        // 1 gives 38 points.
        {zones({"7", "1"}), zones({"3"}), 2, {266, 38, 0, 114, 0}, {true, false, false, true, false}},
        // A quantity of 1 against step 100: 1 point, no label.
        {zones({"400"}), zones({"1"}), 100, {304, 0, 1, 0}, {true, false, false, false}},
        // All quantities 0: step 0, bars 1 point, no label.
        {zones({"0", "0"}), zones({"0"}), 0, {1, 1, 0, 1, 0}, {false, false, false, false, false}},
        // Two bears share the largest quantity: both labelled; the lone bull of 1 just reaches
        // the label's 40 points (40.5 by the 324 test).
        {zones({"6", "6", "2"}), zones({"1"}), 2, {228, 228, 76, 0, 38, 0}, {true, true, false, false, true, false}},
        // The group's largest but too short for the label (integer part of 1/16 x 324 = 20).
        {zones({"16"}), zones({"1"}), 4, {304, 0, 19, 0}, {true, false, false, false}},
        // Quantities with a fraction and text that is no number (reads 0).
        {zones({"7.9", "abc"}), {}, 2, {300, 1, 0, 0}, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step);
        QVCowBearDistribution d;
        d.setZones(c.bears, c.bulls);
        EXPECT_EQ(d.scaleStep(), c.step);
        ASSERT_EQ(d.rowCount(), c.widths.size());
        for (int r = 0; r < d.rowCount(); ++r) {
            EXPECT_EQ(d.barWidth(r), c.widths[r]) << r;
            EXPECT_EQ(d.showsHeavyLabel(r), c.heavy[r]) << r;
        }
    }
}

TEST(CowBearDistribution, LargestChangeStandsOutPerGroup)
{
    QVCowBearDistribution d;
    d.setZones({zone("1", "-9"), zone("1", "4"), zone("1", "9")}, {zone("1", "2"), zone("1", "+1")});
    // Bears: -9 and 9 share the largest absolute change; bulls: 2.
    const QList<bool> expected{true, false, true, false, true, false, false};
    for (int r = 0; r < d.rowCount(); ++r)
        EXPECT_EQ(d.hasLargestChange(r), expected[r]) << r;
}

TEST(CowBearDistribution, RowHeightsFollowTheBox)
{
    const QList<HqOutstandingDetailVO> five = zones({"1", "2", "3", "4", "5"});
    struct Case {
        QList<HqOutstandingDetailVO> bears, bulls;
        double box;
        double barRow;
    } cases[] = {
        {five, five, 600, 52.2},        // (600 - 78) / 10
        {five, five, 380, 32},          // not higher than 32 x 10 + 78: rows stay 32, the table scrolls
        {five, five, 398, 32},          // exactly 32 x 10 + 78
        {{}, five, 900, 32},            // one group only: always 32
        {five, {}, 900, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QVCowBearDistribution d;
        d.setZones(c.bears, c.bulls);
        EXPECT_DOUBLE_EQ(d.barRowHeight(c.box), c.barRow);
        for (int r = 0; r < d.rowCount(); ++r) {
            const Kind k = d.rowKind(r);
            const double expected = k == Kind::Division ? 24 : k == Kind::Scale ? 30 : c.barRow;
            EXPECT_DOUBLE_EQ(d.rowHeight(r, c.box), expected) << r;
        }
    }
}

TEST(CowBearDistribution, DetailAnswersSelectTheFirstBullRowAndKeepAFittingSelection)
{
    QVCowBearDistribution d;
    EXPECT_EQ(d.selectRow(), -1);
    EXPECT_EQ(d.applyDetailAnswer(zones({"1", "2"}), zones({"3"})), 3);
    EXPECT_EQ(d.selectRow(), 0);
    d.setSelectRow(4);
    // 4 still fits below 1 + 1 + 2 rows? No: 4 >= 4, so it falls back to 0.
    EXPECT_EQ(d.applyDetailAnswer(zones({"1"}), zones({"3"})), 2);
    EXPECT_EQ(d.selectRow(), 0);
    d.setSelectRow(3);
    d.applyDetailAnswer(zones({"1"}), zones({"3"}));
    EXPECT_EQ(d.selectRow(), 3);
    // No zones: nothing to select, the row falls back to 0 once more.
    d.setSelectRow(-1);
    EXPECT_EQ(d.applyDetailAnswer({}, {}), 1);
    EXPECT_EQ(d.rowCount(), 0);
}

TEST(CowBearDistribution, SelectionsAndWhatTheyScreen)
{
    struct Case {
        const char* name;
        int bears, bulls;
        int row;
        bool taken;
        std::optional<bool> screensBear;  // nothing: the result table is emptied
    } cases[] = {
        {"bear zone", 2, 2, 1, true, true},
        {"bull zone", 2, 2, 3, true, false},
        {"division row with both groups", 2, 2, 2, false, {}},
        {"scale row with both groups", 2, 2, 5, false, {}},
        {"past the table", 2, 2, 6, false, {}},
        {"no selection", 2, 2, -1, false, {}},
        {"bulls only: the division row", 0, 2, 0, true, {}},
        {"bulls only: a bull", 0, 2, 1, true, false},
        {"bulls only: the scale row", 0, 2, 3, true, {}},
        {"bears only: the scale row", 2, 0, 3, true, {}},
        {"bears only: a bear", 2, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<HqOutstandingDetailVO> bears, bulls;
        for (int i = 0; i < c.bears; ++i)
            bears << zone("5", "0", "18000", "18199");
        for (int i = 0; i < c.bulls; ++i)
            bulls << zone("5", "0", "17000", "17199");
        QVCowBearDistribution d;
        d.setZones(bears, bulls);
        d.setSelectRow(-1);
        const QVCowBearDistribution::Selection s = d.selectionDidChange(c.row);
        EXPECT_EQ(s.taken, c.taken);
        EXPECT_EQ(d.selectRow(), c.taken ? c.row : -1);
        if (!c.taken)
            continue;
        EXPECT_EQ(s.previousRow, -1);
        const auto screening = d.screeningOfSelectedRow();
        ASSERT_EQ(screening.has_value(), c.screensBear.has_value());
        if (!screening)
            continue;
        EXPECT_EQ(screening->isBear, *c.screensBear);
        EXPECT_EQ(d.selectedRowIsBear(), *c.screensBear);
        ASSERT_EQ(screening->conditions.size(), 3);
        const HqPickerConditionVo& type = screening->conditions[0];
        EXPECT_EQ(type.key(), "warrantTypeList");
        EXPECT_EQ(type.pickfieldtype(), "2");
        ASSERT_EQ(type.value_size(), 1);
        EXPECT_EQ(type.value(0), *c.screensBear ? "4" : "3");
        EXPECT_EQ(screening->conditions[1].key(), "securityStatus");
        EXPECT_EQ(screening->conditions[1].pickfieldtype(), "1");
        EXPECT_EQ(screening->conditions[1].value_size(), 0);
        const HqPickerConditionVo& price = screening->conditions[2];
        EXPECT_EQ(price.key(), "recoveryPrice");
        EXPECT_EQ(price.pickfieldtype(), "6");
        EXPECT_EQ(price.minval(), *c.screensBear ? "18000" : "17000");
        EXPECT_EQ(price.maxval(), *c.screensBear ? "18199" : "17199");
        EXPECT_EQ(screening->title, *c.screensBear ? u"只衍生品符合回收价18000~18199" : u"只衍生品符合回收价17000~17199");
    }
    // Highlights never reach the scale row; nothing selected is no bear row.
    QVCowBearDistribution d;
    d.setZones(zones({"1"}), zones({"1"}));
    EXPECT_TRUE(d.canHighlight(2));
    EXPECT_FALSE(d.canHighlight(3));
    EXPECT_FALSE(d.canHighlight(-1));
    EXPECT_FALSE(d.selectedRowIsBear());
    d.setSelectRow(0);
    EXPECT_EQ(d.selectionDidChange(2).previousRow, 0);
}

TEST(CowBearDistribution, Texts)
{
    struct Case {
        const char* change;
        const char* shown;
    } changes[] = {{"12", "[+12]"}, {"-3", "[-3]"}, {"0", "[0]"}, {"--", "[--]"}, {"+5", "[++5]"}, {"0.5", "[+0.5]"}};
    for (const Case& c : changes)
        EXPECT_EQ(QVCowBearDistribution::changeText(QString::fromUtf8(c.change)), QString::fromUtf8(c.shown)) << c.change;
    EXPECT_EQ(QVCowBearDistribution::intervalText(zone("1", "0", "18000", "18199")), u"18000~18199");
    EXPECT_EQ(QVCowBearDistribution::ratioText(QStringLiteral("62.5")), u"62.5%");
    EXPECT_EQ(QVCowBearDistribution::textOrNoValue(QString()), u"----/--/--");
    EXPECT_EQ(QVCowBearDistribution::textOrNoValue(QStringLiteral("200")), u"200");

    struct Split {
        const char* bull;
        const char* bear;
        double width;
    } splits[] = {{"0", "0", 50}, {"", "", 50}, {"62.5", "37.5", 62.5}, {"0", "100", 0}, {"130", "0", 100}};
    for (const Split& s : splits)
        EXPECT_DOUBLE_EQ(QVCowBearDistribution::bullPartWidth(QString::fromUtf8(s.bull), QString::fromUtf8(s.bear)), s.width)
            << s.bull << " " << s.bear;
}
