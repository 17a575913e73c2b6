// The trade workspace's rules: tabs by rights and their later arrival, the stored index, which page
// a tab shows and where hot keys go, the banner band, the regular page's frames and chart heights,
// the page tab strip's geometry, selection and titles, and the rename window's filter.
#include "models/trade/workspace/QVTradeWorkspaceRules.h"

#include <gtest/gtest.h>

using namespace qv::tradews;
using Choice = PageChoice;

namespace {

QString fq(const char* text)
{
    return QString::fromUtf8(text);
}

Rights rights(bool aShare, bool futures, const char* us = "2", const char* ashare = "2", const char* fut = "2")
{
    Rights r;
    r.status = fq("6");
    r.usStatus = fq(us);
    r.aShareStatus = fq(ashare);
    r.futuresStatus = fq(fut);
    r.aSharePermission = aShare;
    r.supportSpTrade = futures;
    return r;
}

void expectRect(const QRectF& r, double x, double y, double w, double h, const char* what)
{
    EXPECT_NEAR(r.x(), x, 1e-6) << what;
    EXPECT_NEAR(r.y(), y, 1e-2) << what;
    EXPECT_NEAR(r.width(), w, 1e-2) << what;
    EXPECT_NEAR(r.height(), h, 1e-2) << what;
}

} // namespace

TEST(TradeWorkspaceRules, TabsFollowTheRightsAndLaterRightsInsertTheirTab)
{
    EXPECT_EQ(initialTitles(rights(false, false)), (QStringList{fq("港股交易"), fq("美股交易")}));
    EXPECT_EQ(initialTitles(rights(true, true)),
              (QStringList{fq("港股交易"), fq("美股交易"), fq("A股交易"), fq("期货交易")}));

    // Futures after the A-share tab: appended as the fourth.
    QStringList titles = initialTitles(rights(true, false));
    EXPECT_EQ(insertionIndex(titles, kFutures), 3);
    // A-share after the futures tab: inserted at 2, before it.
    titles = initialTitles(rights(false, true));
    EXPECT_EQ(insertionIndex(titles, kAShare), 2);
    titles.insert(2, titleOfTradeType(kAShare));
    EXPECT_EQ(titles.at(3), fq("期货交易"));
    // Present already, or not a market that arrives later: nothing.
    EXPECT_EQ(insertionIndex(titles, kAShare), std::nullopt);
    EXPECT_EQ(insertionIndex(titles, kFutures), std::nullopt);
    EXPECT_EQ(insertionIndex(titles, kUS), std::nullopt);

    // Titles and trade types both ways; unknown titles are Hong Kong.
    for (int t : {0, 1, 2, 3})
        EXPECT_EQ(tradeTypeOfTitle(titleOfTradeType(t)), t);
    EXPECT_EQ(tradeTypeOfTitle(fq("自定义")), kHongKong);
    EXPECT_EQ(titleOfTradeType(9), fq("港股交易"));
}

TEST(TradeWorkspaceRules, StoredIndexOutsideTheTabsOpensTheFirst)
{
    struct Case {
        QVariant stored;
        int tabs, expected;
    } cases[] = {
        {QVariant(), 2, 0}, {QVariant(1), 2, 1},  {QVariant(3), 2, 0},  {QVariant(3), 4, 3},
        {QVariant(-1), 4, 0}, {QVariant(fq("x")), 4, 0}, {QVariant(fq("2")), 4, 2}, {QVariant(0), 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storedTabIndex(c.stored, c.tabs), c.expected) << c.stored.toString().toStdString() << " of " << c.tabs;
}

TEST(TradeWorkspaceRules, TabsChooseTheirPageByIndexAndTitle)
{
    const QString hk = fq("港股交易"), us = fq("美股交易"), a = fq("A股交易"), sp = fq("期货交易");
    struct Case {
        int index;
        QString title;
        Rights r;
        Choice expected;
    } cases[] = {
        {0, hk, rights(true, true, "0", "0", "0"), {Choice::Regular, kHongKong}},
        {1, us, rights(false, false), {Choice::Regular, kUS}},
        {1, us, rights(false, false, "1"), {Choice::OpenAccount, kUS}},
        {2, a, rights(true, true), {Choice::Regular, kAShare}},
        {2, a, rights(true, true, "2", "0"), {Choice::OpenAccount, kAShare}},
        // The A-share right was lost: the shown page stays.
        {2, a, rights(false, true), {Choice::Keep, kHongKong}},
        {2, sp, rights(false, true), {Choice::Regular, kFutures}},
        {3, sp, rights(true, true, "2", "2", "1"), {Choice::OpenAccount, kFutures}},
        {4, sp, rights(true, true), {Choice::Keep, kHongKong}},
        {1, fq("自定义"), rights(true, true), {Choice::Keep, kHongKong}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choosePage(c.index, c.title, c.r), c.expected) << c.index << ' ' << c.title.toStdString();
}

TEST(TradeWorkspaceRules, HotKeysGoToThePageOnScreenAndNowhereWhileAPromptIsShown)
{
    // All four tabs, then the A-share right is lost and the A-share tab is selected: the Hong
    // Kong page stays on screen, so Buy goes to it, never to the futures page behind index 2.
    const Rights lost = rights(false, true);
    std::optional<Choice> shown = choosePage(0, fq("港股交易"), lost);
    const Choice next = choosePage(2, fq("A股交易"), lost);
    if (next.kind != Choice::Keep)
        shown = next;
    EXPECT_EQ(hotKeyTradeType(shown), kHongKong);

    EXPECT_EQ(hotKeyTradeType(Choice{Choice::Regular, kFutures}), kFutures);
    EXPECT_EQ(hotKeyTradeType(Choice{Choice::OpenAccount, kUS}), std::nullopt);
    EXPECT_EQ(hotKeyTradeType(std::nullopt), std::nullopt);
}

TEST(TradeWorkspaceRules, CancelAllReachesTicketAndListPriceStepsOnlyTheList)
{
    EXPECT_EQ(stockPageHotKeyRoute(fq("KeyID_CancelAllOrders")), (HotKeyRoute{true, true}));
    EXPECT_EQ(stockPageHotKeyRoute(fq("KeyId_OrderPricePlus")), (HotKeyRoute{false, true}));
    EXPECT_EQ(stockPageHotKeyRoute(fq("KeyId_OrderPriceMinus")), (HotKeyRoute{false, true}));
    EXPECT_EQ(stockPageHotKeyRoute(fq("KeyId_Buy")), (HotKeyRoute{true, false}));
}

TEST(TradeWorkspaceRules, BannerHeightPerTabAndLevel)
{
    struct Case {
        int index;
        bool hkLevels, usDisplay;
        int height;
    } cases[] = {
        {0, false, true, 50}, {0, true, false, 0}, {1, true, false, 50}, {1, false, true, 0},
        {2, false, false, 0}, {3, false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bannerHeight(c.index, c.hkLevels, c.usDisplay), c.height) << c.index;
    EXPECT_TRUE(bannerMaskApplies(1));
    EXPECT_TRUE(bannerMaskApplies(6));
    EXPECT_FALSE(bannerMaskApplies(4));
}

TEST(TradeWorkspaceRules, RegularPageFramesAt1200By800)
{
    const RegularFrames f = regularFrames(1200, 800, false, kDefaultChartHeight);
    expectRect(f.watchlist, 0, 0, 260, 800, "watchlist");
    expectRect(f.ticket, 260, 500, 428, 300, "ticket");
    expectRect(f.chart, 260, 100, 428, 400, "chart");
    expectRect(f.summary, 688, 644, 512, 156, "summary");
    expectRect(f.orderList, 688, 0, 512, 429.333, "order list");
    expectRect(f.positions, 688, 429, 512, 214.667, "positions");
    ASSERT_EQ(f.separators.size(), 6);
    expectRect(f.separators.at(3), 688, 428.333, 512, 1, "order list's upper edge");
    expectRect(f.separators.at(5), 260, 100, 428, 1, "chart's lower edge");

    // Mini charts widen the watchlist by 54 and move both other columns.
    const RegularFrames wide = regularFrames(1200, 800, true, kDefaultChartHeight);
    EXPECT_EQ(wide.watchlist.width(), 314);
    EXPECT_EQ(wide.ticket.x() - f.ticket.x(), 54);
    EXPECT_EQ(wide.summary.x() - f.summary.x(), 54);
    EXPECT_EQ(wide.summary.width(), 458);

    // A summary that asks for more (its scroll bar) takes it from the order list and the
    // holdings; less than its standard height, or more than a third of the page, it is not given.
    const RegularFrames tall = regularFrames(1200, 800, false, kDefaultChartHeight, 0, 170);
    expectRect(tall.summary, 688, 630, 512, 170, "taller summary");
    expectRect(tall.orderList, 688, 0, 512, 420, "order list under a taller summary");
    expectRect(tall.positions, 688, 420, 512, 210, "positions under a taller summary");
    EXPECT_EQ(regularFrames(1200, 800, false, kDefaultChartHeight, 0, 100).summary.height(), 156);
    EXPECT_NEAR(regularFrames(1200, 600, false, kDefaultChartHeight, 0, 400).summary.height(), 200, 1);

    // A Qt frame of the order list's lower-left frame.
    EXPECT_EQ(flipped(f.ticket, 800), QRect(260, 0, 428, 300));
    EXPECT_EQ(flipped(f.chart, 800), QRect(260, 300, 428, 400));
}

TEST(TradeWorkspaceRules, ChartHeightsFoldedUnfoldedAndInTheHeader)
{
    EXPECT_EQ(chartHeightAfterFold(true, 119), 400);
    EXPECT_EQ(chartHeightAfterFold(false, 94), 434);
    EXPECT_EQ(chartHeightAfterFold(false, 94.9), 434);
    // The chart keeps its height through a resize.
    EXPECT_EQ(regularFrames(1400, 900, false, 434).chart, QRectF(260, 900 - kTicketHeight - 434, 428, 434));
    // A page too short for it (1366 x 768): the chart ends at the page's bottom.
    for (const double h : {600.0, 640.0, 300.0})
        EXPECT_EQ(regularFrames(1294, h, false, 434).chart, QRectF(260, 0, 428, h - kTicketHeight)) << h;

    EXPECT_EQ(kFoldedHeaderHeight, 59);
    EXPECT_EQ(unfoldedHeaderHeight(12), 99);
    EXPECT_EQ(unfoldedHeaderHeight(14), 119);
    EXPECT_EQ(unfoldedHeaderHeight(14, true), 116);
    EXPECT_EQ(unfoldedHeaderHeight(0), 19);

    EXPECT_EQ(defaultChartSecurity(2)->code, fq("BABA"));
    EXPECT_EQ(defaultChartSecurity(0)->dataType, fq("10000"));
    EXPECT_EQ(defaultChartSecurity(4), std::nullopt);
    ASSERT_EQ(periods().size(), 11);
    EXPECT_FALSE(periods().at(7).tradeTags); // 15 minutes
    EXPECT_TRUE(periods().at(7).marketK);
    EXPECT_TRUE(periods().at(4).tradeTags); // month
    EXPECT_FALSE(periods().at(1).marketK);
}

TEST(TradeWorkspaceRules, StripGeometry)
{
    // No titles: the add button stands at L.
    StripFrames f = stripFrames(900, 30, 0, true, true);
    EXPECT_TRUE(f.tabs.isEmpty());
    EXPECT_EQ(f.addButton->x(), 40);

    // Five tabs in 900 with home and add: 146 wide.
    f = stripFrames(900, 30, 5, true, true);
    ASSERT_EQ(f.tabs.size(), 5);
    EXPECT_EQ(f.tabs.at(1).x(), 186);
    EXPECT_EQ(f.tabs.at(4).x(), 624);
    EXPECT_EQ(f.tabs.at(0).width(), 146);
    EXPECT_EQ(f.addButton->x(), 770);
    EXPECT_EQ(*f.toolLineX, 800);

    // Ten tabs in 1,200: 103 wide from 40, add button at 1,070.
    f = stripFrames(1200, 30, 10, true, true);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(f.tabs.at(i).x(), 40 + 103 * i);
        EXPECT_EQ(f.tabs.at(i).width(), 103);
    }
    EXPECT_EQ(f.addButton->x(), 1070);

    // The 150-point rule: n * 150 + 170 keeps the width, one point less shrinks them all.
    EXPECT_EQ(stripFrames(4 * 150 + 170, 30, 4, true, true).tabs.at(3).width(), 150);
    EXPECT_LT(stripFrames(4 * 150 + 169, 30, 4, true, true).tabs.at(0).width(), 150);

    // The trade workspace's strip: no home, no add button, shrinks within the width.
    f = stripFrames(500, 30, 4, false, false);
    EXPECT_FALSE(f.addButton.has_value());
    EXPECT_EQ(f.tabs.at(3), QRectF(375, 0, 125, 30));
    EXPECT_EQ(stripFrames(800, 30, 4, false, false).tabs.at(3).x(), 450);
}

TEST(TradeWorkspaceRules, StripSelectionFixedTabsAndGeneratedTitles)
{
    struct Case {
        int selected, removed;
        bool home;
        int expected;
    } cases[] = {
        {0, 0, false, 0},  // the selected first tab: the new first
        {0, 0, true, -1},  // ... or the home tab
        {3, 1, false, 2},  // left of the selection: the same tab
        {1, 3, false, 1},  // right of it: nothing
        {2, 2, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectionAfterDelete(c.selected, c.removed, c.home), c.expected) << c.selected << '/' << c.removed;
    EXPECT_EQ(selectionAfterInsert(2, 2), 0);
    EXPECT_EQ(selectionAfterInsert(3, 2), 3);

    EXPECT_TRUE(tabIsFixed(1, 2));
    EXPECT_FALSE(tabIsFixed(2, 2));

    const QString word = fq("自定义");
    EXPECT_EQ(generatedTitle(word, {}), word);
    EXPECT_EQ(generatedTitle(word, {fq("A"), word + u'1'}), word + u'2');
    // Every title is compared, the first tab's included.
    EXPECT_EQ(generatedTitle(word, {word + u'1'}), word + u'2');
    EXPECT_EQ(generatedTitle(word, {word + u'1', word + u'2', word + u'3'}), word + u'4');
}

TEST(TradeWorkspaceRules, RenameFilterKeepsLettersIdeographsAndDigits)
{
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"ab\xF0\x9F\x98\x80", "ab"},          // an emoji typed
        {"a\xF0\x9F\x98\x80" "b", "ab"},       // pasted between two letters
        {"ab ", "ab"},                          // a space after two letters
        {"a b", "a "},                          // between: the last character goes
        {"abcdefghijkl", "abcdefghij"},         // 12 letters pasted
        {"ab cd ef gh i", "ab cd ef g"},        // longer than 10: cut, not tested
        {"abc!!", "abc!"},                      // one character per change
        {"\xE4\xBA\xA4\xE6\x98\x93" "12", "\xE4\xBA\xA4\xE6\x98\x93" "12"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filterRenameText(fq(c.typed)), fq(c.shown)) << c.typed;

    EXPECT_TRUE(renameCandidateAllowed(QString()));
    EXPECT_TRUE(renameCandidateAllowed(fq("a")));
    EXPECT_TRUE(renameCandidateAllowed(fq("\xE4\xBA\xA4")));
    EXPECT_FALSE(renameCandidateAllowed(fq("ab")));
    EXPECT_FALSE(renameCandidateAllowed(fq("!")));
}
