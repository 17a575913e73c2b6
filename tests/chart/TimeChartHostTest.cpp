// The time-sharing chart hosted against the local back end: a Hong Kong, an A-share and a US
// all-day chart of the back end's day in both skins, kept as pictures and probed: the
// previous-close rule through the middle of the price area, the price line at the last minute,
// the average line, volume bars in the rise and fall colours.
#include "chart/QVTimeChart.h"
#include "chart/QVTimeChartHost.h"
#include "chart/QVTimeChartMarker.h"
#include "models/chart/KLineChartEntity.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockItem.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVLabel.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using qvtest::lineColorIn;
using qvtest::skinColor;
using qvtest::useSkin;

// Some column of the area holds a line of the colour: its pixels' parts of the colour over the
// chart's background add up to most of one pixel (a level line on a pixel's edge is drawn half
// into each of two rows, neither of them near the colour).
bool lineCovers(const QImage& image, const QRect& area, const QColor& color)
{
    const QColor background = skinColor("kTheme_kmain_bg");
    const double dr = color.redF() - background.redF(), dg = color.greenF() - background.greenF(),
                 db = color.blueF() - background.blueF();
    const double span = dr * dr + dg * dg + db * db;
    const QRect r = area.intersected(image.rect());
    for (int x = r.left(); x <= r.right() && span > 0; ++x) {
        double covered = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            const double part = ((c.redF() - background.redF()) * dr + (c.greenF() - background.greenF()) * dg
                                 + (c.blueF() - background.blueF()) * db)
                                / span;
            covered += std::clamp(part, 0.0, 1.0);
        }
        if (covered >= 0.75)
            return true;
    }
    return false;
}

// Qt coordinates of a point given from the chart's bottom-left corner.
QPoint viewPoint(const QVTimeChart& chart, double x, double y)
{
    return QPoint(int(std::floor(x)), int(std::floor(chart.height() - y)));
}

class TimeChartBackend : public qvtest::TradeBackendFixture {
protected:
    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Wednesday 21:00 in New York: the US day is complete (pre-market, regular and
        // after-hours), Hong Kong and Shanghai are half an hour into Thursday.
        restartBackendAt(QStringLiteral("2026-12-16T21:00:00-05:00"));
        if (HasFatalFailure())
            return;
        auto& rights = UserModel::currentUser().marketPermission();
        rights.displayUSMarket = true;
        rights.usHqPermission = 100;
    }
};

struct Shown {
    const char* code;
    const char* dataType;
    const char* name;
    qint64 maxCount;
};

TEST_F(TimeChartBackend, ChartsOfTheDayInBothSkins)
{
    const Shown securities[] = {
        {"00700.HK", "10000", "hk", 331},
        {"600519.SH", "30000", "ashare", 241},
        {"AAPL", "20000", "us", 960},
    };
    for (int skin : {0, 1}) {
        useSkin(skin);
        for (const Shown& s : securities) {
            SCOPED_TRACE(std::string(s.name) + (skin ? " dark" : " white"));
            QVTimeChartHost host;
            host.resize(900, 520);
            host.show();
            QSignalSpy shown(&host, &QVTimeChartHost::chartShown);
            host.showStock(QVStockItem(QString::fromLatin1(s.code), QString(), QString::fromLatin1(s.dataType)));
            ASSERT_TRUE(shown.wait(qvtest::deadlineMs(15000)) || shown.count() > 0);
            QVTimeChart& chart = *host.chart();
            ASSERT_FALSE(chart.pointArray().empty());
            EXPECT_EQ(chart.maxCount(), s.maxCount);
            qvtest::saveShot(host, QStringLiteral("timechart_%1_%2.png")
                                       .arg(QString::fromLatin1(s.name), QString::fromLatin1(skin ? "dark" : "white")));
            // The probes look under the live marker.
            chart.marker()->hide();
            const QImage image = qvtest::renderWidget(chart);
            const QRectF& pf = chart.frames().priceFrame;
            const QRectF& vf = chart.frames().volumeFrame;

            // The previous close runs through the middle of the price area.
            const int midRow = viewPoint(chart, 0, pf.y() + pf.height() / 2).y();
            const QRect row(int(pf.x()) + 2, midRow, int(pf.width()) - 4, 1);
            EXPECT_GT(qvtest::countColor(image, row, skinColor("kTheme_l_kline_close"), 40), row.width() / 3);

            // The price line passes the last minute.
            const auto& points = chart.pointArray();
            const qv::TimeChartPoint& last = points.back();
            const QPoint atLast = viewPoint(chart, pf.x() + last.price.x(), pf.y() + last.price.y());
            EXPECT_TRUE(lineColorIn(image, QRect(atLast - QPoint(1, 2), QSize(3, 5)), skinColor("kTheme_l_kline_price"))
                        || lineCovers(image, QRect(atLast - QPoint(1, 2), QSize(3, 5)), skinColor("kTheme_l_kline_price")));

            // The average line, at a minute where it runs above the price (outside the shaded area,
            // which lies over it), the minutes either side too (no price segment crosses it there).
            // A day only half an hour old (Hong Kong, Shanghai) may have no such stretch yet; the
            // complete US day always has one.
            bool averageSeen = false, stretchFound = false;
            const auto above = [&points](size_t i) {
                return !points[i].empty && points[i].average.y() - points[i].price.y() >= 6;
            };
            for (size_t i = 1; i + 1 < points.size(); ++i) {
                const auto& p = points[i];
                if (!above(i - 1) || !above(i) || !above(i + 1) || p.average.x() < 4)
                    continue;
                stretchFound = true;
                const QPoint at = viewPoint(chart, pf.x() + p.average.x(), pf.y() + p.average.y());
                const QRect around(at - QPoint(1, 2), QSize(3, 5));
                averageSeen = lineColorIn(image, around, skinColor("kTheme_l_kline_average_price"))
                              || lineCovers(image, around, skinColor("kTheme_l_kline_average_price"));
                break;
            }
            if (stretchFound || std::string(s.name) == "us")
                EXPECT_TRUE(averageSeen);

            // Volume bars: a rising minute in the rise colour, a falling one in the fall colour.
            bool riseSeen = false, fallSeen = false;
            for (size_t i = 1; i < points.size() && !(riseSeen && fallSeen); ++i) {
                const auto& p = points[i];
                if (p.empty || points[i - 1].empty || p.volume.y() < 4)
                    continue;
                const bool rising = p.price.y() >= points[i - 1].price.y();
                const QPoint at = viewPoint(chart, vf.x() + p.volume.x(), vf.y() + 1.5);
                const char* colour = rising ? "kTheme_main_rise" : "kTheme_main_fall";
                if (qvtest::hasColor(image, QRect(at - QPoint(1, 0), QSize(2, 1)), skinColor(colour), 40))
                    (rising ? riseSeen : fallSeen) = true;
            }
            EXPECT_TRUE(riseSeen);
            EXPECT_TRUE(fallSeen);

            // Every time label that shows has a text.
            for (QVLabel* label : chart.timeTipsLabels())
                if (label && label->isVisible()) {
                    EXPECT_FALSE(label->text().isEmpty());
                }
        }
    }
}

} // namespace

namespace {

// The back end's market clock runs a minute each six seconds from a Wednesday morning in Hong Kong:
// the morning's two hours last twelve minutes of the wall clock, so that a start whose replay a
// loaded machine stretches (the clock runs meanwhile) still leaves the session trading.
class LiveTimeChartBackend : public qvtest::TradeBackendFixture {
protected:
    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        restartBackend({QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:00:00+08:00"),
                        QStringLiteral("--clock-speed"), QStringLiteral("10"), QStringLiteral("--market-seed"),
                        QStringLiteral("7")});
        if (HasFatalFailure())
            return;
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    }
};

TEST_F(LiveTimeChartBackend, AChartOfATradingSecurityGainsMinutesAsTheClockRuns)
{
    useSkin(0);
    QVTimeChartHost host;
    host.resize(900, 520);
    host.show();
    QSignalSpy shown(&host, &QVTimeChartHost::chartShown);
    // The minute timer asks at every tick (the server clock's seconds do not follow the fast
    // market clock).
    host.chart()->setServerTickSource([] { return QVTimeChart::ServerTick{true, true, 0}; });
    host.showStock(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    ASSERT_TRUE(shown.wait(qvtest::deadlineMs(15000)) || shown.count() > 0);
    const qsizetype first = host.entity()->records.size();
    ASSERT_GT(first, 0);
    const QString firstLast = host.entity()->records.last()->timestamp;
    EXPECT_TRUE(waitFor([&] { return host.entity()->records.size() >= first + 2; }, 20000))
        << "records stayed at " << host.entity()->records.size();
    // The new minutes follow the old ones and the chart drew them.
    EXPECT_GT(host.entity()->records.last()->timestamp.toLongLong(), firstLast.toLongLong());
    EXPECT_EQ(qsizetype(host.chart()->pointArray().size()), host.entity()->records.size());
    EXPECT_TRUE(host.chart()->orderedItem());
}

} // namespace
