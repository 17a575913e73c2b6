// The chart module's K-line types and indicators in the real terminal against the local back end,
// as a user reaches them: on 00700.HK's page the day, week, 60- and 5-minute K-lines from the
// module's tabs; MACD, KDJ and BOLL from the selector bar; MACD's periods changed in the indicator
// window and its pane drawn anew from them.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace e2e;

namespace {

class ChartIndicatorRoad : public RoadTest {
protected:
    // Candles of both colours inside a K-line view: the chart has bars.
    bool hasCandles(const QString& shotName, const Widget& chart)
    {
        const QImage s = d.shot(shotName);
        const QRect candles = chart.rect.adjusted(10, 10, -80, -60);
        return countReddish(s, candles) > 100 && countGreenish(s, candles) > 100;
    }
    void checkRequests(const char* step)
    {
        const QStringList faults = qvtest::requestBudgetFaults(d.backend());
        EXPECT_TRUE(faults.isEmpty()) << "after " << step << ":\n" << faults.join(u'\n').toStdString();
    }
};

} // namespace

TEST_F(ChartIndicatorRoad, KLineTypesAndIndicatorsWithChangedPeriods)
{
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(openFromSearch(QStringLiteral("00700")));
    const Widget host = need(named(QStringLiteral("chartHost")), "the stock page's chart");

    // The K-line types from the module's tabs, each with its bars.
    for (const char* tab : {"日K", "周K", "5分"}) {
        const QString title = QString::fromUtf8(tab);
        ASSERT_TRUE(d.click(need(text(title) && inside(host.rect), tab)));
        const Widget kline = need(named(QStringLiteral("klineChartView")) && inside(host.rect), "K-line chart");
        EXPECT_TRUE(d.waitUntil([&] { return hasCandles(QStringLiteral("ci-01-%1").arg(title), kline); }, 60000))
            << "the " << tab << " chart shows no rising and falling candles";
    }
    ASSERT_TRUE(d.click(need(named(QStringLiteral("minuteMenuButton")), "minute menu button")));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QAction")) && textContains(QStringLiteral("60分")), "60 minutes entry")));
    {
        const Widget kline = need(named(QStringLiteral("klineChartView")) && inside(host.rect), "60-minute chart");
        EXPECT_TRUE(d.waitUntil([&] { return hasCandles(QStringLiteral("ci-01-60"), kline); }, 60000))
            << "the 60-minute chart shows no rising and falling candles";
    }
    checkRequests("the K-line types");
    for (const QByteArray& line : d.backend().log().split('\n'))
        if (line.contains("10040") || line.contains("request 40 ") || line.contains("KLINEDBG"))
            std::fprintf(stderr, "DBG %s\n", line.constData());

    // Back on the day chart: MACD, KDJ and BOLL from the selector bar.
    ASSERT_TRUE(d.click(need(text(QStringLiteral("日K")) && inside(host.rect), "day tab")));
    const Widget kline = need(named(QStringLiteral("klineChartView")) && inside(host.rect), "day chart");
    ASSERT_TRUE(d.waitUntil([&] { return hasCandles(QStringLiteral("ci-02-day"), kline); }, 60000));
    const Widget menu = need(named(QStringLiteral("techMenu")), "indicator selector bar");
    // An indicator on the chart: its name on a pane's or the price area's tips, above the bar.
    const auto techName = [&](const QString& name) {
        return cls(QStringLiteral("HoverButton")) && text(name) && inside(QRect(host.rect.x(), host.rect.y(), host.rect.width(), menu.rect.y() - host.rect.y()));
    };
    for (const char* name : {"MACD", "KDJ", "BOLL"}) {
        const QString n = QString::fromUtf8(name);
        ASSERT_TRUE(d.click(need(text(n) && inside(menu.rect), name)));
        EXPECT_TRUE(d.waitFor(techName(n), 30000).has_value()) << name << " is not on the chart"
                                                              << (d.shot(QStringLiteral("ci-03-%1-missing").arg(n)).isNull() ? "" : "");
        d.shot(QStringLiteral("ci-03-%1").arg(n));
    }
    checkRequests("the indicators");

    // MACD's periods in the indicator window, from the settings button of its pane's tips.
    const Widget macdName = need(techName(QStringLiteral("MACD")), "MACD pane");
    const QRect macdPane(host.rect.x(), macdName.rect.y(), host.rect.width() - 80, 140);
    const QImage before = d.shot(QStringLiteral("ci-04-macd-before"));
    // Resting on the pane's name turns its tips into the hide, settings and close buttons.
    ASSERT_TRUE(d.xdo({QStringLiteral("mousemove"), QString::number(macdName.center().x() - 5), QString::number(macdName.center().y())}));
    ASSERT_TRUE(d.xdo({QStringLiteral("mousemove"), QString::number(macdName.center().x()), QString::number(macdName.center().y())}));
    const Widget config = need(named(QStringLiteral("btnConfig")) && inside(macdPane), "MACD's settings button");
    d.shot(QStringLiteral("ci-04-macd-hover"));
    ASSERT_TRUE(d.click(config));
    const WidgetTest window = inWindowCls(QStringLiteral("QVTechnicalIndicatorWindow"));
    need(window, "indicator window");
    // The window opens on MACD: its three periods.
    const auto periodField = [&](const QString& value) { return cls(QStringLiteral("QLineEdit")) && text(value) && window; };
    const Widget shortPeriod = need(periodField(QStringLiteral("12")), "MACD's short period");
    const Widget longPeriod = need(periodField(QStringLiteral("26")), "MACD's long period");
    d.shot(QStringLiteral("ci-05-window"));
    ASSERT_TRUE(d.fill(shortPeriod, QStringLiteral("6")));
    ASSERT_TRUE(d.key(QStringLiteral("Tab")));
    ASSERT_TRUE(d.fill(longPeriod, QStringLiteral("13")));
    ASSERT_TRUE(d.key(QStringLiteral("Tab")));
    need(periodField(QStringLiteral("6")), "the short period changed");
    need(periodField(QStringLiteral("13")), "the long period changed");
    d.shot(QStringLiteral("ci-06-periods"));
    ASSERT_TRUE(d.key(QStringLiteral("Escape")));
    EXPECT_TRUE(d.waitGone(window, 30000)) << "Escape leaves the indicator window open";
    // The pane is drawn anew from the new periods (the candles above it stay as they were).
    const QRect macdPlot = macdPane.adjusted(10, 24, -10, -4);
    EXPECT_TRUE(d.waitUntil([&] { return countChanged(before, d.shot(QStringLiteral("ci-07-macd-after")), macdPlot) > 300; }, 30000))
        << "the MACD pane did not change with its periods";
    checkRequests("the indicator window");

    // A pane's own menu: RSI picked from the MACD pane's name has its values at once (its tips
    // read the newest bar's, not 0.000), and MACD picked back has them too.
    for (const auto& [from, to, tipStart] : {std::tuple{"MACD", "RSI", "RSI1:"}, std::tuple{"RSI", "MACD", "DIFF:"}}) {
        SCOPED_TRACE(to);
        const Widget name = need(techName(QString::fromUtf8(from)), "the pane's name");
        ASSERT_TRUE(d.click(name));
        ASSERT_TRUE(d.click(need(cls(QStringLiteral("QAction")) && text(QString::fromUtf8(to)), "the entry in the pane's menu")));
        ASSERT_TRUE(d.waitFor(techName(QString::fromUtf8(to)), 30000).has_value()) << to << " is not on the pane";
        // The pointer off the pane's name: its tips show again.
        ASSERT_TRUE(d.xdo({QStringLiteral("mousemove"), QString::number(host.rect.right() - 20), QString::number(host.rect.y() + 5)}));
        const auto tip = d.waitFor(cls(QStringLiteral("QVLabel")) && textContains(QString::fromUtf8(tipStart)), 30000);
        ASSERT_TRUE(tip.has_value()) << "no " << tipStart << " tip";
        EXPECT_TRUE(d.waitUntil([&] {
            const QList<Widget> now = d.find(cls(QStringLiteral("QVLabel")) && textContains(QString::fromUtf8(tipStart)));
            return !now.isEmpty() && now.first().text != QString::fromUtf8(tipStart) + QStringLiteral("0.000");
        }, 30000)) << "the " << to << " tips read 0.000 " << (d.shot(QStringLiteral("ci-08-%1-zero").arg(QString::fromUtf8(to))).isNull() ? "" : "");
        d.shot(QStringLiteral("ci-08-%1").arg(QString::fromUtf8(to)));
    }
    checkRequests("the pane's own menu");
}
