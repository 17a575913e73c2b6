// The chart panel of the CCASS statistics page: the stock it opens on and the double click on its
// header that opens the stock tab (a click elsewhere only focuses the chart).
#include "analysis/ccass/QVCountingTimeChartViewController.h"
#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "chart/QVRealTimePriceView.h"
#include "tests/analysis/ccass/CcassTestSupport.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVLabel.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Swaps the process-wide hook that changes modules for one that records the request, so a test can
// see which tab a double click would open without a main window.
class StatisticsChartPanel : public ::testing::Test {
protected:
    struct Switch {
        int module;
        QString code;
    };
    QList<Switch> switches;
    // The hook found at the start. The recording one captures this fixture, so leaving it in place
    // after the test would leave a dangling pointer behind.
    decltype(CommonToolsUI::Hooks::switchToModule) savedSwitch;

    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVDataCenter::resetForTesting();
        savedSwitch = CommonToolsUI::hooks().switchToModule;
        // A QVariant that holds no convertible stock yields a default-constructed item, so
        // comparing the recorded code also checks what kind of value the panel passes.
        CommonToolsUI::hooks().switchToModule = [this](int module, const QVariant& stock) {
            switches.append({module, stock.value<QVStockItem>().securityCode()});
        };
    }
    void TearDown() override { CommonToolsUI::hooks().switchToModule = savedSwitch; }
};

} // namespace

TEST_F(StatisticsChartPanel, OpensOnTheHangSengIndexUntilAStockIsPicked)
{
    QVCountingTimeChartViewController panel;
    panel.resize(480, 320);
    panel.show();
    ASSERT_TRUE(panel.stock());
    EXPECT_EQ(panel.stock()->securityCode(), u"HSI.HK");
    EXPECT_EQ(panel.stock()->dataType(), u"10001");
    // The default index name goes through the translation table, so the expected text does too.
    // The name of a picked stock, further down, is compared exactly as it was handed in.
    EXPECT_EQ(panel.nameLabel()->accessibleName(), QVLocalizedString("恒生指数"));
    ASSERT_TRUE(panel.priceView()->item());
    EXPECT_EQ(panel.priceView()->item()->securityCode(), u"HSI.HK") << "its quote is asked for the header";
    EXPECT_EQ(panel.chartType(), 0);

    panel.selectStock(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    EXPECT_EQ(panel.stock()->securityCode(), u"00700.HK");
    EXPECT_EQ(panel.nameLabel()->accessibleName(), u"腾讯控股");
}

TEST_F(StatisticsChartPanel, ADoubleClickOnTheHeaderOpensTheStockTab)
{
    QVCountingTimeChartViewController panel;
    panel.resize(480, 320);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.selectStock(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    QWidget* header = panel.headerView();
    const QPoint onName = panel.nameLabel()->geometry().center();

    QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, onName);
    EXPECT_TRUE(switches.isEmpty()) << "a single click only focuses the chart";

    // Sent to the label itself and not to the header around it: a double click that lands on the
    // name must count as one on the header, and must be reported once.
    QTest::mouseDClick(panel.nameLabel(), Qt::LeftButton, Qt::NoModifier, panel.nameLabel()->rect().center());
    ASSERT_EQ(switches.size(), 1);
    EXPECT_EQ(switches.last().module, 1);
    EXPECT_EQ(switches.last().code, u"00700.HK");

    // On the header's empty band too; on the chart below it nothing opens.
    QTest::mouseDClick(header, Qt::LeftButton, Qt::NoModifier, QPoint(panel.typeButton()->geometry().left() - 2, 4));
    // The point lies two pixels left of the type button, clear of it; the count going from 1 to 2
    // shows that the empty band reacts like the name.
    EXPECT_EQ(switches.size(), 2);
    // In a panel 320 high this is the point (10, 310), far below the header, so the count has to
    // stay at 2.
    QTest::mouseDClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(10, panel.height() - 10));
    EXPECT_EQ(switches.size(), 2);
}

TEST_F(StatisticsChartPanel, TheTypeMenuOpensUnderTheHeaderRightAlignedWithItsButton)
{
    QVCountingTimeChartViewController panel;
    panel.resize(480, 320);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QMenu* menu = panel.typeMenu();
    // Serves as result and as finished flag: a default QRect is invalid until the probe stores the
    // menu's geometry.
    QRect shownAt;
    // The button's menu runs its own loop: look at it once it is up, then close it.
    QTimer probe;
    // A zero interval fires on each pass of whichever event loop is running, the menu's nested one
    // included. The timer has to start before the click, because the click may not return until
    // the menu has closed.
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!menu->isVisible())
            return;
        // The geometry is read before closing, while the menu is still in place; stopping the
        // probe then keeps a later tick from recording again.
        shownAt = menu->geometry();
        menu->close();
        probe.stop();
    });
    probe.start();
    QTest::mouseClick(panel.typeButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAt.isValid(); }, qvtest::deadlineMs(5000)));
    // A menu is a window of its own with its geometry in screen coordinates, so the button is
    // mapped to the screen before their edges are compared.
    const QRect button(panel.typeButton()->mapToGlobal(QPoint(0, 0)), panel.typeButton()->size());
    EXPECT_EQ(shownAt.right(), button.right());
    // A header of height h covers the rows 0 to h - 1, so mapping row h gives the first line below
    // it.
    EXPECT_EQ(shownAt.top(), panel.headerView()->mapToGlobal(QPoint(0, panel.headerView()->height())).y());
    EXPECT_GT(shownAt.width(), button.width()) << "wider than its button, so it reaches to the left";

    // Picking another type gives the chart the keyboard; the same type again changes nothing.
    panel.selectChartType(2);
    EXPECT_EQ(panel.chartType(), 2);
    EXPECT_EQ(panel.typeButton()->text(), QVLocalizedString("日K"));
    // Asks the panel for its own focus widget, not the application, so the check does not depend
    // on the window being active.
    QWidget* focused = panel.focusWidget();
    EXPECT_TRUE(focused && (focused == panel.chartView() || panel.chartView()->isAncestorOf(focused)));
}

TEST_F(StatisticsChartPanel, TheTypeButtonStaysFlatOnTheHeaderUnderTheMouseInBothSkins)
{
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        controltest::useSkin(skin);
        QVCountingTimeChartViewController panel;
        panel.resize(480, 320);
        panel.show();
        QToolButton* button = panel.typeButton();
        // As the button is left after its menu closed with the pointer elsewhere.
        button->setAttribute(Qt::WA_UnderMouse, true);
        const QImage shot = qvtest::renderWidget(panel);
        // The button's geometry is relative to the header while the image is of the whole panel,
        // so the header's position is added before sampling.
        const QRect at = button->geometry().translated(panel.headerView()->pos());
        const QColor header = QVSkinThemeManager::shareSkinManager().colorForName("kTheme_kmain_bg2");
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(at.left() + 2, at.center().y()), header, 6));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(at.right() - 1, at.top() + 2), header, 6));
    }
}
