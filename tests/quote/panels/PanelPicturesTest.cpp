// The pictures of the style pickers and of the template gallery's item buttons come from the
// skins: each picker tile paints its layout thumbnail in the colours of the skin in use, and the
// gallery item's delete and edit buttons show pictures rather than their stand-in captions.
#include "tests/quote/panels/PanelTestSupport.h"

#include "panels/QVAgentCollectionViewItem.h"
#include "ui/panels/QVPanelTabVC.h"
#include "tests/support/WidgetProbe.h"
#include "trade/futures/QVSpTradeVC.h"
#include "trade/workspace/QVTradeChartsVC.h"

#include <QToolButton>

using paneltest::PanelWidgetTest;

namespace {

class PanelPictures : public PanelWidgetTest {
protected:
    void TearDown() override
    {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        PanelWidgetTest::TearDown();
    }
};

// Pixels of the area that differ from the colour at the tile's corner (its background).
int paintedOverBackground(const QImage& image, const QRect& area)
{
    const QColor background = image.pixelColor(1, 1);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qvtest::colorDistance(image.pixelColor(x, y), background) > 12)
                ++count;
    return count;
}

} // namespace

TEST_F(PanelPictures, StylePickerTilesPaintTheirThumbnailInEachSkin)
{
    struct Skin {
        int id;
        const char* label;
        bool light; // the thumbnail's page is light in the white skin, dark in the dark one
    } skins[] = {{QVSkinThemeManager::kWhiteSkinID, "white", true}, {QVSkinThemeManager::kDarkSkinID, "dark", false}};
    const QStringList images = SpLayoutMetrics::pickerImages() + QVTradeChartsVC::styleImages();
    ASSERT_EQ(images.size(), 7);

    for (const Skin& skin : skins) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin.id);
        std::unique_ptr<QVPanelTabVC> picker(QVPanelTabVC::createPanelTabWithImageArray(images));
        picker->resize(QVPanelTabItem::kSize * 4, QVPanelTabItem::kSize * 2);
        picker->setSelectIndex(-1);
        picker->reloadData();
        ASSERT_EQ(picker->items().size(), images.size());
        for (int i = 0; i < images.size(); ++i) {
            SCOPED_TRACE(images[i].toStdString() + " in the " + skin.label + " skin");
            QVPanelTabItem& tile = *picker->items()[i];
            const QImage shot = qvtest::renderWidget(tile);
            // The 84-point thumbnail sits centred in the 100-point tile: its frame, header band
            // and panes cover most of it, where the stand-in left the bare background.
            const QRect thumb(8, 8, 84, 84);
            EXPECT_GT(paintedOverBackground(shot, thumb), thumb.width() * thumb.height() / 4);
            // Just inside the frame's left edge lies the thumbnail's page colour.
            const QColor page = shot.pixelColor(thumb.left() + 1, thumb.center().y());
            if (skin.light)
                EXPECT_GT(page.lightness(), 200) << page.name().toStdString();
            else
                EXPECT_LT(page.lightness(), 60) << page.name().toStdString();
        }
    }
}

TEST_F(PanelPictures, GalleryItemButtonsShowPicturesInEachSkin)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QVAgentCollectionViewItem item;
        for (QToolButton* button : {item.btnDel(), item.btnEdit()}) {
            ASSERT_TRUE(button);
            EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
            EXPECT_TRUE(button->text().isEmpty()) << button->text().toStdString();
            const QImage picture = button->icon().pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32);
            // A white glyph on a dark disc.
            EXPECT_TRUE(qvtest::hasColor(picture, picture.rect(), QColor(Qt::white), 40));
        }
    }
}
