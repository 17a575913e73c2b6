// The broker-queue panels' rules: which monitor style marks a broker, what a queue row shows, the
// wheel hand-over, and the supervision lists' level runs.
#include "proto/basic_data.pb.h"
#include "quote/model/BrokerPanelRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qv::BrokerPanel;

namespace {

// Border and background default to "#######", the mark for no colour, so most tests name only the
// text colour.
QVariantList style(bool bold, const char* text, const char* border = "#######", const char* bg = "#######")
{
    return {bold, QString::fromLatin1(text), QString::fromLatin1(border), QString::fromLatin1(bg)};
}

QVariant entry(const QString& target, const QVariantList& st, const char* kind)
{
    // The style list goes in as one nested QVariant, so an entry has three elements however long
    // the style is. In these tests kind "1" is a seat target and "0" a broker target.
    return QVariantList{target, QVariant(st), QString::fromLatin1(kind)};
}

class PanelRules : public testing::Test {
protected:
    QVTradeBrokers::Table table;
    void SetUp() override
    {
        const auto add = [&](const char* seat, const char* brokerCode, const QString& name) {
            auto vo = std::make_shared<HqBasicDataQueryCurrentSehkEpVo>();
            vo->set_code(seat);
            vo->set_brokercode(brokerCode);
            vo->set_name(name.toStdString());
            vo->set_nametd(name.toStdString());
            // No test shows a broker named X, so a match by name cannot come from the English
            // field by accident.
            vo->set_nameen("X");
            table.insert(QString::fromLatin1(seat), vo);
        };
        add("0100", "0100", QStringLiteral("甲"));
        add("0150", "0150", QStringLiteral("乙"));
        add("0199", "0199", QStringLiteral("丙"));
        add("0200", "0200", QStringLiteral("丁"));
        add("6998", "6998", QStringLiteral("瑞曦证券"));
    }
    // Returns nothing for an unmarked broker. The variant matters only for broker entries in these
    // tests, so the seat tests leave it at its default.
    std::optional<LabelStyle> mark(const QVariantList& styles, const char* number, const QString& name,
                                   Variant v = Variant::SideBySide)
    {
        return highlightFor(styles, QString::fromLatin1(number), name, table, 0, v);
    }
};

// Seat entries look at the number alone: 0101 has no record in the table and 某 is no record's
// name, yet 0101 is marked. Both ends of 0100~0199 belong to the range, while 0099 and 0200 fall
// just outside it.
TEST_F(PanelRules, SeatTargetsMatchInclusiveRangesAndExactNumbers)
{
    const QVariantList range{entry(QStringLiteral("0100~0199"), style(true, "#FF0000"), "1")};
    const QVariantList single{entry(QStringLiteral("0101"), style(false, "#00FF00"), "1")};
    struct Case {
        const QVariantList* styles;
        const char* number;
        bool marked;
    } cases[] = {
        {&range, "0100", true}, {&range, "0199", true}, {&range, "0150", true}, {&range, "0099", false},
        {&range, "0200", false}, {&single, "0101", true}, {&single, "0100", false}, {&single, "0102", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mark(*c.styles, c.number, QStringLiteral("某")).has_value(), c.marked) << c.number;
    EXPECT_TRUE(mark(range, "0100", QStringLiteral("某"))->bold);
}

TEST_F(PanelRules, LaterEntryWinsAndAShortEntryStopsTheSearch)
{
    // Seat 0150 matches both entries. All four style fields must come from the second one; merging
    // the two styles is not wanted, hence the comparison of the whole LabelStyle.
    const QVariantList two{entry(QStringLiteral("0100~0199"), style(false, "#111111"), "1"),
                           entry(QStringLiteral("0150"), style(true, "#222222", "#333333", "#444444"), "1")};
    const std::optional<LabelStyle> s = mark(two, "0150", QStringLiteral("乙"));
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (LabelStyle{true, QStringLiteral("#222222"), QStringLiteral("#333333"), QStringLiteral("#444444")}));
    // An entry of two elements ends the search before the matching one.
    const QVariantList broken{QVariant(QVariantList{QStringLiteral("0150"), QVariant(style(true, "#FFFFFF"))}),
                              entry(QStringLiteral("0150"), style(true, "#222222"), "1")};
    EXPECT_FALSE(mark(broken, "0150", QStringLiteral("乙")));
    // ... but an earlier match stays.
    const QVariantList after{entry(QStringLiteral("0150"), style(false, "#222222"), "1"),
                             QVariant(QVariantList{QStringLiteral("x")}),
                             entry(QStringLiteral("0150"), style(false, "#999999"), "1")};
    EXPECT_EQ(mark(after, "0150", QStringLiteral("乙"))->textColor, QStringLiteral("#222222"));
}

TEST_F(PanelRules, UnnamedBrokersAreNeverMarked)
{
    const QVariantList range{entry(QStringLiteral("0100~0199"), style(true, "#FF0000"), "1")};
    // 0150 lies in the range and has a record, so the empty name alone is what prevents the mark.
    EXPECT_FALSE(mark(range, "0150", QString()));
}

TEST_F(PanelRules, BrokerEntriesFindTheirBrokerByTheNameTable)
{
    // For a broker entry three things must agree: the number finds a record, the shown name equals
    // that record's name, and the target holds the record's code.
    const QVariantList house{entry(QStringLiteral("瑞曦证券--6998"), style(false, "#FF8200"), "0")};
    EXPECT_TRUE(mark(house, "6998", QStringLiteral("瑞曦证券"), Variant::SideBySide));
    EXPECT_TRUE(mark(house, "6998", QStringLiteral("瑞曦证券"), Variant::Vertical));
    // The name shown must be the record's name; an unknown number finds no record.
    EXPECT_FALSE(mark(house, "6998", QStringLiteral("别家")));
    EXPECT_FALSE(mark(house, "6999", QStringLiteral("瑞曦证券")));
    // The side-by-side panel finds the code anywhere in the target, the vertical one after "--".
    const QVariantList loose{entry(QStringLiteral("699812"), style(false, "#FF8200"), "0")};
    EXPECT_TRUE(mark(loose, "6998", QStringLiteral("瑞曦证券"), Variant::SideBySide));
    EXPECT_FALSE(mark(loose, "6998", QStringLiteral("瑞曦证券"), Variant::Vertical));
}

TEST_F(PanelRules, ListAndGridCellsOfTheHouseBroker)
{
    const QVariantList house{entry(QStringLiteral("瑞曦证券--6998"), style(false, "#FF8200"), "0")};
    TradingBroker row;
    row.item = QStringLiteral("6998");
    row.name = QStringLiteral("瑞曦证券");
    row.level = QStringLiteral("1");
    // The second argument is the side: true gives 买 and the buy colour, false gives 卖 and the sell
    // colour. In a list row one broker fills both the code and the name label, so both carry its
    // style.
    const Cell list = cellFor(row, true, qv::BrokerQueue::ListShow, house, table, 0, Variant::SideBySide);
    EXPECT_EQ(list.level, QStringLiteral("买1"));
    EXPECT_EQ(list.levelColor, QStringLiteral("kTheme_t_buy_text"));
    ASSERT_TRUE(list.code.style && list.name.style);
    EXPECT_EQ(list.name.style->textColor, QStringLiteral("#FF8200"));
    EXPECT_TRUE(list.code3.text.isEmpty());

    // A grid row holds several brokers. The labels show only their codes, `name` holds the second
    // broker's code, and the broker names move to the tooltips.
    TradingBroker grid;
    grid.level = QStringLiteral("2");
    grid.firstCode = QStringLiteral("6998");
    grid.firstName = QStringLiteral("瑞曦证券");
    grid.secondCode = QStringLiteral("0150");
    grid.secondName = QStringLiteral("乙");
    // Each broker is looked up by itself, so one row can carry two styles: 6998 takes the orange
    // of the broker entry and 0150 the blue of the seat entry.
    const QVariantList both = house + QVariantList{entry(QStringLiteral("0150"), style(true, "#0000FF"), "1")};
    const Cell g = cellFor(grid, false, qv::BrokerQueue::GridShow, both, table, 0, Variant::SideBySide);
    EXPECT_TRUE(g.grid);
    EXPECT_EQ(g.level, QStringLiteral("卖2"));
    EXPECT_EQ(g.levelColor, QStringLiteral("kTheme_t_sell_text"));
    EXPECT_EQ(g.code.text, QStringLiteral("6998"));
    EXPECT_EQ(g.code.tooltip, QStringLiteral("瑞曦证券"));
    EXPECT_EQ(g.code.style->textColor, QStringLiteral("#FF8200"));
    EXPECT_EQ(g.name.text, QStringLiteral("0150"));
    EXPECT_EQ(g.name.style->textColor, QStringLiteral("#0000FF"));
    // The row names no third broker, so that label must stay empty and unstyled.
    EXPECT_TRUE(g.code3.text.isEmpty() && g.code3.tooltip.isEmpty() && !g.code3.style);

    // A row of the same level further down hides its label, except the vertical panel's last ask.
    grid.isHiddenLevel = true;
    EXPECT_TRUE(cellFor(grid, false, 1, both, table, 0, Variant::Vertical).levelHidden);
    // The final argument lifts the hiding. The row is the same as above, so this flag alone makes
    // the difference.
    EXPECT_FALSE(cellFor(grid, false, 1, both, table, 0, Variant::Vertical, true).levelHidden);
}

TEST_F(PanelRules, AReusedCellShowsTheNextBrokerPlain)
{
    const QVariantList range{entry(QStringLiteral("0100~0199"), style(true, "#FF0000"), "1")};
    TradingBroker a{QStringLiteral("0150"), QStringLiteral("乙"), {}, QStringLiteral("1")};
    TradingBroker b{QStringLiteral("0200"), QStringLiteral("丁"), {}, QStringLiteral("1")};
    // 0150 lies in the range and 0200 does not. Assigning the second result over the first must
    // clear the styles, or a reused cell would keep the red of the broker before.
    Cell c = cellFor(a, true, 0, range, table, 0, Variant::SideBySide);
    EXPECT_TRUE(c.code.style);
    c = cellFor(b, true, 0, range, table, 0, Variant::SideBySide);
    EXPECT_FALSE(c.code.style);
    EXPECT_FALSE(c.name.style);
}

TEST_F(PanelRules, FirstBrokerOfAnEmptyTableSelectsNothing)
{
    // An empty list yields an empty target, so the function must check before it reads a first
    // element.
    const MonitorTarget none = firstBrokerOf({});
    EXPECT_TRUE(none.code.isEmpty() && none.name.isEmpty());
    const MonitorTarget first = firstBrokerOf({TradingBroker{QStringLiteral("0150"), QStringLiteral("乙")}});
    EXPECT_EQ(first.code, QStringLiteral("0150"));
    EXPECT_EQ(first.name, QStringLiteral("乙"));
}

TEST(BrokerWheelGate, AContinuingWheelAtAnEdgeGoesToThePage)
{
    // Header 0, document 200 high, view 100 high: bottom at offset 100.
    struct Step {
        // An edge is reached at offset 0 or at 0 + 200 - 100 = 100. The steps have dy 3 at both
        // edges, and both hand the wheel over, so the sign of dy does not decide it.
        double dy, offset;
        bool tableScrolls;
    } steps[] = {
        {3, 100, true},   // the first event never continues a wheel
        {3, 100, false},  // continuing at the bottom: the page scrolls
        {3, 50, true},    // in the middle the table scrolls
        {3, 0, false},    // continuing at the top
        {0.4, 0, true},   // a small step always scrolls the table
        {3, 0, true},     // ... and the next event does not continue it
    };
    // One gate serves all the steps, since it remembers whether the last event can be continued.
    // The order matters: the last step repeats the fourth, yet the table scrolls because the small
    // step came between.
    WheelGate gate;
    for (const Step& s : steps)
        EXPECT_EQ(gate.shouldScroll(s.dy, s.offset, 0, 200, 100), s.tableScrolls) << s.dy << " " << s.offset;
}

TEST(BrokerSupervisionRows, LevelsShowWhereTheyChange)
{
    QList<PlaceRow> rows;
    for (const char* l : {"1", "1", "2", "2", "1"})
        rows << PlaceRow{QString::fromLatin1(l), QStringLiteral("00700.HK")};
    // placeRows compares neighbours and not the whole list, so the last "1" shows its label again
    // after the run of "2".
    const QList<PlaceRow> out = placeRows(rows);
    QStringList texts;
    for (const PlaceRow& r : out)
        texts << placeLevelText(r, true);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("买1"), QString(), QStringLiteral("买2"), QString(), QStringLiteral("买1")}));
    // A row that has not been through placeRows shows its label, so hiding is something placeRows
    // adds.
    EXPECT_EQ(placeLevelText(PlaceRow{QStringLiteral("3")}, false), QStringLiteral("卖3"));
    EXPECT_EQ(codeWithoutSuffix(QStringLiteral("00700.HK")), QStringLiteral("00700"));
    EXPECT_EQ(codeWithoutSuffix(QStringLiteral("600000.SH")), QStringLiteral("600000"));
    // A code without a dot is returned whole.
    EXPECT_EQ(codeWithoutSuffix(QStringLiteral("AAPL")), QStringLiteral("AAPL"));
    // An empty time gives a fixed placeholder, not an empty text.
    EXPECT_EQ(supervisionTime(QString()), QStringLiteral("----:--:-- 00:00:00"));
}

TEST(BrokerSupervisionRows, ARowWithoutALevelDoesNotEndTheRunAbove)
{
    // A row is compared with the last level that was not empty. In the third case 1 shows 买1, the
    // blank shows nothing, 2 shows 买2, the next 2 stays hidden across the blank between them, and
    // the closing 1 shows again. A leading blank starts no run, so the first 1 after it still
    // shows.
    const struct {
        std::vector<const char*> levels;
        QStringList shown;
    } cases[] = {
        {{"1", "", "1", "1"}, {"买1", "", "", ""}},
        {{"", "1", "1"}, {"", "买1", ""}},
        {{"1", "", "2", "", "2", "1"}, {"买1", "", "买2", "", "", "买1"}},
    };
    for (const auto& c : cases) {
        QList<PlaceRow> rows;
        for (const char* l : c.levels)
            rows << PlaceRow{QString::fromLatin1(l)};
        QStringList texts;
        for (const PlaceRow& r : placeRows(rows))
            texts << placeLevelText(r, true);
        EXPECT_EQ(texts, c.shown) << texts.join(u',').toStdString();
    }
}

} // namespace
