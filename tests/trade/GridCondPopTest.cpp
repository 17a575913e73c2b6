// The order-form info pop-up: its content size for one line and for a wrapped text, the grid
// variant's two lines split at their first colon, and the alignment set before it is shown.
#include "trade/confirm/QVGridCondPopVC.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(GridCondPop, ContentSizeOfOneLineAndOfAWrappedText)
{
    QVGridCondPopVC pop;
    const QString text = QStringLiteral("委托价格已超出价格范围,继续下单,会被拒绝.");
    const QSizeF one = pop.getCurrentShowInfoWithSize(text);
    EXPECT_DOUBLE_EQ(one.height(), 21);
    // With false the helper yields the unwrapped text width, despite its name; with true, as used
    // further down, it yields the wrapped height.
    EXPECT_DOUBLE_EQ(one.width(), QVGridCondPopVC::getHeightLineWithString(text, false) + 8);
    EXPECT_EQ(pop.txtField()->text(), text);
    // Empty text measures 0 wide, so only the 8 of padding remains.
    EXPECT_EQ(pop.getCurrentShowInfoWithSize(QString()), QSizeF(8, 21));

    QString longText;
    // Growing by measured width instead of a fixed count gets the text just past the limit
    // whatever font is in use.
    while (QVGridCondPopVC::getHeightLineWithString(longText, false) <= QVGridCondPopVC::kMaxLineWidth)
        longText += QStringLiteral("价格范围 ");
    const QSizeF wrapped = pop.getCurrentShowInfoWithSize(longText);
    // The width stops at 2000 plus the same 8 of padding, however far the text overshoots.
    EXPECT_DOUBLE_EQ(wrapped.width(), 2008);
    EXPECT_GT(wrapped.height(), 21) << "two lines";
    EXPECT_DOUBLE_EQ(wrapped.height(), QVGridCondPopVC::getHeightLineWithString(longText, true) + 4);
}

TEST(GridCondPop, GridVariantShowsTwoSplitLines)
{
    QVGridCondPopVC grid(true);
    grid.resize(200, 40);
    grid.show();
    const QSizeF size = grid.getCurrentShowInfoWithSize(QStringLiteral("首次触发价格:12.5"));
    EXPECT_DOUBLE_EQ(size.height(), 21);
    // A child of an unshown widget always reports itself invisible, so this check means something
    // only after show().
    EXPECT_FALSE(grid.txtField()->isVisible());
    grid.setGridCondInfo({QStringLiteral("首次触发价格:12.5"), QStringLiteral("每格:a:b")});
    EXPECT_EQ(grid.priTit()->text(), QStringLiteral("首次触发价格:"));
    EXPECT_EQ(grid.priTxt()->text(), QStringLiteral("12.5"));
    EXPECT_EQ(grid.numTit()->text(), QStringLiteral("每格:"));
    EXPECT_EQ(grid.numTxt()->text(), QStringLiteral("a:b")) << "everything after the first colon";

    QVGridCondPopVC plain;
    plain.setAlignment(Qt::AlignRight);
    plain.getCurrentShowInfoWithSize(QStringLiteral("12.5"));
    plain.resize(plain.tmpSize().toSize());
    plain.show();
    // Masked rather than compared, since the alignment may also carry a vertical flag.
    EXPECT_TRUE(plain.txtField()->alignment() & Qt::AlignRight);
}
