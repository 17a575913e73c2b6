// The page record a custom page canvas keeps in the panel layout document: its page type, frames
// and settings, appended records with their default columns, removals, and the trade modules
// the member may not trade taken out.
#include "tests/quote/model/PanelLayoutTestSupport.h"

#include "models/trade/workspace/TradePageRecord.h"

#include <utility>
#include <vector>

using paneltest::PanelLayoutTest;
using qv::TradePageRecord;

namespace {

QByteArray pageDoc(const QByteArray& modules, const char* extra = "")
{
    return QByteArray(R"({"selectIndex":0,"dataArray":[{"Pannel":"P","customPanelType":1000,"transferShow":"0")") +
           extra + R"(,"Module":)" + modules + "}]}";
}

QStringList recordIds(const QJsonArray& modules)
{
    QStringList out;
    for (const QJsonValue& m : modules)
        out << m.toObject().value("moduleId").toVariant().toString();
    return out;
}

} // namespace

TEST_F(PanelLayoutTest, PageTypeOfMissingDocumentsPagesAndIndexes)
{
    // No document: 1001, and nothing is ever written.
    EXPECT_EQ(TradePageRecord::panelType(0), 1001);
    EXPECT_FALSE(TradePageRecord::saveSubViewFrame(0, 0, QRectF(1, 2, 3, 4)));
    EXPECT_FALSE(TradePageRecord::saveAddSubViewAction(0, "QVTradeChartsVC", 0, {{"moduleId", 1}}));
    EXPECT_FALSE(storedText());
    // A document without "dataArray", or without a page at the index.
    storeRaw(R"({"selectIndex":0})");
    EXPECT_EQ(TradePageRecord::panelType(0), 1001);
    EXPECT_FALSE(TradePageRecord::saveSubViewFrame(0, std::nullopt, {}));
    EXPECT_EQ(*storedText(), QByteArray(R"({"selectIndex":0})"));
    storeRaw(pageDoc("[]"));
    EXPECT_EQ(TradePageRecord::panelType(0), 1000);
    EXPECT_EQ(TradePageRecord::panelType(1), 1001);
    EXPECT_EQ(TradePageRecord::panelType(-1), 1001);
    // A page without "Module" has no modules and selects none.
    storeRaw(R"({"dataArray":[{"customPanelType":0,"selectIndex":3}]})");
    EXPECT_TRUE(TradePageRecord::modules(0).isEmpty());
    EXPECT_EQ(TradePageRecord::selectedModule(0), -1);
}

TEST_F(PanelLayoutTest, FramesStoreSettingsOnlyForTheKindsThatKeepThem)
{
    // One record of each kind; settings handed with the frame.
    const int ids[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 33, 34, 35, 36, 37, 38, 52, 61, 102, 103, 104, 105};
    QByteArray list = "[";
    for (int id : ids)
        list += (list.size() > 1 ? "," : "") + QByteArray(R"({"moduleId":)") + QByteArray::number(id) +
                R"(,"x":0,"y":0,"width":10,"height":10})";
    list += "]";
    storeRaw(pageDoc(list));
    const QList<int> withoutSettings = {4, 5, 8, 9, 32, 33, 36, 37, 102, 105};
    for (int i = 0; i < int(std::size(ids)); ++i) {
        ASSERT_TRUE(TradePageRecord::saveSubViewFrame(0, i, QRectF(5 + i, 6, 300, 200), {{"tabIndex", "2"}}));
        const QJsonObject r = modules(0).at(i).toObject();
        EXPECT_EQ(r.value("x").toDouble(), 5 + i) << ids[i];
        EXPECT_EQ(r.value("width").toDouble(), 300) << ids[i];
        EXPECT_EQ(r.contains("tabIndex"), !withoutSettings.contains(ids[i])) << ids[i];
        EXPECT_EQ(card(0).value("selectIndex").toInt(), i);
    }
    // An index outside the modules stores nothing; a click on the empty canvas selects none.
    const QByteArray before = *storedText();
    EXPECT_FALSE(TradePageRecord::saveSubViewFrame(0, int(std::size(ids)), QRectF(1, 1, 1, 1)));
    EXPECT_EQ(*storedText(), before);
    EXPECT_TRUE(TradePageRecord::saveSubViewFrame(0, std::nullopt, {}));
    EXPECT_EQ(card(0).value("selectIndex").toInt(), -1);
    EXPECT_EQ(TradePageRecord::selectedModule(0), -1);

    // Positions store their columns through the column routine.
    ASSERT_TRUE(TradePageRecord::panelScreenListWidthAndLocationToSave(0, 5, {{"extraInfo", "stockCode"}}));
    EXPECT_EQ(modules(0).at(5).toObject().value("extraInfo").toString(), "stockCode");
    EXPECT_FALSE(TradePageRecord::panelScreenListWidthAndLocationToSave(0, 99, {{"extraInfo", "x"}}));
}

TEST_F(PanelLayoutTest, AppendedRecordsStartFromTheirColumnsAndRemovalsMoveTheSelection)
{
    storeRaw(pageDoc(R"([{"moduleId":11,"x":0,"y":0,"width":10,"height":10}])"));
    // Futures positions start from the futures columns, stock positions from the stock ones;
    // the given keys are written over them.
    const std::optional<int> futures =
        TradePageRecord::saveAddSubViewAction(0, "QVAccountsListView", 3, {{"moduleId", 33}, {"x", 7}}, true);
    ASSERT_EQ(futures, 1);
    const std::optional<int> stock = TradePageRecord::saveAddSubViewAction(
        0, "QVAccountsListView", 0, {{"moduleId", 5}, {"cloumWidth", "1,2"}}, false);
    ASSERT_EQ(stock, 2);
    QJsonObject f = modules(0).at(1).toObject();
    EXPECT_TRUE(f.value("extraInfo").toString().startsWith("stockCode,stockName,lastDayQty"));
    EXPECT_EQ(f.value("x").toInt(), 7);
    QJsonObject s = modules(0).at(2).toObject();
    EXPECT_TRUE(s.value("extraInfo").toString().startsWith("stockCode,stockName,currentAmount"));
    EXPECT_EQ(s.value("cloumWidth").toString(), "1,2");
    EXPECT_EQ(card(0).value("selectIndex").toInt(), 2);
    EXPECT_FALSE(card(0).value("transferShow").toBool());
    // Order lists start from their five column sets; other classes from nothing.
    ASSERT_TRUE(TradePageRecord::saveAddSubViewAction(0, "QVOrderListVC", 2, {{"moduleId", 10}}));
    EXPECT_TRUE(modules(0).at(3).toObject().contains("extraInfo4"));
    ASSERT_TRUE(TradePageRecord::saveAddSubViewAction(0, "QVTradeChartsVC", 0, {{"moduleId", 1}}));
    EXPECT_EQ(modules(0).at(4).toObject().keys(), QStringList({"moduleId"}));
    // The record without a kind stays where it was.
    EXPECT_EQ(recordIds(modules(0)), QStringList({"11", "33", "5", "10", "1"}));
    EXPECT_EQ(TradePageRecord::screenCurrentModuleIDInfo(11).value("className").toString(), QString());
    EXPECT_EQ(TradePageRecord::screenCurrentModuleIDInfo(1).value("className").toString(), "QVTradeChartsVC");
    // The composite rankings of the four markets carry their market as the trade type too.
    for (const auto& [id, market] : std::vector<std::pair<int, int>>{{54, 0}, {57, 1}, {60, 2}, {61, 3}}) {
        const QVariantMap info = TradePageRecord::screenCurrentModuleIDInfo(id);
        EXPECT_EQ(info.value("className").toString(), "QVComplexPanelVC") << id;
        EXPECT_EQ(info.value("marketType").toInt(), market) << id;
        EXPECT_EQ(info.value("tradeType").toInt(), market) << id;
    }

    // Removals: the last remaining becomes the selected one, -1 when none is left.
    for (int expected : {3, 2, 1, 0, -1}) {
        ASSERT_TRUE(TradePageRecord::removeSubViewPerAction(0, 0));
        EXPECT_EQ(card(0).value("selectIndex").toInt(), expected);
    }
    EXPECT_FALSE(TradePageRecord::removeSubViewPerAction(0, 0));
}

TEST_F(PanelLayoutTest, TradeModulesTheMemberMayNotTradeAreTakenOut)
{
    storeRaw(pageDoc(R"([{"moduleId":3},{"moduleId":35},{"moduleId":7},{"moduleId":1},{"moduleId":38},
                         {"moduleId":31},{"moduleId":6}])",
                     R"(,"selectIndex":3)"));
    struct Row {
        const char* name;
        qv::TradeModuleRights rights;
        QStringList kept;
        int selected;
    };
    const qv::TradeModuleRights all{true, "2", "2", true, "2"};
    const Row rows[] = {
        {"all rights", all, {"3", "35", "7", "1", "38", "31", "6"}, 3},
        {"no A-share quotes", {false, "2", "2", true, "2"}, {"3", "7", "1", "31", "6"}, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QByteArray before = *storedText();
        const QJsonArray taken = TradePageRecord::takeUnavailableTradeModules(0, r.rights);
        EXPECT_EQ(recordIds(modules(0)), r.kept);
        EXPECT_EQ(TradePageRecord::selectedModule(0), r.selected);
        if (taken.isEmpty())
            EXPECT_EQ(*storedText(), before) << "nothing stored when nothing went";
        else
            EXPECT_EQ(recordIds(taken), QStringList({"35", "38"}));
    }
    // No US account and no futures: those go too, the Hong Kong ones never.
    const QJsonArray taken = TradePageRecord::takeUnavailableTradeModules(0, {true, "2", "0", false, "2"});
    EXPECT_EQ(recordIds(taken), QStringList({"7", "31"}));
    EXPECT_EQ(recordIds(modules(0)), QStringList({"3", "1", "6"}));
    EXPECT_EQ(TradePageRecord::selectedModule(0), 1);
}
