// The participant history pane against the local back end: a participant's five largest
// positions arrive for each ranking as dated lines of a year, the pointer's values reach the
// legend, the refresh tick asks nothing once lines are in, and the right-hand panel follows the
// first line's security; all within the request budgets.
#include "analysis/ccass/QVParticipantHistoryViewController.h"
#include "analysis/ccass/QVParticipantRightChartViewController.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/envelope.pb.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "ui/controls/QVTipsButton.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

class ParticipantHistoryLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000153"); });
        QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(QVParticipantHistoryModel::kExpandStatusKey));
    }
};

} // namespace

TEST_F(ParticipantHistoryLive, TheTopFiveOfEachRankingComeFromTheBackEnd)
{
    connectSockets();
    QVParticipantHistoryViewController pane;
    pane.resize(760, 400);
    pane.show();
    const QDate day = QDate::currentDate();
    pane.setParticipantDate(QVParticipantModel::participantWithCode(QStringLiteral("C00019"), QString(), QString()), day);
    ASSERT_TRUE(membertest::waitFor([&] { return pane.model()->infoModels().size() == 5; }, 15000));

    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        if (type > 0) {
            const int before = pane.model()->requestCount();
            pane.typeMenuItemClick(type);
            EXPECT_EQ(pane.model()->requestCount(), before + 1);
            ASSERT_TRUE(membertest::waitFor([&] { return pane.lineChartView()->drawType() == type; }, 15000));
        }
        const QList<QVHistoryStockItemModel>& lines = pane.model()->infoModels();
        ASSERT_EQ(lines.size(), 5);
        EXPECT_GT(pane.model()->dateArr().size(), 100) << "a year of trade dates";
        EXPECT_GE(QDate::fromString(pane.model()->dateArr().first(), QStringLiteral("yyyy-MM-dd")),
                  QVParticipantHistoryModel::startDateFor(day));
        double previous = 1e300;
        for (const QVHistoryStockItemModel& line : lines) {
            EXPECT_EQ(line.code().size(), 5);
            EXPECT_EQ(line.dataArray()->size(), pane.model()->dateArr().size());
            const double latest = line.holdingPercent().toDouble();
            EXPECT_LE(latest, previous) << "largest first";
            previous = latest;
            EXPECT_EQ(line.holdingPercentShow().endsWith(u'%'), type != 2);
        }
        EXPECT_EQ(pane.stockIndicatorView()->items().size(), 5);
        EXPECT_EQ(pane.lineChartView()->chartLayout().valueLabels().size(), 6);
        EXPECT_FALSE(pane.lineChartView()->chartLayout().monthMarks().isEmpty());
    }

    // The pointer in the middle of the chart: the legend shows that date's values.
    QVParticipantQueryHistoryLineChartView* chart = pane.lineChartView();
    chart->mouseEnteredChart();
    chart->handleMouseMovedActionWithPoint(QPointF(chart->width() / 2.0, 100));
    const qsizetype index = chart->hoverIndex();
    ASSERT_GE(index, 0);
    EXPECT_EQ(pane.stockIndicatorView()->items().at(0)->valueText(),
              pane.model()->infoModels().at(0).dataArray()->at(index).holdPercent());
    chart->mouseExitedChart();
    // Loaded on its first showing, the pane shows its legend and chart with the lines.
    const QImage shot = qvtest::saveShot(pane, QStringLiteral("ccass_participant_history_live.png"));
    EXPECT_TRUE(pane.lineChartView()->isVisible());
    EXPECT_TRUE(pane.expendBtn()->isVisible());
    EXPECT_TRUE(qvtest::hasColor(shot, pane.lineChartView()->geometry().adjusted(2, 20, -2, -20),
                                 QVParticipantHistoryModel::lineColor(0), 24));

    QVParticipantRightChartViewController right;
    right.resize(420, 760);
    right.show();
    right.setStockItem(QVStockItem(pane.model()->infoModels().first().code() + QStringLiteral(".HK"),
                                   pane.model()->infoModels().first().name(), QStringLiteral("10000")));
    EXPECT_EQ(right.dayChartVc()->stockItem()->securityCode(), pane.model()->infoModels().first().code() + QStringLiteral(".HK"));

    // Ticks with lines in: nothing more is asked.
    clearRequests();
    for (int i = 0; i < 4; ++i)
        pane.threeSecondEvent();
    membertest::settle(300);
    EXPECT_EQ(requests(BrokerShareholdingTopListRequestMsgType).size(), 0);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}
