// The CCASS hub against the local back end: the trade and report dates arrive, and every panel of
// the statistics page fills from the back end's answers (holding changes with their participants,
// short selling, outstanding positions, buybacks, top-5 concentration and transfer notices), all
// within the request budgets.
#include "analysis/ccass/QVCountingAnalysisVc.h"
#include "analysis/ccass/QVCountingStatisticsViewController.h"
#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "data/prefs/QVPreferenceManager.h"
#include "proto/envelope.pb.h"
#include "tests/analysis/ccass/CcassLiveClock.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Runs the hub against the back end that the base fixture provides. The base SetUp runs first;
// then the skin, the account and the two stored preferences of the transfer notices are put in a
// known state and the participant handle is reset, so nothing left by an earlier test decides what
// the page shows.
class CountingHubLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000153"); });
        QVPreferenceManager::removePreferenceValueByKey(QVStockTransferPromptModel::kSearchPreferenceKey);
        QVPreferenceManager::removePreferenceValueByKey(QVStockTransferPromptModel::kMenuPreferenceKey);
        QVCountingQueryParticipantHandle::resetForTesting();
    }
};

// A panel without rows may hold no list at all, so the null test must come before isEmpty().
bool filled(const QVCountingRankingBaseViewController* p) { return p->dataListArray() && !p->dataListArray()->isEmpty(); }

} // namespace

TEST_F(CountingHubLive, TheStatisticsPageFillsFromTheBackEnd)
{
    connectSockets();
    QVCountingAnalysisVc hub;
    const QDateTime marketNow = ccasstest::backendMarketNow(backend);
    ASSERT_TRUE(marketNow.isValid());
    // Must precede show(): the hub sends its date requests on starting and takes "yesterday" for
    // the trade dates from this clock.
    hub.setServerClock(ccasstest::hongKongClockFrom(marketNow));
    // The day is read in Hong Kong time: 17:00 UTC on 10 May is 01:00 on 11 May there, so the
    // market day is the 11th.
    const QDate marketDay = marketNow.toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
    // A panel shows just the rows that fit its height, so the shownRowCount() check below depends
    // on this size.
    hub.resize(1400, 760);
    hub.show();
    // Trade dates and report dates come in separate answers, in either order, so the wait needs
    // both. dateArray() holds the five newest of the 30 trade dates.
    ASSERT_TRUE(membertest::waitFor([&] { return hub.dateArray().size() == 5 && !hub.hollowDateArray().isEmpty(); }, 15000));
    EXPECT_EQ(hub.nearly30DatesArray().size(), 30);
    EXPECT_LT(QDate::fromString(hub.dateArray().first(), QStringLiteral("yyyy/MM/dd")), marketDay.addDays(1));

    QVCountingStatisticsViewController* page = hub.existingStatisticsVc();
    ASSERT_TRUE(page);
    ASSERT_TRUE(membertest::waitFor(
        [&] {
            for (QVCountingRankingBaseViewController* p : page->rankingPanels())
                if (!filled(p))
                    return false;
            return !page->stockTransferPromptVc()->dataArrayM().isEmpty();
        },
        20000)) << [&] {
        // Built only when the wait fails, to tell which panel is missing, as in "1 filled 2 empty
        // notices".
        std::string out;
        for (QVCountingRankingBaseViewController* p : page->rankingPanels())
            out += std::to_string(p->vcType()) + (filled(p) ? " filled " : " empty ");
        out += page->stockTransferPromptVc()->dataArrayM().isEmpty() ? "notices empty" : "notices";
        return out;
    }();
    for (QVCountingRankingBaseViewController* p : page->rankingPanels()) {
        SCOPED_TRACE(p->vcType());
        EXPECT_LE(p->dataListArray()->size(), 20);
        EXPECT_GT(p->shownRowCount(), 0);
        for (const QVRankingModel& row : *p->dataListArray()) {
            // Five characters means "00700", without the market suffix of "00700.HK".
            EXPECT_EQ(row.securityCode().size(), 5) << "bare codes";
            EXPECT_FALSE(row.stockName().isEmpty());
        }
    }
    // Holding changes name their participants from the directory or the answer.
    const QVRankingModel& change = page->addRankingVc()->dataListArray()->first();
    EXPECT_FALSE(change.participantName().isEmpty());
    EXPECT_GT(change.changePercent().toDouble(), 0) << "an increase";
    EXPECT_LT(page->reduceRankVc()->dataListArray()->first().changePercent().toDouble(), 0) << "a decrease";
    EXPECT_FALSE(page->hollowRankingVc()->dataListArray()->first().hollowPriceShow().isEmpty());
    EXPECT_FALSE(page->repoRankVc()->dataListArray()->first().repoPriceShow().isEmpty());
    EXPECT_FALSE(page->top5Vc()->dataListArray()->first().top5Percent().isEmpty());
    // The increase panel picks its first row once its list is in.
    EXPECT_EQ(page->addRankingVc()->currentSelecRow(), 0);

    // The outstanding positions of the newest report date.
    page->hollowRankingVc()->menuTableView()->selectTab(1, true);
    EXPECT_EQ(page->hollowRankingVc()->vcType(), 7);
    // Rows alone would not show that the outstanding positions have come with their figures, so
    // the wait also needs a share count.
    ASSERT_TRUE(membertest::waitFor([&] {
        return filled(page->hollowRankingVc()) && !page->hollowRankingVc()->dataListArray()->first().shortSellShares().isEmpty();
    }));
    // A missing percentage is shown as "--", so the closing "%" proves that a figure arrived.
    EXPECT_EQ(page->hollowRankingVc()->cellAt(0, "ColID_OpenShort").text.right(1), u"%");

    const QVStockTransferMessageModel& notice = page->stockTransferPromptVc()->dataArrayM().first();
    EXPECT_FALSE(notice.transferDate.isEmpty());
    EXPECT_FALSE(notice.rowSentence().isEmpty());
    EXPECT_GT(page->stockTransferPromptVc()->model()->totalCount(), 0);

    qvtest::saveShot(hub, QStringLiteral("ccass_hub_live.png"));

    // A few ticks: nothing is empty, nothing more is asked of the rankings.
    clearRequests();
    for (int i = 0; i < 8; ++i)
        hub.timerReloadEvent();
    // Requests travel over sockets; counting at once could miss one still on its way.
    membertest::settle(300);
    EXPECT_EQ(requests(ShareholdingChangeListRequestMsgType).size(), 0);
    EXPECT_EQ(requests(HqPublicQueryTradeDateListRequestMsgType).size(), 0);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}
