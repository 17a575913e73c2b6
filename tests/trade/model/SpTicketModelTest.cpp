// The futures ticket's state without widgets: the market switch, the lock shared between
// tickets, typed and stepped prices leaving the lock, the throttled pushes and the order book,
// level clicks, and the order flow from a press to the fields of request 158 in every layout,
// with the guards against double orders and an unanswered order.
#include "core/base/QVLocalized.h"
#include "trade/model/futures/QVSpTicketModel.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using qv::SpOrderFields;
using qv::SpTicketModel;

namespace {
QString mt(const char* text)
{
    return QString::fromUtf8(text);
}

// A ticket with a fake clock, a preference store and a record of what it asked for.
struct SpHarness {
    qint64 now = 100000;
    QVariantMap prefs;
    QDate today{2026, 12, 16};
    bool night = false;
    bool unlocked = true;
    QStringList calls;
    SpTicketModel model;

    explicit SpHarness(int layout) : model(layout, services()) {}

    SpTicketModel::Services services()
    {
        SpTicketModel::Services sv;
        sv.preference = [this](const QString& k) { return prefs.value(k); };
        sv.setPreference = [this](const QString& k, const QVariant& v) { prefs.insert(k, v); };
        sv.clock = [this] { return now; };
        sv.today = [this] { return today; };
        sv.nightSessionNow = [this] { return night; };
        sv.accountUnlocked = [this] { return unlocked; };
        sv.subscription = [this](bool on) { calls << (on ? mt("subscribe") : mt("unsubscribe")); };
        sv.requestQuote = [this] { calls << mt("quote"); };
        sv.shareLock = [this](int layout, int code) { calls << QStringLiteral("share %1/%2").arg(layout).arg(code); };
        return sv;
    }

    // HSI2601 with its product information, quote and a position.
    void showHsi(qint64 position = 0)
    {
        model.setContract(mt("HSI2601"), mt("HSI2601"), mt("恒指期货2601"), mt("10011"), true);
        model.applyProductInfo({1, 0, mt("1"), mt("50"), mt("20260129"), true});
        model.applyQuote(mt("17810"), mt("17809"), mt("17812"));
        model.applyMaxAmount(position, mt("89050"), mt("HKD"));
    }

    SpTicketModel::Outcome press(SpTicketModel::Button b, bool confirm = false, bool tabBuy = true)
    {
        now += 1000; // well apart from the previous press
        return model.press(b, confirm, tabBuy);
    }
};

SpOrderFields spFields(const char* price, const char* amount, const char* bs, const char* type = "0",
                     const char* valid = "0", const char* validTime = "", const char* options = "0")
{
    return {mt("HSI2601"), mt(price), mt(amount), mt(bs), mt(type), mt(valid), mt(validTime), mt(options)};
}
} // namespace

TEST(SpTicketModel, MarketSwitchResetsTypeAndValidity)
{
    SpHarness h(0);
    h.model.setContract(mt("ESmain"), mt("ESmain"), mt("标普"), mt("21033"), false);
    h.model.setOrderType(2);
    h.model.setValidity(3);
    ASSERT_EQ(h.model.orderType(), 2);
    h.model.setContract(mt("HSI2601"), mt("HSI2601"), mt("恒指"), mt("10011"), true);
    EXPECT_EQ(h.model.orderType(), 0) << "market orders are not offered in Hong Kong";
    EXPECT_EQ(h.model.validity(), 0);
    EXPECT_EQ(h.model.orderTypes(), (QList<int>{0, 1}));
    // A type the market does not offer is not taken.
    h.model.setOrderType(2);
    EXPECT_EQ(h.model.orderType(), 0);
    // The same market keeps the choice.
    h.model.setOrderType(1);
    h.model.setValidity(4);
    h.model.setContract(mt("MHImain"), mt("MHImain"), mt("小恒指"), mt("10009"), true);
    EXPECT_EQ(h.model.orderType(), 1);
    EXPECT_EQ(h.model.validity(), 4);
    EXPECT_TRUE(h.model.showsAuctionHint());
}

TEST(SpTicketModel, NightBoxIsForcedDuringTheNightSession)
{
    SpHarness h(0);
    h.night = true;
    h.showHsi();
    EXPECT_TRUE(h.model.nightBoxVisible());
    EXPECT_TRUE(h.model.nightTicked()) << "forced on with the product information at night";
    h.model.setOrderType(1);
    EXPECT_FALSE(h.model.nightBoxVisible());
    h.night = false;
    h.model.setContract(mt("HHI2601"), mt("HHI2601"), mt("国企"), mt("10011"), true);
    EXPECT_FALSE(h.model.nightTicked()) << "a new contract starts unticked";
}

TEST(SpTicketModel, LockIsStoredPerLayoutAndSharedWithTheSameLayoutOnly)
{
    SpHarness h(1);
    EXPECT_EQ(h.model.lockCode(), 0) << "nothing stored";
    h.showHsi();
    h.model.chooseLock(2);
    EXPECT_EQ(h.prefs.value(mt("SpPriceLockKey")).toInt(), 2);
    EXPECT_TRUE(h.calls.contains(mt("share 1/2")));
    EXPECT_EQ(h.model.priceText(), mt("17809"));
    EXPECT_EQ(h.model.priceTitleKey(), mt("买一"));

    // Another ticket's change: the same layout follows it, another layout only notes it.
    h.model.lockShared(3, 4, true);
    EXPECT_EQ(h.model.lockCode(), 2);
    EXPECT_TRUE(h.model.lockNotified());
    h.model.lockShared(1, 3, true);
    EXPECT_EQ(h.model.lockCode(), 3);
    EXPECT_EQ(h.model.priceText(), mt("17812"));
    h.model.lockShared(1, 0, false);
    EXPECT_FALSE(h.model.lockNotified());
    EXPECT_EQ(h.model.lockCode(), 3) << "its own notification changes nothing";

    // Layout 3 keeps its own key and menu: code 2 is not in it.
    SpHarness adv(3);
    adv.prefs.insert(mt("kSpAdvancedTradePriLockKey"), 4);
    adv.model.setLayout(3);
    EXPECT_EQ(adv.model.lockCode(), 4);
    adv.model.chooseLock(2);
    EXPECT_EQ(adv.model.lockCode(), 4);
}

TEST(SpTicketModel, OppositeLockMasksThePriceAndStopsTheSteppers)
{
    SpHarness h(0);
    h.showHsi();
    h.model.chooseLock(4);
    // Layout 0 has no code 4 in its menu; a shared change brings it.
    h.model.lockShared(0, 4, true);
    EXPECT_EQ(h.model.priceText(), QVLocalizedString("对价"));
    EXPECT_FALSE(h.model.priceEditable());
    h.model.stepPrice(true);
    EXPECT_EQ(h.model.priceText(), QVLocalizedString("对价")) << "the steppers do nothing while it follows";
    h.model.toggleFollowing();
    EXPECT_TRUE(h.model.priceText().isEmpty());
    EXPECT_TRUE(h.model.priceEditable());
}

TEST(SpTicketModel, TypedOrSteppedPriceLeavesTheLockAndIsKept)
{
    SpHarness h(0);
    h.showHsi();
    h.model.chooseLock(1);
    h.calls.clear();
    h.model.typePrice(mt("17800"));
    EXPECT_EQ(h.model.lockCode(), 0);
    EXPECT_FALSE(h.model.following());
    EXPECT_EQ(h.model.priceText(), mt("17800")) << "the typed price is not replaced by the last price";
    EXPECT_EQ(h.calls, (QStringList{mt("unsubscribe"), mt("share 0/0")}));
    // A later push does not move it.
    h.model.snapshotPush(mt("HSI2601"), mt("17820"));
    EXPECT_EQ(h.model.priceText(), mt("17800"));
    // A rejected text puts the last accepted price back.
    h.model.typePrice(mt("17800.5"));
    EXPECT_EQ(h.model.priceText(), mt("17800"));
    h.model.stepPrice(true);
    EXPECT_EQ(h.model.priceText(), mt("17801"));
    // The product information put one lot in the field; two steps make three.
    h.model.stepQuantity(true);
    h.model.stepQuantity(true);
    EXPECT_EQ(h.model.quantityText(), mt("3"));
    // The lot's 89,050 answered at the market's price, the last 17,820 known, at 17,801.
    EXPECT_EQ(h.model.marginText(), mt("266,865.16HKD"));
}

TEST(SpTicketModel, ThrottleWritesTheFirstPushAtOnceAndTheLatestOneIntervalAfterTheBurst)
{
    SpHarness h(0);
    h.showHsi();
    h.model.chooseLock(1);
    h.model.throttle().setInterval(500);
    h.now += 1000;
    h.model.snapshotPush(mt("HSI2601"), mt("17811"));
    EXPECT_EQ(h.model.priceText(), mt("17811")) << "the first push after a pause is written at once";
    for (const char* p : {"17812", "17813", "17814"}) {
        h.now += 100;
        h.model.snapshotPush(mt("HSI2601"), mt(p));
    }
    EXPECT_EQ(h.model.priceText(), mt("17811"));
    EXPECT_EQ(h.model.quote().last, mt("17814")) << "the quote keeps every push";
    h.now += 499;
    EXPECT_FALSE(h.model.pollThrottle());
    h.now += 1;
    EXPECT_TRUE(h.model.pollThrottle());
    EXPECT_EQ(h.model.priceText(), mt("17814"));

    // A steady stream every 300 ms writes about once per interval.
    int writes = 0;
    QString shown = h.model.priceText();
    for (int i = 0; i < 20; ++i) {
        h.now += 300;
        h.model.snapshotPush(mt("HSI2601"), QString::number(17900 + i));
        h.model.pollThrottle();
        if (h.model.priceText() != shown) {
            ++writes;
            shown = h.model.priceText();
        }
    }
    EXPECT_GE(writes, 9);
    EXPECT_LE(writes, 12);
    // Pushes of another contract or without a price are ignored.
    h.now += 1000;
    h.model.snapshotPush(mt("HHI2601"), mt("1"));
    h.model.snapshotPush(mt("HSI2601"), QString());
    EXPECT_EQ(h.model.quote().last, mt("17919"));
}

TEST(SpTicketModel, BookPushesAndLevelClicks)
{
    SpHarness h(0);
    h.showHsi();
    h.model.chooseLock(2);
    h.now += 1000;
    h.model.snapshotPush(mt("HSI2601"), mt("17815"));
    EXPECT_EQ(h.model.priceText(), mt("17815")) << "a snapshot writes the last price for every following code";
    h.model.bookPush(mt("HSI2601"), true, mt("17813"));
    EXPECT_EQ(h.model.priceText(), mt("17813")) << "the next bid writes bid 1 back";
    h.model.bookPush(mt("HSI2601"), false, mt("17816"));
    EXPECT_EQ(h.model.priceText(), mt("17813"));
    h.model.chooseLock(5);
    h.model.bookPush(mt("HSI2601"), false, mt("17818"));
    EXPECT_EQ(h.model.priceText(), mt("17816")) << "the middle of 17813 and 17818";

    // Own book: back to the fixed price, no following.
    h.calls.clear();
    h.model.ownLevelClick(mt("HSI2601"), mt("17805"), mt("3"));
    EXPECT_EQ(h.model.lockCode(), 0);
    EXPECT_FALSE(h.model.following());
    EXPECT_EQ(h.model.priceText(), mt("17805"));
    EXPECT_EQ(h.model.quantityText(), mt("3"));
    EXPECT_EQ(h.calls, (QStringList{mt("unsubscribe"), mt("share 0/0")}));
    h.now += 1000;
    h.model.snapshotPush(mt("HSI2601"), mt("17830"));
    h.model.bookPush(mt("HSI2601"), true, mt("17829"));
    EXPECT_EQ(h.model.priceText(), mt("17805")) << "later pushes do not change it";

    // A linked module on another contract: its price and quantity survive the first quote.
    h.model.chooseLock(1);
    h.model.linkedLevelClick(mt("MHImain"), mt("MHImain"), mt("小恒指"), mt("10009"), true, true, mt("17790"), mt("4"));
    EXPECT_EQ(h.model.code(), mt("MHImain"));
    h.model.applyQuote(mt("17811"), mt("17810"), mt("17812"));
    EXPECT_EQ(h.model.priceText(), mt("17790"));
    EXPECT_EQ(h.model.quantityText(), mt("4"));
    // Without a price the quote fills it as usual.
    h.model.linkedLevelClick(mt("HHI2601"), mt("HHI2601"), mt("国企"), mt("10011"), true, true, QString(), mt("1"));
    h.model.applyQuote(mt("6125"), mt("6124"), mt("6126"));
    EXPECT_EQ(h.model.priceText(), mt("6125"));
    // A stock is ignored.
    h.model.linkedLevelClick(mt("00700.HK"), mt("00700"), mt("腾讯"), mt("10001"), false, false, mt("300"), mt("100"));
    EXPECT_EQ(h.model.code(), mt("HHI2601"));
}

// A limit price that reaches the field past its typing filter (a quote's or a linked click's
// text) is sent only as a plain decimal of the contract's decimals.
TEST(SpTicketModel, APriceThatIsNoPlainDecimalOfTheContractIsRefused)
{
    for (const int layout : {1, 3}) {
        SpHarness h(layout);
        h.showHsi(2);
        h.model.typeQuantity(mt("2"));
        for (const char* price : {"1e308", "17800.0000000001", "0x4588", "inf", "17800.5"}) {
            h.model.applyQuote(mt(price), mt(price), mt(price));
            ASSERT_EQ(h.model.priceText(), mt(price)) << layout;
            const auto out = h.press(SpTicketModel::Button::Sell);
            h.model.answered();
            EXPECT_EQ(out.kind, SpTicketModel::Outcome::Refused) << layout << " " << price;
            // (A text that reads as no number at all is a missing price.)
            const bool number = price[0] == '1';
            EXPECT_EQ(out.messageKey, number ? mt("请输入正确的委托价格") : mt("请输入您的委托价格")) << layout << " " << price;
        }
        // A quote written in the market's decimals is the contract's whole points.
        h.model.applyQuote(mt("17800.000"), mt("17800.000"), mt("17800.000"));
        const auto out = h.press(SpTicketModel::Button::Sell);
        h.model.answered();
        EXPECT_EQ(out.kind, SpTicketModel::Outcome::Send) << layout << " " << out.messageKey.toStdString();
    }
}

TEST(SpTicketModel, InputChecksAndCloseOut)
{
    SpHarness h(3);
    // No contract.
    auto out = h.press(SpTicketModel::Button::Buy);
    EXPECT_EQ(out.kind, SpTicketModel::Outcome::Refused);
    EXPECT_EQ(out.messageKey, mt("请输入正确的股票代码"));
    h.showHsi();
    h.model.typePrice(mt("0"));
    h.model.typeQuantity(mt("2"));
    out = h.press(SpTicketModel::Button::Buy);
    EXPECT_EQ(out.messageKey, mt("请输入您的委托价格")) << "a limit order at 0 is refused";
    h.model.typePrice(mt("17800"));
    h.model.typeQuantity(mt("0"));
    out = h.press(SpTicketModel::Button::Sell);
    EXPECT_EQ(out.messageKey, mt("请输入您的委托数量"));

    // Close-out by the signed position: -2 buys back, +2 sells, 0 refuses.
    h.model.typeQuantity(mt("2"));
    struct Case {
        qint64 position;
        SpTicketModel::Outcome::Kind kind;
        const char* bs;
    } cases[] = {{-2, SpTicketModel::Outcome::Send, "1"},
                 {2, SpTicketModel::Outcome::Send, "2"},
                 {0, SpTicketModel::Outcome::Refused, ""}};
    for (const Case& c : cases) {
        h.model.applyMaxAmount(c.position, mt("89050"), mt("HKD"));
        out = h.press(SpTicketModel::Button::CloseOut);
        h.model.answered();
        ASSERT_EQ(out.kind, c.kind) << c.position;
        if (c.kind == SpTicketModel::Outcome::Send)
            EXPECT_EQ(out.fields, spFields("17800", "2", c.bs)) << c.position;
        else {
            EXPECT_EQ(out.messageKey, mt("可用持仓不足"));
            EXPECT_EQ(out.titleKey, mt("提示"));
            EXPECT_TRUE(out.withCancel);
        }
    }
    // A locked account sends nothing.
    h.unlocked = false;
    EXPECT_EQ(h.press(SpTicketModel::Button::Buy).kind, SpTicketModel::Outcome::Nothing);
}

TEST(SpTicketModel, OrderFieldsPerLayoutSideTypeAndValidity)
{
    // Layout 2: the direction tab decides, with or without the confirmation window.
    {
        SpHarness h(2);
        h.showHsi();
        h.model.typePrice(mt("17800"));
        h.model.typeQuantity(mt("1000"));
        EXPECT_EQ(h.model.quantityText(), mt("1,000"));
        auto out = h.press(SpTicketModel::Button::Buy, false, false);
        ASSERT_EQ(out.kind, SpTicketModel::Outcome::Send);
        EXPECT_EQ(out.fields, spFields("17800", "1000", "2")) << "1,000 goes out as 1000";
        h.model.answered();
        out = h.press(SpTicketModel::Button::Buy, true, false);
        ASSERT_EQ(out.kind, SpTicketModel::Outcome::Confirm);
        EXPECT_EQ(out.confirm.titleKey, mt("卖出"));
        EXPECT_EQ(out.confirm.code, mt("HSI2601 恒指期货2601"));
        EXPECT_EQ(out.confirm.validity, QVLocalizedString("今日有效") + mt(" 2026-12-16") + QVLocalizedString("收盘前"));
        const auto sent = h.model.confirm();
        ASSERT_EQ(sent.kind, SpTicketModel::Outcome::Send);
        EXPECT_EQ(sent.fields, spFields("17800", "1000", "2"));
        EXPECT_EQ(h.model.confirm().kind, SpTicketModel::Outcome::Nothing) << "confirmed once";
    }
    // Validity 4 as eight digits, night option on a limit order, auction and market at "0".
    {
        SpHarness h(0);
        h.night = true;
        h.showHsi();
        h.model.typePrice(mt("17800"));
        h.model.typeQuantity(mt("2"));
        h.model.setValidity(4);
        ASSERT_TRUE(h.model.chooseDate(QDate(2027, 1, 5)));
        EXPECT_FALSE(h.model.chooseDate(QDate(2026, 12, 15)));
        auto out = h.press(SpTicketModel::Button::Buy);
        EXPECT_EQ(out.fields, spFields("17800", "2", "1", "0", "4", "20270105", "1"));
        h.model.answered();
        h.model.setOrderType(1);
        out = h.press(SpTicketModel::Button::Sell);
        EXPECT_EQ(out.fields, spFields("0", "2", "2", "1", "4", "20261216", "0"))
            << "a type change puts today back into the date row; auctions never join the night";
        h.model.answered();
        h.model.setValidity(1);
        SpHarness us(0);
        us.model.setContract(mt("ESmain"), mt("ESmain"), mt("标普"), mt("21033"), false);
        us.model.applyProductInfo({1, 2, mt("0.25"), mt("50"), mt("20260115"), false});
        us.model.setOrderType(2);
        us.model.typeQuantity(mt("1"));
        out = us.press(SpTicketModel::Button::Buy);
        EXPECT_EQ(out.fields.entrustPrice, mt("0"));
        EXPECT_EQ(out.fields.entrustType, mt("2"));
        EXPECT_EQ(out.fields.validTime, QString());
    }
}

// The confirmation writes the price as the order lists will (gold's typed 2000 reads 2000.0);
// the order goes out with the price as typed.
TEST(SpTicketModel, TheConfirmationReadsThePriceInTheContractsDecimals)
{
    SpHarness h(0);
    h.model.setContract(mt("GC2612"), mt("GC2612"), mt("黄金2612"), mt("21012"), false);
    h.model.applyProductInfo({1, 1, mt("0.1"), mt("100"), mt("20261228"), true});
    h.model.applyQuote(mt("2034.0"), mt("2033.9"), mt("2034.1"));
    h.model.applyMaxAmount(0, mt("100000"), mt("USD"));
    h.model.typePrice(mt("2000"));
    h.model.typeQuantity(mt("1"));
    const auto out = h.press(SpTicketModel::Button::Buy, true);
    ASSERT_EQ(out.kind, SpTicketModel::Outcome::Confirm);
    EXPECT_EQ(out.confirm.price, mt("2000.0"));
    EXPECT_EQ(h.model.confirm().fields.entrustPrice, mt("2000")) << "sent as typed";
}

TEST(SpTicketModel, AdvancedLayoutSendsThePriceItsButtonShows)
{
    SpHarness h(3);
    h.showHsi();
    h.model.chooseLock(1);
    h.model.typeQuantity(mt("1"));
    h.model.chooseLock(1);
    h.model.throttle().setInterval(500);
    h.now += 1000;
    h.model.snapshotPush(mt("HSI2601"), mt("17820"));
    h.now += 100;
    h.model.snapshotPush(mt("HSI2601"), mt("17830")); // held back: the button still shows 17820
    EXPECT_EQ(h.model.buttonLastPrice(), mt("17820"));
    auto out = h.press(SpTicketModel::Button::Buy, true);
    ASSERT_EQ(out.kind, SpTicketModel::Outcome::Confirm);
    EXPECT_EQ(out.confirm.price, mt("17820"));
    h.now += 600;
    h.model.pollThrottle(); // the button moves on while the window is open
    EXPECT_EQ(h.model.buttonLastPrice(), mt("17830"));
    EXPECT_EQ(h.model.confirm().fields.entrustPrice, mt("17820")) << "the price confirmed is the price sent";

    // The opposite price: ask for a buy, bid for a sell; an empty book refuses a limit order.
    h.model.answered();
    h.model.chooseLock(4);
    h.model.bookPush(mt("HSI2601"), true, mt("17828"));
    h.model.bookPush(mt("HSI2601"), false, mt("17831"));
    EXPECT_EQ(h.press(SpTicketModel::Button::Buy).fields.entrustPrice, mt("17831"));
    h.model.answered();
    EXPECT_EQ(h.press(SpTicketModel::Button::Sell).fields.entrustPrice, mt("17828"));
    h.model.answered();
    SpHarness empty(3);
    empty.model.setContract(mt("HSI2601"), mt("HSI2601"), mt("恒指"), mt("10011"), true);
    empty.model.chooseLock(4);
    empty.model.typeQuantity(mt("1"));
    const auto refused = empty.press(SpTicketModel::Button::Buy);
    EXPECT_EQ(refused.messageKey, mt("请输入您的委托价格"));
}

TEST(SpTicketModel, PressGuardsAgainstRepeatsAndUnansweredOrders)
{
    SpHarness h(0);
    h.showHsi();
    h.model.typePrice(mt("17800"));
    h.model.typeQuantity(mt("1"));
    ASSERT_EQ(h.press(SpTicketModel::Button::Buy).kind, SpTicketModel::Outcome::Send);
    h.model.answered();
    // Presses 0.4 s apart: each restarts the 0.5 s.
    h.now += 400;
    EXPECT_EQ(h.model.press(SpTicketModel::Button::Buy, false).kind, SpTicketModel::Outcome::Nothing);
    h.now += 400;
    EXPECT_EQ(h.model.press(SpTicketModel::Button::Buy, false).kind, SpTicketModel::Outcome::Nothing);

    // While an order is out, no press gets through, however late, until the answer or 10 s.
    ASSERT_EQ(h.press(SpTicketModel::Button::Buy).kind, SpTicketModel::Outcome::Send);
    EXPECT_EQ(h.press(SpTicketModel::Button::Buy).kind, SpTicketModel::Outcome::Nothing);
    EXPECT_FALSE(h.model.expireOrder());
    h.now += 10000;
    EXPECT_TRUE(h.model.expireOrder()) << "the user is told that the order's state is unknown";
    EXPECT_FALSE(h.model.expireOrder()) << "once";
    EXPECT_EQ(h.press(SpTicketModel::Button::Buy).kind, SpTicketModel::Outcome::Send);
    h.model.answered();
    EXPECT_FALSE(h.model.expireOrder());
    EXPECT_EQ(h.press(SpTicketModel::Button::Buy).kind, SpTicketModel::Outcome::Send);
}

TEST(SpTicketModel, ANewContractWaitsForItsOwnProductInformation)
{
    SpHarness h(0);
    h.night = true;
    h.showHsi();
    ASSERT_TRUE(h.model.nightBoxVisible());
    h.model.setValidity(3);
    ASSERT_FALSE(h.model.dateRow().title.isEmpty());
    // The next contract has no night session or expiry of its own yet, so at night the box
    // neither shows nor is ticked, and the expiry row is empty.
    h.model.setContract(mt("HHI2601"), mt("HHI2601"), mt("国企"), mt("10011"), true);
    EXPECT_FALSE(h.model.nightBoxVisible());
    EXPECT_FALSE(h.model.nightTicked());
    EXPECT_TRUE(h.model.dateRow().title.isEmpty());
    // Its quote forgets the tick until the product information; the price waits for it.
    h.model.setQuote(mt("6100"), mt("6099"), mt("6101"));
    EXPECT_EQ(h.model.priceStep(), 0.0);
    EXPECT_NE(h.model.priceText(), mt("6100")) << "not before the product information";
    h.model.applyProductInfo({1, 0, mt("1"), mt("50"), mt("20270129"), false});
    h.model.fillFromQuote();
    EXPECT_EQ(h.model.priceText(), mt("6100"));
    EXPECT_EQ(h.model.priceStep(), 1.0);
    EXPECT_FALSE(h.model.nightBoxVisible());
    EXPECT_TRUE(h.model.dateRow().title.startsWith(mt("20270129")));
}

TEST(SpTicketModel, ResetForgetsTheExpiry)
{
    SpHarness h(0);
    h.showHsi();
    h.model.setValidity(3);
    ASSERT_FALSE(h.model.dateRow().title.isEmpty());
    h.model.clearContract();
    EXPECT_TRUE(h.model.dateRow().title.isEmpty()) << "no contract, no expiry";
}

// The ticket's validity day is the contract's trading day from its product information, which
// the confirmation repeats; a contract shown anew goes back to the server's date until its own
// information names its day.
TEST(SpTicketModel, ValidityDayIsTheContractsTradingDay)
{
    SpHarness h(0);
    h.model.setContract(mt("HSI2601"), mt("HSI2601"), mt("恒指期货2601"), mt("10011"), true);
    h.model.applyProductInfo({1, 0, mt("1"), mt("50"), mt("20260129"), true, QDate(2026, 12, 17)});
    h.model.applyQuote(mt("17810"), mt("17809"), mt("17812"));
    h.model.applyMaxAmount(0, mt("89050"), mt("HKD"));
    EXPECT_EQ(h.model.dateRow().title, mt("2026-12-17") + QVLocalizedString("收盘前"));
    h.model.typePrice(mt("17800"));
    h.model.typeQuantity(mt("1"));
    const auto out = h.press(SpTicketModel::Button::Buy, true);
    ASSERT_EQ(out.kind, SpTicketModel::Outcome::Confirm);
    EXPECT_EQ(out.confirm.validity, QVLocalizedString("今日有效") + mt(" 2026-12-17") + QVLocalizedString("收盘前"));
    h.model.answered();
    h.model.setValidity(4);
    EXPECT_FALSE(h.model.chooseDate(QDate(2026, 12, 16))) << "the server's date lies before the trading day";
    EXPECT_TRUE(h.model.chooseDate(QDate(2026, 12, 17)));
    h.model.setContract(mt("HHI2601"), mt("HHI2601"), mt("国指期货2601"), mt("10011"), true);
    EXPECT_EQ(h.model.dateRow().title, mt("2026-12-16") + QVLocalizedString("收盘前"));
}
