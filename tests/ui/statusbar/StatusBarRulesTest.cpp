// The status bar's rules without widgets: the trading-state answer's entitlements against the
// session's, the depth-book list comparison, the connection tips and node grades, the marquee
// lists and the clock's and notice's date rules.
#include "data/prefs/QVMarqueeLists.h"
#include "data/session/QVMarketPermission.h"
#include "net/nodes/QVServerIPNode.h"
#include "ui/statusbar/QVStatusBarRules.h"

#include <gtest/gtest.h>

namespace sb = qv::statusbar;
using Perms = QVMarketPermission::TradeStatusPerms;

namespace {

// The entitlements a logged-in member holds after the aggregation query: every flag set, no
// depth book, US consolidated quotes shown.
QVMarketPermission heldPermission()
{
    // The tests change single fields of this state, so each flag set here is one that an answer
    // can withdraw.
    QVMarketPermission p;
    p.hkPermission = QStringLiteral("LV2");
    // The cases below show the level numbers: "CONSOLIDATED" gives 101, "BASIC" gives 100, and
    // "DELAY" or an empty text gives 103. The second field is the owned level, which does not
    // follow each change of the first.
    p.usHqPermission = 101;
    p.usRealHqPermission = 101;
    p.displayUSMarket = true;
    p.hkFuturesPermission = true;
    p.globalFuturesPermission = true;
    p.SGPFuturesPermission = true;
    p.usOptionPermission = true;
    p.usCodeIndicesPermission = QStringLiteral("1");
    p.usNightPermission = true;
    return p;
}

// The answer that matches heldPermission().
Perms sameAnswer()
{
    // Must stay in step with heldPermission(): if one field differed, the "all equal" case would
    // no longer give 0 and the other masks would gain a stray bit.
    Perms a;
    a.hkPerm = QStringLiteral("LV2");
    a.usPerm = QStringLiteral("CONSOLIDATED");
    a.hkFuturesPerm = a.usFuturesPerm = a.sgpFuturesPerm = a.usOptionPerm = QStringLiteral("PERMISSION");
    // The index entitlement is granted by its own word, unlike the plain "PERMISSION" of the
    // futures, options and overnight fields, and the session keeps it as the text "1" or "0".
    a.usIndexPerm = QStringLiteral("CBOE_PERMISSION");
    a.usOverNightPerm = QStringLiteral("PERMISSION");
    return a;
}

} // namespace

// Each case spoils one or two fields of a matching answer and expects the bits of what changed: 1
// Hong Kong level, 2 US display, 4 US level, 32 Singapore futures, 64 US options, 128 US indices,
// 256 overnight session.
TEST(StatusBarEntitlements, AnswersAgainstTheHeldEntitlementsGiveTheirMasks)
{
    struct Case {
        const char* what;
        std::function<void(Perms&)> change;
        int mask;
        std::function<void(const QVMarketPermission&)> check;
    };
    const std::vector<Case> cases{
        {"all equal", [](Perms&) {}, 0, [](const QVMarketPermission&) {}},
        {"Singapore futures alone", [](Perms& a) { a.sgpFuturesPerm = QStringLiteral("NO_PERMISSION"); }, 32,
         [](const QVMarketPermission& p) { EXPECT_FALSE(p.SGPFuturesPermission); }},
        {"DELAY turns the US display off", [](Perms& a) { a.usPerm = QStringLiteral("DELAY"); }, 2,
         [](const QVMarketPermission& p) {
             // The level drops from 101 to 103 as well, but the mask is 2 alone: bit 4 is not
             // added when the display is switched off.
             EXPECT_FALSE(p.displayUSMarket);
             EXPECT_EQ(p.usHqPermission, 103);
         }},
        {"empty usPerm: delayed level, display on", [](Perms& a) { a.usPerm.clear(); }, 4,
         [](const QVMarketPermission& p) {
             // An empty text gives the same level 103 as "DELAY" but leaves the display on, so the
             // change is reported as bit 4 instead of 2.
             EXPECT_TRUE(p.displayUSMarket);
             EXPECT_EQ(p.usHqPermission, 103);
         }},
        {"level 101 to 100 also lowers the owned level", [](Perms& a) { a.usPerm = QStringLiteral("BASIC"); }, 4,
         [](const QVMarketPermission& p) {
             EXPECT_EQ(p.usHqPermission, 100);
             EXPECT_EQ(p.usRealHqPermission, 100);
         }},
        {"empty hkFuturesPerm keeps the flag, empty usOverNightPerm clears it",
         [](Perms& a) {
             // Two empty texts with opposite meanings: for Hong Kong futures it means no news, for
             // the overnight session it means withdrawn. Only the second reaches the mask, hence
             // 256.
             a.hkFuturesPerm.clear();
             a.usOverNightPerm.clear();
         },
         256,
         [](const QVMarketPermission& p) {
             EXPECT_TRUE(p.hkFuturesPermission);
             EXPECT_FALSE(p.usNightPermission);
         }},
        {"CBOE withdrawn by an empty text", [](Perms& a) { a.usIndexPerm.clear(); }, 128,
         [](const QVMarketPermission& p) { EXPECT_EQ(p.usCodeIndicesPermission, u"0"); }},
        {"Hong Kong level and options", [](Perms& a) {
             // Two changes in one answer are joined in one mask, 1 | 64 = 65.
             a.hkPerm = QStringLiteral("LV1");
             a.usOptionPerm = QStringLiteral("NO");
         },
         1 | 64,
         [](const QVMarketPermission& p) {
             EXPECT_EQ(p.hkPermission, u"LV1");
             EXPECT_FALSE(p.usOptionPermission);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sides are built anew for each case, since applying an answer writes into the
        // entitlements and would carry over to the next case.
        QVMarketPermission p = heldPermission();
        Perms a = sameAnswer();
        c.change(a);
        EXPECT_EQ(p.applyTradeStatusPerms(a), c.mask);
        // Must come after the first application, which returns the mask and also stores the new
        // values.
        c.check(p);
        // The same answer again changes nothing.
        EXPECT_EQ(p.applyTradeStatusPerms(a), 0);
    }
}

TEST(StatusBarEntitlements, LevelRisingFrom100To101LeavesTheOwnedLevelAndAMissingHkLevelAlwaysDiffers)
{
    // The reverse of the "BASIC" case above: going down from 101 to 100 pulls the owned level
    // along, while going up from 100 to 101 reports bit 4 and leaves the owned level at 100.
    QVMarketPermission p = heldPermission();
    p.usHqPermission = 100;
    p.usRealHqPermission = 100;
    EXPECT_EQ(p.applyTradeStatusPerms(sameAnswer()), 4);
    EXPECT_EQ(p.usHqPermission, 101);
    EXPECT_EQ(p.usRealHqPermission, 100);

    // QString's == treats a null and an empty string as equal, so a plain comparison would see no
    // change here. The first answer must still report bit 1, and it also marks the level as set,
    // which is why the second gives 0.
    QVMarketPermission fresh = heldPermission();
    fresh.hkPermission = QString(); // never set
    Perms a = sameAnswer();
    a.hkPerm = QString();
    EXPECT_EQ(fresh.applyTradeStatusPerms(a), 1) << "a held level never set differs even from an empty answer";
    EXPECT_EQ(fresh.applyTradeStatusPerms(a), 0);
}

TEST(StatusBarEntitlements, DepthBookListsCompareAsPieces)
{
    struct Case {
        const char* answered;
        const char* stored; // nullptr: never stored
        bool changed;
    };
    // Order does not matter, and "A,A" counts as equal to "A,B": both have two pieces and each
    // answered piece is in the stored list. A different number of pieces is a change, and so is an
    // empty answer when nothing was ever stored.
    const Case cases[] = {
        {"A,B", "B,A", false}, {"A,A", "A,B", false}, {"A", "A,B", true},
        {"", nullptr, true},   {"", "", false},        {"ARCA,NSDQ", "ARCA", true},
    };
    for (const Case& c : cases) {
        // The null check comes first because appending a null char pointer to a std::string is
        // undefined.
        SCOPED_TRACE(std::string(c.answered) + " vs " + (c.stored ? c.stored : "(none)"));
        // Keeps the difference between never stored, a null string, and stored as empty, on which
        // the fourth and fifth cases depend.
        const QString stored = c.stored ? QString::fromLatin1(c.stored) : QString();
        EXPECT_EQ(QVMarketPermission::depthPermissionChanged(QString::fromLatin1(c.answered), stored), c.changed);
    }
    QVMarketPermission p;
    // Returns whether the list changed and stores it, so the same list reports a change only the
    // first time.
    EXPECT_TRUE(p.applyDepthBookPerms(QStringLiteral("ARCA")));
    EXPECT_EQ(p.depthOrderBookPermission, u"ARCA");
    EXPECT_FALSE(p.applyDepthBookPerms(QStringLiteral("ARCA")));
}

TEST(StatusBarConnection, TipsPerStateCombination)
{
    struct Case {
        bool local, hq, pt, push;
        const char* image;
        const char* text; // nullptr: the icon is left alone
    };
    // A lost local network outranks the rest. With the quote connection down the text is the same
    // whether or not the platform connection is up, as long as push is up; with push down and
    // quotes up the text is in brackets.
    const Case cases[] = {
        {false, true, true, true, "QVCommon_unlink", "网络断开"}, {true, true, true, true, "QVCommon_link", "已连接"},
        {true, true, false, true, "QVCommon_unlink", "交易断开"}, {true, false, true, true, "QVCommon_unlink", "行情断开"},
        {true, false, false, true, "QVCommon_unlink", "行情断开"}, {true, true, true, false, "QVCommon_unlink", "[行情断开]"},
        {true, true, false, false, "QVCommon_unlink", "[服务断开]"}, {true, false, false, false, "QVCommon_unlink", "服务断开"},
        {true, false, true, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local << c.hq << c.pt << c.push);
        const auto tip = sb::linkTip(c.local, c.hq, c.pt, c.push);
        // Quotes and push down with the platform up is the one combination here that yields no
        // tip, so the absence of a tip is checked as strictly as its text.
        ASSERT_EQ(tip.has_value(), c.text != nullptr);
        if (!tip)
            continue;
        EXPECT_EQ(tip->image, QString::fromLatin1(c.image));
        EXPECT_EQ(tip->text, QString::fromUtf8(c.text));
    }
    // Neither size is passed through unchanged: width 140 comes out as 120 and width 50 as 60,
    // while height 34 is kept and height 14 is raised to 18.
    const sb::TipSize wide = sb::tipSize(140, 34);
    EXPECT_EQ(wide.width, 120);
    EXPECT_EQ(wide.height, 34);
    const sb::TipSize narrow = sb::tipSize(50, 14);
    EXPECT_EQ(narrow.width, 60);
    EXPECT_EQ(narrow.height, 18);
}

TEST(StatusBarConnection, NodeGradesAndTheNodeInUse)
{
    auto node = [](bool reachable, double avg, double loss) {
        QVServerIPNode n;
        n.code = QStringLiteral("N1");
        QVIPItem item;
        item.reachable = reachable;
        item.avgRespTime = avg;
        item.percentPacketLoss = loss;
        // Only the first address carries measurements. The two default ones bring the list to the
        // three addresses that isConnectedNode() asks for.
        n.ipList = {item, QVIPItem(), QVIPItem()};
        return n;
    };
    struct Case {
        bool reachable;
        double avg, loss;
        const char* grade;
        const char* colour;
    };
    // Both limits belong to the better grade: 100 ms is still 优 and 250 ms still 良, while 250.5 ms
    // is 差. Any packet loss, even 0.1, or an unreachable address gives 差 although 20 ms alone
    // would be 优.
    const Case cases[] = {
        {true, 100, 0, "  (优)", "#1aa665"}, {true, 250, 0, "  (良)", "#cc6600"}, {true, 250.5, 0, "  (差)", "#e6162d"},
        {true, 20, 0.1, "  (差)", "#e6162d"}, {false, 20, 0, "  (差)", "#e6162d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avg);
        const sb::NodeGrade g = sb::nodeGrade(node(c.reachable, c.avg, c.loss));
        EXPECT_EQ(g.text, QString::fromUtf8(c.grade));
        EXPECT_EQ(g.color.name(), QString::fromLatin1(c.colour));
    }
    EXPECT_TRUE(sb::nodeGrade(QVServerIPNode()).text.isEmpty()) << "a node without addresses has no grade";

    const QVServerIPNode n = node(true, 20, 0);
    // The node counts as in use if its code equals any one of the three codes passed in; here the
    // second matches.
    EXPECT_TRUE(sb::isConnectedNode(n, QStringLiteral("X"), QStringLiteral("N1"), QStringLiteral("Y")));
    EXPECT_FALSE(sb::isConnectedNode(n, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")));
    // The code N1 does match in the call below, so the result can only be false because an address
    // is missing.
    QVServerIPNode two = n;
    two.ipList.removeLast();
    EXPECT_FALSE(sb::isConnectedNode(two, QStringLiteral("N1"), QString(), QString())) << "needs all three addresses";
}

TEST(StatusBarMarquee, TimeWindowBoundsAndMissingWindow)
{
    // The window includes its start and excludes its end: 09:00 is inside, 16:10 is already
    // outside.
    const QTime start(9, 0), end(16, 10);
    EXPECT_TRUE(sb::timeWindowShowsKHS(QTime(9, 0), start, end));
    EXPECT_FALSE(sb::timeWindowShowsKHS(QTime(16, 10), start, end));
    EXPECT_FALSE(sb::timeWindowShowsKHS(QTime(8, 59, 59), start, end));
    // A default QTime is invalid and means that no window is set. The answer is then true at any
    // hour, even at 23:00, which lies past the given end.
    EXPECT_TRUE(sb::timeWindowShowsKHS(QTime(23, 0), QTime(), end)) << "no window: the Hong Kong / A-share list";
    EXPECT_TRUE(sb::timeWindowShowsKHS(QTime(3, 0), QTime(), QTime()));
}

TEST(StatusBarMarquee, StoredListsAreReadAgainstTheFixedTable)
{
    // Nothing stored (and an empty array, and a value that is no list): the twelve defaults, six ticked.
    for (const QVariant& stored : {QVariant(), QVariant(QVariantList()), QVariant(QStringLiteral("x"))}) {
        // All three unusable values must lead to the same defaults, so a damaged preference
        // behaves like a first start.
        const QList<QVKHSSettingModel> rows = QVMarqueeLists::selModelsFromStored(stored);
        ASSERT_EQ(rows.size(), 12);
        QStringList ticked;
        for (const QVKHSSettingModel& m : rows)
            if (m.select)
                ticked << m.code;
        EXPECT_EQ(ticked, (QStringList{"HSI.HK", "HSTECH.HK", "999010.HK", "000001.SH", "399001.SZ", "399006.SZ"}));
        EXPECT_EQ(rows.first().dataType, u"10001");
        EXPECT_EQ(rows[4].dataType, u"10009");
    }

    // The stored order with "588000.SH" as the fifth entry, ticked, one default row missing and
    // one unknown code: eleven rows in stored order, the old code read as the new one.
    QList<QVKHSSettingModel> defaults = QVMarqueeLists::selModelsFromStored(QVariant());
    // Reversing the table makes the stored order differ from the default order; otherwise the test
    // could not tell which of the two the result follows.
    std::reverse(defaults.begin(), defaults.end());
    QVariantList stored = QVMarqueeLists::storedForm(defaults);
    stored.removeAt(0); // "000688.SH" is not stored...
    stored.insert(4, QVariantMap{{QStringLiteral("code"), QStringLiteral("588000.SH")}, {QStringLiteral("select"), true}});
    // This entry pushes the former code from index 4 to 5. Once the unknown code is dropped on
    // reading, the former code is back at index 4, where it is expected below.
    stored.insert(2, QVariantMap{{QStringLiteral("code"), QStringLiteral("NOPE.HK")}, {QStringLiteral("select"), true}});
    const QList<QVKHSSettingModel> rows = QVMarqueeLists::selModelsFromStored(stored);
    // Twelve entries, less one removed, plus two inserted make 13 stored; dropping the unknown
    // code leaves 12.
    ASSERT_EQ(rows.size(), 12);
    // Second in the reversed table, this row became first when the entry before it was removed.
    EXPECT_EQ(rows[0].code, u"399006.SZ");
    EXPECT_EQ(rows[4].code, u"000688.SH") << "...but its former code is, fifth";
    EXPECT_EQ(rows[4].name, u"科创50");
    EXPECT_TRUE(rows[4].select);
    for (const QVKHSSettingModel& m : rows)
        EXPECT_NE(m.code, u"NOPE.HK");

    // Here a default goes missing with no former code to replace it. Removing index 3 moves
    // 999010.HK from index 4 to 3, and no gap or refill may appear.
    QVariantList eleven = QVMarqueeLists::storedForm(QVMarqueeLists::selModelsFromStored(QVariant()));
    eleven.removeAt(3);
    const QList<QVKHSSettingModel> elevenRows = QVMarqueeLists::selModelsFromStored(eleven);
    ASSERT_EQ(elevenRows.size(), 11) << "a default row missing from the stored list is not added back";
    EXPECT_EQ(elevenRows[3].code, u"999010.HK");
}

TEST(StatusBarClock, TickNumbersAndTheDailyCheck)
{
    // The number is hours times 100 plus minutes, with date and seconds dropped: 08:59:59 gives 8
    // * 100 + 59 = 859. An empty text gives 0.
    EXPECT_EQ(sb::clockNumber(QStringLiteral("05/06 08:59:59")), 859);
    EXPECT_EQ(sb::clockNumber(QStringLiteral("05/06 09:00:00")), 900);
    EXPECT_EQ(sb::clockNumber(QStringLiteral("")), 0);
    EXPECT_TRUE(sb::isThirdSecond(0));
    // The clock ticks in half seconds, so fractions must not pass: rounding 2.5 up to 3 would
    // start the check one tick early.
    EXPECT_FALSE(sb::isThirdSecond(1.5));
    EXPECT_FALSE(sb::isThirdSecond(2.5));
    EXPECT_TRUE(sb::isThirdSecond(3));

    const QString today = QStringLiteral("2024-05-06");
    // The arguments are the preference, the day of the last check and today. "0" switches the
    // check off, but an empty preference does not: the third call still asks, because the last
    // check was on another day.
    EXPECT_EQ(sb::transferCheck(QStringLiteral("0"), QString(), today), sb::TransferCheck::SwitchedOff);
    EXPECT_EQ(sb::transferCheck(QStringLiteral("1"), today, today), sb::TransferCheck::DoneToday);
    EXPECT_EQ(sb::transferCheck(QString(), QStringLiteral("2024-05-03"), today), sb::TransferCheck::Ask);
    // The range starts at the stored day and ends today. The date argument matters when nothing is
    // stored: 6 May less seven days gives 29 April, across the month's end.
    const sb::TransferRange fromStored = sb::transferRange(QStringLiteral("2024-05-03"), today, QDate(2024, 5, 6));
    EXPECT_EQ(fromStored.startDate, u"2024-05-03");
    EXPECT_EQ(fromStored.endDate, today);
    EXPECT_EQ(sb::transferRange(QString(), today, QDate(2024, 5, 6)).startDate, u"2024-04-29") << "seven days back";

    // The range is the two days before the given one, so 6 May gives 4 to 5 May and leaves out the
    // day itself.
    const sb::AnalysisRange r = sb::analysisRange(QStringLiteral("2024-05-06"));
    EXPECT_EQ(r.start, u"2024-05-04");
    EXPECT_EQ(r.end, u"2024-05-05");
    // A date not written as yyyy-MM-dd gives an empty start instead of a guessed day.
    EXPECT_TRUE(sb::analysisRange(QStringLiteral("06/05/2024")).start.isEmpty());
}
