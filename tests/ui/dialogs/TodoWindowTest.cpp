// The to-do window: rows in delivery order as tall as their description plus 35 and never above
// 100, empty texts, the chosen row through reloads, tasks without a link, and the empty list.
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "ui/dialogs/QVTodoWC.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace todowindowtest {

QVariantMap task(const QString& title, const QString& content, const QString& link = {})
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("content"), content}, {QStringLiteral("link"), link},
            {QStringLiteral("taskNo"), QStringLiteral("T")}};
}

class TodoWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
        wc.openLink = [this](const QString& l) { opened << l; };
        wc.openTodoWin();
    }
    QVTodoWC wc;
    QStringList opened;
};

TEST_F(TodoWindow, RowsInDeliveryOrderAsTallAsTheirTextUpTo100)
{
    EXPECT_TRUE(wc.showsEmptyTip());
    EXPECT_EQ(wc.rowHeight(0), 35) << "no rows";
    const QString longText = QString(QStringLiteral("请在规定期限内完成风险承受能力评估与适当性匹配。")).repeated(12);
    wc.reloadData({task(QStringLiteral("风险测评"), QStringLiteral("请完成评估"), QStringLiteral("https://a.example/1")),
                   task(QStringLiteral("补充资料"), longText)});
    EXPECT_FALSE(wc.showsEmptyTip());
    EXPECT_EQ(wc.shownTitles(), (QStringList{QStringLiteral("风险测评"), QStringLiteral("补充资料")}));
    EXPECT_EQ(wc.windowTitle(), u"待办任务");
    EXPECT_EQ(wc.minimumSize(), QSize(420, 480));
    const int oneLine = wc.rowHeight(0);
    EXPECT_GT(oneLine, 35);
    EXPECT_LT(oneLine, 60);
    EXPECT_EQ(wc.rowHeight(1), 100) << "a long description is capped";
    EXPECT_EQ(QVTodoWC::rowHeightFor(QString(), 300), 35);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wc.cell(1) && wc.cell(1)->y() == wc.cell(0)->height(); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(wc.cell(0)->height(), oneLine);
    qvtest::saveShot(wc, QStringLiteral("todo-two-tasks.png"));

    // Escape closes the window.
    QTest::keyClick(&wc, Qt::Key_Escape);
    EXPECT_FALSE(wc.isVisible());
}

TEST_F(TodoWindow, ChoosingOpeningAndReloading)
{
    wc.reloadData({task(QString(), QString(), QStringLiteral("https://a.example/1")),
                   task(QStringLiteral("无链接"), QStringLiteral("说明")),
                   task(QStringLiteral("第三项"), QStringLiteral("说明"), QStringLiteral("https://a.example/3"))});
    ASSERT_EQ(wc.rowCount(), 3);
    EXPECT_EQ(wc.cell(0)->titleText(), QString()) << "an empty title shows an empty first line";
    EXPECT_EQ(wc.cell(0)->contentText(), QString());

    // A task without a link is only marked chosen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wc.cell(2)->y() > wc.cell(1)->y() && wc.cell(1)->y() > 0; }, qvtest::deadlineMs(5000)));
    wc.tableViewDidMouseClick(wc.cell(1)->geometry().center());
    EXPECT_EQ(wc.chosenRow(), 1);
    EXPECT_TRUE(wc.cell(1)->isChosen());
    EXPECT_TRUE(opened.isEmpty());
    // The arrow and a click on a row open its page; a click below the last row opens nothing.
    wc.cell(2)->gotoBtn()->click();
    wc.tableViewDidMouseClick(wc.cell(0)->geometry().center());
    wc.tableViewDidMouseClick(QPoint(10, wc.cell(2)->geometry().bottom() + 40));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("https://a.example/3"), QStringLiteral("https://a.example/1")}));
    EXPECT_EQ(wc.chosenRow(), -1);

    // As many tasks or more keep the chosen row; fewer clear it.
    wc.tableViewDidMouseClick(wc.cell(1)->geometry().center());
    wc.reloadData({task(QStringLiteral("a"), {}), task(QStringLiteral("b"), {}), task(QStringLiteral("c"), {}),
                   task(QStringLiteral("d"), {})});
    EXPECT_EQ(wc.chosenRow(), 1);
    EXPECT_TRUE(wc.cell(1)->isChosen());
    wc.reloadData({task(QStringLiteral("a"), {})});
    EXPECT_EQ(wc.chosenRow(), -1);

    // An empty delivery while shown hides the table and shows the tip.
    wc.reloadData({});
    EXPECT_TRUE(wc.showsEmptyTip());
    EXPECT_TRUE(wc.isVisible());
}

} // namespace todowindowtest
