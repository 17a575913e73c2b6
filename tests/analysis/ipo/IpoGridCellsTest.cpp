// The IPO lists' cells: where the prospectus, margin and help icons go, that a mouse-down is
// handed on without taking the click, and that the help icon is read again only on a change.
#include "analysis/ipo/QVNewStockIPOHeaderCell.h"
#include "analysis/ipo/QVStockIpoCell.h"

#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QIcon>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The cell drawn on a plain background.
QImage drawnImage(QVStockIpoCell& cell, const QRectF& frame)
{
    QImage image(200, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    cell.setBgColor(Qt::white);
    cell.setBorderColor(Qt::white);
    cell.QVTableGridCell::drawWithFrame(p, frame, nullptr);
    return image;
}

// The rectangle of the pixels the cell changed.
QRect drawnArea(QVStockIpoCell& cell, const QRectF& frame)
{
    const QImage image = drawnImage(cell, frame);
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                area |= QRect(x, y, 1, 1);
    return area;
}

class IpoGridCells : public ::testing::Test {
protected:
    void SetUp() override { controltest::useSkin(QVSkinThemeManager::kWhiteSkinID); }
};

} // namespace

TEST_F(IpoGridCells, IconPlacesInTheCellAndHeaderFrames)
{
    const QRectF frame(40, 0, 100, 24);
    EXPECT_EQ(QVStockIpoCell::prospectusRect(frame), QRectF(81, 3, 18, 18));
    EXPECT_EQ(QVStockIpoCell::marginRect(frame), QRectF(118, 3, 18, 18));
    // The primary sort column keeps 15 points for its arrow.
    EXPECT_EQ(QVNewStockIPOHeaderCell::iconRect(frame, 1), QRectF(120, 5, 18, 18));
    EXPECT_EQ(QVNewStockIPOHeaderCell::iconRect(frame, 0), QRectF(105, 5, 18, 18));
    EXPECT_EQ(QVNewStockIPOHeaderCell::titleRect(frame, 1, 14).width(), 74);
    EXPECT_EQ(QVNewStockIPOHeaderCell::titleRect(frame, 0, 14).width(), 59);
}

TEST_F(IpoGridCells, AnEmptyProspectusCellDrawsOnlyItsCentredIcon)
{
    QVStockIpoCell cell;
    cell.setObjectValue(QString());
    const QRectF frame(40, 0, 100, 24);
    EXPECT_TRUE(drawnArea(cell, frame).isNull());
    cell.setIsProspectus(true);
    const QRect area = drawnArea(cell, frame);
    ASSERT_FALSE(area.isNull());
    EXPECT_TRUE(QVStockIpoCell::prospectusRect(frame).toRect().contains(area)) << area.x() << "," << area.width();
    EXPECT_NEAR(area.center().x(), 90, 2);
}

TEST_F(IpoGridCells, MarginIconOnlyForTheFinancingTag)
{
    const QRectF frame(0, 0, 150, 24);
    for (const char* tag : {"0", "", "1"}) {
        QVStockIpoCell cell;
        cell.setHasFinTag(QString::fromLatin1(tag));
        const QRect area = drawnArea(cell, frame);
        if (QByteArray(tag) == "1") {
            ASSERT_FALSE(area.isNull());
            EXPECT_TRUE(QVStockIpoCell::marginRect(frame).toRect().contains(area));
        } else {
            EXPECT_TRUE(area.isNull()) << tag;
        }
    }
}

// A name too long for its cell beside the margin icon (an English name) is cut before the icon,
// never drawn under it; without the icon it keeps the whole width.
TEST_F(IpoGridCells, ALongNameStopsShortOfTheMarginIcon)
{
    const QRectF frame(0, 0, 150, 24);
    const QString name = QStringLiteral("PUKUN INTELLIGENT MANUFACTURING HOLDINGS");
    QVStockIpoCell iconOnly;
    iconOnly.setHasFinTag(QStringLiteral("1"));
    const QImage icon = drawnImage(iconOnly, frame);
    QVStockIpoCell named;
    named.setHasFinTag(QStringLiteral("1"));
    named.setObjectValue(name);
    const QImage both = drawnImage(named, frame);
    const int iconLeft = int(QVStockIpoCell::marginRect(frame).left());
    int rightmostText = -1;
    for (int y = 0; y < both.height(); ++y)
        for (int x = 0; x < both.width(); ++x)
            if (both.pixelColor(x, y) != icon.pixelColor(x, y))
                rightmostText = std::max(rightmostText, x);
    EXPECT_GT(rightmostText, 60) << "the name is drawn";
    EXPECT_LT(rightmostText, iconLeft) << "the name runs into the icon at " << iconLeft;

    QVStockIpoCell plain;
    plain.setObjectValue(name);
    EXPECT_GE(drawnArea(plain, frame).right(), iconLeft) << "without the icon the name takes the whole width";
}

TEST_F(IpoGridCells, MouseDownsAreHandedOnAndTheHeaderIconReloadsOnlyOnAChange)
{
    QVStockIpoCell cell;
    std::vector<std::pair<qint64, qint64>> downs;
    cell.setIpoMouseDownBlock([&](qint64 column, qint64 row, QMouseEvent*, const QRectF&) { downs.emplace_back(column, row); });
    EXPECT_FALSE(cell.trackMouse(nullptr, 3, 7, QRectF(0, 0, 10, 10), nullptr));
    EXPECT_EQ(downs, (std::vector<std::pair<qint64, qint64>>{{3, 7}}));

    QVNewStockIPOHeaderCell header;
    EXPECT_EQ(header.iconLoads(), 1);
    header.setTipsHeader(1);
    header.setTipsHeader(1);
    EXPECT_EQ(header.iconLoads(), 2);
    // A mouse-moved callback's answer never takes the move; a mouse-down callback's does.
    header.setGridHeaderCellMouseMovedBlock([](qint64, QMouseEvent*, const QRectF&) {});
    EXPECT_FALSE(header.trackMouseMoved(nullptr, 0, QRectF(), nullptr));
    EXPECT_FALSE(header.trackMouse(nullptr, 0, QRectF(), nullptr));
    header.setHeaderCellMouseDownBlock([](qint64, QMouseEvent*, const QRectF&) { return true; });
    EXPECT_TRUE(header.trackMouse(nullptr, 0, QRectF(), nullptr));
}

TEST_F(IpoGridCells, TheHeaderIconIsTheSkinsOwnAfterASkinSwitch)
{
    QVNewStockIPOHeaderCell header;
    // The white skin's prompt icon is a neutral grey, the dark skin's a bluish one.
    auto bluishIconPixels = [&] {
        QImage image(120, 28, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            header.drawInteriorWithFrame(p, QRectF(0, 0, 120, 28), nullptr);
        }
        int bluish = 0;
        const QRect icon = QVNewStockIPOHeaderCell::iconRect(QRectF(0, 0, 120, 28), header.priority()).toRect();
        for (int y = icon.top(); y <= icon.bottom(); ++y)
            for (int x = icon.left(); x <= icon.right(); ++x)
                if (const QColor c = image.pixelColor(x, y); c.blue() - c.red() > 15)
                    ++bluish;
        return bluish;
    };
    EXPECT_EQ(bluishIconPixels(), 0);
    controltest::useSkin(QVSkinThemeManager::kDarkSkinID);
    EXPECT_GT(bluishIconPixels(), 0);
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    EXPECT_EQ(bluishIconPixels(), 0);
}

// The performance list draws the grey-market mark in a 40 x 16 slot: the artwork fills it in
// both skins instead of a small square lost in its middle.
TEST_F(IpoGridCells, TheGreyMarketMarkFillsItsSlotInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        const QIcon mark = QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVNewStockIpo_secretly"));
        QImage image(40, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            mark.paint(&p, QRect(0, 0, 40, 16));
        }
        QRect painted;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > 128)
                    painted |= QRect(x, y, 1, 1);
        EXPECT_GE(painted.width(), 36) << skin;
        EXPECT_GE(painted.height(), 14) << skin;
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}
