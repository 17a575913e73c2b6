// The stock search box with its result list and the trade-code drop-down: the pop-up's place and
// size, the focus staying in the field, keyboard and mouse picks, the texts after a pick, the
// result columns and texts, the drop-down's modes and selection, and pictures in both skins.
#include "tests/support/PaintedTexts.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/search/SearchSupport.h"
#include "tests/ui/table/ManualTimers.h"

#include "ui/search/QVSearchVC.h"
#include "ui/search/QVStockSearchResultVc.h"
#include "ui/search/QVStockSearchVc.h"
#include "ui/search/SearchResultCellView.h"
#include "ui/table/QVAlertRowColorTbView.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QScreen>
#include <QTest>

using namespace controltest;
using namespace searchtest;

namespace {

// Stands in for the owner of the box and keeps the picked entries in order. Its answer to
// txtFieldDidBecomeFirstResponder decides whether the box leaves the text alone when the field
// gains the focus: true keeps it, false lets it be emptied.
struct Embedder : QObject, QVStockSearchVcDelegate {
    QList<std::shared_ptr<QVStockModel>> picks;
    bool keepTextOnFocus = false;
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& e) override { picks << e; }
    bool txtFieldDidBecomeFirstResponder(TextFiledCursorSet*) override { return keepTextOnFocus; }
};

// Gives each test an active window of 500 by 300 that holds the box. The window must be active
// before a field in it can have the focus, so SetUp stops the test if activation fails.
class SearchBox : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        host.setGeometry(100, 100, 500, 300);
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }
    // The box lies at (20, 10) in the host and is 300 by 30, numbers on which the pop-up tests
    // rely. Each call replaces rig, so rig->advance drives the search view of the box made last.
    std::unique_ptr<QVStockSearchVc> makeBox(uint style, bool typeColumn = true)
    {
        auto box = QVStockSearchVc::searchVcWithShowTypeColumn(typeColumn, style, &host);
        box->setGeometry(20, 10, 300, 30);
        box->show();
        box->setDelegate(&embedder);
        rig = std::make_unique<FieldRig>(box->searchView());
        return box;
    }
    TextFiledCursorSet* field(QVStockSearchVc& box) { return box.searchView()->searchFiled(); }
    void type(QVStockSearchVc& box, const QString& text) { QTest::keyClicks(field(box), text); }
    // The centre of the row's cell in column 1, in viewport coordinates, which is what click
    // expects. The row must be in view for the point to hit it.
    QPoint rowPoint(QVStockSearchVc& box, int row)
    {
        QVTableView* t = box.resultVc()->tableView();
        return t->visualRect(t->model()->index(row, 1)).center();
    }
    // Item views get their mouse events through the viewport, so the events go there and not to
    // the table itself.
    void click(QVTableView* table, const QPoint& p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(table->viewport(), button, Qt::NoModifier, p);
        QTest::mouseRelease(table->viewport(), button, Qt::NoModifier, p);
    }

    QWidget host;
    Embedder embedder;
    std::unique_ptr<FieldRig> rig;
};

TEST_F(SearchBox, PopUpSitsUnderTheBoxAndNeverTakesTheFocus)
{
    auto box = makeBox(4);
    field(*box)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field(*box); }, qvtest::deadlineMs(5000)));
    // The clock isn't advanced before the checks below, so typing alone has to open the pop-up.
    type(*box, QStringLiteral("700"));
    QVPopWindow* pop = box->resultPopWindow();
    ASSERT_TRUE(pop->isVisible());
    // (0, 30) is the box's lower left corner, so the pop-up hangs directly below it with the box's
    // width of 300 and a height of 200.
    EXPECT_EQ(pop->geometry(), QRect(box->mapToGlobal(QPoint(0, 30)), QSize(300, 200)));
    EXPECT_EQ(box->resultVc()->currentSelecRow(), 0);
    EXPECT_EQ(QApplication::focusWidget(), field(*box));
    // Also once the platform has had its say about the new window.
    QTest::qWait(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field(*box); }, qvtest::deadlineMs(5000)));
    EXPECT_TRUE(pop->isVisible());
    // Typing goes on while it shows.
    rig->advance(1000);
    type(*box, QStringLiteral("1"));
    EXPECT_EQ(field(*box)->text(), QStringLiteral("7001"));

    // Offsets move the corner (y up) and grow the size.
    const struct {
        // An offset is x, y, extra width, extra height. A width of 280 gives 300 + 280 = 580, a
        // height of -50 gives 200 - 50 = 150, and (10, 5) moves the corner from (0, 30) to (10,
        // 25).
        QRectF offset;
        QRect expected;
    } cases[] = {{QRectF(0, 0, 280, 0), QRect(0, 30, 580, 200)},
                 {QRectF(0, 0, 0, -50), QRect(0, 30, 300, 150)},
                 {QRectF(10, 5, 0, 0), QRect(10, 25, 300, 200)}};
    for (const auto& c : cases) {
        box->setResultViewOffset(c.offset);
        rig->advance(1000);
        type(*box, QStringLiteral("2"));
        // The pop-up is already open here, so each new search must place it again with the current
        // offset.
        EXPECT_EQ(pop->geometry(), QRect(box->mapToGlobal(c.expected.topLeft()), c.expected.size())) << c.offset.x();
    }
}

TEST_F(SearchBox, PopUpNearTheScreensRightEdgeOpensLeftwards)
{
    auto box = makeBox(0);
    box->setResultViewOffset(QRectF(0, 0, 275, 0));
    const QRect area = host.screen()->availableGeometry();
    // The box's right end 20 points inside the screen: its results would run 255 points past it.
    host.move(area.right() - host.width() + 1 - 20 + (host.width() - box->x() - box->width()), host.y());
    // Window systems may apply a move late or shift it a little, so the test waits and allows 40
    // points. The exact checks below compare with the real position.
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->mapToGlobal(QPoint(box->width(), 0)).x() >= area.right() - 40; },
                                qvtest::deadlineMs(5000)));
    field(*box)->setFocus();
    type(*box, QStringLiteral("700"));
    QVPopWindow* pop = box->resultPopWindow();
    ASSERT_TRUE(pop->isVisible());
    EXPECT_EQ(pop->width(), box->width() + 275);
    EXPECT_EQ(pop->geometry().right(), area.right()) << "its right edge on the screen's";
    // Only the horizontal place is changed by the screen edge: the top stays at the box's lower
    // edge.
    EXPECT_EQ(pop->geometry().top(), box->mapToGlobal(QPoint(0, box->height())).y());
}

TEST_F(SearchBox, ArrowsMoveReturnPicksAndTheFieldEmptiesInStyle4)
{
    auto box = makeBox(4);
    field(*box)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field(*box)->hasFocus(); }, qvtest::deadlineMs(5000)));
    type(*box, QStringLiteral("700"));
    rig->advance(320); // the trailing search for "700"
    QVStockSearchResultVc* list = box->resultVc();
    const int n = int(list->searchArr().size());
    // The row arithmetic below needs exactly these 12 rows, so a different count ends the test.
    ASSERT_EQ(n, 12);

    QTest::keyClick(field(*box), Qt::Key_Up); // first row: nothing
    EXPECT_EQ(list->currentSelecRow(), 0);
    // Fifteen presses from row 0 would run past the end; the current row stops at 11 and doesn't
    // wrap to the top. One Up then gives row 10.
    for (int i = 0; i < n + 3; ++i)
        QTest::keyClick(field(*box), Qt::Key_Down);
    EXPECT_EQ(list->currentSelecRow(), n - 1); // the last row stays
    QTest::keyClick(field(*box), Qt::Key_Up);
    EXPECT_EQ(list->currentSelecRow(), n - 2);
    EXPECT_EQ(list->tableView()->rowViewAtRow(n - 2, true)->background(), list->chosenColor());

    QTest::keyClick(field(*box), Qt::Key_Return);
    ASSERT_EQ(embedder.picks.size(), 1);
    // Row 10 is the current one after the moves above, and it holds 70010.HK. Return must take
    // this row and not the first.
    EXPECT_EQ(embedder.picks.first()->securityCode(), QStringLiteral("70010.HK"));
    EXPECT_FALSE(box->resultPopWindow()->isVisible());
    EXPECT_FALSE(field(*box)->hasFocus());
    // The text is changed only after the pick has been reported, so the test waits for it. The
    // chosen entry stays available as currentItem although the field is empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return field(*box)->text().isEmpty(); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(box->currentItem(), embedder.picks.first());
}

TEST_F(SearchBox, ClicksPickAndTheFieldShowsTheStyleText)
{
    // The field text for the entry 555.HK named Name 1. Style 0 shows the code without its market
    // suffix, style 2 the name, and styles 1 and 3 both with two spaces between.
    const struct {
        uint style;
        QString text;
    } cases[] = {{0, QStringLiteral("555")}, {1, QStringLiteral("555  Name 1")}, {2, QStringLiteral("Name 1")},
                 {3, QStringLiteral("555  Name 1")}};
    for (const auto& c : cases) {
        // The embedder outlives the boxes of the single rounds, so its picks are cleared to let
        // the count of one hold in each.
        embedder.picks.clear();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        auto box = makeBox(c.style);
        box->setSupportTechIdx(false);
        field(*box)->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return field(*box)->hasFocus(); }, qvtest::deadlineMs(5000)));
        type(*box, QStringLiteral("55"));
        // Lets the searches for the first two characters finish with the rig's own engine before
        // that engine is exchanged.
        rig->advance(1000);
        // This engine ignores its arguments and always returns the same two entries, so row 1 is
        // 555.HK whatever the field holds.
        box->searchView()->setSearchEngine([](const QString&, qint64, const QList<qint64>&, bool,
                                              const std::optional<qv::DataTypeFilter>&) {
            return std::optional<QVStockModel::ModelList>(
                {entry(QStringLiteral("000.HK"), QStringLiteral("Name 0")), entry(QStringLiteral("555.HK"), QStringLiteral("Name 1"))});
        });
        rig->advance(1000);
        type(*box, QStringLiteral("5"));
        // A right press picks at once, like a click.
        click(box->resultVc()->tableView(), rowPoint(*box, 1), Qt::RightButton);
        ASSERT_EQ(embedder.picks.size(), 1) << c.style;
        EXPECT_EQ(embedder.picks.first()->securityCode(), QStringLiteral("555.HK"));
        // The field takes its new text after the pick is reported, so it is polled rather than
        // read once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return field(*box)->text() == c.text; }, qvtest::deadlineMs(5000))) << field(*box)->text().toStdString();
    }
}

// A security set in a box too narrow for its name reads from its start, the code first, when it
// is set and after the field leaves editing.
TEST_F(SearchBox, ALongPickedNameReadsFromItsStart)
{
    // Style 3 writes code and name, and at 120 points the text can't fit, which the assertion
    // further down confirms before the position is judged.
    auto box = makeBox(3);
    box->setGeometry(20, 10, 120, 30);
    const QString text = QStringLiteral("BABA  XUANXIAO GROUP HOLDING LTD");
    auto stock = entry(QStringLiteral("BABA"), QStringLiteral("XUANXIAO GROUP HOLDING LTD"));
    TextFiledCursorSet* f = field(*box);
    box->setCurrentItem(stock);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->text() == text; }, qvtest::deadlineMs(5000))) << f->text().toStdString();
    ASSERT_GT(f->fontMetrics().horizontalAdvance(text), f->width()) << "the name is wider than the box";
    EXPECT_EQ(f->cursorPosition(), 0) << "set";
    // The cursor stands at position 0, so its rectangle near the left side shows that the field is
    // scrolled to the start of the text.
    EXPECT_LT(f->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 10) << "the start is in view";

    // Without this the field would be emptied on gaining the focus and there would be no long text
    // left to check.
    embedder.keepTextOnFocus = true;
    f->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->hasFocus(); }, qvtest::deadlineMs(5000)));
    // Moves the cursor to the end without selecting, so that a position of 0 afterwards can only
    // come from the end of editing.
    f->end(false);
    f->clearFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->cursorPosition() == 0; }, qvtest::deadlineMs(5000)))
        << "after editing ends, at " << f->cursorPosition();
    EXPECT_EQ(f->text(), text);
}

TEST_F(SearchBox, DropButtonListsTheStyle2RowsWithoutAHighlight)
{
    auto box = makeBox(2);
    EXPECT_TRUE(box->dropBtn()->isVisibleTo(box.get()));
    EXPECT_EQ(box->dropBtn()->width(), QVStockSearchVc::kDropButtonWidth);
    // Style 2 starts with two pseudo rows. The entry appended below becomes row 2, the only one
    // with an ordinary code, and that is the row clicked later.
    ASSERT_EQ(box->defaultStocks().size(), 2);
    EXPECT_EQ(box->defaultStocks().first()->securityCode(), QStringLiteral("kAnalyzeAllStockCode"));
    QVStockModel::ModelList rows = box->defaultStocks();
    rows << entry(QStringLiteral("00005.HK"), QStringLiteral("HSBC"));
    box->setDropShowStocks(rows);
    box->dropBtnClickEvent();
    QVStockSearchResultVc* list = box->resultVc();
    EXPECT_TRUE(box->resultPopWindow()->isVisible());
    // A list opened by the button has no current row, unlike search results, which start at row 0.
    // Down must not create one either, so a later Return has nothing to pick.
    EXPECT_EQ(list->currentSelecRow(), -1);
    EXPECT_EQ(list->searchArr().size(), 3);
    // The pseudo rows show their name in the code column.
    EXPECT_EQ(QVStockSearchResultVc::cellText(*rows.at(0), QVStockSearchResultVc::kCodeColumn), QStringLiteral("全部股票"));
    QTest::keyClick(field(*box), Qt::Key_Down);
    EXPECT_EQ(list->currentSelecRow(), -1);
    click(list->tableView(), rowPoint(*box, 2));
    ASSERT_EQ(embedder.picks.size(), 1);
    EXPECT_EQ(embedder.picks.first()->securityCode(), QStringLiteral("00005.HK"));
    // Return without a current row picks nothing and closes the list.
    box->dropBtnClickEvent();
    QTest::keyClick(field(*box), Qt::Key_Return);
    EXPECT_EQ(embedder.picks.size(), 1);
    EXPECT_FALSE(box->resultPopWindow()->isVisible());

    // Styles without the button: hidden, and its action does nothing.
    auto plain = makeBox(1);
    EXPECT_FALSE(plain->dropBtn()->isVisibleTo(plain.get()));
    plain->dropBtnClickEvent();
    EXPECT_FALSE(plain->resultPopWindow()->isVisible());
}

TEST_F(SearchBox, EmptyingEscapeAndAnOutsideClickCloseThePopUp)
{
    auto box = makeBox(1);
    field(*box)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field(*box)->hasFocus(); }, qvtest::deadlineMs(5000)));
    // One key is enough to open the pop-up, and deleting it leaves the field empty. The box then
    // closes the pop-up and also drops the rows, so that none remain for the next opening.
    type(*box, QStringLiteral("9"));
    ASSERT_TRUE(box->resultPopWindow()->isVisible());
    QTest::keyClick(field(*box), Qt::Key_Backspace);
    EXPECT_FALSE(box->resultPopWindow()->isVisible());
    EXPECT_TRUE(box->resultVc()->searchArr().isEmpty());
    // A late result for the emptied field is ignored.
    box->searchViewPopUpWindow(box->searchView(), QVStockModel::ModelList{entry(QStringLiteral("1.HK"), QStringLiteral("Late"))});
    EXPECT_FALSE(box->resultPopWindow()->isVisible());

    // Escape closes the pop-up; the field keeps its text.
    rig->advance(1000);
    type(*box, QStringLiteral("8"));
    ASSERT_TRUE(box->resultPopWindow()->isVisible());
    // Escape differs from Backspace above: it closes the list but leaves what was typed.
    QTest::keyClick(field(*box), Qt::Key_Escape);
    EXPECT_FALSE(box->resultPopWindow()->isVisible());
    EXPECT_EQ(field(*box)->text(), QStringLiteral("8"));

    // Placeholder: an empty text keeps the previous one.
    box->setPlaceHolder(QStringLiteral("Code"));
    box->setPlaceHolder(QString());
    EXPECT_EQ(field(*box)->placeholderText(), QStringLiteral("Code"));

    // A click outside closes the pop-up too.
    field(*box)->clear();
    rig->advance(1000);
    type(*box, QStringLiteral("1"));
    ASSERT_TRUE(box->resultPopWindow()->isVisible());
    // The point (450, 250) is right of the box and of the pop-up, which both end at x = 320. The
    // event goes to the native window, so it takes the application's usual route and not straight
    // to one widget.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(450, 250));
    EXPECT_FALSE(box->resultPopWindow()->isVisible());
    EXPECT_TRUE(box->resultVc()->searchArr().isEmpty());
}

TEST_F(SearchBox, GainingTheFocusEmptiesTheFieldUnlessTheEmbedderTakesOver)
{
    auto box = makeBox(1);
    for (const bool keep : {false, true}) {
        embedder.keepTextOnFocus = keep;
        // Takes the focus off the field, which still has it from the round before; otherwise
        // setFocus below would be no change. The pending events run first, so that the text
        // written at the end of editing can't overwrite the one set here.
        box->setFocus();
        QCoreApplication::processEvents(); // the end-of-editing text
        field(*box)->setText(QStringLiteral("00700  Tencent"));
        field(*box)->setFocus();
        ASSERT_TRUE(field(*box)->hasFocus());
        // The emptying is put off to the event loop. The text is therefore still whole right after
        // the focus arrives, and only the next processEvents shows whether the embedder kept it.
        EXPECT_EQ(field(*box)->text(), QStringLiteral("00700  Tencent")); // not yet
        QCoreApplication::processEvents();
        EXPECT_EQ(field(*box)->text().isEmpty(), !keep) << keep;
    }
}

TEST_F(SearchBox, ResultColumnsAndTexts)
{
    // At a width of 300 the columns share 290 points: 70 + 175 + 45 with the type column and 70 +
    // 220 without it. The name column takes the room that the type column leaves.
    for (const auto& [typeColumn, widths] :
         {std::pair{true, QList<int>{70, 175, 45}}, std::pair{false, QList<int>{70, 220}}}) {
        QVStockSearchResultVc list(typeColumn);
        list.resize(300, 200);
        list.layoutSubViews();
        QList<int> got;
        for (int c = 0; c < list.tableView()->model()->columnCount(); ++c)
            got << list.tableView()->columnWidth(c);
        EXPECT_EQ(got, widths) << typeColumn;
    }

    // These entries cover the special texts. The indicator shows its Chinese name, and its type
    // column is filled from the English name field.
    auto macd = entry(QStringLiteral("MACD"), QStringLiteral("Indicator"), 0, 0, 0);
    macd->setCnName(QStringLiteral("平滑异同移动平均线"));
    macd->setEnName(QStringLiteral("指标"));
    auto board = entry(QStringLiteral("BK1001"), QStringLiteral("Banks"), 0, 7, 1);
    auto conceptBoard = entry(QStringLiteral("BK2001"), QStringLiteral("AI"), 1, 8, 1);
    auto chain = entry(QStringLiteral("AAPL"), QStringLiteral("Apple"), 2, 3, 3);
    auto future = entry(QStringLiteral("HSI2601"), QStringLiteral("HSI Jan"), 2, 1200);
    // The plain name is empty here, so the traditional name is shown. The entry after it has no
    // name at all and gives two dashes.
    auto ftOnly = entry(QStringLiteral("00005.HK"), QString());
    ftOnly->setFtName(QStringLiteral("滙豐"));
    auto nameless = entry(QStringLiteral("00006.HK"), QString());
    const struct {
        std::shared_ptr<QVStockModel> e;
        const char* code;
        const char* name;
        const char* type;
    } cases[] = {
        {macd, "MACD", "平滑异同移动平均线", "指标"},
        {board, "港股市场行业", "Banks", "板块"},
        {conceptBoard, "沪深市场概念", "AI", "板块"},
        {chain, "期权链", "Apple", "美股市场"},
        {future, "HSI2601", "HSI Jan", "期货"},
        {ftOnly, "00005", "滙豐", "港股市场"},
        {nameless, "00006", "--", "港股市场"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QVStockSearchResultVc::cellText(*c.e, QVStockSearchResultVc::kCodeColumn), QString::fromUtf8(c.code));
        EXPECT_EQ(QVStockSearchResultVc::cellText(*c.e, QVStockSearchResultVc::kNameColumn), QString::fromUtf8(c.name));
        EXPECT_EQ(QVStockSearchResultVc::cellText(*c.e, QVStockSearchResultVc::kTypeColumn), QString::fromUtf8(c.type));
    }
}

// The pop-up of the main window's box is 260 wide and its list scrolls: a market name stays whole
// in its 45-point column and the scroll bar covers no column; an option's rows keep what tells them
// apart (call or put and strike) in the name and at the end of the code.
TEST_F(SearchBox, ResultRowsKeepMarketsAndOptionStrikesWhole)
{
    QVStockSearchResultVc list(true);
    list.resize(260, 200);
    list.show();
    QVStockModel::ModelList rows{entry(QStringLiteral("00700"), QStringLiteral("腾讯控股")),
                                 entry(QStringLiteral("AAPL261231C115000"), QStringLiteral("AAPL_261231_115.00C"), 2),
                                 entry(QStringLiteral("AAPL261231P115000"), QStringLiteral("AAPL_261231_115.00P"), 2),
                                 entry(QStringLiteral("600519"), QStringLiteral("贵州茅台"), 1),
                                 entry(QStringLiteral("D05"), QStringLiteral("星展集团"), 3)};
    // Adds 20 option rows to the five above, more than 200 points can hold, so that the list must
    // scroll. Their strikes rise from 120 to 215 in steps of 5.
    for (int i = 0; i < 20; ++i)
        rows << entry(QStringLiteral("AAPL261231C%1").arg(120000 + i * 5000), QStringLiteral("AAPL_261231_%1.00C").arg(120 + i * 5), 2);
    list.reloadTableViewWithData(rows);
    list.layoutSubViews();
    QVTableView* table = list.tableView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->verticalScrollBar()->maximum() > 0; })) << "the list scrolls";
    // The name column gets 260 - 70 - 45 - 10 = 135, so the three columns need 250 points. A
    // scroll bar that took its width from the viewport would leave less than that.
    EXPECT_GE(table->viewport()->width(), 70 + (260 - 70 - 45 - 10) + 45) << "the scroll bar takes no column's room";

    const QList<qvtest::PaintedText> painted = qvtest::paintedTexts(list);
    // Painted texts are located in the list's coordinates and cells in the viewport's, so the cell
    // is moved by the viewport's position. It is widened by 4 points on the left and 10 on the
    // right to catch text that reaches past its column. A cell with no text gives an empty result,
    // which fails the comparison instead of the access.
    const auto textIn = [&](int row, int column) {
        const QRect cell = table->visualRect(table->model()->index(row, column)).translated(table->viewport()->pos());
        const auto in = qvtest::paintedTextsIn(painted, cell.adjusted(-4, 0, 10, 0));
        return in.isEmpty() ? qvtest::PaintedText{} : in.first();
    };
    const struct {
        int row;
        const char* market;
    } markets[] = {{0, "港股市场"}, {1, "美股市场"}, {3, "沪深市场"}, {4, "新加坡"}};
    for (const auto& m : markets) {
        const qvtest::PaintedText t = textIn(m.row, 2);
        EXPECT_EQ(t.text, QString::fromUtf8(m.market)) << m.row;
        // Matching text isn't enough, because it could still be drawn beyond the edge or made too
        // small to read. Hence the checks of the right end and of a font of at least 10 pixels.
        EXPECT_LE(t.rect.right(), table->viewport()->width() + 0.5) << m.market << " inside the list";
        EXPECT_GE(t.font.pixelSize(), 10) << m.market;
    }
    EXPECT_EQ(textIn(0, 1).text, QStringLiteral("腾讯控股"));
    // Both names must be whole, while the code may lose its beginning in the 70-point column. The
    // last part, such as C115000, has to stay, since it is what separates the call from the put.
    for (const auto& [row, name, tail] : {std::tuple{1, "AAPL_261231_115.00C", "C115000"}, std::tuple{2, "AAPL_261231_115.00P", "P115000"}}) {
        EXPECT_EQ(textIn(row, 1).text, QString::fromUtf8(name));
        EXPECT_TRUE(textIn(row, 0).text.endsWith(QString::fromUtf8(tail))) << textIn(row, 0).text.toStdString();
    }
}

TEST_F(SearchBox, FollowThemeSwitchesBetweenSkinAndFixedColours)
{
    auto box = makeBox(1);
    QVStockSearchResultVc* list = box->resultVc();
    EXPECT_EQ(box->borderColor(), skin("kTheme_trade_borderColor"));
    EXPECT_EQ(list->chosenColor(), skin("kTheme_grid_selected"));
    box->setFollowTheme(false);
    // Red is neither the skin's nor the fixed border colour, so it shows whether the repeated call
    // overwrote anything.
    box->setBorderColor(QColor(Qt::red)); // a second NO must not apply the fixed colours again
    box->setFollowTheme(false);
    EXPECT_EQ(box->borderColor(), QColor(Qt::red));
    EXPECT_EQ(box->backgroundColor(), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(list->chosenColor(), QColor(0xD9, 0xE9, 0xFC));
    // The box passes the setting on to its result list, which must change its colours together
    // with it, in both directions.
    EXPECT_FALSE(list->followTheme());
    // Returning to the skin does replace the red border: a colour set by hand lasts only until the
    // mode really changes.
    box->setFollowTheme(true);
    EXPECT_EQ(box->borderColor(), skin("kTheme_trade_borderColor"));
    EXPECT_TRUE(list->followTheme());
    EXPECT_EQ(field(*box)->textColor(), skin("kTheme_t_main"));
}

TEST_F(SearchBox, ResultCellLightsWhileHoveredOrChosen)
{
    SearchResultCellView cell;
    // Three distinct plain colours, so that each check tells which of them the cell has taken.
    cell.setHoverBgColor(QColor(Qt::blue));
    cell.setDefBgColor(QColor(Qt::gray));
    cell.setHoverColor(QColor(Qt::white));
    EXPECT_EQ(cell.txtColor(), skin("kTheme_t_main"));
    hover(&cell);
    EXPECT_EQ(cell.currentBackground(), QColor(Qt::blue));
    EXPECT_EQ(cell.txtCode()->palette().color(QPalette::WindowText), QColor(Qt::white));
    unhover(&cell);
    EXPECT_EQ(cell.currentBackground(), QColor(Qt::gray));
    // The cell is lit if it is hovered or chosen. Leaving it a second time must therefore not
    // bring back the default background.
    cell.setIsSelected(true);
    unhover(&cell); // chosen: stays lit without the pointer
    EXPECT_EQ(cell.currentBackground(), QColor(Qt::blue));
    // Marking the entry as existing only stores the flag, and the background stays as it was.
    cell.setIsExisted(true);
    EXPECT_TRUE(cell.isExisted());
    EXPECT_EQ(cell.currentBackground(), QColor(Qt::blue));
}

// Runs the trade-code list on a manual clock, so that its scroll delay passes only when a test
// advances it. The clock and the host are declared before drop and so are destroyed after it,
// which keeps the timer factory and the delegate valid for the whole life of drop.
class TradeCodeDropDown : public ControlsTest {
protected:
    struct Host : SearchViewDelegate {
        QList<int> rows;
        QStringList items;
        void searchViewPopViewSelectedRowCell(QVSearchVC*, int row) override { rows << row; }
        void selectedItem(const std::shared_ptr<QVStockModel>& e) override { items << e->securityCode(); }
    };
    void SetUp() override
    {
        ControlsTest::SetUp();
        // The factory is set before any rows are loaded or scrolled, so the timers of the tests
        // come from the manual clock.
        drop.setTimerFactory([this] { return clock.makeTimer(); });
        drop.setSearchDelegate(&host);
        drop.resize(200, 120);
        drop.show();
    }
    QVStockModel::ModelList rows(int n)
    {
        QVStockModel::ModelList out;
        for (int i = 0; i < n; ++i)
            out << entry(QStringLiteral("%1.HK").arg(i), QStringLiteral("N%1").arg(i));
        return out;
    }
    uitest::ManualClock clock;
    Host host;
    QVSearchVC drop;
};

TEST_F(TradeCodeDropDown, TipRowTitleModeAndNames)
{
    drop.setTempDataArray({});
    // An empty result normally becomes one row with a message. In title mode, switched on by
    // setNeedParam, there is no such row: the title is shown and the table starts 15 points lower.
    EXPECT_EQ(drop.numberOfRows(), 1);
    EXPECT_EQ(drop.rowText(0), QStringLiteral("无匹配股票！"));
    drop.setNeedParam(true);
    drop.setTempDataArray({});
    EXPECT_EQ(drop.numberOfRows(), 0);
    EXPECT_TRUE(drop.tipsTit()->isVisibleTo(&drop));
    EXPECT_EQ(drop.tipsTit()->text(), QStringLiteral("关联股票"));
    EXPECT_EQ(drop.tabViewTopMargin(), 15);
    EXPECT_EQ(drop.dealCodeMenu()->y(), 15);

    // This entry has a traditional and a simplified name, and the traditional one wins. The next
    // has only the simplified name, which is then used.
    auto ft = entry(QStringLiteral("00005.HK"), QString());
    ft->setFtName(QStringLiteral("滙豐控股"));
    ft->setCnName(QStringLiteral("汇丰控股"));
    auto cn = entry(QStringLiteral("00006.HK"), QString());
    cn->setCnName(QStringLiteral("电能实业"));
    drop.setTempDataArray({ft, cn});
    EXPECT_EQ(drop.rowText(0), QStringLiteral("00005 滙豐控股"));
    EXPECT_EQ(drop.rowText(1), QStringLiteral("00006 电能实业"));

    // Hiding clears the rows; showing again without rows shows nothing in title mode.
    drop.hide();
    EXPECT_TRUE(drop.tempDataArray().isEmpty());
    // Title mode is still on, so the cleared list counts no rows and not the single message row.
    EXPECT_EQ(drop.numberOfRows(), 0);
}

TEST_F(TradeCodeDropDown, HostSelectionPaintsWithoutACallAndClicksReportFirst)
{
    drop.setTempDataArray(rows(8));
    // Selecting from the host's side paints the row but doesn't call the delegate, so a host can
    // follow its own state without being told about it again.
    drop.selectRow(3);
    EXPECT_TRUE(host.rows.isEmpty());
    EXPECT_EQ(drop.selectedRow(), 3);
    QVTableView* table = drop.dealCodeMenu();
    EXPECT_EQ(table->rowViewAtRow(3, true)->background(), QVSearchVC::highlightColor());
    EXPECT_EQ(drop.rowTextColor(3), QColor(Qt::white));
    EXPECT_EQ(drop.rowTextColor(4), QColor(Qt::black));

    const QPoint p = table->visualRect(table->model()->index(5, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    // A click reports both the row number and the entry. The selection moves from row 3 to row 5,
    // and row 3 must get its plain background back.
    EXPECT_EQ(host.rows, QList<int>{5});
    EXPECT_EQ(host.items, QStringList{QStringLiteral("5.HK")});
    EXPECT_EQ(drop.selectedRow(), 5);
    EXPECT_EQ(table->rowViewAtRow(3, true)->background(), QVSearchVC::backgroundColor());

    // The tip row reports its row but no entry.
    drop.setTempDataArray({});
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(0, 0)).center());
    // The message row adds a 0 to the rows while the items stay at one, since no entry lies behind
    // it.
    EXPECT_EQ(host.rows, (QList<int>{5, 0}));
    EXPECT_EQ(host.items.size(), 1);
}

TEST_F(TradeCodeDropDown, ScrollingReloadsOnceAfterItRests)
{
    drop.setTempDataArray(rows(40));
    // The spy is attached after the rows are set, so it counts only reloads caused by the
    // scrolling below.
    QSignalSpy reloads(&drop, &QVSearchVC::reloaded);
    QScrollBar* bar = drop.dealCodeMenu()->verticalScrollBar();
    // The bar needs a range above 3, because QScrollBar clamps its value and signals nothing when
    // the value doesn't change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 3; }, qvtest::deadlineMs(5000)));
    for (int step = 1; step <= 3; ++step) {
        bar->setValue(step);
        // Each pause of 50 ms is shorter than the reload delay, so the steps count as one movement
        // and nothing is reloaded between them.
        clock.advance(50);
    }
    EXPECT_EQ(reloads.count(), 0);
    clock.advance(QVSearchVC::kReloadAfterScrollMs);
    EXPECT_EQ(reloads.count(), 1);
    // Shows that the timer fires once and doesn't repeat while the list is at rest.
    clock.advance(1000);
    EXPECT_EQ(reloads.count(), 1);
}

// Runs on skin and style pairs. It isn't based on ControlsTest, so it sets the skin itself, before
// any widget is made.
class SearchBoxGallery : public ::testing::TestWithParam<std::tuple<int, uint>> {
protected:
    void SetUp() override { useSkin(std::get<0>(GetParam())); }
};

TEST_P(SearchBoxGallery, BoxWithItsPopUpOpen)
{
    const auto [skinID, style] = GetParam();
    const QString skinName = skinID == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
    QWidget host;
    host.setGeometry(100, 100, 420, 300);
    host.show();
    auto box = QVStockSearchVc::searchVcWithShowTypeColumn(true, style, &host);
    box->setGeometry(10, 10, 300, 28);
    box->show();
    // Ten entries are more than the pop-up can show, so it gets its full height and the list
    // picture below is 300 by 200.
    FieldRig rig(box->searchView(), 10);
    QTest::keyClicks(box->searchView()->searchFiled(), QStringLiteral("700"));
    // Lets the search for the complete text finish, so that the picture isn't taken while an
    // earlier result is in the list.
    rig.advance(320);
    QVPopWindow* pop = box->resultPopWindow();
    ASSERT_TRUE(pop->isVisible());
    QVStockSearchResultVc* list = box->resultVc();

    const QImage boxShot = qvtest::saveShot(*box, QStringLiteral("search-box-style%1-%2.png").arg(style).arg(skinName));
    // (0, 14) is the middle of the left border in a box 28 high. (150, 2) lies just inside the
    // upper border, above the text, and must show the fill colour.
    EXPECT_TRUE(qvtest::colorAt(boxShot, QPoint(0, 14), box->borderColor()));
    EXPECT_TRUE(qvtest::colorAt(boxShot, QPoint(150, 2), box->backgroundColor()));
    const QImage listShot =
        qvtest::saveShot(*list, QStringLiteral("search-results-style%1-%2.png").arg(style).arg(skinName));
    EXPECT_EQ(listShot.size(), QSize(300, 200));
    // The first row is the chosen one; the second rests in the list's background.
    EXPECT_TRUE(qvtest::colorAt(listShot, QPoint(200, 12), list->chosenColor()));
    EXPECT_TRUE(qvtest::colorAt(listShot, QPoint(200, 36), list->backgroundColor()));
    EXPECT_TRUE(qvtest::colorAt(listShot, QPoint(200, 195), list->backgroundColor()));
    if (style == 4)
        EXPECT_EQ(box->iconView()->width(), QVStockSearchVc::kIconWidth);
}

// Two skins with styles 1, 2 and 4 give six runs, each with its own picture names, so none
// overwrites another.
INSTANTIATE_TEST_SUITE_P(Skins, SearchBoxGallery,
                         ::testing::Combine(::testing::Values(QVSkinThemeManager::kWhiteSkinID,
                                                              QVSkinThemeManager::kDarkSkinID),
                                            ::testing::Values(1u, 2u, 4u)));

} // namespace

namespace {

// Takes just the skin as its parameter, since the row counts are looped over inside the test.
class SearchBoxFit : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { useSkin(GetParam()); }
};

// A few results give a pop-up as tall as their rows, no blank box under them over the window; more
// rows than its greatest height holds scroll inside it. Every row of it is in the skin's colours.
TEST_P(SearchBoxFit, PopUpTakesTheHeightOfItsRowsUpToItsGreatest)
{
    constexpr int row = QVStockSearchResultVc::kRowHeight;
    const struct {
        // No result still takes the height of one row. Eight rows are the most that fit without
        // scrolling, and from nine on the height stays at kPopUpHeight.
        int rows;
        int height;
        bool scrolls;
    } cases[] = {{0, row, false}, {1, row, false}, {3, 3 * row, false}, {8, 8 * row, false},
                 {9, QVStockSearchVc::kPopUpHeight, true}, {30, QVStockSearchVc::kPopUpHeight, true}};
    for (const auto& c : cases) {
        // Host, box and rig are made anew for each count, so that the height can't be left over
        // from the case before.
        QWidget host;
        host.setGeometry(100, 100, 420, 300);
        host.show();
        auto box = QVStockSearchVc::searchVcWithShowTypeColumn(true, 4, &host);
        box->setGeometry(10, 10, 300, 28);
        box->show();
        FieldRig rig(box->searchView(), c.rows);
        QTest::keyClicks(box->searchView()->searchFiled(), QStringLiteral("700"));
        // The first key already opens the pop-up. Advancing the clock lets the last search finish,
        // so that the geometry belongs to the final rows.
        rig.advance(320);
        QVPopWindow* pop = box->resultPopWindow();
        ASSERT_TRUE(pop->isVisible()) << c.rows;
        // The box is 28 high here, so the pop-up starts at y = 28 of the box. Its width stays 300
        // for each count and only the height follows the rows.
        EXPECT_EQ(pop->geometry(), QRect(box->mapToGlobal(QPoint(0, 28)), QSize(300, c.height))) << c.rows;
        QVStockSearchResultVc* list = box->resultVc();
        QVTableView* table = list->tableView();
        if (c.scrolls)
            EXPECT_TRUE(QTest::qWaitFor([&] { return table->verticalScrollBar()->maximum() > 0; },
                                        qvtest::deadlineMs(5000)))
                << c.rows;
        else
            EXPECT_GE(table->viewport()->height(), c.rows * row) << c.rows;
        const QImage shot = qvtest::renderWidget(*list);
        ASSERT_EQ(shot.height(), c.height) << c.rows;
        // The first row is the chosen one; below the rows the list's own background to the edge.
        if (c.rows > 0)
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, row / 2), list->chosenColor())) << c.rows;
        // With a single row the point two pixels above the bottom lies inside the highlighted row,
        // so the background can't be checked there. With three rows it falls in the third, which
        // isn't highlighted.
        if (c.rows != 1)
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, c.height - 2), list->backgroundColor())) << c.rows;
    }
}

// Repeats the whole set of row counts in the white and in the dark skin.
INSTANTIATE_TEST_SUITE_P(Skins, SearchBoxFit,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));

} // namespace
