// The US depth book screen, its window and its offer banner offscreen: colour bands on the first
// three distinct bid prices, the height asked of the host with and without data and chart, the
// exchange, option and level menus, the window's title and scrolling tables, and the banner's
// texts and steps (also a refused activation, which takes the offer back and says so); pictures
// in both skins.
#include "core/config/QVClientConfig.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "core/base/QVNotificationCenter.h"
#include "quote/QVDepthBookSlot.h"
#include "quote/QVDepthBookerSwithVC.h"
#include "quote/QVDepthOrderBookVC.h"
#include "models/quote/BookMomentTick.h"
#include "quote/QVDepthOrderBookWC.h"
#include "quote/QVDepthTradeDisChartVC.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/menu/QVMenuDefaultCell.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Prices become text with exactly two decimals, so the floating-point noise of sums such as 9.97 -
// 0.01 * 3 is gone ("9.94") and the tests can compare price strings directly.
FiveLevModel level(double price, qint64 quantity, const char* mp)
{
    FiveLevModel m;
    m.price = QString::number(price, 'f', 2);
    m.aggregateQuantity = QString::number(quantity);
    m.mpId = QString::fromLatin1(mp);
    return m;
}

// Every stock here has type "20000". The name is read as UTF-8 because the tests pass Chinese
// names; the code is plain Latin text.
QVStockItem item(const char* code, const char* name)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString::fromUtf8(name), QStringLiteral("20000"));
}

// A colour drawn over another.
QColor over(const QColor& top, const QColor& under)
{
    // Mixes channel by channel by the top colour's alpha: at 0.25 the result is a quarter of the
    // top and three quarters of what lies under it. Skin colours may be translucent, and a picture
    // holds the mixed pixel, so probes compare with this opaque result.
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + under.redF() * (1 - a), top.greenF() * a + under.greenF() * (1 - a),
                            top.blueF() * a + under.blueF() * (1 - a));
}

// Runs the widgets without a back end: answers and pushes are handed straight to the book's data,
// and menus and alerts are caught in the two members below. The state behind the widgets is shared
// by the whole process, so it is reset both before and after a test.
class DepthBookView : public ::testing::Test {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        UserModel::resetForTesting();
        QVClientConfig::resetForTesting();
        QVDepthBookServices::resetForTesting();
        QVDepthBookerServices::resetForTesting();
        // TearDown leaves the preferences alone, so they are written afresh here: ten levels, and
        // the option bits 14 = 2 + 4 + 8, which leaves bit 1, merge same price, off.
        QVPreferenceManager::setPreferenceValue(10, USDepthBookData::kLevelKey);
        QVPreferenceManager::setPreferenceValue(14, USDepthBookData::kConfigKey);
        const auto e = [](const char* code, const char* topic, const char* merge) {
            return QJsonObject{{"code", code}, {"name", code}, {"topicId", topic}, {"mergeTopicId", merge}};
        };
        // NSDQ stands first on purpose of the menu test, which expects ARCA at the top: the order
        // shown must come from the code and not from this list.
        const QJsonArray exchanges{e("NSDQ", "82", "92"), e("ARCA", "81", "91"), e("BATS", "83", "93")};
        QVClientConfig::shareClientConfig().setValueForKey(
            QString::fromUtf8(QJsonDocument(exchanges).toJson(QJsonDocument::Compact)),
            QStringLiteral("depthOrderBookerConfig"));
        // Two of the three configured exchanges are permitted. BATS stays without the right, which
        // gives the exchange button its "(2)" and the menu test its refused row.
        UserModel::currentUser().marketPermission().depthOrderBookPermission = QStringLiteral("ARCA,NSDQ");
        // Takes the menu in place of popping it up, so a test can look at the menu and go on.
        QVDepthOrderBookVC::setMenuPopUpForTesting([this](QMenu* m) { popped = m; });
        QVDepthBookServices::current().alert = [this](const QString& t, const QString& text) { alerts << t + u'|' + text; };
        // Both services report into the one list, so a test sees an alert whichever of them raised
        // it.
        QVDepthBookerServices::current().alert = QVDepthBookServices::current().alert;
    }
    void TearDown() override
    {
        // The menu hook and the alert handlers capture this fixture, so they are removed before it
        // is destroyed.
        QVDepthOrderBookVC::setMenuPopUpForTesting({});
        QVDepthBookServices::resetForTesting();
        QVDepthBookerServices::resetForTesting();
        qv::resetEntitlementServicesForTesting();
        UserModel::resetForTesting();
        QVClientConfig::resetForTesting();
    }

    // An answer of ARCA's plain topic with these sides.
    static void feed(QVDepthOrderBookVC& book, const QList<FiveLevModel>& bids, const QList<FiveLevModel>& asks)
    {
        // The answer's key carries the security code taken from the book itself, so
        // refreshWithStock has to come before this call. Mind the order of the sides: takeAnswer
        // wants the asks first, while this helper takes the bids first.
        book.data().takeAnswer(QStringLiteral("id_code:%1_topicId:81").arg(book.data().stockItem().securityCode()), asks,
                               bids, QStringLiteral("9.99"));
    }

    // The last menu handed to the hook, null until one is opened; the book keeps it, the fixture
    // does not delete it.
    QMenu* popped = nullptr;
    // Alerts in the order they came, as title|text.
    QStringList alerts;
};

// Two participants share 10.00 so that the first three distinct prices cover four rows. From the
// sixth row the price falls a cent a row: bidsOf(12) ends at 9.90 with quantity 111. Fewer than
// five rows cannot be had; a smaller n still gives the five fixed ones.
QList<FiveLevModel> bidsOf(int n)
{
    QList<FiveLevModel> bids{level(10.00, 300, "ARCA"), level(10.00, 200, "MMAX"), level(9.99, 800, "ARCA"),
                             level(9.98, 500, "ARCA"), level(9.97, 400, "ARCA")};
    for (int i = 5; i < n; ++i)
        bids << level(9.97 - 0.01 * (i - 4), 100 + i, "ARCA");
    return bids;
}

// Prices rise a cent a row from 10.01 and quantities by 30 from 150. The tenth ask has 420, below
// the 800 bid at 9.99, so the bid sets the bar scale when ten levels are shown.
QList<FiveLevModel> asksOf(int n)
{
    QList<FiveLevModel> asks;
    for (int i = 0; i < n; ++i)
        asks << level(10.01 + 0.01 * i, 150 + 30 * i, "NSDQ");
    return asks;
}

} // namespace

// Takes one book per skin through three states: empty, filled with twelve levels a side, and
// switched to forty levels. The height is checked at every state, as it is what the host uses to
// make room.
TEST_F(DepthBookView, BandsHeightAndPicturesInBothSkins)
{
    for (int s : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(s);
        SCOPED_TRACE(s);
        QVDepthOrderBookVC book(false);
        double asked = 0;
        // Catches the height the book reports to its host, to be compared with wantedHeight()
        // below.
        book.lvlChangedBlock = [&](double h) { asked = h; };
        const QVStockItem apple = item("AAPL", "苹果");
        book.refreshWithStock(&apple, true);
        book.resize(440, 352);
        book.show();
        // No rows yet: no chart, the no-data label, levels × 20 + 39.
        EXPECT_EQ(book.wantedHeight(), 239);
        // isVisible() is true only once the parents are shown too, so these checks have to follow
        // book.show().
        EXPECT_TRUE(book.lblNoData()->isVisible());
        EXPECT_FALSE(book.chartContainer()->isVisible());
        const QImage empty = qvtest::saveShot(book, QStringLiteral("depth_book_empty_%1.png").arg(s));
        EXPECT_TRUE(qvtest::hasColor(empty, book.lblNoData()->geometry(), qv::skinColor(QStringLiteral("kTheme_t_gray")), 60));

        feed(book, bidsOf(12), asksOf(12));
        // The chart adds 113 to the empty height: 10 * 20 + 39 + 113 = 352. With forty levels the
        // same sum gives 40 * 20 + 39 + 113 = 952 further down.
        EXPECT_EQ(book.wantedHeight(), 352);
        EXPECT_EQ(asked, 352);
        EXPECT_FALSE(book.lblNoData()->isVisible());
        EXPECT_TRUE(book.chartContainer()->isVisible());
        EXPECT_EQ(book.maxQuantity(), 800); // of the first ten levels of both sides
        // The table keeps all twelve levels it was given, though the height and the bar scale
        // count ten.
        EXPECT_EQ(book.table(true)->numberOfRows(), 12);
        // The best-bid marker goes on rows at this price, so it has to be set before the picture
        // is taken.
        book.dealBestPriceWithBuyPrice(10.00, 10.01);
        const QImage shot = qvtest::saveShot(book, QStringLiteral("depth_book_%1.png").arg(s));

        // Bid rows: bands 1, 1, 2, 3, then none; probed left of the participant text.
        const QColor bg = qv::skinColor(QStringLiteral("kTheme_level_buy_bg"));
        // The picture is of the whole book, so the probes, which are thought of in table
        // coordinates, are shifted by the table's place in it.
        const QPoint origin = book.table(true)->mapTo(&book, QPoint(0, 0));
        const auto rowProbe = [&](int row) { return QRect(origin.x() + 4, origin.y() + row * 20 + 4, 4, 12); };
        const char* bands[] = {"kTheme_Orde_book_Bid1", "kTheme_Orde_book_Bid1", "kTheme_Orde_book_Bid2",
                               "kTheme_Orde_book_Bid3"};
        for (int row = 0; row < 4; ++row)
            EXPECT_TRUE(qvtest::hasColor(shot, rowProbe(row), over(qv::skinColor(QString::fromLatin1(bands[row])), bg), 6))
                << "row " << row;
        // Row 4 is 9.97, the fourth distinct price, and gets no band. The loop after it also rules
        // out each band colour, with a tighter tolerance, in case one lies close to the
        // background.
        EXPECT_TRUE(qvtest::hasColor(shot, rowProbe(4), bg, 3)) << "the fifth row is transparent";
        for (const char* band : {"kTheme_Orde_book_Bid1", "kTheme_Orde_book_Bid2", "kTheme_Orde_book_Bid3"})
            EXPECT_FALSE(qvtest::hasColor(shot, rowProbe(4), over(qv::skinColor(QString::fromLatin1(band)), bg), 2));
        // The best-bid marker on the two rows at 10.00, not on 9.99.
        const QColor marker = qv::skinColor(QStringLiteral("kTheme_Deal_buyBg"));
        // The first probe is in row 0. The second starts 45 down, inside row 2 (40 to 60), which
        // is the 9.99 level.
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(origin.x(), origin.y() + 5, 3, 10), marker, 10));
        EXPECT_FALSE(qvtest::hasColor(shot, QRect(origin.x(), origin.y() + 45, 3, 10), marker, 10));
        // The quantity bar of the largest shown level spans 54 points at the row's right end.
        const QColor bar = over(qv::skinColor(QStringLiteral("kTheme_Bid_Amount_Bars")),
                                over(qv::skinColor(QStringLiteral("kTheme_Orde_book_Bid2")), bg));
        // Row 2 has the largest quantity, 800, so its bar has the full 54 points. The bar need not
        // fill the height of the row: more than 216 matching pixels, four full lines of the strip,
        // are enough.
        EXPECT_GT(qvtest::countColor(shot, QRect(origin.x() + book.table(true)->width() - 54, origin.y() + 40, 54, 20), bar, 12), 54 * 4);
        // The chart above the tables shows the bid fill.
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(60, 20 + 112 - 30, 100, 10), qv::skinColor(QStringLiteral("kTheme_Bid_Chart")), 40));

        // Forty levels with the chart: 952 points, nothing asked of the server.
        book.clickLevlAction();
        // A failed match stops the test here, before the menu's actions are used by position:
        // index 1 is 10 levels and index 3 is 40.
        ASSERT_EQ(popped, book.levelMenu());
        QAction* forty = book.levelMenu()->actions().at(3);
        EXPECT_FALSE(forty->isChecked());
        EXPECT_TRUE(book.levelMenu()->actions().at(1)->isChecked()) << "10 is checked";
        const int rowsBefore = book.table(true)->numberOfRows();
        book.menuItemClick(forty);
        EXPECT_EQ(book.wantedHeight(), 952);
        EXPECT_EQ(book.btnLevl()->text(), QStringLiteral("40"));
        EXPECT_EQ(book.table(true)->numberOfRows(), rowsBefore) << "no new request cleared the lists";
        EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(USDepthBookData::kLevelKey).toInt(), 40);
        // The click stored 40. The book of the next skin must start from ten levels again, or its
        // empty height would be 839 instead of 239.
        QVPreferenceManager::setPreferenceValue(10, USDepthBookData::kLevelKey);
    }
}

// The action's data is the option's bit, so the menu can list the options in an order of its own
// while the stored number stays a plain sum of bits.
TEST_F(DepthBookView, OptionsMenuChecksAndStoresTheBits)
{
    QVDepthOrderBookVC book(false);
    book.configAction();
    ASSERT_EQ(popped, book.configMenu());
    const QList<QAction*> items = book.configMenu()->actions();
    ASSERT_EQ(items.size(), 4);
    QStringList order;
    // Writes an action as its bit and its check mark: with 14 stored, bits 2, 4 and 8 give "+" and
    // bit 1 gives "-".
    for (QAction* a : items)
        order << QString::number(a->data().toInt()) + (a->isChecked() ? u'+' : u'-');
    EXPECT_EQ(order, (QStringList{"2+", "4+", "1-", "8+"}));
    // Clearing bit 8 leaves 14 - 8 = 6; the next click sets bit 1 and makes it 7. Both are read
    // back from the preference, so the click must store at once.
    book.menuItemClick(items[3]); // the chart off
    EXPECT_FALSE(book.data().hasOption(qv::TradeDistriChart));
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(USDepthBookData::kConfigKey).toInt(), 6);
    book.menuItemClick(items[2]); // merge same price on
    EXPECT_TRUE(book.data().hasOption(qv::MergeSamePrice));
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(USDepthBookData::kConfigKey).toInt(), 7);
}

// Plays the menu's part by calling the book's menu callbacks directly: a click is first asked
// about and, if allowed, then reported.
TEST_F(DepthBookView, ExchangeMenuKeepsOneAndOffersTheOthers)
{
    QVDepthOrderBookVC book(false);
    int purchases = 0;
    QVDepthBookServices::current().showGoBuyHqPermissionWin = [&] { ++purchases; };
    EXPECT_EQ(book.btnExchange()->text(), QStringLiteral("(2)"));
    book.exchangeAction();
    QVMenuWindowCtr* menu = book.exchangeMenu();
    ASSERT_TRUE(menu);
    const QVMenuItemList items = book.exchangeMenuItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->title, QStringLiteral("ARCA")); // ARCA first
    // The callbacks return optionals. The fallbacks are chosen so that an empty answer fails the
    // check. The menu stays open after a choice, so several exchanges can be switched in one go.
    EXPECT_FALSE(book.popMenuShouldCloseAfterSelectingRow(menu, 0).value_or(true));
    EXPECT_EQ(book.popMenuHeightForItem(menu, items[0]).value_or(0), 20);

    // ARCA off: NSDQ is left, and it cannot go.
    ASSERT_TRUE(book.popMenuShouldClickItem(menu, items[0], false));
    book.popMenuDidClickItem(menu, items[0], false);
    EXPECT_EQ(book.btnExchange()->text(), QStringLiteral("(1)"));
    EXPECT_FALSE(book.data().arrExchange()[0].selected);
    // The refusal comes from the question itself, so the selection is not touched. The alert list
    // is compared whole, which also shows that switching ARCA off raised none.
    EXPECT_FALSE(book.popMenuShouldClickItem(menu, items[1], false));
    EXPECT_EQ(alerts, QStringList{QStringLiteral("提示|最少选择一个")});
    EXPECT_TRUE(book.data().arrExchange()[1].selected);

    // BATS without the right: not toggled; its row offers "开通", which opens the purchase page.
    EXPECT_FALSE(book.popMenuShouldClickItem(menu, items[2], false));
    EXPECT_FALSE(book.data().arrExchange()[2].selected);
    QVMenuDefaultCell cell;
    cell.resize(174, 20);
    ASSERT_TRUE(book.popMenuCellViewForItem(menu, &cell, items[2]));
    // The row is disabled, yet its button must still take a click, as it is the way to the
    // purchase page.
    EXPECT_FALSE(cell.enable());
    ASSERT_TRUE(cell.btnSubTitle());
    EXPECT_EQ(cell.btnSubTitle()->text(), QStringLiteral("开通"));
    cell.btnSubTitle()->click();
    EXPECT_EQ(purchases, 1);
    // A fresh cell, so that nothing set for the BATS row can pass for the state of this one.
    QVMenuDefaultCell permitted;
    ASSERT_TRUE(book.popMenuCellViewForItem(menu, &permitted, items[1]));
    EXPECT_TRUE(permitted.enable());
    EXPECT_TRUE(permitted.showIcon()) << "NSDQ is selected: its check mark shows";
}

// The window has a book of its own. The test follows what survives a change of security: the level
// choice stays, the title and the stock change.
TEST_F(DepthBookView, WindowTitleScrollingAndKeptChoices)
{
    QVDepthOrderBookWC window;
    EXPECT_EQ(window.size(), QSize(360, 270));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVDepthOrderBookVC* book = window.depthOrderVc();
    EXPECT_TRUE(book->isDetailDepthOrderBook());
    window.show();
    const QVStockItem apple = item("AAPL", "苹果");
    window.refreshWithStock(&apple);
    EXPECT_EQ(window.lblWinTitle()->text(), QStringLiteral("AAPL(苹果) - 深度摆盘"));
    book->data().setIntLevl(5);
    feed(*book, bidsOf(30), asksOf(30));
    // Rows past the chosen count can be scrolled to.
    QScrollArea* scroll = book->scrollView(true);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // Thirty rows of 20 make 600 points in a window 270 high, hence the scroll range above, even
    // though the chosen count is 5.
    EXPECT_EQ(book->table(true)->height(), 30 * 20);
    for (int s : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(s);
        book->data().setIntLevl(5); // redraws: the bands take the skin's colours
        const QImage shot = qvtest::saveShot(window, QStringLiteral("depth_book_window_%1.png").arg(s));
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(2, 2, 40, 18), qv::skinColor(QStringLiteral("kTheme_FastBar_Bg")), 3));
    }
    const QVStockItem msft = item("MSFT", "微软");
    window.refreshWithStock(&msft);
    EXPECT_EQ(window.lblWinTitle()->text(), QStringLiteral("MSFT(微软) - 深度摆盘"));
    EXPECT_EQ(book->data().intLevl(), 5) << "the choices stay";
    EXPECT_EQ(book->data().stockItem().securityCode(), QStringLiteral("MSFT"));
    // Puts the ten levels back in the preferences, which TearDown does not do.
    QVPreferenceManager::setPreferenceValue(10, USDepthBookData::kLevelKey);
}

// Walks one banner through three kinds of user: no US account, an account without the depth right,
// and the right without the offer taken. After each change of the user reloadTipsData() is called,
// so that the texts are chosen anew before they are checked.
TEST_F(DepthBookView, BannerTextsAndSteps)
{
    QStringList steps;
    QVDepthBookerServices& s = QVDepthBookerServices::current();
    s.showOpenAccountWindow = [&] { steps << QStringLiteral("account"); };
    QWidget page;
    // Records the address and the size asked for, and hands back a widget the test owns. The
    // banner then sizes and titles that widget itself, which is why 560x650 is asked for and
    // 400x700 is found on the page.
    s.showWebWinWithGoBack = [&](const QString& address, const QSize& size) -> QWidget* {
        steps << address + QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
        return &page;
    };
    s.showUSInfoDeclaration = [&] { steps << QStringLiteral("declaration"); };
    QVClientConfig::shareClientConfig().urls().setValueForKey(QStringLiteral("https://127.0.0.1/pages/deepPendulum"),
                                                              QStringLiteral("deepPendulum"));
    UserModel& user = UserModel::currentUser();
    // Takes away the right SetUp gave. It comes before the banner is made, because the first title
    // is checked without a reload.
    user.marketPermission().depthOrderBookPermission.clear();

    QVDepthBookerSwithVC banner;
    int ran = 0;
    banner.nextBlock = [&] { ++ran; };
    banner.resize(300, 200);
    EXPECT_EQ(banner.lblTitle()->text(), QStringLiteral("开户赠送美股深度行情"));
    EXPECT_EQ(banner.btnNext()->text(), QStringLiteral("立即启动"));
    banner.btnNext()->click();
    EXPECT_EQ(steps, QStringList{QStringLiteral("account")});

    user.setUsStockStatus(QStringLiteral("2"));
    banner.reloadTipsData();
    EXPECT_EQ(banner.lblTitle()->text(), QStringLiteral("获取美股深度行情"));
    EXPECT_EQ(banner.lblTitle()->toolTip(), QStringLiteral("获取美股深度行情"));
    banner.btnNextClick();
    EXPECT_EQ(steps.last(), QStringLiteral("https://127.0.0.1/pages/deepPendulum?_lang=zh_CN 560x650"));
    EXPECT_EQ(page.size(), QSize(400, 700));
    EXPECT_EQ(page.windowTitle(), QStringLiteral("深度摆盘"));

    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        banner.reloadTipsData();
        const QImage shot = qvtest::saveShot(banner, QStringLiteral("depth_book_banner_%1.png").arg(skin));
        EXPECT_TRUE(qvtest::hasColor(shot, banner.btnNext()->geometry().adjusted(4, 4, -4, -4),
                                     qv::skinColor(QStringLiteral("kTheme_btnc_h")), 10));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(4, 100), qv::skinColor(QStringLiteral("kTheme_kmain_bg2")), 3));
    }

    // The right without the offer: the declaration first, nothing else.
    user.marketPermission().depthOrderBookPermission = QStringLiteral("ARCA");
    banner.reloadTipsData();
    EXPECT_EQ(banner.btnNext()->text(), QStringLiteral("免费体验"));
    banner.btnNextClick();
    EXPECT_EQ(steps.last(), QStringLiteral("declaration"));
    // This declaration hook only records its call and leaves usAllDeclaration unset, so the offer
    // is not activated and the banner is still due.
    EXPECT_FALSE(user.marketPermission().depthOrderBookActivedState);
    EXPECT_TRUE(QVDepthBookerSwithVC::shouldShowDepthBookSwitchView());
    // One run for each click: the account, the web page and the declaration.
    EXPECT_EQ(ran, 3);
}

// The activation is shown as taken before the server has answered. When the request fails, the
// state must go back, the observers must hear of it a second time and the user must be told.
TEST_F(DepthBookView, RefusedActivationTakesTheOfferBackAndSaysSo)
{
    // Nothing listens on this port: the activation request fails.
    qv::entitlementServices().smartTrackingHostUrl = [] { return QStringLiteral("https://127.0.0.1:9"); };
    UserModel& user = UserModel::currentUser();
    user.setUsStockStatus(QStringLiteral("2"));
    user.marketPermission().depthOrderBookPermission = QStringLiteral("ARCA");
    // With the declaration already given, the click goes straight to the activation.
    user.marketPermission().usAllDeclaration = true;
    int changes = 0;
    QObject watcher;
    QVNotificationCenter::defaultCenter().addObserver(&watcher, USDepthBookData::kPermissionChange,
                                                      [&](const QVNotification&) { ++changes; });
    QVDepthBookerSwithVC banner;
    banner.btnNextClick();
    // Just a lower bound, because the failure posts a second notification; the exact count is
    // checked once the alert has come.
    EXPECT_GE(changes, 1) << "shown as taken at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.isEmpty(); }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(alerts.first(), QStringLiteral("提示|深度摆盘启用失败，请稍后重试"));
    // Nothing waits between the alert and these checks, so the state and the second notification
    // have to be settled by the time the alert is raised.
    EXPECT_FALSE(user.marketPermission().depthOrderBookActivedState);
    EXPECT_EQ(changes, 2) << "the books and the page hear that it is gone again";
    EXPECT_TRUE(QVDepthBookerSwithVC::shouldShowDepthBookSwitchView());
}

// The user has the right but no open account and no activation, so the slot starts with the banner
// and must keep the security for the book that replaces it.
TEST_F(DepthBookView, StockPageSlotSwitchesFromBannerToBook)
{
    UserModel& user = UserModel::currentUser();
    QVDepthBookSlot slot;
    double asked = 0;
    slot.heightChanged = [&](double h) { asked = h; };
    slot.resize(320, 240);
    slot.show();
    const QVStockItem apple = item("AAPL", "苹果");
    slot.refreshWithStock(apple);
    EXPECT_TRUE(slot.showsBanner());
    EXPECT_EQ(slot.wantedHeight(), QVDepthBookSlot::kBannerHeight);
    EXPECT_TRUE(slot.banner()->isVisible());

    user.setUsStockStatus(QStringLiteral("2"));
    user.marketPermission().depthOrderBookActivedState = true;
    // The switch is expected within this call: the checks below follow without a wait. The book
    // then already has the security that was set while the banner was showing.
    QVNotificationCenter::defaultCenter().postNotification(USDepthBookData::kPermissionChange);
    EXPECT_FALSE(slot.showsBanner());
    EXPECT_TRUE(slot.book()->isVisible());
    EXPECT_EQ(slot.book()->data().stockItem().securityCode(), QStringLiteral("AAPL"));
    EXPECT_EQ(asked, 239) << "ten levels, no data yet";
    slot.dealBestPriceWithBuyPrice(10, 10.01);
    EXPECT_EQ(slot.book()->data().bestBuyPrice(), 10);
}

// A push is merged at once but redrawn at the book's next tick; anything that paints the book in
// between (a scroll, another window) draws the levels of the last redraw, banded and scaled as
// they were, and the redraw then draws the pushed levels banded and scaled anew. Both sides of a
// moment come at one tick, so the chart never pairs one moment's bids with another's asks.
TEST_F(DepthBookView, APushWaitingForItsRedrawPaintsTheLevelsLastDrawn)
{
    // 0.3 seconds between redraws, the 300 ms behind the fire times below.
    QVClientConfig::shareClientConfig().setPushFrequencyNum(0.3);
    QVDepthOrderBookVC book(false);
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    ASSERT_NE(book.bookMoment(), nullptr) << "hidden, a tick of its own";
    const QVStockItem apple = item("AAPL", "苹果");
    book.refreshWithStock(&apple, true);
    book.resize(440, 352);
    book.show();
    // Shown, the tick of the security's books on screen.
    ASSERT_NE(book.bookMoment(), nullptr);
    EXPECT_EQ(book.bookMoment(), BookMomentTick::forSecurity(QStringLiteral("AAPL")).get());
    // Taken after show(), because showing the book replaces its own tick with the one shared by
    // the security; a clock set earlier would sit on the wrong tick.
    DelayTimeModel& tick = book.bookMoment()->delayModel();
    // Time stands still until the test moves now, so fire times can be compared exactly.
    tick.setClock([&] { return now; });
    feed(book, bidsOf(12), asksOf(12));
    ASSERT_TRUE(book.data().orderedTopicArr().contains(QStringLiteral("81")));
    // Pushes one moment, the bids and then the asks: push(0, 10.05, 100) gives bids 10.05, 10.04,
    // 10.03 and asks 10.06, 10.07. The largest quantity is then the ask's 300, unless the top bid
    // is given more.
    const auto push = [&](int ms, double top, qint64 quantity) {
        now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000 + ms, Qt::UTC);
        book.data().takePush(QStringLiteral("AAPL"), QStringLiteral("81"), true,
                             {level(top, quantity, "ARCA"), level(top - 0.01, 100, "ARCA"), level(top - 0.02, 100, "ARCA")},
                             QString());
        book.data().takePush(QStringLiteral("AAPL"), QStringLiteral("81"), false,
                             {level(top + 0.01, 300, "ARCA"), level(top + 0.02, 200, "ARCA")}, QString());
    };
    const QColor band1 = qv::skinColor(QStringLiteral("kTheme_Orde_book_Bid1"));
    const QColor band2 = qv::skinColor(QStringLiteral("kTheme_Orde_book_Bid2"));
    const QColor rowBg = qv::skinColor(QStringLiteral("kTheme_level_buy_bg"));
    const QPoint origin = book.table(true)->mapTo(&book, QPoint(0, 0));
    const QRect firstRow(origin.x() + 4, origin.y() + 4, 4, 12);
    // After a quiet spell the moment is drawn once this turn's pushes are in: both sides at once.
    push(0, 10.05, 100);
    EXPECT_EQ(book.shownSide(true).first().price, QStringLiteral("10.00")) << "still the answer's levels";
    ASSERT_TRUE(tick.isDelaying());
    // Due at once, as no redraw came shortly before, but still through the tick, so that the asks
    // pushed right after the bids are in the same drawing. The test fires the tick by hand.
    EXPECT_EQ(tick.fireDate(), now);
    tick.delaySelector();
    EXPECT_EQ(book.shownSide(true).first().price, QStringLiteral("10.05"));
    EXPECT_EQ(book.shownSide(false).first().price, QStringLiteral("10.06"));
    // Within the interval: merged now, drawn at the tick an interval after the last.
    push(100, 10.06, 5000);
    ASSERT_TRUE(tick.isDelaying());
    // The last drawing was at 0 and this push came at 100, so the next is due at 300, which is 200
    // from now.
    EXPECT_EQ(tick.fireDate(), now.addMSecs(200));
    ASSERT_EQ(book.data().buyArr().first().price, QStringLiteral("10.06"));
    ASSERT_EQ(book.shownSide(true).first().price, QStringLiteral("10.05")) << "the levels drawn stay";
    EXPECT_EQ(book.shownSide(false).first().price, QStringLiteral("10.06"));
    EXPECT_EQ(book.shownSide(true).first().bgColor, band1);
    EXPECT_EQ(book.shownSide(true)[1].bgColor, band2);
    // The pushed bid of 5000 is in the data already but must not scale the bars yet; the largest
    // drawn quantity is the ask's 300.
    EXPECT_EQ(book.maxQuantity(), 300) << "bars scaled to the levels on show";
    // The chart holds its bids in rising order, so the best bid is the last one, next to the first
    // ask.
    EXPECT_EQ(book.chart()->series().bids.last().price, QStringLiteral("10.05")) << "the chart drew the same levels";
    EXPECT_EQ(book.chart()->series().asks.first().price, QStringLiteral("10.06"));
    // Paints the book while the push is still waiting, the case in which undrawn levels could slip
    // in without their bands.
    EXPECT_TRUE(qvtest::hasColor(qvtest::renderWidget(book), firstRow, over(band1, rowBg), 6));

    // The clock moves to the due time first, and then the tick is fired; from here levels, bands,
    // bar scale and chart must all be those of the second push.
    now = now.addMSecs(200);
    tick.delaySelector();
    EXPECT_EQ(book.shownSide(true).first().price, QStringLiteral("10.06"));
    EXPECT_EQ(book.shownSide(false).first().price, QStringLiteral("10.07"));
    EXPECT_EQ(book.shownSide(true).first().bgColor, band1);
    EXPECT_EQ(book.shownSide(true)[1].bgColor, band2);
    EXPECT_EQ(book.maxQuantity(), 5000);
    EXPECT_EQ(book.chart()->series().bids.last().price, QStringLiteral("10.06"));
    EXPECT_EQ(book.chart()->series().asks.first().price, QStringLiteral("10.07"));
    EXPECT_TRUE(qvtest::hasColor(qvtest::renderWidget(book), firstRow, over(band1, rowBg), 6));
}
