// The panel layout document: its record, the two spellings of its values, the cards and modules
// the workspace and the canvas write, the default layouts and column sets, the template copies
// and the ids that create nothing.
#include "tests/quote/model/PanelLayoutTestSupport.h"

#include "data/center/QVDataCenter.h"
#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockList.h"
#include "models/panels/PanelModuleCatalogue.h"
#include "models/panels/QVPanelModel.h"
#include "models/panels/QVPanelPreConverter.h"

using paneltest::PanelLayoutTest;
using qv::PanelLayoutDocument;
using qv::PanelModuleCatalogue;

namespace {

// Builds a template in memory. The json argument is needed only for a saved custom template, which
// brings its own entry, while the built-in kinds find their modules from the kind alone.
QVPanelModel panelDocTemplate(qint64 kind, const QString& name, const QString& json = {})
{
    QVPanelModel m;
    m.setCustomPanelType(kind);
    m.setPanelName(name);
    m.setModuleOriginJsonData(json);
    return m;
}

// Ids are stored as text by some writers and as numbers by others. Going through a variant turns
// both into text, so one expected list fits either form.
QStringList panelModuleIds(const QJsonArray& modules)
{
    QStringList out;
    for (const QJsonValue& m : modules)
        out << m.toObject().value("moduleId").toVariant().toString();
    return out;
}

// Splitting an empty text still gives one part, so a missing key counts as 1 and not 0. The
// expected counts are all well above that.
qsizetype panelColumnCount(const QJsonObject& module, const char* key)
{
    return module.value(QLatin1String(key)).toString().split(u',').size();
}

} // namespace

TEST_F(PanelLayoutTest, EveryKeyReadsTheSameInBothSpellings)
{
    struct Spelling {
        const char* name;
        QByteArray json;
    };
    const Spelling spellings[] = {
        {"texts",
         R"({"selectIndex":"0","dataArray":[{"Pannel":"P","stockCode":"HSI.HK","transferShow":"1",
             "customPanelType":"2001","selectIndex":"-1",
             "Module":[{"moduleId":"2","x":"10","y":"20","width":"540","height":"395","selectStyle":"3",
                        "code":"00700.HK","level":"1","tabIndex":"1"}]}]})"},
        {"numbers",
         R"({"selectIndex":0,"dataArray":[{"Pannel":"P","stockCode":"HSI.HK","transferShow":true,
             "customPanelType":2001,"selectIndex":-1,
             "Module":[{"moduleId":2,"x":10,"y":20,"width":540,"height":395,"selectStyle":3,
                        "code":"00700.HK","level":1,"tabIndex":1}]}]})"},
    };
    // Both spellings run through the same checks, as a stored document may hold either or a mix of
    // the two.
    for (const Spelling& s : spellings) {
        SCOPED_TRACE(s.name);
        storeRaw(s.json);
        const std::optional<QJsonObject> root = PanelLayoutDocument::readRoot();
        ASSERT_TRUE(root);
        EXPECT_EQ(PanelLayoutDocument::intValue(root->value("selectIndex")), 0);
        const QJsonObject c = PanelLayoutDocument::cards(*root).at(0).toObject();
        EXPECT_EQ(PanelLayoutDocument::cardKind(c), 2001);
        EXPECT_TRUE(PanelLayoutDocument::truthValue(c.value("transferShow")));
        // The fallback 7 differs from the stored -1, so the result proves that the value was read
        // and not replaced.
        EXPECT_EQ(PanelLayoutDocument::intValue(c.value("selectIndex"), 7), -1);
        EXPECT_FALSE(PanelLayoutDocument::kindCreatesModules(PanelLayoutDocument::cardKind(c)));
        EXPECT_TRUE(PanelLayoutDocument::removalNeedsConfirmation(c));
        const QJsonObject m = c.value("Module").toArray().at(0).toObject();
        EXPECT_EQ(PanelLayoutDocument::moduleId(m), 2);
        // The expected numbers come from the second spelling in both rounds, which compares the
        // text form with the number form directly. The fallback -99 occurs nowhere in the data, so
        // an unreadable value cannot pass for a match.
        for (const char* key : {"x", "y", "width", "height", "selectStyle", "level", "tabIndex"})
            EXPECT_EQ(PanelLayoutDocument::intValue(m.value(QLatin1String(key)), -99),
                      QJsonDocument::fromJson(spellings[1].json)["dataArray"][0]["Module"][0][QLatin1String(key)].toInt())
                << key;
        // A rewrite by the workspace keeps every value as it was written.
        ASSERT_TRUE(PanelLayoutDocument::storeNamesAndSelection(0, {QStringLiteral("P")}));
        // JSON equality tells "10" from 10, so a rewrite that turned texts into numbers would fail
        // here even though each value reads the same.
        EXPECT_EQ(card(0), c);
    }
    // The text "0" counts as false although it is not empty, so testing for emptiness would not
    // do.
    EXPECT_FALSE(PanelLayoutDocument::truthValue(QJsonValue(QStringLiteral("0"))));
    EXPECT_FALSE(PanelLayoutDocument::truthValue(QJsonValue(false)));
    EXPECT_EQ(PanelLayoutDocument::intValue(QJsonValue(QJsonValue::Null), 5), 5);
}

TEST_F(PanelLayoutTest, UnreadableRecordsMeanNoLayoutAndEditsOfCardsWriteNothing)
{
    // The empty text has to come first. That round stores nothing and so covers an absent record,
    // while each later round leaves its text behind in the record.
    for (const char* text : {"", "not json", "[1,2]", "{}", "null", "{\"selectIndex\":"}) {
        SCOPED_TRACE(text);
        if (*text)
            storeRaw(text);
        // An empty object parses well but still counts as no layout, as does an array at the root.
        EXPECT_FALSE(PanelLayoutDocument::readRoot());
        EXPECT_FALSE(PanelLayoutDocument::storeNamesAndSelection(0, {QStringLiteral("A")}));
        EXPECT_FALSE(PanelLayoutDocument::saveModuleFrame(0, 0, QRectF(1, 2, 3, 4)));
        EXPECT_FALSE(PanelLayoutDocument::removeModule(0, 0));
        EXPECT_FALSE(PanelLayoutDocument::addModule(0, *PanelModuleCatalogue::newModuleEntry(2, {800, 600}), false));
        // The comparison is on the raw bytes. An edit that fails must not replace a record it
        // could not read, not even by an empty layout.
        EXPECT_EQ(storedText().value_or(QByteArray()), QByteArray(text));
    }
    // A root whose card list is missing or no list has no cards.
    storeRaw(R"({"selectIndex":2,"dataArray":null})");
    // This root is readable, so the record exists but yields no cards, and clearing a selection
    // then fails for lack of a card 0.
    EXPECT_TRUE(PanelLayoutDocument::cards(*PanelLayoutDocument::readRoot()).isEmpty());
    EXPECT_FALSE(PanelLayoutDocument::clearModuleSelection(0));
}

TEST_F(PanelLayoutTest, FirstCardByPlusCreatesTheRoot)
{
    ASSERT_FALSE(storedText());
    ASSERT_TRUE(PanelLayoutDocument::addCard({QStringLiteral("自定义")}, 0, nullptr));
    EXPECT_TRUE(storedText()->contains("\n    ")) << "written indented";
    // The types are part of what is compared: the root's selection is a number, while the card's
    // kind, selection and transferShow are texts. Readers therefore have to go through intValue
    // and truthValue instead of assuming one form.
    const QJsonObject expected{
        {"selectIndex", 0},
        {"dataArray", QJsonArray{QJsonObject{{"stockCode", "HSI.HK"},
                                             {"Pannel", QStringLiteral("自定义")},
                                             {"Module", QJsonArray()},
                                             {"transferShow", "1"},
                                             {"customPanelType", "0"},
                                             {"selectIndex", "-1"}}}}};
    EXPECT_EQ(stored(), expected);
    // A strip that names no card gives the default name.
    ASSERT_TRUE(PanelLayoutDocument::addCard({}, 1, nullptr));
    EXPECT_EQ(card(1).value("Pannel").toString(), QStringLiteral("自定义"));
    EXPECT_EQ(stored().value("selectIndex").toInt(), 1);
}

TEST_F(PanelLayoutTest, HongKongTradeTemplateHoldsTheDefaultLayout)
{
    const QVPanelModel hk = panelDocTemplate(1002, QStringLiteral("港股交易"));
    ASSERT_TRUE(PanelLayoutDocument::addCard({QStringLiteral("港股交易")}, 0, &hk));
    const QJsonObject c = card(0);
    EXPECT_EQ(c.value("transferShow").toString(), "0");
    EXPECT_EQ(c.value("customPanelType").toString(), "1002");
    const QJsonArray m = c.value("Module").toArray();
    // The order is fixed because the checks below, and those for the other markets, pick modules
    // by position: 5 holds the positions list and 6 the orders list.
    EXPECT_EQ(panelModuleIds(m), QStringList({"0", "3", "1", "2", "4", "5", "6"}));
    EXPECT_EQ(m.at(1).toObject().value("selectStyle"), QJsonValue("0")) << "the ticket's style is text";
    EXPECT_EQ(m.at(0).toObject().value("selectStyle"), QJsonValue(0));
    EXPECT_EQ(m.at(3).toObject().value("code").toString(), "00700.HK");
    EXPECT_EQ(m.at(0).toObject().value("height").toDouble(), 704);
    const QJsonObject positions = m.at(5).toObject();
    EXPECT_EQ(panelColumnCount(positions, "extraInfo"), 9);
    EXPECT_EQ(panelColumnCount(positions, "cloumWidth"), 9);
    const QJsonObject orders = m.at(6).toObject();
    EXPECT_TRUE(orders.value("extraInfo2").toString().endsWith(",opponentSeat"));
    EXPECT_EQ(panelColumnCount(orders, "extraInfo2"), panelColumnCount(orders, "cloumWidth2"));
    // "extraInfo" has nine characters, so key + 9 is whatever follows it: "extraInfo1" pairs with
    // "cloumWidth1" and the bare key with the bare "cloumWidth". Columns and widths are matched by
    // position in two comma-separated texts, so their counts must agree.
    for (const char* key : {"extraInfo", "extraInfo1", "extraInfo3", "extraInfo4"})
        EXPECT_EQ(panelColumnCount(orders, key), panelColumnCount(orders, (QByteArray("cloumWidth") + (key + 9)).constData()))
            << key;
    // The same template picked on an existing "+" card.
    ASSERT_TRUE(PanelLayoutDocument::addCard({QStringLiteral("港股交易"), QStringLiteral("自定义")}, 1, nullptr));
    // Picking a template fills the card already there instead of adding one. The modules are the
    // same as on a card added with the template, but the kind is now stored as the number 1002,
    // where addCard wrote the text "1002".
    ASSERT_TRUE(PanelLayoutDocument::pickTemplate(1, hk));
    EXPECT_EQ(card(1).value("Module"), c.value("Module"));
    EXPECT_EQ(card(1).value("customPanelType"), QJsonValue(1002));
    EXPECT_EQ(card(1).value("Pannel").toString(), QStringLiteral("港股交易"));
}

TEST_F(PanelLayoutTest, DefaultLayoutsAndColumnSetsPerMarket)
{
    // Modules 0, 1 and 2 are common to the four layouts, and the other four ids belong to the
    // market, such as 7 to 10 for kind 1003. The three counts are read from extraInfo of module 5
    // and from extraInfo2 and extraInfo3 of module 6.
    struct Case {
        qint64 kind;
        QStringList ids;
        qsizetype positionColumns, dealColumns, historyColumns;
    };
    const Case cases[] = {
        {1002, {"0", "3", "1", "2", "4", "5", "6"}, 9, 8, 14},
        {1003, {"0", "7", "1", "2", "8", "9", "10"}, 9, 7, 13},
        {1004, {"0", "35", "1", "2", "36", "37", "38"}, 9, 7, 14},
        {1005, {"0", "31", "1", "2", "32", "33", "34"}, 12, 6, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QJsonArray m = QVPanelPreConverter::addTabPageNeedSubModule(panelDocTemplate(c.kind, "t"));
        EXPECT_EQ(panelModuleIds(m), c.ids);
        EXPECT_EQ(panelColumnCount(m.at(5).toObject(), "extraInfo"), c.positionColumns);
        EXPECT_EQ(panelColumnCount(m.at(5).toObject(), "cloumWidth"), c.positionColumns);
        EXPECT_EQ(panelColumnCount(m.at(6).toObject(), "extraInfo2"), c.dealColumns);
        EXPECT_EQ(panelColumnCount(m.at(6).toObject(), "extraInfo3"), c.historyColumns);
        EXPECT_EQ(panelColumnCount(m.at(6).toObject(), "cloumWidth3"), c.historyColumns);
    }
    // These kinds have no default layout, and a kind that is not known at all, such as 7, is
    // treated in the same way.
    for (qint64 kind : {1000, 1001, 2000, 2001, 7})
        EXPECT_TRUE(QVPanelPreConverter::addTabPageNeedSubModule(panelDocTemplate(kind, "t")).isEmpty()) << kind;
    // A market number outside the known ones gets the layout of market 0 and not an empty list.
    EXPECT_EQ(QVPanelPreConverter::marketTypeScureenSubModule(9), QVPanelPreConverter::marketTypeScureenSubModule(0));

    // The futures orders list: six history-deal columns from the palette, fourteen in the layout.
    const QJsonObject alone = *PanelModuleCatalogue::newModuleEntry(34, {1000, 800});
    EXPECT_EQ(alone.value("extraInfo3").toString(), "stockCode,stockName,entrustBs,businessAmount,businessPrice,businessTime");
    EXPECT_EQ(alone.value("cloumWidth3").toString(), "60,110,45,70,70,134");
    // The first five widths are those of the short set. The sixth is 134 where it closes the list
    // and 110 where eight more columns follow, so the long text is not simply the short one with
    // an addition.
    EXPECT_EQ(QVPanelPreConverter::marketTypeScureenSubModule(3).at(6).toObject().value("cloumWidth3").toString(),
              "60,110,45,70,70,110,140,80,80,80,80,80,80,80");
    // Another trade type: the Hong Kong set with plain deals.
    const QJsonObject other = QVPanelPreConverter::scureenSubModuleColumnAndWidth(5, "QVOrderListVC");
    EXPECT_EQ(panelColumnCount(other, "extraInfo2"), 7);
    EXPECT_EQ(other.value("cloumWidth2").toString(), "60,110,45,70,70,70,134");
    EXPECT_EQ(panelColumnCount(other, "extraInfo3"), 14);
    // A class without column lists gives an empty object, so merging the result into a module adds
    // no keys.
    EXPECT_TRUE(QVPanelPreConverter::scureenSubModuleColumnAndWidth(0, "QVQuoteVC").isEmpty());
}

TEST_F(PanelLayoutTest, PaletteEntriesSitAtTheCentreWithTheirPresetKeys)
{
    // The palette type is not always the stored id: type 39 becomes module 31 with style 3. That
    // entry is centred by its own size, (1000 - 362) / 2 = 319 and (800 - 358) / 2 = 221. This
    // does not hold for each row: type 2 stands at y 185 where its height of 395 would give 202.5.
    // The places are thus fixed expectations and cannot be worked out again from w and h.
    struct Case {
        int type, id, style;
        double x, y, w, h;
        QJsonObject preset;
    };
    const Case cases[] = {
        {2, 2, 0, 230, 185, 540, 395, {}},
        {39, 31, 3, 319, 221, 362, 358, {}},
        {0, 0, 0, 390, 95, 314, 390, {{"vGroupId", "0"}}},
        {103, 103, 0, 324, 180, 370, 440,
         {{"tabIndex", "0"}, {"secIndex", "0"}, {"vGroupId", ""}, {"code", ""}, {"settingInfo", ""}}},
        {55, 55, 0, 205, 240, 590, 320, {{"tabIndex", "0"}, {"code", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::optional<QJsonObject> e = PanelModuleCatalogue::newModuleEntry(c.type, {1000, 800});
        ASSERT_TRUE(e);
        EXPECT_EQ(e->value("moduleId"), QJsonValue(c.id));
        EXPECT_EQ(e->value("selectStyle"), QJsonValue(c.style));
        EXPECT_EQ(QRectF(e->value("x").toDouble(), e->value("y").toDouble(), e->value("width").toDouble(),
                         e->value("height").toDouble()),
                  QRectF(c.x, c.y, c.w, c.h));
        // Only the listed keys are compared, so an entry may carry more. An empty text in the list
        // still requires the key to hold an empty text, not a number or null.
        for (auto it = c.preset.begin(); it != c.preset.end(); ++it)
            EXPECT_EQ(e->value(it.key()), it.value()) << it.key().toStdString();
    }
    // The optional last argument becomes the security code of the entry. An id that creates
    // nothing gives no entry at all, so the result must be tested before it is used.
    EXPECT_EQ(PanelModuleCatalogue::newModuleEntry(1, {800, 600}, "AAPL")->value("code").toString(), "AAPL");
    EXPECT_FALSE(PanelModuleCatalogue::newModuleEntry(106, {800, 600}));
}

// A module the canvas places by itself keeps its wanted place when that is clear, else takes the
// first clear place in view (5 points from the edges and from other frames), else goes right of
// every frame.
TEST_F(PanelLayoutTest, ClearPlacesForModulesTheCanvasPlacesItself)
{
    // The first two frames leave no gap between them, and the third starts at x 857. The rightmost
    // edge is 857 + 480 = 1337, which gives 1342 as the place right of every frame.
    const QList<QRectF> trade = {{5, 5, 314, 704}, {318, 5, 220, 310}, {857, 409, 480, 300}};
    struct Case {
        const char* name;
        QRectF wanted;
        QSizeF visible;
        QPointF at;
    };
    // The second frame ends at 318 + 220 = 538, and 545 is the first multiple of 5 that keeps the
    // distance of 5. A place at (325, 320) under that frame would be clear too, but one higher up
    // wins. In a view 700 wide the module would end at 545 + 180 = 725, so it goes to 1342
    // instead.
    const Case cases[] = {
        {"clear as wanted", {600, 400, 180, 310}, {1400, 760}, {600, 400}},
        {"over the order list", {830, 400, 180, 310}, {1400, 760}, {545, 5}},
        {"no room in view", {400, 300, 180, 310}, {700, 500}, {1342, 5}},
        {"outside the canvas", {-50, 10, 180, 310}, {1400, 760}, {545, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is only the size of the view, so this form works for a canvas that is
        // not scrolled. clearPlacement, tested below, takes the view's position as well.
        const QPointF at = PanelModuleCatalogue::clearPlace(c.wanted, trade, c.visible);
        EXPECT_EQ(at, c.at);
        for (const QRectF& t : trade)
            EXPECT_FALSE(QRectF(at, c.wanted.size()).intersects(t));
    }
}

// Where the canvas scrolls to show a module it placed by itself, and the card the user works in
// (the watchlist whose row brought a ticket) kept whole in view: a canvas filled to its edges
// has the module go right of every frame and the view follow it; where the view cannot show it
// and keep that card whole, the module stands in view over the least of the other cards (a
// share of a large list rather than the whole of a small card), never over the kept one. A
// scrolled canvas looks for room in the part in view.
TEST_F(PanelLayoutTest, ClearPlacementsScrollAsFarAsTheKeptCardStaysInView)
{
    // The two cards fill a view of 1000 by 700 up to its margins: the first ends at 305, the
    // second starts at 310 and ends at 995. Neither the gap nor the edges can take a module.
    const QRectF left(5, 5, 300, 690), rest(310, 5, 685, 690);
    // Each wanted rectangle below has this size. It is used to rebuild the module's rectangle from
    // the place returned, so a case with another size would need its own.
    const QSizeF ticket(180, 310);
    struct Case {
        const char* name;
        QList<QRectF> taken;
        QRectF wanted;
        QRectF view;
        std::optional<QRectF> keep;
        QPointF at;
        QPointF scroll;
    };
    // With nothing kept the module goes to 995 + 5 = 1000, and the view must scroll by 1000 + 180
    // + 5 - 1000 = 185 to show it with its margin. That scroll would cut the left card, which
    // starts at 5, so keeping that card puts the module in view over the other one. The right card
    // starts at 310 and survives the same scroll. In the wide case the module goes below, at 310 +
    // 5 = 315, with a scroll of 315 + 310 + 5 - 500 = 130.
    const Case cases[] = {
        {"full, nothing kept", {left, rest}, {410, 195, 180, 310}, {0, 0, 1000, 700}, std::nullopt, {1000, 5}, {185, 0}},
        {"full, the left card kept", {left, rest}, {410, 195, 180, 310}, {0, 0, 1000, 700}, left, {315, 5}, {0, 0}},
        {"full, the right card kept", {left, rest}, {410, 195, 180, 310}, {0, 0, 1000, 700}, rest, {1000, 5}, {185, 0}},
        {"the kept card taller than the view", {left, rest}, {410, 195, 180, 310}, {0, 0, 1000, 500}, left, {315, 5},
         {0, 0}},
        // The trade template: the watchlist kept, its ticket and quote card beside it, the lists
        // on the right.
        {"a trade page, the watchlist kept", {{5, 5, 300, 690}, {310, 5, 220, 310}, {310, 320, 220, 375}, {535, 5, 460, 690}},
         {410, 195, 180, 310}, {0, 0, 1000, 700}, QRectF(5, 5, 300, 690), {535, 5}, {0, 0}},
        {"wide cards: below", {{5, 5, 990, 150}, {5, 160, 990, 150}}, {410, 100, 180, 310}, {0, 0, 1000, 500},
         QRectF(5, 160, 990, 150), {5, 315}, {0, 130}},
        {"scrolled, room in view", {left, {700, 5, 300, 690}}, {750, 100, 180, 310}, {400, 0, 1000, 700}, std::nullopt,
         {405, 5}, {400, 0}},
    };
    for (const Case& c : cases) {
        // In the trade page case the module covers 180 by 310 wherever it stands. That is about 82
        // percent of the 220 by 310 card beside the watchlist but about 18 percent of the 460 by
        // 690 list, so it stands over the list at x 535.
        SCOPED_TRACE(c.name);
        const auto placed = PanelModuleCatalogue::clearPlacement(c.wanted, c.taken, c.view, c.keep);
        EXPECT_EQ(placed.at, c.at);
        EXPECT_EQ(placed.scroll, c.scroll);
        const QRectF r(placed.at, ticket);
        const QRectF shown(placed.scroll, c.view.size());
        // Overlap is tolerated only for a module that starts within the present view, and even
        // then not with the kept card. Covering a card is the last resort for staying in view and
        // has no point outside it.
        const bool beyond = !QRectF(c.view.topLeft(), c.view.size()).contains(placed.at);
        for (const QRectF& t : c.taken)
            if (beyond || (c.keep && t == *c.keep))
                EXPECT_FALSE(r.intersects(t));
        if (c.keep) {
            // What was visible of the kept card before must still be visible after the scroll. The
            // comparison is with the visible part and not the whole card, because a card 690 high
            // can never be whole in a view of 500.
            EXPECT_EQ(shown & *c.keep, QRectF(c.view.topLeft(), c.view.size()) & *c.keep) << "the kept card is cut";
            EXPECT_TRUE(shown.contains(r)) << "the module is out of view";
        }
    }
}

// Safety: module kinds come only from the catalogue's ids. A class name from a stored layout, a
// template or a pasted description is mapped to an id; ids outside the table (106, 200) stay in
// the document and never create anything.
TEST_F(PanelLayoutTest, IdsOutsideTheCatalogueAreKeptAndInert)
{
    storeRaw(R"({"selectIndex":0,"dataArray":[{"Pannel":"P","customPanelType":0,"selectIndex":-1,
        "Module":[{"moduleId":106,"x":0,"y":0,"width":10,"height":10},
                  {"moduleId":"200","x":0,"y":0,"width":10,"height":10,"className":"QProcess"},
                  {"moduleId":"2","x":0,"y":0,"width":540,"height":395}]}]})");
    const QJsonArray before = modules(0);
    // Id 39 is in this list although the palette knows it: there it is a type that is stored as
    // module 31, so no module description exists under 39 itself.
    for (int id : {106, 200, -1, 11, 39})
        EXPECT_EQ(PanelModuleCatalogue::screenCurrentModuleIDInfo(id).value("className").toString(), "") << id;
    EXPECT_EQ(PanelModuleCatalogue::classNameForId(2), "QVQuoteVC");
    // An unknown class name gives 106, the id that creates nothing. The match is exact, so one
    // trailing space is enough to miss a known class.
    for (const char* name : {"QProcess", "QVComplexPanelVC", "", "QVQuoteVC "})
        EXPECT_EQ(QVPanelPreConverter::judgeCurrentModuleId(QString::fromLatin1(name), 0), 106) << name;
    // The class name alone does not decide the id. A known class with a trade type that has no
    // module of its own also ends at 106.
    EXPECT_EQ(QVPanelPreConverter::judgeCurrentModuleId("QVBuyAndSellTradeVC", 4), 106);

    // Only the third module is edited. The extra keys are merged into it together with the frame,
    // and the card's selection moves to it, so index 2 is expected afterwards.
    ASSERT_TRUE(PanelLayoutDocument::saveModuleFrame(0, 2, QRectF(5, 6, 560, 400), {{"level", 1}}));
    // The neighbours are compared as whole entries, which also covers keys and ids that the
    // catalogue does not know. Saving one module must not tidy up or drop the others.
    EXPECT_EQ(modules(0).at(0), before.at(0));
    EXPECT_EQ(modules(0).at(1), before.at(1));
    EXPECT_EQ(modules(0).at(2).toObject().value("level").toInt(), 1);
    EXPECT_EQ(card(0).value("selectIndex").toInt(), 2);
    // No new module of such an id is recorded.
    QJsonObject pasted = before.at(1).toObject();
    EXPECT_FALSE(PanelLayoutDocument::addModule(0, pasted, false));
    // The id first tried was the stored 200, and this one is what the mapping gives for the class
    // name. Neither is accepted, so the count stays at 3.
    pasted.insert("moduleId", QVPanelPreConverter::judgeCurrentModuleId("QProcess", 0));
    EXPECT_FALSE(PanelLayoutDocument::addModule(0, pasted, false));
    EXPECT_EQ(modules(0).size(), 3);
}

TEST_F(PanelLayoutTest, TemplateCopiesRaiseAndLowerTicketStyles)
{
    // The entry mixes text and number forms on purpose, since the style arithmetic must work on
    // both. Modules 3 and 31 are tickets, and module 1 is a chart that serves as the
    // counter-check.
    const QJsonObject entry{
        {"Pannel", "mine"},
        {"customPanelType", "1000"},
        {"Module", QJsonArray{QJsonObject{{"moduleId", "3"}, {"selectStyle", 2}},
                              QJsonObject{{"moduleId", 31}, {"selectStyle", "0"}},
                              QJsonObject{{"moduleId", 1}, {"selectStyle", 2}}}}};
    // Uploading raises each ticket's style by one, 2 to 3 and "0" to 1, and loading takes one off
    // again, so a round trip ends at the starting values. The kind "1000" becomes "0" and stays a
    // text, while 1002 passes through unchanged.
    const QJsonObject up = PanelLayoutDocument::templateUploadEntry(entry, "saved");
    EXPECT_EQ(up.value("Pannel").toString(), "saved");
    EXPECT_EQ(up.value("customPanelType"), QJsonValue("0"));
    EXPECT_EQ(up["Module"][0]["selectStyle"].toInt(), 3);
    EXPECT_EQ(up["Module"][1]["selectStyle"].toInt(), 1);
    EXPECT_EQ(up["Module"][2]["selectStyle"].toInt(), 2) << "a chart keeps its style";

    const QJsonObject back = PanelLayoutDocument::templateLoadedEntry(up);
    EXPECT_EQ(back["Module"][0]["selectStyle"].toInt(), 2);
    EXPECT_EQ(back["Module"][1]["selectStyle"].toInt(), 0);
    // This entry was never raised, so lowering it would take the style "0" to -1, and the result
    // is held at 0. Module 3 would drop from 2 to 1 in the same call, so only uploaded entries
    // should be loaded this way.
    const QJsonObject stored0 = PanelLayoutDocument::templateLoadedEntry(entry);
    EXPECT_EQ(stored0["Module"][1]["selectStyle"].toInt(), 0) << "never below 0";
    EXPECT_EQ(PanelLayoutDocument::templateUploadEntry(QJsonObject{{"customPanelType", 1002}}, "n")
                  .value("customPanelType"),
              QJsonValue(1002));

    // Picked on a card, a custom template replaces the whole entry.
    ASSERT_TRUE(PanelLayoutDocument::addCard({QStringLiteral("自定义")}, 0, nullptr));
    // A template carries its entry as JSON text, so the object has to be serialised before the
    // model can hold it.
    const QString json = QString::fromUtf8(QJsonDocument(back).toJson(QJsonDocument::Compact));
    ASSERT_TRUE(PanelLayoutDocument::pickTemplate(0, panelDocTemplate(0, "saved", json)));
    EXPECT_EQ(card(0), back);
    // Text that does not parse is refused before anything is written, so the card keeps the
    // template picked just before.
    EXPECT_FALSE(PanelLayoutDocument::pickTemplate(0, panelDocTemplate(0, "bad", "{oops")));
    EXPECT_EQ(card(0), back);
}

TEST_F(PanelLayoutTest, ModulesAddedMovedAndRemoved)
{
    ASSERT_TRUE(PanelLayoutDocument::addCard({QStringLiteral("自定义")}, 0, nullptr));
    // The result is the index of the new module, and the first one is 0. Success therefore cannot
    // be judged by whether the number is zero, and a refused module gives no index at all.
    ASSERT_EQ(PanelLayoutDocument::addModule(0, *PanelModuleCatalogue::newModuleEntry(2, {800, 600}), false), 0);
    ASSERT_EQ(PanelLayoutDocument::addModule(0, *PanelModuleCatalogue::newModuleEntry(5, {800, 600}), false), 1);
    // Adding a module changes the card as well: transferShow turns into a real false where addCard
    // wrote the text "1", and the selection moves to the new module.
    EXPECT_EQ(card(0).value("transferShow"), QJsonValue(false));
    EXPECT_EQ(card(0).value("selectIndex"), QJsonValue(1));
    EXPECT_EQ(modules(0).at(1).toObject().value("extraInfo").toString().split(u',').size(), 9);
    // Only the keys passed in are replaced. Columns and widths go in together here because they
    // are matched by position.
    ASSERT_TRUE(PanelLayoutDocument::mergeModuleKeys(0, 1, {{"extraInfo", "stockCode"}, {"cloumWidth", "90"}}));
    EXPECT_EQ(modules(0).at(1).toObject().value("extraInfo").toString(), "stockCode");
    ASSERT_TRUE(PanelLayoutDocument::clearModuleSelection(0));
    EXPECT_EQ(card(0).value("selectIndex"), QJsonValue(-1));

    EXPECT_FALSE(PanelLayoutDocument::removeModule(0, 2)) << "an index beyond the modules";
    EXPECT_FALSE(PanelLayoutDocument::removeModule(1, 0)) << "a card beyond the cards";
    // The selection was -1 before this call. Removing a module selects the first one left, and
    // only the removal of the last one brings -1 back.
    ASSERT_TRUE(PanelLayoutDocument::removeModule(0, 0));
    EXPECT_EQ(card(0).value("selectIndex"), QJsonValue(0));
    ASSERT_TRUE(PanelLayoutDocument::removeModule(0, 0));
    EXPECT_EQ(card(0).value("selectIndex"), QJsonValue(-1)) << "the last module removed";
    EXPECT_TRUE(modules(0).isEmpty());

    // Cards of the kinds without modules take none.
    for (qint64 kind : {1001, 2000, 2001}) {
        // The same card is given each kind in turn, so the refusal comes from the kind and not
        // from the card's index or the module, which is the one accepted above.
        ASSERT_TRUE(PanelLayoutDocument::pickTemplate(0, panelDocTemplate(kind, "k")));
        EXPECT_FALSE(PanelLayoutDocument::addModule(0, *PanelModuleCatalogue::newModuleEntry(2, {800, 600}), false))
            << kind;
    }
    // Trade modules the user cannot use are dropped when the card is built.
    ASSERT_TRUE(PanelLayoutDocument::pickTemplate(0, panelDocTemplate(1004, "A")));
    // The result is the number of modules dropped. The layout of kind 1004 has seven, and four of
    // them fall in 35 to 38, which leaves 0, 1 and 2 in their old order. A second run finds none
    // and gives 0.
    EXPECT_EQ(PanelLayoutDocument::dropModules(0, [](int id) { return id >= 35 && id <= 38; }), 4);
    EXPECT_EQ(panelModuleIds(modules(0)), QStringList({"0", "1", "2"}));
    EXPECT_EQ(PanelLayoutDocument::dropModules(0, [](int id) { return id >= 35 && id <= 38; }), 0);
}

TEST_F(PanelLayoutTest, CardsRemovedOnlyWhenConfirmedAndNamesStored)
{
    const QVPanelModel hk = panelDocTemplate(1002, QStringLiteral("港股交易"));
    ASSERT_TRUE(PanelLayoutDocument::addCard({"a"}, 0, nullptr));
    ASSERT_TRUE(PanelLayoutDocument::addCard({"a", "b"}, 1, &hk));
    int asked = 0;
    // The arguments are the selection to store afterwards, the card to remove and the question to
    // the user. The comma expression counts the call and then gives the answer, so the test sees
    // both whether the user was asked and what a refusal does.
    EXPECT_FALSE(PanelLayoutDocument::removeCard(0, 1, [&] { return ++asked, false; }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(stored().value("dataArray").toArray().size(), 2);
    EXPECT_EQ(stored().value("selectIndex").toInt(), 1) << "a refused removal changes nothing";
    EXPECT_TRUE(PanelLayoutDocument::removeCard(0, 1, [&] { return ++asked, true; }));
    EXPECT_EQ(stored().value("dataArray").toArray().size(), 1);
    EXPECT_EQ(stored().value("selectIndex").toInt(), 0);
    // The remaining card has no modules, so the callback is not needed and may be empty. The
    // counter stays at 2, and -1 is stored because no card is left to select.
    EXPECT_TRUE(PanelLayoutDocument::removeCard(-1, 0, {})) << "an empty card goes without asking";
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(stored().value("selectIndex").toInt(), -1);

    ASSERT_TRUE(PanelLayoutDocument::addCard({"x"}, 0, nullptr));
    ASSERT_TRUE(PanelLayoutDocument::addCard({"x", "y"}, 1, nullptr));
    // The name list is shorter than the list of cards. Names are applied by position, and a card
    // beyond the list keeps its own, so "y" survives.
    ASSERT_TRUE(PanelLayoutDocument::storeNamesAndSelection(-1, {"renamed"}));
    EXPECT_EQ(card(0).value("Pannel").toString(), "renamed");
    EXPECT_EQ(card(1).value("Pannel").toString(), "y");
    EXPECT_EQ(stored().value("selectIndex").toInt(), -1);
}

TEST_F(PanelLayoutTest, NothingIsWrittenWhileTheDatabaseIsClosed)
{
    const QVPanelModel hk = panelDocTemplate(1002, QStringLiteral("港股交易"));
    ASSERT_TRUE(PanelLayoutDocument::addCard({"a"}, 0, &hk));
    // The bytes are copied before the logout, because the stored text is compared again only after
    // the next login. A write that was merely delayed until then would show up in that comparison.
    const QByteArray before = *storedText();
    logout();
    EXPECT_FALSE(PanelLayoutDocument::addCard({"a", "b"}, 1, nullptr));
    EXPECT_FALSE(PanelLayoutDocument::storeNamesAndSelection(0, {"z"}));
    EXPECT_FALSE(PanelLayoutDocument::saveModuleFrame(0, 0, QRectF(1, 1, 1, 1)));
    EXPECT_FALSE(PanelLayoutDocument::removeModule(0, 0));
    EXPECT_FALSE(PanelLayoutDocument::storeRoot(QJsonObject{{"selectIndex", 3}}));
    login(QStringLiteral("80000001"));
    EXPECT_EQ(*storedText(), before);
}

TEST_F(PanelLayoutTest, SelectionSecuritiesAndTradeModulesOfACard)
{
    struct Selection {
        QJsonValue index;
        int cards, expected;
    };
    // An index past the end is brought back to the last card, so 5 of 2 gives 1. A missing index,
    // an index of -1 and an empty card list all mean that no card is selected, even where the
    // stored index is 0.
    for (const Selection& s : {Selection{-1, 2, -1}, Selection{"1", 2, 1}, Selection{5, 2, 1}, Selection{0, 0, -1},
                               Selection{QJsonValue(), 2, -1}}) {
        QJsonArray list;
        for (int i = 0; i < s.cards; ++i)
            list.append(QJsonObject());
        EXPECT_EQ(PanelLayoutDocument::selectedCardIndex({{"selectIndex", s.index}, {"dataArray", list}}), s.expected)
            << s.index.toVariant().toString().toStdString() << " of " << s.cards;
    }

    // The three securities are requested from the shared data centre first so that the lookups
    // below can find them. "ZZZZ" is left out on purpose to reach the default.
    QVDataCenter::shareInstance().getStockWithStockCode("AAPL", "20000");
    QVDataCenter::shareInstance().getStockWithStockCode("00005.HK", "10000");
    QVDataCenter::shareInstance().getStockWithStockCode("600519.SH", "30000");
    // A code without its market suffix still finds its security, so "00005" gives 00005.HK. An
    // unknown or empty code gives 00700.HK, so a module is never left without a security.
    for (auto [code, expected] : {std::pair{"AAPL", "AAPL"}, std::pair{"00005", "00005.HK"}, std::pair{"ZZZZ", "00700.HK"},
                                  std::pair{"", "00700.HK"}})
        EXPECT_EQ(PanelLayoutDocument::moduleSecurity(QString::fromLatin1(code)).securityCode(), expected) << code;
    EXPECT_EQ(PanelLayoutDocument::moduleSecurity("ZZZZ").dataType(), "10000");
    // The flag decides whether a mainland share may be shown on the card. Without it the known
    // security is replaced by the default one, just as an unknown code would be.
    EXPECT_EQ(PanelLayoutDocument::detailCardSecurity("600519.SH", false).securityCode(), "00700.HK");
    EXPECT_EQ(PanelLayoutDocument::detailCardSecurity("600519.SH", true).securityCode(), "600519.SH");

    // Left as constructed, the rights grant nothing, so each right has to be given explicitly
    // before a module of these markets is available.
    qv::TradeModuleRights none;
    qv::TradeModuleRights all{true, "2", "2", true, "2"};
    for (int id : {35, 36, 37, 38, 7, 8, 9, 10, 31, 32, 33, 34}) {
        EXPECT_TRUE(PanelModuleCatalogue::isTradeModuleUnavailable(id, none)) << id;
        EXPECT_FALSE(PanelModuleCatalogue::isTradeModuleUnavailable(id, all)) << id;
    }
    // The Hong Kong trade modules 3 to 6 are not subject to these rights, and an id that creates
    // nothing, such as 106, is not reported as unavailable either.
    for (int id : {0, 2, 3, 4, 5, 6, 102, 106})
        EXPECT_FALSE(PanelModuleCatalogue::isTradeModuleUnavailable(id, none)) << id;
    qv::TradeModuleRights noAQuotes = all;
    // One right at a time is taken away from the full set, so a changed result can be put down to
    // that right. Losing the futures account closes module 31 but leaves 7 open, which shows that
    // the markets are judged separately.
    noAQuotes.aShareQuotes = false;
    EXPECT_TRUE(PanelModuleCatalogue::isTradeModuleUnavailable(35, noAQuotes));
    qv::TradeModuleRights futuresClosed = all;
    futuresClosed.hkFuturesAccountStatus = "1";
    EXPECT_TRUE(PanelModuleCatalogue::isTradeModuleUnavailable(31, futuresClosed));
    EXPECT_FALSE(PanelModuleCatalogue::isTradeModuleUnavailable(7, futuresClosed));
}

TEST_F(PanelLayoutTest, TheDefaultSecurityIsNamedAsTheSecurityMasterNamesIt)
{
    // The security table is shared by the whole process, so it is kept here and put back after
    // each replacement. Otherwise later tests would run against a table with one row or none.
    const auto before = QVStockList::allStockDict();
    auto table = std::make_shared<QVStockList::StockMap>();
    auto row = std::make_shared<QVSearchStockData>();
    row->setSecurityCode(QStringLiteral("00700.HK"));
    row->setCnName(QStringLiteral("晔棹控股"));
    table->insert(QStringLiteral("00700.HK"), row);
    QVStockList::setAllStockDict(table);
    QVDataCenter::shareInstance().getStockWithStockCode("600519.SH", "30000");
    EXPECT_EQ(PanelLayoutDocument::moduleSecurity("ZZZZ").name(), QStringLiteral("晔棹控股"));
    EXPECT_EQ(PanelLayoutDocument::detailCardSecurity("600519.SH", false).name(), QStringLiteral("晔棹控股"));
    QVStockList::setAllStockDict(before);
    // Without a master row: the fixed name.
    QVStockList::setAllStockDict(std::make_shared<QVStockList::StockMap>());
    EXPECT_EQ(PanelLayoutDocument::moduleSecurity("ZZZZ").name(), QStringLiteral("腾讯控股"));
    QVStockList::setAllStockDict(before);
}
