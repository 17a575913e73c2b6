// What the condition-order window and form show for their state: window sizes and titles, the
// menus of each market (items, dimmed items, defaults), the session switch and its lock, the rows
// per type, the direction and the place button, the holding's words, the short-sell row, the
// recent codes and the tracked extreme of a modified trailing order.
#include "trade/model/condorder/CondOrderLayout.h"

#include <gtest/gtest.h>

namespace {

// Expected titles are Chinese literals, so the bytes are decoded as UTF-8 explicitly. ASCII values
// such as codes and amounts pass through unchanged and can share the helper.
QString layoutText(const char* text)
{
    return QString::fromUtf8(text);
}

// Fills just the market, the condition type and the security; the other fields keep the form's own
// defaults. The security stays 00700.HK unless a code is passed, so formOf(3, 2) is a futures form
// holding a Hong Kong stock, and tests that call it so exercise tradeType rather than the code.
CondOrderForm formOf(int tradeType, qint64 orderType, const char* code = "00700.HK", const char* dataType = "10000")
{
    CondOrderForm f;
    f.tradeType = tradeType;
    f.orderType = orderType;
    f.stockItem = QVStockItem::itemWithCode(layoutText(code), layoutText("x"), layoutText(dataType));
    return f;
}

} // namespace

TEST(CondOrderLayout, WindowHeightsAndTitles)
{
    struct Case {
        int tradeType;
        qint64 orderType;
        int height;
    };
    // The grid type outranks the market: {2, 6} gives 436, not the 424 that market 2 has for types
    // 0 and 3. The 400 cases cover the other markets.
    for (const Case& c : {Case{0, 6, 436}, Case{2, 6, 436}, Case{2, 0, 424}, Case{2, 3, 424}, Case{0, 0, 400},
                          Case{1, 2, 400}, Case{3, 5, 400}})
        EXPECT_EQ(CondOrderLayout::windowHeight(c.tradeType, c.orderType), c.height) << c.tradeType << "/" << c.orderType;
    // The first argument here is the form's mode, not its market. Mode 1 is a modification and
    // names the condition type in the title; mode 2 gives the general title even for the grid
    // type.
    EXPECT_EQ(CondOrderLayout::windowTitle(1, 6), layoutText("修改网格条件"));
    EXPECT_EQ(CondOrderLayout::windowTitle(2, 6), layoutText("条件单"));
    EXPECT_EQ(CondOrderLayout::windowTitle(1, 9), layoutText("修改价格条件")) << "a type outside 0..6";
    EXPECT_EQ(CondOrderLayout::typeName(-1), layoutText("价格条件"));
    EXPECT_EQ(CondOrderLayout::marketIcon(3), layoutText("QVCommon_Fut"));
    EXPECT_EQ(CondOrderLayout::marketMenuIcon(3), layoutText("QVCommon_hkIcon")) << "the futures item shows the Hong Kong icon";
    EXPECT_EQ(CondOrderLayout::offeredTypes(3).size(), 6) << "no grid for futures";
    EXPECT_FALSE(CondOrderLayout::offeredTypes(3).contains(6));
    EXPECT_EQ(CondOrderLayout::offeredTypes(2).size(), 7);
}

TEST(CondOrderLayout, MarketMenuFollowsTheAccounts)
{
    // A default account has an empty status, and that alone must empty the menu, market 0
    // included.
    CondOrderLayout::Account a;
    EXPECT_TRUE(CondOrderLayout::marketMenu(a).isEmpty()) << "no securities account";
    a.status = layoutText("6");
    EXPECT_EQ(CondOrderLayout::marketMenu(a), (QList<int>{0}));
    a.usStockStatus = layoutText("2");
    a.agtStockStatus = layoutText("2");
    // agtStockStatus is already "2" at this point, yet market 1 is still missing; it appears below
    // once aSharePermission is set.
    EXPECT_EQ(CondOrderLayout::marketMenu(a), (QList<int>{0, 2})) << "A-shares need the quote permission too";
    a.aSharePermission = true;
    a.supportSpTrade = true;
    // The list order is the menu order, so market 2 must stay ahead of market 1. Sorting by number
    // would break this.
    EXPECT_EQ(CondOrderLayout::marketMenu(a), (QList<int>{0, 2, 1, 3}));
}

TEST(CondOrderLayout, PriceTypeMenusPerMarketWithDefaults)
{
    // assign is the position of the typed price in titles and def the position preselected for the
    // form. Both are indexes into that market's own list, so one number means different prices: 3
    // is the typed price in the Hong Kong list but the last price in the US list.
    struct Case {
        int tradeType;
        qint64 orderType;
        bool hkFutures;
        const char* amount;
        QStringList titles;
        int assign;
        int def;
    };
    const QStringList hk{layoutText("买十价"), layoutText("买五价"), layoutText("买一价"), layoutText("指定价"), layoutText("市价单"), layoutText("最新价"), layoutText("卖一价"), layoutText("卖五价"), layoutText("卖十价")};
    const QStringList us{layoutText("买一价"), layoutText("指定价"), layoutText("市价单"), layoutText("最新价"), layoutText("卖一价")};
    // The Hong Kong list without the market order. Entries after the typed price move down by one,
    // so ask 1 is index 6 in hk but 5 here.
    const QStringList hkf{layoutText("买十价"), layoutText("买五价"), layoutText("买一价"), layoutText("指定价"), layoutText("最新价"), layoutText("卖一价"), layoutText("卖五价"), layoutText("卖十价")};
    // With no holding, a trailing order starts at the last price: 5, 3 and 3 in the first three
    // rows. With a futures holding the sign decides: amount "-1" in the five-item list gives 4
    // (ask 1), and "1" gives 0 (bid 1). A rebound order takes ask 1 even though its amount is
    // positive.
    const Case cases[] = {
        {0, 3, false, "", hk, 3, 5},
        {1, 3, false, "", {layoutText("买五价"), layoutText("买一价"), layoutText("指定价"), layoutText("最新价"), layoutText("卖一价"), layoutText("卖五价")}, 2, 3},
        {2, 3, false, "", us, 1, 3},
        {0, 0, false, "", hk, 3, 3},   // price and time start with a typed price
        {2, 1, false, "", us, 1, 1},
        {3, 3, true, "2", hkf, 3, 2},  // long holding: bid 1
        {3, 3, true, "-2", hkf, 3, 5}, // short holding: ask 1
        {3, 4, true, "2", hkf, 3, 5},  // rebound buy: ask 1
        {3, 3, false, "-1", us, 1, 4},
        {3, 3, false, "1", us, 1, 0},
    };
    for (const Case& c : cases) {
        CondOrderForm f = formOf(c.tradeType, c.orderType);
        // priceTitles and assignIndex take the futures flag as an argument, while defaultIndex
        // reads it from the form. Both must carry the same value, or the default would point into
        // another list.
        f.isHKFuturesDeal = c.hkFutures;
        f.currentAmount = layoutText(c.amount);
        EXPECT_EQ(CondOrderLayout::priceTitles(c.tradeType, c.hkFutures), c.titles) << c.tradeType;
        EXPECT_EQ(CondOrderLayout::assignIndex(c.tradeType, c.hkFutures), c.assign) << c.tradeType;
        EXPECT_EQ(CondOrderLayout::defaultIndex(f), c.def) << c.tradeType << "/" << c.orderType << "/" << c.amount;
    }
    // A futures form without a security lists every code.
    EXPECT_EQ(CondOrderLayout::priceTitles(3, false, false), hk);
}

TEST(CondOrderLayout, AnIndexFromAnotherListFallsBackToTheDefault)
{
    // A US trailing order has five prices, indexes 0 to 4, and defaults to 3, the last price.
    CondOrderForm f = formOf(2, 3, "AAPL", "20000");
    EXPECT_EQ(CondOrderLayout::validIndex(f, layoutText("5")), layoutText("3")) << "index 5 of the Hong Kong list in the US list of five";
    EXPECT_EQ(CondOrderLayout::validIndex(f, layoutText("4")), layoutText("4"));
    // Text that is not a number takes the same way out as an index past the end.
    EXPECT_EQ(CondOrderLayout::validIndex(f, layoutText("x")), layoutText("3"));
    f.entrPriMenu = layoutText("3");
    EXPECT_EQ(CondOrderLayout::entrustPriceText(f), layoutText("最新价"));
    f.entrPriMenu = layoutText("1");
    // Index 1 is the typed price in the US list. QString comparison treats null and empty alike,
    // so this accepts either.
    EXPECT_EQ(CondOrderLayout::entrustPriceText(f), QString()) << "a typed price shows no title";
}

TEST(CondOrderLayout, DimmedPriceItems)
{
    // Trailing and rebound never take a typed price.
    for (qint64 t : {3, 4}) {
        const CondOrderForm f = formOf(0, t);
        // The third argument is the answer of sessionApplies, which the caller works out first.
        // Index 3 is the typed price in the Hong Kong list and 5 the last price.
        EXPECT_FALSE(CondOrderLayout::priceItemEnabled(f, 3, false));
        EXPECT_TRUE(CondOrderLayout::priceItemEnabled(f, 5, false));
    }
    // A Hong Kong grey-market security while the switch applies: bid 10, market, ask 10 dimmed.
    CondOrderForm f = formOf(0, 0, "02977.HK");
    // The switch needs three things at once for a Hong Kong security: its code in the list, a
    // state such as 7, and the flag that allows condition orders. The steps below take away the
    // state and then the flag, one at a time.
    CondOrderLayout::GreyMarket grey{{layoutText("02977.HK")}, 7, true};
    ASSERT_TRUE(CondOrderLayout::sessionApplies(f, grey));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(CondOrderLayout::priceItemEnabled(f, i, true), i != 0 && i != 4 && i != 8) << i;
    // The grey market closed (state 9): the switch does not apply, the items come back and the row hides.
    grey.preIpoDealStatus = 9;
    EXPECT_FALSE(CondOrderLayout::sessionApplies(f, grey));
    EXPECT_TRUE(CondOrderLayout::priceItemEnabled(f, 4, false));
    EXPECT_FALSE(CondOrderLayout::sessionRowShown(f, false));
    // The state goes back to 7 so that the refusal below can come from the flag alone.
    grey.preIpoDealStatus = 7;
    grey.supportDarkConditionSheet = false;
    EXPECT_FALSE(CondOrderLayout::sessionApplies(f, grey)) << "the white list must allow it";
    // The US form passes with the flag off and a code that is not in the list, so the grey-market
    // conditions do not bind market 2. Market 1 is refused under the same data.
    EXPECT_TRUE(CondOrderLayout::sessionApplies(formOf(2, 0, "AAPL"), grey));
    EXPECT_FALSE(CondOrderLayout::sessionApplies(formOf(1, 0, "600519.SH"), grey));
}

TEST(CondOrderLayout, UsMarketOrderLocksTheSessionAndLastPriceUnlocksIt)
{
    CondOrderForm f = formOf(2, 0, "AAPL", "20000");
    f.supportAfBf = true;
    // Permission is granted beforehand so that the check below can see the lock take it away.
    f.allowGreyAfbf = true;
    f.entrPriMenu = layoutText("2"); // market order
    // applySessionLock does two jobs: it returns what the row shows and it writes allowGreyAfbf in
    // the form. It has to run again after each change of price or support, since an earlier
    // SessionLock does not follow the form.
    CondOrderLayout::SessionLock lock = CondOrderLayout::applySessionLock(f, true);
    EXPECT_TRUE(lock.masked);
    EXPECT_FALSE(f.allowGreyAfbf);
    EXPECT_FALSE(lock.allowShown);
    f.entrPriMenu = layoutText("3"); // last price
    lock = CondOrderLayout::applySessionLock(f, true);
    EXPECT_FALSE(lock.masked);
    CondOrderLayout::allowClicked(f, true, true);
    EXPECT_TRUE(f.allowGreyAfbf);
    // Without extended-hours support the mask stays and "允许" is not shown.
    f.supportAfBf = false;
    // The price is still the last price and the click has left allowGreyAfbf true, so the missing
    // support alone brings the mask back.
    lock = CondOrderLayout::applySessionLock(f, true);
    EXPECT_TRUE(lock.masked);
    EXPECT_FALSE(lock.allowShown);
    // Take-profit/stop-loss: either leg at market locks it.
    CondOrderForm tp = formOf(2, 2, "AAPL", "20000");
    tp.supportAfBf = true;
    // Type 2 has a price menu for each leg, so the lock must look at these two fields and not only
    // at entrPriMenu, which is left unset here. Leg 1 is at the last price, which would not lock;
    // leg 2 is the market order.
    tp.entrPri1Menu = layoutText("3");
    tp.entrPri2Menu = layoutText("2");
    EXPECT_TRUE(CondOrderLayout::applySessionLock(tp, true).masked);
    // Futures: the night session only with a contract that has one (and "附加" for the time type).
    CondOrderForm fut = formOf(3, 1, "HSI2501", "10009");
    fut.isSupportT1 = true;
    // The contract has a night session, but a time order without the addition ignores the click.
    // The same click works once isAddition is set.
    CondOrderLayout::allowClicked(fut, true, false);
    EXPECT_FALSE(fut.allowGreyAfbf);
    fut.isAddition = true;
    CondOrderLayout::allowClicked(fut, true, false);
    EXPECT_TRUE(fut.allowGreyAfbf);
    // For futures the row shows even when the second argument is false, the value that hides it
    // for a Hong Kong form.
    EXPECT_TRUE(CondOrderLayout::sessionRowShown(fut, false));
}

TEST(CondOrderLayout, RowsPerType)
{
    CondOrderForm f = formOf(0, 1);
    CondOrderLayout::Rows r = CondOrderLayout::rowsOf(f);
    EXPECT_TRUE(r.time);
    EXPECT_TRUE(r.addCond);
    EXPECT_FALSE(r.secondCondition) << "the extra price only with 附加";
    EXPECT_FALSE(r.validity);
    EXPECT_FALSE(CondOrderLayout::sessionRowShown(formOf(2, 1, "AAPL"), true)) << "no session row without 附加";
    f.isAddition = true;
    // Rows is computed from the form at the time of the call, so it must be fetched again after a
    // field changes.
    r = CondOrderLayout::rowsOf(f);
    EXPECT_TRUE(r.secondCondition);
    EXPECT_TRUE(r.validity);

    r = CondOrderLayout::rowsOf(formOf(0, 2));
    EXPECT_EQ(r.costTit, layoutText("成本"));
    EXPECT_EQ(r.proPriTit, layoutText("上涨"));
    EXPECT_EQ(r.lossPriTit, layoutText("下跌"));
    EXPECT_EQ(r.entrPri1Tit, layoutText("上涨价格"));
    EXPECT_TRUE(r.secondPrice);
    EXPECT_FALSE(r.orderAmount);
    EXPECT_TRUE(CondOrderLayout::rowsOf(formOf(3, 2)).orderAmount) << "futures keep the margin";

    CondOrderForm trail = formOf(0, 3);
    r = CondOrderLayout::rowsOf(trail);
    EXPECT_FALSE(r.reference);
    EXPECT_TRUE(r.custom);
    // isShowTrackCustumPri counts for type 3 only. When the same form is switched to type 4 below
    // with the flag still set, the reference row goes away.
    trail.isShowTrackCustumPri = true;
    r = CondOrderLayout::rowsOf(trail);
    EXPECT_TRUE(r.reference);
    EXPECT_TRUE(r.lineView);
    EXPECT_EQ(r.costTit, layoutText("最高点≥"));
    trail.orderType = 4;
    EXPECT_FALSE(CondOrderLayout::rowsOf(trail).reference) << "each type keeps its own 自定义";
    // The line break belongs to the title, so the comparison fails if the label is put on one
    // line.
    EXPECT_EQ(CondOrderLayout::rowsOf(formOf(0, 5)).costTit, layoutText("跟踪\n股票"));

    r = CondOrderLayout::rowsOf(formOf(0, 6));
    // The grid type replaces the usual trigger area with a form of its own but keeps the validity
    // row.
    EXPECT_FALSE(r.triggerArea);
    EXPECT_TRUE(r.gridForm);
    EXPECT_TRUE(r.validity);
    EXPECT_EQ(CondOrderLayout::tipsText(6), layoutText("网格条件单不支持沽空"));
    EXPECT_TRUE(CondOrderLayout::tipsText(3).contains(layoutText("持仓为0")));
    EXPECT_FALSE(CondOrderLayout::tipsText(0).contains(layoutText("持仓为0")));
    EXPECT_EQ(CondOrderLayout::amountTitle(3), layoutText("初始保证金"));
    EXPECT_EQ(CondOrderLayout::sessionTitle(3), layoutText("夜市交易"));
    EXPECT_EQ(CondOrderLayout::sessionTitle(2), layoutText("盘前盘后"));
    EXPECT_EQ(CondOrderLayout::sessionTitle(0), layoutText("暗盘触发"));
}

TEST(CondOrderLayout, DirectionAndPlaceButton)
{
    // buyButton is the side asked for, isBuy the side the form must end up with; the two differ
    // where the type or the holding decides. buyTitle belongs to the first button, which can read
    // as a sell when it is the only one left.
    struct Case {
        int tradeType;
        qint64 orderType;
        bool buyButton;
        const char* amount;
        bool shorts;
        bool isBuy;
        const char* buyTitle;
        bool sellVisible;
        const char* submit;
        const char* bg;
    };
    // Types 2 and 3 sell and type 4 buys, whichever side was asked for. A negative holding turns
    // type 3 into a buy that closes the short, for US shares only when shorts is true: "-5" gives
    // a buy with it and a sell without it. Types 0 and 6 keep the chosen side and both buttons,
    // and the grid has a neutral submit title and colour.
    const Case cases[] = {
        {0, 2, true, "", false, false, "卖出", false, "卖出", "kTheme_Deal_sellBg"},
        {0, 3, true, "", false, false, "卖出", false, "卖出", "kTheme_Deal_sellBg"},
        {0, 4, false, "", false, true, "买入", false, "买入", "kTheme_Deal_buyBg"},
        {0, 0, false, "", false, false, "买入", true, "卖出", "kTheme_Deal_sellBg"},
        {3, 3, false, "-2", false, true, "买入(空头平仓)", false, "买入", "kTheme_Deal_buyBg"},
        {2, 3, false, "-5", true, true, "买入(空头平仓)", false, "买入", "kTheme_Deal_buyBg"},
        {2, 3, false, "-5", false, false, "卖出", false, "卖出", "kTheme_Deal_sellBg"},
        {0, 6, true, "", false, true, "买入", true, "提交", "kTheme_btnc_h"},
    };
    for (const Case& c : cases) {
        CondOrderForm f = formOf(c.tradeType, c.orderType);
        f.currentAmount = layoutText(c.amount);
        // The call writes f.isBuy as well as returning the face, so each case needs a fresh form.
        // The third argument is the unlocked state; with false, as in the check after the loop,
        // the place button asks to unlock whatever the side.
        const CondOrderLayout::Face face = CondOrderLayout::directionSwitch(f, c.buyButton, true, c.shorts);
        const std::string at = std::to_string(c.tradeType) + "/" + std::to_string(c.orderType) + "/" + c.amount;
        EXPECT_EQ(f.isBuy, c.isBuy) << at;
        EXPECT_EQ(face.buyTitle, layoutText(c.buyTitle)) << at;
        EXPECT_EQ(face.sellVisible, c.sellVisible) << at;
        EXPECT_EQ(face.submitTitle, layoutText(c.submit)) << at;
        EXPECT_EQ(face.submitBackground, layoutText(c.bg)) << at;
    }
    CondOrderForm locked = formOf(0, 0);
    EXPECT_EQ(CondOrderLayout::directionSwitch(locked, true, false, false).submitTitle, layoutText("解锁交易"));
    // Modify: the record's side.
    for (const auto& [side, title] : {std::pair{1, "买入"}, {2, "卖出"}, {3, "买入(空头平仓)"}, {4, "卖出(沽空)"}}) {
        CondOrderForm m = formOf(0, 0);
        // Value 1 marks a modification. The buy side is passed for all four records below, yet 2
        // and 4 show sell titles, so the record outranks the button.
        m.palceOrderType = 1;
        CondOrder rec;
        rec.set_buyorsell(side);
        m.condOrderModel = rec;
        const CondOrderLayout::Face face = CondOrderLayout::directionSwitch(m, true, true, true);
        EXPECT_EQ(face.buyTitle, layoutText(title)) << side;
        EXPECT_FALSE(face.sellVisible);
    }
}

TEST(CondOrderLayout, HoldingWordsAndShortRow)
{
    CondOrderForm f = formOf(3, 3, "HSI2501", "10009");
    f.currentAmount = layoutText("-1");
    std::optional<CondOrderLayout::HoldingTitles> h = CondOrderLayout::holdingTitles(f);
    // ASSERT leaves the test here if there are no titles, since the lines below dereference the
    // optional.
    ASSERT_TRUE(h);
    EXPECT_EQ(h->proPriTit, layoutText("反弹"));
    EXPECT_EQ(h->trackTit, layoutText("最低点"));
    EXPECT_EQ(h->costTit, layoutText("最低点≤"));
    f.currentAmount = layoutText("0");
    // Zero is not a short holding, so it gets the words of a long one: the highest point instead
    // of the lowest.
    EXPECT_EQ(CondOrderLayout::holdingTitles(f)->costTit, layoutText("最高点≥"));
    EXPECT_FALSE(CondOrderLayout::holdingTitles(formOf(0, 0)));
    // While trading is locked the cost is withheld and a hint takes its place, even though "320"
    // was passed in.
    EXPECT_EQ(CondOrderLayout::costPriTips(formOf(0, 2), false, layoutText("320")), layoutText("解锁即可获取"));
    EXPECT_EQ(CondOrderLayout::costPriTips(formOf(0, 2), true, layoutText("320")), layoutText("320"));

    // A US sell whose position status is 2: only a short sale ("否" masked).
    CondOrderForm us = formOf(2, 0, "AAPL", "20000");
    us.isBuy = false;
    MaxAvailableAssetVo vo;
    vo.set_positionstatus(2);
    us.maxAvailableAssetVo = vo;
    CondOrderLayout::ShortRow row = CondOrderLayout::shortDealDefFill(us);
    EXPECT_TRUE(row.shown);
    EXPECT_TRUE(row.noMasked);
    // shortDealDefFill also writes the choice into the form. The same form is used again with
    // status 0, which proves that the call resets the flag to false and does not merely leave it
    // alone.
    EXPECT_TRUE(us.supportShortDeal);
    vo.set_positionstatus(0);
    us.maxAvailableAssetVo = vo;
    row = CondOrderLayout::shortDealDefFill(us);
    EXPECT_TRUE(row.shown);
    EXPECT_FALSE(us.supportShortDeal);
    us.orderType = 2;
    // The status is still 0, which showed the row a moment ago, so the type alone hides it.
    EXPECT_FALSE(CondOrderLayout::shortDealDefFill(us).shown) << "take-profit/stop-loss has no short row";
    us.orderType = 1;
    EXPECT_EQ(CondOrderLayout::shortDealDefFill(us).topMargin, -15);
}

TEST(CondOrderLayout, RecentCodesNewestFirstAtMostTen)
{
    EXPECT_EQ(CondOrderLayout::recentCodeKey(3, false), layoutText("SPAssociatedCondCodeKey"));
    EXPECT_EQ(CondOrderLayout::recentCodeKey(7, true), layoutText("HKCodeOrderDealSearchCodeKey"));
    EXPECT_EQ(CondOrderLayout::pushRecentCode(QVariant(), layoutText("00700.HK")), QStringList{layoutText("00700.HK")});
    // QVariant would turn a plain string into a list of one, so a bare toStringList would keep
    // "junk" as a recent code. A stored value that is not a list has to count as empty.
    EXPECT_EQ(CondOrderLayout::pushRecentCode(QVariant(layoutText("junk")), layoutText("00700.HK")), QStringList{layoutText("00700.HK")});
    // The front is the newest, so "0" is the latest code and "9" the oldest.
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QString::number(i);
    // A code already in the list moves to the front and is not added twice. Nothing is dropped,
    // since the count stays at ten.
    QStringList moved = CondOrderLayout::pushRecentCode(ten, layoutText("4"));
    EXPECT_EQ(moved.first(), layoutText("4"));
    EXPECT_EQ(moved.size(), 10);
    EXPECT_EQ(moved.count(layoutText("4")), 1);
    // A new code makes eleven, and the cut to ten must come off the end.
    QStringList pushed = CondOrderLayout::pushRecentCode(ten, layoutText("new"));
    EXPECT_EQ(pushed.size(), 10);
    EXPECT_EQ(pushed.first(), layoutText("new"));
    EXPECT_FALSE(pushed.contains(layoutText("9"))) << "the oldest goes";
}

TEST(CondOrderLayout, TrackedExtremeOfAModifiedTrailingOrder)
{
    CondOrder modified;
    modified.set_id("7");
    modified.set_cond1type("3");
    CondOrder other;
    other.set_id("8");
    other.set_high("99");
    // Rows are matched by id. The only listed order is "8", so there is no result and its high of
    // 99 must not leak into the modified order.
    EXPECT_FALSE(CondOrderLayout::trackRefresh(modified, {other}));
    CondOrder listed;
    listed.set_id("7");
    // The order is found but has no extreme yet. That gives a waiting text, which is different
    // from the empty result for an order that is not listed.
    EXPECT_EQ(CondOrderLayout::trackRefresh(modified, {other, listed}), layoutText("待现价更新"));
    listed.set_high("21.5");
    // Both extremes are set so that the type has to choose: "3" takes the high, 21.5, and "4"
    // takes the low, 18.2.
    listed.set_low("18.2");
    EXPECT_EQ(CondOrderLayout::trackRefresh(modified, {listed}), layoutText("21.5"));
    modified.set_cond1type("4");
    EXPECT_EQ(CondOrderLayout::trackRefresh(modified, {listed}), layoutText("18.2"));
    // The test never sets a high on modified, so this value was written by trackRefresh: the first
    // argument is updated as well as read. The later call for type 4 leaves it in place.
    EXPECT_EQ(modified.high(), "21.5");
}
