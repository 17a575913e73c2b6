// The module palette: which sources and tiles each user is offered, refused trade sources with
// their account guidance, and what a tile click hands on and records.
#include "tests/quote/panels/PanelTestSupport.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "ui/panels/QVToolBarVC.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QTest>

using paneltest::PanelWidgetTest;

namespace {

struct PaletteRecorder : QVToolBarVCDelegate {
    void createDesignationVC(int type) override { types << type; }
    QList<int> types;
};

struct PaletteUser {
    const char* what;
    QString status = QStringLiteral("6");
    bool aShare = false;
    QString hkLevel = QStringLiteral("LV2");
    bool futuresSwitch = false;
    QString futuresStatus;
    QString usStatus = QStringLiteral("2");
    QString aStatus;
};

void applyPaletteUser(const PaletteUser& p)
{
    UserModel& u = UserModel::currentUser();
    u.setStatus(p.status);
    u.marketPermission().ASharePermission = p.aShare;
    u.marketPermission().hkPermission = p.hkLevel;
    u.whiteList().supportSpTrade = p.futuresSwitch;
    u.setHkFuturesStockStatus(p.futuresStatus);
    u.setUsStockStatus(p.usStatus);
    u.setAgtStockStatus(p.aStatus);
}

} // namespace

using PanelPalette = PanelWidgetTest;

TEST_F(PanelPalette, SourcesAndTilesFollowTheUsersRights)
{
    struct Case {
        PaletteUser user;
        int category;
        int row;
        QStringList sources;
        QList<int> tiles;
    };
    const Case cases[] = {
        {{"quotes"}, 0, 0, {}, {2, 1}},
        {{"no A-share permission, lists"}, 1, 3, {"通用", "港股市场", "美股市场", "窝轮"}, {61}},
        {{"A-share permission, lists", "6", true}, 1, 3, {"通用", "港股市场", "美股市场", "A股市场", "窝轮"}, {58, 59, 60}},
        {{"real-time Hong Kong quotes"}, 1, 1, {"通用", "港股市场", "美股市场", "窝轮"}, {52, 53, 54}},
        {{"delayed Hong Kong quotes", "6", false, "BMP"}, 1, 1, {"通用", "港股市场", "美股市场", "窝轮"}, {54}},
        {{"securities account not open", "5"}, 2, 0, {}, {3, 4, 5, 6}},
        {{"futures account open", "6", false, "LV2", true, "2"}, 2, 2, {"港股市场", "美股市场", "期货"}, {31, 39, 32, 33, 34}},
        {{"futures switch without account", "6", false, "LV2", true, "1"}, 2, 0, {"港股市场", "美股市场"}, {3, 4, 5, 6}},
        {{"tools"}, 3, 0, {}, {102, 103, 104}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.what);
        applyPaletteUser(c.user);
        QVToolBarVC palette;
        palette.tabViewDidSelectIndex(c.category);
        EXPECT_EQ(palette.leftDataArray(), c.sources);
        palette.selectSourceRow(c.row);
        EXPECT_EQ(palette.currentSources(), c.tiles);
        EXPECT_EQ(palette.tileGrid()->count(), c.tiles.size());
    }
}

TEST_F(PanelPalette, APermissionNotificationReloadsTheTiles)
{
    applyPaletteUser({"delayed", "6", false, "BMP"});
    QVToolBarVC palette;
    palette.show();
    palette.tabViewDidSelectIndex(1);
    palette.selectSourceRow(1);
    EXPECT_EQ(palette.tileGrid()->count(), 1);
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV1");
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QStringLiteral("object"), 1}});
    EXPECT_EQ(palette.tileGrid()->count(), 3);
}

TEST_F(PanelPalette, AClosedUsAccountRefusesItsSourceAndOffersTheOpening)
{
    applyPaletteUser({"US closed", "6", false, "LV2", false, "", "1"});
    QVToolBarVC palette;
    palette.tabViewDidSelectIndex(2);
    palette.sourceRowClicked(1);
    palette.selectSourceRow(1);
    EXPECT_EQ(palette.selectRow(), 0);
    EXPECT_EQ(palette.currentSources(), (QList<int>{3, 4, 5, 6}));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains(QStringLiteral("美股"))) << questions.first().toStdString();
    EXPECT_EQ(lastButtons.value(0), QStringLiteral("去开户"));
}

TEST_F(PanelPalette, ATileClickHandsOnItsTypeAndRecordsItsEvent)
{
    QVToolBarVC palette;
    PaletteRecorder rec;
    palette.setDelegate(&rec);
    palette.tileClicked(2, 1);
    palette.tileClicked(2, 2); // the double click's second press adds nothing
    palette.tileClicked(31, 1); // the futures ticket records no event
    EXPECT_EQ(rec.types, (QList<int>{2, 31}));
    EXPECT_EQ(palette.recordedEvents(), QStringList{QStringLiteral("Panel_Quotation_Quotation")});
    // A type outside the catalogue.
    EXPECT_EQ(QVToolBarVC::currentSelectTabModel(20).name, QStringLiteral("sys name"));
    EXPECT_FALSE(QVToolBarVC::currentSelectTabModel(20).img.isNull());
    EXPECT_EQ(QVToolBarVC::usageEventKey(20), QString());
}

TEST_F(PanelPalette, EveryTileHasItsOwnPictureInBothSkins)
{
    const QList<int> types = {2, 1, 0, 52, 53, 54, 3, 4, 5, 6, 39, 102, 103, 104, 105};
    auto& skins = QVSkinThemeManager::shareSkinManager();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(id);
        const QImage generic = qv::skinImage(QStringLiteral("QVStock_config")).toImage();
        QList<QImage> seen;
        for (int type : types) {
            const QImage picture = QVToolBarVC::currentSelectTabModel(type).img.toImage();
            ASSERT_FALSE(picture.isNull()) << id << " " << type;
            EXPECT_GE(picture.deviceIndependentSize().width(), 40) << id << " " << type;
            EXPECT_NE(picture, generic) << "the generic picture for " << type << " in skin " << id;
            EXPECT_FALSE(seen.contains(picture)) << "a picture shared by " << type << " in skin " << id;
            seen << picture;
        }
    }
    skins.switchThemeStyleByID(0);
}

TEST_F(PanelPalette, APaletteMadeInOneSkinPaintsTheNextSkinsColours)
{
    // Made and shown in the white skin, with the source column of "列表" open.
    QVToolBarVC palette;
    palette.resize(400, 300);
    palette.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    palette.tabViewDidSelectIndex(1);
    auto& skins = QVSkinThemeManager::shareSkinManager();
    for (int id : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        SCOPED_TRACE(id);
        skins.switchThemeStyleByID(id);
        const QColor page = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
        const QColor grid = qv::skinColor(QStringLiteral("kTheme_l_grid"));
        const QColor chosenInk = qv::skinColor(QStringLiteral("kTheme_btnc_h"));
        ASSERT_GT(qvtest::colorDistance(page, grid), 8) << "the test needs the two backgrounds apart";
        const QImage shot = qvtest::renderWidget(palette);
        const QRect tiles = palette.tileGrid()->geometry();
        const QRect sources = palette.sourceList()->geometry();
        // The tile grid below its tiles, the palette's own margin and the source column below
        // its rows.
        EXPECT_TRUE(qvtest::colorAt(shot, tiles.bottomRight() - QPoint(10, 10), page)) << "tile grid";
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(sources.right() + 4, 200), page)) << "margin";
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(sources.center().x(), sources.bottom() - 5), grid)) << "source column";
        // The chosen row (0) in the page colour with its marker, the next row in the grid colour.
        const QRect row0 = palette.sourceList()->visualItemRect(palette.sourceList()->item(0))
                               .translated(sources.topLeft());
        const QRect row1 = palette.sourceList()->visualItemRect(palette.sourceList()->item(1))
                               .translated(sources.topLeft());
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(row0.right() - 2, row0.top() + 3), page)) << "chosen row";
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(row0.left(), row0.center().y()), chosenInk)) << "marker";
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(row1.right() - 2, row1.top() + 3), grid)) << "other row";
        // The line under the category strip.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, QVToolBarVC::kStripHeight),
                                    qv::skinColor(QStringLiteral("kTheme_f_main"))))
            << "strip line";
        // The tiles' captions in the skin's text colour.
        QListWidgetItem* tile = palette.tileGrid()->item(0);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->foreground().color(), qv::skinColor(QStringLiteral("kTheme_t_main")));
    }
}

TEST_F(PanelPalette, AMouseClickOnATileHandsOnItsTypeOnceAndLeavesNoFocusFrame)
{
    QVToolBarVC palette;
    PaletteRecorder rec;
    palette.setDelegate(&rec);
    palette.resize(400, 300);
    palette.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    QListWidget* grid = palette.tileGrid();
    ASSERT_EQ(grid->count(), 2);
    const QPoint second = grid->visualItemRect(grid->item(1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(rec.types, QList<int>{1});
    EXPECT_FALSE(grid->hasFocus()) << "a focused grid draws a frame around the current tile's caption";
    // A double click (a click, then the second press as a double click) requests the module once
    // more, not twice.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(rec.types, (QList<int>{1, 1}));
}

namespace {

// The ink of a rectangle of a picture: the bounding box of the pixels unlike its first one.
QRect inkIn(const QImage& image, const QRect& area)
{
    const QColor ground = image.pixelColor(area.topLeft());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != ground)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

// In English the tiles' captions and the sources' names are longer than the palette's Chinese: a
// caption wider than its tile takes a second line under the picture rather than an ellipsis, and
// a source's name a second line in its row rather than running out of the narrow list at both
// sides.
TEST_F(PanelPalette, EnglishCaptionsAndSourcesStandWhole)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    applyPaletteUser({"English", QStringLiteral("6"), true, QStringLiteral("LV2"), true, QStringLiteral("2")});
    QVToolBarVC palette;
    palette.resize(400, 320);
    palette.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));

    palette.tabViewDidSelectIndex(3); // the tools: "Smart tracking", "Correlation analysis", ...
    QListWidget* grid = palette.tileGrid();
    ASSERT_GE(grid->count(), 3);
    grid->doItemsLayout();
    const QImage tiles = grid->viewport()->grab().toImage();

    const QFontMetrics metrics(grid->font());
    int wrapped = 0;
    for (int i = 0; i < grid->count(); ++i) {
        const QString caption = grid->item(i)->text();
        SCOPED_TRACE(caption.toStdString());
        const QRect tile = grid->visualItemRect(grid->item(i));
        const QRect under(tile.left(), tile.top() + grid->iconSize().height() + 2, tile.width(),
                          tile.height() - grid->iconSize().height() - 2);
        const QRect ink = inkIn(tiles, under & tiles.rect());
        ASSERT_FALSE(ink.isNull());
        if (metrics.horizontalAdvance(caption) > tile.width() - 8) {
            ++wrapped;
            EXPECT_GT(ink.height(), metrics.height() * 3 / 2) << "a caption wider than its tile stands on one line, cut";
        }
    }
    EXPECT_GE(wrapped, 1) << "no English caption is wider than its tile";

    palette.tabViewDidSelectIndex(2); // the trade sources: "HK Market", "US Market", "A-share market", ...
    QListWidget* sources = palette.sourceList();
    ASSERT_GE(sources->count(), 3);
    sources->doItemsLayout();
    const QImage rows = sources->viewport()->grab().toImage();
    for (int i = 0; i < sources->count(); ++i) {
        SCOPED_TRACE(sources->item(i)->text().toStdString());
        const QRect row = sources->visualItemRect(sources->item(i)) & rows.rect();
        // Past the chosen row's marker at the left edge (2 pixels).
        const QRect inside = row.adjusted(2, 0, 0, 0);
        const QRect ink = inkIn(rows, inside);
        ASSERT_FALSE(ink.isNull());
        EXPECT_GT(ink.left(), inside.left()) << "the name runs out of the list at the left";
        EXPECT_LT(ink.right(), inside.right()) << "the name runs out of the list at the right";
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
