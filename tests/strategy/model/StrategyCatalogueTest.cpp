// The stock-picker catalogue per market, the technical cycles, the board lists, and the warrant
// screener's catalogue with its saved short keys.
#include "core/config/QVClientConfig.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/strategy/model/StrategySupport.h"

#include <gtest/gtest.h>

using namespace strategytest;

namespace {
// Keeps list order and duplicates, so comparing two results checks content and order together. It
// reads the top level alone; subEntries have to be passed in separately.
QStringList idsOf(const QVStrategyCatalogue& list)
{
    QStringList ids;
    for (const auto& e : list)
        ids << e.conditionId;
    return ids;
}
} // namespace

TEST(StrategyCatalogue, MarketsShowTheirFundamentalsAndTheSameMarketData)
{
    // One row per market. Market 1 has 25 fundamentals and a null leftOut; markets 0 and 2 have 24
    // and name the id they must lack.
    struct Case {
        uint market;
        int fundamentals;
        const char* leftOut;
        const char* priceDigits;
        const char* betaIndex;
    } cases[] = {{0, 24, "exchangeCode", "3", "恒生指数"}, {1, 25, nullptr, "2", "上证指数"}, {2, 24, "comShsVal", "4", "标普500"}};
    // Market 0 supplies the reference list. The loop compares whole string lists against it, so
    // the other markets must return the same 23 ids in the same order, not merely the same number.
    const QStringList marketKeys = idsOf(QVStrategyShareInfo::getSotckPickerMarketConditonsWithMarketType(0));
    EXPECT_EQ(marketKeys.size(), 23);
    for (const Case& c : cases) {
        const QStringList base = idsOf(QVStrategyShareInfo::getSotckPickerBaseConditonsWithMarketType(c.market));
        EXPECT_EQ(base.size(), c.fundamentals) << c.market;
        // Without this guard the null leftOut of market 1 would become a null QString, and the
        // check would look for an empty id instead of being skipped.
        if (c.leftOut)
            EXPECT_FALSE(base.contains(QString::fromLatin1(c.leftOut))) << c.market;
        EXPECT_EQ(idsOf(QVStrategyShareInfo::getSotckPickerMarketConditonsWithMarketType(c.market)), marketKeys);
        EXPECT_EQ(rowOf(c.market, QStringLiteral("lastPrice")).decimalDigits, QLatin1String(c.priceDigits));
        EXPECT_TRUE(rowOf(c.market, QStringLiteral("beta")).tipText.contains(QString::fromUtf8(c.betaIndex)));
        // A doubled percent sign is the printf-style escape for one, so the finished tip must not
        // contain the pair.
        EXPECT_FALSE(rowOf(c.market, QStringLiteral("beta")).tipText.contains(u"%%"));
    }
    // This is a different method from the one in the loop: it gives 25 entries for market 0 where
    // getSotckPickerBaseConditonsWithMarketType gives 24. The two are not interchangeable.
    EXPECT_EQ(QVStrategyShareInfo::stockPickerBaseConditionsWithMarketType(0).size(), 25);
    // A market outside 0 to 2 gets empty lists here, not another market's conditions.
    EXPECT_TRUE(QVStrategyShareInfo::getSotckPickerBaseConditonsWithMarketType(3).isEmpty());
    EXPECT_TRUE(QVStrategyShareInfo::getSotckPickerMarketConditonsWithMarketType(3).isEmpty());
    // Names as the lists show them, units and minus flags of the ranges.
    EXPECT_EQ(rowOf(0, QStringLiteral("dividendRatioTTM")).name, QString::fromUtf8("股息率ᵀᵀᴹ %"));
    EXPECT_EQ(rowOf(0, QStringLiteral("avgTurnoverRate")).name, QString::fromUtf8("3日平均换手%"));
    EXPECT_EQ(rowOf(0, QStringLiteral("mainFundFlowIn")).name, QString::fromUtf8("主力净流入(万)"));
    // Units are held as the decimal text of the multiplier. Saved plans move a bound's decimal
    // point by the zeros in this text, so it must remain a one followed by zeros.
    EXPECT_EQ(rowOf(0, QStringLiteral("totalMarketCap")).unit, u"100000000");
    EXPECT_EQ(rowOf(0, QStringLiteral("volume")).unit, u"10000");
    EXPECT_TRUE(rowOf(0, QStringLiteral("pbNew")).canInputMinus);
    EXPECT_FALSE(rowOf(0, QStringLiteral("PE")).canInputMinus);
    EXPECT_EQ(rowOf(0, QStringLiteral("upnday")).decimalDigits, u"0");
    // Every choice list opens with the neutral item.
    for (const char* key : {"selectRange", "indexCode", "industryCode", "listingDate", "newHighestPrice"})
        EXPECT_TRUE(rowOf(0, QString::fromLatin1(key)).items.value(0).itemID().isEmpty()) << key;
}

TEST(StrategyCatalogue, FiveCyclesOfSixTechnicalConditions)
{
    const QVStrategyCatalogue cycles = QVStrategyShareInfo::getTechniqueInfoArr();
    // The order is that of display, not of the numbers: 8 and 9 come before 2, 3 and 4. These ids
    // are also what the cyctype of a request and the type of a saved technical tab hold.
    EXPECT_EQ(idsOf(cycles), (QStringList{"8", "9", "2", "3", "4"}));
    QStringList names;
    for (const auto& c : cycles) {
        names << c.name;
        EXPECT_EQ(idsOf(c.subEntries), (QStringList{"ma", "ema", "rsi", "macd", "boll", "kdj"}));
    }
    // The names line up by position with the ids above, for example 2 with 日K and 3 with 周K.
    EXPECT_EQ(names, (QStringList{"30分", "60分", "日K", "周K", "月K"}));
    const QVStrategyCatalogueEntry ma = rowOf(0, QStringLiteral("ma"));
    EXPECT_EQ(itemOf(ma, QStringLiteral("ma5u")).title(), QString::fromUtf8("价格在MA(5)以上"));
    EXPECT_EQ(itemOf(rowOf(0, QStringLiteral("ema")), QStringLiteral("ema5uema20")).title(), QString::fromUtf8("EMA(5)上穿EMA(20)"));
    EXPECT_EQ(itemOf(rowOf(0, QStringLiteral("rsi")), QStringLiteral("rsi12_u80")).title(), QString::fromUtf8(">80(超买)"));
    const QVStrategyCatalogueEntry boll = rowOf(0, QStringLiteral("boll"));
    // Boll needs two choices: an item such as 20, then one of that item's sub-items. They live in
    // selectArr and selectSecondArr, which is why the sub-menus are checked as well.
    EXPECT_EQ(boll.conditionType, 1u);
    EXPECT_EQ(boll.items.size(), 5);
    EXPECT_EQ(itemOf(boll, QStringLiteral("60")).subMenuItems().size(), 4);
}

TEST(StrategyCatalogue, BoardsComeFromTheBoardDictionary)
{
    // The board lists are read from shared state, so the boards must be installed before the first
    // lookup. The reset at the end keeps them out of tests that run later in the same process.
    installBoards();
    const auto hk = QVStrategyShareInfo::getIndustryOrConceptArrayWithMarketType(0, true);
    // The four rows are the neutral item and three boards. ASSERT is used because first() and
    // at(1) below must not run on a shorter list.
    ASSERT_EQ(hk.size(), 4);
    EXPECT_EQ(hk.first().title(), QString::fromUtf8("全部"));
    EXPECT_TRUE(hk.first().itemID().isEmpty());
    EXPECT_EQ(hk.at(1).itemID(), u"BK1001");
    EXPECT_EQ(hk.at(1).title(), QString::fromUtf8("资讯科技业"));
    // The last argument picks which of the two lists is returned; with false it is the neutral
    // item and two boards.
    EXPECT_EQ(QVStrategyShareInfo::getIndustryOrConceptArrayWithMarketType(0, false).size(), 3);
    // Nothing configured, or a market without lists: only the neutral item.
    EXPECT_EQ(QVStrategyShareInfo::getIndustryOrConceptArrayWithMarketType(2, true).size(), 1);
    EXPECT_EQ(QVStrategyShareInfo::getIndustryOrConceptArrayWithMarketType(7, true).size(), 1);
    qv::SecurityServices::resetForTesting();
}

TEST(StrategyCatalogue, WarrantFiltersAndTheirSavedKeys)
{
    // The object is filled through a mutable pointer and handed out as const, since the setters
    // cannot be called through a pointer to const. The arguments are the code, then the short,
    // traditional and English names; an empty one exercises the fallback.
    auto issuer = [](const char* code, const char* shortName, const char* tw, const char* en) {
        auto vo = std::make_shared<HqWarrantIssuerVO>();
        vo->set_code(code);
        vo->set_shortname(shortName);
        vo->set_shortnametd(tw);
        vo->set_enname(en);
        return std::shared_ptr<const HqWarrantIssuerVO>(vo);
    };
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // Each issuer lacks one translation: CL has no English name and QW no traditional one.
    config.setWarrantPublisherArr({issuer("CL", "澄岚", "澄嵐", ""), issuer("QW", "栖梧", "", "QW Sec")});
    // A missing translation falls back to the short name. Under type 1 QW shows 栖梧 because its
    // traditional name is empty, and under type 2 CL shows 澄岚 because its English name is empty.
    struct Lang {
        qint64 type;
        const char* first;
        const char* second;
    } langs[] = {{0, "澄岚", "栖梧"}, {1, "澄嵐", "栖梧"}, {2, "澄岚", "QW Sec"}};
    for (const Lang& l : langs) {
        config.setLocalizedType(l.type);
        const auto rows = QVStrategyShareInfo::getWarrantBaseInfo();
        ASSERT_EQ(rows.size(), 4);
        // Item 0 is not an issuer, so the issuers start at index 1, in the order they were
        // configured.
        EXPECT_EQ(rows[1].items.value(1).title(), QString::fromUtf8(l.first)) << l.type;
        EXPECT_EQ(rows[1].items.value(2).title(), QString::fromUtf8(l.second)) << l.type;
    }
    // The configuration is one shared object, so the language is put back to 0 after the loop;
    // otherwise type 2 would still apply to the titles below and to later tests.
    config.setLocalizedType(0);
    const auto rows = QVStrategyShareInfo::getWarrantBaseInfo();
    // The default is an item's position written as text. Here it selects item 1, 正常, rather than
    // the first item.
    EXPECT_EQ(rows[0].defaultItemIdx, u"1");
    EXPECT_EQ(rows[0].items.value(1).title(), QString::fromUtf8("正常"));
    EXPECT_TRUE(rows[1].isMulti);
    QStringList dueIds;
    for (const auto& i : rows[2].items)
        dueIds << i.itemID();
    // The ids skip 1, so an item's position cannot stand in for its id: position 1 has id 2.
    EXPECT_EQ(dueIds, (QStringList{"0", "2", "3", "4", "5", "6", "7"}));
    EXPECT_TRUE(rows[3].items.first().itemID().isEmpty());
    // Clearing the shared issuer list undoes the setup and also shows that one item remains when
    // no issuers are configured.
    config.setWarrantPublisherArr({});
    EXPECT_EQ(QVStrategyShareInfo::getWarrantBaseInfo()[1].items.size(), 1);

    // Saved codes: status and listing date.
    const std::pair<const char*, const char*> status[] = {{"", "0"}, {"0", "1"}, {"1", "2"}, {"5", "3"}, {"6", "4"}, {"9", ""}};
    // The codes need a lookup, not arithmetic: 0 becomes 1 and 1 becomes 2, but 5 becomes 3 and 6
    // becomes 4. The unknown id 9 gives empty text rather than a default code.
    for (const auto& [id, code] : status)
        EXPECT_EQ(QVStrategyShareInfo::warrantPlanStatusCode(QString::fromLatin1(id)), QLatin1String(code)) << id;
    // The expected code is the leading integer plus one, with empty text counted as 0: empty gives
    // 1, 3 gives 4, and 2x gives 3.
    EXPECT_EQ(QVStrategyShareInfo::warrantPlanListingCode(QString()), u"1");
    EXPECT_EQ(QVStrategyShareInfo::warrantPlanListingCode(QStringLiteral("3")), u"4");
    EXPECT_EQ(QVStrategyShareInfo::warrantPlanListingCode(QStringLiteral("2x")), u"3"); // its leading number

    const QVStrategyConditionModels ranges = QVStrategyShareInfo::getWarrantConditonInfo();
    // The checks below address the ranges by position, so inserting or moving one changes what
    // they test. ASSERT stops the test before an index past the end is read.
    ASSERT_EQ(ranges.size(), 17);
    EXPECT_EQ(ranges[4]->name(), QString::fromUtf8("价外/内%"));
    EXPECT_EQ(ranges[16]->name(), QString::fromUtf8("溢价%"));
    EXPECT_EQ(ranges[8]->conditionId(), u"impliedVolatili");
    EXPECT_EQ(ranges[2]->unitString(), u"10000");
    EXPECT_TRUE(ranges[6]->canInputMinus());
    // A saved plan names a range by its short key, so a changed mapping would no longer match the
    // plans stored earlier.
    EXPECT_EQ(QVStrategyShareInfo::warrantPlanKeyForConditionId(QStringLiteral("impliedVolatili")), u"YSBF");
    EXPECT_EQ(QVStrategyShareInfo::warrantPlanKeyForConditionId(QStringLiteral("nearUpperStrike")), u"JSXJ");
}
