// The condition-order form's price and quantity inputs offscreen, without a back end: the tick,
// reference-price and profit-or-loss tips shown against their fields, a stepped or typed entry
// that no maximum answer overwrites, a stepped price asking the maxima again, a shortened code
// dropping the chosen security, a US option's price cut to its tick while typed, and the tip's
// colours after a skin switch.
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/condorder/QVGridCondOrderVC.h"
#include "trade/condorder/QVStockCondOrderVC.h"
#include "trade/condorder/QVStockCondOrderWC.h"
#include "trade/confirm/QVGridCondPopVC.h"
#include "ui/common/ThemeLookup.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The literals hold Chinese as UTF-8 bytes, so all of them go through this one decoding before
// they are compared with widget text.
QString inputsText(const char* text)
{
    return QString::fromUtf8(text);
}

class CondOrderInputsForm : public testing::Test {
protected:
    void SetUp() override
    {
        // The user and the skin manager are shared by the whole process, so each test starts from
        // a fixed state: a stock account logged in and the white skin.
        UserModel::currentUser().setHasLoginStockAccount(true);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    void TearDown() override
    {
        // Both shared objects are put back even after a failed ASSERT, because gtest still runs
        // TearDown then. Otherwise a test that ends in the dark skin would leave it to the next
        // one.
        UserModel::currentUser().setHasLoginStockAccount(false);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }

    // A form with 00700.HK chosen and its quote taken (last 371, lot 100).
    std::unique_ptr<QVStockCondOrderVC> form(qint64 orderType, int tradeType = 0)
    {
        // The raw pointer goes straight into a unique_ptr, so the caller owns the form and it is
        // destroyed at the end of the test.
        std::unique_ptr<QVStockCondOrderVC> f(QVStockCondOrderVC::initCondOrderWithTradeType(tradeType, 0, orderType));
        f->resize(480, 560 - QVStockCondOrderWC::kTitleBarHeight);
        f->show();
        QVStockItem it = QVStockItem::itemWithCode(inputsText("00700.HK"), inputsText("腾讯控股"), inputsText("10000"));
        it.setMarketType(0);
        take(f.get(), it);
        return f;
    }

    static void take(QVStockCondOrderVC* f, const QVStockItem& it)
    {
        // The refresh comes first and the quote is written into the form afterwards, so nothing
        // the refresh resets can wipe the 371 and the lot of 100.
        f->refashScreenDate(it, f->form().tradeType);
        CondOrderForm& s = f->mutableForm();
        s.lastPrice = inputsText("371");
        s.lotSize = 100;
    }

    static void type(QVOrderTextFiledVC* field, const char* text)
    {
        field->becomeFirstResponder();
        // Selecting everything makes the first key replace the old text. The keys then arrive one
        // at a time, so the form also sees each partial entry, such as 3, 37 and 371 on the way to
        // 371.1.
        field->field()->selectAll();
        QTest::keyClicks(field->field(), inputsText(text));
    }
};

} // namespace

TEST_F(CondOrderInputsForm, TheTipsShowAgainstTheirFields)
{
    // An order price off the tick: the tip stands on the price field's upper edge.
    auto f = form(0);
    f->choosePriceType(CondOrderLayout::Menu::EntrPri, 3);
    ASSERT_TRUE(f->entrPri1Field()->isEnabledField()) << "the assign price is typed";
    // 371.1 / 0.2 = 1855.5 is not a whole number of ticks, while the 371.2 typed later is exactly
    // 1856 ticks.
    type(f->entrPri1Field(), "371.1");
    ASSERT_TRUE(f->inputTipShown()) << "off the 0.2 tick";
    EXPECT_TRUE(f->inputTipText().startsWith(inputsText("该股最小变动单位是"))) << f->inputTipText().toStdString();
    EXPECT_EQ(f->inputTipField(), f->entrPri1Field());
    // QRect::bottom() is the last row inside the rectangle, so the tip may touch the field but not
    // cover it. geometry() is relative to the parent, so the comparison needs both widgets placed
    // in the same parent.
    EXPECT_LE(f->txtPopVC()->geometry().bottom(), f->entrPri1Field()->geometry().top());
    EXPECT_TRUE(f->rect().contains(f->txtPopVC()->geometry())) << "inside the form";
    type(f->entrPri1Field(), "371.2");
    EXPECT_FALSE(f->inputTipShown()) << "a multiple of the tick closes it";

    // A 5 % trailing stop: the reference stop price under the trigger field, the first price on
    // the 0.2 tick at or below 352.45 (the stop triggers there).
    f->dealTypeAction(3);
    // The last price is written again after the deal type changes, so the 5 % is taken from 371
    // whatever the change did to the form. 371 × 0.95 = 352.45, which is 1762.25 ticks of 0.2, and
    // 1762 whole ticks give 352.4.
    f->mutableForm().lastPrice = inputsText("371");
    type(f->proPriField(), "5");
    ASSERT_TRUE(f->inputTipShown());
    EXPECT_EQ(f->inputTipText(), inputsText("参考止损价:352.400"));
    EXPECT_GE(f->txtPopVC()->geometry().top(), f->proPriField()->geometry().bottom());
    // With the whole text selected, one Backspace empties the field in a single edit, without
    // passing through other values.
    f->proPriField()->field()->selectAll();
    QTest::keyClick(f->proPriField()->field(), Qt::Key_Backspace);
    ASSERT_TRUE(f->proPriField()->stringValue().isEmpty());
    EXPECT_FALSE(f->inputTipShown()) << "an empty trigger closes it";

    // Take profit at 400 against a cost of 320: the estimated profit, in the cost's currency.
    f->dealTypeAction(2);
    CondOrderForm& s = f->mutableForm();
    s.lastPrice = inputsText("371");
    f->costField()->setStringValue(inputsText("320"));
    // The cost is set both in the field and in the form's own text, so the estimate finds 320 in
    // either place.
    s.costPriText = inputsText("320");
    f->entrNumField()->setStringValue(inputsText("100"));
    ASSERT_TRUE(f->proPriField()->isEnabledField());
    type(f->proPriField(), "400");
    ASSERT_TRUE(f->inputTipShown());
    // The distance is (400 - 371) / 371 = 7.82 %, measured from the last price, but the profit is
    // measured from the cost: (400 - 320) × 100 = 8000.
    EXPECT_EQ(f->inputTipText(), inputsText("高于当前价7.82%,预计  盈利8000.00HKD"));
    // Another field's focus closes it.
    f->entrNumField()->becomeFirstResponder();
    // The focus callback is also called directly, so the check does not depend on the focus change
    // reaching the form by itself.
    f->txtFieldDidBecomeFirstResponder(f->entrNumField());
    EXPECT_FALSE(f->inputTipShown());
}

TEST_F(CondOrderInputsForm, AStepOrATypedPriceKeepsTheQuantityFromTheMaximumAnswer)
{
    auto f = form(0);
    f->entrNumField()->setStringValue(inputsText("100"));
    // Each click adds one lot of 100, taking the quantity from 100 to 200 and then 300.
    for (int i = 0; i < 2; ++i)
        f->entrNumField()->addButton()->click();
    ASSERT_EQ(f->entrNumField()->stringValue(), inputsText("300"));
    f->queryCanBuy(inputsText("10000"));
    EXPECT_EQ(f->entrNumField()->stringValue(), inputsText("300")) << "the stepped quantity stays";

    // A fresh form is used because the steps above have already marked the first one's entry as
    // the user's. Here the 700 is set by code, so only the typed price can protect it.
    auto g = form(0);
    g->choosePriceType(CondOrderLayout::Menu::EntrPri, 3);
    g->entrNumField()->setStringValue(inputsText("700"));
    type(g->entrPri1Field(), "370");
    g->queryCanBuy(inputsText("10000"));
    EXPECT_EQ(g->entrNumField()->stringValue(), inputsText("700")) << "a typed price marks the entry as the user's";
}

TEST_F(CondOrderInputsForm, ASteppedBuyPriceAsksTheMaximaAgain)
{
    auto f = form(0);
    f->choosePriceType(CondOrderLayout::Menu::EntrPri, 3);
    f->entrPri1Field()->setStringValue(inputsText("371"));
    // Setting up the form may already have asked for the maxima, so the test counts from here
    // instead of from zero.
    const int before = f->maxRequests();
    f->entrPri1Field()->addButton()->click();
    // Exact comparison is fine here: the value is parsed from decimal text, so it gives the same
    // double as the literal 371.2.
    EXPECT_EQ(f->entrPri1Field()->stringValue().toDouble(), 371.2);
    f->entrPri1Field()->addButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(f->maxRequests() > before, 5000);
    // The wait above ends at the first new request. This extra time lets a second one show up,
    // which would make the count before + 2.
    QTest::qWait(700);
    EXPECT_EQ(f->maxRequests(), before + 1) << "two quick steps ask once";
}

TEST_F(CondOrderInputsForm, AShortenedCodeDropsTheChosenSecurity)
{
    auto f = form(0);
    ASSERT_EQ(f->form().stockItem.securityCode(), inputsText("00700.HK"));
    ASSERT_FALSE(f->codeField()->stringValue().isEmpty());
    f->entrNumField()->setStringValue(inputsText("500"));
    f->codeField()->becomeFirstResponder();
    // end(false) puts the cursor behind the last character with nothing selected, so Backspace
    // shortens the code by one character instead of deleting all of it.
    f->codeField()->field()->end(false);
    QTest::keyClick(f->codeField()->field(), Qt::Key_Backspace);
    EXPECT_TRUE(f->form().stockItem.securityCode().isEmpty()) << "the security is dropped";
    EXPECT_EQ(f->codeName()->text(), inputsText("股票名称"));
    EXPECT_TRUE(f->entrNumField()->stringValue().isEmpty()) << "the inputs are cleared";
    // Typing on lengthens the code: nothing more is dropped, the search runs.
    QTest::keyClicks(f->codeField()->field(), inputsText("7"));
    EXPECT_TRUE(f->form().stockItem.securityCode().isEmpty());
}

TEST_F(CondOrderInputsForm, OnlyTheCodeFieldTakesASearchRowOnEnter)
{
    auto f = form(0);
    f->codeField()->becomeFirstResponder();
    f->codeField()->field()->end(false);
    QTest::keyClick(f->codeField()->field(), Qt::Key_Backspace);
    ASSERT_TRUE(f->form().stockItem.securityCode().isEmpty());
    // The search rows arrive later through the event loop. Without waiting for them, the check
    // that another field takes nothing would pass on an empty list.
    QTRY_VERIFY_WITH_TIMEOUT(!f->searchRows().empty(), 5000);
    // Enter in another field while the list is open takes nothing.
    f->insertNewlineCommandSelector(f->entrNumField());
    EXPECT_TRUE(f->form().stockItem.securityCode().isEmpty());
    // The code field must come second: once it has taken a row a security is chosen, and the check
    // on the other field would no longer mean anything.
    f->insertNewlineCommandSelector(f->codeField());
    EXPECT_FALSE(f->form().stockItem.securityCode().isEmpty()) << "the code field takes the first row";
}

TEST_F(CondOrderInputsForm, AUsOptionPriceIsCutToItsTickWhileTyped)
{
    auto f = form(0, 2);
    QVStockItem it = QVStockItem::itemWithCode(inputsText("AAPL260320C200000"), inputsText("苹果购"), inputsText("20010"));
    it.setMarketType(2);
    it.setStockType(800);
    take(f.get(), it);
    CondOrderForm& s = f->mutableForm();
    // These values must follow take(), which writes a last price of 371. The typed 0.505 lies
    // below the 3 in the tick text, so the 0.01 in front of it applies and the third decimal is
    // dropped: 0.50, not 0.51.
    s.tickSize = inputsText("0.01_3_0.05");
    s.lastPrice = inputsText("0.5");
    f->choosePriceType(CondOrderLayout::Menu::EntrPri, 1);
    ASSERT_TRUE(f->entrPri1Field()->isEnabledField());
    type(f->entrPri1Field(), "0.505");
    EXPECT_EQ(f->entrPri1Field()->stringValue(), inputsText("0.50")) << "two decimals below 3";
}

TEST_F(CondOrderInputsForm, TheTipTakesTheSkinsColours)
{
    QVGridCondPopVC pop;
    // The text is set once, before the skins change, so the right colours below must come from the
    // switch itself and not from showing the text again.
    pop.getCurrentShowInfoWithSize(inputsText("参考止损价:352.450"));
    // Dark comes first because SetUp left the white skin on; that way both passes are real
    // changes.
    for (int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QCoreApplication::processEvents();
        EXPECT_EQ(pop.txtField()->palette().color(QPalette::WindowText), qv::themeColor(inputsText("kTheme_t_main")))
            << "skin " << skin;
        EXPECT_EQ(pop.priTxt()->palette().color(QPalette::WindowText), qv::themeColor(inputsText("kTheme_t_main")));
    }
}

TEST_F(CondOrderInputsForm, TheMaximumQueryLeavesTheFocusInThePriceBeingTyped)
{
    auto f = form(0);
    f->activateWindow();
    // A widget has keyboard focus only while its window is active, so the focus checks below must
    // wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->choosePriceType(CondOrderLayout::Menu::EntrPri, 3);
    type(f->entrPri1Field(), "371");
    ASSERT_TRUE(f->entrPri1Field()->hasEditingFocus());
    // The query relays the rows out (the maximum panel comes and goes with it).
    f->reqBiggestSellOrBuy();
    EXPECT_TRUE(f->entrPri1Field()->hasEditingFocus()) << "not handed to the quantity or the validity";
    // The keys are sent without type(), which would take the focus back and select the text. The
    // .2 lands behind 371 only if the text and cursor were left alone.
    QTest::keyClicks(f->entrPri1Field()->field(), inputsText(".2"));
    EXPECT_EQ(f->entrPri1Field()->stringValue(), inputsText("371.2"));
}

TEST_F(CondOrderInputsForm, TheGridSectionTitlesTakeTheTitleColourInBothSkins)
{
    auto f = form(0);
    f->dealTypeAction(6);
    QVGridCondOrderVC* grid = f->gridCondOrderVC();
    for (int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QCoreApplication::processEvents();
        for (const char* name : {"trigCondTit", "entrustTit", "basePriceTit"})
            EXPECT_EQ(grid->label(inputsText(name))->palette().color(QPalette::WindowText), qv::themeColor(inputsText("kTheme_t_secondary")))
                << name << ", skin " << skin;
    }
}

TEST_F(CondOrderInputsForm, AFuturesFormShowsTheMarginOfItsQuantityUnderTheTitle)
{
    auto f = form(0, 3);
    QVStockItem it = QVStockItem::itemWithCode(inputsText("HSI2612"), inputsText("恒指12月"), inputsText("40001"));
    it.setMarketType(3);
    it.setStockType(1200);
    take(f.get(), it);
    // take() set a lot of 100; the contract counts in ones, so a quantity of 2 gives 1000.5 × 2 =
    // 2,001.00.
    f->mutableForm().lotSize = 1;
    SpTradeQueryBuySellAmountResponse answer;
    answer.set_initialmargincyc("1000.5");
    answer.set_ccy("HKD");
    answer.set_positionamount(0);
    f->spBuyOrSellAmountCallBack(&answer);
    EXPECT_EQ(f->label(inputsText("spOrderAmount"))->text(), inputsText("0HKD")) << "no quantity yet";
    f->entrNumField()->setEnabled(true);
    type(f->entrNumField(), "2");
    EXPECT_EQ(f->label(inputsText("spOrderAmount"))->text(), inputsText("2,001.00HKD"));
    EXPECT_EQ(f->label(inputsText("orderAmount"))->text(), inputsText("初始保证金")) << "the title stays a title";

    // Opened again without a security: no margin of the contract shown before.
    f->refashScreenDate(std::nullopt, 3);
    EXPECT_EQ(f->label(inputsText("spOrderAmount"))->text(), inputsText("0HKD"));
    EXPECT_TRUE(f->form().initialMargin.isEmpty()) << "nothing of the old contract is kept to count with";
}

TEST_F(CondOrderInputsForm, BackspaceInTheTrackedCodeClearsTheTrackedName)
{
    auto f = form(5);
    // In this order type the cost field holds the tracked code, not a price. Code and name are set
    // directly, so no search is needed before the Backspace.
    f->costField()->setStringValue(inputsText("09988"));
    f->label(inputsText("trackTxt"))->setText(inputsText("璇骁集团-W"));
    f->costField()->becomeFirstResponder();
    f->costField()->field()->end(false);
    const QString before = f->trackText();
    QTest::keyClick(f->costField()->field(), Qt::Key_Backspace);
    EXPECT_EQ(f->trackText(), inputsText("股票名称")) << "was " << before.toStdString();
    EXPECT_TRUE(f->form().assCondStockItem.securityCode().isEmpty());
}

TEST_F(CondOrderInputsForm, TheGridTipStaysForTheRangeAndGoesForAnotherEntry)
{
    auto f = form(0);
    f->dealTypeAction(6);
    QVGridCondOrderVC* grid = f->gridCondOrderVC();
    grid->basePriceTxt()->setStringValue(inputsText("10"));
    grid->sellCondTxt()->setFocus();
    grid->sellCondTxt()->setText(inputsText("0.5"));
    // The change handler is called by hand with the same text, because setText() is not typing.
    grid->stepTextChanged(true, inputsText("0.5"));
    ASSERT_TRUE(grid->tipShown());
    grid->txtFieldDidBecomeFirstResponder(grid->priRangeUpTxt());
    EXPECT_TRUE(grid->tipShown()) << "the count follows the bound being typed";
    grid->txtFieldDidBecomeFirstResponder(grid->unitPriceTxt());
    EXPECT_FALSE(grid->tipShown()) << "another entry closes it";
}

TEST_F(CondOrderInputsForm, TheLegsTriggerPricesFollowTheCostAndTheValues)
{
    auto f = form(2);
    f->chooseTrigger(CondOrderLayout::Menu::ProCond, 1); // percentage
    f->costField()->setStringValue(inputsText("320"));
    type(f->proPriField(), "10");
    // The 10 % is taken on the cost, not on the last price of 371: 320 × 1.10 = 352.
    EXPECT_DOUBLE_EQ(f->form().proPriCond, 352);
    // The cost changes after the value: the take-profit trigger follows (what the warnings read).
    f->costField()->setStringValue(inputsText("300"));
    // The trigger is read after the order action, by which time it must match the new cost: 300 ×
    // 1.10 = 330. The untyped stop-loss stays 0.
    f->placeAnOrderAction();
    EXPECT_DOUBLE_EQ(f->form().proPriCond, 330);
    EXPECT_DOUBLE_EQ(f->form().lossPriCond, 0) << "no stop-loss typed";
}
