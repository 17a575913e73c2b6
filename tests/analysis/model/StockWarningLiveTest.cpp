// The alert window's requests against the local back end over the real connections: a new alert
// (104) appears in the member's whole list (105), switching it off (112) moves it behind the
// switched-on ones, deleting it (106) removes it, all within the request budgets; the set-alert
// header's quote comes from the basic quote and its subscription follows the answer.
#include "analysis/model/alerts/QVStockWarningListService.h"
#include "analysis/model/alerts/QVStockWarningQuoteFeed.h"
#include "models/chart/KLineCommon.h"
#include "analysis/model/alerts/QVStockWarningSetRequest.h"

#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/socket/QVSocketManager.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <gtest/gtest.h>

namespace {

// Sends alert and quote requests through the classes the alert window uses and checks what a
// running back end returns. Each test hooks counters or lists to the callbacks, sends a request
// and waits until the callback has run, so no answer is read before it has arrived. After a change
// the list is fetched again, because the checks are about what the back end holds. The fixture
// opens the sockets once the base set-up is done and checks the request budgets at the end of each
// test.
class StockWarningLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        connectSockets();
    }
    void TearDown() override
    {
        // The budget is checked before the base tear-down, while the back end can still be asked,
        // and skipped when it is not running.
        if (backend.isRunning())
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        membertest::BackendFixture::TearDown();
    }

    // Asks for the list and waits for it.
    bool fetch(QVStockWarningListService& service, int& lists)
    {
        // The count is read before the request goes out, so an earlier list cannot satisfy the
        // wait.
        const int before = lists;
        service.requestMyWarningList();
        return membertest::waitFor([&] { return lists > before; });
    }
    static QVStockRemindPtr find(const QVStockWarningListService& service, const char* value)
    {
        // Values are compared as text, so an alert is found only if its value comes back exactly
        // as it was sent. Null means no match.
        for (const QVStockRemindPtr& r : service.allWarningArr())
            if (r->stockcode() == "00700.HK" && r->remindvalue() == value)
                return r;
        return nullptr;
    }
};

TEST_F(StockWarningLive, SetListSwitchOffAndDelete)
{
    QVStockWarningListService service;
    int lists = 0;
    QList<int> accepted;
    service.listDidArrive = [&] { ++lists; };
    // Collecting the message types lets the test tell an accepted change from an accepted
    // deletion.
    service.changeAccepted = [&](int type) { accepted << type; };
    QVStockWarningSetRequest page;
    int added = 0;
    page.accepted = [&] { ++added; };

    const QVStockModel stock =
        QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    StockRemindVo record;
    record.set_remindtype(1);
    record.set_remindvalue("99999");
    record.set_remindfreq(2);
    // Two alerts are needed: once the first is switched off, the second stays on and gives the
    // order check something to stand behind.
    for (const char* value : {"99999", "88888"}) {
        record.set_remindvalue(value);
        const int before = added;
        ASSERT_TRUE(page.requestSetStockWarning(record, stock));
        ASSERT_TRUE(membertest::waitFor([&] { return added > before; })) << "104 accepted";
    }

    ASSERT_TRUE(fetch(service, lists));
    QVStockRemindPtr first = find(service, "99999");
    ASSERT_TRUE(first) << "the new alert is listed";
    EXPECT_EQ(first->status(), 1);
    EXPECT_EQ(first->remindfreq(), 2);
    // The record sets no data type; the expected one is that of the stock passed along with it.
    EXPECT_EQ(first->datatype(), "10000");
    EXPECT_FALSE(first->id().empty());

    first->set_status(0);
    service.reqModifyStockWarning({first});
    ASSERT_TRUE(membertest::waitFor([&] { return accepted.contains(StockRemindModifyRequestMsgType); }));
    ASSERT_TRUE(fetch(service, lists));
    // Looked up again so that the status checked comes from the list just fetched, not from the
    // object edited above.
    first = find(service, "99999");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status(), 0);
    EXPECT_EQ(service.allWarningArr().last(), first) << "a switched-off alert comes last";
    const QVStockRemindPtr second = find(service, "88888");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status(), 1);

    service.reqDeleteMywarningList({first, second});
    ASSERT_TRUE(membertest::waitFor([&] { return accepted.contains(StockRemindDeleteRequestMsgType); }));
    ASSERT_TRUE(fetch(service, lists));
    EXPECT_FALSE(find(service, "99999"));
    EXPECT_FALSE(find(service, "88888"));
}

TEST_F(StockWarningLive, HeaderQuoteAndItsSubscription)
{
    // The subscription manager is shared by the whole process, so it is reset here and again at
    // the end.
    QVSocketSubscribeManager::resetForTesting();
    // Set before the feed is used, as the automatic refresh expected below goes with this
    // permission.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    QVStockWarningQuoteFeed feed;
    int draws = 0;
    feed.updated = [&] { ++draws; };
    feed.setSecurity(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    ASSERT_TRUE(feed.stockEntity());
    ASSERT_TRUE(KLineCommon::supportAutoRefresh(*feed.stockItem())) << "real-time HK quotes refresh by themselves";
    feed.requestQuote(true);
    // Nothing is waited for between the call and this check, so the first draw has to happen
    // inside requestQuote. Exactly one also means that setSecurity did not draw.
    EXPECT_EQ(draws, 1) << "drawn at once from the snapshot";
    // Text that is not a number converts to 0, so the wait goes on until a real price is there.
    ASSERT_TRUE(membertest::waitFor([&] { return feed.stockEntity()->lastPrice().toDouble() > 0; }));
    EXPECT_GE(draws, 2);
    const QVStockWarningQuoteFeed::HeaderTexts texts = QVStockWarningQuoteFeed::headerTexts(*feed.stockEntity());
    EXPECT_NE(texts.price, u"--");
    EXPECT_NE(texts.change, u"--");
    EXPECT_TRUE(feed.orderedItem()) << "the subscription follows the answer";
    EXPECT_FALSE(feed.refreshButtonVisible());

    // The same security asked again with a subscription in place sends no quote request.
    const int quotes = int(requests(31).size());
    feed.requestQuote(false);
    // Leaves time for an unwanted request to reach the back end; without the pause the counts
    // could agree too early.
    membertest::settle(200);
    EXPECT_EQ(int(requests(31).size()), quotes);
    feed.unSubscribeStockInfo();
    EXPECT_FALSE(feed.orderedItem());
    QVSocketSubscribeManager::resetForTesting();
}

TEST_F(StockWarningLive, AnOptionsAnswerBringsItsUnderlyingsPrice)
{
    QVStockWarningQuoteFeed feed;
    // Replacing the rule keeps this test independent of the member's market permissions.
    feed.supportAutoRefresh = [](const QVStockItem&) { return true; };
    feed.setSecurity(
        QVStockItem::itemWithCode(QStringLiteral("AAPL270115C190000"), QStringLiteral("AAPL call"), QStringLiteral("20010")));
    feed.requestQuote(true);
    // The related stock may still be null here, so the pointer is tested before its price is read.
    ASSERT_TRUE(membertest::waitFor([&] { return feed.relateStock() && feed.relateStock()->lastPrice().toDouble() > 0; }))
        << "the underlying's quote, asked after the option's answer";
    EXPECT_EQ(feed.stockEntity()->relatedSecurityCode(), u"AAPL");
    EXPECT_EQ(feed.relateStock()->securityCode(), u"AAPL");
    EXPECT_GT(feed.stockEntity()->lastPrice().toDouble(), 0);
    feed.unSubscribeStockInfo();
}

} // namespace
