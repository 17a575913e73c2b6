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
    enum Op { Send, Use, Lift } op;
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
