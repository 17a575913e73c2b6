// The CCASS participant directory beyond its records' rules: the search's limits on a long list,
// what a hit without a code shows, and the list loaded from the local back end once the platform
// connection is up (and not again while it is held), within the request budget.
#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "core/config/QVClientConfig.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"
#include "tests/analysis/ccass/CcassTestSupport.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// The request id is generated from the shared handle itself, so the answer counts as one to the
// handle's own request and no connection is needed. The tests search as soon as this returns, so
// they rely on the callback storing the list before it comes back.
void deliverDirectory(const AllBrokerCodeNameListResponse& list)
{
    QVCountingQueryParticipantHandle& h = QVCountingQueryParticipantHandle::shareHandle();
    h.participantListCallback(ccasstest::answer(list, CommonTools::generalRequestID(&h)));
}

// The message owns the returned entry, so a caller may fill it further but must not delete it. The
// texts go in as UTF-8, which protobuf strings expect.
BrokerVo* directoryBroker(AllBrokerCodeNameListResponse& list, const QString& code, const QString& name, const QString& shortName)
{
    BrokerVo* b = list.add_brokerlist();
    b->set_code(code.toStdString());
    b->set_name(name.toStdString());
    b->set_shortname(shortName.toStdString());
    return b;
}

// The handle is shared by the whole process, so it is reset on both sides of a test: a list left
// by one would change the hits of the next.
class ParticipantDirectory : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVCountingQueryParticipantHandle::resetForTesting();
        // Names follow the interface language, so it is fixed before a list is delivered and
        // compared.
        QVClientConfig::shareClientConfig().setLocalizedType(0);
    }
    void TearDown() override { QVCountingQueryParticipantHandle::resetForTesting(); }
};

} // namespace

TEST_F(ParticipantDirectory, SearchKeepsTheFirstHundredInListOrderAndSkipsShortNames)
{
    AllBrokerCodeNameListResponse list;
    // 130 entries, so that a limit of 100 really cuts. The number is padded to five digits: 7
    // gives B00007, and "B0" is found in every one of these codes.
    for (int i = 0; i < 130; ++i)
        directoryBroker(list, QStringLiteral("B%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("栖梧证券%1").arg(i),
               QStringLiteral("栖梧%1").arg(i));
    // Only the short name holds "ZX", and no text of this entry holds a "B".
    directoryBroker(list, QStringLiteral("C00019"), QStringLiteral("澄湾银行(托管)"), QStringLiteral("澄湾ZX"));
    deliverDirectory(list);

    // The query is lower case while the codes are upper case, so a hit also shows that case is
    // ignored.
    const auto hits = QVCountingQueryParticipantHandle::searchWithParticipantString(QStringLiteral("b0"), 100);
    ASSERT_TRUE(hits);
    ASSERT_EQ(hits->size(), 100);
    EXPECT_EQ(hits->first().participantCode(), u"B00000");
    EXPECT_EQ(hits->last().participantCode(), u"B00099");
    EXPECT_EQ(hits->last().participantShortName(), u"栖梧99");
    // With room for 500, all 130 B entries come back and the 131st, C00019, does not.
    EXPECT_EQ(QVCountingQueryParticipantHandle::searchWithParticipantString(QStringLiteral("B"), 500)->size(), 130);
    EXPECT_TRUE(QVCountingQueryParticipantHandle::searchWithParticipantString(QStringLiteral("ZX"), 100)->isEmpty())
        << "short names are not searched";
    EXPECT_TRUE(QVCountingQueryParticipantHandle::searchWithParticipantString(QStringLiteral("nobody"), 100)->isEmpty());
}

TEST_F(ParticipantDirectory, AHitWithoutACodeShowsItsShortNameAsName)
{
    AllBrokerCodeNameListResponse list;
    // Both full names contain the searched text, so both entries are hits and only the missing
    // code sets them apart.
    directoryBroker(list, QString(), QStringLiteral("琼枝结算"), QStringLiteral("琼枝"));
    directoryBroker(list, QStringLiteral("A00001"), QStringLiteral("琼枝清算"), QStringLiteral("琼清"));
    deliverDirectory(list);
    const auto hits = QVCountingQueryParticipantHandle::searchWithParticipantString(QStringLiteral("琼枝"), 100);
    ASSERT_TRUE(hits);
    ASSERT_EQ(hits->size(), 2);
    EXPECT_TRUE(hits->at(0).participantCode().isEmpty());
    EXPECT_EQ(hits->at(0).participantName(), u"琼枝");
    EXPECT_EQ(hits->at(1).participantName(), u"琼枝清算");
    EXPECT_FALSE(QVCountingQueryParticipantHandle::searchPaticipantWithParticipantCode(QString()))
        << "an entry without a code is not cached";
}

namespace {

// The base fixture is set up first and torn down last, so the backend queries in TearDown still
// run inside its lifetime.
class ParticipantDirectoryLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        QVCountingQueryParticipantHandle::resetForTesting();
        QVClientConfig::shareClientConfig().setLocalizedType(0);
    }
    void TearDown() override
    {
        // Without a running backend there is nothing to ask, so both checks are passed over.
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        QVCountingQueryParticipantHandle::resetForTesting();
        membertest::BackendFixture::TearDown();
    }
};

} // namespace

TEST_F(ParticipantDirectoryLive, LoadsOnceTheConnectionIsReadyAndNotAgainWhileHeld)
{
    connectSockets();
    QVCountingQueryParticipantHandle& directory = QVCountingQueryParticipantHandle::shareHandle();
    EXPECT_TRUE(directory.requestParticipantsIfMissing());
    // The answer arrives asynchronously; the lookups below need the list, so the test stops here
    // if it never comes.
    ASSERT_TRUE(membertest::waitFor([&] { return !directory.participants().isEmpty(); }));
    EXPECT_FALSE(directory.requestParticipantsIfMissing()) << "a held list is not asked for again";
    // Counted at the backend: the refused second call must not have sent anything either.
    EXPECT_EQ(requests(AllBrokerCodeNameListRequestMsgType).size(), 1);

    const auto custodian = QVCountingQueryParticipantHandle::searchPaticipantWithParticipantCode(QStringLiteral("C00019"));
    ASSERT_TRUE(custodian);
    EXPECT_FALSE(custodian->participantName().isEmpty());
    EXPECT_FALSE(custodian->participantShortName().isEmpty());
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    const auto english = QVCountingQueryParticipantHandle::searchPaticipantWithParticipantCode(QStringLiteral("C00019"));
    // Put back before the assertion, because a failing ASSERT leaves the test at once and the
    // shared configuration would keep language 2.
    QVClientConfig::shareClientConfig().setLocalizedType(0);
    ASSERT_TRUE(english);
    EXPECT_NE(english->participantName(), custodian->participantName()) << "names follow the interface language";

    const auto hits = QVCountingQueryParticipantHandle::searchWithParticipantString(QStringLiteral("c000"), 100);
    ASSERT_TRUE(hits);
    EXPECT_FALSE(hits->isEmpty());
    // The backend's list is not fixed here, so each hit is checked for the text instead of
    // counting hits. The check uses capitals because the search ignores case.
    for (const QVParticipantModel& m : *hits)
        EXPECT_TRUE(m.participantCode().contains(u"C000") || m.participantName().contains(u"C000"))
            << m.participantCode().toStdString();
}
