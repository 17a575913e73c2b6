// The market module's watchlist page in the real terminal against the local back end, as a user
// edits it: 置顶 and 上移一位 in the all-stocks group and in a custom group, a row dragged onto
// the first row, the custom group's 移出分组 (the system group's menu has no such entry), and the
// A-share row's volume, bid and ask sizes counted in lots of 100 under their unit.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

// Cells of a watchlist row with the remark column hidden (the default column order).
enum Cell { kCode = 1, kLast = 3, kBidVol = 8, kAskVol = 9, kVolume = 10, kTurnover = 11, kHigh = 13, kLow = 14 };
constexpr int kRowHeight = 24;

// A figure as the list writes it, in units: "4.874万手" is 48740, "81.53亿" 8153000000.
double figure(QString text)
{
    text.remove(u',');
    text.remove(QStringLiteral("手"));
    double scale = 1;
    if (text.endsWith(QStringLiteral("万"))) {
        scale = 1e4;
        text.chop(1);
    } else if (text.endsWith(QStringLiteral("亿"))) {
        scale = 1e8;
        text.chop(1);
    }
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v * scale : -1;
}

class WatchlistRoad : public RoadTest {
protected:
    Widget page;

    Widget grid() const
    {
        const QList<Widget> grids = d.find(cls(QStringLiteral("QVTableGrid")) && inside(page.rect));
        return grids.isEmpty() ? Widget{} : grids.first();
    }
    QStringList codes() const
    {
        QStringList out;
        for (const QStringList& row : grid().rows)
            if (!row.value(kCode).isEmpty())
                out << row.value(kCode);
        return out;
    }
    QStringList stored(const QString& groupId)
    {
        QStringList out;
        for (const QJsonValue& g : d.backend().controlGet(QStringLiteral("/watchlist/groups?member=80000001")).value(u"groups").toArray())
            if (g.toObject().value(u"id").toString() == groupId)
                for (const QJsonValue& s : g.toObject().value(u"stocks").toArray())
                    out << s.toString().section(u'.', 0, 0);
        return out;
    }
    QPoint rowPoint(int row, int dy = kRowHeight / 2) const
    {
        const Widget g = grid();
        const QRect first = g.cell(kCode, 0);
        const int top = first.isEmpty() ? g.rect.top() + 25 : first.top();
        return QPoint(g.rect.left() + 100, top + row * kRowHeight + dy);
    }
    bool showGroup(const QString& tabText, int stocks)
    {
        const Widget tab = need(named(QStringLiteral("QVOptionalCollectionViewItem")) && textContains(tabText) && inside(page.rect), "group tab");
        return d.click(tab) && d.waitUntil([&] { return codes().size() == stocks && grid().rows.value(0).value(kLast).toDouble() > 0; }, 60000);
    }
    // The row menu of a row: the titles of its entries (empty when it did not open).
    QStringList openRowMenu(int row)
    {
        if (!d.waitGone(cls(QStringLiteral("QAction")) && inWindowCls(QStringLiteral("QMenu")), 20000) || !d.click(rowPoint(row), 3))
            return {};
        if (!d.waitFor(cls(QStringLiteral("QAction")) && text(QStringLiteral("查看报价")), 20000))
            return {};
        QStringList titles;
        for (const Widget& w : d.find(cls(QStringLiteral("QAction")) && inWindowCls(QStringLiteral("QMenu"))))
            titles << w.text;
        return titles;
    }
    bool choose(const QString& entry)
    {
        return d.click(need(cls(QStringLiteral("QAction")) && text(entry) && inWindowCls(QStringLiteral("QMenu")), "menu entry", 20000));
    }
    bool closeMenu()
    {
        return d.key(QStringLiteral("Escape")) && d.waitGone(cls(QStringLiteral("QAction")) && inWindowCls(QStringLiteral("QMenu")), 20000);
    }
    // Presses a row and drags it in small steps to a point, as a hand does.
    bool drag(QPoint from, QPoint to) { return d.drag(from, to, 0.3); }
    // Row 3 dragged onto the upper half of row 1 of the custom group (the order the rows and the
    // back end follow, moved with it): true once the rows, the picture and the store agree.
    ::testing::AssertionResult dragOntoFirstRow(QStringList& order, const QString& shotName)
    {
        const Widget g = grid();
        const QImage settled = d.shot(shotName + QStringLiteral("-before"));
        const QRect belowRows(g.rect.left() + 2, rowPoint(int(order.size()) + 1, 0).y() + 2, 900, 5 * kRowHeight);
        const int inkBelow = countInk(settled, belowRows);
        order.move(2, 0);
        if (!drag(rowPoint(2), rowPoint(0, 4)))
            return ::testing::AssertionFailure() << "xdotool";
        if (!d.waitUntil([&] { return codes() == order; }, 30000))
            return ::testing::AssertionFailure() << "the dropped row did not come first: " << codes().join(u' ').toStdString();
        if (!d.waitForMaps(2))
            return ::testing::AssertionFailure() << "no map";
        const QImage dropped = d.shot(shotName + QStringLiteral("-dropped"));
        if (const int ink = countInk(dropped, belowRows); ink > inkBelow + 20)
            return ::testing::AssertionFailure() << "rows drawn below the table's rows after the drop: " << ink << " > " << inkBelow;
        if (countInk(dropped, QRect(rowPoint(0, 0) - QPoint(98, 0), QSize(900, kRowHeight))) <= 100)
            return ::testing::AssertionFailure() << "the first row is not drawn";
        if (!d.waitUntil([&] { return stored(QStringLiteral("C1")) == order; }, 90000))
            return ::testing::AssertionFailure() << "the drag did not reach the back end: " << stored(QStringLiteral("C1")).join(u' ').toStdString();
        return ::testing::AssertionSuccess();
    }
    // A menu move of one row; true once the table and the back end's copy of the group show the
    // expected order.
    ::testing::AssertionResult move(int row, const QString& entry, const QString& groupId, const QStringList& rows,
                                    const QStringList& kept)
    {
        if (openRowMenu(row).isEmpty() || !choose(entry))
            return ::testing::AssertionFailure() << "no row menu for " << entry.toStdString();
        if (!d.waitUntil([&] { return codes() == rows; }, 30000))
            return ::testing::AssertionFailure() << entry.toStdString() << ": the rows read " << codes().join(u' ').toStdString()
                                                 << ", not " << rows.join(u' ').toStdString();
        // An upload within 20 s of the one before waits for the rest of that time.
        if (!d.waitUntil([&] { return stored(groupId) == kept; }, 90000))
            return ::testing::AssertionFailure() << entry.toStdString() << ": the back end keeps "
                                                 << stored(groupId).join(u' ').toStdString() << ", not " << kept.join(u' ').toStdString();
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult move(int row, const QString& entry, const QString& groupId, const QStringList& order)
    {
        return move(row, entry, groupId, order, order);
    }
};

} // namespace

TEST_F(WatchlistRoad, MovesRemovesAndCountsASharesInLots)
{
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVLabel")) && text(QStringLiteral("自选")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "watchlist tab")));
    page = need(cls(QStringLiteral("QVOptionalVC")), "watchlist page");
    ASSERT_FALSE(HasFailure());

    // ---- The all-stocks group, smart sort on (the default): each market keeps its block (Hong
    // Kong's first in its hours), so the Hong Kong pair moves within it.
    ASSERT_TRUE(d.waitUntil([&] { return !stored(QStringLiteral("S0")).isEmpty(); }, 60000)) << "the back end holds no watchlist";
    const QStringList all = stored(QStringLiteral("S0"));
    ASSERT_EQ(all.size(), 4) << all.join(u' ').toStdString();
    ASSERT_TRUE(showGroup(QStringLiteral("全部("), 4)) << codes().join(u' ').toStdString();
    const QStringList shown = codes();
    ASSERT_EQ(shown.size(), 4);
    ASSERT_EQ(shown.at(0).size(), 5) << "a Hong Kong stock first: " << shown.join(u' ').toStdString();
    ASSERT_EQ(shown.at(1).size(), 5) << "a Hong Kong stock second: " << shown.join(u' ').toStdString();
    const QStringList systemMenu = openRowMenu(1);
    for (const char* entry : {"置顶", "置底", "上移一位", "下移一位", "删除自选", "复制至其他分组"})
        EXPECT_TRUE(systemMenu.contains(QString::fromUtf8(entry))) << entry << " missing: " << systemMenu.join(u',').toStdString();
    EXPECT_FALSE(systemMenu.contains(QStringLiteral("移动至其他分组"))) << "a system group offers a move out";
    EXPECT_FALSE(systemMenu.contains(QStringLiteral("移出分组"))) << "a system group offers a move out";
    ASSERT_TRUE(closeMenu());
    // 置顶 on the second row: first shown and first stored.
    QStringList rows = shown;
    rows.swapItemsAt(0, 1);
    QStringList kept = all;
    kept.move(kept.indexOf(shown.at(1)), 0);
    EXPECT_TRUE(move(1, QStringLiteral("置顶"), QStringLiteral("S0"), rows, kept));
    // 上移一位 on the second row: back in front of its neighbour, in the rows and in the store.
    kept.move(kept.indexOf(shown.at(0)), 0);
    EXPECT_TRUE(move(1, QStringLiteral("上移一位"), QStringLiteral("S0"), shown, kept));
    d.shot(QStringLiteral("wl-01-all-moved"));

    // ---- The A-share row: its volume, bid and ask sizes in lots (the back end counts shares),
    // the volume matching the turnover at the day's prices.
    d.backend().control(QStringLiteral("/market/clock"), {{QStringLiteral("speed"), 0.02}});
    const int aRow = int(shown.indexOf(QStringLiteral("600519")));
    ASSERT_GE(aRow, 0) << shown.join(u' ').toStdString();
    // A full refresh after the clock slowed down, so the row and the back end tell one moment.
    const QJsonObject before = d.backend().controlGet(QStringLiteral("/market/quote?code=600519.SH"));
    ASSERT_TRUE(d.waitUntil([&] { return figure(grid().rows.value(aRow).value(kVolume)) * 100 >= before.value(u"volume").toDouble(); }, 60000))
        << grid().rows.value(aRow).join(u' ').toStdString();
    const QStringList aShare = grid().rows.value(aRow);
    const QJsonObject quote = d.backend().controlGet(QStringLiteral("/market/quote?code=600519.SH"));
    d.shot(QStringLiteral("wl-02-a-share"));
    for (const Cell c : {kBidVol, kAskVol, kVolume})
        EXPECT_TRUE(aShare.value(c).endsWith(QStringLiteral("手"))) << aShare.value(c).toStdString();
    const double lots = figure(aShare.value(kVolume));
    const double shares = quote.value(u"volume").toDouble();
    ASSERT_GT(shares, 0);
    EXPECT_GT(lots * 100, shares * 0.9) << aShare.value(kVolume).toStdString() << " for " << shares << " shares";
    EXPECT_LT(lots * 100, shares * 1.1) << aShare.value(kVolume).toStdString() << " for " << shares << " shares";
    const double perShare = figure(aShare.value(kTurnover)) / (lots * 100);
    EXPECT_GT(perShare, aShare.value(kLow).toDouble() * 0.97) << aShare.join(u' ').toStdString();
    EXPECT_LT(perShare, aShare.value(kHigh).toDouble() * 1.03) << aShare.join(u' ').toStdString();
    // The best sizes move with every trade: each is of the back end's order (lots of 100 shares),
    // far from the hundredfold of shares shown as lots.
    for (const auto& [c, key] : {std::pair{kBidVol, "bidVol"}, std::pair{kAskVol, "askVol"}}) {
        const double shown = figure(aShare.value(c)) * 100;
        const double held = quote.value(QLatin1String(key)).toDouble();
        ASSERT_GT(held, 0) << key;
        EXPECT_GT(shown, held / 10) << key << ": " << aShare.value(c).toStdString() << " for " << held << " shares";
        EXPECT_LT(shown, held * 10) << key << ": " << aShare.value(c).toStdString() << " for " << held << " shares";
    }
    d.backend().control(QStringLiteral("/market/clock"), {{QStringLiteral("speed"), 4}});

    // ---- The custom group, smart sort switched off from its row menu: rows in stored order.
    const QStringList tech = stored(QStringLiteral("C1"));
    ASSERT_EQ(tech.size(), 4);
    ASSERT_TRUE(showGroup(QStringLiteral("Tech("), 4)) << codes().join(u' ').toStdString();
    const QStringList customMenu = openRowMenu(1);
    for (const char* entry : {"置顶", "上移一位", "删除自选", "复制至其他分组", "移动至其他分组", "移出分组"})
        EXPECT_TRUE(customMenu.contains(QString::fromUtf8(entry))) << entry << " missing: " << customMenu.join(u',').toStdString();
    ASSERT_TRUE(choose(QStringLiteral("智能展示")));
    ASSERT_TRUE(choose(QStringLiteral("智能排序")));
    ASSERT_TRUE(d.waitUntil([&] { return codes() == tech; }, 30000)) << codes().join(u' ').toStdString();

    QStringList order = tech;
    order.move(2, 0);
    EXPECT_TRUE(move(2, QStringLiteral("置顶"), QStringLiteral("C1"), order));
    order.move(3, 2);
    EXPECT_TRUE(move(3, QStringLiteral("上移一位"), QStringLiteral("C1"), order));

    // Row 3 dragged onto the upper half of row 1: it becomes the first row, the grid stays at its
    // top (nothing drawn below the rows) and the row menu opens at once afterwards.
    ASSERT_TRUE(dragOntoFirstRow(order, QStringLiteral("wl-03-white")));
    const QStringList afterDrag = openRowMenu(1);
    EXPECT_TRUE(afterDrag.contains(QStringLiteral("移出分组"))) << "no row menu after the drag";

    // 移出分组: the stock leaves this group only.
    const QString leaving = order.at(1);
    ASSERT_TRUE(choose(QStringLiteral("移出分组")));
    order.removeAt(1);
    EXPECT_TRUE(d.waitUntil([&] { return stored(QStringLiteral("C1")) == order && codes() == order; }, 60000))
        << "the group keeps " << stored(QStringLiteral("C1")).join(u' ').toStdString() << "; the rows read "
        << codes().join(u' ').toStdString();
    EXPECT_TRUE(stored(QStringLiteral("S0")).contains(leaving)) << leaving.toStdString() << " left the whole watchlist";
    d.shot(QStringLiteral("wl-05-moved-out"));

    // What the moves asked stays within the budgets. (The skin change below builds the main
    // window anew, whose pages then ask what a first visit asks: the sitting page is checked
    // again once that has passed.)
    {
        const QStringList faults = qvtest::requestBudgetFaults(d.backend());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }

    // The drag again in the dark skin (the one not ticked in the skin button's menu): the main
    // window is built anew, so the page and its group are found again.
    ASSERT_TRUE(d.click(need([](const Widget& w) { return w.acc == u"更换皮肤"; }, "skin button")));
    ASSERT_TRUE(d.click(need(
        [](const Widget& w) {
            return w.cls == u"QAction" && w.windowCls == u"QMenu" && w.raw.contains(u"checked") && !w.raw.value(u"checked").toBool();
        },
        "the other skin's entry")));
    ASSERT_TRUE(d.waitForMaps(3));
    page = need(cls(QStringLiteral("QVOptionalVC")), "watchlist page");
    ASSERT_TRUE(showGroup(QStringLiteral("Tech("), int(order.size()))) << codes().join(u' ').toStdString();
    ASSERT_TRUE(d.waitUntil([&] { return codes() == order; }, 30000)) << codes().join(u' ').toStdString();
    ASSERT_TRUE(dragOntoFirstRow(order, QStringLiteral("wl-06-dark")));
    EXPECT_FALSE(openRowMenu(1).isEmpty()) << "no row menu after the drag";
    ASSERT_TRUE(closeMenu());

    // The page sitting in the new skin, a full budget window after the rebuild.
    QElapsedTimer sitting;
    sitting.start();
    d.waitUntil([&] { return sitting.elapsed() >= 11000; }, 15000);
    const QStringList faults = qvtest::requestBudgetFaults(d.backend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
