// The condition-order window and form offscreen, without a back end: the grid type taking the
// trigger area's place and giving it back, the time condition's "附加", "自定义" per type, the
// fixed directions, the futures labels, the menus' dimmed items and the session lock, the title
// bar's pin, market menu and titles, and pictures of every type in Hong Kong and the US and of a
// futures form in both skins.
#include "core/base/QVLocalized.h"
#include "tests/support/NamedSecurities.h"
#include "core/config/QVClientConfig.h"
#include "data/session/UserModel.h"
#include "proto/futures_trade.pb.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/UiTestHelpers.h"
#include "trade/condorder/QVGridCondOrderVC.h"
#include "trade/condorder/QVStockCondOrderVC.h"
#include "trade/condorder/QVStockCondOrderWC.h"
#include "trade/model/condorder/CondOrderSubmission.h"
#include "trade/quantity/QVMaxCanBuySellView.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TipsWindow.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <QScreen>

#include <gtest/gtest.h>

namespace {

// The literals hold Chinese text as UTF-8 bytes, so they are decoded as UTF-8 before being
// compared with a widget's text. The same helper makes the object names given to label() and the
// keys of the parameter maps.
QString cs(const char* text)
{
    return QString::fromUtf8(text);
}

// The keyboard focus lands on an editor inside the field, not on the field itself. isAncestorOf()
// is false for the widget itself, so this answers true just for a focused descendant, and false
// when nothing in the application has the focus.
bool holdsFocus(QWidget* field)
{
    QWidget* focused = QApplication::focusWidget();
    return focused && field->isAncestorOf(focused);
}

// Every security made here is called "name", in Latin letters, so it cannot bring a Chinese
// character into the check of the English texts. The market numbers match the trade types the
// forms are opened with: 0 for Hong Kong, 2 for the US, 3 for futures. The stock type matters just
// for the index, which passes 7.
QVStockItem condStockOf(const char* code, const char* dataType, qint64 market, qint64 stockType = 0)
{
    QVStockItem it = QVStockItem::itemWithCode(cs(code), cs("name"), cs(dataType));
    it.setMarketType(market);
    it.setStockType(stockType);
    return it;
}

// Keeps each delegate call in the order it came, so a test can compare both the number of calls
// and their values. The window is handed a plain pointer to it.
struct CondWinRecorder : QVStockCondOrderDelegate {
    QList<bool> pins;
    QList<std::pair<int, int>> markets;
    void stockCondOrderWinIsPlacedAtTheTop(bool top) override { pins << top; }
    void stockMarketTypeChange(int tradeType, int orderType) override { markets << std::pair{tradeType, orderType}; }
};

// Each test starts with both the stock and the futures account logged in and in the white skin, so
// that fields are unlocked unless a test locks them. UserModel and the skin manager are shared by
// the whole process, which is why the state is set before and put back after each test.
class CondOrderWindowForm : public testing::Test {
protected:
    void SetUp() override
    {
        UserModel::currentUser().setHasLoginStockAccount(true);
        UserModel::currentUser().setHasLoginStockSpAccount(true);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    // Runs also when a fatal ASSERT has returned from the middle of a test body, so a test that
    // stops in the dark skin or with a changed session does not pass that state on to the next
    // one.
    void TearDown() override
    {
        UserModel::currentUser().setHasLoginStockAccount(false);
        UserModel::currentUser().setHasLoginStockSpAccount(false);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }

    // Builds a form without its window and gives it the room it would have there: 480 wide and 400
    // high, less the title bar. It must be shown, because isVisible() is false for every row of a
    // form that is not, and the checks on rows would then mean nothing. The caller owns the form.
    std::unique_ptr<QVStockCondOrderVC> form(int tradeType, qint64 orderType = 0)
    {
        std::unique_ptr<QVStockCondOrderVC> f(QVStockCondOrderVC::initCondOrderWithTradeType(tradeType, 0, orderType));
        f->resize(480, 400 - QVStockCondOrderWC::kTitleBarHeight);
        f->show();
        return f;
    }
};

} // namespace

TEST_F(CondOrderWindowForm, GridTakesTheTriggerAreaAndGivesItBack)
{
    auto f = form(0);
    QList<qint64> blocks;
    // Connected after the form is built, so the list holds just the changes made below. Three
    // choices follow, 6, 0 and 0 again, and the list must end as {6, 0}.
    f->condOrderBlock = [&](qint64 t) { blocks << t; };
    ASSERT_TRUE(f->entrNumField()->isVisible());
    f->dealTypeAction(6);
    EXPECT_TRUE(f->gridArea()->isVisible());
    EXPECT_FALSE(f->entrNumField()->isVisible());
    EXPECT_FALSE(f->proPriField()->isVisible());
    EXPECT_TRUE(f->expDateField()->isVisible()) << "validity stays for the grid";
    EXPECT_EQ(f->placeButton()->text(), cs("提交"));
    f->dealTypeAction(0);
    EXPECT_FALSE(f->gridArea()->isVisible());
    EXPECT_TRUE(f->entrNumField()->isVisible());
    f->dealTypeAction(0);
    EXPECT_EQ(blocks, (QList<qint64>{6, 0})) << "the current type again changes nothing";

    // With a security on an unlocked account the trigger area shows what may be bought; the grid
    // has its own rows in that place, which the panel must not cover.
    f->mutableForm().stockItem = condStockOf("00700.HK", "10000", 0);
    QWidget* panel = f->maxCanBuySellView();
    // Type 0 is already current and choosing it again changes nothing, so another type is chosen
    // to make the form take notice of the security that was written straight into its data.
    f->dealTypeAction(1);
    ASSERT_TRUE(panel->isVisibleTo(f.get()));
    f->dealTypeAction(6);
    EXPECT_FALSE(panel->isVisibleTo(f.get())) << "the grid's rows are not covered";
    f->dealTypeAction(0);
    EXPECT_TRUE(panel->isVisibleTo(f.get()));
}

TEST_F(CondOrderWindowForm, TimeConditionRowsFollowTheExtraBox)
{
    // Trade type 2 with condition type 1 opens the US form on the time condition. Without the
    // extra condition it has just the date row: price, validity and session rows are all hidden.
    auto f = form(2, 1);
    EXPECT_TRUE(f->timeDateField()->isVisible());
    EXPECT_FALSE(f->lossPriField()->isVisible());
    EXPECT_FALSE(f->expDateField()->isVisible());
    EXPECT_FALSE(f->allowButton()->isVisible());
    // The first click ticks the box and brings the extra rows in, and the loss-price row is reused
    // under the title "价格". The second click, below, unticks it and must take the price row away
    // again.
    f->addCondButton()->click();
    EXPECT_TRUE(f->lossPriField()->isVisible());
    EXPECT_TRUE(f->expDateField()->isVisible());
    EXPECT_EQ(f->label(cs("lossPriTit"))->text(), cs("价格"));
    EXPECT_TRUE(f->allowButton()->isVisible()) << "the US session row with 附加";
    f->addCondButton()->click();
    EXPECT_FALSE(f->lossPriField()->isVisible());
}

TEST_F(CondOrderWindowForm, CustomReferencePerTypeAndFixedDirections)
{
    // Type 3 is the trailing stop, which sells, so there is no side to choose. The cost field
    // stays hidden until "自定义" is ticked.
    auto f = form(0, 3);
    EXPECT_FALSE(f->costField()->isVisible());
    EXPECT_EQ(f->customButton()->text(), cs("自定义"));
    f->customButton()->click();
    EXPECT_TRUE(f->costField()->isVisible());
    EXPECT_EQ(f->label(cs("costTit"))->text(), cs("最高点≥"));
    EXPECT_FALSE(f->form().isBuy);
    EXPECT_FALSE(f->sellButton()->isVisible());
    // Type 4 has its own "自定义" state, still unticked, although type 3 was ticked a moment ago.
    // Going back to type 3 must find its tick again, so the state is kept per type and not in one
    // shared flag.
    f->dealTypeAction(4);
    EXPECT_FALSE(f->costField()->isVisible()) << "the rebound buy keeps its own box";
    EXPECT_TRUE(f->form().isBuy);
    EXPECT_EQ(f->label(cs("trackTit"))->text(), cs("最低点"));
    f->dealTypeAction(3);
    EXPECT_TRUE(f->costField()->isVisible()) << "the trailing stop remembered its tick";
    f->dealTypeAction(2);
    EXPECT_FALSE(f->form().isBuy);
    // For a type with a fixed side the buy button stays as the single button and takes the side's
    // title, so its text can read "卖出". Code that needs the side must read form().isBuy, not which
    // button is shown.
    EXPECT_EQ(f->buyButton()->text(), cs("卖出"));
    EXPECT_EQ(f->label(cs("entrPri1Tit"))->text(), cs("上涨价格"));
    EXPECT_TRUE(f->entrPri2Field()->isVisible());
    f->dealTypeAction(0);
    EXPECT_TRUE(f->sellButton()->isVisible());
    f->sellButton()->click();
    EXPECT_FALSE(f->form().isBuy);
    EXPECT_EQ(f->placeButton()->text(), cs("卖出"));
}

TEST_F(CondOrderWindowForm, TakeProfitStopLossWithoutSecurityKeepsItsFieldsShut)
{
    auto f = form(0, 2);
    EXPECT_FALSE(f->entrNumField()->isEnabledField());
    EXPECT_FALSE(f->proPriField()->isEnabledField());
    EXPECT_FALSE(f->lossPriField()->isEnabledField());
    // Changing the session does not by itself redraw the form here, and choosing the current type
    // again does nothing. Going to type 0 and back to type 2 makes the form read the locked state,
    // after which the cost field and the place button both ask for unlocking.
    UserModel::currentUser().setHasLoginStockAccount(false);
    f->dealTypeAction(0);
    f->dealTypeAction(2);
    EXPECT_EQ(f->costField()->stringValue(), cs("解锁即可获取"));
    EXPECT_EQ(f->placeButton()->text(), cs("解锁交易"));
}

TEST_F(CondOrderWindowForm, TheOrderAmountAndThePlaceButtonReadOnBothSidesInBothSkins)
{
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The skin is switched before the form is built and before the background is read, since
        // themeColor() answers for the skin in force at the time of the call.
        skins.switchThemeStyleByID(skin);
        auto f = form(0);
        const QColor background = qv::themeColor(cs("kTheme_kmain_bg"));
        for (int i = 0; i < 2; ++i) {
            (i == 0 ? f->buyButton() : f->sellButton())->click();
            // Fatal on purpose: if the click did not change the side, both rounds would measure
            // the same colours and the second one would prove nothing.
            ASSERT_EQ(f->form().isBuy, i == 0);
            // The amount is in the rows' text colour, whichever the side.
            const QColor amount = f->label(cs("orderAmount"))->palette().color(QPalette::WindowText);
            EXPECT_EQ(amount, qv::themeColor(cs("kTheme_t_secondary"))) << "side " << i << ", skin " << skin;
            EXPECT_GE(qvtest::contrastRatio(amount, background), 3.0) << "side " << i << ", skin " << skin;
            // The place button's title reads on the side's fill.
            QApplication::processEvents();
            QPushButton* place = f->placeButton();
            const QImage shot = qvtest::renderWidget(*place);
            // Takes the middle half of the button's width and leaves out 2 pixels above and below,
            // so that the edges are not measured as ink. A picture of 120 x 30 gives the rectangle
            // from (30, 2), 60 wide and 26 high.
            const QRect middle(shot.width() / 4, 2, shot.width() / 2, shot.height() - 4);
            EXPECT_GE(qvtest::inkContrast(shot, middle), 3.0)
                << "title " << place->text().toStdString() << ", side " << i << ", skin " << skin;
        }
        // The grid's "提交" on the skin's accent (a bright yellow in the dark skin).
        auto grid = form(0, 6);
        grid->dealTypeAction(6);
        QApplication::processEvents();
        const QImage shot = qvtest::renderWidget(*grid->placeButton());
        const QRect middle(shot.width() / 4, 2, shot.width() / 2, shot.height() - 4);
        EXPECT_GE(qvtest::inkContrast(shot, middle), 3.0) << "grid title " << grid->placeButton()->text().toStdString() << ", skin " << skin;
    }
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(CondOrderWindowForm, AStoredOrdersSessionPermissionDecidesTheSessionRow)
{
    // The flag alone does not decide: "2" shows the row in mode 1 and hides it in mode 2. "4"
    // shows it in both modes. The mode is the value passed as palceOrderType.
    struct Case {
        const char* flag;
        qint64 mode;
        bool shown;
    } cases[] = {{"4", 1, true}, {"4", 2, true}, {"0", 2, true}, {"2", 1, true}, {"2", 2, false}, {"9", 1, false}};
    for (const Case& c : cases) {
        // A new form for each case, so that neither a filled-in order nor a changed condition type
        // carries over to the next.
        auto f = form(2);
        CondOrder record;
        record.set_id("7");
        record.set_condtype("1");
        record.set_buyorsell(1);
        record.set_volume(10);
        record.set_cond1type("1");
        record.set_cond1value("200");
        record.set_condpricetype(4);
        record.set_condprice("199");
        record.set_entrustflag(c.flag);
        // The map repeats the trade type, mode and order type that the setters below receive, and
        // carries the stored order inside a QVariant. The two must agree, so both take the mode
        // from the same case.
        const QVariantMap base{{cs("tradeType"), 2}, {cs("palceOrderType"), c.mode}, {cs("orderType"), 0},
                               {cs("CondOrder"), QVariant::fromValue(record)}};
        f->setTradeType(2);
        f->setPalceOrderType(c.mode);
        f->setOrderType(0);
        f->changeCondOrder(condStockOf("AAPL", "20000", 2), base, 2);
        EXPECT_EQ(f->sessionRowShown(), c.shown) << "flag " << c.flag << ", mode " << c.mode;
        EXPECT_EQ(f->allowButton()->isVisible(), c.shown) << "flag " << c.flag << ", mode " << c.mode;
        EXPECT_TRUE(f->entrNumField()->isEnabledField()) << "flag " << c.flag << ", mode " << c.mode;
        // The volume of 10 set in the record comes back as the field's text, which shows that the
        // stored order really filled the form and the row's state is not that of an empty one.
        EXPECT_EQ(f->entrNumField()->stringValue(), cs("10"));
        // Another condition type is a fresh choice: the rows follow the security again.
        if (c.mode == 2) {
            // With flag "2" in mode 2 the row was hidden by the stored order. After the change of
            // type the order's permission no longer counts, and the US security brings the row
            // back.
            f->dealTypeAction(5);
            EXPECT_TRUE(f->sessionRowShown()) << "flag " << c.flag;
        }
    }
}

TEST_F(CondOrderWindowForm, ARelayoutKeepsTheFocusInTheFieldBeingTyped)
{
    auto f = form(0);
    f->activateWindow();
    // QApplication::focusWidget() is null while no window of the application is active, so without
    // this wait the focus checks would fail for a reason that has nothing to do with the layout.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    for (QVOrderTextFiledVC* field : {f->entrPri1Field(), f->proPriField()}) {
        field->becomeFirstResponder();
        ASSERT_TRUE(holdsFocus(field));
        // A side change, an answer or a resize lays the rows out again while the user types.
        f->changeBuySellDiretionAction(false);
        f->resize(480, 390);
        // Puts the side back to buying, so the next field starts from the same side as the first
        // one did.
        f->changeBuySellDiretionAction(true);
        // Looked up here instead of through holdsFocus(), so that the failure message can name the
        // widget that took the focus.
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused && field->isAncestorOf(focused)) << field->objectName().toStdString() << " lost the focus to "
                                                             << (focused ? focused->objectName().toStdString() : "none");
    }
}

TEST_F(CondOrderWindowForm, AnIndexOpensTheFormWithoutASecurity)
{
    auto f = form(0);
    // A tradable security is loaded first, so that the index has something to clear. On an empty
    // form the checks below would pass even if the index were just ignored.
    f->refashScreenDate(condStockOf("00700.HK", "10000", 0), 0);
    EXPECT_EQ(f->stockItem().securityCode(), cs("00700.HK"));
    // The index has the same data type and market as the stock before it. Besides the code, stock
    // type 7 is the one thing that tells them apart.
    f->refashScreenDate(condStockOf("HSI.HK", "10000", 0, 7), 0);
    EXPECT_TRUE(f->stockItem().securityCode().isEmpty()) << "an index cannot be traded";
    EXPECT_TRUE(f->codeField()->stringValue().isEmpty());
    EXPECT_FALSE(f->entrNumField()->isEnabledField());
}

TEST_F(CondOrderWindowForm, TheTipsButtonSitsRightAfterItsTitle)
{
    auto f = form(0);
    const QRect title = f->label(cs("tipsTit"))->geometry();
    const QRect button = f->findChild<QVTipsButton*>(cs("condTipsBtn"))->geometry();
    EXPECT_EQ(button.size(), QSize(15, 15));
    // Measured from the end of the words, not from the label's right edge, because a label can be
    // wider than its text. With a title starting at 10 and a size hint 80 wide, the button's left
    // edge may lie from 90 to 94.
    EXPECT_GE(button.left(), title.left() + f->label(cs("tipsTit"))->sizeHint().width());
    EXPECT_LE(button.left(), title.left() + f->label(cs("tipsTit"))->sizeHint().width() + 4);
    // A difference of 1 with a tolerance of 1 lets the button's centre lie 0 to 2 pixels below the
    // title's, but not above it.
    EXPECT_NEAR(button.center().y() - title.center().y(), 1, 1);
}

TEST_F(CondOrderWindowForm, FuturesForm)
{
    auto f = form(3);
    EXPECT_EQ(f->label(cs("orderAmount"))->text(), cs("初始保证金"));
    EXPECT_EQ(f->label(cs("orderAmount"))->font().pixelSize(), 11);
    // The stock form is a temporary that lives until the end of this statement, long enough for
    // its label's font to be read.
    EXPECT_EQ(form(0)->label(cs("orderAmount"))->font().pixelSize(), 12);
    EXPECT_EQ(f->label(cs("allowCondTitle"))->text(), cs("夜市交易"));
    EXPECT_EQ(f->label(cs("spOrderAmount"))->text(), cs("0HKD"));
    EXPECT_TRUE(f->label(cs("spOrderAmount"))->isVisible());
    EXPECT_FALSE(f->entrNumField()->needLock());
    // The types 0 to 5. The grid, type 6, is missing from the menu, and asking for it directly, as
    // below, must also be refused and leave type 0 in place.
    EXPECT_EQ(f->typeMenuEntries().size(), 6);
    f->dealTypeAction(6);
    EXPECT_EQ(f->form().orderType, 0) << "no grid for futures";
}

// The night-session row belongs to a contract that has the session: it goes with the contract,
// whether the form is opened again without one or the code is erased.
TEST_F(CondOrderWindowForm, TheNightSessionRowGoesWithItsContract)
{
    for (const bool erase : {false, true}) {
        SCOPED_TRACE(erase ? "the code erased" : "opened again without a security");
        auto f = form(3);
        f->refashScreenDate(condStockOf("GCmain", "21012", 3), 3);
        ASSERT_EQ(f->form().stockItem.securityCode(), cs("GCmain"));
        // The product information is what gives the contract its night session, through
        // issupportt1. Its code must be that of the contract on the form. The order counts too:
        // the contract is set first, and the answer arrives afterwards.
        SpProductInfoVo gold;
        gold.set_prodcode("GCmain");
        gold.set_lotsize(1);
        gold.set_decinprice(1);
        gold.set_issupportt1(1);
        f->spTradeQueryProductInfoCallback({&gold});
        ASSERT_TRUE(f->allowButton()->isVisible()) << "a contract with a night session";
        if (erase) {
            f->codeField()->field()->setFocus();
            // Backspace removes the character before the cursor and does nothing at position 0, so
            // the cursor is put at the end first. One keystroke takes away a single character, and
            // already the security must be gone from the form.
            f->codeField()->field()->setCursorPosition(f->codeField()->stringValue().size());
            QTest::keyClick(f->codeField()->field(), Qt::Key_Backspace);
            ASSERT_TRUE(f->form().stockItem.securityCode().isEmpty());
        } else {
            f->refashScreenDate(std::nullopt, 3);
        }
        EXPECT_FALSE(f->label(cs("allowCondTitle"))->isVisible());
        EXPECT_FALSE(f->allowButton()->isVisible());
        // The flag is checked besides the widgets: if it stayed set, a later layout could bring
        // the row back for a contract without the session.
        EXPECT_FALSE(f->form().isSupportT1);
    }
}

TEST_F(CondOrderWindowForm, MenusDimAndTheSessionLocks)
{
    using M = CondOrderLayout::Menu;
    auto f = form(0, 3);
    const QList<QVStockCondOrderVC::MenuEntry> trailing = f->menuEntries(M::EntrPri);
    // The size is checked fatally because the entries at 3 and 5 are read next, and QList::at()
    // must not be given an index beyond the end.
    ASSERT_EQ(trailing.size(), 9);
    EXPECT_FALSE(trailing.at(3).enabled) << "指定价";
    EXPECT_TRUE(trailing.at(5).checked) << "最新价 by default";
    const QList<QVStockCondOrderVC::MenuEntry> kinds = f->menuEntries(M::PriCond);
    ASSERT_EQ(kinds.size(), 2);
    EXPECT_EQ(kinds.at(0).title, cs("百分比"));

    auto us = form(2, 0);
    // The security and its support for extended sessions are written straight into the form's
    // data, standing in for the answers a back end would give. The permission can then be switched
    // on by a click.
    us->mutableForm().stockItem = condStockOf("AAPL", "20000", 2);
    us->mutableForm().supportAfBf = true;
    us->allowClicked(true);
    ASSERT_TRUE(us->form().allowGreyAfbf);
    // Choosing a market order does two things: it withdraws a permission already given and lays
    // the mask over the row. The second click on allow, below, checks that the mask really blocks
    // it and does not just look grey.
    us->choosePriceType(M::EntrPri, 2); // market order
    EXPECT_FALSE(us->form().allowGreyAfbf);
    EXPECT_TRUE(us->greyMask()->isVisibleTo(us.get()));
    us->allowClicked(true);
    EXPECT_FALSE(us->form().allowGreyAfbf) << "the mask takes the click";
    // The numbers given here are not positions that hold for every type: 3 is the last price for
    // this limit form, while entry 3 of the trailing stop's menu above is "指定价" and its last price
    // is entry 5.
    us->choosePriceType(M::EntrPri, 3); // last price
    EXPECT_FALSE(us->greyMask()->isVisibleTo(us.get()));
    // With the last price the field holds words in place of a number and is shut, so its text must
    // not be read as a price while this price type is chosen.
    EXPECT_EQ(us->entrPri1Field()->stringValue(), cs("最新价"));
    EXPECT_FALSE(us->entrPri1Field()->isEnabledField());
}

TEST_F(CondOrderWindowForm, SessionTipOpensTheTipsPageOnlyWithoutExtendedSessions)
{
    QList<QUrl> opened;
    // Catches the address instead of opening a browser. The function refers to the local list, so
    // it has to be taken out of the shared hooks before this test ends.
    CommonToolsUI::hooks().openExternalUrl = [&](const QUrl& url) {
        opened << url;
        return true;
    };
    H5UrlsConfiger& urls = QVClientConfig::shareClientConfig().urls();
    auto us = form(2, 0);
    us->mutableForm().stockItem = condStockOf("AAPL", "20000", 2);
    QVTipsButton* tip = us->afbfTipsButton();
    ASSERT_NE(tip, nullptr);
    // The page opens when its address is known and the security has no extended sessions. The
    // first case fails for want of the address, the second because the sessions are supported, and
    // just the third meets both conditions.
    struct Case {
        bool positionKnown;
        bool supportAfBf;
        bool opens;
    };
    for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        opened.clear();
        H5UrlsConfiger::PositionTable table;
        // Without this the table is handed over empty, which stands for a position that is not
        // configured. The entry's key "96" is the one the tip's page is found by.
        if (c.positionKnown) {
            QVHandoutsItem item;
            item.setRedirectUrl(QStringLiteral("https://example.com/cond-tips"));
            table.insert(QStringLiteral("96"), item);
        }
        urls.setCmsPositionDict(table);
        us->mutableForm().supportAfBf = c.supportAfBf;
        QTest::mouseClick(tip, Qt::LeftButton, {}, QPoint(5, 5));
        // Fatal, so that opened.at(0) below is not read from an empty list. The list is cleared at
        // the start of each case, so the count is that of one click.
        ASSERT_EQ(opened.size(), c.opens ? 1 : 0) << c.positionKnown << c.supportAfBf;
        if (c.opens)
            EXPECT_EQ(opened.at(0).toString(), u"https://example.com/cond-tips");
    }
    urls.setCmsPositionDict(std::nullopt);
    CommonToolsUI::hooks().openExternalUrl = nullptr;
}

// The session tip sits right after "不允许", 20 x 20 with its centre 1 point below the button's, and
// its window is 155 points wide and high enough for its whole text at 11 points, for either text.
TEST_F(CondOrderWindowForm, SessionTipSitsRightAfterNotAllowAndFitsItsText)
{
    auto us = form(2, 0);
    us->mutableForm().stockItem = condStockOf("AAPL", "20000", 2);
    us->checkBeforeAndAfterSupportCallBack(true);
    QVTipsButton* tip = us->afbfTipsButton();
    QPushButton* notAllow = us->notAllowButton();
    ASSERT_TRUE(tip->isVisibleTo(us.get()) && notAllow->isVisibleTo(us.get()));
    EXPECT_EQ(tip->size(), QSize(20, 20));
    EXPECT_EQ(tip->geometry().center().y(), notAllow->geometry().center().y() + 1);
    // The tip follows the button's words, not its frame. With the button at 300, a width of 80 and
    // a size hint of 55, the tip starts at 355. If the button were just 50 wide, it would start at
    // 350, the button's edge.
    const int titleEnd = notAllow->x() + std::min(notAllow->width(), notAllow->sizeHint().width());
    EXPECT_EQ(tip->x(), titleEnd);
    for (const bool support : {true, false}) {
        // The same callback that shows the row also chooses the tip's text, so the expected height
        // has to be measured again from tip->text() after each call.
        us->checkBeforeAndAfterSupportCallBack(support);
        // The tip window wraps its text 3 points in from each side.
        const QRectF text = QFontMetricsF(TipsWindow::tipFont())
                                .boundingRect(QRectF(0, 0, 155 - 6, 1e6), Qt::TextWordWrap, tip->text());
        EXPECT_EQ(tip->tipViewSize().width(), 155) << support;
        // The two bounds leave a band of one unit for rounding up. A text 41.3 high allows heights
        // from 46.3 to 47.3, so 47 fits. A window sized for the other, longer or shorter text
        // would fall outside the band.
        EXPECT_GE(tip->tipViewSize().height(), text.height() + 5) << support;
        EXPECT_LE(tip->tipViewSize().height(), text.height() + 6) << support << " as high as the text, plus 5";
    }
}

TEST_F(CondOrderWindowForm, WindowTitlePinAndMarketMenu)
{
    QVStockCondOrderWC w;
    CondWinRecorder r;
    w.setDelegate(&r);
    w.showCondOrderWithStockItem(std::nullopt, {{cs("tradeType"), 0}, {cs("palceOrderType"), 0}, {cs("orderType"), 2}});
    w.applySize(0, 2);
    w.show();
    EXPECT_EQ(w.titleText(), cs("条件单"));
    EXPECT_EQ(w.stockCondOrderVc()->form().orderType, 2);
    w.stockCondOrderVc()->dealTypeAction(6);
    // The form reports its new type and the window answers by resizing itself: the grid needs 436
    // instead of 400, that is 36 more. Going back to type 0 must give the 36 back.
    EXPECT_EQ(w.size(), QSize(480, 436)) << "the type change resizes the window";
    w.stockCondOrderVc()->dealTypeAction(0);
    EXPECT_EQ(w.height(), 400);
    EXPECT_EQ(w.pinImageName(), cs("QVTrade_TopBtn_Set"));
    // The pin starts as set, so the first click releases it and the delegate hears false. The
    // second sets it again and reports true, which gives the list {false, true}.
    w.pinButton()->click();
    EXPECT_EQ(w.pinImageName(), cs("QVTrade_TopBtn_Nor"));
    w.pinButton()->click();
    EXPECT_EQ(w.pinImageName(), cs("QVTrade_TopBtn_Set"));
    EXPECT_EQ(r.pins, (QList<bool>{false, true}));
    // A third click leaves the pin released, so that the change of trade type on the next line has
    // something to reset.
    w.pinButton()->click();
    w.setTradeType(2);
    EXPECT_EQ(w.pinTag(), 0) << "a re-opening resets the pin's state";
    EXPECT_EQ(w.marketIconName(), cs("QVCommon_USA"));
    w.changeTradeType(3);
    // Just changeTradeType() reports to the delegate. The setTradeType(2) call above sent nothing,
    // otherwise there would be two entries here.
    ASSERT_EQ(r.markets.size(), 1);
    EXPECT_EQ(r.markets.first(), (std::pair{3, 0}));
    // palceOrderType 1 opens the window for modifying an order, which changes the title and takes
    // the market menu away. The same window is used again, so what was set by the earlier opening
    // must be replaced.
    w.showCondOrderWithStockItem(std::nullopt, {{cs("tradeType"), 0}, {cs("palceOrderType"), 1}, {cs("orderType"), 6}});
    EXPECT_EQ(w.titleText(), cs("修改网格条件"));
    w.popMarketMenu();
    EXPECT_EQ(w.marketMenu(), nullptr) << "no market menu while modifying";
}

TEST_F(CondOrderWindowForm, TheWindowDrawsItsOwnTitleBarWithAClosingButton)
{
    QVStockCondOrderWC w;
    w.showCondOrderWithStockItem(std::nullopt, {{cs("tradeType"), 0}, {cs("palceOrderType"), 0}, {cs("orderType"), 0}});
    w.show();
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint) << "no second, system title bar over the bar";
    EXPECT_EQ(w.titleBarView(), w.barView()) << "the bar drags the window";
    QToolButton* close = w.closeButton();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    EXPECT_EQ(close->parentWidget(), w.barView());
    EXPECT_LT(close->geometry().right(), w.marketButton()->geometry().left()) << "at the bar's leading edge";
    EXPECT_FALSE(close->icon().isNull());
    close->click();
    // The window lives on the stack and is still read after it was closed, so closing has to hide
    // it and must not delete it.
    EXPECT_FALSE(w.isVisible()) << "closing orders the window out";
}

TEST_F(CondOrderWindowForm, AGrowingWindowStaysOnItsScreen)
{
    // Near the screen's foot, the grid form's taller window moves up so that its place button
    // stays on the screen; where there is room it stays where it is.
    QVStockCondOrderWC w;
    w.showCondOrderWithStockItem(std::nullopt, {{cs("tradeType"), 0}, {cs("palceOrderType"), 0}, {cs("orderType"), 0}});
    w.show();
    ASSERT_NE(w.screen(), nullptr);
    // The available geometry leaves out areas such as a task bar, so staying inside it keeps the
    // window's foot from being covered.
    const QRect room = w.screen()->availableGeometry();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With rows 0 to 1079 and
    // a height of 400 the window starts at 680 and ends exactly at 1079. Grown to 436 in place it
    // would end at 1115, 36 too low, so it has to move up to 644 or higher.
    w.move(room.left() + 40, room.bottom() + 1 - w.height());
    ASSERT_LE(w.geometry().bottom(), room.bottom());
    w.stockCondOrderVc()->dealTypeAction(6);
    ASSERT_EQ(w.height(), 436);
    EXPECT_LE(w.geometry().bottom(), room.bottom()) << "moved up by the 36 points it grew";
    EXPECT_EQ(w.x(), room.left() + 40);
    // Going back to type 0 shrinks the window, so the next choice of the grid makes it grow once
    // more, this time near the top of the screen with plenty of room below.
    w.stockCondOrderVc()->dealTypeAction(0);
    w.move(room.left() + 40, room.top() + 10);
    w.stockCondOrderVc()->dealTypeAction(6);
    EXPECT_EQ(w.pos(), QPoint(room.left() + 40, room.top() + 10)) << "with room below it stays";
}

TEST_F(CondOrderWindowForm, PicturesOfEveryTypeInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    struct Shot {
        int tradeType;
        qint64 orderType;
    };
    // Seven types in each of two markets and two futures forms make 16 shots, and with both skins
    // 32 pictures. A new condition type has to be added to the loop's upper bound to be covered.
    QList<Shot> shots;
    for (int market : {0, 2})
        for (qint64 t = 0; t <= 6; ++t)
            shots << Shot{market, t};
    shots << Shot{3, 0} << Shot{3, 3};
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skin.switchThemeStyleByID(id);
        for (const Shot& sh : shots) {
            QVStockCondOrderWC w;
            w.showCondOrderWithStockItem(std::nullopt, {{cs("tradeType"), sh.tradeType}, {cs("orderType"), sh.orderType}});
            w.applySize(sh.tradeType, sh.orderType);
            w.show();
            const QString name = QStringLiteral("condorder-%1-%2-%3.png")
                                     .arg(id == QVSkinThemeManager::kWhiteSkinID ? "white" : "dark")
                                     .arg(sh.tradeType)
                                     .arg(sh.orderType);
            const QImage image = qvtest::saveShot(w, name);
            // The points sampled below are in window coordinates and are used directly as picture
            // coordinates. That holds just while the picture has the window's size, so a mismatch
            // ends the test.
            ASSERT_EQ(image.size(), w.size());
            QVStockCondOrderVC* f = w.stockCondOrderVc();
            // The button's geometry is relative to the form, which sits below the title bar.
            // Adding the form's position turns it into window coordinates.
            const QRect button = f->placeButton()->geometry().translated(f->pos());
            // Sampled a third of the button's width to the right of its centre, to hit the fill
            // and not the title. For a button 120 wide that is 40 pixels to the right.
            EXPECT_TRUE(qvtest::colorAt(image, button.center() + QPoint(button.width() / 3, 0),
                                        qv::themeColor(f->face().submitBackground), 12))
                << name.toStdString();
            EXPECT_TRUE(qvtest::colorAt(image, QPoint(w.width() / 2, QVStockCondOrderWC::kTitleBarHeight + 2),
                                        qv::themeColor(cs("kTheme_kmain_bg")), 12))
                << name.toStdString();
            EXPECT_LE(button.bottom(), w.height()) << "the place button inside the window: " << name.toStdString();
        }
    }
}

TEST_F(CondOrderWindowForm, KnowledgeChecksStopDerivativeConditionOrdersEvenWhenTheyClose)
{
    // A condition order is no order yet: selling a held derivative is stopped as buying is, until
    // the assessment is passed; a virtual-asset product asks for its own assessment.
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.setSupDerivativeTypes({cs("10006")});
    config.setIdealMoneyTypes(QJsonArray{QJsonObject{{cs("stockCode"), cs("03066.HK")}, {cs("dataType"), cs("10000")}}});
    UserModel& user = UserModel::currentUser();
    user.setHasEvaluation(false);
    user.setHasIDealMoney(false);
    // Replaces the opening of web pages by a function that opens nothing, so no window appears if
    // a check leads to an assessment page.
    CommonToolsUI::hooks().showWebWinWithGoBack = [](const QString&, const QSize&) -> QWidget* { return nullptr; };
    std::unique_ptr<QVStockCondOrderVC> f = form(0);
    // A reference to the check held inside the form's submission, so the form must live as long as
    // it is called. It takes an order and whether it buys, and answers true when the order is
    // stopped.
    const auto& stops = f->submission()->hooks.experienceStops;
    ASSERT_TRUE(stops) << "the form runs the knowledge checks";

    CondOrderForm sale;
    sale.stockItem = condStockOf("12345.HK", "10006", 0);
    sale.stockShortType = 0; // held: closing it
    QStringList shown;
    // Has to be called before each check that shows a box: the click is arranged for later, since
    // the check does not return while its box waits for an answer. It also notes the box's button
    // titles, in the box's own order.
    auto answerCancel = [&shown] {
        uitest::clickMessageBoxButtonLater(cs("取消"), [&shown](QMessageBox* box) {
            QStringList buttons;
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            shown << buttons.join(u'/');
        });
    };
    answerCancel();
    EXPECT_TRUE(stops(sale, false));
    answerCancel();
    EXPECT_TRUE(stops(sale, true));
    CondOrderForm etf;
    // Its data type "10000" is the same as that of the ordinary stock below. It is the listing of
    // this code with this data type in the configuration that makes it ask for an assessment.
    etf.stockItem = condStockOf("03066.HK", "10000", 0);
    answerCancel();
    EXPECT_TRUE(stops(etf, true));
    // The last button tells the two assessments apart: "去评估" for the derivative, bought or sold,
    // and "去测评" for the virtual-asset product. Three entries also prove that each of the three
    // calls showed one box.
    EXPECT_EQ(shown, (QStringList{cs("取消/去评估"), cs("取消/去评估"), cs("取消/去测评")}));

    user.setHasEvaluation(true);
    user.setHasIDealMoney(true);
    // No answer is arranged from here on, so none of these calls may bring up a box.
    EXPECT_FALSE(stops(sale, false));
    EXPECT_FALSE(stops(etf, true));
    CondOrderForm plain;
    plain.stockItem = condStockOf("00700.HK", "10000", 0);
    // Both assessments are withdrawn again before the ordinary stock is checked. Otherwise it
    // might pass because of them and not because it asks for nothing.
    user.setHasEvaluation(false);
    user.setHasIDealMoney(false);
    EXPECT_FALSE(stops(plain, true)) << "an ordinary stock asks for nothing";
    config.setSupDerivativeTypes({});
    config.setIdealMoneyTypes(QJsonArray{});
    CommonToolsUI::resetForTesting();
}

// Every word the condition-order window shows is in the interface language: in English no
// Chinese character stands in any of its texts, whichever condition type is chosen; in
// traditional Chinese its titles and the trigger's choice read in traditional characters. The
// window's own helpers hand its texts to the lookup, so a wording the tables lack shows its
// simplified key.
TEST_F(CondOrderWindowForm, EveryTextOfEveryTypeIsInTheInterfaceLanguage)
{
    // Works on whole code points and counts the basic block of Chinese characters and its
    // extension A. Signs such as "≥" and full-width punctuation lie outside both ranges and are
    // allowed in an English text.
    const auto hanIn = [](const QString& text) {
        for (const char32_t c : text.toUcs4())
            if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF))
                return true;
        return false;
    };
    // Collects what a user could read below the root: hidden rows are left out by asking for
    // visibility relative to the root, and an input gives both its content and its placeholder.
    // Empty texts are dropped, so they do not clutter the failure message.
    const auto shownTexts = [](QWidget* root) {
        QStringList texts;
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(root))
                continue;
            if (auto* l = qobject_cast<QLabel*>(w))
                texts << l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                texts << b->text();
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                texts << e->text() << e->placeholderText();
        }
        texts.removeAll(QString());
        return texts;
    };
    // The language is shared by the whole process. The destructor puts simplified Chinese back on
    // every way out, including the early return of a failed ASSERT.
    struct Restore {
        ~Restore() { QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese); }
    } restore;

    // Set before the forms are built, so that the texts they take while being constructed are in
    // the new language too.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    for (int tradeType : {0, 2}) {
        for (qint64 type = 0; type <= 6; ++type) {
            auto f = form(tradeType, type);
            f->mutableForm().stockItem = condStockOf(tradeType == 0 ? "00700.HK" : "AAPL", tradeType == 0 ? "10000" : "20000",
                                                     tradeType == 0 ? 0 : 2);
            f->dealTypeAction(type);
            for (const QString& text : shownTexts(f.get()))
                EXPECT_FALSE(hanIn(text)) << "market " << tradeType << " type " << type << ": \"" << text.toStdString() << "\"";
        }
    }

    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::TraditionalChinese));
    auto f = form(0, 0);
    const QStringList texts = shownTexts(f.get());
    // Whole texts are compared, not parts of them. "有效日期" is written the same in both scripts, so
    // it appears here but cannot be used in the list of simplified texts that must be absent.
    for (const char* expected : {"價格條件", "委託單", "有效日期", "滿足觸發條件，提交委託訂單", "漲至≥"})
        EXPECT_TRUE(texts.contains(cs(expected))) << expected << " in " << texts.join(u'|').toStdString();
    for (const char* simplified : {"价格条件", "委托单", "满足触发条件，提交委托订单", "涨至≥"})
        EXPECT_FALSE(texts.contains(cs(simplified))) << simplified;
}

// The name beside the code reads as the ticket's does: the security master's name in the
// interface language in place of the simplified one the security carries.
TEST_F(CondOrderWindowForm, TheSecuritysNameIsInTheInterfaceLanguage)
{
    int language = 2;
    // The lookup asks for the language through a reference to the local variable, so assigning to
    // it is enough to change the answer. Both have to live until the last refresh of the form.
    const qvtest::NamedSecurities names({{"00700.HK", "晔棹控股", "曄棹控股", "YEZHAO HOLDINGS"}}, [&] { return language; });

    auto f = form(0);
    const QVStockItem stock = QVStockItem::itemWithCode(cs("00700.HK"), cs("晔棹控股"), cs("10000"));
    // The item carries the simplified name throughout. Language 2 must show the English name and 1
    // the traditional one, so the name comes from the lookup, not the item. The last round, 0,
    // must return to the simplified name after the others.
    for (const auto& [lang, expected] : {std::pair{2, "YEZHAO HOLDINGS"}, std::pair{1, "曄棹控股"}, std::pair{0, "晔棹控股"}}) {
        language = lang;
        f->refreshSpStockItem(stock);
        EXPECT_EQ(f->codeName()->text(), cs(expected)) << lang;
    }
}

// The titles of the form's rows read whole in their column in every language and condition
// type, stocks and futures alike (the English "Down price" of the take-profit/stop-loss rows
// is wider than the column the Chinese titles were set for), and so do the session row's
// choices.
TEST_F(CondOrderWindowForm, TheRowTitlesReadWholeInEveryLanguage)
{
    struct Restore {
        ~Restore() { QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese); }
    } restore;
    for (int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        for (int tradeType : {0, 2, 3}) {
            // Stops at 5 because the grid replaces these rows by its own, which have a test of
            // their own below.
            for (qint64 type = 0; type <= 5; ++type) {
                auto f = form(tradeType, type);
                f->dealTypeAction(type);
                // The session row's choices read whole too (English "Not allowed").
                for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
                    if (b->isVisibleTo(f.get()) && b->objectName().contains(u"llowBtn"))
                        EXPECT_LE(b->sizeHint().width(), b->width())
                            << language << " market " << tradeType << " type " << type << " " << b->text().toStdString();
                // Counts the titles that were really measured. Without a minimum, a change in the
                // object names would leave nothing to measure and the test would pass empty.
                int titles = 0;
                for (QLabel* l : f->findChildren<QLabel*>()) {
                    if (!l->isVisibleTo(f.get()) || !l->objectName().contains(u"Tit") || l->text().isEmpty())
                        continue;
                    ++titles;
                    // A title may be broken into several lines, and the column has to hold the
                    // widest of them. Measuring the whole text as one line would add the lines
                    // together.
                    int widest = 0;
                    for (const QString& line : l->text().split(u'\n'))
                        widest = std::max(widest, l->fontMetrics().horizontalAdvance(line));
                    EXPECT_LE(widest, l->width())
                        << language << " market " << tradeType << " type " << type << " " << l->objectName().toStdString()
                        << " \"" << l->text().toStdString() << "\"";
                }
                EXPECT_GE(titles, 4) << language << " market " << tradeType << " type " << type;
            }
        }
    }
}

// The grid order's rows in every language: each title as wide as its words, the fields after
// it and within the form, nothing lying over anything else (the English titles "Trigger type",
// "Qty per order" or "Multiple orders" are longer than the Chinese ones the columns were set for).
TEST_F(CondOrderWindowForm, TheGridRowsReadWholeInEveryLanguage)
{
    struct Restore {
        ~Restore() { QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese); }
    } restore;
    for (int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        auto f = form(0, 6);
        f->dealTypeAction(6);
        ASSERT_TRUE(f->gridArea()->isVisible());
        QWidget* grid = f->gridCondOrderVC();
        ASSERT_TRUE(grid && grid->isVisible());
        QList<QWidget*> shown;
        // Just the direct children are taken, so all geometries are in the grid's own coordinates
        // and can be compared with each other. The inner parts of a field would lie over the field
        // itself and be reported as overlapping. The popup is left out because it is meant to lie
        // over the rows.
        for (QWidget* w : grid->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(grid) && !w->inherits("QVGridCondPopVC"))
                shown << w;
        EXPECT_GT(shown.size(), 20) << "the grid's titles and fields";
        for (QWidget* w : shown) {
            SCOPED_TRACE(std::to_string(language) + " " + w->objectName().toStdString());
            EXPECT_TRUE(grid->rect().contains(w->geometry())) << "inside the form";
            if (auto* l = qobject_cast<QLabel*>(w))
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
            // A field's hint (its placeholder) reads whole in the field.
            for (auto* edit : w->findChildren<QLineEdit*>())
                if (edit->isVisibleTo(grid) && !edit->placeholderText().isEmpty()) {
                    // The room for a hint is what remains after the frame, the text margins and 2
                    // more pixels on each side. An editor with a content width of 100 and text
                    // margins of 5 left and right has 86 for its placeholder.
                    const QRect room = edit->contentsRect().marginsRemoved(edit->textMargins()).adjusted(2, 0, -2, 0);
                    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->placeholderText()), room.width())
                        << edit->placeholderText().toStdString();
                    // The trigger fields' other hint, shown for a trigger by percentage.
                    if (edit->placeholderText() == QVLocalizedString("触发价差"))
                        EXPECT_LE(edit->fontMetrics().horizontalAdvance(QVLocalizedString("触发百分比")), room.width());
                }
            // Widgets with the same top edge count as one row, and each is compared with all the
            // others in it.
            for (QWidget* other : shown)
                if (other != w && other->y() == w->y())
                    EXPECT_FALSE(w->geometry().intersects(other->geometry())) << "over " << other->objectName().toStdString();
        }
    }
}
