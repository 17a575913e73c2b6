// The views of the similar-K-line window: the statistics info box, the income bar chart with its
// hover, the source chart's forecast band and range border, the similar-stock list with its sort
// headers, badges and choice, and the one-field days-ago dialog. Offscreen, in both skins where
// colours matter.
#include "models/chart/KLineChartEntity.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockItem.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/chart_data.pb.h"
#include "strategy/model/similar/QVSimilarKLineForecast.h"
#include "strategy/similar/CustomInputWC.h"
#include "strategy/similar/QVKPatternChart.h"
#include "strategy/similar/QVSimilarDashBorderView.h"
#include "strategy/similar/QVSimilarIncomeStatisticsView.h"
#include "strategy/similar/QVSimilarKLineStockChartView.h"
#include "strategy/similar/QVSimilarListCellView.h"
#include "strategy/similar/QVSimilarListSortView.h"
#include "strategy/similar/QVSimilarListView.h"
#include "strategy/similar/QVSimilarStatisticsInfoView.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using qv::QVSimilarKLineForecast;
using qv::SimilarRows;

namespace similar_kline_views {

// Tests the parts of the similar-K-line window one at a time, feeding them small hand-made models
// and replies. Views that draw are rendered to a picture and sampled at the places their own
// geometry reports; the list and the dialog are driven by clicks, keys or direct calls, with
// blocks and delegates recording what comes out. Periods are set before data, because the number
// of forecast days decides how bars are split and captions are worded. The skin is shared by the
// process, so tests that switch it hold a guard like this one.
struct SimilarSkinGuard {
    int saved = QVSkinThemeManager::shareSkinManager().skinID();
    ~SimilarSkinGuard() { QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(saved); }
};

const int kSimilarSkins[] = {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID};

// Builds a row without bars; tests that need them set `entity` themselves. Figures are kept as
// text, as the views receive them, and the name contains the code so that a label shows which row
// it came from.
std::shared_ptr<QVSimilarKLineModel> row(const QString& code, double degree, double gain)
{
    auto m = std::make_shared<QVSimilarKLineModel>();
    m->setStockCode(code);
    m->stockName = QStringLiteral("名称") + code;
    m->dataType = QStringLiteral("10000");
    m->matchingDegree = QString::number(degree);
    m->forecastPercentageGain = QString::number(gain);
    m->startDate = QStringLiteral("20240102");
    m->endDate = QStringLiteral("20240220");
    return m;
}

// One bar per calendar day, weekends included. The open lies 0.2 below the close, or above it when
// `falling`, which sets the candle colour; high and low lie outside both, at +0.3 and -0.4.
HqHistoryQueryKlineResponse viewReplyOfCloses(const QList<double>& closes, bool falling = false)
{
    HqHistoryQueryKlineResponse reply;
    int day = 0;
    for (double c : closes) {
        HqKlineDataVo* bar = reply.add_data();
        bar->set_klinedate(QDate(2024, 1, 2).addDays(day++).toString(QStringLiteral("yyyyMMdd")).toStdString());
        bar->set_open(QString::number(falling ? c + 0.2 : c - 0.2).toStdString());
        bar->set_high(QString::number(c + 0.3).toStdString());
        bar->set_low(QString::number(c - 0.4).toStdString());
        bar->set_close(QString::number(c).toStdString());
    }
    return reply;
}

// Evenly spaced closes; a step of 0 gives a flat stretch, which makes the change after it easy to
// work out.
QList<double> viewCloses(int n, double from, double step)
{
    QList<double> out;
    for (int i = 0; i < n; ++i)
        out << from + i * step;
    return out;
}

// The row of column x whose pixel is nearest to the colour, and how near it is: thin anti-aliased
// paths blend with the background, so their position is found rather than their exact colour.
std::pair<int, int> nearestRowOf(const QImage& image, int x, const QColor& colour)
{
    // The start value loses to any closer pixel, and an image without rows gives {-1, 1000}. Among
    // equally near pixels the upper one stays, because the test is a strict less-than.
    int bestRow = -1, best = 1000;
    for (int y = 0; y < image.height(); ++y) {
        const int d = qvtest::colorDistance(image.pixelColor(x, y), colour);
        if (d < best) {
            best = d;
            bestRow = y;
        }
    }
    return {bestRow, best};
}

// Gives the colour of the skin in force at the time of the call, so it has to be asked again after
// a switch.
QColor themeOf(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}


TEST(SimilarKlineInfoBox, ValuesColoursAndCaption)
{
    SimilarSkinGuard guard;
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    QVSimilarStatisticsInfoView* box = QVSimilarStatisticsInfoView::infoView();
    // infoView() hands over a box without an owner; the unique_ptr deletes it at the end of the
    // test.
    std::unique_ptr<QVSimilarStatisticsInfoView> owner(box);
    EXPECT_EQ(box->size(), QSize(140, 72));
    box->setForecastPeriod(QStringLiteral("20"));
    const QString caption = box->riseKLabel()->text();
    EXPECT_TRUE(caption.contains(QStringLiteral("20")));

    // A gain that is not a number, "--", is shown as zero in the neutral colour. A positive gain
    // has no plus sign here, unlike on the labels of the source chart.
    const struct {
        const char* gain;
        const char* shown;
        const char* colour;
    } cases[] = {{"-4.5", "-4.50%", "kTheme_main_fall"}, {"--", "0.00%", "kTheme_main_stop"}, {"3", "3.00%", "kTheme_main_rise"}};
    for (const auto& c : cases) {
        auto m = row(QStringLiteral("00700.HK"), 87.456, 0);
        // Set directly, since row() takes a number and could not produce "--".
        m->forecastPercentageGain = QString::fromLatin1(c.gain);
        box->setModel(m);
        EXPECT_EQ(box->riseVLabel()->text(), QString::fromLatin1(c.shown)) << c.gain;
        EXPECT_EQ(box->riseVLabel()->textColor(), themeOf(c.colour)) << c.gain;
        EXPECT_EQ(box->similarVLabel()->text(), "87.46%");
        // The market suffix is cut from the code but not from the name, which contains it only
        // because row() builds it so.
        EXPECT_EQ(box->stockLabel()->text(), QStringLiteral("00700 名称00700.HK"));
    }
    EXPECT_EQ(box->riseKLabel()->text(), caption) << "setModel leaves the caption alone";
    box->setForecastPeriod(QStringLiteral("60"));
    // The caption follows a new period at once, without another setModel().
    EXPECT_TRUE(box->riseKLabel()->text().contains(QStringLiteral("60")));
}

TEST(SimilarKlineIncomeChart, BarsInTheSkinColoursAndTheEmptyState)
{
    SimilarSkinGuard guard;
    for (int skinId : kSimilarSkins) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skinId);
        QVSimilarIncomeStatisticsView chart;
        chart.resize(474, 187);
        chart.reloadViewWithDataArray({});
        // The chart is not shown in this test, so the label is asked whether it would be visible
        // once the chart is.
        EXPECT_TRUE(chart.emptyLabel()->isVisibleTo(&chart));
        QImage empty = qvtest::renderWidget(chart);
        // Covers the plot area, where no bar may be left.
        EXPECT_FALSE(qvtest::hasColor(empty, QRect(54, 20, 400, 120), themeOf("kTheme_main_rise"), 4));

        SimilarRows rows{row("A", 90, -6), row("B", 80, 2), row("C", 70, 9)};
        // Laying out the bars writes each one's place into its model as `barFrame`; that is how
        // the checks below know where to look.
        chart.reloadViewWithDataArray(rows);
        EXPECT_FALSE(chart.emptyLabel()->isVisibleTo(&chart));
        EXPECT_DOUBLE_EQ(chart.coodHeight(), 120);
        const QImage image = qvtest::saveShot(chart, QStringLiteral("similar_income_%1.png").arg(skinId));
        const int h = chart.height();
        for (const auto& r : rows) {
            const QRectF f = r->barFrame;
            // The frame is measured upwards from the bottom edge and the picture downwards from
            // the top, so y is turned over with the height.
            const QPoint inBar(int(f.center().x()), int(h - f.center().y()));
            const char* colour = r->forecastPercentageGain.toDouble() >= 0 ? "kTheme_main_rise" : "kTheme_main_fall";
            EXPECT_TRUE(qvtest::colorAt(image, inBar, themeOf(colour))) << "skin " << skinId << " gain "
                                                                     << r->forecastPercentageGain.toStdString();
        }
        // The falling bar hangs below the zero line, the rising ones stand above it.
        const int zero = int(h - chart.zeroY());
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(int(rows[0]->barFrame.center().x()), zero + 3), themeOf("kTheme_main_fall")));
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(int(rows[2]->barFrame.center().x()), zero - 3), themeOf("kTheme_main_rise")));
        // The top grid line runs across the plot.
        EXPECT_TRUE(qvtest::hasColor(image, QRect(100, h - 140 - 1, 3, 3), themeOf("kTheme_l_kgrid_split"), 12));
    }
}

TEST(SimilarKlineIncomeChart, HoverBoxSideLineAndReload)
{
    QVSimilarIncomeStatisticsView chart;
    chart.resize(474, 187);
    chart.setForecastPeriod(QStringLiteral("20"));
    chart.show();
    // Mouse movement reaches only a window that is on screen, so this test shows the chart where
    // the one before could just render it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    SimilarRows rows{row("A", 90, -6), row("B", 80, 2), row("C", 70, 9)};
    chart.reloadViewWithDataArray(rows);

    QTest::mouseMove(&chart, QPoint(100, 100));
    // The movement may arrive through the event loop, so the state is waited for and not read at
    // once.
    QTRY_VERIFY(chart.isHoverShown());
    // The box is 140 wide and by default stands at 54, covering 54 to 194. The pointer at 100
    // would be under it, so it moves to 474 - 160 = 314.
    EXPECT_EQ(chart.infoView()->x(), 474 - 160) << "left of 194 the box goes to the plot's right end";
    EXPECT_EQ(chart.infoView()->model(), rows[0]) << "the leftmost bar is the nearest";
    // The line is tied to the chosen bar, 2.5 points from its left edge, and not to the pointer.
    EXPECT_DOUBLE_EQ(chart.hoverLineX(), rows[0]->barFrame.x() + 2.5);
    EXPECT_TRUE(chart.infoView()->riseKLabel()->text().contains(QStringLiteral("20")));

    QTest::mouseMove(&chart, QPoint(300, 100));
    QTRY_COMPARE(chart.infoView()->x(), 54);
    EXPECT_EQ(chart.infoView()->model(), rows[2]);

    // New data drops the hover, even when it is the same array: the box could otherwise stay on a
    // model that is gone. A negative line position stands for no line.
    chart.reloadViewWithDataArray(rows);
    EXPECT_FALSE(chart.isHoverShown());
    EXPECT_LT(chart.hoverLineX(), 0);

    // Outside the plot (the title strip) nothing shows.
    QTest::mouseMove(&chart, QPoint(300, 5));
    QTest::mouseMove(&chart, QPoint(300, 6));
    EXPECT_FALSE(chart.isHoverShown());
}

TEST(SimilarKlineSourceChart, BandBorderAndGainTexts)
{
    SimilarSkinGuard guard;
    for (int skinId : kSimilarSkins) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skinId);
        QVSimilarKLineStockChartView view;
        view.resize(600, 200);
        // 30 analysed and 20 forecast days give the candles 30 / 50 = 0.6 of the width, 360 of 600
        // points; the paths get the rest.
        view.configAnalyzeStrForecastStr(QStringLiteral("30"), QStringLiteral("20"));
        view.reloadData();
        EXPECT_NEAR(view.rate(), 0.6, 1e-6);

        auto source = std::make_shared<QVSimilarKLineModel>();
        // The source bars fall, so that the fall colour can be looked for in the candle share
        // further down.
        source->entity = QVSimilarKLineForecast::entityOfReply(viewReplyOfCloses(viewCloses(30, 20, 0.05), true), false, 30, 30);
        source->startDate = QStringLiteral("20240102");
        source->endDate = QStringLiteral("20240131");
        view.setDataModel(source);
        EXPECT_EQ(view.borderView()->startLabel()->text(), "20240102");

        // Best match climbs 30 % after its stretch, worst falls 20 %.
        auto best = row(QStringLiteral("B"), 90, 30);
        best->isMaxIncreace = true;
        // Thirty closes at 10, then twenty from 10.15 to 10.15 + 19 * 0.15 = 13, which is the
        // climb of 30 %. The worst match goes from 10 down to 9.9 - 19 * 0.1 = 8, a fall of 20 %.
        best->entity = QVSimilarKLineForecast::entityOfReply(viewReplyOfCloses(viewCloses(50, 10, 0).mid(0, 30) + viewCloses(20, 10.15, 0.15)), true, 30);
        auto worst = row(QStringLiteral("W"), 80, -20);
        worst->isMinIncreace = true;
        worst->entity = QVSimilarKLineForecast::entityOfReply(viewReplyOfCloses(viewCloses(30, 10, 0) + viewCloses(20, 9.9, -0.1)), true, 30);
        view.setDataMaxModelMinModel(best, worst);

        // Twenty forecast days and the close they start from make 21 points.
        ASSERT_EQ(view.maxPointArr().size(), 21);
        ASSERT_EQ(view.minPointArr().size(), 21);
        EXPECT_NEAR(view.maxPointArr().first().x(), 360, 1e-3);
        EXPECT_NEAR(view.maxPointArr().last().x(), 600, 1e-3);
        EXPECT_NEAR(view.maxPointArr().first().y(), view.minPointArr().first().y(), 1e-9) << "both start at the last close";
        // A match is drawn by its change and not by its price. The source closes at 20 + 29 * 0.05
        // = 21.45, so the climb from 10 to 13 ends at 1.3 * 21.45, about 27.89, and the fall to 8
        // at about 17.16.
        EXPECT_NEAR(view.maxPrice(), 1.3 * view.lastPrice(), 1e-3);
        EXPECT_NEAR(view.minPrice(), 0.8 * view.lastPrice(), 1e-3);
        // The candles are given the range of the paths too; with a scale of their own, their last
        // close would not meet the start of the paths.
        EXPECT_DOUBLE_EQ(view.kChart()->foreignMaxValue(), view.maxPrice());
        // The texts come from the gain stored in the model, with a sign in front for a rise as
        // well.
        EXPECT_EQ(view.maxLabel()->text(), "+30.00%");
        EXPECT_EQ(view.maxLabel()->textColor(), themeOf("kTheme_main_rise"));
        EXPECT_EQ(view.minLabel()->text(), "-20.00%");
        EXPECT_EQ(view.minLabel()->textColor(), themeOf("kTheme_main_fall"));

        const QImage image = qvtest::saveShot(view, QStringLiteral("similar_band_%1.png").arg(skinId));
        const QColor orange = QVSimilarKLineStockChartView::kMaxColor;
        const QColor blue = QVSimilarKLineStockChartView::kMinColor;
        // Each path runs where its points say, in its colour: the best above, the worst below.
        for (int j : {5, 12, 18}) {
            const QPointF pMax = view.maxPointArr()[j];
            const QPointF pMin = view.minPointArr()[j];
            const auto [maxRow, maxDistance] = nearestRowOf(image, int(pMax.x()), orange);
            const auto [minRow, minDistance] = nearestRowOf(image, int(pMin.x()), blue);
            EXPECT_NEAR(maxRow, 200 - pMax.y(), 2) << "skin " << skinId << " day " << j;
            EXPECT_NEAR(minRow, 200 - pMin.y(), 2) << "skin " << skinId << " day " << j;
            EXPECT_LT(maxDistance, 130);
            EXPECT_LT(minDistance, 130);
            // Rows are counted from the top, so the better match has the smaller one.
            EXPECT_LT(maxRow, minRow);
        }
        // The dashed border: its left edge on the view's edge, its right edge a point inside r x W.
        EXPECT_TRUE(qvtest::hasColor(image, QRect(0, 20, 1, 30), QVSimilarDashBorderView::kDashColor, 60));
        EXPECT_TRUE(qvtest::hasColor(image, QRect(358, 20, 1, 30), QVSimilarDashBorderView::kDashColor, 60));
        EXPECT_FALSE(qvtest::hasColor(image, QRect(362, 20, 1, 30), QVSimilarDashBorderView::kDashColor, 60));
        // Falling candles, filled, in the candle share only.
        EXPECT_TRUE(qvtest::hasColor(image, QRect(2, 2, 356, 186), themeOf("kTheme_main_fall"), 40));
        // Starts ten points beyond the split at 360, clear of the last candle, and must hold no
        // candle colour.
        EXPECT_FALSE(qvtest::hasColor(image, QRect(370, 20, 200, 160), themeOf("kTheme_main_fall"), 40));

        // Cleared: no paths, no texts, the candles back at their own range.
        view.setDataMaxModelMinModel(nullptr, nullptr);
        EXPECT_TRUE(view.maxPointArr().isEmpty());
        EXPECT_EQ(view.maxLabel()->text(), "");
        EXPECT_EQ(view.minLabel()->text(), "");
        const QImage cleared = qvtest::renderWidget(view);
        // The rect covers the forecast share, where the paths had been; the tolerance is wide
        // enough to notice blended remains.
        EXPECT_FALSE(qvtest::hasColor(cleared, QRect(370, 20, 230, 160), QVSimilarKLineStockChartView::kMaxColor, 110));
    }
}

TEST(SimilarKlineSourceChart, OneMatchGivesOnePath)
{
    QVSimilarKLineStockChartView view;
    view.resize(600, 200);
    view.configAnalyzeStrForecastStr(QStringLiteral("30"), QStringLiteral("20"));
    auto source = std::make_shared<QVSimilarKLineModel>();
    source->entity = QVSimilarKLineForecast::entityOfReply(viewReplyOfCloses(viewCloses(30, 20, 0.05)), false, 30, 30);
    view.setDataModel(source);
    auto best = row(QStringLiteral("B"), 90, 5.5);
    best->isMaxIncreace = true;
    best->entity = QVSimilarKLineForecast::entityOfReply(viewReplyOfCloses(viewCloses(50, 10, 0.02)), true, 30);
    // Either match may be null; its path and its text are then empty, and the other one is still
    // drawn.
    view.setDataMaxModelMinModel(best, nullptr);
    EXPECT_EQ(view.maxPointArr().size(), 21);
    EXPECT_TRUE(view.minPointArr().isEmpty());
    EXPECT_EQ(view.maxLabel()->text(), "+5.50%");
    EXPECT_EQ(view.minLabel()->text(), "");

    // A match with no more bars than the forecast days gets no path.
    best->entity = QVSimilarKLineForecast::entityOfReply(viewReplyOfCloses(viewCloses(20, 10, 0.02)), true, 30);
    view.setDataMaxModelMinModel(best, nullptr);
    EXPECT_TRUE(view.maxPointArr().isEmpty());
}


// Records the rows reported, so a test can tell a choice that was made from one that was ignored.
struct ListDelegate : QVSimilarListViewDelegate {
    QList<int> chosen;
    void listViewSelectDidChangedWithRow(QVSimilarListView*, int r) override { chosen << r; }
};

QStringList codesOf(const SimilarRows& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r->stockCode();
    return out;
}


TEST(SimilarKlineList, EmptyThenSortedBySimilarityAndHeaderClicks)
{
    QVSimilarListView list;
    list.resize(700, 800);
    // Comes before the data, as the gain header carries the forecast period in its title.
    list.configAnalyzeStrForecastStr(QStringLiteral("30"), QStringLiteral("60"));
    EXPECT_TRUE(list.increaseSortView()->title().contains(QStringLiteral("60")));
    list.setDataSourceWithArr(std::make_shared<SimilarRows>());
    EXPECT_TRUE(list.emptyLabel()->isVisibleTo(&list));
    EXPECT_FALSE(list.isTableShown());

    // By similarity, 95, 80, 70, the order is B, C, A; by gain, -1, 3, 8, it is B, A, C. The two
    // orders differ, so each check shows which key was used.
    auto rows = std::make_shared<SimilarRows>(SimilarRows{row("A", 70, 3), row("B", 95, -1), row("C", 80, 8)});
    list.setDataSourceWithArr(rows);
    EXPECT_FALSE(list.emptyLabel()->isVisibleTo(&list));
    EXPECT_TRUE(list.isTableShown());
    EXPECT_EQ(codesOf(*rows), QStringList({"B", "C", "A"})) << "the owner's array is sorted in place";
    EXPECT_EQ(list.similSortView()->arrowName(), "QVStock_fold_down");

    // The first click on this header sorts ascending and the second turns the order over. The
    // similarity header starts descending, both at first and when the user comes back to it.
    list.increaseSortView()->sortBtnClick();
    EXPECT_EQ(codesOf(*rows), QStringList({"B", "A", "C"})) << "gain ascending";
    EXPECT_EQ(list.increaseSortView()->arrowName(), "QVStock_fold_up");
    // Only the header that sorts has an arrow.
    EXPECT_EQ(list.similSortView()->arrowName(), "");
    list.increaseSortView()->sortBtnClick();
    EXPECT_EQ(codesOf(*rows), QStringList({"C", "A", "B"})) << "gain descending";
    list.similSortView()->sortBtnClick();
    EXPECT_EQ(list.similSortView()->arrowName(), "QVStock_fold_down");
    EXPECT_EQ(list.increaseSortView()->arrowName(), "");
    EXPECT_EQ(codesOf(*rows), QStringList({"B", "C", "A"}));
    // The cells must follow the sorted array, not the order in which the rows were given.
    EXPECT_EQ(list.cellAt(0)->model(), rows->at(0));
}

TEST(SimilarKlineList, CellTextsBadgesAndMiniChart)
{
    SimilarSkinGuard guard;
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
    QVSimilarListCellView cell;
    cell.resize(700, 163);
    // The two periods together say how many bars a row needs, here 30 + 20 = 50.
    cell.setAnalyzePeriod(QStringLiteral("30"));
    cell.setForecastPeriod(QStringLiteral("20"));

    auto best = row(QStringLiteral("00700.HK"), 87.456, -3.2);
    best->isMaxIncreace = true;
    best->isHistory = true;
    cell.setModel(best);
    EXPECT_EQ(cell.similarLabel()->text(), "87.46%");
    EXPECT_EQ(cell.increaseLabel()->text(), "-3.20%");
    EXPECT_EQ(cell.increaseLabel()->textColor(), themeOf("kTheme_main_fall"));
    EXPECT_EQ(cell.stockCodeLabel()->text(), "00700");
    // The first badge goes to the extreme gain and the second to history. A row that has only
    // history shows it in the first place and leaves the second one empty, as the last model of
    // this test shows.
    EXPECT_EQ(cell.increaseBadge(), "max");
    EXPECT_EQ(cell.historyBadge(), "history");
    // Eight digits are split with dashes. The seven characters of "2024-01" further down cannot be
    // split and give an empty label.
    EXPECT_EQ(cell.borderView()->startLabel()->text(), "2024-01-02");
    EXPECT_EQ(cell.borderView()->endLabel()->text(), "2024-02-20");
    // The border covers the left 60 % of the mini chart.
    EXPECT_EQ(cell.borderView()->width(), int(cell.kChart()->width() * 0.6));
    EXPECT_TRUE(cell.kChart()->pointArray().isEmpty()) << "no bars yet";

    // 49 bars are not the 50 the row needs; 50 are drawn.
    best->entity = QVSimilarKLineForecast::entityOfReply(viewReplyOfCloses(viewCloses(49, 10, 0.1)), true, 30);
    cell.setModel(best);
    EXPECT_TRUE(cell.kChart()->pointArray().isEmpty());
    // At exactly the needed number the bars appear. setModel() is called again after each change,
    // since the cell reads the entity there.
    best->entity = QVSimilarKLineForecast::entityOfReply(viewReplyOfCloses(viewCloses(50, 10, 0.1)), true, 30);
    cell.setModel(best);
    EXPECT_EQ(cell.kChart()->pointArray().size(), 50);

    // Reuses the cell that just held badges and 50 bars, so whatever setModel() fails to reset
    // would show up here.
    auto plain = row(QStringLiteral("AAPL"), 70, 0);
    plain->matchingDegree.clear();
    plain->startDate = QStringLiteral("2024-01");
    cell.setModel(plain);
    EXPECT_EQ(cell.increaseBadge(), "");
    EXPECT_EQ(cell.historyBadge(), "");
    EXPECT_EQ(cell.increaseLabel()->text(), "0.00%");
    EXPECT_EQ(cell.increaseLabel()->textColor(), themeOf("kTheme_main_stop"));
    // A missing degree is shown as a placeholder, while the gain of 0 is a real figure and appears
    // as "0.00%".
    EXPECT_EQ(cell.similarLabel()->text(), "--");
    EXPECT_EQ(cell.borderView()->startLabel()->text(), "");
    EXPECT_TRUE(cell.kChart()->pointArray().isEmpty()) << "the reused cell drops the bars of the row before";

    auto history = row(QStringLiteral("00700.HK"), 70, 1);
    history->isHistory = true;
    cell.setModel(history);
    EXPECT_EQ(cell.increaseBadge(), "history");
    EXPECT_EQ(cell.historyBadge(), "");
}

TEST(SimilarKlineList, ChoosingOpensTheStockAndCancelClearsTheChoice)
{
    QVSimilarListView list;
    list.resize(700, 800);
    ListDelegate delegate;
    list.setDelegate(&delegate);
    QStringList opened;
    list.setOpenStock([&](const QVStockItem& item) { opened << item.securityCode(); });
    // Already in descending order of similarity, so the sort on arrival leaves AAPL in row 1.
    auto rows = std::make_shared<SimilarRows>(SimilarRows{row("00700.HK", 90, 3), row("AAPL", 80, -1)});
    list.configAnalyzeStrForecastStr(QStringLiteral("30"), QStringLiteral("20"));
    list.setDataSourceWithArr(rows);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    QVSimilarListCellView* second = list.cellAt(1);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(300, 80));
    // One click does three things: it opens the stock, tells the delegate the row, and marks the
    // cell.
    EXPECT_EQ(opened, QStringList({"AAPL"}));
    EXPECT_EQ(delegate.chosen, QList<int>({1}));
    EXPECT_TRUE(second->isChosen());
    EXPECT_EQ(second->backgroundColor(), themeOf("kTheme_grid_selected"));

    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(300, 80));
    EXPECT_EQ(opened.size(), 1) << "the chosen row again does nothing";

    list.selectRow(5);
    // A row outside the list is not reported to the delegate and does not replace the choice.
    EXPECT_EQ(delegate.chosen.size(), 1) << "outside the rows";

    list.cancelSelectRow();
    EXPECT_FALSE(second->isChosen());
    EXPECT_EQ(second->backgroundColor(), themeOf("kTheme_kmain_bg"));
    // Sorting and reloading refill the cells; a cancelled choice must not come back with them.
    list.increaseSortView()->sortBtnClick();
    list.reloadData();
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(list.cellAt(i)->isChosen());
}


// Answers two of the dialog's questions and leaves the rest to the defaults. Its check takes the
// place of the built-in one: letters pass here, although the dialog refuses them on its own.
struct NameDelegate : CustomInputWCDelegate {
    std::optional<QString> inputDescription(CustomInputWC*) override { return QStringLiteral("名称"); }
    std::optional<bool> inputWcVerifyValueErrorTips(CustomInputWC*, const QString& value, QString* tips) override
    {
        // Six characters are still accepted. The tip is filled in only on refusal, which is when
        // the dialog shows it.
        if (value.size() > 6) {
            *tips = QStringLiteral("too long");
            return false;
        }
        return true;
    }
};


TEST(SimilarKlineDaysAgoDialog, ValidationFilteringAndButtons)
{
    CustomInputWC dialog;
    EXPECT_EQ(dialog.size(), QSize(360, 174));
    QStringList confirmed;
    int cancelled = 0;
    dialog.setInputOKBlock([&](const QString& t) { confirmed << t; });
    dialog.setCancelBlock([&] { ++cancelled; });

    // One or two digits pass, and so does the empty text. A third digit or a character that is no
    // digit stays in the field but is refused. The emoji, a surrogate pair in UTF-16, is taken out
    // of the field, and the "1" that is left is valid.
    const struct {
        const char16_t* typed;
        const char16_t* shown;
        bool ok;
    } cases[] = {{u"5", u"5", true}, {u"12", u"12", true}, {u"123", u"123", false}, {u"a", u"a", false},
                 {u"天", u"天", false}, {u"1\U0001F600", u"1", true}, {u"", u"", true}};
    for (const auto& c : cases) {
        // Setting the text runs filter and check at once, even with the dialog still hidden.
        dialog.textField()->setText(QString::fromUtf16(c.typed));
        EXPECT_EQ(dialog.textField()->text(), QString::fromUtf16(c.shown));
        EXPECT_EQ(dialog.okBtn()->isEnabled(), c.ok) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(dialog.lblError()->text().isEmpty(), c.ok);
    }

    dialog.show();
    dialog.textField()->setText(QString());
    // Goes through the same path as a click on OK: the text is handed on and the dialog hides
    // itself.
    dialog.okBtnClick();
    EXPECT_EQ(confirmed, QStringList({""})) << "the empty text is passed on";
    EXPECT_FALSE(dialog.isVisible());

    // The dialog was hidden by OK just before, so this call must not report a cancel for a
    // question already answered.
    dialog.cancelBtnClick();
    EXPECT_EQ(cancelled, 0) << "Cancel on a hidden window does nothing";
    dialog.show();
    dialog.textField()->setText(QStringLiteral("7"));
    dialog.cancelBtnClick();
    EXPECT_EQ(cancelled, 1);
    // Emptied on the way out, so the next showing does not begin with the old answer.
    EXPECT_EQ(dialog.textField()->text(), "");
    EXPECT_FALSE(dialog.isVisible());
}

TEST(SimilarKlineDaysAgoDialog, DelegateChecksAndTrailingCommaGoes)
{
    // Declared before the dialog, so it is destroyed after it; the dialog asks for the description
    // while it is being built.
    NameDelegate delegate;
    CustomInputWC dialog(&delegate);
    EXPECT_EQ(dialog.lblDesc()->text(), "名称");
    EXPECT_FALSE(dialog.lblInputTips()->text().isEmpty()) << "the default tip stays";
    dialog.textField()->setText(QStringLiteral("abc,"));
    // The comma is cut before the delegate checks the text, and the field shows what was checked.
    EXPECT_EQ(dialog.textField()->text(), "abc");
    EXPECT_TRUE(dialog.okBtn()->isEnabled());
    dialog.textField()->setText(QStringLiteral("abcdefgh"));
    EXPECT_EQ(dialog.lblError()->text(), "too long");
    EXPECT_FALSE(dialog.okBtn()->isEnabled());
}

} // namespace similar_kline_views

namespace similar_kline_views {

// Return in the field confirms once, with the text typed: the field is emptied by the confirm,
// so a second confirm from the same key press would hand on the empty text instead.
TEST(SimilarKlineDaysAgoDialog, ReturnConfirmsOnceWithTheTypedText)
{
    // The main Return key and the one on the number pad have separate codes. Each gets a new
    // dialog and a new list, so a confirm from the first cannot hide a missing one from the
    // second.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        CustomInputWC dialog;
        QStringList confirmed;
        dialog.setInputOKBlock([&](const QString& t) { confirmed << t; });
        dialog.show();
        dialog.activateWindow();
        dialog.textField()->setFocus();
        QTest::keyClicks(dialog.textField(), QStringLiteral("5"));
        QTest::keyClick(dialog.textField(), key);
        // A second confirm from the same key press would make this list {"5", ""}.
        EXPECT_EQ(confirmed, QStringList({"5"})) << key;
        EXPECT_FALSE(dialog.isVisible());
    }
    // A refused text is not confirmed by Return.
    CustomInputWC dialog;
    QStringList confirmed;
    dialog.setInputOKBlock([&](const QString& t) { confirmed << t; });
    dialog.show();
    // Typed key by key, the text is valid as "1" and "12" and refused only with the third digit,
    // so the last state has to win when Return comes.
    QTest::keyClicks(dialog.textField(), QStringLiteral("123"));
    QTest::keyClick(dialog.textField(), Qt::Key_Return);
    EXPECT_TRUE(confirmed.isEmpty());
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace similar_kline_views

namespace similar_kline_views {

// The box is 140 by 72: its figures and the gain caption are shown whole, side by side, for
// both forecast periods and for gains of several widths.
TEST(SimilarKlineInfoBox, FiguresAndCaptionFitTheBox)
{
    SimilarSkinGuard guard;
    std::unique_ptr<QVSimilarStatisticsInfoView> box(QVSimilarStatisticsInfoView::infoView());
    // Shown, so that the labels have been laid out before their widths are read.
    box->show();
    const auto whole = [](const QVLabel* l) {
        // Compares the width the text needs with the width of its label; half a point allows for
        // rounding, as text widths are fractions and labels are whole points.
        return QFontMetricsF(l->font()).horizontalAdvance(l->text()) <= l->width() + 0.5;
    };
    for (const char* period : {"20", "60"}) {
        box->setForecastPeriod(QString::fromLatin1(period));
        // Shown with two decimals these become texts of different width, from "3.00%" to seven
        // characters such as "-45.68%".
        for (const char* gain : {"3", "-16.88", "-45.678", "123.45"}) {
            auto m = row(QStringLiteral("00700.HK"), 87.456, 0);
            m->forecastPercentageGain = QString::fromLatin1(gain);
            box->setModel(m);
            for (const QVLabel* l : {box->riseKLabel(), box->riseVLabel(), box->similarLabel(), box->similarVLabel()}) {
                EXPECT_TRUE(whole(l)) << l->text().toStdString() << " needs " << QFontMetricsF(l->font()).horizontalAdvance(l->text()) << " in " << l->width() << " (gain " << gain << ")";
                EXPECT_TRUE(box->rect().contains(l->geometry())) << l->text().toStdString();
            }
            // QRect::right() is the last column inside the rect, so the two labels may share one
            // column at the most.
            EXPECT_LE(box->riseKLabel()->geometry().right(), box->riseVLabel()->geometry().left()) << gain;
            EXPECT_LE(box->similarLabel()->geometry().right(), box->similarVLabel()->geometry().left());
        }
    }
}

} // namespace similar_kline_views

namespace similar_kline_views {

// Each sort header holds its title and its arrow: a header too narrow for both loses the arrow
// the user sorts by.
TEST(SimilarKlineList, SortHeadersHoldTitleAndArrow)
{
    QVSimilarListView list;
    list.resize(700, 800);
    list.show();
    for (const char* forecast : {"20", "60"}) {
        list.configAnalyzeStrForecastStr(QStringLiteral("30"), QString::fromLatin1(forecast));
        list.setDataSourceWithArr(std::make_shared<SimilarRows>(SimilarRows{row("A", 70, 3), row("B", 95, -1)}));
        for (QVSimilarListSortView* header : {list.increaseSortView(), list.similSortView()}) {
            // The click makes this header the sorting one and so gives it an arrow; measured
            // without it, the title alone might fit where both do not.
            header->sortBtnClick();
            ASSERT_FALSE(header->arrowName().isEmpty());
            EXPECT_LE(header->sortBtn()->sizeHint().width(), header->width()) << header->title().toStdString();
            EXPECT_GE(header->x(), 0);
        }
        // With right() as the last column inside, this leaves at least three free columns between
        // the headers.
        EXPECT_LE(list.similSortView()->geometry().right() + 4, list.increaseSortView()->x()) << "side by side";
        // The header's last column is 700 - 16 = 684, a margin of 15 at the right edge of the
        // list.
        EXPECT_EQ(list.increaseSortView()->geometry().right(), list.width() - 15 - 1);
        EXPECT_GE(list.increaseSortView()->width(), 100);
        EXPECT_GE(list.similSortView()->width(), 70);
        // Each row's figures stand under their headers (right-aligned, so the right edges meet).
        QVSimilarListCellView* cell = list.cellAt(0);
        ASSERT_TRUE(cell);
        // Header and cell label have different parents, so both right edges are brought into the
        // coordinates of the list before they are compared.
        const auto rightIn = [&list](const QWidget* w) { return w->mapTo(&list, QPoint(w->width(), 0)).x(); };
        EXPECT_EQ(rightIn(cell->increaseLabel()), rightIn(list.increaseSortView())) << forecast;
        EXPECT_EQ(rightIn(cell->similarLabel()), rightIn(list.similSortView())) << forecast;
    }
}

} // namespace similar_kline_views

namespace similar_kline_views {

// The dialog wears the skin of the windows it serves, also after a skin switch: its panel in
// the pop-up fill, its texts in the main text colour, readable against it.
TEST(SimilarKlineDaysAgoDialog, FollowsTheSkin)
{
    SimilarSkinGuard guard;
    auto& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    // Built once, in the white skin, and kept for both rounds: the second round then shows that an
    // open dialog follows a switch, not only that a new one starts in the right colours.
    CustomInputWC dialog;
    dialog.show();
    for (const int id : kSimilarSkins) {
        skin.switchThemeStyleByID(id);
        const QImage image = qvtest::renderWidget(dialog);
        // Four points from the right edge at half height there is only the panel's fill.
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(dialog.width() - 4, dialog.height() / 2), themeOf("kTheme_pop_bg")))
            << "skin " << id;
        for (const QVLabel* l : {dialog.lblDesc(), dialog.lblInputTips()}) {
            EXPECT_EQ(l->textColor(), themeOf("kTheme_t_main")) << "skin " << id;
            // The colour of a label says what was set; the contrast is measured in the picture and
            // shows that the text can be read on the panel.
            EXPECT_GT(qvtest::inkContrast(image, l->geometry()), 3.0) << l->text().toStdString() << " skin " << id;
        }
    }
}

} // namespace similar_kline_views
