/*
 * These tests check how quote values enter a QVStockModel and what it derives from them. Values
 * arrive by setters, by the key-value calls or by the JSON mapper; the last two accept different
 * alias keys but end in the same text fields. From those fields the model works out descriptions,
 * trading flags and the names of futures main contracts, the last with help from installed
 * SecurityServices hooks. Further tests cover copies, which must not share later changes, and the
 * marks that tell whether a text field is filled, which every way of writing has to keep up to
 * date.
 */
#include "data/security/QVStockModel.h"
#include "tests/data/SecurityTestSupport.h"
#include "data/security/StockListModel.h"

#include <QJsonArray>

#include <functional>
#include <utility>

using qvtest::SecurityTest;

class QVStockModelTest : public SecurityTest {};

TEST_F(QVStockModelTest, AliasesOfBothPaths)
{
    // Key-value path: an undefined key sets the field it stands for.
    QVStockModel kv;
    const std::pair<const char*, const char*> undefined[] = {
        {"buyPrice", "bidPrice"},   {"sellPrice", "askPrice"},        {"buyVolume", "bidVol"},
        {"sellVolume", "askVol"},   {"securityStatusDescr", "statusDescr"}, {"statusDescription", "statusDescr"},
        {"dividendYield", "dividendRatio"},
    };
    // The value contains the alias itself. Two aliases lead to statusDescr, so after the second
    // one the field must read "v-statusDescription", which shows that the later write replaced the
    // earlier.
    for (const auto& [alias, field] : undefined) {
        kv.setValueForKey(QStringLiteral("v-") + QLatin1String(alias), QLatin1String(alias));
        EXPECT_EQ(kv.textForKey(QLatin1String(field)), QStringLiteral("v-") + QLatin1String(alias)) << alias;
    }
    // The key-value path also takes the field's own name here, unlike the mapper path further
    // down, which ignores it.
    kv.setValueForKey(QStringLiteral("held"), QStringLiteral("statusDescr"));
    EXPECT_EQ(kv.statusDescr(), QStringLiteral("held"));

    // Mapper path: the listed keys, first present wins.
    QVStockModel m = QVStockModel::modelWithJSON(QJsonObject{{QStringLiteral("buyPrice"), QStringLiteral("1.1")},
                                                             {QStringLiteral("bid1Vol"), QStringLiteral("300")},
                                                             {QStringLiteral("highAndLowLimit"), QStringLiteral("2.5")},
                                                             {QStringLiteral("peTTM"), QStringLiteral("12")},
                                                             {QStringLiteral("dividendRatioTTM"), QStringLiteral("3")},
                                                             {QStringLiteral("parentCode"), QStringLiteral("00700.HK")},
                                                             {QStringLiteral("securityName"), QStringLiteral("腾讯")},
                                                             {QStringLiteral("statusDescr"), QStringLiteral("x")}});
    EXPECT_EQ(m.bidPrice(), QStringLiteral("1.1"));
    EXPECT_EQ(m.bidVol(), QStringLiteral("300"));
    EXPECT_EQ(m.highAndLowLimited(), QStringLiteral("2.5"));
    EXPECT_EQ(m.peTtm(), QStringLiteral("12"));
    EXPECT_EQ(m.dividendRatioTtm(), QStringLiteral("3"));
    EXPECT_EQ(m.relatedSecurityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(m.name(), QStringLiteral("腾讯"));
    EXPECT_TRUE(m.statusDescr().isNull()); // "statusDescr" itself is not a mapper key
    // With both keys present the result is "1", the value of bidPrice. The field's own key goes
    // ahead of the alias, although the alias is written first here.
    const QVStockModel both = QVStockModel::modelWithJSON(
        QJsonObject{{QStringLiteral("buyPrice"), QStringLiteral("2")}, {QStringLiteral("bidPrice"), QStringLiteral("1")}});
    EXPECT_EQ(both.bidPrice(), QStringLiteral("1"));
    const QVStockModel described = QVStockModel::modelWithJSON(
        QJsonObject{{QStringLiteral("statusDescription"), QStringLiteral("d")}});
    EXPECT_EQ(described.statusDescr(), QStringLiteral("d"));
}

TEST_F(QVStockModelTest, UnknownStockNameNeverOverwritesAKnownName)
{
    QVStockModel m = QVStockModel::modelWithJSON(QJsonObject{{QStringLiteral("securityCode"), QStringLiteral("00700.HK")},
                                                             {QStringLiteral("dataType"), QStringLiteral("10000")},
                                                             {QStringLiteral("name"), QStringLiteral("腾讯控股")}});
    // The second mapping updates the same model. Its name is the text for an unknown stock, which
    // is dropped, while the price beside it is still taken: the rule skips one field, not the
    // whole object.
    m.modelSetWithJSON(QJsonObject{{QStringLiteral("name"), QStringLiteral("未知股票")},
                                   {QStringLiteral("lastPrice"), QStringLiteral("370.2")}});
    EXPECT_EQ(m.name(), QStringLiteral("腾讯控股"));
    EXPECT_EQ(m.lastPrice(), QStringLiteral("370.2"));
    EXPECT_EQ(m.marketType(), 0);
}

TEST_F(QVStockModelTest, ValuesStayTextNullsBecomeEmptyAndUnknownKeysAreDropped)
{
    QVStockModel m;
    m.setValueForKey(12.5, QStringLiteral("lastPrice"));
    EXPECT_EQ(m.lastPrice(), QStringLiteral("12.5"));
    // This number is beyond the 32-bit range, so it must be turned into text from its 64-bit
    // value.
    m.setValueForKey(1234567890123LL, QStringLiteral("volume"));
    EXPECT_EQ(m.volume(), QStringLiteral("1234567890123"));
    // A null value empties the field but leaves the text set, so isNull is false and isEmpty true.
    // An unknown key, by contrast, reads back as a null text.
    m.setValueForKey(QVariant(), QStringLiteral("lastPrice"));
    EXPECT_FALSE(m.lastPrice().isNull());
    EXPECT_TRUE(m.lastPrice().isEmpty());
    m.setValueForKey(QStringLiteral("x"), QStringLiteral("noSuchField"));
    EXPECT_TRUE(m.textForKey(QStringLiteral("noSuchField")).isNull());

    // Doubles must come out as plain decimals: 9876543210.0 without an exponent or a trailing
    // fraction, and 0.1 without rounding digits.
    const QVStockModel mapped = QVStockModel::modelWithJSON(
        QJsonObject{{QStringLiteral("turnOver"), 9876543210.0}, {QStringLiteral("pe"), 0.1}});
    EXPECT_EQ(mapped.turnOver(), QStringLiteral("9876543210"));
    EXPECT_EQ(mapped.pe(), QStringLiteral("0.1"));

    // The code goes before the data type whatever the dictionary order.
    QVStockModel index;
    // In key order the data type would come first. The model has to take the code ahead of it to
    // arrive at stock type 1.
    index.setValuesForKeysWithDictionary({{QStringLiteral("dataType"), QStringLiteral("20001")},
                                          {QStringLiteral("securityCode"), QStringLiteral("SPX")}});
    EXPECT_EQ(index.stockType(), 1);
}

TEST_F(QVStockModelTest, StatusRulesAndFlags)
{
    // The model is kept through the whole sequence, so each step also shows what the one before
    // left behind. The status decides both the description and canTrade: 1 and 4 block trading, 0
    // and 9 allow it.
    QVStockModel m;
    m.setStatus(QStringLiteral("1"));
    EXPECT_EQ(m.statusDescr(), QStringLiteral("停牌"));
    EXPECT_FALSE(m.canTrade());
    m.setStatus(QStringLiteral("0"));
    EXPECT_EQ(m.statusDescr(), QStringLiteral("停牌")); // no description for 0: kept
    EXPECT_TRUE(m.canTrade());
    m.setStatus(QStringLiteral("9"));
    EXPECT_TRUE(m.canTrade());
    m.setValueForKey(QStringLiteral("0"), QStringLiteral("status"));
    // The flag follows the status, so writing false under its own key changes nothing while the
    // status is 0.
    m.setValueForKey(false, QStringLiteral("canTrade"));
    EXPECT_TRUE(m.canTrade());
    // A status that isn't a number doesn't block trading.
    m.setStatus(QStringLiteral("abc"));
    EXPECT_TRUE(m.canTrade());
    m.setStatus(QStringLiteral("4"));
    EXPECT_FALSE(m.canTrade());

    // The trade status code is held apart from the status above and has its own description and
    // its own trading flag: 14 counts as trading, 5 does not.
    m.setTradeStatusCode(QStringLiteral("14"));
    EXPECT_EQ(m.tradeStatusDescr(), QStringLiteral("盘后固定价格交易"));
    EXPECT_TRUE(m.isStockTradingState());
    m.setTradeStatusCode(QStringLiteral("5"));
    EXPECT_FALSE(m.isStockTradingState());

    // A flag accepts the integer 1, the text "1" and the text "YES". A null value turns it off
    // again, where for a text field it would leave an empty text.
    m.setValueForKey(1, QStringLiteral("isDelayTime"));
    m.setValueForKey(QStringLiteral("1"), QStringLiteral("isFront20"));
    m.setValueForKey(QStringLiteral("YES"), QStringLiteral("isSTStock"));
    EXPECT_TRUE(m.isDelayTime());
    EXPECT_TRUE(m.isFront20());
    EXPECT_TRUE(m.isSTStock());
    m.setValueForKey(QVariant(), QStringLiteral("isDelayTime"));
    EXPECT_FALSE(m.isDelayTime());
    m.setCorporateActionFlag(QStringLiteral("1"));
    EXPECT_TRUE(m.isOld());
}

TEST_F(QVStockModelTest, ConstituentsReplaceOnlyWithANonEmptyList)
{
    QVStockModel board;
    // Each map in the list becomes a model of its own and goes through the same aliases, so
    // buyPrice of the first entry is read back as bidPrice.
    board.setValueForKey(QVariantList{QVariantMap{{QStringLiteral("securityCode"), QStringLiteral("00700.HK")},
                                                  {QStringLiteral("buyPrice"), QStringLiteral("1")}},
                                      QVariantMap{{QStringLiteral("securityCode"), QStringLiteral("09988.HK")}}},
                         QStringLiteral("consList"));
    ASSERT_EQ(board.consList().size(), 2);
    EXPECT_EQ(board.consList()[0]->bidPrice(), QStringLiteral("1"));
    // An empty list, a plain text and a null are all ignored, so an answer without constituents
    // can't wipe the two already held.
    board.setValueForKey(QVariantList{}, QStringLiteral("consList"));
    board.setValueForKey(QStringLiteral("text"), QStringLiteral("consList"));
    board.setValueForKey(QVariant(), QStringLiteral("consList"));
    EXPECT_EQ(board.consList().size(), 2);

    // The second list key fills a separate list. The unknown-stock text is dropped here too,
    // although this new model has no earlier name to protect, so the name stays empty.
    board.setValueForKey(QVariantList{QVariantMap{{QStringLiteral("securityCode"), QStringLiteral("AAPL")},
                                                  {QStringLiteral("name"), QStringLiteral("未知股票")}}},
                         QStringLiteral("consListArray"));
    ASSERT_EQ(board.consListArray().size(), 1);
    EXPECT_EQ(board.consListArray()[0]->securityCode(), QStringLiteral("AAPL"));
    EXPECT_TRUE(board.consListArray()[0]->name().isEmpty());
}

TEST_F(QVStockModelTest, CopyKeepsEveryField)
{
    QVStockModel m;
    m.setValuesForKeysWithDictionary({{QStringLiteral("securityCode"), QStringLiteral("00700.HK")},
                                      {QStringLiteral("dataType"), QStringLiteral("10000")},
                                      {QStringLiteral("name"), QStringLiteral("腾讯控股")},
                                      {QStringLiteral("lastPrice"), QStringLiteral("368.2")},
                                      {QStringLiteral("bidPrice"), QStringLiteral("368.0")},
                                      {QStringLiteral("statusDescr"), QStringLiteral("自定义")},
                                      {QStringLiteral("isSTStock"), true},
                                      {QStringLiteral("flagInOut"), 1}});
    // Set by hand after the code and data type, so a copy that worked the stock type out again
    // from those two, instead of carrying it over, would not give 55.
    m.setStockType(55);
    m.setValueForKey(QVariantList{QVariantMap{{QStringLiteral("securityCode"), QStringLiteral("00001.HK")}}},
                     QStringLiteral("consList"));
    const QVStockModel copy = QVStockModel::modelWithModel(m);
    EXPECT_EQ(copy.securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(copy.name(), QStringLiteral("腾讯控股"));
    EXPECT_EQ(copy.lastPrice(), QStringLiteral("368.2"));
    EXPECT_EQ(copy.bidPrice(), QStringLiteral("368.0"));
    EXPECT_EQ(copy.statusDescr(), QStringLiteral("自定义"));
    EXPECT_TRUE(copy.isSTStock());
    EXPECT_EQ(copy.flagInOut(), 1);
    EXPECT_EQ(copy.stockType(), 55);
    ASSERT_EQ(copy.consList().size(), 1);
    // The constituents are copied as well: the pointers differ, so a change to a row of the copy
    // doesn't reach the original.
    EXPECT_NE(copy.consList()[0].get(), m.consList()[0].get());
    EXPECT_EQ(copy.description(), QStringLiteral("腾讯控股 - 00700.HK"));
}

// A copy owns its texts: writing the copy or the original afterwards leaves the other as it was,
// whether the text was set, unset or emptied; a text never written reads unset.
TEST_F(QVStockModelTest, CopiedSnapshotsOwnTheirTexts)
{
    using F = QVStockModel::TextField;
    QVStockModel m;
    EXPECT_TRUE(m.lastPrice().isNull());
    // Read through a const view because the writable overload marks the field as written, even
    // when the caller only reads.
    EXPECT_TRUE(std::as_const(m).textField(F::volume).isNull());
    m.setLastPrice(QStringLiteral("1.5"));
    m.textField(F::volume) = QStringLiteral("700");
    m.setAskPrice(QString());
    QVStockModel copy(m);
    // The target already holds a turnover that the source lacks. Assignment has to replace the
    // whole state, so that text must be null afterwards and not left at "9".
    QVStockModel assigned;
    assigned.setTurnOver(QStringLiteral("9"));
    assigned = m;
    for (QVStockModel* c : {&copy, &assigned}) {
        EXPECT_EQ(c->lastPrice(), QStringLiteral("1.5"));
        EXPECT_EQ(c->volume(), QStringLiteral("700"));
        EXPECT_TRUE(c->turnOver().isNull());
        EXPECT_TRUE(c->askPrice().isNull());
    }
    // Now each side is changed: the copy by setter, by appending in place ("700" becomes "7001")
    // and by filling an unset field, the original by clearing one. The assigned model isn't
    // touched and must keep "1.5".
    copy.setLastPrice(QStringLiteral("2"));
    copy.textField(F::volume) += QStringLiteral("1");
    copy.setBidPrice(QStringLiteral("3"));
    m.clearTextField(F::lastPrice);
    EXPECT_EQ(m.volume(), QStringLiteral("700"));
    EXPECT_TRUE(m.bidPrice().isNull());
    EXPECT_EQ(m.lastPrice(), QStringLiteral(""));
    EXPECT_EQ(copy.lastPrice(), QStringLiteral("2"));
    EXPECT_EQ(copy.volume(), QStringLiteral("7001"));
    EXPECT_EQ(assigned.lastPrice(), QStringLiteral("1.5"));
    EXPECT_TRUE(assigned.bidPrice().isNull());
    // The copy isn't read again after the move; its bid price has to arrive in the new object.
    QVStockModel moved(std::move(copy));
    EXPECT_EQ(moved.bidPrice(), QStringLiteral("3"));
}

TEST_F(QVStockModelTest, FuturesMainContractName)
{
    qv::SecurityServices s;
    s.localizedType = [] { return 0; };
    // The hook answers for the plain stock as well as for the future. The stock's unchanged name
    // at the end is therefore due to its data type, not to a missing month.
    s.futuresMainContractMonth = [](const QString& code) {
        return code == QLatin1String("HSImain") || code == QLatin1String("00700.HK") ? QStringLiteral("2601")
                                                                                     : QString();
    };
    qv::SecurityServices::install(s);

    // The name carries two old months and one bracket that isn't all digits. Both "(2512)" and
    // "(2511)" are removed, "(25x1)" stays, and the month from the hook is added at the end as
    // "(2601)".
    QVStockModel futures(QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("HSImain"),
                                                                 QStringLiteral("恒指期货(2512)(2511)主连(25x1)"),
                                                                 QStringLiteral("10009")));
    EXPECT_EQ(futures.futuresMainContractName(), QStringLiteral("恒指期货主连(25x1)(2601)"));
    EXPECT_EQ(futures.name(), QStringLiteral("恒指期货主连(25x1)(2601)"));
    // A date given directly replaces the month in the name, and it holds although the hook still
    // answers 2601. A null date is ignored and leaves 2602 in place.
    futures.setFuturesMainContractNameWithDate(QStringLiteral("2602"));
    EXPECT_EQ(futures.name(), QStringLiteral("恒指期货主连(25x1)(2602)"));
    futures.setFuturesMainContractNameWithDate(QString());
    EXPECT_EQ(futures.name(), QStringLiteral("恒指期货主连(25x1)(2602)"));

    const auto stock = QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                                               QStringLiteral("10000"));
    EXPECT_TRUE(stock.futuresMainContractName().isEmpty());
    EXPECT_EQ(stock.name(), QStringLiteral("腾讯控股"));
}

// A new main-contract table (the contract rolled over) renames the models that named the old one.
TEST_F(QVStockModelTest, FuturesMainContractNameFollowsANewTable)
{
    // The hook captures the shared pointer by value, so it sees the new month without being
    // installed again, and the string stays alive as long as the hook does.
    auto month = std::make_shared<QString>(QStringLiteral("2601"));
    qv::SecurityServices s;
    s.localizedType = [] { return 0; };
    s.futuresMainContractMonth = [month](const QString&) { return *month; };
    qv::SecurityServices::install(s);

    QVStockModel futures(QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("HSImain"),
                                                                 QStringLiteral("恒指期货主连"), QStringLiteral("10009")));
    EXPECT_EQ(futures.name(), QStringLiteral("恒指期货主连(2601)"));
    *month = QStringLiteral("2602");
    // The name was already read once with 2601, so it must not be fixed at the first read. The new
    // month takes the place of the old one and isn't appended after it.
    EXPECT_EQ(futures.name(), QStringLiteral("恒指期货主连(2602)"));
    EXPECT_EQ(futures.futuresMainContractName(), QStringLiteral("恒指期货主连(2602)"));
}

TEST_F(QVStockModelTest, StockListRow)
{
    // A new row has no model, so callers must test the pointer before using it. The real-time
    // setting is kept as text, the optional one as a bool.
    StockListModel row;
    EXPECT_FALSE(row.stockModel());
    row.setStockModel(std::make_shared<QVStockModel>());
    row.setIsOptional(true);
    row.setIsRealTime(QStringLiteral("1"));
    EXPECT_TRUE(row.stockModel());
    EXPECT_TRUE(row.isOptional());
    EXPECT_EQ(row.isRealTime(), QStringLiteral("1"));
}

// A field emptied by clearTextField is answered from its mark until it is written again: every way
// a text reaches the model must mark it, or a reader that trusts the marks would miss the text.
TEST_F(QVStockModelTest, EveryWriteOfATextMarksItsField)
{
    using F = QVStockModel::TextField;
    // One way of writing a text: a label for failure messages, the field it should fill, the write
    // itself, and the UTF-8 text expected afterwards.
    struct Writer {
        const char* how;
        F field;
        std::function<void(QVStockModel&)> write;
        const char* expected;
    };
    // The writable-field case appends to a cleared field, so "7" is right only if the old text is
    // really gone; "old7" would mean it came back. The copy case fills another model and assigns
    // it, so the mark has to travel with the text.
    const Writer writers[] = {
        {"setter", F::lastPrice, [](QVStockModel& m) { m.setLastPrice(QStringLiteral("1.5")); }, "1.5"},
        {"writable field", F::volume, [](QVStockModel& m) { m.textField(F::volume) += QStringLiteral("7"); }, "7"},
        {"key-value", F::highPrice, [](QVStockModel& m) { m.setValueForKey(2.25, QStringLiteral("highPrice")); },
         "2.25"},
        {"key-value alias", F::bidPrice,
         [](QVStockModel& m) { m.setValueForKey(QStringLiteral("3"), QStringLiteral("buyPrice")); }, "3"},
        {"dictionary", F::turnOver,
         [](QVStockModel& m) { m.setValuesForKeysWithDictionary({{QStringLiteral("turnOver"), QStringLiteral("9")}}); },
         "9"},
        {"mapper alias", F::peTtm,
         [](QVStockModel& m) { m.modelSetWithJSON(QJsonObject{{QStringLiteral("peTTM"), QStringLiteral("12.3")}}); },
         "12.3"},
        {"status description", F::statusDescr, [](QVStockModel& m) { m.setStatus(QStringLiteral("1")); }, "停牌"},
        {"copy", F::openPrice,
         [](QVStockModel& m) {
             QVStockModel filled;
             filled.setOpenPrice(QStringLiteral("4"));
             m = filled;
         },
         "4"},
    };
    for (const Writer& w : writers) {
        QVStockModel m;
        // The field is filled and then cleared, which leaves it set but empty and without its
        // mark. A write that failed to mark the field would go on reading as empty here.
        m.textField(w.field) = QStringLiteral("old");
        m.clearTextField(w.field);
        EXPECT_FALSE(m.hasText(w.field)) << w.how;
        // (Read through the constant view: the writable one marks the field.)
        EXPECT_EQ(std::as_const(m).textField(w.field), QStringLiteral("")) << w.how;
        EXPECT_FALSE(std::as_const(m).textField(w.field).isNull()) << w.how; // a filled text reads empty
        w.write(m);
        // The mark and the text are checked separately, since a text stored without its mark would
        // be missed by code that asks hasText first.
        EXPECT_TRUE(m.hasText(w.field)) << w.how;
        EXPECT_EQ(std::as_const(m).textField(w.field), QString::fromUtf8(w.expected)) << w.how;
        // Cleared again, it reads empty however it was filled.
        m.clearTextField(w.field);
        EXPECT_TRUE(std::as_const(m).textField(w.field).isEmpty()) << w.how;
    }

    // A null text stays null when cleared; an empty write marks nothing that reads filled.
    QVStockModel m;
    m.clearTextField(F::askPrice);
    EXPECT_TRUE(m.askPrice().isNull());
    // Writing an empty text leaves hasText false, so it tells whether there is text to read, not
    // whether the field was ever written.
    m.setAskPrice(QStringLiteral(""));
    EXPECT_FALSE(m.hasText(F::askPrice));
}
