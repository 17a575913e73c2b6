// The quote-permission banner: texts and button titles by banner type and held level, the
// one-row and stacked layouts, and the press guards on a clock moved by hand.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CountString.h"
#include "core/config/QVClientConfig.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "ui/marketlist/QVBMPSwithVC.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include "data/theme/QVSkinThemeManager.h"

#include <cmath>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Builds the quote-permission banner by type and layout, reads back its texts, geometry and
// colours, and replays presses against a clock the test moves by hand. banner() creates, sizes and
// lays out one widget. Held permissions, language and skin are process-wide, so the tests set them
// before building a banner and put several of them back afterwards. The function returned by
// clock() reads now through this object, which must therefore outlive the banner that uses it.
struct Clock {
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    QVBMPSwithVC::Clock clock()
    {
        return [this] { return now; };
    }
};

// Module 0 gives the one-row band and module 1 the stacked layout, which needs a taller size than
// the default.
std::unique_ptr<QVBMPSwithVC> banner(qint64 type, qint64 module = 0, QSize size = QSize(900, 50))
{
    auto b = QVBMPSwithVC::BMPSwitchViewWithType(type, module);
    b->resize(size);
    // Qt holds back the resize event of a widget that is not shown yet, so the layout is run
    // directly and the rectangles can be read at once.
    b->bmpLayoutFrame();
    return b;
}

} // namespace

TEST(BMPSwithVC, TextsAndTitlesByTypeAndHeldLevel)
{
    QVClientConfig::shareClientConfig().setLocalizedType(0);
    QVMarketPermission& p = UserModel::currentUser().marketPermission();
    p.hkHavePermission = QStringLiteral("BMP");
    auto hk = banner(1);
    EXPECT_EQ(hk->btnSwitch()->title(), QVLocalizedString("获取港股实时行情"));
    EXPECT_FALSE(hk->btnRefresh()->isHidden());
    EXPECT_EQ(hk->btnRefresh()->title(), QVLocalizedString("刷新行情"));
    EXPECT_TRUE(hk->lblTips()->text().startsWith(QVLocalizedString("应港交所要求").left(4)));
    p.hkHavePermission = QStringLiteral("LV1");
    // The banner built above takes up the new level through this notification; it is not created
    // again.
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqRealPermissionSwitchNotification);
    EXPECT_EQ(hk->btnSwitch()->title(), QVLocalizedString("切换实时行情"));

    struct Case {
        qint64 type;
        QString tips;
        QString title;
    };
    // The title for type 4 hangs on this value: 100 gives the title for getting quotes, and 101,
    // set after the loop, the one for switching to them.
    p.usRealHqPermission = 100;
    const Case cases[] = {
        {2, QVLocalizedString("当前行情为美股延时行情，延时15分钟，不支持查看逐笔交易记录、买卖盘报价数据。"),
         QVLocalizedString("切换实时行情")},
        {4, QVLocalizedString("当前没有行情权限，无法查看OTC股票行情信息。"), QVLocalizedString("获取全美行情")},
        {8, QVLocalizedString("无有效的港期行情权限，如需查看行情，请前往行情商城购买。"), QVLocalizedString("去购买")},
        {64, QVLocalizedString("当前期权行情为延时行情，延时15分钟，可前往切换期权实时行情。"), QVLocalizedString("切换实时行情")},
        {0, QString(), QVLocalizedString("去购买")},
        {256, QString(), QVLocalizedString("去购买")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto b = banner(c.type);
        EXPECT_EQ(b->lblTips()->text(), c.tips);
        EXPECT_EQ(b->btnSwitch()->title(), c.title);
        EXPECT_TRUE(b->btnRefresh()->isHidden());
    }
    p.usRealHqPermission = 101;
    EXPECT_EQ(banner(4)->btnSwitch()->title(), QVLocalizedString("切换实时行情"));
}

TEST(BMPSwithVC, OneRowAndStackedLayouts)
{
    QVClientConfig::shareClientConfig().setLocalizedType(0);
    auto us = banner(2);
    const QRect sw = us->btnSwitch()->geometry();
    // The button ends 10 short of the right edge, so it starts at 900 - 10 - 150 = 740; (50 - 24)
    // / 2 = 13 centres it in the band.
    EXPECT_EQ(sw, QRect(900 - 10 - 150, 13, 150, 24));
    EXPECT_EQ(us->lblTips()->geometry().left(), 8);
    // 28 is the left margin of 8 plus a gap of 20 before the button: 740 - 28 = 712.
    EXPECT_EQ(us->lblTips()->geometry().width(), sw.left() - 28);
    EXPECT_LE(us->lblTips()->height(), 36);

    auto hk = banner(1);
    hk->show();
    // Lets the pending show and layout events run, so the icon and title inside the buttons have
    // their places before they are measured.
    QCoreApplication::processEvents();
    const QRect refresh = hk->btnRefresh()->geometry();
    // QRect::right() is left + width - 1, so 1 is added to get the true edge; the gap between the
    // buttons is 8.
    EXPECT_EQ(refresh.right() + 1 + 8, hk->btnSwitch()->geometry().left());
    EXPECT_EQ(refresh.top(), 13);
    EXPECT_EQ(refresh.height(), 24);
    EXPECT_GE(refresh.width(), 80);
    EXPECT_EQ(hk->lblTips()->geometry().width(), refresh.left() - 28);
    // Both one-row buttons hold their icon and title whole, inside their frames.
    for (QVButton* b : {hk->btnRefresh(), hk->btnSwitch()}) {
        const QWidget* title = b->lblTitle();
        const double text = QFontMetricsF(title->font()).horizontalAdvance(b->title());
        EXPECT_GE(title->width(), int(std::ceil(text))) << b->title().toStdString();
        EXPECT_GE(title->x(), 1) << b->title().toStdString();
        // The button's last pixel is width - 1, so this bound leaves at least one pixel free for
        // the frame.
        EXPECT_LE(title->geometry().right(), b->width() - 2) << b->title().toStdString();
        if (const QWidget* icon = b->imgView())
            EXPECT_GE(icon->x(), 1) << b->title().toStdString();
    }

    // A long text takes the lines the band holds in one row; at the height the banner asks for
    // it is whole. Stacked it is whole.
    auto narrow = banner(1, 0, QSize(420, 50));
    EXPECT_EQ(narrow->lblTips()->height(), 46);
    // The height is asked of a banner 50 high, then a second banner is built at that height to
    // show that the text fits there.
    const int needed = narrow->neededHeight(420);
    EXPECT_GT(needed, 50);
    auto whole = banner(1, 0, QSize(420, needed));
    EXPECT_GE(whole->lblTips()->height() + 1, needed - 14) << "whole, to the rounding of a point";
    EXPECT_GE(whole->lblTips()->geometry().top(), 1) << "under the band's rule";
    EXPECT_EQ(banner(2, 0, QSize(1400, 50))->neededHeight(1400), 50) << "a short text keeps the band's height";
    // Stacked, the text ends on its line when it fits above it, else it starts under the top
    // (the Hong Kong text at 320 points is taller than the 116 points above its line); the
    // buttons follow it 20 points down, 50 apart.
    auto stacked = banner(1, 1, QSize(320, 300));
    EXPECT_GT(stacked->lblTips()->height(), 36);
    const QRect text = stacked->lblTips()->geometry();
    // 124 is the line the text ends on, 8 + 116. A text taller than 116 starts at 8 and runs past
    // it instead.
    EXPECT_TRUE(text.bottom() + 1 == 124 || text.top() == 8) << text.top() << " " << text.bottom();
    EXPECT_GE(text.top(), 8);
    // The width is what two margins of 50 leave of 320. With buttons 36 high and tops at 20 and 70
    // under the text, 14 points lie between them.
    EXPECT_EQ(stacked->btnRefresh()->geometry(), QRect(50, text.bottom() + 1 + 20, 220, 36));
    EXPECT_EQ(stacked->btnSwitch()->geometry(), QRect(50, text.bottom() + 1 + 70, 220, 36));
    // At 200 points the text wraps into many lines, so the order and the full text height are
    // checked here, not exact places.
    auto tall = banner(1, 1, QSize(200, 320));
    EXPECT_GE(tall->lblTips()->geometry().top(), 0);
    EXPECT_GE(tall->lblTips()->height() + 1,
              int(qv::CountString::heightWithTextFontSizeMaxWidth(tall->lblTips()->text(), 12, 200 - 56)));
    EXPECT_GE(tall->btnRefresh()->geometry().top(), tall->lblTips()->geometry().bottom() + 1);
    EXPECT_GE(tall->btnSwitch()->geometry().top(), tall->btnRefresh()->geometry().bottom() + 1);
    auto stackedUs = banner(2, 1, QSize(320, 200));
    const QRect usText = stackedUs->lblTips()->geometry();
    EXPECT_GE(usText.top(), 8);
    // Type 2 has no refresh button, so the switch button moves up into the first place, 20 under
    // the text.
    EXPECT_EQ(stackedUs->btnSwitch()->geometry(), QRect(50, usText.bottom() + 1 + 20, 220, 36));

    // English titles need a wider switch button.
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    auto english = banner(2);
    EXPECT_EQ(english->btnSwitch()->width(), 230);
    // The language is shared by the whole process and would carry over into later tests.
    QVClientConfig::shareClientConfig().setLocalizedType(0);
}

TEST(BMPSwithVC, PressesAreGuarded)
{
    Clock clock;
    auto b = banner(1);
    b->setClock(clock.clock());
    std::vector<qint64> switches;
    int refreshes = 0;
    b->setSwitchAction([&](qint64 type) { switches.push_back(type); });
    b->setBmpBlock([&](QVBMPSwithVC*) { ++refreshes; });

    // This press counts and starts the wait. The one at 1500 ms is ignored, and at 2100 ms clicks
    // are allowed again. An ignored press does not restart the wait, or 600 ms after it would
    // still be too soon.
    b->switchBMPAction();
    clock.now = clock.now.addMSecs(1500);
    b->switchBMPAction();
    EXPECT_EQ(switches, std::vector<qint64>{1});
    EXPECT_FALSE(b->allowClick());
    clock.now = clock.now.addMSecs(600);
    EXPECT_TRUE(b->allowClick());
    b->switchBMPAction();
    EXPECT_EQ(switches.size(), 2u);

    // The clock still stands where the last switch press was accepted, so the refresh guard is
    // separate from the switch guard. It is also shorter: 1000 ms is refused and 1300 ms passes.
    b->refreshAction();
    clock.now = clock.now.addMSecs(1000);
    b->refreshAction();
    EXPECT_EQ(refreshes, 1);
    clock.now = clock.now.addMSecs(300);
    b->refreshAction();
    EXPECT_EQ(refreshes, 2);
}

TEST(BMPSwithVC, TheRuleLiesAlongTheTopAndTheButtonsAreReadable)
{
    QVClientConfig::shareClientConfig().setLocalizedType(0);
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID})
    for (qint64 module : {0, 1}) {
        // Switched before the banner is built, so the widget and the background colour looked up
        // below belong to the same skin.
        skins.switchThemeStyleByID(skin);
        auto hk = banner(1, module, module == 0 ? QSize(900, 50) : QSize(320, 260));
        auto* rule = hk->findChild<QWidget*>(QStringLiteral("fengeView"));
        ASSERT_TRUE(rule);
        EXPECT_EQ(rule->geometry(), QRect(0, 0, hk->width(), 1)) << "not a block over the text, module " << module;
        // Contrast ratio from the relative luminance of two colours, the lighter over the darker,
        // so the argument order does not matter. Black on white gives (1 + 0.05) / (0 + 0.05) =
        // 21, equal colours give 1.
        const auto contrast = [](const QColor& a, const QColor& b) {
            const auto lum = [](const QColor& c) {
                const auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
                return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
            };
            const double x = lum(a), y = lum(b);
            return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
        };
        const QColor bg = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_kmain_bg"));
        for (QVButton* b : {hk->btnRefresh(), hk->btnSwitch()})
            EXPECT_GE(contrast(b->titleColor().color(), bg), 3.0)
                << b->title().toStdString() << " module " << module << " skin " << skin;
    }
    // The skin is process-wide too, so the white one is put back.
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// Every switch title of the one-row band is shown whole: the button is 150 points (230 in
// English) or as wide as its title, and the text beside it gives way.
TEST(BMPSwithVC, OneRowSwitchTitlesAreWhole)
{
    QVMarketPermission& p = UserModel::currentUser().marketPermission();
    // The user object is shared, so both levels are kept here and restored at the end.
    const QString held = p.hkHavePermission;
    const int usReal = p.usRealHqPermission;
    p.hkHavePermission = QStringLiteral("BMP");
    p.usRealHqPermission = 0;
    for (qint64 language : {0, 1, 2})
    for (qint64 type : {1, 2, 4, 8, 64, 128}) {
        QVClientConfig::shareClientConfig().setLocalizedType(language);
        auto b = banner(type);
        b->show();
        QCoreApplication::processEvents();
        QVButton* sw = b->btnSwitch();
        const QFontMetricsF metrics(sw->lblTitle()->font());
        const auto why = [&] { return sw->title().toStdString() + " language " + std::to_string(language); };
        EXPECT_GE(sw->lblTitle()->width(), std::ceil(metrics.horizontalAdvance(sw->title()))) << why();
        EXPECT_LE(sw->lblTitle()->geometry().right(), sw->width()) << why();
        // A lower bound, because a title wider than 150 or 230 widens the button.
        EXPECT_GE(sw->width(), language == 2 ? 230 : 150) << why();
        // The right edge stays at 890 whatever the width, so a wider button grows to the left.
        EXPECT_EQ(sw->geometry().right() + 1, 900 - 10) << why();
        // The text ends 20 short of the leftmost button, which is refresh for type 1 and switch
        // for the other types here.
        EXPECT_EQ(b->lblTips()->geometry().right() + 1 + 20,
                  (type == 1 ? b->btnRefresh()->geometry().left() : sw->geometry().left())) << why();
    }
    QVClientConfig::shareClientConfig().setLocalizedType(0);
    p.hkHavePermission = held;
    p.usRealHqPermission = usReal;
}
