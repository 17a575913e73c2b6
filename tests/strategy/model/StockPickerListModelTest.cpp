// The picker's list data against captured requests: the market codes, the rows in the answer's
// order, detail windows and the real-time allowance, condition columns, empty answers, the
// permission bits and the generations of screenings answered out of order.
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "proto/screener.pb.h"
#include "strategy/model/QVStockPickerListModel.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/strategy/model/StrategySupport.h"

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

// Plays the server for one list model: a test sends a screening, looks up the recorded request and
// hands the model an answer carrying that request's id. The model holds the address of the grid
// and its finish block captures this object, so a Picker has to stay where it was built and must
// not be copied or moved.
struct Picker {
    QVStockPickerListModel list;
    FakeGrid grid;
    std::vector<Sent> sent;
    // One entry for each finished screening, in the order reported, so the list shows both what
    // was counted and how often the model reported.
    QList<quint64> counts;

    Picker()
    {
        list.setGrid(&grid);
        capture(list, &sent);
        list.filteredFinishedBlock = [this](quint64 n) { counts << n; };
    }
    // Searches from the back, so the newest request of the type wins. The pointer goes into the
    // vector and may dangle after the next send, so read what is needed before asking the model
    // for more. It is null when no such request was sent.
    const Sent* last(int type) const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }
    // The total travels as text beside the codes. An empty list still gives a valid answer whose
    // total is "0".
    static StockPickerQueryListResponse answerOf(const QStringList& codes)
    {
        StockPickerQueryListResponse r;
        for (const QString& c : codes)
            r.add_stockcode(c.toStdString());
        r.set_totalcount(std::to_string(codes.size()));
        return r;
    }
    // Answers the newest screening by its own id, the one the model still waits for. The id is
    // read straight after the request, so the model has to send 10050 within the call.
    void screenAndAnswer(const QStringList& codes)
    {
        list.requestStockPickerWithConditionArr({});
        const auto payload = answerOf(codes);
        list.pbRequestStockFundationInfoListCallback(answer(last(10050)->id, &payload));
    }
    QStringList rowCodes() const
    {
        QStringList out;
        for (const auto& r : list.dataArrM())
            out << r->stockModel()->securityCode();
        return out;
    }
    QStringList columnIds() const
    {
        QStringList out;
        for (const QVariantMap& c : list.columnInfoes())
            out << c.value(QStringLiteral("identifier")).toString();
        return out;
    }
};

} // namespace

TEST(StockPickerListModel, MarketCodesFollowTheMarketAndTheFirstMarketCountsAsAChange)
{
    // The level is kept outside the model, so it is set before the Picker is built and does not
    // depend on which test ran before.
    setHkLevel("LV2");
    Picker p;
    // A model that was given no market yet reports 4 and screens with the exchange "A", sorted
    // downwards by highAndLowLimited.
    EXPECT_EQ(p.list.marketType(), 4);
    p.list.requestStockPickerWithConditionArr({});
    EXPECT_EQ(as<StockPickerQueryListRequest>(*p.last(10050)).exchangetype(), "A");
    EXPECT_EQ(as<StockPickerQueryListRequest>(*p.last(10050)).orderby(), "highAndLowLimited");
    EXPECT_EQ(as<StockPickerQueryListRequest>(*p.last(10050)).order(), "DESC");
    // The result tells whether the market changed: from 4 to 0 it did, from 0 to 0 it did not.
    EXPECT_TRUE(p.list.setMarketType(0));
    EXPECT_FALSE(p.list.setMarketType(0));
    struct Case {
        int market;
        const char* exchange;
        const char* detail;
        const char* dataType;
    };
    for (const Case& c : {Case{0, "K", "HK", "10000"}, Case{1, "A", "ASHARE", "30000"}, Case{2, "P", "US", "20000"}}) {
        p.list.setMarketType(c.market);
        p.list.clearDataSource();
        // The code carries the market's number, as in X0, X1 and X2, so no row can come out of the
        // cache of an earlier round.
        p.screenAndAnswer({QStringLiteral("X%1").arg(c.market)});
        EXPECT_EQ(as<StockPickerQueryListRequest>(*p.last(10050)).exchangetype(), c.exchange);
        // The answer to the screening makes the model ask for quote details by itself. That second
        // request names the market differently: "K" in the screening is "HK" here.
        EXPECT_EQ(as<HqRealTimeQueryDetailListRequest>(*p.last(10104)).markettype(), c.detail);
        EXPECT_EQ(p.list.dataArrM().first()->stockModel()->dataType(), QString::fromLatin1(c.dataType));
    }
}

TEST(StockPickerListModel, RowsKeepTheAnswersOrderAndTheirCachedQuotes)
{
    setHkLevel("LV2");
    Picker p;
    p.list.setMarketType(0);
    p.screenAndAnswer({"00005.HK", "00700.HK", "", "00388.HK"});
    EXPECT_EQ(p.rowCodes(), (QStringList{"00005.HK", "00700.HK", "", "00388.HK"}));
    EXPECT_EQ(p.list.dataCache().size(), 3); // the empty code gets a row but no cache entry
    // The first answer also moves the grid's selection to row 0.
    EXPECT_EQ(p.grid.selection, (QList<qint64>{0}));
    // Held across the next answer, which lists the same two stocks the other way round. Its first
    // row must be this very entry, so a row is taken from the cache by code and not built anew.
    const auto tencent = p.list.dataCache().value("00700.HK");
    p.screenAndAnswer({"00700.HK", "00005.HK"});
    EXPECT_EQ(p.list.dataArrM().first(), tencent);
    // The count includes the row with the empty code: 4 for the first answer, though only 3 stocks
    // are cached.
    EXPECT_EQ(p.counts, (QList<quint64>{4, 2}));
    // An empty answer empties the grid and reports 0.
    p.screenAndAnswer({});
    EXPECT_TRUE(p.list.dataArrM().isEmpty());
    EXPECT_EQ(p.counts.last(), 0u);
    // Another requester's answer and a failed one change nothing.
    p.screenAndAnswer({"00005.HK"});
    // Leaves a screening pending, so that the failed answer below carries the id the model waits
    // for and is turned away for its status alone.
    p.list.requestStockPickerWithConditionArr({});
    const auto payload = Picker::answerOf({"00001.HK", "00002.HK"});
    p.list.pbRequestStockFundationInfoListCallback(answer(QStringLiteral("0x1_other__s99"), &payload));
    p.list.pbRequestStockFundationInfoListCallback(answer(p.last(10050)->id, &payload, 1));
    EXPECT_EQ(p.rowCodes(), (QStringList{"00005.HK"}));
    // The reports are 4, 2, 0 and 1. The two ignored answers add none.
    EXPECT_EQ(p.counts.size(), 4);
}

TEST(StockPickerListModel, OnlyTheLatestScreeningFillsTheGrid)
{
    setHkLevel("LV2");
    Picker p;
    p.list.setMarketType(0);
    // The first screening has a condition and the second has none, so the conditions the model
    // ends up with tell which of them it took as current.
    auto pe = strategytest::rowOf(0, QStringLiteral("peTTM")).makeModel();
    pe->setMinStr(QStringLiteral("5"));
    pe->setMaxStr(QStringLiteral("15"));
    p.list.requestStockPickerWithConditionArr({pe});
    const QString first = p.last(10050)->id;
    p.list.requestStockPickerWithConditionArr({});
    const QString second = p.last(10050)->id;
    const auto newer = Picker::answerOf({"00001.HK", "00002.HK", "00003.HK"});
    const auto older = Picker::answerOf({"00700.HK"});
    // The answers come in reverse order. The newer one fills the grid first, and the late one must
    // neither replace its three rows nor report a count.
    p.list.pbRequestStockFundationInfoListCallback(answer(second, &newer));
    p.list.pbRequestStockFundationInfoListCallback(answer(first, &older));
    EXPECT_EQ(p.rowCodes(), (QStringList{"00001.HK", "00002.HK", "00003.HK"}));
    EXPECT_EQ(p.counts, (QList<quint64>{3}));
    EXPECT_TRUE(p.list.currentConditions().isEmpty());
}

TEST(StockPickerListModel, DetailWindowsAndTheRealTimeAllowance)
{
    struct Case {
        const char* level;
        int market;
        // The rows visible in the grid, as a start and a length.
        qint64 first, length;
        qint64 from, to; // detail rows asked for
        const char* realTime; // nullptr: absent
    };
    // Without LV2, Hong Kong gets real-time quotes for the first 20 rows of the list only. A
    // window from row 0 may use all 20, one from row 15 has rows 15 to 19 left and asks for 5. The
    // US market asks for "0", and under LV2 the field stays unset.
    const Case cases[] = {
        {"LV2", 0, 0, 5, 0, 4, nullptr},    // five results, all visible
        {"LV2", 0, 40, 20, 30, 69, nullptr}, {"LV2", 0, 5, 20, 0, 39, nullptr},
        {"LV2", 0, 85, 15, 75, 99, nullptr}, {"BMP", 0, 0, 10, 0, 29, "20"},
        {"BMP", 0, 25, 15, 15, 49, "5"},     {"BMP", 2, 0, 10, 0, 29, "0"},
        {"BMP", 2, 25, 15, 15, 49, "0"},
    };
    for (const Case& c : cases) {
        setHkLevel(c.level);
        Picker p;
        p.list.setMarketType(c.market);
        p.grid.visible = {c.first, c.length};
        // Only the first case, which expects rows 0 to 4, has a list of five. The others need 100
        // rows for their windows to be cut or not.
        const int n = c.from == 0 && c.to == 4 ? 5 : 100;
        QStringList codes;
        for (int i = 0; i < n; ++i)
            codes << QStringLiteral("C%1").arg(i);
        p.screenAndAnswer(codes);
        const Sent* detail = p.last(10104);
        ASSERT_TRUE(detail) << c.first;
        EXPECT_EQ(detailCodes(*detail), codes.mid(c.from, c.to - c.from + 1)) << c.first << " " << c.level;
        EXPECT_TRUE(detail->id.endsWith("__manual"));
        const std::string realTime = as<HqRealTimeQueryDetailListRequest>(*detail).hkneedrealtimenum();
        // An unset text field reads as empty, so nullptr in the table is compared as "".
        EXPECT_EQ(realTime, c.realTime ? c.realTime : "") << c.first << " " << c.level;
    }
    // The last case left the level at BMP.
    setHkLevel("LV2");
    // Nothing visible: no detail request.
    Picker none;
    none.list.setMarketType(0);
    none.grid.visible = {-1, 0};
    none.screenAndAnswer({"00700.HK"});
    EXPECT_FALSE(none.last(10104));
}

TEST(StockPickerListModel, ChosenConditionsAddColumnsToTheResultSetView)
{
    setHkLevel("LV2");
    Picker p;
    p.list.setMarketType(0);
    const QStringList base = p.columnIds();
    EXPECT_EQ(base.size(), 8);
    for (const QString& id : qv::picker::kBaseColumns)
        EXPECT_TRUE(base.contains(id)) << id.toStdString();
    const QStringList chosen = {"peTTM", "comShsVal", "industryCode", "lastPrice"};
    p.list.pickTypeHadChangedWithType(0, chosen);
    // Four conditions add three columns, each under its column name, behind the base ones.
    // lastPrice is a base column already and must not show up twice.
    EXPECT_EQ(p.columnIds(), base + QStringList({"peTtm", "floatMarketCap", "industryName"}));
    EXPECT_EQ(p.columnIds().count("lastPrice"), 1);
    p.list.setMarketType(2);
    // The chosen conditions outlive the change of market and are read again for it: comShsVal adds
    // no column here.
    EXPECT_EQ(p.columnIds(), base + QStringList({"peTtm", "industryName"}));
    // The full list shows the ordinary market-list columns.
    p.list.pickTypeHadChangedWithType(1, {});
    EXPECT_EQ(p.list.columnInfoes(), p.list.fullListColumns());
    EXPECT_GT(p.list.columnInfoes().size(), 8);
}

TEST(StockPickerListModel, HongKongLevelAndUSDisplayBitsEmptyTheGridAndScreenAgain)
{
    setHkLevel("LV2");
    Picker p;
    p.list.setMarketType(0);
    QList<int> handled;
    p.list.permissionBlock = [&](int bit) { handled << bit; };
    p.screenAndAnswer({"00700.HK"});
    const size_t before = p.sent.size();
    // With both bits set only 1 is handled. Bit 2 has its turn when it comes alone.
    p.list.hqPermissionSwitch(1 | 2);
    EXPECT_EQ(handled, (QList<int>{1}));
    EXPECT_TRUE(p.list.dataArrM().isEmpty());
    EXPECT_TRUE(p.list.dataCache().isEmpty());
    // The last thing sent is a new screening, so the emptied grid gets filled again.
    EXPECT_EQ(p.sent.back().type, 10050);
    p.list.hqPermissionSwitch(2);
    EXPECT_EQ(handled, (QList<int>{1, 2}));
    const size_t afterBits = p.sent.size();
    EXPECT_GT(afterBits, before);
    // Other bits neither screen again nor reach the block.
    p.list.hqPermissionSwitch(4 | 8);
    EXPECT_EQ(p.sent.size(), afterBits);
    EXPECT_EQ(handled.size(), 2);
}

TEST(StockPickerListModel, OrdinaryColumnsSavedElsewhereReachOnlyTheFullListView)
{
    setHkLevel("LV2");
    // The provider is shared by the whole program, so it is taken out again at the end of the
    // test.
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000142"); });
    Picker p;
    p.list.pickTypeHadChangedWithType(0, {"peTTM"});
    const QStringList resultSet = p.columnIds();
    // Another market list saves the ordinary columns in a new order.
    QVTableViewColumnsManager other;
    other.setColumnsType(p.list.columnsManager().columnsType());
    QList<QVariantMap> columns = other.getColumns();
    // The swap below touches indexes 3 and 4, which have to exist.
    ASSERT_GT(columns.size(), 5);
    columns.swapItemsAt(3, 4);
    other.saveTableColumnsPreferenceWithColumns(QVTableViewColumnsManager::toVariantList(columns));
    // The save must not disturb the view now shown. The new order is read when the full list is
    // chosen.
    EXPECT_EQ(p.columnIds(), resultSet);
    p.list.pickTypeHadChangedWithType(1, {});
    QStringList expected;
    for (const QVariantMap& c : columns)
        expected << c.value(QStringLiteral("identifier")).toString();
    EXPECT_EQ(p.columnIds(), expected);
    // Back to the defaults for the other tests of this program.
    other.saveTableColumnsPreferenceWithColumns(
        QVTableViewColumnsManager::toVariantList(other.getDefaultColumnsWithColumnType(other.columnsType())));
    QVPreferenceManager::setCurrentAccountProvider({});
}

// A stock alert set or fired while the grid is shown asks for the visible rows' alert marks again.
TEST(StockPickerListModel, AStockAlertRefreshesTheVisibleRowsMarks)
{
    setHkLevel("LV2");
    Picker p;
    p.list.setMarketType(0);
    p.screenAndAnswer({"00700.HK", "00005.HK"});
    p.list.viewDidAppear();
    const auto marks = [&] { return ofType(p.sent, 107).size(); };
    // Taken after the grid appeared, so that requests sent by appearing do not count as the
    // alert's.
    const size_t before = marks();
    QVNotificationCenter::defaultCenter().postNotification(QVBaseMarketListModel::kStockWarningPushNotification);
    // There is no wait in between: the model has to ask again while the notification is being
    // posted.
    EXPECT_EQ(marks(), before + 1);
    // Hidden, it no longer listens.
    p.list.viewDidDisappear();
    QVNotificationCenter::defaultCenter().postNotification(QVBaseMarketListModel::kStockWarningPushNotification);
    EXPECT_EQ(marks(), before + 1);
}
