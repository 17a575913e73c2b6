// The one-time conversion of the layout older versions kept in the preferences "dealTabCards"
// and "tradeControlVC" into the panel layout document, and the layout across logins.
#include "tests/quote/model/PanelLayoutTestSupport.h"

#include "models/panels/QVPanelModel.h"
#include "models/panels/QVPanelPreConverter.h"

using paneltest::PanelLayoutTest;
using qv::PanelLayoutDocument;

namespace {

// The older column name goes in under "identif" and is translated by the converter; the width
// passes through unchanged.
QVariantMap oldPanelColumn(const char* name, double width)
{
    return {{"identif", QString::fromLatin1(name)}, {"width", width}};
}

// An older module description: class, frame, {"code"}, (unused), style, trade type [, columns].
QVariantList oldPanelModule(const char* className, const QVariantList& frame, const char* code, int style, int tradeType,
                       const QVariant& columns = {})
{
    // Position alone gives these elements their meaning, so their order must not change. The
    // explicit QVariant around the frame keeps its four numbers together as one element.
    QVariantList m{QString::fromLatin1(className), QVariant(frame), QVariantMap{{"code", QString::fromLatin1(code)}},
                   QString(), style, tradeType};
    // columns is a QVariant, so << adds a single seventh element even when it holds a list.
    // Without it the description stays at six elements, which stands for a module with no column
    // data.
    if (columns.isValid())
        m << columns;
    return m;
}

// An invalid controls value leaves "tradeControlVC" unset, which lets a test offer card names
// without module descriptions.
void setOldPanelLayout(const QStringList& names, int selected, const QVariant& controls)
{
    QVPreferenceManager::setPreferenceValue(QVariantMap{{"tabNameArray", names}, {"selectIndex", selected}},
                                            "dealTabCards");
    if (controls.isValid())
        QVPreferenceManager::setPreferenceValue(controls, "tradeControlVC");
}

// Both values must be gone: a conversion that removed just one would leave half of the old layout
// behind.
bool oldPanelLayoutGone()
{
    const QString account = QVPreferenceManager::findCurrentAccountKey();
    return !QVPreferenceManager::getPreferenceValueByAccount(account, "dealTabCards").isValid()
        && !QVPreferenceManager::getPreferenceValueByAccount(account, "tradeControlVC").isValid();
}

} // namespace

TEST_F(PanelLayoutTest, OldCardsBecomeCardsOnceAndThePreferencesGo)
{
    // Three columns whose older names all have a counterpart: code becomes stockCode, name becomes
    // stockName and shiZhi becomes marketValue, with the widths in the same order.
    const QVariantList positions{oldPanelColumn("code", 90), oldPanelColumn("name", 110), oldPanelColumn("shiZhi", 100)};
    // One entry per card name, matched by position. The middle entry has no modules and a
    // selectIndex of -1, so it checks that an empty card is kept and that -1 is not turned into 0.
    const QVariantList controls{
        QVariantMap{{"selectIndex", 1},
                    {"control", QVariantList{oldPanelModule("QVQuoteVC", {10, 20, 540, 395}, "00700.HK", 2, 0),
                                             oldPanelModule("QVAccountsListView", {5, 6, 480, 268}, "", 0, 0, positions)}}},
        QVariantMap{{"selectIndex", -1}, {"control", QVariantList()}},
        QVariantMap{{"selectIndex", 0},
                    {"control", QVariantList{oldPanelModule("QVBuyAndSellTradeVC", {1, 2, 180, 300}, "AAPL", 1, 2),
                                             oldPanelModule("QVSpTradeVC", {1, 2, 180, 310}, "HSIZ4.HK", 0, 3)}}},
    };
    setOldPanelLayout({"one", "two", "three"}, 2, controls);

    const std::optional<QJsonObject> root = QVPanelPreConverter::converterOldPreDataToNewData();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->value("selectIndex"), QJsonValue(2));
    const QJsonArray cards = root->value("dataArray").toArray();
    ASSERT_EQ(cards.size(), 3);
    const char* names[] = {"one", "two", "three"};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject c = cards.at(i).toObject();
        EXPECT_EQ(c.value("Pannel").toString(), names[i]);
        EXPECT_EQ(c.value("customPanelType"), QJsonValue("0"));
        EXPECT_EQ(c.value("transferShow"), QJsonValue("0"));
        EXPECT_EQ(c.value("stockCode"), QJsonValue(""));
    }
    EXPECT_EQ(cards.at(0)["selectIndex"], QJsonValue(1));
    EXPECT_EQ(cards.at(1)["selectIndex"], QJsonValue(-1));
    // The returned document and the stored one must be the same, since this login uses the first
    // and later ones the second.
    EXPECT_EQ(stored(), *root);
    EXPECT_TRUE(oldPanelLayoutGone());

    const QJsonObject quote = cards.at(0)["Module"][0].toObject();
    // Seven keys hold moduleId, code, selectStyle and the frame's x, y, width and height, and ten
    // hold column names and widths: 17 in all. The count catches an additional key that the single
    // checks would miss.
    EXPECT_EQ(quote.size(), 17);
    EXPECT_EQ(quote.value("moduleId"), QJsonValue("2"));
    EXPECT_EQ(quote.value("code"), QJsonValue("00700.HK"));
    EXPECT_EQ(quote.value("selectStyle"), QJsonValue(2));
    EXPECT_EQ(QRectF(quote["x"].toDouble(), quote["y"].toDouble(), quote["width"].toDouble(), quote["height"].toDouble()),
              QRectF(10, 20, 540, 395));
    // A module without columns still carries the ten column keys as empty strings, so a reader
    // finds a string and not a missing value.
    for (const char* key : {"extraInfo", "extraInfo1", "extraInfo2", "extraInfo3", "extraInfo4", "cloumWidth",
                            "cloumWidth1", "cloumWidth2", "cloumWidth3", "cloumWidth4"})
        EXPECT_EQ(quote.value(QLatin1String(key)), QJsonValue("")) << key;
    const QJsonObject list = cards.at(0)["Module"][1].toObject();
    EXPECT_EQ(list.value("moduleId"), QJsonValue("5"));
    EXPECT_EQ(list.value("extraInfo").toString(), "stockCode,stockName,marketValue");
    EXPECT_EQ(list.value("cloumWidth").toString(), "90,110,100");
    EXPECT_EQ(cards.at(2)["Module"][0]["moduleId"], QJsonValue("7"));
    EXPECT_EQ(cards.at(2)["Module"][1]["moduleId"], QJsonValue("31"));

    // The next load reads the stored document.
    EXPECT_EQ(QVPanelPreConverter::converterOldPreDataToNewData(), root);
}

TEST_F(PanelLayoutTest, OrderListColumnsKeepTheirLengthsWithUnknownOrMissingNames)
{
    // "nosuch" has no counterpart. Its name becomes an empty entry while its width stays, giving
    // "stockCode,,entrustTime" beside "60,70,80", so the second width still belongs to the second
    // column.
    const QVariantList today{oldPanelColumn("code", 60), oldPanelColumn("nosuch", 70), oldPanelColumn("buyTime", 80)};
    const QVariantList deals{oldPanelColumn("chengJiaoNum", 70), oldPanelColumn("chengJiaoTime", 134)};
    const QVariantList condition{oldPanelColumn("triggerCondi", 201), oldPanelColumn("name", 116)};
    // buyTime turns into date here but into entrustTime in today's list, so the translation
    // depends on the list a column stands in, not on its name alone.
    const QVariantList historyOrders{oldPanelColumn("count", 70), oldPanelColumn("buyTime", 140)};
    // The unknown name comes last, which leaves a trailing comma in "fare0,fare3,": splitting at
    // the commas still gives three names for the three widths.
    const QVariantList historyDeals{oldPanelColumn("Commission", 80), oldPanelColumn("TransactionLevy", 80), oldPanelColumn("??", 80)};
    // The nesting decides the target keys: today goes to extraInfo, deals to extraInfo2, condition
    // to extraInfo4, historyOrders to extraInfo1 and historyDeals to extraInfo3. The width keys
    // checked below carry the same suffix as their names.
    const QVariantList columns{QVariantList{today, deals}, condition, QVariantList{historyOrders, historyDeals}};
    // The three order lists differ in trade type and in how much column data they have. The
    // closing string is no list at all and must be skipped without costing the modules before it.
    const QVariantList controls{QVariantMap{
        {"selectIndex", 0},
        {"control",
         QVariantList{oldPanelModule("QVOrderListVC", {0, 0, 480, 300}, "", 0, 1, columns),
                      oldPanelModule("QVOrderListVC", {0, 0, 480, 300}, "", 0, 0),
                      oldPanelModule("QVOrderListVC", {0, 0, 480, 300}, "", 0, 3, QVariantList{QVariant(QVariantList{QVariant(today)})}),
                      QVariant(QStringLiteral("not a module"))}}}};
    setOldPanelLayout({"orders"}, 0, controls);
    const QJsonArray m = QVPanelPreConverter::converterOldPreDataToNewData()->value("dataArray")[0]["Module"].toArray();
    ASSERT_EQ(m.size(), 3);
    const QJsonObject full = m.at(0).toObject();
    // One class gives three module numbers by trade type: 1 gives "38", 0 gives "6" and 3 gives
    // "34".
    EXPECT_EQ(full.value("moduleId"), QJsonValue("38"));
    EXPECT_EQ(full.value("extraInfo").toString(), "stockCode,,entrustTime");
    EXPECT_EQ(full.value("cloumWidth").toString(), "60,70,80");
    EXPECT_EQ(full.value("extraInfo2").toString(), "businessAmount,date");
    EXPECT_EQ(full.value("extraInfo4").toString(), "toggle,stockName");
    EXPECT_EQ(full.value("cloumWidth4").toString(), "201,116");
    EXPECT_EQ(full.value("extraInfo1").toString(), "entrustAmount,date");
    EXPECT_EQ(full.value("extraInfo3").toString(), "fare0,fare3,");
    EXPECT_EQ(full.value("cloumWidth3").toString(), "80,80,80");
    // Without its seventh element every column key stays empty; a partial one fills what it has.
    const QJsonObject bare = m.at(1).toObject();
    EXPECT_EQ(bare.value("moduleId"), QJsonValue("6"));
    EXPECT_EQ(bare.value("extraInfo"), QJsonValue(""));
    EXPECT_EQ(bare.size(), 17);
    // Its column data holds one group with one list. That fills extraInfo, while the second list
    // of the group and the condition list are absent and must leave their keys empty.
    const QJsonObject partial = m.at(2).toObject();
    EXPECT_EQ(partial.value("moduleId"), QJsonValue("34"));
    EXPECT_EQ(partial.value("extraInfo").toString(), "stockCode,,entrustTime");
    EXPECT_EQ(partial.value("extraInfo2"), QJsonValue(""));
    EXPECT_EQ(partial.value("extraInfo4"), QJsonValue(""));
    // Two names that the layout above does not contain, checked directly on the translation
    // functions.
    EXPECT_EQ(QVPanelPreConverter::historyColunmNameScreen("PayMoney"), "farex");
    EXPECT_EQ(QVPanelPreConverter::holdPositionColumnNameScreen("heyuezhi"), "costPrice");
}

TEST_F(PanelLayoutTest, ConverterWithoutOldValues)
{
    // Nothing old, nothing stored: an empty layout and nothing written.
    EXPECT_EQ(QVPanelPreConverter::converterOldPreDataToNewData(), QJsonObject());
    // Loading must not create a record for a member who has arranged nothing.
    EXPECT_FALSE(storedText());
    // A stored record that does not parse: no layout, the record left alone.
    storeRaw("{broken");
    // No value, unlike the empty object above, says that a record exists but could not be read, so
    // a caller can tell the two cases apart.
    EXPECT_FALSE(QVPanelPreConverter::converterOldPreDataToNewData());
    EXPECT_EQ(*storedText(), "{broken");

    // "tradeControlVC" at its default "": no cards, yet the document is stored (replacing the
    // old record) and both preferences go.
    setOldPanelLayout({"a", "b"}, 1, QVariant());
    // The broken record is still stored at this point. With older values present the converter
    // builds from them and overwrites it, instead of returning no value as before.
    const std::optional<QJsonObject> root = QVPanelPreConverter::converterOldPreDataToNewData();
    EXPECT_EQ(root, (QJsonObject{{"selectIndex", 1}, {"dataArray", QJsonArray()}}));
    EXPECT_EQ(stored(), *root);
    EXPECT_TRUE(oldPanelLayoutGone());

    // Fewer control entries than names: only the names with one become cards.
    setOldPanelLayout({"a", "b", "c"}, 0, QVariantList{QVariantMap{{"selectIndex", 0}, {"control", QVariantList()}}});
    // Names and entries are paired by index, so "a" takes the single entry and "b" and "c" yield
    // nothing. The document stored just before does not stop this new conversion.
    EXPECT_EQ(QVPanelPreConverter::converterOldPreDataToNewData()->value("dataArray").toArray().size(), 1);
}

// A user database that cannot take the converted document keeps the older values, so the next
// login converts again and nothing of the layout is lost.
TEST_F(PanelLayoutTest, OldValuesStayWhenTheDocumentCannotBeStored)
{
    setOldPanelLayout({"a"}, 0, QVariantList{QVariantMap{{"selectIndex", 0}, {"control", QVariantList()}}});
    // A closed database makes the write fail, while the older values stay readable because the
    // account provider is still installed.
    logout();
    const std::optional<QJsonObject> root = QVPanelPreConverter::converterOldPreDataToNewData();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->value("dataArray").toArray().size(), 1) << "used for this login";
    // Removal has to depend on a successful write; clearing the preferences regardless would lose
    // the layout here.
    EXPECT_FALSE(oldPanelLayoutGone());
    login(QStringLiteral("80000001"));
    // The second conversion starts from the same older values, so it must give the same document,
    // this time stored.
    EXPECT_EQ(QVPanelPreConverter::converterOldPreDataToNewData(), root);
    EXPECT_TRUE(oldPanelLayoutGone());
}

// What one member arranged reads back identically after a logout and a new login; another member
// in between sees none of it.
TEST_F(PanelLayoutTest, LayoutSurvivesLogoutAndLoginOfTheSameMember)
{
    const QVPanelModel hk = [] {
        QVPanelModel m;
        m.setCustomPanelType(1002);
        m.setPanelName(QStringLiteral("港股交易"));
        return m;
    }();
    ASSERT_TRUE(PanelLayoutDocument::addCard({QStringLiteral("港股交易")}, 0, &hk));
    ASSERT_TRUE(PanelLayoutDocument::saveModuleFrame(0, 3, QRectF(300, 320, 560, 400), {{"level", 1}, {"broker", 1}}));
    // With no older preferences present the converter returns the stored document, so it serves as
    // the load step of a login. The emptiness check keeps the later comparison from passing on two
    // empty layouts.
    const std::optional<QJsonObject> written = QVPanelPreConverter::converterOldPreDataToNewData();
    ASSERT_TRUE(written && !written->isEmpty());
    // The raw bytes are kept as well, since a rewrite with other formatting would still compare
    // equal as JSON.
    const QByteArray text = *storedText();

    logout();
    login(QStringLiteral("80000002"));
    // Both members use the same folder, so the empty result shows that the member number keeps
    // their layouts apart.
    EXPECT_EQ(QVPanelPreConverter::converterOldPreDataToNewData(), QJsonObject());
    logout();
    login(QStringLiteral("80000001"));
    EXPECT_EQ(QVPanelPreConverter::converterOldPreDataToNewData(), written);
    EXPECT_EQ(*storedText(), text);
}
