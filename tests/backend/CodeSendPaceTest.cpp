// The pace of one-time codes: the spacing after an unused code, the cap on unused codes within an
// hour, and the code the member used, which frees the next send at once.
#include "backend/login/CodeSendPace.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using backend::CodeSendPace;

namespace {

constexpr qint64 kSecondMs = 1000;
using PaceWhy = CodeSendPace::Refusal::Why;

struct PaceStep {
    enum Op { Send, Use, Lift, SpentFreeing, SpentKeeping, SpentByOthers } op;
    qint64 atMs;
    const char* member;
    std::optional<PaceWhy> refused; // for Send: the refusal expected (none: the code goes out)
    qint64 waitMs = 0;          // for a refusal: the wait it names
};

struct PaceCase {
    const char* what;
    std::vector<PaceStep> steps;
};

} // namespace

TEST(CodeSendPace, SpacingHourlyCapAndUsedCodes)
{
    const std::vector<PaceCase> cases = {
        {"a resend when the terminal's count-down ends is taken, one before the spacing is not",
         {{PaceStep::Send, 0, "m1", {}},
          {PaceStep::Send, 1 * kSecondMs, "m1", PaceWhy::TooSoon, 49 * kSecondMs},
          {PaceStep::Send, 50 * kSecondMs - 1, "m1", PaceWhy::TooSoon, 1},
          {PaceStep::Send, 59 * kSecondMs, "m1", {}},
          {PaceStep::Send, 100 * kSecondMs, "m1", PaceWhy::TooSoon, 9 * kSecondMs}}},
        {"members are paced apart",
         {{PaceStep::Send, 0, "m1", {}}, {PaceStep::Send, 1 * kSecondMs, "m2", {}}, {PaceStep::Send, 2 * kSecondMs, "m1", PaceWhy::TooSoon, 48 * kSecondMs}}},
        {"five unused codes within an hour, then none until the first is an hour old",
         {{PaceStep::Send, 0, "m1", {}},
          {PaceStep::Send, 60 * kSecondMs, "m1", {}},
          {PaceStep::Send, 120 * kSecondMs, "m1", {}},
          {PaceStep::Send, 180 * kSecondMs, "m1", {}},
          {PaceStep::Send, 240 * kSecondMs, "m1", {}},
          {PaceStep::Send, 300 * kSecondMs, "m1", PaceWhy::TooMany, 3300 * kSecondMs},
          {PaceStep::Send, 3600 * kSecondMs - 1, "m1", PaceWhy::TooMany, 1},
          {PaceStep::Send, 3600 * kSecondMs, "m1", {}},
          {PaceStep::Send, 3650 * kSecondMs, "m1", PaceWhy::TooMany, 10 * kSecondMs}}},
        {"a full hour is named within the spacing too: its wait is the one that counts",
         {{PaceStep::Send, 0, "m1", {}},
          {PaceStep::Send, 60 * kSecondMs, "m1", {}},
          {PaceStep::Send, 120 * kSecondMs, "m1", {}},
          {PaceStep::Send, 180 * kSecondMs, "m1", {}},
          {PaceStep::Send, 240 * kSecondMs, "m1", {}},
          {PaceStep::Send, 241 * kSecondMs, "m1", PaceWhy::TooMany, 3359 * kSecondMs}}},
        {"a used code frees the next send at once and leaves the hour",
         {{PaceStep::Send, 0, "m1", {}},
          {PaceStep::Use, 5 * kSecondMs, "m1", {}},
          {PaceStep::Send, 6 * kSecondMs, "m1", {}},
          {PaceStep::Use, 7 * kSecondMs, "m1", {}},
          {PaceStep::Send, 8 * kSecondMs, "m1", {}},
          {PaceStep::Send, 9 * kSecondMs, "m1", PaceWhy::TooSoon, 49 * kSecondMs},
          // Four more unused ones fill the hour; one used of them gives a send back.
          {PaceStep::Send, 60 * kSecondMs, "m1", {}},
          {PaceStep::Send, 120 * kSecondMs, "m1", {}},
          {PaceStep::Send, 180 * kSecondMs, "m1", {}},
          {PaceStep::Send, 240 * kSecondMs, "m1", {}},
          {PaceStep::Send, 300 * kSecondMs, "m1", PaceWhy::TooMany, 3308 * kSecondMs},
          {PaceStep::Use, 301 * kSecondMs, "m1", {}},
          {PaceStep::Send, 302 * kSecondMs, "m1", {}}}},
        {"a use without a send, and a lift",
         {{PaceStep::Use, 0, "m1", {}},
          {PaceStep::Send, 1 * kSecondMs, "m1", {}},
          {PaceStep::Send, 2 * kSecondMs, "m2", {}},
          {PaceStep::Lift, 3 * kSecondMs, "m1", {}},
          {PaceStep::Send, 4 * kSecondMs, "m1", {}},
          {PaceStep::Send, 5 * kSecondMs, "m2", PaceWhy::TooSoon, 47 * kSecondMs},
          {PaceStep::Lift, 6 * kSecondMs, "", {}},
          {PaceStep::Send, 7 * kSecondMs, "m2", {}}}},
        {"a code spent by the key's own tries: freed spacing or kept, counted towards the hour either way",
         {{PaceStep::Send, 0, "m1", {}},
          {PaceStep::SpentFreeing, 1 * kSecondMs, "m1", {}},
          {PaceStep::Send, 2 * kSecondMs, "m1", {}},
          {PaceStep::SpentKeeping, 3 * kSecondMs, "m1", {}},
          {PaceStep::Send, 4 * kSecondMs, "m1", PaceWhy::TooSoon, 48 * kSecondMs},
          {PaceStep::Send, 52 * kSecondMs, "m1", {}},
          {PaceStep::SpentFreeing, 53 * kSecondMs, "m1", {}},
          {PaceStep::Send, 54 * kSecondMs, "m1", {}},
          {PaceStep::SpentFreeing, 55 * kSecondMs, "m1", {}},
          {PaceStep::Send, 56 * kSecondMs, "m1", {}},
          {PaceStep::SpentFreeing, 57 * kSecondMs, "m1", {}},
          {PaceStep::Send, 58 * kSecondMs, "m1", PaceWhy::TooMany, 3542 * kSecondMs}}},
        {"a code spent by others' tries frees the spacing and leaves the hour",
         {{PaceStep::Send, 0, "m1", {}},
          {PaceStep::SpentByOthers, 1 * kSecondMs, "m1", {}},
          {PaceStep::Send, 2 * kSecondMs, "m1", {}},
          {PaceStep::Send, 3 * kSecondMs, "m1", PaceWhy::TooSoon, 49 * kSecondMs}}},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        CodeSendPace pace;
        for (const PaceStep& s : c.steps) {
            SCOPED_TRACE(testing::Message() << "at " << s.atMs << " ms, " << s.member);
            const QString member = QString::fromLatin1(s.member);
            if (s.op == PaceStep::Use) {
                pace.noteUsed(member);
                continue;
            }
            if (s.op == PaceStep::Lift) {
                pace.lift(member);
                continue;
            }
            if (s.op != PaceStep::Send) {
                pace.noteSpent(member, s.op != PaceStep::SpentByOthers, s.op == PaceStep::SpentFreeing);
                continue;
            }
            const std::optional<CodeSendPace::Refusal> r = pace.check(member, s.atMs);
            ASSERT_EQ(r.has_value(), s.refused.has_value());
            if (r) {
                EXPECT_EQ(r->why, *s.refused);
                EXPECT_EQ(r->waitMs, s.waitMs);
            } else {
                pace.noteSent(member, s.atMs);
            }
        }
    }
}

// A prober's made-up numbers: the keys whose last send is an hour old go as time passes, the
// table holds no more than its bound however many are asked for, and past it the key quiet
// longest goes first, while a key asked for lately keeps its pace.
TEST(CodeSendPace, ManyKeysExpireAndStayBounded)
{
    constexpr qsizetype bound = 1000;
    CodeSendPace pace(bound);
    const auto key = [](int i) { return QStringLiteral("?10.0.0.1|%1").arg(i); };
    for (int i = 0; i < 3 * bound; ++i) {
        ASSERT_FALSE(pace.check(key(i), i));
        pace.noteSent(key(i), i);
        ASSERT_LE(pace.keys(), bound);
    }
    EXPECT_EQ(pace.keys(), bound);
    // The newest are held, the oldest went.
    EXPECT_TRUE(pace.check(key(3 * bound - 1), 3 * bound));
    EXPECT_FALSE(pace.check(key(0), 3 * bound));
    // A key sent again moves to the back: it outlives those sent after its first send.
    const QString kept = key(2 * bound + 10);
    pace.noteSent(kept, 4 * bound);
    for (int i = 0; i < bound - 1; ++i)
        pace.noteSent(key(10 * bound + i), 4 * bound + 1 + i);
    EXPECT_TRUE(pace.check(kept, 5 * bound));
    EXPECT_FALSE(pace.check(key(3 * bound - 1), 5 * bound));
    // An hour after the last send every key is gone, without a send to sweep them.
    EXPECT_FALSE(pace.check(kept, 5 * bound + CodeSendPace::kWindowMs));
    EXPECT_EQ(pace.keys(), 0);

    // Without a bound (keys of a bounded set), nothing goes before its hour.
    CodeSendPace members(0);
    for (int i = 0; i < 3 * bound; ++i)
        members.noteSent(key(i), 0);
    EXPECT_EQ(members.keys(), 3 * bound);
    EXPECT_TRUE(members.check(key(0), 1));
}
