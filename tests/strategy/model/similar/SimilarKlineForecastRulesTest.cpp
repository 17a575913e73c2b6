// The similar-K-line forecast's rules without widgets: the income chart's range and bar frames,
// the forecast answer, the bars built from a K-line reply, the band over the source's candles and
// the text rules of the one-field input dialog.
#include "models/chart/KLineChartEntity.h"
#include "proto/chart_data.pb.h"
#include "strategy/model/similar/QVCustomInputRules.h"
#include "strategy/model/similar/QVSimilarIncomeStatistics.h"
#include "strategy/model/similar/QVSimilarKLineForecast.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

using qv::QVCustomInputRules;
using qv::QVSimilarForecastBand;
using qv::QVSimilarIncomeStatistics;
using qv::QVSimilarKLineForecast;
using qv::SimilarIncomeRange;
using qv::SimilarRows;

namespace similar_kline_rules {

// Each row gets only its gain, as text, because the code under test reads the gain from a string.
// The order of the list is kept, so a test that hands the rows to rangeForSortedRows must list its
// gains from lowest to highest.
SimilarRows rowsWithGains(const QList<double>& gains)
{
    SimilarRows rows;
    for (double g : gains) {
        auto m = std::make_shared<QVSimilarKLineModel>();
        m->forecastPercentageGain = QString::number(g);
        rows << m;
    }
    return rows;
}

// Builds one bar per close: the open equals the close, and the high and low lie 0.5 either side of
// it. A close of 10 gives a high of "10.5" and a low of "9.5".
HqHistoryQueryKlineResponse replyOfCloses(const QList<double>& closes, int firstDay = 1)
{
    HqHistoryQueryKlineResponse reply;
    int day = firstDay;
    for (double c : closes) {
        HqKlineDataVo* bar = reply.add_data();
        // The day is a plain counter padded to two digits, so with firstDay 1 the fourth close is
        // dated 20250104.
        bar->set_klinedate(QStringLiteral("202501%1").arg(day++, 2, 10, QLatin1Char('0')).toStdString());
        bar->set_open(QString::number(c).toStdString());
        bar->set_high(QString::number(c + 0.5).toStdString());
        bar->set_low(QString::number(c - 0.5).toStdString());
        bar->set_close(QString::number(c).toStdString());
    }
    return reply;
}


// How the expected ends arise: rows of one sign or of one value give a range symmetric about zero,
// and gains that are all zero fall back to 10 and -10. With both signs the larger side sets the
// scale, and the smaller side is widened to at least a third of it. For -2 and 9, 9 is more than 3
// * 2, so the low end becomes -9 / 3 = -3. For -3 and 4, 4 is within 3 * 3, so both ends are 4.
TEST(SimilarKlineIncomeStatistics, RangeOfTheAxis)
{
    // Differs from the fallback of 10 and -10, so the empty case shows that the earlier range
    // itself comes back and not a default.
    const SimilarIncomeRange previous{7, -7};
    const struct {
        const char* name;
        QList<double> gains;
        double max, min;
    } cases[] = {
        {"no matches keep the last range", {}, 7, -7},
        {"one rising", {5}, 5, -5},
        {"one falling", {-4}, 4, -4},
        {"one unchanged", {0}, 10, -10},
        {"all equal zero gains", {0, 0, 0}, 10, -10},
        {"all equal positive gains", {3, 3, 3}, 3, -3},
        {"all positive", {1, 4, 12}, 12, -12},
        {"negative only", {-8, -5, -1}, 8, -8},
        {"rise more than three times the fall", {-2, 4, 9}, 9, -3},
        {"fall more than three times the rise", {-9, 1, 2}, 3, -9},
        {"balanced", {-3, 4}, 4, -4},
    };
    for (const auto& c : cases) {
        const SimilarIncomeRange r = QVSimilarIncomeStatistics::rangeForSortedRows(rowsWithGains(c.gains), previous);
        EXPECT_FLOAT_EQ(r.maxRate, c.max) << c.name;
        EXPECT_FLOAT_EQ(r.minRate, c.min) << c.name;
    }
}

TEST(SimilarKlineIncomeStatistics, GridLabelsAndZeroLine)
{
    // The range is 9 to -3, so four steps of (9 + 3) / 4 = 3 separate the five labels. Index 0 is
    // the lowest one.
    SimilarIncomeRange r = QVSimilarIncomeStatistics::rangeForSortedRows(rowsWithGains({-2, 9}), {});
    QStringList labels;
    for (int i = 0; i < 5; ++i)
        labels << QVSimilarIncomeStatistics::gridLabel(r, i);
    EXPECT_EQ(labels, QStringList({"-3.00%", "0.00%", "3.00%", "6.00%", "9.00%"}));
    // The zero line lies on the second grid line.
    EXPECT_DOUBLE_EQ(QVSimilarIncomeStatistics::zeroY(r, 120), 20 + 120 / 4.0);

    // A lone gain of 5 gives 5 to -5. The step is then 2.5, and zero moves to the middle label.
    r = QVSimilarIncomeStatistics::rangeForSortedRows(rowsWithGains({5}), {});
    labels.clear();
    for (int i = 0; i < 5; ++i)
        labels << QVSimilarIncomeStatistics::gridLabel(r, i);
    EXPECT_EQ(labels, QStringList({"-5.00%", "-2.50%", "0.00%", "2.50%", "5.00%"}));
}

TEST(SimilarKlineIncomeStatistics, BarFramesCentredAndSigned)
{
    // Bars are spaced 15 apart around the plot centre, so bar i of n is centred at 254 + (i - (n -
    // 1) / 2) * 15. For the first of four that is 254 - 1.5 * 15 = 231.5.
    const double w = 474, cood = 120; // plot centre 54 + 400 / 2 = 254
    const double c = 254;
    // Four bars at c - 22.5 ... c + 22.5, three at c - 15, c, c + 15.
    const struct {
        QList<double> gains;
        QList<double> centres;
    } layouts[] = {{{-1, 1, 2, 3}, {c - 22.5, c - 7.5, c + 7.5, c + 22.5}}, {{-1, 1, 2}, {c - 15, c, c + 15}}};
    for (const auto& l : layouts) {
        SimilarRows rows = rowsWithGains(l.gains);
        const auto range = QVSimilarIncomeStatistics::rangeForSortedRows(rows, {});
        // The frames are written into the models behind the shared pointers, so the layout has to
        // run before barFrame is read.
        QVSimilarIncomeStatistics::layoutBars(rows, w, cood, range);
        for (qsizetype i = 0; i < rows.size(); ++i)
            EXPECT_DOUBLE_EQ(rows[i]->barFrame.center().x(), l.centres[i]) << i;
    }

    // One gain of 5: a bar 5 wide at the centre from the zero line to the top line.
    SimilarRows one = rowsWithGains({5});
    auto range = QVSimilarIncomeStatistics::rangeForSortedRows(one, {});
    QVSimilarIncomeStatistics::layoutBars(one, w, cood, range);
    // Here y grows with the gain: the lowest grid line is at 20 and the highest at 20 + 120 = 140.
    // The range 5 to -5 puts zero at 80, and the full gain fills the 60 up to 140.
    EXPECT_EQ(one[0]->barFrame, QRectF(c - 2.5, 80, 5, 60));

    // Negative only: every bar hangs below the zero line; a gain that is no number has no height.
    SimilarRows neg = rowsWithGains({-8, -2});
    neg << std::make_shared<QVSimilarKLineModel>();
    neg.last()->forecastPercentageGain = QStringLiteral("--");
    // The range is taken from the two numeric rows only, while the layout below gets all three.
    // That keeps it at 8 to -8, whatever the text "--" would count as.
    range = QVSimilarIncomeStatistics::rangeForSortedRows(neg.mid(0, 2), {});
    QVSimilarIncomeStatistics::layoutBars(neg, w, cood, range);
    const double zero = QVSimilarIncomeStatistics::zeroY(range, cood);
    // Since y grows with the gain, a falling bar starts at the smaller y and its top() plus
    // height() meets the zero line.
    EXPECT_DOUBLE_EQ(neg[0]->barFrame.top() + neg[0]->barFrame.height(), zero);
    // Half the plot, 60, stands for 8 percent, so -8 takes all of it and -2 takes 60 * 2 / 8 = 15.
    EXPECT_DOUBLE_EQ(neg[0]->barFrame.height(), 60);
    EXPECT_DOUBLE_EQ(neg[1]->barFrame.height(), 15);
    EXPECT_DOUBLE_EQ(neg[2]->barFrame.height(), 0);

    // All equal zero gains still get a finite zero line and bars of no height.
    SimilarRows zeros = rowsWithGains({0, 0});
    // Both gains are zero, so the range falls back to 10 and -10 and zero lies at 20 + 120 / 2 =
    // 80. Without that fallback the range would have no height to divide by.
    range = QVSimilarIncomeStatistics::rangeForSortedRows(zeros, {});
    QVSimilarIncomeStatistics::layoutBars(zeros, w, cood, range);
    EXPECT_DOUBLE_EQ(zeros[0]->barFrame.y(), 80);
    EXPECT_DOUBLE_EQ(zeros[0]->barFrame.height(), 0);
}

TEST(SimilarKlineIncomeStatistics, NearestBarPrefersTheLeftmostOfATie)
{
    SimilarRows rows = rowsWithGains({1, 2});
    // The two bars are centred at 246.5 and 261.5. An x of 254 is 7.5 from both, while 255 is 8.5
    // from the first and 6.5 from the second.
    QVSimilarIncomeStatistics::layoutBars(rows, 474, 120, {2, -2});
    EXPECT_EQ(QVSimilarIncomeStatistics::nearestBar(rows, 0), 0);
    EXPECT_EQ(QVSimilarIncomeStatistics::nearestBar(rows, 254), 0); // equally close to both
    EXPECT_EQ(QVSimilarIncomeStatistics::nearestBar(rows, 255), 1);
    // With no bars there is no valid index, so callers must check for -1 before using the result.
    EXPECT_EQ(QVSimilarIncomeStatistics::nearestBar({}, 10), -1);
}

TEST(SimilarKlineForecastAnswer, RowsOrRefusal)
{
    const QJsonObject row1{{"stockCode", "00700.HK"}, {"stockName", "腾飞控股"}, {"forecastPercentageGain", "5.5"}};
    const QJsonObject row2{{"stockCode", "00005.HK"}, {"forecastPercentageGain", -3.2}};
    // Wraps data in the envelope of an accepted answer, so the cases below differ only in what
    // data holds.
    const auto ok = [](const QJsonValue& data) {
        return QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", data}};
    };
    QString error;
    // The second argument is the source's own stock code. The row that carries it is flagged
    // isHistory, the other is not.
    auto rows = QVSimilarKLineForecast::rowsOfAnswer(ok(QJsonArray{row1, row2}), QStringLiteral("00700.HK"), &error);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2);
    EXPECT_TRUE(rows->at(0)->isHistory);
    EXPECT_FALSE(rows->at(1)->isHistory);
    // The gain may arrive as a JSON number or as a string; either way the model holds it as text.
    EXPECT_EQ(rows->at(1)->forecastPercentageGain, "-3.2");

    // An empty array is a valid answer with no matches. It must stay distinct from a refusal,
    // which returns no rows at all.
    rows = QVSimilarKLineForecast::rowsOfAnswer(ok(QJsonArray{}), {});
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->isEmpty());

    // In order: a failure code even though rows are present, data that is an object and not an
    // array, data that is null, and an answer that is no object.
    const QJsonValue refused[] = {
        QJsonObject{{"ro", QJsonObject{{"respCode", "1001"}, {"respMsg", "busy"}}}, {"data", QJsonArray{row1}}},
        ok(QJsonObject{{"stockCode", "00700.HK"}}),
        ok(QJsonValue()),
        QJsonValue(QStringLiteral("<html>")),
    };
    for (const QJsonValue& answer : refused) {
        // Cleared for each answer, so a message left by the previous one cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(QVSimilarKLineForecast::rowsOfAnswer(answer, {}, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(SimilarKlineForecastAnswer, ExtremesOfOneAndOfSeveralRows)
{
    SimilarRows rows = rowsWithGains({2, -4, 9});
    // The flags are set on the shared models, while the sorted order is returned as a separate
    // list.
    auto ex = QVSimilarKLineForecast::markExtremes(rows);
    EXPECT_EQ(ex.maxModel, rows[2]);
    EXPECT_EQ(ex.minModel, rows[1]);
    EXPECT_TRUE(rows[2]->isMaxIncreace && rows[1]->isMinIncreace);
    EXPECT_FALSE(rows[0]->isMaxIncreace || rows[0]->isMinIncreace);
    // Ascending by numeric gain, -4, 2, 9, which is the order rangeForSortedRows expects.
    EXPECT_EQ(ex.sortedByGain, SimilarRows({rows[1], rows[0], rows[2]}));
    EXPECT_EQ(rows[0]->forecastPercentageGain, "2") << "the window's own order is kept";

    SimilarRows one = rowsWithGains({-1});
    // A single row counts as the maximum even when its gain is negative, and there is no minimum,
    // so one row never plays both parts.
    ex = QVSimilarKLineForecast::markExtremes(one);
    EXPECT_EQ(ex.maxModel, one[0]);
    EXPECT_EQ(ex.minModel, nullptr);
    EXPECT_FALSE(one[0]->isMinIncreace);

    ex = QVSimilarKLineForecast::markExtremes({});
    EXPECT_EQ(ex.maxModel, nullptr);
}

TEST(SimilarKlineForecastAnswer, RangeMarketNameAndContentHeight)
{
    EXPECT_EQ(QVSimilarKLineForecast::analysisRange(QVSimilarKLineForecast::kItemIndustry, 2), "0");
    // The market codes do not follow the index: 0, 1 and 2 map to "1", "3" and "2".
    EXPECT_EQ(QVSimilarKLineForecast::analysisRange(QVSimilarKLineForecast::kItemMarket, 0), "1");
    EXPECT_EQ(QVSimilarKLineForecast::analysisRange(QVSimilarKLineForecast::kItemMarket, 2), "2");
    EXPECT_EQ(QVSimilarKLineForecast::analysisRange(QVSimilarKLineForecast::kItemMarket, 1), "3");
    // The second argument is a floor: 374 exceeds 100 and is used, but a floor of 500 wins over
    // 374.
    EXPECT_DOUBLE_EQ(QVSimilarKLineForecast::contentHeight(0, 100), 374);
    EXPECT_DOUBLE_EQ(QVSimilarKLineForecast::contentHeight(5, 100), 1066);
    EXPECT_DOUBLE_EQ(QVSimilarKLineForecast::contentHeight(0, 500), 500);
}

TEST(SimilarKlineForecastBars, ChangesOnlyAfterTheMatchedStretchOfTheExtremes)
{
    // 3 matched days, then 2 forecast days.
    const auto reply = replyOfCloses({10, 11, 12, 15, 9});
    // The flag marks an extreme row and 3 is the number of matched bars. Only later bars of an
    // extreme get changes, as fractions in text with six decimals.
    auto e = QVSimilarKLineForecast::entityOfReply(reply, true, 3);
    ASSERT_EQ(e->records.size(), 5);
    // The records are held through a base pointer, so the cast relies on entityOfReply having
    // built QVSimilarChartRecord objects.
    const auto bar = [&](int i) { return static_cast<const QVSimilarChartRecord*>(e->records[i].get()); };
    EXPECT_TRUE(bar(2)->increase.isEmpty());
    // increase compares with the bar before and totalIncrease with the last matched close, 12. Bar
    // 3 gives 15 / 12 - 1 = 0.25 for both; bar 4 gives 9 / 15 - 1 = -0.4 and 9 / 12 - 1 = -0.25.
    EXPECT_EQ(bar(3)->increase, "0.250000");
    EXPECT_EQ(bar(3)->totalIncrease, "0.250000");
    EXPECT_EQ(bar(4)->increase, "-0.400000");
    EXPECT_EQ(bar(4)->totalIncrease, "-0.250000");
    EXPECT_EQ(bar(0)->price, "10");
    EXPECT_EQ(bar(0)->high, "10.5");

    e = QVSimilarKLineForecast::entityOfReply(reply, false, 3);
    EXPECT_TRUE(static_cast<const QVSimilarChartRecord*>(e->records[4].get())->increase.isEmpty());

    // The source keeps its last bars only; a short reply is kept whole.
    EXPECT_EQ(QVSimilarKLineForecast::entityOfReply(reply, false, 0, 2)->records.first()->date, "20250104");
    EXPECT_EQ(QVSimilarKLineForecast::entityOfReply(reply, false, 0, 30)->records.size(), 5);

    // A zero close does not poison the band with an infinite change.
    e = QVSimilarKLineForecast::entityOfReply(replyOfCloses({10, 0, 5}), true, 1);
    // Bar 2 follows the close of 0, so its change would divide by zero; it is written as zero
    // instead.
    EXPECT_EQ(static_cast<const QVSimilarChartRecord*>(e->records[2].get())->increase, "0.000000");
}

TEST(SimilarKlineForecastBand, ExtentTextsAndPaths)
{
    auto best = std::make_shared<QVSimilarKLineModel>();
    best->isMaxIncreace = true;
    best->forecastPercentageGain = QStringLiteral("5.5");
    // Two bars are matched, so changes count from the second close of 10: the best row totals 0.1
    // then 0.2, and the worst below -0.1 then -0.05.
    best->entity = QVSimilarKLineForecast::entityOfReply(replyOfCloses({10, 10, 11, 12}), true, 2);
    auto worst = std::make_shared<QVSimilarKLineModel>();
    worst->forecastPercentageGain = QStringLiteral("-3.2");
    worst->entity = QVSimilarKLineForecast::entityOfReply(replyOfCloses({10, 10, 9, 9.5}), true, 2);

    auto ex = QVSimilarForecastBand::extent(best.get(), worst.get(), 2);
    EXPECT_NEAR(ex.hi, 0.2, 1e-6);
    EXPECT_NEAR(ex.lo, -0.1, 1e-6);
    // A band wholly above still reaches down to the last close.
    ex = QVSimilarForecastBand::extent(best.get(), nullptr, 2);
    EXPECT_DOUBLE_EQ(ex.lo, 0);

    // Only a positive gain gets an added plus sign, zero has no sign, and a missing model gives
    // empty text.
    EXPECT_EQ(QVSimilarForecastBand::gainText(best.get()), "+5.50%");
    EXPECT_EQ(QVSimilarForecastBand::gainText(worst.get()), "-3.20%");
    EXPECT_EQ(QVSimilarForecastBand::gainText(nullptr), "");
    QVSimilarKLineModel flat;
    flat.forecastPercentageGain = QStringLiteral("0");
    EXPECT_EQ(QVSimilarForecastBand::gainText(&flat), "0.00%");
    EXPECT_EQ(QVSimilarForecastBand::gainSign(&flat), 0);

    // Forecast 2, width 600, r 0.6: step 120, 3 points from x 360 to 600, starting at the last close.
    const auto path = QVSimilarForecastBand::path(best.get(), 2, 20, 18, 26, 600, 100, 0.6);
    ASSERT_EQ(path.size(), 3);
    EXPECT_DOUBLE_EQ(path[0].x(), 360);
    EXPECT_DOUBLE_EQ(path[2].x(), 600);
    EXPECT_NEAR(path[0].y(), (20 - 18) * 10.0 + 10, 1e-6);
    EXPECT_NEAR(path[1].y(), (22 - 18) * 10.0 + 10, 1e-4);
    EXPECT_NEAR(path[2].y(), (24 - 18) * 10.0 + 10, 1e-4);

    // Forecast 20 on a 600-wide chart at r 0.6: 21 points, 12 apart.
    auto long20 = std::make_shared<QVSimilarKLineModel>();
    // 50 bars less 30 matched leave the 20 forecast bars. The band is 600 * 0.4 = 240 wide, hence
    // 240 / 20 = 12 per step.
    QList<double> closes(50, 10.0);
    long20->entity = QVSimilarKLineForecast::entityOfReply(replyOfCloses(closes), true, 30);
    const auto p20 = QVSimilarForecastBand::path(long20.get(), 20, 10, 9, 11, 600, 100, 0.6);
    ASSERT_EQ(p20.size(), 21);
    EXPECT_DOUBLE_EQ(p20[1].x() - p20[0].x(), 12);

    // No more bars than the forecast period, or a range of no height: no path.
    EXPECT_TRUE(QVSimilarForecastBand::path(best.get(), 4, 20, 18, 26, 600, 100, 0.6).isEmpty());
    EXPECT_TRUE(QVSimilarForecastBand::path(best.get(), 2, 20, 20, 20, 600, 100, 0.6).isEmpty());
}

TEST(SimilarKlineInputRules, DaysAgoFilteringAndTrim)
{
    // One or two digits pass. Empty text passes too, so the field can be cleared while editing.
    const struct {
        const char16_t* text;
        bool accepted;
    } cases[] = {{u"5", true}, {u"12", true}, {u"", true}, {u"123", false}, {u"a", false}, {u"天", false}};
    for (const auto& c : cases) {
        // Starts non-empty, so an accepted text has to clear the tip and not merely leave it
        // alone.
        QString tips = QStringLiteral("preset");
        EXPECT_EQ(QVCustomInputRules::acceptsDaysAgo(QString::fromUtf16(c.text), &tips), c.accepted);
        EXPECT_EQ(tips.isEmpty(), c.accepted);
    }
    // The emoji is a surrogate pair in UTF-16. Both halves must go, or a stray half would remain
    // between the digits.
    EXPECT_EQ(QVCustomInputRules::filtered(QString::fromUtf16(u"1\U0001F600""2")), "12");
    // Chinese characters and the full-width comma are kept, so the filter is not limited to ASCII.
    EXPECT_EQ(QVCustomInputRules::filtered(QString::fromUtf16(u"形态，A")), QString::fromUtf16(u"形态，A"));
    EXPECT_EQ(QVCustomInputRules::trimmedAfterAccepting(QStringLiteral("abc,")), "abc");
    // Only the comma at the end is dropped; the one between a and b stays.
    EXPECT_EQ(QVCustomInputRules::trimmedAfterAccepting(QStringLiteral("a,b,")), "a,b") << "one per change";
    EXPECT_EQ(QVCustomInputRules::trimmedAfterAccepting(QString::fromUtf16(u"形态1")), QString::fromUtf16(u"形态1"));
}

} // namespace similar_kline_rules
