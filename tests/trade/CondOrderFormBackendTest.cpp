// The condition-order window against the local back end: a price condition entered in the form,
// confirmed and kept by the back end, then modified from its stored record; the holding's cost
// price of a take-profit/stop-loss; the US extended-hours check, which counts a security as
// supporting the sessions only on a successful answer.
#include "core/base/QVNotificationCenter.h"
#include "tests/net/HttpTestHelpers.h"
#include "core/common/CommonTools.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "core/config/QVClientConfig.h"
#include "proto/push.pb.h"
#include "proto/QVAnyPacking.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/trade/CondFormBackendFixture.h"
#include "trade/condorder/QVStockCondOrderVC.h"
#include "trade/condorder/QVStockCondOrderWC.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/quantity/QVDealNumLockPopVC.h"
#include "trade/model/condorder/CondOrderSubmission.h"
#include "models/trade/facade/QVTradeDataRequest.h"

#include <QJsonArray>
#include <QPushButton>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

QString cfs(const char* text)
{
    return QString::fromUtf8(text);
}

// Prices are compared as numbers, so "290" equals "290.000". Text that is not a number, an empty
// field included, gives 0.
double condNum(const QString& text)
{
    return text.toDouble();
}

// The name is a placeholder; code, data type and market are what the form goes by in these tests.
QVStockItem condFormStock(const char* code, const char* dataType, qint64 market)
{
    QVStockItem it = QVStockItem::itemWithCode(cfs(code), cfs("-"), cfs(dataType));
    it.setMarketType(market);
    return it;
}

// Runs the whole path from typed fields to stored orders: the form is filled, its confirmation
// answered, and the result read back from the back end.
class CondOrderFormLive : public qvtest::CondFormBackendFixture {
protected:
    void SetUp() override
    {
        qvtest::CondFormBackendFixture::SetUp();
        // An ASSERT in the base SetUp ends that function but not this one, so a failed start is
        // caught here before the terminal is launched.
        if (HasFatalFailure())
            return;
        // Set before the launch, so the first quote is already near 300 and the 290 used as a
        // falling trigger has not been reached.
        setPrice("00700.HK", "300");
        openWindow();
    }

    // The tests take the returned form again after each call and do not go on with the earlier
    // pointer, because the window is shown anew for every record.
    QVStockCondOrderVC* open(const std::optional<QVStockItem>& stock, const QVariantMap& base)
    {
        return openForm(stock, base, 0);
    }

    // Presses the place button and confirms in the confirmation window; true once accepted.
    // confirmed: the confirmation window's title and its confirm button's text, when one showed.
    bool pressAndConfirm(QVStockCondOrderVC* form, QStringList* confirmed = nullptr)
    {
        // Collects the results of the submission; an empty list means that no answer has come yet,
        // which a plain bool could not tell from a refusal.
        QList<bool> finished;
        // The guard is given the test's clock, and each press comes 1000 ms after the last one by
        // that clock. Two orders placed in quick succession are therefore spaced the same on any
        // machine.
        form->submission()->guard.setClock([this] { return clickMs; });
        clickMs += 1000;
        // Connected before the press, so a submission that finishes during the press itself is not
        // missed.
        QObject::connect(form->submission(), &CondOrderSubmission::finished, &observer,
                         [&finished](bool ok) { finished << ok; });
        form->placeAnOrderAction();
        // Either outcome ends the wait: the confirmation window, or a submission that finished
        // without showing one.
        if (!waitFor([&] { return form->confirmationWindow() != nullptr || !finished.isEmpty(); }))
            return false;
        if (QVDealDeteWindow* w = form->confirmationWindow()) {
            // Read before confirming, while the window is still there to be asked.
            if (confirmed)
                *confirmed = {w->windowTitle(), w->confirmButton()->text()};
            w->confirm();
        }
        // Given a longer limit of its own, as the order now travels to the back end and back.
        const bool done = waitFor([&] { return !finished.isEmpty(); }, 15000);
        QObject::disconnect(form->submission(), nullptr, &observer, nullptr);
        // Needs both an answer and a positive one; without the first test, last() would be called
        // on an empty list.
        return done && finished.last();
    }
};

} // namespace

TEST_F(CondOrderFormLive, APriceConditionEnteredInTheFormIsKeptAndModified)
{
    // The trade screens switch their order tab on the placing notice: its object is the market.
    QList<QVariantMap> placed;
    QObject listener;
    // The user info is copied out of each notice, so the list can be checked after the notices
    // themselves are gone.
    QVNotificationCenter::defaultCenter().addObserver(&listener, cfs("QVCondOrderPlaceOrderSucessKey"),
                                                      [&placed](const QVNotification& n) { placed << n.userInfo; });
    QVStockCondOrderVC* form = open(condFormStock("00700.HK", "10000", 0),
                                    {{cfs("tradeType"), 0}, {cfs("palceOrderType"), 0}, {cfs("orderType"), 0}});
    ASSERT_TRUE(waitFor([&] { return !form->form().lastPrice.isEmpty(); })) << "the quote";
    // Compared by value, since the field and the quote may write the same price with a different
    // number of decimals.
    EXPECT_EQ(condNum(form->entrPri1Field()->stringValue()), condNum(form->form().lastPrice))
        << "the typed price starts at the last price";
    EXPECT_EQ(form->form().lotSize, 100);
    // The maximum panel under the quantity takes the buying power of the unlocked account.
    ASSERT_TRUE(waitFor([&] { return !form->form().buyNum.isEmpty() || !form->form().maxBuyNum.isEmpty(); }))
        << "the maximum quantity answer";
    // The counter shows that the form asked for the maxima by itself; the test has not pressed or
    // typed anything yet.
    EXPECT_GE(form->maxRequests(), 1);
    EXPECT_TRUE(form->maxCanBuySellView()->isVisible());
    form->chooseTrigger(CondOrderLayout::Menu::PriCond, 1); // falls to
    form->proPriField()->setStringValue(cfs("290"));
    // Two lots of 100, and different from the one lot the form fills in by itself, so the stored
    // 200 must come from this line.
    form->entrNumField()->setStringValue(cfs("200"));
    ASSERT_TRUE(pressAndConfirm(form)) << alerts.join(u'\n').toStdString() << windows.join(u'\n').toStdString();
    EXPECT_FALSE(window->isVisible()) << "an accepted order closes the window";
    // The notices can arrive after the order is accepted, so the test waits for both before
    // looking at their content.
    ASSERT_TRUE(waitFor([&] { return placed.size() >= 2; })) << "the submission's notice and the closed confirmation's";
    for (const QVariantMap& info : placed) {
        // Checked apart from the value, because an absent object would also convert to 0, the very
        // market expected on the next line.
        EXPECT_TRUE(info.value(cfs("object")).isValid()) << "every notice carries the market as its object";
        EXPECT_EQ(info.value(cfs("object")).toLongLong(), 0);
    }
    // Taken off before the next orders, so that their notices do not reach the list, and before
    // the local listener goes away.
    QVNotificationCenter::defaultCenter().removeObserver(&listener, cfs("QVCondOrderPlaceOrderSucessKey"));

    QList<CondOrder> orders = listed();
    ASSERT_EQ(orders.size(), 1);
    // A copy, because the list is read again further down while the first record is still needed
    // for comparison.
    const CondOrder stored = orders.first();
    EXPECT_EQ(stored.condtype(), "1");
    EXPECT_EQ(condNum(QString::fromStdString(stored.cond1value())), 290);
    EXPECT_EQ(stored.volume(), 200);

    // Modify it from its record: the form shows the stored values and sends the id back.
    form = open(condFormStock("00700.HK", "10000", 0), {{cfs("tradeType"), 0},
                                                         {cfs("palceOrderType"), 1},
                                                         {cfs("orderType"), 0},
                                                         {cfs("CondOrder"), QVariant::fromValue(stored)}});
    // The opening mode decides the title: 0 enters a new order, 1 modifies the record passed
    // along, 2 copies it.
    EXPECT_EQ(window->titleText(), cfs("修改价格条件"));
    // A modification keeps the security and the kind of condition, so both fields are closed and
    // the quantity stays open.
    EXPECT_FALSE(form->codeField()->isEnabledField());
    EXPECT_FALSE(form->typeField()->isEnabledField());
    EXPECT_EQ(condNum(form->proPriField()->stringValue()), 290);
    EXPECT_EQ(condNum(form->entrNumField()->stringValue()), 200);
    EXPECT_TRUE(form->entrNumField()->isEnabledField()) << "the stored quantity can be changed";
    // The answer about the maxima is waited for before the quantity is read again, since that
    // answer is what could put a preset in place of the stored 200.
    ASSERT_TRUE(waitFor([&] { return !form->form().buyNum.isEmpty() || !form->form().maxBuyNum.isEmpty(); }))
        << "the buying power behind the warnings";
    EXPECT_EQ(condNum(form->entrNumField()->stringValue()), 200) << "the stored quantity stays";
    ASSERT_TRUE(waitFor([&] { return !form->form().lastPrice.isEmpty(); }));
    // Lowered from 290, still below the last price, so the changed condition is not met either.
    form->proPriField()->setStringValue(cfs("285"));
    QStringList confirmed;
    ASSERT_TRUE(pressAndConfirm(form, &confirmed)) << alerts.join(u'\n').toStdString() << windows.join(u'\n').toStdString();
    // A modification is confirmed as one, not with the other side's button (a buy read "卖出").
    EXPECT_EQ(confirmed, QStringList({cfs("改单确认"), cfs("确认改单")}));
    orders = listed();
    ASSERT_EQ(orders.size(), 1) << "modified, not added";
    // The same id with the new trigger shows that the stored record itself was changed.
    EXPECT_EQ(orders.first().id(), stored.id());
    EXPECT_EQ(condNum(QString::fromStdString(orders.first().cond1value())), 285);

    // Copy: a new order from the record.
    form = open(condFormStock("00700.HK", "10000", 0), {{cfs("tradeType"), 0},
                                                         {cfs("palceOrderType"), 2},
                                                         {cfs("orderType"), 0},
                                                         {cfs("CondOrder"), QVariant::fromValue(orders.first())}});
    EXPECT_EQ(window->titleText(), cfs("条件单"));
    EXPECT_TRUE(form->entrNumField()->isEnabledField());
    ASSERT_TRUE(waitFor([&] { return !form->form().buyNum.isEmpty() || !form->form().maxBuyNum.isEmpty(); }))
        << "the buying power behind the warnings";
    ASSERT_TRUE(waitFor([&] { return !form->form().lastPrice.isEmpty(); }));
    EXPECT_EQ(condNum(form->entrNumField()->stringValue()), 200) << "the copied quantity stays";
    // Confirmed with nothing edited, so the new order rests entirely on what was copied from the
    // record.
    ASSERT_TRUE(pressAndConfirm(form, &confirmed)) << alerts.join(u'\n').toStdString() << windows.join(u'\n').toStdString();
    EXPECT_EQ(confirmed, QStringList({cfs("委托买入确认"), cfs("买入")})) << "a copy is a new buy";
    // The modified order and its copy.
    EXPECT_EQ(listed().size(), 2);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

// Covers who may write the quantity: the form's preset at the start, the pop-up's rows when one is
// chosen, and the member's typing, which later answers must leave alone.
TEST_F(CondOrderFormLive, TheQuantityStartsAtTheLockedPresetAndFollowsAChosenOne)
{
    QVStockCondOrderVC* form = open(condFormStock("00700.HK", "10000", 0),
                                    {{cfs("tradeType"), 0}, {cfs("palceOrderType"), 0}, {cfs("orderType"), 0}});
    ASSERT_TRUE(waitFor([&] { return !form->form().buyNum.isEmpty(); })) << "the maximum quantity answer";
    // The built-in preset list locks row 0: one lot.
    ASSERT_TRUE(waitFor([&] { return condNum(form->entrNumField()->stringValue()) == 100; }))
        << form->entrNumField()->stringValue().toStdString();
    // Equal texts would mean that the amount line still shows its bare title, as it does with no
    // quantity.
    EXPECT_NE(form->orderAmountText(), CondOrderLayout::amountTitle(0)) << "the amount follows the filled quantity";

    // Held as a whole number, so the divisions below round down the way lots do.
    const qint64 cash = condNum(form->form().buyNum);
    // With at least 400, half is 200 or more and cannot be mistaken for the one lot filled in at
    // the start.
    ASSERT_GE(cash, 400) << "the member's buying power covers a few lots";
    form->lockClickActionCallBack(form->entrNumField(), QVOrderTextFiledVC::kQuantity);
    QVPopWindow* pop = form->dealNumPopWindow();
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->isVisible());
    EXPECT_EQ(pop->width(), 260);
    // A margin account gets a taller pop-up, 202 against 175; which one applies depends on the
    // member the back end signs in.
    EXPECT_EQ(pop->height(), form->form().isMargin ? 202 : 175);
    // Row 0 is all of the cash quantity, row 1 half of it, each in whole lots.
    form->dealNumLockVC()->clickItem(1);
    // Halved first, then cut to whole lots by integer division. With 1250 in cash quantity: 625,
    // then 6 lots, so 600.
    EXPECT_EQ(condNum(form->entrNumField()->stringValue()), cash / 2 / 100 * 100);
    EXPECT_FALSE(pop->isVisible()) << "a chosen row closes the pop-up";
    EXPECT_FALSE(form->form().hasEditNumTxt) << "a preset is not the user's own quantity";
    form->lockClickActionCallBack(form->entrNumField(), QVOrderTextFiledVC::kQuantity);
    // Compared as pointers: opening the pop-up again must reuse the first one, not make another.
    EXPECT_EQ(form->dealNumPopWindow(), pop) << "one pop-up for the form's life";
    form->dealNumLockVC()->clickItem(0);
    // The same rounding without the halving: 1250 gives 12 lots, so 1200.
    EXPECT_EQ(condNum(form->entrNumField()->stringValue()), cash / 100 * 100);

    // A typed quantity stays when the maxima are asked again.
    form->entrNumField()->setStringValue(cfs("300"));
    // Called by hand to play the part of typing, which is what marks the quantity as the member's
    // own.
    form->controlTextFiledDidChange(form->entrNumField());
    const int asked = form->maxRequests();
    form->reqBiggestSellOrBuy();
    // The request must really have gone out again; otherwise an unchanged 300 would prove nothing.
    ASSERT_GT(form->maxRequests(), asked);
    ASSERT_TRUE(waitFor([&] { return !form->form().buyNum.isEmpty(); }));
    EXPECT_EQ(condNum(form->entrNumField()->stringValue()), 300);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

// Checks that this kind of order is opened to close a holding: cost and size come from the
// holdings answer, and the side is a sale although the form was opened with the same trade type as
// the buys above.
TEST_F(CondOrderFormLive, TakeProfitStopLossShowsTheHoldingsCostAndSellsIt)
{
    QVStockCondOrderVC* form = open(condFormStock("00700.HK", "10000", 0),
                                    {{cfs("tradeType"), 0}, {cfs("palceOrderType"), 0}, {cfs("orderType"), 2}});
    ASSERT_TRUE(waitFor([&] { return !form->costPrice().isEmpty(); })) << "the holdings answer";
    // Cost 320 and 1000 shares are the member's holding on the back end, so neither number is
    // typed in the test.
    EXPECT_EQ(condNum(form->costField()->stringValue()), 320);
    EXPECT_EQ(condNum(form->form().currentAmount), 1000);
    EXPECT_FALSE(form->form().isBuy);
    EXPECT_EQ(form->placeButton()->text(), cfs("卖出"));
    EXPECT_TRUE(form->entrNumField()->isEnabledField());
    // One quote, one trackable list, one holdings call for the one security taken.
    const QVStockItem tencent = condFormStock("00700.HK", "10000", 0);
    // The request type is worked out from the security with the form's own helper, so the count
    // follows the quote request that applies to it.
    EXPECT_EQ(qvtest::requestsSinceStart(backend, QVTradeDataRequest::stockPriceRequestType(&tencent, false)), 1);
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 10138), 1);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

// The take-profit/stop-loss window shows the holding's cost on the positions list's basis: the
// diluted cost unless the member chose the average purchase price (the back end's holdings
// answer carries both), so one holding reads one cost on both screens.
TEST_F(CondOrderFormLive, TheHoldingsCostIsTheOneThePositionsListShows)
{
    QVStockCondOrderVC* form = open(condFormStock("00700.HK", "10000", 0),
                                    {{cfs("tradeType"), 0}, {cfs("palceOrderType"), 0}, {cfs("orderType"), 2}});
    ASSERT_TRUE(waitFor([&] { return !form->costPrice().isEmpty(); })) << "the holdings answer";
    // Builds a holdings answer by hand with one position. The diluted cost is added only when one
    // is given, so the last case has no such key at all.
    const auto holding = [](const char* average, const char* diluted) {
        QVariantMap h{{cfs("stockCode"), cfs("00700.HK")}, {cfs("currentAmount"), cfs("1100")}, {cfs("costPrice"), cfs(average)}};
        if (*diluted)
            h.insert(cfs("keepCostPrice"), cfs(diluted));
        return QVariantMap{{cfs("holdsList"), QVariantList{h}}};
    };
    // Unset and true must give the same cost, 324.266, and false the average, 327.667. With the
    // preference true but no diluted cost in the answer, the average is shown instead.
    const struct {
        QVariant basis; // the preference "QVDealPosiPriceKey" (unset: the diluted cost)
        const char* average;
        const char* diluted;
        const char* shown;
    } cases[] = {
        {QVariant(), "327.667", "324.266", "324.266"},
        {QVariant(true), "327.667", "324.266", "324.266"},
        {QVariant(false), "327.667", "324.266", "327.667"},
        {QVariant(true), "327.667", "", "327.667"}, // an answer without the diluted cost
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // An invalid variant stands for a preference never set, so the key is removed; otherwise
        // the value of the case before would remain.
        if (c.basis.isValid())
            QVPreferenceManager::setPreferenceValue(c.basis, cfs("QVDealPosiPriceKey"));
        else
            QVPreferenceManager::removePreferenceValueByKey(cfs("QVDealPosiPriceKey"));
        // The answer is handed straight to the form, which takes the cases one after another, so
        // each must replace the cost left by the one before.
        form->getHoldsListInfo(holding(c.average, c.diluted));
        EXPECT_EQ(form->costPrice(), cfs(c.shown));
    }
    // Preferences outlive the test, so the cost basis is put back to unset.
    QVPreferenceManager::removePreferenceValueByKey(cfs("QVDealPosiPriceKey"));
}

TEST_F(CondOrderFormLive, UsExtendedHoursCountUntilTheCheckSaysOtherwise)
{
    setPrice("AAPL", "190");
    QVStockCondOrderVC* form = open(condFormStock("AAPL", "20000", 2),
                                    {{cfs("tradeType"), 2}, {cfs("palceOrderType"), 0}, {cfs("orderType"), 0}});
    // Read straight after opening, before any answer is waited for, so it shows the starting value
    // and not the result of the check.
    EXPECT_TRUE(form->form().supportAfBf) << "supported from the start";
    ASSERT_TRUE(waitFor([&] { return !form->form().lastPrice.isEmpty(); }));
    EXPECT_TRUE(form->form().supportAfBf) << "a stock that trades before and after the session";
    // Asked relative to the form, so the result concerns the mask itself and does not depend on
    // whether the window is on screen.
    EXPECT_FALSE(form->greyMask()->isVisibleTo(form));

    // A failed check answers nothing: the security keeps counting as supporting the sessions.
    ASSERT_TRUE(backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"),
                                                                 QStringLiteral("/qvst-stock/checkBeforeAndAfterSupport")},
                                                                {QStringLiteral("status"), 500}})
                    .value(u"ok")
                    .toBool());
    // Opened again for the same share, so a second check goes out and meets the fault set above.
    form = open(condFormStock("AAPL", "20000", 2), {{cfs("tradeType"), 2}, {cfs("palceOrderType"), 0}, {cfs("orderType"), 0}});
    const QJsonObject path{{QStringLiteral("path"), QStringLiteral("/qvst-stock/checkBeforeAndAfterSupport")}};
    // One check from the first opening and one from the second. Waiting for the count makes sure
    // the failing request was really sent before the state is read.
    ASSERT_TRUE(waitFor([&] { return backend.control(QStringLiteral("/https/count"), path).value(u"count").toInt() >= 2; }));
    ASSERT_TRUE(waitFor([&] { return !form->form().lastPrice.isEmpty(); }));
    // The 500 must leave the value as it was at the start; a failure is not an answer of "not
    // supported".
    EXPECT_TRUE(form->form().supportAfBf);
    EXPECT_EQ(form->afbfTipsButton()->text(), cfs("出于风险考虑,选择市价单,盘前盘后不可选择允许。"));

    // A US option is not checked: it does not support the sessions, at once, and says why.
    const int checks = backend.control(QStringLiteral("/https/count"), path).value(u"count").toInt();
    form = open(condFormStock("AAPL260116C185000", "20003", 2),
                {{cfs("tradeType"), 2}, {cfs("palceOrderType"), 0}, {cfs("orderType"), 0}});
    EXPECT_FALSE(form->form().supportAfBf);
    EXPECT_EQ(form->afbfTipsButton()->text(), cfs("由于上游券商限制，您的该股票暂不支持盘前盘后交易。"));
    // Compared with the count taken just before the option was opened: no check was sent, so the
    // refusal comes from the form itself.
    EXPECT_EQ(backend.control(QStringLiteral("/https/count"), path).value(u"count").toInt(), checks);
}

// The tracked security of an associated condition may be an index: the filters of Hong Kong,
// A-share and US orders take the index types (10001, 30001, 20001), while the order's own code
// field lists none.
TEST_F(CondOrderFormLive, TheTrackedSecuritySearchFindsIndexes)
{
    QVStockCondOrderVC* form = open(condFormStock("00700.HK", "10000", 0),
                                    {{cfs("tradeType"), 0}, {cfs("palceOrderType"), 0}, {cfs("orderType"), 5}});
    // Reads the rows anew at each call, so the waits below see the list as it changes.
    auto codesOf = [&] {
        QStringList codes;
        for (const auto& m : form->searchRows())
            codes << m->securityCode();
        return codes;
    };
    // In this kind of order the field that shows the cost elsewhere takes the code of the tracked
    // security.
    form->costField()->setStringValue(cfs("HSI"));
    form->accordInputContentSearchCodeList(form->costField(), false);
    ASSERT_TRUE(waitFor([&] { return codesOf().contains(cfs("HSI.HK")); })) << codesOf().join(u',').toStdString();
    form->codeField()->setStringValue(cfs("HSI"));
    form->accordInputContentSearchCodeList(form->codeField(), false);
    // The rows of the first search may still be there, so the test waits until the index is gone.
    // An empty list is not enough, as it would also lack the index while the answer is on its way.
    ASSERT_TRUE(waitFor([&] { return !codesOf().isEmpty() && !codesOf().contains(cfs("HSI.HK")); }))
        << codesOf().join(u',').toStdString();
}

// Quote pushes of the form: topic "23" for a US security outside the regular session, "11" in it;
// the last price follows every push, the redraw at most once an interval, measured from the last
// redraw, a held-back one included.
TEST_F(CondOrderFormLive, QuotePushesSubscribeTheirSessionsTopicAndRedrawOnceAnInterval)
{
    setPrice("AAPL", "190");
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // The configuration is shared, so session and push interval are remembered here and put back
    // at the end.
    const qint64 session = config.befAfterMarketType();
    const double interval = config.pushFrequencyNum();
    QVSocketSubscribeManager& subs = QVSocketManager::shareSocketManager().subscribeManager();
    struct TopicCase {
        qint64 session;
        const char* code;
        const char* topic;
        const char* other;
    };
    // Each session gets a code of its own. With one code for both, the subscription left from the
    // first case could satisfy the second.
    for (const TopicCase& c : {TopicCase{2, "MSFT", "23", "11"}, TopicCase{1, "NVDA", "11", "23"}}) {
        // Set before the form opens, because the topic is chosen when the form subscribes.
        config.setBefAfterMarketType(c.session);
        setPrice(c.code, "100");
        open(condFormStock(c.code, "20000", 2), {{cfs("tradeType"), 2}, {cfs("palceOrderType"), 0}, {cfs("orderType"), 0}});
        ASSERT_TRUE(waitFor([&] { return subs.rememberedCodes(0, cfs(c.topic)).contains(cfs(c.code)); })) << c.topic;
        // The code must be under the one topic alone, or each price would be pushed to the form
        // twice.
        EXPECT_FALSE(subs.rememberedCodes(0, cfs(c.other)).contains(cfs(c.code))) << c.other;
    }

    config.setBefAfterMarketType(1);
    // An interval of 1 is one second: the redraw timer is expected at 1000 ms below.
    config.setPushFrequencyNum(1);
    QVStockCondOrderVC* form = open(condFormStock("AAPL", "20000", 2),
                                    {{cfs("tradeType"), 2}, {cfs("palceOrderType"), 0}, {cfs("orderType"), 0}});
    ASSERT_TRUE(waitFor([&] { return !form->form().lastPrice.isEmpty(); }));
    qint64 nowMs = 1000000;
    // The form measures its intervals by this clock, which stands still until the test moves it.
    form->redrawClock = [&nowMs] { return nowMs; };
    // Packs a quote like one from the server and posts it through the socket's own notice, so it
    // reaches the form by the usual way without a connection. The form has handled it when the
    // call returns, as the checks right after it do not wait.
    auto push = [](const char* last) {
        StatisticsNotify p;
        p.set_stockcode("AAPL");
        p.set_lastprice(last);
        auto any = std::make_shared<google::protobuf::Any>();
        qv::QVAnyPacking::pack(p, any.get());
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0), QVariant::fromValue(QVPBAnyPtr(any)));
    };
    // Redraws are counted from here, because opening the form may already have caused some.
    const int before = form->redraws();
    push("190.10");
    EXPECT_EQ(form->form().lastPrice, cfs("190.10"));
    EXPECT_EQ(form->redraws(), before + 1) << "the first push after a quiet spell redraws at once";
    nowMs += 300;
    // 300 ms after the first redraw, inside the interval of 1000: the price is taken, but the
    // drawing is left to the timer.
    push("190.20");
    EXPECT_EQ(form->form().lastPrice, cfs("190.20")) << "the price follows at once";
    EXPECT_EQ(form->redraws(), before + 1) << "the redraw waits an interval";
    EXPECT_TRUE(form->redrawTimer()->isActive());
    EXPECT_EQ(form->redrawTimer()->interval(), 1000);
    // The held-back redraw runs, at the moment the test's clock reads then.
    nowMs += 1000;
    // The timer runs in real time while the clock is moved by hand, so the test really waits about
    // a second here, and the redraw is noted at 1001300.
    ASSERT_TRUE(waitFor([&] { return form->redraws() == before + 2; }));
    EXPECT_FALSE(form->redrawTimer()->isActive());
    // 700 ms after the held-back redraw (2 s after the first one): held back again.
    nowMs += 700;
    push("190.30");
    // The clock now reads 1002000. Counted from the first redraw at 1000000 the push would be due
    // at once; counted from the second at 1001300 just 700 ms have passed, so the number stays.
    EXPECT_EQ(form->redraws(), before + 2) << "measured from the held-back redraw";
    EXPECT_TRUE(form->redrawTimer()->isActive());
    // The third redraw is not of interest, so its timer is stopped instead of waited for.
    form->redrawTimer()->stop();
    config.setBefAfterMarketType(session);
    config.setPushFrequencyNum(interval);
}

// The notice is posted by the test itself, in place of another screen that has placed an order.
TEST_F(CondOrderFormLive, ChangedTradeDataAsksTheMaximaAgainWhileTheFormIsOpen)
{
    QVStockCondOrderVC* form = open(condFormStock("00700.HK", "10000", 0),
                                    {{cfs("tradeType"), 0}, {cfs("palceOrderType"), 0}, {cfs("orderType"), 0}});
    ASSERT_TRUE(waitFor([&] { return !form->form().buyNum.isEmpty() || !form->form().maxBuyNum.isEmpty(); }))
        << "the maximum quantity answer";
    const int asked = form->maxRequests();
    QVNotificationCenter::defaultCenter().postNotification(cfs("dealOrderBuySell"), nullptr, {});
    // Exactly one more, read without waiting: the form asks while the notice is being delivered,
    // and asks once.
    EXPECT_EQ(form->maxRequests(), asked + 1) << "an order placed elsewhere changes the buying power";
    ASSERT_TRUE(waitFor([&] { return !form->form().buyNum.isEmpty() || !form->form().maxBuyNum.isEmpty(); }));
}

TEST_F(CondOrderFormLive, ACopiedUsOrderKeepsItsExtendedHoursPermission)
{
    setPrice("AAPL", "190");
    // The record is filled in by hand and never stored on the back end, so the form has just these
    // fields to go by.
    CondOrder record;
    record.set_id("5");
    record.set_condtype("1");
    record.set_buyorsell(1);
    // Three shares, a quantity the member must get back unchanged once the maxima have been
    // answered.
    record.set_volume(3);
    record.set_cond1type("1");
    record.set_cond1value("195");
    record.set_condpricetype(4);
    record.set_condprice("194");
    // Carries the permission for the extended sessions; the same "4" must come out again in the
    // request built below.
    record.set_entrustflag("4");
    QVStockCondOrderVC* form = open(condFormStock("AAPL", "20000", 2), {{cfs("tradeType"), 2},
                                                                        {cfs("palceOrderType"), 2},
                                                                        {cfs("orderType"), 0},
                                                                        {cfs("CondOrder"), QVariant::fromValue(record)}});
    // The permission is read after the support is known, as the session row makes sense only for a
    // security that supports the sessions.
    ASSERT_TRUE(waitFor([&] { return form->form().supportAfBf; })) << "the support answer";
    EXPECT_TRUE(form->form().allowGreyAfbf) << "the record's permission";
    EXPECT_TRUE(form->sessionRowShown());
    // The request is built to be looked at and not sent, so no order is placed.
    EXPECT_EQ(form->submission()->buildRequest().entrustflag(), "4");
    // The buying power is asked for the copied order too, so that its warnings read real maxima.
    ASSERT_TRUE(waitFor([&] { return !form->form().buyNum.isEmpty() || !form->form().maxBuyNum.isEmpty(); }))
        << "the buying power behind the warnings";
    EXPECT_EQ(form->entrNumField()->stringValue(), cfs("3")) << "the copied quantity stays";
}

TEST_F(CondOrderFormLive, AModifiedAssociatedOrderAsksItsTrackedSecuritysPrice)
{
    // The tracked security trades at 80 in the market itself (its quote; the order engine's price
    // alone left the quote where the market's days had taken it, which depends on when the back
    // end started).
    ASSERT_TRUE(backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("09988.HK")},
                                                                  {QStringLiteral("price"), QStringLiteral("80")}})
                    .value(u"ok")
                    .toBool());
    // The order is for 00700.HK, but its condition watches 09988.HK, so the form has two
    // securities to price and must not mix them up.
    CondOrder record;
    record.set_id("9");
    record.set_condtype("4");
    record.set_buyorsell(1);
    record.set_volume(100);
    record.set_cond1type("1");
    // Above the tracked security's 80, so the condition has not been met when the form opens.
    record.set_cond1value("85");
    record.set_condpricetype(1);
    record.set_entrustflag("0");
    // The mutable accessor creates the nested message on first use; the two lines after it go on
    // filling the same one.
    record.mutable_goalstockinfo()->set_securitycode("09988.HK");
    record.mutable_goalstockinfo()->set_stockname("tracked");
    record.mutable_goalstockinfo()->set_datatype("10000");
    QVStockCondOrderVC* form = open(condFormStock("00700.HK", "10000", 0), {{cfs("tradeType"), 0},
                                                                            {cfs("palceOrderType"), 1},
                                                                            {cfs("orderType"), 5},
                                                                            {cfs("CondOrder"), QVariant::fromValue(record)}});
    EXPECT_EQ(form->costField()->stringValue(), cfs("09988")) << "the tracked code without its market";
    ASSERT_TRUE(waitFor([&] { return !form->form().assCondLastPrice.isEmpty(); })) << "the tracked security's price";
    // The market may move on after the trade at 80, so anything from 75 to 85 passes. The order's
    // own security must be above 200, which keeps the two from being taken for each other.
    EXPECT_NEAR(condNum(form->form().assCondLastPrice), 80, 5) << "the tracked security's, not the order's";
    // Waited for separately, since the two quotes are separate answers and may come in either
    // order.
    ASSERT_TRUE(waitFor([&] { return !form->form().lastPrice.isEmpty(); })) << "and the order's own";
    EXPECT_GT(condNum(form->form().lastPrice), 200);
}
