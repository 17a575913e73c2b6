// The heavy-zone bar cell: its bounds, quantity and bracketed change texts, the look a new
// record resets (text and bar colours) and what it leaves as the page set it (the label), and
// the bar drawn to its length in both skins.
#include "analysis/warrant/cbbc/QVBarChartCell.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"

#include <gtest/gtest.h>

namespace {

HqOutstandingDetailVO zone(const char* num, const char* change, const char* from = "18000", const char* to = "18199")
{
    HqOutstandingDetailVO z;
    z.set_num(num);
    z.set_changenum(change);
    z.set_from(from);
    z.set_to(to);
    return z;
}

} // namespace

TEST(CowBearBarCell, TextsOfARecord)
{
    struct Case {
        const char* change;
        const char* shown;
    } cases[] = {{"12", "[+12]"}, {"-3", "[-3]"}, {"0", "[0]"}, {"n/a", "[n/a]"}, {"+5", "[++5]"}};
    QVBarChartCell cell;
    for (const Case& c : cases) {
        cell.setDetailModel(zone("1234", c.change));
        EXPECT_EQ(cell.changeTxt()->text(), QString::fromUtf8(c.shown)) << c.change;
    }
    EXPECT_EQ(cell.intervalTxt()->text(), u"18000~18199");
    EXPECT_EQ(cell.numTxt()->text(), u"1234");
    EXPECT_EQ(cell.zhqTxt()->text(), u"重货区");
}

TEST(CowBearBarCell, ANewRecordResetsColoursButNotTheLabel)
{
    QVSkinThemeManager& sm = QVSkinThemeManager::shareSkinManager();
    QVBarChartCell cell;
    cell.setDetailModel(zone("7", "1"));
    cell.setBarColor(qv::ThemeColor::named(QStringLiteral("kTheme_Deal_sellBg")));
    cell.setChangeColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_focus")));
    cell.setHeavyLabelHidden(true);
    cell.setDetailModel(zone("3", "2"));
    EXPECT_EQ(cell.barChartView()->backgroundColor(), sm.colorForName(QStringLiteral("kTheme_Deal_buyBg")));
    EXPECT_EQ(cell.changeTxt()->textColor(), sm.colorForName(QStringLiteral("kTheme_t_main")));
    EXPECT_EQ(cell.intervalTxt()->textColor(), sm.colorForName(QStringLiteral("kTheme_t_main")));
    EXPECT_TRUE(cell.zhqTxt()->isHidden());
    cell.setHeavyLabelHidden(false);
    cell.setDetailModel(zone("3", "2"));
    EXPECT_FALSE(cell.zhqTxt()->isHidden());
}

TEST(CowBearBarCell, TheBarIsDrawnToItsLengthInBothSkins)
{
    QVSkinThemeManager& sm = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        sm.switchThemeStyleByID(skin);
        QVBarChartCell cell;
        cell.resize(560, 32);
        cell.setDetailModel(zone("5", "0"));
        cell.setBarChartWidth(190);
        cell.setBarChartHeight(14);
        cell.setHeavyLabelHidden(true);
        const QImage shot = qvtest::saveShot(cell, QStringLiteral("cbbc-bar-cell-skin%1.png").arg(skin));
        const QColor bull = sm.colorForName(QStringLiteral("kTheme_Deal_buyBg"));
        const int x0 = QVBarChartCell::kIntervalWidth;
        // Inside the bar (between the scale lines) and just past its end.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(x0 + 10, 16), bull));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(x0 + 188, 16), bull));
        EXPECT_FALSE(qvtest::colorAt(shot, QPoint(x0 + 192, 16), bull));
        // Above and below the 14-point bar: no fill.
        EXPECT_FALSE(qvtest::colorAt(shot, QPoint(x0 + 10, 5), bull));
        EXPECT_FALSE(qvtest::colorAt(shot, QPoint(x0 + 10, 27), bull));
        // The scale line at the first quarter crosses the whole row.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(x0 + QVBarChartCell::kScaleLength / 4, 2),
                                    sm.colorForName(QStringLiteral("kTheme_Notes_line"))));
    }
}
