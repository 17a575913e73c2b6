// The quote-level switch check: whether the member has opened a securities account comes from
// its accounts, so a member with accounts is never led to the account opening.
#include "backend/BackendServer.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "tests/support/BackendServerFixture.h"

#include <gtest/gtest.h>

namespace {

class QuoteSwitchCheck : public qvtest::BackendServerFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startServer()); }
};

} // namespace

TEST_F(QuoteSwitchCheck, AccountOpenedFollowsTheMembersAccounts)
{
    struct Case {
        const char* member;
        const char* opened;
        const char* hkReal;
    } cases[] = {
        {"80000001", "1", "1"}, // accounts and quote levels of its own
        {"80000006", "1", "0"}, // margin accounts, the default (basic) quote levels
        {"80000007", "0", "0"}, // no securities account
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const QString sid = QStringLiteral("sid-") + QString::fromLatin1(c.member);
        backend::tradequotes::entitlementsOf(*server)->bindSession(sid, QString::fromLatin1(c.member));
        const QJsonObject answer = post(QStringLiteral("/config/switch-hq/check/pc/v1"),
                                        {{QStringLiteral("type"), QStringLiteral("HK_LV2")}}, sid);
        const QJsonObject data = answer.value(u"data").toObject();
        EXPECT_EQ(data.value(u"AC_OPENED").toString(), QString::fromLatin1(c.opened));
        EXPECT_EQ(data.value(u"PERM_HK_REAL").toString(), QString::fromLatin1(c.hkReal));
    }
    // A session of nobody has opened nothing.
    const QJsonObject nobody = post(QStringLiteral("/config/switch-hq/check/pc/v1"), {}, QStringLiteral("sid-none"));
    EXPECT_EQ(nobody.value(u"data").toObject().value(u"AC_OPENED").toString(), u"0");
}
