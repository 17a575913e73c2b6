// The broker screens offscreen with answers fed to them: the queue panels (highlight styles,
// level labels, clicks and permissions, the monitor button), the monitor's supervision lists
// (level runs, clicks, refresh) and the top-10 estimate (bars on one scale, empty lists, the
// "more" button, switching securities), pictures in both skins probed on styles and bars.
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "proto/basic_data.pb.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/ccass.pb.h"
#include "proto/order_book_tick.pb.h"
#include "quote/broker/DealBrokerTable.h"
#include "quote/broker/QVBroMonitorCell.h"
#include "quote/broker/QVBrokerMonitorServices.h"
#include "quote/broker/QVBrokerMonitorVC.h"
#include "quote/broker/QVBrokerTradeEstimation.h"
#include "quote/broker/TradingBrokersVC.h"
#include "models/quote/StockDetailServices.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using controltest::skin;

// The same text goes into name and nametd, so a lookup through either field finds the same broker;
// nameen is a fixed filler that no check here reads.
std::shared_ptr<HqBasicDataQueryCurrentSehkEpVo> seatRecord(const char* code, const char* broker, const char* name)
{
    auto vo = std::make_shared<HqBasicDataQueryCurrentSehkEpVo>();
    vo->set_code(code);
    vo->set_brokercode(broker);
    vo->set_name(name);
    vo->set_nametd(name);
    vo->set_nameen("X");
    return vo;
}

// Builds one stored style entry as a nested list: target, then {bold, text colour, border,
// background}, then kind. The order is the format, since nothing in it is named. The target is
// read as UTF-8 because it may hold a Chinese broker name; the other strings are plain ASCII.
QVariant styleEntry(const char* target, bool bold, const char* text, const char* border, const char* bg, const char* kind)
{
    return QVariantList{QString::fromUtf8(target),
                        QVariantList{bold, QString::fromLatin1(text), QString::fromLatin1(border), QString::fromLatin1(bg)},
                        QString::fromLatin1(kind)};
}

// Appends to the list in place, so the order of calls is the order of the queue. The side comes
// from the list passed in, not from the type, which is "B" for asks as well. An item missing from
// the table gets an empty name, because QHash::value falls back to a default QString.
void addBroker(google::protobuf::RepeatedPtrField<HqBrokerDataVO>* list, const char* item, const char* level)
{
    static const QHash<QString, QString> names{{QStringLiteral("0100"), QStringLiteral("甲证券")},
                                               {QStringLiteral("0150"), QStringLiteral("乙证券")},
                                               {QStringLiteral("0199"), QStringLiteral("丙证券")},
                                               {QStringLiteral("0200"), QStringLiteral("丁证券")},
                                               {QStringLiteral("6998"), QStringLiteral("瑞曦证券")}};
    HqBrokerDataVO* vo = list->Add();
    vo->set_name(names.value(QString::fromLatin1(item)).toStdString());
    vo->set_item(item);
    vo->set_type("B");
    vo->set_level(level);
}

class BrokerPanelsView : public ::testing::Test {
protected:
    // Filled by the showBrokerMonitor callback set in SetUp, one map per opening. GoogleTest
    // builds a new fixture for each test, so it starts empty.
    QList<QVariantMap> monitorOpened;

    // The resets come before the settings: the permission, the seat table and the callback live in
    // shared objects, and a reset placed later would wipe what was just written.
    void SetUp() override
    {
        controltest::useSkin(0);
        UserModel::resetForTesting();
        QVClientConfig::resetForTesting();
        // With this permission a click on a broker opens the monitor; the click test swaps it for
        // "BMP" to see the refusal.
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        // The same number is used by the second style entry below and by the buy rows of the
        // estimate test, which expects the focus colour for it.
        QVPreferenceManager::setHouseBrokerNumber(QStringLiteral("6998"));
        QVTradeBrokers::Table table;
        for (const auto& vo : {seatRecord("0100", "0100", "甲证券"), seatRecord("0150", "0150", "乙证券"),
                               seatRecord("0199", "0199", "丙证券"), seatRecord("0200", "0200", "丁证券"),
                               seatRecord("6998", "6998", "瑞曦证券")})
            table.insert(QString::fromStdString(vo->code()), vo);
        QVClientConfig::shareClientConfig().tradeBrokers().setTradeBrokersVo(table);
        QVClientConfig::shareClientConfig().tradeBrokers().setPreIpoTradeBrokersVo(table);
        // Two forms of target: a range and a single "name--number". The range takes in 0100, 0150
        // and 0199 but not 0200, so the queue fed below mixes styled and plain brokers.
        setStyles({styleEntry("0100~0199", true, "#FF0000", "#######", "#FFFF00", "1"),
                   styleEntry("瑞曦证券--6998", false, "#FF8200", "#######", "#######", "0")});
        QVBrokerMonitorServices::resetForTesting();
        // The callback captures the fixture, so TearDown has to drop it through resetForTesting
        // before the fixture is destroyed.
        QVBrokerMonitorServices::current().showBrokerMonitor = [this](const QVariantMap& info, const QVStockItem&) {
            monitorOpened << info;
        };
    }
    void TearDown() override
    {
        QVBrokerMonitorServices::resetForTesting();
        qv::StockDetailServices::resetForTesting();
        UserModel::resetForTesting();
        QVClientConfig::resetForTesting();
        // The tests that loop over both skins end on skin 1; this puts skin 0 back for whatever
        // runs next.
        controltest::useSkin(0);
    }
    // Writes the preference directly, and SetUp calls it before a test builds its panel. A change
    // under a living panel goes through BrokerMonitorStyles::storeStyles instead, as in the
    // vertical panel's test.
    static void setStyles(const QVariantList& list)
    {
        QVPreferenceManager::setPreferenceValue(list, QString::fromLatin1(QVPreferenceManager::kBrokerMonitorStyleKey));
    }
    // Feeds the panel's feed an answer of request 75 for its security.
    static void feedQueue(BrokerQueuePanel& panel)
    {
        HqBrokerListDataResponse answer;
        auto* data = answer.mutable_data();
        // Three bids share level 1 and one is at level 2; the asks have two at level 1. The first
        // bid (0100) and the first ask (0199) differ, so a test can tell which side the monitor
        // button took.
        addBroker(data->mutable_bidbrokerlist(), "0100", "1");
        addBroker(data->mutable_bidbrokerlist(), "0200", "1");
        addBroker(data->mutable_bidbrokerlist(), "6998", "1");
        addBroker(data->mutable_bidbrokerlist(), "0150", "2");
        addBroker(data->mutable_askbrokerlist(), "0199", "1");
        addBroker(data->mutable_askbrokerlist(), "0200", "1");
        // The id joins the feed's own request id with the security's code. The callers set that
        // security on the panel before feeding it, so the answer belongs to what the panel shows.
        panel.feed().applyAnswer(CommonTools::generalRequestID(&panel.feed()) + QStringLiteral("_00700.HK"), answer);
    }
    // The code has to stay equal to the suffix feedQueue puts into its request id.
    static QVStockItem tencent() { return QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")); }
};

// Four rounds, two skins by two display types, each with a new panel built after the skin is set.
// The queue is fed before show(), so the rows are there when the window is exposed and the picture
// is taken.
TEST_F(BrokerPanelsView, SideBySideListAndGridInBothSkinsShowStylesAndLevelColours)
{
    for (const int skinID : {0, 1}) {
        controltest::useSkin(skinID);
        for (const int type : {0, 1}) {
            TradingBrokersVC panel;
            panel.resize(360, 144);
            panel.setBrokerShowType(type);
            panel.setStockItem(tencent());
            feedQueue(panel);
            panel.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
            DealBrokerTable* bids = panel.buyTableView();
            ASSERT_GE(bids->numberOfRows(), 1);
            for (QPushButton* b : {panel.defStyleBtn(), panel.gridStyleBtn(), panel.broMonBtn()})
                EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
            // Skin and type are part of the file name, so the four pictures don't overwrite one
            // another.
            const QImage shot = qvtest::saveShot(panel, QStringLiteral("broker-panel-%1-%2.png").arg(skinID).arg(type));
            // labelRect and levelRect count from the table's viewport while the picture counts
            // from the panel's corner; without this shift the probes would look at the wrong
            // pixels.
            const QPoint origin = bids->viewport()->mapTo(&panel, QPoint(0, 0));
            // Seat 0100 lies in the watched range: its label has the yellow background.
            const QRect first = bids->labelRect(0, 0).translated(origin);
            EXPECT_TRUE(qvtest::hasColor(shot, first, QColor(0xFF, 0xFF, 0x00))) << skinID << type;
            EXPECT_TRUE(qvtest::hasColor(shot, first, QColor(0xFF, 0x00, 0x00), 80)) << skinID << type;
            // The level label of the bid side in the buy words' colour, the ask side in the sell
            // words', each readable on the list.
            EXPECT_TRUE(qvtest::hasColor(shot, bids->levelRect(0).translated(origin), skin("kTheme_t_buy_text"), 60));
            DealBrokerTable* asks = panel.sellTableView();
            const QPoint askOrigin = asks->viewport()->mapTo(&panel, QPoint(0, 0));
            EXPECT_TRUE(qvtest::hasColor(shot, asks->levelRect(0).translated(askOrigin), skin("kTheme_t_sell_text"), 60));
            for (const char* mark : {"kTheme_t_buy_text", "kTheme_t_sell_text"})
                EXPECT_GE(qvtest::contrastRatio(skin(mark), skin("kTheme_kmain_bg")), 3.0) << mark << " skin " << skinID;
            if (type == 1) {
                // Grid: the row's second number (0200) is plain, the third (6998) in the house colour.
                const qv::BrokerPanel::Cell& c = bids->cells().first();
                // In the grid one row holds several brokers of a level: 0100, 0200 and 6998 land
                // in the first cell as code, the second number and code3. The name carries no
                // style there, and the second argument of labelRect counts from 0, so 2 is the
                // third number.
                EXPECT_EQ(c.code.text, u"0100");
                EXPECT_FALSE(c.name.style);
                ASSERT_TRUE(c.code3.style);
                EXPECT_TRUE(qvtest::hasColor(shot, bids->labelRect(0, 2).translated(origin), QColor(0xFF, 0x82, 0x00), 60));
            }
        }
    }
}

// The titles 买盘经纪 and 卖盘经纪 read in both skins where the stock page holds the panel, in
// its scrolling column (whose Base role the labels inherit).
TEST_F(BrokerPanelsView, TitlesReadInBothSkinsInsideTheScrollingColumn)
{
    for (const int skinID : {0, 1}) {
        controltest::useSkin(skinID);
        // The stock page's column: its Base background role is what the document inherits,
        // its Text colour left at the application's default, black.
        QWidget area;
        // A child without a background role of its own takes its parent's, and Qt then derives the
        // foreground role from it: Base gives Text, not WindowText. A label coloured through
        // WindowText alone would therefore be drawn in the page's Text colour.
        area.setBackgroundRole(QPalette::Base);
        QPalette page = area.palette();
        page.setColor(QPalette::Text, Qt::black);
        area.setPalette(page);
        auto* panel = new TradingBrokersVC;
        panel->resize(360, 144);
        panel->setStockItem(tencent());
        // The area takes ownership here and deletes the panel at the end of each round. The
        // palette and role are already set on the area, so the panel meets them on being parented,
        // as it would in the page.
        panel->setParent(&area);
        area.resize(380, 170);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        const QImage shot = area.grab().toImage();
        for (const char* name : {"buytxt", "rightBrokerLabel"}) {
            auto* label = panel->findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_TRUE(label) << name;
            // Asks for the role the label really paints with, not a fixed one, so a colour set on
            // the wrong role is caught. The pixel probe below then confirms that the colour
            // reaches the screen.
            EXPECT_EQ(label->palette().color(label->foregroundRole()), skin("kTheme_t_main")) << name << " skin " << skinID;
            const QRect at(label->mapTo(&area, QPoint(0, 0)), label->size());
            EXPECT_TRUE(qvtest::hasColor(shot, at, skin("kTheme_t_main"), 40)) << name << " skin " << skinID;
        }
    }
}

TEST_F(BrokerPanelsView, ClicksOpenTheMonitorOnlyWithRealTimeQuotes)
{
    TradingBrokersVC panel;
    panel.resize(360, 144);
    QList<bool> blocks;
    // The block is called twice for one click, first with false and then with true. The second
    // half of the test sees the same pair without the permission, so the call says nothing about
    // whether the monitor opened.
    panel.tradVCBlock = [&](TradingBrokersVC*, bool monitor) { blocks << monitor; };
    panel.setStockItem(tencent());
    feedQueue(panel);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    DealBrokerTable* bids = panel.buyTableView();
    // A click on the number of the first bid opens the monitor with that number.
    QTest::mouseClick(bids->viewport(), Qt::LeftButton, {}, bids->labelRect(0, 0).center());
    ASSERT_EQ(monitorOpened.size(), 1);
    // A click on a broker hands its number over as "name" and leaves "code" empty; the monitor
    // button below does it the other way and fills "code".
    EXPECT_EQ(monitorOpened[0].value(QStringLiteral("name")).toString(), u"0100");
    EXPECT_TRUE(monitorOpened[0].value(QStringLiteral("code")).toString().isEmpty());
    EXPECT_EQ(blocks, (QList<bool>{false, true}));
    // The monitor button takes the first ask.
    panel.broMonBtn()->click();
    ASSERT_EQ(monitorOpened.size(), 2);
    // 0199 is the first ask of feedQueue, so the button does not reuse the bid clicked before.
    EXPECT_EQ(monitorOpened[1].value(QStringLiteral("code")).toString(), u"0199");

    // A user without real-time Hong Kong quotes: the block is told, nothing opens, no button.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
    // Emptied so that the next comparison counts the calls of the refused click alone.
    blocks.clear();
    QTest::mouseClick(bids->viewport(), Qt::LeftButton, {}, bids->labelRect(0, 1).center());
    // Still 2: the permission is looked up at the click, so a panel built under the old one obeys
    // the change at once.
    EXPECT_EQ(monitorOpened.size(), 2);
    EXPECT_EQ(blocks, (QList<bool>{false, true}));
    // The button's visibility is checked after a refresh of the broker data, unlike the click,
    // which needed none.
    panel.refreshBrokerData();
    EXPECT_FALSE(panel.broMonBtn()->isVisible());
}

// With no first ask to take, the button still opens the monitor, with both fields empty. The panel
// is never shown; QPushButton::click() works on a hidden button too.
TEST_F(BrokerPanelsView, MonitorButtonWithAnEmptyAskTableSelectsNothing)
{
    TradingBrokersVC panel;
    panel.setStockItem(tencent());
    // Built by hand instead of with feedQueue, which would add two asks.
    HqBrokerListDataResponse answer;
    addBroker(answer.mutable_data()->mutable_bidbrokerlist(), "0100", "1");
    panel.feed().applyAnswer(CommonTools::generalRequestID(&panel.feed()) + QStringLiteral("_00700.HK"), answer);
    ASSERT_EQ(panel.sellTableView()->numberOfRows(), 0);
    panel.broMonBtn()->click();
    ASSERT_EQ(monitorOpened.size(), 1);
    EXPECT_TRUE(monitorOpened[0].value(QStringLiteral("code")).toString().isEmpty());
    EXPECT_TRUE(monitorOpened[0].value(QStringLiteral("name")).toString().isEmpty());
}

// In this panel the accessor names no longer match the sides: buyTableView() is the upper table
// and holds the asks, sellTableView() the lower one with the bids. The checks below follow the
// position, not the name.
TEST_F(BrokerPanelsView, VerticalPanelPutsAsksAboveBidsAndFollowsStyleChanges)
{
    QVTradeBrokerVC panel(true);
    panel.resize(240, 300);
    QList<qint64> types;
    panel.showTypeBlock = [&](BrokerQueuePanel*, qint64 t) { types << t; };
    panel.setStockItem(tencent());
    feedQueue(panel);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_EQ(types, (QList<qint64>{0})); // once when it first shows
    EXPECT_LT(panel.buyTableView()->geometry().bottom(), panel.sellTableView()->geometry().top());
    // Upper table: asks, the best ask last and always labelled.
    const QList<qv::BrokerPanel::Cell>& asks = panel.buyTableView()->cells();
    ASSERT_FALSE(asks.isEmpty());
    // The asks run upwards, so the best one is the last row, next to the bids. Its mark must show
    // although other asks of the same level stand above it.
    EXPECT_EQ(asks.last().level, QStringLiteral("卖1"));
    EXPECT_FALSE(asks.last().levelHidden);
    EXPECT_EQ(panel.sellTableView()->cells().first().level, QStringLiteral("买1"));
    // Must hold before the list is emptied, or the check after storeStyles would pass without any
    // change having happened.
    ASSERT_TRUE(panel.sellTableView()->cells().first().code.style);
    // A changed style list is read again on its notice: the range entry gone, 0100 is plain.
    BrokerMonitorStyles::storeStyles({});
    // Checked right after the store with no event loop in between, so the notice has to rebuild
    // the cells before storeStyles returns.
    EXPECT_FALSE(panel.sellTableView()->cells().first().code.style);
    // The monitor button takes the best bid.
    panel.broMonBtn()->click();
    ASSERT_EQ(monitorOpened.size(), 1);
    // Here the best bid, in the side-by-side panel the first ask: in both layouts that is the
    // first row of sellTableView().
    EXPECT_EQ(monitorOpened[0].value(QStringLiteral("code")).toString(), u"0100");
}

TEST_F(BrokerPanelsView, AContinuingWheelAtTheAskTablesEndScrollsThePage)
{
    QScrollArea page;
    // The content is 600 high in a page of 200, so the page has room to scroll; the 30 asks do the
    // same for a table inside a panel of 144.
    page.resize(420, 200);
    auto* content = new QWidget;
    content->resize(400, 600);
    auto* panel = new TradingBrokersVC(content);
    panel->setGeometry(0, 0, 400, 144);
    page.setWidget(content);
    panel->setStockItem(tencent());
    HqBrokerListDataResponse answer;
    for (int i = 0; i < 30; ++i)
        addBroker(answer.mutable_data()->mutable_askbrokerlist(), i % 2 ? "0150" : "0200", "1");
    panel->feed().applyAnswer(CommonTools::generalRequestID(&panel->feed()) + QStringLiteral("_00700.HK"), answer);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    DealBrokerTable* asks = panel->sellTableView();
    // Sends one plain mouse wheel step: no pixel delta and no scroll phase, just the angle. A
    // negative angle scrolls down, and -120 is one notch of a common wheel.
    const auto wheel = [&](int angle) {
        const QPointF at(20, 20);
        QWheelEvent e(at, asks->viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(asks->viewport(), &e);
    };
    // Down the table: the table scrolls while it can.
    for (int i = 0; i < 40 && asks->verticalScrollBar()->value() < asks->verticalScrollBar()->maximum(); ++i)
        wheel(-120);
    // The loop above also ends after 40 steps, so the end of the table has to be confirmed before
    // the next part relies on it.
    ASSERT_EQ(asks->verticalScrollBar()->value(), asks->verticalScrollBar()->maximum());
    // No step may reach the page while the table could still move; otherwise both would scroll
    // together.
    EXPECT_EQ(page.verticalScrollBar()->value(), 0);
    // At the bottom a continuing wheel goes on to the page.
    wheel(-120);
    wheel(-120);
    // Read after two steps, so the test doesn't fix which of them moved the page.
    EXPECT_GT(page.verticalScrollBar()->value(), 0);
    // A single small step (|delta| 0.5 or less after a pause) stays with the table.
    const int pageAt = page.verticalScrollBar()->value();
    // Qt counts wheel angles in eighths of a degree: -4 is 4 / 8 = 0.5 degrees, just at the limit
    // named above. The page must keep its position even though the table is at its end.
    wheel(-4);
    EXPECT_EQ(page.verticalScrollBar()->value(), pageAt);
}

// ---- Monitor ----

TEST_F(BrokerPanelsView, MonitorListsShowLevelRunsAndOpenSecuritiesRightOfTheLevel)
{
    QList<QVStockItem> opened;
    QVBrokerMonitorServices::current().openStockFromMonitor = [&](const QVStockItem& s) { opened << s; };
    QVBrokerMonitorVC monitor;
    monitor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&monitor));
    HqPublicQueryBrokerResponse answer;
    // Three entries of the same security at levels 1, 1, 2: each keeps a row of its own, and the
    // marks become 买1, empty, 买2, because a repeated level is left blank.
    for (const char* level : {"1", "1", "2"}) {
        auto* b = answer.add_biddata();
        b->set_level(level);
        b->set_securitycode("00700.HK");
        b->set_price("400.000");
        b->set_datatype("10000");
    }
    // This entry has a level and a code but no price or data type; it still counts as a row.
    answer.add_offerdata()->set_level("1");
    answer.mutable_offerdata(0)->set_securitycode("00005.HK");
    // The id is the monitor's own request id with no security behind it, unlike the queue feed's.
    monitor.applyAnswer(CommonTools::generalRequestID(&monitor), answer);
    QVBroMonitorCell* bids = monitor.firBuyTab();
    QStringList levels;
    for (int r = 0; r < bids->rows().size(); ++r)
        levels << bids->rowTexts(r)[0];
    EXPECT_EQ(levels, (QStringList{QStringLiteral("买1"), QString(), QStringLiteral("买2")}));
    // The row shows the code without its market suffix, while the security opened further down
    // carries the full 00700.HK.
    EXPECT_EQ(bids->rowTexts(0)[1], u"00700");
    // The number in brackets counts entries, not levels: 3 for two levels.
    EXPECT_EQ(monitor.buyNumTxt()->text(), QStringLiteral("经纪买盘(3)"));
    EXPECT_EQ(monitor.sellNumTxt()->text(), QStringLiteral("经纪卖盘(1)"));
    // The answer brings no update time, so the label shows its placeholder.
    EXPECT_EQ(monitor.updateTimeLbl()->text(), u"----:--:-- 00:00:00");
    // An answer meant for someone else changes nothing.
    monitor.applyAnswer(QStringLiteral("other_1"), HqPublicQueryBrokerResponse());
    // The foreign answer is empty; had it been accepted, the three rows would be gone.
    EXPECT_EQ(bids->rows().size(), 3);

    QTest::mouseClick(bids, Qt::LeftButton, {}, QPoint(20, 12)); // on the level
    EXPECT_TRUE(opened.isEmpty());
    // Rows are 24 high, so y = 36 is the middle of the second row (24 + 12) and y = 12 above was
    // the middle of the first. x = 80 lies right of the level column, x = 20 inside it.
    QTest::mouseClick(bids, Qt::LeftButton, {}, QPoint(80, 36));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].securityCode(), u"00700.HK");
    const QImage shot = qvtest::saveShot(monitor, QStringLiteral("broker-monitor-lists.png"));
    const QPoint at = bids->mapTo(&monitor, QPoint(0, 0));
    EXPECT_TRUE(qvtest::hasColor(shot, QRect(at, QSize(qv::BrokerPanel::kLevelColumnWidth, 24)), skin("kTheme_Deal_buyBg"), 60));
}

TEST_F(BrokerPanelsView, MonitorSearchThatFindsNothingEmptiesTheLists)
{
    QVBrokerMonitorVC monitor;
    monitor.setSeaIdent(QStringLiteral("0150"));
    // 0150 matches one seat of the table stored by SetUp, and the search selects it at once, which
    // is what sends the request counted below.
    ASSERT_EQ(monitor.seatsArray().size(), 1);
    EXPECT_EQ(monitor.selectRow(), 0);
    EXPECT_EQ(monitor.requestsSent(), 1); // the chosen seat asks where it stands
    monitor.setSeaIdent(QStringLiteral("无此经纪"));
    EXPECT_TRUE(monitor.seatsArray().isEmpty());
    EXPECT_EQ(monitor.buyNumTxt()->text(), QStringLiteral("经纪买盘(0)"));
    // A search without a match selects no seat, so nothing is asked and the count stays at 1.
    EXPECT_EQ(monitor.requestsSent(), 1);
}

// The first request comes from choosing the seat, so the two presses may raise the count from 1 to
// 2 and no further.
TEST_F(BrokerPanelsView, MonitorRefreshPressedTwiceAsksOnce)
{
    QVBrokerMonitorVC monitor;
    monitor.setSeaIdent(QStringLiteral("0150"));
    ASSERT_EQ(monitor.requestsSent(), 1);
    monitor.upDateBtn()->click();
    monitor.upDateBtn()->click();
    QTRY_COMPARE_WITH_TIMEOUT(monitor.requestsSent(), 2, 5000);
    // Waits past one more refresh delay: a second request still on its timer would arrive after
    // the check above had passed.
    QTest::qWait(QVBrokerMonitorVC::kRefreshDelayMs + 100);
    EXPECT_EQ(monitor.requestsSent(), 2);
}

// ---- Estimate ----

BrokerDealing dealing(const char* code, const char* name, const char* net)
{
    // The figures are strings in this message. The net figure also serves as the volume, so one
    // argument decides the length of the bar.
    BrokerDealing d;
    d.set_brokercode(code);
    d.set_brokername(name);
    d.set_netvolume(net);
    d.set_volume(net);
    d.set_turnover("0");
    d.set_avgprice("400.2");
    return d;
}

// The order matters: refresh with no answer yet, answer, same security again, another security,
// empty answer. Each step is checked against the state the one before left behind.
TEST_F(BrokerPanelsView, EstimateBarsShareOneScaleInBothSkins)
{
    for (const int skinID : {0, 1}) {
        controltest::useSkin(skinID);
        QVBrokerTradeEstimation est(0);
        est.resize(360, 328);
        QList<int> finished;
        est.updatedDataFinished = [&](int n) { finished << n; };
        est.refreshWithStock(tencent());
        // Choosing a security reports 0 rows at once, before any answer is in.
        EXPECT_EQ(finished, (QList<int>{0}));
        // isVisibleTo asks whether the label would show if the widget did; isVisible would be
        // false here, since est is not shown until later.
        EXPECT_TRUE(est.lblNoDatas()->isVisibleTo(&est));
        BrokerDealingTop10Response answer;
        for (int i = 0; i < 10; ++i)
            *answer.add_top10buy() = dealing("6998", "瑞曦证券", i == 0 ? "8000" : "2000");
        for (int i = 0; i < 7; ++i)
            *answer.add_top10sell() = dealing("0150", i == 1 ? "" : "乙证券", "4000");
        answer.set_lastupdatetime("2026-12-13 10:00:00");
        est.applyAnswer(CommonTools::generalRequestID(&est), answer);
        // Ten buy rows and seven sell rows give 10, not their sum of 17.
        EXPECT_EQ(est.count(), 10);
        EXPECT_EQ(finished.last(), 10);
        EXPECT_FALSE(est.lblNoDatas()->isVisibleTo(&est));
        // The date arrives with dashes and is shown with slashes.
        EXPECT_TRUE(est.lblRiskTips()->text().contains(u"2026/12/13"));
        est.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&est));
        QVBrokerTradeCell* top = est.buyTable()->barCell(0);
        ASSERT_TRUE(top);
        // The maximum's bar is the cell width less 4; the other list on the same scale.
        EXPECT_EQ(top->progressView()->width(), top->width() - 4);
        // The largest figure of both lists sets the scale: 8000 on the buy side fills the bar, so
        // 4000 on the sell side gets 4000 / 8000, half of it. A scale per list would draw the sell
        // bar full. One pixel is allowed for rounding.
        EXPECT_NEAR(est.sellTable()->barCell(0)->progressView()->width(), (top->width() - 4) / 2.0, 1.0);
        // The second sell entry was given an empty name, which is shown as dashes.
        EXPECT_EQ(est.sellTable()->rowTexts(1)[0], u"--");
        EXPECT_EQ(est.buyTable()->brokerColorName(0), u"kTheme_t_focus");
        EXPECT_FALSE(est.buyTable()->btnTips()->isVisibleTo(&est));
        // The "more" button belongs to the sell table; the buy table keeps its own hidden.
        EXPECT_TRUE(est.sellTable()->btnTips()->isVisibleTo(&est));
        const QImage shot = qvtest::saveShot(est, QStringLiteral("broker-estimate-%1.png").arg(skinID));
        const QRect bar = top->progressView()->geometry().translated(top->mapTo(&est, QPoint(0, 0)));
        EXPECT_TRUE(qvtest::hasColor(shot, bar, skin("kTheme_Deal_buyBg")));
        const QVBrokerTradeCell* sellTop = est.sellTable()->barCell(0);
        const QRect sellBar = sellTop->progressView()->geometry().translated(sellTop->mapTo(&est, QPoint(0, 0)));
        EXPECT_TRUE(qvtest::hasColor(shot, sellBar, skin("kTheme_Deal_sellBg")));

        // Another security clears at once; the same one keeps its rows until the answer.
        est.refreshWithStock(tencent());
        // Keeping the rows for the same security avoids an empty table between two refreshes.
        EXPECT_EQ(est.count(), 10);
        est.refreshWithStock(QVStockItem::itemWithCode(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000")));
        // Rows of the old security must not stand under the new one while its answer is awaited,
        // so count, table and callback all go to 0 without an answer.
        EXPECT_EQ(est.count(), 0);
        EXPECT_EQ(est.buyTable()->numberOfRows(), 0);
        EXPECT_EQ(finished.last(), 0);
        // An answer with both lists empty shows "暂无数据".
        est.applyAnswer(CommonTools::generalRequestID(&est), BrokerDealingTop10Response());
        EXPECT_TRUE(est.lblNoDatas()->isVisibleTo(&est));
        EXPECT_EQ(est.count(), 0);
    }
}

TEST_F(BrokerPanelsView, EstimateDetailTableHasEightColumnsAndNoMoreButton)
{
    QVBrokerTradeEstimationWC window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("十大净买卖经纪商"));
    // The window owns the estimate; the pointer is borrowed and must not outlive it.
    QVBrokerTradeEstimation* est = window.brokerTradeInfo();
    est->refreshWithStock(tencent());
    BrokerDealingTop10Response answer;
    *answer.add_top10buy() = dealing("0150", "乙证券", "0");
    est->applyAnswer(CommonTools::generalRequestID(est), answer);
    const QStringList texts = est->buyTable()->rowTexts(0);
    ASSERT_EQ(texts.size(), 8);
    // The first column is the rank and counts from 1.
    EXPECT_EQ(texts[0], u"1");
    EXPECT_EQ(texts[2], u"0.000");
    EXPECT_EQ(texts[5], u"--");
    EXPECT_FALSE(est->sellTable()->btnTips()->isVisibleTo(est));
    EXPECT_FALSE(est->buyTable()->btnTips()->isVisibleTo(est));
    // The one figure is 0 and so is the maximum; a share of 0 / 0 has no value, so this case needs
    // a width of 0 set for it.
    EXPECT_EQ(est->buyTable()->barCell(0)->progressView()->width(), 0); // maximum 0: no bar
    qvtest::saveShot(window, QStringLiteral("broker-estimate-window.png"));
}

} // namespace

// The level marks of the English interface ("Buy1", "Sell10") are longer than the Chinese
// ones: the level column widens to the widest mark of the table, so a mark never runs into the
// broker number beside it, in list and grid display; Chinese marks keep the narrow column.
TEST_F(BrokerPanelsView, LevelMarksKeepClearOfTheBrokerNumbers)
{
    // One mark to measure. Where wider is false the column must be exactly kLevelWidth; where it
    // is true, the clearance from the number is what counts.
    struct Case {
        const char* level;
        bool grid;
        bool wider;
    };
    const Case cases[] = {
        {"买1", false, false}, {"卖10", true, false}, {"Buy1", false, true}, {"Sell1", false, true},
        {"Sell10", false, true}, {"Sell10", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        DealBrokerTable table;
        table.resize(200, 120);
        table.show();
        qv::BrokerPanel::Cell cell;
        cell.level = QString::fromUtf8(c.level);
        cell.grid = c.grid;
        cell.code.text = QStringLiteral("8899");
        qv::BrokerPanel::Cell other;
        other.code.text = QStringLiteral("4453");
        // The row with the mark comes second, below one without a mark, so a width taken from the
        // first row alone would be too narrow.
        table.setCells({other, cell});
        QFont f = table.font();
        // The mark is measured at 13 pixels, and the next line adds an indent of 4; both have to
        // follow the table's drawing if that changes.
        qv::setFontPixels(f, 13);
        // Right edge of the drawn mark. With the column at 0 and a mark 40 wide it would be 0 + 4
        // + 40 = 44, and the number has to begin beyond that.
        const int markRight = table.levelRect(1).left() + 4 + QFontMetrics(f).horizontalAdvance(cell.level);
        EXPECT_LT(markRight, table.labelRect(1, 0).left()) << "the mark runs into the number";
        EXPECT_EQ(table.labelRect(0, 0).left(), table.labelRect(1, 0).left()) << "one column for every row";
        if (!c.wider)
            EXPECT_EQ(table.levelRect(1).width(), DealBrokerTable::kLevelWidth);
        // The table is 200 wide; what the level column gains is taken from the labels, so the
        // second label must keep more than 40. In the grid that label is the second number, not
        // the name.
        EXPECT_GT(table.labelRect(1, 1).width(), 40) << "the name keeps room";
    }
}

// A push that changes a few brokers of a queue draws those rows again and leaves the others; a
// shorter queue clears the rows it lost; a wider level column moves every row.
TEST_F(BrokerPanelsView, APushRedrawsOnlyTheRowsItChanged)
{
    qvtest::PaintRegionSpy repaints;
    // Builds a queue whose rows differ just where asked: the numbers run 1000, 1001 and so on, and
    // changedRow gets 500 more, so row 3 turns from 1003 into 1503. With -1 no row matches and
    // none is changed. The mark stands on row 0 alone.
    const auto queue = [](int brokers, int changedRow, const char* level) {
        QList<qv::BrokerPanel::Cell> cells;
        for (int row = 0; row < brokers; ++row) {
            qv::BrokerPanel::Cell c;
            c.level = row == 0 ? QString::fromUtf8(level) : QString();
            c.code.text = QString::number(1000 + row + (row == changedRow ? 500 : 0));
            c.name.text = QStringLiteral("甲证券");
            cells << c;
        }
        return cells;
    };
    DealBrokerTable table;
    table.resize(200, 200); // ten rows in view
    table.setCells(queue(8, -1, "买1"));
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    // Installed after the first exposure, so the full paint of the opening window is not meant to
    // count as a redraw.
    table.viewport()->installEventFilter(&repaints);
    const int w = table.viewport()->width(), h = DealBrokerTable::kRowHeight;

    table.setCells(queue(8, 3, "买1"));
    // Qt gathers updates and paints them from the event loop, so the region stays empty until the
    // loop has run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !repaints.painted.isEmpty(); }));
    EXPECT_EQ(repaints.painted, QRegion(0, 3 * h, w, h)) << "only the changed broker's row";

    repaints.painted = {};
    // Row 3 keeps its changed number, so the five remaining rows equal those on screen; the
    // difference is rows 5 to 7, which now have to be cleared.
    table.setCells(queue(5, 3, "买1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !repaints.painted.isEmpty(); }));
    EXPECT_EQ(repaints.painted, QRegion(0, 5 * h, w, 3 * h)) << "the three rows the queue lost";

    repaints.painted = {};
    // Just the text of row 0 differs, but the longer mark widens the column and shifts the numbers
    // of the other rows, so redrawing row 0 alone would leave them at their old place.
    table.setCells(queue(5, 3, "Sell10"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !repaints.painted.isEmpty(); }));
    EXPECT_GT(table.levelWidth(), DealBrokerTable::kLevelWidth);
    EXPECT_EQ(repaints.painted, QRegion(table.viewport()->rect())) << "a wider level column moves every row";
}
