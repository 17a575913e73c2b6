// The holding history window against the local back end: a holdings row's notification opens
// the window on the pair, the page fills its table, chart and value panel from the back end's
// first page, a scroll of the chart to its oldest date brings the next page, and a few ticks ask
// for nothing more, all within the request budgets.
#include "analysis/ccass/QVCountingAnalysisVc.h"
#include "analysis/ccass/QVHoldingHistoryChangedVc.h"
#include "analysis/ccass/QVHoldingHistoryChangedWC.h"
#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/envelope.pb.h"
#include "tests/analysis/ccass/CcassLiveClock.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

class HoldingHistoryLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000153"); });
        QVCountingQueryParticipantHandle::resetForTesting();
    }
};

} // namespace

TEST_F(HoldingHistoryLive, TheWindowFillsFromTheBackEndWithinItsBudget)
{
    connectSockets();
    QVCountingAnalysisVc hub;
    const QDateTime marketNow = ccasstest::backendMarketNow(backend);
    ASSERT_TRUE(marketNow.isValid());
    hub.setServerClock(ccasstest::hongKongClockFrom(marketNow));
    const QDate marketDay = marketNow.toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
    hub.resize(1200, 700);
    hub.show();
    QVNotificationCenter::defaultCenter().postNotification(
        QStringLiteral("KQVNotifyShowHistoryWindow"), nullptr,
        {{QStringLiteral("item"), QVariant::fromValue(QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                                                  QStringLiteral("10000")))},
         {QStringLiteral("partcipant"),
          QVariant::fromValue(QVParticipantModel::participantWithCode(QStringLiteral("C00019"), QString(), QStringLiteral("汇丰")))},
         {QStringLiteral("currentDate"), marketDay.toString(QStringLiteral("yyyy-MM-dd"))}});
    ASSERT_TRUE(membertest::waitFor([&] { return hub.historyWindow() && !hub.historyWindow()->changedVcs().isEmpty(); }));
    QVHoldingHistoryChangedWC* w = hub.historyWindow();
    QVHoldingHistoryChangedVc* page = w->changedVcs().first();
    ASSERT_TRUE(membertest::waitFor([&] { return !page->model()->holdList().isEmpty(); }, 15000));

    const QList<Shareholding>& list = page->model()->holdList();
    EXPECT_LE(list.size(), 250);
    for (qsizetype i = 1; i < list.size(); ++i)
        ASSERT_GT(list.at(i - 1).holdingdate(), list.at(i).holdingdate()) << "newest first, one record a date";
    EXPECT_EQ(page->tableView()->numberOfRows(), list.size());
    QVHoldingHistoryChart* chart = page->historyHoldChart()->historyChart();
    EXPECT_GT(chart->holdingList().size(), 0);
    EXPECT_EQ(chart->holdingList().last().holdingdate(), list.first().holdingdate());
    EXPECT_TRUE(page->ratioValueLabel()->text().endsWith(u'%'));
    EXPECT_NE(page->closeValueLabel()->text(), QStringLiteral("0.000")) << "the newest record's close";
    ASSERT_TRUE(membertest::waitFor([&] { return !page->lblPriceZdf()->text().isEmpty(); }, 15000)) << "the basic quote";
    qvtest::saveShot(*w, QStringLiteral("holding_history_live.png"));

    // The chart scrolled to its oldest date asks for the next page, which extends the list.
    if (list.size() == 250) {
        const std::string oldest = list.last().holdingdate();
        chart->setContentOffset(QPoint(0, 0));
        chart->scrollViewScrollDidEnd(chart);
        ASSERT_TRUE(membertest::waitFor([&] { return page->model()->holdList().size() > 250; }, 15000));
        EXPECT_LT(page->model()->holdList().last().holdingdate(), oldest);
    }

    // A few ticks with the list filled: at most the quote, never the history again.
    clearRequests();
    for (int i = 0; i < 3; ++i)
        hub.timerReloadEvent();
    membertest::settle(300);
    EXPECT_EQ(requests(BrokerShareholdingListRequestMsgType).size(), 0);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}
