// The terminal's road end to end: the real program against the local back end on a fast market
// clock in Hong Kong trading hours, under a private virtual display, driven with keys and clicks.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/UniverseNames.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace e2e;

namespace {

// Places of the area where a 10 x 10 square is mostly strong orange (the light skin's #CC6600 or
// the brighter #FF8200): a filled disc (the fill tag,
// about 14 pixels across with a letter in it), not a line of that colour (at most a few pixels
// wide). Every position is tried, so the disc is found wherever it sits.
int orangeBlocks(const QImage& image, const QRect& area)
{
    auto orange = [](QRgb p) { return qRed(p) > 180 && qRed(p) - qGreen(p) > 60 && qGreen(p) > 80 && qGreen(p) < 190 && qBlue(p) < 90; };
    const QRect r = area.intersected(image.rect());
    if (r.width() < 10 || r.height() < 10)
        return 0;
    // Orange pixels above and left of each point (a summed-area table).
    const int w = r.width(), h = r.height();
    std::vector<int> sum(size_t(w + 1) * size_t(h + 1), 0);
    auto at = [&](int x, int y) -> int& { return sum[size_t(y) * size_t(w + 1) + size_t(x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) + (orange(image.pixel(r.left() + x, r.top() + y)) ? 1 : 0);
    int blocks = 0;
    for (int y = 0; y + 10 <= h; ++y)
        for (int x = 0; x + 10 <= w; ++x)
            if (at(x + 10, y + 10) - at(x, y + 10) - at(x + 10, y) + at(x, y) >= 45)
                ++blocks;
    return blocks;
}

// A row that names the security, shows the state and holds the price.
std::function<bool(const QStringList&)> orderRow(const QString& state, double price)
{
    return [state, price](const QStringList& row) {
        bool code = false, stateShown = state.isEmpty(), priced = false;
        for (const QString& cell : row) {
            code = code || cell == u"00700";
            stateShown = stateShown || cell == state;
            bool ok = false;
            const double v = QString(cell).remove(u',').toDouble(&ok);
            priced = priced || (ok && qAbs(v - price) < 1e-6);
        }
        return code && stateShown && priced;
    };
}

class TerminalRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString missing = RoadDriver::missingTools(); !missing.isEmpty())
            GTEST_SKIP() << "missing tools: " << missing.toStdString();
        // The simulated day: the roads' day, and the next Hong Kong trading day, whose history
        // page's default week holds it.
        m_nextDay = nextHongKongTradingDay(roadMarketDay());
        ASSERT_TRUE(m_nextDay.isValid()) << "the back end's calendar has no trading day after the roads' day";
        QString error;
        ASSERT_TRUE(d.startDisplay(&error)) << error.toStdString();
        ASSERT_TRUE(d.startRoadBackend(roadMorningArguments(), &error)) << error.toStdString();
        ASSERT_TRUE(d.startTerminal(&error)) << error.toStdString();
    }
    void TearDown() override
    {
        if (HasFailure())
            std::fprintf(stderr, "terminal log:\n%s\n", d.terminalLog().right(6000).constData());
        d.stopAll();
    }

    // Buys 100 shares five ticks (0.2) below the market's last price: types the price, and
    // sends the order once the confirmation shows that price (the ticket may still fill the
    // field itself from a quote that arrives late; then the order is called off and typed
    // again). The price, or 0.
    // Places a limit buy `ticks` price steps below the market's last price; the price it went at.
    double placeBelowMarket(const QString& ticketShot, const QString& confirmShot, int ticks = 5)
    {
        // The price field of the Hong Kong page's ticket: in the ticket, on the row of its title.
        const Widget ticket = need(cls(QStringLiteral("QVBuyAndSellTradeVC")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "ticket");
        const Widget priceTitle = need(text(QStringLiteral("价格")) && inside(ticket.rect), "price title");
        const WidgetTest priceField = [priceTitle, ticket](const Widget& w) {
            return w.cls == u"TextFiledCursorSet" && w.windowCls == u"QVMainWindowCtr" && ticket.rect.contains(w.rect.center())
                   && std::abs(w.rect.center().y() - priceTitle.rect.center().y()) < 8 && !w.text.isEmpty();
        };
        for (int attempt = 0; attempt < 5; ++attempt) {
            const Widget field = need(priceField, "price field");
            // Below the market's last price now (the field may hold an older one).
            const double last = d.backend().controlGet(QStringLiteral("/market/quote?code=00700.HK")).value(u"last").toDouble();
            const double target = last - ticks * 0.2;
            if (!(last < 500 && target > 200))
                return 0; // the 0.2 tick below holds from 200 to 500
            const QString low = QString::number(std::floor(target / 0.2 + 1e-6) * 0.2, 'f', 3);
            if (!d.fill(field, low))
                return 0;
            if (!d.waitFor(priceField && text(low), 10000))
                continue;
            d.shot(ticketShot);
            if (!d.click(need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("买入")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "buy button")))
                return 0;
            const Widget confirm = need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("买入")) && inWindowCls(QStringLiteral("QVDealDeteWindow")), "confirmation");
            d.shot(confirmShot);
            if (!d.find(inWindowCls(QStringLiteral("QVDealDeteWindow")) && cls(QStringLiteral("QLabel")) && text(low)).isEmpty()) {
                d.click(confirm);
                return low.toDouble();
            }
            d.click(need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("取消")) && inWindowCls(QStringLiteral("QVDealDeteWindow")), "cancel button"));
            d.waitGone(inWindowCls(QStringLiteral("QVDealDeteWindow")));
        }
        return 0;
    }

    // The positions list on the trading page reminds once of the account's derivatives near
    // expiry when its rows arrive: the reminder is closed so that it does not take the keys.
    void closeExpiryReminder() { d.closeExpiryReminder(QStringLiteral("expiry-reminder")); }

    Widget need(const WidgetTest& test, const char* what, int timeoutMs = 60000,
                std::source_location where = std::source_location::current())
    {
        const std::optional<Widget> w = d.waitFor(test, timeoutMs, where);
        if (!w)
            ADD_FAILURE() << "not on screen: " << what;
        return w.value_or(Widget{});
    }

    // What the terminal sent: every request type within its budget, every request answered.
    void checkRequests(const char* step)
    {
        const QStringList faults = qvtest::requestBudgetFaults(d.backend());
        EXPECT_TRUE(faults.isEmpty()) << "after " << step << ":\n" << faults.join(u'\n').toStdString();
    }
    // A security's live detail page opened from the keyboard search and left open for 30 s, its
    // requests checked every 2 s.
    void holdDetailPage(const QString& code, const QString& shotName)
    {
        ASSERT_TRUE(d.click(need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title")));
        ASSERT_TRUE(d.typeText(code));
        need(inWindowCls(QStringLiteral("QVPopWindow")), "search results");
        ASSERT_TRUE(d.key(QStringLiteral("Return")));
        need(named(QStringLiteral("chartHost")), "chart module");
        ASSERT_TRUE(d.waitUntil([&] { return !d.find(inWindowCls(QStringLiteral("QVMainWindowCtr")) && textContains(code)).isEmpty(); }, 60000))
            << code.toStdString() << " is not shown";
        d.shot(shotName);
        QElapsedTimer open;
        open.start();
        while (open.elapsed() < 30000 && !HasFailure()) {
            QElapsedTimer step;
            step.start();
            d.waitUntil([&] { return step.elapsed() >= 2000; }, 3000);
            checkRequests(qPrintable(QStringLiteral("%1 s on the detail page of %2").arg(open.elapsed() / 1000).arg(code)));
        }
    }

    RoadDriver d;
    QDate m_nextDay; // the Hong Kong trading day after the roads' day
};

} // namespace

TEST_F(TerminalRoad, FromLoginToAFilledOrderAndTheHistoryPage)
{
    // Log in.
    const Widget account = need(named(QStringLiteral("txtAccount")), "account field", 120000);
    ASSERT_FALSE(account.rect.isEmpty());
    ASSERT_TRUE(d.fill(account, QStringLiteral("13800000001")));
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtPwd")), "password field"), QStringLiteral("Demo1234")));
    QImage shot = d.shot(QStringLiteral("01-login"));
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window", 120000);
    shot = d.shot(QStringLiteral("02-main"));
    // The three connections come up.
    ASSERT_TRUE(d.waitUntil(
        [&] {
            const QJsonObject c = d.backend().controlGet(QStringLiteral("/socket/connections"));
            return c.value(u"platform").toInt() > 0 && c.value(u"quote").toInt() > 0 && c.value(u"push").toInt() > 0;
        },
        120000));
    // The Hong Kong list fills with live rows.
    ASSERT_TRUE(d.waitUntil(
        [&] {
            const QList<Widget> grids = d.find(cls(QStringLiteral("QVTableGrid")) && inWindowCls(QStringLiteral("QVMainWindowCtr")));
            return !grids.isEmpty() && grids.first().rows.size() >= 20 && grids.first().rows.first().value(3).toDouble() > 0;
        },
        120000))
        << "the Hong Kong list stays empty";
    shot = d.shot(QStringLiteral("03-market"));
    checkRequests("the login and the market list");

    // Keyboard search: typing on the main window starts it; Return opens the first match.
    ASSERT_TRUE(d.click(need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title")));
    ASSERT_TRUE(d.typeText(QStringLiteral("00700")));
    need(cls(QStringLiteral("TextFiledCursorSet")) && text(QStringLiteral("00700")), "search text");
    need(inWindowCls(QStringLiteral("QVPopWindow")), "search results");
    shot = d.shot(QStringLiteral("04-search"));
    ASSERT_TRUE(d.key(QStringLiteral("Return")));

    // The live detail page.
    const Widget header = need(cls(QStringLiteral("QVStockInfoHeader")), "stock header");
    const Widget baseInfo = need(named(QStringLiteral("stockBaseInfo")), "base-quote table");
    const Widget chart = need(named(QStringLiteral("chartHost")), "chart module");
    const Widget book = need(named(QStringLiteral("fiveLevView")), "order book");
    const Widget watchlist = need(cls(QStringLiteral("QVFasterOptionalVC")), "watchlist column");
    ASSERT_TRUE(d.waitUntil([&] { return countReddish(d.shot(QStringLiteral("05-stock")), baseInfo.rect) + countGreenish(d.shot(QStringLiteral("05-stock")), baseInfo.rect) > 40; }, 60000))
        << "the base-quote table shows no coloured figures";
    shot = d.shot(QStringLiteral("05-stock"));
    EXPECT_GT(distinctColours(shot, header.rect), 6) << "the header is blank";
    EXPECT_GT(countReddish(shot, header.rect) + countGreenish(shot, header.rect), 60) << "no coloured price in the header";
    // The chart's line reaches the current minute and moves.
    const QImage chartBefore = shot;
    ASSERT_TRUE(d.waitUntil([&] { return countChanged(chartBefore, d.shot(QStringLiteral("06-chart-moved")), chart.rect) > 20; }, 90000))
        << "the time-sharing chart does not move";
    checkRequests("the detail page");

    // Ten levels: the book grows to ten rows and flashes as it is quoted anew.
    const QList<Widget> depthButtons = d.find(cls(QStringLiteral("HoverButton")) && inside(book.rect));
    ASSERT_EQ(depthButtons.size(), 3);
    ASSERT_TRUE(d.click(depthButtons.last()));
    const std::optional<Widget> tall = d.waitFor([&](const Widget& w) { return w.name == u"fiveLevView" && w.rect.height() > book.rect.height() + 60; });
    ASSERT_TRUE(tall) << "the book did not grow to ten levels";
    const QImage bookBefore = d.shot(QStringLiteral("07-book10"));
    ASSERT_TRUE(d.waitUntil([&] { return countChanged(bookBefore, d.shot(QStringLiteral("08-book-flash")), tall->rect) > 30; }, 90000))
        << "the ten-level book does not change";
    checkRequests("the ten-level book");

    // The tick page by its hot key (F1): the day's ticks in newspaper columns; scrolled back to
    // the left it pages back to the day's first tick; the market's trades keep arriving.
    ASSERT_TRUE(d.click(need(named(QStringLiteral("chartHost")), "chart module")));
    ASSERT_TRUE(d.key(QStringLiteral("F1")));
    const auto tickSummary = [&]() -> std::pair<int, QString> {
        const QList<Widget> grids = d.find(named(QStringLiteral("perTradeTableView")) && inWindowCls(QStringLiteral("QVTradModOrdeWindow")));
        if (grids.isEmpty())
            return {-1, QString()};
        // "<n>笔成交，最早<time>"
        const QString acc = grids.first().acc;
        const qsizetype mark = acc.indexOf(QStringLiteral("笔成交，最早"));
        return {mark > 0 ? acc.left(mark).toInt() : -1, mark > 0 ? acc.mid(mark + 6) : QString()};
    };
    const Widget tickGrid = need(named(QStringLiteral("perTradeTableView")) && inWindowCls(QStringLiteral("QVTradModOrdeWindow")), "tick page grid");
    ASSERT_TRUE(d.waitUntil([&] { return tickSummary().first > 0; }, 60000)) << "the tick page stays empty";
    d.shot(QStringLiteral("08a-tick-page"));
    // Beside the ticks, the day's deal statistics: the average price and the count of deals.
    {
        const WidgetTest inTicks = inWindowCls(QStringLiteral("QVTradModOrdeWindow"));
        const Widget average = need(named(QStringLiteral("avgValueLabel")) && inTicks, "average deal price");
        EXPECT_GT(average.text.toDouble(), 100.0) << average.text.toStdString();
        // The count reads as a number up to 9,999 and with a unit beyond ("1.234万"): its leading
        // figure tells whether any deal was counted.
        const auto counted = [](const QString& text) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^[0-9]+(\\.[0-9]+)?")).match(text);
            return m.hasMatch() && m.captured(0).toDouble() > 0;
        };
        EXPECT_TRUE(d.waitUntil([&] { return counted(need(named(QStringLiteral("totalValueLabel")) && inTicks, "deal count", 5000).text); }, 30000))
            << "the deal statistics count no deal";
    }
    int held = tickSummary().first;
    // Scrolled to the left edge until an older page brings nothing more. The pushes add ticks
    // at the end meanwhile: an older page shows as an earlier first tick. A scroll at the edge
    // asks the back end for the page before it (request 72) unless the page holds the day's
    // first tick: once the terminal has gone on for a few turns after the scroll, or after the
    // page it asked, with the same first tick, nothing older came.
    constexpr int kTickPage = 72;
    for (int round = 0, still = 0; round < 60 && still < 2 && !HasFailure(); ++round) {
        const QString first = tickSummary().second;
        const int asked = qvtest::requestsSinceStart(d.backend(), kTickPage);
        ASSERT_TRUE(d.xdo({QStringLiteral("mousemove"), QString::number(tickGrid.center().x()), QString::number(tickGrid.center().y()),
                           QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("800"), QStringLiteral("--delay"),
                           QStringLiteral("1"), QStringLiteral("6")}));
        qint64 quietBy = d.mapSeq() + 8;
        bool pageAsked = false;
        d.waitUntil(
            [&] {
                if (tickSummary().second != first)
                    return true;
                if (!pageAsked && qvtest::requestsSinceStart(d.backend(), kTickPage) > asked) {
                    pageAsked = true;
                    quietBy = d.mapSeq() + 8;
                }
                return d.mapSeq() >= quietBy;
            },
            5000);
        still = tickSummary().second != first ? 0 : still + 1;
        held = std::max(held, tickSummary().first);
    }
    const QString earliest = tickSummary().second;
    d.shot(QStringLiteral("08b-tick-page-first"));
    EXPECT_FALSE(earliest.isEmpty());
    QElapsedTimer sitting;
    sitting.start();
    // Pushes keep the page growing.
    ASSERT_TRUE(d.waitUntil([&] { return tickSummary().first > held; }, 90000)) << "no pushed tick reaches the tick page";
    EXPECT_EQ(tickSummary().second, earliest) << "pushes go on the end";
    // The requests of the page sitting open with its pushes for a budget window (10 s), not those
    // of the scrolls at machine speed before it.
    d.waitUntil([&] { return sitting.elapsed() >= 10500; }, 15000);
    EXPECT_EQ(tickSummary().second, earliest) << "pushes go on the end";
    checkRequests("the tick page");
    // Escape closes the tick window.
    ASSERT_TRUE(d.key(QStringLiteral("Escape")));
    ASSERT_TRUE(d.waitGone(inWindowCls(QStringLiteral("QVTradModOrdeWindow")), 20000)) << "the tick window stays open";
    ASSERT_TRUE(d.click(need(named(QStringLiteral("chartHost")), "chart module")));

    // The column shows the all-stocks group (smart display may have chosen a market's group).
    ASSERT_TRUE(d.click(need(named(QStringLiteral("QVOptionalCollectionViewItem")) && textContains(QStringLiteral("全部(")) && inside(watchlist.rect), "column all-stocks tab")));
    ASSERT_TRUE(d.waitUntil([&] { return d.find(named(QStringLiteral("fasterOptionalTable")) && inside(watchlist.rect)).value(0).rows.size() >= 3; }, 30000));
    // The watchlist star of the header: the demo account holds 00700 already, so the first click
    // takes it out of the watchlist column and the second adds it back from the header.
    const Widget star = need(named(QStringLiteral("btnZx")), "watchlist star");
    const QRect column = watchlist.rect.adjusted(0, 30, 0, -watchlist.rect.height() / 2);
    const int inkWith = countInk(d.shot(QStringLiteral("09-watchlist-before")), column);
    ASSERT_TRUE(d.click(star));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QAction")) && text(QStringLiteral("删除自选")), "remove entry")));
    ASSERT_TRUE(d.waitUntil([&] { return countInk(d.shot(QStringLiteral("10-watchlist-removed")), column) < inkWith * 9 / 10; }, 60000))
        << "the star did not take the stock out of the watchlist column";
    const int inkWithout = countInk(d.shot(QStringLiteral("10-watchlist-removed")), column);
    ASSERT_TRUE(d.click(star));
    const Widget addEntry = need(cls(QStringLiteral("QAction")) && inWindowCls(QStringLiteral("QMenu")), "add entry");
    d.shot(QStringLiteral("11-watchlist-menu"));
    ASSERT_TRUE(d.click(addEntry));
    ASSERT_TRUE(d.waitUntil([&] { return countInk(d.shot(QStringLiteral("11-watchlist-added")), column) > inkWithout * 11 / 10; }, 60000))
        << "the star did not add the stock to the watchlist column";
    checkRequests("the watchlist star");

    // The column's all-stocks group: the back end's watchlist priced live; a row dragged below
    // the next one moves that stock after it in the back end's store.
    const auto columnTable = [&] { return need(named(QStringLiteral("fasterOptionalTable")) && inside(watchlist.rect), "watchlist column table"); };
    ASSERT_TRUE(d.waitUntil([&] { const Widget t = columnTable(); return t.rows.size() >= 3 && t.rows.value(0).value(1).toDouble() > 0 && t.rows.value(1).value(1).toDouble() > 0; }, 60000))
        << "the watchlist column shows no prices: " << QJsonDocument(columnTable().raw).toJson(QJsonDocument::Compact).left(800).toStdString();
    d.shot(QStringLiteral("11a-watchlist-column"));
    const auto storedAll = [&] {
        QStringList codes;
        for (const QJsonValue& g : d.backend().controlGet(QStringLiteral("/watchlist/groups?member=80000001")).value(u"groups").toArray())
            if (g.toObject().value(u"id").toString() == u"S0")
                for (const QJsonValue& v : g.toObject().value(u"stocks").toArray())
                    codes << v.toString();
        return codes;
    };
    // Two neighbouring rows of one market (smart sort keeps each market's block: a move across
    // markets is refused with a notice).
    const Widget tableBefore = columnTable();
    const auto hongKong = [](const QString& shown) { return shown.size() == 5 && shown.toInt() > 0; };
    int pair = 0;
    while (pair + 1 < tableBefore.rows.size() &&
           !(hongKong(tableBefore.rows.value(pair).value(0)) && hongKong(tableBefore.rows.value(pair + 1).value(0))))
        ++pair;
    ASSERT_LT(pair + 1, tableBefore.rows.size()) << "no two Hong Kong rows side by side";
    const QString firstCode = tableBefore.rows.value(pair).value(0), secondCode = tableBefore.rows.value(pair + 1).value(0);
    const auto storedIndex = [&](const QString& shown) {
        const QStringList all = storedAll();
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all.at(i).section(u'.', 0, 0) == shown)
                return qint64(i);
        return qint64(-1);
    };
    ASSERT_GE(storedIndex(firstCode), 0) << storedAll().join(u' ').toStdString();
    const int columnHeader = 24, columnRow = 50;
    const QPoint columnFirst(tableBefore.rect.left() + 60, tableBefore.rect.top() + columnHeader + pair * columnRow + columnRow / 2);
    const QPoint belowSecond(columnFirst.x(), tableBefore.rect.top() + columnHeader + (pair + 1) * columnRow + columnRow * 3 / 4);
    {
        QStringList steps{QStringLiteral("mousemove"), QString::number(columnFirst.x()), QString::number(columnFirst.y()),
                          QStringLiteral("mousedown"), QStringLiteral("1")};
        for (int i = 1; i <= 8; ++i) {
            const QPoint p = columnFirst + (belowSecond - columnFirst) * i / 8;
            steps << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove") << QString::number(p.x())
                  << QString::number(p.y());
        }
        steps << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mouseup") << QStringLiteral("1");
        ASSERT_TRUE(d.xdo(steps));
    }
    ASSERT_TRUE(d.waitUntil([&] { return storedIndex(firstCode) > storedIndex(secondCode) && storedIndex(secondCode) >= 0; }, 60000))
        << "the column's row drag did not reach the back end: " << storedAll().join(u' ').toStdString();
    ASSERT_TRUE(d.waitUntil([&] { return columnTable().rows.value(pair + 1).value(0) == firstCode; }, 30000));
    d.shot(QStringLiteral("11b-watchlist-column-dragged"));
    // The press chose the dragged row, so the page shows that stock: a click on 00700's row
    // brings the page back to it.
    {
        const Widget t = columnTable();
        int row = 0;
        while (row < t.rows.size() && t.rows.value(row).value(0) != u"00700")
            ++row;
        ASSERT_LT(row, t.rows.size()) << "00700 is not in the column";
        ASSERT_TRUE(d.click(QPoint(t.rect.left() + 60, t.rect.top() + columnHeader + row * columnRow + columnRow / 2)));
        need(textContains(QStringLiteral("00700.HK")) && inside(chart.rect), "the page back on 00700");
    }
    checkRequests("the watchlist column");

    // The chart module: F5 shows the day K-line with rising and falling candles, the minute menu
    // of the eighth tab switches to 60 minutes, F5 goes back to the time-sharing chart.
    ASSERT_TRUE(d.click(need(named(QStringLiteral("chartHost")), "chart module")));
    ASSERT_TRUE(d.key(QStringLiteral("F5")));
    const Widget dayChart = need(named(QStringLiteral("klineChartView")), "day K-line");
    const QRect candles = dayChart.rect.adjusted(10, 10, -80, -60);
    ASSERT_TRUE(d.waitUntil([&] {
        const QImage s = d.shot(QStringLiteral("11a-day-kline"));
        return countReddish(s, candles) > 150 && countGreenish(s, candles) > 150;
    }, 60000)) << "F5 shows no day K-line with rising and falling candles";
    // Around the day chart: the indicator overlay bar and the selector bar; the selector's chip
    // button shows the chip panel beside the chart and takes it away again.
    need(named(QStringLiteral("techIdxOverBar")), "indicator overlay bar");
    need(named(QStringLiteral("techMenu")), "indicator selector bar");
    ASSERT_TRUE(d.click(need(named(QStringLiteral("btnStockChip")), "chip button")));
    need(named(QStringLiteral("stockChipView")), "chip panel");
    d.shot(QStringLiteral("11a-day-kline-chips"));
    ASSERT_TRUE(d.click(need(named(QStringLiteral("btnStockChip")), "chip button")));
    d.waitGone(named(QStringLiteral("stockChipView")));
    checkRequests("the day chart's bars and chip panel");
    ASSERT_TRUE(d.click(need(named(QStringLiteral("minuteMenuButton")), "minute menu button")));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QAction")) && textContains(QStringLiteral("60分")), "60 minutes entry")));
    need(textContains(QStringLiteral("60分")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "60 minutes tab");
    const Widget hourChart = need(named(QStringLiteral("klineChartView")), "60-minute K-line");
    ASSERT_TRUE(d.waitUntil([&] {
        const QImage s = d.shot(QStringLiteral("11b-60min-kline"));
        return countReddish(s, hourChart.rect.adjusted(10, 10, -80, -60)) + countGreenish(s, hourChart.rect.adjusted(10, 10, -80, -60)) > 150;
    }, 60000)) << "the 60-minute K-line stays empty";
    ASSERT_TRUE(d.key(QStringLiteral("F5")));
    need(named(QStringLiteral("timeChartView")), "time-sharing chart again");
    d.shot(QStringLiteral("11c-time-sharing-again"));
    // The five-day tab: five days of minutes whose newest minute moves with the market.
    ASSERT_TRUE(d.click(need(text(QStringLiteral("五日")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "five-day tab")));
    const Widget fiveDays = need(named(QStringLiteral("fiveDayTimeChartView")), "five-day chart");
    const QRect fiveDayPlot = fiveDays.rect.adjusted(60, 10, -60, -30);
    ASSERT_TRUE(d.waitUntil([&] { return distinctColours(d.shot(QStringLiteral("11d-five-days")), fiveDayPlot) > 6; }, 60000))
        << "the five-day chart stays empty";
    const QImage fiveBefore = d.shot(QStringLiteral("11d-five-days"));
    ASSERT_TRUE(d.waitUntil([&] { return countChanged(fiveBefore, d.shot(QStringLiteral("11e-five-days-moved")), fiveDayPlot) > 20; }, 90000))
        << "the five-day chart does not move";
    ASSERT_TRUE(d.click(need(text(QStringLiteral("分时")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "time-sharing tab")));
    need(named(QStringLiteral("timeChartView")), "time-sharing chart after the five days");
    checkRequests("the chart types");

    // The Hong Kong market list blinks: cells flash as prices move.
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 120, 72, 70)), "market button")));
    const Widget list = need(cls(QStringLiteral("QVSubHKStockVC")), "Hong Kong list");
    const QImage listBefore = d.shot(QStringLiteral("12-hk-list"));
    ASSERT_TRUE(d.waitUntil([&] { return countChanged(listBefore, d.shot(QStringLiteral("13-hk-list-blink")), list.rect) > 200; }, 60000))
        << "the market list does not change";
    const QImage blink = d.shot(QStringLiteral("13-hk-list-blink"));
    EXPECT_GT(countReddish(blink, list.rect) + countGreenish(blink, list.rect), 500) << "no rising or falling figures";
    checkRequests("the Hong Kong list");

    // The column beside the list: both chart cards show a security of the list.
    const Widget fenshiCard = need(named(QStringLiteral("marketFenshiView")), "time-sharing card");
    const Widget dayKCard = need(named(QStringLiteral("marketDayKView")), "day-K card");
    EXPECT_GE(fenshiCard.rect.left(), list.rect.right() - 1) << "the cards overlap the list";
    EXPECT_GE(dayKCard.rect.top(), fenshiCard.rect.bottom() - 1);
    QString cardName;
    ASSERT_TRUE(d.waitUntil(
        [&] {
            const QList<Widget> names = d.find(named(QStringLiteral("cardStockName")) && inside(dayKCard.rect));
            cardName = names.isEmpty() ? QString() : names.first().text;
            return !cardName.isEmpty();
        },
        60000))
        << "the chart cards show no security";
    const QList<Widget> hkGrids = d.find(cls(QStringLiteral("QVTableGrid")) && inside(list.rect));
    ASSERT_FALSE(hkGrids.isEmpty());
    EXPECT_TRUE(hkGrids.first().hasRow([&](const QStringList& row) { return row.contains(cardName); }))
        << cardName.toStdString() << " is not a row of the list";
    d.shot(QStringLiteral("13b-market-cards"));
    checkRequests("the market chart cards");

    // The watchlist tab of the market module: the back end's groups, the table priced live.
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVLabel")) && text(QStringLiteral("自选")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "watchlist tab")));
    const Widget optionalPage = need(cls(QStringLiteral("QVOptionalVC")), "watchlist page");
    const auto watchlistGrid = [&] {
        const QList<Widget> grids = d.find(cls(QStringLiteral("QVTableGrid")) && inside(optionalPage.rect));
        return grids.isEmpty() ? Widget{} : grids.first();
    };
    // Rows: number, code, name, last price (the remark column is hidden); the group shown is
    // the smart-show group of the hour (Hong Kong by day, US otherwise), then the add row.
    const bool priced = d.waitUntil([&] { const Widget g = watchlistGrid(); return g.rows.size() >= 2 && g.rows.first().value(3).toDouble() > 0; }, 60000);
    d.shot(QStringLiteral("13a-watchlist"));
    ASSERT_TRUE(priced) << "the watchlist table shows no prices: "
                        << QJsonDocument(watchlistGrid().raw).toJson(QJsonDocument::Compact).left(1500).toStdString();
    const auto storedGroups = [&] {
        return d.backend().controlGet(QStringLiteral("/watchlist/groups?member=80000001")).value(u"groups").toArray();
    };
    const auto tabs = [&] {
        QList<Widget> items = d.find(named(QStringLiteral("QVOptionalCollectionViewItem")) && inside(optionalPage.rect));
        std::sort(items.begin(), items.end(), [](const Widget& a, const Widget& b) { return a.rect.x() < b.rect.x(); });
        return items;
    };
    const auto drag = [&](QPoint from, QPoint to) { return d.drag(from, to); };
    // Tech's tab dragged in front of the all-stocks tab: the store has it first.
    const Widget techTab = need(named(QStringLiteral("QVOptionalCollectionViewItem")) && textContains(QStringLiteral("Tech(")), "Tech tab");
    const Widget allTab = need(named(QStringLiteral("QVOptionalCollectionViewItem")) && textContains(QStringLiteral("全部(")), "all-stocks tab");
    ASSERT_TRUE(drag(techTab.center(), QPoint(allTab.rect.left() + 4, allTab.center().y())));
    ASSERT_TRUE(d.waitUntil([&] { const QJsonArray g = storedGroups(); return !g.isEmpty() && g.first().toObject().value(u"id").toString() == QLatin1String("C1"); }, 60000))
        << "the dragged tab's order did not reach the back end";
    ASSERT_TRUE(d.waitUntil([&] { const QList<Widget> t = tabs(); return !t.isEmpty() && t.first().text.startsWith(u"Tech("); }, 60000));
    d.shot(QStringLiteral("13b-watchlist-tab-dragged"));
    // Renamed from its tab menu.
    ASSERT_TRUE(d.click(tabs().first().center(), 3));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QAction")) && text(QStringLiteral("重命名")), "rename entry")));
    const Widget nameField = need(cls(QStringLiteral("QLineEdit")) && inWindowCls(QStringLiteral("QVOptionalAddGroupWc")), "group name field");
    d.shot(QStringLiteral("13c-watchlist-rename"));
    ASSERT_TRUE(d.fill(nameField, QStringLiteral("Chips")));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("确定")) && inWindowCls(QStringLiteral("QVOptionalAddGroupWc")), "rename button")));
    ASSERT_TRUE(d.waitUntil([&] { const QJsonArray g = storedGroups(); return !g.isEmpty() && g.first().toObject().value(u"name").toString() == QLatin1String("Chips"); }, 60000))
        << "the new name did not reach the back end";
    need(named(QStringLiteral("QVOptionalCollectionViewItem")) && textContains(QStringLiteral("Chips(")), "renamed tab");
    // A stock of the group dragged from the first row below the third.
    ASSERT_TRUE(d.click(tabs().first()));
    ASSERT_TRUE(d.waitUntil([&] { const Widget g = watchlistGrid(); return g.rows.size() >= 4 && g.rows.first().value(1).startsWith(u"C1") == false && g.rows.first().value(3).toDouble() > 0 && g.rows.size() == int(storedGroups().first().toObject().value(u"stocks").toArray().size()) + 1; }, 60000));
    const auto storedStocks = [&] {
        QStringList codes;
        for (const QJsonValue& v : storedGroups().first().toObject().value(u"stocks").toArray())
            codes << v.toString();
        return codes;
    };
    const Widget watchGrid = watchlistGrid();
    const int rowHeight = 24;
    const QPoint watchRow(watchGrid.rect.left() + 100, watchGrid.rect.top() + rowHeight + rowHeight / 2);
    // Tech mixes markets: smart sort (on by default) keeps each market's block, so it is switched
    // off from the row menu first; the rows then follow the stored order.
    ASSERT_TRUE(d.click(watchRow, 3));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QAction")) && text(QStringLiteral("智能展示")), "smart show entry")));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QAction")) && text(QStringLiteral("智能排序")), "smart sort entry")));
    ASSERT_TRUE(d.waitGone(cls(QStringLiteral("QAction")) && text(QStringLiteral("智能排序")), 20000));
    const QStringList beforeMove = storedStocks();
    ASSERT_GE(beforeMove.size(), 3);
    ASSERT_TRUE(d.waitUntil([&] { return watchlistGrid().rows.value(0).value(1) == beforeMove.first().section(u'.', 0, 0); }, 30000))
        << watchlistGrid().rows.value(0).join(u' ').toStdString();
    // The press selects the row and the move drags it (no click before it: that would make
    // the press a double click, which opens the quote page).
    ASSERT_TRUE(drag(watchRow, watchRow + QPoint(0, 2 * rowHeight + 2)));
    d.shot(QStringLiteral("13d-watchlist-row-drop"));
    // The first stock now lies lower in the store, the others keep their order.
    ASSERT_TRUE(d.waitUntil([&] {
        const QStringList now = storedStocks();
        QStringList rest = now;
        rest.removeAll(beforeMove.first());
        return now.indexOf(beforeMove.first()) > 0 && rest == beforeMove.mid(1);
    }, 60000))
        << "the row drag did not reach the back end: " << storedStocks().join(u' ').toStdString();
    d.shot(QStringLiteral("13d-watchlist-row-dragged"));
    checkRequests("the watchlist tab");

    // The trade module.
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 380, 72, 70)), "trade button")));
    const Widget unlock = need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("解锁交易")), "unlock button");
    shot = d.shot(QStringLiteral("14-trade"));

    // Unlock trading with the trade password.
    ASSERT_TRUE(d.click(unlock));
    need(named(QStringLiteral("tempTextFied")) && inWindowCls(QStringLiteral("QVTradePwdWC")), "trade password entry");
    d.shot(QStringLiteral("15-unlock"));
    // A first unlock on this machine asks for the one-time code sent to the phone (the back end
    // writes it to its log); the unlock records this device and closes the window.
    QString unlockError;
    const bool unlocked = d.unlockTrading(&unlockError);
    d.shot(QStringLiteral("16-sms-sent"));
    ASSERT_TRUE(unlocked) << unlockError.toStdString();
    EXPECT_FALSE(d.waitForAuthCode(QStringLiteral("80000001"), 1000).isEmpty()) << "the first unlock asked for no one-time code";
    ASSERT_TRUE(d.waitGone(text(QStringLiteral("解锁交易")), 60000)) << "trading stays locked";
    EXPECT_GE(d.backend().control(QStringLiteral("/https/count"), {{QStringLiteral("path"), QStringLiteral("/keypoint/save")}})
                  .value(u"count").toInt(),
              1)
        << "the new device was not recorded";
    d.shot(QStringLiteral("17-unlocked"));
    closeExpiryReminder();
    checkRequests("the trade unlock");

    // The ticket: 00700 from the code field.
    const Widget codeField = need(placeholder(QStringLiteral("代码/名称")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "code field");
    ASSERT_TRUE(d.fill(codeField, QStringLiteral("00700")));
    need(placeholder(QStringLiteral("代码/名称")) && text(QStringLiteral("00700")), "typed code");
    need(inWindowCls(QStringLiteral("QVPopWindow")), "code suggestions");
    d.shot(QStringLiteral("18-code"));
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    const Widget name = need(cls(QStringLiteral("QLabel")) && text(qvtest::universeName(QStringLiteral("00700.HK"))) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "ticket security name");
    Q_UNUSED(name);
    // A nearly still clock while the orders rest, so that the market does not come down to them
    // by itself.
    d.backend().control(QStringLiteral("/market/clock"), {{QStringLiteral("speed"), 0.02}});
    ASSERT_GT(placeBelowMarket(QStringLiteral("19-ticket"), QStringLiteral("20-confirm")), 100.0);

    // The order rests: waiting on the back end and in today's orders.
    auto ordersOf = [&](const QString& status) {
        QJsonArray found;
        for (const QJsonValue& v : d.backend().controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray())
            if (v.toObject().value(u"code").toString() == u"00700.HK" && (status.isEmpty() || v.toObject().value(u"status").toString() == status))
                found.append(v);
        return found;
    };
    ASSERT_TRUE(d.waitUntil([&] { return ordersOf(QStringLiteral("2")).size() == 1; }, 60000)) << "no waiting order";
    // The trading page: the order panel at the bottom right, the positions above it.
    const Widget orderPanel = need(cls(QStringLiteral("QVOrderListVC")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "order panel");
    const Widget todays = need(cls(QStringLiteral("QVTableGridContentView")) && inside(orderPanel.rect), "today's orders");
    // The first row of today's orders gets the order's texts.
    const QRect firstRow(todays.rect.x(), todays.rect.y(), 700, 22);
    const double firstPrice = ordersOf(QStringLiteral("2")).first().toObject().value(u"price").toString().toDouble();
    // The orders are matched from now on at one tick above the resting order, through the control
    // endpoint: the resting orders stay unfilled, and its amendment to the ask (above that) fills,
    // however the market walks meanwhile.
    const QJsonObject pinned{{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("price"), firstPrice + 0.2}};
    ASSERT_TRUE(d.backend().control(QStringLiteral("/trade/price"), pinned).value(u"ok").toBool());
    auto todaysGrid = [&] { return need(cls(QStringLiteral("QVTableGrid")) && inside(todays.rect), "today's grid", 5000); };
    const bool listed = d.waitUntil([&] { return todaysGrid().hasRow(orderRow(QStringLiteral("已报"), firstPrice)); }, 60000);
    EXPECT_GT(d.inkShown(QStringLiteral("21-waiting"), firstRow, 150, &shot), 150) << "the listed order is not drawn";
    ASSERT_TRUE(listed) << "the waiting order is not in today's orders";
    checkRequests("the first order");

    // Amend it to the ask from the row's menu (opened again should a click miss the menu). The
    // price is the ask when the menu asked for it: should the market move up before the amendment
    // lands, the order rests below the new ask, and the user amends it again.
    bool filled = false;
    for (int amendment = 0; amendment < 3 && !filled; ++amendment) {
        std::optional<Widget> confirmAmend;
        for (int attempt = 0; attempt < 3 && !confirmAmend; ++attempt) {
            ASSERT_TRUE(d.click(QPoint(todays.rect.x() + 100, todays.rect.y() + 11), 3));
            const Widget toAsk = need(cls(QStringLiteral("QAction")) && text(QStringLiteral("改至卖一价")), "amend-to-ask entry");
            d.shot(QStringLiteral("22-menu"));
            if (!toAsk.enabled) { // the row's actions may still be on their way
                d.shot(QStringLiteral("22-menu-disabled"));
                ASSERT_TRUE(d.key(QStringLiteral("Escape")));
                d.waitGone(inWindowCls(QStringLiteral("QMenu")));
                continue;
            }
            ASSERT_TRUE(d.click(toAsk));
            confirmAmend = d.waitFor(named(QStringLiteral("confirmBtn")) && inWindowCls(QStringLiteral("QVFastChangeOrderWC")), 20000);
            if (!confirmAmend)
                d.shot(QStringLiteral("22-menu-missed"));
        }
        ASSERT_TRUE(confirmAmend) << "no amendment confirmation; orders: " << QJsonDocument(ordersOf({})).toJson().constData();
        d.shot(QStringLiteral("23-amend"));
        ASSERT_TRUE(d.click(*confirmAmend));
        filled = d.waitUntil([&] { return ordersOf(QStringLiteral("8")).size() == 1; }, 30000);
    }
    ASSERT_TRUE(filled) << "the amended order did not fill; orders: " << QJsonDocument(ordersOf({})).toJson().constData();
    // The deal reaches the deal grid and the order shows under 已成交.
    const Widget deals = need([&](const Widget& w) {
        return w.cls == u"QVTableGridContentView" && w.rect.y() > todays.rect.bottom() && orderPanel.rect.contains(w.rect.center());
    }, "deal grid");
    const double filledPrice = ordersOf(QStringLiteral("8")).first().toObject().value(u"price").toString().toDouble();
    ASSERT_TRUE(d.waitUntil([&] { return need(cls(QStringLiteral("QVTableGrid")) && inside(deals.rect), "deal grid", 5000).hasRow(orderRow({}, 100)); }, 60000))
        << "no deal in the deal grid";
    EXPECT_TRUE(todaysGrid().hasRow(orderRow(QStringLiteral("已成交"), filledPrice)));
    EXPECT_GT(d.inkShown(QStringLiteral("24-filled"), QRect(deals.rect.x(), deals.rect.y(), 700, 22), 150), 150) << "the deal is not drawn";
    ASSERT_TRUE(d.click(need(text(QStringLiteral("已成交")) && inside(orderPanel.rect), "filled filter")));
    need([](const Widget& w) { return w.text == u"已成交" && w.raw.value(u"checked").toBool(); }, "filled filter on");
    EXPECT_TRUE(d.waitUntil([&] { return !todaysGrid().hasRow(orderRow(QStringLiteral("已报"), filledPrice)) && !todaysGrid().rows.isEmpty(); }, 30000));
    EXPECT_GT(d.inkShown(QStringLiteral("25-filled-filter"), firstRow, 150, &shot), 150) << "the filled order is not drawn under 已成交";
    EXPECT_TRUE(todaysGrid().hasRow(orderRow(QStringLiteral("已成交"), filledPrice))) << "the filled order is not under 已成交";
    EXPECT_FALSE(todaysGrid().hasRow(orderRow(QStringLiteral("已报"), filledPrice)));
    checkRequests("the amended order's fill");
    // The positions list above it holds the bought shares with the account's others.
    {
        const Widget positions = need(cls(QStringLiteral("QVAccountsListView")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "positions list");
        EXPECT_LT(positions.rect.bottom(), orderPanel.rect.top() + 2);
        const auto holds00700 = [&] {
            for (const Widget& g : d.find(cls(QStringLiteral("QVTableGrid")) && inside(positions.rect)))
                if (g.hasRow([](const QStringList& row) {
                        return std::any_of(row.begin(), row.end(), [](const QString& c) { return c.startsWith(u"00700"); });
                    }))
                    return true;
            return false;
        };
        EXPECT_TRUE(d.waitUntil(holds00700, 60000)) << "the positions list does not show 00700";
        d.shot(QStringLiteral("25-positions"));
    }
    ASSERT_TRUE(d.click(need(text(QStringLiteral("全部")) && inside(orderPanel.rect), "all filter")));
    // The fill tag on the stock page's chart.
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 190, 72, 70)), "stock button")));
    need(named(QStringLiteral("chartHost")), "chart");
    // The tag is a filled orange disc at the fill's minute: a 10 x 10 block of orange pixels.
    ASSERT_TRUE(d.waitUntil([&] { return orangeBlocks(d.shot(QStringLiteral("26-fill-tag")), chart.rect) > 0; }, 60000))
        << "no fill tag on the chart";
    checkRequests("the fill tag");
    // Resting on the tag opens its pop-up with the fill and the link to the order list.
    const auto hover = [&](const QPoint& at) {
        return d.xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    };
    const Widget fillTag = need(cls(QStringLiteral("KTimeTradeInfoView")) && inside(chart.rect), "fill tag view");
    ASSERT_TRUE(hover(fillTag.center()));
    need(named(QStringLiteral("btnDetail")) && inWindowCls(QStringLiteral("QVPopWindow")), "fill tag pop-up");
    d.shot(QStringLiteral("26-fill-tag-popup"));
    ASSERT_TRUE(hover(QPoint(chart.rect.x() + 5, chart.rect.y() + 5)));
    d.waitGone(named(QStringLiteral("btnDetail")) && inWindowCls(QStringLiteral("QVPopWindow")));
    // The same fill on the five-day and the day chart.
    for (const char* tab : {"五日", "日K"}) {
        EXPECT_TRUE(d.click(need(text(QString::fromUtf8(tab)) && inside(chart.rect), tab)));
        EXPECT_TRUE(d.waitUntil([&] { return orangeBlocks(d.shot(QStringLiteral("26-fill-tag-%1").arg(QString::fromUtf8(tab))), chart.rect) > 0; }, 60000))
            << "no fill tag on the " << tab << " chart";
        checkRequests(tab);
    }
    // The day chart's corporate events come from the back end: announcement icons (blue framed
    // squares in the row at the top of the price area).
    {
        const Widget kline = need(named(QStringLiteral("klineChartView")) && inside(chart.rect), "day chart");
        const auto bulletinBlue = [](QRgb p) { return qAbs(qRed(p) - 0x3D) < 40 && qAbs(qGreen(p) - 0x7E) < 40 && qBlue(p) > 200; };
        QList<QPoint> icons;
        const bool iconsShown = d.waitUntil([&] {
            icons = iconSquares(d.shot(QStringLiteral("26-day-events")), kline.rect, bulletinBlue, 30);
            return !icons.isEmpty();
        }, 60000);
        ASSERT_TRUE(iconsShown) << "no announcement icon on the day chart; event lists asked: "
                                << d.backend().control(QStringLiteral("/https/count"), {{QStringLiteral("path"), QStringLiteral("/infomine/queryDividendsNew")}})
                                       .value(u"count").toInt();
        d.shot(QStringLiteral("26-day-events"));
    }
    // Back on the time-sharing chart (the type is kept for the next start).
    ASSERT_TRUE(d.click(need(text(QStringLiteral("分时")) && inside(chart.rect), "time-sharing tab")));
    need(named(QStringLiteral("timeChartView")), "time-sharing chart");

    // A second order well below the market (so that no move of the market fills it before the
    // cancel lands), cancelled from its row's menu.
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 380, 72, 70)), "trade button")));
    ASSERT_GT(placeBelowMarket(QStringLiteral("27-ticket"), QStringLiteral("27-confirm"), 40), 100.0);
    ASSERT_TRUE(d.waitUntil([&] { return ordersOf(QStringLiteral("2")).size() == 1; }, 60000)) << "no second waiting order";
    const double secondPrice = ordersOf(QStringLiteral("2")).first().toObject().value(u"price").toString().toDouble();
    // The newest order comes first.
    ASSERT_TRUE(d.waitUntil([&] { const Widget g = todaysGrid(); return !g.rows.isEmpty() && orderRow(QStringLiteral("已报"), secondPrice)(g.rows.first()); }, 60000))
        << "the second order is not listed first";
    d.shot(QStringLiteral("27-second"));
    // Back on the stock page the working order has its own tag (below the fill's: its price is
    // lower) whose pop-up offers the cancel.
    const auto entrustListCount = [&] {
        return d.backend().control(QStringLiteral("/https/count"), {{QStringLiteral("path"), QStringLiteral("/stock-ext/queryLastDayEntrustList")}})
            .value(u"count").toInt();
    };
    const int entrustListsBefore = entrustListCount();
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 190, 72, 70)), "stock button")));
    const Widget chartAgain = need(named(QStringLiteral("timeChartView")), "time-sharing chart");
    const auto tagViews = [&] {
        QList<Widget> tags = d.find(cls(QStringLiteral("KTimeTradeInfoView")) && inside(chartAgain.rect));
        std::sort(tags.begin(), tags.end(), [](const Widget& a, const Widget& b) { return a.rect.y() < b.rect.y(); });
        return tags;
    };
    ASSERT_TRUE(d.waitUntil([&] { return tagViews().size() >= 2; }, 60000))
        << "no tag for the working order; order lists asked before/after coming back: " << entrustListsBefore << "/"
        << entrustListCount() << (d.shot(QStringLiteral("28-order-tag-missing")).isNull() ? "" : "");
    ASSERT_TRUE(hover(tagViews().last().center()));
    const Widget tagCancel = need(named(QStringLiteral("btnCancel")) && inWindowCls(QStringLiteral("QVPopWindow")), "order tag pop-up");
    d.shot(QStringLiteral("28-order-tag"));
    EXPECT_TRUE(tagCancel.enabled);
    // Cancelled from the tag's pop-up: its confirmation box, then the order is withdrawn.
    ASSERT_TRUE(d.click(tagCancel));
    const Widget tagConfirm = need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("确认")) && inWindowCls(QStringLiteral("QMessageBox")), "the tag's cancel confirmation");
    d.shot(QStringLiteral("28-tag-cancel"));
    ASSERT_TRUE(d.click(tagConfirm));
    ASSERT_TRUE(d.waitUntil([&] { return ordersOf(QStringLiteral("6")).size() == 1; }, 60000))
        << "the second order was not cancelled from its tag: " << QJsonDocument(ordersOf({})).toJson().constData()
        << (d.shot(QStringLiteral("28-tag-cancel-failed")).isNull() ? "" : "");
    ASSERT_TRUE(hover(QPoint(chartAgain.rect.x() + 5, chartAgain.rect.y() + 5)));
    d.waitGone(named(QStringLiteral("btnCancel")) && inWindowCls(QStringLiteral("QVPopWindow")));
    checkRequests("the order tag");
    // A third order, cancelled from its row's menu on the trade page.
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 380, 72, 70)), "trade button")));
    ASSERT_TRUE(d.waitUntil([&] { return todaysGrid().hasRow(orderRow(QStringLiteral("已撤销"), secondPrice)); }, 60000))
        << "the order cancelled from its tag is not shown as cancelled";
    ASSERT_GT(placeBelowMarket(QStringLiteral("28-ticket"), QStringLiteral("28-confirm"), 40), 100.0);
    ASSERT_TRUE(d.waitUntil([&] { return ordersOf(QStringLiteral("2")).size() == 1; }, 60000)) << "no third waiting order";
    const double thirdPrice = ordersOf(QStringLiteral("2")).first().toObject().value(u"price").toString().toDouble();
    ASSERT_TRUE(d.waitUntil([&] { const Widget g = todaysGrid(); return !g.rows.isEmpty() && orderRow(QStringLiteral("已报"), thirdPrice)(g.rows.first()); }, 60000));
    ASSERT_TRUE(d.click(QPoint(todays.rect.x() + 100, todays.rect.y() + 11), 3));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QAction")) && text(QStringLiteral("撤单")), "cancel entry")));
    const Widget confirmCancel = need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("确认")) && inWindowTitled(QStringLiteral("撤单确认")), "cancel confirmation");
    d.shot(QStringLiteral("28-cancel"));
    ASSERT_TRUE(d.click(confirmCancel));
    ASSERT_TRUE(d.waitUntil([&] { return ordersOf(QStringLiteral("6")).size() == 2; }, 60000))
        << "the third order was not cancelled: " << QJsonDocument(ordersOf({})).toJson().constData()
        << (d.shot(QStringLiteral("28-cancel-failed")).isNull() ? "" : "");

    ASSERT_TRUE(d.waitUntil([&] { return todaysGrid().hasRow(orderRow(QStringLiteral("已撤销"), thirdPrice)); }, 60000))
        << "the cancelled order is not shown as cancelled";
    d.shot(QStringLiteral("29-cancelled"));
    checkRequests("the cancel");
    d.backend().control(QStringLiteral("/trade/price/clear"), QJsonObject{});

    // The next simulated day. The server's clock is its market's: the terminal learns the new day
    // when it next asks the server time (its resync runs every 70 s), and the history page it opens
    // after that holds the day's orders in its default week. Meanwhile live detail pages are left
    // open: a Hong Kong and a US security, 30 s each.
    const QString timePath = QStringLiteral("/app/config/systemCurrentTime");
    auto timeAsked = [&] {
        return d.backend().control(QStringLiteral("/https/count"), {{QStringLiteral("path"), timePath}}).value(u"count").toInt();
    };
    d.backend().control(QStringLiteral("/market/clock"), {{QStringLiteral("time"), m_nextDay.toString(Qt::ISODate) + QStringLiteral("T10:00:00+08:00")}});
    const int timeAskedBefore = timeAsked();
    holdDetailPage(QStringLiteral("01211"), QStringLiteral("30-detail-hk"));
    holdDetailPage(QStringLiteral("AAPL"), QStringLiteral("31-detail-us"));
    ASSERT_TRUE(d.waitUntil([&] { return timeAsked() > timeAskedBefore; }, 120000)) << "the terminal never asked the server time again";

    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 380, 72, 70)), "trade button")));
    ASSERT_TRUE(d.click(need(textContains(QStringLiteral("交易历史")) && inside(orderPanel.rect), "history tab", 30000)));
    ASSERT_TRUE(d.waitUntil(
        [&] {
            for (const Widget& g : d.find(cls(QStringLiteral("QVTableGrid")) && inside(orderPanel.rect)))
                if (g.hasRow(orderRow(QStringLiteral("已成交"), filledPrice)) && g.hasRow(orderRow(QStringLiteral("已撤销"), secondPrice))
                    && g.hasRow(orderRow(QStringLiteral("已撤销"), thirdPrice)))
                    return true;
            return false;
        },
        60000))
        << "the day's orders are not on the history page";
    shot = d.shot(QStringLiteral("32-history"));
    checkRequests("the history page");

    // The boards of 00700.HK by their hot key (Ctrl+R) in a window of their own, named after the
    // stock; a double click on the first board opens that board's list in the market module and
    // the window then shows the board's own boards.
    ASSERT_TRUE(d.click(need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title")));
    ASSERT_TRUE(d.typeText(QStringLiteral("00700")));
    need(inWindowCls(QStringLiteral("QVPopWindow")), "search results");
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    ASSERT_TRUE(d.waitUntil([&] { return !d.find(inWindowCls(QStringLiteral("QVMainWindowCtr")) && textContains(QStringLiteral("00700.HK"))).isEmpty(); }, 60000));
    ASSERT_TRUE(d.click(need(named(QStringLiteral("chartHost")), "chart module")));
    ASSERT_TRUE(d.key(QStringLiteral("ctrl+r")));
    const WidgetTest ownedOf00700 = [](const Widget& w) { return w.window.startsWith(QStringLiteral("所属板块(00700.HK")); };
    const Widget boardList = need(cls(QStringLiteral("QVSpecifiedSectionVC")) && ownedOf00700, "owned boards window", 30000);
    // The boards come from the back end: the first row is drawn (the list paints its rows).
    ASSERT_TRUE(d.waitUntil([&] { return distinctColours(d.shot(QStringLiteral("33-owned-boards")), boardList.rect.adjusted(0, 20, 0, -boardList.rect.height() + 40)) > 2; }, 30000))
        << "no board listed";
    checkRequests("the owned boards window");
    ASSERT_TRUE(d.doubleClick(QPoint(boardList.rect.left() + 40, boardList.rect.top() + 30)));
    need(named(QStringLiteral("QVHKSectionList")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "the board's list in the market module", 30000);
    const WidgetTest ownedOfBoard = [](const Widget& w) {
        return w.window.startsWith(QStringLiteral("所属板块(")) && !w.window.contains(QStringLiteral("00700.HK"));
    };
    need(cls(QStringLiteral("QVSpecifiedSectionVC")) && ownedOfBoard, "the window on the board", 30000);
    d.shot(QStringLiteral("34-board-jump"));
    checkRequests("the board jump");
    // Escape closes the boards window.
    ASSERT_TRUE(d.key(QStringLiteral("Escape")));
    ASSERT_TRUE(d.waitGone(cls(QStringLiteral("QVSpecifiedSectionVC")), 20000)) << "the boards window stays open";
    // The main window takes the keyboard again for the quit.
    ASSERT_TRUE(d.click(need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title")));

    // The user quits: the terminal ends cleanly (under a sanitizer build: without a report).
    QString error;
    EXPECT_TRUE(d.quitTerminal(&error)) << error.toStdString();
}

// Drawings outlive a restart against the same back end: a segment on 00700.HK's day chart comes
// back from the member service on the same bars, one on the time-sharing chart from the user
// database.
TEST_F(TerminalRoad, DrawingsComeBackAfterARestart)
{
    const auto login = [&] {
        const Widget account = need(named(QStringLiteral("txtAccount")), "account field", 120000);
        ASSERT_TRUE(d.fill(account, QStringLiteral("13800000001")));
        ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtPwd")), "password field"), QStringLiteral("Demo1234")));
        ASSERT_TRUE(d.key(QStringLiteral("Return")));
        need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window", 120000);
        ASSERT_TRUE(d.click(need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title")));
        ASSERT_TRUE(d.typeText(QStringLiteral("00700")));
        need(inWindowCls(QStringLiteral("QVPopWindow")), "search results");
        ASSERT_TRUE(d.key(QStringLiteral("Return")));
        need(named(QStringLiteral("chartHost")), "chart module");
    };
    const QColor red(255, 0, 0);
    // What the drawings and the chart sent: their requests within budget (the drawings, the sector
    // of each chart switch, the US depth book on the stock page's road), and every request
    // answered. (The whole budget table is the other road's check.)
    const auto checkDrawingRequests = [&](const char* step) {
        QStringList faults;
        for (const QString& f : qvtest::requestBudgetFaults(d.backend()))
            if (f.startsWith(u"request 87 ") || f.startsWith(u"request 89 ") || f.startsWith(u"request 90 ") ||
                f.startsWith(u"request 10007 ") || f.startsWith(u"request 10129 ") || f.contains(u"no handler") ||
                f.contains(u"could not be read"))
                faults << f;
        EXPECT_TRUE(faults.isEmpty()) << "after " << step << ":\n" << faults.join(u'\n').toStdString();
    };
    // The drawing's red in a narrow column around x over a chart's height.
    const auto redAt = [&](const QImage& s, const QRect& chart, int x) {
        return countNear(s, QRect(x - 3, chart.top(), 7, chart.height()), red, 40) > 0;
    };
    // Draws a segment from a to b with the palette's segment tool (the palette opened first when
    // asked; it stays open across a change of chart type).
    const auto drawSegment = [&](const QPoint& a, const QPoint& b, bool openPalette) {
        if (openPalette) {
            ASSERT_TRUE(d.click(need(named(QStringLiteral("btnDrawView")), "drawing button")));
        }
        ASSERT_TRUE(d.click(need(named(QStringLiteral("drawTool1")), "segment tool")));
        ASSERT_TRUE(d.click(a));
        ASSERT_TRUE(d.click(b));
        need(cls(QStringLiteral("QVDrawEditView")), "edit bar of the placed segment");
    };

    login();
    if (HasFatalFailure())
        return;
    // The time-sharing chart once its line is drawn.
    const Widget time = need(named(QStringLiteral("timeChartView")), "time-sharing chart");
    const QRect timeArea = time.rect.adjusted(60, 40, -80, -time.rect.height() / 3);
    ASSERT_TRUE(d.waitUntil([&] { return distinctColours(d.shot(QStringLiteral("40-time")), timeArea) > 4; }, 60000));
    // Within the minutes traded so far (a click right of the last minute lands on it).
    const QPoint t1 = timeArea.topLeft() + QPoint(6, timeArea.height() / 3);
    const QPoint t2 = timeArea.topLeft() + QPoint(36, timeArea.height() * 2 / 3);
    drawSegment(t1, t2, true);
    QImage shot = d.shot(QStringLiteral("41-time-drawing"));
    ASSERT_TRUE(redAt(shot, time.rect, (t1.x() + t2.x()) / 2)) << "no segment on the time-sharing chart";

    // The day chart (a click on the chart's empty top part gives the module the keyboard; the
    // module's centre lies under the palette).
    ASSERT_TRUE(d.click(time.rect.topLeft() + QPoint(100, 20)));
    ASSERT_TRUE(d.key(QStringLiteral("F5")));
    const Widget day = need(named(QStringLiteral("klineChartView")), "day K-line");
    const QRect candles = day.rect.adjusted(10, 10, -80, -60);
    ASSERT_TRUE(d.waitUntil([&] {
        const QImage s = d.shot(QStringLiteral("42-day"));
        return countReddish(s, candles) > 150 && countGreenish(s, candles) > 150;
    }, 60000));
    // Clear of the palette, which hangs under the tool bar's right end.
    const QPoint k1 = candles.topLeft() + QPoint(candles.width() / 4, candles.height() / 6);
    const QPoint k2 = candles.topLeft() + QPoint(candles.width() / 2, candles.height() / 4);
    drawSegment(k1, k2, false);
    shot = d.shot(QStringLiteral("43-day-drawing"));
    const int kMid = (k1.x() + k2.x()) / 2;
    ASSERT_TRUE(redAt(shot, day.rect, kMid)) << "no segment on the day chart";
    // The save reached the back end and was answered.
    ASSERT_TRUE(d.waitUntil([&] {
        for (const QJsonValue& v : d.backend().controlGet(QStringLiteral("/socket/rates")).value(u"rates").toArray())
            if (v.toObject().value(u"requestMsgType").toInt() == 90 && v.toObject().value(u"total").toInt() > 0)
                return true;
        return false;
    }, 30000)) << "no drawing save reached the back end";
    checkDrawingRequests("the drawings");

    QString error;
    ASSERT_TRUE(d.quitTerminal(&error)) << error.toStdString();
    ASSERT_TRUE(d.startTerminal(&error)) << error.toStdString();
    login();
    if (HasFatalFailure())
        return;
    // The module comes back on the day chart, on the newest bars as on a first start: its segment
    // (from the member service) stands on the same bars. The time-sharing segment is back from the
    // user database; then a fresh day chart shows the day segment again.
    const Widget dayAgain = need(named(QStringLiteral("klineChartView")), "day K-line after the restart");
    ASSERT_TRUE(d.waitUntil([&] {
        const QImage s = d.shot(QStringLiteral("44-day-again"));
        return countReddish(s, candles) > 150 && countGreenish(s, candles) > 150;
    }, 60000));
    ASSERT_TRUE(d.waitUntil([&] {
        const QImage s = d.shot(QStringLiteral("44-day-again"));
        return redAt(s, dayAgain.rect, k1.x() + (k2.x() - k1.x()) / 4) && redAt(s, dayAgain.rect, kMid);
    }, 60000)) << "the restored day chart does not show its segment on the same bars (not on the newest bars?)";
    ASSERT_TRUE(d.click(dayAgain.rect.topLeft() + QPoint(100, 20)));
    ASSERT_TRUE(d.key(QStringLiteral("F5")));
    const Widget timeAgain = need(named(QStringLiteral("timeChartView")), "time-sharing chart after the restart");
    ASSERT_TRUE(d.waitUntil([&] {
        const QImage s = d.shot(QStringLiteral("45-time-again"));
        return redAt(s, timeAgain.rect, (t1.x() + t2.x()) / 2);
    }, 60000)) << "the time-sharing segment did not come back from the user database";
    ASSERT_TRUE(d.click(timeAgain.rect.topLeft() + QPoint(100, 20)));
    ASSERT_TRUE(d.key(QStringLiteral("F5")));
    const Widget dayFresh = need(named(QStringLiteral("klineChartView")), "day K-line again");
    ASSERT_TRUE(d.waitUntil([&] {
        const QImage s = d.shot(QStringLiteral("46-day-drawing-again"));
        return redAt(s, dayFresh.rect, k1.x() + (k2.x() - k1.x()) / 4) && redAt(s, dayFresh.rect, kMid);
    }, 60000)) << "the day chart's segment did not come back on its bars";
    checkDrawingRequests("the drawings after the restart");
    EXPECT_TRUE(d.quitTerminal(&error)) << error.toStdString();
}
