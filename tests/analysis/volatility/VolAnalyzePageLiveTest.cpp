// The volatility analysis page against the back end: for TSLA every pane gets its answers (day
// and minute index records, daily put/call ratios and the expiry statistics, the expiry list and
// the term-structure strikes), the figures read as the panes show them (the skew index in
// percent, minutes as times), and the page stays within the request budgets.
#include "analysis/model/volatility/QVVolatiIndexService.h"
#include "analysis/volatility/QVOptionVolAnalyzeVc.h"
#include "analysis/volatility/QVTransactionHoldVc.h"
#include "analysis/volatility/QVVolatiIndexVc.h"
#include "core/common/CommonToolsContext.h"
#include "core/common/TextNumber.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QJsonArray>
#include <QJsonObject>

namespace volpagelive {

using membertest::waitFor;

class VolAnalyzePageLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The panes date their requests by the server clock: with no session synced to this back
        // end, the local clock stands in (a provider another test installed would read unsynced).
        qv::setServerClockProvider({});
        // A Wednesday in the US regular session, so that the day has its index minutes.
        backend.control(QStringLiteral("/market/clock"),
                        {{QStringLiteral("time"), QStringLiteral("2026-12-16T15:00:00-05:00")}, {QStringLiteral("speed"), 1}});
        connectSockets(QStringLiteral("sid-volatility"));
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000126"); });
        QVPreferenceManager::setPreferenceValue(QVariant(), QString::fromLatin1(qv::volanalyze::kHistoryStockItemsKey));
        auto tsla = std::make_shared<QVStockModel>(QVStockItem::itemWithCode<QVStockModel>(
            QStringLiteral("TSLA"), QStringLiteral("Tesla"), QStringLiteral("20000")));
        QVDataCenter::shareInstance().setStock(tsla, QStringLiteral("TSLA"));
    }
    void TearDown() override
    {
        if (backend.isRunning()) {
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(),
                      QJsonArray());
        }
        QVDataCenter::resetForTesting();
        membertest::BackendFixture::TearDown();
    }
};

} // namespace volpagelive

using namespace volpagelive;

TEST_F(VolAnalyzePageLive, EveryPaneGetsItsAnswersForTsla)
{
    QVOptionVolAnalyzeVc page;
    page.resize(1300, 820);
    page.show();
    QVVolatiIndexService& index = page.volatiIdxVc()->service();
    auto* putCall = qobject_cast<QVTransactionHoldVc*>(page.pane(QVOptionVolAnalyzeVc::PutCallPane));
    ASSERT_TRUE(putCall);
    ASSERT_TRUE(waitFor([&] {
        return !index.dayKDataArray().isEmpty() && !index.fsDataArray().isEmpty()
               && !putCall->service().usOptionPcrArray().isEmpty()
               && !putCall->service().usOptionVixMinutesArray().isEmpty() && !page.expireDates().isEmpty()
               && page.strikeList().has_value();
    }, 30000)) << "day " << index.dayKDataArray().size() << " minutes " << index.fsDataArray().size() << " ratios "
        << putCall->service().usOptionPcrArray().size() << " expiries " << page.expireDates().size();

    EXPECT_EQ(index.dayKDataArray().size(), QVVolatiIndexService::kDayPage) << "a full first page";
    const QVOptionModel& today = *index.dayKDataArray().last();
    const double skew = qv::textDoubleValue(today.skewIndex);
    EXPECT_GT(skew, 0.5) << today.skewIndex.toStdString();
    EXPECT_LT(skew, 60) << "a skew index in percent: " << today.skewIndex.toStdString();
    EXPECT_EQ(index.fsDataArray().first()->klineDate.size(), 4) << index.fsDataArray().first()->klineDate.toStdString();
    EXPECT_TRUE(page.expireDates()[0]->selected);
    EXPECT_EQ(page.strikeList()->selected.size(), 2);
    EXPECT_FALSE(page.pane(QVOptionVolAnalyzeVc::StructPane)->strikePriceArr().isEmpty());

    // A few ticks with everything held ask for nothing more than the panes' own refreshes.
    for (int i = 0; i < 3; ++i)
        page.threeSecondEvent();
    membertest::settle();
}
