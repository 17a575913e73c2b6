// The mini window and the hover quote card: the card's title, tabs, pairs and expansion; the
// rotating strip with its row view; the watchlist pane's data side and cells; the mini window's
// opening, placement, pop-ups, transparency, trade buttons and the swap to the list window. The
// widgets render offscreen over a watchlist from a local copy; requests are captured.
#include "tests/support/WidgetProbe.h"
#include "tests/watchlist/WatchlistUiSupport.h"
#include "tests/watchlist/model/WatchlistFeedTestSupport.h"

#include "chart/module/KlineTimeChartSwitchView.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityDisplayName.h"
#include "data/session/QVWhiteList.h"
#include "proto/push.pb.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVScrollView.h"
#include "ui/controls/QVSegmentView.h"
#include "tests/support/SegmentTabsCheck.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"
#include "watchlist/compact/QVAppMiniVC.h"
#include "watchlist/compact/QVAppMiniWC.h"
#include "watchlist/compact/QVAppMiniWindowCtr.h"
#include "watchlist/compact/QVCycleView.h"
#include "watchlist/compact/QVMiniZXVC.h"
#include "watchlist/model/QVMiniZXModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace watchlistui;
using watchlisttest::FeedHarness;

namespace {

QColor miniSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

std::shared_ptr<QVStockModel> row(const char* code, const char* name, qint64 market = 0, const char* last = "",
                                  const char* ratio = "", const char* change = "")
{
    auto m = std::make_shared<QVStockModel>();
    m->setMarketType(market);
    m->initWithCode(QString::fromLatin1(code), QString::fromUtf8(name), market == 2 ? QStringLiteral("20000") : QStringLiteral("10000"));
    m->setMarketType(market);
    m->setLastPrice(QString::fromLatin1(last));
    m->setHighAndLowLimited(QString::fromLatin1(ratio));
    m->setHighAndLow(QString::fromLatin1(change));
    return m;
}

QStringList codesOf(const QList<std::shared_ptr<QVStockModel>>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << (r ? r->securityCode() : QString());
    return out;
}

// The session's helpers with a remark cache.
class MiniServices : public watchlisttest::Services {
public:
    std::unique_ptr<QVSessionHelper> makeStockRemarkCache() override { return std::make_unique<QVStockRemarkCache>(); }
};

QVStockRemarkCache* remarks()
{
    auto* cache = dynamic_cast<QVStockRemarkCache*>(UserModel::currentUser().stockRemarkCache());
    if (cache)
        cache->setHostForTesting(QStringLiteral("https://127.0.0.1:9"));
    return cache;
}

struct MiniBase : ::testing::Test {
    QVOptionalStocksManager* manager = nullptr;
    void SetUp() override
    {
        manager = &sessionWithGroups();
        UserModel::currentUser().setServices(std::make_shared<MiniServices>());
        watchlisttest::setHkLevel("LV2");
        QVCycleView::setAnimationsEnabled(false);
    }
    void TearDown() override
    {
        QVCycleView::setAnimationsEnabled(true);
        QVClientConfig::shareClientConfig().setLocalizedType(0);
    }
};

// ---------------------------------------------------------------- hover card

using HoverCard = MiniBase;

TEST_F(HoverCard, TitleOncePerStockChartOnEveryCall)
{
    QVAppMiniMouseHoverVC card(0);
    card.resize(300, 177);
    const QString title0 = card.nameLabel()->text();
    card.setItem(item("00700.HK", "10000", "Alpha"));
    const QString first = card.nameLabel()->text();
    EXPECT_EQ(first, u"Alpha 00700.HK");
    // The same stock again: the chart reloads, the title is not rebuilt (a changed name stays out).
    card.setItem(item("00700.HK", "10000", "Beta"));
    EXPECT_EQ(card.nameLabel()->text(), first);
    EXPECT_EQ(card.chartReloads(), 2);
    // No stock: title kept, chart reloaded.
    card.setItem(QVStockItem());
    EXPECT_EQ(card.nameLabel()->text(), first);
    EXPECT_EQ(card.chartReloads(), 3);
    EXPECT_NE(title0, first);

    // The embedded card never changes its title.
    QVAppMiniMouseHoverVC embedded(2);
    embedded.setItem(item("00700.HK", "10000", "Alpha"));
    EXPECT_TRUE(embedded.nameLabel()->text().isEmpty());
    EXPECT_EQ(embedded.chartReloads(), 1);
}

TEST_F(HoverCard, ALongTitleKeepsItsCodeWholeInTheNarrowerCards)
{
    struct Case {
        int width;
        const char* code;
        const char* name;
    } table[] = {
        {276, "09988.HK", "璇骁集团-W"},
        {276, "BABA", "Alibaba Group Holding Limited"},
        {300, "BABA", "Alibaba Group Holding Limited Sponsored ADR"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        QVAppMiniMouseHoverVC card(0);
        card.resize(c.width, 177);
        card.show();
        card.setItem(item(c.code, "10000", c.name));
        QLabel* title = card.nameLabel();
        const QString full = QString::fromUtf8(c.name) + u' ' + QString::fromLatin1(c.code);
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width()) << title->text().toStdString();
        EXPECT_TRUE(title->text().endsWith(QLatin1Char(' ') + QString::fromLatin1(c.code))) << title->text().toStdString();
        EXPECT_EQ(title->toolTip(), full);
        // Laid out again wider, the whole title comes back.
        card.resize(800, 177);
        EXPECT_EQ(title->text(), full);
    }
}

TEST_F(HoverCard, TitleRulesRemarkEnglishAndOptions)
{
    QVStockRemarkCache* cache = remarks();
    ASSERT_TRUE(cache);
    auto cached = std::make_shared<QVStockModel>();
    cached->initWithCode(QStringLiteral("00005.HK"), QStringLiteral("中文名"), QStringLiteral("10000"));
    cached->setEnName(QStringLiteral("English Name"));
    QVDataCenter::shareInstance().setStock(cached, QStringLiteral("00005.HK"));
    QVClientConfig::shareClientConfig().setLocalizedType(2);

    QVAppMiniMouseHoverVC plain(0);
    QVAppMiniMouseHoverVC revealing(0);
    revealing.setRevealStockRemarkName(true);
    QVStockItem hk = item("00005.HK", "10000", "中文名");
    // English interface: the cached English name without the flag, the plain name with it.
    EXPECT_EQ(plain.titleFor(hk), cached->enName() + QStringLiteral(" 00005.HK"));
    EXPECT_NE(cached->enName(), hk.name());
    EXPECT_EQ(revealing.titleFor(hk), u"中文名 00005.HK");
    // A remark wins with the flag; without a name "--".
    cache->requestSaveStockRemarkInfo(QStringLiteral("Mine"), QString(), hk);
    EXPECT_EQ(revealing.titleFor(hk), u"Mine 00005.HK");
    EXPECT_EQ(revealing.titleFor(item("00011.HK", "10000")), u"-- 00011.HK");
    // A US option: the name alone.
    QVStockItem option = item("AAPL260116C200000", "20000", "AAPL 260116 C 200");
    option.setMarketType(2);
    option.setStockType(800);
    ASSERT_TRUE(CommonTools::isUSOptionTypeStockType(2, 800));
    EXPECT_EQ(plain.titleFor(option), u"AAPL 260116 C 200");
}

TEST_F(HoverCard, PairsShowDashesAndShrinkWhenTooWide)
{
    QVAppMiniMouseHoverVC card(1);
    card.resize(376, 185);
    card.updateTips(QString(""), QString(), QString("X"), QString("1"), QString(""), QString(), QString("D"), QString("4"));
    // Caption 1 empty shows empty, caption 3 empty shows "--"; absent values "--".
    EXPECT_EQ(card.tipLabel(0)->text(), u"");
    EXPECT_EQ(card.valueLabel(0)->text(), u"--");
    EXPECT_EQ(card.tipLabel(2)->text(), u"--");
    EXPECT_EQ(card.valueLabel(2)->text(), u"--");
    EXPECT_EQ(card.valueLabel(3)->text(), u"4");
    EXPECT_EQ(qv::fontPixels(card.valueLabel(1)->font()), 12);
    // A value too wide for its label is drawn one point smaller.
    card.updateTips("a", "123456789012345678901234567890", "b", "2", "c", "3", "d", "4");
    EXPECT_EQ(qv::fontPixels(card.valueLabel(0)->font()), 11);
    EXPECT_EQ(qv::fontPixels(card.tipLabel(0)->font()), 10);
    // Only variant 1 keeps the pair column.
    EXPECT_FALSE(card.leftBtmView()->isHidden());
    QVAppMiniMouseHoverVC plain(0);
    EXPECT_TRUE(plain.leftBtmView()->isHidden());
}

// The card's chart tabs are whole inside their strip, and the strip inside the title bar and
// right of the title, in every language (the English "Intraday" and "Daily" are wider than the
// strip made for the Chinese wording).
TEST_F(HoverCard, TheTabsAreWholeInEachLanguage)
{
    for (const int language : {int(QVLocalizer::English), int(QVLocalizer::SimplifiedChinese)}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        QVAppMiniMouseHoverVC card(0);
        card.resize(403, 230);
        card.show();
        QApplication::sendPostedEvents();
        QVSegmentView* tabs = card.tabView();
        EXPECT_LE(tabs->geometry().right(), card.width() - 1) << language;
        EXPECT_LE(card.nameLabel()->geometry().right(), tabs->x()) << language;
        qvtest::expectSegmentTabsWhole(*tabs, 2, language);
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(HoverCard, TabsSwitchTheChartOnlyToAnotherType)
{
    QVAppMiniMouseHoverVC card(0);
    card.resize(300, 177);
    card.show();
    EXPECT_EQ(card.tabView()->currentIndex(), 0);
    EXPECT_EQ(card.klineView()->chartViewType(), 0);
    struct Case {
        qint64 chart;
        int index;
    } table[] = {{0, 0}, {2, 1}, {5, 1}};
    for (const Case& c : table) {
        EXPECT_EQ(QVAppMiniMouseHoverVC::menuIdxForChart(c.chart), c.index);
        EXPECT_EQ(QVAppMiniMouseHoverVC::chartTypeForMenuIdx(c.index), c.index == 0 ? 0 : 2);
    }
    card.selectTabMenuFor(2, true);
    EXPECT_EQ(card.klineView()->chartViewType(), 2);
    // Without the trigger only the tab moves.
    card.selectTabMenuFor(0, false);
    EXPECT_EQ(card.tabView()->currentIndex(), 0);
    EXPECT_EQ(card.klineView()->chartViewType(), 2);
    // Picking the tab that is already shown does not switch the chart.
    card.klineView()->setChartViewType(0);
    card.segmentViewDidSelectIndex(card.tabView(), 0);
    EXPECT_EQ(card.klineView()->chartViewType(), 0);
}

TEST_F(HoverCard, ExpansionMovesTheTabsAndTellsTheHost)
{
    QVAppMiniMouseHoverVC card(2);
    card.resize(230, QVAppMiniMouseHoverVC::kEmbeddedShownHeight);
    card.show();
    QList<bool> told;
    card.expandBlock = [&](bool shown) { told << shown; };
    const auto trailing = [&] {
        const QRect r = card.tabView()->geometry();
        return card.width() - (r.x() + r.width());
    };
    EXPECT_TRUE(card.showContent());
    EXPECT_EQ(trailing(), 6);
    EXPECT_TRUE(card.expandButton()->isHidden());
    card.setAllowFlex(true);
    EXPECT_EQ(trailing(), 20);
    EXPECT_FALSE(card.expandButton()->isHidden());
    // Two clicks: collapsed, then shown again.
    card.expandButton()->click();
    EXPECT_FALSE(card.showContent());
    EXPECT_TRUE(card.bottomView()->isHidden());
    card.expandButton()->click();
    EXPECT_TRUE(card.showContent());
    EXPECT_FALSE(card.bottomView()->isHidden());
    EXPECT_EQ(told, (QList<bool>{false, true}));
    // Forbidding expansion again hides the button and shows the content.
    card.expandButton()->click();
    card.setAllowFlex(false);
    EXPECT_TRUE(card.expandButton()->isHidden());
    EXPECT_TRUE(card.showContent());
    EXPECT_EQ(trailing(), 6);
    // No change, no signal.
    told.clear();
    card.setShowContent(true);
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(HoverCard, ExitStillInsideSendsNothing)
{
    QVAppMiniMouseHoverVC card(0);
    card.setGeometry(100, 100, 300, 177);
    card.show();
    QList<bool> told;
    card.hoverInOutBlock = [&](bool inside) { told << inside; };
    card.pointerLeftAt(card.mapToGlobal(QPoint(150, 90)));
    EXPECT_TRUE(told.isEmpty());
    card.pointerLeftAt(card.mapToGlobal(QPoint(-5, 90)));
    EXPECT_EQ(told, (QList<bool>{false}));
}

// ---------------------------------------------------------------- rotating strip

struct CycleDelegate : QVCycleViewDelegate {
    QStringList told;
    void cycleViewDidScrollWithCurrentItem(QVCycleView*, const std::shared_ptr<QVStockModel>& item) override
    {
        told << item->securityCode();
    }
};

using RotatingStrip = MiniBase;

TEST_F(RotatingStrip, RowsInOrderWrapAndReportEachShownRow)
{
    QVCycleView view(QSize(220, 35));
    CycleDelegate delegate;
    view.setDelegate(&delegate);
    const auto a = row("A.HK", "a"), b = row("B.HK", "b"), c = row("C.HK", "c");
    view.setDataArrM({a, b, c});
    EXPECT_EQ(view.firstRollView()->model(), a);
    EXPECT_EQ(view.secondRollView()->model(), b);
    for (int i = 0; i < 4; ++i)
        view.timerScroll();
    EXPECT_EQ(delegate.told, (QStringList{"A.HK", "B.HK", "C.HK", "A.HK", "B.HK"}));
    EXPECT_EQ(view.secondRollView()->model(), c);
    // The content is back at rest after every slide.
    EXPECT_EQ(view.contentView()->pos(), QPoint(0, 0));

    // A list that shrank under the view (C current, two rows now) shows its first row next.
    view.timerScroll(); // C
    ASSERT_EQ(view.currentIndex(), 2);
    view.refreshData({a, b});
    view.timerScroll();
    EXPECT_EQ(view.currentIndex(), 0);
    EXPECT_EQ(view.firstRollView()->model(), a);
    // The refresh block sees the row that slid out.
    qint64 seen = -2;
    view.refreshBlock = [&] { seen = view.currentIndex(); };
    view.timerScroll();
    EXPECT_EQ(seen, 0);
    // Empty lists leave the view alone.
    view.setDataArrM({});
    view.reloadDataArrWithDataArr({}, a);
    EXPECT_EQ(view.dataArrM().size(), 2);
}

TEST_F(RotatingStrip, ReloadKeepsThePausedSecurity)
{
    QVCycleView view(QSize(220, 35));
    const auto a = row("A.HK", "a"), b = row("B.HK", "b"), c = row("C.HK", "c");
    struct Case {
        bool paused;
        const char* shown;
    } table[] = {{true, "B.HK"}, {false, "A.HK"}};
    for (const Case& t : table) {
        view.setPauseTimerManual(t.paused);
        view.reloadDataArrWithDataArr({a, b, c}, row("B.HK", "b"));
        EXPECT_EQ(view.firstRollView()->model()->securityCode(), QString::fromLatin1(t.shown)) << t.paused;
    }
    // A paused security no longer in the list: the first row.
    view.setPauseTimerManual(true);
    view.reloadDataArrWithDataArr({a, c}, b);
    EXPECT_EQ(view.firstRollView()->model(), a);
}

TEST_F(RotatingStrip, HoverHoldsUserPauseWinsCleanDataStops)
{
    QVCycleView view(QSize(220, 35));
    view.setDataArrM({row("A.HK", "a"), row("B.HK", "b")});
    QList<bool> hovered;
    view.mouseBlock = [&](bool in) { hovered << in; };
    view.setupTimer();
    ASSERT_TRUE(view.timerRunning());
    EXPECT_EQ(view.timer()->interval(), 4000);
    view.mouseEntered();
    EXPECT_TRUE(view.isMouseHover());
    EXPECT_FALSE(view.timerRunning());
    view.mouseExited();
    EXPECT_TRUE(view.timerRunning());
    EXPECT_GT(view.timer()->remainingTime(), 3000);
    EXPECT_EQ(hovered, (QList<bool>{true, false}));

    // The user's pause: hovering neither pauses nor re-arms.
    view.pauseTimer();
    view.setPauseTimerManual(true);
    view.mouseEntered();
    view.mouseExited();
    EXPECT_FALSE(view.timerRunning());

    // cleanData drops the rows and the timer; setupTimer starts a new rotation 4 s later.
    view.setPauseTimerManual(false);
    view.cleanData();
    EXPECT_EQ(view.timer(), nullptr);
    EXPECT_EQ(view.currentIndex(), -1);
    EXPECT_EQ(view.firstRollView()->priceLabel()->text(), u"-- --");
    EXPECT_EQ(view.firstRollView()->nameLabel()->text(), u"--");
    view.setupTimer();
    ASSERT_NE(view.timer(), nullptr);
    EXPECT_TRUE(view.timerRunning());
    EXPECT_GT(view.timer()->remainingTime(), 3000);
}

TEST_F(RotatingStrip, DoubleClickOpensTheShownRow)
{
    QVCycleView view(QSize(220, 35));
    QStringList opened;
    view.openStockBlock = [&](const std::shared_ptr<QVStockModel>& r) { opened << r->securityCode(); };
    view.doubleClicked();
    EXPECT_TRUE(opened.isEmpty());
    view.setDataArrM({row("A.HK", "a"), row("B.HK", "b")});
    view.timerScroll();
    view.doubleClicked();
    EXPECT_EQ(opened, QStringList{"B.HK"});
}

TEST_F(RotatingStrip, RowPriceIsShownWholeAndTheNameGivesWay)
{
    struct Case {
        const char* name;
        const char* last;
        const char* ratio;
    };
    const Case table[] = {
        {"腾讯控股", "366.400", "-0.49%"},
        {"贵州茅台", "1672.940", "+12.35%"},
        {"一个很长很长很长的证券名称", "82.500", "-10.25%"},
        {"n", "123456.789", "+100.00%"},
    };
    QVMiniRollView view;
    view.resize(220, 35);
    for (const Case& c : table) {
        SCOPED_TRACE(c.last);
        view.setModel(row("00700.HK", c.name, 0, c.last, c.ratio, "1"));
        QLabel* price = view.priceLabel();
        QLabel* name = view.nameLabel();
        EXPECT_GE(price->width(), price->fontMetrics().horizontalAdvance(price->text())) << "the price is cut";
        EXPECT_LE(price->geometry().right(), view.width());
        EXPECT_LT(name->geometry().right(), price->x()) << "the name runs under the price";
        EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());
        EXPECT_EQ(name->toolTip(), QString::fromUtf8(c.name));
    }
}

TEST_F(RotatingStrip, RowTextsBadgesAndColours)
{
    struct Case {
        const char* what;
        std::shared_ptr<QVStockModel> model;
        const char* name;
        const char* price;
        const char* badge;
    };
    auto remark = row("00700.HK", "Name", 0, "300.2", "1.5", "4.4");
    remark->setRemarkName(QStringLiteral("Mine"));
    const Case table[] = {
        {"remark name", remark, "Mine", "300.2 +1.5%", "QVStock_Icon_HK"},
        {"no price", row("00700.HK", "Name", 0, "", "1.5"), "Name", "-- --", "QVStock_Icon_HK"},
        {"no ratio", row("00700.HK", "Name", 0, "300.2", ""), "Name", "-- --", "QVStock_Icon_HK"},
        {"no name, fall", row("AAPL", "", 2, "10", "-0.5", "-0.05"), "--", "10 -0.5%", "QVStock_Icon_US"},
        {"ratio with its percent", row("AAPL", "n", 2, "10", "1.25%", "0.12"), "n", "10 +1.25%", "QVStock_Icon_US"},
        {"ratio with its plus", row("AAPL", "n", 2, "10", "+1.25%", "0.12"), "n", "10 +1.25%", "QVStock_Icon_US"},
        {"SH", row("600000.SH", "n", 1, "1", "0", "0"), "n", "1 0%", "QVStock_Icon_SH"},
        {"SZ", row("000001.SZ", "n", 1, "1", "0", "0"), "n", "1 0%", "QVStock_Icon_SZ"},
        {"Singapore", row("D05.SG", "n", 3, "1", "0", "0"), "n", "1 0%", "QVStock_Icon_SG"},
    };
    QVMiniRollView view;
    view.resize(220, 35);
    for (const Case& c : table) {
        view.setModel(c.model);
        EXPECT_EQ(view.nameLabel()->text(), QString::fromUtf8(c.name)) << c.what;
        EXPECT_EQ(view.priceLabel()->text(), QString::fromLatin1(c.price)) << c.what;
        EXPECT_EQ(view.badgeName(), QString::fromLatin1(c.badge)) << c.what;
    }
    // An A-share code without an exchange keeps the badge it had.
    view.setModel(row("XYZ", "n", 1));
    EXPECT_EQ(view.badgeName(), u"QVStock_Icon_SG");
    // The colour follows the change (not the ratio) while the row can trade, light grey otherwise.
    auto rise = row("00700.HK", "n", 0, "1", "-1", "0.5");
    rise->setStatus(QStringLiteral("1"));
    view.setModel(rise);
    if (rise->canTrade())
        EXPECT_EQ(view.priceColor(), miniSkin("kTheme_main_rise"));
    auto halted = row("00700.HK", "n", 0, "1", "1", "0.5");
    halted->setStatus(QStringLiteral("9"));
    view.setModel(halted);
    if (!halted->canTrade())
        EXPECT_EQ(view.priceColor(), QColor(Qt::lightGray));
    EXPECT_NE(rise->canTrade(), halted->canTrade()) << "the fixture needs one trading and one halted row";
}

// ---------------------------------------------------------------- watchlist pane

struct MiniPane : MiniBase {
    FeedHarness h;
    QList<std::tuple<bool, QString, QVariantList>> subscriptions;
    std::unique_ptr<QVMiniZXModel> model;
    QVMiniZXModel::Stocks visible;
    bool visibleAll = true;

    void SetUp() override
    {
        MiniBase::SetUp();
        model = std::make_unique<QVMiniZXModel>();
        model->setRequestSender(h.sender());
        model->setPushSubscriber([this](bool on, const QString& topic, const QVariantList& pairs, const QString&) {
            subscriptions << std::tuple{on, topic, pairs};
        });
        model->visibleRows = [this] { return visibleAll ? model->datArray() : visible; };
    }
    QList<watchlisttest::SentRequest> quotes() const { return h.sentOfType(66); }
};

TEST_F(MiniPane, LoadsTheAllGroupRequestsAndSubscribesTheRowsOnScreen)
{
    model->loadGroupData();
    EXPECT_EQ(codesOf(model->datArray()), (QStringList{"00700.HK", "AAPL", "09988.HK", "00005.HK"}));
    ASSERT_EQ(quotes().size(), 1);
    EXPECT_EQ(quotes().first().codes(), (QStringList{"00700.HK", "AAPL", "09988.HK", "00005.HK"}));
    // Real-time users: the count of all requested rows.
    EXPECT_EQ(quotes().first().hkNeedRealTimeNum, u"4");
    ASSERT_FALSE(subscriptions.isEmpty());
    EXPECT_TRUE(std::get<0>(subscriptions.last()));
    EXPECT_EQ(std::get<1>(subscriptions.last()), u"11");
    EXPECT_EQ(codesOf(model->subscribeData()).size(), 4);

    // A refresh asks only the rows on screen that qualify (a row with a quote and no own refresh
    // right drops out; here every HK row refreshes by itself for a level-2 user).
    visibleAll = false;
    visible = model->datArray().mid(2, 2);
    model->refreshAllStock();
    ASSERT_EQ(quotes().size(), 2);
    EXPECT_EQ(quotes().last().codes(), (QStringList{"09988.HK", "00005.HK"}));

    // Scrolling drops the subscription and subscribes the new rows on screen at its end.
    subscriptions.clear();
    model->scrollViewBeginScroll();
    ASSERT_EQ(subscriptions.size(), 1);
    EXPECT_FALSE(std::get<0>(subscriptions.first()));
    EXPECT_EQ(std::get<2>(subscriptions.first()).size(), 4);
    EXPECT_TRUE(model->subscribeData().isEmpty());
    model->scrollViewScrollDidEnd();
    ASSERT_EQ(subscriptions.size(), 2);
    EXPECT_TRUE(std::get<0>(subscriptions.last()));
    EXPECT_EQ(std::get<2>(subscriptions.last()).size(), 2);
    EXPECT_EQ(quotes().size(), 3);
}

TEST_F(MiniPane, EmptyWatchlistLoadsAgainAndAsksNothing)
{
    sessionWithGroups(R"([{"name":"全部","groupId":"S0","orderNum":"1","isSystem":"1","systemGroupIndex":"0","stockArr":[]}])");
    int reloads = 0;
    model->reloadTable = [&] { ++reloads; };
    model->refreshAllStock();
    model->refreshAllStock();
    EXPECT_EQ(reloads, 2);
    EXPECT_TRUE(quotes().isEmpty());
    EXPECT_TRUE(subscriptions.isEmpty()) << "nothing subscribed, nothing to cancel";
}

TEST_F(MiniPane, DelayedUserCountsOnlyTheWatchlistsRealTimeRows)
{
    // 25 Hong Kong stocks: the first 20 are the real-time ones.
    watchlisttest::loadGroups(*manager, {watchlisttest::allGroupOf(25)});
    watchlisttest::setHkLevel("BMP");
    model->loadGroupData();
    ASSERT_FALSE(quotes().isEmpty());
    EXPECT_EQ(quotes().last().codes().size(), 25);
    EXPECT_EQ(quotes().last().hkNeedRealTimeNum, u"20");
}

TEST_F(MiniPane, AnswersAndPushesWriteTheSharedModels)
{
    model->loadGroupData();
    int reloads = 0;
    model->reloadTable = [&] { ++reloads; };
    const QString id = quotes().first().id;
    model->detailListCallBack(*watchlisttest::detailAnswer(id, {{"00700.HK", "11.00"}, {"99999.HK", "1"}}));
    const auto tencent = manager->allGroup()->stockMap.value("00700.HK");
    EXPECT_DOUBLE_EQ(watchlisttest::num(tencent->lastPrice()), 11.0);
    EXPECT_EQ(reloads, 1);
    // Not ours, or failed: nothing.
    model->detailListCallBack(*watchlisttest::detailAnswer(QStringLiteral("0x1"), {{"00700.HK", "99"}}));
    model->detailListCallBack(*watchlisttest::detailAnswer(id, {{"00700.HK", "99"}}, 5));
    EXPECT_DOUBLE_EQ(watchlisttest::num(tencent->lastPrice()), 11.0);

    // A push: change and ratio from the previous close; no redraw.
    StatisticsNotify push;
    push.set_stockcode("00700.HK");
    push.set_lastprice("12.00");
    model->pushListCallBack(push);
    EXPECT_EQ(tencent->lastPrice(), u"12.00");
    EXPECT_EQ(tencent->highAndLowLimited(), u"20.00");
    EXPECT_EQ(tencent->highAndLow(), u"2.000");
    EXPECT_EQ(reloads, 1);
    // Before the previous close is known the push is dropped.
    const auto other = manager->allGroup()->stockMap.value("00005.HK");
    ASSERT_TRUE(other->preClosePrice().isEmpty());
    push.set_stockcode("00005.HK");
    model->pushListCallBack(push);
    EXPECT_TRUE(other->lastPrice().isEmpty());
}

TEST_F(MiniPane, CellTexts)
{
    using Cell = QVMiniZXModel::Cell;
    auto option = row("AAPL260116C200000", "AAPL 260116 C 200", 2);
    option->setStockType(800);
    auto put = row("AAPL260116P200000", "AAPL 260116 P 200", 2);
    put->setStockType(800);
    auto delayed = row("00700.HK", "Name", 0, "300.2", "1.5", "0");
    delayed->setIsRealTime(QStringLiteral("0"));
    auto live = row("00700.HK", "Name", 0, "300.2", "-0.3%", "-1");
    live->setIsRealTime(QStringLiteral("1"));
    struct Case {
        const char* what;
        std::shared_ptr<QVStockModel> m;
        const char* column;
        const char* remark;
        const char* text;
        const char* colour;
    } table[] = {
        {"ratio up", delayed, "zdf", "", "+1.50%", "kTheme_main_rise"},
        {"ratio down", live, "zdf", "", "-0.30%", "kTheme_main_fall"},
        {"ratio flat", row("1.HK", "n", 0, "1", "0", "0"), "zdf", "", "0%", "kTheme_main_stop"},
        {"no ratio", row("1.HK", "n"), "zdf", "", "--", "kTheme_main_stop"},
        {"flat price", delayed, "price", "", "300.2", "kTheme_main_stop"},
        {"falling price", live, "price", "", "300.2", "kTheme_main_fall"},
        {"no price", row("1.HK", "n"), "price", "", "--", "kTheme_main_stop"},
        {"code without suffix", delayed, "code", "", "00700", "kTheme_main_stop"},
        {"option code", option, "code", "", "260116 200", "kTheme_main_stop"},
        {"option name", option, "name", "", "AAPL CALL", "kTheme_t_self_code"},
        {"put name", put, "name", "", "AAPL PUT", "kTheme_t_self_code"},
        {"option remark", option, "name", "Mine", "Mine", "kTheme_t_self_code"},
        {"remark", delayed, "name", "Mine", "Mine", "kTheme_t_self_code"},
        {"no name", row("1.HK", ""), "name", "", "--", "kTheme_main_stop"},
    };
    for (const Case& c : table) {
        const Cell cell = QVMiniZXModel::cellFor(*c.m, QString::fromLatin1(c.column), QString::fromUtf8(c.remark));
        EXPECT_EQ(cell.text, QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(cell.colour, QString::fromLatin1(c.colour)) << c.what;
    }
    EXPECT_TRUE(QVMiniZXModel::cellFor(*delayed, "code", {}).delayMark);
    EXPECT_FALSE(QVMiniZXModel::cellFor(*live, "code", {}).delayMark);
}

TEST_F(MiniPane, ClickBelowTheLastRowChoosesNothing)
{
    QVMiniZXVC pane;
    pane.model().setRequestSender(h.sender());
    pane.model().setPushSubscriber([](bool, const QString&, const QVariantList&, const QString&) {});
    QStringList clicked;
    pane.mouseClickEventBlock = [&](const std::shared_ptr<QVStockModel>& m) { clicked << m->securityCode(); };
    pane.resize(QVMiniZXVC::kWidth, QVMiniZXVC::kHeight);
    pane.show();
    ASSERT_EQ(pane.model().datArray().size(), 4);
    // Every row is on screen in the 248-point pane.
    EXPECT_EQ(pane.getVisibleStockData().size(), 4);
    const int below = pane.tableView()->rowViewportPosition(3) + 3 * QVMiniZXVC::kRowHeight;
    pane.clickAt(QPoint(20, below));
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_EQ(pane.selectRow(), -1);
    pane.clickAt(QPoint(20, pane.tableView()->rowViewportPosition(1) + 5));
    EXPECT_EQ(clicked, QStringList{"AAPL"});
    EXPECT_EQ(pane.selectRow(), 1);
}

// The name column reads the remark from the remark cache: a deleted remark gives the name back
// at once, though the shared stock model still carries the remark no other list has refilled.
TEST_F(MiniPane, ADeletedRemarkGivesTheNameBack)
{
    QVStockRemarkCache* cache = remarks();
    ASSERT_TRUE(cache);
    const auto tencent = manager->allGroup()->stockMap.value("00700.HK");
    ASSERT_TRUE(tencent);
    const QString name = tencent->name();
    const QVStockItem stock = *tencent;
    cache->requestSaveStockRemarkInfo(QStringLiteral("Mine"), QString(), stock);
    model->loadGroupData();
    const qint64 row = codesOf(model->datArray()).indexOf("00700.HK");
    ASSERT_GE(row, 0);
    EXPECT_EQ(model->cellAt(row, "name").text, "Mine");
    cache->reqestDeleteStockRemarkInfo(stock);
    ASSERT_EQ(tencent->remarkName(), "Mine") << "the shared model is refilled by the lists showing it";
    EXPECT_EQ(model->cellAt(row, "name").text, qv::securityDisplayName(tencent->securityCode(), name));
}

// In the 300-point pane a six-character name, a six-digit code with the delayed-quote mark and a
// four-digit price all read whole; a name too long for any width shows whole as the tip.
TEST_F(MiniPane, NamesCodesAndFiguresReadWholeInThePane)
{
    const auto tencent = manager->allGroup()->stockMap.value("00700.HK");
    const auto hsbc = manager->allGroup()->stockMap.value("00005.HK");
    ASSERT_TRUE(tencent && hsbc);
    tencent->setName(QStringLiteral("璇骁集团-W"));
    tencent->setLastPrice(QStringLiteral("1689.530"));
    tencent->setHighAndLowLimited(QStringLiteral("-10.25"));
    tencent->setIsRealTime(QStringLiteral("0"));
    const QString longName = QStringLiteral("一个名字非常非常长的控股有限公司");
    hsbc->setName(longName);
    QVMiniZXVC pane;
    pane.model().setRequestSender(h.sender());
    pane.model().setPushSubscriber([](bool, const QString&, const QVariantList&, const QString&) {});
    pane.resize(QVMiniZXVC::kWidth, QVMiniZXVC::kHeight);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    QAbstractItemModel* cells = pane.tableView()->model();
    ASSERT_EQ(cells->rowCount(), 4);
    const int row = int(codesOf(pane.model().datArray()).indexOf("00700.HK"));
    ASSERT_GE(row, 0);
    const QFontMetrics metrics(pane.tableView()->font());
    const auto room = [&](int column) { return pane.tableView()->visualRect(cells->index(row, column)).width(); };
    const auto need = [&](int column) {
        const QModelIndex at = cells->index(row, column);
        int w = metrics.horizontalAdvance(at.data(Qt::DisplayRole).toString()) + 8;
        if (!at.data(Qt::DecorationRole).isNull()) {
            const QSize icon = pane.tableView()->iconSize();
            w += (icon.isValid() ? icon.width() : pane.tableView()->style()->pixelMetric(QStyle::PM_SmallIconSize)) + 4;
        }
        return w;
    };
    for (int column = 0; column < 4; ++column)
        EXPECT_GE(room(column), need(column)) << column << " " << cells->index(row, column).data().toString().toStdString();
    int total = 0;
    for (int column = 0; column < 4; ++column)
        total += pane.tableView()->columnWidth(column);
    EXPECT_LE(total, pane.tableView()->viewport()->width()) << "no sideways scrolling";
    const int longRow = int(codesOf(pane.model().datArray()).indexOf("00005.HK"));
    EXPECT_EQ(cells->index(longRow, 1).data(Qt::ToolTipRole).toString(), longName);
    EXPECT_TRUE(cells->index(row, 1).data(Qt::ToolTipRole).toString().isEmpty()) << "a name read whole needs no tip";
}

// ---------------------------------------------------------------- mini window

struct MiniWindow : MiniBase {
    FeedHarness h;
    std::unique_ptr<QVAppMiniWindowCtr> ctr;
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    bool mainVisible = true;
    int mainShown = 0, deminiaturized = 0;
    QList<bool> swaps;
    QList<std::pair<int, QString>> modules;
    QList<QVariantMap> directions;
    QPoint cursor = QPoint(-5000, -5000);

    void SetUp() override
    {
        MiniBase::SetUp();
        QVPreferenceManager::setPreferenceValue(QVariant(), QVAppMiniWindowCtr::kOriginKey);
        QVPreferenceManager::setPreferenceValue(QVariant(), QVAppMiniWindowCtr::kWillListOrMiniKey);
        makeCtr();
    }
    void makeCtr()
    {
        ctr = std::make_unique<QVAppMiniWindowCtr>();
        ctr->configureView = [this](QVAppMiniVC* vc) {
            vc->model().setRequestSender(h.sender());
            // 10:00 on the UTC+8 clock: the day rotation.
            vc->model().setServerTimeSource(
                [] { return QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch(); });
            vc->setClock([this] { return now; });
            vc->screenFrame = [] { return QRect(0, 0, 1600, 1000); };
            vc->cursorPos = [this] { return cursor; };
        };
        QVAppMiniWindowCtr::Services s;
        s.showMainWindow = [this] { ++mainShown; };
        s.isMainWindowVisible = [this] { return mainVisible; };
        s.deminiaturizeMainWindow = [this] { ++deminiaturized; mainVisible = true; };
        s.mainWinMiniAction = [this](bool needMini) { swaps << needMini; };
        s.swithToModule = [this](int module, const QVStockModel& m) { modules << std::pair{module, m.securityCode()}; };
        s.fastTradeChangeDirection = [this](const QVariantMap& d) { directions << d; };
        ctr->setServices(s);
    }
    void TearDown() override
    {
        ctr.reset();
        MiniBase::TearDown();
    }
    QVAppMiniVC* vc() { return ctr->miniVc(); }
    // Opens the mini window and answers its first quote request, so that the strip shows rows.
    void openWithRows()
    {
        ctr->openMiniWindow();
        const auto asked = h.sentOfType(74);
        ASSERT_FALSE(asked.isEmpty());
        auto r = std::make_shared<PBResponse>();
        r->set_requestid(asked.last().id.toStdString());
        HqQuerySimpleBySecurityCodesResponse payload;
        for (const QString& code : asked.last().codes()) {
            auto* vo = payload.add_data();
            vo->set_securitycode(code.toStdString());
            vo->set_datatype("10000");
            vo->set_lastprice("10.00");
        }
        qv::QVAnyPacking::pack(payload, r->mutable_payload());
        vc()->model().pbSimpleDetailListCallBack(*r);
    }
    QVariantList stored() const
    {
        return QVPreferenceManager::getPreferenceValueByKey(QVAppMiniWindowCtr::kOriginKey).toList();
    }
    void advance(int ms) { now = now.addMSecs(ms); }
};

TEST_F(MiniWindow, OpensCentredFirstThenAtTheStoredPoint)
{
    ctr->openMiniWindow();
    ASSERT_TRUE(ctr->isMiniWindowVisible());
    EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByKey(QVAppMiniWindowCtr::kWillListOrMiniKey).toBool());
    const QRect f = ctr->miniWC()->frame();
    EXPECT_EQ(f.size(), QSize(344, 35));
    // Centred, and its top-left point stored.
    ASSERT_EQ(stored().size(), 2);
    EXPECT_EQ(QPoint(stored().at(0).toInt(), stored().at(1).toInt()), f.topLeft());
    EXPECT_TRUE(ctr->miniWC()->window()->windowFlags() & Qt::WindowStaysOnTopHint);
    // The day rows rotate (the all group's Hong Kong rows).
    EXPECT_EQ(codesOf(vc()->model().dataArray()), (QStringList{"00700.HK", "09988.HK", "00005.HK"}));
    EXPECT_TRUE(vc()->cycleView()->timerRunning());

    // Moved and closed: the point is stored and the rotation paused; reopened there.
    ctr->miniWC()->setFrameTopLeftPoint(QPoint(40, 60));
    ctr->closeMiniWindow();
    EXPECT_FALSE(ctr->isMiniWindowVisible());
    EXPECT_EQ(stored(), (QVariantList{40.0, 60.0}));
    EXPECT_FALSE(vc()->cycleView()->timerRunning());
    ctr->miniWC()->setFrameTopLeftPoint(QPoint(500, 500));
    ctr->openMiniWindow();
    EXPECT_EQ(ctr->miniWC()->frame().topLeft(), QPoint(40, 60));
    // A system close stores the point as well.
    ctr->miniWC()->setFrameTopLeftPoint(QPoint(70, 80));
    ctr->miniWC()->window()->close();
    EXPECT_EQ(stored(), (QVariantList{70.0, 80.0}));
    // A stored value that is no list counts as absent.
    QVPreferenceManager::setPreferenceValue(QStringLiteral("x"), QVAppMiniWindowCtr::kOriginKey);
    EXPECT_FALSE(QVAppMiniWindowCtr::storedOrigin().has_value());
    QVPreferenceManager::setPreferenceValue(QVariantList{}, QVAppMiniWindowCtr::kOriginKey);
    EXPECT_FALSE(QVAppMiniWindowCtr::storedOrigin().has_value());
}

TEST_F(MiniWindow, HoverCardAndPanePlacement)
{
    const QRect screen(0, 0, 1600, 1000);
    struct Case {
        const char* what;
        QRect frame;
        QPoint card, pane;
    } table[] = {
        {"room above", QRect(400, 500, 344, 35), QPoint(400, 500 - 178), QPoint(444, 500 - 249)},
        {"near the top: below", QRect(400, 100, 344, 35), QPoint(400, 136), QPoint(444, 136)},
        {"near the right edge", QRect(1400, 500, 344, 35), QPoint(1300, 322), QPoint(1300, 251)},
        {"past the left edge", QRect(-20, 500, 344, 35), QPoint(0, 322), QPoint(24, 251)},
        {"pane past the left", QRect(-300, 500, 344, 35), QPoint(0, 322), QPoint(0, 251)},
    };
    for (const Case& c : table) {
        EXPECT_EQ(QVAppMiniVC::hoverTopLeft(c.frame, screen), c.card) << c.what;
        EXPECT_EQ(QVAppMiniVC::paneTopLeft(c.frame, screen), c.pane) << c.what;
    }
}

TEST_F(MiniWindow, TransparencyAlphaAndShadow)
{
    ctr->openMiniWindow();
    struct Case {
        double value, alpha;
        bool shadow;
    } table[] = {{30, 0.3, false}, {0, 0.05, false}, {50, 0.5, true}, {100, 1.0, true}};
    for (const Case& c : table) {
        vc()->pellucidityVC()->slider()->setValue(int(c.value));
        vc()->pellucidityVC()->sliderClick();
        EXPECT_NEAR(vc()->windowAlpha(), c.alpha, 1e-6) << c.value;
        EXPECT_NEAR(ctr->miniWC()->window()->backgroundColor().alphaF(), c.alpha, 0.01) << c.value;
        EXPECT_EQ(ctr->miniWC()->window()->hasShadow(), c.shadow) << c.value;
    }
    // The pop-up toggles and closes on a click in the strip.
    vc()->pellucidityBtnClick();
    EXPECT_TRUE(vc()->pellucidityWindow()->isVisible());
    vc()->pellucidityBtnClick();
    EXPECT_FALSE(vc()->pellucidityWindow()->isVisible());
    vc()->pellucidityBtnClick();
    vc()->closePellucidityWindow();
    EXPECT_FALSE(vc()->pellucidityWindow()->isVisible());
}

TEST_F(MiniWindow, TheTransparencyPopUpHangsBelowItsButtonAndLeavesItClickable)
{
    ctr->openMiniWindow();
    ctr->miniWC()->setFrameTopLeftPoint(QPoint(400, 500));
    QVAppMiniVC* v = vc();
    QToolButton* button = v->pellucidityBtn();
    const QRect buttonOnScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
    v->pellucidityBtnClick();
    QVAppMiniWC* pop = v->pellucidityWindow();
    ASSERT_TRUE(pop->isVisible());
    // Its top-left point 19 left of the button and 12 under its lower edge: the button stays
    // free for the second click that closes the pop-up.
    EXPECT_EQ(pop->frame().topLeft(), QPoint(buttonOnScreen.left() - 19, buttonOnScreen.bottom() + 1 + 12));
    EXPECT_FALSE(pop->frame().intersects(buttonOnScreen));
    EXPECT_GE(pop->frame().top(), ctr->miniWC()->frame().bottom());
}

TEST_F(MiniWindow, TheDelayedQuoteRefreshButtonLeavesTheRowsFiguresUncovered)
{
    watchlisttest::setHkLevel("BMP");
    openWithRows();
    QVAppMiniVC* v = vc();
    // A delayed-quote user by day: the refresh button shows at the strip's end.
    v->model().hqPermissionSwitch(1);
    ASSERT_FALSE(v->bmpRefreshBtn()->isHidden());
    const QRect button = v->bmpRefreshBtn()->geometry();
    for (QVMiniRollView* rowView : {v->cycleView()->firstRollView(), v->cycleView()->secondRollView()}) {
        // A four-character name beside a rising price still shows its first two characters.
        auto shownRow = row("00700.HK", "腾讯控股", 0, "369.200", "+0.27%", "1.000");
        rowView->setModel(shownRow);
        EXPECT_TRUE(rowView->nameLabel()->text().startsWith(QString::fromUtf8("腾讯")))
            << rowView->nameLabel()->text().toStdString() << " in " << rowView->nameLabel()->width();
        QLabel* price = rowView->priceLabel();
        const QRect shown(price->mapTo(v, QPoint(0, 0)), price->size());
        EXPECT_FALSE(shown.intersects(button)) << shown.x() << "-" << shown.right() << " under " << button.x();
        EXPECT_GE(price->width(), price->fontMetrics().horizontalAdvance(price->text()));
    }
    // Hidden again (a real-time user), the figures take the whole strip once more.
    watchlisttest::setHkLevel("LV2");
    v->model().hqPermissionSwitch(1);
    ASSERT_TRUE(v->bmpRefreshBtn()->isHidden());
    QLabel* price = v->cycleView()->firstRollView()->priceLabel();
    EXPECT_EQ(price->mapTo(v, QPoint(0, 0)).x() + price->width(), QVAppMiniVC::kCycleWidth - 2);
}

TEST_F(MiniWindow, HoverCardStaysWhileThePointerTravelsOntoIt)
{
    openWithRows();
    QVAppMiniVC* v = vc();
    v->cycleView()->mouseEntered();
    ASSERT_TRUE(v->isHoverVisible());
    EXPECT_EQ(v->mouseHoverVC()->item().securityCode(), u"00700.HK");
    EXPECT_TRUE(v->mouseHoverVC()->revealStockRemarkName());
    // Leaving the row: the card closes 0.5 s later unless the pointer reaches it.
    v->cycleView()->mouseExited();
    EXPECT_TRUE(v->delayCloseHover().isDelaying());
    advance(300);
    v->mouseHoverVC()->hoverInOutBlock(true);
    EXPECT_FALSE(v->delayCloseHover().isDelaying());
    EXPECT_TRUE(v->isHoverVisible());
    // Leaving the card: closed 0.5 s after that.
    v->mouseHoverVC()->hoverInOutBlock(false);
    EXPECT_TRUE(v->delayCloseHover().isDelaying());
    advance(500);
    v->delayCloseHover().delaySelector();
    EXPECT_FALSE(v->isHoverVisible());
}

TEST_F(MiniWindow, ASlideEndingUnderThePointerTakesTheCardToTheNewRow)
{
    openWithRows();
    QVAppMiniVC* v = vc();
    QVCycleView* strip = v->cycleView();
    // The pointer arrives while the slide to the second row is under way: the card opens on the
    // row still shown, and the slide ends after it.
    strip->mouseEntered();
    ASSERT_TRUE(v->isHoverVisible());
    EXPECT_EQ(v->mouseHoverVC()->item().securityCode(), u"00700.HK");
    strip->timerScroll();
    const QString shown = v->model().dataArray().at(strip->currentIndex())->securityCode();
    EXPECT_EQ(shown, u"09988.HK");
    EXPECT_EQ(v->mouseHoverVC()->item().securityCode(), shown) << "the card is for the row the strip shows";
    // Without the pointer on it a slide leaves the closed card alone.
    strip->mouseExited();
    advance(500);
    v->delayCloseHover().delaySelector();
    ASSERT_FALSE(v->isHoverVisible());
    strip->timerScroll();
    EXPECT_FALSE(v->isHoverVisible());
    EXPECT_EQ(v->mouseHoverVC()->item().securityCode(), u"09988.HK");
}

TEST_F(MiniWindow, PaneStaysWithinTheHandOverAndHoverClosesIt)
{
    openWithRows();
    QVAppMiniVC* v = vc();
    QList<std::pair<bool, int>> subs;
    v->miniZXVC()->model().setRequestSender(h.sender());
    v->miniZXVC()->model().setPushSubscriber(
        [&](bool on, const QString&, const QVariantList& pairs, const QString&) { subs << std::pair{on, int(pairs.size())}; });
    v->listButtonEntered();
    ASSERT_TRUE(v->isPaneVisible());
    EXPECT_EQ(v->listButtonImage(), u"QVCommon_list_hover");
    // From the button onto a pane row within 0.2 s: the pane stays.
    v->listButtonExited();
    v->mouseInZXChanged(true);
    v->runPaneChecks();
    EXPECT_TRUE(v->isPaneVisible());
    // Between rows (on the header) counts as inside as well.
    v->mouseInZXChanged(false);
    cursor = v->mouseZXHoverWC()->frame().center();
    v->runPaneChecks();
    EXPECT_TRUE(v->isPaneVisible());
    cursor = QPoint(-5000, -5000);
    // Leaving both: closed, the image back, the subscription cancelled.
    v->mouseInZXChanged(false);
    v->listButtonExited();
    subs.clear();
    v->runPaneChecks();
    EXPECT_FALSE(v->isPaneVisible());
    EXPECT_EQ(v->listButtonImage(), u"QVCommon_mini_list");
    ASSERT_FALSE(subs.isEmpty());
    EXPECT_FALSE(subs.last().first);
    // Hovering the strip while the pane is open closes it (the subscription stays).
    v->listButtonEntered();
    ASSERT_TRUE(v->isPaneVisible());
    subs.clear();
    v->cycleView()->mouseEntered();
    EXPECT_FALSE(v->isPaneVisible());
    EXPECT_TRUE(subs.isEmpty());
    // A click in the pane starts the picked-stock rotation there.
    v->miniZXVC()->mouseClickEventBlock(manager->allGroup()->stockMap.value("00005.HK"));
    EXPECT_TRUE(v->model().haveClickOneStock());
    EXPECT_EQ(v->model().dataArray().first()->securityCode(), u"00005.HK");
}

// The list button, the close button and any close of the window take the pop-ups with them:
// neither the pane nor the card floats on over the main window, and the pane's rows are no
// longer subscribed.
TEST_F(MiniWindow, ClosingTheStripClosesThePaneAndTheCard)
{
    const std::function<void(MiniWindow&)> closes[] = {
        [](MiniWindow& t) { t.vc()->listWinBtnClick(); },
        [](MiniWindow& t) { t.vc()->closeBtnClick(); },
        [](MiniWindow& t) { t.ctr->miniWC()->close(); },
    };
    openWithRows();
    QVAppMiniVC* v = vc();
    QList<bool> subs;
    v->miniZXVC()->model().setRequestSender(h.sender());
    v->miniZXVC()->model().setPushSubscriber(
        [&](bool on, const QString&, const QVariantList&, const QString&) { subs << on; });
    int round = 0;
    for (const auto& close : closes) {
        SCOPED_TRACE(round++);
        ctr->openMiniWindow();
        ASSERT_TRUE(ctr->isMiniWindowVisible());
        v->listButtonEntered();
        ASSERT_TRUE(v->isPaneVisible());
        subs.clear();
        close(*this);
        QCoreApplication::processEvents();
        EXPECT_FALSE(ctr->isMiniWindowVisible());
        EXPECT_FALSE(v->isPaneVisible()) << "the pane stays open without its strip";
        EXPECT_FALSE(v->mouseZXHoverWC()->window()->isVisible());
        EXPECT_EQ(v->listButtonImage(), u"QVCommon_mini_list");
        EXPECT_EQ(subs, QList<bool>{false}) << "the pane's rows stay subscribed";
        // The card too, hover or not.
        ctr->openMiniWindow();
        v->handleMouseHoverEvents(true);
        ASSERT_TRUE(v->isHoverVisible());
        close(*this);
        QCoreApplication::processEvents();
        EXPECT_FALSE(v->isHoverVisible()) << "the quote card stays open without its strip";
    }
}

TEST_F(MiniWindow, BuyAndSell)
{
    openWithRows();
    QVAppMiniVC* v = vc();
    // A stock row while the main window is miniaturised: it comes back and trades in buy direction.
    mainVisible = false;
    v->buyBtnClick();
    EXPECT_EQ(deminiaturized, 1);
    ASSERT_EQ(modules.size(), 1);
    EXPECT_EQ(modules.first(), (std::pair<int, QString>{6, "00700.HK"}));
    ASSERT_EQ(directions.size(), 1);
    EXPECT_EQ(directions.first().value("kStockDireKey").toInt(), 1);
    EXPECT_EQ(directions.first().value("kStockDealAllKey").toInt(), 0);
    EXPECT_EQ(qvariant_cast<QVStockItem>(directions.first().value("kStockItemKey")).securityCode(), u"00700.HK");
    v->sellBtnClick();
    EXPECT_EQ(directions.last().value("kStockDireKey").toInt(), 2);
    EXPECT_EQ(deminiaturized, 1);
    // A futures row without the SP-trading right: nothing.
    const auto futures = v->model().dataArray().first();
    futures->setStockType(1000);
    ASSERT_TRUE(CommonTools::isFuturesType(1000));
    UserModel::currentUser().whiteList().supportSpTrade = false;
    v->buyBtnClick();
    EXPECT_EQ(directions.size(), 2);
    UserModel::currentUser().whiteList().supportSpTrade = true;
    v->buyBtnClick();
    EXPECT_EQ(directions.size(), 3);
    UserModel::currentUser().whiteList().supportSpTrade = false;
}

TEST_F(MiniWindow, ListButtonSwapsWithoutMinimisingAVisibleMainWindow)
{
    ctr->openMiniWindow();
    struct Case {
        bool mainVisible;
        bool needMini;
    } table[] = {{true, false}, {false, true}};
    for (const Case& c : table) {
        ctr->openMiniWindow();
        mainVisible = c.mainVisible;
        swaps.clear();
        vc()->listWinBtnClick();
        EXPECT_FALSE(ctr->isMiniWindowVisible());
        EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(QVAppMiniWindowCtr::kWillListOrMiniKey).toBool());
        EXPECT_EQ(swaps, QList<bool>{c.needMini}) << c.mainVisible;
    }
    // The main-window button brings it forward; the mini window stays.
    ctr->openMiniWindow();
    vc()->returnAppBtnClick();
    EXPECT_EQ(mainShown, 1);
    EXPECT_TRUE(ctr->isMiniWindowVisible());
}

TEST_F(MiniWindow, PauseKeptAcrossCloseAndReopen)
{
    openWithRows();
    QVAppMiniVC* v = vc();
    v->playBtn()->setChecked(true);
    v->playBtnClick();
    EXPECT_TRUE(v->pauseTimerManual());
    EXPECT_TRUE(v->cycleView()->pauseTimerManual());
    EXPECT_FALSE(v->cycleView()->timerRunning());
    ctr->closeMiniWindow();
    ctr->openMiniWindow();
    EXPECT_FALSE(v->cycleView()->timerRunning()) << "the user's pause survives the reopening";
    // Hovering and leaving does not restart it either.
    v->cycleView()->mouseEntered();
    v->cycleView()->mouseExited();
    EXPECT_FALSE(v->cycleView()->timerRunning());
    v->playBtn()->setChecked(false);
    v->playBtnClick();
    EXPECT_TRUE(v->cycleView()->timerRunning());
    // The tick refreshes the shown row while paused or hovered.
    const int before = int(h.sentOfType(74).size());
    v->threeSecondsRefresh();
    EXPECT_EQ(h.sentOfType(74).size(), before);
    v->cycleView()->mouseEntered();
    v->threeSecondsRefresh();
    EXPECT_EQ(h.sentOfType(74).size(), before + 1);
}

TEST_F(MiniWindow, TheCardsTextsFollowASkinSwitch)
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    // Inside a scroll view, as the strategy centre's panel holds it (its viewport's background
    // role is Base, which a child without a role of its own inherits).
    QVScrollView area;
    auto* card = new QVAppMiniMouseHoverVC(2);
    card->resize(400, 230);
    area.setDocumentView(card);
    area.resize(420, 250);
    area.show();
    QLabel* name = card->findChild<QLabel*>(QStringLiteral("nameLabel"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("正股行情"));
    name->show();
    for (int skinId : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        skins.switchThemeStyleByID(skinId);
        EXPECT_EQ(name->palette().color(QPalette::WindowText), miniSkin("kTheme_t_main")) << skinId;
        // The text as drawn in its place, over the card's title bar.
        const QImage drawn = area.grab().toImage();
        const QRect at(name->mapTo(&area, QPoint(0, 0)), name->size());
        EXPECT_TRUE(qvtest::hasColor(drawn, at, miniSkin("kTheme_t_main"), 40)) << skinId;
    }
    ASSERT_NE(miniSkin("kTheme_t_main"), [&] {
        skins.switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
        const QColor dark = miniSkin("kTheme_t_main");
        skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        return dark;
    }()) << "the two skins must differ for this test to mean anything";
    skins.switchThemeStyleByID(0);
}

TEST_F(MiniWindow, PicturesInBothSkins)
{
    for (int skinId : {0, 1}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skinId);
        makeCtr();
        openWithRows();
        QVAppMiniVC* v = vc();
        auto shown = v->cycleView()->dataArrM().first();
        shown->setLastPrice(QStringLiteral("300.20"));
        shown->setHighAndLowLimited(QStringLiteral("1.50"));
        shown->setHighAndLow(QStringLiteral("4.40"));
        v->cycleView()->reloadCurrentStockDataWhenMouseHover();
        const QString skinName = skinId ? QStringLiteral("dark") : QStringLiteral("white");
        const QImage strip = qvtest::saveShot(*ctr->miniWC()->window(), QStringLiteral("mini-strip-") + skinName + QStringLiteral(".png"));
        EXPECT_TRUE(qvtest::rendersAtSize(*ctr->miniWC()->window(), QSize(344, 35)));
        // The background is the skin's, and the price line carries the change colour.
        EXPECT_TRUE(qvtest::colorAt(strip, QPoint(2, 2), miniSkin("kTheme_kmain_bg"))) << skinId;
        QLabel* price = v->cycleView()->firstRollView()->priceLabel();
        const QRect priceArea(price->mapTo(ctr->miniWC()->window(), QPoint(0, 0)), price->size());
        EXPECT_TRUE(qvtest::hasColor(strip, priceArea, miniSkin("kTheme_main_rise"), 60)) << skinId;
        // The pane's rows (names in the watchlist colour) and the card's title bar.
        v->listButtonEntered();
        ASSERT_TRUE(v->isPaneVisible());
        const QImage pane = qvtest::saveShot(*v->mouseZXHoverWC()->window(), QStringLiteral("mini-pane-") + skinName + QStringLiteral(".png"));
        EXPECT_TRUE(qvtest::hasColor(pane, QRect(QPoint(0, 0), pane.size()), miniSkin("kTheme_t_self_code"), 60)) << skinId;
        v->cycleView()->mouseEntered();
        ASSERT_TRUE(v->isHoverVisible());
        const QImage card = qvtest::saveShot(*v->mouseHoverWC()->window(), QStringLiteral("mini-card-") + skinName + QStringLiteral(".png"));
        EXPECT_TRUE(qvtest::colorAt(card, QPoint(2, 2), miniSkin("kTheme_kline_subtitle_bg"))) << skinId;
        ctr.reset();
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
}

} // namespace

// The delayed-quote refresh button is worked out each time the mini window comes into view: a
// delayed-quote user who first opened it at night gets it when opening it again by day.
TEST_F(MiniWindow, TheRefreshButtonIsWorkedOutOnEveryOpening)
{
    watchlisttest::setHkLevel("BMP");
    const auto at = [](int hour) {
        return QDateTime(QDate(2026, 12, 16), QTime(hour, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
    };
    qint64 serverMs = at(22);
    vc()->model().setServerTimeSource([&serverMs] { return serverMs; });
    ctr->openMiniWindow();
    EXPECT_TRUE(vc()->bmpRefreshBtn()->isHidden()) << "at night";
    ctr->closeMiniWindow();
    serverMs = at(10);
    ctr->openMiniWindow();
    EXPECT_FALSE(vc()->bmpRefreshBtn()->isHidden()) << "by day, for a delayed-quote user";
    ctr->closeMiniWindow();
    watchlisttest::setHkLevel("LV2");
    ctr->openMiniWindow();
    EXPECT_TRUE(vc()->bmpRefreshBtn()->isHidden()) << "a real-time user";
    ctr->closeMiniWindow();
}
