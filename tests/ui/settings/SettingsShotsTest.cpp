// Pictures of every settings page in both skins, for a person to look at (QV_TEST_SHOTS_DIR
// keeps them), probed for the skin's colours: toolbar, page, panel and text.
#include "tests/ui/settings/SettingsTestSupport.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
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
    } pages[] = {{0, -1, "display"}, {1, 0, "trading_confirm"}, {1, 1, "trading_condition"}, {1, 2, "trading_cost"}, {1, 3, "trading_unlock"}, {1, 4, "trading_position"},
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
            EXPECT_LE(window.currentVc()->minimumSizeHint().height(), window.currentVc()->height()) << "nothing is cut off";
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

TEST(SettingsShots, EnglishPagesFitTheWiderWindow)
{
    settingstest::useTestAccount();
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    const int running = QVLocalizer::language();
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
    {
        QVSetterWindowCtr window;
        window.showAndSelect(0);
        EXPECT_EQ(window.toolbarItem(1)->text(), u"Trade");
        const struct {
            int type;
            int tab;
            const char* name;
        } pages[] = {{0, -1, "display"}, {1, 1, "trading_condition"}, {1, 3, "trading_unlock"}, {3, 0, "security_notice"}, {4, 2, "quotes_charts"}};
        for (const auto& p : pages) {
            SCOPED_TRACE(p.name);
            window.selectTab(p.type, p.tab);
            QCoreApplication::processEvents();
            const QImage shot = qvtest::saveShot(window, QStringLiteral("settings_en_%1.png").arg(QString::fromLatin1(p.name)));
            EXPECT_EQ(window.frameGeometry().width(), 588);
            EXPECT_LE(window.currentVc()->minimumSizeHint().width(), window.currentVc()->width()) << "nothing is squeezed";
            EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 60, 588, shot.height() - 60), skin("kTheme_t_main"), 40));
        }
    }
    QVLocalizer::setLanguage(running);
}
