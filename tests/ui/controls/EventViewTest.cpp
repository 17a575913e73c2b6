/*
 * Checks how an event view offers mouse, key, frame and paint events to a delegate, and how a
 * card's background view turns a right click into copy and paste notifications. In the first group
 * an event goes through the view to the delegate if its flag is set, and the delegate's answer
 * decides whether the parent widget sees it too. In the second a menu action posts to the
 * notification centre, where an observer collects the payload. The clipboard is shared state, so
 * the menu test clears it before and after use.
 */
#include "core/base/QVNotificationCenter.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/DealClipboard.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVZView.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A parent that records what the view's own handling lets through.
class Parent : public QWidget {
public:
    int presses = 0, releases = 0, moves = 0;

protected:
    // Accepting ends the propagation here. Qt hands a mouse event up to the parent when the child
    // leaves it ignored, so a count above zero means the view did not keep the event.
    void mousePressEvent(QMouseEvent* e) override
    {
        ++presses;
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        ++releases;
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        ++moves;
        e->accept();
    }
};

// Stands in for a real delegate: `handlers` says which callbacks it claims to implement, `consume`
// is what the boolean ones answer, and `seen` keeps the calls in order. All the callbacks are
// overridden whatever the flags say, so a call made without its flag shows up in `seen`.
struct Delegate : QObject, QVZViewDelegate {
    quint32 handlers = 0;
    bool consume = true;
    QStringList seen;
    quint32 implementedHandlers() const override { return handlers; }
    bool handleMouseDownAtView(QVZView*, QMouseEvent*) override { return note("down"); }
    bool handleMouseDraggedAtView(QVZView*, QMouseEvent*) override { return note("drag"); }
    bool handleMouseUpAtView(QVZView*, QMouseEvent*) override { return note("up"); }
    bool handleRightMouseDraggedAtView(QVZView*, QMouseEvent*) override { return note("rdrag"); }
    bool handleKeyDownAtView(QVZView*, QKeyEvent*) override { return note("key"); }
    bool handleFlagsChangedAtView(QVZView*, QKeyEvent*) override { return note("flags"); }
    void handleSetFrameAtView(QVZView*, const QRect& r) override { seen << QStringLiteral("frame %1x%2").arg(r.width()).arg(r.height()); }
    void viewDidDrawInRect(const QRect&) override { seen << "drawn"; }
    // Shared by the input callbacks. It records before answering, so a call that is not consumed
    // is still visible to the test.
    bool note(const char* what)
    {
        seen << what;
        return consume;
    }
};

QMouseEvent mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // Moves pass NoButton as the cause and name the held button in `buttons`; that set is what
    // tells a left drag from a right one.
    return QMouseEvent(type, QPointF(5, 5), QPointF(5, 5), button, buttons, Qt::NoModifier);
}

} // namespace

TEST(QVZView, ForwardsOnlyWhatTheDelegateImplementsAndConsumes)
{
    Parent parent;
    auto* view = new QVZView(&parent);
    view->resize(50, 50);
    Delegate d;
    d.handlers = QVZViewDelegate::MouseDragged;
    view->setDelegate(&d);

    // Left drags reach the delegate (consumed); right drags take the inherited path.
    auto leftDrag = mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    // The right drag also has a callback in the delegate, but its flag is not set, so "rdrag" must
    // not appear in `seen` and the event has to climb to the parent.
    QApplication::sendEvent(view, &leftDrag);
    auto rightDrag = mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton);
    QApplication::sendEvent(view, &rightDrag);
    EXPECT_EQ(d.seen, QStringList{"drag"});
    EXPECT_EQ(parent.moves, 1) << "only the right drag went on to the parent";

    // A handler that answers NO lets the inherited handling run (the press goes on).
    d.handlers = QVZViewDelegate::MouseDown | QVZViewDelegate::MouseUp;
    Delegate other;
    other.handlers = d.handlers;
    other.consume = false;
    view->setDelegate(&other);
    auto press = mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    QApplication::sendEvent(view, &press);
    EXPECT_EQ(other.seen, QStringList{"down"});
    EXPECT_EQ(parent.presses, 1);
    other.consume = true;
    auto press2 = mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    // A fresh event is used because the first one already carries the accepted state left by its
    // earlier delivery.
    QApplication::sendEvent(view, &press2);
    EXPECT_EQ(parent.presses, 1) << "a consumed press stops at the view";

    // Keys and modifier keys go to their own handlers.
    Delegate keys;
    keys.handlers = QVZViewDelegate::KeyDown | QVZViewDelegate::FlagsChanged;
    view->setDelegate(&keys);
    QTest::keyClick(view, Qt::Key_X);
    // Shift is a key press like X, yet it must arrive as "flags" and not as a second "key". The
    // release half of the click above adds nothing to the list either.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(view, &shift);
    EXPECT_EQ(keys.seen, (QStringList{"key", "flags"}));
}

TEST(QVZView, TracksThePointerOnlyWhileWanted)
{
    QVZView view;
    EXPECT_FALSE(view.hasTrackingArea());
    EXPECT_FALSE(view.hasMouseTracking());

    Delegate d;
    d.handlers = QVZViewDelegate::MouseEntered;
    view.setAcceptsFirstResonder(true);
    view.setDelegate(&d);
    // Setting a delegate that wants enter events is enough to turn tracking on; the test makes no
    // separate call for it. Swapping in one that wants presses alone has to turn it off again.
    EXPECT_TRUE(view.hasTrackingArea());
    EXPECT_TRUE(view.hasMouseTracking());

    Delegate other;
    other.handlers = QVZViewDelegate::MouseDown;
    view.setDelegate(&other);
    EXPECT_FALSE(view.hasTrackingArea());
    EXPECT_TRUE(view.acceptsFirstResponder()) << "replacing the delegate keeps the focus answer";

    d.handlers = QVZViewDelegate::AppDidBecomeActive;
    view.setDelegate(&d);
    EXPECT_TRUE(view.isObservingAppActivation());
    // Clearing the delegate has to undo what the old one caused: the activation observer goes and
    // the flags fall back to 0.
    view.setDelegate(nullptr);
    EXPECT_FALSE(view.isObservingAppActivation());
    EXPECT_EQ(view.handlerFlags(), 0u);

    // A destroyed delegate receives nothing.
    {
        // The inner scope destroys the delegate while it is still set on the view. The view has to
        // notice this by itself, since nobody calls setDelegate(nullptr), and the press below
        // would otherwise go to a dead object.
        Delegate gone;
        gone.handlers = QVZViewDelegate::MouseDown;
        view.setDelegate(&gone);
    }
    auto press = mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    QApplication::sendEvent(&view, &press);
    EXPECT_EQ(view.delegate(), nullptr);
}

TEST(QVZView, FrameAndDrawReports)
{
    QVZView view;
    Delegate d;
    d.handlers = QVZViewDelegate::SetFrame | QVZViewDelegate::ViewDidDraw;
    view.setDelegate(&d);
    view.setDrawsBackground(true);
    view.setBackgroundColor(QColor(1, 2, 3));
    view.resize(40, 30);
    view.show();
    // grab() renders the view at once, so the draw report does not depend on the window system
    // delivering a paint.
    const QImage image = view.grab().toImage();
    EXPECT_EQ(image.pixel(10, 10), QColor(1, 2, 3).rgb());
    EXPECT_TRUE(d.seen.contains("frame 40x30"));
    EXPECT_TRUE(d.seen.contains("drawn"));
}

TEST(DrawViewBgColor, CopyPasteMenuPostsTheCardWithItsNewFrame)
{
    // The pasted frame is the card grown by 4 in each direction and centred on the canvas: 200x100
    // becomes 204x104, x is (1000 - 204) / 2 = 398 and y is (600 - 104) / 2 = 248.
    EXPECT_EQ(DrawViewBgColor::pastedCardFrame(QSize(200, 100), QSize(1000, 600)), (QVariantList{398, 248, 204, 104}));

    // canvas > (holder) > card > background view
    QWidget canvas;
    canvas.resize(1000, 600);
    auto* holder = new QWidget(&canvas);
    holder->resize(1000, 600);
    auto* card = new QWidget(holder);
    card->resize(200, 100);
    auto* bg = new DrawViewBgColor(card);
    bg->resize(200, 100);
    bg->setNeedRightMouseMenu(true);
    bg->setPanelCreateNeedDataBlock([] {
        return QVariantMap{{"control", QVariantList{"QVQuoteCard", QVariantMap{{"code", "00700"}}}}};
    });
    canvas.show();

    QList<QVariantMap> posted;
    QObject observer;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("DealClipboardName"),
                                                      [&](const QVNotification& n) { posted << n.userInfo; });

    qv::DealClipboard::clear();
    QTest::mouseClick(bg, Qt::RightButton, {}, QPoint(20, 20));
    // This pointer is reused after the later right clicks, so the view has to refresh the same
    // menu object and not replace it with a new one.
    QMenu* menu = bg->minutesKMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_FALSE(menu->actions()[1]->isEnabled()) << "nothing copied yet";
    menu->actions()[0]->trigger();
    // trigger() runs the action without a click in the popup, so the menu is closed by hand before
    // the next right click opens it again.
    menu->close();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].value("tag").toInt(), 0);
    const QVariantList control = posted[0].value("control").toList();
    // The block supplies two entries and three are posted: the class name stays first and the
    // computed frame comes at index 1. The tag tells the two actions apart, 0 for copy and 1 for
    // paste.
    ASSERT_EQ(control.size(), 3);
    EXPECT_EQ(control[0].toString(), QStringLiteral("QVQuoteCard"));
    EXPECT_EQ(control[1].toList(), (QVariantList{398, 248, 204, 104}));

    // The workspace keeps the copied class; a card of that class may paste, another may not.
    qv::DealClipboard::setString(QStringLiteral("QVQuoteCard"));
    QTest::mouseClick(bg, Qt::RightButton, {}, QPoint(20, 20));
    // Whether paste is enabled is worked out anew at each right click by comparing the clipboard's
    // class with the card's own, so a change of clipboard between clicks shows in the same action.
    EXPECT_TRUE(menu->actions()[1]->isEnabled());
    menu->actions()[1]->trigger();
    menu->close();
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted[1].value("tag").toInt(), 1);

    qv::DealClipboard::setString(QStringLiteral("QVChartCard"));
    QTest::mouseClick(bg, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_FALSE(menu->actions()[1]->isEnabled());
    menu->close();
    qv::DealClipboard::clear();

    // Without the menu the delegate still hears the right click; without a description nothing
    // is posted.
    struct Clicks : QObject, QVDrawViewiewDelegate {
        int rights = 0;
        void drawViewActionRightMouseUp(DrawViewBgColor*, QMouseEvent*) override { ++rights; }
    } clicks;
    DrawViewBgColor plain;
    plain.setDelegate(&clicks);
    plain.resize(50, 50);
    plain.show();
    QTest::mouseClick(&plain, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.rights, 1);
    EXPECT_TRUE(plain.minutesKMenu()->actions().isEmpty());
    // Called directly with no menu item. This view has no data block, so the count has to stay at
    // the 2 posts made by the first card.
    plain.minutesItemClick(nullptr);
    EXPECT_EQ(posted.size(), 2);
}

TEST(DrawViewBgColor, DefaultBackgroundIsTheSkinsFrameColour)
{
    for (int skin : {0, 1}) {
        // The skin is shared by the whole process and the loop leaves the dark one set, so a test
        // that reads skin colours has to choose its skin first.
        ctltest::useSkin(skin);
        DrawViewBgColor view;
        view.resize(20, 20);
        const QImage image = view.grab().toImage();
        EXPECT_TRUE(ctltest::near(image.pixel(10, 10), ctltest::skinColor("kTheme_f_main"), 1));
    }
}

// A strip that takes its colour from the skin as it paints (as the trade page's title strips do):
// setting the colour it already has asks for no further paint, so that the strip is painted once
// and not again and again for as long as it is shown.
TEST(DrawViewBgColor, TheColourItAlreadyHasAsksForNoFurtherPaint)
{
    struct Strip : DrawViewBgColor {
        int paints = 0;
        void paintEvent(QPaintEvent* event) override
        {
            ++paints;
            // Set from inside the paint on purpose. If the setter asked for a repaint without
            // comparing colours, each paint would queue the next and the count would never settle.
            setBgColor(QColor(0x33, 0x66, 0x99));
            DrawViewBgColor::paintEvent(event);
        }
    };
    QWidget window;
    window.resize(200, 60);
    auto* strip = new Strip;
    strip->setParent(&window);
    strip->setGeometry(0, 0, 200, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->paints > 0; }, qvtest::deadlineMs(5000)));
    // Each round delivers what is posted, repaint requests included: a strip that asks for a paint
    // while painting is painted once a round.
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // The first 20 rounds absorb the paints that showing the window brings. The next 20 must add
    // none, so the check holds however many paints the platform needed at the start.
    const int settled = strip->paints;
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(strip->paints, settled);
    // A new colour is painted.
    strip->setBgColor(Qt::red);
    // Red lasts until the strip paints, when it puts its own colour back, so the test counts
    // paints and does not look for a red pixel.
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->paints > settled; }, qvtest::deadlineMs(5000)));
}
