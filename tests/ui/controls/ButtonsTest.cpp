/*
 * Checks the frame arithmetic of the buttons as a table of plain numbers, then drives live button
 * widgets through simulated mouse and key input. The input helpers take effect before they return,
 * so each check can follow its event directly. Where order matters, delegate calls and target
 * actions are written to one shared list, so their sequence is tested along with their number.
 * Expected colours are mostly looked up by name in the current skin, and widgets are given a size
 * and shown before their child views are measured.
 */
#include "tests/ui/controls/ControlTestSupport.h"

#include "ui/controls/CustomButton.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVButtonLayout.h"
#include "ui/controls/QVCustomButton.h"
#include "ui/controls/QVHoverLineButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"

#include <QPainter>

using namespace controltest;

namespace {

QPixmap solidImage(int w, int h, const QColor& color)
{
    // A new pixmap has undefined contents until it is filled.
    QPixmap pm(w, h);
    pm.fill(color);
    return pm;
}

TEST(QVButtonLayoutTable, FramesPerArrangement)
{
    // In a row the group is the image, a 1-point gap and a title box 10 points wider than its
    // text. The first case has 16 + 1 + 50 = 67, and (100 - 67) / 2 = 16.5 is cut to 16, which
    // puts the title at 16 + 16 + 1 = 33.
    struct Case {
        const char* what;
        QSizeF button;
        QSizeF title; // 0x0: empty title
        double image; // 0: no image
        // Stacked, an image of 20, a gap of 2 and a title of 16 make 38, so the image starts at
        // (60 - 38) / 2 = 11 and the title at 11 + 20 + 2 = 33. The custom gap of 10 makes 46,
        // which moves them to 7 and 37.
        bool vertical, customMargin;
        // The width known from the last layout pass caps the title's width but not its place. With
        // 0 recorded, the 50-point title box is still centred at x = 25 and has no width.
        double recorded;
        // Frames are given from the top, while halves are dropped counting from the bottom. A
        // 16-point image in a height of 25 has 4.5 to spare below it, cut to 4, so its top is 25 -
        // 4 - 16 = 5.
        QRectF imageFrame, titleFrame;
    } cases[] = {
        {"image left of title, one centred group", {100, 30}, {40, 16}, 16, false, false, 100, {16, 7, 16, 16}, {33, 7, 50, 16}},
        {"empty title with image: image and gap centred, label 0 wide and full height", {40, 30}, {0, 0}, 16, false, false, 40,
         {11, 7, 16, 16}, {28, 0, 0, 30}},
        {"odd height: whole points counted from the bottom", {100, 25}, {40, 15}, 16, false, false, 100, {16, 5, 16, 16}, {33, 5, 50, 15}},
        {"image above title, 2-point gap", {60, 60}, {30, 16}, 20, true, false, 60, {20, 11, 20, 20}, {0, 33, 60, 16}},
        {"image above title, custom 10-point gap", {60, 60}, {30, 16}, 20, true, true, 60, {20, 7, 20, 20}, {0, 37, 60, 16}},
        {"title only, centred with 10 points to spare", {100, 30}, {40, 16}, 0, false, false, 100, {}, {25, 7, 50, 16}},
        {"title wider than the button is cut to its width", {50, 30}, {80, 16}, 0, false, false, 50, {}, {0, 7, 50, 16}},
        {"before the first layout pass the title has no width", {100, 30}, {40, 16}, 0, false, false, 0, {}, {25, 7, 0, 16}},
        {"a tall image keeps a square of its width", {40, 40}, {0, 0}, 10, false, false, 40, {14, 15, 10, 10}, {25, 0, 0, 40}},
    };
    for (const Case& c : cases) {
        QVButtonLayout::Input in;
        in.buttonSize = c.button;
        // A 0 x 0 title size stands for no title. The label then gets width 0 and the button's
        // full height.
        in.titleEmpty = c.title.isEmpty();
        in.titleTextSize = c.title;
        in.hasImage = c.image > 0;
        in.imageWidth = c.image;
        in.isVertical = c.vertical;
        in.customMargin = c.customMargin;
        in.recordedWidth = c.recorded;
        // compute() takes what it needs from the input struct, so the table runs without a widget.
        const QVButtonLayout out = QVButtonLayout::compute(in);
        EXPECT_EQ(out.imageFrame, c.imageFrame) << c.what;
        EXPECT_EQ(out.titleFrame, c.titleFrame) << c.what;
    }
}

struct RecordingButtonDelegate : QVButtonProtocol {
    QStringList calls;
    void qvButtonMouseEntered(QVButton*, QEvent*) override { calls << QStringLiteral("enter"); }
    void qvButtonMouseExited(QVButton*, QEvent*) override { calls << QStringLiteral("exit"); }
    // A key press arrives through the mouse-down callback with a null event, so an implementation
    // must check the pointer before using it.
    void qvButtonMouseDown(QVButton*, QMouseEvent* e) override { calls << (e ? QStringLiteral("down") : QStringLiteral("key")); }
    void qvButtonMouseUp(QVButton*, QMouseEvent*) override { calls << QStringLiteral("up"); }
};

class QVButtonTest : public ControlsTest {};

TEST_F(QVButtonTest, PressSendsDelegateThenActionAndDisabledSendsNothing)
{
    QVButton button(QStringLiteral("买入"), QPixmap(), true);
    button.resize(80, 24);
    RecordingButtonDelegate delegate;
    button.setDelegate(&delegate);
    // The target is there for its lifetime: the action is bound to it and stops when it is
    // destroyed.
    QObject target;
    int actions = 0;
    // The action writes to the delegate's own list, which is what makes the order of the two
    // visible.
    button.addTarget(&target, [&](QVButton* b) {
        EXPECT_EQ(b, &button);
        delegate.calls << QStringLiteral("action");
        ++actions;
    });
    press(&button);
    release(&button);
    // The action fires on the press, right after the delegate's mouse-down, and not on the
    // release.
    EXPECT_EQ(delegate.calls, QStringList({"down", "action", "up"}));

    delegate.calls.clear();
    button.setEnable(false);
    button.setHoverBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_over")));
    hover(&button);
    press(&button);
    release(&button);
    unhover(&button);
    EXPECT_EQ(delegate.calls, QStringList({"enter", "up", "exit"})) << "a disabled button hovers and reports mouse-up only";
    // Still the one action from the first press: the press on the disabled button added none.
    EXPECT_EQ(actions, 1);

    // Keys press the button only when its owner gave it a focus policy, and never while disabled.
    button.setEnable(true);
    delegate.calls.clear();
    // The button has no focus policy of its own at first, so the key is left unhandled and nothing
    // is recorded.
    EXPECT_FALSE(key(&button, Qt::Key_Space));
    button.setFocusPolicy(Qt::StrongFocus);
    // A handled key sends the down callback and then the action, with no mouse-up afterwards.
    // Space and Return therefore record two entries apiece.
    EXPECT_TRUE(key(&button, Qt::Key_Space));
    EXPECT_TRUE(key(&button, Qt::Key_Return));
    button.setEnable(false);
    EXPECT_FALSE(key(&button, Qt::Key_Return));
    EXPECT_EQ(delegate.calls, QStringList({"key", "action", "key", "action"}));
}

TEST_F(QVButtonTest, GoneTargetGetsNothingAndNoHoverWithoutSupport)
{
    QVButton button(QStringLiteral("卖出"), QPixmap(), false);
    button.resize(80, 24);
    int actions = 0;
    {
        // The target dies at the end of this block, before the press, and its callback must be
        // dropped with it.
        QObject target;
        button.addTarget(&target, [&](QVButton*) { ++actions; });
    }
    int clicks = 0;
    // The clicked signal is a second route besides the targets and still reports the press when
    // the target is gone.
    QObject::connect(&button, &QVButton::clicked, [&] { ++clicks; });
    press(&button);
    EXPECT_EQ(actions, 0) << "the target is gone";
    EXPECT_EQ(clicks, 1);

    RecordingButtonDelegate delegate;
    button.setDelegate(&delegate);
    button.setHoverBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_over")));
    hover(&button);
    EXPECT_TRUE(delegate.calls.isEmpty()) << "no hover without supportHover";
    EXPECT_FALSE(button.isHovered());
    EXPECT_NE(button.cursor().shape(), Qt::PointingHandCursor);
    // Turning hover support on changes the cursor at once, without waiting for the pointer to
    // enter.
    button.setSupportHover(true);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(QVButtonTest, HoverLookAndRestore)
{
    QVButton button(QStringLiteral("行情"), QPixmap(), true);
    button.resize(80, 24);
    // The background is set twice: the default colour is what the button returns to after a hover,
    // the other is what it shows now. The title needs no such pair, since it returns to its normal
    // title colour.
    button.setDefaultBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_nor")));
    button.setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_nor")));
    button.setHoverBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_over")));
    button.setTitleColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    button.setHoverTitleColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_focus")));
    hover(&button);
    EXPECT_EQ(button.backgroundColor(), skin("kTheme_btnc_over"));
    EXPECT_EQ(button.lblTitle()->textColor(), skin("kTheme_t_focus"));
    unhover(&button);
    EXPECT_EQ(button.backgroundColor(), skin("kTheme_btnc_nor"));
    EXPECT_EQ(button.lblTitle()->textColor(), skin("kTheme_t_main"));
}

TEST_F(QVButtonTest, LayoutFollowsSizeTallImagesSitInASquareAndTitlesAreCut)
{
    // The image is 10 wide and 30 tall, and its view is later expected to be a 10 x 10 square.
    QVButton button(QStringLiteral("一个很长很长很长的标题"), solidImage(10, 30, Qt::blue), false);
    ASSERT_NE(button.imgView(), nullptr);
    // Setting the same title again forces a layout while no width has been recorded, so the
    // label's width is capped at 0.
    button.setTitle(button.title());
    EXPECT_EQ(button.lblTitle()->width(), 0) << "no size recorded yet";
    button.resize(60, 40);
    // Qt holds back the resize event of a hidden widget until it is shown, so the new width of 60
    // reaches the layout here.
    button.show();
    EXPECT_EQ(button.imgView()->size(), QSize(10, 10));
    EXPECT_EQ(button.lblTitle()->width(), 60) << "the title is cut to the button's width";
    EXPECT_EQ(button.lblTitle()->lineBreakMode(), Qt::ElideRight);

    QVButton noImage;
    EXPECT_EQ(noImage.imgView(), nullptr);
    noImage.setImage(QPixmap());
    EXPECT_EQ(noImage.imgView(), nullptr) << "a null image is ignored";
}

class HoverButtonsTest : public ControlsTest {};

TEST_F(HoverButtonsTest, HoverButtonSwapsImagesOnlyWithNeedHover)
{
    HoverButton button;
    button.resize(30, 30);
    EXPECT_TRUE(button.hoverBorder());
    EXPECT_FALSE(HoverButton(QRect(0, 0, 10, 10), nullptr).hoverBorder()) << "made with a frame: no border";
    // Copies of a pixmap share its cache key, so comparing keys shows which of the two images was
    // chosen and not just that it looks alike.
    const QPixmap normal = solidImage(8, 8, Qt::red), alt = solidImage(8, 8, Qt::green);
    button.setImage(normal);
    button.setAlternateImage(alt);
    hover(&button);
    EXPECT_EQ(button.shownImage().cacheKey(), normal.cacheKey()) << "needHover off";
    EXPECT_FALSE(button.isBorderShown());
    // Leaving the button before changing the setting lets the next hover arrive as a fresh enter.
    unhover(&button);

    button.setNeedHover(true);
    hover(&button);
    EXPECT_EQ(button.shownImage().cacheKey(), alt.cacheKey());
    EXPECT_TRUE(button.isBorderShown());
    unhover(&button);
    EXPECT_EQ(button.shownImage().cacheKey(), normal.cacheKey());
    EXPECT_FALSE(button.isBorderShown());

    hover(&button);
    press(&button);
    EXPECT_FALSE(button.isBorderShown()) << "a press clears the border";
    release(&button);
    unhover(&button);
    // With this flag set, a press during a hover leaves the border in place.
    button.setNoCleanWhenMouseDown(true);
    hover(&button);
    press(&button);
    EXPECT_TRUE(button.isBorderShown());
    release(&button);
}

TEST_F(HoverButtonsTest, CustomButtonStylesAndDot)
{
    // Style 1 adds an underline on hover and style 2 takes the hand cursor away. Style 7 contains
    // the bits of 1 and still has no underline, so styles don't simply add up as flags.
    struct Case {
        quint64 style;
        bool underline, hand;
    } cases[] = {{0, false, true}, {1, true, true}, {2, false, false}, {7, false, false}};
    for (const Case& c : cases) {
        // The factory returns a plain pointer without a parent, so the loop deletes the button
        // itself.
        QVCustomButton* button = QVCustomButton::buttonWithStyle(c.style);
        button->resize(60, 20);
        button->show();
        EXPECT_TRUE(button->dotView()->isHidden());
        // The flag reads "not hidden" from the start although the dot is hidden.
        // setHiddenDot(false) below must therefore act even though the value doesn't change, and
        // skipping equal values would keep the dot away.
        EXPECT_FALSE(button->hiddenDot());
        hover(button);
        EXPECT_EQ(button->bottomLine()->isVisible(), c.underline) << c.style;
        EXPECT_EQ(button->showsHandCursor(), c.hand) << c.style;
        unhover(button);
        EXPECT_FALSE(button->bottomLine()->isVisible());
        EXPECT_FALSE(button->showsHandCursor());
        button->setHiddenDot(false);
        EXPECT_TRUE(button->dotView()->isVisible());
        // The 8-point dot touches the top edge and ends 14 points short of the right one: 60 - 14
        // - 8 = 38.
        EXPECT_EQ(button->dotView()->geometry(), QRect(60 - 14 - 8, 0, 8, 8));
        delete button;
    }
}

TEST_F(HoverButtonsTest, HoverLineIsRedUntilSet)
{
    QVHoverLineButton button;
    button.resize(60, 20);
    button.show();
    EXPECT_EQ(button.bottomLine()->backgroundColor(), QColor(Qt::red));
    hover(&button);
    EXPECT_TRUE(button.bottomLine()->isVisible());
    // The line is 1 point high and leaves 1 point free beneath it: in a height of 20 it lies at y
    // = 18.
    EXPECT_EQ(button.bottomLine()->geometry(), QRect(0, 18, 60, 1));
    unhover(&button);
    EXPECT_FALSE(button.bottomLine()->isVisible());
    button.setBottomLineColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_link")));
    // The new colour reaches the line view at once, even while the line is hidden.
    EXPECT_EQ(button.bottomLine()->backgroundColor(), skin("kTheme_t_link"));
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(HoverButtonsTest, CustomButtonColoursByEnabledStateAndActsOnRelease)
{
    CustomButton button;
    button.setText(QStringLiteral("设置"));
    button.resize(80, 24);
    EXPECT_EQ(button.titleColor(), skin("kTheme_t_main"));
    button.setEnabled(false);
    EXPECT_EQ(button.titleColor(), skin("kTheme_t_secondary"));
    button.setEnabled(true);
    // The image is centred in the height, (24 - 16) / 2 = 4, and placed 3 points from the left.
    // The title below follows the same rule: (24 - 14) / 2 = 5.
    EXPECT_EQ(CustomButton::imageRect({80, 24}, {16, 16}), QRectF(3, 4, 16, 16));
    EXPECT_EQ(CustomButton::titleOrigin({80, 24}, {20, 14}), QPointF(40, 5));
    int clicks = 0;
    QObject::connect(&button, &CustomButton::clicked, [&] { ++clicks; });
    press(&button);
    // Unlike QVButton, which acts on the press, this button waits for the release.
    EXPECT_EQ(clicks, 0) << "nothing on mouse-down";
    release(&button);
    EXPECT_EQ(clicks, 1);
}

} // namespace
