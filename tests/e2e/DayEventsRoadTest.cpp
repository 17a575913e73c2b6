// The day chart's corporate events in the real terminal against the local back end, as a user
// reaches them: on 00700.HK's day chart the announcement icons stand along the top of the price
// area; a click on one opens the announcement window for that day, Escape closes it.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

class DayEventsRoad : public RoadTest {};

} // namespace

TEST_F(DayEventsRoad, AnAnnouncementIconOpensItsWindow)
{
    ASSERT_TRUE(logIn());

    ASSERT_TRUE(openFromSearch(QStringLiteral("00700")));
    const Widget chart = need(named(QStringLiteral("chartHost")), "the stock page's chart");
    ASSERT_TRUE(d.click(need(text(QStringLiteral("日K")) && inside(chart.rect), "day tab")));
    const Widget kline = need(named(QStringLiteral("klineChartView")) && inside(chart.rect), "day chart");

    // Announcement icons: blue framed squares in the row at the top of the price area (only that
    // row is searched: a pane's blue value tip further down is no icon, and a click on it turns
    // its line off).
    const auto bulletinBlue = [](QRgb p) { return qAbs(qRed(p) - 0x3D) < 40 && qAbs(qGreen(p) - 0x7E) < 40 && qBlue(p) > 200; };
    const QRect iconRow(kline.rect.left(), kline.rect.top(), kline.rect.width(), 48);
    QList<QPoint> icons;
    ASSERT_TRUE(d.waitUntil([&] {
        icons = iconSquares(d.shot(QStringLiteral("de-01-day")), iconRow, bulletinBlue, 30);
        return !icons.isEmpty();
    }, 60000)) << "no announcement icon on the day chart";

    // Resting on an icon, then a click: the announcement window of that day.
    const WidgetTest detail = inWindowCls(QStringLiteral("QVKInfoMinesDetailWC"));
    bool opened = false;
    for (qsizetype i = 0; i < icons.size() && i < 3 && !opened; ++i) {
        const QPoint at = icons.at(i);
        ASSERT_TRUE(d.xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
        d.shot(QStringLiteral("de-02-hover"));
        ASSERT_TRUE(d.click(at));
        opened = d.waitFor(detail, 15000).has_value();
    }
    ASSERT_TRUE(opened) << "no announcement window after a click on an icon at " << icons.first().x() << ","
                        << icons.first().y() << (d.shot(QStringLiteral("de-03-no-window")).isNull() ? "" : "");
    const Widget window = need(detail, "announcement window");
    EXPECT_FALSE(window.window.isEmpty()) << "the window has a title";
    need(named(QStringLiteral("lblTitle")) && detail, "the announcement list");
    // Its page comes from the back end's announcement pages.
    const auto pagesServed = [&] {
        return d.backend().control(QStringLiteral("/https/count"), {{QStringLiteral("path"), QStringLiteral("/pages/webCmsInfoMineDetail")}})
            .value(u"count").toInt();
    };
    EXPECT_TRUE(d.waitUntil([&] { return pagesServed() > 0; }, 60000)) << "the announcement page was not asked";
    // The page is drawn: ink on its area once it has loaded.
    const Widget page = need(named(QStringLiteral("infoMinesWebView")) && detail, "the announcement page");
    EXPECT_TRUE(d.waitUntil([&] { return countInk(d.shot(QStringLiteral("de-03-window")), page.rect) > 200; }, 60000))
        << "the announcement page stays blank";

    ASSERT_TRUE(d.key(QStringLiteral("Escape")));
    EXPECT_TRUE(d.waitGone(detail, 30000)) << "Escape leaves the announcement window open";
    const QStringList faults = qvtest::requestBudgetFaults(d.backend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    QString error;
    EXPECT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
}
