// Saved picker plans: the plan dictionary written from condition models and read back, the plan
// record of the list, and the one-line summaries of the saved-plans page.
#include "data/clock/QVTimestamper.h"
#include "data/security/QVMarketTool.h"
#include "models/strategy/QVStrataryMyPlanModel.h"
#include "tests/strategy/model/StrategySupport.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace strategytest;

namespace {

// Builds a plan in memory with just the two fields the conversion tests need. The pick type has to
// suit the setting: these tests use 2 with Hong Kong settings and 6 with mainland ones.
QVStrataryMyPlanModel planOf(qint64 pickType, const QJsonObject& setting)
{
    QVStrataryMyPlanModel p;
    p.setPickType(pickType);
    p.setConditionDict(setting);
    return p;
}

// Malformed text gives an empty object rather than an error, because QJsonDocument::fromJson then
// returns a null document.
QJsonObject parsed(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Returns the first match, or null if there is none. An empty tab accepts any cycle; pass one when
// the same id may occur in several tabs, as ma does below.
QVStrategyConditionModelPtr byKey(const QVStrategyConditionModels& models, const QString& key, const QString& tab = {})
{
    for (const auto& m : models)
        if (m->conditionId() == key && (tab.isEmpty() || m->tempStr() == tab))
            return m;
    return nullptr;
}

// Reduces a selection to its ids in order, so it can be compared without regard to titles.
QStringList idsOf(const QList<QVDropDownMenuItem>& items)
{
    QStringList out;
    for (const auto& i : items)
        out << i.itemID();
    return out;
}

} // namespace

TEST(StrategyPlans, UnitBoundsAreScaledFromTheTypedDecimals)
{
    // The typed digits are moved by the unit's zeros; what lies beyond the unit is cut off.
    const struct {
        // Unit 10000 has four zeros, so 1.15 becomes 11500, and 1.23456 becomes 12345.6 and is cut
        // to 12345, not rounded. Working on the digits matters for 1.005: it has no exact binary
        // form, and multiplying and truncating could give 10049 instead of 10050.
        const char* typed;
        const char* unit;
        // A value cut down to nothing is stored as 0 without a sign, as -0.00001 shows. Empty
        // input stays empty, so a missing bound does not turn into zero.
        const char* stored;
    } cases[] = {{"1.15", "10000", "11500"},       {"1.005", "10000", "10050"},  {"-2.5", "10000", "-25000"},
                 {"12.5", "100000000", "1250000000"}, {"3", "100000000", "300000000"}, {"0.000012", "10000", "0"},
                 {"-0.00001", "10000", "0"},         {".5", "10000", "5000"},      {"1.23456", "10000", "12345"},
                 {"7", "", "7"},                     {"", "10000", ""}};
    // The last argument is a number of decimals, reduced by the unit's zeros. With 2 and four
    // zeros none are left; with 3 and unit 10, two are left, so 1.23456 moves to 12.3456 and is
    // cut to 12.34.
    for (const auto& c : cases)
        EXPECT_EQ(QVStrategyShareInfo::scaledBoundText(QString::fromLatin1(c.typed), QString::fromLatin1(c.unit), 2),
                  QLatin1String(c.stored))
            << c.typed << " x " << c.unit;
    // More decimals than the unit has zeros keep the rest.
    EXPECT_EQ(QVStrategyShareInfo::scaledBoundText(QStringLiteral("1.23456"), QStringLiteral("10"), 3), u"12.34");

    // Round trip through a plan: the bounds come back in the typed unit.
    const QJsonObject plan = QVStrategyShareInfo::getSaveStockPickerPlanWithMarketType(
        0, {ranged(0, "totalMarketCap", QStringLiteral("12.5"), QString()), ranged(0, "volume", QStringLiteral("-2.5"),
                                                                                      QStringLiteral("1.005"))},
        {});
    const QJsonObject setting = plan.value(u"stockSetting").toObject();
    EXPECT_EQ(plan.value(u"marketType").toString(), u"HK");
    EXPECT_EQ(setting.value(u"totalMarketCap").toObject().value(u"min").toString(), u"1250000000");
    // An open side is stored as an empty string, not left out of the object.
    EXPECT_EQ(setting.value(u"totalMarketCap").toObject().value(u"max").toString(), u"");
    EXPECT_EQ(setting.value(u"volume").toObject().value(u"min").toString(), u"-25000");
    const auto back = QVStrategyShareInfo::convertMyPlanModelToStockPickerConditions(planOf(2, setting));
    // Reading reverses the scaling: 1250000000 divided by 100000000 gives 12.5, without trailing
    // zeros.
    EXPECT_EQ(byKey(back, QStringLiteral("totalMarketCap"))->minStr(), u"12.5");
    EXPECT_EQ(byKey(back, QStringLiteral("volume"))->minStr(), u"-2.5");
    // The trip is not lossless for fine decimals. The typed 1.005 is stored as 10050, yet it comes
    // back as 1, while -2.5 returns unchanged.
    EXPECT_EQ(byKey(back, QStringLiteral("volume"))->maxStr(), u"1");
    EXPECT_EQ(byKey(back, QStringLiteral("volume"))->unitString(), u"10000");
}

TEST(StrategyPlans, ChoicesDatesAndTechnicalTabsRoundTrip)
{
    installBoards();
    auto index = chosen(0, "indexCode", {QStringLiteral("HSI.HK")});
    auto industry = chosen(0, "industryCode", {QStringLiteral("BK1001"), QStringLiteral("BK1003")});
    auto listing = ranged(0, "listingDate", QStringLiteral("2024/03/15"), QString());
    // The same condition can hold a typed range or a chosen preset. This one has a choice, where
    // listing above has a bound, and the two are stored differently.
    auto preset = chosen(1, "listingDate", {QStringLiteral("y")});
    auto weekBoll = chosen(0, "boll", {QStringLiteral("20")});
    // The last sub-item supplies the band. It is stored as cbl and must come back with the title
    // 跌穿下轨.
    weekBoll->setSelectSecondArr({itemOf(rowOf(0, QStringLiteral("boll")), QStringLiteral("20")).subMenuItems().last()});
    auto weekMa = chosen(0, "ma", {QStringLiteral("mua")});
    auto dayMa = chosen(0, "ma", {QStringLiteral("sa")});
    // This boll has an item but no band. Such a half-made choice cannot be stored, and it is used
    // below both beside a valid condition and alone.
    auto bollWithoutBand = chosen(0, "boll", {QStringLiteral("10")});
    auto week = QVStockPickerTechniqueTabModel::tabModelWithTitle(QStringLiteral("周K"), QStringLiteral("3"));
    // The cycle is not set on these models; it comes from the tab's id. Saving writes that id as
    // the type of the tab entry, and reading puts it into each model's tempStr.
    week->changedModels() << weekBoll << weekMa;
    auto day = QVStockPickerTechniqueTabModel::tabModelWithTitle(QStringLiteral("日K"), QStringLiteral("2"));
    day->changedModels() << dayMa << bollWithoutBand;
    auto month = QVStockPickerTechniqueTabModel::tabModelWithTitle(QStringLiteral("月K"), QStringLiteral("4"));
    month->changedModels() << bollWithoutBand; // nothing storable: no tab entry

    const QJsonObject hk = QVStrategyShareInfo::getSaveStockPickerPlanWithMarketType(
        0, {index, industry, listing, weekMa /* technical ids are not stored here */}, {week, day, month});
    const QJsonObject setting = hk.value(u"stockSetting").toObject();
    EXPECT_EQ(setting.value(u"indexCode").toObject().value(u"val").toString(), u"HSI.HK");
    EXPECT_TRUE(setting.value(u"indexCode").toObject().value(u"checked").toBool());
    // A multiple choice is stored as an array in the order chosen, while the single index above is
    // a plain string.
    EXPECT_EQ(setting.value(u"industryCode").toObject().value(u"val").toArray(), (QJsonArray{"BK1001", "BK1003"}));
    // Dates lose their slashes when stored, 2024/03/15 becoming 20240315, and get them back on
    // reading.
    EXPECT_EQ(setting.value(u"listingDate").toObject().value(u"min").toString(), u"20240315");
    EXPECT_FALSE(setting.contains(u"ma"));
    const QJsonArray tec = setting.value(u"tecIndex").toArray();
    // Three tabs go in and two come out. The month tab disappears because its one condition has no
    // band, so entries must not be matched to tabs by position.
    ASSERT_EQ(tec.size(), 2);
    EXPECT_EQ(tec[0].toObject().value(u"type").toString(), u"3");
    EXPECT_EQ(tec[0].toObject().value(u"boll").toObject(),
              (QJsonObject{{"checked", true}, {"indicator", "cbl"}, {"param", "20"}}));
    // The day tab survives because of its ma condition; just the incomplete boll is left out of
    // it.
    EXPECT_FALSE(tec[1].toObject().contains(u"boll"));

    const auto back = QVStrategyShareInfo::convertMyPlanModelToStockPickerConditions(planOf(2, setting));
    // The six are the index, the industry, the listing date, and three technical models: boll and
    // ma of the week tab and ma of the day tab.
    EXPECT_EQ(back.size(), 6);
    EXPECT_EQ(idsOf(byKey(back, QStringLiteral("indexCode"))->selectArr()), QStringList{"HSI.HK"});
    EXPECT_EQ(idsOf(byKey(back, QStringLiteral("industryCode"))->selectArr()), (QStringList{"BK1001", "BK1003"}));
    EXPECT_EQ(byKey(back, QStringLiteral("listingDate"))->minStr(), u"2024/03/15");
    EXPECT_EQ(byKey(back, QStringLiteral("listingDate"))->maxStr(), u"");
    // Two tabs holding "ma" come back as two models told apart by their cycle.
    EXPECT_EQ(idsOf(byKey(back, QStringLiteral("ma"), QStringLiteral("3"))->selectArr()), QStringList{"mua"});
    EXPECT_EQ(idsOf(byKey(back, QStringLiteral("ma"), QStringLiteral("2"))->selectArr()), QStringList{"sa"});
    const auto bollBack = byKey(back, QStringLiteral("boll"));
    // The plan holds only the ids 20 and cbl, so the titles have to be looked up in the catalogue
    // when the plan is read.
    EXPECT_EQ(bollBack->selectArr().value(0).title(), u"MA20");
    EXPECT_EQ(bollBack->selectSecondArr().value(0).title(), QString::fromUtf8("跌穿下轨"));

    // A preset is stored by its id on both sides and read back as today's range.
    const QJsonObject cn = QVStrategyShareInfo::getSaveStockPickerPlanWithMarketType(1, {preset}, {});
    EXPECT_EQ(cn.value(u"marketType").toString(), u"CN");
    EXPECT_EQ(cn.value(u"stockSetting").toObject().value(u"listingDate").toObject(),
              (QJsonObject{{"checked", true}, {"min", "y"}, {"max", "y"}}));
    const auto presetBack = byKey(QVStrategyShareInfo::convertMyPlanModelToStockPickerConditions(
                                      planOf(6, cn.value(u"stockSetting").toObject())),
                                  QStringLiteral("listingDate"));
    // A null pointer here would crash the following lines, so the test stops instead.
    ASSERT_TRUE(presetBack);
    EXPECT_EQ(presetBack->selectArr().value(0).itemID(), u"y");
    // A preset moves with the calendar, so the expected start is computed at run time instead of
    // being written as a fixed date.
    const QVariantMap year = QVMarketTool::getListingDateWithId(QStringLiteral("y"));
    EXPECT_EQ(presetBack->minStr(), year.value(QVMarketTool::kMinDateKey).toString());
    // The end of the range follows the server's date, which can differ from the date of the local
    // machine.
    EXPECT_EQ(presetBack->maxStr(), QVTimestamper::shareTimestamper().serverDate().toString(QStringLiteral("yyyy/MM/dd")))
        << "the server's today";
    // The market is written even if there are no conditions or tabs.
    EXPECT_EQ(QVStrategyShareInfo::getSaveStockPickerPlanWithMarketType(2, {}, {}).value(u"marketType").toString(), u"US");
    qv::SecurityServices::resetForTesting();
}

TEST(StrategyPlans, ReadingSkipsWhatCannotBeShown)
{
    installBoards();
    // Several entries differ in one detail. The industry list mixes an unknown board with a known
    // one and survives with the known one, whereas the concept list has no known board and drops
    // out. The 7 in tecIndex is not an object and must be passed over without losing the tab
    // before it.
    const QJsonObject setting = parsed(R"({
        "selectRange": {"checked": true, "val": ""},
        "indexCode": {"checked": true, "val": "NOPE"},
        "industryCode": {"checked": true, "val": ["BKX", "BK1002"]},
        "conceptCode": {"checked": true, "val": ["BKY"]},
        "PE": {"checked": false, "min": "5", "max": "15"},
        "peTTM": {"checked": true, "min": "", "max": ""},
        "exchangeCode": {"checked": true, "val": "SSE"},
        "madeUp": {"checked": true, "min": "1", "max": "2"},
        "listingDate": {"checked": true, "min": "2024-3-1", "max": "20240401"},
        "tecIndex": [{"type": "2", "rsi": {"checked": true, "indicator": "nope"},
                      "boll": {"checked": true, "param": "20", "indicator": "bad"},
                      "kdj": {"checked": false, "indicator": "kdj_gc"},
                      "macd": {"checked": true, "indicator": "gc"}}, 7]
    })");
    const auto back = QVStrategyShareInfo::convertMyPlanModelToStockPickerConditions(planOf(2, setting));
    QStringList keys;
    for (const auto& m : back)
        keys << m->conditionId();
    // Sorting takes the order of the models out of the comparison, so the check is about which
    // conditions survive.
    keys.sort();
    // Hong Kong shows no exchange; an unknown key, unchecked entries and unmatched choices drop out.
    EXPECT_EQ(keys, (QStringList{"industryCode", "listingDate", "macd"}));
    EXPECT_EQ(idsOf(byKey(back, QStringLiteral("industryCode"))->selectArr()), QStringList{"BK1002"});
    // The stored form is eight digits, so 2024-3-1 is not accepted and its side becomes empty. The
    // readable maximum is enough to keep the condition.
    EXPECT_EQ(byKey(back, QStringLiteral("listingDate"))->minStr(), u"");
    EXPECT_EQ(byKey(back, QStringLiteral("listingDate"))->maxStr(), u"2024/04/01");
    EXPECT_EQ(byKey(back, QStringLiteral("macd"))->tempStr(), u"2");

    EXPECT_TRUE(QVStrategyShareInfo::convertMyPlanModelToStockPickerConditions(planOf(2, {})).isEmpty());
    // A plan with no condition dictionary is a different state from the empty one above; both must
    // give an empty list.
    QVStrataryMyPlanModel none;
    none.setPickType(2);
    EXPECT_TRUE(QVStrategyShareInfo::convertMyPlanModelToStockPickerConditions(none).isEmpty());
    qv::SecurityServices::resetForTesting();
}

TEST(StrategyPlans, RecordsKeepTheirConditions)
{
    const struct {
        // In the usable records pickIndexInfo is JSON text inside the JSON record, so it is parsed
        // a second time. Record 15 holds a real object in its place and gets no conditions.
        const char* record;
        // The dictionary is optional, and absent differs from present. Record 18 has a market but
        // no stockSetting and still counts as having conditions, while empty or unreadable text
        // leaves none.
        bool hasConditions;
        // PE is found at the top level, so the contents of stockSetting are lifted out when it
        // exists. The record with ZG has no such wrapper, and its keys are kept as they are.
        const char* member; // a key the conditions hold
    } cases[] = {
        {R"({"id": 12, "name": "a", "pickType": 3, "pickIndexInfo": "{\"marketType\":\"US\",\"stockSetting\":{\"PE\":{}}}"})", true, "PE"},
        {R"({"id": "13", "name": "b", "pickType": 8, "pickIndexInfo": "{\"ZG\":\"AAPL\",\"callType\":\"1\"}"})", true, "ZG"},
        {R"({"id": 14, "name": "c", "pickType": 2, "pickIndexInfo": ""})", false, nullptr},
        {R"({"id": 15, "name": "d", "pickType": 2, "pickIndexInfo": {"stockSetting": {}}})", false, nullptr},
        {R"({"id": 16, "name": "e", "pickType": 2})", false, nullptr},
        {R"({"id": 17, "name": "f", "pickType": 2, "pickIndexInfo": "not json"})", false, nullptr},
        {R"({"id": 18, "name": "g", "pickType": 6, "pickIndexInfo": "{\"marketType\":\"CN\"}"})", true, nullptr},
    };
    for (const auto& c : cases) {
        const QVStrataryMyPlanModel p = QVStrataryMyPlanModel::fromRecord(parsed(c.record));
        EXPECT_EQ(p.conditionDict().has_value(), c.hasConditions) << c.record;
        // Rows without a key to look for hold null here. The guard also keeps the optional from
        // being read in rows that expect no conditions.
        if (c.member)
            EXPECT_TRUE(p.conditionDict()->contains(QLatin1String(c.member))) << c.record;
    }
    // Numbers and text are accepted for both fields: here the id is a number and the pick type is
    // text, the reverse of record 13.
    const QVStrataryMyPlanModel p = QVStrataryMyPlanModel::fromRecord(parsed(R"({"id": 12, "name": "a", "pickType": "3"})"));
    EXPECT_EQ(p.planID(), u"12");
    EXPECT_EQ(p.pickType(), 3);
    EXPECT_EQ(p.name(), u"a");
}

TEST(StrategyPlans, SummariesListTheFixedFieldsThenTheRanges)
{
    installBoards();
    // The input includes a technical condition that must not appear in this string;
    // getMyStrategyTechnicalStringWithDict handles that part separately.
    const QString hsiPlan = QVStrategyShareInfo::getMyStrategyBaseStringWithDict(
        parsed(R"({"indexCode": {"checked": true, "val": "HSI.HK"},
                   "totalMarketCap": {"checked": true, "min": "1250000000", "max": ""},
                   "listingDate": {"checked": true, "min": "y", "max": "y"},
                   "tecIndex": [{"type": "2", "ma": {"checked": true, "indicator": "mua"}}]})"),
        0);
    // Summaries divide by the unit and show two decimals, so 1250000000 reads 12.50, where the
    // condition model gives 12.5. The open maximum adds no text, and each field ends with a comma,
    // the last one too.
    EXPECT_EQ(hsiPlan, QString::fromUtf8("选股范围:全部,指数:恒生指数,行业:全部,概念:全部,上市日期:过去1年,总市值(亿):>=12.50,"));
    // The fixed fields appear even without conditions, shown as 全部. The listing date is not one of
    // them and is left out when it is not set.
    EXPECT_EQ(QVStrategyShareInfo::getMyStrategyBaseStringWithDict({}, 0),
              QString::fromUtf8("选股范围:全部,指数:全部,行业:全部,概念:全部,"));
    // Market 2 has one more fixed field, the exchange, placed directly after the range.
    EXPECT_EQ(QVStrategyShareInfo::getMyStrategyBaseStringWithDict({}, 2),
              QString::fromUtf8("选股范围:全部,交易所:全部,指数:全部,行业:全部,概念:全部,"));
    const struct {
        // An unchecked entry reads the same as a missing one. The wording of a date depends on
        // which sides are set: 之后 for a start alone, 之前 for an end alone, 至 between both.
        const char* dict;
        // Volume has the unit 10000, so 50000 shows as 5.00, while PE has none and shows 15 as
        // stored. A checked PE with no bounds still prints its name with nothing after the colon,
        // although reading a plan into models drops such a range.
        const char* contains;
    } cases[] = {
        {R"({"selectRange": {"checked": false, "val": "1"}})", "选股范围:全部,"},
        {R"({"selectRange": {"checked": true, "val": "1"}})", "选股范围:我的自选,"},
        {R"({"industryCode": {"checked": true, "val": ["BK1001", "BK1002", "BK1003"]}})", "行业:资讯科技业、金融业、地产建筑业,"},
        {R"({"industryCode": {"checked": true, "val": ["BK1002"]}})", "行业:金融业,"},
        {R"({"listingDate": {"checked": true, "min": "20240315", "max": ""}})", "上市日期:20240315之后,"},
        {R"({"listingDate": {"checked": true, "min": "", "max": "20200101"}})", "上市日期:20200101之前,"},
        {R"({"listingDate": {"checked": true, "min": "20200101", "max": "20240101"}})", "上市日期:20200101至20240101,"},
        {R"({"volume": {"checked": true, "min": "50000", "max": "200000"}})", "成交量(万):>=5.00、<=20.00,"},
        {R"({"PE": {"checked": true, "min": "", "max": "15"}})", "静态市盈率:<=15,"},
        {R"({"PE": {"checked": true, "min": "", "max": ""}})", "静态市盈率:,"},
        {R"({"newHighestPrice": {"checked": true, "val": "d20"}})", "股价新高:20日新高,"},
    };
    // Each fragment is searched for within the whole summary, since the other fixed fields are
    // always printed around it.
    for (const auto& c : cases)
        EXPECT_TRUE(QVStrategyShareInfo::getMyStrategyBaseStringWithDict(parsed(c.dict), 0).contains(QString::fromUtf8(c.contains)))
            << c.dict << " -> " << QVStrategyShareInfo::getMyStrategyBaseStringWithDict(parsed(c.dict), 0).toStdString();
    // An empty tab list gives an empty string, with no heading or placeholder.
    EXPECT_TRUE(QVStrategyShareInfo::getMyStrategyTechnicalStringWithDict(parsed(R"({"tecIndex": []})")).isEmpty());
    qv::SecurityServices::resetForTesting();
}
