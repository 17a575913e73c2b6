// The warrant screener's conditions without widgets: which rows the chosen kinds enable, the
// conditions of a screening, the plan record and its restoring, the Tab order, and the save
// state of the plan bar with its request.
#include "analysis/model/warrant/QVWarrantMenuState.h"
#include "analysis/model/warrant/QVWarrantPlanState.h"
#include "core/config/QVClientConfig.h"
#include "data/security/SecurityServices.h"
#include "proto/member_settings.pb.h"
#include "proto/screener.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Drives the menu state and the plan bar directly and compares what they would send with literal
// values. Chosen kinds, filter picks and row bounds go into a menu; a screening reads them back as
// conditions, and a plan reads them back as a JSON record that applyPlan can feed into another
// menu. The plan bar turns such a record and a typed name into a save request. The fixture
// replaces the process-wide clock and issuer list, because date ranges and issuer positions depend
// on them.
const QStringList kAlwaysRows{"lastPrice", "streetGoodRatio", "volume", "turnOver", "leverageRatio", "exchangeRate"};

class WarrantMenu : public ::testing::Test {
protected:
    // Read while the fixture is constructed, before SetUp installs its own services; TearDown
    // relies on this being the earlier set.
    std::shared_ptr<const qv::SecurityServices> saved = qv::SecurityServices::current();
    QVClientConfig::WarrantIssuers savedIssuers = QVClientConfig::shareClientConfig().warrantPublisherArr();

    void SetUp() override
    {
        qv::SecurityServices s = *saved;
        // The date cases below count from this day: one week on is 20261223, twelve months on
        // 20271216, one month back 20261116.
        s.now = [] { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); };
        qv::SecurityServices::install(s);
        QVClientConfig::WarrantIssuers issuers;
        // The order fixes the positions in the issuer filter. Position 0 is the entry for no
        // restriction, so CL is 1, QW 2 and LX 3, and picking {1, 3} sends CL and LX.
        for (const char* code : {"CL", "QW", "LX"}) {
            auto vo = std::make_shared<HqWarrantIssuerVO>();
            vo->set_code(code);
            vo->set_shortname(std::string(code) + "\n名");
            issuers << vo;
        }
        QVClientConfig::shareClientConfig().setWarrantPublisherArr(issuers);
    }
    // Both settings are shared by the whole test program. GoogleTest runs this after a fatal
    // assertion too, so a failing case does not leave its clock or issuers to the next one.
    void TearDown() override
    {
        qv::SecurityServices::install(*saved);
        QVClientConfig::shareClientConfig().setWarrantPublisherArr(savedIssuers);
    }

    static QStringList keysOf(const QList<HqPickerConditionVo>& conditions)
    {
        QStringList out;
        for (const auto& c : conditions)
            out << QString::fromStdString(c.key());
        return out;
    }
    // The result points into the list passed in, so callers keep that list in a variable while
    // they use it; it is null when no condition has the key.
    static const HqPickerConditionVo* byKey(const QList<HqPickerConditionVo>& conditions, const char* key)
    {
        for (const auto& c : conditions)
            if (c.key() == key)
                return &c;
        return nullptr;
    }
};

TEST_F(WarrantMenu, KindsEnableTheirRowsAndDisabledRowsLoseTheirBounds)
{
    struct Case {
        const char* what;
        bool bs, cb, inl;
        QStringList extra; // enabled beyond the six rows every kind has
    };
    // Combined kinds leave the rows they have in common. Calls and bulls share priceInOutType,
    // strikePrice and premium, so the pair drops leverage and recoveryPrice among others; inline
    // warrants share none of their extra rows with either, which leaves the six.
    const Case cases[] = {
        {"no kind", false, false, false, {}},
        {"call or put", true, false, false, {"priceInOutType", "leverage", "strikePrice", "impliedVolatili", "premium"}},
        {"bull or bear", false, true, false, {"priceInOutType", "strikePrice", "recoveryPrice", "recoveryPriceRate", "premium"}},
        {"call and bull", true, true, false, {"priceInOutType", "strikePrice", "premium"}},
        {"inline", false, false, true, {"lowerStrike", "upperStrike", "nearLowerStrike", "nearUpperStrike"}},
        {"inline and call", true, false, true, {}},
        {"inline and bear", false, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVWarrantMenuState menu;
        for (const auto& row : menu.rows())
            menu.setRowBounds(row->conditionId(), "1", "2");
        const QStringList enabled = menu.configWithTypes(c.bs, c.cb, c.inl);
        QStringList expected;
        // Collected in the menu's own row order, because the list comparison is sensitive to order
        // and the table above need not follow it.
        for (const auto& row : menu.rows())
            if (kAlwaysRows.contains(row->conditionId()) || c.extra.contains(row->conditionId()))
                expected << row->conditionId();
        EXPECT_EQ(enabled, expected);
        for (const auto& row : menu.rows())
            EXPECT_EQ(row->minStr().isEmpty(), !enabled.contains(row->conditionId())) << row->conditionId().toStdString();
        // The screening carries the four filters and the enabled rows, bounded or not.
        const auto conditions = menu.warrantConditions();
        EXPECT_EQ(keysOf(conditions), QStringList({"securityStatus", "issuers", "dueDate", "listingDate"}) + expected);
    }
    QVWarrantMenuState none;
    none.configWithTypes(false, false, false);
    EXPECT_EQ(none.warrantConditions().size(), 10);
}

TEST_F(WarrantMenu, FiltersSendTheirIdsAndDateRanges)
{
    QVWarrantMenuState menu;
    menu.configWithTypes(true, false, false);
    // Defaults: status "正常" sends "0", every other filter sends nothing.
    auto c = menu.warrantConditions();
    ASSERT_EQ(byKey(c, "securityStatus")->value_size(), 1);
    EXPECT_EQ(byKey(c, "securityStatus")->value(0), "0");
    EXPECT_EQ(byKey(c, "securityStatus")->pickfieldtype(), "1");
    EXPECT_EQ(byKey(c, "issuers")->pickfieldtype(), "2");
    EXPECT_EQ(byKey(c, "issuers")->value_size(), 0);
    EXPECT_EQ(byKey(c, "dueDate")->minval(), "");
    EXPECT_EQ(byKey(c, "listingDate")->maxval(), "");

    struct Case {
        const char* what;
        const char* key;
        // Positions in the drop-down, not the ids sent: position 4 of the status filter goes out
        // as "5".
        QList<int> items;
        const char* condition;
        QStringList values;
        const char* min;
        const char* max;
    };
    // An empty value list stands for no restriction, so ticking all three issuers sends the same
    // as ticking none. An open range has an empty end: position 6 of dueDate starts at 20271216
    // and sends no maximum.
    const Case cases[] = {
        {"status 全部", "securityStatus", {0}, "securityStatus", {}, "", ""},
        {"status 已回收", "securityStatus", {4}, "securityStatus", {"5"}, "", ""},
        {"two issuers", "issuers", {1, 3}, "issuers", {"CL", "LX"}, "", ""},
        {"every issuer ticked", "issuers", {1, 2, 3}, "issuers", {}, "", ""},
        {"nothing ticked", "issuers", {}, "issuers", {}, "", ""},
        {"12个月以上", "dueDate", {6}, "dueDate", {}, "20271216", ""},
        {"近一周", "dueDate", {1}, "dueDate", {}, "20261216", "20261223"},
        {"今天上市", "listingDate", {1}, "listingDate", {}, "20261216", "20261216"},
        {"过去1月", "listingDate", {3}, "listingDate", {}, "20261116", "20261216"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QVWarrantMenuState m;
        m.select(QString::fromLatin1(k.key), k.items);
        const auto conditions = m.warrantConditions();
        const HqPickerConditionVo* got = byKey(conditions, k.condition);
        ASSERT_TRUE(got);
        QStringList values;
        for (const auto& v : got->value())
            values << QString::fromStdString(v);
        EXPECT_EQ(values, k.values);
        EXPECT_EQ(got->minval(), k.min);
        EXPECT_EQ(got->maxval(), k.max);
    }

    // A volume row of 5 to 20 goes in ten-thousands; a row without a unit has none.
    menu.setRowBounds("volume", "5", "20");
    // The bounds go out as typed and the unit travels beside them, so 5 and 20 with 10000 mean
    // 50,000 to 200,000.
    c = menu.warrantConditions();
    EXPECT_EQ(byKey(c, "volume")->minval(), "5");
    EXPECT_EQ(byKey(c, "volume")->maxval(), "20");
    EXPECT_EQ(byKey(c, "volume")->unitval(), "10000");
    EXPECT_EQ(byKey(c, "volume")->pickfieldtype(), "6");
    EXPECT_EQ(byKey(c, "lastPrice")->unitval(), "");
    EXPECT_EQ(byKey(c, "lastPrice")->minval(), "");
}

TEST_F(WarrantMenu, PlanRecordsRoundTrip)
{
    QVWarrantMenuState menu;
    menu.configWithTypes(true, true, false);
    menu.select("securityStatus", {3});
    menu.select("issuers", {2});
    menu.select("dueDate", {4});
    menu.setRowBounds("lastPrice", "0.1", "");
    menu.setRowBounds("premium", "", "12.5");
    const QJsonObject plan = menu.packagePlan("00700.HK", "Name With Spaces", {"1", "3"});
    // The size does not follow the kinds: call and bull enable 9 rows, and disabled ones are
    // written as well, with two empty ends.
    EXPECT_EQ(plan.size(), 24);
    EXPECT_EQ(plan.value("ZG").toString(), u"00700.HK");
    EXPECT_EQ(plan.value("WT").toArray(), QJsonArray({"1", "3"}));
    EXPECT_EQ(plan.value("ZT").toString(), u"2") << "停牌";
    EXPECT_EQ(plan.value("FXR").toArray(), QJsonArray({"QW"}));
    EXPECT_EQ(plan.value("DQR").toString(), u"5");
    EXPECT_EQ(plan.value("SSRQ").toString(), u"1") << "全部 has id 0: saved as 1";
    EXPECT_EQ(plan.value("ZXJ").toArray(), QJsonArray({"0.1", ""}));
    EXPECT_EQ(plan.value("YJ").toArray(), QJsonArray({"", "12.5"}));
    EXPECT_EQ(plan.value("SHJ").toArray(), QJsonArray({"", ""})) << "a row of another kind is stored empty";

    // Through the request's text and back into a fresh menu.
    const QJsonObject read = QJsonDocument::fromJson(QVWarrantPlanState::recordText(plan).toUtf8()).object();
    EXPECT_EQ(read, plan);
    QVWarrantMenuState restored;
    restored.applyPlan(read);
    // The code, name and kinds are passed in again by the caller, so this compares the filters and
    // row bounds that applyPlan brought back, here into a menu whose kinds were not set.
    EXPECT_EQ(restored.packagePlan("00700.HK", "Name With Spaces", {"1", "3"}), plan);

    struct Case {
        const char* what;
        const char* ssrq;
        int listingIndex;
    };
    // The record holds the position plus one: "4" restores position 3. A "9" matches no entry.
    for (const Case& c : {Case{"全部", "1", 0}, Case{"今天上市", "2", 1}, Case{"过去1周", "3", 2}, Case{"过去1月", "4", 3},
                          Case{"unknown keeps", "9", 2}}) {
        SCOPED_TRACE(c.what);
        QVWarrantMenuState m;
        // A pick other than the default, so that the unknown code can be seen to keep it instead
        // of falling back to 0.
        m.select("listingDate", {2});
        m.applyPlan({{"SSRQ", c.ssrq}});
        EXPECT_EQ(m.choices().at(3).selected, QList<int>{c.listingIndex});
    }
}

TEST_F(WarrantMenu, RestoringSkipsWhatItCannotUse)
{
    QVWarrantMenuState menu;
    menu.select("issuers", {1, 2});
    menu.setRowBounds("leverage", "3", "4");
    // An empty "FXR" resets an issuer choice; a one-element entry fills both ends; an empty
    // entry or one that is no list leaves the row; unknown issuer ids are skipped.
    menu.applyPlan({{"FXR", QJsonArray()},
                    {"ZXJ", QJsonArray({"5"})},
                    {"YXGG", QJsonArray()},
                    {"GGBL", "7"},
                    {"ZT", "9"}});
    EXPECT_EQ(menu.choices().at(1).selected, QList<int>{0});
    EXPECT_EQ(menu.row("lastPrice")->minStr(), u"5");
    EXPECT_EQ(menu.row("lastPrice")->maxStr(), u"5");
    EXPECT_EQ(menu.row("leverage")->minStr(), u"3");
    EXPECT_TRUE(menu.row("leverageRatio")->minStr().isEmpty());
    EXPECT_EQ(menu.choices().at(0).selected, QList<int>{1}) << "an unknown status code keeps 正常";
    // The picks follow the record's order, not the drop-down's: XX is dropped, LX is position 3
    // and CL position 1.
    menu.applyPlan({{"FXR", QJsonArray({"XX", "LX", "CL"})}});
    EXPECT_EQ(menu.choices().at(1).selected, QList<int>({3, 1}));
    // A list with ids but no match differs from the empty list above, which resets the filter to
    // position 0.
    menu.applyPlan({{"FXR", QJsonArray({"XX"})}});
    EXPECT_EQ(menu.choices().at(1).selected, QList<int>({3, 1})) << "no match leaves the choice";
    // The record's status codes are not the values of a screening. Here "0" restores position 0,
    // whereas a screening sends "0" for position 1.
    menu.applyPlan({{"ZT", "0"}});
    EXPECT_EQ(menu.choices().at(0).selected, QList<int>{0});
    EXPECT_EQ(menu.choices().at(1).row.items.at(1).title(), QStringLiteral("CL\n名")) << "the catalogue keeps breaks";
    menu.reloadIssuers({QVDropDownMenuItem::dropDownItemWithTitle("A\nB", "AB")});
    EXPECT_EQ(menu.choices().at(1).row.items.at(1).title(), u"AB");
    menu.reset();
    EXPECT_EQ(menu.choices().at(0).selected, QList<int>{1});
    EXPECT_TRUE(menu.row("lastPrice")->minStr().isEmpty());
    // Unknown and empty row keys are ignored.
    menu.setRowBounds("nope", "1", "2");
    menu.setRowBounds("", "1", "2");
}

// The argument is the position wanted, not the one being left: with 11 enabled rows, 10 is
// answered with 10, while 11 is one past the end and becomes 0.
TEST_F(WarrantMenu, TabMovesThroughTheEnabledRowsAndWraps)
{
    QVWarrantMenuState menu;
    EXPECT_EQ(menu.nextFocusPosition(1), -1) << "before any enablement";
    const QStringList enabled = menu.configWithTypes(false, true, false);
    ASSERT_EQ(enabled.size(), 11);
    EXPECT_EQ(menu.nextFocusPosition(1), 1);
    EXPECT_EQ(menu.nextFocusPosition(10), 10);
    EXPECT_EQ(menu.nextFocusPosition(11), 0) << "the last enabled row wraps to the first";
}

TEST_F(WarrantMenu, PlanBarStatesAndTheSaveRequest)
{
    QVWarrantPlanState bar;
    EXPECT_EQ(bar.actionAreaHeight(), 51);
    EXPECT_EQ(bar.resetTitleKey(), u"重置");
    // The first click opens the editor; a second with a name saves it.
    EXPECT_FALSE(bar.saveClicked(true));
    EXPECT_TRUE(bar.isNaming());
    EXPECT_EQ(bar.actionAreaHeight(), 76);
    EXPECT_EQ(bar.resetTitleKey(), u"取消");
    EXPECT_FALSE(bar.saveEnabled());
    bar.nameChanged(" ");
    EXPECT_TRUE(bar.saveEnabled());
    EXPECT_EQ(bar.saveClicked(true), std::optional<QString>(" ")) << "one blank is a name";

    // The record's text keeps blanks inside values and leaves none between tokens.
    QJsonObject record{{"ZGNAME", "A  B C"}, {"WT", QJsonArray({"1"})}, {"ZXJ", QJsonArray({"1", ""})}};
    // QJsonObject keeps its keys sorted, which puts WT before ZGNAME before ZXJ whatever the order
    // above. The two blanks after the A must survive, so the text cannot be made compact by
    // deleting blanks.
    MemberStockPickPlanSetRequest req = bar.saveRequest(" ", record);
    EXPECT_EQ(req.pickindexinfo(), R"({"WT":["1"],"ZGNAME":"A  B C","ZXJ":["1",""]})");
    EXPECT_EQ(req.picktype(), "1");
    EXPECT_EQ(req.name(), " ");
    EXPECT_TRUE(req.id().empty()) << "a new plan";
    // The result has three outcomes: empty for a refusal, false for a new plan saved, true for an
    // edited one. The comparison names the optional because one that holds false still converts to
    // true.
    EXPECT_EQ(bar.saveAnswered(0), std::optional<bool>(false));
    EXPECT_FALSE(bar.isNaming());

    // A loaded plan: edited; the id stays over the page hiding and showing again.
    QVStrataryMyPlanModel plan;
    plan.setPlanID("42");
    plan.setName("近月");
    plan.setPickType(1);
    bar.loadPlan(plan, false);
    EXPECT_TRUE(bar.isNaming());
    EXPECT_EQ(bar.name(), u"近月");
    // Clears the name and keeps the plan's id, so the request below still carries 42; cancel,
    // further down, drops the id.
    bar.closeEditor(); // the page disappeared
    EXPECT_EQ(bar.name(), u"");
    EXPECT_FALSE(bar.saveClicked(true)) << "an empty editor opens";
    bar.nameChanged("x");
    EXPECT_EQ(bar.saveRequest("x", {}).id(), "42");
    EXPECT_FALSE(bar.saveAnswered(3)) << "a refusal keeps the naming state";
    EXPECT_TRUE(bar.isNaming());
    EXPECT_EQ(bar.name(), u"x");
    EXPECT_EQ(bar.saveAnswered(0), std::optional<bool>(true)) << "an edited plan";
    EXPECT_TRUE(bar.saveRequest("y", {}).id().empty()) << "forgotten after a save";
    // Loaded anew because the successful save has already dropped the id, and cancel would have
    // nothing to forget.
    bar.loadPlan(plan, false);
    bar.cancel();
    EXPECT_TRUE(bar.saveRequest("y", {}).id().empty()) << "取消 forgets it";
}

} // namespace
