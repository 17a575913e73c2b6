// The trade codes and their texts, the side and exchange codes, the price-source menus and the
// identity of an order row's security.
#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

TEST(DealCommonCodes, StatusTexts)
{
    // The chosen language stays in force for the lookups that follow, and the expected texts below
    // are the simplified wording. ASSERT stops the test here if the switch fails, since every row
    // with a text could then mismatch for the wrong reason.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese));
    // The whole code has to match, with its case: "A" has a text while "a" has none, and "00" is
    // not read as "0". Different codes may share a text, as "0" and "B" do, so a text cannot be
    // turned back into its code. Unknown and empty codes give an empty string, not an error.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "未报"},   {"1", "待报"},     {"2", "已报"},     {"3", "已报待撤"}, {"4", "部成待撤"},
        {"5", "部分撤销"}, {"6", "已撤销"}, {"7", "部分成交"}, {"8", "已成交"},   {"9", "废单"},
        {"A", "已报待改"}, {"B", "未报"},   {"C", "正报"},     {"D", "撤废"},     {"E", "部成待改"},
        {"F", "拒绝"},   {"G", "已撤"},     {"H", "待审核"},   {"J", "审核失败"}, {"W", "待确认"},
        {"X", "预成交"}, {"I", ""},         {"", ""},          {"a", ""},         {"00", ""},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(QVDealCommon::getCurrentTitWithOrdertype(QString::fromLatin1(code), 3), QString::fromUtf8(text))
            << code;
}

TEST(DealCommonCodes, StatusFIsLookedUpUnderTheEnglishWordAndReadsInEveryLanguage)
{
    // The key is an English word: the simplified interface needs its own wording too.
    const std::pair<int, const char*> cases[] = {
        {QVLocalizer::SimplifiedChinese, "拒绝"},
        {QVLocalizer::TraditionalChinese, "拒絕"},
        {QVLocalizer::English, "Rejected"},
    };
    for (const auto& [language, text] : cases) {
        // The language is switched before each lookup because the text is resolved at the time of
        // the call; the same code "F" gives three different results in this loop.
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        EXPECT_EQ(QVDealCommon::getCurrentTitWithOrdertype(QStringLiteral("F")), QString::fromUtf8(text)) << language;
    }
    // The language outlives this test. OrderTypeTexts and PriceSourceMenus compare against
    // simplified wording without choosing a language themselves, so leaving English selected would
    // break them in the same process.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST(DealCommonCodes, ValidityTexts)
{
    struct Case {
        const char* type;
        const char* desc;
        const char* expected;
    };
    // The keys carry a marker digit; the simplified wording is read from its table.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese));
    // Type "4" hands back the description it was given, so its row carries a date text that comes
    // out unchanged. The other rows pass "x" to show that the description is ignored there: type
    // "5" and the empty type return nothing rather than falling back to "x".
    const Case cases[] = {
        {"0", "x", "当日有效"},   {"1", "x", "成交并取消"}, {"2", "x", "全额或取消"},
        {"3", "x", "到期日有效"}, {"4", "至2025-01-01", "至2025-01-01"}, {"5", "x", ""},
        {"", "x", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVDealCommon::getFeatureValidTypeDescWithModel(QString::fromLatin1(c.type), QString::fromUtf8(c.desc)),
                  QString::fromUtf8(c.expected))
            << c.type;
}

TEST(DealCommonCodes, OrderTypeTexts)
{
    // By number: 4 reads as the text form does, and a number without a type reads nothing.
    const std::pair<int, const char*> numbers[] = {
        {0, "竞价限价单"}, {1, "竞价单"}, {2, "增强限价单"}, {3, "限价单"}, {4, "特别限价单"},
        {5, "市价单"},     {6, "暗盘限价单"}, {7, "碎股限价单"}, {8, ""}, {-1, ""}, {-5, ""},
    };
    // The numeric form has no entry for -1, whereas the text form tested below reads "-1" as a
    // conditional order for stock trade types. The two lookups are therefore not interchangeable
    // for negative values.
    for (const auto& [n, text] : numbers)
        EXPECT_EQ(QVDealCommon::getEntrustTypeDescribe(n), QString::fromUtf8(text)) << n;

    struct Case {
        const char* code;
        const char* stock;   // trade types 0, 1, 2
        const char* futures; // trade type 3
    };
    // The same code can mean different things per trade type: "2" is an enhanced limit order for
    // stocks but a market order for futures, and "0" is an auction limit order against a plain
    // limit order. Futures know just "0", "1" and "2"; every other code here reads empty for them.
    const Case cases[] = {
        {"-1", "条件单", ""}, {"0", "竞价限价单", "限价单"}, {"1", "竞价单", "竞价单"}, {"2", "增强限价单", "市价单"},
        {"3", "限价单", ""},  {"4", "特别限价单", ""},       {"5", "市价单", ""},       {"6", "暗盘限价单", ""},
        {"7", "碎股限价单", ""}, {"8", "", ""},              {"", "", ""},
    };
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        for (int tradeType : {0, 1, 2})
            EXPECT_EQ(QVDealCommon::getCurrentEntrustTypeWithNum(code, tradeType), QString::fromUtf8(c.stock)) << c.code;
        EXPECT_EQ(QVDealCommon::getCurrentEntrustTypeWithNum(code, 3), QString::fromUtf8(c.futures)) << c.code;
    }
}

TEST(DealCommonCodes, SideCodesFollowTheMarginAccounts)
{
    // This is a reference to the shared current user, so the statuses set below are what the side
    // lookup sees, and they stay set after the test ends. The lookup takes no user argument, which
    // is why they must be set before the first call.
    UserModel& user = UserModel::currentUser();
    user.setHkMarginStatus(QStringLiteral("1"));
    user.setUsMarginStatus(QStringLiteral("0"));
    user.setAgtMarginStatus(QStringLiteral("1"));
    struct Case {
        bool buy;
        int tradeType;
        int shortType;
        const char* side;
    };
    // Sides "1" and "2" are the plain buy and sell, "3" and "4" their short-trading forms. The
    // short type works unevenly: selling gives "4" for types 1 and 2, but buying gives "3" for
    // type 1 alone, so a buy with type 2 stays "1".
    const Case cases[] = {
        {false, 0, 2, "4"}, {false, 0, 1, "4"}, {false, 0, 0, "2"}, {true, 0, 1, "3"}, {true, 0, 2, "1"},
        {true, 0, 0, "1"},
        {false, 2, 1, "2"}, {true, 2, 1, "1"},   // US margin status "0": no short selling
        {false, 1, 1, "2"}, {true, 1, 1, "1"},   // A shares never
        {false, 3, 1, "2"}, {false, 7, 1, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVDealCommon::dealMarketTypeShortTradeDire(c.buy, c.tradeType, c.shortType), QLatin1String(c.side))
            << c.buy << " " << c.tradeType << " " << c.shortType;
    // With the status turned on, the call (false, 2, 1) that gave "2" in the table now gives "4".
    // The status is thus read on each call and not remembered from an earlier one.
    user.setUsMarginStatus(QStringLiteral("1"));
    EXPECT_EQ(QVDealCommon::dealMarketTypeShortTradeDire(false, 2, 1), u"4");
    EXPECT_TRUE(QVDealCommon::currentDealMarketSupShortWithTradeType(2));
    EXPECT_FALSE(QVDealCommon::currentDealMarketSupShortWithTradeType(1));
}

TEST(DealCommonCodes, ExchangeLetters)
{
    // Trade type 1 yields two letters joined by a comma, because it does not tell which of the two
    // mainland exchanges is meant. Unknown numbers such as 9 and -1 fall back to "K" instead of an
    // empty string.
    const std::pair<int, const char*> markets[] = {{0, "K"}, {1, "v,t"}, {2, "P"}, {3, "F"}, {9, "K"}, {-1, "K"}};
    for (const auto& [tradeType, letters] : markets)
        EXPECT_EQ(QVDealCommon::getTradeExchangeType(tradeType), QLatin1String(letters)) << tradeType;

    struct Case {
        const char* code;
        const char* dataType;
        qint64 stockType; // -1: as the data type gives it
        const char* letter;
    };
    // Both mainland rows have the same data type, 30000, so the code suffix has to decide between
    // them: .SZ gives "v" and .SH gives "t". An item thus resolves to one letter where the trade
    // type alone gives both.
    const Case cases[] = {
        {"AAPL", "20000", -1, "P"},      {"000001.SZ", "30000", -1, "v"}, {"600000.SH", "30000", -1, "t"},
        {"00700.HK", "10000", -1, "K"},
    };
    for (const Case& c : cases) {
        const QVStockItem item =
            QVStockItem::itemWithCode(QLatin1String(c.code), QStringLiteral("n"), QLatin1String(c.dataType));
        EXPECT_EQ(QVDealCommon::exchangeType(item), QLatin1String(c.letter)) << c.code;
    }
    // A futures security is "F" whatever its market.
    for (qint64 market : {0, 1, 2}) {
        QVStockItem futures = QVStockItem::itemWithCode(QStringLiteral("HSImain"), QStringLiteral("n"), QStringLiteral("10010"));
        // Checked before the market is changed, so that a failure after setMarketType can be put
        // down to the market and not to how the item was built.
        ASSERT_EQ(QVDealCommon::exchangeType(futures), u"F");
        futures.setMarketType(market);
        EXPECT_EQ(QVDealCommon::exchangeType(futures), u"F") << market;
    }
}

TEST(DealCommonCodes, PriceSourceMenus)
{
    // Each row: identifier, then condition price type per menu (HK, A, US, HK futures, other
    // futures); 0 means not in the menu.
    struct Case {
        const char* id;
        int types[5];
    };
    // An identifier is a position in a menu, so its meaning shifts with the menu: "0" is type 30
    // for HK, 35 for A shares and 3 for US. Inserting an entry moves every identifier after it.
    // The menus hold 9, 6, 5, 8 and 5 entries, and the US and other-futures ones are identical.
    // "01" matches nothing because identifiers are compared as text, not as numbers.
    const Case cases[] = {
        {"0", {30, 35, 3, 30, 3}}, {"1", {35, 3, 1, 35, 1}}, {"2", {3, 1, 8, 3, 8}},  {"3", {1, 2, 2, 1, 2}},
        {"4", {8, 4, 4, 2, 4}},    {"5", {2, 45, 0, 4, 0}},  {"6", {4, 0, 0, 45, 0}}, {"7", {45, 0, 0, 40, 0}},
        {"8", {40, 0, 0, 0, 0}},   {"9", {0, 0, 0, 0, 0}},   {"", {0, 0, 0, 0, 0}},   {"01", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const QString id = QString::fromLatin1(c.id);
        EXPECT_EQ(QVDealCommon::accordingIdentifMatchPriceType(id, 0, false), c.types[0]) << c.id;
        EXPECT_EQ(QVDealCommon::accordingIdentifMatchPriceType(id, 1, false), c.types[1]) << c.id;
        EXPECT_EQ(QVDealCommon::accordingIdentifMatchPriceType(id, 2, false), c.types[2]) << c.id;
        // The last argument picks between the two futures menus under trade type 3: identifier "0"
        // is type 30 with true and type 3 with false on the next line.
        EXPECT_EQ(QVDealCommon::accordingIdentifMatchPriceType(id, 3, true), c.types[3]) << c.id;
        EXPECT_EQ(QVDealCommon::accordingIdentifMatchPriceType(id, 3, false), c.types[4]) << c.id;
        // The lock texts are the texts of those types.
        for (int tradeType : {0, 1, 2})
            EXPECT_EQ(QVDealCommon::currentLockType(id, tradeType),
                      QVDealCommon::accordingCondPriTypeMatchDesc(c.types[tradeType]));
        // No flag is passed for futures lock texts; the item itself has to lead to the HK futures
        // menu, so the expected value is taken from the fourth column.
        const QVStockItem hkFutures =
            QVStockItem::itemWithCode(QStringLiteral("HSImain"), QStringLiteral("n"), QStringLiteral("10010"));
        EXPECT_EQ(QVDealCommon::getFuturePriceLockInfo(hkFutures, id),
                  QVDealCommon::accordingCondPriTypeMatchDesc(c.types[3]));
    }
    // The loop above merely compares two functions with each other, so this table pins the actual
    // wording. Type 1 is a valid menu entry but has no text, just like 0; an empty text therefore
    // does not prove that an identifier is missing from its menu.
    const std::pair<int, const char*> texts[] = {{2, "最新价"}, {3, "买一价"}, {4, "卖一价"}, {8, "市价单"}, {30, "买十价"},
                                                 {35, "买五价"}, {40, "卖十价"}, {45, "卖五价"}, {1, ""},     {0, ""}};
    for (const auto& [type, text] : texts)
        EXPECT_EQ(QVDealCommon::accordingCondPriTypeMatchDesc(type), QString::fromUtf8(text)) << type;
}

TEST(DealCommonCodes, StoredPriceTypesMapBackToTheirMenuEntries)
{
    struct Case {
        int type;
        const char* level;
        const char* ids[5]; // HK, A, US, HK futures, other futures
    };
    // Stored types are numbered differently from the condition price types of the menus: stored
    // type 2 leads to HK identifier "2", whose condition type is 3. Types 5 and 6 need their
    // level, and level "1" lands on the same entry as types 2 and 3. A source absent from a menu
    // can come back as "0", as type 8 does for A shares, while an unknown type or level gives an
    // empty string.
    const Case cases[] = {
        {1, "0", {"5", "3", "3", "4", "3"}},  {2, "0", {"2", "1", "0", "2", "0"}},  {5, "1", {"2", "1", "0", "2", "0"}},
        {3, "0", {"6", "4", "4", "5", "4"}},  {6, "1", {"6", "4", "4", "5", "4"}},  {4, "0", {"3", "2", "1", "3", "1"}},
        {5, "10", {"0", "0", "0", "0", "0"}}, {5, "5", {"1", "0", "0", "1", "1"}},  {6, "10", {"8", "0", "0", "7", "0"}},
        {6, "5", {"7", "5", "0", "6", "7"}},  {8, "0", {"4", "0", "2", "0", "2"}},  {5, "3", {"", "", "", "", ""}},
        {7, "1", {"", "", "", "", ""}},       {9, "1", {"", "", "", "", ""}},       {0, "1", {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        const QString level = QString::fromLatin1(c.level);
        EXPECT_EQ(QVDealCommon::newPriceTypeMatchIdentifWithType(c.type, level, 0, false), QLatin1String(c.ids[0]));
        EXPECT_EQ(QVDealCommon::newPriceTypeMatchIdentifWithType(c.type, level, 1, false), QLatin1String(c.ids[1]));
        EXPECT_EQ(QVDealCommon::newPriceTypeMatchIdentifWithType(c.type, level, 2, false), QLatin1String(c.ids[2]));
        EXPECT_EQ(QVDealCommon::newPriceTypeMatchIdentifWithType(c.type, level, 3, true), QLatin1String(c.ids[3]));
        EXPECT_EQ(QVDealCommon::newPriceTypeMatchIdentifWithType(c.type, level, 3, false), QLatin1String(c.ids[4]));
        // Trade type 6 is expected to use the HK menu, hence the first column again.
        EXPECT_EQ(QVDealCommon::newPriceTypeMatchIdentifWithType(c.type, level, 6, false), QLatin1String(c.ids[0]));
    }
}

TEST(DealCommonCodes, GridPriceSourcesRoundTrip)
{
    // The result is a pair of price type and level, both as text: HK "0" becomes type 5 at level
    // 10, and a market order becomes type 8 with level 0.
    EXPECT_EQ(QVDealCommon::gridCondAccordingIdentifMatchPriceType(QStringLiteral("0"), 0), (QStringList{"5", "10"}));
    EXPECT_EQ(QVDealCommon::gridCondAccordingIdentifMatchPriceType(QStringLiteral("3"), 0), (QStringList{"8", "0"}));
    EXPECT_EQ(QVDealCommon::gridCondAccordingIdentifMatchPriceType(QStringLiteral("1"), 2), (QStringList{"8", "0"}));
    // Identifiers outside the menu end differently by trade type: US "5" still returns a pair,
    // {"0", "0"}, while HK "8" and a null identifier return an empty list. Checking for emptiness
    // alone does not catch the US case.
    EXPECT_EQ(QVDealCommon::gridCondAccordingIdentifMatchPriceType(QStringLiteral("5"), 2), (QStringList{"0", "0"}));
    EXPECT_EQ(QVDealCommon::gridCondAccordingIdentifMatchPriceType(QStringLiteral("4"), 1), (QStringList{"6", "5"}));
    EXPECT_TRUE(QVDealCommon::gridCondAccordingIdentifMatchPriceType(QStringLiteral("8"), 0).isEmpty());
    EXPECT_TRUE(QVDealCommon::gridCondAccordingIdentifMatchPriceType(QString(), 0).isEmpty());

    // Every entry that names a source maps back to its own identifier.
    const std::pair<int, int> menus[] = {{0, 8}, {2, 4}, {1, 5}};
    for (const auto& [tradeType, count] : menus) {
        for (int i = 0; i < count; ++i) {
            const QString id = QString::number(i);
            const QStringList pair = QVDealCommon::gridCondAccordingIdentifMatchPriceType(id, tradeType);
            // This has to stop the test, because the next statement indexes both elements and an
            // empty list would be read out of range.
            ASSERT_EQ(pair.size(), 2);
            // For HK "0" the pair {"5", "10"} goes back in as (5, "10", 0) and must give "0"
            // again. A changed menu therefore has to be changed in both directions.
            EXPECT_EQ(QVDealCommon::gridPriceTypeMatchIdentifWithType(pair[0].toInt(), pair[1], tradeType), id)
                << "trade type " << tradeType << " id " << i;
        }
    }
    EXPECT_EQ(QVDealCommon::gridPriceTypeMatchIdentifWithType(7, QStringLiteral("1"), 0), QString());
    EXPECT_EQ(QVDealCommon::gridPriceTypeMatchIdentifWithType(5, QStringLiteral("3"), 0), QString());
}

TEST(DealCommonCodes, OrderRowIdentity)
{
    // The data centre knows Tencent only with its suffix.
    auto tencent = std::make_shared<QVStockModel>();
    tencent->initWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    // The stock is stored in the shared data centre under the suffixed code, and must be there
    // before the rows below are resolved. The bare "00700" can then be found just by completing
    // the code.
    QVDataCenter::shareInstance().setStock(tencent, QStringLiteral("00700.HK"));

    struct Case {
        const char* code;
        const char* name;
        qint64 securityType;
        const char* dataType;
        int tradeType;
        const char* expectedCode;
        const char* expectedName;
        const char* expectedType;
    };
    // Each field is settled separately. In the second row the security bits give 10005 although
    // the centre holds 10000, yet code and name still come from the centre. In the third row the
    // given short name is kept over the centre's longer one. An unresolved row keeps its code and
    // leaves name and type empty instead of guessing from the trade type.
    const Case cases[] = {
        {"00700", "", 0, "", 0, "00700.HK", "腾讯控股", "10000"},          // completed through the data centre
        {"00700", "", 2, "", 0, "00700.HK", "腾讯控股", "10005"},          // bits decide before the centre
        {"00700.HK", "腾讯", 0, "10000", 0, "00700.HK", "腾讯", "10000"},  // all known: nothing looked up
        {"AAPL", "苹果", 512, "", 2, "AAPL", "苹果", "20002"},
        {"AAPL 250117C", "期权", 8192, "", 2, "AAPL 250117C", "期权", "20003"},
        {"HSI2506", "恒指", 0, "", 3, "HSI2506", "恒指", "10010"},          // futures fallback
        {"XYZ", "", 0, "", 2, "XYZ", "", ""},                               // unknown stays open
    };
    for (const Case& c : cases) {
        const QVStockItem item = QVDealCommon::getDealStockDataType(QString::fromUtf8(c.code), QString::fromUtf8(c.name),
                                                                    c.securityType, QString::fromUtf8(c.dataType), c.tradeType);
        EXPECT_EQ(item.securityCode(), QString::fromUtf8(c.expectedCode)) << c.code;
        EXPECT_EQ(item.name(), QString::fromUtf8(c.expectedName)) << c.code;
        EXPECT_EQ(item.dataType(), QString::fromUtf8(c.expectedType)) << c.code;
    }
}

TEST(DealCommonCodes, CompactJsonKeepsBlanksInsideValues)
{
    // Empty input gives an empty string, not "{}", and a string that already holds JSON is not
    // passed through either.
    EXPECT_EQ(QVDealCommon::toFormatJson(QVariantMap{}), QString());
    EXPECT_EQ(QVDealCommon::toFormatJson(QVariant()), QString());
    EXPECT_EQ(QVDealCommon::toFormatJson(QStringLiteral("{\"a\":1}")), QString());
    const QVariantMap ext{{QStringLiteral("note"), QStringLiteral("a b")},
                          {QStringLiteral("n"), 2},
                          {QStringLiteral("inner"), QVariantMap{{QStringLiteral("k"), QStringLiteral("x : y")}}}};
    const QString json = QVDealCommon::toFormatJson(ext);
    EXPECT_FALSE(json.contains(u'\n'));
    // Keys come out sorted because QVariantMap orders them, whatever order they were added in. The
    // value "x : y" has blanks around a colon, so stripping blanks from the finished text would
    // damage it.
    EXPECT_EQ(json, QStringLiteral(R"({"inner":{"k":"x : y"},"n":2,"note":"a b"})"));
    EXPECT_EQ(QJsonDocument::fromJson(json.toUtf8()).object().toVariantMap(), ext);
}

TEST(DealCommonCodes, PositionsOfAPart)
{
    EXPECT_EQ(QVDealCommon::calculateSubStringCount(QStringLiteral(".5."), QStringLiteral(".")), (QList<qsizetype>{0, 2}));
    // Matches do not overlap: after a hit at 0 the search goes on at 2, so position 1 is not
    // reported.
    EXPECT_EQ(QVDealCommon::calculateSubStringCount(QStringLiteral("aaaa"), QStringLiteral("aa")), (QList<qsizetype>{0, 2}));
    EXPECT_TRUE(QVDealCommon::calculateSubStringCount(QStringLiteral("12"), QStringLiteral(".")).isEmpty());
    // QString finds an empty part at every position, and a search that advances by the part's
    // length would never move on, so an empty part has to give an empty list.
    EXPECT_TRUE(QVDealCommon::calculateSubStringCount(QStringLiteral("12"), QString()).isEmpty());
}

TEST(DealCommonCodes, DeviceDictionary)
{
    const QVariantMap device = QVDealCommon::getDeviceInfo().value(QStringLiteral("device")).toMap();
    // QVariantMap returns its keys in ascending order, so the expected list must be alphabetical.
    // The comparison is exact: an added key fails it as much as a missing one, and a missing
    // "device" entry shows up as an empty list.
    EXPECT_EQ(device.keys(), (QStringList{"deviceName", "deviceNo", "deviceType"}));
    EXPECT_FALSE(device.value(QStringLiteral("deviceNo")).toString().isEmpty());
}

} // namespace
