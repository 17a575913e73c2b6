// Pictures of every settings page in both skins, for a person to look at (QV_TEST_SHOTS_DIR
// keeps them), probed for the skin's colours: toolbar, page, panel and text.
#include "tests/ui/settings/SettingsTestSupport.h"

#include "tests/support/WidgetProbe.h"
#include "ui/settings/QVDealSetter.h"
#include "ui/settings/QVHqSettingVC.h"
#include "ui/settings/QVSetterWindowCtr.h"

#include <QToolButton>

namespace {

QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

TEST(SettingsShots, EveryPageInBothSkins)
{
    settingstest::useTestAccount();
    UserModel::currentUser().setStatus(QStringLiteral("6"));
    const struct {
        int type;
        int tab;
        const char* name;
    } pages[] = {{0, -1, "display"}, {1, 0, "trading_confirm"}, {1, 3, "trading_unlock"}, {1, 4, "trading_position"},
                 {2, 0, "alerts"},   {3, 0, "security_notice"}, {3, 1, "security_password"}, {3, 2, "security_factor"}, {4, 0, "quotes_rights"},
                 {4, 1, "quotes_frequency"}, {4, 2, "quotes_charts"}, {5, -1, "shortcuts"}};
    for (int skinId : {0, 1}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skinId);
        QVSetterWindowCtr window;
        window.showAndSelect(0);
        for (const auto& p : pages) {
            const std::string what = std::string(p.name) + (skinId ? "_dark" : "_white");
            SCOPED_TRACE(what);
            window.selectTab(p.type, p.tab);
            QCoreApplication::processEvents();
            const QImage shot = qvtest::saveShot(window, QStringLiteral("settings_%1.png").arg(QString::fromStdString(what)));
            const QSize size = window.size();
            ASSERT_EQ(shot.size(), size);
            // The toolbar strip, the page behind the panel, the panel and its texts.
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(size.width() - 4, 10), skin("kTheme_FastBar_Bg")));
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(4, size.height() - 3), skin("kTheme_trade_bg")));
            const QRect body(0, 60, size.width(), size.height() - 60);
            EXPECT_GT(qvtest::countColor(shot, body, skin("kTheme_src_nor"), 2), size.width() * 40);
            EXPECT_TRUE(qvtest::hasColor(shot, body, skin(p.type == 5 ? "kTheme_t_gray" : "kTheme_t_main"), 40));
        }
        // The red mark of the trading item (status 6, unlock tab seen above) is gone.
        EXPECT_EQ(window.tradingItemImageName(), u"QVCommon_icon_calculator");
    }
}
