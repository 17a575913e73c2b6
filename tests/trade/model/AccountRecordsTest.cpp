// The account records: how a holdings answer becomes records, the display code and settlement
// flag, the texts numbers become, and the two conversions to a position row.
#include "data/center/QVDataCenter.h"
#include "models/trade/accounts/QVHoldListModel.h"
#include "models/trade/accounts/QVPositionModel.h"
#include "data/security/QVStockList.h"
#include "models/trade/accounts/QVTradeModel.h"
#include "models/trade/accounts/QVTradeQuotesModel.h"

#include "proto/futures_trade.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A parse error is recorded without stopping the test: the failing text is printed and the caller
// goes on with an empty object. A text whose top level is a list also gives an empty object, so
// each text passed here has to be a dictionary.
QJsonObject json(const char* text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return doc.object();
}

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Values that must not replace a list: empty, null, not a list.
QList<std::pair<const char*, QVariant>> notAUsableList()
{
    // The invalid variant and the null one differ: the second is a valid variant that holds a null
    // pointer, which is how a JSON null can look. The text entry spells out a proper list, yet it
    // must be refused as text and not parsed. The dictionary has a real holding key, so it would
    // make a record if it were taken for a single element.
    return {
        {"invalid variant", QVariant()},
        {"null", QVariant::fromValue(nullptr)},
        {"empty list", QVariantList()},
        {"empty JSON array", QVariant(QJsonArray())},
        {"text", QVariant(s("[{\"stockCode\":\"1\"}]"))},
        {"number", QVariant(5)},
        {"dictionary", QVariantMap{{s("stockCode"), s("00005.HK")}}},
    };
}

// Values that must not replace a sub-record: anything but a dictionary.
QList<std::pair<const char*, QVariant>> notADictionary()
{
    // The list wraps a usable dictionary and the text spells one out. Neither may be unwrapped or
    // parsed, so a cash of "1" showing up in a record means one of them was.
    return {
        {"invalid variant", QVariant()},
        {"null", QVariant::fromValue(nullptr)},
        {"list", QVariantList{QVariantMap{{s("cash"), s("1")}}}},
        {"text", QVariant(s("{\"cash\":\"1\"}"))},
        {"number", QVariant(0)},
    };
}

} // namespace

TEST(AccountRecordsTest, HoldingAnswerBecomesRecordsInListOrder)
{
    // The answer mixes text and numbers for fields of the same kind on purpose, for example cash
    // as "1000.50" and buyPower as 2500. Text has to come through untouched, with its trailing
    // zero, while numbers become text.
    const QVTradeModel model = QVTradeModel::modelWithJSON(json(R"({
        "exchangeType": "K",
        "marketStatistics": {"cash": "1000.50", "buyPower": 2500, "showTodayProfit": true, "todayProfitRate": 0.0123},
        "controlAccount": {"marginAccStatus": "3", "marginRatio": "1.2", "totallnitMargin": "7", "totalInitMargin": "8"},
        "holdingDTOList": [
            {"stockCode": "00700.HK", "stockName": "A", "currentAmount": "100", "securityType": 3},
            "not an object",
            null,
            {"stockCode": "AAPL", "stockName": "B", "positionStatus": "2", "securityType": "6"}
        ],
        "quotes": [{"securityCode": "00700.HK", "lastPrice": 321.4, "settlementDateType": "Y"}]
    })"));

    EXPECT_EQ(model.exchangeType(), s("K"));
    // The sub-records and lists are optional values. The ASSERT ends the test when one is absent,
    // before the lines below dereference it.
    ASSERT_TRUE(model.assetInfoModel());
    EXPECT_EQ(model.assetInfoModel()->cash(), s("1000.50"));
    EXPECT_EQ(model.assetInfoModel()->buyPower(), s("2500"));
    EXPECT_EQ(model.assetInfoModel()->todayProfitRate(), s("0.0123"));
    EXPECT_TRUE(model.assetInfoModel()->showTodayProfit());
    ASSERT_TRUE(model.riskControlModel());
    EXPECT_EQ(model.riskControlModel()->marginAccStatus(), s("3"));
    // The two keys differ in one letter, a small L against a capital I. They are separate fields
    // with separate values, 7 and 8, and must not be merged or "corrected" into one.
    EXPECT_EQ(model.riskControlModel()->totallnitMargin(), s("7"));
    EXPECT_EQ(model.riskControlModel()->totalInitMargin(), s("8"));

    // Elements that are not objects cannot make a holding: skipped, the order of the rest kept.
    ASSERT_TRUE(model.holdList());
    // Four elements go in and two of them, a text and a null, are no objects, which leaves 2. The
    // size must hold before at(1) is read, hence ASSERT.
    ASSERT_EQ(model.holdList()->size(), 2);
    EXPECT_EQ(model.holdList()->at(0).stockCode(), s("00700.HK"));
    // The answer has no codeShowed key. The value comes from setting stockCode, which cuts
    // "00700.HK" at the point.
    EXPECT_EQ(model.holdList()->at(0).codeShowed(), s("00700"));
    EXPECT_EQ(model.holdList()->at(0).securityType(), 3);
    EXPECT_EQ(model.holdList()->at(1).stockName(), s("B"));
    // The number 3 and the text "6" both end up as integers, so securityType accepts either form.
    EXPECT_EQ(model.holdList()->at(1).securityType(), 6);
    EXPECT_EQ(model.holdList()->at(1).positionStatus(), s("2"));

    ASSERT_TRUE(model.quotesList());
    ASSERT_EQ(model.quotesList()->size(), 1);
    EXPECT_EQ(model.quotesList()->at(0).lastPrice(), s("321.4"));
    // The quote carries only settlementDateType "Y"; the flag is worked out from it when it is
    // asked for.
    EXPECT_TRUE(model.quotesList()->at(0).settlementTypeIsAM());
}

TEST(AccountRecordsTest, UnusableListsKeepThePreviousList)
{
    // These lists are built from variant maps and not from JSON, so setting by key is tested with
    // native values as well. Each has one element, enough to tell a kept list from a cleared one.
    const QVariantList oneHolding{QVariantMap{{s("stockCode"), s("00005.HK")}}};
    const QVariantList oneQuote{QVariantMap{{s("securityCode"), s("00005.HK")}}};
    for (const auto& [what, value] : notAUsableList()) {
        SCOPED_TRACE(what);
        // Fresh record: the lists stay absent, not empty.
        QVTradeModel fresh;
        fresh.setValueForKey(value, s("holdingDTOList"));
        fresh.setValueForKey(value, s("quotes"));
        EXPECT_FALSE(fresh.holdList().has_value());
        EXPECT_FALSE(fresh.quotesList().has_value());

        // Filled record: the old lists stay.
        QVTradeModel filled;
        filled.setValuesForKeysWithDictionary({{s("holdingDTOList"), oneHolding}, {s("quotes"), oneQuote}});
        ASSERT_TRUE(filled.holdList() && filled.quotesList());
        filled.setValueForKey(value, s("holdingDTOList"));
        filled.setValueForKey(value, s("quotes"));
        ASSERT_TRUE(filled.holdList() && filled.quotesList());
        ASSERT_EQ(filled.holdList()->size(), 1);
        EXPECT_EQ(filled.holdList()->at(0).stockCode(), s("00005.HK"));
        ASSERT_EQ(filled.quotesList()->size(), 1);
        EXPECT_EQ(filled.quotesList()->at(0).securityCode(), s("00005.HK"));
    }

    // The same through the JSON path, where null and [] arrive as JSON values.
    const QVTradeModel viaJson =
        QVTradeModel::modelWithJSON(json(R"({"holdingDTOList": [], "quotes": null, "marketStatistics": []})"));
    // An absent list and an empty one are different states for the reader of a record: has_value()
    // is false here, so nothing may dereference the list after such an answer. The list given for
    // marketStatistics likewise creates no sub-record.
    EXPECT_FALSE(viaJson.holdList().has_value());
    EXPECT_FALSE(viaJson.quotesList().has_value());
    EXPECT_FALSE(viaJson.assetInfoModel().has_value());

    // A new non-empty list replaces the old one; a JSON array wrapped in a variant counts as a list.
    QVTradeModel replaced;
    replaced.setValueForKey(oneHolding, s("holdingDTOList"));
    replaced.setValueForKey(QVariant(QJsonArray{QJsonObject{{s("stockCode"), s("AAPL")}},
                                                QJsonObject{{s("stockCode"), s("TSLA")}}}),
                            s("holdingDTOList"));
    // One holding was stored before two more arrived. A size of 2 with TSLA at index 1 shows
    // replacement, since appending would give 3 elements with AAPL at index 1.
    ASSERT_TRUE(replaced.holdList());
    ASSERT_EQ(replaced.holdList()->size(), 2);
    EXPECT_EQ(replaced.holdList()->at(1).stockCode(), s("TSLA"));
}

TEST(AccountRecordsTest, NonDictionarySubObjectsLeaveTheSubRecordsAsTheyWere)
{
    for (const auto& [what, value] : notADictionary()) {
        SCOPED_TRACE(what);
        QVTradeModel fresh;
        fresh.setValueForKey(value, s("marketStatistics"));
        fresh.setValueForKey(value, s("controlAccount"));
        EXPECT_FALSE(fresh.assetInfoModel().has_value());
        EXPECT_FALSE(fresh.riskControlModel().has_value());

        QVTradeModel filled;
        // The two sub-records are filled through different forms, a variant map here and a JSON
        // object wrapped in a variant below. Both count as dictionaries, and the refused values
        // that follow must leave both untouched.
        filled.setValueForKey(QVariantMap{{s("cash"), s("9")}}, s("marketStatistics"));
        filled.setValueForKey(QVariant(QJsonObject{{s("marginRatio"), s("0.5")}}), s("controlAccount"));
        filled.setValueForKey(value, s("marketStatistics"));
        filled.setValueForKey(value, s("controlAccount"));
        ASSERT_TRUE(filled.assetInfoModel() && filled.riskControlModel());
        EXPECT_EQ(filled.assetInfoModel()->cash(), s("9"));
        EXPECT_EQ(filled.riskControlModel()->marginRatio(), s("0.5"));
    }
}

TEST(AccountRecordsTest, KeysThatNameNoFieldAreDroppedAtEveryLevel)
{
    // Unknown keys are placed in the answer itself, in both sub-records and in an element of each
    // list, with numbers, lists and dictionaries among their values. None of these may fail the
    // conversion or hide the known keys beside them.
    const QVTradeModel withExtras = QVTradeModel::modelWithJSON(json(R"({
        "exchangeType": "P", "serverTime": 1700000000, "unknownList": [1, 2],
        "marketStatistics": {"cash": "5", "surprise": "x", "nested": {"a": 1}},
        "controlAccount": {"marginCall": "2", "extra": [1]},
        "holdingDTOList": [{"stockCode": "AAPL", "brandNewField": "y"}],
        "quotes": [{"securityCode": "AAPL", "extraQuoteField": 3}]
    })"));
    const QVTradeModel clean = QVTradeModel::modelWithJSON(json(R"({
        "exchangeType": "P",
        "marketStatistics": {"cash": "5"},
        "controlAccount": {"marginCall": "2"},
        "holdingDTOList": [{"stockCode": "AAPL"}],
        "quotes": [{"securityCode": "AAPL"}]
    })"));
    // The comparison covers the whole record with its sub-records and lists, so any trace of an
    // unknown key that takes part in equality would show. The two lines after it also look for
    // leftovers in the exported dictionaries.
    EXPECT_EQ(withExtras, clean);
    EXPECT_FALSE(withExtras.assetInfoModel()->dictionaryValue().contains(s("surprise")));
    EXPECT_FALSE(withExtras.holdList()->at(0).dictionaryValue().contains(s("brandNewField")));
    EXPECT_EQ(withExtras.exchangeType(), s("P"));
}

TEST(AccountRecordsTest, DisplayCodeIsThePartBeforeTheFirstPoint)
{
    // "a.b.c" tells the first point from the last: cutting at the last would give "a.b". In ".HK"
    // the point is at index 0, so nothing is left, and a code without a point is shown whole.
    const QList<std::pair<QString, QString>> cases{
        {s("00700.HK"), s("00700")}, {s("000001.SZ"), s("000001")}, {s("AAPL"), s("AAPL")},
        {s("a.b.c"), s("a")},        {s(".HK"), QString()},         {QString(""), QString()},
    };
    for (const auto& [code, shown] : cases) {
        SCOPED_TRACE(code.toStdString());
        QVHoldListModel holding;
        holding.setStockCode(code);
        EXPECT_EQ(holding.stockCode(), code);
        EXPECT_EQ(holding.codeShowed(), shown);
        EXPECT_TRUE(holding.codeShowed().isEmpty() == shown.isEmpty());

        QVPositionModel position;
        position.setStockCode(code);
        EXPECT_EQ(position.codeShowed(), shown);
        // Through key-value setting the code goes through the same setter.
        QVPositionModel byKey;
        // Setting by key must not write the stored field directly, because codeShowed would then
        // stay empty while stockCode looked right.
        byKey.setValueForKey(code, s("stockCode"));
        EXPECT_EQ(byKey.codeShowed(), shown);
    }

    // A display code set afterwards wins, also when given beside the code in one dictionary
    // (whatever order the dictionary keeps its keys in).
    QVPositionModel position;
    // The order of these two calls matters. Setting the code writes the display code, so a custom
    // one has to be set after it or it is lost.
    position.setStockCode(s("00700.HK"));
    position.setCodeShowed(s("TENCENT"));
    EXPECT_EQ(position.codeShowed(), s("TENCENT"));
    // Qt keeps the keys of a JSON object sorted, so codeShowed comes before stockCode. Applied
    // plainly in that order, the code's setter would overwrite "700" with "00700"; an explicit
    // display code must survive this.
    const QVHoldListModel holding =
        QVHoldListModel::modelWithJSON(json(R"({"codeShowed": "700", "stockCode": "00700.HK"})"));
    EXPECT_EQ(holding.codeShowed(), s("700"));
}

TEST(AccountRecordsTest, SettlementIsAMOnlyForAnExactY)
{
    const QList<std::pair<QVariant, bool>> cases{
        {s("Y"), true}, {s("y"), false}, {s("YES"), false}, {s(""), false}, {QVariant(), false},
    };
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(type.toString().toStdString());
        QVTradeQuotesModel quote;
        QVPositionModel position;
        // The invalid variant stands for a type that was never given, so nothing is set and the
        // record stays as constructed. It must read false, like the empty text.
        if (type.isValid()) {
            quote.setValueForKey(type, s("settlementDateType"));
            position.setValueForKey(type, s("settlementDateType"));
        }
        // The stored flag is never read by the getter.
        quote.setSettlementTypeIsAM(!expected);
        // The flag is stored as the opposite of the expected answer in each case, so a getter that
        // returned the stored value would fail for all five types. The row sets it by key and the
        // quote by its setter.
        position.setValueForKey(!expected, s("settlementTypeIsAM"));
        EXPECT_EQ(quote.settlementTypeIsAM(), expected);
        EXPECT_EQ(position.settlementTypeIsAM(), expected);
    }
}

TEST(AccountRecordsTest, NumbersGivenForTextFieldsAreStoredAsTheirDecimalText)
{
    const QVHoldListModel holding = QVHoldListModel::modelWithJSON(json(R"({
        "currentAmount": 1200, "lastPrice": 321.4, "incomeRatio": -0.0525, "marketValue": 123456789012,
        "costPrice": 0.1, "tickSize": 0.001, "lotSize": 100.0, "status": true, "stockName": "",
        "securityType": "12abc", "settlementTypeIsAM": true, "keepCostPrice": {"x": 1}, "mixPrice": [1]
    })"));
    EXPECT_EQ(holding.currentAmount(), s("1200"));
    EXPECT_EQ(holding.lastPrice(), s("321.4"));
    EXPECT_EQ(holding.incomeRatio(), s("-0.0525"));
    // Twelve digits exceed a 32-bit integer, and a short floating format would write them with an
    // exponent. The text must keep every digit.
    EXPECT_EQ(holding.marketValue(), s("123456789012"));
    EXPECT_EQ(holding.costPrice(), s("0.1"));
    EXPECT_EQ(holding.tickSize(), s("0.001"));
    // A whole number loses its decimals, so 100.0 becomes "100" and not "100.0". Text given as
    // "100.0" would be a different case, since text is stored as it came.
    EXPECT_EQ(holding.lotSize(), s("100"));
    EXPECT_EQ(holding.status(), s("1"));
    EXPECT_TRUE(holding.stockName().isEmpty());
    // Reading the integer stops at the first character that is no digit, so "12abc" gives 12 and
    // not 0.
    EXPECT_EQ(holding.securityType(), 12);
    // The holding was given no settlementDateType and still answers true. Its flag is a plain
    // stored field, unlike in the quote and the position row, where the getter works it out.
    EXPECT_TRUE(holding.settlementTypeIsAM());
    // A dictionary or list cannot be text: the field stays absent.
    EXPECT_TRUE(holding.keepCostPrice().isNull());
    EXPECT_TRUE(holding.mixPrice().isNull());

    // Key-value setting takes numbers the same way; a list keeps the previous text.
    QVPositionModel position;
    position.setValueForKey(2.5, s("lastPrice"));
    position.setValueForKey(qint64(42), s("currentQty"));
    // A value that cannot become text is ignored and does not clear the field: lastPrice still
    // reads "2.5" below. Only null, tried at the end, takes the text away.
    position.setValueForKey(QVariantList{1}, s("lastPrice"));
    position.setValueForKey(7.9, s("contractSize"));
    position.setValueForKey(s("-3"), s("securityType"));
    EXPECT_EQ(position.lastPrice(), s("2.5"));
    EXPECT_EQ(position.currentQty(), s("42"));
    // The fraction is cut off and not rounded: 7.9 gives 7.
    EXPECT_EQ(position.contractSize(), 7);
    EXPECT_EQ(position.securityType(), -3);
    // Null clears a text back to absent.
    position.setValueForKey(QVariant::fromValue(nullptr), s("lastPrice"));
    EXPECT_TRUE(position.lastPrice().isEmpty());
}

TEST(AccountRecordsTest, NewPositionIsRealTimeAndOtherwiseEmpty)
{
    const QVPositionModel position;
    EXPECT_EQ(position.isRealTime(), s("1"));
    const QVariantMap fields = position.dictionaryValue();
    // The loop walks the class's own table of text fields, so a field added there later is checked
    // for an empty start without a change here. isRealTime is left out because it starts as "1".
    for (const QString& name : QVPositionModel::textFields().names()) {
        if (name != s("isRealTime")) {
            EXPECT_TRUE(fields.value(name).toString().isEmpty()) << name.toStdString();
        }
    }
    // The counts pin the field tables, texts plus typed fields: 54 + 4 for the position, 49 + 2
    // for the holding, 14 + 1 for the quote and 14 texts for the risk record. Adding or removing a
    // field means changing its number here as well.
    EXPECT_EQ(QVPositionModel::textFields().count() + 4, 58); // 54 texts, 4 typed fields
    EXPECT_EQ(QVHoldListModel::textFields().count() + 2, 51);
    EXPECT_EQ(QVTradeQuotesModel::textFields().count() + 1, 15);
    EXPECT_EQ(QVRiskControlModel::textFields().count(), 14);
}

TEST(AccountRecordsTest, PositionFromHoldingCopiesSameNamedFields)
{
    const QVHoldListModel holding = QVHoldListModel::modelWithJSON(json(R"({
        "stockCode": "00700.HK", "stockName": "T", "dataType": "10000", "enableAmount": "80",
        "currentAmount": "100", "costPrice": "300.1", "keepCostPrice": "290", "securityType": 3,
        "positionStatus": "1", "quantityToClose": "0", "preClosePrice": "320", "hsgtFlag": "1",
        "settlementDateType": "Y", "expireDate": "20270101", "residualValue": "0.5",
        "lotSize": "100", "tickSize": "0.2", "todayProfit": "12", "isRealTime": "0"
    })"));
    const QVPositionModel position = QVPositionModel::positionWithHolding(holding);
    EXPECT_EQ(position.stockCode(), s("00700.HK"));
    EXPECT_EQ(position.codeShowed(), s("00700"));
    EXPECT_EQ(position.stockName(), s("T"));
    EXPECT_EQ(position.dataType(), s("10000"));
    EXPECT_EQ(position.enableAmount(), s("80"));
    EXPECT_EQ(position.currentAmount(), s("100"));
    EXPECT_EQ(position.costPrice(), s("300.1"));
    EXPECT_EQ(position.keepCostPrice(), s("290"));
    EXPECT_EQ(position.securityType(), 3);
    EXPECT_EQ(position.positionStatus(), s("1"));
    EXPECT_EQ(position.preClosePrice(), s("320"));
    EXPECT_EQ(position.hsgtFlag(), s("1"));
    EXPECT_EQ(position.expireDate(), s("20270101"));
    EXPECT_EQ(position.residualValue(), s("0.5"));
    // The holding's "0" has to replace the "1" that a new row starts with, so the default is in
    // place before the copy and not written after it.
    EXPECT_EQ(position.isRealTime(), s("0"));
    // The holding set only settlementDateType. The row answers true because that text was copied
    // and its getter reads it.
    EXPECT_TRUE(position.settlementTypeIsAM());
    // Fields the row does not have are dropped; fields the holding never had stay empty.
    EXPECT_TRUE(position.todayIncome().isEmpty());
    EXPECT_TRUE(position.marketValueRate().isEmpty());

    // A holding without isRealTime leaves the row's default.
    EXPECT_EQ(QVPositionModel::positionWithHolding(QVHoldListModel()).isRealTime(), s("1"));

    // replaceTodayProfit: the holding's text read as a boolean.
    const QList<std::pair<QVariant, bool>> flags{
        {s("1"), true},  {s("0"), false},    {s("true"), true}, {s("false"), false},
        {s("Y"), true},  {s("N"), false},    {s(""), false},    {QVariant(), false},
        {s(" 2"), true}, {s("00"), false},
    };
    // The cases outline the reading: a leading blank is skipped, so " 2" is true, as is a digit
    // other than zero; zeros alone, as in "00", are false; "Y" and "true" are true, "N", "false"
    // and empty text are not.
    for (const auto& [text, expected] : flags) {
        SCOPED_TRACE(text.toString().toStdString());
        QVHoldListModel h;
        if (text.isValid())
            h.setValueForKey(text, s("replaceTodayProfit"));
        EXPECT_EQ(QVPositionModel::positionWithHolding(h).replaceTodayProfit(), expected);
    }
}

namespace {

// The data centre and the stock list are shared by the whole process. Clearing both before each
// test removes what earlier tests stored, and clearing them afterwards keeps the stocks stored
// here out of later ones.
class FuturesPositionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVStockList::resetForTesting();
        QVDataCenter::resetForTesting();
    }
    void TearDown() override
    {
        QVDataCenter::resetForTesting();
        QVStockList::resetForTesting();
    }

    // The day quantities and prices count from 1 to 9 and the closing profits are 11 and 12, so
    // two of these fields swapped in the conversion show up as a wrong number. Tests that need
    // another message change a copy.
    static SpHoldsVo message()
    {
        SpHoldsVo m;
        m.set_stockname("HSI Futures (msg)");
        m.set_stockcode("HSI2701");
        m.set_lastdayqty("1");
        m.set_lastdayprice("2");
        m.set_depqty("3");
        m.set_daylongqty("4");
        m.set_daylongprice("5");
        m.set_dayshortqty("6");
        m.set_dayshortprice("7");
        m.set_daynetqty("8");
        m.set_daynetprice("9");
        m.set_currentqty("-2");
        m.set_costprice("20000");
        m.set_lastprice("20100");
        m.set_precloseprice("19900");
        m.set_profitloss("-100");
        m.set_ccyrate("1");
        m.set_contractvalue("50");
        m.set_profitlossbaseccy("-100");
        m.set_ccy("HKD");
        m.set_datatype("10012");
        m.set_closeprofit("11");
        m.set_closeprofithkd("12");
        return m;
    }

    // An empty name is still set, while an empty data type is left as the new stock has it. The
    // stock is filed under the same code it carries, which is the code the message is looked up
    // by.
    static void store(const QString& code, const QString& name, const QString& dataType)
    {
        auto model = std::make_shared<QVStockModel>();
        model->setSecurityCode(code);
        model->setName(name);
        if (!dataType.isEmpty())
            model->setDataType(dataType);
        QVDataCenter::shareInstance().setStock(model, code);
    }
};

} // namespace

TEST_F(FuturesPositionTest, EveryMessageFieldLandsInTheRow)
{
    // Nothing is stored at this point, so whatever the row shows comes from the message or from
    // the row's defaults.
    const QVPositionModel p = QVPositionModel::positionWithFuturesHolding(message());
    EXPECT_EQ(p.stockCode(), s("HSI2701"));
    EXPECT_EQ(p.codeShowed(), s("HSI2701"));
    EXPECT_EQ(p.lastDayQty(), s("1"));
    EXPECT_EQ(p.lastDayPrice(), s("2"));
    EXPECT_EQ(p.depQty(), s("3"));
    EXPECT_EQ(p.dayLongQty(), s("4"));
    EXPECT_EQ(p.dayLongPrice(), s("5"));
    EXPECT_EQ(p.dayShortQty(), s("6"));
    EXPECT_EQ(p.dayShortPrice(), s("7"));
    EXPECT_EQ(p.dayNetQty(), s("8"));
    EXPECT_EQ(p.dayNetPrice(), s("9"));
    EXPECT_EQ(p.currentQty(), s("-2"));
    EXPECT_EQ(p.costPrice(), s("20000"));
    EXPECT_EQ(p.lastPrice(), s("20100"));
    EXPECT_EQ(p.preClosePrice(), s("19900"));
    EXPECT_EQ(p.profitLoss(), s("-100"));
    EXPECT_EQ(p.ccyRate(), s("1"));
    EXPECT_EQ(p.contractValue(), s("50"));
    EXPECT_EQ(p.profitLossBaseCcy(), s("-100"));
    EXPECT_EQ(p.ccy(), s("HKD"));
    EXPECT_EQ(p.closeProfit(), s("11"));
    EXPECT_EQ(p.closeProfitHkd(), s("12")); // "closeProfitHKD" in the message
    EXPECT_EQ(p.isRealTime(), s("1"));
    // Unknown to the data centre and the master: the message's name and data type stay.
    EXPECT_EQ(p.stockName(), s("HSI Futures (msg)"));
    EXPECT_EQ(p.dataType(), s("10012"));
}

TEST_F(FuturesPositionTest, TheDataCentreNameAndDataTypeWinWhenTheyAreNotEmpty)
{
    struct Case {
        const char* what;
        QString name;
        QString dataType;
        QString expectedName;
        QString expectedDataType;
    };
    // Name and data type fall back separately. With an empty name and the type "10015", the row
    // takes its name from the message and its type from the data centre, so one missing value does
    // not discard the other.
    const QList<Case> cases{
        {"name and data type", s("恒指期货"), s("10015"), s("恒指期货"), s("10015")},
        {"data type only", QString(), s("10015"), s("HSI Futures (msg)"), s("10015")},
        {"name only", s("恒指期货"), QString(), s("恒指期货"), s("10012")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole loop, so the stock of the previous case has to be removed
        // here. Otherwise it could supply the value that this case leaves empty.
        QVDataCenter::resetForTesting();
        store(s("HSI2701"), c.name, c.dataType);
        const QVPositionModel p = QVPositionModel::positionWithFuturesHolding(message());
        EXPECT_EQ(p.stockName(), c.expectedName);
        EXPECT_EQ(p.dataType(), c.expectedDataType);
        // The lookup touches the name and the data type; the quantity stays the message's.
        EXPECT_EQ(p.currentQty(), s("-2"));
    }

    // A message without a code asks the data centre nothing and keeps its own values.
    SpHoldsVo noCode = message();
    // A cleared protobuf text field reads as empty, so the conversion sees an empty code and the
    // display code derived from it is empty too.
    noCode.clear_stockcode();
    const QVPositionModel p = QVPositionModel::positionWithFuturesHolding(noCode);
    EXPECT_EQ(p.stockName(), s("HSI Futures (msg)"));
    EXPECT_TRUE(p.codeShowed().isEmpty());
}

TEST(AccountRecordsTest, TradeModelTravelsInAVariant)
{
    auto model = std::make_shared<QVTradeModel>(QVTradeModel::modelWithJSON(json(R"({"exchangeType": "v,t"})")));
    // The variant holds a shared pointer and not the record, so the map shares ownership and the
    // record lives as long as either side keeps it.
    const QVariantMap userInfo{{s("object"), QVariant::fromValue(QVTradeModelPtr(model))}};
    const auto back = userInfo.value(s("object")).value<QVTradeModelPtr>();
    // value() returns a default, null pointer when the variant holds another type. Wrapping and
    // reading back must therefore name exactly the same pointer type, or this line fails.
    ASSERT_TRUE(back);
    EXPECT_EQ(back.get(), model.get());
    EXPECT_EQ(back->exchangeType(), s("v,t"));
}
