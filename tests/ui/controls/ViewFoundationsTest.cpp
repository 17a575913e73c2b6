/*
 * Checks the geometry helpers for plain widgets, then the base and flipped views built for drawing
 * and clicks. Geometry is compared as exact rectangles after each setter, so the steps of a test
 * build on one another. Drawing is judged from pixels of a rendered image, with the expected
 * colours looked up again after a skin change.
 */
#include "tests/ui/controls/ControlTestSupport.h"

#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVFlippedView.h"
#include "ui/controls/QVViewGeometry.h"

#include <QPainter>

using namespace controltest;

namespace {

TEST(ViewGeometry, SettersMoveOnlyWhatTheyName)
{
    QWidget parent;
    parent.resize(300, 300);
    QWidget view(&parent);
    view.setGeometry(10, 20, 30, 20);
    // Moving the right edge to 100 keeps the width of 30, so x becomes 70; centring on 50 then
    // puts y at 50 - 10 = 40.
    qv::setMaxX(&view, 100);
    EXPECT_EQ(view.geometry(), QRect(70, 20, 30, 20));
    qv::setCenterFrameY(&view, 50);
    EXPECT_EQ(view.geometry(), QRect(70, 40, 30, 20));
    qv::setWidth(&view, 40);
    EXPECT_EQ(view.geometry(), QRect(70, 40, 40, 20)) << "size setters keep the origin";
    EXPECT_DOUBLE_EQ(qv::MaxX(&view), 110);
    EXPECT_DOUBLE_EQ(qv::CenterFrameX(&view), 90);
    EXPECT_DOUBLE_EQ(qv::MaxY(&view), 60);

    // The bounds centre moves the content, not the frame.
    QWidget child(&view);
    child.setGeometry(0, 0, 5, 5);
    EXPECT_DOUBLE_EQ(qv::CenterBoundsX(&view), 20);
    // The centre of a view 40 wide is at 20. Asking for 30 scrolls the content by 10, so the child
    // goes to x -10 while the frame stays.
    qv::setCenterBoundsX(&view, 30);
    EXPECT_DOUBLE_EQ(qv::CenterBoundsX(&view), 30);
    EXPECT_EQ(view.geometry(), QRect(70, 40, 40, 20));
    EXPECT_EQ(child.pos(), QPoint(-10, 0));
}

TEST(ViewGeometry, StackingOrderOnlyForOwnSubviews)
{
    QWidget parent, other;
    auto* a = new QWidget(&parent);
    auto* b = new QWidget(&parent);
    auto* foreign = new QWidget(&other);
    // Qt keeps children() in stacking order with the front one last, so the list can be read as
    // the order of the siblings.
    auto order = [&] { return parent.children(); };
    qv::bringSubviewToFront(&parent, a);
    EXPECT_EQ(order().last(), a);
    qv::sendSubviewToBack(&parent, a);
    EXPECT_EQ(order().first(), a);
    const auto before = order();
    // A widget of another parent and a null pointer are both ignored: neither the order nor the
    // foreign widget's parent may change.
    qv::bringSubviewToFront(&parent, foreign);
    qv::bringSubviewToFront(&parent, nullptr);
    qv::sendSubviewToBack(&parent, foreign);
    EXPECT_EQ(order(), before);
    EXPECT_EQ(foreign->parentWidget(), &other);
    Q_UNUSED(b);
}

TEST(ViewGeometry, TagsAreFoundDepthFirst)
{
    QVBaseView root;
    auto* plain = new QWidget(&root);
    auto* tagged = new QVBaseView(plain);
    tagged->setTag(1933735022 + 2);
    EXPECT_EQ(root.viewWithTag(0), &root) << "a base view starts with tag 0";
    // The match lies under a plain widget that has no tag itself, so the search must go through
    // untagged widgets as well.
    EXPECT_EQ(root.viewWithTag(1933735024), tagged);
    EXPECT_EQ(root.viewWithTag(7), nullptr);
    EXPECT_EQ(qv::viewTag(plain), qv::kNoViewTag);
}

TEST(ViewGeometry, DashedLineLeavesGapsSolidLineDoesNot)
{
    for (bool dash : {false, true}) {
        QImage image(40, 5, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            // A line one pixel wide centred on y 2.5 fills exactly row 2, the row read below. The
            // inner block ends the painter before the image is read.
            qv::drawLine(painter, QPointF(0, 2.5), QPointF(40, 2.5), Qt::black, 1.0, dash);
        }
        int dark = 0;
        for (int x = 0; x < 40; ++x)
            dark += qGray(image.pixel(x, 2)) < 128 ? 1 : 0;
        if (dash) {
            // Forty pixels hold six periods of 6 and a last dash of 3, about 21 dark ones. Pixel 1
            // lies in the first dash and pixel 4 in the first gap.
            EXPECT_NEAR(dark, 20, 2) << "3 on, 3 off";
            EXPECT_LT(qGray(image.pixel(1, 2)), 128);
            EXPECT_GT(qGray(image.pixel(4, 2)), 200);
        } else {
            EXPECT_EQ(dark, 40);
        }
    }
}

class BaseViewTest : public ControlsTest {};

TEST_F(BaseViewTest, BackgroundDrawBlockAndThemeSwitch)
{
    QVBaseView view;
    view.resize(20, 10);
    EXPECT_EQ(qvtest::renderWidget(view).pixelColor(5, 5).alpha(), 0) << "no colour, no background";

    view.setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_bgView")));
    EXPECT_TRUE(qvtest::colorAt(qvtest::renderWidget(view), {5, 5}, skin("kTheme_bgView")));
    useSkin(QVSkinThemeManager::kDarkSkinID);
    EXPECT_TRUE(qvtest::colorAt(qvtest::renderWidget(view), {5, 5}, skin("kTheme_bgView")))
        << "a named colour follows the skin";

    int calls = 0;
    // The block paints the left 5 pixels only, so a pixel at 15 can show whether the background
    // was drawn as well.
    view.setDrawBlock([&](QPainter& painter) {
        ++calls;
        painter.fillRect(QRect(0, 0, 5, 10), Qt::red);
    });
    const QImage shot = qvtest::renderWidget(view);
    EXPECT_GE(calls, 1);
    EXPECT_TRUE(qvtest::colorAt(shot, {2, 5}, Qt::red));
    EXPECT_TRUE(qvtest::colorAt(shot, {15, 5}, skin("kTheme_bgView"))) << "the background is still painted";

    view.setBackgroundColor(qv::ThemeColor());
    view.setDrawBlock({});
    EXPECT_EQ(qvtest::renderWidget(view).pixelColor(15, 5).alpha(), 0) << "an unset colour removes the background";

    EXPECT_DOUBLE_EQ(view.alphaValue(), 1.0);
    view.setAlpha(0.4);
    EXPECT_DOUBLE_EQ(view.alphaValue(), 0.4);
}

struct RecordingFlippedDelegate : FlippedViewDelegate {
    int downs = 0, rightUps = 0;
    void drawViewClickMouseDown(QVFlippedView*, QMouseEvent*) override { ++downs; }
    void flippedViewClickRightMouseUp(QVFlippedView*, QMouseEvent*) override { ++rightUps; }
};

TEST_F(BaseViewTest, FlippedViewReportsClicksAndFills)
{
    QVFlippedView view;
    view.resize(20, 20);
    RecordingFlippedDelegate delegate;
    view.setDelegate(&delegate);
    press(&view);
    release(&view);
    press(&view, Qt::RightButton);
    release(&view, Qt::RightButton);
    // The right press must not count as a down, so after both clicks there is one down and one
    // right release.
    EXPECT_EQ(delegate.downs, 1);
    EXPECT_EQ(delegate.rightUps, 1);
    EXPECT_TRUE(view.isFlipped());
    view.setBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_trade_bg")));
    EXPECT_TRUE(qvtest::colorAt(qvtest::renderWidget(view), {10, 10}, skin("kTheme_trade_bg")));
}

} // namespace
