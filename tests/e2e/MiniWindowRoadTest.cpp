// The mini window in the real terminal against the local back end, as a user reaches it: the
// main window's small-window tool opens the list window the first time, the list window's mini
// button swaps it for the mini window, whose strip shows live watchlist rows; resting on the
// strip shows the quote card with its chart, resting on the list button the watchlist pane, and
// a row picked there starts the rotation; the hot key Control-M closes and reopens it in place,
// and its main-window button brings the main window back.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

const QString kMiniRoadTitle = QStringLiteral("迷你小窗");
const QString kMiniRoadListTitle = QStringLiteral("自选股小窗");

WidgetTest miniRoadAccessible(const QString& name)
{
    return [name](const Widget& w) { return w.acc == name; };
}

// Whether the strip's name shows the full name: whole, or cut with an ellipsis where the price
// needs the room.
bool miniRoadSameName(const QString& shown, const QString& full)
{
    if (shown == full)
        return true;
    return shown.endsWith(QChar(0x2026)) && shown.size() > 1 && full.startsWith(shown.chopped(1));
}

class MiniWindowRoad : public RoadTest {
protected:
    // The strip's shown row: its name and its price line.
    std::optional<std::pair<QString, QString>> shownRow() const
    {
        const QList<Widget> names = d.find(named(QStringLiteral("priceLabel")) && inWindowTitled(kMiniRoadTitle));
        const QList<Widget> prices = d.find(named(QStringLiteral("highLimitedLabel")) && inWindowTitled(kMiniRoadTitle));
        if (names.isEmpty() || prices.isEmpty())
            return std::nullopt;
        // The upper of the two row views is the one in view.
        const auto top = [](const QList<Widget>& ws) {
            Widget best = ws.first();
            for (const Widget& w : ws)
                if (w.rect.top() < best.rect.top())
                    best = w;
            return best;
        };
        return std::pair{top(names).text, top(prices).text};
    }
    bool showsPricedRow() const
    {
        const auto r = shownRow();
        return r && r->first != u"--" && r->second != u"-- --" && r->second.split(u' ').first().remove(u',').toDouble() > 0;
    }
};

} // namespace

TEST_F(MiniWindowRoad, SwappedInRotatesLiveRowsShowsCardAndPaneAndSwapsBack)
{
    ASSERT_TRUE(logIn());

    // The first time, the small-window tool opens the list window; its mini button swaps it for
    // the mini window.
    ASSERT_TRUE(d.click(need(miniRoadAccessible(QStringLiteral("打开小窗")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "small-window tool")));
    need(inWindowTitled(kMiniRoadListTitle), "list window");
    ASSERT_TRUE(d.click(need(named(QStringLiteral("miniBtn")) && inWindowTitled(kMiniRoadListTitle), "mini button")));
    const Widget strip = need(named(QStringLiteral("QVCycleView")) && inWindowTitled(kMiniRoadTitle), "mini window strip");
    EXPECT_TRUE(d.waitGone(inWindowTitled(kMiniRoadListTitle), 20000)) << "the list window closes";
    EXPECT_EQ(strip.rect.size(), QSize(220, 35));

    // Its rows come priced from the back end and rotate.
    ASSERT_TRUE(d.waitUntil([&] { return showsPricedRow(); }, 60000)) << "the strip shows no priced row";
    QImage rowsShot;
    EXPECT_GT(d.inkShown(QStringLiteral("mini-01-strip"), strip.rect, 100, &rowsShot), 100) << "the row is not drawn";

    // Resting on the strip shows the quote card with the shown row's chart.
    const QPoint onStrip = strip.center();
    // The strip may rotate once between the pointer's arrival and the card's showing on a busy
    // machine: the card names the row shown just before or just after.
    const auto rowBefore = shownRow();
    ASSERT_TRUE(rowBefore);
    ASSERT_TRUE(d.xdo({QStringLiteral("mousemove"), QString::number(onStrip.x()), QString::number(onStrip.y())}));
    ASSERT_TRUE(d.xdo({QStringLiteral("mousemove"), QString::number(onStrip.x() + 2), QString::number(onStrip.y())}));
    const Widget card = need(named(QStringLiteral("QVAppMiniMouseHoverVC")) && inWindowTitled(QStringLiteral("行情卡片")), "hover card", 20000);
    EXPECT_EQ(card.rect.size(), QSize(300, 177));
    const auto held = shownRow();
    ASSERT_TRUE(held);
    const Widget title = need(named(QStringLiteral("nameLabel")) && inWindowTitled(QStringLiteral("行情卡片")), "card title");
    const auto namesRow = [&](const QString& shown) {
        return title.text.startsWith(shown) || miniRoadSameName(shown, title.text.section(u' ', 0, 0));
    };
    EXPECT_TRUE(namesRow(held->first) || namesRow(rowBefore->first))
        << title.text.toStdString() << " / " << rowBefore->first.toStdString() << " / " << held->first.toStdString();
    // The chart's price line crosses many pixel rows (an empty chart has only the flat line).
    const QRect chartArea = card.rect.adjusted(0, 30, 0, 0);
    const auto lineRows = [&](const QImage& image) {
        int rows = 0;
        const QRect r = chartArea.intersected(image.rect());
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
    ASSERT_TRUE(d.waitUntil([&] { return lineRows(d.shot(QStringLiteral("mini-03-card"))) >= 8; }, 30000))
        << "the hover card's chart stays empty";
    // The strip holds its row while the pointer rests on it.
    EXPECT_EQ(shownRow()->first, held->first);

    // Resting on the list button shows the watchlist pane with priced rows.
    const Widget listBtn = need(named(QStringLiteral("listWindowBtn")) && inWindowTitled(kMiniRoadTitle), "list button");
    ASSERT_TRUE(d.xdo({QStringLiteral("mousemove"), QString::number(listBtn.center().x()), QString::number(listBtn.center().y())}));
    const auto paneTable = [&] {
        const QList<Widget> t = d.find(named(QStringLiteral("miniZXTable")) && inWindowTitled(QStringLiteral("自选")));
        return t.isEmpty() ? std::nullopt : std::optional<Widget>(t.first());
    };
    ASSERT_TRUE(d.waitUntil(
        [&] {
            const auto t = paneTable();
            return t && !t->rows.isEmpty() && t->rows.first().value(2).remove(u',').toDouble() > 0;
        },
        30000))
        << "the pane shows no priced rows";
    const Widget pane = *paneTable();
    EXPECT_EQ(pane.rect.width(), 300);
    d.shot(QStringLiteral("mini-04-pane"));

    // A click on a pane row other than the one shown starts the rotation there: that row shows,
    // then another one slides in (the rest of the period after it, or the period's own rows).
    const auto shownNow = shownRow();
    ASSERT_TRUE(shownNow);
    int pick = 0;
    while (pick < pane.rows.size() && miniRoadSameName(shownNow->first, pane.rows.at(pick).value(1)))
        ++pick;
    ASSERT_LT(pick, pane.rows.size()) << "the watchlist has one row";
    const QString picked = pane.rows.at(pick).value(1);
    const QPoint firstRow(pane.rect.left() + 120, pane.rect.top() + 22 + 10 + 20 * pick);
    ASSERT_TRUE(d.xdo({QStringLiteral("mousemove"), QString::number(firstRow.x()), QString::number(firstRow.y() - 4)}));
    ASSERT_TRUE(d.xdo({QStringLiteral("mousemove"), QString::number(firstRow.x()), QString::number(firstRow.y())}));
    ASSERT_TRUE(d.click(firstRow));
    ASSERT_TRUE(d.waitUntil([&] { const auto r = shownRow(); return r && miniRoadSameName(r->first, picked); }, 30000))
        << "the picked row " << picked.toStdString() << " is not shown";
    // Off the mini window, so that nothing holds the rotation.
    ASSERT_TRUE(d.xdo({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("990")}));
    ASSERT_TRUE(d.waitUntil([&] { const auto r = shownRow(); return r && !miniRoadSameName(r->first, picked) && r->first != u"--"; }, 30000))
        << "the strip stays on " << picked.toStdString();
    const auto next = shownRow();
    EXPECT_NE(next->second, u"-- --") << "the next row is priced";
    d.shot(QStringLiteral("mini-05-rotated"));

    // Away from the strip: card and pane are closed.
    EXPECT_TRUE(d.waitGone(inWindowTitled(QStringLiteral("行情卡片")), 20000));
    EXPECT_TRUE(d.waitGone(inWindowTitled(QStringLiteral("自选")), 20000));

    // Control-M closes the mini window and opens it again in place.
    const QRect before = need(named(QStringLiteral("QVCycleView")) && inWindowTitled(kMiniRoadTitle), "strip").rect;
    ASSERT_TRUE(d.key(QStringLiteral("ctrl+m")));
    ASSERT_TRUE(d.waitGone(inWindowTitled(kMiniRoadTitle), 20000)) << "the hot key does not close the mini window";
    ASSERT_TRUE(d.key(QStringLiteral("ctrl+m")));
    const Widget again = need(named(QStringLiteral("QVCycleView")) && inWindowTitled(kMiniRoadTitle), "mini window again", 20000);
    EXPECT_EQ(again.rect.topLeft(), before.topLeft()) << "reopened where it was";

    // Its main-window button brings the main window back; the mini window stays.
    ASSERT_TRUE(d.click(need(named(QStringLiteral("returnAppBtn")) && inWindowTitled(kMiniRoadTitle), "main-window button")));
    ASSERT_TRUE(d.waitUntil(
        [&] {
            for (const Widget& w : d.find(inWindowCls(QStringLiteral("QVMainWindowCtr"))))
                if (w.raw.value(u"d").toInt() == 0)
                    return true;
            return false;
        },
        20000));
    d.shot(QStringLiteral("mini-06-back"));
    EXPECT_FALSE(d.find(inWindowTitled(kMiniRoadTitle)).isEmpty());

    const QStringList faults = qvtest::requestBudgetFaults(d.backend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The watchlist's first answer comes after the user has opened the mini window (a slow machine or
// server after login): the strip fills with priced rows once it comes.
TEST_F(MiniWindowRoad, AWatchlistAnsweredAfterTheStripOpensFillsIt)
{
    const QJsonObject hold{{QStringLiteral("channel"), 0}, {QStringLiteral("requestMsgTypes"), QJsonArray{138}}};
    ASSERT_TRUE(d.waitUntil([&] { return d.backend().control(QStringLiteral("/socket/hold"), hold).value(u"ok").toBool(); }, 60000))
        << "the back end holds requests of its own";
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(d.waitUntil([&] { return d.backend().controlGet(QStringLiteral("/socket/held")).value(u"held").toInt() > 0; }, 60000))
        << "no watchlist query after the connection";

    ASSERT_TRUE(d.click(need(miniRoadAccessible(QStringLiteral("打开小窗")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "small-window tool")));
    ASSERT_TRUE(d.click(need(named(QStringLiteral("miniBtn")) && inWindowTitled(kMiniRoadListTitle), "mini button")));
    need(named(QStringLiteral("QVCycleView")) && inWindowTitled(kMiniRoadTitle), "mini window strip");
    EXPECT_FALSE(showsPricedRow()) << "a row before the watchlist came";

    ASSERT_TRUE(d.backend().control(QStringLiteral("/socket/release")).value(u"ok").toBool());
    EXPECT_TRUE(d.waitUntil([&] { return showsPricedRow(); }, 60000)) << "the strip stays empty after the watchlist came";
    d.shot(QStringLiteral("mini-07-late-watchlist"));
}
