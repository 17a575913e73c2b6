// The hot-boards panel and its tiles: the board request of each market and tab, the skip rule of
// delayed-quote Hong Kong users, replies filling the tiles, the more button's visibility, the
// tile grid, the pages a tile and the more button open; tile texts, colours and hover; pictures
// in both skins.
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockItem.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/hot/QVHotMarketPlateVC.h"
#include "market/model/QVHotRankingModel.h"
#include "market/model/QVHotMarketServices.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

// Builds a reply of n boards whose codes and changes can be worked out from the index. The code is
// the prefix plus the index in three digits, so "BK1" and 4 give BK1004. The change falls by 1 per
// board from firstChange: with 2.5 they run 2.50, 1.50, 0.50, -0.50, -1.50, so a default reply of
// six holds both rising and falling boards. With n = 0 the reply is valid but has no rows.
HqPublicQueryBlockPopularResponse boards(int n, const char* prefix = "BK1", double firstChange = 2.5)
{
    HqPublicQueryBlockPopularResponse out;
    for (int i = 0; i < n; ++i) {
        HqBlockPopularDataVo* vo = out.add_data();
        vo->set_industrycode(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i, 3, 10, QLatin1Char('0')).toStdString());
        vo->set_industryname(QStringLiteral("B%1").arg(i).toStdString());
        vo->set_highandlowlimited(QString::number(firstChange - i, 'f', 2).toStdString());
        vo->set_securitycode("00700.HK");
        vo->set_name(QStringLiteral("L%1").arg(i).toStdString());
        vo->set_lastprice("12.3");
        vo->set_stockhighandlowlimited("4.56");
    }
    return out;
}

// One board for tests that feed a tile directly. The three figures stay raw text, so a test can
// pass something that is not a number; code, name and leading stock are fixed.
HqBlockPopularDataVo board(const char* change, const char* price, const char* stockChange)
{
    HqBlockPopularDataVo vo;
    vo.set_industrycode("BK3001");
    vo.set_industryname("B");
    vo.set_name("L");
    vo.set_highandlowlimited(change);
    vo.set_lastprice(price);
    vo.set_stockhighandlowlimited(stockChange);
    return vo;
}

// Replaces the panel's sender with one that records each request in `sent`, which the lambda keeps
// as a plain pointer.
void capturingBoards(QVHotMarketPlateVC& panel, std::vector<Sent>* sent)
{
    panel.setRequestSender([sent](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        // New() makes an empty message of the same concrete type and CopyFrom fills it. The record
        // thus owns its data and can be read after the sender's message is gone.
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent->push_back({connection, type, copy, id});
    });
}

} // namespace

// Drives a whole panel without a network: make() builds it with the recording sender, and reply()
// answers what it asked.
class HotBoards : public ::testing::Test {
protected:
    void SetUp() override { setHkLevel("LV2"); }
    void TearDown() override
    {
        // The level and the services are global state. The services may hold lambdas that capture
        // a finished test's locals by reference, so they are emptied before the next test runs.
        setHkLevel("LV2");
        qv::HotMarketServices::current() = {};
    }
    std::unique_ptr<QVHotMarketPlateVC> panel;
    std::vector<Sent> sent;
    // Can be called again within a test: the new panel replaces the old one, but `sent` keeps its
    // entries, so tests that count requests clear it first.
    void make(qint64 market)
    {
        panel = std::make_unique<QVHotMarketPlateVC>(market);
        // The sender has to be in place before viewDidLoad, or the panel's first request would not
        // reach `sent`.
        capturingBoards(*panel, &sent);
        // 600 x 224 leaves three columns of 200 and, under the 24 points above the tile area, two
        // rows of 100.
        panel->resize(600, 224);
        panel->viewDidLoad();
    }
    // Answers the latest recorded request, so at least one must have been sent. Tests also call it
    // several times in a row with the same id, and each reply still counts.
    void reply(const HqPublicQueryBlockPopularResponse& rows)
    {
        panel->requests().handleAnswer(sent.back().type, answer(sent.back().id, &rows));
    }
};

TEST_F(HotBoards, EachMarketAndTabAsksItsBoards)
{
    struct Case {
        qint64 market;
        int tab;
        int type;
        const char* dataType;
    };
    // Tab 0 asks with type 10036 and tab 1 with 10035. The data type depends on both market and
    // tab: market 1, tab 1 expects 30007.
    const Case cases[] = {{0, 0, 10036, "10006"}, {0, 1, 10035, "10007"}, {1, 0, 10036, "30006"},
                          {1, 1, 10035, "30007"}, {2, 0, 10036, "20006"}, {2, 1, 10035, "20007"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "market " << c.market << " tab " << c.tab);
        sent.clear();
        make(c.market);
        ASSERT_EQ(sent.size(), 1u) << "the first request";
        // Loading has already asked for tab 0, so only tab 1 needs a switch. Its request is
        // appended, which is why the last entry is the one checked.
        if (c.tab == 1)
            panel->tabView()->selectTab(1);
        const Sent& s = sent.back();
        EXPECT_EQ(s.type, c.type);
        // The two requests are different message classes. Seen through their common base, their
        // equally named fields can be checked by reflection with one set of lines.
        const auto& m = c.type == 10036 ? static_cast<const google::protobuf::Message&>(as<HqPublicQueryBlockIndustryRequest>(s))
                                        : as<HqPublicQueryBlockConceptRequest>(s);
        const auto* d = m.GetDescriptor();
        const auto* r = m.GetReflection();
        EXPECT_EQ(r->GetString(m, d->FindFieldByName("dataType")), c.dataType);
        EXPECT_EQ(r->GetString(m, d->FindFieldByName("limit")), "6");
        EXPECT_EQ(r->GetString(m, d->FindFieldByName("order")), "DESC");
        EXPECT_EQ(r->GetString(m, d->FindFieldByName("offset")), "0");
    }
}

// Walks through the conditions for asking: level, the force flag, whether the shown tab holds
// boards, and whether a request is still open. Replies between the steps close open requests so
// that each count shows one condition alone.
TEST_F(HotBoards, DelayedHongKongUsersKeepTheirBoardsButTabsAlwaysAsk)
{
    setHkLevel("BMP");
    make(0);
    reply(boards(6));
    // From here the industry list is filled and nothing is pending, so only the delayed level can
    // hold the unforced refresh back.
    sent.clear();
    panel->refreshHotMarketBlockData(false);
    EXPECT_TRUE(sent.empty());
    panel->refreshHotMarketBlockData(true);
    EXPECT_EQ(sent.size(), 1u);
    // Closes the forced industry request; otherwise the switch back to tab 0 would meet one still
    // on its way.
    reply(boards(6));
    panel->tabView()->selectTab(1);
    panel->tabView()->selectTab(0);
    EXPECT_EQ(sent.size(), 3u) << "both tab switches ask";
    // Entry 0 is the forced refresh, so the two switches are entries 1 and 2: concept first, then
    // industry.
    EXPECT_EQ(sent[1].type, 10035);
    EXPECT_EQ(sent[2].type, 10036);
    // The concept boards come back empty, the industry ones full.
    const HqPublicQueryBlockPopularResponse none = boards(0), six = boards(6);
    panel->requests().handleAnswer(sent[1].type, answer(sent[1].id, &none));
    panel->requests().handleAnswer(sent[2].type, answer(sent[2].id, &six));

    // The concept tab holds nothing yet: it asks even unforced; so does a real-time user.
    panel->tabView()->selectTab(1);
    // The switch itself asked again. It is answered with no boards, so the tab stays empty and no
    // open request stops the refresh below.
    reply(boards(0));
    sent.clear();
    panel->refreshHotMarketBlockData(false);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(panel->isEmptyTable());
    reply(boards(0));
    setHkLevel("LV2");
    panel->tabView()->selectTab(0);
    reply(boards(6));
    sent.clear();
    panel->refreshHotMarketBlockData(false);
    EXPECT_EQ(sent.size(), 1u);

    // Asked again before the answer came: the boards on their way are not asked twice.
    panel->refreshHotMarketBlockData(true);
    EXPECT_EQ(sent.size(), 1u);
}

// One panel gets a series of replies, and each check builds on what the earlier ones left in the
// tiles.
TEST_F(HotBoards, RepliesFillTheTilesOfTheirTab)
{
    make(0);
    const auto& tiles = panel->subPlateArrM();
    ASSERT_EQ(tiles.size(), 6);
    EXPECT_EQ(tiles[0]->blockNameLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(tiles[0]->blockZfLabel()->text(), QStringLiteral("0.00%"));
    EXPECT_EQ(tiles[0]->highestLabel()->text(), QStringLiteral("0.00 0.00%"));

    // Eight boards for six tiles: the first six are shown, and the tag of a tile is its index.
    reply(boards(8));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tiles[i]->blockNameLabel()->text(), QStringLiteral("B%1").arg(i));
    EXPECT_EQ(tiles[5]->identifierTag(), 5);

    // Fewer boards than tiles, none included: the tiles keep what they show, and the list is
    // the reply's.
    reply(boards(5, "BK3"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tiles[i]->blockNameLabel()->text(), QStringLiteral("B%1").arg(i));
    // The stored list shrinks to five although six tiles stay filled, so list and tiles may
    // differ.
    EXPECT_EQ(panel->requests().industryBoards().size(), 5);
    reply(boards(0));
    EXPECT_EQ(tiles[0]->blockNameLabel()->text(), QStringLiteral("B0"));
    EXPECT_TRUE(panel->isEmptyTable());
    reply(boards(6, "BK2"));
    // Six boards are enough to refill the tiles: "BK2" with index 4 gives BK2004.
    EXPECT_EQ(QString::fromStdString(tiles[4]->model().industrycode()), QStringLiteral("BK2004"));

    // A late concept reply while the industry tab shows keeps its list but not the tiles.
    panel->tabView()->selectTab(1);
    // A copy, not a reference: the next tab switch appends to `sent`, which may move its elements.
    const Sent conceptAsk = sent.back();
    panel->tabView()->selectTab(0);
    const auto late = boards(6, "BK9");
    panel->requests().handleAnswer(conceptAsk.type, answer(conceptAsk.id, &late));
    EXPECT_EQ(panel->requests().conceptBoards().size(), 6);
    EXPECT_EQ(QString::fromStdString(tiles[0]->model().industrycode()), QStringLiteral("BK2000"));

    // Foreign ids and errors change nothing.
    const auto other = boards(6, "BK7");
    panel->requests().handleAnswer(10036, answer(QStringLiteral("someone"), &other));
    // The id is that of the open industry request here, so only the response code 3 can make the
    // panel refuse it.
    panel->requests().handleAnswer(10036, answer(sent.back().id, &other, 3));
    EXPECT_EQ(QString::fromStdString(tiles[0]->model().industrycode()), QStringLiteral("BK2000"));
}

// Checks the layout at the fixture's size, then which page and sort order are passed on through
// the service hooks, replaced here by recorders.
TEST_F(HotBoards, TilesGridAndWhatTheyOpen)
{
    make(1);
    panel->show();
    const auto& tiles = panel->subPlateArrM();
    EXPECT_EQ(tiles[0]->size(), QSize(200, 100));
    // Tile 4 is in the lower row, second column: x 200, its bottom on the area's bottom edge.
    const QRect t4 = tiles[4]->geometry();
    EXPECT_EQ(t4, QRect(200, 100, 200, 100));
    // QRect::bottom() is top + height - 1, here 199, hence the extra 1 against the area's height
    // of 200.
    EXPECT_EQ(panel->bottomView()->height() - t4.bottom() - 1, 0);
    EXPECT_EQ(tiles[1]->geometry(), QRect(200, 0, 200, 100));
    EXPECT_TRUE(tiles[2]->drawRightLine());

    QList<std::tuple<QString, QString, QString>> opened;
    QList<std::tuple<qint64, QString, int>> sorts;
    qv::HotMarketServices::current().selectViewWithMarketType = [&](const QVariant& tab, const QString& sub,
                                                                    const QVariant& item) {
        // A variant that holds no QVStockItem converts to a default one, so the more button's call
        // is recorded with an empty code.
        opened.append({tab.toString(), sub, item.value<QVStockItem>().securityCode()});
    };
    qv::HotMarketServices::current().reloadTableData = [&](qint64 type, const QString& key, int dir) {
        sorts.append({type, key, dir});
    };
    // The tiles need boards before the click; tile 1 then reports BK3001.
    reply(boards(6, "BK3"));
    QTest::mouseClick(tiles[1], Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], std::make_tuple(QStringLiteral("3"), QStringLiteral("3008"), QStringLiteral("BK3001")));

    panel->tabView()->selectTab(1);
    panel->moreBtnClick();
    ASSERT_EQ(sorts.size(), 1);
    // With the concept tab shown, the more button uses 3009 for both the sort and the page, where
    // the industry tile used 3008.
    EXPECT_EQ(sorts[0], std::make_tuple(qint64(3009), QStringLiteral("highAndLowLimited"), 1));
    EXPECT_EQ(opened.last(), std::make_tuple(QStringLiteral("3"), QStringLiteral("3009"), QString()));
}

TEST_F(HotBoards, MoreButtonFollowsTheHongKongRealTimeRight)
{
    setHkLevel("BMP");
    make(0);
    panel->show();
    EXPECT_FALSE(panel->moreBtn()->isVisible());
    // Changing the level does not touch the button by itself; the panel reads it on a notification
    // whose mask has bit 1, or when shown.
    setHkLevel("LV2");
    const auto post = [](int mask) {
        QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                               {{QVMarketPermission::kObjectKey, mask}});
    };
    post(2); // not the Hong Kong level
    EXPECT_FALSE(panel->moreBtn()->isVisible());
    // The mask is 3 and contains bit 1, so other levels changing at the same time do not hide the
    // Hong Kong one.
    post(1 | 2);
    EXPECT_TRUE(panel->moreBtn()->isVisible());
    // Off screen the panel does not listen.
    panel->hide();
    setHkLevel("BMP");
    post(1);
    panel->show();
    EXPECT_FALSE(panel->moreBtn()->isVisible()) << "set again when the panel comes on screen";

    // The other markets never change it.
    make(2);
    // The level is still BMP, which would hide the button for market 0.
    panel->show();
    EXPECT_TRUE(panel->moreBtn()->isVisible());
}

// Calls the tile's mouse handlers directly, so hover does not depend on where the real pointer is.
// The steps share one tile, and each starts from the state the last one left.
TEST(HotBoardTile, TextsColoursAndHover)
{
    using namespace qv::hotmarket;
    std::unique_ptr<QVHotMarketPlateSubView> tile(QVHotMarketPlateSubView::plateSubView(1));
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    // The skin is fixed before the colours are read, since the names resolve through the current
    // skin.
    skins.switchThemeStyleByID(0);
    const QColor rise = skins.colorForName(kRiseColor), fall = skins.colorForName(kFallColor),
                 stop = skins.colorForName(kStopColor);
    struct Case {
        const char* change;
        const char* text;
        QColor colour;
    };
    // Numbers get two decimals and a plus sign when positive; zero has no sign. Text that is no
    // number is shown as it is, in the unchanged colour.
    const Case cases[] = {{"0", "0.00%", stop}, {"1.5", "+1.50%", rise}, {"-2", "-2.00%", fall}, {"1.570", "+1.57%", rise}, {"abc", "abc", stop}};
    for (const Case& c : cases) {
        tile->setModel(board(c.change, "12.3", "4.56"));
        EXPECT_EQ(tile->blockZfLabel()->text(), QString::fromLatin1(c.text)) << c.change;
        EXPECT_EQ(tile->blockZfLabel()->textColor(), c.colour) << c.change;
    }
    EXPECT_EQ(tile->highestLabel()->text(), QStringLiteral("12.3 +4.56%"));
    EXPECT_EQ(tile->highestLabel()->textColor(), rise);
    // The board rises by 1 while its leading stock falls by 0.5: the lower label takes its colour
    // from the stock, not the board.
    tile->setModel(board("1", "8", "-0.5"));
    EXPECT_EQ(tile->highestLabel()->text(), QStringLiteral("8 -0.50%"));
    EXPECT_EQ(tile->highestLabel()->textColor(), fall);

    // Hover: a block of the board's colour with white texts; a new record recolours the block.
    tile->mouseEntered();
    EXPECT_EQ(tile->backgroundColor(), rise);
    EXPECT_EQ(tile->blockNameLabel()->textColor(), QColor(Qt::white));
    // Board and stock now point in opposite ways, so the colours restored after leaving show which
    // figure each label follows.
    tile->setModel(board("-3", "8", "1"));
    EXPECT_EQ(tile->backgroundColor(), fall);
    EXPECT_EQ(tile->blockZfLabel()->textColor(), QColor(Qt::white));
    EXPECT_EQ(tile->highestLabel()->textColor(), QColor(Qt::white));

    // A resize clears the flag but keeps the colours until the pointer leaves.
    tile->show();
    tile->resize(200, 100);
    tile->updateTrackingAreas();
    EXPECT_FALSE(tile->isMouseHover());
    EXPECT_EQ(tile->backgroundColor(), fall);
    tile->mouseExited();
    // An invalid colour means the tile has no block of its own.
    EXPECT_FALSE(tile->backgroundColor().isValid());
    EXPECT_EQ(tile->blockZfLabel()->textColor(), fall);
    EXPECT_EQ(tile->highestLabel()->textColor(), rise);

    // A click reports the board and returns to the normal colours, the pointer still over it.
    struct Picker : QVHotMarketPlateSubViewDelegate {
        QStringList codes;
        void hotMarketPlateSubVcDidSelectedItem(QVHotMarketPlateSubView*, const QVStockItem& item) override
        {
            codes << item.securityCode() + u'|' + item.name() + u'|' + item.dataType();
        }
    } picker;
    tile->mouseDown(); // no delegate: nothing
    tile->setDelegate(&picker);
    tile->mouseEntered();
    tile->mouseDown();
    EXPECT_EQ(picker.codes, QStringList{QStringLiteral("BK3001|B|")});
    EXPECT_FALSE(tile->isMouseHover());
    EXPECT_FALSE(tile->backgroundColor().isValid());

    // Labels stack from the top, 20 points apart, centred.
    EXPECT_EQ(tile->blockNameLabel()->geometry(), QRect(5, 12, 190, 16));
    EXPECT_EQ(tile->blockZfLabel()->y(), 32);
    // 72 is 12 + 3 * 20, the fourth row of the stack.
    EXPECT_EQ(tile->highestLabel()->y(), 72);
}

// Only the primary button clicks a tile: a right or middle press opens no board.
TEST(HotBoardTile, OnlyTheLeftButtonOpensTheBoard)
{
    std::unique_ptr<QVHotMarketPlateSubView> tile(QVHotMarketPlateSubView::plateSubView(0));
    struct Picker : QVHotMarketPlateSubViewDelegate {
        int clicks = 0;
        void hotMarketPlateSubVcDidSelectedItem(QVHotMarketPlateSubView*, const QVStockItem&) override { ++clicks; }
    } picker;
    tile->setDelegate(&picker);
    tile->setModel(board("1.5", "12.3", "4.56"));
    tile->resize(200, 100);
    tile->show();
    // Real press and release events in the middle of the tile, so the button filter is exercised,
    // which a direct mouseDown() would bypass.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(tile.get(), button, {}, QPoint(100, 50));
    EXPECT_EQ(picker.clicks, 0);
    QTest::mouseClick(tile.get(), Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(picker.clicks, 1);
}

// TEST_P needs a fixture with a parameter; deriving one keeps the plain HotBoards tests from
// running once per skin.
class HotBoardsPicture : public HotBoards, public ::testing::WithParamInterface<int> {};

TEST_P(HotBoardsPicture, TilesInBothSkins)
{
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    // Switched before the panel is built, so that it is created in the skin under test.
    skins.switchThemeStyleByID(GetParam());
    make(0);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    reply(boards(6));
    panel->subPlateArrM()[4]->mouseEntered();
    const QImage shot = qvtest::saveShot(*panel, QStringLiteral("hot-boards-skin%1.png").arg(GetParam()));
    const QColor rise = skins.colorForName(QStringLiteral("kTheme_main_rise"));
    const QColor fall = skins.colorForName(QStringLiteral("kTheme_main_fall"));
    // Tile 0 (+2.50%) in the rise colour, tile 4 (-1.50%) hovered: a block of the fall colour.
    const QRect tile0 = panel->subPlateArrM()[0]->geometry().translated(0, 24);
    EXPECT_TRUE(qvtest::hasColor(shot, tile0, rise, 40));
    const QRect tile4 = panel->subPlateArrM()[4]->geometry().translated(0, 24);
    // The point 8, 6 lies above the first label, which starts at y 12, so the background is
    // sampled and not a letter.
    EXPECT_TRUE(qvtest::colorAt(shot, tile4.topLeft() + QPoint(8, 6), fall));
    EXPECT_TRUE(qvtest::hasColor(shot, tile4, QColor(Qt::white), 40));
}

INSTANTIATE_TEST_SUITE_P(Skins, HotBoardsPicture, ::testing::Values(0, 1));
