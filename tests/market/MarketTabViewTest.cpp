// The list-type bar of the market pages: button widths and places, the scroll arrows of an
// overflowing bar, the expand arrows, relabelling and what is reported.
#include "market/home/QVMarketTabView.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct BarReports : QVMarketTabViewDelegate {
    QList<int> selected;
    QList<std::pair<qint64, bool>> expands;
    void marketTabViewDidSelectIndex(QVMarketTabView*, int index) override { selected << index; }
    void marketTabViewClickExpandBtnWithBtnView(QVMarketTabView*, QVMarketTabViewBtnView* b) override
    {
        expands << std::pair{b->listType(), b->isExpand()};
    }
};

int barTextWidth(const QString& title)
{
    return int(QVMarketTabViewBtnView::getWidthWithString(title, 12, 20));
}

QHash<qint64, QString> barTitles(const QList<qint64>& types, const QString& prefix = QStringLiteral("T"))
{
    QHash<qint64, QString> out;
    for (qint64 t : types)
        out.insert(t, prefix + QString::number(t));
    return out;
}

} // namespace

TEST(MarketTabView, ButtonsSizedToTheirTitlesInABarThatFits)
{
    const QList<qint64> types{1001, 1002, 1009};
    QVMarketTabView bar(types, {{1001, QStringLiteral("A")}, {1002, QStringLiteral("Main")}, {1009, QStringLiteral("Index")}});
    BarReports reports;
    bar.setDelegate(&reports);
    bar.resize(400, 30);
    bar.layoutUI();
    const auto& b = bar.btnViews();
    ASSERT_EQ(b.size(), 3);
    // Text + 20 (and 21 more for the expandable 1009), x 10, gaps 10, centred 20 high.
    EXPECT_EQ(b[0]->geometry(), QRect(10, 5, barTextWidth(QStringLiteral("A")) + 20, 20));
    EXPECT_EQ(b[1]->x(), b[0]->geometry().right() + 1 + 10);
    EXPECT_EQ(b[1]->width(), barTextWidth(QStringLiteral("Main")) + 20);
    EXPECT_EQ(b[2]->width(), barTextWidth(QStringLiteral("Index")) + 41);
    EXPECT_TRUE(b[2]->needExpand());
    EXPECT_FALSE(b[0]->needExpand());
    // No arrows; the scroll view spans the bar; the first button is selected, nothing reported.
    EXPECT_EQ(bar.arrowView()->width(), 0);
    EXPECT_EQ(bar.scrollView()->width(), 400);
    EXPECT_EQ(bar.selectedIndex(), 0);
    EXPECT_TRUE(reports.selected.isEmpty());

    // Hovering the expandable type shows no hover colour; a plain one does and clears the others.
    b[2]->qvButtonMouseEntered(b[2]->titleBtn(), nullptr);
    EXPECT_FALSE(b[2]->hovered());
    b[1]->qvButtonMouseEntered(b[1]->titleBtn(), nullptr);
    EXPECT_TRUE(b[1]->hovered());
    b[0]->qvButtonMouseEntered(b[0]->titleBtn(), nullptr);
    EXPECT_FALSE(b[1]->hovered());

    // Clicking the selected title reports it again.
    bar.selectTabAtIndex(0);
    bar.selectTabAtIndex(0);
    EXPECT_EQ(reports.selected, QList<int>({0, 0}));
    bar.selectTabAtIndex(3);
    EXPECT_EQ(reports.selected.size(), 2) << "an index outside the buttons reports nothing";

    // Relabelling: empty changes nothing; a longer title moves the buttons after it.
    const int x2 = b[2]->x();
    bar.updateBtnViewTitleWithTitle(QString(), 1);
    EXPECT_EQ(reports.selected.size(), 2);
    EXPECT_EQ(b[1]->title(), QStringLiteral("Main"));
    bar.updateBtnViewTitleWithTitle(QStringLiteral("Main board of the exchange"), 1);
    EXPECT_EQ(reports.selected.last(), 1);
    EXPECT_EQ(bar.selectedIndex(), 1);
    EXPECT_EQ(b[1]->width(), barTextWidth(QStringLiteral("Main board of the exchange")) + 20);
    EXPECT_GT(b[2]->x(), x2);
}

TEST(MarketTabView, ExpandArrowsOneOpenAtATime)
{
    const QList<qint64> types{1001, 1008, 1009, 1010};
    QVMarketTabView bar(types, barTitles(types));
    BarReports reports;
    bar.setDelegate(&reports);
    bar.resize(800, 30);
    bar.layoutUI();
    const auto& b = bar.btnViews();
    // Which types expand: the financing, index, industry and concept kinds, not the others.
    for (qint64 t : {1008, 1009, 1010, 1011, 2006, 2007, 2011, 2012, 2013, 3008, 3009})
        EXPECT_TRUE(QVMarketTabViewBtnView::currentBtnNeedExpandWithType(t)) << t;
    for (qint64 t : {1000, 1001, 1006, 2008, 2009, 2010, 3007})
        EXPECT_FALSE(QVMarketTabViewBtnView::currentBtnNeedExpandWithType(t)) << t;

    b[1]->expandBtn()->click();
    EXPECT_TRUE(b[1]->isExpand());
    b[2]->expandBtn()->click();
    EXPECT_FALSE(b[1]->isExpand()) << "the other arrow folds";
    EXPECT_TRUE(b[2]->isExpand());
    b[2]->expandBtn()->click();
    EXPECT_FALSE(b[2]->isExpand());
    EXPECT_EQ(reports.expands, (QList<std::pair<qint64, bool>>{{1008, true}, {1009, true}, {1009, false}}));
    EXPECT_TRUE(reports.selected.isEmpty()) << "an expand click selects nothing";
    EXPECT_EQ(bar.selectedIndex(), 0);
    // The owner folds the arrow when its menu closes; a title click folds all.
    bar.setExpantWithExpant(true, 1010);
    EXPECT_TRUE(b[3]->isExpand());
    bar.selectTabAtIndex(0);
    EXPECT_FALSE(b[3]->isExpand());
}

TEST(MarketTabView, OverflowingBarScrollsButtonByButton)
{
    QList<qint64> types;
    for (qint64 t = 1001; t <= 1005; ++t)
        types << t;
    QVMarketTabView bar(types, barTitles(types, QStringLiteral("Long list title ")));
    bar.resize(300, 30);
    bar.show();
    bar.layoutUI();
    const auto& b = bar.btnViews();
    const int total = b.last()->geometry().right() + 1;
    ASSERT_GT(total, 300);
    EXPECT_EQ(bar.arrowView()->width(), QVMarketTabView::kArrowWidth);
    EXPECT_EQ(bar.scrollView()->width(), 270);
    EXPECT_EQ(bar.documentView()->width(), total);
    EXPECT_FALSE(bar.arrowView()->leftBtn()->isEnabled());
    EXPECT_TRUE(bar.arrowView()->rightBtn()->isEnabled());

    const int visible = bar.scrollView()->width();
    const auto offset = [&] { return bar.scrollView()->contentOffset().x(); };
    // Right: the first button reaching beyond the visible right edge ends 10 inside it.
    int expectedEnd = visible;
    for (QVMarketTabViewBtnView* v : b)
        if (v->x() + v->width() + 10 > visible) {
            expectedEnd = v->x() + v->width() + 10;
            break;
        }
    bar.arrowViewBtnClickWithDirection(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return offset() == std::min(expectedEnd - visible, total - visible); }, qvtest::deadlineMs(5000))) << offset();
    EXPECT_TRUE(bar.arrowView()->leftBtn()->isEnabled());
    // Right until the end: never beyond the document.
    for (int i = 0; i < 8 && offset() < total - visible; ++i) {
        bar.arrowViewBtnClickWithDirection(1);
        (void)QTest::qWaitFor([&] { return !bar.isScrolling(); }, qvtest::deadlineMs(5000));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return offset() == total - visible; }, qvtest::deadlineMs(5000))) << offset();
    EXPECT_FALSE(bar.arrowView()->rightBtn()->isEnabled());
    bar.arrowViewBtnClickWithDirection(1);
    (void)QTest::qWaitFor([&] { return !bar.isScrolling(); }, qvtest::deadlineMs(5000));
    EXPECT_EQ(offset(), total - visible);
    // Left: the nearest button starting left of the visible area starts 10 inside it.
    const int before = offset();
    int expectedStart = before;
    for (auto it = b.crbegin(); it != b.crend(); ++it)
        if ((*it)->x() < before) {
            expectedStart = (*it)->x() - 10;
            break;
        }
    bar.arrowViewBtnClickWithDirection(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return offset() == std::max(0, expectedStart); }, qvtest::deadlineMs(5000))) << offset();
    for (int i = 0; i < 8 && offset() > 0; ++i) {
        bar.arrowViewBtnClickWithDirection(0);
        (void)QTest::qWaitFor([&] { return !bar.isScrolling(); }, qvtest::deadlineMs(5000));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return offset() == 0; }, qvtest::deadlineMs(5000))) << offset();
    EXPECT_FALSE(bar.arrowView()->leftBtn()->isEnabled());
}
