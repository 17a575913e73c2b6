// Feature white list: the switch questions, the request-131 types and answers, the HTTPS check.
#include "data/entitlement/EntitlementServices.h"
#include "core/base/QVNotificationCenter.h"
#include "data/session/QVWhiteList.h"
#include "proto/member_settings.pb.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Fixture state shared by the tests: the installed configSwitch reads `switches` at the moment of
// each call, so a test can change a switch between two calls on the same QVWhiteList. A key that
// is not in the hash reads as 0.
class WhiteListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qv::resetEntitlementServicesForTesting();
        qv::entitlementServices().configSwitch = [this](const QString& key) { return switches.value(key); };
        auto& c = QVNotificationCenter::defaultCenter();
        c.addObserver(&observer, QVWhiteList::kStockPickerNotification, [this](const QVNotification&) { ++picker; });
        c.addObserver(&observer, QVWhiteList::kInnerTestNotification, [this](const QVNotification&) { ++inner; });
    }
    // The lookup installed in SetUp captures this fixture, so it must not outlive the test.
    void TearDown() override { qv::resetEntitlementServicesForTesting(); }

    // Builds one result per pair, in the order given, so a test can send several types in one
    // answer.
    static MemberIsInWhiteListBatchResponse answer(std::initializer_list<std::pair<const char*, int>> entries)
    {
        MemberIsInWhiteListBatchResponse r;
        for (auto [type, on] : entries) {
            BizAccessVo* vo = r.add_result();
            vo->set_biztype(type);
            vo->set_inwhitelist(on);
        }
        return r;
    }

    QHash<QString, int> switches;
    QObject observer;
    // Both counters run for the whole test and are not cleared between steps, so each expected
    // count includes the earlier posts.
    int picker = 0;
    int inner = 0;
};

} // namespace

TEST_F(WhiteListTest, SwitchesDecideUnlessTheyHandOverToTheWhiteList)
{
    struct Case {
        int value;
        bool listed;
        bool expected;
    };
    // 0 refuses even a listed user, 1 and -1 admit an unlisted one, and 2 follows the list both
    // ways. 3 is paired only with an unlisted user, 5 only with a listed one.
    const Case cases[] = {{0, true, false}, {1, false, true}, {3, false, false}, {2, false, false},
                          {2, true, true},  {5, true, true},  {-1, false, true}};
    // The order must match that of `answers` below, since k indexes both.
    const QStringList keys{QStringLiteral("pcStockPickerSwitch"), QStringLiteral("pcHqChipDistributedSwitch"),
                           QStringLiteral("pcHkFuturesHqSwitch"), QStringLiteral("pcUsOptionHqSwitch")};
    for (const Case& c : cases) {
        for (int k = 0; k < keys.size(); ++k) {
            SCOPED_TRACE(testing::Message() << keys[k].toStdString() << "=" << c.value << " listed " << c.listed);
            // Leaves the other three switches at 0, so only the switch under test can turn its
            // answer on.
            switches.clear();
            switches.insert(keys[k], c.value);
            QVWhiteList w;
            // The stock picker has its own flag, while the other three questions share
            // inInnerWhiteList. Only the flag belonging to question k is raised, so with 2 and
            // listed, a question that read the other flag would answer false.
            w.supportStockpickerFlag = k == 0 && c.listed;
            w.inInnerWhiteList = k != 0 && c.listed;
            const bool answers[] = {w.supportStockpicker(), w.supportStockChip(), w.supportFutureContract(), w.supportUSOption()};
            EXPECT_EQ(answers[k], c.expected);
        }
    }
}

TEST_F(WhiteListTest, RequestTypesFollowTheSwitches)
{
    // With no switch set, 16 is still asked for.
    EXPECT_EQ(QVWhiteList::appWhiteListBizTypes(), QStringList{QStringLiteral("16")});
    switches = {{QStringLiteral("pcAshareHqSwitch"), 2}, {QStringLiteral("pcStockPickerSwitch"), 2}};
    // The comparison is ordered: 13 and 17 come before 16.
    EXPECT_EQ(QVWhiteList::appWhiteListBizTypes(), (QStringList{QStringLiteral("13"), QStringLiteral("17"), QStringLiteral("16")}));
    switches = {{QStringLiteral("pcAshareHqSwitch"), 3}, {QStringLiteral("pcStockPickerSwitch"), 2}};
    // At 3 pcAshareHqSwitch no longer asks for 13, while the picker's 2 keeps 17.
    EXPECT_EQ(QVWhiteList::appWhiteListBizTypes(), (QStringList{QStringLiteral("17"), QStringLiteral("16")}));
}

TEST_F(WhiteListTest, PlatformAnswersSetFlagsAndPostOnRealChanges)
{
    switches = {{QStringLiteral("pcStockPickerSwitch"), 2}, {QStringLiteral("pcHkFuturesHqSwitch"), 0}};
    QVWhiteList w;
    // Inner list on while the futures switch is off: supportFutureContract stays false, no post.
    auto a = answer({{"16", 1}});
    w.applyAppWhiteList(0, {}, &a);
    EXPECT_TRUE(w.inInnerWhiteList);
    EXPECT_EQ(inner, 0);
    // With the switch handing over, the inner flag turning off is a change.
    switches[QStringLiteral("pcHkFuturesHqSwitch")] = 2;
    a = answer({{"16", 0}});
    // The flag is still on from the first answer, so switch 2 makes supportFutureContract true
    // before this call and false after it: one post.
    w.applyAppWhiteList(0, {}, &a);
    EXPECT_EQ(inner, 1);

    // Stock picker: off -> on posts, on -> on and on -> off do not; other types change nothing.
    a = answer({{"13", 1}, {"17", 1}});
    w.applyAppWhiteList(0, {}, &a);
    EXPECT_TRUE(w.supportStockpicker());
    EXPECT_EQ(picker, 1);
    w.applyAppWhiteList(0, {}, &a);
    a = answer({{"17", 0}});
    w.applyAppWhiteList(0, {}, &a);
    EXPECT_FALSE(w.supportStockpicker());
    EXPECT_EQ(picker, 1);

    // An error code changes nothing.
    a = answer({{"17", 1}, {"16", 1}});
    // Both flags are off here, so an answer applied in spite of code 7 would show in them and
    // raise picker to 2.
    w.applyAppWhiteList(7, QStringLiteral("busy"), &a);
    EXPECT_FALSE(w.supportStockpickerFlag);
    EXPECT_FALSE(w.inInnerWhiteList);
    EXPECT_EQ(picker, 1);
}

TEST_F(WhiteListTest, HttpsCheckSetsTheTenFlagsAndPostsOnce)
{
    QVWhiteList w;
    QJsonArray data;
    for (int type : {1, 2, 3, 6, 14, 31, 33, 35, 49, 50, 57, 69, 91, 101, 999})
        data.append(QJsonObject{{QStringLiteral("bizType"), type}, {QStringLiteral("bizResult"), true}});
    w.applyCheckBatchAnswer(QJsonObject{{QStringLiteral("data"), data}});
    // Fifteen entries in one answer give one post, not one per entry.
    EXPECT_EQ(inner, 1);
    for (bool flag : {w.supportDarkConditionSheet, w.supportStockWarningAskBid, w.supportDepthOrderBook, w.supportSpTrade,
                      w.supPerDealBatchPushData, w.supportCombinOptsAnalyze, w.supportNewVersionF10,
                      w.supportSGPMarketList, w.supportMarketPushReport, w.supportTaxFilingExport})
        EXPECT_TRUE(flag);
    // These two flags belong to the request-131 answers, and the HTTPS check leaves them alone.
    EXPECT_FALSE(w.inInnerWhiteList);
    EXPECT_FALSE(w.supportStockpickerFlag);

    // One entry back off; an answer without a list still posts.
    w.applyCheckBatchAnswer(QJsonObject{{QStringLiteral("data"), QJsonArray{QJsonObject{
                                             {QStringLiteral("bizType"), 35}, {QStringLiteral("bizResult"), false}}}}});
    EXPECT_FALSE(w.supportSpTrade);
    // A type missing from a later answer keeps its flag: only 35 was sent, so this one stays on.
    EXPECT_TRUE(w.supportDepthOrderBook);
    w.applyCheckBatchAnswer(QJsonObject{});
    // Three answers, three posts: unlike applyAppWhiteList, this path posts even when no flag
    // changed.
    EXPECT_EQ(inner, 3);
}
