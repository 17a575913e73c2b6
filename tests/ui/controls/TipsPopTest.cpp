/*
 * Drives the hover tips, the pop windows and their selection button, and the empty-state pages
 * through synthetic hovers, clicks, keys and window activations, then reads back visibility,
 * geometry and text. The pure placement and sizing functions come first, because the later tests
 * compare live tips with their results. Tips are closed by time-out, exit or key, and pop windows
 * by outside clicks, Escape or deactivation. Several pieces are static and shared by the whole
 * process, such as the main window provider, the page hooks and the event filter count, so
 * fixtures clear what a test installs before the next one runs.
 */
#include "tests/ui/controls/ControlTestSupport.h"

#include "data/session/UserModel.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVDelayTimer.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMaketEmptyVc.h"
#include "ui/controls/QVNewIPOEmptyVc.h"
#include "ui/controls/QVPopButton.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVSelTipsButton.h"
#include "ui/controls/QVTipLabel.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TipsWindow.h"
#include "tests/support/typeless/NoTypeInfoObject.h"

#include <QFontMetricsF>

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace controltest;

namespace {

// Activation is granted by the window system after the call returns, so the helper waits until the
// focus window really is this one. Tests that send keys to a window handle need this first,
// because Qt passes such keys to the focused widget.
void activate(QWidget& window)
{
    // Showing comes first because a plain widget has no native window before it, and the wait
    // below compares against windowHandle().
    window.show();
    window.activateWindow();
    QTRY_VERIFY(QGuiApplication::focusWindow() == window.windowHandle());
}

TEST(TipPlacement, BelowAboveAndTheRightEdge)
{
    const QRect screen(0, 0, 1000, 800);
    // Below the button, x is 100 + 6 and y is 100 + 20 + 6, which leaves a gap of 6 under its
    // lower edge.
    EXPECT_EQ(QVTipsButton::tipTopLeft(QRect(100, 100, 20, 20), QSize(80, 18), screen, false), QPoint(106, 126));
    // Above the button there is no gap: 82 plus the tip's height of 18 gives 100, the button's
    // top.
    EXPECT_EQ(QVTipsButton::tipTopLeft(QRect(100, 100, 20, 20), QSize(80, 18), screen, true), QPoint(106, 82));
    // Unshifted, the tip would span 956 to 1036 on a screen 1000 wide, so x becomes 1000 - 80 =
    // 920.
    EXPECT_EQ(QVTipsButton::tipTopLeft(QRect(950, 100, 20, 20), QSize(80, 18), screen, false), QPoint(920, 126))
        << "moved left so the right edge meets the screen's";
    // Here -40 + 6 = -34 is kept, so the tip starts off the screen; the horizontal correction
    // works on the right side alone.
    EXPECT_EQ(QVTipsButton::tipTopLeft(QRect(-40, 100, 20, 20), QSize(80, 18), screen, false), QPoint(-34, 126))
        << "nothing is done at the left edge";
}

TEST(TipSizing, SelfSizingWindowAndTipLabel)
{
    const QString shortText = QStringLiteral("市价单");
    const double w = TipsWindow::getHeightLineWithString(shortText, 20, TipsWindow::tipFont(), false);
    // A short text gets its measured width plus 10, cut to a whole number, and the one-line height
    // of 18.
    EXPECT_EQ(TipsWindow::anewLayoutSize(shortText), QSize(int(w + 10), 18));
    const QString longText = QString(60, QChar(u'价'));
    // Sixty wide characters hit the width limit of 250, and the rest of the text goes into extra
    // height.
    EXPECT_EQ(TipsWindow::anewLayoutSize(longText).width(), 250);
    EXPECT_GT(TipsWindow::anewLayoutSize(longText).height(), 18);

    TipsWindow tip(QSizeF(20, 20), QString(), true);
    tip.setTipText(shortText);
    EXPECT_EQ(tip.size(), QSize(int(w + 10), 18));
    // The text area is 6 narrower than the window, which is why the fitting checks of the next
    // test subtract 6 from the width.
    EXPECT_EQ(tip.tipsTxtConstWidth(), int(w + 10) - 6);
    // The tip is moved to a known place first, so that a second layout for an unchanged text would
    // show up as a changed position.
    tip.move(300, 300);
    tip.setTipText(shortText);
    EXPECT_EQ(tip.pos(), QPoint(300, 300)) << "the same text changes nothing";
    tip.setTipText(QString());
    EXPECT_FALSE(tip.showWindow()) << "an empty text is never shown";
    EXPECT_FALSE(tip.isVisible());

    // The tip label has limits of its own: 16 high for a short text and 210 wide at most for this
    // long one, against 18 and 250 for the window above.
    const QSize small = QVTipLabel::tipSize(QStringLiteral("最大可买"));
    EXPECT_EQ(small.height(), 16);
    EXPECT_EQ(QVTipLabel::tipSize(longText).width(), 210);
}

// An owner's fixed size acts as a minimum: the window grows beyond it when the text needs more
// room, while tipViewSize() goes on reporting what was asked.
TEST(TipSizing, AFixedSizeGrowsWhereItsTextWouldBeCut)
{
    // Sizes owners fix for their texts, with texts that fit and texts the tip font needs more for.
    const QFontMetricsF metrics(TipsWindow::tipFont());
    const QString twoLines = QStringLiteral("做多时:为持仓可卖数量\n做空时:为可平仓数量");
    const QString oneWord = QStringLiteral("停牌");
    // The cases pair a tight and a roomy size with the two-line text, then a roomy size with one
    // word, and last a size far too small in both directions.
    struct Case {
        QSize asked;
        QString text;
        bool roomy; // plenty of room for the text
    } cases[] = {{QSize(125, 32), twoLines, false}, {QSize(300, 80), twoLines, true},
                 {QSize(125, 32), oneWord, true}, {QSize(20, 20), twoLines, false}};
    for (const Case& c : cases) {
        TipsWindow tip(QSizeF(20, 20), QString(), true);
        // The text is set before the size here, so the growth has to happen in setTipViewSize();
        // the window built further down gets both at once and covers the constructor.
        tip.setTipText(c.text);
        tip.setTipViewSize(QSizeF(c.asked));
        SCOPED_TRACE(c.asked.width());
        EXPECT_EQ(tip.tipViewSize(), QSizeF(c.asked)) << "the owner's size stays what it asked";
        EXPECT_GE(tip.width(), c.asked.width());
        EXPECT_GE(tip.height(), c.asked.height());
        // Every line whole on one line, and every line in the height.
        for (const QString& line : c.text.split(u'\n'))
            EXPECT_GE(tip.width() - 6, metrics.horizontalAdvance(line)) << qPrintable(line);
        // One line break means two lines: a single line spacing from the first to the second, plus
        // the full height of the last.
        EXPECT_GE(tip.height(), metrics.lineSpacing() * c.text.count(u'\n') + metrics.height());
        // Growth must not touch a size that already fits, so roomy cases are compared for equality
        // and not just for a lower bound.
        if (c.roomy)
            EXPECT_EQ(tip.size(), c.asked) << "a text that fits keeps the asked size";
        // The same text given at creation is not cut either.
        TipsWindow made(QSizeF(c.asked), c.text, false);
        for (const QString& line : c.text.split(u'\n'))
            EXPECT_GE(made.width() - 6, metrics.horizontalAdvance(line)) << qPrintable(line);
        if (c.roomy)
            EXPECT_EQ(made.size(), c.asked);
    }
    // A fold button's tip of 52 by 18.
    const TipsWindow fold(QSizeF(52, 18), QStringLiteral("收起左侧"), false);
    // The asked width of 52 has to yield if the label plus the margin of 6 is wider in the tip
    // font.
    EXPECT_GE(fold.width() - 6, metrics.horizontalAdvance(QStringLiteral("收起左侧")));
}

class TipsButtonTest : public ControlsTest {};

TEST_F(TipsButtonTest, ClosesAfterTheDelayAndReHoverMovesIt)
{
    // Time is stepped by hand, so the 5 s limit can be checked one millisecond before it and
    // exactly on it without waiting.
    qv::ManualClock clock;
    QWidget window;
    window.resize(300, 200);
    auto* button = new QVTipsButton(QRect(10, 10, 16, 16), QStringLiteral("QVTrade_answer2"),
                                    QStringLiteral("限价单：以指定价格或更优价格成交"), QSizeF(180, 40), &window);
    window.show();
    hover(button);
    ASSERT_TRUE(button->isTipShown());
    // The expected place comes from the same function the placement test checks, fed with the
    // button's rectangle in global coordinates and the fixed tip size.
    const QPoint expected = QVTipsButton::tipTopLeft(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()), QSize(180, 40),
                                                     QGuiApplication::primaryScreen()->geometry(), false);
    EXPECT_EQ(button->tipWindow()->pos(), expected);
    clock.advance(4999);
    EXPECT_TRUE(button->isTipShown());
    clock.advance(1);
    EXPECT_FALSE(button->isTipShown()) << "5 s even though the pointer stays";

    // The second hover comes 3 s after the first and restarts the 5 s: at 6 s the tip is still up,
    // and it closes at 3 + 5 = 8 s.
    hover(button);
    clock.advance(3000);
    hover(button);
    clock.advance(3000);
    EXPECT_TRUE(button->isTipShown()) << "hovering again moved the close";
    clock.advance(2000);
    EXPECT_FALSE(button->isTipShown());

    hover(button);
    unhover(button);
    EXPECT_FALSE(button->isTipShown()) << "closed on exit";
}

TEST_F(TipsButtonTest, AKeyPressClosesTheTipAndStillReachesTheField)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* button = new QVTipsButton(QRect(0, 0, 16, 16), QStringLiteral("QVTrade_answer2"), QStringLiteral("提示"),
                                    QSizeF(60, 20), &window);
    button->setFixedSize(16, 16);
    layout->addWidget(field);
    layout->addWidget(button);
    activate(window);
    // The line edit takes the focus so that the key sent to the window below has a receiver whose
    // text can prove it arrived.
    field->setFocus();
    hover(button);
    ASSERT_TRUE(button->isTipShown());
    // The key goes to the window handle and not straight to the field, so it takes the route of
    // real input, where the tip can notice it and must not swallow it.
    QTest::keyClick(window.windowHandle(), Qt::Key_A);
    EXPECT_FALSE(button->isTipShown());
    EXPECT_EQ(field->text(), QStringLiteral("a"));
}

TEST_F(TipsButtonTest, DisabledMaskEmptyTextAndHiddenPopWindow)
{
    QWidget window;
    window.resize(200, 100);
    // This constructor builds the text style of the button, which has a display label; the other
    // one takes an image name.
    auto* button = new QVTipsButton(QRect(10, 10, 40, 20), QStringLiteral("说明"), QStringLiteral("tip"), QSizeF(60, 20),
                                    true, qv::ThemeColor::named(QStringLiteral("kTheme_t_main")), &window);
    int clicks = 0;
    button->setClickBlock([&](QVTipsButton*) { ++clicks; });
    window.show();
    ASSERT_NE(button->displayLabel(), nullptr);
    // The label is as large as the button but sits one pixel right and down of its corner.
    EXPECT_EQ(button->displayLabel()->geometry(), QRect(1, 1, 40, 20));

    button->setIsEnabled(false);
    hover(button);
    // Either outcome is accepted while disabled: no tip window at all, or one that stays hidden.
    EXPECT_FALSE(button->hasTipWindow() && button->isTipShown());
    ASSERT_NE(button->overLayView(), nullptr);
    EXPECT_EQ(button->overLayView()->geometry(), QRect(0, 0, 40, 20));
    // The click is given to the window at (20, 15), a point inside the button, so Qt picks the
    // topmost widget there. Sent directly to the button it would bypass the mask.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(clicks, 0) << "the mask takes the click";
    button->setIsEnabled(true);
    EXPECT_FALSE(button->overLayView()->isVisible());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(clicks, 1);

    // Hiding the pop window switches off the tip alone; the click block goes on working, as the
    // count of 2 shows.
    button->setHiddenPopWindow(true);
    hover(button);
    EXPECT_FALSE(button->isTipShown());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 2) << "clicks still work without tips";

    // Tips are switched on again before the text is emptied, so that the empty text is the one
    // remaining reason for no tip.
    button->setHiddenPopWindow(false);
    button->setText(QString());
    hover(button);
    EXPECT_FALSE(button->isTipShown()) << "an empty text shows no tip";
}

TEST_F(TipsButtonTest, AWindowMoveClosesOnlyTitleStyleTips)
{
    QWidget window;
    window.resize(200, 100);
    auto* titled = new QVTipsButton(QRect(10, 10, 40, 20), QStringLiteral("说明"), QStringLiteral("tip"), QSizeF(60, 20),
                                    true, qv::ThemeColor(), &window);
    // Both tips are open at the same moment, so a single window move has to close one and spare
    // the other.
    auto* image = new QVTipsButton(QRect(60, 10, 16, 16), QStringLiteral("QVTrade_answer2"), QStringLiteral("tip"),
                                   QSizeF(60, 20), &window);
    window.show();
    hover(titled);
    hover(image);
    ASSERT_TRUE(titled->isTipShown());
    ASSERT_TRUE(image->isTipShown());
    window.move(window.pos() + QPoint(30, 20));
    // The move is reported through the event loop, hence the wait. The image tip is checked
    // afterwards, when the move is known to have been handled.
    QTRY_VERIFY(!titled->isTipShown());
    EXPECT_TRUE(image->isTipShown()) << "an image-style tip stays until exit, click, key or time-out";
}

TEST_F(TipsButtonTest, SelTipsButtonBackgrounds)
{
    QVSelTipsButton button(QRect(0, 0, 20, 20), QStringLiteral("QVTrade_answer2"), QString(), QSizeF(10, 10));
    button.setDefBgColor(QColor(Qt::gray));
    button.setSelBgColor(QColor(Qt::blue));
    button.setHoverBgColor(QColor(Qt::green));
    EXPECT_EQ(button.fillColor(), QColor(Qt::gray));
    button.setSelectState();
    EXPECT_EQ(button.fillColor(), QColor(Qt::blue));
    // The selection is cleared before hovering is tried, so that green can come from the hover and
    // not compete with the selected blue.
    button.cleanSelectState();
    button.setNeedHover(true);
    hover(&button);
    EXPECT_EQ(button.fillColor(), QColor(Qt::green));
    unhover(&button);
    EXPECT_EQ(button.fillColor(), QColor(Qt::gray));
}

// With the first hover at 0 s, the exit and second hover at 3 s, a leftover timer of the first tip
// would fire at 5 s. The check at 5.5 s proves that it does no harm, and the new tip closes at its
// own 8 s.
TEST_F(TipsButtonTest, TipLabelEachTipOwnsItsFiveSeconds)
{
    qv::ManualClock clock;
    QWidget window;
    window.resize(200, 100);
    auto* label = new QVTipLabel(QStringLiteral("最大可买"), QStringLiteral("按可用资金计算的最大可买数量"), &window);
    label->setGeometry(10, 10, 80, 20);
    window.show();
    hover(label);
    ASSERT_EQ(label->mouseState(), 1u);
    EXPECT_TRUE(label->popWindow()->isVisible());
    // The tip opens 25 below the label's top, which is 5 under a label 20 high.
    EXPECT_EQ(label->popWindow()->pos(), label->mapToGlobal(QPoint(0, 25)));
    clock.advance(3000);
    unhover(label);
    EXPECT_EQ(label->mouseState(), 0u);
    hover(label);
    clock.advance(2500);
    EXPECT_EQ(label->mouseState(), 1u) << "the first tip's dismissal does not close the new tip";
    EXPECT_TRUE(label->popWindow()->isVisible());
    clock.advance(2500);
    EXPECT_EQ(label->mouseState(), 0u);
    EXPECT_FALSE(label->popWindow()->isVisible());

    // Partly outside its parent's visible area: no tip.
    label->setGeometry(180, 10, 80, 20);
    hover(label);
    // The label now spans 180 to 260 in a window 200 wide, so it is cut at the right, and the
    // state stays 0 because no tip opens.
    EXPECT_EQ(label->mouseState(), 0u);
}

// Keeps the calls in their order and notes whether the window was still open at each press, so a
// test can tell a report made before closing from one made after it.
struct PopRecorder : QVPopWindowDelegate {
    QStringList calls;
    void qvPopWindowMouseDown(QVPopWindow* w, QEvent*) override { calls << (w->isOpen() ? "down(open)" : "down(closed)"); }
    void qvPopWindowWillClosed(QVPopWindow*) override { calls << "willClose"; }
};

class PopWindowTest : public ControlsTest {
protected:
    // The provider is static and may hold a lambda that refers to a window local to a test, so it
    // must not stay installed for the next test.
    void TearDown() override { QVPopWindow::setMainWindowProvider({}); }
};

TEST_F(PopWindowTest, OutsideClickClosesInsideDoesNot)
{
    QWidget main;
    main.resize(300, 200);
    auto* field = new QLineEdit(&main);
    activate(main);
    field->setFocus();
    QVPopWindow pop(QRect(0, 0, 120, 80), &main);
    pop.setContentView(new QLabel(QStringLiteral("结果")));
    PopRecorder recorder;
    pop.setPopDelegate(&recorder);
    // The second call on an open window must leave a single event filter; with two, each press
    // would be reported twice.
    pop.popUpWindow();
    pop.popUpWindow();
    EXPECT_EQ(QVPopWindow::installedFilterCount(), 1) << "popping up twice installs one filter";
    EXPECT_TRUE(pop.isOpen());
    EXPECT_EQ(QApplication::focusWidget(), field) << "the field under it keeps the focus";

    QTest::mouseClick(pop.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(pop.isOpen()) << "a click inside never closes it";
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, QPoint(250, 150));
    EXPECT_FALSE(pop.isOpen());
    // The first entry is the click inside, the second the click outside, which still finds the
    // window open, and closing comes last.
    EXPECT_EQ(recorder.calls, QStringList({"down(open)", "down(open)", "willClose"}))
        << "the delegate sees the outside click before the window closes";
    // Closing also removes the application-wide filter, so a closed pop window no longer watches
    // events.
    EXPECT_EQ(QVPopWindow::installedFilterCount(), 0);

    pop.popUpWindow();
    // Escape is sent to the main window and not to the pop window, which works because the watch
    // covers the whole application. It also shows that the window can be opened again after
    // closing.
    QTest::keyClick(main.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(pop.isOpen()) << "Escape closes it";
}

// The application-wide watches of an open pop window and a shown tip see the events of every
// object, some of them of libraries built without type information (the web engine's): they pass
// such an object's events on untouched (the instrumented builds report a call on it) and keep
// reading the windows' own.
TEST_F(PopWindowTest, TheApplicationWatchesPassOnTheEventsOfObjectsOfTypesTheyCannotRead)
{
    QWidget main;
    main.resize(300, 200);
    auto* field = new QLineEdit(&main);
    auto* button = new QVTipsButton(QRect(0, 0, 16, 16), QStringLiteral("QVTrade_answer2"), QStringLiteral("提示"),
                                    QSizeF(60, 20), &main);
    button->setGeometry(200, 10, 16, 16);
    activate(main);
    field->setFocus();
    QObject owner;
    QObject* foreign = qvtest::makeObjectWithoutTypeInfo(&owner);
    QVPopWindow pop(QRect(0, 0, 120, 80), &main);
    PopRecorder recorder;
    pop.setPopDelegate(&recorder);
    pop.popUpWindow();
    hover(button);
    ASSERT_TRUE(pop.isOpen());
    ASSERT_TRUE(button->isTipShown());

    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, at, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QEvent posted(QEvent::User);
    // The casts give the list a single element type. These events live on the stack, which
    // sendEvent() allows because it delivers at once and takes no ownership.
    for (QEvent* event : {static_cast<QEvent*>(&press), static_cast<QEvent*>(&move), static_cast<QEvent*>(&escape), &posted})
        QCoreApplication::sendEvent(foreign, event);
    // A posted event must be on the heap, since Qt's queue owns and deletes it after delivery.
    QCoreApplication::postEvent(foreign, new QEvent(QEvent::User));
    // Four events were sent directly and one was posted; the posted one arrives when the event
    // loop runs, so the count of 5 is waited for.
    QTRY_COMPARE(qvtest::eventsSeenByObjectWithoutTypeInfo(foreign), 5);
    EXPECT_TRUE(pop.isOpen()) << "an object that is no window neither clicks outside nor presses Escape";
    EXPECT_TRUE(button->isTipShown()) << "only a key of a window closes the tip";
    EXPECT_TRUE(recorder.calls.isEmpty()) << recorder.calls.join(u", ").toStdString();

    QTest::keyClick(main.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(pop.isOpen()) << "the main window's Escape still closes it";
    EXPECT_FALSE(button->isTipShown());
}

TEST_F(PopWindowTest, DragsByItsTitleStripLikeEveryAuxiliaryWindow)
{
    QWidget main;
    main.resize(300, 200);
    activate(main);
    QVPopWindow pop(QRect(0, 0, 160, 120), &main);
    auto* content = new QWidget;
    pop.setContentView(content);
    // Reading the content through the base class proves that both types share one content view and
    // that the pop window does not keep a second one of its own.
    QVDragWindow* asDragWindow = &pop;
    EXPECT_EQ(asDragWindow->contentView(), content) << "the drag window sees the pop window's content";
    pop.setMovableByWindowBackground(true);
    EXPECT_TRUE(pop.handleWinTitleBarDrag(QPoint(20, 10))) << "a press in the strip may start a move";
    EXPECT_FALSE(pop.handleWinTitleBarDrag(QPoint(20, QVDragWindow::kTitleStripHeight + 20)));

    // The window's own drag filter and the application watcher both see its events, once each.
    PopRecorder recorder;
    pop.setPopDelegate(&recorder);
    pop.popUpWindow();
    QTest::mouseClick(pop.windowHandle(), Qt::LeftButton, {}, QPoint(10, 60));
    // One click gives one entry although two filters see the press.
    EXPECT_EQ(recorder.calls, QStringList({"down(open)"}));
    EXPECT_TRUE(pop.isOpen());
    // The recorder is declared after the pop window and so is destroyed before it; closing here
    // lets the closing call reach a recorder that still exists.
    pop.popDownWindow();
}

TEST_F(PopWindowTest, NonClosingWindowStillClosesWhenTheMainWindowIsDeactivated)
{
    QWidget main, other;
    main.resize(300, 200);
    other.resize(100, 100);
    // The pop window learns through this provider which window counts as the main one, whose
    // deactivation closes it.
    QVPopWindow::setMainWindowProvider([&] { return &main; });
    activate(main);
    QVPopWindow pop(QRect(0, 0, 120, 80), &main);
    pop.setCloseWhenResignKey(false);
    pop.popUpWindow();
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, QPoint(250, 150));
    EXPECT_TRUE(pop.isOpen()) << "closeWhenResignKey off: outside clicks keep it";
    // Activating the other window takes the activation from the main one. That closes the pop
    // window even with closeWhenResignKey off, and it happens through the event loop, hence the
    // wait.
    activate(other);
    QTRY_VERIFY(!pop.isOpen());
}

TEST_F(PopWindowTest, PopButtonSelectionRules)
{
    QVPopButton button;
    button.resize(120, 24);
    EXPECT_EQ(button.selectedIdx(), QVPopButton::kNotFound);
    button.setSelectedIdx(1);
    EXPECT_EQ(button.selectedIdx(), QVPopButton::kNotFound) << "no titles yet";
    button.setArrMenus({QStringLiteral("当日有效"), QStringLiteral("撤单前有效"), QStringLiteral("到期日有效")});
    // Valid indexes for three titles are 0 to 2. An index of 3 clears the selection and the label
    // instead of keeping the last title.
    button.setSelectedIdx(3);
    EXPECT_EQ(button.selectedIdx(), QVPopButton::kNotFound);
    EXPECT_TRUE(button.lblText()->text().isEmpty()) << "an index equal to the count empties the label";
    button.setSelectedIdx(1);
    EXPECT_EQ(button.currentMenuTxt(), QStringLiteral("撤单前有效"));
    // The disabled entry is on purpose the selected one, because being checked and being disabled
    // must not exclude each other.
    button.setUnableTags({1});
    QList<int> picked;
    button.setSelectedBlock([&](int i) { picked << i; });

    // Space opens the menu without blocking, so the test can go on to inspect its actions while it
    // is open.
    EXPECT_TRUE(key(&button, Qt::Key_Space));
    ASSERT_NE(button.popMenu(), nullptr);
    EXPECT_TRUE(button.isMenuOpen());
    const QList<QAction*> actions = button.popMenu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[1]->isChecked());
    EXPECT_FALSE(actions[1]->isEnabled()) << "the selected entry can be checked and disabled";
    // Triggering the third action passes its index to the block and also makes it the current
    // title.
    actions[2]->trigger();
    EXPECT_EQ(picked, QList<int>({2}));
    EXPECT_EQ(button.currentMenuTxt(), QStringLiteral("到期日有效"));
    button.popMenu()->close();
    EXPECT_FALSE(button.isMenuOpen());
}

class EmptyStatesTest : public ControlsTest {
protected:
    // The hooks hold lambdas that refer to locals of a test, so both sets are emptied before
    // another test could call them.
    void TearDown() override
    {
        QVMaketEmptyVc::hooks() = {};
        CommonToolsUI::resetForTesting();
    }
};

TEST_F(EmptyStatesTest, MarketPermissionPageFormsAndPurchase)
{
    QVMaketEmptyVc page;
    page.resize(400, 300);
    page.show();
    for (uint type = 0; type < 10; ++type) {
        page.setType(type);
        // Types 4 to 7 are the compact form without top line or icon area; the types below and
        // above them have a line of 1 and an icon area of 150.
        const bool compact = type >= 4 && type <= 7;
        EXPECT_EQ(page.topLineHeight(), compact ? 0 : 1) << type;
        EXPECT_EQ(page.iconViewHeight(), compact ? 0 : 150) << type;
        if (type >= 8) {
            EXPECT_TRUE(page.tipTextLabel()->text().isEmpty()) << type;
        }
    }
    EXPECT_TRUE(QVMaketEmptyVc::tipTextForType(0).isEmpty()) << "no configuration text: empty";
    EXPECT_EQ(page.buyBtn()->text(), QStringLiteral("去购买"));

    int purchases = 0;
    QStringList openings;
    // Counts the request and returns no window, so the purchase route can be followed without
    // opening a page.
    CommonToolsUI::hooks().showWebWinWithGoBack = [&](const QString&, const QSize&) -> QWidget* {
        ++purchases;
        return nullptr;
    };
    CommonToolsUI::hooks().webPageAddress = [](const QString&) { return QStringLiteral("https://127.0.0.1/mall"); };
    QVMaketEmptyVc::hooks().showOpenAccountWindow = [&](const QString& image) { openings << image; };
    // The button is clicked once under each status. The totals checked at the end are one web page
    // and one account window, the latter asked for with an empty image name.
    UserModel::currentUser().setStatus(QStringLiteral("6"));
    page.buyBtn()->click();
    UserModel::currentUser().setStatus(QStringLiteral("1"));
    page.buyBtn()->click();
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(openings, QStringList({QString()}));
}

TEST_F(EmptyStatesTest, NewIpoTitleRules)
{
    QVNewIPOEmptyVc page;
    page.resize(300, 300);
    page.show();
    EXPECT_EQ(page.titleLabel()->text(), QStringLiteral("暂无新股"));
    page.setTitleString(QStringLiteral("暂无异动"));
    page.setTitleString(QString());
    EXPECT_EQ(page.titleLabel()->text(), QStringLiteral("暂无异动")) << "an empty text keeps the shown one";
    // The position is read first, so the test checks the shift of 40 and does not depend on where
    // the title starts.
    const int before = page.titleLabel()->y();
    page.setIsTitleCenter(true);
    EXPECT_EQ(page.titleLabel()->y(), before - 40);
    // Centring is one-way: switching it off does not move the title back down, so a caller cannot
    // use the setter to undo it.
    page.setIsTitleCenter(false);
    EXPECT_EQ(page.titleLabel()->y(), before - 40) << "NO after YES stays";
}

} // namespace
