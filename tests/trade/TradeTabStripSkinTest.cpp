// The page tab strip's buttons and tips (tool box, save page, add tab), the tool-box button after
// its window closes by itself, and what the strip, the rename window and the page chart show
// after a skin switch.
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/search/SearchView.h"
#include "ui/controls/TextFiledCursorSet.h"
#include "quote/QVStockBaseInfo.h"
#include "trade/workspace/QVDealChartsVC.h"
#include "ui/panels/QVTradeCardRenameWC.h"
#include "ui/panels/QVTradeTabView.h"
#include "tests/support/SkinLeftovers.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString ts(const char* text)
{
    return QString::fromUtf8(text);
}

QColor tsSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

class TradeTabStripSkin : public testing::Test {
protected:
    void SetUp() override
    {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    void TearDown() override
    {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    static void dark() { QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID); }
};

} // namespace

TEST_F(TradeTabStripSkin, ButtonTipsAndTheToolBoxButtonAfterItsWindowClosesByItself)
{
    QVTradeTabView strip({}, true, QVTradeTabView::standardColors(), QVTradeTabView::standardFont(), 0, true, true,
                         nullptr);
    strip.resize(1200, 30);
    strip.show();
    EXPECT_EQ(strip.savePageBtn()->toolTip(), ts("另存为模板"));
    EXPECT_FALSE(strip.savePageBtn()->icon().isNull());
    EXPECT_EQ(strip.toolBarBtn()->toolTip(), ts("显示工具箱"));

    // The add-tab button tells what it does while the pointer is over it.
    QTest::mouseMove(&strip, strip.addRect().center());
    QTRY_COMPARE(strip.toolTip(), ts("新建标签页"));
    QTest::mouseMove(&strip, QPoint(600, 15));
    QTRY_COMPARE(strip.toolTip(), QString());

    strip.toolBarClickAction();
    ASSERT_TRUE(strip.toolWindowShown());
    EXPECT_EQ(strip.toolBarBtn()->toolTip(), ts("关闭工具箱"));
    EXPECT_TRUE(strip.toolBarBtn()->isChecked()) << "lit while the window is shown";
    // Closed with its own close control, not through the button.
    strip.toolBarWindow()->close();
    EXPECT_FALSE(strip.toolWindowShown());
    EXPECT_EQ(strip.toolBarBtn()->toolTip(), ts("显示工具箱"));
    EXPECT_FALSE(strip.toolBarBtn()->isChecked());
    // Two quick clicks show and hide it; the second leaves the showing tip.
    strip.toolBarClickAction();
    strip.toolBarClickAction();
    EXPECT_FALSE(strip.toolWindowShown());
    EXPECT_EQ(strip.toolBarBtn()->toolTip(), ts("显示工具箱"));
}

// The lit magnet button (on by default) in both skins, the strip made in the white one: its
// ground is the skin's button colour, no light bevel under the dark skin.
TEST_F(TradeTabStripSkin, TheLitMagnetButtonTakesTheSkin)
{
    QVTradeTabView strip({}, true, QVTradeTabView::standardColors(), QVTradeTabView::standardFont(), 0, true, true,
                         nullptr);
    strip.resize(1200, 30);
    strip.show();
    ASSERT_TRUE(strip.magnetBtn()->isChecked());
    for (const bool isDark : {true, false}) {
        SCOPED_TRACE(isDark);
        if (isDark)
            dark();
        else
            QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        const QImage shot = strip.grab().toImage();
        QToolButton* magnet = strip.magnetBtn();
        const QColor ground = qvtest::mostCommonColor(shot, QRect(magnet->mapTo(&strip, QPoint(0, 0)), magnet->size()));
        EXPECT_LE(qvtest::colorDistance(ground, tsSkin("kTheme_btnc_over")), 2) << ground.name().toStdString();
        if (isDark)
            EXPECT_FALSE(qvtest::isLightGround(ground, qvtest::whiteSkinGrounds())) << ground.name().toStdString();
    }
}

TEST_F(TradeTabStripSkin, TitlesRenameWindowAndPageChartTakeTheNewSkin)
{
    QVTradeTabView strip(QStringList{ts("A"), ts("B")}, true, QVTradeTabView::standardColors(),
                         QVTradeTabView::standardFont(), 0, false, false, nullptr);
    strip.resize(600, 30);
    strip.show();
    strip.selectTabCard(0);
    QVTradeCardRenameWC* rename = strip.renameWindow(1, false);
    ASSERT_TRUE(rename);
    std::unique_ptr<QVDealChartsVC> chart(QVDealChartsVC::initWithChartMarketType(0, true));
    chart->resize(400, 500);
    chart->show();
    EXPECT_FALSE(chart->switchBtn()->icon().isNull()) << "the period button's fold-down mark";
    EXPECT_EQ(chart->switchBtn()->layoutDirection(), Qt::RightToLeft) << "the mark right of the title";
    EXPECT_EQ(chart->codeName()->palette().color(QPalette::Window), tsSkin("kTheme_f_main"));

    dark();
    ASSERT_NE(tsSkin("kTheme_t_focus1"), QColor());
    const QColor darkSelected = tsSkin("kTheme_t_focus1");
    const QColor darkText = tsSkin("kTheme_t_main");
    QTRY_COMPARE(strip.tabCards().at(0)->txtFiled()->palette().color(QPalette::WindowText), darkSelected);
    EXPECT_EQ(strip.tabCards().at(1)->txtFiled()->palette().color(QPalette::WindowText), darkText);
    // The kept rename window opens in the skin of the moment.
    rename = strip.renameWindow(1, false);
    EXPECT_EQ(rename->palette().color(QPalette::Window), tsSkin("kTheme_kmain_bg"));
    EXPECT_EQ(chart->codeName()->palette().color(QPalette::WindowText), darkText);
    EXPECT_EQ(chart->codeName()->palette().color(QPalette::Window), tsSkin("kTheme_f_main"));
}

// A choice in the page chart's search box: the page hears of a new security twice and of the
// current one once, the chart is not rebuilt for the same one, the box's text is selected for
// the next code, and the name label is as wide as the name.
TEST_F(TradeTabStripSkin, PageChartSearchChoiceSelectsTheTextAndReportsAsOften)
{
    std::unique_ptr<QVDealChartsVC> chart(QVDealChartsVC::initWithChartMarketType(0, true));
    chart->resize(420, 500);
    chart->show();
    TextFiledCursorSet* field = chart->stockSearchVc()->searchView()->searchFiled();
    QTRY_VERIFY(!field->text().isEmpty());
    int heard = 0;
    chart->searchStockItemWithCharts = [&](QVDealChartsVC*, const QVStockItem&) { ++heard; };
    auto entry = std::make_shared<QVStockModel>();
    entry->initWithCode(ts("00005.HK"), ts("Bank"), ts("10000"));
    chart->stockItemChangedWithSearchItem(entry);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(chart->stockItem().securityCode(), ts("00005.HK"));
    QTRY_VERIFY(field->hasSelectedText());
    const KLineTimeChartFactory* before = chart->chartFactoryView();
    chart->stockItemChangedWithSearchItem(entry);
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(chart->chartFactoryView(), before);
    const QLabel* name = chart->codeName();
    EXPECT_EQ(name->text(), ts("Bank"));
    EXPECT_EQ(name->width(), name->fontMetrics().horizontalAdvance(ts("Bank")) + 8);
}

namespace {
struct TabStripSelections : QVTradeTabViewDelegate {
    QList<int> selected;
    void tradeTabViewDidSelectIndex(QVTradeTabView*, int index) override { selected.append(index); }
};
} // namespace

// A double click on a tab is two clicks: the selection is reported twice and no name editor
// opens (renaming goes through the menu's rename window).
TEST_F(TradeTabStripSkin, DoubleClickOnATabSelectsItAgainAndOpensNoEditor)
{
    TabStripSelections owner;
    QVTradeTabView strip(QStringList{ts("A"), ts("B")}, true, QVTradeTabView::standardColors(),
                         QVTradeTabView::standardFont(), 0, true, true, &owner);
    strip.resize(900, 30);
    strip.show();
    QVTradeTabCards* tab = strip.tabCards().at(1);
    // The system's sequence: press, release, double-click, release.
    QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(100, 15));
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(100, 15), tab->mapToGlobal(QPointF(100, 15)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tab, &second);
    QTest::mouseRelease(tab, Qt::LeftButton, {}, QPoint(100, 15));
    EXPECT_EQ(owner.selected.size(), 2);
    for (int index : owner.selected)
        EXPECT_EQ(index, 1);
    EXPECT_FALSE(strip.renameEditor() && strip.renameEditor()->isVisible());
    EXPECT_EQ(strip.names(), (QStringList{ts("A"), ts("B")}));
}

// A click in the page chart's header unfolds it once: the press the header passes on to its
// container does not fold it back.
TEST_F(TradeTabStripSkin, PageChartHeaderClickUnfoldsOnce)
{
    std::unique_ptr<QVDealChartsVC> chart(QVDealChartsVC::initWithChartMarketType(2, true));
    chart->fieldCount = [](const QVStockItem&) { return qsizetype(14); };
    chart->resize(420, 500);
    chart->show();
    ASSERT_TRUE(chart->packUpBaseInfo());
    QList<std::pair<bool, double>> heard;
    chart->chartsDidClickWithPackUp = [&](bool packed, double h) { heard.append({packed, h}); };
    QVStockBaseInfo* header = chart->stockBaseInfoVC();
    ASSERT_TRUE(header);
    QWidget* inside = header->childAt(60, 40);
    ASSERT_TRUE(inside) << "a part of the header's table";
    QTest::mouseClick(inside, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(chart->packUpBaseInfo());
    EXPECT_EQ(chart->baseInfoHeight(), 119);
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.at(0), std::make_pair(false, 119.0));
    // And the next click folds it again.
    QCoreApplication::processEvents();
    QTest::mouseClick(inside, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(chart->packUpBaseInfo());
    EXPECT_EQ(heard.size(), 2);
}

namespace {
struct TabStripSaver : QVTradeTabViewDelegate {
    int saves = 0;
    QString tipAtSave = QStringLiteral("<none>");
    QToolButton* button = nullptr;
    void moduleClickAction() override
    {
        ++saves;
        tipAtSave = button->toolTip();
    }
};
} // namespace

// The save-page button holds back its tip from the press until the owner has been told, 0.2 s on.
TEST_F(TradeTabStripSkin, SavePageButtonHoldsItsTipUntilTheOwnerIsTold)
{
    TabStripSaver owner;
    QVTradeTabView strip({}, true, QVTradeTabView::standardColors(), QVTradeTabView::standardFont(), 0, true, true,
                         &owner);
    owner.button = strip.savePageBtn();
    strip.resize(900, 30);
    strip.show();
    strip.savePageBtn()->click();
    EXPECT_EQ(strip.savePageBtn()->toolTip(), QString());
    EXPECT_EQ(owner.saves, 0);
    QTRY_COMPARE(owner.saves, 1);
    EXPECT_EQ(owner.tipAtSave, QString());
    EXPECT_EQ(strip.savePageBtn()->toolTip(), ts("另存为模板"));
}
