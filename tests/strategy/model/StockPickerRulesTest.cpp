// The picker's widget-free rules: the bound fields' filter keystroke by keystroke, cutting given
// bounds, date bounds kept in order, detail windows, condition columns, sort keys, picker column
// list edits and screening generations.
#include "models/market/QVTableViewColumnsManager.h"
#include "models/strategy/QVStockPickerRules.h"

#include <gtest/gtest.h>

using namespace qv::picker;

namespace {

// Types a text one character at a time as the field would see it; the final field text and
// whether the last keystroke was accepted.
struct Typed {
    QString field;
    QString lastAccepted; // the text last accepted (the bound the model would hold)
};
// Each key is added to the text the filter left, not to the raw keys. With "1..5" the field goes
// "1", "1.", again "1." after the refused second point, then "1.5".
Typed typeInto(const QString& keys, bool minus, qint64 digits)
{
    Typed t;
    for (const QChar c : keys) {
        const TypedBound r = filterTypedBound(t.field + c, minus, digits);
        // The field takes the filter's text even when the keystroke was refused, because that text
        // is already cleaned. Only the bound waits for an accepted one.
        t.field = r.text;
        if (r.accepted)
            t.lastAccepted = r.text;
    }
    return t;
}

} // namespace

TEST(StockPickerRules, TypedBoundsKeepOnlyWhatANumberOfTheFormatHolds)
{
    struct Case {
        const char* keys;
        // Whether a leading minus is allowed. Without it "-5" becomes "5".
        bool minus;
        int digits;
        const char* field;
    };
    // Eight digits fit, and neither the minus nor the point counts: "-12345678" stays whole, while
    // "-1234567.89" loses its ninth digit and keeps one decimal. The full-width point is kept as
    // typed where decimals are allowed. With 0 digits either point is dropped, so "1.5" turns into
    // "15".
    const Case cases[] = {
        {"1.234", true, 2, "1.23"},          {"1..5", true, 2, "1.5"},
        {"--3", true, 2, "-3"},              {"12a3", true, 2, "123"},
        {"1.5", true, 0, "15"},              {"123456789", true, 2, "12345678"},
        {"-12345678", true, 2, "-12345678"}, {"-1234567.8", true, 2, "-1234567.8"},
        {"-1234567.89", true, 2, "-1234567.8"}, {"-5", false, 2, "5"},
        {"1。5", true, 2, "1。5"},           {"1。5", true, 0, "15"},
        {"0.001", false, 3, "0.001"},        {"9.9999", false, 3, "9.999"},
    };
    for (const Case& c : cases) {
        const Typed t = typeInto(QString::fromUtf8(c.keys), c.minus, c.digits);
        EXPECT_EQ(t.field, QString::fromUtf8(c.field)) << c.keys << " digits " << c.digits;
    }
}

TEST(StockPickerRules, ASecondPointOrMinusIsTakenOutWithoutReachingTheBound)
{
    // The text goes back to "1.2", which the bound got a keystroke earlier, so there is nothing
    // new to pass on.
    const TypedBound point = filterTypedBound(QStringLiteral("1.2."), true, 2);
    EXPECT_FALSE(point.accepted);
    EXPECT_EQ(point.text, QStringLiteral("1.2"));
    const TypedBound minus = filterTypedBound(QStringLiteral("-1-"), true, 2);
    EXPECT_FALSE(minus.accepted);
    EXPECT_EQ(minus.text, QStringLiteral("-1"));
    // A letter is dropped but the text stays acceptable (it equals the bound already held).
    EXPECT_TRUE(filterTypedBound(QStringLiteral("12x"), true, 2).accepted);
    EXPECT_EQ(filterTypedBound(QStringLiteral("12x"), true, 2).text, QStringLiteral("12"));
    // The minus depends on the first argument alone. Both forms of the point come in as soon as
    // one decimal is allowed.
    EXPECT_EQ(allowedBoundCharacters(true, 1), QStringLiteral("-0123456789.。"));
    EXPECT_EQ(allowedBoundCharacters(false, 0), QStringLiteral("0123456789"));
}

TEST(StockPickerRules, GivenBoundsAreCutNeverRounded)
{
    // The cut falls behind the point plus the wanted digits, so with 0 digits the point itself
    // stays.
    EXPECT_EQ(cutToDecimalDigits(QStringLiteral("12.5"), 0), QStringLiteral("12."));
    // Rounding would give 1.24.
    EXPECT_EQ(cutToDecimalDigits(QStringLiteral("1.239"), 2), QStringLiteral("1.23"));
    EXPECT_EQ(cutToDecimalDigits(QStringLiteral("1.2"), 2), QStringLiteral("1.2"));
    EXPECT_EQ(cutToDecimalDigits(QStringLiteral("15"), 2), QStringLiteral("15"));
    // QString compares null and empty as equal, so this holds for either of them.
    EXPECT_EQ(cutToDecimalDigits(QString(), 2), QStringLiteral(""));
}

TEST(StockPickerRules, APickedDayPullsACrossedBoundAlong)
{
    struct Case {
        DateBounds current;
        const char* picked;
        // True when the picked day is the lower bound, false for the upper one.
        bool lower;
        DateBounds expected;
    };
    const auto d = [](const char* s) { return QString::fromLatin1(s); };
    // An empty text is an open bound. A lower bound of 05/10 passes the upper one of 05/01, so
    // both become 05/10. A bound that is not crossed stays, and an open one stays open, as in the
    // last case.
    const Case cases[] = {
        {{d(""), d("2024/05/01")}, "2024/05/10", true, {d("2024/05/10"), d("2024/05/10")}},
        {{d("2024/05/10"), d("")}, "2024/04/01", false, {d("2024/04/01"), d("2024/04/01")}},
        {{d("2024/01/01"), d("2024/12/31")}, "2024/06/01", true, {d("2024/06/01"), d("2024/12/31")}},
        {{d("2024/01/01"), d("2024/12/31")}, "2024/06/01", false, {d("2024/01/01"), d("2024/06/01")}},
        {{d(""), d("")}, "2024/06/01", false, {d(""), d("2024/06/01")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickDateBound(c.current, QDate::fromString(d(c.picked), kBoundDateFormat), c.lower), c.expected)
            << c.picked;
    const QDate today(2026, 12, 20);
    // The button's title serves as the date. A title that is no date, such as the text for no
    // limit, opens the calendar on the given day.
    EXPECT_EQ(calendarDateOfTitle(QStringLiteral("2024/05/10"), today), QDate(2024, 5, 10));
    EXPECT_EQ(calendarDateOfTitle(QStringLiteral("不限"), today), today);
    EXPECT_EQ(calendarDateOfTitle(QString(), today), today);
}

TEST(StockPickerRules, DetailWindowsCoverTenRowsEitherSide)
{
    struct Case {
        qint64 first, length, rows;
        qint64 location, windowLength;
    };
    // The window starts ten rows above the first visible one and is twenty rows longer than the
    // visible range. For {5, 20} the start of -5 is lifted to 0 while the length stays 40, so it
    // reaches down to row 39. At the end it is cut to the rows there are: {85, 15} would run to
    // row 109 and stops at 99.
    const Case cases[] = {
        {0, 5, 5, 0, 5},       // every row visible
        {40, 20, 100, 30, 40}, // rows 30-69
        {5, 20, 100, 0, 40},   // rows 0-39
        {85, 15, 100, 75, 25}, // rows 75-99
        {95, 20, 100, 85, 15}, // the visible range runs past the rows: cut
    };
    for (const Case& c : cases)
        EXPECT_EQ(detailWindow({c.first, c.length}, c.rows), (qv::marketlist::RowRange{c.location, c.windowLength}))
            << c.first << "+" << c.length << " of " << c.rows;
    // There is no window without a visible row, without rows, or when the range starts behind the
    // last row, here row 99.
    EXPECT_TRUE(detailWindow({-1, 0}, 100).isNone());
    EXPECT_TRUE(detailWindow({0, 20}, 0).isNone());
    EXPECT_TRUE(detailWindow({100, 5}, 100).isNone());
}

TEST(StockPickerRules, ConditionsAddTheirColumnsUnderTheColumnNames)
{
    const QStringList picker = {QStringLiteral("peTtm"), QStringLiteral("floatMarketCap"), QStringLiteral("industryName"),
                                QStringLiteral("lastPrice"), QStringLiteral("pbNew")};
    // Decides whether a column name is known to the picker. The condition ids are translated
    // first, since peTTM itself is not in the list but peTtm is.
    const auto isColumn = [&](const QString& id) { return picker.contains(id); };
    const QStringList ids = {QStringLiteral("peTTM"), QStringLiteral("comShsVal"), QStringLiteral("industryCode"),
                             QStringLiteral("lastPrice"), QStringLiteral("volume"), QStringLiteral("roeUnknown"),
                             QStringLiteral("pbNew")};
    // volume and roeUnknown are not in the list and fall out. lastPrice is in it and still adds
    // nothing. The rest keep the order of the conditions.
    EXPECT_EQ(conditionColumns(ids, 0, isColumn),
              (QStringList{"peTtm", "floatMarketCap", "industryName", "pbNew"}));
    // Market 2 gets no floatMarketCap column, though the list has one.
    EXPECT_EQ(conditionColumns(ids, 2, isColumn), (QStringList{"peTtm", "industryName", "pbNew"}));
    EXPECT_TRUE(conditionColumns({}, 0, isColumn).isEmpty());
}

TEST(StockPickerRules, HeaderKeysBecomeTheServersSortFields)
{
    EXPECT_EQ(serverSortKey(QStringLiteral("bidVol")), QStringLiteral("buyVolume"));
    EXPECT_EQ(serverSortKey(QStringLiteral("askVol")), QStringLiteral("sellVolume"));
    EXPECT_EQ(serverSortKey(QStringLiteral("bidPrice")), QStringLiteral("buyPrice"));
    EXPECT_EQ(serverSortKey(QStringLiteral("askPrice")), QStringLiteral("sellPrice"));
    // Keys without a server name of their own pass through unchanged.
    EXPECT_EQ(serverSortKey(QStringLiteral("peTtm")), QStringLiteral("peTtm"));
    EXPECT_EQ(serverSortOrder(true), QStringLiteral("DESC"));
    EXPECT_EQ(serverSortOrder(false), QStringLiteral("ASC"));
}

namespace {
// Records with nothing but an identifier, enough for edits that find their entries by it.
ColumnRecords recordsOf(const QStringList& ids)
{
    ColumnRecords out;
    for (const QString& id : ids)
        out.append({{QVTableViewColumnsManager::kIdentifier, id}});
    return out;
}
QStringList idsOf(const ColumnRecords& records)
{
    QStringList out;
    for (const QVariantMap& r : records)
        out << r.value(QVTableViewColumnsManager::kIdentifier).toString();
    return out;
}
} // namespace

TEST(StockPickerRules, DraggedColumnsMoveTheirEntriesInThePickerList)
{
    // The picker list holds columns the grid does not show between the shown ones.
    const ColumnRecords list = recordsOf({"a", "x", "b", "c", "y", "d", "e", "f", "z"});
    // The indexes given to the edits count these shown columns, not the entries of the list. The
    // drop index is a gap counted before the move, so 6 is allowed and means behind "f".
    const QStringList grid = {"a", "b", "c", "d", "e", "f"};
    // The third column to the drop index of the sixth: just before the former sixth's entry.
    EXPECT_EQ(idsOf(*moveColumnEntry(list, grid, 2, 5)), (QStringList{"a", "x", "b", "y", "d", "e", "c", "f", "z"}));
    // To the end: just after the last shown column's entry.
    EXPECT_EQ(idsOf(*moveColumnEntry(list, grid, 0, 6)), (QStringList{"x", "b", "c", "y", "d", "e", "f", "a", "z"}));
    // Forwards to the front.
    EXPECT_EQ(idsOf(*moveColumnEntry(list, grid, 3, 0)), (QStringList{"d", "a", "x", "b", "c", "y", "e", "f", "z"}));
    // A move needs a column at its start, here 0 to 5, and a gap of 0 to 6. A shown column without
    // an entry in the list gives no result either.
    EXPECT_FALSE(moveColumnEntry(list, grid, 6, 0));
    EXPECT_FALSE(moveColumnEntry(list, grid, 0, 7));
    EXPECT_FALSE(moveColumnEntry(list, {"a", "gone"}, 1, 0));

    // The two entries change places and everything between them, hidden or shown, stays put.
    EXPECT_EQ(idsOf(*swapColumnEntries(list, grid, 0, 5)), (QStringList{"f", "x", "b", "c", "y", "d", "e", "a", "z"}));
    // A swap needs a real column at both ends, so 6 is out of range here although a move accepts
    // it.
    EXPECT_FALSE(swapColumnEntries(list, grid, 0, 6));
    EXPECT_FALSE(swapColumnEntries(list, {"a", "gone"}, 0, 1));
}

TEST(StockPickerRules, EveryScreeningHasItsOwnGeneration)
{
    ScreeningGenerations g;
    // Before the first request no id is the latest.
    EXPECT_FALSE(g.isLatest(QStringLiteral("owner_1")));
    const QString first = g.nextRequestId(QStringLiteral("owner_1"));
    const QString second = g.nextRequestId(QStringLiteral("owner_2"));
    EXPECT_NE(first, second);
    // The count is shared by all owners: the request of owner_2 outdates that of owner_1.
    EXPECT_FALSE(g.isLatest(first));
    EXPECT_TRUE(g.isLatest(second));
    EXPECT_EQ(ScreeningGenerations::generationOf(first), 1u);
    EXPECT_EQ(ScreeningGenerations::generationOf(second), 2u);
    // The trailing 3 belongs to the owner's name. An id that did not come from nextRequestId has
    // no generation.
    EXPECT_FALSE(ScreeningGenerations::generationOf(QStringLiteral("owner_3")));
}
