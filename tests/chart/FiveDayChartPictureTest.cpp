// The five-day chart's picture after a reload: a reload that moves only part of the chart (a push
// on the newest minute, a new minute, an older day corrected) redraws only the columns it
// changes, and the result must be the picture a chart drawn afresh from the same data shows,
// pixel for pixel, in both skins.
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "chart/model/KLineChartEntity.h"
#include "chart/model/TimeChartRecordEntity.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/WidgetProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace fivedaypicturetest {

// Five days of 240 minutes around 10, the last day `lastDayMinutes` long.
std::shared_ptr<KLineChartEntity> fdpEntity(int lastDayMinutes)
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(QStringLiteral("00700.HK"));
    model->setDataType(QStringLiteral("10000"));
    model->setMarketType(0);
    model->setStockType(3);
    model->setPreClosePrice(QStringLiteral("10"));
    entity->stockModel = model;
    entity->entityType = 1;
    for (int d = 0; d < 5; ++d) {
        auto day = std::make_shared<FiveDayTimeChartRecordEntity>();
        day->date = QStringLiteral("202612%1").arg(10 + d);
        day->yClose = QStringLiteral("10");
        const int minutes = d == 4 ? lastDayMinutes : 240;
        for (int i = 0; i < minutes; ++i) {
            auto r = std::make_shared<TimeChartRecordEntity>();
            r->price = QString::number(10 + 0.3 * std::sin((i + d * 11) / 7.0), 'f', 2);
            r->avgPrice = QString::number(10 + 0.1 * std::sin((i + d * 11) / 15.0), 'f', 3);
            r->volume = QString::number(1000 + (i * 53) % 900);
            r->date = QStringLiteral("12-%1 %2").arg(10 + d).arg(i);
            day->records << r;
        }
        entity->fiveDayRecords << day;
    }
    return entity;
}

std::shared_ptr<TimeChartRecordEntity> fdpRecord(const KLineChartEntity& e, int day, int minute)
{
    return e.fiveDayRecords[day]->records[minute];
}

struct PictureCase {
    const char* what;
    int lastDayMinutes;
    std::function<void(KLineChartEntity&)> change;
    // Where the redraw may start at the earliest and must start at the latest (the left margin
    // is 54 points: a rescale redraws from there).
    int earliest, latest;
};

TEST(FiveDayChartPicture, APartialRedrawShowsWhatAFreshChartShows)
{
    UserModel::resetForTesting();
    const PictureCase cases[] = {
        {"newest minute's price moved", 180, [](KLineChartEntity& e) { fdpRecord(e, 4, 179)->price = "10.07"; }, 700, 800},
        {"newest minute's volume grew", 180, [](KLineChartEntity& e) { fdpRecord(e, 4, 179)->volume = "1500"; }, 700, 800},
        {"a new minute", 180,
         [](KLineChartEntity& e) {
             const auto& last = *fdpRecord(e, 4, 179);
             auto r = std::make_shared<TimeChartRecordEntity>();
             r->price = "9.95";
             r->avgPrice = last.avgPrice;
             r->volume = "700";
             r->date = last.date + "+";
             e.fiveDayRecords[4]->records << r;
         },
         700, 800},
        {"an older day's minute corrected", 180, [](KLineChartEntity& e) { fdpRecord(e, 2, 100)->price = "10.12"; }, 300, 500},
        {"a full last day's final minute", 240, [](KLineChartEntity& e) { fdpRecord(e, 4, 239)->price = "9.93"; }, 780, 900},
        {"the scale widened", 180, [](KLineChartEntity& e) { fdpRecord(e, 4, 179)->price = "11.50"; }, 0, 60},
    };
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, 1}) {
        qvtest::useSkin(skin);
        for (const PictureCase& c : cases) {
            QVFiveDayTimeChart updated, fresh;
            for (QVFiveDayTimeChart* chart : {&updated, &fresh}) {
                chart->resize(900, 480);
                chart->show();
            }
            updated.drawFiveDayTimeChart(fdpEntity(c.lastDayMinutes), true, true);
            (void)qvtest::renderWidget(updated);
            c.change(*updated.timeChartEntity());
            updated.reloadData();
            const QImage partial = qvtest::renderWidget(updated);
            EXPECT_GE(updated.pictureRedrawnFrom(), c.earliest) << c.what;
            EXPECT_LE(updated.pictureRedrawnFrom(), c.latest) << c.what;

            auto same = fdpEntity(c.lastDayMinutes);
            c.change(*same);
            fresh.drawFiveDayTimeChart(same, true, true);
            const QImage whole = qvtest::renderWidget(fresh);

            ASSERT_EQ(partial.size(), whole.size());
            qsizetype differing = 0;
            QPoint first(-1, -1);
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    if (partial.pixel(x, y) != whole.pixel(x, y) && differing++ == 0)
                        first = QPoint(x, y);
            EXPECT_EQ(differing, 0) << c.what << " (skin " << skin << "), first at " << first.x() << ","
                                    << first.y();
        }
    }
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

} // namespace fivedaypicturetest
