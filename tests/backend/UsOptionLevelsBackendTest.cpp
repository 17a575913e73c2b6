// A US option's bid and ask levels in the quote snapshot (request 66) go where its book pushes go:
// to a member with option quotes or holding the option, whatever permission flag the request
// carries; the snapshot's other figures, and a stock's levels, go to everyone.
#include "backend/BackendServer.h"
#include "backend/accounts/AccountStore.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <gtest/gtest.h>

namespace {

const QString kLevelsOption = QStringLiteral("AAPL260116C185000");

class UsOptionLevels : public qvtest::BackendServerFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startServer(kLevelsOption)); }

    HqDetailBySecurityCodesResponse detail(const char* sid, const char* permissionFlag)
    {
        HqRealTimeQueryDetailRequest req;
        req.set_securitycodes(
            "[{\"securityCode\":\"AAPL260116C185000\",\"dataType\":\"20003\"},{\"securityCode\":\"AAPL\",\"dataType\":\"20000\"}]");
        req.set_permissionflag(permissionFlag);
        req.set_apiversion("5");
        int code = -1;
        const auto out = qvtest::askQuoteHandlerAs<HqDetailBySecurityCodesResponse>(*server, 66, req, sid, &code);
        EXPECT_EQ(code, 0);
        return out;
    }
};

} // namespace

TEST_F(UsOptionLevels, TheSnapshotGivesAnOptionsLevelsOnlyWhereItsBookGoes)
{
    backend::EntitlementService* ent = backend::tradequotes::entitlementsOf(*server);
    ASSERT_TRUE(ent);
    ent->bindSession(QStringLiteral("sid-rights"), QStringLiteral("80000001")); // option quotes
    ent->bindSession(QStringLiteral("sid-none"), QStringLiteral("80000002"));   // none, holds nothing
    ent->bindSession(QStringLiteral("sid-holder"), QStringLiteral("80000006")); // none, holds the option
    backend::SimAccount* holder = server->accounts().findByMember(QStringLiteral("80000006"));
    ASSERT_TRUE(holder);
    backend::SimPosition held;
    held.code = kLevelsOption;
    held.quantity = 2;
    holder->positions << held;

    struct Case {
        const char* sid;
        const char* permissionFlag;
        bool levels;
    } cases[] = {
        {"sid-rights", "", true},
        {"sid-none", "", false},
        {"sid-none", "1", false}, // the flag claims a holding the account does not have
        {"sid-holder", "", true},
        {"sid-holder", "1", true},
        {"", "1", false}, // no member session at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sid << " flag \"" << c.permissionFlag << "\"");
        const HqDetailBySecurityCodesResponse d = detail(c.sid, c.permissionFlag);
        ASSERT_EQ(d.data_size(), 2);
        const HqDetailBySecurityCodesVO& option = d.data(0);
        ASSERT_EQ(option.securitycode(), kLevelsOption.toStdString());
        EXPECT_FALSE(option.lastprice().empty());
        for (const std::string* level : {&option.bidprice(), &option.askprice(), &option.bidvol(), &option.askvol()})
            EXPECT_EQ(!level->empty(), c.levels);
        // The stock beside it keeps its levels.
        const HqDetailBySecurityCodesVO& stock = d.data(1);
        EXPECT_FALSE(stock.bidprice().empty());
        EXPECT_FALSE(stock.askvol().empty());
    }
}
