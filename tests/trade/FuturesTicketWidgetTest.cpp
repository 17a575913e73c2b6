// The futures ticket's four layouts, its lock state, the confirmation window and the amendment
// form on screen, without a back end: which buttons show in which layout and colour, layout 3's
// price-carrying buttons, the style picker, the confirmation's rows and sizes, the form's menus
// and masks, and pictures of both skins probed on their button colours.
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "ui/panels/QVPanelTabVC.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/search/QVSearchVC.h"
#include "ui/table/QVAlertRowColorTbView.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/push.pb.h"
#include "net/trade/QVTradeServices.h"
#include "quote/QVFiveLevelVC.h"
#include "tests/support/WholeTexts.h"
#include "tests/support/WidgetProbe.h"
#include "trade/futures/QVSpAffirmPopWC.h"
#include "trade/futures/QVSpChangeOrderVC.h"
#include "trade/futures/QVSpTradeVC.h"
#include "trade/gates/QVOrderGateServices.h"
#include "trade/rules/QVTradeMaskView.h"
#include "trade/ticket/QVFiveLevVC.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/trade/QVTradeDireTabView.h"
#include "trade/quantity/QVMaxCanBuySellView.h"
#include "proto/futures_trade.pb.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonValue>
#include <QListWidget>
#include <QLabel>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Decodes the literal as UTF-8. The expected texts in these tests are Chinese, and a Latin-1
// conversion would turn each byte of such a character into a character of its own, so comparisons
// with widget texts would fail.
QString fw(const char* text)
{
    return QString::fromUtf8(text);
}

// Asks for the colour at the moment of the call, so a test that switches skins has to call this
// after the switch; a colour kept from before would belong to the former skin. Latin-1 is enough
// for the ASCII colour names.
QColor spSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The contract's name is literally "name". Tests rely on that: after this item is taken the name
// label reads "name", and once the contract is dropped it reads the placeholder "期货名称".
QVStockItem hsiItem()
{
    QVStockItem item = QVStockItem::itemWithCode(fw("HSI2601"), fw("name"), fw("10011"));
    return item;
}

// A resting limit order of 2 HSI at 17700, good for the day, on the given side ("1" buy, "2" sell).
UserTradeModel restingHsiOrder(const char* side)
{
    UserTradeModel row;
    row.setEntrustId(fw("77"));
    row.setEntrustAmount(fw("2"));
    row.setEntrustPrice(fw("17700"));
    row.setEntrustBs(fw(side));
    row.setEntrustTypeNum(fw("0"));
    row.setValidType(fw("0"));
    return row;
}

// Puts process-wide state (skin, login flag, preferences, ticket and trade services) into a known
// condition before a test and swaps the services that would leave the ticket for recorders. The
// price locks are cleared on the way in, not on the way out, so a test may leave one stored. State
// a test changes beyond this, such as language, quote rights or the event helper, is put back by
// that test itself.
class FuturesTicketScreen : public testing::Test {
protected:
    // The trade type of each unlock request as decimal text, in the order asked. It accumulates,
    // so a test that checks one press clears it first.
    QStringList unlockAsks;
    // One entry per alert: its first three texts joined by '|'. An empty part still leaves its
    // separator, so an alert without a third text ends in '|', as in "提示|可用持仓不足|".
    QStringList windows;

    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        // With 1 a pressed order stops at the confirmation window; with 0 it leaves at the press.
        // Tests that look for the confirmation window depend on this value.
        QVPreferenceManager::setPreferenceValue(1, QString::fromLatin1(QVPreferenceManager::kOrderConfirmation));
        // An invalid QVariant clears the stored price lock, so a new ticket starts at lock code 0,
        // the fixed price. There are two keys because layout 3 keeps a lock of its own: a test for
        // layout 3 writes the second key, one for layout 0 or the amendment form writes this one.
        QVPreferenceManager::setPreferenceValue(QVariant(), fw("SpPriceLockKey"));
        QVPreferenceManager::setPreferenceValue(QVariant(), fw("kSpAdvancedTradePriLockKey"));
        // The ticket treats a missing futures login as locked and then hides its order buttons.
        // Without this line the tests would meet the unlock button instead.
        UserModel::currentUser().setHasLoginStockSpAccount(true);
        // The reset comes before the hooks are installed; in the other order it would throw them
        // away again.
        QVTicketServices::resetForTesting();
        // Records the request without unlocking anything, so the login flag stays as the test set
        // it and the ticket remains locked after the press.
        QVTicketServices::current().unlockTrade = [this](int type) { unlockAsks << QString::number(type); };
        qv::TradeServices::resetForTesting();
        // Returns at once without a window on screen, so a refused press runs to its end inside
        // the call that made it and the test can read the alert right after.
        qv::TradeServices::current().waringPopWcWithTit = [this](const QString& t, const QString& i, const QString& m,
                                                                 const QString&, const QStringList&) {
            windows << t + u'|' + i + u'|' + m;
            return 0;
        };
        qv::TradeServices::current().currentDealStateAllowShowData = [](int) { return true; };
    }
    void TearDown() override
    {
        UserModel::currentUser().setHasLoginStockSpAccount(false);
        // The hooks hold a pointer to this fixture, and those set by tests hold references to
        // locals that are gone by now. Dropping them here keeps later code from calling into dead
        // objects.
        QVTicketServices::resetForTesting();
        qv::TradeServices::resetForTesting();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }

    // Builds a top-level ticket for trade type 3 and hands over ownership, so it is destroyed at
    // the end of the caller's scope. Showing it is part of the job: isVisible() is false for a
    // child of a window that isn't shown, and a hidden ticket does not hear lock changes. A test
    // that wants a stored price lock writes the preference before calling this.
    static std::unique_ptr<QVSpTradeVC> ticket(int layout)
    {
        std::unique_ptr<QVSpTradeVC> t(QVSpTradeVC::initWithMarketWithType(layout, 3, false));
        t->setIsShowDelBtn(true);
        t->resize(QVSpTradeVC::moduleSize(layout));
        t->show();
        return t;
    }

    // A contract with a quote, as the answers would set it (no requests leave without sockets).
    static void showQuote(QVSpTradeVC& t, const char* last, const char* bid, const char* ask)
    {
        // Writes straight into the model, in the order contract, product, quote. The product
        // carries the tick of 1 on which the mid-price test rounds.
        t.model().setContract(fw("HSI2601"), fw("HSI2601"), fw("name"), fw("10011"), true);
        t.model().applyProductInfo({1, 0, fw("1"), fw("50"), fw("20270129"), true});
        t.model().applyQuote(fw(last), fw(bid), fw(ask));
        // Choosing the layout the ticket already has lays it out again, and that is how the button
        // and label texts take up the values just written to the model. Tests that change the
        // position afterwards repeat the same call.
        t.placeOrderStyleSelectType(t.orderStyleType());
    }
};

} // namespace

// Takes one ticket per row of the table through both states: first unlocked against the row's
// expected buttons and width, then with the login taken away, where the row no longer matters
// because the order buttons are hidden in each layout.
TEST_F(FuturesTicketScreen, EachLayoutShowsItsButtonsAndLockedShowsOnlyTheUnlockButton)
{
    struct Case {
        int layout;
        bool sell, cover, reset, tab;
        // Width of the buy button in pixels. It differs with the layout: 112 where it is the
        // single order button, 104 in layout 3, 74 otherwise.
        int buyWidth;
    };
    const Case cases[] = {
        {0, true, false, false, false, 74},
        {1, true, false, false, false, 74},
        {2, false, false, true, true, 112},
        {3, true, true, false, false, 104},
        {7, true, false, false, false, 74}, // outside 0-3: laid out as 0
    };
    for (const Case& c : cases) {
        auto t = ticket(c.layout);
        EXPECT_TRUE(t->buyBtn()->isVisible()) << c.layout;
        EXPECT_EQ(t->sellBtn()->isVisible(), c.sell) << c.layout;
        EXPECT_EQ(t->coverBtn()->isVisible(), c.cover) << c.layout;
        EXPECT_EQ(t->resetBtn()->isVisible(), c.reset) << c.layout;
        // The tab may not exist in a layout that has no use for it, so the pointer is tested
        // first. A missing tab and a hidden one both count as "no tab"; the two book checks below
        // work the same way.
        EXPECT_EQ(t->tradeDireTabView() && t->tradeDireTabView()->isVisible(), c.tab) << c.layout;
        EXPECT_FALSE(t->lockScreenBtn()->isVisible());
        EXPECT_EQ(t->buyBtn()->width(), c.buyWidth) << c.layout;
        EXPECT_EQ(t->codeLock()->isVisible(), c.layout == 3);
        EXPECT_EQ(t->fiveLevVC() != nullptr && t->fiveLevVC()->isVisible(), c.layout == 1);
        EXPECT_EQ(t->verFivLevVC() != nullptr && t->verFivLevVC()->isVisible(), c.layout == 3);

        // Locked: the unlock button alone; "KeyId_Buy" asks for the unlock and sends nothing.
        UserModel::currentUser().setHasLoginStockSpAccount(false);
        // The login flag was changed without telling the ticket; laying it out again makes it show
        // the lock.
        t->placeOrderStyleSelectType(c.layout);
        EXPECT_TRUE(t->lockScreenBtn()->isVisible()) << c.layout;
        for (QPushButton* b : {t->buyBtn(), t->sellBtn(), t->coverBtn()})
            EXPECT_FALSE(b->isVisible()) << c.layout << " " << b->objectName().toStdString();
        // Drops requests recorded for earlier rows of the table, so the comparison below sees this
        // key press alone.
        unlockAsks.clear();
        t->handleHotKeyEventWithKeyId(fw("KeyId_Buy"));
        // The single entry "3" is the trade type the ticket was created with, passed on to the
        // unlock request.
        EXPECT_EQ(unlockAsks, QStringList{fw("3")});
        // The guard would be in flight if the key had begun a submission.
        EXPECT_FALSE(t->model().guard().inFlight());
        // Price and quantity keys do nothing without a contract.
        t->handleHotKeyEventWithKeyId(fw("KeyId_PricePlus"));
        EXPECT_TRUE(t->priceTxt()->text().isEmpty());
        // Unlocks again for the next row, whose ticket has to start with its order buttons.
        // TearDown comes too late for that, since it runs once after the whole table.
        UserModel::currentUser().setHasLoginStockSpAccount(true);
    }
}

// The contract name stands in the gap under the code row: never over the frame of the row beneath
// (its text would then read on that frame's grey border rather than on the ticket), tall enough
// for its text, in every layout and with either order type.
TEST_F(FuturesTicketScreen, TheContractNameKeepsOffTheRowBeneathIt)
{
    for (const int layout : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "layout " << layout);
        auto t = ticket(layout);
        // Lets posted layout and resize events run, so the geometry read below is the final one.
        QCoreApplication::processEvents();
        const QLabel* name = t->codeName();
        ASSERT_TRUE(name->isVisibleTo(t.get()));
        for (const char* other : {"typeTit", "typeTxt", "priceTit", "numTit"}) {
            // Finds the neighbours by object name. Not each layout has or shows all four, and a
            // hidden widget cannot be overlapped on screen, so those are passed over.
            const QWidget* w = t->findChild<QWidget*>(QLatin1String(other));
            if (!w || !w->isVisibleTo(t.get()))
                continue;
            // In the ticket's own coordinates: a title, or the row frame a text stands in.
            const QWidget* row = w->parentWidget() == t.get() ? w : w->parentWidget();
            const QRect frame(row->mapTo(t.get(), QPoint(0, 0)), row->size());
            EXPECT_FALSE(name->geometry().intersects(frame)) << other;
        }
        EXPECT_GE(name->height(), 12);
    }
}

namespace {
// Formats a rectangle for failure messages as "x,y widthxheight": QRect(10, 20, 30, 40) gives
// "10,20 30x40".
std::string boxText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}
} // namespace

// A long contract name stays on the form: never under the order book beside it (layout 1) nor
// past the ticket, and what it shows fits the room it has (a smaller step, else cut with the whole
// name as its tip).
TEST_F(FuturesTicketScreen, TheContractNameStaysOnTheFormBesideTheBook)
{
    for (const int layout : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "layout " << layout);
        auto t = ticket(layout);
        const QString whole = QStringLiteral("Hang Seng China Enterprises Index Futures Main (2612)");
        // Takes the contract through the ticket's own entry point instead of the model, since
        // fitting the name to the label is what is under test.
        t->refreshSpStockItem(QVStockItem::itemWithCode(fw("HHImain"), whole, fw("10011")));
        QCoreApplication::processEvents();
        const QLabel* name = t->codeName();
        ASSERT_TRUE(name->isVisibleTo(t.get()));
        EXPECT_TRUE(t->rect().contains(name->geometry())) << boxText(name->geometry());
        if (layout == 1) {
            ASSERT_TRUE(t->fiveLevVC());
            // The book may sit inside other widgets, so its rectangle is mapped into the ticket's
            // coordinates before it is compared with the label's.
            const QRect book(t->fiveLevVC()->mapTo(t.get(), QPoint(0, 0)), t->fiveLevVC()->size());
            EXPECT_FALSE(name->geometry().intersects(book)) << boxText(name->geometry()) << " book " << boxText(book);
        }
        // Measures the text as shown, with the font the label ended up with. A shortened name can
        // pass here; the next check then demands that the tip carries the whole one.
        EXPECT_LE(QFontMetricsF(name->font()).horizontalAdvance(name->text()), name->width()) << name->text().toStdString();
        EXPECT_TRUE(name->text() == whole || name->toolTip() == whole) << name->text().toStdString();
    }
}

// The validity's date line ("2026-12-30 before close") is whole in English in every layout.
TEST_F(FuturesTicketScreen, TheValidityDateIsWholeInEnglish)
{
    // The language is process-wide and not part of the fixture's reset, so the test sets it back
    // at its end. The ticket has to be built after the change to get English texts.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    for (const int layout : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "layout " << layout);
        auto t = ticket(layout);
        showQuote(*t, "18000", "17999", "18001");
        QCoreApplication::processEvents();
        const QLabel* date = t->calendarTit();
        // A layout that doesn't show the date line, or has no date in it, has nothing to measure
        // and is skipped.
        if (!date->isVisibleTo(t.get()) || date->text().isEmpty())
            continue;
        EXPECT_LE(date->fontMetrics().horizontalAdvance(date->text()), date->width()) << date->text().toStdString();
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// Carries one ticket through layouts 2, 3 and 0 so that each step also checks what the former
// layout left behind: the direction tab, the chosen side and the mask over the code field.
TEST_F(FuturesTicketScreen, LayoutTwoDirectionTabAndALayoutChangeFreesTheCodeField)
{
    auto t = ticket(2);
    ASSERT_TRUE(t->tradeDireTabView());
    EXPECT_TRUE(t->tradeDireTabView()->isBuySelected());
    EXPECT_EQ(t->buyBtn()->text(), fw("买入"));
    // Layout 2 has one order button for both sides. The click on the tab therefore has to change
    // two things together, the ticket's side and the button's text; if they parted, the button
    // would name one side and order the other.
    QTest::mouseClick(t->tradeDireTabView()->sellBtn(), Qt::LeftButton);
    EXPECT_FALSE(t->isBuy());
    EXPECT_EQ(t->buyBtn()->text(), fw("卖出")) << "the single button follows the tab";
    t->placeOrderStyleSelectType(3);
    EXPECT_FALSE(t->tradeDireTabView()->isVisible()) << "switching away removes the tab";
    EXPECT_TRUE(t->isBuy()) << "a layout change resets the side to buy";

    // The code lock needs a contract; it masks the code field; a layout change takes the mask away.
    t->codeLock()->click();
    EXPECT_FALSE(t->lockCode()) << "nothing to lock without a contract";
    t->refreshSpStockItem(hsiItem());
    ASSERT_EQ(t->codeTxt()->text(), fw("HSI2601"));
    // The same click as before, now with a contract in the field, so the difference in outcome
    // comes from the contract alone.
    t->codeLock()->click();
    EXPECT_TRUE(t->lockCode());
    EXPECT_FALSE(t->codeTxt()->isEnabled());
    t->placeOrderStyleSelectType(0);
    EXPECT_TRUE(t->codeTxt()->isEnabled());
    // The layout change releases the lock itself, not just the disabled field; the two have to
    // agree or the lock button would misreport the field.
    EXPECT_FALSE(t->lockCode());

    // With the top bar hidden: height 0, no style or delete button.
    t->setHiddenTopView(true);
    EXPECT_EQ(t->metrics().topHeight, 0);
    EXPECT_FALSE(t->setStyleBtn()->isVisible());
    EXPECT_FALSE(t->delBtn()->isVisible());
}

TEST_F(FuturesTicketScreen, LayoutThreeButtonsCarryThePriceTheyWouldUse)
{
    // Code 4 is the opposite price: a buy takes the best ask and a sell the best bid. It is
    // written before the ticket is built, and the assertion on lockCode() makes sure the ticket
    // took it up before any text is compared.
    QVPreferenceManager::setPreferenceValue(4, fw("kSpAdvancedTradePriLockKey"));
    auto t = ticket(3);
    // Last, bid and ask all differ, so a button's text tells which of the three it used.
    showQuote(*t, "17800", "17799", "17801");
    ASSERT_EQ(t->model().lockCode(), 4);
    EXPECT_EQ(t->buyBtn()->text(), fw("17801\n买入")) << "buy at the best ask";
    EXPECT_EQ(t->sellBtn()->text(), fw("17799\n卖出")) << "sell at the best bid";
    EXPECT_EQ(t->coverBtn()->text(), fw("17799\n平仓")) << "no position: the bid";
    // The position is signed: -2 is two contracts short. Closing it means buying, so the close-out
    // button moves from the bid 17799 to the ask 17801; with +2 further down it is a sell again
    // and returns to 17799.
    t->model().applyMaxAmount(-2, fw("89000"), fw("HKD"));
    // Laying out again makes the buttons read the new position.
    t->placeOrderStyleSelectType(3);
    EXPECT_EQ(t->coverBtn()->text(), fw("17801\n平仓")) << "a short position buys back at the ask";
    t->model().applyMaxAmount(2, fw("89000"), fw("HKD"));
    t->placeOrderStyleSelectType(3);
    EXPECT_EQ(t->coverBtn()->text(), fw("17799\n平仓"));
    // An auction order (Hong Kong futures offer limit and auction): "0" and "先开先平".
    {
        // Type 1 is the auction order, which carries no price of its own, so the buttons stop
        // following the quote and the opposite-price lock.
        t->dealTypeAction(1);
        ASSERT_EQ(t->model().orderType(), 1);
        EXPECT_EQ(t->buyBtn()->text(), fw("0\n买入"));
        EXPECT_EQ(t->sellBtn()->text(), fw("0\n卖出"));
        EXPECT_EQ(t->coverBtn()->text(), fw("先开先平\n平仓"));
    }
}

TEST_F(FuturesTicketScreen, StylePickerOpensLeftNearTheScreenEdgeAndChangesTheLayout)
{
    auto t = ticket(0);
    // Starts at -1, which is no layout, so a callback that never came can't be mistaken for a
    // report of layout 0.
    int reported = -1;
    t->onDealPanelStyle = [&](QVSpTradeVC*, int layout) { reported = layout; };
    // The lower left corner of the style button in screen coordinates, where the picker opens when
    // there is room.
    const QPoint button = t->setStyleBtn()->mapToGlobal(QPoint(0, t->setStyleBtn()->height()));
    // The argument is the right edge of the screen. With 100 pixels to the right of the button the
    // 320 wide picker does not fit and is moved left by its width; with 1000, in the second call,
    // it fits and opens at the button itself.
    t->selectChangeStyleAction(button.x() + 100);
    ASSERT_TRUE(t->stylePopWindow());
    EXPECT_EQ(t->stylePopOrigin().x(), button.x() - 320) << "moved left by its own width";
    EXPECT_EQ(t->stylePopWindow()->size(), QSize(320, 220));
    t->stylePopWindow()->hide();
    t->selectChangeStyleAction(button.x() + 1000);
    EXPECT_EQ(t->stylePopOrigin(), button);
    t->stylePopWindow()->hide();
    // Choosing a layout by call reports through the same callback as a choice by the user, and the
    // behaviour record takes the new layout too.
    t->placeOrderStyleSelectType(3);
    EXPECT_EQ(reported, 3);
    EXPECT_EQ(t->getSpDealUserBehavior().value(fw("selectStyle")).toInt(), 3);
    EXPECT_EQ(QVSpTradeVC::moduleSize(3), QSize(362, 358));
}

// In English the confirmation reads whole: a main contract's code and name, the validity with its
// date, and the "don't remind" box beside the buttons (each text no wider than its room, the box
// clear of the cancel button); a text too long even so carries the whole as its tip.
TEST_F(FuturesTicketScreen, TheConfirmationsTextsStandWholeInEnglish)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    {
        // The inner block destroys the window before the language is put back, so it is never
        // asked to live through the change.
        QVSpAffirmPopWC w;
        w.setOrderType(0);
        const QString code = fw("HHImain HSCEI FUTURES MAIN(2701)");
        const QString validity = fw("Today only 2027-01-04 close");
        w.setTexts(code, fw("6125"), fw("40"), validity);
        w.show();
        QCoreApplication::processEvents();
        // Pairs each label with the text it was given, since the label itself may show a shortened
        // one.
        const struct {
            const QLabel* label;
            QString whole;
        } rows[] = {{w.codeTxt(), code}, {w.ageTxt(), validity}};
        for (const auto& r : rows) {
            SCOPED_TRACE(r.whole.toStdString());
            // Three checks of rising strictness: the shown text fits its label, nothing is lost
            // without a tip, and for these two texts no cut was needed at all.
            EXPECT_LE(QFontMetricsF(r.label->font()).horizontalAdvance(r.label->text()), r.label->width());
            EXPECT_TRUE(r.label->text() == r.whole || r.label->toolTip() == r.whole) << r.label->text().toStdString();
            EXPECT_EQ(r.label->text(), r.whole) << "fits at a smaller step";
        }
        const QCheckBox* box = w.promBtn();
        // sizeHint() covers the tick box together with its text, so a width below it would mean a
        // clipped caption.
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
        EXPECT_LT(box->geometry().right(), w.cancelBtn()->geometry().left());
        const QString remind = QVLocalizedString("不再提醒");
        EXPECT_TRUE(box->text() == remind || box->toolTip() == remind) << box->text().toStdString();
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// Uses one window for three orders in turn, since the ticket may reuse it: rows hidden for a
// market order have to come back for a limit order, and the side has to follow the newest title.
TEST_F(FuturesTicketScreen, ConfirmationWindowRowsSizesAndSide)
{
    QVSpAffirmPopWC w;
    EXPECT_EQ(w.titleName(), fw("下单确认"));
    // The title decides the side. "卖出" makes the window a sell, which gives the confirm button its
    // text and colour and makes the callback report false for buy.
    w.setTitleName(fw("卖出"));
    // Type 2 is a market order: the price row is hidden, the window is 20 pixels lower than for a
    // limit order (180 against 200) and the quantity row moves up, from a margin of 28 to 6.
    w.setOrderType(2);
    w.setTexts(fw("HSI2601 name"), fw("17800"), fw("1"), fw("今日有效"));
    w.show();
    EXPECT_EQ(w.size(), QSize(300, 180));
    EXPECT_FALSE(w.priceTit()->isVisible());
    EXPECT_EQ(w.numTopMargin(), 6);
    EXPECT_FALSE(w.conditionTit()->isVisible());
    EXPECT_EQ(w.affirmBtn()->text(), fw("卖出"));
    const QImage shot = qvtest::saveShot(w, fw("futures-confirm-sell.png"));
    // The button's geometry is relative to the content view, while the picture covers the whole
    // window, so it is moved by the content view's position.
    EXPECT_TRUE(qvtest::hasColor(shot, w.affirmBtn()->geometry().translated(w.contentView()->pos()),
                                 spSkin("kTheme_Deal_sellBg")));
    // Empty until the callback runs, so "not called" can be told apart from "called for a sell".
    std::optional<std::pair<bool, QString>> confirmed;
    w.buyOrSellCallBack = [&](bool isBuy, const QString& price) { confirmed = {isBuy, price}; };
    // 1 confirms and 0 cancels. A confirmation calls back and closes the window; a cancel makes no
    // call.
    w.cancelOrAffirmAction(1);
    ASSERT_TRUE(confirmed);
    EXPECT_FALSE(confirmed->first);
    EXPECT_EQ(confirmed->second, fw("17800")) << "the caller's price comes back from the hidden row";
    EXPECT_FALSE(w.isVisible());

    // Reused for a limit buy: the price row is back at 300 x 200.
    w.setTitleName(fw("买入"));
    w.setOrderType(0);
    w.show();
    EXPECT_EQ(w.size(), QSize(300, 200));
    EXPECT_TRUE(w.priceTit()->isVisible());
    EXPECT_EQ(w.numTopMargin(), 28);
    // Without this the result of the first confirmation would still stand and the check after the
    // cancel would fail.
    confirmed.reset();
    w.cancelOrAffirmAction(0);
    EXPECT_FALSE(confirmed) << "cancel reports nothing";
    // Any title other than the sell word confirms as a buy.
    w.setTitleName(fw("下单确认"));
    w.cancelOrAffirmAction(1);
    ASSERT_TRUE(confirmed);
    EXPECT_TRUE(confirmed->first);
}

// Builds each widget anew after the skin switch and looks for the skin's colours in a picture of
// it, within the rectangle of the button concerned. That catches a button whose palette is right
// but which is painted otherwise.
TEST_F(FuturesTicketScreen, PicturesOfTheLayoutsTheConfirmationAndTheFormInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        // Goes into the file names with the layout number, so the pictures of one skin don't
        // overwrite those of the other.
        const QString tag = skin == QVSkinThemeManager::kDarkSkinID ? fw("dark") : fw("white");
        for (int layout = 0; layout <= 3; ++layout) {
            auto t = ticket(layout);
            showQuote(*t, "17800", "17799", "17801");
            const QImage shot = qvtest::saveShot(*t, QStringLiteral("futures-ticket-%1-%2.png").arg(layout).arg(tag));
            EXPECT_TRUE(qvtest::hasColor(shot, t->buyBtn()->geometry(), spSkin("kTheme_Deal_buyBg"))) << layout;
            // Layout 2 is left out because it has no separate sell button.
            if (layout != 2)
                EXPECT_TRUE(qvtest::hasColor(shot, t->sellBtn()->geometry(), spSkin("kTheme_Deal_sellBg"))) << layout;
            if (layout == 3)
                EXPECT_TRUE(qvtest::hasColor(shot, t->coverBtn()->geometry(), spSkin("kTheme_btnc_close")));
            // A patch at the left edge, which should show the page colour and thereby that the
            // ticket's ground followed the skin as well.
            EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 40, 20, 20), spSkin("kTheme_kmain_bg"))) << layout;
        }
        QVSpAffirmPopWC confirm;
        confirm.setTitleName(fw("买入"));
        confirm.setOrderType(0);
        confirm.setTexts(fw("HSI2601 name"), fw("17800"), fw("1"), fw("今日有效"));
        confirm.show();
        const QImage affirm = qvtest::saveShot(confirm, QStringLiteral("futures-confirm-%1.png").arg(tag));
        EXPECT_TRUE(qvtest::hasColor(affirm, confirm.affirmBtn()->geometry().translated(confirm.contentView()->pos()),
                                     spSkin("kTheme_Deal_buyBg")));
        EXPECT_TRUE(qvtest::hasColor(affirm, QRect(0, 40, 10, 10), spSkin("kTheme_kmain_bg")));
        QVSpChangeOrderWC wc(3);
        wc.setTitleName(fw("平仓"));
        wc.setStockItem(hsiItem());
        // The text is the position to close, with its sign. A positive 5 is closed by selling,
        // hence the sell colour expected on the button below.
        wc.fillDataToScreen({fw("5")});
        wc.show();
        const QImage form = qvtest::saveShot(wc, QStringLiteral("futures-closeout-%1.png").arg(tag));
        QPushButton* btn = wc.changeOrderVC()->placeOrderBtn();
        EXPECT_TRUE(qvtest::hasColor(form, QRect(btn->mapTo(&wc, QPoint(0, 0)), btn->size()), spSkin("kTheme_Deal_sellBg")));
        EXPECT_EQ(wc.size(), QSize(180, 300));
        EXPECT_EQ(wc.windowTitle(), fw("平仓"));
    }
}

TEST_F(FuturesTicketScreen, AmendmentFormMenusMasksAndFrozenRows)
{
    QVPreferenceManager::setPreferenceValue(2, fw("SpPriceLockKey")); // the ticket's "跟买一"
    QVSpChangeOrderWC wc(3);
    wc.setStockItem(hsiItem());
    // A short position of 3: the form turns the sign into the side and shows the amount without
    // it, so it offers a buy of 3.
    wc.fillDataToScreen({fw("-3")});
    wc.show();
    QVSpChangeOrderVC* f = wc.changeOrderVC();
    EXPECT_EQ(f->placeOrderBtn()->text(), fw("买入"));
    EXPECT_EQ(f->numTxt()->text(), fw("3"));
    QStringList types;
    for (QAction* a : f->typeMenu()->actions())
        types << a->text();
    EXPECT_EQ(types, (QStringList{fw("限价单"), fw("竞价单"), fw("市价单")})) << "three types for every contract";
    QStringList checked;
    for (QAction* a : f->priLockMenu()->actions())
        if (a->isChecked())
            checked << a->text();
    // The stored 2 is read by the form's own menu, where it is the best ask; on the ticket the
    // same 2 is the best bid. The numbers can't be carried over from one menu to the other.
    EXPECT_EQ(checked, QStringList{fw("卖一价")});
    EXPECT_EQ(f->priTit()->text(), fw("卖一"));
    // The position in the menu is the value stored: the fourth entry, index 3, writes 3 under the
    // key.
    f->priLockMenu()->actions().at(3)->trigger(); // "买一价"
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(fw("SpPriceLockKey")).toInt(), 3);

    // An auction order: price row gone and masked.
    f->dealTypeAction(1);
    // isVisibleTo(f) asks whether the row would show if the form did, so the answer depends on the
    // row's own state and not on the window's.
    EXPECT_FALSE(f->priBgView()->isVisibleTo(f));
    ASSERT_TRUE(f->priOverlayView());
    f->dealTypeAction(0);
    EXPECT_TRUE(f->priBgView()->isVisibleTo(f));
    EXPECT_FALSE(f->priOverlayView()->isVisibleTo(f));

    // A limit price of 0 is refused with the form's text; nothing is sent.
    f->model().typePrice(fw("0"));
    f->placeAnOrderClickAction();
    ASSERT_FALSE(windows.isEmpty());
    EXPECT_TRUE(windows.last().contains(fw("期货价格不能为空！")));

    // The amendment fill freezes type and validity under masks; the price lock takes no room.
    QVSpChangeOrderWC amend(3);
    amend.setTitleName(fw("改单(期货)"));
    amend.setStockItem(hsiItem());
    // Fills the form from a resting order instead of a position. From here on the form is an
    // amendment: price and quantity stay open, while type and validity are fixed by the order that
    // already stands.
    amend.changeOrderFillDataToScreen(restingHsiOrder("1"));
    amend.show();
    QVSpChangeOrderVC* a = amend.changeOrderVC();
    ASSERT_TRUE(a->typeOverLayView());
    EXPECT_TRUE(a->typeOverLayView()->isVisibleTo(a));
    EXPECT_TRUE(a->timeOverLayView()->isVisibleTo(a));
    EXPECT_FALSE(a->dealTypeBtn()->isVisibleTo(a));
    EXPECT_FALSE(a->timeBtn()->isEnabled());
    EXPECT_FALSE(a->priLockBtn()->isVisibleTo(a));
    EXPECT_EQ(a->priTxt()->text(), fw("17700"));
    // The frozen type and validity still read: their texts are drawn above the masks.
    const QImage shot = qvtest::renderWidget(*a);
    for (QLabel* frozen : {a->dealTypeTxt(), a->timeTxt()}) {
        ASSERT_FALSE(frozen->text().isEmpty());
        const QRect area(frozen->mapTo(a, QPoint(0, 0)), frozen->size());
        // Looks for the text's own colour inside the label's area of the rendered form.
        // isVisible() would not do, because a label lying under a mask still counts as visible.
        EXPECT_TRUE(qvtest::hasColor(shot, area, frozen->palette().color(QPalette::WindowText), 60))
            << frozen->text().toStdString();
    }
    // Calls the handler directly, past the hidden button. The model has to refuse it, so the
    // freeze doesn't rest on the mask alone.
    a->dealTypeAction(2);
    EXPECT_EQ(a->model().orderType(), 0) << "the type is frozen";
}

// An amendment says that it amends, in its form and in its confirmation, keeps the order's side
// colour, and has a way out of its own (close button, Escape).
TEST_F(FuturesTicketScreen, TheAmendmentSaysItAmendsAndHasAWayOut)
{
    // Runs the amendment of a buy ("1") and of a sell ("2"); the button text, the confirmation's
    // side and the way of closing all follow from this value.
    for (const char* side : {"1", "2"}) {
        const bool buy = side[0] == '1';
        QVSpChangeOrderWC amend(3);
        amend.setTitleName(fw("改单(期货)"));
        amend.setStockItem(hsiItem());
        UserTradeModel row;
        row.setEntrustId(fw("77"));
        row.setEntrustAmount(fw("2"));
        row.setEntrustPrice(fw("17700"));
        row.setEntrustBs(fw(side));
        row.setEntrustTypeNum(fw("0"));
        row.setValidType(fw("0"));
        amend.changeOrderFillDataToScreen(row);
        amend.show();
        QVSpChangeOrderVC* a = amend.changeOrderVC();
        EXPECT_EQ(a->placeOrderBtn()->text(), fw(buy ? "修改买单" : "修改卖单"));
        auto* close = amend.findChild<QToolButton*>(QStringLiteral("closeBtn"));
        ASSERT_TRUE(close) << "no way out";
        EXPECT_TRUE(close->isVisibleTo(&amend));
        a->placeAnOrderClickAction();
        QVSpAffirmPopWC* confirm = a->spAffirmPopWC();
        ASSERT_TRUE(confirm && confirm->isVisible());
        EXPECT_EQ(confirm->titleLabel()->text(), fw("改单确认"));
        EXPECT_EQ(confirm->affirmBtn()->text(), fw("确认改单"));
        // The title now says that an order is amended and no longer names a side, so the side
        // can't be derived from it and is asked for separately.
        EXPECT_EQ(confirm->isSellSide(), !buy);
        confirm->cancelOrAffirmAction(0);
        // Each side tries another way out: the buy form closes by its button, the sell form by
        // Escape pressed in the price field, so the key has to get from the field to the window.
        if (buy) {
            close->click();
        } else {
            QTest::keyClick(a->priTxt(), Qt::Key_Escape);
        }
        EXPECT_FALSE(amend.isVisible()) << side;
    }
}

// Plays a whole round by keyboard: choose a row in the list, take it, then move from code to price
// to quantity and back to code.
TEST_F(FuturesTicketScreen, CodeDropDownArrowsEnterAndTabMoveThroughTheTicket)
{
    auto t = ticket(0);
    // Qt gives keyboard focus to widgets of the active window, so the ticket is made active first
    // and the test waits until the field really has the focus.
    QApplication::setActiveWindow(t.get());
    t->codeTxt()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t->codeTxt()->hasFocus(); }, qvtest::deadlineMs(5000)));
    const QList<QVStockItem> rows{QVStockItem::itemWithCode(fw("HSI2601"), fw("a"), fw("10011")),
                                  QVStockItem::itemWithCode(fw("HSI2602"), fw("b"), fw("10011")),
                                  QVStockItem::itemWithCode(fw("HSI2603"), fw("c"), fw("10011"))};
    // The field needs a text before the answer arrives: with an emptied field a search answer
    // closes the list instead of opening it.
    t->codeTxt()->setText(fw("HSI"));
    // Hands the rows over as the search answer would, since there is no back end here.
    t->requests().onSearchResults(rows);
    ASSERT_TRUE(t->searchPopWindow() && t->searchPopWindow()->isOpen());
    EXPECT_EQ(t->searchIndex(), -1);
    // Keys as a table: the row chosen after each press.
    const struct {
        Qt::Key key;
        int index;
    } presses[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 2},
                   {Qt::Key_Up, 1},   {Qt::Key_Up, 0},   {Qt::Key_Up, -1},  {Qt::Key_Up, 0},
                   {Qt::Key_Down, 1}};
    for (const auto& p : presses) {
        QTest::keyClick(t->codeTxt(), p.key);
        EXPECT_EQ(t->searchIndex(), p.index) << "after key " << p.key;
    }
    EXPECT_EQ(t->searchVC()->selectedRow(), 1);
    QTest::keyClick(t->codeTxt(), Qt::Key_Return);
    EXPECT_EQ(t->codeTxt()->text(), fw("HSI2602")) << "Enter takes the chosen row";
    EXPECT_FALSE(t->searchPopWindow()->isOpen());
    // Taking a row clears the choice along with the list; a stale index would otherwise act on the
    // next list.
    EXPECT_EQ(t->searchIndex(), -1);
    EXPECT_TRUE(t->priceTxt()->hasFocus()) << "a limit order goes on to its price";
    QTest::keyClick(t->priceTxt(), Qt::Key_Tab);
    EXPECT_TRUE(t->numTxt()->hasFocus());
    QTest::keyClick(t->numTxt(), Qt::Key_Return);
    EXPECT_TRUE(t->codeTxt()->hasFocus());

    // Enter without a chosen row takes the first; arrows without a list reach the field.
    t->codeTxt()->setFocus();
    t->codeTxt()->setText(fw("HSI"));
    t->requests().onSearchResults(rows);
    QTest::keyClick(t->codeTxt(), Qt::Key_Enter);
    EXPECT_EQ(t->codeTxt()->text(), fw("HSI2601"));
    t->codeTxt()->setFocus();
    // With the list closed the arrow must not choose from the rows of the last search.
    QTest::keyClick(t->codeTxt(), Qt::Key_Down);
    EXPECT_EQ(t->searchIndex(), -1);
}

TEST_F(FuturesTicketScreen, CodeDropDownIsTheTradeCodeListUnderTheCodeField)
{
    auto t = ticket(0);
    QApplication::setActiveWindow(t.get());
    t->codeTxt()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t->codeTxt()->hasFocus(); }, qvtest::deadlineMs(5000)));
    t->codeTxt()->setText(fw("HSI"));
    t->requests().onSearchResults({QVStockItem::itemWithCode(fw("HSI2601"), fw("恒指期货2601"), fw("10011")),
                                   QVStockItem::itemWithCode(fw("HSI2602"), fw("恒指期货2602"), fw("10011"))});
    // The same window serves the later searches in this test, so the pointer is kept and asked
    // again for each of them.
    QVPopWindow* pop = t->searchPopWindow();
    ASSERT_TRUE(pop && pop->isOpen());
    QVSearchVC* list = t->searchVC();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->numberOfRows(), 2);
    EXPECT_EQ(list->rowText(0), fw("HSI2601 恒指期货2601"));
    EXPECT_EQ(list->supObject(), t->codeTxt());
    // Under the code field's box, as wide as it and four times its height; the field keeps the keys.
    QWidget* box = t->codeTxt()->parentWidget();
    // Compared in screen coordinates, since the list is a window of its own and the box is a child
    // of the ticket.
    EXPECT_EQ(pop->geometry().topLeft(), box->mapToGlobal(QPoint(0, box->height())));
    EXPECT_EQ(pop->height(), box->height() * 4);
    EXPECT_GE(pop->width(), box->width());
    // The codes and names show whole, beside the scroller.
    const QFontMetrics metrics(list->dealCodeMenu()->font());
    // The room for text is what remains beside the vertical scroll bar; a list just as wide as its
    // text would lose the end of it once the bar shows.
    EXPECT_GT(pop->width() - list->dealCodeMenu()->verticalScrollBar()->sizeHint().width(),
              metrics.horizontalAdvance(list->rowText(0)))
        << "the box is " << box->width() << " wide";
    EXPECT_TRUE(t->codeTxt()->hasFocus());

    // A text without matches shows the tip row; an emptied field closes the list.
    t->codeTxt()->setText(fw("HSIZZQ"));
    t->requests().onSearchResults({});
    EXPECT_TRUE(pop->isOpen());
    // The tip takes a row of its own, so a search without matches counts one row here, not none.
    EXPECT_EQ(list->numberOfRows(), 1);
    EXPECT_EQ(list->rowText(0), fw("无匹配股票！"));
    t->codeTxt()->clear();
    t->requests().onSearchResults({});
    EXPECT_FALSE(pop->isOpen());
    EXPECT_TRUE(t->searchRows().isEmpty());

    // A click on a row takes it, as Enter does.
    t->codeTxt()->setText(fw("HSI"));
    t->requests().onSearchResults({QVStockItem::itemWithCode(fw("HSI2601"), fw("a"), fw("10011")),
                                   QVStockItem::itemWithCode(fw("HSI2603"), fw("c"), fw("10011"))});
    ASSERT_TRUE(pop->isOpen());
    QTableView* table = list->dealCodeMenu();
    // Item rectangles are given in the viewport's coordinates, so the click goes to the viewport
    // and not to the table, whose frame and headers would shift it. Row 1 is the second contract,
    // HSI2603.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 0)).center());
    EXPECT_EQ(t->codeTxt()->text(), fw("HSI2603"));
    EXPECT_FALSE(pop->isOpen());
}

TEST_F(FuturesTicketScreen, ConditionButtonHelpCopyAndTheLayoutEvent)
{
    QStringList events;
    QVZHelper::Services zs;
    zs.hasLogin = [] { return true; };
    // Stands in for the signed request: it keeps the name of each recorded event and sends
    // nothing.
    zs.postSignedForm = [&events](const QString&, const QString&, const QVariantMap& body,
                                  std::function<void(const QJsonValue&)>, std::function<void()>) {
        events << body.value(QStringLiteral("eventName")).toString();
    };
    QVZHelper::defaultHelper().setServices(zs);
    QStringList opened;
    QVTicketServices::current().openUrl = [&opened](const QString& url) { opened << url; };
    QVClientConfig::shareClientConfig().urls().setValueForKey(QJsonValue(fw("https://127.0.0.1/help/futures")),
                                                              fw("futuresTrading"));

    auto t = ticket(0);
    showQuote(*t, "20000", "19999", "20001");
    ASSERT_TRUE(t->condBtn());
    EXPECT_TRUE(t->condBtn()->isVisible());
    EXPECT_EQ(t->condBtn()->text(), QVLocalizedString("条件单"));
    // The rightmost pixel of the type text has to lie left of the button's first one, so neither
    // covers the other.
    EXPECT_TRUE(t->typeTxt()->geometry().right() < t->condBtn()->geometry().left()) << "the type text leaves it room";

    // The validity help opens the futures-trading page.
    ASSERT_TRUE(t->ageTipsBtn() && t->ageTipsBtn()->isVisible());
    QTest::mouseClick(t->ageTipsBtn(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{fw("https://127.0.0.1/help/futures")});

    // The top bar's card menu copies the ticket's description.
    EXPECT_TRUE(t->topView()->needRightMouseMenu());
    EXPECT_EQ(t->topView()->currentFatherClassName(), fw("QVSpTradeVC"));
    // The first pair of parentheses fetches the stored function, the second one calls it; what
    // comes back is the map the panel would be made again from.
    const QVariantList control = t->topView()->panelCreateNeedDataBlock()().value(fw("control")).toList();
    ASSERT_EQ(control.size(), 6);
    EXPECT_EQ(control.at(3).toInt(), 0) << "the layout";
    EXPECT_EQ(control.at(4).toInt(), 3) << "the trade type";

    // Only the choice of layout 3 in the picker is recorded.
    t->selectChangeStyleAction(100000);
    ASSERT_TRUE(t->stylePopVC());
    t->stylePopVC()->selectItemReloadData(2);
    EXPECT_FALSE(events.contains(fw("Panel_Future_AdvTrade_ChangeMode")));
    // The choice closed the matter for the first picker, so it is asked for again before the
    // second choice.
    t->selectChangeStyleAction(100000);
    t->stylePopVC()->selectItemReloadData(3);
    EXPECT_EQ(events.count(fw("Panel_Future_AdvTrade_ChangeMode")), 1);
    EXPECT_EQ(t->orderStyleType(), 3);
    // The helper is shared by the whole process and its hook refers to this test's local list, so
    // it has to go before the test ends.
    QVZHelper::resetForTesting();
    QVClientConfig::shareClientConfig().urls().setValueForKey(QJsonValue(QString()), fw("futuresTrading"));
}

TEST_F(FuturesTicketScreen, TheCloseOutPriceIsWholeInTheNarrowWindow)
{
    QVSpChangeOrderWC wc(3);
    wc.setTitleName(fw("平仓"));
    wc.setStockItem(hsiItem());
    wc.fillDataToScreen({fw("2")});
    wc.show();
    QVSpChangeOrderVC* f = wc.changeOrderVC();
    // Prices of different lengths and decimals, the longest with eight characters, set one after
    // another in the same field: the font has to be chosen anew for each text.
    for (const char* price : {"6105.000", "17850", "33300.00", "1.0915"}) {
        f->priTxt()->setText(fw(price));
        QCoreApplication::processEvents();
        const QLineEdit* field = f->priTxt();
        // Leaves 6 pixels of the field's width for its frame and inner margins, since a line edit
        // doesn't give its text the whole width.
        EXPECT_LE(QFontMetricsF(field->font()).horizontalAdvance(field->text()), field->width() - 6)
            << price << " in a " << field->width() << "-point field";
        EXPECT_GE(qv::fontPixels(field->font()), 8) << price;
    }
}

// A main contract's name with its month is whole in the 180-point close-out window: on one line in
// a smaller font, or on two lines when no step fits, and never under the type row.
TEST_F(FuturesTicketScreen, TheCloseOutContractNameIsWholeInTheNarrowWindow)
{
    for (const char* name : {"HSI2601", "恒指期货主连(2701)", "国企指数期货主连(2701)", "小型恒生科技指数期货主连(2701)"}) {
        QVSpChangeOrderWC wc(3);
        wc.setTitleName(fw("平仓"));
        wc.setStockItem(QVStockItem::itemWithCode(fw("HHI2701"), fw(name), fw("10011")));
        wc.fillDataToScreen({fw("2")});
        wc.show();
        QCoreApplication::processEvents();
        QVSpChangeOrderVC* f = wc.changeOrderVC();
        const QLabel* label = f->stockNameTxt();
        ASSERT_EQ(label->text(), fw(name));
        // Measures the wrapped text at the label's width with height to spare. A result wider than
        // the label means a piece that could not be broken; a higher one means a line that doesn't
        // fit.
        const QRectF needed = QFontMetricsF(label->font()).boundingRect(QRectF(0, 0, label->width(), 1000),
                                                                         Qt::TextWordWrap, label->text());
        EXPECT_LE(needed.width(), label->width()) << name;
        EXPECT_LE(needed.height(), label->height()) << name << " needs " << needed.height() << " of " << label->height();
        EXPECT_GE(qv::fontPixels(label->font()), 8) << name;
        EXPECT_LE(label->geometry().right(), f->width()) << name;
        EXPECT_LT(label->geometry().bottom(), f->dealTypeTxt()->parentWidget()->geometry().top()) << name;
        // A name on two lines needs more height, and this makes sure that it isn't gained by
        // pushing the order button out of the form.
        EXPECT_LE(f->placeOrderBtn()->geometry().bottom(), f->height()) << name;
    }
}

TEST_F(FuturesTicketScreen, LayoutThreeCountsItsOrdersAndBookClicksAndTheFormHasTheValidityHelp)
{
    QStringList events;
    QVZHelper::Services zs;
    zs.hasLogin = [] { return true; };
    zs.postSignedForm = [&events](const QString&, const QString&, const QVariantMap& body,
                                  std::function<void(const QJsonValue&)>, std::function<void()>) {
        events << body.value(QStringLiteral("eventName")).toString();
    };
    QVZHelper::defaultHelper().setServices(zs);
    // The ticket reads this clock instead of the real one. Moving it on by 1000 ms before each
    // press makes the presses count as separate ones, however fast the test runs.
    qint64 now = 1000000;
    QVTicketServices::current().clockMs = [&now] { return now; };
    QVTicketServices::current().marketOrderReminder = [](int, int) { return false; };

    auto t = ticket(3);
    showQuote(*t, "17800", "17799", "17801");
    // The level's price 17795 is none of the quote's three prices, so the price field can have got
    // it from this click alone.
    const qv::FiveLevFillData level{hsiItem(), fw("17795"), fw("3"), true, false};
    // A level of another contract's book changes nothing and is not counted.
    t->fiveLevClickCell(nullptr, QVStockItem::itemWithCode(fw("HHI2601"), fw("name"), fw("10011")), level);
    EXPECT_FALSE(events.contains(fw("Panel_Future_AdvTrade_BidAndAsk")));
    t->fiveLevClickCell(nullptr, hsiItem(), level);
    EXPECT_EQ(t->priceTxt()->text(), fw("17795"));
    EXPECT_EQ(events.count(fw("Panel_Future_AdvTrade_BidAndAsk")), 1);

    // A refused press is not counted; an order that reaches the confirmation is.
    t->model().setQuantity(QString());
    now += 1000;
    t->tradeBuySellAction(t->buyBtn());
    ASSERT_FALSE(windows.isEmpty());
    EXPECT_FALSE(events.contains(fw("Panel_Future_AdvTrade_BuyAndSell")));
    t->model().setQuantity(fw("1"));
    now += 1000;
    t->tradeBuySellAction(t->buyBtn());
    ASSERT_TRUE(t->spAffirmPopWC() && t->spAffirmPopWC()->isVisible());
    // Counted when the confirmation opens, so the cancel that follows doesn't take it back.
    EXPECT_EQ(events.count(fw("Panel_Future_AdvTrade_BuyAndSell")), 1);
    t->spAffirmPopWC()->cancelOrAffirmAction(0);
    QVZHelper::resetForTesting();

    // The form's validity help opens the futures-trading page, under the validity title.
    QStringList opened;
    QVTicketServices::current().openUrl = [&opened](const QString& url) { opened << url; };
    QVClientConfig::shareClientConfig().urls().setValueForKey(QJsonValue(fw("https://127.0.0.1/help/futures")),
                                                              fw("futuresTrading"));
    QVSpChangeOrderWC wc(3);
    wc.setStockItem(hsiItem());
    wc.fillDataToScreen({fw("2")});
    wc.show();
    QVSpChangeOrderVC* f = wc.changeOrderVC();
    ASSERT_TRUE(f->ageTipsBtn());
    EXPECT_TRUE(f->ageTipsBtn()->isVisible());
    const QRect help = f->ageTipsBtn()->geometry();
    const QLabel* validityTitle = f->findChild<QLabel*>(fw("timeTit"));
    ASSERT_TRUE(validityTitle);
    // Compared by centres with one pixel of tolerance, since widths of even and odd size can't be
    // centred exactly on each other.
    EXPECT_NEAR(help.center().x(), validityTitle->geometry().center().x(), 1);
    EXPECT_NEAR(help.center().y(), f->ageTxt()->geometry().center().y(), 1);
    QTest::mouseClick(f->ageTipsBtn(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{fw("https://127.0.0.1/help/futures")});
    QVClientConfig::shareClientConfig().urls().setValueForKey(QJsonValue(QString()), fw("futuresTrading"));
}

TEST_F(FuturesTicketScreen, OnlyAContractWithLiveQuoteRightsFollowsThePushes)
{
    // A reference into the shared user, so what is set here acts on tickets at once and outlasts
    // the test; the right is left withdrawn at its end.
    QVMarketPermission& rights = UserModel::currentUser().marketPermission();
    rights.hkFuturesPermission = true;
    auto quoted = ticket(0);
    quoted->refreshSpStockItem(hsiItem());
    EXPECT_TRUE(quoted->requests().pushesSubscribed());
    // Without the Hong Kong futures quote right the price is filled from the snapshot alone.
    rights.hkFuturesPermission = false;
    // A second ticket, because the right is looked at when the contract is taken. The first one
    // keeps the subscription it already has.
    auto unquoted = ticket(0);
    unquoted->refreshSpStockItem(hsiItem());
    EXPECT_FALSE(unquoted->requests().pushesSubscribed());
    // A change of the market's open type renews nothing that is not subscribed.
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification), 2);
    EXPECT_FALSE(unquoted->requests().pushesSubscribed());
}

TEST_F(FuturesTicketScreen, TheConfirmedSideAndFiguresReadInBothSkins)
{
    // The side's colour marks the title, the price and the quantity; on the dark skin's deep side
    // fills and the white skin's pale ones the text takes the side's strong colour instead.
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        for (const char* side : {"买入", "卖出"}) {
            const bool sell = QString::fromUtf8(side) == fw("卖出");
            QVSpAffirmPopWC w;
            w.setTitleName(fw(side));
            w.setOrderType(0);
            w.setTexts(fw("HSI2601 name"), fw("17800"), fw("3"), fw("今日有效"));
            w.show();
            // A sell takes the ask chart's colour and a buy the bid chart's. Both are looked up
            // after the skin switch above.
            const QColor strong = spSkin(sell ? "kTheme_Ask_Chart" : "kTheme_Bid_Chart");
            const QColor page = spSkin("kTheme_kmain_bg");
            const QImage shot = qvtest::renderWidget(w);
            for (QLabel* figure : {w.priceTxt(), w.numTxt()}) {
                EXPECT_EQ(figure->palette().color(QPalette::WindowText), strong) << side << " skin " << skin;
                const QRect area(figure->mapTo(&w, QPoint(0, 0)), figure->size());
                // The palette check before this says what colour the label should use; this one
                // finds it in the picture, so a style that overrules the palette would be noticed.
                EXPECT_TRUE(qvtest::hasColor(shot, area, strong, 40)) << side << " skin " << skin;
            }
            // Lightness runs from 0 to 1. A difference above 0.2 keeps the figures apart from the
            // page in both skins, even where the hues are close.
            EXPECT_GT(std::abs(strong.lightnessF() - page.lightnessF()), 0.2) << "legible on the page";
            EXPECT_EQ(w.titleLabel()->palette().color(QPalette::WindowText), strong) << side << " skin " << skin;
            EXPECT_EQ(qv::fontPixels(w.titleLabel()->font()), 16);
        }
    }
}

TEST_F(FuturesTicketScreen, TheCodeFieldTakesTheKeyboardOnceTheOrderLeaves)
{
    qint64 now = 1000000;
    QVTicketServices::current().clockMs = [&now] { return now; };
    QVTicketServices::current().marketOrderReminder = [](int, int) { return false; };
    // Without confirmation the order leaves at the press; with it, at the click on the confirm
    // button. The focus has to move at that moment in both cases and not sooner.
    for (int confirmation : {0, 1}) {
        QVPreferenceManager::setPreferenceValue(confirmation, QString::fromLatin1(QVPreferenceManager::kOrderConfirmation));
        auto t = ticket(0);
        showQuote(*t, "17800", "17799", "17801");
        t->model().setQuantity(fw("1"));
        t->numTxt()->setFocus();
        // Asks the window for its focus widget instead of hasFocus(), which would also need the
        // window to be the active one.
        ASSERT_EQ(t->window()->focusWidget(), t->numTxt());
        now += 1000;
        t->tradeBuySellAction(t->buyBtn());
        if (confirmation) {
            ASSERT_TRUE(t->spAffirmPopWC() && t->spAffirmPopWC()->isVisible());
            EXPECT_EQ(t->window()->focusWidget(), t->numTxt()) << "nothing has left yet";
            t->spAffirmPopWC()->affirmBtn()->click();
        }
        EXPECT_EQ(t->window()->focusWidget(), t->codeTxt()) << "confirmation " << confirmation;
    }
}

TEST_F(FuturesTicketScreen, RefusedPressesShowTheirAlerts)
{
    qint64 now = 1000000;
    QVTicketServices::current().clockMs = [&now] { return now; };
    QVTicketServices::current().marketOrderReminder = [](int, int) { return false; };
    QStringList buttons;
    // Replaces the fixture's hook with one that keeps the button texts too. It still adds to the
    // list of alerts, while the buttons are those of the newest alert alone.
    qv::TradeServices::current().waringPopWcWithTit = [this, &buttons](const QString& t, const QString& i,
                                                                       const QString& m, const QString&,
                                                                       const QStringList& b) {
        windows << t + u'|' + i + u'|' + m;
        buttons = b;
        return 0;
    };
    auto t = ticket(3);
    showQuote(*t, "17800", "17799", "17801");
    // A close-out without a position: a notice with its own heading, "确认" and "取消".
    t->model().setQuantity(fw("1"));
    now += 1000;
    // No position was ever given to the model, so there is nothing to close and the press ends in
    // a notice, although quantity and price are in order.
    t->tradeBuySellAction(t->coverBtn());
    ASSERT_FALSE(windows.isEmpty());
    EXPECT_EQ(windows.last(), fw("提示|可用持仓不足|"));
    EXPECT_EQ(buttons, (QStringList{fw("确认"), fw("取消")}));
    // An input error: the failed operation's alert with one button.
    t->model().setQuantity(QString());
    now += 1000;
    t->tradeBuySellAction(t->buyBtn());
    EXPECT_EQ(windows.last(), fw("错误提示|请输入您的委托数量|交易操作失败!"));
    EXPECT_EQ(buttons, QStringList{fw("确认")});
    // Null, not just hidden: neither refusal got as far as building the confirmation window.
    EXPECT_FALSE(t->spAffirmPopWC());
}

TEST_F(FuturesTicketScreen, SnapshotPushesFollowThePushIntervalTheUserChoseLast)
{
    QVMarketPermission& rights = UserModel::currentUser().marketPermission();
    rights.hkFuturesPermission = true;
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // The interval belongs to the shared configuration, so the former value is kept and put back
    // at the end.
    const double before = config.pushFrequencyNum();
    // The ticket is built while the interval is 0 and the interval is changed afterwards. Had the
    // ticket kept the value it started with, the second push below would be written at once and
    // the test would fail.
    config.setPushFrequencyNum(0);
    qint64 now = 1000000;
    QVTicketServices::current().clockMs = [&now] { return now; };
    QVPreferenceManager::setPreferenceValue(1, fw("SpPriceLockKey")); // "跟现价"
    auto t = ticket(0);
    t->refreshSpStockItem(hsiItem());
    ASSERT_TRUE(t->requests().pushesSubscribed());
    t->model().applyQuote(fw("17800"), fw("17799"), fw("17801"));
    // Posts a price the way the socket layer does: the message packed into an Any and sent under
    // the name of push type 0. The code has to be that of the ticket's contract for the price to
    // reach it.
    auto push = [](const char* last) {
        StatisticsNotify n;
        n.set_stockcode("HSI2601");
        n.set_lastprice(last);
        auto any = std::make_shared<google::protobuf::Any>();
        any->PackFrom(n);
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0),
            QVariant::fromValue<QVPBAnyPtr>(std::move(any)));
    };
    // The user picks one write a second while the ticket is open.
    config.setPushFrequencyNum(1.0);
    push("17810");
    EXPECT_EQ(t->priceTxt()->text(), fw("17810")) << "the first push after a quiet second";
    // 100 ms after the price was last written, against an interval of one second, so the field has
    // to wait. The model takes the push all the same; the limit holds for the display, and an
    // order works with the newest quote.
    now += 100;
    push("17812");
    EXPECT_EQ(t->priceTxt()->text(), fw("17810")) << "held back for the rest of the second";
    EXPECT_EQ(t->model().quote().last, fw("17812")) << "the quote keeps the latest price";
    config.setPushFrequencyNum(before);
    rights.hkFuturesPermission = false;
}

TEST_F(FuturesTicketScreen, AContractThatNeedsAnAssessmentStopsTheOrderBeforeTheConfirmation)
{
    qint64 now = 1000000;
    QVTicketServices::current().clockMs = [&now] { return now; };
    QVTicketServices::current().marketOrderReminder = [](int, int) { return false; };
    QStringList asked;
    bool passed = false;
    // Returning true stops the order, so the hook answers the opposite of passed. The record
    // "HSI2601 1 ..." holds code, side as 1 for buy, and the short type.
    QVOrderGateServices::current().knowledgeChecks = [&](const QVStockItem& item, bool isBuy, int shortType) {
        asked << QStringLiteral("%1 %2 %3").arg(item.securityCode()).arg(isBuy).arg(shortType);
        return !passed;
    };
    auto t = ticket(3);
    t->refreshSpStockItem(hsiItem());
    t->model().applyProductInfo({1, 0, fw("1"), fw("50"), fw("20270129"), true});
    t->model().applyQuote(fw("17800"), fw("17799"), fw("17801"));
    t->model().setQuantity(fw("1"));
    now += 1000;
    t->tradeBuySellAction(t->buyBtn());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.last(), QStringLiteral("HSI2601 1 %1").arg(t->model().shortType()));
    EXPECT_FALSE(t->spAffirmPopWC()) << "the assessment prompt stops the order";
    // A close-out of a short position asks as the buy that it is.
    t->model().applyMaxAmount(-2, fw("89000"), fw("HKD"));
    now += 1000;
    t->tradeBuySellAction(t->coverBtn());
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.last().startsWith(fw("HSI2601 1 "))) << asked.last().toStdString();
    // Once passed, the order goes on to the confirmation.
    passed = true;
    now += 1000;
    // A sell this time, so the confirmation's title also shows that the side pressed is the one
    // carried through.
    t->tradeBuySellAction(t->sellBtn());
    ASSERT_TRUE(t->spAffirmPopWC() && t->spAffirmPopWC()->isVisible());
    EXPECT_EQ(t->spAffirmPopWC()->titleName(), fw("卖出"));
    t->spAffirmPopWC()->cancelOrAffirmAction(0);
    // The fixture doesn't reset these services, and the hook refers to locals of this test.
    QVOrderGateServices::resetForTesting();
}

namespace {

// Builds an answer on maximum quantities. The short-sale limits repeat the ordinary ones for the
// same side, so the panel shows the same figures whichever pair it reads. The margin is the amount
// for one contract, as text: 89565 is shown as 985,215.00 for a quantity of 11.
SpTradeQueryBuySellAmountResponse spAmount(qint64 position, qint64 canBuy, qint64 canSell, const char* margin)
{
    SpTradeQueryBuySellAmountResponse a;
    a.set_positionamount(position);
    a.set_maxbuyamount(canBuy);
    a.set_maxsellamount(canSell);
    a.set_maxshortsellamount(canSell);
    a.set_maxshortbuyamount(canBuy);
    a.set_initialmargincyc(margin);
    a.set_ccy("HKD");
    return a;
}

} // namespace

TEST_F(FuturesTicketScreen, TheFollowTipFramesThePriceTitleAndStopsAndStartsFollowing)
{
    auto t = ticket(0);
    showQuote(*t, "17800", "17799", "17801");
    // The tip is absent, not hidden, while the price is fixed; code that uses it has to expect
    // null.
    EXPECT_EQ(t->priTipsBtn(), nullptr) << "a fixed price has no follow tip";

    // Lock 2 follows the best bid, so title and price change together, to "买一" and 17799.
    t->priceLockAction(2);
    ASSERT_NE(t->priTipsBtn(), nullptr);
    EXPECT_TRUE(t->priTipsBtn()->isVisible());
    EXPECT_EQ(t->priTipsBtn()->geometry(), t->priceTit()->geometry()) << "laid over the price title";
    EXPECT_EQ(t->priTipsBtn()->text(), fw("正在跟价，点击停止跟价"));
    EXPECT_EQ(t->priceTit()->text(), fw("买一"));
    EXPECT_EQ(t->priceTxt()->text(), fw("17799"));
    const QRect tit = t->priceTit()->geometry();
    // Takes a new picture at each call and reads the pixel at the left edge of the title, half way
    // down, where the frame is drawn and no text stands.
    auto edge = [&] { return t->grab().toImage().pixelColor(tit.left(), tit.center().y()); };
    EXPECT_EQ(edge(), spSkin("kTheme_f_focus")) << "the title is framed in the focus colour while following";

    // One click stops and the next starts following again; the lock code itself isn't given up, so
    // the tip stays in place in between.
    QTest::mouseClick(t->priTipsBtn(), Qt::LeftButton);
    EXPECT_FALSE(t->model().following());
    EXPECT_EQ(t->priTipsBtn()->text(), fw("已停止跟价，点击启动跟价"));
    EXPECT_EQ(edge(), spSkin("kTheme_trade_borderColor"));
    QTest::mouseClick(t->priTipsBtn(), Qt::LeftButton);
    EXPECT_TRUE(t->model().following());

    t->priceLockAction(0);
    EXPECT_EQ(t->priTipsBtn(), nullptr) << "back to a fixed price: no tip";
}

TEST_F(FuturesTicketScreen, TheOppositePriceFollowsInAMaskedFieldUntilTheTipStopsIt)
{
    QVPreferenceManager::setPreferenceValue(4, fw("kSpAdvancedTradePriLockKey"));
    auto t = ticket(3);
    showQuote(*t, "17800", "17799", "17801");
    ASSERT_NE(t->priOverlayView(), nullptr);
    EXPECT_TRUE(t->priOverlayView()->isVisible());
    EXPECT_FALSE(t->priceTxt()->isEnabled());
    // While it follows the opposite price the field shows the word and not a number, since buy and
    // sell would use different prices.
    EXPECT_EQ(t->priceTxt()->text(), fw("对价"));
    QTest::mouseClick(t->priTipsBtn(), Qt::LeftButton);
    EXPECT_FALSE(t->priOverlayView()->isVisible());
    EXPECT_TRUE(t->priceTxt()->isEnabled());
    // The word is no price, so it is removed and the user starts with an empty field once
    // following stops.
    EXPECT_TRUE(t->priceTxt()->text().isEmpty());
}

TEST_F(FuturesTicketScreen, LayoutThreeMidPriceButtonsUseTheContractsTick)
{
    // Code 5 is the middle of bid and ask.
    QVPreferenceManager::setPreferenceValue(5, fw("kSpAdvancedTradePriLockKey"));
    auto t = ticket(3);
    // The ask is 17802 and not the usual 17801: the middle then falls between two ticks, at
    // 17800.5, which shows the rounding and gives a price other than the last, 17800.
    showQuote(*t, "17800", "17799", "17802");
    EXPECT_EQ(t->buyBtn()->text(), fw("17801\n买入")) << "17800.5 on a tick of 1, halves away from zero";
    EXPECT_EQ(t->sellBtn()->text(), fw("17801\n卖出"));
    EXPECT_EQ(t->coverBtn()->text(), fw("17801\n平仓"));
}

TEST_F(FuturesTicketScreen, TheMaximumPanelShowsTheAnswerAndAClickFillsTheQuantity)
{
    auto t = ticket(0);
    t->refreshSpStockItem(hsiItem());
    const auto answer = spAmount(0, 11, 7, "89565");
    // Hands the answer over as the request's callback would. It is passed by address, so the local
    // has to live through the call.
    t->requests().spBuyOrSellAmountCallBack(&answer);
    QVMaxCanBuySellView* panel = t->maxCanBuySellView();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->model().rows()[0].value, fw("11"));
    EXPECT_EQ(panel->model().rows()[1].value, fw("7"));
    EXPECT_EQ(t->marginTxt()->text(), fw("89,565.00HKD"));
    const QRect value = panel->valueRect(0);
    ASSERT_FALSE(value.isEmpty());
    EXPECT_LE(value.bottom(), panel->height()) << "the row fits the panel";
    QTest::mouseClick(panel, Qt::LeftButton, {}, value.center());
    EXPECT_EQ(t->numTxt()->text(), fw("11"));
    // The margin follows the quantity the click filled in: 11 x 89,565 = 985,215. Before the click
    // it stood at the margin of one contract.
    EXPECT_EQ(t->marginTxt()->text(), fw("985,215.00HKD"));
}

TEST_F(FuturesTicketScreen, ShorteningTheShownCodeDropsTheContractButKeepsTheText)
{
    auto t = ticket(0);
    t->refreshSpStockItem(hsiItem());
    t->model().applyProductInfo({1, 0, fw("1"), fw("50"), fw("20270129"), false});
    const auto answer = spAmount(0, 11, 7, "89565");
    t->requests().spBuyOrSellAmountCallBack(&answer);
    // Checks that quantity and name were filled before the key press; otherwise finding them empty
    // afterwards would prove nothing.
    ASSERT_EQ(t->numTxt()->text(), fw("1"));
    ASSERT_EQ(t->codeName()->text(), fw("name"));
    t->codeTxt()->setFocus();
    // Puts the cursor behind the last character without selecting anything, so Backspace takes
    // away one character and "HSI2601" becomes "HSI260".
    t->codeTxt()->end(false);
    QTest::keyClick(t->codeTxt(), Qt::Key_Backspace);
    EXPECT_EQ(t->codeTxt()->text(), fw("HSI260"));
    EXPECT_FALSE(t->requests().contract().has_value());
    EXPECT_EQ(t->codeName()->text(), fw("期货名称"));
    EXPECT_TRUE(t->numTxt()->text().isEmpty());
    EXPECT_EQ(t->marginTxt()->text(), fw("0"));
    EXPECT_TRUE(t->maxCanBuySellView()->model().rows()[0].value.isEmpty()) << "no maximum quantities";
}

TEST_F(FuturesTicketScreen, QuantityPresetsAreTheBuySidesOnEitherSide)
{
    QVPreferenceManager::setPreferenceValue(
        QVariantMap{{fw("data"), QStringList{fw("不锁定"), fw("4"), fw("8"), fw("12"), fw("16")}}, {fw("selectRow"), 0}},
        fw("dealSPBuySelectNum"));
    // The sell side's list is filled with a different number throughout, so any use of it would
    // show at once as a 9.
    QVPreferenceManager::setPreferenceValue(
        QVariantMap{{fw("data"), QStringList{fw("不锁定"), fw("9"), fw("9"), fw("9"), fw("9")}}, {fw("selectRow"), 0}},
        fw("dealSPSellSelectNum"));
    auto t = ticket(3);
    t->refreshSpStockItem(hsiItem());
    // Turns the ticket to the sell side, the case in which the wrong list might be chosen.
    t->buyClickAction(false);
    t->numLockAction();
    ASSERT_NE(t->dealNumLockVC(), nullptr);
    ASSERT_NE(t->dealPopWindow(), nullptr);
    EXPECT_EQ(t->dealPopWindow()->size(), QSize(260, 175));
    QStringList shown;
    for (int i = 0; i < int(t->dealNumLockVC()->cells().size()); ++i)
        shown << t->dealNumLockVC()->model().cell(i).value;
    EXPECT_EQ(shown, (QStringList{fw("4"), fw("8"), fw("12"), fw("16")})) << "the buy side's presets";
    // The stored list begins with the entry for "not locked", which has no cell. Cell 1 therefore
    // stands for entry 2 of the list, 8.
    t->dealNumLockVC()->clickItem(1);
    EXPECT_EQ(t->numTxt()->text(), fw("8")) << "the entry after the clicked position";
    EXPECT_FALSE(t->dealPopWindow()->isOpen());
}

TEST_F(FuturesTicketScreen, ASkinSwitchKeepsTheContract)
{
    auto t = ticket(1);
    t->refreshSpStockItem(hsiItem());
    ASSERT_TRUE(t->requests().contract().has_value());
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
    // Lets work posted by the skin switch run first, so a ticket that is rebuilt later on is
    // checked after that and not before.
    QApplication::processEvents();
    EXPECT_TRUE(t->requests().contract().has_value());
    EXPECT_EQ(t->codeTxt()->text(), fw("HSI2601"));
    EXPECT_EQ(t->codeName()->text(), fw("name"));
}

TEST_F(FuturesTicketScreen, TheResetButtonTakesItsSkinColours)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        auto t = ticket(2);
        ASSERT_TRUE(t->resetBtn()->isVisible());
        const QImage img = t->resetBtn()->grab().toImage();
        // Near the top edge and in the middle, where the button's ground shows and its caption
        // does not reach.
        EXPECT_EQ(img.pixelColor(img.width() / 2, 2), spSkin("kTheme_btnc_R")) << "skin " << skin;
        EXPECT_EQ(qv::fontPixels(t->resetBtn()->font()), 12);
    }
}

TEST_F(FuturesTicketScreen, LayoutThreeTypeChangesMoveThePriceRow)
{
    auto t = ticket(3);
    EXPECT_EQ(t->metrics().priTopMargin, 27);
    t->dealTypeAction(2);
    // A market order needs no price, and the negative margin pulls the row up out of the way. Back
    // at a limit order the margin is 30, while a fresh ticket has 27, so both ways into the limit
    // order are held fast here.
    EXPECT_EQ(t->metrics().priTopMargin, -12);
    EXPECT_FALSE(t->priceTxt()->isVisibleTo(t.get()) && t->priceTit()->isVisibleTo(t.get()));
    t->dealTypeAction(0);
    EXPECT_EQ(t->metrics().priTopMargin, 30);
}

// An auction or market order hides the price row and keeps its room: the quantity and validity
// rows stay where the limit order had them, in every layout, and the buy button with them.
TEST_F(FuturesTicketScreen, APricelessTypeKeepsThePriceRowsRoom)
{
    for (int layout : {0, 1, 2, 3}) {
        auto t = ticket(layout);
        QApplication::processEvents();
        // Gives a widget's place in the ticket's coordinates, whatever frame it sits in, so a row
        // that moves as a whole is noticed too.
        const auto at = [&t](QWidget* w) { return QRect(w->mapTo(t.get(), QPoint()), w->size()); };
        // The places under the limit order a new ticket starts with, taken before any change of
        // type. Types 1 and 2 are then compared with these same rectangles, the second coming
        // straight after the first.
        const QRect quantity = at(t->numTxt()), validity = at(t->ageTxt()), buy = at(t->buyBtn());
        for (int type : {1, 2}) {
            t->dealTypeAction(type);
            QApplication::processEvents();
            EXPECT_FALSE(t->priceTit()->isVisibleTo(t.get())) << "layout " << layout << " type " << type;
            EXPECT_EQ(at(t->numTxt()), quantity) << "layout " << layout << " type " << type;
            EXPECT_EQ(at(t->ageTxt()), validity) << "layout " << layout << " type " << type;
            EXPECT_EQ(at(t->buyBtn()), buy) << "layout " << layout << " type " << type;
        }
    }
}

TEST_F(FuturesTicketScreen, TabFromTheCodeOfAnAuctionOrderGoesToTheQuantity)
{
    auto t = ticket(0);
    QApplication::setActiveWindow(t.get());
    t->dealTypeAction(1);
    ASSERT_FALSE(t->priceTit()->isVisible()) << "an auction order has no price row";
    t->codeTxt()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t->codeTxt()->hasFocus(); }, qvtest::deadlineMs(5000)));
    // With no price row to stop at, Tab has to pass over the price field; a focus left on a hidden
    // field would swallow the keys that follow.
    QTest::keyClick(t->codeTxt(), Qt::Key_Tab);
    EXPECT_TRUE(t->numTxt()->hasFocus());
}

TEST_F(FuturesTicketScreen, ADeletionInTheCodeFieldEmptiesPriceAndQuantity)
{
    auto t = ticket(0);
    t->model().setQuantity(fw("3"));
    t->codeTxt()->setText(fw("HS"));
    // Lock 0 leaves the price field free for typing.
    t->priceLockAction(0);
    t->priceTxt()->setText(fw("100"));
    // setText() on a line edit does not count as an edit by the user, so the key press is what
    // carries the text into the model: "100" with a "1" after it gives 1001.
    QTest::keyClicks(t->priceTxt(), fw("1"));
    ASSERT_EQ(t->model().priceText(), fw("1001"));
    t->codeTxt()->setFocus();
    t->codeTxt()->end(false);
    // No contract was taken here, just the text "HS" typed. Price and quantity are emptied all the
    // same, so the rule hangs on the deletion and not on a contract being lost.
    QTest::keyClick(t->codeTxt(), Qt::Key_Backspace);
    EXPECT_EQ(t->codeTxt()->text(), fw("H")) << "the deletion itself takes place";
    EXPECT_TRUE(t->priceTxt()->text().isEmpty());
    EXPECT_TRUE(t->numTxt()->text().isEmpty());
    EXPECT_EQ(t->codeName()->text(), fw("期货名称"));
}

// Three tickets at once: one that makes the change, one of the same kind hidden meanwhile, and one
// of layout 3, whose lock is kept apart. Being shown again has to make up for what was missed, and
// must not carry the change over to layout 3.
TEST_F(FuturesTicketScreen, AHiddenTicketTakesTheLockChosenMeanwhileWhenShownAgain)
{
    auto a = ticket(0);
    auto b = ticket(0);
    auto c = ticket(3);
    b->hide();
    a->priceLockAction(2);
    EXPECT_EQ(b->model().lockCode(), 0) << "hidden: it does not hear the change";
    b->show();
    // Showing the ticket makes it read the stored lock anew. Without that it would go on with a
    // fixed price while its neighbour follows the bid.
    EXPECT_EQ(b->model().lockCode(), 2);
    EXPECT_TRUE(b->model().following());
    EXPECT_EQ(b->priceTit()->text(), fw("买一"));
    c->hide();
    c->show();
    EXPECT_EQ(c->model().lockCode(), 0) << "layout 3 keeps its own lock";
}

TEST_F(FuturesTicketScreen, LayoutThreeRecordsItsValidityAndPriceLockChoices)
{
    QStringList events;
    QVZHelper::Services zs;
    zs.hasLogin = [] { return true; };
    zs.postSignedForm = [&events](const QString&, const QString&, const QVariantMap& body,
                                  std::function<void(const QJsonValue&)>, std::function<void()>) {
        events << body.value(QStringLiteral("eventName")).toString();
    };
    QVZHelper::defaultHelper().setServices(zs);
    // Layout 0 goes through the same steps as a counter-check: the choices take effect there but
    // leave no record.
    for (int layout : {0, 3}) {
        events.clear();
        auto t = ticket(layout);
        QMenu* ages = t->ageMenu();
        ages->actions().at(1)->trigger();
        EXPECT_EQ(t->model().validity(), 1);
        // Each layout gets a lock other than its present one, so that there is a change to record.
        t->priceLockAction(layout == 3 ? 4 : 2);
        const bool recorded = layout == 3;
        EXPECT_EQ(events.contains(fw("Panel_Future_AdvTrade_OrderAge")), recorded) << "layout " << layout;
        EXPECT_EQ(events.contains(fw("Panel_Future_AdvTrade_PriceType")), recorded) << "layout " << layout;
    }
    QVZHelper::resetForTesting();
}

TEST_F(FuturesTicketScreen, AHiddenTicketFreesItsPriceWhenTheOppositePriceStopsFollowing)
{
    QVPreferenceManager::setPreferenceValue(4, fw("kSpAdvancedTradePriLockKey"));
    // Built directly and not by the fixture's helper, which would show it.
    std::unique_ptr<QVSpTradeVC> t(QVSpTradeVC::initWithMarketWithType(3, 3, false));
    showQuote(*t, "17800", "17799", "17801");
    ASSERT_FALSE(t->priceTxt()->isEnabled());
    // Switches following off, as a click on the tip does; the opposite price was being followed
    // until now.
    t->openOrCloseCopriceAction();
    EXPECT_TRUE(t->priceTxt()->isEnabled()) << "not shown yet, the mask still leaves";
    ASSERT_NE(t->priOverlayView(), nullptr);
    // isHidden() tells whether the mask itself was hidden. isVisible() would be false here in any
    // case, since the ticket was never shown.
    EXPECT_TRUE(t->priOverlayView()->isHidden());
}

// A main contract's name with its month stands whole under the code field in every layout; one
// too long for the narrowest ticket even in the smallest font step ends in an ellipsis and keeps
// the whole name in its tip.
TEST_F(FuturesTicketScreen, TheTicketsContractNameIsWhole)
{
    for (const int layout : {0, 1, 2, 3}) {
        for (const char* name : {"HSI2601", "国企指数期货主连(2612)", "恒生科技指数期货主连(2612)", "小型国企指数期货主连(2612)"}) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << " " << name);
            auto t = ticket(layout);
            t->refreshSpStockItem(QVStockItem::itemWithCode(fw("HHI2612"), fw(name), fw("10011")));
            QCoreApplication::processEvents();
            const QLabel* label = t->codeName();
            const bool whole = label->text() == fw(name);
            // Compares lengths in UTF-8 bytes: the measure is 30, with 7 for "HSI2601" and 36 for
            // the two longer names. The first two names therefore have to stand whole in each
            // layout, while the longer ones may be cut.
            if (QByteArray(name).size() <= QByteArray("国企指数期货主连(2612)").size())
                EXPECT_TRUE(whole) << label->text().toStdString();
            if (whole) {
                // A name that is whole needs no tip; one left over from an earlier, cut name would
                // be misleading.
                EXPECT_TRUE(label->toolTip().isEmpty());
            } else {
                EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
                EXPECT_EQ(label->toolTip(), fw(name));
            }
            EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->contentsRect().width());
            EXPECT_GE(qv::fontPixels(label->font()), 8);
        }
    }
}

// Every text of the ticket reads whole in the three languages, in every layout and order type,
// with a margin as long as an answer gives: each within its widget and its row, none over
// another (the type beside the condition button, the margin title beside its value).
TEST_F(FuturesTicketScreen, EveryTextIsWholeInTheThreeLanguages)
{
    // Goes through all combinations of language, layout and type with a new ticket each time, so
    // no text or font size left from another combination can hide a fault.
    for (const int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        for (const int layout : {0, 1, 2, 3})
            for (const int type : {qv::SpTicketRules::kLimit, qv::SpTicketRules::kMarket, qv::SpTicketRules::kAuction}) {
                SCOPED_TRACE(testing::Message() << "language " << language << " layout " << layout << " type " << type);
                auto t = ticket(layout);
                showQuote(*t, "18000", "17999", "18001");
                t->dealTypeAction(type);
                // A seven-digit margin with decimals, to fill the value's room far more than the
                // figures in the other tests do.
                const auto answer = spAmount(0, 11, 7, "1289565.5");
                t->requests().spBuyOrSellAmountCallBack(&answer);
                QCoreApplication::processEvents();
                // An empty margin would fit anywhere, so the answer has to have arrived before the
                // texts are measured.
                ASSERT_FALSE(t->marginTxt()->text().isEmpty());
                const QStringList faults = qvtest::textsNotWhole(*t);
                EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// The amendment and close-out form reads whole in the three languages too: as a new order of
// each type, and as an amendment with its frozen type and validity.
TEST_F(FuturesTicketScreen, EveryTextOfTheAmendmentFormIsWholeInTheThreeLanguages)
{
    for (const int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        for (const int type : {qv::SpTicketRules::kLimit, qv::SpTicketRules::kMarket, qv::SpTicketRules::kAuction}) {
            SCOPED_TRACE(testing::Message() << "language " << language << " type " << type);
            // A new window for each type, since a change of type hides or shows the price row and
            // the fit of the texts shouldn't depend on the type before.
            QVSpChangeOrderWC wc(3);
            wc.setStockItem(hsiItem());
            wc.fillDataToScreen({fw("-3")});
            wc.show();
            QVSpChangeOrderVC* f = wc.changeOrderVC();
            f->dealTypeAction(type);
            QCoreApplication::processEvents();
            const QStringList faults = qvtest::textsNotWhole(*f);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        }
        SCOPED_TRACE(testing::Message() << "language " << language << " amendment");
        // The amendment is checked once per language and not per type, because its type is frozen
        // to that of the resting order.
        QVSpChangeOrderWC amend(3);
        amend.setTitleName(QVLocalizedString("改单(期货)"));
        amend.setStockItem(hsiItem());
        amend.changeOrderFillDataToScreen(restingHsiOrder("2"));
        amend.show();
        QCoreApplication::processEvents();
        const QStringList faults = qvtest::textsNotWhole(*amend.changeOrderVC());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
