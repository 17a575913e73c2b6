// Trade pushes and stock-alert pushes as the shell turns them into refresh signals and desktop
// notices (the in-process notice centre records them), and the click routing of the notices.
// Pushes are posted through the socket notification centre as the socket manager would; the
// throttles run on an injected clock and their trailing signal is fired by hand.
#include "app/shell/QVScreenLockMonitor.h"
#include "app/shell/QVShellController.h"
#include "app/shell/QVShellHooks.h"
#include "app/shell/QVStockAlertNotices.h"
#include "app/shell/QVTradePushHandler.h"
#include "app/shell/QVUserNotificationCenter.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Packs the message into a protobuf Any and posts it under the notification name built from the
// common prefix and the push type. The tests read their counters on the very next line, so they
// rely on the observers having run before this returns.
template <class T>
void postPush(int type, const T& message)
{
    auto any = std::make_shared<google::protobuf::Any>();
    qv::QVAnyPacking::pack(message, any.get());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, type), QVariant::fromValue(QVPBAnyPtr(any)));
}

// The baseline fill: 500 Hong Kong shares at 9.85. Side "1" reads as a buy and "2" as a sell. The
// status decides what the handler does: "2" only gives the refresh signal, while "7" (part fill)
// and "8" (complete fill) can also give a notice. Tests overwrite single fields on the returned
// message.
StockDeliverNotify fill(const char* status, const char* side = "1")
{
    StockDeliverNotify f;
    f.set_entruststatus(status);
    f.set_entrustbs(side);
    f.set_stockcodewithsuffix("00005.HK");
    f.set_stockname("汇丰控股");
    f.set_businessamount("500");
    f.set_businessprice("9.85");
    f.set_exchangetype("K");
    f.set_stocktype("0");
    // The data type, not the code suffix, selects the price decimals. With "10000" the price
    // "9.85" is shown as "9.850".
    f.set_datatype("10000");
    return f;
}

// Fixture around one trade push handler whose clock, preferences, sound, message reload and screen
// lock are replaced by members of the fixture. A test moves time by assigning `now`, switches
// settings through `prefs`, and reads the effects from the counters, `posted` and `notices`.
class ShellTradePush : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user model is shared by the whole process, so it is reset before and after each
        // test. Status "6" is what lets the handler take fills: the test that changes it to "1"
        // gets neither signal nor notice.
        UserModel::resetForTesting();
        UserModel::currentUser().setSid(QStringLiteral("shell-test-sid"));
        UserModel::currentUser().setStatus(QStringLiteral("6"));
        t0 = QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0), QTimeZone::utc());
        now = t0;
        QVTradePushHandler::Services& s = pushes.services();
        // The lambda reads the member at each call, so a later assignment to `now` takes effect
        // without touching the service again.
        s.clock = [this] { return now; };
        // A key that was not inserted yields an invalid QVariant, which stands for an account that
        // never set the preference.
        s.preference = [this](const QString& key) { return prefs.value(key); };
        s.playSound = [this](int choice) { sounds << choice; };
        s.reloadMessageWC = [this] { ++messageReloads; };
        s.postNotificationToLockScreen = [this] { ++locks; };
        // Signals go through the process-wide centre, so they are recorded whichever handler posts
        // them. Each is stored with the injected time.
        QVNotificationCenter& c = QVNotificationCenter::defaultCenter();
        for (const QString& name : {QVTradePushHandler::kDealOrderBuySell, QVTradePushHandler::kDealPositionChange})
            c.addObserver(&observer, name, [this](const QVNotification& n) { posted << qMakePair(n.name, now); });
        // Subscribes the handler to the pushes. It comes last so that the services and the
        // recording observer are in place before the first push can arrive.
        pushes.reqForOrderFundInfo();
    }
    void TearDown() override { UserModel::resetForTesting(); }
    int count(const QString& name) const
    {
        return int(std::count_if(posted.begin(), posted.end(), [&](const auto& p) { return p.first == name; }));
    }

    // Declaration order matters here: `pushes` is constructed from `hooks` and `notices`, so both
    // must stand above it. They are then also destroyed after it.
    QObject observer;
    QVShellHooks hooks;
    QVUserNotificationCenter notices;
    QVTradePushHandler pushes{hooks, notices};
    QDateTime t0, now;
    QVariantMap prefs;
    QList<int> sounds;
    int messageReloads = 0;
    int locks = 0;
    QList<QPair<QString, QDateTime>> posted;
};

} // namespace

TEST(ShellTradePushRules, ThrottleStepsFoldPushesWithinASecondIntoOneTrailingSignal)
{
    const QDateTime t(QDate(2026, 3, 2), QTime(10, 0, 0), QTimeZone::utc());
    // Each row gives the time of the last signal, the milliseconds until the next push, and the
    // expected decision. A null date and the distant past both count as "no earlier signal" and
    // post at once. Otherwise the wait is what remains of the second: 300 ms after the last signal
    // leaves 0.7 s. The limit is inclusive, so exactly 1000 ms posts at once while 999 ms still
    // waits 0.001 s.
    const struct {
        QDateTime last;
        qint64 afterMs;
        bool now;
        double delay;
    } cases[] = {{QDateTime(), 0, true, 0},  {DelayTimeModel::distantPast(), 0, true, 0},
                 {t, 1000, true, 0},         {t, 2500, true, 0},
                 {t, 300, false, 0.7},       {t, 500, false, 0.5},
                 {t, 999, false, 0.001}};
    for (const auto& c : cases) {
        const auto step = QVTradePushHandler::throttleStep(c.last, t.addMSecs(c.afterMs));
        EXPECT_EQ(step.postNow, c.now) << c.afterMs;
        // Compared with a tolerance because values such as 0.7 and 0.001 have no exact binary
        // form.
        EXPECT_NEAR(step.delaySeconds, c.delay, 1e-9) << c.afterMs;
    }
}

// Checks the wording rules by varying one base fill. Shares are counted in 股, futures and options
// in 张. Futures drop 成交 after the side, options keep it but leave out the code.
TEST(ShellTradePushRules, FillNoticeTextsAndShownCodes)
{
    QVTradePushHandler::FillText hk{QStringLiteral("1"), QStringLiteral("汇丰控股"), QStringLiteral("00005"), 500,
                                    QStringLiteral("9.85")};
    EXPECT_EQ(QVTradePushHandler::fillNoticeText(hk), QStringLiteral("买入成交 汇丰控股 00005,成交数量:500股,成交价格:9.85."));
    QVTradePushHandler::FillText futures = hk;
    futures.side = QStringLiteral("2");
    futures.futures = true;
    EXPECT_EQ(QVTradePushHandler::fillNoticeText(futures), QStringLiteral("卖出 汇丰控股 00005,成交数量:500张,成交价格:9.85."));
    // Copied from the share fill again rather than from the futures one, so that only the option
    // flag differs from the base.
    QVTradePushHandler::FillText option = hk;
    option.option = true;
    EXPECT_EQ(QVTradePushHandler::fillNoticeText(option), QStringLiteral("买入成交 汇丰控股,成交数量:500张,成交价格:9.85."));
    // Without a code (or a name), nothing stands before the comma.
    QVTradePushHandler::FillText bare = hk;
    bare.shownCode.clear();
    EXPECT_EQ(QVTradePushHandler::fillNoticeText(bare), QStringLiteral("买入成交 汇丰控股,成交数量:500股,成交价格:9.85."));
    // The trailing space must be trimmed, otherwise it would stand between the name and the comma.
    bare.name = QStringLiteral("汇丰控股 ");
    EXPECT_EQ(QVTradePushHandler::fillNoticeText(bare), QStringLiteral("买入成交 汇丰控股,成交数量:500股,成交价格:9.85."));

    // The market suffix is removed in either letter case. A code without a suffix, such as AAPL,
    // and an empty code pass through unchanged.
    const QPair<const char*, const char*> codes[] = {{"00700.HK", "00700"}, {"00700.hk", "00700"}, {"600519.SH", "600519"},
                                                     {"000001.SZ", "000001"}, {"AAPL", "AAPL"}, {"", ""}};
    for (const auto& [in, out] : codes)
        EXPECT_EQ(QVTradePushHandler::interceptionTheSuffix(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

// Traces the throttle through real pushes. The fill at 0 ms signals at once. Those at 300 ms and
// 500 ms leave 0.7 s and 0.5 s, which both end at 1000 ms, so they share one trailing signal.
TEST_F(ShellTradePush, StockFillsRefreshAtOnceThenOnceMoreASecondAfterTheFirst)
{
    postPush(StockDeliverNotifyMsgType, fill("2"));
    EXPECT_EQ(count(QVTradePushHandler::kDealOrderBuySell), 1);
    now = t0.addMSecs(300);
    postPush(StockDeliverNotifyMsgType, fill("2"));
    now = t0.addMSecs(500);
    postPush(StockDeliverNotifyMsgType, fill("2"));
    EXPECT_EQ(count(QVTradePushHandler::kDealOrderBuySell), 1) << "later fills within the second wait";
    DelayTimeModel& model = pushes.pushDelayModel();
    // Asserted first because the fire date only means something while a delay is pending.
    ASSERT_TRUE(model.isDelaying());
    EXPECT_EQ(model.fireDate(), t0.addMSecs(1000)) << "the trailing signal comes a second after the first";
    now = t0.addMSecs(1000);
    // Stands in for the timer running out. The clock is moved to the fire date beforehand, so the
    // handler sees the time it would have then.
    model.delaySelector();
    EXPECT_EQ(count(QVTradePushHandler::kDealOrderBuySell), 2);
    EXPECT_FALSE(model.isDelaying());
    EXPECT_TRUE(notices.history().isEmpty()) << "no fill status, no notice";
    EXPECT_EQ(count(QVTradePushHandler::kDealPositionChange), 0);
}

// Share fills are opt-in: without the preference a part fill reloads the message centre but shows
// nothing. With the preference at "1", the following complete fill gives the notice, its text and
// its sound.
TEST_F(ShellTradePush, APartFillShowsTheNoticeOnlyWhenTheAccountAsksForIt)
{
    postPush(StockDeliverNotifyMsgType, fill("7"));
    EXPECT_TRUE(notices.history().isEmpty()) << "no preference: no notice";
    EXPECT_EQ(messageReloads, 1) << "the message centre still reloads";

    prefs.insert(QVTradePushHandler::kOrderPushStateKey, QStringLiteral("1"));
    // The stored number is handed on to the sound service as it is, which is why the list of
    // played sounds must be exactly {3}.
    prefs.insert(QVTradePushHandler::kTradeFinishSoundKey, 3);
    postPush(StockDeliverNotifyMsgType, fill("8"));
    ASSERT_EQ(notices.deliveredNotifications().size(), 1);
    const QVUserNotice n = notices.deliveredNotifications().first();
    EXPECT_EQ(n.title, QStringLiteral("成交提醒"));
    // The price in the market's decimals (a Hong Kong share's three).
    EXPECT_EQ(n.informativeText, QStringLiteral("买入成交 汇丰控股 00005,成交数量:500股,成交价格:9.850."));
    EXPECT_EQ(n.otherButtonTitle, QStringLiteral("关闭"));
    EXPECT_FALSE(n.hasActionButton);
    // Type 0 marks a trade notice. Click routing and the replacement of older notices both depend
    // on this number, and `orderType` is what the order list receives on a click.
    EXPECT_EQ(n.userInfo.value(QStringLiteral("NotifType")).toInt(), 0);
    EXPECT_EQ(n.userInfo.value(QStringLiteral("orderType")).toString(), QStringLiteral("0"));
    EXPECT_EQ(sounds, QList<int>{3}) << "a named sound plays at once";
    EXPECT_TRUE(n.soundName.isEmpty()) << "and the notice itself is silent";
    EXPECT_EQ(count(QVTradePushHandler::kDealPositionChange), 1) << "a complete fill changes positions";
}

// In contrast to share fills, futures fills give a notice although `prefs` is empty, and they do
// not reload the message centre. The first contract, HSI2603, is not registered by this test, and
// its price appears as it was sent.
TEST_F(ShellTradePush, FuturesFillsAlwaysGiveANoticeWithoutTheFilledWord)
{
    SpStockDeliverNotify f;
    f.set_entruststatus("7");
    f.set_entrustbs("2");
    f.set_stockcode("HSI2603");
    f.set_stockname("恒指期货");
    f.set_businessamount("2");
    f.set_businessprice("21000");
    postPush(SpStockDeliverNotifyMsgType, f);
    ASSERT_EQ(notices.history().size(), 1);
    EXPECT_EQ(notices.history().first().informativeText, QStringLiteral("卖出 恒指期货 HSI2603,成交数量:2张,成交价格:21000."));
    EXPECT_EQ(messageReloads, 0);
    // A contract the program knows writes its price in the contract's decimals, whatever decimals
    // the push carries: a whole-point index future, gold's one decimal.
    const struct {
        // Rows run both ways: decimals are cut when the push has too many ("6135.000" becomes
        // "6135", "2040.20" becomes "2040.2") and added when it has too few ("2040" becomes
        // "2040.0").
        const char* code;
        const char* dataType;
        int market;
        const char* price;
        const char* shown;
    } known[] = {{"HHI2701", "10009", 0, "6135", "6135"},
                 {"HHI2701", "10009", 0, "6135.000", "6135"},
                 {"GC2612", "21012", 2, "2040", "2040.0"},
                 {"GC2612", "21012", 2, "2040.20", "2040.2"}};
    // Starts at the one notice already given. The check in the loop increments it before
    // comparing, so every push must add exactly one entry to the history.
    qsizetype shown = notices.history().size();
    for (const auto& k : known) {
        // The contract has to be in the shared data centre under its code before the push is
        // posted, since the push itself does not tell the handler how many decimals the contract
        // uses.
        auto stock = std::make_shared<QVStockModel>(QVStockItem::itemWithCode<QVStockModel>(
            QString::fromUtf8(k.code), QStringLiteral("期货"), QString::fromUtf8(k.dataType)));
        stock->setMarketType(k.market);
        QVDataCenter::shareInstance().setStock(stock, QString::fromUtf8(k.code));
        f.set_stockcode(k.code);
        f.set_stockname("期货");
        f.set_businessprice(k.price);
        postPush(SpStockDeliverNotifyMsgType, f);
        ASSERT_EQ(notices.history().size(), ++shown);
        // The compared tail runs from the price label to the closing full stop, so one decimal too
        // many or too few makes it fail.
        EXPECT_TRUE(notices.history().last().informativeText.endsWith(QStringLiteral("成交价格:%1.").arg(QLatin1String(k.shown))))
            << k.code << " " << k.price << ": " << notices.history().last().informativeText.toStdString();
    }
}

// Shows that the decimals follow the data type: the same code 00700.HK gives "366.000" with
// "10000" and "366" with an empty type. Hong Kong shares take three decimals, the US and Shanghai
// rows two.
TEST_F(ShellTradePush, FillPricesKeepTheirMarketsDecimals)
{
    // Needed because share fills stay silent by default, and then there would be no text to
    // compare.
    prefs.insert(QVTradePushHandler::kOrderPushStateKey, QStringLiteral("1"));
    struct Case {
        const char* code;
        const char* dataType;
        const char* price;
        const char* shown;
    };
    const Case cases[] = {{"00700.HK", "10000", "366", "366.000"}, {"00700.HK", "10000", "366.4", "366.400"},
                          {"AAPL", "20000", "188.2", "188.20"},    {"600519.SH", "30000", "1688", "1688.00"},
                          {"00700.HK", "", "366", "366"}}; // an unknown kind: as sent
    for (const Case& c : cases) {
        StockDeliverNotify push = fill("8");
        push.set_stockcodewithsuffix(c.code);
        push.set_datatype(c.dataType);
        push.set_businessprice(c.price);
        postPush(StockDeliverNotifyMsgType, push);
        // Stops the test before `last()` is called on an empty list, which Qt does not allow.
        ASSERT_FALSE(notices.history().isEmpty());
        EXPECT_TRUE(notices.history().last().informativeText.endsWith(QStringLiteral("成交价格:%1.").arg(QLatin1String(c.shown))))
            << c.code << " " << c.price << ": " << notices.history().last().informativeText.toStdString();
    }
}

// Separates the two lists of the notice centre. `deliveredNotifications()` holds what is still on
// show, `history()` everything delivered so far. The alert and two fills make three in the
// history, but the second fill takes the place of the first, so two remain listed.
TEST_F(ShellTradePush, ANewTradeNoticeReplacesOnlyTheProgramsEarlierTradeNotices)
{
    QVUserNotice alert;
    alert.title = QStringLiteral("stock alert");
    // Type 1 is a stock alert. It is delivered before the fills, so it would be lost if a new
    // trade notice cleared the whole list.
    alert.userInfo = {{QStringLiteral("NotifType"), 1}};
    notices.deliverNotification(alert);
    prefs.insert(QVTradePushHandler::kOrderPushStateKey, QStringLiteral("1"));
    postPush(StockDeliverNotifyMsgType, fill("7"));
    postPush(StockDeliverNotifyMsgType, fill("8"));
    const QList<QVUserNotice> listed = notices.deliveredNotifications();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0).notifType(), 1) << "the stock alert stays";
    EXPECT_EQ(listed.at(1).notifType(), 0);
    EXPECT_EQ(notices.history().size(), 3);
}

// Covers the pushes that are not fills, in sequence on one notice centre. The counts build on each
// other: the risk reminder is the first notice and the off-line message the second, so the history
// must end at two.
TEST_F(ShellTradePush, RiskRemindersBusinessNoticesAndBadPayloads)
{
    // No stock code or name is set on purpose. The notice then carries the placeholder "--" for
    // both, and exchange type "K" still adds the ".HK" suffix to the code.
    StockRiskRemindNotify risk;
    risk.set_exchangetype("K");
    risk.set_title("风险提示");
    risk.set_content("正股波动");
    postPush(StockRiskRemindNotifyMsgType, risk);
    ASSERT_EQ(notices.history().size(), 1);
    const QVUserNotice n = notices.history().first();
    EXPECT_EQ(n.userInfo.value(QStringLiteral("stockCode")).toString(), QStringLiteral("--.HK"));
    EXPECT_EQ(n.userInfo.value(QStringLiteral("stockName")).toString(), QStringLiteral("--"));
    EXPECT_EQ(n.userInfo.value(QStringLiteral("NotifType")).toInt(), 2);
    EXPECT_EQ(n.title, QStringLiteral("风险提示"));

    BizNotify offline;
    // Business type "1" is the off-line message. It locks the screen only when a trading account
    // is logged in, so the same push is posted before and after that flag is set.
    offline.set_biztype("1");
    postPush(BizNotifyMsgType, offline);
    EXPECT_EQ(locks, 0) << "no trading account unlocked: nothing happens";
    UserModel::currentUser().setHasLoginStockAccount(true);
    postPush(BizNotifyMsgType, offline);
    EXPECT_EQ(locks, 1);
    ASSERT_EQ(notices.deliveredNotifications().size(), 1) << "the off-line message replaces the risk reminder";
    // Type 4 belongs to the off-line message, type 2 to the risk reminder it replaced.
    EXPECT_EQ(notices.deliveredNotifications().first().notifType(), 4);

    // A payload of another class is logged and changes nothing.
    postPush(StockDeliverNotifyMsgType, risk);
    // The risk message was posted under the fill type. Unpacking it as a fill cannot succeed, so
    // there is no refresh signal, and the unchanged history shows there is no notice either.
    EXPECT_EQ(count(QVTradePushHandler::kDealOrderBuySell), 0);
    EXPECT_EQ(notices.history().size(), 2);
}

// Uses a second handler so that the whole subscription happens under the changed status.
TEST_F(ShellTradePush, WithoutASecuritiesAccountFillsAreNotHandled)
{
    QVShellHooks otherHooks;
    QVUserNotificationCenter otherNotices;
    UserModel::currentUser().setStatus(QStringLiteral("1"));
    // Takes the fixture's handler off the pushes. It subscribed while the status was "6", and a
    // signal from it would be counted together with those of the new handler.
    pushes.reqUnorderOrderFunInfo();
    QVTradePushHandler other(otherHooks, otherNotices);
    // Answers "1" to every key, so a missing notice cannot be explained by a preference that is
    // switched off.
    other.services().preference = [](const QString&) { return QVariant(QStringLiteral("1")); };
    other.reqForOrderFundInfo();
    postPush(StockDeliverNotifyMsgType, fill("8"));
    EXPECT_EQ(count(QVTradePushHandler::kDealOrderBuySell), 0);
    EXPECT_TRUE(otherNotices.history().isEmpty());
}

// Runs through a complete shell controller instead of a lone handler, and through the real
// preference manager instead of a map. It therefore has to prepare and clear the process-wide
// state itself.
TEST(ShellCondOrderPush, TheShellShowsTheSentenceOfEachPushAsOneNotice)
{
    UserModel::resetForTesting();
    UserModel::currentUser().setStatus(QStringLiteral("6"));
    // Preferences belong to an account, so the provider must be set before the key is removed,
    // written or read.
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000023"); });
    // Starts from an unset preference. Unlike share fills, condition-order notices are shown
    // unless the value is "0".
    QVPreferenceManager::removePreferenceValueByKey(QVTradePushHandler::kCondOrderPushStateKey);
    QVShellController::Options o;
    // The factories give the shell the in-process notice centre and a plain lock monitor, so the
    // test can read the history through `notificationCenter()`.
    o.makeNotificationCenter = [](QObject* parent) { return new QVUserNotificationCenter(parent); };
    o.makeScreenLockMonitor = [](QObject* parent) { return new QVScreenLockMonitor(parent); };
    {
        // Lives in an inner scope so that the shell is gone before the preference, the account
        // provider and the user are reset below.
        QVShellController shell(o);
        shell.tradePushes().reqForOrderFundInfo();
        QVUserNotificationCenter& notices = shell.notificationCenter();

        StockCondOrderNotify push;
        // Trigger type "1" means the order was triggered, "3" that it expired. The notice title
        // follows it.
        push.set_triggertype("1");
        push.set_condtype("1");
        push.set_cond1type("1");
        push.set_cond1value("320.000");
        push.set_buyorsell("1");
        push.set_stockcode("00700");
        push.set_exchangetype("K");
        push.set_securitynamechs("腾讯控股");
        push.set_ordervolume("100");
        push.set_orderprice("320.200");
        // Server texts are filled in to show that they are not used: the expected title and
        // sentence are composed from the single fields.
        push.set_title("server title");
        push.set_content("server content");
        postPush(StockCondOrderMsgType, push);
        ASSERT_EQ(notices.history().size(), 1);
        EXPECT_EQ(notices.history().first().title, QStringLiteral("条件单触发提醒"));
        EXPECT_EQ(notices.history().first().informativeText,
                  QStringLiteral("价格 涨至 320.000,触发 买入 腾讯控股 (00700);委托数量:100 股,委托价格:320.200"));

        push.set_triggertype("3");
        push.set_volume("200");
        push.set_cond1pricetype("1");
        postPush(StockCondOrderMsgType, push);
        ASSERT_EQ(notices.history().size(), 2);
        EXPECT_EQ(notices.deliveredNotifications().size(), 1) << "the second notice replaces the first";
        EXPECT_EQ(notices.deliveredNotifications().first().title, QStringLiteral("条件单过期提醒"));

        push.set_triggertype("4"); // voided price order without a reason: no sentence, no notice
        postPush(StockCondOrderMsgType, push);
        EXPECT_EQ(notices.history().size(), 2);

        QVPreferenceManager::setPreferenceValue(QStringLiteral("0"), QVTradePushHandler::kCondOrderPushStateKey);
        // Back to the type that gave a notice at the start, so that only the preference can be the
        // cause of the silence.
        push.set_triggertype("1");
        postPush(StockCondOrderMsgType, push);
        EXPECT_EQ(notices.history().size(), 2) << "\"0\" silences condition-order notices";
        shell.tradePushes().reqUnorderOrderFunInfo();
    }
    // The preference was written through the real manager, so it is removed while the account
    // provider is still set and the key still belongs to the same account.
    QVPreferenceManager::removePreferenceValueByKey(QVTradePushHandler::kCondOrderPushStateKey);
    QVPreferenceManager::setCurrentAccountProvider({});
    UserModel::resetForTesting();
}

// ---------------------------------------------------------------------------------------------

namespace {

// A stock alert with a fixed send time. Date "20260302" and time "093015" come out in the notice
// as "2026-03-02 09:30:15". Remind type 5 is an announcement and is the only kind given a link
// here.
StockRemindNotify alertFor(const char* code, const char* dataType, int remindType = 1)
{
    StockRemindNotify a;
    a.set_stockcode(code);
    a.set_stockname("测试股");
    a.set_senddate("20260302");
    a.set_sendtime("093015");
    a.set_content("股价突破10元");
    a.set_remindtype(remindType);
    a.set_datatype(dataType);
    a.set_url(remindType == 5 ? "https://example.com/notice/1" : "");
    return a;
}

// Fixture for stock alerts. The hooks record where a click leads, and delayed work is collected
// instead of run, so no test waits for a timer.
class ShellStockAlerts : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserModel::resetForTesting();
        UserModel::currentUser().setSid(QStringLiteral("shell-test-sid"));
        t0 = QDateTime(QDate(2026, 3, 2), QTime(9, 30, 0), QTimeZone::utc());
        now = t0;
        QVStockAlertNotices::Services& s = alerts.services();
        s.clock = [this] { return now; };
        s.preference = [this](const QString& key) { return prefs.value(key); };
        // Keeps the delay together with the callback. A test checks the first and calls the second
        // when it wants the delay to be over.
        s.schedule = [this](int ms, std::function<void()> fn) { scheduled << qMakePair(ms, fn); };
        s.queryUnreadMsgCount = [this] { ++unreadQueries; };
        hooks.isMainWindowVisible = [] { return true; };
        // The hook receives the stock as a variant. Only its code is kept, which is enough to
        // compare.
        hooks.swithToModule = [this](int module, const QVariant& stock) {
            switches << qMakePair(module, stock.value<QVStockItem>().securityCode());
        };
        hooks.showFastTradeWin = [this](const QVariantMap& d) { fastTrade = d; };
        hooks.showNewsWebWin = [this](const QString& url, const QString& title) { news = {url, title}; };
        hooks.orderPushJumpTab = [this](int market, const QString& type) { jumps << qMakePair(market, type); };
        QVNotificationCenter::defaultCenter().addObserver(&observer, QVStockAlertNotices::kStockWarningPush,
                                                          [this](const QVNotification&) { ++warningSignals; });
        // Starts listening for alert pushes, after all services and hooks have been set.
        alerts.addObservers();
    }
    void TearDown() override { UserModel::resetForTesting(); }

    QObject observer;
    QVShellHooks hooks;
    QVUserNotificationCenter notices;
    QVStockAlertNotices alerts{hooks, notices};
    QDateTime t0, now;
    QVariantMap prefs;
    QList<QPair<int, std::function<void()>>> scheduled;
    int unreadQueries = 0;
    int warningSignals = 0;
    QList<QPair<int, QString>> switches;
    QList<QPair<int, QString>> jumps;
    QVariantMap fastTrade;
    QPair<QString, QString> news;
};

} // namespace

// Alerts arrive at 0, 200 and 400 ms. The first signals at once; the others leave 0.8 s and 0.6 s,
// both ending at 1000 ms, and so fold into one.
TEST_F(ShellStockAlerts, ThreeAlertsWithinASecondGiveOneSignalAtOnceAndOneASecondLater)
{
    for (int i = 0; i < 3; ++i) {
        now = t0.addMSecs(200 * i);
        postPush(StockRemindNotifyMsgType, alertFor("00700.HK", "10000"));
    }
    EXPECT_EQ(warningSignals, 1);
    DelayTimeModel& model = alerts.stockWaDelayModel();
    ASSERT_TRUE(model.isDelaying());
    EXPECT_EQ(model.fireDate(), t0.addMSecs(1000));
    // Fired while the injected clock still stands at 400 ms: the trailing signal is posted without
    // measuring the second again.
    model.delaySelector();
    EXPECT_EQ(warningSignals, 2);
    EXPECT_TRUE(notices.history().isEmpty()) << "no presentation settings: no notice";
    EXPECT_TRUE(scheduled.isEmpty()) << "and no message-centre refresh";
}

// The action offered depends on the kind of alert: trading for a Hong Kong share, only closing for
// an A-share, and the announcement for remind type 5. The notices are then activated by identifier
// to follow each click to its hook.
TEST_F(ShellStockAlerts, NoticesOfferTradingAnnouncementsOrNothingByKind)
{
    prefs.insert(QVStockAlertNotices::kWarningTypeKey, QVariantMap{{QStringLiteral("alertWindow"), QStringLiteral("1")},
                                                                   {QStringLiteral("sound"), 1}});
    postPush(StockRemindNotifyMsgType, alertFor("00700.HK", "10000"));
    ASSERT_EQ(notices.history().size(), 1);
    const QVUserNotice hk = notices.history().last();
    // Titled by what it is and for which security; the moment it fired comes under it.
    EXPECT_EQ(hk.title, QStringLiteral("股票预警 00700.HK 测试股"));
    EXPECT_EQ(hk.subtitle, QStringLiteral("2026-03-02 09:30:15"));
    EXPECT_EQ(hk.actionButtonTitle, QStringLiteral("交易"));
    EXPECT_EQ(hk.alternateActionTitles, (QStringList{QStringLiteral("买入"), QStringLiteral("卖出")}));
    EXPECT_EQ(hk.deliveryRepeatSeconds, 70);
    EXPECT_FALSE(hk.soundName.isEmpty());
    ASSERT_EQ(scheduled.size(), 1);
    EXPECT_EQ(scheduled.first().first, QVStockAlertNotices::kMessageReloadDelayMs);
    // Runs the collected callback by hand, as if the reload delay had passed.
    scheduled.first().second();
    EXPECT_EQ(unreadQueries, 1) << "the closed message centre asks for its unread count";

    // Choosing "sell" opens the fast trade window on the sell side.
    notices.activate(hk.identifier, {QVNoticeActivation::AdditionalActionClicked, 1});
    // Index 1 is the second alternate title, 卖出, and arrives as direction 2.
    EXPECT_EQ(fastTrade.value(QStringLiteral("kStockDireKey")).toInt(), 2);
    EXPECT_EQ(fastTrade.value(QStringLiteral("kStockTradeTypeKey")).toInt(), 0);
    // A click on the body opens the stock.
    notices.activate(hk.identifier, {QVNoticeActivation::ContentsClicked, -1});
    ASSERT_EQ(switches.size(), 1);
    EXPECT_EQ(switches.first(), qMakePair(1, QStringLiteral("00700.HK")));

    postPush(StockRemindNotifyMsgType, alertFor("600519.SH", "30001"));
    EXPECT_FALSE(notices.history().last().hasActionButton) << "an A-share alert offers only closing";
    EXPECT_EQ(notices.history().last().otherButtonTitle, QStringLiteral("关闭"));

    postPush(StockRemindNotifyMsgType, alertFor("00700.HK", "10000", 5));
    const QVUserNotice announcement = notices.history().last();
    EXPECT_EQ(announcement.actionButtonTitle, QStringLiteral("查看公告"));
    notices.activate(announcement.identifier, {QVNoticeActivation::ActionButtonClicked, -1});
    // The link comes from the push, while the window title is the fixed word 公告.
    EXPECT_EQ(news, qMakePair(QStringLiteral("https://example.com/notice/1"), QStringLiteral("公告")));

    // A security that cannot be classified gives only a log line.
    const int before = notices.history().size();
    const int signalsBefore = warningSignals;
    postPush(StockRemindNotifyMsgType, alertFor("XYZ", "99999"));
    EXPECT_EQ(notices.history().size(), before);
    EXPECT_EQ(warningSignals, signalsBefore);
}

// A setting of "0" differs from having no settings at all: the notice is left out in both cases,
// but here the message-centre refresh is still scheduled.
TEST_F(ShellStockAlerts, WithTheWindowSwitchedOffTheMessageCentreStillRefreshes)
{
    prefs.insert(QVStockAlertNotices::kWarningTypeKey, QVariantMap{{QStringLiteral("alertWindow"), QStringLiteral("0")}});
    postPush(StockRemindNotifyMsgType, alertFor("00700.HK", "10000"));
    EXPECT_TRUE(notices.history().isEmpty());
    EXPECT_EQ(scheduled.size(), 1);
}

// The order notice is delivered directly, with just the `userInfo` entries that the click routing
// reads.
TEST_F(ShellStockAlerts, ClicksWhileLoggedOutDoNothingAndOrderNoticesOpenTheOrderList)
{
    QVUserNotice order;
    order.userInfo = {{QStringLiteral("NotifType"), 0}, {QStringLiteral("dataType"), QStringLiteral("10000")},
                      {QStringLiteral("orderType"), QStringLiteral("0")}, {QStringLiteral("stockCode"), QStringLiteral("00005.HK")},
                      {QStringLiteral("stockName"), QStringLiteral("汇丰控股")}};
    const quint32 id = notices.deliverNotification(order);
    // An empty session id counts as logged out. The same notice is clicked again after a new
    // login, which shows that the ignored click did not use it up.
    UserModel::currentUser().setSid(QString());
    notices.activate(id, {QVNoticeActivation::ContentsClicked, -1});
    EXPECT_TRUE(switches.isEmpty());
    UserModel::currentUser().setSid(QStringLiteral("again"));
    notices.activate(id, {QVNoticeActivation::ContentsClicked, -1});
    ASSERT_EQ(switches.size(), 1);
    // Module 4 is opened first for the order list, and the jump hook then gets market 0, from data
    // type "10000", and the notice's order type.
    EXPECT_EQ(switches.first().first, 4);
    EXPECT_EQ(jumps, (QList<QPair<int, QString>>{{0, QStringLiteral("0")}}));

    MCMsgNotify msg;
    msg.set_title("系统消息");
    msg.set_content("维护通知");
    // Starts at -1 because 0 is the page expected later, so a hook that was not called can be told
    // apart.
    int opened = -1;
    // Set long after the fixture subscribed. This works because the hooks are consulted at the
    // time of the click.
    hooks.openMessageCenter = [&](int page) { opened = page; };
    postPush(MCMsgNotifyMsgType, msg);
    const QVUserNotice m = notices.history().last();
    EXPECT_EQ(m.notifType(), 3);
    EXPECT_FALSE(m.hasActionButton);
    notices.activate(m.identifier, {QVNoticeActivation::ContentsClicked, -1});
    EXPECT_EQ(opened, 0);
}
