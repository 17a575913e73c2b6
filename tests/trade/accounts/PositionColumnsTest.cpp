// The positions list's columns without widgets: default sets and saved layouts, the layout
// record, the cell texts and colours of both list kinds, and the local sorting of stock lists.
#include "core/base/QVLocalized.h"
#include "trade/model/accounts/QVPositionColumns.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::positions;

// Reduces columns to their identifiers in display order, so that one comparison covers both which
// columns are there and how they are arranged.
QStringList idsOf(const QList<Column>& columns)
{
    QStringList out;
    for (const Column& c : columns)
        out << c.identifier;
    return out;
}

// Builds a row from just the fields a case names. What is left out stays unset in the model, and
// several cases rely on that to test how a missing value is shown.
QVPositionModel row(const QVariantMap& fields)
{
    QVPositionModel r;
    r.setValuesForKeysWithDictionary(fields);
    return r;
}

// Makes a row for the sorting test. The price and both cost fields are filled with plain non-zero
// values, so the rows differ in their code, P/L and rate alone.
QVPositionModel stock(const QString& code, const QString& balance, const QString& rate, const QString& last = "10")
{
    return row({{"stockCode", code}, {"stockName", code}, {"incomeBalance", balance}, {"marketValueRate", rate},
                {"lastPrice", last}, {"keepCostPrice", "9"}, {"costPrice", "9"}});
}

// Keeps the order of the rows, which is the very thing the sorting test compares.
QStringList codes(const QList<QVPositionModel>& rows)
{
    QStringList out;
    for (const QVPositionModel& r : rows)
        out << r.stockCode();
    return out;
}

} // namespace

TEST(PositionColumns, DefaultSetsAndTheRecordOfAnUntouchedList)
{
    const QList<Column> stockSet = defaultColumns(0);
    // What a trader reads first (the quantity, price, market value and P/L); the cost, the
    // sellable quantity and the share of the account after them.
    EXPECT_EQ(idsOf(stockSet), (QStringList{"stockCode", "stockName", "currentAmount", "lastPrice", "marketValue",
                                            "todayIncome", "incomeBalance", "incomeRatio", "costPrice", "enableAmount",
                                            "positionRatio"}));
    EXPECT_EQ(idsOf(defaultColumns(2)), idsOf(stockSet));
    const QList<Column> futures = defaultColumns(3);
    // Asserted, not merely expected, because the lines below index into the list.
    ASSERT_EQ(futures.size(), 15);
    EXPECT_EQ(futures.at(3).identifier, QStringLiteral("currentQty"));
    // The currency is appended to the translated title of profitLoss, so this column needs no
    // title of its own in the language tables.
    EXPECT_EQ(futures.at(5).title, QStringLiteral("%1(HKD)").arg(columnTitle("profitLoss")));
    EXPECT_EQ(futures.last().width, 120);

    // The record takes identifier and width pairs in display order and turns them into two
    // comma-joined strings. Entries match by position: 110.00 is second in the widths because
    // stockName is second in the identifiers.
    QList<std::pair<QString, double>> record;
    for (const Column& c : stockSet)
        record.append({c.identifier, c.width});
    const QVariantMap info = userBehaviorInfo(record);
    EXPECT_EQ(info.value("extraInfo").toString(), idsOf(stockSet).join(u','));
    EXPECT_EQ(info.value("cloumWidth").toString(),
              QStringLiteral("100.00,110.00,80.00,70.00,100.00,100.00,90.00,70.00,70.00,90.00,70.00"));
    // A list without columns gives an empty identifier string, not a stray comma.
    EXPECT_EQ(userBehaviorInfo({}).value("extraInfo").toString(), QString());
}

// A saved layout is accepted or refused as a whole: when its columns do not fit the trade type,
// the default set is used instead of a repaired mixture.
TEST(PositionColumns, ASavedLayoutIsTakenOnlyWhenItFitsItsKind)
{
    QStringList reordered = idsOf(defaultColumns(0));
    // Moves stockCode from the first to the fifth place, just behind marketValue, so stockName
    // comes first and takes the first width, 95.6.
    reordered.move(0, 4);
    QList<double> widths{95.6, 100, 80, 90, 70, 70, 100, 100, 90, 70, 70};
    const QList<Column> taken = chooseLayout(0, reordered, widths);
    EXPECT_EQ(idsOf(taken), reordered);
    EXPECT_DOUBLE_EQ(taken.first().width, 95.6);
    // Titles are not part of a saved layout; they are looked up again, so a layout stored under
    // one language shows its titles in the present one.
    EXPECT_EQ(taken.first().title, columnTitle(reordered.first()));

    struct Case {
        const char* what;
        int tradeType;
        QStringList ids;
    };
    QStringList ten = idsOf(defaultColumns(0));
    // One column short of the stock set's eleven, with the remaining identifiers all valid, so the
    // count alone is what makes it unfit.
    ten.removeLast();
    QStringList unknown = idsOf(defaultColumns(0));
    // Keeps the count right and breaks one identifier, which shows that the names are checked as
    // well as the number.
    unknown[3] = QStringLiteral("noSuchColumn");
    QStringList futuresNoCurrency = idsOf(defaultColumns(3));
    // Replaces the currency column by another known one. The count is still 15, yet the layout is
    // refused because a futures layout has to keep its currency.
    futuresNoCurrency[13] = QStringLiteral("positionPL");
    QStringList futuresWithPl = idsOf(defaultColumns(3));
    // Also swaps one column for a known one but leaves the currency in place; further down this
    // layout is accepted unchanged, unlike the one above.
    futuresWithPl[12] = QStringLiteral("positionPLHKD");
    for (const Case& c : {Case{"ten stock columns", 0, ten}, Case{"an unknown column", 0, unknown},
                          Case{"futures without currency", 3, futuresNoCurrency}, Case{"empty", 2, {}}}) {
        EXPECT_EQ(idsOf(chooseLayout(c.tradeType, c.ids, {})), idsOf(defaultColumns(c.tradeType))) << c.what;
    }
    // A layout saved in the order the stock set first had (as every list left untouched saved
    // it) takes the present order, each column with its saved width; any other order is the
    // user's and stays.
    const QStringList former{"stockCode",  "stockName",   "currentAmount", "enableAmount", "lastPrice",     "costPrice",
                             "marketValue", "todayIncome", "incomeBalance", "incomeRatio",  "positionRatio"};
    // Some widths differ from the defaults, such as 101, 140, 95 and 71, so a width that stayed at
    // its old position instead of following its column would be noticed.
    const QList<double> formerWidths{101, 140, 80, 95, 70, 71, 100, 100, 90, 70, 70};
    const QList<Column> migrated = chooseLayout(0, former, formerWidths);
    EXPECT_EQ(idsOf(migrated), idsOf(defaultColumns(0)));
    // Compares by identifier because the positions have changed: enableAmount was fourth with 95
    // and is now tenth, still 95 wide.
    for (const Column& c : migrated)
        EXPECT_EQ(c.width, formerWidths.at(former.indexOf(c.identifier))) << c.identifier.toStdString();
    QStringList arranged = former;
    // Brings lastPrice forward to the third place. A single column out of the former order is
    // enough for the layout to count as the user's own and be kept.
    arranged.move(4, 2);
    EXPECT_EQ(idsOf(chooseLayout(2, arranged, formerWidths)), arranged);
    EXPECT_EQ(idsOf(chooseLayout(3, idsOf(defaultColumns(3)), {})), idsOf(defaultColumns(3)));

    // A futures layout naming a column outside the default set (but in the catalogue) is taken.
    EXPECT_EQ(idsOf(chooseLayout(3, futuresWithPl, {})), futuresWithPl);

    // The fast trade window keeps its layout as dictionaries; element 0 is the positions list.
    const QVariant pref = QVariantList{QVariantList{QVariantMap{{"colName", "x"}, {"width", 120}, {"identif", "stockName"}},
                                                    QVariantMap{{"colName", "y"}, {"width", 90.5}, {"identif", "stockCode"}}},
                                       QVariantList{}, QVariantList{}};
    QStringList ids;
    QList<double> w;
    // Fills both lists in parallel from element 0. The identifier comes from "identif" and the
    // stored column name is not returned; whole and fractional widths are both read as doubles.
    fastWindowLayout(pref, ids, w);
    EXPECT_EQ(ids, (QStringList{"stockName", "stockCode"}));
    EXPECT_EQ(w, (QList<double>{120, 90.5}));
    // The first argument picks the key: 3 for futures, 1 for A shares, and 0 gives the Hong Kong
    // key here even with 7 as the second argument.
    EXPECT_EQ(fastWindowLayoutKey(3, 1), QStringLiteral("QVSPFastDealColKey"));
    EXPECT_EQ(fastWindowLayoutKey(1, 1), QStringLiteral("QVHSFastDealColKey"));
    EXPECT_EQ(fastWindowLayoutKey(0, 7), QStringLiteral("QVHKFastDealColKey"));
}

TEST(PositionColumns, StockCellTexts)
{
    // The last value is the account total behind the ratio column: a market value of 12345.6 out
    // of 100000 is 12.3456 %, shown as 12.35%.
    CellContext hk{0, true, true, QStringLiteral("100000")};
    const QVariantMap option{{"dataType", "20003"}, {"stockName", "AAPL 260116 C185"}, {"lastPrice", "3"}};
    struct Case {
        const char* what;
        QVariantMap fields;
        const char* column;
        int tradeType;
        const char* text;
    };
    // Takes the base by value, so the shared option fields stay untouched; on a duplicate key the
    // added value replaces the base one.
    auto with = [](QVariantMap base, const QVariantMap& more) {
        for (auto it = more.begin(); it != more.end(); ++it)
            base.insert(it.key(), it.value());
        return base;
    };
    // The cases fix when a cell gives up and how it rounds. A price of 0 or an empty one turns
    // market value and P/L cells into "--", while the account ratio reads 0. A missing market
    // value with a valid price reads 0.00, but a missing sellable quantity reads "--". Cost
    // decimals follow the market: 12.3456 becomes 12.346 in Hong Kong and 12.35 for an A share,
    // but 12.346 for an A-share fund. A US cost has two decimals, or four under a dollar. Ratios
    // too small for two decimals show a bound.
    const QList<Case> cases{
        {"150 contracts", with(option, {{"currentAmount", "150"}}), "currentAmount", 2, "150张"},
        {"1500 contracts sellable", with(option, {{"enableAmount", "1500"}}), "enableAmount", 2, "1,500张"},
        {"no contracts", with(option, {{"currentAmount", "0"}}), "currentAmount", 2, "0"},
        {"an option's code is its name", option, "stockCode", 2, "AAPL 260116 C185"},
        // A contract named after its underlying: its code cell reads the contract's code.
        {"an option's code of its contract", with(option, {{"stockCode", "AAPL270115C185000"}, {"stockName", "卡德拉 270115 购 185.00"}}),
         "stockCode", 2, "AAPL 270115 C 185.00"},
        {"1500 shares", {{"currentAmount", "1500"}}, "currentAmount", 0, "1,500"},
        {"80 shares, no grouping", {{"currentAmount", "80"}}, "currentAmount", 0, "80"},
        {"no sellable quantity", {}, "enableAmount", 0, "--"},
        {"market value 80", {{"marketValue", "80"}, {"lastPrice", "1"}}, "marketValue", 0, "80.00"},
        {"empty market value", {{"lastPrice", "1"}}, "marketValue", 0, "0.00"},
        {"last price 0", {{"lastPrice", "0"}, {"marketValue", "5"}}, "lastPrice", 0, "--"},
        {"market value at price 0", {{"lastPrice", "0"}, {"marketValue", "5"}}, "marketValue", 0, "--"},
        {"P/L at price 0", {{"lastPrice", "0"}, {"incomeBalance", "5"}, {"keepCostPrice", "1"}}, "incomeBalance", 0, "--"},
        {"P/L ratio at price 0", {{"lastPrice", "", }, {"marketValueRate", "5%"}, {"keepCostPrice", "1"}}, "incomeRatio", 0, "--"},
        {"today at price 0", {{"lastPrice", "0"}, {"todayIncome", "5"}, {"keepCostPrice", "1"}}, "todayIncome", 0, "--"},
        {"ratio at price 0", {{"lastPrice", "0"}, {"marketValue", "500"}}, "positionRatio", 0, "0"},
        {"US cost", {{"keepCostPrice", "150.788"}}, "costPrice", 2, "150.79"}, // as its price 189.22 reads
        {"US cost under a dollar", {{"keepCostPrice", "0.5432"}}, "costPrice", 2, "0.5432"},
        {"A-share price beside its grouped cost", {{"lastPrice", "1689.7"}}, "lastPrice", 1, "1,689.70"},
        {"HK price", {{"lastPrice", "369.4"}}, "lastPrice", 0, "369.400"},
        {"A-share cost", {{"keepCostPrice", "12.3456"}}, "costPrice", 1, "12.35"},
        {"A-share fund cost", {{"keepCostPrice", "12.3456"}, {"dataType", "30002"}}, "costPrice", 1, "12.346"},
        {"HK cost", {{"keepCostPrice", "12.3456"}}, "costPrice", 0, "12.346"},
        {"no cost", {}, "costPrice", 0, "--"},
        {"a loss", {{"incomeBalance", "-1234.5"}, {"lastPrice", "2"}, {"keepCostPrice", "3"}}, "incomeBalance", 0, "-1,234.50"},
        {"today +12.5", {{"todayIncome", "12.5"}, {"lastPrice", "2"}, {"keepCostPrice", "3"}}, "todayIncome", 0, "+12.50"},
        {"today +3280, grouped as the market value", {{"todayIncome", "3280"}, {"lastPrice", "2"}, {"keepCostPrice", "3"}}, "todayIncome", 0, "+3,280.00"},
        {"ratio of a positive rate", {{"marketValueRate", "1.23%"}, {"lastPrice", "2"}, {"keepCostPrice", "3"}}, "incomeRatio", 0, "+1.23%"},
        {"0.004 % of the total", {{"marketValue", "4"}, {"lastPrice", "1"}}, "positionRatio", 0, "<0.01%"},
        {"-0.004 % of the total", {{"marketValue", "-4"}, {"lastPrice", "1"}}, "positionRatio", 0, ">-0.01%"},
        {"12.3456 % of the total", {{"marketValue", "12345.6"}, {"lastPrice", "1"}}, "positionRatio", 0, "12.35%"},
    };
    for (const Case& c : cases) {
        hk.tradeType = c.tradeType;
        // The expected texts hold Chinese unit characters and need UTF-8 decoding; the column
        // identifiers are plain ASCII.
        EXPECT_EQ(cell(row(c.fields), QString::fromLatin1(c.column), hk).text, QString::fromUtf8(c.text)) << c.what;
    }
    // The loop leaves the trade type of its last case in the shared context, so it is set back
    // before the colour checks.
    hk.tradeType = 0;
    // Colours by the sign; today's P/L keeps its sign colour even behind "--".
    const QVPositionModel loss = row({{"incomeBalance", "-1234.5"}, {"lastPrice", "2"}, {"keepCostPrice", "3"}});
    EXPECT_EQ(cell(loss, "incomeBalance", hk).colorName, QStringLiteral("kTheme_main_fall"));
    const QVPositionModel today = row({{"todayIncome", "12.5"}, {"lastPrice", "2"}, {"keepCostPrice", "3"}});
    EXPECT_EQ(cell(today, "todayIncome", hk).colorName, QStringLiteral("kTheme_main_rise"));
    // From here on the context hides today's P/L. The text goes but the colour must remain, so the
    // two are decided separately.
    hk.showTodayProfit = false;
    EXPECT_EQ(cell(today, "todayIncome", hk).text, QStringLiteral("--"));
    EXPECT_EQ(cell(today, "todayIncome", hk).colorName, QStringLiteral("kTheme_main_rise"));
    // The cost basis picks the field.
    hk.isPosiPrice = false;
    // With this switch off the cost is read from costPrice, which the row lacks, hence "--"
    // although keepCostPrice is 5. With it on, the cases above read keepCostPrice.
    EXPECT_EQ(cell(row({{"keepCostPrice", "5"}}), "costPrice", hk).text, QStringLiteral("--"));
    // An unknown column is reported through the valid flag, so a caller can tell it from a known
    // cell that has nothing to show.
    EXPECT_FALSE(cell(row({}), "noSuchColumn", hk).valid);
}

TEST(PositionColumns, FuturesCellTexts)
{
    // Futures cells are given no account total, since the columns tested here show no share of the
    // account.
    const CellContext sp{3, true, true, QString()};
    // The row names no contract, so its prices cannot take a contract's decimals and appear with
    // the digits received.
    const QVPositionModel r = row({{"lastDayQty", "1200"}, {"lastDayPrice", "25000"}, {"dayNetQty", "1200"},
                                   {"dayNetPrice", "25000"}, {"currentQty", "-3"}, {"costPrice", "6100.5"},
                                   {"profitLoss", "-1234.5"}, {"profitLossBaseCcy", "-9629.1"}, {"closeProfit", "300"},
                                   {"closeProfitHkd", "2340"}, {"lastPrice", "6150"}, {"contractValue", "50"}, {"ccy", "USD"}});
    // The quantity carried over from the last day is grouped in thousands and the day's net
    // quantity is not, so the same 1200 reads differently in the two cells.
    EXPECT_EQ(cell(r, "lastDayQty", sp).text, QStringLiteral("1,200@25000"));
    EXPECT_EQ(cell(r, "dayNetQty", sp).text, QStringLiteral("1200@25000"));
    // Both halves are missing, and each gets its own placeholder around the sign.
    EXPECT_EQ(cell(r, "dayLongQty", sp).text, QStringLiteral("--@--"));
    // The current position is paired with costPrice; a short position keeps its minus sign.
    EXPECT_EQ(cell(r, "currentQty", sp).text, QStringLiteral("-3@6100.5"));
    const CellContext average{3, false, true, QString()};
    EXPECT_EQ(cell(r, "costPrice", average).text, QStringLiteral("6100.5")) << "as received, no fixed decimals";
    // A known contract's fill and cost prices beside the quantities read in its decimals (gold's
    // one), an average between ticks with its own digits.
    const QVPositionModel gold = row({{"stockCode", "GCmain"}, {"dataType", "21012"}, {"currentQty", "1"},
                                      {"costPrice", "2020"}, {"dayLongQty", "1"}, {"dayLongPrice", "2020"},
                                      {"dayShortQty", "0"}, {"dayShortPrice", "--"}, {"dayNetQty", "2"},
                                      {"dayNetPrice", "2020.05"}, {"lastDayQty", "1"}, {"lastDayPrice", "2019.000"}});
    EXPECT_EQ(cell(gold, "currentQty", sp).text, QStringLiteral("1@2020.0"));
    EXPECT_EQ(cell(gold, "dayLongQty", sp).text, QStringLiteral("1@2020.0"));
    EXPECT_EQ(cell(gold, "dayShortQty", sp).text, QStringLiteral("0@--"));
    // The contract's single decimal is a minimum and does not round: 2020 gains a zero, whereas
    // 2020.05 keeps its second digit because cutting it would misstate the average.
    EXPECT_EQ(cell(gold, "dayNetQty", sp).text, QStringLiteral("2@2020.05"));
    // Surplus trailing zeros are dropped down to the contract's decimals, so 2019.000 reads
    // 2019.0.
    EXPECT_EQ(cell(gold, "lastDayQty", sp).text, QStringLiteral("1@2019.0"));
    EXPECT_EQ(cell(gold, "costPrice", average).text, QStringLiteral("2020.0"));
    EXPECT_EQ(cell(r, "profitLoss", sp).text, QStringLiteral("-1,234.50"));
    EXPECT_EQ(cell(r, "profitLoss", sp).colorName, QStringLiteral("kTheme_main_fall"));
    EXPECT_EQ(cell(r, "profitLossBaseCcy", sp).colorName, QStringLiteral("kTheme_main_fall")) << "coloured by profitLoss";
    // The position P/L adds the closed profit to the open one: -1234.5 + 300 = -934.50.
    EXPECT_EQ(cell(r, "positionPL", sp).text, QStringLiteral("-934.50"));
    // The HKD figure is summed from the two HKD fields, -9629.1 + 2340 = -7289.10, and not
    // converted from the cell above.
    EXPECT_EQ(cell(r, "positionPLHKD", sp).text, QStringLiteral("-7,289.10"));
    EXPECT_EQ(cell(r, "contractValue", sp).text, QStringLiteral("50.0"));
    EXPECT_EQ(cell(r, "currency", sp).text, QStringLiteral("USD"));
    // Works on a copy, so the priced row keeps its values.
    QVPositionModel unpriced = r;
    unpriced.setLastPrice(QStringLiteral("0"));
    EXPECT_EQ(cell(unpriced, "profitLoss", sp).text, QStringLiteral("--"));
    // Without a price the colour turns neutral along with the text, unlike today's P/L in a stock
    // list, which keeps the colour of its sign.
    EXPECT_EQ(cell(unpriced, "profitLoss", sp).colorName, QStringLiteral("kTheme_main_stop"));
    // The placeholder passes through number formatting unchanged, so callers need not test for it
    // first.
    EXPECT_EQ(addPercentile(QStringLiteral("--"), 2), QStringLiteral("--"));
    // Cells that join a quantity and a price are aligned left, plain amounts are not.
    EXPECT_TRUE(isLeftAligned("dayNetQty"));
    EXPECT_FALSE(isLeftAligned("profitLoss"));
}

TEST(PositionColumns, StockListsSortLocally)
{
    // The input order B, A, C matches none of the sorted results below, so a list left unsorted
    // cannot be mistaken for a sorted one.
    const QList<QVPositionModel> rows{stock("B", "50", "1.00%"), stock("A", "-20", "9.00%"), stock("C", "300", "-2.00%")};
    // The amounts are compared as numbers: as text "50" would come before "300" in descending
    // order and B would lead.
    EXPECT_EQ(codes(sortRows(rows, "incomeBalance", "DESC", 0)), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(codes(sortRows(rows, "incomeBalance", "ASC", 0)), (QStringList{"A", "B", "C"}));
    // The percent sign must not get in the way: 9.00%, 1.00% and -2.00% give A, B, C.
    EXPECT_EQ(codes(sortRows(rows, "incomeRatio", "DESC", 0)), (QStringList{"A", "B", "C"})) << "by marketValueRate";
    EXPECT_EQ(codes(sortRows(rows, "stockCode", "ASC", 2)), (QStringList{"A", "B", "C"}));
    // These keys, and an empty one, are not sorted locally; the rows come back in the order they
    // were given.
    for (const char* key : {"lastPrice", "currentAmount", "enableAmount", ""})
        EXPECT_EQ(codes(sortRows(rows, key, "DESC", 0)), (QStringList{"B", "A", "C"})) << key;
    EXPECT_EQ(codes(sortRows(rows, "incomeBalance", "DESC", 3)), (QStringList{"B", "A", "C"})) << "futures keep the order";
}

// Every title of the positions list comes from the language tables: in English and in
// traditional Chinese none stays in its simplified-Chinese key (nor mixes simplified characters
// into a traditional title).
TEST(PositionColumns, EveryTitleIsTranslated)
{
    const QStringList ids{QStringLiteral("stockCode"), QStringLiteral("stockName"), QStringLiteral("currentAmount"),
                          QStringLiteral("enableAmount"), QStringLiteral("incomeBalance"), QStringLiteral("incomeRatio"),
                          QStringLiteral("costPrice"), QStringLiteral("lastPrice"), QStringLiteral("marketValue"),
                          QStringLiteral("positionRatio"), QStringLiteral("todayIncome"), QStringLiteral("lastDayQty"),
                          QStringLiteral("dayLongQty"), QStringLiteral("dayShortQty"), QStringLiteral("dayNetQty"),
                          QStringLiteral("currentQty"), QStringLiteral("profitLoss"), QStringLiteral("preClosePrice"),
                          QStringLiteral("currency"), QStringLiteral("closeProfit"), QStringLiteral("contractValue"),
                          QStringLiteral("positionPL")};
    // Simplified characters that their traditional titles write otherwise.
    const QString simplifiedOnly = QStringLiteral("数卖亏仓币约净买");
    for (const int language : {int(QVLocalizer::English), int(QVLocalizer::TraditionalChinese)}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        for (const QString& id : ids) {
            // The key is checked before the title, so an identifier missing from the title table
            // is reported as such and not as a bad translation.
            const QString key = qv::positions::titleKey(id);
            ASSERT_FALSE(key.isEmpty()) << id.toStdString();
            const QString shown = qv::positions::columnTitle(id);
            if (language == QVLocalizer::English) {
                // Unicode's CJK blocks begin at U+2E80, so a Chinese key shown for want of an
                // English entry fails here, while Latin letters, digits and signs such as % pass.
                for (const QChar c : shown)
                    EXPECT_LT(c.unicode(), 0x2E80) << id.toStdString() << " reads " << shown.toStdString();
            } else {
                // A traditional title may share many characters with its simplified key, so
                // comparing the two would prove little; the test looks for characters that must
                // differ.
                for (const QChar c : simplifiedOnly)
                    EXPECT_FALSE(shown.contains(c)) << id.toStdString() << " reads " << shown.toStdString();
            }
        }
    }
    // The language is shared by the whole process, so it is put back for the tests that run after
    // this one.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
