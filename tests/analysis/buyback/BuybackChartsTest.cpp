// The two buyback charts offscreen: the statistics chart's scaling with no data, one month and
// all-zero counts, the company line alone, legend switches and resizing; the history chart's
// points and circles, its circle hover and info box, a flat line; both drawn in both skins.
#include "analysis/buyback/QVRepoHistoryChartView.h"
#include "analysis/buyback/QVRepoHistoryInfoView.h"
#include "analysis/buyback/QVRepurchaseStatisticsChartView.h"
#include "tests/analysis/buyback/BuybackQueryTestSupport.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVThemeColor.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <cmath>

using namespace buybacktest;

namespace {

// Builds a chart line from date and price pairs. The range is passed in and not worked out from
// the points, so a test can give one that is empty or wider than the data. The last price becomes
// the text shown while nothing is hovered; with no points that text stays unset.
QVHistoryStockItemModel line(const QString& name, const char* colour, const QList<QPair<QString, QString>>& points,
                             double minPrice, double maxPrice)
{
    QVHistoryStockItemModel m;
    m.setName(name);
    m.setSelect(true);
    // The colour strings have the form #AARRGGBB, with the opacity first.
    m.setShowColor(QColor::fromString(QString::fromLatin1(colour)));
    auto data = std::make_shared<QList<QVHistoryStockLineChartModel>>();
    for (const auto& [date, price] : points) {
        QVHistoryStockLineChartModel p;
        p.setTradeDate(date);
        p.setPrice(price);
        data->append(p);
    }
    m.setDataArray(data);
    m.setMinPrice(minPrice);
    m.setMaxPrice(maxPrice);
    if (!points.isEmpty())
        m.setHoldingPercentShow(points.last().second);
    return m;
}

// Four points over thirteen calendar months: the gap between 2009/03 and 2010/01 separates placing
// by month from placing by index. The lowest value is the second point and the highest the last,
// so both edges of the plot can be checked.
QVHistoryStockItemModel indexLine()
{
    return line(QStringLiteral("恒指月K收盘价"), "#FFFAB843",
                {{"2009/01", "13000"}, {"2009/02", "12000"}, {"2009/03", "14000"}, {"2010/01", "20000"}}, 12000, 20000);
}

// The company line in its own colour, so that its pixels can be told from those of the index line.
QVHistoryStockItemModel countLine(const QList<QPair<QString, QString>>& points, double lo, double hi)
{
    return line(QStringLiteral("本月回购公司数"), "#FF6B75E8", points, lo, hi);
}

QColor skin(const char* name) { return qv::skinColor(QString::fromLatin1(name)); }

// One buyback record. Its day is written with dashes while the closes use slashes, so the chart
// has to match them as dates and not as text.
QVRepoModel record(const char* day, const char* count = "1200000")
{
    QVRepoModel r;
    r.setRepoDate(QString::fromLatin1(day));
    r.setRepoCount(QString::fromLatin1(count));
    r.setRepoAveragePrice(QStringLiteral("380.00"));
    return r;
}

// One close per calendar day from 1 May 2024. Four prices give 1 to 4 May, so a record of 2 May
// belongs to the second point and one of 4 May to the last.
QVHistoryStockItemModel closes(const QStringList& prices, double lo, double hi)
{
    QList<QPair<QString, QString>> points;
    for (int i = 0; i < prices.size(); ++i)
        points.append({QDate(2024, 5, 1).addDays(i).toString(QStringLiteral("yyyy/MM/dd")), prices[i]});
    return line(QStringLiteral("Tech"), "#FFFAB843", points, lo, hi);
}

} // namespace

using BuybackStatisticsChart = BuybackWidgetTest;

TEST_F(BuybackStatisticsChart, ScalesMonthsAndValuesIntoThePlot)
{
    QVRepurchaseStatisticsChartView chart;
    chart.resize(621, 347);
    chart.setPriceModel(indexLine());
    // The points are there straight after the model is set; the chart needs neither showing nor
    // painting first.
    const auto pts = chart.models().first().pointArray();
    ASSERT_TRUE(pts);
    ASSERT_EQ(pts->size(), 4);
    const QRectF plot = chart.plotRect();
    EXPECT_DOUBLE_EQ(plot.right(), 621 - 10.5) << "no company line: no labels on the right";
    const double step = plot.width() / 4.0;
    EXPECT_DOUBLE_EQ(chart.perMonthWidth(), step);
    EXPECT_DOUBLE_EQ(pts->at(0).x(), plot.left());
    EXPECT_DOUBLE_EQ(pts->at(3).x(), plot.left() + 12 * step) << "x follows calendar months, not the point's index";
    // Pixel y grows downwards, so the minimum of 12000 gets the larger number, 326.5, and the
    // maximum of 20000 gets 27. The 47.5 points taken off the height are the legend band above and
    // the month strip below.
    EXPECT_DOUBLE_EQ(pts->at(1).y(), 347 - 20.5) << "the minimum sits on the plot's bottom";
    EXPECT_DOUBLE_EQ(pts->at(3).y(), 27) << "the maximum on its top";
    EXPECT_EQ(chart.startDate(), QDate(2009, 1, 1));
    EXPECT_EQ(chart.endDate(), QDate(2010, 1, 1));
    // Six labels make five steps: (20000 - 12000) / 5 = 1600, so the second label from the bottom
    // reads 13600, with two decimals for the index.
    EXPECT_EQ(QVRepurchaseStatisticsChartView::axisLabels(indexLine(), false).at(1), QStringLiteral("13600.00"));
}

TEST_F(BuybackStatisticsChart, YearLabelsOfALongRangeNeverOverlap)
{
    // Fourteen years of months, from a December: the first month's label sits beside the first
    // January's, and a year is narrower than its label.
    QList<QPair<QString, QString>> points;
    // This gives 169 months. A year then has at most about 43 pixels at the width of 621 and 29 at
    // 420, too little for a label under each January. The values run from 15100 to 16200 and stay
    // inside the given range.
    for (QDate m(2012, 12, 1); m <= QDate(2026, 12, 1); m = m.addMonths(1))
        points.append({m.toString(QStringLiteral("yyyy/MM")), QString::number(15000 + m.month() * 100)});
    for (const int width : {621, 420}) {
        SCOPED_TRACE(width);
        QVRepurchaseStatisticsChartView chart;
        chart.resize(width, 347);
        chart.setPriceModel(line(QStringLiteral("恒指月K收盘价"), "#FFFAB843", points, 15000, 17000));
        const auto labels = chart.monthAxisLabels();
        // With fewer than two labels the loop below would compare no pair and prove nothing.
        ASSERT_GE(labels.size(), 2);
        EXPECT_EQ(labels.first().first, u"2012/12");
        for (int i = 0; i < labels.size(); ++i) {
            // The outermost labels must not be cut by the view's edges either, which matters most
            // for the first month at the far left.
            EXPECT_GE(labels[i].second.left(), 0) << labels[i].first.toStdString();
            EXPECT_LE(labels[i].second.right(), width) << labels[i].first.toStdString();
            if (i > 0)
                EXPECT_GT(labels[i].second.left(), labels[i - 1].second.right())
                    << labels[i - 1].first.toStdString() << " / " << labels[i].first.toStdString();
        }
    }
}

TEST_F(BuybackStatisticsChart, NoDataOneMonthAndAllZeroDrawNoLine)
{
    // Each case gives a line and whether its height can be worked out. When the minimum equals the
    // maximum the range is zero and y is no finite number. The single month is therefore listed
    // twice: with the range 37 to 37 it has no place, with 0 to 74 it has one.
    struct Case {
        const char* what;
        QVHistoryStockItemModel model;
        bool finite;
    } cases[] = {
        {"no data", countLine({}, 0, 0), false},
        {"one month", countLine({{"2024/05", "37"}}, 37, 37), false},
        {"one month in a range", countLine({{"2024/05", "37"}}, 0, 74), true},
        {"all zero", countLine({{"2024/04", "0"}, {"2024/05", "0"}}, 0, 0), false},
    };
    for (Case& c : cases) {
        QVRepurchaseStatisticsChartView chart;
        chart.resize(400, 250);
        chart.setRepoModel(c.model);
        // Also set for the line without data, where it is an empty list; the loop over the points
        // then checks nothing and the pixel count does the work.
        const auto pts = chart.models().first().pointArray();
        const QImage shot = qvtest::renderWidget(chart);
        // The area starts at y 28, below the legend bar, which ends at 26, so that the line's
        // colour in the legend is not counted.
        const int ink = qvtest::countColor(shot, QRect(11, 28, 378, 200), c.model.showColor(), 30);
        if (c.finite) {
            ASSERT_EQ(pts->size(), 1) << c.what;
            EXPECT_DOUBLE_EQ(pts->first().x(), 10.5) << c.what;
            // 37 is half of 74, so the point lies in the middle of the plot: 250 - (20.5 + 202.5 /
            // 2) = 128.25.
            EXPECT_DOUBLE_EQ(pts->first().y(), 250 - (20.5 + (250 - 47.5) / 2)) << c.what;
        } else {
            for (const QPointF& p : *pts)
                EXPECT_FALSE(std::isfinite(p.y())) << c.what;
            EXPECT_EQ(ink, 0) << c.what;
        }
        // The axis has its six labels in all cases, even without data or with a range of zero.
        EXPECT_EQ(QVRepurchaseStatisticsChartView::axisLabels(c.model, true).size(), 6) << c.what;
    }
}

TEST_F(BuybackStatisticsChart, CompanyLineAloneLegendSwitchesAndResizing)
{
    QVRepurchaseStatisticsChartView chart;
    chart.resize(500, 300);
    chart.setRepoModel(countLine({{"2024/01", "10"}, {"2024/02", "30"}, {"2024/03", "20"}}, 10, 30));
    // The company line ranks first while it is alone; adding the index line further down moves it
    // to second place.
    EXPECT_EQ(chart.models().first().rankIndex(), 0);
    // The pointer at x 200 is nearest the second month, so the crosshair's x comes from the data
    // and not from the pointer.
    chart.hoverAt(QPointF(200, 150));
    EXPECT_DOUBLE_EQ(chart.crosshair().x(), chart.models().first().pointArray()->at(1).x()) << "snaps to company points";
    EXPECT_TRUE(chart.hoverValueText(false).isEmpty()) << "no index label without the index line";
    EXPECT_FALSE(chart.hoverValueText(true).isEmpty());
    EXPECT_EQ(chart.hoverMonthText(), QStringLiteral("2024/02"));
    chart.hoverAt(QPointF(200, 295)); // in the month strip: the crosshair sits on the plot's bottom edge
    EXPECT_DOUBLE_EQ(chart.crosshair().y(), 300 - 20.5);
    // The value text is read from the crosshair's height on the axis, not from the snapped month,
    // which has 30. At the bottom edge that is the minimum, 10.
    EXPECT_EQ(chart.hoverValueText(true), QStringLiteral("10"));
    chart.hoverAt(std::nullopt);
    EXPECT_EQ(chart.models().first().holdingPercentShow(), QStringLiteral("20")) << "back to the last value";
    // The event goes through the widget's own handler, unlike the direct hoverAt() calls above,
    // because telling the legend band from the plot is part of that handling.
    QMouseEvent inLegend(QEvent::MouseMove, QPointF(200, 10), chart.mapToGlobal(QPointF(200, 10)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &inLegend);
    EXPECT_FALSE(chart.isHovering()) << "the legend band is outside the hover area";

    // The index line is set second but takes the first place in the list, so from here on the
    // company line is models()[1] and legend item 1.
    chart.setPriceModel(indexLine());
    ASSERT_EQ(chart.models().size(), 2);
    EXPECT_EQ(chart.models()[1].rankIndex(), 1);
    // The legend is the history charts' legend bar, one item per line, under the top edge; a
    // click on the company's item switches its line off, a second one on again.
    ASSERT_EQ(chart.indicatorView()->items().size(), 2);
    EXPECT_EQ(chart.indicatorView()->geometry(), QRect(10, 3, 490, 24));
    EXPECT_GT(chart.legendRectOf(1).left(), chart.legendRectOf(0).right());
    // Sends a press to the middle of the item itself, as the items are widgets of their own. The
    // press alone switches the line; no release follows.
    auto clickItem = [&](int i) {
        QWidget* item = chart.indicatorView()->items().at(i);
        const QPointF c(item->width() / 2.0, item->height() / 2.0);
        QMouseEvent click(QEvent::MouseButtonPress, c, item->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(item, &click);
    };
    clickItem(1);
    EXPECT_FALSE(chart.models()[1].isSelect());
    // A line switched off stays in models() and keeps its legend item; selectModels() holds the
    // ones that are on.
    EXPECT_EQ(chart.selectModels().size(), 1);
    // Hovering changes the text of the lines that are on. The company line is off, so it keeps its
    // last value of 20.
    chart.hoverAt(QPointF(200, 150));
    EXPECT_EQ(chart.models()[1].holdingPercentShow(), QStringLiteral("20")) << "no hover value for a line switched off";
    chart.hoverAt(std::nullopt);
    clickItem(1);
    EXPECT_TRUE(chart.models()[1].isSelect());
    EXPECT_EQ(chart.selectModels().size(), 2);
    // Off once more, so that the index line's four points are what counts for the step checked at
    // the end.
    clickItem(1);

    chart.show(); // resize events reach a shown widget
    QApplication::processEvents();
    // Read after the events have run, because showing the widget can itself bring a resize and
    // with it a computation.
    const int computed = chart.computeCount();
    chart.resize(500, 300);
    EXPECT_EQ(chart.computeCount(), computed) << "the same size recomputes nothing";
    chart.resize(700, 300);
    EXPECT_GT(chart.computeCount(), computed);
    // The step follows the new width without the models being set again.
    EXPECT_DOUBLE_EQ(chart.perMonthWidth(), chart.plotRect().width() / 4.0);
}

TEST_F(BuybackStatisticsChart, DrawsInBothSkins)
{
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
        QVRepurchaseStatisticsChartView chart;
        chart.resize(500, 300);
        chart.setPriceModel(indexLine());
        // The counts lie in the same months as the index line, so both lines fall within one
        // picture, each on its own value axis.
        chart.setRepoModel(countLine({{"2009/01", "10"}, {"2009/06", "30"}, {"2010/01", "20"}}, 10, 30));
        const QImage shot = qvtest::renderWidget(chart);
        // These three rows lie around the plot's bottom edge at 300 - 20.5 = 279.5, where the
        // frame is drawn.
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(200, 278, 60, 3), skin("kTheme_kmain_bg2"))) << "frame, skin " << id;
        // Smoothing mixes the line's colour with the ground, hence the wide tolerance and a
        // minimum count in place of an exact number.
        EXPECT_GT(qvtest::countColor(shot, QRect(11, 28, 478, 250), QColor::fromString("#FFFAB843"), 40), 20) << id;
        EXPECT_GT(qvtest::countColor(shot, QRect(11, 28, 478, 250), QColor::fromString("#FF6B75E8"), 40), 20) << id;
    }
}

using BuybackHistoryChart = BuybackWidgetTest;

TEST_F(BuybackHistoryChart, PointsAndCirclesFollowTheLineAndTheRecords)
{
    QVRepoHistoryChartView chart;
    chart.resize(420, 230);
    // The records come before the line, are not sorted by day and include one from April, before
    // the first close. The circles must be worked out again once the line arrives.
    chart.setRepoModelArray({record("2024-05-02"), record("2024-04-01"), record("2024-05-04")});
    EXPECT_TRUE(chart.repoPointArray().isEmpty()) << "no line yet: no circles";
    chart.setPriceModel(closes({"10", "12", "11", "14"}, 10, 14));
    const QList<QPointF> pts = chart.pointArray();
    ASSERT_EQ(pts.size(), 4);
    // Four closes share the width in four parts although they need just three gaps, which leaves
    // one part free at the right.
    const double step = (chart.plotRight() - 10) / 4;
    EXPECT_DOUBLE_EQ(pts[0].x(), 10);
    EXPECT_DOUBLE_EQ(pts[3].x(), 10 + 3 * step) << "one step to spare at the right";
    // The lowest price, 10, is at the plot's bottom at 230 - 20 = 210, and the highest, 14, at its
    // top at 10.
    EXPECT_DOUBLE_EQ(pts[0].y(), 230 - 20);
    EXPECT_DOUBLE_EQ(pts[3].y(), 10);
    ASSERT_EQ(chart.repoPointArray().size(), 2) << "a day without a close gets no circle";
    // The index of a circle is the record's place in the array given to the chart, not the day's
    // place on the line: 2 May is record 0 but the second point. The April record, number 1, is
    // skipped.
    EXPECT_EQ(chart.repoPointArray()[0].index, 0);
    EXPECT_EQ(chart.repoPointArray()[1].index, 2);

    // Within 7 points of a circle it is chosen and the info box shows the day, on the far side.
    chart.handleMouseMovedActionWithPoint(QPointF(pts[1].x() + 4, 100));
    EXPECT_EQ(chart.currentCycleIndex(), 0);
    ASSERT_TRUE(chart.isInfoViewShown());
    EXPECT_EQ(chart.infoView()->dateLabel()->text(), QStringLiteral("2024/05/02"));
    EXPECT_EQ(chart.infoView()->countValueLabel()->text(), QStringLiteral("1,200,000"));
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge.
    EXPECT_EQ(chart.infoView()->geometry().right() + 1, int(chart.plotRight())) << "at the plot's right side";
    EXPECT_GE(chart.infoView()->width(), 140);
    EXPECT_FALSE(chart.dateTipText().isEmpty());
    const int redraws = chart.redrawRequests();
    // Both x and y differ from the previous move, but the snapped day is the same, so no redraw
    // may be asked for.
    chart.handleMouseMovedActionWithPoint(QPointF(pts[1].x() + 2, 60)); // same snapped point: nothing more
    EXPECT_EQ(chart.redrawRequests(), redraws);
    chart.handleMouseMovedActionWithPoint(QPointF(pts[3].x(), 100));
    EXPECT_EQ(chart.currentCycleIndex(), 2);
    EXPECT_EQ(chart.infoView()->x(), 10) << "right half: the box moves to the left";
    // This is 1 May, a day without a record. The nearest circle is a full step away, so the choice
    // is cleared and the box goes.
    chart.handleMouseMovedActionWithPoint(QPointF(10, 100));
    EXPECT_EQ(chart.currentCycleIndex(), -1);
    EXPECT_FALSE(chart.isInfoViewShown());

    // Chosen by number and not by pointer: the box reads the record itself and needs no circle.
    chart.setCurrentCycleIndex(1); // a record without a circle still fills the box
    EXPECT_TRUE(chart.isInfoViewShown());
    EXPECT_EQ(chart.infoView()->dateLabel()->text(), QStringLiteral("2024/04/01"));
    chart.mouseLeft();
    EXPECT_FALSE(chart.hasCrosshair());
    EXPECT_TRUE(chart.isInfoViewShown()) << "leaving keeps the choice";

    // Clearing takes the choice along with the points, which leaving the chart does not.
    chart.cleanChartData();
    EXPECT_TRUE(chart.pointArray().isEmpty());
    EXPECT_EQ(chart.currentCycleIndex(), -1);
    chart.handleMouseMovedActionWithPoint(QPointF(100, 100));
    EXPECT_FALSE(chart.hasCrosshair()) << "no line: pointer moves do nothing";
}

TEST_F(BuybackHistoryChart, AFlatLineDrawsNoLineButTheTipsStillWork)
{
    QVRepoHistoryChartView chart;
    chart.resize(420, 230);
    // Minimum and maximum are equal, so the prices cannot be scaled to a height. The days along x
    // are not affected, and the tips depend on those.
    chart.setPriceModel(closes({"8.5", "8.5", "8.5"}, 8.5, 8.5));
    chart.setRepoModelArray({record("2024-05-02")});
    // Drawn before the pointer moves, so that no crosshair or tip is in the picture when the
    // pixels are counted.
    const QImage shot = qvtest::renderWidget(chart);
    // The first colour is the line's and the second, below, that of the circles: with no usable
    // height neither may leave a pixel.
    EXPECT_EQ(qvtest::countColor(shot, QRect(11, 11, 398, 198), QColor::fromString("#FFFAB843"), 30), 0);
    EXPECT_EQ(qvtest::countColor(shot, QRect(11, 11, 398, 198), QColor::fromString("#FF60B4F9"), 30), 0);
    // x 143 is within reach of the second day, the one with the record, so record 0 is chosen. The
    // price tip shows the day's close with three decimals.
    chart.handleMouseMovedActionWithPoint(QPointF(143, 120));
    EXPECT_EQ(chart.priceTipText(), QStringLiteral("8.500"));
    EXPECT_EQ(chart.currentCycleIndex(), 0) << "the circle hover works along x";
}

TEST_F(BuybackHistoryChart, DrawsLineAndCirclesInBothSkins)
{
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
        QVRepoHistoryChartView chart;
        chart.resize(420, 230);
        chart.setPriceModel(closes({"10", "12", "11", "14"}, 10, 14));
        chart.setRepoModelArray({record("2024-05-03")});
        const QImage shot = qvtest::renderWidget(chart);
        // y 215 is under the plot, which ends at 210, so the line cannot cover the ground there.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, 215), skin("kTheme_kmain_bg"))) << "background, skin " << id;
        const QPointF c = chart.repoPointArray().first().point;
        // The circle's centre lies on the line, so finding the circle's colour there also shows
        // that it is painted over the line.
        EXPECT_TRUE(qvtest::colorAt(shot, c.toPoint(), QColor::fromString("#FF60B4F9"))) << "circle, skin " << id;
        EXPECT_GT(qvtest::countColor(shot, QRect(11, 11, 398, 198), QColor::fromString("#FFFAB843"), 40), 20) << id;
    }
}

TEST_F(BuybackWidgetTest, CrosshairTipsReadInBothSkins)
{
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
        // The history chart's date tip under the plot and price tip at the right edge.
        QVRepoHistoryChartView history;
        history.resize(420, 230);
        history.setPriceModel(closes({"10", "12", "11", "14"}, 10, 14));
        // Tips exist only while the pointer is on the plot, so the pointer has to be placed before
        // the picture is taken.
        history.handleMouseMovedActionWithPoint(QPointF(210, 100));
        ASSERT_FALSE(history.dateTipText().isEmpty());
        QImage shot = qvtest::renderWidget(history);
        // toAlignedRect() rounds outwards and can take in pixels beyond the tip; pulling each side
        // in by one keeps the measurement on the tip's own ground and text.
        for (const QRectF& tip : {history.dateTipRect(), history.priceTipRect()})
            EXPECT_GE(qvtest::inkContrast(shot, tip.toAlignedRect().adjusted(1, 1, -1, -1)), 3.0) << "history tip, skin " << id;

        // The statistics chart's month tip in the strip under the plot.
        QVRepurchaseStatisticsChartView statistics;
        statistics.resize(500, 300);
        statistics.setPriceModel(indexLine());
        statistics.hoverAt(QPointF(250, 150));
        ASSERT_FALSE(statistics.hoverMonthText().isEmpty());
        shot = qvtest::renderWidget(statistics);
        // Thirty pixels around x 250, in the strip below the plot's bottom at 279.5, where the
        // month tip of this hover is expected.
        EXPECT_GE(qvtest::inkContrast(shot, QRect(235, 300 - 19, 30, 10)), 3.0) << "month tip, skin " << id;
    }
}

// Both charts label their value axes beside the plot, never over the lines: each label outside
// the plot and inside the view, the labels of one axis apart, legible on the page in both skins,
// and the hover tips that read an axis stay in its margin.
TEST_F(BuybackWidgetTest, ValueAxesAreLabelledBesideThePlotInBothSkins)
{
    // What the page shows: the chart over the page's ground.
    const auto onPage = [](QWidget& chart) {
        // With DrawChildren alone, render() does not paint the widget's window background. What
        // the chart leaves open shows the filled colour, as it would on the page.
        QImage image(chart.size(), QImage::Format_ARGB32);
        image.fill(skin("kTheme_kmain_bg"));
        chart.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    // Checks one axis, on either side of the plot. An ASSERT in here leaves the lambda but not the
    // test, so after a wrong label count the other axes are still checked.
    const auto checkAxis = [](const QImage& shot, const QList<QPair<QString, QRectF>>& labels, const QRectF& plot,
                              bool rightOfPlot, const char* what) {
        ASSERT_EQ(labels.size(), 6) << what;
        for (int i = 0; i < labels.size(); ++i) {
            const QRectF r = labels[i].second;
            SCOPED_TRACE(labels[i].first.toStdString());
            if (rightOfPlot)
                EXPECT_GE(r.left(), plot.right() + 2) << what;
            else
                EXPECT_LE(r.right(), plot.left() - 2) << what;
            EXPECT_GE(r.left(), 0) << what;
            EXPECT_LE(r.right(), shot.width()) << what;
            // Labels run from the minimum upwards, so each one has to end above the top of the one
            // before it.
            if (i > 0)
                EXPECT_LE(r.bottom(), labels[i - 1].second.top()) << what << ": labels apart";
            EXPECT_GE(qvtest::inkContrast(shot, r.toAlignedRect()), 3.0) << what;
        }
    };
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
        SCOPED_TRACE(id);
        const QColor ink = skin("kTheme_t_ksidebar_value");
        QVRepurchaseStatisticsChartView statistics;
        statistics.resize(500, 300);
        statistics.setPriceModel(indexLine());
        // Four-digit counts, so the right-hand labels need real room beside the plot.
        statistics.setRepoModel(countLine({{"2009/01", "1000"}, {"2009/06", "3000"}, {"2010/01", "2000"}}, 1000, 3000));
        // Read after both lines are set: the company line's labels take space on the right, which
        // makes the plot narrower than with the index line alone.
        QRectF plot = statistics.plotRect();
        QImage shot = onPage(statistics);
        checkAxis(shot, statistics.valueAxisLabels(false), plot, false, "index axis");
        checkAxis(shot, statistics.valueAxisLabels(true), plot, true, "company axis");
        // Two pixels in from each side, to keep the frame out of the count.
        const QRect inside = plot.toAlignedRect().adjusted(2, 2, -2, -2);
        EXPECT_EQ(qvtest::countColor(shot, inside, ink, 24), 0) << "no axis text inside the plot";
        // With the pointer on the plot the value tips are drawn too, and they have to stay out of
        // the same area.
        statistics.hoverAt(QPointF(250, 150));
        shot = onPage(statistics);
        // A tip is a filled box of some 500 pixels; a few edge pixels of the lines may match its colour.
        EXPECT_LT(qvtest::countColor(shot, inside, skin("kTheme_kline_cross_bg"), 8), 40) << "no value tip inside the plot";

        QVRepoHistoryChartView history;
        history.resize(420, 230);
        history.setPriceModel(closes({"10", "12", "11", "14"}, 10, 14));
        // The plot is put together from the chart's fixed margins, 10 at the left and top and 20
        // at the bottom, with plotRight() for the side that depends on the labels.
        plot = QRectF(QPointF(10, 10), QPointF(history.plotRight(), 230 - 20));
        shot = onPage(history);
        checkAxis(shot, history.valueAxisLabels(), plot, true, "price axis");
        EXPECT_EQ(qvtest::countColor(shot, plot.toAlignedRect().adjusted(2, 2, -2, -2), ink, 24), 0)
            << "no axis text inside the plot";
        history.handleMouseMovedActionWithPoint(QPointF(210, 100));
        EXPECT_GE(history.priceTipRect().left(), plot.right()) << "the price tip in the axis's margin";
        // 420 is the chart's full width, so the tip has to fit between the plot and the view's
        // edge.
        EXPECT_LE(history.priceTipRect().right(), 420);
    }
}

TEST_F(BuybackHistoryChart, TheInfoBoxShowsLargeCountsWhole)
{
    QVRepoHistoryChartView chart;
    chart.resize(600, 230);
    chart.setPriceModel(closes({"10", "12", "11", "14"}, 10, 14));
    // A count of nine digits with a decimal part, far longer than the default one, so a box of
    // fixed width could not hold it.
    chart.setRepoModelArray({record("2024-05-02", "123456789.5")});
    // Chosen directly, so the test does not depend on where the circle is.
    chart.setCurrentCycleIndex(0);
    ASSERT_TRUE(chart.isInfoViewShown());
    QVRepoHistoryInfoView* box = chart.infoView();
    QLabel* value = box->countValueLabel();
    ASSERT_EQ(value->text(), QStringLiteral("123,456,789.5"));
    // The label must be at least as wide as its text in its own font, which holds for whatever
    // font the platform supplies.
    EXPECT_GE(value->width(), value->fontMetrics().horizontalAdvance(value->text())) << "the count is not cut";
    // findChildren() lists direct children in the order they were added, so this position depends
    // on the order in which the box creates its labels.
    const QLabel* key = box->findChildren<QLabel*>().at(1); // "回购数量"
    EXPECT_GE(value->x(), key->x() + key->fontMetrics().horizontalAdvance(key->text())) << "nor drawn over its key";
    // Growing for the long count must not push the box over the chart's right margin.
    EXPECT_LE(box->geometry().right() + 1, chart.width() - 10) << "still 10 points inside the chart";
    // The height is checked against the lowest edge of the last label, so the final row is not cut
    // off either.
    EXPECT_GE(box->height(), box->findChildren<QLabel*>().last()->geometry().bottom() + 1);
}
