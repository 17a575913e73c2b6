// The amendment form, its window and the titled trade window without a back end: the screen of
// each kind of order, typing and steppers, the submission's guard and checks with the
// confirmation window, the combined amendment through a stub take-profit/stop-loss panel, the
// window's titles and sizes, and pictures of both skins with probes.
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "core/theme/QVAppFont.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/basic_data.pb.h"
#include "tests/support/NamedSecurities.h"
#include "tests/support/WidgetProbe.h"
#include "trade/amend/QVDealModifyOrderWC.h"
#include "ui/panels/QVTradModOrdeWindow.h"
#include "trade/amend/QVTradeModServices.h"
#include "trade/amend/QVTradeModVC.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/model/amend/QVTradeModRequest.h"
#include "trade/quantity/QVMaxCanBuySellView.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVTipsButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Reads whatever theme is switched in at the moment of the call, so useSkin() has to run before
// any expected colour is looked up.
QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The account provider goes in before the switch, so a preference lookup made during it gets one
// fixed account. Both settings are shared by the whole process and outlast a test, which is why
// SetUp() puts the white skin back each time.
void useSkin(int id)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
}

// One type code fills both type fields. Side "1" is a buy and "2" a sell. Nothing is filled yet
// (business amount 0), so the whole amount counts as open, and the date and time are the ones the
// combined amendment later joins into one string. The arguments are read as Latin-1, so they must
// be plain ASCII; the name is the same for every code.
UserTradeModel order(const char* code, const char* type, const char* side, const char* price, const char* amount,
                     const char* exchange = "K")
{
    UserTradeModel o;
    o.setEntrustId(QStringLiteral("E00000042"));
    o.setStockCode(QString::fromLatin1(code));
    o.setStockName(QStringLiteral("腾讯控股"));
    o.setEntrustTypeNum(QString::fromLatin1(type));
    o.setEntrustType(QString::fromLatin1(type));
    o.setEntrustBs(QString::fromLatin1(side));
    o.setEntrustPrice(QString::fromLatin1(price));
    o.setEntrustAmount(QString::fromLatin1(amount));
    o.setBusinessAmount(QStringLiteral("0"));
    o.setExchangeType(QString::fromLatin1(exchange));
    o.setDate(QStringLiteral("2026-12-16"));
    o.setEntrustTime(QStringLiteral("10:01:02"));
    o.setSessionType(QStringLiteral("0"));
    return o;
}

// Mind the order of the arguments: the previous close comes before the last price, and both last
// price and multiplier default to "0". With no last price, the change label in TypingAndSteppers
// can follow just the price typed into the form.
QVStockModel quote(const char* code, const char* lot, const char* close, const char* last = "0",
                   const char* multiplier = "0")
{
    QVStockModel q;
    q.setValuesForKeysWithDictionary({{QStringLiteral("securityCode"), QString::fromLatin1(code)},
                                      {QStringLiteral("lotSize"), QString::fromLatin1(lot)},
                                      {QStringLiteral("preClosePrice"), QString::fromLatin1(close)},
                                      {QStringLiteral("multiplier"), QString::fromLatin1(multiplier)},
                                      {QStringLiteral("lastPrice"), QString::fromLatin1(last)},
                                      {QStringLiteral("posFlag"), QStringLiteral("1")}});
    return q;
}

// A take-profit/stop-loss panel that records what the form tells it.
struct StubPanel : QVTakeProfitStopLossPanel {
    // Held by value, so the stub owns it and view() merely lends it. If a Qt parent takes it, that
    // parent must outlive the stub, because a parent deletes the children it still has.
    QWidget widget;
    QStringList calls;
    // Empty until the form calls the setter, which lets a test tell "never told" from a message
    // with default values. The same holds for the amendment part below.
    std::optional<StockCondProfitLossOrderSetRequest> fill;
    std::optional<StockCondProfitLossOrderModifyRequest> part;
    QString balance, currentPrice;
    // Kept so that a test can call it later and see which price the form reports at that moment.
    PriceProvider price;
    // The test plays the panel's server answer through this: false for a refused combined request,
    // true for an accepted one.
    Finished finished;
    // The factory gives ownership of the stub away, so this pointer is how a test reaches it. It
    // names the newest stub alive or is null.
    static inline StubPanel* last = nullptr;

    StubPanel() { last = this; }
    ~StubPanel() override
    {
        // An older stub that dies after a newer one was made must not wipe out the pointer to the
        // newer one.
        if (last == this)
            last = nullptr;
    }
    // Calls without a value worth checking go into one list of words, with the number appended
    // where there is one, so setEntrustSessionType(0) is found as "session0".
    QWidget* view() override { return &widget; }
    void initStopProfitLossType() override { calls << QStringLiteral("init"); }
    void setTradeType(int t) override { calls << QStringLiteral("trade%1").arg(t); }
    void setMarketType(int) override {}
    void setEnableBalance(const QString& b) override { balance = b; }
    void setCurrentPrice(const QString& p) override { currentPrice = p; }
    void setSpreadCode(const QString&) override {}
    void setSupportAfBf(bool) override { calls << QStringLiteral("afbf"); }
    void setStockItem(const QVStockItem&) override { calls << QStringLiteral("stock"); }
    void setEntrustType(int t) override { calls << QStringLiteral("type%1").arg(t); }
    void setEntrustSessionType(int s) override { calls << QStringLiteral("session%1").arg(s); }
    void setFillDataModel(const StockCondProfitLossOrderSetRequest& m) override { fill = m; }
    void setStockOrderModifyModel(const StockCondProfitLossOrderModifyRequest& m) override { part = m; }
    void setPriceProvider(PriceProvider p) override { price = std::move(p); }
    void setFinished(Finished f) override { finished = std::move(f); }
};

class AmendWidgets : public ::testing::Test {
protected:
    // The form's time for the submission guard. It moves only when a test adds to it, so the guard
    // is checked without real waiting.
    qint64 clockMs = 100000;
    QStringList alerts;
    // Read anew by the service at each submission, so a test can turn confirmations on halfway
    // through.
    bool confirmations = false;

    void SetUp() override
    {
        useSkin(QVSkinThemeManager::kWhiteSkinID);
        // The reset comes before the stubs are installed, or it would throw them away. The stubs
        // capture this fixture, so TearDown() has to reset again before the fixture is gone.
        QVTradeModServices::resetForTesting();
        auto& s = QVTradeModServices::current();
        s.clockMs = [this] { return clockMs; };
        // Both kinds of alert land in one list in the order they were raised: errors as
        // "title|text", tips as "tip|text".
        s.errorAlert = [this](const QString& h, const QString& t) { alerts << h + u'|' + t; };
        s.tipAlert = [this](const QString& m) { alerts << QStringLiteral("tip|") + m; };
        s.ipoPlaceOrderTip = [](const QString&, const QString&, int) { return false; };
        s.orderConfirmation = [this] { return confirmations; };
        // The factory is static and would otherwise carry over from another test; with an empty
        // one a form gets no panel for attached orders.
        QVTradeModVC::setTakeProfitStopLossFactory({});
    }
    void TearDown() override
    {
        QVTradeModServices::resetForTesting();
        QVTradeModVC::setTakeProfitStopLossFactory({});
    }

    // Hands over the security first, then the order, then shows the form. 180 by 231 is the room
    // the narrow window leaves it: 255 high less the 24 of the title bar. The caller owns the
    // form, and no quote has arrived yet, so the lot is still unknown.
    std::unique_ptr<QVTradeModVC> form(int tradeType, const UserTradeModel& o, const QVStockItem& item)
    {
        std::unique_ptr<QVTradeModVC> f(QVTradeModVC::createModifyOrderVC(tradeType, tradeType));
        f->resize(180, 231);
        f->setStockItem(item);
        f->setModOrderModel(o);
        f->show();
        return f;
    }

    // Steps the clock a full second first, so the guard against double clicks lets this one
    // through. Tests of the guard itself move the clock and call modBtnAction() directly.
    void click(QVTradeModVC& f)
    {
        clockMs += 1000;
        f.modBtnAction();
    }
    // QLineEdit::setText() does not emit textEdited, so the signal is sent by hand to run the
    // form's handling of typed text. That handling may rewrite the field, so the text afterwards
    // can differ from what was passed.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setText(text);
        emit field->textEdited(text);
    }
};

// The name stays the same for any code, so a second Hong Kong security differs from the first by
// its code alone.
QVStockItem hk(const char* code = "00700.HK")
{
    return QVStockItem(QString::fromLatin1(code), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
}

} // namespace

// One form takes four Hong Kong orders in turn, so each block also proves that the previous kind's
// state was undone.
TEST_F(AmendWidgets, ScreenOfEachKindOfOrder)
{
    // Market order: no price row, no amount, no tip.
    auto f = form(0, order("00700.HK", "5", "1", "300", "1000"), hk());
    EXPECT_TRUE(f->priceTxt()->isHidden());
    EXPECT_TRUE(f->priceTxt()->text().isEmpty());
    EXPECT_TRUE(f->orderAmountTxt()->isHidden());
    // The margin tells the layouts apart: -15 with no price row, 20 for an ordinary one and 25
    // while an auction range is shown.
    EXPECT_EQ(f->priTopMargin(), -15);
    EXPECT_EQ(f->typeTipKind(), 0);
    EXPECT_EQ(f->typeTxt()->text(), QVLocalizedString("市价单"));
    EXPECT_EQ(f->numTxt()->text(), QStringLiteral("1,000"));

    // Hong Kong at-auction: "0", hidden and disabled, steppers off, info icon, auction tip.
    f->setModOrderModel(order("00700.HK", "1", "1", "300", "1000"));
    // The order carries 300, but an at-auction order has no price of its own, so the hidden field
    // must hold "0" and not the order's figure.
    EXPECT_EQ(f->priceTxt()->text(), QStringLiteral("0"));
    EXPECT_TRUE(f->priceTxt()->isHidden());
    EXPECT_FALSE(f->priceTxt()->isEnabled());
    EXPECT_FALSE(f->stepper(0)->isEnabled());
    EXPECT_FALSE(f->stepper(1)->isEnabled());
    EXPECT_TRUE(f->isBidTrade());
    EXPECT_FALSE(f->toolTipView()->isHidden());
    EXPECT_EQ(f->typeTipKind(), 2);
    EXPECT_TRUE(f->typeTipText().startsWith(QStringLiteral("竞价交易需在9:00-9:20下单")));

    // Grey market: the grey-market tip before the name.
    f->setModOrderModel(order("00700.HK", "6", "1", "300", "1000"));
    EXPECT_EQ(f->typeTipKind(), 2);
    EXPECT_TRUE(f->typeTipText().startsWith(QStringLiteral("暗盘交易")));
    EXPECT_TRUE(f->toolTipView()->isHidden());
    // The price is back from the order after the at-auction "0", and the info icon is gone again.
    EXPECT_EQ(f->priceTxt()->text(), QStringLiteral("300"));

    // At-auction limit: the help button shows only while a range is shown.
    f->setModOrderModel(order("00700.HK", "0", "1", "300", "1000"));
    // Tip kinds as used here: 0 is none, 1 is the help button and 2 is a text. The check is an
    // ASSERT because the rest of the block relies on the button kind.
    ASSERT_EQ(f->typeTipKind(), 1);
    EXPECT_TRUE(f->typeTipButton()->isHidden());
    HqPosCasPriceLimitVO range;
    range.set_securitycode("00700.HK");
    range.set_lowerprice("290");
    range.set_upperprice("310");
    range.set_tradingsession("2");
    // The push is delivered by a direct call, with no connection behind it. The range is taken
    // because its security code matches the order's.
    f->hqPosCasPriceLimitCallback(&range);
    EXPECT_TRUE(f->bidScopeVisible());
    EXPECT_FALSE(f->typeTipButton()->isHidden());
    EXPECT_EQ(f->priTopMargin(), 25);
    EXPECT_EQ(f->bidScopeText(), QVLocalizedString("竞价范围 %1-%2").arg(QStringLiteral("290"), QStringLiteral("310")));
    // 320 lies above the upper price of 310. The form warns but leaves the typed price standing.
    type(f->priceTxt(), QStringLiteral("320"));
    EXPECT_EQ(f->priceTip(), QVLocalizedString("委托价格已超出价格范围,继续下单,不会在竞价阶段成交或拒绝."));
    // Just the code changes and the prices stay, so nothing but the mismatch can be what hides the
    // range.
    range.set_securitycode("00005.HK");
    f->hqPosCasPriceLimitCallback(&range);
    EXPECT_FALSE(f->bidScopeVisible()) << "a range of another security hides it";
    EXPECT_EQ(f->priTopMargin(), 20);

    // US types other than limit: no price field, steppers off.
    const QVStockItem aapl(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000"));
    auto us = form(2, order("AAPL", "4", "2", "180", "10", "P"), aapl);
    EXPECT_TRUE(us->priceTxt()->isHidden());
    EXPECT_FALSE(us->stepper(1)->isEnabled());
    // No quote has been given to this form, so its lot is still 0.
    EXPECT_EQ(us->tempStep(), 0);
}

TEST_F(AmendWidgets, QuoteLotsChangeAndSellable)
{
    auto f = form(0, order("00700.HK", "2", "2", "300", "1000"), hk());
    EXPECT_EQ(f->tempStep(), 0) << "no lot before the quote";
    // The fallback tick before a quote. Once a quote is in, the price tip in TypingAndSteppers
    // works with 0.02 at a price near 10.
    EXPECT_EQ(f->tickSize(), QStringLiteral("0.01"));
    // The change is a fraction of the previous close, so a close of 0 would mean dividing by zero.
    QVStockModel q = quote("00700.HK", "100", "0");
    f->reqStockHqBaseInfoCallBack(&q);
    EXPECT_EQ(f->tempStep(), 100);
    EXPECT_TRUE(f->zdTxt()->text().isEmpty()) << "a previous close of 0 leaves the change label";
    q = quote("00700.HK", "100", "250", "300");
    f->reqStockHqBaseInfoCallBack(&q);
    // (300 - 250) / 250 = 0.2. The order's price and the last price are both 300 here.
    EXPECT_EQ(f->zdTxt()->text(), QStringLiteral("20.00%"));
    // The sellable quantity counts the unfilled part of the order being amended.
    f->queryCanSell(QStringLiteral("200"));
    EXPECT_EQ(f->maxCanBuySellView()->model().queryCanSell(), QStringLiteral("1200"));

    // A US option: the code shows its name, the lot is the multiplier or 100.
    QVStockItem option(QStringLiteral("AAPL260116C200"), QStringLiteral("AAPL 260116 200.00C"), QStringLiteral("20003"));
    option.setStockType(800);
    option.setMarketType(2);
    UserTradeModel o = order("AAPL260116C200", "3", "1", "1.5", "2", "P");
    o.setDataType(QStringLiteral("20003"));
    o.setStockName(QStringLiteral("AAPL 260116 200.00C"));
    auto opt = form(2, o, option);
    EXPECT_EQ(opt->codeTxt()->text(), QStringLiteral("AAPL 260116 200.00C"));
    // The quote says lot 1 and multiplier 0. The lot field is passed over for an option and a
    // multiplier of 0 is no use, which leaves 100.
    QVStockModel oq = quote("AAPL260116C200", "1", "1.2", "1.5", "0");
    opt->reqStockHqBaseInfoCallBack(&oq);
    EXPECT_EQ(opt->tempStep(), 100);
    // Price times quantity times the contract's 100: 1.5 x 2 x 100 = 300.
    EXPECT_EQ(opt->orderAmountTxt()->text(), QStringLiteral("300.00"));
}

TEST_F(AmendWidgets, TypingAndSteppers)
{
    // The quantity of 50 is chosen below the lot of 100, so that one press of minus goes under
    // zero further down.
    auto f = form(0, order("00700.HK", "2", "1", "10", "50"), hk());
    QVStockModel q = quote("00700.HK", "100", "10");
    f->reqStockHqBaseInfoCallBack(&q);
    type(f->priceTxt(), QStringLiteral("1000001"));
    EXPECT_EQ(f->priceTxt()->text(), QStringLiteral("10")) << "above 1,000,000 the previous price comes back";
    // A second decimal point is refused like a price out of range: the last accepted text returns.
    type(f->priceTxt(), QStringLiteral("10.0.3"));
    EXPECT_EQ(f->priceTxt()->text(), QStringLiteral("10"));
    // 10.03 is a well-formed price, so it is accepted and becomes the one to fall back to, though
    // it is 501.5 ticks of 0.02. Being off the tick brings a tip, not a refusal.
    type(f->priceTxt(), QStringLiteral("10.03"));
    EXPECT_EQ(f->oldPrice(), QStringLiteral("10.03"));
    EXPECT_EQ(f->priceTip(), QVLocalizedString("该股最小变动单位是0.02，请修改委托价格至0.02的整数倍"));
    EXPECT_TRUE(f->pricePopover()->isOpen()) << "the tip shows in the popover";
    // Follows the typed price: (10.03 - 10) / 10 = 0.30%.
    EXPECT_EQ(f->zdTxt()->text(), QStringLiteral("0.30%"));
    // 502 whole ticks, so the tip and its popover must go.
    type(f->priceTxt(), QStringLiteral("10.04"));
    EXPECT_TRUE(f->priceTip().isEmpty());
    EXPECT_FALSE(f->pricePopover()->isOpen());
    // Action 1 raises the price by one tick: 10.04 + 0.02.
    f->priceOrNumAddSubAction(1);
    EXPECT_EQ(f->priceTxt()->text(), QStringLiteral("10.060")) << "written with the market's decimals";
    // Quantity minus below the lot leaves -50 for the submission to refuse.
    f->priceOrNumAddSubAction(2);
    EXPECT_EQ(f->numTxt()->text(), QStringLiteral("-50"));
    clockMs += 1000;
    f->modBtnAction();
    // Stops here if nothing was raised, since last() on an empty list is not allowed.
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last(), QVLocalizedString("交易操作失败!") + u'|'
                                 + QVLocalizedString("数量必须为%ld的整数倍。").replace(QStringLiteral("%ld"), QStringLiteral("100")));
    // The field keeps nine characters, commas included: ten characters lose their last one, and
    // the twelve digits below are cut to nine. The cut text is not regrouped.
    type(f->numTxt(), QStringLiteral("1,234,5678"));
    EXPECT_EQ(f->numTxt()->text(), QStringLiteral("1,234,567"));
    type(f->numTxt(), QStringLiteral("123456789012"));
    EXPECT_EQ(f->numTxt()->text(), QStringLiteral("123456789"));
    // A quantity given in short form is expanded, 1.5 x 1000, and written with separators.
    f->assignmentNumAction(QStringLiteral("1.5K"));
    EXPECT_EQ(f->numTxt()->text(), QStringLiteral("1,500"));
    // The maximum-quantity query follows the last price edit (one query, not one per edit).
    const int before = f->maxQueries();
    type(f->priceTxt(), QStringLiteral("10.1"));
    type(f->priceTxt(), QStringLiteral("10.12"));
    EXPECT_EQ(f->maxQueries(), before);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->maxQueries() == before + 1; }, qvtest::deadlineMs(5000)));
}

TEST_F(AmendWidgets, SubmissionGuardChecksAndConfirmation)
{
    auto f = form(0, order("00700.HK", "2", "1", "10", "1000"), hk());
    QVStockModel q = quote("00700.HK", "100", "10");
    f->reqStockHqBaseInfoCallBack(&q);
    // The counter on the form's own request object is what shows whether an amendment really went
    // out; every refusal below must leave it alone.
    QVTradeModRequest* req = f->dataRequset();

    // Nothing changed: 10 against 10.0 is no change.
    type(f->priceTxt(), QStringLiteral("10.0"));
    click(*f);
    // value(0) gives an empty string if no alert came, so the check fails cleanly where an index
    // would crash.
    EXPECT_EQ(alerts.value(0), QStringLiteral("tip|") + QVLocalizedString("数量价格未发生变化，不允许改单操作!"));
    EXPECT_EQ(req->modifiesSent(), 0);

    // 150 with lot 100 is refused with the lot.
    type(f->numTxt(), QStringLiteral("150"));
    click(*f);
    EXPECT_EQ(alerts.last(), QVLocalizedString("交易操作失败!") + u'|'
                                 + QVLocalizedString("数量必须为%ld的整数倍。").replace(QStringLiteral("%ld"), QStringLiteral("100")));
    EXPECT_EQ(req->modifiesSent(), 0);

    // Two clicks 0.4 s apart send one amendment; a third 0.4 s later is ignored too.
    type(f->numTxt(), QStringLiteral("2,000"));
    click(*f);
    EXPECT_EQ(req->modifiesSent(), 1);
    // These presses come 400 ms and 800 ms after the one that was sent, and both must be dropped,
    // while a press a full second later, as click() makes it, is taken again.
    clockMs += 400;
    f->modBtnAction();
    clockMs += 400;
    f->modBtnAction();
    EXPECT_EQ(req->modifiesSent(), 1);

    // No price for a priced type.
    type(f->priceTxt(), QString());
    click(*f);
    EXPECT_EQ(alerts.last(), QVLocalizedString("交易操作失败!") + u'|' + QVLocalizedString("请输入您的委托价格"));
    // A price that is no plain decimal of the market (set past the field's filter) is refused.
    for (const char* price : {"1e308", "10.0000000001", "10.0.1"}) {
        // setText() without the textEdited signal leaves the bad text in the field, so the
        // submission's own check has to catch it. "1e308" would pass as a floating-point number,
        // which is why parsing alone is not enough.
        f->priceTxt()->setText(QString::fromLatin1(price));
        click(*f);
        EXPECT_EQ(alerts.last(), QVLocalizedString("交易操作失败!") + u'|' + QVLocalizedString("请输入正确的委托价格")) << price;
    }
    EXPECT_EQ(req->modifiesSent(), 1);

    // With confirmations on: cancelling sends nothing and keeps the form; confirming sends.
    confirmations = true;
    // A whole number of ticks, and different from the order's 10, so every check passes and the
    // confirmation is reached.
    type(f->priceTxt(), QStringLiteral("10.2"));
    click(*f);
    // A guarded pointer, because closing the confirmation may delete it; it then reads as null and
    // does not dangle.
    QPointer<QVDealDeteWindow> w = f->confirmWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->inputs().isChangeOrder);
    EXPECT_EQ(w->titleName(), QVLocalizedString("改单确认"));
    EXPECT_EQ(w->inputs().lotSize, 100u);
    EXPECT_EQ(w->inputs().name, QStringLiteral("腾讯控股"));
    w->cancel();
    {
        // In English the confirmation names the firm in English, not as the order row has it.
        qvtest::NamedSecurities names({{"00700.HK", "腾讯控股", "騰訊控股", "TENCENT"}}, [] { return 2; });
        click(*f);
        ASSERT_TRUE(f->confirmWindow());
        EXPECT_EQ(f->confirmWindow()->inputs().name, QStringLiteral("TENCENT"));
        EXPECT_TRUE(f->confirmWindow()->sheet().rows[QVDealConfirmSheet::Code].value.endsWith(u"TENCENT"));
        f->confirmWindow()->cancel();
    }
    EXPECT_EQ(req->modifiesSent(), 1);
    // After two cancelled confirmations the form must still be able to open another.
    click(*f);
    w = f->confirmWindow();
    ASSERT_TRUE(w);
    w->confirm();
    EXPECT_EQ(req->modifiesSent(), 2);

    // Confirming an unchanged order shows the unchanged alert.
    UserTradeModel same = order("00700.HK", "2", "1", "10.2", "2000");
    f->setModOrderModel(same);
    // With confirmations on, the check for an unchanged order runs after the confirming, so the
    // window opens first and the alert follows from confirm().
    click(*f);
    ASSERT_TRUE(f->confirmWindow());
    // Emptied so that the first entry can only be the alert raised by confirming.
    alerts.clear();
    f->confirmWindow()->confirm();
    EXPECT_EQ(alerts.value(0), QStringLiteral("tip|") + QVLocalizedString("数量价格未发生变化，不允许改单操作!"));
    EXPECT_EQ(req->modifiesSent(), 2);
}

TEST_F(AmendWidgets, OddLotsAndLotsBeforeTheQuote)
{
    // Before its quote the lot is 1: any quantity passes the lot check.
    auto f = form(0, order("00700.HK", "2", "1", "10", "1000"), hk());
    // The same 150 is refused in the previous test, where the quote had brought a lot of 100.
    type(f->numTxt(), QStringLiteral("150"));
    click(*f);
    EXPECT_EQ(f->dataRequset()->modifiesSent(), 1);
    // An odd-lot order within one lot is sent; one lot or more is refused.
    auto odd = form(0, order("00700.HK", "7", "2", "10", "30"), hk());
    QVStockModel q = quote("00700.HK", "100", "10");
    odd->reqStockHqBaseInfoCallBack(&q);
    type(odd->numTxt(), QStringLiteral("40"));
    click(*odd);
    EXPECT_EQ(odd->dataRequset()->modifiesSent(), 1);
    // 100 is a proper multiple of the lot, yet an odd-lot order must stay below one lot, so the
    // usual rule is turned round for this type.
    type(odd->numTxt(), QStringLiteral("100"));
    click(*odd);
    EXPECT_EQ(odd->dataRequset()->modifiesSent(), 1);
    EXPECT_EQ(alerts.last(), QVLocalizedString("交易操作失败!") + u'|'
                                 + QVLocalizedString("交易所规定，碎股的买入卖出数量均不得超过一手"));
}

TEST_F(AmendWidgets, CombinedAmendmentGoesThroughTheAttachedPanel)
{
    // Set before the window is made, so that whenever its form asks for a panel it gets a stub.
    QVTradeModVC::setTakeProfitStopLossFactory(
        [](int, QWidget*) { return std::unique_ptr<QVTakeProfitStopLossPanel>(new StubPanel); });
    QVDealModifyOrderWC* raw = QVDealModifyOrderWC::createModifyOrderWc(true);
    std::unique_ptr<QVDealModifyOrderWC> w(raw);
    UserTradeModel o = order("00700.HK", "2", "1", "300", "1000");
    // This flag, together with the true passed at creation, makes the window ask for the attached
    // orders once.
    o.setHasAdditionalOrder(1);
    w->setTradeType(0);
    w->setStockItem(hk());
    w->setModifyOrderModel(o);
    w->show();
    EXPECT_EQ(w->size(), QSize(430, 300)) << "wide while the attached orders are asked for";
    EXPECT_EQ(w->attachedRequests(), 1);
    ASSERT_TRUE(StubPanel::last);
    EXPECT_FALSE(StubPanel::last->fill) << "nothing to fill before the answer";

    CondOrder info;
    info.set_cond1type("1");
    info.set_condprice("330");
    info.set_entrustflag("F");
    // The test delivers the answer itself. The condition's price arrives as condprice and must
    // reach the panel as cond1price.
    w->stockAdditionalOrderCallBackInfo(&info);
    StubPanel* panel = StubPanel::last;
    ASSERT_TRUE(panel->fill);
    EXPECT_EQ(panel->fill->cond1price(), "330");
    // The button sits higher with the panel showing; without a panel the margin is 10.
    EXPECT_EQ(w->tradeModVC()->modBtnBottomMargin(), 55);
    EXPECT_EQ(panel->price(), QStringLiteral("300")) << "the panel reads the form's price";

    QVTradeModVC* f = w->tradeModVC();
    // Each edit is passed on, so the panel's conditions are measured against the new price and not
    // the order's 300.
    type(f->priceTxt(), QStringLiteral("310"));
    EXPECT_EQ(panel->currentPrice, QStringLiteral("310"));
    clockMs += 1000;
    f->modBtnAction();
    // The form does not send here. It hands its half of the amendment to the panel, which is to
    // send both halves as one request, so the form's own counter stays at 0.
    ASSERT_TRUE(panel->part);
    EXPECT_EQ(panel->part->entrustprice(), "310");
    // The order's date and time joined by a space.
    EXPECT_EQ(panel->part->entrusttime(), "2026-12-16 10:01:02");
    EXPECT_EQ(f->dataRequset()->modifiesSent(), 0) << "no request 77";
    EXPECT_TRUE(panel->calls.contains(QStringLiteral("session0")));
    EXPECT_TRUE(w->isVisible());
    // The window's fate hangs on the panel's answer, as the form has sent nothing whose reply it
    // could wait for.
    panel->finished(false);
    EXPECT_TRUE(w->isVisible()) << "a refused 175 keeps the window";
    panel->finished(true);
    EXPECT_FALSE(w->isVisible());

    // Another order with attached orders whose request 174 fails: none of the first order's
    // conditions, and the amendment goes by request 77.
    UserTradeModel second = order("00005.HK", "2", "1", "60", "400");
    second.setEntrustId(QStringLiteral("E00000043"));
    second.setHasAdditionalOrder(1);
    w->setStockItem(hk("00005.HK"));
    w->setModifyOrderModel(second);
    w->show();
    // Checked before any answer arrives: setting the order must itself drop the old conditions, in
    // the window and in the form.
    EXPECT_FALSE(w->todayOrderAddInfo());
    EXPECT_FALSE(f->todayOrderAddInfo());
    // A null answer stands for the failed request. With no conditions known, the amendment has to
    // take the plain way.
    w->stockAdditionalOrderCallBackInfo(nullptr);
    EXPECT_FALSE(f->todayOrderAddInfo());
    type(f->priceTxt(), QStringLiteral("60.5"));
    clockMs += 1000;
    f->modBtnAction();
    // The first request 77 from this form, since the combined amendment did not count.
    EXPECT_EQ(f->dataRequset()->modifiesSent(), 1);

    // Opened without the attached orders (a chart tag): narrow, no panel, margin 10.
    w->setNeedAddOrder(false);
    w->setModifyOrderModel(o);
    EXPECT_EQ(w->size(), QSize(180, 255));
    EXPECT_FALSE(f->showsAttachedPanel());
    EXPECT_EQ(f->modBtnBottomMargin(), 10);
}

TEST_F(AmendWidgets, WindowTitlesFollowTheMarket)
{
    std::unique_ptr<QVDealModifyOrderWC> w(QVDealModifyOrderWC::createModifyOrderWc(false));
    w->setTradeType(0);
    w->setStockItem(hk());
    w->setModifyOrderModel(order("00700.HK", "2", "1", "300", "1000"));
    w->show();
    EXPECT_EQ(w->titleLabel()->text(), QVLocalizedString("改单(港股)"));
    EXPECT_EQ(w->size(), QSize(180, 255));
    w->setTradeType(2);
    w->setStockItem(QVStockItem(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000")));
    w->setModifyOrderModel(order("AAPL", "3", "1", "180", "10", "P"));
    EXPECT_EQ(w->titleLabel()->text(), QVLocalizedString("改单(美股)"));
    // The trade type alone must change the title, with no new security or order handed over.
    w->setTradeType(1);
    EXPECT_EQ(w->titleLabel()->text(), QVLocalizedString("改单(沪深)"));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// The amendment window says that it amends, on the side of the order, and has a way out of its
// own: the close button on its bar and Escape (a window manager's frame is not always there).
TEST_F(AmendWidgets, TheWindowSaysItAmendsAndHasAWayOut)
{
    const struct {
        const char* side;
        const char* button;
    } cases[] = {{"1", "修改买单"}, {"2", "修改卖单"}};
    for (const auto& c : cases) {
        std::unique_ptr<QVDealModifyOrderWC> w(QVDealModifyOrderWC::createModifyOrderWc(false));
        w->setTradeType(0);
        w->setStockItem(hk());
        w->setModifyOrderModel(order("00700.HK", "2", c.side, "300", "1000"));
        w->show();
        EXPECT_EQ(w->tradeModVC()->modBtn()->text(), QVLocalizedString(c.button)) << c.side;
        // Looked up by object name, so renaming the button in the window breaks this test.
        auto* close = w->findChild<QToolButton*>(QStringLiteral("closeBtn"));
        ASSERT_TRUE(close) << "no way out";
        EXPECT_TRUE(close->isVisibleTo(w.get()));
        // The button's corner is mapped into window coordinates, because its own geometry is
        // relative to its parent.
        EXPECT_TRUE(w->titleBarRect().contains(QRect(close->mapTo(w.get(), QPoint(0, 0)), close->size())));
        // The buy case leaves by the button and the sell case by Escape. The key goes to the
        // quantity field, so it must work while the user is typing.
        if (c.side[0] == '1') {
            close->click();
        } else {
            QTest::keyClick(w->tradeModVC()->numTxt(), Qt::Key_Escape);
        }
        EXPECT_FALSE(w->isVisible()) << c.side;
        // Reopened, the window is whole again.
        w->show();
        EXPECT_TRUE(close->isVisibleTo(w.get()));
    }
}

TEST_F(AmendWidgets, TitledTradeWindowTitleAndResize)
{
    // The second argument is the height of the bar. The window builds its parts on first show, so
    // there is no title label before that and the title has to be remembered.
    QVTradModOrdeWindow w(QRect(100, 100, 360, 320), 30);
    w.setTitleName(QStringLiteral("工具栏"));
    EXPECT_FALSE(w.isWindowLoaded());
    EXPECT_EQ(w.titleLabel(), nullptr);
    w.show();
    ASSERT_TRUE(w.isWindowLoaded());
    // A window system may apply a size later than show() or resize(), so sizes are waited for and
    // not read at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == QSize(360, 320); }, qvtest::deadlineMs(3000)));
    EXPECT_EQ(w.titleLabel()->text(), QStringLiteral("工具栏")) << "a title set before loading shows";
    w.setTitleName(QStringLiteral("逐笔交易详情页 00700 腾讯控股"));
    EXPECT_EQ(w.titleLabel()->text(), QStringLiteral("逐笔交易详情页 00700 腾讯控股"));
    w.setTitleName(QString());
    EXPECT_TRUE(w.titleLabel()->text().isEmpty());
    EXPECT_EQ(w.barView()->geometry(), QRect(0, 0, 360, 30));
    w.resize(500, 400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.barView()->width() == 500; }, qvtest::deadlineMs(3000)));
    EXPECT_EQ(w.barView()->geometry(), QRect(0, 0, 500, 30)) << "the bar spans the resized window";
    // The content takes what the bar leaves: 400 - 30 = 370 high, starting at 30.
    EXPECT_EQ(w.contentView()->geometry(), QRect(0, 30, 500, 370));
}

TEST_F(AmendWidgets, PicturesInBothSkins)
{
    for (const int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(id);
        const char* name = id == QVSkinThemeManager::kWhiteSkinID ? "white" : "dark";
        // A new window for each skin, made after the switch, so the pictures do not depend on a
        // live window repainting itself.
        std::unique_ptr<QVDealModifyOrderWC> w(QVDealModifyOrderWC::createModifyOrderWc(false));
        w->setTradeType(0);
        w->setStockItem(hk());
        w->setModifyOrderModel(order("00700.HK", "2", "2", "300", "1000"));
        w->show();
        QCoreApplication::processEvents();
        // A last price of 300 against a close of 310 gives -10 / 310 = -3.23%, so the fall colour
        // is on screen when the picture is taken.
        QVStockModel q = quote("00700.HK", "100", "310", "300");
        w->tradeModVC()->reqStockHqBaseInfoCallBack(&q);
        const QImage shot = qvtest::saveShot(*w, QStringLiteral("amend_window_%1.png").arg(QString::fromLatin1(name)));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(5, 5), skin("kTheme_pop_tit"))) << name;
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(50, 2, 80, 20), skin("kTheme_entrust_tit"), 60)) << name << " title";
        // Row 23 is the last of the bar's 24; the form begins at 24.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(90, 23), skin("kTheme_f_main"))) << name << " the bar's line";
        ASSERT_TRUE(w->closeButton());
        const QRect close(w->closeButton()->mapTo(w.get(), QPoint(0, 0)), w->closeButton()->size());
        EXPECT_TRUE(qvtest::hasColor(shot, close, skin("kTheme_entrust_tit"), 60)) << name << " the close button reads on the bar";
        QVTradeModVC* f = w->tradeModVC();
        // The button's geometry is in the form's coordinates, and the picture is in the window's.
        const QRect button = f->modBtn()->geometry().translated(f->mapTo(w.get(), QPoint(0, 0)));
        EXPECT_TRUE(qvtest::colorAt(shot, button.topLeft() + QPoint(6, 3), skin("kTheme_Deal_sellBg"))) << name;
        EXPECT_EQ(f->modBtn()->text(), QVLocalizedString("修改卖单"));
        // The title's colour on the sell button comes from a different theme entry in each skin,
        // while the background uses the same entry.
        EXPECT_TRUE(qvtest::hasColor(shot, button.adjusted(4, 4, -4, -4),
                                     id == QVSkinThemeManager::kWhiteSkinID ? skin("kTheme_Ask_Chart")
                                                                            : skin("kTheme_t_white"),
                                     60))
            << name << " the button's title";
        // Hides the fixture's type() helper for the rest of the loop body.
        const QRect type = f->rowRect(0).translated(f->mapTo(w.get(), QPoint(0, 0)));
        EXPECT_TRUE(qvtest::colorAt(shot, type.topLeft() + QPoint(3, type.height() - 3), skin("kTheme_bgView"))) << name;
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 24, 180, 60), skin("kTheme_t_main"), 40)) << name << " titles";
        EXPECT_EQ(f->zdTxt()->text(), QStringLiteral("-3.23%"));
        EXPECT_TRUE(qvtest::hasColor(shot, f->zdTxt()->geometry().translated(f->mapTo(w.get(), QPoint(0, 0))),
                                     f->fallColor(), 60))
            << name << " the fall colour";
    }
    // The skin is shared by the process, so the dark one must not be left behind.
    useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// In English the order type and the security's name read in the interface language and whole
// where the row holds them (a pixel at a time smaller, to 10 pixels), else cut with the whole text
// as a tip; the name stays clear of the change beside it.
TEST_F(AmendWidgets, TheTypeAndNameReadWholeInEnglish)
{
    const qvtest::NamedSecurities names({{"00700.HK", "腾讯控股", "", "YEZHAO HOLDINGS"}}, [] { return 2; });
    // The language is global too and is set back at the end. The inner block destroys the form
    // before that, so it never has to redraw in another language.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    {
        auto f = form(0, order("00700.HK", "0", "1", "360", "100"), hk());
        f->show();
        QCoreApplication::processEvents();
        for (QLabel* l : {f->typeTxt(), f->codeName()}) {
            SCOPED_TRACE(l->objectName().toStdString());
            EXPECT_GE(qv::fontPixels(l->font()), 10);
            // Measured with the label's own font, since the form may have shrunk it; the text must
            // fit the frame it really has.
            EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width());
            // An ellipsis would mean that the text was cut, which must not happen with these two.
            EXPECT_FALSE(l->text().endsWith(QChar(0x2026))) << l->text().toStdString();
        }
        EXPECT_EQ(f->typeTxt()->text(), u"At-auction limit order");
        EXPECT_EQ(f->codeName()->text(), u"YEZHAO HOLDINGS");
        // Beside the day's change too, also a falling one's longer text.
        for (const char* price : {"370.4", "290"}) {
            SCOPED_TRACE(price);
            QVStockModel q = quote("00700.HK", "100", "368.2", price);
            f->reqStockHqBaseInfoCallBack(&q);
            QCoreApplication::processEvents();
            ASSERT_FALSE(f->zdTxt()->text().isEmpty());
            QLabel* name = f->codeName();
            EXPECT_EQ(name->text(), u"YEZHAO HOLDINGS");
            EXPECT_GE(qv::fontPixels(name->font()), 10);
            EXPECT_LE(QFontMetrics(name->font()).horizontalAdvance(name->text()), name->width());
            // The change is set against the right edge of its label, so its text begins at that
            // edge less the text's width. The name is held clear of this and not merely of the
            // label's frame.
            const int changeLeft = f->zdTxt()->x() + f->zdTxt()->width()
                                   - QFontMetrics(f->zdTxt()->font()).horizontalAdvance(f->zdTxt()->text());
            EXPECT_LE(name->geometry().right(), changeLeft) << "clear of the change";
            EXPECT_GE(name->x(), 8) << "inside the form";
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// The security's name and the day's change share a row: their frames never overlap, whatever the
// name's length, the change's sign and the market; a name too long for the room left beside the
// change is cut with its whole text as a tip, and the change reads whole at the row's end.
TEST_F(AmendWidgets, TheNameAndTheChangeKeepFramesOfTheirOwn)
{
    // Each market gets a short name that may fit and a long one that cannot be expected to, so
    // both outcomes below are reached.
    const qvtest::NamedSecurities names(
        {{"00700.HK", "腾讯控股", "騰訊控股", "YEZHAO HOLDINGS"},
         {"00005.HK", "汇丰控股", "匯豐控股", "PACIFIC BASIN SEMICONDUCTOR INTERNATIONAL HOLDINGS LIMITED"},
         {"AAPL", "苹果", "蘋果", "Apple Inc."},
         {"BRKX", "伯克希尔", "伯克希爾", "Berkshire Mountain Diversified Industrial Holdings Corporation"}},
        [] { return 2; });
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    // Writes a frame as "x,y WxH" for the failure messages.
    const auto frame = [](const QWidget* w) {
        const QRect r = w->geometry();
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    struct Case {
        int tradeType;
        const char* code;
        const char* exchange;
        const char* whole;
        const char* lot;
        const char* close;
    };
    const Case cases[] = {
        {0, "00700.HK", "K", "YEZHAO HOLDINGS", "100", "368.2"},
        {0, "00005.HK", "K", "PACIFIC BASIN SEMICONDUCTOR INTERNATIONAL HOLDINGS LIMITED", "400", "368.2"},
        {2, "AAPL", "P", "Apple Inc.", "1", "368.2"},
        {2, "BRKX", "P", "Berkshire Mountain Diversified Industrial Holdings Corporation", "1", "368.2"},
    };
    for (const Case& c : cases) {
        // The security and the order both carry a Chinese name, so an English one on screen can
        // only come from the name lookup.
        const QVStockItem item(QString::fromLatin1(c.code), QStringLiteral("腾讯控股"),
                               QString::fromLatin1(c.tradeType == 0 ? "10000" : "20000"));
        auto f = form(c.tradeType, order(c.code, c.tradeType == 0 ? "0" : "3", "1", "360", "100", c.exchange), item);
        QCoreApplication::processEvents();
        // Before the quote (no change yet), a small rise, a fall and a fall of two digits.
        for (const char* last : {"", "370.4", "290", "3.5"}) {
            SCOPED_TRACE(std::string(c.code) + " at " + last);
            if (*last) {
                QVStockModel q = quote(c.code, c.lot, c.close, last);
                f->reqStockHqBaseInfoCallBack(&q);
                QCoreApplication::processEvents();
                ASSERT_FALSE(f->zdTxt()->text().isEmpty());
            }
            const QLabel* name = f->codeName();
            const QLabel* change = f->zdTxt();
            // Without a change there is nothing to collide with, and the name may use the whole
            // row.
            if (!change->text().isEmpty()) {
                EXPECT_FALSE(name->geometry().intersects(change->geometry()))
                    << "name " << frame(name) << " change " << frame(change);
                EXPECT_LE(QFontMetrics(change->font()).horizontalAdvance(change->text()), change->width())
                    << "the change reads whole";
                // QRect::right() is x + width - 1, so the last column inside the form is its width
                // less one.
                EXPECT_LE(change->geometry().right(), f->width() - 1) << "inside the form";
            }
            EXPECT_GE(name->x(), 8) << "inside the form";
            EXPECT_LE(QFontMetrics(name->font()).horizontalAdvance(name->text()), name->width());
            EXPECT_GE(qv::fontPixels(name->font()), 10);
            // (The master keeps an English name in capitals.)
            const QString whole = QString::fromUtf8(c.whole);
            // Two results are allowed: the whole name with no tip, or a name ending in an ellipsis
            // with the whole one as its tip. A tip on an uncut name fails, as does a cut name
            // without one.
            if (name->text().compare(whole, Qt::CaseInsensitive) == 0) {
                EXPECT_TRUE(name->toolTip().isEmpty());
            } else {
                EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
                EXPECT_EQ(name->toolTip().compare(whole, Qt::CaseInsensitive), 0)
                    << "the whole name as its tip: " << name->toolTip().toStdString();
            }
        }
    }
    // Back to the language the other tests expect, since the setting is shared by all of them.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
