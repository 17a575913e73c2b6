// The account-opening guide's placeholder is the skins' code picture (finder squares and
// modules), in the white and in the dark skin, and not the bare framed square drawn when the
// picture is missing.
#include "ui/web/QVLeadOpenAccountVC.h"

#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"

#include <QLabel>

#include <utility>

#include <gtest/gtest.h>

TEST(LeadOpenAccountPicture, ThePlaceholderIsTheCodePictureInEachSkin)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    auto& skin = QVSkinThemeManager::shareSkinManager();
    const QColor module(0xC5, 0xCC, 0xD6);
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(id);
        skin.switchThemeStyleByID(id);
        QVLeadOpenAccountVC guide;
        guide.resize(320, 280);
        ASSERT_FALSE(guide.showsDownloadedCode());
        const QPixmap shown = guide.loadImageView()->pixmap();
        ASSERT_FALSE(shown.isNull());
        const QImage image = shown.toImage().convertToFormat(QImage::Format_ARGB32);
        // Positions in the code's own 23-module grid (a quiet module all round).
        const double cell = image.width() / 23.0;
        auto at = [&](double column, double row) { return QPoint(int(column * cell), int(row * cell)); };
        // The top-left finder: its solid centre, the white gap inside its ring, its ring.
        EXPECT_TRUE(qvtest::colorAt(image, at(4.5, 4.5), module, 12));
        EXPECT_TRUE(qvtest::colorAt(image, at(2.5, 4.5), Qt::white, 12));
        EXPECT_TRUE(qvtest::colorAt(image, at(1.5, 4.5), module, 12));
        // The other two finders.
        EXPECT_TRUE(qvtest::colorAt(image, at(18.5, 4.5), module, 12));
        EXPECT_TRUE(qvtest::colorAt(image, at(4.5, 18.5), module, 12));
        // Modules fill the middle as well.
        EXPECT_GT(qvtest::countColor(image, QRect(at(9, 9), at(14, 14)), module, 12), 0);
    }
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// The router keeps its guide across skin switches: the texts above and below the code take the
// new skin's text colour, which reads on the new background.
TEST(LeadOpenAccountPicture, TheTipsTakeTheTextColourOfTheSkinSwitchedTo)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (const auto& [from, to] : {std::pair{QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID},
                                   std::pair{QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}}) {
        SCOPED_TRACE(to);
        skin.switchThemeStyleByID(from);
        const QColor before = skin.colorForName(QStringLiteral("kTheme_t_main"));
        QVLeadOpenAccountVC guide;
        guide.resize(320, 280);
        skin.switchThemeStyleByID(to);
        const QColor text = skin.colorForName(QStringLiteral("kTheme_t_main"));
        ASSERT_NE(text, before);
        const QImage picture = guide.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        for (QLabel* tips : {guide.topTips(), guide.bottomTips()}) {
            SCOPED_TRACE(tips->text().toStdString());
            const QRect area = tips->geometry();
            EXPECT_GT(qvtest::countColor(picture, area, text, 24), 0);
        }
    }
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}
