// The demo members' market accounts as the login answer states them: opened, an application under
// review, or none (the terminal offers to open an account only for the last).
#include "backend/accounts/AccountStore.h"
#include "backend/login/LoginCrypto.h"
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
    for (const Case& c : {Case{"80000001", "2", "2", true}, Case{"80000002", "2", "0", true},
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

// The trade unlock reports a futures account as usable ("ok") or locked exactly for the members
// that hold one, and those members' feature white list opens the futures trade tab (type 35): a
// member whose futures account is locked sees the tab and hears at the unlock that it is locked.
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
        const QString futures = a.login.value(u"trade").toObject().value(u"futures").toString();
        const bool opens = futures == u"ok" || futures == u"locked";
        EXPECT_EQ(opens, a.hasFuturesAccount());
        if (!opens)
            continue;
        ++withFutures;
        const QJsonObject record =
            members.contains(a.memberId) ? members.value(a.memberId).toObject() : permissions.value(u"default").toObject();
        EXPECT_TRUE(record.value(u"bizWhiteList").toObject().value(u"35").toBool());
    }
    EXPECT_GE(withFutures, 3);
}

// The README's table of demo members is what the seeded accounts hold: the mobile, the login
// password, the trade password, a trade password marked as never set, a locked login, and the
// futures account (none, locked or usable) of every member it lists.
TEST(AccountStates, TheReadmesDemoMembersAreTheSeededAccounts)
{
    AccountStore accounts;
    QString error;
    ASSERT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error)) << error.toStdString();
    QFile readme(qvtest::sourceDir() + QStringLiteral("/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(u'\n')) {
        // | +86 13800000001 | Demo1234 | 246810 | 80000001 | what it shows |
        const QStringList cells = line.split(u'|');
        if (cells.size() < 7 || !cells.at(4).trimmed().startsWith(u"8000000"))
            continue;
        ++rows;
        const QString mobile = cells.at(1).trimmed().section(u' ', 1);
        const QByteArray loginPassword = cells.at(2).trimmed().toUtf8();
        const QString tradePassword = cells.at(3).trimmed();
        const QString member = cells.at(4).trimmed();
        const QString shows = cells.at(5);
        SCOPED_TRACE(member.toStdString());
        const SimAccount* a = accounts.findByMember(member);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->login.value(u"mobile").toString(), mobile);
        EXPECT_TRUE(LoginCrypto::checkPassword(a->login.value(u"password").toObject(), loginPassword));
        EXPECT_EQ(a->login.value(u"locked").toBool(), shows.contains(u"every login is refused"));
        const QJsonObject trade = a->login.value(u"trade").toObject();
        if (tradePassword != u"-") {
            EXPECT_TRUE(AccountStore::checkTradePassword(*a, tradePassword.toUtf8())) << "the trade password " << tradePassword.toStdString();
            EXPECT_EQ(trade.value(u"tradePwdSet").toString() == u"0", shows.contains(u"not having set a trade password"))
                << "a trade password the README gives is one the unlock takes";
        }
        if (shows.contains(u"no futures"))
            EXPECT_FALSE(a->hasFuturesAccount());
        else if (shows.contains(u"futures account locked"))
            EXPECT_EQ(trade.value(u"futures").toString(), u"locked");
        else if (shows.contains(u"futures"))
            EXPECT_EQ(trade.value(u"futures").toString(), u"ok");
        // A locked futures account is told at the futures unlock, which the member reaches only
        // with a trade password set and given.
        if (trade.value(u"futures").toString() == u"locked") {
            EXPECT_NE(tradePassword, u"-") << "a locked futures account nobody can unlock to see";
            EXPECT_NE(trade.value(u"tradePwdSet").toString(), u"0") << "a locked futures account behind an unset trade password";
        }
    }
    EXPECT_EQ(rows, 7) << "every demo member of the README's table";
}
