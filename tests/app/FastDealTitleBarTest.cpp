// The fast trade window's own part, with a recording content in place of the ticket: how an
// opening request reaches the content (the order-book flag over the side, the side only when
// asked), the title's market word and account ("--" where there is none to show), the market
// menu by the user's rights, the lock and pin buttons, the funds menu, and the maintenance notice
// with its tip; pictures of the title bar in both skins.
#include "app/dialogs/QVFastDealAccountInfoWC.h"

#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QVStockItem security(const char* code, qint64 market, int stockType = 0)
{
    QVStockItem s = QVStockItem::itemWithCode(QString::fromLatin1(code), QStringLiteral("name"), QStringLiteral("10000"));
    s.setMarketType(market);
    s.setStockType(stockType);
    return s;
}

// What the window passed to its content.
struct Recorded {
    QStringList calls;
};


struct RecordingDelegate : FastDealDelegate {
    QStringList calls;
    void fastDealWindowIsPlacedAtTheTop(bool top) override { calls << QStringLiteral("top:%1").arg(top); }
    void fastDealAccountTypeChange(int tradeType) override { calls << QStringLiteral("type:%1").arg(tradeType); }
    void fastDealLockAction(bool unlock, int tradeType) override
    {
        calls << QStringLiteral("%1:%2").arg(unlock ? u"unlock" : u"lock").arg(tradeType);
    }
    void fastDealFundsAction(int tag) override { calls << QStringLiteral("funds:%1").arg(tag); }
};

class FastDealTitleBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserModel::resetForTesting();
        UserModel& u = UserModel::currentUser();
        u.setStatus(QStringLiteral("6"));
        u.setStockAccount(QStringLiteral("60000001"));
        auto* log = &recorded;
        QVFastDealAccountInfoWC::contentFactory() = [log](QWidget* parent) {
            QVFastDealAccountInfoWC::Content c;
            c.view = new QWidget(parent);
            c.setStockItem = [log](const QVStockItem& s, int tradeType) {
                log->calls << QStringLiteral("stock:%1:%2").arg(s.securityCode()).arg(tradeType);
            };
            c.changeDealDirection = [log](int d) { log->calls << QStringLiteral("side:%1").arg(d); };
            c.convenientlyTradeClick = [log](const QVariantMap& m) {
                log->calls << QStringLiteral("level:%1").arg(m.value(QStringLiteral("price")).toString());
            };
            c.dealTypeChange = [log](int t) { log->calls << QStringLiteral("market:%1").arg(t); };
            c.refreshDate = [log] { log->calls << QStringLiteral("refresh"); };
            c.handleHotKeyEventWithKeyId = [log](const QString& k, bool n) {
                log->calls << QStringLiteral("key:%1:%2").arg(k).arg(n);
            };
            return c;
        };
    }
    void TearDown() override
    {
        QVFastDealAccountInfoWC::contentFactory() = {};
        QVFastDealAccountInfoWC::maintenanceNotice() = {};
        QVClientConfig::shareClientConfig().urls().setValueForKey(QJsonValue(QString()), "UnifiedPurchasingPowerSettings");
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        UserModel::resetForTesting();
    }

    Recorded recorded;
};

QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text() + u'|' + a->data().toString();
    return texts;
}

} // namespace

TEST_F(FastDealTitleBar, OpeningRequestsSetTheSideOnlyWhenAskedAndPreparedOrdersGoFirst)
{
    struct Case {
        const char* what;
        bool rechoose;
        int type;
        bool level;
        const char* expected;
    };
    const Case cases[] = {
        // An order-book level's prepared order carries its own side: rechoose and type are ignored.
        {"order-book level with rechoose and sell", true, 1, true, "level:380.2"},
        {"order-book level without rechoose", false, 0, true, "level:380.2"},
        // Rechoose NO keeps whatever side the ticket shows.
        {"no rechoose", false, 1, false, ""},
        {"rechoose buy", true, 0, false, "side:1"},
        {"rechoose, any other type sells", true, 7, false, "side:2"},
    };
    QVFastDealAccountInfoWC window;
    EXPECT_EQ(window.minimumSize(), QSize(1200, 312));
    EXPECT_EQ(window.maximumSize(), QSize(1200, 312)) << "not resizable";
    const QVariantMap level{{QStringLiteral("price"), QStringLiteral("380.2")}, {QStringLiteral("isBuyLev"), true}};
    for (const Case& c : cases) {
        recorded.calls.clear();
        window.fastTradeWin(security("00700.HK", 0), c.rechoose, c.type, c.level, level);
        QStringList expected{QStringLiteral("stock:00700.HK:0")};
        if (*c.expected)
            expected << QString::fromLatin1(c.expected);
        EXPECT_EQ(recorded.calls, expected) << c.what;
    }

    // The trade market of the security: Singapore's stocks trade on the Hong Kong ticket,
    // futures contracts (wherever listed) on the futures ticket.
    const struct {
        QVStockItem stock;
        int tradeType;
        const char* title;
    } markets[] = {
        {security("A17U.SG", 3), 0, "港股交易 60000001"},
        {security("AAPL", 2), 2, "美股交易 --"},
        {security("600519.SH", 1), 1, "A股交易 60000001"},
        {security("CN2601", 3, 4201), 3, "期货交易 60000001"},
    };
    for (const auto& m : markets) {
        recorded.calls.clear();
        window.fastTradeWin(m.stock, false, 0, false, {});
        EXPECT_EQ(window.tradeType(), m.tradeType) << m.stock.securityCode().toStdString();
        EXPECT_EQ(window.marketType(), m.stock.marketType());
        EXPECT_EQ(recorded.calls.value(0), QStringLiteral("stock:%1:%2").arg(m.stock.securityCode()).arg(m.tradeType));
        EXPECT_EQ(window.titleText(), QString::fromUtf8(m.title)) << m.stock.securityCode().toStdString();
    }
}

TEST_F(FastDealTitleBar, TheTitleShowsTheAccountOnlyWhereTheUserHasOne)
{
    struct Case {
        const char* what;
        const char* status;
        const char* us;
        const char* aShare;
        const char* futures;
        const char* account;
        qint64 market;
        const char* title;
    };
    const Case cases[] = {
        {"Hong Kong with a securities account", "6", "0", "0", "0", "60000001", 0, "港股交易 60000001"},
        {"no account number", "6", "0", "0", "0", "", 0, "港股交易 --"},
        {"US without any market account", "6", "0", "1", "0", "60000001", 2, "美股交易 --"},
        {"US with the US account", "6", "2", "0", "0", "60000001", 2, "美股交易 60000001"},
        {"US, any market account will do", "6", "0", "0", "2", "60000001", 2, "美股交易 60000001"},
        {"no securities account", "1", "0", "0", "0", "60000001", 0, "港股交易 --"},
        {"A-share", "6", "0", "2", "0", "60000001", 1, "A股交易 60000001"},
        {"Singapore", "6", "0", "0", "0", "60000001", 3, "港股交易 60000001"},
    };
    for (const Case& c : cases) {
        UserModel& u = UserModel::currentUser();
        u.setStatus(QString::fromLatin1(c.status));
        u.setUsStockStatus(QString::fromLatin1(c.us));
        u.setAgtStockStatus(QString::fromLatin1(c.aShare));
        u.setHkFuturesStockStatus(QString::fromLatin1(c.futures));
        u.setStockAccount(QString::fromLatin1(c.account));
        QVFastDealAccountInfoWC window;
        window.fastTradeWin(security("X", c.market), false, 0, false, {});
        EXPECT_EQ(window.titleText(), QString::fromUtf8(c.title)) << c.what;
        // The invisible market button spans the title and its fold mark.
        EXPECT_EQ(window.marketButton()->geometry().left(), window.titleLabel()->geometry().left()) << c.what;
        EXPECT_EQ(window.marketButton()->geometry().right(), window.titleLabel()->geometry().right() + 20) << c.what;
    }
}

TEST_F(FastDealTitleBar, TheMarketMenuFollowsTheRightsOfItsFirstUse)
{
    struct Case {
        const char* what;
        bool aShares;
        bool futures;
        const char* account;
        QStringList items;
    };
    const QList<Case> cases{
        {"neither A-shares nor futures", false, false, "60000001",
         {QStringLiteral("港股交易 60000001|1"), QStringLiteral("美股交易 60000001|2")}},
        {"every market, no account number", true, true, "",
         {QStringLiteral("港股交易 --|1"), QStringLiteral("美股交易 --|2"), QStringLiteral("A股交易 --|3"),
          QStringLiteral("期货交易 --|4")}},
        {"futures only", false, true, "60000001",
         {QStringLiteral("港股交易 60000001|1"), QStringLiteral("美股交易 60000001|2"), QStringLiteral("期货交易 60000001|4")}},
    };
    for (const Case& c : cases) {
        UserModel& u = UserModel::currentUser();
        u.marketPermission().ASharePermission = c.aShares;
        u.whiteList().supportSpTrade = c.futures;
        u.setStockAccount(QString::fromLatin1(c.account));
        QVFastDealAccountInfoWC window;
        EXPECT_EQ(menuTexts(window.marketMenu()), c.items) << c.what;
        // Made once: later rights do not change it.
        u.marketPermission().ASharePermission = !c.aShares;
        EXPECT_EQ(menuTexts(window.marketMenu()), c.items) << c.what;
    }

    // A choice tells the router its trade market and shows the item's title; the market type of
    // the last security stays.
    UserModel& u = UserModel::currentUser();
    u.setStockAccount(QStringLiteral("60000001"));
    u.marketPermission().ASharePermission = true;
    u.whiteList().supportSpTrade = true;
    u.setHasLoginStockAccount(true);
    u.setHasLoginStockSpAccount(false);
    QVFastDealAccountInfoWC window;
    RecordingDelegate router;
    window.setDelegate(&router);
    window.fastTradeWin(security("AAPL", 2), false, 0, false, {});
    EXPECT_EQ(window.lockImageName(), QStringLiteral("QVCommon_locktrade_open"));
    QMenu* menu = window.marketMenu();
    ASSERT_EQ(menu->actions().size(), 4);
    menu->actions().at(3)->trigger();
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("type:3")});
    EXPECT_EQ(window.tradeType(), 3);
    EXPECT_EQ(window.marketType(), 2);
    EXPECT_EQ(window.titleText(), QStringLiteral("期货交易 60000001"));
    EXPECT_EQ(window.lockImageName(), QStringLiteral("QVCommon_locktrade")) << "the futures account is locked";
    menu->actions().at(2)->trigger();
    EXPECT_EQ(window.tradeType(), 1);
    EXPECT_EQ(window.titleText(), QStringLiteral("A股交易 60000001"));
    // Identifiers map to trade markets; anything unknown is Hong Kong.
    for (const auto& [id, type] : {std::pair{"1", 0}, {"2", 2}, {"3", 1}, {"4", 3}, {"", 0}, {"9", 0}})
        EXPECT_EQ(QVFastDealAccountInfoWC::tradeTypeOfMenuIdentifier(QString::fromLatin1(id)), type) << id;

    // The menus hang under their buttons: the market menu 20 left and 5 below, funds 90 left.
    EXPECT_EQ(QVFastDealAccountInfoWC::menuTopLeft(QRect(400, 5, 80, 20), true), QPoint(380, 30));
    EXPECT_EQ(QVFastDealAccountInfoWC::menuTopLeft(QRect(1095, 5, 20, 20), false), QPoint(1005, 25));
}

TEST_F(FastDealTitleBar, LockPinAndFundsButtons)
{
    QVFastDealAccountInfoWC window;
    RecordingDelegate router;
    window.setDelegate(&router);
    UserModel& u = UserModel::currentUser();

    // The lock asks the main window to lock an unlocked market and to unlock a locked one, for
    // the window's trade market (the futures account for futures).
    struct Case {
        const char* status;
        bool securities;
        bool futures;
        int tradeType;
        const char* call; // "" for none
        const char* image;
    };
    const Case cases[] = {
        {"6", false, true, 0, "unlock:0", "QVCommon_locktrade"},
        {"6", true, false, 0, "lock:0", "QVCommon_locktrade_open"},
        {"6", true, false, 3, "unlock:3", "QVCommon_locktrade"},
        {"6", false, true, 3, "lock:3", "QVCommon_locktrade_open"},
        {"1", false, false, 0, "", "QVCommon_locktrade"},
        {"1", true, true, 3, "", "QVCommon_locktrade_open"},
    };
    for (const Case& c : cases) {
        u.setStatus(QString::fromLatin1(c.status));
        u.setHasLoginStockAccount(c.securities);
        u.setHasLoginStockSpAccount(c.futures);
        window.dealTypeChange(c.tradeType);
        router.calls.clear();
        window.lockButton()->click();
        EXPECT_EQ(router.calls.join(u','), QString::fromLatin1(c.call)) << c.status << " " << c.tradeType;
        EXPECT_EQ(window.lockImageName(), QString::fromLatin1(c.image)) << c.status << " " << c.tradeType;
    }
    // A lock change elsewhere redraws the lock at once.
    u.setHasLoginStockSpAccount(false);
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVRefreshDealLockKey"));
    EXPECT_EQ(window.lockImageName(), QStringLiteral("QVCommon_locktrade"));

    // The pin starts pinned; each click turns it and tells the router.
    EXPECT_TRUE(window.isTop());
    router.calls.clear();
    window.pinButton()->click();
    window.pinButton()->click();
    EXPECT_EQ(router.calls, (QStringList{QStringLiteral("top:0"), QStringLiteral("top:1")}));
    EXPECT_TRUE(window.isTop());

    // Funds: three pages, the unified buying power only with its page configured (at the
    // menu's first use); a tag outside them does nothing.
    EXPECT_EQ(window.fundsMenu()->actions().size(), 3);
    QVClientConfig::shareClientConfig().urls().setValueForKey(QJsonValue("https://broker.example/upp"),
                                                              "UnifiedPurchasingPowerSettings");
    EXPECT_EQ(window.fundsMenu()->actions().size(), 3) << "made once";
    QVFastDealAccountInfoWC second;
    second.setDelegate(&router);
    QMenu* funds = second.fundsMenu();
    ASSERT_EQ(funds->actions().size(), 4);
    EXPECT_EQ(funds->actions().at(3)->text(), QStringLiteral("统一购买力"));
    router.calls.clear();
    for (QAction* a : funds->actions())
        a->trigger();
    second.fundsAction(4);
    second.fundsAction(-1);
    EXPECT_EQ(router.calls, (QStringList{QStringLiteral("funds:0"), QStringLiteral("funds:1"), QStringLiteral("funds:2"),
                                         QStringLiteral("funds:3")}));
}

TEST_F(FastDealTitleBar, TheMaintenanceNoticeShowsWithATipSizedToItsText)
{
    // The tip: one line up to 200 points wide, 20 high; longer notices wrap at 200.
    QFont font = QApplication::font();
    qv::setFontPixels(font, 12);
    const QFontMetricsF metrics(font);
    const QString shortNotice = QStringLiteral("系统维护");
    const QSizeF small = QVFastDealAccountInfoWC::noticeTipSize(shortNotice);
    EXPECT_LT(small.width(), 200);
    EXPECT_NEAR(small.width(), metrics.horizontalAdvance(shortNotice), 0.01);
    EXPECT_EQ(small.height(), 20);
    QString longNotice = QStringLiteral("交易系统将于今晚22:00至次日06:00进行维护，期间暂停下单、改单及撤单，请提前安排。");
    while (metrics.horizontalAdvance(longNotice) < 450)
        longNotice += QStringLiteral("请留意。");
    const QSizeF wide = QVFastDealAccountInfoWC::noticeTipSize(longNotice);
    EXPECT_EQ(wide.width(), 200);
    EXPECT_GE(wide.height(), 3 * metrics.height()) << "wrapped over at least three lines";
    // A notice exactly as wide as the limit wraps too.
    QString edge;
    while (metrics.horizontalAdvance(edge + u'维') < 200)
        edge += u'维';
    EXPECT_LT(QVFastDealAccountInfoWC::noticeTipSize(edge).width(), 200);
    EXPECT_EQ(QVFastDealAccountInfoWC::noticeTipSize(edge + QStringLiteral("维维")).width(), 200);

    QString notice;
    QVFastDealAccountInfoWC::maintenanceNotice() = [&notice](int tradeType) { return tradeType == 2 ? notice : QString(); };
    auto& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        QVFastDealAccountInfoWC window;
        window.show();
        QLabel* label = window.findChild<QLabel*>(QStringLiteral("sysMaintenanceTit"));
        ASSERT_TRUE(label);
        // Empty: neither the notice nor its tip button.
        notice.clear();
        window.fastTradeWin(security("AAPL", 2), false, 0, false, {});
        EXPECT_FALSE(label->isVisible());
        EXPECT_FALSE(window.maintenanceButton()->isVisible());

        notice = longNotice;
        window.refreshDate();
        ASSERT_TRUE(label->isVisible());
        EXPECT_EQ(window.maintenanceText(), longNotice);
        EXPECT_EQ(window.maintenanceButton()->geometry(), label->geometry()) << "the tip button covers the notice";
        EXPECT_EQ(window.maintenanceButton()->text(), longNotice);
        EXPECT_EQ(window.maintenanceButton()->tipViewSize(), wide);
        EXPECT_TRUE(label->text().endsWith(u'…')) << "cut at its end";
        // Between the market button and the lock, 18 high, 2 below the bar's middle.
        EXPECT_EQ(label->x(), window.marketButton()->geometry().right() + 1 + 5);
        EXPECT_EQ(label->geometry().right() + 1 + 8, window.lockButton()->x());
        EXPECT_EQ(label->height(), 18);
        EXPECT_EQ(label->y(), (30 - 18) / 2 + 2);

        const QImage shot = qvtest::saveShot(window, QStringLiteral("fast_trade_title_%1.png").arg(skin));
        const QRect bar(0, 0, window.width(), QVFastDealAccountInfoWC::kTitleBarHeight);
        // The bar in its own colour, its bottom line, the title text in the main text colour and
        // the notice in the maintenance colour.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(40, 4), skins.colorForName(QStringLiteral("kTheme_FastBar_Bg")), 4)) << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(40, bar.height()), skins.colorForName(QStringLiteral("kTheme_l_main")), 4)) << skin;
        const QRect title(window.titleLabel()->mapTo(&window, QPoint(0, 0)), window.titleLabel()->size());
        EXPECT_GT(qvtest::countColor(shot, title, skins.colorForName(QStringLiteral("kTheme_t_main")), 40), 10) << skin;
        const QRect noticeArea(label->mapTo(&window, QPoint(0, 0)), label->size());
        EXPECT_GT(qvtest::countColor(shot, noticeArea, skins.colorForName(QStringLiteral("kTheme_t_sysMaintain")), 40), 10)
            << skin;
        // The content starts under the bar's line.
        EXPECT_EQ(window.contentView()->geometry().top(), QVFastDealAccountInfoWC::kTitleBarHeight + 1);

        // Another market without a notice hides it again.
        window.dealTypeChange(0);
        EXPECT_FALSE(label->isVisible());
        EXPECT_FALSE(window.maintenanceButton()->isVisible());
    }
}
