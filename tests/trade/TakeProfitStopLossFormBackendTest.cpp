// The attached take-profit/stop-loss form: spread triggers shown from the order price, price
// types masking their field, the grey-market switch (dealing status 9), pre-filling a leg that
// carries a price change, pictures in both skins; and against the local back end the validity
// dates of request 10039 and an order whose stop-loss leg the back end keeps, brings to life on
// the fill and fires on a trade below its trigger.
#include "tests/net/HttpTestHelpers.h"
#include "core/common/CommonTools.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeServices.h"
#include "proto/QVAnyPacking.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "tests/trade/AttachedLegsOrder.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/trade/model/LaunchedTradeFixture.h"
#include "tests/support/WidgetProbe.h"
#include "trade/amend/QVDealModifyOrderWC.h"
#include "trade/amend/QVTradeModServices.h"
#include "trade/amend/QVTradeModVC.h"
#include "trade/condorder/QVTakeProfitStopLossVC.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/model/condorder/AttachedLegsSubmission.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TipsWindow.h"
#include "data/security/QVStockModel.h"

#include <QJsonArray>
#include <QLabel>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives the attached-legs form at two depths. The plain tests feed it stocks, quotes, dates and
// answers by hand and read its fields back; the live fixture launches the terminal against a local
// back end and waits for real replies. A hook owns the conversation between ticket and form, while
// menu picks enter through priceSelectItemClick: 0 and 1 are the rise leg's mode and price type, 2
// and 3 the fall leg's, 4 the validity. A bool argument of true names the rise leg. Skin,
// preferences and service callbacks are shared by the whole process, so the values a test replaces
// can outlive it.
QString tq(const char* text)
{
    return QString::fromUtf8(text);
}

// Callers pair data type 10000 with market 0 for the Hong Kong codes, and 20000 or 20003 with
// market 2 for the US ones. The name is a mere dash because no check reads it.
QVStockItem tpslStock(const char* code, const char* dataType, qint64 market)
{
    QVStockItem it = QVStockItem::itemWithCode(tq(code), tq("-"), tq(dataType));
    it.setMarketType(market);
    return it;
}

// QLineEdit::setText() emits no textEdited, so the form's edit handler is called directly after
// it. The handler may rewrite the field, so a check has to read the field again instead of
// assuming the typed text.
void typeInto(QVTakeProfitStopLossVC* f, QLineEdit* e, const char* text)
{
    e->setText(tq(text));
    f->fieldEdited(e, tq(text));
}

} // namespace

TEST(TakeProfitStopLossForm, SpreadsPriceTypesAndPictures)
{
    std::unique_ptr<QVTakeProfitStopLossForm> hook = QVTakeProfitStopLossHook::ticketForm(0);
    // The factory returns the interface, and form() is reached only on the concrete hook. The cast
    // is unchecked, so it relies on ticketForm() building a QVTakeProfitStopLossHook. The test
    // never deletes f.
    auto* f = static_cast<QVTakeProfitStopLossHook*>(hook.get())->form();
    f->resize(250, 260);
    f->setStockItem(tpslStock("00700.HK", "10000", 0));
    // The price of 10 reaches the form through this callback alone: nothing else sets it before
    // the labels below are read as 10.500 and 9.500. It captures the hook by reference, so it must
    // not outlive the hook.
    hook->stopBlock = [&hook] { hook->setCurrentPrice(tq("10")); };
    // True means that neither leg holds anything. Once the legs are filled in the same call
    // returns false, which is also what the live test requires before it sends an order.
    EXPECT_TRUE(hook->judgeScreenDate()) << "a blank form";
    EXPECT_FALSE(f->validityEnabled());
    // Spread legs from an order price of 10.
    f->priceSelectItemClick(0, tq("价差"));
    f->priceSelectItemClick(2, tq("价差"));
    typeInto(f, f->triggerField(true), "0.5");
    typeInto(f, f->triggerField(false), "0.5");
    // Both fields hold the same 0.5 and the leg decides the sign: 10 + 0.5 gives 10.500 for the
    // rise, 10 - 0.5 gives 9.500 for the fall.
    EXPECT_EQ(f->explainLabel(true)->text(), tq("价格:10.500"));
    EXPECT_EQ(f->explainLabel(false)->text(), tq("价格:9.500"));
    EXPECT_TRUE(f->validityEnabled());
    EXPECT_FALSE(hook->judgeScreenDate());
    // The order price moves: the shown triggers follow.
    f->setCurrentPrice(tq("11"));
    EXPECT_EQ(f->explainLabel(true)->text(), tq("价格:11.500"));
    // A minus step below 0 shows 0 and no trigger.
    typeInto(f, f->triggerField(false), "0.02");
    // Three steps down from 0.02 are meant to run into the floor, so the field has to stop at
    // 0.000 instead of turning negative.
    for (int i = 0; i < 3; ++i)
        f->stepClicked(false, false, false);
    EXPECT_EQ(f->triggerField(false)->text(), tq("0.000"));
    // A spread of zero counts as no trigger at all: the label is emptied, although 11 - 0 would
    // give a price.
    EXPECT_TRUE(f->explainLabel(false)->text().isEmpty());
    // Price types: "最新价" empties and masks the price; "指定价" shows an empty field.
    f->show();
    f->priceSelectItemClick(1, tq("指定价"));
    // isVisibleTo(f) tells whether the mask is hidden inside the form itself, whatever covers or
    // hides the window around it.
    EXPECT_FALSE(f->priceMask(true)->isVisibleTo(f));
    typeInto(f, f->priceField(true), "10.6");
    f->priceSelectItemClick(1, tq("最新价"));
    EXPECT_TRUE(f->priceField(true)->text().isEmpty());
    EXPECT_TRUE(f->priceMask(true)->isVisibleTo(f));
    // Going back to the fixed price must not revive 10.6. The text was dropped by the other price
    // type, not just covered by the mask.
    f->priceSelectItemClick(1, tq("指定价"));
    EXPECT_TRUE(f->priceField(true)->isVisibleTo(f));
    EXPECT_TRUE(f->priceField(true)->text().isEmpty());
    // A typed value above 1,000,000 brings the previous text back; an off-tick price is advised.
    typeInto(f, f->priceField(true), "10.6");
    // 10.6 and 10.62 fit a tick of 0.02 and 10.61 does not. The off-tick price is only advised
    // against: it stays in the field and counts as the last accepted text, which is why the next
    // rejected entry falls back to 10.61.
    typeInto(f, f->priceField(true), "10.61");
    EXPECT_TRUE(f->stepTip().contains(tq("最小变动单位"))) << f->stepTip().toStdString();
    // geometry() is relative to the popup's parent, so comparing it with the form's rect() needs
    // the popup to be a direct child of the form.
    EXPECT_TRUE(f->rect().contains(f->stepPopup()->geometry())) << "the whole advice shows inside the form";
    typeInto(f, f->priceField(true), "2000000");
    EXPECT_EQ(f->priceField(true)->text(), tq("10.61"));
    typeInto(f, f->priceField(true), "10.62");
    EXPECT_TRUE(f->stepTip().isEmpty()) << "a price on the tick closes the advice";
    // Validity: the menu of the offered dates; a suffixed item sets the date alone.
    QStringList dates;
    // Gives 2026/12/16 to 2026/12/25. Each date carries the same weekday suffix, which serves here
    // as label text only.
    for (int i = 1; i <= 10; ++i)
        dates << QStringLiteral("2026/12/%1周一").arg(i + 15);
    f->tradeDatesArrived(dates, QList<bool>(10, true));
    // With nothing picked yet the first offered date is taken, shown without its year:
    // 2026/12/16周一 becomes 12/16周一.
    EXPECT_EQ(f->validityTitle(), tq("12/16周一"));
    const QStringList items = f->menuItems(4);
    // Ten dates arrive but the menu has six entries, and the last one is the tenth date, 12/25,
    // not the sixth. The menu is therefore not simply the head of the list.
    ASSERT_EQ(items.size(), 6);
    f->priceSelectItemClick(4, items.last());
    EXPECT_EQ(f->validityTitle(), tq("12/25周一"));
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
        // Lets queued restyling and layout work run before the picture is taken.
        QCoreApplication::processEvents();
        const QImage shot = qvtest::saveShot(*f, QStringLiteral("tpsl_form_%1.png").arg(id));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(f->width() - 3, f->height() - 3),
                                    qv::themeColor(QStringLiteral("kTheme_kmain_bg"))));
        EXPECT_TRUE(f->explainLabel(true)->isVisibleTo(f)) << f->explainLabel(true)->text().toStdString();
        EXPECT_TRUE(qvtest::hasColor(shot, f->explainLabel(true)->geometry(), qv::themeColor(QStringLiteral("kTheme_t_focus")), 60));
    }
    // The skin manager is a shared instance, so the dark skin would otherwise carry over into the
    // tests that follow.
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// Covers two ways in which outside data shapes the form: the grey-market list together with the
// stock, and a stored request that fills both legs.
TEST(TakeProfitStopLossForm, GreyMarketSwitchAndPrefill)
{
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    QVTakeProfitStopLossHook hook(0, nullptr);
    QVTakeProfitStopLossVC* f = hook.form();
    // The entry holds the listed codes, the dealing status and the grey-market right, in that
    // order. It has to be in place before changeStockJudgeGrayAllow() judges the stock against it.
    f->setGreyConfig({{tq("02888")}, 1, true});
    f->setSupportAfBf(true);
    f->setEntrustType(6);
    f->changeStockJudgeGrayAllow(tpslStock("02888", "10000", 0));
    EXPECT_TRUE(f->isGreyMarket());
    EXPECT_TRUE(f->afbfRowShown());
    EXPECT_TRUE(f->afbfAllow());
    EXPECT_TRUE(f->confirmationInputs().supportGrayDeal);
    // Without the white list's grey-market right the confirmation shows no grey-market triggering.
    f->setGreyConfig({{tq("02888")}, 1, false});
    EXPECT_TRUE(f->afbfAllow());
    // Only the right was withdrawn. The switch stays allowed and the confirmation alone changes,
    // without the stock being judged again.
    EXPECT_FALSE(f->confirmationInputs().supportGrayDeal);
    f->setGreyConfig({{tq("02888")}, 1, true});
    // Dealing status 9: not a grey-market security.
    f->setGreyConfig({{tq("02888")}, 9, true});
    // The grey-market state is settled when the stock is judged, so the changed status is followed
    // by a new call. The code is still listed and the right still granted, which leaves status 9
    // as the sole reason for the refusals below.
    f->changeStockJudgeGrayAllow(tpslStock("02888", "10000", 0));
    EXPECT_FALSE(f->isGreyMarket());
    EXPECT_FALSE(f->afbfRowShown());
    EXPECT_FALSE(f->afbfAllow());
    // Pre-filling: a rise leg with a price change shows "价差", the change and its trigger.
    StockCondProfitLossOrderSetRequest m;
    m.set_securitycode("00700.HK");
    m.set_entrusttype("2");
    m.set_cond1type("1");
    // The trigger travels next to its price change. No order price is set in this test, so the
    // 320.000 shown later can only come from this value and not from adding 20 to a price.
    m.set_cond1value("320.000");
    m.set_cond1pricechange("20");
    m.set_condprice1type(1);
    m.set_cond1price("321");
    m.set_cond2type("2");
    m.set_cond2value("280");
    m.set_condprice2type(4);
    m.set_endtime("2026-12-18");
    hook.setFillDataModel(m);
    EXPECT_EQ(f->modeTitle(true), tq("价差"));
    EXPECT_EQ(f->triggerField(true)->text(), tq("20"));
    EXPECT_EQ(f->explainLabel(true)->text(), tq("价格:320.000"));
    EXPECT_EQ(f->priceField(true)->text(), tq("321"));
    // The second leg carries no price change, so it opens in plain price mode with its trigger of
    // 280 in the field.
    EXPECT_EQ(f->modeTitle(false), tq("价格"));
    EXPECT_EQ(f->triggerField(false)->text(), tq("280"));
    EXPECT_EQ(f->priceTypeTitle(false), tq("卖一价"));
    // The message holds only 2026-12-18; the form works out the weekday itself and swaps the
    // dashes for its own date style.
    EXPECT_EQ(f->validityTitle(), tq("12/18周五"));
    // Pre-filled price types read in the secondary colour until the user picks one.
    auto textColour = [](QPushButton* b) {
        // The pattern needs a brace right after QPushButton, so rules for states such as hover are
        // passed over, and [^}]* keeps the match within one block. Without a match the colour is
        // invalid and equals neither theme colour, so the comparison fails visibly.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("QPushButton\\{[^}]*color:(#[0-9a-fA-F]+);")).match(b->styleSheet());
        return m.hasMatch() ? QColor(m.captured(1)) : QColor();
    };
    const QColor secondary = qv::themeColor(QStringLiteral("kTheme_t_secondary"));
    const QColor main = qv::themeColor(QStringLiteral("kTheme_t_main"));
    EXPECT_EQ(textColour(f->priceTypeButton(true)), secondary);
    EXPECT_EQ(textColour(f->priceTypeButton(false)), secondary);
    f->priceSelectItemClick(3, tq("买一价"));
    EXPECT_EQ(textColour(f->priceTypeButton(false)), main);
    // The pick belongs to the fall leg, so the rise leg's button keeps its pre-filled look.
    EXPECT_EQ(textColour(f->priceTypeButton(true)), secondary);
    // The dates arriving later keep the pre-filled validity.
    f->tradeDatesArrived({tq("2026/12/16周三")}, {true});
    // The only date offered is 12/16, yet 12/18 remains: a pre-filled validity does not have to be
    // in the arriving list.
    EXPECT_EQ(f->validityTitle(), tq("12/18周五"));
}

// Hands the form its inputs directly, without a back end: the pre/post-market answer, a quote read
// first for a stock and then for an option, focus events, and the service callbacks that catch its
// alerts.
TEST(TakeProfitStopLossForm, NoticeTipQuoteTicksAndThePrePostAnswer)
{
    QVTakeProfitStopLossHook hook(2, nullptr);
    QVTakeProfitStopLossVC* f = hook.form();
    f->resize(250, 280);
    // The notice's tip is as high as its four lines need: none is cut off.
    const QString tips = f->tipsButton()->text();
    EXPECT_EQ(tips.count(u'\n'), 3);
    const QSizeF tipSize = f->tipsButton()->tipViewSize();
    EXPECT_EQ(tipSize.width(), 230);
    EXPECT_GE(tipSize.height(), TipsWindow::getHeightLineWithString(tips, 230, TipsWindow::tipFont(), true));
    // A height of 1e6 leaves the text unbounded, so the measure is its natural height wrapped at
    // 230. The width has to equal the tip's own, since it decides where the lines break.
    EXPECT_GE(tipSize.height(),
              CommonTools::getSizeWithStringSizeFontLineSpacing(tips, QSizeF(230, 1e6), 11, 1).height() + 5);

    // The pre/post-market answer decides the switch row of a US stock.
    const QVStockItem apple = tpslStock("AAPL", "20000", 2);
    f->setStockItem(apple);
    f->setSupportAfBf(true);
    f->changeStockJudgeGrayAllow(apple);
    EXPECT_TRUE(f->afbfRowShown());
    // Plays the server's reply by hand. A refusal overrides the support set a few lines earlier,
    // and a later approval brings the row back, so the latest answer decides.
    f->checkBeforeAndAfterSupportCallBack(false);
    EXPECT_FALSE(f->supportAfBf());
    EXPECT_FALSE(f->afbfRowShown()) << "a security without pre/post trading offers no switch";
    f->checkBeforeAndAfterSupportCallBack(true);
    EXPECT_TRUE(f->afbfRowShown());

    // The hand-over's quote gives the tick table, the tick ladder and the lot.
    QVStockModel quote;
    quote.setValueForKey(tq("05"), QStringLiteral("spreadCode"));
    quote.setValueForKey(tq("0.01_3_0.05"), QStringLiteral("tickSize"));
    quote.setValueForKey(tq("100"), QStringLiteral("lotSize"));
    f->takeQuote(quote);
    EXPECT_EQ(f->spreadCode(), tq("05"));
    EXPECT_EQ(f->tickSize(), tq("0.01_3_0.05"));
    // For a stock the lot of 100 becomes the quantity step, and there is no contract size.
    EXPECT_EQ(f->tempStep(), 100);
    EXPECT_EQ(f->contractValue(), 0);
    EXPECT_EQ(f->confirmationInputs().lotSize, 100u);

    // An option's fixed price is checked against its ladder, also when its field gains focus.
    QVStockItem option = tpslStock("AAPL270115C185000", "20003", 2);
    option.setStockType(800); // a US option
    f->setStockItem(option);
    f->takeQuote(quote);
    // The same quote is read differently for an option: the quantity moves by single contracts,
    // and the 100 becomes the contract's size, not the step.
    EXPECT_EQ(f->tempStep(), 1);
    EXPECT_EQ(f->contractValue(), 100);
    EXPECT_EQ(f->confirmationInputs().lotSize, 100u) << "the confirmation counts an option's amount in contracts";
    f->show();
    f->priceSelectItemClick(1, tq("指定价"));
    // On the ladder 0.01_3_0.05 a price above 3 moves by 0.05, so 3.02 is off the step and 3.05 is
    // on it.
    typeInto(f, f->priceField(true), "3.02");
    EXPECT_TRUE(f->stepTip().contains(tq("该合约最小变动单位是0.05"))) << f->stepTip().toStdString();
    typeInto(f, f->priceField(true), "3.05");
    EXPECT_TRUE(f->stepTip().isEmpty());
    // Set without calling the edit handler, so 3.07 stays unchecked until the focus event below.
    f->priceField(true)->setText(tq("3.07"));
    QFocusEvent focusIn(QEvent::FocusIn);
    // Sent straight to the field because real focus depends on the window being active.
    // sendEvent() returns after the handling, so the advice can be read at once.
    QCoreApplication::sendEvent(f->priceField(true), &focusIn);
    EXPECT_TRUE(f->stepTip().contains(tq("0.05"))) << "starting to edit checks the price";
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(f->priceField(true), &focusOut);
    EXPECT_TRUE(f->stepTip().isEmpty()) << "leaving the field closes the advice";

    // The form's information alert: "提示", the answer icon and one "确认".
    QStringList shown, plainTips;
    auto& trade = qv::TradeServices::current();
    // The replacements below capture local lists by reference, so the saved callbacks must be back
    // before this test returns. Only EXPECT checks stand in between, and those do not leave the
    // function early.
    const auto savedPop = trade.waringPopWcWithTit;
    const auto savedTip = trade.alertTipMessage;
    trade.waringPopWcWithTit = [&shown](const QString& title, const QString& info, const QString& headline,
                                        const QString& icon, const QStringList& buttons) {
        // Records the headline before the info, unlike the parameter order; the expected text
        // below is joined the same way. The returned 1000 stands for the first button.
        shown << QStringList{title, headline, info, icon, buttons.join(u'/')}.join(u'|');
        return 1000;
    };
    trade.alertTipMessage = [&plainTips](const QString& m) { plainTips << m; };
    f->setStockItem(QVStockItem::itemWithCode(tq("AAPL"), tq("-"), QString())); // no quote can be asked
    StockEntrustRequest order;
    order.set_entrustprice("190");
    order.set_entrustamount("1");
    order.set_entrustbs("1");
    // Handing over the order starts the submission, which stops at the missing quote and must
    // raise exactly one titled alert and no plain tip.
    hook.setEntrustModel(order);
    const QString expected = QStringList{tq("提示"), tq("提示"), AttachedLegsSubmission::quoteMissingMessage(), tq("QVTrade_answer"),
                                         tq("确认")}
                                 .join(u'|');
    EXPECT_EQ(shown, QStringList{expected});
    EXPECT_TRUE(plainTips.isEmpty());
    trade.waringPopWcWithTit = savedPop;
    trade.alertTipMessage = savedTip;
}

namespace {

// Brings up a running, unlocked terminal at a fixed market time for each test, and holds the
// helpers that both the order flow and its polling need.
class TakeProfitStopLossLive : public qvtest::LaunchedTradeFixture {
protected:
    void SetUp() override
    {
        qvtest::LaunchedTradeFixture::SetUp();
        // A fatal failure in the base set-up returns only from that function, so without this
        // check the terminal would be launched on a broken fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pinMarketClock(tq("2026-12-16T10:00:00+08:00")));
        launchTerminal();
        // Answers each prompt with the first button, so no dialog waits for a user. The amendment
        // test puts its own answer in place of this one.
        qv::TradeServices::current().waringPopWcWithTit = [](const QString&, const QString&, const QString&,
                                                             const QString&, const QStringList&) { return 1000; };
        // Without the confirmation window an order goes out directly; the amendment test turns it
        // on again for its own check.
        QVPreferenceManager::setPreferenceValue(false, QStringLiteral("OrderConfirmation"));
        unlock();
    }

    void TearDown() override
    {
        // Runs while the fixture is still up, before the base class takes it down.
        expectEveryRequestHandled();
        qvtest::LaunchedTradeFixture::TearDown();
    }

    // Rounds to the nearest multiple of 0.2, the tick for prices from 200 to 500: 387.69 * 5 =
    // 1938.45, rounded to 1938, gives 387.6.
    static QString tick(double price) { return QString::number(std::round(price * 5) / 5, 'f', 1); }

    // Called again inside waitFor() conditions, so it builds its request afresh and keeps no state
    // between calls.
    QList<CondOrder> conditionOrders()
    {
        StockCondOrderGetRequest get;
        get.set_exchangetype("K");
        get.set_pagesize("200");
        return condOrdersFor(get);
    }
};

} // namespace

// Follows one stop-loss leg through its whole life: typed on the ticket, sent with the order, live
// after the fill, then fired by a trade.
TEST_F(TakeProfitStopLossLive, TheTicketsLegsAreKeptAndFire)
{
    std::unique_ptr<QVTakeProfitStopLossForm> hook = QVTakeProfitStopLossHook::ticketForm(0);
    QVTakeProfitStopLossVC* f = static_cast<QVTakeProfitStopLossHook*>(hook.get())->form();
    const QVStockItem tencent = tpslStock("00700.HK", "10000", 0);
    hook->setStockItem(tencent);
    hook->setEntrustType(2);
    hook->changeStockJudgeGrayAllow(tencent);
    // The validity dates of the market (10039).
    ASSERT_TRUE(waitFor([&] { return !f->dateArray().isEmpty(); })) << "the trading dates";
    EXPECT_EQ(f->validityTitle(), f->dateArray().first().mid(5));
    // Setting the stock, the order type and the grey-market state one after another must lead to
    // one date request, not three.
    EXPECT_EQ(f->dateRequests(), 1);

    const double last = backend.controlGet(QStringLiteral("/market/quote?code=00700.HK")).value(u"last").toDouble();
    // Keeps the quote in the band where tick() yields valid prices.
    ASSERT_GT(last, 200);
    ASSERT_LT(last, 500);
    backend.control(QStringLiteral("/trade/price"), {{QStringLiteral("code"), QStringLiteral("00700.HK")},
                                                     {QStringLiteral("price"), QString::number(last)}});
    const QString orderPrice = tick(last * 1.02); // above the market: it fills at once
    // The order price is copied into the callback and also goes into the order below. Both have to
    // agree, because the leg's trigger is counted from it.
    hook->stopBlock = [&hook, orderPrice] { hook->setCurrentPrice(orderPrice); };
    // A stop-loss leg 10 below the order price, at the bid.
    f->priceSelectItemClick(2, tq("价差"));
    f->triggerField(false)->setText(tq("10"));
    f->fieldEdited(f->triggerField(false), tq("10"));
    f->priceSelectItemClick(3, tq("买一价"));
    ASSERT_FALSE(hook->judgeScreenDate());
    QList<bool> finished;
    // Connected before the order is handed over, so that the result cannot be missed.
    QObject::connect(f->submission(), &AttachedLegsSubmission::finished, &observer, [&finished](bool ok) { finished << ok; });
    StockEntrustRequest order;
    order.set_stockcode("00700.HK");
    order.set_exchangetype("K");
    order.set_entrustprice(orderPrice.toStdString());
    order.set_entrustamount("100");
    order.set_entrustbs("1");
    order.set_entrusttype("2");
    hook->setEntrustModel(order);
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }, 15000));
    ASSERT_EQ(finished, QList<bool>{true});
    const StockCondProfitLossOrderSetRequest sent = *f->submission()->lastSent();
    EXPECT_EQ(sent.cond1type(), "2") << "a fall leg alone travels as leg 1";
    EXPECT_EQ(QString::fromStdString(sent.cond1pricechange()), tq("10"));
    // The spread is turned into an absolute trigger before sending: an order price of 306.0 gives
    // 296.0.
    EXPECT_DOUBLE_EQ(QString::fromStdString(sent.cond1value()).toDouble(), orderPrice.toDouble() - 10);
    // The first ten characters are the date; the weekday shown in the menu is not sent.
    EXPECT_EQ(QString::fromStdString(sent.endtime()), f->dateArray().first().left(10));
    // The order fills: its leg is watched, and fires on a trade below its trigger.
    ASSERT_TRUE(waitFor([&] { return !conditionOrders().isEmpty(); }, 20000)) << "the leg goes live on the fill";
    const CondOrder live = conditionOrders().first();
    EXPECT_EQ(live.condtype(), "3");
    // 11 below the order price is 1 below the trigger, so the trade passes the trigger clearly
    // instead of just touching it.
    backend.control(QStringLiteral("/trade/price"), {{QStringLiteral("code"), QStringLiteral("00700.HK")},
                                                     {QStringLiteral("price"), tick(orderPrice.toDouble() - 11)}});
    ASSERT_TRUE(backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("00700.HK")},
                                                                   {QStringLiteral("price"), tick(orderPrice.toDouble() - 11)}})
                    .value(u"ok")
                    .toBool());
    ASSERT_TRUE(waitFor([&] {
        const QList<CondOrder> now = conditionOrders();
        // The condition order counts as fired once it lists the number of the one order it placed.
        return !now.isEmpty() && now.first().entrustno_size() == 1;
    }, 15000)) << "the stop-loss fired: " << conditionOrders().value(0).ShortDebugString();
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

// Places a buy with both legs, opens it in the amendment window, changes one trigger and the
// price, confirms, and then checks both the request sent and the order the back end holds.
TEST_F(TakeProfitStopLossLive, TheAmendmentShowsTheLegsAndSendsThemWithTheOrder)
{
    // 260 lies between the triggers, 300 above and 200 (later 210) below, and above the new price
    // of 255, so the amended buy still rests under the market.
    backend.control(QStringLiteral("/trade/price"), {{QStringLiteral("code"), QStringLiteral("00700.HK")},
                                                     {QStringLiteral("price"), QStringLiteral("260")}});
    qint64 clockMs = 100000;
    QStringList alerts;
    // Starts from fresh services before the callbacks are replaced. The same call at the end drops
    // lambdas that refer to this test's local variables.
    QVTradeModServices::resetForTesting();
    auto& ms = QVTradeModServices::current();
    ms.clockMs = [&clockMs] { return clockMs; };
    ms.errorAlert = [&alerts](const QString& h, const QString& t) { alerts << h + u'|' + t; };
    ms.tipAlert = [&alerts](const QString& m) { alerts << m; };
    ms.ipoPlaceOrderTip = [](const QString&, const QString&, int) { return false; };
    ms.orderConfirmation = [] { return false; };
    // Has to be set before the window is created, as this is how the amendment form gets its
    // panel.
    QVTradeModVC::setTakeProfitStopLossFactory(&QVTakeProfitStopLossHook::amendmentPanel);
    qv::TradeServices::current().alertTipMessage = [&alerts](const QString& m) { alerts << m; };
    // The would-fire-at-once questions are answered "继续" (the second button).
    QStringList questions;
    qv::TradeServices::current().waringPopWcWithTit = [&questions](const QString&, const QString& i, const QString&,
                                                                  const QString&, const QStringList&) {
        questions << i;
        return 1001;
    };
    qv::TradeServices::current().warningWin = [&alerts](const QString& m, const QString& i) { alerts << m + u'|' + i; };
    QVTradeDataRequest facade;
    // Counting first makes the wait independent of orders already there; newestOrder() is read
    // only after the count has grown by one.
    const int before = int(backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size());
    facade.reqStopProfitLossOrderEntrustInfo(qvtest::attachedLegsBuy());
    ASSERT_TRUE(waitFor([&] {
        return backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size() == before + 1;
    }));
    const QJsonObject o = newestOrder();
    const UserTradeModel row = qvtest::attachedLegsRow(o);
    // The test owns the window, so its visibility can still be asked after it has closed.
    std::unique_ptr<QVDealModifyOrderWC> w(QVDealModifyOrderWC::createModifyOrderWc(true));
    w->setTradeType(0);
    w->setStockItem(QVStockItem(QStringLiteral("00700.HK"), tq("N"), QStringLiteral("10000")));
    w->setModifyOrderModel(row);
    w->show();
    QVTradeModVC* f = w->tradeModVC();
    ASSERT_TRUE(waitFor([&] { return f->todayOrderAddInfo().has_value(); })) << "the legs of request 174";
    // Looked up only after the stored legs have arrived, and checked for null before its fields
    // are read.
    auto* panel = f->findChild<QVTakeProfitStopLossVC*>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->triggerField(true)->text(), tq("300"));
    EXPECT_EQ(panel->priceTypeTitle(true), tq("指定价"));
    EXPECT_EQ(panel->priceField(true)->text(), tq("299.8"));
    EXPECT_EQ(panel->triggerField(false)->text(), tq("200"));
    EXPECT_EQ(panel->priceTypeTitle(false), tq("买一价"));
    EXPECT_EQ(panel->validityTitle(), tq("12/30周三"));
    ASSERT_TRUE(waitFor([&] {
        return backend.control(QStringLiteral("/https/count"),
                               {{QStringLiteral("path"), QStringLiteral("/qvst-stock/checkBeforeAndAfterSupport")}})
                   .value(u"count")
                   .toInt()
               >= 1;
    })) << "the pre-fill asks whether the security trades before and after the session";
    ASSERT_TRUE(waitFor([&] { return !panel->dateArray().isEmpty(); })) << "the trading dates";
    EXPECT_EQ(panel->validityTitle(), tq("12/30周三")) << "the stored validity stays";
    ASSERT_TRUE(waitFor([&] { return f->tempStep() == 100; }));
    // A new stop-loss trigger goes with the new price.
    panel->triggerField(false)->setText(tq("210"));
    panel->fieldEdited(panel->triggerField(false), tq("210"));
    f->priceTxt()->setText(QStringLiteral("255"));
    // setText() on its own would not announce the new price as a user's edit, so the signal is
    // emitted by hand.
    emit f->priceTxt()->textEdited(QStringLiteral("255"));
    // Moves the injected clock on by one second, so the amendment is pressed later than the edits
    // by the form's own time.
    clockMs += 1000;
    EXPECT_FALSE(panel->isHidden()) << "the panel is shown";
    // Confirmed as an amendment: 改单确认 over 确认改单 and 取消, not as a new buy.
    QVPreferenceManager::setPreferenceValue(true, QStringLiteral("OrderConfirmation"));
    // With the confirmation switched on just above, this opens the sheet instead of sending the
    // amendment at once.
    f->modBtnAction();
    ASSERT_TRUE(waitFor([&] { return panel->confirmationWindow() && panel->confirmationWindow()->isVisible(); }, 15000))
        << "no confirmation " << alerts.join(u';').toStdString();
    QVDealDeteWindow* sheet = panel->confirmationWindow();
    QStringList labels, buttons;
    for (const QLabel* l : sheet->findChildren<QLabel*>())
        if (l->isVisibleTo(sheet))
            labels << l->text();
    QPushButton* amend = nullptr;
    for (QPushButton* b : sheet->findChildren<QPushButton*>())
        if (b->isVisibleTo(sheet)) {
            buttons << b->text();
            if (b->text() == tq("确认改单"))
                amend = b;
        }
    EXPECT_TRUE(labels.contains(tq("改单确认"))) << labels.join(u'|').toStdString();
    EXPECT_FALSE(buttons.contains(tq("买入")) || buttons.contains(tq("卖出"))) << buttons.join(u'|').toStdString();
    EXPECT_TRUE(buttons.contains(tq("取消"))) << buttons.join(u'|').toStdString();
    ASSERT_TRUE(amend) << buttons.join(u'|').toStdString();
    amend->click();
    ASSERT_TRUE(waitFor([&] { return !w->isVisible(); }, 15000))
        << "closed once 175 was accepted " << alerts.join(u';').toStdString() << " sent "
        << panel->submission()->lastAmendment().has_value() << " in flight " << panel->submission()->inFlight();
    ASSERT_TRUE(panel->submission()->lastAmendment().has_value());
    // With both legs present the fall leg travels as leg 2, unlike the lone stop-loss in the
    // ticket test, which moves up to leg 1.
    EXPECT_EQ(panel->submission()->lastAmendment()->cond2value(), "210");
    EXPECT_EQ(panel->submission()->lastAmendment()->endtime(), "2026/12/30");
    for (const auto& v : backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray())
        if (v.toObject().value(u"orderId").toString() == row.entrustId())
            EXPECT_EQ(v.toObject().value(u"price").toString(), QStringLiteral("255"));
    // The factory is static, so it is cleared to keep later amendment windows from getting this
    // panel.
    QVTradeModVC::setTakeProfitStopLossFactory({});
    QVTradeModServices::resetForTesting();
}
