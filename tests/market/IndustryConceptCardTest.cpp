// The industry and concept card of the panel workspace with its board list: the two levels and
// the requests they send, the saved record written and restored, the Hong Kong card without
// real-time quotes, the list's own handling of clicks and column moves, and the hover quote card's
// show and close delays (clock moved by hand, delays fired when due). Requests are captured.
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "market/sectors/QVIndustryConceptPanelVc.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "ui/controls/QVNewIPOEmptyVc.h"
#include "ui/grid/QVTableGrid.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"
#include "watchlist/compact/QVAppMiniWC.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

// Drives the sector card through its own buttons, list callbacks and hover callbacks, and checks
// the list requests it sends, its title and what it reports to a recording delegate. Card wires a
// manual clock and a request recorder into the list before viewDidLoad, so the request made on
// loading is already captured. A test then answers the newest captured list request and goes on
// from the rows that gives. The account provider, the skin, the Hong Kong quote level and the
// known stocks are shared by the whole process, so they are set before the card that depends on
// them is built.
struct CardRecorder : QVIndustryConceptPanelVcDelegate {
    QList<QVariantMap> saves;
    QList<std::shared_ptr<QVStockModel>> jumps;
    QList<bool> firstFlags;
    void industryConceptPanelVcSavePreferenceWithVc(QVIndustryConceptPanelVc*, const QVariantMap& info) override
    {
        saves << info;
    }
    void industryConceptPanelVcJumpToStockWithVc(QVIndustryConceptPanelVc*, const std::shared_ptr<QVStockModel>& s) override
    {
        jumps << s;
    }
    void industryConceptPanelListVcClickEvent(QVIndustryConceptPanelVc*, const std::shared_ptr<QVStockModel>&,
                                              bool first) override
    {
        firstFlags << first;
    }
};

// Members are destroyed in reverse order, so the widget goes first, while the clock, the request
// vector and the delegate it refers to still exist. Keep vc as the last member.
struct Card {
    ManualClock clock;
    std::vector<Sent> sent;
    CardRecorder host;
    std::unique_ptr<QVIndustryConceptPanelVc> vc;

    Card(qint64 market, bool industry, const QVariantMap& record = {})
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
        vc.reset(QVIndustryConceptPanelVc::industryConceptPanelVcWithMarketType(market, industry, record));
        vc->setDelegate(&host);
        // A blocked card has no list yet, so there is nothing to wire up. The Hong Kong test
        // repeats the model's part of this wiring itself once the quote level allows a list.
        if (!vc->isBlocked()) {
            list()->listModel().setClock(clock.clock());
            // The list takes the clock a second time for its own delays; this is what lets the
            // hover test move the show and close delays by hand.
            list()->setDelayClock(clock.clock());
            // Must come before viewDidLoad, which sends the first list request; captured later,
            // the counts in the tests would start one too low.
            capture(list()->listModel(), &sent);
        }
        vc->resize(590, 320);
        vc->viewDidLoad();
        vc->show();
        // A fatal assertion cannot be used in a constructor, so a window that is not exposed is
        // reported here and the test runs on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(vc.get()));
    }
    QVIndustryConceptPanelListVc* list() { return vc->listVc(); }
    // Searches from the newest request backwards and skips other request types. The pointer goes
    // into the vector, so use it before another request is recorded: growth may move the elements.
    const Sent* lastList() const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->type == 10103)
                return &*it;
        return nullptr;
    }
    int listRequests() const { return int(ofType(sent, 10103).size()); }
    // Replies under the id of the newest list request, so the rows belong to the level asked for
    // last. If no list request was captured, the assertion leaves this helper but not the calling
    // test.
    void answerList(const QStringList& codes, const QString& dataType)
    {
        const Sent* s = lastList();
        ASSERT_TRUE(s);
        const auto payload = listOf(codes, dataType);
        list()->listModel().pbRequestStockFundationInfoListCallback(answer(s->id, &payload));
    }
    // Setting the row may or may not reach the host by itself. The number of flags before and
    // after tells which: if nothing was added, the grid's selection callback is called directly,
    // and if something was, a second call would report the same choice twice.
    void select(qint64 row)
    {
        const qsizetype before = host.firstFlags.size();
        list()->setSelectedRowIndexes({row});
        if (host.firstFlags.size() == before)
            list()->tableGridDidChangeSelection(QVNotification());
    }
};

// Stores the board in the shared data center under its code, so that a card holding only the code
// can show a name. It must run before the card opens that board, and the entry stays there after
// the test.
std::shared_ptr<QVStockModel> knownBoard(const QString& code, const QString& name, const QString& dataType)
{
    auto board = std::make_shared<QVStockModel>();
    board->initWithCode(code, name, dataType);
    QVDataCenter::shareInstance().setStock(board, code);
    return board;
}

} // namespace

// The enter/back and close buttons are borderless in both skins: the pointer over them raises no
// light panel (before, a white box in the dark skin).
TEST(IndustryConceptCard, TheTopBarsButtonsStayBorderlessUnderThePointer)
{
    for (const int skin : {0, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        Card card(1, true);
        // The skin is switched after the card was built in skin 0, so the buttons have to follow a
        // theme change and not only look right from the start.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QCoreApplication::processEvents();
        const QColor bar = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_kmain_bg2"));
        for (const char* name : {"QVIndustryConceptBack", "QVIndustryConceptClose"}) {
            auto* button = card.vc->findChild<QToolButton*>(QString::fromLatin1(name));
            ASSERT_TRUE(button) << name;
            // Qt styles read this attribute to decide on the hover look, so no real pointer is
            // needed. It is cleared again right after the picture is taken.
            button->setAttribute(Qt::WA_UnderMouse, true);
            // Grabbing the parent over the button's area includes the bar painted behind the
            // button; the button alone would not show what lies under its transparent parts.
            const QImage picture = button->parentWidget()->grab(button->geometry()).toImage();
            button->setAttribute(Qt::WA_UnderMouse, false);
            // Apart from the icon's strokes, the button shows the top bar's colour.
            int bare = 0, all = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x, ++all) {
                    // A pixel counts as bar colour when its three channel differences add up to
                    // less than 24: 7 off in each channel gives 21 and counts, 8 off gives 24 and
                    // does not.
                    const QColor c = picture.pixelColor(x, y);
                    bare += std::abs(c.red() - bar.red()) + std::abs(c.green() - bar.green())
                                    + std::abs(c.blue() - bar.blue()) < 24 ? 1 : 0;
                }
            // For a picture of 24 x 24 pixels, 576 in all, more than 384 must match. An empty
            // picture fails too, since 0 is not greater than 0.
            EXPECT_GT(bare, all * 2 / 3) << name;
        }
    }
    // The skin manager is shared, so the default skin is put back for the tests that follow.
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
}

TEST(IndustryConceptCard, EnterAndBackSendTheLevelsAndSaveTheRecord)
{
    setHkLevel("LV2");
    knownBoard(QStringLiteral("BK3001.SH"), QStringLiteral("测试行业甲"), QStringLiteral("30006"));
    Card card(1, true);
    ASSERT_EQ(card.listRequests(), 1);
    // The request's type field tells the levels apart: "6" asks for the A-share industry boards,
    // "3" further down for the constituents of the board named in issuercode.
    const auto& first = as<HqPublicQueryListRequest>(*card.lastList());
    EXPECT_EQ(first.markettype(), "ASHARE");
    EXPECT_EQ(first.type(), "6");
    EXPECT_EQ(card.vc->titleLabel()->text(), QStringLiteral("A股 行业"));
    EXPECT_EQ(card.list()->stockListType(), 3008);

    // No rows and no selection yet: the enter button does nothing.
    card.vc->backBtn()->click();
    EXPECT_EQ(card.vc->level(), 1);
    EXPECT_EQ(card.listRequests(), 1);

    // The list chooses its first row itself: that is the first selection.
    card.answerList({"BK3001.SH", "BK3002.SH"}, "30006");
    // Going to row 1 and back gives later selections to compare with the first, and leaves
    // BK3001.SH as the board the enter button will open.
    card.select(1);
    card.select(0);
    // A lower bound, because the list may report its own first choice besides these two; what
    // counts is which flag is true.
    ASSERT_GE(card.host.firstFlags.size(), 2);
    EXPECT_TRUE(card.host.firstFlags.first());
    EXPECT_EQ(card.host.firstFlags.count(true), 1) << "only the first selection is the first";
    card.vc->backBtn()->click();
    EXPECT_EQ(card.vc->level(), 2);
    ASSERT_EQ(card.listRequests(), 2);
    const auto& members = as<HqPublicQueryListRequest>(*card.lastList());
    EXPECT_EQ(members.type(), "3");
    EXPECT_EQ(members.issuercode(), "BK3001.SH");
    EXPECT_TRUE(card.lastList()->id.endsWith("__BK3001.SH"));
    EXPECT_EQ(card.vc->titleLabel()->text(), QStringLiteral("测试行业甲-A股"));
    // Exactly one save so far: loading and selecting rows wrote nothing, entering the board did.
    // The tabIndex is the level counted from zero and kept as text, so level 2 is stored as "1".
    ASSERT_EQ(card.host.saves.size(), 1);
    EXPECT_EQ(card.host.saves.last().value("tabIndex").toString(), "1");
    EXPECT_EQ(card.host.saves.last().value("code").toString(), "BK3001.SH");
    // Both layouts go into each record, whichever level is showing: extraInfo holds the columns of
    // the board level, extraInfo1 those of the constituents. The leading column "num" is stored as
    // "orderNum".
    EXPECT_TRUE(card.host.saves.last().value("extraInfo").toString().startsWith("orderNum,"));
    EXPECT_FALSE(card.host.saves.last().value("extraInfo1").toString().isEmpty());

    // An empty constituent list: back does nothing.
    card.vc->backBtn()->click();
    EXPECT_EQ(card.vc->level(), 2);

    // Constituents (under the board's own row): a double click asks the host to jump, below the
    // last row nothing.
    card.answerList({"600001.SH", "600002.SH"}, "30000");
    // Row 0 is the board itself, so two constituents make three rows: row 2 is 600002.SH and row 3
    // is already past the end.
    ASSERT_EQ(card.list()->listModel().dataArrM().size(), 3);
    card.list()->doubleClickRow(2);
    card.list()->doubleClickRow(3);
    ASSERT_EQ(card.host.jumps.size(), 1);
    EXPECT_EQ(card.host.jumps.first()->securityCode(), "600002.SH");

    // The back button now has rows and a selection to work with, unlike the try on the empty list
    // above.
    card.select(0);
    card.vc->backBtn()->click();
    EXPECT_EQ(card.vc->level(), 1);
    // Going back asks for the boards again instead of showing the rows from before.
    EXPECT_EQ(card.listRequests(), 3);
    EXPECT_EQ(as<HqPublicQueryListRequest>(*card.lastList()).type(), "6");
    EXPECT_EQ(card.vc->titleLabel()->text(), QStringLiteral("A股 行业"));
    EXPECT_EQ(card.host.saves.last().value("tabIndex").toString(), "0");
    EXPECT_EQ(card.host.saves.last().value("code").toString(), "BK3001.SH") << "the last board stays in the record";

    // A double click on a board row opens it in the card; the row menu's quote action is a jump.
    card.answerList({"BK3001.SH", "BK3002.SH"}, "30006");
    card.list()->doubleClickRow(1);
    EXPECT_EQ(card.vc->level(), 2);
    // The request names the double-clicked row, not the board kept in the saved record.
    EXPECT_EQ(as<HqPublicQueryListRequest>(*card.lastList()).issuercode(), "BK3002.SH");
    card.answerList({"600003.SH"}, "30000");
    // One constituent gives two rows, so row 1 is 600003.SH below the board's own row.
    card.select(1);
    card.vc->backBtn()->click();
    EXPECT_EQ(card.vc->level(), 1);
    card.answerList({"BK3001.SH"}, "30006");
    card.select(0);
    card.list()->jumpToDetailStock();
    // Two in all, so the double click on the board row did not count as a jump.
    ASSERT_EQ(card.host.jumps.size(), 2);
    EXPECT_EQ(card.host.jumps.last()->securityCode(), "BK3001.SH");
}

TEST(IndustryConceptCard, ASavedCardReopensOnItsBoardWithoutSavingAndDropsLayoutsThatNoLongerFit)
{
    setHkLevel("LV2");
    knownBoard(QStringLiteral("BK2001.US"), QStringLiteral("测试概念乙"), QStringLiteral("20007"));
    // The columns are read before a Card exists, so the account that Card would set has to be in
    // place here already.
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    QVTableViewColumnsManager manager;
    // Columns type 2 is the board level's set and type 3 the constituents'; the record keeps the
    // two apart in the same way.
    const auto boards = manager.getColumnsWithColumnsType(2);
    const auto stocks = manager.getColumnsWithColumnsType(3);
    ASSERT_GE(boards.size(), 4);
    QStringList ids, widths, ids1, widths1;
    for (const auto& c : boards) {
        ids << qv::industryconcept::storedIdentifier(c.value("identifier").toString());
        // 77 here and 81 for the constituents, so a width applied to the wrong level shows up at
        // once.
        widths << "77.000000";
    }
    // Column 3 is the first that may be moved, so the changed order starts there. With exactly
    // four columns both indexes are 3 and the order stays as it was.
    ids.swapItemsAt(3, 4 < ids.size() ? 4 : 3);
    for (const auto& c : stocks) {
        ids1 << qv::industryconcept::storedIdentifier(c.value("identifier").toString());
        widths1 << "81.000000";
    }
    // The keys must be spelled as the card writes and reads them, "cloumWidth" included. A
    // tabIndex of "1" reopens the card on the constituents of the saved code.
    const QVariantMap record = {{"tabIndex", "1"},       {"code", "BK2001.US"},
                                {"extraInfo", ids.join(',')}, {"cloumWidth", widths.join(',')},
                                {"extraInfo1", ids1.join(',')}, {"cloumWidth1", widths1.join(',')}};
    {
        Card card(2, false, record);
        EXPECT_EQ(card.vc->level(), 2);
        EXPECT_TRUE(card.host.saves.isEmpty()) << "a restore does not save";
        // The restore goes straight to the constituents; a request for the board list first would
        // make this two.
        EXPECT_EQ(card.listRequests(), 1) << "the saved board is asked for once";
        EXPECT_EQ(card.vc->titleLabel()->text(), QStringLiteral("测试概念乙-美股"));
        const auto& req = as<HqPublicQueryListRequest>(*card.lastList());
        EXPECT_EQ(req.markettype(), "US");
        EXPECT_EQ(req.type(), "5");
        EXPECT_EQ(req.issuercode(), "BK2001.US");
        const auto shown = card.list()->getCurrentColumns();
        ASSERT_EQ(shown.size(), stocks.size());
        EXPECT_EQ(shown.at(1).width, 81.0) << "the saved widths of the constituent level";
        // The board level's layout is restored too while the constituents are showing, ready for
        // the way back.
        EXPECT_EQ(card.vc->firstListColumns().at(0).identifier, "num") << "\"orderNum\" comes back as \"num\"";
        // Going back shows the board level in the saved order.
        card.answerList({"AAPL"}, "20000");
        // Back needs rows and a selection, hence the answer and this choice before the click.
        card.select(0);
        card.vc->backBtn()->click();
        const auto back = card.list()->getCurrentColumns();
        ASSERT_EQ(back.size(), boards.size());
        // Index 3 is the swapped place, so this fails if the default order came back in place of
        // the saved one.
        EXPECT_EQ(back.at(3).identifier, qv::industryconcept::gridIdentifier(ids.at(3)));
        EXPECT_EQ(back.at(0).width, 77.0);
    }
    // One column too many at the board level: the level is dropped, the current columns stand and
    // the next save writes them.
    QVariantMap longer = record;
    longer.insert("tabIndex", "0");
    // Names and widths both grow by one entry, so they still match each other; what no longer fits
    // is their number against the current columns.
    longer.insert("extraInfo", ids.join(',') + ",extraColumn");
    longer.insert("cloumWidth", widths.join(',') + ",50.000000");
    Card card(2, false, longer);
    EXPECT_EQ(card.vc->level(), 1);
    EXPECT_EQ(card.vc->firstListColumns().size(), boards.size());
    // Resizing a column is what triggers a save here. That it is the first save also shows that
    // dropping the old layout wrote nothing by itself.
    card.list()->tableGridResizeColumnWithIndex(card.list()->tableGrid(), 1);
    ASSERT_EQ(card.host.saves.size(), 1);
    EXPECT_EQ(card.host.saves.last().value("extraInfo").toString().split(',').size(), boards.size());
}

TEST(IndustryConceptCard, AHongKongCardWaitsForRealTimeQuotes)
{
    setHkLevel("BMP");
    // Market 0 is Hong Kong for this card, 1 is A-share and 2 is US. The level has to be set
    // first, because the card is already blocked when it is created.
    Card card(0, true);
    EXPECT_TRUE(card.vc->isBlocked());
    EXPECT_FALSE(card.vc->hasListVc()) << "no table is built";
    EXPECT_FALSE(card.vc->backBtn()->isVisible());
    ASSERT_TRUE(card.vc->currentView());
    EXPECT_EQ(card.vc->currentView(), card.vc->emptyVc());
    EXPECT_EQ(card.vc->emptyVc()->titleString(), QStringLiteral("该功能需要切换至实时行情下使用"));
    // A refresh under the same quote level must leave the card blocked and build no list.
    card.vc->refreshEvent();
    EXPECT_FALSE(card.vc->hasListVc());

    // The rights arrive: the table is built; the next refresh asks for the boards.
    setHkLevel("LV2");
    // The constructor skipped this wiring for the blocked card. It has to be in place before the
    // notification and the refresh, or their requests would not reach the vector.
    card.list()->listModel().setClock(card.clock.clock());
    capture(card.list()->listModel(), &card.sent);
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, 2}});
    EXPECT_EQ(card.vc->currentView(), card.list());
    EXPECT_TRUE(card.vc->backBtn()->isVisible());
    // Unblocking swaps the view but sends nothing; the request comes with the refresh below.
    EXPECT_EQ(card.listRequests(), 0);
    card.vc->refreshEvent();
    ASSERT_EQ(card.listRequests(), 1);
    EXPECT_EQ(as<HqPublicQueryListRequest>(*card.lastList()).type(), "12");
    EXPECT_EQ(as<HqPublicQueryListRequest>(*card.lastList()).markettype(), "HK");
}

TEST(IndustryConceptCard, LeadingColumnsStayAndTheCopyDataNamesTheCard)
{
    setHkLevel("LV2");
    Card card(1, false);
    QVIndustryConceptPanelListVc* list = card.list();
    // The first three columns are fixed, so a move to place 5 is refused for them, while column 3
    // is the first one allowed.
    for (qint64 column : {0, 1, 2})
        EXPECT_FALSE(list->tableGridCanMoveColumns(list->tableGrid(), {column}, 5)) << column;
    EXPECT_TRUE(list->tableGridCanMoveColumns(list->tableGrid(), {3}, 5));
    EXPECT_TRUE(list->tableGridMoveColumns(list->tableGrid(), {3}, 5));
    // The refused columns above were only asked about, so the one save comes from the real move.
    EXPECT_EQ(card.host.saves.size(), 1) << "a move makes the card save its layout";

    const QVariantList control = card.vc->copyData().value("control").toList();
    // The entries are read by position, so their order is part of the format: class name, stock,
    // three numbers, then the card's own settings.
    ASSERT_EQ(control.size(), 6);
    EXPECT_EQ(control.at(0).toString(), "QVIndustryConceptPanelVc");
    // No list reply has come, so no row can be chosen, and the stock entry still carries a code.
    EXPECT_EQ(control.at(1).toMap().value("code").toString(), "00700.HK");
    EXPECT_EQ(control.at(2).toInt(), 1);
    EXPECT_EQ(control.at(3).toInt(), 0);
    EXPECT_EQ(control.at(4).toInt(), 1);
    EXPECT_EQ(control.at(5).toMap().value("isIndustry").toBool(), false);
    EXPECT_EQ(control.at(5).toMap().value("tabIndex").toString(), "0");
}

TEST(IndustryConceptCard, TheHoverCardFollowsTheLastRowAndClosesHalfASecondAfterTheLeave)
{
    setHkLevel("LV2");
    Card card(1, true);
    card.answerList({"BK3001.SH", "BK3002.SH", "BK3003.SH"}, "30006");
    QVIndustryConceptPanelListVc* list = card.list();
    const auto columns = list->getCurrentColumns();
    // Columns are looked up by identifier because their order can change; -1 means not found. The
    // price column is simply the first that is neither name, code nor number.
    qint64 nameColumn = -1, priceColumn = -1;
    for (qint64 i = 0; i < columns.size(); ++i) {
        if (columns.at(i).identifier == u"name")
            nameColumn = i;
        else if (columns.at(i).identifier != u"securityCode" && columns.at(i).identifier != u"num" && priceColumn < 0)
            priceColumn = i;
    }
    ASSERT_GE(nameColumn, 0);
    ASSERT_GE(priceColumn, 0);

    list->tableGridHoverEnterRow(list->tableGrid(), 0, nameColumn);
    ASSERT_TRUE(list->hoverWindowVisible()) << "the window comes at once";
    const QRectF anchor = list->hoverAnchorRect(0);
    EXPECT_EQ(list->mouseHoverWC()->frame().topLeft(), list->tableGrid()->mapToGlobal(anchor.topRight()).toPoint());
    EXPECT_TRUE(list->mouseHoverVC()->item().securityCode().isEmpty()) << "its content waits 0.1 s";
    // The content delay runs from the first hover and is not restarted by the second. Row 2 is
    // entered at 40 ms, at 80 ms nothing is due, and at 105 ms the delay fires, only 65 ms after
    // row 2 was entered, and shows that row.
    card.clock.advanceMs(40);
    list->tableGridHoverEnterRow(list->tableGrid(), 2, nameColumn);
    card.clock.advanceMs(40);
    EXPECT_FALSE(fireIfDue(list->delayHover(), card.clock));
    card.clock.advanceMs(25);
    EXPECT_TRUE(fireIfDue(list->delayHover(), card.clock));
    EXPECT_EQ(list->mouseHoverVC()->item().securityCode(), "BK3003.SH") << "the last row hovered wins";

    // Into the card: the close is cancelled; out of it: closed 0.5 s later.
    list->tableGridHoverExitRow(list->tableGrid(), 2, nameColumn);
    // Leaving the row only starts the close delay, which gives the pointer time to reach the card.
    EXPECT_TRUE(list->delayCloseWin().isDelaying());
    list->mouseHoverVC()->hoverInOutBlock(true);
    EXPECT_FALSE(list->delayCloseWin().isDelaying());
    list->mouseHoverVC()->hoverInOutBlock(false);
    // Counted from leaving the card: 450 ms is too early, 510 ms is past the half second.
    card.clock.advanceMs(450);
    EXPECT_FALSE(fireIfDue(list->delayCloseWin(), card.clock));
    EXPECT_TRUE(list->hoverWindowVisible());
    card.clock.advanceMs(60);
    EXPECT_TRUE(fireIfDue(list->delayCloseWin(), card.clock));
    EXPECT_FALSE(list->hoverWindowVisible());

    // A price cell dismisses; while scrolling nothing happens.
    list->tableGridHoverEnterRow(list->tableGrid(), 1, nameColumn);
    EXPECT_TRUE(list->hoverWindowVisible());
    list->tableGridHoverEnterRow(list->tableGrid(), 1, priceColumn);
    EXPECT_TRUE(list->delayCloseWin().isDelaying());
    // Exactly 500 ms is enough: the delay is due at its limit, not just after it.
    card.clock.advanceMs(500);
    EXPECT_TRUE(fireIfDue(list->delayCloseWin(), card.clock));
    EXPECT_FALSE(list->hoverWindowVisible());
    // The model remembers that scrolling is under way, so the end must be reported below before a
    // hover can open the window again.
    list->listModel().gridTableScrollViewBeginScroll();
    list->tableGridHoverEnterRow(list->tableGrid(), 1, nameColumn);
    EXPECT_FALSE(list->hoverWindowVisible());
    list->listModel().gridTableScrollViewScrollDidEnd();
    // Leaving the screen closes the card at once.
    list->tableGridHoverEnterRow(list->tableGrid(), 1, nameColumn);
    EXPECT_TRUE(list->hoverWindowVisible());
    // The clock is not moved here, so the window has to go with the card itself and not through
    // the close delay.
    card.vc->hide();
    EXPECT_FALSE(list->hoverWindowVisible());
}
