// The list window in the real terminal against the local back end, as a user reaches it: opened
// from the window menu after the login, its rows priced live, its marquee stepping, the hover
// card beside a row, and a double click bringing the stock up on the main window.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

const QString kListWindowTitle = QStringLiteral("自选股小窗");

class ListWindowRoad : public RoadTest {
protected:
    std::optional<Widget> listGrid() const
    {
        const QList<Widget> grids = d.find(named(QStringLiteral("listWinGrid")) && inWindowTitled(kListWindowTitle));
        return grids.isEmpty() ? std::nullopt : std::optional<Widget>(grids.first());
    }
};

} // namespace

TEST_F(ListWindowRoad, OpenedFromTheWindowMenuLiveWithMarqueeHoverCardAndDoubleClick)
{
    ASSERT_TRUE(logIn());

    // The window menu's entry opens the list window.
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QAction")) && textContains(QStringLiteral("窗口")) && inWindowCls(QStringLiteral("QVMainWindowCtr")),
                             "window menu")));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QAction")) && textContains(QStringLiteral("列表小窗")) && inWindowCls(QStringLiteral("QMenu")),
                             "list window entry")));
    need(inWindowTitled(kListWindowTitle), "list window");

    // Its rows come priced from the back end.
    ASSERT_TRUE(d.waitUntil(
        [&] {
            const auto g = listGrid();
            return g && !g->rows.isEmpty() && g->rows.first().value(2).remove(u',').toDouble() > 0;
        },
        60000))
        << "the list window shows no prices";
    const Widget grid = *listGrid();
    QImage shot;
    EXPECT_GT(d.inkShown(QStringLiteral("lw-01-rows"), grid.rect, 200, &shot), 200) << "the rows are not drawn";
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(d.waitUntil([&] { const auto g = listGrid(); return g && g->raw.contains(u"elided"); }, 10000));
    EXPECT_EQ(listGrid()->raw.value(u"elided").toInt(), 0) << "every price and change drawn whole";

    // The marquee steps to another index on the main window's tick.
    const Widget name = need(named(QStringLiteral("nameDateTxt")) && inWindowTitled(kListWindowTitle), "marquee name");
    const QString first = name.text;
    ASSERT_TRUE(d.waitUntil(
        [&] {
            const QList<Widget> now = d.find(named(QStringLiteral("nameDateTxt")) && inWindowTitled(kListWindowTitle));
            return !now.isEmpty() && !now.first().text.isEmpty() && now.first().text != first;
        },
        20000))
        << "the marquee stays on " << first.toStdString();
    d.shot(QStringLiteral("lw-02-marquee"));

    // Resting on the first row's name shows the quote card beside the window.
    const QPoint nameCell(grid.rect.left() + 84 + 30, grid.rect.top() + 25 + 12);
    ASSERT_TRUE(d.xdo({QStringLiteral("mousemove"), QString::number(nameCell.x()), QString::number(nameCell.y())}));
    ASSERT_TRUE(d.xdo({QStringLiteral("mousemove"), QString::number(nameCell.x() + 2), QString::number(nameCell.y())}));
    const Widget card = need(named(QStringLiteral("nameLabel")) && inWindowTitled(QStringLiteral("行情卡片")), "hover card", 20000);
    EXPECT_LT(card.rect.right(), grid.rect.left() + 10) << "the card sits left of the list window";
    EXPECT_TRUE(card.text.contains(grid.rows.first().value(0))) << card.text.toStdString();
    // The card's chart draws the stock's day.
    // The card's chart draws the stock's day: its price line crosses many pixel rows (an empty
    // chart has only the flat previous-close line).
    const QRect cardArea(card.rect.left() - 8, card.rect.bottom() + 4, 276, 140);
    const auto lineRows = [&](const QImage& image) {
        int rows = 0;
        const QRect r = cardArea.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qBlue(p) > qRed(p) + 60 && qBlue(p) > qGreen(p) + 20) {
                    ++rows;
                    break;
                }
            }
        return rows;
    };
    ASSERT_TRUE(d.waitUntil([&] { return lineRows(d.shot(QStringLiteral("lw-03-hover"))) >= 8; }, 20000))
        << "the hover card's chart stays empty";

    // A double click on the row brings the stock up on the main window's stock page.
    const QString code = grid.rows.first().value(0);
    ASSERT_TRUE(d.doubleClick(nameCell));
    need(named(QStringLiteral("chartHost")), "the stock page's chart", 60000);
    ASSERT_TRUE(d.waitUntil([&] { return !d.find(inWindowCls(QStringLiteral("QVMainWindowCtr")) && textContains(code)).isEmpty(); }, 60000))
        << code.toStdString() << " is not shown on the main window";
    d.shot(QStringLiteral("lw-04-stock"));

    const QStringList faults = qvtest::requestBudgetFaults(d.backend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
