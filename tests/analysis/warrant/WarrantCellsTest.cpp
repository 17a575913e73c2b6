// The three small cells of the warrant pages: the scale row's tick texts, leading offsets and
// tag widths by language; the colours of the scale, division and three-line cells in both skins,
// taken again at the next redraw after a skin switch; and the most active underlyings list
// drawing its type and day columns in three-line cells.
#include "analysis/warrant/cbbc/QVDivisionCell.h"
#include "analysis/warrant/cbbc/QVBarChartCell.h"
#include "analysis/warrant/cbbc/QVScaleCell.h"
#include "analysis/warrant/market/QVCowBearListVc.h"
#include "analysis/warrant/market/QVWarrantCBBCCellView.h"
#include "core/config/QVClientConfig.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVLabel.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace warrantcellstest {

// Asks the shared manager at each call, so the answer belongs to the skin in force at that moment.
// A colour kept from before a switch stays the old one, which is why the checks below look it up
// again after switching.
QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The language is a value of the shared configuration, so a test that changes it would pass the
// change on to later tests. The member takes the language as the guard is built, so the guard must
// stand before the first setLocalizedType() call, and the destructor puts it back even when an
// ASSERT leaves the test early.
struct LanguageGuard {
    qint64 saved = QVClientConfig::shareClientConfig().localizedType();
    ~LanguageGuard() { QVClientConfig::shareClientConfig().setLocalizedType(saved); }
};

} // namespace warrantcellstest

using namespace warrantcellstest;

TEST(WarrantCells, ScaleTicksAndLeadingsFollowTheSecondLabel)
{
    // The ticks are 1 to 4 times the step, sign included. The offsets hang on the length of the
    // step's own text: one or two characters, such as "9", "30" or "-5", give 185, 65, 70, 65,
    // while three, such as "100" or "-50", give 178, 60, 62, 60. Step 30 keeps the wide set
    // although its last tick is "120".
    struct Case {
        int step;
        QStringList ticks;
        int leadings[4];
    } cases[] = {
        {9, {"9", "18", "27", "36"}, {185, 65, 70, 65}},
        {30, {"30", "60", "90", "120"}, {185, 65, 70, 65}}, // only the second label's length counts
        {100, {"100", "200", "300", "400"}, {178, 60, 62, 60}},
        {0, {"0", "0", "0", "0"}, {185, 65, 70, 65}},
        {-5, {"-5", "-10", "-15", "-20"}, {185, 65, 70, 65}},
        {-50, {"-50", "-100", "-150", "-200"}, {178, 60, 62, 60}},
    };
    QVScaleCell cell;
    cell.resize(700, 28);
    const QString first = cell.scaleTxt(0)->text();
    // One cell serves all cases, so going from 100 back to 0 also shows that the offsets return
    // from 178 to 185 instead of sticking at the narrow set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        cell.setScale(c.step);
        EXPECT_EQ(cell.scale(), c.step);
        EXPECT_EQ(cell.tickTexts(), c.ticks);
        EXPECT_EQ(cell.secLeading(), c.leadings[0]);
        EXPECT_EQ(cell.thiLeading(), c.leadings[1]);
        EXPECT_EQ(cell.forLeading(), c.leadings[2]);
        EXPECT_EQ(cell.fivLeading(), c.leadings[3]);
        // The labels stand where the offsets put them, left to right.
        EXPECT_EQ(cell.scaleTxt(1)->x(), c.leadings[0]);
        // QRect::right() is the last column the label covers, that is x + width - 1, so 1 is added
        // to reach the first free column before the offset is applied.
        EXPECT_EQ(cell.scaleTxt(2)->x(), cell.scaleTxt(1)->geometry().right() + 1 + c.leadings[1]);
        EXPECT_EQ(cell.scaleTxt(4)->x(), cell.scaleTxt(3)->geometry().right() + 1 + c.leadings[3]);
        EXPECT_EQ(cell.scaleTxt(0)->text(), first) << "the first label keeps its text";
    }
}

TEST(WarrantCells, TheScaleLegendKeepsClearOfLongTickTexts)
{
    QVScaleCell cell;
    cell.resize(700, 28);
    for (int step : {9, 654, 65400, 6540000}) {
        SCOPED_TRACE(step);
        cell.setScale(step);
        EXPECT_GT(cell.cowBgView()->x(), cell.scaleTxt(4)->geometry().right()) << "the bull chip does not cover the last tick";
        EXPECT_GE(cell.cowBgView()->x(), QVBarChartCell::kIntervalWidth + QVBarChartCell::kScaleLength + 40);
    }
}

TEST(WarrantCells, ScaleTagsWidenInEnglishAtTheNextLayout)
{
    LanguageGuard guard;
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.setLocalizedType(0);
    QVScaleCell cell;
    cell.resize(700, 28);
    EXPECT_EQ(cell.cowBgWidth(), 14);
    EXPECT_EQ(cell.cowBgView()->width(), 14);
    config.setLocalizedType(2);
    EXPECT_EQ(cell.cowBgView()->width(), 14) << "nothing changes before the next layout";
    // The cell reads the language while it lays itself out; the configuration alone does not reach
    // it, so both later changes of language are followed by layoutCell().
    cell.layoutCell();
    EXPECT_EQ(cell.cowBgWidth(), 25);
    EXPECT_EQ(cell.bearBgView()->width(), 25);
    config.setLocalizedType(1);
    cell.layoutCell();
    EXPECT_EQ(cell.bearBgWidth(), 14);
    EXPECT_EQ(cell.cowBgView()->width(), 14);
}

TEST(WarrantCells, ColoursInBothSkinsAndAfterASwitch)
{
    QVSkinThemeManager& sm = QVSkinThemeManager::shareSkinManager();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(id);
        sm.switchThemeStyleByID(id);
        // Built after the switch, so this pass covers cells that take their colours in the running
        // skin; the part after the loop covers cells that outlive a switch.
        QVScaleCell scale;
        scale.resize(700, 28);
        scale.setScale(9);
        const QImage s = qvtest::saveShot(scale, QStringLiteral("warrant-scale-cell-skin%1.png").arg(id));
        EXPECT_TRUE(qvtest::colorAt(s, QPoint(100, 0), warrantcellstest::skin("kTheme_Notes_line")));
        EXPECT_TRUE(qvtest::hasColor(s, scale.cowBgView()->geometry(), warrantcellstest::skin("kTheme_Deal_buyBg")));
        EXPECT_TRUE(qvtest::hasColor(s, scale.bearBgView()->geometry(), warrantcellstest::skin("kTheme_Deal_sellBg")));
        EXPECT_TRUE(qvtest::hasColor(s, scale.cowBgView()->geometry(), Qt::white, 40)) << "the tag's text";
        EXPECT_EQ(scale.cowTxt()->text(), QStringLiteral("牛"));
        EXPECT_EQ(scale.bearTxt()->text(), QStringLiteral("熊"));
        EXPECT_EQ(scale.scaleTxt(2)->textColor(), warrantcellstest::skin("kTheme_t_secondary"));

        QVDivisionCell division;
        division.resize(600, 30);
        division.priceTxt()->setText(QStringLiteral("2026/12/18 收盘价 18012.50"));
        const QImage d = qvtest::saveShot(division, QStringLiteral("warrant-division-cell-skin%1.png").arg(id));
        EXPECT_TRUE(qvtest::colorAt(d, QPoint(20, 0), warrantcellstest::skin("kTheme_Notes_line")));
        EXPECT_TRUE(qvtest::colorAt(d, QPoint(20, 29), warrantcellstest::skin("kTheme_Notes_line")));
        // The rectangle takes rows 5 to 24 only, which leaves out the rules at rows 0 and 29, so
        // they cannot give the hit for the price text.
        EXPECT_TRUE(qvtest::hasColor(d, QRect(200, 5, 200, 20), warrantcellstest::skin("kTheme_t_main"), 60));

        QVWarrantCBBCCellView lines;
        lines.resize(120, 74);
        lines.setTexts(QStringLiteral("3.00%"), QStringLiteral("1.00%"), QStringLiteral("75:25"));
        const QImage l = qvtest::saveShot(lines, QStringLiteral("warrant-cbbc-cell-skin%1.png").arg(id));
        EXPECT_TRUE(qvtest::colorAt(l, QPoint(60, lines.topLine()->y()), warrantcellstest::skin("kTheme_l_grid")));
        EXPECT_TRUE(qvtest::colorAt(l, QPoint(60, lines.bottomLine()->y()), warrantcellstest::skin("kTheme_l_grid")));
        EXPECT_TRUE(qvtest::hasColor(l, lines.midTxt()->geometry(), warrantcellstest::skin("kTheme_t_secondary"), 60));
        EXPECT_EQ(lines.texts(), (QStringList{"3.00%", "1.00%", "75:25"}));
    }
    // A cell made in one skin takes the other's colours at its next draw.
    sm.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    QVWarrantCBBCCellView cell;
    cell.resize(120, 74);
    QVDivisionCell division;
    division.resize(600, 30);
    sm.switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
    // Before any redraw the line still holds the white skin's colour. Were the two skins' grid
    // colours equal, the checks below would pass without any recolouring, so the test stops here
    // in that case.
    ASSERT_NE(warrantcellstest::skin("kTheme_l_grid"), cell.topLine()->bgColor()) << "the skins differ in the grid colour";
    const QImage l = qvtest::renderWidget(cell);
    EXPECT_TRUE(qvtest::colorAt(l, QPoint(60, cell.topLine()->y()), warrantcellstest::skin("kTheme_l_grid")));
    EXPECT_EQ(cell.topTxt()->textColor(), warrantcellstest::skin("kTheme_t_secondary"));
    // The image is dropped: the draw itself is what makes the cell take the new colours.
    qvtest::renderWidget(division);
    EXPECT_EQ(division.topLine()->bgColor(), warrantcellstest::skin("kTheme_Notes_line"));
    EXPECT_EQ(division.priceTxt()->textColor(), warrantcellstest::skin("kTheme_t_main"));
}

TEST(WarrantCells, TheActiveUnderlyingsListDrawsThreeLineCells)
{
    QVCowBearListVc list;
    list.resize(1000, 900);
    HqWarrantTurnoverTopListResponse r;
    HqWarrantTurnoverDetailVO* u = r.add_data();
    u->set_securitycode("00700.HK");
    u->set_securityname("腾讯控股");
    u->set_turnover("123000000");
    HqWarrantTurnoverVO* day = u->add_data();
    day->set_tradedate("2026-12-18");
    day->set_callturnover("3000000");
    day->set_putturnover("1000000");
    // The day's shares are taken of this amount, not of the underlying's own turnover: 3000000 of
    // 100000000 is 3.00% and 1000000 is 1.00%, while the third line splits calls against puts, 3
    // to 1, as 75:25.
    day->set_marketwarrantturnover("100000000");
    list.stockWarrantOrCallableBullDataCallbackWithResponse(r);
    QTableWidget* t = list.tableView();
    auto* type = qobject_cast<QVWarrantCBBCCellView*>(t->cellWidget(0, 3));
    // qobject_cast gives null both for an empty place and for a widget of another class, so this
    // one check covers both before the pointer is used.
    ASSERT_TRUE(type);
    EXPECT_EQ(type->texts(), (QStringList{"购", "沽", "比例"}));
    auto* first = qobject_cast<QVWarrantCBBCCellView*>(t->cellWidget(0, 4));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->texts(), (QStringList{"3.00%", "1.00%", "75:25"}));
    auto* missing = qobject_cast<QVWarrantCBBCCellView*>(t->cellWidget(0, 5));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->texts(), (QStringList{"----", "----", "--:--"}));
    auto* filler = qobject_cast<QVWarrantCBBCCellView*>(t->cellWidget(9, 6));
    ASSERT_TRUE(filler) << "filler rows get empty three-line cells";
    EXPECT_EQ(filler->texts(), (QStringList{"", "", ""}));
    // The item under a cell keeps the lines for reading, drawn transparent.
    EXPECT_EQ(t->item(0, 4)->text(), "3.00%\n1.00%\n75:25");
    // Alpha 0 keeps the item's text out of sight beneath the cell's own lines, so they are not
    // drawn twice.
    EXPECT_EQ(t->item(0, 4)->foreground().color().alpha(), 0);
}
