// What the replay guard remembers is kept per owner (a member session, or an address without
// one): a flood of fresh forms from one owner, more than the guard holds of all owners together,
// pushes out none of another's, and the flooder keeps no more than its share.
#include "backend/https/ReplayGuard.h"

#include <gtest/gtest.h>

using backend::ReplayGuard;

TEST(ReplayGuard, OneOwnersFloodPushesOutNoOtherOwnersForms)
{
    ReplayGuard guard;
    constexpr qint64 now = 1700000000000;
    const auto stamped = [](const QString& nonce) {
        return QJsonObject{{QStringLiteral("ts"), QString::number(now)}, {QStringLiteral("nonce"), nonce}};
    };
    const QString change = QStringLiteral("/memberStockAlias/add");
    const QString member = QStringLiteral("s:sid-member");
    const QString stranger = QStringLiteral("a:127.0.0.2");
    ASSERT_FALSE(guard.check(change, stamped(QStringLiteral("captured")), QStringLiteral("sig"), now, member));
    ASSERT_FALSE(guard.check(change, {}, QStringLiteral("older-client-sig"), now, member));
    for (qsizetype i = 0; i < ReplayGuard::kMaxRemembered + 1000; ++i)
        ASSERT_FALSE(guard.check(change, stamped(QString::number(i)), QStringLiteral("s"), now, stranger)) << i;
    EXPECT_TRUE(guard.check(change, stamped(QStringLiteral("captured")), QStringLiteral("sig"), now + 1, member));
    EXPECT_TRUE(guard.check(change, {}, QStringLiteral("older-client-sig"), now + 1, member));
    EXPECT_EQ(guard.rememberedOf(member), 2);
    EXPECT_EQ(guard.rememberedOf(stranger), guard.share());
    // The flooder's newest are still held, its oldest past its share not.
    EXPECT_TRUE(guard.check(change, stamped(QString::number(ReplayGuard::kMaxRemembered + 999)), QStringLiteral("s"), now, stranger));
    EXPECT_FALSE(guard.check(change, stamped(QStringLiteral("0")), QStringLiteral("s"), now, stranger));
}
