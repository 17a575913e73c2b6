// The strategy centre in the real terminal against the local back end, as a user reaches it:
// the side bar's "策略" opens the centre with its tabs; on "选股器" a P/E range typed into its row
// screens the Hong Kong market and the grid lists the matches; "保存" with a name keeps the
// conditions as a plan and the centre turns to "我的筛选", where the plan is listed; after the
// terminal is quit and started again the plan is still there.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

class StrategyRoad : public RoadTest {
protected:
    // The side bar's strategy module, then one of the centre's tabs.
    bool openStrategyTab(const QString& title)
    {
        const WidgetTest mainWindow = inWindowCls(QStringLiteral("QVMainWindowCtr"));
        if (!d.click(need(text(QStringLiteral("策略")) && mainWindow && inside(QRect(0, 0, 80, 1000)), "the strategy module's button")))
            return false;
        const Widget tabs = need(named(QStringLiteral("strategyTabs")), "the strategy centre's tabs");
        if (tabs.cls.isEmpty())
            return false;
        return d.click(need(text(title) && inside(tabs.rect), "a strategy tab"));
    }
    // The number the picker's count text shows, -1 while it shows none.
    int pickerCount() const
    {
        const QList<Widget> labels = d.find(named(QStringLiteral("pickerCountLabel")));
        if (labels.isEmpty())
            return -1;
        static const QRegularExpression number(QStringLiteral(">(\\d+)<"));
        const QRegularExpressionMatch m = number.match(labels.first().text);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
};

} // namespace

TEST_F(StrategyRoad, AScreeningSavedAsAPlanIsBackAfterARestart)
{
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(openStrategyTab(QStringLiteral("选股器")));
    const Widget picker = need(named(QStringLiteral("QVStockPickerVC")), "the stock picker");
    const Widget tabs = need(named(QStringLiteral("strategyTabs")), "the strategy centre's tabs");
    for (const char* title : {"窝轮筛选", "选股器", "我的筛选"})
        need(text(QString::fromUtf8(title)) && inside(tabs.rect), title);
    QImage shot = d.shot(QStringLiteral("st-01-picker"));
    EXPECT_GT(countInk(shot, tabs.rect), 200) << "the tab titles are not drawn";
    EXPECT_GT(countInk(shot, QRect(picker.rect.x(), picker.rect.y(), 282, picker.rect.height())), 2000)
        << "the condition sections are not drawn";

    // P/E TTM 5 to 15, typed into its row's two fields.
    const Widget row = need(named(QStringLiteral("pickerCondition_peTTM")), "the P/E TTM row");
    ASSERT_TRUE(d.click(QPoint(row.rect.x() + 145, row.rect.center().y())));
    ASSERT_TRUE(d.typeText(QStringLiteral("5")));
    ASSERT_TRUE(d.click(QPoint(row.rect.x() + 232, row.rect.center().y())));
    ASSERT_TRUE(d.typeText(QStringLiteral("15")));
    int found = -1;
    ASSERT_TRUE(d.waitUntil([&] {
        found = pickerCount();
        const QList<Widget> grids = d.find(cls(QStringLiteral("QVTableGrid")) && inside(picker.rect));
        return found > 0 && !grids.isEmpty() && !grids.first().rows.isEmpty();
    }, 60000)) << "the screening did not fill the grid";
    const Widget grid = d.find(cls(QStringLiteral("QVTableGrid")) && inside(picker.rect)).first();
    EXPECT_TRUE(grid.hasRow([](const QStringList& cells) {
        static const QRegularExpression hkCode(QStringLiteral("^\\d{5}$"));
        for (const QString& c : cells)
            if (hkCode.match(c).hasMatch())
                return true;
        return false;
    })) << "no Hong Kong code in the grid";
    shot = d.shot(QStringLiteral("st-02-screened"));
    EXPECT_GT(countInk(shot, grid.rect), 1500) << "the grid's rows are not drawn";

    // A row chosen in the grid: the quote panel at the right shows that security.
    const Widget panel = need(named(QStringLiteral("marketSatelliteInfoView")), "the quote panel");
    ASSERT_TRUE(d.click(QPoint(grid.rect.x() + 120, grid.rect.y() + 58)));
    EXPECT_TRUE(d.waitUntil([&] { return countChanged(shot, d.shot(QStringLiteral("st-02b-chosen")), panel.rect) > 400; }, 60000))
        << "the quote panel did not take the chosen row";

    // Saved under a name: the centre turns to the saved plans, which list it.
    ASSERT_TRUE(d.click(need(named(QStringLiteral("pickerSaveBtn")), "the save button")));
    need(named(QStringLiteral("pickerNameField")), "the plan name field");
    ASSERT_TRUE(d.typeText(QStringLiteral("Road PE 5-15")));
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    const Widget name = need(named(QStringLiteral("planNameLabel")) && text(QStringLiteral("Road PE 5-15")), "the saved plan in the list");
    const Widget summary = need(named(QStringLiteral("planConditionLabel")), "the saved plan's summary");
    EXPECT_TRUE(summary.text.contains(QStringLiteral(">=5"))) << summary.text.toStdString();
    shot = d.shot(QStringLiteral("st-03-saved"));
    EXPECT_GT(countInk(shot, name.rect), 20) << "the plan's name is not drawn";
    // The preview runs the plan in the grid.
    ASSERT_TRUE(d.waitUntil([&] {
        const QList<Widget> grids = d.find(cls(QStringLiteral("QVTableGrid")) && inside(need(named(QStringLiteral("QVMyStrategyVC")), "the saved plans").rect));
        return !grids.isEmpty() && grids.first().rows.size() >= qMin(found, 3);
    }, 60000)) << "the plan's preview stays empty";
    d.shot(QStringLiteral("st-04-preview"));
    const QStringList faults = qvtest::requestBudgetFaults(d.backend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();

    // Quit and start again: the plan is kept in the account.
    QString error;
    ASSERT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
    ASSERT_TRUE(d.startTerminal(&error)) << error.toStdString();
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(openStrategyTab(QStringLiteral("我的筛选")));
    const Widget again = need(named(QStringLiteral("planNameLabel")) && text(QStringLiteral("Road PE 5-15")), "the plan after the restart");
    shot = d.shot(QStringLiteral("st-05-after-restart"));
    EXPECT_GT(countInk(shot, again.rect), 20);
    EXPECT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
}
