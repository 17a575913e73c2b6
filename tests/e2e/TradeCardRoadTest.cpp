// A custom trade page in the real terminal: after the trade unlock, a blank card takes a ticket,
// a chart, a watchlist and positions from the palette; a watchlist row fills the ticket, which
// sends an order the back end keeps; the chart card is copied and pasted; after a restart the card
// comes back with its modules. Requests within their budgets at every step.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

// Height of a row of the palette's source list.
constexpr int kCardSourceRow = 36;

class TradeCardRoad : public RoadTest {
protected:
    // Clicks the palette tile of that caption (tiles sit in a grid of 85-point cells).
    bool clickTile(const QString& caption)
    {
        const Widget grid = need(named(QStringLiteral("QVToolBarTiles")), "palette tiles");
        for (int i = 0; i < grid.rows.size(); ++i) {
            if (grid.rows.at(i).value(0) != caption)
                continue;
            const int perRow = std::max(1, grid.rect.width() / 85);
            return d.click(grid.rect.topLeft() + QPoint((i % perRow) * 85 + 42, (i / perRow) * 85 + 42));
        }
        QStringList shown;
        for (const QStringList& r : grid.rows)
            shown << r.join(u'|');
        ADD_FAILURE() << "no tile " << caption.toStdString() << " among " << shown.join(u',').toStdString();
        return false;
    }
    // Picks a palette category and, when given, a row of its source list, until the tile shows.
    bool showTile(const char* category, const char* source, const QString& tile)
    {
        if (!d.click(need(text(QString::fromUtf8(category)) && inWindowTitled(QStringLiteral("工具栏")), "palette category")))
            return false;
        if (source) {
            const Widget sources = need(named(QStringLiteral("QVToolBarSources")), "palette sources");
            int row = -1;
            for (int i = 0; i < sources.rows.size(); ++i)
                if (sources.rows.at(i).value(0) == QString::fromUtf8(source))
                    row = i;
            if (row < 0) {
                ADD_FAILURE() << "no source " << source;
                return false;
            }
            if (!d.click(sources.rect.topLeft() + QPoint(sources.rect.width() / 2, row * kCardSourceRow + kCardSourceRow / 2)))
                return false;
        }
        return d.waitUntil([&] {
            const QList<Widget> grid = d.find(named(QStringLiteral("QVToolBarTiles")));
            return !grid.isEmpty() && grid.first().hasRow([&](const QStringList& r) { return r.value(0) == tile; });
        }, 10000);
    }
    // Drags with the left button held, in small steps.
    bool drag(QPoint from, QPoint to) { return d.drag(from, to); }
    int count(const char* className) const { return int(d.find(cls(QString::fromLatin1(className))).size()); }
    int ordersAtServer()
    {
        return int(d.backend().controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size());
    }
    void checkRequests(const char* step)
    {
        const QStringList faults = qvtest::requestBudgetFaults(d.backend());
        EXPECT_TRUE(faults.isEmpty()) << "after " << step << ":\n" << faults.join(u'\n').toStdString();
    }
    // The trade tab's ticket unlocked with the trade password and the one-time code.
    void unlockTrading()
    {
        ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 380, 72, 70)), "trade button")));
        ASSERT_TRUE(d.click(need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("解锁交易")), "unlock button")));
        QString error;
        ASSERT_TRUE(d.unlockTrading(&error)) << error.toStdString();
        ASSERT_TRUE(d.waitGone(text(QStringLiteral("解锁交易")), 60000)) << "trading stays locked";
        ASSERT_TRUE(d.waitGone(inWindowCls(QStringLiteral("QVTradePwdWC")), 60000));
        // The positions list's expiry reminder, once.
        d.closeExpiryReminder();
    }
};

} // namespace

TEST_F(TradeCardRoad, ACardBuiltFromThePaletteTradesFromItsTicketAndComesBackAfterARestart)
{
    ASSERT_TRUE(logIn());
    unlockTrading();
    if (HasFatalFailure())
        return;

    // A blank card on the panel tab opens the palette.
    ASSERT_TRUE(d.click(need(text(QStringLiteral("面板")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "side bar panel button")));
    const Widget blank = need(cls(QStringLiteral("QLabel")) && text(QStringLiteral("空白页")), "the blank template");
    ASSERT_TRUE(d.doubleClick(blank.center()));
    need(named(QStringLiteral("QVToolBarTiles")), "palette", 30000);
    // Positions, the chart, the watchlist, then the ticket (the last placed lies on top).
    ASSERT_TRUE(showTile("交易", "港股市场", QStringLiteral("持仓")));
    ASSERT_TRUE(clickTile(QStringLiteral("持仓")));
    ASSERT_TRUE(d.waitUntil([&] { return count("QVAccountsListView") == 1; }, 30000)) << "no positions";
    ASSERT_TRUE(showTile("报价", nullptr, QStringLiteral("走势图")));
    ASSERT_TRUE(clickTile(QStringLiteral("走势图")));
    ASSERT_TRUE(d.waitUntil([&] { return count("QVTradeChartsVC") == 1; }, 30000)) << "no chart card";
    ASSERT_TRUE(showTile("列表", "通用", QStringLiteral("自选")));
    ASSERT_TRUE(clickTile(QStringLiteral("自选")));
    ASSERT_TRUE(d.waitUntil([&] { return count("QVFasterOptionalVC") == 1; }, 30000)) << "no watchlist";
    ASSERT_TRUE(showTile("交易", "港股市场", QStringLiteral("交易")));
    ASSERT_TRUE(clickTile(QStringLiteral("交易")));
    ASSERT_TRUE(d.waitUntil([&] { return count("QVBuyAndSellTradeVC") == 1; }, 30000)) << "no ticket";
    // The palette closes with a click on its own button in the strip (or stays aside).
    d.key(QStringLiteral("Escape"));
    d.shot(QStringLiteral("t1-card"));
    checkRequests("the card from the palette");

    // Each module from the palette took a clear place: none covers another. The watchlist then
    // moves by its title, 100 points down (nothing lies under it there).
    const Widget card = need(cls(QStringLiteral("QVAddTradeCardVC")), "card");
    {
        QList<Widget> modules;
        for (const char* c : {"QVAccountsListView", "QVTradeChartsVC", "QVFasterOptionalVC", "QVBuyAndSellTradeVC"})
            modules << need(cls(QString::fromLatin1(c)), c);
        for (qsizetype i = 0; i < modules.size(); ++i)
            for (qsizetype j = i + 1; j < modules.size(); ++j)
                EXPECT_FALSE(modules[i].rect.intersects(modules[j].rect))
                    << qPrintable(modules[i].cls) << " covers " << qPrintable(modules[j].cls);
    }
    const Widget placed = need(cls(QStringLiteral("QVFasterOptionalVC")), "watchlist module");
    const QPoint grip(placed.rect.left() + 150, placed.rect.top() + 12);
    ASSERT_TRUE(drag(grip, grip + QPoint(0, 100)));
    ASSERT_TRUE(d.waitUntil([&] {
        const QList<Widget> w = d.find(cls(QStringLiteral("QVFasterOptionalVC")));
        return !w.isEmpty() && w.first().rect.top() > placed.rect.top() + 60;
    }, 10000)) << "the watchlist did not move from " << placed.rect.x() << "," << placed.rect.y() << " (card at "
               << card.rect.x() << "," << card.rect.y() << ", now "
               << d.find(cls(QStringLiteral("QVFasterOptionalVC"))).value(0).rect.y() << ") "
               << qPrintable(d.shot(QStringLiteral("t1a-dragged")).isNull() ? QString() : QString());
    const Widget watchlist = need(cls(QStringLiteral("QVFasterOptionalVC")), "watchlist module");
    // The list: the widget inside the module that lists its rows.
    const auto watchGrid = [&] {
        Widget best;
        for (const Widget& w : d.find(inside(watchlist.rect)))
            if (w.rows.size() > best.rows.size() && w.cls != u"QListWidget")
                best = w;
        return best;
    };
    ASSERT_TRUE(d.waitUntil([&] { return watchGrid().rows.size() >= 2; }, 60000)) << "the watchlist stays empty";
    // A Hong Kong row other than the ticket's first security (the first cell holds name and code).
    int hkRow = -1;
    QString hkCode;
    const Widget grid = watchGrid();
    static const QRegularExpression hkCodeRe(QStringLiteral("\\b(\\d{5})\\b"));
    for (int i = 0; i < grid.rows.size() && hkRow < 0; ++i) {
        const QRegularExpressionMatch m = hkCodeRe.match(grid.rows.at(i).join(u' '));
        if (m.hasMatch() && m.captured(1) != u"00700") {
            hkRow = i;
            hkCode = m.captured(1);
        }
    }
    ASSERT_GE(hkRow, 0) << "no Hong Kong row in the watchlist";
    // Rows of 50 points under the list's header.
    int headerHeight = 0;
    for (const Widget& h : d.find(cls(QStringLiteral("QHeaderView")) && inside(grid.rect)))
        if (std::abs(h.rect.top() - grid.rect.top()) < 4)
            headerHeight = std::max(headerHeight, h.rect.height());
    const QPoint rowAt(grid.rect.left() + 60, grid.rect.top() + headerHeight + 50 * hkRow + 25);
    std::fprintf(stderr, "watchlist list %s at %d,%d %dx%d, header %d, row %d (%s)\n", qPrintable(grid.cls), grid.rect.x(),
                 grid.rect.y(), grid.rect.width(), grid.rect.height(), headerHeight, hkRow, qPrintable(hkCode));
    // The ticket above the chart card (a click on its title selects and raises its frame).
    {
        const Widget t = need(cls(QStringLiteral("QVBuyAndSellTradeVC")), "ticket");
        ASSERT_TRUE(d.click(need(cls(QStringLiteral("QLabel")) && text(QStringLiteral("港股交易")) && inside(t.rect), "ticket title")));
    }
    d.shot(QStringLiteral("t1b-arranged"));
    ASSERT_TRUE(d.click(rowAt));
    const WidgetTest ticketCode = placeholder(QStringLiteral("代码/名称")) && inWindowCls(QStringLiteral("QVMainWindowCtr"));
    ASSERT_TRUE(d.waitUntil([&] {
        for (const Widget& w : d.find(ticketCode))
            if (w.text == hkCode)
                return true;
        return false;
    }, 30000)) << "the watchlist row " << hkCode.toStdString() << " did not fill the card's ticket";
    d.shot(QStringLiteral("t2-filled"));

    // An order from the card's ticket: a quantity of one lot, the buy button, the confirmation.
    const Widget ticket = need(cls(QStringLiteral("QVBuyAndSellTradeVC")), "ticket");
    const Widget qtyTitle = need(text(QStringLiteral("数量")) && inside(ticket.rect), "quantity title");
    const Widget priceTitle = need(text(QStringLiteral("价格")) && inside(ticket.rect), "price title");
    const auto fieldOnRow = [ticket](const Widget& title) {
        return WidgetTest([ticket, title](const Widget& w) {
            return w.cls == u"TextFiledCursorSet" && ticket.rect.contains(w.rect.center())
                   && std::abs(w.rect.center().y() - title.rect.center().y()) < 8;
        });
    };
    ASSERT_TRUE(d.waitUntil([&] {
        const QList<Widget> price = d.find(fieldOnRow(priceTitle));
        return !price.isEmpty() && !price.first().text.isEmpty();
    }, 60000)) << "the ticket's price did not load";
    const int before = ordersAtServer();
    ASSERT_TRUE(d.fill(need(fieldOnRow(qtyTitle), "quantity field"), QStringLiteral("100")));
    // The order button (the direction tab above it reads the same): the lowest of them.
    Widget buyButton;
    for (const Widget& w : d.find(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("买入")) && inside(ticket.rect)))
        if (buyButton.rect.isNull() || w.rect.top() > buyButton.rect.top())
            buyButton = w;
    ASSERT_FALSE(buyButton.rect.isNull()) << "no buy button";
    ASSERT_TRUE(d.click(buyButton));
    // A press before the buyable figure came (a busy machine) asks whether to go on without it:
    // held back there, the ticket asks the figure at once and the next press is weighed against it.
    const WidgetTest unknownBuyable = text(QStringLiteral("可买数量未知"));
    const WidgetTest confirmButton = cls(QStringLiteral("QPushButton")) && text(QStringLiteral("买入"))
                                     && inWindowCls(QStringLiteral("QVDealDeteWindow"));
    if (d.waitFor([&](const Widget& w) { return unknownBuyable(w) || confirmButton(w); }, 20000)
        && !d.find(unknownBuyable).isEmpty()) {
        d.shot(QStringLiteral("t3-unknown-buyable"));
        ASSERT_TRUE(d.click(need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("取消"))
                                     && [](const Widget& w) { return w.windowCls != u"QVMainWindowCtr"; },
                                 "the held-back answer")));
        ASSERT_TRUE(d.waitGone(unknownBuyable, 20000)) << "the buyable question stays open";
        ASSERT_TRUE(d.click(buyButton));
    }
    if (const std::optional<Widget> confirm = d.waitFor(confirmButton, 20000)) {
        d.shot(QStringLiteral("t3-confirm"));
        ASSERT_TRUE(d.click(*confirm));
    }
    ASSERT_TRUE(d.waitUntil([&] { return ordersAtServer() == before + 1; }, 60000)) << "no order reached the back end";
    d.shot(QStringLiteral("t4-ordered"));
    checkRequests("the order from the card's ticket");

    // The chart card copied from its title bar's menu and pasted from the canvas's menu.
    const Widget chartNow = need(cls(QStringLiteral("QVTradeChartsVC")), "chart card");
    ASSERT_TRUE(d.click(QPoint(chartNow.rect.right() - 90, chartNow.rect.top() + 12), 3));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QAction")) && text(QStringLiteral("复制")), "copy entry")));
    d.waitGone(cls(QStringLiteral("QAction")) && text(QStringLiteral("复制")), 10000);
    ASSERT_TRUE(d.click(QPoint(card.rect.left() + 120, card.rect.bottom() - 80), 3));
    const Widget paste = need(cls(QStringLiteral("QAction")) && text(QStringLiteral("粘贴")), "paste entry");
    EXPECT_TRUE(paste.enabled) << "nothing to paste after the copy";
    ASSERT_TRUE(d.click(paste));
    ASSERT_TRUE(d.waitUntil([&] { return count("QVTradeChartsVC") == 2; }, 30000)) << "no pasted chart card";
    d.shot(QStringLiteral("t5-pasted"));
    checkRequests("the pasted chart card");
    const int frames = count("QVDragView");

    // After a restart the card is there again with its modules.
    QString error;
    ASSERT_TRUE(d.quitTerminal(&error)) << error.toStdString();
    ASSERT_TRUE(d.startTerminal(&error)) << error.toStdString();
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(d.click(need(text(QStringLiteral("面板")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "side bar panel button")));
    ASSERT_TRUE(d.waitUntil([&] { return count("QVDragView") == frames && count("QVTradeChartsVC") == 2; }, 60000))
        << count("QVDragView") << " module frames after the restart, " << frames << " before";
    d.shot(QStringLiteral("t6-after-restart"));
    checkRequests("the card after the restart");
    std::fprintf(stderr, "shots in %s\n", qPrintable(d.shotDir()));
    EXPECT_TRUE(d.quitTerminal(&error)) << error.toStdString();
}
