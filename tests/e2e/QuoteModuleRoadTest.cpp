// The quote modules in the real terminal: a blank card takes a quote, a composite ranking and a
// little clock module from the palette and they fill from the back end; the stock tab's tool
// flips to the multi-stock page, whose first panel follows the detail page's security, and back.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

// Height of a row of the palette's source list.
constexpr int kSourceRow = 36;

class QuoteModuleRoad : public RoadTest {
protected:
    // The roads' day in the morning session, at the market's own pace.
    QStringList backendArguments() override { return roadMomentArguments(QTime(10, 30)); }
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
    int count(const char* className) const { return int(d.find(cls(QString::fromLatin1(className))).size()); }

};

} // namespace

TEST_F(QuoteModuleRoad, ModulesOnABlankCardAndTheMultiStockPageFillFromTheBackEnd)
{
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtAccount")), "account field", 120000), QStringLiteral("13800000001")));
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtPwd")), "password field"), QStringLiteral("Demo1234")));
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window", 120000);
    ASSERT_TRUE(d.click(need(text(QStringLiteral("面板")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "side bar panel button")));
    const Widget blank = need(cls(QStringLiteral("QLabel")) && text(QStringLiteral("空白页")), "the blank template");
    ASSERT_TRUE(d.doubleClick(blank.center()));
    // The blank card opens the palette.
    need(named(QStringLiteral("QVToolBarTiles")), "palette", 30000);
    ASSERT_TRUE(clickTile(QStringLiteral("报价")));
    ASSERT_TRUE(d.waitUntil([&] { return count("QVQuoteVC") == 1; }, 30000)) << "no quote module";
    const Widget lists = need(text(QStringLiteral("列表")) && inWindowTitled(QStringLiteral("工具栏")),
                              "palette list category");
    ASSERT_TRUE(d.click(lists));
    // The Hong Kong market's source (second row of the source list).
    const Widget sources = need(named(QStringLiteral("QVToolBarSources")), "palette sources");
    int hkRow = -1;
    for (int i = 0; i < sources.rows.size(); ++i)
        if (sources.rows.at(i).value(0) == u"港股市场")
            hkRow = i;
    ASSERT_GE(hkRow, 0) << "no Hong Kong source";
    ASSERT_TRUE(d.click(sources.rect.topLeft() + QPoint(sources.rect.width() / 2, hkRow * kSourceRow + kSourceRow / 2)));
    ASSERT_TRUE(d.waitUntil([&] {
        const QList<Widget> grid = d.find(named(QStringLiteral("QVToolBarTiles")));
        return !grid.isEmpty() && grid.first().hasRow([](const QStringList& r) { return r.value(0) == u"综合榜"; });
    }, 10000));
    ASSERT_TRUE(clickTile(QStringLiteral("综合榜")));
    ASSERT_TRUE(d.waitUntil([&] { return count("QVComplexPanelVC") == 1; }, 30000)) << "no ranking module";
    const Widget tools = need(text(QStringLiteral("工具")) && inWindowTitled(QStringLiteral("工具栏")),
                              "palette tool category");
    ASSERT_TRUE(d.click(tools));
    ASSERT_TRUE(d.waitUntil([&] { return !d.find(named(QStringLiteral("QVToolBarTiles"))).isEmpty()
                                         && d.find(named(QStringLiteral("QVToolBarTiles"))).first().hasRow(
                                             [](const QStringList& r) { return r.value(0) == u"小时钟"; }); },
                            10000));
    ASSERT_TRUE(clickTile(QStringLiteral("小时钟")));
    ASSERT_TRUE(d.waitUntil([&] { return count("QVLittleClockVC") == 1; }, 30000)) << "no clock module";

    // The ranking lists fill; the clock shows a server time of day.
    ASSERT_TRUE(d.waitUntil([&] {
        for (const Widget& t : d.find(cls(QStringLiteral("QTableWidget"))))
            if (!t.rows.isEmpty() && !t.rows.first().value(0).isEmpty())
                return true;
        return false;
    }, 60000)) << "the ranking lists stayed empty";
    ASSERT_TRUE(d.waitUntil([&] {
        const QList<Widget> time = d.find(named(QStringLiteral("ClockTime")));
        return !time.isEmpty() && time.first().text.size() == 8 && time.first().text != u"00:00:00";
    }, 30000)) << "the clock shows no server time";
    d.shot(QStringLiteral("q1-card"));
    EXPECT_REQUESTS_WITHIN_BUDGET(d.backend());

    // The stock tab flips to the multi-stock page and back.
    ASSERT_TRUE(d.click(need(text(QStringLiteral("个股")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "side bar stock button")));
    const Widget flip = need([](const Widget& w) { return w.acc == u"切换多股同列"; }, "multi-stock tool");
    ASSERT_TRUE(d.click(flip));
    ASSERT_TRUE(d.waitUntil([&] { return count("QVSubStockPanelVC") >= 4; }, 30000)) << count("QVSubStockPanelVC") << " panels";
    ASSERT_TRUE(d.waitUntil([&] {
        for (const Widget& n : d.find(named(QStringLiteral("SubPanelStockName"))))
            if (n.text != QStringLiteral("股票名称"))
                return true;
        return false;
    }, 30000)) << "no panel took the detail page's security";
    d.shot(QStringLiteral("q2-multi-stock"));
    EXPECT_REQUESTS_WITHIN_BUDGET(d.backend());
    std::fprintf(stderr, "shots in %s\n", qPrintable(d.shotDir()));
    // The same tool flips back (its tip now reads "切换个股详情").
    ASSERT_TRUE(d.click(need([](const Widget& w) { return w.acc == u"切换多股同列"; }, "multi-stock tool")));
    ASSERT_TRUE(d.waitUntil([&] { return count("QVSubStockPanelVC") == 0; }, 30000));
    // (Back on the detail page, the page opens its security again: its own requests are the
    // stock page road's to count.)
    QString error;
    EXPECT_TRUE(d.quitTerminal(&error)) << error.toStdString();
}
