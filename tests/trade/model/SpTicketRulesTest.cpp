// The futures ticket's rules without widgets: order types per market, validities and the date
// row, the price-lock codes and their fill, the price and quantity filters, stepping by tick and
// lot, the margin text, the recent contracts and the quantity presets.
#include "core/base/QVLocalized.h"
#include "models/chart/KLineCommon.h"
#include "trade/model/futures/QVSpTicketRules.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using qv::SpTicketRules;

namespace {
// Exercises the ticket rules as plain functions: each test hands in typed text, codes, dates or
// stored values and compares the returned text, list or optional result. Larger groups run through
// a table of cases and add the input to the failure message, so a broken row can be told apart.
// The current day, the quote, the stored history and the session table are arguments too, so no
// test relies on the clock or on what another test left behind. The helper here turns UTF-8
// literals into QString, which keeps Chinese keys comparable.
QString rt(const char* text)
{
    return QString::fromUtf8(text);
}
} // namespace

TEST(SpTicketRules, OrderTypesPerMarketAndTheAuctionHint)
{
    // List equality covers the order as well as the content, so putting 1 before 2 would fail
    // although the same types are offered.
    EXPECT_EQ(SpTicketRules::orderTypes(false, false), (QList<int>{0, 2, 1})) << "the empty ticket";
    EXPECT_EQ(SpTicketRules::orderTypes(true, true), (QList<int>{0, 1})) << "Hong Kong futures: limit, auction";
    EXPECT_EQ(SpTicketRules::orderTypes(true, false), (QList<int>{0, 2, 1}));
    EXPECT_EQ(SpTicketRules::orderTypeKey(2), rt("市价单"));

    // The hint needs both a type of 1 or 2 and a code that begins with HSI, MHI, HHI or MCH.
    // HSI2601 loses it with type 0, and ESmain does not get it even with type 2.
    struct Case {
        const char* code;
        int type;
        bool hint;
    } cases[] = {{"HSI2601", 1, true},  {"MHImain", 2, true}, {"HHI2601", 1, true}, {"MCH2601", 1, true},
                 {"HSI2601", 0, false}, {"HTImain", 1, false}, {"", 1, false},      {"ESmain", 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(SpTicketRules::showsAuctionHint(rt(c.code), c.type), c.hint) << c.code << " " << c.type;
}

TEST(SpTicketRules, ValiditiesAndTheirDateRow)
{
    EXPECT_EQ(SpTicketRules::validityKeys().size(), 5);
    // A fixed day is handed in as today, so the expected texts stay the same whenever the test
    // runs.
    const QDate today(2026, 12, 16);
    // The suffix goes through the same localized lookup as the user's text, so the expectations
    // follow the active language.
    const QString close = QVLocalizedString("收盘前");
    using Row = SpTicketRules::DateRow;
    // The first flag is true for validities 0, 3 and 4, the ones with a date row; the second is
    // true for 4 alone. Validity 0 shows today and ignores the expiry that is passed in.
    EXPECT_EQ(SpTicketRules::dateRow(0, today, rt("20260129")), (Row{true, false, rt("2026-12-16") + close}));
    EXPECT_EQ(SpTicketRules::dateRow(1, today, rt("20260129")), (Row{false, false, QString()}));
    EXPECT_EQ(SpTicketRules::dateRow(2, today, rt("20260129")), (Row{false, false, QString()}));
    // The expiry is shown as handed in, without dashes, whereas today is written as 2026-12-16. It
    // is not compared with today either: this expiry lies before it and still appears.
    EXPECT_EQ(SpTicketRules::dateRow(3, today, rt("20260129")), (Row{true, false, rt("20260129") + close}));
    // The row stays although there is nothing to show, and the suffix is dropped with the date so
    // that it does not stand alone.
    EXPECT_EQ(SpTicketRules::dateRow(3, today, QString()), (Row{true, false, QString()})) << "no expiry, no text";
    EXPECT_EQ(SpTicketRules::dateRow(4, today, QString()), (Row{true, true, rt("2026-12-16") + close}));

    // Yesterday changes nothing; today and later days are taken.
    EXPECT_FALSE(SpTicketRules::chosenDateTitle(today.addDays(-1), today));
    // An empty optional becomes an empty text here, so an unexpected refusal is reported as a
    // mismatch instead of being dereferenced.
    EXPECT_EQ(SpTicketRules::chosenDateTitle(today, today).value_or(QString()), rt("2026-12-16") + close);
    EXPECT_EQ(SpTicketRules::chosenDateTitle(QDate(2027, 1, 5), today).value_or(QString()), rt("2027-01-05") + close);

    // The date is read back out of the shown title: the dashes and the suffix go, and 2027-01-05
    // becomes 20270105. The title's format and this parser therefore have to change together.
    EXPECT_EQ(SpTicketRules::validTimeOf(4, rt("2027-01-05") + close), rt("20270105"));
    // The same title gives no date under validity 0, so a date left over from an earlier choice
    // does not travel with the order.
    EXPECT_EQ(SpTicketRules::validTimeOf(0, rt("2027-01-05") + close), QString());
    // The option is "1" when the order type is 0 and the night box is ticked; the three lines
    // below each break one of these conditions.
    EXPECT_EQ(SpTicketRules::orderOptionsOf(0, true), rt("1"));
    EXPECT_EQ(SpTicketRules::orderOptionsOf(1, true), rt("0")) << "auction orders never join the night session";
    EXPECT_EQ(SpTicketRules::orderOptionsOf(2, true), rt("0"));
    EXPECT_EQ(SpTicketRules::orderOptionsOf(0, false), rt("0"));
    // For type 1 the box is hidden even with the second argument true, in step with the "0" that
    // orderOptionsOf gives for that type.
    EXPECT_FALSE(SpTicketRules::nightBoxVisible(1, true));
    EXPECT_TRUE(SpTicketRules::nightBoxVisible(0, true));
}

TEST(SpTicketRules, PriceLockCodesMenusAndFill)
{
    // The two menus differ in content and order: 3 offers code 4 but neither 2 nor 3, while 1
    // offers those two and leaves out 4.
    EXPECT_EQ(SpTicketRules::lockMenu(3), (QList<int>{0, 4, 1, 5}));
    EXPECT_EQ(SpTicketRules::lockMenu(1), (QList<int>{0, 1, 5, 2, 3}));
    // Separate keys keep the two stored locks apart, so changing one does not overwrite the other.
    EXPECT_EQ(SpTicketRules::lockPreferenceKey(3), rt("kSpAdvancedTradePriLockKey"));
    EXPECT_EQ(SpTicketRules::lockPreferenceKey(0), rt("SpPriceLockKey"));
    // One code can carry two titles: code 1 reads differently for 3 and for 0, so a title cannot
    // be looked up by the code alone.
    EXPECT_EQ(SpTicketRules::lockTitleKey(1, 3), rt("现价2"));
    EXPECT_EQ(SpTicketRules::lockTitleKey(1, 0), rt("最新"));
    // The codes run from 0 to 5; one past the end gives an empty title.
    EXPECT_TRUE(SpTicketRules::lockTitleKey(6, 0).isEmpty());

    // Stored codes: none, out of range and other types read as 0.
    struct Stored {
        // The value may arrive as a number or as text: the text "4" still reads as 4, while 6 and
        // -1 lie just outside the range of 0 to 5.
        QVariant value;
        int code;
    } stored[] = {{QVariant(), 0}, {QVariant(3), 3}, {QVariant(5), 5}, {QVariant(6), 0}, {QVariant(-1), 0},
                  {QVariant(rt("x")), 0}, {QVariant(rt("4")), 4}};
    for (const Stored& c : stored)
        EXPECT_EQ(SpTicketRules::lockCodeFromPreference(c.value), c.code) << c.value.toString().toStdString();

    // The first field is the latest price, the other two are the sides. Their middle is (17809 +
    // 17812) / 2 = 17810.5, which a tick of 1 rounds to the 17811 expected for code 5.
    const SpTicketRules::Quote quote{rt("17810"), rt("17809"), rt("17812")};
    struct Fill {
        int code;
        // This matters for code 4: while following, the field shows a word instead of a number,
        // and otherwise the fill is empty.
        bool following;
        QString price;
    } fills[] = {{0, true, rt("17810")},  {1, true, rt("17810")},  {2, true, rt("17809")},
                 {3, true, rt("17812")},  {4, true, QVLocalizedString("对价")}, {4, false, QString()},
                 {5, true, rt("17811")}};
    for (const Fill& f : fills)
        EXPECT_EQ(SpTicketRules::fillPrice(f.code, f.following, quote, rt("1")), f.price) << f.code;
    // The middle is rounded to the tick, halves away from zero; a missing side gives nothing.
    EXPECT_EQ(SpTicketRules::midPrice(rt("17809"), rt("17810"), rt("1")), rt("17810"));
    // The middle 4610.5 already lies on the 0.25 grid; the result is padded to the two decimals of
    // the tick.
    EXPECT_EQ(SpTicketRules::midPrice(rt("4610.25"), rt("4610.75"), rt("0.25")), rt("4610.50"));
    // A side of "0" counts as missing, like the empty text below. Averaging it in would give (0 +
    // 17812) / 2 = 8906, far from the market.
    EXPECT_EQ(SpTicketRules::fillPrice(5, true, {rt("17810"), rt("0"), rt("17812")}, rt("1")), QString());
    EXPECT_EQ(SpTicketRules::fillPrice(5, true, {rt("17810"), QString(), rt("17812")}, rt("1")), QString());
    // While code 4 is followed the field holds a word, and typing into it would mix text and
    // digits.
    EXPECT_FALSE(SpTicketRules::priceEditable(4, true));
    EXPECT_TRUE(SpTicketRules::priceEditable(4, false));
}

TEST(SpTicketRules, DigitFilterAndCleaning)
{
    // With 0 decimals the point itself goes, so "5." becomes "5" and a lone "." becomes empty;
    // with decimals allowed the lone point is completed to "0." so that typing can go on. Grouping
    // commas and leading zeros are dropped, but "00" keeps one zero.
    struct Digits {
        const char* typed;
        int decimals;
        const char* shown;
    } digits[] = {{".", 2, "0."},          {".", 0, ""},          {"100.25", 2, "100.25"}, {"100.253", 2, "100.25"},
                  {"0123", 0, "123"},      {"0.5", 1, "0.5"},      {"1.2.", 2, "1.2"},      {"12a", 2, "12"},
                  {"1,234", 0, "1234"},    {"", 2, ""},            {"00", 0, "0"},          {"5.", 0, "5"}};
    for (const Digits& d : digits)
        EXPECT_EQ(SpTicketRules::digitFilter(rt(d.typed), d.decimals), rt(d.shown)) << d.typed << " @" << d.decimals;

    using Edit = SpTicketRules::PriceEdit;
    // Completing the point to "0." changes the text yet raises neither flag.
    EXPECT_EQ(SpTicketRules::cleanPrice(rt("."), rt(""), 2), (Edit{rt("0."), false, false}));
    // The first flag marks an edit that was turned down, here for a second point and further down
    // for a letter.
    EXPECT_EQ(SpTicketRules::cleanPrice(rt("1.2.3"), rt("1.2"), 2), (Edit{rt("1.2"), true, false}));
    // Above 1,000,000 the previous price comes back and the second flag is raised as well. The
    // next line shows that exactly 1,000,000 is still taken.
    EXPECT_EQ(SpTicketRules::cleanPrice(rt("1000000.5"), rt("17810"), 1), (Edit{rt("17810"), true, true}));
    EXPECT_EQ(SpTicketRules::cleanPrice(rt("1000000"), rt("17810"), 0), (Edit{rt("1000000"), false, false}));
    EXPECT_EQ(SpTicketRules::cleanPrice(rt("12x"), rt("12"), 0), (Edit{rt("12"), true, false}));
    // Excess decimals are cut quietly: the text changes, but neither flag is set.
    EXPECT_EQ(SpTicketRules::cleanPrice(rt("100.253"), rt("100.25"), 2), (Edit{rt("100.25"), false, false}));

    // The result is grouped in thousands and holds at most nine digits, so the tenth digit of
    // 1234567890 is cut. A lone "0" empties the field, since a quantity cannot start with it.
    struct Quantity {
        const char* typed;
        const char* shown;
    } quantities[] = {{"1500", "1,500"}, {"99", "99"}, {"0", ""}, {"1234567890", "123,456,789"}, {"12a", "12"},
                      {"01", "1"}};
    for (const Quantity& q : quantities)
        EXPECT_EQ(SpTicketRules::cleanQuantity(rt(q.typed), 0), rt(q.shown)) << q.typed;
}

TEST(SpTicketRules, SteppingByTickAndLot)
{
    // The result is the last digit of the tick written with its decimals: 0.05 gives 5, and 10
    // gives 0.
    EXPECT_EQ(SpTicketRules::endFigure(0.05, 2), 5);
    EXPECT_EQ(SpTicketRules::endFigure(1, 0), 1);
    EXPECT_EQ(SpTicketRules::endFigure(10, 0), 0);

    // A price off the grid moves to the nearest tick in the chosen direction, not by a full tick:
    // 100.13 goes up to 100.15, not 100.18. On the grid a full tick applies, so 100.10 goes down
    // to 100.05. A step down to zero leaves the field empty, and a step up from empty starts at
    // one tick.
    struct Step {
        const char* price;
        bool up;
        double tick;
        int decimals;
        const char* result;
    } steps[] = {{"100.13", true, 0.05, 2, "100.15"}, {"100.13", false, 0.05, 2, "100.10"},
                 {"100.10", false, 0.05, 2, "100.05"}, {"", true, 1, 0, "1"},
                 {"", false, 1, 0, ""},                 {"1", false, 1, 0, ""},
                 {"17810", true, 1, 0, "17811"},        {"4610.25", true, 0.25, 2, "4610.50"}};
    // The "?" stands for no result, which keeps "nothing changes" distinct from an empty text,
    // itself a valid result in this table.
    for (const Step& c : steps)
        EXPECT_EQ(SpTicketRules::stepPrice(rt(c.price), c.up, c.tick, c.decimals).value_or(rt("?")), rt(c.result))
            << c.price << (c.up ? " +" : " -");
    EXPECT_FALSE(SpTicketRules::stepPrice(rt("100"), true, 0, 2)) << "no tick yet: nothing changes";

    // Reaching zero gives an empty text inside a filled optional: the field is cleared, not left
    // at 1.
    EXPECT_EQ(SpTicketRules::stepQuantity(rt("1"), false, 1).value_or(rt("?")), QString()) << "one lot minus one";
    // The separator is removed before the sum and put back afterwards: 1,000 + 1 = 1,001.
    EXPECT_EQ(SpTicketRules::stepQuantity(rt("1,000"), true, 1).value_or(rt("?")), rt("1,001"));
    EXPECT_EQ(SpTicketRules::stepQuantity(rt("150"), false, 1).value_or(rt("?")), rt("149"));
    EXPECT_EQ(SpTicketRules::stepQuantity(QString(), true, 1).value_or(rt("?")), rt("1"));
    // With a lot of 0 there is no result at all, as with a tick of 0 in stepPrice.
    EXPECT_FALSE(SpTicketRules::stepQuantity(rt("3"), true, 0));
}

TEST(SpTicketRules, MarginText)
{
    // The lot's margin is multiplied by the quantity, 12500 * 2 = 25000, then grouped and given
    // two decimals with the currency attached.
    EXPECT_EQ(SpTicketRules::marginText(rt("12500"), rt("2"), rt("HKD")), rt("25,000.00HKD"));
    EXPECT_EQ(SpTicketRules::marginText(rt("12500"), QString(), rt("HKD")), rt("12,500.00HKD")) << "one lot when empty";
    // A quantity of "0" counts as one lot, like the empty field above, so the margin of a single
    // lot stays visible.
    EXPECT_EQ(SpTicketRules::marginText(rt("12500"), rt("0"), rt("HKD")), rt("12,500.00HKD"));
    EXPECT_EQ(SpTicketRules::marginText(rt("9.5"), rt("1,000"), rt("USD")), rt("9,500.00USD"));
    EXPECT_EQ(SpTicketRules::marginText(QString(), rt("3"), QString()), rt("0.00"));
    // A lot's margin worked at the market's 6134 follows the order's price; without either price
    // it stays as answered.
    EXPECT_EQ(SpTicketRules::marginText(rt("30670"), rt("1"), rt("HKD"), rt("6100"), rt("6134")), rt("30,500.00HKD"));
    // The margin is scaled by order price over market price: 30670 * 6102 / 6134 = 30510, times 2
    // lots = 61020. The separator in 6,102 and the trailing zeros of the other price do no harm.
    EXPECT_EQ(SpTicketRules::marginText(rt("30670"), rt("2"), rt("HKD"), rt("6,102"), rt("6134.000000")),
              rt("61,020.00HKD"));
    EXPECT_EQ(SpTicketRules::marginText(rt("30670"), rt("1"), rt("HKD"), QString(), rt("6134")), rt("30,670.00HKD"));
    EXPECT_EQ(SpTicketRules::marginText(rt("30670"), rt("1"), rt("HKD"), rt("6100"), QString()), rt("30,670.00HKD"));
    // A market price of "0" is treated as missing, because it would otherwise be the divisor.
    EXPECT_EQ(SpTicketRules::marginText(rt("30670"), rt("1"), rt("HKD"), rt("6100"), rt("0")), rt("30,670.00HKD"));
}

// The trading day an order belongs to, from the contract's own session table: a Hong Kong index
// future's night session from 17:15 and the break before it belong to the next weekday (Friday
// night's to Monday), a CME contract's evening open and its daily break to the next day, a
// Singapore T+1 session to the next day; the small hours stay on their own day.
TEST(SpTicketRules, OrderTradingDayFromTheContractsSessions)
{
    // Turns the chart's session table into start and end minutes counted from midnight, so a start
    // at 17:15 becomes 17 * 60 + 15 = 1035. A market and type without a table give an empty list.
    auto sessionsOf = [](qint64 market, qint64 type) {
        QList<SpTicketRules::Session> out;
        if (const auto day = KLineCommon::tradingDay(market, type, {}))
            for (const KLineCommon::TradingSession& s : *day)
                out.append({s.startHour * 60 + s.startMinute, s.endHour * 60 + s.endMinute});
        return out;
    };
    // The sessions carry no time zone, so each moment has to be given in its exchange's own zone
    // for its wall time to fit them.
    const QTimeZone hk("Asia/Hong_Kong"), newYork("America/New_York"), singapore("Asia/Singapore");
    // The two rows around New Year show the weekend step: 1 January 2027 is a Friday, so 18:00
    // goes to Monday the 4th, and so does 01:00 on Saturday. In midweek the small hours keep their
    // date, as at 01:30 on 30 December.
    const struct {
        qint64 market, type;
        QDateTime at;
        QDate day;
    } cases[] = {
        {0, 1000, QDateTime(QDate(2026, 12, 29), QTime(10, 0), hk), QDate(2026, 12, 29)},
        {0, 1000, QDateTime(QDate(2026, 12, 29), QTime(16, 29), hk), QDate(2026, 12, 29)},
        {0, 1000, QDateTime(QDate(2026, 12, 29), QTime(16, 45), hk), QDate(2026, 12, 30)}, // between day and night
        {0, 1000, QDateTime(QDate(2026, 12, 29), QTime(17, 22), hk), QDate(2026, 12, 30)},
        {0, 1000, QDateTime(QDate(2026, 12, 30), QTime(1, 30), hk), QDate(2026, 12, 30)},
        {0, 1000, QDateTime(QDate(2027, 1, 1), QTime(18, 0), hk), QDate(2027, 1, 4)},  // a Friday night
        {0, 1000, QDateTime(QDate(2027, 1, 2), QTime(1, 0), hk), QDate(2027, 1, 4)},   // its small hours
        {2, 2200, QDateTime(QDate(2026, 12, 29), QTime(10, 0), newYork), QDate(2026, 12, 29)},
        {2, 2200, QDateTime(QDate(2026, 12, 29), QTime(17, 30), newYork), QDate(2026, 12, 30)}, // the daily break
        {2, 2200, QDateTime(QDate(2026, 12, 29), QTime(18, 30), newYork), QDate(2026, 12, 30)},
        {2, 2200, QDateTime(QDate(2026, 12, 26), QTime(12, 0), newYork), QDate(2026, 12, 28)}, // a Saturday
        {3, 4202, QDateTime(QDate(2026, 12, 29), QTime(10, 0), singapore), QDate(2026, 12, 29)},
        {3, 4202, QDateTime(QDate(2026, 12, 29), QTime(15, 30), singapore), QDate(2026, 12, 30)},
        {3, 4202, QDateTime(QDate(2026, 12, 30), QTime(6, 0), singapore), QDate(2026, 12, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.toString(Qt::ISODate).toStdString() + " type " + std::to_string(c.type));
        const auto sessions = sessionsOf(c.market, c.type);
        // An empty table would make the next call return an invalid date, so the test stops here
        // and names the real cause.
        ASSERT_FALSE(sessions.isEmpty());
        EXPECT_EQ(SpTicketRules::orderTradingDay(sessions, c.at), c.day);
    }
    // Without sessions, or without a valid moment, the result is an invalid date; callers have to
    // check isValid before using it.
    EXPECT_FALSE(SpTicketRules::orderTradingDay({}, QDateTime(QDate(2026, 12, 29), QTime(10, 0), hk)).isValid());
    EXPECT_FALSE(SpTicketRules::orderTradingDay(sessionsOf(0, 1000), QDateTime()).isValid());
}

TEST(SpTicketRules, RecentContractsAndPresets)
{
    // The history starts as a null QVariant, which pushRecent has to accept as an empty list.
    QVariant stored;
    // C0 to C10 are pushed in turn, each to the front, so the cap of ten leaves C10 first and C1
    // last, with C0 gone.
    for (int i = 0; i < 11; ++i)
        stored = SpTicketRules::pushRecent(stored, QStringLiteral("C%1").arg(i), QStringLiteral("N%1").arg(i),
                                           rt("10011"));
    QVariantList list = stored.toList();
    ASSERT_EQ(list.size(), 10) << "the eleventh contract pushes out the oldest";
    EXPECT_EQ(SpTicketRules::recentCode(list.first()), rt("C10"));
    EXPECT_EQ(SpTicketRules::recentCode(list.last()), rt("C1"));

    // A contract already listed moves to the front; a bare code text counts as an entry.
    list.append(rt("HSI2601"));
    // With the bare text the list holds eleven entries, and moving C5 keeps that number, so the
    // size of ten checked below shows that the cap is applied here too.
    list = SpTicketRules::pushRecent(list, rt("C5"), rt("N5"), rt("10011"));
    EXPECT_EQ(SpTicketRules::recentCode(list.first()), rt("C5"));
    EXPECT_EQ(list.size(), 10);
    list = SpTicketRules::pushRecent(list, rt("HSI2601"), rt("恒指"), rt("10011"));
    EXPECT_EQ(SpTicketRules::recentCode(list.first()), rt("HSI2601"));
    EXPECT_EQ(list.first().toMap().value(rt("dataType")).toString(), rt("10011"));
    // Without a name or data type it is only removed.
    list = SpTicketRules::pushRecent(list, rt("HSI2601"), QString(), rt("10011"));
    // The empty name prevents the insertion but not the removal, so another contract now stands in
    // front.
    EXPECT_NE(SpTicketRules::recentCode(list.first()), rt("HSI2601"));
    // A stored value that is not a list counts as an empty history: the result holds the new entry
    // alone, not the junk text beside it.
    EXPECT_EQ(SpTicketRules::pushRecent(QVariant(rt("junk")), rt("A"), rt("B"), rt("1")).size(), 1);

    // An empty map stands for presets that were not saved yet, and default quantities take their
    // place.
    const QVariantMap presets = SpTicketRules::presetsOr({});
    EXPECT_EQ(SpTicketRules::presetQuantity(presets, 2), rt("3"));
    // An index of -1, with no preset chosen, falls back to one contract, whereas an index past the
    // presets gives an empty text.
    EXPECT_EQ(SpTicketRules::presetQuantity(presets, -1), rt("1"));
    EXPECT_EQ(SpTicketRules::presetQuantity(presets, 4), QString());
}
