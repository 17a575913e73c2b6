// The Hong Kong hot dashboard in the real terminal against the local back end: its tab on the
// Hong Kong market page fills the panels, the chart panel starts on the top gainer, and a click on
// another gainers row moves the chart to that stock. The requests stay within their budgets.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QElapsedTimer>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdio>

using namespace e2e;

namespace {

class HotMarketRoad : public RoadTest {
protected:
    // The gainers table: the upper table of the leftmost ranking panel.
    Widget gainersTable()
    {
        Widget panel;
        for (const Widget& w : d.find(cls(QStringLiteral("QVHotMarketZdVC")) && inWindowCls(QStringLiteral("QVMainWindowCtr"))))
            if (panel.rect.isEmpty() || w.rect.left() < panel.rect.left())
                panel = w;
        Widget table;
        if (panel.rect.isEmpty())
            return table;
        for (const Widget& t : d.find(cls(QStringLiteral("QVTableView")) && inside(panel.rect)))
            if (table.rect.isEmpty() || t.rect.top() < table.rect.top())
                table = t;
        return table;
    }
    QString chartName()
    {
        // The whole name (the label shows what fits of it).
        const QList<Widget> labels = d.find(named(QStringLiteral("countingChartName")));
        return labels.isEmpty() ? QString() : labels.first().acc.isEmpty() ? labels.first().text : labels.first().acc;
    }
    void hotTabRoad();
};

// The same road over the market of real size.
class HotMarketRoadFullUniverse : public HotMarketRoad {
protected:
    QStringList backendArguments() override
    {
        return HotMarketRoad::backendArguments() << QStringLiteral("--universe") << QStringLiteral("full");
    }
};

} // namespace

void HotMarketRoad::hotTabRoad()
{
    ASSERT_TRUE(logIn());
    const Widget hotTab = need(cls(QStringLiteral("QVLabel")) && text(QString::fromUtf8("热门"))
                                   && inWindowCls(QStringLiteral("QVMainWindowCtr")),
                               "the Hong Kong page's hot tab", 120000);
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(d.click(hotTab));
    // The panels fill: the gainers table lists priced rows, the boards and the fund list come.
    ASSERT_TRUE(d.waitUntil(
        [&] {
            const Widget g = gainersTable();
            return g.rows.size() >= 3 && g.rows.first().value(2).remove(u',').toDouble() > 0;
        },
        60000))
        << "the gainers table stays empty";
    need(cls(QStringLiteral("QVHotMarketFundInOutVC")), "fund panel");
    need(cls(QStringLiteral("QVHotMarketTimeChartVC")), "index panel");
    // The chart starts on the top gainer.
    ASSERT_TRUE(d.waitUntil([&] { return !chartName().isEmpty() && chartName() != u"--"; }, 60000))
        << "the chart panel shows no stock";
    std::printf("hot tab to a filled dashboard with its chart: %lld ms\n", static_cast<long long>(waited.elapsed()));
    d.shot(QStringLiteral("hot-01-dashboard"));
    const QStringList faults = qvtest::requestBudgetFaults(d.backend());
    EXPECT_TRUE(faults.isEmpty()) << "after the dashboard filled:\n" << faults.join(u'\n').toStdString();

    // A click on the third gainers row: the chart moves to that stock. The table re-sorts as the
    // market moves, so the row under the pointer when the terminal takes the click may be another
    // than the one looked at: any stock that stood in the second to fourth row from the look until
    // the chart moved counts (on a loaded machine several re-sorts fit between them).
    const Widget g = gainersTable();
    ASSERT_GE(g.rows.size(), 4);
    const QString before = chartName();
    QSet<QString> candidates;
    const auto addCandidates = [&candidates](const Widget& table) {
        for (int i = 1; i <= 3 && i < table.rows.size(); ++i)
            candidates.insert(table.rows[i].value(1));
    };
    addCandidates(g);
    waited.restart();
    ASSERT_TRUE(d.click(QPoint(g.rect.left() + 60, g.rect.top() + 24 * 2 + 12)));
    EXPECT_TRUE(d.waitUntil(
        [&] {
            const QString now = chartName();
            if (now != before && candidates.contains(now))
                return true;
            addCandidates(gainersTable());
            return now != before && candidates.contains(now);
        },
        30000))
        << "the chart stays on " << before.toStdString() << " (now " << chartName().toStdString() << ")";
    std::printf("gainers row to the chart on it: %lld ms\n", static_cast<long long>(waited.elapsed()));
    d.shot(QStringLiteral("hot-02-row-chart"));

    const QStringList later = qvtest::requestBudgetFaults(d.backend());
    EXPECT_TRUE(later.isEmpty()) << "after the row:\n" << later.join(u'\n').toStdString();
    QString error;
    EXPECT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
}

TEST_F(HotMarketRoad, HotTabFillsAndAGainersRowMovesTheChart)
{
    hotTabRoad();
}

TEST_F(HotMarketRoadFullUniverse, HotTabFillsAndAGainersRowMovesTheChart)
{
    hotTabRoad();
}
