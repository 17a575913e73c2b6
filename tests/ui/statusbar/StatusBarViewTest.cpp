// The status bar as a widget, driven through its hooks: the trading-state reply, the A-share
// layout, the marquee's show types, entitlement filtering and redraw throttle, the connection
// icon, node menu and state window, and pictures of the bar in both skins.
#include "tests/ui/statusbar/StatusBarTestSupport.h"

#include "core/common/CommonTools.h"
#include "data/prefs/QVMarqueeLists.h"
#include "data/push/QVPushServices.h"
#include "proto/basic_data.pb.h"
#include "proto/market_list.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "ui/controls/QVHoverLineButton.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/statusbar/QVMarqueeView.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QTest>

using namespace statusbartest;

namespace {

// Builds a reply whose entitlement texts match what the tests store beforehand (LV2, 101, both
// futures flags true), so an accepted reply changes no entitlement. A test that wants an
// announcement alters one field of the result, and the three codes vary the trading states
// independently.
HqPublicQuerySimpleResponse tradeStatus(const char* hk, const char* ashare, const char* us)
{
    HqPublicQuerySimpleResponse r;
    r.mutable_data()->mutable_tradestatushk()->set_code(hk);
    r.mutable_data()->mutable_tradestatusashare()->set_code(ashare);
    r.mutable_data()->mutable_tradestatusus()->set_code(us);
    r.set_hkperm("LV2");
    r.set_usperm("CONSOLIDATED");
    r.set_hkfuturesperm("PERMISSION");
    r.set_sgpfuturesperm("PERMISSION");
    return r;
}

QStringList codesOf(const QList<QVStatusBarView::StockPtr>& list)
{
    QStringList out;
    for (const auto& m : list)
        out << m->securityCode();
    return out;
}

class StatusBarView : public StatusBarFixture {};

} // namespace

TEST_F(StatusBarView, TradeStatusReplySetsTheLabelsAndAnnouncesEntitlementChanges)
{
    QVStatusBarView& b = makeBar();
    EXPECT_EQ(b.usLabel()->text(), u"----") << "until the first accepted reply";
    // Drops whatever was sent while the bar was built, so that sent[0] and sent[1] below are the
    // first two requests of this refresh.
    sent.clear();
    b.refreshEvent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, HqRealTimeQuerySimplesRequestMsgType) << "74 goes first";
    EXPECT_EQ(sent[1].type, HqPublicQueryTradeStatusRequestMsgType);
    EXPECT_EQ(sent[1].connection, QVSocketManager::Hq);
    EXPECT_EQ(static_cast<const HqPublicQueryTradeStatusRequest&>(*sent[1].message).apiversion(), "1");

    QList<int> masks;
    int depthPosts = 0;
    // Declared after `masks` and `depthPosts`, which its callbacks capture by reference, so the
    // listener is destroyed before them.
    QObject listener;
    QVNotificationCenter::defaultCenter().addObserver(&listener, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [&](const QVNotification& n) {
                                                          masks << n.userInfo.value(QStringLiteral("object")).toInt();
                                                      });
    QVNotificationCenter::defaultCenter().addObserver(&listener,
                                                      QVMarketPermission::kUSDepthBookPermissionChangeNotification,
                                                      [&](const QVNotification&) { ++depthPosts; });
    QVMarketPermission& p = UserModel::currentUser().marketPermission();
    p.hkPermission = QStringLiteral("LV2");
    p.usHqPermission = 101;
    p.hkFuturesPermission = true;
    p.usCodeIndicesPermission = QStringLiteral("0");
    p.depthOrderBookPermission = QStringLiteral("");

    // The id is copied out as a string because the Sent entry may move when `sent` grows. The same
    // id is answered several times below: a question is not used up by its first answer.
    const QString id = last(HqPublicQueryTradeStatusRequestMsgType)->id;
    // Another requester's answer and a failed one change nothing.
    QObject other;
    // Differs from the stored state in the codes and has no SGP futures entitlement. Sent first
    // under a foreign id and then with response code 1, it has to leave the labels at their
    // placeholder and post nothing.
    HqPublicQuerySimpleResponse changed = tradeStatus("3", "4", "5");
    changed.set_sgpfuturesperm("NO_PERMISSION");
    b.stockMarketOpenCallback(answer(CommonTools::generalRequestID(&other), changed));
    b.stockMarketOpenCallback(answer(id, changed, 1));
    EXPECT_EQ(b.hkLabel()->text(), u"----");
    EXPECT_TRUE(p.SGPFuturesPermission == false);
    EXPECT_TRUE(masks.isEmpty());

    // With this flag on, every entitlement in the next reply equals the stored one, so that reply
    // shows the labels taking the new states without any announcement. It also prepares the later
    // step, where the flag has to fall from true to false.
    p.SGPFuturesPermission = true;
    b.stockMarketOpenCallback(answer(id, tradeStatus("3", "4", "")));
    EXPECT_EQ(b.hkLabel()->text(), u"交易中");
    EXPECT_EQ(b.shLabel()->text(), u"午间休市");
    EXPECT_EQ(b.usLabel()->text(), u"") << "a market without state shows nothing";
    EXPECT_EQ(b.codeUS(), u"----");
    EXPECT_TRUE(masks.isEmpty()) << "every entitlement equal: nothing posted";
    b.stockMarketOpenCallback(answer(id, changed));
    // Only the SGP futures entitlement differs from what is stored, so a single notification
    // arrives, with 32 as its mask. The US code is now "5" where it was empty, which is why that
    // label changes from blank to the closed text.
    EXPECT_EQ(masks, QList<int>{32});
    EXPECT_EQ(b.usLabel()->text(), u"已收盘");
    EXPECT_EQ(depthPosts, 0);
    // The depth book text goes from empty to ARCA. That change has its own notification, and the
    // count shows that the earlier replies, which carried no such text, did not trigger it.
    changed.set_depthbookperms("ARCA");
    b.stockMarketOpenCallback(answer(id, changed));
    EXPECT_EQ(depthPosts, 1);
    EXPECT_EQ(p.depthOrderBookPermission, u"ARCA");
}

// The trading-state answer was read on the server when it was asked: a Hong Kong level told
// since (another client took the real-time level) stands, the answer's other parts are taken,
// and the next question's answer takes the level as the server then says.
TEST_F(StatusBarView, ATradeStatusAnswerAskedBeforeALevelWasToldLeavesThatLevel)
{
    QVStatusBarView& b = makeBar();
    QVMarketPermission& p = UserModel::currentUser().marketPermission();
    p.hkPermission = QStringLiteral("LV2");
    p.usHqPermission = 101;
    p.hkFuturesPermission = true;
    p.SGPFuturesPermission = true;
    p.usCodeIndicesPermission = QStringLiteral("0");
    p.depthOrderBookPermission = QStringLiteral("");
    QList<int> masks;
    QObject listener;
    QVNotificationCenter::defaultCenter().addObserver(&listener, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [&](const QVNotification& n) {
                                                          masks << n.userInfo.value(QStringLiteral("object")).toInt();
                                                      });
    // Cleared so that the id read next belongs to this refresh and not to a request made while the
    // bar was built.
    sent.clear();
    b.refreshEvent();
    ASSERT_NE(last(HqPublicQueryTradeStatusRequestMsgType), nullptr);
    const QString asked = last(HqPublicQueryTradeStatusRequestMsgType)->id;

    // The level changes after the question left and before its answer arrives. The answer still
    // says LV2, so taking it whole would put back the older level and post a change; the checks
    // below rule out both while the trading states are still accepted.
    ASSERT_TRUE(p.takeToldHkLevel(QStringLiteral("BMP"))) << "the take-over, past the question on its way";
    b.stockMarketOpenCallback(answer(asked, tradeStatus("3", "4", "5")));
    EXPECT_EQ(p.hkPermission, u"BMP");
    EXPECT_TRUE(masks.isEmpty());
    EXPECT_EQ(b.hkLabel()->text(), u"交易中") << "the trading states are taken";
    // An answer of the bar's whose question is no longer known (long past) leaves the level too.
    b.stockMarketOpenCallback(answer(CommonTools::generalRequestID(&b), tradeStatus("3", "4", "5")));
    EXPECT_EQ(p.hkPermission, u"BMP");

    // Time has to move on before the bar is refreshed again. The ASSERT_NE below makes sure a new
    // question really went out, since replaying the old id would only repeat the first case.
    advance(3000);
    b.refreshEvent();
    const QString next = last(HqPublicQueryTradeStatusRequestMsgType)->id;
    ASSERT_NE(next, asked);
    b.stockMarketOpenCallback(answer(next, tradeStatus("3", "4", "5")));
    EXPECT_EQ(p.hkPermission, u"LV2");
    // The level goes from BMP back to LV2 and the other entitlements already match, so the list
    // holds exactly one mask, and the earlier answers added nothing to it.
    EXPECT_EQ(masks, QList<int>{QVMarketPermission::HkLevel});
}

TEST_F(StatusBarView, TheAShareLabelFollowsTheEntitlement)
{
    QVStatusBarView& b = makeBar();
    // A child of a hidden window reports isVisible() as false whatever its own state, so the
    // visibility checks below mean something only once the bar is shown.
    b.show();
    EXPECT_FALSE(b.shLabel()->isVisible());
    EXPECT_FALSE(b.hsIcon()->isVisible());
    // QRect::right() is x + width - 1, so adding 1 gives the true edge. Without the A-share part
    // the Hong Kong label ends 8 pixels before the US icon; once the entitlement comes, the
    // A-share icon takes that place with the same gap.
    EXPECT_EQ(b.hkLabel()->geometry().right() + 1, b.usIcon()->x() - 8);
    // Setting the field tells nobody, so the notification follows. The order matters: an observer
    // that reads the permission while being notified has to find the new value.
    UserModel::currentUser().marketPermission().ASharePermission = true;
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kAStockPermissionNotification);
    EXPECT_TRUE(b.shLabel()->isVisible());
    EXPECT_TRUE(b.hsIcon()->isVisible());
    EXPECT_EQ(b.hkLabel()->geometry().right() + 1, b.hsIcon()->x() - 8);
    EXPECT_EQ(b.usLabel()->geometry().right() + 1, b.width() - 35);
    EXPECT_TRUE(codesOf(b.khsArray()).contains(QStringLiteral("000001.SH"))) << "the A-share indices come in";
}

TEST_F(StatusBarView, ShowTypesChooseTheList)
{
    // Gives show type 3 its Hong Kong window. The window includes its start and excludes its end:
    // at 09:00:00 the Hong Kong and mainland list is shown, while 08:59:59 and 16:10:00 both give
    // the US list. Type 3 is stored before the bar is built, so the bar starts with it.
    QVClientConfig::shareClientConfig().setStockShowTime(QStringLiteral(R"({"hk":["09:00:00-16:10:00"]})"));
    QVMarqueeLists::setShowType(3);
    QVStatusBarView& b = makeBar();
    ASSERT_EQ(b.showType(), 3);
    const QStringList us{"DJI", "IXIC", "SPX"};
    EXPECT_EQ(codesOf(b.usArray()), us);
    for (const auto& [t, khs] : std::vector<std::pair<QTime, bool>>{
             {QTime(9, 0), true}, {QTime(16, 10), false}, {QTime(8, 59, 59), false}}) {
        SCOPED_TRACE(t.toString().toStdString());
        localTime = t;
        b.refreshEvent();
        EXPECT_EQ(b.marqueeArr() == b.khsArray(), khs);
    }

    // The same type chosen again posts nothing but still asks for the quotes; the settings item
    // keeps the type.
    int posts = 0;
    QObject listener;
    QVNotificationCenter::defaultCenter().addObserver(&listener, QVMarqueeLists::kMarqueeTypeChangedNotification,
                                                      [&](const QVNotification&) { ++posts; });
    int settingsOpened = 0;
    QVStatusBarServices services;
    services.showMarqueeSettings = [&] { ++settingsOpened; };
    b.setServices(services);
    // Choosing the current type is judged by two counters: no change notification may be posted,
    // yet the number of quote requests has to rise above this value.
    const int before = count(HqRealTimeQuerySimplesRequestMsgType);
    b.menuItemClick(3);
    EXPECT_EQ(posts, 0);
    EXPECT_GT(count(HqRealTimeQuerySimplesRequestMsgType), before);
    // Item 5 opens the settings through the injected service and is not a show type, so the stored
    // choice has to remain 3.
    b.menuItemClick(5);
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(b.showType(), 3);
    b.menuItemClick(2);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(QVMarqueeLists::showType(), 2);
    EXPECT_EQ(b.marqueeArr(), b.usArray());

    // Type 4 with nothing ticked: the US list on every refresh.
    QList<QVKHSSettingModel> none = QVMarqueeLists::getSelModels();
    for (auto& m : none)
        m.select = false;
    QVMarqueeLists::storeRows(none);
    b.settingWcDidChangedDatasource(QVariantList());
    b.menuItemClick(4);
    // Read after the switch to type 4, so a renewal caused by the switch itself is not counted.
    // The three refreshes that follow have to leave the number as it is, although each falls back
    // to the US list again.
    const int renewals = b.pushRenewals();
    for (int i = 0; i < 3; ++i) {
        b.refreshEvent();
        EXPECT_EQ(codesOf(b.marqueeArr()), us);
    }
    EXPECT_EQ(b.pushRenewals(), renewals) << "the empty list rebuilt on each tick does not renew the pushes";
}

TEST_F(StatusBarView, FuturesAndAShareIndicesFollowTheEntitlements)
{
    QVStatusBarView& b = makeBar();
    EXPECT_EQ(codesOf(b.khsArray()), (QStringList{"HSI.HK", "HSTECH.HK"}))
        << "no futures and no A-share entitlement: only the Hong Kong indices";
    // The flag alone does not reach the bar; the posted notification does. The futures entry is
    // then appended behind the two indices, so their positions in the list do not shift.
    UserModel::currentUser().marketPermission().hkFuturesPermission = true;
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QStringLiteral("object"), 8}});
    EXPECT_EQ(codesOf(b.khsArray()), (QStringList{"HSI.HK", "HSTECH.HK", "999010.HK"}));
    EXPECT_EQ(codesOf(b.marqueeArr()).size(), b.marqueeView()->maxCount() >= 3 ? 3 : 3);
}

TEST_F(StatusBarView, QuotesAreAskedWhileNeededAndRepliesFillTheModels)
{
    qv::PushServices push;
    // Makes HSTECH.HK the one security without auto refresh, so the two Hong Kong indices take
    // different paths through the quote requests. The fixture's TearDown does not touch the push
    // services, hence the reset at the end of this test.
    push.supportAutoRefresh = [](const QVStockItem& s) { return s.securityCode() != u"HSTECH.HK"; };
    qv::PushServices::install(push);
    QVMarqueeLists::setShowType(1);
    QVStatusBarView& b = makeBar();
    b.refreshEvent();
    const Sent* q = last(HqRealTimeQuerySimplesRequestMsgType);
    ASSERT_TRUE(q);
    const auto& request = static_cast<const HqRealTimeQuerySimplesRequest&>(*q->message);
    // The codes travel as one JSON text and are compared character by character, so key order,
    // spacing and list order all count. With neither futures nor A-share entitlement, just the two
    // Hong Kong indices are asked.
    EXPECT_EQ(request.securitycodes(),
              R"([{"securityCode":"HSI.HK","dataType":"10001"},{"securityCode":"HSTECH.HK","dataType":"10001"}])");
    EXPECT_EQ(request.appver(), "1");
    HqQuerySimpleBySecurityCodesResponse r;
    auto* a = r.add_data();
    a->set_securitycode("HSTECH.HK");
    a->set_lastprice("5012.5");
    a->set_highandlow("-12.5");
    a->set_highandlowlimited("-0.25");
    // A row for a code that is in none of the bar's lists. It must not disturb the row before it,
    // whose price is checked after the callback.
    r.add_data()->set_securitycode("NOT.HK");
    b.pbDetailListCallBack(answer(q->id, r));
    EXPECT_EQ(b.khsArray()[1]->lastPrice(), u"5012.5");
    b.refreshEvent();
    // HSTECH.HK got its price from the reply and has no auto refresh, so it drops out of the
    // request. HSI.HK supports auto refresh and received no row, so it is still asked.
    EXPECT_EQ(b.lastRequestedCodes(), QStringList{"HSI.HK"}) << "a model without auto refresh is asked until it has a price";
    qv::PushServices::resetForTesting();
}

TEST_F(StatusBarView, APushBurstRedrawsOnceHalfASecondAfterItsFirstPush)
{
    QVMarqueeLists::setShowType(1);
    QVStatusBarView& b = makeBar();
    QVMarqueeView* marquee = b.marqueeView();
    const int before = marquee->reloadCount();
    // The deadline counts from the first push. The twentieth comes 19 × 15 = 285 ms later; if each
    // push restarted the wait, the redraw would be due at 785 ms and a steady stream could put it
    // off without end. The expected time is 500 ms after this moment.
    const QDateTime first = now;
    for (int i = 0; i < 20; ++i) {
        StatisticsNotify n;
        n.set_stockcode("HSI.HK");
        b.subcribePushCallbackWithNotify(n);
        advance(15); // twenty pushes within 0.3 s
    }
    EXPECT_EQ(marquee->reloadCount(), before);
    EXPECT_EQ(b.marqueeDelayModel().fireDate(), first.addMSecs(500));
    // The fixture's clock triggers no timer, so the delayed action is run by hand. Twenty pushes
    // then add up to one reload.
    b.marqueeDelayModel().delaySelector();
    EXPECT_EQ(marquee->reloadCount(), before + 1);

    // A level-1 push: price level 2 changes nothing, side "1" writes the ask.
    OrderBookNotify book;
    book.set_stockcode("HSI.HK");
    book.set_pricelevel("2");
    book.set_side("1");
    book.set_price("100");
    b.subOneLvPushCallBack(book);
    EXPECT_TRUE(b.khsArray()[0]->askPrice().isEmpty());
    // The same message, now at level 1, writes the price and the volume. The volume keeps its
    // ".0", which shows that the text is not converted through a number.
    book.set_pricelevel("1");
    book.set_quantity("1500.0");
    b.subOneLvPushCallBack(book);
    EXPECT_EQ(b.khsArray()[0]->askPrice(), u"100");
    EXPECT_EQ(b.khsArray()[0]->askVol(), u"1500.0") << "a Hong Kong volume is kept as pushed";
}

TEST_F(StatusBarView, TheStateWindowOpensAtMostOncePer30Seconds)
{
    QWidget main;
    main.resize(1200, 700);
    // The bar has two owners here: its Qt parent on the stack and the fixture's pointer. `main`
    // going first would delete the bar and leave `bar` dangling for TearDown, so the reset on the
    // last line has to be reached; an ASSERT that returns early would skip it.
    bar = std::make_unique<QVStatusBarView>(&main, hooks());
    connectedState = 1;
    up[0] = false;
    bar->serverNetworkLinks();
    EXPECT_EQ(bar->stateWinOpenCount(), 0) << "the window is not shown yet";
    // The hidden attempt came two seconds earlier. Had it counted as an opening, the 30-second
    // spacing would hold back the one expected just below.
    advance(2000);
    main.show();
    bar->serverNetworkLinks();
    EXPECT_EQ(bar->tipText(), u"交易断开");
    EXPECT_EQ(bar->stateWinOpenCount(), 1)
        << "the first disconnection the user can see opens it at once: an attempt that could not open does not count";
    bar->closeConnectStateWin();
    // The window first opened at 2 s and this disconnection comes at 12 s. The second opening is
    // due at 2 + 30 = 32 s, so 20 s remain and the delay is set instead of opening at once.
    advance(10000);
    bar->serverNetworkLinks();
    EXPECT_EQ(bar->stateWinOpenCount(), 1);
    EXPECT_EQ(bar->delayModel().fireDate(), now.addMSecs(20000)) << "the second opening 30 s after the first";
    advance(20000);
    bar->delayModel().delaySelector();
    EXPECT_EQ(bar->stateWinOpenCount(), 2);
    EXPECT_TRUE(bar->ipStateWc()->isVisible());
    // All up again: closed 1.2 s later.
    connectedState = 0;
    up[0] = true;
    bar->serverNetworkLinks();
    // The closing runs on a real timer, not on the fixture's clock, so the test has to spin the
    // event loop and wait, up to a deadline.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->ipStateWc()->isVisible(); }, qvtest::deadlineMs(5000)));
    bar.reset(); // before the window that holds it
}

TEST_F(StatusBarView, TheNodeMenuShowsGradesTheNodeInUseAndTheStateItem)
{
    QVServerIPNode fast, slow;
    fast.code = QStringLiteral("HK1");
    fast.name = QStringLiteral("香港一");
    slow.code = QStringLiteral("SZ1");
    slow.name = QStringLiteral("深圳一");
    QVIPItem a;
    a.reachable = true;
    // An average of 40 puts the first node in the better grade and 180 puts the second in the next
    // one. The two grades differ in text and in colour, which the title and pixel checks below
    // tell apart.
    a.avgRespTime = 40;
    fast.ipList = {a, a, a};
    a.avgRespTime = 180;
    slow.ipList = {a, a, a};
    qv::SocketNodeManager::shared().setQvIpList({fast, slow});
    QVIPItem inUse;
    // The node in use is matched by its code. In automatic mode its title ends in a ".", which is
    // why the second node has one in the expected list.
    inUse.ipNodeCode = QStringLiteral("SZ1");
    QVSocketManager::shareSocketManager().setHqIpObj(inUse);
    QVStatusBarView& b = makeBar();
    ASSERT_TRUE(b._resetUpIpNodesListMenu());
    QStringList titles;
    for (QAction* act : b.ipNodeListMenu()->actions())
        if (!act->isSeparator())
            titles << act->text();
    EXPECT_EQ(titles, (QStringList{"自动选择服务器 (推荐)", "香港一  (优)", "深圳一  (良)."}));
    // Drawn: each grade in its colour after the name, the automatic item without one.
    const auto drawnMenu = [&] {
        QMenu* menu = b.ipNodeListMenu();
        // The menu is never popped up, so it has to be polished and sized by hand before it is
        // drawn; otherwise the rows would not yet have their final geometry.
        menu->ensurePolished();
        menu->resize(menu->sizeHint());
        return menu->grab().toImage();
    };
    // Counts the rows without separators: 0 is the automatic item, 1 and 2 are the nodes. The
    // actions are read afresh on each call because the menu is rebuilt between the calls.
    const auto rowOf = [&](qsizetype index) {
        QList<QAction*> rows;
        for (QAction* act : b.ipNodeListMenu()->actions())
            if (!act->isSeparator())
                rows << act;
        return b.ipNodeListMenu()->actionGeometry(rows.at(index));
    };
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        ASSERT_TRUE(b._resetUpIpNodesListMenu());
        const QImage menu = drawnMenu();
        // The skin colour is first adjusted to the menu's background. The test runs the same
        // calculation with the menu's own palette, so the expected colour follows the skin.
        const QColor good = qv::readableShade(qv::skinColor(QStringLiteral("kTheme_t_sysMaintain")),
                                              b.ipNodeListMenu()->palette().color(QPalette::Window));
        EXPECT_TRUE(qvtest::hasColor(menu, rowOf(1), QColor(0x1A, 0xA6, 0x65), 40));
        EXPECT_FALSE(qvtest::hasColor(menu, rowOf(1), good, 40));
        EXPECT_TRUE(qvtest::hasColor(menu, rowOf(2), good, 40));
        EXPECT_FALSE(qvtest::hasColor(menu, rowOf(0), QColor(0x1A, 0xA6, 0x65), 40));
        // "(良)" reads on the menu: its grade's colour against the row's background.
        const QRect row = rowOf(2);
        // Two pixels in from the right edge at half height lies beyond the text, so this is the
        // row's background and not a stroke.
        const QColor background = menu.pixelColor(row.right() - 2, row.center().y());
        EXPECT_GE(qvtest::contrastRatio(good, background), 3.0) << good.name().toStdString() << " on " << background.name().toStdString();
    }
    // On a dark menu the automatic item, "(推荐)" included, is drawn in the menu's light text:
    // no stroke of its text, which ends in "(推荐)", is darker than its row.
    {
        QMenu* m = b.ipNodeListMenu();
        QPalette dark = m->palette();
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            dark.setColor(role, QColor(0x26, 0x2A, 0x33));
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            dark.setColor(role, QColor(0xE6, 0xE6, 0xE6));
        m->setPalette(dark);
        ASSERT_TRUE(b._resetUpIpNodesListMenu());
        const QImage menu = drawnMenu();
        const QRect automatic = rowOf(0);
        // The row's own grey is the one most of its pixels have.
        QMap<int, int> grays;
        // Counts how often each grey occurs. The background covers more of the row than the text
        // does, so the most frequent grey is the row's own. value() returns 0 for an absent key,
        // which lets the first entry win over the starting rowGray of 0.
        for (int y = automatic.top(); y <= automatic.bottom(); ++y)
            for (int x = automatic.left(); x <= automatic.right(); ++x)
                ++grays[qGray(menu.pixel(x, y))];
        int rowGray = 0;
        for (auto it = grays.cbegin(); it != grays.cend(); ++it)
            if (it.value() > grays.value(rowGray))
                rowGray = it.key();
        int darkest = 255;
        for (int y = automatic.top() + 1; y < automatic.bottom(); ++y)
            for (int x = automatic.center().x(); x < automatic.right() - 4; ++x) // right of the check mark
                darkest = qMin(darkest, qGray(menu.pixel(x, y)));
        // The margin of 16 leaves room for antialiasing. On a row painted in the window colour set
        // above, whose grey is 42, the darkest pixel may go down to 26; a black stroke at 0 fails.
        EXPECT_GE(darkest, rowGray - 16) << "a dark stroke on the dark menu";
        m->setPalette(QPalette());
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    ASSERT_TRUE(b._resetUpIpNodesListMenu());

    // A disconnection while the menu is open puts the state item and a separator on top.
    b.setIpMenuOpen(true);
    connectedState = 2;
    b.serverNetworkLinks();
    QList<QAction*> items = b.ipNodeListMenu()->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0]->data().toInt(), qv::statusbar::kConnectStateTag);
    EXPECT_EQ(items[0]->text(), u"已断线，点击重连");
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_TRUE(qvtest::hasColor(drawnMenu(), b.ipNodeListMenu()->actionGeometry(items[0]), QColor(0x00, 0x8C, 0xFF), 40))
        << "the reconnect link is blue";
    connectedState = 0;
    b.serverNetworkLinks();
    EXPECT_NE(b.ipNodeListMenu()->actions().first()->data().toInt(), qv::statusbar::kConnectStateTag);

    // Clicking the node in use (index 0) in automatic mode only makes it the user's choice; a
    // user-chosen node takes the "." away.
    b._ipMenuClick(1);
    ASSERT_TRUE(qv::SocketNodeManager::shared().userSelectedIpNode());
    EXPECT_EQ(qv::SocketNodeManager::shared().userSelectedIpNode()->code, u"HK1");
    EXPECT_TRUE(reports.isEmpty());
    b._resetUpIpNodesListMenu();
    for (QAction* act : b.ipNodeListMenu()->actions())
        EXPECT_FALSE(act->text().endsWith(u'.'));
    // The node in use lives in the shared socket manager, which the fixture does not reset, so it
    // is cleared here for the tests that follow.
    QVSocketManager::resetForTesting();
}

TEST_F(StatusBarView, PicturesInBothSkins)
{
    // The entitlements come before the bar is built, so its list holds the futures entry from the
    // start; the index 2 used below depends on that.
    UserModel::currentUser().marketPermission().ASharePermission = true;
    UserModel::currentUser().marketPermission().hkFuturesPermission = true;
    QVMarqueeLists::setShowType(1);
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QVDataCenter::resetForTesting();
        up[0] = false;
        QVStatusBarView& b = makeBar(1400);
        b.show();
        // `sent` keeps the requests of both passes. last() searches from the end, so the second
        // pass gets the id of its own bar and not that of the destroyed one.
        const QString id = last(HqPublicQueryTradeStatusRequestMsgType)->id;
        b.stockMarketOpenCallback(answer(id, tradeStatus("3", "5", "1")));
        const auto& list = b.khsArray();
        ASSERT_GE(list.size(), 3);
        // One entry rises, one falls and the third is a future with a premium, so a single picture
        // covers the differently coloured parts of the marquee.
        list[0]->setLastPrice(QStringLiteral("19876.54"));
        list[0]->setHighAndLow(QStringLiteral("123.4"));
        list[0]->setHighAndLowLimited(QStringLiteral("0.62"));
        list[1]->setLastPrice(QStringLiteral("4321.0"));
        list[1]->setHighAndLow(QStringLiteral("-21.5"));
        list[1]->setHighAndLowLimited(QStringLiteral("-0.50"));
        list[2]->setLastPrice(QStringLiteral("19850"));
        list[2]->setPremiumOrDiscount(QStringLiteral("-35"));
        // The prices were written straight into the models, past the pushes and their delayed
        // redraw, so the strip has to be reloaded before the picture is taken.
        b.marqueeView()->reloadDataWithStocks(b.marqueeArr());
        // The file name depends on the white skin's ID being zero.
        const QImage shot = qvtest::saveShot(b, QStringLiteral("QVStatusBarView-%1.png").arg(skin ? "dark" : "white"));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, 20), qv::skinColor(QStringLiteral("kTheme_bottom_bar")), 4));
        EXPECT_TRUE(qvtest::hasColor(shot, b.hkLabel()->geometry(), qv::skinColor(QStringLiteral("kTheme_t_main")), 60));
        // The buttons sit deeper in the widget tree, so their position is mapped into the bar's
        // coordinates, which are those of the picture. A label's plain geometry() counts from its
        // direct parent.
        auto area = [&](QWidget* w) { return QRect(w->mapTo(&b, QPoint(0, 0)), w->size()); };
        QVMarqueeItemView* rise = b.marqueeView()->itemViews()[0];
        QVMarqueeItemView* fall = b.marqueeView()->itemViews()[1];
        EXPECT_TRUE(qvtest::hasColor(shot, area(rise->dataButton()), qv::skinColor(QStringLiteral("kTheme_main_rise")), 60));
        EXPECT_TRUE(qvtest::hasColor(shot, area(fall->dataButton()), qv::skinColor(QStringLiteral("kTheme_main_fall")), 60));
        EXPECT_TRUE(qvtest::hasColor(shot, area(b.tipsButton()), QColor(0xE6, 0x16, 0x2D), 40)) << "the unlinked icon";
        // Destroyed before the next pass switches the skin and resets the data center. makeBar
        // alone would build the new bar while the old one still exists.
        bar.reset();
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}
