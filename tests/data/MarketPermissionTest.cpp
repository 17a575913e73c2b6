// Quote entitlements: the owned and in-force tables, the change mask and its notifications.
#include "data/session/QVMarketPermission.h"
#include "core/base/QVNotificationCenter.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Wraps data in the envelope the permission code expects. The default code means success; another
// one makes the whole answer a failure.
QJsonObject answerWith(const QJsonObject& data, const QString& code = QStringLiteral("0000"))
{
    return {{QStringLiteral("ro"), QJsonObject{{QStringLiteral("respCode"), code}}}, {QStringLiteral("data"), data}};
}

// Builds the list of owned entitlements from type and status pairs, keeping their order so that
// the tests can show it does not matter.
QJsonArray original(std::initializer_list<std::pair<int, int>> entries)
{
    QJsonArray a;
    for (auto [type, status] : entries)
        a.append(QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("status"), status}});
    return a;
}

// A "real" object as a permission holding these values would report them.
QJsonObject realOf(const QVMarketPermission& p)
{
    // The keys differ from the field names in places, such as newHKPermission for hkPermission,
    // and the overnight right travels as the text "1" or "0". A field left out here would read as
    // changed when the answer is applied.
    QJsonObject r{{QStringLiteral("ASharePermission"), p.ASharePermission},
                  {QStringLiteral("newHKPermission"), p.hkPermission},
                  {QStringLiteral("GlobalFuturesPermission"), p.globalFuturesPermission},
                  {QStringLiteral("HKFuturesPermission"), p.hkFuturesPermission},
                  {QStringLiteral("SGPFuturesPermission"), p.SGPFuturesPermission},
                  {QStringLiteral("OptionPermission"), p.usOptionPermission},
                  {QStringLiteral("usCodeIndicesPermission"), p.usCodeIndicesPermission},
                  {QStringLiteral("usNightPermission"), p.usNightPermission ? QStringLiteral("1") : QStringLiteral("0")}};
    // The display flag has no key of its own. It is derived from whether USPermission carries a
    // known level, so hiding the US market means leaving the key out.
    if (p.displayUSMarket)
        r.insert(QStringLiteral("USPermission"), QStringLiteral("BASIC"));
    return r;
}

// Counts what is posted from its construction on. Create it after the preparation whose
// notifications should not count. The tests read the counters right after applying an answer, so
// delivery has to be synchronous.
struct Posts : QObject {
    Posts()
    {
        auto& c = QVNotificationCenter::defaultCenter();
        c.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
            masks.append(n.userInfo.value(QVMarketPermission::kObjectKey).toInt());
        });
        c.addObserver(this, QVMarketPermission::kAStockPermissionNotification, [this](const QVNotification&) { ++aStock; });
        c.addObserver(this, QVMarketPermission::kHqRealPermissionSwitchNotification, [this](const QVNotification&) { ++real; });
    }
    QList<int> masks;
    int aStock = 0;
    int real = 0;
};

} // namespace

TEST(MarketPermission, OwnedEntitlementsTable)
{
    struct Case {
        const char* name;
        QJsonArray original;
        qint64 usReal;
        QString hkHave;
        bool optionOwned;
    };
    // Type 2 gives US level 100 and type 3 gives 101, and the higher wins in either order. For
    // Hong Kong, type 1 gives LV2 and beats type 11 with LV1. Type 4 is the option right. Status 0
    // voids an entry: with type 1 inactive, the 11 beside it decides and the result is LV1.
    const Case cases[] = {
        {"2 then 3", original({{2, 1}, {3, 1}}), 101, QStringLiteral("BMP"), false},
        {"3 then 2", original({{3, 1}, {2, 1}}), 101, QStringLiteral("BMP"), false},
        {"only 2", original({{2, 1}}), 100, QStringLiteral("BMP"), false},
        {"1 and 11", original({{11, 1}, {1, 1}}), 0, QStringLiteral("LV2"), false},
        {"1 inactive", original({{1, 0}, {11, 1}}), 0, QStringLiteral("LV1"), false},
        {"option", original({{4, 1}, {3, 0}}), 0, QStringLiteral("BMP"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVMarketPermission p;
        Posts posts;
        p.applyAggregationAnswer(answerWith({{QStringLiteral("original"), c.original}}));
        EXPECT_EQ(p.usRealHqPermission, c.usReal);
        EXPECT_EQ(p.hkHavePermission, c.hkHave);
        EXPECT_EQ(p.usOptionOrgPermission, c.optionOwned);
        // An owned list that was taken is announced once by its own notification. The switch mask
        // stays silent because it covers the entitlements in force, not the owned ones.
        EXPECT_EQ(posts.real, 1);
        EXPECT_TRUE(posts.masks.isEmpty());
    }

    // Values no active entry mentions keep what they had; an empty list changes nothing at all.
    QVMarketPermission p;
    p.usRealHqPermission = 100;
    p.usOptionOrgPermission = true;
    p.applyAggregationAnswer(answerWith({{QStringLiteral("original"), original({{11, 1}})}}));
    EXPECT_EQ(p.usRealHqPermission, 100);
    EXPECT_TRUE(p.usOptionOrgPermission);
    // Made after the answer above, so the count starts at zero for the empty list.
    Posts posts;
    // The extra key keeps data itself non-empty, so it is the empty list that gets tested and not
    // the rejection of empty data.
    p.applyAggregationAnswer(answerWith({{QStringLiteral("original"), QJsonArray()}, {QStringLiteral("x"), 1}}));
    EXPECT_EQ(p.hkHavePermission, QStringLiteral("LV1"));
    EXPECT_EQ(posts.real, 0);
}

TEST(MarketPermission, InForceUsLevelAndDeclarations)
{
    QVMarketPermission p;
    p.applyAggregationAnswer(answerWith(
        {{QStringLiteral("npuHqStm"), QJsonObject{{QStringLiteral("option"), true}, {QStringLiteral("allUS"), true}}},
         {QStringLiteral("real"), QJsonObject{{QStringLiteral("USPermission"), QStringLiteral("ALLUS")},
                                              {QStringLiteral("usCodeIndicesPermission"), 1},
                                              {QStringLiteral("depthOrderBookPermission"), QStringLiteral("2")}}}}));
    // ALLUS puts level 101 in force and also raises the owned level to 101, although this answer
    // carries no owned list.
    EXPECT_EQ(p.usHqPermission, 101);
    EXPECT_EQ(p.usRealHqPermission, 101);
    EXPECT_TRUE(p.displayUSMarket);
    EXPECT_TRUE(p.usOptionDeclaration);
    EXPECT_TRUE(p.usAllDeclaration);
    EXPECT_TRUE(p.usCboeIndexPermission()); // a number is taken as text
    EXPECT_EQ(p.depthOrderBookPermission, QStringLiteral("2"));

    // A "real" object without USPermission drops the level to 103 and hides the US market. The
    // owned level keeps its 101, so losing a right in force does not erase what the member owns.
    p.applyAggregationAnswer(answerWith({{QStringLiteral("real"), QJsonObject{{QStringLiteral("OptionPermission"), true}}}}));
    EXPECT_EQ(p.usHqPermission, 103);
    EXPECT_FALSE(p.displayUSMarket);
    EXPECT_FALSE(p.usOptionDeclaration); // absent declarations read false
    EXPECT_EQ(p.usRealHqPermission, 101);

    // An unknown level name is handled like a missing one and not as an error.
    p.applyAggregationAnswer(answerWith({{QStringLiteral("real"), QJsonObject{{QStringLiteral("USPermission"), QStringLiteral("GOLD")}}}}));
    EXPECT_EQ(p.usHqPermission, 103);
    EXPECT_FALSE(p.displayUSMarket);

    // Failures and empty data change nothing.
    QVMarketPermission q;
    Posts posts;
    const QJsonObject real{{QStringLiteral("newHKPermission"), QStringLiteral("LV2")}};
    // Four ways for an answer to be unusable: a failure code, empty data, data that is an array,
    // and "real" as an array. The display flag is the telling check: had one of them been taken as
    // a "real" object without USPermission, it would have turned false.
    q.applyAggregationAnswer(answerWith({{QStringLiteral("real"), real}}, QStringLiteral("1001")));
    q.applyAggregationAnswer(answerWith({}));
    q.applyAggregationAnswer(QJsonObject{{QStringLiteral("ro"), QJsonObject{{QStringLiteral("respCode"), QStringLiteral("0000")}}},
                                         {QStringLiteral("data"), QJsonArray{1}}});
    q.applyAggregationAnswer(answerWith({{QStringLiteral("real"), QJsonArray{real}}}));
    EXPECT_TRUE(q.hkPermission.isEmpty());
    EXPECT_EQ(q.usHqPermission, 103);
    EXPECT_TRUE(q.displayUSMarket);
    EXPECT_TRUE(posts.masks.isEmpty());
    EXPECT_EQ(posts.aStock, 0);
}

TEST(MarketPermission, SwitchMaskTable)
{
    using P = QVMarketPermission;
    struct Case {
        const char* name;
        std::function<void(P&)> change;
        int mask;  // 0: no switch notification
        int aStock;
    };
    // Masks are sums of bits: Hong Kong level 1 and overnight 256 make 257. The A-share right has
    // no bit and posts its own notification, so "a-share only" expects mask 0 and one post. The
    // "everything" row switches each bit in use but leaves the A-share right alone, hence no
    // A-share post.
    const Case cases[] = {
        {"hk level", [](P& p) { p.hkPermission = QStringLiteral("LV2"); }, P::HkLevel, 0},
        {"hk level and overnight", [](P& p) { p.hkPermission = QStringLiteral("LV2"); p.usNightPermission = true; }, 257, 0},
        {"overnight only", [](P& p) { p.usNightPermission = true; }, P::USNight, 0},
        {"cboe only", [](P& p) { p.usCodeIndicesPermission = QStringLiteral("1"); }, P::CboeIndices, 0},
        {"us display", [](P& p) { p.displayUSMarket = false; }, P::DisplayUSMarket, 0},
        {"futures", [](P& p) { p.hkFuturesPermission = p.globalFuturesPermission = p.SGPFuturesPermission = true; }, 8 | 16 | 32, 0},
        {"option", [](P& p) { p.usOptionPermission = true; }, P::USOption, 0},
        {"a-share only", [](P& p) { p.ASharePermission = true; }, 0, 1},
        {"a-share and option", [](P& p) { p.ASharePermission = true; p.usOptionPermission = true; }, 64, 1},
        {"nothing", [](P&) {}, 0, 0},
        {"everything", [](P& p) {
             p.hkPermission = QStringLiteral("LV1"); p.displayUSMarket = false; p.hkFuturesPermission = true;
             p.globalFuturesPermission = true; p.SGPFuturesPermission = true; p.usOptionPermission = true;
             p.usCodeIndicesPermission = QStringLiteral("1"); p.usNightPermission = true; }, 1 | 2 | 8 | 16 | 32 | 64 | 128 | 256, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P start;
        // The starting state is itself read from an answer, so its fields have the form that
        // parsing gives them and the target differs in the intended change alone.
        start.applyAggregationAnswer(answerWith({{QStringLiteral("real"), realOf([] {
                                                      P base;
                                                      base.hkPermission = QStringLiteral("BMP");
                                                      base.usCodeIndicesPermission = QStringLiteral("0");
                                                      return base;
                                                  }())}}));
        P target = start;
        c.change(target);
        EXPECT_EQ(P::changeMask(start, target), c.mask);
        // Observing starts here, so the notifications from preparing the start state are not
        // counted.
        Posts posts;
        start.applyAggregationAnswer(answerWith({{QStringLiteral("real"), realOf(target)}}));
        // A mask of 0 must give no notification at all, not one that carries 0.
        EXPECT_EQ(posts.masks, c.mask ? QList<int>{c.mask} : QList<int>{});
        EXPECT_EQ(posts.aStock, c.aStock);
        EXPECT_EQ(P::changeMask(start, target), 0); // the state now matches
    }
}

TEST(MarketPermission, DepthBookTrialAndSharedPermissionView)
{
    QVMarketPermission p;
    // Unlike in answerWith(), data is an array here, with one entry per key point.
    const auto keypoint = [](const QJsonArray& data, const QString& code = QStringLiteral("0000")) {
        return QJsonObject{{QStringLiteral("ro"), QJsonObject{{QStringLiteral("respCode"), code}}}, {QStringLiteral("data"), data}};
    };
    const QJsonObject active{{QStringLiteral("type"), 6}, {QStringLiteral("createdTime"), QStringLiteral("2026-01-05")}};
    p.applyKeypointAnswer(keypoint({active}, QStringLiteral("9999")));
    // Neither entry may activate the trial: the first has type 6 but an empty creation time, the
    // second has a time but type 5. Both conditions must hold in the same entry.
    p.applyKeypointAnswer(keypoint({QJsonObject{{QStringLiteral("type"), QStringLiteral("6")}, {QStringLiteral("createdTime"), QString()}},
                                    QJsonObject{{QStringLiteral("type"), 5}, {QStringLiteral("createdTime"), QStringLiteral("x")}}}));
    EXPECT_FALSE(p.depthOrderBookActivedState);
    p.applyKeypointAnswer(keypoint({active}));
    EXPECT_TRUE(p.depthOrderBookActivedState);

    p.hkPermission = QStringLiteral("LV1");
    p.usHqPermission = 101;
    p.usCodeIndicesPermission = QStringLiteral("1");
    // The view is a snapshot in the shared type, taken with Hong Kong at LV1 and the depth book
    // trial active. It must then allow LV2 reading and carry over the US level, index right and
    // display flag.
    const qv::HqPermissions view = p.hqPermissions();
    EXPECT_TRUE(view.canReadLv2);
    EXPECT_EQ(view.usHqPermission, 101);
    EXPECT_TRUE(view.usCboeIndexPermission);
    EXPECT_TRUE(view.displayUSMarket);
}

// A level the servers told of (another client took the real-time level, or the member's switch)
// stands against the answers to questions asked before it: they were read on the server before
// the change. Their other entitlements are taken; an answer asked after it, or with no question
// noted, takes the level too.
TEST(MarketPermission, ALevelToldSinceAQuestionWasAskedIsNotUndoneByItsAnswer)
{
    using P = QVMarketPermission;
    enum Asked { BeforeTheTelling, AfterTheTelling, NotNoted };
    struct Case {
        const char* name;
        bool tradeStatus; // the trading-state answer, else the aggregation
        Asked asked;
        const char* level;
        int mask;
    };
    // The level starts at LV2, is told down to BMP, and then an answer still says LV2. Asked
    // before the telling, that level is dropped and only the option bit is announced. Asked after
    // it, or not noted, LV2 is taken back and both bits are posted.
    const Case cases[] = {
        {"aggregation asked before", false, BeforeTheTelling, "BMP", P::USOption},
        {"aggregation asked after", false, AfterTheTelling, "LV2", P::HkLevel | P::USOption},
        {"aggregation not noted", false, NotNoted, "LV2", P::HkLevel | P::USOption},
        {"trading state asked before", true, BeforeTheTelling, "BMP", P::USOption},
        {"trading state asked after", true, AfterTheTelling, "LV2", P::HkLevel | P::USOption},
        {"trading state not noted", true, NotNoted, "LV2", P::HkLevel | P::USOption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P p;
        p.hkPermission = QStringLiteral("LV2");
        // This and the next line match what both answers will say, so no index or display bit gets
        // into the expected masks.
        p.usCodeIndicesPermission = QStringLiteral("0");
        p.displayUSMarket = false;
        // The counter marks when a question was asked. Telling a level advances it, so a value
        // read earlier identifies an older question.
        const quint64 before = p.hkLevelTold();
        Posts posts;
        ASSERT_TRUE(p.takeToldHkLevel(QStringLiteral("BMP")));
        EXPECT_EQ(p.hkPermission, u"BMP");
        // Left empty when no question was noted, in which case the answer's level is accepted.
        std::optional<quint64> askedAt;
        if (c.asked == BeforeTheTelling)
            askedAt = before;
        else if (c.asked == AfterTheTelling)
            askedAt = p.hkLevelTold();
        // The answer as the server read it: the old level, and an option right granted meanwhile.
        if (c.tradeStatus) {
            P::TradeStatusPerms perms;
            perms.hkPerm = QStringLiteral("LV2");
            perms.usPerm = QStringLiteral("DELAY");
            perms.usOptionPerm = QStringLiteral("PERMISSION");
            p.applyTradeStatusAnswer(perms, askedAt);
        } else {
            // Copying the present state and changing two fields keeps the rest of the answer equal
            // to what is already held.
            P old = p;
            old.hkPermission = QStringLiteral("LV2");
            old.usOptionPermission = true;
            QJsonObject real = realOf(old);
            p.applyAggregationAnswer(answerWith({{QStringLiteral("real"), real}}), askedAt);
        }
        EXPECT_EQ(p.hkPermission, QString::fromLatin1(c.level));
        EXPECT_TRUE(p.usOptionPermission);
        // Observing began before takeToldHkLevel(), so exactly one mask also proves that taking a
        // told level posts nothing by itself.
        EXPECT_EQ(posts.masks, QList<int>{c.mask}) << "the telling itself is announced by its teller";
    }

    // Told the level already held: nothing to announce, and still newer than what was asked before.
    P p;
    p.hkPermission = QStringLiteral("BMP");
    const quint64 before = p.hkLevelTold();
    // False means the level did not change, so the caller has nothing to announce. The counter
    // advances all the same, which is why the value read before is now out of date.
    EXPECT_FALSE(p.takeToldHkLevel(QStringLiteral("BMP")));
    P::TradeStatusPerms perms;
    perms.hkPerm = QStringLiteral("LV2");
    // Masked with HkLevel because the fields left unset in perms may change other bits. The same
    // answer is applied twice: with the old counter its LV2 is refused and BMP stays, with the
    // current one it is taken.
    EXPECT_EQ(p.applyTradeStatusPerms(perms, before) & P::HkLevel, 0);
    EXPECT_EQ(p.hkPermission, u"BMP");
    EXPECT_EQ(p.applyTradeStatusPerms(perms, p.hkLevelTold()) & P::HkLevel, P::HkLevel);
    EXPECT_EQ(p.hkPermission, u"LV2");
}
