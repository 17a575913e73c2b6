// The broker queue in the real terminal against the local back end, as a user reaches it: on
// 00700.HK's "盘口" tab the queue stands under its two titles and follows trades made through
// the control endpoint; a click on the best bid's broker number opens "经纪监察" on that seat; the
// "分析" tab shows the top-10 broker estimate of the day's trades and its "more" opens its window.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

class BrokerRoad : public RoadTest {};

// What the map has at a point of the screen: the last widget listed there (a later widget of a
// window draws over the ones before it) and the other windows that cover the point.
struct AtPoint {
    std::optional<Widget> top;
    QStringList coveringWindows;
};

AtPoint atPoint(const QList<Widget>& all, const QPoint& p, const QString& windowCls)
{
    AtPoint at;
    for (const Widget& w : all) {
        if (!w.rect.contains(p))
            continue;
        if (w.windowCls == windowCls)
            at.top = w;
        else if (!at.coveringWindows.contains(w.windowCls))
            at.coveringWindows << w.windowCls;
    }
    return at;
}

QString describe(const AtPoint& at)
{
    QString s = at.top ? QStringLiteral("%1 \"%2\" at (%3,%4 %5x%6)")
                             .arg(at.top->cls, at.top->name)
                             .arg(at.top->rect.x())
                             .arg(at.top->rect.y())
                             .arg(at.top->rect.width())
                             .arg(at.top->rect.height())
                       : QStringLiteral("nothing");
    if (!at.coveringWindows.isEmpty())
        s += QStringLiteral(" under ") + at.coveringWindows.join(QStringLiteral(", "));
    return s;
}

} // namespace

TEST_F(BrokerRoad, TheQueueOnTheOrderBookTabOpensTheMonitorOnASeat)
{
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(openFromSearch(QStringLiteral("00700")));
    const Widget panel = need(named(QStringLiteral("TradingBrokersVC")), "the broker queue of the order-book tab");
    need(text(QStringLiteral("买盘经纪")) && inside(panel.rect), "the bid title");
    need(text(QStringLiteral("卖盘经纪")) && inside(panel.rect), "the ask title");
    const Widget bids = need(named(QStringLiteral("buyTableView")) && inside(panel.rect), "the bid table");
    // The first row holds a broker: ink in its number.
    const QRect firstNumber(bids.rect.x() + 36, bids.rect.y(), 44, 20);
    ASSERT_TRUE(d.waitUntil([&] { return countInk(d.shot(QStringLiteral("br-01-queue")), firstNumber) > 20; }, 60000))
        << "the bid table stays empty";

    // Trades through the control endpoint move the book, and the queue with it.
    const QImage before = d.shot(QStringLiteral("br-02-before"));
    const QRect both = panel.rect.adjusted(0, 24, 0, 0);
    EXPECT_TRUE(d.waitUntil([&] {
        d.backend().control(QStringLiteral("/market/trade"),
                            {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("count"), 3}});
        const QImage now = d.shot(QStringLiteral("br-03-after"));
        return now.copy(both) != before.copy(both);
    }, 60000)) << "the queue did not follow the trades";

    // A click on the best bid's number: the monitor window on that seat. The trades just made
    // move the queue: the click is made where the map has the bid table now, once a picture
    // shows the number there and a map written after that picture still has the table itself
    // under the point and no window over it (a click that lands on the order book above opens
    // the fast trade window on that level's price). A click that met a row being redrawn empty
    // is made again once the number shows (at most three times); one that opens a trade window
    // instead fails at once, with what the map had under the point.
    const WidgetTest monitor = inWindowCls(QStringLiteral("QVBrokerMonitorWC"));
    const WidgetTest tradeWindow = [](const Widget& w) {
        return w.windowCls == u"QVFastDealAccountInfoWC" || w.windowCls == u"QVTradePwdWC";
    };
    const WidgetTest bidTable = named(QStringLiteral("buyTableView")) && cls(QStringLiteral("DealBrokerTable"))
                                && inWindowCls(QStringLiteral("QVMainWindowCtr"));
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        const QString shotName = QStringLiteral("br-03-number-%1").arg(attempt + 1);
        QPoint point;
        AtPoint seen;
        ASSERT_TRUE(d.waitUntil([&] {
            const QList<Widget> tables = d.find(bidTable);
            if (tables.isEmpty())
                return false;
            const QRect number(tables.first().rect.x() + 36, tables.first().rect.y(), 44, 20);
            if (countInk(d.shot(shotName), number) <= 20)
                return false;
            const qint64 shown = d.mapSeq();
            if (!d.waitForMaps(1))
                return false;
            point = number.center();
            seen = atPoint(d.widgets(), point, QStringLiteral("QVMainWindowCtr"));
            return d.mapSeq() > shown && seen.coveringWindows.isEmpty() && seen.top
                   && tables.first().rect.contains(seen.top->rect);
        }, 60000)) << "the bid table's first number is not in sight after the trades: " << describe(seen).toStdString();
        ASSERT_TRUE(d.click(point));
        opened = d.waitUntil([&] {
            return !d.find(named(QStringLiteral("firBuyTab")) && monitor).isEmpty() || !d.find(tradeWindow).isEmpty();
        }, 15000);
        const QList<Widget> trade = d.find(tradeWindow);
        ASSERT_TRUE(trade.isEmpty()) << "the click on the best bid's number at (" << point.x() << "," << point.y()
                                     << ") opened " << trade.first().windowCls.toStdString() << " (" << shotName.toStdString()
                                     << " before it; the map had there " << describe(seen).toStdString() << ")";
    }
    ASSERT_TRUE(opened) << "the best bid's number opens no monitor";
    const Widget lists = need(named(QStringLiteral("firBuyTab")) && monitor, "the monitor's bid list");
    EXPECT_EQ(lists.window, QStringLiteral("经纪监察"));
    const Widget bidTitle = need(named(QStringLiteral("buyNumTxt")) && monitor, "the bid list's title");
    EXPECT_TRUE(bidTitle.text.startsWith(QStringLiteral("经纪买盘("))) << bidTitle.text.toStdString();
    EXPECT_TRUE(d.waitUntil([&] { return countInk(d.shot(QStringLiteral("br-04-monitor")), lists.rect) > 50; }, 60000))
        << "the monitor does not say where the seat stands";

    // The analysis tab: the estimate's two compact tables, and its window from "more".
    // (The tab beside "盘口", not the side bar's module of the same name.)
    const Widget panKou = need(text(QStringLiteral("盘口")), "the order-book tab");
    const QRect tabRow(panKou.rect.x(), panKou.rect.y() - 2, 600, panKou.rect.height() + 4);
    ASSERT_TRUE(d.click(need(text(QStringLiteral("分析")) && inside(tabRow), "the analysis tab")));
    const Widget estimate = need(named(QStringLiteral("QVBrokerTradeEstimation")), "the top-10 broker estimate");
    need(text(QStringLiteral("经纪商买入卖出估算数据")) && inside(estimate.rect), "the estimate's title");
    const Widget buying = need(named(QStringLiteral("buyTable")) && inside(estimate.rect), "the net buying table");
    EXPECT_TRUE(d.waitUntil([&] { return countInk(d.shot(QStringLiteral("br-05-analysis")), buying.rect) > 200; }, 60000))
        << "the estimate stays empty";
    // The estimate lays itself out again to its rows (its height follows their count, and its
    // more button moves with it): the button is clicked where a map written after the picture of
    // the rows has it, and again (at most three times) while no window opens.
    const WidgetTest window = inWindowCls(QStringLiteral("QVBrokerTradeEstimationWC"));
    const WidgetTest detailTable = named(QStringLiteral("buyTable")) && window;
    const WidgetTest onPage = inWindowCls(QStringLiteral("QVMainWindowCtr"));
    bool shown = false;
    for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
        ASSERT_TRUE(d.waitForMaps(2));
        const Widget now = need(named(QStringLiteral("QVBrokerTradeEstimation")) && onPage, "the top-10 broker estimate");
        ASSERT_TRUE(d.click(need(named(QStringLiteral("btnTips")) && onPage && inside(now.rect), "the estimate's more button")));
        shown = d.waitUntil([&] { return !d.find(detailTable).isEmpty(); }, 15000);
    }
    ASSERT_TRUE(shown) << "the estimate's more button opens no window";
    const Widget detail = need(detailTable, "the estimate window's net buying table");
    EXPECT_EQ(detail.window, QStringLiteral("十大净买卖经纪商"));
    EXPECT_TRUE(d.waitUntil([&] { return countInk(d.shot(QStringLiteral("br-06-estimate-window")), detail.rect) > 200; }, 60000))
        << "the estimate window stays empty";

    const QStringList faults = qvtest::requestBudgetFaults(d.backend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    QString error;
    EXPECT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
}
