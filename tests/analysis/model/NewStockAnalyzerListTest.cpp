// The analyzer result list without widgets: the columns of each mode, cell texts and tones,
// records kept by code across screenings, the rows on screen re-sorted in place, the conditions
// the menu's rows send, and the page's count text and per-account memory.
#include "analysis/model/ipo/QVNewStockAnalyzerColumns.h"
#include "analysis/model/ipo/QVNewStockAnalyzerConditions.h"
#include "analysis/model/ipo/QVNewStockAnalyzerListData.h"
#include "analysis/model/ipo/QVNewStockAnalyzerPageState.h"

#include "data/prefs/QVPreferenceManager.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "proto/ipo.pb.h"
#include "proto/screener.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <gtest/gtest.h>

namespace {

// Reads the default columns through a real QVTableViewColumnsManager and keys them by identifier.
// Two columns with one identifier would collapse into a single entry, which the size check of 19
// in the first test would show.
QHash<QString, QVariantMap> analyzerCatalogueMap()
{
    QVTableViewColumnsManager manager;
    manager.setColumnsType(QVNewStockAnalyzerColumns::kColumnsType);
    QHash<QString, QVariantMap> map;
    for (const QVariantMap& c : manager.getDefaultColumnsWithColumnType(QVNewStockAnalyzerColumns::kColumnsType))
        map.insert(c.value(QStringLiteral("identifier")).toString(), c);
    return map;
}

// Keeps the order of the list it is given, so a comparison on its result also checks column order.
QStringList analyzerIds(const QList<QVariantMap>& columns)
{
    QStringList ids;
    for (const QVariantMap& c : columns)
        ids << c.value(QStringLiteral("identifier")).toString();
    return ids;
}

// Builds a details answer holding just a code, a name made from that code and the first-day
// change. The other fields stay unset, so tests using it can rely on closeChg but not on further
// figures.
NewIpoPickResultDetailResponse analyzerDetails(const std::vector<std::pair<const char*, const char*>>& codeAndCloseChg)
{
    NewIpoPickResultDetailResponse a;
    for (const auto& [code, change] : codeAndCloseChg) {
        HqNewIpoPickResultDetailVO* d = a.add_data();
        d->set_securitycode(code);
        d->set_securityname(std::string("Name ") + code);
        d->set_closechg(change);
    }
    return a;
}

} // namespace

// Checks that result-set columns are the six base columns followed by those of the changed
// conditions, in the order the conditions are given. With year and sponsor changed, the row ends
// in listingDate and sponsor, eight columns in all.
TEST(NewStockAnalyzerList, ResultSetShowsTheKeyColumnsAndThoseOfTheConditionsSet)
{
    const auto map = analyzerCatalogueMap();
    const auto base = QVNewStockAnalyzerColumns::baseColumns(map);
    EXPECT_EQ(analyzerIds(base), (QStringList{"num", "securityCode", "name", "preIpoHighLowLimited", "closeChg", "ipoStockIncome"}));
    struct Case {
        QStringList changed;
        QStringList added;
    };
    // A condition's key need not be its column's identifier: year brings in listingDate. In the
    // last case four keys add one column, since closeChg and preIpoHighLowLimited are already in
    // the base and must not appear twice.
    const Case cases[] = {
        {{}, {}},
        {{"year", "sponsor"}, {"listingDate", "sponsor"}},
        // The key columns' own conditions add nothing; an unknown one is skipped.
        {{"closeChg", "marketCode", "nothing", "preIpoHighLowLimited"}, {"marketCode"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analyzerIds(QVNewStockAnalyzerColumns::resultSetColumns(base, map, c.changed)),
                  analyzerIds(base) + c.added)
            << c.changed.join(u',').toStdString();
    EXPECT_EQ(QVNewStockAnalyzerColumns::catalogueIdentifiers().size(), 19);
    // QHash gives its values in no fixed order, so the count is compared here and not the
    // sequence.
    EXPECT_EQ(analyzerIds(map.values()).size(), 19);
}

// A column identifier and the record field behind its cell can differ: the name cell reads
// securityName and the listingDate cell reads year. Renaming either side without the other would
// turn these cells into dashes.
TEST(NewStockAnalyzerList, CellsShowTheServerTextsWithDashesForEmptyOnes)
{
    QVNewStockModel r = QVNewStockModel::recordWithCode(QStringLiteral("02598.HK"));
    r.setValue(QStringLiteral("securityName"), QStringLiteral("Harbour Lumen"));
    r.setValue(QStringLiteral("year"), QStringLiteral("2025-07-08"));
    r.setValue(QStringLiteral("closeChg"), QStringLiteral("12.50"));
    struct Case {
        const char* column;
        qint64 row;
        const char* text;
    };
    // The num cell comes from the row index, counted from one, so row 4 shows 5. A known column
    // without a value, such as sponsor, gives dashes, while an identifier that is no column gives
    // an empty text.
    const Case cases[] = {{"num", 4, "5"},          {"securityCode", 0, "02598"}, {"name", 0, "Harbour Lumen"},
                          {"listingDate", 0, "2025-07-08"}, {"closeChg", 0, "12.50"}, {"sponsor", 0, "--"},
                          {"whatever", 0, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(QVNewStockAnalyzerColumns::cellText(r, QString::fromLatin1(c.column), c.row), QString::fromUtf8(c.text))
            << c.column;
    // A code without a market suffix has nothing to show in the code column.
    EXPECT_EQ(QVNewStockAnalyzerColumns::cellText(QVNewStockModel::recordWithCode(QStringLiteral("02598")),
                                                  QStringLiteral("securityCode"), 0),
              u"--");
}

// The rules are tried in a fixed order: a highlighted row is in focus whatever else holds, a
// watched stock then colours its name and code cells, and the change columns otherwise go by the
// sign of their value. That is why closeChg of 8 on a watched stock is still Rise.
TEST(NewStockAnalyzerList, TonesFollowTheHighlightThenTheWatchlistThenTheSign)
{
    using Tone = QVNewStockAnalyzerColumns::Tone;
    QVNewStockModel r = QVNewStockModel::recordWithCode(QStringLiteral("02598.HK"));
    struct Case {
        const char* column;
        const char* value;
        bool highlighted, watched;
        Tone tone;
    };
    // The sign is read from text, so "-3.10%" has to count as negative despite its percent sign,
    // while zero, empty and unreadable texts give Same. entranceFee is not coloured by sign: even
    // "-5" stays Plain.
    const Case cases[] = {
        {"preIpoHighLowLimited", "5.20", false, false, Tone::Rise},
        {"preIpoHighLowLimited", "0.00", false, false, Tone::Same},
        {"preIpoHighLowLimited", "", false, false, Tone::Same},
        {"openChg", "-3.10%", false, false, Tone::Fall},
        {"closeChg", "abc", false, false, Tone::Same},
        {"entranceFee", "-5", false, false, Tone::Plain},
        {"name", "", false, true, Tone::Watchlist},
        {"securityCode", "", false, true, Tone::Watchlist},
        {"closeChg", "8", false, true, Tone::Rise},
        // The stock whose similar IPOs are shown is in focus across its row, watched and rising.
        {"name", "", true, true, Tone::Focus},
        {"closeChg", "8", true, true, Tone::Focus},
    };
    // One record serves the whole table. Values from earlier cases stay in it, so each case writes
    // the column it is about to ask for first.
    for (const Case& c : cases) {
        r.setValue(QString::fromLatin1(c.column), QString::fromLatin1(c.value));
        EXPECT_EQ(QVNewStockAnalyzerColumns::cellTone(r, QString::fromLatin1(c.column), c.highlighted, c.watched), c.tone)
            << c.column << " " << c.value;
    }
}

// Follows one list through its life: a screening sets the rows, details fill the records, a sort
// reorders part of the rows, and a second screening replaces the rows while records already known
// keep their values. The steps build on each other, so their order matters.
TEST(NewStockAnalyzerList, RecordsLiveByCodeAndOnlyTheRowsOnScreenAreResorted)
{
    QVNewStockAnalyzerListData data;
    // The last code is empty on purpose. It still takes a row, hence a count of 5, but codesIn
    // leaves it out, so a range over the five rows yields four codes.
    data.takeScreening({"A.HK", "B.HK", "C.HK", "D.HK", ""}, false);
    ASSERT_EQ(data.count(), 5);
    EXPECT_EQ(data.row(0)->isRealTime(), u"0");
    EXPECT_EQ(data.row(4)->dataType(), u"10000");
    // Z.HK was not in the screening. Its details must not bring a new code into the rows, which
    // the next check confirms.
    data.takeDetails(analyzerDetails({{"A.HK", "1"}, {"B.HK", "9"}, {"C.HK", "-4"}, {"D.HK", "30"}, {"Z.HK", "5"}}));
    EXPECT_EQ(data.codesIn(data.clippedRange(0, 10)), (QStringList{"A.HK", "B.HK", "C.HK", "D.HK"}));

    // The first three rows on screen, by first-day change, largest first; the fourth stays.
    data.sortRange(data.clippedRange(0, 3), QStringLiteral("closeChg"), QStringLiteral("DESC"));
    // The changes are A 1, B 9 and C -4, giving B, A, C. D has 30 and would come first if the sort
    // reached past the three rows of its range.
    EXPECT_EQ(data.codesIn(data.clippedRange(0, 4)), (QStringList{"B.HK", "A.HK", "C.HK", "D.HK"}));
    data.sortRange(data.clippedRange(0, 3), QStringLiteral("closeChg"), QStringLiteral("ASC"));
    EXPECT_EQ(data.codesIn(data.clippedRange(0, 4)), (QStringList{"C.HK", "A.HK", "B.HK", "D.HK"}));
    // Name and listing date name no field of the record: the order stays as it is.
    for (const char* key : {"name", "listingDate"}) {
        // These are identifiers of columns, whose texts are held under securityName and year. The
        // range now takes in the fourth row too, so a sort that did act on either key could move D
        // as well.
        data.sortRange(data.clippedRange(0, 4), QString::fromLatin1(key), QStringLiteral("DESC"));
        EXPECT_EQ(data.codesIn(data.clippedRange(0, 4)), (QStringList{"C.HK", "A.HK", "B.HK", "D.HK"})) << key;
    }

    // A code back in the next screening keeps its figures; marks reach only known codes.
    data.takeScreening({"D.HK", "E.HK"}, true);
    // D.HK moved from the fourth row to the first and no details were taken since, so the 30 can
    // come only from the record kept under its code.
    EXPECT_EQ(data.row(0)->value(QStringLiteral("closeChg")), u"30");
    // The flag belongs to the screening and not to the record's first creation: D.HK was made with
    // "0" and has to change to "1" although its figures are kept.
    EXPECT_EQ(data.row(0)->isRealTime(), u"1");
    EXPECT_TRUE(data.row(1)->value(QStringLiteral("closeChg")).isEmpty());
    StockRemindSignMapResponse marks;
    auto* s = marks.add_stockremindsign();
    s->set_stockcode("E.HK");
    s->set_sign("1");
    // A mark for a code that was never screened has no record to go to and must pass without
    // disturbing the marks of the others.
    marks.add_stockremindsign()->set_stockcode("nobody");
    data.takeMarks(marks);
    EXPECT_TRUE(data.row(1)->hasWarning());
    EXPECT_FALSE(data.row(0)->hasWarning());

    // Ranges clipped to the rows; none past them.
    EXPECT_EQ(data.clippedRange(1, 10), (QVNewStockAnalyzerListData::Range{1, 1}));
    // The list now has two rows, at 0 and 1. A range starting at 2 has nothing left after clipping
    // and comes back invalid, whereas the one above, starting at 1 and asking for ten, shrinks to
    // the last row.
    EXPECT_FALSE(data.clippedRange(2, 3).valid());
    // With the flag false the list is cut at 20 rows, so 35 results show 20; with it true, the
    // full 35 are shown.
    EXPECT_EQ(QVNewStockAnalyzerListData::shownRowCount(35, false), 20);
    EXPECT_EQ(QVNewStockAnalyzerListData::shownRowCount(35, true), 35);
}

// Covers the three forms a menu row can take, chosen by what the item carries: one value gives
// field type 1, ticked items give 2 with a list of values, and bounds give 6 with a minimum and
// maximum. The back end receives these as text, so the type strings have to match the form sent.
TEST(NewStockAnalyzerList, ConditionRowsBecomeScreeningConditions)
{
    const auto all = QVDropDownMenuItem::dropDownItemWithTitle(QStringLiteral("全部"), QStringLiteral(""));
    const auto gem = QVDropDownMenuItem::dropDownItemWithTitle(QStringLiteral("创业板"), QStringLiteral("GEM"));
    const auto y2022 = QVDropDownMenuItem::dropDownItemWithTitleMinMax(QStringLiteral("2022以前"), QStringLiteral("kAnalyzerSSNF_B3Y"),
                                                                       QStringLiteral(""), QStringLiteral("2021"));
    const auto tech = QVDropDownMenuItem::dropDownItemWithTitle(QStringLiteral("Tech"), QStringLiteral("HK0010"));
    const PickerConditionParam board = QVNewStockAnalyzerConditions::dropParam(QStringLiteral("marketCode"), gem, {});
    EXPECT_EQ(board.pickfieldtype(), "1");
    EXPECT_EQ(std::vector<std::string>(board.value().begin(), board.value().end()), std::vector<std::string>{"GEM"});
    // An item with bounds sends those and not its own id, so the value list stays empty. The empty
    // minimum leaves the range open below, and the maximum of 2021 is what makes the row mean
    // "before 2022".
    const PickerConditionParam year = QVNewStockAnalyzerConditions::dropParam(QStringLiteral("year"), y2022, {});
    EXPECT_EQ(year.pickfieldtype(), "6");
    EXPECT_EQ(year.minval(), "");
    EXPECT_EQ(year.maxval(), "2021");
    EXPECT_EQ(year.value_size(), 0);
    // The ticked items' ids, without the empty one of "全部".
    const PickerConditionParam industry =
        QVNewStockAnalyzerConditions::dropParam(QStringLiteral("industryCode"), std::nullopt, {all, tech});
    EXPECT_EQ(industry.pickfieldtype(), "2");
    EXPECT_EQ(std::vector<std::string>(industry.value().begin(), industry.value().end()), std::vector<std::string>{"HK0010"});

    // The typed bound and its unit travel separately: 5 is sent as "5" beside a unit of 100000000,
    // not multiplied out to 500000000. The maximum was not typed and goes out empty, leaving the
    // range open above.
    auto money = QVStrategyConditionModel::modelWithName(QStringLiteral("集资额"), false, QStringLiteral("rasingMoney"),
                                                        QStringLiteral("100000000"), QString());
    money->setMinStr(QStringLiteral("5"));
    const PickerConditionParam raised = QVNewStockAnalyzerConditions::rangeParam(*money);
    EXPECT_EQ(raised.key(), "rasingMoney");
    EXPECT_EQ(raised.pickfieldtype(), "6");
    EXPECT_EQ(raised.minval(), "5");
    EXPECT_EQ(raised.maxval(), "");
    EXPECT_EQ(raised.unitval(), "100000000");
    // A percentage has no unit, and the null QString has to arrive as an empty text.
    auto grey = QVStrategyConditionModel::modelWithName(QStringLiteral("暗盘涨跌幅%"), true,
                                                       QStringLiteral("preIpoHighLowLimited"), QString(), QString());
    grey->setMaxStr(QStringLiteral("-10"));
    EXPECT_EQ(QVNewStockAnalyzerConditions::rangeParam(*grey).unitval(), "");
}

// The focus is given as a start and length into the finished text. For 128 it starts at 2, after
// the two characters before the number, and is 3 long. Changing the wording in front of the name
// or count moves the start, so each case cuts the text by the returned range and compares.
TEST(NewStockAnalyzerList, CountTextNamesTheStockOrTheCountInFocus)
{
    const auto general = QVNewStockAnalyzerPageState::countText(128, std::nullopt);
    EXPECT_EQ(general.text, QStringLiteral("共有128只股票满足筛选条件"));
    EXPECT_EQ(general.text.mid(general.focusStart, general.focusLength), u"128");
    const auto similar = QVNewStockAnalyzerPageState::countText(7, QStringLiteral("Harbour Lumen"));
    EXPECT_EQ(similar.text, QStringLiteral("与\"Harbour Lumen\"类似的新股，共有7只符合条件"));
    EXPECT_EQ(similar.text.mid(similar.focusStart, similar.focusLength), u"Harbour Lumen");
    // A name that is a number takes its first occurrence, the name's.
    const auto numeric = QVNewStockAnalyzerPageState::countText(7, QStringLiteral("7"));
    // The text holds 7 twice, as the name and as the count. The opening quote is at index 1, so
    // the focus has to start at 2, the same place as for the longer name.
    EXPECT_EQ(numeric.focusStart, similar.text.indexOf(u'"') + 1);
}

// Preferences are read and written for whichever account the provider returns, so one value stored
// under the first account must not show under the second.
TEST(NewStockAnalyzerList, LeftColumnAndModeAreKeptPerAccount)
{
    QString account = QStringLiteral("70000201");
    // The provider captures the local variable by reference, so assigning to account is all it
    // takes to switch accounts.
    QVPreferenceManager::setCurrentAccountProvider([&] { return account; });
    // Stored preferences may outlast a test run. Both accounts are cleared first, as the checks
    // below expect the defaults: an open column and no stored mode.
    for (const char* a : {"70000201", "70000202"}) {
        account = QString::fromLatin1(a);
        QVPreferenceManager::removePreferenceValueByKey(QVNewStockAnalyzerPageState::kExpandBtnStatusKey);
        QVPreferenceManager::removePreferenceValueByKey(QVNewStockAnalyzerPageState::kListTypeKey);
    }
    account = QStringLiteral("70000201");
    EXPECT_TRUE(QVNewStockAnalyzerPageState::leftExpanded());
    EXPECT_TRUE(QVNewStockAnalyzerPageState::storedMode().isEmpty());
    QVNewStockAnalyzerPageState::storeLeftExpanded(false);
    QVNewStockAnalyzerPageState::storeMode(1);
    EXPECT_FALSE(QVNewStockAnalyzerPageState::leftExpanded());
    // The mode is stored as a number and read back as text, which lets an empty text mean that
    // none was stored.
    EXPECT_EQ(QVNewStockAnalyzerPageState::storedMode(), u"1");
    account = QStringLiteral("70000202");
    EXPECT_TRUE(QVNewStockAnalyzerPageState::leftExpanded());
    EXPECT_TRUE(QVNewStockAnalyzerPageState::storedMode().isEmpty());
    // Removal acts on the current account, so the first one has to be current again before its two
    // values are cleared. The second account was only read.
    account = QStringLiteral("70000201");
    QVPreferenceManager::removePreferenceValueByKey(QVNewStockAnalyzerPageState::kExpandBtnStatusKey);
    QVPreferenceManager::removePreferenceValueByKey(QVNewStockAnalyzerPageState::kListTypeKey);
    // The provider refers to a variable of this test and has to be taken out before the test
    // returns, or a later preference access would read a dead reference.
    QVPreferenceManager::setCurrentAccountProvider({});
    // Before an account is known the column is open.
    EXPECT_TRUE(QVNewStockAnalyzerPageState::leftExpanded());
}
