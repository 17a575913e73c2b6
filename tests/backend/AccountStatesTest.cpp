// The demo members' market accounts as the login answer states them: opened, an application under
// review, or none (the terminal offers to open an account only for the last).
#include "backend/accounts/AccountStore.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace backend;

TEST(AccountStates, EachMembersMarketsAreOpenedUnderReviewOrNone)
{
    AccountStore accounts;
    QString error;
    ASSERT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error)) << error.toStdString();
    const QStringList us{QStringLiteral("P")};
    const QStringList aShares{QStringLiteral("t"), QStringLiteral("v")};
    struct Case {
        const char* member;
        const char* us;
        const char* aShares;
        bool futures;
    };
    for (const Case& c : {Case{"80000001", "2", "2", true}, Case{"80000002", "2", "0", false},
                          Case{"80000004", "1", "0", false}, Case{"80000005", "0", "0", false},
                          Case{"80000006", "2", "0", true}, Case{"80000007", "0", "0", false}}) {
        SCOPED_TRACE(c.member);
        const SimAccount* a = accounts.findByMember(QString::fromLatin1(c.member));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->marketAccountStatus(us), QString::fromLatin1(c.us));
        EXPECT_EQ(a->marketAccountStatus(aShares), QString::fromLatin1(c.aShares));
        EXPECT_EQ(a->hasFuturesAccount(), c.futures);
    }
}

// The trade unlock reports a futures account as usable ("ok") exactly for the members that hold
// one, and those members' feature white list opens the futures trade tab (type 35).
TEST(AccountStates, AMemberWhoseUnlockOpensFuturesHoldsAFuturesAccountAndItsTab)
{
    AccountStore accounts;
    QString error;
    ASSERT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error)) << error.toStdString();
    QFile file(qvtest::backendDataDir() + QStringLiteral("/permissions.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject permissions = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject members = permissions.value(u"members").toObject();
    int withFutures = 0;
    for (const SimAccount& a : accounts.accounts()) {
        SCOPED_TRACE(a.memberId.toStdString());
        const bool opens = a.login.value(u"trade").toObject().value(u"futures").toString() == u"ok";
        EXPECT_EQ(opens, a.hasFuturesAccount());
        if (!opens)
            continue;
        ++withFutures;
        const QJsonObject record =
            members.contains(a.memberId) ? members.value(a.memberId).toObject() : permissions.value(u"default").toObject();
        EXPECT_TRUE(record.value(u"bizWhiteList").toObject().value(u"35").toBool());
    }
    EXPECT_GE(withFutures, 2);
}
