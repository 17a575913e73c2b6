// The list window: its frame and title bar, the information line and search, the grid's cells,
// blink and clicks, the row menu and moves, the group tabs and pop-ups, the index marquee, and
// the hover card and tips. The window is shown offscreen over a watchlist from a local copy; the
// data side's requests are captured.
#include "tests/support/PaintedTexts.h"
#include "tests/support/WidgetProbe.h"
#include "tests/watchlist/WatchlistUiSupport.h"
#include "tests/watchlist/model/WatchlistFeedTestSupport.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "ui/controls/TipsWindow.h"
#include "ui/statusbar/QVStatusBarView.h"
#include "data/prefs/QVMarqueeLists.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockList.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVWhiteList.h"
#include "data/shortcuts/QVShortcutDataCenter.h"
#include "ui/grid/QVTableGrid.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"
#include "watchlist/compact/QVListWinVC.h"
#include "watchlist/compact/QVListWinWC.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/ui/QVOptionalGroupOperateVC.h"
#include "watchlist/ui/QVOptionalGroupWc.h"
#include "core/theme/QVAppFont.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace watchlistui;
using watchlisttest::FeedHarness;

namespace {

using UI = QVOptUIComponets;

// The lookup runs at each call against the shared theme manager, so the same key gives another
// colour once useSkin() has switched skins. An expectation taken before a switch must be kept in a
// variable, as the skin-switch test does with whiteBg.
QColor skinColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// Ids come from the actions' data() in menu order. Submenus are not entered: an action that holds
// a submenu counts by its own id, and the entries inside it are not listed.
QStringList actionIds(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            out << a->data().toString();
    return out;
}

// A null entry becomes an empty name instead of being dropped, so positions and length still match
// the list under test and a stray null shows up in the comparison.
QStringList groupNames(const QList<std::shared_ptr<QVOptionalGroupOperateModel>>& groups)
{
    QStringList out;
    for (const auto& g : groups)
        out << (g ? g->name : QString());
    return out;
}

// Each test gets a fresh window over the same local groups, with everything that would leave the
// window replaced by a recorder: requests go to h, menus to popped, pop-ups to pops, opened codes
// to opened and main window calls to mainShown. The window's callbacks write into these members,
// so the window must go before they do. vc points into the window wc owns and has to be read again
// whenever wc is rebuilt, as the default marquee test does.
struct ListWindow : ::testing::Test {
    FeedHarness h;
    QVOptionalStocksManager* manager = nullptr;
    std::unique_ptr<QVListWinWC> wc;
    QVListWinVC* vc = nullptr;
    QList<QMenu*> popped;
    QList<QVOptionalGroupWc*> pops;
    QStringList opened;
    int mainShown = 0;
    // Time stands still here unless a test calls advance(), so a test decides how much time lies
    // between two events. UTC keeps the steps free of daylight-saving jumps.
    QDateTime clockNow = QDateTime(QDate(2026, 12, 16), QTime(4, 0), QTimeZone::utc());

    // Order matters: the session and its groups have to exist before the window is made, and the
    // recorders have to be in place before it opens, because opening already loads the shown
    // group.
    void SetUp() override
    {
        // An invalid value means no stored frame, so the window opens at its default size. Tests
        // that start from 332 by 460 would otherwise depend on the frame a previous test wrote on
        // closing.
        QVPreferenceManager::setPreferenceValue(QVariant(), QVListWinWC::kFrameKey);
        manager = &sessionWithGroups();
        manager->uiComponets().setSmartShowGroup(false);
        watchlisttest::setHkLevel("LV2");
        UserModel::currentUser().marketPermission().hkFuturesPermission = true;
        wc = std::make_unique<QVListWinWC>();
        vc = wc->content();
        // Installed before openListWindow(), since the very first quote and sign requests are
        // counted by the frame test. A sender set later would miss them.
        vc->feed().setRequestSender(h.sender());
        // Catching the menu here keeps a real pop-up from opening. The tests read the menu's
        // actions, not its place, so the point is dropped.
        vc->setMenuPopper([this](QMenu* menu, const QPoint&) { popped << menu; });
        vc->popupShower = [this](QVOptionalGroupWc* w) { pops << w; };
        vc->setHoverClock([this] { return clockNow; });
        QVListWinVC::Services s;
        s.showMainWindow = [this] { ++mainShown; };
        s.openStock = [this](const QVStockItem& stock) { opened << stock.securityCode(); };
        vc->setServices(s);
        wc->openListWindow();
        // Lets the events posted by showing the window, such as layout work, run before a test
        // reads sizes or cells.
        QCoreApplication::processEvents();
    }
    // The window is destroyed while the clock and the recorder lists its callbacks use still
    // exist. The marquee mode is shared outside the window and some tests set it to 1, 2 or 3, so
    // it goes back to 4 for the next test.
    void TearDown() override
    {
        wc.reset();
        QVMarqueeLists::setShowType(4);
    }
    qint64 groupIndex(const char* id) const
    {
        const auto& groups = manager->getGroupModels();
        for (qsizetype i = 0; i < groups.size(); ++i)
            if (groups.at(i)->groupId == QLatin1String(id))
                return i;
        return -1;
    }
    // The result is the manager's shared model, not a copy made here: a field changed through it,
    // such as systemGroupIndex in the menu test, has to be put back by the test that changed it.
    std::shared_ptr<QVOptionalGroupOperateModel> group(const char* id) const
    {
        return manager->getLocalGroupModelWithGroupId(QString::fromLatin1(id));
    }
    // This goes through the data method the grid itself uses, so a call counts as drawing the
    // cell. The blink test relies on that: reading the price is what compares it with the last
    // one, starts a blink or ends it.
    QString cell(qint64 column, qint64 row)
    {
        return vc->tableGridObjectValueForColumn(vc->tableView(), column, row).toString();
    }
    // A snapshot of the present order. Rows are rebuilt after moves and group changes, so
    // comparing the codes before and after is how the tests see a move or a refusal.
    QStringList rowCodes() const
    {
        QStringList out;
        for (const auto& r : vc->dataArray())
            out << r->stockModel()->securityCode();
        return out;
    }
    // Moves the test clock only. Real timers do not fire by it, which is why the hover test also
    // runs the pending delayed calls by hand.
    void advance(int ms) { clockNow = clockNow.addMSecs(ms); }
};

// ---------------------------------------------------------------- frame

TEST_F(ListWindow, FramePlacementSizeLimitsAndNameColumn)
{
    // The screen is passed in, so the expected places do not depend on the display the tests run
    // on. On 1600 by 1000 a frame of 332 by 460 can start no further than x = 1600 - 332 = 1268
    // and y = 1000 - 460 = 540, the values the two edge cases are moved to.
    const QRect screen(0, 0, 1600, 1000);
    // A stored frame is a list of x, y, width and height. If either size is zero both fall back to
    // 332 by 460 while the stored place is kept, so {10, 20, 400, 0} does not keep its width of
    // 400.
    struct Case {
        const char* what;
        QVariant stored;
        QRect frame;
    } cases[] = {
        {"no record: the default place", QVariant(), QRect(1102, 92, 332, 460)},
        {"480 wide reopens 470", QVariantList{10, 20, 480, 500}, QRect(10, 20, 470, 500)},
        {"400 wide is kept", QVariantList{10, 20, 400, 500}, QRect(10, 20, 400, 500)},
        {"a zero width gives the default size", QVariantList{10, 20, 0, 500}, QRect(10, 20, 332, 460)},
        {"a zero height gives the default size", QVariantList{10, 20, 400, 0}, QRect(10, 20, 332, 460)},
        // A place stored on a larger screen: moved at its size just far enough to lie on this one.
        {"past the right edge", QVariantList{1822, 92, 332, 460}, QRect(1268, 92, 332, 460)},
        {"past the bottom edge", QVariantList{100, 900, 332, 460}, QRect(100, 540, 332, 460)},
        {"left of and above the screen", QVariantList{-400, -50, 400, 500}, QRect(0, 0, 400, 500)},
        {"just on the screen", QVariantList{1268, 540, 332, 460}, QRect(1268, 540, 332, 460)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVListWinWC::frameFor(c.stored, screen), c.frame) << c.what;

    EXPECT_TRUE(wc->isVisible());
    EXPECT_TRUE(wc->windowFlags() & Qt::WindowStaysOnTopHint);
    // Opening loads the shown group once: one request for its quotes and one for its signs.
    const auto tableQuotes = [&] {
        // Type 66 carries both the table's quotes and the marquee's. The marquee's have a suffix,
        // so only requests with an empty one are counted for the table.
        int n = 0;
        for (const auto& r : h.sentOfType(66))
            n += r.suffix().isEmpty() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(tableQuotes(), 1);
    EXPECT_EQ(h.sentOfType(107).size(), 1);
    wc->threeSecondRefreshEvent();
    EXPECT_EQ(h.sentOfType(107).size(), 2) << "the tick asks for the signs of all rows";
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(QVListWinWC::kWillListOrMiniKey).toBool());
    EXPECT_EQ(wc->size(), QSize(332, 460));
    // Each side is limited on its own: 200 by 200 grows to 332 by 460, while 600 by 700 is cut to
    // 492 in width and keeps its height of 700.
    wc->resize(200, 200);
    EXPECT_EQ(wc->size(), QSize(332, 460)) << "no narrower than 332, no lower than 460";
    wc->resize(600, 700);
    EXPECT_EQ(wc->size(), QSize(492, 700)) << "no wider than 492";

    // The name column takes the grid's width less the other three columns.
    ASSERT_GE(vc->dataArray().size(), 2);
    // Row 1 is chosen because a rebuild selects row 0. If the resize lost the selection and fell
    // back, the check below would see it.
    vc->tableView()->setSelectedRowIndexes(qv::IndexSet{1});
    wc->resize(400, 500);
    QCoreApplication::processEvents();
    // The 248 is the room of the code, price and change columns together, so the name column alone
    // takes up a change of width. The check uses the grid's width, not the window's.
    EXPECT_EQ((*vc->columnModels())[1]->currentWidth(), vc->tableView()->width() - 248);
    EXPECT_EQ(vc->selectRow(), 1);
    EXPECT_EQ(*vc->tableView()->selectedRowIndexes().begin(), 1) << "the selected row stays selected";
    // The title bar follows the width.
    EXPECT_EQ(wc->miniBtn()->x(), 400 - 28);
    EXPECT_EQ(wc->backBtn()->x(), 400 - 28 - 26);

    // Closing writes the frame, and the next opening finds it.
    wc->move(40, 50);
    wc->close();
    // Entry 2 of the stored list is the width. It must be the resized 400, not the default 332,
    // which shows that closing wrote the present frame.
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVListWinWC::kFrameKey).toList().value(2).toInt(), 400);
}

TEST_F(ListWindow, TitleBarButtonsSwapToTheMiniWindowOrBringTheMainWindowForward)
{
    // Both callbacks only count, so whatever else happens on a click is the list window's own
    // doing. In particular the window hides itself on the mini button; the replaced callback does
    // not do it.
    int minis = 0, mains = 0;
    wc->openMiniWindow = [&] { ++minis; };
    wc->showMainWindow = [&] { ++mains; };
    wc->backBtn()->click();
    EXPECT_EQ(mains, 1);
    EXPECT_TRUE(wc->isVisible()) << "the back button leaves the list window open";
    wc->miniBtn()->click();
    EXPECT_EQ(minis, 1);
    EXPECT_FALSE(wc->isVisible());
    // Opening the list window set this flag to false, as the frame test checks, and the mini
    // button turns it to true. The flag therefore records which of the two windows was chosen
    // last.
    EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByKey(QVListWinWC::kWillListOrMiniKey).toBool())
        << "the next list/mini action opens the mini window";
}

// On the English and traditional Chinese screens the information line names the security as the
// security master does in that language (the list's rows carry the simplified name).
TEST_F(ListWindow, InformationLineNamesTheSecurityInTheInterfaceLanguage)
{
    // The security master is one table for the whole process. It is kept here and put back at the
    // end, because other tests read names through it too.
    const QVStockList::StockMapPtr before = QVStockList::allStockDict();
    auto table = std::make_shared<QVStockList::StockMap>();
    auto row = std::make_shared<QVSearchStockData>();
    row->setSecurityCode(QStringLiteral("00700.HK"));
    row->setCnName(QStringLiteral("晔棹控股"));
    row->setFtName(QStringLiteral("曄棹控股"));
    row->setEnName(QStringLiteral("YEZHAO HOLDINGS"));
    table->insert(QStringLiteral("00700.HK"), row);
    auto index = std::make_shared<QVSearchStockData>();
    index->setSecurityCode(QStringLiteral("HSI.HK"));
    index->setCnName(QStringLiteral("恒生指数"));
    index->setFtName(QStringLiteral("恒生指數"));
    index->setEnName(QStringLiteral("HANG SENG INDEX"));
    table->insert(QStringLiteral("HSI.HK"), index);
    QVStockList::setAllStockDict(table);
    QVStockModel hsi;
    // Both models are given the simplified name only. A traditional or English result can thus
    // come from nowhere but the table set above, where it is found by the full code.
    hsi.initWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001"));
    QVStockModel stock;
    stock.initWithCode(QStringLiteral("00700.HK"), QStringLiteral("晔棹控股"), QStringLiteral("10000"));
    const struct {
        int language;
        const char* expected;
        const char* marquee; // the index marquee's name
    } cases[] = {
        {QVLocalizer::SimplifiedChinese, "00700 晔棹控股", "恒生指数"},
        {QVLocalizer::TraditionalChinese, "00700 曄棹控股", "恒生指數"},
        {QVLocalizer::English, "00700 YEZHAO HOLDINGS", "HANG SENG INDEX"},
    };
    for (const auto& c : cases) {
        // The language is switched before each pair of lookups and the same two models are used
        // throughout, so the names have to be chosen at the call and not when the model is set up.
        // The information line puts the code without its market suffix in front; the marquee name
        // stands alone.
        ASSERT_TRUE(QVLocalizer::setLanguage(c.language));
        EXPECT_EQ(QVListWinVC::topLineFor(stock), QString::fromUtf8(c.expected)) << c.language;
        EXPECT_EQ(QVListWinVC::marqueeNameFor(hsi), QString::fromUtf8(c.marquee)) << c.language;
    }
    // The language is global as well, and later tests compare with texts looked up in it, so it
    // returns to simplified Chinese.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    QVStockList::setAllStockDict(before);
}

TEST_F(ListWindow, InformationLineAndSearch)
{
    auto hk = std::make_shared<QVStockModel>();
    hk->initWithCode(QStringLiteral("00700.HK"), QStringLiteral("Tencent"), QStringLiteral("10000"));
    EXPECT_EQ(QVListWinVC::topLineFor(*hk), u"00700 Tencent");
    // For a US option, market type 2 with stock type 800, the line is the name alone, since the
    // name already starts with the underlying's code. A plain stock reads \"00700 Tencent\", and a
    // model with neither code nor name reads \"--\".
    auto option = std::make_shared<QVStockModel>();
    option->initWithCode(QStringLiteral("AAPL250117C150000"), QStringLiteral("AAPL 250117 150.00 Call"),
                         QStringLiteral("20000"));
    option->setMarketType(2);
    option->setStockType(800);
    ASSERT_TRUE(CommonTools::isUSOptionTypeStockType(2, 800));
    EXPECT_EQ(QVListWinVC::topLineFor(*option), u"AAPL 250117 150.00 Call");
    EXPECT_EQ(QVListWinVC::topLineFor(QVStockModel()), u"--");

    // The first row is shown on opening.
    EXPECT_EQ(vc->codeTxt()->text(), QVListWinVC::topLineFor(*vc->dataArray().first()->stockModel()));

    // A search result opens the stock on the main window and empties the field.
    vc->stockSearchVc()->setSearchTfString(QStringLiteral("700"));
    vc->stockItemChangedWithSearchItem(hk);
    EXPECT_EQ(opened, QStringList{QStringLiteral("00700.HK")});
    EXPECT_EQ(mainShown, 1);
    EXPECT_TRUE(vc->stockSearchVc()->searchTfString().isEmpty());
}

// ---------------------------------------------------------------- grid

TEST_F(ListWindow, PriceAndChangeCellsTextAndColour)
{
    // Columns by index: 0 is the code, 1 the name, 2 the price and 3 the change.
    const qint64 price = 2, change = 3;
    const auto stock = vc->dataArray().first()->stockModel();
    // The change decides the colour of both cells. The first case has no price, yet its \"--\" is
    // drawn in the rise colour because the change is 1.2345; an empty change gives the normal text
    // colour. A percent sign in the input is accepted and not doubled. With 0.004 the text rounds
    // to 0.00% and loses its plus, but the colour still follows the unrounded value, so it stays a
    // rise.
    struct Case {
        const char* last;
        const char* pct;
        const char* priceText;
        const char* changeText;
        const char* colour;
    } cases[] = {
        {"", "1.2345", "--", "+1.23%", "kTheme_main_rise"},
        {"12.5", "-0.5", "12.500", "-0.50%", "kTheme_main_fall"},
        {"12.5", "0", "12.500", "0.00%", "kTheme_main_stop"},
        {"12.5", "2.50%", "12.500", "+2.50%", "kTheme_main_rise"},
        {"12.5", "", "12.500", "--", "kTheme_t_main"},
        {"369", "0.22", "369.000", "+0.22%", "kTheme_main_rise"},
        // A rise that rounds to 0.00% reads without a sign.
        {"369", "0.004", "369.000", "0.00%", "kTheme_main_rise"},
    };
    for (const Case& c : cases) {
        // The row's own model is edited and the cell read again at once. No reload is needed,
        // since the cell's text is made from the model at each call.
        stock->setLastPrice(QString::fromLatin1(c.last));
        stock->setHighAndLowLimited(QString::fromLatin1(c.pct));
        const QString p = cell(price, 0);
        if (QLatin1String(c.priceText) != u"--")
            EXPECT_EQ(p, QString::fromLatin1(c.priceText));
        EXPECT_EQ(qv::textDoubleValue(p), qv::textDoubleValue(QString::fromLatin1(c.priceText))) << c.last;
        if (QLatin1String(c.priceText) == u"--")
            EXPECT_EQ(p, u"--");
        // cellTextColor() takes a column but no row, so the cell of row 0 is read just before its
        // colour is asked for. Keep that order when adding cases.
        EXPECT_EQ(vc->cellTextColor(price), skinColor(c.colour)) << "price in the change's colour: " << c.pct;
        EXPECT_EQ(cell(change, 0), QString::fromLatin1(c.changeText)) << c.pct;
        EXPECT_EQ(vc->cellTextColor(change), skinColor(c.colour)) << c.pct;
    }
    // Out of range: empty.
    EXPECT_FALSE(vc->tableGridObjectValueForColumn(vc->tableView(), 0, 99).isValid());
}

TEST_F(ListWindow, CodeAndNameCellsColoursRemarksAndMarks)
{
    const auto stock = vc->dataArray().first()->stockModel();
    // In the watchlist: the watchlist colour for code and name.
    EXPECT_EQ(cell(0, 0), stock->codeShowed());
    EXPECT_EQ(vc->cellTextColor(0), skinColor("kTheme_t_self_code"));
    EXPECT_EQ(cell(1, 0), stock->name());
    EXPECT_EQ(vc->cellTextColor(1), skinColor("kTheme_t_self_code"));
    // A US option shows the second and last parts of its name.
    const QString code = stock->codeShowed();
    // The name is split into its parts: \"AAPL 250117 150.00 Call\" has four, and the second and
    // last give \"250117 Call\". \"AAPL Call\" has two, so the cell falls back to the displayed
    // code.
    stock->setName(QStringLiteral("AAPL 250117 150.00 Call"));
    stock->setMarketType(2);
    stock->setStockType(800);
    EXPECT_EQ(cell(0, 0), u"250117 Call");
    stock->setName(QStringLiteral("AAPL Call"));
    EXPECT_EQ(cell(0, 0), code) << "fewer than four parts: the displayed code";
    // The row becomes an ordinary stock again before the remark checks, so that the option rule
    // cannot affect the cells read below.
    stock->setName(QStringLiteral("Tencent"));
    stock->setMarketType(0);
    stock->setStockType(3);

    // A remark name replaces the name and brings the remark mark; a note alone keeps the name.
    const QRectF frame(0, 0, 120, 24);
    stock->setRemarkName(QStringLiteral("Mine"));
    EXPECT_EQ(cell(1, 0), u"Mine");
    stock->setWarningSign(QStringLiteral("1"));
    stock->setStatus(QStringLiteral("4"));
    stock->setIsRealTime(QStringLiteral("0"));
    // Marks are laid out from the right edge, each 14 wide and 17 from the next. In a cell of 120
    // by 24 the left edges are 103, 86, 69 and 52 for remark, warning, status and delay, and the
    // top is (24 - 14) / 2 = 5.
    QVListWinVC::MarkSlots marks = vc->markSlotsForRow(0, frame);
    EXPECT_EQ(marks.remark, QRectF(120 - 17, 5, 14, 14));
    EXPECT_EQ(marks.warning, QRectF(120 - 34, 5, 14, 14));
    EXPECT_EQ(marks.status, QRectF(120 - 51, 5, 14, 14));
    EXPECT_EQ(marks.delay, QRectF(120 - 68, 5, 14, 14));
    stock->setRemarkName(QString());
    stock->setRemarkNote(QStringLiteral("note"));
    EXPECT_EQ(cell(1, 0), u"Tencent");
    // These values switch the marks off: warning sign \"0\", status \"2\" and real time \"1\". A
    // note without a remark name still earns the remark mark, so that slot stays at the right edge
    // while the other three come back null.
    stock->setWarningSign(QStringLiteral("0"));
    stock->setStatus(QStringLiteral("2"));
    stock->setIsRealTime(QStringLiteral("1"));
    marks = vc->markSlotsForRow(0, frame);
    EXPECT_EQ(marks.remark, QRectF(120 - 17, 5, 14, 14));
    EXPECT_TRUE(marks.warning.isNull() && marks.status.isNull() && marks.delay.isNull());
    stock->setRemarkNote(QString());

    // The tips: the remark mark's text, the delay mark's, and a move elsewhere closes the tip.
    stock->setRemarkNote(QStringLiteral("note"));
    stock->setIsRealTime(QStringLiteral("0"));
    // Slots are worked out again after each change to the stock, because which marks are present
    // has changed. Points taken from the earlier result might not lie on a mark any more.
    marks = vc->markSlotsForRow(0, frame);
    vc->nameCellMouseMovedAt(0, marks.remark.center(), frame);
    ASSERT_TRUE(vc->tipWindow());
    EXPECT_TRUE(vc->tipWindow()->isVisible());
    EXPECT_EQ(vc->tipWindow()->tipText(), QVLocalizedString("个股备注"));
    vc->nameCellMouseMovedAt(0, marks.delay.center(), frame);
    // The point (5, 5) is over the name's text, left of the marks, so the tip must close although
    // the pointer is still in the same cell.
    vc->nameCellMouseMovedAt(0, QPointF(5, 5), frame);
    EXPECT_FALSE(vc->tipWindow()->isVisible());
    vc->nameCellMouseMovedAt(0, marks.delay.center(), frame);
    EXPECT_EQ(vc->tipWindow()->tipText(), QVLocalizedString("延时15分钟"));
    vc->tableGridHoverExitRow(vc->tableView(), 0, 1);
    EXPECT_FALSE(vc->tipWindow()->isVisible()) << "leaving a cell closes the tip";
}

// A name beside its alert bell is drawn in the rows' own type, as its neighbours are, at every
// width: at the least width (name column 86 points) a four-character name reads whole, a longer
// one is cut with an ellipsis left of the bell; the wider window shows it whole.
TEST_F(ListWindow, ANameBesideItsBellIsDrawnInTheRowsTypeAtEveryWidth)
{
    ASSERT_EQ(wc->size(), QSize(332, 460));
    ASSERT_GE(vc->dataArray().size(), 3);
    // Three lengths are tried: four, ten and six characters. At 332 only the first fits beside the
    // bell; at 420 all three must be whole.
    const QStringList names{QStringLiteral("晔棹控股"), QStringLiteral("璇骁集团控股有限公司"), QStringLiteral("璇骁集团-W")};
    for (int row = 0; row < 3; ++row) {
        vc->dataArray().at(row)->stockModel()->setName(names[row]);
        vc->dataArray().at(row)->stockModel()->setWarningSign(QStringLiteral("1"));
    }
    QVTableGrid* grid = vc->tableView();
    // The code column's font is taken as the rows' type. Comparing pixel sizes with it shows that
    // a long name is cut and not shrunk to fit.
    const QFont rows = (*vc->columnModels())[0]->dataCell()->font();
    struct Width {
        int window;
        QStringList whole; // the names read whole at this width; the others are cut
    };
    for (const Width& w : {Width{332, {names[0]}}, Width{420, names}}) {
        SCOPED_TRACE(w.window);
        wc->resize(w.window, 460);
        // The names were changed directly on the models, so the grid is told to take its data
        // again before the painting is recorded.
        grid->reloadData();
        QCoreApplication::processEvents();
        ASSERT_EQ((*vc->columnModels())[1]->currentWidth(), grid->width() - 248);
        // The four columns fit the grid: no sideways scroll bar.
        double columns = 0;
        // The sum is checked on its own because the name column takes whatever is left. If that
        // column were too wide, the grid would need to scroll sideways.
        for (const auto& c : *vc->columnModels())
            columns += c->currentWidth();
        EXPECT_LE(columns, grid->width());
        // Records the texts with the font and place actually used in painting. Looking only at the
        // cell's value would give the full name even where an ellipsis is drawn.
        const QList<qvtest::PaintedText> painted = qvtest::paintedTexts(*grid);
        // (Cell frames are in the grid's coordinates, under its column titles.)
        for (int row = 0; row < 3; ++row) {
            const qvtest::PaintedText shown = qvtest::paintedTextIn(painted, grid->frameOfCellAtColumn(1, row));
            SCOPED_TRACE(shown.text.toStdString());
            EXPECT_EQ(qv::fontPixels(shown.font), qv::fontPixels(rows)) << "the rows' type";
            // The bell's slot takes 17 from the right edge of the cell, a mark of 14 and a gap of
            // 3, so the text has to end before it.
            EXPECT_LE(shown.rect.right(), grid->frameOfCellAtColumn(1, row).right() - 17) << "left of the bell";
            if (w.whole.contains(names[row])) {
                EXPECT_EQ(shown.text, names[row]);
            } else {
                ASSERT_TRUE(shown.text.endsWith(QChar(0x2026))) << "cut with an ellipsis";
                // chopped(1) takes off the ellipsis; what remains must be the beginning of the
                // name. Together with the length check below, at least three real characters are
                // left.
                EXPECT_TRUE(names[row].startsWith(shown.text.chopped(1)));
                EXPECT_GE(shown.text.size(), 4) << "three characters and the ellipsis at least";
            }
        }
    }
}

TEST_F(ListWindow, PositionsRowOutsideTheWatchlistUsesTheNormalColour)
{
    const auto stock = vc->dataArray().first()->stockModel();
    const QString saved = stock->securityCode();
    // Only the code is changed, to one that no group holds. The same row then counts as outside
    // the watchlist and takes the normal text colour. The old code is put back because the row
    // goes on using this model.
    stock->setSecurityCode(QStringLiteral("99999.HK"));
    EXPECT_EQ(cell(0, 0), stock->codeShowed());
    EXPECT_EQ(vc->cellTextColor(0), skinColor("kTheme_t_main"));
    stock->setSecurityCode(saved);
}

TEST_F(ListWindow, SubscribedPriceBlinksForOneSecondAfterItsLastChange)
{
    const auto row = vc->dataArray().first();
    const auto stock = row->stockModel();
    // The row measures its blink with this clock, so the half seconds below are exact however
    // slowly the test runs.
    row->setClock([this] { return clockNow; });
    // A subscription record keeps the values drawn last.
    auto record = std::make_shared<DelayTimeModel>();
    // The copy has a code and a name but no price. The first drawing therefore finds nothing to
    // compare 10.0 with and starts no blink, but leaves 10.0 as the value for the next one.
    auto copy = std::make_shared<QVStockModel>();
    copy->initWithCode(stock->securityCode(), stock->name(), stock->dataType());
    record->setEntityModel(std::static_pointer_cast<QVStockItem>(copy));
    vc->feed().subcribeManager().delayDict().insert(stock->securityCode(), record);
    const qint64 price = 2;
    // The day's change stays at +1.00 throughout, yet the drop from 10.2 to 10.1 gives the fall
    // highlight. The blink's colour goes by the last price move, not by the change on the day.
    stock->setHighAndLowLimited(QStringLiteral("1.00"));
    stock->setLastPrice(QStringLiteral("10.0"));
    cell(price, 0);
    EXPECT_FALSE(row->dictBlinkBgColor().contains(int(price))) << "no previous value yet";
    stock->setLastPrice(QStringLiteral("10.2"));
    cell(price, 0);
    EXPECT_EQ(row->dictBlinkBgColor().value(int(price)), skinColor("kTheme_rise_highlight"));
    EXPECT_TRUE(row->isBlinkPending());
    // Traced on the test clock: the rise at 0 ms ends at 1000 ms. The fall at 500 ms moves the end
    // to 1500 ms, which is the difference of 500 checked below. At 800 ms the colour is still
    // there, and at 1800 ms the next drawing removes it.
    const QDateTime firstEnd = row->blinkFireDate();
    // A second change within the second: the latest direction, and the end moves.
    advance(500);
    stock->setLastPrice(QStringLiteral("10.1"));
    cell(price, 0);
    EXPECT_EQ(row->dictBlinkBgColor().value(int(price)), skinColor("kTheme_fall_highlight"));
    EXPECT_EQ(firstEnd.msecsTo(row->blinkFireDate()), 500);
    // Unchanged within the second keeps the colour; the first drawing a second later clears it.
    advance(300);
    cell(price, 0);
    EXPECT_TRUE(row->dictBlinkBgColor().contains(int(price)));
    advance(1000);
    // Time running out is not enough by itself here: the colour goes when the cell is drawn after
    // the end. An invalid QColor from the grid's callback then means no highlight.
    cell(price, 0);
    EXPECT_FALSE(row->dictBlinkBgColor().contains(int(price)));
    EXPECT_EQ(vc->tableGridBlinkBgColorForColumn(vc->tableView(), price, 0), QColor());
    vc->feed().subcribeManager().delayDict().clear();
}

TEST_F(ListWindow, SelectionRightClickAndDoubleClick)
{
    EXPECT_EQ(vc->selectRow(), 0);
    // A change of group forgets the row until the rebuild selects the first one.
    const auto tech = group("C1");
    // Setting the group on the feed sets the row to -1 at once, but the rows are only rebuilt by
    // getOptionalStockList(). Between the two calls no row is remembered, so nothing acts on a row
    // number left from the old group.
    vc->feed().setSelectedGroup(tech);
    EXPECT_EQ(vc->selectRow(), -1);
    vc->getOptionalStockList();
    EXPECT_EQ(vc->selectRow(), 0);

    // Right click on empty space: nothing.
    vc->tableView()->setSelectedRowIndexes(qv::IndexSet{1});
    // Both misses return no menu and leave row 1 selected. A click below the rows must not move
    // the selection, or the next menu command would act on another stock.
    EXPECT_EQ(vc->rightMouseDownAtRow(QVTableGrid::NotFound), nullptr);
    EXPECT_EQ(vc->rightMouseDownAtRow(7), nullptr);
    EXPECT_EQ(vc->selectRow(), 1);
    // On a row: that row is selected and the menu built for it.
    QMenu* menu = vc->rightMouseDownAtRow(0);
    ASSERT_TRUE(menu);
    EXPECT_EQ(vc->selectRow(), 0);
    EXPECT_FALSE(menu->actions().isEmpty());

    // Double click: the stock opens on the main window, which comes forward.
    vc->doubleClickAtRow(1);
    EXPECT_EQ(opened, QStringList{vc->dataArray().at(1)->stockModel()->securityCode()});
    EXPECT_EQ(mainShown, 1);
    EXPECT_EQ(vc->selectRow(), 1);
}

// ---------------------------------------------------------------- menu

TEST_F(ListWindow, MenuItemsByStockAndGroup)
{
    // A type or market of -1 keeps the stock's own. Items named in neither list are not checked,
    // so a case says only what it is about, such as type 1000 hiding the deal item until the
    // white-list flag is set.
    struct Case {
        const char* what;
        const char* groupId;
        int stockType; // -1: keep
        int marketType;
        bool futuresTrade;
        bool inWatchlist;
        QStringList present, absent;
    } cases[] = {
        {"own group, stock in the watchlist", "C1", -1, -1, false, true,
         {UI::kMenuItemViewOfferID, UI::kMenuItemDealID, UI::kMenuItemWarmingID, UI::kMenuItemIDEditorsNote,
          UI::kMenuItemMoveToFirstID, UI::kMenuItemMoveToLastID, UI::kMenuItemIDMoveUp, UI::kMenuItemIDMoveDown,
          UI::kMenuItemIDSmartShow, UI::kMenuItemDelID, UI::kMenuItemCopyToOtherID, UI::kMenuItemMoveToOtherID,
          UI::kMenuItemMoveOutID},
         {UI::kMenuItemAddID}},
        {"system group", "S0", -1, -1, false, true, {UI::kMenuItemDelID, UI::kMenuItemCopyToOtherID},
         {UI::kMenuItemMoveToOtherID, UI::kMenuItemMoveOutID}},
        {"positions group, not in the watchlist", "C1", -1, -1, false, false, {UI::kMenuItemAddID},
         {UI::kMenuItemDelID, UI::kMenuItemCopyToOtherID, UI::kMenuItemMoveToOtherID, UI::kMenuItemMoveOutID}},
        {"index", "S0", 7, -1, false, true, {UI::kMenuItemViewOfferID}, {UI::kMenuItemWarmingID}},
        {"market 4", "S0", -1, 4, false, true, {UI::kMenuItemWarmingID}, {UI::kMenuItemDealID}},
        {"futures without the white-list flag", "S0", 1000, -1, false, true, {}, {UI::kMenuItemDealID}},
        {"futures with the white-list flag", "S0", 1000, -1, true, true, {UI::kMenuItemDealID}, {}},
    };
    for (const Case& c : cases) {
        const auto g = group(c.groupId);
        // The group is loaded first and the stock changed after it, because loading puts rows in
        // place and the changes have to be on the model the menu will read.
        vc->selecteGroupWithGroup(g);
        ASSERT_FALSE(vc->dataArray().isEmpty()) << c.what;
        const auto stock = vc->dataArray().first()->stockModel();
        const qint64 savedType = stock->stockType(), savedMarket = stock->marketType();
        const QString savedCode = stock->securityCode();
        if (c.stockType >= 0)
            stock->setStockType(c.stockType);
        if (c.marketType >= 0)
            stock->setMarketType(c.marketType);
        if (!c.inWatchlist)
            stock->setSecurityCode(QStringLiteral("99999.HK"));
        // The positions case is recognised by the beginning of its description. Rewording that
        // text would turn the case into an ordinary own group, so change both together.
        const bool positions = QLatin1String(c.what).startsWith(u"positions");
        const QString savedIndex = g->systemGroupIndex;
        // C1 stands in for the positions group by taking on its system index; its id and its rows
        // stay the same. That is enough for the menu to drop the move items and offer adding the
        // stock.
        if (positions)
            g->systemGroupIndex = QVOptionalGroupOperateModel::kPositionsIndex;
        // Set in every round, also to false, so that the flag from one futures case does not carry
        // over to the next.
        UserModel::currentUser().whiteList().supportSpTrade = c.futuresTrade;
        // rightClickMenu() builds for the remembered row and takes no row itself. With -1, as
        // after the loop, it still returns a menu, only an empty one.
        vc->feed().setSelectRow(0);
        const QStringList ids = actionIds(vc->rightClickMenu());
        for (const QString& id : c.present)
            EXPECT_TRUE(ids.contains(id)) << c.what << ": " << id.toStdString();
        for (const QString& id : c.absent)
            EXPECT_FALSE(ids.contains(id)) << c.what << ": " << id.toStdString();
        if (positions) {
            EXPECT_FALSE(ids.contains(UI::kMenuItemIDMoveUp)) << "no moves in the positions group";
            EXPECT_FALSE(ids.contains(UI::kMenuItemMoveToFirstID));
        }
        // Group and stock models are shared with what the next case loads, so each change is
        // undone before going on. Leaving the positions index on C1 would change every later case
        // that uses this group.
        g->systemGroupIndex = savedIndex;
        stock->setStockType(savedType);
        stock->setMarketType(savedMarket);
        stock->setSecurityCode(savedCode);
    }
    UserModel::currentUser().whiteList().supportSpTrade = false;

    // No remembered row: an empty menu.
    vc->feed().setSelectRow(-1);
    EXPECT_TRUE(vc->rightClickMenu()->actions().isEmpty());
}

TEST_F(ListWindow, MoveItemsShowTheirHotKeys)
{
    // A session whose hot-key table exists.
    struct WithKeys : watchlisttest::Services {
        std::unique_ptr<QVSessionHelper> makeShortcutDataCenter() override
        {
            return std::make_unique<QVShortcutDataCenter>();
        }
    };
    // The services are replaced by ones whose shortcut centre is real, and current() is asserted
    // below so that the test stops here if the session did not make one.
    UserModel::currentUser().setServices(std::make_shared<WithKeys>());
    const QVShortcutDataCenter* keys = QVShortcutDataCenter::current();
    ASSERT_TRUE(keys);
    vc->selecteGroupWithGroup(group("C1"));
    vc->feed().setSelectRow(0);
    QMenu* menu = vc->rightClickMenu();
    // Counts the comparisons made. A menu without one of the two items would otherwise pass
    // unnoticed, because the inner loop would simply find nothing to check.
    int checked = 0;
    for (const auto& [id, keyId] : {std::pair{UI::kMenuItemIDMoveUp, "KeyId_MoveUpOptional"},
                                    std::pair{UI::kMenuItemIDMoveDown, "KeyId_MoveDownOptional"}}) {
        const QVShortCutRef key = keys->shortCutMap().value(QString::fromLatin1(keyId));
        ASSERT_TRUE(key) << keyId;
        for (QAction* a : menu->actions())
            if (a->data() == id) {
                EXPECT_FALSE(a->shortcut().isEmpty()) << keyId;
                // The expected keys are read from the shortcut table and not written out here, so
                // the test still holds if the default keys are changed.
                EXPECT_EQ(a->shortcut(), key->keySequence()) << keyId;
                ++checked;
            }
    }
    EXPECT_EQ(checked, 2);
}

TEST_F(ListWindow, MovesBottomAndTheSmartSortAlert)
{
    // Ten stocks in an own group.
    MemberOptStockGroup all = watchlisttest::record("S0", "all", 1, "1", "0");
    MemberOptStockGroup own = watchlisttest::record("C9", "Ten", 2, "0", "");
    for (int i = 1; i <= 10; ++i) {
        const QByteArray code = QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')).toLatin1();
        watchlisttest::addStock(all, code.constData(), "10000");
        watchlisttest::addStock(own, code.constData(), "10000");
    }
    watchlisttest::addStock(all, "AAPL", "20000");
    watchlisttest::addStock(own, "AAPL", "20000");
    watchlisttest::loadGroups(*manager, {all, own});
    vc->selecteGroupWithGroup(group("C9"));
    ASSERT_EQ(vc->dataArray().size(), 11);
    const QString third = rowCodes().at(2);
    vc->feed().setSelectRow(2);
    // The command acts on the remembered row, here the third. The rebuild that follows selects the
    // first row, so a second command would need its row set again.
    vc->menuItemClickEvent(UI::kMenuItemMoveToLastID);
    EXPECT_EQ(rowCodes().last(), third) << "置底 puts the stock last";
    EXPECT_EQ(vc->selectRow(), 0) << "the rebuild selects the first row";

    // Smart sort: a Hong Kong stock may not pass the US one.
    manager->uiComponets().setNeedSmartSort(true);
    // Leaving C9 and coming back loads its rows under the new setting. The order is read only
    // after that, so the later comparison shows the refused move and not the effect of sorting.
    vc->selecteGroupWithGroup(group("S0"));
    vc->selecteGroupWithGroup(group("C9"));
    const QStringList before = rowCodes();
    // The first row whose market differs from the one above it.
    qint64 lower = -1;
    // The border between the markets is searched for, since its place depends on the order the
    // sort has given. The row found is the first one whose move up would cross it.
    for (qint64 i = 1; i < vc->dataArray().size() && lower < 0; ++i)
        if (vc->dataArray().at(i)->stockModel()->marketType() != vc->dataArray().at(i - 1)->stockModel()->marketType())
            lower = i;
    ASSERT_GT(lower, 0);
    const QString moving = before.at(lower);
    vc->feed().setSelectRow(lower);
    vc->hotKeyEventForMoveupOptional();
    EXPECT_EQ(rowCodes(), before) << "the move across markets is refused";
    EXPECT_TRUE(host(*manager).hasAlertWc()) << "the cross-market alert offers to switch smart sort off";
    // The same kind of move is tried again with smart sort off. The rows are rebuilt and the
    // border looked up afresh, as its place need not be the same. The stock at the border must now
    // land exactly one row higher.
    manager->uiComponets().setNeedSmartSort(false);
    vc->getOptionalStockList();
    qint64 at = -1;
    for (qint64 i = 1; i < vc->dataArray().size() && at < 0; ++i)
        if (vc->dataArray().at(i)->stockModel()->marketType() != vc->dataArray().at(i - 1)->stockModel()->marketType())
            at = i;
    ASSERT_GT(at, 0);
    const QString crossing = rowCodes().at(at);
    vc->feed().setSelectRow(at);
    vc->hotKeyEventForMoveupOptional();
    EXPECT_EQ(rowCodes().indexOf(crossing), at - 1) << "without smart sort the move happens";
}

TEST_F(ListWindow, SmartSwitchesFromTheMenu)
{
    UI& ui = manager->uiComponets();
    // The starting values are read and the checks ask for their opposites, so the test does not
    // depend on the defaults. Each switch must change both the value in memory and the stored
    // preference.
    const bool sort = ui.needSmartSort(), show = ui.needSmartShowGroup;
    QSignalSpy dummy(vc, &QObject::destroyed);
    int sortNotes = 0;
    // The notification is what tells other views of the new sort setting. Exactly one is expected
    // for one click.
    QVNotificationCenter::defaultCenter().addObserver(vc, UI::kSmartSortChangedNotification,
                                                      [&](const QVNotification&) { ++sortNotes; });
    vc->menuItemClickEvent(UI::kMenuItemIDSmartSort);
    EXPECT_EQ(ui.needSmartSort(), !sort);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(UI::kSmartSortKey).toBool(), !sort);
    EXPECT_EQ(sortNotes, 1);
    vc->menuItemClickEvent(UI::kMenuItemIDSmartGroup);
    EXPECT_EQ(ui.needSmartShowGroup, !show);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(UI::kSmartShowGroupKey).toBool(), !show);
    // The submenu shows the states.
    vc->feed().setSelectRow(0);
    QMenu* menu = vc->rightClickMenu();
    // The two switches sit in the submenu of the smart show item, one level below the menu's own
    // actions. Their check marks are set when the menu is built, so a new menu is made after the
    // clicks.
    for (QAction* a : menu->actions())
        if (a->data() == UI::kMenuItemIDSmartShow) {
            ASSERT_TRUE(a->menu());
            for (QAction* s : a->menu()->actions()) {
                if (s->data() == UI::kMenuItemIDSmartSort)
                    EXPECT_EQ(s->isChecked(), !sort);
                if (s->data() == UI::kMenuItemIDSmartGroup)
                    EXPECT_EQ(s->isChecked(), !show);
            }
        }
}

// ---------------------------------------------------------------- groups

TEST_F(ListWindow, GroupTabsReloadOnlyOnAChange)
{
    vc->selecteGroupWithGroup(group("C1"));
    // Only the growth of this count matters. Choosing C1 above has already asked for quotes, so an
    // absolute number would tie the test to how the window starts.
    const qsizetype asked = h.sentOfType(66).size();
    vc->itemClickEventWithGroup(group("C1"));
    EXPECT_EQ(h.sentOfType(66).size(), asked) << "the shown tab does not reload";
    vc->itemClickEventWithGroup(group("C2"));
    EXPECT_EQ(h.sentOfType(66).size(), asked + 1);
    EXPECT_EQ(vc->selectedGroup()->groupId, u"C2");
    EXPECT_EQ(rowCodes(), QStringList{QStringLiteral("00005.HK")});

    // The shown group disappears: the next load falls back to the all group.
    QByteArray copy = kLocalCopy;
    // The group is cut out of the raw text, so this must match the local copy character for
    // character, line break included. The ASSERT_NE below stops the test if nothing was replaced.
    copy.replace(R"({"name":"Bank","groupId":"C2","orderNum":"6","isSystem":"0","systemGroupIndex":"",
     "stockArr":[{"securityCode":"00005.HK","name":"HSBC","dataType":"10000"}]},)",
                 "");
    ASSERT_NE(copy, kLocalCopy);
    // Three steps in this order: the shortened copy is stored, the manager reads its groups from
    // it, and the window reloads. Until the last step the window still shows the group that no
    // longer exists.
    QVUserDataDBManager::userDBManager().insertCustomDataForType("3", "kCusAttributeKeyOptionalStock", copy);
    manager->initOptionalData();
    vc->reloadStockList();
    EXPECT_EQ(vc->selectedGroup()->systemGroupIndex, u"0");
    // The tab strip keeps a selection of its own, so it is compared with the window's. After the
    // fallback both must be the same group object.
    EXPECT_EQ(vc->tabMenuVC()->selectGroup(), vc->selectedGroup());
}

TEST_F(ListWindow, WhiteListAnswerRebuildsTheTabsOnTheShownGroup)
{
    vc->selecteGroupWithGroup(group("C2"));
    // A QPointer turns null when its object is destroyed. The check after the post therefore shows
    // that the old strip was really deleted during the notification and not only hidden or queued
    // for deletion.
    const QPointer<QVOptionalTabViewVC> old = vc->tabMenuVC();
    const qsizetype asked = h.sentOfType(66).size();
    QVNotificationCenter::defaultCenter().postNotification(QVOptionalStocksManager::kAShareRightNotification);
    EXPECT_FALSE(old) << "the old strip is gone";
    ASSERT_TRUE(vc->tabMenuVC());
    EXPECT_EQ(vc->selectedGroup()->groupId, u"C2");
    EXPECT_EQ(vc->tabMenuVC()->selectGroup(), vc->selectedGroup());
    EXPECT_EQ(vc->tabMenuVC()->groups().size(), manager->getGroupModels().size());
    // Exactly one more request: none would leave the new strip over old data, and two would mean
    // that building the strip and selecting its tab had each loaded the group.
    EXPECT_EQ(h.sentOfType(66).size(), asked + 1) << "the shown group is loaded once again";
}

TEST_F(ListWindow, RefreshButtonForDelayedQuoteUsersForcesTheVisibleRows)
{
    EXPECT_TRUE(vc->bmpBtn()->isHidden()) << "real-time Hong Kong quotes: no button";
    // The button's visibility is settled when the window opens, so the window is closed and opened
    // again after the quote level changes.
    watchlisttest::setHkLevel("BMP");
    wc->close();
    wc->openListWindow();
    EXPECT_FALSE(vc->bmpBtn()->isHidden());
    // A row that has its price is not asked again on the tick, but the button asks for it.
    for (const auto& r : vc->dataArray()) {
        r->stockModel()->setLastPrice(QStringLiteral("10"));
        r->stockModel()->setHighAndLowLimited(QStringLiteral("1"));
    }
    // Emptied before the tick and again before the click, so each list holds the requests of one
    // action only.
    h.sent.clear();
    vc->threeSecondRefreshEvent();
    QStringList ticked;
    for (const auto& r : h.sentOfType(66))
        if (r.suffix().isEmpty())
            ticked << r.codes();
    EXPECT_FALSE(ticked.contains(QStringLiteral("00700.HK")));
    h.sent.clear();
    vc->bmpBtn()->click();
    // One request has to carry all rows, although every one of them already has its price. Their
    // number equals the row count because all rows of this short list are in view.
    ASSERT_EQ(h.sentOfType(66).size(), 1);
    EXPECT_EQ(h.sentOfType(66).first().codes().size(), vc->dataArray().size());
}

TEST_F(ListWindow, GroupPopupMenusAndOneWindow)
{
    vc->selecteGroupWithGroup(group("C1"));
    const auto tencent = vc->dataArray().first()->stockModel();
    const QString add = QVLocalizedString("添加自选"), del = QVLocalizedString("删除自选");
    // The first argument picks the list: 0 for adding, 1 for deleting, 2 for moving and 3 for
    // copying. Adding and deleting start with an entry for the watchlist itself; moving and
    // copying have own groups only.
    EXPECT_EQ(groupNames(vc->groupMenuFor(0, tencent, nullptr)),
              (QStringList{add, QStringLiteral("Tech"), QStringLiteral("Bank"), QStringLiteral("Empty")}));
    // A group made inside the pop-up follows the first entry.
    EXPECT_EQ(groupNames(vc->groupMenuFor(0, tencent, group("C3"))),
              (QStringList{add, QStringLiteral("Empty"), QStringLiteral("Tech"), QStringLiteral("Bank")}));
    EXPECT_EQ(groupNames(vc->groupMenuFor(1, tencent, nullptr)), (QStringList{del, QStringLiteral("Tech")}));
    // Move and copy leave out the group shown; with a system group shown they offer every own one.
    EXPECT_EQ(groupNames(vc->groupMenuFor(2, tencent, nullptr)), (QStringList{QStringLiteral("Bank"), QStringLiteral("Empty")}));
    EXPECT_EQ(groupNames(vc->groupMenuFor(3, tencent, nullptr)), (QStringList{QStringLiteral("Bank"), QStringLiteral("Empty")}));
    vc->selecteGroupWithGroup(group("S0"));
    EXPECT_EQ(groupNames(vc->groupMenuFor(3, tencent, nullptr)).size(), 3);

    // The menu items open the one pop-up window with the matching content.
    vc->selecteGroupWithGroup(group("C1"));
    vc->menuItemClickEvent(UI::kMenuItemCopyToOtherID);
    vc->menuItemClickEvent(UI::kMenuItemMoveToOtherID);
    ASSERT_EQ(pops.size(), 2);
    // Copy and then move hand over the same window pointer. The second call only exchanges the
    // content, so the window shows the content of kind 2, filled with the shown group, its targets
    // and the selected stock.
    EXPECT_EQ(pops[0], pops[1]) << "one pop-up window, reused";
    EXPECT_EQ(pops[1]->contentView(), vc->operateVC(2));
    EXPECT_EQ(vc->operateVC(2)->sourceGroup(), vc->selectedGroup());
    EXPECT_EQ(groupNames(vc->operateVC(2)->menuArr()), (QStringList{QStringLiteral("Bank"), QStringLiteral("Empty")}));
    EXPECT_EQ(vc->operateVC(2)->selStockArr().first().securityCode(), tencent->securityCode());
}

// ---------------------------------------------------------------- marquee

TEST_F(ListWindow, MarqueeDefaultListStepsOneItemPerTick)
{
    // Rights, mode and stored list are all set before the window is built again, so the new one
    // starts its rotation from them. An invalid preference value stands for no choice of the
    // user's own, which gives the default list.
    UserModel::currentUser().marketPermission().ASharePermission = true;
    QVMarqueeLists::setShowType(4);
    QVPreferenceManager::setPreferenceValue(QVariant(), QVMarqueeLists::kMarqueeKHSKey);
    wc.reset();
    wc = std::make_unique<QVListWinWC>();
    // The old pointer went with the old window. The sender belongs to the window's feed and has to
    // be set again too, before opening sends anything.
    vc = wc->content();
    vc->feed().setRequestSender(h.sender());
    wc->openListWindow();
    EXPECT_EQ(vc->showType(), 4);
    QStringList shown;
    // Nine items and ten ticks: the first tick shows HSI.HK, the ninth SPX, and the tenth is back
    // at HSI.HK. The extra tick is there to check the wrap.
    for (int i = 0; i < 10; ++i) {
        vc->threeSecondRefreshMarqueeData();
        shown << vc->currentMarModel()->securityCode();
    }
    EXPECT_EQ(shown, (QStringList{"HSI.HK", "HSTECH.HK", "999010.HK", "000001.SH", "399001.SZ", "399006.SZ", "DJI",
                                  "IXIC", "SPX", "HSI.HK"}));
    // Every step asks for the rotation list's quotes, marked as the marquee's.
    const auto marquee = h.sentOfType(66);
    ASSERT_FALSE(marquee.isEmpty());
    EXPECT_EQ(marquee.last().suffix(), QVListWinModel::kReqIDMarquee);

    // Without futures and A-share rights those items are left out.
    UserModel::currentUser().marketPermission().ASharePermission = false;
    UserModel::currentUser().marketPermission().hkFuturesPermission = false;
    // Taking the rights away does not by itself change the list already built, so it is configured
    // again. The futures contract and the three mainland indices drop out and two Hong Kong
    // indices remain.
    vc->configKhsDataWithKhsStocks(QVMarqueeLists::getSelModels());
    QStringList codes;
    for (const auto& m : vc->khsArray())
        codes << m->securityCode();
    EXPECT_EQ(codes, (QStringList{"HSI.HK", "HSTECH.HK"}));
}

TEST_F(ListWindow, MarqueeTimedModeAndTheSharedChoice)
{
    QVClientConfig::shareClientConfig().setStockShowTime(QStringLiteral(R"({"hk":["09:00:00-16:30:00"]})"));
    QTime now;
    // The source reads the local variable by reference, so assigning to now is enough to change
    // the time the next tick sees.
    vc->setLocalTimeSource([&] { return now; });
    int posts = 0;
    // Counts every post of this kind, whoever sends it. That includes the one this test sends
    // itself in the status bar's place below.
    QVNotificationCenter::defaultCenter().addObserver(vc, QVMarqueeLists::kMarqueeTypeChangedNotification,
                                                      [&](const QVNotification&) { ++posts; });
    vc->additem(3);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(QVMarqueeLists::showType(), 3);
    // The start of the window belongs to it and the end does not: 09:00:00 shows the Hong Kong
    // list, while 08:59:59 and 16:30:00 show the US one.
    struct Case {
        QTime at;
        bool us;
    } cases[] = {{QTime(16, 30, 0), true}, {QTime(8, 59, 59), true}, {QTime(9, 0, 0), false}};
    for (const Case& c : cases) {
        now = c.at;
        vc->threeSecondRefreshMarqueeData();
        EXPECT_EQ(vc->marqueeArr(), c.us ? vc->usArray() : vc->khsArray()) << c.at.toString().toStdString();
    }

    // Another marquee chose the US list: this one follows without posting again.
    vc->threeSecondRefreshMarqueeData();
    const qint64 index = vc->currentMarIdx();
    const qsizetype usCount = vc->usArray().size();
    // Any object other than the window will do as the sender; it marks the post as coming from
    // another marquee. The shared mode is set before posting, because the receiver reads the new
    // choice from there.
    QObject statusBar;
    QVMarqueeLists::setShowType(2);
    QVNotificationCenter::defaultCenter().postNotification(QVMarqueeLists::kMarqueeTypeChangedNotification, &statusBar);
    // One post came from additem(3) and one from the line above. If the window answered with a
    // post of its own the count would be 3, and two marquees could keep notifying each other.
    EXPECT_EQ(posts, 2) << "only the other marquee's post";
    EXPECT_EQ(vc->showType(), 2);
    EXPECT_EQ(vc->marqueeArr(), vc->usArray());
    for (QAction* a : vc->popBtnMenu()->actions())
        if (a->isCheckable())
            EXPECT_EQ(a->isChecked(), a->data().toInt() == 2);
    // Following another marquee keeps the index and then steps once, wrapping by the length of the
    // new list. With three items, index 0 goes to 1 and index 2 goes back to 0.
    EXPECT_EQ(vc->currentMarIdx(), index + 1 >= usCount ? 0 : index + 1) << "the index is kept, then one step";

    // The checked mode keeps the index; another mode resets it.
    vc->additem(2);
    const qint64 kept = vc->currentMarIdx();
    EXPECT_EQ(posts, 2) << "the same mode posts nothing";
    vc->additem(1);
    // A different mode starts at 0 and steps at once, so the index is 1 when the list has more
    // than one item. With a single item the step wraps and it stays 0.
    EXPECT_EQ(vc->currentMarIdx(), vc->khsArray().size() > 1 ? 1 : 0) << "reset to 0, then one step";
    EXPECT_NE(kept, -1);
}

TEST_F(ListWindow, MarqueeModeSharedWithTheStatusBarBothWays)
{
    QVStatusBarView::Hooks hooks;
    // The status bar gets hooks that send nothing and report no login, so only the shared marquee
    // mode connects the two windows in this test.
    hooks.send = [](int, quint32, const google::protobuf::Message&, const QString&) {};
    hooks.hasLogin = [] { return false; };
    QVStatusBarView bar(nullptr, hooks);
    // Returns the mode of the checked entry, or 0 when none is checked. Entries that cannot be
    // checked are passed over, since their data is no mode.
    const auto checked = [](QMenu* menu) {
        int tag = 0;
        for (QAction* a : menu->actions())
            if (a->isCheckable() && a->isChecked())
                tag = a->data().toInt();
        return tag;
    };
    vc->additem(1);
    EXPECT_EQ(bar.showType(), 1) << "the status bar follows the list window";
    EXPECT_EQ(checked(bar.popBtnMenu()), 1);
    bar.menuItemClick(2);
    EXPECT_EQ(vc->showType(), 2) << "and the list window the status bar";
    EXPECT_EQ(checked(vc->popBtnMenu()), 2);
    EXPECT_EQ(vc->marqueeArr(), vc->usArray());
    EXPECT_EQ(QVMarqueeLists::showType(), 2);
}

// The marquee line's name, figures and premium are painted whole, one after another, and end left
// of the menu arrow, for an index and a futures contract in each language.
TEST_F(ListWindow, MarqueeLineEndsLeftOfItsButtons)
{
    for (const int language : {int(QVLocalizer::English), int(QVLocalizer::SimplifiedChinese)}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        auto index = std::make_shared<QVStockModel>();
        index->initWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001"));
        index->setLastPrice(QStringLiteral("17755.00"));
        index->setHighAndLowLimited(QStringLiteral("-0.26"));
        auto future = std::make_shared<QVStockModel>();
        future->initWithCode(QStringLiteral("999010.HK"), QStringLiteral("恒指期货主连"), QStringLiteral("10009"));
        future->setLastPrice(QStringLiteral("17768"));
        future->setPremiumOrDiscount(QStringLiteral("13"));
        auto tech = std::make_shared<QVStockModel>();
        tech->initWithCode(QStringLiteral("HSTECH.HK"), QStringLiteral("恒生科技指数"), QStringLiteral("10001"));
        tech->setLastPrice(QStringLiteral("3917.14"));
        tech->setHighAndLowLimited(QStringLiteral("0.69"));
        for (const auto& model : {index, future, tech}) {
            vc->updateMarqueeWithModel(model);
            const std::string what = std::to_string(language) + " " + model->securityCode().toStdString();
            // The first free position after the labels seen so far. Each visible label must start
            // there or later, which rules out overlaps without fixing exact places.
            int end = 0;
            // From left to right: price and change, the premium's word, the premium's value. The
            // last two are hidden for an index, and a hidden label's old place must not count.
            for (const QLabel* l : {vc->dateTxt(), vc->GDShuiTxt(), vc->GDShuiLabel()}) {
                if (!l->isVisibleTo(vc))
                    continue;
                // Compares the text's own width with the label's, because a label narrower than
                // its text would cut it while its geometry still looked right.
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << what << " " << l->text().toStdString();
                EXPECT_GE(l->x(), end) << what << " " << l->text().toStdString();
                // QRect::right() is the last pixel inside, x + width - 1. A label at x = 100 and
                // 50 wide has right() = 149, so the next may start at 150.
                end = l->geometry().right() + 1;
            }
            EXPECT_GE(vc->dateTxt()->x(), vc->nameDateTxt()->geometry().right() + 1) << what;
            EXPECT_LE(end, vc->switchBtn()->x()) << what;
            // A Chinese name and its figures fit the line: the name stands whole.
            if (language == int(QVLocalizer::SimplifiedChinese))
                EXPECT_LE(vc->nameDateTxt()->fontMetrics().horizontalAdvance(vc->nameDateTxt()->text()),
                          vc->nameDateTxt()->width())
                    << what;
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(ListWindow, MarqueeItemTexts)
{
    auto future = std::make_shared<QVStockModel>();
    future->initWithCode(QStringLiteral("999010.HK"), QStringLiteral("HSI future"), QStringLiteral("10009"));
    ASSERT_TRUE(CommonTools::isFuturesType(int(future->stockType())));
    // The sign goes into the word and the colour, and the value is shown without it: -12 reads 高水
    // and 12 in the rise colour. Zero belongs to the other side and reads 低水 in the fall colour.
    struct Case {
        const char* premium;
        const char* word;
        const char* value;
        const char* colour;
    } cases[] = {{"-12", "高水", "12", "kTheme_main_rise"}, {"0", "低水", "0", "kTheme_main_fall"}};
    for (const Case& c : cases) {
        future->setPremiumOrDiscount(QString::fromLatin1(c.premium));
        vc->updateMarqueeWithModel(future);
        EXPECT_TRUE(vc->GDShuiTxt()->isVisibleTo(vc));
        EXPECT_EQ(vc->GDShuiTxt()->text(), QVLocalizedString(c.word));
        EXPECT_EQ(vc->GDShuiLabel()->text(), QString::fromLatin1(c.value));
        EXPECT_EQ(vc->GDShuiLabel()->palette().color(QPalette::WindowText), skinColor(c.colour));
    }
    EXPECT_EQ(vc->dateTxt()->text(), u"--") << "a future without a last price";
    // A future's price as a quote may carry it, in a stock's three decimals: shown in whole points.
    future->setLastPrice(QStringLiteral("17910.000"));
    vc->updateMarqueeWithModel(future);
    EXPECT_EQ(vc->dateTxt()->text(), u"17910");
    future->setLastPrice(QString());

    auto index = std::make_shared<QVStockModel>();
    index->initWithCode(QStringLiteral("HSI.HK"), QStringLiteral("HSI"), QStringLiteral("10001"));
    // The line shows the price and the percentage, -1.25%, and not the change in points, -0.27,
    // which is set as well so that a mix-up would be seen.
    index->setLastPrice(QStringLiteral("21.50"));
    index->setHighAndLowLimited(QStringLiteral("-1.25"));
    index->setHighAndLow(QStringLiteral("-0.27"));
    vc->updateMarqueeWithModel(index);
    EXPECT_FALSE(vc->GDShuiTxt()->isVisibleTo(vc));
    EXPECT_EQ(vc->dateTxt()->text(), u"21.50 -1.25%");
    EXPECT_EQ(vc->dateTxt()->palette().color(QPalette::WindowText), skinColor("kTheme_main_fall"));
    // An index as a push may carry it, in a stock's three decimals: shown in an index's two.
    index->setLastPrice(QStringLiteral("17795.000"));
    // Both figures are brought to two decimals, whatever the quote carried: 17795.000 becomes
    // 17795.00 and -0.490 becomes -0.49%.
    index->setHighAndLowLimited(QStringLiteral("-0.490"));
    vc->updateMarqueeWithModel(index);
    EXPECT_EQ(vc->dateTxt()->text(), u"17795.00 -0.49%");
    // A rise reads with its "+" (once, whether the quote carried one or not); a change that
    // rounds to nothing without one.
    for (const auto& [ratio, shown] : {std::pair{"0.32", "17795.00 +0.32%"}, std::pair{"+0.32", "17795.00 +0.32%"},
                                       std::pair{"0.001", "17795.00 0.00%"}}) {
        index->setHighAndLowLimited(QString::fromLatin1(ratio));
        index->setHighAndLow(QStringLiteral("57.10"));
        vc->updateMarqueeWithModel(index);
        EXPECT_EQ(vc->dateTxt()->text(), QString::fromLatin1(shown)) << ratio;
    }
    index->setLastPrice(QStringLiteral("21.50"));
    // Without a percentage the price stays and only the second part turns into \"--\". The earlier
    // change in points is still set and must not be used in its place.
    index->setHighAndLowLimited(QString());
    vc->updateMarqueeWithModel(index);
    EXPECT_EQ(vc->dateTxt()->text(), u"21.50 --");

    // An emptied selection hides the labels.
    vc->settingWcDidChangedDatasource({});
    EXPECT_FALSE(vc->nameDateTxt()->isVisibleTo(vc));
    EXPECT_FALSE(vc->dateTxt()->isVisibleTo(vc));
    EXPECT_FALSE(vc->currentMarModel());
}

// ---------------------------------------------------------------- hover

TEST_F(ListWindow, HoverCardOpensLateFollowsTheLastRowAndClosesLate)
{
    QVTableGrid* grid = vc->tableView();
    // Price cells show nothing.
    vc->tableGridHoverEnterRow(grid, 0, 2);
    EXPECT_FALSE(vc->hasHoverWindow());
    // Five rows within 0.1 s: one card, for the last row.
    for (int r = 0; r < 4; ++r) {
        vc->tableGridHoverEnterRow(grid, r % 4, 1);
        advance(20);
    }
    vc->tableGridHoverEnterRow(grid, 3, 0);
    EXPECT_FALSE(vc->mouseHoverWC()->isVisible());
    ASSERT_TRUE(vc->delayHover().isDelaying());
    // Runs the waiting call by hand instead of sleeping until its timer fires. The assertion
    // before it matters: it shows that the call was really waiting.
    vc->delayHover().delaySelector();
    EXPECT_TRUE(vc->mouseHoverWC()->isVisible());
    EXPECT_EQ(vc->mouseHoverVC()->item().securityCode(), vc->dataArray().at(3)->stockModel()->securityCode());
    // The chart was loaded once for five enters. The count would be higher if passing over a row
    // already filled the card.
    EXPECT_EQ(vc->mouseHoverVC()->chartReloads(), 1);
    EXPECT_EQ(vc->mouseHoverWC()->size(), QSize(276, 177));
    // Left of the list window, centred on the row.
    const QRectF row = grid->rectOfRow(3);
    const QPoint rowTopLeft = grid->mapToGlobal(row.topLeft().toPoint());
    // The card is 276 by 177, so its left edge is 276 left of the row and its top is half its
    // height, 88.5, above the row's middle. For a row 24 high at y = 300 that is 300 + 12 - 88.5 =
    // 223.5, cut to 223.
    EXPECT_EQ(vc->mouseHoverWC()->pos(), QPoint(rowTopLeft.x() - 276, int(rowTopLeft.y() + row.height() / 2 - 88.5)));

    // Leaving the row starts the close; entering the card stops it.
    vc->tableGridHoverExitRow(grid, 3, 0);
    EXPECT_TRUE(vc->delayCloseWin().isDelaying());
    // The pointer has to cross from the row to the card. Leaving the row would close the card
    // under way, so entering the card cancels the waiting close, and leaving the card starts a new
    // one.
    vc->mouseHoverVC()->hoverInOutBlock(true);
    EXPECT_FALSE(vc->delayCloseWin().isDelaying());
    // Leaving the card closes it 0.5 s later.
    vc->mouseHoverVC()->hoverInOutBlock(false);
    EXPECT_TRUE(vc->mouseHoverWC()->isVisible());
    ASSERT_TRUE(vc->delayCloseWin().isDelaying());
    vc->delayCloseWin().delaySelector();
    EXPECT_FALSE(vc->mouseHoverWC()->isVisible());

    // While the table scrolls nothing opens or closes.
    advance(1000);
    vc->tableGridHoverEnterRow(grid, 1, 1);
    EXPECT_FALSE(vc->mouseHoverWC()->isVisible()) << "0.1 s after the pointer came";
    vc->delayHover().delaySelector();
    EXPECT_TRUE(vc->mouseHoverWC()->isVisible());
    // Rows slide under a resting pointer while the table scrolls, which produces enters and exits
    // the user did not make. Both are ignored until the scroll ends, so the open card neither
    // changes nor starts to close.
    vc->gridTableScrollViewBeginScroll(grid, grid);
    vc->tableGridHoverExitRow(grid, 1, 1);
    vc->tableGridHoverEnterRow(grid, 2, 2);
    EXPECT_FALSE(vc->delayCloseWin().isDelaying());
    EXPECT_TRUE(vc->mouseHoverWC()->isVisible());
    vc->gridTableScrollViewScrollDidEnd(grid, grid);
    // A price cell starts the close of an open card.
    vc->tableGridHoverEnterRow(grid, 2, 2);
    EXPECT_TRUE(vc->delayCloseWin().isDelaying());
    // The window going away closes the card.
    wc->close();
    EXPECT_FALSE(vc->mouseHoverWC()->isVisible());
}

TEST_F(ListWindow, AlertMarkOpensTheAlertWindowOnlyForASign)
{
    QStringList alerts;
    vc->services().showStockWarning = [&](const QVListWinVC::StockPtr& s) { alerts << s->securityCode(); };
    const auto stock = vc->dataArray().first()->stockModel();
    // Both \"0\" and an empty sign mean that there is no alert. Row 42 is out of range and must be
    // ignored like these two, without a call to the service.
    for (const char* sign : {"0", ""}) {
        stock->setWarningSign(QString::fromLatin1(sign));
        vc->handleClickEventsCallBackRowIdx(0);
    }
    vc->handleClickEventsCallBackRowIdx(42);
    EXPECT_TRUE(alerts.isEmpty());
    stock->setWarningSign(QStringLiteral("2"));
    const QRectF frame(0, 0, 120, 24);
    // The click is placed through the same slot calculation the cell uses, so the test follows the
    // layout. With no remark set, the bell is not where it would be beside a remark mark.
    vc->nameCellClickedAt(0, vc->markSlotsForRow(0, frame).warning.center(), frame);
    EXPECT_EQ(alerts, QStringList{stock->securityCode()});
    // The remark mark opens the remark window; a click beside the marks opens nothing.
    QStringList remarks;
    vc->services().showStockRemark = [&](const QVListWinVC::StockPtr& s) { remarks << s->securityCode(); };
    // A remark name adds a mark to the cell, so the slots are asked for again below. The click at
    // x = 5 has the marks' height but lies left of them, where nothing opens.
    stock->setRemarkName(QStringLiteral("Mine"));
    vc->nameCellClickedAt(0, QPointF(5, 12), frame);
    EXPECT_TRUE(remarks.isEmpty());
    vc->nameCellClickedAt(0, vc->markSlotsForRow(0, frame).remark.center(), frame);
    EXPECT_EQ(remarks, QStringList{stock->securityCode()});
    EXPECT_EQ(alerts.size(), 1);
    stock->setRemarkName(QString());
}

// ---------------------------------------------------------------- pictures

TEST_F(ListWindow, PicturesInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(skin);
        const char* name = skin == QVSkinThemeManager::kWhiteSkinID ? "white" : "dark";
        wc->close();
        wc->openListWindow();
        QCoreApplication::processEvents();
        // A price on the first row that rose since the row was last drawn blinks; a marquee item.
        const auto row = vc->dataArray().first();
        const auto record = vc->feed().subcribeManager().delayDict().value(row->stockModel()->securityCode());
        ASSERT_TRUE(record) << "the first row is subscribed";
        // The record keeps the row's last drawn values behind a general type; the cast gets back
        // the stock model whose price can be set. If the record held something else the assertion
        // would stop the test here.
        auto* previous = dynamic_cast<QVStockModel*>(std::static_pointer_cast<QVStockItem>(record->entityModel()).get());
        ASSERT_TRUE(previous);
        previous->setLastPrice(QStringLiteral("368.800"));
        // The price goes from 368.800 to 369.000 while the day's change is -10.25, so the cell has
        // the rise highlight behind text in the fall colour. The reload below draws it and starts
        // the blink.
        row->stockModel()->setLastPrice(QStringLiteral("369.000"));
        row->stockModel()->setHighAndLowLimited(QStringLiteral("-10.25"));
        auto index = std::make_shared<QVStockModel>();
        index->initWithCode(QStringLiteral("HSI.HK"), QStringLiteral("HSI"), QStringLiteral("10001"));
        index->setLastPrice(QStringLiteral("19850.20"));
        index->setHighAndLowLimited(QStringLiteral("1.25"));
        index->setHighAndLow(QStringLiteral("245.1"));
        vc->updateMarqueeWithModel(index);
        vc->tableView()->reloadData();
        const QImage shot = qvtest::saveShot(*wc, QStringLiteral("ListWindow-%1.png").arg(QLatin1String(name)));
        const QRectF cellRect = vc->tableView()->frameOfCellAtColumn(2, 0);
        // Cell frames are in the grid's coordinates while the picture is of the whole window, so
        // the corner is mapped first. The check then leaves out 2 pixels at each side, so that a
        // neighbour's edge cannot decide it.
        const QRect inWindow(vc->tableView()->mapTo(wc.get(), cellRect.topLeft().toPoint()), cellRect.size().toSize());
        EXPECT_TRUE(qvtest::hasColor(shot, inWindow.adjusted(2, 2, -2, -2), skinColor("kTheme_rise_highlight")))
            << name << ": the blinking cell";
        const QRect marquee(vc->dateTxt()->mapTo(wc.get(), QPoint(0, 0)), vc->dateTxt()->size());
        EXPECT_TRUE(qvtest::hasColor(shot, marquee, skinColor("kTheme_main_rise"), 60)) << name << ": the marquee value";
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 0, wc->width(), 19), skinColor("kTheme_FastBar_Bg")))
            << name << ": the title bar";
        const QRect tabs(vc->tabMenuVC()->mapTo(wc.get(), QPoint(0, 0)), QSize(wc->width(), 28));
        EXPECT_TRUE(qvtest::hasColor(shot, tabs, skinColor("kTheme_t_main"), 40)) << name << ": the group tabs' titles";
        // Counts the numbers cut short in the latest painting, so it has to come after the
        // picture, which caused that painting.
        EXPECT_EQ(vc->tableView()->elidedNumbersInLastPaint(), 0) << name << ": every price and change whole";
        const QRect arrow(vc->switchBtn()->mapTo(wc.get(), QPoint(0, 0)), vc->switchBtn()->size());
        EXPECT_GE(qvtest::inkContrast(shot, arrow), 3.0) << name << ": the marquee menu's arrow reads on the bottom bar";
        // The blink's colour is removed so that the next skin starts without one and has to earn
        // its highlight from the price change set in its own round.
        row->dictBlinkBgColor().clear();

        // The hover card.
        vc->tableGridHoverEnterRow(vc->tableView(), 0, 1);
        vc->delayHover().delaySelector();
        QCoreApplication::processEvents();
        ASSERT_TRUE(vc->mouseHoverWC()->isVisible());
        const QImage card = qvtest::saveShot(*vc->mouseHoverWC(), QStringLiteral("ListWindowHover-%1.png").arg(QLatin1String(name)));
        EXPECT_TRUE(qvtest::hasColor(card, QRect(0, 0, 276, 20), skinColor("kTheme_kline_subtitle_bg"))) << name;
        EXPECT_TRUE(qvtest::hasColor(card, QRect(0, 30, 276, 140), skinColor("kTheme_kmain_bg"), 20)) << name;
        EXPECT_FALSE(vc->mouseHoverVC()->nameLabel()->text().isEmpty());
        // Closes the card directly, without the delay, so that no card from this skin is left open
        // when the next round reopens the window.
        vc->_closeHoverWin();
    }
    // The skin is shared by the whole process, so the white one is set again for the tests that
    // follow.
    useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(ListWindow, AShownWindowFollowsASkinSwitch)
{
    // The window stays on top while the skin is switched in the main window's settings.
    useSkin(QVSkinThemeManager::kWhiteSkinID);
    wc->close();
    wc->openListWindow();
    QCoreApplication::processEvents();
    ASSERT_FALSE(vc->dataArray().isEmpty());
    auto index = std::make_shared<QVStockModel>();
    index->initWithCode(QStringLiteral("HSI.HK"), QStringLiteral("HSI"), QStringLiteral("10001"));
    index->setLastPrice(QStringLiteral("19850.20"));
    index->setHighAndLowLimited(QStringLiteral("-1.25"));
    index->setHighAndLow(QStringLiteral("-245.1"));
    // The model is also made the current item, not only drawn. The redraw after the skin switch
    // then has this index to work from, and its falling change can be checked in the new colours.
    vc->feed().setCurrentMarModel(index);
    vc->updateMarqueeWithModel(index);
    // Taken while the white skin is active. After the switch the same key gives the dark colour,
    // and the old one could no longer be looked up by name.
    const QColor whiteBg = skinColor("kTheme_kmain_bg");

    // The window is neither closed nor reloaded by the test after this line, unlike in the picture
    // test. Whatever is redrawn must come from the window's own reaction to the switch.
    useSkin(QVSkinThemeManager::kDarkSkinID);
    QCoreApplication::processEvents();
    ASSERT_TRUE(wc->isVisible());
    ASSERT_NE(skinColor("kTheme_kmain_bg"), whiteBg) << "the two skins must differ for this test to mean anything";
    const QImage shot = qvtest::saveShot(*wc, QStringLiteral("ListWindow-switched-dark.png"));
    const QRectF cellRect = vc->tableView()->frameOfCellAtColumn(1, 0);
    const QRect inWindow(vc->tableView()->mapTo(wc.get(), cellRect.topLeft().toPoint()), cellRect.size().toSize());
    EXPECT_TRUE(qvtest::hasColor(shot, inWindow, skinColor("kTheme_kmain_bg"))) << "the grid's rows";
    // Finding the new background is not enough, as a partly redrawn row would have both colours.
    // The old one must be gone from the cell altogether.
    EXPECT_FALSE(qvtest::hasColor(shot, inWindow, whiteBg)) << "nothing of the white skin's rows";
    const QRect tabs(vc->tabMenuVC()->mapTo(wc.get(), QPoint(0, 0)), QSize(wc->width(), 28));
    EXPECT_TRUE(qvtest::hasColor(shot, tabs, skinColor("kTheme_t_main"), 40)) << "the group tabs' titles";
    EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 0, wc->width(), 19), skinColor("kTheme_FastBar_Bg"))) << "the title bar";
    const QRect arrow(vc->switchBtn()->mapTo(wc.get(), QPoint(0, 0)), vc->switchBtn()->size());
    EXPECT_GE(qvtest::inkContrast(shot, arrow), 3.0) << "the marquee menu's arrow in the new skin";
    EXPECT_EQ(vc->codeTxt()->palette().color(QPalette::WindowText), skinColor("kTheme_t_main"));
    // A skin switch could easily put every label back to the normal text colour. The information
    // line has that colour, while the marquee value must take the new skin's fall colour for its
    // -1.25%.
    EXPECT_EQ(vc->dateTxt()->palette().color(QPalette::WindowText), skinColor("kTheme_main_fall"))
        << "the marquee keeps its change colour";
    useSkin(QVSkinThemeManager::kWhiteSkinID);
}

} // namespace
