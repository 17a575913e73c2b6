// The IPO centre against the local back end on the eve of a listing: opening the page fills all
// four lists of the subscription tab, selects the first recent IPO, and the 3-second refresh asks
// the news again only on its twentieth tick, within the request budget.
#include "analysis/ipo/QVNewStocIpo2.h"
#include "analysis/ipo/QVNewStockInfoVC.h"
#include "analysis/ipo/QVNewStockInformationVC.h"
#include "analysis/ipo/QVNewStockSituationVC.h"
#include "analysis/ipo/QVRecentNewStockesVC.h"
#include "analysis/ipo/QVSubscribeNewStockVC.h"
#include "analysis/ipo/QVSubsmissionCompanyVC.h"

#include "analysis/model/ipo/QVIpoPageLayout.h"
#include "data/clock/QVTimestamper.h"
#include "ui/controls/QVNewIPOEmptyVc.h"
#include "ui/controls/QVScroller.h"
#include "ui/grid/QVTableGrid.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QJsonArray>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

class IpoCentreLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        QVTimestamper::resetForTesting();
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T17:00:00+08:00")}))
            << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        connectSockets();
    }
    void TearDown() override
    {
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        membertest::BackendFixture::TearDown();
        QVTimestamper::resetForTesting();
    }
};

} // namespace

TEST_F(IpoCentreLive, OpeningThePageFillsTheFourListsAndTheTimerSparesTheNews)
{
    QVNewStocIpo2 page;
    page.resize(1400, 900);
    page.show();
    QVSubscribeNewStockVC* tab = page.subsNewStockVc();
    QVRecentNewStockesVC* recent = tab->recentNewStockesVc();
    QVNewStockSituationVC* performance = tab->newStockSituationVc();
    QVSubsmissionCompanyVC* filed = tab->subsmissionCompanyVc();
    QVNewStockInformationVC* news = tab->newStockInfoVc();
    ASSERT_TRUE(membertest::waitFor([&] {
        return recent->service().hasAnswer() && performance->service().hasAnswer() && filed->service().hasAnswer()
               && news->service().hasAnswer();
    }));
    ASSERT_FALSE(recent->dataArr().isEmpty());
    EXPECT_FALSE(performance->service().performanceRows().isEmpty());
    EXPECT_FALSE(filed->service().filedRows().isEmpty());
    EXPECT_LE(news->dataArr().size(), 500);
    EXPECT_FALSE(news->dataArr().isEmpty());

    // Row 0 of the recent IPOs is the page's security; its cells show the record's texts.
    ASSERT_TRUE(page.currentStock().has_value());
    EXPECT_EQ(page.currentStock()->securityCode(), QString::fromStdString(recent->dataArr().first().securitycode()));
    EXPECT_TRUE(recent->emptyVc()->isHidden());
    const StockIpoVo& first = recent->dataArr().first();
    EXPECT_FALSE(first.name().empty());
    // The detail pane shows that IPO from both of its answers.
    QVNewStockInfoVC* detail = page.subsNewStockRightInfo();
    ASSERT_TRUE(membertest::waitFor([&] { return detail->service().req1Success() && detail->service().req2Success(); }));
    EXPECT_NE(detail->labelText(QStringLiteral("priceTxt")), u"----");
    EXPECT_NE(detail->labelText(QStringLiteral("belongProTxt")), u"----");
    EXPECT_EQ(detail->labelText(QStringLiteral("stockName")), QString::fromStdString(first.name()));
    // The tab gave the recent list room for its rows (and, while its columns are wider than the
    // page, for its sideways scroll bar below them).
    const QRect frame = QVIpoPageLayout::subscribeFrames(tab->size(), int(recent->dataArr().size())).recent;
    EXPECT_EQ(recent->geometry().topLeft(), frame.topLeft());
    EXPECT_EQ(recent->width(), frame.width());
    EXPECT_GE(recent->height(), frame.height());
    EXPECT_LE(recent->height(), frame.height() + (recent->tableGrid()->horizontalScrollBar()->maximum() > 0 ? QVScroller::kThickness : 0));

    // Three ticks of the 3-second timer: the news and the delayed performance list stay quiet.
    clearRequests();
    for (int i = 0; i < 3; ++i)
        page.refreshStockNewsIpo(true);
    ASSERT_TRUE(membertest::waitFor([&] { return requests(IPOStockListQueryRequestMsgType).size() == 3; }));
    membertest::settle();
    EXPECT_EQ(requests(IPOStockNewsListQueryRequeatMsgType).size(), 0);
    EXPECT_EQ(requests(HqQueryStockIpoPerfListRequestMsgType).size(), 0);
    EXPECT_EQ(requests(IPOStockDeliveryListQueryRequestMsgType).size(), 3);
    // The detail pane has its answers: its refresh asks nothing again.
    EXPECT_EQ(requests(IPOStockDetailQueryRequestMsgType).size(), 0);
}
