/*
 * Checks how request ids are built and how an answer finds its way back to its owner. An owned id
 * is the owner's text, an underscore, milliseconds and a sequence number, and matching looks only
 * at the part before the underscore. Tests that need exact times use the fixture, which installs a
 * fixed clock and resets it afterwards; the others run on the normal clock.
 */
#include "core/common/CommonTools.h"

#include <QObject>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The clock is shared by the whole process. TearDown also runs when an ASSERT ends the test body
// early, so a fixed clock does not reach the next test.
struct RequestIdClock : ::testing::Test {
    void TearDown() override { qv::resetCommonToolsContextForTesting(); }
};

TEST_F(RequestIdClock, OwnedIdIsOwnerUnderscoreTruncatedMillisecondsAndSequence)
{
    // This is 1700000000123.9 ms, so truncating gives ...123 while rounding would give ...124.
    qv::setRequestIdClockForTesting([] { return 1700000000.1239; });
    qv::RequestOwnerToken owner;
    const QString id = CommonTools::generalRequestID(owner);
    const QString prefix = owner.text() + QStringLiteral("_1700000000123");
    ASSERT_TRUE(id.startsWith(prefix)) << id.toStdString();
    // No separator stands between the milliseconds and the sequence, so it can only be cut out by
    // the known prefix length.
    const QString sequence = id.mid(prefix.size());
    bool ok = false;
    const qulonglong n = sequence.toULongLong(&ok);
    EXPECT_TRUE(ok);
    EXPECT_LT(n, 1ull << 31);
    EXPECT_FALSE(sequence.startsWith(u'0') && sequence.size() > 1) << "no padding";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^0x[0-9a-f]+$")).match(owner.text()).hasMatch());

    const QString anonymous = CommonTools::generalRequestID();
    EXPECT_TRUE(anonymous.startsWith(QStringLiteral("1700000000123")));
    EXPECT_FALSE(anonymous.contains(u'_'));
}

TEST_F(RequestIdClock, IdsMadeInTheSameMillisecondAreStillDistinct)
{
    // With the time standing still only the sequence can differ; a repeated id would collapse in
    // the set and leave fewer than 1000.
    qv::setRequestIdClockForTesting([] { return 1700000000.5; });
    qv::RequestOwnerToken owner;
    QSet<QString> ids;
    for (int i = 0; i < 1000; ++i)
        ids.insert(CommonTools::generalRequestID(owner));
    EXPECT_EQ(ids.size(), 1000);
}

TEST(RequestId, MatchingIsOnTheOwnerPartOnly)
{
    qv::RequestOwnerToken owner, other;
    const QString id = CommonTools::generalRequestID(owner);
    EXPECT_TRUE(CommonTools::judgeRequestIDHandleByObject(id, owner));
    EXPECT_FALSE(CommonTools::judgeRequestIDHandleByObject(id, other));
    EXPECT_EQ(CommonTools::addressStringFromRequestID(id), owner.text());

    // The last case contains the owner's text, but the part before the underscore is longer, so
    // matching has to compare that whole part.
    struct Case {
        const char* name;
        QString id;
    } cases[] = {
        {"anonymous id", CommonTools::generalRequestID()},
        {"empty id", QString()},
        {"id without underscore", QStringLiteral("17000000001231234")},
        {"other owner's id", CommonTools::generalRequestID(other)},
        {"owner text only as a suffix", QStringLiteral("x") + owner.text() + QStringLiteral("_1")},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(CommonTools::judgeRequestIDHandleByObject(c.id, owner)) << c.name;
    EXPECT_TRUE(CommonTools::addressStringFromRequestID(QStringLiteral("123")).isNull());
    EXPECT_EQ(CommonTools::addressStringFromRequestID(QStringLiteral("a_b_c")), QStringLiteral("a"));
}

TEST(RequestId, TokensAreNeverInheritedByLaterOwners)
{
    auto first = std::make_unique<qv::RequestOwnerToken>();
    const QString oldId = CommonTools::generalRequestID(*first);
    first.reset();
    // A new owner (possibly at the same address) must not accept the dead owner's answers.
    for (int i = 0; i < 100; ++i) {
        auto next = std::make_unique<qv::RequestOwnerToken>();
        EXPECT_FALSE(CommonTools::judgeRequestIDHandleByObject(oldId, *next));
    }
    // A copy is a new owner.
    qv::RequestOwnerToken a;
    // Neither copying nor assigning carries the value over, so a copied owner does not accept
    // answers meant for the original.
    qv::RequestOwnerToken b(a);
    EXPECT_NE(a.value(), b.value());
    b = a;
    EXPECT_NE(a.value(), b.value());
}

TEST(RequestId, QObjectOwnersKeepTheirTokenForLifeAndDeadOnesAreNotImpersonated)
{
    auto* o = new QObject;
    const QString id = CommonTools::generalRequestID(o);
    EXPECT_EQ(CommonTools::addressingString(o), CommonTools::addressStringFromRequestID(id));
    EXPECT_TRUE(CommonTools::judgeRequestIDHandleByObject(id, o));
    // The token belongs to the object, not to the call: a second id from the same object matches
    // too.
    EXPECT_TRUE(CommonTools::judgeRequestIDHandleByObject(CommonTools::generalRequestID(o), o));
    delete o;
    for (int i = 0; i < 50; ++i) {
        QObject fresh; // the allocator may hand back the same address
        EXPECT_FALSE(CommonTools::judgeRequestIDHandleByObject(id, &fresh));
    }
    // A null owner matches nothing, and an id made for it is anonymous, without an underscore.
    EXPECT_FALSE(CommonTools::judgeRequestIDHandleByObject(id, static_cast<const QObject*>(nullptr)));
    EXPECT_TRUE(CommonTools::addressingString(static_cast<const QObject*>(nullptr)).isNull());
    EXPECT_FALSE(CommonTools::generalRequestID(static_cast<const QObject*>(nullptr)).contains(u'_'));
}

} // namespace
