// What the condition-order form says before it sends, in the form itself: the take-profit and
// stop-loss legs measured from the holding's cost (no warning for a take-profit above the last
// price) and shown with their trigger prices in the confirmation window, against the local back
// end; offscreen, the price fields' drop-down buttons that pop the price-type menus, the tip of a
// trigger time outside the sessions, and the grey-market test the dates follow.
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/trade/QVTradeServices.h"
#include "tests/trade/CondFormBackendFixture.h"
#include "trade/condorder/QVDatePicker.h"
#include "trade/condorder/QVStockCondOrderVC.h"
#include "trade/condorder/QVStockCondOrderWC.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/model/condorder/CondOrderSubmission.h"

#include <QApplication>
#include <QJsonObject>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace condconfirm_test {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// The name is a bare "-", as no test here reads it; the market is set separately because the
// factory takes just code, name and data type.
QVStockItem stockOf(const char* code, const char* dataType, qint64 market)
{
    QVStockItem it = QVStockItem::itemWithCode(u8(code), u8("-"), u8(dataType));
    it.setMarketType(market);
    return it;
}

// Each test starts with the terminal launched, the account unlocked and Tencent priced at 300;
// opening the form is left to the test.
class CondOrderConfirmLive : public qvtest::CondFormBackendFixture {
protected:
    void SetUp() override
    {
        qvtest::CondFormBackendFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be looked for here before going on.
        if (HasFatalFailure())
            return;
        // Priced before the terminal is launched, so the first quote the form receives already
        // starts from 300.
        setPrice("00700.HK", "300");
        openWindow();
    }
};

TEST_F(CondOrderConfirmLive, TakeProfitAndStopLossLegsAreMeasuredFromTheCostAndConfirmed)
{
    QVStockCondOrderVC* form = openForm(stockOf("00700.HK", "10000", 0),
                                        {{u8("tradeType"), 0}, {u8("palceOrderType"), 0}, {u8("orderType"), 2}}, 0);
    // Cost and last price arrive in separate answers. The legs are measured from the first and the
    // warnings judged by the second, so both must be in before anything is typed.
    ASSERT_TRUE(waitFor([&] { return !form->costPrice().isEmpty() && !form->form().lastPrice.isEmpty(); }));
    // Cost 320, last about 300 to 360: a take-profit 30% above the cost (416) and a stop-loss at
    // 290 are neither reached nor passed.
    form->chooseTrigger(CondOrderLayout::Menu::ProCond, 1);
    // Taken as a percentage of the cost: 320 × 1.30 = 416, the trigger expected in the window. The
    // stop-loss below is set with choice 0 and is read as a price, so its 290 appears unchanged.
    form->proPriField()->setStringValue(u8("30"));
    form->chooseTrigger(CondOrderLayout::Menu::LossCond, 0);
    form->lossPriField()->setStringValue(u8("290"));
    // The form may have filled in a quantity by itself; 100 is put in just when it has not.
    if (form->entrNumField()->stringValue().isEmpty())
        form->entrNumField()->setStringValue(u8("100"));
    // Questions asked while the form was opening are dropped, so the list checked below holds
    // those of the press alone.
    windows.clear();
    // The guard reads the test's own clock, which is moved on by 1000 ms before the press (100000
    // to 101000 the first time). The outcome then does not depend on how fast the test runs.
    form->submission()->guard.setClock([this] { return clickMs; });
    clickMs += 1000;
    form->placeAnOrderAction();
    // The window may come after the press has returned, so it is waited for; on failure the
    // message lists the questions that were asked instead.
    ASSERT_TRUE(waitFor([&] { return form->confirmationWindow() != nullptr; })) << windows.join(u8(" / ")).toStdString();
    EXPECT_TRUE(windows.isEmpty()) << "no warning: " << windows.join(u8(" / ")).toStdString();
    QVDealDeteWindow* w = form->confirmationWindow();
    // Asserted before the rows are read, since a window without this model would not be showing
    // the attached legs.
    ASSERT_TRUE(w->tradeModel()) << "the window shows the two legs";
    EXPECT_TRUE(w->condSheet().isCondStopLoss);
    const auto& rows = w->condSheet().rows;
    EXPECT_EQ(rows[QVCondConfirmSheet::TakeProfitTrigger].value, u8("416"));
    EXPECT_TRUE(rows[QVCondConfirmSheet::TakeProfitTrigger].visible);
    EXPECT_EQ(rows[QVCondConfirmSheet::StopLossTrigger].value, u8("290"));
    EXPECT_EQ(w->sheet().rows[QVDealConfirmSheet::Type].value, u8("止盈止损条件"));
    // Cancelled instead of confirmed, so the test leaves no order behind.
    w->cancel();
}

TEST_F(CondOrderConfirmLive, AFuturesContractTakesItsTradingDatesAndSessions)
{
    QVStockCondOrderVC* form = openForm(stockOf(hsiMonth(), "10009", 0),
                                        {{u8("tradeType"), 3}, {u8("palceOrderType"), 0}, {u8("orderType"), 1}}, 0);
    ASSERT_TRUE(waitFor([&] { return !form->timeRules().spDealDateArray.isEmpty(); })) << "the contract's dates";
    // A reference to the form's own rules, not a copy, so the checks below read what the form is
    // using at that moment.
    const CondOrderTimeRules& t = form->timeRules();
    EXPECT_LE(t.spDealDateArray.size(), 60);
    EXPECT_FALSE(t.spDealDateArray.first().usableSessions().isEmpty()) << "each date with its sessions";
    // The first date is today's (a Wednesday), labelled like a stock's day.
    EXPECT_EQ(form->timeDateField()->stringValue(), u8("12/16周三"));
    EXPECT_EQ(form->validityMenuEntries().size(), 8);
    EXPECT_EQ(t.timeArriMenu().size(), 5);
    // The picker offers the end of the day's last session, a minute early.
    EXPECT_TRUE(t.datePickerTimeStrJudge(form->datePicker()->timeStr(), false).ok) << form->datePicker()->timeStr().toStdString();
}

// The trading dates arrive without the futures account being unlocked, but the price step does
// not. The test holds the form in that half-filled state, then unlocks and expects the step to
// follow without the form being opened again.
TEST_F(CondOrderConfirmLive, AFuturesFormOpenedWhileLockedTakesItsContractOnceUnlocked)
{
    UserModel::currentUser().setHasLoginStockSpAccount(false);
    QVStockCondOrderVC* form = openForm(stockOf(hsiMonth(), "10009", 0),
                                        {{u8("tradeType"), 3}, {u8("palceOrderType"), 0}, {u8("orderType"), 0}}, 0);
    ASSERT_TRUE(waitFor([&] { return !form->timeRules().spDealDateArray.isEmpty(); }));
    // The tiny step is what the form carries before the contract's own is known; the wait below
    // uses it as the mark of "not yet".
    EXPECT_EQ(form->form().priceStep, u8("0.00000001")) << "no product information while locked";
    UserModel::currentUser().setHasLoginStockSpAccount(true);
    // The flag is set before the notice goes out, because a form that reacts to the notice looks
    // at the account's state then.
    QVNotificationCenter::defaultCenter().postNotification(u8("QVRefreshDealLockKey"));
    ASSERT_TRUE(waitFor([&] { return form->form().priceStep != u8("0.00000001"); })) << "the contract's price step";
    // Compared as a number, so "1" and "1.0" both pass.
    EXPECT_EQ(form->form().priceStep.toDouble(), 1);
    // The current user is one shared object, so the futures login is taken back for the tests that
    // follow.
    UserModel::currentUser().setHasLoginStockSpAccount(false);
}

// The form alone, with neither its window nor the back end. Tips go to a list instead of the
// screen, and whatever a test needs from the market is set by hand.
class CondOrderConfirmForm : public testing::Test {
protected:
    void SetUp() override
    {
        UserModel::currentUser().setHasLoginStockAccount(true);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        auto& trade = qv::TradeServices::current();
        // Kept so that TearDown can put it back: the replacement captures this fixture and must
        // not be called once the fixture is gone.
        m_savedTip = trade.alertTipMessage;
        trade.alertTipMessage = [this](const QString& text) { tips << text; };
    }
    void TearDown() override
    {
        qv::TradeServices::current().alertTipMessage = m_savedTip;
        UserModel::currentUser().setHasLoginStockAccount(false);
        // The grey-market list and the permission below live in shared objects, so they are
        // cleared here even for tests that never set them.
        QVClientConfig::shareClientConfig().setPreIpoList({});
        UserModel::currentUser().whiteList().supportDarkConditionSheet = false;
    }
    std::unique_ptr<QVStockCondOrderVC> form(int tradeType, qint64 orderType)
    {
        std::unique_ptr<QVStockCondOrderVC> f(QVStockCondOrderVC::initCondOrderWithTradeType(tradeType, 0, orderType));
        // 400 is the height with the title bar; the form stands without its window here, so that
        // strip is taken off.
        f->resize(480, 400 - QVStockCondOrderWC::kTitleBarHeight);
        f->show();
        return f;
    }
    QStringList tips;

private:
    std::function<void(const QString&)> m_savedTip;
};

TEST_F(CondOrderConfirmForm, PriceFieldsPopTheirPriceTypeMenusFromTheirButtons)
{
    auto f = form(0, 0);
    QToolButton* button = f->proPriField() ? f->entrPri1Field()->lockButton() : nullptr;
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisible()) << "the price field has its drop-down button";
    button->click();
    // The menu is found by its object name among the form's children, as the click returns nothing
    // to hold on to.
    QMenu* menu = f->findChild<QMenu*>(u8("condOrderMenu"));
    ASSERT_TRUE(menu);
    QStringList titles;
    for (QAction* a : menu->actions())
        titles << a->text();
    // The order counts as well as the titles: buy levels from far to near, the fixed, market and
    // last prices, then sell levels from near to far.
    EXPECT_EQ(titles, (QStringList{u8("买十价"), u8("买五价"), u8("买一价"), u8("指定价"), u8("市价单"), u8("最新价"),
                                   u8("卖一价"), u8("卖五价"), u8("卖十价")}));
    menu->close();

    // Take-profit/stop-loss: both legs' prices have their own menu.
    f->dealTypeAction(2);
    EXPECT_TRUE(f->entrPri1Field()->lockButton()->isVisible());
    EXPECT_TRUE(f->entrPri2Field()->lockButton()->isVisible());
}

TEST_F(CondOrderConfirmForm, ATriggerTimeOutsideTheSessionsIsToldAndPutBack)
{
    auto f = form(0, 1);
    CondOrderTimeRules& t = f->timeRules();
    // The session is given by hand as 09:30 to 16:00, so 15:30 lies inside it and 17:00 after its
    // end.
    t.limitTimeDict = QJsonObject{{u8("HK"), QJsonObject{{u8("startTime"), u8("09:30:00")}, {u8("endTime"), u8("16:00:00")}}}};
    t.tradeDayList.clear();
    // Thirteen full trading days, 16 to 28 December. They share one weekday label, which nothing
    // below compares.
    for (int day = 16; day <= 28; ++day)
        t.tradeDayList << QVariantMap{{QVTimestamper::kTradeDayKey, u8("2026/12/%1周三").arg(day)},
                                      {QVTimestamper::kTradeAllDayKey, u8("1")}};
    t.now = [] { return u8("2026/12/16 10:00:00"); };
    // Called after the hours, the days and the clock are in place, as the date is worked out from
    // them.
    t.resetDateInfoWithType(0);
    f->mutableForm().timeDateText = t.timeDateText;

    // The picker hands the time over as six digits without colons, while the field read back at
    // the end has them: "153000" is 15:30:00.
    f->datePickerTimeStr(u8("153000"));
    EXPECT_TRUE(tips.isEmpty()) << "a time within the session passes";
    f->datePickerTimeStr(u8("170000"));
    // Equality with a one-element list also checks that the member is told once, not twice.
    EXPECT_EQ(tips, QStringList{u8("触发时间需在交易时间段")});
    EXPECT_EQ(f->datePicker()->timeStr(), u8("16:00:00")) << "back to the session's end";
}

TEST_F(CondOrderConfirmForm, AGreyMarketSecurityIsTestedWhenItIsTaken)
{
    QVClientConfig& c = QVClientConfig::shareClientConfig();
    c.setPreIpoList({u8("02888")});
    c.setPreIpoDealStatus(7);
    UserModel::currentUser().whiteList().supportDarkConditionSheet = true;
    auto f = form(0, 1);
    // The code is written without a market suffix, the same way as in the list set above.
    f->refashScreenDate(stockOf("02888", "10000", 0), 0);
    EXPECT_TRUE(f->timeRules().greyMarket);
    EXPECT_TRUE(f->form().greyOrAfBf);
    // An ordinary security is taken next in the same form, so the grey-market marks must be
    // cleared and not just set.
    f->refashScreenDate(stockOf("00700", "10000", 0), 0);
    EXPECT_FALSE(f->timeRules().greyMarket);
    EXPECT_FALSE(f->form().greyOrAfBf);
}

// The session switch (允许暗盘 / 盘前盘后) belongs to the security: a new one starts from its own
// default whatever was chosen for the one before.
TEST_F(CondOrderConfirmForm, TheSessionSwitchStartsFromEachSecuritysOwnDefault)
{
    QVClientConfig& c = QVClientConfig::shareClientConfig();
    c.setPreIpoList({u8("02888"), u8("02999")});
    c.setPreIpoDealStatus(7);
    UserModel::currentUser().whiteList().supportDarkConditionSheet = true;
    struct Step {
        const char* code;
        qint64 market;
        bool chosen;   // what the user picks on the security before it is left
        bool expected; // the switch when the security is taken
    };
    // In the first case 02888 starts allowed and is switched off, and 02999 must start allowed
    // again. In the US case the default is off, so switching AAPL on must not carry over to MSFT.
    const struct {
        const char* what;
        qint64 tradeType;
        std::vector<Step> steps;
    } cases[] = {
        {"grey market after 不允许 on another grey-market security",
         0,
         {{"02888", 0, false, true}, {"02999", 0, true, true}}},
        {"grey market after a security without the grey market",
         0,
         {{"02888", 0, true, true}, {"00700", 0, false, false}, {"02999", 0, false, true}}},
        {"US after 允许", 2, {{"AAPL", 2, true, false}, {"MSFT", 2, true, false}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A new form for each case; within a case the form is kept, since the point is what
        // remains from one security to the next.
        auto f = form(int(k.tradeType), 0);
        for (const Step& s : k.steps) {
            SCOPED_TRACE(s.code);
            f->refashScreenDate(stockOf(s.code, k.tradeType == 2 ? "20000" : "10000", s.market), k.tradeType);
            EXPECT_EQ(f->form().allowGreyAfbf, s.expected);
            // No back end answers in this fixture, so the support for the extended sessions is set
            // by hand before the choice is made.
            f->mutableForm().supportAfBf = true;
            f->allowClicked(s.chosen);
            // If the choice had not been taken, the next step would pass without testing anything,
            // so the test stops here.
            ASSERT_EQ(f->form().allowGreyAfbf, s.chosen);
        }
    }
}

// Two things must hold together for a translation, the main code and a type outside Hong Kong:
// HSImain fails on its type, ES2603 on its code. The upper-case ESMAIN shows that case does not
// matter.
TEST(CondOrderFuturesCodes, OnlyMainCodesOutsideHongKongAreTranslated)
{
    auto item = [](const char* code, qint64 stockType) {
        QVStockItem it = QVStockItem::itemWithCode(u8(code), u8("-"), u8("1"));
        it.setStockType(stockType);
        return it;
    };
    EXPECT_FALSE(QVStockCondOrderVC::isUsFuturesMainCode(item("HSI2601", 1000))) << "a Hong Kong index future";
    EXPECT_FALSE(QVStockCondOrderVC::isUsFuturesMainCode(item("HSImain", 1000))) << "a Hong Kong main code trades as such";
    EXPECT_TRUE(QVStockCondOrderVC::isUsFuturesMainCode(item("ESmain", 2203)));
    EXPECT_TRUE(QVStockCondOrderVC::isUsFuturesMainCode(item("ESMAIN", 2203)));
    EXPECT_FALSE(QVStockCondOrderVC::isUsFuturesMainCode(item("ES2603", 2203)));
}

} // namespace condconfirm_test
