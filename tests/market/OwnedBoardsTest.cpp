// The boards a security belongs to: cell texts and colours, the one request per security, the
// jump of a double-clicked board by market and kind, the light look of the router's window, and
// the list over the local back end in both looks.
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVBaseMarketListModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/sector.pb.h"
#include "quote/related/QVSpecifiedSectionVC.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendSockets.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Plays the socket layer's part: it packs the rows into a PBResponse and posts it under the
// notification name for type 10007. The tests read the list straight after this call with no event
// loop in between, so they rely on the post being handled before it returns. With a null payload
// the answer carries no body.
void postBoards(const QString& requestId, const HqBelongBlockBySecurityCodesResponse* payload, int code = 0)
{
    PBResponse answer;
    answer.set_requestid(requestId.toStdString());
    answer.set_responsecode(code);
    if (payload)
        qv::QVAnyPacking::pack(*payload, answer.mutable_payload());
    // The response travels as a shared pointer inside a QVariant, so the local answer is copied to
    // the heap and does not have to outlive this function.
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 10007),
        QVariant::fromValue(QVPBResponsePtr(std::make_shared<PBResponse>(answer))));
}

// An answer is matched to its request by this id, made from the list object and the code asked
// for. The code must therefore be that of the security the list shows at the time: after a move
// from 00700.HK to 600036.SH the answer needs the second code.
QString boardsId(QVSpecifiedSectionVC& list, const QString& code)
{
    return CommonTools::generalRequestID(&list) + QStringLiteral("__") + code;
}

// Five rows that each stand for a case: a rise, a fall with no total, an unchanged board, a board
// with blank name, rise and kind, and one with kind 9, which has neither a text nor a jump. The
// tests refer to them by index 0 to 4, so the order matters.
HqBelongBlockBySecurityCodesResponse boardRows()
{
    HqBelongBlockBySecurityCodesResponse out;
    const struct {
        const char *code, *name, *rise, *type, *total;
    } rows[] = {{"BK1.HK", "B1", "1.234", "1", "12"}, {"BK2.HK", "B2", "-0.5", "2", ""},
                {"BK3.HK", "B3", "0.00", "3", "40"}, {"BK4.HK", "", "", "", "3"}, {"BK5.HK", "B5", "0", "9", "1"}};
    for (const auto& r : rows) {
        auto* vo = out.add_data();
        vo->set_industrycode(r.code);
        vo->set_industryname(r.name);
        vo->set_rise(r.rise);
        vo->set_type(r.type);
        vo->set_total(r.total);
    }
    return out;
}

QColor ownedSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The name is always "N", which is why the expected titles read "00700.HK N".
QVStockItem ownedItem(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QStringLiteral("N"), QString::fromLatin1(dataType));
}

} // namespace

// The router's window takes the security's name as its title; a list placed in a page (the
// related column of the stock page and the market page) leaves the title of its window, the main
// window, alone. (Before, the main window was renamed "所属板块(...)" after the shown security.)
TEST(OwnedBoards, OnlyAWindowMadeForTheListTakesItsTitle)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000072"); });
    QWidget own;
    // The list is made directly inside the window here, while further down it sits in a column
    // widget one level deeper. That nesting decides about the title, not the look:
    // CellsRequestsAndJumps makes a themed list directly in its window and that one is titled too.
    auto* alone = QVSpecifiedSectionVC::specSectionVC(false, &own);
    alone->requestSpecifiedSectionWithItem(ownedItem("00700.HK", "10000"));
    EXPECT_EQ(own.windowTitle(), QStringLiteral("所属板块(00700.HK N)"));

    QWidget main;
    main.setWindowTitle(QStringLiteral("terminal"));
    auto* column = new QWidget(&main);
    auto* embedded = QVSpecifiedSectionVC::specSectionVC(true, column);
    embedded->requestSpecifiedSectionWithItem(ownedItem("00700.HK", "10000"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("terminal"));
    // Shows that the request did go out, so the unchanged title is not just the result of a call
    // that did nothing.
    EXPECT_EQ(embedded->requestCount(), 1);
}

// The row under the pointer takes the hover colour in the themed list (white, as its rows, in the
// router's light window); the chosen row keeps its own; leaving the list gives the stripes back.
TEST(OwnedBoards, TheRowUnderThePointerTakesTheHoverColour)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000073"); });
    // Pairs of look and skin. The themed list is tried under two skins because its colours come
    // from the skin; the light one keeps fixed colours, so one pass is enough.
    const std::pair<bool, int> looks[] = {{true, 0}, {true, QVSkinThemeManager::kDarkSkinID}, {false, 0}};
    for (const auto& [themed, skin] : looks) {
        SCOPED_TRACE(std::to_string(themed) + " skin " + std::to_string(skin));
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QWidget window;
        auto* list = QVSpecifiedSectionVC::specSectionVC(themed, &window);
        window.resize(370, 304);
        list->resize(370, 304);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        list->requestSpecifiedSectionWithItem(ownedItem("00700.HK", "10000"));
        const auto rows = boardRows();
        postBoards(boardsId(*list, QStringLiteral("00700.HK")), &rows);
        ASSERT_EQ(list->boards().size(), 5);
        // Taken before any pointer event, so this is the plain stripe that row 1 has to return to
        // later.
        const QColor stripe = list->rowBackground(1);
        const QColor hover = themed ? ownedSkin("kTheme_grid_over") : QColor(Qt::white);
        // If the hover colour equalled the stripe, the checks below would pass without any hover
        // painting. In the light look both are white, so there only hoverRow tells the difference.
        if (themed)
            EXPECT_NE(hover, stripe);
        // The selection comes before the colour is read, so chosen holds the selected look of row
        // 3 and not its stripe.
        list->selectRow(3);
        const QColor chosen = list->rowBackground(3);
        const auto rowCentre = [](int row) {
            // The vertical middle of a row, counted from below the header: row 1 lies at the
            // header height plus one and a half row heights. The list is not scrolled in this
            // test, so no offset is taken off.
            return QPoint(100, int(QVSpecifiedSectionVC::kHeaderHeight + (row + 0.5) * QVSpecifiedSectionVC::kRowHeight));
        };
        const auto moveTo = [&](int row) {
            const QPointF at = rowCentre(row);
            // The event is sent straight to the list and handled before sendEvent returns. The
            // result depends neither on where the real pointer is nor on the event queue.
            QMouseEvent move(QEvent::MouseMove, at, list->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(list, &move);
        };
        moveTo(1);
        EXPECT_EQ(list->hoverRow(), 1);
        EXPECT_EQ(list->rowBackground(1), hover);
        moveTo(3);
        EXPECT_EQ(list->hoverRow(), 3);
        EXPECT_EQ(list->rowBackground(3), chosen);
        // Row 1 was hovered a moment ago; moving on to row 3 must give it back its stripe.
        EXPECT_EQ(list->rowBackground(1), stripe);
        // Below the last row: no row is hovered.
        moveTo(8);
        // The five boards fill rows 0 to 4, so the middle of a row 8 is past the last of them, and
        // -1 stands for no row.
        EXPECT_EQ(list->hoverRow(), -1);
        // Row 1 is hovered again first, so that the leave event has something to clear.
        moveTo(1);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(list, &leave);
        EXPECT_EQ(list->hoverRow(), -1);
        EXPECT_EQ(list->rowBackground(1), stripe);
    }
    // The skin manager is shared by all tests in the process, so the skin is set back to 0 for
    // those that follow.
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
}

// More boards than the router's window holds scroll under the header with the wheel: the last
// board comes into view and a double click opens the row under the pointer; at an end the wheel
// goes on to the enclosing page; a new security starts at the top. (Before, rows past the window's
// foot could not be reached.)
TEST(OwnedBoards, BoardsPastTheFootScrollIntoView)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000074"); });
    // The double click below opens a Hong Kong board, and such a board has no jump while the
    // permission is "BMP".
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    QWidget window;
    auto* list = QVSpecifiedSectionVC::specSectionVC(false, &window);
    window.resize(370, 304);
    list->resize(370, 304);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    list->requestSpecifiedSectionWithItem(ownedItem("00700.HK", "10000"));
    HqBelongBlockBySecurityCodesResponse many;
    for (int i = 0; i < 30; ++i) {
        auto* vo = many.add_data();
        vo->set_industrycode(QStringLiteral("BK%1.HK").arg(i).toStdString());
        vo->set_industryname(QStringLiteral("B%1").arg(i).toStdString());
        vo->set_rise("1.00");
        vo->set_type("2");
        vo->set_total("5");
    }
    postBoards(boardsId(*list, QStringLiteral("00700.HK")), &many);
    ASSERT_EQ(list->boards().size(), 30);
    // The content is the header and 30 rows high and the list shows 304 pixels of it; the rest is
    // the furthest it can scroll.
    EXPECT_EQ(list->maxScroll(), QVSpecifiedSectionVC::kHeaderHeight + 30 * QVSpecifiedSectionVC::kRowHeight - 304);

    // Sends one wheel event of the given notches, positive for up, at 120 angle units a notch as
    // Qt counts them. The window is a plain QWidget, which ignores the wheel, so a false result
    // means the list let the event pass upwards.
    const auto wheel = [list](int notches) {
        const QPointF at(100, 150);
        QWheelEvent e(at, list->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list, &e);
        return e.isAccepted();
    };
    EXPECT_FALSE(wheel(1)) << "at the top the page scrolls";
    // Ten notches are meant to be enough to reach the foot. The exact match with maxScroll below
    // then shows that the list stops there.
    for (int i = 0; i < 10; ++i)
        wheel(-1);
    EXPECT_EQ(list->scrollY(), list->maxScroll());
    EXPECT_FALSE(wheel(-1)) << "at the foot the page scrolls";
    // The last row sits at the foot of the list; a double click there opens the last board.
    const QPoint foot(100, 304 - int(QVSpecifiedSectionVC::kRowHeight / 2));
    // At full scroll the bottom edge of row 29 meets the bottom of the list, so a point half a row
    // height above it is in the middle of that row. A hit test that left out the scroll offset
    // would open a much earlier board.
    QTest::mouseDClick(list, Qt::LeftButton, Qt::NoModifier, foot);
    ASSERT_TRUE(list->stockItem());
    EXPECT_EQ(list->stockItem()->securityCode(), QStringLiteral("BK29.HK"));
    // Another security's boards start at the top.
    EXPECT_EQ(list->scrollY(), 0);
}

// One list is carried through the whole test, so its request count adds up and the order of the
// steps matters: 1 after the first request, 2 after the empty answer is asked again, 3 once a
// board has been opened.
TEST(OwnedBoards, CellsRequestsAndJumps)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000071"); });
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    QWidget window;
    auto* list = QVSpecifiedSectionVC::specSectionVC(true, &window);
    window.resize(370, 304);
    list->resize(370, 304);
    list->requestSpecifiedSectionWithItem(ownedItem("00700.HK", "10000"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("所属板块(00700.HK N)"));
    list->requestSpecifiedSectionWithItem(ownedItem("00700.HK", "10000"));
    EXPECT_EQ(list->requestCount(), 1) << "the same security asks once";
    // An empty answer: every later call asks again.
    HqBelongBlockBySecurityCodesResponse none;
    postBoards(boardsId(*list, QStringLiteral("00700.HK")), &none);
    list->requestSpecifiedSectionWithItem(ownedItem("00700.HK", "10000"));
    EXPECT_EQ(list->requestCount(), 2);
    const auto rows = boardRows();
    postBoards(boardsId(*list, QStringLiteral("00700.HK")), &rows);
    ASSERT_EQ(list->boards().size(), 5);
    // With boards in hand the same security is not asked for again, so the count stays at 2; it
    // was the empty answer that allowed the second request.
    list->requestSpecifiedSectionWithItem(ownedItem("00700.HK", "10000"));
    EXPECT_EQ(list->requestCount(), 2);

    const QColor main = ownedSkin("kTheme_t_main");
    struct Cell {
        const char* column;
        int row;
        const char* text;
        QColor colour;
    };
    // The rise is shown with two decimals and a sign: "1.234" becomes "+1.23%" and "-0.5" becomes
    // "-0.50%". A zero and a blank rise both read "--" in the main colour. Kinds 1, 2 and 3 have a
    // text, while a blank kind and kind 9 fall back to "--", as do a blank total and a blank name.
    const Cell cells[] = {
        {"zf", 0, "+1.23%", ownedSkin("kTheme_main_rise")}, {"zf", 1, "-0.50%", ownedSkin("kTheme_main_fall")},
        {"zf", 2, "--", main},           {"zf", 3, "--", main},
        {"type", 0, "行业", main},       {"type", 1, "概念", main},
        {"type", 2, "指数", main},       {"type", 3, "--", main},
        {"type", 4, "--", main},         {"stockCount", 0, "12", main},
        {"stockCount", 1, "--", main},   {"sectionName", 3, "--", main},
    };
    for (const Cell& c : cells) {
        QColor colour;
        EXPECT_EQ(list->cellText(QString::fromLatin1(c.column), c.row, &colour), QString::fromUtf8(c.text))
            << c.column << " " << c.row;
        EXPECT_EQ(colour, c.colour) << c.column << " " << c.row;
    }

    // Jumps by market and kind.
    const auto jumpOf = [&](int row) { return list->jumpForRow(row); };
    // Stops the test here if there is no jump, because the next lines dereference it.
    ASSERT_TRUE(jumpOf(0));
    EXPECT_EQ(jumpOf(0)->firstMenu, 1);
    EXPECT_EQ(jumpOf(0)->secondMenu, 1010);
    // The data type of the opened board joins the market and the kind: kind 1 in Hong Kong gives
    // "hk1", and kind 3 in the US gives "us3" further down.
    EXPECT_EQ(jumpOf(0)->board.dataType(), QStringLiteral("hk1"));
    EXPECT_EQ(jumpOf(1)->secondMenu, 1011);
    EXPECT_EQ(jumpOf(2)->secondMenu, 1009);
    EXPECT_FALSE(jumpOf(4)) << "a kind the table does not know";
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
    EXPECT_FALSE(jumpOf(0)) << "a Hong Kong board needs real-time Hong Kong quotes";
    // The permission has to be back before openRow below, which would otherwise have no jump for
    // this Hong Kong board.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");

    // A double click opens the board's list through the hook, then lists the board's own boards.
    QList<QPair<int, qint64>> jumps;
    QString jumped;
    // A copy of the current services in which just the jump hook is replaced; the others keep
    // working as they were. The old hook is kept aside to be put back at the end.
    qv::MarketListServices services = qv::MarketListServices::current();
    auto saved = services.marketJumpToFirstMenu;
    services.marketJumpToFirstMenu = [&](int first, qint64 second, const QVStockItem& board) {
        jumps << qMakePair(first, second);
        jumped = board.securityCode();
    };
    qv::MarketListServices::install(services);
    list->selectRow(0);
    list->openRow(0);
    // The jump is waited for with the event loop running, so it may arrive after openRow has
    // returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !jumps.isEmpty(); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(jumps.first(), qMakePair(1, qint64(1010)));
    EXPECT_EQ(jumped, QStringLiteral("BK1.HK"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("所属板块(BK1.HK B1)"));
    EXPECT_EQ(list->stockItem()->securityCode(), QStringLiteral("BK1.HK"));
    // Opening the board made it the shown security, which cost one more request for its own
    // boards.
    EXPECT_EQ(list->requestCount(), 3);

    // An A-share index board opens nothing; A-share industries and US indexes do.
    list->requestSpecifiedSectionWithItem(ownedItem("600036.SH", "30000"));
    // The same rows are used again although their codes end in ".HK". The jumps below still lead
    // to other menus, so the market comes from the security shown and not from the board's code.
    postBoards(boardsId(*list, QStringLiteral("600036.SH")), &rows);
    EXPECT_EQ(list->jumpForRow(0)->secondMenu, 3008);
    EXPECT_EQ(list->jumpForRow(1)->secondMenu, 3009);
    EXPECT_FALSE(list->jumpForRow(2));
    list->requestSpecifiedSectionWithItem(ownedItem("AAPL", "20000"));
    postBoards(boardsId(*list, QStringLiteral("AAPL")), &rows);
    EXPECT_EQ(list->jumpForRow(2)->secondMenu, 2011);
    EXPECT_EQ(list->jumpForRow(2)->board.dataType(), QStringLiteral("us3"));
    // The test's hook refers to jumps and jumped, which are locals of this test, so it must not
    // stay installed after they are gone.
    services.marketJumpToFirstMenu = saved;
    qv::MarketListServices::install(services);
}

// Runs the list against a local back end over real sockets, once for each skin id given as the
// parameter. The back end is a member and so lives until TearDown is done, which lets the budget
// check and the closing of the sockets still find it.
class OwnedBoardsLive : public ::testing::TestWithParam<int> {
protected:
    qvtest::BackendProcess backend;
    // Stays null until SetUp has a running back end. GoogleTest calls TearDown even after a fatal
    // failure in SetUp, hence the null check there.
    QVSocketManager* sockets = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        const QString sid = QStringLiteral("sid-live-boards");
        // The session is registered before the sockets are pointed at the back end, since they
        // connect with the same sid.
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        sockets = &qvtest::pointSocketsAt(backend, sid);
        sockets->buildSocketConnect();
        // Both connections must be ready before the test sends its request; the wait keeps the
        // event loop running so that they can get there.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sockets->ptInited() && sockets->hqInited(); }, qvtest::deadlineMs(15000)));
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000072"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(GetParam());
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        if (sockets)
            sockets->cutOffSocket();
    }
};

TEST_P(OwnedBoardsLive, TheBoardsOfAStockInBothLooks)
{
    // With the two skins this makes four passes. A new window and list are made each time, so the
    // boards and the request count start from nothing.
    for (const bool themed : {true, false}) {
        SCOPED_TRACE(themed);
        QWidget window;
        auto* list = QVSpecifiedSectionVC::specSectionVC(themed, &window);
        auto* layout = new QVBoxLayout(&window);
        // Without margins the list fills the window from its top left corner, so the row
        // rectangles worked out below fit the picture of the window.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(list);
        window.resize(370, 304);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        list->requestSpecifiedSectionWithItem(ownedItem("00700.HK", "10000"));
        // Here the answer really comes over the socket, so the boards appear only while the event
        // loop runs.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->boards().isEmpty(); }, qvtest::deadlineMs(15000)));
        bool industry = false;
        for (const auto& b : list->boards()) {
            industry = industry || b.type == u"1";
            // toInt gives 0 for a blank or unreadable text, so a missing total fails this check as
            // well.
            EXPECT_GT(b.total.toInt(), 0) << b.code.toStdString();
        }
        EXPECT_TRUE(industry) << "a stock belongs to an industry board";
        list->selectRow(0);
        // The look and the skin are both part of the file name, so the four pictures do not
        // overwrite one another.
        const QImage shot = qvtest::saveShot(
            window, QStringLiteral("owned_boards_%1_skin%2.png").arg(themed ? u"themed" : u"light").arg(GetParam()));
        const QRect firstRow(0, int(QVSpecifiedSectionVC::kHeaderHeight), 370, int(QVSpecifiedSectionVC::kRowHeight));
        // The row below the selected one, which shows the ordinary row colours.
        const QRect secondRow = firstRow.translated(0, int(QVSpecifiedSectionVC::kRowHeight));
        EXPECT_TRUE(qvtest::hasColor(shot, firstRow, themed ? ownedSkin("kTheme_grid_selected") : QColor("#D9E9FC"), 4));
        if (!themed) {
            EXPECT_TRUE(qvtest::hasColor(shot, secondRow, Qt::white, 0)) << "white rows whatever the theme";
            EXPECT_TRUE(qvtest::hasColor(shot, secondRow, Qt::black, 60)) << "black text";
        }
        // The same security again asks nothing more.
        const int asked = list->requestCount();
        list->requestSpecifiedSectionWithItem(ownedItem("00700.HK", "10000"));
        EXPECT_EQ(list->requestCount(), asked);
    }
}

// The values are the skin ids that SetUp hands to the skin manager.
INSTANTIATE_TEST_SUITE_P(BothSkins, OwnedBoardsLive, ::testing::Values(0, 1));
