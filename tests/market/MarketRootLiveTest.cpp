// The market module's root page against the local back end: once made, it tells the quote REST
// host that the member entered the market module (the level-2 entry), with the member's id.
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "market/home/QVMarketVC.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"

#include <gtest/gtest.h>

namespace {

class MarketRootLive : public qvtest::TradeBackendFixture {
protected:
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:30:00+08:00")};
    }
    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        savedMember = UserModel::currentUser().memberId();
        UserModel::currentUser().setMemberId(memberId());
    }
    void TearDown() override
    {
        root.reset();
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        UserModel::currentUser().setMemberId(savedMember);
        launch.reset();
        TradeBackendFixture::TearDown();
    }
    int level2Calls() { return backend.controlGet(QStringLiteral("/hq/level2In")).value(u"calls").toInt(); }

    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<QVMarketVC> root;
    QString savedMember;
};

TEST_F(MarketRootLive, TheLevel2EntryGoesOutWithTheMembersId)
{
    ASSERT_EQ(level2Calls(), 0);
    root = std::make_unique<QVMarketVC>();
    root->resize(1400, 700);
    root->show();
    ASSERT_TRUE(waitFor([&] { return level2Calls() >= 1; }));
    EXPECT_EQ(backend.controlGet(QStringLiteral("/hq/level2In")).value(u"memberId").toString(), memberId());
}

} // namespace
